/*
 * Checks an income registration bill before it is saved, numbers its rows, and keeps the records
 * that hang on it in step. BeforeSave refuses a bad bill and settles the apportionment basis. The
 * steps before an append or edit give the rows their numbers. The steps after it work on the
 * stored rows: splitMarks, then apportion, then the server's check. Deleting runs the other way,
 * with the check first and the dependent rows removed before the base's own step. SavedBlNo is
 * emptied at the start of a save and filled as its last act, so it holds a number only after every
 * step has passed.
 */
#include "modules/payroll/registration/TTCE001Rule.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/bills/TBillNumber.h"
#include "framework/data/checks/RecordChecks.h"
#include "framework/data/datamodules/FunctionSwitches.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"

#include <QSet>

namespace orvia::modules::payroll {

namespace {

QString field(const char* name) { return QString::fromLatin1(name); }

} // namespace

TTCE001Rule::TTCE001Rule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master, TADODataSet* detail,
                         TADODataSet* list)
    : TDescribedRule(connection, descriptor, master, detail, list)
{
}

void TTCE001Rule::BeforeSave()
{
    // A bill on its way out needs none of these checks, and the base's BeforeSave is passed over
    // with them.
    if (SaveMode == SaveModes::Delete) return;
    TDataSet& master = *GetDatasetInfo(DatasetKind::Master)->DataSet;
    checks::CheckRequiredFields(master, QStringLiteral("IncomeKindNo,OperationDt,IncomeName,OperationDeptNo,OperationEmpNo"));
    TDataSet rows;
    // The walk moves the cursor of the clone, so the row the user stands on in the detail stays
    // current.
    rows.Clone(*GetDatasetInfo(DatasetKind::Detail)->DataSet);
    if (rows.IsEmpty()) throw EDatabaseError(QStringLiteral("明细记录不能为空。"));
    QSet<QString> employees;
    for (rows.First(); !rows.Eof(); rows.Next()) {
        checks::CheckRequiredFields(rows, QStringLiteral("IncomeDeptNo,IncomeManNo,GrantComNo,IncomeSum"));
        // Only an amount of exactly 0 is refused here; a negative one passes this test.
        if (rows.FieldByName(field("IncomeSum")).AsCurrency() == Currency())
            throw EDatabaseError(QStringLiteral("金额为 0 的细表数据不能进行收入登记"));
        // Compared trimmed and in upper case, so e01 and "E01 " are one employee.
        const QString employee = rows.FieldByName(field("IncomeManNo")).AsString().trimmed().toUpper();
        if (employees.contains(employee)) throw EDatabaseError(QStringLiteral("不能存在重复的员工！"));
        employees.insert(employee);
    }
    const QString name = master.FieldByName(field("IncomeName")).AsString().trimmed();
    const QString number = master.FieldByName(field("BlNo")).AsString().trimmed();
    // The bill's own number is left out of the search, as an edited bill would otherwise collide
    // with its own stored name.
    auto same = bills::openRows(*Connection(), QStringLiteral("SELECT TOP 1 ID FROM TCE001 WHERE IncomeName = :Name AND BlNo <> :BlNo"),
                                {{QStringLiteral("Name"), Variant(name)}, {QStringLiteral("BlNo"), Variant(number)}});
    if (!same->IsEmpty())
        throw EDatabaseError(QStringLiteral("收入名称不能重复！"));
    // The basis of the apportionment only for a kind that is apportioned: by income person unless chosen otherwise.
    const bool apportioned = costMark(master.FieldByName(field("IncomeKindNo")).AsString().trimmed()) != 0;
    const int basis = master.FieldByName(field("ChargeApportType")).AsInteger();
    // For an apportioned kind 2 stays 2 and any other value becomes 1; for the rest the basis is
    // cleared to null. So a bill changed from an apportioned kind to another does not keep its old
    // basis.
    const Variant wanted = !apportioned ? Variant::null() : Variant(basis == 2 ? 2 : 1);
    // Written only when it differs, so a correct bill is not touched. A master at rest is edited
    // and posted here; one already in edit is left open for whoever opened it to post.
    if (master.FieldByName(field("ChargeApportType")).Value() != wanted) {
        const bool browsing = master.State() == dsBrowse;
        if (browsing) master.Edit();
        master.FieldByName(field("ChargeApportType")).SetValue(wanted);
        if (browsing) master.Post();
    }
    // The base comes last and so sees the master with its basis already settled.
    TDescribedRule::BeforeSave();
}

// Gives 1, 2 or 0. It is 0 when the function is off, when the kind is not found, and for any other
// mark, so callers need only test for 0.
int TTCE001Rule::costMark(const QString& incomeKind)
{
    if (!IsFunctionInUse(QStringLiteral("85"), Connection())) return 0;
    auto kind = bills::openRows(*Connection(), QStringLiteral("SELECT EmpCostMark FROM TAC051 WHERE IncomeKindNo = :Kind"),
                                {{QStringLiteral("Kind"), Variant(incomeKind)}});
    const int mark = kind->IsEmpty() ? 0 : kind->Fields(0).AsInteger();
    return mark == 1 || mark == 2 ? mark : 0;
}

