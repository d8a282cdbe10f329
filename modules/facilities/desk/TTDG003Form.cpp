/*
 * Runs a desk for browsing facilities by kind and class, lending and returning them, and
 * maintaining kinds, classes and registrations. The tab gives a kind, the kind fills the tree, and
 * the ticked nodes, or failing those the current node, give the path prefixes from which
 * QueryByChecks builds its SQL. Kinds with use numbers are shown as a pair of lists, facilities
 * above and the current facility's numbers below; others as a single list. The list queries go
 * through openList, which rebuilds grid, columns and check marks, so ticks do not outlive a query.
 */
#include "modules/facilities/desk/TTDG003Form.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/datamodules/ExamineLists.h"
#include "framework/data/datamodules/Permission.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/FormRoutines.h"
#include "framework/forms/TBarMenuHover.h"
#include "framework/forms/sheet/GridExport.h"
#include "framework/controls/TNavigateTreeView.h"
#include "modules/facilities/desk/FacilityKindTree.h"
#include "modules/facilities/import/TTDG003ImportFrm.h"
#include "modules/facilities/kinds/TTDG001Form.h"
#include "modules/facilities/registration/TTDG008Form.h"
#include "modules/facilities/kinds/TKindClsFrm.h"
#include "modules/facilities/uses/TTDG003_10Form.h"
#include "modules/facilities/uses/TUsedNoInfoForm.h"
#include "platform/core/BusinessClock.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridColumnAutoFit.h"
#include "platform/ui/grid/GridColumns.h"
#include "platform/ui/grid/GridSelect.h"

#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace orvia::modules::facilities {

namespace {

QString field(const char* name) { return QString::fromLatin1(name); }

// A calculated field that holds the check mark and is not read from the database. openList adds it
// to its dataset, and a list gets check boxes only when its shown columns name it.
const QString MarkField = QStringLiteral("Mark");
// The facility lists are put in order here rather than by the server: a large
// list sorted by its caseless code columns cost PostgreSQL more than reading it.
constexpr const char* ListOrder = "EstablishmentKindNo,EstablishmentClsNo,ListSn";
constexpr int KindObject = 20203, RegistrationObject = 20204, UseObject = 20205;

// Turns keys into named parameters for an IN clause and appends their values to args: with prefix
// K, the keys 7 and 9 give ":K0,:K1" and the arguments K0 = 7 and K1 = 9. Numbering starts at 0 in
// each call, so two lists in one statement need different prefixes. No keys give NULL, which
// equals nothing, so the IN matches no row instead of breaking the SQL.
QString keyList(const QStringList& keys, bills::SqlArgs& args, const char* prefix)
{
    QStringList names;
    for (const QString& key : keys) {
        names << QStringLiteral(":%1%2").arg(QLatin1String(prefix)).arg(names.size());
        // The colon marks the parameter in the SQL text; the argument goes by the bare name.
        args.emplace_back(names.last().mid(1), Variant(key.trimmed()));
    }
    return names.isEmpty() ? QStringLiteral("NULL") : names.join(u',');
}

// Reads a column of the current row, trimmed. A closed or empty dataset gives an empty text, which
// callers take to mean that there is no row to work on.
QString current(const TADODataSet& rows, const char* name)
{
    return rows.Active() && !rows.IsEmpty() ? rows.FieldByName(field(name)).AsString().trimmed() : QString();
}

} // namespace

// Builds both pages and the menus but loads nothing; that waits for FormShow. The order of the
// pages matters, as tabChanged shows page 0 for the employee tab and page 1 for a kind.
TTDG003Form::TTDG003Form(QWidget* parent) : TvqStandardForm(parent)
{
    setObjectName(QStringLiteral("TDG003Form"));
    setWindowTitle(QStringLiteral("设施管理台面"));
    auto* column = new QVBoxLayout(ClientArea());
    column->setContentsMargins(0, 0, 0, 0);
    m_tabs = new QTabBar;
    m_tabs->setObjectName(QStringLiteral("tbcEstablishmentKind"));
    m_tabs->setExpanding(false);
    column->addWidget(m_tabs);
    m_pages = new QStackedWidget;
    auto* employees = new QWidget;
    employees->setObjectName(QStringLiteral("pnlEmpQuery"));
    auto* kinds = new QWidget;
    kinds->setObjectName(QStringLiteral("pnlMain"));
    m_pages->addWidget(employees);
    m_pages->addWidget(kinds);
    column->addWidget(m_pages, 1);
    buildEmployeeView(employees);
    buildKindView(kinds);
    auto* bottom = new QWidget;
    bottom->setObjectName(QStringLiteral("pnlBottom"));
    column->addWidget(bottom);
    buildMenus(bottom);
    connect(m_tabs, &QTabBar::currentChanged, this, [this] { tabChanged(); });
}

TTDG003Form::~TTDG003Form()
{
    // The grids are child widgets, which the base class destroys only after this form's own
    // members are gone, so they are taken off their sources here. The scroll handler goes first,
    // then the choosers, which were built on the grids.
    m_scrolled = {};
    m_facilityChoice.reset();
    m_numberChoice.reset();
    m_singleChoice.reset();
    for (TDBGrid* grid : {m_facilityGrid, m_numberGrid, m_singleGrid, m_employeeGrid}) grid->SetDataSource(nullptr);
}

