/*
 * Reports how the gap between planned price and cost enters and leaves the stock.
 * priceAdjustmentRows reads the planned-price lines under the caller's terms, closes the open ones
 * at the next price change, and gives each stock movement to the line whose validity covers it. It
 * then writes an opening row per line, followed by that line's movements with a running quantity
 * and difference. These steps depend on their order: the validity must be final before movements
 * are assigned, and movements must be in date order before the running totals are built.
 */
#include "database/procedures/sales/PriceAdjustmentReport.h"

#include "database/procedures/ProcedureSupport.h"
#include "database/procedures/reports/ReportLevelColumns.h"
#include "database/procedures/reports/ReportTermsSql.h"
#include "database/schema/Schema.h"
#include "platform/core/Currency.h"
#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"

#include <QHash>
#include <QRegularExpression>
#include <map>

namespace orvia::procedures {

namespace {

// How a stock bill kind moves the goods of its lines: into the depot as a
// purchase or out of it as a sale, a return the other way.
enum class Movement { Purchase, Sale };

// The sign turns a return into a negative quantity and cost of the same movement, so a purchase
// return stays in the purchase columns and lowers them.
struct StockKind {
    const char* kind;
    Movement movement;
    int sign;
};

// A family of stock bills: a master table, its lines, its kinds and what a
// line's goods cost the depot.
struct StockBills {
    const char* master;
    const char* lines;
    std::vector<StockKind> kinds;
    const char* costColumn;
};

// Table and column names from this list go straight into the SQL text, so they must stay fixed
// literals. A new kind needs only an entry here, as the query and the sign lookup are both filled
// from it.
const std::vector<StockBills>& stockBills()
{
    static const std::vector<StockBills> bills = {
        {"TBC001", "TBC002",
         {{"TBC001", Movement::Purchase, 1}, {"TBC001_2", Movement::Purchase, -1}, {"TBC001_3", Movement::Purchase, 1},
          {"TBC001_4", Movement::Purchase, 1}},
         "UnTxSum"},
        {"TBC003", "TBC004",
         {{"TBC003", Movement::Sale, 1}, {"TBC003_2", Movement::Sale, -1}, {"TBC003_3", Movement::Sale, 1},
          {"TBC003_5", Movement::Sale, -1}},
         "SaleCost"},
    };
    return bills;
}

// Looks in the account set's schema description. An unknown table or column gives false instead of
// an error, which lets the report leave out a whole family of bills.
bool hasColumns(const char* table, std::initializer_list<const char*> columns)
{
    const schema::Table* t = schema::Schema::accountSet().table(QString::fromLatin1(table));
    if (!t) return false;
    for (const char* c : columns)
        if (!t->column(QString::fromLatin1(c))) return false;
    return true;
}

// The names that BindReportTerms gets for the caller's conditions. They must match the output
// names of the inner selects, X here and U for the movements: the change date, for example, is
// called OperationDt in X.
const QStringList AdjustmentColumns = {QStringLiteral("BlKindNo"),  QStringLiteral("BlNo"),     QStringLiteral("OperationTypeNo"),
                                       QStringLiteral("ComNo"),     QStringLiteral("DepotNo"),  QStringLiteral("OperationDt"),
                                       QStringLiteral("PALDeptNo"), QStringLiteral("PALEmpNo"), QStringLiteral("PrdWithinNo"),
                                       QStringLiteral("BlProcStateNo")};
const QStringList MovementColumns = {QStringLiteral("BlKindNo"), QStringLiteral("BlNo"),        QStringLiteral("OperationDt"),
                                     QStringLiteral("ComNo"),    QStringLiteral("DepotNo"),     QStringLiteral("PrdWithinNo"),
                                     QStringLiteral("BlProcStateNo")};

// A null becomes an empty string here and a zero amount in money, so keys and sums need no null
// checks of their own.
QString text(const db::Cursor& c, int i) { return c.isNull(i) ? QString() : c.getString(i).trimmed(); }
Currency money(const db::Cursor& c, int i) { return c.isNull(i) ? Currency() : c.getCurrency(i); }

// One product row of a planned-price bill and what the report shows of it.
struct Adjustment {
    std::vector<Variant> head; // the bill's and the product's columns, as the rows share them
    QString key;               // company, depot and product
    DateTime start, end;       // end exclusive; open: no end
    bool open = false;
    Currency planned, cost, stock;
    QString deptNoPath, deptNamePath, clsNoPath, clsNamePath;
};

// The separator keeps the parts apart: without it, company "1" with depot "23" and company "12"
// with depot "3" would give the same key.
QString keyOf(const QString& company, const QString& depot, const QString& product)
{
    return company + QChar(0x1f) + depot + QChar(0x1f) + product;
}

std::unique_ptr<db::Cursor> priceAdjustmentRows(const ProcedureCall& call)
{
    ProcSql sql(call.connection());
    const Variant fromValue = call.param(QStringLiteral("@FromDate")).value;
    // The time of day is cut off, so movements from the start of that day count. An empty
    // parameter leaves the date unset, and the range term is then not added.
    const DateTime from = fromValue.isEmpty() ? DateTime() : fromValue.toDateTime().datePart();
    const auto deptLevels = levelColumns(textParam(call, "@DeptLevels"), QStringLiteral("DeptNoPath"), QStringLiteral("DeptNamePath"));
    const auto prdLevels = levelColumns(textParam(call, "@PrdLevels"), QStringLiteral("NoPath"), QStringLiteral("NamePath"));
    const ReportTerms stockTerms = ReportTerms::Parse(textParam(call, "@StockWhere"));
    const ReportTerms adjustTerms = ReportTerms::Parse(textParam(call, "@AdjustWhere"));
    const QString billNo = textParam(call, "@TJBlNo").trimmed();

    // The columns of every row, then the levels asked for.
    std::vector<db::ColumnInfo> columns{
        column("ID", ftInteger),          column("TotalSum", ftString, 20),   column("RcdFlg", ftInteger),
        column("YearMonth", ftString, 6), column("YearMonthNo", ftInteger),   column("Tag", ftInteger),
        column("BlKindNo", ftString, 30), column("BlKindName", ftString, 100), column("BlNo", ftString, 30),
        column("TJBlNo", ftString, 20),   column("OperationTypeNo", ftString, 20), column("OperationTypeName", ftString, 50),
        column("ComNo", ftString, 20),    column("ComNm", ftString, 50),      column("DepotNo", ftString, 20),
        column("DepotName", ftString, 100), column("OperationDt", ftDateTime), column("AdjCloseDt", ftDateTime),
        column("DeptNo", ftString, 20),   column("DeptNm", ftString, 100),    column("PALDeptNo", ftString, 20),
        column("PALDeptNm", ftString, 100), column("PALEmpNo", ftString, 20), column("PALEmpNm", ftString, 50),
        column("PrdWithinNo", ftString, 20), column("PrdNm", ftString, 500),  column("PrdCode", ftString, 50),
        column("PrdBrdNo", ftString, 20), column("PrdBrdNm", ftString, 100),  column("CostPrice", ftCurrency),
        column("HSPrice", ftCurrency),    column("QCCHNum", ftFloat),         column("JHNum", ftFloat),
        column("XHNum", ftFloat),         column("QMCHNum", ftFloat),         column("TJCSSumYi", ftCurrency),
        column("JHCSSumYi", ftCurrency),  column("QTZRSumYi", ftCurrency),    column("XSZCSumYi", ftCurrency),
        column("QTZCSumYi", ftCurrency),  column("SumYiJC", ftCurrency),      column("Memo", ftString, 500)};
    // Department levels come first and product levels second; addRow fills them by position in the
    // same order. The name check also sees the levels already added, so a level asked for twice is
    // refused as well, whatever its letter case.
    for (const auto* levels : {&deptLevels, &prdLevels})
        for (const LevelColumn& l : *levels) {
            for (const db::ColumnInfo& c : columns)
                if (c.name.compare(l.name, Qt::CaseInsensitive) == 0)
                    throw EDatabaseError(QStringLiteral("报表的分级列不对：%1").arg(l.name));
            columns.push_back(column("", ftString, l.namePath ? 100 : 20));
            columns.back().name = l.name;
        }
    auto result = std::make_unique<RowsCursor>(columns);

    // The planned-price rows under the condition, by company, depot, product and change date.
    const BoundWhere adjustWhere = BindReportTerms(adjustTerms, AdjustmentColumns, QStringLiteral("TBB019"));
    std::vector<Variant> args = adjustWhere.args;
    QString numberTerm;
    if (!billNo.isEmpty()) {
        QString pattern = billNo;
        // The escape sign has to be doubled first, or the signs added for % and _ would be doubled
        // too. "A_1" becomes "A!_1" and then "%A!_1%", which finds the underscore itself anywhere
        // in the number.
        pattern.replace(u'!', QStringLiteral("!!")).replace(u'%', QStringLiteral("!%")).replace(u'_', QStringLiteral("!_"));
        numberTerm = QStringLiteral(" AND X.BlNo LIKE ? ESCAPE '!'");
        args.emplace_back(u'%' + pattern + u'%');
    }
    auto adjustRows = sql.open(
        QStringLiteral(
            "SELECT A.BlKindNo, K.BlKindName, A.BlNo, A.OperationTypeNo, O.OperationTypeName, A.ComNo, C.ComNm, A.DepotNo, "
            "P.DepotName, A.OperationDt, A.AdjCloseDt, A.PALDeptNo, D.DeptNm, A.PALEmpNo, E.EmpNm, A.PrdWithinNo, G.PrdNm, "
            "G.PrdCode, L.ClsNo, L.ClsName, A.CostPrice, A.UnTxPlanPrice, A.StockNum, A.Memo, D.NoPath, D.NamePath, L.NoPath, "
            "L.NamePath FROM (SELECT * FROM (SELECT M.BlKindNo, M.BlNo, M.OperationTypeNo, M.ComNo, M.DepotNo, M.ChangePriceDt AS OperationDt, "
            "M.AdjCloseDt, M.PALDeptNo, M.PALEmpNo, R.PrdWithinNo, M.BlProcStateNo, M.Memo, R.RowNo, R.CostPrice, "
            "R.UnTxPlanPrice, R.StockNum FROM TBB018 M INNER JOIN TBB019 R ON R.BlNo = M.BlNo "
            "WHERE R.TxPlanPrice <> 0 AND M.ChangePriceDt IS NOT NULL) X WHERE %1%2) A "
            "LEFT OUTER JOIN TAS030 K ON K.BlKindNo = A.BlKindNo LEFT OUTER JOIN TAF080 O ON O.OperationTypeNo = A.OperationTypeNo "
            "LEFT OUTER JOIN TAF022 C ON C.ComNo = A.ComNo LEFT OUTER JOIN TAF062 P ON P.DepotNo = A.DepotNo "
            "LEFT OUTER JOIN TAF066 D ON D.DeptNo = A.PALDeptNo LEFT OUTER JOIN TAF074 E ON E.EmpNo = A.PALEmpNo "
            "LEFT OUTER JOIN TAF068 G ON G.PrdWithinNo = A.PrdWithinNo LEFT OUTER JOIN TAF075 B ON B.BrdClsNo = G.BrdClsNo "
            "LEFT OUTER JOIN TAF067 L ON L.ClsNo = COALESCE(B.ClsNo, G.PrdClsNo) "
            "ORDER BY A.ComNo, A.DepotNo, A.PrdWithinNo, A.OperationDt, A.BlNo, A.RowNo")
            .arg(adjustWhere.text, numberTerm),
        args);
    std::vector<Adjustment> adjustments;
    QStringList products;
    while (adjustRows->next()) {
        const db::Cursor& r = *adjustRows;
        Adjustment a;
        // Later code reads these values by index: 0 to 2 are the bill's kind, kind name and
        // number, 9 the change date, 10 the end date, 11 to 14 department and person, 15 to 19
        // product and class, 20 the memo. A change of order here must be followed in addRow and
        // its first call.
        a.head = {text(r, 0), r.value(1),  text(r, 2),  text(r, 3),  r.value(4),  text(r, 5),  r.value(6),  text(r, 7),
                  r.value(8), r.value(9),  r.value(10), text(r, 11), r.value(12), text(r, 13), r.value(14), text(r, 15),
                  r.value(16), r.value(17), text(r, 18), r.value(19), r.value(23)};
        a.key = keyOf(text(r, 5), text(r, 7), text(r, 15));
        a.start = r.getDateTime(9).datePart();
        a.open = r.isNull(10);
        // The end day itself still counts: an end date of 31 March is kept as 1 April, so a
        // movement on 31 March at 15:00 falls inside.
        if (!a.open) a.end = r.getDateTime(10).datePart().addDays(1);
        a.cost = money(r, 20);
        a.planned = money(r, 21);
        a.stock = money(r, 22);
        a.deptNoPath = text(r, 24);
        a.deptNamePath = text(r, 25);
        a.clsNoPath = text(r, 26);
        a.clsNamePath = text(r, 27);
        // Keeps each product once, because the list becomes the IN list of the next two queries.
        if (!products.contains(text(r, 15))) products << text(r, 15);
        adjustments.push_back(std::move(a));
    }
    // Without this return the product list would be empty and the queries below would contain "IN
    // ()", which is not valid SQL.
    if (adjustments.empty()) return result;

    std::vector<Variant> productArgs;
    for (const QString& p : products) productArgs.emplace_back(p);
    QStringList marks;
    for (qsizetype i = 0; i < products.size(); ++i) marks << QStringLiteral("?");
    const QString productList = marks.join(u',');

    // An open price holds until the next bill of its depot and product changes the price.
    {
        // These starts are read without the caller's conditions, so a bill that the report does
        // not show still ends an open price.
        std::map<QString, std::vector<DateTime>> starts;
        auto rows = sql.open(QStringLiteral("SELECT M.ComNo, M.DepotNo, R.PrdWithinNo, M.ChangePriceDt FROM TBB018 M INNER JOIN TBB019 R "
                                            "ON R.BlNo = M.BlNo WHERE R.TxPlanPrice <> 0 AND M.ChangePriceDt IS NOT NULL AND "
                                            "R.PrdWithinNo IN (%1)")
                                 .arg(productList),
                             productArgs);
        while (rows->next())
            starts[keyOf(text(*rows, 0), text(*rows, 1), text(*rows, 2))].push_back(rows->getDateTime(3).datePart());
        for (Adjustment& a : adjustments) {
            if (!a.open) continue;
            // Takes the earliest later start as the exclusive end. Open from 1 March, with other
            // starts on 1 May and 1 April, the price ends before 1 April. A start on the same day
            // does not end it, and with no later start the end stays unset, which means no limit.
            for (const DateTime& s : starts[a.key])
                if (s > a.start && (!a.end.serial() || s < a.end)) a.end = s;
        }
    }

    // The movements of those products under the movements' condition, by day, kind and number.
    std::vector<std::vector<std::vector<Variant>>> movements(adjustments.size());
    {
        QStringList parts;
        std::vector<Variant> sourceArgs;
        QHash<QString, StockKind> kinds;
        for (const StockBills& b : stockBills()) {
            // A family whose tables or columns are not in the schema is skipped before any of its
            // arguments are added, so placeholders and arguments stay in step.
            if (!hasColumns(b.master, {"BlKindNo", "BlNo", "OperationDt", "ComNo", "DepotNo", "BlProcStateNo", "Memo"}) ||
                !hasColumns(b.lines, {"BlKindNo", "BlNo", "PrdWithinNo", "Num", b.costColumn}))
                continue;
            QStringList kindMarks;
            for (const StockKind& k : b.kinds) {
                kinds.insert(QString::fromLatin1(k.kind), k);
                kindMarks << QStringLiteral("?");
                sourceArgs.emplace_back(QString::fromLatin1(k.kind));
            }
            // The products are added again for each family, after its kinds, because each part of
            // the union has its own two IN lists in that order.
            for (const Variant& p : productArgs) sourceArgs.push_back(p);
            parts << QStringLiteral("SELECT M.BlKindNo, M.BlNo, M.OperationDt, M.ComNo, M.DepotNo, L.PrdWithinNo, M.BlProcStateNo, "
                                    "M.Memo, L.Num, L.%1 AS Cost FROM %2 M INNER JOIN %3 L ON L.BlKindNo = M.BlKindNo AND "
                                    "L.BlNo = M.BlNo WHERE M.BlKindNo IN (%4) AND L.PrdWithinNo IN (%5)")
                         .arg(QString::fromLatin1(b.costColumn), QString::fromLatin1(b.master), QString::fromLatin1(b.lines),
                              kindMarks.join(u','), productList);
        }
        if (!parts.isEmpty()) {
            const BoundWhere stockWhere = BindReportTerms(stockTerms, MovementColumns, QStringLiteral("TBC002"));
            // The arguments follow the text: those of the union's parts, then those of the
            // condition, then the from date.
            std::vector<Variant> all = sourceArgs;
            for (const Variant& v : stockWhere.args) all.push_back(v);
            QString range;
            if (from.serial()) {
                // The from date limits the movements alone; the planned-price lines and their
                // opening stock stay as they are.
                range = QStringLiteral(" AND U.OperationDt >= ?");
                all.emplace_back(from);
            }
            auto rows = sql.open(QStringLiteral("SELECT S.*, K.BlKindName FROM (SELECT * FROM (%1) U WHERE %2%3) S LEFT OUTER JOIN TAS030 K "
                                                "ON K.BlKindNo = S.BlKindNo ORDER BY S.OperationDt, S.BlKindNo, S.BlNo")
                                     .arg(parts.join(QStringLiteral(" UNION ALL ")), stockWhere.text, range),
                                 all);
            // The indexes under a key keep the order of the adjustments, which is by change date,
            // bill number and row.
            std::map<QString, std::vector<size_t>> byKey;
            for (size_t i = 0; i < adjustments.size(); ++i) byKey[adjustments[i].key].push_back(i);
            while (rows->next()) {
                const db::Cursor& r = *rows;
                if (r.isNull(2)) continue;
                const DateTime day = r.getDateTime(2);
                const auto found = byKey.find(keyOf(text(r, 3), text(r, 4), text(r, 5)));
                if (found == byKey.end()) continue;
                // The first line whose validity covers the day takes the movement, and the break
                // keeps it from being counted again under a second line with an overlapping
                // validity. A movement outside all of them is dropped.
                for (size_t i : found->second) {
                    const Adjustment& a = adjustments[i];
                    if (day < a.start || (a.end.serial() && day >= a.end)) continue;
                    const StockKind kind = kinds.value(text(r, 0));
                    const double quantity = (r.isNull(8) ? 0.0 : r.getDouble(8)) * kind.sign;
                    // The cost gets the same sign as the quantity, so a return of 10 pieces that
                    // cost 110 is stored as -10 and -110.
                    const Currency cost = r.isNull(9) ? Currency() : (kind.sign < 0 ? -r.getCurrency(9) : r.getCurrency(9));
                    movements[i].push_back({text(r, 0), r.value(10), text(r, 1), Variant(day), r.value(7),
                                            Variant(kind.movement == Movement::Purchase ? 1 : 2), Variant(quantity), Variant(cost)});
                    break;
                }
            }
        }
    }

    int id = 0;
    // Builds one row by position, so its values must keep the order of the column list above. The
    // quantities and amounts are changes, not balances: the closing quantity and SumYiJC of a line
    // come from adding up its rows. The id runs on across all lines.
    const auto addRow = [&](const Adjustment& a, int tag, const Variant& kindNo, const Variant& kindName, const Variant& number,
                            const Variant& day, const Variant& memo, const Variant& costPrice, double opening, double purchased,
                            double sold, double closingChange, Currency onStock, Currency onPurchase, Currency onSale,
                            Currency resultChange) {
        std::vector<Variant> row{++id, QString(), 100, Variant::null(), Variant::null(), tag, kindNo, kindName, number};
        if (!day.isEmpty()) {
            // The month is given as text and as a number: 5 March 2024 gives "202403" and 202403.
            // Without a day both stay null.
            const QString ym = day.toDateTime().toString(QStringLiteral("yyyyMM"));
            row[3] = Variant(ym);
            row[4] = Variant(ym.toInt());
        }
        const auto& h = a.head;
        // TJBlNo, operation type, company, depot, day, end day, department (twice), person, product, class.
        row.insert(row.end(), {h[2], h[3], h[4], h[5], h[6], h[7], h[8], day, h[10], h[11], h[12], h[11], h[12], h[13], h[14],
                               h[15], h[16], h[17], h[18], h[19], costPrice, Variant(a.planned), Variant(opening),
                               Variant(purchased), Variant(sold), Variant(closingChange), Variant(onStock), Variant(onPurchase),
                               Variant(Currency()), Variant(onSale), Variant(Currency()), Variant(resultChange), memo});
        for (const LevelColumn& l : deptLevels) row.push_back(pathElement(l.namePath ? a.deptNamePath : a.deptNoPath, l.position));
        for (const LevelColumn& l : prdLevels) row.push_back(pathElement(l.namePath ? a.clsNamePath : a.clsNoPath, l.position));
        result->addRow(std::move(row));
    };
    for (size_t i = 0; i < adjustments.size(); ++i) {
        const Adjustment& a = adjustments[i];
        // With a planned price of 12, a cost of 10 and 100 pieces in stock, the difference is 2
        // and the opening row carries 200.
        const Currency difference = a.planned - a.cost;
        const Currency onStock = difference * a.stock;
        addRow(a, 0, a.head[0], a.head[1], a.head[2], a.head[9], a.head[20], Variant(a.cost), a.stock.toDouble(), 0, 0,
               a.stock.toDouble(), onStock, {}, {}, onStock);
        // The running totals start again from the opening stock for each line. A sale's share
        // depends on what is held at that moment, so another order of movements would give other
        // amounts.
        double held = a.stock.toDouble();
        Currency result = onStock;
        for (const std::vector<Variant>& m : movements[i]) {
            const double quantity = m[6].toDouble();
            if (m[5].toInt() == 1) {
                // Goods bought are held at the planned price: what they cost less that.
                const Currency cost = m[7].toCurrency();
                // The value at the planned price less the real cost: 50 pieces bought for 550 at a
                // planned 12 give 600 - 550 = 50. After an opening of 100 pieces and 200, the line
                // holds 150 pieces and 250. A return of 10 that cost 110 gives -120 + 110 = -10.
                const Currency made = Currency::fromDouble(a.planned.toDouble() * quantity) - cost;
                // A zero quantity has no unit cost, so the column stays null and the division is
                // avoided.
                const Variant unitCost = quantity != 0 ? Variant(Currency::fromDouble(cost.toDouble() / quantity)) : Variant::null();
                addRow(a, 1, m[0], m[1], m[2], m[3], m[4], unitCost, 0, quantity, 0, quantity, {}, made, {}, made);
                held += quantity;
                result += made;
            } else {
                // Goods sold take their share of what is held; what is sold beyond it, the bill's difference.
                Currency leaving;
                // With 150 pieces and 250 held, a sale of 30 takes 250 * 30 / 150 = 50 and leaves
                // 120 pieces and 200. A sale of 150 after that takes the whole 200 plus 2 * 30 for
                // the excess, 260 in all, leaving -30 pieces and -60. With nothing held, the
                // difference alone applies, which also keeps the division away from zero. A sales
                // return has a negative quantity, so its share is added back.
                if (held <= 0) leaving = Currency::fromDouble(difference.toDouble() * quantity);
                else if (quantity <= held) leaving = Currency::fromDouble(result.toDouble() * quantity / held);
                else leaving = result + Currency::fromDouble(difference.toDouble() * (quantity - held));
                // The column for sales shows the amount that leaves as a positive number, while
                // the balance change takes it as a negative one.
                addRow(a, 1, m[0], m[1], m[2], m[3], m[4], Variant::null(), 0, 0, quantity, -quantity, {}, {}, leaving, -leaving);
                held -= quantity;
                result -= leaving;
            }
        }
    }
    return result;
}

} // namespace

// The parameters are read by name in priceAdjustmentRows, so a name changed here must be changed
// there too.
ProcedureDefinition priceAdjustmentReportProcedure()
{
    return {QStringLiteral("RBB018"),
            {returnValue(), input("@FromDate", ftDateTime), input("@DeptLevels", ftMemo), input("@PrdLevels", ftMemo),
             input("@StockWhere", ftMemo), input("@AdjustWhere", ftMemo), input("@TJBlNo", ftString, 30)},
            priceAdjustmentRows};
}

} // namespace orvia::procedures
