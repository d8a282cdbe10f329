/*
 * Books a bill's goods into the stock rows of TBC017 and takes them back again. The legs read from
 * StockBillLeg say which columns hold depot, product, quantity and cost; they become moves per
 * line and per stock row, which change TBC017 and are recorded in StockLedger and TBC030. Taking
 * back reads StockLedger instead of the bill. timeCalculate is the common entry: it prefers a
 * booker registered for the kind and falls back to bookLegs. The registered procedures check the
 * running operation first and then call in. No transaction is opened here, so the caller must hold
 * one and roll it back when an exception comes out.
 */
#include "database/procedures/stock/StockBooking.h"

#include "database/procedures/BillProcedures.h"
#include "database/procedures/ProcedureRegistry.h"
#include "database/procedures/ProcedureSupport.h"
#include "database/procedures/WriteRights.h"
#include "database/procedures/stock/ReceiptChecks.h"
#include "database/procedures/stock/RelatedReceipts.h"
#include "database/procedures/stock/StockCosting.h"
#include "database/procedures/stock/StockRebuild.h"
#include "database/procedures/stock/TransferBooking.h"
#include "database/procedures/stock/BillSerials.h"
#include "database/procedures/stock/SerialRegister.h"
#include "database/procedures/ProtectedTables.h"
#include "database/schema/Schema.h"
#include "platform/core/BusinessClock.h"
#include "platform/core/Exceptions.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

