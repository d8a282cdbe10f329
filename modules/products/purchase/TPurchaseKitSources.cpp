/*
 * Collects candidate lines for a purchase kit from bills of materials and from sales kits, and
 * adds chosen products to the kit's dataset. ExpandBom writes the root row and lets expand follow
 * the made components level by level, all appending to one vector. KitSourceRows and KitsHolding
 * are single queries. AddKitLine is the only routine here that changes data, and it does so
 * through the dataset it is given.
 */
#include "modules/products/purchase/TPurchaseKitSources.h"

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/rights/TSqlCondition.h"
#include "platform/db/Field.h"

namespace orvia::modules::products {

namespace {

// Trimmed, so that blanks around a stored number can't spoil the path test in expand.
QString textOf(TDataSet& rows, const char* field)
{
    return rows.FieldByName(QString::fromLatin1(field)).AsString().trimmed();
}

// Null counts as false, which matters for components that the outer join finds no product for.
bool flag(TDataSet& rows, const char* field)
{
    const TField& f = rows.FieldByName(QString::fromLatin1(field));
    return !f.IsNull() && f.AsInteger() != 0;
}

void expand(TADOConnection& connection, const QString& product, const QString& path, const QString& name,
            std::vector<TKitSourceRow>& out)
{
    TADODataSet bom;
    OpenSqlCondition(bom, connection,
                     TSqlCondition()
                         .sql(QStringLiteral("SELECT BOMNo FROM TEA011 WHERE PrdWithinNo = "))
                         .value(Variant(product))
                         .sql(QStringLiteral(" ORDER BY BOMNo")));
    // A product without a bill ends the recursion here. With several bills only the first by BOMNo
    // is read.
    if (bom.IsEmpty()) return;
    TADODataSet lines;
    OpenSqlCondition(lines, connection,
                     TSqlCondition()
                         .sql(QStringLiteral("SELECT E.InclusivePrdNo, P.PrdNm, E.RationNum, P.FinishedProductMark, P.PartsMark FROM VEA012 E "
                                             "LEFT OUTER JOIN TAF068 P ON P.PrdWithinNo = E.InclusivePrdNo WHERE E.BOMNo = "))
                         .value(Variant(textOf(bom, "BOMNo")))
                         .sql(QStringLiteral(" ORDER BY E.InclusivePrdNo, E.ID")));
    std::vector<TKitSourceRow> made;
    for (lines.First(); !lines.Eof(); lines.Next()) {
        TKitSourceRow row;
        row.product = textOf(lines, "InclusivePrdNo");
        row.name = textOf(lines, "PrdNm");
        row.parent = product;
        // The path grows by one product per level: "/A/" and component B give "/A/B/".
        row.path = path + row.product + u'/';
        row.parentName = name;
        row.num = lines.FieldByName(QStringLiteral("RationNum")).AsFloat();
        row.made = flag(lines, "FinishedProductMark") || flag(lines, "PartsMark");
        out.push_back(row);
        // The slashes on both sides make whole numbers match, so product 1 isn't found in "/12/".
        // A component already on the path still gets its row but isn't expanded, which keeps a
        // circular bill from recursing without end.
        if (row.made && !path.contains(u'/' + row.product + u'/')) made.push_back(row);
    }
    // Depth first, after the dataset of this level is read whole.
    for (const TKitSourceRow& m : made) expand(connection, m.product, m.path, m.name, out);
}

} // namespace

std::vector<TKitSourceRow> ExpandBom(TADOConnection& connection, const QString& product, const QString& name)
{
    std::vector<TKitSourceRow> out;
    // Without a product not even the root row is made.
    if (product.isEmpty()) return out;
    TKitSourceRow root;
    root.product = product;
    root.name = name;
    root.path = u'/' + product + u'/';
    root.parentName = QStringLiteral(" ");
    root.made = true;
    out.push_back(root);
    expand(connection, product, root.path, name, out);
    return out;
}

std::vector<TKitSourceRow> KitSourceRows(TADOConnection& connection, const QString& kit)
{
    std::vector<TKitSourceRow> out;
    if (kit.isEmpty()) return out;
    TADODataSet rows;
    // COALESCE lets lines whose product is not in TAF068, or whose marks are null, through as
    // neither finished product nor part. The rows leave parent and path empty.
    OpenSqlCondition(rows, connection,
                     TSqlCondition()
                         .sql(QStringLiteral("SELECT K.PrdWithinNo, K.PrdNm, K.Num FROM VAF079 K LEFT OUTER JOIN TAF068 P ON "
                                             "P.PrdWithinNo = K.PrdWithinNo WHERE COALESCE(P.FinishedProductMark, 0) <> 1 AND "
                                             "COALESCE(P.PartsMark, 0) <> 1 AND K.WholePrdNo = "))
                         .value(Variant(kit))
                         .sql(QStringLiteral(" ORDER BY K.RowNo, K.ID")));
    for (rows.First(); !rows.Eof(); rows.Next()) {
        TKitSourceRow row;
        row.product = textOf(rows, "PrdWithinNo");
        row.name = textOf(rows, "PrdNm");
        row.num = rows.FieldByName(QStringLiteral("Num")).AsFloat();
        out.push_back(row);
    }
    return out;
}

QStringList KitsHolding(TADOConnection& connection, const QString& product)
{
    QStringList out;
    if (product.isEmpty()) return out;
    TADODataSet rows;
    OpenSqlCondition(rows, connection,
                     TSqlCondition()
                         .sql(QStringLiteral("SELECT DISTINCT WholePrdNo FROM TAF079 WHERE PrdWithinNo = "))
                         .value(Variant(product))
                         .sql(QStringLiteral(" ORDER BY WholePrdNo")));
    for (rows.First(); !rows.Eof(); rows.Next()) out << textOf(rows, "WholePrdNo");
    return out;
}

void AddKitLine(TDataSet& lines, const QString& product, double num)
{
    if (product.isEmpty()) return;
    // A pending edit is posted first, since the search below moves the cursor.
    if (lines.State() != dsBrowse) lines.Post();
    const QString productField = QStringLiteral("PrdWithinNo");
    TField& quantity = lines.FieldByName(QStringLiteral("RationNum"));
    if (lines.Locate(productField, Variant(product))) {
        lines.Edit();
        // A null quantity counts as 0: a line holding 2 that gets 3 more ends at 5, an unset one
        // at 3.
        quantity.SetValue(Variant((quantity.IsNull() ? 0.0 : quantity.AsFloat()) + num));
        lines.Post();
        return;
    }
    // The loop stops on the first line without a product, and the cursor must stay there for the
    // Edit below. Only when there is none is a line appended.
    bool emptyLine = false;
    lines.First();
    while (!lines.Eof() && !emptyLine) {
        emptyLine = lines.FieldByName(productField).AsString().trimmed().isEmpty();
        if (!emptyLine) lines.Next();
    }
    if (emptyLine)
        lines.Edit();
    else
        lines.Append();
    TField& field = lines.FieldByName(productField);
    // The product field may be read-only for the user, so the lock is lifted for this one
    // assignment and then put back as found.
    const bool readOnly = field.ReadOnly();
    field.SetReadOnly(false);
    field.SetValue(Variant(product));
    field.SetReadOnly(readOnly);
    quantity.SetValue(Variant(num));
    lines.Post();
}

} // namespace orvia::modules::products
