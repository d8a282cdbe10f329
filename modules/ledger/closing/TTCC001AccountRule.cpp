#include "modules/ledger/closing/TTCC001AccountRule.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/checks/ClosedPeriods.h"
#include "framework/data/bills/TBillNumber.h"
#include "framework/forms/input/TBillRunReport.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/MessageBox.h"

namespace orvia::modules::ledger {

namespace {

QString monthText(int year, int month) { return QStringLiteral("%1年%2月").arg(year).arg(month); }

// The month after the last closed one, else the month of the ledger's start; 0 when there is neither.
int nextOpenMonth(TADOConnection& connection, const QString& company)
{
    if (const std::optional<int> last = checks::LastClosedMonth(company, QStringLiteral("TotalCheckoutState"), &connection)) {
        const int next = *last + 1;
        return (next / 12) * 100 + next % 12 + 1;
    }
    auto start = bills::openRows(connection, QStringLiteral("SELECT MIN(TotalStartAccountDt) AS StartDt FROM TAF022 WHERE ComNo = :Com AND StopUseState = 1"),
                                 {{QStringLiteral("Com"), Variant(company)}});
    if (start->Eof() || start->FieldByName(QStringLiteral("StartDt")).IsNull()) return 0;
    const QDate d = start->FieldByName(QStringLiteral("StartDt")).AsDateTime().date();
    return d.year() * 100 + d.month();
}

} // namespace

TTCC001AccountRule::TTCC001AccountRule(TADOConnection& connection) : TRule(&connection)
{
    SetBlKindNo(QStringLiteral("TCC004_1"));
}

void TTCC001AccountRule::SetCloseParams(const QString& comNo, const QString& empNo, int year, int month)
{
    ComNo = Variant(comNo.trimmed());
    EmpNo = Variant(empNo.trimmed());
    Year = year;
    Month = month;
}

void TTCC001AccountRule::Run(int mode)
{
    m_done = 0;
    try {
        DoSave(mode);
    } catch (const Exception& e) {
        WriteOperationLog(Variant(BlKindNo()), ComNo, Variant(mode), Variant(QStringLiteral("增删改操存盘 错误提示：") + e.message()));
        throw;
    }
    if (m_done) WriteOperationLog(Variant(BlKindNo()), ComNo, Variant(mode), Variant(monthText(m_done / 100, m_done % 100)));
}

void TTCC001AccountRule::DoSave(int mode)
{
    if (mode == ClosingModes::Close) CloseMonth();
    else if (mode == ClosingModes::Reopen) ReopenMonth();
}

QString TTCC001AccountRule::companyName(bool inUseOnly) const
{
    auto row = bills::openRows(*Connection(), QStringLiteral("SELECT ComNm FROM TAF022 WHERE ComNo = :Com%1").arg(inUseOnly ? QStringLiteral(" AND StopUseState = 1") : QString()),
                               {{QStringLiteral("Com"), ComNo}});
    return row->Eof() ? ComNo.toStringOr(QString()) : row->FieldByName(QStringLiteral("ComNm")).AsString().trimmed();
}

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
    Year = ym / 100;
    Month = ym % 100;
    const QString year = QString::number(Year), month = QString::number(Month);
    auto check = bills::callProcedure(*Connection(), QStringLiteral("ifCanAccount;1"),
                                      {{QStringLiteral("@year"), Variant(Year)}, {QStringLiteral("@month"), Variant(Month)},
                                       {QStringLiteral("@comNo"), Variant(company)}, {QStringLiteral("@ResultStr"), Variant(QString())}});
    const int code = check->Parameters().ParamByName(QStringLiteral("@RETURN_VALUE")).Value.toIntOr(0);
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
    auto run = bills::callProcedure(*Connection(), QStringLiteral("AccountVoucher;1"),
                                    {{QStringLiteral("@year"), Variant(Year)}, {QStringLiteral("@month"), Variant(Month)},
                                     {QStringLiteral("@comNo"), Variant(company)}, {QStringLiteral("@JZMark"), Variant(true)},
                                     {QStringLiteral("@YJZMark"), Variant(false)}, {QStringLiteral("@TotalCheckoutEmpNo"), EmpNo}});
    const int result = run->Parameters().ParamByName(QStringLiteral("@RETURN_VALUE")).Value.toIntOr(-1);
    const int phrase = result == 0 ? 7208 : result == 1 ? 7206 : result == 2 ? 7207 : 7205;
    if (result == 0) m_done = ym;
    MessageBox(FormatPhrase(GetPhrase(phrase), {year, month}), QString(), MB_OK);
}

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

bool TTCC001AccountRule::CheckPreCloseMonth(const QString& company, const QDate& day)
{
    ComNo = Variant(company.trimmed());
    const bool closedBefore = checks::LastClosedMonth(company.trimmed(), QStringLiteral("TotalCheckoutState"), Connection()).has_value();
    const int ym = nextOpenMonth(*Connection(), company.trimmed());
    Year = ym / 100;
    Month = ym % 100;
    if (ym != 0 && day.isValid() && day >= QDate(Year, Month, 1)) return true;
    if (closedBefore) MessageBox(FormatPhrase(GetPhrase(7784), {day.toString(QStringLiteral("yyyy年M月"))}), QString(), MB_OK | MB_ICONINFORMATION);
    else MessageBox(GetPhrase(7783), QString(), MB_OK | MB_ICONINFORMATION);
    return false;
}

int TTCC001AccountRule::PreCloseMonths(const QString& company, const QDate& day)
{
    ComNo = Variant(company.trimmed());
    int done = 0;
    if (Year <= 0 || Month <= 0) return done;
    const QDate first(Year, Month, 1), last(day.year(), day.month(), 1);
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
            m_done = d.year() * 100 + d.month();
        }
        if (stop) break;
    }
    if (OnProgress) OnProgress(months, months, QString(), true);
    return done;
}

} // namespace orvia::modules::ledger
