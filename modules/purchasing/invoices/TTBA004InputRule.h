#pragma once
// The rule of the purchase invoice (kind TBA004): a settlement party's
// invoice with its number (unique among invoices), type, date and amount.
// An invoice made for a receipt, sales bill or contract joins that bill's
// verification group when it is saved (on the data server, inside the save);
// an invoice of a contract may not take more than the contract has left. An
// invoice in a verification group is neither changed nor deleted.

#include "modules/purchasing/common/TPurchaseBillRule.h"

namespace orvia::modules::purchasing {

class TTBA004InputRule : public TPurchaseBillRule {
public:
    TTBA004InputRule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master, TADODataSet* list,
                     const QString& kind = QStringLiteral("TBA004"));
    QString GetBillNoField() override { return QStringLiteral("BlNo"); }

    // The bill a new invoice is made for: its table (TBC001, TBC003 or TBC046) and number.
    QString SourceTable, SourceBlNo;
    // A delete from a bill's invoice tab: the invoice leaves its verification group first.
    bool UnlinkBeforeDelete = false;
    // The contract or sales bill carrying the verification number; sets SourceTable when one does.
    QString FindSourceByVerifyNo(const Variant& verifyNo);
    // What the contract has left beside the invoices other than `invoiceNo`.
    Currency GetContractRemainder(const QString& invoiceNo, const QString& contractNo);
    // Whether an invoice other than `invoiceNo` has the invoice number.
    bool InvoiceNumberTaken(const QString& invNo, const QString& invoiceNo);
    static QString DuplicateNumberText();

protected:
    void BeforeSave() override;
    void AfterAppendPost() override;
    void BeforeEditPost() override;
    void BeforeDeleteBill() override;
};

} // namespace orvia::modules::purchasing