// Lays out the filter bar, the tree and a stack of lists. Page 0 of the stack holds the facility
// list over its numbers and page 1 the single list; PairShown and QueryByChecks rely on that
// order.
void TTDG003Form::buildKindView(QWidget* page)
{
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    auto* filters = new QHBoxLayout;
    auto* quit = new QPushButton(QStringLiteral("退 出"));
    connect(quit, &QPushButton::clicked, this, [this] { close(); });
    filters->addWidget(quit);
    m_useBar = new QWidget;
    m_useBar->setObjectName(QStringLiteral("UsedGroup"));
    auto* useRow = new QHBoxLayout(m_useBar);
    useRow->setContentsMargins(0, 0, 0, 0);
    auto* group = new QButtonGroup(this);
    // A button's index is its id and is cast to UseFilter, so the captions must keep the order of
    // that enum.
    const char* captions[] = {"全 部", "空 闲", "在 用"};
    for (int i = 0; i < 3; ++i) {
        m_useFilter[i] = new QRadioButton(QString::fromUtf8(captions[i]));
        group->addButton(m_useFilter[i], i);
        useRow->addWidget(m_useFilter[i]);
    }
    // Checked before the handler below is connected, because SetUseFilter needs actions that
    // buildMenus has yet to create.
    m_useFilter[InUse]->setChecked(true);
    // The group reports the button going off as well as the one coming on. Acting on the first
    // would make SetUseFilter check the old button again.
    connect(group, &QButtonGroup::idToggled, this, [this](int id, bool on) {
        if (on) SetUseFilter(UseFilter(id));
    });
    filters->addWidget(m_useBar);
    filters->addStretch(1);
    column->addLayout(filters);

    auto* split = new QSplitter(Qt::Horizontal);
    m_tree = new TSigleNaviTreeView;
    m_tree->setObjectName(QStringLiteral("TreeViewClsNavigation"));
    split->addWidget(m_tree);
    m_lists = new QStackedWidget;
    auto* pair = new QSplitter(Qt::Vertical);
    pair->setObjectName(QStringLiteral("FacilityPair"));
    // Makes a read-only grid over a dataset. The source is handed back through the reference
    // because ExportFacilities later puts another dataset behind the facility grid's source.
    const auto grid = [this](const char* name, TADODataSet& rows, TDataSource*& source) {
        source = new TDataSource(this);
        source->setDataSet(&rows);
        source->AutoEdit = false;
        auto* g = new TDBGrid;
        g->setObjectName(QString::fromLatin1(name));
        g->SetDataSource(source);
        g->SetReadOnly(true);
        g->SetRowSelect(true);
        return g;
    };
    m_facilityGrid = grid("gridResult", dsTDG003, m_facilitySource);
    m_numberGrid = grid("TDG005Grid", dsTDG005, m_numberSource);
    m_singleGrid = grid("UnUsedNoGrid", UnUsedNoDataSet, m_singleSource);
    // Each list in a holder of its own, where the grid's settings frame takes its place.
    const auto held = [](TDBGrid* g) {
        auto* holder = new QWidget;
        auto* layout = new QVBoxLayout(holder);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(g);
        return holder;
    };
    pair->addWidget(held(m_facilityGrid));
    pair->addWidget(held(m_numberGrid));
    m_lists->addWidget(pair);
    m_lists->addWidget(held(m_singleGrid));
    split->addWidget(m_lists);
    split->setStretchFactor(1, 1);
    column->addWidget(split, 1);
    m_count = new QLabel(QStringLiteral("记录数:0"));
    column->addWidget(m_count);

    // Under "全 部": a facility with a number lent, a number lent and a facility lent stand out.
    const auto marked = [this](TDBGrid* g, const char* test) {
        // Colours cells under "全 部" alone, since the other filters already narrow the list to one
        // state. The "count" test compares numbers: 3 usable of 5 in total is coloured, 5 of 5 is
        // not. The "state" test looks for UsedStateNo 1. Values are read by the painted row's
        // index, as that row need not be the current one, and a field the dataset lacks gives an
        // empty Variant.
        g->OnGetCellParams = [this, g, test](TCellParams& p) {
            TDataSet* rows = g->DataSet();
            if (useFilter() != All || !rows || !rows->Active() || p.row < 0) return;
            const auto value = [rows, &p](const char* name) {
                const TField* f = rows->FindField(QString::fromLatin1(name));
                return f ? rows->ValueAt(p.row, f->Index()) : Variant();
            };
            const bool lent = QLatin1String(test) == u"count" ? value("canUseNm").toInt() < value("TotalNum").toInt() : value("UsedStateNo").toInt() == 1;
            if (lent) p.background = QColor(166, 202, 240);
        };
    };
    // A check-all box in each list's top-left corner, over the check column's title.
    const std::pair<TDBGrid*, std::unique_ptr<TGridSelect>*> lists[] = {
        {m_facilityGrid, &m_facilityChoice}, {m_numberGrid, &m_numberChoice}, {m_singleGrid, &m_singleChoice}};
    for (int i = 0; i < 3; ++i) {
        TDBGrid* g = lists[i].first;
        // The address of the member is kept, not the chooser itself: openList replaces the chooser
        // at each read, and a list without a check column has none, hence the test in the handler.
        std::unique_ptr<TGridSelect>* choice = lists[i].second;
        auto* box = new QCheckBox(g);
        box->setObjectName(QStringLiteral("CheckAll%1").arg(i));
        box->setFixedSize(17, 17);
        box->move(2, 2);
        connect(box, &QCheckBox::toggled, this, [g, choice](bool on) {
            if (!*choice) return;
            g->setUpdatesEnabled(false);
            if (on)
                (*choice)->SelectAll();
            else
                (*choice)->UnselectAll();
            g->setUpdatesEnabled(true);
        });
        m_checkAll[i] = box;
    }
    // Owned by their grids.
    for (TDBGrid* g : {m_facilityGrid, m_numberGrid, m_singleGrid}) m_fits.insert(g, new TGridColumnAutoFit(g));
    marked(m_facilityGrid, "count");
    marked(m_numberGrid, "state");
    marked(m_singleGrid, "state");
    // m_selecting is set while code refills the tree or moves its selection, so only a move by the
    // user is handled here; code calls nodeClicked itself when it is done.
    connect(m_tree->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
        if (!m_selecting) nodeClicked();
    });
    m_tree->OnClickBoxNode = [this](int) { QueryByChecks(); };
    // A pause in scrolling reads the numbers of the facility come to.
    m_scrollTimer = new QTimer(this);
    m_scrollTimer->setSingleShot(true);
    m_scrollTimer->setInterval(300);
    connect(m_scrollTimer, &QTimer::timeout, this, [this] { openUseNumbers(); });
    // Starting a running timer begins its 300 ms anew, so going quickly over twenty rows costs one
    // query at the end, not twenty.
    m_scrolled = dsTDG003.AfterScroll.connect([this](TDataSet&) { m_scrollTimer->start(); });
    // A double click shows the number's history.
    for (TDBGrid* g : {m_numberGrid, m_singleGrid})
        connect(g, &QAbstractItemView::doubleClicked, this, [this, g] {
            const QString number = current(g == m_numberGrid ? dsTDG005 : UnUsedNoDataSet, "UsedNoNo");
            if (number.isEmpty()) return;
            TUsedNoInfoForm info(this);
            info.setDataModule(DataModule());
            info.DetailUsedNoNo = number;
            run(info);
        });
}

// Lays out the page that lists lent facilities by the people who have them. It has no query
// button: a change in either box runs QueryEmployees at once.
void TTDG003Form::buildEmployeeView(QWidget* page)
{
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    auto* query = new QHBoxLayout;
    query->addWidget(new QLabel(QStringLiteral("部门:")));
    m_dept = new TvqLookUpComboBox2;
    m_dept->setObjectName(QStringLiteral("QDeptNo"));
    m_dept->setDispatchCode(QStringLiteral("TAF066_All_1"));
    query->addWidget(m_dept);
    query->addWidget(new QLabel(QStringLiteral("员工:")));
    m_emp = new TvqLookUpComboBox2;
    m_emp->setObjectName(QStringLiteral("QEmpNo"));
    m_emp->setDispatchCode(QStringLiteral("TAF074"));
    query->addWidget(m_emp);
    auto* quit = new QPushButton(QStringLiteral("退 出"));
    connect(quit, &QPushButton::clicked, this, [this] { close(); });
    query->addWidget(quit);
    query->addStretch(1);
    column->addLayout(query);
    m_employeeSource = new TDataSource(this);
    m_employeeSource->setDataSet(&DataSetResult);
    m_employeeSource->AutoEdit = false;
    m_employeeGrid = new TDBGrid;
    m_employeeGrid->setObjectName(QStringLiteral("ResultGrid"));
    m_employeeGrid->SetDataSource(m_employeeSource);
    m_employeeGrid->SetReadOnly(true);
    m_employeeGrid->SetRowSelect(true);
    column->addWidget(m_employeeGrid, 1);
    for (TvqLookUpComboBox2* box : {m_dept, m_emp}) connect(box, &TvqLookUpComboBox2::VQOnChange, this, [this] { QueryEmployees(); });
}

