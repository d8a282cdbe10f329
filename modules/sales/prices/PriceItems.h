#pragma once
// The price items of the price lists and the condition of the price grid, as
// plain functions. "PriceTypeNum" holds the count of items in use and their
// numbers ("3,Prc1,Prc2,Prc3"); a price column is one of Prc1 … Prc10 and
// nothing else, whatever a list or a workbook names.

#include "framework/data/rights/TSqlCondition.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace orvia::modules::sales {

inline const QString PriceCountKey = QStringLiteral("PriceTypeNum");
constexpr int MaxPriceItems = 10;
// ManageManList holds at most this many characters.
constexpr int ManagerListLength = 1000;

// The items after the first comma of the setting; empty: no restriction.
QStringList EnabledPriceItems(const QString& setting);
// The count before the first comma, when it is a number.
std::optional<int> PriceItemCount(const QString& setting);
// The setting of N items: N and Prc1 … PrcN, by commas.
QString PriceCountSetting(int count);
// Why a typed price count is not saved, or empty when `count` holds it.
QString PriceCountRefusal(const QString& typed, int& count);
// "Prc1" … "Prc10" in that spelling for a name of one of them (any case), else empty.
QString PriceColumn(const QString& item);
// The columns of a comma list of items, in order, each once; names outside the ten dropped.
QStringList PriceColumns(const QString& list);
// A comma list trimmed of blanks and empty entries.
QStringList CommaList(const QString& text);

// What the price grid of a kind is narrowed by.
struct TPriceFilter {
    QString kind;
    QString classNode = QStringLiteral("-1"); // "-1" all, "-2" unclassified, else a class number
    QString brand = QStringLiteral("-1"), category = QStringLiteral("-1"), series = QStringLiteral("-1");
    QString model; // the product's 规格, contained in PrdSpec
    bool inStockOnly = false;
    int homemade = 0; // 0 all, 1 made in house, 2 bought
    QStringList products; // none: every product of the kind
};

// "SELECT * FROM VBB030 WHERE …" with every typed or chosen value a
// parameter; chosen products are bound in chunks, so a long choice never
// widens to the whole kind.
TSqlCondition BuildPriceCondition(const TPriceFilter& filter, const QString& select = QStringLiteral("SELECT * FROM VBB030 WHERE "));

} // namespace orvia::modules::sales
