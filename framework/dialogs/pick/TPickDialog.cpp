/*
 * Runs a record picker described by a PickDefinition: one list, a two-list choice or a tree,
 * optionally narrowed by a navigation tree, value boxes and typed text. Prepare finds the
 * definition, rebuilds the widgets only when definition or mode changed, loads m_rows and fills
 * the other parts from it. Refilter gathers the narrowing from the widgets and m_chosen into
 * m_filter and hands the passing row numbers of m_rows to the models, so rows loaded anew need
 * resetModels and Refilter after them. AcceptSelection turns the choice into SelectedIds, and done
 * stores search mode and grid layout.
 */
#include "framework/dialogs/pick/TPickDialog.h"

#include "framework/dialogs/TSetRowHeightDlg.h"

#include "framework/controls/lookup/LookupDispatch.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TCodeTableDispatch.h"
#include "framework/data/datamodules/TermRenaming.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/dialogs/pick/PickRegistry.h"
#include "framework/dialogs/pick/PickResultText.h"
#include "framework/common/TextSearchConditions.h"
#include "platform/core/Settings.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/TickComboBox.h"
#include "platform/ui/TitlePanel.h"
#include "platform/ui/WaitCursor.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDropEvent>
#include <QMimeData>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSplitter>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace orvia {

using namespace pick;

namespace {

// Holds a row number of m_rows on the items of the picker's own tree. Such a number means
// something only until m_rows is loaded again, so the items have to be made anew after that, as
// fillTree does on each Refilter.
constexpr int RowRole = Qt::UserRole + 1;
// Carries the node's number as text on the items of the navigation tree; narrowerItem searches by
// it and NarrowerNode reads it back.
constexpr int NodeRole = Qt::UserRole + 2;
// Set only on the "未分类" nodes of AddUnassignedNode. They all share one number, so the class each
// belongs to is kept here for Refilter.
constexpr int UnassignedParentRole = Qt::UserRole + 3;
// Path text of a navigation node, filled only when the definition names a nodePathField. Refilter
// then narrows by the beginning of the path instead of by the node's number.
constexpr int NodePathRole = Qt::UserRole + 4;
// Number of the dialog's own "all" node. NarrowerNode answers it as an empty string, so callers
// see "all" and "no node" alike.
const QString AllNode = QStringLiteral("-1");
const QString UnassignedNode = QStringLiteral("-3");

// The user's last search mode, shared by every picker.
constexpr QStringView SearchModeKey = u"\\Software\\Karvo\\DefaultIndex\\";
constexpr QStringView SearchModeName = u"QueryIndex";

// The standard pickers a lookup control falls back to (registered by
// RegisterPickers); a plain single choice when they are not.
const PickDefinition& standardDefinition(bool tree, bool multiple)
{
    // Prepare keeps the address of the definition it gets from here in m_definition, so the
    // fallback is a static that outlives the call. It is filled once and has no SQL, codes or
    // tree.
    static const PickDefinition plain = [] {
        PickDefinition s;
        s.name = QStringLiteral("TVQSingleSelectFrm");
        s.caption = QStringLiteral("单选窗");
        return s;
    }();
    // A request that is both tree and multiple gets the tree picker; Prepare then turns the second
    // wish into check boxes on the leaves through m_multipleTree.
    const char* name = tree ? "TVQTreeSelectFrm" : multiple ? "TVQMutiSelectFrm" : "TVQSingleSelectFrm";
    const PickDefinition* s = FindPickDefinition(QString::fromLatin1(name));
    return s ? *s : plain;
}

QTableView* makeGrid(QWidget* parent, const char* name, QAbstractItemModel* model)
{
    auto* grid = new QTableView(parent);
    grid->setObjectName(QString::fromLatin1(name));
    grid->setModel(model);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Rows keep the code table's order until a title is clicked.
    grid->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    // Switching sorting on makes the view sort at once by the header's current sort section. The
    // indicator therefore has to stand at -1 before this call, or the rows would be ordered by a
    // column nobody clicked.
    grid->setSortingEnabled(true);
    grid->horizontalHeader()->setSortIndicatorShown(true);
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->verticalHeader()->setDefaultSectionSize(20);
    grid->verticalHeader()->hide();
    return grid;
}

QToolButton* moveButton(QWidget* parent, const char* name, const QString& text, const QString& hint)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(text);
    b->setToolTip(hint);
    b->setAutoRaise(true);
    b->setFixedSize(24, 24);
    return b;
}

// Finds the parent's number of a tree row, from the parent column when the rows have one, even if
// the value there is empty, and otherwise from the path. A path "/1/5/12/" splits into 1, 5, 12
// and gives "5"; "/7/" has one part and gives an empty string, which puts the row at the top.
QString nodeParent(const PickRowSet& rows, int row, int parentColumn, int pathColumn)
{
    if (parentColumn >= 0) return rows.Value(row, parentColumn).trimmed();
    if (pathColumn < 0) return {};
    const QStringList parts = rows.Value(row, pathColumn).split(u'/', Qt::SkipEmptyParts);
    return parts.size() >= 2 ? parts[parts.size() - 2] : QString();
}

} // namespace

TPickDialog::TPickDialog(QWidget* parent) : TLookupSelectDialog(parent)
{
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    // One timer serves the typed filter: RestartFilterTimer starts it again with each key, so the
    // filter runs once, after typing has paused for the definition's filterDelay.
    m_timer = new QTimer(this);
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, [this] {
        WaitCursor wait;
        FlushFilter();
    });
}

TPickDialog::~TPickDialog() = default;

// --- set-up ------------------------------------------------------------------------

void TPickDialog::Prepare()
{
    // Four ways to a definition are tried in order: the name set on the dialog, the picker class
    // of the request, the definition registered for the dispatch code, and last the standard
    // picker. A name that is not registered simply falls through to the next way.
    const PickDefinition* definition = nullptr;
    if (!m_definitionName.isEmpty()) definition = FindPickDefinition(m_definitionName);
    if (!definition && !request.pickerClass.isEmpty()) definition = FindPickDefinition(request.pickerClass);
    if (!definition && !request.dispatchCode.isEmpty()) definition = FindPickDefinitionFor(request.dispatchCode, request.multiple);
    if (!definition)
        definition = &standardDefinition(request.tree, request.multiple);
    m_definition = definition;
    // The mode can differ from the definition's own: a two-list picker with singleWhenNotMultiple
    // runs as one list when the caller wants a single record. Code that depends on the layout must
    // ask m_mode, not definition->mode.
    m_mode = definition->singleWhenNotMultiple && !request.multiple ? PickMode::Grid : definition->mode;
    // Widgets are kept from one showing to the next while definition and mode stay the same. What
    // a showing may change therefore has to be put back below or in a prepare step, because the
    // definition's build function does not run again.
    if (m_builtFor != definition || m_builtMode != m_mode) build();
    m_titlePanel->SetTitleText(request.title.trimmed().isEmpty() ? definition->caption : QStringLiteral(" ") + request.title);
    m_multipleTree = m_mode == PickMode::Tree && request.multiple;
    // In a tree of check boxes only leaves take a tick, so the caller's wish to choose parents is
    // dropped there.
    m_canSelectParents = request.canSelectParents && !m_multipleTree;

    // A depot handed over by the calling control replaces the one of the previous showing.
    if (request.handsDepot) Context.insert(QStringLiteral("DefaultDepot"), request.depotNo);
    // The filter starts empty for each showing; stop-use state, marked IDs and path settings of
    // the previous request must not reach this one.
    m_filter = PickFilter{};
    // With stopCheckWhenOffered the request's showStopItems decides whether the box is offered at
    // all, in updateStopCheck, and the list starts without stopped rows. Otherwise the same flag
    // is the starting state of the box.
    m_filter.ShowStopped = request.showStopItems && !definition->stopCheckWhenOffered;
    for (const QString& id : request.markedIds)
        if (!id.trimmed().isEmpty()) m_filter.MarkedIds.insert(id.trimmed());
    if (definition->tree) {
        m_filter.PathField = definition->tree->pathField;
        m_filter.PathIsKey = definition->tree->pathIsKey;
    }
    // Results are emptied here and filled only in AcceptSelection, so a cancelled showing does not
    // hand back the choice of the one before.
    SelectedIds.clear();
    SelectedNames.clear();
    SelectedHint.clear();
    // Has to come before loadRows: a server search reads the text of this box and would otherwise
    // query with what was typed last time. Clearing by code does not emit textEdited, so the timer
    // stays still.
    if (m_edit) m_edit->clear();

    // Comes before the steps below because they depend on it: the search items and the stop check
    // ask m_rows for its columns, and the tree and the value boxes use the connection that is
    // found in here.
    loadRows();
    // An item searching a field the rows lack is not offered.
    for (size_t i = 0; m_searchMode && i < definition->searchModeItems.size(); ++i) {
        const QString& field = definition->searchModeItems[i].field;
        if (QAbstractButton* b = m_searchMode->button(int(i)))
            b->setHidden(!field.isEmpty() && m_rows.ColumnIndex(field) < 0);
    }
    {
        // A stored value that is no number gives -1, which checks no item. What is remembered is
        // the mode that really got checked: with 2 stored but item 2 hidden, SearchMode() is -1
        // and so is the remembered value, so done sees no change and leaves the stored 2 alone.
        bool ok = false;
        const int remembered = Settings::instance().value(SearchModeKey, SearchModeName).toInt(&ok);
        SetSearchMode(ok ? remembered : -1);
        m_rememberedSearchMode = SearchMode();
    }
    fillNarrowerTree();
    fillValueCombos();
    updateStopCheck();
    TCodeTableDispatch* dispatch = lookupDispatch(m_dispatch);
    // Adding a record needs four things together: the caller's leave, a dispatch, a handler on it
    // that creates the form, and the name of a code table. The result drives whichever append
    // button the definition uses.
    const bool canAppend = request.canAppend && dispatch && dispatch->OnCreateCodeNewForm && !codeTable().isEmpty();
    m_refresh->hide();
    m_append->setVisible(canAppend && !definition->offersRefresh);
    if (definition->offersRefresh) {
        // Pickers with offersRefresh show the two speed buttons at the left instead of the push
        // buttons. Refreshing needs a dispatch in either case; with WhenAsked the request must ask
        // for it as well.
        const PickRefreshButton refresh = definition->refreshButton;
        m_refreshSpeed->setVisible(dispatch && (refresh == PickRefreshButton::Always
                                                || (refresh == PickRefreshButton::WhenAsked && request.canRefresh)));
        m_appendSpeed->setVisible(canAppend);
    }
    // Must stand between loadRows and resetModels: it looks the selected keys up in m_rows and may
    // append rows for keys the list does not hold.
    takePreselection();
    // Steps run in the order they were registered, after tree and boxes are filled, so a step can
    // override the starting state, as the project query does with its finish-state box and its
    // detail mode.
    for (const auto& step : m_prepareSteps) step();
    // Boxes that follow another are filled once more. In fillValueCombos a follower may come
    // before its leader, and a step just run may have changed the leader's value.
    for (size_t i = 0; i < m_valueBoxes.size(); ++i)
        if (!m_definition->values[i].follows.isEmpty()) fillValueBox(i);
    resetModels();
    Refilter();
    // The saved layout can only be applied now that resetModels has given the grids their columns.
    // A definition's own field grid, such as the hidden one of the project details, is loaded in
    // the same way.
    if (const auto layout = gridLayout()) {
        QTableView* own = m_definition->fieldGrid ? m_definition->fieldGrid(*this) : nullptr;
        for (QTableView* grid : {m_grid, m_chosenGrid, own})
            if (grid) layout->Load(*grid);
    }
    // Done after Refilter, since SetCurrentId finds only rows that passed the filter. In a
    // two-list picker the selected keys already stand in the chosen list, so the candidate list
    // keeps its own current row.
    if (m_mode != PickMode::TwoList && !request.selectedIds.isEmpty())
        SetCurrentId(request.selectedIds.first().trimmed());
    if (m_edit) m_edit->setFocus();
}

