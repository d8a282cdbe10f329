/*
 * Runs the entry form of a bill whose lines lie in a grid. Signals of the lines' data source lead
 * to updateAppendDetail, which decides whether another line may be added; keys and focus reach the
 * grid's handling through eventFilter; title clicks sort and renumber the lines. The flag
 * m_checkingLines keeps a scan of the lines from starting another, and m_appendDetailRuns tells
 * whether that scan may post the open line. SetBillMode moves the grid between its own page and
 * the master panel, and SetFormState opens or locks it for entry.
 */
#include "framework/forms/TvqInputForm.h"

#include "framework/controls/GridRoutines.h"
#include "framework/forms/BillPrinting.h"
#include "framework/print/TBillPrintTemplate.h"
#include "framework/print/TPrintTemplate.h"
#include "framework/forms/input/TColumnFillDown.h"
#include "framework/forms/input/TDetailPageControl.h"
#include "framework/forms/input/TInputGridList.h"
#include "framework/forms/input/TStockActions.h"
#include "platform/ui/grid/GridColumnAutoFit.h"
#include "platform/ui/grid/GridSelect.h"

#include "framework/data/datamodules/TvqDM.h"
#include "platform/ui/MessageBox.h"
#include "platform/db/Field.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Action.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/grid/DBGrid.h"

#include <QCheckBox>
#include <QEvent>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QKeyEvent>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QVBoxLayout>

