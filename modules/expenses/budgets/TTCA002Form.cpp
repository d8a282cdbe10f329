/*
 * Runs the expense budget form: a list of budgets with their lines, the entry of new ones, and the
 * work that starts from a listed budget. The constructor binds the actions to methods and hooks
 * the datasets' open and scroll events; refreshStateActions then sets what the current row permits
 * and feeds the claims and payments pages. ChangeStates hands approval, closing and reopening to
 * m_rule or the approval engine. SplitBrowseMode and m_overBudgetMode change what the same form
 * shows and allows, so they are set before the list is opened or the edit begins.
 */
#include "modules/expenses/budgets/TTCA002Form.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/checks/PeriodChecks.h"
#include "framework/data/datamodules/FunctionSwitches.h"
#include "framework/data/datamodules/LookupRoutines.h"
#include "framework/data/datamodules/ObjectAvailability.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/input/TDyOperation.h"
#include "framework/forms/input/TFieldClassMenu.h"
#include "framework/forms/queryinput/TvqQueryInputDialog.h"
#include "framework/forms/queryinput/TResultMarks.h"
#include "modules/cash/applications/TTCB020Form.h"
#include "modules/expenses/budgets/BudgetLineSheet.h"
#include "modules/expenses/budgets/TTCA002Rule.h"
#include "framework/forms/sheet/GridExport.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/DataSetGridModel.h"
#include "platform/ui/grid/GridColumns.h"
#include "modules/expenses/budgets/TOverBudgetSumDlg.h"
#include "modules/expenses/budgets/TTCA002SplitForm.h"
#include "modules/expenses/budgets/TTCA002_TCA004DetailForm.h"
#include "modules/expenses/budgets/subjects/TMultiSubjectSelForm.h"
#include "modules/expenses/budgets/TTCA010Form.h"
#include "framework/forms/FormRoutines.h"
#include "framework/forms/TVQOperateObjectBar.h"
#include "modules/expenses/common/FieldValues.h"
#include "framework/forms/input/TBillRunReport.h"
#include "framework/forms/rights/RightsViews.h"
#include "framework/print/TBillPrintTemplate.h"
#include "framework/print/TDataTableElement.h"
#include "modules/expenses/common/QueryRows.h"
#include "modules/purchasing/common/PurchaseFormParts.h"
#include "modules/purchasing/common/PurchaseQueryTerms.h"
#include "platform/core/Currency.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/MessageBox.h"

#include <QAction>
#include <QBoxLayout>
#include <QButtonGroup>
#include <QComboBox>
#include <QCursor>
#include <QDialog>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabBar>
#include <QTableWidget>
#include <QEvent>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>
#include <QFileDialog>
#include <QFormLayout>
#include <QLabel>
#include <QLocale>
#include <QLineEdit>
#include <QTabWidget>

