/*
 * Wipes a company's booked stock and books it again from its bills, and separately refills the
 * table of storage places from the stock-in bills. Both stock procedures take one path: the right
 * is checked, the company's costing run row is taken, its ledger, lines and balances are cleared,
 * then its bills are booked one by one in sorted order. The run row has to come before the
 * clearing, and the sort before the booking. The refresh of places covers every company at once
 * and takes no run row.
 */
#include "database/procedures/stock/StockRebuild.h"

#include "database/procedures/BillKindRight.h"
#include "database/procedures/ProcedureSupport.h"
#include "database/procedures/ProtectedTables.h"
#include "database/procedures/stock/StockBooking.h"
#include "database/procedures/stock/StockCosting.h"
#include "database/schema/Schema.h"
#include "platform/core/Exceptions.h"

#include <algorithm>
#include <map>
#include <tuple>

namespace orvia::procedures {

namespace {

// The dialogs' objects; their operation "执行" is the costing run's.
constexpr const char* BookRefreshKind = "P2";
constexpr const char* StockAdjustKind = "TDialogadjustTime";
constexpr const char* PlaceRefreshKind = "P3";
constexpr int RunHandle = 2960;
// The opening stock is booked before every other bill.
constexpr const char* OpeningKind = "TBC023";

// NULL and a value of blanks both come out empty, so callers need only test isEmpty(), and padded
// codes still match as map keys.
QString trimmedText(db::Cursor& c, int i) { return c.isNull(i) ? QString() : c.getString(i).trimmed(); }

// The order of booking: day, then kind, then number. An empty day sorts before any date, and
// numbers compare as text, so on one day and in one kind "10" comes before "9".
struct StockBill {
    QString day, kind, no;
    bool operator<(const StockBill& o) const { return std::tie(day, kind, no) < std::tie(o.day, o.kind, o.no); }
};

// The company's bills of every kind that books stock, as they were made: by date, the opening stock first.
std::vector<StockBill> billsOf(ProcSql& q, const QString& company)
{
    std::map<QString, std::pair<QString, QString>> masters;
    auto legs = q.open(QStringLiteral("SELECT BlKindNo, MasterTable, BillNoColumn FROM StockBillLeg ORDER BY BlKindNo, LegNo"));
    while (legs->next()) {
        const QString kind = trimmedText(*legs, 0);
        // A kind may have several legs. The lowest LegNo names its master table and the rest are
        // skipped, so a bill is listed once, not once per leg.
        if (masters.count(kind)) continue;
        const QString number = trimmedText(*legs, 2);
        masters[kind] = {clientTableName(q.connection(), trimmedText(*legs, 1)), number.isEmpty() ? QStringLiteral("BlNo") : number};
    }
    std::vector<StockBill> out;
    for (const auto& [kind, master] : masters) {
        // Table and column names go into the SQL as text, so they must be known to the schema
        // first. A kind whose master lacks the number column or ComNo adds no bills.
        const schema::Table* table = schema::Schema::accountSet().table(master.first);
        if (!table || !table->column(master.second) || !table->column(QStringLiteral("ComNo"))) continue;
        QString date = QStringLiteral("NULL");
        // The choice is by column, not by row: where OperationDt exists, a bill with NULL in it
        // does not fall back to BlDt.
        for (const char* column : {"OperationDt", "BlDt", "RecDt"})
            if (table->column(QString::fromLatin1(column))) {
                date = QString::fromLatin1(column);
                break;
            }
        // Filtering on the kind keeps the bills apart when two kinds share a master table.
        auto bills = q.open(QStringLiteral("SELECT %1, %2 FROM %3 WHERE BlKindNo = ? AND ComNo = ?").arg(master.second, date, master.first),
                            {kind, company});
        while (bills->next()) {
            const QString day = kind == QLatin1String(OpeningKind) ? QString() : bills->value(1).toStringOr(QString());
            out.push_back({day, kind, trimmedText(*bills, 0)});
        }
    }
    std::sort(out.begin(), out.end());
    return out;
}

QStringList companiesOf(ProcSql& q, const QString& given)
{
    const QString company = given.trimmed();
    // A blank or "%" stands for all companies; other text is taken as one company number, without
    // checking that it exists.
    if (!company.isEmpty() && company != u"%") return {company};
    QStringList all;
    auto rows = q.open(QStringLiteral("SELECT ComNo FROM TAF022 ORDER BY ComNo"));
    while (rows->next()) all << trimmedText(*rows, 0);
    return all;
}

// The run row is taken company by company, just before that company is cleared, and held to the
// end of the transaction. The return value 0 is set only once the last company is booked.
void rebuildCompanies(const ProcedureCall& call, const char* kind, const QString& companies)
{
    requireHandleOnKind(call, QString::fromLatin1(kind), RunHandle);
    ProcSql q(call.connection());
    for (const QString& company : companiesOf(q, companies)) {
        takeCostingRun(call.connection(), company);
        rebuildCompanyStock(call.connection(), company);
    }
    call.setReturnValue(0);
}

// The place each company's depot last put a product, by the stock-in bills.
void refreshStoragePlaces(ProcSql& q)
{
    // Rows arrive oldest first and overwrite the entry of their company, depot and product, so the
    // last place stays. A blank place is passed over: "A1", "B2", "" leaves "B2".
    std::map<std::tuple<QString, QString, QString>, QString> latest;
    auto rows = q.open(QStringLiteral("SELECT M.ComNo, M.DepotNo, L.PrdWithinNo, L.DepositaryNo FROM TBC013 M JOIN TBC014 L ON L.BlKindNo = M.BlKindNo "
                                      "AND L.BlNo = M.BlNo WHERE L.DepositaryNo IS NOT NULL AND M.ComNo IS NOT NULL AND M.DepotNo IS NOT NULL "
                                      "ORDER BY M.OperationDt, L.ID"));
    while (rows->next())
        if (const QString place = trimmedText(*rows, 3); !place.isEmpty())
            latest[{trimmedText(*rows, 0), trimmedText(*rows, 1), trimmedText(*rows, 2)}] = place;
    // The whole table is emptied, for all companies, so a product that no stock-in bill places
    // ends without a row.
    q.execute(QStringLiteral("DELETE FROM TBC038"));
    for (const auto& [key, place] : latest)
        q.execute(QStringLiteral("INSERT INTO TBC038 (ComNo, DepotNo, PrdWithinNo, DepositaryNo) VALUES (?, ?, ?, ?)"),
                  {std::get<0>(key), std::get<1>(key), std::get<2>(key), place});
}

} // namespace

// Takes no run row and opens no transaction itself; the caller must hold both, since the stock is
// incomplete from the first DELETE until the last bill is booked.
void rebuildCompanyStock(db::Connection& connection, const QString& company)
{
    ProcSql q(connection);
    q.execute(QStringLiteral("DELETE FROM StockLedger WHERE ComNo = ?"), {company});
    // Lines without a LegNo are kept.
    q.execute(QStringLiteral("DELETE FROM TBC030 WHERE ComNo = ? AND LegNo IS NOT NULL"), {company});
    // The rows stay with what else they hold (the lowest sale price).
    q.execute(QStringLiteral("UPDATE TBC017 SET SepDepotStNum = 0, SepDepotStCost = 0, StCostPrice = 0 WHERE ComNo = ?"), {company});
    // Each bill is booked on top of what the earlier ones left, starting from the zeroed balances.
    for (const StockBill& b : billsOf(q, company)) timeCalculate(connection, b.kind, b.no, 1, false);
}

std::vector<ProcedureDefinition> stockRebuildProcedures()
{
    std::vector<ProcedureDefinition> out;
    out.push_back({QStringLiteral("CalculateTimePrdNum;1"), {returnValue(), input("@ComNo", ftString, 20)},
                   [](const ProcedureCall& call) -> std::unique_ptr<db::Cursor> {
                       const QString company = textParam(call, "@ComNo").trimmed();
                       // Refused here because companiesOf would read a blank as every company.
                       if (company.isEmpty()) throw EDatabaseError(QStringLiteral("请选择公司！"));
                       rebuildCompanies(call, BookRefreshKind, company);
                       return nullptr;
                   }});
    // From the opening (0) or from the closed month (1): the bills since the
    // opening decide the stock either way, so both book the company again.
    out.push_back({QStringLiteral("Exectimecalculate;1"), {returnValue(), input("@Comno", ftString, 50), input("@Start", ftInteger)},
                   [](const ProcedureCall& call) -> std::unique_ptr<db::Cursor> {
                       // Unlike the procedure above, a blank @Comno is let through and rebuilds
                       // all companies.
                       rebuildCompanies(call, StockAdjustKind, textParam(call, "@Comno"));
                       return nullptr;
                   }});
    out.push_back({QStringLiteral("MerDeposiRelaRefurbish;1"), {returnValue()},
                   [](const ProcedureCall& call) -> std::unique_ptr<db::Cursor> {
                       requireHandleOnKind(call, QString::fromLatin1(PlaceRefreshKind), RunHandle);
                       ProcSql q(call.connection());
                       refreshStoragePlaces(q);
                       call.setReturnValue(0);
                       return nullptr;
                   }});
    return out;
}

} // namespace orvia::procedures