namespace orvia {

namespace {

bool isEntering(uint8_t state) { return state == FormStates::Append || state == FormStates::Edit; }

bool editing(const TDataSet& ds) { return ds.State() == dsEdit || ds.State() == dsInsert; }

} // namespace

TvqInputForm::TvqInputForm(const TBillFormDescriptor& descriptor, QWidget* parent)
    : TvqBaseInputForm(descriptor, parent), m_stock(std::make_unique<TStockActions>(*this))
{
    setWindowTitle(QStringLiteral("录入界面"));
    m_checkPanel = new QWidget(ClientArea());
    m_checkPanel->setObjectName(QStringLiteral("CheckPanel"));
    auto* row = new QHBoxLayout(m_checkPanel);
    row->setContentsMargins(4, 2, 4, 2);
    m_contAppend = new QCheckBox(QStringLiteral("连续录入"), m_checkPanel);
    m_contAppend->setObjectName(QStringLiteral("ContAppendBox"));
    row->addWidget(m_contAppend);
    row->addStretch();
    static_cast<QVBoxLayout*>(ClientArea()->layout())->addWidget(m_checkPanel);
    m_checkPanel->hide();
    // The strip under the bill for heirs' status controls (its controls print under the lines).
    m_panBottom = new QFrame(ClientArea());
    m_panBottom->setObjectName(QStringLiteral("panBottom"));
    auto* bottom = new QHBoxLayout(m_panBottom);
    bottom->setContentsMargins(0, 0, 0, 0);
    m_panStatusBar = new QFrame(m_panBottom);
    m_panStatusBar->setObjectName(QStringLiteral("panStatusBar"));
    new QHBoxLayout(m_panStatusBar);
    bottom->addWidget(m_panStatusBar);
    static_cast<QVBoxLayout*>(ClientArea()->layout())->addWidget(m_panBottom);
    m_panBottom->hide();
    if (TDBGrid* grid = DetailGrid()) {
        makeDetailPages(*grid);
        grid->installEventFilter(this);
        grid->viewport()->installEventFilter(this);
        // Sorting and its title mark are done by this form, through gridTitleClick and
        // GridCalcTitleImage, so the grid's own marking is switched off.
        grid->AutoSortMarking = false;
        grid->OnTitleClick = [this](TColumn& column) { gridTitleClick(column.FieldName()); };
        grid->OnCalcTitleImage = [this](const TColumn& column, int marker) { return GridCalcTitleImage(column, marker); };
        // "新增" of the lines follows every change of them.
        for (auto signal : {&TDataSource::dataSetChanged, &TDataSource::stateChanged, &TDataSource::activeChanged})
            connect(DataSourceDetail(), signal, this, [this] { updateAppendDetail(); });
        connect(DataSourceDetail(), &TDataSource::fieldChanged, this, [this] { updateAppendDetail(); });
    }
    const struct {
        const char *name, *caption;
        void (TvqInputForm::*work)();
    } depot[] = {{"ActInDepot", "入库", &TvqInputForm::ActInDepotExecute},
                 {"ActCancelInDepot", "取消入库", &TvqInputForm::ActCancelInDepotExecute},
                 {"ActOutDepot", "出库", &TvqInputForm::ActOutDepotExecute},
                 {"ActCancelOutDepot", "取消出库", &TvqInputForm::ActCancelOutDepotExecute},
                 {"ActOutInDepot", "出入库", &TvqInputForm::ActOutInDepotExecute},
                 {"ActCancelOutInDepot", "取消出入库", &TvqInputForm::ActCancelOutInDepotExecute}};
    // Run as an action, "新增" of the lines may post the line being entered to look for an empty one.
    if (TAction* add = Action(QStringLiteral("actAppendDetail")))
        add->OnExecute = [this, work = add->OnExecute](TAction* a) {
            m_appendDetailRuns = true;
            // The guard also resets the flag when the work throws; left set, it would let a later
            // check post the line being entered.
            const auto done = qScopeGuard([this] { m_appendDetailRuns = false; });
            work(a);
        };
    for (const auto& d : depot) {
        TAction* a = ActionList()->addAction(QString::fromLatin1(d.name), QString::fromUtf8(d.caption), 0);
        // The table is local to the constructor, so the handler keeps a copy of the member pointer
        // and no reference to the entry.
        a->OnExecute = [this, work = d.work](TAction*) { (this->*work)(); };
    }
    // What follows the list's row is read once the list stops moving.
    TimerRefresh()->setInterval(300);
    datasetResult.AfterScroll.add([this](TDataSet&) {
        // Starting a running timer begins its 300 ms again, so scrolls 100 ms apart lead to one
        // read, 300 ms after the last. In the NoBill state a closed or empty list starts nothing.
        if (FormState != FormStates::NoBill || (datasetResult.Active() && !datasetResult.IsEmpty())) TimerRefresh()->start();
    });
}

void TvqInputForm::TimerRefreshTimer()
{
    // Stopped first, so that one start gives one read, also when the read below fails.
    TimerRefresh()->stop();
    if (!GetRule()) return;
    try {
        GetRule()->QueryResultDetail();
    } catch (const std::exception& e) {
        ShowOperateError(e);
    }
}

int TvqInputForm::GridCalcTitleImage(const TColumn& column, int marker) const
{
    // The lines' order is the form's: only the field it sorted last shows it,
    // also where the rows follow their numbers (lookup and product columns).
    if (m_sortedField.isEmpty()) return marker;
    if (column.FieldName().compare(m_sortedField, Qt::CaseInsensitive) != 0) return 0;
    // A first title click sets "UP" and gives 1, the next sets "DOWN" and gives -1.
    return !m_sortDirection.isEmpty() && m_sortDirection != u"DOWN" ? 1 : -1;
}

// Defined here, where TStockActions is a complete type, because destroying the unique_ptr member
// has to delete one.
TvqInputForm::~TvqInputForm() = default;

void TvqInputForm::FormCreate()
{
    TvqBaseInputForm::FormCreate();
    // The test of m_autoFit keeps a second call from putting another fitter on the same grid.
    if (TDBGrid* grid = DetailGrid(); grid && !m_autoFit) {
        m_autoFit = new TGridColumnAutoFit(grid, DataModule());
        // What is typed into a line widens its column at once.
        m_autoFit->FitChangedFields(true);
        InitGridAutoFit(*m_autoFit);
    }
}

// Mode 1 shows the grid as a row of the master panel, mode 2 shows it in its own place, and other
// modes put it back there but hide it. Without a grid or a master panel only the base form's part
// runs.
void TvqInputForm::SetBillMode(uint8_t mode)
{
    TvqBaseInputForm::SetBillMode(mode);
    TDBGrid* grid = DetailGrid();
    if (!grid || !panSingleTable()) return;
    // The grid's place is recorded once, before its first move, because its parent and index can
    // no longer be asked for once it lies on the panel. After makeDetailPages that parent is the
    // first page, and the index is the one in that page's layout.
    if (!m_gridHome) {
        m_gridHome = grid->parentWidget();
        if (auto* split = qobject_cast<QSplitter*>(m_gridHome)) m_gridHomeIndex = split->indexOf(grid);
        else if (m_gridHome && m_gridHome->layout()) m_gridHomeIndex = m_gridHome->layout()->indexOf(grid);
    }
    auto* panel = static_cast<QFormLayout*>(panSingleTable()->layout());
    const bool onPanel = grid->parentWidget() == panSingleTable();
    if (mode == 1) {
        // The lines' grid becomes part of the master panel.
        if (!onPanel) panel->addRow(grid);
        grid->show();
        if (m_panDetail) m_panDetail->hide();
        return;
    }
    // The way back has to match the kind of parent recorded: a splitter or a box layout takes the
    // grid at its old index, while another parent just gets it as a child. Going from mode 1 to
    // mode 2 takes this path and then shows the grid and the detail pages again.
    if (onPanel) {
        panel->removeWidget(grid);
        if (auto* split = qobject_cast<QSplitter*>(m_gridHome)) split->insertWidget(m_gridHomeIndex, grid);
        else if (auto* box = m_gridHome ? qobject_cast<QBoxLayout*>(m_gridHome->layout()) : nullptr)
            box->insertWidget(m_gridHomeIndex, grid);
        else grid->setParent(m_gridHome);
    }
    grid->setVisible(mode == 2);
    if (m_panDetail) m_panDetail->setVisible(mode == 2);
}

void TvqInputForm::makeDetailPages(TDBGrid& grid)
{
    // The lines' grid lies on the first page ("明细记录") of the detail pages, in the grid's place.
    m_panDetail = new QFrame;
    m_panDetail->setObjectName(QStringLiteral("panDetail"));
    auto* box = new QVBoxLayout(m_panDetail);
    box->setContentsMargins(0, 0, 0, 0);
    m_pgCtlDetail = new TDetailPageControl(m_panDetail);
    m_pgCtlDetail->setObjectName(QStringLiteral("PgCtlDetail"));
    // One page shows no tab; heirs' pages bring the tabs.
    m_pgCtlDetail->setTabBarAutoHide(true);
    box->addWidget(m_pgCtlDetail);
    auto* sheet = new QWidget(m_pgCtlDetail);
    sheet->setObjectName(QStringLiteral("TabSheet1"));
    auto* onSheet = new QVBoxLayout(sheet);
    onSheet->setContentsMargins(0, 0, 0, 0);
    // The splitter index must be read while the grid is still in the splitter. The new frame goes
    // in at that index, and the grid then leaves for the page.
    if (auto* split = qobject_cast<QSplitter*>(grid.parentWidget())) split->insertWidget(split->indexOf(&grid), m_panDetail);
    else m_panDetail->setParent(grid.parentWidget());
    grid.setParent(sheet);
    onSheet->addWidget(&grid);
    // Giving a widget a new parent hides it in Qt, so it has to be shown again.
    grid.show();
    m_pgCtlDetail->addTab(sheet, QStringLiteral("明细记录"));
    // Connected after the first page is added, since adding that page already changes the current
    // index from -1 to 0 and would call SendListInfo during construction.
    connect(m_pgCtlDetail, &QTabWidget::currentChanged, this, [this](int index) {
        if (index == 0) SendListInfo(1);
    });
}

void TvqInputForm::FormShow()
{
    TvqBaseInputForm::FormShow();
    if (FirstShow())
        // The title strip ends at the very bottom, the status strip above it.
        if (auto* client = qobject_cast<QBoxLayout*>(ClientArea()->layout()))
            for (QWidget* strip : {static_cast<QWidget*>(m_panBottom), static_cast<QWidget*>(panTitle())}) {
                client->removeWidget(strip);
                client->addWidget(strip);
            }
    // The status strip shows while heirs put controls on it.
    m_panBottom->setVisible(!m_panStatusBar->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).isEmpty());
}

