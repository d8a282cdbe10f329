/*
 * Income registration: a bill names an income kind, its detail rows hold an employee and an amount
 * each, and finished bills are granted for a month or have the grant taken back. Rows are entered
 * by hand, chosen by employee, copied from a template or taken over from assessments; the first
 * three meet in SetEmployees or the grid, the last runs through StartFromAssessment. Granting,
 * splitting and importing work from the result list, outside bill entry. The optional hooks such
 * as ChooseEmployees and OnSplit take the place of the modal windows.
 */
#include "modules/payroll/registration/TTCE001Form.h"

#include <algorithm>
#include <QScopeGuard>

#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/queryinput/TResultMarks.h"
#include "framework/dialogs/pick/PickRegistry.h"
#include "framework/dialogs/pick/TPickDialog.h"
#include "modules/payroll/common/PayrollRoutines.h"
#include "modules/payroll/payment/PaymentTables.h"
#include "modules/payroll/performance/AssessmentPay.h"
#include "modules/payroll/registration/EmployeeIncomeCalculator.h"
#include "modules/payroll/registration/TTCE001Rule.h"
#include "modules/payroll/registration/TTCE002_SplitForm.h"
#include "modules/payroll/registration/TTCE001ImportFrom.h"
#include "modules/payroll/registration/TTCE001SelectFrom.h"
#include "platform/core/DateTime.h"
#include "platform/db/Field.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/ui/Action.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"

#include <QBoxLayout>
#include <QDateEdit>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>

