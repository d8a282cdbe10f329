/*
 * Carries out the hand-over's link, unlink and receipt steps by calling two server procedures,
 * with the chosen invoices sent as one comma-separated list.
 */
#include "modules/purchasing/handover/TTBA018InputRule.h"

#include "framework/data/bills/BillSql.h"
#include "platform/db/Field.h"

namespace orvia::modules::purchasing {

TTBA018InputRule::TTBA018InputRule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master,
                                   TADODataSet* list)
    : TPurchaseBillRule(connection, descriptor, master, nullptr, list, QStringLiteral("TBA018"))
{
}

void TTBA018InputRule::linkInvoices(bool none)
{
    // For a save, Invoices holding A1 and A2 goes out as "A1,A2"; with none set, Invoices is
    // ignored and an empty list is sent.
    bills::callProcedure(*Connection(), QStringLiteral("SetHandoverInvoices;1"),
                         {{QStringLiteral("@HandInBN"), Master().FieldByName(QStringLiteral("HandInBN")).AsString()},
                          {QStringLiteral("@BlNos"), none ? QString() : Invoices.join(u',')}});
}

void TTBA018InputRule::BeforeDeleteBill()
{
    QueueNotTakenCheck();
    // The invoices are let go before the base class does its own part of the deletion.
    linkInvoices(true);
    TPurchaseBillRule::BeforeDeleteBill();
}

void TTBA018InputRule::Receive(const QString& handInBN, bool receive)
{
    bills::callProcedure(*Connection(), QStringLiteral("ReceiveInvoiceHandover;1"),
                         {{QStringLiteral("@HandInBN"), handInBN.trimmed()}, {QStringLiteral("@Receive"), Variant(receive ? 1 : 0)}});
}

} // namespace orvia::modules::purchasing
