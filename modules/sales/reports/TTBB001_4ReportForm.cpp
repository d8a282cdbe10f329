/*
 * Sets up a sales order report over VBB001_04 with receipts, invoices, cost and gross profit. Its
 * choices work at two stages. Those on the condition page go to the procedure, as terms from
 * ConditionText and as the @Apport parameter from SetQueryParams. The shipment and invoice choices
 * on the refresh panel act on rows already read: a change runs refreshShown, which asks the pages
 * to recalculate, and CalcTotals filters the rows before totalling them. Gross profit rate and
 * customer code get special treatment in the totals, the column linking and the field display.
 */
#include "modules/sales/reports/TTBB001_4ReportForm.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/forms/reports/TReportPage.h"
#include "framework/registry/TVQMethodRegist.h"
#include "framework/reports/Aggregates.h"
#include "framework/reports/ReportRecordNode.h"
#include "framework/reports/TreeFilters.h"
#include "framework/reports/levels/ClassLevelSql.h"
#include "platform/db/Field.h"
#include "platform/ui/DisplayFormat.h"
#include "platform/ui/Edits.h"
#include "platform/ui/tree/VQLookUpTreeView.h"
#include "protocol/TParameters.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace orvia::modules::sales {

namespace {

constexpr int CustomerClassLevels = 1;
constexpr int DepartmentLevels = 2;

const QString CustomerClasses = QStringLiteral("SELECT * FROM VAD011_1 ORDER BY NoPath");
// The routine that works out what is left open of the current accounts: (owner, companies, direction "1" receivables).
const QString UnfinishedSums = QStringLiteral("ShowCAUnfinishedSums");
using UnfinishedSumsMethod = void(QWidget*, const QStringList&, const QString&);

const std::vector<TOrderLinesReportForm::TColumn> Columns = {
    {"ComNm", u"公司"}, {"OperationDt", u"业务日期"}, {"DeptNm", u"部门"}, {"EmpNm", u"业务员"}, {"SquareManCode", u"客户编码"},
    {"CAUnitNm", u"客户"}, {"BlNo", u"单据号码"}, {"DirectCustNm", u"直接客户"}, {"OperationTypeName", u"业务类型"},
    {"ContractNo", u"合同号"}, {"Batch", u"项目号"}, {"RecManName", u"制单人"}, {"TxSum", u"订单金额"}, {"SaleTxSum", u"出货金额"},
    {"SaleCost", u"出货成本"}, {"GrossPro", u"毛利"}, {"GrossProRate", u"毛利率"}, {"ArriveSum", u"已收金额"},
    {"UnArriveSum", u"未收金额"}, {"InvoiceSum", u"已开票金额"}, {"InvoiceUnSum", u"未开票金额"}, {"Memo", u"备注"},
    {"SaleTax", u"出货税额"}, {"SaleUnTxSum", u"出货未税金额"}};

QCheckBox* checkBox(QWidget* parent, QHBoxLayout& row, const char* name, const char* caption)
{
    auto* box = new QCheckBox(QString::fromUtf8(caption), parent);
    box->setObjectName(QString::fromLatin1(name));
    row.addWidget(box);
    return box;
}

} // namespace