namespace orvia::modules::payroll {

namespace {

// Serves as bill kind, as master table and as the name under which display labels are looked up,
// so the three change together.
const QString Kind = QStringLiteral("TCE001");

QString field(const char* name) { return QString::fromLatin1(name); }

} // namespace

// Static because the constructor hands the result to the base class, before this object's own
// members exist.
TBillFormDescriptor TTCE001Form::Describe()
{
    TBillFormDescriptor d;
    d.BillKind = Kind;
    d.Master = {Kind, QStringLiteral("SELECT * FROM TCE001"),
                QStringLiteral("BlKindNo,BlNo,IncomeBillKindNo,IncomeKindNo,OperationDeptNo,OperationDt,OperationEmpNo,Memo,RecDt,RecManNo,"
                               "BlProcStateNo,BlActStateNo,IncomeName,ChargeApportType,MinusMark"),
                field("BlNo")};
    // Rows marked 'F' are the pieces of a split row. They are kept out of the detail here and
    // listed beside their row by showPieces. ISNULL is needed because a comparison with a null
    // mark is not true in SQL and would drop the unsplit rows.
    d.Detail = {field("TCE002"), QStringLiteral("SELECT * FROM VCE002_3 WHERE ISNULL(SplitMark,'')<>'F'"),
                QStringLiteral("BlKindNo,BlNo,RowNo,RowMark,IncomeManNo,IncomeSum,Memo,GrantComNo,DecreaseMark,IncomeID,IncomeDeptNo,GrantDt,GrantState"),
                field("RowNo")};
    d.Result = {field("VCE001"), QStringLiteral("SELECT * FROM VCE001"), {}, QStringLiteral("BlNo DESC")};
    d.Lookups = {{field("IncomeKindNo"), field("TAC051_1")}, {field("OperationDeptNo"), field("TAF066")},
                 {field("OperationEmpNo"), field("TAF074")},  {field("IncomeManNo"), field("TAF074")},
                 {field("IncomeDeptNo"), field("TAF066")},    {field("GrantComNo"), field("TAF022")},
                 {field("ChargeApportType"), field("TCE001_ChargeApportType")}};
    d.MasterEdits = {{field("BlNo"), QStringLiteral("单据编号"), true}, {field("IncomeName"), QStringLiteral("收入名称")},
                     {field("IncomeKindNo"), QStringLiteral("收入种类")}, {field("OperationDt"), QStringLiteral("业务日期")},
                     {field("OperationDeptNo"), QStringLiteral("业务部门")}, {field("OperationEmpNo"), QStringLiteral("业务员")},
                     {field("ChargeApportType"), QStringLiteral("费用分摊")}, {field("Memo"), QStringLiteral("备注")}};
    d.DetailColumns = {{field("IncomeManNo"), 90},  {field("IncomeDeptNo"), 90}, {field("IncomeSum"), 90, TCellEditorKind::Auto, false, true},
                       {field("GrantComNo"), 90},   {field("GrantDt"), 80},      {field("IncomeID"), 80, TCellEditorKind::Auto, true},
                       {field("GrantStateName"), 60, TCellEditorKind::Auto, true}, {field("Memo"), 150}};
    d.MoneyFields = {field("IncomeSum"), field("TotalIncomeSum"), field("IncomeTaxSum")};
    d.Rule = RuleOf<TTCE001Rule>();
    return d;
}

// The actions are made first and the extra panes last, once the base class has built the detail
// grid and the pages they are placed in.
TTCE001Form::TTCE001Form(QWidget* parent) : TvqQueryInputForm(Describe(), parent)
{
    setObjectName(QStringLiteral("TCE001Form"));
    setWindowTitle(QStringLiteral("收入登记单"));
    ActGrant = ActionList()->addAction(QStringLiteral("ActGrant"), QStringLiteral("发放"));
    ActGrant->OnExecute = [this](TAction*) { grant(); };
    ActCancelGrant = ActionList()->addAction(QStringLiteral("ActCancelGrant"), QStringLiteral("取消发放"));
    ActCancelGrant->OnExecute = [this](TAction*) { cancelGrant(); };
    ActSplit = ActionList()->addAction(QStringLiteral("ActSplit"), QStringLiteral("收入拆分"));
    ActSplit->OnExecute = [this](TAction*) { split(); };
    ActFillIn = ActionList()->addAction(QStringLiteral("ActFillIn"), QStringLiteral("统一填写"));
    ActFillIn->OnExecute = [this](TAction*) { FillIn(); };
    ActSelectModule = ActionList()->addAction(QStringLiteral("ActSelectModule"), QStringLiteral("选择模版"));
    ActSelectModule->OnExecute = [this](TAction*) { selectTemplate(); };
    ActImportIncome = ActionList()->addAction(QStringLiteral("ActImportIncome"), QStringLiteral("导入"));
    ActImportIncome->OnExecute = [this](TAction*) { importIncome(); };
    // The registered name differs from the member's name, so a lookup through Action() has to use
    // "ActReSetSelectEmp".
    ActSelectEmp = ActionList()->addAction(QStringLiteral("ActReSetSelectEmp"), QStringLiteral("选择员工"));
    ActSelectEmp->OnExecute = [this](TAction*) { selectEmployees(); };
    buildPiecesAndApportionment();
}

// Puts the pieces beside the detail grid and the apportionment on a page of its own. Where the
// expected grid, box layout or page control is absent, the table's pointer stays null, and the
// show methods test for that.
void TTCE001Form::buildPiecesAndApportionment()
{
    static const Column PieceColumns[] = {{"RowNo", "行号"}, {"GrantComNm", "发放公司"}, {"GrantDt", "发放月份"}, {"IncomeSum", "收入金额"},
                                          {"GrantStateName", "发放状态"}};
    static const Column ApportColumns[] = {{"RowNo", "行号"}, {"DeptNm", "部门"}, {"EmpNm", "员工"}, {"GH", "工号"}, {"ApportSum", "分摊金额"}};
    if (TDBGrid* grid = GridDetail(); grid && grid->parentWidget()) {
        if (auto* column = qobject_cast<QBoxLayout*>(grid->parentWidget()->layout())) {
            auto* split = new QSplitter(Qt::Horizontal, grid->parentWidget());
            // replaceWidget gives back the layout item that held the grid, and the caller owns it;
            // deleting it does not delete the grid. The grid then moves into the splitter, which
            // has taken its place in the layout.
            delete column->replaceWidget(grid, split);
            split->addWidget(grid);
            // No addWidget is needed: the table is created as a child of the splitter, and
            // QSplitter takes in such children itself. It comes after the grid, so the stretch
            // factors give the grid index 0 and the pieces index 1.
            SplitPieces = table(split, PieceColumns, int(std::size(PieceColumns)));
            SplitPieces->setObjectName(QStringLiteral("GridSplit"));
            SplitPieces->hide();
            split->setStretchFactor(0, 3);
            split->setStretchFactor(1, 1);
        }
    }
    if (QTabWidget* pages = PageControl1()) {
        auto* sheet = new QWidget(pages);
        sheet->setObjectName(QStringLiteral("TabSheetApport"));
        auto* column = new QVBoxLayout(sheet);
        column->setContentsMargins(0, 0, 0, 0);
        Apportionment = table(sheet, ApportColumns, int(std::size(ApportColumns)));
        Apportionment->setObjectName(QStringLiteral("GridApport"));
        column->addWidget(Apportionment);
        ApportionmentTotal = new QLabel(sheet);
        column->addWidget(ApportionmentTotal);
        // The page starts hidden; showApportionment reveals it when the current bill's kind
        // carries the labour cost mark.
        pages->setTabVisible(pages->addTab(sheet, QStringLiteral("费用分摊")), false);
    }
    // Opening the detail means another bill, so both panes are read again. Moving between rows of
    // the same bill changes just the pieces, since the apportionment belongs to the bill as a
    // whole.
    dataSetResultDetail.AfterOpen.add([this](TDataSet&) { ShowPiecesAndApportionment(); });
    dataSetResultDetail.AfterScroll.add([this](TDataSet&) { showPieces(); });
}

void TTCE001Form::ShowPiecesAndApportionment()
{
    showPieces();
    showApportionment();
}

// The pieces of the list detail's current row, by its bill and income ID.
void TTCE001Form::showPieces()
{
    // The table is emptied before the conditions are tested, so a bill without rows does not keep
    // the pieces of the one shown before.
    if (!SplitPieces || !DataModule()) return;
    SplitPieces->setRowCount(0);
    if (dataSetResultDetail.Active() && !dataSetResultDetail.IsEmpty() && dataSetResultDetail.FindField(field("IncomeID"))) {
        auto pieces = bills::openRows(DataModule()->DBConn,
                                      QStringLiteral("SELECT RowNo, GrantComNm, GrantDt, IncomeSum, GrantStateName FROM VCE002_3 "
                                                     "WHERE BlNo = :BlNo AND SplitMark = 'F' AND SplitIncomeID = :ID ORDER BY RowNo"),
                                      {{QStringLiteral("BlNo"), Variant(dataSetResultDetail.FieldByName(field("BlNo")).AsString().trimmed())},
                                       {QStringLiteral("ID"), Variant(dataSetResultDetail.FieldByName(field("IncomeID")).AsString().trimmed())}});
        // These names have to stand in the order of PieceColumns, because the cells are placed by
        // position.
        static const char* const fields[] = {"RowNo", "GrantComNm", "GrantDt", "IncomeSum", "GrantStateName"};
        for (pieces->First(); !pieces->Eof(); pieces->Next()) {
            const int r = SplitPieces->rowCount();
            SplitPieces->insertRow(r);
            for (int c = 0; c < int(std::size(fields)); ++c)
                SplitPieces->setItem(r, c, new QTableWidgetItem(shown(pieces->FieldByName(QString::fromLatin1(fields[c])), fields[c])));
        }
    }
    // The pane takes up room just when the row has been split.
    SplitPieces->setVisible(SplitPieces->rowCount() > 0);
}

// The current bill's apportionment; its page shows only for a kind of labour cost.
void TTCE001Form::showApportionment()
{
    // Clears first and sets the total and the page's visibility last, so an empty result list ends
    // with a zero total and a hidden page.
    if (!Apportionment || !DataModule()) return;
    Apportionment->setRowCount(0);
    Currency total;
    bool cost = false;
    if (datasetResult.Active() && !datasetResult.IsEmpty()) {
        // A result list without the field, or with a null in it, counts as no labour cost.
        if (const TField* mark = datasetResult.FindField(field("EmpCostMark"))) cost = !mark->IsNull() && mark->AsInteger() != 0;
        auto rows = bills::openRows(DataModule()->DBConn,
                                    QStringLiteral("SELECT RowNo, DeptNm, EmpNm, GH, ApportSum FROM VCE009_1 WHERE BlNo = :BlNo ORDER BY RowNo"),
                                    {{QStringLiteral("BlNo"), Variant(datasetResult.FieldByName(field("BlNo")).AsString().trimmed())}});
        // As with the pieces, the order has to match ApportColumns, or amounts land under the
        // wrong titles.
        static const char* const fields[] = {"RowNo", "DeptNm", "EmpNm", "GH", "ApportSum"};
        for (rows->First(); !rows->Eof(); rows->Next()) {
            const int r = Apportionment->rowCount();
            Apportionment->insertRow(r);
            for (int c = 0; c < int(std::size(fields)); ++c)
                Apportionment->setItem(r, c, new QTableWidgetItem(shown(rows->FieldByName(QString::fromLatin1(fields[c])), fields[c])));
            if (!rows->FieldByName(field("ApportSum")).IsNull()) total += rows->FieldByName(field("ApportSum")).AsCurrency();
        }
    }
    ApportionmentTotal->setText(QStringLiteral(" 合计: %1").arg(total.toString()));
    if (QTabWidget* pages = PageControl1()) {
        // The page is found through the table's parent, the sheet it was created on, so its index
        // need not be kept and may shift when pages are added. The tab bar goes with it, as there
        // is nothing to switch to otherwise.
        pages->setTabVisible(pages->indexOf(Apportionment->parentWidget()), cost);
        pages->tabBar()->setVisible(cost);
    }
}

// Gathers the employees already on the bill, lets the user change that selection and passes the
// outcome to SetEmployees. Outside append and edit it does nothing.
void TTCE001Form::selectEmployees()
{
    const uint8_t state = GetFormState();
    if (state != FormStates::Append && state != FormStates::Edit) return;
    QStringList present;
    // The walk runs on a clone, so the user's current row in the detail is not moved.
    TDataSet rows;
    rows.Clone(datasetDetail);
    for (rows.First(); !rows.Eof(); rows.Next())
        if (const QString e = rows.FieldByName(field("IncomeManNo")).AsString().trimmed(); !e.isEmpty()) present << e;
    // No value means the choice was cancelled and the rows stay. An empty list is a real choice
    // and makes SetEmployees delete the rows.
    std::optional<QStringList> chosen;
    if (ChooseEmployees) {
        chosen = ChooseEmployees(present);
    } else if (std::unique_ptr<TPickDialog> dialog(CreatePicker(QStringLiteral("TVQEmpMutiSel"), this)); dialog) {
        TADODataSet source;
        source.SetConnection(&DataModule()->DBConn);
        source.SetCommandText(QStringLiteral("SELECT EmpNo AS ID, EmpCode AS Code, EmpNm AS Name, GH, StopUseState FROM TAF074 ORDER BY EmpCode, EmpNm"));
        source.Open();
        // The request keeps a pointer to this local data set, so the dialog has to be run and its
        // answer taken before the block ends.
        dialog->request.source = &source;
        dialog->request.keyField = QStringLiteral("ID");
        dialog->request.codeField = QStringLiteral("Code");
        dialog->request.nameField = QStringLiteral("Name");
        dialog->request.selectedIds = present;
        dialog->request.canAppend = false;
        dialog->request.showStopItems = false;
        dialog->Prepare();
        if (dialog->exec() == QDialog::Accepted) chosen = dialog->ChosenIds();
    }
    if (chosen) SetEmployees(*chosen);
}

// Copies the current row's amount to the rows not yet granted. With 100, a granted 200 and 300,
// and the cursor on 300, the result is 300, 200 and 300.
void TTCE001Form::FillIn()
{
    const uint8_t state = GetFormState();
    if ((state != FormStates::Append && state != FormStates::Edit) || !datasetDetail.Active() || datasetDetail.IsEmpty()) return;
    // This is a reference to the field, whose value follows the cursor. The amount is therefore
    // copied out before the loop moves to the first row.
    const TField& current = datasetDetail.FieldByName(field("IncomeSum"));
    if (current.IsNull()) return;
    // A granted row keeps its amount: the bill's save would refuse the change anyway.
    const Currency amount = current.AsCurrency();
    for (datasetDetail.First(); !datasetDetail.Eof(); datasetDetail.Next()) {
        if (datasetDetail.FieldByName(field("GrantState")).AsBoolean()) continue;
        datasetDetail.Edit();
        datasetDetail.FieldByName(field("IncomeSum")).SetAsCurrency(amount);
        datasetDetail.Post();
    }
    datasetDetail.First();
}

// Lets the user pick a template and hands its number to FillFromTemplate. A cancelled choice and
// an empty number both leave the bill as it is.
void TTCE001Form::selectTemplate()
{
    const uint8_t state = GetFormState();
    if (state != FormStates::Append && state != FormStates::Edit) return;
    std::optional<QString> chosen;
    if (ChooseTemplate) chosen = ChooseTemplate();
    else {
        TTCE001SelectFrom dialog(DataModule()->DBConn, this);
        // The search runs before the window is shown, so a user without a usable template gets the
        // message instead of an empty list.
        if (!dialog.Search()) {
            ShowMessage(QStringLiteral("没有可用的收入模板！"));
            return;
        }
        if (OnSelectTemplate) OnSelectTemplate(dialog);
        else dialog.exec();
        // The dialog's result is read rather than the return value of exec(), so the hook can
        // accept or reject the dialog as well.
        if (dialog.result() == QDialog::Accepted) chosen = dialog.Chosen();
    }
    if (chosen && !chosen->isEmpty()) FillFromTemplate(*chosen);
}

// Head fields are set before the rows, because SetEmployees reads the income kind and business
// date from the master to value the new rows. An unknown template number leaves the bill
// untouched.
void TTCE001Form::FillFromTemplate(const QString& templateNo)
{
    auto head = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT IncomeKindNo, OperationDeptNo, OperationEmpNo FROM TAC052 WHERE IncomeBillKindNo = :No"),
                                {{QStringLiteral("No"), Variant(templateNo)}});
    if (head->IsEmpty()) return;
    // A bill already being appended or edited is not in browse state and must not be put into edit
    // again.
    if (datasetMaster.State() == dsBrowse) datasetMaster.Edit();
    datasetMaster.FieldByName(field("IncomeBillKindNo")).SetValue(Variant(templateNo));
    // A null in the template keeps what the bill already holds in that field.
    for (const char* name : {"IncomeKindNo", "OperationDeptNo", "OperationEmpNo"})
        if (const TField& f = head->FieldByName(field(name)); !f.IsNull()) datasetMaster.FieldByName(field(name)).SetValue(Variant(f.AsString().trimmed()));
    auto rows = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT EmpNo, IncomeSum, GrantComNo FROM TAC053 WHERE IncomeBillKindNo = :No ORDER BY RowNo, ID"),
                                {{QStringLiteral("No"), Variant(templateNo)}});
    QStringList employees;
    for (rows->First(); !rows->Eof(); rows->Next()) employees << rows->Fields(0).AsString().trimmed();
    // The bill's rows are the template's: the others go, the template's come new.
    SetEmployees({});
    // The call before this one emptied the detail, so an employee who was on the bill already is
    // appended afresh with a new amount and company, in the template's order. A single call would
    // have left such a row as it was.
    SetEmployees(employees);
    // No month and no employees are passed because the question is just whether the kind has a
    // formula. If it has, SetEmployees has already put in the amounts, and the template's fixed
    // ones must not replace them.
    const bool computed = EmployeeIncomeCalculator(DataModule()->DBConn, datasetMaster.FieldByName(field("IncomeKindNo")).AsString(), QDate(), {}).HasFormula();
    for (datasetDetail.First(); !datasetDetail.Eof(); datasetDetail.Next()) {
        // Each row is matched to the template by employee. One listed twice in the template has a
        // single row here, since SetEmployees drops repeats, and it takes the values of the line
        // Locate finds.
        if (!rows->Locate(QStringLiteral("EmpNo"), datasetDetail.FieldByName(field("IncomeManNo")).Value())) continue;
        datasetDetail.Edit();
        if (const TField& company = rows->FieldByName(field("GrantComNo")); !company.IsNull())
            datasetDetail.FieldByName(field("GrantComNo")).SetValue(Variant(company.AsString().trimmed()));
        if (!computed) datasetDetail.FieldByName(field("IncomeSum")).SetAsCurrency(rows->FieldByName(field("IncomeSum")).AsCurrency());
        datasetDetail.Post();
    }
    datasetDetail.First();
}

