/*
 * Reports sales as whole bills: billsSql computes signed amounts, receipt, invoice and overdue
 * fields for a bill, and GetViewSql wraps it with customer class, department and project levels.
 * ConditionText filters on the fields and state codes billsSql produces, so both must change
 * together. The party type decides whether customer classes can be filtered or grouped by, and
 * m_dateKind which day the grouping and date terms use. CheckQueryConditions has to pass before a
 * query, because the overdue days are later converted without another check.
 */
#include "modules/inventory-reports/statistics/TTBC003_5ReportForm.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/datamodules/FunctionSwitches.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/reports/TFrameSelectBox.h"
#include "framework/reports/Aggregates.h"
#include "framework/reports/levels/ClassLevelSql.h"
#include "platform/ui/Edits.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/tree/VQLookUpTreeView.h"
#include "protocol/TParameters.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace orvia::modules::inventory_reports {

namespace {

constexpr int DepartmentLevels = 1;
// InitGroupItems marks the customer class items with this number, partyTypeChanged finds them
// again by it, and GetViewSql passes it to the level builder.
constexpr int CustomerClassLevels = 2;
constexpr int ProjectLevels = 3;

// Offered in the kind chooser and reused for the bill state term, so the page and the filter cover
// the same kinds.
const QStringList Kinds = {QStringLiteral("TBC003"), QStringLiteral("TBC003_2"), QStringLiteral("TBC003_3"), QStringLiteral("TBC003_4"),
                           QStringLiteral("TBC003_5")};

// OutAccountDate holds a number of days, not a date, which is why its bounds are compared as
// integers.
const std::vector<TStockStatisticsForm::TColumn> Columns = {
    {"ComNm", u"公司"}, {"DeptNm", u"部门"}, {"EmpNm", u"业务员"}, {"CAUnitNm", u"结算人"}, {"OperationDt", u"业务日期"},
    {"RecManName", u"制单人"}, {"SquareManCode", u"结算人编码"}, {"SquareManTypeName", u"结算人类型"}, {"ShiftToBlKindName", u"转入单据种类"},
    {"ReceiveGoodsAddress", u"收货地址"}, {"ShiftToBN", u"转入单号"}, {"ContractNo", u"合同号"}, {"ContractName", u"合同名称"},
    {"Batch", u"项目号"}, {"ProjNm", u"项目"}, {"OperationTypeName", u"业务类型"}, {"BlKindName", u"单据种类"}, {"BlNo", u"单据号码"},
    {"InvVerifyNo", u"发票核销号"}, {"MoneyVerifyNo", u"收款核销号"}, {"GathTypeMark", u"收入类型"}, {"TxSum", u"含税金额"},
    {"UnTxSum", u"未税金额"}, {"Tax", u"税额"}, {"SaleCost", u"销售成本"}, {"GrossPro", u"毛利"}, {"GrossProRate", u"毛利率"},
    {"ArriveSum", u"已收金额"}, {"NoVerifySum", u"未收金额"}, {"InvoiceSum", u"已开票金额"}, {"InvoiceUnSum", u"未开票金额"},
    {"VerifyDt", u"核销日期"}, {"OutAccountDate", u"逾期天数"}, {"Memo", u"备注"}, {"IfoverdueStateName", u"逾期状态"}};

// VerifyDt is the latest verification day of a bill and is null where there is none, so a date
// range on it leaves unverified bills out.
const char* dateFieldOf(int kind) { return kind == 1 ? "VerifyDt" : "OperationDt"; }

// The bills as whole bills: a return's amounts negative; what is received
// as the current account tells it, what is invoiced as the invoices made out
// on the bill's invoice verification; the days overdue from the day payment
// fell due, the state 1 while overdue and something is open.
QString billsSql(bool accountedCost)
{
    // The sign goes in front of whole expressions, so a return undoes a sale in the sums. A return
    // of 113 with tax, 100 without and a cost of 80 gives -113, -100 and a margin of -(100 - 80) =
    // -20.
    const QString sign = QStringLiteral("CASE WHEN B.BlKindNo IN ('TBC003_2', 'TBC003_5') THEN -1 ELSE 1 END");
    // A missing cost counts as 0, which makes the margin the full untaxed amount instead of null.
    // The accounted cost is summed from the absolute values of the lines, so that the sign above
    // is applied just once.
    const QString cost = accountedCost ? QStringLiteral("COALESCE(LC.ConsultCost, 0)") : QStringLiteral("COALESCE(B.SaleCost, 0)");
    // The cost, verification and invoice subqueries are grouped by their join keys, so they cannot
    // multiply a bill, and left joins keep bills that have no match. A blank InvVerifyNo is made
    // null before the cast, as it would otherwise become 0. A bill of 100 with 40 invoiced shows
    // 40 and 60 and state '0'; state '1' needs the invoiced sum to equal the bill and a
    // verification number to be present. Overdue days count up to today and are negative before
    // the due day. A receipt state other than 0 or 1, null included, counts as KWJ.
    return QStringLiteral(
               "SELECT B.ID, B.BlKindNo, B.BlKindName, B.BlNo, B.OperationDt, VD.VerifyDt, B.ComNo, B.ComNm, B.DeptNo, B.DeptNm, B.EmpNo, B.EmpNm, "
               "B.DepotNo, B.DepotName, B.SquareManTypeNo, B.SquareManTypeName, B.CAUnitNo, B.CAUnitNm, U.CAUnitCode AS SquareManCode, "
               "B.ContractNo, CAST(NULL AS VARCHAR(100)) AS ContractName, B.ShiftToBlKindNo, B.ShiftToBlKindName, B.ShiftToBN, B.RecManNo, "
               "B.RecManName, B.BlProcStateNo, B.OperationTypeNo, O.OperationTypeName, B.InvVerifyNo, CAST(NULL AS VARCHAR(30)) AS MoneyVerifyNo, "
               "B.Batch, TDF005.ProjName AS ProjNm, B.Memo, B.AddMessage AS ReceiveGoodsAddress, "
               "CASE WHEN B.BlKindNo = 'TBC003_4' THEN 'FWF' ELSE 'CPXS' END AS GathTypeNo, "
               "CASE WHEN B.BlKindNo = 'TBC003_4' THEN '服务费' ELSE '产品销售' END AS GathTypeMark, CAST(NULL AS VARCHAR(20)) AS TaxKind, "
               "%1 * B.TxSum AS TxSum, %1 * B.UnTxSum AS UnTxSum, %1 * B.Tax AS Tax, %1 * %2 AS SaleCost, %1 * (B.UnTxSum - %2) AS GrossPro, "
               "%1 * COALESCE(B.GotMoney, 0) AS ArriveSum, %1 * (B.TxSum - COALESCE(B.GotMoney, 0)) AS NoVerifySum, "
               "%1 * COALESCE(NV.Invoiced, 0) AS InvoiceSum, %1 * (B.TxSum - COALESCE(NV.Invoiced, 0)) AS InvoiceUnSum, "
               "CASE WHEN B.TxSum = COALESCE(NV.Invoiced, 0) AND B.InvVerifyNo IS NOT NULL THEN '1' ELSE '0' END AS InvoiceStateNo, "
               "CASE B.GathStateNo WHEN 0 THEN 'KYJ' WHEN 1 THEN 'KBFJ' ELSE 'KWJ' END AS moneyverifystateno, "
               "DATEDIFF(day, B.YSDate, GETDATE()) AS OutAccountDate, B.IfoverdueState AS IfoverdueStateNo, B.IfoverdueStateName "
               "FROM VBC003 B LEFT OUTER JOIN TAF071 U ON U.CAUnitNo = B.CAUnitNo LEFT OUTER JOIN TAF080 O ON O.OperationTypeNo = B.OperationTypeNo "
               "LEFT OUTER JOIN TDF005 ON TDF005.ProjNo = B.Batch "
               "LEFT OUTER JOIN (SELECT BlKindNo, BlNo, SUM(ABS(ConsultCost)) AS ConsultCost FROM VBC003_01 GROUP BY BlKindNo, BlNo) LC "
               "ON LC.BlKindNo = B.BlKindNo AND LC.BlNo = B.BlNo "
               "LEFT OUTER JOIN (SELECT P.BlKindNo, P.BlNo, MAX(C.VerifyDt) AS VerifyDt FROM TCC010 P INNER JOIN TCC009 C ON "
               "C.MoneyVerifyNo = P.MoneyVerifyNo GROUP BY P.BlKindNo, P.BlNo) VD ON VD.BlKindNo = B.BlKindNo AND VD.BlNo = B.BlNo "
               "LEFT OUTER JOIN (SELECT InvVerifyNo, SUM(ISNULL(MakeOutSum, 0)) AS Invoiced FROM TBB004 WHERE InvVerifyNo IS NOT NULL "
               "GROUP BY InvVerifyNo) NV ON NV.InvVerifyNo = CAST(NULLIF(LTRIM(RTRIM(B.InvVerifyNo)), '') AS INTEGER)")
        .arg(sign, cost);
}

} // namespace

