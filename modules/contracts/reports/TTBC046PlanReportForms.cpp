/*
 * Turns the chosen conditions into the filter terms, group items, totals and SELECT of the
 * payment-plan and receipt-plan statistics, with m_receipts picking the variant throughout. The
 * constructor builds the controls that do not depend on the contract kind; FormCreate adds the two
 * trees and the start day. ConditionText and GetViewSql both rely on CutOff, so the rows chosen
 * and the days counted refer to the same day. Field names in the columns, terms, groups and totals
 * have to match what the SELECT yields, YearMonth aside. The heirs at the end pass on only names
 * and the procedure.
 */
#include "modules/contracts/reports/TTBC046PlanReportForms.h"

#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/reports/Aggregates.h"
#include "framework/reports/levels/ClassLevelSql.h"
#include "modules/contracts/reports/TTBC046ReportForm.h"
#include "platform/db/Field.h"
#include "platform/ui/Edits.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/tree/VQLookUpTreeView.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

namespace orvia::modules::contracts {

namespace {

// InitGroupItems and GetViewSql both take this number, so the levels offered for grouping agree
// with the levels joined to the rows.
constexpr int DepartmentLevels = 3;

// Pairs of field and caption for the payment variant. GetViewSql takes these fields from the view
// by V.*, so their names are the view's own.
const std::vector<TContractPlanReportForm::TColumn> PaymentColumns = {
    {"ComNm", u"公司"}, {"OperationDeptNm", u"业务部门"}, {"OperationEmpNm", u"业务人员"}, {"CAUnitNm", u"外部单位"},
    {"GathPayFundDt", u"应付日期"}, {"Sum", u"计划金额"}, {"PaySum", u"已付金额"}, {"UnPaySum", u"未付金额"}, {"ContractNo", u"合同号"},
    {"ContractName", u"合同名称"}, {"OughtPayState", u"付款状态"}, {"GathPayFundType", u"付款类型"}, {"AuditStateNm", u"审定状态"}};

// CheckOutSum, UnCheckOutSum and ZQDay are computed in GetViewSql under these names; an alias
// changed there has to be changed here too.
const std::vector<TContractPlanReportForm::TColumn> ReceiptColumns = {
    {"Sum", u"计划金额"}, {"CheckOutSum", u"已收金额"}, {"UnCheckOutSum", u"未收金额"}, {"ZQDay", u"账期天数"}, {"BlNo", u"合同编码"},
    {"ComNm", u"公司"}, {"OperationDeptNm", u"业务部门"}, {"EmpNm", u"业务人员"}, {"CAUnitNm", u"外部单位"}, {"GathPayFundDt", u"应收日期"},
    {"YearMonth", u"应收年月"}, {"PlanStateNm", u"计划状态"}, {"ContractClsName", u"合同类别"}, {"ContractNo", u"合同号"}, {"ContractName", u"合同名称"},
    {"ProjNo", u"项目号"}, {"ProjName", u"项目名称"}};

} // namespace

// The base is constructed before m_receipts is set, so the parameter picks the column list.
// PlanStateState and RecMonCheck are created for receipts only and stay null for payments, which
// is why later code tests the pointer or m_receipts before using them.
TContractPlanReportForm::TContractPlanReportForm(bool receipts, const char* className, const char* title, const char* procedure, QWidget* parent)
    : TPurchaseReportForm(receipts ? ReceiptColumns : PaymentColumns, parent), m_receipts(receipts)
{
    NamePurchaseReport(className, title, procedure, "TBC046");
    auto* days = new QHBoxLayout;
    FromDate = new TDateEdit(TabSheet1);
    FromDate->setObjectName(QStringLiteral("FromDate"));
    FromDate->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    Between = new QSpinBox(TabSheet1);
    Between->setObjectName(QStringLiteral("Between"));
    // The lower bound of 0 keeps the cut-off from falling before the start day.
    Between->setRange(0, 99999);
    days->addWidget(FromDate);
    days->addWidget(new QLabel(QStringLiteral("之后"), TabSheet1));
    days->addWidget(Between);
    days->addWidget(new QLabel(QStringLiteral("天"), TabSheet1));
    ConditionRows()->addRow(QStringLiteral("起始日期:"), days);
    qCom = AddChooser("QComNo", "公司:", "TAF022_All", Rights::Companies);
    QExteriorUnitNo = AddChooser("QExteriorUnitNo", "外部单位:", "TAF071");
    ReportDeptNo = AddTree("QOperationDeptNo", "业务部门:", DepartmentTreeSql, "Nopath", Rights::Departments);
    qEmp = AddChooser("QOperationEmpNo", "业务人员:", "TAF074_All", Rights::Employees);
    QContratNo = new QLineEdit(TabSheet1);
    QContratNo->setObjectName(QStringLiteral("QContratNo"));
    ConditionRows()->addRow(QStringLiteral("合同号:"), QContratNo);
    auto* boxes = new QHBoxLayout;
    ContendUnExamine = AddBox(*boxes, "ContendUnExamine", "含未审批合同");
    ContendUnAudit = AddBox(*boxes, "ContendUnAudit", receipts ? "含未审定收款计划" : "含未审定付款计划");
    ConditionRows()->addRow(QString(), boxes);
    // The row of boxes is already in the form, but its layout still takes widgets, so the third
    // box lands beside the other two.
    if (receipts) {
        // Receipts still to be confirmed count as received only where asked.
        RecMonCheck = AddBox(*boxes, "RecMonCheck", "含未确认收款");
        // Captions and values pair up by position. The first value is empty and stands for no
        // restriction; picking "未计划" gives index 2 and thus the value "0".
        PlanStateState = AddRadio("PlanStateState", "计划状态:", {QStringLiteral("全部"), QStringLiteral("已计划"), QStringLiteral("未计划")},
                                  {QString(), QStringLiteral("1"), QStringLiteral("0")});
    }
}

// The trees wait until here because the class tree needs GetKindRoot, a virtual that would not
// reach the heir's override if called from this class's constructor.
void TContractPlanReportForm::FormCreate()
{
    QContractClsNo = AddTree("QContractClsNo", "合同类别:", TTBC046ReportForm::ClassTreeSql(GetKindRoot()), "Nopath");
    QProjNo = AddTree("QProjNo", "项目号:", TTBC046ReportForm::ProjectTreeSql, "Nopath");
    TPurchaseReportForm::FormCreate();
    // Set after the base's FormCreate, so nothing done there can replace this start day. It is the
    // server's day, not the workstation's; with no data module a null connection is handed over.
    FromDate->setDate(GetServerDateTime(DataModule() ? &DataModule()->DBConn : nullptr).toQDateTime().date());
}

// A start day of 2024-01-30 with 5 days gives 2024-02-04; with 0 days the start day is itself the
// cut-off.
QDate TContractPlanReportForm::CutOff() const
{
    return Between->value() > 0 ? FromDate->date().addDays(Between->value()) : FromDate->date();
}

// Payments need a start day, and without one the run is refused before the base's checks. Receipts
// go straight to the base, and ConditionText leaves out the due-day term while the day is empty.
bool TContractPlanReportForm::CheckQueryConditions()
{
    if (!m_receipts && FromDate->isEmpty()) {
        MessageBox(this, QStringLiteral("起始日期不能为空。"), QStringLiteral("错误"), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    return TPurchaseReportForm::CheckQueryConditions();
}

// A control left empty adds no term, so each term narrows the rows further. The tick boxes work
// the other way round: ticking one drops a term.
QString TContractPlanReportForm::ConditionText()
{
    ReportTerms terms;
    // Due up to the end of the cut-off day.
    if (!FromDate->isEmpty()) terms.Add({ReportTerm::ToDay, QStringLiteral("GathPayFundDt"), {CutOff().toString(Qt::ISODate)}});
    AddKeysTerm(terms, *qCom, "ComNo");
    AddKeysTerm(terms, *QExteriorUnitNo, "ExteriorUnitNo");
    AddDepartmentTerm(terms, *ReportDeptNo, "OperationDeptNo");
    AddKeysTerm(terms, *qEmp, "OperationEmpNo");
    // The slashes on both sides matter: root "2" becomes "/2/", which a path beginning "/20/" does
    // not start with.
    if (const QString root = GetKindRoot(); !root.isEmpty()) terms.Add({ReportTerm::StartsWith, QStringLiteral("NoPath"), {u'/' + root + u'/'}});
    // The %1 stays open for TreeKeys to fill in. When it returns nothing, no term is added and the
    // classes are limited by the kind root alone.
    if (auto classes = TreeKeys(*QContractClsNo, QStringLiteral("SELECT ContractClsNo FROM TBC044 WHERE %1")))
        terms.Add({ReportTerm::In, QStringLiteral("ContractClsNo"), *classes});
    if (auto projects = TreeKeys(*QProjNo, QStringLiteral("SELECT ProjNo FROM TDF005 WHERE %1")))
        terms.Add({ReportTerm::In, QStringLiteral("ProjNo"), *projects});
    if (const QString contract = QContratNo->text().trimmed(); !contract.isEmpty())
        terms.Add({ReportTerm::Contains, QStringLiteral("ContractNo"), {contract}});
    // Unticked, only contracts in state REA remain; ticked, the state is not looked at, so
    // approved and unapproved contracts appear together.
    if (!ContendUnExamine->isChecked()) terms.Add({ReportTerm::Equals, QStringLiteral("BlProcStateNo"), {QStringLiteral("REA")}});
    if (!ContendUnAudit->isChecked()) terms.Add({ReportTerm::Equals, QStringLiteral("AuditState"), {QStringLiteral("1")}});
    // Null for payments. Index 0 is "all", and an index below 0 or past the values adds no term
    // either.
    if (PlanStateState) {
        const int at = PlanStateState->ItemIndex();
        if (at > 0 && at < PlanStateState->Values().size())
            terms.Add({ReportTerm::Equals, QStringLiteral("PlanState"), {PlanStateState->Values().at(at)}});
    }
    return terms.Text();
}

// The first name is the field grouped by, the second the one shown. The variants differ in the
// employee item because the receipt SELECT calls the name EmpNm while the payment view has
// OperationEmpNm.
void TContractPlanReportForm::InitGroupItems(TSelectItems& items)
{
    AddPlainItem(items, "ComNo", "ComNm", u"公司");
    AddPlainItem(items, "ExteriorUnitNo", "CAUnitNm", u"外部单位");
    AddDepartmentItem(items, "Dept", DepartmentLevels, u"业务部门");
    if (m_receipts) AddPlainItem(items, "OperationEmpNo", "EmpNm", u"业务人员");
    else {
        AddPlainItem(items, "OperationEmpNm", "OperationEmpNm", u"业务人员");
        SetDateGroupItem(items.Add(), QStringLiteral("GathPayFundDt"), QStringLiteral("应付日期"));
    }
    AddPlainItem(items, "ContractClsNo", "ContractClsName", u"合同类别");
    AddPlainItem(items, "ContractNo", "ContractNo", u"合同号");
    AddPlainItem(items, "ProjNo", "ProjName", u"项目");
    if (m_receipts) {
        SetDateGroupItem(items.Add(), QStringLiteral("GathPayFundDt"), QStringLiteral("应收年月"));
        // GathPayFundDtDay is the due day as ten characters of text, made in GetViewSql, so rows
        // of one day share a group whatever time the date field holds.
        AddPlainItem(items, "GathPayFundDtDay", "GathPayFundDtDay", u"应收日期");
        AddPlainItem(items, "PlanState", "PlanStateNm", u"计划状态");
    }
}

// Adds planned, settled and open sums to the base's totals. Both lists are const and of one type,
// so the loop runs over the chosen static list itself without copying it.
void TContractPlanReportForm::InitTotalVariants(TAggregateList& list)
{
    TPurchaseReportForm::InitTotalVariants(list);
    static const QStringList payments{QStringLiteral("Sum"), QStringLiteral("PaySum"), QStringLiteral("UnPaySum")};
    static const QStringList receipts{QStringLiteral("Sum"), QStringLiteral("CheckOutSum"), QStringLiteral("UnCheckOutSum")};
    for (const QString& sum : m_receipts ? receipts : payments) list.Add<TSumVariant>(sum);
}

void TContractPlanReportForm::GetViewSql(TSelectItems& items, QString& sql)
{
    const QString departments = BuildDeptLevelSql(items, DepartmentLevels, 2);
    if (!m_receipts) {
        // The outer join keeps a plan row whose department finds no match among the levels; its
        // Dept columns are then null.
        sql = QStringLiteral("SELECT V.*, V.OperationDeptNo AS DeptNo, V.OperationDeptNm AS DeptNm, Dept.* FROM VBC046_2 V "
                             "LEFT OUTER JOIN (%1) AS Dept ON Dept.DeptNo_2 = V.OperationDeptNo")
                  .arg(departments);
        return;
    }
    // Received: every receipt on the row, or the confirmed ones only; the days from the due day to the cut-off (the
    // report's rows add the month due, YearMonth, themselves).
    const QString received = RecMonCheck->isChecked() ? QStringLiteral("V.CheckOutSum") : QStringLiteral("V.ConfirmedCheckOutSum");
    // The columns are listed one by one because CheckOutSum is replaced under the view's own name,
    // which V.* would bring in a second time. With a planned sum of 1000 and nothing received
    // (null), UnCheckOutSum is 1000. A row due 2024-03-01 with a cut-off of 2024-03-31 has ZQDay
    // 30. The three texts go in with one arg call, so a percent sign inside the department query
    // is not taken for a placeholder.
    sql = QStringLiteral("SELECT V.ID, V.BlKindNo, V.BlNo, V.RowMark, V.ContractNo, V.ContractName, V.ComNo, V.ComNm, V.ExteriorUnitNo, "
                         "V.CAUnitNm, V.OperationDeptNo, V.OperationDeptNm, V.OperationEmpNo, V.EmpNm, V.ContractClsNo, V.ContractClsName, "
                         "V.ProjNo, V.ProjName, V.NoPath, V.BlProcStateNo, V.GathPayFundType, V.GathPayFundDt, "
                         "CONVERT(VARCHAR(10), V.GathPayFundDt, 120) AS GathPayFundDtDay, V.Sum, "
                         "%1 AS CheckOutSum, COALESCE(V.Sum, 0) - COALESCE(%1, 0) AS UnCheckOutSum, "
                         "DATEDIFF(day, V.GathPayFundDt, '%2') AS ZQDay, V.AuditState, V.PlanState, V.PlanStateNm, "
                         "V.OperationDeptNo AS DeptNo, V.OperationDeptNm AS DeptNm, Dept.* FROM VBF001_3 V "
                         "LEFT OUTER JOIN (%3) AS Dept ON Dept.DeptNo_2 = V.OperationDeptNo")
              .arg(received, CutOff().toString(Qt::ISODate), departments);
}

// The due day may be missing from the data set handed in, hence the test before the format is set.
void TContractPlanReportForm::SetupFieldEvents(TDataSet& dataSet)
{
    TPurchaseReportForm::SetupFieldEvents(dataSet);
    if (TField* f = dataSet.FindField(QStringLiteral("GathPayFundDt"))) f->SetDisplayFormat(QStringLiteral("yyyy-MM-dd"));
}

// Passing false selects the payment columns, view and totals. Of its kinds, TY limits the rows to
// root 4, CG to 1 and ZC to 3 through GetKindRoot.
TTBC046_2ReportForm::TTBC046_2ReportForm(const char* className, const char* title, QWidget* parent)
    : TContractPlanReportForm(false, className, title, "RBC046_2;1", parent)
{
}

TTBC046_TY2ReportForm::TTBC046_TY2ReportForm(QWidget* parent) : TTBC046_2ReportForm("TTBC046_TY2ReportForm", "通用合同付款计划统计表", parent) {}

TTBC046_CG2ReportForm::TTBC046_CG2ReportForm(QWidget* parent) : TTBC046_2ReportForm("TTBC046_CG2ReportForm", "采购合同付款计划统计表", parent) {}

TTBC046_ZC2ReportForm::TTBC046_ZC2ReportForm(QWidget* parent) : TTBC046_2ReportForm("TTBC046_ZC2ReportForm", "支出合同付款计划统计表", parent) {}

// Passing true selects the receipt side with its two extra controls. TY again has root 4, here
// over receipt plans, and XS has root 2.
TTBC046_3ReportForm::TTBC046_3ReportForm(const char* className, const char* title, QWidget* parent)
    : TContractPlanReportForm(true, className, title, "RBF001;1", parent)
{
}

TTBC046_TY3ReportForm::TTBC046_TY3ReportForm(QWidget* parent) : TTBC046_3ReportForm("TTBC046_TY3ReportForm", "通用合同收款计划统计表", parent) {}

TTBC046_XS3ReportForm::TTBC046_XS3ReportForm(QWidget* parent) : TTBC046_3ReportForm("TTBC046_XS3ReportForm", "销售合同收款计划统计表", parent) {}

} // namespace orvia::modules::contracts