TTBB001_4ReportForm::TTBB001_4ReportForm(QWidget* parent) : TOrderLinesReportForm(Columns, parent)
{
    NameReport("TTBB001_4ReportForm", "销售订单统计表", "RBB001_04;1");
    AddDateRange();
    AddCompanyDeptEmp();
    qCust = AddChooser("qCust", "客户:", "VAF120_WLDW");
    CustClassTree = AddTree("CustClassTree", "客户分类:", CustomerClasses, "ClsNoPath");
    DirectCustNo = AddChooser("DirectCustNo", "直接客户:", "VAF120_4");
    DirectCustNo->setFilter(QStringLiteral("SquareManTypeNo = 'WLDW'"));
    DirectCustNo->setFiltered(true);
    qOperationTypeNo = AddChooser("qOperationTypeNo", "业务类型:", "TAF080_All", Rights::OperationTypes);
    qOperationTypeNo->setFilter(QStringLiteral("BlkindNo = 'TBB001'"));
    qOperationTypeNo->setFiltered(true);

    auto* states = new QHBoxLayout;
    HXState1 = checkBox(TabSheet1, *states, "HXState1", "未收");
    HXState2 = checkBox(TabSheet1, *states, "HXState2", "未收完");
    HXState3 = checkBox(TabSheet1, *states, "HXState3", "已收");
    HXStateAll = checkBox(TabSheet1, *states, "HXStateAll", "全部");
    HXStateAll->setChecked(true);
    ConditionRows()->addRow(QStringLiteral("收款状态:"), states);
    for (QCheckBox* box : {HXState1, HXState2, HXState3, HXStateAll})
        connect(box, &QCheckBox::clicked, this, [this, box] { ActHXAllClickExecute(box); });

    auto* open = new QHBoxLayout;
    CheckVerifySum = checkBox(TabSheet1, *open, "CheckVerifySum", "按核销关系");
    CheckApport = checkBox(TabSheet1, *open, "CheckApport", "按先后顺序");
    // Exactly one of the two boxes is on from here. The handlers below keep it so: clicking one
    // sets the other to the opposite, so switching one off switches the other on.
    CheckVerifySum->setChecked(true);
    auto* sum = new QPushButton(QStringLiteral("计算"), TabSheet1);
    sum->setObjectName(QStringLiteral("ActSumUnfinished"));
    sum->setToolTip(QStringLiteral("计算应收分摊未结"));
    // Shown only where the calculation of open current accounts is installed.
    sum->setVisible(TVQMethodRegist::GetMethod<UnfinishedSumsMethod>(UnfinishedSums) != nullptr);
    connect(sum, &QPushButton::clicked, this, [this] { ActSumUnfinishedExecute(); });
    open->addWidget(sum);
    ConditionRows()->addRow(QStringLiteral("未结金额取数方式:"), open);
    // The two ways exclude each other.
    connect(CheckVerifySum, &QCheckBox::clicked, this, [this](bool on) { CheckApport->setChecked(!on); });
    connect(CheckApport, &QCheckBox::clicked, this, [this](bool on) { CheckVerifySum->setChecked(!on); });

    // Builds one captioned radio row on the refresh panel. The first item is chosen before the
    // signal is connected, so setting it up cannot start a recalculation while ShipmentState or
    // InvoiceState is still unassigned.
    const auto refreshChoice = [this](const char* name, const char* caption, const QStringList& items) {
        auto* row = new QWidget(PanelRefresh);
        auto* layout = new QHBoxLayout(row);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(new QLabel(QString::fromUtf8(caption), row));
        auto* radio = new TRadioGroup(QString(), row);
        radio->setObjectName(QString::fromLatin1(name));
        radio->setItems(items);
        radio->setColumns(int(items.size()));
        radio->setItemIndex(0);
        layout->addWidget(radio);
        PanelRefresh->layout()->addWidget(row);
        connect(radio, &TRadioGroup::itemIndexChanged, this, [this](int) { refreshShown(); });
        return radio;
    };
    ShipmentState = refreshChoice("ShipmentState", "出货情况:", {QStringLiteral("全部"), QStringLiteral("货已结"), QStringLiteral("货未结")});
    InvoiceState = refreshChoice("InvoiceState", "开票情况:", {QStringLiteral("全部"), QStringLiteral("票已结"), QStringLiteral("票未结")});
}

