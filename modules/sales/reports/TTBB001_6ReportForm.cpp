/*
 * Puts together a report of planned and collected contract money from condition controls, grouping
 * items and one row query. The constructor builds the controls, and a run reads them back through
 * CheckQueryConditions, ConditionText and GetViewSql. The settling-party type is used twice, as
 * the filter of the party chooser and as a term of the condition, so a change of type clears the
 * party. The query text holds no condition of its own; that is kept apart in ConditionText.
 */
#include "modules/sales/reports/TTBB001_6ReportForm.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/reports/levels/ClassLevelSql.h"
#include "platform/db/Field.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/ui/Edits.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/tree/VQLookUpTreeView.h"

#include <QFormLayout>
#include <QLineEdit>

namespace orvia::modules::sales {

namespace {

// A kind number and not a depth: InitGroupItems makes the department item with it and GetViewSql
// asks for the levels with it, so both must use the same value.
constexpr int DepartmentLevels = 3;

const std::vector<TOrderLinesReportForm::TColumn> Columns = {
    {"ComNm", u"公司"}, {"DeptName", u"部门"}, {"BlNo", u"单据号码"}, {"SquareManName", u"结算人"}, {"ContractNo", u"合同号"},
    {"OperationTypeName", u"业务类型"}, {"EmpNm", u"员工"}, {"ReturnFundTypeName", u"回款类型"}, {"ReturnFundCalcDt", u"计划回款时间"},
    {"FutureReturnFundSum", u"计划回款金额"}, {"ReturnFundSum", u"已回款金额"}, {"NoReturnFundSum", u"未回款金额"}};

} // namespace

TTBB001_6ReportForm::TTBB001_6ReportForm(QWidget* parent) : TOrderLinesReportForm(Columns, parent)
{
    NameReport("TTBB001_6ReportForm", "合同回款情况统计表", "RBB001_06;1");
    AddCutOffDate("截止日期:");
    qCom = AddChooser("qCom", "公司:", "TAF022_All", Rights::Companies);
    QDeptNo = AddTree("QDeptNo", "部门:", DepartmentTreeSql, "Nopath",
                      Rights::Departments);
    qEmp = AddChooser("qEmp", "员工:", "TAF074_All", Rights::Employees);
    MatchingType = AddRadio("MatchingType", "匹配类型:", {QStringLiteral("按合同号"), QStringLiteral("按结算人")}, {QStringLiteral("1"), QStringLiteral("2")});
    // Index 1 is the second choice, value "2", so a fresh form does not ask for a filled contract
    // number.
    MatchingType->setItemIndex(1);
    // "全部" has a single blank as its value, which is why the readers trim it before testing for
    // empty.
    SquareManTypeNo = AddRadio("SquareManTypeNo", "结算人类型:", {QStringLiteral("全部"), QStringLiteral("客户"), QStringLiteral("公司")},
                               {QStringLiteral(" "), QStringLiteral("WLDW"), QStringLiteral("GS")});
    qCust = AddChooser("qCust", "结算人:", "VAF120_4_PRE");
    ContractNo = new QLineEdit(this);
    ContractNo->setObjectName(QStringLiteral("ContractNo"));
    ConditionRows()->addRow(QStringLiteral("合同号:"), ContractNo);
    qReturnFundTypeNo = AddChooser("qReturnFundTypeNo", "回款类型:", "TAF093");
    qOperationTypeNo = AddChooser("qOperationTypeNo", "业务类型:", "TAF080_All", Rights::OperationTypes);
    qOperationTypeNo->setFilter(QStringLiteral("BlkindNo = 'TBB001'"));
    qOperationTypeNo->setFiltered(true);
    // The party is cleared before the filter changes, or a party of the old type could stay in the
    // condition beside the term of the new type.
    connect(SquareManTypeNo, &TRadioGroup::itemIndexChanged, this, [this](int) {
        qCust->SetValue(QString());
        qCustEnter();
    });
    // The constructor sets no filter on the parties, so opening the list is what first narrows it.
    qCust->OnDropDown = [this] { qCustEnter(); };
}

// With "公司" chosen the filter reads SquareManTypeNo = 'GS'; with "全部" the trimmed value is empty
// and only 'YG' is shut out.
void TTBB001_6ReportForm::qCustEnter()
{
    const QString type = SquareManTypeNo->Value().trimmed();
    qCust->setFilter(type.isEmpty() ? QStringLiteral("SquareManTypeNo <> 'YG'") : QStringLiteral("SquareManTypeNo = ") + sql::quotedLiteral(type));
    qCust->setFiltered(true);
}

// The cut-off day is tested before the inherited checks because ConditionText formats it without
// asking whether it is set.
bool TTBB001_6ReportForm::CheckQueryConditions()
{
    if (DateTimePickerTo->isEmpty()) {
        MessageBox(this, QStringLiteral("截止日期不能为空！"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    return TOrderLinesReportForm::CheckQueryConditions();
}

void TTBB001_6ReportForm::InitGroupItems(TSelectItems& items)
{
    SetDateGroupItem(items.Add(), QStringLiteral("ReturnFundCalcDt"), QStringLiteral("计划回款时间"));
    AddPlainItem(items, "ComNo", "ComNm", u"公司", true);
    AddDepartmentItem(items, "Dept", DepartmentLevels);
    AddPlainItem(items, "EmpNo", "EmpNm", u"员工");
    AddPlainItem(items, "SquareManNo", "SquareManName", u"结算人", true);
    AddPlainItem(items, "OperationTypeNo", "OperationTypeName", u"业务类型");
    // Grouped by ContractNo_2 but shown as ContractNo; the view must supply both, since the query
    // adds nothing but department columns.
    AddPlainItem(items, "ContractNo_2", "ContractNo", u"合同号");
    AddPlainItem(items, "ReturnFundTypeNo", "ReturnFundTypeName", u"回款类型");
}

QString TTBB001_6ReportForm::ConditionText()
{
    ReportTerms terms;
    // Only an upper bound is set, so older planned days stay in. The ISO form, such as 2024-05-31,
    // does not depend on the user's locale.
    terms.Add({ReportTerm::ToDay, QStringLiteral("ReturnFundCalcDt"), {DateTimePickerTo->date().toString(Qt::ISODate)}});
    AddKeysTerm(terms, *qCom, "ComNo");
    AddKeysTerm(terms, *qEmp, "EmpNo");
    if (const QString type = SquareManTypeNo->Value().trimmed(); !type.isEmpty())
        terms.Add({ReportTerm::Equals, QStringLiteral("SquareManTypeNo"), {type}});
    AddPartiesTerm(terms, *qCust, "SquareManNo");
    AddDepartmentTerm(terms, *QDeptNo);
    AddKeysTerm(terms, *qOperationTypeNo, "OperationTypeNo");
    AddKeysTerm(terms, *qReturnFundTypeNo, "ReturnFundTypeNo");
    if (const QString contract = ContractNo->text().trimmed(); !contract.isEmpty())
        terms.Add({ReportTerm::Equals, QStringLiteral("ContractNo"), {contract}});
    // Matched by contract, only the orders that have one.
    if (MatchingType->Value().trimmed() == u"1") terms.Add({ReportTerm::Filled, QStringLiteral("ContractNo"), {}});
    AddBillStateTerm(terms, QStringLiteral("TBB001"));
    return terms.Text();
}

// The left join keeps rows whose department finds no match. TMP.* and Dept.* are selected side by
// side, and the joined key goes by the name DeptNo_2, apart from the DeptNo of the view.
void TTBB001_6ReportForm::GetViewSql(TSelectItems& items, QString& sql)
{
    sql = QStringLiteral("select TMP.*,Dept.* from VBB001_06 AS TMP left join (") + BuildDeptLevelSql(items, DepartmentLevels, 2) +
          QStringLiteral(") as Dept on Dept.DeptNo_2=TMP.DeptNo ");
}

void TTBB001_6ReportForm::InitTotalVariants(TAggregateList& list)
{
    TOrderLinesReportForm::InitTotalVariants(list);
    for (const char* sum : {"FutureReturnFundSum", "ReturnFundSum", "NoReturnFundSum"}) list.Add<TSumVariant>(QString::fromLatin1(sum));
}

} // namespace orvia::modules::sales
