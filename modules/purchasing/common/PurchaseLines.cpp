/*
 * Turns the tax-inclusive amounts on purchase lines and rebate rows into net amounts and tax, and
 * adds them up for the strip at a bill's foot. The tax is always the remainder of the amount after
 * the rounded net, so the two add up to the amount again. Sums are gathered in a TPurchaseTotals,
 * lines with sign 1 and rebates with -1, and then handed to TPurchaseTotalsBar::Show. On saving,
 * rebate rows without an amount have to be dropped before the rest are settled, because settling
 * writes 0 where the amount was null.
 */
#include "modules/purchasing/common/PurchaseLines.h"

#include "framework/common/AmountRounding.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

#include <QBoxLayout>
#include <QFrame>
#include <QLabel>
#include <QLocale>

namespace orvia::modules::purchasing {

namespace {

// A null amount or rate counts as zero, so a half-filled row can still be settled and summed.
Currency moneyOf(const TField& f) { return f.IsNull() ? Currency() : f.AsCurrency(); }

// A code field and its name field carry the same caption, as ComNo and ComNm do, so a column reads
// the same whichever of the two is shown.
const FieldCaption Shared[] = {
    {"BlNo", "单据号码"}, {"OperationDt", "业务日期"}, {"BlDt", "制单日期"}, {"ComNo", "公司"}, {"ComNm", "公司"},
    {"DeptNo", "部门"}, {"DeptNm", "部门"}, {"EmpNo", "业务员"}, {"EmpNm", "业务员"}, {"CAUnitNo", "供应商"},
    {"CAUnitNm", "供应商"}, {"DepotNo", "仓库"}, {"DepotName", "仓库"}, {"RecManNo", "制单人"}, {"RecManName", "制单人"},
    {"OperationTypeNo", "业务类型"}, {"OperationTypeName", "业务类型"}, {"ContractNo", "合同号"}, {"Batch", "项目号"},
    {"Memo", "备注"}, {"BlProcStateNo", "单据状态"}, {"BlProcStateName", "单据状态"}, {"BlActStateName", "活动状态"},
    {"ShiftToBlKindNo", "来源单据"}, {"RowNo", "行号"}, {"PrdWithinNo", "商品"}, {"PrdCode", "商品编码"},
    {"PrdNm", "商品名称"}, {"FactNo", "厂商编码"}, {"MainMeasUnitNo", "单位"}, {"MainMeasUnitName", "单位"}, {"Num", "数量"},
    {"Price", "含税单价"}, {"RecentPrice", "最近进价"}, {"TxSum", "含税金额"}, {"Taxrate", "税率"}, {"UnTxSum", "未税金额"},
    {"Tax", "税额"}};

} // namespace

// Works on the current row and leaves posting to the caller. The rate is a fraction: 100.00 at
// 0.13 gives 100 / 1.13 = 88.4956, a net of 88.50 and a tax of 11.50. Taking the tax by
// subtraction rather than rounding it separately keeps net plus tax equal to the amount. A null
// amount writes 0 to both fields, a null rate makes the net the whole rounded amount.
void SettleNetAndTax(TDataSet& rows)
{
    const Currency sum = moneyOf(rows.FieldByName(QStringLiteral("TxSum")));
    const Currency rate = moneyOf(rows.FieldByName(QStringLiteral("Taxrate")));
    const Currency net = RoundCurrency2(sum / (Currency::fromInt(1) + rate));
    rows.FieldByName(QStringLiteral("UnTxSum")).SetAsCurrency(net);
    rows.FieldByName(QStringLiteral("Tax")).SetAsCurrency(sum - net);
}

// Adds to what the struct already holds and never resets it, so each recount starts from a fresh
// TPurchaseTotals. Lines of 100.00 added with 1 and rebates of 20.00 added with -1 leave TxSum at
// 80.00. The loop moves a clone, so the user's current row in the grid stays where it is.
void TPurchaseTotals::Add(TDataSet& rows, int sign)
{
    if (!rows.Active()) return;
    TDataSet view;
    view.Clone(rows);
    const Currency by = Currency::fromInt(sign);
    for (view.First(); !view.Eof(); view.Next()) {
        TxSum += moneyOf(view.FieldByName(QStringLiteral("TxSum"))) * by;
        UnTxSum += moneyOf(view.FieldByName(QStringLiteral("UnTxSum"))) * by;
        Tax += moneyOf(view.FieldByName(QStringLiteral("Tax"))) * by;
    }
}

// The labels belong to the strip and the strip to `foot`, so Qt deletes them with the bill's form.
// The names must come in the order Show fills the labels: amount, net, tax.
TPurchaseTotalsBar::TPurchaseTotalsBar(QWidget& foot, const std::array<const char*, 3>& labelNames)
{
    auto* strip = new QFrame(&foot);
    strip->setObjectName(QStringLiteral("panTotals"));
    auto* row = new QHBoxLayout(strip);
    for (size_t i = 0; i < 3; ++i) {
        m_labels[i] = new QLabel(strip);
        m_labels[i]->setObjectName(QString::fromLatin1(labelNames[i]));
        row->addWidget(m_labels[i]);
    }
    row->addStretch();
    if (auto* layout = foot.layout()) layout->addWidget(strip);
    else (new QVBoxLayout(&foot))->addWidget(strip);
}

// Sums and captions are matched by position with m_labels. The English locale fixes the format
// whatever the system's is: 1234567.5 shows as 1,234,567.50.
void TPurchaseTotalsBar::Show(const TPurchaseTotals& totals)
{
    const Currency sums[] = {totals.TxSum, totals.UnTxSum, totals.Tax};
    const char* captions[] = {"金额合计:", "未税金额合计:", "税额合计:"};
    for (size_t i = 0; i < 3; ++i)
        m_labels[i]->setText(QString::fromUtf8(captions[i]) + QLocale(QLocale::English).toString(sums[i].toDouble(), 'f', 2));
}

std::vector<TMasterEditDecl> PurchaseMasterEdits()
{
    return {{QStringLiteral("BlNo"), QStringLiteral("单据号码"), true},
            {QStringLiteral("OperationDt"), QStringLiteral("业务日期")},
            {QStringLiteral("ComNo"), QStringLiteral("公司")},
            {QStringLiteral("DeptNo"), QStringLiteral("部门")},
            {QStringLiteral("EmpNo"), QStringLiteral("业务员")},
            {QStringLiteral("CAUnitNo"), QStringLiteral("供应商")},
            {QStringLiteral("DepotNo"), QStringLiteral("仓库")},
            {QStringLiteral("OperationTypeNo"), QStringLiteral("业务类型")},
            {QStringLiteral("ContractNo"), QStringLiteral("合同号")},
            {QStringLiteral("Batch"), QStringLiteral("项目号")}};
}

// The table has static storage, so the span stays valid for as long as the program runs.
std::span<const FieldCaption> PurchaseBillCaptions() { return Shared; }

// Only a null amount marks a row for removal; a typed 0 stays. This moves the cursor of the
// dataset it is given.
void DropRebateRowsWithoutAmount(TDataSet& rebates)
{
    if (!rebates.Active()) return;
    // The row being typed is closed before the walk. Cancel gives up a new row altogether, while
    // an existing row goes back to its former values and is judged again by the loop below.
    if (rebates.State() == dsEdit || rebates.State() == dsInsert) {
        if (rebates.FieldByName(QStringLiteral("TxSum")).IsNull()) rebates.Cancel();
        else rebates.Post();
    }
    for (rebates.First(); !rebates.Eof();) {
        // After Delete the following row becomes the current one, so Next is called only when the
        // row stays; otherwise every deletion would skip a row.
        if (rebates.FieldByName(QStringLiteral("TxSum")).IsNull()) rebates.Delete();
        else rebates.Next();
    }
}

std::map<QString, Currency> SettleRebateRows(TDataSet& rebates)
{
    std::map<QString, Currency> byBrand;
    TDataSet rows;
    rows.Clone(rebates);
    for (rows.First(); !rows.Eof(); rows.Next()) {
        const TField& rate = rows.FieldByName(QStringLiteral("Taxrate"));
        const double taxRate = rate.IsNull() ? 0.0 : rate.AsFloat();
        const TField& sum = rows.FieldByName(QStringLiteral("TxSum"));
        // The amount is rounded before the net is taken from it, so net, tax and the sum per brand
        // class all start from the same figure in cents.
        const Currency total = RoundCurrency2(sum.IsNull() ? Currency() : sum.AsCurrency());
        const Currency untaxed = RoundCurrency2(Currency::fromDouble(total.toDouble() / (1.0 + taxRate)));
        rows.SettleFieldValue(QStringLiteral("Taxrate"), Variant(taxRate));
        rows.SettleFieldValue(QStringLiteral("TxSum"), Variant(total));
        rows.SettleFieldValue(QStringLiteral("UnTxSum"), Variant(untaxed));
        rows.SettleFieldValue(QStringLiteral("Tax"), Variant(total - untaxed));
        // Brand codes are trimmed, so "A" and "A " share one entry: rows of 60.00 and 40.00 under
        // them give 100.00 for "A". A class seen for the first time starts from zero.
        byBrand[rows.FieldByName(QStringLiteral("BrdClsNo")).AsString().trimmed()] += total;
    }
    return byBrand;
}

} // namespace orvia::modules::purchasing
