/*
 * Builds the current-account balance list from the entries of VCC010. The parameters become one
 * WHERE clause, in which every placeholder and its argument are added in step. The entries up to
 * the end date are then read once and summed in memory per company, party kind, party and account
 * type. An entry before the start date goes into the opening balance, a later one into the debit
 * or credit movement. Closing balance and balance type are worked out only after all entries are
 * read, so the filters on them are applied to the finished lines and not in the SQL.
 */
#include "database/procedures/current/BalanceReport.h"

#include "database/procedures/ActingOperator.h"
#include "database/procedures/ProcedureSupport.h"
#include "database/procedures/current/EntryRule.h"
#include "database/procedures/current/QueryProcedures.h"
#include "platform/core/Currency.h"
#include "platform/core/Exceptions.h"

#include <map>

namespace orvia::procedures {

namespace {

// Splits a comma list into clean values: blanks and single quotes are taken off, and empty items
// and a lone % are dropped. "'01', '02'" gives 01 and 02, while "%" gives an empty list, which
// limit() takes as no restriction.
QStringList listOf(const ProcedureCall& call, const char* name)
{
    QStringList out;
    for (QString item : textParam(call, name).split(u',', Qt::SkipEmptyParts)) {
        item = item.trimmed().remove(u'\'');
        if (!item.isEmpty() && item != u"%") out << item;
    }
    return out;
}

// Adds one IN condition with as many placeholders as values and appends the values to args in the
// same order. An empty list adds nothing, so a caller for whom empty means "none" has to pass
// something else. The column name goes into the SQL text as it is and must be a literal of this
// code; only values travel as arguments.
void limit(QStringList& where, std::vector<Variant>& args, const char* column, const QStringList& values, bool numbers = false)
{
    if (values.isEmpty()) return;
    QStringList marks;
    for (const QString& v : values) {
        marks << QStringLiteral("?");
        // A computed number compares with numbers only.
        if (numbers) args.emplace_back(v.toInt());
        else args.emplace_back(v);
    }
    where << QStringLiteral("V.%1 IN (%2)").arg(QLatin1String(column), marks.join(u','));
}

// The balance type of a closing balance of a current-account type.
int balanceType(const QString& type, const Currency& balance)
{
    // A balance is debit less credit, so its sign picks the side. A zero balance stays on the
    // type's own side: type 1 with 0 gives 1 and with -30 gives 2, type 2 with 0 gives 4 and with
    // 30 gives 3. Account types other than 1 to 3 give 0.
    if (type == u"1") return balance >= Currency() ? 1 : 2;
    if (type == u"2") return balance > Currency() ? 3 : 4;
    if (type == u"3") return balance >= Currency() ? 5 : 6;
    return 0;
}

// One line of the result while it is being summed. begin is signed, debit positive; debit and
// credit each hold the plain sums of their own side.
struct Line {
    Variant com, comName, kind, party, partyName, type, typeName;
    Currency begin, debit, credit;
};

std::unique_ptr<db::Cursor> balances(const ProcedureCall& call)
{
    const std::optional<OperatorLogin> login = requireClientLogin(call);
    const Variant& lowerValue = call.param(QStringLiteral("@LowerDate")).value;
    const Variant& upperValue = call.param(QStringLiteral("@UpperDate")).value;
    if (lowerValue.isEmpty() || upperValue.isEmpty()) throw EDatabaseError(QStringLiteral("请选择业务日期"));
    // Both days count in full: the start is cut to midnight and the end is set to 23:59:59, so
    // equal dates cover one whole day.
    const DateTime lower = DateTime::fromQDate(lowerValue.toDateTime().date());
    const DateTime upper = DateTime::fromQDateTime(QDateTime(upperValue.toDateTime().date(), QTime(23, 59, 59)));
    if (upper < lower) throw EDatabaseError(QStringLiteral("结束日期不能小于起始日期，请您重选(输)日期。"));
    // Only the end date limits the query. The entries before the start date must be read too,
    // since the opening balance is made of them.
    QStringList where{QStringLiteral("V.OperationDt <= ?")};
    std::vector<Variant> args{Variant(upper)};
    limit(where, args, "ComNo", listOf(call, "@ComNo"));
    // The operator's companies come as a second condition on ComNo, so the companies asked for can
    // only narrow them. No value means no limit; an empty list is replaced by a list of one null
    // text, because limit() would otherwise skip it and read every company.
    if (const auto allowed = current::companiesOfOperator(call.connection(), login, CurrentAccountQueryObject))
        limit(where, args, "ComNo", allowed->isEmpty() ? QStringList{QString()} : *allowed);
    limit(where, args, "SquareManTypeNo", listOf(call, "@SquareManTypeNo"));
    // Of the outside units only those of these kinds (1 customers, 2 suppliers, 3 both).
    if (QStringList units = listOf(call, "@UnitTypes"); !units.isEmpty()) {
        // The arguments are appended here at the same point at which the condition joins the list;
        // moving one without the other would shift the values of all later placeholders.
        QStringList marks;
        for (const QString& u : units) {
            marks << QStringLiteral("?");
            args.emplace_back(u.toInt());
        }
        where << QStringLiteral("(V.SquareManTypeNo <> 'WLDW' OR V.SquareManNo IN (SELECT CAUnitNo FROM TAF071 WHERE CAUnitTypeNo IN (%1)))")
                     .arg(marks.join(u','));
    }
    limit(where, args, "GathPayTypeNo", listOf(call, "@GathPayTypeNo"));
    limit(where, args, "BlState", listOf(call, "@VerifyStateNo"), true);
    if (intParam(call, "@WithoutHung") == 1) where << QStringLiteral("(V.HangMark IS NULL OR V.HangMark = 0)");
    // Closed or open groups alone when only one of the two is asked for.
    if (const QStringList finish = listOf(call, "@FinishStates"); finish.size() == 1)
        where << (finish[0] == u"1" ? QStringLiteral("COALESCE(V.FinishState, 0) = 1") : QStringLiteral("COALESCE(V.FinishState, 0) = 0"));
    ProcSql sql(call.connection());
    auto rows = sql.open(QStringLiteral("SELECT V.ComNo, V.ComNm, V.SquareManTypeNo, V.SquareManNo, V.SquareManName, V.GathPayTypeNo, "
                                        "V.GathPayTypeName, V.OperationDt, V.Orientation, V.Sum FROM VCC010 V WHERE %1")
                             .arg(where.join(QStringLiteral(" AND "))),
                         std::span<const Variant>(args));
    // The map keeps the lines ordered by their key, which gives the result its order; the query
    // itself has none.
    std::map<QString, Line> lines;
    while (rows->next()) {
        QString key;
        // The separator keeps neighbouring parts apart: without it "1" with "23" and "12" with "3"
        // would fall into one line.
        for (int c : {0, 2, 3, 5}) key += (rows->isNull(c) ? QString() : rows->getString(c).trimmed()) + u'|';
        Line& l = lines[key];
        // The names are taken once for a line and later rows only add amounts. A party whose name
        // differs between entries therefore still gets a single line.
        if (l.com.isEmpty()) {
            l.com = rows->value(0);
            l.comName = rows->value(1);
            l.kind = rows->value(2);
            l.party = rows->value(3);
            l.partyName = rows->value(4);
            l.type = rows->value(5);
            l.typeName = rows->value(6);
        }
        const Currency sum = rows->isNull(9) ? Currency() : rows->getCurrency(9);
        // A missing direction counts as debit, and a missing amount as zero.
        const bool credit = !rows->isNull(8) && rows->getInt64(8) < 0;
        // Before the range the direction becomes the sign; inside it the amount goes unsigned into
        // its own column. Debit 100 and credit 30 before the start give an opening balance of 70.
        if (!rows->isNull(7) && rows->getDateTime(7) < lower) l.begin += credit ? -sum : sum;
        else (credit ? l.credit : l.debit) += sum;
    }
    rows.reset();
    const int page = intParam(call, "@BlTypeNo");
    const bool withoutZero = intParam(call, "@WithoutZero") == 1;
    const Currency sign = intParam(call, "@Negate") == 1 ? Currency::fromInt(-1) : Currency::fromInt(1);
    auto out = std::make_unique<RowsCursor>(std::vector<db::ColumnInfo>{
        column("ComNo", ftString, 20), column("ComNm", ftString, 100), column("SquareManTypeNo", ftString, 10),
        column("SquareManNo", ftString, 20), column("SquareManName", ftString, 500), column("GathPayTypeNo", ftString, 20),
        column("WLType", ftString, 100), column("BlTypeNo", ftInteger), column("BeginSum", ftCurrency), column("LendSum", ftCurrency),
        column("LoadSum", ftCurrency), column("EndSum", ftCurrency)});
    for (const auto& [key, l] : lines) {
        // With an opening 70, debit 50 and credit 150 the closing balance is -30, so an account of
        // type 1 is listed with balance type 2.
        const Currency end = l.begin + l.debit - l.credit;
        const int type = balanceType(l.type.isEmpty() ? QString() : l.type.toString().trimmed(), end);
        // Lines of type 0 show only when no page is asked for.
        if (page != 0 && type != page) continue;
        // Only the closing balance counts: a line with debit 100 and credit 100 in the range is
        // left out although it moved.
        if (withoutZero && end == Currency()) continue;
        // The sign is turned on output alone. The balance type above was found from the unturned
        // balance and stays the same when @Negate is 1.
        out->addRow({l.com, l.comName, l.kind, l.party, l.partyName, l.type, l.typeName, Variant(type), Variant(l.begin * sign),
                     Variant(l.debit * sign), Variant(l.credit * sign), Variant(end * sign)});
    }
    call.setReturnValue(0);
    return out;
}

} // namespace

std::vector<ProcedureDefinition> balanceReportProcedures()
{
    std::vector<ProcedureDefinition> out;
    // The names declared here are the ones balances() asks the call for, so a renamed parameter
    // has to change in both places.
    out.push_back({QStringLiteral("RCC010_Balance;1"),
                   {returnValue(), input("@LowerDate", ftDateTime), input("@UpperDate", ftDateTime), input("@ComNo", ftString, 4000),
                    input("@SquareManTypeNo", ftString, 100), input("@GathPayTypeNo", ftString, 50), input("@VerifyStateNo", ftString, 20),
                    input("@BlTypeNo", ftInteger), input("@WithoutHung", ftInteger), input("@Negate", ftInteger),
                    input("@WithoutZero", ftInteger), input("@FinishStates", ftString, 10),
                    input("@UnitTypes", ftString, 10)},
                   balances});
    return out;
}

} // namespace orvia::procedures
