/*
 * Edits expense accrual bills: a master row with the company, the account and the month, and
 * detail rows that spread the amount over departments and employees. Describe tells the base form
 * which tables, fields and rule to use, and the constructor adds what the base lacks: a department
 * amount, two query fields, a page of department rows and the even split action. LoadCurrentBill
 * refills the department page from the listed bill. SplitEvenly changes the detail dataset row by
 * row and relies on fillDepartmentEmployees to add the missing employees first.
 */
#include "modules/ledger/accruals/TTCC026Form.h"

#include "framework/common/TextSearchConditions.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/data/rights/TSqlCondition.h"
#include "modules/ledger/accruals/TTCC026Rule.h"
#include "framework/print/TBillPrintTemplate.h"
#include "framework/print/TDataTableElement.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>

namespace orvia::modules::ledger {

// Called for the base constructor's argument, before the form's members exist, so it may build the
// descriptor only from constants and the rule's static functions.
TBillFormDescriptor TTCC026Form::Describe()
{
    TBillFormDescriptor d;
    d.BillKind = TTCC026Rule::Kind();
    d.Master = {QStringLiteral("TCC026"), QStringLiteral("SELECT * FROM TCC026"),
                QStringLiteral("BlKindNo,BlNo,ComNo,ChargeSubjectNo,RecManNo,RecDt,OperationDt,AccrualMonth,AuditManNo,AuditDt,BlActStateNo,"
                               "BlProcStateNo,Memo"),
                QStringLiteral("BlNo")};
    d.Detail = {QStringLiteral("TCC027"), QStringLiteral("SELECT * FROM TCC027"),
                QStringLiteral("BlKindNo,BlNo,RowNo,RowMark,DeptNo,EmpNo,ApportSum,Memo"), QStringLiteral("RowNo")};
    // The listed bills come from a view; its column list is left empty, unlike those of the two
    // tables above.
    d.Result = {QStringLiteral("VCC026"), QStringLiteral("SELECT * FROM VCC026"), {}, QStringLiteral("BlNo")};
    // OperationDt is captioned as the accrual month: it holds a full date, which InitNewRecord
    // sets to the first day of the month.
    d.MasterEdits = {{QStringLiteral("ComNo"), QStringLiteral("公司")},
                     {QStringLiteral("ChargeSubjectNo"), QStringLiteral("计提科目")},
                     {QStringLiteral("OperationDt"), QStringLiteral("计提月份")},
                     {QStringLiteral("BlNo"), QStringLiteral("单据号"), true},
                     {QStringLiteral("RecManNo"), QStringLiteral("制单人"), true},
                     {QStringLiteral("RecDt"), QStringLiteral("制单日期"), true},
                     {QStringLiteral("BlProcStateNo"), QStringLiteral("单据过程状态"), true},
                     {QStringLiteral("BlActStateNo"), QStringLiteral("单据关闭状态"), true},
                     {QStringLiteral("Memo"), QStringLiteral("备注")}};
    // Keyed by field name for master and detail fields alike; EmpNo and RecManNo draw on the same
    // lookup.
    d.Lookups = {{QStringLiteral("ComNo"), QStringLiteral("TAF022")},
                 {QStringLiteral("ChargeSubjectNo"), QStringLiteral("TAC001_10")},
                 {QStringLiteral("DeptNo"), QStringLiteral("TAF066")},
                 {QStringLiteral("EmpNo"), QStringLiteral("TAF074")},
                 {QStringLiteral("RecManNo"), QStringLiteral("TAF074")},
                 {QStringLiteral("BlProcStateNo"), QStringLiteral("TAS032")}};
    d.DetailColumns = {{QStringLiteral("RowNo"), 40, TCellEditorKind::Auto, true, false, QStringLiteral("行号")},
                       {QStringLiteral("DeptNo"), 140, TCellEditorKind::Auto, false, false, QStringLiteral("部门")},
                       {QStringLiteral("EmpNo"), 120, TCellEditorKind::Auto, false, false, QStringLiteral("员工")},
                       {QStringLiteral("ApportSum"), 100, TCellEditorKind::Number, false, true, QStringLiteral("金额")},
                       {QStringLiteral("Memo"), 200, TCellEditorKind::Auto, false, false, QStringLiteral("备注")}};
    d.FooterFields = {QStringLiteral("ApportSum")};
    d.MoneyFields = {QStringLiteral("ApportSum")};
    d.PrintTemplate = TTCC026Rule::Kind();
    d.Rule = RuleOf<TTCC026Rule>();
    return d;
}

TTCC026Form::TTCC026Form(QWidget* parent) : TvqQueryInputForm(Describe(), parent)
{
    setObjectName(QStringLiteral("TCC026Form"));
    setWindowTitle(QStringLiteral("费用计提单"));
    auto* foot = new QFormLayout;
    m_deptSum = new QLineEdit(panSingleTable2());
    m_deptSum->setObjectName(QStringLiteral("edtDeptSum"));
    foot->addRow(QStringLiteral("部门金额:"), m_deptSum);
    // A Qt widget holds only one layout, and setLayout is refused when there is one already, so
    // the row then joins the existing layout.
    if (auto* layout = panSingleTable2()->layout()) layout->addItem(foot);
    else panSingleTable2()->setLayout(foot);

    auto* query = new QFormLayout(panQuery());
    m_qNo = new QLineEdit(panQuery());
    m_qNo->setObjectName(QStringLiteral("QBlNo"));
    query->addRow(QStringLiteral("单号:"), m_qNo);
    m_qState = new QComboBox(panQuery());
    m_qState->setObjectName(QStringLiteral("QExamineState"));
    // GetStartCondition goes by the position in this list: 1 is examined, 2 is not yet examined.
    // Reordering the texts would change the filter.
    m_qState->addItems({QStringLiteral("全部"), QStringLiteral("已审"), QStringLiteral("未审")});
    query->addRow(QStringLiteral("审批状态:"), m_qState);

    auto* page = new QWidget(PageControl1());
    page->setObjectName(QStringLiteral("TabSheetDept"));
    auto* box = new QVBoxLayout(page);
    box->setContentsMargins(0, 0, 0, 0);
    auto* departments = new TDataSource(this);
    // The dataset is still closed here; LoadCurrentBill gives it its connection and query.
    departments->setDataSet(&DataSetDepartments);
    m_departments = new TDBGrid(page);
    m_departments->setObjectName(QStringLiteral("GridDept"));
    m_departments->SetDataSource(departments);
    m_departments->SetReadOnly(true);
    box->addWidget(m_departments);
    PageControl1()->addTab(page, QStringLiteral("部门分摊明细"));

    TAction* even = ActionList()->addAction(QStringLiteral("actAverage"), QStringLiteral("平均分摊"));
    even->OnExecute = [this](TAction*) { SplitEvenly(); };
}

// The rule gets pointers to the form's own datasets, so it must not be used after the form is
// gone. A data module has to be present, as it is dereferenced without a check.
std::unique_ptr<TRule> TTCC026Form::CreateRule()
{
    return std::make_unique<TTCC026Rule>(DataModule()->DBConn, Descriptor(), &datasetMaster, &datasetDetail, &datasetResult);
}

bool TTCC026Form::entering() const { return GetFormState() == FormStates::Append || GetFormState() == FormStates::Edit; }

void TTCC026Form::InitNewRecord()
{
    TvqQueryInputForm::InitNewRecord();
    TADOConnection* conn = DataModule() ? &DataModule()->DBConn : nullptr;
    const DateTime now = GetServerDateTime(conn);
    TDataSet& m = datasetMaster;
    // Edit is called only from browse state, so an append the base has already begun carries on
    // undisturbed.
    if (m.State() == dsBrowse) m.Edit();
    m.FieldByName(QStringLiteral("BlKindNo")).SetValue(Descriptor().BillKind);
    m.FieldByName(QStringLiteral("RecDt")).SetValue(Variant(now));
    const QDate today = now.toQDateTime().date();
    // The month is stored as its first day: a server date of 17 May becomes 1 May.
    m.FieldByName(QStringLiteral("OperationDt")).SetValue(Variant(DateTime::fromQDate(QDate(today.year(), today.month(), 1))));
    // One of the two states GetStartCondition counts as not yet examined, so a new bill is found
    // under that choice.
    m.FieldByName(QStringLiteral("BlProcStateNo")).SetValue(QStringLiteral("STA"));
    m.FieldByName(QStringLiteral("BlActStateNo")).SetValue(QStringLiteral("Active"));
    if (const TvqDM* dm = DataModule()) m.FieldByName(QStringLiteral("RecManNo")).SetValue(dm->LoginInfo.HandlerNo.trimmed());
}

void TTCC026Form::LoadCurrentBill()
{
    TvqQueryInputForm::LoadCurrentBill();
    // Closed before the check for a data module, so the previous bill's departments do not stay on
    // the page when there is none.
    DataSetDepartments.Close();
    if (!DataModule()) return;
    DataSetDepartments.SetConnection(&DataModule()->DBConn);
    DataSetDepartments.SetCommandText(QStringLiteral("SELECT * FROM VCC027_1 WHERE BlNo = :No ORDER BY DeptNo"));
    // With no bill listed the number is empty. The query is still opened, which gives the grid its
    // columns.
    const QString listed = datasetResult.Active() && !datasetResult.IsEmpty() ? datasetResult.FieldByName(QStringLiteral("BlNo")).AsString() : QString();
    DataSetDepartments.Parameters().ParamByName(QStringLiteral("No")).SetValue(Variant(listed));
    DataSetDepartments.Open();
    if (TField* f = DataSetDepartments.FindField(QStringLiteral("DeptNo"))) f->SetVisible(false);
}

void TTCC026Form::FillPrintTemplateDetail(print::TBillPrintTemplate& printTemplate)
{
    TvqQueryInputForm::FillPrintTemplateDetail(printTemplate);
    const QPoint at = GetPrintDetailOrigin();
    print::TDataTableElement* table = printTemplate.AddGridTable(m_departments, at.x(), at.y(), QStringLiteral("部门分摊明细"));
    // The view and key are those of LoadCurrentBill's query, so the printed table is tied to its
    // bill by the bill number.
    table->SetTableName(QStringLiteral("VCC027_1"));
    table->FKName = QStringLiteral("BlNo");
}

// Adds a row for each active employee of the department who has none yet. If the bill already has
// E1 and the department has E1 and E2, only E2 is appended. Both loops move the detail cursor, so
// the caller must have read what it needs from the current row beforehand.
void TTCC026Form::fillDepartmentEmployees(const QString& dept)
{
    QStringList present;
    for (datasetDetail.First(); !datasetDetail.Eof(); datasetDetail.Next())
        if (datasetDetail.FieldByName(QStringLiteral("DeptNo")).AsString().trimmed() == dept)
            present << datasetDetail.FieldByName(QStringLiteral("EmpNo")).AsString().trimmed();
    // A membership without a state counts as active, but the employee's own state must be exactly
    // 1. DISTINCT keeps a repeated membership from producing two rows.
    auto members = bills::openRows(DataModule()->DBConn,
                                   QStringLiteral("SELECT DISTINCT A.EmpNo FROM TAF183 A INNER JOIN TAF074 E ON E.EmpNo = A.EmpNo "
                                                  "WHERE A.DeptNo = :D AND COALESCE(A.StopUseState, 1) = 1 AND E.StopUseState = 1 ORDER BY A.EmpNo"),
                                   {{QStringLiteral("D"), Variant(dept)}});
    for (members->First(); !members->Eof(); members->Next()) {
        const QString emp = members->FieldByName(QStringLiteral("EmpNo")).AsString().trimmed();
        if (present.contains(emp)) continue;
        datasetDetail.Append();
        datasetDetail.FieldByName(QStringLiteral("DeptNo")).SetValue(dept);
        datasetDetail.FieldByName(QStringLiteral("EmpNo")).SetValue(emp);
        // Zero is only a start value; SplitEvenly writes the share afterwards.
        datasetDetail.FieldByName(QStringLiteral("ApportSum")).SetValue(Variant(Currency()));
        datasetDetail.Post();
    }
}

// Splits the typed amount over all rows of the current row's department, overwriting the amounts
// they had. Outside entry, or with no detail rows, it does nothing and shows no message. At least
// one row must exist, because the department is taken from it.
void TTCC026Form::SplitEvenly()
{
    if (!entering() || !datasetDetail.Active() || datasetDetail.IsEmpty() || !DataModule()) return;
    // A row still being edited is posted first, so the scans below read its new values.
    if (datasetDetail.State() != dsBrowse) datasetDetail.Post();
    const auto amount = Currency::parse(m_deptSum->text().trimmed());
    if (!amount) {
        AppMessageBox(QStringLiteral("请输入部门金额"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return;
    }
    // Read before anything scans the dataset, since the scans leave the cursor elsewhere.
    const QString dept = datasetDetail.FieldByName(QStringLiteral("DeptNo")).AsString().trimmed();
    if (dept.isEmpty()) return;
    fillDepartmentEmployees(dept);
    // Row positions are collected after the fill so that the added employees share too. The
    // amounts are written in a second pass because the number of rows must be known before the
    // split.
    std::vector<int> rows;
    for (datasetDetail.First(); !datasetDetail.Eof(); datasetDetail.Next())
        if (datasetDetail.FieldByName(QStringLiteral("DeptNo")).AsString().trimmed() == dept) rows.push_back(datasetDetail.RecNo());
    // One share per collected row is expected, in the same order: three rows need shares 0 to 2.
    const std::vector<Currency> shares = TTCC026Rule::EvenShares(*amount, int(rows.size()));
    for (size_t i = 0; i < rows.size(); ++i) {
        datasetDetail.SetRecNo(rows[i]);
        datasetDetail.Edit();
        datasetDetail.FieldByName(QStringLiteral("ApportSum")).SetValue(Variant(shares[i]));
        datasetDetail.Post();
    }
}

TSqlCondition TTCC026Form::GetStartCondition() const
{
    TSqlCondition c;
    // Always true, so that each further part can begin with AND.
    c.sql(QStringLiteral(" 1=1 "));
    // A typed number alone decides.
    if (const QString typed = m_qNo->text().trimmed(); !typed.isEmpty()) {
        // The clause names the backslash as escape character, so the pattern has to use the same
        // one. The typed text is passed through value, apart from the SQL text.
        c.sql(QStringLiteral(" AND BlNo LIKE ")).value(LikeContainsPattern(typed)).sql(QStringLiteral(" ESCAPE '\\'"));
        return c;
    }
    // The first choice adds no condition. A bill whose state is null satisfies neither NOT IN nor
    // IN, so it is listed only under that first choice.
    if (m_qState->currentIndex() == 1) c.sql(QStringLiteral(" AND BlProcStateNo NOT IN ('STA','INS')"));
    if (m_qState->currentIndex() == 2) c.sql(QStringLiteral(" AND BlProcStateNo IN ('STA','INS')"));
    return c;
}

} // namespace orvia::modules::ledger