// By income person: a row per income row, the cost it adds (mark 1) or takes off (mark 2);
// by operator: one row of the whole under the business department and operator. A
// reducing bill turns the sign once more.
void TTCE001Rule::apportion()
{
    const Variant bill(GetBillNo().toStringOr(QString()).trimmed());
    // Cleared before the mark is looked at, so a bill whose kind is no longer apportioned loses
    // its old rows too, and a second save does not add to the first.
    bills::execute(*Connection(), QStringLiteral("DELETE FROM TCE009 WHERE BlNo = :BlNo"), {{QStringLiteral("BlNo"), bill}});
    TDataSet& master = *GetDatasetInfo(DatasetKind::Master)->DataSet;
    const int mark = costMark(master.FieldByName(field("IncomeKindNo")).AsString().trimmed());
    if (mark == 0) return;
    const bool reducing = master.FieldByName(field("MinusMark")).AsBoolean();
    const bool byOperator = master.FieldByName(field("ChargeApportType")).AsInteger() == 2;
    // By income person with mark 2, an income of 300 is written as -300, and as 300 again on a
    // reducing bill. By operator the mark has no say: 300 and 200 give one row of 500, or -500 on
    // a reducing bill.
    const int sign = (reducing ? -1 : 1) * (mark == 2 && !byOperator ? -1 : 1);
    // Both statements leave out rows marked F, and ISNULL keeps those with no mark, which a plain
    // comparison with NULL would drop. They read the stored rows, so they must run after the post
    // and after splitMarks.
    if (byOperator)
        bills::execute(*Connection(), QStringLiteral("INSERT INTO TCE009 (BlKindNo, BlNo, RowNo, RowMark, DeptNo, EmpNo, ApportSum) "
                                                     "SELECT B.BlKindNo, B.BlNo, 1, 1, B.OperationDeptNo, B.OperationEmpNo, SUM(R.IncomeSum) * :Sign "
                                                     "FROM TCE001 B INNER JOIN TCE002 R ON R.BlNo = B.BlNo AND ISNULL(R.SplitMark, '') <> 'F' "
                                                     "WHERE B.BlNo = :BlNo GROUP BY B.BlKindNo, B.BlNo, B.OperationDeptNo, B.OperationEmpNo"),
                       {{QStringLiteral("Sign"), Variant(sign)}, {QStringLiteral("BlNo"), bill}});
    else
        bills::execute(*Connection(), QStringLiteral("INSERT INTO TCE009 (BlKindNo, BlNo, RowNo, RowMark, DeptNo, EmpNo, ApportSum) "
                                                     "SELECT BlKindNo, BlNo, RowNo, RowMark, IncomeDeptNo, IncomeManNo, IncomeSum * :Sign FROM TCE002 "
                                                     "WHERE BlNo = :BlNo AND ISNULL(SplitMark, '') <> 'F'"),
                       {{QStringLiteral("Sign"), Variant(sign)}, {QStringLiteral("BlNo"), bill}});
}

void TTCE001Rule::numberRows()
{
    TDataSet& rows = *GetDatasetInfo(DatasetKind::Detail)->DataSet;
    // Counted first so that the IDs are drawn in one go. The condition has to stay the same as the
    // one in the last loop: if that loop found more rows than were counted, at would throw.
    int missing = 0;
    for (rows.First(); !rows.Eof(); rows.Next())
        if (RenumberIncomeIDs || rows.FieldByName(field("IncomeID")).AsString().trimmed().isEmpty()) ++missing;
    TBillNumber numbers(Connection(), QStringLiteral("TCE002"), 2);
    const std::vector<Variant> drawn = missing ? numbers.DrawSequence(missing) : std::vector<Variant>{};
    size_t next = 0;
    const QString kind = GetDatasetInfo(DatasetKind::Master)->DataSet->FieldByName(field("BlKindNo")).AsString();
    // A row keeps its number and mark; a row without takes the next after the bill's last.
    int lastNo = 0, lastMark = 0;
    // The highest values are found in a pass of their own, since a numbered row may stand behind
    // one without. Rows with 3, 0 and 5 end as 3, 6 and 5.
    for (rows.First(); !rows.Eof(); rows.Next()) {
        lastNo = std::max(lastNo, rows.FieldByName(field("RowNo")).AsInteger());
        lastMark = std::max(lastMark, rows.FieldByName(field("RowMark")).AsInteger());
    }
    for (rows.First(); !rows.Eof(); rows.Next()) {
        rows.Edit();
        if (rows.FieldByName(field("RowNo")).AsInteger() <= 0) rows.FieldByName(field("RowNo")).SetValue(Variant(++lastNo));
        if (rows.FieldByName(field("RowMark")).AsInteger() <= 0) rows.FieldByName(field("RowMark")).SetValue(Variant(++lastMark));
        rows.FieldByName(field("DecreaseMark")).SetValue(Variant(false));
        if (rows.FieldByName(field("GrantState")).IsNull()) rows.FieldByName(field("GrantState")).SetValue(Variant(false));
        if (rows.FieldByName(field("BlKindNo")).IsNull()) rows.FieldByName(field("BlKindNo")).SetValue(Variant(kind));
        if (RenumberIncomeIDs || rows.FieldByName(field("IncomeID")).AsString().trimmed().isEmpty())
            rows.FieldByName(field("IncomeID")).SetValue(drawn.at(next++));
        rows.Post();
    }
    // The flag serves one save: the rows now carry their new IDs, and left set it would replace
    // them again at the next.
    RenumberIncomeIDs = false;
}