namespace orvia::procedures {

namespace {

// Quantities are kept to four places, as the bills' lines hold them.
double quantity4(double value) { return std::round(value * 10000.0) / 10000.0; }
// Half of the fourth decimal place is the limit, in step with quantity4: 0.00004 counts as
// nothing, 0.0001 as a quantity.
bool isZero(double quantity) { return std::abs(quantity) < 0.00005; }
// Fifteen significant digits without trailing zeros, so 2.5 reads "2.5" and binary rounding noise
// does not show.
QString quantityText(double value) { return QString::number(quantity4(value), 'g', 15); }

// One leg of a kind as StockBillLeg declares it; column references are "M.x"
// (the bill's master row), "L.x" (its lines) or a bare name (lines where the
// leg has them, else the master).
struct StockLeg {
    // The line table stays empty for a leg whose master row is itself the one line; the queries
    // test that before they join.
    QString master, lines, billNo;
    // Company, cost and condition may be empty, which means not declared; depot, product and
    // quantity have to be valid references or legsOf throws.
    QString company, depot, product, quantity, cost, condition;
    // Null beside a filled condition is a test of its own, "IS NULL", and not a missing value.
    Variant conditionValue;
    // 1 brings goods in, -1 takes them out; quantities carry no sign for it.
    int direction = 1;
    int legNo = 1;
};

// Turns a declared reference into a qualified SQL column. With a line table "Num" becomes "L.Num",
// without one "M.Num"; "m.Num" becomes "M.Num" either way, and "L.Num" without a line table
// throws, because the query would have no L to refer to.
QString columnOf(const QString& reference, bool hasLines)
{
    // The whole text has to match. The result is pasted into SQL as it stands, so an expression, a
    // quote or a second column must not get through.
    static const QRegularExpression plain(QStringLiteral("^(?:([MLml])\\.)?([A-Za-z_][A-Za-z0-9_]{0,127})$"));
    const auto m = plain.match(reference.trimmed());
    if (!m.hasMatch()) throw EDatabaseError(QStringLiteral("库存登记的字段“%1”无效。").arg(reference));
    QString side = m.captured(1).toUpper();
    if (side.isEmpty()) side = hasLines ? QStringLiteral("L") : QStringLiteral("M");
    if (side == u"L" && !hasLines) throw EDatabaseError(QStringLiteral("库存登记的字段“%1”无明细表。").arg(reference));
    return side + u'.' + m.captured(2);
}

// An empty result means the kind books no stock. The order by LegNo matters to callers, which take
// the first leg's master table and number column as the bill's own row.
std::vector<StockLeg> legsOf(BillSql& q, const QString& blKindNo)
{
    auto c = q.open(QStringLiteral("SELECT MasterTable, LineTable, BillNoColumn, ComColumn, DepotColumn, ProductColumn, "
                                   "QuantityColumn, CostColumn, Direction, ConditionColumn, ConditionValue, LegNo "
                                   "FROM StockBillLeg WHERE BlKindNo = ? ORDER BY LegNo"),
                    {blKindNo});
    std::vector<StockLeg> legs;
    while (c->next()) {
        StockLeg leg;
        leg.master = clientTableName(q.connection(), c->getString(0));
        const bool hasLines = !c->isNull(1) && !c->getString(1).trimmed().isEmpty();
        if (hasLines) leg.lines = clientTableName(q.connection(), c->getString(1));
        leg.billNo = c->isNull(2) || c->getString(2).trimmed().isEmpty() ? QStringLiteral("BlNo")
                                                                          : requireIdentifier(c->getString(2).trimmed());
        // A blank reference stays empty and movesOf puts the default in its place: the depot's
        // company for the company, 0 for the cost, no extra term for the condition.
        auto optional = [&](int i) { return c->isNull(i) || c->getString(i).trimmed().isEmpty() ? QString() : columnOf(c->getString(i), hasLines); };
        leg.company = optional(3);
        leg.depot = columnOf(c->getString(4), hasLines);
        leg.product = columnOf(c->getString(5), hasLines);
        leg.quantity = columnOf(c->getString(6), hasLines);
        leg.cost = optional(7);
        // Null, zero and positive values all count as goods in; a leg takes goods out on a
        // negative value alone.
        leg.direction = c->isNull(8) || c->getInt64(8) >= 0 ? 1 : -1;
        leg.condition = optional(9);
        if (!leg.condition.isEmpty()) leg.conditionValue = c->isNull(10) ? Variant::null() : Variant(c->getString(10));
        leg.legNo = c->isNull(11) ? 1 : int(c->getInt64(11));
        legs.push_back(std::move(leg));
    }
    return legs;
}

// The three columns that find a row of TBC017. The maps keyed by it are walked in this order, and
// that walk is what gives every booking the same order of locks.
struct StockKey {
    QString company, depot, product;
    bool operator<(const StockKey& o) const { return std::tie(company, depot, product) < std::tie(o.company, o.depot, o.product); }
};

// What one bill moves on one stock row: goods in with their cost, goods out
// (costed at the row's price when booked), or, when a booking is reversed,
// exactly the quantity and cost the ledger kept.
struct StockMove {
    // Both sides can be filled at once when two legs of a bill meet on one stock row, such as 10
    // in and 5 out. No cost is held for goods out, since it depends on the row's price at booking
    // time.
    double inQuantity = 0;
    Currency inCost;
    double outQuantity = 0;
};

// One booked line of one leg, as the movement lines (TBC030) keep it.
struct LineMove {
    StockKey key;
    int rowMark = 0;
    int legNo = 1;
    int direction = 1;
    double quantity = 0;
    // Filled from the bill for goods in; for goods out it stays zero until writeMovementLines
    // shares out the cost.
    Currency cost;
    Variant day;
};

// The same moves seen twice: gathered for the stock rows and the ledger, and singly for TBC030.
// The quantities of the lines add up to those of the rows.
struct BillMoves {
    std::map<StockKey, StockMove> byRow;
    std::vector<LineMove> lines;
};

// "Table(KindColumn,NoColumn)": the bill books only while no row of the table
// names it there by kind and number.
QString unlistedTerm(BillSql& q, const QString& listing)
{
    // "T(kind,no)" lists the bill itself; "T(kind,no,ownKind,ownNo)" the bill its own two columns name (a mirror's source).
    static const QRegularExpression form(
        QStringLiteral("^\\s*(\\w+)\\s*\\(\\s*(\\w+)\\s*,\\s*(\\w+)\\s*(?:,\\s*(\\w+)\\s*,\\s*(\\w+)\\s*)?\\)\\s*$"));
    // "T(K,N)" gives "NOT EXISTS (SELECT 1 FROM T X WHERE X.K = M.BlKindNo AND X.N = M.BlNo)". The
    // third and fourth names come together or not at all. The term holds no placeholder, so the
    // order of the arguments in movesOf is not disturbed.
    const auto m = form.match(listing);
    if (!m.hasMatch()) throw EDatabaseError(QStringLiteral("库存登记的条件“%1”无效。").arg(listing));
    const QString ownKind = m.captured(4).isEmpty() ? QStringLiteral("BlKindNo") : requireIdentifier(m.captured(4));
    const QString ownNo = m.captured(5).isEmpty() ? QStringLiteral("BlNo") : requireIdentifier(m.captured(5));
    return QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM %1 X WHERE X.%2 = M.%4 AND X.%3 = M.%5)")
        .arg(clientTableName(q.connection(), m.captured(1)), requireIdentifier(m.captured(2)), requireIdentifier(m.captured(3)), ownKind,
             ownNo);
}

// The day a bill's goods moved: its business date, else the day it was made.
QString dayColumnOf(const QString& master)
{
    // A table the account set does not describe has no day we could name.
    const schema::Table* table = schema::Schema::accountSet().table(master);
    if (!table) return QStringLiteral("NULL");
    // The choice goes by which column the table has, not by its value: where OperationDt exists
    // but is null on the bill, the day stays null and BlDt is not consulted.
    for (const char* name : {"OperationDt", "RecDt", "BlDt"})
        if (table->column(QString::fromLatin1(name))) return QStringLiteral("M.") + QString::fromLatin1(name);
    return QStringLiteral("NULL");
}

// A line table the schema does not describe is taken to have RowMark. The text "0" stands for no
// mark, and movesOf compares against it to leave out the ORDER BY, where a 0 would be read as a
// column position.
QString rowMarkColumnOf(const StockLeg& leg)
{
    if (leg.lines.isEmpty()) return QStringLiteral("0");
    const schema::Table* table = schema::Schema::accountSet().table(leg.lines);
    return !table || table->column(QStringLiteral("RowMark")) ? QStringLiteral("L.RowMark") : QStringLiteral("0");
}

// The bill's moves per line and leg, and gathered per stock row.
BillMoves movesOf(BillSql& q, const std::vector<StockLeg>& legs, const QString& blKindNo, const QString& blNo)
{
    BillMoves moves;
    for (const StockLeg& leg : legs) {
        // The company named on the bill wins; if it is null or not declared, the company of the
        // depot's TAF062 row is used.
        const QString company = leg.company.isEmpty() ? QStringLiteral("DP.AscrpComNo")
                                                      : QStringLiteral("COALESCE(%1, DP.AscrpComNo)").arg(leg.company);
        // The reading loop below relies on this column order: 0 company, 1 depot, 2 product, 3
        // quantity, 4 cost, 5 row mark, 6 day. The master table is argument %6, which is why the
        // select list jumps from %5 to %7.
        QString text = QStringLiteral("SELECT %1, %2, %3, COALESCE(%4, 0), %5, %7, %8 FROM %6 M ")
                           .arg(company, leg.depot, leg.product, leg.quantity,
                                leg.cost.isEmpty() ? QStringLiteral("0") : QStringLiteral("COALESCE(%1, 0)").arg(leg.cost),
                                leg.master, rowMarkColumnOf(leg), dayColumnOf(leg.master));
        if (!leg.lines.isEmpty())
            text += QStringLiteral("JOIN %1 L ON L.BlKindNo = M.BlKindNo AND L.%2 = M.%2 ").arg(leg.lines, leg.billNo);
        // The outer join keeps a line whose depot has no TAF062 row; an inner join would drop its
        // quantity from the booking without a word.
        text += QStringLiteral("LEFT OUTER JOIN TAF062 DP ON DP.DepotNo = %1 WHERE M.BlKindNo = ? AND M.%2 = ?")
                    .arg(leg.depot, leg.billNo);
        // The arguments follow the order of the question marks: kind and number first, then
        // whatever the condition adds.
        std::vector<Variant> args{blKindNo, blNo};
        if (!leg.condition.isEmpty()) {
            // "!x": any value but x, none included; "!x,y": any value but these.
            const QString value = leg.conditionValue.isNull() ? QString() : leg.conditionValue.toString();
            if (leg.conditionValue.isNull()) {
                text += QStringLiteral(" AND %1 IS NULL").arg(leg.condition);
            } else if (value.startsWith(QStringLiteral("!@"))) {
                // Tested ahead of the plain "!" form, which the same text would also match. The
                // condition column has to be filled for this branch to be reached, but the term
                // itself does not use it.
                text += unlistedTerm(q, value.mid(2));
            } else if (value.startsWith(u'!')) {
                const QStringList excluded = value.mid(1).split(u',');
                QStringList marks;
                for (const QString& x : excluded) {
                    marks << QStringLiteral("?");
                    args.push_back(Variant(x.trimmed()));
                }
                // In SQL a null is neither in nor outside a list, so it needs its own test to be
                // let through. "!A, B" becomes "NOT IN (?, ?)" with A and B, blanks trimmed.
                text += QStringLiteral(" AND (%1 IS NULL OR %1 NOT IN (%2))").arg(leg.condition, marks.join(u", "));
            } else {
                text += QStringLiteral(" AND %1 = ?").arg(leg.condition);
                args.push_back(leg.conditionValue);
            }
        }
        // A fixed order of lines makes the same line the last one each time, and the last outgoing
        // line of a stock row is the one that takes the rounding rest.
        if (rowMarkColumnOf(leg) != u"0") text += QStringLiteral(" ORDER BY %1").arg(rowMarkColumnOf(leg));
        auto rows = q.open(text, args);
        while (rows->next()) {
            const double num = rows->isNull(3) ? 0.0 : rows->getDouble(3);
            // A line without quantity is left out altogether, so a cost standing on it reaches
            // neither the stock row nor the movement lines.
            if (isZero(num)) continue;
            LineMove line{{rows->isNull(0) ? QString() : rows->getString(0).trimmed(), rows->getString(1).trimmed(),
                           rows->getString(2).trimmed()},
                          rows->isNull(5) ? 0 : int(rows->getInt64(5)), leg.legNo, leg.direction, num, Currency(),
                          rows->isNull(6) ? Variant::null() : rows->value(6)};
            // Lines of the same company, depot and product gather in one entry, so each stock row
            // is locked and stored once per booking.
            StockMove& m = moves.byRow[line.key];
            if (leg.direction > 0) {
                m.inQuantity += num;
                // The cost column holds the line's sum and not a unit price: it is added to the
                // row's cost without being multiplied by the quantity.
                if (!rows->isNull(4)) line.cost = rows->value(4).toCurrency();
                m.inCost += line.cost;
            } else {
                m.outQuantity += num;
            }
            moves.lines.push_back(std::move(line));
        }
    }
    return moves;
}

// The movement lines of a booked bill: goods in at their own cost; goods out
// share the cost their stock row gave up, each at the row's price to the cent
// and the last line of the row the rest, so the lines add up to the booking.
void writeMovementLines(BillSql& q, const QString& blKindNo, const QString& blNo, std::vector<LineMove>& lines,
                        const std::map<StockKey, std::pair<Currency, Currency>>& outCostAndPrice)
{
    // With three outgoing lines of 1 from a row that gave up 10.00 at a price of about 3.33, the
    // first two get 3.33 each and the last 10.00 - 6.66 = 3.34.
    std::map<StockKey, Currency> given;
    std::map<StockKey, size_t> lastOut;
    // A later line overwrites an earlier one, so the index left for each stock row is that of its
    // last outgoing line.
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].direction < 0) lastOut[lines[i].key] = i;
    for (size_t i = 0; i < lines.size(); ++i) {
        LineMove& line = lines[i];
        if (line.direction > 0) continue;
        const auto found = outCostAndPrice.find(line.key);
        // A row whose outgoing quantities cancel out, such as 2 and -2, has no entry here because
        // bookLegs took no cost from it; its lines keep cost zero.
        if (found == outCostAndPrice.end()) continue;
        const auto& [total, price] = found->second;
        line.cost = lastOut[line.key] == i ? total - given[line.key] : (Currency::fromDouble(line.quantity) * price).rounded(2);
        given[line.key] += line.cost;
    }
    // Written after all costs are settled. MIOMark carries the direction while Num keeps the
    // line's own quantity, and the filled LegNo is what lets bookLegs find these rows again when
    // the bill is taken back.
    for (const LineMove& line : lines)
        q.execute(QStringLiteral("INSERT INTO TBC030 (BlKindNo, BlNo, RowMark, LegNo, ComNo, DepotNo, PrdWithinNo, OperationDt, "
                                 "MIOMark, Num, CostSum, CostState) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0)"),
                  {blKindNo, blNo, line.rowMark, line.legNo, line.key.company, line.key.depot, line.key.product, line.day,
                   line.direction, quantity4(line.quantity), line.cost});
}

