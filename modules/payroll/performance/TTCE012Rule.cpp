/*
 * Checks and numbers the detail rows of a measured-value bill, and has the database check the bill
 * around each save and delete. BeforeSave tests the rows in memory, the hooks before posting
 * number them, and queueCheck sends them to CheckPerformanceRecord with a mode for the stage
 * reached. Each hook also calls its TDescribedRule counterpart.
 */
#include "modules/payroll/performance/TTCE012Rule.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/checks/RecordChecks.h"
#include "domain/payroll/AssessmentRows.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"

#include <QSet>

namespace orvia::modules::payroll {

namespace {

QString field(const char* name) { return QString::fromLatin1(name); }

} // namespace

void TTCE012Rule::BeforeSave()
{
    // A delete skips the content checks, so a bill with incomplete rows can still be removed.
    if (SaveMode != SaveModes::Delete) {
        TDataSet& master = *GetDatasetInfo(DatasetKind::Master)->DataSet;
        checks::CheckRequiredFields(master, QStringLiteral("OperationDt,OperationDeptNo,OperationEmpNo"));
        const bool byType = master.FieldByName(field("RegType")).AsBoolean();
        TDataSet rows;
        // The scan runs over a clone, so the cursor of the detail dataset itself is not moved.
        rows.Clone(*GetDatasetInfo(DatasetKind::Detail)->DataSet);
        if (rows.IsEmpty()) throw EDatabaseError(QStringLiteral("细表记录不能为空！"));
        // One column must be the same in all rows (heads), the other must differ in each (seen).
        // By type, rows E1/T1 and E2/T1 pass; a further E1/T1 is a duplicate, and E3/T2 makes a
        // second head.
        QSet<QString> seen, heads;
        for (rows.First(); !rows.Eof(); rows.Next()) {
            for (const auto& [name, caption] : {std::pair{"EmpNo", "考核员工"}, {"AssessTypeNo", "考核类型"}, {"Num", "考核值"}})
                if (rows.FieldByName(field(name)).AsString().trimmed().isEmpty())
                    throw EDatabaseError(QStringLiteral("\"%1\" 没有填写！").arg(QString::fromUtf8(caption)));
            // Upper-cased so that numbers differing only in case count as the same employee.
            const QString employee = rows.FieldByName(field("EmpNo")).AsString().trimmed().toUpper();
            const QString type = rows.FieldByName(field("AssessTypeNo")).AsString().trimmed();
            heads.insert(byType ? type : employee);
            const QString own = byType ? employee : type;
            if (seen.contains(own)) throw EDatabaseError(byType ? QStringLiteral("不能存在重复的考核员工！") : QStringLiteral("不能存在重复的考核类型！"));
            seen.insert(own);
        }
        // Tested after the loop, so a missing value or a duplicate is reported before a mixed
        // head.
        if (heads.size() > 1)
            throw EDatabaseError(byType ? QStringLiteral("按考核类型录入的单据只能有一个考核类型！") : QStringLiteral("按考核员工录入的单据只能有一个考核员工！"));
    }
    TDescribedRule::BeforeSave();
}

void TTCE012Rule::queueCheck(const char* mode)
{
    const QString number = GetBillNo().toStringOr(QString()).trimmed();
    // Without a bill number there is no key to check by, so the procedure is not called.
    if (number.isEmpty()) return;
    std::vector<domain::AssessmentRow> held;
    TDataSet rows;
    rows.Clone(*GetDatasetInfo(DatasetKind::Detail)->DataSet);
    for (rows.First(); !rows.Eof(); rows.Next())
        held.push_back({rows.FieldByName(field("ID")).AsString(), rows.FieldByName(field("EmpNo")).AsString(),
                        rows.FieldByName(field("AssessTypeNo")).AsString(), rows.FieldByName(field("Num")).AsFloat()});
    bills::callProcedure(*Connection(), QStringLiteral("CheckPerformanceRecord;1"),
                         {{QStringLiteral("@Kind"), Variant(QStringLiteral("TCE012"))},
                          {QStringLiteral("@Key"), Variant(number)},
                          {QStringLiteral("@Mode"), Variant(QString::fromLatin1(mode))},
                          {QStringLiteral("@Rows"), Variant(domain::AssessmentRowsText(std::move(held)))}});
}

// Works on the detail dataset itself, not on a clone, because the numbers have to be saved with
// the rows. Numbering restarts at 1 on each save, which closes the gaps left by removed rows, and
// the cursor ends behind the last row.
void TTCE012Rule::numberRows()
{
    TDataSet& rows = *GetDatasetInfo(DatasetKind::Detail)->DataSet;
    int at = 0;
    for (rows.First(); !rows.Eof(); rows.Next()) {
        rows.Edit();
        rows.FieldByName(field("RowNo")).SetAsInteger(++at);
        rows.FieldByName(field("BlKindNo")).SetValue(Variant(QStringLiteral("TCE012")));
        rows.Post();
    }
}

void TTCE012Rule::BeforeAppendPost()
{
    TDescribedRule::BeforeAppendPost();
    numberRows();
}

void TTCE012Rule::BeforeEditPost()
{
    TDescribedRule::BeforeEditPost();
    // Before the rows go: the bill as it stands may still be changed.
    queueCheck("EDIT");
    numberRows();
}

// A new bill is checked only after posting; an edited one is checked both before and after.
void TTCE012Rule::AfterAppendPost()
{
    TDescribedRule::AfterAppendPost();
    queueCheck("SAVED");
}

void TTCE012Rule::AfterEditPost()
{
    TDescribedRule::AfterEditPost();
    queueCheck("SAVED");
}

void TTCE012Rule::BeforeDeleteBill()
{
    // Runs ahead of the base step, while the bill is still in place; an exception raised here
    // stops the delete.
    queueCheck("DELETE");
    TDescribedRule::BeforeDeleteBill();
}

} // namespace orvia::modules::payroll
