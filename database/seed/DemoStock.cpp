/*
 * Rebuilds the demo's stock from its bills. The rows of TBC017 are first read as the stock the
 * demo means to hold, then cleared and filled again by booking every stock bill. Where the result
 * falls short, opening bills are written for the difference, and everything is cleared and booked
 * once more with them in front. The meant stock must be read before the first booking, because
 * that booking overwrites the very rows it comes from.
 */
#include "database/seed/DemoStock.h"

#include "database/procedures/ProcedureSupport.h"
#include "database/procedures/stock/StockBooking.h"
#include "database/schema/Schema.h"
#include "platform/core/BusinessClock.h"
#include "platform/core/Currency.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

namespace orvia::seed {

using procedures::ProcSql;

namespace {

constexpr const char* OpeningKind = "TBC023";

struct StockKey {
    QString company, depot, product;
    bool operator<(const StockKey& o) const { return std::tie(company, depot, product) < std::tie(o.company, o.depot, o.product); }
};
// The cost is the total for the quantity, not a unit price.
struct Held {
    double quantity = 0;
    Currency cost;
};
using Stock = std::map<StockKey, Held>;

// Null becomes empty and padding is cut, so that keys and numbers from different tables compare
// equal.
QString trimmed(db::Cursor& c, int i) { return c.isNull(i) ? QString() : c.getString(i).trimmed(); }

Stock stockRows(ProcSql& sql)
{
    Stock out;
    auto c = sql.open(QStringLiteral("SELECT ComNo, DepotNo, PrdWithinNo, SepDepotStNum, SepDepotStCost FROM TBC017"));
    while (c->next())
        out[{trimmed(*c, 0), trimmed(*c, 1), trimmed(*c, 2)}] =
            Held{c->isNull(3) ? 0.0 : c->getDouble(3), c->isNull(4) ? Currency() : c->value(4).toCurrency()};
    return out;
}

// A bill that may move stock: its kind, number and the day it is dated.
struct Bill {
    QString date, kind, no;
    // Dates and numbers are compared as text, so within one day and kind bill "10" comes before
    // "9".
    bool operator<(const Bill& o) const { return std::tie(date, kind, no) < std::tie(o.date, o.kind, o.no); }
};

// Every bill of every kind that books stock, in the order they were made: by
// date, the opening stock first.
std::vector<Bill> stockBills(ProcSql& sql)
{
    std::map<QString, std::pair<QString, QString>> masters; // kind -> master table, bill number column
    auto legs = sql.open(QStringLiteral("SELECT BlKindNo, MasterTable, BillNoColumn FROM StockBillLeg ORDER BY BlKindNo, LegNo"));
    while (legs->next()) {
        const QString kind = trimmed(*legs, 0);
        // A kind may have several legs; the one with the lowest LegNo names the master table, so
        // each bill is listed only once.
        if (masters.count(kind)) continue;
        const QString number = trimmed(*legs, 2);
        // A leg that names no number column uses BlNo.
        masters[kind] = {trimmed(*legs, 1), number.isEmpty() ? QStringLiteral("BlNo") : number};
    }
    std::vector<Bill> out;
    for (const auto& [kind, master] : masters) {
        const schema::Table* table = schema::Schema::accountSet().table(master.first);
        // Kinds whose master table or number column the account set's schema does not have are
        // passed over, which also keeps the query below to known names.
        if (!table || !table->column(master.second)) continue;
        QString date = QStringLiteral("NULL");
        // The first of these columns the table has gives the day; a table with none of them
        // selects NULL.
        for (const char* column : {"OperationDt", "BlDt", "RecDt"})
            if (table->column(QString::fromLatin1(column))) {
                date = QString::fromLatin1(column);
                break;
            }
        auto bills = sql.open(QStringLiteral("SELECT %1, %2 FROM %3 WHERE BlKindNo = ?").arg(master.second, date, master.first),
                              {kind});
        while (bills->next()) {
            // The empty day sorts before any date, which puts the opening stock in front of the
            // bills that draw on it.
            const QString day = kind == QLatin1String(OpeningKind) ? QString() : bills->value(1).toStringOr(QString());
            out.push_back({day, kind, trimmed(*bills, 0)});
        }
    }
    std::sort(out.begin(), out.end());
    return out;
}

void bookAll(db::Connection& connection, ProcSql& sql)
{
    // Everything earlier bookings left is cleared first, so the function can run twice in a row
    // without counting a bill double.
    sql.execute(QStringLiteral("DELETE FROM StockLedger"));
    // Booked again from the start: the movement lines a booking wrote go with its ledger rows.
    sql.execute(QStringLiteral("DELETE FROM TBC030 WHERE LegNo IS NOT NULL"));
    // The rows stay with what else they hold (the lowest sale price).
    sql.execute(QStringLiteral("UPDATE TBC017 SET SepDepotStNum = 0, SepDepotStCost = 0, StCostPrice = 0"));
    for (const Bill& b : stockBills(sql)) procedures::timeCalculate(connection, b.kind, b.no, 1, false);
}

// Audited opening bills, one per company and depot, for what the demo means
// to hold beyond what its bills bring.
void openMissingStock(ProcSql& sql, const Stock& meant, const Stock& booked)
{
    std::map<std::pair<QString, QString>, std::vector<std::pair<QString, Held>>> missing;
    Stock rows = meant;
    // Adds products that only the bills touch, with a meant quantity of zero, so that a shortage
    // among them is seen too.
    for (const auto& [key, held] : booked) rows.try_emplace(key, Held{});
    for (const auto& [key, held] : rows) {
        const auto b = booked.find(key);
        // Meant 10 and booked 4 leaves 6 lacking; meant 0 and booked -3 leaves 3. Rounding to four
        // decimals keeps floating-point remainders from becoming lines of their own.
        const double have = b == booked.end() ? 0.0 : b->second.quantity;
        // Never less than none: a bill of the demo takes out only what is there.
        const double lacking = std::round((std::max(held.quantity, 0.0) - have) * 10000.0) / 10000.0;
        // Where the bills bring as much as is meant, or more, nothing is written and the booked
        // quantity stands.
        if (lacking <= 0) continue;
        // The lacking part is valued at the meant unit price: 10 pieces costing 50 give 5 each, so
        // 6 lacking cost 30.00. With no meant quantity the price is zero, which also avoids a
        // division by zero.
        const Currency price = held.quantity > 0 ? held.cost / Currency::fromDouble(held.quantity) : Currency();
        missing[{key.company, key.depot}].push_back({key.product, Held{lacking, (price * Currency::fromDouble(lacking)).rounded(2)}});
    }
    if (missing.empty()) return;
    // New bills follow the highest opening number in use: after 3 come 4 and 5. A number that is
    // not numeric counts as 0.
    int next = 0;
    auto numbers = sql.open(QStringLiteral("SELECT BlNo FROM TBC023 WHERE BlKindNo = ?"), {OpeningKind});
    while (numbers->next()) next = std::max(next, trimmed(*numbers, 0).toInt());
    // New opening bills take the earliest date of those already there, or the day one year before
    // today if there is none.
    auto first = sql.scalar(QStringLiteral("SELECT MIN(RecDt) FROM TBC023 WHERE BlKindNo = ?"), {OpeningKind});
    const Variant day = first && !first->isEmpty() ? *first : Variant(DateTime::fromQDate(BusinessClock::currentDate().addYears(-1)));
    for (const auto& [place, lines] : missing) {
        const QString no = QString::number(++next);
        sql.execute(QStringLiteral("INSERT INTO TBC023 (BlKindNo, BlNo, ComNo, DepotNo, RecDt, RecEmpNo, AuditMark) "
                                   "VALUES (?, ?, ?, ?, ?, '0001', 1)"),
                    {OpeningKind, no, place.first, place.second, day});
        int row = 0;
        for (const auto& [product, held] : lines) {
            ++row;
            // The unit comes from the product's own record; a product missing from TAF068 gets a
            // null unit.
            sql.execute(QStringLiteral("INSERT INTO TBC024 (BlKindNo, BlNo, RowNo, RowMark, PrdWithinNo, MainMeasUnitNo, "
                                       "SepDepotStNum, SepDepotStCost, InStDt) VALUES (?, ?, ?, ?, ?, "
                                       "(SELECT MainMeasUnitNo FROM TAF068 WHERE PrdWithinNo = ?), ?, ?, ?)"),
                        {OpeningKind, no, row, row, product, product, held.quantity, held.cost, day});
        }
    }
}

} // namespace

void bookDemoStock(db::Connection& connection)
{
    ProcSql sql(connection);
    const Stock meant = stockRows(sql);
    bookAll(connection, sql);
    openMissingStock(sql, meant, stockRows(sql));
    // The opening bills are only rows so far. Booking all again, not just them, puts their stock
    // in before the bills that take it out.
    bookAll(connection, sql);
}

} // namespace orvia::seed