int TPickDialog::exec()
{
    // The definition may refuse the request before the window opens. Its reason is shown and the
    // caller gets Rejected, the same answer as a cancel; an empty reason lets the dialog run.
    if (m_definition && m_definition->refusal) {
        const QString reason = m_definition->refusal(request);
        if (!reason.isEmpty()) {
            messageBox(this, reason, captionHint());
            return Rejected;
        }
    }
    return TLookupSelectDialog::exec();
}

// Takes the dialog back to a state without widgets. Deleting m_body deletes the widgets below it,
// so each member that pointed to one has to be set to null here; a new widget member needs its
// line here too. The first call finds only null pointers, which delete accepts.
void TPickDialog::clearWidgets()
{
    delete m_body;
    // A widget holds one top layout and does not take a second, so the old one has to go before
    // build makes its own.
    delete layout();
    m_body = nullptr;
    m_side = nullptr;
    m_condition = nullptr;
    m_chosenPanel = nullptr;
    m_bar = nullptr;
    m_edit = nullptr;
    m_grid = m_chosenGrid = nullptr;
    m_lastGrid = nullptr;
    m_tree = m_navTree = nullptr;
    m_treeModel = m_navModel = nullptr;
    m_valueBoxes.clear();
    m_valueRows.clear();
    m_choice = nullptr;
    m_searchMode = nullptr;
    m_conditionLabel = nullptr;
    m_stopCheck = nullptr;
    m_titlePanel = nullptr;
    m_count = nullptr;
    m_candidateLabel = nullptr;
    m_chosenEdit = nullptr;
    m_chosenTimer = nullptr;
    m_refresh = m_append = nullptr;
    m_refreshSpeed = m_appendSpeed = nullptr;
    m_ok = nullptr;
    m_candidates = m_chosenModel = nullptr;
    // The tests and steps were registered by the definition's build function and usually capture
    // its widgets, as in the project pickers. Kept past the deletion above, they would call into
    // widgets that no longer exist.
    m_rowTests.clear();
    m_chosenViewTests.clear();
    m_prepareSteps.clear();
}

