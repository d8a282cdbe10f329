/*
 * Drives a form that lists the rows of one code table and lets the user enter, start, stop, query,
 * print and import them. The work hangs on named actions; the Yes and Cancel buttons of the input
 * dialog and of the query window both run actPost and actCancel, so DoPost and DoCancel look at
 * FormState to tell a query from an entry. datasetResult holds the list and datasetMaster the
 * record in hand, and LoadCurrentBill brings the second into line with the first. LayoutFlags
 * decides whether entry and query happen inside the form or in pop-up windows.
 */
#include "framework/forms/TvqBaseCustomizeTableForm.h"

#include "framework/forms/CompactPanelLayout.h"
#include "framework/forms/ListFields.h"

#include "framework/forms/TVQOperateObjectBar.h"

#include "framework/controls/TGroupProcess.h"
#include "framework/data/checks/RecordChecks.h"
#include "framework/data/datamodules/FormRoutines.h"
#include "framework/data/datamodules/SqlRoutines.h"
#include "framework/data/datamodules/TCodeTableDispatch.h"
#include "framework/data/datamodules/TermRenaming.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/forms/BillPrinting.h"
#include "framework/forms/TVQOperateObjectBar.h"
#include "framework/forms/TBillRemarkDialog.h"
#include "framework/forms/TImportFromExcelFrmEx.h"
#include "framework/data/datamodules/Permission.h"
#include "framework/forms/TQueryConditionBuilder.h"
#include "framework/forms/sheet/GridExport.h"
#include "framework/forms/TvqCodeInputDialog.h"
#include "framework/forms/query/TQueryListMenu.h"
#include "framework/forms/query/TVQQueryTemplateDlg.h"
#include "framework/data/bills/TBillNumber.h"
#include "framework/data/bills/TBillPool.h"
#include "framework/data/rights/TOperationScope.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ValueListEditor.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridSelect.h"
#include "platform/ui/grid/VQGridEhFooter.h"

#include <QDialog>
#include <QApplication>
#include <QButtonGroup>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QCheckBox>
#include <QComboBox>
#include <QDomDocument>
#include <QFormLayout>
#include <QLineEdit>
#include <QMenu>
#include <QTabBar>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

