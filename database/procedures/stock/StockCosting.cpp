/*
 * Costs the goods a company issued in one month, in steps a client calls one after the other. The
 * calculation claims a run number, reads the month's movement lines (TBC030) and stages the cost
 * of each issue it can price in CostingStage, while the balances it found wait in memory under the
 * connection. The balance step writes them to the month-end or daily table, and the write-back
 * copies the staged costs to movement and bill lines, then empties the stage and drops the waiting
 * balances, so it comes last. Beside these stand checks for shortages and reports of stock
 * balances.
 */
#include "database/procedures/stock/StockCosting.h"

#include "database/procedures/BillKindRight.h"
#include "database/procedures/OperatorRestriction.h"
#include "database/procedures/ProcedureSupport.h"
#include "database/procedures/reports/ReportTermsSql.h"
#include "database/schema/Schema.h"
#include "platform/core/BusinessClock.h"
#include "platform/core/Exceptions.h"

#include <QRegularExpression>

#include <cmath>
#include <mutex>
#include <unordered_map>

namespace orvia::procedures {

namespace {

// The objects whose operation "执行" (CostingRunHandle) a run or a rebuild needs.
constexpr const char* CostingKind = "P1";
constexpr int CostingRunHandle = 2960;

// Quantities are kept to four places.
int64_t quantityUnits(double value) { return int64_t(std::llround(value * 10000.0)); }
// Sums of doubles leave tiny remainders, so a quantity is compared with zero only after rounding
// to the four places kept: 0.00004 counts as zero, 0.00006 as one unit of 0.0001.
bool isZeroQuantity(double value) { return quantityUnits(value) == 0; }

// A null and a blank column both give the empty string, and padding is cut off, so keys built from
// different queries compare equal.
QString trimmedText(db::Cursor& c, int i) { return c.isNull(i) ? QString() : c.getString(i).trimmed(); }
// A missing cost reads as zero, in step with the COALESCE(CostSum, 0) of the queries that sum in
// SQL.
Currency moneyOf(db::Cursor& c, int i) { return c.isNull(i) ? Currency() : c.value(i).toCurrency(); }
double numberOf(db::Cursor& c, int i) { return c.isNull(i) ? 0.0 : c.getDouble(i); }

// The month a costing date lies in, as a half-open range of days.
struct CostMonth {
    // `next` is the exclusive bound for queries, so a line at any time of day on the last day
    // still falls in the month. `last` is midnight of that last day and serves as the date stamped
    // on month-end rows, not as an upper bound for movement lines.
    DateTime first, next, last;
};
CostMonth monthOf(const Variant& date)
{
    // Any day of the month will do and its time is dropped: 15 February 2024 gives first = 1
    // February, next = 1 March and last = 29 February.
    const QDate day = date.toDateTime().date();
    if (!day.isValid()) throw EDatabaseError(QStringLiteral("成本计算的日期无效。"));
    const QDate first(day.year(), day.month(), 1);
    return {DateTime::fromQDate(first), DateTime::fromQDate(first.addMonths(1)), DateTime::fromQDate(first.addMonths(1).addDays(-1))};
}

// Used for messages: a company with no name on file is shown by its number, so the text never has
// a gap.
QString companyName(ProcSql& q, const QString& company)
{
    const auto name = q.scalar(QStringLiteral("SELECT ComNm FROM TAF022 WHERE ComNo = ?"), {company});
    return name && !name->isEmpty() ? name->toString().trimmed() : company;
}

// A costing may not rewrite a closed month.
void requireOpenMonth(ProcSql& q, const QString& company, const CostMonth& month)
{
    const QDate d = month.first.date();
    // A month without a row in TCC004 counts as open; it takes a row with the checkout state 1 to
    // refuse the costing.
    const auto closed = q.scalar(QStringLiteral("SELECT COUNT(*) FROM TCC004 WHERE ComNo = ? AND YearFen = ? AND MonthFen = ? AND "
                                                "OperationCheckoutState = 1"),
                                 {company, int64_t(d.year()), int64_t(d.month())});
    if (closed && closed->toInt() > 0)
        throw EDatabaseError(QStringLiteral("“%1”本月己结账，不能进行成本计算！").arg(companyName(q, company)));
}

// The number under which the last calculation staged its costs. The balance step needs this one
// and not a new one, or its joins to CostingStage would find no rows. A company without a
// CostingRun row is refused.
int currentRun(ProcSql& q, const QString& company)
{
    const auto run = q.scalar(QStringLiteral("SELECT RunNo FROM CostingRun WHERE ComNo = ?"), {company});
    if (!run || run->isEmpty()) throw EDatabaseError(QStringLiteral("成本计算尚未开始。"));
    return run->toInt();
}

// A stock key of the costing: depot empty when the company costs its depots together.
struct CostKey {
    QString depot, product;
    bool operator==(const CostKey&) const = default;
};
struct CostKeyHash {
    size_t operator()(const CostKey& k) const { return qHash(k.depot) * 31 + qHash(k.product); }
};
// The value is the total cost of the quantity, not a unit price; a price comes only from dividing
// the two in costShare. Both may go below zero when more was issued than was there.
struct Held {
    double quantity = 0;
    Currency value;
};

// What the lines before the month left, per key.
std::unordered_map<CostKey, Held, CostKeyHash> openingOf(ProcSql& q, const QString& company, const DateTime& first, bool byDepot)
{
    std::unordered_map<CostKey, Held, CostKeyHash> out;
    // MIOMark gives the sign, so receipts add and issues subtract, and a line without cost still
    // moves the quantity. Lines with no LegNo are left out here as in the other queries on
    // movement lines; a query that let them in would no longer agree with these balances.
    auto rows = q.open(QStringLiteral("SELECT DepotNo, PrdWithinNo, SUM(MIOMark * Num), SUM(MIOMark * COALESCE(CostSum, 0)) FROM TBC030 "
                                      "WHERE ComNo = ? AND LegNo IS NOT NULL AND OperationDt < ? GROUP BY DepotNo, PrdWithinNo"),
                       {company, Variant(first)});
    while (rows->next()) {
        Held& h = out[{byDepot ? trimmedText(*rows, 0) : QString(), trimmedText(*rows, 1)}];
        // Added, not assigned: without `byDepot` the rows of several depots fall on the same key,
        // so 5 in one depot and 3 in another make 8.
        h.quantity += numberOf(*rows, 2);
        h.value += moneyOf(*rows, 3);
    }
    return out;
}

// Rows written many to a statement.
class BatchInsert {
public:
    // `head` is the INSERT up to its column list, and `columns` must equal both the number of
    // columns named there and the number of values in each added row; nothing checks this, and a
    // mismatch would shift the bound values.
    BatchInsert(ProcSql& q, QString head, int columns) : m_q(q), m_head(std::move(head)), m_columns(columns) {}
    // Nothing is written here: rows added since the last full batch reach the database only if the
    // owner calls flush() at the end.
    ~BatchInsert() = default;
    void add(std::initializer_list<Variant> row)
    {
        m_args.insert(m_args.end(), row.begin(), row.end());
        // A statement goes out as soon as it is full: with four columns that is 6000 / 4 = 1500
        // rows, with eight columns 750.
        if (++m_rows == ValuesPerStatement / m_columns) flush();
    }
    void flush()
    {
        // Makes a closing flush() harmless when no row was added or the last one just filled a
        // batch; otherwise a VALUES without rows would be sent.
        if (m_rows == 0) return;
        QStringList marks(m_columns, QStringLiteral("?"));
        const QString one = u'(' + marks.join(u',') + u')';
        QStringList rows(m_rows, one);
        m_q.executeDeferred(m_head + QStringLiteral(" VALUES ") + rows.join(u','), std::span<const Variant>(m_args));
        // The buffers start again from empty, so one object serves any number of batches.
        m_args.clear();
        m_rows = 0;
    }

private:
    // Well inside what both backends take in one statement.
    static constexpr int ValuesPerStatement = 6000;
    ProcSql& m_q;
    QString m_head;
    int m_columns;
    std::vector<Variant> m_args;
    int m_rows = 0;
};

// One movement line of the month, in costing order.
struct MoveLine {
    int64_t id = 0;
    CostKey key;
    // 1 for a receipt, -1 for an issue; the quantity beside it is kept as the line has it, without
    // this sign applied.
    int direction = 1;
    double quantity = 0;
    // For a receipt this is the value it brings in. For an issue it is what the line carried
    // before this run, used only in the depot's balance when no new cost can be found.
    Currency cost;
    // `depot` is the line's real depot even when key.depot is empty because the depots are costed
    // together; the balances are kept by it. The bill's kind and number are read only for issues,
    // since only those can end up in the uncosted list.
    QString blKindNo, blNo, depot;
    Variant day;
};

// The balances a run's costing found, per depot and product that moved in the
// month: at the end of each day that moved it and at the month's end. The
// balance step of the same transaction writes them (it reads them again from
// the movement lines when they are not there).
struct BalanceRow {
    QString depot, product;
    QDate day;
    double quantity = 0;
    Currency value;
};
struct RunBalances {
    // Run, company and month say which costing these balances belong to; writeBalances compares
    // all three before it uses them.
    int run = 0;
    QString company;
    QDate monthFirst;
    std::vector<BalanceRow> daily, monthEnd;
};
// Guards the map, which connections working in different threads share. It is held only while an
// entry is put in or taken out, never during a query.
std::mutex runBalancesLock;
// The calculation and the balance step are separate calls with only the connection in common, so
// its address is the key. It is compared and never followed.
std::unordered_map<const db::Connection*, RunBalances>& runBalances()
{
    static std::unordered_map<const db::Connection*, RunBalances> kept;
    return kept;
}

// What one depot's product holds while the month's lines go by.
struct DepotTrack {
    // Starts at the depot's opening and then holds the balance after the latest line; `day` is
    // that line's day.
    Held held;
    QDate day;
    bool moved = false;
};

// A connection has one entry at most: costing a second month or company before the first one's
// balances are written replaces them, and the first is then read from its lines.
void keepRunBalances(db::Connection& connection, RunBalances balances)
{
    std::lock_guard lock(runBalancesLock);
    runBalances()[&connection] = std::move(balances);
}

// Taking removes the entry, so balances serve one step only. A second balance step after the same
// calculation finds nothing and falls back to the movement lines.
std::optional<RunBalances> takeRunBalances(db::Connection& connection)
{
    std::lock_guard lock(runBalancesLock);
    auto found = runBalances().find(&connection);
    if (found == runBalances().end()) return std::nullopt;
    RunBalances out = std::move(found->second);
    runBalances().erase(found);
    return out;
}

// The unit cost prices the company's cost adjustment bills set, per product:
// each from its bill's day, a planned-cost bill's up to its closing day, a
// bill without depot for every depot. The latest bill in force on a line's
// day gives its price.
class AdjustedPrices {
public:
    AdjustedPrices(ProcSql& q, const QString& company, const CostMonth& month)
    {
        // Bills of earlier months are read too, since a price stays in force until it ends or a
        // later bill replaces it. The order by day, bill and row is what lets at() take the last
        // match as the latest. A bill without a state counts as active.
        auto rows = q.open(QStringLiteral("SELECT L.PrdWithinNo, B.DepotNo, B.OperationDt, B.AdjPlanCostMark, B.CloseDt, L.AdjCostPrice FROM TBC042 L "
                                          "INNER JOIN TBC041 B ON B.BlKindNo = L.BlKindNo AND B.BlNo = L.BlNo WHERE B.BlKindNo = 'TBC041' AND "
                                          "B.ComNo = ? AND B.OperationDt < ? AND COALESCE(B.BlActStateNo, 'Active') = 'Active' AND "
                                          "L.AdjCostPrice IS NOT NULL ORDER BY B.OperationDt, B.ID, L.RowNo"),
                           {company, Variant(month.next)});
        while (rows->next()) {
            Price p;
            p.depot = trimmedText(*rows, 1);
            p.from = rows->getDateTime(2).date();
            // Both the planned-cost mark and a closing day are needed for an end; in all other
            // cases the price stays open-ended.
            if (!rows->isNull(3) && rows->getInt64(3) != 0 && !rows->isNull(4)) p.until = rows->getDateTime(4).date();
            p.price = moneyOf(*rows, 5);
            // A price that ended before the first of the month can match no line of it. One that
            // closes on the first itself is kept, because the closing day still counts.
            if (p.until && *p.until < month.first.date()) continue;
            m_prices[trimmedText(*rows, 0)].push_back(std::move(p));
        }
    }
    bool empty() const { return m_prices.empty(); }
    // With 10.00 for all depots from 1 March and 12.00 for depot A from 10 March, a line of 12
    // March costs 12.00 in A and 10.00 in B, and a line of 5 March costs 10.00 in both. A later
    // bill without depot overrides an earlier one for A, since bill order decides and not how
    // specific the bill is.
    std::optional<Currency> at(const QString& product, const QString& depot, const QDate& day) const
    {
        const auto found = m_prices.find(product);
        if (found == m_prices.end() || !day.isValid()) return std::nullopt;
        // In bill order: the last one in force wins.
        std::optional<Currency> out;
        for (const Price& p : found->second)
            if (p.from <= day && (!p.until || day <= *p.until) && (p.depot.isEmpty() || p.depot == depot)) out = p.price;
        return out;
    }

private:
    // An empty depot stands for all depots, and an absent `until` for no end.
    struct Price {
        QString depot;
        QDate from;
        std::optional<QDate> until;
        Currency price;
    };
    std::unordered_map<QString, std::vector<Price>> m_prices;
};

// Costs the month's issues of a company: monthly weighted average (each
// issue at (opening + the month's receipts) ÷ their quantity) or moving
// average (at what is held when it goes). An issue that empties its stock
// takes the whole value left; one with nothing to cost it from is left
// uncosted (TBC051, CostSum -1). The costs go to the run's working rows.
void costMonth(ProcSql& q, const QString& company, const CostMonth& month, bool monthly, int run)
{
    const CostSettings settings = costSettingsOf(q.connection(), company);
    const bool byDepot = settings.byDepot;
    std::optional<AdjustedPrices> adjusted;
    // Without the company's adjustment setting the bills are not even read, and the pointer-like
    // test further down yields no price for any line.
    if (settings.withAdjustments) adjusted.emplace(q, company, month);
    // Read per depot even when the company costs its depots together: the balances are always kept
    // per depot, while the average may run over all of them.
    const auto depotOpening = openingOf(q, company, month.first, true);
    std::unordered_map<CostKey, Held, CostKeyHash> productOpening;
    if (!byDepot)
        for (const auto& [key, h] : depotOpening) {
            // The common pool of a product is the sum of its depots: 10 for 100.00 and 5 for 65.00
            // give one opening of 15 for 165.00.
            Held& p = productOpening[{QString(), key.product}];
            p.quantity += h.quantity;
            p.value += h.value;
        }
    const auto& opening = byDepot ? depotOpening : productOpening;
    // Always by real depot, so a key of the costing with an empty depot can feed several tracks.
    std::unordered_map<CostKey, DepotTrack, CostKeyHash> tracks;
    RunBalances balances{run, company, month.first.date(), {}, {}};
    // A depot's product moves by `delta` on the line's day.
    const auto track = [&](const QString& depot, const QString& product, const QDate& day, double quantity, Currency delta) {
        // The first line of a depot's product starts from its opening. A line of a later day first
        // stores the balance as it stood, then moves it: from an opening of 10, +5 and -2 on the
        // 3rd and -4 on the 5th give 13 for the 3rd, stored when the 5th arrives, and 9 for the
        // 5th, stored after all lines. This needs the lines of a depot's product in day order,
        // which both sort orders of the main query give.
        auto [at, fresh] = tracks.try_emplace(CostKey{depot, product});
        DepotTrack& t = at->second;
        if (fresh) {
            const auto o = depotOpening.find(at->first);
            if (o != depotOpening.end()) t.held = o->second;
        } else if (t.day != day) {
            balances.daily.push_back({depot, product, t.day, t.held.quantity, t.held.value});
        }
        t.moved = true;
        t.day = day;
        t.held.quantity += quantity;
        t.held.value += delta;
    };

    // Clears what an earlier costing of this month listed. Rows of kind "TBC031" are spared,
    // because one dated inside this month is the shortage the next month's costing recorded on
    // this month's last day.
    q.execute(QStringLiteral("DELETE FROM TBC051 WHERE ComNo = ? AND OperationDt >= ? AND OperationDt < ? AND COALESCE(BlKindNo, '') <> 'TBC031'"),
              {company, Variant(month.first), Variant(month.next)});
    // An opening the month cannot cost from (a shortage the month before left)
    // stands among the uncosted as kind "TBC031", dated that month's last day.
    const DateTime carried = DateTime::fromQDate(month.first.date().addDays(-1));
    // The counterpart for this month's own openings: costing March removes and rewrites those
    // dated the last day of February, so a repeated run does not double them.
    q.execute(QStringLiteral("DELETE FROM TBC051 WHERE ComNo = ? AND BlKindNo = 'TBC031' AND OperationDt = ?"), {company, Variant(carried)});
    BatchInsert stage(q, QStringLiteral("INSERT INTO CostingStage (RunNo, ComNo, LineID, CostSum)"), 4);
    BatchInsert uncosted(q, QStringLiteral("INSERT INTO TBC051 (ComNo, DepotNo, PrdNo, BlKindNo, BlNo, OperationDt, Num, CostSum)"), 8);
    // The quantity is written as it is, below zero, with the cost -1 that marks a row as uncosted.
    // The depot is null when the depots are costed together, as the shortage then belongs to the
    // product as a whole.
    for (const auto& [key, held] : opening)
        if (held.quantity < 0 && !isZeroQuantity(held.quantity))
            uncosted.add({company, key.depot.isEmpty() ? Variant::null() : Variant(key.depot), key.product, QStringLiteral("TBC031"), QString(),
                          Variant(carried), held.quantity, Currency::fromInt(-1)});
    // The lines of one key, costed together once they are all read: the
    // weighted average needs the key's receipts of the whole month first.
    std::vector<MoveLine> lines;
    // Works on `lines`, which must all have the same key and be in costing order, and empties it
    // for the next key. With nothing gathered it does nothing, which covers the first line read
    // and a month without lines.
    const auto costKey = [&] {
        if (lines.empty()) return;
        // This refers into the first gathered line, so `lines` must stay untouched until the loop
        // is done.
        const CostKey& key = lines.front().key;
        const auto o = opening.find(key);
        Held held = o == opening.end() ? Held{} : o->second;
        // `held` follows the stock line by line, while `base` is the fixed pool the monthly
        // average divides. In moving-average mode `base` is not used.
        Held base = held;
        // All receipts of the month enter the pool, whatever their day: an opening of 10 for
        // 100.00 and a later receipt of 10 for 140.00 give 20 for 240.00, so an issue of 5 costs
        // 60.00 even when it went out before the receipt came.
        if (monthly)
            for (const MoveLine& l : lines)
                if (l.direction > 0) {
                    base.quantity += l.quantity;
                    base.value += l.cost;
                }
        // `last` is the opening or the stock after a receipt, whichever was positive most
        // recently. The moving average prices from it once nothing is left, and `hasLast` tells
        // whether there has been such a stock at all.
        bool hasLast = held.quantity > 0 && !isZeroQuantity(held.quantity);
        Held last = held;
        for (const MoveLine& line : lines) {
            const QDate day = line.day.isEmpty() ? QDate() : line.day.toDateTime().date();
            if (line.direction > 0) {
                held.quantity += line.quantity;
                held.value += line.cost;
                // A receipt that only makes up part of a shortage leaves no positive stock to
                // price from, so the older `last` stays.
                if (held.quantity > 0 && !isZeroQuantity(held.quantity)) {
                    last = held;
                    hasLast = true;
                }
                track(line.depot, key.product, day, line.quantity, line.cost);
                continue;
            }
            std::optional<Currency> cost;
            // Tested before the quantity is taken off, to four places, and only for a positive
            // stock: an issue from an empty or negative stock never counts as emptying it.
            const bool empties = isZeroQuantity(held.quantity - line.quantity) && held.quantity > 0;
            // An adjusted price in force replaces the average; the issue that
            // empties the stock still takes what is left, so the balance holds.
            const std::optional<Currency> price = adjusted ? adjusted->at(key.product, line.depot, day) : std::nullopt;
            // This comes before all prices so that rounding leaves no value on an empty stock.
            // Three units for 100.00 issued singly at the monthly average cost 33.33 and 33.33,
            // and the third takes the 33.34 left.
            if (empties) {
                cost = held.value;
            } else if (price) {
                // The price is for one unit, so the held quantity is 1: 2.50 for 3 units gives
                // 7.50. This holds even when the stock is short, as nothing is divided by what is
                // held.
                cost = costShare(*price, line.quantity, 1.0);
            } else if (monthly) {
                // When opening and receipts together are not above zero there is no average, and
                // the issue stays uncosted. The monthly method does not fall back to `last`.
                if (base.quantity > 0 && !isZeroQuantity(base.quantity)) cost = costShare(base.value, line.quantity, base.quantity);
            } else if (held.quantity > 0 && !isZeroQuantity(held.quantity)) {
                // Priced at what is held now, even if the issue takes more: 8 from a stock of 5
                // for 50.00 costs 80.00 and leaves -3 for -30.00.
                cost = costShare(held.value, line.quantity, held.quantity);
            } else if (hasLast) {
                // Continuing that case, a further issue of 2 finds a negative stock and is priced
                // from the last positive one, 5 for 50.00, so it costs 20.00.
                cost = costShare(last.value, line.quantity, last.quantity);
            }
            // The quantity goes down whether or not a cost was found, so that later receipts are
            // set against the shortage.
            held.quantity -= line.quantity;
            if (!cost) {
                uncosted.add({company, line.depot, key.product, line.blKindNo, line.blNo, line.day, line.quantity, Currency::fromInt(-1)});
                // The depot's balance takes off the cost the line already carried. The queries
                // that read balances from the lines do the same, as they fall back to T.CostSum
                // for a line without a staged cost, and both ways must agree. `held` keeps its
                // value, so the average is not moved by an old cost.
                track(line.depot, key.product, day, -line.quantity, -line.cost);
                continue;
            }
            held.value -= *cost;
            // Only costed issues are staged. Receipts and uncosted issues have no stage row, and
            // readers take their cost from the movement line itself.
            stage.add({int64_t(run), company, line.id, *cost});
            track(line.depot, key.product, day, -line.quantity, -*cost);
        }
        lines.clear();
    };

    // The sort must keep the lines of one key together, because a change of key starts its
    // costing. Per depot the depot therefore comes before the day; costed together, the depots'
    // lines mix by day as the common average needs. ID settles the order within a day.
    auto rows = q.open(QStringLiteral("SELECT ID, DepotNo, PrdWithinNo, MIOMark, Num, CostSum, BlKindNo, BlNo, OperationDt FROM TBC030 "
                                      "WHERE ComNo = ? AND LegNo IS NOT NULL AND OperationDt >= ? AND OperationDt < ? ORDER BY %1")
                           .arg(byDepot ? QStringLiteral("PrdWithinNo, DepotNo, OperationDt, ID") : QStringLiteral("PrdWithinNo, OperationDt, ID")),
                       {company, Variant(month.first), Variant(month.next)});
    while (rows->next()) {
        MoveLine line;
        line.id = rows->getInt64(0);
        line.depot = trimmedText(*rows, 1);
        line.key = {byDepot ? line.depot : QString(), trimmedText(*rows, 2)};
        // The first line of a new key closes the one before; it is added only after costKey has
        // emptied the list.
        if (!lines.empty() && !(lines.front().key == line.key)) costKey();
        // A line without a mark counts as a receipt.
        line.direction = rows->isNull(3) || rows->getInt64(3) >= 0 ? 1 : -1;
        line.quantity = numberOf(*rows, 4);
        line.cost = moneyOf(*rows, 5);
        if (line.direction < 0) {
            line.blKindNo = trimmedText(*rows, 6);
            line.blNo = trimmedText(*rows, 7);
        }
        line.day = rows->isNull(8) ? Variant::null() : Variant(rows->getDateTime(8));
        lines.push_back(std::move(line));
    }
    // No further line follows to close the last key, so it is costed here.
    costKey();
    // Both batches must be emptied before the method ends, or the rows of an unfilled statement
    // would be lost and the write-back would miss costs.
    stage.flush();
    uncosted.flush();
    // `track` stores a day only when a later one arrives, so the last day of each depot's product
    // is added here; the same balance is also the month's end.
    for (const auto& [key, t] : tracks) {
        if (!t.moved) continue;
        balances.daily.push_back({key.depot, key.product, t.day, t.held.quantity, t.held.value});
        balances.monthEnd.push_back({key.depot, key.product, month.last.date(), t.held.quantity, t.held.value});
    }
    // Handed over only once all lines are costed, so a costing that fails on the way leaves no
    // half-built balances for the next step.
    keepRunBalances(q.connection(), std::move(balances));
}

// The balances after the month, per depot and product, dated the month's last day.
void writeMonthEndBalances(ProcSql& q, const QString& company, const CostMonth& month, int run)
{
    // Clears just the month's last day, times included, so month-end rows of other months stay.
    q.execute(QStringLiteral("DELETE FROM TBC031 WHERE ComNo = ? AND OperationDt >= ? AND OperationDt < ?"),
              {company, Variant(month.last), Variant(month.next)});
    // Sums all lines before the next month, so the opening is already in it. A staged cost goes
    // before the line's own, since the write-back has not yet run and an issue's line may still
    // carry an older cost. Products with neither quantity nor value get no row.
    q.execute(QStringLiteral("INSERT INTO TBC031 (ComNo, DepotNo, PrdWithinNo, OperationDt, Num, CostSum) "
                             "SELECT T.ComNo, T.DepotNo, T.PrdWithinNo, ?, SUM(T.MIOMark * T.Num), "
                             "SUM(T.MIOMark * COALESCE(S.CostSum, T.CostSum, 0)) FROM TBC030 T "
                             "LEFT OUTER JOIN CostingStage S ON S.RunNo = ? AND S.LineID = T.ID AND S.ComNo = T.ComNo "
                             "WHERE T.ComNo = ? AND T.LegNo IS NOT NULL AND T.OperationDt < ? GROUP BY T.ComNo, T.DepotNo, T.PrdWithinNo "
                             "HAVING SUM(T.MIOMark * T.Num) <> 0 OR SUM(T.MIOMark * COALESCE(S.CostSum, T.CostSum, 0)) <> 0"),
              {Variant(month.last), int64_t(run), company, Variant(month.next)});
}

// The balance at the end of every day of the month that moved a depot's product.
void writeDailyBalances(ProcSql& q, const QString& company, const CostMonth& month, int run)
{
    q.execute(QStringLiteral("DELETE FROM TBC043 WHERE ComNo = ? AND OperationDt >= ? AND OperationDt < ?"),
              {company, Variant(month.first), Variant(month.next)});
    auto opening = openingOf(q, company, month.first, true);
    BatchInsert out(q, QStringLiteral("INSERT INTO TBC043 (ComNo, DepotNo, PrdWithinNo, OperationDt, StNum, StCost)"), 6);
    // The left join keeps lines without a staged cost. The order by product, depot and day is
    // needed by the loop below, which recognises a new key or day only by comparing with the line
    // before.
    auto rows = q.open(QStringLiteral("SELECT T.DepotNo, T.PrdWithinNo, T.OperationDt, T.MIOMark * T.Num, "
                                      "T.MIOMark * COALESCE(S.CostSum, T.CostSum, 0) FROM TBC030 T "
                                      "LEFT OUTER JOIN CostingStage S ON S.RunNo = ? AND S.LineID = T.ID AND S.ComNo = T.ComNo "
                                      "WHERE T.ComNo = ? AND T.LegNo IS NOT NULL AND T.OperationDt >= ? AND T.OperationDt < ? "
                                      "ORDER BY T.PrdWithinNo, T.DepotNo, T.OperationDt, T.ID"),
                       {int64_t(run), company, Variant(month.first), Variant(month.next)});
    CostKey key;
    QDate day;
    Held held;
    // False until the first line is read, so that the first call of `keep` does not write a row
    // for an empty key.
    bool open = false;
    const auto keep = [&] {
        if (open) out.add({company, key.depot, key.product, Variant(DateTime::fromQDate(day)), held.quantity, held.value});
    };
    while (rows->next()) {
        const CostKey k{trimmedText(*rows, 0), trimmedText(*rows, 1)};
        const QDate d = rows->getDateTime(2).date();
        if (!open || !(k == key)) {
            keep();
            key = k;
            // A new key starts from its own opening, or from zero if nothing was there before the
            // month; carrying on with the old balance would mix two products.
            held = opening.contains(k) ? opening[k] : Held{};
        } else if (d != day) {
            // Same key, new day: the balance is written before this line is added and so is the
            // closing one of the day before. Days without movement get no row.
            keep();
        }
        open = true;
        day = d;
        held.quantity += numberOf(*rows, 3);
        held.value += moneyOf(*rows, 4);
    }
    // The last day of the last key is still unwritten when the rows end.
    keep();
    out.flush();
}

// The balances the run's costing kept: the month's end (TBC031) for the monthly
// average, each day's (TBC043) for the moving average, as their readers take
// them; read again from the lines without them.
void writeBalances(ProcSql& q, db::Connection& connection, const QString& company, const CostMonth& month, int run, bool daily)
{
    // Taken out even if they turn out not to fit, so balances of another run or month do not stay
    // behind.
    std::optional<RunBalances> kept = takeRunBalances(connection);
    // The client may name another month than it calculated, or another company or run may have
    // followed; then the balances are worked out again from the lines and the stage.
    if (!kept || kept->run != run || kept->company != company || kept->monthFirst != month.first.date()) {
        if (daily) writeDailyBalances(q, company, month, run);
        else writeMonthEndBalances(q, company, month, run);
        return;
    }
    if (!daily) {
        q.execute(QStringLiteral("DELETE FROM TBC031 WHERE ComNo = ? AND OperationDt >= ? AND OperationDt < ?"),
                  {company, Variant(month.last), Variant(month.next)});
        // No join with the stage is needed here, since the kept values already contain the run's
        // new costs.
        BatchInsert monthEnd(q, QStringLiteral("INSERT INTO TBC031 (ComNo, DepotNo, PrdWithinNo, OperationDt, Num, CostSum)"), 6);
        for (const BalanceRow& b : kept->monthEnd)
            monthEnd.add({company, b.depot, b.product, Variant(month.last), b.quantity, b.value});
        monthEnd.flush();
        return;
    }
    q.execute(QStringLiteral("DELETE FROM TBC043 WHERE ComNo = ? AND OperationDt >= ? AND OperationDt < ?"),
              {company, Variant(month.first), Variant(month.next)});
    BatchInsert days(q, QStringLiteral("INSERT INTO TBC043 (ComNo, DepotNo, PrdWithinNo, OperationDt, StNum, StCost)"), 6);
    for (const BalanceRow& b : kept->daily) days.add({company, b.depot, b.product, Variant(DateTime::fromQDate(b.day)), b.quantity, b.value});
    days.flush();
}

// A bill line's column an issue leg keeps its cost in ("L.CostSum"), when the
// leg names one of its line table: the costing writes the issue's cost there.
struct IssueCostColumn {
    // `billNo` is the name of the line table's column with the bill's number, not a number itself;
    // `column` is the cost column without its "L." prefix.
    QString kind, lineTable, billNo, column;
    int64_t legNo = 0;
};

// Table and column names cannot be bound as parameters and go into the UPDATE as text, so only
// letters, digits and underscores, with no digit in front, are let through.
bool isPlainName(const QString& name)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return plain.match(name).hasMatch();
}

std::vector<IssueCostColumn> issueCostColumns(ProcSql& q)
{
    std::vector<IssueCostColumn> out;
    // Only legs that take goods out are read, since receipts bring their own cost and are not
    // costed here.
    auto legs = q.open(QStringLiteral("SELECT BlKindNo, LegNo, LineTable, BillNoColumn, CostColumn FROM StockBillLeg WHERE Direction < 0 AND "
                                      "LineTable IS NOT NULL AND CostColumn IS NOT NULL"));
    while (legs->next()) {
        IssueCostColumn c{legs->getString(0).trimmed(), legs->getString(2).trimmed(),
                          legs->isNull(3) ? QStringLiteral("BlNo") : legs->getString(3).trimmed(), legs->getString(4).trimmed(), legs->getInt64(1)};
        // Other forms, such as a column of another alias or an expression, are not columns of the
        // line table and are passed over. "L.CostSum" becomes "CostSum".
        if (!c.column.startsWith(QStringLiteral("L."))) continue;
        c.column = c.column.mid(2);
        // Only the plain columns of a line table that marks its rows are written.
        const schema::Table* table = schema::Schema::accountSet().table(c.lineTable);
        // RowMark is required because the write-back finds the bill line by kind, number and
        // RowMark. A leg whose table or column the schema does not know is left out without an
        // error, and its issues still get their cost in the movement lines.
        if (!table || !table->column(QStringLiteral("RowMark")) || !table->column(c.column) || !isPlainName(c.lineTable) ||
            !isPlainName(c.billNo) || !isPlainName(c.column))
            continue;
        out.push_back(std::move(c));
    }
    return out;
}

// The issues' costs of the runs this transaction holds go into their movement
// lines and into the cost columns of the bill lines they issue.
void writeBackCosts(ProcSql& q)
{
    // The runs are collected first, since the loop below deletes from the very table this query
    // reads.
    std::vector<std::pair<int64_t, QString>> runs;
    auto held = q.open(QStringLiteral("SELECT DISTINCT RunNo, ComNo FROM CostingStage"));
    while (held->next()) runs.emplace_back(held->getInt64(0), held->getString(1));
    const std::vector<IssueCostColumn> columns = runs.empty() ? std::vector<IssueCostColumn>{} : issueCostColumns(q);
    for (const auto& [run, company] : runs) {
        // The order within a run matters: the movement lines get their cost first, the bill lines
        // copy it from there, and the stage rows, which both updates use to find their lines, go
        // last.
        q.execute(QStringLiteral("UPDATE TBC030 SET CostState = 1, CostSum = S.CostSum FROM CostingStage S WHERE S.RunNo = ? AND S.ComNo = ? "
                                 "AND S.LineID = TBC030.ID AND TBC030.ComNo = ?"),
                  {run, company, company});
        // One statement per leg that names a cost column: %1 is its line table, %2 the cost
        // column, %3 the bill number column. Only movement lines of this run, kind and leg are
        // copied, so the cost of another leg of the same bill does not land in this column.
        for (const IssueCostColumn& c : columns)
            q.execute(QStringLiteral("UPDATE %1 SET %2 = T.CostSum FROM TBC030 T WHERE T.ComNo = ? AND T.CostState = 1 AND T.BlKindNo = ? AND "
                                     "T.LegNo = ? AND T.ID IN (SELECT S.LineID FROM CostingStage S WHERE S.RunNo = ? AND S.ComNo = ?) AND "
                                     "%1.BlKindNo = T.BlKindNo AND %1.%3 = T.BlNo AND %1.RowMark = T.RowMark")
                          .arg(c.lineTable, c.column, c.billNo),
                      {company, c.kind, c.legNo, run, company});
        // An emptied stage makes a repeated write-back do nothing.
        q.execute(QStringLiteral("DELETE FROM CostingStage WHERE RunNo = ? AND ComNo = ?"), {run, company});
    }
}

// The products of a company whose stock is below zero after the date, per
// depot when it costs per depot, with the quantity it has borrowed and not returned.
std::unique_ptr<db::Cursor> negativeStock(ProcSql& q, const QString& company, const Variant& date)
{
    // The whole month of the date counts, so 10 March checks the stock as it stands after 31
    // March.
    const CostMonth month = monthOf(date);
    const bool byDepot = costSettingsOf(q.connection(), company).byDepot;
    // A null in place of the depot keeps the columns of the result the same in both cases and lets
    // the grouping add all depots together. The cast gives the null a type.
    const QString depot = byDepot ? QStringLiteral("T.DepotNo") : QStringLiteral("CAST(NULL AS VARCHAR(30))");
    // The limit -0.00005 is half of the last place kept, so remainders of summing are not reported
    // as shortages. Borrowed quantities are summed per company and product without depot, so in a
    // costing per depot each short depot of a product shows the same figure.
    const QString text =
        QStringLiteral("SELECT N.ComNo, C.ComNm, N.DepotNo, D.DepotName, N.PrdWithinNo, P.PrdCode, P.PrdNm, N.OperationDt, N.StockNum, "
                       "N.StockNum AS Num, COALESCE(B.BorrowNum, 0) AS BorrowNum FROM (SELECT T.ComNo, %1 AS DepotNo, T.PrdWithinNo, "
                       "MAX(T.OperationDt) AS OperationDt, SUM(T.MIOMark * T.Num) AS StockNum FROM TBC030 T WHERE T.ComNo = ? AND "
                       "T.LegNo IS NOT NULL AND T.OperationDt < ? GROUP BY T.ComNo, %1, T.PrdWithinNo HAVING SUM(T.MIOMark * T.Num) < "
                       "-0.00005) N LEFT OUTER JOIN TAF022 C ON C.ComNo = N.ComNo LEFT OUTER JOIN TAF062 D ON D.DepotNo = N.DepotNo "
                       "LEFT OUTER JOIN TAF068 P ON P.PrdWithinNo = N.PrdWithinNo LEFT OUTER JOIN (SELECT M.ComNo, L.PrdWithinNo, "
                       "SUM(L.Num - COALESCE(L.AddupTurnNum, 0)) AS BorrowNum FROM TBC005 M JOIN TBC006 L ON L.BlKindNo = M.BlKindNo AND "
                       "L.BlNo = M.BlNo WHERE M.BlKindNo = 'TBC005' AND M.ComNo = ? GROUP BY M.ComNo, L.PrdWithinNo HAVING SUM(L.Num) > "
                       "SUM(COALESCE(L.AddupTurnNum, 0))) B ON B.ComNo = N.ComNo AND B.PrdWithinNo = N.PrdWithinNo "
                       "ORDER BY N.PrdWithinNo, N.DepotNo")
            .arg(depot);
    return q.open(text, {company, Variant(month.next), company});
}

// The movement lines of a company between two dates (both included) that
// pass the terms, each with the balance of its product (per depot with
// `byDepot`) before and after it: QiChu* and QieCun*, the receipt (JH*) or
// issue (XH*) between. With `onlyOpening` only the balances before the lower
// date, one row per product and depot.
std::unique_ptr<db::Cursor> financeStock(ProcSql& q, const QString& company, const Variant& lower, const Variant& upper, const ReportTerms& terms,
                                         bool byDepot, bool onlyOpening)
{
    // The columns of V that the report's terms are bound against.
    static const QStringList columns{QStringLiteral("ID"),          QStringLiteral("BlKindNo"),    QStringLiteral("BlKindName"),
                                     QStringLiteral("BlNo"),        QStringLiteral("OperationDt"), QStringLiteral("ComNo"),
                                     QStringLiteral("DepotNo"),     QStringLiteral("DepotName"),   QStringLiteral("PrdWithinNo"),
                                     QStringLiteral("PrdNm"),       QStringLiteral("MIOMark"),     QStringLiteral("Num"),
                                     QStringLiteral("CostSum")};
    // This text carries a parameter of its own, the company, and stands in front of the WHERE it
    // is used with; the company must therefore come first in the arguments, before the dates and
    // the terms' values.
    const QString source = QStringLiteral("(SELECT T.ID, T.BlKindNo, K.BlKindName, T.BlNo, T.OperationDt, T.ComNo, T.DepotNo, D.DepotName, "
                                          "T.PrdWithinNo, P.PrdNm, T.MIOMark, T.Num, T.CostSum FROM TBC030 T LEFT OUTER JOIN TAS030 K ON "
                                          "K.BlKindNo = T.BlKindNo LEFT OUTER JOIN TAF062 D ON D.DepotNo = T.DepotNo LEFT OUTER JOIN TAF068 P ON "
                                          "P.PrdWithinNo = T.PrdWithinNo WHERE T.LegNo IS NOT NULL AND T.ComNo = ?) V");
    const BoundWhere where = BindReportTerms(terms, columns, QStringLiteral("V"));
    const QString depot = byDepot ? QStringLiteral("DepotNo") : QStringLiteral("CAST(NULL AS VARCHAR(30))");
    std::vector<Variant> args{company, lower};
    args.insert(args.end(), where.args.begin(), where.args.end());
    std::unordered_map<CostKey, Held, CostKeyHash> opening;
    std::vector<std::pair<CostKey, QString>> openingNames;
    // The terms apply to the earlier lines as well, so an opening covers the same selection of
    // lines as the movements listed after it.
    auto before = q.open(QStringLiteral("SELECT %1 AS DepotNo, PrdWithinNo, MAX(PrdNm), MAX(%2), SUM(MIOMark * Num), SUM(MIOMark * COALESCE(CostSum, 0)) "
                                        "FROM %3 WHERE OperationDt < ? AND %4 GROUP BY %1, PrdWithinNo")
                             .arg(depot, byDepot ? QStringLiteral("DepotName") : QStringLiteral("CAST(NULL AS VARCHAR(100))"), source, where.text),
                         std::span<const Variant>(args));
    auto out = std::make_unique<RowsCursor>(std::vector<db::ColumnInfo>{
        column("ID", ftInteger), column("BlKindNo", ftString, 30), column("BlKindName", ftString, 100), column("BlNo", ftString, 30),
        column("CAUnitNm", ftString, 100), column("OperationDt", ftDateTime), column("ComNo", ftString, 30), column("DepotNo", ftString, 30),
        column("DepotName", ftString, 100), column("PrdWithinNo", ftString, 30), column("PrdNm", ftString, 500), column("QiChuNum", ftFloat),
        column("QiChuCost", ftCurrency), column("JHNum", ftFloat), column("JHCost", ftCurrency), column("XHNum", ftFloat),
        column("XHCost", ftCurrency), column("QieCunNum", ftFloat), column("QieCunCost", ftCurrency), column("GrossPro", ftCurrency)});
    while (before->next()) {
        const CostKey key{trimmedText(*before, 0), trimmedText(*before, 1)};
        opening[key] = {numberOf(*before, 4), moneyOf(*before, 5)};
        // Nothing moves in such a row, so the closing figures repeat the opening ones and receipt
        // and issue are zero.
        if (onlyOpening)
            out->addRow({Variant::null(), Variant::null(), Variant::null(), Variant::null(), Variant::null(), Variant::null(), company,
                         key.depot.isEmpty() ? Variant::null() : Variant(key.depot), before->value(3), key.product, before->value(2),
                         numberOf(*before, 4), moneyOf(*before, 5), 0.0, Currency(), 0.0, Currency(), numberOf(*before, 4), moneyOf(*before, 5),
                         Variant::null()});
    }
    if (onlyOpening) return out;
    // Built anew because the second query has one more date; the order is again company, dates,
    // then the terms' values.
    args = {company, lower, upper};
    args.insert(args.end(), where.args.begin(), where.args.end());
    // Within a product, and a depot when they are told apart, the lines come by day and ID, so
    // that each line's closing balance is the opening of the next.
    auto rows = q.open(QStringLiteral("SELECT ID, BlKindNo, BlKindName, BlNo, OperationDt, ComNo, DepotNo, DepotName, PrdWithinNo, PrdNm, MIOMark, Num, "
                                      "CostSum FROM %1 WHERE OperationDt >= ? AND OperationDt <= ? AND %2 ORDER BY PrdWithinNo, %3 OperationDt, ID")
                           .arg(source, where.text, byDepot ? QStringLiteral("DepotNo,") : QString()),
                       std::span<const Variant>(args));
    std::unordered_map<CostKey, Held, CostKeyHash> held = opening;
    while (rows->next()) {
        const CostKey key{byDepot ? trimmedText(*rows, 6) : QString(), trimmedText(*rows, 8)};
        // A product with no earlier lines gets a fresh entry of zero here.
        Held& h = held[key];
        // A copy, because the reference is changed next and the row needs both sides: 10 for
        // 100.00 before, an issue of 4 for 40.00, then 6 for 60.00 after.
        const Held before = h;
        const bool in = rows->isNull(10) || rows->getInt64(10) >= 0;
        const double num = numberOf(*rows, 11);
        const Currency cost = moneyOf(*rows, 12);
        h.quantity += in ? num : -num;
        h.value += in ? cost : -cost;
        out->addRow({rows->value(0), rows->value(1), rows->value(2), rows->value(3), Variant::null(), rows->value(4), rows->value(5), rows->value(6),
                     rows->value(7), rows->value(8), rows->value(9), before.quantity, before.value, in ? num : 0.0, in ? cost : Currency(),
                     in ? 0.0 : num, in ? Currency() : cost, h.quantity, h.value, Variant::null()});
    }
    return out;
}

// Builds a procedure that takes its parameters, answers 0 and returns no rows, so that a client
// calling these steps in sequence can go on.
ProcedureDefinition checkStep(const char* name, bool withCompany = true)
{
    std::vector<ProcedureParameter> params{returnValue(), input("@FromDate", ftDateTime), input("@ToDate", ftDateTime)};
    if (withCompany) params.push_back(input("@Tcomno", ftString, 50));
    return {QString::fromLatin1(name), std::move(params), [](const ProcedureCall& call) -> std::unique_ptr<db::Cursor> {
                // The movement lines are kept as bills book them: nothing to gather first.
                call.setReturnValue(0);
                return nullptr;
            }};
}

QString companyParam(const ProcedureCall& call)
{
    const QString company = textParam(call, "@ComNo").trimmed();
    if (company.isEmpty()) throw EDatabaseError(QStringLiteral("请选择公司！"));
    return company;
}

// A run or a rebuild needs the costing's operation and, for an operator whose
// restriction of the costing names companies, one of those: the dialog offers
// no other, and the server holds to that whatever a client sends.
QString permittedCompany(const ProcedureCall& call)
{
    const auto login = requireHandleOnKind(call, QString::fromLatin1(CostingKind), CostingRunHandle);
    const QString company = companyParam(call);
    // The restriction is looked up by login, so it applies where the check of the operation
    // returned one.
    if (!login) return company;
    const int object = objectOfKind(call.connection(), QString::fromLatin1(CostingKind));
    const auto companies = restrictionOfOperator(call.connection(), login->loginId, object).companies;
    // No list at all means the operator is not restricted; a list that is there but lacks the
    // company, even an empty one, refuses.
    if (companies && !companies->contains(company)) {
        ProcSql q(call.connection());
        throw EDatabaseError(QStringLiteral("当前操作员没有“%1”的成本计算权限。").arg(companyName(q, company)));
    }
    return company;
}

// The rows a check found, handed back whole; return value 2 when there are any.
std::unique_ptr<db::Cursor> foundRows(const ProcedureCall& call, db::Cursor& rows)
{
    // The return value depends on whether there are rows, and that is known only after reading, so
    // they are copied instead of passing the cursor on.
    auto out = std::make_unique<RowsCursor>([&] {
        std::vector<db::ColumnInfo> columns;
        for (int i = 0; i < rows.columnCount(); ++i) columns.push_back(rows.column(i));
        return columns;
    }());
    bool any = false;
    while (rows.next()) {
        std::vector<Variant> row;
        for (int i = 0; i < rows.columnCount(); ++i) row.push_back(rows.value(i));
        out->addRow(std::move(row));
        any = true;
    }
    call.setReturnValue(any ? 2 : 0);
    return out;
}

// The same check under the name given; the quantity column of its rows is negative and the return
// value tells the client whether to look at them.
ProcedureDefinition negativeCheck(const char* name)
{
    return {QString::fromLatin1(name),
            {returnValue(), input("@ComNo", ftString, 50), input("@Date", ftDateTime)},
            [](const ProcedureCall& call) -> std::unique_ptr<db::Cursor> {
                ProcSql q(call.connection());
                auto rows = negativeStock(q, companyParam(call), call.param(QStringLiteral("@Date")).value);
                return foundRows(call, *rows);
            }};
}

// The production lots of a company (empty: of every company) whose finished
// goods, received up to the end of the date's day, consumed more of a material
// than the lot's requisitions issued net of what came back: one row per lot
// and material with the shortfall (negative).
std::unique_ptr<db::Cursor> unissuedMaterials(ProcSql& q, const QString& company, const Variant& date)
{
    // The start of the following day as exclusive bound takes in the whole day: 15 March 14:30
    // covers everything before 16 March 00:00.
    const DateTime next = DateTime::fromQDate(date.toDateTime().date().addDays(1));
    const QString issuedCompany = company.isEmpty() ? QString() : QStringLiteral(" AND H.ComNo = ?");
    const QString receivedCompany = company.isEmpty() ? QString() : QStringLiteral(" AND R.ComNo = ?");
    // The order follows the text: the date and, if given, the company for the requisitions, then
    // the same again for the receipts. The company conditions and their arguments must be added or
    // left out together.
    std::vector<Variant> args{Variant(next)};
    if (!company.isEmpty()) args.push_back(Variant(company));
    args.push_back(Variant(next));
    if (!company.isEmpty()) args.push_back(Variant(company));
    // Requisitions count positive, less what was returned, and consumption negative, so the sum
    // per lot and material is what remains. With 10 issued, 2 returned and 9 consumed it is -1 and
    // the row is reported; with 8 consumed it is 0 and dropped.
    const QString text =
        QStringLiteral("SELECT M.ArrangeProBN, FP.PrdNm, MP.PrdNm AS MaterialPrdNm, M.Num FROM (SELECT U.ArrangeProBN, U.PrdWithinNo, "
                       "SUM(U.Num) AS Num FROM (SELECT H.ShiftToBlNo AS ArrangeProBN, L.PrdWithinNo, L.Num - COALESCE(L.AddupWithdrawalNum, 0) "
                       "AS Num FROM TEC001 H JOIN TEC002 L ON L.BlKindNo = H.BlKindNo AND L.BlNo = H.BlNo WHERE H.BlKindNo = 'TEC001' AND "
                       "H.ShiftToBlKindNo = 'TEB003' AND H.OperationDt < ?%1 UNION ALL SELECT G.ArrangeProBN, K.PrdWithinNo, -K.Num FROM TEC005 R "
                       "JOIN TEC006 G ON G.BlKindNo = R.BlKindNo AND G.BlNo = R.BlNo JOIN TEC007 K ON K.BlKindNo = G.BlKindNo AND K.BlNo = G.BlNo "
                       "AND K.FinishedPrdInStRowMark = G.RowMark WHERE R.BlKindNo = 'TEC005' AND R.InStDt < ?%2) U GROUP BY U.ArrangeProBN, "
                       "U.PrdWithinNo HAVING SUM(U.Num) < -0.00005) M LEFT OUTER JOIN TEB003 S ON S.BlNo = M.ArrangeProBN LEFT OUTER JOIN "
                       "TAF068 FP ON FP.PrdWithinNo = S.ArrangeProPrdNo LEFT OUTER JOIN TAF068 MP ON MP.PrdWithinNo = M.PrdWithinNo "
                       "ORDER BY M.ArrangeProBN, M.PrdWithinNo")
            .arg(issuedCompany, receivedCompany);
    return q.open(text, std::span<const Variant>(args));
}

ProcedureDefinition calculation(const char* name, bool monthly)
{
    return {QString::fromLatin1(name),
            {returnValue(), input("@ComNo", ftString, 50), input("@Date", ftDateTime)},
            [monthly](const ProcedureCall& call) -> std::unique_ptr<db::Cursor> {
                const QString company = permittedCompany(call);
                ProcSql q(call.connection());
                const CostMonth month = monthOf(call.param(QStringLiteral("@Date")).value);
                // The run is claimed before any line is read or old result deleted, so a second
                // user costing the same company is turned away instead of working on the same
                // rows.
                const int run = takeCostingRun(call.connection(), company);
                requireOpenMonth(q, company, month);
                costMonth(q, company, month, monthly, run);
                call.setReturnValue(0);
                return nullptr;
            }};
}

ProcedureDefinition division(const char* name, bool daily)
{
    return {QString::fromLatin1(name),
            {returnValue(), input("@ComNo", ftString, 50), input("@Date", ftDateTime)},
            [daily](const ProcedureCall& call) -> std::unique_ptr<db::Cursor> {
                const QString company = permittedCompany(call);
                ProcSql q(call.connection());
                const CostMonth month = monthOf(call.param(QStringLiteral("@Date")).value);
                // Uses the run the calculation claimed; claiming a new one here would separate the
                // balances from their staged costs.
                const int run = currentRun(q, company);
                writeBalances(q, call.connection(), company, month, run, daily);
                call.setReturnValue(0);
                return nullptr;
            }};
}

} // namespace

