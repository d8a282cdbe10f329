/*
 * Checks a count before it is saved and, once an append or edit has posted, queues the server
 * procedure TEC008Saved for it.
 */
#include "modules/production/stocktake/TTEC008Rule.h"

#include "framework/data/checks/RecordChecks.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"

namespace orvia::modules::production {

const QString& TTEC008Rule::Kind()
{
    static const QString kind = QStringLiteral("TEC008");
    return kind;
}

TTEC008Rule::TTEC008Rule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master, TADODataSet* detail,
                         TADODataSet* list)
    : TProductionRule(connection, descriptor, master, detail, list, Kind())
{
}

void TTEC008Rule::BeforeSave()
{
    if (SaveMode == SaveModes::Delete) return;
    checks::CheckRequiredFields(Master(), QStringLiteral("ComNo,DeptNo,OperationEmpNo,BlDt"));
    if (Lines().IsEmpty()) throw EDatabaseError(QStringLiteral("没有符合条件的明细记录，请重新输入！"));
    // Comes last because it works on BlDt, which the required-field check above has already
    // covered.
    CheckProductionClosing(QStringLiteral("TEC008"), QStringLiteral("BlDt"));
}

// Append and edit both end in this one call; only the bill number is passed, so anything else the
// procedure needs has to come from the stored rows.
void TTEC008Rule::queueSaved()
{
    Queue(QStringLiteral("TEC008Saved;1"), {{QStringLiteral("@BlNo"), Master().FieldByName(QStringLiteral("BlNo")).AsString()}});
}

void TTEC008Rule::AfterAppendPost()
{
    TProductionRule::AfterAppendPost();
    queueSaved();
}

void TTEC008Rule::AfterEditPost()
{
    TProductionRule::AfterEditPost();
    queueSaved();
}

} // namespace orvia::modules::production