// The price is stored and not just derived, because it has to outlast the moment when quantity and
// cost reach zero.
struct StockRow {
    double quantity = 0;
    Currency cost, price;
};

// The row of the stock, locked for the rest of the transaction (made when missing).
StockRow lockedRow(BillSql& q, const StockKey& key)
{
    const std::vector<Variant> where{key.company, key.depot, key.product};
    // Setting the column to itself changes nothing but takes the write lock before the values are
    // read, so no other booking can slip in between this read and the later store. A count of zero
    // shows that the row is missing.
    if (q.execute(QStringLiteral("UPDATE TBC017 SET SepDepotStNum = SepDepotStNum "
                                 "WHERE ComNo = ? AND DepotNo = ? AND PrdWithinNo = ?"),
                  where) == 0)
        q.execute(QStringLiteral("INSERT INTO TBC017 (ComNo, DepotNo, PrdWithinNo, SepDepotStNum, SepDepotStCost, StCostPrice) "
                                 "VALUES (?, ?, ?, 0, 0, 0)"),
                  where);
    auto c = q.open(QStringLiteral("SELECT SepDepotStNum, SepDepotStCost, StCostPrice FROM TBC017 "
                                   "WHERE ComNo = ? AND DepotNo = ? AND PrdWithinNo = ?"),
                    where);
    StockRow row;
    if (c->next()) {
        row.quantity = c->isNull(0) ? 0.0 : c->getDouble(0);
        row.cost = c->isNull(1) ? Currency() : c->value(1).toCurrency();
        row.price = c->isNull(2) ? Currency() : c->value(2).toCurrency();
    }
    return row;
}