// Lays out the whole window for m_definition and m_mode. The object names are part of the
// contract: build functions of the definitions find "MainPanel", "TreeView", "Panel2",
// "DBGridEh1", "actViewCol" or "btnOK" by name, so renaming a widget here silently cuts them off.
void TPickDialog::build()
{
    clearWidgets();
    const PickDefinition& definition = *m_definition;
    m_builtFor = m_definition;
    m_builtMode = m_mode;
    setWindowTitle(definition.caption);
    setObjectName(definition.name);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    // The one child that carries all content, so that clearWidgets can remove everything by
    // deleting it.
    m_body = new QWidget(this);
    outer->addWidget(m_body);
    auto* root = new QVBoxLayout(m_body);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(2);

    m_titlePanel = new TTitlePanel(m_body);
    m_titlePanel->setObjectName(QStringLiteral("PanelTitle"));
    m_titlePanel->SetTitleText(definition.caption);
    root->addWidget(m_titlePanel);

    auto* conditionPanel = new QWidget(m_body);
    conditionPanel->setObjectName(QStringLiteral("panCondition"));
    m_condition = new QHBoxLayout(conditionPanel);
    m_condition->setContentsMargins(8, 2, 8, 2);
    root->addWidget(conditionPanel);

    auto* splitter = new QSplitter(Qt::Horizontal, m_body);
    splitter->setObjectName(QStringLiteral("MainPanel"));
    splitter->setChildrenCollapsible(false);
    root->addWidget(splitter, 1);

    auto* side = new QWidget(splitter);
    side->setObjectName(QStringLiteral("NavPanel"));
    m_side = new QVBoxLayout(side);
    m_side->setContentsMargins(0, 0, 0, 0);
    splitter->addWidget(side);

    if (definition.tree) {
        auto* caption = new QLabel(definition.tree->title, side);
        m_side->addWidget(caption);
        m_navTree = new QTreeView(side);
        m_navTree->setObjectName(QStringLiteral("TreeView"));
        m_navTree->setHeaderHidden(true);
        m_navTree->setEditTriggers(QAbstractItemView::NoEditTriggers);
        m_navModel = new QStandardItemModel(m_navTree);
        m_navTree->setModel(m_navModel);
        m_side->addWidget(m_navTree, 1);
        // Connected after setModel because the view gets a new selection model there; a connection
        // made earlier would hang on the old one. It also means that setting the current node by
        // code, as fillNarrowerTree and SetNarrowerNode do, filters the rows.
        connect(m_navTree->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { Refilter(); });
        // Dragging is on only when the definition can store a move. Drag and drop events go to the
        // viewport, not to the view, so that is where the event filter has to sit.
        if (definition.tree->moveNode) {
            m_navTree->setDragEnabled(true);
            m_navTree->setAcceptDrops(true);
            m_navTree->viewport()->setAcceptDrops(true);
            m_navTree->setDragDropMode(QAbstractItemView::DragDrop);
            m_navTree->viewport()->installEventFilter(this);
        }
    }
    // Under the tree: the value boxes, a line, the choice.
    auto* under = new QWidget(side);
    under->setObjectName(QStringLiteral("PanelUnderTree"));
    auto* underLayout = new QVBoxLayout(under);
    underLayout->setContentsMargins(0, 0, 0, 0);
    underLayout->setSpacing(0);
    auto* values = new QWidget(under);
    values->setObjectName(QStringLiteral("PanelBrdCls"));
    auto* valueRows = new QVBoxLayout(values);
    valueRows->setContentsMargins(0, 2, 0, 2);
    underLayout->addWidget(values);
    auto* line = new QFrame(under);
    line->setObjectName(QStringLiteral("BrdClsLine"));
    line->setFrameShape(QFrame::HLine);
    line->setFixedHeight(2);
    underLayout->addWidget(line);
    auto* choicePanel = new QWidget(under);
    choicePanel->setObjectName(QStringLiteral("PanelSC"));
    auto* choiceRow = new QVBoxLayout(choicePanel);
    choiceRow->setContentsMargins(0, 0, 0, 0);
    underLayout->addWidget(choicePanel);
    m_side->addWidget(under);
    values->setVisible(!definition.values.empty());
    line->setVisible(!definition.values.empty());
    choicePanel->setVisible(bool(definition.choice));
    // Box i in m_valueBoxes belongs to values[i] of the definition, and fillValueBox and Refilter
    // rely on equal positions. Each entry must therefore add exactly one box, in order; a hidden
    // entry gets one too, and its value narrows the rows like any other.
    for (const PickValueNarrower& v : definition.values) {
        auto* row = new QHBoxLayout;
        auto* caption = new QLabel(v.caption, values);
        row->addWidget(caption);
        QComboBox* box = v.several ? new TTickComboBox(values) : new QComboBox(values);
        box->setObjectName(v.objectName);
        row->addWidget(box, 1);
        caption->setHidden(v.hidden);
        box->setHidden(v.hidden);
        valueRows->addLayout(row);
        m_valueBoxes.push_back(box);
        const size_t at = m_valueBoxes.size() - 1;
        // Followers are refilled before the filter runs, as a new leader value can take away the
        // value a follower held. The refill blocks the follower's signals, so one change by the
        // user leads to one Refilter.
        const auto changed = [this, at] {
            refillFollowers(at);
            Refilter();
        };
        if (auto* ticks = qobject_cast<TTickComboBox*>(box)) connect(ticks, &TTickComboBox::TickedChanged, this, changed);
        else connect(box, &QComboBox::currentIndexChanged, this, changed);
    }
    if (definition.choice) {
        auto* group = new QWidget(choicePanel);
        group->setObjectName(definition.choice->objectName);
        auto* row = new QHBoxLayout(group);
        m_choice = new QButtonGroup(group);
        // The button's id is its place in the list. Item 0 is checked at the start and narrows
        // nothing, because Refilter asks the definition's test only for ids above 0.
        for (int i = 0; i < definition.choice->items.size(); ++i) {
            auto* b = new QRadioButton(definition.choice->items[i], group);
            b->setChecked(i == 0);
            m_choice->addButton(b, i);
            row->addWidget(b);
        }
        choiceRow->addWidget(group);
        connect(m_choice, &QButtonGroup::idClicked, this, [this] { Refilter(); });
    }
    side->setVisible(definition.tree || !definition.values.empty() || definition.choice);

    // Both models are made in each of the modes. In tree mode no grid shows m_candidates, yet
    // Refilter passes the filtered rows through it and takes the tree's rows from there.
    m_candidates = new PickRowsModel(this);
    m_chosenModel = new PickRowsModel(this);
    if (m_mode == PickMode::Tree) {
        m_tree = new QTreeView(splitter);
        m_tree->setObjectName(QStringLiteral("dxDBTreeView1"));
        m_tree->setHeaderHidden(true);
        m_tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
        m_treeModel = new QStandardItemModel(m_tree);
        m_tree->setModel(m_treeModel);
        m_tree->installEventFilter(this);
        splitter->addWidget(m_tree);
        // Keeps m_checked in step with the ticks, so they survive the rebuilding of the tree on
        // each Refilter. While fillTree itself sets the boxes m_fillingTree is on, and those
        // changes are not taken for clicks of the user.
        connect(m_treeModel, &QStandardItemModel::itemChanged, this, [this](QStandardItem* item) {
            if (m_fillingTree || !item->isCheckable()) return;
            const QString& id = m_rows.Id(item->data(RowRole).toInt());
            if (item->checkState() == Qt::Checked) m_checked.insert(id);
            else m_checked.remove(id);
        });
        connect(m_tree, &QTreeView::doubleClicked, this, [this] { AcceptSelection(); });
    } else {
        auto* left = new QWidget(splitter);
        left->setObjectName(QStringLiteral("Panel2"));
        auto* leftLayout = new QVBoxLayout(left);
        leftLayout->setContentsMargins(0, 0, 0, 0);
        if (m_mode == PickMode::TwoList) {
            m_candidateLabel = new QLabel(definition.candidateCaption, left);
            m_candidateLabel->setObjectName(QStringLiteral("LabelUn"));
            leftLayout->addWidget(m_candidateLabel);
        }
        m_grid = makeGrid(left, "DBGridEh1", m_candidates);
        leftLayout->addWidget(m_grid);
        splitter->addWidget(left);
        // The same gesture means two things: with two lists it moves the row to the chosen side
        // and the window stays open, with one list it is the same as OK.
        connect(m_grid, &QTableView::doubleClicked, this, [this] {
            if (m_mode == PickMode::TwoList) AddCurrent();
            else AcceptSelection();
        });
    }
    if (m_mode == PickMode::TwoList) {
        auto* column = new QWidget(splitter);
        column->setObjectName(QStringLiteral("SplPanel"));
        column->setFixedWidth(26);
        auto* buttons = new QVBoxLayout(column);
        buttons->setContentsMargins(1, 0, 1, 0);
        buttons->addStretch();
        const struct {
            const char* name;
            const char* text;
            const char* hint;
            void (TPickDialog::*run)();
        } moves[] = {{"actAdd", ">", "选择", &TPickDialog::AddCurrent},
                     {"ActAddAll", ">>", "全选", &TPickDialog::AddAll},
                     {"ActDelAll", "<<", "全删", &TPickDialog::RemoveAll},
                     {"actDel", "<", "删除", &TPickDialog::RemoveCurrent}};
        for (const auto& m : moves) {
            QToolButton* b = moveButton(column, m.name, QString::fromUtf8(m.text), QString::fromUtf8(m.hint));
            buttons->addWidget(b);
            connect(b, &QToolButton::clicked, this, m.run);
        }
        // The question is asked while the window is built. An order window registered later brings
        // no button until the widgets are built again.
        if (!definition.orderCaption.isEmpty() && pick::GetPickOrderWindow()) {
            QToolButton* order = moveButton(column, "btnOrder", QStringLiteral("排序"), QStringLiteral("排序"));
            buttons->addWidget(order);
            connect(order, &QToolButton::clicked, this, &TPickDialog::OrderChosen);
        }
        buttons->addStretch();
        splitter->addWidget(column);

        auto* right = new QWidget(splitter);
        right->setObjectName(QStringLiteral("Panel3"));
        auto* rightLayout = m_chosenPanel = new QVBoxLayout(right);
        rightLayout->setContentsMargins(0, 0, 0, 0);
        m_count = new QLabel(right);
        m_count->setObjectName(QStringLiteral("Label1"));
        rightLayout->addWidget(m_count);
        // This second filter only narrows what the chosen list shows; rows it hides stay in
        // m_chosen and are still returned. Its timer is a child of the edit, so both go together
        // when the widgets are rebuilt.
        if (definition.chosenFilter) {
            auto* row = new QHBoxLayout;
            row->addWidget(new QLabel(QStringLiteral("过滤:"), right));
            m_chosenEdit = new QLineEdit(right);
            m_chosenEdit->setObjectName(QStringLiteral("Edit2"));
            row->addWidget(m_chosenEdit, 1);
            rightLayout->addLayout(row);
            m_chosenTimer = new QTimer(m_chosenEdit);
            m_chosenTimer->setSingleShot(true);
            connect(m_chosenTimer, &QTimer::timeout, this, [this] { Refilter(); });
            connect(m_chosenEdit, &QLineEdit::textEdited, this, [this] { m_chosenTimer->start(m_definition->filterDelay); });
        }
        m_chosenGrid = makeGrid(right, "SelGrid", m_chosenModel);
        rightLayout->addWidget(m_chosenGrid);
        splitter->addWidget(right);
        connect(m_chosenGrid, &QTableView::doubleClicked, this, &TPickDialog::RemoveCurrent);
        // The view only starts the drag. Drops on the viewport are caught in eventFilter, where
        // MoveChosen changes the order of m_chosen, since the models are filled from that list and
        // not the other way round.
        if (definition.reorderChosen) {
            m_chosenModel->SetDraggable(true);
            m_chosenGrid->setDragEnabled(true);
            m_chosenGrid->setAcceptDrops(true);
            m_chosenGrid->viewport()->setAcceptDrops(true);
            m_chosenGrid->setDragDropMode(QAbstractItemView::DragDrop);
            m_chosenGrid->setDefaultDropAction(Qt::MoveAction);
            m_chosenGrid->viewport()->installEventFilter(this);
        }
    }

    auto* bar = new QWidget(m_body);
    bar->setObjectName(QStringLiteral("panButton"));
    auto* barLayout = m_bar = new QHBoxLayout(bar);
    barLayout->setContentsMargins(8, 3, 8, 3);
    if (definition.offersRefresh) {
        // The lookup edit's selection forms refresh and append by speed buttons at the left.
        const struct {
            // Address of the member that is to hold the new button, so one loop can create both
            // and still leave m_refreshSpeed and m_appendSpeed set for Prepare, which decides on
            // their visibility.
            QToolButton** button;
            const char* name;
            const char* text;
            const char* hint;
            void (TPickDialog::*run)();
        } speed[] = {{&m_refreshSpeed, "SpeedButton1", "刷新", "刷新员工", &TPickDialog::RefreshData},
                     {&m_appendSpeed, "Vq_2_SetCataButton", "新增", "新增", &TPickDialog::AppendRecord}};
        for (const auto& b : speed) {
            auto* button = *b.button = new QToolButton(bar);
            button->setObjectName(QString::fromLatin1(b.name));
            button->setText(QString::fromUtf8(b.text));
            button->setToolTip(QString::fromUtf8(b.hint));
            button->setAutoRaise(true);
            button->hide();
            barLayout->addWidget(button);
            connect(button, &QToolButton::clicked, this, b.run);
        }
    }
    // With captions of its own per search mode the hidden condition label is
    // "Label2", and the filter edit's label in the bar "fcLabel2".
    const bool conditionCaptions = std::any_of(definition.searchModeItems.begin(), definition.searchModeItems.end(),
                                               [](const PickSearchItem& item) { return !item.conditionCaption.isEmpty(); });
    // A picker in tree mode has no typed filter, and m_edit stays null there. Code that uses the
    // edit has to test for it, as Prepare, Refilter and applySearchMode do.
    if (m_mode != PickMode::Tree) {
        auto* label = new QLabel(definition.filterCaption, bar);
        label->setObjectName(conditionCaptions ? QStringLiteral("fcLabel2") : QStringLiteral("Label2"));
        barLayout->addWidget(label);
        m_edit = new QLineEdit(bar);
        m_edit->setObjectName(QStringLiteral("Edit1"));
        m_edit->setFixedWidth(143);
        barLayout->addWidget(m_edit);
        // textEdited comes only from typing, not from setText or clear, so code that changes the
        // text has to run FlushFilter itself, as SetFilterText does.
        connect(m_edit, &QLineEdit::textEdited, this, &TPickDialog::RestartFilterTimer);
        if ((definition.enterAdds && m_mode == PickMode::TwoList) || definition.searchModeOnEntry >= 0)
            m_edit->installEventFilter(this);
    }
    {
        // The radio group exists even when the definition does not show it. It then stands hidden
        // in the button bar, and the remembered mode still decides whether the edit takes digits
        // only.
        auto* group = new QWidget(definition.showSearchMode ? static_cast<QWidget*>(conditionPanel) : bar);
        group->setObjectName(QStringLiteral("RadioGroup1"));
        auto* row = new QHBoxLayout(group);
        row->setContentsMargins(0, 0, 0, 0);
        m_searchMode = new QButtonGroup(group);
        for (size_t i = 0; i < definition.searchModeItems.size(); ++i) {
            auto* b = new QRadioButton(definition.searchModeItems[i].caption, group);
            m_searchMode->addButton(b, int(i));
            row->addWidget(b);
        }
        if (conditionCaptions) {
            m_conditionLabel = new QLabel(definition.filterCaption, group);
            m_conditionLabel->setObjectName(QStringLiteral("Label2"));
            m_conditionLabel->hide();
        }
        if (definition.showSearchMode) {
            m_condition->addWidget(new QLabel(QStringLiteral("查询方式："), conditionPanel));
            m_condition->addWidget(group);
            m_condition->addStretch();
        } else {
            group->hide();
        }
        connect(m_searchMode, &QButtonGroup::idClicked, this, [this] { applySearchMode(); });
    }
    m_stopCheck = new QCheckBox(definition.stopCheckCaption, bar);
    m_stopCheck->setObjectName(QStringLiteral("CheckBoxStop"));
    m_stopCheck->hide();
    barLayout->addWidget(m_stopCheck);
    // clicked is sent for the user's click but not for setChecked, so SetShowStopped and
    // updateStopCheck can set the box without being called back.
    connect(m_stopCheck, &QCheckBox::clicked, this, [this](bool on) { SetShowStopped(on); });
    barLayout->addStretch();
    if (definition.gridSettings) {
        const struct {
            const char* name;
            const char* text;
            const char* hint;
            std::function<void()> run;
        } settings[] = {{"actViewCol", "字段", "设置表格显示字段", [this] { ChooseColumns(); }},
                        {"ActSetRowHeight", "行高", "设置表格行高", [this] { ChooseRowHeight(); }}};
        for (const auto& g : settings) {
            QToolButton* b = moveButton(bar, g.name, QString::fromUtf8(g.text), QString::fromUtf8(g.hint));
            barLayout->addWidget(b);
            connect(b, &QToolButton::clicked, this, g.run);
        }
        // The filter notes which grid had the focus last, for CurrentGrid: with two lists the
        // column and row height buttons have to know which one they serve.
        for (QTableView* grid : {m_grid, m_chosenGrid})
            if (grid) grid->installEventFilter(this);
    }
    m_refresh = new QPushButton(QStringLiteral("刷新"), bar);
    m_refresh->setObjectName(QStringLiteral("btnRefresh"));
    m_append = new QPushButton(QStringLiteral("新增"), bar);
    m_append->setObjectName(QStringLiteral("btnAppend"));
    barLayout->addWidget(m_refresh);
    barLayout->addWidget(m_append);
    connect(m_refresh, &QPushButton::clicked, this, &TPickDialog::RefreshData);
    connect(m_append, &QPushButton::clicked, this, &TPickDialog::AppendRecord);
    auto* ok = m_ok = new QPushButton(QStringLiteral("确定"), bar);
    ok->setObjectName(QStringLiteral("btnOK"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("取消"), bar);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    barLayout->addWidget(ok);
    barLayout->addWidget(cancel);
    root->addWidget(bar);
    connect(ok, &QPushButton::clicked, this, [this] { AcceptSelection(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    // Only definitions that judge the single record need this. The connection follows the current
    // row of the grid, or of the tree in tree mode, so OK is enabled or disabled as the user
    // moves.
    if (definition.mayTake) {
        QAbstractItemView* list = m_grid ? static_cast<QAbstractItemView*>(m_grid) : m_tree;
        connect(list->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { updateOk(); });
    }
    conditionPanel->setVisible(false);
    const int width = m_mode == PickMode::TwoList ? 616 : m_mode == PickMode::Tree ? 380 : 406;
    const int height = m_mode == PickMode::TwoList ? 490 : m_mode == PickMode::Tree ? 473 : 413;
    resize(side->isVisible() ? width + 180 : width, height);
    // Runs after the standard widgets are in place, because the definition's function looks them
    // up by name, inserts its own beside them and registers row tests and prepare steps.
    if (definition.build) definition.build(*this);
    // The condition row takes space only when something is in it: the search mode above or what
    // the definition's build function has just added.
    conditionPanel->setVisible(m_condition->count() > 0);
}

// --- rows ----------------------------------------------------------------------------

void TPickDialog::loadRows()
{
    // The rows come from the first source that is there: the data set of the caller, the
    // definition's own SQL when a connection is known, or the code table of the dispatch. With
    // none of them m_data stays null and m_rows ends up empty, with the columns ID, Code and Name.
    m_data = request.source;
    m_connection = nullptr;
    if (auto* ado = dynamic_cast<TCustomADODataSet*>(m_data)) m_connection = ado->Connection();
    TCodeTableDispatch* dispatch = lookupDispatch(m_dispatch);
    // The caller's ADO data set decides the connection; only without one is the dispatch's
    // connection used. The navigation tree and the value boxes are read over the same connection.
    if (!m_connection && dispatch) m_connection = dispatch->Connection;
    if (!m_data) {
        m_ownData.reset();
        if (!m_definition->sql.isEmpty() && m_connection) {
            m_ownData = bills::openRows(*m_connection, m_definition->sql);
        } else if (dispatch && !m_definition->codes.isEmpty()) {
            // The code asked for in the request goes before the definition's first code, the same
            // choice codeTable makes for refreshing and appending.
            const QString code = request.dispatchCode.isEmpty() ? m_definition->codes.first() : request.dispatchCode;
            m_ownData = dispatch->GetCodeView(code);
        }
        m_data = m_ownData.get();
    }
    // A server search brings its rows ready filtered and ordered, so renaming and sorting below
    // are passed over. Without a connection such a picker goes on with the rows found above.
    if (m_definition->serverSearch && m_connection) {
        loadServerRows();
        return;
    }
    // The caller's condition, an expression over the code table's fields, on a view of its own.
    TDataSet* rows = m_data;
    // Filtering a clone leaves the caller's data set as it was. That m_conditioned is set also
    // tells takePreselection that selected keys may be missing from m_rows only because of the
    // condition.
    m_conditioned.reset();
    if (m_data && m_data->Active() && !request.condition.trimmed().isEmpty()) {
        m_conditioned = std::make_unique<TDataSet>();
        m_conditioned->Clone(*m_data);
        m_conditioned->SetFilter(request.condition);
        m_conditioned->SetFiltered(true);
        rows = m_conditioned.get();
    }
    if (rows && m_definition->distinctValues) loadDistinctValues(*rows);
    else if (rows) m_rows.Load(*rows, m_definition->searchFields);
    else m_rows.Reset({QStringLiteral("ID"), QStringLiteral("Code"), QStringLiteral("Name")}, m_definition->searchFields);
    if (m_definition->renameTerms) m_rows.MapColumn(QStringLiteral("Name"), ReplaceIndividuationNames);
    // The caller's order; without one the rows keep the code table's, or that of their codes.
    if (!request.sortField.trimmed().isEmpty()) m_rows.SortBy(request.sortField.trimmed());
    else if (!m_definition->ownSortField.isEmpty()) m_rows.SortBy(m_definition->ownSortField);
    else if (m_definition->sortByCode)
        m_rows.SortBy(request.codeField.trimmed().isEmpty() ? QStringLiteral("Code") : request.codeField.trimmed());
}

QString TPickDialog::codeTable() const
{
    if (!request.dispatchCode.isEmpty()) return request.dispatchCode;
    return m_definition && !m_definition->codes.isEmpty() ? m_definition->codes.first() : QString();
}

void TPickDialog::RefreshData()
{
    // The choice lives in m_checked for a tree of check boxes and in m_chosen otherwise. Both it
    // and the current ID are taken down first, because the reloading below renumbers the rows and
    // only IDs can be found again.
    const QStringList chosen = m_multipleTree ? QStringList(m_checked.begin(), m_checked.end()) : m_chosen;
    const QString current = CurrentId();
    try {
        WaitCursor wait;
        if (TCodeTableDispatch* dispatch = lookupDispatch(m_dispatch); dispatch && !codeTable().isEmpty())
            dispatch->RefreshCodeDataSet(codeTable());
        loadRows();
    } catch (const std::exception& e) {
        messageBox(this, QString::fromUtf8(e.what()), captionError(), MB_OK | MB_ICONERROR);
    }
    // The choice is taken again as a preselection, so what the caller's
    // condition hides stays chosen over the reread rows too.
    const QStringList asked = std::exchange(request.selectedIds, chosen);
    // loadRows has dropped the rows that were appended for keys outside the list, so
    // takePreselection must append them again. The request carries the present choice just for
    // this call and gets the caller's list back right after.
    takePreselection();
    request.selectedIds = asked;
    resetModels();
    Refilter();
    SetCurrentId(current);
}

std::unique_ptr<QWidget> TPickDialog::CreateMaintenanceForm()
{
    // The form passes into the caller's ownership. Null comes back without a dispatch and has to
    // be tested for, as runProjectOperation does.
    TCodeTableDispatch* dispatch = lookupDispatch(m_dispatch);
    return std::unique_ptr<QWidget>(dispatch ? dispatch->GetCodeNewForm(codeTable()) : nullptr);
}

// False means there was nothing to run: no dispatch, an empty code or no form for it. True does
// not promise that a record was added, as it is also returned after an error message, so
// AppendRecord reads the rows again without asking.
bool TPickDialog::RunMaintenanceForm(const QString& code)
{
    TCodeTableDispatch* dispatch = lookupDispatch(m_dispatch);
    if (!dispatch || code.isEmpty()) return false;
    try {
        std::unique_ptr<QWidget> form(dispatch->GetCodeNewForm(code));
        if (!form) return false;
        // The maintenance form's own append opens its input; a dialog is shown as it is.
        auto* append = form->findChild<QAction*>(QStringLiteral("ActAppend"));
        if (append && form->pos().x() >= 0) append->trigger();
        else if (auto* dialog = qobject_cast<QDialog*>(form.get())) dialog->exec();
    } catch (const std::exception& e) {
        messageBox(this, QString::fromUtf8(e.what()), captionError(), MB_OK | MB_ICONERROR);
    }
    return true;
}

void TPickDialog::AppendRecord()
{
    if (!lookupDispatch(m_dispatch)) return;
    RunMaintenanceForm(codeTable());
    RefreshData();
}

void TPickDialog::loadDistinctValues(TDataSet& source)
{
    // The listed field is the part before the comma of the first display line, so "Color,颜色" lists
    // Color; without display lines it is the key field. A field that is blank or unknown to the
    // source falls back to ID.
    QString field = request.displayFields.isEmpty() ? request.keyField : request.displayFields.first().section(u',', 0, 0);
    if (field.trimmed().isEmpty() || !source.FindField(field.trimmed())) field = QStringLiteral("ID");
    const TField& f = source.FieldByName(field.trimmed());
    m_rows.Reset({QStringLiteral("ID"), QStringLiteral("Code"), QStringLiteral("Name")}, m_definition->searchFields);
    const bool fold = m_definition->foldValueCase;
    const bool display = Context.value(QStringLiteral("UseDisplayText")).toBool();
    bool emptyAdded = false;
    QSet<QString> seen;
    // Each value is listed once, in its first spelling. With foldValueCase "abc" and a later "ABC"
    // give the one row "abc", and a value of blanks counts as empty; without it both spellings are
    // listed and only a truly empty text is empty.
    for (source.First(); !source.Eof(); source.Next()) {
        QString v = display ? f.DisplayText() : f.AsString();
        if (fold ? v.trimmed().isEmpty() : v.isEmpty()) {
            if (emptyAdded) continue;
            emptyAdded = true;
            // All empty values share one row, which is given a visible text because it serves as
            // ID, Code and Name at once.
            v = QStringLiteral("空值");
        } else if (seen.contains(fold ? v.toCaseFolded() : v)) {
            continue;
        }
        seen.insert(fold ? v.toCaseFolded() : v);
        // ID, Code and Name are the same text, so SelectedIds returns the value itself and the
        // common filter and result code needs no special case.
        m_rows.AppendRow({v, v, v});
    }
}

void TPickDialog::loadServerRows()
{
    // Both callers, loadRows and FlushFilter, have checked that the definition has a server search
    // and that m_connection is set; nothing is tested here again.
    const PickServerSearch& s = *m_definition->serverSearch;
    QString text = s.sql;
    bills::SqlArgs args;
    const QString typed = m_edit ? m_edit->text().trimmed() : QString();
    if (!typed.isEmpty() && !s.fields.isEmpty()) {
        // One bound pattern per field: the text is matched as itself, never read as SQL.
        QStringList terms;
        const QString pattern = LikeContainsPattern(typed);
        // Each field gets a parameter of its own. For fields A and B the added condition compares
        // A with :typed0 and B with :typed1, joined by OR, and both parameters carry the same
        // pattern; one matching field is enough.
        for (int i = 0; i < s.fields.size(); ++i) {
            const QString name = QStringLiteral("typed%1").arg(i);
            terms.append(bills::identifier(s.fields[i]) + QStringLiteral(" LIKE :") + name + QStringLiteral(" ESCAPE '\\'"));
            args.emplace_back(name, Variant(pattern));
        }
        // The definition's SQL must write its WHERE with a blank on either side to be recognised
        // here, and must leave the order to orderBy, since conditions are added at the end of the
        // text. The brackets keep the OR terms together behind an AND.
        const bool hasWhere = text.contains(QStringLiteral(" where "), Qt::CaseInsensitive);
        text += (hasWhere ? QStringLiteral(" AND (") : QStringLiteral(" WHERE (")) + terms.join(QStringLiteral(" OR ")) + u')';
    }
    if (!s.orderBy.isEmpty()) text += QStringLiteral(" ORDER BY ") + s.orderBy;
    m_ownData = bills::openRows(*m_connection, text, args);
    // The caller's condition (its filter, a rights limit) holds over the server's rows too.
    if (!request.condition.trimmed().isEmpty()) {
        m_ownData->SetFilter(request.condition);
        m_ownData->SetFiltered(true);
    }
    m_data = m_ownData.get();
    m_rows.Load(*m_data, m_definition->searchFields);
}

void TPickDialog::fillNarrowerTree()
{
    // The model exists only when the definition has a tree, as build makes it under that
    // condition, so the tree can be read below without another test.
    if (!m_navModel) return;
    m_navModel->clear();
    const PickTreeNarrower& t = *m_definition->tree;
    QStandardItem* all = nullptr;
    if (!t.allText.isEmpty()) {
        all = new QStandardItem(t.allText);
        all->setData(AllNode, NodeRole);
        m_navModel->appendRow(all);
    }
    // Node rows name their columns as a tree of its own does (NodeNo, NodeName,
    // ParentNo) or as a navigation tree does (ID, Name, PID).
    const auto column = [](TDataSet& rows, const char* name, const char* other) -> const TField* {
        if (const TField* f = rows.FindField(QString::fromLatin1(name))) return f;
        return rows.FindField(QString::fromLatin1(other));
    };
    const auto fill = [&](TDataSet& nodes) {
        const TField* noField = column(nodes, "NodeNo", "ID");
        const TField* nameField = column(nodes, "NodeName", "Name");
        const TField* parentField = column(nodes, "ParentNo", "PID");
        const TField* pathField = t.nodePathField.isEmpty() ? nullptr : nodes.FindField(t.nodePathField);
        if (!noField || !nameField) throw std::runtime_error("树的数据缺少节点编号或名称列");
        // Two passes, because a child may be read before its parent. With node 12 under 5 read
        // first, the first pass only makes both items and the second hangs 12 below 5.
        QHash<QString, QStandardItem*> byNo;
        std::vector<std::pair<QStandardItem*, QString>> pending;
        for (nodes.First(); !nodes.Eof(); nodes.Next()) {
            const QString no = noField->AsString().trimmed();
            // The dialog's own "all" node stands in for a top row of the tree.
            if (all && no == AllNode) continue;
            auto* item = new QStandardItem(nameField->AsString());
            item->setData(no, NodeRole);
            if (pathField) item->setData(pathField->AsString().trimmed(), NodePathRole);
            byNo.insert(no, item);
            pending.emplace_back(item, parentField ? parentField->AsString().trimmed() : QString());
        }
        for (auto& [item, parent] : pending) {
            // A parent number that matches no node, or the node's own number, puts the node at the
            // top. This also holds for the children of a skipped "-1" row, which then stand beside
            // the dialog's own "all" node.
            QStandardItem* p = byNo.value(parent, nullptr);
            if (p && p != item) p->appendRow(item);
            else m_navModel->appendRow(item);
        }
    };
    try {
        if (m_treeSource && m_treeSource->Active()) {
            // The tree source belongs to the caller and may be in use elsewhere, so its current
            // row is noted before the walk and set again afterwards.
            const TBookmark keep = m_treeSource->GetBookmark();
            fill(*m_treeSource);
            if (m_treeSource->BookmarkValid(keep)) m_treeSource->GotoBookmark(keep);
        } else if (const QString sql = t.sqlFor ? t.sqlFor(*this) : t.sql; m_connection && !sql.isEmpty()) {
            fill(*bills::openRows(*m_connection, sql));
        }
    } catch (const std::exception& e) {
        messageBox(this, QString::fromUtf8(e.what()), captionError(), MB_OK | MB_ICONERROR);
    }
    // The old current node went with clear, so one has to be chosen again. "All" narrows nothing,
    // while without it the first top node becomes current and narrows the rows at once. Who wants
    // another node, like MoveNarrowerNode, has to set it after this.
    if (all) m_navTree->setCurrentIndex(all->index());
    else if (m_navModel->rowCount() > 0) m_navTree->setCurrentIndex(m_navModel->index(0, 0));
}

void TPickDialog::fillValueCombos()
{
    // Keeps what the database gave for each box. Boxes that follow another are later refilled from
    // here without a new query.
    m_valueRows.assign(m_valueBoxes.size(), {});
    for (size_t i = 0; i < m_valueBoxes.size(); ++i) {
        const PickValueNarrower& narrower = m_definition->values[i];
        if (m_connection && !narrower.sql.isEmpty()) {
            try {
                auto values = bills::openRows(*m_connection, narrower.sql);
                const TField* code = narrower.codeInText ? values->FindField(QStringLiteral("Code")) : nullptr;
                for (values->First(); !values->Eof(); values->Next())
                    m_valueRows[i].push_back({values->FieldByName(QStringLiteral("ID")).AsString().trimmed(),
                                              (code ? code->AsString().trimmed() + u' ' : QString())
                                                  + values->FieldByName(QStringLiteral("Name")).AsString(),
                                              narrower.followField.isEmpty()
                                                  ? QString()
                                                  : values->FieldByName(narrower.followField).AsString().trimmed()});
            } catch (const std::exception& e) {
                messageBox(this, QString::fromUtf8(e.what()), captionError(), MB_OK | MB_ICONERROR);
            }
        }
        // Reached after a failed query too: the message has been shown, and the box then offers
        // just its "all" text.
        fillValueBox(i);
    }
}

QStringList TPickDialog::ValueBoxValues(size_t i) const
{
    // An empty list means that the box narrows nothing. For a plain box that is the first item,
    // which carries the "all" text and an empty value.
    if (i >= m_valueBoxes.size()) return {};
    if (const auto* ticks = qobject_cast<const TTickComboBox*>(m_valueBoxes[i])) return ticks->TickedValues();
    const QString v = m_valueBoxes[i]->currentData().toString();
    return v.isEmpty() ? QStringList() : QStringList{v};
}

void TPickDialog::fillValueBox(size_t i)
{
    QComboBox* box = m_valueBoxes[i];
    auto* ticks = qobject_cast<TTickComboBox*>(box);
    const PickValueNarrower& narrower = m_definition->values[i];
    // Read before the box is emptied, so the present choice can be set again if the new list still
    // holds it.
    const QStringList current = ValueBoxValues(i);
    QSet<QString> leaderValues;
    // Turns true only when a box with the leader's name really exists. A name that fits no box
    // leaves this one free, with its whole list.
    bool follows = false;
    if (!narrower.follows.isEmpty()) {
        for (size_t other = 0; other < m_valueBoxes.size(); ++other)
            if (m_valueBoxes[other]->objectName() == narrower.follows) {
                follows = true;
                const QStringList values = ValueBoxValues(other);
                leaderValues = QSet<QString>(values.begin(), values.end());
            }
    }
    // A follower whose leader has no value is disabled and gets no items but the "all" text, as
    // there is nothing to choose its values by.
    box->setEnabled(!follows || !leaderValues.isEmpty());
    // Values that occur in the rows, with onlyOfferedValues, so a choice cannot lead to a value no
    // row has. Rows outside a given list of marked IDs do not count; the other filters are not
    // considered.
    QSet<QString> offered;
    if (narrower.onlyOfferedValues)
        for (int r = 0; r < m_rows.RowCount(); ++r)
            if (m_filter.MarkedIds.isEmpty() || m_filter.MarkedIds.contains(m_rows.Id(r)))
                offered.insert(m_rows.Value(r, narrower.field).trimmed());
    std::vector<std::pair<QString, QString>> items;
    if ((!follows || !leaderValues.isEmpty()) && i < m_valueRows.size())
        for (const ValueItem& item : m_valueRows[i])
            if ((!follows || leaderValues.contains(item.key)) && (!narrower.onlyOfferedValues || offered.contains(item.id)))
                items.emplace_back(item.id, item.name);
    // Clearing and filling would report changes of the current item, and each would run Refilter
    // on a half-filled box.
    const QSignalBlocker block(box);
    if (ticks) {
        // Ticked values the new list still holds stay ticked.
        ticks->SetNullText(narrower.allText);
        ticks->SetItems(items, QSet<QString>(current.begin(), current.end()));
        return;
    }
    box->clear();
    box->addItem(narrower.allText, QString());
    for (const auto& [id, name] : items) box->addItem(name, id);
    // Position 0 is the "all" text and is current after the filling, so only a hit above 0 has to
    // be set. If the new list lacks the old value, findData gives -1 and the box falls back to
    // "all".
    const int again = current.isEmpty() ? -1 : box->findData(current.first());
    if (again > 0) box->setCurrentIndex(again);
}

void TPickDialog::refillFollowers(size_t leader)
{
    // A box without a name cannot lead: an empty follows means "follows nothing" and would
    // otherwise match the empty name.
    const QString name = m_valueBoxes[leader]->objectName();
    for (size_t i = 0; i < m_valueBoxes.size(); ++i)
        if (i != leader && !name.isEmpty() && m_definition->values[i].follows == name) fillValueBox(i);
}

void TPickDialog::updateStopCheck()
{
    if (!m_stopCheck) return;
    QString caption = request.stopCheckCaption.trimmed();
    // The plain multiple choice names what it lists after its title: a
    // warehouse list wins over a company list when the title names both.
    if (m_definition->name == QLatin1String("TVQMutiSelect")) {
        if (request.title.contains(QStringLiteral("仓库"))) caption = QStringLiteral("包含停用仓库");
        else if (request.title.contains(QStringLiteral("公司"))) caption = QStringLiteral("包含停用公司");
    }
    m_stopCheck->setText(caption.isEmpty() ? m_definition->stopCheckCaption : caption);
    // Shows the state already held in the filter; the rows are filtered later by Prepare.
    m_stopCheck->setChecked(m_filter.ShowStopped);
    const bool offered = m_definition->stopCheckWhenOffered ? request.showStopItems
                                                             : m_definition->showStopCheck || request.stopUseState;
    // Even when wanted, the box stays hidden if the rows have no stop-use field, because ticking
    // it would change nothing. This is why the rows must be loaded first.
    m_stopCheck->setVisible(offered && !m_rows.StopUseField().isEmpty());
}

void TPickDialog::takePreselection()
{
    m_chosen.clear();
    // A tree of check boxes ticks the chosen leaves.
    m_checked.clear();
    if (m_multipleTree)
        for (const QString& id : request.selectedIds)
            if (!id.trimmed().isEmpty()) m_checked.insert(id.trimmed());
    if (m_mode != PickMode::TwoList) return;
    // A key the caller's condition hides is still the field's value: it is
    // chosen with its row of the code table, though never offered.
    std::unique_ptr<TDataSet> hidden;
    // Only a condition can have hidden rows of the code table. A second clone without the filter
    // finds them, and searching it does not move the current row of the caller's data set.
    if (m_conditioned && m_data) {
        hidden = std::make_unique<TDataSet>();
        hidden->Clone(*m_data);
    }
    for (const QString& raw : request.selectedIds) {
        const QString id = raw.trimmed();
        // Blank and repeated keys are left out, so m_chosen holds each ID once; removing and
        // ordering rely on that.
        if (id.isEmpty() || m_chosen.contains(id)) continue;
        if (m_rows.RowOfId(id) < 0) {
            QStringList values;
            values.reserve(m_rows.Columns().size());
            if (hidden && hidden->FindField(QStringLiteral("ID")) && hidden->Locate(QStringLiteral("ID"), Variant(id))) {
                // The missing row is rebuilt column by column from the code table, in the order of
                // m_rows; a column the table lacks becomes empty.
                for (const QString& c : m_rows.Columns()) {
                    const TField* f = hidden->FindField(c);
                    values.append(f ? f->AsString() : QString());
                }
            } else if (m_definition->keepUnknownChosen) {
                // The key is in no table, but the definition wants to keep it: the row carries the
                // ID alone, with all other columns empty. Without keepUnknownChosen such a key is
                // dropped.
                for (const QString& c : m_rows.Columns())
                    values.append(c.compare(QStringLiteral("ID"), Qt::CaseInsensitive) == 0 ? id : QString());
            } else {
                continue;
            }
            // Never offered: the row stands for a choice only.
            m_rows.AppendRow(values, false);
        }
        m_chosen.append(id);
    }
}

void TPickDialog::resetModels()
{
    // The caller's "field,caption" lines name the shown columns; a line
    // without a caption shows the field under its own title.
    std::vector<PickColumn> asked;
    // For a list of distinct values the display lines name the field whose values are listed, not
    // columns, so they are left aside here.
    if (!m_definition->distinctValues)
        for (const QString& line : request.displayFields) {
            // A line "ProjName,名称" shows ProjName under 名称. A line "ProjName" takes the caption of
            // the definition's column for that field, or the field name when there is none. Fields
            // the rows do not have are passed over.
            const QString field = line.section(u',', 0, 0).trimmed();
            if (field.isEmpty() || !m_rows.HasColumn(field)) continue;
            QString caption = line.contains(u',') ? line.section(u',', 1).trimmed() : QString();
            if (caption.isEmpty()) {
                caption = field;
                for (const PickColumn& c : m_definition->columns)
                    if (c.field.compare(field, Qt::CaseInsensitive) == 0 && !c.caption.isEmpty()) caption = c.caption;
            }
            asked.push_back(PickColumn{field, caption, {}, true});
        }
    // One usable display line replaces the definition's columns altogether, and then both lists
    // show the caller's columns. The definition's chosenColumns count only when the caller asked
    // for none.
    const std::vector<PickColumn>& columns = asked.empty() ? m_definition->columns : asked;
    m_candidates->SetSource(&m_rows, columns);
    m_chosenModel->SetSource(&m_rows, !asked.empty() || m_definition->chosenColumns.empty() ? columns : m_definition->chosenColumns);
}

// --- filtering ----------------------------------------------------------------------

QString TPickDialog::NarrowerNode() const
{
    // Empty stands for no narrowing: no tree, no current node or the "all" node. An "未分类" node
    // answers "-3", which is no class, so callers that use the number as a key have to treat it
    // apart.
    if (!m_navTree) return {};
    const QString node = m_navTree->currentIndex().data(NodeRole).toString();
    return node == AllNode ? QString() : node;
}

QString TPickDialog::UnassignedParent() const
{
    return m_navTree ? m_navTree->currentIndex().data(UnassignedParentRole).toString() : QString();
}

QStandardItem* TPickDialog::narrowerItem(const QString& node) const
{
    // The "未分类" number is refused because several classes may each have such a node; the number
    // alone does not say which one is meant.
    if (!m_navModel || node.isEmpty() || node == UnassignedNode) return nullptr;
    const QModelIndexList hits = m_navModel->match(m_navModel->index(0, 0), NodeRole, node, 1,
                                                   Qt::MatchExactly | Qt::MatchRecursive);
    return hits.isEmpty() ? nullptr : m_navModel->itemFromIndex(hits.first());
}

void TPickDialog::AddUnassignedNode(const QString& parentNode)
{
    QStandardItem* parent = narrowerItem(parentNode);
    if (!parent) return;
    // A class gets at most one such node, so calling this again is harmless. fillNarrowerTree
    // clears these nodes with the others, and they have to be added again after it.
    for (int i = 0; i < parent->rowCount(); ++i)
        if (parent->child(i)->data(NodeRole).toString() == UnassignedNode) return;
    auto* item = new QStandardItem(QStringLiteral("未分类"));
    item->setData(UnassignedNode, NodeRole);
    item->setData(parentNode, UnassignedParentRole);
    parent->appendRow(item);
}

bool TPickDialog::NarrowerNodeHasChildren(const QString& node) const
{
    const QStandardItem* item = narrowerItem(node);
    return item && item->hasChildren();
}

bool TPickDialog::NarrowerNodeIsTop(const QString& node) const
{
    const QStandardItem* item = narrowerItem(node);
    return item && !item->parent();
}

QStringList TPickDialog::NarrowerNodes() const
{
    QStringList out;
    if (!m_navModel) return out;
    // Lists each node before the nodes below it. The dialog's own nodes are left out, but the walk
    // still goes through their children.
    std::function<void(const QStandardItem*)> walk = [&](const QStandardItem* parent) {
        for (int i = 0; i < parent->rowCount(); ++i) {
            const QString node = parent->child(i)->data(NodeRole).toString();
            if (node != AllNode && node != UnassignedNode) out.append(node);
            walk(parent->child(i));
        }
    };
    walk(m_navModel->invisibleRootItem());
    return out;
}

// Tells whether a drop would change anything and keep the tree a tree. With A above B above C, C
// may go below A or to the top, C onto B is refused as it is there already, and A onto C is
// refused because A would end up below itself.
bool TPickDialog::CanMoveNarrowerNode(const QString& dragged, const QString& target) const
{
    const QStandardItem* moved = narrowerItem(dragged);
    if (!moved || dragged == AllNode) return false;
    const bool toTop = target.isEmpty() || target == AllNode;
    if (toTop) return moved->parent() != nullptr;
    const QStandardItem* onto = narrowerItem(target);
    if (!onto || onto == moved->parent()) return false;
    // Starts at the target itself, so dropping a node on itself is refused by the same walk that
    // finds it among the target's parents.
    for (const QStandardItem* up = onto; up; up = up->parent())
        if (up == moved) return false;
    return true;
}

bool TPickDialog::MoveNarrowerNode(const QString& dragged, const QString& target)
{
    if (!m_definition->tree || !m_definition->tree->moveNode || !CanMoveNarrowerNode(dragged, target)) return false;
    // The definition's function knows the top as an empty string; "-1" is only the dialog's number
    // for the "all" node.
    const QString onto = target == AllNode ? QString() : target;
    bool moved = false;
    try {
        WaitCursor wait;
        // The function stores the move and gives its own message when it refuses, so false ends
        // here quietly with rows and tree untouched.
        moved = m_definition->tree->moveNode(*this, dragged, onto);
    } catch (const std::exception& e) {
        messageBox(this, QString::fromUtf8(e.what()), captionError(), MB_OK | MB_ICONERROR);
        return false;
    }
    if (!moved) return false;
    // The rows are read before the tree, since their paths decide which of them a node keeps.
    // Filling the tree makes another node current, so the moved one is chosen last.
    RefreshData();
    fillNarrowerTree();
    SetNarrowerNode(dragged);
    return true;
}

bool TPickDialog::SetNarrowerNode(const QString& node, const QString& unassignedParent)
{
    if (!m_navTree) return false;
    QStandardItem* item = nullptr;
    if (node == UnassignedNode) {
        if (QStandardItem* parent = narrowerItem(unassignedParent))
            for (int i = 0; i < parent->rowCount(); ++i)
                if (parent->child(i)->data(NodeRole).toString() == UnassignedNode) item = parent->child(i);
    } else if (node.isEmpty() || node == AllNode) {
        // The "all" node stands at the top level, so the search does not go deeper. In a tree
        // without it, asking for an empty node finds nothing and returns false, and the current
        // node stays.
        const QModelIndexList hits = m_navModel->match(m_navModel->index(0, 0), NodeRole, AllNode, 1, Qt::MatchExactly);
        if (!hits.isEmpty()) item = m_navModel->itemFromIndex(hits.first());
    } else {
        item = narrowerItem(node);
    }
    if (!item) return false;
    // When this changes the current node, the rows are filtered through the signal connected in
    // build. Setting the node that is already current sends no signal, so a caller with other
    // changes pending has to call Refilter itself.
    m_navTree->setCurrentIndex(item->index());
    return true;
}

void TPickDialog::Refilter()
{
    // Rebuilds the filter from the widgets, applies it to m_rows and refreshes lists, tree, count
    // and OK button. Signals can bring it here before the first build has finished, hence the test
    // for the model made there.
    if (!m_definition || !m_candidates) return;
    // Values matched in their own case are tested below, not by the filter's upper-cased keys.
    const bool ownCase = m_definition->distinctValues && m_definition->foldValueCase;
    const QString ownCaseNeedle = ownCase && m_edit ? m_edit->text().trimmed() : QString();
    // The text goes to the common filter only when nobody else matches it: a server search has
    // already used it in its query, and values with their own case are compared in Accept below.
    m_filter.Text = m_edit && !m_definition->serverSearch && !ownCase ? m_edit->text() : QString();
    // Chosen rows leave the candidate list by this set, so changing m_chosen and calling Refilter
    // is all it takes to move a row between the lists.
    m_filter.ExcludedIds = QSet<QString>(m_chosen.begin(), m_chosen.end());
    const bool pathTree = m_definition->tree && !m_definition->tree->pathField.isEmpty();
    const bool unassigned = NarrowerNode() == UnassignedNode;
    // An "未分类" node stands for the rows of its class itself.
    m_filter.PathNode = !pathTree ? QString() : unassigned ? UnassignedParent() : NarrowerNode();
    // For an "未分类" node the filter gets the class it stands under and this flag, which sets it
    // apart from the class node itself.
    m_filter.PathDirect = pathTree && unassigned;
    m_filter.PathIsPrefix = false;
    if (pathTree && !m_definition->tree->nodePathField.isEmpty()) {
        // The node's own path: the rows whose path begins with it; the top narrows nothing.
        const QString path = m_navTree->currentIndex().data(NodePathRole).toString();
        const bool top = path.isEmpty() || path == u"/A1/" || path == u"/-1/";
        m_filter.PathNode = top ? QString() : path;
        m_filter.PathIsPrefix = !top;
    }
    m_filter.ValueSets.clear();
    for (size_t i = 0; i < m_valueBoxes.size(); ++i) {
        const QStringList values = ValueBoxValues(i);
        // A box without a value adds no set; an empty set would let no row through.
        if (!values.isEmpty())
            m_filter.ValueSets.emplace_back(m_definition->values[i].field, QSet<QString>(values.begin(), values.end()));
    }
    const int choiceItem = m_choice ? m_choice->checkedId() : 0;
    const int choiceColumn = m_choice ? m_rows.ColumnIndex(m_definition->choice->field) : -1;
    // The function stays in m_filter after this call ends, so the values worked out above are
    // captured by copy. A row has to pass all of its tests: the own-case text, the choice, the
    // definition's acceptRow and each registered row test.
    m_filter.Accept = [this, choiceItem, choiceColumn, ownCaseNeedle](const PickRowSet& rows, int row) {
        if (!ownCaseNeedle.isEmpty() && !rows.Id(row).contains(ownCaseNeedle, Qt::CaseSensitive)) return false;
        if (choiceItem > 0 && !m_definition->choice->passes(choiceItem, rows.Value(row, choiceColumn).trimmed())) return false;
        if (m_definition->acceptRow && !m_definition->acceptRow(*this, rows, row)) return false;
        for (const auto& test : m_rowTests)
            if (!test(rows, row)) return false;
        return true;
    };
    // Taken by ID before the new rows go in, because the same record will probably stand at
    // another position afterwards.
    const QString current = CurrentId();
    m_candidates->SetRows(m_filter.Apply(m_rows));
    // A tree shows the rows outside the marked IDs too, so that the marked ones keep their
    // parents; fillTree greys them. m_candidates still holds only the marked rows.
    if (m_tree && !m_filter.MarkedIds.isEmpty()) {
        pick::PickFilter wide = m_filter;
        wide.MarkedIds.clear();
        m_treeRows = wide.Apply(m_rows);
    } else {
        m_treeRows = m_candidates->Rows();
    }
    std::vector<int> chosenRows;
    // The chosen list's own filter hides chosen rows from view only.
    const QString chosenNeedle = m_chosenEdit ? PickFilter::Needle(m_chosenEdit->text()) : QString();
    const auto shown = [this, &chosenNeedle](int r) {
        for (const auto& test : m_chosenViewTests)
            if (!test(m_rows, r)) return false;
        if (chosenNeedle.isEmpty()) return true;
        for (const char* field : {"ID", "Name", "Code"})
            if (PickRowSet::UpperLatin(m_rows.Value(r, QString::fromLatin1(field))).contains(chosenNeedle)) return true;
        return false;
    };
    // Walks m_chosen and not m_rows, so the chosen list shows the order in which the records were
    // added or arranged.
    for (const QString& id : m_chosen)
        if (const int r = m_rows.RowOfId(id); r >= 0 && shown(r)) chosenRows.push_back(r);
    m_chosenModel->SetRows(std::move(chosenRows));
    if (m_grid) {
        // If the former row has been filtered out, the first one becomes current, so that OK,
        // Enter and the add button have a row to act on.
        if (!SetCurrentId(current) && m_candidates->rowCount() > 0)
            m_grid->setCurrentIndex(m_candidates->index(0, 0));
        m_grid->resizeColumnsToContents();
        m_grid->horizontalHeader()->setStretchLastSection(true);
    }
    if (m_chosenGrid) m_chosenGrid->resizeColumnsToContents();
    if (m_tree) fillTree();
    updateCount();
    // Asked for directly, not left to the signal of the current row, because row tests and
    // reloaded data can change the answer while the user has not moved.
    updateOk();
}

void TPickDialog::updateOk()
{
    // With two lists OK takes the chosen list, so a verdict on the one current row does not apply
    // there.
    if (!m_ok || !m_definition->mayTake || m_mode == PickMode::TwoList) return;
    const QString id = CurrentId();
    m_ok->setEnabled(!id.isEmpty() && m_definition->mayTake(*this, id));
}

void TPickDialog::RestartFilterTimer()
{
    // Starting a running timer sets it back to its full delay. Condition fields of a definition
    // use this too, like the start dates of the project query.
    m_timer->start(m_definition->filterDelay);
}

void TPickDialog::AddRowTest(std::function<bool(const PickRowSet&, int)> test)
{
    // The test gets the rows and a row number and returns true to keep the row. Tests belong to
    // the built widgets: a rebuild drops them and the definition's build function registers them
    // again.
    m_rowTests.push_back(std::move(test));
}

void TPickDialog::AddChosenViewTest(std::function<bool(const PickRowSet&, int)> test)
{
    // These tests hide rows of the chosen list from view only; AcceptSelection returns the hidden
    // ones as well.
    m_chosenViewTests.push_back(std::move(test));
}

void TPickDialog::AddPrepareStep(std::function<void()> step)
{
    m_prepareSteps.push_back(std::move(step));
}

void TPickDialog::SetFilterText(const QString& text)
{
    if (m_edit) m_edit->setText(text);
    FlushFilter();
}

void TPickDialog::FlushFilter()
{
    // A keystroke may still have the timer running; without the stop the same text would be
    // filtered, or queried on the server, a second time.
    m_timer->stop();
    if (m_definition && m_definition->serverSearch && m_connection) {
        try {
            loadServerRows();
        } catch (const std::exception& e) {
            messageBox(this, QString::fromUtf8(e.what()), captionError(), MB_OK | MB_ICONERROR);
        }
        // The server's answer has replaced the rows, so the models are set up again before
        // Refilter hands them new row numbers. After a failed query the message is shown and the
        // filter runs on the rows still held.
        resetModels();
    }
    Refilter();
}

void TPickDialog::SetChosenFilterText(const QString& text)
{
    if (!m_chosenEdit) return;
    m_chosenEdit->setText(text);
    // The timer was made together with the edit, so the test above covers both.
    m_chosenTimer->stop();
    Refilter();
}

void TPickDialog::SetShowStopped(bool on)
{
    m_filter.ShowStopped = on;
    // Keeps the box in step when other code switches the stopped rows on, as the project pickers
    // do for finished projects.
    if (m_stopCheck && m_stopCheck->isChecked() != on) m_stopCheck->setChecked(on);
    Refilter();
}

QStringList TPickDialog::CandidateIds() const
{
    QStringList out;
    if (m_tree) {
        // In a tree only the selectable items are offered, so greyed rows and parents that may not
        // be chosen are missing from the answer.
        for (int r : treeLeaves()) out.append(m_rows.Id(r));
        return out;
    }
    for (int r : m_candidates->Rows()) out.append(m_rows.Id(r));
    return out;
}

// --- the tree ------------------------------------------------------------------------

void TPickDialog::fillTree()
{
    const QString current = CurrentId();
    m_fillingTree = true;
    m_treeModel->clear();
    const int parentColumn = m_rows.ColumnIndex(QStringLiteral("ParentNo"));
    const int pathColumn = m_rows.ColumnIndex(QStringLiteral("NoPath"));
    // The column DisPlayTreeList, where the rows have one, supplies the node text in place of
    // Name.
    const int textColumn = m_rows.HasColumn(QStringLiteral("DisPlayTreeList"))
        ? m_rows.ColumnIndex(QStringLiteral("DisPlayTreeList"))
        : m_rows.ColumnIndex(QStringLiteral("Name"));
    QHash<QString, QStandardItem*> byId;
    std::vector<std::pair<QStandardItem*, QString>> items;
    for (int r : m_treeRows) {
        auto* item = new QStandardItem(m_rows.Value(r, textColumn));
        item->setData(r, RowRole);
        item->setEditable(false);
        byId.insert(m_rows.Id(r), item);
        items.emplace_back(item, nodeParent(m_rows, r, parentColumn, pathColumn));
    }
    for (auto& [item, parent] : items) {
        // A row whose parent did not pass the filter is shown at the top level instead of being
        // lost.
        QStandardItem* p = byId.value(parent, nullptr);
        if (p && p != item) p->appendRow(item);
        else m_treeModel->appendRow(item);
    }
    // Parents take no selection unless they may be chosen; with a list of the
    // only IDs offered, rows outside it are shown greyed and take none either.
    for (auto& [item, parent] : items) {
        // Asked only after all items are linked, and about the tree as shown: a record whose
        // sub-records were all filtered away counts as a leaf and can be chosen.
        const bool isParent = item->hasChildren();
        const bool outside = !m_filter.MarkedIds.isEmpty()
                             && !m_filter.MarkedIds.contains(m_rows.Id(item->data(RowRole).toInt()));
        const bool refused = (isParent && !m_canSelectParents) || outside;
        item->setSelectable(!refused);
        if (refused) item->setForeground(QColor(0x808080));
        // Only leaves that may be chosen get a box, ticked from m_checked, which holds the choice
        // across rebuilds.
        if (m_multipleTree && !isParent && !outside) {
            item->setCheckable(true);
            item->setCheckState(m_checked.contains(m_rows.Id(item->data(RowRole).toInt())) ? Qt::Checked : Qt::Unchecked);
        }
    }
    m_fillingTree = false;
    m_tree->expandAll();
    if (!current.isEmpty()) SetCurrentId(current);
}

std::vector<int> TPickDialog::treeLeaves() const
{
    std::vector<int> out;
    if (!m_treeModel) return out;
    std::function<void(const QStandardItem*)> walk = [&](const QStandardItem* parent) {
        for (int i = 0; i < parent->rowCount(); ++i) {
            const QStandardItem* child = parent->child(i);
            // Collects by selectability and not by position, so parents are included when the
            // request allows choosing them.
            if (child->isSelectable()) out.push_back(child->data(RowRole).toInt());
            walk(child);
        }
    };
    walk(m_treeModel->invisibleRootItem());
    return out;
}

void TPickDialog::moveTreeSelection(int step)
{
    // Tree order, expanded or not; parents are passed over.
    std::vector<QStandardItem*> order;
    std::function<void(QStandardItem*)> walk = [&](QStandardItem* parent) {
        for (int i = 0; i < parent->rowCount(); ++i) {
            order.push_back(parent->child(i));
            walk(parent->child(i));
        }
    };
    walk(m_treeModel->invisibleRootItem());
    const QModelIndex cur = m_tree->currentIndex();
    int at = -1;
    for (int i = 0; i < int(order.size()); ++i)
        if (order[size_t(i)]->index() == cur) at = i;
    // Passes over what cannot be selected. In the order P, a, b, Q, c with parents P and Q and b
    // current at 2, a step of 1 skips Q at 3 and lands on c at 4. At either end, or with no
    // selectable item left, the current item stays.
    for (int i = at + step; i >= 0 && i < int(order.size()); i += step)
        if (order[size_t(i)]->isSelectable()) {
            m_tree->setCurrentIndex(order[size_t(i)]->index());
            return;
        }
}

bool TPickDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn && watched && (watched == m_grid || watched == m_chosenGrid))
        m_lastGrid = static_cast<QTableView*>(watched);
    // Entered by the user (not while the dialog is being shown): the definition's search mode.
    if (m_edit && watched == m_edit && event->type() == QEvent::FocusIn && m_definition->searchModeOnEntry >= 0
        && isVisible() && static_cast<QFocusEvent*>(event)->reason() != Qt::ActiveWindowFocusReason)
        SetSearchMode(m_definition->searchModeOnEntry);
    // enterAdds is tested again because the filter may sit on the edit for the search mode on
    // entry alone.
    if (m_edit && watched == m_edit && event->type() == QEvent::KeyPress && m_definition->enterAdds) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // The typed text may not have been applied yet, as the delay could still be running.
            // Filtering first makes sure that the row added fits the text; returning true keeps
            // Enter from reaching the default OK button.
            FlushFilter();
            AddCurrent();
            return true;
        }
    }
    if (m_navTree && watched == m_navTree->viewport()) {
        const QEvent::Type type = event->type();
        if (type == QEvent::DragEnter || type == QEvent::DragMove || type == QEvent::Drop) {
            // The dragged node is the tree's current one; the target lies under the cursor.
            auto* drag = static_cast<QDropEvent*>(event);
            const QString dragged = m_navTree->currentIndex().data(NodeRole).toString();
            const QModelIndex at = m_navTree->indexAt(drag->position().toPoint());
            const QString target = at.data(NodeRole).toString();
            // Data dragged from elsewhere does not have the format of the tree's model and is
            // refused, since the current node would then not be what is dragged.
            const bool fromTree = drag->mimeData() && drag->mimeData()->hasFormat(
                                      m_navModel->mimeTypes().value(0));
            const bool may = fromTree && at.isValid() && CanMoveNarrowerNode(dragged, target);
            if (type == QEvent::Drop) {
                // If the drag ended as a move, the view would delete the dragged row by itself.
                // Answering with IgnoreAction leaves that to MoveNarrowerNode, which rebuilds the
                // tree from the stored data.
                drag->setDropAction(Qt::IgnoreAction);
                drag->accept();
                if (may) MoveNarrowerNode(dragged, target);
            } else if (type == QEvent::DragEnter) {
                // Taken in as a whole: each move over a node then says whether a drop may land there.
                if (fromTree) drag->acceptProposedAction();
                else drag->ignore();
            } else if (may) {
                // Opens the node under the cursor, so a target further down can be reached during
                // the drag.
                m_navTree->expand(at);
                m_navTree->setToolTip(QStringLiteral("从“%1”到“%2”").arg(m_navTree->currentIndex().data().toString(),
                                                                       at.data().toString()));
                drag->acceptProposedAction();
            } else {
                drag->ignore();
            }
            return true;
        }
    }
    if (m_chosenGrid && watched == m_chosenGrid->viewport()) {
        const QEvent::Type type = event->type();
        if (type == QEvent::DragEnter || type == QEvent::DragMove) {
            auto* drag = static_cast<QDropEvent*>(event);
            // Only rows of the chosen list itself are placed here.
            if (m_chosenModel->IsOwnDrag(drag->mimeData())) drag->acceptProposedAction();
            else drag->ignore();
            return true;
        }
        if (type == QEvent::Drop) {
            auto* drop = static_cast<QDropEvent*>(event);
            if (m_chosenModel->IsOwnDrag(drop->mimeData())) {
                const QPoint at = drop->position().toPoint();
                const int target = m_chosenGrid->indexAt(QPoint(at.x() - 2, at.y())).row();
                // A drop below the last row gives the target -1, and MoveChosen refuses it, so the
                // order stays as it was.
                MoveChosen(m_chosenGrid->currentIndex().row(), target);
            }
            // The list places the row itself; the view moves nothing.
            drop->setDropAction(Qt::IgnoreAction);
            drop->accept();
            return true;
        }
    }
    // The view's own arrow keys would stop on parents, which cannot be chosen here. When parents
    // may be chosen, the keys are left to the view.
    if (watched == m_tree && event->type() == QEvent::KeyPress && !m_canSelectParents) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Down || key == Qt::Key_Up) {
            moveTreeSelection(key == Qt::Key_Down ? 1 : -1);
            return true;
        }
    }
    return TLookupSelectDialog::eventFilter(watched, event);
}

