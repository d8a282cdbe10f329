#pragma once
// What the rules of the bills in the receipt tables share: every save stamps
// the kind on master and lines and settles the bill with its supplier (an
// external unit); a bill held back ("MAK") stays outside approval and the
// pool; a deleted bill first gives up its lines, so that write-backs see it
// empty, and takes its serial numbers (TBC025) with it.

#include "modules/purchasing/common/TPurchaseBillRule.h"

namespace orvia::modules::stock_receipts {

class TReceiptBillRule : public purchasing::TPurchaseBillRule {
public:
    TReceiptBillRule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master, TADODataSet* detail,
                     TADODataSet* list, const QString& kind);

protected:
    bool UseBillFlow() override;
    void AppendSave() override;
    void EditSave() override;

    bool held() const;
    // Who the bill settles with: an external unit ("WLDW"), or a company of the group ("GS").
    QString SettlesWith = QStringLiteral("WLDW");
    void removeAllLines();
    void deleteSerialNumbers();
    // Queues the server's refusal of lines below what later bills took from them, or of a delete
    // of a bill they took from; it compares with the lines as this save leaves them.
    void queueTakenCheck();

private:
    void stampRows();
    QString m_kind;
};

} // namespace orvia::modules::stock_receipts