// The moving average: the cost held over the quantity held, while there is any.
Currency averagePrice(const StockRow& row, Currency former)
{
    // 10 pieces for 50.00 joined by 10 for 70.00 give 120.00 / 20 = 6.00. With nothing or less
    // than nothing held the division has no meaning, so the former price stays for the goods that
    // go out next.
    if (row.quantity <= 0 || isZero(row.quantity)) return former;
    return row.cost / Currency::fromDouble(row.quantity);
}

// Writes whole values, not differences, so it must follow lockedRow for the same key in the same
// transaction; otherwise it would overwrite another booking.
void store(BillSql& q, const StockKey& key, const StockRow& row)
{
    q.execute(QStringLiteral("UPDATE TBC017 SET SepDepotStNum = ?, SepDepotStCost = ?, StCostPrice = ? "
                             "WHERE ComNo = ? AND DepotNo = ? AND PrdWithinNo = ?"),
              {quantity4(row.quantity), row.cost, row.price, key.company, key.depot, key.product});
}

// Whether a depot may not go below zero now: negative-stock control ("39") is in
// use with a blocking mode (mode 1 only warns, on the client) and the depot does
// not allow negative stock.
bool blocksShortage(BillSql& q, const QString& depot)
{
    // A missing control row, or a state other than 1, switches the block off. Once it is in use, a
    // null mode blocks like any mode other than 1.
    auto control = q.open(QStringLiteral("SELECT StopUseState, StartType FROM TAS115 WHERE FunctionNo = '39'"));
    if (!control->next() || control->isNull(0) || control->getInt64(0) != 1) return false;
    if (!control->isNull(1) && control->getInt64(1) == 1) return false;
    auto mark = q.open(QStringLiteral("SELECT MinusStockMark FROM TAF062 WHERE DepotNo = ?"), {depot});
    // The depot has to allow negative stock expressly: a missing depot row or a null mark still
    // blocks.
    return !(mark->next() && !mark->isNull(0) && mark->getInt64(0) != 0);
}

QString shortageText(BillSql& q, const StockKey& key, double missing)
{
    // The two names are looked up independently, so an unknown depot still lets the product's name
    // through; whatever is not found or blank is shown by its number.
    auto names = q.open(QStringLiteral("SELECT (SELECT DepotName FROM TAF062 WHERE DepotNo = ?), "
                                       "(SELECT PrdNm FROM TAF068 WHERE PrdWithinNo = ?)"),
                        {key.depot, key.product});
    QString depot = key.depot, product = key.product;
    if (names->next()) {
        if (!names->isNull(0) && !names->getString(0).trimmed().isEmpty()) depot = names->getString(0).trimmed();
        if (!names->isNull(1) && !names->getString(1).trimmed().isEmpty()) product = names->getString(1).trimmed();
    }
    return QStringLiteral("仓库“%1”中商品“%2”的库存不足：缺少%3。").arg(depot, product, quantityText(missing));
}

// The ledger is the sole proof of a booking. bookLegs writes a ledger row for each stock row it
// touches, even when in and out cancel, so a second booking finds it and does nothing.
bool isBooked(BillSql& q, const QString& blKindNo, const QString& blNo)
{
    auto c = q.open(QStringLiteral("SELECT COUNT(*) FROM StockLedger WHERE BlKindNo = ? AND BlNo = ?"), {blKindNo, blNo});
    return c->next() && c->getInt64(0) > 0;
}

