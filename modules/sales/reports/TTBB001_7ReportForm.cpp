/*
 * Runs a service order report whose grouping items change while the form is open. Choosing
 * customers as settling parties brings in the customer-class items, enables the class tree and
 * adds its term to the condition; customersChosen is the one test behind all three. The kind
 * numbers tie the items made in InitGroupItems to those SquareManTypeNoChange removes and to the
 * joins in GetViewSql. The service-class tree works in two places, narrowing the service chooser
 * and adding a term of its own to the condition.
 */
#include "modules/sales/reports/TTBB001_7ReportForm.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/datamodules/FunctionSwitches.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/reports/TFrameSelectBox.h"
#include "framework/reports/levels/ClassLevelSql.h"
#include "platform/db/Field.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/ui/Edits.h"
#include "platform/ui/tree/VQLookUpTreeView.h"
#include "protocol/TParameters.h"

namespace orvia::modules::sales {

namespace {

// The kinds of class levels the row query joins.
constexpr int CustomerClassLevels = 1;
// These are tags on the items and not counts of levels. They must differ from each other:
// SquareManTypeNoChange removes whatever carries the customer number, so a department item sharing
// it could go too.
constexpr int DepartmentLevels = 2;
constexpr int ServiceClassLevels = 3;

const QString CustomerClasses = QStringLiteral("SELECT * FROM VAD011_1 ORDER BY NoPath");
const QString ServiceClasses = QStringLiteral(
    "select ServiceChargeClsNo as ID,ServiceChargeClsName as Name,ParentClsNo as PID,NoPath,ListSn from TAF077 order by NoPath");

// The report's columns in their order, with their titles.
const std::vector<TOrderLinesReportForm::TColumn> Columns = {
    {"BlKindName", u"单据类型"}, {"BlNo", u"单据号码"}, {"OperationDt", u"业务日期"}, {"OperationTypeName", u"业务类型"},
    {"ComNm", u"公司"}, {"DeptNm", u"部门"}, {"EmpNm", u"业务员"}, {"SquareManTypeName", u"结算人类型"},
    {"DirectCustNm", u"直接客户"}, {"ServiceChargeClsName", u"服务收入类别"}, {"ServiceChargeName", u"服务收入"},
    {"MainMeasUnitName", u"单位"}, {"Num", u"数量"}, {"TaxRate", u"税率"}, {"Price", u"单价"}, {"TxSum", u"含税金额"},
    {"UnTxSum", u"未税金额"}, {"Tax", u"税额"}, {"Batch", u"项目号"}, {"CAUnitNm", u"结算人"}, {"ContractNo", u"合同号"},
    {"RecManName", u"制单人"}, {"ServerNum", u"已执行数量"}, {"ServerPrice", u"已执行金额"},
    {"StrideComOrderMarkNm", u"订单类型"}, {"PayoutBudgetBlNo", u"预算单号"}, {"memo", u"备注"}};

} // namespace

TTBB001_7ReportForm::TTBB001_7ReportForm(QWidget* parent) : TOrderLinesReportForm(Columns, parent)
{
    NameReport("TTBB001_7ReportForm", "服务销售订单统计表", "RBB001_07;1");
    AddDateRange();
    qOperationTypeNo = AddChooser("qOperationTypeNo", "业务类型:", "TAF080_All", Rights::OperationTypes);
    AddCompanyDeptEmp();
    SquareManTypeNo = AddRadio("SquareManTypeNo", "结算人类型:", {QStringLiteral("全部"), QStringLiteral("客户"), QStringLiteral("公司")},
                               {QStringLiteral(" "), QStringLiteral("WLDW"), QStringLiteral("GS")});
    qCust = AddChooser("qCust", "结算人:", "VAF120_4_PRE");
    CustClassTree = AddTree("CustClassTree", "客户分类:", CustomerClasses, "ClsNoPath");
    // Disabled until SquareManTypeNoChange finds customers chosen, as the tree has no part in the
    // condition for other parties.
    CustClassTree->setEnabled(false);
    DirectCustNo = AddChooser("DirectCustNo", "直接客户:", "VAF120_WLDW");
    QServiceChargeClsNo = AddTree("QServiceChargeClsNo", "服务收入类别:", ServiceClasses, "NoPath");
    qServiceChargeNo = AddChooser("qServiceChargeNo", "服务收入:", "TAF070_All");
    connect(SquareManTypeNo, &TRadioGroup::itemIndexChanged, this, [this](int) { SquareManTypeNoChange(); });
    // A service picked earlier may lie outside the classes now checked, so closing the tree drops
    // it.
    QServiceChargeClsNo->OnCloseUp = [this] { qServiceChargeNo->SetValue(QString()); };
    qCust->OnDropDown = [this] { qCustEnter(); };
    qServiceChargeNo->OnDropDown = [this] { qServiceChargeNoEnter(); };
    qOperationTypeNo->OnDropDown = [this] { qOperationTypeNoEnter(); };
}

// The inherited set-up runs first, then the two choosers get their filters. The service chooser is
// left out, as its filter depends on the class tree and is worked out when its list opens.
void TTBB001_7ReportForm::FormCreate()
{
    TOrderLinesReportForm::FormCreate();
    qCustEnter();
    qOperationTypeNoEnter();
}

// The value is trimmed because "全部" is stored as a blank.
bool TTBB001_7ReportForm::customersChosen() const { return SquareManTypeNo->Value().trimmed() == u"WLDW"; }

// Customer-class items come last on purpose: SquareManTypeNoChange appends them at the end, so the
// order is the same whether they are made here or later.
void TTBB001_7ReportForm::InitGroupItems(TSelectItems& items)
{
    SetDateGroupItem(items.Add(), QStringLiteral("OperationDt"), QStringLiteral("年月"));
    // The return type is spelled out to hand back the item itself; a deduced one would return a
    // copy.
    const auto plain = [&items](const char* code, const char* name, const char16_t* caption, bool chosen) -> TSelectItem& {
        return AddPlainItem(items, code, name, caption, chosen);
    };
    plain("ComNo", "ComNm", u"公司", true);
    AddDepartmentItem(items, "DeptLevel", DepartmentLevels);
    plain("EmpNo", "EmpNm", u"业务员", false);
    plain("CAUnitNo", "CAUnitNm", u"结算人", false);
    plain("DirectCustNo", "DirectCustNm", u"直接客户", false);
    plain("ServiceChargeNo", "ServiceChargeName", u"服务收入", true);
    // Top classes are those whose parent is null or empty, and the last query takes a class path
    // in place of %1. Without the switch no service-class items are made, though GetViewSql still
    // writes the join.
    if (IsFunctionInUse(QStringLiteral("91"), DataModule() ? &DataModule()->DBConn : nullptr))
        AddClassItems(items, QStringLiteral("SELECT ServiceChargeClsNo AS ID, ServiceChargeClsName AS Name FROM TAF077 "
                                            "WHERE ParentClsNo IS NULL OR ParentClsNo = '' ORDER BY NoPath"),
                      "Service", ServiceClassLevels, QStringLiteral("SELECT NoPath FROM TAF077 WHERE NoPath LIKE %1"));
    if (customersChosen())
        AddCustomerClassItems(items, CustomerClassLevels);
}

// Runs on each change of party type. The loop counts down because a removal shifts the items
// behind it, and counting up would skip the neighbour of a removed one. The old customer-class
// items go even when customers are chosen, so that adding them again cannot leave them twice.
void TTBB001_7ReportForm::SquareManTypeNoChange()
{
    const bool customers = customersChosen();
    // The customer-class items are those after the fixed and service-class ones: made anew.
    for (int i = GroupItems.Count() - 1; i >= 0; --i)
        if (GroupItems.Item(i).GroupIndex == CustomerClassLevels) GroupItems.Remove(GroupItems.Item(i).Caption);
    if (customers)
        AddCustomerClassItems(GroupItems, CustomerClassLevels);
    // The lists are refreshed only after both the removal and the adding, so they show the final
    // set of items.
    frmSelectBox->RefreshLists();
    // The party goes before the new filter is set, since it may be of the type just left.
    qCust->SetValue(QString());
    qCustEnter();
    CustClassTree->setEnabled(customers);
}

// "客户" gives SquareManTypeNo = 'WLDW'. "全部" names the two types the radio offers instead of
// dropping the filter, which keeps other types out of the list.
void TTBB001_7ReportForm::qCustEnter()
{
    const QString type = SquareManTypeNo->Value().trimmed();
    qCust->setFilter(type.isEmpty() ? QStringLiteral("(SquareManTypeNo = 'GS') or (SquareManTypeNo = 'WLDW')")
                                    : QStringLiteral("SquareManTypeNo = ") + sql::quotedLiteral(type));
    qCust->setFiltered(true);
}

void TTBB001_7ReportForm::qOperationTypeNoEnter()
{
    qOperationTypeNo->setFilter(QStringLiteral("(BlKindNo = 'TBB001') "));
    qOperationTypeNo->setFiltered(true);
}

void TTBB001_7ReportForm::qServiceChargeNoEnter()
{
    const std::optional<QStringList> items =
        TreeKeys(*QServiceChargeClsNo, QStringLiteral("SELECT DISTINCT a.ServiceChargeNo FROM TAF228 a INNER JOIN TAF077 b ON "
                                                      "b.ServiceChargeClsNo = a.ServiceChargeClsNo WHERE %1"));
    // No usable class choice and classes without services both lift the filter, so the chooser
    // then offers every service. Joining an empty list would only give an empty filter text.
    if (!items || items->isEmpty()) {
        qServiceChargeNo->setFiltered(false);
        return;
    }
    QStringList terms;
    // Services A1 and B2 become ID = 'A1' or ID = 'B2'.
    for (const QString& item : *items) terms << QStringLiteral("ID = ") + sql::quotedLiteral(item);
    qServiceChargeNo->setFilter(terms.join(QStringLiteral(" or ")));
    qServiceChargeNo->setFiltered(true);
}

// Each control adds its own term, and a blank party type adds none. The class tree yields service
// numbers, as in qServiceChargeNoEnter, but here they select whole orders, while the service
// chooser adds a separate term on ServiceChargeNo.
QString TTBB001_7ReportForm::ConditionText()
{
    ReportTerms terms;
    AddDateTerms(terms, "OperationDt");
    AddKeysTerm(terms, *qOperationTypeNo, "OperationTypeNo");
    AddDepartmentTerm(terms, *ReportDeptNo);
    AddKeysTerm(terms, *qCom, "ComNo");
    AddKeysTerm(terms, *qEmp, "EmpNo");
    if (const QString type = SquareManTypeNo->Value().trimmed(); !type.isEmpty())
        terms.Add({ReportTerm::Equals, QStringLiteral("SquareManTypeNo"), {type}});
    AddPartiesTerm(terms, *qCust, "CAUnitNo");
    // The form is disabled while it reports: the tree counts while customers are the parties.
    if (customersChosen())
        AddCustomerClassTerm(terms, *CustClassTree);
    AddKeysTerm(terms, *DirectCustNo, "DirectCustNo");
    AddKeysTerm(terms, *qServiceChargeNo, "ServiceChargeNo");
    // An order of a checked class keeps all its lines.
    if (auto items = TreeKeys(*QServiceChargeClsNo, QStringLiteral("SELECT DISTINCT a.ServiceChargeNo FROM TAF228 a INNER JOIN "
                                                                   "TAF077 b ON b.ServiceChargeClsNo = a.ServiceChargeClsNo WHERE %1")))
        terms.Add({ReportTerm::BillHas, QStringLiteral("ServiceChargeNo"), *items});
    AddBillStateTerm(terms, QStringLiteral("TBB001"));
    return terms.Text();
}

// All three joins are written whatever items exist, so the builders are also called when no
// customer-class or service-class items were made. They are left joins, so a line without a
// matching party, department or class still counts in the sums.
void TTBB001_7ReportForm::GetViewSql(TSelectItems& items, QString& sql)
{
    sql = QStringLiteral("select TMP.*,cust.*,Dept.*,Serv.* from VBB001_07 AS TMP left join (") +
          BuildCustomerClassSql(items, CustomerClassLevels) + QStringLiteral(") as cust on cust.CAUnitNo_2=TMP.CAUnitNo left join (") +
          BuildDeptLevelSql(items, DepartmentLevels, 2) + QStringLiteral(") as Dept on Dept.DeptNo_2=TMP.DeptNo left join (") +
          BuildServiceChargeClassSql(items, ServiceClassLevels) +
          QStringLiteral(") as Serv on Serv.ServiceChargeNo_2=TMP.ServiceChargeNo ");
}

void TTBB001_7ReportForm::InitTotalVariants(TAggregateList& list)
{
    TOrderLinesReportForm::InitTotalVariants(list);
    for (const char* sum : {"Num", "TxSum", "UnTxSum", "Tax", "ServerNum", "ServerPrice"}) list.Add<TSumVariant>(QString::fromLatin1(sum));
    // The price of a group comes from its summed Num and TxSum and is not added up. Two pieces for
    // 20 and eight for 40 give 60 over 10, a price of 6, while adding the line prices 10 and 5
    // would show 15.
    list.Add<TDivisionVariant>(QStringLiteral("Price"), QStringLiteral("Num"), QStringLiteral("TxSum"));
}

} // namespace orvia::modules::sales
