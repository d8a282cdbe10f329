/*
 * Validates a TEC005 receipt and queues the server procedures that go with saving or removing it.
 * BeforeSave checks fields, production month and line origin; the two save methods stamp the kind
 * before the base saves; the post and delete hooks add the queued procedure and the TTimeCalculate
 * steps to the base rule's work.
 */
#include "modules/production/receipts/TTEC005InputRule.h"

#include "framework/data/bills/TTimeCalculate.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"

namespace orvia::modules::production {

const QString& TTEC005InputRule::Kind()
{
    static const QString kind = QStringLiteral("TEC005");
    return kind;
}

TTEC005InputRule::TTEC005InputRule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master,
                                   TADODataSet* detail, TADODataSet* list)
    : TProductionRule(connection, descriptor, master, detail, list, Kind())
{
}

void TTEC005InputRule::BeforeSave()
{
    CheckBillFields(QStringLiteral("ComNo,InStDeptNo,InStManNo,DepotNo,InStDt"), QStringLiteral("PrdWithinNo,Num"), QStringLiteral("Num"));
    CheckProductionClosing(QStringLiteral("TEC005"), QStringLiteral("InStDt"));
    // A deletion still passes the field and closing checks above, but not the check of the lines.
    if (SaveMode == SaveModes::Delete) return;
    // Whichever line is current: every line comes from a scheduling bill.
    TADODataSet& lines = Lines();
    // The first line with a blank ArrangeProBN stops the save, and the message names its RowNo.
    for (lines.First(); !lines.Eof(); lines.Next())
        if (lines.FieldByName(QStringLiteral("ArrangeProBN")).AsString().trimmed().isEmpty())
            throw EDatabaseError(QStringLiteral("第%1行没有排产单，成品入库单只能从排产单转入。").arg(lines.FieldByName(QStringLiteral("RowNo")).AsInteger()));
}

void TTEC005InputRule::AppendSave()
{
    StampKind();
    TProductionRule::AppendSave();
}

void TTEC005InputRule::EditSave()
{
    StampKind();
    TProductionRule::EditSave();
}

void TTEC005InputRule::queueSaved()
{
    Queue(QStringLiteral("TEC005Saved;1"), {{QStringLiteral("@BlNo"), Master().FieldByName(QStringLiteral("BlNo")).AsString()}});
}

void TTEC005InputRule::AfterAppendPost()
{
    TProductionRule::AfterAppendPost();
    queueSaved();
    bills::TTimeCalculate(&Lines(), &Master()).CalcForAppend();
}

void TTEC005InputRule::BeforeEditPost()
{
    TProductionRule::BeforeEditPost();
    // An edit is calculated in two steps: with false here, before the post, and with true in
    // AfterEditPost.
    bills::TTimeCalculate(&Lines(), &Master()).CalcForEdit(false);
}

void TTEC005InputRule::AfterEditPost()
{
    TProductionRule::AfterEditPost();
    queueSaved();
    bills::TTimeCalculate(&Lines(), &Master()).CalcForEdit(true);
}

void TTEC005InputRule::BeforeDeleteBill()
{
    bills::TTimeCalculate(&Lines(), &Master()).CalcForDelete();
    // The number is read from the master row before the base's own delete step runs.
    Queue(QStringLiteral("TEC005Removed;1"), {{QStringLiteral("@BlNo"), Master().FieldByName(QStringLiteral("BlNo")).AsString()}});
    TProductionRule::BeforeDeleteBill();
}

} // namespace orvia::modules::production
