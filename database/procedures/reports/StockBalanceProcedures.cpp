/*
 * Computes stock reports from booked movement lines and lending bills: balances with cost and age,
 * the receipts that stock is made of, gaps between book and depot stock, and capital tied up over
 * a period. For the balances, a request becomes terms bound once against a shared column list.
 * Depot stock, then lent and borrowed goods, are summed into a map of holdings, and receipts are
 * attached last because they join only holdings already there. The rows are then built in memory
 * in map order. The difference report instead assembles one SQL text and lets the shared report
 * query run it.
 */
#include "database/procedures/reports/StockBalanceProcedures.h"

#include "database/procedures/ProcedureSupport.h"
#include "database/procedures/reports/ReportLevelColumns.h"
#include "database/procedures/reports/ReportTermsSql.h"
#include "database/procedures/reports/StockStatisticsProcedures.h"
#include "database/schema/Schema.h"
#include "platform/core/Currency.h"
#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/db/sql/SqlLiteral.h"

#include <QHash>
#include <QRegularExpression>
#include <array>
#include <cmath>
#include <map>
#include <span>
#include <tuple>
#include <utility>

namespace orvia::procedures {

namespace {

// The columns of the lines the stock balance report counts, the terms' columns.
const QStringList LineColumns = {QStringLiteral("ID"),          QStringLiteral("BlKindNo"), QStringLiteral("BlNo"),
                                 QStringLiteral("BlProcStateNo"), QStringLiteral("OperationDt"), QStringLiteral("ComNo"),
                                 QStringLiteral("DepotNo"),     QStringLiteral("PrdWithinNo"), QStringLiteral("MIOMark"),
                                 QStringLiteral("Num"),         QStringLiteral("CostSum"),  QStringLiteral("PrdBrdNo"),
                                 QStringLiteral("PrdCatenaNo"), QStringLiteral("ClsNo")};

// Each stock bill's kind, number and state, from the bill tables the account set has.
QString billStatesSql()
{
    // Tables or columns the account set's schema lacks are left out, so the union names only what
    // can be queried. The parts are joined with UNION ALL, which removes no duplicates: a kind and
    // number found twice would match a movement line twice in movementLines() and double its
    // quantity.
    QStringList parts;
    // An assembly and a split are numbered in columns of their own; their lines are booked under those numbers.
    const std::pair<const char*, const char*> masters[] = {{"TBC001", "BlNo"}, {"TBC003", "BlNo"},      {"TBC005", "BlNo"},
                                                          {"TBC007", "BlNo"}, {"TBC009", "BlNo"},      {"TBC011", "BlNo"},
                                                          {"TBC023", "BlNo"}, {"TBC028", "BlNo"},      {"TBC034", "AssembleBN"},
                                                          {"TBC036", "SplitBN"}, {"TEC001", "BlNo"}, {"TEC005", "BlNo"}};
    for (const auto& [master, number] : masters) {
        const schema::Table* t = schema::Schema::accountSet().table(QString::fromLatin1(master));
        if (!t || !t->column(QStringLiteral("BlKindNo")) || !t->column(QString::fromLatin1(number)) || !t->column(QStringLiteral("BlProcStateNo")))
            continue;
        // The bill's own number column is renamed to BlNo, so that an assembly's AssembleBN and a
        // split's SplitBN can be joined like the other numbers.
        parts << QStringLiteral("SELECT BlKindNo, %2 AS BlNo, BlProcStateNo FROM %1").arg(QLatin1String(master), QLatin1String(number));
    }
    return parts.join(QStringLiteral(" UNION ALL "));
}

// The booked movement lines with their bill's state (a transfer's in-leg
// under the transfer's kind) and their product's brand, series and class.
QString movementLines()
{
    // The alias V and the column names must stay in step with LineColumns, since the bound terms
    // refer to them. A line booked as TBC007_1 takes the kind TBC007 when its bill is found, so a
    // term on the kind picks both legs of a transfer. The outer joins keep a line whose bill or
    // product is not found, with nulls in the columns they would fill.
    return QStringLiteral("(SELECT T.ID, COALESCE(S.BlKindNo, T.BlKindNo) AS BlKindNo, T.BlNo, S.BlProcStateNo, T.OperationDt, T.ComNo, "
                          "T.DepotNo, T.PrdWithinNo, T.MIOMark, T.Num, T.CostSum, P.PrdBrdNo, P.PrdCatenaNo, P.ClsNo FROM TBC030 T "
                          "LEFT OUTER JOIN (%1) S ON S.BlNo = T.BlNo AND (S.BlKindNo = T.BlKindNo OR (T.BlKindNo = 'TBC007_1' AND "
                          "S.BlKindNo = 'TBC007')) LEFT OUTER JOIN VAF068 P ON P.PrdWithinNo = T.PrdWithinNo WHERE T.LegNo IS NOT NULL) V")
        .arg(billStatesSql());
}

// The lines of the lending bills that count (none held back).
QString lendingLines()
{
    // The constants for ID, MIOMark and CostSum give these rows the same columns as
    // movementLines(), so one bound condition serves both sources. As CostSum is null here, a
    // comparison on it passes no lending line. The separate IS NULL test keeps bills without a
    // state, because NULL <> 'MAK' is not true in SQL.
    const QString part = QStringLiteral("SELECT 0 AS ID, M.BlKindNo, M.BlNo, M.BlProcStateNo, M.OperationDt, M.ComNo, M.DepotNo, L.PrdWithinNo, "
                                        "1 AS MIOMark, L.Num, CAST(NULL AS DECIMAL(19,4)) AS CostSum, P.PrdBrdNo, P.PrdCatenaNo, P.ClsNo "
                                        "FROM %1 M INNER JOIN %2 L ON L.BlKindNo = M.BlKindNo AND L.BlNo = M.BlNo "
                                        "LEFT OUTER JOIN VAF068 P ON P.PrdWithinNo = L.PrdWithinNo "
                                        "WHERE M.BlProcStateNo IS NULL OR M.BlProcStateNo <> 'MAK'");
    // Both sources are filled in by one arg() call, which replaces the marks in a single pass and
    // does not look for marks inside the inserted text.
    return QStringLiteral("(%1 UNION ALL %2) V").arg(part.arg(QStringLiteral("TBC009"), QStringLiteral("TBC010")),
                                                    part.arg(QStringLiteral("TBC005"), QStringLiteral("TBC006")));
}

// The order matters. The three lent-out families come first, so loops from ExteriorOut to LinkOut
// cover them and BalanceRun::agedLending can be indexed by the same values. LendingKinds is the
// number of families and sizes the array in Holding.
enum Lending { ExteriorOut, EntrailsOut, LinkOut, BorrowedIn, LendingKinds };

// How one bill kind changes a lending family: the sign is 1 where its quantity adds to what is
// outstanding and -1 where it reduces it.
struct LendingKind {
    const char* kind;
    Lending lending;
    int sign;
};
// Several kinds feed one family: 10 pieces under TBC009 and 4 under TBC009_2 leave 10 - 4 = 6 in
// ExteriorOut. A lending bill whose kind is not listed here adds nothing to the report.
constexpr LendingKind LendingKindsOf[] = {{"TBC009", ExteriorOut, 1},  {"TBC009_2", ExteriorOut, -1}, {"TBC009_3", EntrailsOut, 1},
                                          {"TBC009_4", EntrailsOut, -1}, {"TBC009_5", LinkOut, 1},    {"TBC009_6", LinkOut, -1},
                                          {"TBC005", BorrowedIn, 1},   {"TBC005_2", BorrowedIn, -1}, {"TBC005_3", BorrowedIn, 1},
                                          {"TBC005_4", BorrowedIn, -1}};

// The order of the keys is also the order of the report's rows: company, then depot, then product.
// The depot is empty when a run does not split by depot, and each place that builds a key has to
// follow that same choice or the lookups miss.
struct StockKey {
    QString company, depot, product;
    bool operator<(const StockKey& o) const { return std::tie(company, depot, product) < std::tie(o.company, o.depot, o.product); }
};

// One incoming movement line: the full quantity and the full cost it was booked with, not what is
// left of it. agedShares() works out the part still in stock.
struct Receipt {
    QString kind, number;
    DateTime day;
    double num = 0;
    Currency cost;
};

// What one key holds at the cut-off day. Depot stock and lending are kept apart because they are
// valued and aged differently; lending is indexed by Lending and its quantities are already netted
// by sign.
struct Holding {
    double depotNum = 0;
    Currency depotCost;
    std::array<double, LendingKinds> lending{};
    std::vector<Receipt> receipts; // latest first
};

// A null reads as empty text and blanks at the ends are cut, so keys read by different queries
// compare equal even where one column is padded.
QString text(const db::Cursor& c, int i) { return c.isNull(i) ? QString() : c.getString(i).trimmed(); }
double number(const db::Cursor& c, int i) { return c.isNull(i) ? 0.0 : c.getDouble(i); }
// Quantities are summed as doubles, so movements that cancel out can leave a tiny remainder.
// Anything below half a unit of the fourth decimal counts as nothing, which also keeps it from
// being used as a divisor.
bool isZero(double quantity) { return std::abs(quantity) < 0.00005; }

// A receipt's share of the quantity and its weight, latest receipts first.
struct AgedShare {
    // Points into the receipt list given to agedShares(), so that list must outlive the share and
    // must not grow while shares are in use.
    const Receipt* receipt;
    double num;
    int days;
};
std::vector<AgedShare> agedShares(const std::vector<Receipt>& receipts, double quantity, const QDate& cutOff)
{
    // Assumes the oldest goods leave first, so what remains comes from the latest receipts. With
    // 10 in stock and receipts of 6 (3 days old) and 8 (20 days old), latest first, the shares are
    // 6 and 4. If the receipts do not cover the quantity, the rest gets no share.
    std::vector<AgedShare> out;
    for (const Receipt& r : receipts) {
        if (quantity <= 0.00005) break;
        const double take = std::min(quantity, r.num);
        // Receipts with a zero or negative quantity are passed over; taking one would raise the
        // quantity still to be covered instead of lowering it.
        if (take <= 0) continue;
        // The age is counted in calendar days up to the cut-off day and is never below 0.
        out.push_back({&r, take, int(std::max<qint64>(0, r.day.date().daysTo(cutOff)))});
        quantity -= take;
    }
    return out;
}

double averageDays(const std::vector<AgedShare>& shares)
{
    // The average is weighted by quantity: 6 pieces of 3 days and 4 of 20 days give (18 + 80) / 10
    // = 9.8. It divides by the quantity the shares cover, not by the stock, so goods without a
    // receipt do not pull the average down. Without shares the result is 0.
    double num = 0, weight = 0;
    for (const AgedShare& s : shares) {
        num += s.num;
        weight += s.num * s.days;
    }
    return num <= 0 ? 0.0 : weight / num;
}

// The receipts of the key's goods up to the day, latest first (transfers bring nothing new).
void addReceipts(ProcSql& sql, std::map<StockKey, Holding>& held, const BoundWhere& where, const DateTime& dayAfter, bool byDepot)
{
    // The parameters are bound by position: the day's mark stands before the terms' marks in the
    // text, so its value has to come first here too.
    std::vector<Variant> args{Variant(dayAfter)};
    args.insert(args.end(), where.args.begin(), where.args.end());
    // The descending order is what agedShares() relies on to take the latest receipts first; ID
    // settles the order of lines with the same time. Both texts go in through one arg() call, so a
    // percent sign inside the terms is not taken for a mark.
    auto rows = sql.open(QStringLiteral("SELECT ComNo, DepotNo, PrdWithinNo, BlKindNo, BlNo, OperationDt, Num, CostSum FROM %1 WHERE MIOMark = 1 AND "
                                        "OperationDt < ? AND BlKindNo NOT LIKE 'TBC007%' AND %2 ORDER BY OperationDt DESC, ID DESC")
                             .arg(movementLines(), where.text),
                         std::span<const Variant>(args));
    while (rows->next()) {
        const StockKey key{text(*rows, 0), byDepot ? text(*rows, 1) : QString(), text(*rows, 2)};
        // Looks the key up without creating it. Receipts of goods that are no longer held would
        // otherwise add empty holdings, so the holdings have to be in the map before this runs.
        const auto found = held.find(key);
        if (found == held.end()) continue;
        found->second.receipts.push_back({text(*rows, 3), text(*rows, 4), rows->isNull(5) ? DateTime() : rows->getDateTime(5), number(*rows, 6),
                                          rows->isNull(7) ? Currency() : rows->getCurrency(7)});
    }
}

// The keys of a comma list (each may be quoted).
QStringList keysParam(const ProcedureCall& call, const char* name)
{
    // Empty entries are dropped and quotes removed, so "'A1', 'B2',," gives A1 and B2. An empty
    // list is what callers take as no restriction.
    QStringList out;
    for (const QString& k : textParam(call, name).split(u',', Qt::SkipEmptyParts))
        if (!k.trimmed().isEmpty()) out << k.trimmed().remove(u'\'');
    return out;
}

QDate cutOffDay(const ProcedureCall& call, const char* name)
{
    // A missing date raises an error instead of falling back to some day. The time of day is
    // dropped; callers compare with midnight of the following day, so movements at any hour of the
    // chosen day count.
    const Variant day = call.param(QString::fromLatin1(name)).value;
    if (day.isNull()) throw EDatabaseError(QStringLiteral("截止日期不能为空，请您重选(输)日期。"));
    return day.toDateTime().date();
}

// The order of the columns is a contract with the reports: they copy these eleven values straight
// into their rows, at the place where their column lists name the same fields. The two paths are
// kept apart because they only feed the level columns.
struct ProductInfo {
    std::vector<Variant> columns; // PrdCode, PrdNm, MainMeasUnitName, PrdBrdNo, PrdBrdNm, ClsNo, ClsName, BrdClsNo, BrdClsName, PrdCatenaNo, PrdCatenaName
    QString noPath, namePath;
};

// The rows of `sql` (its first column the key, "%1" the parameter marks) for the keys, a few hundred at a time.
template <class Take>
void lookUp(ProcSql& q, const QString& sql, const QStringList& keys, Take take)
{
    // 1,200 keys run as three queries of 500, 500 and 200, which keeps the number of parameters in
    // a statement bounded. With no keys no query runs at all, so an empty IN list cannot arise.
    for (qsizetype at = 0; at < keys.size(); at += 500) {
        const QStringList part = keys.mid(at, 500);
        std::vector<Variant> args(part.begin(), part.end());
        auto rows = q.open(sql.arg(parameterMarks(part.size())), std::span<const Variant>(args));
        while (rows->next()) take(*rows);
    }
}

// What the rows name of each product.
QHash<QString, ProductInfo> productInfoOf(ProcSql& sql, const QStringList& products)
{
    // A product that is not found gets no entry. Readers then receive a default ProductInfo with
    // no columns and have to fill the places with nulls themselves.
    QHash<QString, ProductInfo> out;
    lookUp(sql,
           QStringLiteral("SELECT V.PrdWithinNo, V.PrdCode, V.PrdNm, V.MainMeasUnitName, V.PrdBrdNo, V.PrdBrdNm, V.ClsNo, V.ClsName, V.BrdClsNo, "
                          "V.BrdClsName, V.PrdCatenaNo, V.PrdCatenaName, C.NoPath, C.NamePath FROM VAF068 V LEFT OUTER JOIN TAF067 C ON "
                          "C.ClsNo = V.ClsNo WHERE V.PrdWithinNo IN (%1)"),
           products, [&out](const db::Cursor& r) {
               ProductInfo& p = out[text(r, 0)];
               // Query column 0 is the key, so columns 1 to 11 land at positions 0 to 10. Nulls
               // stay nulls here, while the paths below become empty text.
               for (int i = 1; i <= 11; ++i) p.columns.push_back(r.isNull(i) ? Variant::null() : Variant(text(r, i)));
               p.noPath = text(r, 12);
               p.namePath = text(r, 13);
           });
    return out;
}

// What a run of a stock balance report asks for.
struct BalanceRun {
    // The members are filled by position in the procedure definitions (code, by depot, lending),
    // so moving or inserting one among the first three changes what those calls mean. The report
    // code also decides which parameter carries the terms and is passed on for the operator's
    // limits.
    QString reportCode;
    bool byDepot = false;
    bool lending = true;                   // lent and borrowed goods counted
    std::array<bool, LinkOut + 1> agedLending{}; // lent goods that count in the stock age
    const char* ageColumn = "AverageDate"; // null: no stock age
    QStringList depots, products;          // chosen (none: all)
    bool receipts = false;                 // a row per receipt share in place of the balances
    bool horizontal = false;               // a row per company and product, the depots' stock in columns
};

// Declared ahead because stockBalanceRows() gathers the holdings and hands them over when the run
// asks for receipts.
std::unique_ptr<db::Cursor> agedShareRows(ProcSql& sql, const std::map<StockKey, Holding>& held, const BalanceRun& run, const QDate& cutOff,
                                          const std::vector<LevelColumn>& levels);

// Gathers the holdings in three passes (depot stock, lending, receipts), then either passes them
// to agedShareRows() or values each one and builds a balance row. The passes share one bound
// condition, so a term restricts them alike.
std::unique_ptr<db::Cursor> stockBalanceRows(const ProcedureCall& call, const BalanceRun& run)
{
    ProcSql sql(call.connection());
    const QDate cutOff = cutOffDay(call, "@UpperDate");
    // The first moment that no longer counts. For a cut-off on the 31st the queries ask for times
    // before midnight of the 1st, which includes the whole 31st.
    const DateTime dayAfter = DateTime::fromQDate(cutOff.addDays(1));
    const bool byDepot = run.byDepot;
    // The procedures name the parameter differently: the one run under CHTJReport declares @Where,
    // the others that come here declare @SQLWhere.
    ReportTerms terms = ReportTerms::Parse(textParam(call, run.reportCode == u"CHTJReport" ? "@Where" : "@SQLWhere"));
    const QString companies = textParam(call, "@ComNo").trimmed();
    // A company list of "/" selects no company at all, while an empty one sets no limit. The two
    // must not be mixed up, or a request for nothing would report everything.
    if (companies == u"/") terms.Add({ReportTerm::Nothing, {}, {}});
    else if (!companies.isEmpty()) terms.Add({ReportTerm::In, QStringLiteral("ComNo"), keysParam(call, "@ComNo")});
    if (!run.depots.isEmpty()) terms.Add({ReportTerm::In, QStringLiteral("DepotNo"), run.depots});
    if (!run.products.isEmpty()) terms.Add({ReportTerm::In, QStringLiteral("PrdWithinNo"), run.products});
    // The limits go into the same list as the request's terms, which are joined with AND, so they
    // can only narrow the result. This has to happen before the terms are bound, since later
    // additions would not reach the SQL.
    addOperatorLimits(call, sql, run.reportCode, terms, LineColumns);
    const BoundWhere where = BindReportTerms(terms, LineColumns, QStringLiteral("V"));
    const auto levels = levelColumns(textParam(call, "@FprdclsSQL"), QStringLiteral("NoPath"), QStringLiteral("NamePath"));
    const auto agedLending = run.agedLending;

    std::vector<Variant> args{Variant(dayAfter)};
    args.insert(args.end(), where.args.begin(), where.args.end());
    std::map<StockKey, Holding> held;
    // Without a split by depot a null takes the depot's place, so the result keeps the same column
    // positions for both cases; the grouping then leaves the depot out.
    const QString depot = byDepot ? QStringLiteral("DepotNo") : QStringLiteral("CAST(NULL AS VARCHAR(20))");
    const QString groups = byDepot ? QStringLiteral("ComNo, DepotNo, PrdWithinNo") : QStringLiteral("ComNo, PrdWithinNo");
    // MIOMark gives the direction, so the sums are net: 10 in and 4 out leave 6. Lines without a
    // cost count as 0 in the amount but still count in the quantity.
    auto stock = sql.open(QStringLiteral("SELECT ComNo, %1, PrdWithinNo, SUM(MIOMark * Num), SUM(MIOMark * COALESCE(CostSum, 0)) FROM %2 "
                                         "WHERE OperationDt < ? AND %3 GROUP BY %4")
                              .arg(depot, movementLines(), where.text, groups),
                          std::span<const Variant>(args));
    while (stock->next()) {
        Holding& h = held[{text(*stock, 0), byDepot ? text(*stock, 1) : QString(), text(*stock, 2)}];
        h.depotNum = number(*stock, 3);
        h.depotCost = stock->isNull(4) ? Currency() : stock->getCurrency(4);
    }
    auto lent = sql.open(QStringLiteral("SELECT ComNo, %1, PrdWithinNo, BlKindNo, SUM(Num) FROM %2 WHERE OperationDt < ? AND %3 "
                                        "GROUP BY %4, BlKindNo")
                             .arg(depot, lendingLines(), where.text, groups),
                         std::span<const Variant>(args));
    // With lending switched off no row is read and the lending quantities stay 0, so the
    // calculations further down need no case of their own.
    while (run.lending && lent->next()) {
        const QString kind = text(*lent, 3);
        for (const LendingKind& k : LendingKindsOf)
            if (kind == QLatin1String(k.kind)) {
                // Creates the holding if the depot stock had none, so goods that are entirely lent
                // out, or only borrowed, still get a row. Quantities are added up because several
                // kinds belong to one family.
                Holding& h = held[{text(*lent, 0), byDepot ? text(*lent, 1) : QString(), text(*lent, 2)}];
                h.lending[k.lending] += k.sign * number(*lent, 4);
            }
    }
    // Must follow both loops above, because receipts are attached only to holdings that already
    // exist, including those that come from lending alone.
    addReceipts(sql, held, where, dayAfter, byDepot);
    // Leaves before the depots are merged, since the receipt rows need the holdings and their
    // receipts by depot.
    if (run.receipts) return agedShareRows(sql, held, run, cutOff, levels);
    // Depots as columns: one row per company and product holding what its depots hold together.
    std::map<StockKey, std::map<QString, std::pair<double, Currency>>> inDepots;
    QStringList columnDepots;
    // Sums the depots into one holding per company and product, and keeps each depot's quantity
    // and cost in inDepots for the columns added later. The merged holdings carry no receipts, so
    // no age can be worked out from them; a horizontal run has to leave ageColumn null.
    if (run.horizontal) {
        std::map<StockKey, Holding> merged;
        for (const auto& [key, h] : held) {
            const StockKey row{key.company, QString(), key.product};
            Holding& m = merged[row];
            m.depotNum += h.depotNum;
            m.depotCost = m.depotCost + h.depotCost;
            for (size_t i = 0; i < m.lending.size(); ++i) m.lending[i] += h.lending[i];
            auto& depot = inDepots[row][key.depot];
            depot.first += h.depotNum;
            depot.second = depot.second + h.depotCost;
        }
        held = std::move(merged);
        // A column per depot chosen, else per depot of the account set, whether it holds anything or not.
        columnDepots = run.depots;
        // Chosen depots give the columns as they are; otherwise every depot in TAF062 gets a set.
        // Sorting makes the column order independent of the order in which depots were chosen.
        if (columnDepots.isEmpty())
            for (auto c = sql.open(QStringLiteral("SELECT DepotNo FROM TAF062 ORDER BY DepotNo")); c->next();) columnDepots << text(*c, 0);
        columnDepots.sort();
    }

    // The names of what the rows hold.
    QStringList products, companyKeys, depotKeys;
    // Collects the keys first so that names are fetched in batches instead of row by row. Several
    // companies or depots can hold the same product, hence the duplicates removed below. Empty
    // depot keys are left out because there is no name to look up.
    for (const auto& [key, h] : held) {
        products << key.product;
        companyKeys << key.company;
        if (!key.depot.isEmpty()) depotKeys << key.depot;
    }
    for (QStringList* list : {&products, &companyKeys, &depotKeys}) list->removeDuplicates();
    const QHash<QString, ProductInfo> productInfo = productInfoOf(sql, products);
    QHash<QString, QString> companyNames, depotNames;
    lookUp(sql, QStringLiteral("SELECT ComNo, ComNm FROM TAF022 WHERE ComNo IN (%1)"), companyKeys,
           [&companyNames](const db::Cursor& r) { companyNames.insert(text(r, 0), text(r, 1)); });
    lookUp(sql, QStringLiteral("SELECT DepotNo, DepotName FROM TAF062 WHERE DepotNo IN (%1)"), depotKeys,
           [&depotNames](const db::Cursor& r) { depotNames.insert(text(r, 0), text(r, 1)); });

    // The rows below are filled by position, so this order is fixed by the code that builds them:
    // eight leading values, eleven product values, the quantities with their amounts, the unit
    // prices, then the optional columns. A column added here needs its value at the same place
    // there.
    std::vector<db::ColumnInfo> columns{
        column("ID", ftInteger),           column("TotalSum", ftString, 20),    column("RcdFlg", ftInteger),
        column("ComNo", ftString, 20),     column("ComNm", ftString, 100),      column("DepotNo", ftString, 20),
        column("DepotName", ftString, 100), column("PrdWithinNo", ftString, 20), column("PrdCode", ftString, 50),
        column("PrdNm", ftString, 500),    column("MainMeasUnitName", ftString, 50), column("PrdBrdNo", ftString, 20),
        column("PrdBrdNm", ftString, 100), column("ClsNo", ftString, 20),       column("ClsName", ftString, 100),
        column("BrdClsNo", ftString, 20),  column("BrdClsName", ftString, 100), column("PrdCatenaNo", ftString, 20),
        column("PrdCatenaName", ftString, 100), column("QieCunNum", ftFloat),   column("QieCunPrice", ftCurrency),
        column("QieCunSum", ftCurrency),   column("LenInNum", ftFloat),         column("LenInSum", ftCurrency),
        column("ExteriorLenOutNum", ftFloat), column("ExteriorLenOutSum", ftCurrency), column("EntrailsLenOutNum", ftFloat),
        column("EntrailsLenOutSum", ftCurrency), column("DepotQieCunNum", ftFloat), column("DepotQieCunSum", ftCurrency),
        column("LinkLenOutNum", ftFloat),  column("LinkLenOutSum", ftCurrency), column("DepotQieCunPrice", ftCurrency),
        column("LenInPrice", ftCurrency), column("ExteriorLenOutPrice", ftCurrency), column("EntrailsLenOutPrice", ftCurrency),
        column("LinkLenOutPrice", ftCurrency)};
    // The column's name depends on the run: AverageDate by default, AverageDays for RBC017_02_Ex.
    // With a null name neither the column nor its value is added, and both places test the same
    // member.
    if (run.ageColumn) columns.push_back(column(run.ageColumn, ftFloat));
    for (const QString& depot : columnDepots)
        for (const auto& [part, type] : {std::pair{"Num", ftFloat}, {"Price", ftCurrency}, {"Sum", ftCurrency}}) {
            // Three columns per depot, named after its key: depot D01 gives DepotNoQieCunNumD01,
            // DepotNoQieCunPriceD01 and DepotNoQieCunSumD01. The name is made at run time and
            // therefore set after the column is created.
            columns.push_back(column("", type));
            columns.back().name = QStringLiteral("DepotNoQieCun") + QLatin1String(part) + depot;
        }
    for (const LevelColumn& l : levels) {
        // The level names come with the request, so one could repeat a column of the report.
        // Comparison ignores case, and since accepted levels join the list, two levels with the
        // same name are refused as well.
        for (const db::ColumnInfo& c : columns)
            if (c.name.compare(l.name, Qt::CaseInsensitive) == 0) throw EDatabaseError(QStringLiteral("报表的分级列不对：%1").arg(l.name));
        columns.push_back(column("", ftString, l.namePath ? 100 : 20));
        columns.back().name = l.name;
    }
    auto out = std::make_unique<RowsCursor>(columns);
    int id = 0;
    for (const auto& [key, h] : held) {
        // Keys whose movements cancel out are skipped. An amount left over without any quantity
        // still keeps its row, so the report's total agrees with the booked cost. IDs are given
        // after this test and therefore have no gaps.
        const bool holds = !isZero(h.depotNum) || h.depotCost.toDouble() != 0 ||
                           std::any_of(h.lending.begin(), h.lending.end(), [](double n) { return !isZero(n); });
        if (!holds) continue;
        // What the lent and borrowed goods are worth: the depot stock's cost price, or its current one while the depot holds none.
        Currency price;
        // For 8 pieces costing 1000 the price is 125. With 2 lent out and 3 borrowed, the book
        // stock is 8 + 2 - 3 = 7 pieces worth 1000 + 250 - 375 = 875, again 125 each.
        if (!isZero(h.depotNum)) price = Currency::fromDouble(h.depotCost.toDouble() / h.depotNum);
        else {
            // With no quantity there is nothing to divide by, so the stored cost price is used. If
            // the key names no depot, it is the highest price among the company's depots. If none
            // is stored, the price stays 0 and the lent goods show no worth.
            std::vector<Variant> k{key.company, key.product};
            QString text = QStringLiteral("SELECT MAX(StCostPrice) FROM TBC017 WHERE ComNo = ? AND PrdWithinNo = ?");
            if (!key.depot.isEmpty()) {
                text += QStringLiteral(" AND DepotNo = ?");
                k.push_back(key.depot);
            }
            auto c = sql.open(text, std::span<const Variant>(k));
            if (c->next() && !c->isNull(0)) price = c->getCurrency(0);
        }
        // Each family's amount is rounded to two decimals on its own, and the rounded amounts
        // enter the book sum, so the columns shown add up exactly.
        const auto worth = [&price](double num) { return (Currency::fromDouble(num) * price).rounded(2); };
        const double lentOut = h.lending[ExteriorOut] + h.lending[EntrailsOut] + h.lending[LinkOut];
        // Lent goods still belong to the book stock although they left the depot; borrowed goods
        // lie in the depot but do not belong to it, so they are taken off.
        const double bookNum = h.depotNum + lentOut - h.lending[BorrowedIn];
        const Currency bookSum = h.depotCost + worth(h.lending[ExteriorOut]) + worth(h.lending[EntrailsOut]) + worth(h.lending[LinkOut]) -
                                 worth(h.lending[BorrowedIn]);
        // Only positive quantities age. A negative depot stock counts as 0 and does not reduce the
        // lent goods' part: -5 in the depot and 3 lent out are aged as 3.
        double aged = std::max(0.0, h.depotNum);
        for (int l = ExteriorOut; l <= LinkOut; ++l)
            if (agedLending[size_t(l)]) aged += std::max(0.0, h.lending[size_t(l)]);
        const ProductInfo info = productInfo.value(key.product);
        std::vector<Variant> row{++id, QString(), 100, key.company, companyNames.value(key.company),
                                 key.depot.isEmpty() ? Variant::null() : Variant(key.depot),
                                 key.depot.isEmpty() ? Variant::null() : Variant(depotNames.value(key.depot)), key.product};
        // Fills up with nulls when the product was not found, so the values after it keep their
        // places.
        for (size_t i = 0; i < 11; ++i) row.push_back(i < info.columns.size() ? info.columns[i] : Variant::null());
        row.insert(row.end(), {Variant(bookNum), Variant(isZero(bookNum) ? Currency() : Currency::fromDouble(bookSum.toDouble() / bookNum)),
                               Variant(bookSum), Variant(h.lending[BorrowedIn]), Variant(worth(h.lending[BorrowedIn])),
                               Variant(h.lending[ExteriorOut]), Variant(worth(h.lending[ExteriorOut])), Variant(h.lending[EntrailsOut]),
                               Variant(worth(h.lending[EntrailsOut])), Variant(h.depotNum), Variant(h.depotCost), Variant(h.lending[LinkOut]),
                               Variant(worth(h.lending[LinkOut]))});
        // Each family's price: its amount over its quantity.
        const auto perUnit = [](const Currency& sum, double num) { return Variant(isZero(num) ? Currency() : Currency::fromDouble(sum.toDouble() / num)); };
        row.push_back(perUnit(h.depotCost, h.depotNum));
        // The lending families show the cost price itself, not their rounded amount divided back:
        // one piece at 0.3333 is worth 0.33 but is still shown at 0.3333. The order of the
        // families must match the price columns.
        for (Lending l : {BorrowedIn, ExteriorOut, EntrailsOut, LinkOut}) row.push_back(isZero(h.lending[l]) ? Variant(Currency()) : Variant(price));
        if (run.ageColumn) row.push_back(Variant(averageDays(agedShares(h.receipts, aged, cutOff))));
        for (const QString& depot : columnDepots) {
            // A depot without an entry for this row yields zeros, so each row fills all depot
            // columns. Outside a horizontal run the list of depots is empty and nothing is added.
            const auto [num, cost] = inDepots[key][depot];
            row.insert(row.end(), {Variant(num), perUnit(cost, num), Variant(cost)});
        }
        for (const LevelColumn& l : levels) row.push_back(pathElement(l.namePath ? info.namePath : info.noPath, l.position));
        out->addRow(std::move(row));
    }
    return out;
}

// The receipts each depot's stock of a product is taken from (and, as asked,
// its lent goods), a row per receipt's share with its days in stock, its
// weight and its share of the receipt's cost.
std::unique_ptr<db::Cursor> agedShareRows(ProcSql& sql, const std::map<StockKey, Holding>& held, const BalanceRun& run, const QDate& cutOff,
                                          const std::vector<LevelColumn>& levels)
{
    // Rows here are also filled by position. The department and employee columns stay null and the
    // two tax amounts stay 0. AverageDate holds a share's quantity times its days, not an average;
    // dividing its total by the total quantity gives the average.
    std::vector<db::ColumnInfo> columns{
        column("ID", ftInteger),            column("TotalSum", ftString, 20),    column("RcdFlg", ftInteger),
        column("BlKindNo", ftString, 30),   column("BlKindName", ftString, 50),  column("BlNo", ftString, 30),
        column("OperationDt", ftDateTime),  column("ComNo", ftString, 20),       column("ComNm", ftString, 100),
        column("ComCode", ftString, 30),    column("DepotNo", ftString, 20),     column("DepotName", ftString, 100),
        column("DeptNo", ftString, 20),     column("DeptNm", ftString, 100),     column("EmpNo", ftString, 20),
        column("EmpNm", ftString, 50),      column("PrdWithinNo", ftString, 20), column("PrdCode", ftString, 50),
        column("PrdNm", ftString, 500),     column("MainMeasUnitName", ftString, 50), column("PrdBrdNo", ftString, 20),
        column("PrdBrdNm", ftString, 100),  column("ClsNo", ftString, 20),       column("ClsName", ftString, 100),
        column("BrdClsNo", ftString, 20),   column("BrdClsName", ftString, 100), column("PrdCatenaNo", ftString, 20),
        column("PrdCatenaName", ftString, 100), column("Num", ftFloat),          column("TxSum", ftCurrency),
        column("UnTxSum", ftCurrency),      column("CostSum", ftCurrency),       column("CostPrice", ftCurrency),
        column("InDepotDate", ftInteger),   column("AverageDate", ftFloat)};
    for (const LevelColumn& l : levels) {
        columns.push_back(column("", ftString, l.namePath ? 100 : 20));
        columns.back().name = l.name;
    }
    auto out = std::make_unique<RowsCursor>(columns);
    // Reads two fields by one key and returns empty texts if there is no row, so a missing name
    // does not drop the receipt from the report.
    const auto name = [&sql](const char* query, const QString& key) {
        auto c = sql.open(QString::fromLatin1(query), {key});
        return c->next() ? std::pair{text(*c, 0), text(*c, 1)} : std::pair{QString(), QString()};
    };
    int id = 0;
    for (const auto& [key, h] : held) {
        // The same rule for the aged quantity as in stockBalanceRows(). If one is changed without
        // the other, the shares listed here no longer explain the age shown there.
        double aged = std::max(0.0, h.depotNum);
        for (int l = ExteriorOut; l <= LinkOut; ++l)
            if (run.agedLending[size_t(l)]) aged += std::max(0.0, h.lending[size_t(l)]);
        const auto shares = agedShares(h.receipts, aged, cutOff);
        // Goods without a share, be it for lack of stock or of receipts, get no row. Leaving here
        // also saves the name lookups below.
        if (shares.empty()) continue;
        const auto [comNm, comCode] = name("SELECT ComNm, ComCode FROM TAF022 WHERE ComNo = ?", key.company);
        const QString depotName = name("SELECT DepotName, DepotCode FROM TAF062 WHERE DepotNo = ?", key.depot).first;
        auto product = sql.open(QStringLiteral("SELECT V.PrdCode, V.PrdNm, V.MainMeasUnitName, V.PrdBrdNo, V.PrdBrdNm, V.ClsNo, V.ClsName, V.BrdClsNo, "
                                               "V.BrdClsName, V.PrdCatenaNo, V.PrdCatenaName, C.NoPath, C.NamePath FROM VAF068 V LEFT OUTER JOIN "
                                               "TAF067 C ON C.ClsNo = V.ClsNo WHERE V.PrdWithinNo = ?"),
                                {key.product});
        std::vector<Variant> info(13);
        if (product->next())
            for (int i = 0; i < 13; ++i) info[size_t(i)] = product->isNull(i) ? Variant::null() : Variant(text(*product, i));
        for (const AgedShare& share : shares) {
            const Receipt& r = *share.receipt;
            // The receipt's cost is split by quantity: 4 pieces left of a receipt of 8 that cost
            // 100.00 carry 50.00. Rounding is done per share, and the unit price below is taken
            // from the rounded amount.
            const Currency cost = r.num == 0 ? Currency() : Currency::fromDouble(r.cost.toDouble() * share.num / r.num).rounded(2);
            std::vector<Variant> row{++id, QString(), 100, r.kind, name("SELECT BlKindName, BlKindNo FROM TAS030 WHERE BlKindNo = ?", r.kind).first,
                                     r.number, Variant(r.day), key.company, comNm, comCode, key.depot, depotName, Variant::null(),
                                     Variant::null(), Variant::null(), Variant::null(), key.product};
            // Only the first eleven values are columns of the report. The last two are the class
            // paths, which the level columns are cut from.
            row.insert(row.end(), info.begin(), info.begin() + 11);
            row.insert(row.end(), {Variant(share.num), Variant(Currency()), Variant(Currency()), Variant(cost),
                                   Variant(share.num == 0 ? Currency() : Currency::fromDouble(cost.toDouble() / share.num)), Variant(int64_t(share.days)),
                                   Variant(share.num * share.days)});
            const QString noPath = info[11].isNull() ? QString() : info[11].toString(), namePath = info[12].isNull() ? QString() : info[12].toString();
            for (const LevelColumn& l : levels) row.push_back(pathElement(l.namePath ? namePath : noPath, l.position));
            out->addRow(std::move(row));
        }
    }
    return out;
}

std::unique_ptr<db::Cursor> agedReceiptRows(const ProcedureCall& call)
{
    // Explains the age of a single stock figure: the caller passes the quantity, and the rows show
    // which receipts it is taken from. The stock itself is not counted again here.
    ProcSql sql(call.connection());
    const QDate cutOff = cutOffDay(call, "@UpperDate");
    const QString company = textParam(call, "@ComNo").trimmed(), depot = textParam(call, "@DepotNo").trimmed(),
                  product = textParam(call, "@PrdWithinNo").trimmed();
    ReportTerms terms;
    terms.Add({ReportTerm::Equals, QStringLiteral("ComNo"), {company}});
    terms.Add({ReportTerm::Equals, QStringLiteral("PrdWithinNo"), {product}});
    // Without a depot the receipts of all the company's depots are taken together. The split flag
    // passed to addReceipts() below follows the same test, so its keys match the one seeded here.
    if (!depot.isEmpty()) terms.Add({ReportTerm::Equals, QStringLiteral("DepotNo"), {depot}});
    addOperatorLimits(call, sql, QStringLiteral("CHTJReport"), terms, LineColumns);
    std::map<StockKey, Holding> held;
    // Puts the key in place without any stock, because addReceipts() fills existing entries only.
    // As it adds none, the map's first entry is still this one when the shares are taken, even if
    // no receipt was found.
    held[{company, depot, product}];
    addReceipts(sql, held, BindReportTerms(terms, LineColumns, QStringLiteral("V")), DateTime::fromQDate(cutOff.addDays(1)), !depot.isEmpty());
    const Variant stock = call.param(QStringLiteral("@SepDepotStNum")).value;
    auto out = std::make_unique<RowsCursor>(std::vector<db::ColumnInfo>{column("BlKindNo", ftString, 30), column("BlNo", ftString, 30),
                                                                        column("OperationDt", ftDateTime), column("InDepotNum", ftFloat),
                                                                        column("InDepotDate", ftInteger), column("AverageDate", ftFloat)});
    // A null quantity counts as 0 and gives a result without rows. Each share points into the
    // map's receipts, which stay alive until the rows are built.
    for (const AgedShare& s : agedShares(held.begin()->second.receipts, stock.isNull() ? 0.0 : stock.toDoubleOr(0), cutOff))
        out->addRow({s.receipt->kind, s.receipt->number, Variant(s.receipt->day), Variant(s.num), Variant(int64_t(s.days)), Variant(s.num * s.days)});
    return out;
}

// True only if the account set's schema has the table and each named column, so callers can test
// before they write the names into SQL.
bool hasColumns(const QString& table, std::initializer_list<const char*> columns)
{
    const schema::Table* t = schema::Schema::accountSet().table(table);
    if (!t) return false;
    for (const char* c : columns)
        if (!t->column(QString::fromLatin1(c))) return false;
    return true;
}

// The lines behind the difference between the book stock and the depots, by
// bill line, signed as they move the book stock: a booked bill's quantity
// not yet taken into or out of a depot (OpenNum), and a stock-in's or
// stock-out's quantity its keeper has not confirmed yet (WaitNum).
QString differenceLines(ProcSql& sql)
{
    // Each part yields the same columns in the same order, as UNION ALL needs: the common head,
    // then OpenNum, then WaitNum. A part fills one of the two quantities and sets the other to 0.
    QStringList parts;
    const QString head = QStringLiteral("SELECT M.BlKindNo, M.BlNo, M.OperationTypeNo, M.ComNo, M.OperationDt, M.DeptNo, M.EmpNo, M.DepotNo, "
                                        "L.PrdWithinNo, M.BlProcStateNo, ");
    // Only legs that take the depot from the bill and the product from its line are read, because
    // the common head selects exactly those two columns.
    auto legs = sql.open(QStringLiteral("SELECT BlKindNo, MasterTable, LineTable, Direction, QuantityColumn, ConditionColumn, ConditionValue "
                                        "FROM StockBillLeg WHERE DepotColumn = 'M.DepotNo' AND ProductColumn = 'L.PrdWithinNo' "
                                        "ORDER BY BlKindNo, LegNo"));
    struct Leg {
        QString kind, master, lines, quantity, condition, value;
        int direction;
    };
    std::vector<Leg> kinds;
    // The column names go into the SQL text, where they cannot be bound as values, so only a plain
    // line column is accepted: "L.Num" gives Num, while an expression does not match.
    static const QRegularExpression lineColumn(QStringLiteral("^L\\.([A-Za-z_][A-Za-z0-9_]{0,63})$"));
    while (legs->next()) {
        const auto quantity = lineColumn.match(text(*legs, 4)), condition = lineColumn.match(text(*legs, 5));
        // Without a plain quantity column the open quantity cannot be written, so the leg is left
        // out.
        if (!quantity.hasMatch()) continue;
        // A missing direction counts as incoming; only a negative one makes the leg outgoing.
        Leg leg{text(*legs, 0), text(*legs, 1), text(*legs, 2), quantity.captured(1), {}, {}, legs->isNull(3) || legs->getInt64(3) >= 0 ? 1 : -1};
        // A leg of some of the lines (an adjustment's decreases); the bill's own conditions are what it booked.
        if (condition.hasMatch() && !text(*legs, 6).startsWith(u'!')) {
            // Set only for a condition on a line column. Otherwise both stay empty and the leg
            // covers all lines of its bills.
            leg.condition = condition.captured(1);
            leg.value = text(*legs, 6);
        }
        kinds.push_back(std::move(leg));
    }
    for (const Leg& leg : kinds) {
        // A leg that names a table or column the schema lacks is skipped, since one unknown name
        // would make the whole union fail. AddupOutInNum is required too: it is what has already
        // passed the depot. An outgoing line of 10 with 4 passed gives -1 * (10 - 4) = -6.
        if (!hasColumns(leg.master, {"BlKindNo", "BlNo", "OperationTypeNo", "ComNo", "OperationDt", "DeptNo", "EmpNo", "DepotNo", "BlProcStateNo"}) ||
            !hasColumns(leg.lines, {"BlKindNo", "BlNo", "PrdWithinNo", "AddupOutInNum"}) ||
            !hasColumns(leg.lines, {leg.quantity.toLatin1().constData()}) ||
            (!leg.condition.isEmpty() && !hasColumns(leg.lines, {leg.condition.toLatin1().constData()})))
            continue;
        // A bill counts once it booked its stock.
        parts << head + QStringLiteral("%1 * (COALESCE(L.%5, 0) - COALESCE(L.AddupOutInNum, 0)) AS OpenNum, 0 AS WaitNum FROM %2 M INNER JOIN %3 L ON "
                                       "L.BlKindNo = M.BlKindNo AND L.BlNo = M.BlNo WHERE M.BlKindNo = %4 AND EXISTS (SELECT 1 FROM StockLedger S "
                                       "WHERE S.BlKindNo = M.BlKindNo AND S.BlNo = M.BlNo)%6")
                         .arg(leg.direction)
                         .arg(leg.master, leg.lines, sql::quotedLiteral(leg.kind), leg.quantity,
                              leg.condition.isEmpty() ? QString()
                                                      : QStringLiteral(" AND L.%1 = %2").arg(leg.condition, sql::quotedLiteral(leg.value)));
    }
    // Stock-in lines count up and stock-out lines down, with their full quantity, while the bill
    // is in a state other than END and MAK. A bill without a state drops out, because a comparison
    // with NULL is not true. These two parts are added in any case, so the union is never empty.
    for (const auto& [master, lines, direction] : {std::tuple{"TBC013", "TBC014", 1}, {"TBC015", "TBC016", -1}})
        parts << head + QStringLiteral("0 AS OpenNum, %1 * COALESCE(L.Num, 0) AS WaitNum FROM %2 M INNER JOIN %3 L ON L.BlKindNo = M.BlKindNo "
                                       "AND L.BlNo = M.BlNo WHERE M.BlProcStateNo <> 'END' AND M.BlProcStateNo <> 'MAK'")
                         .arg(direction)
                         .arg(QLatin1String(master), QLatin1String(lines));
    return parts.join(QStringLiteral(" UNION ALL "));
}

std::unique_ptr<db::Cursor> stockDifferenceRows(const ProcedureCall& call)
{
    // Splits each line's open quantity by the bill's state, so that UnReferNum, UnCheckNum and
    // UnAuditNum add up to DiffSum. An approved line with -6 open shows -6 in UnReferNum and 0 in
    // UnAuditNum. SepDepotStNum is the current stock of the depot and product, repeated on each of
    // their lines, so it must not be summed over them.
    ProcSql sql(call.connection());
    // An approved bill's open quantity is not yet taken in or out; a bill not yet approved has all of it still to pass its audit.
    const QString rows =
        QStringLiteral("(SELECT V.BlKindNo, K.BlKindName, V.BlNo, V.OperationTypeNo, T.OperationTypeName, V.ComNo, C.ComNm, V.OperationDt, "
                       "V.DeptNo, D.DeptNm, V.EmpNo, E.EmpNm, V.DepotNo, P.DepotName, V.PrdWithinNo, G.PrdNm, G.PrdCode, G.MainMeasUnitName, "
                       "COALESCE(S.SepDepotStNum, 0) AS SepDepotStNum, "
                       "CASE WHEN V.BlProcStateNo IN ('REA', 'END') THEN V.OpenNum ELSE 0 END AS UnReferNum, V.WaitNum AS UnCheckNum, "
                       "CASE WHEN V.BlProcStateNo IN ('REA', 'END') THEN 0 ELSE V.OpenNum END AS UnAuditNum, V.OpenNum + V.WaitNum AS DiffSum "
                       "FROM (%1) V LEFT OUTER JOIN TAS030 K ON K.BlKindNo = V.BlKindNo LEFT OUTER JOIN TAF080 T ON T.OperationTypeNo = "
                       "V.OperationTypeNo LEFT OUTER JOIN TAF022 C ON C.ComNo = V.ComNo LEFT OUTER JOIN TAF066 D ON D.DeptNo = V.DeptNo "
                       "LEFT OUTER JOIN TAF074 E ON E.EmpNo = V.EmpNo LEFT OUTER JOIN TAF062 P ON P.DepotNo = V.DepotNo LEFT OUTER JOIN "
                       "VAF068 G ON G.PrdWithinNo = V.PrdWithinNo LEFT OUTER JOIN TBC017 S ON S.ComNo = V.ComNo AND S.DepotNo = V.DepotNo AND "
                       "S.PrdWithinNo = V.PrdWithinNo WHERE V.OpenNum <> 0 OR V.WaitNum <> 0) X")
            .arg(differenceLines(sql));
    ReportTerms terms = ReportTerms::Parse(textParam(call, "@Where"));
    addOperatorLimits(call, sql, QStringLiteral("KCCYReport"), terms);
    call.setReturnValue(0);
    // The nested query serves as the source and its column names are what the terms and the sort
    // order refer to; renaming one there affects both.
    return ReportRowsOf(sql, rows, terms, QStringLiteral("OperationDt"),
                        {QStringLiteral("DepotNo"), QStringLiteral("PrdWithinNo"), QStringLiteral("OperationDt"), QStringLiteral("BlNo")});
}

// "RBC003_07": per company and product, the stock's value held day by day
// over the days, its capital-days and the capital put in.
std::unique_ptr<db::Cursor> capitalOccupancyRows(const ProcedureCall& call)
{
    // Reads the movements up to the last day once, splits them at the first day into an opening
    // value and moves within the period, and derives the averages from the totals. Depots are
    // taken together, so a transfer's two legs meet under the same key.
    ProcSql sql(call.connection());
    const QDate from = cutOffDay(call, "@BeginDate"), to = cutOffDay(call, "@EndDate");
    if (from > to) throw EDatabaseError(QStringLiteral("结束日期不能小于起始日期，请您重选(输)日期。"));
    ReportTerms terms = ReportTerms::Parse(textParam(call, "@Where"));
    // "%" is every company; anything else names one ("/" none).
    if (const QString company = textParam(call, "@ComNo").trimmed(); company != u"%") terms.Add({ReportTerm::In, QStringLiteral("ComNo"), {company}});
    addOperatorLimits(call, sql, QStringLiteral("TBC003_07Report"), terms, LineColumns);
    const BoundWhere where = BindReportTerms(terms, LineColumns, QStringLiteral("V"));
    const auto levels = levelColumns(textParam(call, "@FprdclsSQL"), QStringLiteral("NoPath"), QStringLiteral("NamePath"));

    // The opening value is held for the whole period, while capitalDays collects only the moves
    // inside it; the two are joined when the row is built. putIn grows with receipts and is not
    // reduced by goods going out.
    struct Capital {
        Currency opening, putIn;
        double capitalDays = 0;
    };
    std::map<std::pair<QString, QString>, Capital> held;
    // Both end days count: from the 1st to the 10th is 10 days.
    const qint64 days = from.daysTo(to) + 1;
    std::vector<Variant> args{Variant(DateTime::fromQDate(to.addDays(1)))};
    args.insert(args.end(), where.args.begin(), where.args.end());
    auto moves = sql.open(QStringLiteral("SELECT ComNo, PrdWithinNo, OperationDt, BlKindNo, MIOMark, COALESCE(CostSum, 0) FROM %1 "
                                         "WHERE OperationDt < ? AND %2")
                              .arg(movementLines(), where.text),
                          std::span<const Variant>(args));
    while (moves->next()) {
        Capital& c = held[{text(*moves, 0), text(*moves, 1)}];
        const Currency cost = moves->isNull(5) ? Currency() : moves->getCurrency(5);
        const int sign = moves->getInt64(4) < 0 ? -1 : 1;
        const QDate day = moves->getDateTime(2).date();
        // Moves before the first day only build the opening value. They are not weighted here,
        // because the opening value is multiplied by all the days later.
        if (day < from) {
            c.opening = sign < 0 ? c.opening - cost : c.opening + cost;
            continue;
        }
        // A move weighs from its day to the last day.
        c.capitalDays += sign * cost.toDouble() * double(day.daysTo(to) + 1);
        // A transfer brings no new capital. The prefix covers an in-leg under either kind, TBC007
        // or TBC007_1, as movementLines() changes the kind only when the bill is found. Its cost
        // still enters capitalDays, where both legs count with opposite signs.
        if (sign > 0 && !text(*moves, 3).startsWith(u"TBC007")) c.putIn = c.putIn + cost;
    }

    QStringList products, companies;
    for (const auto& [key, c] : held) {
        companies << key.first;
        products << key.second;
    }
    products.removeDuplicates();
    companies.removeDuplicates();
    const QHash<QString, ProductInfo> productInfo = productInfoOf(sql, products);
    QHash<QString, QString> companyNames;
    lookUp(sql, QStringLiteral("SELECT ComNo, ComNm FROM TAF022 WHERE ComNo IN (%1)"), companies,
           [&companyNames](const db::Cursor& r) { companyNames.insert(text(r, 0), text(r, 1)); });

    // The order again has to match the rows below: six leading values, the eleven of ProductInfo,
    // then the capital, its capital-days and the days.
    std::vector<db::ColumnInfo> columns{
        column("ID", ftInteger),            column("TotalSum", ftString, 20),    column("RcdFlg", ftInteger),
        column("ComNo", ftString, 20),      column("ComNm", ftString, 100),      column("PrdWithinNo", ftString, 20),
        column("PrdCode", ftString, 50),    column("PrdNm", ftString, 500),      column("MainMeasUnitName", ftString, 50),
        column("BrdNo", ftString, 20),      column("PrdBrdNm", ftString, 100),   column("ClsNo", ftString, 20),
        column("ClsName", ftString, 100),   column("BrdClsNo", ftString, 20),    column("BrdClsName", ftString, 100),
        column("PrdCatenaNo", ftString, 20), column("PrdCatenaName", ftString, 100), column("Sum", ftCurrency),
        column("ContriAmass", ftFloat),     column("DATENum", ftFloat)};
    for (const LevelColumn& l : levels) {
        columns.push_back(column("", ftString, l.namePath ? 100 : 20));
        columns.back().name = l.name;
    }
    auto out = std::make_unique<RowsCursor>(columns);
    int id = 0;
    for (const auto& [key, c] : held) {
        const Currency capital = c.opening + c.putIn;
        // An opening value of 200 over 10 days gives 2000; with 400 from the moves that is 2400.
        // If 100 was put in as well, the capital is 300 and the last column shows 2400 / 300 = 8
        // days.
        const double capitalDays = c.opening.toDouble() * double(days) + c.capitalDays;
        // Products without capital and without capital-days worth showing get no row. Capital of 0
        // with capital-days left keeps its row, and its days are set to 0 to avoid the division.
        if ((capital.scaled() == 0) && std::abs(capitalDays) < 0.005) continue;
        const ProductInfo info = productInfo.value(key.second);
        std::vector<Variant> row{Variant(int64_t(++id)), QString(), Variant(int64_t(100)), key.first, companyNames.value(key.first), key.second};
        for (int i : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}) row.push_back(size_t(i) < info.columns.size() ? info.columns[size_t(i)] : Variant::null());
        row.insert(row.end(), {Variant(capital), Variant(capitalDays), Variant((capital.scaled() == 0) ? 0.0 : capitalDays / capital.toDouble())});
        for (const LevelColumn& l : levels) row.push_back(pathElement(l.namePath ? info.namePath : info.noPath, l.position));
        out->addRow(std::move(row));
    }
    call.setReturnValue(0);
    return out;
}

} // namespace