namespace orvia::modules::budgets {

namespace {

using expenses::textOf;

// The period type is stored as the enum's number in text, so renumbering BudgetPeriod would change
// the meaning of stored budgets; BrowseSplit also compares with a literal code.
QString periodCode(BudgetPeriod type) { return QString::number(int(type)); }

bool isEntering(uint8_t state) { return state == FormStates::Append || state == FormStates::Edit; }

} // namespace

// Names the tables, columns and captions from which the base form works. Saves go to TCA002 and
// TCA003, while the list comes from the view VCA002, so a column of the view outside the saved
// lists, such as TrueBudgetTatalSum, can be shown but is not written.
TBillFormDescriptor TTCA002Form::Describe()
{
    TBillFormDescriptor d;
    d.BillKind = TTCA002Rule::Kind();
    d.BillNoField = QStringLiteral("BlNo");
    // The close state is the state procedure's: a save never writes it.
    d.Master = {QStringLiteral("TCA002"), QStringLiteral("SELECT * FROM TCA002"),
                QStringLiteral("BlNo,BlKindNo,BudgetName,BudgetKindNo,ComNo,DeptNo,BudgetStartDt,AreaCourseTypeNo,ContractBN,BudgetCloseDt,"
                               "TimeTypeBudgetDt,RecDt,RecManNo,BudgetWorkoutManNo,BudgetTatalSum,AdjSum,BlProcStateNo,Memo,ContractNo,ProjNo,"
                               "ParentBudgetNo,IfAdmissPerform,IfRepeatUsed"),
                QStringLiteral("BlNo")};
    d.Detail = {QStringLiteral("TCA003"), QStringLiteral("SELECT * FROM TCA003"),
                QStringLiteral("BlNo,RowNo,RowMark,BudgetSubjectNo,BudgetSum,AdjSum,Memo"), QStringLiteral("RowNo")};
    d.Result = {QStringLiteral("VCA002"), QStringLiteral("SELECT * FROM VCA002"), {}, QStringLiteral("BlNo")};
    d.MasterEdits = {{QStringLiteral("BlNo"), QStringLiteral("预算单号"), true},
                     {QStringLiteral("BudgetName"), QStringLiteral("预算名称")},
                     {QStringLiteral("BudgetKindNo"), QStringLiteral("预算种类")},
                     {QStringLiteral("DeptNo"), QStringLiteral("预算执行部门")},
                     {QStringLiteral("BudgetWorkoutManNo"), QStringLiteral("编制人")},
                     {QStringLiteral("AreaCourseTypeNo"), QStringLiteral("预算区间类型")},
                     {QStringLiteral("BudgetStartDt"), QStringLiteral("预算时间")},
                     {QStringLiteral("BudgetCloseDt"), QStringLiteral("至")},
                     {QStringLiteral("IfAdmissPerform"), QStringLiteral("可执行")},
                     {QStringLiteral("IfRepeatUsed"), QStringLiteral("可重用")},
                     {QStringLiteral("ProjNo"), QStringLiteral("项目号")},
                     {QStringLiteral("ContractNo"), QStringLiteral("合同号")},
                     {QStringLiteral("ParentBudgetNo"), QStringLiteral("父预算单号"), true},
                     {QStringLiteral("BudgetTatalSum"), QStringLiteral("预算金额"), true},
                     {QStringLiteral("RecDt"), QStringLiteral("制单日期"), true},
                     {QStringLiteral("RecManNo"), QStringLiteral("制单人"), true},
                     {QStringLiteral("Memo"), QStringLiteral("备注")}};
    d.Lookups = {{QStringLiteral("BudgetKindNo"), QStringLiteral("TAC003_2")},
                 {QStringLiteral("DeptNo"), QStringLiteral("TAF066")},
                 {QStringLiteral("BudgetWorkoutManNo"), QStringLiteral("TAF074")},
                 {QStringLiteral("RecManNo"), QStringLiteral("TAF074")},
                 {QStringLiteral("ProjNo"), QStringLiteral("TAF081")},
                 {QStringLiteral("BudgetSubjectNo"), QStringLiteral("TAC001_2")}};
    d.DetailColumns = {{QStringLiteral("RowNo"), 40, TCellEditorKind::Auto, true, false, QStringLiteral("行号")},
                       {QStringLiteral("BudgetSubjectNo"), 180, TCellEditorKind::Auto, false, false, QStringLiteral("预算科目")},
                       {QStringLiteral("BudgetSum"), 110, TCellEditorKind::Number, false, true, QStringLiteral("预算金额")},
                       {QStringLiteral("AdjSum"), 110, TCellEditorKind::Number, false, true, QStringLiteral("可超额度")},
                       {QStringLiteral("Memo"), 200, TCellEditorKind::Auto, false, false, QStringLiteral("备注")}};
    d.FooterFields = {QStringLiteral("BudgetSum"), QStringLiteral("AdjSum")};
    d.MoneyFields = {QStringLiteral("BudgetTatalSum"), QStringLiteral("BudgetSum"), QStringLiteral("AdjSum")};
    d.PrintTemplate = TTCA002Rule::Kind();
    d.Rule = RuleOf<TTCA002Rule>();
    return d;
}

// Builds this form's parts on top of the base form. The AfterOpen handlers added here read
// SplitBrowseMode and m_adjustStopped when a dataset opens, not now, so both may be set after
// construction but must be set before the query they are to affect.
TTCA002Form::TTCA002Form(QWidget* parent) : TvqQueryInputForm(Describe(), parent)
{
    setObjectName(QStringLiteral("TCA002Form"));
    setWindowTitle(QStringLiteral("支出预算"));
    if (QTabWidget* pages = PgCtlDetail(); pages && pages->count() > 0) pages->setTabText(0, QStringLiteral("预算明细"));
    if (QTabWidget* pages = PageControl1(); pages && pages->count() > 0) pages->setTabText(0, QStringLiteral("预算明细"));
    auto* query = new QFormLayout(panQuery());
    m_query.Build(*query, *panQuery());
    TAction* approve = ActionList()->addAction(QStringLiteral("actBudgetExamine"), QStringLiteral("审批"), 3720);
    approve->OnExecute = [this](TAction*) { ChangeStates(QStringLiteral("approve")); };
    TAction* split = ActionList()->addAction(QStringLiteral("ActSplitBudget"), QStringLiteral("预算分解"), 3723);
    split->OnExecute = [this](TAction*) { SplitBudget(); };
    TAction* adjust = ActionList()->addAction(QStringLiteral("ActAdj"), QStringLiteral("预算调整"));
    adjust->OnExecute = [this](TAction*) { AdjustBudget(); };
    ActionList()->addAction(QStringLiteral("ActBrowseAdj"), QStringLiteral("查看调整"))->OnExecute = [this](TAction*) { ShowAdjustments(); };
    // BrowseSplit, SetOverBudgetAllowances and ImportLines return their refusal as text and leave
    // showing it to the action, so they can be called without a message box coming up.
    ActionList()->addAction(QStringLiteral("actBrowseSplit"), QStringLiteral("查看分解"))->OnExecute = [this](TAction*) {
        if (const QString refusal = BrowseSplit(); !refusal.isEmpty()) AppMessageBox(refusal, QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
    };
    TAction* splitDetail = ActionList()->addAction(QStringLiteral("ActViewSplitDetial"), QStringLiteral("查看分解明细"));
    splitDetail->OnExecute = [this](TAction*) { ViewSplitDetail(); };
    splitDetail->setVisible(false); // the split-browse window's alone
    ActionList()->addAction(QStringLiteral("ActOutBudgetSet"), QStringLiteral("超预算额度设置"))->OnExecute = [this](TAction*) {
        if (const QString refusal = SetOverBudgetAllowances(); !refusal.isEmpty()) AppMessageBox(refusal, QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
    };
    TAction* overBudget = ActionList()->addAction(QStringLiteral("ActBachSetOverSum"), QStringLiteral("设置可超金额"));
    overBudget->OnExecute = [this](TAction*) { SetOverBudgetSums(); };
    ActionList()->addAction(QStringLiteral("actAddReleSubjects"), QStringLiteral("选择预算科目"))->OnExecute = [this](TAction*) { ChooseLineSubjects(); };
    ActionList()->addAction(QStringLiteral("ActImportFromExcel"), QStringLiteral("导入"))->OnExecute = [this](TAction*) {
        const QString file = chooseImportFile ? chooseImportFile()
                                              : QFileDialog::getOpenFileName(this, QStringLiteral("导入"), QString(), QStringLiteral("Excel (*.xlsx *.xls)"));
        // An empty name means that the file choice was cancelled.
        if (file.isEmpty()) return;
        if (const QString refusal = ImportLines(file); !refusal.isEmpty()) AppMessageBox(refusal, QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
    };
    ActionList()->addAction(QStringLiteral("ActExportData"), QStringLiteral("导出"))->OnExecute = [this](TAction*) {
        const QString kind = textOf(datasetMaster, "BudgetKindNo");
        if (kind.isEmpty() || !DetailGrid()) {
            AppMessageBox(QStringLiteral("没有选择预算种类，无法导出！"), QStringLiteral("错误"), MB_OK | MB_ICONERROR);
            return;
        }
        auto name = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT BudgetName FROM TAC003 WHERE BudgetKindNo = :K"), {{QStringLiteral("K"), Variant(kind)}});
        // The export is named after the kind, or after its number when the kind has no row in
        // TAC003.
        ExportGridToExcel(*DetailGrid(), name->IsEmpty() ? kind : name->Fields(0).AsString().trimmed());
    };
    ActionList()->addAction(QStringLiteral("ActApplyPay"), QStringLiteral("付款申请"))->OnExecute = [this](TAction*) { ApplyPay(); };
    // "报销" and "付款" run the pages' own new-bill actions, or say why not.
    const auto shortcut = [this](const char* name, const char* caption, const char* refusal, auto page) {
        // The page is asked for at the click, not here, because Claims and Payments create their
        // page on first use and return null while it is switched off. A page action that is hidden
        // or disabled counts as unavailable too, so the shortcut cannot do more than the page
        // allows.
        ActionList()->addAction(QString::fromLatin1(name), QString::fromUtf8(caption))->OnExecute = [this, refusal, page](TAction*) {
            TBudgetBillsPage* tab = page();
            TAction* own = tab ? tab->Action(QStringLiteral("ActNew")) : nullptr;
            if (own && own->isVisible() && own->isEnabled()) own->Execute();
            else AppMessageBox(QString::fromUtf8(refusal), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        };
    };
    shortcut("ActAppendTCA004", "报销", "您暂时不能使用报销操作！", [this]() -> TBudgetBillsPage* { return Claims(); });
    shortcut("ActPay", "付款", "您暂时不能执行付款操作！", [this]() -> TBudgetBillsPage* { return Payments(); });
    ActionList()->addAction(QStringLiteral("actDetailPope"), QStringLiteral("细表权限"))->OnExecute = [this](TAction*) {
        if (const QString pages = DetailPageCodes(); !pages.isEmpty()) ShowDetailPagePope(QString::number(ObjectNo), pages, this);
    };
    datasetResult.AfterScroll.add([this](TDataSet&) { refreshStateActions(); });
    // A fresh read forgets which budget the pages were filled for, so they are read again even
    // when the same budget becomes current.
    datasetResult.AfterOpen.add([this](TDataSet&) { m_pagesShowFor.reset(); });
    // The share of the budget executed, as a percentage.
    datasetResult.AfterOpen.add([](TDataSet& list) {
        // DoRate holds a fraction: 0.256 is shown as 25.60%, and a null as 0.00%.
        if (TField* rate = list.FindField(QStringLiteral("DoRate")))
            rate->OnGetText.add([](TField& f, QString& text, bool) { text = QString::number(f.IsNull() ? 0.0 : f.AsFloat() * 100, 'f', 2) + u'%'; });
    });
    // With the adjustment stopped, no adjusted amounts are shown either; the split-browse window
    // shows the month budgets by what sets them apart, their amounts as split amounts.
    datasetResult.AfterOpen.add([this](TDataSet& list) {
        hideAdjustedAmounts(list, {"AdjSum", "BudgetTatalSum"});
        if (!SplitBrowseMode) return;
        for (const char* name : {"BudgetKindName", "BlNo", "BudgetName", "AreaCourseTypeName", "DeptNm", "ParentBudgetNo", "BudgetTatalSum", "AdjSum"})
            if (TField* f = list.FindField(QString::fromLatin1(name))) f->SetVisible(false);
        if (TField* f = list.FindField(QStringLiteral("TrueBudgetTatalSum"))) f->SetDisplayLabel(QStringLiteral("分解金额"));
    });
    dataSetResultDetail.AfterOpen.add([this](TDataSet& lines) {
        // The general labels come first, so that the split-browse caption given to BudgetSum below
        // has the last word.
        if (DataModule()) SetDisplayLabels(lines, QStringLiteral("VCA003"));
        hideAdjustedAmounts(lines, {"AdjSum", "BudgetSum"});
        if (!SplitBrowseMode) return;
        if (TField* f = lines.FindField(QStringLiteral("AdjSum"))) f->SetVisible(false);
        if (TField* f = lines.FindField(QStringLiteral("BudgetSum"))) f->SetDisplayLabel(QStringLiteral("分解金额"));
    });
    // A line whose claims went past its amount shows them in red.
    if (TDBGrid* lines = GridDetail()) {
        TDBGridColumns& columns = lines->Columns();
        columns.BeginUpdate();
        TColumn& spent = columns.Add(QStringLiteral("ExpenseSum"));
        spent.SetWidth(110);
        spent.SetTitle(QStringLiteral("报销金额"));
        columns.EndUpdate();
        // The handler already set on the grid is kept and runs first, so its settings hold except
        // where this one turns a claimed amount red.
        lines->OnGetCellParams = [this, before = lines->OnGetCellParams](TCellParams& cell) {
            if (before) before(cell);
            TDataSet& rows = dataSetResultDetail;
            const TField* spent = rows.FindField(QStringLiteral("ExpenseSum"));
            const TField* budget = rows.FindField(QStringLiteral("BudgetSum"));
            // The cell is left as it is when either field is missing, when it belongs to another
            // column, or when its row lies outside the data.
            if (!spent || !budget || !cell.column || cell.column->FieldName().compare(spent->FieldName(), Qt::CaseInsensitive) != 0 || cell.row < 0 ||
                cell.row >= rows.RecordCount())
                return;
            // The values are read by the row being painted, so the cursor can stay on the current
            // line. Claims of 120.00 against a budget of 100.00 turn red; claims of exactly 100.00
            // do not.
            if (rows.ValueAt(cell.row, spent->Index()).toCurrency() > rows.ValueAt(cell.row, budget->Index()).toCurrency()) cell.textColor = Qt::red;
        };
    }
    buildQuickFilters();
    m_otherMenu = new QMenu(this);
    m_otherMenu->setObjectName(QStringLiteral("PopupMenuOther"));
    // Names for which this form has no action are passed over.
    for (const char* name : {"ActOutBudgetSet", "actExport", "actViewBackForm", "actBillRemark", "ActViewBlKindAttach", "ActBillAttach", "ActRefresh",
                             "ActFilterSet", "actViewCol"})
        if (TAction* a = Action(QString::fromLatin1(name))) m_otherMenu->addAction(a);
    m_otherMenu->addAction(QStringLiteral("权限"))->setObjectName(QStringLiteral("N_Rights"));
    connect(m_otherMenu, &QMenu::aboutToShow, this, [this] { addFieldClassItems(); });
    ActionList()->addAction(QStringLiteral("ActOther"), QStringLiteral("其它"))->OnExecute = [this](TAction*) { m_otherMenu->popup(QCursor::pos()); };
    // The settings button pops up the front page's menu as soon as the pointer is over it.
    if (QToolButton* operate = VQ_2_OperateBtn()) operate->installEventFilter(this);
}

void TTCA002Form::addFieldClassItems()
{
    // The operator's column classes of the grid in use stand after "字段", rebuilt at each pop-up.
    for (QAction* item : m_otherMenu->actions())
        if (item->property("fieldClassItem").toBool()) m_otherMenu->removeAction(item);
    FieldClasses().AddDynamicMenuItem();
    // Taken after the old class items are out, so the position worked out below is one in the
    // cleaned menu.
    const QList<QAction*> items = m_otherMenu->actions();
    TAction* columns = Action(QStringLiteral("actViewCol"));
    const qsizetype after = columns ? items.indexOf(columns) : -1;
    // The class items go before whatever follows actViewCol. Without that action they go before
    // the last item; a null position makes insertAction append them.
    QAction* before = after >= 0 ? items.value(after + 1) : items.value(items.size() - 1);
    for (QAction* item : FieldClasses().Menu()->actions()) {
        // This mark is how the next pop-up finds the items and removes them; without it they would
        // pile up.
        item->setProperty("fieldClassItem", true);
        m_otherMenu->insertAction(before, item);
    }
}

// Takes fields out of view while adjusting is stopped and does not show them again. It is called
// both when a dataset opens and from SetPope, since the stop may be read before or after the
// datasets are open.
void TTCA002Form::hideAdjustedAmounts(TDataSet& rows, std::initializer_list<const char*> fields) const
{
    if (!m_adjustStopped) return;
    for (const char* name : fields)
        if (TField* f = rows.FindField(QString::fromLatin1(name))) f->SetVisible(false);
}

void TTCA002Form::SetPope()
{
    TvqQueryInputForm::SetPope();
    if (!DataModule()) return;
    const auto stopped = [this](const char* name) {
        const TAction* a = Action(QString::fromLatin1(name));
        return a && IsHandleStopped(ObjectNo, a->Tag(), QString::fromLatin1(name), &DataModule()->DBConn);
    };
    m_adjustStopped = stopped("ActAdj");
    const bool splitStopped = stopped("ActSplitBudget");
    // ActAdj and ActSplitBudget can be used without a null test because their flag is true only if
    // the action was found. Stopping one also takes away the action that browses its results, and
    // those are made in the constructor.
    for (const auto& [name, off] : {std::pair{"ActAdj", m_adjustStopped}, {"ActBrowseAdj", m_adjustStopped}, {"ActSplitBudget", splitStopped},
                                    {"actBrowseSplit", splitStopped}})
        if (off) Action(QString::fromLatin1(name))->setVisible(false);
    if (datasetResult.Active()) hideAdjustedAmounts(datasetResult, {"AdjSum", "BudgetTatalSum"});
    if (dataSetResultDetail.Active()) hideAdjustedAmounts(dataSetResultDetail, {"AdjSum", "BudgetSum"});
}

// Puts a strip with two radio rows directly above the result grid, in the layout the grid already
// stands in. If that is no box layout the strip is not built and the button groups are not set;
// FilterRecord treats a null group as no filter.
void TTCA002Form::buildQuickFilters()
{
    TDBGrid* grid = ResultGrid();
    auto* column = grid && grid->parentWidget() ? qobject_cast<QBoxLayout*>(grid->parentWidget()->layout()) : nullptr;
    if (!column) return;
    auto* strip = new QWidget(grid->parentWidget());
    strip->setObjectName(QStringLiteral("panQuickFilter"));
    auto* rows = new QFormLayout(strip);
    rows->setContentsMargins(4, 0, 4, 0);
    auto* line = new QHBoxLayout;
    auto* payout = new QWidget(strip);
    auto* payoutRows = new QFormLayout(payout);
    payoutRows->setContentsMargins(0, 0, 0, 0);
    m_payoutState = expenses::AddRadioRow(*payoutRows, *payout, QStringLiteral("支出状态:"), "FQpayoutState", {"全部", "已支出", "未支出"});
    auto* approval = new QWidget(strip);
    auto* approvalRows = new QFormLayout(approval);
    approvalRows->setContentsMargins(0, 0, 0, 0);
    m_approvalState = expenses::AddRadioRow(*approvalRows, *approval, QStringLiteral("审批状态:"), "FQRadioGroupState", {"全部", "已审", "未审"});
    line->addWidget(payout);
    line->addWidget(approval);
    line->addStretch();
    rows->addRow(line);
    column->insertWidget(column->indexOf(grid), strip);
    // idClicked comes from clicks, so checking a button from code with setChecked does not run the
    // filter.
    for (QButtonGroup* group : {m_payoutState, m_approvalState}) connect(group, &QButtonGroup::idClicked, this, [this] { applyQuickFilters(); });
}

void TTCA002Form::applyQuickFilters()
{
    if (!datasetResult.Active()) return;
    // Where a filter bar exists, no handler is added here. Without one the handler is added at the
    // first click, and m_quickHooked keeps it from being added again, which would test each row
    // twice.
    if (!FilterBar() && !m_quickHooked) {
        datasetResult.OnFilterRecord.add([this](TDataSet& ds, bool& accept) { FilterRecord(ds, accept); });
        m_quickHooked = true;
    }
    // Switching the filter off and on makes the dataset test its rows anew with the changed
    // choice. The current row may drop out by that, which is why the actions are refreshed
    // afterwards.
    datasetResult.SetFiltered(false);
    datasetResult.SetFiltered(true);
    RefreshActionStates();
}

void TTCA002Form::FilterRecord(TDataSet& ds, bool& accept)
{
    TvqQueryInputForm::FilterRecord(ds, accept);
    // A row passes a quick filter at "全部" or at the item of its state (0 the first state, 1 the other).
    const auto passes = [&ds](const QButtonGroup* group, const char* field) {
        // A missing group and one with nothing checked (checkedId is -1) both let the row pass, as
        // does a list without the field. With button 2 chosen a row of state 1 passes, since 1 + 1
        // = 2, and a row of state 0 does not.
        const int chosen = group ? group->checkedId() : 0;
        const TField* state = ds.FindField(QString::fromLatin1(field));
        return chosen <= 0 || !state || state->AsInteger() + 1 == chosen;
    };
    // The quick filters narrow what the base accepted; they cannot bring back a row it refused.
    if (accept) accept = passes(m_payoutState, "PayOutState") && passes(m_approvalState, "BlProcState");
}

// Opens the menu just under the button when the pointer enters it and the menu is not open yet.
// The event still goes to the base filter, whose answer is returned.
bool TTCA002Form::eventFilter(QObject* watched, QEvent* event)
{
    if (QToolButton* operate = VQ_2_OperateBtn(); watched == operate && event->type() == QEvent::Enter && operate->menu() && !operate->menu()->isVisible())
        operate->menu()->popup(operate->mapToGlobal(QPoint(0, operate->height())));
    return TvqQueryInputForm::eventFilter(watched, event);
}

// The mark is asked for once and kept for the life of the form, since refreshStateActions needs it
// again and again as the list scrolls. Without a data module the answer is false and nothing is
// kept, so a later call can still ask.
bool TTCA002Form::auditMark()
{
    if (!m_auditMark && DataModule()) m_auditMark = GetBlKindAuditMark(TTCA002Rule::Kind());
    return m_auditMark.value_or(false);
}

// Reads both function switches once and shows or hides the actions that depend on them. A call
// made without a data module does not mark them as read, so the next call tries again. FormShow,
// Claims and Payments all lead here, and whichever comes first does the reading.
void TTCA002Form::readPageSwitches()
{
    if (m_switchesRead || !DataModule()) return;
    m_switchesRead = true;
    m_claimsInUse = IsFunctionInUse(QStringLiteral("71"), &DataModule()->DBConn);
    m_paymentsInUse = IsFunctionInUse(QStringLiteral("72"), &DataModule()->DBConn);
    // "付款" stands only while its page is in use, "报销" likewise, "细表权限" while either is.
    Action(QStringLiteral("ActPay"))->setVisible(m_paymentsInUse);
    Action(QStringLiteral("ActAppendTCA004"))->setVisible(m_claimsInUse);
    Action(QStringLiteral("actDetailPope"))->setVisible(m_claimsInUse || m_paymentsInUse);
}

bool TTCA002Form::ClaimsPageInUse()
{
    readPageSwitches();
    return m_claimsInUse;
}

bool TTCA002Form::PaymentsPageInUse()
{
    readPageSwitches();
    return m_paymentsInUse;
}

// Gives BXD,FKD with both pages in use, a single code with one page and an empty text with
// neither. They are the codes under which Claims and Payments create their pages.
QString TTCA002Form::DetailPageCodes()
{
    QStringList pages;
    if (ClaimsPageInUse()) pages << QStringLiteral("BXD");
    if (PaymentsPageInUse()) pages << QStringLiteral("FKD");
    return pages.join(u',');
}

// Adds the grids of the two bill pages to the template after the base has filled in its own
// details. A page that is switched off takes no space, because the position moves on only after a
// table is added.
void TTCA002Form::FillPrintTemplateDetail(print::TBillPrintTemplate& printTemplate)
{
    TvqQueryInputForm::FillPrintTemplateDetail(printTemplate);
    QPoint at = GetPrintDetailOrigin();
    for (TBudgetBillsPage* page : std::initializer_list<TBudgetBillsPage*>{Claims(), Payments()}) {
        if (!page || !page->GridResult()) continue;
        print::TDataTableElement* table = printTemplate.AddGridTable(page->GridResult(), at.x(), at.y(), page->Caption());
        table->SetTableName(page->Tables().view);
        table->FKName = QStringLiteral("BudgetBlNo");
        // The next table starts 500 units under the bottom of this one: a table at y = 2000 with a
        // height of 1200 puts the next at 3700.
        at.ry() += table->GetHeight() + 500;
    }
}

// Splits the listed budget in a separate window. A refusal from Load is shown and the window is
// not run; the list is read again only if the window reports a save.
void TTCA002Form::SplitBudget()
{
    const QString no = textOf(datasetResult, "BlNo");
    if (!m_rule || !DataModule() || no.isEmpty()) return;
    if (!m_split) m_split = new TTCA002SplitForm(*m_rule, DataModule()->DBConn, this);
    if (const QString refusal = m_split->Load(no); !refusal.isEmpty()) {
        AppMessageBox(refusal, QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return;
    }
    // The window is kept between splits, so a save from the time before must be cleared or it
    // would count for this one.
    m_split->Saved = false;
    if (runSplitWindow) runSplitWindow(*m_split);
    else m_split->ShowModal();
    if (!m_split->Saved) return;
    // The fresh read puts the cursor elsewhere, so the budget that was split is located again by
    // its number.
    Query(QStringLiteral("1=1"));
    datasetResult.Locate(QStringLiteral("BlNo"), Variant(no));
    RefreshActionStates();
}

// Opens the listed budget for editing of its allowances alone. The budget must be open, in force
// and executable, and no more than one may be ticked. A refusal comes back as text; the empty
// result also covers the cases where nothing was done because there was no row or an entry was
// already under way.
QString TTCA002Form::SetOverBudgetAllowances()
{
    if (!m_rule || !datasetResult.Active() || datasetResult.IsEmpty() || isEntering(GetFormState())) return {};
    if (Marks().Ticked() > 1) return QStringLiteral("只能对一个预算单操作！");
    if (textOf(datasetResult, "BlActStateNo").toUpper() != u"ACTIVE") return QStringLiteral("只能对未关闭的预算单设置可超金额！");
    if (textOf(datasetResult, "BlProcStateNo").toUpper() != u"REA") return QStringLiteral("只能对已生效的预算单设置可超金额！");
    if (!datasetResult.FieldByName(QStringLiteral("IfAdmissPerform")).AsBoolean()) return QStringLiteral("只能对可执行的预算单设置可超金额！");
    // Both flags are up before Edit(), so code run by the edit already finds the special mode. If
    // the edit does not start they are taken down again.
    m_overBudgetMode = true;
    m_rule->OverBudgetMode = true;
    Edit();
    if (!isEntering(GetFormState())) {
        endOverBudgetMode();
        return {};
    }
    // Only the allowances change: the amounts, the remark and the lines themselves stay, and the approval is not run again.
    EditLimited = true;
    // These locks sit on the fields themselves and stay until endOverBudgetMode lifts them.
    for (const char* field : {"BudgetSum", "Memo"})
        if (TField* f = datasetDetail.FindField(QString::fromLatin1(field))) f->SetReadOnly(true);
    if (TField* memo = datasetMaster.FindField(QStringLiteral("Memo"))) memo->SetReadOnly(true);
    Action(QStringLiteral("actAddReleSubjects"))->setVisible(false);
    if (TAction* drop = Action(QStringLiteral("actDeleteDetail"))) drop->setEnabled(false);
    // The edit shows its dialog as the edit action's does.
    InputTimerTimer();
    return {};
}

// The layout is changed after the base has prepared the dialog, so that the base's preparation
// cannot undo it.
void TTCA002Form::BeforeShowEditDialog()
{
    TvqQueryInputForm::BeforeShowEditDialog();
    if (m_overBudgetMode) showOverBudgetLayout(true);
}

void TTCA002Form::showOverBudgetLayout(bool on)
{
    // Setting allowances shows the lines alone, the subject and the amounts kept in view as the allowances are typed.
    if (TvqQueryInputDialog* dialog = InputDialog()) dialog->panTitle->setVisible(!on);
    for (QFrame* panel : {panSingleTable(), panSingleTable2()})
        if (panel) panel->setVisible(!on);
    if (TAction* hide = Action(QStringLiteral("ActHideInputPan"))) hide->setEnabled(!on);
    if (TDBGrid* lines = DetailGrid()) {
        // The former count is remembered at the first switching on; a repeated one would otherwise
        // remember the 4 set here. Switching off restores it, or leaves the count alone if nothing
        // was remembered.
        if (on && !m_frozenBefore) m_frozenBefore = lines->FrozenCols();
        lines->SetFrozenCols(on ? 4 : m_frozenBefore.value_or(lines->FrozenCols()));
        if (!on) m_frozenBefore.reset();
    }
}

// Restores the layout, lowers both flags, lifts the field locks and shows the subject action
// again. refreshStateActions calls it as soon as the form is found not to be entering, so the mode
// ends with the edit, whether that was saved or cancelled.
void TTCA002Form::endOverBudgetMode()
{
    // Tested before the flag falls, since the layout needs restoring only if the mode had been on.
    if (m_overBudgetMode) showOverBudgetLayout(false);
    m_overBudgetMode = false;
    if (m_rule) m_rule->OverBudgetMode = false;
    for (const char* field : {"BudgetSum", "Memo"})
        if (TField* f = datasetDetail.FindField(QString::fromLatin1(field))) f->SetReadOnly(false);
    if (TField* memo = datasetMaster.FindField(QStringLiteral("Memo"))) memo->SetReadOnly(false);
    Action(QStringLiteral("actAddReleSubjects"))->setVisible(true);
}

// Fills the allowances of the lines from one percentage or one amount. It works during the entry
// of an executable budget and overwrites allowances already typed.
void TTCA002Form::SetOverBudgetSums()
{
    if (GetFormState() != FormStates::Append && GetFormState() != FormStates::Edit) return;
    if (!datasetMaster.FieldByName(QStringLiteral("IfAdmissPerform")).AsBoolean()) return;
    // The dialog is kept, so it opens again with the way and value used last.
    if (!m_overBudget) m_overBudget = new TOverBudgetSumDlg(this);
    if ((runOverBudgetDialog ? runOverBudgetDialog(*m_overBudget) : m_overBudget->ShowModal()) != mrOk) return;
    TADODataSet& lines = datasetDetail;
    // A line still being edited is posted first, so that its typed amount is the one its allowance
    // is worked out from.
    if (lines.State() != dsBrowse) lines.Post();
    for (lines.First(); !lines.Eof(); lines.Next()) {
        // With 5% a line of 2000.00 gets 100.00 and a line of 300.00 gets 15.00; a fixed 50.00
        // gives 50.00 to both.
        lines.Edit();
        lines.FieldByName(QStringLiteral("AdjSum"))
            .SetValue(Variant(TOverBudgetSumDlg::Allowance(m_overBudget->ChosenWay(), m_overBudget->Value(), expenses::moneyOf(lines, "BudgetSum"))));
        lines.Post();
    }
    lines.First();
}

TTCA002Form::~TTCA002Form() = default;

// This form's rules run after the base's, so they have the last word on actions that both set.
void TTCA002Form::RefreshActionStates()
{
    TvqQueryInputForm::RefreshActionStates();
    refreshStateActions();
}

// Opens the adjustment form on the listed budget. The window is created once, stays owned by this
// form and is shown without blocking. Null is returned when there is no budget, no window or a
// refusal; after a refusal the window stays open.
TTCA010Form* TTCA002Form::AdjustBudget()
{
    const QString no = textOf(datasetResult, "BlNo");
    if (!DataModule() || no.isEmpty()) return nullptr;
    if (!m_adjust) m_adjust.reset(qobject_cast<TTCA010Form*>(CreateObjectForm(&TTCA010Form::staticMetaObject, QStringLiteral("TCA010"), ShowHidden)));
    if (!m_adjust) return nullptr;
    m_adjust->show();
    if (const QString refusal = m_adjust->AdjustFromBudget(no); !refusal.isEmpty()) {
        AppMessageBox(refusal, QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return nullptr;
    }
    return m_adjust.get();
}

void TTCA002Form::ExportLines(const QString& fileName)
{
    if (DetailGrid()) WriteGridToExcel(*DetailGrid(), fileName);
}

// Puts the amounts of a sheet into lines the budget already has: it adds no line, leaves the
// allowances alone and does not touch lines the sheet does not name. It reads and matches the
// whole sheet before it writes, so a refusal leaves the amounts unchanged. An empty result means
// that the import went through.
QString TTCA002Form::ImportLines(const QString& fileName)
{
    if ((GetFormState() != FormStates::Append && GetFormState() != FormStates::Edit) || !DataModule()) return QStringLiteral("请先新增或修改预算单。");
    std::vector<BudgetSheetLine> rows;
    try {
        rows = ReadBudgetLineSheet(fileName);
    } catch (const std::exception& e) {
        // A sheet that cannot be read becomes a refusal text here, so the exception does not reach
        // the action.
        return QStringLiteral("导入失败\r\n") + QString::fromUtf8(e.what());
    }
    TADODataSet& lines = datasetDetail;
    if (lines.State() != dsBrowse) lines.Post();
    // A row names its subject by number, code or name; each must be a line of the budget.
    const auto lineOf = [&](const QString& text) -> int {
        auto subject = bills::openRows(DataModule()->DBConn,
                                       QStringLiteral("SELECT ChargeSubjectNo FROM TAC001 WHERE ChargeSubjectNo = :T OR ChargeSubjectCode = :T OR ChargeSubjectName = :T"),
                                       {{QStringLiteral("T"), Variant(text)}});
        // The text itself is among the candidates, so a line's subject number matches even with no
        // row in TAC001. If the text fits several subjects, the first line that carries one of
        // them is taken.
        QStringList numbers{text};
        for (subject->First(); !subject->Eof(); subject->Next()) numbers << subject->Fields(0).AsString().trimmed();
        int at = 0;
        for (lines.First(); !lines.Eof(); lines.Next(), ++at)
            if (numbers.contains(textOf(lines, "BudgetSubjectNo"), Qt::CaseInsensitive)) return at;
        return -1;
    };
    // Matches are kept as line position, counted from 0, and amount until the whole sheet has been
    // looked up.
    std::vector<std::pair<int, Currency>> found;
    QStringList unknown;
    for (const BudgetSheetLine& row : rows) {
        const int at = lineOf(row.subject);
        if (at < 0) unknown << QStringLiteral("第%1行“%2”").arg(row.row).arg(row.subject);
        else found.emplace_back(at, row.amount);
    }
    // One unknown subject is enough to stop before the first amount is set; the message names each
    // of them with its sheet row.
    if (!unknown.isEmpty()) return QStringLiteral("导入失败\r\n以下科目不是预算细表的科目：") + unknown.join(u',');
    for (const auto& [at, amount] : found) {
        // The line is reached by its position: for position 2, Next runs twice from the first
        // line. If the sheet names a subject twice, the later row overwrites the earlier amount.
        lines.First();
        for (int i = 0; i < at; ++i) lines.Next();
        lines.Edit();
        lines.FieldByName(QStringLiteral("BudgetSum")).SetValue(Variant(amount));
        lines.Post();
    }
    lines.First();
    return {};
}

Currency TTCA002Form::GetBudgetPayableSum(const QString& budgetNo)
{
    return DataModule() ? checks::GetBudgetApplyBalance(QString(), budgetNo, &DataModule()->DBConn) : Currency();
}

// Opens a payment application filled from the listed budget. The states are tested before the
// money, so the balance is asked for only when the budget is in force, open and executable. Null
// means that no application was begun; otherwise the returned window stays owned by this form.
cash::TTCB020Form* TTCA002Form::ApplyPay()
{
    if (!DataModule() || !datasetResult.Active() || datasetResult.IsEmpty()) return nullptr;
    const auto refuse = [this](const QString& text, const QString& caption = QStringLiteral("提示")) -> cash::TTCB020Form* {
        AppMessageBox(text, caption, MB_OK | MB_ICONINFORMATION);
        return nullptr;
    };
    const QString no = textOf(datasetResult, "BlNo");
    if (textOf(datasetResult, "BlProcStateNo").toUpper() != u"REA") return refuse(QStringLiteral("只能对已生效的预算单进行付款申请！"));
    if (textOf(datasetResult, "BlActStateNo").toUpper() != u"ACTIVE") return refuse(QStringLiteral("只能对未关闭的预算单进行付款申请！"));
    if (!datasetResult.FieldByName(QStringLiteral("IfAdmissPerform")).AsBoolean()) return refuse(QStringLiteral("只能对可执行的预算单进行付款申请！"));
    // A balance below zero is refused like a balance of zero.
    if (GetBudgetPayableSum(no) <= Currency())
        return refuse(QStringLiteral("该预算单的可申请付款金额为0，不能进行付款申请操作！"), GetPhrase(2008) + QStringLiteral("(7103)"));
    if (!m_application)
        m_application.reset(qobject_cast<cash::TTCB020Form*>(CreateObjectForm(&cash::TTCB020Form::staticMetaObject, QStringLiteral("TCB020"), ShowHidden)));
    if (!m_application) return nullptr;
    // The visibility of the application form's own actAppend stands for the operator's right to
    // add one, so the window has to be created before the right can be tested.
    TAction* append = m_application->Action(QStringLiteral("actAppend"));
    if (!append || !append->isVisible()) return refuse(QStringLiteral("您没有新增付款申请的权限！"));
    m_application->show();
    m_application->AppendFromBudget(textOf(datasetResult, "DeptNo"), textOf(datasetResult, "ContractNo"), textOf(datasetResult, "ProjNo"), no,
                                    expenses::moneyOf(datasetResult, "RemainSum"));
    return m_application.get();
}

// Shows the head of the split budget above its month table. The label is made on the first call
// and refilled later. It goes into the subject page if there is one, else into the form itself, so
// the page has to be built first. A number not found leaves the label as it was.
void TTCA002Form::showSplitHead(const QString& budgetNo)
{
    if (!DataModule()) return;
    auto head = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT * FROM VCA002 WHERE BlNo = :B"), {{QStringLiteral("B"), Variant(budgetNo)}});
    if (head->IsEmpty()) return;
    if (!m_splitHead) {
        m_splitHead = new QLabel(m_subjectPage ? m_subjectPage : this);
        m_splitHead->setObjectName(QStringLiteral("Panel1"));
        m_splitHead->setContentsMargins(8, 4, 8, 4);
        auto* column = qobject_cast<QBoxLayout*>(m_subjectPage ? m_subjectPage->layout() : layout());
        if (column) column->insertWidget(0, m_splitHead);
    }
    const Currency total = expenses::moneyOf(*head, "TrueBudgetTatalSum");
    // The values go into one arg call, so a percent sign inside a name is not taken for a
    // placeholder. The split budget is itself the parent of the listed months, so its own number
    // stands as the parent number. The amount is written like 1,234.50 whatever the system's
    // locale.
    m_splitHead->setText(QStringLiteral("预算种类:%1    父预算单号:%2    预算执行部门:%3    预算区间类型:%4    预算金额:%5")
                             .arg(textOf(*head, "BudgetKindName"), budgetNo, textOf(*head, "DeptNm"), textOf(*head, "AreaCourseTypeName"),
                                  QLocale(QLocale::English).toString(total.toDouble(), 'f', 2)));
}

// Turns a newly created form into the browser of one budget's split. It has to come before the
// query, because the AfterOpen handlers look at SplitBrowseMode when the list opens.
void TTCA002Form::PrepareSplitBrowse(const QString& budgetNo)
{
    SplitBrowseMode = true;
    setWindowTitle(QStringLiteral("分解预算浏览窗"));
    auto* outer = qobject_cast<QBoxLayout*>(layout());
    QWidget* client = ClientArea();
    // The split table needs the rule and the data module; without them the form keeps its single
    // client area and just the head and the hidden actions follow.
    if (outer && client && !m_modePages && m_rule && DataModule()) {
        // Two pages: the month budgets with their lines ("单据模式"), and in front the split itself
        // month by month under the split budget's head ("科目模式").
        const int at = outer->indexOf(client);
        m_modePages = new QTabWidget(this);
        m_modePages->setObjectName(QStringLiteral("PageControlMode"));
        // With the tab bar hidden, the operator cannot change pages; the code does it through
        // setCurrentWidget.
        m_modePages->tabBar()->hide();
        m_billPage = new QWidget(m_modePages);
        m_billPage->setObjectName(QStringLiteral("TabBillMode"));
        auto* bill = new QVBoxLayout(m_billPage);
        bill->setContentsMargins(0, 0, 0, 0);
        // The place was read before this removal; afterwards the layout would give -1 for the
        // client area and the pages could not take over its position.
        outer->removeWidget(client);
        client->setParent(m_billPage);
        bill->addWidget(client);
        m_subjectPage = new QWidget(m_modePages);
        m_subjectPage->setObjectName(QStringLiteral("TabSubjectMode"));
        auto* subject = new QVBoxLayout(m_subjectPage);
        subject->setContentsMargins(0, 0, 0, 0);
        m_browseSplit = new TTCA002SplitForm(*m_rule, DataModule()->DBConn, m_subjectPage);
        // As a plain widget the dialog lies inside the page; with dialog flags it would open as a
        // window of its own.
        m_browseSplit->setWindowFlags(Qt::Widget);
        m_browseSplit->LoadForBrowse(budgetNo);
        m_browseSplit->Grid()->resizeColumnsToContents();
        connect(m_browseSplit->AddButton(QStringLiteral("btnViewSplitDetial"), QStringLiteral("查看分解明细")), &QPushButton::clicked, this,
                [this] { Action(QStringLiteral("ActViewSplitDetial"))->Execute(); });
        subject->addWidget(m_browseSplit, 1);
        m_modePages->addTab(m_billPage, QStringLiteral("单据模式"));
        m_modePages->addTab(m_subjectPage, QStringLiteral("科目模式"));
        m_modePages->setCurrentWidget(m_subjectPage);
        outer->insertWidget(at, m_modePages, 1);
        Action(QStringLiteral("ActViewSplitDetial"))->setVisible(true);
    }
    showSplitHead(budgetNo);
    // It browses: no new bills, adjustments, splits or allowances from here.
    for (const char* name : {"actAppendButton", "actAppend", "ActAdj", "ActBrowseAdj", "ActSplitBudget", "actBrowseSplit", "ActOutBudgetSet",
                             "ActBachSetOverSum", "ActApplyPay"})
        if (TAction* a = Action(QString::fromLatin1(name))) a->setVisible(false);
    // The bar keeps the state work, the column view and the way out.
    if (CoolBar()) CoolBar()->hide();
    if (ToolBar()) ToolBar()->hide();
    if (TVQOperateObjectBar* bar = OperateBar()) {
        static const QStringList kept{QStringLiteral("actDyOperate"), QStringLiteral("actDyCortrolBill"), QStringLiteral("actExamine"),
                                      QStringLiteral("actBudgetExamine"), QStringLiteral("actViewCol"), QStringLiteral("ActColumnView"),
                                      QStringLiteral("actClose")};
        for (QToolButton* button : bar->Buttons()) {
            const QAction* bound = bar->BoundAction(button);
            // A button stays if its bound action is in the kept list, or if it is BN_GN84, which
            // is recognised by the button's own name.
            if (button->objectName() == u"BN_GN84" || (bound && kept.contains(bound->objectName()))) continue;
            // A widget in a tool bar is shown and hidden through its QAction, so a button that
            // carries such a place action is hidden by it; the others are hidden directly.
            if (auto* place = qobject_cast<QAction*>(button->property("barPlace").value<QObject*>())) place->setVisible(false);
            else button->hide();
        }
    }
}

// Shows the month budgets and their lines in a window of their own by lending it the client area
// while it is open. It needs the pages built by PrepareSplitBrowse and does nothing without them.
void TTCA002Form::ViewSplitDetail()
{
    if (!m_billPage || !m_modePages) return;
    QWidget* client = ClientArea();
    QDialog window(this);
    window.setObjectName(QStringLiteral("SplitDetailWindow"));
    window.setWindowTitle(QStringLiteral("分解明细浏览窗"));
    window.setGeometry(x() + 80, y() + 80, width(), height());
    auto* column = new QVBoxLayout(&window);
    column->setContentsMargins(0, 0, 0, 0);
    client->setParent(&window);
    column->addWidget(client);
    // Changing the parent hides a widget, so it has to be shown again here and once more after its
    // return.
    client->show();
    // The lines go back to their page however the window ends.
    const auto restore = qScopeGuard([&] {
        // The guard is declared after window and so runs before window is destroyed. That order
        // matters: a client area still inside the dialog would be deleted with it.
        column->removeWidget(client);
        client->setParent(m_billPage);
        m_billPage->layout()->addWidget(client);
        client->show();
        m_modePages->setCurrentWidget(m_subjectPage);
    });
    if (runSplitDetailWindow) runSplitDetailWindow(window);
    else window.exec();
}

// Opens a second form of this class on the budgets whose parent is the listed one. A month budget
// and an executable budget have no split and get a message. An empty result means that the window
// was shown or that there was nothing to open.
QString TTCA002Form::BrowseSplit()
{
    const QString no = textOf(datasetResult, "BlNo");
    if (!DataModule() || no.isEmpty()) return {};
    // Type and executable flag are read from TCA002 now rather than taken from the list, which may
    // be older.
    auto head = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT IfAdmissPerform, AreaCourseTypeNo FROM TCA002 WHERE BlNo = :B"),
                                {{QStringLiteral("B"), Variant(no)}});
    if (head->IsEmpty()) return {};
    if (textOf(*head, "AreaCourseTypeNo") == u"2") return QStringLiteral("该预算为月预算，不存在分解预算！");
    if (head->FieldByName(QStringLiteral("IfAdmissPerform")).AsBoolean()) return QStringLiteral("该预算为可执行的预算，不存在分解预算！");
    // The browser belongs to this call and is destroyed when its window has been closed.
    std::unique_ptr<TTCA002Form> browser(qobject_cast<TTCA002Form*>(CreateObjectForm(&TTCA002Form::staticMetaObject, QStringLiteral("TCA002"), ShowHidden)));
    if (!browser) return {};
    browser->resize(browser->width(), 550);
    browser->PrepareSplitBrowse(no);
    TSqlCondition c;
    c.sql(QStringLiteral("ParentBudgetNo = ")).value(no);
    browser->RunQuery(c, false, true);
    if (runSplitBrowser) runSplitBrowser(*browser);
    else browser->ShowModal();
    return {};
}

// Shows the adjustments of the listed budget, then reads the list again and returns to the budget,
// since it may have been adjusted in the meantime.
void TTCA002Form::ShowAdjustments()
{
    const QString no = textOf(datasetResult, "BlNo");
    if (!DataModule() || no.isEmpty()) return;
    std::unique_ptr<TTCA010Form> window(qobject_cast<TTCA010Form*>(CreateObjectForm(&TTCA010Form::staticMetaObject, QStringLiteral("TCA010"), ShowHidden)));
    if (!window) return;
    TAction* adjust = Action(QStringLiteral("ActAdj"));
    // The mode is 1 while ActAdj is visible here and 0 otherwise, so a stop found by SetPope, or
    // the hiding done for split browsing, carries over to the window.
    window->BudgetAdjustmentMode = adjust && adjust->isVisible() ? 1 : 0;
    window->runLinkedWindow = runAdjustmentsWindow;
    if (const QString refusal = window->ShowBudgetAdjustments(no); !refusal.isEmpty()) {
        AppMessageBox(refusal, QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return;
    }
    Query(QStringLiteral("1=1"));
    datasetResult.Locate(QStringLiteral("BlNo"), Variant(no));
    RefreshActionStates();
}

// Makes the claims page on the first call and returns the same one later. The result is null while
// the page is not in use or there is no data module, so callers test it. m_claims is set before
// CreateDetailPage, so a call nested in that one finds the page instead of making a second.
TTCA002_TCA004DetailForm* TTCA002Form::Claims()
{
    if (!m_claims && DataModule() && ClaimsPageInUse()) {
        m_claims = new TTCA002_TCA004DetailForm;
        CreateDetailPage(m_claims, QStringLiteral("报销分页"), QStringLiteral("BXD"), 1);
    }
    return m_claims;
}

// Works like Claims, with the switch and the code of the payments page.
TTCA002_TCB002DetailForm* TTCA002Form::Payments()
{
    if (!m_payments && DataModule() && PaymentsPageInUse()) {
        m_payments = new TTCA002_TCB002DetailForm;
        CreateDetailPage(m_payments, QStringLiteral("付款分页"), QStringLiteral("FKD"), 1);
    }
    return m_payments;
}

// Brings the actions and the two bill pages into line with the current row. It runs at each scroll
// of the list and each refresh of the actions, which is why the audit mark and the page switches
// are cached and the pages are read again only for another budget.
void TTCA002Form::refreshStateActions()
{
    const bool entering = GetFormState() == FormStates::Append || GetFormState() == FormStates::Edit;
    if (!entering && m_overBudgetMode) endOverBudgetMode();
    // The base's refresh may have enabled the deletion of lines again, so it is switched off on
    // every pass while allowances are being set.
    if (entering && m_overBudgetMode)
        if (TAction* drop = Action(QStringLiteral("actDeleteDetail"))) drop->setEnabled(false);
    const bool row = !entering && datasetResult.Active() && !datasetResult.IsEmpty();
    Action(QStringLiteral("ActOutBudgetSet"))->setEnabled(row && textOf(datasetResult, "IsParent") != u"1");
    const bool closed = row && textOf(datasetResult, "BlActStateNo").compare(u"Pause", Qt::CaseInsensitive) == 0;
    // Under the approval engine a budget half-way through its steps ("INS") waits for the next approver too.
    const QString process = row ? textOf(datasetResult, "BlProcStateNo").toUpper() : QString();
    // Approval is offered at STA, and at INS once the approval flow has started; INS without a
    // flow stays disabled. Where audit puts budgets in force it is not offered at all.
    Action(QStringLiteral("actBudgetExamine"))->setEnabled(row && !auditMark() && (process == u"STA" || (process == u"INS" && ExamineFlowStarted())));
    Action(QStringLiteral("ActApplyPay"))->setEnabled(row);
    // Just the enabled state is set, and just on visible actions: closing for a budget that is not
    // closed, reopening for one that is. Without a row neither is enabled.
    if (TAction* pause = Action(QStringLiteral("ActDyPauseBill")); pause && pause->isVisible()) pause->setEnabled(row && !closed);
    if (TAction* active = Action(QStringLiteral("ActDyActiveBill")); active && active->isVisible()) active->setEnabled(row && closed);
    // During entry the pages keep what they show.
    if (entering || !DataModule()) return;
    const bool listed = datasetResult.Active() && !datasetResult.IsEmpty();
    // The pages read their bills once per budget shown of a list read: the list's scrolls and
    // refreshes of the actions while it stays on one budget ask nothing again.
    const QString shown = listed ? textOf(datasetResult, "BlNo") : QString();
    // m_pagesShowFor has no value after the list was opened, and no value differs from the empty
    // text too, so the first pass fills the pages even for an empty list. Moving from one budget
    // to another fills them once; further passes on the same budget do not.
    const bool again = m_pagesShowFor != shown;
    // Stored before the pages are asked for, so a pass nested in their creation or reading counts
    // as the same budget.
    m_pagesShowFor = shown;
    for (TBudgetBillsPage* page : std::initializer_list<TBudgetBillsPage*>{Claims(), Payments()}) {
        if (!page) continue;
        if (again) page->ShowBillDetail(shown);
        // The state is handed on even when the budget is the same, because approving or closing
        // changes the state and not the number.
        page->SetOwnerState(listed && datasetResult.FieldByName(QStringLiteral("IfAdmissPerform")).AsBoolean(), textOf(datasetResult, "BlProcStateNo"),
                            textOf(datasetResult, "BlActStateNo"));
    }
}

// The returned pointer passes ownership to the caller; m_rule merely looks at the same object for
// the calls made from this form. The other methods test it before use.
std::unique_ptr<TRule> TTCA002Form::CreateRule()
{
    auto rule = std::make_unique<TTCA002Rule>(DataModule()->DBConn, Descriptor(), &datasetMaster, &datasetDetail, &datasetResult);
    m_rule = rule.get();
    return rule;
}

// A range that ends before it starts makes Condition raise, and that passes through to whoever
// asked for the start condition.
TSqlCondition TTCA002Form::GetStartCondition() const
{
    return m_query.Condition();
}

void TTCA002Form::FormShow()
{
    TvqQueryInputForm::FormShow();
    readPageSwitches();
    // The defaults follow the server's day, so a wrong clock on the workstation does not shift
    // them.
    if (DataModule()) m_query.Prepare(DataModule()->DBConn, GetServerDateTime(&DataModule()->DBConn).toQDateTime().date());
}

// Keeps the base's size but raises it to at least 780 by 550: 700 by 600 becomes 780 by 600.
QPoint TTCA002Form::GetInputDialogSize2() const
{
    const QPoint size = TvqQueryInputForm::GetInputDialogSize2();
    return {std::max(size.x(), 780), std::max(size.y(), 550)};
}

// Gives the first and last day of a period, or a pair of invalid dates when year or n does not
// fit. n is the quarter, 1 to 4, or the month, 1 to 12. A child budget of type Year or Other
// covers the single month n. Without a parent, Year covers the whole year and ignores n, and Other
// covers the month of today, whatever year was passed.
std::pair<QDate, QDate> TTCA002Form::PeriodRange(BudgetPeriod type, int year, int n, bool child, const QDate& today)
{
    const QDate january(year, 1, 1);
    auto months = [&](int first, int count) -> std::pair<QDate, QDate> {
        if (!january.isValid() || first < 1 || first + count - 1 > 12) return {};
        const QDate from = january.addMonths(first - 1);
        // One day back from the first of the following month gives the right month end: February
        // 2024 ends on the 29th, the day before 1 March.
        return {from, from.addMonths(count).addDays(-1)};
    };
    switch (type) {
    // Quarter 2 begins in month 3 * 2 - 2 = 4 and runs from 1 April to 30 June; quarter 4 begins
    // in month 10.
    case BudgetPeriod::Quarter: return n < 1 || n > 4 ? std::pair<QDate, QDate>{} : months(3 * n - 2, 3);
    case BudgetPeriod::Month: return months(n, 1);
    case BudgetPeriod::Year: return child ? months(n, 1) : months(1, 12);
    case BudgetPeriod::Other: {
        if (child) return months(n, 1);
        const QDate from(today.year(), today.month(), 1);
        return {from, from.addMonths(1).addDays(-1)};
    }
    }
    return {};
}

// Writes a period type and the dates it stands for into the bill head. Quarter 3 of 2024 stores
// 2024-07-01 to 2024-09-30, with 2024-07-01 in TimeTypeBudgetDt. If year and n give no valid range
// the type is still stored, the start and end dates stay as they were and TimeTypeBudgetDt becomes
// null.
void TTCA002Form::ApplyPeriod(BudgetPeriod type, int year, int n)
{
    TDataSet& m = datasetMaster;
    if (m.State() == dsBrowse) m.Edit();
    // A parent number marks a part of a split, for which PeriodRange takes n as a month under the
    // types Year and Other.
    const bool child = !textOf(m, "ParentBudgetNo").isEmpty();
    const QDate today = GetServerDateTime(DataModule() ? &DataModule()->DBConn : nullptr).toQDateTime().date();
    const auto [from, to] = PeriodRange(type, year, n, child, today);
    m.FieldByName(QStringLiteral("AreaCourseTypeNo")).SetValue(periodCode(type));
    if (from.isValid()) {
        m.FieldByName(QStringLiteral("BudgetStartDt")).SetValue(Variant(DateTime::fromQDate(from)));
        m.FieldByName(QStringLiteral("BudgetCloseDt")).SetValue(Variant(DateTime::fromQDate(to)));
    }
    // The explicit range of "其它" stands for no year, quarter or month.
    m.FieldByName(QStringLiteral("TimeTypeBudgetDt"))
        .SetValue(type == BudgetPeriod::Other || !from.isValid() ? Variant::null() : Variant(DateTime::fromQDate(from)));
}

// Sets the defaults of a new budget on top of the base's: dated by the server's day, entered by
// the logged-in operator, executable, not reusable and covering the current year.
void TTCA002Form::InitNewRecord()
{
    TvqQueryInputForm::InitNewRecord();
    TDataSet& m = datasetMaster;
    if (m.State() == dsBrowse) m.Edit();
    const DateTime now = GetServerDateTime(DataModule() ? &DataModule()->DBConn : nullptr);
    m.FieldByName(QStringLiteral("RecDt")).SetValue(Variant(DateTime::fromQDate(now.toQDateTime().date())));
    if (const TvqDM* dm = DataModule()) m.FieldByName(QStringLiteral("RecManNo")).SetValue(dm->LoginInfo.HandlerNo.trimmed());
    m.FieldByName(QStringLiteral("BlKindNo")).SetValue(TTCA002Rule::Kind());
    // STA is the state from which refreshStateActions offers approval.
    m.FieldByName(QStringLiteral("BlProcStateNo")).SetValue(QStringLiteral("STA"));
    m.FieldByName(QStringLiteral("IfAdmissPerform")).SetValue(Variant(true));
    m.FieldByName(QStringLiteral("IfRepeatUsed")).SetValue(Variant(false));
    // n is 0 because a whole year needs none. That holds while the new bill has no parent number;
    // a child would need a month here.
    ApplyPeriod(BudgetPeriod::Year, now.toQDateTime().date().year(), 0);
}

// Lets the operator pick the budget's subjects and hands the choice to ApplySubjectList. The kind
// is fixed to that of the bill and the subjects already present are passed in as selected.
// Confirming with nothing chosen changes nothing, so the lines cannot be emptied this way.
void TTCA002Form::ChooseLineSubjects()
{
    if ((GetFormState() != FormStates::Append && GetFormState() != FormStates::Edit) || !DataModule()) return;
    TMultiSubjectSelForm chooser(DataModule()->DBConn, this);
    chooser.setWindowTitle(QStringLiteral("选择预算科目"));
    chooser.SetKindMode(1);
    chooser.SetBudgetKind(textOf(datasetMaster, "BudgetKindNo"));
    chooser.BudgetKindNo()->setEnabled(false);
    QStringList present;
    // Posted before the copy is taken, so that a subject just typed is among those present.
    if (datasetDetail.State() != dsBrowse) datasetDetail.Post();
    TDataSet copy;
    // The copy is walked instead of datasetDetail, whose current line stays where the operator
    // left it.
    copy.Clone(datasetDetail);
    for (copy.First(); !copy.Eof(); copy.Next())
        if (const QString s = textOf(copy, "BudgetSubjectNo"); !s.isEmpty()) present << s;
    chooser.SetSelectedIds(present);
    if ((runSubjectChooser ? runSubjectChooser(chooser) : chooser.ShowModal()) != mrOk) return;
    if (chooser.BudgetKind().isEmpty() || chooser.GetSelectedIds().isEmpty()) return;
    ApplySubjectList(chooser.GetSelectedIds());
}

// Makes the lines match the list: lines of other subjects go, missing subjects are appended with
// zero amounts, and lines that stay keep theirs. With lines A 100.00 and B 50.00 and the list b,
// C, line A is dropped, B stays at 50.00 as row 1, C comes in at zero as row 2, and the head's
// total becomes 50.00. An empty list removes the lines altogether.
void TTCA002Form::ApplySubjectList(const QStringList& subjects)
{
    TADODataSet& lines = datasetDetail;
    if (!lines.Active()) return;
    if (lines.State() != dsBrowse) lines.Post();
    const auto chosen = [&](const QString& subject) { return subjects.contains(subject.trimmed(), Qt::CaseInsensitive); };
    // A delete moves the cursor, so the walk begins again from the first line after each one, and
    // the loop ends with a walk that deletes nothing. Going on with Next after a delete could skip
    // a line.
    for (bool dropped = true; dropped;) {
        dropped = false;
        for (lines.First(); !lines.Eof(); lines.Next())
            if (!chosen(textOf(lines, "BudgetSubjectNo"))) {
                lines.Delete();
                dropped = true;
                break;
            }
    }
    QStringList present;
    for (lines.First(); !lines.Eof(); lines.Next()) present << textOf(lines, "BudgetSubjectNo").toLower();
    for (const QString& subject : subjects) {
        if (present.contains(subject.trimmed().toLower())) continue;
        // Noted at once, so that a subject listed twice is added once.
        present << subject.trimmed().toLower();
        lines.Append();
        lines.FieldByName(QStringLiteral("BudgetSubjectNo")).SetValue(subject.trimmed());
        lines.FieldByName(QStringLiteral("BudgetSum")).SetValue(Variant(Currency()));
        lines.FieldByName(QStringLiteral("AdjSum")).SetValue(Variant(Currency()));
        lines.Post();
    }
    int row = 0;
    Currency total;
    // Rows are renumbered from 1 without gaps in their present order. The total is summed in the
    // same walk, since dropped lines no longer count in it.
    for (lines.First(); !lines.Eof(); lines.Next()) {
        lines.Edit();
        lines.FieldByName(QStringLiteral("RowNo")).SetValue(Variant(++row));
        lines.Post();
        total += expenses::moneyOf(lines, "BudgetSum");
    }
    lines.First();
    if (datasetMaster.State() == dsBrowse) datasetMaster.Edit();
    datasetMaster.FieldByName(QStringLiteral("BudgetTatalSum")).SetValue(Variant(total));
}

QStringList TTCA002Form::ChosenBudgets()
{
    return SplitKeys(GetOperateKeys());
}

// Runs approve, close or reopen on the chosen budgets. Approval has three ways: it is refused
// where audit puts budgets in force, goes to the approval engine once a flow has started, and is
// otherwise done by the rule like the other two actions. LastStateMessage holds what the rule or a
// caught exception said.
void TTCA002Form::ChangeStates(const QString& action)
{
    if (!m_rule) return;
    const QStringList budgets = ChosenBudgets();
    if (budgets.isEmpty()) return;
    // Budgets put in force by audit are not approved here.
    if (action == u"approve" && auditMark()) {
        AppMessageBox(GetPhrase(7103), GetPhrase(2008) + QStringLiteral("(7103)"), MB_OK | MB_ICONINFORMATION);
        Query(QStringLiteral("1=1"));
        RefreshActionStates();
        return;
    }
    // With the budgets' approval flow started, "审批" is the approval engine's agreement on its current step.
    if (action == u"approve" && ExamineFlowStarted()) {
        // Cleared so that the text of an earlier run is not taken for the result of this one.
        LastStateMessage.clear();
        DoExamine(1, budgets.join(u','));
        RefreshActionStates();
        return;
    }
    try {
        LastStateMessage = m_rule->ChangeStates(action, budgets);
    } catch (const std::exception& e) {
        // A failure becomes a message, and the list is read again below all the same, so it shows
        // the states as they are stored.
        LastStateMessage = QString::fromUtf8(e.what());
    }
    if (!LastStateMessage.isEmpty()) AppMessageBox(LastStateMessage, QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
    // The number is noted before the query replaces the rows, so that the cursor can go back to
    // the same budget.
    const QString current = textOf(datasetResult, "BlNo");
    Query(QStringLiteral("1=1"));
    if (!current.isEmpty()) datasetResult.Locate(QStringLiteral("BlNo"), Variant(current));
    RefreshActionStates();
}

// A null action has the empty name and goes to the base. For the two names handled here billNos is
// not used, as ChangeStates finds the chosen budgets itself.
void TTCA002Form::DoDyOperate(TAction* action, const QString& billNos)
{
    // A budget's close and reopen guard its chain: the server's state procedure runs them.
    const QString name = action ? action->objectName() : QString();
    if (name == u"ActDyPauseBill" || name == u"ActDyActiveBill") {
        ChangeStates(name == u"ActDyPauseBill" ? QStringLiteral("close") : QStringLiteral("reopen"));
        return;
    }
    TvqQueryInputForm::DoDyOperate(action, billNos);
}

} // namespace orvia::modules::budgets
