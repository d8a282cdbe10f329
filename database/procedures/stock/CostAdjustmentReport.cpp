/*
 * Works out what cost adjustments change by setting each line's new unit cost against the stock
 * balance it replaces. The report reads the selected lines, looks up a balance for each and copies
 * the row into a new cursor with seven figures overwritten. GetReplacedStockCost;1 answers with
 * the same balance for a single product through output parameters, so both rest on one lookup.
 * Balances and settings are cached only for the length of one call.
 */
#include "database/procedures/stock/CostAdjustmentReport.h"

#include "database/procedures/ProcedureSupport.h"
#include "database/procedures/reports/ReportTermsSql.h"
#include "database/procedures/stock/StockCosting.h"

#include <QDate>
#include <QHash>

namespace orvia::procedures {

namespace {

// Quantity and total cost of a balance. Both stay 0 when there is none, so num must be tested
// before dividing by it.
struct Held {
    double num = 0;
    double costSum = 0;
};

// The balance a line replaces: for a company costed by moving average the
// daily balances of the latest day before the bill's day, otherwise the
// month-end balances of the latest month before the bill's month; per depot
// when the company costs per depot. Balances without quantity or cost are
// passed over.
class HeldBalances {
public:
    // Keeps a reference to the connection, which must outlive this object.
    explicit HeldBalances(db::Connection& connection) : m_connection(connection), m_sql(connection) {}

    Held of(const QString& company, const QString& depot, const DateTime& day, const QString& product)
    {
        if (company.isEmpty() || product.isEmpty()) return {};
        // Lines of one month share the month-end balance; with moving average each day has its own.
        const CostSettings& s = settingsOf(company);
        const QDate d = day.date();
        const QString period = s.dayMark() == u"D" ? day.datePart().toString() : QStringLiteral("%1-%2").arg(d.year()).arg(d.month());
        // The key holds just what the query depends on. By month, lines of 5 and 20 March 2024
        // share "2024-3"; the depot is left blank when the company does not cost per depot, so
        // lines of different depots share one entry.
        const QString key = QStringList{company, s.byDepot ? depot : QString(), period, product}.join(u'\t');
        auto at = m_held.find(key);
        // A balance that was not found is stored as zeros too, so the query is not repeated for
        // the next line with the same key.
        if (at == m_held.end()) at = m_held.insert(key, read(company, depot, day, product));
        return *at;
    }

private:
    // The reference points into the hash and may not survive the insertion of another company.
    // Callers hold it only while working on one company, which is already stored by then.
    const CostSettings& settingsOf(const QString& company)
    {
        auto at = m_settings.find(company);
        if (at == m_settings.end()) at = m_settings.insert(company, costSettingsOf(m_connection, company));
        return *at;
    }

    Held read(const QString& company, const QString& depot, const DateTime& day, const QString& product)
    {
        const CostSettings& s = settingsOf(company);
        // The order must follow the question marks: company, product, the depot if used, then the
        // date. The daily branch relies on the date being last.
        std::vector<Variant> args{company, product};
        if (s.byDepot) args.emplace_back(depot);
        const QString depotTerm = s.byDepot ? QStringLiteral(" AND DepotNo = ?") : QString();
        std::unique_ptr<db::Cursor> row;
        if (s.dayMark() == u"D") {
            args.emplace_back(Variant(day.datePart()));
            auto latest = m_sql.open(
                QStringLiteral("SELECT MAX(OperationDt) FROM TBC043 WHERE ComNo = ? AND PrdWithinNo = ?%1 AND OperationDt < ?").arg(depotTerm), args);
            // MAX gives one row even when nothing matches, so the null has to be tested as well as
            // the missing row.
            if (!latest->next() || latest->isNull(0)) return {};
            // Swaps the upper limit for the day just found, so the same arguments serve the second
            // query, which asks for exactly that day.
            args.back() = latest->value(0);
            row = m_sql.open(QStringLiteral("SELECT SUM(COALESCE(StCost, 0)), SUM(StNum) FROM TBC043 WHERE ComNo = ? AND PrdWithinNo = ?%1 "
                                            "AND StNum <> 0 AND COALESCE(StCost, 0) <> 0 AND OperationDt = ?")
                                 .arg(depotTerm),
                             args);
        } else {
            const QDate d = day.date();
            args.emplace_back(Variant(DateTime::fromDate(d.year(), d.month(), 1)));
            // Only the first row is read, which the descending order makes the latest date. For a
            // bill of 17 March the limit is 1 March, so March balances stay out; empty balances
            // are filtered before grouping, so an earlier month can step in.
            row = m_sql.open(QStringLiteral("SELECT SUM(COALESCE(CostSum, 0)), SUM(Num) FROM TBC031 WHERE ComNo = ? AND PrdWithinNo = ?%1 "
                                            "AND Num <> 0 AND COALESCE(CostSum, 0) <> 0 AND OperationDt < ? "
                                            "GROUP BY OperationDt ORDER BY OperationDt DESC")
                                 .arg(depotTerm),
                             args);
        }
        // The daily query returns null sums when nothing matches, the monthly one no row.
        // Quantities that cancel out, such as 5 and -5, count as no balance, since no unit cost
        // can be drawn from them.
        if (!row->next() || row->isNull(1) || row->getDouble(1) == 0) return {};
        // The queries select cost before quantity, the reverse of the order in Held.
        return {row->getDouble(1), row->getDouble(0)};
    }