void TTDG003Form::buildMenus(QWidget* bar)
{
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    m_stopped = new QCheckBox(QStringLiteral("含停用设施"));
    m_stopped->setObjectName(QStringLiteral("StopEMent"));
    m_started = new QCheckBox(QStringLiteral("含启用设施"));
    m_started->setObjectName(QStringLiteral("StartEment"));
    m_started->setChecked(true);
    // One box stays checked: unchecking the last checks the other.
    for (QCheckBox* box : {m_stopped, m_started})
        connect(box, &QCheckBox::toggled, this, [this, box](bool on) {
            QCheckBox* other = box == m_stopped ? m_started : m_stopped;
            if (!on && !other->isChecked()) {
                // Blocked so that checking the other box does not run this handler a second time
                // from within itself and query twice.
                const QSignalBlocker quiet(other);
                other->setChecked(true);
            }
            // Stopped facilities have no use to filter by.
            m_useBar->setVisible(!m_stopped->isChecked());
            if (m_stopped->isChecked() && !m_useFilter[All]->isChecked()) {
                // Blocking the group silences idToggled but leaves its exclusiveness working, so
                // the old button still goes off. SetUseFilter is then called by hand; it ends in
                // QueryByChecks, and so both branches here query once.
                const QSignalBlocker quiet(m_useFilter[All]->group());
                m_useFilter[All]->setChecked(true);
                SetUseFilter(All);
            } else
                QueryByChecks();
        });
    row->addWidget(m_stopped);
    row->addWidget(m_started);
    row->addStretch(1);
    // The object name is what DeskAction finds an action by. applyRights, nodeClicked and
    // SetUseFilter use the result without a null test, so a name changed here must be changed
    // there as well.
    const auto action = [this](QMenu* menu, const char* name, const char* caption, std::function<void()> work) {
        auto* a = menu->addAction(QString::fromUtf8(caption));
        a->setObjectName(QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, std::move(work));
        return a;
    };
    // The menus' buttons open them as the pointer comes over them.
    auto* buttons = new QToolBar(bar);
    buttons->setObjectName(QStringLiteral("MenuButtons"));
    row->addWidget(buttons);
    const auto button = [&](const char* caption, QMenu* menu) {
        auto* b = new QToolButton;
        b->setText(QString::fromUtf8(caption));
        b->setMenu(menu);
        b->setPopupMode(QToolButton::InstantPopup);
        buttons->addWidget(b);
        return b;
    };
    m_kindMenu = new QMenu(this);
    action(m_kindMenu, "actAppendKind", "新增种类", [this] { AppendKind(); });
    action(m_kindMenu, "actEditKind", "修改种类", [this] { EditKind(); });
    action(m_kindMenu, "actDeleteKind", "删除种类", [this] { DeleteKind(); });
    m_classMenu = new QMenu(this);
    action(m_classMenu, "actAppendCls", "新增分类", [this] { AppendClass(); });
    action(m_classMenu, "actEditCls", "修改分类", [this] { EditClass(); });
    action(m_classMenu, "actDeleteCls", "删除分类", [this] { DeleteClass(); });
    m_facilityMenu = new QMenu(this);
    QMenu* lend = m_facilityMenu->addMenu(QStringLiteral("使用登记"));
    // The submenu's own action carries the name, so hiding or disabling "actRegister" covers the
    // three ways of lending at once.
    lend->menuAction()->setObjectName(QStringLiteral("actRegister"));
    action(lend, "ActOneToOne", "一人一设施", [this] { RegisterUses(TTDG003_10Form::OneToOne); });
    action(lend, "ActOneToMul", "一人多设施", [this] { RegisterUses(TTDG003_10Form::OneToMul); });
    action(lend, "ActMulToMul", "多人多设施", [this] { RegisterUses(TTDG003_10Form::MulToMul); });
    action(m_facilityMenu, "actReturn", "还入登记", [this] { ReturnUses(); });
    m_facilityMenu->addSeparator();
    action(m_facilityMenu, "actRegisterFacility", "设施登记", [this] { RegisterFacilities(); });
    action(m_facilityMenu, "actViewFacility", "设施查看", [this] { ViewFacilities(); });
    action(m_facilityMenu, "actImport", "导 入", [this] { ImportFacilities(); });
    m_facilityMenu->addSeparator();
    action(m_facilityMenu, "actExport", "导 出", [this] { ExportFacilities(); });
    action(m_facilityMenu, "actRefresh", "刷新", [this] {
        RefreshLists();
        QueryEmployees();
    });
    // Not kept in a member: this button stays on view under the employee tab, while tabChanged
    // hides the other two.
    button("种 类", m_kindMenu);
    m_clsButton = button("分 类", m_classMenu);
    m_facilityButton = button("设 施", m_facilityMenu);
    auto* hover = new TBarMenuHover(this, [buttons] { return QList<QToolBar*>{buttons}; });
    hover->WatchButtons();
}

QAction* TTDG003Form::DeskAction(const char* name) const { return findChild<QAction*>(QString::fromLatin1(name)); }

// When runDialog is set, it stands in for the modal loop and supplies the result, so callers test
// for mrOk in the same way in both cases.
int TTDG003Form::run(TvqDialog& dialog) { return runDialog ? runDialog(dialog) : dialog.ShowModal(); }

// With runForm set, the form is shown without a modal loop and handed over, and control comes back
// when runForm returns. Otherwise ShowModal runs it.
void TTDG003Form::runModal(TvqRootForm& form)
{
    if (runForm) {
        form.show();
        runForm(form);
    } else
        form.ShowModal();
}

void TTDG003Form::FormShow()
{
    TvqStandardForm::FormShow();
    // The first load runs once. m_shown is set only when there is a data module, so a showing
    // without one leaves the load to a later showing.
    if (m_shown || !DataModule()) return;
    m_shown = true;
    for (TADODataSet* rows : {&dsTDG003, &dsTDG005, &UnUsedNoDataSet, &DataSetResult}) rows->SetConnection(&DataModule()->DBConn);
    FillKindTabs();
    // Called by hand, because FillKindTabs changes the tabs with their signal blocked.
    tabChanged();
    applyRights();
    // Sets the filter already checked, for its side effect: it brings the register and return
    // actions in line with that filter.
    SetUseFilter(useFilter());
}

// Hides the actions the handler has no right to. It works by visibility alone, which keeps it
// apart from the enabling done by nodeClicked, SetUseFilter and tabChanged. For a super handler it
// returns early and leaves the actions as they are.
void TTDG003Form::applyRights()
{
    TvqDM* dm = DataModule();
    if (!dm || !dm->Permission) return;
    if (IsSuperHandler(&dm->DBConn, dm->LoginInfo.HandlerNo)) return;
    const auto has = [dm](int object, int handle) { return dm->Permission->RightsOn(object)->hasRight(handle); };
    const bool lend = has(UseObject, 201), registering = has(RegistrationObject, 201);
    DeskAction("actRegister")->setVisible(lend);
    DeskAction("actReturn")->setVisible(lend);
    DeskAction("actRegisterFacility")->setVisible(registering);
    // The import registers facilities and lends them.
    DeskAction("actImport")->setVisible(lend && registering);
    for (const char* name : {"actAppendKind", "actAppendCls"}) DeskAction(name)->setVisible(has(KindObject, 201));
    for (const char* name : {"actEditKind", "actEditCls"}) DeskAction(name)->setVisible(has(KindObject, 203));
    const bool remove = has(KindObject, 204);
    DeskAction("actDeleteKind")->setVisible(remove);
    DeskAction("actDeleteCls")->setVisible(remove);
}

// An empty text stands for the employee tab, or for no tab at all; tabChanged takes it as the sign
// to show the employee view.
QString TTDG003Form::GetTabKindNo() const { return m_tabs->currentIndex() < 0 ? QString() : m_tabs->tabData(m_tabs->currentIndex()).toString(); }

