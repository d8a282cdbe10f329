/*
 * Works out what a budget holds and what has been used of it, read afresh from the database on
 * each call. budgetSubjectFigures does this per subject and budgetBillFigure for the whole bill;
 * both draw on the same helpers for lines, claims and child budgets. budgetBalance and coversUsed
 * then judge a figure without touching the database, adding the extras that the budget's marks
 * allow. The rest walks the tree of budgets and adds missing subjects as lines of 0.
 */
#include "database/procedures/expenses/BudgetUsage.h"

#include "database/procedures/BillKindRight.h"
#include "platform/core/Exceptions.h"

#include <algorithm>
#include <map>

namespace orvia::procedures {

namespace {

QString text(const std::unique_ptr<db::Cursor>& c, int i) { return c->isNull(i) ? QString() : c->getString(i).trimmed(); }
Currency money(const std::unique_ptr<db::Cursor>& c, int i) { return c->isNull(i) ? Currency() : c->getCurrency(i); }

// The states in which a claim or payment counts as used; claimsOf and paymentsOf share the list so
// that both count alike.
const QString CountedStates = QStringLiteral("('REA', 'INS', 'STA')");

struct Spent {
    QString path;
    Currency amount;
};

// The claims charged to a budget, with their subjects' paths.
std::vector<Spent> claimsOf(ProcSql& sql, const QString& budgetNo, const QString& exceptClaim)
{
    // The left join keeps a claim whose subject is unknown: its path is empty, so it counts for no
    // subject but still in the bill's total. exceptClaim takes one claim out of the sum.
    auto rows = sql.open(QStringLiteral("SELECT S.Nopath, C.ExpenseSum FROM TCA004 C LEFT OUTER JOIN TAC001 S ON S.ChargeSubjectNo = C.BudgetSubjectNo "
                                        "WHERE C.BudgetBlNo = ? AND C.ShiftToBlKindNo = 'TCA002' AND C.ChargeExpenseNo <> ? AND C.BlProcStateNo IN ") +
                             CountedStates,
                         {Variant(budgetNo), Variant(exceptClaim)});
    std::vector<Spent> out;
    while (rows->next()) out.push_back({text(rows, 0).toLower(), money(rows, 1)});
    return out;
}

// Sums the claims on a subject and on those below it. The slashes around the key make it match
// whole steps: in "/66/6601/" subjects 66 and 6601 are found, but 660 is not. A claim on 6601
// therefore counts for both when a budget has lines for both.
Currency spentUnder(const std::vector<Spent>& claims, const QString& subject)
{
    const QString key = u'/' + subject.toLower() + u'/';
    Currency sum;
    for (const Spent& s : claims)
        if (s.path.contains(key)) sum += s.amount;
    return sum;
}

Currency paymentsOf(ProcSql& sql, const QString& budgetNo)
{
    const auto v = sql.scalar(QStringLiteral("SELECT COALESCE(SUM(SquareSum), 0) FROM TCB002 WHERE BudgetBlNo = ? AND BlProcStateNo IN ") +
                                  CountedStates,
                              {Variant(budgetNo)});
    return v ? v->toCurrency() : Currency();
}

struct Child {
    QString no;
    bool open = true;
};

std::vector<Child> childrenOf(ProcSql& sql, const QString& budgetNo)
{
    auto rows = sql.open(QStringLiteral("SELECT BlNo, BlActStateNo FROM TCA002 WHERE ParentBudgetNo = ? ORDER BY BlNo"), {Variant(budgetNo)});
    std::vector<Child> out;
    while (rows->next()) out.push_back({text(rows, 0), text(rows, 1).compare(u"Pause", Qt::CaseInsensitive) != 0});
    return out;
}

// A budget's own lines summed per subject, in line order.
std::vector<BudgetFigure> linesOf(ProcSql& sql, const QString& budgetNo)
{
    auto rows = sql.open(QStringLiteral("SELECT BudgetSubjectNo, BudgetSum, AdjSum FROM TCA003 WHERE BlNo = ? ORDER BY RowNo, ID"),
                         {Variant(budgetNo)});
    std::vector<BudgetFigure> out;
    while (rows->next()) {
        const QString s = text(rows, 0);
        if (s.isEmpty()) continue;
        auto it = std::find_if(out.begin(), out.end(), [&](const BudgetFigure& f) { return f.subject.compare(s, Qt::CaseInsensitive) == 0; });
        if (it == out.end()) it = out.insert(out.end(), BudgetFigure{s, {}, {}, {}, {}});
        it->budget += money(rows, 1);
        // The line's AdjSum is the allowance; adjusted is filled elsewhere, from the approved
        // adjustments in TCA010 and TCA011.
        it->allowance += money(rows, 2);
    }
    return out;
}

BudgetFigure* find(std::vector<BudgetFigure>& figures, const QString& subject)
{
    auto it = std::find_if(figures.begin(), figures.end(), [&](const BudgetFigure& f) { return f.subject.compare(subject, Qt::CaseInsensitive) == 0; });
    return it == figures.end() ? nullptr : &*it;
}

} // namespace

// A budget without a parent is top and one without children is end, so a budget standing alone is
// both.
BudgetMarks budgetMarks(ProcSql& sql, const QString& budgetNo)
{
    BudgetMarks marks;
    const auto parent = sql.scalar(QStringLiteral("SELECT ParentBudgetNo FROM TCA002 WHERE BlNo = ?"), {Variant(budgetNo)});
    marks.top = !parent || parent->isNull() || parent->isEmpty() || parent->toString().trimmed().isEmpty();
    marks.end = !sql.scalar(QStringLiteral("SELECT ID FROM TCA002 WHERE ParentBudgetNo = ?"), {Variant(budgetNo)});
    return marks;
}

// Climbs from parent to parent. When a parent number has no row, the last budget found is the top;
// when the first number has none, the result is empty.
QString topBudgetOf(ProcSql& sql, const QString& budgetNo)
{
    QString at = budgetNo.trimmed();
    QStringList seen;
    while (!at.isEmpty()) {
        const auto parent = sql.scalar(QStringLiteral("SELECT ParentBudgetNo FROM TCA002 WHERE BlNo = ?"), {Variant(at)});
        if (!parent) return seen.isEmpty() ? QString() : seen.last();
        const QString up = parent->isNull() || parent->isEmpty() ? QString() : parent->toString().trimmed();
        // Noting each budget before moving up is what ends a loop: with A under B and B under A, a
        // start at A returns B.
        seen << at;
        // A chain that comes back on itself ends where it closes.
        if (up.isEmpty() || seen.contains(up, Qt::CaseInsensitive)) return at;
        at = up;
    }
    return {};
}

// Use has three sources: claims on the budget itself, the lines of open children and the claims of
// closed ones. An open child ties up its full line, so 300 budgeted with 120 claimed counts 300
// until it is closed and 120 afterwards.
std::vector<BudgetFigure> budgetSubjectFigures(ProcSql& sql, const QString& budgetNo, const QString& exceptClaim)
{
    std::vector<BudgetFigure> figures = linesOf(sql, budgetNo);
    auto adjustments = sql.open(QStringLiteral("SELECT A.PayOutChargeSubjectNo, SUM(A.AdjSum) FROM TCA011 A INNER JOIN TCA010 B ON B.BlNo = A.BlNo "
                                               "WHERE A.ShiftToBN = ? AND B.BlProcStateNo = 'REA' GROUP BY A.PayOutChargeSubjectNo "
                                               "ORDER BY A.PayOutChargeSubjectNo"),
                                {Variant(budgetNo)});
    while (adjustments->next()) {
        const QString s = text(adjustments, 0);
        if (s.isEmpty()) continue;
        BudgetFigure* f = find(figures, s);
        // An adjusted subject without a line still gets a figure, with a budget of 0. The insert
        // can move the vector, so the pointer is taken from its result.
        if (!f) f = &*figures.insert(figures.end(), BudgetFigure{s, {}, {}, {}, {}});
        f->adjusted += money(adjustments, 1);
    }
    const std::vector<Spent> claims = claimsOf(sql, budgetNo, exceptClaim);
    // This assigns, while the children's share below is added, so it has to come first.
    for (BudgetFigure& f : figures) f.used = spentUnder(claims, f.subject);
    for (const Child& child : childrenOf(sql, budgetNo)) {
        if (child.open) {
            for (const BudgetFigure& line : linesOf(sql, child.no))
                if (BudgetFigure* f = find(figures, line.subject)) f->used += line.budget;
        } else {
            const std::vector<Spent> own = claimsOf(sql, child.no, exceptClaim);
            for (BudgetFigure& f : figures) f.used += spentUnder(own, f.subject);
        }
    }
    return figures;
}

// Adds up without regard to subject, so payments and claims on subjects the budget has no line for
// count here though budgetSubjectFigures misses them.
BudgetFigure budgetBillFigure(ProcSql& sql, const QString& budgetNo)
{
    BudgetFigure bill;
    for (const BudgetFigure& line : linesOf(sql, budgetNo)) {
        bill.budget += line.budget;
        bill.allowance += line.allowance;
    }
    const auto adjusted = sql.scalar(QStringLiteral("SELECT COALESCE(SUM(A.AdjSum), 0) FROM TCA011 A INNER JOIN TCA010 B ON B.BlNo = A.BlNo "
                                                    "WHERE A.ShiftToBN = ? AND B.BlProcStateNo = 'REA'"),
                                     {Variant(budgetNo)});
    if (adjusted) bill.adjusted = adjusted->toCurrency();
    auto ownUse = [&](const QString& no) {
        Currency sum = paymentsOf(sql, no);
        for (const Spent& s : claimsOf(sql, no, QString())) sum += s.amount;
        return sum;
    };
    bill.used = ownUse(budgetNo);
    for (const Child& child : childrenOf(sql, budgetNo)) {
        if (!child.open) {
            bill.used += ownUse(child.no);
            continue;
        }
        for (const BudgetFigure& line : linesOf(sql, child.no)) bill.used += line.budget;
    }
    return bill;
}

// The change is what the budget would gain or, when negative, lose; a balance of exactly 0 still
// covers.
bool coversUsed(const BudgetMarks& marks, const BudgetFigure& figure, const Currency& change)
{
    return budgetBalance(marks, figure) + change >= Currency();
}

// With 100 budgeted, 20 adjusted, 5 allowance and 90 used, a top budget has 30 left, an end budget
// 15, one that is both 35 and one that is neither 10.
Currency budgetBalance(const BudgetMarks& marks, const BudgetFigure& figure)
{
    Currency available = figure.budget;
    if (marks.top) available += figure.adjusted;
    if (marks.end) available += figure.allowance;
    return available - figure.used;
}

QString budgetSubjectName(ProcSql& sql, const QString& subjectNo)
{
    const auto name = sql.scalar(QStringLiteral("SELECT ChargeSubjectName FROM TAC001 WHERE ChargeSubjectNo = ?"), {Variant(subjectNo)});
    return name && !name->isNull() ? name->toString().trimmed() : QString();
}

// The budget itself comes first, then its parent and the parent's children, or its own children
// when it has no parent. The budget turns up again among its siblings, and add drops that repeat.
QStringList relatedBudgets(ProcSql& sql, const QString& budgetNo)
{
    QStringList out{budgetNo};
    const auto add = [&out](const QString& no) {
        if (!no.isEmpty() && !out.contains(no, Qt::CaseInsensitive)) out << no;
    };
    const auto parentValue = sql.scalar(QStringLiteral("SELECT ParentBudgetNo FROM TCA002 WHERE BlNo = ?"), {Variant(budgetNo)});
    const QString parent = parentValue && !parentValue->isNull() ? parentValue->toString().trimmed() : QString();
    add(parent);
    for (const Child& c : childrenOf(sql, parent.isEmpty() ? budgetNo : parent)) add(c.no);
    return out;
}

void addSubjectsToBudget(ProcSql& sql, const QString& budgetNo, const QStringList& subjects)
{
    if (budgetNo.isEmpty()) return;
    QStringList linePaths;
    auto lines = sql.open(QStringLiteral("SELECT S.Nopath FROM TCA003 L INNER JOIN TAC001 S ON S.ChargeSubjectNo = L.BudgetSubjectNo WHERE L.BlNo = ?"),
                          {Variant(budgetNo)});
    while (lines->next()) linePaths << text(lines, 0).toLower();
    QStringList outside;
    for (const QString& typed : subjects) {
        const QString subject = typed.trimmed();
        if (subject.isEmpty() || outside.contains(subject, Qt::CaseInsensitive)) continue;
        const auto pathValue = sql.scalar(QStringLiteral("SELECT Nopath FROM TAC001 WHERE ChargeSubjectNo = ?"), {Variant(subject)});
        if (!pathValue || pathValue->isNull()) continue;
        // With a line at "/66/6601/", subject 66 is carried because its key is in that path, and
        // 660101 because its own path starts with it; 6602 is neither and counts as outside.
        const QString path = pathValue->toString().trimmed().toLower(), key = u'/' + subject.toLower() + u'/';
        // Carried when the subject is a line's own, one of its ancestors or one of its descendants.
        const bool carried = std::any_of(linePaths.begin(), linePaths.end(),
                                         [&](const QString& line) { return line.contains(key) || (!line.isEmpty() && path.startsWith(line)); });
        if (!carried) outside << subject;
    }
    if (outside.isEmpty()) return;
    // Under the budget's row, as its checks take it, two saves do not add one subject twice.
    sql.execute(QStringLiteral("UPDATE TCA002 SET BlNo = BlNo WHERE BlNo = ?"), {Variant(budgetNo)});
    // Parent and siblings get the line too, so the subject is known throughout the related
    // budgets; its amounts are 0, so no balance moves.
    for (const QString& budget : relatedBudgets(sql, budgetNo))
        for (const QString& subject : outside)
            sql.execute(QStringLiteral("INSERT INTO TCA003 (BlNo, RowNo, RowMark, BudgetSubjectNo, BudgetSum, AdjSum) "
                                       "SELECT ?, COALESCE(MAX(RowNo), 0) + 1, COALESCE(MAX(RowMark), 0) + 1, ?, 0, 0 FROM TCA003 WHERE BlNo = ? "
                                       "AND NOT EXISTS (SELECT 1 FROM TCA003 H WHERE H.BlNo = ? AND LOWER(H.BudgetSubjectNo) = LOWER(?))"),
                        {Variant(budget), Variant(subject), Variant(budget), Variant(budget), Variant(subject)});
}

} // namespace orvia::procedures