void TvqInputForm::FillPrintTemplateHead(print::TBillPrintTemplate& printTemplate)
{
    TvqBaseInputForm::FillPrintTemplateHead(printTemplate);
    printTemplate.AddControlElements(m_panStatusBar, 800, 9500);
}

bool TvqInputForm::GetContinueAppend() const { return m_contAppend->isChecked(); }

void TvqInputForm::SetFormState(uint8_t state)
{
    TvqBaseInputForm::SetFormState(state);
    if (TDBGrid* grid = DetailGrid()) {
        // Outside Append and Edit the grid selects whole rows and is read-only. The read-only flag
        // also makes mayAppendLines refuse new lines.
        grid->SetRowSelect(!isEntering(state));
        grid->SetReadOnly(!isEntering(state));
    }
    m_checkPanel->setVisible(state == FormStates::Append);
    m_stock->Enable();
}

// ------------------------------------------------------------------ stock in and out

void TvqInputForm::GetDepotBill(int, QString& blKindNo, QString& blNo)
{
    // Cleared first, so that an empty blNo tells the caller there is no bill: no rule, a closed or
    // empty list, or a list without the field BlNo.
    blKindNo.clear();
    blNo.clear();
    if (!GetRule() || !datasetResult.Active() || datasetResult.IsEmpty()) return;
    if (const TField* no = datasetResult.FindField(QStringLiteral("BlNo"))) {
        blKindNo = GetRule()->BlKindNo();
        blNo = no->AsString();
    }
}

