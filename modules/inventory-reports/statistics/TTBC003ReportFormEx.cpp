/*
 * Sets up a report of sales lines: the constructor lays out the condition page, ConditionText
 * turns its controls into the filter text, and GetViewSql joins class and project levels onto
 * VBC003_01. The day field picked in DateGroup is kept in m_dateKind, which the date group item,
 * the date terms and the @DateKind parameter read, so the three stay in step. The derived form
 * gives itself other names and, through AccountedCost, sends 1 instead of 0 as @CostFlag.
 */
#include "modules/inventory-reports/statistics/TTBC003ReportFormEx.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/datamodules/FunctionSwitches.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/reports/TFrameSelectBox.h"
#include "framework/reports/Aggregates.h"
#include "framework/reports/levels/ClassLevelSql.h"
#include "protocol/TParameters.h"
#include "platform/ui/Edits.h"
#include "platform/ui/tree/VQLookUpTreeView.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>

namespace orvia::modules::inventory_reports {

namespace {

// The kinds of levels the lines' query joins.
constexpr int ProductClassLevels = 1;
// These numbers tie a group item to its SQL: the one given when the item is added must also go to
// the matching level builder in GetViewSql, and no two kinds of levels may share one.
constexpr int CustomerClassLevels = 2;
constexpr int DepartmentLevels = 3;
constexpr int ProjectLevels = 4;

// Feeds the bill kind chooser as well as the party and bill state terms of ConditionText, so a
// kind added here reaches the page and the filter together.
const QStringList Kinds = {QStringLiteral("TBC003"), QStringLiteral("TBC003_2"), QStringLiteral("TBC003_3"), QStringLiteral("TBC003_5")};

// The totals in InitTotalVariants go by these field names, so renaming one here means renaming it
// there and in the query.
const std::vector<TStockStatisticsForm::TColumn> Columns = {
    {"ComNm", u"公司"}, {"DeptNm", u"部门"}, {"CAUnitNm", u"结算人"}, {"OperationDt", u"业务日期"}, {"Num", u"数量"}, {"Taxrate", u"税率"},
    {"Tax", u"税额"}, {"Price", u"单价"}, {"TxSum", u"含税金额"}, {"UnTxSum", u"未税金额"}, {"ShiftToBN", u"转入单号"},
    {"ShiftToBlKindName", u"转入单据种类"}, {"BlKindName", u"单据种类"}, {"MainMeasUnitName", u"单位"}, {"ClsName", u"商品类别"},
    {"PrdWithinNo", u"商品内码"}, {"PrdNm", u"商品名称"}, {"PrdBrdNm", u"商品品牌"}, {"DepotName", u"仓库"}, {"EmpNm", u"业务员"},
    {"BlNo", u"单据号码"}, {"SaleCost", u"销售成本"}, {"CBDJ", u"成本单价"}, {"XHML", u"销售毛利"}, {"MLL_2", u"毛利率"},
    {"ConsultCost", u"核算成本"}, {"BrdClsName", u"品牌类别"}, {"PrdCatenaName", u"商品系列"}, {"ContractNo", u"合同号"},
    {"ContractName", u"合同名称"}, {"ProjNo", u"项目号"}, {"ProjNm", u"项目"}, {"OperationTypeName", u"业务类型"}, {"PrdCode", u"商品编码"},
    {"AddupTurnNum", u"累计已退数量"}, {"AddupOutInNum", u"已出库数量"}, {"RecManName", u"制单人"}, {"VerifyDt", u"核销日期"},
    {"CCostTotal", u"成本合计"}, {"PayTotal", u"已收金额"}, {"UnPayTotal", u"未收金额"}, {"Memo", u"备注"}, {"ReceiveGoodsAddress", u"收货地址"}};

// Anything but 1 falls back to the business day.
const char* dateFieldOf(int kind) { return kind == 1 ? "VerifyDt" : "OperationDt"; }

} // namespace

TTBC003ReportFormEx::TTBC003ReportFormEx(QWidget* parent) : TStockStatisticsForm(Columns, parent)
{
    NamePurchaseReport("TTBC003ReportFormEx", "销售明细表", "RBC003_02_Ex;1", "TBC003");
    DateGroup = AddRadio("DateGroup", "日期:", {QStringLiteral("业务日期"), QStringLiteral("核销日期:")}, {QStringLiteral("0"), QStringLiteral("1")});
    connect(DateGroup, &TRadioGroup::itemIndexChanged, this, [this](int) { dateKindChanged(); });
    AddDateRange("起止日期:");
    AddBillKinds(Kinds);
    AddCompanyDeptEmp();
    AddCompanyDepot("仓库:");
    qCust = AddChooser("qCust", "结算人:", "VAF120_4_PRE");
    // The party type choice takes qCust by reference, so the chooser has to be made first. The
    // first choice has a blank as its value, and readers trim it before comparing.
    SquareManTypeNo = AddPartyType("结算人类型:", {QStringLiteral("全部"), QStringLiteral("客户"), QStringLiteral("公司")},
                                   {QStringLiteral(" "), QStringLiteral("WLDW"), QStringLiteral("GS")}, *qCust,
                                   {QStringLiteral("GS"), QStringLiteral("WLDW")});
    CustClassTree = AddTree("CustClassTree", "客户分类:", QStringLiteral("SELECT * FROM VAD011_1 ORDER BY NoPath"), "ClsNoPath");
    // Matches the start, when the party type is not yet WLDW. The handler below opens the tree for
    // customers, and ConditionText looks at whether it is enabled.
    CustClassTree->setEnabled(false);
    connect(SquareManTypeNo, &TRadioGroup::itemIndexChanged, this,
            [this](int) { CustClassTree->setEnabled(SquareManTypeNo->Value().trimmed() == u"WLDW"); });
    QContractNo = new QLineEdit(TabSheet1);
    QContractNo->setObjectName(QStringLiteral("QContractNo"));
    ConditionRows()->addRow(QStringLiteral("合同号:"), QContractNo);
    QBatch = AddChooser("QBatch", "项目:", "TAF081");
    AddProductConditions();
    auto* states = new QHBoxLayout;
    ReceiptStates.All = AddBox(*states, "SKState1", "全部");
    // The object names count up in screen order while the State members count down: SKState2 is
    // State3 (received), SKState4 is State1 (not received).
    ReceiptStates.State3 = AddBox(*states, "SKState2", "已收");
    ReceiptStates.State2 = AddBox(*states, "SKState3", "未收完");
    ReceiptStates.State1 = AddBox(*states, "SKState4", "未收");
    ReceiptStates.All->setChecked(true);
    ConditionRows()->addRow(QStringLiteral("收款状态:"), states);
    // The clicked signal comes from the user and not from setChecked, so changing other boxes in
    // code does not come back through this handler.
    for (QCheckBox* box : {ReceiptStates.State1, ReceiptStates.State2, ReceiptStates.State3, ReceiptStates.All})
        connect(box, &QCheckBox::clicked, this, [this, box] { ReceiptStates.Clicked(box); });
}

void TTBC003ReportFormEx::FormCreate()
{
    TStockStatisticsForm::FormCreate();
    ShowDateKindWhereVerified(DateGroup);
}

// Stores the kind first, because the group field and caption set next are derived from it. Index 1
// gives 1, and any other index, also -1 for no choice, gives 0.
void TTBC003ReportFormEx::dateKindChanged()
{
    m_dateKind = DateGroup->ItemIndex() == 1 ? 1 : 0;
    SetDateGroupField(m_dateKind == 1 ? QStringLiteral("核销日期") : QStringLiteral("业务日期"), QString::fromLatin1(dateFieldOf(m_dateKind)));
    // The choice can change while there is no select box yet, hence the test.
    if (frmSelectBox) frmSelectBox->RefreshLists();
}

void TTBC003ReportFormEx::InitGroupItems(TSelectItems& items)
{
    // Takes the day from m_dateKind rather than a fixed field, so a list built after the user
    // switched still groups by the day in force.
    SetDateGroupItem(items.Add(), QString::fromLatin1(dateFieldOf(m_dateKind)), m_dateKind == 1 ? QStringLiteral("核销日期") : QStringLiteral("业务日期"));
    AddPlainItem(items, "ComNo", "ComNm", u"公司");
    AddDepartmentItem(items, "Dept", DepartmentLevels);
    AddPlainItem(items, "EmpNo", "EmpNm", u"业务员");
    AddPlainItem(items, "CAUnitNo", "CAUnitNm", u"结算人");
    AddPlainItem(items, "BlKindNo", "BlKindName", u"单据种类");
    // BlNo_2 is the alias GetViewSql gives the bill number; the two must be renamed together.
    AddPlainItem(items, "BlNo_2", "BlNo", u"单据号码");
    AddPlainItem(items, "OperationTypeNo", "OperationTypeName", u"业务类型");
    AddPlainItem(items, "DepotNo", "DepotName", u"仓库");
    AddProductItems(items, ProductClassLevels, true);
    AddCustomerClassItems(items, CustomerClassLevels);
    TSelectItem& projects = AddPlainItem(items, "PrjProjNo", "PrjProjNm", u"项目");
    projects.TagName = QStringLiteral("Prj");
    projects.GroupIndex = ProjectLevels;
    // One period more than the depth of the project tree, so a tree three levels deep gives four.
    projects.SetPeriodCount(TreeDepth(QStringLiteral("SELECT NoPath FROM TDF005 WHERE NoPath IS NOT NULL"), "NoPath") + 1);
    AddPlainItem(items, "ContractNo", "ContractNo", u"合同号");
}

void TTBC003ReportFormEx::InitTotalVariants(TAggregateList& list)
{
    TStockStatisticsForm::InitTotalVariants(list);
    for (const char* sum : {"SaleCost", "Num", "TxSum", "UnTxSum", "Tax", "PayTotal", "UnPayTotal", "XHML", "CCostTotal"})
        list.Add<TSumVariant>(QString::fromLatin1(sum));
    // The divisor is named before the dividend: the rate is margin over untaxed amount, taken from
    // a group's sums. Margins of 20 on 100 and 30 on 300 give 50 / 400 = 0.125, not the 0.15 an
    // average of the two rates would give.
    list.Add<TDivisionVariant>(QStringLiteral("MLL_2"), QStringLiteral("UnTxSum"), QStringLiteral("XHML"));
    list.Add<TDownVariant>(QStringLiteral("PrdCode"), QString(), false);
}

// Left joins keep lines whose customer has no class or whose Batch has no project. Both level
// queries go in through one two-argument arg call, which replaces in a single pass, so a percent
// sign followed by a digit in the first text is not mistaken for a placeholder.
void TTBC003ReportFormEx::GetViewSql(TSelectItems& items, QString& sql)
{
    sql = LinesWithLevels(items, "VBC003_01", DepartmentLevels, ProductClassLevels,
                          QStringLiteral(", VBC003_01.BlNo AS BlNo_2, cust.*, Proj.*, VBC003_01.Batch AS ProjNo, TDF005.ProjName AS ProjNm"),
                          QStringLiteral(" LEFT OUTER JOIN TDF005 ON TDF005.ProjNo = VBC003_01.Batch LEFT JOIN (%1) AS cust ON "
                                         "cust.CAUnitNo_2 = VBC003_01.CAUnitNo LEFT OUTER JOIN (%2) AS Proj ON Proj.ProjNo_2 = VBC003_01.Batch")
                              .arg(BuildCustomerClassSql(items, CustomerClassLevels), BuildProjectLevelSql(items, ProjectLevels, 2)));
}

void TTBC003ReportFormEx::SetQueryParams(TParameters& params, bool emptyRun)
{
    TStockStatisticsForm::SetQueryParams(params, emptyRun);
    params.ParamByName(QStringLiteral("@CostFlag")).SetValue(Variant(AccountedCost() ? 1 : 0));
    params.ParamByName(QStringLiteral("@DateKind")).SetValue(Variant(m_dateKind));
}

QString TTBC003ReportFormEx::ConditionText()
{
    ReportTerms terms;
    AddDateTerms(terms, dateFieldOf(m_dateKind));
    AddPartyLineTerms(terms, *qCust, Kinds);
    // Asking up to the window ignores the window's own state: a class still filters if the whole
    // window happens to be disabled, but not if the tree was switched off for the party type.
    if (CustClassTree->isEnabledTo(window())) AddCustomerClassTerm(terms, *CustClassTree);
    // With no state chosen no term is added, so receipts do not limit the lines.
    if (const QStringList states = ReceiptStates.Chosen(); !states.isEmpty())
        terms.Add({ReportTerm::In, QStringLiteral("BlState"), states});
    if (const QString contract = QContractNo->text().trimmed(); !contract.isEmpty())
        terms.Add({ReportTerm::Contains, QStringLiteral("ContractNo"), {contract}});
    AddKeysTerm(terms, *QBatch, "Batch");
    AddBillStatesTerm(terms, Kinds.join(u','));
    return terms.Text();
}

// The base constructor has already set its own names, so these must come after it. AccountedCost
// is asked when a query runs, not during construction, so the override takes effect.
TTBC003_1ReportFormEx::TTBC003_1ReportFormEx(QWidget* parent) : TTBC003ReportFormEx(parent)
{
    NamePurchaseReport("TTBC003_1ReportFormEx", "核算商品销售统计表", "RBC003_02_Ex;1", "TBC003");
}

} // namespace orvia::modules::inventory_reports
