/*
 * Works out a month's book figures for auxiliary materials in SQL, either for a count about to be
 * entered or over the lines of one already saved. Both procedures build on the same pieces:
 * monthOf turns a date into the period, startStock and drawn give subqueries for one material, and
 * figureArgs supplies their values. The fragments carry bare question marks, so a statement must
 * place startStock before drawn and bind figureArgs in that order.
 */
#include "database/procedures/production/Stocktakes.h"

#include "database/procedures/BillKindRight.h"
#include "database/procedures/ProcedureSupport.h"
#include "platform/core/Exceptions.h"

namespace orvia::procedures {

namespace {

const QString StocktakeKind = QStringLiteral("TEC008");

// The month's book figures of a material (its column in %1), with the values company, department, company,
// department, yyyymm (start stock) and company, department, from, to (drawn).
// The start: the end stock of the department's latest earlier count of it.
QString startStock(const QString& material)
{
    // The inner MAX looks for the latest earlier month in which this very material has a line, so
    // months that left it out are skipped. For a count of 202403, a material with lines in 202401
    // but not in 202402 starts from January's end stock. A material never counted, or whose found
    // line has no end stock, starts at 0.
    return QStringLiteral("COALESCE((SELECT L.EndStock FROM TEC009 L JOIN TEC008 B ON B.BlNo = L.BlNo WHERE B.ComNo = ? AND B.DeptNo = ? AND "
                          "B.YearMonth = (SELECT MAX(EB.YearMonth) FROM TEC008 EB JOIN TEC009 EL ON EL.BlNo = EB.BlNo WHERE EB.ComNo = ? AND "
                          "EB.DeptNo = ? AND EB.YearMonth < ? AND EL.PrdWithinNo = %1) AND L.PrdWithinNo = %1), 0)")
        .arg(material);
}
// Drawn: what the department's issues of the month took, less what its returns gave back.
QString drawn(const QString& material)
{
    // The upper bound is exclusive, so an issue late on the last day still belongs to the month.
    // Issues of 10 and 5 with a return of 3 give 12, and no lines at all give 0.
    return QStringLiteral("COALESCE((SELECT SUM(CASE WHEN H.BlKindNo = 'TEC001' THEN L.Num ELSE -L.Num END) FROM TEC001 H JOIN TEC002 L ON "
                          "L.BlKindNo = H.BlKindNo AND L.BlNo = H.BlNo WHERE H.BlKindNo IN ('TEC001', 'TEC001_1') AND H.ComNo = ? AND H.DeptNo = ? "
                          "AND H.OperationDt >= ? AND H.OperationDt < ? AND L.PrdWithinNo = %1), 0)")
        .arg(material);
}

struct Month {
    int yearMonth = 0;
    Variant from, to;
};

Month monthOf(const DateTime& day)
{
    const QDate d = day.toQDateTime(Qt::UTC).date();
    // For 17 December 2024 this gives yearMonth 202412 with bounds 2024-12-01 and 2025-01-01.
    // addMonths carries the year over, which raising the month number by hand would not.
    const QDate first(d.year(), d.month(), 1), next = first.addMonths(1);
    return {first.year() * 100 + first.month(), Variant(DateTime::fromDate(first.year(), first.month(), 1)),
            Variant(DateTime::fromDate(next.year(), next.month(), 1))};
}

std::vector<Variant> figureArgs(const QString& company, const QString& dept, const Month& m)
{
    // The first five values belong to startStock, the last four to drawn. A placeholder added to
    // either fragment needs its value here at the same position.
    return {Variant(company), Variant(dept), Variant(company), Variant(dept), Variant(m.yearMonth), Variant(company), Variant(dept), m.from, m.to};
}

// The rows a new count starts from: every counted auxiliary material with its figures for the department's month.
std::unique_ptr<db::Cursor> countRows(const ProcedureCall& call)
{
    requireRightOnKind(call, StocktakeKind);
    ProcSql sql(call.connection());
    const Variant day = call.param(QStringLiteral("@BlDt")).value;
    if (day.isNull()) throw EDatabaseError(QStringLiteral("请选择需要盘存的业务日期！"));
    const Month m = monthOf(day.toDateTime());
    // The material is passed as the outer row's column, so both subqueries are correlated and one
    // set of nine values serves every row.
    return sql.open(QStringLiteral("SELECT AM.PrdWithinNo, AM.MainMeasUnitNo, ") + startStock(QStringLiteral("AM.PrdWithinNo")) +
                        QStringLiteral(" AS PreEndStock, ") + drawn(QStringLiteral("AM.PrdWithinNo")) +
                        QStringLiteral(" AS LeadNum FROM TAF068 AM WHERE AM.AssistMaterialCheckMark = 1 ORDER BY AM.PrdCode, AM.PrdWithinNo"),
                    figureArgs(textParam(call, "@ComNo").trimmed(), textParam(call, "@DeptNo").trimmed(), m));
}

// The order of steps matters: the head is read and checked, the bill is moved to its month, the
// lines get their book figures, and only then is the consumption derived from them. A refusal
// throws before the first update.
std::unique_ptr<db::Cursor> stocktakeSaved(const ProcedureCall& call)
{
    requireRightOnKind(call, StocktakeKind);
    const QString billNo = textParam(call, "@BlNo").trimmed();
    ProcSql sql(call.connection());
    auto head = sql.open(QStringLiteral("SELECT B.ComNo, B.DeptNo, B.BlDt, D.DeptNm FROM TEC008 B LEFT OUTER JOIN TAF066 D ON D.DeptNo = B.DeptNo "
                                        "WHERE B.BlNo = ?"),
                         {Variant(billNo)});
    // A bill number that finds no row gets the same message as a bill without a date, and monthOf
    // never receives a null.
    if (!head->next() || head->isNull(2)) throw EDatabaseError(QStringLiteral("请选择需要盘存的业务日期！"));
    const QString company = head->isNull(0) ? QString() : head->getString(0).trimmed();
    const QString dept = head->isNull(1) ? QString() : head->getString(1).trimmed();
    const Month m = monthOf(head->getDateTime(2));
    const int yearMonth = m.yearMonth;
    // The bill itself is already in the table when this runs, so it is left out by its number;
    // otherwise saving it again would refuse itself.
    if (sql.scalar(QStringLiteral("SELECT COUNT(*) FROM TEC008 WHERE ComNo = ? AND DeptNo = ? AND YearMonth = ? AND BlNo <> ?"),
                   {Variant(company), Variant(dept), Variant(yearMonth), Variant(billNo)})
            ->toInt() > 0)
        throw EDatabaseError(QStringLiteral("公司的\"%1\"部门本月已盘存，可修改已有记录，不能重复新增！").arg(head->isNull(3) ? dept : head->getString(3).trimmed()));
    // The unique key of company, department and month holds it against a second session too.
    sql.execute(QStringLiteral("UPDATE TEC008 SET BlDt = ?, YearMonth = ? WHERE BlNo = ?"), {m.from, Variant(yearMonth), Variant(billNo)});
    std::vector<Variant> args = figureArgs(company, dept, m);
    // The bill number follows the nine figure values because its placeholder stands last, in the
    // WHERE clause.
    args.push_back(Variant(billNo));
    sql.execute(QStringLiteral("UPDATE TEC009 SET PreEndStock = ") + startStock(QStringLiteral("TEC009.PrdWithinNo")) + QStringLiteral(", LeadNum = ") +
                    drawn(QStringLiteral("TEC009.PrdWithinNo")) + QStringLiteral(" WHERE BlNo = ?"),
                args);
    // This is a statement of its own because an UPDATE computes from the values columns had before
    // it, and here the PreEndStock and LeadNum just stored are needed. Start 20, drawn 12 and end
    // 5 give 27. An end stock of 0 counts as counted and gives 32, while a null one leaves the
    // consumption null.
    sql.execute(QStringLiteral("UPDATE TEC009 SET ActualNum = CASE WHEN EndStock IS NULL THEN NULL ELSE PreEndStock + LeadNum - EndStock END "
                               "WHERE BlNo = ?"),
                {Variant(billNo)});
    call.setReturnValue(0);
    return nullptr;
}

} // namespace

std::vector<ProcedureDefinition> stocktakeProcedures()
{
    return {{QStringLiteral("TEC008Saved"), {returnValue(), input("@BlNo", ftString, 20)}, stocktakeSaved},
            {QStringLiteral("TEC008Counts"),
             {returnValue(), input("@ComNo", ftString, 20), input("@DeptNo", ftString, 20), input("@BlDt", ftDateTime)},
             countRows}};
}

} // namespace orvia::procedures
