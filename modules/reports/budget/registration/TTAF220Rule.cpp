/*
 * Guards a budget report record on its way to the database. BeforeSave tests the name and the
 * parent when a record is posted, or looks for child reports when it is deleted, and stops the
 * save by raising an exception. The two later hooks put the prefix on a new number and clear a
 * deleted report's contents. Parent relations are read from TAF220 at the moment of the check, so
 * nothing is cached between saves.
 */
#include "modules/reports/budget/registration/TTAF220Rule.h"

#include "modules/reports/budget/BudgetRules.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/checks/RecordChecks.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"

#include <QHash>
#include <QSet>

namespace orvia::modules::budget {

namespace {

QString field(const char* name) { return QString::fromLatin1(name); }

} // namespace

TDataSet& TTAF220Rule::master() const { return *GetDatasetInfo(DatasetKind::Master)->DataSet; }

void TTAF220Rule::BeforeSave()
{
    // A delete skips the name checks, as the name is about to go; CheckParentReport still runs and
    // branches on SaveMode itself.
    if (SaveMode != SaveModes::Delete) {
        checks::CheckRequiredFields(master(), field("ReportName"));
        CheckUniqueFields(field("ReportName"));
    }
    CheckParentReport();
    TDescribedRule::BeforeSave();
}

// Except for a delete, walks up from the proposed parent through the stored relations; meeting the
// record's own number means the parent lies below it. With C under B and B under A, giving A the
// parent C walks C, B, A and is refused.
void TTAF220Rule::CheckParentReport()
{
    const QString own = master().FieldByName(field("ReportNo")).AsString().trimmed();
    if (SaveMode == SaveModes::Delete) {
        // An empty number would match the reports that have an empty parent and refuse the delete
        // for no reason.
        if (own.isEmpty()) return;
        auto children = bills::openRows(*Connection(), QStringLiteral("SELECT COUNT(*) FROM TAF220 WHERE ReportListKind = '1' AND ParentReport = :R"),
                                        {{field("R"), Variant(own)}});
        if (children->Fields(0).AsInteger() > 0) throw EDatabaseError(QStringLiteral("存在下级预算，不能删除！"));
        return;
    }
    const QString parent = master().FieldByName(field("ParentReport")).AsString().trimmed();
    if (parent.isEmpty()) return;
    if (!own.isEmpty() && parent.compare(own, Qt::CaseInsensitive) == 0)
        throw EDatabaseError(QStringLiteral("不能将当前预算设置为自己的上级预算！"));
    // Keys are upper case because the comparisons ignore case too. A number missing from the table
    // yields an empty string, which ends the walk.
    QHash<QString, QString> parents;
    auto reports = bills::openRows(*Connection(), QStringLiteral("SELECT ReportNo, ParentReport FROM TAF220 WHERE ReportListKind = '1'"));
    for (reports->First(); !reports->Eof(); reports->Next())
        parents.insert(reports->Fields(0).AsString().trimmed().toUpper(), reports->Fields(1).AsString().trimmed());
    // Each report at most once: a chain stored with a loop in it ends here instead of running on.
    QSet<QString> seen;
    for (QString at = parent; !at.isEmpty(); at = parents.value(at.toUpper())) {
        if (!own.isEmpty() && at.compare(own, Qt::CaseInsensitive) == 0)
            throw EDatabaseError(QStringLiteral("不能将下级预算设置为自己的上级预算！"));
        if (seen.contains(at.toUpper())) throw EDatabaseError(QStringLiteral("上级预算“%1”的上级关系循环，不能保存！").arg(at));
        seen.insert(at.toUpper());
    }
}

void TTAF220Rule::BeforeAppendPost()
{
    // The prefix goes on after the inherited step, as it changes the number found in ReportNo.
    TDescribedRule::BeforeAppendPost();
    PrefixDrawnNumber(master(), field("ReportNo"), QStringLiteral("N"));
}

void TTAF220Rule::BeforeDeleteBill()
{
    TDescribedRule::BeforeDeleteBill();
    const QString report = master().FieldByName(field("ReportNo")).AsString().trimmed();
    if (report.isEmpty()) return;
    // In the save's transaction: a failure on the way leaves the report whole.
    DeleteReportContents(*Connection(), report);
}

} // namespace orvia::modules::budget
