/*
 * Builds two in-memory tables of budget figures per budget subject: the execution of a budget
 * within its parent or sub-budgets, and the balance of one budget apart from a given claim. Reader
 * fetches budget lines, effective adjustments and counted expenses; Figures gathers them into one
 * list of rows, which fill then writes out. Budget lines go in before adjustments, and expenses
 * only reach rows that already exist, so the order of these steps matters. Missing amounts count
 * as zero throughout.
 */
#include "framework/data/datamodules/BudgetFigures.h"

#include "framework/data/datamodules/SqlRoutines.h"
#include "platform/core/Currency.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

#include <QHash>
#include <QStringList>
#include <algorithm>
#include <vector>

namespace orvia {

namespace {

// One output row per subject. budgetBill is the amount on the budget's own line, adjusted the sum
// of its effective adjustments, and budget the two together: a line of 1000 with an adjustment of
// 200 gives 1000, 200 and 1200. isParent holds the level worked out in BuildBudgetExecDataSet, so
// it can be 0, 1 or 2.
struct Row {
    QString subject, code, name;
    Currency budget, budgetBill, adjusted, overBudget, expensed, parentBudget, subBudgets, closeRemain;
    int isParent = 0;
};

// A line of a budget (or an effective adjustment of it summed per subject).
struct Line {
    QString budget, subject, code, name, actState;
    Currency amount, overBudget, expense;
};

// An expense summed per budget and budget subject.
struct Expense {
    QString budget, subject;
    Currency amount;
};

// A null amount becomes zero, so sums never have to deal with nulls.
Currency money(const TField& f) { return f.IsNull() ? Currency() : f.AsCurrency(); }
QString text(TDataSet& ds, const char* name)
{
    // A column that the query does not select gives an empty text like a null does, which lets one
    // reading loop serve queries with different columns.
    const TField* f = ds.FindField(QString::fromLatin1(name));
    return f && !f->IsNull() ? f->AsString() : QString();
}

// Runs the queries on one connection and remembers the subjects of each budget it has met. That
// memory is not refreshed, so an instance is meant for building a single table.
class Reader {
public:
    explicit Reader(TADOConnection& conn) : m_conn(conn) {}

    std::vector<Line> lines(const QString& sqlText, const bills::SqlArgs& args)
    {
        std::vector<Line> out;
        auto rows = bills::openRows(m_conn, sqlText, args);
        for (rows->First(); !rows->Eof(); rows->Next()) {
            Line l;
            l.budget = text(*rows, "BlNo");
            l.subject = text(*rows, "BudgetSubjectNo");
            l.code = text(*rows, "BudgetSubjectCode");
            l.name = text(*rows, "BudgetSubjectName");
            l.actState = text(*rows, "BlActStateNo");
            // Amounts are taken from whichever columns the query returns. AdjSum is read after
            // BudgetSum into the same member, so a query returning both under these names would
            // lose the budget amount.
            if (TField* f = rows->FindField(QStringLiteral("BudgetSum"))) l.amount = money(*f);
            if (TField* f = rows->FindField(QStringLiteral("AdjSum"))) l.amount = money(*f);
            if (TField* f = rows->FindField(QStringLiteral("OverBudgetSum"))) l.overBudget = money(*f);
            out.push_back(std::move(l));
        }
        return out;
    }

    std::vector<Line> budgetLines(const QString& budget)
    {
        // The line's own AdjSum is renamed to OverBudgetSum for that reason: under its real name
        // it would replace BudgetSum as the amount.
        return lines(QStringLiteral("SELECT TCA003.BlNo,TCA003.BudgetSubjectNo,TAC001.ChargeSubjectCode AS BudgetSubjectCode,"
                                    "TAC001.ChargeSubjectName AS BudgetSubjectName,TCA003.BudgetSum,"
                                    "TCA003.AdjSum AS OverBudgetSum FROM TCA003 LEFT OUTER JOIN TAC001 ON "
                                    "TCA003.BudgetSubjectNo = TAC001.ChargeSubjectNo WHERE TCA003.BlNo = :Bl "
                                    "ORDER BY TCA003.ID"),
                     {{QStringLiteral("Bl"), Variant(budget)}});
    }

