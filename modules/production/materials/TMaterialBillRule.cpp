/*
 * Adds the material bill's own steps to the saving and deleting sequence of TProductionRule.
 * Appending and editing both write back to the source bill before the post and queue a bounds
 * procedure after it. Deleting queues a different procedure and clears the lines before its
 * write-back.
 */
#include "modules/production/materials/TMaterialBillRule.h"

#include "framework/data/bills/TTimeCalculate.h"
#include "platform/db/Field.h"

namespace orvia::modules::production {

void TMaterialBillRule::BeforeSave()
{
    CheckBillFields(QStringLiteral("ComNo,DeptNo,OperationTypeNo,OperationDt,OperationEmpNo,DepotNo,BlDt,RecManNo"),
                    QStringLiteral("RowNo,PrdWithinNo,Num"), QStringLiteral("Num"));
    CheckProductionClosing(QStringLiteral("TEC001"), QStringLiteral("OperationDt"));
}

void TMaterialBillRule::AppendSave()
{
    StampKind();
    TProductionRule::AppendSave();
}

void TMaterialBillRule::EditSave()
{
    StampKind();
    TProductionRule::EditSave();
}

// Shared by append and edit; called after the post, it passes the kind and number of the bill just
// written.
void TMaterialBillRule::queueBounds()
{
    Queue(QStringLiteral("MaterialBillSaved;1"), {{QStringLiteral("@BlKindNo"), BlKindNo()},
                                            {QStringLiteral("@BlNo"), Master().FieldByName(QStringLiteral("BlNo")).AsString()}});
}

void TMaterialBillRule::BeforeAppendPost()
{
    TProductionRule::BeforeAppendPost();
    WriteBackSource();
}

void TMaterialBillRule::AfterAppendPost()
{
    TProductionRule::AfterAppendPost();
    queueBounds();
    bills::TTimeCalculate(&Lines(), &Master()).CalcForAppend();
}

void TMaterialBillRule::BeforeEditPost()
{
    TProductionRule::BeforeEditPost();
    WriteBackSource();
    // An edit is calculated in two halves: false before the post, true after it in AfterEditPost.
    // An append needs just the one call after its post.
    bills::TTimeCalculate(&Lines(), &Master()).CalcForEdit(false);
}

void TMaterialBillRule::AfterEditPost()
{
    TProductionRule::AfterEditPost();
    queueBounds();
    bills::TTimeCalculate(&Lines(), &Master()).CalcForEdit(true);
}

// The order matters: CalcForDelete runs while the lines still exist, then the lines go, and the
// write-back works on the empty detail. The base step comes last.
void TMaterialBillRule::BeforeDeleteBill()
{
    Queue(QStringLiteral("MaterialBillRemoved;1"), {{QStringLiteral("@BlKindNo"), BlKindNo()},
                                                    {QStringLiteral("@BlNo"), Master().FieldByName(QStringLiteral("BlNo")).AsString()}});
    bills::TTimeCalculate(&Lines(), &Master()).CalcForDelete();
    // Without lines the write-back takes off all this bill gave its source.
    TADODataSet& lines = Lines();
    // From the last line: the numbers of the lines before a deleted one stay, so nothing is renumbered.
    while (!lines.IsEmpty()) {
        lines.Last();
        lines.Delete();
    }
    WriteBackSource();
    TProductionRule::BeforeDeleteBill();
}

} // namespace orvia::modules::production
