/*
 * Rebates are read from a view joined with department and supplier class levels, filtered by the
 * chosen conditions and summed by the selected groups. DateField decides which of two dates
 * counts, and both ConditionText and SetQueryParams ask it, so the filter and the @DateField
 * parameter cannot disagree. The level constants are likewise shared by InitGroupItems and
 * GetViewSql, because the groups offered need the level fields the joins supply.
 */
#include "modules/purchasing/reports/TTBA006_01MoneyReportForm.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/reports/Aggregates.h"
#include "framework/reports/levels/ClassLevelSql.h"
#include "platform/ui/Edits.h"
#include "platform/ui/tree/VQLookUpTreeView.h"
#include "protocol/TParameters.h"

namespace orvia::modules::purchasing {

namespace {

// Used for the group items and for the class subquery; both must get the same depth.
constexpr int SupplierClassLevels = 1;
// The join in GetViewSql names DeptNo_2 as fixed text, so changing this number means checking that
// field as well.
constexpr int DepartmentLevels = 2;

const std::vector<sales::TOrderLinesReportForm::TColumn> Columns = {
    {"ComNm", u"公司"}, {"BlNo", u"单据号码"}, {"CAUnitNm", u"供应商"}, {"RecManName", u"制单人"}, {"RtnKindName", u"返款种类"},
    {"RtnSum", u"返款金额"}, {"Brief", u"摘要"}, {"PDt", u"产生日期"}, {"FDt", u"放入日期"}, {"BrdClsName", u"品牌类别"},
    {"DeptNM", u"归属部门"}, {"EmpNM", u"归属员工"}, {"Memo", u"备注"}};

} // namespace

TTBA006_01MoneyReportForm::TTBA006_01MoneyReportForm(QWidget* parent) : TPurchaseReportForm(Columns, parent)
{
    NamePurchaseReport("TTBA006_01MoneyReportForm", "采购返款产生统计表", "RPO_TBA006_1_Money;1", "TBA006");
    // The order of the choices matters to DateField, which tests for index 1.
    DateGroup = AddRadio("DateGroup", "日期:", {QStringLiteral("产生日期"), QStringLiteral("放入日期")},
                         {QStringLiteral("PDt"), QStringLiteral("FDt")});
    AddDateRange("日期范围:");
    qCom = AddChooser("qcom", "公司:", "TAF022_All", Rights::Companies);
    ReportDeptNo = AddTree("ReportDeptNo", "归属部门:", DepartmentTreeSql, "Nopath", Rights::Departments);
    qEmp = AddChooser("vqLookUpComboBox21", "归属员工:", "TAF074_All", Rights::Employees);
    vqLookUpComboBox24 = AddTree("vqLookUpComboBox24", "返款种类:",
                                 QStringLiteral("select RtnKindNo as id,RtnKindName as name,ParentNo AS pid,nopath from TAF108 "
                                                "where InPMark=1 order by ListSn,nopath"),
                                 "NoPath");
    vqLookUpComboBox23 = AddChooser("vqLookUpComboBox23", "供应商:", "TAF071_3");
    qBrdClsNo = AddChooser("qBrdClsNo", "品牌类别:", "TAF075_All");
    SupplierClasses = AddSupplierClassTree("SupplierClasses");
}

void TTBA006_01MoneyReportForm::FormShow()
{
    TPurchaseReportForm::FormShow();
    ChooseFirst(*qCom);
}

// Anything but index 1 gives "PDt", including -1 when nothing is chosen, so there is always a date
// field to filter by.
QString TTBA006_01MoneyReportForm::DateField() const { return DateGroup->ItemIndex() == 1 ? QStringLiteral("FDt") : QStringLiteral("PDt"); }

void TTBA006_01MoneyReportForm::InitGroupItems(TSelectItems& items)
{
    AddPlainItem(items, "YearMonthNo", "YearMonth", u"年月");
    AddPlainItem(items, "ComNo", "ComNm", u"公司", true);
    AddPlainItem(items, "CAUnitNo", "CAUnitNm", u"供应商");
    AddPlainItem(items, "RtnKindNo", "RtnKindName", u"返款种类");
    AddPlainItem(items, "BrdClsNo", "BrdClsName", u"品牌类别");
    AddDepartmentItem(items, "Dept", DepartmentLevels);
    // This renames whichever item is last, so it must directly follow AddDepartmentItem. An item
    // added in between would get the department caption instead.
    items.Item(items.Count() - 1).Caption = QStringLiteral("归属部门");
    AddPlainItem(items, "OperationEmpNo", "EmpNM", u"归属员工");
    AddSupplierClassItems(items, SupplierClassLevels);
}

void TTBA006_01MoneyReportForm::InitTotalVariants(TAggregateList& list)
{
    TPurchaseReportForm::InitTotalVariants(list);
    list.Add<TSumVariant>(QStringLiteral("RtnSum"));
}

// Left joins keep a rebate whose department or supplier matches no level row; its level fields are
// then null. The subqueries are built from the group items, so the text can change with the
// grouping.
void TTBA006_01MoneyReportForm::GetViewSql(TSelectItems& items, QString& sql)
{
    sql = QStringLiteral("SELECT TMP.*, TMP.BlNo AS BlNoName, Dept.*, Spl.* FROM VBA006_1 AS TMP LEFT JOIN (") +
          BuildDeptLevelSql(items, DepartmentLevels, 2) + QStringLiteral(") AS Dept ON Dept.DeptNo_2 = TMP.DeptNo LEFT JOIN (") +
          BuildSupplierClassSql(items, SupplierClassLevels) + QStringLiteral(") AS Spl ON Spl.CAUnitNo_2 = TMP.CAUnitNo");
}

QString TTBA006_01MoneyReportForm::ConditionText()
{
    ReportTerms terms;
    // The byte array needs a name of its own: constData points into it, and the pointer must stay
    // valid through the AddDateTerms call.
    const QByteArray field = DateField().toLatin1();
    // Both ends are whole days: the last day counts to its end.
    AddDateTerms(terms, field.constData());
    AddKeysTerm(terms, *qCom, "ComNo");
    AddDepartmentTerm(terms, *ReportDeptNo);
    AddKeysTerm(terms, *qBrdClsNo, "BrdClsNo");
    // The tree's choice is resolved to a list of kind numbers through the query given here. When
    // TreeKeys returns no list, no term is added and the kinds stay unrestricted.
    if (auto kinds = TreeKeys(*vqLookUpComboBox24, QStringLiteral("SELECT RtnKindNo FROM TAF108 WHERE %1")))
        terms.Add({ReportTerm::In, QStringLiteral("RtnKindNo"), *kinds});
    AddKeysTerm(terms, *qEmp, "OperationEmpNo");
    AddKeysTerm(terms, *vqLookUpComboBox23, "CAUnitNo");
    AddSupplierClassTerm(terms, SupplierClasses);
    return terms.Text();
}

// The base class fills its parameters first, then the date field is added, on an empty run too.
void TTBA006_01MoneyReportForm::SetQueryParams(TParameters& params, bool emptyRun)
{
    TPurchaseReportForm::SetQueryParams(params, emptyRun);
    params.ParamByName(QStringLiteral("@DateField")).SetValue(DateField());
}

} // namespace orvia::modules::purchasing