TDepotBillState TvqInputForm::DepotBillState()
{
    TDepotBillState b;
    QString no;
    GetDepotBill(0, b.kind, no);
    const bool rows = datasetResult.Active() && !datasetResult.IsEmpty();
    // A bill can be a source only while it is not being entered, and only if the list has a
    // current row with a bill number and carries the field BlProcStateNo.
    b.sourceBill = !isEntering(FormState) && rows && !no.isEmpty() && datasetResult.FindField(QStringLiteral("BlProcStateNo"));
    if (!rows) return b;
    auto text = [this](const char* f) {
        const TField* field = datasetResult.FindField(QString::fromLatin1(f));
        return field ? field->AsString() : QString();
    };
    // Keeps a missing field apart from an empty one: a list without the field gives nullopt, a
    // NULL in it gives 0. The text reader above gives an empty string for a missing field.
    auto state = [this](const char* f) -> std::optional<int> {
        const TField* field = datasetResult.FindField(QString::fromLatin1(f));
        if (!field) return std::nullopt;
        return field->IsNull() ? 0 : field->AsInteger();
    };
    b.actState = text("BlActStateNo");
    b.procState = text("BlProcStateNo");
    b.inState = state("InDepotStateNo");
    b.outState = state("OutDepotStateNo");
    return b;
}

// The argument of StockMove and StockCancel is 0 for stock in and 1 for stock out; the combined
// actions have calls of their own.
void TvqInputForm::ActInDepotExecute() { m_stock->StockMove(0); }
void TvqInputForm::ActOutDepotExecute() { m_stock->StockMove(1); }
void TvqInputForm::ActOutInDepotExecute() { m_stock->OutIn(); }
void TvqInputForm::ActCancelInDepotExecute() { m_stock->StockCancel(0); }
void TvqInputForm::ActCancelOutDepotExecute() { m_stock->StockCancel(1); }
void TvqInputForm::ActCancelOutInDepotExecute() { m_stock->CancelOutIn(); }

QString TvqInputForm::GetCheckedKeyList()
{
    if (!GridSelect) return {};
    if (GridSelect->SelectedCount() > 0) return GridSelect->GetSelectedText(QStringLiteral("'"), QStringLiteral("'"));
    // With nothing ticked the current row stands in for the selection: a key of 15 gives '15' with
    // its quotes. A closed or empty list, or one without the key field, gives an empty string.
    const TField* key = datasetResult.Active() && !datasetResult.IsEmpty() ? datasetResult.FindField(GridSelect->KeyField()) : nullptr;
    return key ? QStringLiteral("'%1'").arg(key->AsString()) : QString();
}

void TvqInputForm::FocusBeforeAction()
{
    // A value still in an open cell editor or edit is written first.
    if (isEntering(FormState))
        if (QWidget* panel = panSingleTable(); panel && panel->isVisible()) panel->setFocus();
}

bool TvqInputForm::isEditableColumn(TDBGrid& grid, int index) const
{
    const TColumn& c = grid.Columns()[index];
    if (!c.Visible() || c.FieldName().isEmpty() || c.ReadOnly()) return false;
    const TField* f = c.Field();
    return f && !f->ReadOnly();
}

bool TvqInputForm::IsEmptyRow(TDBGrid& grid) const { return rowEmpty(grid, nullptr); }

// Judges a line by the columns a user could fill: frozen, read-only and fieldless columns are
// passed over, hidden ones are not. The columns and their read-only state come from the grid, the
// values from row, or from the grid's current record when row is null. Blank, "0" and "0.00" count
// as empty, so a line holding just a default quantity of 0 is empty, while one with "5" is not.
bool TvqInputForm::rowEmpty(TDBGrid& grid, const TDataSet* row) const
{
    for (int i = grid.FrozenCols(); i < grid.Columns().Count(); ++i) {
        const TColumn& c = grid.Columns()[i];
        if (c.FieldName().isEmpty() || c.ReadOnly()) continue;
        const TField* own = c.Field();
        if (!own || own->ReadOnly()) continue;
        const TField* f = row ? row->FindField(c.FieldName()) : own;
        // A clone may lack a column the grid shows, such as a calculated one; it then has no say
        // in the result.
        if (!f) continue;
        const QString text = f->DisplayText().trimmed();
        if (!text.isEmpty() && text != u"0" && text != u"0.00") return false;
    }
    return true;
}

