/*
 * Checks a link between a report item and a subject before it is saved, each check being a query
 * that must find no row. The first failure raises an EDatabaseError with the message for the user,
 * and the base class's own step is then not reached.
 */
#include "modules/statements/sources/TTAC029Rule.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/checks/RecordChecks.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"

namespace orvia::modules::statements {

void TTAC029Rule::BeforeSave()
{
    // A deletion skips the checks, so a link whose item or subject has since gained children can
    // still be removed.
    if (SaveMode != SaveModes::Delete) {
        TADODataSet& m = *GetDatasetInfo(DatasetKind::Master)->DataSet;
        // Comes first, because the queries below need an item and a subject to compare with.
        checks::CheckRequiredFields(m, QStringLiteral("ReportProjNo,DataOrigin,ExpressionsNo"));
        const QString item = m.FieldByName(QStringLiteral("ReportProjNo")).AsString().trimmed();
        const QString subject = m.FieldByName(QStringLiteral("DataOrigin")).AsString().trimmed();
        const TField& id = m.FieldByName(QStringLiteral("ID"));
        const auto exists = [&](const QString& text, const bills::SqlArgs& args) { return !bills::openRows(*Connection(), text, args)->IsEmpty(); };
        // The record's own ID is excluded, so saving an unchanged link does not collide with
        // itself. A new record has no ID yet and passes 0.
        if (exists(QStringLiteral("SELECT ID FROM TAC029 WHERE ReportProjNo = :Item AND DataOrigin = :Subject AND ID <> :ID"),
                   {{QStringLiteral("Item"), Variant(item)}, {QStringLiteral("Subject"), Variant(subject)},
                    {QStringLiteral("ID"), Variant(id.IsNull() ? 0 : id.AsInteger())}}))
            throw EDatabaseError(QStringLiteral("该科目和报表项目的关联已经存在，请重新设置。"));
        if (exists(QStringLiteral("SELECT ID FROM TAC028 WHERE ReportProjNo = :Item AND TextMark = 1"), {{QStringLiteral("Item"), Variant(item)}}))
            throw EDatabaseError(QStringLiteral("标签项不能设置数据来源！"));
        if (exists(QStringLiteral("SELECT ID FROM TAC028 WHERE ParentReportProjNo = :Item"), {{QStringLiteral("Item"), Variant(item)}}))
            throw EDatabaseError(QStringLiteral("当前报表项目存在子节点，不能录入。请按F12刷新报表项目树再录入。"));
        if (exists(QStringLiteral("SELECT ID FROM TAF134 WHERE ParentSubjectNo = :Subject"), {{QStringLiteral("Subject"), Variant(subject)}}))
            throw EDatabaseError(QStringLiteral("当前科目存在子节点，不能录入。请按F12刷新科目树再录入。"));
    }
    TDescribedRule::BeforeSave();
}

} // namespace orvia::modules::statements
