/*
 * Governs saving and deleting a return bill: it checks that the bill comes from a receipt, writes
 * its lines back to that receipt's lines, has times calculated and queues the stored procedures
 * that follow a save or removal. The hooks run around the post, with the write-back before it and
 * the queued procedure after it.
 */
#include "modules/production/receipts/TTEC005_1InputRule.h"

#include "framework/data/bills/TBillWriteBack.h"
#include "framework/data/bills/TTimeCalculate.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"

namespace orvia::modules::production {

const QString& TTEC005_1InputRule::Kind()
{
    static const QString kind = QStringLiteral("TEC005_1");
    return kind;
}

TTEC005_1InputRule::TTEC005_1InputRule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master,
                                       TADODataSet* detail, TADODataSet* list)
    : TProductionRule(connection, descriptor, master, detail, list, Kind())
{
}

void TTEC005_1InputRule::BeforeSave()
{
    CheckBillFields(QStringLiteral("ComNo,InStDeptNo,InStManNo,DepotNo,InStDt"), QStringLiteral("PrdWithinNo,Num"), QStringLiteral("Num"));
    // The closing check is made under the receipt's kind, TEC005, not under Kind().
    CheckProductionClosing(QStringLiteral("TEC005"), QStringLiteral("InStDt"));
    // A delete must still pass the field and closing checks above, but needs no source receipt.
    if (SaveMode == SaveModes::Delete) return;
    if (Master().FieldByName(QStringLiteral("ShiftToBlKindNo")).AsString().trimmed() != u"TEC005" ||
        Master().FieldByName(QStringLiteral("ShiftToBlNo")).AsString().trimmed().isEmpty())
        throw EDatabaseError(QStringLiteral("产成品退库单只能从成品入库单转入。"));
}

void TTEC005_1InputRule::AppendSave()
{
    // The kind is stamped before the inherited save runs, so that the bill goes through it as
    // TEC005_1; EditSave does the same.
    StampKind();
    TProductionRule::AppendSave();
}

void TTEC005_1InputRule::EditSave()
{
    StampKind();
    TProductionRule::EditSave();
}

// Source and detail are the same table, since receipts and returns both keep their lines in
// TEC006; ShiftToBlNo leads from a return to its receipt. RequireSourceRow demands that the
// receipt line exists.
void TTEC005_1InputRule::writeBackReceipt()
{
    bills::TBillWriteBack back(QStringLiteral("TEC005"), &Master(), &Lines());
    back.DetailTable = QStringLiteral("TEC006");
    back.SourceTable = QStringLiteral("TEC006");
    back.SourceNoField = QStringLiteral("ShiftToBlNo");
    back.RequireSourceRow = true;
    back.WriteBack();
}

void TTEC005_1InputRule::queueSaved()
{
    Queue(QStringLiteral("TEC005_1Saved;1"), {{QStringLiteral("@BlNo"), Master().FieldByName(QStringLiteral("BlNo")).AsString()}});
}

void TTEC005_1InputRule::BeforeAppendPost()
{
    TProductionRule::BeforeAppendPost();
    writeBackReceipt();
}

void TTEC005_1InputRule::AfterAppendPost()
{
    TProductionRule::AfterAppendPost();
    queueSaved();
    bills::TTimeCalculate(&Lines(), &Master()).CalcForAppend();
}

void TTEC005_1InputRule::BeforeEditPost()
{
    TProductionRule::BeforeEditPost();
    writeBackReceipt();
    // An edit is calculated in two halves, with false before the post and true after it in
    // AfterEditPost; both calls are needed.
    bills::TTimeCalculate(&Lines(), &Master()).CalcForEdit(false);
}

void TTEC005_1InputRule::AfterEditPost()
{
    TProductionRule::AfterEditPost();
    queueSaved();
    bills::TTimeCalculate(&Lines(), &Master()).CalcForEdit(true);
}

// The order matters: the time calculation needs the lines, so it comes before they are deleted,
// and the write-back follows once they are gone. The inherited step comes last, unlike in the
// other hooks.
void TTEC005_1InputRule::BeforeDeleteBill()
{
    bills::TTimeCalculate(&Lines(), &Master()).CalcForDelete();
    Queue(QStringLiteral("TEC005_1Removed;1"), {{QStringLiteral("@BlNo"), Master().FieldByName(QStringLiteral("BlNo")).AsString()}});
    TADODataSet& lines = Lines();
    // Goes back to the first row each round, because a delete moves the cursor; the loop ends when
    // the set is empty.
    while (!lines.IsEmpty()) {
        lines.First();
        lines.Delete();
    }
    writeBackReceipt();
    TProductionRule::BeforeDeleteBill();
}

} // namespace orvia::modules::production
