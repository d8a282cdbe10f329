#pragma once
// A measured pay formula: how an employee's measured value x of an assessment
// type becomes money. Kind "1" is one unit price or percentage for every x;
// kinds "2" to "5" are tables of contiguous ranges low < x <= high (the last
// may be open, x > low) with a unit price, percentage or amount each:
//   "2" range rate        x times the rate of the range x falls in
//   "3" range amount      the amount of the range x falls in
//   "4" progressive rate  each range's share of x times its rate
//   "5" cumulative amount the amounts of every range whose low lies below x
// Its stored text is "1,1,<price>", "1,2,<percent>", "<kind>,<sub-kind>,[1,0 - 100,5%],..."
// for kinds "2" and "4" and "<kind>,[1,0 - 100,10],..." for "3" and "5"; an
// open range is written "[n,大于<low>,value]". Values are exact decimals.

#include "platform/core/Currency.h"

#include <QString>
#include <optional>
#include <vector>

namespace orvia::modules::payroll {

struct PayRange {
    Currency low;
    std::optional<Currency> high; // none: the open top range
    Currency value;               // unit price, percentage (without "%") or amount
};

class MeasuredPayFormula {
public:
    QString kind;    // "1" .. "5"; any other kind pays nothing
    QString subKind; // "1" unit prices, "2" percentages (kinds "1", "2", "4")
    Currency rate;   // the one value of kind "1"
    std::vector<PayRange> ranges;

    // Reads a stored text; the kind is the stored kind code (empty: the text's first item).
    static MeasuredPayFormula parse(const QString& kind, const QString& text);
    // The stored text; empty for a kind that has none.
    QString text() const;
    // The pay for x, rounded to the cent; 0 when nothing applies.
    Currency value(Currency x) const;
    // The formula in words, as the standards window shows it.
    QString describe() const;

    bool usesRanges() const { return kind == u"2" || kind == u"3" || kind == u"4" || kind == u"5"; }
    bool hasSubKind() const { return kind == u"1" || kind == u"2" || kind == u"4"; }
    // The text's structure is sound: ranges from 0, contiguous, ascending, only the last open.
    QString fault() const;
};

// The pay of x by the formula stored as kind and text; 0 when either is empty or x is 0.
Currency measuredPay(const QString& kind, const QString& text, Currency x);

} // namespace orvia::modules::payroll
