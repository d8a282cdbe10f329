#pragma once
// The rule of the purchase invoice hand-over (kind TBA018, numbered by
// HandInBN): its invoices are linked on the data server inside the save (the
// free ones of its company or its own, all or the save fails), freed when it
// is deleted; a received hand-over is neither changed nor deleted. Receiving
// and taking the receipt back are done on the server for who is logged in.

#include "modules/purchasing/common/TPurchaseBillRule.h"

#include <QStringList>

namespace orvia::modules::purchasing {

class TTBA018InputRule : public TPurchaseBillRule {
public:
    TTBA018InputRule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master, TADODataSet* list);
    QString GetBillNoField() override { return QStringLiteral("HandInBN"); }

    // The invoices the bill being saved hands over.
    QStringList Invoices;
    // "接收" (true) or "取消接收" of the hand-over.
    void Receive(const QString& handInBN, bool receive);

protected:
    void AfterAppendPost() override { linkInvoices(); }
    void BeforeEditPost() override { QueueNotTakenCheck(); }
    void AfterEditPost() override { linkInvoices(); }
    void BeforeDeleteBill() override;

private:
    void linkInvoices(bool none = false);
};

} // namespace orvia::modules::purchasing