// Looks for an empty new line by walking the grid's own data set, so it first posts an open record
// and afterwards returns to the row it came from. Use emptyNewLineSeen where the open record must
// not be posted.
bool TvqInputForm::HasEmptyNewRow(TDBGrid& grid)
{
    TDataSet* ds = grid.DataSet();
    if (!ds || !ds->Active()) return false;
    // Posting and moving raise the signals that call updateAppendDetail, which would start this
    // scan again; the flag makes it return at once. Only the outermost call clears the flag, so a
    // nested one does not end the protection early.
    const bool outer = !m_checkingLines;
    m_checkingLines = true;
    const auto done = qScopeGuard([&] {
        if (outer) m_checkingLines = false;
    });
    if (editing(*ds)) {
        try {
            ds->Post();
        } catch (const std::exception&) {
            return true; // the row being entered is not finished: no new row yet
        }
    }
    const int at = ds->RecNo();
    bool found = false;
    {
        // AfterScroll handlers stay silent during the walk, and the block ends the silence once
        // the old row is current again.
        auto quiet = ds->AfterScroll.suspend();
        for (ds->First(); !ds->Eof() && !found; ds->Next())
            found = ds->RecordStatus() == RowStatus::New && IsEmptyRow(grid);
        if (at > 0) ds->SetRecNo(at);
    }
    return found;
}

// Answers the same question as HasEmptyNewRow without posting or moving the grid's cursor, so it
// can run on any change of the lines.
bool TvqInputForm::emptyNewLineSeen(TDBGrid& grid)
{
    TDataSet* ds = grid.DataSet();
    if (!ds || !ds->Active()) return false;
    // The line being entered, by what it holds now.
    if (ds->State() == dsInsert) return IsEmptyRow(grid) || (!ds->IsEmpty() && emptyNewLineSeen(grid, *ds, TBookmark{}));
    // While a line is edited, its stored values may differ from those in the grid. It is therefore
    // judged here by the grid's values, and its bookmark makes the scan of the stored lines pass
    // it over. In other states the bookmark is empty and nothing is skipped.
    const TBookmark current = ds->State() == dsEdit ? ds->GetBookmark() : TBookmark{};
    if (current && ds->RecordStatus() == RowStatus::New && IsEmptyRow(grid)) return true;
    return emptyNewLineSeen(grid, *ds, current);
}

bool TvqInputForm::emptyNewLineSeen(TDBGrid& grid, TDataSet& lines, const TBookmark& skip)
{
    // The stored lines through a cursor of their own: the grid's stays where it is.
    TDataSet view;
    view.Clone(lines);
    for (view.First(); !view.Eof(); view.Next())
        if (!(skip && view.GetBookmark() == skip) && view.RecordStatus() == RowStatus::New && rowEmpty(grid, &view))
            return true;
    return false;
}

// The base form decides first, and this can only turn the action off, never on. The action stays
// enabled when no empty new line is waiting to be filled.
void TvqInputForm::AppendDetailUpdate(TAction* action)
{
    TvqBaseInputForm::AppendDetailUpdate(action);
    if (!action->isEnabled()) return;
    if (TDBGrid* grid = DetailGrid())
        // Run as an action (not as an update), a line being entered may be posted.
        action->setEnabled(!(m_appendDetailRuns ? HasEmptyNewRow(*grid) : emptyNewLineSeen(*grid)));
}

// Called on changes of the lines. It returns at once during HasEmptyNewRow, whose own posting and
// moving cause such changes.
void TvqInputForm::updateAppendDetail()
{
    // A save's own changes to every line would scan all lines once per change.
    if (m_checkingLines || SaveRunning()) return;
    // A change of the lines, also while the action runs, never posts the line being entered.
    const QScopedValueRollback<bool> asUpdate(m_appendDetailRuns, false);
    TAction* a = Action(QStringLiteral("actAppendDetail"));
    // With a null action nothing in the block runs, so nothing throws and the handler can use the
    // pointer unchecked.
    try {
        if (a) AppendDetailUpdate(a);
    } catch (const std::exception&) {
        // Lines that cannot be read now offer no new one; the next change asks again.
        a->setEnabled(false);
    }
}

void TvqInputForm::AfterSaveRan()
{
    TvqBaseInputForm::AfterSaveRan();
    // Updates are skipped while SaveRunning() holds, so the state is worked out again here.
    updateAppendDetail();
}

bool TvqInputForm::mayAppendLines(TDBGrid& grid) const
{
    return IsDetailAppendAllowed() && !IsGridLocked(grid) && !grid.ReadOnly();
}