namespace orvia {

namespace {

// A form's class name without its namespaces, as the input-style list knows it.
QString plainClassName(const QObject& form)
{
    // "orvia::TSomeForm" gives "TSomeForm"; a name without "::" is returned whole.
    const QString name = QString::fromLatin1(form.metaObject()->className());
    const qsizetype at = name.lastIndexOf(QStringLiteral("::"));
    return at < 0 ? name : name.mid(at + 2);
}

} // namespace

TvqBaseCustomizeTableForm::TvqBaseCustomizeTableForm(const TBillFormDescriptor& descriptor, QWidget* parent)
    : TvqBaseInputForm(descriptor, parent)
{
    // The ordering column is the list's own: hidden whenever the list is read.
    datasetResult.AfterOpen.add([this](TDataSet& ds) {
        if (TField* alias = ds.FindField(OrderAliasName)) alias->SetVisible(false);
        if (TColumn* column = ResultGrid()->Columns().FindColumnByField(OrderAliasName)) column->SetVisible(false);
    });
    // Style 0 edits and queries in place, 1 edits in place, 2 queries in place, 3 (every other form) uses pop-ups.
    static const uint8_t flagsOfStyle[] = {3, 2, 1, 0};
    const int style = GetFormInputStyle(plainClassName(*this));
    // Bit 2 stands for editing in place and bit 1 for querying in place: style 1 gives flags 2,
    // style 2 gives flags 1. A style outside 0 to 3 is treated as 3 and gives 0.
    LayoutFlags = flagsOfStyle[style >= 0 && style <= 3 ? style : 3];
    makeParts();
    makeQueryParts();
    // Connected after both part makers, because resultOpened and the scroll handler use the
    // labels, panels and list editor made there.
    datasetResult.AfterOpen.add([this](TDataSet&) { resultOpened(); });
    datasetResult.AfterScroll.add([this](TDataSet&) {
        ShowMemoHint();
        refreshValueList();
        // Moving to another row while browsing is passed on through the same hook that a click on
        // a column title ends in. During entry or a query the child forms are left alone.
        if (!m_childForms.empty() && FormState == FormStates::Browse) ResultSorted();
    });
}

TvqBaseCustomizeTableForm::~TvqBaseCustomizeTableForm()
{
    // The query window lends its area to one panel at a time; the others stand alone meanwhile.
    std::vector<QPointer<QWidget>> panels{m_panCondition.data()};
    for (const QueryPanel& p : m_queryPanels) panels.push_back(p.panel);
    // A panel that has a parent is deleted by that parent, and a QPointer to a deleted panel is
    // null, so just the panels standing alone are deleted here.
    for (const QPointer<QWidget>& p : panels)
        if (p && !p->parent()) delete p.data();
}

void TvqBaseCustomizeTableForm::makeParts()
{
    // Wraps an action's work so that its errors end in a message box instead of leaving the
    // handler. An Exception passes through TranslateDBError first; other standard exceptions show
    // their own text. Methods run this way, such as DoEdit, may therefore stop by throwing.
    auto guarded = [this](std::function<void()> work) {
        return [this, work = std::move(work)](TAction*) {
            try {
                work();
            } catch (const Exception& e) {
                MessageBox(this, checks::TranslateDBError(e, DataModule() ? &DataModule()->DBConn : nullptr), captionError(),
                           MB_OK | MB_ICONERROR);
            } catch (const std::exception& e) {
                MessageBox(this, QString::fromUtf8(e.what()), captionError(), MB_OK | MB_ICONERROR);
            }
        };
    };
    struct Decl {
        const char* name;
        const char* caption;
        int tag;
        std::function<void()> work;
    };
    // Caption and tag take effect only for an action created by the loop below. One that exists
    // already keeps its own, so actExport is given its tag once more after the loop.
    const Decl decls[] = {
        {"actSX", "显示启用记录", -1, [this] { ShowInUse(); }},
        {"actNX", "显示停用记录", -1, [this] { ShowStopped(); }},
        {"actAll", "显示全部记录", -1, [this] { ShowAll(); }},
        {"actSetStart", "启用", 46, [this] { SetStartUse(); }},
        {"actSetStop", "停用", 33, [this] { SetStopUse(); }},
        {"actImport", "导入", 110, [this] { Import(); }},
        {"ActInputClose", "退出", -1, [this] { CloseInputDialog(); }},
        {"actViewCol", "字段", -1, [this] { ShowColumnChooser(ResultGrid()); }},
        {"actPrinter", "打印", 16, [this] { PrintResult(); }},
        {"ActMenuPrint", "打印", 16, [this] { PrintResult(); }},
        {"actPreview", "打印预览", 16, [this] { PreviewResult(); }},
        {"actExport", "导出", 19, [this] { ExportResult(); }},
    };
    for (const Decl& d : decls) {
        // The input form declares some of them already, with their handles.
        TAction* a = Action(QString::fromLatin1(d.name));
        if (!a) a = ActionList()->addAction(QString::fromLatin1(d.name), QString::fromUtf8(d.caption), d.tag);
        a->OnExecute = guarded(d.work);
    }
    for (const char* name : {"actSX", "actNX", "actAll"}) Action(QString::fromLatin1(name))->setCheckable(true);
    // Agrees with the radio button ShowStart, which is checked below.
    Action(QStringLiteral("actSX"))->setChecked(true);
    Action(QStringLiteral("actExport"))->setTag(19);
    Action(QStringLiteral("ActInputClose"))->setToolTip(QStringLiteral("退出编辑框"));
    // The entry actions of the base, with the code table's dialog steps around them.
    Action(QStringLiteral("actAppendButton"))->OnExecute = guarded([this] { DoAppend(); });
    Action(QStringLiteral("actAppend"))->OnExecute = guarded([this] { DoAppend(); });
    Action(QStringLiteral("actEdit"))->OnExecute = guarded([this] { DoEdit(); });
    // DoPost and DoCancel serve the query state too, so the two actions must keep leading there
    // and not straight to Post and Cancel.
    Action(QStringLiteral("actPost"))->OnExecute = guarded([this] { DoPost(); });
    Action(QStringLiteral("actCancel"))->OnExecute = guarded([this] { DoCancel(); });
    for (const char* name : {"actSetStart", "actSetStop", "actImport"})
        ToolBar()->insertAction(Action(QStringLiteral("actPrinter")), Action(QString::fromLatin1(name)));

    // The status strip under the grid: the use choice and the record count.
    m_panelStatue = new QFrame(ClientArea());
    m_panelStatue->setObjectName(QStringLiteral("PanelStatue"));
    auto* strip = new QHBoxLayout(m_panelStatue);
    strip->setContentsMargins(3, 1, 3, 1);
    m_showOption = new QWidget(m_panelStatue);
    m_showOption->setObjectName(QStringLiteral("VQ_2_ShowOption"));
    auto* options = new QHBoxLayout(m_showOption);
    options->setContentsMargins(0, 0, 0, 0);
    m_showGroup = new QButtonGroup(m_showOption);
    const std::pair<const char*, const char*> choices[] = {
        {"ShowStart", "显示启用"}, {"ShowStop", "显示停用"}, {"ShowAll", "显示全部"}};
    for (int i = 0; i < 3; ++i) {
        auto* b = new QRadioButton(QString::fromUtf8(choices[i].second), m_showOption);
        b->setObjectName(QString::fromLatin1(choices[i].first));
        // The id must equal the number of the use view, since showView uses one index for the
        // button and for its action: 0 in use, 1 stopped, 2 all.
        m_showGroup->addButton(b, i);
        options->addWidget(b);
    }
    m_showGroup->button(0)->setChecked(true);
    connect(m_showGroup, &QButtonGroup::idClicked, this, [this](int id) {
        if (id == 0) ShowInUse();
        else if (id == 1) ShowStopped();
        else ShowAll();
    });
    strip->addWidget(m_showOption);
    m_labCount = new QLabel(m_panelStatue);
    m_labCount->setObjectName(QStringLiteral("LabCount"));
    strip->addWidget(m_labCount);
    strip->addStretch(1);
    ClientArea()->layout()->addWidget(m_panelStatue);

    // Continuous input for records edited in place.
    m_checkPanel = new QWidget(CoolBar());
    m_checkPanel->setObjectName(QStringLiteral("CheckPanel"));
    auto* check = new QHBoxLayout(m_checkPanel);
    check->setContentsMargins(0, 0, 0, 0);
    m_contAppendBox = new QCheckBox(QStringLiteral("连续录入"), m_checkPanel);
    m_contAppendBox->setObjectName(QStringLiteral("ContAppendBox"));
    check->addWidget(m_contAppendBox);
    CoolBar()->layout()->addWidget(m_checkPanel);
    // SetFormState shows this panel while a new record is entered in place; an entry in the dialog
    // has a continue box of its own.
    m_checkPanel->hide();

    // The field/value list, shown where a heir puts it (ListPanelHost).
    m_listPanel = new QWidget(this);
    m_listPanel->setObjectName(QStringLiteral("ListPanel"));
    auto* list = new QVBoxLayout(m_listPanel);
    list->setContentsMargins(0, 0, 0, 0);
    m_listEditor = new TValueListEditor(m_listPanel);
    m_listEditor->setObjectName(QStringLiteral("ListEditor"));
    m_listEditor->setHorizontalHeaderLabels({QStringLiteral("字段名"), QStringLiteral("字段值")});
    m_listEditor->setColumnWidth(0, 150);
    m_listEditor->horizontalHeader()->setStretchLastSection(true);
    m_listEditor->setWordWrap(true);
    list->addWidget(m_listEditor);
    m_listPanel->hide();

    // Child forms get this widget of size zero as their parent: they are owned by the form but not
    // seen. CreateChildForm moves their client area to where it shall appear.
    m_childHost = new QWidget(this);
    m_childHost->setObjectName(QStringLiteral("ChildHost"));
    m_childHost->setFixedSize(0, 0);

    TDBGrid* grid = ResultGrid();
    grid->SetRowSelect(true);
    grid->SetReadOnly(true);
    grid->OnTitleClick = [this](TColumn& column) { titleClicked(column); };
    connect(grid, &QAbstractItemView::doubleClicked, this, [this] { ShowInputDialog(); });
}

void TvqBaseCustomizeTableForm::FormCreate()
{
    TvqBaseInputForm::FormCreate();
    if (!m_columnGroups) m_columnGroups = std::make_unique<TGroupProcess>(plainClassName(*this), ResultGrid());
    // The tick field is calculated, so the table needs no such column. It is created here, ahead
    // of the openings that follow, because makeRowSelect looks for it in the AfterOpen step and
    // makes no selection without it.
    if (NeedResultMark() && !datasetResult.FindField(ResultMarkField))
        datasetResult.CreateField(ResultMarkField, ftBoolean, 0, fkCalculated).SetDisplayLabel(QStringLiteral(" "));
    CreateChildForms();
}

void TvqBaseCustomizeTableForm::FormShow()
{
    TvqBaseInputForm::FormShow();
    ShowRecordCount();
    // A table without a use-state field has nothing to start or stop.
    const TDataSet& shown = datasetResult.Active() ? static_cast<const TDataSet&>(datasetResult) : datasetMaster;
    // As long as neither dataset is open nothing is known about the fields, and both actions stay
    // visible.
    const bool hasUse = !shown.Active() || std::any_of(std::begin(UseStates::Fields), std::end(UseStates::Fields),
                                                       [&](const char* f) { return shown.FindField(QString::fromLatin1(f)); });
    Action(QStringLiteral("actSetStart"))->setVisible(hasUse);
    Action(QStringLiteral("actSetStop"))->setVisible(hasUse);
    // Restores the host of the value list to what hideEvent noted when the form was last hidden.
    if (ListPanelHost && m_listPanel->parentWidget() == ListPanelHost) ListPanelHost->setVisible(m_listHostVisible || ListPanelHost->isVisible());
    // hideEvent took the dialog away together with the form. It comes back only when an entry is
    // under way; a dialog that just showed a record stays closed.
    if (m_inputDialog && m_inputDialog->WasShown && !m_inputDialog->isVisible() &&
        (FormState == FormStates::Append || FormState == FormStates::Edit))
        m_inputDialog->show();
    for (auto& [key, child] : m_childForms)
        if (child) child->ShowForm();
    // Kept last: with InputOnly the input dialog runs modally, and the call returns when that
    // dialog has ended.
    if (InputOnly) DoAppend();
}

void TvqBaseCustomizeTableForm::hideEvent(QHideEvent* event)
{
    // Noted before the base handles the event, for FormShow to restore.
    if (ListPanelHost) m_listHostVisible = ListPanelHost->isVisible();
    if (m_inputDialog && m_inputDialog->isVisible()) m_inputDialog->hide();
    TvqBaseInputForm::hideEvent(event);
}

// ---- use states -------------------------------------------------------------------

QString TvqBaseCustomizeTableForm::GetUseStateFieldName() const
{
    // The first name that the result has is taken. An empty answer means that the table has no use
    // state, which setUseState and SetFormState test for.
    for (const char* f : UseStates::Fields)
        if (datasetResult.FindField(QString::fromLatin1(f))) return QString::fromLatin1(f);
    return {};
}

bool TvqBaseCustomizeTableForm::CurrentRowStopped() const
{
    if (!datasetResult.Active() || datasetResult.IsEmpty()) return false;
    const QString f = GetUseStateFieldName();
    // 0 in the field means stopped. A closed or empty list and a table without such a field give
    // false, so the row counts as in use.
    return !f.isEmpty() && !datasetResult.FieldByName(f).AsBoolean();
}

void TvqBaseCustomizeTableForm::applyUseView()
{
    if (!datasetResult.Active()) return;
    ApplyResultFilter();
    ShowRecordCount();
    RefreshResultFooter(false, true);
    // The filter may have put another row in place of the current one, and whether start or stop
    // is offered depends on that row. Setting the same state again works this out anew.
    SetFormState(FormState);
}

void TvqBaseCustomizeTableForm::ApplyResultFilter()
{
    // A later present field replaces an earlier one's filter, so the last of the order decides.
    QString filter;
    // For a field F the view of records in use gives "F<>0" and the view of stopped ones "F=0";
    // the view of all records leaves the text empty.
    if (m_useView != TUseView::All)
        for (const char* f : UseStates::Fields)
            if (datasetResult.FindField(QString::fromLatin1(f)))
                filter = QString::fromLatin1(f) + (m_useView == TUseView::InUse ? QStringLiteral("<>0") : QStringLiteral("=0"));
    // Filtering goes off, the text is exchanged, and filtering goes on again if there is a text or
    // the filter bar is in use.
    datasetResult.SetFiltered(false);
    datasetResult.SetFilter(filter);
    // The quick-filter bar's rule holds under every use view.
    datasetResult.SetFiltered(!filter.isEmpty() || FilterBar());
}

void TvqBaseCustomizeTableForm::SetFilterPanelAndGrid()
{
    FilterPanel = m_panQueryClient;
    FilterGrid = ResultGrid();
}

void TvqBaseCustomizeTableForm::FilterChanged() { RefreshFilterState(); }

void TvqBaseCustomizeTableForm::RefreshFilterState()
{
    // The base applies the quick filter; the count and the sums must follow because other rows may
    // be shown now.
    TvqBaseInputForm::RefreshFilterState();
    ShowRecordCount();
    RefreshResultFooter(false, true);
}

// Brings the action, the radio button and the filter into the same view, whichever of them the
// user touched. Setting the radio button by program does not emit idClicked, so the call does not
// come back here. UseViewChanged is told last, when the new filter is already in force.
void TvqBaseCustomizeTableForm::showView(TUseView view)
{
    static const char* const actions[] = {"actSX", "actNX", "actAll"};
    const int at = int(view);
    m_useView = view;
    Action(QString::fromLatin1(actions[at]))->setChecked(true);
    m_showGroup->button(at)->setChecked(true);
    applyUseView();
    UseViewChanged();
}

void TvqBaseCustomizeTableForm::ShowInUse() { showView(TUseView::InUse); }
void TvqBaseCustomizeTableForm::ShowStopped() { showView(TUseView::Stopped); }
void TvqBaseCustomizeTableForm::ShowAll() { showView(TUseView::All); }

QString TvqBaseCustomizeTableForm::MasterTable() const { return Descriptor().Master.TableName; }

void TvqBaseCustomizeTableForm::RequeryAndLocate(const Variant& key)
{
    // Repeats the rule's last condition, so the user stays within the rows queried before; the
    // default condition steps in when there is none yet.
    GetRule()->Query(GetRule()->GetCondition().trimmed().isEmpty() ? GetDefaultCondition() : GetRule()->GetCondition(),
                     false, true);
    // A null key means that no particular row is wanted, and the cursor stays where the query left
    // it.
    if (!key.isNull()) datasetResult.Locate(GetKeyFieldName(), key);
    LoadCurrentBill();
    SetState(datasetResult.IsEmpty() ? FormStates::NoBill : FormStates::Browse);
}

// Reads the list by what the condition controls say now, whereas RequeryAndLocate repeats the
// rule's last condition. A failed query is shown and gives false, with the form state unchanged;
// RequeryAndLocate lets the exception through to its caller.
bool TvqBaseCustomizeTableForm::ReadListUnderCondition(const Variant& key)
{
    try {
        GetRule()->Query(GetQueryCondition(), false, true);
    } catch (const std::exception& e) {
        ShowOperateError(e);
        return false;
    }
    if (!key.isNull()) datasetResult.Locate(GetKeyFieldName(), key);
    LoadCurrentBill();
    SetState(datasetResult.IsEmpty() ? FormStates::NoBill : FormStates::Browse);
    ShowRecordCount();
    return true;
}

void TvqBaseCustomizeTableForm::setUseState(bool inUse)
{
    if (!datasetResult.Active() || datasetResult.IsEmpty()) return;
    const QString field = GetUseStateFieldName();
    if (field.isEmpty()) return;
    // Taken before the update, because the list is read again afterwards and the row has to be
    // found by its key.
    const Variant key = datasetResult.FieldByName(GetKeyFieldName()).Value();
    TADOConnection& c = DataModule()->DBConn;
    // A modify of the form's code table, checked on the server as its kind's (or object's).
    TOperationScope tx(c, TOperation{ObjectNo, GetBlKindNo(), 203, {}, {}});
    // Names of tables and fields cannot be SQL parameters and are put into the text; the new state
    // and the key are passed as parameters.
    ExecuteSQL(QStringLiteral("UPDATE %1 SET %2 = :Used WHERE %3 = :Key").arg(MasterTable(), field, GetKeyFieldName()),
               {{QStringLiteral("Used"), Variant(inUse ? 1 : 0)}, {QStringLiteral("Key"), key}}, &c);
    // Committed before the codes are refreshed and the list is read, so both see the new state. An
    // exception in the update skips this line and the refresh.
    tx.commit();
    NotifyCodesChanged();
    RequeryAndLocate(key);
}

void TvqBaseCustomizeTableForm::SetStartUse()
{
    if (!datasetResult.Active() || datasetResult.IsEmpty()) return;
    // The second button, Cancel, is the default, so pressing Enter without reading changes
    // nothing.
    if (MessageBox(this, GetPhrase(1054), GetPhrase(7008), MB_OKCANCEL | MB_ICONINFORMATION | MB_DEFBUTTON2) != IDOK) return;
    setUseState(true);
}

void TvqBaseCustomizeTableForm::SetStopUse()
{
    if (!datasetResult.Active() || datasetResult.IsEmpty()) return;
    if (MessageBox(this, GetStopUseConfirmText(), GetPhrase(7008), MB_OKCANCEL | MB_ICONINFORMATION | MB_DEFBUTTON2) != IDOK)
        return;
    setUseState(false);
}

// ---- states -----------------------------------------------------------------------

void TvqBaseCustomizeTableForm::SetFormState(uint8_t state)
{
    // The base sets its actions for the state first. The lines below correct some of them, so they
    // have to come after it.
    TvqBaseInputForm::SetFormState(state);
    auto on = [this](const char* name, bool enabled) {
        if (TAction* a = Action(QString::fromLatin1(name))) a->setEnabled(enabled);
    };
    Action(QStringLiteral("ActInputClose"))->setEnabled(Action(QStringLiteral("actClose"))->isEnabled());
    const bool entering = state == FormStates::Append || state == FormStates::Edit;
    // While a record is entered the grid is locked, so that the current row cannot be changed by
    // hand under the open entry.
    ResultGrid()->setEnabled(!entering);
    // With editing in place the input panel shows during entry and while browsing; without a
    // record and during a query it is hidden.
    if (EditsEmbedded()) panSingleTable()->setVisible(entering || state == FormStates::Browse || state == FormStates::BrowseOnly);
    const bool rows = datasetResult.Active() && !datasetResult.IsEmpty();
    if ((state == FormStates::Browse || state == FormStates::BrowseOnly) && rows && !GetUseStateFieldName().isEmpty()) {
        // Start and stop exclude each other: a stopped row can be started, a row in use stopped.
        // In the BrowseOnly state a stopped row also loses its edit action.
        const bool stopped = CurrentRowStopped();
        on("actSetStart", stopped);
        on("actSetStop", !stopped);
        if (state == FormStates::BrowseOnly && stopped) on("actEdit", false);
    } else {
        on("actSetStart", false);
        on("actSetStop", false);
    }
    if (state == FormStates::QueryInput)
        for (const char* name : {"actAppend", "actAppendButton", "actQuery", "actDelete", "actEdit"}) on(name, false);
    // Without condition controls of its own (beside the tab set and the locate panel) and without
    // query panels the form has nothing to ask.
    if (m_panCondition && (state == FormStates::NoBill || state == FormStates::Browse || state == FormStates::BrowseOnly)) {
        int own = 0;
        for (QObject* c : m_panCondition->children())
            if (c->isWidgetType() && c != m_tabSet && c != m_panLocate) ++own;
        if (own == 0 && m_queryPanels.empty()) on("actQuery", false);
    }
    // With querying in place the condition panel lies in the form and appears for the query state
    // only. Otherwise the query window has taken it over, and its visibility is not touched here.
    if ((LayoutFlags & 1) && m_panCondition) m_panCondition->setVisible(state == FormStates::QueryInput);
    if (m_inputDialog) {
        QString caption = windowTitle();
        if (state == FormStates::Append) caption += GetPhrase(1087);
        if (state == FormStates::Edit) caption += QStringLiteral(" 修改");
        m_inputDialog->setWindowTitle(caption);
    }
    // The key of a stored record is not changed.
    if (datasetMaster.Active())
        if (TField* key = datasetMaster.FindField(GetKeyFieldName())) key->SetReadOnly(state == FormStates::Edit);
    // The box for continuous input makes sense for new records alone, and the dialog has its own,
    // so it is limited to appending in place.
    m_checkPanel->setVisible(state == FormStates::Append && EditsEmbedded());
    // The keyboard rule is in force while a record is entered.
    if (entering != m_keyRuleOn) {
        // SetFormState also runs with an unchanged state, for example from applyUseView. The flag
        // makes installing and removing the filter happen once per change between entering and not
        // entering.
        m_keyRuleOn = entering;
        if (entering) qApp->installEventFilter(this);
        else qApp->removeEventFilter(this);
    }
}

// Finds the control from which Enter or Tab shall lead on to the Yes button. The position on the
// panel decides and not the tab order.
QWidget* TvqBaseCustomizeTableForm::lastInputControl() const
{
    // The lowest row of the panel's input controls, and its rightmost one.
    QWidget* last = nullptr;
    QPoint lastAt;
    for (QWidget* w : panSingleTable()->findChildren<QWidget*>()) {
        if (qobject_cast<QLabel*>(w) || !w->isVisible() || !w->isEnabled() || w->focusPolicy() == Qt::NoFocus) continue;
        // A plain frame with children is a container and is skipped. Scroll areas, text editors
        // among them, are frames with children too, but they take input and stay in.
        if (qobject_cast<QFrame*>(w) && !qobject_cast<QAbstractScrollArea*>(w) && !w->findChildren<QWidget*>().isEmpty()) continue;
        const QPoint at = w->mapTo(panSingleTable(), QPoint(0, 0));
        // Of controls at (200, 10), (10, 40) and (200, 40) the third wins: the lowest row counts
        // first, then the rightmost place in it. Positions are mapped to the panel, so controls in
        // nested containers compare correctly.
        if (!last || at.y() > lastAt.y() || (at.y() == lastAt.y() && at.x() > lastAt.x())) {
            last = w;
            lastAt = at;
        }
    }
    return last;
}

// Handles Enter and Tab while the input dialog is visible: the last control leads to the Yes
// button, and Enter on that button posts. Other keys, and all keys while an override cursor is
// set, go to the base.
bool TvqBaseCustomizeTableForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || !m_inputDialog || !m_inputDialog->isVisible() ||
        QApplication::overrideCursor())
        return TvqBaseInputForm::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (!enter && key->key() != Qt::Key_Tab) return TvqBaseInputForm::eventFilter(watched, event);
    QWidget* focus = QApplication::focusWidget();
    // A filter on the application also sees the key when it is offered to the parents of the focus
    // widget; only the turn of the focus widget itself counts.
    if (watched != focus) return TvqBaseInputForm::eventFilter(watched, event);
    if (focus == m_inputDialog->btnYes()) {
        // Posts through the action, as a click on the button does. Both keys end here: the button
        // does not see Enter a second time, and Tab does not lead away from it.
        if (enter) Action(QStringLiteral("actPost"))->Execute();
        return true;
    }
    QWidget* last = lastInputControl();
    // In a text editor Enter starts a new line and must not leave the control; Tab still leads to
    // the button.
    const bool takesNewLines = qobject_cast<QTextEdit*>(focus) || qobject_cast<QPlainTextEdit*>(focus);
    // The focus may be in an inner widget of a composite control, so a child of the last control
    // counts as the last control.
    if (last && (focus == last || last->isAncestorOf(focus)) && !(enter && takesNewLines)) {
        m_inputDialog->btnYes()->setFocus();
        // Tab would move on from the button at once; Enter goes on to the control.
        if (!enter) return true;
    }
    return TvqBaseInputForm::eventFilter(watched, event);
}

