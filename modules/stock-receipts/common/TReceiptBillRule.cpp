/*
 * Stamps a receipt bill's kind and settlement party on the master and its lines just before the
 * purchase rule's own save, and gives derived rules the steps they call around a delete or a
 * change. The kind handed to the constructor keys the stamps, the serial-number delete and the
 * check against later bills. A bill in the held state is kept out of the bill flow through
 * UseBillFlow.
 */
#include "modules/stock-receipts/common/TReceiptBillRule.h"

#include "framework/data/bills/BillSql.h"
#include "platform/db/Field.h"

namespace orvia::modules::stock_receipts {

TReceiptBillRule::TReceiptBillRule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master,
                                   TADODataSet* detail, TADODataSet* list, const QString& kind)
    : TPurchaseBillRule(connection, descriptor, master, detail, list, kind), m_kind(kind)
{
}

bool TReceiptBillRule::held() const
{
    return Master().FieldByName(QStringLiteral("BlProcStateNo")).AsString().trimmed() == u"MAK";
}

bool TReceiptBillRule::UseBillFlow()
{
    return !held();
}

void TReceiptBillRule::stampRows()
{
    TADODataSet& master = Master();
    // A master already in edit or insert keeps what was typed; Post then writes that together with
    // the stamps.
    if (master.State() == dsBrowse) master.Edit();
    master.FieldByName(QStringLiteral("BlKindNo")).SetValue(m_kind);
    master.FieldByName(QStringLiteral("SquareManTypeNo")).SetValue(SettlesWith);
    master.Post();
    SetFieldValueAll(Lines(), QStringLiteral("BlKindNo"), m_kind);
}

void TReceiptBillRule::AppendSave()
{
    stampRows();
    TPurchaseBillRule::AppendSave();
}

void TReceiptBillRule::EditSave()
{
    stampRows();
    TPurchaseBillRule::EditSave();
}

void TReceiptBillRule::removeAllLines()
{
    TADODataSet& lines = Lines();
    // The set shrinks with each delete, so going back to the first row until none is left skips no
    // line.
    while (!lines.IsEmpty()) {
        lines.First();
        lines.Delete();
    }
}

void TReceiptBillRule::deleteSerialNumbers()
{
    bills::execute(*Connection(), QStringLiteral("DELETE FROM TBC025 WHERE OriginBlKindNo = :Kind AND OriginBlNo = :No"),
                   {{QStringLiteral("Kind"), m_kind}, {QStringLiteral("No"), Master().FieldByName(QStringLiteral("BlNo")).Value()}});
}

void TReceiptBillRule::queueTakenCheck()
{
    // A save mode other than Delete is sent as MODIFY.
    bills::callProcedure(*Connection(), QStringLiteral("CheckReceiptLinesTaken;1"),
                         {{QStringLiteral("@BlKindNo"), m_kind},
                          {QStringLiteral("@BlNo"), Master().FieldByName(QStringLiteral("BlNo")).AsString()},
                          {QStringLiteral("@Mode"), SaveMode == SaveModes::Delete ? QStringLiteral("DELETE") : QStringLiteral("MODIFY")}});
}

} // namespace orvia::modules::stock_receipts
