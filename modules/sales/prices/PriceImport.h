#pragma once
// The direct import of lowest prices: the first sheet of a workbook, its
// first column the product name and its second the lowest price (the title
// row not read). Names are matched exactly in the product table, first
// match; unknown products and products outside the kind are listed and need
// the user's yes; the prices are written in one call of the price procedure,
// all or nothing.

#include <QString>
#include <QStringList>
#include <functional>

namespace orvia {
class TADOConnection;
}

namespace orvia::modules::sales {

struct TLowestPriceImport {
    QStringList unknown;     // names no product has
    QStringList outside;     // products the kind does not hold
    QStringList emptyPrices; // names whose price cell is empty: skipped
    int written = 0;
    bool cancelled = false;
};

// A workbook that cannot be read raises "打开文件 … 出错！" with the reason;
// `confirm` gets the question about the listed products.
TLowestPriceImport ImportLowestPrices(TADOConnection& connection, const QString& fileName, const QString& kind,
                                      const std::function<bool(const QString&)>& confirm);

} // namespace orvia::modules::sales
