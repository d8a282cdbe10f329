/*
 * Rebuilds the edit rows of a merged return from its links in two passes. The first notes for each
 * product what the depot moved, the second writes one row per link and draws its share from that
 * note, so link order decides who is served first.
 */
#include "modules/stock-receipts/common/LinkedRows.h"

#include "modules/stock-receipts/common/TReceiptBillForm.h"
#include "platform/db/Field.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace orvia::modules::stock_receipts {

void SplitRowsByLinks(TDataSet& detail, TDataSet& split, const QStringList& copied, const QString& shownOut,
                      const QString& shownCost, const QString& cost)
{
    while (!detail.IsEmpty()) {
        detail.First();
        detail.Delete();
    }
    std::map<QString, double> moved;
    // Links of one product repeat the same total, so the first is kept; adding them up would count
    // it more than once.
    for (split.First(); !split.Eof(); split.Next())
        moved.try_emplace(split.FieldByName(QStringLiteral("PrdWithinNo")).AsString(),
                          std::round(split.FieldByName(QStringLiteral("AddupOutInNum")).AsFloat()));
    for (split.First(); !split.Eof(); split.Next()) {
        const double num = split.FieldByName(QStringLiteral("Num")).AsFloat();
        if (num == 0) continue;
        detail.Append();
        for (const QString& name : copied)
            if (TField* from = split.FindField(name.trimmed())) detail.FieldByName(name.trimmed()).SetValue(from->Value());
        const Currency price = MoneyOf(split.FieldByName(QStringLiteral("Price")));
        const double rate = split.FieldByName(QStringLiteral("Taxrate")).AsFloat();
        const Currency sum = price * Currency::fromDouble(num);
        // Price 11.30, quantity 3 and rate 0.13 give 33.90, of which 30.00 is untaxed and 3.90
        // tax.
        const Currency untaxed = Currency::fromDouble(std::round(sum.toDouble() / (1 + rate) * 100) / 100);
        detail.FieldByName(QStringLiteral("TxSum")).SetAsCurrency(sum);
        detail.FieldByName(QStringLiteral("UnTxSum")).SetAsCurrency(untaxed);
        detail.FieldByName(QStringLiteral("Tax")).SetAsCurrency(sum - untaxed);
        double& left = moved[split.FieldByName(QStringLiteral("PrdWithinNo")).AsString()];
        // With 8 moved, links of 5 and 6 get 5 and 3; a further link gets 0.
        const double share = left > 0 ? std::min(num, left) : 0.0;
        left -= share;
        detail.FieldByName(shownOut).SetValue(Variant(share));
        detail.FieldByName(shownCost).SetValue(split.FieldByName(cost).Value());
        detail.Post();
    }
    detail.First();
}

} // namespace orvia::modules::stock_receipts