// A bill held back ("MAK") or gone books nothing; a kind without states (the
// opening stock) books while its leg's condition holds.
bool mayBook(BillSql& q, const StockLeg& leg, const QString& blKindNo, const QString& blNo)
{
    const schema::Table* master = schema::Schema::accountSet().table(leg.master);
    // The leg's condition is not tested here; movesOf puts it into its query, and an unmet
    // condition simply yields no moves.
    if (master && !master->column(QStringLiteral("BlProcStateNo")))
        return q.open(QStringLiteral("SELECT 1 FROM %1 WHERE BlKindNo = ? AND %2 = ?").arg(leg.master, leg.billNo), {blKindNo, blNo})
            ->next();
    auto state = q.open(QStringLiteral("SELECT BlProcStateNo FROM %1 WHERE BlKindNo = ? AND %2 = ?").arg(leg.master, leg.billNo),
                        {blKindNo, blNo});
    // A null state books; a missing bill and the state "MAK" do not.
    return state->next() && !(!state->isNull(0) && state->getString(0).trimmed() == QLatin1String("MAK"));
}

} // namespace

namespace {

// The map is made on first use, so registering works even during static initialisation. Access
// takes no lock, which means registration belongs before any concurrent calls.
std::map<QString, StockBooker>& bookers()
{
    static std::map<QString, StockBooker> all;
    return all;
}

} // namespace

// A second registration for a kind replaces the first. The lookup trims its kind, so the key must
// be registered without blanks around it.
void registerStockBooker(const QString& blKindNo, StockBooker booker) { bookers()[blKindNo] = booker; }

namespace {

// Apart from the bookers: these serve RBC007_Calculate alone, and timeCalculate does not look at
// them.
std::map<QString, StockHandleCalculator>& handleCalculators()
{
    static std::map<QString, StockHandleCalculator> all;
    return all;
}

} // namespace

void registerStockHandles(const QString& blKindNo, StockHandleCalculator calculate) { handleCalculators()[blKindNo] = calculate; }

QString timeCalculate(db::Connection& connection, const QString& blKindNo, const QString& blNo, int operType,
                      bool checkMinStock)
{
    // bookLegs does not consult this map, so a kind's own booker can call it for the ordinary part
    // without coming back to itself.
    if (const auto own = bookers().find(blKindNo.trimmed()); own != bookers().end())
        return own->second(connection, blNo.trimmed(), operType, checkMinStock);
    return bookLegs(connection, blKindNo, blNo, operType, checkMinStock);
}

QString bookLegs(db::Connection& connection, const QString& blKindNo, const QString& blNo, int operType, bool checkMinStock)
{
    // 1 books and 2 takes back; any other value changes nothing and reports nothing.
    if (operType != 1 && operType != 2) return {};
    BillSql q(connection);
    QString report;
    // Rows are changed in key order, so concurrent saves lock them in one order.
    if (operType == 1) {
        const std::vector<StockLeg> legs = legsOf(q, blKindNo);
        // Three quiet exits that leave the stock as it is. The test for no legs must stand first,
        // because mayBook is given the first leg.
        if (legs.empty() || isBooked(q, blKindNo, blNo) || !mayBook(q, legs.front(), blKindNo, blNo)) return {};
        BillMoves moves = movesOf(q, legs, blKindNo, blNo);
        std::map<StockKey, std::pair<Currency, Currency>> outCosts;
        // Goods in are added before goods out are priced, so a bill's own receipts count in the
        // average. A row of 10 for 50.00 with 10 in for 70.00 and 5 out: the price becomes 6.00,
        // the outgoing cost 30.00, and 15 for 90.00 remain.
        for (const auto& [key, move] : moves.byRow) {
            StockRow row = lockedRow(q, key);
            const Currency former = row.price;
            row.quantity = quantity4(row.quantity + move.inQuantity);
            row.cost += move.inCost;
            // Only goods coming in move the average; goods out leave it as it is.
            if (move.inQuantity != 0) row.price = averagePrice(row, former);
            // Goods out take the price the stock holds; the last of it takes all its cost.
            Currency outCost;
            if (move.outQuantity != 0) {
                const double left = quantity4(row.quantity - move.outQuantity);
                // Rounding would otherwise leave cents on an empty row. Seven pieces for 10.00 go
                // out singly at 1.43; after six, 1.42 is left and the seventh takes exactly that.
                outCost = isZero(left) ? row.cost : (Currency::fromDouble(move.outQuantity) * row.price).rounded(2);
                row.quantity = left;
                row.cost -= outCost;
                outCosts[key] = {outCost, row.price};
            }
            store(q, key, row);
            // The net of the bill on this row, signed: 10 in for 70.00 and 5 out for 30.00 are
            // kept as 5 and 40.00. Taking back subtracts these figures, whatever the average price
            // has become since.
            q.execute(QStringLiteral("INSERT INTO StockLedger (BlKindNo, BlNo, ComNo, DepotNo, PrdWithinNo, Num, Cost) "
                                     "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                      {blKindNo, blNo, key.company, key.depot, key.product, quantity4(move.inQuantity - move.outQuantity),
                       move.inCost - outCost});
            // A bill that raises a row already below zero is not refused, even if the row stays
            // negative.
            const bool lowered = move.outQuantity > move.inQuantity;
            // The first shortage in key order is the one reported, and the setting is queried last
            // because it costs two more reads. With 3 in stock and 5 going out the row stands at
            // -2 and the text names 2 as missing.
            if (report.isEmpty() && checkMinStock && lowered && row.quantity < 0 && !isZero(row.quantity) &&
                blocksShortage(q, key.depot))
                report = shortageText(q, key, -row.quantity);
        }
        writeMovementLines(q, blKindNo, blNo, moves.lines, outCosts);
    } else {
        // What was booked comes from the ledger, so changes made to the bill or its legs in the
        // meantime do not matter. A bill without ledger rows moves nothing, which makes a repeated
        // call harmless to the stock.
        std::map<StockKey, std::pair<double, Currency>> booked;
        auto rows = q.open(QStringLiteral("SELECT ComNo, DepotNo, PrdWithinNo, Num, Cost FROM StockLedger "
                                          "WHERE BlKindNo = ? AND BlNo = ?"),
                           {blKindNo, blNo});
        while (rows->next()) {
            auto& b = booked[{rows->isNull(0) ? QString() : rows->getString(0), rows->getString(1), rows->getString(2)}];
            b.first += rows->isNull(3) ? 0.0 : rows->getDouble(3);
            if (!rows->isNull(4)) b.second += rows->value(4).toCurrency();
        }
        // The rows have to be gathered in the map before this delete. With them gone, isBooked
        // turns false and the bill can be booked anew.
        q.execute(QStringLiteral("DELETE FROM StockLedger WHERE BlKindNo = ? AND BlNo = ?"), {blKindNo, blNo});
        // Movement lines without a leg number were not written by writeMovementLines and stay.
        q.execute(QStringLiteral("DELETE FROM TBC030 WHERE BlKindNo = ? AND BlNo = ? AND LegNo IS NOT NULL"), {blKindNo, blNo});
        for (const auto& [key, taken] : booked) {
            StockRow row = lockedRow(q, key);
            const Currency former = row.price;
            // The ledger's sign does the work for both directions: 5 booked in are subtracted, and
            // -5 booked out come back as 5.
            row.quantity = quantity4(row.quantity - taken.first);
            row.cost -= taken.second;
            // Taking a receipt back moves the average again: 20 for 120.00 less 10 for 70.00
            // leaves 10 for 50.00, price 5.00. Goods that return from an issue leave the price
            // alone, as their going out did.
            if (taken.first > 0) row.price = averagePrice(row, former);
            store(q, key, row);
            if (report.isEmpty() && checkMinStock && taken.first > 0 && row.quantity < 0 && !isZero(row.quantity) &&
                blocksShortage(q, key.depot))
                report = shortageText(q, key, -row.quantity);
        }
    }
    // Thrown after the stock rows and the ledger have been written, so the refusal takes effect
    // through the caller's rollback. A normal return from here therefore carries an empty text.
    if (!report.isEmpty()) throw EDatabaseError(report);
    return report;
}