// Rebuilds the tabs: the employee tab first, with empty data, then one for each started kind. The
// kind that was current is found again by its number, not its position; if it is no longer listed,
// tab 0 is chosen. The tabs' signal is blocked to the end, so nothing is loaded here and callers
// run tabChanged afterwards.
void TTDG003Form::FillKindTabs()
{
    if (!DataModule()) return;
    const QString kept = GetTabKindNo();
    const QSignalBlocker quiet(m_tabs);
    while (m_tabs->count() > 0) m_tabs->removeTab(0);
    m_tabs->setTabData(m_tabs->addTab(QStringLiteral("员工查看")), QString());
    auto kinds = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT EstablishmentKindNo, EstablishmentKindName FROM TDG001 WHERE StartState = 1 "
                                                                      "ORDER BY ListSn, EstablishmentKindNo"));
    int chosen = 0;
    for (kinds->First(); !kinds->Eof(); kinds->Next()) {
        const QString no = kinds->Fields(0).AsString().trimmed();
        const int at = m_tabs->addTab(kinds->Fields(1).AsString().trimmed());
        m_tabs->setTabData(at, no);
        if (!kept.isEmpty() && no == kept) chosen = at;
    }
    m_tabs->setCurrentIndex(chosen);
}

// Brings the form in line with the current tab. It switches the page, shows or hides the controls
// that concern facilities, and loads the data. For a kind it refills the tree and selects the
// first node, which leads through nodeClicked to the list query when no node is ticked.
void TTDG003Form::tabChanged()
{
    if (!DataModule()) return;
    const QString kind = GetTabKindNo();
    m_employeeView = kind.isEmpty();
    m_pages->setCurrentIndex(m_employeeView ? 0 : 1);
    m_clsButton->setVisible(!m_employeeView);
    DeskAction("actExport")->setEnabled(!m_employeeView);
    m_facilityButton->setVisible(!m_employeeView);
    m_stopped->setVisible(!m_employeeView);
    m_started->setVisible(!m_employeeView);
    if (m_employeeView) {
        QueryEmployees();
        return;
    }
    // Refilling the tree can move its current node; the flag keeps nodeClicked from running on a
    // tree that is still being filled.
    m_selecting = true;
    LoadFacilityKindTree(*m_tree, DataModule()->DBConn, kind);
    m_selecting = false;
    // A kind without classes shows no tree: its own node stands for all its facilities.
    m_tree->setVisible(!bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT 1 FROM TDG002 WHERE EstablishmentKindNo = :K"),
                                        {{field("K"), Variant(kind)}})
                            ->IsEmpty());
    SelectTreeNode(0);
}

int TTDG003Form::currentNode() const { return m_tree->SelectedNode(); }

QString TTDG003Form::currentNodeId() const { return currentNode() < 0 ? QString() : m_tree->GetNodeValue(currentNode()); }

QString TTDG003Form::GetNodeKindNo() const
{
    const int node = currentNode();
    return node < 0 ? QString() : FacilityNodeKind(*m_tree, node);
}

QStringList TTDG003Form::checkedPaths() const
{
    return TickedFacilityPaths(*m_tree);
}

// Makes a node current and runs nodeClicked once. Mode 0 takes the first node of itemOrder; mode 1
// takes the node whose value is the id. The loop notes each node before testing it, so an id that
// is not found ends on the last node rather than on none. An empty tree leaves -1.
void TTDG003Form::SelectTreeNode(int mode, const QString& id)
{
    int chosen = -1;
    for (int node : m_tree->Nodes().itemOrder()) {
        chosen = node;
        if (mode == 0 || (mode == 1 && m_tree->GetNodeValue(node) == id.trimmed())) break;
    }
    // The signal would not come at all if the node were already current, so it is ignored here and
    // nodeClicked is called outright.
    m_selecting = true;
    m_tree->setCurrentIndex(m_tree->treeModel()->indexOf(chosen));
    m_selecting = false;
    nodeClicked();
}

// Brings the class actions and the lists in line with the current node. The kind's name goes into
// the captions: for a kind named 车位 the action reads "新增车位分类".
void TTDG003Form::nodeClicked()
{
    const int node = currentNode();
    m_nodeKindNo = GetNodeKindNo();
    m_nodeKindName.clear();
    if (DataModule() && !m_nodeKindNo.isEmpty()) {
        auto kind = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT EstablishmentKindName FROM TDG001 WHERE EstablishmentKindNo = :K"),
                                    {{field("K"), Variant(m_nodeKindNo)}});
        if (!kind->IsEmpty()) m_nodeKindName = kind->Fields(0).AsString().trimmed();
    }
    // A node without a parent is the kind itself, which is edited and deleted through the kind
    // menu. A class can be added under either.
    const bool isClass = node >= 0 && m_tree->Nodes()[node].Parent >= 0;
    DeskAction("actAppendCls")->setEnabled(node >= 0);
    DeskAction("actEditCls")->setEnabled(isClass);
    DeskAction("actDeleteCls")->setEnabled(isClass);
    DeskAction("actAppendCls")->setText(QStringLiteral("新增%1分类").arg(m_nodeKindName));
    DeskAction("actEditCls")->setText(QStringLiteral("修改%1分类").arg(m_nodeKindName));
    DeskAction("actDeleteCls")->setText(QStringLiteral("删除%1分类").arg(m_nodeKindName));
    // Ticked nodes outrank the current one, so while there are ticks, moving the current node does
    // not change the lists and no query is needed.
    if (checkedPaths().isEmpty()) QueryByChecks();
}

// Tells whether at least one of the kinds in question uses numbers: the kinds of the ticked nodes,
// or the current node's kind when none is ticked. Two ticked classes of one kind put its number in
// the list twice, which IN accepts. With no kind the list is NULL and the answer false.
bool TTDG003Form::CheckedKindsUseNumbers() const
{
    if (!DataModule()) return false;
    QStringList kinds;
    for (int node = 0; node < m_tree->Nodes().Count(); ++node)
        if (m_tree->IsNodeChecked(node)) kinds << FacilityNodeKind(*m_tree, node);
    if (kinds.isEmpty() && !GetNodeKindNo().isEmpty()) kinds << GetNodeKindNo();
    bills::SqlArgs args;
    const QString list = keyList(kinds, args, "K");
    return !bills::openRows(DataModule()->DBConn,
                            QStringLiteral("SELECT 1 FROM VDG001 WHERE IfStartUsedNo = 1 AND EstablishmentKindNo IN (%1)").arg(list), args)
                ->IsEmpty();
}

TTDG003Form::UseFilter TTDG003Form::useFilter() const
{
    for (int i = 0; i < 3; ++i)
        if (m_useFilter[i]->isChecked()) return UseFilter(i);
    return All;
}

// Builds the condition that both facility queries share, for a view under the alias F. The paths
// /Kind1/2/ and /Kind1/5/ give (F.NoPath LIKE :P0 OR F.NoPath LIKE :P1), with % added to each
// value, so a node takes in what lies beneath it. No paths give 1 = 0, an empty list instead of a
// full one. The brackets hold the ORs together when AND terms follow.
QString TTDG003Form::listCondition(const QStringList& paths, bills::SqlArgs& args) const
{
    QStringList like;
    for (const QString& path : paths) {
        like << QStringLiteral("F.NoPath LIKE :P%1").arg(like.size());
        // The text is already in the list by now, so size() - 1 is the number it was given.
        args.emplace_back(QStringLiteral("P%1").arg(like.size() - 1), Variant(path + u'%'));
    }
    QString where = like.isEmpty() ? QStringLiteral("1 = 0") : u'(' + like.join(QStringLiteral(" OR ")) + u')';
    // Both boxes checked means no restriction; when they differ, exactly one state is wanted.
    if (m_stopped->isChecked() != m_started->isChecked())
        where += m_started->isChecked() ? QStringLiteral(" AND F.StartState = 1") : QStringLiteral(" AND F.StartState = 0");
    return where;
}


