/*
 * Answers questions that bills ask about rebates, tax, planned prices, cost marks and row editing,
 * by reading tables or running stored procedures on the caller's connection, with no state kept
 * between calls. Planned prices have one shared path: OpenPlanPrices runs the procedure and
 * returns prices keyed by product, tab and depot, and the two CalcTxPlanPrices functions gather
 * its input from a dataset and cut the fixed half off the keys. GetTxPlanPrice runs the same
 * procedure with lists that are already text. Datasets handed in are walked through clones, so the
 * caller's current row stays where it is. Missing rows mostly end in a neutral answer such as 0,
 * false or an empty hash.
 */
#include "framework/data/bills/StockBillRoutines.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/ObjectAvailability.h"
#include "framework/data/ado/TCustomADODataSet.h"
#include "platform/db/Field.h"
#include "platform/db/sql/SqlLiteral.h"

#include <QSet>

namespace orvia {

// The condition 1=1 holds for any row, so a single row in TAF108 is enough for true; the ID values
// are not looked at.
bool RebateKindsExist(TADOConnection& connection)
{
    return !bills::openRows(connection, QStringLiteral("SELECT ID FROM TAF108 WHERE 1=1"))->IsEmpty();
}

bool IsRebateFunctionOn() { return IsObjectEnabled(QStringLiteral("1513")); }

double GetCompanyTaxRate(TADOConnection& connection, const QString& company)
{
    auto rate = bills::openRows(connection, QStringLiteral("SELECT Taxrate FROM TAF022 WHERE ComNo = :ComNo"),
                                {{QStringLiteral("ComNo"), Variant(company.trimmed())}});
    // The test for an empty result comes first, so the field is read only when a row came back. A
    // caller cannot tell a missing company or a null rate from a stored rate of zero.
    return rate->IsEmpty() || rate->Fields(0).IsNull() ? 0.0 : rate->Fields(0).AsFloat();
}

// Two choices pick one of four sources: the party selects the VBC022 or the VBA006 pair, and a
// brand class selects the finer one of the pair. A customer with brand class "A1" is read from
// VBC022_Balance with three arguments, a supplier without one from VBA006_SplBalance with two.
Currency GetRebateBalance(TADOConnection& connection, const QString& company, const QString& supplier, const QString& brandClass,
                          RebateParty party)
{
    if (company.trimmed().isEmpty() || supplier.trimmed().isEmpty()) return {};
    const bool sales = party == RebateParty::Customer;
    bills::SqlArgs args{{QStringLiteral("ComNo"), Variant(company.trimmed())}, {QStringLiteral("CAUnitNo"), Variant(supplier.trimmed())}};
    QString text = QStringLiteral("SELECT RtnSum FROM %1 WHERE ComNo = :ComNo AND CAUnitNo = :CAUnitNo")
                       .arg(sales ? QStringLiteral("VBC022_CustBalance") : QStringLiteral("VBA006_SplBalance"));
    // The statement is replaced as a whole because both the source and the condition change. Its
    // extra argument is added in the same branch, so that parameters and text keep matching. A
    // brand class of blanks counts as none.
    if (!brandClass.trimmed().isEmpty()) {
        text = QStringLiteral("SELECT RtnSum FROM %1 WHERE ComNo = :ComNo AND CAUnitNo = :CAUnitNo AND BrdClsNo = :BrdClsNo")
                   .arg(sales ? QStringLiteral("VBC022_Balance") : QStringLiteral("VBA006_Balance"));
        args.emplace_back(QStringLiteral("BrdClsNo"), Variant(brandClass.trimmed()));
    }
    auto sum = bills::openRows(connection, text, args);
    return sum->IsEmpty() || sum->Fields(0).IsNull() ? Currency() : sum->Fields(0).AsCurrency();
}

QHash<QString, double> OpenPlanPrices(TADOConnection& connection, const QStringList& depots, const QStringList& products,
                                      const DateTime& day)
{
    QHash<QString, double> out;
    if (depots.isEmpty() || products.isEmpty()) return out;
    // Trims and quotes each value and joins them with commas, so that a whole list travels to the
    // procedure as the text of one parameter.
    const auto quoted = [](const QStringList& values) {
        QStringList out;
        for (const QString& v : values) out << sql::quotedLiteral(v.trimmed());
        return out.join(u',');
    };
    QString productList = quoted(products);
    // A list too long for the parameter asks for every product; the rows are kept for the listed ones.
    if (productList.size() > 8000) productList = QStringLiteral("'%'");
    // Trimmed in the same way as the rows below, so padding on either side cannot make a listed
    // product miss. Depots get no such check: rows are kept for whatever depot the procedure
    // returns.
    QSet<QString> wanted;
    for (const QString& product : products) wanted.insert(product.trimmed());
    TADOStoredProc proc;
    proc.SetConnection(&connection);
    proc.SetProcedureName(QStringLiteral("CalTxPlanPrice;1"));
    // Loads the parameter list from the server, so the procedure name must be set before it and
    // the values after it.
    proc.Parameters().Refresh();
    proc.Parameters().ParamByName(QStringLiteral("@DepotNo")).SetValue(quoted(depots));
    proc.Parameters().ParamByName(QStringLiteral("@PrdWithinNo")).SetValue(productList);
    proc.Parameters().ParamByName(QStringLiteral("@Date")).SetValue(Variant(day));
    proc.Open();
    for (proc.First(); !proc.Eof(); proc.Next()) {
        const QString product = proc.FieldByName(QStringLiteral("PrdWithinNo")).AsString().trimmed();
        if (!wanted.contains(product)) continue;
        // Product "P1" in depot "D2" is stored under "P1", a tab and "D2". A second row for the
        // same pair replaces the first, so the last one wins.
        out.insert(product + u'\t' + proc.FieldByName(QStringLiteral("DepotNo")).AsString().trimmed(),
                   proc.FieldByName(QStringLiteral("TxPlanPrice")).AsFloat());
    }
    return out;
}

std::optional<QHash<QString, double>> CalcTxPlanPrices(TADOConnection& connection, const QString& depot, TDataSet& lines,
                                                       const QString& keyField, const DateTime& day)
{
    // A closed dataset, a missing field and a hidden field are treated alike: nullopt, and no
    // procedure call. An empty hash means something else, namely that the field is shown but no
    // price was found for the lines.
    const TField* shown = lines.Active() ? lines.FindField(QStringLiteral("TxPlanPrice")) : nullptr;
    if (!shown || !shown->Visible()) return std::nullopt;
    QStringList products;
    TDataSet rows;
    rows.Clone(lines);
    for (rows.First(); !rows.Eof(); rows.Next())
        if (const QString p = rows.FieldByName(keyField).AsString().trimmed(); !p.isEmpty() && !products.contains(p)) products << p;
    QHash<QString, double> out;
    // For depot "D2" the suffix is a tab and "D2", three characters, so chopping them off the key
    // leaves the product. The tab belongs to the comparison: without it, depot "D2" would also
    // match keys that end in "XD2".
    const QString suffix = u'\t' + depot.trimmed();
    const QHash<QString, double> prices = OpenPlanPrices(connection, {depot}, products, day);
    for (auto it = prices.constBegin(); it != prices.constEnd(); ++it)
        if (it.key().endsWith(suffix)) out.insert(it.key().chopped(suffix.size()), it.value());
    return out;
}

QHash<QString, double> CalcTxPlanPricesFiltered(TADOConnection& connection, const QString& product, TDataSet& rows,
                                                const QString& keyField, const DateTime& day)
{
    QStringList depots;
    if (rows.Active()) {
        TDataSet passed;
        passed.Clone(rows);
        // The caller's filter is put on the clone explicitly, so that rows hidden from the user
        // add no depots.
        passed.SetFilter(rows.Filter());
        passed.SetFiltered(rows.Filtered());
        for (passed.First(); !passed.Eof(); passed.Next())
            if (const QString d = passed.FieldByName(keyField).AsString().trimmed(); !d.isEmpty()) depots << d;
    }
    // Without repeats and in sorted order, the same set of depots gives the same list text
    // whatever the order of the rows. If no depot is left, OpenPlanPrices returns an empty hash
    // without running the procedure.
    depots.removeDuplicates();
    depots.sort();
    QHash<QString, double> out;
    // OpenPlanPrices keeps only listed products, and here one is listed, so its keys all start
    // with this prefix and can be cut by length without a test. With "P1" the prefix has three
    // characters, and what remains is the depot.
    const QString prefix = product.trimmed() + u'\t';
    const QHash<QString, double> prices = OpenPlanPrices(connection, depots, {product}, day);
    for (auto it = prices.constBegin(); it != prices.constEnd(); ++it) out.insert(it.key().mid(prefix.size()), it.value());
    return out;
}

// The two texts reach the procedure unchanged, with no trimming, quoting or length limit as in
// OpenPlanPrices, so the caller must already have built them in the form the procedure takes.
double GetTxPlanPrice(TADOConnection& connection, const QString& depots, const QString& products, const DateTime& day)
{
    TADOStoredProc proc;
    proc.SetConnection(&connection);
    proc.SetProcedureName(QStringLiteral("CalTxPlanPrice;1"));
    proc.Parameters().Refresh();
    proc.Parameters().ParamByName(QStringLiteral("@DepotNo")).SetValue(depots);
    proc.Parameters().ParamByName(QStringLiteral("@PrdWithinNo")).SetValue(products);
    proc.Parameters().ParamByName(QStringLiteral("@Date")).SetValue(Variant(day));
    proc.Open();
    // Reads the row the procedure stands on after opening, which is the first; later rows are
    // ignored. No row and a null price both give 0.0.
    return proc.IsEmpty() || proc.FieldByName(QStringLiteral("TxPlanPrice")).IsNull() ? 0.0
                                                                                       : proc.FieldByName(QStringLiteral("TxPlanPrice")).AsFloat();
}

// The four parameters work in both directions: the given marks go in, and the same names are read
// back after the call. The result is filled by position, so its values must stay in the order in
// which TCalCostMarks declares its fields.
TCalCostMarks GetCalCostMark(TADOConnection& connection, const QString& company, const TCalCostMarks& given)
{
    auto proc = bills::callProcedure(connection, QStringLiteral("Cost_GetCalCostMark;1"),
                                     {{QStringLiteral("@ComNo"), Variant(company.trimmed())},
                                      {QStringLiteral("@CalDepotMark"), Variant(given.mark1)},
                                      {QStringLiteral("@CalDayMark"), Variant(given.text1)},
                                      {QStringLiteral("@CalAdjustMark"), Variant(given.mark2)},
                                      {QStringLiteral("@AdjBlKindNo"), Variant(given.text2)}});
    const auto value = [&](const char* name) { return proc->Parameters().ParamByName(QString::fromLatin1(name)).Value; };
    // An empty value is taken as false before any conversion to bool is tried.
    const auto mark = [&](const char* name) { return !value(name).isEmpty() && value(name).toBool(); };
    return {mark("@CalDepotMark"), value("@CalDayMark").toStringOr(QString()), mark("@CalAdjustMark"), value("@AdjBlKindNo").toStringOr(QString())};
}

// The first row with the given RowMark decides. If its mark is "1", "num" is refused, since case
// is ignored, while "Price" is allowed; with another mark it is the reverse. Fields other than
// these two are allowed in either case, and so is everything in a closed or empty dataset.
bool CanEditRowValue(TDataSet& lines, const QString& markField, const QString& field, int rowMark)
{
    if (!lines.Active() || lines.IsEmpty()) return true;
    TDataSet rows;
    rows.Clone(lines);
    for (rows.First(); !rows.Eof(); rows.Next()) {
        if (rows.FieldByName(QStringLiteral("RowMark")).AsInteger() != rowMark) continue;
        const bool quantityKept = rows.FieldByName(markField).AsString().trimmed() == u"1";
        return field.compare(quantityKept ? QStringLiteral("Num") : QStringLiteral("Price"), Qt::CaseInsensitive) != 0;
    }
    return true;
}

bool IsCrossCompanySource(TADOConnection& connection, const QString& sourceKind, const Variant& sourceNo)
{
    const QString kind = sourceKind.trimmed().toUpper();
    // The kind also serves as the table name in the query text, so it is held to these two names
    // before that text is built. Other kinds return false without a query. Trimming and upper case
    // come first, so " tbb001" passes as "TBB001".
    if (kind != u"TBB001" && kind != u"TBA001") return false;
    auto order = bills::openRows(connection, QStringLiteral("SELECT StrideComOrderMark FROM %1 WHERE BlKindNo = :Kind AND BlNo = :No").arg(kind),
                                 {{QStringLiteral("Kind"), Variant(kind)}, {QStringLiteral("No"), sourceNo}});
    return !order->IsEmpty() && order->Fields(0).AsInteger() == 1;
}

} // namespace orvia
