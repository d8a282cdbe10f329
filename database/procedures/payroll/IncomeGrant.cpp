#include "database/procedures/payroll/IncomeGrant.h"

#include "database/procedures/ActingOperator.h"
#include "database/procedures/OperatorRights.h"
#include "database/procedures/ProcedureSupport.h"
#include "database/schema/Schema.h"
#include "database/schema/declarations/PayrollDeclaration.h"
#include "platform/core/Exceptions.h"
#include "platform/db/drivers/ExactDecimal.h"

#include <QDate>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <map>

namespace orvia::procedures {

namespace {

using schema::declarations::IncomeGrantHandle;
using schema::declarations::IncomeGrantObject;

constexpr int Chunk = 400;

// Months counted from year 0, as YEAR * 12 + MONTH - 1.
int monthIndex(const QDate& d) { return d.year() * 12 + d.month() - 1; }
QDate monthStart(int index) { return QDate(index / 12, index % 12 + 1, 1); }
QString monthText(int index) { return QStringLiteral("%1年%2月").arg(index / 12).arg(index % 12 + 1, 2, 10, QChar(u'0')); }

// Runs `body` for each slice of the codes with its "?" list and values.
template <class Body>
void inSlices(const QStringList& codes, Body body)
{
    for (qsizetype at = 0; at < codes.size(); at += Chunk) {
        const QStringList slice = codes.mid(at, Chunk);
        std::vector<Variant> values(slice.begin(), slice.end());
        body(parameterMarks(slice.size()), values);
    }
}

void requireGrantRight(const ProcedureCall& call)
{
    requirePayrollOperation(call, IncomeGrantObject, IncomeGrantHandle, QStringLiteral("收入发放"), QStringLiteral("发放"));
}

// The last month whose payroll is closed, as a month index.
std::optional<int> lastClosedPayMonth(ProcSql& sql)
{
    const auto last = sql.scalar(QStringLiteral("SELECT MAX(YearFen * 12 + MonthFen - 1) FROM TCC004 WHERE PayCheckoutState = 1"));
    if (!last || last->isNull()) return std::nullopt;
    return int(last->toInt64());
}

QString closedMonthRefusal(int closed)
{
    return QStringLiteral("当前最后结账日期为[%1]，发放日期不能小于最后结账日期！").arg(monthText(closed));
}

int64_t rateMillionths(const Variant& v)
{
    switch (v.type()) {
    case VarType::Double: return std::llround(v.toDouble() * 1e6);
    case VarType::Currency: return v.toCurrency().scaled() * 100;
    case VarType::SmallInt: case VarType::Integer: case VarType::Int64: return v.toInt64() * 1000000;
    default: {
        const QByteArray text = v.toString().toLatin1();
        const auto d = db::ExactDecimal::fromText(text.constData(), int(text.size()));
        if (!d) return 0;
        const auto six = d->rounded(6).withPlaces(6);
        return six ? int64_t(six->digits) : 0;
    }
    }
}

std::vector<TaxLevel> taxLevels(ProcSql& sql)
{
    std::vector<TaxLevel> out;
    auto rows = sql.open(QStringLiteral("SELECT TaxrateLeveled, IncomeUpperLimit, Taxrate, SCalcDSum FROM TAC057 WHERE TaxrateKind = 0 "
                                        "ORDER BY TaxrateLeveled"));
    while (rows->next())
        out.push_back({int(rows->getInt64(0)), rows->isNull(1) ? Currency() : rows->getCurrency(1), rows->isNull(2) ? 0 : rateMillionths(rows->value(2)),
                       rows->isNull(3) ? Currency() : rows->getCurrency(3)});
    return out;
}

// a / b rounded half to even.
__int128 divideHalfEven(__int128 a, __int128 b)
{
    if (b < 0) a = -a, b = -b;
    __int128 q = a / b;
    const __int128 r = a % b, away = r < 0 ? -r : r;
    if (away * 2 > b || (away * 2 == b && q % 2 != 0)) q += a < 0 ? -1 : 1;
    return q;
}

constexpr int64_t FenScale = Currency::Scale / 100;

struct TaxRow {
    QString incomeId;
    Currency taxable; // what the row adds to the month's taxable income
};

// Stores the rows' taxes a slice at a time: the rows without tax in one
// statement, the others in one that picks each row's tax by its ID.
void writeTaxes(ProcSql& sql, const QStringList& untaxed, const std::vector<std::pair<QString, Currency>>& taxed)
{
    inSlices(untaxed, [&](const QString& list, std::vector<Variant>& values) {
        sql.execute(QStringLiteral("UPDATE TCE002 SET IncomeTaxSum = 0 WHERE IncomeID IN (%1)").arg(list), std::span<const Variant>(values));
    });
    // Each row is matched against the IDs of its slice (a case-blind compare on
    // PostgreSQL): the work grows with the slice's square, so slices stay small.
    constexpr size_t TaxSlice = 50;
    for (size_t at = 0; at < taxed.size(); at += TaxSlice) {
        const size_t n = std::min(TaxSlice, taxed.size() - at);
        QString cases;
        std::vector<Variant> args;
        args.reserve(3 * n);
        for (size_t i = at; i < at + n; ++i) {
            cases += QStringLiteral(" WHEN ? THEN CAST(? AS DECIMAL(19,4))");
            args.emplace_back(taxed[i].first);
            args.emplace_back(taxed[i].second);
        }
        for (size_t i = at; i < at + n; ++i) args.emplace_back(taxed[i].first);
        sql.execute(QStringLiteral("UPDATE TCE002 SET IncomeTaxSum = CASE IncomeID%1 END WHERE IncomeID IN (%2)").arg(cases, parameterMarks(qsizetype(n))),
                    std::span<const Variant>(args));
    }
}

// Computes again the tax of each (employee, month) and writes it to the month's granted rows.
void recomputeTax(ProcSql& sql, const std::map<int, QSet<QString>>& employeesByMonth)
{
    const std::vector<TaxLevel> levels = taxLevels(sql);
    QStringList untaxed;
    std::vector<std::pair<QString, Currency>> taxed;
    for (const auto& entry : employeesByMonth) {
        const int month = entry.first;
        const QSet<QString>& employees = entry.second;
        QStringList people(employees.begin(), employees.end());
        people.sort();
        inSlices(people, [&](const QString& list, std::vector<Variant>& values) {
            std::vector<Variant> args{Variant(month)};
            args.insert(args.end(), values.begin(), values.end());
            auto rows = sql.open(QStringLiteral("SELECT R.IncomeManNo, R.IncomeID, R.IncomeSum, B.MinusMark, K.IfRatepaying, K.PaymentKindNo, "
                                                "K.MinusPaymentKindNo FROM TCE002 R INNER JOIN TCE001 B ON B.BlNo = R.BlNo "
                                                "LEFT OUTER JOIN TAC051 K ON K.IncomeKindNo = B.IncomeKindNo "
                                                "WHERE R.GrantState = 1 AND YEAR(R.GrantDt) * 12 + MONTH(R.GrantDt) - 1 = ? AND R.IncomeManNo IN (%1) "
                                                "ORDER BY R.IncomeManNo, R.IncomeID")
                                     .arg(list),
                                 std::span<const Variant>(args));
            std::map<QString, std::vector<TaxRow>> byEmployee;
            while (rows->next()) {
                Currency amount = rows->isNull(2) ? Currency() : rows->getCurrency(2);
                if (!rows->isNull(3) && rows->getInt64(3) != 0) amount = -amount;
                Currency taxable;
                if (!rows->isNull(4) && rows->getInt64(4) != 0) {
                    if (!rows->isNull(5) && rows->getString(5).trimmed() == u"1") taxable = amount;
                    else if (!rows->isNull(6) && rows->getString(6).trimmed() == u"1") taxable = -amount;
                }
                byEmployee[rows->getString(0).trimmed()].push_back({rows->getString(1).trimmed(), taxable});
            }
            for (const auto& [employee, taxRows] : byEmployee) {
                Currency income, positive;
                for (const TaxRow& r : taxRows) {
                    income += r.taxable;
                    if (r.taxable > Currency()) positive += r.taxable;
                }
                const Currency tax = incomeTaxOf(income, levels);
                // Shares in proportion to what each row adds, in fen; the rest on the last such row.
                int lastShared = -1;
                for (int i = 0; i < int(taxRows.size()); ++i)
                    if (taxRows[size_t(i)].taxable > Currency()) lastShared = i;
                const int64_t taxFen = tax.scaled() / FenScale;
                int64_t given = 0;
                for (int i = 0; i < int(taxRows.size()); ++i) {
                    const TaxRow& r = taxRows[size_t(i)];
                    int64_t share = 0;
                    if (r.taxable > Currency() && taxFen != 0) {
                        share = i == lastShared ? taxFen - given
                                                : int64_t(divideHalfEven(__int128(taxFen) * r.taxable.scaled(), positive.scaled()));
                        given += share;
                    }
                    if (share == 0) untaxed << r.incomeId;
                    else taxed.push_back({r.incomeId, Currency::fromScaled(-share * FenScale)});
                }
            }
        });
    }
    writeTaxes(sql, untaxed, taxed);
}

struct IncomeRow {
    QString incomeId, employee, billNo, state, splitMark;
    std::optional<int> month;
    bool granted = false;
};

std::vector<IncomeRow> incomeRows(ProcSql& sql, const QString& keyField, const QStringList& keys)
{
    std::vector<IncomeRow> out;
    inSlices(keys, [&](const QString& list, std::vector<Variant>& values) {
        auto rows = sql.open(QStringLiteral("SELECT R.IncomeID, R.IncomeManNo, R.BlNo, B.BlProcStateNo, R.SplitMark, R.GrantDt, R.GrantState "
                                            "FROM TCE002 R INNER JOIN TCE001 B ON B.BlNo = R.BlNo WHERE R.%1 IN (%2)")
                                 .arg(keyField, list),
                             std::span<const Variant>(values));
        while (rows->next()) {
            IncomeRow r{rows->getString(0).trimmed(), rows->getString(1).trimmed(), rows->getString(2).trimmed(),
                        rows->isNull(3) ? QString() : rows->getString(3).trimmed(), rows->isNull(4) ? QString() : rows->getString(4).trimmed(),
                        std::nullopt, !rows->isNull(6) && rows->getInt64(6) != 0};
            if (!rows->isNull(5)) r.month = monthIndex(rows->getDateTime(5).date());
            out.push_back(std::move(r));
        }
    });
    return out;
}

bool hasTable(const char* name) { return schema::Schema::accountSet().table(QLatin1String(name)) != nullptr; }

// The refusal of a grant, empty when every row may be granted.
QString grant(ProcSql& sql, const QStringList& ids, std::optional<QDate> grantDate)
{
    if (ids.isEmpty()) return {};
    const std::vector<IncomeRow> rows = incomeRows(sql, QStringLiteral("IncomeID"), ids);
    QSet<QString> found;
    for (const IncomeRow& r : rows) found.insert(r.incomeId.toUpper());
    for (const QString& id : ids)
        if (!found.contains(id.toUpper())) return QStringLiteral("收入记录“%1”不存在！").arg(id);
    const std::optional<int> closed = lastClosedPayMonth(sql);
    std::map<int, QSet<QString>> touched;
    for (const IncomeRow& r : rows) {
        if (r.state.compare(QLatin1String("REA"), Qt::CaseInsensitive) != 0)
            return QStringLiteral("收入登记单“%1”尚未审核完毕，不能发放！").arg(r.billNo);
        if (r.splitMark == u"T") return QStringLiteral("收入记录“%1”已拆分，请发放拆分后的记录！").arg(r.incomeId);
        const std::optional<int> month = r.month ? r.month : grantDate ? std::optional<int>(monthIndex(*grantDate)) : std::nullopt;
        if (!month) return QStringLiteral("收入记录“%1”没有发放月份，不能发放！").arg(r.incomeId);
        if (closed && *month <= *closed) return closedMonthRefusal(*closed);
        touched[*month].insert(r.employee);
    }
    inSlices(ids, [&](const QString& list, std::vector<Variant>& values) {
        if (grantDate) {
            std::vector<Variant> args{Variant(DateTime::fromQDate(monthStart(monthIndex(*grantDate))))};
            args.insert(args.end(), values.begin(), values.end());
            sql.execute(QStringLiteral("UPDATE TCE002 SET GrantDt = ? WHERE GrantDt IS NULL AND IncomeID IN (%1)").arg(list), std::span<const Variant>(args));
        }
        sql.execute(QStringLiteral("UPDATE TCE002 SET GrantState = 1 WHERE IncomeID IN (%1)").arg(list), std::span<const Variant>(values));
    });
    recomputeTax(sql, touched);
    return {};
}

QString cancelGrant(ProcSql& sql, const QStringList& bills)
{
    if (bills.isEmpty()) return QStringLiteral("请选择要取消发放的收入登记单！");
    const std::vector<IncomeRow> rows = incomeRows(sql, QStringLiteral("BlNo"), bills);
    const std::optional<int> closed = lastClosedPayMonth(sql);
    std::map<int, QSet<QString>> touched;
    QStringList granted;
    for (const IncomeRow& r : rows) {
        if (!r.granted) continue;
        if (r.month && closed && *r.month <= *closed) return closedMonthRefusal(*closed);
        if (r.month) touched[*r.month].insert(r.employee);
        granted << r.incomeId;
    }
    if (hasTable("TCE006") && !granted.isEmpty()) {
        QString paid;
        inSlices(granted, [&](const QString& list, std::vector<Variant>& values) {
            if (!paid.isEmpty()) return;
            std::vector<Variant> twice = values;
            twice.insert(twice.end(), values.begin(), values.end());
            auto row = sql.open(QStringLiteral("SELECT MIN(ISNULL(IncomeID, GrantID)) FROM TCE006 WHERE IncomeID IN (%1) OR GrantID IN (%1)").arg(list),
                                std::span<const Variant>(twice));
            if (row->next() && !row->isNull(0)) paid = row->getString(0).trimmed();
        });
        if (!paid.isEmpty()) return QStringLiteral("收入记录“%1”已支付，不能取消发放！").arg(paid);
    }
    inSlices(bills, [&](const QString& list, std::vector<Variant>& values) {
        sql.execute(QStringLiteral("UPDATE TCE002 SET GrantState = 0, IncomeTaxSum = NULL WHERE BlNo IN (%1)").arg(list), std::span<const Variant>(values));
    });
    recomputeTax(sql, touched);
    return {};
}

std::optional<QDate> monthParam(const Variant& v)
{
    if (v.isEmpty()) return std::nullopt;
    if (v.type() == VarType::DateTime) return v.toDateTime().date();
    const QString text = v.toString().trimmed();
    if (text.isEmpty()) return std::nullopt;
    for (const char* format : {"yyyy-MM-dd", "yyyy-MM", "yyyyMM", "yyyy-MM-dd hh:mm:ss"})
        if (const QDate d = QDateTime::fromString(text, QLatin1String(format)).date(); d.isValid()) return d;
    if (const QDate d = QDate::fromString(text.left(10), QStringLiteral("yyyy-MM-dd")); d.isValid()) return d;
    throw EDatabaseError(QStringLiteral("“%1”不是月份。").arg(text));
}

QStringList requireCodes(const QString& list)
{
    const std::optional<QStringList> codes = quotedCodes(list);
    if (!codes) throw EDatabaseError(QStringLiteral("编号列表“%1”有误。").arg(list.left(60)));
    return *codes;
}

std::unique_ptr<db::Cursor> grantCall(const ProcedureCall& call)
{
    requireGrantRight(call);
    ProcSql sql(call.connection());
    const QStringList ids = requireCodes(textParam(call, "@IDs"));
    std::optional<QDate> date;
    for (const ProcedureParameter& p : call.parameters())
        if (p.name.compare(QLatin1String("@GrantDt"), Qt::CaseInsensitive) == 0) date = monthParam(p.value);
    const QString refusal = grant(sql, ids, date);
    call.param(QStringLiteral("@Msg")).value = Variant(refusal);
    call.setReturnValue(refusal.isEmpty() ? 0 : 1);
    return nullptr;
}

std::unique_ptr<db::Cursor> cancelCall(const ProcedureCall& call)
{
    requireGrantRight(call);
    ProcSql sql(call.connection());
    const QString refusal = cancelGrant(sql, requireCodes(textParam(call, "@BlNos")));
    call.param(QStringLiteral("@Msg")).value = Variant(refusal);
    call.setReturnValue(refusal.isEmpty() ? 0 : 1);
    return nullptr;
}

std::unique_ptr<db::Cursor> monthTaxCall(const ProcedureCall& call)
{
    requireGrantRight(call);
    ProcSql sql(call.connection());
    const std::optional<QDate> month = monthParam(call.param(QStringLiteral("@AscrpMonth")).value);
    if (!month) throw EDatabaseError(QStringLiteral("请给出要计算个人所得税的月份。"));
    call.param(QStringLiteral("@Success")).value = Variant(calculateMonthIncomeTax(sql, *month) ? 1 : 0);
    call.setReturnValue(0);
    return nullptr;
}

} // namespace

bool calculateMonthIncomeTax(ProcSql& sql, const QDate& month)
{
    // Without the scale there is nothing to compute by: the month's taxes stay as they are.
    if (taxLevels(sql).empty()) return false;
    const int index = monthIndex(month);
    std::map<int, QSet<QString>> touched;
    auto rows = sql.open(QStringLiteral("SELECT DISTINCT IncomeManNo FROM TCE002 WHERE GrantState = 1 AND YEAR(GrantDt) * 12 + MONTH(GrantDt) - 1 = ?"),
                         {Variant(index)});
    while (rows->next()) touched[index].insert(rows->getString(0).trimmed());
    rows.reset();
    recomputeTax(sql, touched);
    return true;
}

void requirePayrollOperation(const ProcedureCall& call, int objectNo, int handleNo, const QString& objectName, const QString& handleName)
{
    const std::optional<OperatorLogin> login = requireClientLogin(call);
    if (!login || login->isSuperUser()) return;
    const auto rights = readRights(call.connection(), login->loginId);
    if (!rights->holds(objectNo, handleNo))
        throw EDatabaseError(noOperationRightMessage(rights->objectName(objectNo).isEmpty() ? objectName : rights->objectName(objectNo),
                                                     rights->handleName(handleNo).isEmpty() ? handleName : rights->handleName(handleNo)));
}

Currency incomeTaxOf(Currency income, const std::vector<TaxLevel>& levels)
{
    if (levels.empty() || income <= levels.front().upperLimit) return Currency();
    const TaxLevel* level = &levels.back();
    for (size_t i = 1; i < levels.size(); ++i)
        if (income <= levels[i].upperLimit) {
            level = &levels[i];
            break;
        }
    // Scaled by 10^4 (money) times 10^6 (rate), then to the fen, half to even.
    const __int128 exact = __int128((income - levels.front().upperLimit).scaled()) * level->rateMillionths -
                           __int128(level->quickDeduction.scaled()) * 1000000;
    const __int128 fen = divideHalfEven(exact, __int128(FenScale) * 1000000);
    return fen <= 0 ? Currency() : Currency::fromScaled(int64_t(fen) * FenScale);
}

std::optional<QStringList> quotedCodes(const QString& list)
{
    QStringList out;
    // Each code once, whatever its case: a set keeps a list of thousands linear.
    QSet<QString> seen;
    const QString text = list.trimmed();
    // A pair of quotes alone stands for no code.
    if (text.isEmpty() || (text.size() == 2 && text.front() == u'\'' && text.back() == u'\'')) return out;
    for (QString item : text.split(u',')) {
        item = item.trimmed();
        if (item.size() >= 2 && item.startsWith(u'\'') && item.endsWith(u'\'')) item = item.mid(1, item.size() - 2).trimmed();
        if (item.isEmpty() || item.contains(u'\'') || item.size() > 50) return std::nullopt;
        for (QChar c : item)
            if (c.isSpace() || c.category() == QChar::Other_Control) return std::nullopt;
        if (!seen.contains(item.toCaseFolded())) {
            seen.insert(item.toCaseFolded());
            out << item;
        }
    }
    return out;
}

std::vector<ProcedureDefinition> incomeGrantProcedures()
{
    std::vector<ProcedureDefinition> out;
    out.push_back({QStringLiteral("RCE002_1"),
                   {returnValue(), input("@IDs", ftMemo), output("@Msg", ftString, 500), input("@GrantDt", ftString, 30)},
                   grantCall});
    out.push_back({QStringLiteral("RCE002_2"), {returnValue(), input("@BlNos", ftMemo), output("@Msg", ftString, 500)}, cancelCall});
    out.push_back({QStringLiteral("CalculateIncomeTax"), {returnValue(), input("@AscrpMonth", ftString, 30), output("@Success", ftInteger)},
                   monthTaxCall});
    return out;
}

} // namespace orvia::procedures