// The departments and companies of the employees (by upper-case number), read
// in pieces of at most 2,000: a statement carries at most 2,100 parameters.
QHash<QString, TTCE001Form::Placement> TTCE001Form::placementsOf(const QStringList& employees) const
{
    // An employee the view does not know is missing from the result; callers read it with value(),
    // which then gives an empty placement that place() passes over.
    QHash<QString, Placement> out;
    constexpr qsizetype Chunk = 2000;
    for (qsizetype from = 0; from < employees.size(); from += Chunk) {
        bills::SqlArgs args;
        QStringList marks;
        // Markers are numbered by the position in the whole list, so the second read starts at
        // :E2000. Names and arguments are built from the same index and stay in step.
        for (qsizetype i = from; i < std::min(employees.size(), from + Chunk); ++i) {
            marks << QStringLiteral(":E%1").arg(i);
            args.push_back({QStringLiteral("E%1").arg(i), Variant(employees[i].trimmed())});
        }
        auto people = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT EmpNo, DeptNo, ComNo FROM VAF074 WHERE EmpNo IN (%1)").arg(marks.join(u',')), args);
        for (people->First(); !people->Eof(); people->Next()) {
            const TField &dept = people->FieldByName(field("DeptNo")), &com = people->FieldByName(field("ComNo"));
            out.insert(people->FieldByName(field("EmpNo")).AsString().trimmed().toUpper(),
                       {dept.IsNull() ? QString() : dept.AsString().trimmed(), com.IsNull() ? QString() : com.AsString().trimmed()});
        }
    }
    return out;
}

