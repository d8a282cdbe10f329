/*
 * Reports receipts and purchase returns as whole bills, with the paid, invoiced and still open
 * share of each. The Bills query computes the signed amounts and the two state codes, GetViewSql
 * joins the supplier, department and project levels to it, and ConditionText filters on the column
 * names and codes that Bills produces. Besides that text, SetQueryParams hands over the days, a
 * narrower text of companies and parties, and the way open amounts are found. A change to a state
 * code or a column alias in Bills must be repeated in ConditionText and InitTotalVariants.
 */
#include "modules/inventory-reports/statistics/TTBC001_3ReportFrom.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/reports/Aggregates.h"
#include "framework/reports/levels/ClassLevelSql.h"
#include "platform/ui/Edits.h"
#include "protocol/TParameters.h"

#include <QFormLayout>

namespace orvia::modules::inventory_reports {

namespace {

// The returns among these, TBC001_2 and TBC001_4, are also written out in each sign test of Bills.
// Another return kind has to be added there too, or its amounts would count as purchases.
const QStringList Kinds = {QStringLiteral("TBC001"), QStringLiteral("TBC001_2"), QStringLiteral("TBC001_3"), QStringLiteral("TBC001_4")};

const std::vector<TStockStatisticsForm::TColumn> Columns = {
    {"ComNm", u"公司"}, {"DeptNm", u"部门"}, {"EmpNm", u"业务员"}, {"CAUnitNm", u"结算人"}, {"DepotName", u"仓库"},
    {"OperationDt", u"业务日期"}, {"SquareStartDt", u"结算起始日期"}, {"RecManName", u"制单人"}, {"SquareManCode", u"结算人编码"},
    {"SquareManTypeName", u"结算人类型"}, {"ContractNo", u"合同号"}, {"ContractName", u"合同名称"}, {"Batch", u"项目号"},
    {"ProjNm", u"项目"}, {"OperationTypeName", u"业务类型"}, {"BlKindName", u"单据种类"}, {"BlNo", u"单据号码"},
    {"TxSum", u"含税金额"}, {"UnTxSum", u"未税金额"}, {"Tax", u"税额"}, {"ShiftToBN", u"转入单号"}, {"memo", u"备注"},
    {"ShiftToBlKindName", u"转入单据种类"}, {"PaySum", u"已付金额"}, {"MoneyVerifyNo", u"付款核销号"}, {"InvVerifyNo", u"发票核销号"},
    {"NOVerifySum", u"未付金额"}, {"recinvoicesum", u"已收票金额"}, {"unrecinvoicesum", u"未收票金额"}, {"ReturnSum", u"退货金额"}};

// The receipts and returns as whole bills: a return's amounts negative, its
// own amount also as the returned amount; the payment state as the current
// account tells it (paid, partly, not) and the invoice state (1: all invoiced).
const QString Bills = QStringLiteral(
    "SELECT B.ID, B.BlKindNo, K.BlKindName, B.BlNo, B.BlNo AS BlNo_2, B.OperationDt, B.SquareStartDt, B.ComNo, B.ComNm, B.DeptNo, B.DeptNm, "
    "B.EmpNo, B.EmpNm, B.SquareManTypeNo, B.SquareManTypeName, B.CAUnitNo, B.CAUnitNm, B.SquareManCode, B.RecManNo, B.RecManName, B.DepotNo, "
    "B.DepotName, B.ContractNo, CAST(NULL AS VARCHAR(100)) AS ContractName, B.Batch, TDF005.ProjName AS ProjNm, B.OperationTypeNo, "
    "B.OperationTypeName, B.ShiftToBlKindNo, B.ShiftToBlKindName, B.ShiftToBN, B.Memo AS memo, B.BlProcStateNo, B.InvVerifyNo, "
    "CAST(NULL AS VARCHAR(30)) AS MoneyVerifyNo, "
    "CASE WHEN B.BlKindNo IN ('TBC001_2', 'TBC001_4') THEN -B.TxSum ELSE B.TxSum END AS TxSum, "
    "CASE WHEN B.BlKindNo IN ('TBC001_2', 'TBC001_4') THEN -B.UnTxSum ELSE B.UnTxSum END AS UnTxSum, "
    "CASE WHEN B.BlKindNo IN ('TBC001_2', 'TBC001_4') THEN -B.Tax ELSE B.Tax END AS Tax, "
    "CASE WHEN B.BlKindNo IN ('TBC001_2', 'TBC001_4') THEN -B.PayedMoney ELSE B.PayedMoney END AS PaySum, "
    "CASE WHEN B.BlKindNo IN ('TBC001_2', 'TBC001_4') THEN -B.NotPayMoney ELSE B.NotPayMoney END AS NOVerifySum, "
    "CASE WHEN B.BlKindNo IN ('TBC001_2', 'TBC001_4') THEN -B.ReCinvoiceSum ELSE B.ReCinvoiceSum END AS recinvoicesum, "
    "CASE WHEN B.BlKindNo IN ('TBC001_2', 'TBC001_4') THEN B.ReCinvoiceSum - COALESCE(B.TxSum, 0) "
    "ELSE COALESCE(B.TxSum, 0) - B.ReCinvoiceSum END AS unrecinvoicesum, "
    "CASE WHEN B.BlKindNo IN ('TBC001_2', 'TBC001_4') THEN B.TxSum ELSE 0 * B.TxSum END AS ReturnSum, "
    "CASE B.PayStateNo WHEN 0 THEN 'KYJ' WHEN 1 THEN 'KBFJ' ELSE 'KWJ' END AS moneyverifystateno, "
    "CASE WHEN COALESCE(B.TxSum, 0) = B.ReCinvoiceSum AND B.InvVerifyNo IS NOT NULL THEN '1' ELSE '0' END AS InvoiceStateNo "
    "FROM VBC001 B LEFT OUTER JOIN TAS030 K ON K.BlKindNo = B.BlKindNo LEFT OUTER JOIN TDF005 ON TDF005.ProjNo = B.Batch");

} // namespace

TTBC001_3ReportFrom::TTBC001_3ReportFrom(QWidget* parent) : TPurchaseLinesReportForm(Columns, parent)
{
    NamePurchaseReport("TTBC001_3ReportFrom", "进货统计表", "RBC001_03_Ex;1", "TBC001");
    AddDateRange("业务日期:");
    AddBillKinds(Kinds);
    AddCompanyDeptEmp();
    // Kept for the bill maker a saved condition may name; not offered.
    qRecManNo = AddChooser("qRecManNo", "制单人:", "TAF074_All");
    qRecManNo->setVisible(false);
    // The form layout keeps the caption as a widget of its own, so hiding the chooser alone would
    // leave "制单人:" standing on an empty row. A row without a label gives null, hence the test.
    if (auto* label = ConditionRows()->labelForField(qRecManNo)) label->setVisible(false);
    AddPartyConditions(true);
    AddContractCondition();
    QBatch = AddChooser("QBatch", "项目:", "TAF081");

    // The names and captions run in the same order, so HXState3 is "已付", HXState2 "未付完" and
    // HXState1 "未付". ConditionText relies on this pairing when it turns the boxes into state
    // codes.
    AddStateBoxes(PaymentStates, "付款状态:", {"HXStateAll", "HXState3", "HXState2", "HXState1"}, {"全部", "已付", "未付完", "未付"});
    RadioGroup2 = AddRadio("RadioGroup2", "收票状态:", {QStringLiteral("全部"), QStringLiteral("已收票"), QStringLiteral("未收票")},
                           {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")});
    // Starts on "全部", for which ConditionText adds no invoice term.
    RadioGroup2->setItemIndex(0);
    // The two boxes exclude each other, so SetQueryParams needs to read only CheckApport.
    AddUnfinishedChoice(CheckVerifySum, CheckApport, "计算应付分摊未结", "2");
}

// A row here is a whole bill without product columns, so no product groups are offered, unlike in
// the reports on bill lines.
void TTBC001_3ReportFrom::InitGroupItems(TSelectItems& items)
{
    SetDateGroupItem(items.Add(), QStringLiteral("OperationDt"), QStringLiteral("业务日期"));
    AddPlainItem(items, "ComNo", "ComNm", u"公司");
    AddPlainItem(items, "ContractNo", "ContractNo", u"合同号");
    AddDepartmentItem(items, "Dept", DepartmentLevels);
    AddPlainItem(items, "EmpNo", "EmpNm", u"业务员");
    AddPlainItem(items, "CAUnitNo", "CAUnitNm", u"结算人");
    AddSupplierClassLevels(items);
    TSelectItem& projects = AddPlainItem(items, "PrjProjNo", "PrjProjNm", u"项目");
    projects.TagName = QStringLiteral("Prj");
    projects.GroupIndex = ProjectLevels;
    projects.SetPeriodCount(TreeDepth(QStringLiteral("SELECT NoPath FROM TDF005 WHERE NoPath IS NOT NULL"), "NoPath") + 1);
    AddPlainItem(items, "OperationTypeNo", "OperationTypeName", u"业务类型");
}

// The signs given in Bills make plain sums come out net. A receipt of 500 with 200 invoiced and a
// return of 100 with 30 invoiced give TxSum 500 - 100 = 400, recinvoicesum 200 - 30 = 170 and
// unrecinvoicesum 300 - 70 = 230, which again add up to 400. ReturnSum keeps the return positive
// and is 0 for the receipt, so it totals 100.
void TTBC001_3ReportFrom::InitTotalVariants(TAggregateList& list)
{
    TPurchaseLinesReportForm::InitTotalVariants(list);
    for (const char* sum : {"TxSum", "UnTxSum", "Tax", "PaySum", "NOVerifySum", "recinvoicesum", "unrecinvoicesum", "ReturnSum"})
        list.Add<TSumVariant>(QString::fromLatin1(sum));
    list.Add<TDownVariant>(QStringLiteral("SquareManCode"), QString(), false);
}

void TTBC001_3ReportFrom::CanLinkColumn(TVariant& aggregate, bool& include)
{
    // A party's code means something only on a row that stands for one party, so it is shown only
    // while the settling party is the deepest group. For other columns the caller's value of
    // include stays untouched; the inherited method is not called.
    if (aggregate.EffectField.compare(u"SquareManCode", Qt::CaseInsensitive) == 0) include = DeepestGroupIs("CAUnitNm");
}

void TTBC001_3ReportFrom::GetViewSql(TSelectItems& items, QString& sql)
{
    // Left joins keep bills that have no supplier class, department or project. Each joined query
    // must give at most one row per key, since a second match would repeat the bill and double its
    // amounts. All four texts go into one arg call, which fills the places in a single pass, so a
    // percent sign within an inserted query is not taken for a placeholder.
    sql = QStringLiteral("SELECT TMP.*, Spl.*, Dept.*, Proj.* FROM (%1) AS TMP LEFT JOIN (%2) AS Spl ON Spl.CAUnitNo_2 = TMP.CAUnitNo "
                         "LEFT JOIN (%3) AS Dept ON Dept.DeptNo_2 = TMP.DeptNo LEFT OUTER JOIN (%4) AS Proj ON Proj.ProjNo_2 = TMP.Batch")
              .arg(Bills, BuildSupplierClassSql(items, SupplierClassLevels), BuildDeptLevelSql(items, DepartmentLevels, 2),
                   BuildProjectLevelSql(items, ProjectLevels, 2));
}

QString TTBC001_3ReportFrom::ConditionText()
{
    ReportTerms terms;
    AddDateTerms(terms, "OperationDt");
    AddKeysTerm(terms, *qCom, "ComNo");
    AddKeysTerm(terms, *qEmp, "EmpNo");
    AddKeysTerm(terms, *qRecManNo, "RecManNo");
    AddPartyTerms(terms);
    AddContractTerm(terms);
    AddKeysTerm(terms, *qBlKindNo, "BlKindNo");
    AddKeysTerm(terms, *qOperationTypeNo, "OperationTypeNo");
    AddDepartmentTerm(terms, *ReportDeptNo);
    // The payment states checked, "已付", "未付完", "未付" (none: any).
    QStringList states;
    // Pairs each box with the code Bills derives from PayStateNo: 0 gives KYJ, 1 gives KBFJ, and
    // anything else, null included, gives KWJ. Several checked boxes are joined in one In term, so
    // checking "已付" and "未付" leaves out just the partly paid bills.
    for (const auto& [box, state] : {std::pair{PaymentStates.State3, "KYJ"}, {PaymentStates.State2, "KBFJ"}, {PaymentStates.State1, "KWJ"}})
        if (box->isChecked()) states << QString::fromLatin1(state);
    if (!states.isEmpty()) terms.Add({ReportTerm::In, QStringLiteral("moneyverifystateno"), states});
    // Item 1 asks for '1' and item 2 for '0'. Bills gives '1' only when the invoiced sum equals
    // TxSum and an invoice verification number is present, so a bill of 500 with 200 invoiced is
    // found under "未收票".
    if (const int invoices = RadioGroup2->ItemIndex(); invoices > 0)
        terms.Add({ReportTerm::Equals, QStringLiteral("InvoiceStateNo"), {invoices == 1 ? QStringLiteral("1") : QStringLiteral("0")}});
    AddKeysTerm(terms, *QBatch, "Batch");
    AddBillStatesTerm(terms, Kinds.join(u','));
    return terms.Text();
}

QString TTBC001_3ReportFrom::SettlePartyText()
{
    // Holds only the company and party terms. The days, bill kinds and payment states of
    // ConditionText are left out, so the choice of parties does not depend on which bills are
    // listed.
    ReportTerms terms;
    AddKeysTerm(terms, *qCom, "ComNo");
    AddPartyTerms(terms);
    return terms.Text();
}

void TTBC001_3ReportFrom::SetQueryParams(TParameters& params, bool emptyRun)
{
    // The inherited parameters are set first and the ones particular to this report follow. The
    // days go out here as values although ConditionText also holds them as terms. In the empty run
    // NothingText() takes the place of the party terms.
    TPurchaseLinesReportForm::SetQueryParams(params, emptyRun);
    const auto set = [&params](const char* name, const Variant& value) { params.ParamByName(QString::fromLatin1(name)).SetValue(value); };
    set("@BeginDate", DateTimePickerFrom->value());
    set("@EndDate", DateTimePickerTo->value());
    set("@SettleWhere", emptyRun ? NothingText() : SettlePartyText());
    set("@Apport", Variant(CheckApport->isChecked()));
}

} // namespace orvia::modules::inventory_reports
