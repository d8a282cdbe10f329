#pragma once
// Where the lines of a purchase kit come from: the bought components of the
// product's bill of materials, expanded through the components made in-house,
// and the lines of the sales kits that hold the product. A line takes each
// product once: a product added again adds its quantity to its line.

#include <QString>
#include <QStringList>
#include <vector>

namespace orvia {
class TADOConnection;
class TDataSet;
} // namespace orvia

namespace orvia::modules::products {

struct TKitSourceRow {
    QString product;    // PrdWithinNo
    QString name;       // PrdNm
    QString parent;     // the product whose bill lists it; empty for the root
    QString path;       // "/root/…/product/"
    QString parentName; // the name of that product
    double num = 0;     // per unit of its parent, not multiplied through the levels
    bool made = false;  // a finished product or a part: expanded, never bought
};

// The product's own row, then its bill of materials depth first (each bill's
// components by number). A made component is expanded in turn unless it is
// already on its own path: a bill that names an ancestor ends there. A
// component reached by several paths gives several rows.
std::vector<TKitSourceRow> ExpandBom(TADOConnection& connection, const QString& product, const QString& name);
// The lines of the kit that are neither finished products nor parts.
std::vector<TKitSourceRow> KitSourceRows(TADOConnection& connection, const QString& kit);
// The kits whose lines hold the product.
QStringList KitsHolding(TADOConnection& connection, const QString& product);
// Adds `num` of the product to the purchase kit's lines (PrdWithinNo,
// RationNum): to its line when it has one, else as a new line (taking an empty
// line when there is one). The lines stay on the product's line.
void AddKitLine(TDataSet& lines, const QString& product, double num);

} // namespace orvia::modules::products
