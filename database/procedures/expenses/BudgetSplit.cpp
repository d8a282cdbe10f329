/*
 * Divides a planning budget into month budgets and takes them back. A month budget is a row of the
 * same TCA002 table that names the split budget in ParentBudgetNo, so the database holds all state
 * between calls. Saving and checking share one path: readSplitBudget locks and admits the budget,
 * packedCells parses the cells, monthsOf finds the existing months and splitRefusal weighs both
 * against what was used; only the save goes on to write. The figures must be read after the lock,
 * and months are matched by their first day throughout.
 */
#include "database/procedures/expenses/BudgetSplit.h"

#include "database/procedures/BillKindRight.h"
#include "database/procedures/Numbering.h"
#include "database/procedures/expenses/BudgetUsage.h"
#include "platform/core/BusinessClock.h"
#include "platform/core/Exceptions.h"

#include <QDate>
#include <map>

namespace orvia::procedures {

namespace {

const QString Kind = QStringLiteral("TCA002");
constexpr int SplitHandle = 3723;

QString text(const std::unique_ptr<db::Cursor>& c, int i) { return c->isNull(i) ? QString() : c->getString(i).trimmed(); }

QString caption(const QDate& month) { return QStringLiteral("%1年%2月").arg(month.year()).arg(month.month()); }

struct SplitBudget {
    QString no, name, kind, dept, preparer, project, contract;
};

// Reads the budget to be split and throws, with the text for the user, unless it is in force,
// open, not itself executable and not a month budget.
SplitBudget readSplitBudget(ProcSql& sql, const QString& no)
{
    // Setting BlNo to itself changes nothing, but its count proves that the row exists and it
    // holds the row's lock until the transaction ends, so two saves of one budget cannot both
    // count the same balance as free.
    if (sql.execute(QStringLiteral("UPDATE TCA002 SET BlNo = BlNo WHERE BlNo = ?"), {Variant(no)}) != 1)
        throw EDatabaseError(QStringLiteral("预算单%1不存在！").arg(no));
    auto c = sql.open(QStringLiteral("SELECT AreaCourseTypeNo, COALESCE(IfAdmissPerform, 0), BlProcStateNo, BlActStateNo, BudgetName, BudgetKindNo, DeptNo, "
                                     "BudgetWorkoutManNo, ProjNo, ContractNo FROM TCA002 WHERE BlNo = ?"),
                      {Variant(no)});
    c->next();
    // makeMonthBudget writes '2' into this column, so a month budget cannot be split again.
    if (text(c, 0) == u"2") throw EDatabaseError(QStringLiteral("不能对月预算单进行分解！"));
    if (c->getInt64(1) != 0) throw EDatabaseError(QStringLiteral("只能对不可执行的预算单进行分解！"));
    if (text(c, 2).toUpper() != u"REA") throw EDatabaseError(QStringLiteral("只能对已生效的预算单进行分解！"));
    if (text(c, 3).compare(u"Pause", Qt::CaseInsensitive) == 0) throw EDatabaseError(QStringLiteral("只能对未关闭的预算单进行分解！"));
    return {no, text(c, 4), text(c, 5), text(c, 6), text(c, 7), text(c, 8), text(c, 9)};
}

struct Month {
    QString budget; // empty: none yet
    bool closed = false;
};

// Maps the first day of a month to its month budget, so a budget dated the 15th is still found for
// that month. Children without a month date are left out here, though budgetSubjectFigures still
// counts them as use of the split budget.
std::map<QDate, Month> monthsOf(ProcSql& sql, const QString& no)
{
    std::map<QDate, Month> out;
    auto c = sql.open(QStringLiteral("SELECT BlNo, TimeTypeBudgetDt, BlActStateNo FROM TCA002 WHERE ParentBudgetNo = ? AND TimeTypeBudgetDt IS NOT NULL"),
                      {Variant(no)});
    while (c->next()) {
        const QDate day = c->getDateTime(1).toQDateTime().date();
        out[QDate(day.year(), day.month(), 1)] = {text(c, 0), text(c, 2).compare(u"Pause", Qt::CaseInsensitive) == 0};
    }
    return out;
}

// Parses the cells by month and subject. "2024-03-15|6601=1200" has its bar at 10 and its equals
// sign at 15, which gives subject 6601 under the key 2024-03-01. A cell repeated for one month and
// subject replaces the earlier one, and one malformed cell refuses the whole call.
std::map<QDate, std::map<QString, Currency>> packedCells(const QString& packed)
{
    std::map<QDate, std::map<QString, Currency>> out;
    for (const QString& item : packed.split(u';', Qt::SkipEmptyParts)) {
        const int bar = item.indexOf(u'|'), at = item.lastIndexOf(u'=');
        const QDate day = bar > 0 ? QDate::fromString(item.left(bar).trimmed(), Qt::ISODate) : QDate();
        const auto amount = at > bar ? Currency::parse(item.mid(at + 1).trimmed()) : std::nullopt;
        if (!day.isValid() || !amount || at <= bar + 1) throw EDatabaseError(QStringLiteral("分解数据格式不正确。"));
        out[QDate(day.year(), day.month(), 1)][item.mid(bar + 1, at - bar - 1).trimmed()] = *amount;
    }
    return out;
}

const BudgetFigure* figureOf(const std::vector<BudgetFigure>& figures, const QString& subject)
{
    for (const BudgetFigure& f : figures)
        if (f.subject.compare(subject, Qt::CaseInsensitive) == 0) return &f;
    return nullptr;
}

// Why the split may not be saved as given, empty when it may.
QString splitRefusal(ProcSql& sql, const SplitBudget& split, const std::map<QDate, Month>& months,
                     const std::map<QDate, std::map<QString, Currency>>& cells)
{
    // budgetBalance adds approved adjustments or the lines' own AdjSum depending on the marks, so
    // the months and the split budget each count just one of the two.
    const BudgetMarks monthMarks{false, true}, splitMarks{true, false};
    // Keyed in lower case so that spellings of one subject add up. Raises and cuts cancel out: one
    // month going from 100 to 130 and another from 80 to 50 leave 0 to ask of the split budget.
    std::map<QString, Currency> raised; // per subject: what the months get beyond what they hold
    for (const auto& [day, subjects] : cells) {
        const auto m = months.find(day);
        const bool stored = m != months.end();
        std::vector<BudgetFigure> figures = stored ? budgetSubjectFigures(sql, m->second.budget) : std::vector<BudgetFigure>{};
        Currency total, storedTotal;
        for (const auto& [subject, amount] : subjects) {
            const BudgetFigure* f = figureOf(figures, subject);
            const BudgetFigure figure = f ? *f : BudgetFigure{subject, {}, {}, {}, {}};
            // A closed month may still be sent along as long as its amounts are unchanged.
            if (stored && m->second.closed && amount != figure.budget) return QStringLiteral("“%1”的月预算已关闭，不能修改！").arg(caption(day));
            raised[subject.toLower()] += amount - figure.budget;
            total += amount;
            // With 100 budgeted, 70 used and no allowance, a cell of 60 gives 30 - 40 = -10 and is
            // refused, while 70 gives 0 and passes.
            if (!coversUsed(monthMarks, figure, amount - figure.budget))
                return QStringLiteral("“%1”月预算的“%2”科目的已执行值大于可执行值！").arg(caption(day), budgetSubjectName(sql, subject));
        }
        if (!stored) continue;
        // Payments carry no subject and count only in the bill's figure, so lines that pass one by
        // one can still cut the month's total below its use.
        const BudgetFigure bill = budgetBillFigure(sql, m->second.budget);
        for (const BudgetFigure& f : figures) storedTotal += f.budget;
        if (total < storedTotal && !coversUsed(monthMarks, bill, total - storedTotal))
            return QStringLiteral("“%1”的已执行值大于可执行值！").arg(caption(day));
    }
    // The split budget's used figure already holds the lines of its open months, so just the extra
    // is weighed: 1000 budgeted with 800 in open months leaves 200, which covers a raise of 150
    // but not of 250.
    const std::vector<BudgetFigure> own = budgetSubjectFigures(sql, split.no);
    for (const auto& [subject, change] : raised) {
        if (change <= Currency()) continue;
        const BudgetFigure* f = figureOf(own, subject);
        if (!f || !coversUsed(splitMarks, *f, -change))
            return QStringLiteral("被分解预算科目“%1”的已执行值大于可执行值！").arg(budgetSubjectName(sql, subject));
    }
    return {};
}

// Writes the header alone, with a total of 0; saveSplit adds the lines and then the total. The day
// must be the first of a month, because the closing date is reckoned from it: 2024-02-01 plus a
// month less a day is 2024-02-29.
QString makeMonthBudget(ProcSql& sql, const ProcedureCall& call, const SplitBudget& split, const QDate& day, bool executable)
{
    const QString no = drawBillNumbers(sql.connection(), Kind, 1).value(0);
    const auto check = sql.scalar(QStringLiteral("SELECT COALESCE(IFNeedCheck, 0) FROM TAS033 WHERE BlKindNo = ?"), {Variant(Kind)});
    // Without a TAS033 row for this kind no approval is asked, and the budget starts as REA, in
    // force at once, instead of STA.
    const bool needsCheck = check && check->toInt64() != 0;
    const auto login = call.client() ? call.client()->current() : std::nullopt;
    auto textOrNull = [](const QString& t) { return t.isEmpty() ? Variant::null() : Variant(t); };
    // ParentBudgetNo and TimeTypeBudgetDt are what monthsOf searches by, and the type '2' is what
    // readSplitBudget refuses, so these values have to stay in step with both.
    sql.execute(QStringLiteral("INSERT INTO TCA002 (BlNo, BlKindNo, BudgetName, BudgetKindNo, DeptNo, BudgetWorkoutManNo, ProjNo, ContractNo, "
                               "BudgetStartDt, TimeTypeBudgetDt, BudgetCloseDt, RecDt, RecManNo, BudgetTatalSum, BlProcStateNo, BlActStateNo, "
                               "ParentBudgetNo, IfAdmissPerform, IfRepeatUsed, AreaCourseTypeNo) "
                               "VALUES (?, 'TCA002', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, 'Active', ?, ?, 0, '2')"),
                {Variant(no), Variant(split.name + caption(day) + QStringLiteral("分解预算")), textOrNull(split.kind), textOrNull(split.dept),
                 textOrNull(split.preparer), textOrNull(split.project), textOrNull(split.contract), Variant(DateTime::fromQDate(day)),
                 Variant(DateTime::fromQDate(day)), Variant(DateTime::fromQDate(day.addMonths(1).addDays(-1))), Variant(BusinessClock::now()),
                 login ? Variant(login->handlerNo) : Variant::null(), Variant(needsCheck ? QStringLiteral("STA") : QStringLiteral("REA")),
                 Variant(split.no), Variant(executable ? 1 : 0)});
    return no;
}

// The checks come before the first real write, and a refusal is thrown, so the caller gets an
// error here where checkSplit gives a message.
std::unique_ptr<db::Cursor> saveSplit(const ProcedureCall& call)
{
    requireHandleOnKind(call, Kind, SplitHandle);
    ProcSql sql(call.connection());
    const SplitBudget split = readSplitBudget(sql, textParam(call, "@BlNo").trimmed());
    const auto cells = packedCells(textParam(call, "@Cells"));
    std::map<QDate, Month> months = monthsOf(sql, split.no);
    if (const QString refusal = splitRefusal(sql, split, months, cells); !refusal.isEmpty()) throw EDatabaseError(refusal);
    // The split budget's lines give the month lines their order.
    std::map<QString, int64_t> rowOf;
    auto lines = sql.open(QStringLiteral("SELECT BudgetSubjectNo, RowNo FROM TCA003 WHERE BlNo = ? ORDER BY RowNo"), {Variant(split.no)});
    while (lines->next()) rowOf[text(lines, 0).toLower()] = lines->isNull(1) ? 0 : lines->getInt64(1);
    QStringList created;
    const bool executable = intParam(call, "@Executable") != 0;
    for (const auto& [day, subjects] : cells) {
        // For a month without a budget the index operator adds an empty entry, which is what marks
        // it as fresh.
        Month& month = months[day];
        const bool fresh = month.budget.isEmpty();
        if (fresh) created << (month.budget = makeMonthBudget(sql, call, split, day, executable));
        for (const auto& [subject, amount] : subjects) {
            // A month budget made now has no line to change.
            if (!fresh && sql.execute(QStringLiteral("UPDATE TCA003 SET BudgetSum = ? WHERE BlNo = ? AND BudgetSubjectNo = ?"),
                                      {Variant(amount), Variant(month.budget), Variant(subject)}) > 0)
                continue;
            // A subject that has no line on the split budget, such as one known from adjustments
            // alone, gets the count of known subjects plus one: 6 when there are five.
            const int64_t row = rowOf.count(subject.toLower()) ? rowOf[subject.toLower()] : int64_t(rowOf.size() + 1);
            sql.execute(QStringLiteral("INSERT INTO TCA003 (BlNo, RowNo, RowMark, BudgetSubjectNo, BudgetSum, AdjSum) VALUES (?, ?, ?, ?, ?, 0)"),
                        {Variant(month.budget), Variant(row), Variant(row), Variant(subject), Variant(amount)});
        }
        // Summed from the stored lines instead of the cells, so lines that the call did not
        // mention stay in the total.
        sql.execute(QStringLiteral("UPDATE TCA002 SET BudgetTatalSum = (SELECT COALESCE(SUM(BudgetSum), 0) FROM TCA003 WHERE TCA003.BlNo = TCA002.BlNo) "
                                   "WHERE BlNo = ?"),
                    {Variant(month.budget)});
    }
    call.param(QStringLiteral("@Created")).value = created.join(u',');
    call.setReturnValue(0);
    return nullptr;
}

// What a save of these cells would be refused for, nothing written: the split
// window asks it as a cell is typed.
std::unique_ptr<db::Cursor> checkSplit(const ProcedureCall& call)
{
    requireRightOnKind(call, Kind);
    ProcSql sql(call.connection());
    const QString no = textParam(call, "@BlNo").trimmed();
    const auto cells = packedCells(textParam(call, "@Cells"));
    QString refusal;
    // The refusals readSplitBudget throws become the message as well; malformed cells are parsed
    // outside the try and still reach the caller as an error.
    try {
        const SplitBudget split = readSplitBudget(sql, no);
        refusal = splitRefusal(sql, split, monthsOf(sql, split.no), cells);
    } catch (const EDatabaseError& e) {
        refusal = QString::fromUtf8(e.what());
    }
    call.param(QStringLiteral("@Message")).value = refusal;
    call.setReturnValue(0);
    return nullptr;
}

// Why the month budget may not go, empty when it may.
QString cancelRefusal(ProcSql& sql, const Month& month)
{
    if (month.closed) return QStringLiteral("已关闭，不能被取消分解");
    const Variant no(month.budget);
    // A claim or payment blocks the delete whatever its state, unlike the used figures, which
    // count three states, because deleting would leave its budget number pointing at nothing.
    if (sql.scalar(QStringLiteral("SELECT ID FROM TCA004 WHERE BudgetBlNo = ?"), {no}) || sql.scalar(QStringLiteral("SELECT ID FROM TCB002 WHERE BudgetBlNo = ?"), {no}))
        return QStringLiteral("已报销、付款，不能被取消分解");
    // A month whose approval has begun keeps its record.
    if (sql.scalar(QStringLiteral("SELECT ID FROM TAW025 WHERE BlKindNo = ? AND BlNo = ?"), {Variant(Kind), no}))
        return QStringLiteral("已审批，不能被取消分解");
    if (sql.scalar(QStringLiteral("SELECT ID FROM TCA011 WHERE ShiftToBN = ?"), {no}) || sql.scalar(QStringLiteral("SELECT ID FROM TCA002 WHERE ParentBudgetNo = ?"), {no}))
        return QStringLiteral("已被其他单据引用，不能被取消分解");
    return {};
}

// Decides month by month: one that may not go is noted and the rest are still deleted, while an
// unreadable date throws and ends the call. The split budget's own state is not asked, so a closed
// one can still give up its months.
std::unique_ptr<db::Cursor> cancelSplit(const ProcedureCall& call)
{
    requireHandleOnKind(call, Kind, SplitHandle);
    ProcSql sql(call.connection());
    const QString no = textParam(call, "@BlNo").trimmed();
    // Under the split budget's lock a second cancel waits and finds what the first left.
    if (sql.execute(QStringLiteral("UPDATE TCA002 SET BlNo = BlNo WHERE BlNo = ?"), {Variant(no)}) != 1)
        throw EDatabaseError(QStringLiteral("预算单%1不存在！").arg(no));
    const std::map<QDate, Month> months = monthsOf(sql, no);
    QStringList refused;
    int done = 0;
    for (const QString& item : textParam(call, "@Months").split(u',', Qt::SkipEmptyParts)) {
        const QDate day = QDate::fromString(item.trimmed(), Qt::ISODate);
        if (!day.isValid()) throw EDatabaseError(QStringLiteral("月份“%1”不正确。").arg(item.trimmed()));
        const auto m = months.find(QDate(day.year(), day.month(), 1));
        if (m == months.end()) {
            refused << caption(day) + QStringLiteral("：尚无分解预算");
            continue;
        }
        if (const QString reason = cancelRefusal(sql, m->second); !reason.isEmpty()) {
            refused << caption(day) + QStringLiteral("：") + reason;
            continue;
        }
        sql.execute(QStringLiteral("DELETE FROM TCA003 WHERE BlNo = ?"), {Variant(m->second.budget)});
        sql.execute(QStringLiteral("DELETE FROM TCA002 WHERE BlNo = ?"), {Variant(m->second.budget)});
        ++done;
    }
    call.param(QStringLiteral("@Message")).value = refused.join(QStringLiteral("\r\n"));
    call.param(QStringLiteral("@Done")).value = Variant(done);
    call.setReturnValue(0);
    return nullptr;
}

// What the automatic split divides: the months of the budget's period and those
// without a month budget yet, and per subject of the split budget its amount, its
// approved adjustments, what its month budgets hold and what its closed month
// budgets left unused.
std::unique_ptr<db::Cursor> splitData(const ProcedureCall& call)
{
    requireRightOnKind(call, Kind);
    ProcSql sql(call.connection());
    const QString no = textParam(call, "@BlNo").trimmed();
    auto rows = std::make_unique<RowsCursor>(std::vector<db::ColumnInfo>{column("BudgetSubjectNo", ftString, 20), column("BudgetSum", ftCurrency),
                                                                         column("AdjSum", ftCurrency), column("MonthBudgetSum", ftCurrency),
                                                                         column("CloseSum", ftCurrency)});
    auto period = sql.open(QStringLiteral("SELECT BudgetStartDt, BudgetCloseDt FROM TCA002 WHERE BlNo = ?"), {Variant(no)});
    int months = 0, unsplit = 0;
    const std::map<QDate, Month> split = monthsOf(sql, no);
    // A missing budget or an open-ended period leaves both counts at 0.
    if (period->next() && !period->isNull(0) && !period->isNull(1)) {
        const QDate from = period->getDateTime(0).toQDateTime().date(), to = period->getDateTime(1).toQDateTime().date();
        // Counts calendar months touched, not full ones: 2024-01-15 to 2024-03-10 gives 3, and 2
        // unsplit when February has its budget.
        for (QDate m(from.year(), from.month(), 1); m <= to; m = m.addMonths(1), ++months)
            if (!split.count(m)) ++unsplit;
    }
    period.reset();
    std::map<QString, std::pair<Currency, Currency>> monthly; // per subject: held by the months, left by the closed ones
    for (const auto& [day, month] : split)
        for (const BudgetFigure& f : budgetSubjectFigures(sql, month.budget)) {
            auto& [held, left] = monthly[f.subject.toLower()];
            held += f.budget;
            // A closed month with 500 budgeted and 320 used leaves 180; an overspent one adds
            // nothing and does not reduce what others left.
            if (month.closed && f.budget > f.used) left += f.budget - f.used;
        }
    for (const BudgetFigure& f : budgetSubjectFigures(sql, no)) {
        const auto m = monthly.find(f.subject.toLower());
        const auto [held, left] = m == monthly.end() ? std::pair<Currency, Currency>{} : m->second;
        rows->addRow({Variant(f.subject), Variant(f.budget), Variant(f.adjusted), Variant(held), Variant(left)});
    }
    call.param(QStringLiteral("@aMonthCount")).value = Variant(months);
    call.param(QStringLiteral("@aUnSpliterMonthCount")).value = Variant(unsplit);
    call.setReturnValue(0);
    return rows;
}

} // namespace

// The functions above fetch their parameters by these names, so a rename has to be made in both
// places. Only RCA002_GetBudgetSpliter answers with rows.
std::vector<ProcedureDefinition> budgetSplitProcedures()
{
    std::vector<ProcedureDefinition> out;
    out.push_back({QStringLiteral("SaveBudgetSplit;1"),
                   {returnValue(), input("@BlNo", ftString, 30), input("@Cells", ftString, 256000), input("@Executable", ftInteger),
                    output("@Created", ftString, 8000)},
                   saveSplit});
    out.push_back({QStringLiteral("CheckBudgetSplit;1"),
                   {returnValue(), input("@BlNo", ftString, 30), input("@Cells", ftString, 256000), output("@Message", ftString, 8000)},
                   checkSplit});
    out.push_back({QStringLiteral("RCA002_GetBudgetSpliter"),
                   {returnValue(), input("@BlNo", ftString, 30), output("@aMonthCount", ftInteger), output("@aUnSpliterMonthCount", ftInteger)},
                   splitData});
    out.push_back({QStringLiteral("CancelBudgetSplit;1"),
                   {returnValue(), input("@BlNo", ftString, 30), input("@Months", ftString, 2000), output("@Message", ftString, 8000),
                    output("@Done", ftInteger)},
                   cancelSplit});
    return out;
}

} // namespace orvia::procedures