bool TTDG003Form::PairShown() const { return m_lists->currentIndex() == 0; }

// Reopens a dataset with new SQL and rebuilds its grid. The order counts: the old chooser goes
// before the rows it works on, the check field is created while the dataset is closed, and labels,
// visibility and formats are set before RebuildFromFields makes columns of the fields. "shown"
// gives the visible fields in column order, "key" the field the chooser tells rows apart by, and
// "labels" the view whose captions are used. Callers that pass no order have an ORDER BY in their
// SQL.
void TTDG003Form::openList(TADODataSet& rows, const QString& sql, const bills::SqlArgs& args, TDBGrid* grid, std::unique_ptr<TGridSelect>& choice,
                           const char* key, const QStringList& shown, const char* labels, const char* order)
{
    choice.reset();
    rows.Close();
    if (order) rows.SetSort(QString::fromLatin1(order));
    rows.SetConnection(&DataModule()->DBConn);
    rows.SetCommandText(sql);
    for (const auto& [name, value] : args) rows.Parameters().ParamByName(name).SetValue(value);
    // Created only when not there yet, as the same dataset comes through here again at each query.
    if (!rows.FindField(MarkField)) rows.CreateField(MarkField, ftBoolean, 0, fkCalculated).SetDisplayLabel(QStringLiteral(" "));
    rows.Open();
    SetDisplayLabels(rows, QString::fromLatin1(labels));
    // The user's use state comes from the employees, not from the view the labels are read from.
    if (TField* state = rows.FindField(QStringLiteral("EmpStopState"))) state->SetDisplayLabel(QStringLiteral("员工状态"));
    for (int i = 0; i < rows.FieldCount(); ++i) rows.Fields(i).SetVisible(false);
    // A name the query does not return is passed over, here and in the ordering below.
    for (const QString& name : shown)
        if (TField* f = rows.FindField(name)) f->SetVisible(true);
    for (const char* day : {"StartDtTime", "EndDtTime", "RegDt"})
        if (TField* f = rows.FindField(field(day))) f->SetDisplayFormat(QStringLiteral("yyyy-mm-dd"));
    grid->Columns().RebuildFromFields(rows);
    // The columns in the order given (the check column first), as wide as their data.
    int place = 0;
    // place moves on only when a column was found, so a missing name leaves no gap: with Mark,
    // ClsName and NameCode shown, they end up at 0, 1 and 2. The test against the present position
    // saves needless moves.
    for (const QString& name : shown)
        if (TColumn* column = grid->Columns().FindColumnByField(name)) {
            if (const int at = grid->Columns().IndexOf(column); at != place) grid->Columns().Move(at, place);
            ++place;
        }
    if (TGridColumnAutoFit* fit = m_fits.value(grid)) fit->AutoFit();
    // Without the check column the chooser stays empty, and callers have to test for that.
    if (shown.contains(MarkField)) {
        choice = std::make_unique<TGridSelect>(grid, MarkField, QString::fromLatin1(key));
        choice->Checkable = true;
        choice->RefreshChecks();
    }
}

// Turns the tree, the use filter and the stopped and started boxes into one list query. Whether a
// kind in question uses numbers decides between the pair, read from VDG003, and the single list,
// read from VDG003_1. Under the employee tab it does nothing.
void TTDG003Form::QueryByChecks()
{
    if (!DataModule() || m_employeeView) return;
    QStringList paths = checkedPaths();
    // Without ticks the current node stands in for them; with no current node either, paths stays
    // empty and the list comes out empty.
    if (paths.isEmpty() && currentNode() >= 0) paths << m_tree->GetNodePath(currentNode());
    const UseFilter filter = useFilter();
    // The lists are read again: nothing of them stays chosen.
    for (QCheckBox* box : m_checkAll) {
        // Blocked, or unchecking the box would run UnselectAll on a chooser that is about to be
        // replaced.
        const QSignalBlocker quiet(box);
        box->setChecked(false);
    }
    bills::SqlArgs args;
    QString where = listCondition(paths, args);
    const QStringList useColumns{"EmpNm", "GH", "StartDtTime", "EndDtTime", "RegManNm", "RegDt", "Memo"};
    if (CheckedKindsUseNumbers()) {
        // A facility is listed when at least one of its numbers is in the wanted state, so one
        // with 2 numbers lent and 3 free turns up under both "空 闲" and "在 用".
        if (filter != All) {
            where += QStringLiteral(" AND EXISTS (SELECT 1 FROM TDG005 U WHERE U.EstablishmentNo = F.EstablishmentNo AND U.UsedStateNo = :Used)");
            args.emplace_back(QStringLiteral("Used"), Variant(filter == InUse ? 1 : 0));
        }
        QStringList shown{"ClsName", "NameCode"};
        if (filter == All) shown << QStringList{"TotalNum", "StopUseNum", "UsedNum", "canUseNm"};
        // Under "在 用" this list has no check column and no check-all box, since ReturnUses takes
        // its choice from the numbers below.
        if (filter != InUse) shown.prepend(MarkField);
        m_checkAll[0]->setVisible(filter != InUse);
        {
            // One read of the numbers after the reopen, not one per row.
            auto quiet = dsTDG003.AfterScroll.suspend();
            openList(dsTDG003, QStringLiteral("SELECT * FROM VDG003 F WHERE %1").arg(where), args, m_facilityGrid, m_facilityChoice, "EstablishmentNo", shown,
                     "VDG003", ListOrder);
        }
        m_lists->setCurrentIndex(0);
        openUseNumbers();
    } else {
        // Without numbers the state belongs to the facility itself, so a plain comparison takes
        // the place of the EXISTS.
        if (filter != All) {
            where += QStringLiteral(" AND F.UsedStateNo = :Used");
            args.emplace_back(QStringLiteral("Used"), Variant(filter == InUse ? 1 : 0));
        }
        QStringList shown{MarkField, "ClsName", "NameCode"};
        if (filter == All) shown << QStringLiteral("UsedStateNm");
        if (filter == InUse) shown << useColumns;
        openList(UnUsedNoDataSet, QStringLiteral("SELECT * FROM VDG003_1 F WHERE %1").arg(where), args, m_singleGrid, m_singleChoice, "EstablishmentNo", shown,
                 "VDG006", ListOrder);
        m_lists->setCurrentIndex(1);
    }
    showCount();
}