// Deletes new lines without content from the detail data sets shown in a grid. A data set without
// a grid is left alone, because rowEmpty needs the grid's columns to judge a line. Lines that are
// not new stay even when empty. An error from posting the open line reaches the caller, here the
// preparation for saving.
void TvqInputForm::RemoveEmptyDetailRows()
{
    for (TADODataSet* ds : GetRule() ? GetRule()->GetDataSets(DatasetKind::Detail) : std::vector<TADODataSet*>{}) {
        TDBGrid* grid = nullptr;
        for (TDBGrid* g : findChildren<TDBGrid*>())
            if (g->DataSet() == ds) grid = g;
        if (!grid || !ds->Active()) continue;
        if (editing(*ds)) ds->Post();
        auto quiet = ds->AfterScroll.suspend();
        ds->First();
        while (!ds->Eof()) {
            // After a delete the next line takes the current place, so the cursor must not advance
            // as well. With two empty lines in a row, a Next here would skip the second.
            if (ds->RecordStatus() == RowStatus::New && IsEmptyRow(*grid)) ds->Delete();
            else ds->Next();
        }
        ds->First();
    }
}

void TvqInputForm::gridTitleClick(const QString& fieldName)
{
    TDataSet& ds = datasetDetail;
    if (!ds.Active() || ds.RecordCount() <= 1 || fieldName.toUpper() == u"ROWNO") return;
    TField* rowNo = ds.FindField(QStringLiteral("RowNo"));
    // Sorting writes the new order into RowNo, so nothing is sorted when that field cannot be
    // written.
    if (rowNo && rowNo->ReadOnly()) return;
    const TField* field = ds.FindField(fieldName);
    if (!field) return;
    if (editing(ds)) ds.Post();
    // One direction serves all columns: a first click on one column sorts up, and a following
    // click on another sorts down.
    m_sortDirection = m_sortDirection == u"UP" ? QStringLiteral("DOWN") : QStringLiteral("UP");
    const bool ascending = m_sortDirection == u"UP";
    m_sortedField = fieldName;
    widenForTitleImage(fieldName);
    auto quiet = ds.AfterScroll.suspend();
    // A plain data field can be sorted by the data set itself. PrdWithinNo is kept out although it
    // is stored, because it holds a key while its lines are to be sorted by the product's name.
    if (field->FieldKind() == fkData && fieldName.toUpper() != u"PRDWITHINNO") {
        ds.SetSort(fieldName + (ascending ? QStringLiteral(" ASC") : QStringLiteral(" DESC")));
        if (!rowNo) return;
        // The shown order becomes the rows' own numbers.
        NumberRowsInShownOrder(ds, *rowNo);
        return;
    }
    // Lookup and calculated columns and the product sort by their shown texts:
    // each row is numbered by its text's place among the sorted texts (equal
    // texts get equal numbers), then the rows follow their numbers.
    const QStringList values = sortValues(fieldName);
    if (!rowNo) return;
    // The sort is taken off before the numbers are written. With the lines still sorted by RowNo
    // from an earlier click, each post could move its row and make the loop skip or repeat lines.
    ds.SetSort(QString());
    for (ds.First(); !ds.Eof(); ds.Next()) {
        QString text;
        // A line without a text keeps the number it had.
        if (!shownText(ds, fieldName, text)) continue;
        const qsizetype at = values.indexOf(text);
        ds.Edit();
        // For the sorted texts Apple, Apple, Pear the positions are 0, 0 and 2. Ascending gives 1,
        // 1, 3; descending gives 3 - 0 = 3 for both Apples and 3 - 2 = 1 for Pear.
        rowNo->SetValue(int(ascending ? at + 1 : values.size() - at));
        ds.Post();
    }
    ds.SetSort(QStringLiteral("RowNo ASC"));
    ds.First();
}

void TvqInputForm::widenForTitleImage(const QString& fieldName)
{
    // A column too narrow for its title and the sort image gets two characters more.
    TDBGrid* grid = DetailGrid();
    TColumn* column = grid ? grid->Columns().FindColumnByField(fieldName) : nullptr;
    const TField* field = datasetDetail.FindField(fieldName);
    if (!column || !field) return;
    const QFontMetrics metrics = grid->titleHeader()->fontMetrics();
    const int twoChars = 2 * metrics.averageCharWidth();
    // With an average character of 7 pixels and a title of 60, the limit is 74: a column of 70
    // grows to 84 and is then left alone. A much narrower one grows by 14 at each click until it
    // reaches the limit.
    if (column->Width() < metrics.horizontalAdvance(field->DisplayLabel()) + twoChars) column->SetWidth(column->Width() + twoChars);
}

