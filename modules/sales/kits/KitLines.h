#pragma once
// A kit sold on a sales order is kept twice: as its product total row and as
// the goods lines of its components, which deliveries work on. These plain
// functions make the goods lines of a kit row, the kit page's rows of a kit
// from its goods lines, and the goods lines and kit amounts the page writes
// back; amounts exact on the scaled currency, rounded to the cent with halves
// to the even cent.

#include "platform/core/Currency.h"

#include <QString>
#include <optional>
#include <vector>

namespace orvia::modules::sales {

// A component of a kit definition (TAF079 with the company's product data).
struct KitComponent {
    QString product;
    Currency num;   // per kit
    Currency price; // reference price within the kit
    std::optional<Currency> taxRate; // none: the company has no rate for it
    QString unit, assistUnit;
};

// A goods line of a kit (or one that the kit page writes back).
struct KitLine {
    int rowMark = 0; // 0: a new line, numbered by the caller
    QString product, unit;
    Currency num, price, txSum, unTxSum, tax, taxRate;
    bool stopped = false;
    QString assistUnit;
};

// The kit row's amounts after its lines: the sums of the lines' untaxed
// amounts and taxes, TxSum their total, the rate Tax / UnTxSum when the
// untaxed sum is not 0.
struct KitAmounts {
    Currency txSum, unTxSum, tax;
    std::optional<Currency> taxRate;
};

// The goods lines of `kits` kits of the components: quantity kits × per kit
// (1 when that gives 0), the reference price, TxSum price × quantity to the
// cent, UnTxSum TxSum / (1 + rate) (none for a rate of −1, the tax then the
// whole amount), a missing rate 0.
std::vector<KitLine> ExpandKit(Currency kits, const std::vector<KitComponent>& components);
KitAmounts SumKitLines(const std::vector<KitLine>& lines);

// A row of the kit page: a standard component (with its goods line or
// without one, rowMark −1) or a product added to the kit (rowMark 0 until
// written back).
struct KitPageRow {
    int rowNo = 0;
    int rowMark = 0;
    QString product, unit;
    std::optional<Currency> standardNum; // none for an added product
    Currency diffNum, mainNum, price, txSum, unTxSum, tax, taxRate;
    bool stopped = false;
    bool standard = true;
};

// The page of a kit row of `kits` kits: each component matched to a goods
// line of the same product not matched yet (a product twice in the kit takes
// two lines), the lines left over shown as added products.
std::vector<KitPageRow> KitPage(Currency kits, const std::vector<KitComponent>& components, const std::vector<KitLine>& lines);

// The page row takes what the goods line holds: its mark, quantity, price, amounts, rate and stop.
void TakeLine(KitPageRow& row, const KitLine& line);

// A changed DiffNum gives MainNum = StandardNum + DiffNum; a changed MainNum
// gives DiffNum = MainNum − StandardNum.
void SetDiffNum(KitPageRow& row, Currency diff);
void SetMainNum(KitPageRow& row, Currency num);

// The goods lines the page writes back: rows without product or quantity
// dropped, amounts to the cent. Lines of the kit not among them are the
// caller's to delete.
std::vector<KitLine> KitPageLines(const std::vector<KitPageRow>& rows);

} // namespace orvia::modules::sales