TSqlCondition TvqBaseCustomizeTableForm::GetQueryCondition() const
{
    // Embedded in another form, the condition panel has gone with the client area into the host.
    const QWidget* root = m_panCondition && !isAncestorOf(m_panCondition) ? static_cast<const QWidget*>(m_panCondition.data()) : this;
    return TQueryConditionBuilder::Build(*root, Descriptor().QueryConditions);
}

// Gives a condition that holds for every row when the controls are empty, so that callers can join
// the text with "and" without testing it.
QString TvqBaseCustomizeTableForm::GetDefaultCondition() const
{
    const QString c = GetQueryCondition().LiteralText();
    return c.trimmed().isEmpty() ? QStringLiteral("1 = 1") : c;
}

// ---- querying ------------------------------------------------------------------------

void TvqBaseCustomizeTableForm::makeQueryParts()
{
    // The condition panel: a heir's condition controls, the hidden "查询" tab and the locate panel.
    m_panCondition = new QFrame(ClientArea());
    m_panCondition->setObjectName(QStringLiteral("panCondition"));
    auto* conditions = new QVBoxLayout(m_panCondition);
    conditions->setContentsMargins(4, 4, 4, 4);
    m_tabSet = new QTabBar(m_panCondition);
    m_tabSet->setObjectName(QStringLiteral("TabSet"));
    m_tabSet->addTab(QStringLiteral("查询"));
    m_tabSet->hide();
    conditions->addWidget(m_tabSet);
    m_panLocate = new QWidget(m_panCondition);
    m_panLocate->setObjectName(QStringLiteral("PanLocate"));
    auto* locate = new QFormLayout(m_panLocate);
    m_cbxLocate = new QComboBox(m_panLocate);
    m_cbxLocate->setObjectName(QStringLiteral("cbxLocate"));
    m_edtLocate = new QLineEdit(m_panLocate);
    m_edtLocate->setObjectName(QStringLiteral("EdtLocate"));
    locate->addRow(QStringLiteral("字段"), m_cbxLocate);
    locate->addRow(QStringLiteral("查找内容"), m_edtLocate);
    conditions->addWidget(m_panLocate);
    m_panLocate->hide();
    // The locate panel shows for a tab whose data is the text "PanLocate". The tab added above
    // carries no data, so the panel stays hidden with it.
    connect(m_tabSet, &QTabBar::currentChanged, this, [this](int at) {
        m_panLocate->setVisible(at >= 0 && m_tabSet->tabData(at).toString() == u"PanLocate");
    });
    ClientArea()->layout()->addWidget(m_panCondition);
    m_panCondition->hide();

    // The quick-query combo above the grid.
    m_queryBoxPanel = new QWidget(ClientArea());
    m_queryBoxPanel->setObjectName(QStringLiteral("VQ_2_QueryBoxPanel"));
    auto* box = new QHBoxLayout(m_queryBoxPanel);
    box->setContentsMargins(0, 0, 0, 0);
    m_queryCombo = new QComboBox(m_queryBoxPanel);
    m_queryCombo->setObjectName(QStringLiteral("VQ_2_QueryComBox"));
    m_queryCombo->setPlaceholderText(QStringLiteral("查询直通车"));
    m_queryCombo->setMinimumWidth(160);
    box->addWidget(m_queryCombo);
    box->addStretch(1);
    // The quick-filter bar under it.
    m_panQueryClient = new QWidget(ClientArea());
    m_panQueryClient->setObjectName(QStringLiteral("VQPanQueryClient"));
    // Places the combo panel at the top and the filter bar right below it, ahead of whatever the
    // client area holds already.
    if (auto* client = qobject_cast<QBoxLayout*>(ClientArea()->layout())) {
        client->insertWidget(0, m_queryBoxPanel);
        client->insertWidget(1, m_panQueryClient);
    }
    m_queryBoxPanel->hide();
    connect(m_queryCombo, &QComboBox::currentIndexChanged, this, [this](int at) {
        // FillQueryComboBox and SyncQueryComboBox change the combo by program and set this flag
        // meanwhile; without it they would start a query.
        if (m_syncingCombo) return;
        const QString value = at < 0 ? QString() : m_queryCombo->itemData(at).toString();
        if (value.isEmpty()) return;
        if (QAction* a = m_queryList->ItemOfCaption(value)) QueryExecute(a);
    });

    // Entries of the menu, items of the combo and panels given to AddQueryPanel all end in
    // QueryExecute, which tells them apart by the action it receives.
    m_queryList = std::make_unique<TQueryListMenu>(this, [this](QAction* a) { QueryExecute(a); });
    m_queryTimer = new QTimer(this);
    m_queryTimer->setObjectName(QStringLiteral("QueryTimer"));
    // QueryExecute only starts this timer. The query window, which may run modally, thus opens
    // after the action's handler has returned and not inside it.
    m_queryTimer->setSingleShot(true);
    m_queryTimer->setInterval(10);
    connect(m_queryTimer, &QTimer::timeout, this, [this] { queryTimer(); });

    Action(QStringLiteral("actQuery"))->OnExecute = [this](TAction* a) { QueryExecute(a); };
    TAction* custom = Action(QStringLiteral("VQ_2_ActCustiom_2"));
    if (!custom) custom = ActionList()->addAction(QStringLiteral("VQ_2_ActCustiom_2"), QStringLiteral("自定义查询"), -1);
    custom->OnExecute = [this](TAction*) { CustomQuery(); };
}