// Reads the numbers of the facility current in the upper list, narrowed by the same use filter. It
// is reached from the scroll timer and straight from QueryByChecks.
void TTDG003Form::openUseNumbers()
{
    // A shot still pending would only repeat the query made now.
    m_scrollTimer->stop();
    if (!DataModule()) return;
    {
        const QSignalBlocker quiet(m_checkAll[1]);
        m_checkAll[1]->setChecked(false);
    }
    const UseFilter filter = useFilter();
    bills::SqlArgs args{{field("No"), Variant(current(dsTDG003, "EstablishmentNo"))}};
    QString sql = QStringLiteral("SELECT * FROM VDG005 WHERE EstablishmentNo = :No");
    if (filter != All) {
        sql += QStringLiteral(" AND UsedStateNo = :Used");
        args.emplace_back(QStringLiteral("Used"), Variant(filter == InUse ? 1 : 0));
    }
    QStringList shown{MarkField, "UsedNoName"};
    if (filter == All) shown << QStringLiteral("UsedStateNm");
    if (filter != Free) shown << QStringList{"EmpNm", "GH", "StartDtTime", "EndDtTime", "RegManNm", "RegDt", "Memo"};
    openList(dsTDG005, sql + QStringLiteral(" ORDER BY ListSn, UsedNoNo"), args, m_numberGrid, m_numberChoice, "UsedNoNo", shown, "VDG005");
    // A facility without use numbers of its own shows none.
    m_numberGrid->setVisible(dsTDG003.Active() && !dsTDG003.IsEmpty() && dsTDG003.FieldByName(field("IfStartUsedNo")).AsBoolean());
}

void TTDG003Form::showCount()
{
    // With the pair on view this counts facilities, not the numbers beneath them.
    const TADODataSet& rows = PairShown() ? dsTDG003 : UnUsedNoDataSet;
    m_count->setText(QStringLiteral("记录数:%1").arg(rows.Active() ? rows.RecordCount() : 0));
}

// Applies a filter, whether it comes from the buttons or from code. Lending is enabled under "空 闲"
// alone and returning under "在 用" alone, so "全 部" disables both. The lists are then read again.
void TTDG003Form::SetUseFilter(UseFilter filter)
{
    if (!m_useFilter[filter]->isChecked()) {
        // Blocked, or the group's handler would call this method again from within itself.
        const QSignalBlocker quiet(m_useFilter[filter]->group());
        m_useFilter[filter]->setChecked(true);
    }
    DeskAction("actRegister")->setEnabled(filter == Free);
    DeskAction("actReturn")->setEnabled(filter == InUse);
    QueryByChecks();
}

// Reads the lists again and goes back to the facility that was current, found by its number
// because its row may have moved or gone. Under the employee tab it does nothing.
void TTDG003Form::RefreshLists()
{
    if (m_employeeView) return;
    const QString facility = current(PairShown() ? dsTDG003 : UnUsedNoDataSet, "EstablishmentNo");
    QueryByChecks();
    // Asked afresh, because the query may have switched between the pair and the single list.
    TADODataSet& rows = PairShown() ? dsTDG003 : UnUsedNoDataSet;
    if (!facility.isEmpty() && rows.Active()) rows.Locate(field("EstablishmentNo"), Variant(facility));
}

// Lists the facilities now lent, with the person who has each, narrowed by the department and
// employee boxes. An empty box adds no condition.
void TTDG003Form::QueryEmployees()
{
    if (!DataModule()) return;
    bills::SqlArgs args;
    QString sql = QStringLiteral(
        "SELECT A.Name, A.NamePath AS ClsName, A.UsedStateNm, A.StartDtTime, A.EndDtTime, N.RegManNm, N.Memo, N.RegDt, E.EmpNm AS UsedManNm, "
        "A.UsedManNo, E.GH, E.DeptNm, E.Sex, E.StopUseState AS EmpStopState, E.PostName, E.DeptNoPath FROM VDG006_ALL A "
        "INNER JOIN VDG005 N ON N.UsedNoNo = A.UsedNoNo INNER JOIN VAF074_DB E ON E.EmpNo = A.UsedManNo WHERE A.UsedStateNo = 1");
    if (const QString dept = m_dept->Value().trimmed(); !dept.isEmpty()) {
        // The department's path is used as a prefix, so the staff of its sub-departments are
        // listed too.
        sql += QStringLiteral(" AND E.DeptNoPath LIKE (SELECT NoPath FROM TAF066 WHERE DeptNo = :Dept) + '%'");
        args.emplace_back(QStringLiteral("Dept"), Variant(dept));
    }
    // The box can give several numbers in one text: "12,15" becomes IN (:E0,:E1).
    if (const QString emps = m_emp->Value().trimmed(); !emps.isEmpty())
        sql += QStringLiteral(" AND A.UsedManNo IN (%1)").arg(keyList(emps.split(u',', Qt::SkipEmptyParts), args, "E"));
    // Mark is not among the fields shown, so openList makes no chooser: this one stays empty and
    // the key goes unused.
    std::unique_ptr<TGridSelect> none;
    openList(DataSetResult, sql + QStringLiteral(" ORDER BY E.DeptNoPath, A.UsedManNo, A.Name"), args, m_employeeGrid, none, "",
             {"UsedManNm", "GH", "DeptNm", "ClsName", "Name", "Sex", "EmpStopState", "PostName", "StartDtTime", "EndDtTime", "RegManNm", "RegDt", "Memo"},
             "VDG006");
    // The refresh action runs this query under a kind's tab too, where the label counts
    // facilities.
    if (m_employeeView) m_count->setText(QStringLiteral("记录数:%1").arg(DataSetResult.RecordCount()));
}

