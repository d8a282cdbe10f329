/*
 * Builds two rebate reports on the shared order-lines form: one lists the rebates granted, the
 * other carries balances from before a period to its end. Each constructor names the report and
 * its procedure and adds the choosers; InitGroupItems, ConditionText, GetViewSql and
 * InitTotalVariants then supply the grouping levels, the filter, the source rows and the sums. The
 * first report reads a view and sends the chosen day field along as a parameter. The second writes
 * its whole source as SQL with the picked days in it, so it relies on CheckQueryConditions having
 * accepted both days.
 */
#include "modules/sales/reports/TTBB007ReportForms.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/rights/TSqlCondition.h"
#include "framework/forms/reports/TFrameSelectBox.h"
#include "framework/reports/Aggregates.h"
#include "framework/reports/levels/ClassLevelSql.h"
#include "platform/ui/Edits.h"
#include "platform/ui/MessageBox.h"
#include "protocol/TParameters.h"

namespace orvia::modules::sales {

namespace {

// This count and the next go both to the group items and to the level SQL in GetViewSql. The two
// uses must agree, or a level could be offered that the SQL does not produce.
constexpr int DepartmentLevels = 3;
constexpr int CustomerClassLevels = 4;

const QString RebateKinds =
    QStringLiteral("select RtnKindNo as id,RtnKindName as name,ParentNo AS pid,nopath,ListSn from TAF108 where StopUseState=1 order by nopath");
const QString CustomerClasses = QStringLiteral("SELECT * FROM VAD011_1 ORDER BY NoPath");

const std::vector<TOrderLinesReportForm::TColumn> GrantedColumns = {
    {"ComNm", u"公司"},        {"BlNo", u"单据号码"},     {"CAUnitNm", u"客户"},   {"RecManName", u"制单人"}, {"RtnKindName", u"返款种类"},
    {"RtnSum", u"返款金额"},   {"Brief", u"说明"},        {"PDt", u"产生日期"},    {"FDt", u"放入日期"},      {"BrdClsName", u"品牌类别"},
    {"DeptNm", u"归属部门"},   {"EmpNm", u"归属员工"},    {"ContractNo", u"合同号"}, {"Memo", u"备注"}};

// Each field here is a column of the select that TTBB001_2ReportFormEx::GetViewSql writes, so a
// rename has to be made in both places.
const std::vector<TOrderLinesReportForm::TColumn> BalanceColumns = {
    {"OperationDt", u"业务日期"}, {"BlNo", u"单据号码"},   {"ComNm", u"公司"},        {"CAUnitNm", u"客户"},
    {"BlKindName", u"单据类型"},  {"RtnKindName", u"返款种类"}, {"BrMoney", u"返款金额"}, {"RtMoney", u"使用金额"},
    {"EndMoney", u"期末余额"},    {"Memo", u"备注"},       {"Brief", u"说明"},        {"StartMoney", u"期初余额"},
    {"BrdClsName", u"品牌类别"},  {"ContractNo", u"合同号"}};

// Only index 1 means FDt; a missing group or one with nothing chosen falls back to PDt.
QString dayField(const TRadioGroup* group) { return group && group->ItemIndex() == 1 ? QStringLiteral("FDt") : QStringLiteral("PDt"); }

} // namespace

TTBB007_MoneyReportFormEx::TTBB007_MoneyReportFormEx(QWidget* parent) : TOrderLinesReportForm(GrantedColumns, parent)
{
    NameReport("TTBB007_MoneyReportFormEx", "销售返款产生统计表", "RPO_TBB007_1_Money;1");
    // The order of the choices matters: dayField takes index 1 for FDt, so a choice put in front
    // would change the day the report goes by.
    DateGroup = AddRadio("DateGroup", "日期:", {QStringLiteral("产生日期"), QStringLiteral("放入日期")}, {QStringLiteral("PDt"), QStringLiteral("FDt")});
    AddDateRange("", "到");
    qCom = AddChooser("qcom", "公司:", "TAF022_All", Rights::Companies);
    ReportDeptNo = AddTree("ReportDeptNo", "归属部门:", DepartmentTreeSql, "Nopath", Rights::Departments);
    qEmp = AddChooser("vqLookUpComboBox21", "归属员工:", "TAF074_All", Rights::Employees);
    qRtnKind = AddTree("vqLookUpComboBox24", "返款种类:", RebateKinds, "NoPath");
    QCust = AddChooser("QCust", "客户:", "TAF071_2");
    CustClassTree = AddTree("CustClassTree", "客户分类:", CustomerClasses, "ClsNoPath");
    qBrdClsNo = AddChooser("qBrdClsNo", "品牌类别:", "TAF075_All");
}

void TTBB007_MoneyReportFormEx::FormCreate()
{
    // The base runs first so that the clearing below has the last word on the range.
    TOrderLinesReportForm::FormCreate();
    // The rebates of every day until a range is given.
    DateTimePickerFrom->clearDate();
    DateTimePickerTo->clearDate();
}

void TTBB007_MoneyReportFormEx::FormShow()
{
    TOrderLinesReportForm::FormShow();
    ShowFirstCompany();
}

void TTBB007_MoneyReportFormEx::InitGroupItems(TSelectItems& items)
{
    AddPlainItem(items, "YearMonthNo", "YearMonth", u"年月");
    AddPlainItem(items, "ComNo", "ComNm", u"公司");
    AddPlainItem(items, "CAUnitNo", "CAUnitNm", u"客户");
    AddPlainItem(items, "RtnKindNo", "RtnKindName", u"返款种类");
    AddPlainItem(items, "BrdClsNo", "BrdClsName", u"品牌类别");
    // "Dept" is also the alias of the joined department levels in GetViewSql.
    AddDepartmentItem(items, "Dept", DepartmentLevels, u"归属部门");
    AddPlainItem(items, "DutyEmpNo", "EmpNm", u"归属员工");
    AddCustomerClassItems(items, CustomerClassLevels);
}

QString TTBB007_MoneyReportFormEx::ConditionText()
{
    ReportTerms terms;
    AddDateTerms(terms, dayField(DateGroup) == u"FDt" ? "FDt" : "PDt");
    AddKeysTerm(terms, *qCom, "ComNo");
    AddDepartmentTerm(terms, *ReportDeptNo);
    AddKeysTerm(terms, *qEmp, "DutyEmpNo");
    // The checked kinds become a list of RtnKindNo keys, the tree's condition taking the place of
    // %1. When TreeKeys returns no value, no term is added and the kind does not narrow the
    // report.
    if (auto kinds = TreeKeys(*qRtnKind, QStringLiteral("SELECT RtnKindNo FROM TAF108 WHERE %1")))
        terms.Add({ReportTerm::In, QStringLiteral("RtnKindNo"), *kinds});
    AddKeysTerm(terms, *QCust, "CAUnitNo");
    AddKeysTerm(terms, *qBrdClsNo, "BrdClsNo");
    AddCustomerClassTerm(terms, *CustClassTree);
    return terms.Text();
}

void TTBB007_MoneyReportFormEx::GetViewSql(TSelectItems& items, QString& sql)
{
    // Left joins keep a rebate whose department or customer has no match in the level queries;
    // inner joins would drop it from the sums. The joined keys are called DeptNo_2 and CAUnitNo_2,
    // apart from the DeptNo and CAUnitNo of TMP.
    sql = QStringLiteral("select TMP.*,TMP.BlNo AS BlNoName,Dept.*,Spl.* from VBB007_1 AS TMP left join (") +
          BuildDeptLevelSql(items, DepartmentLevels, 2) + QStringLiteral(") as Dept on Dept.DeptNo_2=TMP.DeptNo left join (") +
          BuildCustomerClassSql(items, CustomerClassLevels) + QStringLiteral(") as Spl on Spl.CAUnitNo_2=TMP.CAUnitNo ");
}

// The day field comes from the same dayField call that ConditionText uses, so the range and the
// months cannot go by different days.
void TTBB007_MoneyReportFormEx::SetQueryParams(TParameters& params, bool emptyRun)
{
    TOrderLinesReportForm::SetQueryParams(params, emptyRun);
    // The months go by the day chosen.
    params.ParamByName(QStringLiteral("@DateField")).SetValue(dayField(DateGroup));
}

void TTBB007_MoneyReportFormEx::InitTotalVariants(TAggregateList& list)
{
    TOrderLinesReportForm::InitTotalVariants(list);
    list.Add<TSumVariant>(QStringLiteral("RtnSum"));
}

TTBB001_2ReportFormEx::TTBB001_2ReportFormEx(QWidget* parent) : TOrderLinesReportForm(BalanceColumns, parent)
{
    NameReport("TTBB001_2ReportFormEx", "销售返款结存表", "PRO_TBB001_02_Ex;1");
    AddDateRange("业务日期:");
    qCom = AddChooser("qcom", "公司:", "TAF022_All", Rights::Companies);
    qCust = AddChooser("qCust", "客户:", "TAF071_2");
    qBrdClsNo = AddChooser("qBrdClsNo", "品牌类别:", "TAF075_All");
}

void TTBB001_2ReportFormEx::FormShow()
{
    TOrderLinesReportForm::FormShow();
    ShowFirstCompany();
}

// Refuses a missing day or a first day after the last one; the same day twice is a valid period of
// one day. It also changes the grouping: a required level that was left out is selected again
// without a message.
bool TTBB001_2ReportFormEx::CheckQueryConditions()
{
    if (DateTimePickerFrom->isEmpty() || DateTimePickerTo->isEmpty()) {
        MessageBox(this, QStringLiteral("汇总区间的起始日期及结束日期不能为空。"), QStringLiteral("错误"), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    if (DateTimePickerFrom->date() > DateTimePickerTo->date()) {
        MessageBox(this, QStringLiteral("汇总区间的起始日期不能大于结束日期。"), QStringLiteral("错误"), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    // A balance is a company's, a customer's and a brand class's: those levels are chosen again when left out.
    for (const char* level : {"ComNo", "CAUnitNo", "BrdClsNo"})
        if (TSelectItem* item = GroupItems.Find(QString::fromLatin1(level)); item && !item->Selected()) {
            // With a selection box present the choice is made through it, by field name; without
            // one the item is set directly.
            if (frmSelectBox) frmSelectBox->SelectItem(item->FieldName);
            else item->SetSelected(true);
        }
    // The base check comes last, so it sees the grouping with the required levels restored.
    return TOrderLinesReportForm::CheckQueryConditions();
}

// The three items passed with true are the ones CheckQueryConditions selects again; keep both
// lists the same.
void TTBB001_2ReportFormEx::InitGroupItems(TSelectItems& items)
{
    AddPlainItem(items, "YearMonthNo", "YearMonth", u"年月");
    // Grouped at least by company, customer and brand class: a balance is theirs.
    AddPlainItem(items, "ComNo", "ComNm", u"公司", true);
    AddPlainItem(items, "CAUnitNo", "CAUnitNm", u"客户", true);
    AddPlainItem(items, "BrdClsNo", "BrdClsName", u"品牌类别", true);
}

// There is no date term here, because GetViewSql writes the days into the SQL itself. A term on
// OperationDt would also lose the opening rows, whose OperationDt is NULL and so matches no range.
QString TTBB001_2ReportFormEx::ConditionText()
{
    ReportTerms terms;
    AddKeysTerm(terms, *qCom, "ComNo");
    AddKeysTerm(terms, *qCust, "CAUnitNo");
    AddKeysTerm(terms, *qBrdClsNo, "BrdClsNo");
    return terms.Text();
}

void TTBB001_2ReportFormEx::GetViewSql(TSelectItems&, QString& sql)
{
    // Per company, customer and brand class: the rebates left before the period (one row), then the rebates
    // granted (approved bills) and those the deliveries in force used in it, returns giving theirs back; each row
    // adds to what is left at the end. The days are the pickers'.
    TSqlCondition from, to;
    from.value(Variant(DateTime::fromQDate(DateTimePickerFrom->date())));
    // The end is the day after the last one and is compared with "<", so times during the last day
    // still count. For 1 to 31 March the rows run from 1 March up to, but not including, 1 April.
    to.value(Variant(DateTime::fromQDate(DateTimePickerTo->date().addDays(1))));
    const QString f = from.LiteralText(), t = to.LiteralText();
    // Both halves give the same columns in the same order, named by the first select. A grant
    // fills BrMoney and leaves RtMoney 0, a use does the reverse. A return (TBC003_2) has its sign
    // turned: a TxSum of 20 becomes RtMoney -20, which raises the balance by 20. UNION ALL is
    // needed because UNION would merge equal rows and lose their money.
    const QString moves = QStringLiteral(
        "SELECT M.ComNo, M.CAUnitNo, R.BrdClsNo, M.OperationDt, '销售返款单' AS BlKindName, M.BlNo, R.RtnKindNo, R.RtnSum AS BrMoney, "
        "0 AS RtMoney, M.ContractNo, M.Memo, R.Brief FROM TBB008 R INNER JOIN TBB007 M ON M.BlNo = R.BlNo "
        "WHERE M.BlProcStateNo NOT IN ('STA', 'INS') "
        "UNION ALL SELECT B.ComNo, B.CAUnitNo, R.BrdClsNo, B.OperationDt, K.BlKindName, B.BlNo, R.RtnKindNo, 0, "
        "CASE WHEN B.BlKindNo = 'TBC003_2' THEN -R.TxSum ELSE R.TxSum END, B.ContractNo, B.Memo, R.Memo "
        "FROM TBC022 R INNER JOIN TBC003 B ON B.BlKindNo = R.BlKindNo AND B.BlNo = R.BlNo "
        "LEFT OUTER JOIN TAS030 K ON K.BlKindNo = B.BlKindNo "
        "WHERE B.BlKindNo IN ('TBC003', 'TBC003_2') AND B.BlProcStateNo = 'REA'");
    // The movements are put in twice through %1: once summed for what lies before the first day,
    // once row by row for the period. The bounds "< %2" and ">= %2" meet without overlap, so a
    // movement on the first day counts only in the period. Passing all three texts to one arg call
    // keeps any percent sign inside them from being taken as a placeholder.
    sql = QStringLiteral(
              "select X.ComNo, C.ComNm, X.CAUnitNo, U.CAUnitNm, X.BrdClsNo, B.BrdClsName, X.OperationDt, X.BlKindName, X.BlNo, "
              "X.RtnKindNo, K.RtnKindName, X.StartMoney, X.BrMoney, X.RtMoney, X.StartMoney + X.BrMoney - X.RtMoney AS EndMoney, "
              "X.ContractNo, X.Memo, X.Brief FROM ("
              "SELECT ComNo, CAUnitNo, BrdClsNo, NULL AS OperationDt, '期初' AS BlKindName, NULL AS BlNo, NULL AS RtnKindNo, "
              "SUM(BrMoney) - SUM(RtMoney) AS StartMoney, 0 AS BrMoney, 0 AS RtMoney, NULL AS ContractNo, NULL AS Memo, NULL AS Brief "
              "FROM (%1) S WHERE OperationDt < %2 GROUP BY ComNo, CAUnitNo, BrdClsNo "
              "UNION ALL SELECT ComNo, CAUnitNo, BrdClsNo, OperationDt, BlKindName, BlNo, RtnKindNo, 0, BrMoney, RtMoney, ContractNo, Memo, "
              "Brief FROM (%1) P WHERE OperationDt >= %2 AND OperationDt < %3) X "
              "LEFT OUTER JOIN TAF022 C ON C.ComNo = X.ComNo LEFT OUTER JOIN TAF071 U ON U.CAUnitNo = X.CAUnitNo "
              "LEFT OUTER JOIN TAF075 B ON B.BrdClsNo = X.BrdClsNo LEFT OUTER JOIN TAF108 K ON K.RtnKindNo = X.RtnKindNo")
              .arg(moves, f, t);
}

// EndMoney can be summed because each row holds only its own share, not a running balance. An
// opening row of 100, a grant of 50 and a use of 30 carry 100, 50 and -30, which add up to 120;
// StartMoney is 0 on the movements, so the opening 100 counts once.
void TTBB001_2ReportFormEx::InitTotalVariants(TAggregateList& list)
{
    TOrderLinesReportForm::InitTotalVariants(list);
    // What was left before and is left after are each group's rows added up.
    for (const char* sum : {"StartMoney", "BrMoney", "RtMoney", "EndMoney"}) list.Add<TSumVariant>(QString::fromLatin1(sum));
}

} // namespace orvia::modules::sales