QMenu* TvqBaseCustomizeTableForm::MenuQueryList() const { return m_queryList->Menu(); }

const QList<QAction*>& TvqBaseCustomizeTableForm::QueryListActions() const { return m_queryList->Entries(); }

// Adds a condition panel of the form as a query entry. The query window takes over the panels
// once, when it is first made; a panel added later would reach the menu but not the window, so
// this has to be called before the first query.
void TvqBaseCustomizeTableForm::AddQueryPanel(QWidget* panel, bool directRun)
{
    auto* a = new QAction(panel->windowTitle(), this);
    // The prefix "F_" is a mark that queryPost tests: for such an entry it does not ask the window
    // for a template's condition but reads the condition controls.
    a->setObjectName(QStringLiteral("F_") + panel->objectName());
    a->setProperty("templateNo", QStringLiteral("-1"));
    connect(a, &QAction::triggered, this, [this, a] { QueryExecute(a); });
    panel->setParent(this);
    panel->hide();
    m_queryPanels.push_back({a, panel, directRun});
}

QSize TvqBaseCustomizeTableForm::GetConditionDialogSize() const
{
    const QRect content = m_panCondition->childrenRect();
    const int bottom = content.bottom();
    // Content ending at 400 gives a height of 520. Below 365 the height is fixed at 485, which is
    // also what 365 gives, so there is no jump at the limit.
    return {content.right() + 56, bottom >= 365 ? bottom + 120 : 485};
}

// Adds a column to the list's field list that holds the order field as text of 30 characters,
// filled with zeros on the left. Both ways of querying, Query and queryPost, call it before the
// list is read.
void TvqBaseCustomizeTableForm::addOrderAlias()
{
    OrderAlias.clear();
    const QString order = GetOrderFieldName();
    TRule* rule = GetRule();
    // Done only for bill numbers of kind 1 or 2 with a known order field. In other cases
    // OrderAlias stays empty and the list is read without the extra column.
    if (!rule || order.isEmpty() || !rule->BillNumber() || (rule->BillNumber()->Kind != 1 && rule->BillNumber()->Kind != 2))
        return;
    OrderAlias = OrderAliasName;
    TDatasetInfo* list = rule->GetDatasetInfo(DatasetKind::List);
    // The field list keeps the column after the first call, and a second one would give two
    // columns the same name.
    if (!list || list->FieldList.contains(OrderAliasName, Qt::CaseInsensitive)) return;
    // The list is closed before its field list changes; the query that follows opens it with the
    // new column.
    if (datasetResult.Active()) datasetResult.Close();
    // Numbers kept as text sort as numbers through this column: padded on the left, so a key with letters
    // (typed or imported) sorts too instead of failing the list on a backend that refuses it as a number.
    list->FieldList = (list->FieldList.trimmed().isEmpty() ? QStringLiteral("*") : list->FieldList) +
                      QStringLiteral(",RIGHT(REPLICATE('0', 30) + RTRIM(%1), 30) as %2").arg(order, OrderAliasName);
}

void TvqBaseCustomizeTableForm::ApplyFunctionConfig()
{
    TvqBaseInputForm::ApplyFunctionConfig();
    if (m_panelsCompacted) return;
    // ApplyFunctionConfig may run again, but the panels are compacted a single time.
    m_panelsCompacted = true;
    if (panSingleTable()) CompactPanelLayout(*panSingleTable());
    if (m_panCondition) CompactPanelLayout(*m_panCondition);
}

void TvqBaseCustomizeTableForm::Query(const QString& condition)
{
    // Must come before the base queries, since the ordering column has to be in the field list by
    // then.
    addOrderAlias();
    // Before the first list the form's default condition holds as well.
    QString given = condition;
    // With the condition "A=1" and empty controls this gives " A=1 and (1 = 1)". An empty
    // condition is passed on as it is.
    if (FormState == FormStates::NoBill && !given.trimmed().isEmpty())
        given = QStringLiteral(" %1 and (%2)").arg(given, GetDefaultCondition());
    TvqBaseInputForm::Query(given);
    if (TField* alias = datasetResult.Active() ? datasetResult.FindField(OrderAliasName) : nullptr) {
        alias->SetVisible(false);
        // A sort by the order field is done on the padded column instead. As plain text "9" comes
        // after "10"; padded with zeros "09" comes before "10", which is the order of the numbers.
        ResultGrid()->SortFields.insert(GetOrderFieldName().toUpper(), OrderAliasName);
    } else {
        // The list came without the column, so a mapping left from an earlier list must not point
        // to it.
        OrderAlias.clear();
        ResultGrid()->SortFields.clear();
    }
    fillLocateFields();
}

void TvqBaseCustomizeTableForm::fillLocateFields()
{
    m_cbxLocate->clear();
    if (!datasetResult.Active()) return;
    for (int i = 0; i < datasetResult.FieldCount(); ++i) {
        const TField& f = datasetResult.Fields(i);
        // The caption is what the user sees; the field name goes along as data, which
        // LocateByInput reads back.
        if (f.Visible()) m_cbxLocate->addItem(f.DisplayLabel(), f.FieldName());
    }
    if (m_cbxLocate->count() > 0) m_cbxLocate->setCurrentIndex(0);
}

// Moves to the first row whose chosen field equals the typed text, and stays on the present row
// when there is none.
void TvqBaseCustomizeTableForm::LocateByInput()
{
    if (!datasetResult.Active() || m_cbxLocate->currentIndex() < 0) return;
    const QString field = m_cbxLocate->currentData().toString();
    const QString text = m_edtLocate->text().trimmed();
    TField* f = datasetResult.FindField(field);
    if (!f) return;
    const Variant before = datasetResult.IsEmpty() ? Variant::null() : datasetResult.FieldByName(GetKeyFieldName()).Value();
    {
        // The scroll handler would otherwise refresh the memo hint, the value list and the child
        // forms for each row passed. What the new row needs is done once after this block.
        auto quiet = datasetResult.AfterScroll.suspend();
        // The whole trimmed text has to match, upper and lower case included. An empty search text
        // finds the first row with an empty field.
        for (datasetResult.First(); !datasetResult.Eof(); datasetResult.Next())
            if (f->AsString().trimmed() == text) break;
        // Reaching the end means that no row matched, so the cursor goes back to the row noted
        // above.
        if (datasetResult.Eof() && !datasetResult.IsEmpty()) datasetResult.Locate(GetKeyFieldName(), before);
    }
    if (datasetResult.FieldByName(GetKeyFieldName()).Value() != before) LoadCurrentBill();
    refreshValueList();
}

// First half of a query: it notes which entry was chosen, has the template checked and puts the
// form into the query state. For pop-up queries queryTimer does the second half; with querying in
// place the user fills in the panel and posts.
void TvqBaseCustomizeTableForm::QueryExecute(QAction* sender)
{
    TAction* query = Action(QStringLiteral("actQuery"));
    // With a query list the operator picks the query from the button's drop-down.
    if (sender == query && m_queryList->EntryCount() >= 1) return;
    // The query action itself stands for "0". Other entries are known by their object name or,
    // where that is empty, by the key that the menu gives them.
    CurrentQueryId = sender == query ? QStringLiteral("0")
                                     : (!sender->objectName().isEmpty() ? sender->objectName() : TQueryListMenu::KeyOf(sender));
    try {
        ensureQueryDialog();
        if (!m_queryDialog->CheckTemplate(CurrentQueryId)) return;
    } catch (const std::exception& e) {
        ShowOperateError(e);
        return;
    }
    // queryCancel returns to this state. It is taken after the checks above, so a refused template
    // leaves everything as it was.
    m_stateBeforeQuery = FormState;
    SetState(FormStates::QueryInput);
    // With querying in place SetState has already shown the condition panel in the form, and no
    // window is needed.
    if (!(LayoutFlags & 1)) m_queryTimer->start();
}

