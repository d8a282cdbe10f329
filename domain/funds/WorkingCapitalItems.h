#pragma once
// The items a company's working capital is read in: the six kinds of open
// current-account amounts (by the receipt and payment kind and the side of
// the entry) and the stock items. The server's figures and the forms that
// show and choose them name the items by these numbers and texts.

#include <QString>
#include <array>

namespace orvia::funds {

struct CurrentAccountItem {
    int number;          // "1" … "6", as the trend's condition names it
    const char* kind;    // the receipt and payment kind (TAS025) of the entries
    int orientation;     // 1 debit, -1 credit
    const char* text;
};

// In the order the summary lists them.
inline constexpr std::array<CurrentAccountItem, 6> CurrentAccountItems{{
    {2, "1", -1, "应付账款"},
    {4, "2", -1, "预收账款"},
    {1, "1", 1, "应收账款"},
    {3, "2", 1, "预付账款"},
    {5, "3", 1, "其他应收款"},
    {6, "3", -1, "其他应付款"},
}};

// The number of the item an entry of `kind` on `orientation` counts under; 0 for none.
int currentAccountItemOf(const QString& kind, int orientation);
QString currentAccountItemText(int number);

// Stock items: the value of the goods in stock. Items "2" and "5" are
// deductions from the stock total.
struct StockItem {
    const char* number;
    const char* text;
};
inline constexpr StockItem GoodsInStock{"1", "库存商品"};
bool stockItemDeducts(const QString& number);

// The stock bills whose states decide whether their booked lines count in
// the stock value of the ledger and its trend.
inline constexpr const char* StockStateBillKinds =
    "TBC001,TBC001_2,TBC001_3,TBC001_4,TBC003,TBC003_2,TBC003_3,TBC003_5,TBC005,TBC005_2,TBC005_3,TBC005_4,TBC007,TBC009,TBC009_2,"
    "TBC009_3,TBC009_4,TBC009_5,TBC009_6,TBC011,TBC028,TBC028_1,TEC001,TEC001_1,TEC005,TEC005_1,TBC034,TBC036";

} // namespace orvia::funds
