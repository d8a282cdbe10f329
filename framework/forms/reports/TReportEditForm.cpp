/*
 * Maintains a report's custom layouts: it lists them, shows an overview of the one pointed at, and
 * creates, copies, changes, deletes and reorders them. AttachReportForm must come first, as it
 * sets the report form, the template store and the wizard that the writing methods need.
 * SetMaintenanceMode or SetChoosingMode then decides whether the window edits layouts or only
 * picks one. Two numbers are kept apart: the layout selected or pointed at, and m_current, the one
 * the report shows, on which the setting steps work. Changes to m_current are remembered in a flag
 * and handed back through Answer.
 */
#include "framework/forms/reports/TReportEditForm.h"

#include "framework/data/datamodules/FunctionSwitches.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/MessageRoutines.h"
#include "framework/forms/TMyReportMesBoxFrm.h"
#include "framework/forms/reportlayout/TFoldingSection.h"
#include "framework/forms/reportlayout/TLayoutOverview.h"
#include "framework/forms/reportlayout/TLayoutWizard.h"
#include "framework/forms/reports/TFrameSelectBox.h"
#include "framework/forms/reports/TQueryConSettingForm.h"
#include "framework/forms/reports/TReportTemplate.h"
#include "framework/forms/reports/TvqReportFormExtend.h"
#include "framework/reports/ReportData.h"
#include "platform/ui/Action.h"

#include <QFormLayout>
#include <QHash>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QHeaderView>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>
#include <QVBoxLayout>