// --- current row --------------------------------------------------------------------

QString TPickDialog::CurrentId() const
{
    if (m_tree && m_treeModel) {
        const QModelIndex i = m_tree->currentIndex();
        const QStandardItem* item = m_treeModel->itemFromIndex(i);
        // The current item alone is not enough: it may be a greyed row or a parent, or be current
        // without being selected. Such a state counts as no row, and OK then finds nothing to
        // take.
        if (!item || !item->isSelectable() || !m_tree->selectionModel()->isSelected(i)) return {};
        return m_rows.Id(item->data(RowRole).toInt());
    }
    if (!m_grid || !m_candidates) return {};
    // The position in the grid is not the row number in m_rows, because filter and sorting lie
    // between them; SourceRow translates, and a negative answer means there is no current row.
    const int r = m_candidates->SourceRow(m_grid->currentIndex().row());
    return r >= 0 ? m_rows.Id(r) : QString();
}

QString TPickDialog::CurrentChosenId() const
{
    if (!m_chosenGrid || !m_chosenModel) return {};
    const int r = m_chosenModel->SourceRow(m_chosenGrid->currentIndex().row());
    return r >= 0 ? m_rows.Id(r) : QString();
}

void TPickDialog::AddToButtonBar(QWidget* widget)
{
    if (!m_bar || !widget) return;
    const int at = m_bar->indexOf(m_refresh);
    // Widgets a definition adds are placed before the refresh button, so they stay beside the
    // filter and the stop check while the buttons keep the right end.
    m_bar->insertWidget(at < 0 ? m_bar->count() : at, widget);
}