    // Effective adjustments, one per budget and subject, of one budget or of the
    // sub-budgets of a parent.
    std::vector<Line> adjustments(const QString& budget, bool ofSubBudgets)
    {
        const QString rows = QStringLiteral(
            "SELECT TCA011.ShiftToBN AS BlNo, TCA011.PayOutChargeSubjectNo AS BudgetSubjectNo, TCA011.AdjSum, "
            "TCA002.BlActStateNo FROM TCA011 INNER JOIN TCA010 ON TCA011.BlNo = TCA010.BlNo "
            "LEFT OUTER JOIN TCA002 ON TCA011.ShiftToBN = TCA002.BlNo WHERE TCA010.BlProcStateNo = 'REA' AND ");
        // The flag only changes the filter: adjustments made to the budget itself, or to any
        // budget that names it as parent. Only those whose head is in state REA are read.
        const std::vector<Line> raw =
            lines(rows + (ofSubBudgets ? QStringLiteral("TCA002.ParentBudgetNo = :Bl") : QStringLiteral("TCA011.ShiftToBN = :Bl"))
                      + QStringLiteral(" ORDER BY TCA011.ShiftToBN, TCA011.PayOutChargeSubjectNo, TCA011.ID"),
                  {{QStringLiteral("Bl"), Variant(budget)}});
        std::vector<Line> out;
        for (const Line& l : raw) {
            // Several adjustments of one subject in the same budget are added up: 300 and 50
            // become one line of 350. The callers rely on this, as they assign the sum to adjusted
            // instead of adding to it.
            auto it = std::find_if(out.begin(), out.end(),
                                   [&](const Line& o) { return o.budget == l.budget && o.subject == l.subject; });
            if (it == out.end()) {
                out.push_back(l);
                out.back().code = out.back().name = QString();
            } else {
                it->amount = it->amount + l.amount;
            }
        }
        // The adjustment query returns no subject names, so they are fetched afterwards, once per
        // summed line instead of once per raw row.
        for (Line& l : out) nameOf(l);
        return out;
    }

    std::vector<Line> subBudgetLines(const QString& parent)
    {
        return lines(QStringLiteral("SELECT TCA003.BlNo,TCA003.BudgetSubjectNo,TCA003.BudgetSum,TCA002.BlActStateNo FROM "
                                    "TCA003 INNER JOIN TCA002 ON TCA003.BlNo = TCA002.BlNo WHERE "
                                    "TCA002.ParentBudgetNo = :Bl ORDER BY TCA003.ID"),
                     {{QStringLiteral("Bl"), Variant(parent)}});
    }

    // Counted expenses, summed per budget and per budget subject of that budget
    // (its line and adjustment subjects) that the expense's subject lies under.
    std::vector<Expense> expenses(const QString& condition, const bills::SqlArgs& args)
    {
        // The caller's condition follows directly after "AND", so it must not be empty. It may
        // refer to TCA004 and to the joined budget head TCA002.
        auto rows = bills::openRows(
            m_conn,
            QStringLiteral("SELECT TCA004.BudgetBlNo, TCA004.ExpenseSum, TAC001.Nopath FROM TCA004 "
                           "LEFT OUTER JOIN TCA002 ON TCA004.BudgetBlNo = TCA002.BlNo "
                           "LEFT OUTER JOIN TAC001 ON TCA004.BudgetSubjectNo = TAC001.ChargeSubjectNo "
                           "WHERE TCA004.BudgetBlNo IS NOT NULL AND TCA004.BudgetBlNo <> '' "
                           "AND TCA004.BlProcStateNo IN ('REA','INS','STA') AND ")
                + condition + QStringLiteral(" ORDER BY TCA004.ID"),
            args);
        std::vector<Expense> out;
        for (rows->First(); !rows->Eof(); rows->Next()) {
            const QString budget = text(*rows, "BudgetBlNo");
            const QString path = text(*rows, "Nopath");
            const Currency amount = money(rows->FieldByName(QStringLiteral("ExpenseSum")));
            for (const QString& subject : subjectsOf(budget)) {
                // The slashes on both sides keep subject 12 from matching inside 112. An expense
                // counts for each of the budget's subjects on its path: with the path /1/12/ and
                // budget subjects 1 and 12, it is added to both. Without a known subject the path
                // is empty and the expense counts nowhere.
                if (!path.contains(u'/' + subject + u'/')) continue;
                auto it = std::find_if(out.begin(), out.end(),
                                       [&](const Expense& e) { return e.budget == budget && e.subject == subject; });
                if (it == out.end())
                    out.push_back({budget, subject, amount});
                else
                    it->amount = it->amount + amount;
            }
        }
        return out;
    }

