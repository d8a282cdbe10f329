/*
 * Builds the rows of two custom reports, sales lines with their customers and stock per depot,
 * each behind a viewer check. forKindViewers wraps a body so that requireKindViewer runs first on
 * every call and its exception stops the report before its query. salesByCustomer takes one of two
 * paths: group fields without group values give totals from salesGroups, otherwise single lines
 * are listed, narrowed to the groups asked for. Field names from the client are looked up in fixed
 * tables by namedEntries, and both paths share one set of conditions and bound values.
 */
#include "database/procedures/reports/CustomReportKinds.h"

#include "database/procedures/ActingOperator.h"
#include "database/procedures/ProcedureSupport.h"
#include "database/procedures/reports/FormulaProcedures.h"
#include "platform/core/Currency.h"
#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonDocument>
#include <algorithm>
#include <optional>
#include <span>

namespace orvia::procedures {

namespace {

// Returns at once when requireClientLogin yields no login or the login is a superuser. Otherwise
// the kind's ExamineManList decides: a list of just -1 lets everyone in, else the operator's
// handlerNo must be in it. A kind without a row counts as an empty list and is refused, as is an
// operator without a handlerNo unless the list is -1.
void requireKindViewer(const ProcedureCall& call, const QString& kindNo)
{
    const std::optional<OperatorLogin> login = requireClientLogin(call);
    if (!login || login->isSuperUser())
        return;
    ProcSql sql(call.connection());
    const auto list = sql.scalar(QStringLiteral("SELECT ExamineManList FROM TAQ017 WHERE ObjectTypeNo = 7 AND BlNo = ?"), {Variant(kindNo)});
    const QStringList viewers = list ? CodesOfList(list->toStringOr(QString())) : QStringList();
    if (viewers == QStringList{QStringLiteral("-1")} || (!login->handlerNo.trimmed().isEmpty() && viewers.contains(login->handlerNo.trimmed())))
        return;
    const auto name = sql.scalar(QStringLiteral("SELECT ReportKindName FROM TAS105 WHERE ReportKindNo = ?"), {Variant(kindNo)});
    throw EDatabaseError(QStringLiteral("您没有查看报表“%1”的权限！").arg(name ? name->toStringOr(kindNo).trimmed() : kindNo));
}

// The first columns every kind's rows carry for the report window.
std::vector<db::ColumnInfo> withRowColumns(std::vector<db::ColumnInfo> own)
{
    // Rows under these columns must begin with the three matching values, the running number, a
    // text and 100, as salesByCustomer and stockList do; the totals of salesGroups go without
    // them.
    std::vector<db::ColumnInfo> out{column("ID", ftInteger), column("TotalSum", ftString, 20), column("RcdFlg", ftInteger)};
    out.insert(out.end(), own.begin(), own.end());
    return out;
}

// A date condition: empty when none was given.
std::optional<QDate> dateParam(const ProcedureCall& call, const char* name)
{
    const Variant& v = call.param(QString::fromLatin1(name)).value;
    if (v.isEmpty())
        return std::nullopt;
    // A text is read by its first ten characters, so "2026-03-15 08:00" gives 15 March 2026. A
    // text that is no ISO date counts as no condition, not as an error.
    const QDate day = v.type() == VarType::DateTime ? v.toDateTime().toQDateTime().date() : QDate::fromString(v.toString().trimmed().left(10), Qt::ISODate);
    return day.isValid() ? std::optional<QDate>(day) : std::nullopt;
}

Variant dayStart(const QDate& day) { return Variant(DateTime::fromDate(day.year(), day.month(), day.day())); }

// The year and month of a line as the kind shows them ("2026-03"), empty without a date.
Variant yearMonth(const db::Cursor& found, int at)
{
    // Reads two neighbouring columns, the year and behind it the month: 2026 and 3 become
    // "2026-03". Testing the year for null is enough, as both are taken from the same date.
    return Variant(found.isNull(at) ? QString()
                                    : QStringLiteral("%1-%2").arg(found.value(at).toInt(), 4, 10, QLatin1Char('0')).arg(found.value(at + 1).toInt(), 2, 10, QLatin1Char('0')));
}

// What the report may ask the sales kind to group by and add up. The client names them;
// only these names are taken, and each brings its own expression, so no text of the
// client reaches the statement.
struct SalesGroupField {
    const char* name;
    const char* expression; // null: the line's year and month
    db::ColumnInfo column;
};

// namedEntries hands out pointers into this list, so it is a static that does not change. The
// prefix of an expression matters: salesGroups groups the L. fields inside the per-bill query and
// leaves the M. and U. fields to the outer one.
const std::vector<SalesGroupField>& salesGroupFields()
{
    static const std::vector<SalesGroupField> fields{{"CAUnitNo", "M.CAUnitNo", column("CAUnitNo", ftString, 20)},
                                                     {"CAUnitNm", "U.CAUnitNm", column("CAUnitNm", ftString, 500)},
                                                     {"YearMonth", nullptr, column("YearMonth", ftString, 7)},
                                                     {"PrdWithinNo", "L.PrdWithinNo", column("PrdWithinNo", ftString, 20)}};
    return fields;
}

struct SalesSumField {
    const char* name;
    const char* expression;
};

const std::vector<SalesSumField>& salesSumFields()
{
    // These may use the lines' own columns alone, since salesGroups sums them in a query over
    // TBC004 without a join.
    static const std::vector<SalesSumField> sums{{"Num", "L.Num"}, {"TxSum", "L.TxSum"}};
    return sums;
}

// The entries of a parameter's comma list, each looked up by name (in any case) among the known ones.
template <class Entry> std::vector<const Entry*> namedEntries(const ProcedureCall& call, const char* param, const std::vector<Entry>& known)
{
    // The result points into known, which must outlive it. Order and repeats follow the client's
    // list. An empty part is skipped, but a part of blanks is trimmed to nothing, matches no name
    // and is refused.
    std::vector<const Entry*> out;
    for (const QString& part : textParam(call, param).split(u',', Qt::SkipEmptyParts)) {
        const QString name = part.trimmed();
        const auto it = std::find_if(known.begin(), known.end(), [&name](const Entry& e) { return name.compare(QLatin1String(e.name), Qt::CaseInsensitive) == 0; });
        if (it == known.end())
            throw EDatabaseError(QStringLiteral("报表不能按“%1”汇总").arg(name));
        out.push_back(&*it);
    }
    return out;
}

// The lines of one group: the group's values, one per group field (null for a null value).
QString groupMatch(const std::vector<const SalesGroupField*>& fields, const QJsonArray& key, std::vector<Variant>& args)
{
    if (key.size() != qsizetype(fields.size()))
        throw EDatabaseError(QStringLiteral("报表的分组值与分组字段不符"));
    // One term per field, with values appended to args in the order of the placeholders. For the
    // fields CAUnitNo and YearMonth the key ["C01","2026-03"] gives (M.CAUnitNo = ? AND
    // YEAR(M.OperationDt) = ? AND MONTH(M.OperationDt) = ?) with C01, 2026 and 3.
    QStringList terms;
    for (size_t i = 0; i < fields.size(); ++i) {
        const QJsonValue value = key.at(qsizetype(i));
        if (!value.isNull() && !value.isString())
            throw EDatabaseError(QStringLiteral("报表的分组值与分组字段不符"));
        const QString text = value.toString();
        if (fields[i]->expression) {
            // In SQL a comparison with = does not hold for null, so a null group needs IS NULL.
            if (value.isNull()) {
                terms << QStringLiteral("%1 IS NULL").arg(QLatin1String(fields[i]->expression));
            } else {
                terms << QStringLiteral("%1 = ?").arg(QLatin1String(fields[i]->expression));
                args.push_back(Variant(text));
            }
        } else if (text.isEmpty()) {
            // Reached by a null and by an empty text alike; yearMonth gives an empty text to lines
            // without a date.
            terms << QStringLiteral("M.OperationDt IS NULL");
        } else {
            const QDate month = QDate::fromString(text + QStringLiteral("-01"), Qt::ISODate);
            if (!month.isValid())
                throw EDatabaseError(QStringLiteral("报表的分组值与分组字段不符"));
            terms << QStringLiteral("YEAR(M.OperationDt) = ? AND MONTH(M.OperationDt) = ?");
            args.push_back(Variant(month.year()));
            args.push_back(Variant(month.month()));
        }
    }
    return u'(' + terms.join(QStringLiteral(" AND ")) + u')';
}

// Asked for CAUnitNo and PrdWithinNo with the sum of Num, the inner query yields per bill and
// product G2 (the product), S3 (the sum) and LineCount; the outer one joins bill and customer and
// adds these up per customer and product. where belongs to the outer query, which knows just X, M
// and U, so a condition on a line's column would fail here.
std::unique_ptr<db::Cursor> salesGroups(const ProcedureCall& call, ProcSql& sql, const std::vector<const SalesGroupField*>& groups,
                                        const QString& where, const std::vector<Variant>& args)
{
    // The lines are added up per bill (and per line field grouped on) first, so that the bills and
    // customers are joined to a row per bill instead of a row per line.
    QStringList lineKeys{QStringLiteral("L.BlKindNo"), QStringLiteral("L.BlNo")};
    // The size of this list also numbers the aliases, so the G and S names stay distinct. lineKeys
    // holds the same expressions without an alias, as they go into GROUP BY.
    QStringList perBill = lineKeys;
    QStringList selected;
    QStringList grouping;
    std::vector<db::ColumnInfo> columns;
    for (const SalesGroupField* g : groups) {
        // A text groups by what is stored, as the lines' own walk groups them: PostgreSQL would
        // group a bare column by its text without trailing blanks, and hand that text out.
        const QString expression = g->expression ? QStringLiteral("COALESCE(%1, NULL)").arg(QLatin1String(g->expression))
                                                 : QStringLiteral("YEAR(M.OperationDt), MONTH(M.OperationDt)");
        if (g->expression && QLatin1String(g->expression).startsWith(QLatin1String("L."))) {
            const QString alias = QStringLiteral("G%1").arg(perBill.size());
            perBill << expression + QStringLiteral(" AS ") + alias;
            lineKeys << expression;
            selected << QStringLiteral("X.") + alias;
            grouping << QStringLiteral("X.") + alias;
        } else {
            selected << expression;
            grouping << expression;
        }
        columns.push_back(g->column);
    }
    const std::vector<const SalesSumField*> sums = namedEntries(call, "@SumFields", salesSumFields());
    for (const SalesSumField* sum : sums) {
        // The columns are decimals of four places and their sums exact on both databases, as the report's own.
        const QString alias = QStringLiteral("S%1").arg(perBill.size());
        perBill << QStringLiteral("SUM(%1) AS %2").arg(QLatin1String(sum->expression), alias);
        selected << QStringLiteral("SUM(X.%1)").arg(alias);
        columns.push_back(column(sum->name, ftCurrency));
    }
    perBill << QStringLiteral("COUNT(*) AS LineCount");
    // The bills' line counts added up, so RowCount is a number of lines, not of bills.
    selected << QStringLiteral("SUM(X.LineCount)");
    columns.push_back(column("RowCount", ftInteger));
    auto found = sql.open(QStringLiteral("SELECT ") + selected.join(QStringLiteral(", ")) + QStringLiteral(" FROM (SELECT ") + perBill.join(QStringLiteral(", ")) +
                              QStringLiteral(" FROM TBC004 L GROUP BY ") + lineKeys.join(QStringLiteral(", ")) +
                              QStringLiteral(") X INNER JOIN TBC003 M ON M.BlKindNo = X.BlKindNo AND M.BlNo = X.BlNo "
                                             "LEFT OUTER JOIN TAF071 U ON U.CAUnitNo = M.CAUnitNo WHERE 1 = 1") +
                              where + QStringLiteral(" GROUP BY ") + grouping.join(QStringLiteral(", ")),
                          std::span<const Variant>(args));
    auto rows = std::make_unique<RowsCursor>(std::move(columns));
    while (found->next()) {
        std::vector<Variant> row;
        // Runs over the SQL columns, which get ahead of the result's by one at each month field:
        // year and month are read, one text is written.
        int at = 0;
        for (const SalesGroupField* g : groups) {
            if (g->expression) {
                row.push_back(found->value(at++));
            } else {
                row.push_back(yearMonth(*found, at));
                at += 2;
            }
        }
        // A sum over nothing but nulls is null, and stays so instead of showing as zero.
        for (size_t i = 0; i < sums.size(); ++i, ++at)
            row.push_back(found->isNull(at) ? Variant::null() : Variant(found->value(at).toCurrency()));
        row.push_back(Variant(found->value(at).toInt()));
        rows->addRow(std::move(row));
    }
    call.setReturnValue(0);
    return rows;
}

std::unique_ptr<db::Cursor> salesByCustomer(const ProcedureCall& call)
{
    ProcSql sql(call.connection());
    const auto begin = dateParam(call, "@BeginDt");
    const auto end = dateParam(call, "@EndDt");
    const QString customer = textParam(call, "@CAUnitNm").trimmed();
    QString where;
    std::vector<Variant> args;
    if (begin) {
        where += QStringLiteral(" AND M.OperationDt >= ?");
        args.push_back(dayStart(*begin));
    }
    if (end) {
        where += QStringLiteral(" AND M.OperationDt < ?");
        // The bound is the start of the following day, so the whole last day counts: 31 March
        // gives 1 April 00:00.
        args.push_back(dayStart(end->addDays(1)));
    }
    if (!customer.isEmpty()) {
        where += QStringLiteral(" AND U.CAUnitNm LIKE ?");
        // Matches anywhere in the name. Lines whose customer has no TAF071 row have a null name
        // and drop out once this condition is set.
        args.push_back(Variant(u'%' + customer + u'%'));
    }
    const QString from = QStringLiteral(" FROM TBC003 M INNER JOIN TBC004 L ON L.BlKindNo = M.BlKindNo AND L.BlNo = M.BlNo "
                                        "LEFT OUTER JOIN TAF071 U ON U.CAUnitNo = M.CAUnitNo WHERE 1 = 1");
    const std::vector<const SalesGroupField*> groups = namedEntries(call, "@GroupFields", salesGroupFields());
    const QString keys = textParam(call, "@GroupKeys").trimmed();
    // Fields without values ask for totals. Fields with values ask for the lines behind the chosen
    // groups, and without either all lines that meet the conditions are listed.
    if (!groups.empty() && keys.isEmpty())
        return salesGroups(call, sql, groups, where, args);
    if (!keys.isEmpty()) {
        QJsonParseError error;
        // Expects a list of groups, each a list of values in the order of @GroupFields, such as
        // [["C01","2026-03"],["C02",null]]. The groups are joined with OR inside one bracket, so
        // the date and customer conditions still apply to each.
        const QJsonDocument document = QJsonDocument::fromJson(keys.toUtf8(), &error);
        if (error.error != QJsonParseError::NoError || !document.isArray())
            throw EDatabaseError(QStringLiteral("报表的分组值与分组字段不符"));
        // When this stays empty, from an empty outer list, the condition becomes 1 = 0: no group
        // chosen means no rows, not all of them.
        QStringList matches;
        for (const QJsonValue key : document.array()) {
            if (!key.isArray())
                throw EDatabaseError(QStringLiteral("报表的分组值与分组字段不符"));
            matches << groupMatch(groups, key.toArray(), args);
        }
        where += matches.isEmpty() ? QStringLiteral(" AND 1 = 0") : QStringLiteral(" AND (") + matches.join(QStringLiteral(" OR ")) + u')';
    }
    // The database hands the year and month out as numbers: a million lines are not each turned
    // into a date (and its time zone) and back into text here.
    auto found = sql.open(QStringLiteral("SELECT M.CAUnitNo, U.CAUnitNm, YEAR(M.OperationDt), MONTH(M.OperationDt), L.PrdWithinNo, L.Num, L.TxSum") + from +
                              where + QStringLiteral(" ORDER BY M.CAUnitNo, M.OperationDt, L.ID"),
                          std::span<const Variant>(args));
    auto rows = std::make_unique<RowsCursor>(withRowColumns({column("CAUnitNo", ftString, 20), column("CAUnitNm", ftString, 500),
                                                             column("YearMonth", ftString, 7), column("PrdWithinNo", ftString, 20),
                                                             column("Num", ftFloat), column("TxSum", ftCurrency)}));
    // Rows are numbered from 1 in the order of customer, date and line ID. Columns 2 and 3 become
    // one month text, so reading goes on at 4.
    int id = 0;
    while (found->next())
        rows->addRow({++id, QString(), 100, found->value(0), found->value(1), yearMonth(*found, 2), found->value(4), found->value(5), found->value(6)});
    call.setReturnValue(0);
    return rows;
}

std::unique_ptr<db::Cursor> stockList(const ProcedureCall& call)
{
    ProcSql sql(call.connection());
    const QString depot = textParam(call, "@DepotNo").trimmed();
    const QString product = textParam(call, "@PrdWithinNo").trimmed();
    // Each parameter is bound twice: once to see whether it is blank, which switches its condition
    // off, and once to compare. A depot without a TAF062 row still shows, with a null name.
    auto found = sql.open(QStringLiteral("SELECT S.ComNo, S.DepotNo, D.DepotName, S.PrdWithinNo, S.SepDepotStNum, S.SepDepotStCost FROM TBC017 S "
                                         "LEFT OUTER JOIN TAF062 D ON D.DepotNo = S.DepotNo WHERE (? = '' OR S.DepotNo = ?) "
                                         "AND (? = '' OR S.PrdWithinNo = ?) ORDER BY S.DepotNo, S.PrdWithinNo"),
                          {Variant(depot), Variant(depot), Variant(product), Variant(product)});
    auto rows = std::make_unique<RowsCursor>(withRowColumns({column("ComNo", ftString, 30), column("DepotNo", ftString, 30),
                                                             column("DepotName", ftString, 100), column("PrdWithinNo", ftString, 30),
                                                             column("SepDepotStNum", ftFloat), column("SepDepotStCost", ftCurrency)}));
    int id = 0;
    while (found->next())
        rows->addRow({++id, QString(), 100, found->value(0), found->value(1), found->value(2), found->value(3), found->value(4), found->value(5)});
    call.setReturnValue(0);
    return rows;
}

} // namespace

ProcedureBody forKindViewers(const QString& kindNo, ProcedureBody body)
{
    // The returned body outlives this call, so it keeps its own kindNo and body. The check runs at
    // each call and not at registration, so a changed viewer list takes effect with the next call.
    return [kindNo, body = std::move(body)](const ProcedureCall& call) {
        requireKindViewer(call, kindNo);
        return body(call);
    };
}

// The kind numbers must be those under which TAQ017 keeps the viewers and TAS105 the names. The
// last true of each entry marks it as reading only, so a kind that writes must not carry it.
std::vector<ProcedureDefinition> customReportKindProcedures()
{
    // The kinds only read: no write transaction around them, so that a long report holds
    // nobody's save back (and is not cut off as a write held too long).
    return {{QStringLiteral("RAS105_SalesByCustomer"),
             {returnValue(), input("@BeginDt", ftDateTime), input("@EndDt", ftDateTime), input("@CAUnitNm", ftString, 100),
              input("@GroupFields", ftString, 200), input("@SumFields", ftString, 200), input("@GroupKeys", ftMemo)},
             forKindViewers(QStringLiteral("RK3581"), salesByCustomer), true},
            {QStringLiteral("RAS105_StockList"), {returnValue(), input("@DepotNo", ftString, 30), input("@PrdWithinNo", ftString, 30)},
             forKindViewers(QStringLiteral("RK3582"), stockList), true}};
}

} // namespace orvia::procedures