bool TPickDialog::SetCurrentId(const QString& id)
{
    const int row = m_rows.RowOfId(id);
    // False leaves the current row alone, and the ID can be known and still refused: filtered out
    // of the list, or shown in the tree but not selectable.
    if (row < 0) return false;
    if (m_tree && m_treeModel) {
        const QModelIndexList hits = m_treeModel->match(m_treeModel->index(0, 0), RowRole, row, 1,
                                                        Qt::MatchExactly | Qt::MatchRecursive);
        if (hits.isEmpty() || !m_treeModel->itemFromIndex(hits.first())->isSelectable()) return false;
        m_tree->setCurrentIndex(hits.first());
        return true;
    }
    if (!m_grid) return false;
    const int viewRow = m_candidates->ViewRowOf(row);
    if (viewRow < 0) return false;
    m_grid->setCurrentIndex(m_candidates->index(viewRow, 0));
    return true;
}

// --- the search mode -------------------------------------------------------------

int TPickDialog::SearchMode() const
{
    return m_searchMode ? m_searchMode->checkedId() : -1;
}

void TPickDialog::SetSearchMode(int item)
{
    if (!m_searchMode) return;
    // isHidden speaks of the button itself and not of its parents. Items inside the hidden group
    // therefore still work, and only those Prepare has hidden for want of their field are refused.
    if (QAbstractButton* b = m_searchMode->button(item); b && !b->isHidden()) {
        b->setChecked(true);
    } else {
        // No item checked: the group lets go of its exclusivity for a moment.
        m_searchMode->setExclusive(false);
        for (QAbstractButton* each : m_searchMode->buttons()) each->setChecked(false);
        m_searchMode->setExclusive(true);
    }
    // setChecked does not send idClicked, so the label and the digit rule have to be brought in
    // line here.
    applySearchMode();
}

