/*
 * Joins two shared text blocks into the schema of TCB029 and its view VCB029 and hands the result
 * out as a C string.
 */
#include "database/schema/SchemaText.h"
#include "database/schema/account/ReceiptPaymentTypes.h"

namespace orvia::schema::account {

const char* TCB029()
{
    // The joined string is static, so the returned pointer stays valid after the call; a local
    // string would leave it dangling.
    static const std::string text = receiptPaymentTypeBlock("TCB029", "types of receipts and payments outside the current accounts, a tree under kind 4") +
                                    receiptPaymentTypeView("VCB029", "TCB029", "4", "the types outside the current accounts with their subjects and parents");
    return text.c_str();
}

} // namespace orvia::schema::account
