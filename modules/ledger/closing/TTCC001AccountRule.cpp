/*
 * Closes, reopens and pre-closes ledger months for a company and keeps the stored report
 * statements in step with them. Run is the entry for closing and reopening: it goes through DoSave
 * to CloseMonth or ReopenMonth, then logs the month left in m_done or the error. Pre-closing takes
 * two calls, CheckPreCloseMonth and then PreCloseMonths, because the first leaves the starting
 * month in Year and Month for the second. After a successful close or pre-close,
 * RebuildStatementData reads the month marks back from TCC004 to learn how far it may calculate.
 */
#include "modules/ledger/closing/TTCC001AccountRule.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/checks/ClosedPeriods.h"
#include "framework/data/bills/TBillNumber.h"
#include "framework/forms/input/TBillRunReport.h"
#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/MessageBox.h"

#include <algorithm>
#include <map>
#include <vector>

namespace orvia::modules::ledger {

namespace {

QString monthText(int year, int month) { return QStringLiteral("%1年%2月").arg(year).arg(month); }

// The month after the last closed one, else the month of the ledger's start; 0 when there is neither.
int nextOpenMonth(TADOConnection& connection, const QString& company)
{
    // The last closed month is a running count, read here as year × 12 + month − 1, so adding 1
    // crosses a year end by itself. December 2024 is 24299; the next, 24300, gives 24300 / 12 =
    // 2025 and 24300 % 12 + 1 = 1, hence 202501.
    if (const std::optional<int> last = checks::LastClosedMonth(company, QStringLiteral("TotalCheckoutState"), &connection)) {
        const int next = *last + 1;
        return (next / 12) * 100 + next % 12 + 1;
    }
    auto start = bills::openRows(connection, QStringLiteral("SELECT MIN(TotalStartAccountDt) AS StartDt FROM TAF022 WHERE ComNo = :Com AND StopUseState = 1"),
                                 {{QStringLiteral("Com"), Variant(company)}});
    // MIN without GROUP BY answers one row even when no company matches, so it is the NULL test
    // that catches a missing ledger start.
    if (start->Eof() || start->FieldByName(QStringLiteral("StartDt")).IsNull()) return 0;
    const QDate d = start->FieldByName(QStringLiteral("StartDt")).AsDateTime().date();
    return d.year() * 100 + d.month();
}

// Months are compared as dates, so both sides are brought to day 1 first; 17 May 2024 and 1 May
// 2024 then count as the same month.
QDate firstOf(const QDate& d) { return QDate(d.year(), d.month(), 1); }

// Values of ReportObjectNo in TAC061 that the rebuild treats specially: the cash-flow statement
// has its entries checked first, and the other two get an extra month before the company's first
// one.
constexpr int CashFlowStatement = 2022;
constexpr int IncomeStatement = 2013;
constexpr int BalanceSheet = 2015;

} // namespace

// Keeps the best row so far, so the order in which the server returns the versions hardly matters.
// With starts in January 2023 and July 2024, a day in May 2024 gives the first and a day in July
// 2024 the second.
QString GetReportTemplateNo(TADOConnection& connection, int reportObjectNo, const QDate& day)
{
    auto rows = bills::openRows(connection, QStringLiteral("SELECT TemplateNo, StartDt FROM TAC061 WHERE ReportObjectNo = :Object"),
                                {{QStringLiteral("Object"), Variant(reportObjectNo)}});
    QString chosen;
    QDate chosenStart;
    const QDate month = firstOf(day);
    for (rows->First(); !rows->Eof(); rows->Next()) {
        const QDate start = rows->Fields(1).IsNull() ? QDate(1900, 1, 1) : firstOf(rows->Fields(1).AsDateTime().date());
        // Of two versions starting in the same month the one read first stays, because an equal
        // start does not replace it.
        if (start > month || (!chosen.isEmpty() && start <= chosenStart)) continue;
        chosen = rows->Fields(0).AsString().trimmed();
        chosenStart = start;
    }
    return chosen;
}

TTCC001AccountRule::TTCC001AccountRule(TADOConnection& connection) : TRule(&connection)
{
    SetBlKindNo(QStringLiteral("TCC004_1"));
}

// CloseMonth and ReopenMonth work out the month themselves and overwrite Year and Month, so a
// caller that does not know it may pass 0.
void TTCC001AccountRule::SetCloseParams(const QString& comNo, const QString& empNo, int year, int month)
{
    ComNo = Variant(comNo.trimmed());
    EmpNo = Variant(empNo.trimmed());
    Year = year;
    Month = month;
}

void TTCC001AccountRule::Run(int mode)
{
    // Cleared first, so a run that is refused or declined leaves 0 and writes no success entry
    // below.
    m_done = 0;
    try {
        DoSave(mode);
    } catch (const Exception& e) {
        WriteOperationLog(Variant(BlKindNo()), ComNo, Variant(mode), Variant(QStringLiteral("增删改操存盘 错误提示：") + e.message()));
        // Raised again after logging, because telling the operator is left to the caller.
        throw;
    }
    if (m_done) WriteOperationLog(Variant(BlKindNo()), ComNo, Variant(mode), Variant(monthText(m_done / 100, m_done % 100)));
}

// A mode other than these two does nothing, which leaves m_done at 0 and the run without a log
// entry.
void TTCC001AccountRule::DoSave(int mode)
{
    if (mode == ClosingModes::Close) CloseMonth();
    else if (mode == ClosingModes::Reopen) ReopenMonth();
}

// When no row matches, the company's number stands in for its name, so messages still say which
// company is meant. With inUseOnly a stopped company counts as having no row.
QString TTCC001AccountRule::companyName(bool inUseOnly) const
{
    auto row = bills::openRows(*Connection(), QStringLiteral("SELECT ComNm FROM TAF022 WHERE ComNo = :Com%1").arg(inUseOnly ? QStringLiteral(" AND StopUseState = 1") : QString()),
                               {{QStringLiteral("Com"), ComNo}});
    return row->Eof() ? ComNo.toStringOr(QString()) : row->FieldByName(QStringLiteral("ComNm")).AsString().trimmed();
}

// Keeps a fixed order: find the month, ask the server, ask the operator, close, then rebuild the
// statements. A return before the closing call leaves m_done at 0, so Run logs no month.
void TTCC001AccountRule::CloseMonth()
{
    const QString company = ComNo.toStringOr(QString()).trimmed();
    if (company.isEmpty()) return;
    const QString name = companyName(true);
    const int ym = nextOpenMonth(*Connection(), company);
    if (ym == 0) {
        MessageBox(FormatPhrase(GetPhrase(7197), {name}), QString(), MB_OK | MB_ICONINFORMATION);
        return;
    }
    // Set before the checks, so after a refusal they still name the month that was tried.
    Year = ym / 100;
    Month = ym % 100;
    const QString year = QString::number(Year), month = QString::number(Month);
    // @ResultStr is sent empty and read back after the call; of the codes below, 9 is the one
    // whose message uses it.
    auto check = bills::callProcedure(*Connection(), QStringLiteral("ifCanAccount;1"),
                                      {{QStringLiteral("@year"), Variant(Year)}, {QStringLiteral("@month"), Variant(Month)},
                                       {QStringLiteral("@comNo"), Variant(company)}, {QStringLiteral("@ResultStr"), Variant(QString())}});
    const int code = check->Parameters().ParamByName(QStringLiteral("@RETURN_VALUE")).Value.toIntOr(0);
    // Every nonzero code stops the close. One that the switch does not list stops it without a
    // message, because text stays empty.
    if (code != 0) {
        const QString listed = check->Parameters().ParamByName(QStringLiteral("@ResultStr")).Value.toStringOr(QString());
        QString text;
        switch (code) {
        case 1: text = FormatPhrase(GetPhrase(7198), {name, year, month}); break;
        case 2: text = FormatPhrase(GetPhrase(7199), {name, year, month}); break;
        case 3: text = FormatPhrase(GetPhrase(7200), {name, year, month}); break;
        case 4: text = name + year + QStringLiteral("年") + month + QStringLiteral("月还有未记账凭证。"); break;
        case 5: text = name + year + QStringLiteral("年") + month + QStringLiteral("月的凭证借贷不平。"); break;
        case 6: text = FormatPhrase(GetPhrase(7201), {name, year, month}); break;
        case 7: text = FormatPhrase(GetPhrase(7202), {name, year, month}); break;
        case 8: text = GetPhrase(7203); break;
        case 9: text = FormatPhrase(GetPhrase(7640), {name, year, month, listed, QStringLiteral("\r")}); break;
        default: break;
        }
        if (!text.isEmpty()) MessageBox(text, QString(), MB_OK | MB_ICONINFORMATION);
        return;
    }
    if (MessageBox(QStringLiteral("结账公司：") + name + QStringLiteral("\r\n\r\n结账年月：") + monthText(Year, Month) +
                       QStringLiteral("\r\n\r\n您是否要进行结账？"),
                   QString(), MB_OKCANCEL | MB_ICONQUESTION) != IDOK)
        return;
    // The same procedure serves closing, reopening and pre-closing, told apart by two flags:
    // @JZMark is true to close and false to reopen, and @YJZMark is true when the close is a
    // pre-close.
    auto run = bills::callProcedure(*Connection(), QStringLiteral("AccountVoucher;1"),
                                    {{QStringLiteral("@year"), Variant(Year)}, {QStringLiteral("@month"), Variant(Month)},
                                     {QStringLiteral("@comNo"), Variant(company)}, {QStringLiteral("@JZMark"), Variant(true)},
                                     {QStringLiteral("@YJZMark"), Variant(false)}, {QStringLiteral("@TotalCheckoutEmpNo"), EmpNo}});
    // A return value that cannot be read becomes -1, which falls to the general phrase 7205 and is
    // not taken for success.
    const int result = run->Parameters().ParamByName(QStringLiteral("@RETURN_VALUE")).Value.toIntOr(-1);
    const int phrase = result == 0 ? 7208 : result == 1 ? 7206 : result == 2 ? 7207 : 7205;
    // Set before the statements are rebuilt, so DoneMonth still gives the month if the rebuild
    // throws, while Run logs the error in place of the month.
    if (result == 0) m_done = ym;
    MessageBox(FormatPhrase(GetPhrase(phrase), {year, month}), QString(), MB_OK);
    // Has to follow the close: mode 0 calculates up to the highest month marked closed in TCC004,
    // and this month counts once it carries the mark.
    if (result == 0) RebuildStatementData(0, {company});
}

// Takes the first row of a descending list, so the month is the newest closed one whatever Year
// and Month held. The name is looked up without the in-use test, so a stopped company is still
// named in the question. Unlike closing, this does not touch the stored statements.
void TTCC001AccountRule::ReopenMonth()
{
    const QString company = ComNo.toStringOr(QString()).trimmed();
    if (company.isEmpty()) return;
    const QString name = companyName(false);
    auto last = bills::openRows(*Connection(),
                                QStringLiteral("SELECT YearFen, MonthFen FROM TCC004 WHERE ComNo = :Com AND TotalCheckoutState = 1 "
                                               "ORDER BY YearFen DESC, MonthFen DESC"),
                                {{QStringLiteral("Com"), Variant(company)}});
    if (last->Eof()) {
        MessageBox(FormatPhrase(GetPhrase(7195), {name}), QString(), MB_OK | MB_ICONINFORMATION);
        return;
    }
    Year = last->FieldByName(QStringLiteral("YearFen")).AsInteger();
    Month = last->FieldByName(QStringLiteral("MonthFen")).AsInteger();
    if (MessageBox(QStringLiteral("是否对") + name + QStringLiteral("--总账系统") + monthText(Year, Month) + QStringLiteral("进行反结账？"), QString(),
                   MB_OKCANCEL | MB_ICONQUESTION) != IDOK)
        return;
    auto run = bills::callProcedure(*Connection(), QStringLiteral("AccountVoucher;1"),
                                    {{QStringLiteral("@year"), Variant(Year)}, {QStringLiteral("@month"), Variant(Month)},
                                     {QStringLiteral("@comNo"), Variant(company)}, {QStringLiteral("@JZMark"), Variant(false)},
                                     {QStringLiteral("@YJZMark"), Variant(false)}, {QStringLiteral("@TotalCheckoutEmpNo"), EmpNo}});
    // A month that is no longer the last closed one is not taken back.
    if (run->Parameters().ParamByName(QStringLiteral("@RETURN_VALUE")).Value.toIntOr(-1) == 0) m_done = Year * 100 + Month;
    else MessageBox(FormatPhrase(GetPhrase(7205), {QString::number(Year), QString::number(Month)}), QString(), MB_OK | MB_ICONINFORMATION);
}

// Finds the first month by the final close mark alone, so months already pre-closed are gone
// through again. If March 2024 is the next open month, a day from 1 March 2024 on is accepted and
// 29 February 2024 is refused.
bool TTCC001AccountRule::CheckPreCloseMonth(const QString& company, const QDate& day)
{
    ComNo = Variant(company.trimmed());
    const bool closedBefore = checks::LastClosedMonth(company.trimmed(), QStringLiteral("TotalCheckoutState"), Connection()).has_value();
    const int ym = nextOpenMonth(*Connection(), company.trimmed());
    Year = ym / 100;
    Month = ym % 100;
    // The test of ym comes first because with 0 there is no month from which to build the date.
    if (ym != 0 && day.isValid() && day >= QDate(Year, Month, 1)) return true;
    if (closedBefore) MessageBox(FormatPhrase(GetPhrase(7784), {day.toString(QStringLiteral("yyyy年M月"))}), QString(), MB_OK | MB_ICONINFORMATION);
    else MessageBox(GetPhrase(7783), QString(), MB_OK | MB_ICONINFORMATION);
    return false;
}

// Relies on CheckPreCloseMonth having been called for the same company, since Year and Month hold
// the first month to do; zeros there end the call at once with nothing done.
int TTCC001AccountRule::PreCloseMonths(const QString& company, const QDate& day)
{
    ComNo = Variant(company.trimmed());
    int done = 0;
    if (Year <= 0 || Month <= 0) return done;
    const QDate first(Year, Month, 1), last(day.year(), day.month(), 1);
    // Counts both end months: November 2024 to February 2025 is 1 × 12 + 2 − 11 + 1 = 4.
    const int months = (last.year() - first.year()) * 12 + last.month() - first.month() + 1;
    int step = 0;
    for (QDate d = first; d <= last; d = d.addMonths(1), ++step) {
        // A cancel seen while the month is shown stops the run once the month is done.
        const bool stop = OnProgress && OnProgress(months, step, monthText(d.year(), d.month()) + QStringLiteral("预结账"), false);
        auto run = bills::callProcedure(*Connection(), QStringLiteral("AccountVoucher;1"),
                                        {{QStringLiteral("@year"), Variant(d.year())}, {QStringLiteral("@month"), Variant(d.month())},
                                         {QStringLiteral("@comNo"), ComNo}, {QStringLiteral("@JZMark"), Variant(true)},
                                         {QStringLiteral("@YJZMark"), Variant(true)}, {QStringLiteral("@TotalCheckoutEmpNo"), EmpNo}});
        // A month the server refuses is passed over; the next one then follows no pre-closed month and is refused too.
        if (run->Parameters().ParamByName(QStringLiteral("@RETURN_VALUE")).Value.toIntOr(-1) == 0) {
            ++done;
            // Overwritten by each accepted month, so it ends as the latest one.
            m_done = d.year() * 100 + d.month();
        }
        if (stop) break;
    }
    if (OnProgress) OnProgress(months, months, QString(), true);
    // Mode 1 measures by the pre-close mark, so the months just done are included. When none was
    // accepted there is nothing new to calculate.
    if (done > 0) RebuildStatementData(1, {ComNo.toStringOr(QString())});
    return done;
}

// Stops at the first formula that fails, after naming it to the operator. Items with an empty
// formula are skipped, and a template without formulas passes. An exception from CheckItemFormula
// is the sign of a bad formula, whatever raised it, while a failure of the query itself goes on to
// the caller.
bool TTCC001AccountRule::checkTemplateFormulas(const QString& templateNo, const QString& templateName)
{
    // Each formula read by the server's own reader, as the statement reads it.
    auto rows = bills::openRows(*Connection(), QStringLiteral("SELECT I.ReportProjName, F.Expressions FROM TAF222 F INNER JOIN TAC028 I "
                                                              "ON I.ReportProjNo = F.ReportProjNo WHERE I.TemplateNo = :T ORDER BY I.NoPath"),
                                {{QStringLiteral("T"), Variant(templateNo)}});
    for (rows->First(); !rows->Eof(); rows->Next()) {
        const QString formula = rows->Fields(1).AsString().trimmed();
        if (formula.isEmpty()) continue;
        try {
            bills::callProcedure(*Connection(), QStringLiteral("CheckItemFormula;1"), {{QStringLiteral("@Expressions"), Variant(formula)}});
        } catch (const Exception&) {
            MessageBox(templateName + u'.' + rows->Fields(0).AsString().trimmed() + QStringLiteral(" 的公式设置错误,\r\n该报表不能结账。"), QString(),
                       MB_OK | MB_ICONINFORMATION);
            return false;
        }
    }
    return true;
}

// Passes when no waiting entry is left in the period. Otherwise it looks for the cause: subjects
// that no item of the template is linked to are listed for setup, and when links cover them all,
// the operator is told to assign the entries. Both cases refuse the statement.
bool TTCC001AccountRule::checkCashFlowItems(const QString& templateNo, const QString& company, const QString& companyName, const QDate& from,
                                            const QDate& to)
{
    const QString caption = companyName + QStringLiteral("不能现金流量结账");
    // The counter-entries of posted vouchers that move cash, still without their item.
    const QString waitingRows = QStringLiteral("FROM TCC002 L INNER JOIN TCC001 V ON V.VoucherID = L.VoucherID "
                                               "INNER JOIN TAF134 S ON S.SubjectNo = L.SubjectNo WHERE V.ComNo = :Com AND V.EnterManNo <> '' "
                                               "AND V.VoucherDt >= :From AND V.VoucherDt < :To AND COALESCE(S.CashMark, 0) <> 1 "
                                               "AND (L.CashProjNo IS NULL OR L.CashProjNo = '') AND EXISTS (SELECT 1 FROM TCC002 K "
                                               "INNER JOIN TAF134 C ON C.SubjectNo = K.SubjectNo WHERE K.VoucherID = L.VoucherID AND C.CashMark = 1)");
    // The upper bound is the first day of the month after `to` and is itself excluded, so entries
    // dated on the last day count at whatever time. March to May 2024 becomes from 1 March up to,
    // but without, 1 June. Both queries below share these bounds and the same conditions.
    const bills::SqlArgs range{{QStringLiteral("Com"), Variant(company)}, {QStringLiteral("From"), Variant(DateTime::fromQDate(firstOf(from)))},
                               {QStringLiteral("To"), Variant(DateTime::fromQDate(firstOf(to).addMonths(1)))}};
    int waiting = 0;
    // Subject (code and name) → the sides of its waiting rows that no link of the template's items covers.
    std::map<QString, QStringList> unlinked;
    try {
        auto rows = bills::openRows(*Connection(), QStringLiteral("SELECT COUNT(*) ") + waitingRows, range);
        waiting = rows->Eof() ? 0 : rows->Fields(0).AsInteger();
        // Links and subjects are fetched just to explain a refusal, so a period with nothing
        // waiting costs one query.
        if (waiting > 0) {
            struct Link {
                QString subject;
                bool debit;
            };
            std::vector<Link> links;
            auto linked = bills::openRows(*Connection(), QStringLiteral("SELECT K.SubjectNo, K.CashFlowDirec FROM TAC037 K WHERE K.CashProjNo IN "
                                                                        "(SELECT ReportProjNo FROM TAC028 WHERE TemplateNo = :T)"),
                                          {{QStringLiteral("T"), Variant(templateNo)}});
            // A link without a direction counts as credit, since debit needs the value 1.
            for (linked->First(); !linked->Eof(); linked->Next())
                links.push_back({linked->Fields(0).AsString().trimmed(), !linked->Fields(1).IsNull() && linked->Fields(1).AsInteger() == 1});
            auto pairs = bills::openRows(*Connection(),
                                         QStringLiteral("SELECT DISTINCT S.SubjectCode, S.SubjectName, S.NoPath, L.JDOrientation ") + waitingRows, range);
            for (pairs->First(); !pairs->Eof(); pairs->Next()) {
                // A link on the subject or on one of its parents, on the row's side, collects the row.
                const QString path = pairs->Fields(2).AsString().trimmed();
                const bool debit = pairs->Fields(3).AsInteger() == 1;
                // The slashes on both sides make the match a whole step of the path: subject 12 is
                // found in /1/12/ but not in /1/120/.
                const bool covered = std::any_of(links.begin(), links.end(), [&](const Link& l) {
                    return l.debit == debit && path.contains(u'/' + l.subject + u'/');
                });
                if (covered) continue;
                // The first use of a subject creates its empty list, and the map's order by this
                // text becomes the order of the message.
                QStringList& sides = unlinked[pairs->Fields(0).AsString().trimmed() + u' ' + pairs->Fields(1).AsString().trimmed()];
                sides << (debit ? QStringLiteral("借") : QStringLiteral("贷"));
            }
        }
    } catch (const Exception&) {
        // A check that cannot run passes nothing.
        MessageBox(QStringLiteral("数据检测超时，请重试。"), caption, MB_OK);
        return false;
    }
    if (waiting == 0) return true;
    if (!unlinked.empty()) {
        QString text = QStringLiteral("请在公式设置中设置以下科目对应的现金项目：");
        for (auto& [subject, sides] : unlinked) {
            // The same side can come twice for one text, as the DISTINCT also covers NoPath.
            // Sorting puts 借 before 贷 whatever order the rows had.
            sides.sort();
            sides.removeDuplicates();
            text += QStringLiteral("\r\n") + subject + QStringLiteral(" (") + sides.join(QStringLiteral("、")) + u')';
        }
        MessageBox(text, caption, MB_OK);
        return false;
    }
    // Reached when the links cover every waiting subject: the setup is complete, but the entries
    // themselves still carry no item.
    MessageBox(companyName + QStringLiteral("该期间有未归集现金项目的分录，不能现金流量结账!\r\n请归集分录，并在总账结账中重新结账报表。"), caption, MB_OK);
    return false;
}

int TTCC001AccountRule::DeleteStatementData(const QStringList& companies, const QStringList& templates, const QDate& from, const QDate& to)
{
    // The procedure is given real dates, so an open end becomes a bound far outside ordinary
    // ledger months.
    const QDate first = from.isValid() ? firstOf(from) : QDate(1900, 1, 1), last = to.isValid() ? firstOf(to) : QDate(9999, 12, 1);
    bills::callProcedure(*Connection(), QStringLiteral("DeleteStatementData;1"),
                         {{QStringLiteral("@TemplateNo"), Variant(templates.join(u','))}, {QStringLiteral("@ComNo"), Variant(companies.join(u','))},
                          {QStringLiteral("@BeginDate"), Variant(DateTime::fromQDate(first))},
                          {QStringLiteral("@EndDate"), Variant(DateTime::fromQDate(last))}});
    // An open end goes on as an invalid date and not as the far bound above, because
    // RebuildStatementData tests isValid to decide whether a limit was given.
    return RebuildStatementData(0, companies, templates, from.isValid() ? first : QDate(), to.isValid() ? last : QDate());
}

// Goes through the companies and their templates and gives CalcStatementData one range of months
// for each pair with work to do. The range s to e starts as the ledger's first month to the last
// marked month, then is narrowed by what is stored, the template's own months and from/to. A range
// left empty is skipped.
int TTCC001AccountRule::RebuildStatementData(int mode, const QStringList& companies, const QStringList& templates, const QDate& from, const QDate& to)
{
    // The progress display closes however the run ends.
    struct Finish {
        const std::function<bool(int, int, const QString&, bool)>& progress;
        ~Finish()
        {
            if (progress) progress(1, 1, QString(), true);
        }
    } finish{OnProgress};
    if (OnProgress && OnProgress(100, 1, QStringLiteral("数据初始化"), false)) return 0;
    struct Template {
        QString no, name;
        int object = 0;
        // Start is the first day of a month, so an end is the last day of the month before the
        // next start: with versions from January 2023 and July 2024, the first ends on 30 June
        // 2024.
        QDate start, end; // end invalid: open
    };
    std::vector<Template> all;
    auto rows = bills::openRows(*Connection(), QStringLiteral("SELECT TemplateNo, TemplateName, ReportObjectNo, StartDt FROM TAC061 ORDER BY ReportObjectNo, StartDt"));
    for (rows->First(); !rows->Eof(); rows->Next())
        all.push_back({rows->Fields(0).AsString().trimmed(), rows->Fields(1).AsString().trimmed(), rows->Fields(2).AsInteger(),
                       rows->Fields(3).IsNull() ? QDate(1900, 1, 1) : firstOf(rows->Fields(3).AsDateTime().date()), {}});
    // A version ends the month before the next version of its object starts.
    for (Template& t : all)
        for (const Template& later : all)
            if (later.object == t.object && later.start > t.start && (!t.end.isValid() || later.start.addDays(-1) < t.end)) t.end = later.start.addDays(-1);
    // Picked after the ends are worked out over all versions, because a later version that was not
    // asked for still ends an earlier one that was.
    std::vector<Template> chosen;
    for (const Template& t : all)
        if (templates.isEmpty() || templates.contains(t.no)) chosen.push_back(t);
    // Formulas are checked before anything is stored: a template that cannot be read is left out.
    std::erase_if(chosen, [this](const Template& t) { return !checkTemplateFormulas(t.no, t.name); });
    if (chosen.empty()) return 0;

    // A company without a ledger start is left out, since its range would have no first month.
    auto firms = bills::openRows(*Connection(), QStringLiteral("SELECT ComNo, ComNm, TotalStartAccountDt FROM TAF022 WHERE TotalStartAccountDt IS NOT NULL ORDER BY ComNo"));
    struct Company {
        QString no, name;
        QDate start;
    };
    std::vector<Company> firmList;
    for (firms->First(); !firms->Eof(); firms->Next()) {
        const QString no = firms->Fields(0).AsString().trimmed();
        if (companies.isEmpty() || companies.contains(no))
            firmList.push_back({no, firms->Fields(1).AsString().trimmed(), firstOf(firms->Fields(2).AsDateTime().date())});
    }
    // A column name cannot be a bound parameter, so it is put into the SQL text; it is always one
    // of these two constants.
    const QString lastMark = mode == 0 ? QStringLiteral("TotalCheckoutState") : QStringLiteral("TotalBeforehandCheckoutMark");
    int stored = 0, step = 0;
    // An upper bound for the progress bar: a company with no marked month is passed over without
    // advancing step.
    const int steps = int(firmList.size() * chosen.size());
    for (const Company& c : firmList) {
        auto last = bills::openRows(*Connection(), QStringLiteral("SELECT MAX(YearFen * 100 + MonthFen) FROM TCC004 WHERE ComNo = :Com AND %1 = 1").arg(lastMark),
                                    {{QStringLiteral("Com"), Variant(c.no)}});
        // MAX gives NULL when no month of the company carries the mark, and then there is no month
        // up to which to calculate.
        if (last->Eof() || last->Fields(0).IsNull()) continue;
        const int lastYm = last->Fields(0).AsInteger();
        QDate limit(lastYm / 100, lastYm % 100, 1);
        if (to.isValid() && firstOf(to) >= c.start && firstOf(to) < limit) limit = firstOf(to);
        if (limit < c.start) continue;
        for (const Template& t : chosen) {
            ++step;
            QDate s = c.start;
            QDate e = limit;
            // The month after the template's latest stored statement of the company (the last one again at the limit).
            bills::SqlArgs latestArgs{{QStringLiteral("T"), Variant(t.no)}, {QStringLiteral("Com"), Variant(c.no)},
                                      {QStringLiteral("Start"), Variant(DateTime::fromQDate(c.start))}};
            // The argument and the condition in the SQL must appear together. With from given,
            // statements stored for later months are disregarded, so they cannot push the start
            // beyond the month asked for.
            if (from.isValid()) latestArgs.emplace_back(QStringLiteral("From"), Variant(DateTime::fromQDate(from)));
            auto latest = bills::openRows(*Connection(),
                                          QStringLiteral("SELECT MAX(YearMonth) FROM TAC070 WHERE ReportTemplateNo = :T AND ComNo = :Com AND YearMonth >= :Start%1")
                                              .arg(from.isValid() ? QStringLiteral(" AND YearMonth <= :From") : QString()),
                                          latestArgs);
            if (!latest->Eof() && !latest->Fields(0).IsNull()) {
                s = firstOf(latest->Fields(0).AsDateTime().date()).addMonths(1);
                // With a limit of May 2024, statements stored up to February start again at March,
                // while those stored up to April or May both start at May.
                if (s >= limit) s = limit;
            }
            if (t.start > limit) continue;
            if (t.start > s) s = t.start;
            if (t.end.isValid() && t.end < e) e = firstOf(t.end);
            if (from.isValid() && firstOf(from) > s) s = firstOf(from);
            if (to.isValid() && firstOf(to) < e && firstOf(to) >= s) e = firstOf(to);
            // Drops a version that is over and complete: ended in June 2024 and stored up to June,
            // with a limit of September, it has s in July and e in June.
            if (s > e) continue;
            // Tested last because the check shows messages; a template with no months left to
            // calculate must not bring them up.
            if (t.object == CashFlowStatement &&
                (GetReportTemplateNo(*Connection(), CashFlowStatement, limit) != t.no || !checkCashFlowItems(t.no, c.no, c.name, s, limit)))
                continue;
            if (OnProgress) OnProgress(std::max(steps, 1), step, QStringLiteral("正在结") + c.name + t.name + QStringLiteral("的账。"), false);
            // Takes first days of months; a single month is given as the same date twice.
            const auto calc = [&](const QDate& begin, const QDate& end) {
                bills::callProcedure(*Connection(), QStringLiteral("CalcStatementData;1"),
                                     {{QStringLiteral("@TemplateNo"), Variant(t.no)}, {QStringLiteral("@ComNo"), Variant(c.no)},
                                      {QStringLiteral("@BeginDate"), Variant(DateTime::fromQDate(begin))},
                                      {QStringLiteral("@EndDate"), Variant(DateTime::fromQDate(end))}});
            };
            // The company's first month: the income statement of the month before it as well, and the
            // balance sheet of the December before it (the openings less what the year moved before them).
            const bool first = s == c.start;
            // For a ledger starting in April 2024 this calculates December 2023 alone, and the
            // call below goes on from April. A January start needs no separate call, as December
            // is then the month just before.
            if (first && t.object == BalanceSheet && s.month() != 1) calc(QDate(s.year() - 1, 12, 1), QDate(s.year() - 1, 12, 1));
            // With an April 2024 start the income statement begins at March and the balance sheet
            // at April; with a January 2024 start the income statement begins at January and the
            // balance sheet at December 2023.
            calc((first && t.object == IncomeStatement && s.month() != 1) || (first && t.object == BalanceSheet && s.month() == 1) ? s.addMonths(-1) : s, e);
            // Counts a template once for each company, however many months or calls it took.
            ++stored;
        }
    }
    return stored;
}

} // namespace orvia::modules::ledger