void TPickDialog::applySearchMode()
{
    if (m_conditionLabel) {
        const int item = SearchMode();
        const auto& items = m_definition->searchModeItems;
        if (item >= 0 && size_t(item) < items.size() && !items[size_t(item)].conditionCaption.isEmpty())
            m_conditionLabel->setText(items[size_t(item)].conditionCaption);
    }
    if (!m_edit) return;
    const auto integer = [this](const QString& field, const char* fallback) {
        return m_rows.IsIntegerField(field.trimmed().isEmpty() ? QString::fromLatin1(fallback) : field.trimmed());
    };
    const int mode = SearchMode();
    // Mode 0 searches the key and mode 1 name or code, each under the field name of the request or
    // the usual ID, Name and Code. With an integer key, mode 0 lets only digits be typed; mode 1
    // does so if either of its two fields is an integer.
    const bool digitsOnly = (mode == 0 && integer(request.keyField, "ID"))
        || (mode == 1 && (integer(request.nameField, "Name") || integer(request.codeField, "Code")));
    if (!digitsOnly) {
        m_edit->setValidator(nullptr);
        return;
    }
    // The star also admits an empty text, so the box can still be cleared while the rule is on.
    static const QRegularExpression digits(QStringLiteral("[0-9]*"));
    auto* validator = new QRegularExpressionValidator(digits, m_edit);
    m_edit->setValidator(validator);
    // Text typed before the mode changed does not stay behind the rule.
    if (!FilterAccepts(m_edit->text())) m_edit->clear();
}

