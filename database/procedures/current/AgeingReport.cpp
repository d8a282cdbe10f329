/*
 * Answers two queries over the view VCC010: open items with their balance spread over age columns,
 * and receivables by responsible department and employee with their age in days. Both demand a
 * client login, turn the filled conditions into a WHERE text with bound values, and limit the rows
 * to the companies the operator may see. Age, signed amounts and verified amounts are then worked
 * out row by row in memory and put into a RowsCursor. Values are bound by position and cells are
 * pushed in the order of the column list, so each such pair has to be changed together.
 */
#include "database/procedures/current/AgeingReport.h"

#include "database/procedures/ActingOperator.h"
#include "database/procedures/ProcedureSupport.h"
#include "database/procedures/current/EntryRule.h"
#include "database/procedures/current/QueryProcedures.h"
#include "platform/core/BusinessClock.h"
#include "platform/core/Currency.h"
#include "platform/core/Exceptions.h"

#include <cmath>
#include <optional>

namespace orvia::procedures {

namespace {

// The item type of a current-account type and the sign of its signed amount.
int itemType(const QString& gathPayType, bool positive)
{
    // Type 1 gives 1 for a positive amount and 2 otherwise, but type 2 runs the other way, 4 for
    // positive and 3 otherwise. Zero counts as not positive.
    if (gathPayType == u"1") return positive ? 1 : 2;
    if (gathPayType == u"2") return positive ? 4 : 3;
    if (gathPayType == u"3") return positive ? 5 : 6;
    // An unknown type gives 0, which a filter by @Types can't match, since that admits only 1 to
    // 6.
    return 0;
}

// The code below addresses these by position: 2 OperationDt, 15 GathPayTypeNo, 16 Orientation, 17
// Sum, 18 NoVerifySum. Inserting a name before one of them shifts those numbers.
const char* const Columns[] = {"ComNo", "ComNm", "OperationDt", "SquareManTypeNo", "SquareManNo", "SquareManName", "BlKindNo",
                               "BlKindName", "BlNo", "Memo", "MoneyVerifyNo", "DutyDeptNm", "DutyManNm", "ContractNo", "HangMark",
                               "GathPayTypeNo", "Orientation", "Sum", "NoVerifySum"};

// SQL narrows the items; the item type and the age are derived afterwards from each row, so the
// filter by type is applied in the loop.
std::unique_ptr<db::Cursor> ageing(const ProcedureCall& call)
{
    const std::optional<OperatorLogin> login = requireClientLogin(call);
    // Parsed before the query is built, so a bad list of days raises without reading any item.
    const std::vector<int> bounds = ageBoundaries(textParam(call, "@AgeDays"));
    const Variant& endValue = call.param(QStringLiteral("@EndDate")).value;
    // Without an end date the report is drawn up as of today.
    const DateTime end = endValue.isEmpty() ? BusinessClock::today() : endValue.toDateTime();
    // Reaches to the last second of the end day, so items entered during that day are included.
    const DateTime endOfDay = DateTime::fromQDateTime(QDateTime(end.date(), QTime(23, 59, 59)));
    QStringList where{QStringLiteral("V.OperationDt <= ?"),
                      QStringLiteral("(V.BlState <> 3) AND V.PayBN IS NULL AND V.AdjustBN IS NULL AND V.PayMark = 1 AND V.NoVerifySum <> 0")};
    // The first value belongs to the OperationDt mark. Each later condition must add its text and
    // its values in the same order.
    std::vector<Variant> args{Variant(endOfDay)};
    // A blank value adds no condition. Column names come from the code, while the value is always
    // bound.
    const auto equal = [&](const char* column, const QString& value) {
        if (value.trimmed().isEmpty()) return;
        where << QStringLiteral("V.%1 = ?").arg(QLatin1String(column));
        args.emplace_back(value.trimmed());
    };
    equal("ComNo", textParam(call, "@ComNo"));
    // The party kinds (a comma list) and, of the outside units, their kinds (1 customers, 2 suppliers, 3 both).
    const auto inList = [&](const char* column, const QString& list, bool numbers) {
        // One mark is made per list item and its value bound at once. A list without items returns
        // an empty string, and the caller then adds no condition.
        QStringList marks;
        for (const QString& item : list.split(u',', Qt::SkipEmptyParts)) {
            marks << QStringLiteral("?");
            if (numbers) args.emplace_back(item.trimmed().toInt());
            else args.emplace_back(item.trimmed());
        }
        if (marks.isEmpty()) return QString();
        return QStringLiteral("%1 IN (%2)").arg(QLatin1String(column), marks.join(u','));
    };
    if (const QString c = inList("V.SquareManTypeNo", textParam(call, "@SquareManTypeNo"), false); !c.isEmpty()) where << c;
    // Restricts only parties of kind WLDW to the listed unit kinds; parties of other kinds pass
    // unchanged.
    if (const QString c = inList("CAUnitTypeNo", textParam(call, "@UnitTypes"), true); !c.isEmpty())
        where << QStringLiteral("(V.SquareManTypeNo <> 'WLDW' OR V.SquareManNo IN (SELECT CAUnitNo FROM TAF071 WHERE %1))").arg(c);
    equal("SquareManNo", textParam(call, "@SquareManNo"));
    if (textParam(call, "@WithoutEmployees").trimmed() == u"1") where << QStringLiteral("V.SquareManTypeNo <> 'YG'");
    // No list at all means no limit by company. An empty list means no company is allowed: it
    // becomes 1=0 and yields no rows, as IN with nothing between the brackets would not be valid
    // SQL.
    if (const auto allowed = current::companiesOfOperator(call.connection(), login, CurrentAccountQueryObject)) {
        QStringList marks;
        for (const QString& c : *allowed) {
            marks << QStringLiteral("?");
            args.emplace_back(c);
        }
        where << (marks.isEmpty() ? QStringLiteral("1=0") : QStringLiteral("V.ComNo IN (%1)").arg(marks.join(u',')));
    }
    // Numbers outside 1 to 6 are dropped, and if none remain, all types are shown.
    QList<int> types;
    for (const QString& t : textParam(call, "@Types").split(u',', Qt::SkipEmptyParts))
        if (const int n = t.trimmed().toInt(); n >= 1 && n <= 6) types << n;

    QStringList select;
    for (const char* c : Columns) select << QStringLiteral("V.") + QLatin1String(c);
    ProcSql sql(call.connection());
    auto rows = sql.open(QStringLiteral("SELECT %1 FROM VCC010 V WHERE %2 ORDER BY V.SquareManNo, V.OperationDt, V.CANo")
                             .arg(select.join(u','), where.join(QStringLiteral(" AND "))),
                         std::span<const Variant>(args));
    std::vector<db::ColumnInfo> info;
    const int n = int(std::size(Columns));
    // Names and types of the plain columns are taken over from the query itself.
    for (int i = 0; i < n; ++i) info.push_back(rows->column(i));
    // Declared as currency to match the value put into position 18 below.
    info[18] = column("NoVerifySum", ftCurrency);
    for (const char* extra : {"Balance", "VerifySum"}) info.push_back(column(extra, ftCurrency));
    info.push_back(column("AccAge", ftInteger));
    info.push_back(column("RecTypeNo", ftInteger));
    // Bounds of 30,60,90 give the columns F30, F60 and F90 and, for anything older, F90END.
    for (int b : bounds) info.push_back(column(QStringLiteral("F%1").arg(b).toLatin1().constData(), ftCurrency));
    info.push_back(column(QStringLiteral("F%1END").arg(bounds.back()).toLatin1().constData(), ftCurrency));
    auto out = std::make_unique<RowsCursor>(std::move(info));
    // The floor cuts off the time of day, so age counts calendar days and not spans of 24 hours.
    const double endDay = std::floor(end.serial());
    while (rows->next()) {
        // A negative orientation turns the signs; a NULL one is treated as positive.
        const bool credit = !rows->isNull(16) && rows->getInt64(16) < 0;
        const Currency sum = rows->isNull(17) ? Currency() : rows->getCurrency(17);
        // Needs no NULL test, because the condition NoVerifySum <> 0 has already excluded NULL.
        const Currency open = rows->getCurrency(18);
        // An item with orientation -1, Sum 500 and 200 still open gives a signed sum of -500 and a
        // balance of -200, so VerifySum becomes -300.
        const Currency signedSum = credit ? -sum : sum, balance = credit ? -open : open;
        const int type = itemType(rows->isNull(15) ? QString() : rows->getString(15).trimmed(), signedSum > Currency());
        if (!types.isEmpty() && !types.contains(type)) continue;
        // With an end date of 31 March, an item of 1 March is 30 days old.
        const int age = rows->isNull(2) ? 0 : std::max(0, int(endDay - std::floor(rows->getDateTime(2).serial())));
        std::vector<Variant> row;
        for (int i = 0; i < n; ++i) row.push_back(rows->value(i));
        row[18] = Variant(open);
        row.push_back(Variant(balance));
        row.push_back(Variant(signedSum - balance));
        row.push_back(Variant(age));
        row.push_back(Variant(type));
        // The balance goes into the first column whose bound is not below the age, and the others
        // get NULL. With 30,60,90, age 30 falls in F30, age 31 in F60 and age 91 in F90END. This
        // works only because the bounds ascend.
        bool placed = false;
        for (int b : bounds) {
            const bool here = !placed && age <= b;
            row.push_back(here ? Variant(balance) : Variant::null());
            placed = placed || here;
        }
        // The closing column takes what no bound has caught, so each balance appears exactly once.
        row.push_back(placed ? Variant::null() : Variant(balance));
        out->addRow(std::move(row));
    }
    call.setReturnValue(0);
    return out;
}

// An optional whole number of days; raises naming the condition when it is not one.
std::optional<int> daysParam(const ProcedureCall& call, const char* name)
{
    const QString text = textParam(call, name).trimmed();
    // Blank means no limit, which is different from 0, the limit of a single day.
    if (text.isEmpty()) return std::nullopt;
    bool ok = false;
    const int days = text.toInt(&ok);
    if (!ok || days < 0) throw EDatabaseError(QStringLiteral("账龄应为天数：%1").arg(text));
    return days;
}

// The receivables by responsible department and employee: each item with what is verified of it, what is
// open and its age in days.
std::unique_ptr<db::Cursor> departmentReceivables(const ProcedureCall& call)
{
    const std::optional<OperatorLogin> login = requireClientLogin(call);
    const std::optional<int> from = daysParam(call, "@AgeFrom"), to = daysParam(call, "@AgeTo");
    // Equal limits are allowed and pick out items of exactly that age.
    if (from && to && *to < *from) throw EDatabaseError(QStringLiteral("账龄区间最大值不能小于最小值"));
    // Only items with orientation 1 are read, so the amounts need no change of sign here.
    QStringList where{QStringLiteral("V.GathPayTypeNo = '1'"), QStringLiteral("V.Orientation = 1")};
    std::vector<Variant> args;
    // Works as in the ageing query: a blank value adds no condition.
    const auto equal = [&](const char* column, const QString& value) {
        if (value.trimmed().isEmpty()) return;
        where << QStringLiteral("V.%1 = ?").arg(QLatin1String(column));
        args.emplace_back(value.trimmed());
    };
    equal("ComNo", textParam(call, "@ComNo"));
    equal("DutyManNo", textParam(call, "@DutyManNo"));
    equal("DutyDeptNo", textParam(call, "@DutyDeptNo"));
    equal("SquareManTypeNo", textParam(call, "@View"));
    // One party: its kind, "_" and its number.
    if (const QString party = textParam(call, "@SquareMan").trimmed(); !party.isEmpty()) {
        // Cuts at the first underscore, so the number may contain more of them: WLDW_A_1 is kind
        // WLDW and number A_1. A missing or leading underscore is refused, as there would be no
        // kind.
        const qsizetype cut = party.indexOf(u'_');
        if (cut <= 0) throw EDatabaseError(QStringLiteral("结算人应为类型_编号：%1").arg(party));
        equal("SquareManTypeNo", party.left(cut));
        equal("SquareManNo", party.mid(cut + 1));
    }
    if (const auto allowed = current::companiesOfOperator(call.connection(), login, DepartmentReceivablesObject)) {
        where << (allowed->isEmpty() ? QStringLiteral("1=0") : QStringLiteral("V.ComNo IN (%1)").arg(parameterMarks(allowed->size())));
        // Adds the values in the order of the marks just written; an empty list has neither marks
        // nor values.
        for (const QString& c : *allowed) args.emplace_back(c);
    }
    // The states go into the SQL text unbound, so only the literals 1, 2 and 3 are let through. If
    // none remain, the state isn't restricted.
    QStringList states;
    for (const QString& st : textParam(call, "@States").split(u',', Qt::SkipEmptyParts))
        if (const QString t = st.trimmed(); t == u"1" || t == u"2" || t == u"3") states << t;
    if (!states.isEmpty()) where << QStringLiteral("V.BlState IN (%1)").arg(states.join(u','));
    // Chooses which open amount counts, ApportNoVerifySum or NoVerifySum, both for leaving out
    // zero items and for the amounts shown.
    const bool apport = textParam(call, "@Apport").trimmed() == u"1";
    if (textParam(call, "@WithZero").trimmed() != u"1")
        where << (apport ? QStringLiteral("COALESCE(V.ApportNoVerifySum, 0) <> 0") : QStringLiteral("COALESCE(V.NoVerifySum, 0) <> 0"));
    if (textParam(call, "@WithoutHung").trimmed() == u"1") where << QStringLiteral("COALESCE(V.HangMark, 0) <> 1");
    if (QString contract = textParam(call, "@ContractNo").trimmed(); !contract.isEmpty()) {
        // The escape sign itself has to be doubled first, or the signs added for % and _ would be
        // doubled too. For example, A_1% becomes A!_1!% and matches those characters literally.
        contract.replace(u'!', QStringLiteral("!!")).replace(u'%', QStringLiteral("!%")).replace(u'_', QStringLiteral("!_"));
        where << QStringLiteral("V.ContractNo LIKE ? ESCAPE '!'");
        // Wildcards on both sides find the text anywhere in the contract number.
        args.emplace_back(u'%' + contract + u'%');
    }
    // Positions 2 OperationDt, 7 Sum, 8 NoVerifySum and 9 ApportNoVerifySum are used by number
    // below.
    const char* const shown[] = {"DutyDeptNm", "DutyManNm", "OperationDt", "ComNm", "SquareManName", "BlKindName", "BlNo", "Sum",
                                 "NoVerifySum", "ApportNoVerifySum", "ContractNo", "MoneyVerifyNo", "DeptNm", "OperationEmpNm", "Memo",
                                 "HangMarkStr", "CANo", "ComNo", "DutyDeptNo", "DutyManNo", "SquareManTypeNo", "SquareManNo", "BlKindNo", "BlState"};
    QStringList select;
    for (const char* c : shown) select << QStringLiteral("V.") + QLatin1String(c);
    ProcSql sql(call.connection());
    auto rows = sql.open(QStringLiteral("SELECT %1 FROM VCC010 V WHERE %2 ORDER BY V.DutyDeptNo, V.DutyManNo, V.SquareManNo, V.OperationDt, V.ID")
                             .arg(select.join(u','), where.join(QStringLiteral(" AND "))),
                         std::span<const Variant>(args));
    const int n = int(std::size(shown));
    std::vector<db::ColumnInfo> info;
    for (int i = 0; i < n; ++i) info.push_back(rows->column(i));
    // Position 8 is renamed because it carries the chosen open amount, which may come from
    // ApportNoVerifySum.
    info[8] = column("NOVerifySum1", ftCurrency);
    info.push_back(column("VerifySum", ftCurrency));
    info.push_back(column("AccountAge", ftInteger));
    auto out = std::make_unique<RowsCursor>(std::move(info));
    // Age is measured to today; this query has no end date of its own.
    const double today = std::floor(BusinessClock::today().serial());
    while (rows->next()) {
        // An item without a date, or dated in the future, has age 0.
        const int age = rows->isNull(2) ? 0 : std::max(0, int(today - std::floor(rows->getDateTime(2).serial())));
        // Both limits are inclusive: 31 to 60 keeps items of 31 and of 60 days.
        if ((from && age < *from) || (to && age > *to)) continue;
        std::vector<Variant> row;
        for (int i = 0; i < n; ++i) row.push_back(rows->value(i));
        const Currency sum = rows->isNull(7) ? Currency() : rows->getCurrency(7);
        // A NULL amount counts as zero here, as @WithZero lets such rows through.
        const Currency open = rows->isNull(apport ? 9 : 8) ? Currency() : rows->getCurrency(apport ? 9 : 8);
        row[8] = Variant(open);
        // With a Sum of 1000 and 300 open, VerifySum is 700.
        row.push_back(Variant(sum - open));
        row.push_back(Variant(age));
        out->addRow(std::move(row));
    }
    call.setReturnValue(0);
    return out;
}

} // namespace

// Accepts whole days above zero in strictly rising order: 30,60,90 passes, while 0,30 and 30,30
// are refused. Empty items between commas are skipped.
std::vector<int> ageBoundaries(const QString& list)
{
    std::vector<int> out;
    for (const QString& item : list.split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const int days = item.trimmed().toInt(&ok);
        if (!ok || days <= 0 || (!out.empty() && days <= out.back()))
            throw EDatabaseError(QStringLiteral("账龄区间必须是由小到大的天数：%1").arg(list));
        out.push_back(days);
    }
    // Guarantees at least one bound, which the ageing query needs when it names its last column
    // from bounds.back().
    if (out.empty()) throw EDatabaseError(QStringLiteral("账龄区间不能为空"));
    return out;
}

std::vector<ProcedureDefinition> ageingReportProcedures()
{
    std::vector<ProcedureDefinition> out;
    // @AgeDays is the one condition that has to be filled. A blank @EndDate falls back to today,
    // and the other blanks add no condition.
    out.push_back({QStringLiteral("RCC010_4_Ex;1"),
                   {returnValue(), input("@EndDate", ftDateTime), input("@ComNo", ftString, 20), input("@Types", ftString, 50),
                    input("@SquareManTypeNo", ftString, 30), input("@SquareManNo", ftString, 20), input("@AgeDays", ftString, 200),
                    input("@WithoutEmployees", ftInteger), input("@UnitTypes", ftString, 10)},
                   ageing});
    // @AgeFrom and @AgeTo are declared as strings, so daysParam can tell a blank limit from 0 and
    // name a wrong entry in its message.
    out.push_back({QStringLiteral("RCC010_09;1"),
                   {returnValue(), input("@ComNo", ftString, 20), input("@DutyDeptNo", ftString, 20), input("@DutyManNo", ftString, 20),
                    input("@View", ftString, 10), input("@States", ftString, 10), input("@WithZero", ftInteger), input("@Apport", ftInteger),
                    input("@WithoutHung", ftInteger), input("@ContractNo", ftString, 50), input("@AgeFrom", ftString, 10),
                    input("@AgeTo", ftString, 10), input("@SquareMan", ftString, 40)},
                   departmentReceivables});
    return out;
}

} // namespace orvia::procedures