// Keeps the "全部" box in step with the three state boxes. Clicking it clears the three and leaves
// it checked, even if the click had just switched it off. Otherwise it is on when none or all
// three are checked: one or two checked turn it off, and clearing the last turns it on again. The
// handler hangs on clicked, which setChecked does not emit, so the changes made here do not call
// it again.
void TTBB001_4ReportForm::ActHXAllClickExecute(QCheckBox* clicked)
{
    if (clicked == HXStateAll) {
        HXStateAll->setChecked(true);
        for (QCheckBox* box : {HXState1, HXState2, HXState3}) box->setChecked(false);
        return;
    }
    const int checked = int(HXState1->isChecked()) + int(HXState2->isChecked()) + int(HXState3->isChecked());
    HXStateAll->setChecked(checked == 0 || checked == 3);
}

// The routine is looked up again at each click, and nothing happens if it is not registered. It
// gets the company keys as the chooser gives them now.
void TTBB001_4ReportForm::ActSumUnfinishedExecute()
{
    if (const auto* method = TVQMethodRegist::GetMethod<UnfinishedSumsMethod>(UnfinishedSums))
        (*method)(this, Keys(*qCom), QStringLiteral("1"));
}

void TTBB001_4ReportForm::InitGroupItems(TSelectItems& items)
{
    SetDateGroupItem(items.Add(), QStringLiteral("OperationDt"), QStringLiteral("业务日期"));
    AddPlainItem(items, "ComNo", "ComNm", u"公司", true);
    AddDepartmentItem(items, "Dept", DepartmentLevels);
    AddPlainItem(items, "EmpNo", "EmpNm", u"业务员");
    AddPlainItem(items, "CAUnitNo", "CAUnitNm", u"客户", true);
    AddPlainItem(items, "DirectCustNo", "DirectCustNm", u"直接客户");
    AddCustomerClassItems(items, CustomerClassLevels);
    AddPlainItem(items, "OperationTypeNo", "OperationTypeName", u"业务类型");
}

// The state boxes are read directly and "全部" is not: with it alone checked no BlState term is
// added, while checking all three states adds one listing 1, 2 and 3.
QString TTBB001_4ReportForm::ConditionText()
{
    ReportTerms terms;
    AddDateTerms(terms, "OperationDt");
    AddKeysTerm(terms, *qOperationTypeNo, "OperationTypeNo");
    AddKeysTerm(terms, *qCom, "ComNo");
    AddKeysTerm(terms, *qEmp, "EmpNo");
    AddKeysTerm(terms, *qCust, "CAUnitNo");
    AddKeysTerm(terms, *DirectCustNo, "DirectCustNo");
    AddDepartmentTerm(terms, *ReportDeptNo);
    AddCustomerClassTerm(terms, *CustClassTree);
    // The receipt states checked; none of the three: every state.
    QStringList states;
    for (const auto& [box, state] : {std::pair{HXState1, "1"}, {HXState2, "2"}, {HXState3, "3"}})
        if (box->isChecked()) states << QString::fromLatin1(state);
    if (!states.isEmpty()) terms.Add({ReportTerm::In, QStringLiteral("BlState"), states});
    AddBillStateTerm(terms, QStringLiteral("TBB001"));
    return terms.Text();
}

// The left joins keep orders whose customer or department has no row in the class-level queries;
// their level columns are then null.
void TTBB001_4ReportForm::GetViewSql(TSelectItems& items, QString& sql)
{
    sql = QStringLiteral("select TMP.*,cust.*,Dept.* from VBB001_04 AS TMP left join (") + BuildCustomerClassSql(items, CustomerClassLevels) +
          QStringLiteral(") as cust on cust.CAUnitNo_2=TMP.CAUnitNo left join (") + BuildDeptLevelSql(items, DepartmentLevels, 2) +
          QStringLiteral(") as Dept on Dept.DeptNo_2=TMP.DeptNo ");
}

// True asks for the open amounts "按先后顺序", false for "按核销关系". One box is enough to read because the
// two exclude each other.
void TTBB001_4ReportForm::SetQueryParams(TParameters& params, bool emptyRun)
{
    TOrderLinesReportForm::SetQueryParams(params, emptyRun);
    params.ParamByName(QStringLiteral("@Apport")).SetValue(CheckApport->isChecked());
}