void clearUnstockedProductRows(db::Connection& connection, const QString& product)
{
    // The exact comparison works because store rounds to four places. Rows with stock left, or
    // below zero, remain.
    BillSql(connection).execute(QStringLiteral("DELETE FROM TBC017 WHERE PrdWithinNo = ? AND SepDepotStNum = 0"), {product});
}

// The products' object and its delete: the only operation that takes stock rows.
constexpr int ProductObject = 1511;
constexpr int DeleteHandle = 204;

// Passes when no rights are in force or they do not check. Otherwise the running operation must
// belong to the object of this bill kind.
void requireOperationOnBill(const QString& blKindNo, const QString& blNo)
{
    WriteRights* rights = WriteRights::current();
    if (!rights || !rights->checks()) return;
    const OperationEntry* op = rights->operation();
    // An operation that lists no bill numbers covers any bill of its kind. Only the listed numbers
    // are trimmed here, so blNo has to arrive trimmed.
    const bool onBill = op && op->objectNo == rights->rightsNow().objectOfKind(blKindNo) &&
                        (op->billNos.isEmpty() || std::any_of(op->billNos.begin(), op->billNos.end(), [&](const QString& no) {
                             return no.trimmed() == blNo;
                         }));
    if (!onBill) throw EDatabaseError(QStringLiteral("只有保存、删除或提交单据时才能计算其库存。"));
}

// RBC007_Calculate compares the same two handles as text, "290" and "291"; a change here has to be
// made there too.
constexpr int ReferHandle = 290;
constexpr int CancelReferHandle = 291;

// A bill saved waiting (PutInMark 1) is handed over: marked referred by the
// operator at the given time, out of "MAK", and its stock booked; a cancel
// takes the stock back and the bill waits again. Each changes only a bill in
// the state it starts from, so a repeated or crafted call moves nothing.
// The lend-returns of a bill that sold or used lent goods take its states.
void lendReturnsFollow(BillSql& q, const QString& table, const QString& number, const QString& blKindNo, const QString& blNo)
{
    // Copies the states the bill has at this moment, so it must run after the bill's own update.
    // TBC018 links the bill to its returns by ReturnInBN; without a link no row changes. Only
    // states are carried over and no stock is booked.
    q.execute(QStringLiteral("UPDATE TBC009 SET BlProcStateNo = (SELECT S.BlProcStateNo FROM %1 S WHERE S.BlKindNo = ? AND S.%2 = ?), "
                             "BlActStateNo = (SELECT S.BlActStateNo FROM %1 S WHERE S.BlKindNo = ? AND S.%2 = ?) WHERE BlKindNo IN "
                             "('TBC009_2', 'TBC009_4') AND BlNo IN (SELECT ReturnInBN FROM TBC018 WHERE SellBlKindNo = ? AND SellBN = ?)")
                  .arg(table, number),
              {blKindNo, blNo, blKindNo, blNo, blKindNo, blNo});
}

// A bill between companies of the group keeps a mirror in the other company's
// books: handed over or taken back, the mirror takes its states and books or
// unbooks its own stock in the same transaction.
struct MirrorKind {
    const char* kind;
    const char* mirrorTable;
    const char* mirrorKind;
};
// A further entry needs a source table numbered by BlNo and a mirror table with ShiftToBlKindNo
// and ShiftToBN, since mirrorsFollow uses those names as they stand.
constexpr MirrorKind mirrorKinds[] = {{"TBC009_5", "TBC005", "TBC005_3"}};

