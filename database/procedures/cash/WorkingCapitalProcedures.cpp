#include "database/procedures/cash/WorkingCapitalProcedures.h"

#include "database/procedures/ActingOperator.h"
#include "database/procedures/ProcedureSupport.h"
#include "domain/funds/SingleCount.h"
#include "domain/funds/WorkingCapitalItems.h"
#include "platform/core/Exceptions.h"

#include <map>
#include <set>

namespace orvia::procedures {

namespace {

using Pair = std::pair<QString, QString>; // company, key

// "company<TAB>key" lines; a line without its key, or with another control
// character, is refused rather than read as something else.
std::set<Pair> pairsParam(const ProcedureCall& call, const char* name)
{
    std::set<Pair> out;
    for (const QString& line : textParam(call, name).split(u'\n', Qt::SkipEmptyParts)) {
        const QStringList parts = line.split(u'\t');
        const bool clean = std::none_of(line.begin(), line.end(), [](QChar c) { return c.unicode() < 0x20 && c != u'\t' && c != u'\r'; });
        if (parts.size() != 2 || !clean || parts[0].trimmed().isEmpty())
            throw EDatabaseError(QStringLiteral("%1的列表不对：%2").arg(QLatin1String(name), line));
        out.emplace(parts[0].trimmed(), parts[1].trimmed());
    }
    return out;
}

bool flagParam(const ProcedureCall& call, const char* name)
{
    const Variant& v = call.param(QString::fromLatin1(name)).value;
    return !v.isEmpty() && (v.toString() == u"1" || v.toString().compare(u"true", Qt::CaseInsensitive) == 0 || v.toInt() != 0);
}

QDate dateParam(const ProcedureCall& call, const char* name)
{
    const Variant& v = call.param(QString::fromLatin1(name)).value;
    if (v.isEmpty()) throw EDatabaseError(QStringLiteral("没有给出%1！").arg(QLatin1String(name)));
    return v.toDateTime().date();
}

// The first moment after a day: every reading below runs up to it, so a
// movement at any time of the closing day counts.
Variant after(QDate day) { return Variant(DateTime::fromQDate(day.addDays(1))); }

Currency money(const db::Cursor& c, int i) { return c.isNull(i) ? Currency() : c.getCurrency(i); }

struct CurrentAccountOptions {
    bool noGroupCompanies = false;
    bool noSuspended = false;
    bool openOnly = true;
};

// (company, item number) -> signed open amount up to and including the day.
std::map<std::pair<QString, int>, Currency> currentAccountItems(ProcSql& sql, QDate day, const CurrentAccountOptions& o)
{
    QString text = QStringLiteral("SELECT ComNo, GathPayTypeNo, Orientation, SUM(%1) FROM TCC010 WHERE OperationDt < ?")
                       .arg(o.openOnly ? QStringLiteral("NoVerifySum") : QStringLiteral("Sum"));
    if (o.noGroupCompanies) text += QStringLiteral(" AND COALESCE(SquareManTypeNo, '') <> 'GS'");
    if (o.noSuspended) text += QStringLiteral(" AND COALESCE(HangMark, 0) = 0");
    auto rows = sql.open(text + QStringLiteral(" GROUP BY ComNo, GathPayTypeNo, Orientation"), {after(day)});
    std::map<std::pair<QString, int>, Currency> out;
    while (rows->next()) {
        const int orientation = rows->isNull(2) ? 1 : int(rows->getInt64(2));
        const int item = funds::currentAccountItemOf(rows->getString(1), orientation);
        if (item == 0) continue;
        const Currency sum = money(*rows, 3);
        out[{rows->getString(0).trimmed(), item}] += orientation < 0 ? -sum : sum;
    }
    return out;
}

// company -> the value of its booked stock up to and including the day.
std::map<QString, Currency> stockValues(ProcSql& sql, QDate day)
{
    auto rows = sql.open(QStringLiteral("SELECT ComNo, SUM(MIOMark * COALESCE(CostSum, 0)) FROM TBC030 WHERE LegNo IS NOT NULL "
                                        "AND OperationDt < ? GROUP BY ComNo"),
                         {after(day)});
    std::map<QString, Currency> out;
    while (rows->next()) out[rows->getString(0).trimmed()] += money(*rows, 1);
    return out;
}

// account -> (company, balance up to and including the day): the book start
// balance, else the start balance, and every movement the books count once.
std::map<QString, std::pair<QString, Currency>> accountBalances(ProcSql& sql, QDate day)
{
    std::map<QString, std::pair<QString, Currency>> out;
    auto start = sql.open(QStringLiteral("SELECT AccountNo, ComNo, COALESCE(BookMoneyStartBalance, AccountStartBalance, 0) FROM TAC009"));
    while (start->next()) out[start->getString(0).trimmed()] = {start->getString(1).trimmed(), money(*start, 2)};
    start.reset();
    auto moves = sql.open(QStringLiteral("SELECT AccountNo, SUM(ReceiveSum), SUM(PaySum) FROM vcb00_127_Ex WHERE SquareDt < ? AND %1 GROUP BY AccountNo")
                              .arg(funds::singleCountCondition(funds::SingleCount::Books)),
                          {after(day)});
    while (moves->next())
        if (auto it = out.find(moves->getString(0).trimmed()); it != out.end()) it->second.second += money(*moves, 1) - money(*moves, 2);
    return out;
}

std::unique_ptr<db::Cursor> currentAccounts(const ProcedureCall& call)
{
    requireClientLogin(call);
    ProcSql sql(call.connection());
    const Variant& whole = call.param(QStringLiteral("@IfBalance")).value;
    const CurrentAccountOptions options{textParam(call, "@TSquareManTypeNo").trimmed().compare(u"NOGL", Qt::CaseInsensitive) == 0,
                                        flagParam(call, "@NoHang"), whole.isEmpty() || flagParam(call, "@IfBalance")};
    auto rows = std::make_unique<RowsCursor>(std::vector<db::ColumnInfo>{column("id", ftString, 40), column("comno", ftString, 20),
                                                                         column("typefield", ftString, 20), column("sum", ftCurrency)});
    for (const auto& [key, sum] : currentAccountItems(sql, dateParam(call, "@Todate"), options))
        rows->addRow({Variant(QStringLiteral("%1_%2").arg(key.first).arg(key.second)), Variant(key.first),
                      Variant(funds::currentAccountItemText(key.second)), Variant(sum)});
    call.setReturnValue(0);
    return rows;
}

std::unique_ptr<db::Cursor> stockCost(const ProcedureCall& call)
{
    requireClientLogin(call);
    ProcSql sql(call.connection());
    auto rows = std::make_unique<RowsCursor>(std::vector<db::ColumnInfo>{column("id", ftString, 40), column("comno", ftString, 20),
                                                                         column("ItemNo", ftString, 50), column("ItemName", ftString, 20),
                                                                         column("sum", ftCurrency)});
    const QString item = QString::fromLatin1(funds::GoodsInStock.number);
    for (const auto& [company, value] : stockValues(sql, dateParam(call, "@UpperDate")))
        rows->addRow({Variant(company + u'_' + item), Variant(company), Variant(item), Variant(QString::fromUtf8(funds::GoodsInStock.text)), Variant(value)});
    call.setReturnValue(0);
    return rows;
}

std::unique_ptr<db::Cursor> fixedAssets(const ProcedureCall& call)
{
    requireClientLogin(call);
    call.setReturnValue(0);
    // The account set keeps no fixed assets yet: the columns, and no rows.
    return std::make_unique<RowsCursor>(std::vector<db::ColumnInfo>{column("ComNo", ftString, 20), column("bankRollTypeNo", ftString, 20),
                                                                    column("bankRollTypeName", ftString, 50), column("CleanValue", ftCurrency)});
}

std::unique_ptr<db::Cursor> workingCapital(const ProcedureCall& call)
{
    requireClientLogin(call);
    ProcSql sql(call.connection());
    const QDate from = dateParam(call, "@LowerDate"), to = dateParam(call, "@UpperDate");
    const auto periods = workingCapitalPeriods(from, to, intParam(call, "@CaculType"));
    if (periods.size() > 50) throw EDatabaseError(QStringLiteral("按时间单位分割时间范围，产生的区间数不能大于50个。"));
    const std::set<Pair> items = pairsParam(call, "@ComAndItemStr"), accounts = pairsParam(call, "@ComAndAccountStr"),
                         currents = pairsParam(call, "@ComAndWLStr");
    pairsParam(call, "@ComAndZCStr"); // checked; the account set keeps no fixed assets yet
    const CurrentAccountOptions options{flagParam(call, "@NoGL"), flagParam(call, "@NoHang"), true};
    auto rows = std::make_unique<RowsCursor>(std::vector<db::ColumnInfo>{column("PointDt", ftString, 30), column("AccountMoney", ftCurrency),
                                                                         column("WLMoney", ftCurrency), column("CHMoney", ftCurrency),
                                                                         column("ZCMoney", ftCurrency), column("SumMoney", ftCurrency)});
    for (const auto& [label, day] : periods) {
        Currency funds, current, stock;
        for (const auto& [account, balance] : accountBalances(sql, day))
            if (accounts.count({balance.first, account})) funds += balance.second;
        for (const auto& [key, sum] : currentAccountItems(sql, day, options))
            if (currents.count({key.first, QString::number(key.second)})) current += sum;
        const QString goods = QString::fromLatin1(funds::GoodsInStock.number);
        for (const auto& [company, value] : stockValues(sql, day))
            if (items.count({company, goods})) stock += value;
        rows->addRow({Variant(label), Variant(funds), Variant(current), Variant(stock), Variant(Currency()), Variant(funds + current + stock)});
    }
    call.setReturnValue(0);
    return rows;
}

} // namespace

std::vector<std::pair<QString, QDate>> workingCapitalPeriods(QDate from, QDate to, int unit)
{
    std::vector<std::pair<QString, QDate>> out;
    if (!from.isValid() || !to.isValid() || to < from) return out;
    for (QDate start = from; start <= to;) {
        QDate last;
        QString label;
        switch (unit) {
        case 1:
            last = start;
            label = start.toString(QStringLiteral("yyyy-MM-dd"));
            break;
        case 2: // weeks end on Saturday
            last = start.addDays((6 - start.dayOfWeek() + 7) % 7);
            break;
        case 3: {
            const int day = start.day();
            last = day <= 10 ? QDate(start.year(), start.month(), 10)
                 : day <= 20 ? QDate(start.year(), start.month(), 20)
                             : QDate(start.year(), start.month(), start.daysInMonth());
            label = start.toString(QStringLiteral("yyyy-MM")) + (day <= 10 ? QStringLiteral("上旬") : day <= 20 ? QStringLiteral("中旬") : QStringLiteral("下旬"));
            break;
        }
        case 4:
            last = QDate(start.year(), start.month(), start.daysInMonth());
            label = start.toString(QStringLiteral("yyyy-MM"));
            break;
        case 5:
            last = QDate(start.year(), 12, 31);
            label = QString::number(start.year());
            break;
        default: return {};
        }
        if (last > to) last = to;
        if (unit == 2) label = last.toString(QStringLiteral("yyyy-MM-dd"));
        out.emplace_back(label, last);
        start = last.addDays(1);
    }
    return out;
}

std::vector<ProcedureDefinition> workingCapitalProcedures()
{
    std::vector<ProcedureDefinition> out;
    out.push_back({QStringLiteral("PRO_TCC010;1"),
                   {returnValue(), input("@Todate", ftDateTime), input("@TSquareManTypeNo", ftString, 20), input("@NoHang", ftInteger),
                    input("@IfBalance", ftBoolean)},
                   currentAccounts});
    out.push_back({QStringLiteral("CalcuStockCost;1"), {returnValue(), input("@UpperDate", ftDateTime), input("@BillStates", ftMemo)}, stockCost});
    out.push_back({QStringLiteral("RCD009_03;1"), {returnValue(), input("@EndYearMonth", ftString, 20), input("@WhereStr", ftMemo)}, fixedAssets});
    out.push_back({QStringLiteral("CalcuWorkingCapital;1"),
                   {returnValue(), input("@LowerDate", ftDateTime), input("@UpperDate", ftDateTime), input("@CaculType", ftInteger),
                    input("@ComAndItemStr", ftMemo), input("@ComAndAccountStr", ftMemo), input("@ComAndWLStr", ftMemo), input("@ComAndZCStr", ftMemo),
                    input("@BillStates", ftMemo), input("@NoGL", ftInteger), input("@NoHang", ftInteger)},
                   workingCapital});
    return out;
}

} // namespace orvia::procedures
