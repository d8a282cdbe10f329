#include "database/schema/SchemaText.h"
#include "database/schema/account/ReceiptPaymentTypes.h"

namespace orvia::schema::account {

const char* TAC008()
{
    static const std::string text = receiptPaymentTypeBlock("TAC008", "other receivable and payable types, a tree under kind 3") +
                                    receiptPaymentTypeView("VAC008_1", "TAC008", "3", "the other receivable and payable types with their subjects and parents");
    return text.c_str();
}

} // namespace orvia::schema::account
