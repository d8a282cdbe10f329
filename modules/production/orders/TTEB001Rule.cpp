/*
 * Guards the saving of a production order and queues the server procedure that brings its material
 * list in line with its lines. BeforeSave throws when the order cannot be stored as typed,
 * BeforeEditSave takes a snapshot of the stored lines into m_oldLines, and the post and delete
 * hooks hand queueMaterials a mode. The snapshot must be taken before AfterEditPost runs, because
 * queueMaterials sends it along with the modify mode.
 */
#include "modules/production/orders/TTEB001Rule.h"

#include "platform/core/Currency.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"

namespace orvia::modules::production {

const QString& TTEB001Rule::Kind()
{
    static const QString kind = QStringLiteral("TEB001");
    return kind;
}

TTEB001Rule::TTEB001Rule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master, TADODataSet* detail,
                         TADODataSet* list)
    : TProductionRule(connection, descriptor, master, detail, list, Kind())
{
}

void TTEB001Rule::BeforeSave()
{
    CheckBillFields(QStringLiteral("BlNo,OrderOperationTypeNo,ComNo,DeptNo,OrderDt,CompleteTime"), QStringLiteral("RowNo,PrdWithinNo,Num"),
                    QStringLiteral("Num"));
    const TField& ordered = Master().FieldByName(QStringLiteral("OrderDt"));
    const TField& complete = Master().FieldByName(QStringLiteral("CompleteTime"));
    // Calendar dates are compared without their times, so a completion at 00:00 on the order's own
    // day passes. A null date is let through by this test.
    if (!ordered.IsNull() && !complete.IsNull() &&
        complete.AsDateTime().toQDateTime(Qt::UTC).date() < ordered.AsDateTime().toQDateTime(Qt::UTC).date())
        throw EDatabaseError(QStringLiteral("完工日期不能小于订单日期"));
    CheckProductionClosing(QStringLiteral("TEB001"), QStringLiteral("OrderDt"));
    // The scheduled quantities are checked against an order that is already stored; the other save
    // modes end here.
    if (SaveMode != SaveModes::Modify) return;
    // Said here as the user typed it; the server holds it again inside the save.
    auto scheduled = bills::openRows(*Connection(),
                                     QStringLiteral("SELECT RowMark, PrdNm, ArrangeNum FROM VEB002 WHERE BlNo = :BlNo AND ArrangeNum > 0"),
                                     {{QStringLiteral("BlNo"), Master().FieldByName(QStringLiteral("BlNo")).AsString()}});
    TADODataSet& lines = Lines();
    for (scheduled->First(); !scheduled->Eof(); scheduled->Next()) {
        const Currency held = QuantityOf(scheduled->FieldByName(QStringLiteral("ArrangeNum")));
        for (lines.First(); !lines.Eof(); lines.Next()) {
            // Lines are matched by RowMark, not by position, so a moved line is still found. With
            // 30 scheduled, a quantity of 25 throws and 30 passes. A scheduled line that was taken
            // out matches nothing here and is left to the server.
            if (lines.FieldByName(QStringLiteral("RowMark")).AsInteger() != scheduled->FieldByName(QStringLiteral("RowMark")).AsInteger()) continue;
            if (QuantityOf(lines.FieldByName(QStringLiteral("Num"))) < held)
                throw EDatabaseError(QStringLiteral("产品  '%1'  的数量不能小于排产量").arg(scheduled->FieldByName(QStringLiteral("PrdNm")).AsString()));
        }
    }
}

// The lines as stored, read before the save's batch opens: they tell the server which lines changed.
void TTEB001Rule::BeforeEditSave()
{
    auto rows = bills::openRows(*Connection(), QStringLiteral("SELECT RowMark, PrdWithinNo, Num FROM TEB002 WHERE BlNo = :BlNo"),
                                {{QStringLiteral("BlNo"), Master().FieldByName(QStringLiteral("BlNo")).AsString()}});
    QStringList lines;
    for (rows->First(); !rows->Eof(); rows->Next()) {
        const TField& num = rows->FieldByName(QStringLiteral("Num"));
        // Row mark, product and quantity are split by tabs. Product and quantity go into one arg
        // call, so a percent sign in the product number is not taken for a placeholder.
        lines << QStringLiteral("%1\t%2\t%3")
                     .arg(rows->FieldByName(QStringLiteral("RowMark")).AsInteger())
                     .arg(rows->FieldByName(QStringLiteral("PrdWithinNo")).AsString().trimmed(),
                          num.IsNull() ? QStringLiteral("0") : num.Value().toCurrency().toString());
    }
    m_oldLines = lines.join(u'\n');
}

void TTEB001Rule::queueMaterials(const QString& mode)
{
    Queue(QStringLiteral("TEB001Materials;1"), {{QStringLiteral("@BlNo"), Master().FieldByName(QStringLiteral("BlNo")).AsString()},
                                                {QStringLiteral("@Mode"), mode},
                                                {QStringLiteral("@OldLines"), mode == u"MODIFY" ? m_oldLines : QString()}});
}

void TTEB001Rule::AfterAppendPost() { queueMaterials(QStringLiteral("APPEND")); }

void TTEB001Rule::AfterEditPost() { queueMaterials(QStringLiteral("MODIFY")); }

void TTEB001Rule::BeforeDeleteBill()
{
    queueMaterials(QStringLiteral("DELETE"));
    TProductionRule::BeforeDeleteBill();
}

} // namespace orvia::modules::production