void TvqBaseCustomizeTableForm::ensureQueryDialog()
{
    // The window is made once and then kept. The list's SQL, the captions, the object number and
    // the panels are read at that time and not again.
    if (m_queryDialog) return;
    m_queryDialog = new TVQQueryTemplateDlg(this);
    m_queryDialog->setWindowFlags(Qt::Dialog);
    m_queryDialog->setDataModule(DataModule());
    if (const TDatasetInfo* list = GetRule() ? GetRule()->GetDatasetInfo(DatasetKind::List) : nullptr) {
        m_queryDialog->ListSql = list->SelectSQL;
        m_queryDialog->ListTable = list->TableName;
    }
    m_queryDialog->ListDataSet = &datasetResult;
    m_queryDialog->KeyField = GetKeyFieldName();
    m_queryDialog->FormCaption = windowTitle();
    m_queryDialog->setWindowTitle(windowTitle() + GetPhrase(1089));
    m_queryDialog->SetObjectNo(ObjectNo > 0 ? QString::number(ObjectNo) : QStringLiteral("0"));
    m_queryDialog->CanConfigure = Action(QStringLiteral("ActConfigure")) && Action(QStringLiteral("ActConfigure"))->isVisible();
    // OK and Cancel are the form's post and cancel in the query state: a refused condition keeps the window open.
    QObject::disconnect(m_queryDialog->btnYes, &QPushButton::clicked, m_queryDialog, nullptr);
    QObject::disconnect(m_queryDialog->btnCancel(), &QPushButton::clicked, m_queryDialog, nullptr);
    connect(m_queryDialog->btnYes, &QPushButton::clicked, this, [this] { Action(QStringLiteral("actPost"))->Execute(); });
    connect(m_queryDialog->btnCancel(), &QPushButton::clicked, this, [this] { Action(QStringLiteral("actCancel"))->Execute(); });
    // For pop-up queries the condition panel moves from the form into the window.
    // GetQueryCondition still finds its controls, since it starts from the panel when that lies
    // outside the form.
    if (!(LayoutFlags & 1)) {
        m_queryDialog->SetPanel(m_panCondition);
        m_panCondition->show();
    }
    // The heir's condition controls are bound to the object's registered conditions as the window builds them.
    RegisterQueryConditions();
    // Each added panel goes in under its action's object name, the same text that QueryExecute
    // puts into CurrentQueryId, so that the window can select it.
    std::vector<TSpecQueryItem> special;
    for (const QueryPanel& p : m_queryPanels) special.push_back({p.action->objectName(), p.action, p.panel, p.directRun});
    m_queryDialog->Init(special);
    // A fixed filter of the form is handed to the window as an extra condition, when there is one.
    if (const QString fixed = GetFixedFilter(); !fixed.trimmed().isEmpty()) m_queryDialog->SetExtraCondition(fixed);
    const QSize size = GetConditionDialogSize();
    // Condition controls ending at 200 by 300 give a dialog size of 256 by 485, and the window
    // becomes 360 by 535.
    m_queryDialog->resize(std::max(size.width(), 360), size.height() + 50);
}

void TvqBaseCustomizeTableForm::queryTimer()
{
    ensureQueryDialog();
    const QStringList direct = m_queryDialog->GetDirectRunList();
    // Selecting the template comes before the test below, which also looks at the window's current
    // template number.
    m_queryDialog->SelectTemplate(CurrentQueryId);
    if (direct.contains(CurrentQueryId) || direct.contains(m_queryDialog->CurrentTemplateNo)) {
        // A fixed query needs no window.
        queryPost();
    } else if (!m_queryDialog->isVisible()) {
        // When runQueryTemplateDialog is set it runs the window in place of ShowModal. In both
        // cases the code goes on after the window has ended.
        if (runQueryTemplateDialog) runQueryTemplateDialog(*m_queryDialog);
        else m_queryDialog->ShowModal();
        // Closed by its frame: as Cancel.
        if (FormState == FormStates::QueryInput) queryCancel();
    }
    // The operator may have changed templates in the window, so the menu and the combo are filled
    // anew.
    BuildQueryList();
}

// Runs the query for actPost in the query state, and for entries that run without a window. Any
// error returns early with the query state and the window kept, so the user can correct the
// condition.
void TvqBaseCustomizeTableForm::queryPost()
{
    TSqlCondition condition;
    try {
        // The template's condition comes first, unless the entry is a panel of the form. If it is
        // empty the condition controls are asked, and if these are empty too, "1=1" reads the
        // whole list.
        if (m_queryDialog && !CurrentQueryId.startsWith(QStringLiteral("F_"))) condition = m_queryDialog->BuildCondition();
        if (condition.isEmpty()) condition = GetQueryCondition();
        if (condition.isEmpty()) condition.sql(QStringLiteral("1=1"));
        SyncQueryComboBox();
    } catch (const std::exception& e) {
        const auto* own = dynamic_cast<const Exception*>(&e);
        MessageBox(this, GetPhrase(7045) + u'\n' + (own ? own->message() : QString::fromUtf8(e.what())), GetPhrase(7008),
                   MB_OK | MB_ICONINFORMATION);
        return; // the query state and the window stay
    }
    addOrderAlias();
    try {
        datasetResult.SetConnection(&DataModule()->DBConn);
        {
            // Reading the list and going to its first row would run the scroll handler in between.
            // It is silenced, and the record is loaded once at the end.
            auto quiet = datasetResult.AfterScroll.suspend();
            GetRule()->Query(condition, false, true);
            datasetResult.First();
            LoadCurrentBill();
        }
    } catch (const std::exception& e) {
        ShowOperateError(e);
        return; // the query state and the window stay
    }
    if (!datasetResult.FindField(OrderAliasName)) OrderAlias.clear();
    else if (TField* alias = datasetResult.FindField(OrderAliasName)) alias->SetVisible(false);
    fillLocateFields();
    // Leaving the query state here matters to queryTimer: when the window closes and the form is
    // still in QueryInput, it takes that for a cancel.
    SetState(datasetResult.IsEmpty() ? FormStates::NoBill : FormStates::Browse);
    RefreshActionStates();
    ShowRecordCount();
    // The window closes only now, after the list has been read and the states are set.
    if (m_queryDialog && m_queryDialog->isVisible()) m_queryDialog->setModalResult(mrOk);
}

void TvqBaseCustomizeTableForm::queryCancel()
{
    // The state is restored before the window ends, so queryTimer finds the form outside the query
    // state and does not cancel a second time.
    SetState(m_stateBeforeQuery);
    if (m_queryDialog && m_queryDialog->isVisible()) m_queryDialog->setModalResult(mrCancel);
}

void TvqBaseCustomizeTableForm::CustomQuery()
{
    // Whether own queries may be made is read from the visibility of this action, which is not the
    // one that leads here (VQ_2_ActCustiom_2).
    TAction* custom = Action(QStringLiteral("VQ_2_ActCustiom"));
    if (!custom || !custom->isVisible()) {
        MessageBox(this, GetPhrase(1152), GetPhrase(7008), MB_OK | MB_ICONINFORMATION);
        return;
    }
    ensureQueryDialog();
    // The window is made but not shown by this method; its own action for a new condition takes
    // over from here.
    m_queryDialog->ActCondNew->trigger();
    BuildQueryList();
}

// Fills the query menu in a fixed order: the operator's templates, the form's own panels, the pool
// query where the master table is a pool kind, and the general query. A database error while
// reading the templates or the registered conditions just leaves out the entries that depend on
// it.
void TvqBaseCustomizeTableForm::BuildQueryList()
{
    m_queryList->Clear();
    TvqDM* dm = DataModule();
    int templates = 0;
    if (dm && ObjectNo > 0) {
        try {
            templates = m_queryList->AddOperatorTemplates(dm->DBConn, ObjectNo, dm->LoginInfo.HandlerNo);
        } catch (const std::exception&) {
            // Without templates the list holds the form's own entries.
        }
    }
    for (const QueryPanel& p : m_queryPanels) m_queryList->AddAction(p.action);
    if (bills::TBillPool::IsPoolKind(MasterTable())) {
        TAction* pool = Action(QStringLiteral("VQ_2_actPoolQuery"));
        pool->setText(QStringLiteral("单据池查询"));
        m_queryList->AddAction(pool);
    }
    bool general = false;
    if (dm && ObjectNo > 0) {
        try {
            general = TQueryListMenu::HasRegisteredConditions(dm->DBConn, ObjectNo);
        } catch (const std::exception&) {
        }
    }
    // The general query and the entry for own queries appear only if conditions are registered for
    // the object.
    if (general) {
        m_queryList->AddEntry(QStringLiteral("通用查询"), QStringLiteral("-1"));
        m_queryList->AddSeparator();
        m_queryList->AddAction(Action(QStringLiteral("VQ_2_ActCustiom_2")));
    }
    // The combo's panel shows only when the operator has templates; the menu offers the other
    // entries in any case.
    m_queryBoxPanel->setVisible(templates > 0);
    FillQueryComboBox();
    m_queryList->AttachTo(*ToolBar(), Action(QStringLiteral("actQuery")), 1, OperateBar()->FindActionButton(QStringLiteral("actQuery")));
}

void TvqBaseCustomizeTableForm::SetOperateBarMenus(TDataSet& handleData)
{
    TvqBaseInputForm::SetOperateBarMenus(handleData);
    TVQOperateObjectBar* bar = OperateBar();
    m_queryList->AttachTo(bar->FindActionButton(QStringLiteral("actQuery")), 1);
    // The use choice belongs to objects whose bar starts and stops records.
    m_showOption->setVisible(bar->FindActionButton(QStringLiteral("actSetStart")) && bar->FindActionButton(QStringLiteral("actSetStop")));
}

