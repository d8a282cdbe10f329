/*
 * Turns a report cell's formula into a currency amount for one column period. A formula is
 * expanded to comma-separated postfix text, its operands are taken from a value cache or fetched
 * by stored procedures, and the evaluator does the arithmetic. Expansion can call back for cell
 * values, and in the finance mode such a callback may calculate another formula for another month
 * before the outer one goes on. Values are cached by text, period and Condition. The period,
 * companies and finance mode must be set before Prepare, which empties the caches and loads the
 * statement figures.
 */
#include "framework/reports/user/ReportCalculate.h"

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/formula/FormulaEvaluation.h"
#include "platform/db/Field.h"

#include <QRegularExpression>
#include <utility>

namespace orvia {

namespace {

// Postfix tokens are separated by commas, so the commas inside a call's subject list travel as
// this character until ParseCall turns them back.
const QString Placeholder = QString(QChar(formula::CommaPlaceholder));

bool isOperand(const QString& token)
{
    static const QStringList operators{QStringLiteral("+"), QStringLiteral("-"), QStringLiteral("*"), QStringLiteral("/"),
                                       QStringLiteral("("), QStringLiteral(")"), QStringLiteral("@")};
    return !token.trimmed().isEmpty() && !operators.contains(token.trimmed());
}

QDate firstOfMonth(const QDate& d) { return QDate(d.year(), d.month(), 1); }
QDate lastOfMonth(const QDate& d) { return firstOfMonth(d).addMonths(1).addDays(-1); }
// A get-data procedure's arguments by position: from, to, subjects, condition, kind; the rest empty.
void bindFigureArguments(TADOStoredProc& proc, const QDate& from, const QDate& to, const QString& subjects, const QString& condition, int kind)
{
    const Variant values[] = {Variant(DateTime::fromQDate(from)), Variant(DateTime::fromQDate(to)), Variant(subjects), Variant(condition),
                              Variant(kind)};
    int next = 0;
    TParameters& params = proc.Parameters();
    for (int i = 0; i < params.Count(); ++i) {
        TParameter& p = params.Items(i);
        if (p.Direction == pdReturnValue) continue;
        p.SetValue(next < 5 ? values[next] : Variant::null());
        ++next;
    }
}

// The month has to be the first day of a month on both sides, since the lookup compares whole
// dates. Upper case makes the item match however it is written.
std::pair<QString, QDate> financeKey(const QString& item, const QDate& month) { return {item.toUpper(), month}; }

} // namespace

TReportCalculate::TReportCalculate(TADOConnection& connection) : Connection(connection), Info(connection)
{
    Info.OnCellValue = [this](const QString& token, QString& value) {
        // The flag is raised even when no value is found: another period might find one, so the
        // expansion must not be kept for all periods.
        m_cellAsked = true;
        cellValue(token, value);
    };
    readCatalogues();
}

TReportCalculate::~TReportCalculate() = default;

// Runs once, from the constructor, and Prepare does not repeat it, so catalogue changes show only
// in a new calculator. When a function code or expression name occurs twice, the later row wins.
void TReportCalculate::readCatalogues()
{
    auto functions = bills::openRows(Connection, QStringLiteral("SELECT GetDataProcNo, StorageProc FROM TAF224"));
    for (functions->First(); !functions->Eof(); functions->Next())
        m_functions.insert(functions->Fields(0).AsString().trimmed(), functions->Fields(1).AsString().trimmed());
    auto basic = bills::openRows(Connection, QStringLiteral("SELECT TAF223.ExpressionsNo, TAF223.RelevancySubjectList, TAF224.StorageProc FROM TAF223 "
                                                            "LEFT OUTER JOIN TAF224 ON TAF223.GetDataProcNo = TAF224.GetDataProcNo "
                                                            "WHERE TAF223.ExpressionsType = 0"));
    for (basic->First(); !basic->Eof(); basic->Next())
        m_basic.insert(basic->Fields(0).AsString().trimmed(), {basic->Fields(1).AsString().trimmed(), basic->Fields(2).AsString().trimmed()});
    auto subjects = bills::openRows(Connection, QStringLiteral("SELECT SubjectNo, NoPath FROM TAF134 ORDER BY ID"));
    for (subjects->First(); !subjects->Eof(); subjects->Next())
        m_subjects.emplace_back(subjects->Fields(0).AsString().trimmed(), subjects->Fields(1).AsString().trimmed());
}

void TReportCalculate::SetFinanceMode(bool on)
{
    m_financeMode = on;
    Info.CacheDisabled = on;
}

void TReportCalculate::Prepare(const QString&)
{
    Info.ClearExpansions({});
    loadFinanceData();
}

// --- one cell -----------------------------------------------------------------------------------

Variant TReportCalculate::Calculate(const TDataOrigin& origin, const DateTime& start, const DateTime& end, int)
{
    setColumn(start, end);
    const std::optional<Currency> v = CalculateFormula(origin.OriginText);
    return v ? Variant(*v) : Variant();
}

void TReportCalculate::setColumn(const DateTime& start, const DateTime& end)
{
    ColumnFrom = start.serial() != 0 ? start.toQDateTime(Qt::UTC).date() : PeriodFrom;
    // A report column ends at the first moment after its period, while the get-data procedures take their
    // end day whole: the column's last day is the one before, or the next month's first day would be counted.
    const QDateTime after = end.toQDateTime();
    ColumnTo = after.time() == QTime(0, 0) ? after.date().addDays(-1) : after.date();
}

std::optional<Currency> TReportCalculate::CalculateFormula(const QString& formula)
{
    // Each formula is expanded once per run, or once per period when it reads cells.
    const QString postfix = expandCached(formula);
    const std::optional<Currency> v = postfix.isEmpty() ? std::nullopt : evaluateTokens(postfix);
    // A failed calculation is kept as 0 for later lookups of this text, though this caller still
    // gets an empty result.
    m_values.insert(keyOf(formula, ColumnFrom, ColumnTo), v.value_or(Currency()));
    return v;
}

QString TReportCalculate::expandCached(const QString& formula)
{
    // Expansions are kept whole, however long.
    const QString text = formula.toUpper();
    if (const auto it = m_expansions.constFind(text); it != m_expansions.cend()) return *it;
    const Key period = keyOf(text, ColumnFrom, ColumnTo);
    if (const auto it = m_periodExpansions.constFind(period); it != m_periodExpansions.cend()) return *it;
    // A cell's value may itself be calculated (the weighted average's months): the outer expansion keeps its flag.
    const bool outerAsked = std::exchange(m_cellAsked, false);
    QString expanded = Info.Expand(formula, {});
    const bool ofThePeriod = m_cellAsked;
    m_cellAsked = outerAsked || ofThePeriod;
    expanded.remove(u'\t').replace(u',', Placeholder);
    const QString postfix = expanded.isEmpty() ? QString() : Info.ToPostfix(expanded);
    if (postfix.isEmpty()) return {};
    if (ofThePeriod) m_periodExpansions.insert(period, postfix);
    else m_expansions.insert(text, postfix);
    return postfix;
}

// Splits at the first opening bracket of either kind: F1['10,20'] gives code F1 and list 10,20. A
// token with no bracket, nothing before it, or no closing bracket at its end is refused.
bool TReportCalculate::ParseCall(const QString& token, QString& code, QString& list)
{
    code.clear();
    list.clear();
    const qsizetype open = token.indexOf(QRegularExpression(QStringLiteral("[\\[(]")));
    if (open < 1 || !(token.endsWith(u']') || token.endsWith(u')'))) return false;
    code = token.left(open).trimmed();
    list = token.mid(open + 1, token.size() - open - 2);
    list.remove(u'\'').replace(Placeholder, QStringLiteral(","));
    // The catalogue's canonical form names its list.
    list.remove(QStringLiteral("SubjectNo="), Qt::CaseInsensitive);
    return !code.isEmpty();
}

std::optional<Currency> TReportCalculate::evaluateTokens(const QString& postfix)
{
    const auto valueOf = [this](const QString& raw) -> std::optional<Currency> {
        const QString token = raw.trimmed();
        if (const auto n = formula::NumberOf(token)) return n;
        const Key key = keyOf(token, ColumnFrom, ColumnTo);
        // Besides operands this cache holds cell values and whole formulas, so an operand whose
        // text was calculated earlier for the same period and condition takes that result without
        // a procedure call.
        if (const auto it = m_values.constFind(key); it != m_values.cend()) return *it;
        Currency value;
        QString code, list;
        if (const auto basic = m_basic.constFind(token); basic != m_basic.cend()) {
            TADOStoredProc& proc = CalcFunction(basic->second + QStringLiteral(";1"), ExpandSubjects(basic->first), ColumnFrom, ColumnTo, 0);
            if (!proc.Eof() && !proc.Fields(0).IsNull()) value = proc.Fields(0).AsCurrency();
        } else if (ParseCall(token, code, list) && m_functions.contains(code)) {
            TADOStoredProc& proc = CalcFunction(m_functions.value(code), ExpandSubjects(list), ColumnFrom, ColumnTo, 0);
            if (!proc.Eof() && !proc.Fields(0).IsNull()) value = proc.Fields(0).AsCurrency();
        } else {
            return Currency(); // an operand nothing resolves counts 0, and is asked again next time
        }
        m_values.insert(key, value);
        return value;
    };
    // valueOf starts no other formula, so it cannot hand the shared evaluator a second postfix
    // text while this one is being worked through. Nested calculations happen earlier, during
    // expansion.
    Info.Evaluator.SetPostfix(postfix);
    return Info.Evaluator.CalculateExact(valueOf);
}

// Keeps one procedure object per name, so its parameter list is fetched once. The returned
// reference belongs to that cache, and the next call for the same name closes it and runs it
// again, so the caller has to read its figure first.
TADOStoredProc& TReportCalculate::CalcFunction(const QString& procName, const QString& subjects, const QDate& from, const QDate& to, int queryKind)
{
    std::shared_ptr<TADOStoredProc>& kept = m_procedures[procName.toUpper()];
    if (!kept) {
        kept = std::make_shared<TADOStoredProc>();
        kept->SetConnection(&Connection);
        kept->SetProcedureName(procName);
        kept->Parameters().Refresh();
    }
    TADOStoredProc& proc = *kept;
    proc.Close();
    bindFigureArguments(proc, from, to, subjects, Condition, queryKind);
    ++ProcedureCalls;
    proc.Open();
    return proc;
}

// The slashes make the match whole: for entry 10, path /10/1001/ adds its subject, but /100/ adds
// nothing. Repeats are not removed, so an entry whose own path holds its number comes twice.
QString TReportCalculate::ExpandSubjects(const QString& list) const
{
    QString out = list;
    for (const QString& raw : list.split(u',', Qt::SkipEmptyParts)) {
        const QString entry = raw.trimmed();
        if (entry.isEmpty()) continue;
        const QString whole = u'/' + entry + u'/';
        for (const auto& [no, path] : m_subjects)
            if (path.contains(whole, Qt::CaseInsensitive)) out += u',' + no;
    }
    return out;
}

std::unique_ptr<TDataSet> TReportCalculate::OpenSource(const TDataOrigin& origin, const DateTime& start, const DateTime& end)
{
    setColumn(start, end);
    const QStringList tokens = expandCached(origin.OriginText).split(u',', Qt::SkipEmptyParts);
    // Postfix such as A,B,+ has three tokens; only the first is opened, and it must be a
    // catalogued call. Longer formulas give no source.
    if (tokens.isEmpty() || tokens.size() > 3) return nullptr;
    QString code, list;
    if (!ParseCall(tokens.first().trimmed(), code, list) || !m_functions.contains(code)) return nullptr;
    // A separate object rather than a kept one, because the caller owns it and CalcFunction would
    // close a kept one at its next call for that name. Kind 1 is passed here, where single figures
    // are asked for with kind 0.
    auto proc = std::make_unique<TADOStoredProc>();
    proc->SetConnection(&Connection);
    proc->SetProcedureName(m_functions.value(code));
    proc->Parameters().Refresh();
    bindFigureArguments(*proc, ColumnFrom, ColumnTo, ExpandSubjects(list), Condition, 1);
    ++ProcedureCalls;
    proc->Open();
    return proc;
}

// --- item values in the finance mode ----------------------------------------------------------------

void TReportCalculate::cellValue(const QString& token, QString& value)
{
    value.clear();
    if (const auto it = m_values.constFind(keyOf(token, ColumnFrom, ColumnTo)); it != m_values.cend()) {
        value = it->toString();
        return;
    }
    if (!m_financeMode) return;
    const formula::TCellRef ref = formula::ParseCellRef(token);
    const QString prefix = ref.prefix, item = ref.item.trimmed();
    std::optional<Currency> v;
    if (prefix.compare(QLatin1String("JQ"), Qt::CaseInsensitive) == 0) v = weightedAverage(item);
    else if (prefix.isEmpty()) v = financeFigure(item, firstOfMonth(ColumnTo).addMonths(-1));
    if (!v) return;
    value = v->toString();
    m_values.insert(keyOf(token, ColumnFrom, ColumnTo), *v);
}

std::optional<Currency> TReportCalculate::financeFigure(const QString& item, const QDate& month) const
{
    const auto it = m_finance.constFind(financeKey(item, month));
    return it == m_finance.cend() ? std::nullopt : std::optional<Currency>(*it);
}

// Averages the months from the one before PeriodFrom to the one before ColumnTo's month. With
// PeriodFrom 1 January 2024 and ColumnTo 31 March 2024, n is 12 + 2 - 12 + 1 = 3: December,
// January and February. A column ending before the period's first month gives 0.
Currency TReportCalculate::weightedAverage(const QString& item)
{
    const QDate start = firstOfMonth(PeriodFrom).addMonths(-1);
    const QDate end = firstOfMonth(ColumnTo).addMonths(-1);
    const int n = (end.year() - start.year()) * 12 + end.month() - start.month() + 1;
    if (n < 1) return Currency();
    std::vector<Currency> v;
    for (int j = 0; j < n; ++j) {
        const QDate month = start.addMonths(j);
        // A month without a stored figure falls back to a value calculated earlier, then to
        // calculating the item as a formula, which stores the result under this same key.
        if (const auto f = financeFigure(item, month)) v.push_back(*f);
        else if (const auto c = m_values.constFind(keyOf(item, month, lastOfMonth(month))); c != m_values.cend()) v.push_back(*c);
        else v.push_back(calcAndCache(item, month, lastOfMonth(month)));
    }
    // The first month, then each change weighted by the months still to come.
    Currency r = v[0];
    // For 100, 130 and 160 this gives 100 + 30 * 2 / 2 + 30 * 1 / 2 = 145. With one month the loop
    // does not run, so n - 1 is never a zero divisor.
    for (int j = 1; j < n; ++j) r = (v[size_t(j)] - v[size_t(j - 1)]) * Currency::fromInt(n - j) / Currency::fromInt(n - 1) + r;
    return r;
}

Currency TReportCalculate::calcAndCache(const QString& formula, const QDate& from, const QDate& to)
{
    // The month asked for is the month calculated (and kept).
    const QDate keptFrom = ColumnFrom, keptTo = ColumnTo;
    // The calculation below reads its period from these two fields, cache keys included, and an
    // outer expansion may still be running, so both must be put back afterwards.
    ColumnFrom = from;
    ColumnTo = to;
    const std::optional<Currency> v = CalculateFormula(formula);
    ColumnFrom = keptFrom;
    ColumnTo = keptTo;
    return v.value_or(Currency());
}

void TReportCalculate::loadFinanceData()
{
    // The caches are emptied in either mode, since values from the last run would otherwise be
    // reused.
    m_expansions.clear();
    m_periodExpansions.clear();
    m_values.clear();
    m_finance.clear();
    if (!m_financeMode || !PeriodFrom.isValid() || !PeriodTo.isValid()) return;
    QStringList companies = CompanyList;
    if (companies.isEmpty()) {
        auto inUse = bills::openRows(Connection, QStringLiteral("SELECT ComNo FROM TAF022 WHERE StopUseState = 1"));
        for (inUse->First(); !inUse->Eof(); inUse->Next()) companies << inUse->Fields(0).AsString().trimmed();
    }
    if (companies.isEmpty()) return;
    bills::SqlArgs args;
    QStringList marks;
    for (int i = 0; i < companies.size(); ++i) {
        marks << QStringLiteral(":C%1").arg(i);
        args.emplace_back(QStringLiteral("C%1").arg(i), companies[i]);
    }
    // The cap: no later than the month every listed company has stored and closed.
    QDate cap;
    bool capped = true;
    for (const QString& com : companies) {
        auto stored = bills::openRows(Connection, QStringLiteral("SELECT MAX(YearMonth) FROM TAC070 WHERE ComNo = :C"), {{QStringLiteral("C"), com}});
        auto closed = bills::openRows(Connection, QStringLiteral("SELECT MAX(YearFen * 100 + MonthFen) FROM TCC004 WHERE ComNo = :C"),
                                      {{QStringLiteral("C"), com}});
        // One company without a stored or closed month lifts the cap for all, and PeriodTo's month
        // is then the limit.
        if (stored->Fields(0).IsNull() || closed->Fields(0).IsNull()) {
            capped = false;
            break;
        }
        const int period = closed->Fields(0).AsInteger();
        // A closed period of 202403 gives 2024 and 3, so 1 March 2024; the earlier of the two
        // months counts.
        const QDate month = std::min(firstOfMonth(stored->Fields(0).AsDateTime().toQDateTime(Qt::UTC).date()), QDate(period / 100, period % 100, 1));
        cap = cap.isValid() ? std::min(cap, month) : month;
    }
    QDate last = firstOfMonth(PeriodTo);
    if (capped && cap.isValid()) last = std::min(last, cap);
    // Starts a month before the period because plain references and the weighted average both look
    // one month back.
    args.emplace_back(QStringLiteral("F"), DateTime::fromQDate(firstOfMonth(PeriodFrom).addMonths(-1)));
    args.emplace_back(QStringLiteral("T"), DateTime::fromQDate(last));
    auto rows = bills::openRows(Connection,
                                QStringLiteral("SELECT L.ReportProjNo, M.YearMonth, SUM(L.Sum) AS NewSum FROM TAC071 L "
                                               "INNER JOIN TAC070 M ON M.FinanceDataID = L.FinanceDataID "
                                               "WHERE M.ComNo IN (%1) AND M.YearMonth >= :F AND M.YearMonth <= :T "
                                               "GROUP BY L.ReportProjNo, M.YearMonth")
                                    .arg(marks.join(u',')),
                                args);
    // A null sum is stored as 0, which counts as a figure, so no calculation takes its place.
    for (rows->First(); !rows->Eof(); rows->Next())
        m_finance.insert(financeKey(rows->Fields(0).AsString().trimmed(), firstOfMonth(rows->Fields(1).AsDateTime().toQDateTime(Qt::UTC).date())),
                         rows->Fields(2).IsNull() ? Currency() : rows->Fields(2).AsCurrency());
}

} // namespace orvia