// The current row takes the employee's department and company, where he has them.
void TTCE001Form::place(const Placement& p)
{
    // To be called between Append and Post, while the row can be written. An empty department or
    // company does not wipe a value the row already has.
    if (!p.dept.isEmpty()) datasetDetail.FieldByName(field("IncomeDeptNo")).SetValue(Variant(p.dept));
    if (!p.company.isEmpty()) datasetDetail.FieldByName(field("GrantComNo")).SetValue(Variant(p.company));
}

// Makes the detail rows match the given employees with the fewest changes. With rows A and B and
// the list "b, C, c", A is deleted, B stays as it is and C is appended once: numbers are compared
// without case, and blanks and repeats are dropped. Kept rows are not valued again, even if the
// income kind has changed since.
void TTCE001Form::SetEmployees(const QStringList& employees)
{
    QStringList wanted;
    for (const QString& e : employees)
        if (!e.trimmed().isEmpty() && !wanted.contains(e.trimmed(), Qt::CaseInsensitive)) wanted << e.trimmed();
    // Rows without an employee or of an employee no longer chosen go; the others stay as they are.
    QStringList kept;
    datasetDetail.First();
    while (!datasetDetail.Eof()) {
        const QString e = datasetDetail.FieldByName(field("IncomeManNo")).AsString().trimmed();
        if (e.isEmpty() || !wanted.contains(e, Qt::CaseInsensitive)) {
            // Delete leaves the cursor on the following row, so the loop goes on without Next();
            // calling it would skip that row.
            datasetDetail.Delete();
            continue;
        }
        kept << e.toUpper();
        datasetDetail.Next();
    }
    QStringList added;
    for (const QString& e : wanted)
        if (!kept.contains(e.toUpper())) added << e;
    // With nobody to add, the formula and the placements are not read at all.
    if (added.isEmpty()) return;
    const QDate business = datasetMaster.FieldByName(field("OperationDt")).AsDateTime().date();
    // Any day of the business date stands for its whole month. Without a valid date the calculator
    // gets an invalid month, and its day counts are 0.
    const QDate month = business.isValid() ? QDate(business.year(), business.month(), 1) : QDate();
    EmployeeIncomeCalculator calculator(DataModule()->DBConn, datasetMaster.FieldByName(field("IncomeKindNo")).AsString(), month, added);
    const QHash<QString, Placement> people = placementsOf(added);
    QStringList errors;
    // The grid and the line checks follow once all rows are in, not once per row.
    datasetDetail.DisableControls();
    // The guard turns the controls on again on every way out, including an exception from Append
    // or Post; otherwise the grid would stay frozen.
    const auto controlsOn = qScopeGuard([this] { datasetDetail.EnableControls(); });
    for (const QString& e : added) {
        datasetDetail.Append();
        datasetDetail.FieldByName(field("IncomeManNo")).SetValue(Variant(e));
        datasetDetail.FieldByName(field("GrantState")).SetValue(Variant(false));
        // The amount is set to 0 before the formula is tried, so a row whose formula fails is
        // still posted with a definite amount, which is what the message at the end announces.
        datasetDetail.FieldByName(field("IncomeSum")).SetAsCurrency(Currency());
        place(people.value(e.toUpper()));
        if (calculator.HasFormula()) {
            // One failing employee does not stop the others: the reason is collected, the row
            // stays, and a single message lists them after the loop.
            const EmployeeIncomeCalculator::Result r = calculator.Calculate(e);
            if (r.amount) datasetDetail.FieldByName(field("IncomeSum")).SetAsCurrency(*r.amount);
            else errors << QStringLiteral("员工“%1”：%2").arg(e, r.error);
        }
        datasetDetail.Post();
    }
    if (!errors.isEmpty()) ShowMessage(QStringLiteral("下列员工的收入没有算出，金额为0，请核对：\n") + errors.join(u'\n'));
}