void TvqBaseCustomizeTableForm::FillQueryComboBox()
{
    m_syncingCombo = true;
    m_queryList->FillCombo(*m_queryCombo, Action(QStringLiteral("VQ_2_ActCustiom_2")));
    // With fewer than two entries there is nothing to choose from.
    m_queryCombo->setVisible(m_queryCombo->count() >= 2);
    m_queryCombo->raise();
    m_syncingCombo = false;
}

// Lets the combo show the template chosen in the query window. The flag keeps this change from
// starting a query of its own.
void TvqBaseCustomizeTableForm::SyncQueryComboBox()
{
    if (!m_queryDialog) return;
    m_syncingCombo = true;
    const int tab = m_queryDialog->TabControlGroup->currentIndex();
    const QString text = tab >= 0 ? m_queryDialog->TabControlGroup->tabText(tab) : QString();
    // The items carry the caption as data. The general query, and a caption that the combo does
    // not hold, give -1, which shows the placeholder text.
    const int at = text.isEmpty() || text == u"通用查询" ? -1 : m_queryCombo->findData(text);
    m_queryCombo->setCurrentIndex(at);
    m_syncingCombo = false;
}

// Returns rows on one shared panel that is made at the first call, so repeated calls add to the
// same form layout. The search is limited to direct children, so a widget of the same name deeper
// inside is not taken for it.
TConditionRows TvqBaseCustomizeTableForm::QueryPanelRows()
{
    auto* panel = m_panCondition->findChild<QWidget*>(QStringLiteral("panConditionEdits"), Qt::FindDirectChildrenOnly);
    if (!panel) {
        panel = new QWidget(m_panCondition);
        panel->setObjectName(QStringLiteral("panConditionEdits"));
        new QFormLayout(panel);
        if (QLayout* outer = m_panCondition->layout()) outer->addWidget(panel);
        else (new QVBoxLayout(m_panCondition))->addWidget(panel);
    }
    return TConditionRows(*panel);
}

void TvqBaseCustomizeTableForm::SetPope()
{
    TvqBaseInputForm::SetPope();
    BuildQueryList();
}

void TvqBaseCustomizeTableForm::titleClicked(TColumn& column)
{
    // The check column's title sorts nothing and clears the sort.
    if (column.FieldName() == ResultMarkField) {
        datasetResult.SetSort(QString());
        return;
    }
    // After sorting, the record in hand is loaded anew for the row that is current now, and then
    // the heirs' hook is told.
    LoadCurrentBill();
    ResultSorted();
}

// ---- printing and export -----------------------------------------------------------------

