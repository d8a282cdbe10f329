#include "database/procedures/ledger/AreaClosing.h"

#include "database/procedures/ActingOperator.h"
#include "database/procedures/BillKindRight.h"
#include "database/procedures/OperatorRestriction.h"
#include "database/procedures/ProcedureSupport.h"
#include "database/procedures/payroll/IncomeGrant.h"
#include "database/schema/Schema.h"
#include "platform/core/BusinessClock.h"
#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"

#include <QDate>
#include <algorithm>
#include <array>

namespace orvia::procedures {

namespace {

// One area's columns: its state, date and employee in TCC004 and its start date in TAF022.
struct Area {
    const char* name;
    const char* caption;
    const char* kind; // the closing object whose operations 231/232 the operator needs
    const char* column; // TCC004's <column>CheckoutState, <column>CheckoutDt, <column>CheckoutEmpNo
    const char* start; // TAF022's start date of the area
};

constexpr std::array<Area, 7> Areas{{
    {"business", "业务", "TCC004", "Operation", "StartAccountDt"},
    {"fund", "资金", "TCZJ", "Money", "MoneyStartAccountDt"},
    {"expense", "费用", "TCFY", "Charge", "PayoutStartAccountDt"},
    {"asset", "资产", "TCC004_3", "Bankroll", "BankrollStartAccountDt"},
    {"payroll", "工资", "TCC004_4", "Pay", "PayStartAccountDt"},
    {"production", "生产", "TCC004_2", "Produce", "ProduceStartAccountDt"},
    // The operations accounting closes for the whole account set, on the rows without a company, from the month first chosen.
    {"performance", "业绩核算", "TCC004_5", "Operation", nullptr},
}};

bool isArea(const Area& a, const char* name) { return QLatin1String(a.name) == QLatin1String(name); }

constexpr int CloseHandle = 231;
constexpr int ReopenHandle = 232;

const Area& areaOf(const ProcedureCall& call)
{
    const QString name = textParam(call, "@Area").trimmed().toLower();
    for (const Area& a : Areas)
        if (name == QLatin1String(a.name)) return a;
    throw EDatabaseError(QStringLiteral("结账类别“%1”无效。").arg(name));
}

int nextMonth(int ym) { return ym % 100 == 12 ? (ym / 100 + 1) * 100 + 1 : ym + 1; }

QString monthText(int ym) { return QStringLiteral("%1年%2月").arg(ym / 100).arg(ym % 100); }

QString stateColumn(const Area& a) { return QStringLiteral("%1CheckoutState").arg(QLatin1String(a.column)); }

int monthParam(const ProcedureCall& call)
{
    const int year = intParam(call, "@YearFen"), month = intParam(call, "@MonthFen");
    if (year < 1900 || year > 9999 || month < 1 || month > 12) throw EDatabaseError(QStringLiteral("结账年月%1年%2月无效。").arg(year).arg(month));
    return year * 100 + month;
}

// The company's name and the area's start month (0 when the area is not started); refused for an unknown company.
std::pair<QString, int> companyOf(ProcSql& sql, const Area& a, const QString& company)
{
    // The update holds the company for the rest of the transaction, so that closings of it run one after the other.
    if (sql.execute(QStringLiteral("UPDATE TAF022 SET ComNo = ComNo WHERE ComNo = ?"), {company}) < 1)
        throw EDatabaseError(QStringLiteral("公司“%1”不存在。").arg(company));
    auto row = sql.open(QStringLiteral("SELECT MAX(ComNm), MIN(%1) FROM TAF022 WHERE ComNo = ?").arg(QLatin1String(a.start)), {company});
    QString name = company;
    int start = 0;
    if (row->next()) {
        if (!row->isNull(0)) name = row->getString(0).trimmed();
        if (!row->isNull(1)) {
            const QDate d = row->getDateTime(1).date();
            start = d.year() * 100 + d.month();
        }
    }
    return {name, start};
}

int lastClosed(ProcSql& sql, const Area& a, const QString& company)
{
    const auto last = sql.scalar(QStringLiteral("SELECT MAX(YearFen * 100 + MonthFen) FROM TCC004 WHERE ComNo = ? AND %1 = 1").arg(stateColumn(a)), {company});
    return last && !last->isEmpty() ? int(last->toInt64()) : 0;
}

// The operator needs the operation on the area's closing object, for a month inside his permitted dates.
QString requireRight(const ProcedureCall& call, const Area& a, int ym, int handle)
{
    const QString kind = QString::fromLatin1(a.kind);
    std::optional<OperatorLogin> login = requireHandleOnKind(call, kind, handle);
    if (!login) login = requireClientLogin(call);
    if (!login) return QString();
    if (!login->isSuperUser()) {
        const OperatorRestriction r = restrictionOfOperator(call.connection(), login->loginId, objectOfKind(call.connection(), kind));
        // The month is permitted when the permitted range begins by its last day and the month begins by the range's end.
        const QDate firstDay(ym / 100, ym % 100, 1);
        const QString first = firstDay.toString(Qt::ISODate), last = firstDay.addMonths(1).addDays(-1).toString(Qt::ISODate);
        if ((!r.startDate.isEmpty() && last < r.startDate.left(10)) || (!r.endDate.isEmpty() && first > r.endDate.left(10)))
            throw EDatabaseError(QStringLiteral("%1不在您的权限范围内！").arg(monthText(ym)));
    }
    return login->handlerNo.trimmed();
}

// The month as the half-open window [first day, next first day), so that a bill of the last day's last second counts.
std::pair<Variant, Variant> monthWindow(int ym)
{
    const QDate first(ym / 100, ym % 100, 1);
    return {DateTime::fromQDate(first), DateTime::fromQDate(first.addMonths(1))};
}

// Collects the bill numbers the queries answer, each query given the same values.
QStringList blockingBills(ProcSql& sql, const QStringList& queries, const std::vector<Variant>& values)
{
    QStringList numbers;
    for (const QString& q : queries) {
        auto rows = sql.open(q, values);
        while (rows->next()) numbers << rows->getString(0).trimmed();
    }
    return numbers;
}

// Business bills of the month still being entered stop the business close; they are listed by number.
QStringList openBusinessBills(ProcSql& sql, const QString& company, int ym)
{
    static const QStringList kinds = QStringLiteral("TBC001,TBC001_2,TBC001_3,TBC001_4,TBC003,TBC003_2,TBC003_3,TBC003_5,TBC028,TBC028_1,"
                                                    "TBC007,TBC011,TBC034,TBC036")
                                         .split(u',');
    static constexpr const char* BillColumns[] = {"BlNo", "BlKindNo", "ComNo", "BlProcStateNo", "OperationDt"};
    auto tables = sql.open(QStringLiteral("SELECT BlKindNo, TableName FROM TAS030 ORDER BY BlKindNo"), {});
    QStringList queries;
    while (tables->next()) {
        const QString kind = tables->getString(0).trimmed(), table = tables->getString(1).trimmed();
        const auto known = std::find_if(kinds.begin(), kinds.end(), [&kind](const QString& k) { return k.compare(kind, Qt::CaseInsensitive) == 0; });
        if (known == kinds.end()) continue;
        // Only a table of the account set with the bill's columns is read; its name is the schema's, never the row's.
        const schema::Table* t = schema::Schema::accountSet().table(table);
        if (!t || !std::all_of(std::begin(BillColumns), std::end(BillColumns), [t](const char* c) { return t->column(QLatin1String(c)) != nullptr; }))
            continue;
        // The kind written into the text is the list's own, never the row's.
        queries << QStringLiteral("SELECT BlNo FROM %1 WHERE BlKindNo = '%2' AND ComNo = ? AND BlProcStateNo = 'STA' AND OperationDt >= ? "
                                  "AND OperationDt < ? ORDER BY BlNo")
                       .arg(t->name, *known);
    }
    tables.reset();
    const auto [first, after] = monthWindow(ym);
    return blockingBills(sql, queries, {company, first, after});
}

// The bills of an area's month that stop its close, with the refusal that names them; none for an area without such bills.
void refuseOpenBills(ProcSql& sql, const Area& a, const QString& company, const QString& companyName, int ym)
{
    const QString area = QLatin1String(a.name);
    const auto [first, after] = monthWindow(ym);
    QStringList numbers;
    QString refusal;
    if (area == QLatin1String("business")) {
        numbers = openBusinessBills(sql, company, ym);
        refusal = QStringLiteral("%1%2还有未审核的单据（%3），不能结账！");
    } else if (area == QLatin1String("fund")) {
        // Receipts, payments and current-account adjustments of the month not yet finished.
        numbers = blockingBills(sql,
                                {QStringLiteral("SELECT AdjustBlNo FROM TCB005 WHERE ComNo = ? AND SquareDt >= ? AND SquareDt < ? "
                                                "AND COALESCE(BlProcStateNo, '') <> 'END' ORDER BY AdjustBlNo"),
                                 QStringLiteral("SELECT GathBN FROM TCB001 WHERE ComNo = ? AND SquareDt >= ? AND SquareDt < ? "
                                                "AND COALESCE(BlProcStateNo, '') <> 'END' ORDER BY GathBN"),
                                 QStringLiteral("SELECT PayBN FROM TCB002 WHERE ComNo = ? AND SquareDt >= ? AND SquareDt < ? "
                                                "AND COALESCE(BlProcStateNo, '') <> 'END' ORDER BY PayBN")},
                                {company, first, after});
        refusal = QStringLiteral("%1%2存在未结案的单据（%3），不能进行结账操作！");
    } else if (area == QLatin1String("expense")) {
        // Service income settled with the company whose lines have no effective claim yet come first; then the claims not yet in effect.
        numbers = blockingBills(sql,
                                {QStringLiteral("SELECT DISTINCT L.BlNo FROM TBC027 L JOIN TBC003 B ON B.BlKindNo = L.BlKindNo AND B.BlNo = L.BlNo "
                                                "LEFT JOIN TCA004 E ON E.ChargeExpenseNo = L.RelevancyExpenseBN "
                                                "WHERE B.BlKindNo = 'TBC003_4' AND B.SquareManTypeNo = 'GS' AND B.CAUnitNo = ? AND B.OperationDt >= ? "
                                                "AND B.OperationDt < ? AND (L.RelevancyExpenseBN IS NULL OR COALESCE(E.BlProcStateNo, '') <> 'REA') "
                                                "ORDER BY L.BlNo")},
                                {company, first, after});
        refusal = QStringLiteral("%1%2有未转完的关联服务单据（%3），不能进行结账操作！");
        if (numbers.isEmpty()) {
            numbers = blockingBills(sql,
                                    {QStringLiteral("SELECT ChargeExpenseNo FROM TCA004 WHERE ComNo = ? AND RenderAccountDt >= ? AND RenderAccountDt < ? "
                                                    "AND BlProcStateNo IN ('UBD', 'STA', 'INS') ORDER BY ChargeExpenseNo")},
                                    {company, first, after});
            refusal = QStringLiteral("%1%2存在未生效的单据（%3），不能进行结账操作！");
        }
    } else if (area == QLatin1String("payroll")) {
        // Income granted by the company up to the month's end and not yet granted, of earlier months as well.
        numbers = blockingBills(sql,
                                {QStringLiteral("SELECT DISTINCT BlNo FROM TCE002 WHERE GrantComNo = ? AND COALESCE(GrantState, 0) = 0 AND GrantDt IS NOT NULL "
                                                "AND GrantDt < ? ORDER BY BlNo")},
                                {company, after});
        refusal = QStringLiteral("%1结账月（%2）存在未发放的单据（%3），不能进行结账操作！");
    }
    if (!numbers.isEmpty()) throw EDatabaseError(refusal.arg(companyName, monthText(ym), numbers.join(QStringLiteral("，"))));
}

void closeMonth(ProcSql& sql, const Area& a, const QString& company, int ym, const QString& manNo)
{
    const auto [name, start] = companyOf(sql, a, company);
    if (start == 0) throw EDatabaseError(QStringLiteral("%1没有启用%2系统，不能结账！").arg(name, QString::fromUtf8(a.caption)));
    const int last = lastClosed(sql, a, company);
    if (last >= ym) throw EDatabaseError(QStringLiteral("%1%2已经结账，不能重复结账！").arg(name, monthText(ym)));
    const int expected = last ? nextMonth(last) : start;
    if (ym != expected)
        throw EDatabaseError(QStringLiteral("%1%2不是下一个应结账的月份（应结%3），请按月份顺序结账！").arg(name, monthText(ym), monthText(expected)));
    refuseOpenBills(sql, a, company, name, ym);
    // The month's income tax is computed again before the payroll month closes, in the same transaction.
    if (isArea(a, "payroll") && !calculateMonthIncomeTax(sql, QDate(ym / 100, ym % 100, 1)))
        throw EDatabaseError(QStringLiteral("未取到收入的税率或速算扣除数，请设置好所得税率表！"));
    const QString col = QLatin1String(a.column);
    const Variant year(ym / 100), month(ym % 100), now = BusinessClock::now();
    const Variant man = manNo.isEmpty() ? Variant::null() : Variant(manNo);
    const int64_t changed = sql.execute(QStringLiteral("UPDATE TCC004 SET %1CheckoutState = 1, %1CheckoutDt = ?, %1CheckoutEmpNo = ? "
                                                       "WHERE ComNo = ? AND YearFen = ? AND MonthFen = ?")
                                            .arg(col),
                                        {now, man, company, year, month});
    if (changed == 0)
        sql.execute(QStringLiteral("INSERT INTO TCC004 (ComNo, YearFen, MonthFen, %1CheckoutState, %1CheckoutDt, %1CheckoutEmpNo) VALUES (?, ?, ?, 1, ?, ?)")
                        .arg(col),
                    {company, year, month, now, man});
}

void reopenMonth(ProcSql& sql, const Area& a, const QString& company, int ym)
{
    const auto [name, start] = companyOf(sql, a, company);
    const int last = lastClosed(sql, a, company);
    if (last == 0) throw EDatabaseError(QStringLiteral("%1%2系统还没有结账的月份，不能反结账！").arg(name, QString::fromUtf8(a.caption)));
    if (ym != last) throw EDatabaseError(QStringLiteral("%1%2不是最后结账的月份（%3），不能反结账！").arg(name, monthText(ym), monthText(last)));
    const Variant year(ym / 100), month(ym % 100);
    if (sql.scalar(QStringLiteral("SELECT COUNT(*) FROM TCC004 WHERE ComNo = ? AND YearFen = ? AND MonthFen = ? AND TotalCheckoutState = 1"),
                   {company, year, month})
            ->toInt64() > 0)
        throw EDatabaseError(QStringLiteral("%1%2总账已经结账，不能反结账！").arg(name, monthText(ym)));
    const QString col = QLatin1String(a.column);
    if (sql.execute(QStringLiteral("UPDATE TCC004 SET %1CheckoutState = 0, %1CheckoutDt = NULL, %1CheckoutEmpNo = NULL "
                                   "WHERE ComNo = ? AND YearFen = ? AND MonthFen = ? AND %1CheckoutState = 1")
                        .arg(col),
                    {company, year, month}) != 1)
        throw EDatabaseError(QStringLiteral("%1%2反结账失败！").arg(name, monthText(ym)));
    // The asset month reopens without its depreciation: the run of the month is made again before it closes again.
    if (QLatin1String(a.name) == QLatin1String("asset")) {
        const auto [first, after] = monthWindow(ym);
        sql.execute(QStringLiteral("DELETE FROM TCD006 WHERE DepreciMonth >= ? AND DepreciMonth < ? AND BankrollID IN "
                                   "(SELECT U.SysNo FROM TCD009 U INNER JOIN TCD003 B ON B.BlNo = U.BankrollBlNo AND B.BlKindNo = 'TCD003' "
                                   "WHERE B.ComNo = ?)"),
                    {first, after, company});
    }
}

// The set-wide months have rows without a company; they close in order from the month first closed.
void lockSetWideMonths(ProcSql& sql)
{
    // Every company is held, so that two set-wide closings of the account set run one after the other.
    sql.execute(QStringLiteral("UPDATE TAF022 SET ComNo = ComNo"), {});
}

int lastClosedSetWide(ProcSql& sql, const Area& a)
{
    const auto last = sql.scalar(QStringLiteral("SELECT MAX(YearFen * 100 + MonthFen) FROM TCC004 WHERE ComNo IS NULL AND %1 = 1").arg(stateColumn(a)), {});
    return last && !last->isEmpty() ? int(last->toInt64()) : 0;
}

void closeSetWideMonth(ProcSql& sql, const Area& a, int ym, const QString& manNo)
{
    lockSetWideMonths(sql);
    const QString caption = QString::fromUtf8(a.caption);
    const int last = lastClosedSetWide(sql, a);
    if (last >= ym) throw EDatabaseError(QStringLiteral("%1%2已经结账，不能重复结账！").arg(caption, monthText(ym)));
    if (last && ym != nextMonth(last))
        throw EDatabaseError(QStringLiteral("%1%2不是下一个应结账的月份（应结%3），请按月份顺序结账！").arg(caption, monthText(ym), monthText(nextMonth(last))));
    const QString col = QLatin1String(a.column);
    const Variant man = manNo.isEmpty() ? Variant::null() : Variant(manNo);
    sql.execute(QStringLiteral("DELETE FROM TCC004 WHERE ComNo IS NULL AND YearFen = ? AND MonthFen = ?"), {ym / 100, ym % 100});
    sql.execute(QStringLiteral("INSERT INTO TCC004 (ComNo, YearFen, MonthFen, %1CheckoutState, %1CheckoutDt, %1CheckoutEmpNo) VALUES (NULL, ?, ?, 1, ?, ?)")
                    .arg(col),
                {ym / 100, ym % 100, BusinessClock::today(), man});
}

// Only the latest set-wide month reopens, and its row goes.
void reopenSetWideMonth(ProcSql& sql, const Area& a, int ym)
{
    lockSetWideMonths(sql);
    const QString caption = QString::fromUtf8(a.caption);
    const int last = lastClosedSetWide(sql, a);
    if (last == 0) throw EDatabaseError(QStringLiteral("%1系统还没有结账的月份，不能反结账！").arg(caption));
    if (ym != last) throw EDatabaseError(QStringLiteral("%1%2不是最后结账的月份（%3），不能反结账！").arg(caption, monthText(ym), monthText(last)));
    sql.execute(QStringLiteral("DELETE FROM TCC004 WHERE ComNo IS NULL AND YearFen = ? AND MonthFen = ?"), {ym / 100, ym % 100});
}

ProcedureDefinition closingProcedure(const char* name, bool close)
{
    return {QString::fromLatin1(name),
            {returnValue(), input("@Area", ftString, 20), input("@ComNo", ftString, 30), input("@YearFen", ftInteger), input("@MonthFen", ftInteger)},
            [close](const ProcedureCall& call) -> std::unique_ptr<db::Cursor> {
                const Area& a = areaOf(call);
                const int ym = monthParam(call);
                const QString manNo = requireRight(call, a, ym, close ? CloseHandle : ReopenHandle);
                const QString company = textParam(call, "@ComNo").trimmed();
                ProcSql sql(call.connection());
                db::Transaction tx(call.connection());
                if (!a.start)
                    close ? closeSetWideMonth(sql, a, ym, manNo) : reopenSetWideMonth(sql, a, ym);
                else if (close)
                    closeMonth(sql, a, company, ym, manNo);
                else
                    reopenMonth(sql, a, company, ym);
                tx.commit();
                call.setReturnValue(0);
                return nullptr;
            }};
}

} // namespace

std::vector<ProcedureDefinition> areaClosingProcedures()
{
    std::vector<ProcedureDefinition> out;
    out.push_back(closingProcedure("CloseMonth;1", true));
    out.push_back(closingProcedure("ReopenMonth;1", false));
    return out;
}

} // namespace orvia::procedures