void mirrorsFollow(db::Connection& connection, BillSql& q, const QString& table, const QString& blKindNo, const QString& blNo, bool refer)
{
    for (const MirrorKind& m : mirrorKinds) {
        if (blKindNo != QLatin1String(m.kind)) continue;
        const QString mirrorTable = QLatin1String(m.mirrorTable), mirrorKind = QLatin1String(m.mirrorKind);
        // The states have to be copied before the mirror is booked: mayBook reads the mirror's own
        // state and would refuse it while it still says "MAK".
        q.execute(QStringLiteral("UPDATE %1 SET BlProcStateNo = (SELECT S.BlProcStateNo FROM %2 S WHERE S.BlKindNo = ? AND S.BlNo = ?), "
                                 "BlActStateNo = (SELECT S.BlActStateNo FROM %2 S WHERE S.BlKindNo = ? AND S.BlNo = ?) "
                                 "WHERE BlKindNo = ? AND ShiftToBlKindNo = ? AND ShiftToBN = ?")
                      .arg(mirrorTable, table),
                  {blKindNo, blNo, blKindNo, blNo, mirrorKind, blKindNo, blNo});
        auto mirrors = q.open(QStringLiteral("SELECT BlNo FROM %1 WHERE BlKindNo = ? AND ShiftToBlKindNo = ? AND ShiftToBN = ?").arg(mirrorTable),
                              {mirrorKind, blKindNo, blNo});
        // The numbers are read to the end before any booking begins, so the cursor is not being
        // stepped while the same connection writes stock.
        QStringList numbers;
        while (mirrors->next()) numbers << mirrors->getString(0).trimmed();
        for (const QString& no : numbers) timeCalculate(connection, mirrorKind, no, refer ? 1 : 2, refer);
    }
}

// Returns 1 when the bill changed state and 0 when it was not in the state required, in which case
// neither stock nor linked bills are touched. A kind without legs throws.
int referStockBill(db::Connection& connection, const QString& blKindNo, const QString& blNo, bool refer,
                   const QString& operatorNo, const Variant& referDate)
{
    BillSql q(connection);
    const std::vector<StockLeg> legs = legsOf(q, blKindNo);
    if (legs.empty()) throw EDatabaseError(QStringLiteral("单据种类“%1”不登记库存，不能提交。").arg(blKindNo));
    const QString& table = legs.front().master;
    const QString& number = legs.front().billNo;
    if (refer) {
        // The test on PutInMark sits inside the update, so of two simultaneous calls one changes
        // the row and the other gets 0. It precedes the booking because mayBook refuses "MAK", and
        // because the movement lines take their day from OperationDt. A null date keeps the one
        // already there.
        const int64_t changed =
            q.execute(QStringLiteral("UPDATE %1 SET PutInMark = 2, PutInManNo = ?, PutInDt = ?, BlProcStateNo = 'STA', "
                                     "OperationDt = COALESCE(?, OperationDt) WHERE BlKindNo = ? AND %2 = ? AND PutInMark = 1")
                          .arg(table, number),
                      {operatorNo, Variant(BusinessClock::now()), referDate, blKindNo, blNo});
        if (changed == 0) return 0;
        // A shortage in bookLegs throws by itself; this test covers a kind's own booker that hands
        // its refusal back as text.
        if (const QString report = timeCalculate(connection, blKindNo, blNo, 1, true); !report.isEmpty())
            throw EDatabaseError(report);
        lendReturnsFollow(q, table, number, blKindNo, blNo);
        mirrorsFollow(connection, q, table, blKindNo, blNo, true);
        return 1;
    }
    const int64_t changed = q.execute(QStringLiteral("UPDATE %1 SET PutInMark = 1, PutInManNo = NULL, PutInDt = NULL, BlProcStateNo = 'MAK' "
                                                     "WHERE BlKindNo = ? AND %2 = ? AND PutInMark = 2")
                                          .arg(table, number),
                                      {blKindNo, blNo});
    if (changed == 0) return 0;
    // No shortage check on a cancel: goods from a receipt may have gone out since, and the row is
    // then allowed to fall below zero.
    timeCalculate(connection, blKindNo, blNo, 2, false);
    lendReturnsFollow(q, table, number, blKindNo, blNo);
    mirrorsFollow(connection, q, table, blKindNo, blNo, false);
    return 1;
}