// The rate is divided from the group's sums, not averaged: profits of 20 on 100 and 30 on 300 give
// 50 / 400 = 12.5%, where the mean of the two rates would be 15%. Both SaleUnTxSum and GrossPro
// are therefore summed as well.
void TTBB001_4ReportForm::InitTotalVariants(TAggregateList& list)
{
    TOrderLinesReportForm::InitTotalVariants(list);
    for (const char* sum : {"TxSum", "SaleTxSum", "SaleUnTxSum", "SaleCost", "GrossPro", "UnArriveSum", "ArriveSum", "InvoiceSum", "InvoiceUnSum"})
        list.Add<TSumVariant>(QString::fromLatin1(sum));
    // A group's rate is its gross profit over what it sold without tax.
    list.Add<TDivisionVariant>(QStringLiteral("GrossProRate"), QStringLiteral("SaleUnTxSum"), QStringLiteral("GrossPro"));
    list.Add<TDownVariant>(QStringLiteral("SquareManCode"), QString(), false);
}

// Columns other than SquareManCode keep the include value they came with. The code is included
// only if the last group field is the customer name: "ComNm,CAUnitNm" passes, "CAUnitNm,EmpNm"
// does not, and neither does an empty group list.
void TTBB001_4ReportForm::CanLinkColumn(TVariant& aggregate, bool& include)
{
    // A customer's code belongs to a group of one customer.
    if (aggregate.EffectField.compare(u"SquareManCode", Qt::CaseInsensitive) != 0) return;
    const QStringList groups = GetGroupFieldList(GroupItems).split(u',', Qt::SkipEmptyParts);
    include = !groups.isEmpty() && groups.last().compare(u"CAUnitNm", Qt::CaseInsensitive) == 0;
}

// The field holds a fraction and only its displayed text is a percentage: 0.125 shows as "12.50%",
// and null as "0.00%".
void TTBB001_4ReportForm::SetupFieldEvents(TDataSet& dataSet)
{
    TOrderLinesReportForm::SetupFieldEvents(dataSet);
    if (TField* rate = dataSet.FindField(QStringLiteral("GrossProRate")))
        rate->OnGetText.add([](TField& f, QString& text, bool) {
            text = formatFloat(QStringLiteral("##,##0.00"), (f.IsNull() ? 0.0 : f.AsFloat()) * 100) + u'%';
        });
}

// The order matters. All nodes are shown first, so rows hidden by an earlier choice come back;
// then the filters run, and the totals come last so that they follow the filters. Both filters
// work on the same rows, so the two choices combine. Item 0 of either radio skips its filter, item
// 1 is the settled case and item 2 the open one. Without a root or an active result set there is
// nothing to do.
void TTBB001_4ReportForm::CalcTotals(const TAggregateList& aggregates, TReportRecordNode& node)
{
    TRecordNode* root = node.Root();
    if (!root || !node.ResultSet || !node.ResultSet->Active()) return;
    TDataSet& rows = *node.ResultSet;
    ShowAllNodes(root);
    // Goods: settled when nothing is left to deliver (LeaveNum null). Invoices: settled when nothing is left to invoice.
    if (const int shipment = ShipmentState->ItemIndex(); shipment > 0)
        FilterRowsByField(rows, QStringLiteral("LeaveNum"), Variant(), root, shipment == 1 ? 1 : 2, true);
    if (const int invoice = InvoiceState->ItemIndex(); invoice > 0)
        FilterRowsByField(rows, QStringLiteral("InvoiceUnSum"), Variant(0), root, invoice == 1 ? 1 : 2, true);
    CalcNodeTotalsFromProc(rows, root, aggregates);
}

// Pages may still be null when a choice changes, hence the check. The panel's child widgets are
// repainted in either case.
void TTBB001_4ReportForm::refreshShown()
{
    if (Pages) Pages->Recalculate();
    for (QWidget* w : PanelRefresh->findChildren<QWidget*>()) w->update();
}

} // namespace orvia::modules::sales