bool TPickDialog::FilterAccepts(const QString& text) const
{
    const QValidator* v = m_edit ? m_edit->validator() : nullptr;
    if (!v) return true;
    // validate takes its arguments by reference and may change them, so it works on a copy. Text
    // that only begins to fit does not count as accepted.
    QString t = text;
    int at = 0;
    return v->validate(t, at) == QValidator::Acceptable;
}

void TPickDialog::done(int result)
{
    // Kept for the user's next picker; an unchanged mode needs no write.
    if (m_searchMode && SearchMode() != m_rememberedSearchMode) {
        Settings::instance().setValue(SearchModeKey, SearchModeName, SearchMode());
        m_rememberedSearchMode = SearchMode();
    }
    // Both OK and cancel end here, so column widths and order are kept either way. A failed save
    // is reported, but the dialog still closes with its result.
    if (const auto layout = gridLayout()) {
        try {
            for (QTableView* grid : {m_grid, m_chosenGrid})
                if (grid) layout->Save(*grid);
        } catch (const std::exception& e) {
            messageBox(this, QString::fromUtf8(e.what()), captionError(), MB_OK | MB_ICONERROR);
        }
    }
    TLookupSelectDialog::done(result);
}

std::optional<pick::PickGridLayout> TPickDialog::gridLayout() const
{
    if (!m_definition || !m_definition->gridSettings) return std::nullopt;
    // A store set on the dialog itself goes before the one of the data module. The layout is kept
    // per user and definition name, so a renamed definition starts with a fresh layout.
    if (m_layoutStore) return pick::PickGridLayout(*m_layoutStore, m_layoutUser, m_definition->name);
    if (TvqDM* dm = TvqDM::Instance())
        return pick::PickGridLayout(dm->LayoutStore(), dm->LoginInfo.HandlerNo, m_definition->name);
    return std::nullopt;
}

