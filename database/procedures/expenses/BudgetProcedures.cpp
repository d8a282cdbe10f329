/*
 * Serves budget figures, checks whether a budget's save or delete may stand, and approves, closes
 * or reopens budgets in bulk. The readers and the state change take a comma list of bill numbers
 * through budgetList, while the check takes one number with its packed new lines. Figures come
 * from the BudgetUsage functions, and coversUsed is asked with the difference between new and
 * stored amounts. The check locks the budget's TCA002 row and, for a sub-budget, then the top
 * budget's row, before it reads the figures it judges by.
 */
#include "database/procedures/expenses/BudgetProcedures.h"

#include "database/procedures/BillKindRight.h"
#include "database/procedures/approval/BillExamineFlow.h"
#include "database/procedures/expenses/BudgetUsage.h"
#include "platform/core/Exceptions.h"

#include <QStringList>

namespace orvia::procedures {

namespace {

const QString Kind = QStringLiteral("TCA002");

namespace Handles {
// Each state change has its own operation right, so holding the one for closing does not grant
// approval.
constexpr int Approve = 3720, Close = 3721, Reopen = 3722;
}

// Splits a comma list into distinct bill numbers, ignoring case and keeping the first spelling.
// Single quotes are stripped, so a list written as for an SQL IN clause, 'B1','B2',b1, gives B1
// and B2.
QStringList budgetList(const QString& list)
{
    QStringList out;
    for (QString no : list.split(u',', Qt::SkipEmptyParts)) {
        no = no.trimmed().remove(u'\'');
        if (!no.isEmpty() && !out.contains(no, Qt::CaseInsensitive)) out << no;
    }
    return out;
}

// Gives one row for each subject figure of each listed budget, in the order of the list; a budget
// without subject figures adds no row.
std::unique_ptr<db::Cursor> budgetDetail(const ProcedureCall& call)
{
    requireRightOnKind(call, Kind);
    ProcSql sql(call.connection());
    auto rows = std::make_unique<RowsCursor>(std::vector<db::ColumnInfo>{
        column("BlNo", ftString, 30), column("BudgetSubjectNo", ftString, 20), column("BudgetSum", ftCurrency), column("AdjSum", ftCurrency),
        column("OverBudgetSum", ftCurrency), column("DoSum", ftCurrency)});
    for (const QString& no : budgetList(textParam(call, "@BlNos")))
        for (const BudgetFigure& f : budgetSubjectFigures(sql, no))
            rows->addRow({Variant(no), Variant(f.subject), Variant(f.budget), Variant(f.adjusted), Variant(f.allowance), Variant(f.used)});
    call.setReturnValue(0);
    return rows;
}

std::unique_ptr<db::Cursor> budgetData(const ProcedureCall& call)
{
    requireRightOnKind(call, Kind);
    ProcSql sql(call.connection());
    auto rows = std::make_unique<RowsCursor>(std::vector<db::ColumnInfo>{column("BlNo", ftString, 30), column("BudgetSum", ftCurrency),
                                                                         column("AdjSum", ftCurrency), column("OverBudgetSum", ftCurrency),
                                                                         column("DoSum", ftCurrency)});
    for (const QString& no : budgetList(textParam(call, "@BlNos"))) {
        // budgetBillFigure returns a figure, not a found flag, so existence is asked first: an
        // unknown number is left out of the result instead of appearing with amounts.
        if (!sql.scalar(QStringLiteral("SELECT ID FROM TCA002 WHERE BlNo = ?"), {Variant(no)})) continue;
        const BudgetFigure f = budgetBillFigure(sql, no);
        rows->addRow({Variant(no), Variant(f.budget), Variant(f.adjusted), Variant(f.allowance), Variant(f.used)});
    }
    call.setReturnValue(0);
    return rows;
}

// "subject=amount;subject=amount": the lines a save is about to write.
struct NewLine {
    QString subject;
    Currency amount;
};

// Adds up lines of the same subject without regard to case, keeping the first spelling and the
// order: "A=10;B=5;a=2" gives A 12 and B 5. A malformed item raises an error, so no line is
// dropped silently.
std::vector<NewLine> newLines(const QString& packed)
{
    std::vector<NewLine> out;
    for (const QString& item : packed.split(u';', Qt::SkipEmptyParts)) {
        const int at = item.lastIndexOf(u'=');
        // The last "=" divides; -1 means there is none and 0 means the subject is empty, and both
        // are refused.
        if (at <= 0) throw EDatabaseError(QStringLiteral("预算明细格式不正确。"));
        const auto amount = Currency::parse(item.mid(at + 1).trimmed());
        if (!amount) throw EDatabaseError(QStringLiteral("预算明细金额不正确。"));
        const QString subject = item.left(at).trimmed();
        auto same = std::find_if(out.begin(), out.end(), [&](const NewLine& l) { return l.subject.compare(subject, Qt::CaseInsensitive) == 0; });
        if (same == out.end()) out.push_back({subject, *amount});
        else same->amount += *amount;
    }
    return out;
}

// A subject the save leaves out counts as zero, so removing a line shows up as a fall by its whole
// stored amount.
Currency newAmountOf(const std::vector<NewLine>& lines, const QString& subject)
{
    for (const NewLine& l : lines)
        if (l.subject.compare(subject, Qt::CaseInsensitive) == 0) return l.amount;
    return {};
}

// Returns the first use that forbids a delete, in the order claims, payments, sub-budgets,
// adjustments; empty when none is found.
QString usedRefusal(ProcSql& sql, const QString& no)
{
    // Rows of TCA004 count only when their ShiftToBlKindNo is this bill kind; the same number
    // under another kind does not block the delete.
    if (sql.scalar(QStringLiteral("SELECT ID FROM TCA004 WHERE BudgetBlNo = ? AND ShiftToBlKindNo = 'TCA002'"), {Variant(no)}))
        return QStringLiteral("该预算已被报销单使用，不能删除！");
    if (sql.scalar(QStringLiteral("SELECT ID FROM TCB002 WHERE BudgetBlNo = ?"), {Variant(no)}))
        return QStringLiteral("该预算已被付款单使用，不能删除！");
    if (sql.scalar(QStringLiteral("SELECT ID FROM TCA002 WHERE ParentBudgetNo = ?"), {Variant(no)}))
        return QStringLiteral("该预算已分解或存在下级预算，不能删除！");
    // This column on the adjustment lines is filled by FinishBudgetAdjustment. The adjustment's
    // state is not asked, so one that is not in force blocks the delete too.
    if (sql.scalar(QStringLiteral("SELECT ID FROM TCA011 WHERE ShiftToBN = ?"), {Variant(no)}))
        return QStringLiteral("该预算已有调整单，不能删除！");
    return {};
}

// Why the save of a budget may not stand, empty when it may.
QString changeRefusal(ProcSql& sql, const ProcedureCall& call)
{
    requireRightOnKind(call, Kind);
    const QString no = textParam(call, "@BlNo").trimmed();
    if (no.isEmpty()) throw EDatabaseError(QStringLiteral("请指定预算单号！"));
    const int mode = intParam(call, "@Mode");
    // Taking the budget's row first makes a claim or another save of it wait for this one.
    const bool stored = sql.execute(QStringLiteral("UPDATE TCA002 SET BlNo = BlNo WHERE BlNo = ?"), {Variant(no)}) > 0;
    // Deleting a budget that is not stored leaves nothing to protect, so it passes.
    if (mode == 2) return stored ? usedRefusal(sql, no) : QString();
    // Chooses the stored figure that the new lines are measured against: the allowance when @Field
    // is AdjSum, the budget amount otherwise.
    const bool allowanceMode = textParam(call, "@Field").trimmed().compare(u"AdjSum", Qt::CaseInsensitive) == 0;
    const std::vector<NewLine> lines = newLines(textParam(call, "@Lines"));
    if (stored && mode == 1) {
        const BudgetMarks marks = budgetMarks(sql, no);
        Currency storedTotal, newTotal;
        // Walks the stored subjects, not the new lines, since only a stored amount can fall.
        // Stored 100 and new 60 ask coversUsed about -40, and a subject left out asks about -100.
        for (const BudgetFigure& f : budgetSubjectFigures(sql, no)) {
            const Currency before = allowanceMode ? f.allowance : f.budget;
            const Currency after = newAmountOf(lines, f.subject);
            storedTotal += before;
            if (after < before && !coversUsed(marks, f, after - before))
                return budgetSubjectName(sql, f.subject) + QStringLiteral("科目的可执行值不能小于已执行值！");
        }
        for (const NewLine& l : lines) newTotal += l.amount;
        // The bill is tested on its net change after the subjects: one subject down 40 and another
        // up 10 ask about -30. Newly added subjects count, as newTotal sums all the lines.
        const BudgetFigure bill = budgetBillFigure(sql, no);
        const Currency before = allowanceMode ? bill.allowance : bill.budget;
        if (newTotal < before && !coversUsed(marks, bill, newTotal - before)) return QStringLiteral("预算整单的可执行值不能小于已执行值！");
        Q_UNUSED(storedTotal);
    }
    // Allowances end here, because the comparison with the top budget below works on budget
    // amounts.
    if (allowanceMode) return {};
    // A sub-budget's raised lines must still fit in its top budget; a new one's lines are raised from nothing.
    const QString parent = stored ? QString() : textParam(call, "@ParentBudgetNo").trimmed();
    const QString top = stored ? topBudgetOf(sql, no) : parent.isEmpty() ? QString() : topBudgetOf(sql, parent);
    if (!stored && !parent.isEmpty() && top.isEmpty()) return QStringLiteral("父预算单%1不存在！").arg(parent);
    // A budget without a top, or one that is the top itself, has nothing above it to fit into.
    if (top.isEmpty() || top.compare(no, Qt::CaseInsensitive) == 0) return {};
    // Locks the top budget too, so saves of two sub-budgets under it are checked one after the
    // other and cannot both count on the same remaining amount.
    sql.execute(QStringLiteral("UPDATE TCA002 SET BlNo = BlNo WHERE BlNo = ?"), {Variant(top)});
    std::vector<BudgetFigure> own = stored ? budgetSubjectFigures(sql, no) : std::vector<BudgetFigure>{};
    const BudgetMarks topMarks = budgetMarks(sql, top);
    for (const BudgetFigure& f : budgetSubjectFigures(sql, top)) {
        Currency before;
        for (const BudgetFigure& o : own)
            if (o.subject.compare(f.subject, Qt::CaseInsensitive) == 0) before = o.budget;
        const Currency after = newAmountOf(lines, f.subject);
        // A raise of the sub-budget draws on the top, so the sign turns: going from 100 to 130 is
        // tested as -30 on the top's figure. Lowered or unchanged lines need no test.
        if (after > before && !coversUsed(topMarks, f, before - after)) return QStringLiteral("修改子预算时，父预算金额不合法");
    }
    return {};
}

// The states as read under the row's lock. procState is upper-cased for exact comparison; actState
// stays as stored, because isClosed ignores case.
struct Budget {
    QString no, procState, actState;
};

std::optional<Budget> readBudget(ProcSql& sql, const QString& no)
{
    // Locks the row before reading it, so the states cannot change between the decision and the
    // write that follows. No matching row gives nullopt.
    if (sql.execute(QStringLiteral("UPDATE TCA002 SET BlNo = BlNo WHERE BlNo = ?"), {Variant(no)}) != 1) return std::nullopt;
    auto c = sql.open(QStringLiteral("SELECT BlNo, BlProcStateNo, BlActStateNo FROM TCA002 WHERE BlNo = ?"), {Variant(no)});
    if (!c->next()) return std::nullopt;
    return Budget{c->getString(0).trimmed(), c->isNull(1) ? QString() : c->getString(1).trimmed().toUpper(),
                  c->isNull(2) ? QString() : c->getString(2).trimmed()};
}

// A null state was read as empty text and therefore counts as open.
bool isClosed(const Budget& b) { return b.actState.compare(u"Pause", Qt::CaseInsensitive) == 0; }

// Why the budget may not move, empty when it has moved.
QString moveBudget(ProcSql& sql, const QString& action, const QString& no)
{
    // One conditional write moves a budget that may move; only one left out is read for its reason.
    if (action == u"approve" &&
        sql.execute(QStringLiteral("UPDATE TCA002 SET BlProcStateNo = 'REA' WHERE BlNo = ? AND BlProcStateNo = 'STA'"), {Variant(no)}) == 1)
        return {};
    // The whole rule sits in one statement: the budget is still open and has no open child. The IS
    // NULL tests are needed because in SQL a comparison of null with <> is not true, and a null
    // state counts as open here.
    if (action == u"close" &&
        sql.execute(QStringLiteral("UPDATE TCA002 SET BlActStateNo = 'Pause' WHERE BlNo = ? AND (BlActStateNo IS NULL OR BlActStateNo <> 'Pause') "
                                   "AND NOT EXISTS (SELECT 1 FROM TCA002 C WHERE C.ParentBudgetNo = ? AND (C.BlActStateNo IS NULL OR C.BlActStateNo <> 'Pause'))"),
                    {Variant(no), Variant(no)}) == 1)
        return {};
    // A reopen comes here directly; an approval or a close only when its conditional write did not
    // change exactly one row.
    const auto b = readBudget(sql, no);
    if (!b) return QStringLiteral("预算单不存在");
    if (action == u"approve") {
        if (b->procState != u"STA") return QStringLiteral("只能对未审批的预算单进行审批");
        // The state may have become STA between the first write and the lock taken by readBudget,
        // so a budget that now qualifies is still approved instead of refused.
        sql.execute(QStringLiteral("UPDATE TCA002 SET BlProcStateNo = 'REA' WHERE BlNo = ? AND BlProcStateNo = 'STA'"), {Variant(b->no)});
        return {};
    }
    if (action == u"close") {
        if (isClosed(*b)) return QStringLiteral("该预算已关闭");
        // Open children are looked for again under the lock; if the last of them was closed in the
        // meantime, the close below goes through.
        if (sql.scalar(QStringLiteral("SELECT ID FROM TCA002 WHERE ParentBudgetNo = ? AND (BlActStateNo IS NULL OR BlActStateNo <> 'Pause')"),
                       {Variant(b->no)}))
            return QStringLiteral("必须先关闭下级预算，才能关闭此预算！");
        sql.execute(QStringLiteral("UPDATE TCA002 SET BlActStateNo = 'Pause' WHERE BlNo = ?"), {Variant(b->no)});
        return {};
    }
    // Only a reopen gets this far, since budgetStateChange turns away unknown actions.
    if (!isClosed(*b)) return QStringLiteral("该预算未关闭");
    // Reopened, the sub-budget counts in its top budget with its whole amount again: the top must still carry it.
    sql.execute(QStringLiteral("UPDATE TCA002 SET BlActStateNo = 'Active' WHERE BlNo = ?"), {Variant(b->no)});
    const QString top = topBudgetOf(sql, b->no);
    if (top.isEmpty() || top.compare(b->no, Qt::CaseInsensitive) == 0) return {};
    QStringList subjects;
    // Lower-cased on both sides, because the contains call below compares exactly.
    for (const BudgetFigure& f : budgetSubjectFigures(sql, b->no)) subjects << f.subject.toLower();
    const BudgetMarks marks = budgetMarks(sql, top);
    for (const BudgetFigure& f : budgetSubjectFigures(sql, top)) {
        // Only subjects of the reopened budget are tested; a shortfall on another subject is not
        // held against it. The change is zero because these figures are read after the update
        // above, with the sub-budget already open.
        if (!subjects.contains(f.subject.toLower()) || coversUsed(marks, f, Currency())) continue;
        // The refusal is returned, not thrown, so the Active written above has to be taken back
        // here; otherwise the budget would stay open although it is reported as refused.
        sql.execute(QStringLiteral("UPDATE TCA002 SET BlActStateNo = 'Pause' WHERE BlNo = ?"), {Variant(b->no)});
        return QStringLiteral("该单据不能取消关闭！取消关闭后父预算的可执行值将小于已执行值");
    }
    return {};
}

// Moves the listed budgets one by one; a refused one is noted with its reason and does not stop
// the rest.
std::unique_ptr<db::Cursor> budgetStateChange(const ProcedureCall& call)
{
    const QString action = textParam(call, "@Action").trimmed().toLower();
    int handle = 0;
    QString name;
    if (action == u"approve") handle = Handles::Approve, name = QStringLiteral("审批");
    else if (action == u"close") handle = Handles::Close, name = QStringLiteral("关闭");
    else if (action == u"reopen") handle = Handles::Reopen, name = QStringLiteral("取消关闭");
    else throw EDatabaseError(QStringLiteral("未知的预算操作“%1”。").arg(action));
    // The right depends on the action, so the action is settled first and the right is checked
    // before any budget is read.
    requireHandleOnKind(call, Kind, handle);
    ProcSql sql(call.connection());
    QStringList refused;
    int done = 0;
    const QStringList budgets = budgetList(textParam(call, "@BlNoList"));
    if (budgets.isEmpty()) throw EDatabaseError(QStringLiteral("未选择单据"));
    // While the budgets' approval flow is started, its steps and approvers decide: no budget is put in force past them.
    if (action == u"approve" && approval::IsExamineFlowStarted(call.connection(), Kind))
        throw EDatabaseError(QStringLiteral("预算单已启用审批流程，请通过审批流程审批！"));
    for (const QString& no : budgets) {
        if (const QString reason = moveBudget(sql, action, no); !reason.isEmpty()) refused << no + QStringLiteral("：") + reason;
        else ++done;
    }
    QString message;
    if (!refused.isEmpty()) message = QStringLiteral("以下单据不能进行") + name + QStringLiteral("操作！\n\r") + refused.join(QStringLiteral("\n"));
    // With three budgets of which one is refused, @Done is 2 and @Message holds a heading and one
    // reason. The return value is 0 even then, so callers learn of refusals from @Message, which
    // is empty when there were none.
    call.param(QStringLiteral("@Message")).value = message;
    call.param(QStringLiteral("@Done")).value = Variant(done);
    call.setReturnValue(0);
    return nullptr;
}

} // namespace

std::vector<ProcedureDefinition> budgetProcedures()
{
    std::vector<ProcedureDefinition> out;
    out.push_back({QStringLiteral("RCA002_GetBudgetDetail"), {returnValue(), input("@BlNos", ftString, 8000)}, budgetDetail});
    out.push_back({QStringLiteral("RCA002_GetBudgetData"), {returnValue(), input("@BlNos", ftString, 8000)}, budgetData});
    out.push_back(refusalCheck(QStringLiteral("CheckBudgetChange"),
                               {returnValue(), input("@BlNo", ftString, 30), input("@ParentBudgetNo", ftString, 30), input("@Mode", ftInteger),
                                input("@Field", ftString, 20), input("@Lines", ftString, 64000), input("@Total", ftCurrency)},
                               changeRefusal));
    // budgetStateChange fills the two outputs by name, so @Message and @Done must be spelled the
    // same here and there.
    out.push_back({QStringLiteral("BudgetStateChange;1"),
                   {returnValue(), input("@BlNoList", ftString, 8000), input("@Action", ftString, 10), output("@Message", ftString, 8000),
                    output("@Done", ftInteger)},
                   budgetStateChange});
    return out;
}

} // namespace orvia::procedures
