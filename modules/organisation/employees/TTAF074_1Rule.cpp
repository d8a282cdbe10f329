/*
 * Checks and saves an employee row, and on an append also opens the employee's first company and
 * department records. The constructor registers the edited TAF074 row and the VAF074 list with the
 * base rule, which does the writing. ComNo, DeptNo and PostNo are written by AfterAppendPost as
 * they stand at that moment.
 */
#include "modules/organisation/employees/TTAF074_1Rule.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/bills/TBillNumber.h"
#include "framework/data/checks/RecordChecks.h"
#include "framework/data/datamodules/TServerClock.h"
#include "platform/db/Field.h"

namespace orvia::modules::organisation {

// Both datasets are held by address and have to live as long as the rule.
TTAF074_1Rule::TTAF074_1Rule(TADOConnection& connection, TADODataSet& master, TADODataSet& list)
    : TRule(&connection, std::make_unique<TBillNumber>(&connection, QStringLiteral("TAF074"), 2))
{
    SetBlKindNo(QStringLiteral("TAF074_1"));
    TDatasetInfo m;
    m.DataSet = &master;
    m.Kind = DatasetKind::Master;
    m.TableName = QStringLiteral("TAF074");
    m.KeyField = m.NumberField = QStringLiteral("EmpNo");
    m.FieldList = QStringLiteral("EmpNo,EmpNm,EmpCode,GH,StopUseState,AutoVerifyMark");
    m.SelectSQL = QStringLiteral("SELECT * FROM TAF074");
    AddDataSet(QStringLiteral("TAF074"), m);
    TDatasetInfo l;
    l.DataSet = &list;
    l.Kind = DatasetKind::List;
    l.TableName = QStringLiteral("VAF074");
    l.KeyField = l.NumberField = QStringLiteral("EmpNo");
    l.FieldList = QStringLiteral("*");
    l.SelectSQL = QStringLiteral("SELECT * FROM VAF074 WHERE EmpNo NOT IN (SELECT HandlerNo FROM TAQ005 WHERE LoginID = 1)");
    AddDataSet(QStringLiteral("TAF074RESULT"), l);
}

// The check comes before the base save, so that a missing field is found before the row is
// written.
void TTAF074_1Rule::AppendSave()
{
    checks::CheckRequiredFields(*GetDatasetInfo(DatasetKind::Master)->DataSet, QStringLiteral("EmpNm,GH,EmpCode"));
    TRule::AppendSave();
}

void TTAF074_1Rule::EditSave()
{
    checks::CheckRequiredFields(*GetDatasetInfo(DatasetKind::Master)->DataSet, QStringLiteral("EmpNm,GH,EmpCode"));
    TRule::EditSave();
}

// The number is read from the master row after the base has handled the post. The day is the
// server's, so a wrong workstation clock does not reach the records.
void TTAF074_1Rule::AfterAppendPost()
{
    TRule::AfterAppendPost();
    const QString empNo = GetDatasetInfo(DatasetKind::Master)->DataSet->FieldByName(QStringLiteral("EmpNo")).AsString().trimmed();
    const QString today = GetServerDateTime(Connection()).date().toString(QStringLiteral("yyyy-MM-dd"));
    bills::execute(*Connection(), QStringLiteral("INSERT INTO TAF182 (EmpNo, ComNo, Start1Dt, Start1State) VALUES (:Emp, :Com, :Day, 1)"),
                   {{QStringLiteral("Emp"), Variant(empNo)}, {QStringLiteral("Com"), Variant(ComNo)}, {QStringLiteral("Day"), Variant(today)}});
    // An empty PostNo is stored as NULL, not as an empty string; both records start on the same
    // day with state 1.
    bills::execute(*Connection(),
                   QStringLiteral("INSERT INTO TAF183 (EmpNo, ComNo, DeptNo, PostNo, Start1Dt, StopUseState) "
                                  "VALUES (:Emp, :Com, :Dept, :Post, :Day, 1)"),
                   {{QStringLiteral("Emp"), Variant(empNo)}, {QStringLiteral("Com"), Variant(ComNo)}, {QStringLiteral("Dept"), Variant(DeptNo)},
                    {QStringLiteral("Post"), PostNo.isEmpty() ? Variant::null() : Variant(PostNo)}, {QStringLiteral("Day"), Variant(today)}});
}

} // namespace orvia::modules::organisation
