/*
 * Splits tax-inclusive amounts with integer arithmetic: one division gives the untaxed part to the
 * cent and the tax is what remains, so the two parts add up to the input again.
 */
#include "modules/sales/common/SalesAmounts.h"

#include "framework/common/AmountRounding.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

namespace orvia::modules::sales {

namespace {

// a / b rounded to an integer, halves to the even one.
__int128 divideHalfEven(__int128 a, __int128 b)
{
    if (b < 0) a = -a, b = -b;
    __int128 q = a / b, r = a % b;
    // With a = -7 and b = 2, q = -3 and r = -1 become -4 and 1; the half then stays at the even
    // -4.
    if (r < 0) --q, r += b; // floor
    const __int128 twice = 2 * r;
    if (twice > b || (twice == b && (q % 2 != 0))) ++q;
    return q;
}

} // namespace

Currency RoundToCent(Currency amount) { return RoundCurrency2(amount); }

std::optional<TaxSplit> SplitTax(Currency txSum, Currency rate)
{
    const __int128 denominator = Currency::Scale + rate.scaled();
    if (denominator == 0) return std::nullopt;
    // Cents of TxSum × Scale / (Scale + rate), both scaled by Scale.
    const __int128 cents = divideHalfEven(__int128(txSum.scaled()) * Currency::Scale, denominator * 100);
    // 100.00 at a rate of 0.13 gives 8849.56 cents, rounded to 8850: 88.50 untaxed and 11.50 tax.
    const Currency unTaxed = Currency::fromScaled(int64_t(cents * 100));
    return TaxSplit{unTaxed, txSum - unTaxed};
}

Currency SumOf(TDataSet& dataSet, const QString& field)
{
    Currency total;
    if (!dataSet.Active()) return total;
    TDataSet view;
    view.Clone(dataSet);
    const TField* f = view.FindField(field);
    if (!f) return total;
    for (view.First(); !view.Eof(); view.Next())
        if (!f->IsNull()) total += f->AsCurrency();
    return total;
}

} // namespace orvia::modules::sales