    db::Connection& m_connection;
    ProcSql m_sql;
    QHash<QString, CostSettings> m_settings;
    QHash<QString, Held> m_held;
};

// Throws rather than returning -1, because the results are used directly as indexes into the row.
int columnOf(const db::Cursor& rows, const char* name)
{
    for (int i = 0; i < rows.columnCount(); ++i)
        if (rows.column(i).name.compare(QLatin1String(name), Qt::CaseInsensitive) == 0) return i;
    throw EDatabaseError(QStringLiteral("报表的临时表缺少列：%1").arg(QLatin1String(name)));
}

std::unique_ptr<db::Cursor> adjustmentLines(const ProcedureCall& call)
{
    ProcSql sql(call.connection());
    auto rows = TempTableReportRows(sql, textParam(call, "@ViewName"), textParam(call, "@Where"), QStringLiteral("OperationDt"),
                                    {QStringLiteral("BlNo"), QStringLiteral("RowNo")});
    std::vector<db::ColumnInfo> columns;
    for (int i = 0; i < rows->columnCount(); ++i) columns.push_back(rows->column(i));
    // Positions are looked up once, before the loop, so a missing column stops the report before
    // any row is built.
    const int com = columnOf(*rows, "ComNo"), depot = columnOf(*rows, "DepotNo"), day = columnOf(*rows, "OperationDt"),
              product = columnOf(*rows, "PrdWithinNo"), price = columnOf(*rows, "AdjCostPrice");
    const int kcNum = columnOf(*rows, "KCNum"), finCost = columnOf(*rows, "FinCost"), adjPrice = columnOf(*rows, "AdjPrice"),
              kcCostSum = columnOf(*rows, "KCCostSum"), adjCostSum = columnOf(*rows, "AdjCostSum"),
              lose = columnOf(*rows, "AdjustCostLose"), diff = columnOf(*rows, "CostDiff");
    // These seven columns receive doubles computed here, so their type is set to float whatever
    // the source declares.
    for (int figure : {kcNum, finCost, adjPrice, kcCostSum, adjCostSum, lose, diff}) columns[size_t(figure)].type = ftFloat;
    auto result = std::make_unique<RowsCursor>(columns);
    HeldBalances balances(call.connection());
    const auto text = [&](int i) { return rows->isNull(i) ? QString() : rows->getString(i).trimmed(); };
    while (rows->next()) {
        std::vector<Variant> row;
        // The whole row is copied first, so columns not overwritten below reach the result
        // unchanged.
        for (int i = 0; i < rows->columnCount(); ++i) row.push_back(rows->value(i));
        const double newPrice = rows->isNull(price) ? 0 : rows->getDouble(price);
        // A line without a date has no period and gets an empty balance: its stock figures become
        // 0 and its price difference equals the new price.
        const Held held = rows->isNull(day) ? Held{} : balances.of(text(com), text(depot), rows->getDateTime(day), text(product));
        const double oldPrice = held.num == 0 ? 0 : held.costSum / held.num;
        // With 10 held at a total cost of 200 and a new price of 25, the old price is 20, the
        // price difference 5, the old and new sums 200 and 250, and the last two figures both 50.
        row[size_t(kcNum)] = Variant(held.num);
        row[size_t(finCost)] = Variant(oldPrice);
        row[size_t(adjPrice)] = Variant(newPrice - oldPrice);
        row[size_t(kcCostSum)] = Variant(oldPrice * held.num);
        row[size_t(adjCostSum)] = Variant(newPrice * held.num);
        row[size_t(lose)] = Variant(newPrice * held.num - held.costSum);
        // What the new unit cost changes of the stock held: its difference over the quantity.
        row[size_t(diff)] = Variant((newPrice - oldPrice) * held.num);
        result->addRow(std::move(row));
    }
    return result;
}

} // namespace

std::vector<ProcedureDefinition> costAdjustmentReportProcedures()
{
    std::vector<ProcedureDefinition> out;
    out.push_back({QStringLiteral("RBC041"),
                   {returnValue(), input("@ViewName", ftString, 100), input("@Where", ftMemo), input("@DutyDeptLevels", ftMemo),
                    input("@Depts", ftMemo), input("@DutyMen", ftMemo)},
                   adjustmentLines});
    // Gives the caller the balance an adjustment would replace. @DepotNo matters only for a
    // company that costs per depot.
    out.push_back({QStringLiteral("GetReplacedStockCost;1"),
                   {returnValue(), input("@ComNo", ftString, 30), input("@DepotNo", ftString, 20), input("@Day", ftDateTime),
                    input("@PrdWithinNo", ftString, 20), output("@Num", ftFloat), output("@CostSum", ftFloat)},
                   [](const ProcedureCall& call) -> std::unique_ptr<db::Cursor> {
                       const Variant day = call.param(QStringLiteral("@Day")).value;
                       // An empty day skips the lookup and leaves zeros. The object lives for this
                       // one expression, so each call reads the balances afresh.
                       const Held held = day.isEmpty() ? Held{}
                                                       : HeldBalances(call.connection())
                                                             .of(textParam(call, "@ComNo").trimmed(), textParam(call, "@DepotNo").trimmed(),
                                                                 day.toDateTime(), textParam(call, "@PrdWithinNo").trimmed());
                       call.param(QStringLiteral("@Num")).value = Variant(held.num);
                       call.param(QStringLiteral("@CostSum")).value = Variant(held.costSum);
                       // The return value is 0 whether or not a balance was found; the caller
                       // tells that from @Num, which is 0 when there is none.
                       call.setReturnValue(0);
                       return nullptr;
                   }});
    return out;
}

} // namespace orvia::procedures
