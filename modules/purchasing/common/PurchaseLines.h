#pragma once
// The money of purchase lines as orders and receipts enter them: a line's net
// amount and tax to the cent from its amount and tax rate, the bill's three
// totals at its foot, and the master entries and captions purchase bills share.

#include "framework/forms/TBillFormDescriptor.h"
#include "modules/purchasing/common/PurchaseFormParts.h"
#include "platform/core/Currency.h"

#include <array>
#include <map>
#include <span>
#include <vector>

class QLabel;
class QWidget;

namespace orvia {
class TDataSet;
}

namespace orvia::modules::purchasing {

// The current row's net amount (UnTxSum) and tax (Tax) from its amount (TxSum) and rate (Taxrate),
// each to the cent: the tax is what the rounded net amount leaves of the amount.
void SettleNetAndTax(TDataSet& rows);

// The rebate rows a bill leaves without an amount go (the one being typed given up, the others deleted).
void DropRebateRowsWithoutAmount(TDataSet& rebates);
// Every rebate row of a bill as it is written: its amount to the cent, an empty rate 0, the net
// amount and the tax from them. Gives the amount of each brand class: a class's rows draw on one
// balance together.
std::map<QString, Currency> SettleRebateRows(TDataSet& rebates);

// Amount, net amount and tax over rows; rows taken off (a bill's rebates) are added with sign -1.
struct TPurchaseTotals {
    Currency TxSum, UnTxSum, Tax;
    void Add(TDataSet& rows, int sign = 1);
};

// "金额合计:", "未税金额合计:" and "税额合计:" in a strip ("panTotals") at the foot of a bill.
class TPurchaseTotalsBar {
public:
    // The labels take the names given, in that order.
    TPurchaseTotalsBar(QWidget& foot, const std::array<const char*, 3>& labelNames);
    QLabel* Label(int which) const { return m_labels[size_t(which)]; }
    void Show(const TPurchaseTotals& totals);

private:
    std::array<QLabel*, 3> m_labels{};
};

// The entries of a purchase bill's master from its number to its project:
// number (read-only), day, company, department, employee, supplier, depot, business type, contract, project.
std::vector<TMasterEditDecl> PurchaseMasterEdits();
// Captions of the fields every purchase bill has and the data dictionary does not name.
std::span<const FieldCaption> PurchaseBillCaptions();

} // namespace orvia::modules::purchasing