// Blanks and letter case do not matter; a value other than these two, or none, gives an empty
// mark.
QString CostSettings::dayMark() const
{
    const QString m = means.trimmed().toUpper();
    if (m == u"YJQ") return QStringLiteral("M");
    if (m == u"YDJQ") return QStringLiteral("D");
    return {};
}

CostSettings costSettingsOf(db::Connection& connection, const QString& company)
{
    ProcSql q(connection);
    auto row = q.open(QStringLiteral("SELECT DepotCalcMark, CostCalcMeans, AdjCostCalcMark FROM TBC047 WHERE ComNo = ?"), {company.trimmed()});
    CostSettings s;
    // A company without a row of settings gets the defaults of CostSettings.
    if (!row->next()) return s;
    s.byDepot = !row->isNull(0) && row->getInt64(0) != 0;
    s.means = trimmedText(*row, 1);
    s.withAdjustments = !row->isNull(2) && row->getInt64(2) != 0;
    return s;
}

// The value of `quantity` out of a stock of `held` worth `value`, rounded to the cent. For 1 of 3
// worth 100.00 the numerator is 1000000 × 10000, the denominator 30000 × 100, the quotient
// 3333.33, and the result 3333 cents, 33.33.
Currency costShare(Currency value, double quantity, double held)
{
    // 128 bits are needed before the division: a value of 1,000,000.00 and a quantity of 1,000,000
    // are 10^10 units each, and their product 10^20 is beyond 64 bits.
    const __int128 q = quantityUnits(quantity), h = quantityUnits(held);
    // A stock that rounds to nothing has no price; zero is returned instead of dividing by it.
    if (h == 0) return {};
    // value (1/10000) × q ÷ h, in cents (100/10000), half away from zero.
    const __int128 numerator = __int128(value.scaled()) * q;
    const __int128 denominator = h * 100;
    // The sign is set aside and put back at the end, as integer division cuts towards zero and
    // adding the half would round negative amounts differently from positive ones.
    const bool negative = (numerator < 0) != (denominator < 0);
    const __int128 n = numerator < 0 ? -numerator : numerator, d = denominator < 0 ? -denominator : denominator;
    // Adds half a divisor before dividing, with both sides doubled to stay in whole numbers: 333.5
    // cents become 334, and -333.5 become -334.
    __int128 cents = (n * 2 + d) / (d * 2);
    if (negative) cents = -cents;
    // Back from cents to the ten-thousandths Currency counts in.
    return Currency::fromScaled(int64_t(cents * 100));
}

