/*
 * Reports payment applications through a nested SELECT: the inner query reads each application
 * with its project name and an approval flag, the outer one adds the chosen department levels. The
 * constructor builds the condition controls, ConditionText turns them into terms on the inner
 * query's columns, and grouping items and totals name columns of the same result. Renaming an
 * alias in the SQL therefore means renaming it in all of these places.
 */
#include "modules/cash/reports/TTCB020ReportFormEx.h"

#include "framework/reports/Aggregates.h"
#include "framework/reports/levels/ClassLevelSql.h"
#include "platform/ui/Edits.h"

namespace orvia::modules::cash {

namespace {

// Each field name must match a column or alias of ApplicationsSql. ExamineStateName, for one,
// exists only as a CASE expression there.
const std::vector<sales::TOrderLinesReportForm::TColumn> Columns = {
    {"BlNo", u"单据号"},          {"PayDt", u"付款日期"},        {"ComNm", u"公司"},          {"DeptNm", u"部门"},
    {"EmpNm", u"业务员"},         {"SquareManTypeName", u"结算人类型"}, {"SquareManName", u"结算人"}, {"ApplyPaySum", u"申请金额"},
    {"PaySum", u"已付金额"},      {"UnPaySum", u"未付金额"},     {"ContractNo", u"合同号"},   {"ProjNo", u"项目编码"},
    {"BudgetBlNo", u"预算单号"},  {"RecDt", u"制单日期"},        {"RecManNm", u"制单人"},     {"BlProcStateName", u"单据状态"},
    {"ExamineStateName", u"审批状态"}, {"Memo", u"备注"},        {"ProjName", u"项目"}};

// What a payment made from an application paid counts once (VCB020); a
// project shows its inside number after its name where it has one.
const char* const ApplicationsSql =
    "SELECT A.BlKindNo, A.BlNo, A.ComNo, A.DeptNo, A.EmpNo, A.SquareManTypeNo, A.SquareManNo, A.PayDt, A.ComNm, A.DeptNm, A.EmpNm, "
    "A.SquareManTypeName, A.SquareManName, A.ApplyPaySum, A.SquareSum AS PaySum, A.UnSquareSum AS UnPaySum, A.ContractBN, A.ContractNo, "
    "A.ProjNo, CASE WHEN COALESCE(P.WithinProjNo, '') = '' THEN P.ProjName ELSE P.ProjName || '(' || P.WithinProjNo || ')' END AS ProjName, "
    "A.BudgetBlNo, A.RecDt, A.RecManNm, A.RecManNo, A.BlProcStateNo, A.BlProcStateName, A.BlActStateNo, A.Memo, "
    "CASE WHEN A.BlProcStateNo IN ('STA', 'INS') THEN '0' ELSE '1' END AS ExamineStateNo, "
    "CASE WHEN A.BlProcStateNo IN ('STA', 'INS') THEN '未审批' ELSE '已审批' END AS ExamineStateName "
    "FROM VCB020 A LEFT OUTER JOIN TDF005 P ON P.ProjNo = A.ProjNo";

// The level kind the view's department join answers to.
constexpr int DepartmentLevels = 3;

} // namespace

TTCB020ReportFormEx::TTCB020ReportFormEx(QWidget* parent) : TPurchaseReportForm(Columns, parent)
{
    NamePurchaseReport("TTCB020ReportFormEx", "付款申请统计表", "RCB020_Ex;1", "TCB020");
    AddDateRange("付款日期:");
    qCom = AddChooser("qCom", "公司:", "TAF022_All", Rights::Companies);
    ReportDeptNo = AddTree("ReportDeptNo", "部门:", DepartmentTreeSql, "Nopath", Rights::Departments);
    qEmp = AddChooser("qEmp", "业务员:", "TAF074_All", Rights::Employees);
    QProjNo = AddChooser("QProjNo", "项目:", "TAF081");
    qCust = AddChooser("qCust", "结算人:", "VAF120_PRE");
    // Captions and codes pair by position: 外部单位 is WLDW, 员工 is YG, 公司 is GS, and 全部 a single
    // blank. Both lists must be reordered together.
    SquareManTypeNo = AddPartyType("结算人类型:", {QStringLiteral("全部"), QStringLiteral("外部单位"), QStringLiteral("员工"), QStringLiteral("公司")},
                                   {QStringLiteral(" "), QStringLiteral("WLDW"), QStringLiteral("YG"), QStringLiteral("GS")}, *qCust,
                                   {QStringLiteral("WLDW"), QStringLiteral("YG"), QStringLiteral("GS")});
    // ConditionText goes by the position of the chosen button and not by the values listed here,
    // so changing the order of the captions changes what is filtered.
    SPRGroup = AddRadio("SPRGroup", "审批状态:", {QStringLiteral("全部"), QStringLiteral("已审批"), QStringLiteral("未审批")},
                        {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")});
}

void TTCB020ReportFormEx::InitGroupItems(TSelectItems& items)
{
    SetDateGroupItem(items.Add(), QStringLiteral("RecDt"), QStringLiteral("制单日期"));
    AddPlainItem(items, "ComNo", "ComNm", u"公司");
    // "Dept" is the alias GetViewSql gives the joined level query, and the same DepartmentLevels
    // has to reach both calls, or the grouping would name levels the join does not supply.
    AddDepartmentItem(items, "Dept", DepartmentLevels);
    AddPlainItem(items, "EmpNo", "EmpNm", u"业务员");
    AddPlainItem(items, "SquareManTypeNo", "SquareManTypeName", u"结算人类型");
    AddPlainItem(items, "SquareManNo", "SquareManName", u"结算人");
    SetDateGroupItem(items.Add(), QStringLiteral("PayDt"), QStringLiteral("付款日期"));
    // The contract number serves as both key and shown text, as the budget bill number does below;
    // neither has a separate name column.
    AddPlainItem(items, "ContractNo", "ContractNo", u"合同号");
    AddPlainItem(items, "ProjNo", "ProjName", u"项目");
    AddPlainItem(items, "BudgetBlNo", "BudgetBlNo", u"预算单号");
}

void TTCB020ReportFormEx::InitTotalVariants(TAggregateList& list)
{
    TPurchaseReportForm::InitTotalVariants(list);
    // These are aliases from ApplicationsSql: PaySum is the view's SquareSum and UnPaySum its
    // UnSquareSum.
    for (const char* sum : {"ApplyPaySum", "PaySum", "UnPaySum"}) list.Add<TSumVariant>(QString::fromLatin1(sum));
}

// The applications become V and the level query Dept, matched on DeptNo_2. The LEFT JOIN keeps an
// application whose department has no match there, with null levels, so its amounts still count in
// the totals.
void TTCB020ReportFormEx::GetViewSql(TSelectItems& items, QString& sql)
{
    // The chosen levels of each application's department beside it.
    sql = QStringLiteral("SELECT V.*, Dept.* FROM (%1) V LEFT JOIN (%2) Dept ON Dept.DeptNo_2 = V.DeptNo")
              .arg(QString::fromUtf8(ApplicationsSql), BuildDeptLevelSql(items, DepartmentLevels, 2));
}

// Builds the condition from the controls as they stand, which is why it has to run on the window's
// thread. The names used are the inner query's output columns, so computed ones such as
// ExamineStateNo can be filtered like stored ones.
QString TTCB020ReportFormEx::ConditionText()
{
    ReportTerms terms;
    // The whole last day counts; an empty day sets no bound.
    AddDateTerms(terms, "PayDt");
    AddKeysTerm(terms, *qCom, "ComNo");
    AddKeysTerm(terms, *qEmp, "EmpNo");
    AddDepartmentTerm(terms, *ReportDeptNo, "DeptNo");
    // An empty party type adds no term, so applications of every type stay in.
    if (const QString type = PartyType(); !type.isEmpty()) terms.Add({ReportTerm::Equals, QStringLiteral("SquareManTypeNo"), {type}});
    AddPartiesTerm(terms, *qCust, "SquareManNo");
    // Position 0 is 全部 and adds nothing. Position 1 (已审批) asks for ExamineStateNo '1', position 2
    // (未审批) for '0', which the SQL gives to bills in state STA or INS; a bill in any other state
    // counts as approved.
    if (SPRGroup->ItemIndex() > 0)
        terms.Add({ReportTerm::Equals, QStringLiteral("ExamineStateNo"), {SPRGroup->ItemIndex() == 1 ? QStringLiteral("1") : QStringLiteral("0")}});
    AddKeysTerm(terms, *QProjNo, "ProjNo");
    return terms.Text();
}

} // namespace orvia::modules::cash
