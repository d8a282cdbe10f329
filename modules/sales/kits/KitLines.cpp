/*
 * Converts between a kit's definition, its goods lines and the rows of an editing page, without
 * touching a database. ExpandKit makes first lines from the components, and SumKitLines adds up
 * lines for the kit row. KitPage lays existing lines beside the definition, SetDiffNum and
 * SetMainNum keep a row's quantities in step, and KitPageLines turns the rows back into lines.
 */
#include "modules/sales/kits/KitLines.h"

#include "modules/sales/common/SalesAmounts.h"

#include <set>

namespace orvia::modules::sales {

namespace {

// At this rate the divisor 1 + rate would be 0, so splitInto does not call SplitTax.
const Currency NoUntaxedRate = Currency::fromInt(-1);

// UnTxSum and Tax of an amount at a rate; a rate of −1 leaves no untaxed part.
void splitInto(Currency txSum, Currency rate, Currency& unTxSum, Currency& tax)
{
    // An amount of 113.00 at 0.13 gives 100.00 and 13.00. When SplitTax returns nothing, the whole
    // amount counts as tax, as for the rate of −1.
    if (const std::optional<TaxSplit> split = rate == NoUntaxedRate ? std::nullopt : SplitTax(txSum, rate)) {
        unTxSum = split->unTaxed;
        tax = split->tax;
    } else {
        unTxSum = Currency();
        tax = txSum;
    }
}

} // namespace

void TakeLine(KitPageRow& r, const KitLine& l)
{
    r.rowMark = l.rowMark;
    r.taxRate = l.taxRate;
    r.mainNum = l.num;
    r.price = l.price;
    r.txSum = l.txSum;
    r.unTxSum = l.unTxSum;
    r.tax = l.tax;
    r.stopped = l.stopped;
}

std::vector<KitLine> ExpandKit(Currency kits, const std::vector<KitComponent>& components)
{
    std::vector<KitLine> out;
    for (const KitComponent& c : components) {
        KitLine l;
        l.product = c.product;
        l.unit = c.unit;
        l.assistUnit = c.assistUnit;
        l.num = kits * c.num;
        if (l.num == Currency()) l.num = Currency::fromInt(1);
        l.price = c.price;
        l.taxRate = c.taxRate.value_or(Currency());
        // Three kits of 2 pieces at 5.50 give 6 × 5.50 = 33.00. The tax is split from this rounded
        // amount.
        l.txSum = RoundToCent(l.price * l.num);
        splitInto(l.txSum, l.taxRate, l.unTxSum, l.tax);
        out.push_back(l);
    }
    return out;
}

KitAmounts SumKitLines(const std::vector<KitLine>& lines)
{
    KitAmounts a;
    for (const KitLine& l : lines) {
        a.unTxSum += l.unTxSum;
        a.tax += l.tax;
    }
    // Built from the two sums, so the total agrees with its parts. Lines of 100 + 13 and 50 + 3
    // give 166, at a mixed rate of 16 / 150.
    a.txSum = a.unTxSum + a.tax;
    if (a.unTxSum != Currency()) a.taxRate = a.tax / a.unTxSum;
    return a;
}

std::vector<KitPageRow> KitPage(Currency kits, const std::vector<KitComponent>& components, const std::vector<KitLine>& lines)
{
    std::vector<KitPageRow> out;
    // Holds indexes, not products, so that two lines of one product can each be matched once.
    std::set<size_t> used;
    for (const KitComponent& c : components) {
        KitPageRow r;
        r.rowNo = int(out.size()) + 1;
        r.product = c.product;
        r.unit = c.unit;
        // With a kit quantity of 0, the quantity per kit serves as the standard.
        r.standardNum = kits == Currency() ? c.num : kits * c.num;
        const KitLine* line = nullptr;
        for (size_t i = 0; i < lines.size() && !line; ++i)
            if (!used.contains(i) && lines[i].product == c.product) {
                used.insert(i);
                line = &lines[i];
            }
        if (line) {
            TakeLine(r, *line);
            // Two kits of 3 pieces with a line of 5 show −1; without a line, the difference is −6
            // and the quantity 0.
            r.diffNum = r.mainNum - *r.standardNum;
        } else {
            r.rowMark = -1;
            r.taxRate = c.taxRate.value_or(Currency());
            r.diffNum = -*r.standardNum;
            r.price = c.price;
        }
        out.push_back(r);
    }
    for (size_t i = 0; i < lines.size(); ++i) {
        if (used.contains(i)) continue;
        const KitLine& l = lines[i];
        KitPageRow r;
        r.rowNo = int(out.size()) + 1;
        r.product = l.product;
        r.unit = l.unit;
        r.standard = false;
        TakeLine(r, l);
        // Without a standard quantity the whole quantity is the difference, as SetMainNum would
        // also compute it.
        r.diffNum = l.num;
        out.push_back(r);
    }
    return out;
}

// Changes the two quantities and leaves the row's amounts as they are; an added product counts its
// missing standard as 0.
void SetDiffNum(KitPageRow& row, Currency diff)
{
    row.diffNum = diff;
    row.mainNum = row.standardNum.value_or(Currency()) + diff;
}

void SetMainNum(KitPageRow& row, Currency num)
{
    row.mainNum = num;
    row.diffNum = num - row.standardNum.value_or(Currency());
}

std::vector<KitLine> KitPageLines(const std::vector<KitPageRow>& rows)
{
    std::vector<KitLine> out;
    for (const KitPageRow& r : rows) {
        if (r.product.trimmed().isEmpty() || r.mainNum == Currency()) continue;
        KitLine l;
        // A component that had no line carries −1 on the page; once given a quantity, it goes back
        // as a new line with mark 0.
        l.rowMark = r.rowMark > 0 ? r.rowMark : 0;
        l.product = r.product;
        l.unit = r.unit;
        l.num = r.mainNum;
        l.price = r.price;
        l.taxRate = r.taxRate;
        l.stopped = r.stopped;
        l.txSum = RoundToCent(r.txSum);
        l.unTxSum = RoundToCent(r.unTxSum);
        l.tax = RoundToCent(r.tax);
        out.push_back(l);
    }
    return out;
}

} // namespace orvia::modules::sales
