/*
 * Builds the rows of the expense reports: budget use, budget use by subject, quota use by period,
 * and plain claim, cost and application lists. A call names a temporary table and the terms on it;
 * the name is checked, the operator's limits are added to the terms, and only then are the table's
 * rows read. The plain lists return those rows as they come. The three statistics copy each row
 * into a cursor of their own, drop the columns they work out themselves and append those figures
 * in a fixed order, so the column list and the values pushed must change together.
 */
#include "database/procedures/expenses/ExpenseReports.h"

#include "database/procedures/ProcedureSupport.h"
#include "database/procedures/expenses/BudgetUsage.h"
#include "database/procedures/reports/ReportTermsSql.h"
#include "database/procedures/reports/StockStatisticsProcedures.h"

#include <QDate>
#include <QHash>
#include <QSet>

#include <cmath>

namespace orvia::procedures {

namespace {

// What each budget (with its split budgets) has taken: its claims in force and those still in
// approval, what was paid on those claims, and the payments charged to it directly.
struct BudgetUse {
    // The unaudited pair is not the complement of the audited pair: it also includes the claims in
    // force, so a report picks one pair or the other and never adds them. The direct payments are
    // kept once, whatever the claims' state.
    Currency audited, unaudited, paidAudited, paidUnaudited, direct;
};

// The budgets' own numbers and their split budgets' under one root number.
const char* const BudgetFamily = "FROM TCA002 R INNER JOIN TCA002 B ON B.BlNo = R.BlNo OR B.ParentBudgetNo = R.BlNo ";

// Totals are keyed by trimmed budget number, and each budget is a root in its own right. A claim
// on split budget B under A therefore counts in both A's entry and B's. The join goes down one
// level only: a split of B adds to B but not to A. A budget with neither claims nor payments has
// no entry.
QHash<QString, BudgetUse> budgetUses(ProcSql& sql)
{
    QHash<QString, BudgetUse> out;
    // SUM gives null when all the amounts it adds are null; such a total counts as zero here.
    const auto money = [](db::Cursor& c, int i) { return c.isNull(i) ? Currency() : c.getCurrency(i); };
    // Payments are summed per claim in the subquery before the join. Joined row by row, a claim
    // with two payments would appear twice and its ExpenseSum would be counted double. The outer
    // join keeps claims nobody has paid yet.
    auto claims = sql.open(QStringLiteral("SELECT R.BlNo, C.BlProcStateNo, SUM(C.ExpenseSum), SUM(COALESCE(PD.Paid, 0)) ") + QLatin1String(BudgetFamily) +
                           QStringLiteral("INNER JOIN TCA004 C ON C.BudgetBlNo = B.BlNo "
                                          "LEFT OUTER JOIN (SELECT P.BlNo, SUM(P.Sum) AS Paid FROM TCC010 P INNER JOIN TCB002 F ON F.PayBN = P.PayBN "
                                          "WHERE P.BlKindNo = 'TCA004' AND P.PayBN <> '' AND F.BlProcStateNo IN ('REA', 'END') GROUP BY P.BlNo) PD "
                                          "ON PD.BlNo = C.ChargeExpenseNo "
                                          "WHERE C.BlProcStateNo IN ('STA', 'INS', 'REA') GROUP BY R.BlNo, C.BlProcStateNo"));
    while (claims->next()) {
        BudgetUse& use = out[claims->getString(0).trimmed()];
        const Currency sum = money(*claims, 2), paid = money(*claims, 3);
        // A budget gets up to three rows here, one per state, so the sums are added up. With 100
        // in "STA" and 300 in "REA", unaudited ends at 400 and audited at 300.
        use.unaudited = use.unaudited + sum;
        use.paidUnaudited = use.paidUnaudited + paid;
        if (claims->getString(1).trimmed() == QLatin1String("REA")) {
            use.audited = use.audited + sum;
            use.paidAudited = use.paidAudited + paid;
        }
    }
    // Grouped by root alone, this gives one row per budget, so the amount is assigned rather than
    // added. A budget with payments but no claims gets its entry here.
    auto payments = sql.open(QStringLiteral("SELECT R.BlNo, SUM(F.SquareSum) ") + QLatin1String(BudgetFamily) +
                             QStringLiteral("INNER JOIN TCB002 F ON F.BudgetBlNo = B.BlNo WHERE F.BlProcStateNo IN ('REA', 'INS', 'STA') GROUP BY R.BlNo"));
    while (payments->next()) out[payments->getString(0).trimmed()].direct = money(*payments, 1);
    return out;
}

// The budget report's rows: those of the temporary table that meet the terms, each with what it
// has taken (the claims the trace lists; those in approval with @UnAuditing), paid, left and its rate.
// The columns a report's rows take from its temporary table: all but those the report works out
// itself (a view may carry a figure of the same name, which the report's own replaces).
struct ReportSource {
    // The figures given must be the names the report appends afterwards; they are matched without
    // regard to case. A name left out of the list would appear twice in the result if the table
    // also carries it.
    ReportSource(db::Cursor& rows, const std::vector<const char*>& figures)
    {
        QSet<QString> own;
        for (const char* name : figures) own.insert(QString::fromLatin1(name).toUpper());
        // The two indexes part as soon as a column is dropped. For a table with BlNo, DoRate,
        // DeptNo where DoRate is the report's own, DeptNo is at 2 in the table but at 1 in the
        // report's row. Read from the cursor with `at`, write into the row with `rowAt`.
        for (int i = 0; i < rows.columnCount(); ++i) {
            const QString name = rows.column(i).name.toUpper();
            if (own.contains(name)) continue;
            at.insert(name, i);
            rowAt.insert(name, int(kept.size()));
            kept.push_back(i);
            columns.push_back(rows.column(i));
        }
    }
    // Appends to the row, so it must be called on an empty one, before any figure is pushed;
    // otherwise the places in `rowAt` no longer hold.
    void copyRow(db::Cursor& rows, std::vector<Variant>& row) const
    {
        for (const int i : kept) row.push_back(rows.value(i));
    }
    std::vector<db::ColumnInfo> columns;
    QHash<QString, int> at;    // a kept column's place in the table's rows
    QHash<QString, int> rowAt; // and in the report's row
    std::vector<int> kept;
};

std::unique_ptr<db::Cursor> budgetStatistics(const ProcedureCall& call)
{
    ProcSql sql(call.connection());
    const QString table = textParam(call, "@ViewName");
    if (!IsReportTempTable(table)) throw EDatabaseError(QStringLiteral("报表的临时表名不对：%1").arg(table));
    ReportTerms terms = ReportTerms::Parse(textParam(call, "@Where"));
    addOperatorLimits(call, sql, QStringLiteral("TCA002_01Report"), terms, {QStringLiteral("DeptNo")});
    const bool unaudited = intParam(call, "@UnAuditing") != 0;
    auto rows = ReportRowsOf(sql, table, terms, QStringLiteral("RecDt"), {QStringLiteral("BudgetStartDt"), QStringLiteral("BlNo")});
    const std::vector<const char*> figures{"ExpenseSum1", "PaySum1", "BXPaySum", "JZPaySum", "RemainBudgetSum", "DoRate", "ExecuteCircs"};
    const ReportSource source(*rows, figures);
    std::vector<db::ColumnInfo> columns = source.columns;
    const QHash<QString, int>& at = source.at;
    // QHash::value gives 0 for a name it lacks, so without this check a missing column would
    // quietly be read from the table's first column.
    for (const char* needed : {"BLNO", "BUDGETTATALSUM", "TRUEBUDGETTATALSUM"})
        if (!at.contains(QString::fromLatin1(needed))) throw EDatabaseError(QStringLiteral("预算统计缺少列：%1").arg(QLatin1String(needed)));
    // These columns, then DoRate and ExecuteCircs, stand in the same order as the values pushed
    // for each row below.
    for (const char* name : {"ExpenseSum1", "PaySum1", "BXPaySum", "JZPaySum", "RemainBudgetSum"}) columns.push_back(column(name, ftBCD));
    columns.push_back(column("DoRate", ftFloat));
    columns.push_back(column("ExecuteCircs", ftInteger));
    // Worked out once for all budgets rather than once per row; the rows then only look up their
    // number.
    const QHash<QString, BudgetUse> uses = budgetUses(sql);
    auto out = std::make_unique<RowsCursor>(columns);
    while (rows->next()) {
        std::vector<Variant> row;
        source.copyRow(*rows, row);
        // A budget that has taken nothing is not in the map and gets an empty BudgetUse, so its
        // row still appears, with zero figures.
        const BudgetUse use = uses.value(rows->getString(at.value(QStringLiteral("BLNO"))).trimmed());
        const int total = at.value(QStringLiteral("TRUEBUDGETTATALSUM"));
        const Currency budget = rows->isNull(total) ? Currency() : rows->getCurrency(total);
        // The report's budget amount is what the budget allows after its adjustments.
        row[size_t(source.rowAt.value(QStringLiteral("BUDGETTATALSUM")))] = Variant(budget);
        // The switch moves claims and the payments on them together. Direct payments are the same
        // under both settings.
        const Currency claimed = unaudited ? use.unaudited : use.audited, paid = unaudited ? use.paidUnaudited : use.paidAudited;
        row.push_back(Variant(claimed));
        row.push_back(Variant(paid + use.direct));
        row.push_back(Variant(paid));
        row.push_back(Variant(use.direct));
        // What was paid on claims is not subtracted, because the claims themselves already are.
        // With a budget of 1000, claims of 400, 250 of them paid, and 100 paid directly, the row
        // shows 350 paid in all and 500 left.
        row.push_back(Variant(budget - claimed - use.direct));
        const double base = budget.toDouble();
        // The rate is a fraction of the budget taken by claims alone: 400 of 1000 gives 0.4, and
        // direct payments do not raise it. A budget of practically zero gives 0 instead of a
        // division by zero.
        row.push_back(Variant(std::abs(base) < 0.000001 ? 0.0 : claimed.toDouble() / base));
        // Set by the claims only: a budget with nothing but direct payments stays at 0.
        row.push_back(Variant(claimed == Currency() ? 0 : 1));
        out->addRow(std::move(row));
    }
        return out;
}

// The budget subject report's rows: the budget lines of the temporary table that meet the terms,
// each with the figures the budget form shows for its subject (budgeted, adjusted, used, left).
std::unique_ptr<db::Cursor> budgetSubjectStatistics(const ProcedureCall& call)
{
    ProcSql sql(call.connection());
    const QString table = textParam(call, "@ViewName");
    if (!IsReportTempTable(table)) throw EDatabaseError(QStringLiteral("报表的临时表名不对：%1").arg(table));
    ReportTerms terms = ReportTerms::Parse(textParam(call, "@Where"));
    addOperatorLimits(call, sql, QStringLiteral("TCA002Report"), terms, {QStringLiteral("DeptNo")});
    auto rows = ReportRowsOf(sql, table, terms, QStringLiteral("OperationDt"), {QStringLiteral("BlNo"), QStringLiteral("BudgetSubjectNo")});
    const std::vector<const char*> figures{"BudgetSumTrue", "AdjSumDetail", "BudgetSum", "ExpenseSum", "RemainBudgetSum", "PaySum", "DoRate", "ExecuteCircs"};
    const ReportSource source(*rows, figures);
    std::vector<db::ColumnInfo> columns = source.columns;
    const QHash<QString, int>& at = source.at;
    for (const char* needed : {"BLNO", "BUDGETSUBJECTNO"})
        if (!at.contains(QString::fromLatin1(needed))) throw EDatabaseError(QStringLiteral("预算科目统计缺少列：%1").arg(QLatin1String(needed)));
    for (const char* name : {"BudgetSumTrue", "AdjSumDetail", "BudgetSum", "ExpenseSum", "RemainBudgetSum", "PaySum"}) columns.push_back(column(name, ftBCD));
    columns.push_back(column("DoRate", ftFloat));
    columns.push_back(column("ExecuteCircs", ftInteger));
    struct Budget {
        BudgetMarks marks;
        std::vector<BudgetFigure> figures;
    };
    // A budget usually has several subject lines, so its marks and figures are loaded at its first
    // line and reused for the others.
    QHash<QString, Budget> budgets;
    auto out = std::make_unique<RowsCursor>(columns);
    while (rows->next()) {
        std::vector<Variant> row;
        source.copyRow(*rows, row);
        const QString no = rows->getString(at.value(QStringLiteral("BLNO"))).trimmed();
        const QString subject = rows->getString(at.value(QStringLiteral("BUDGETSUBJECTNO"))).trimmed();
        // The reference taken next points into the hash and holds only until another budget is
        // inserted, which cannot happen before the following row.
        if (!budgets.contains(no)) budgets.insert(no, {budgetMarks(sql, no), budgetSubjectFigures(sql, no)});
        const Budget& budget = budgets[no];
        // A subject the budget has no figure for keeps this default one. Should two figures carry
        // the same subject, the last one counts.
        BudgetFigure figure;
        for (const BudgetFigure& f : budget.figures)
            if (f.subject.trimmed().compare(subject, Qt::CaseInsensitive) == 0) figure = f;
        // BudgetSum is the budgeted amount with its adjustments, and the rate is measured against
        // it: 800 budgeted and 200 adjusted make 1000, so 250 used gives 0.25.
        const Currency total = figure.budget + figure.adjusted;
        row.push_back(Variant(figure.budget));
        row.push_back(Variant(figure.adjusted));
        row.push_back(Variant(total));
        row.push_back(Variant(figure.used));
        // The balance depends on the budget's marks as well as on the figure, so it is left to
        // budgetBalance and not subtracted here.
        row.push_back(Variant(budgetBalance(budget.marks, figure)));
        // A payment has no subject: the lines carry none of it.
        row.push_back(Variant(Currency()));
        const double base = total.toDouble();
        row.push_back(Variant(std::abs(base) < 0.000001 ? 0.0 : figure.used.toDouble() / base));
        row.push_back(Variant(figure.used == Currency() ? 0 : 1));
        out->addRow(std::move(row));
    }
    return out;
}


// The periods of a quota report from `from` to `to` (both days in the range), each [start, end):
// months, quarters or years by `type` 0, 1 or 2, named and numbered for grouping.
struct QuotaPeriod {
    // The end is the first day of the next period and does not belong to this one, so neighbouring
    // periods touch without a gap or an overlap.
    QDate start, end;
    QString name;
    int no;
};
// Any type other than 1 or 2 gives months. The first period may begin before `from` and the last
// may end after `to`, because periods are always whole.
std::vector<QuotaPeriod> quotaPeriods(int type, QDate from, QDate to)
{
    std::vector<QuotaPeriod> out;
    const int months = type == 2 ? 12 : type == 1 ? 3 : 1;
    // The integer division moves the month back to the first of its quarter: for May, (5 - 1) / 3
    // * 3 + 1 = 4, so the quarter starts on 1 April. With one month per period it leaves the month
    // as it is.
    QDate start = type == 2 ? QDate(from.year(), 1, 1) : QDate(from.year(), (from.month() - 1) / months * months + 1, 1);
    // The cap bounds the work for a very wide range: at most 1200 periods are made, which is 100
    // years of months, and later ones are left out.
    while (start <= to && out.size() < 1200) {
        const QDate end = start.addMonths(months);
        // The numbers sort by time within one type: 2024 for the year, 20242 for its second
        // quarter, 202405 for May.
        if (type == 2) out.push_back({start, end, QStringLiteral("%1年").arg(start.year()), start.year()});
        else if (type == 1)
            out.push_back({start, end, QStringLiteral("%1年%2季度").arg(start.year()).arg((start.month() + 2) / 3),
                           start.year() * 10 + (start.month() + 2) / 3});
        else out.push_back({start, end, start.toString(QStringLiteral("yyyy-MM")), start.year() * 100 + start.month()});
        start = end;
    }
    return out;
}

// The period quota report's rows: for each period of the range and each employee's quota on a
// subject in force in it (the latest in use that started before the period's end, as the claims'
// quota check reads it), one row per claim share of the employee on the subject in the period
// (claims not merely made, as the check counts them), or one row without a claim; each row carries
// the quota and what it leaves (StandardSum, EndSum).
std::unique_ptr<db::Cursor> quotaStatistics(const ProcedureCall& call)
{
    ProcSql sql(call.connection());
    const QString table = textParam(call, "@ViewName");
    if (!IsReportTempTable(table)) throw EDatabaseError(QStringLiteral("报表的临时表名不对：%1").arg(table));
    const ReportTerms given = ReportTerms::Parse(textParam(call, "@Where"));
    // The range is of the periods; the other terms are the quotas'.
    ReportTerms terms;
    std::optional<QDate> from, to;
    bool nothing = false;
    for (const ReportTerm& t : given.Terms()) {
        // The range is taken out of the terms, so the quotas are not filtered by it: a quota that
        // started long before the range can still be in force in it. If a bound is given twice,
        // the last one holds.
        if (t.field.compare(QLatin1String("OperationDt"), Qt::CaseInsensitive) == 0 && (t.kind == ReportTerm::FromDay || t.kind == ReportTerm::ToDay)) {
            const QDate day = QDate::fromString(t.values.value(0), Qt::ISODate);
            if (!day.isValid()) throw EDatabaseError(QStringLiteral("定额统计的日期不对：%1").arg(t.values.value(0)));
            (t.kind == ReportTerm::FromDay ? from : to) = day;
            continue;
        }
        // Remembered so that the claims need not be read at all; the term itself still goes to the
        // quotas' query.
        if (t.kind == ReportTerm::Nothing) nothing = true;
        terms.Add(t);
    }
    addOperatorLimits(call, sql, QStringLiteral("TCA029Report"), terms, {QStringLiteral("DeptNo"), QStringLiteral("EmpNo")});
    auto quotas = ReportRowsOf(sql, table, terms, QString(), {QStringLiteral("EmpNo"), QStringLiteral("SubjectNo"), QStringLiteral("StartDt"),
                                                              QStringLiteral("RationNo")});
    // StandardSum, YearMonth and YearMonthNo are not listed: they stay the table's own columns.
    // The first is read from it, and the other two are overwritten in place for each period.
    const std::vector<const char*> figures{"ChargeExpenseNo", "ComNm", "SquareManNm", "OperationDt", "ExpenseSum", "EndSum"};
    const ReportSource source(*quotas, figures);
    std::vector<db::ColumnInfo> columns = source.columns;
    for (const char* needed : {"EMPNO", "SUBJECTNO", "STARTDT", "STOPUSEMARK", "STANDARDSUM", "YEARMONTH", "YEARMONTHNO"})
        if (!source.at.contains(QString::fromLatin1(needed))) throw EDatabaseError(QStringLiteral("定额统计缺少列：%1").arg(QLatin1String(needed)));
    // A period's name is longer than a month's number.
    for (db::ColumnInfo& c : columns)
        if (c.name.compare(QLatin1String("YearMonth"), Qt::CaseInsensitive) == 0) c = column("YearMonth", ftString, 20);
    columns.push_back(column("ChargeExpenseNo", ftString, 30));
    columns.push_back(column("ComNm", ftString, 100));
    columns.push_back(column("SquareManNm", ftString, 500));
    columns.push_back(column("OperationDt", ftDateTime));
    for (const char* name : {"ExpenseSum", "EndSum"}) columns.push_back(column(name, ftBCD));
    auto out = std::make_unique<RowsCursor>(columns);
    // Leaves only after the columns are complete, so an empty result still has the report's full
    // shape. A range without both ends, or one that runs backwards, gives no rows.
    if (nothing || !from || !to || *to < *from) return out;

    struct Quota {
        std::vector<Variant> row;
        QString emp, subject;
        QDate start;
        Currency standard;
    };
    // The period loop below keeps pointers into this vector and compares them, so nothing may be
    // added to it once that loop has begun.
    std::vector<Quota> inUse;
    const auto at = [&source](const char* name) { return source.at.value(QString::fromLatin1(name)); };
    while (quotas->next()) {
        // Only a quota with a nonzero StopUseMark is kept; null and 0 both drop it.
        if (quotas->isNull(at("STOPUSEMARK")) || quotas->getInt64(at("STOPUSEMARK")) == 0) continue;
        Quota q;
        source.copyRow(*quotas, q.row);
        q.emp = quotas->getString(at("EMPNO")).trimmed();
        q.subject = quotas->getString(at("SUBJECTNO")).trimmed();
        // A quota without a start date counts as started in 1900, so one of the same employee and
        // subject with a later date takes precedence.
        q.start = quotas->isNull(at("STARTDT")) ? QDate(1900, 1, 1) : quotas->getDateTime(at("STARTDT")).toQDateTime().date();
        q.standard = quotas->isNull(at("STANDARDSUM")) ? Currency() : quotas->getCurrency(at("STANDARDSUM"));
        inUse.push_back(std::move(q));
    }
    const std::vector<QuotaPeriod> periods = quotaPeriods(intParam(call, "@Type"), *from, *to);
    if (periods.empty()) return out;
    struct Share {
        QString claim, company, party;
        DateTime day;
        Currency sum;
    };
    QHash<QString, std::vector<Share>> shares; // employee, subject and period
    // Reads whole periods, not just the days asked for: 15 May to 10 June by month takes claims
    // from 1 May up to, but not including, 1 July. The figures left of a quota would otherwise
    // miss part of its period.
    auto claimed = sql.open(QStringLiteral("SELECT S.EmpNo, C.BudgetSubjectNo, C.ChargeExpenseNo, C.pDt, S.ApportSum, V.ComNm, V.CAUnitNm FROM TCA006 S "
                                           "INNER JOIN TCA004 C ON C.ChargeExpenseNo = S.ChargeExpenseNo "
                                           "LEFT OUTER JOIN vca004_BX V ON V.ChargeExpenseNo = C.ChargeExpenseNo "
                                           "WHERE C.BlProcStateNo <> 'MAK' AND C.pDt >= ? AND C.pDt < ? ORDER BY C.pDt, C.ChargeExpenseNo"),
                            {Variant(DateTime::fromQDate(periods.front().start)), Variant(DateTime::fromQDate(periods.back().end))});
    while (claimed->next()) {
        const QDate day = claimed->getDateTime(3).toQDateTime().date();
        // Periods do not overlap, so the first that holds the day is the only one.
        size_t p = 0;
        while (p < periods.size() && !(day >= periods[p].start && day < periods[p].end)) ++p;
        if (p == periods.size()) continue;
        // The same key, with the period's index at the end, is put together again when the quotas
        // look up their shares; both places must trim and join the parts alike.
        const QString key = claimed->getString(0).trimmed() + u'\t' + claimed->getString(1).trimmed() + u'\t' + QString::number(p);
        shares[key].push_back({claimed->getString(2).trimmed(), claimed->isNull(5) ? QString() : claimed->getString(5),
                               claimed->isNull(6) ? QString() : claimed->getString(6), claimed->getDateTime(3),
                               claimed->isNull(4) ? Currency() : claimed->getCurrency(4)});
    }
    const int yearMonth = source.rowAt.value(QStringLiteral("YEARMONTH")), yearMonthNo = source.rowAt.value(QStringLiteral("YEARMONTHNO"));
    for (size_t p = 0; p < periods.size(); ++p) {
        // The quota in force: the latest of the employee's on the subject started before the period ends.
        QHash<QString, const Quota*> inForce;
        for (const Quota& q : inUse) {
            // A quota starting within a period governs all of it. With quotas from 1 January and
            // 15 May, April has only the first, while for May both qualify and the later one wins.
            if (q.start >= periods[p].end) continue;
            const QString key = q.emp + u'\t' + q.subject;
            // On equal start dates the quota read later replaces the earlier one, so exactly one
            // is in force per employee and subject.
            if (const Quota* seen = inForce.value(key); !seen || seen->start <= q.start) inForce.insert(key, &q);
        }
        for (const Quota& q : inUse) {
            const QString key = q.emp + u'\t' + q.subject;
            // Compares addresses, not contents: of an employee's quotas on a subject, only the one
            // chosen above gives rows for this period.
            if (inForce.value(key) != &q) continue;
            const std::vector<Share> taken = shares.value(key + u'\t' + QString::number(p));
            // Summed before any row is written, because each row shows what is left after all the
            // period's shares. A quota of 500 with shares of 200 and 100 gives two rows, both with
            // 200 left; an overdrawn quota shows a negative amount.
            Currency used;
            for (const Share& s : taken) used = used + s.sum;
            // Without a share the claim's columns are null, the expense is zero and the whole
            // quota is left.
            const auto addRow = [&](const Share* s) {
                std::vector<Variant> row = q.row;
                row[size_t(yearMonth)] = Variant(periods[p].name);
                row[size_t(yearMonthNo)] = Variant(periods[p].no);
                row.push_back(s ? Variant(s->claim) : Variant::null());
                row.push_back(s ? Variant(s->company) : Variant::null());
                row.push_back(s ? Variant(s->party) : Variant::null());
                row.push_back(s ? Variant(s->day) : Variant::null());
                row.push_back(Variant(s ? s->sum : Currency()));
                row.push_back(Variant(q.standard - used));
                out->addRow(std::move(row));
            };
            if (taken.empty()) addRow(nullptr);
            for (const Share& s : taken) addRow(&s);
        }
    }
    return out;
}

const QStringList PartyColumns{QStringLiteral("ComNo"), QStringLiteral("DeptNo"), QStringLiteral("EmpNo")};

// The rows of an expense report's temporary table that meet the terms and the operator's limits
// of the report on the columns given, by day and bill.
std::unique_ptr<db::Cursor> limitedRows(const ProcedureCall& call, const QString& report, const QString& day, const QStringList& limited)
{
    // An empty report name asks for the limits to be chosen by the table's columns. The day column
    // given serves both the terms and the order of the rows.
    ProcSql sql(call.connection());
    const QString table = textParam(call, "@ViewName");
    if (!IsReportTempTable(table)) throw EDatabaseError(QStringLiteral("报表的临时表名不对：%1").arg(table));
    ReportTerms terms = ReportTerms::Parse(textParam(call, "@Where"));
    QString limitsOf = report;
    if (limitsOf.isEmpty()) {
        // The shared-cost and the accrual report share the procedure; the accruals' rows name
        // their subject as an accrual subject, the shared costs' as a budget subject.
        auto shape = sql.open(QStringLiteral("SELECT * FROM %1 WHERE 1=2").arg(table));
        bool accruals = false;
        for (int i = 0; i < shape->columnCount(); ++i)
            if (shape->column(i).name.compare(QLatin1String("ChargeSubjectNo"), Qt::CaseInsensitive) == 0) accruals = true;
        limitsOf = accruals ? QStringLiteral("TCA004_JTFYReport") : QStringLiteral("TCA004_FTFYReport");
    }
    addOperatorLimits(call, sql, limitsOf, terms, limited);
    return ReportRowsOf(sql, table, terms, day, {day, QStringLiteral("BlNo")});
}

} // namespace

std::vector<ProcedureDefinition> expenseReportProcedures()
{
    std::vector<ProcedureDefinition> out;
    // Does the steps of limitedRows itself because its rows are ordered by ChargeExpenseNo after
    // the day, not by BlNo.
    out.push_back({QStringLiteral("RCA004Ex"),
                   {returnValue(), input("@Where", ftMemo), input("@ViewName", ftString, 100), input("@DateKind", ftInteger)},
                   [](const ProcedureCall& call) -> std::unique_ptr<db::Cursor> {
                       ProcSql sql(call.connection());
                       const QString table = textParam(call, "@ViewName");
                       if (!IsReportTempTable(table)) throw EDatabaseError(QStringLiteral("报表的临时表名不对：%1").arg(table));
                       ReportTerms terms = ReportTerms::Parse(textParam(call, "@Where"));
                       addOperatorLimits(call, sql, QStringLiteral("TCA004Report"), terms, {QStringLiteral("ComNo"), QStringLiteral("DeptNo"),
                                                                                             QStringLiteral("EmpNo")});
                       // Only 1 selects RenderAccountDt; any other kind falls back to pDt.
                       const QString day = intParam(call, "@DateKind") == 1 ? QStringLiteral("RenderAccountDt") : QStringLiteral("pDt");
                       return ReportRowsOf(sql, table, terms, day, {day, QStringLiteral("ChargeExpenseNo")});
                   }});
    out.push_back({QStringLiteral("RCA002"),
                   {returnValue(), input("@Where", ftMemo), input("@ViewName", ftString, 100), input("@UnAuditing", ftInteger)},
                   [](const ProcedureCall& call) { return budgetSubjectStatistics(call); }});
    out.push_back({QStringLiteral("RCA002_01"),
                   {returnValue(), input("@Where", ftMemo), input("@ViewName", ftString, 100), input("@UnAuditing", ftInteger)},
                   [](const ProcedureCall& call) { return budgetStatistics(call); }});
    out.push_back({QStringLiteral("RCA004_BXFY"),
                   {returnValue(), input("@Where", ftMemo), input("@ViewName", ftString, 100), input("@DateKind", ftInteger)},
                   [](const ProcedureCall& call) {
                       return limitedRows(call, QStringLiteral("TCA004_BXFYReport"),
                                          intParam(call, "@DateKind") == 1 ? QStringLiteral("RenderAccountDt") : QStringLiteral("ApportionDt"), PartyColumns);
                   }});
    // The empty name leaves the choice between the two reports' limits to limitedRows.
    out.push_back({QStringLiteral("RCA004_FTFY"), {returnValue(), input("@Where", ftMemo), input("@ViewName", ftString, 100)},
                   [](const ProcedureCall& call) { return limitedRows(call, QString(), QStringLiteral("ApportionDt"), PartyColumns); }});
    out.push_back({QStringLiteral("RCA029"),
                   {returnValue(), input("@Type", ftInteger), input("@Where", ftMemo), input("@ViewName", ftString, 100)},
                   [](const ProcedureCall& call) { return quotaStatistics(call); }});
    // Limited by department and employee only, so it passes its own list instead of PartyColumns.
    out.push_back({QStringLiteral("RCA027"), {returnValue(), input("@Where", ftMemo), input("@ViewName", ftString, 100)},
                   [](const ProcedureCall& call) {
                       return limitedRows(call, QStringLiteral("TCA027Report"), QStringLiteral("ApplyDt"), {QStringLiteral("DeptNo"), QStringLiteral("EmpNo")});
                   }});
    return out;
}

} // namespace orvia::procedures