namespace orvia {

namespace {

const QString HintCaption = QStringLiteral("提示");
constexpr int FullHeight = 695;

QTableWidget* overviewGrid(QWidget* parent, const char* name, const QStringList& titles)
{
    auto* grid = new QTableWidget(0, int(titles.size()), parent);
    grid->setObjectName(QString::fromLatin1(name));
    grid->setHorizontalHeaderLabels(titles);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->verticalHeader()->hide();
    return grid;
}

void fillGrid(QTableWidget& grid, const std::vector<QStringList>& rows)
{
    grid.setRowCount(int(rows.size()));
    // A row with fewer texts than columns gets empty cells, since value() returns an empty string
    // past the end. The grid owns the new items and deletes those they replace.
    for (int r = 0; r < int(rows.size()); ++r)
        for (int c = 0; c < grid.columnCount(); ++c)
            grid.setItem(r, c, new QTableWidgetItem(rows[size_t(r)].value(c)));
    grid.resizeColumnsToContents();
}

void fillConditions(QTableWidget& grid, const std::vector<TOverviewCondition>& conditions)
{
    std::vector<QStringList> rows;
    // Fixed wins over the value: a fixed condition is marked "固定值" even when empty, a free one
    // with a value "默认值", and a free one without a value gets no mark.
    for (const TOverviewCondition& c : conditions)
        rows.push_back({c.Caption, c.Value, c.Fixed ? QStringLiteral("固定值") : c.Value.isEmpty() ? QString() : QStringLiteral("默认值")});
    fillGrid(grid, rows);
}

} // namespace

TReportEditForm::TReportEditForm(QWidget* parent) : TvqDialog(parent)
{
    setObjectName(QStringLiteral("ReportEditForm"));
    setCaption(QStringLiteral("格式报表维护窗"));
    // The overview on the left; the report's own sheets on the right while they are lent.
    auto* columns = new QHBoxLayout(ClientArea());
    auto* layout = new QVBoxLayout;
    columns->addLayout(layout, 1);
    Gridobject = new QListWidget(ClientArea());
    Gridobject->setObjectName(QStringLiteral("Gridobject"));
    layout->addWidget(Gridobject, 1);
    auto* names = new QFormLayout;
    ReportName = new QLineEdit(ClientArea());
    ReportName->setObjectName(QStringLiteral("ReportName"));
    ReportName->setMaxLength(50);
    AboutReport = new QLineEdit(ClientArea());
    AboutReport->setObjectName(QStringLiteral("AboutReport"));
    names->addRow(QStringLiteral("报表名称:"), ReportName);
    names->addRow(QStringLiteral("报表说明:"), AboutReport);
    layout->addLayout(names);
    // Creates ItemScrollBox and ExpRichEdit, so it must run before the two lines that put them
    // into the layout.
    buildOverview(ClientArea());
    layout->addWidget(ItemScrollBox, 3);
    layout->addWidget(ExpRichEdit, 1);
    PageControl1 = new QTabWidget(ClientArea());
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    for (auto [page, name, caption] : {std::tuple{&TabSheetFilter, "TabSheetFilter", u"过滤条件"}, {&TabSheetTatol, "TabSheetTatol", u"汇总条件"}}) {
        *page = new QWidget(PageControl1);
        (*page)->setObjectName(QString::fromLatin1(name));
        new QVBoxLayout(*page);
        PageControl1->addTab(*page, QString::fromUtf16(caption));
    }
    columns->addWidget(PageControl1, 1);
    PageControl1->hide();
    // Runs for changes made by the program as well as by the user, so refilling the list also
    // moves m_pointedAt and the name fields.
    connect(Gridobject, &QListWidget::currentRowChanged, this, [this] {
        m_pointedAt = SelectedNumber();
        fillNameFromSelection();
    });
    // A double click answers the dialog only in choosing mode; in maintenance mode it does
    // nothing.
    connect(Gridobject, &QListWidget::itemDoubleClicked, this, [this] {
        if (m_choosing && SelectedNumber() > 0)
            choose(SelectedNumber());
    });

    BitBtn1New = AddButton(QStringLiteral("BitBtn1New"), QStringLiteral("新增"));
    CopyNewBtn = AddButton(QStringLiteral("CopyNewBtn"), QStringLiteral("复制新增"));
    BitBtn1 = AddButton(QStringLiteral("BitBtn1"), QStringLiteral("修改"));
    BitBtnDelete = AddButton(QStringLiteral("BitBtnDelete"), QStringLiteral("删除"));
    BitBtnTaxis = AddButton(QStringLiteral("BitBtnTaxis"), QStringLiteral("排序"));
    BitBtn11 = AddButton(QStringLiteral("BitBtn11"), QStringLiteral("确定"));
    BitBtnSaveMyReport = AddButton(QStringLiteral("BitBtnSaveMyReport"), QStringLiteral("设为我的报表"));
    BitBtnSaveMyReport->setToolTip(QStringLiteral("将自定义报表设置为我的报表"));
    // Hidden until AttachReportForm knows the login and can decide whether it is offered.
    BitBtnSaveMyReport->hide();
    connect(BitBtnSaveMyReport, &QPushButton::clicked, this, [this] { SaveMyReport(); });
    CloseFormBtn = AddButton(QStringLiteral("CloseFormBtn"), QStringLiteral("退出"));
    connect(CloseFormBtn, &QPushButton::clicked, this, [this] { setModalResult(mrCancel); });
    connect(btnCancel(), &QPushButton::clicked, this, [this] { setModalResult(mrCancel); });
    connect(BitBtnTaxis, &QPushButton::clicked, this, [this] { MoveLayoutUp(); });
    connect(BitBtnDelete, &QPushButton::clicked, this, [this] { DeleteLayout(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { ChangeLayout(); });
    connect(CopyNewBtn, &QPushButton::clicked, this, [this] { CopyNewLayout(); });
    connect(BitBtn1New, &QPushButton::clicked, this, [this] { NewLayout(); });
    connect(BitBtn11, &QPushButton::clicked, this, [this] {
        if (SelectedNumber() > 0)
            choose(SelectedNumber());
        else
            ShowMsgBox(this, QStringLiteral("请选择报表。"), HintCaption, MB_OK | MB_ICONINFORMATION, 0);
    });

    Actions = new TActionList(this, QStringLiteral("ReportEditActions"));
    Actions->setRightsFree(true);
    for (const auto& [name, caption] :
         {std::pair{"ActSetQueryCondition", u"设置"}, {"ActSetCollectCondition", u"设置"}, {"ActSetListFields", u"设置"}, {"ActSetFilterCon", u"设置"}}) {
        TAction* a = Actions->addAction(QString::fromLatin1(name), QString::fromUtf16(caption), -1, QKeySequence());
        const QString actionName = QString::fromLatin1(name);
        // The name is captured by value, because the loop variable is gone by the time the action
        // runs. RunStep maps it to a step of the wizard.
        a->OnExecute = [this, actionName](TAction*) { RunStep(actionName); };
    }
    Actions->findAction(QStringLiteral("ActSetQueryCondition"))->setToolTip(QStringLiteral("配置自定义报表查询条件"));
    Actions->findAction(QStringLiteral("ActSetCollectCondition"))->setToolTip(QStringLiteral("配置自定义报表汇总条件"));
    Actions->findAction(QStringLiteral("ActSetListFields"))->setToolTip(QStringLiteral("设置报表的显示字段"));
    Actions->findAction(QStringLiteral("ActSetFilterCon"))->setToolTip(QStringLiteral("设置过滤条件"));
    NameWindow = new TvqDialog(this);
    NameWindow->setObjectName(QStringLiteral("NameWindow"));
    auto* namePanel = new QFormLayout(NameWindow->ClientArea());
    NewName = new QLineEdit(NameWindow->ClientArea());
    NewName->setObjectName(QStringLiteral("NewName"));
    NewName->setMaxLength(50);
    NewNote = new QLineEdit(NameWindow->ClientArea());
    NewNote->setObjectName(QStringLiteral("NewNote"));
    namePanel->addRow(QStringLiteral("报表名称:"), NewName);
    namePanel->addRow(QStringLiteral("说明:"), NewNote);
    ReportAffirmBtn = NameWindow->AddButton(QStringLiteral("ReportAffirmBtn"), QStringLiteral("下一步"));
    connect(ReportAffirmBtn, &QPushButton::clicked, this, [this] { confirmName(); });
    // Closes only the name window; the maintenance window behind it stays open.
    connect(NameWindow->btnCancel(), &QPushButton::clicked, NameWindow, [this] { NameWindow->setModalResult(mrCancel); });
    NameWindow->resize(480, 120);
    NameWindow->hide();
    resize(520, FullHeight);
}

void TReportEditForm::buildOverview(QWidget* host)
{
    ItemScrollBox = new QScrollArea(host);
    ItemScrollBox->setObjectName(QStringLiteral("ItemScrollBox"));
    ItemScrollBox->setWidgetResizable(true);
    auto* folding = new QWidget(ItemScrollBox);
    folding->setObjectName(QStringLiteral("FoldingPnl"));
    auto* column = new QVBoxLayout(folding);
    column->setContentsMargins(0, 0, 0, 0);
    const QStringList conditionTitles{QStringLiteral("已选条件"), QStringLiteral("条件值"), QStringLiteral("默认/固定")};
    QueryTermGrid = overviewGrid(folding, "QueryTermGrid", conditionTitles);
    auto* collect = new QWidget(folding);
    auto* collectRow = new QHBoxLayout(collect);
    collectRow->setContentsMargins(0, 0, 0, 0);
    CollectResultGrid = overviewGrid(collect, "CollectResultGrid", {QStringLiteral("已选汇总条件"), QStringLiteral("固定")});
    clbLevelView = new QListWidget(collect);
    clbLevelView->setObjectName(QStringLiteral("clbLevelView"));
    clbLevelView->setMaximumWidth(120);
    clbLevelView->hide();
    collectRow->addWidget(CollectResultGrid, 1);
    collectRow->addWidget(clbLevelView);
    FieldResultGrid = overviewGrid(folding, "FieldResultGrid", {QStringLiteral("列表字段")});
    FilterConResultGrid = overviewGrid(folding, "FilterConResultGrid", conditionTitles);
    // Each row ties a section to the member that keeps it, its content and the action behind its
    // set button, so a new section needs a row here, an action in the constructor and an entry in
    // RunStep.
    const std::tuple<TFoldingSection**, const char*, const char16_t*, QWidget*, const char*> sections[] = {
        {&Item_1_Panel, "Item_1_Panel", u"查询条件", QueryTermGrid, "ActSetQueryCondition"},
        {&Item_2_Panel, "Item_2_Panel", u"汇总条件", collect, "ActSetCollectCondition"},
        {&Item_3_Panel, "Item_3_Panel", u"列表字段", FieldResultGrid, "ActSetListFields"},
        {&Item_4_Panel, "Item_4_Panel", u"过滤条件", FilterConResultGrid, "ActSetFilterCon"},
    };
    for (const auto& [section, name, caption, centre, action] : sections) {
        *section = new TFoldingSection(QString::fromLatin1(name), QString::fromUtf16(caption), centre, folding);
        column->addWidget(*section);
        const QString actionName = QString::fromLatin1(action);
        // The action is looked up by name at the click, because Actions does not exist yet when
        // the constructor calls this method.
        connect((*section)->SetButton, &QPushButton::clicked, this, [this, actionName] {
            if (TAction* a = Actions->findAction(actionName))
                a->Execute();
        });
    }
    column->addStretch(1);
    ItemScrollBox->setWidget(folding);
    // Moving through the summary rows changes the level list beside them; the row number is the
    // index into m_overviewLevels.
    connect(CollectResultGrid, &QTableWidget::currentCellChanged, this, [this](int row) { showLevels(row); });
    ExpRichEdit = new QTextEdit(host);
    ExpRichEdit->setObjectName(QStringLiteral("ExpRichEdit"));
    ExpRichEdit->setReadOnly(true);
}

int TReportEditForm::OverviewHeight() const
{
    // Without filter conditions the fourth section is not shown, so its height is taken off the
    // full height.
    const bool filters = m_wizard && m_wizard->HasFilterConditions();
    return filters ? FullHeight : FullHeight - Item_4_Panel->height();
}

void TReportEditForm::RefreshOverview()
{
    if (!m_wizard)
        return;
    // The layout the list window points at, listed here or not yet complete.
    const TLayoutOverview overview = m_wizard->Overview(m_pointedAt > 0 ? m_pointedAt : SelectedNumber());
    showOverview(overview);
}

// Fills the grids from one overview and then sets what may be clicked. It needs the wizard, which
// RefreshOverview has checked before calling.
void TReportEditForm::showOverview(const TLayoutOverview& overview)
{
    fillConditions(*QueryTermGrid, overview.Query);
    fillConditions(*FilterConResultGrid, overview.Filter);
    std::vector<QStringList> summary;
    // Rebuilt in step with the summary rows and before the grid is filled, so that a cell change
    // raised during filling finds levels that match its row.
    m_overviewLevels.clear();
    for (const TOverviewSummary& s : overview.Summary) {
        summary.push_back({s.Caption, s.Fixed ? QStringLiteral("固定条件") : QString()});
        m_overviewLevels.emplace_back(s.Fixed, s.Levels);
    }
    fillGrid(*CollectResultGrid, summary);
    std::vector<QStringList> columns;
    for (const QString& title : overview.Columns)
        columns.push_back({title});
    fillGrid(*FieldResultGrid, columns);
    clbLevelView->hide();
    overview.Describe(*ExpRichEdit);
    const bool filters = m_wizard->HasFilterConditions();
    Item_4_Panel->setVisible(filters);
    // The steps work on the layout the report shows.
    const bool onCurrent = overview.Number > 0 && overview.Number == m_current && m_mayEdit && !m_choosing;
    for (TFoldingSection* section : {Item_1_Panel, Item_2_Panel, Item_3_Panel, Item_4_Panel})
        section->SetButton->setEnabled(onCurrent);
}

void TReportEditForm::showLevels(int row)
{
    // A fixed row's levels beside the grid; they are looked at here, not changed.
    clbLevelView->clear();
    // Only a fixed summary condition has its levels shown. The range check also covers row -1,
    // which the grid reports when it has no current cell.
    if (row < 0 || row >= int(m_overviewLevels.size()) || !m_overviewLevels[size_t(row)].first) {
        clbLevelView->hide();
        return;
    }
    for (const QString& level : m_overviewLevels[size_t(row)].second) {
        auto* entry = new QListWidgetItem(level, clbLevelView);
        // Enabled without the user-checkable flag: the ticks are visible but cannot be changed by
        // a click.
        entry->setFlags(Qt::ItemIsEnabled);
        entry->setCheckState(Qt::Checked);
    }
    clbLevelView->setVisible(clbLevelView->count() > 0);
}

void TReportEditForm::FormShow()
{
    TvqDialog::FormShow();
    // The sheets are borrowed once per showing, and not in choosing mode. The snapshot is taken
    // first, while the report form still has its sheets, so that the picture covering the form
    // shows them.
    if (m_form && !m_choosing && m_sheets.Empty()) {
        m_sheetCover = m_form->ShowSnapshotOverlay();
        m_sheets.Lend(m_form->TabSheet1, TabSheetFilter);
        m_sheets.Lend(m_form->TabSheet2, TabSheetTatol);
        PageControl1->setCurrentWidget(TabSheetFilter);
        PageControl1->show();
    }
    // isHidden() tells whether the control itself was hidden, even while the dialog is not yet on
    // screen, where isVisible() would be false in any case.
    resize(PageControl1->isHidden() ? 520 : 1040, OverviewHeight());
    RefreshOverview();
}

void TReportEditForm::hideEvent(QHideEvent* event)
{
    // The sheets go back to the report form before its cover is dropped, so the form is whole
    // again when it is seen. This runs on every hide, whatever way the dialog was closed.
    m_sheets.GiveBack();
    m_sheetCover.reset();
    PageControl1->hide();
    TvqDialog::hideEvent(event);
}

TReportEditForm::~TReportEditForm() = default;

// Ties the window to one report form; further calls return at once. The wizard's sources are
// mostly pointers into the form and the template store, so both must outlive this window.
void TReportEditForm::AttachReportForm(TvqReportFormExtend& form, TReportTemplate& layouts)
{
    if (m_form)
        return;
    m_form = &form;
    m_template = &layouts;
    setDataModule(form.DataModule());
    TLayoutSources sources;
    sources.Template = &layouts;
    sources.QueryGroup = &form.QueryGroups;
    sources.FilterGroup = &form.FilterGroups;
    sources.GroupItems = &form.GroupItems;
    sources.Grid = form.ReportList;
    sources.ColumnGroups = form.GroupProcess.get();
    sources.ReportFixedFields = layouts.InitialFixedGroupFields();
    TvqReportFormExtend* report = &form;
    sources.GroupItemsChanged = [report] {
        // The selection box may not exist yet when the wizard changes the group items, hence the
        // test at the time of the call.
        if (report->frmSelectBox)
            report->frmSelectBox->RefreshLists();
    };
    sources.OfferedQueryConditions = m_shownConditions;
    sources.ConfigureQueryConditions = [this] { return configureQueryConditions(); };
    // No value means the operator left the summary setting without accepting it, which differs
    // from an accepted empty list.
    sources.ConfigureSummary = [report]() -> std::optional<QStringList> {
        if (!report->VQ_2_ActCollectConIndivExecute())
            return std::nullopt;
        return report->ShownSummaryFields;
    };
    m_wizard = std::make_unique<TLayoutWizard>(sources, this);
    const TvqDM* dm = form.DataModule();
    // Offered to login 1, or to everybody when function 122 is in use; without a data module it
    // stays hidden.
    BitBtnSaveMyReport->setVisible(dm && (dm->LoginInfo.LoginID == 1 || IsFunctionInUse(QStringLiteral("122"))));
}

bool TReportEditForm::SaveMyReport()
{
    const int number = SelectedNumber();
    if (number <= 0) {
        ShowMsgBox(this, QStringLiteral("没有可以设置的报表！"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION, 0);
        return false;
    }
    // An entry is the layout number followed by a fixed 6: layout 12 gives "12,6".
    const QStringList entries{QStringLiteral("%1,6").arg(number)};
    if (RunMyReports) {
        RunMyReports(entries);
        return true;
    }
    // The window is looked for among the direct children and reused, so repeated use does not pile
    // up windows. The result is true once it has been shown, whatever the user did in it.
    auto* window = findChild<TMyReportMesBoxFrm*>(QString(), Qt::FindDirectChildrenOnly);
    if (!window)
        window = new TMyReportMesBoxFrm(this);
    window->Reports = entries;
    window->ShowModal();
    return true;
}

// Reads the layouts again and rebuilds the list, selecting the report's current layout or, if that
// is not listed, the first row. An earlier selection is lost, so callers that want another row
// call SelectTemplate afterwards.
void TReportEditForm::RefreshList()
{
    Gridobject->clear();
    if (!m_template)
        return;
    m_template->Reload();
    for (const TLayoutRow& row : m_template->Layouts()) {
        auto* item = new QListWidgetItem(row.HandlerName.trimmed().isEmpty() ? row.Name : QStringLiteral("%1（%2）").arg(row.Name, row.HandlerName.trimmed()), Gridobject);
        item->setData(Qt::UserRole, row.No);
        item->setToolTip(row.Note);
        if (row.No == m_current)
            Gridobject->setCurrentItem(item);
    }
    if (!Gridobject->currentItem() && Gridobject->count() > 0)
        Gridobject->setCurrentRow(0);
    fillNameFromSelection();
}

// Returns 0 when no row is current, which is why callers test for a number above 0.
int TReportEditForm::SelectedNumber() const
{
    const QListWidgetItem* item = Gridobject->currentItem();
    return item ? item->data(Qt::UserRole).toInt() : 0;
}

void TReportEditForm::fillNameFromSelection()
{
    const TLayoutRow* row = m_template ? m_template->FindLayout(SelectedNumber()) : nullptr;
    ReportName->setText(row ? row->Name : QString());
    AboutReport->setText(row ? row->Note : QString());
    // Read only while it is seen: a hidden window's list moves with the list window's rows.
    if (isVisible())
        RefreshOverview();
}

void TReportEditForm::SelectTemplate(int number)
{
    // Set before the search, so a number that is not in the list still decides which layout the
    // overview shows.
    m_pointedAt = number;
    for (int i = 0; i < Gridobject->count(); ++i)
        if (Gridobject->item(i)->data(Qt::UserRole).toInt() == number) {
            Gridobject->setCurrentRow(i);
            break;
        }
    fillNameFromSelection();
}

// Call it after SetMaintenanceMode, which sets the same buttons and fields from the right to edit
// alone and would undo a view-only state. Turning view-only off gives back no more than that right
// allows.
void TReportEditForm::SetViewOnly(bool on)
{
    for (QPushButton* b : {BitBtn1New, CopyNewBtn, BitBtn1, BitBtnDelete, BitBtnTaxis})
        b->setVisible(!on && m_mayEdit && !m_choosing);
    ReportName->setReadOnly(on || !m_mayEdit);
    AboutReport->setReadOnly(on || !m_mayEdit);
}

int TReportEditForm::runNameWindow(const QString& caption)
{
    NameWindow->setCaption(caption);
    // Result and m_named are reset before each run, so an earlier OK cannot count for a run that
    // the user cancels.
    NameWindow->setModalResult(mrNone);
    m_named = 0;
    return RunNameWindow ? RunNameWindow(*this) : NameWindow->ShowModal();
}

bool TReportEditForm::ActionNewExecute()
{
    if (!mayWrite())
        return false;
    NewName->clear();
    NewNote->clear();
    // Also handed to the wizard, which can thus ask for the name again. Both texts go in and come
    // out through the references, so what the user typed is kept even when the window is
    // cancelled.
    const auto nameStep = [this](QString& name, QString& note) {
        m_nameMode = 1;
        NewName->setText(name);
        NewNote->setText(note);
        const int result = runNameWindow(QStringLiteral("新增报表"));
        m_nameMode = 0;
        name = NewName->text().trimmed();
        note = NewNote->text().trimmed();
        return result == mrOk && m_named > 0;
    };
    QString name, note;
    if (!nameStep(name, note))
        return false;
    // The layout is written by the wizard; a number of 0 or less means none was made, and list and
    // selection stay as they are.
    const int number = m_wizard->RunNew(name, note, nameStep);
    if (number <= 0)
        return false;
    RefreshList();
    SelectTemplate(number);
    return true;
}

// Copies the selected layout under a name asked for in the name window. The copy itself is made in
// confirmName, so here only the mode, the source number and the suggested texts are prepared: "日报"
// is offered as "日报（复制）".
bool TReportEditForm::ActiCopyNewExecute()
{
    if (!mayWrite() || !selectedOrRefuse())
        return false;
    m_nameMode = 2;
    m_copySource = SelectedNumber();
    const TLayoutRow* source = m_template->FindLayout(m_copySource);
    NewName->setText(source ? source->Name + QStringLiteral("（复制）") : QString());
    NewNote->setText(source ? source->Note : QString());
    const int result = runNameWindow(QStringLiteral("复制新增报表"));
    m_nameMode = 0;
    return result == mrOk && m_named > 0;
}

// Name and note must both be filled, and the name must differ from each listed layout's name. The
// comparison ignores spaces at the ends but not upper and lower case. A refusal is shown over the
// name window, which stays open for correction.
bool TReportEditForm::validName(const QString& name, const QString& note)
{
    QString refusal;
    if (name.isEmpty())
        refusal = QStringLiteral("报表名称不允许为空。");
    else if (note.isEmpty())
        refusal = QStringLiteral("报表说明不允许为空。");
    else
        for (const TLayoutRow& row : m_template->Layouts())
            if (row.Name.trimmed() == name)
                refusal = QStringLiteral("已经存在相同名称的报表，报表名称不允许重复。");
    if (refusal.isEmpty())
        return true;
    ShowMsgBox(NameWindow, refusal, HintCaption, MB_OK | MB_ICONINFORMATION, 0);
    return false;
}

void TReportEditForm::confirmName()
{
    const QString name = NewName->text().trimmed();
    const QString note = NewNote->text().trimmed();
    if (!m_template || !validName(name, note))
        return;
    // Here m_named is only a mark that the name was accepted and not a layout number;
    // ActionNewExecute tests it together with mrOk.
    if (m_nameMode == 1) {
        // A new layout is written by the last step of the wizard, not here.
        m_named = 1;
        NameWindow->setModalResult(mrOk);
        return;
    }
    // In copy mode this is the new layout's number. If it is 0 or less the window stays open, as
    // no result is set.
    m_named = m_nameMode == 2 ? m_template->CopyTemplate(m_copySource, name, note) : 0;
    if (m_named <= 0)
        return;
    // The list is read again first, since SelectTemplate can only select a row that is already
    // there.
    RefreshList();
    SelectTemplate(m_named);
    NameWindow->setModalResult(mrOk);
}

// Turns the window into a plain picker with read-only names and no editing buttons. The result
// tells the opener whether there is any layout to choose from.
bool TReportEditForm::SetChoosingMode()
{
    m_choosing = true;
    m_chosen = 0;
    for (QPushButton* b : {BitBtn1New, CopyNewBtn, BitBtn1, BitBtnDelete, BitBtnTaxis})
        b->hide();
    BitBtn11->show();
    CloseFormBtn->hide();
    btnCancel()->show();
    Gridobject->show();
    ReportName->setReadOnly(true);
    AboutReport->setReadOnly(true);
    RefreshList();
    return Gridobject->count() > 0;
}

void TReportEditForm::SetMaintenanceMode(bool mayEdit)
{
    // Mode and right are set before RefreshList, because the overview it may refresh enables the
    // set buttons by them.
    m_choosing = false;
    m_mayEdit = mayEdit;
    for (QPushButton* b : {BitBtn1New, CopyNewBtn, BitBtn1, BitBtnDelete, BitBtnTaxis})
        b->setVisible(mayEdit);
    BitBtn11->hide();
    CloseFormBtn->show();
    btnCancel()->hide();
    // The list window shows the layouts; this window shows the chosen one.
    Gridobject->hide();
    ReportName->setReadOnly(!mayEdit);
    AboutReport->setReadOnly(!mayEdit);
    RefreshList();
}

void TReportEditForm::SetShownQueryConditions(const QString& commaList)
{
    // Empty parts are dropped, so "a,,b" gives two names. The list is kept even without a wizard,
    // and AttachReportForm passes it on later, so the two calls may come in either order.
    m_shownConditions = commaList.split(QLatin1Char(','), Qt::SkipEmptyParts);
    if (m_wizard)
        m_wizard->SetOfferedQueryConditions(m_shownConditions);
}

// Opens the condition setting window and returns the new list for the wizard, or no value when it
// is not accepted, in which case m_shownConditions is unchanged.
std::optional<QStringList> TReportEditForm::configureQueryConditions()
{
    if (!m_form)
        return std::nullopt;
    if (!m_querySetting) {
        m_querySetting = std::make_unique<TQueryConSettingForm>(this);
        m_querySetting->setDataModule(m_form->DataModule());
        m_querySetting->ObjectNo = QString::number(m_form->ObjectNo);
        m_querySetting->ConditionGroups = &m_form->QueryGroups;
    }
    // The window is made only once, but the right and the list can change between openings and are
    // therefore set each time. ConditionGroups, set above, is needed by SetConditions.
    m_querySetting->CanConfigure = m_form->MayConfigureQuery;
    m_querySetting->SetConditions(m_shownConditions.join(QLatin1Char(',')));
    const int result = m_form->RunQuerySettingWindow ? m_form->RunQuerySettingWindow(*m_querySetting) : m_querySetting->ShowModal();
    if (result != mrOk)
        return std::nullopt;
    m_shownConditions = FieldListEntries(m_querySetting->QueryCondIndividuation);
    return m_shownConditions;
}

void TReportEditForm::SetCurrentLayout(const QString& text)
{
    // Takes the form that Answer gives: "12=TRUE" is layout 12, changed; "12" alone is layout 12,
    // unchanged. Text that is no number becomes 0, meaning no current layout.
    m_current = text.section(QLatin1Char('='), 0, 0).trimmed().toInt();
    m_currentChanged = text.section(QLatin1Char('='), 1).trimmed().toUpper() == u"TRUE";
}

QString TReportEditForm::Answer() const
{
    // The mixed case of "=TRUE" and "=False" does no harm on the way back, as SetCurrentLayout
    // compares in upper case.
    return QString::number(m_current) + (m_currentChanged ? QStringLiteral("=TRUE") : QStringLiteral("=False"));
}

void TReportEditForm::choose(int number)
{
    m_chosen = number;
    setModalResult(mrOk);
}

// Besides the right to edit, this checks that template and form are attached. The writing methods
// rely on it and use both pointers afterwards without a test of their own.
bool TReportEditForm::mayWrite()
{
    if (m_mayEdit && m_template && m_form)
        return true;
    ShowMsgBox(this, QStringLiteral("您没有维护自定义报表的权限。"), HintCaption, MB_OK | MB_ICONINFORMATION, 0);
    return false;
}

bool TReportEditForm::selectedOrRefuse()
{
    if (SelectedNumber() > 0)
        return true;
    ShowMsgBox(this, QStringLiteral("请选择自定义报表。"), HintCaption, MB_OK | MB_ICONINFORMATION, 0);
    return false;
}

void TReportEditForm::saveState(int number)
{
    // SaveSettings works from the template's members, so the condition order is taken from the
    // form and the flag set before the call.
    m_template->ConditionOrder = m_form->CurrentConditionOrder();
    m_template->ChosenGroupsFixed = true;
    try {
        m_template->SaveSettings(number);
    } catch (...) {
        // The flag holds for this one save only. It is cleared on failure too, before the error
        // goes on to the caller, so that a later save does not find it still set.
        m_template->ChosenGroupsFixed = false;
        throw;
    }
    m_template->ChosenGroupsFixed = false;
}

bool TReportEditForm::NewLayout()
{
    if (!mayWrite())
        return false;
    return ActionNewExecute();
}

// Copies at once, without the name window, using the texts in the name fields. If the name was
// left as it is, "（复制）" is added to tell the copy from its source.
bool TReportEditForm::CopyNewLayout()
{
    if (!mayWrite() || !selectedOrRefuse())
        return false;
    const TLayoutRow* source = m_template->FindLayout(SelectedNumber());
    QString name = ReportName->text().trimmed();
    if (source && name == source->Name)
        name = source->Name + QStringLiteral("（复制）");
    if (m_template->CopyTemplate(SelectedNumber(), name, AboutReport->text().trimmed()) == 0)
        return false;
    RefreshList();
    return true;
}

bool TReportEditForm::ChangeLayout()
{
    if (!mayWrite() || !selectedOrRefuse())
        return false;
    const QString name = ReportName->text().trimmed();
    if (name.isEmpty()) {
        ShowMsgBox(this, QStringLiteral("请输入报表名称。"), HintCaption, MB_OK | MB_ICONINFORMATION, 0);
        return false;
    }
    const int number = SelectedNumber();
    const TLayoutRow* row = m_template->FindLayout(number);
    // The header is written as a whole, so the viewers are read from the existing row and passed
    // back; leaving them empty would drop the stored list.
    m_template->SaveHeader(number, name, row ? row->Viewers : QString(), AboutReport->text().trimmed());
    // Saves the report form's present settings into the selected layout, which need not be the one
    // the report shows.
    saveState(number);
    // The mark is only ever added here: saving another layout does not clear an earlier change to
    // the current one.
    m_currentChanged = m_currentChanged || number == m_current;
    RefreshList();
    return true;
}

bool TReportEditForm::DeleteLayout()
{
    if (!mayWrite() || !selectedOrRefuse())
        return false;
    const TLayoutRow* row = m_template->FindLayout(SelectedNumber());
    // Cancel is the default button, so pressing Enter by mistake deletes nothing.
    if (ShowMsgBox(this, QStringLiteral("确定要删除自定义报表“%1”吗？").arg(row ? row->Name : QString()), HintCaption,
                   MB_OKCANCEL | MB_DEFBUTTON2 | MB_ICONQUESTION, 0) != IDOK)
        return false;
    m_template->DeleteTemplate(SelectedNumber());
    RefreshList();
    // Sent after the list has been rebuilt, so a receiver that looks at this window no longer
    // finds the old rows.
    emit TemplateDiscarded();
    return true;
}

bool TReportEditForm::MoveLayoutUp()
{
    if (!mayWrite() || !selectedOrRefuse())
        return false;
    const int row = Gridobject->currentRow();
    // The first row cannot move up; the test also covers -1, no row, and keeps the index row - 1
    // below in range.
    if (row <= 0)
        return false;
    std::vector<int> order;
    for (int i = 0; i < Gridobject->count(); ++i)
        order.push_back(Gridobject->item(i)->data(Qt::UserRole).toInt());
    // With layouts 5, 8, 3 and the last row current, the order becomes 5, 3, 8, and the whole
    // order is stored.
    std::swap(order[size_t(row)], order[size_t(row - 1)]);
    m_template->SetListOrder(order);
    // After the swap the moved layout stands one row higher. Its number is needed because
    // RefreshList selects the report's current layout, and the moved one must stay selected for a
    // further move.
    const int number = order[size_t(row - 1)];
    RefreshList();
    SelectTemplate(number);
    return true;
}

// Runs one wizard step on the layout the report shows, whatever row is selected. Without a current
// layout or an attached form it returns false silently; a missing right gets a message from
// mayWrite.
bool TReportEditForm::RunStep(const QString& actionName)
{
    if (m_current <= 0 || !m_template || !m_form)
        return false;
    if (!mayWrite())
        return false;
    static const QHash<QString, TLayoutWizard::TStep> steps{{QStringLiteral("ActSetQueryCondition"), TLayoutWizard::QueryStep},
                                                            {QStringLiteral("ActSetCollectCondition"), TLayoutWizard::SummaryStep},
                                                            {QStringLiteral("ActSetListFields"), TLayoutWizard::ListFieldStep},
                                                            {QStringLiteral("ActSetFilterCon"), TLayoutWizard::FilterStep}};
    const auto step = steps.constFind(actionName);
    // An unknown action name and a step that was not completed both end here, leaving the changed
    // mark as it was.
    if (step == steps.constEnd() || !m_wizard->RunStep(*step, m_current))
        return false;
    m_currentChanged = true;
    return true;
}

} // namespace orvia
