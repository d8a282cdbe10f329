/*
 * Checks and completes an expense budget around its save, and hands its state changes and monthly
 * splits to stored procedures. BeforeSave works on the open master and detail datasets: it tests
 * the lines, tidies them, sums them into the master and then tests the required fields. The post
 * and delete hooks send the same budget to CheckBudgetChange with a mode number. A local test that
 * fails raises EDatabaseError, which ends the save. The state and split methods touch neither
 * dataset; they turn a procedure's output parameters into plain return values.
 */
#include "modules/expenses/budgets/TTCA002Rule.h"

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/bills/BillSql.h"
#include "modules/expenses/common/FieldValues.h"
#include "platform/core/Currency.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"

namespace orvia::modules::budgets {

namespace {

using expenses::moneyOf;
using expenses::textOf;
QString trimmed(const TDataSet& ds, const char* field) { return textOf(ds, field); }
Currency money(const TDataSet& ds, const char* field) { return moneyOf(ds, field); }

// Slashes at both ends let a prefix test compare whole segments: "/a/b" becomes "/a/b/", which is
// no prefix of "/a/bc/".
QString withSlashes(QString path)
{
    path = path.trimmed();
    if (!path.startsWith(u'/')) path.prepend(u'/');
    if (!path.endsWith(u'/')) path.append(u'/');
    return path;
}

} // namespace

const QString& TTCA002Rule::Kind()
{
    static const QString kind = QStringLiteral("TCA002");
    return kind;
}

TADODataSet& TTCA002Rule::master() const { return *GetDatasetInfo(DatasetKind::Master)->DataSet; }

// Null when there is no detail dataset or it is not open, so callers test the result before they
// use it.
TADODataSet* TTCA002Rule::lines() const
{
    const TDatasetInfo* info = GetDatasetInfo(DatasetKind::Detail);
    return info && info->DataSet && info->DataSet->Active() ? info->DataSet : nullptr;
}

bool TTCA002Rule::PathsRelated(const QString& a, const QString& b)
{
    // Without this test a blank path would become "/" and count as an ancestor of any other
    // subject.
    if (a.trimmed().isEmpty() || b.trimmed().isEmpty()) return false;
    const QString x = withSlashes(a).toLower(), y = withSlashes(b).toLower();
    // Equal paths give false, so two lines of one subject pass; "/1/" and "/1/12/" give true in
    // either order.
    return x != y && (x.startsWith(y) || y.startsWith(x));
}

void TTCA002Rule::checkRequired()
{
    const QString list = OverBudgetMode ? QStringLiteral("BlNo,DeptNo,BudgetStartDt,BudgetCloseDt,RecDt,BudgetWorkoutManNo,BudgetTatalSum")
                                        : QStringLiteral("BudgetName,BlNo,DeptNo,BudgetStartDt,BudgetCloseDt,RecDt,BudgetWorkoutManNo,BudgetTatalSum");
    TADODataSet& m = master();
    for (const QString& name : list.split(u',')) {
        // A field the dataset lacks counts as not filled; the message then names the raw field, as
        // there is no label to show.
        const TField* f = m.FindField(name);
        if (f && !f->IsNull() && !f->AsString().trimmed().isEmpty()) continue;
        throw EDatabaseError(QStringLiteral("字段“") + (f ? f->DisplayLabel() : name) + QStringLiteral("”没有填写。"));
    }
}

void TTCA002Rule::checkLines()
{
    TADODataSet* rows = lines();
    if (!rows || rows->IsEmpty()) throw EDatabaseError(QStringLiteral("预算细表没有数据，不能保存！"));
    // The clone has a cursor of its own, so the user's current line does not move while the
    // amounts are read.
    TDataSet copy;
    copy.Clone(*rows);
    bool amount = false, negative = false;
    // One line with an amount is enough, so 0, 0 and 300 pass here; the two zero lines are dropped
    // later in the save. The walk stops at the first negative value.
    for (copy.First(); !copy.Eof() && !negative; copy.Next()) {
        const Currency sum = money(copy, "BudgetSum");
        if (sum != Currency()) amount = true;
        negative = sum < Currency() || money(copy, "AdjSum") < Currency();
    }
    if (!amount) throw EDatabaseError(GetPhrase(7395));
    if (negative) throw EDatabaseError(QStringLiteral("预算金额、可超额度不能为负数！"));
}

// Reads the path of each line's subject and compares the paths in pairs. Lines with neither amount
// nor allowance are passed over, so an empty parent line does not block a child line that carries
// the money.
void TTCA002Rule::checkFiliation()
{
    TADODataSet* rows = lines();
    if (!rows) return;
    TDataSet copy;
    copy.Clone(*rows);
    QStringList paths;
    for (copy.First(); !copy.Eof(); copy.Next()) {
        if (money(copy, "BudgetSum") == Currency() && money(copy, "AdjSum") == Currency()) continue;
        auto path = bills::openRows(*Connection(), QStringLiteral("SELECT Nopath FROM TAC001 WHERE ChargeSubjectNo = :S"),
                                    {{QStringLiteral("S"), Variant(trimmed(copy, "BudgetSubjectNo"))}});
        // A subject without a row or path adds an empty string, which PathsRelated matches with
        // nothing.
        paths << (path->IsEmpty() || path->Fields(0).IsNull() ? QString() : path->Fields(0).AsString());
    }
    for (int i = 0; i < paths.size(); ++i)
        for (int j = i + 1; j < paths.size(); ++j)
            if (PathsRelated(paths[i], paths[j])) throw EDatabaseError(QStringLiteral("不能保存数据，明细记录中科目存在上下级关系！"));
}

void TTCA002Rule::dropEmptyLines()
{
    TADODataSet* rows = lines();
    if (!rows) return;
    // Allowances are cleared before the dropping below. In a budget that is not executable, a line
    // with amount 0 and allowance 50 therefore becomes empty and is dropped as well.
    const bool executable = master().FieldByName(QStringLiteral("IfAdmissPerform")).AsBoolean();
    auto set = [rows](const char* field, const Variant& value) {
        rows->Edit();
        rows->FieldByName(QString::fromLatin1(field)).SetValue(value);
        rows->Post();
    };
    // A budget that is not executed has no allowance on any line.
    for (rows->First(); !rows->Eof(); rows->Next())
        if (!executable && money(*rows, "AdjSum") != Currency()) set("AdjSum", Variant(Currency()));
    // Deleting moves the cursor, so the scan starts again at the first row after each deletion and
    // ends with a pass that finds nothing. In over-budget mode the loop is not entered and zero
    // lines stay.
    for (bool dropped = !OverBudgetMode; dropped;) {
        dropped = false;
        for (rows->First(); !rows->Eof(); rows->Next()) {
            if (money(*rows, "BudgetSum") != Currency() || money(*rows, "AdjSum") != Currency()) continue;
            rows->Delete();
            dropped = true;
            break;
        }
    }
    int row = 0;
    for (rows->First(); !rows->Eof(); rows->Next()) {
        const TField& no = rows->FieldByName(QStringLiteral("RowNo"));
        // A row is edited only when its number differs: with the second of rows 1, 2, 3 dropped,
        // the last goes from 3 to 2 and the first is left alone.
        if (++row, no.IsNull() || no.AsInteger() != row) set("RowNo", Variant(row));
    }
    rows->First();
}

void TTCA002Rule::BeforeSave()
{
    TDescribedRule::BeforeSave();
    if (SaveMode == SaveModes::Delete) return;
    TADODataSet& m = master();
    // Fields can be assigned only in an editing state, so a master still in browse is opened for
    // editing first.
    if (m.State() == dsBrowse) m.Edit();
    if (SaveMode == SaveModes::Append) {
        m.FieldByName(QStringLiteral("BlProcStateNo")).SetValue(QStringLiteral("STA"));
        if (m.FieldByName(QStringLiteral("IfAdmissPerform")).IsNull()) m.FieldByName(QStringLiteral("IfAdmissPerform")).SetValue(Variant(true));
        if (m.FieldByName(QStringLiteral("IfRepeatUsed")).IsNull()) m.FieldByName(QStringLiteral("IfRepeatUsed")).SetValue(Variant(false));
    }
    if (trimmed(m, "ParentBudgetNo").isEmpty()) m.FieldByName(QStringLiteral("ParentBudgetNo")).SetValue(Variant::null());
    // A budget linked to a contract bill takes its contract from that bill.
    if (!trimmed(m, "ContractBN").isEmpty()) m.FieldByName(QStringLiteral("ContractNo")).SetValue(QString());
    // The order counts. The lines are tested before dropping, so a bill of zero lines is refused
    // and not just emptied; the total is taken from the lines that remain; the required fields
    // come last because the total is one of them.
    checkLines();
    if (!OverBudgetMode) checkFiliation();
    dropEmptyLines();
    Currency total;
    if (TADODataSet* rows = lines()) {
        TDataSet copy;
        copy.Clone(*rows);
        for (copy.First(); !copy.Eof(); copy.Next()) total += money(copy, "BudgetSum");
    }
    m.FieldByName(QStringLiteral("BudgetTatalSum")).SetValue(Variant(total));
    checkRequired();
}

// Mode 0 is a new budget, 1 a changed one and 2 a deletion, which sends no lines. The lines travel
// as subject=amount pairs joined by ";", and @Field tells whether the amounts are budgets or
// allowances.
void TTCA002Rule::queueCheck(int mode)
{
    TADODataSet& m = master();
    QStringList packed;
    if (TADODataSet* rows = lines(); rows && mode != 2) {
        TDataSet copy;
        copy.Clone(*rows);
        for (copy.First(); !copy.Eof(); copy.Next())
            packed << trimmed(copy, "BudgetSubjectNo") + u'=' + money(copy, OverBudgetMode ? "AdjSum" : "BudgetSum").toString();
    }
    bills::callProcedure(*Connection(), QStringLiteral("CheckBudgetChange;1"),
                         {{QStringLiteral("@BlNo"), Variant(trimmed(m, "BlNo"))},
                          {QStringLiteral("@ParentBudgetNo"), Variant(trimmed(m, "ParentBudgetNo"))},
                          {QStringLiteral("@Mode"), Variant(mode)},
                          {QStringLiteral("@Field"), Variant(OverBudgetMode ? QStringLiteral("AdjSum") : QStringLiteral("BudgetSum"))},
                          {QStringLiteral("@Lines"), Variant(packed.join(u';'))},
                          {QStringLiteral("@Total"), Variant(money(m, "BudgetTatalSum"))}});
}

void TTCA002Rule::BeforeAppendPost()
{
    TDescribedRule::BeforeAppendPost();
    queueCheck(0);
}

void TTCA002Rule::BeforeEditPost()
{
    TDescribedRule::BeforeEditPost();
    queueCheck(1);
}

void TTCA002Rule::BeforeDeleteBill()
{
    // The check runs ahead of the base step here, while the two post hooks call the base first.
    queueCheck(2);
    TDescribedRule::BeforeDeleteBill();
}

QString TTCA002Rule::ChangeStates(const QString& action, const QStringList& budgetNos, int* moved)
{
    auto proc = bills::callProcedure(*Connection(), QStringLiteral("BudgetStateChange;1"),
                                     {{QStringLiteral("@BlNoList"), Variant(budgetNos.join(u','))}, {QStringLiteral("@Action"), Variant(action)}});
    // The count is optional: a caller that passes no pointer just gets the message.
    if (moved) *moved = proc->Parameters().ParamByName(QStringLiteral("@Done")).Value.toInt64();
    const Variant message = proc->Parameters().ParamByName(QStringLiteral("@Message")).Value;
    return message.isEmpty() || message.isNull() ? QString() : message.toString().trimmed();
}

QStringList TTCA002Rule::SaveSplit(const QString& budgetNo, const QString& cells)
{
    auto proc = bills::callProcedure(*Connection(), QStringLiteral("SaveBudgetSplit;1"),
                                     {{QStringLiteral("@BlNo"), Variant(budgetNo)}, {QStringLiteral("@Cells"), Variant(cells)},
                                      {QStringLiteral("@Executable"), Variant(1)}});
    // Empty parts are skipped, so an empty answer gives an empty list and not a list with one
    // blank number.
    return proc->Parameters().ParamByName(QStringLiteral("@Created")).Value.toStringOr(QString()).split(u',', Qt::SkipEmptyParts);
}

QString TTCA002Rule::CheckSplit(const QString& budgetNo, const QString& cells)
{
    auto proc = bills::callProcedure(*Connection(), QStringLiteral("CheckBudgetSplit;1"),
                                     {{QStringLiteral("@BlNo"), Variant(budgetNo)}, {QStringLiteral("@Cells"), Variant(cells)}});
    return proc->Parameters().ParamByName(QStringLiteral("@Message")).Value.toStringOr(QString()).trimmed();
}

// The months go out as the caller wrote them, joined by commas. The answer may carry text although
// some months were cancelled, so the caller needs the count as well to know whether anything
// changed.
QString TTCA002Rule::CancelSplit(const QString& budgetNo, const QStringList& months, int* done)
{
    auto proc = bills::callProcedure(*Connection(), QStringLiteral("CancelBudgetSplit;1"),
                                     {{QStringLiteral("@BlNo"), Variant(budgetNo)}, {QStringLiteral("@Months"), Variant(months.join(u','))}});
    if (done) *done = int(proc->Parameters().ParamByName(QStringLiteral("@Done")).Value.toInt64());
    return proc->Parameters().ParamByName(QStringLiteral("@Message")).Value.toStringOr(QString()).trimmed();
}

} // namespace orvia::modules::budgets