void registerStockProcedures()
{
    auto& registry = ProcedureRegistry::instance();
    for (ProcedureDefinition& def : receiptCheckProcedures()) registry.registerProcedure(std::move(def));
    for (ProcedureDefinition& def : relatedReceiptProcedures()) registry.registerProcedure(std::move(def));
    for (ProcedureDefinition& def : stockCostingProcedures()) registry.registerProcedure(std::move(def));
    for (ProcedureDefinition& def : stockRebuildProcedures()) registry.registerProcedure(std::move(def));
    registry.registerProcedure(
        {QStringLiteral("Time_calculate;1"),
         {returnValue(), input("@BlKindNo", ftString, 30), input("@BlNo", ftString, 30), input("@OperType", ftInteger),
          input("@CheckMinStockMark", ftInteger), output("@StockMarkReport", ftString, 500)},
         [](const ProcedureCall& call) -> std::unique_ptr<db::Cursor> {
             requireOperationOnBill(textParam(call, "@BlKindNo").trimmed(), textParam(call, "@BlNo").trimmed());
             // An empty mark counts as a wish to check, and just a 0 turns the check off. An empty
             // @OperType becomes 0, for which bookLegs does nothing.
             const Variant& check = call.param(QStringLiteral("@CheckMinStockMark")).value;
             const Variant& oper = call.param(QStringLiteral("@OperType")).value;
             call.param(QStringLiteral("@StockMarkReport")).value =
                 timeCalculate(call.connection(), textParam(call, "@BlKindNo"), textParam(call, "@BlNo"),
                               int(oper.toDoubleOr(0.0)), check.isEmpty() || check.toDoubleOr(1.0) != 0);
             call.setReturnValue(0);
             return nullptr;
         }});
    registry.registerProcedure(
        {QStringLiteral("ReferStockBill;1"),
         {returnValue(), input("@BlKindNo", ftString, 30), input("@BlNo", ftString, 30), input("@Refer", ftInteger),
          input("@OperatorNo", ftString, 20), input("@ReferDt", ftDateTime)},
         [](const ProcedureCall& call) -> std::unique_ptr<db::Cursor> {
             const QString kind = textParam(call, "@BlKindNo").trimmed(), no = textParam(call, "@BlNo").trimmed();
             // An empty @Refer counts as 0 and so means taking back.
             const bool refer = call.param(QStringLiteral("@Refer")).value.toDoubleOr(0.0) != 0;
             requireOperationOnBill(kind, no);
             // Handing over and taking back are operations of their own (the bill's 提交 and 取消提交 rights).
             if (WriteRights* rights = WriteRights::current(); rights && rights->checks()) {
                 const OperationEntry* op = rights->operation();
                 if (!op || op->handleNo != (refer ? ReferHandle : CancelReferHandle))
                     throw EDatabaseError(refer ? QStringLiteral("只有提交单据时才能提交其库存。") : QStringLiteral("只有取消提交时才能收回其库存。"));
             }
             // The caller learns from the return value whether the bill moved: 1 for a change, 0
             // for a bill not in the starting state.
             call.setReturnValue(referStockBill(call.connection(), kind, no, refer, textParam(call, "@OperatorNo").trimmed(),
                                                call.param(QStringLiteral("@ReferDt")).value));
             return nullptr;
         }});
    // A bill's stock booked (handle 290, its refer) or taken back (291, the refer's cancel) as its
    // kind's legs say, a transfer's two legs alike; a refusal comes back as the report, for the caller
    // to decide on inside its transaction.
    registry.registerProcedure(
        {QStringLiteral("RBC007_Calculate"),
         {returnValue(), input("@BlKindNo", ftString, 30), input("@BlNo", ftString, 30), input("@HandleNo", ftString, 10),
          input("@CheckMinStockMark", ftInteger), output("@StockMarkReport", ftString, 8000)},
         [](const ProcedureCall& call) -> std::unique_ptr<db::Cursor> {
             const QString kind = textParam(call, "@BlKindNo").trimmed(), no = textParam(call, "@BlNo").trimmed();
             const QString handle = textParam(call, "@HandleNo").trimmed();
             // A kind with its own calculator gets the whole call, parameters included, before the
             // handle and rights tests below, which therefore do not apply to it.
             if (const auto own = handleCalculators().find(kind); own != handleCalculators().end()) {
                 own->second(call);
                 return nullptr;
             }
             if (handle != u"290" && handle != u"291") throw EDatabaseError(QStringLiteral("库存计算不认识操作“%1”。").arg(handle));
             const bool refer = handle == u"290";
             requireOperationOnBill(kind, no);
             if (WriteRights* rights = WriteRights::current(); rights && rights->checks()) {
                 const OperationEntry* op = rights->operation();
                 if (!op || op->handleNo != (refer ? ReferHandle : CancelReferHandle))
                     throw EDatabaseError(refer ? QStringLiteral("只有提交单据时才能提交其库存。") : QStringLiteral("只有取消提交时才能收回其库存。"));
             }
             BillSql q(call.connection());
             // bookLegs would pass over a kind without legs in silence; here it is an error. It is
             // thrown outside the try block, so it does not end up in the report.
             if (legsOf(q, kind).empty())
                 throw EDatabaseError(QStringLiteral("单据种类“%1”不登记库存。").arg(kind));
             QString report;
             try {
                 // Unlike in Time_calculate, an empty mark means no check, and taking back is not
                 // checked whatever the mark says.
                 report = timeCalculate(call.connection(), kind, no, refer ? 1 : 2,
                                        refer && call.param(QStringLiteral("@CheckMinStockMark")).value.toDoubleOr(0.0) != 0);
             } catch (const EDatabaseError& e) {
                 // Any database error raised while booking ends here, not just a shortage. The
                 // return value is 0 all the same, so the caller has to read the report, and
                 // changes made before the error stand until its transaction is rolled back.
                 report = e.message();
             }
             call.param(QStringLiteral("@StockMarkReport")).value = report.isEmpty() ? Variant::null() : Variant(report);
             call.setReturnValue(0);
             return nullptr;
         }});
    registry.registerProcedure(
        {QStringLiteral("ClearProductStockRows;1"),
         {returnValue(), input("@PrdWithinNo", ftString, 30)},
         [](const ProcedureCall& call) -> std::unique_ptr<db::Cursor> {
             // Where rights are checked, the stock rows can be cleared just while a product is
             // being deleted; both the object and the handle of the running operation have to
             // match.
             if (WriteRights* rights = WriteRights::current(); rights && rights->checks()) {
                 const OperationEntry* op = rights->operation();
                 if (!op || op->objectNo != ProductObject || op->handleNo != DeleteHandle)
                     throw EDatabaseError(QStringLiteral("只有删除商品时才能清除其库存记录。"));
             }
             clearUnstockedProductRows(call.connection(), textParam(call, "@PrdWithinNo").trimmed());
             call.setReturnValue(0);
             return nullptr;
         }});
    registerTransferProcedures();
    registerBillSerialProcedures();
    registerSerialRegisterProcedures();
}

} // namespace orvia::procedures