// Gives the text a line is sorted by: the field's own text, or for PrdWithinNo the name found in
// the product table. False means there is none, for a NULL field or a product that is not found,
// and both sortValues and the numbering then pass the line over.
bool TvqInputForm::shownText(TDataSet& row, const QString& fieldName, QString& text)
{
    const TField& f = row.FieldByName(fieldName);
    if (f.IsNull()) return false;
    if (fieldName.toUpper() != u"PRDWITHINNO") {
        text = f.AsString();
        return true;
    }
    TDataSet* products = DataModule() ? DataModule()->GetCodeDataSet(QStringLiteral("TAF068")) : nullptr;
    const Variant name = products ? products->Lookup(QStringLiteral("ID"), f.Value(), QStringLiteral("Name")) : Variant();
    if (name.isNull()) return false;
    text = name.toString();
    return true;
}

// Equal texts are kept, so the size of the list is the number of lines with a text, which the
// descending numbers count from. The walk leaves the cursor at the end, and the caller has to go
// back to the first line.
QStringList TvqInputForm::sortValues(const QString& fieldName)
{
    // The lines themselves: a clone would not carry their calculated columns.
    QStringList values;
    TDataSet& rows = datasetDetail;
    for (rows.First(); !rows.Eof(); rows.Next())
        if (QString text; shownText(rows, fieldName, text)) values << text;
    values.sort(Qt::CaseInsensitive);
    return values;
}

void TvqInputForm::OpenEmptyDetail()
{
    TvqBaseInputForm::OpenEmptyDetail();
    // The first open gives the data set its fields, which addProductColumns needs to see. Adding
    // the columns closes the set, so it is opened again; later calls find the columns present and
    // open it once. LoadCurrentBill follows the same pattern.
    if (addProductColumns()) TvqBaseInputForm::OpenEmptyDetail();
}

void TvqInputForm::LoadCurrentBill()
{
    TvqBaseInputForm::LoadCurrentBill();
    if (addProductColumns()) TvqBaseInputForm::LoadCurrentBill();
}

// Returns true only when it added the columns. The lines are closed then, and the caller has to
// open them again.
bool TvqInputForm::addProductColumns()
{
    TADODataSet& ds = datasetDetail;
    // Lines of products show the maker's code and the product's mnemonic code
    // beside them: two columns added once, when the lines have their fields.
    if (!Descriptor().Detail.FieldList.contains(QStringLiteral("PrdWithinNo"), Qt::CaseInsensitive) || ds.FieldCount() == 0 ||
        ds.FindField(QStringLiteral("FactNo1")) || ds.FindField(QStringLiteral("PrdCode1")))
        return false;
    ds.Close();
    for (const auto& [name, label] : {std::pair{"FactNo1", "厂商编码"}, std::pair{"PrdCode1", "商品助记码"}}) {
        TField& f = ds.CreateField(QString::fromLatin1(name), ftString, 50, fkCalculated);
        f.SetDisplayLabel(QString::fromUtf8(label));
        f.SetReadOnly(true);
    }
    // The test at the top lets this run once per set of fields; a second handler would look up
    // each product twice.
    ds.OnCalcFields.add([this](TDataSet& row) { CalcProductCodes(row); });
    return true;
}

// Fills the two calculated columns of one line from the product table. With no table or no product
// in the line, nothing is set.
void TvqInputForm::CalcProductCodes(TDataSet& row)
{
    TDataSet* products = DataModule() ? DataModule()->GetCodeDataSet(QStringLiteral("TAF068")) : nullptr;
    const TField* product = row.FindField(QStringLiteral("PrdWithinNo"));
    if (!products || !product || product->IsNull()) return;
    const Variant key = product->Value();
    row.FieldByName(QStringLiteral("FactNo1")).SetValue(products->Lookup(QStringLiteral("ID"), key, QStringLiteral("FactNo")));
    row.FieldByName(QStringLiteral("PrdCode1")).SetValue(products->Lookup(QStringLiteral("ID"), key, QStringLiteral("Code")));
}

QString TvqInputForm::GetGridCurrentField()
{
    TDBGrid* grid = DetailGrid();
    const TColumn* column = grid ? grid->SelectedColumn() : nullptr;
    return column ? column->FieldName() : QString();
}

void TvqInputForm::RepeatColumnValue(bool onlyEmpty, bool fireEvents)
{
    TDBGrid* grid = DetailGrid();
    if (TDataSet* lines = grid ? grid->DataSet() : nullptr)
        TColumnFillDown(*lines, GetGridCurrentField()).Fill(onlyEmpty, fireEvents);
}