void TvqBaseCustomizeTableForm::PrintResult()
{
    const QStringList ticked = tickedKeys();
    // Without a tick column, or with fewer than two ticks, the form's ordinary print is used. Two
    // or more ticked rows are printed together after a question that names their number.
    if (!datasetResult.FindField(ResultMarkField) || ticked.size() <= 1) {
        PrintBill();
        return;
    }
    if (MessageBox(this, GetPhrase(1102).replace(QStringLiteral("%s"), QString::number(ticked.size())), GetPhrase(7008),
                   MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return;
    // One choice of template, one permit check and one print for all of them.
    withTickedShown([this, &ticked](const std::function<bool(const QString&)>& show) { PrintShownBills(*this, ticked, show); });
}

void TvqBaseCustomizeTableForm::PreviewResult()
{
    const QStringList ticked = tickedKeys();
    QDialog* preview = nullptr;
    if (datasetResult.FindField(ResultMarkField) && ticked.size() > 1) {
        // The preview is made inside the call, while the records can be shown in turn, and
        // displayed after the form has gone back to its row.
        withTickedShown([this, &ticked, &preview](const std::function<bool(const QString&)>& show) {
            preview = PreviewShownBills(*this, ticked, show);
        });
    } else {
        // The current row's record, loaded when the form holds another.
        const QString keyField = GetKeyFieldName();
        // The keys of the record in hand and of the current row are compared as text, and the
        // record is loaded only when they differ or none is held.
        const TField* held = datasetMaster.Active() && !datasetMaster.IsEmpty() ? datasetMaster.FindField(keyField) : nullptr;
        const TField* current = datasetResult.Active() && !datasetResult.IsEmpty() ? datasetResult.FindField(keyField) : nullptr;
        if (current && (!held || held->AsString() != current->AsString())) LoadCurrentBill();
        preview = PreviewShownBill(*this);
    }
    if (preview) preview->show();
}

// Gives `work` a function that makes the row of a key current and loads its record, and that
// returns false when the list does not hold the key. Afterwards the form goes back to the row it
// started from.
void TvqBaseCustomizeTableForm::withTickedShown(const std::function<void(const std::function<bool(const QString&)>&)>& work)
{
    const QString keyField = GetKeyFieldName();
    const Variant current = datasetResult.IsEmpty() ? Variant::null() : datasetResult.FieldByName(keyField).Value();
    try {
        work([this, &keyField](const QString& key) {
            if (!datasetResult.Locate(keyField, Variant(key))) return false;
            LoadCurrentBill();
            return true;
        });
    } catch (const std::exception& e) {
        ShowOperateError(e);
    }
    // Reached after an error too, because the handler above shows it and does not throw it on.
    if (!current.isNull()) datasetResult.Locate(keyField, current);
    LoadCurrentBill();
}

void TvqBaseCustomizeTableForm::ExportResult()
{
    TvqDM* dm = DataModule();
    // The suggested file name is the window title followed by the day in six digits, taken from
    // the server, so a wrong clock on the client does not matter.
    const DateTime today = GetServerDateTime(dm ? &dm->DBConn : nullptr);
    ExportGridWithSaveDlg(*ResultGrid(), windowTitle() + today.toString(QStringLiteral("yyMMdd")), QStringLiteral(".xls|.xls"));
}

// ---- keys of the operations ---------------------------------------------------------------

QStringList TvqBaseCustomizeTableForm::tickedKeys() const
{
    QStringList keys;
    // Without a row selection the list stays empty, so callers treat a form without a tick column
    // like one with nothing ticked.
    if (m_rowSelect) m_rowSelect->GetSelectedList(keys);
    return keys;
}

QString TvqBaseCustomizeTableForm::GetOperateKeys()
{
    const QStringList ticked = tickedKeys();
    // Ticked rows take precedence: two of them give "K1,K2". Without ticks the base decides.
    return ticked.isEmpty() ? TvqBaseInputForm::GetOperateKeys() : ticked.join(u',');
}

// Gives the numbers as quoted literals joined by commas, ready for an IN list. Without ticks it is
// the number of the current row, and an empty text when there is no row or no such field.
QString TvqBaseCustomizeTableForm::GetVoucherBlNos()
{
    QStringList quoted;
    for (const QString& key : tickedKeys()) quoted << sql::quotedLiteral(key);
    if (!quoted.isEmpty()) return quoted.join(u',');
    const TField* no = datasetResult.Active() && !datasetResult.IsEmpty() ? datasetResult.FindField(GetBlNoFieldName()) : nullptr;
    return no ? sql::quotedLiteral(no->AsString()) : QString();
}

QString TvqBaseCustomizeTableForm::GetVoucherBlKindNo()
{
    const QString kind = sql::quotedLiteral(MasterTable());
    auto term = [&kind](const QString& no) { return QStringLiteral("BlKindNo = %1 AND BlNo = %2").arg(kind, sql::quotedLiteral(no)); };
    if (const QStringList ticked = tickedKeys(); !ticked.isEmpty()) {
        QStringList terms;
        // Ticked keys that the list no longer holds are left out. Two found keys give "(BlKindNo =
        // 'T' AND BlNo = 'A1') or (BlKindNo = 'T' AND BlNo = 'A2')", where T is the master table's
        // name; the brackets keep each pair together.
        for (const QString& key : ticked)
            if (!datasetResult.Lookup(GetKeyFieldName(), Variant(key), GetKeyFieldName()).isNull()) terms << u'(' + term(key) + u')';
        return terms.join(QStringLiteral(" or "));
    }
    const TField* no = datasetResult.Active() && !datasetResult.IsEmpty() ? datasetResult.FindField(GetBlNoFieldName()) : nullptr;
    return no ? term(no->AsString()) : QString();
}

// ---- entry --------------------------------------------------------------------------

void TvqBaseCustomizeTableForm::DoAppend()
{
    Append();
    // With editing in place SetFormState has shown the input panel already; otherwise it appears
    // in the dialog.
    if (!EditsEmbedded()) showInputForEntry();
}

void TvqBaseCustomizeTableForm::DoEdit()
{
    // Edit() tells a refusal only through the state, so the state before the call is needed to
    // recognise one.
    const bool browsing = FormState == FormStates::Browse;
    Edit();
    // The record refused the edit (FormEditBefore).
    if (browsing && FormState != FormStates::Edit) throw Exception(GetPhrase(1088));
    if (!EditsEmbedded() && FormState == FormStates::Edit) showInputForEntry();
}

void TvqBaseCustomizeTableForm::BeforePost()
{
    TvqBaseInputForm::BeforePost();
    // The table's unique index refuses a code another client saved meanwhile; this check names the field.
    if (const QString unique = GetUniqueFieldNames(); !unique.isEmpty()) GetRule()->CheckUniqueFields(unique);
}

void TvqBaseCustomizeTableForm::DoPost()
{
    // The Yes button of the query window runs the same action as a record's save, and the state
    // tells the two apart.
    if (FormState == FormStates::QueryInput) {
        queryPost();
        return;
    }
    const bool appending = FormState == FormStates::Append;
    // Asked before Post(), which changes the state that says a new record was being entered.
    const bool continuing = appending && ContinueInputChecked();
    Post();
    // Post() gives no result; a form still in Append or Edit afterwards means that the record was
    // not saved.
    m_lastPostSaved = FormState != FormStates::Append && FormState != FormStates::Edit;
    if (!m_lastPostSaved) return; // the error was shown; the input stays
    NotifyCodesChanged();
    RefreshResultFooter(false, false);
    if (appending && continuing) {
        // Starts the next record in the same open dialog, so CloseInputDialog is not reached while
        // the operator goes on entering.
        DoAppend();
        return;
    }
    CloseInputDialog();
}

bool TvqBaseCustomizeTableForm::ContinueInputChecked() const
{
    // Once the dialog exists its box decides; the box in the tool bar area counts only for editing
    // in place.
    if (m_inputDialog) return m_inputDialog->ContinueBox()->isChecked();
    return EditsEmbedded() && m_contAppendBox->isChecked();
}

void TvqBaseCustomizeTableForm::DoCancel()
{
    if (FormState == FormStates::QueryInput) {
        queryCancel();
        return;
    }
    Cancel();
    // The form may remain in entry after Cancel(). Only when it has left entry does the dialog
    // close and, for a form that is nothing but its input dialog, the form too.
    if (FormState != FormStates::Append && FormState != FormStates::Edit) {
        CloseInputDialog();
        if (InputOnly) close();
    }
}

void TvqBaseCustomizeTableForm::NotifyCodesChanged()
{
    TvqDM* dm = DataModule();
    if (!dm) return;
    // Refreshes the shared data of each code table that the form names, so that lookups built on
    // them show the change.
    for (const QString& code : GetRefreshCodes()) dm->CodeTableDispatch.RefreshCodeDataSet(code);
}

// ---- the input dialog -------------------------------------------------------------------

void TvqBaseCustomizeTableForm::CreateInputDialog()
{
    // Made at the first use and then kept. The input panel moves into the dialog here, so later
    // code reaches its controls through panSingleTable() and not through a place in the form.
    if (m_inputDialog) return;
    m_inputDialog = new TvqCodeInputDialog(this);
    m_inputDialog->setDataModule(DataModule());
    m_inputDialog->ObjectNo = ObjectNo;
    m_inputDialog->setWindowTitle(windowTitle());
    connect(m_inputDialog->btnYes(), &QPushButton::clicked, this, [this] { Action(QStringLiteral("actPost"))->Execute(); });
    // The dialog's own handling of Cancel is cut off. During entry the click has to run actCancel,
    // which gives up the record; when a record is merely shown it just closes.
    QObject::disconnect(m_inputDialog->btnCancel(), &QPushButton::clicked, m_inputDialog, nullptr);
    connect(m_inputDialog->btnCancel(), &QPushButton::clicked, this, [this] {
        if (FormState == FormStates::Append || FormState == FormStates::Edit) Action(QStringLiteral("actCancel"))->Execute();
        else CloseInputDialog();
    });
    m_panelHome = panSingleTable()->parentWidget();
    m_inputDialog->TakePanel(panSingleTable());
    // Heights of the panel's controls, and room for the title, buttons and frame.
    const QRect content = panSingleTable()->childrenRect();
    const int bottom = content.bottom();
    // Controls ending at 500 by 420 give 550 by 520. Up to a bottom edge of 384 the height is 485,
    // and the width is at least 360.
    m_inputDialog->resize(std::max(content.right() + 50, 360), bottom > 384 ? bottom + 100 : 485);
    m_inputDialog->SetNonModalSize(GetNonModalDialogSize());
    m_inputDialog->SetModalSize(GetInputDialogSize());
}

void TvqBaseCustomizeTableForm::showInputForEntry()
{
    CreateInputDialog();
    if (FormState == FormStates::Append) BeforeShowAppendDialog();
    QCheckBox* box = m_inputDialog->ContinueBox();
    // Changing a stored record has no next one to go on to, so the box is cleared and hidden.
    if (FormState == FormStates::Edit) {
        box->setChecked(false);
        box->hide();
    } else {
        box->setVisible(ShowContinueBox);
    }
    panSingleTable()->show();
    BeforeShowInputDialog();
    // FormShow looks at this to bring the dialog back when the form was hidden during an entry.
    m_inputDialog->WasShown = true;
    InputDialogPrepared();
    // The dialog may have been made after Append() or Edit() set the state. Setting the same state
    // again gives it the caption for the entry, after the hooks above have prepared it.
    SetFormState(FormState);
    if (InputOnly) m_inputDialog->ShowModal();
    else m_inputDialog->show();
}

// Shows the current row's record without starting an entry; a double click in the grid leads here.
// It gives up when the input panel has no controls or the list has no row.
void TvqBaseCustomizeTableForm::ShowInputDialog()
{
    if (!CanShowInputDialog() || panSingleTable()->findChildren<QWidget*>().isEmpty()) return;
    CreateInputDialog();
    m_inputDialog->ContinueBox()->hide();
    if (!datasetResult.Active() || datasetResult.IsEmpty()) return;
    LoadCurrentBill();
    panSingleTable()->show();
    BeforeShowInputDialog();
    if (FormState == FormStates::ViewOnly) m_inputDialog->ShowModal();
    else m_inputDialog->show();
}

void TvqBaseCustomizeTableForm::ShowBillModal()
{
    // Shown for view only, the dialog is modal; any other state shows it alone.
    if (m_inputDialog && m_inputDialog->isVisible()) m_inputDialog->hide();
    ShowInputDialog();
    // In the ViewOnly state the modal run is over by now and the dialog is hidden. In other states
    // it stands open without being modal, so it is taken down and run modally.
    if (m_inputDialog && m_inputDialog->isVisible() && !m_inputDialog->isModal()) {
        m_inputDialog->hide();
        m_inputDialog->ShowModal();
    }
}

void TvqBaseCustomizeTableForm::UseInputDialogOnly()
{
    InputOnly = true;
    // Moves the form to x = -1000 with no size, which leaves the input dialog as the part to work
    // with. FormShow then starts a new record by itself.
    setGeometry(-1000, y(), 0, 0);
}

void TvqBaseCustomizeTableForm::CloseInputDialog()
{
    if (!m_inputDialog || !m_inputDialog->isVisible()) return;
    // The next entry thus starts without continuous input unless its box is ticked again.
    m_inputDialog->ContinueBox()->setChecked(false);
    // Ends the modal run, if there is one; hiding below serves both kinds of showing.
    if (m_inputDialog->isModal()) m_inputDialog->setModalResult(mrCancel);
    m_inputDialog->hide();
}

// ---- counts, footers and the value list ---------------------------------------------------

void TvqBaseCustomizeTableForm::ShowRecordCount()
{
    if (!datasetResult.Active()) return;
    m_labCount->setText(GetPhrase(1086).replace(QStringLiteral("%s"), QString::number(datasetResult.RecordCount())));
}

void TvqBaseCustomizeTableForm::makeRowSelect()
{
    // Called at each opening, but the selection is made once. It needs the heir's wish for ticks
    // and the calculated field that FormCreate adds.
    if (m_rowSelect || !NeedResultMark() || !datasetResult.FindField(ResultMarkField)) return;
    m_rowSelect = std::make_unique<TGridSelect>(ResultGrid(), ResultMarkField, GetKeyFieldName());
    m_rowSelect->Checkable = true;
    m_rowSelect->OnChange = [this](const QStringList&) { GridSelectChanged(); };
    // The columns are built from the fields here, so that the tick column exists and can be moved
    // to the front before it is frozen.
    ResultGrid()->Columns().RebuildFromFields(datasetResult);
    if (TColumn* mark = ResultGrid()->Columns().FindColumnByField(ResultMarkField)) {
        mark->SetVisible(true);
        ResultGrid()->Columns().Move(ResultGrid()->Columns().IndexOf(mark), 0);
    }
    ResultGrid()->SetFrozenCols(1);
    m_checkAll = new QCheckBox(ResultGrid());
    m_checkAll->setObjectName(QStringLiteral("VQIfCheckAll"));
    m_checkAll->move(6, 3);
    m_checkAll->show();
    connect(m_checkAll, &QCheckBox::clicked, this, [this](bool on) {
        // The click has already changed the box, but ToggleCheckAll may leave the rows unticked,
        // for instance after the answer No. The line below therefore sets the box to what really
        // holds.
        if (on != m_allChecked) ToggleCheckAll();
        m_checkAll->setChecked(m_allChecked);
    });
}

void TvqBaseCustomizeTableForm::ToggleCheckAll()
{
    if (!m_rowSelect) return;
    if (m_allChecked) {
        m_rowSelect->UnselectAll();
        m_allChecked = false;
        return;
    }
    const int count = datasetResult.RecordCount();
    m_rowSelect->MaxCount = 0;
    // A limit below 1 means no limit. With 5000 rows and a limit of 1000 the question appears: Yes
    // ticks the first 1000, No unticks what was ticked.
    if (CheckAllLimit >= 1 && count > CheckAllLimit) {
        const QString question = QStringLiteral("当前的记录数为%1，是否只勾选前%2条记录？").arg(count).arg(CheckAllLimit);
        if (MessageBox(this, question, QStringLiteral("提示"), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES) {
            m_rowSelect->UnselectAll();
            return;
        }
        m_rowSelect->MaxCount = CheckAllLimit;
    }
    m_rowSelect->SelectAll();
    // The limit applies to this one call and is lifted again, so that it does not hinder later
    // ticks.
    m_rowSelect->MaxCount = 0;
    // One ticked row is enough for this, so the box is also on after a limited choice, and an
    // empty list leaves it off.
    m_allChecked = m_rowSelect->SelectedCount() > 0;
}

void TvqBaseCustomizeTableForm::GridSelectChanged()
{
    // The footer sums the ticked rows as long as some but not all are ticked, so it changes with
    // the selection.
    RefreshResultFooter(false, false);
    // When the user unticks one row after ticking all, the box in the title no longer holds and
    // goes off, and the next click on it ticks all rows again.
    if (m_allChecked && m_rowSelect && m_rowSelect->SelectedCount() < datasetResult.RecordCount()) {
        m_allChecked = false;
        if (m_checkAll) m_checkAll->setChecked(false);
    }
}

void TvqBaseCustomizeTableForm::CheckColumnGroups()
{
    // One label with a bar, such as "Size|Width", is enough to leave the whole dataset as it is.
    if (!m_columnGroups || !datasetResult.Active()) return;
    // Labels that carry their group already are not grouped twice.
    for (int i = 0; i < datasetResult.FieldCount(); ++i)
        if (datasetResult.Fields(i).DisplayLabel().contains(u'|')) return;
    m_columnGroups->ApplyToDataSet(&datasetResult);
}

void TvqBaseCustomizeTableForm::ShowMemoHint() { ShowBillMemoHint(*this); }

// Brings the grid and its surroundings into line after each opening of the list. The order counts:
// the selection comes first because the footer asks it for ticked rows, and the captions come
// before the grouping, which reads them. A label named "labName" gives its text to the field Name.
void TvqBaseCustomizeTableForm::resultOpened()
{
    makeRowSelect();
    ShowMemoHint();
    // The grid's titles are the input panel's captions ("lab" + field), without their colons.
    for (QLabel* label : panSingleTable()->findChildren<QLabel*>())
        if (label->objectName().startsWith(QStringLiteral("lab")))
            if (TField* f = datasetResult.FindField(label->objectName().mid(3))) f->SetDisplayLabel(FieldCaptionOfLabel(label->text()));
    CheckColumnGroups();
    // Freshly read rows have to pass the present use view, which also renews the count and the
    // start and stop actions.
    applyUseView();
    initResultFooter();
    RefreshResultFooter(true, true);
    // The grid builds its columns for the new rows after this step: their footer types follow then.
    if (m_footer) QTimer::singleShot(0, this, [this] { RefreshResultFooter(false, false); });
    refreshValueList();
}

void TvqBaseCustomizeTableForm::initResultFooter()
{
    if (m_footerReady || !HasResultFooter() || !datasetResult.Active()) return;
    // Set before the fields are looked at: if the first list has nothing to sum, no footer is
    // tried for again.
    m_footerReady = true;
    QStringList names;
    // Both sides are compared in capitals, so the list of excluded names may be written in any
    // case.
    const QStringList noSum = GetNoSumFieldNames().toUpper().split(u',', Qt::SkipEmptyParts);
    for (int i = 0; i < datasetResult.FieldCount(); ++i) {
        const TField& f = datasetResult.Fields(i);
        if (!f.Visible() || !IsSummableField(f) || noSum.contains(f.FieldName().toUpper())) continue;
        if (f.FieldName().compare(GetFooterCountField(), Qt::CaseInsensitive) == 0) continue;
        // Use-state fields hold a flag, and a sum of flags would mean nothing to the reader.
        if (std::any_of(std::begin(UseStates::Fields), std::end(UseStates::Fields),
                        [&](const char* u) { return f.FieldName().compare(QLatin1String(u), Qt::CaseInsensitive) == 0; }))
            continue;
        names << f.FieldName();
    }
    if (names.isEmpty()) return;
    m_footer = std::make_unique<TVQGridEhFooter>(ResultGrid());
    m_footer->AddFields(GetFooterCountField(), fvtStaticText);
    m_footer->AddFields(names.join(u','), fvtSum);
}

// Shows the footer for the present rows, or hides it for an empty list. With `reset` it is taken
// down first and built up again.
void TvqBaseCustomizeTableForm::RefreshResultFooter(bool /*recalc*/, bool reset)
{
    if (!m_footer || !datasetResult.Active()) return;
    if (datasetResult.IsEmpty()) {
        m_footer->HideFooter();
        return;
    }
    if (reset) m_footer->HideFooter();
    m_footer->ShowFooter();
    m_footer->SetFooterText(GetFooterCountField(), QStringLiteral(" 合计:"));
    // With some rows ticked, only those are summed.
    const int ticked = m_rowSelect ? m_rowSelect->SelectedCount() : 0;
    // With 3 of 20 rows ticked the sums cover those 3. With none or all 20 ticked the footer's
    // usual types sum the whole list.
    if (ticked > 0 && ticked < datasetResult.RecordCount()) m_footer->CalcFooters(m_rowSelect->GetSelectedText(), GetKeyFieldName());
    else m_footer->ApplyFooterTypes();
}

// Packs the visible fields of the current row into a small XML text that FillValueList reads.
// Without a row only the empty root remains, which clears the list.
QString TvqBaseCustomizeTableForm::CurrentRowXml() const
{
    QDomDocument doc;
    QDomElement root = doc.createElement(QStringLiteral("WLDW"));
    doc.appendChild(root);
    if (datasetResult.Active() && !datasetResult.IsEmpty())
        for (int i = 0; i < datasetResult.FieldCount(); ++i) {
            const TField& f = datasetResult.Fields(i);
            if (!f.Visible()) continue;
            // The number is the field's index, so hidden fields leave gaps, for example F0, F2.
            // FillValueList goes by the order of the elements and not by their names.
            QDomElement node = doc.createElement(QStringLiteral("F%1").arg(i));
            node.setAttribute(QStringLiteral("caption"), f.DisplayLabel());
            node.setAttribute(QStringLiteral("value"), f.AsString());
            root.appendChild(node);
        }
    return doc.toString(-1);
}

void TvqBaseCustomizeTableForm::FillValueList(const QString& xml)
{
    m_listEditor->BeginUpdate();
    m_listEditor->Clear();
    QDomDocument doc;
    // An empty or unreadable text leaves the list empty, since it was cleared above.
    if (!xml.trimmed().isEmpty() && doc.setContent(xml))
        for (QDomElement e = doc.documentElement().firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
            m_listEditor->AppendRow(e.attribute(QStringLiteral("caption")), e.attribute(QStringLiteral("value")));
    m_listEditor->EndUpdate();
    m_listEditor->resizeRowsToContents();
}

void TvqBaseCustomizeTableForm::refreshValueList()
{
    // The value list is optional: a form that names no host for it does no work here.
    if (!ListPanelHost) return;
    // The list is moved into its host at the first refresh, and again if the form names another
    // host.
    if (m_listPanel->parentWidget() != ListPanelHost) {
        m_listPanel->setParent(ListPanelHost);
        if (QLayout* l = ListPanelHost->layout()) l->addWidget(m_listPanel);
        m_listPanel->show();
    }
    // A hidden host in a visible form is not filled, which saves work at each change of row. While
    // the form itself is hidden the host counts as hidden too, so the list is filled then to be
    // ready for the showing.
    if (ListPanelHost->isVisible() || !isVisible()) FillValueList(CurrentRowXml());
}

// ---- import ------------------------------------------------------------------------------

void TvqBaseCustomizeTableForm::RefreshAfterChange(const Variant&)
{
    NotifyCodesChanged();
    // No key is passed, because an import may bring many rows and none of them is the one to stand
    // on.
    RequeryAndLocate(Variant::null());
}

void TvqBaseCustomizeTableForm::Import()
{
    // Only objects with import settings import.
    if (!ExistsRecordOn(DataModule()->DBConn, QStringLiteral("SELECT * FROM TAS144 "), QStringLiteral("ObjectNo = :ObjectNo"),
                        {{QStringLiteral("ObjectNo"), Variant(ObjectNo)}}))
        return;
    // The window lives on the stack, so it is gone when the method ends, and its callback cannot
    // run later.
    TImportFromExcelFrmEx window(this);
    window.setDataModule(DataModule());
    window.ObjectNo = ObjectNo;
    window.setWindowTitle(windowTitle() + QStringLiteral(" 导入"));
    window.ImportTableName = GetImportTableName();
    window.Extra = ReplaceIndividuationNames(GetImportExtra());
    window.MasterTable = MasterTable();
    window.AfterImport = [this](const Variant& v) { RefreshAfterChange(v); };
    window.SetAppendMode(GetImportAppendMode());
    window.ShowHandOver();
    // When runImportWindow is set it runs the prepared window in place of ShowModal.
    if (runImportWindow) runImportWindow(window);
    else window.ShowModal();
}

// ---- child forms ---------------------------------------------------------------------------

TvqBaseCustomizeTableForm* TvqBaseCustomizeTableForm::CreateChildForm(const QMetaObject& formClass, QWidget* host,
                                                                       const QString& key, bool keepPopupMenu,
                                                                       const QString& componentName, int objectNo)
{
    // A form class is embedded once. If a child of the class is there already it is shown and
    // nullptr is returned; a failure throws instead, so nullptr does not mean an error.
    const QString className = QString::fromLatin1(formClass.className());
    for (auto& [k, child] : m_childForms)
        if (child && QString::fromLatin1(child->metaObject()->className()) == className) {
            child->ShowForm();
            return nullptr;
        }
    TvqBaseCustomizeTableForm* child = nullptr;
    try {
        // newInstance finds only constructors marked Q_INVOKABLE that take a QWidget parent, and
        // gives null without one. This and an object of another class end in the same error below.
        QObject* made = formClass.newInstance(Q_ARG(QWidget*, m_childHost));
        child = qobject_cast<TvqBaseCustomizeTableForm*>(made);
        if (!child) {
            delete made;
            throw Exception(QStringLiteral("%1不是代码表窗体").arg(className));
        }
        child->setObjectName(componentName);
        child->setDataModule(DataModule());
        child->Permission = Permission;
        child->ObjectNo = objectNo;
        // The embedded form has the rights of its own object, as one opened from the menu.
        if (Permission) child->TakeRights(Permission->RightsOn(objectNo));
        // Data module, permission, object number and rights are in place before this call, and the
        // actions are set by SetPope after it.
        child->Initialize();
        if (child->GetRule()) child->GetRule()->ObjectNo = objectNo;
        child->SetPope();
        if (!keepPopupMenu) child->ClientArea()->setContextMenuPolicy(Qt::NoContextMenu);
        // Only the client area moves to the host; the child form itself stays under the hidden
        // ChildHost and keeps running its actions and datasets.
        if (host) {
            child->ClientArea()->setParent(host);
            if (QLayout* l = host->layout()) l->addWidget(child->ClientArea());
        }
        // No row meets this condition, so the child's list opens with its columns but empty.
        child->Query(QStringLiteral("1=2"));
        child->ClientArea()->show();
    } catch (const std::exception& e) {
        delete child;
        // A child that cannot be made is a fault to see, not a form that is simply missing.
        const auto* own = dynamic_cast<const Exception*>(&e);
        throw Exception(QStringLiteral("子窗体%1创建失败：%2").arg(className, own ? own->message() : QString::fromUtf8(e.what())));
    }
    // Entered only after everything has succeeded. Without a key the class name serves, and that
    // is then the text to give to FindChildForm.
    m_childForms[key.isEmpty() ? className : key] = child;
    return child;
}

TvqBaseCustomizeTableForm* TvqBaseCustomizeTableForm::FindChildForm(const QString& key) const
{
    const auto it = m_childForms.find(key);
    // The map holds guarded pointers, so a child deleted meanwhile also gives nullptr.
    return it == m_childForms.end() ? nullptr : it->second.data();
}

// Opens a code table form for the given value. False means that the widget is null or no code
// table form, and nothing was done.
bool TVQMDBLUToNewForm::Dispatch(QWidget* form, const QString& value)
{
    auto* table = qobject_cast<TvqBaseCustomizeTableForm*>(form);
    if (!table) return false;
    table->WMOpenForUnit(value);
    return true;
}

} // namespace orvia