// Lists the procedures with their parameters and the code that answers them. Most entries only
// translate their flags into a BalanceRun. The parameter names declared here must match those the
// functions above read from the call.
std::vector<ProcedureDefinition> stockBalanceProcedures()
{
    std::vector<ProcedureDefinition> out;
    out.push_back({QStringLiteral("RBC001_06_Ex"),
                   {returnValue(), input("@UpperDate", ftDateTime), input("@ComNo", ftMemo), input("@Where", ftMemo), input("@FprdclsSQL", ftMemo),
                    input("@DistDepot", ftInteger), input("@EntrailsLen", ftInteger), input("@ExteriorLen", ftInteger), input("@LinkLen", ftInteger)},
                   [](const ProcedureCall& call) -> std::unique_ptr<db::Cursor> {
                       call.setReturnValue(0);
                       BalanceRun run{QStringLiteral("CHTJReport"), intParam(call, "@DistDepot") != 0};
                       // Filled in the order of Lending: exterior, entrails, link. These flags
                       // only decide what enters the stock age; the lent goods appear in the
                       // balance in any case, as lending stays at its default.
                       run.agedLending = {intParam(call, "@ExteriorLen") != 0, intParam(call, "@EntrailsLen") != 0, intParam(call, "@LinkLen") != 0};
                       return stockBalanceRows(call, run);
                   }});
    out.push_back({QStringLiteral("RBC017_02_Ex"),
                   {returnValue(), input("@UpperDate", ftDateTime), input("@ComNo", ftMemo), input("@DepotNo", ftMemo), input("@PrdWithinNo", ftMemo),
                    input("@SQLWhere", ftMemo), input("@FprdclsSQL", ftMemo), input("@Horizontal", ftInteger), input("@CalcDepotAge", ftInteger),
                    input("@FType", ftInteger), input("@FZeroPrd", ftInteger)},
                   [](const ProcedureCall& call) -> std::unique_ptr<db::Cursor> {
                       call.setReturnValue(0);
                       // Here a nonzero @FType counts the lent and borrowed goods, the opposite of
                       // RBC017_03 below. No lent goods are set to age, so the age covers the
                       // depot stock alone.
                       BalanceRun run{QStringLiteral("TBC017_02Report"), true, intParam(call, "@FType") != 0};
                       // Depots as columns leave no depot a row could age.
                       run.horizontal = intParam(call, "@Horizontal") != 0;
                       // Also required by the merge in stockBalanceRows(), which does not carry
                       // the receipts over.
                       run.ageColumn = intParam(call, "@CalcDepotAge") != 0 && !run.horizontal ? "AverageDays" : nullptr;
                       run.depots = keysParam(call, "@DepotNo");
                       run.products = keysParam(call, "@PrdWithinNo");
                       return stockBalanceRows(call, run);
                   }});
    out.push_back({QStringLiteral("RBC017_03"),
                   {returnValue(), input("@UpperDate", ftDateTime), input("@ComNo", ftMemo), input("@DepotNo", ftMemo), input("@PrdWithinNo", ftMemo),
                    input("@SQLWhere", ftMemo), input("@FprdclsSQL", ftMemo), input("@FType", ftInteger)},
                   [](const ProcedureCall& call) -> std::unique_ptr<db::Cursor> {
                       call.setReturnValue(0);
                       // @FType 0: the lent and borrowed goods count (in the age, what is lent out).
                       const bool lending = intParam(call, "@FType") == 0;
                       BalanceRun run{QStringLiteral("TBC017_03Report"), true, lending};
                       // With lending off the quantities would be 0 anyway; with it on, all three
                       // lent-out families are traced back to receipts along with the depot stock.
                       run.agedLending = {lending, lending, lending};
                       // Makes stockBalanceRows() return receipt shares, so the age column and the
                       // horizontal layout play no part in this run.
                       run.receipts = true;
                       run.depots = keysParam(call, "@DepotNo");
                       run.products = keysParam(call, "@PrdWithinNo");
                       return stockBalanceRows(call, run);
                   }});
    out.push_back({QStringLiteral("RFinanceStock_3"),
                   {returnValue(), input("@ComNo", ftString, 50), input("@DepotNo", ftString, 50), input("@PrdWithinNo", ftString, 50),
                    input("@UpperDate", ftDateTime), input("@SepDepotStNum", ftFloat)},
                   [](const ProcedureCall& call) -> std::unique_ptr<db::Cursor> {
                       call.setReturnValue(0);
                       return agedReceiptRows(call);
                   }});
    out.push_back({QStringLiteral("RBC003_07"),
                   {returnValue(), input("@BeginDate", ftDateTime), input("@EndDate", ftDateTime), input("@ComNo", ftString, 50),
                    input("@Where", ftMemo), input("@FprdclsSQL", ftMemo)},
                   [](const ProcedureCall& call) { return capitalOccupancyRows(call); }});
    out.push_back({QStringLiteral("RFinanceStock_4"), {returnValue(), input("@Where", ftMemo)},
                   [](const ProcedureCall& call) -> std::unique_ptr<db::Cursor> { return stockDifferenceRows(call); }});
    return out;
}

} // namespace orvia::procedures
