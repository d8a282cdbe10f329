#include "modules/contracts/reports/TTBC046ReportForm.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/reports/Aggregates.h"
#include "framework/reports/levels/ClassLevelSql.h"
#include "platform/ui/tree/VQLookUpTreeView.h"

namespace orvia::modules::contracts {

namespace {

// The kind of levels the department levels are joined as.
constexpr int DepartmentLevels = 3;

const std::vector<TTBC046ReportForm::TColumn> Columns = {
    {"ContractNo", u"合同号"}, {"ContractName", u"合同名称"}, {"ComNm", u"公司"}, {"CAUnitNm", u"外部单位"},
    {"OperationDeptNm", u"业务部门"}, {"OperationEmpNm", u"业务人员"}, {"ContractClsName", u"合同类别"}, {"ContractTypeName", u"合同形式"},
    {"ContractSum", u"合同金额"}, {"PaySum", u"已付金额"}, {"UnPaySum", u"未付金额"}, {"ProjNo", u"项目号"}, {"ProjName", u"项目名称"},
    {"EndorseAddress", u"签订地点"}, {"EndorseDt", u"签订日期"}, {"InureDt", u"生效日期"}, {"EndDt", u"结束日期"},
    {"RecManName", u"制单人"}, {"RecDt", u"制单日期"}, {"Memo", u"备注"}};

const QString ProjectTreeSql = QStringLiteral(
    "select ProjNo as id,ProjName as name,ParentProjNo as pid,nopath from TDF005 where ProjTypeNO = 'C' order by nopath");

} // namespace

TTBC046ReportForm::TTBC046ReportForm(const char* className, const char* title, QWidget* parent) : TPurchaseReportForm(Columns, parent)
{
    NamePurchaseReport(className, title, "RBC046;1", "TBC046");
    qCom = AddChooser("QComNo", "公司:", "TAF022_All", Rights::Companies);
    QExteriorUnitNo = AddChooser("QExteriorUnitNo", "外部单位:", "TAF071");
    ReportDeptNo = AddTree("QOperationDeptNo", "业务部门:", DepartmentTreeSql, "Nopath", Rights::Departments);
    qEmp = AddChooser("QOperationEmpNo", "业务人员:", "TAF074_All", Rights::Employees);
    AddDateRange("签订日期:", "至");
}

QString TTBC046ReportForm::ClassTreeSql() const
{
    // A class hangs under its major kind with "F" before its number, so
    // that it never meets a kind's number; its path is the class's own.
    return QStringLiteral("SELECT * FROM (SELECT ContractMostTypeNo AS ID, ContractMostTypeName AS Name, ParentClsNo AS Pid, NoPath FROM TBF004 "
                          "UNION SELECT 'F' + ContractClsNo, ContractClsName, ContractMostTypeNo, NoPath FROM TBC044) AS TEMP "
                          "WHERE TEMP.NoPath LIKE '/%1/%' ORDER BY NoPath")
        .arg(GetKindRoot());
}

void TTBC046ReportForm::FormCreate()
{
    QContractClsNo = AddTree("QContractClsNo", "合同类别:", ClassTreeSql(), "Nopath");
    QProjNo = AddTree("QProjNo", "项目号:", ProjectTreeSql, "Nopath");
    // The signing days run from the first of the server's month to its today.
    TPurchaseReportForm::FormCreate();
}

void TTBC046ReportForm::InitGroupItems(TSelectItems& items)
{
    AddPlainItem(items, "ComNo", "ComNm", u"公司");
    AddPlainItem(items, "ExteriorUnitNo", "CAUnitNm", u"外部单位");
    AddDepartmentItem(items, "Dept", DepartmentLevels, u"业务部门");
    AddPlainItem(items, "OperationEmpNm", "OperationEmpNm", u"业务人员");
    AddPlainItem(items, "ContractClsNo", "ContractClsName", u"合同类别");
    AddPlainItem(items, "ProjNo", "ProjName", u"项目");
}

void TTBC046ReportForm::InitTotalVariants(TAggregateList& list)
{
    TPurchaseReportForm::InitTotalVariants(list);
    list.Add<TSumVariant>(QStringLiteral("ContractSum"));
}

void TTBC046ReportForm::GetViewSql(TSelectItems& items, QString& sql)
{
    sql = QStringLiteral("SELECT VBC046_1.*, VBC046_1.OperationDeptNo AS DeptNo, VBC046_1.OperationDeptNm AS DeptNm, Dept.* FROM VBC046_1 "
                         "LEFT OUTER JOIN (%1) AS Dept ON Dept.DeptNo_2 = VBC046_1.OperationDeptNo")
              .arg(BuildDeptLevelSql(items, DepartmentLevels, 2));
}

QString TTBC046ReportForm::ConditionText()
{
    ReportTerms terms;
    AddKeysTerm(terms, *qCom, "ComNo");
    AddKeysTerm(terms, *QExteriorUnitNo, "ExteriorUnitNo");
    AddDepartmentTerm(terms, *ReportDeptNo, "OperationDeptNo");
    AddKeysTerm(terms, *qEmp, "OperationEmpNo");
    if (auto classes = TreeKeys(*QContractClsNo, QStringLiteral("SELECT ContractClsNo FROM TBC044 WHERE %1")))
        terms.Add({ReportTerm::In, QStringLiteral("ContractClsNo"), *classes});
    if (auto projects = TreeKeys(*QProjNo, QStringLiteral("SELECT ProjNo FROM TDF005 WHERE %1")))
        terms.Add({ReportTerm::In, QStringLiteral("ProjNo"), *projects});
    AddDateTerms(terms, "EndorseDt");
    if (const QString root = GetKindRoot(); !root.isEmpty()) terms.Add({ReportTerm::StartsWith, QStringLiteral("NoPath"), {u'/' + root + u'/'}});
    return terms.Text();
}

TTBC046_TYReportForm::TTBC046_TYReportForm(QWidget* parent) : TTBC046_TYReportForm("TTBC046_TYReportForm", "通用合同统计表", parent) {}

TTBC046_TYReportForm::TTBC046_TYReportForm(const char* className, const char* title, QWidget* parent)
    : TTBC046ReportForm(className, title, parent)
{
}

TTBC046_SKReportForm::TTBC046_SKReportForm(QWidget* parent) : TTBC046_TYReportForm("TTBC046_SKReportForm", "收款合同统计表", parent) {}

TTBC046_FKReportForm::TTBC046_FKReportForm(QWidget* parent) : TTBC046_TYReportForm("TTBC046_FKReportForm", "付款合同统计表", parent) {}

} // namespace orvia::modules::contracts