// Lends facilities through the dialog. One-to-one takes the one current number; the other modes
// take the ticked facilities or, with none ticked, the current one. The result is empty once the
// dialog has run, even if it was cancelled; otherwise it tells why the dialog was not opened.
QString TTDG003Form::RegisterUses(int mode)
{
    if (!DataModule()) return QStringLiteral("(no data)");
    TTDG003_10Form dialog(*DataModule(), this);
    dialog.SetRegMode(mode, QStringLiteral("new"));
    const bool pair = PairShown();
    if (mode == TTDG003_10Form::OneToOne) {
        // The single list is asked for a UsedNoNo as well, so one-to-one also works for kinds
        // without numbers of their own.
        const QString number = current(pair ? dsTDG005 : UnUsedNoDataSet, "UsedNoNo");
        if (number.isEmpty()) return QStringLiteral("(empty list)");
        dialog.PresetUseNumber(number);
    } else {
        TGridSelect* choice = pair ? m_facilityChoice.get() : m_singleChoice.get();
        QStringList facilities;
        if (choice && choice->SelectedCount() > 0)
            choice->GetSelectedList(facilities);
        else if (const QString one = current(pair ? dsTDG003 : UnUsedNoDataSet, "EstablishmentNo"); !one.isEmpty())
            facilities << one;
        // The load has to run in either case, so it stands first in the test. The refusal is for
        // ticked facilities; with just the current one, the dialog opens even when no free number
        // was loaded.
        if (!dialog.LoadFreeUseNumbers(facilities) && choice && choice->SelectedCount() > 0) {
            const QString text = QStringLiteral("所勾选的设施名称没有空闲的使用数或已被停用！");
            MessageBox(this, text, QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
            return text;
        }
    }
    if (run(dialog) == mrOk) RefreshLists();
    return {};
}

// Returns the ticked uses, which must all stand on one registration bill. The keys are use numbers
// from the lower list or, for kinds without numbers, facilities from the single list. Unlike
// RegisterUses, it does not fall back on the current row: with nothing ticked it refuses.
QString TTDG003Form::ReturnUses()
{
    if (!DataModule()) return QStringLiteral("(no data)");
    const auto refuse = [this](const QString& text) {
        MessageBox(this, text, QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return text;
    };
    const bool numbers = CheckedKindsUseNumbers();
    TGridSelect* choice = numbers ? m_numberChoice.get() : m_singleChoice.get();
    QStringList keys;
    if (choice) choice->GetSelectedList(keys);
    if (keys.isEmpty()) return refuse(numbers ? QStringLiteral("请选择要还入的设施使用号！") : QStringLiteral("请选择要还入的设施！"));
    bills::SqlArgs args;
    const QString list = keyList(keys, args, "K");
    // DISTINCT leaves one row per bill, so the row count is the number of bills: three numbers
    // lent on one bill give 1 and go on, while numbers from two bills give 2 and are refused. No
    // row means that none of the ticked ones is in use.
    auto uses = bills::openRows(DataModule()->DBConn,
                                QStringLiteral("SELECT DISTINCT BlNo FROM VDG006 WHERE UsedState = 1 AND %1 IN (%2)")
                                    .arg(numbers ? QStringLiteral("UsedNoNo") : QStringLiteral("EstablishmentNo"), list),
                                args);
    if (uses->RecordCount() > 1) return refuse(QStringLiteral("不能同时还入两个使用登记单的设施！"));
    if (uses->IsEmpty()) return refuse(numbers ? QStringLiteral("请选择要还入的设施使用号！") : QStringLiteral("请选择要还入的设施！"));
    TTDG003_10Form dialog(*DataModule(), this);
    dialog.SetRegMode(TTDG003_10Form::MulToMul, QStringLiteral("stop"));
    // The last argument tells the dialog what the keys are: 1 for use numbers, 2 for facilities.
    dialog.LoadUsesToReturn(uses->Fields(0).AsString().trimmed(), keys, numbers ? 1 : 2);
    if (run(dialog) == mrOk) RefreshLists();
    return {};
}

// Deletes the kind of the current node once the user agrees, provided neither facilities nor
// classes refer to it. These checks come before the DELETE so that the user reads a plain reason;
// an error thrown by the DELETE itself is shown in the same way.
QString TTDG003Form::DeleteKind()
{
    const QString kind = GetNodeKindNo();
    if (!DataModule() || kind.isEmpty()) return QStringLiteral("(no kind)");
    if (MessageBox(this, QStringLiteral("是否删除该设施种类？"), QStringLiteral("提示"), MB_YESNO | MB_ICONQUESTION) != IDYES) return QStringLiteral("(no)");
    const auto refuse = [this](const QString& text) {
        MessageBox(this, text, QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return text;
    };
    TADOConnection& connection = DataModule()->DBConn;
    const bills::SqlArgs args{{field("K"), Variant(kind)}};
    if (!bills::openRows(connection, QStringLiteral("SELECT 1 FROM TDG003 WHERE EstablishmentKindNo = :K"), args)->IsEmpty())
        return refuse(QStringLiteral("该实施种类下分配了设施，不能删除！"));
    if (!bills::openRows(connection, QStringLiteral("SELECT 1 FROM TDG002 WHERE EstablishmentKindNo = :K"), args)->IsEmpty())
        return refuse(QStringLiteral("该实施种类下分配了设施分类，不能删除！"));
    try {
        bills::execute(connection, QStringLiteral("DELETE FROM TDG001 WHERE EstablishmentKindNo = :K"), args);
    } catch (const std::exception& e) {
        return refuse(QString::fromUtf8(e.what()));
    }
    FillKindTabs();
    // Setting the index signals only when it changes, so tabChanged is called outright below to be
    // sure the page is loaded.
    m_tabs->setCurrentIndex(m_tabs->count() - 1);
    tabChanged();
    return {};
}

// Deletes the current class once the user agrees. A class with facilities or with classes beneath
// it is refused, so a branch has to be emptied from the bottom up. The root node, being the kind,
// does not count as a class.
QString TTDG003Form::DeleteClass()
{
    const int node = currentNode();
    if (!DataModule() || node < 0 || m_tree->Nodes()[node].Parent < 0) return QStringLiteral("(no class)");
    // Both values are taken now, because the node index no longer holds once tabChanged has
    // refilled the tree. The parent becomes the current node when the class is gone.
    const QString cls = m_tree->GetNodeValue(node), parent = m_tree->GetNodeValue(m_tree->Nodes()[node].Parent);
    if (MessageBox(this, QStringLiteral("是否删除设施分类 %1 ？").arg(m_tree->Nodes()[node].Text), QStringLiteral("提示"), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return QStringLiteral("(no)");
    const auto refuse = [this](const QString& text) {
        MessageBox(this, text, QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return text;
    };
    TADOConnection& connection = DataModule()->DBConn;
    if (!bills::openRows(connection, QStringLiteral("SELECT 1 FROM TDG004 WHERE EstablishmentClsNo = :C"), {{field("C"), Variant(cls)}})->IsEmpty())
        return refuse(QStringLiteral("该设施分类下分配了设施，不能删除！"));
    if (!bills::openRows(connection, QStringLiteral("SELECT 1 FROM TDG002 WHERE ParentClsNo = :C"), {{field("C"), Variant(cls)}})->IsEmpty())
        return refuse(QStringLiteral("该设施分类下存在子分类，不能删除！"));
    try {
        bills::execute(connection, QStringLiteral("DELETE FROM TDG002 WHERE EstablishmentClsNo = :C"), {{field("C"), Variant(cls)}});
    } catch (const std::exception& e) {
        return refuse(QString::fromUtf8(e.what()));
    }
    tabChanged();
    SelectTreeNode(1, parent);
    return {};
}

// Adds a class under the current node, be it the kind or another class.
void TTDG003Form::AppendClass()
{
    if (!DataModule() || currentNode() < 0) return;
    TKindClsFrm editor(this);
    editor.setDataModule(DataModule());
    editor.PrepareNew(currentNodeId());
    if (run(editor) != mrOk) return;
    // The tree must be read again first: SelectTreeNode can find the new class only when its row
    // is there.
    tabChanged();
    SelectTreeNode(1, editor.ClsNo());
}

void TTDG003Form::EditClass()
{
    const int node = currentNode();
    if (!DataModule() || node < 0 || m_tree->Nodes()[node].Parent < 0) return;
    TKindClsFrm editor(this);
    editor.setDataModule(DataModule());
    // The node has a parent here, so its value is a class number and not that of a kind's node.
    editor.PrepareEdit(currentNodeId());
    if (run(editor) != mrOk) return;
    tabChanged();
    SelectTreeNode(1, editor.ClsNo());
}

// Opens the kinds form and has prepare start an append or edit in it. The form is created hidden
// and owned here, so it is destroyed on the way out; if none of the right type is made, nothing
// happens. When prepare returns false, the form is not handed to runForm, or is cancelled if it
// runs modally.
void TTDG003Form::openKinds(const std::function<bool(TTDG001Form&)>& prepare)
{
    std::unique_ptr<QWidget> made(CreateObjectForm(&TTDG001Form::staticMetaObject, QStringLiteral("TDG001"), ShowHidden));
    auto* kinds = qobject_cast<TTDG001Form*>(made.get());
    if (!kinds) return;
    if (runForm) {
        kinds->show();
        if (prepare(*kinds)) runForm(*kinds);
    } else {
        // Its append or edit begins once it shows.
        QTimer::singleShot(0, kinds, [kinds, prepare] {
            if (!prepare(*kinds)) kinds->setModalResult(mrCancel);
        });
        // The zero timer fires in this call's event loop. The call returns only when the form is
        // closed, so what prepare holds by reference, such as the locals of EditKind, is still
        // alive when it runs.
        kinds->ShowModal();
    }
}

// Opens the kinds form on a new kind, then reads the tabs again and goes to the last one, whether
// or not a kind was added.
void TTDG003Form::AppendKind()
{
    openKinds([](TTDG001Form& kinds) { return kinds.Action(QStringLiteral("actAppend"))->Execute(); });
    FillKindTabs();
    m_tabs->setCurrentIndex(m_tabs->count() - 1);
    tabChanged();
}

void TTDG003Form::EditKind()
{
    const QString kind = GetNodeKindNo();
    if (kind.isEmpty() || !DataModule()) return;
    // Read before the form opens, to set its choice about use numbers once the edit has begun.
    auto numbered = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT IfStartUsedNo FROM TDG001 WHERE EstablishmentKindNo = :K"),
                                    {{field("K"), Variant(kind)}});
    const bool numbers = !numbered->IsEmpty() && numbered->Fields(0).AsBoolean();
    openKinds([&](TTDG001Form& kinds) {
        // The rows have to be loaded before Locate can find the kind, and the kind must be current
        // before the edit starts. If either step fails, false ends the form.
        kinds.Query();
        if (!kinds.datasetResult.Locate(field("EstablishmentKindNo"), Variant(kind)) || !kinds.Action(QStringLiteral("actEdit"))->Execute()) return false;
        // "包含使用号" or "不含使用号" as the kind stands.
        kinds.UseUsedNoGroup()->setCurrentIndex(numbers ? 0 : 1);
        return true;
    });
    FillKindTabs();
    tabChanged();
}

// True when the current node has nothing beneath it; otherwise the refusal is shown, also when no
// node is current. A kind without classes is such a node itself, so facilities can be placed
// directly under it.
bool TTDG003Form::leafChosen(const char* refusal)
{
    const int node = currentNode();
    if (node >= 0 && !m_tree->Nodes().HasChildren(node)) return true;
    MessageBox(this, QString::fromUtf8(refusal), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
    return false;
}

// Opens the registration bills for the current end node and reads the lists again afterwards,
// whatever was done there.
QString TTDG003Form::RegisterFacilities()
{
    if (!leafChosen("只能在末级节点新增设施！")) return QStringLiteral("只能在末级节点新增设施！");
    std::unique_ptr<QWidget> made(CreateObjectForm(&TTDG008Form::staticMetaObject, QStringLiteral("TDG008"), ShowHidden));
    auto* bills = qobject_cast<TTDG008Form*>(made.get());
    if (!bills) return QStringLiteral("(no right)");
    bills->OpenForNode(currentNodeId());
    runModal(*bills);
    made.reset();
    RefreshLists();
    return {};
}

// Shows the bills of the current node and what lies under it. Any node will do, not just an end
// node, and the lists are left as they are.
void TTDG003Form::ViewFacilities()
{
    if (currentNode() < 0) return;
    std::unique_ptr<QWidget> made(CreateObjectForm(&TTDG008Form::staticMetaObject, QStringLiteral("TDG008"), ShowHidden));
    auto* bills = qobject_cast<TTDG008Form*>(made.get());
    if (!bills) return;
    bills->ShowBranch(currentNodeId());
    runModal(*bills);
}

QString TTDG003Form::ImportFacilities()
{
    if (!leafChosen("只能在末级节点导入！")) return QStringLiteral("只能在末级节点导入！");
    TTDG003ImportFrm import(this);
    import.setDataModule(DataModule());
    import.SetImportTarget(currentNodeId());
    // The result is not looked at: the lists are read again however the dialog ends.
    run(import);
    RefreshLists();
    return {};
}

// Exports the list on view. The single list goes out through its own grid. For the pair, a
// temporary dataset is filled with the counts and the names of the free numbers, and is put behind
// the facility grid while it is written. Both ways end in RefreshLists, which restores the columns
// and the check marks.
void TTDG003Form::ExportFacilities()
{
    if (m_employeeView || !DataModule()) return;
    const QString name = QStringLiteral("设施使用信息") + BusinessClock::currentDate().toString(QStringLiteral("yyMMdd"));
    // exportGrid, when set, takes the place of the export with its save dialog.
    const auto write = [this, &name](TDBGrid& grid) { return exportGrid ? exportGrid(grid, name) : ExportGridWithSaveDlg(grid, name); };
    if (!PairShown()) {
        // The facilities with their use as listed, without the check column.
        if (TField* mark = UnUsedNoDataSet.FindField(MarkField)) mark->SetVisible(false);
        m_singleGrid->Columns().RebuildFromFields(UnUsedNoDataSet);
        write(*m_singleGrid);
        RefreshLists();
        return;
    }
    // Each facility with the names of its free numbers, read in one go.
    QStringList facilities;
    for (dsTDG003.First(); !dsTDG003.Eof(); dsTDG003.Next()) facilities << dsTDG003.FieldByName(field("EstablishmentNo")).AsString().trimmed();
    bills::SqlArgs args;
    QHash<QString, QStringList> free;
    auto numbers = bills::openRows(DataModule()->DBConn,
                                   QStringLiteral("SELECT EstablishmentNo, UsedNoName FROM TDG005 WHERE UsedStateNo = 0 AND EstablishmentNo IN (%1) "
                                                  "ORDER BY EstablishmentNo, ListSn, UsedNoNo")
                                       .arg(keyList(facilities, args, "F")),
                                   args);
    // Rows are collected under their facility in the query's order: free numbers A1 and A2 of one
    // facility later appear as "A1,A2" in its row. A facility with none has no entry here and gets
    // an empty text.
    for (numbers->First(); !numbers->Eof(); numbers->Next())
        free[numbers->Fields(0).AsString().trimmed()] << numbers->Fields(1).AsString().trimmed();
    TADODataSet sheet;
    const std::pair<const char*, const char*> columns[] = {{"EstablishmentCode", "设施简称"}, {"EstablishmentName", "设施名称"}, {"TotalNum", "总数"},
                                                           {"UsedNum", "已用数"},           {"StopUseNum", "停用数"},        {"canUseNm", "空闲数"},
                                                           {"StartState", "是否启用"},      {"EmptyUsedNoName", "空闲设施对应的使用号"},
                                                           {"ClsName", "设施类型"}};
    for (const auto& [column, caption] : columns) {
        // Type and size follow the column in dsTDG003; a column it lacks becomes a wide text of
        // size 1000.
        const TField* f = dsTDG003.FindField(field(column));
        sheet.FieldDefs().Add(field(column), f ? f->DataType() : ftWideString, f ? f->Size() : 1000);
    }
    sheet.CreateDataSet();
    for (const auto& [column, caption] : columns) sheet.FieldByName(field(column)).SetDisplayLabel(QString::fromUtf8(caption));
    for (dsTDG003.First(); !dsTDG003.Eof(); dsTDG003.Next()) {
        sheet.Append();
        for (const auto& [column, caption] : columns)
            if (const TField* f = dsTDG003.FindField(field(column))) sheet.FieldByName(field(column)).SetValue(f->Value());
        sheet.FieldByName(field("EmptyUsedNoName"))
            .SetValue(Variant(free.value(dsTDG003.FieldByName(field("EstablishmentNo")).AsString().trimmed()).join(u',')));
        sheet.Post();
    }
    m_facilitySource->setDataSet(&sheet);
    m_facilityGrid->Columns().RebuildFromFields(sheet);
    write(*m_facilityGrid);
    // sheet ends with this method while the grid lives on, so the source must be back on dsTDG003
    // before returning, and before RefreshLists rebuilds the grid from it.
    m_facilitySource->setDataSet(&dsTDG003);
    RefreshLists();
}

} // namespace orvia::modules::facilities