TTBC003_5ReportForm::TTBC003_5ReportForm(QWidget* parent) : TStockStatisticsForm(Columns, parent)
{
    NamePurchaseReport("TTBC003_5ReportForm", "销售统计表", "RBC003_05_Ex;1", "TBC003");
    DateGroup = AddRadio("DateGroup", "日期:", {QStringLiteral("业务日期"), QStringLiteral("核销日期:")}, {QStringLiteral("0"), QStringLiteral("1")});
    // The kind is stored before the group field is set from it, and the lists are refreshed last
    // so that they show the new field. The select box may not exist yet.
    connect(DateGroup, &TRadioGroup::itemIndexChanged, this, [this](int) {
        m_dateKind = DateGroup->ItemIndex() == 1 ? 1 : 0;
        SetDateGroupField(m_dateKind == 1 ? QStringLiteral("核销日期") : QStringLiteral("业务日期"), QString::fromLatin1(dateFieldOf(m_dateKind)));
        if (frmSelectBox) frmSelectBox->RefreshLists();
    });
    AddDateRange("起止日期:");
    AddBillKinds(Kinds);
    AddCompanyDeptEmp();
    qRecManNo = AddChooser("qRecManNo", "制单人:", "TAF074_All");
    // The codes are the ones billsSql gives as GathTypeNo: FWF for TBC003_4, CPXS for the other
    // kinds. The blank stands for no limit.
    GathTypeNo = AddRadio("GathTypeNo", "收入类型:", {QStringLiteral("全部"), QStringLiteral("产品销售"), QStringLiteral("服务费")},
                          {QStringLiteral(" "), QStringLiteral("CPXS"), QStringLiteral("FWF")});
    // Set before the handler is connected, so this first choice does not run it.
    GathTypeNo->setItemIndex(0);
    // Another income type leaves the kind and business type chosen behind.
    connect(GathTypeNo, &TRadioGroup::itemIndexChanged, this, [this](int) {
        qBlKindNo->SetValue(QString());
        qOperationTypeNo->SetValue(QString());
    });
    qCust = AddChooser("qCust", "结算人:", "VAF120_4_PRE");
    // Needs qCust to exist, as it is passed by reference.
    SquareManTypeNo = AddPartyType("结算人类型:", {QStringLiteral("全部"), QStringLiteral("客户"), QStringLiteral("公司")},
                                   {QStringLiteral(" "), QStringLiteral("WLDW"), QStringLiteral("GS")}, *qCust,
                                   {QStringLiteral("GS"), QStringLiteral("WLDW")});
    QCustCls = AddTree("QCustCls", "客户分类:", QStringLiteral("SELECT * FROM VAD011_1 ORDER BY NoPath"), "ClsNoPath");
    // The tree stays closed until the party type is WLDW; partyTypeChanged opens and closes it.
    QCustCls->setEnabled(false);
    connect(SquareManTypeNo, &TRadioGroup::itemIndexChanged, this, [this](int) { partyTypeChanged(); });
    QBatch = AddChooser("QBatch", "项目:", "TAF081");
    QContractNo = new QLineEdit(TabSheet1);
    QContractNo->setObjectName(QStringLiteral("QContractNo"));
    ConditionRows()->addRow(QStringLiteral("合同号:"), QContractNo);

    AddStateBoxes(ReceiptStates, "收款状态:", {"SKState1", "SKState2", "SKState3", "SKState4"}, {"全部", "已收", "未收完", "未收"});
    auto* overdue = new QHBoxLayout;
    OutAccountFDt = new QLineEdit(TabSheet1);
    OutAccountFDt->setObjectName(QStringLiteral("OutAccountFDt"));
    OutAccountTDt = new QLineEdit(TabSheet1);
    OutAccountTDt->setObjectName(QStringLiteral("OutAccountTDt"));
    overdue->addWidget(OutAccountFDt);
    overdue->addWidget(new QLabel(QStringLiteral("到"), TabSheet1));
    overdue->addWidget(OutAccountTDt);
    ConditionRows()->addRow(QStringLiteral("逾期(天):"), overdue);
    OverdueStateGroup = AddRadio("OverdueStateGroup", "逾期状态:", {QStringLiteral("全部"), QStringLiteral("已逾期"), QStringLiteral("未逾期")},
                                 {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")});
    OverdueStateGroup->setItemIndex(0);
    // Nothing not yet overdue has overdue days.
    connect(OverdueStateGroup, &TRadioGroup::itemIndexChanged, this, [this](int index) {
        for (QLineEdit* edit : {OutAccountFDt, OutAccountTDt}) {
            // Disabling alone would not do: the check and the condition read the text of both
            // edits without asking whether they are enabled.
            if (index == 2) edit->clear();
            edit->setEnabled(index != 2);
        }
    });
    // ConditionText goes by the position of the choice, not by its value, so these choices cannot
    // be reordered without changing the mapping there.
    KPGroup = AddRadio("KPGroup", "开票状态:", {QStringLiteral("全部"), QStringLiteral("已开票"), QStringLiteral("未开票")},
                       {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")});
    KPGroup->setItemIndex(0);

    AddUnfinishedChoice(CheckVerifySum, CheckApport, "计算应收分摊未结", "1");
}

void TTBC003_5ReportForm::FormCreate()
{
    TStockStatisticsForm::FormCreate();
    ShowDateKindWhereVerified(DateGroup);
}

// Keeps the class tree and the customer class group items in line with the party type. Switching
// away from customers leaves the tree's choice in place but out of the query, since both condition
// texts test whether the tree is enabled.
void TTBC003_5ReportForm::partyTypeChanged()
{
    // The customer class levels are offered only for customers.
    const bool customers = SquareManTypeNo->Value().trimmed() == u"WLDW";
    QCustCls->setEnabled(customers);
    for (int i = 0; i < GroupItems.Count(); ++i)
        if (TSelectItem& item = GroupItems.Item(i); item.GroupIndex == CustomerClassLevels) {
            item.Visible = customers;
            // A hidden level left selected would go on grouping the report with no way for the
            // user to see or remove it.
            if (!customers && item.Selected()) item.SetSelected(false);
        }
    // Comes after the loop, so the lists are redrawn with the final visibility and selection.
    if (frmSelectBox) frmSelectBox->RefreshLists();
}

// Runs the base checks first and then reads both overdue bounds; the first failure shows its
// message and stops the query.
bool TTBC003_5ReportForm::CheckQueryConditions()
{
    if (!TStockStatisticsForm::CheckQueryConditions()) return false;
    // Blank text is valid and leaves the bound unset. Text that is no whole number, such as 3.5,
    // brings up the message and returns false.
    const auto days = [this](QLineEdit* edit, std::optional<int>& out) {
        const QString text = edit->text().trimmed();
        if (text.isEmpty()) return true;
        bool whole = false;
        // On failure toInt yields 0, but the caller returns at once and does not use it.
        out = text.toInt(&whole);
        if (whole) return true;
        MessageBox(this, QStringLiteral("'%1' is not a valid integer value").arg(text), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return false;
    };
    std::optional<int> from, to;
    if (!days(OutAccountFDt, from) || !days(OutAccountTDt, to)) return false;
    // Compares just when both bounds are given. Equal bounds pass, so 5 to 5 asks for bills
    // exactly five days overdue.
    if (from && to && *to < *from) {
        MessageBox(this, QStringLiteral("逾期区间最大值不能小于最小值"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    return true;
}

void TTBC003_5ReportForm::InitGroupItems(TSelectItems& items)
{
    SetDateGroupItem(items.Add(), QString::fromLatin1(dateFieldOf(m_dateKind)), m_dateKind == 1 ? QStringLiteral("核销日期") : QStringLiteral("业务日期"));
    AddPlainItem(items, "ComNo", "ComNm", u"公司");
    AddDepartmentItem(items, "Dept", DepartmentLevels);
    AddPlainItem(items, "EmpNo", "EmpNm", u"业务员");
    AddPlainItem(items, "CAUnitNo", "CAUnitNm", u"结算人");
    AddPlainItem(items, "OperationTypeNo", "OperationTypeName", u"业务类型");
    AddPlainItem(items, "GathTypeNo", "GathTypeMark", u"收入类型");
    AddPlainItem(items, "TaxKind", "TaxKind", u"税种");
    TSelectItem& projects = AddPlainItem(items, "PrjProjNo", "PrjProjNm", u"项目");
    // The tag matches the Prj prefix of the item's two fields, and the group index leads
    // BuildProjectLevelSql to this item.
    projects.TagName = QStringLiteral("Prj");
    projects.GroupIndex = ProjectLevels;
    projects.SetPeriodCount(TreeDepth(QStringLiteral("SELECT NoPath FROM TDF005 WHERE NoPath IS NOT NULL"), "NoPath") + 1);
    AddPlainItem(items, "ContractNo", "ContractNo", u"合同号");
    // Remembers where the customer class items begin, so the loop below sets visibility on them
    // and leaves the earlier items alone. It has to be done here as well as in partyTypeChanged,
    // which runs when the type changes and not when the list is built.
    const int before = items.Count();
    AddCustomerClassItems(items, CustomerClassLevels);
    const bool customers = SquareManTypeNo->Value().trimmed() == u"WLDW";
    for (int i = before; i < items.Count(); ++i) items.Item(i).Visible = customers;
}

void TTBC003_5ReportForm::InitTotalVariants(TAggregateList& list)
{
    TStockStatisticsForm::InitTotalVariants(list);
    for (const char* sum : {"UnTxSum", "GrossPro", "TxSum", "Tax", "SaleCost", "NoVerifySum", "ArriveSum", "InvoiceSum", "InvoiceUnSum"})
        list.Add<TSumVariant>(QString::fromLatin1(sum));
    // Margin over untaxed amount, divisor first, worked out from the sums. A sale of 400 with
    // margin 100 and a return of -100 with margin -40 give 60 / 300 = 0.2.
    list.Add<TDivisionVariant>(QStringLiteral("GrossProRate"), QStringLiteral("UnTxSum"), QStringLiteral("GrossPro"));
    list.Add<TDownVariant>(QStringLiteral("SquareManCode"), QString(), false);
}

// A party code has one value just where the rows go down to the settlement party, so it is
// included when that is the deepest group. For other columns the flag stays as the caller set it.
void TTBC003_5ReportForm::CanLinkColumn(TVariant& aggregate, bool& include)
{
    if (aggregate.EffectField.compare(u"SquareManCode", Qt::CaseInsensitive) == 0) include = DeepestGroupIs("CAUnitNm");
}

// The condition and the groups see the computed fields because billsSql is wrapped as TMP.
// Multiplying UnTxSum by 0 makes a numeric GrossProRate column exist; the rate itself comes from
// the division in InitTotalVariants. The four texts are filled in by one arg call, so placeholders
// are not looked for inside the inserted SQL.
void TTBC003_5ReportForm::GetViewSql(TSelectItems& items, QString& sql)
{
    sql = QStringLiteral("SELECT TMP.*, TMP.UnTxSum * 0 AS GrossProRate, cust.*, Dept.*, Proj.* FROM (%1) AS TMP LEFT JOIN (%2) AS cust ON "
                         "cust.CAUnitNo_2 = TMP.CAUnitNo LEFT JOIN (%3) AS Dept ON Dept.DeptNo_2 = TMP.DeptNo LEFT OUTER JOIN (%4) AS Proj "
                         "ON Proj.ProjNo_2 = TMP.Batch")
              .arg(billsSql(AccountedCost()), BuildCustomerClassSql(items, CustomerClassLevels), BuildDeptLevelSql(items, DepartmentLevels, 2),
                   BuildProjectLevelSql(items, ProjectLevels, 2));
}

// Adds a term for what the user has filled in and leaves out blank edits and the choices for all.
// Field names are those of the wrapped bills, so computed ones such as InvoiceStateNo can be used.
QString TTBC003_5ReportForm::ConditionText()
{
    ReportTerms terms;
    AddDateTerms(terms, dateFieldOf(m_dateKind));
    // Whole numbers, checked before the query.
    if (const QString from = OutAccountFDt->text().trimmed(); !from.isEmpty())
        terms.Add({ReportTerm::AtLeast, QStringLiteral("OutAccountDate"), {QString::number(from.toInt())}});
    // The upper bound is inclusive: 10 becomes below 11, which for whole days still takes in 10.
    if (const QString to = OutAccountTDt->text().trimmed(); !to.isEmpty())
        terms.Add({ReportTerm::Below, QStringLiteral("OutAccountDate"), {QString::number(to.toInt() + 1)}});
    AddKeysTerm(terms, *qOperationTypeNo, "OperationTypeNo");
    AddKeysTerm(terms, *qCom, "ComNo");
    AddKeysTerm(terms, *qEmp, "EmpNo");
    AddKeysTerm(terms, *qRecManNo, "RecManNo");
    if (const QString type = PartyType(); !type.isEmpty()) terms.Add({ReportTerm::Equals, QStringLiteral("SquareManTypeNo"), {type}});
    AddKeysTerm(terms, *qBlKindNo, "BlKindNo");
    AddPartiesTerm(terms, *qCust, "CAUnitNo");
    AddDepartmentTerm(terms, *ReportDeptNo);
    // A class chosen earlier is ignored once the party type is no longer customers.
    if (QCustCls->isEnabled()) AddCustomerClassTerm(terms, *QCustCls);
    if (const QString income = GathTypeNo->Value().trimmed(); !income.isEmpty())
        terms.Add({ReportTerm::Equals, QStringLiteral("GathTypeNo"), {income}});
    QStringList states;
    // The codes must match the receipt state case in billsSql. The first entry is written out as a
    // pair because it fixes the element type for the other two. Ticking State2 and State1 yields
    // one term for KBFJ or KWJ, and ticking none of the three adds no limit.
    for (const auto& [box, state] : {std::pair{ReceiptStates.State3, "KYJ"}, {ReceiptStates.State2, "KBFJ"}, {ReceiptStates.State1, "KWJ"}})
        if (box->isChecked()) states << QString::fromLatin1(state);
    if (!states.isEmpty()) terms.Add({ReportTerm::In, QStringLiteral("moneyverifystateno"), states});
    // Position 0 means no limit, 1 asks for '1' and 2 for '0'. Since billsSql gives '1' for fully
    // invoiced bills alone, the third choice also finds bills invoiced in part.
    if (const int invoices = KPGroup->ItemIndex(); invoices > 0)
        terms.Add({ReportTerm::Equals, QStringLiteral("InvoiceStateNo"), {invoices == 1 ? QStringLiteral("1") : QStringLiteral("0")}});
    if (const int overdue = OverdueStateGroup->ItemIndex(); overdue > 0)
        terms.Add({ReportTerm::Equals, QStringLiteral("IfoverdueStateNo"), {overdue == 1 ? QStringLiteral("1") : QStringLiteral("0")}});
    if (const QString contract = QContractNo->text().trimmed(); !contract.isEmpty())
        terms.Add({ReportTerm::Contains, QStringLiteral("ContractNo"), {contract}});
    AddKeysTerm(terms, *QBatch, "Batch");
    AddBillStatesTerm(terms, Kinds.join(u','));
    return terms.Text();
}

// Repeats just the company, party and customer class terms of ConditionText, leaving out
// conditions on the bill itself such as kind, employee or contract. It is sent separately as
// @SettleWhere, so a change to one of the shared terms belongs in both methods.
QString TTBC003_5ReportForm::SettlePartyText()
{
    ReportTerms terms;
    AddKeysTerm(terms, *qCom, "ComNo");
    if (const QString type = PartyType(); !type.isEmpty()) terms.Add({ReportTerm::Equals, QStringLiteral("SquareManTypeNo"), {type}});
    AddPartiesTerm(terms, *qCust, "CAUnitNo");
    if (QCustCls->isEnabled()) AddCustomerClassTerm(terms, *QCustCls);
    return terms.Text();
}

// Adds its parameters after the base has set its own. An empty run replaces the party text by
// NothingText, while the days and flags are sent as they stand. @CostFlag asks the same
// AccountedCost as GetViewSql, so the procedure's flag and the cost expression in the SQL agree.
void TTBC003_5ReportForm::SetQueryParams(TParameters& params, bool emptyRun)
{
    TStockStatisticsForm::SetQueryParams(params, emptyRun);
    const auto set = [&params](const char* name, const Variant& value) { params.ParamByName(QString::fromLatin1(name)).SetValue(value); };
    set("@BeginDate", DateTimePickerFrom->value());
    set("@EndDate", DateTimePickerTo->value());
    set("@SettleWhere", emptyRun ? NothingText() : SettlePartyText());
    set("@CostFlag", Variant(AccountedCost() ? 1 : 0));
    set("@Apport", Variant(CheckApport->isChecked()));
    set("@DateKind", Variant(m_dateKind));
}

// Keeps the page and query of the base form and sets its names after the base constructor has set
// its own, so these come last.
TTBC003_5ReportFormEx::TTBC003_5ReportFormEx(QWidget* parent) : TTBC003_5ReportForm(parent)
{
    NamePurchaseReport("TTBC003_5ReportFormEx", "核算销售统计表", "RBC003_05_Ex;1", "TBC003");
}

} // namespace orvia::modules::inventory_reports