void TvqInputForm::PrepareDetailForSave() { RemoveEmptyDetailRows(); }

void TvqInputForm::selectColumn(TDBGrid& grid, int index)
{
    grid.SetSelectedColumn(&grid.Columns()[index]);
}

// Handles Enter and Down while a bill is being entered. True tells eventFilter that the key is
// used up; false lets the key go on its usual way.
bool TvqInputForm::GridKeyDown(TDBGrid& grid, int key)
{
    TDataSet* ds = grid.DataSet();
    if (!isEntering(FormState) || !ds || !ds->Active()) return false;
    // What the cell's editor holds counts before the walk decides on the line.
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Down) grid.commitOpenEditor();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        const TColumn* selected = grid.SelectedColumn();
        // Without a selected column the search starts at the first column that is not frozen. From
        // column 1, with column 2 read-only and column 3 editable, Enter goes to 3.
        const int from = selected ? selected->Index() : grid.FrozenCols() - 1;
        int next = -1;
        for (int i = from + 1; i < grid.Columns().Count() && next < 0; ++i)
            if (isEditableColumn(grid, i)) next = i;
        if (next >= 0) {
            selectColumn(grid, next);
            return true;
        }
        // A line still being inserted counts as the last one, whatever its record number.
        const bool last = ds->IsEmpty() || ds->State() == dsInsert || ds->RecNo() == ds->RecordCount();
        // An empty last line is not followed by another; Enter then goes back to the first
        // editable column of the same line.
        if (last && !IsEmptyRow(grid) && mayAppendLines(grid)) {
            if (editing(*ds)) ds->Post();
            ds->Append();
            grid.syncToCursor();
        }
        // Reached with or without a new line. The row does not change when none was added, so
        // Enter on a line further up wraps to its own first editable column.
        for (int i = grid.FrozenCols(); i < grid.Columns().Count(); ++i)
            if (isEditableColumn(grid, i)) {
                selectColumn(grid, i);
                break;
            }
        return true;
    }
    if (key == Qt::Key_Down) {
        const bool last = ds->IsEmpty() || ds->RecNo() == ds->RecordCount();
        // HasEmptyNewRow stands last because it may post the open line and walks the lines; the
        // cheaper tests can rule the append out before that.
        if (last && ds->State() != dsInsert && mayAppendLines(grid) && !HasEmptyNewRow(grid)) {
            ds->Append();
            grid.syncToCursor();
            return true;
        }
    }
    return false;
}

bool TvqInputForm::eventFilter(QObject* watched, QEvent* event)
{
    TDBGrid* grid = DetailGrid();
    if (grid && (watched == grid || watched == grid->viewport())) {
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            // The Enter key of the number pad carries KeypadModifier, so it is let through beside
            // plain keys. Combinations with Shift, Ctrl or Alt are not handled here.
            if (key->modifiers() == Qt::NoModifier || key->modifiers() == Qt::KeypadModifier)
                if (GridKeyDown(*grid, key->key())) return true;
        } else if (event->type() == QEvent::FocusIn && watched == grid) {
            // The first entry into an empty grid starts its first row.
            TDataSet* ds = grid->DataSet();
            if (isEntering(FormState) && ds && ds->Active() && ds->IsEmpty() && !editing(*ds) && mayAppendLines(*grid))
                ds->Append();
        } else if (event->type() == QEvent::ContextMenu && isEntering(FormState)) {
            // The row being entered is posted before its menu opens.
            if (TDataSet* ds = grid->DataSet(); ds && ds->Active() && editing(*ds)) {
                // Edit reopens the line after the post, so entry can go on once the menu closes.
                // If posting fails, the error is dropped and the event still goes on to the base
                // form.
                try {
                    ds->Post();
                    ds->Edit();
                } catch (const std::exception&) {
                }
            }
        }
    }
    return TvqBaseInputForm::eventFilter(watched, event);
}

QPoint TvqInputForm::GetPrintDetailOrigin() const
{
    // The vertical start follows the height of the master panel, so a taller panel pushes the
    // printed lines down.
    return {1000, print::PixelsToMM100(panSingleTable() ? panSingleTable()->height() : 0) + 1800};
}

void TvqInputForm::FillPrintTemplateDetail(print::TBillPrintTemplate& printTemplate)
{
    AddGridToPrintTemplate(*this, printTemplate, DetailGrid(), GetPrintDetailOrigin(),
                           m_pgCtlDetail ? m_pgCtlDetail->tabText(0) : QString(), {5, 1});
}

} // namespace orvia