// Starts a new bill from priced assessments: head first, then a row for each positive pay. If the
// append action does not go through, nothing is changed. The values set here replace the defaults
// that InitNewRecord gives a new bill.
void TTCE001Form::StartFromAssessment(const AssessmentIncome& income)
{
    if (!Action(QStringLiteral("actAppend"))->Execute()) return;
    const auto set = [this](const char* name, const Variant& value) { datasetMaster.FieldByName(field(name)).SetValue(value); };
    set("IncomeKindNo", income.incomeKindNo);
    set("MinusMark", Variant(income.minus));
    // An empty department, operator or date leaves what the new record already holds.
    if (!income.deptNo.isEmpty()) set("OperationDeptNo", income.deptNo);
    if (!income.operatorNo.isEmpty()) set("OperationEmpNo", income.operatorNo);
    if (income.date.isValid()) set("OperationDt", Variant(DateTime::fromQDate(income.date)));
    set("IncomeName", QStringLiteral("%1绩效（%2）").arg(income.assessTypeName, income.billNos).left(50));
    // A pay below 0 is told of and paid as 0, that is not registered.
    QStringList paid;
    bool negative = false;
    // Pays of 120, 0 and -30 give one row of 120 and the notice; a pay of exactly 0 is passed over
    // without one.
    for (const EmployeePay& e : income.employees) {
        negative = negative || e.pay < Currency();
        if (e.pay > Currency()) paid << e.empNo;
    }
    if (negative) MessageBox(this, QStringLiteral("收入金额不能小于0"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
    // The placements are read in one go for the employees who get a row, not once per row.
    const QHash<QString, Placement> people = placementsOf(paid);
    for (const EmployeePay& e : income.employees) {
        if (e.pay <= Currency()) continue;
        datasetDetail.Append();
        datasetDetail.FieldByName(field("IncomeManNo")).SetValue(Variant(e.empNo));
        datasetDetail.FieldByName(field("GrantState")).SetValue(Variant(false));
        datasetDetail.FieldByName(field("IncomeSum")).SetAsCurrency(e.pay);
        // The key is trimmed and in upper case because placementsOf stores it that way.
        place(people.value(e.empNo.trimmed().toUpper()));
        datasetDetail.Post();
    }
    // The amounts are what the assessments priced: not typed over.
    datasetDetail.FieldByName(field("IncomeSum")).SetReadOnly(true);
    // Set after the append action, since InitNewRecord empties it for a new bill. A filled value
    // also tells AfterBillSaved that the amount field was locked here and has to be released.
    AssessmentRows = income.rowIds().join(u',');
}

// Opens a separate top-level window that deletes itself when closed, so the returned pointer must
// not be used after that. The order matters: the data module goes in before Initialize, and the
// assessment is entered last, because StartFromAssessment needs the form's data sets and actions.
TTCE001Form* TTCE001Form::OpenForAssessment(QWidget& owner, TvqDM* dm, const AssessmentIncome& income)
{
    auto* form = new TTCE001Form(&owner);
    form->setWindowFlag(Qt::Window);
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->setDataModule(dm);
    form->Initialize();
    form->ShowAsWindow();
    form->StartFromAssessment(income);
    return form;
}

// Hands the assessment rows to the rule on each save. They go along just for a new bill; when an
// existing one is edited the rule gets an empty text, which also clears what an earlier save left
// in it.
void TTCE001Form::BeforePost()
{
    TvqQueryInputForm::BeforePost();
    if (auto* rule = dynamic_cast<TTCE001Rule*>(GetRule())) rule->AssessmentRowIDs = GetFormState() == FormStates::Append ? AssessmentRows : QString();
}

void TTCE001Form::ShowOperateError(const std::exception& e)
{
    // A set hook gets the message as text and the base class's own handling is skipped.
    if (OnSaveError) OnSaveError(FailedOperationText(e));
    else TvqQueryInputForm::ShowOperateError(e);
}

// Ends the link to the assessments once the bill is stored. The amount field is released just when
// it was locked for them, and the test has to come before the clear, which removes the sign of it.
void TTCE001Form::AfterBillSaved()
{
    TvqQueryInputForm::AfterBillSaved();
    if (!AssessmentRows.isEmpty() && datasetDetail.Active()) datasetDetail.FieldByName(field("IncomeSum")).SetReadOnly(false);
    AssessmentRows.clear();
}

// Splits the actions in two groups: those that change the rows of the bill being entered, and
// those that work on stored bills from the list. The base class goes first, so its own states are
// settled before these are set.
void TTCE001Form::RefreshActionStates()
{
    TvqQueryInputForm::RefreshActionStates();
    const bool entering = GetFormState() == FormStates::Append || GetFormState() == FormStates::Edit;
    if (ActGrant) ActGrant->setEnabled(!entering);
    if (ActCancelGrant) ActCancelGrant->setEnabled(!entering);
    if (ActSelectEmp) ActSelectEmp->setEnabled(entering);
    if (ActSelectModule) ActSelectModule->setEnabled(entering);
    if (ActFillIn) ActFillIn->setEnabled(entering);
    if (ActSplit) ActSplit->setEnabled(!entering);
    if (ActImportIncome) ActImportIncome->setEnabled(!entering);
}

// After an import the list is narrowed to the new bill. An empty SavedBlNo means nothing was
// stored, and the list stays as it was.
void TTCE001Form::importIncome()
{
    TTCE001ImportFrom dialog;
    dialog.setDataModule(DataModule());
    dialog.Initialize();
    if (OnImport) OnImport(dialog);
    else dialog.ShowModal();
    if (!dialog.SavedBlNo.isEmpty()) Query(QStringLiteral("BlNo = ") + sql::quotedLiteral(dialog.SavedBlNo));
}

// The current row of the list detail, of an active bill and not granted, divided into pieces.
void TTCE001Form::split()
{
    // Both the bill and one of its rows must be there, as the bill's state and the row's grant
    // mark are each tested before the split window is made.
    if (!datasetResult.Active() || datasetResult.IsEmpty() || !dataSetResultDetail.Active() || dataSetResultDetail.IsEmpty()) return;
    if (datasetResult.FieldByName(field("BlActStateNo")).AsString().trimmed() != u"Active") return;
    if (dataSetResultDetail.FieldByName(field("GrantState")).AsBoolean()) {
        ShowMessage(QStringLiteral("当前记录已发放，不能拆分！"));
        return;
    }
    TTCE002_SplitForm dialog(DataModule()->DBConn, GetServerDateTime(&DataModule()->DBConn).date(), this);
    // A row that cannot be loaded ends the action without opening the window.
    if (!dialog.LoadIncomeRow(dataSetResultDetail.FieldByName(field("IncomeID")).AsString().trimmed())) return;
    if (OnSplit) OnSplit(dialog);
    else dialog.exec();
    // Read from the dialog, not from exec(), so a split made through the hook refreshes the detail
    // too.
    if (dialog.result() == QDialog::Accepted) RefreshDetail();
}

// The chosen numbers as quoted literals joined by commas, ready for an IN list. An empty text
// means the list has no bill; callers must stop on it, since "IN ()" is not valid SQL.
QString TTCE001Form::ChosenBills()
{
    QStringList quoted;
    for (const QString& b : ChosenBillNos()) quoted << sql::quotedLiteral(b);
    return quoted.join(u',');
}

// Ticked bills win over the current row, which counts just when nothing is ticked. With the cursor
// on A and ticks on B and C, the answer is B and C.
QStringList TTCE001Form::ChosenBillNos()
{
    QStringList bills;
    if (!datasetResult.Active() || datasetResult.IsEmpty()) return {};
    TDataSet rows;
    // Read through a clone so that the list's cursor stays put: the fallback below still needs the
    // user's current row.
    rows.Clone(datasetResult);
    const QString keyField = ResultKeyField();
    for (rows.First(); !rows.Eof(); rows.Next())
        if (Marks().IsTicked(rows.FieldByName(keyField).AsString().trimmed())) bills << rows.FieldByName(field("BlNo")).AsString().trimmed();
    if (bills.isEmpty()) bills << datasetResult.FieldByName(field("BlNo")).AsString().trimmed();
    return bills;
}

// Sums up the bills in one number: 0 none granted, 1 all granted, 2 mixed, 3 no row found. A
// GrantState other than 1 counts as not granted.
int TTCE001Form::grantState(const QString& bills) const
{
    auto rows = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT GrantState FROM VCE001 WHERE BlNo IN (%1)").arg(bills));
    bool granted = false, ungranted = false;
    // The conditional picks which of the two flags is set to true.
    for (rows->First(); !rows->Eof(); rows->Next()) (rows->FieldByName(field("GrantState")).AsInteger() == 1 ? granted : ungranted) = true;
    return granted && ungranted ? 2 : granted ? 1 : ungranted ? 0 : 3;
}

// Asks for the month to grant for and gives its first day, or no value when the user cancels. The
// hook replaces the whole dialog, the check against the closed month included.
std::optional<QDate> TTCE001Form::askMonth()
{
    if (AskGrantMonth) return AskGrantMonth();
    QDialog dialog(this);
    dialog.setWindowTitle(QStringLiteral("设置发放月份"));
    dialog.resize(300, 120);
    auto* layout = new QFormLayout(&dialog);
    auto* month = new QDateEdit(&dialog);
    month->setObjectName(QStringLiteral("GrantMonth"));
    month->setDisplayFormat(QStringLiteral("yyyy-MM"));
    month->setDate(GetServerDateTime(&DataModule()->DBConn).date());
    layout->addRow(QStringLiteral("发放月份:"), month);
    auto* buttons = new QDialogButtonBox(&dialog);
    buttons->addButton(QStringLiteral("确定"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole);
    layout->addRow(buttons);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    // The check sits in the accept handler, so a refused month leaves the dialog open for another
    // choice. The closed month itself is refused too: with March closed, March fails and April
    // passes.
    connect(buttons, &QDialogButtonBox::accepted, &dialog, [&] {
        const QDate first(month->date().year(), month->date().month(), 1);
        if (const std::optional<QDate> closed = LastPayClosingMonth(DataModule()->DBConn); closed && first <= *closed) {
            ShowMessage(QStringLiteral("当前最后结账日期为[%1]，发放日期不能小于最后结账日期！").arg(MonthText(*closed)));
            return;
        }
        dialog.accept();
    });
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return QDate(month->date().year(), month->date().month(), 1);
}

// Checks first, then asks, then writes: bills still pending or already granted are turned away
// before the user is asked anything, and a cancelled question leaves the data as it was.
void TTCE001Form::grant()
{
    const QString bills = ChosenBills();
    if (bills.isEmpty()) {
        MessageBox(this, GetPhrase(7012), QStringLiteral("提示"), MB_OK);
        return;
    }
    TADOConnection& conn = DataModule()->DBConn;
    // One pending bill stops the whole choice, and TOP 1 is enough because the message names a
    // single number.
    auto pending = bills::openRows(conn, QStringLiteral("SELECT TOP 1 BlNo FROM VCE001 WHERE BlNo IN (%1) AND BlProcStateNo IN ('STA', 'INS')").arg(bills));
    if (!pending->IsEmpty()) {
        ShowMessage(GetPhrase(6058).replace(QStringLiteral("%s"), pending->FieldByName(field("BlNo")).AsString().trimmed()));
        return;
    }
    // Just a choice with no granted bill gets the question; a mixed one is refused as a whole and
    // not granted in part.
    switch (grantState(bills)) {
    case 1: ShowMessage(GetPhrase(6060)); return;
    case 2: ShowMessage(GetPhrase(6062)); return;
    case 0:
        if (MessageBox(this, GetPhrase(6063), GetPhrase(7008), MB_YESNO | MB_ICONQUESTION) != IDYES) return;
        break;
    default: break;
    }
    std::optional<QDate> month;
    // The month is asked for when at least one row has no grant date. Otherwise month stays
    // without a value and goes to GrantIncome like that.
    if (!bills::openRows(conn, QStringLiteral("SELECT TOP 1 ID FROM TCE002 WHERE BlNo IN (%1) AND GrantDt IS NULL").arg(bills))->IsEmpty()) {
        month = askMonth();
        if (!month) return;
    }
    QStringList ids;
    // Granting goes by income row, not by bill. Rows marked 'T' are left out, while unmarked rows
    // and the pieces of a split, marked 'F', are taken; ISNULL keeps the rows whose mark or state
    // is null.
    auto rows = bills::openRows(conn, QStringLiteral("SELECT IncomeID FROM TCE002 WHERE BlNo IN (%1) AND ISNULL(SplitMark, '') <> 'T' "
                                                     "AND ISNULL(GrantState, 0) = 0 ORDER BY IncomeID")
                                          .arg(bills));
    for (rows->First(); !rows->Eof(); rows->Next()) ids << u'\'' + rows->FieldByName(field("IncomeID")).AsString().trimmed() + u'\'';
    // The answer is the text of a refusal, so an empty one means success.
    const QString refusal = GrantIncome(conn, ids.join(u','), month);
    if (!refusal.isEmpty()) {
        ShowMessage(refusal + QStringLiteral("\r\n发放失败！"));
        return;
    }
    ShowMessage(QStringLiteral("发放成功！"));
    if (TAction* refresh = Action(QStringLiteral("ActRefresh"))) refresh->Execute();
}

// The checks run from the closed month over the grant state to the payment state, and the first
// that fails ends the action with its own message. The confirmation comes before the payment
// check, so a user who agreed may still be refused.
void TTCE001Form::cancelGrant()
{
    const QString bills = ChosenBills();
    if (bills.isEmpty()) {
        MessageBox(this, GetPhrase(7012), QStringLiteral("提示"), MB_OK);
        return;
    }
    TADOConnection& conn = DataModule()->DBConn;
    const QStringList numbers = ChosenBillNos();
    const QString named = numbers.join(u',');
    // A grant in or before the last closed payroll month stays: its month's books are closed.
    if (const std::optional<QDate> closed = LastPayClosingMonth(conn); closed) {
        // The limit is the first day of the month after the closed one: with March closed, a grant
        // dated in March is held back and one dated April 1 is not. One such row stops the whole
        // choice.
        auto early = bills::openRows(conn, QStringLiteral("SELECT TOP 1 BlNo FROM TCE002 WHERE BlNo IN (%1) AND GrantState = 1 AND GrantDt < :After")
                                               .arg(bills),
                                     {{QStringLiteral("After"), Variant(DateTime::fromQDate(closed->addMonths(1)))}});
        if (!early->IsEmpty()) {
            ShowMessage(GetPhrase(6065).replace(QStringLiteral("%s"), MonthText(*closed)));
            return;
        }
    }
    switch (grantState(bills)) {
    // A single bill is named in the message; several get a general one.
    case 0: ShowMessage(numbers.size() == 1 ? GetPhrase(6066).replace(QStringLiteral("%s"), named) : GetPhrase(6067)); return;
    case 2: ShowMessage(GetPhrase(6069)); return;
    case 1:
        if (MessageBox(this, GetPhrase(6073), GetPhrase(7008), MB_YESNO | MB_ICONQUESTION) != IDYES) return;
        break;
    default: break;
    }
    // Paid income keeps its grant: 0 none paid, 1 all paid, 2 some paid or partly.
    bool unpaid = false, paid = false, partly = false;
    auto states = bills::openRows(conn, QStringLiteral("SELECT BlNo, PayState FROM VCE001 WHERE BlNo IN (%1)").arg(bills));
    for (states->First(); !states->Eof(); states->Next()) {
        const int state = states->FieldByName(field("PayState")).AsInteger();
        (state == 0 ? unpaid : state == 1 ? paid : partly) = true;
    }
    // Reached just when each bill read is fully paid. A paid bill next to an unpaid one falls to
    // the next test, as does any partly paid one, so the cancelling goes on just when none of them
    // has been paid.
    if (paid && !unpaid && !partly) {
        ShowMessage(numbers.size() == 1 ? GetPhrase(6070).replace(QStringLiteral("%s"), named) : GetPhrase(6071));
        return;
    }
    if (partly || paid) {
        ShowMessage(GetPhrase(6072));
        return;
    }
    // Takes the bill numbers, unlike GrantIncome, which takes income IDs. Here too an empty text
    // means success.
    const QString refusal = CancelGrant(conn, bills);
    if (!refusal.isEmpty()) {
        ShowMessage(refusal + QStringLiteral("\r\n取消发放失败！"));
        return;
    }
    ShowMessage(QStringLiteral("取消发放成功！"));
    if (TAction* refresh = Action(QStringLiteral("ActRefresh"))) refresh->Execute();
}

// Gives a new bill its starting values on top of those of the base class, with the date taken from
// the server's clock.
void TTCE001Form::InitNewRecord()
{
    TvqQueryInputForm::InitNewRecord();
    // Drops the rows of an assessment bill that was begun and not saved; otherwise BeforePost
    // would tie them to the next new bill.
    AssessmentRows.clear();
    TvqDM* dm = DataModule();
    const QString me = dm->LoginInfo.HandlerNo.trimmed();
    const DateTime now = GetServerDateTime(&dm->DBConn);
    const auto set = [this](const char* name, const Variant& value) { datasetMaster.FieldByName(field(name)).SetValue(value); };
    set("BlKindNo", Kind);
    set("BlProcStateNo", QStringLiteral("STA"));
    set("BlActStateNo", QStringLiteral("Active"));
    set("MinusMark", Variant(false));
    set("RecDt", Variant(DateTime::fromQDate(now.date())));
    // Filled just when still empty, so a value already set for the new record is kept; the same
    // goes for OperationEmpNo below.
    if (datasetMaster.FieldByName(field("OperationDt")).IsNull()) set("OperationDt", Variant(DateTime::fromQDate(now.date())));
    // A login without a handler number leaves the recorder and the operator unset, not filled with
    // an empty text.
    if (!me.isEmpty()) {
        set("RecManNo", me);
        if (datasetMaster.FieldByName(field("OperationEmpNo")).IsNull()) set("OperationEmpNo", me);
    }
}

void TTCE001Form::DataSetOpened(TDataSet& dataSet)
{
    TvqQueryInputForm::DataSetOpened(dataSet);
    // The labels are looked up by view: the result list and the detail have their own, and any
    // other data set gets the master's.
    SetDisplayLabels(dataSet, &dataSet == &datasetResult ? field("VCE001") : &dataSet == &datasetDetail ? field("VCE002_3") : Kind);
}

} // namespace orvia::modules::payroll