int takeCostingRun(db::Connection& connection, const QString& company)
{
    // A company's month is costed (or its stock rebuilt) in one piece, however long that takes.
    connection.liftWriteHoldForTransaction();
    ProcSql q(connection);
    // Gives a company its first row, with run 0, so that the update below has something to change;
    // with a row already there it does nothing.
    q.execute(QStringLiteral("INSERT INTO CostingRun (ComNo, RunNo) SELECT ?, 0 WHERE NOT EXISTS (SELECT 1 FROM CostingRun WHERE ComNo = ?)"),
              {company, company});
    const int seen = currentRun(q, company);
    // The update succeeds only while the number is still the one just read. If two users both read
    // 7, the first sets 8 and the second changes no row, which is taken as the sign of another
    // run.
    if (q.execute(QStringLiteral("UPDATE CostingRun SET RunNo = ?, LastRunDt = ? WHERE ComNo = ? AND RunNo = ?"),
                  {int64_t(seen + 1), Variant(BusinessClock::now()), company, int64_t(seen)}) == 0)
        throw EDatabaseError(QStringLiteral("“%1”正在由其他用户进行成本计算或库存刷新，请稍后再试！").arg(companyName(q, company)));
    return seen + 1;
}

// The list of procedures by the names clients call them; several names share one builder and
// differ only in a flag.
std::vector<ProcedureDefinition> stockCostingProcedures()
{
    std::vector<ProcedureDefinition> out;
    out.push_back({QStringLiteral("Cost_GetCalCostMark;1"),
                   {returnValue(), input("@ComNo", ftString, 50), output("@CalDepotMark", ftBoolean), output("@CalDayMark", ftString, 10),
                    output("@CalAdjustMark", ftBoolean), output("@AdjBlKindNo", ftString, 300)},
                   [](const ProcedureCall& call) -> std::unique_ptr<db::Cursor> {
                       const CostSettings s = costSettingsOf(call.connection(), textParam(call, "@ComNo"));
                       call.param(QStringLiteral("@CalDepotMark")).value = Variant(s.byDepot);
                       call.param(QStringLiteral("@CalDayMark")).value = Variant(s.dayMark());
                       call.param(QStringLiteral("@CalAdjustMark")).value = Variant(s.withAdjustments);
                       // Names the kind of the adjustment bills only when they take part in the
                       // costing; otherwise the text is empty.
                       call.param(QStringLiteral("@AdjBlKindNo")).value = Variant(s.withAdjustments ? QStringLiteral("TBC041") : QString());
                       call.setReturnValue(0);
                       return nullptr;
                   }});
    out.push_back(checkStep("Cost_GetDataOfOperation;1"));
    out.push_back(checkStep("Cost_GetDataOfMade;1"));
    out.push_back(checkStep("Cost_GetInitialValue"));
    out.push_back(checkStep("Cost_GetInitialValue_1"));
    out.push_back(negativeCheck("Cost_MinusStock2;1"));
    out.push_back(negativeCheck("Cost_MinusStock_1;1"));
    // The company's production lots whose finished goods were received without their materials issued.
    out.push_back({QStringLiteral("Cost_MinusStockOfMade;1"), {returnValue(), input("@Date", ftDateTime), input("@ComNo", ftString, 50)},
                   [](const ProcedureCall& call) -> std::unique_ptr<db::Cursor> {
                       ProcSql q(call.connection());
                       auto rows = unissuedMaterials(q, textParam(call, "@ComNo").trimmed(), call.param(QStringLiteral("@Date")).value);
                       return foundRows(call, *rows);
                   }});
    // True selects the monthly weighted average, false the moving average.
    out.push_back(calculation("Cost_Calcu_OPERATION;1", true));
    out.push_back(calculation("Cost_Calcu_OPERATION_1;1", false));
    // The matching balance steps: month-end rows in TBC031 after the monthly average, daily rows
    // in TBC043 after the moving one.
    out.push_back(division("Cost_DivStock2", false));
    out.push_back(division("Cost_DivStock_1", true));
    out.push_back({QStringLiteral("Cost_WriteBackForOperation;1"), {returnValue()},
                   [](const ProcedureCall& call) -> std::unique_ptr<db::Cursor> {
                       requireHandleOnKind(call, QString::fromLatin1(CostingKind), CostingRunHandle);
                       ProcSql q(call.connection());
                       writeBackCosts(q);
                       // Drops balances that no balance step took, so they do not stay in memory
                       // under this connection after the costing is done.
                       takeRunBalances(call.connection());
                       call.setReturnValue(0);
                       return nullptr;
                   }});
    out.push_back({QStringLiteral("Cost_WriteBackForMade;1"), {returnValue()},
                   [](const ProcedureCall& call) -> std::unique_ptr<db::Cursor> {
                       call.setReturnValue(0);
                       return nullptr;
                   }});
    out.push_back({QStringLiteral("RFinanceStock"),
                   {returnValue(), input("@LowerDate", ftDateTime), input("@UpperDate", ftDateTime), input("@ComNo", ftString, 50),
                    input("@SQLWhere", ftString, 8000), input("@FprdclsSQL", ftString, 8000), input("@DistDepot", ftInteger),
                    input("@FType", ftInteger), input("@OnlyReturnQichu", ftInteger)},
                   [](const ProcedureCall& call) -> std::unique_ptr<db::Cursor> {
                       ProcSql q(call.connection());
                       // A flag that is empty or not a number reads as 0 and so as off.
                       const auto flag = [&](const char* name) { return call.param(QString::fromLatin1(name)).value.toDoubleOr(0) != 0; };
                       call.setReturnValue(0);
                       return financeStock(q, companyParam(call), call.param(QStringLiteral("@LowerDate")).value,
                                           call.param(QStringLiteral("@UpperDate")).value,
                                           ReportTerms::Parse(textParam(call, "@SQLWhere")), flag("@DistDepot"), flag("@OnlyReturnQichu"));
                   }});
    // The balance and value of every depot's product of a company (empty: of
    // every company) after the moves up to and including the date.
    out.push_back({QStringLiteral("StockBalanceAt"),
                   {returnValue(), input("@ComNo", ftString, 50), input("@Date", ftDateTime)},
                   [](const ProcedureCall& call) -> std::unique_ptr<db::Cursor> {
                       ProcSql q(call.connection());
                       const QString company = textParam(call, "@ComNo").trimmed();
                       const Variant date = call.param(QStringLiteral("@Date")).value;
                       call.setReturnValue(0);
                       // The condition on the company is put between this head and the grouping,
                       // which is why the text is in two parts and the company is bound after the
                       // date.
                       const QString head = QStringLiteral("SELECT ComNo, DepotNo, PrdWithinNo, SUM(MIOMark * Num) AS StNum, "
                                                           "SUM(MIOMark * COALESCE(CostSum, 0)) AS StCost FROM TBC030 WHERE LegNo IS NOT NULL "
                                                           "AND OperationDt <= ?");
                       const QString tail = QStringLiteral(" GROUP BY ComNo, DepotNo, PrdWithinNo");
                       if (company.isEmpty()) return q.open(head + tail, {date});
                       return q.open(head + QStringLiteral(" AND ComNo = ?") + tail, {date, company});
                   }});
    return out;
}

} // namespace orvia::procedures