// The modes used here are EDIT and DELETE before a change and SAVED after it. A bill without a
// number has nothing stored under a key to ask about, so the call is left out.
void TTCE001Rule::queueCheck(const char* mode)
{
    const QString number = GetBillNo().toStringOr(QString()).trimmed();
    if (number.isEmpty()) return;
    bills::callProcedure(*Connection(), QStringLiteral("CheckPayrollRecord;1"),
                         {{QStringLiteral("@Kind"), Variant(QStringLiteral("TCE001"))},
                          {QStringLiteral("@Key"), Variant(number)},
                          {QStringLiteral("@Mode"), Variant(QString::fromLatin1(mode))}});
}

// LINK passes the IDs of the rows to tie to the bill; for UNLINK the bill number alone says which
// bill is meant.
void TTCE001Rule::linkAssessment(const char* mode, const QString& rows)
{
    bills::callProcedure(*Connection(), QStringLiteral("LinkAssessmentIncome;1"),
                         {{QStringLiteral("@BlNo"), Variant(GetBillNo().toStringOr(QString()).trimmed())},
                          {QStringLiteral("@RowIDs"), Variant(rows)},
                          {QStringLiteral("@Mode"), Variant(QString::fromLatin1(mode))}});
}

void TTCE001Rule::BeforeAppendPost()
{
    TDescribedRule::BeforeAppendPost();
    // Emptied before anything can fail, so after a refused save the number of an earlier bill is
    // not taken for this one.
    SavedBlNo.clear();
    numberRows();
}

void TTCE001Rule::BeforeEditPost()
{
    TDescribedRule::BeforeEditPost();
    SavedBlNo.clear();
    // Before the rows go: the bill as it stands may still be changed.
    queueCheck("EDIT");
    numberRows();
}

void TTCE001Rule::splitMarks()
{
    bills::callProcedure(*Connection(), QStringLiteral("RCE002"),
                         {{QStringLiteral("@BlNo"), Variant(GetBillNo().toStringOr(QString()).trimmed())},
                          {QStringLiteral("@SplitIncomeID"), Variant(QString())}});
}

void TTCE001Rule::AfterAppendPost()
{
    TDescribedRule::AfterAppendPost();
    // The order matters: the marks are brought up to date first because apportion selects by them,
    // and the check comes after both so that it meets the finished bill.
    splitMarks();
    apportion();
    queueCheck("SAVED");
    // Only a new bill is linked; AfterEditPost has no such step, so an edit leaves the links as
    // they are.
    if (!AssessmentRowIDs.trimmed().isEmpty()) linkAssessment("LINK", AssessmentRowIDs);
    SavedBlNo = GetBillNo().toStringOr(QString()).trimmed();
}

void TTCE001Rule::AfterEditPost()
{
    TDescribedRule::AfterEditPost();
    splitMarks();
    apportion();
    queueCheck("SAVED");
    SavedBlNo = GetBillNo().toStringOr(QString()).trimmed();
}

void TTCE001Rule::BeforeDeleteBill()
{
    // Asked while the bill is still whole, before its links and rows are taken away.
    queueCheck("DELETE");
    linkAssessment("UNLINK", QString());
    // The split pieces, which the bill's own rows leave out, go with it.
    for (const char* table : {"TCE002", "TCE009"})
        bills::execute(*Connection(), QStringLiteral("DELETE FROM %1 WHERE BlNo = :BlNo").arg(QLatin1String(table)),
                       {{QStringLiteral("BlNo"), Variant(GetBillNo().toStringOr(QString()).trimmed())}});
    // The base's step comes after the dependent rows are gone, so they are removed while the bill
    // they belong to is still there.
    TDescribedRule::BeforeDeleteBill();
}

} // namespace orvia::modules::payroll
