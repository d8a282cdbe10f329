/*
 * Checks a routing and its steps before they are saved, and queues the server's in-use check
 * around edits and deletes, with the mode telling it which of the two is happening.
 */
#include "modules/production/structure/TTEA002_2Rule.h"

#include "framework/data/checks/RecordChecks.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"

namespace orvia::modules::production {

TTEA002_2Rule::TTEA002_2Rule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master,
                             TADODataSet* detail, TADODataSet* list)
    : TProductionRule(connection, descriptor, master, detail, list, QStringLiteral("TEA002"))
{
}

void TTEA002_2Rule::BeforeSave()
{
    if (SaveMode == SaveModes::Delete) return;
    checks::CheckRequiredFields(Master(), QStringLiteral("TechnicsName,TechnicsCode,PrdWithinNo"));
    TADODataSet& steps = Lines();
    for (steps.First(); !steps.Eof(); steps.Next()) {
        checks::CheckRequiredFields(steps, QStringLiteral("WorkingProNo"));
        // Only a missing number is refused; zero passes. The message names the field by its
        // display label, as the user sees it in the grid.
        if (steps.FieldByName(QStringLiteral("WorkingProSn")).IsNull())
            throw EDatabaseError(QStringLiteral("\"%1\" 没有填写！").arg(steps.FieldByName(QStringLiteral("WorkingProSn")).DisplayLabel()));
    }
}

void TTEA002_2Rule::queueInUse(const QString& mode)
{
    Queue(QStringLiteral("TEA002InUse;1"),
          {{QStringLiteral("@TechnicsNo"), Master().FieldByName(QStringLiteral("TechnicsNo")).AsString()}, {QStringLiteral("@Mode"), mode}});
}

void TTEA002_2Rule::AfterEditPost()
{
    TProductionRule::AfterEditPost();
    // An append has no such call: only changing or deleting an existing routing is put to the
    // in-use check.
    queueInUse(QStringLiteral("MODIFY"));
}

void TTEA002_2Rule::BeforeDeleteBill()
{
    // Queued ahead of the base's delete work, while the master row still supplies TechnicsNo.
    queueInUse(QStringLiteral("DELETE"));
    TProductionRule::BeforeDeleteBill();
}

} // namespace orvia::modules::production