QTableView* TPickDialog::CurrentGrid() const
{
    // The last focused grid counts only while it is one of the present two; before any focus the
    // candidate list is meant.
    return m_lastGrid && (m_lastGrid == m_grid || m_lastGrid == m_chosenGrid) ? m_lastGrid : m_grid;
}

bool TPickDialog::ChooseColumns(const std::function<int(QDialog&)>& run)
{
    // The definition may put a grid of its own in place of the list. The project query does so in
    // detail mode and returns null in list mode, which leads back to the current grid.
    QTableView* own = m_definition && m_definition->fieldGrid ? m_definition->fieldGrid(*this) : nullptr;
    QTableView* grid = own ? own : CurrentGrid();
    if (!grid) return false;
    const QStringList groups = m_definition && m_definition->chooserGroupFields
                                   ? m_definition->chooserGroupFields(*grid)
                                   : QStringList();
    if (!pick::PickGridLayout::ChooseColumns(*grid, this, run, groups)) return false;
    // Saved at once, because done stores only the two lists; a field grid of the definition would
    // otherwise lose its choice.
    if (const auto layout = gridLayout()) layout->Save(*grid);
    if (own && m_definition->afterFieldChoice) m_definition->afterFieldChoice(*this, *own);
    return true;
}

bool TPickDialog::ChooseRowHeight(const RowHeightDialogRun& run)
{
    QTableView* grid = CurrentGrid();
    if (!grid || !ShowSetRowHeightDlg(*grid, this, run)) return false;
    if (const auto layout = gridLayout()) layout->Save(*grid);
    return true;
}

// --- moving -------------------------------------------------------------------------

void TPickDialog::MoveChosen(int from, int to)
{
    // Rows hidden by the chosen list's filter keep their places only in a full list.
    if (!m_chosenModel || (m_chosenEdit && !m_chosenEdit->text().isEmpty())) return;
    std::vector<int> rows = m_chosenModel->Rows();
    const int n = int(rows.size());
    if (from < 0 || to < 0 || from >= n || to >= n || from == to) return;
    const int moved = rows[size_t(from)];
    // The target counts in the list after the row is taken out. Moving A from 0 to 2 in A, B, C, D
    // gives B, C, D and then B, C, A, D, so the row ends at position 2, the one made current
    // below.
    rows.erase(rows.begin() + from);
    rows.insert(rows.begin() + to, moved);
    m_chosen.clear();
    for (int r : rows) m_chosen.append(m_rows.Id(r));
    Refilter();
    if (m_chosenGrid) m_chosenGrid->setCurrentIndex(m_chosenModel->index(to, 0));
}

void TPickDialog::OrderChosen()
{
    const pick::PickOrderWindow& window = pick::GetPickOrderWindow();
    if (!window || m_chosen.isEmpty()) return;
    QStringList texts;
    for (const QString& id : m_chosen) {
        const int row = m_rows.RowOfId(id);
        // A chosen key without a row is listed by its ID, so texts and m_chosen stay equally long
        // and in the same order for the window.
        texts << (row < 0 ? id : m_rows.Value(row, QStringLiteral("Name")));
    }
    const std::optional<QStringList> order = window(this, m_definition->orderCaption, texts, m_chosen);
    if (!order || order->isEmpty()) return;
    // The chosen rows in the answer's order, each once; any it leaves out keep their order behind them.
    QStringList again;
    // IDs that were not chosen, and repeats, are ignored. With 1, 2, 3 chosen and the answer 3, 1,
    // 9, 3 this loop gives 3, 1, and the next adds the missing 2.
    for (const QString& id : *order)
        if (m_chosen.contains(id) && !again.contains(id)) again << id;
    for (const QString& id : std::as_const(m_chosen))
        if (!again.contains(id)) again << id;
    m_chosen = again;
    Refilter();
}

void TPickDialog::AddCurrent()
{
    if (m_mode != PickMode::TwoList || !m_grid) return;
    const QString id = CurrentId();
    if (id.isEmpty()) return;
    if (m_chosen.contains(id)) {
        messageBox(this, m_definition->duplicateMessage, QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return;
    }
    if (!mayAdd(id)) return;
    // Noted before Refilter takes the row away, so the next row moves into its place and several
    // can be added in turn. After adding the last of five, position 4 is limited to 3, the new
    // last row.
    const int viewRow = m_grid->currentIndex().row();
    m_chosen.append(id);
    // Runs before Refilter, so whatever the definition changes in the choice shows at once.
    if (m_definition->afterAdd) m_definition->afterAdd(*this);
    Refilter();
    if (m_candidates->rowCount() > 0)
        m_grid->setCurrentIndex(m_candidates->index(std::min(viewRow, m_candidates->rowCount() - 1), 0));
}

void TPickDialog::AddAll()
{
    if (m_mode != PickMode::TwoList) return;
    QStringList ids;
    for (int r : m_candidates->Rows()) {
        const QString& id = m_rows.Id(r);
        if (!id.isEmpty() && !m_chosen.contains(id) && !ids.contains(id)) ids.append(id);
    }
    // The definition is asked once about the whole set and can stop it as one; the question per
    // row belongs to AddCurrent.
    if (!ids.isEmpty() && m_definition->beforeAddAll && !m_definition->beforeAddAll(*this, ids)) return;
    m_chosen.append(ids);
    if (m_definition->afterAdd) m_definition->afterAdd(*this);
    Refilter();
}

bool TPickDialog::mayAdd(const QString& id)
{
    return !m_definition->beforeAdd || m_definition->beforeAdd(*this, id);
}

void TPickDialog::SetChosenIds(const QStringList& ids)
{
    m_chosen.clear();
    for (const QString& raw : ids) {
        const QString id = raw.trimmed();
        // Only IDs with a row are taken. Unlike the preselection, this appends no rows for unknown
        // keys.
        if (!id.isEmpty() && !m_chosen.contains(id) && m_rows.RowOfId(id) >= 0) m_chosen.append(id);
    }
    Refilter();
}

void TPickDialog::RemoveChosenId(const QString& id)
{
    // Changes the list only; the caller has to run Refilter before the two grids show it.
    m_chosen.removeAll(id);
}

void TPickDialog::RemoveCurrent()
{
    if (!m_chosenGrid || m_chosen.isEmpty()) return;
    int viewRow = m_chosenGrid->currentIndex().row();
    // Without a current row the first one shown is removed, so repeated presses empty the list
    // from the top.
    if (viewRow < 0) viewRow = 0;
    const int r = m_chosenModel->SourceRow(viewRow);
    if (r < 0) return;
    m_chosen.removeAll(m_rows.Id(r));
    Refilter();
    if (m_chosenModel->rowCount() > 0)
        m_chosenGrid->setCurrentIndex(m_chosenModel->index(std::min(viewRow, m_chosenModel->rowCount() - 1), 0));
}

void TPickDialog::RemoveAll()
{
    // The rows the chosen list shows; those its filters hide stay chosen.
    if (m_chosenModel)
        for (int r : m_chosenModel->Rows()) m_chosen.removeAll(m_rows.Id(r));
    else
        m_chosen.clear();
    Refilter();
}

void TPickDialog::updateCount()
{
    // The number counts the rows shown, not all that are chosen: with five chosen and two passing
    // its filter it says 2. The caption for an empty choice depends on m_chosen itself and does
    // not appear just because the filter hides everything.
    if (m_count)
        m_count->setText(m_chosen.isEmpty() && !m_definition->noneChosenCaption.isEmpty()
                             ? m_definition->noneChosenCaption
                             : m_definition->chosenCaption + QString::number(m_chosenModel->rowCount()));
    if (m_candidateLabel && m_definition->countCandidates)
        m_candidateLabel->setText(QStringLiteral("待选：") + QString::number(m_candidates->rowCount()));
}

// --- OK -------------------------------------------------------------------------------

bool TPickDialog::AcceptSelection()
{
    // The definition's objection comes before any other check; its reason is shown and the dialog
    // stays open.
    if (m_definition->okRefusal) {
        const QString reason = m_definition->okRefusal(*this);
        if (!reason.isEmpty()) {
            messageBox(this, reason, captionHint());
            return false;
        }
    }
    const auto refuse = [this] {
        messageBox(this, QStringLiteral("请选择数据记录！"), QStringLiteral("提示"), MB_OK);
        return false;
    };
    const int nameColumn = m_rows.ColumnIndex(QStringLiteral("Name"));
    QStringList ids;
    if (m_chosenEdit && !m_chosenEdit->text().isEmpty()) {
        // Every chosen row counts, also those the chosen list's filter hides.
        m_chosenEdit->clear();
        Refilter();
    }
    if (m_mode == PickMode::TwoList) {
        // Chosen rows a view test hides are chosen all the same.
        for (const QString& id : std::as_const(m_chosen))
            if (m_rows.RowOfId(id) >= 0) ids.append(id);
        // ChosenRequired ignores OK without a word, RowRequired asks for a record, and under
        // another rule an empty choice is accepted and empties the caller's field.
        if (ids.isEmpty() && m_definition->okRule == PickOkRule::ChosenRequired) return false;
        if (ids.isEmpty() && m_definition->okRule == PickOkRule::RowRequired) return refuse();
    } else if (m_multipleTree) {
        // Ticks are read in tree order from the items shown. No rule is applied, so a tree without
        // ticks returns an empty choice.
        std::function<void(const QStandardItem*)> walk = [&](const QStandardItem* parent) {
            for (int i = 0; i < parent->rowCount(); ++i) {
                const QStandardItem* child = parent->child(i);
                if (child->isCheckable() && child->checkState() == Qt::Checked)
                    ids.append(m_rows.Id(child->data(RowRole).toInt()));
                walk(child);
            }
        };
        walk(m_treeModel->invisibleRootItem());
    } else {
        const QString id = CurrentId();
        // A two-list picker run as one list needs its row.
        const PickOkRule rule = m_mode == m_definition->mode ? m_definition->okRule : PickOkRule::RowRequired;
        if (id.isEmpty() && rule == PickOkRule::ChosenRequired) return false;
        if (id.isEmpty() && rule == PickOkRule::RowRequired) return refuse();
        // Asked again although OK is disabled for such a record, because a double click comes here
        // without the button.
        if (!id.isEmpty() && m_definition->mayTake && !m_definition->mayTake(*this, id)) return false;
        if (!id.isEmpty()) ids.append(id);
    }
    // Set before onAccept, so the definition's function finds the finished result on the dialog.
    SelectedIds = ids;
    SelectedNames.clear();
    for (const QString& id : ids) SelectedNames.append(m_rows.Value(m_rows.RowOfId(id), nameColumn));
    SelectedHint = m_mode == PickMode::TwoList ? ArrangeChosenNames(SelectedNames) : QString();
    if (m_definition->onAccept) {
        try {
            m_definition->onAccept(*this, ids);
        } catch (const std::exception& e) {
            messageBox(this, QString::fromUtf8(e.what()), captionError(), MB_OK | MB_ICONERROR);
            // An error while the definition takes over the choice keeps the dialog open, so the
            // user can choose again or cancel.
            return false;
        }
    }
    // The caller reads the fields it needs on the source's current row.
    if (m_data && ids.size() == 1 && m_data->Active())
        m_data->Locate(QStringLiteral("ID"), Variant(ids.first()), TLocateOptions(loCaseInsensitive));
    accept();
    return true;
}

} // namespace orvia
