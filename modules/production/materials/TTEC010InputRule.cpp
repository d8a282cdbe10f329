/*
 * Guards the saving of production scrap bills and keeps the counts on their source lines in step.
 * BeforeSave checks fields, closing and source; the hooks then call writeBackSource before the
 * post and queueChecks after it. Deleting a bill empties its lines first and writes back from that
 * state.
 */
#include "modules/production/materials/TTEC010InputRule.h"

#include "framework/data/bills/TBillWriteBack.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"

namespace orvia::modules::production {

const QString& TTEC010InputRule::Kind()
{
    static const QString kind = QStringLiteral("TEC010");
    return kind;
}

TTEC010InputRule::TTEC010InputRule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master,
                                   TADODataSet* detail, TADODataSet* list)
    : TProductionRule(connection, descriptor, master, detail, list, Kind())
{
}

void TTEC010InputRule::BeforeSave()
{
    CheckBillFields(QStringLiteral("ComNo,DeptNo,OperationEmpNo,OperationTypeNo,OperationDt,RecDt"), QStringLiteral("PrdWithinNo,Num"),
                    QStringLiteral("Num"));
    // The closing check stands before the exit for deletions, so they are held to it as well.
    CheckProductionClosing(QStringLiteral("TEC010"), QStringLiteral("OperationDt"));
    if (SaveMode == SaveModes::Delete) return;
    const QString source = Master().FieldByName(QStringLiteral("ShiftToBlKindNo")).AsString().trimmed();
    if ((source != u"TEC001" && source != u"TEC001_1") || Master().FieldByName(QStringLiteral("ShiftToBlNo")).AsString().trimmed().isEmpty())
        throw EDatabaseError(QStringLiteral("生产报损单只能从生产领料单或生产退料单转入。"));
}

void TTEC010InputRule::AppendSave()
{
    // Stamped ahead of the base save, so that the kind is part of what gets stored.
    StampKind();
    TProductionRule::AppendSave();
}

void TTEC010InputRule::EditSave()
{
    StampKind();
    TProductionRule::EditSave();
}

void TTEC010InputRule::writeBackSource()
{
    // The kind comes from the bill itself because its source may be an issue or a return; the
    // lines of both lie in TEC002.
    bills::TBillWriteBack back(Master().FieldByName(QStringLiteral("ShiftToBlKindNo")).AsString(), &Master(), &Lines());
    back.DetailTable = QStringLiteral("TEC011");
    back.SourceTable = QStringLiteral("TEC002");
    back.SourceNoField = QStringLiteral("ShiftToBlNo");
    back.RequireSourceRow = true;
    back.WriteBack();
}

void TTEC010InputRule::queueChecks()
{
    Queue(QStringLiteral("MaterialBillSaved;1"),
          {{QStringLiteral("@BlKindNo"), Kind()}, {QStringLiteral("@BlNo"), Master().FieldByName(QStringLiteral("BlNo")).AsString()}});
}

void TTEC010InputRule::BeforeAppendPost()
{
    writeBackSource();
    TProductionRule::BeforeAppendPost();
}

void TTEC010InputRule::AfterAppendPost()
{
    TProductionRule::AfterAppendPost();
    queueChecks();
}

void TTEC010InputRule::BeforeEditPost()
{
    TProductionRule::BeforeEditPost();
    writeBackSource();
}

void TTEC010InputRule::AfterEditPost()
{
    TProductionRule::AfterEditPost();
    queueChecks();
}

void TTEC010InputRule::BeforeDeleteBill()
{
    // Queued while the master still holds the bill's number.
    Queue(QStringLiteral("MaterialBillRemoved;1"),
          {{QStringLiteral("@BlKindNo"), Kind()}, {QStringLiteral("@BlNo"), Master().FieldByName(QStringLiteral("BlNo")).AsString()}});
    TADODataSet& lines = Lines();
    // From the last line: the numbers of the lines before a deleted one stay, so nothing is renumbered.
    while (!lines.IsEmpty()) {
        lines.Last();
        lines.Delete();
    }
    // Has to follow the loop: the write-back works on the lines as deleted, which is how their
    // quantities go back to the source lines.
    writeBackSource();
    TProductionRule::BeforeDeleteBill();
}

} // namespace orvia::modules::production
