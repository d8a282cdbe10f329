#include "database/procedures/reports/CustomReportKinds.h"

#include "database/procedures/ActingOperator.h"
#include "database/procedures/ProcedureSupport.h"
#include "database/procedures/reports/FormulaProcedures.h"
#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"

#include <QDate>
#include <optional>
#include <span>

namespace orvia::procedures {

namespace {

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
    const QDate day = v.type() == VarType::DateTime ? v.toDateTime().toQDateTime().date() : QDate::fromString(v.toString().trimmed().left(10), Qt::ISODate);
    return day.isValid() ? std::optional<QDate>(day) : std::nullopt;
}

Variant dayStart(const QDate& day) { return Variant(DateTime::fromDate(day.year(), day.month(), day.day())); }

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
        args.push_back(dayStart(end->addDays(1)));
    }
    if (!customer.isEmpty()) {
        where += QStringLiteral(" AND U.CAUnitNm LIKE ?");
        args.push_back(Variant(u'%' + customer + u'%'));
    }
    // The database hands the year and month out as numbers: a million lines are not each turned
    // into a date (and its time zone) and back into text here.
    auto found = sql.open(QStringLiteral("SELECT M.CAUnitNo, U.CAUnitNm, YEAR(M.OperationDt), MONTH(M.OperationDt), L.PrdWithinNo, L.Num, L.TxSum "
                                         "FROM TBC003 M INNER JOIN TBC004 L ON L.BlKindNo = M.BlKindNo AND L.BlNo = M.BlNo "
                                         "LEFT OUTER JOIN TAF071 U ON U.CAUnitNo = M.CAUnitNo WHERE 1 = 1") +
                              where + QStringLiteral(" ORDER BY M.CAUnitNo, M.OperationDt, L.ID"),
                          std::span<const Variant>(args));
    auto rows = std::make_unique<RowsCursor>(withRowColumns({column("CAUnitNo", ftString, 20), column("CAUnitNm", ftString, 500),
                                                             column("YearMonth", ftString, 7), column("PrdWithinNo", ftString, 20),
                                                             column("Num", ftFloat), column("TxSum", ftCurrency)}));
    int id = 0;
    while (found->next()) {
        const QString month = found->isNull(2) ? QString()
                                               : QStringLiteral("%1-%2").arg(found->value(2).toInt(), 4, 10, QLatin1Char('0')).arg(found->value(3).toInt(), 2, 10, QLatin1Char('0'));
        rows->addRow({++id, QString(), 100, found->value(0), found->value(1), Variant(month), found->value(4), found->value(5), found->value(6)});
    }
    call.setReturnValue(0);
    return rows;
}

std::unique_ptr<db::Cursor> stockList(const ProcedureCall& call)
{
    ProcSql sql(call.connection());
    const QString depot = textParam(call, "@DepotNo").trimmed();
    const QString product = textParam(call, "@PrdWithinNo").trimmed();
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
    return [kindNo, body = std::move(body)](const ProcedureCall& call) {
        requireKindViewer(call, kindNo);
        return body(call);
    };
}

std::vector<ProcedureDefinition> customReportKindProcedures()
{
    // The kinds only read: no write transaction around them, so that a long report holds
    // nobody's save back (and is not cut off as a write held too long).
    return {{QStringLiteral("RAS105_SalesByCustomer"),
             {returnValue(), input("@BeginDt", ftDateTime), input("@EndDt", ftDateTime), input("@CAUnitNm", ftString, 100)},
             forKindViewers(QStringLiteral("RK3581"), salesByCustomer), true},
            {QStringLiteral("RAS105_StockList"), {returnValue(), input("@DepotNo", ftString, 30), input("@PrdWithinNo", ftString, 30)},
             forKindViewers(QStringLiteral("RK3582"), stockList), true}};
}

} // namespace orvia::procedures