    std::vector<Line> kindSubjects(const QString& budget)
    {
        return lines(QStringLiteral("SELECT VAC002.BudgetSubjectNo,TAC001.ChargeSubjectCode AS BudgetSubjectCode,"
                                    "VAC002.BudgetSubjectName FROM VAC002 LEFT JOIN TAC001 ON VAC002.BudgetSubjectNo = "
                                    "TAC001.ChargeSubjectNo WHERE VAC002.BudgetKindNo = (SELECT BudgetKindNo FROM TCA002 "
                                    "WHERE BlNo = :Bl) ORDER BY VAC002.ListSn, VAC002.BudgetSubjectNo"),
                     {{QStringLiteral("Bl"), Variant(budget)}});
    }

    TADOConnection& connection() { return m_conn; }

private:
    // The subjects of a budget's lines and of the adjustment lines made for it.
    const QStringList& subjectsOf(const QString& budget)
    {
        // Looked up once per budget, since many expenses share one. UNION removes duplicates; a
        // subject listed twice would have each expense added to it twice. The returned reference
        // points into the hash, so it has to be used up before another budget is inserted.
        auto found = m_subjects.find(budget);
        if (found != m_subjects.end()) return *found;
        auto rows = bills::openRows(m_conn,
                                    QStringLiteral("SELECT BudgetSubjectNo FROM TCA003 WHERE BlNo = :B1 UNION "
                                                   "SELECT PayOutChargeSubjectNo FROM TCA011 WHERE ShiftToBN = :B2"),
                                    {{QStringLiteral("B1"), Variant(budget)}, {QStringLiteral("B2"), Variant(budget)}});
        QStringList subjects;
        for (rows->First(); !rows->Eof(); rows->Next())
            if (!rows->Fields(0).IsNull()) subjects << rows->Fields(0).AsString();
        return *m_subjects.insert(budget, subjects);
    }

    void nameOf(Line& l)
    {
        auto rows = bills::openRows(m_conn,
                                    QStringLiteral("SELECT ChargeSubjectCode, ChargeSubjectName FROM TAC001 WHERE "
                                                   "ChargeSubjectNo = :S"),
                                    {{QStringLiteral("S"), Variant(l.subject)}});
        // An unknown subject keeps its empty code and name, and its amounts still count.
        if (rows->IsEmpty()) return;
        l.code = rows->Fields(0).AsString();
        l.name = rows->Fields(1).AsString();
    }

