/*
 * Checks a scheduling bill on the client before it is saved and queues the server procedures that
 * go with the save. BeforeSave stops a bad bill by throwing; after the post, AfterAppendPost or
 * AfterEditPost queues the same procedure with a different mode. A delete skips the checks and
 * goes through BeforeDeleteBill.
 */
#include "modules/production/scheduling/TTEB003Rule.h"

#include "framework/forms/TCheckFields.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"

namespace orvia::modules::production {

const QString& TTEB003Rule::Kind()
{
    // The constructor passes this to the base class, so it must not depend on a member; a local
    // static is ready at the first call.
    static const QString kind = QStringLiteral("TEB003");
    return kind;
}

TTEB003Rule::TTEB003Rule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master, TADODataSet* detail,
                         TADODataSet* list)
    : TProductionRule(connection, descriptor, master, detail, list, Kind())
{
}

QString TTEB003Rule::billNo() const { return Master().FieldByName(QStringLiteral("BlNo")).AsString(); }

void TTEB003Rule::BeforeSave()
{
    if (SaveMode == SaveModes::Delete) return;
    // A bill at rest is put into edit state first; one being inserted or edited keeps its state,
    // and an empty master has no row to edit.
    if (Master().State() == dsBrowse && !Master().IsEmpty()) Master().Edit();
    // The two lists differ just in ShiftToBlKindNo and ShiftToBlNo, which a direct bill has no
    // order to fill from. Keep the other fields the same in both.
    const bool direct = Master().FieldByName(QStringLiteral("ArrangeProType")).AsInteger() == 1;
    TCheckFields check(&Master(), QString(), nullptr, Connection());
    check.RequiredMasterFields =
        direct ? QStringLiteral("BlKindNo,ArrangeProOperationTypeNo,Num,PlanStartWorkingDt,PlanCompleteDt,ProduceDeptNo,RecDt,RecManNo,"
                                "BlProcStateNo,BlActStateNo,ComNo,ArrangeProPrdNo")
               : QStringLiteral("BlKindNo,ArrangeProOperationTypeNo,Num,PlanStartWorkingDt,PlanCompleteDt,ProduceDeptNo,RecDt,RecManNo,"
                                "BlProcStateNo,BlActStateNo,ShiftToBlKindNo,ShiftToBlNo,ComNo,ArrangeProPrdNo");
    check.TaxRateField.clear();
    check.WriteMode = SaveMode;
    check.Check();
    // Zero is a filled-in value, so being a required field does not rule it out; 0 and -5 are
    // refused here.
    if (QuantityOf(Master().FieldByName(QStringLiteral("Num"))) <= Currency())
        throw EDatabaseError(QStringLiteral("属性“%1”，必须大于零。").arg(Master().FieldByName(QStringLiteral("Num")).DisplayLabel()));
    const TField& start = Master().FieldByName(QStringLiteral("PlanStartWorkingDt"));
    const TField& end = Master().FieldByName(QStringLiteral("PlanCompleteDt"));
    // Whole days are compared: a start at 14:00 and an end at 08:00 on the same day pass.
    if (end.AsDateTime().toQDateTime(Qt::UTC).date() < start.AsDateTime().toQDateTime(Qt::UTC).date())
        throw EDatabaseError(QStringLiteral("计划完工日期不能小于计划开工日期"));
}

void TTEB003Rule::AfterAppendPost() { Queue(QStringLiteral("TEB003Saved;1"), {{QStringLiteral("@BlNo"), billNo()}, {QStringLiteral("@Mode"), QStringLiteral("APPEND")}}); }

void TTEB003Rule::AfterEditPost() { Queue(QStringLiteral("TEB003Saved;1"), {{QStringLiteral("@BlNo"), billNo()}, {QStringLiteral("@Mode"), QStringLiteral("MODIFY")}}); }

void TTEB003Rule::BeforeDeleteBill()
{
    // Queued ahead of whatever the base class does for a delete.
    Queue(QStringLiteral("TEB003Removed;1"), {{QStringLiteral("@BlNo"), billNo()}});
    TProductionRule::BeforeDeleteBill();
}

} // namespace orvia::modules::production