    TADOConnection& m_conn;
    QHash<QString, QStringList> m_subjects;
};

// Keeps the rows in the order they were added, which is also the order of the finished table. The
// search is linear and returns the first row of the subject.
class Figures {
public:
    Row* find(const QString& subject)
    {
        for (Row& r : rows)
            if (r.subject == subject) return &r;
        return nullptr;
    }
    Row& append(const Line& l, int isParent)
    {
        // Copies only the subject's identity, leaving all amounts at zero for the caller to set,
        // and does not look for an existing row. Adding a row may move the others in memory, so a
        // pointer from find or a reference from here must not be used after the next append.
        rows.push_back({});
        Row& r = rows.back();
        r.subject = l.subject;
        r.code = l.code;
        r.name = l.name;
        r.isParent = isParent;
        return r;
    }
    std::vector<Row> rows;
};

void defineFields(TDataSet& ds, bool execution)
{
    // Closed and cleared first, so that a dataset used before can be given a new structure.
    ds.Close();
    ds.FieldDefs().Clear();
    ds.FieldDefs().Add(QStringLiteral("BlNo"), ftString, 20);
    ds.FieldDefs().Add(QStringLiteral("BudgetSubjectNo"), ftString, 20);
    ds.FieldDefs().Add(QStringLiteral("BudgetSubjectCode"), ftString, 50);
    ds.FieldDefs().Add(QStringLiteral("BudgetSubjectName"), ftString, 100);
    for (const char* name : {"BudgetSum", "BudgetBlSum", "AdjSum", "OverBudgetSum", "ExpensedSum"})
        ds.FieldDefs().Add(QString::fromLatin1(name), ftCurrency);
    if (execution) {
        for (const char* name : {"ParentBudgetSum", "SubBudgetAddUp", "CloseRemainSum"})
            ds.FieldDefs().Add(QString::fromLatin1(name), ftCurrency);
        ds.FieldDefs().Add(QStringLiteral("IsParent"), ftInteger);
    }
    ds.CreateDataSet();
}

void fill(TDataSet& ds, const QString& budget, const std::vector<Row>& rows, bool execution)
{
    for (const Row& r : rows) {
        // AppendRecord assigns by position, so this order has to follow defineFields exactly,
        // including the four columns added for the execution table.
        std::vector<Variant> values{Variant(budget),         Variant(r.subject),    Variant(r.code),
                                    Variant(r.name),         Variant(r.budget),     Variant(r.budgetBill),
                                    Variant(r.adjusted),     Variant(r.overBudget), Variant(r.expensed)};
        if (execution) {
            values.insert(values.end(),
                          {Variant(r.parentBudget), Variant(r.subBudgets), Variant(r.closeRemain), Variant(r.isParent)});
        }
        ds.AppendRecord(values);
    }
    ds.First();
}

} // namespace

void BuildBudgetExecDataSet(TDataSet& dataSet, const QString& budgetNo, TADOConnection* connection)
{
    // Done before the budget is looked up: an unknown number leaves an open table with all its
    // columns and no rows.
    defineFields(dataSet, true);
    Reader read(RoutineConnection(connection));
    auto head = bills::openRows(read.connection(), QStringLiteral("SELECT ParentBudgetNo FROM TCA002 WHERE BlNo = :Bl"),
                                {{QStringLiteral("Bl"), Variant(budgetNo)}});
    if (head->IsEmpty()) return;
    const QString parentNo = head->Fields(0).IsNull() ? QString() : head->Fields(0).AsString().trimmed();
    // Level 2 is a budget with a parent, 1 a budget with sub-budgets, 0 one with neither. Having a
    // parent is tested first and wins when both hold. For levels 1 and 2, parent names the budget
    // whose sub-budgets are added up below, which for level 1 is the budget itself.
    int level = 0;
    QString parent;
    if (!parentNo.isEmpty()) {
        level = 2;
        parent = parentNo;
    } else if (!bills::openRows(read.connection(), QStringLiteral("SELECT TOP 1 ID FROM TCA002 WHERE ParentBudgetNo = :Bl"),
                                {{QStringLiteral("Bl"), Variant(budgetNo)}})
                    ->IsEmpty()) {
        level = 1;
        parent = budgetNo;
    }

    Figures fig;
    // A sub-budget's table starts with the subjects of its parent, so those it has no line for
    // still show the parent's amount. Effective adjustments of the parent are included in that
    // amount.
    if (level == 2) {
        for (const Line& l : read.budgetLines(parent)) fig.append(l, 2).parentBudget = l.amount;
        for (const Line& a : read.adjustments(parent, false)) {
            if (Row* r = fig.find(a.subject))
                r->parentBudget = r->parentBudget + a.amount;
            else
                fig.append(a, 2).parentBudget = a.amount;
        }
    }
    for (const Line& l : read.budgetLines(budgetNo)) {
        // At level 2 a subject that the parent also has shares the parent's row, and only the
        // budget's own columns are filled in.
        Row* r = level == 2 ? fig.find(l.subject) : nullptr;
        if (!r) r = &fig.append(l, level);
        r->budget = r->budgetBill = l.amount;
        r->overBudget = l.overBudget;
        r->adjusted = r->expensed = r->subBudgets = r->closeRemain = Currency();
    }
    for (const Line& a : read.adjustments(budgetNo, false)) {
        if (Row* r = fig.find(a.subject)) {
            r->budget = r->budget + a.amount;
            r->adjusted = a.amount;
        } else {
            // A subject known only from an adjustment gets a row with budgetBill left at zero, as
            // the budget has no line for it.
            Row& n = fig.append(a, level);
            n.budget = n.adjusted = a.amount;
        }
    }
    if (level > 0) {
        // Works per sub-budget and subject first, because the remainder of a paused sub-budget can
        // only be told while its amount and expense are still apart. At level 2 the list covers
        // the budget itself and its siblings.
        std::vector<Line> scratch = read.subBudgetLines(parent);
        for (const Line& a : read.adjustments(parent, true)) {
            auto it = std::find_if(scratch.begin(), scratch.end(),
                                   [&](const Line& s) { return s.budget == a.budget && s.subject == a.subject; });
            if (it != scratch.end())
                it->amount = it->amount + a.amount;
            else
                scratch.push_back(a);
        }
        for (const Expense& e : read.expenses(QStringLiteral("TCA002.ParentBudgetNo = :P"),
                                              {{QStringLiteral("P"), Variant(parent)}})) {
            auto it = std::find_if(scratch.begin(), scratch.end(),
                                   [&](const Line& s) { return s.budget == e.budget && s.subject == e.subject; });
            // Expenses that match no line or effective adjustment of their sub-budget are left
            // out.
            if (it != scratch.end()) it->expense = it->expense + e.amount;
        }
        for (const Line& s : scratch) {
            Row* r = fig.find(s.subject);
            if (!r) continue;
            r->subBudgets = r->subBudgets + s.amount;
            // A parent shows the expenses of all its sub-budgets, a sub-budget only its own,
            // whereas the sum of the sub-budgets' amounts covers all of them at either level.
            if (level == 1 || s.budget == budgetNo) r->expensed = r->expensed + s.expense;
            // A paused sub-budget gives back what it has not spent: an amount of 500 with 300
            // spent adds 200. An overspent one adds nothing, so it does not reduce what the others
            // give back.
            if (s.actState == u"Pause" && s.expense < s.amount) r->closeRemain = r->closeRemain + (s.amount - s.expense);
        }
    } else {
        for (const Expense& e : read.expenses(QStringLiteral("TCA004.BudgetBlNo = :B"), {{QStringLiteral("B"), Variant(budgetNo)}}))
            if (Row* r = fig.find(e.subject)) r->expensed = r->expensed + e.amount;
    }
    // Runs last so that the other subjects of the budget's kind follow at the end, with all
    // figures at zero.
    for (const Line& k : read.kindSubjects(budgetNo))
        if (!fig.find(k.subject)) fig.append(k, level);
    fill(dataSet, budgetNo, fig.rows, true);
}

void BuildBudgetBalanceDataSet(TDataSet& dataSet, const QString& budgetNo, const QString& claimNo,
                               TADOConnection* connection)
{
    defineFields(dataSet, false);
    Reader read(RoutineConnection(connection));
    Figures fig;
    // No levels are involved here, so the 0 passed on is a filler: the balance table has no
    // IsParent column.
    for (const Line& l : read.budgetLines(budgetNo)) {
        Row& r = fig.append(l, 0);
        r.budget = r.budgetBill = l.amount;
        r.overBudget = l.overBudget;
    }
    for (const Line& a : read.adjustments(budgetNo, false)) {
        if (Row* r = fig.find(a.subject)) {
            r->budget = r->budget + a.amount;
            r->adjusted = a.amount;
        } else {
            Row& n = fig.append(a, 0);
            n.budget = n.adjusted = a.amount;
        }
    }
    // The given claim is left out, so expensed shows what other claims have used. With 800 counted
    // in all and 300 of it from this claim, the row shows 500.
    for (const Expense& e : read.expenses(QStringLiteral("TCA004.BudgetBlNo = :B AND TCA004.ShiftToBlKindNo = 'TCA002' "
                                                         "AND TCA004.ChargeExpenseNo <> :C"),
                                          {{QStringLiteral("B"), Variant(budgetNo)}, {QStringLiteral("C"), Variant(claimNo)}}))
        if (Row* r = fig.find(e.subject)) r->expensed = r->expensed + e.amount;
    fill(dataSet, budgetNo, fig.rows, false);
}

} // namespace orvia
