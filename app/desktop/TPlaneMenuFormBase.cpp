/*
 * Shows one system of the menu as modules listing its objects, as its main flow chart or as its
 * picture, and turns clicks into menu actions. The current system and the mode are the shared
 * state: Refresh rebuilds the modules from them, while ApplyMode brings the matching page forward.
 * SetMenuData comes first, since the lists are read from that menu tree and stay empty without it.
 * Moves to another system go out through NodeChange, which the concrete menu implements. Chart and
 * picture are made on first use, then kept, and take turns in one panel.
 */
#include "app/desktop/TPlaneMenuFormBase.h"

#include "app/desktop/MenuEntryClick.h"
#include "app/desktop/ObjectRightsView.h"
#include "app/desktop/TBasePanelForm.h"
#include "app/desktop/TSysFlowShow.h"
#include "app/desktop/TSysPictureForm.h"
#include "app/desktop/TTitlePath.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/FlowLists.h"
#include "framework/data/datamodules/SystemSwitches.h"
#include "framework/data/datamodules/TMenuData.h"
#include "framework/forms/FormDataInterface.h"
#include "platform/db/Field.h"
#include "framework/data/datamodules/TvqDM.h"
#include "platform/ui/WaitCursor.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace orvia {

namespace {
// The count must exceed this: 10 objects leave the kind bar hidden, 11 can show it.
constexpr int KindBarThreshold = 10;

// An empty number and "0" both stand for the top, so callers need not normalise first.
bool isTop(const QString& sysNo) { return sysNo.isEmpty() || sysNo == u"0"; }
} // namespace

// Builds two stacked pages: the module page with path, scrolling modules and bottom bar, and an
// empty panel that receives the chart or the picture later. Nothing is listed yet, because the
// menu data arrives only with SetMenuData.
TPlaneMenuFormBase::TPlaneMenuFormBase(QWidget* parent) : TvqStandardForm(parent)
{
    setCaption(QStringLiteral("系统菜单"));
    auto* layout = new QHBoxLayout(ClientArea()); // a tree column may stand left of the pages
    layout->setContentsMargins(0, 0, 0, 0);
    m_stack = new QStackedWidget(ClientArea());
    layout->addWidget(m_stack);

    m_modulePage = new QWidget(m_stack);
    m_modulePage->setObjectName(QStringLiteral("panBaseBack"));
    m_modulePage->setStyleSheet(QStringLiteral("#panBaseBack{background:white;}"));
    m_modulePage->setAttribute(Qt::WA_StyledBackground);
    auto* page = new QVBoxLayout(m_modulePage);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    PanelLabel = new QWidget(m_modulePage);
    PanelLabel->setObjectName(QStringLiteral("PanelLabel"));
    PanelLabel->setFixedHeight(95);
    auto* labelRow = new QVBoxLayout(PanelLabel);
    labelRow->setContentsMargins(0, 0, 0, 0);
    m_path = new TTitlePath(PanelLabel);
    m_path->OnClick = [this](const QString& no, const QString&) { NodeChange(no); };
    labelRow->addWidget(m_path);
    SpeedButtonHelp = new QToolButton(PanelLabel);
    SpeedButtonHelp->setObjectName(QStringLiteral("SpeedButtonHelp"));
    SpeedButtonHelp->setText(QStringLiteral("帮助"));
    SpeedButtonHelp->setAutoRaise(true);
    SpeedButtonHelp->setPopupMode(QToolButton::InstantPopup);
    auto* help = new QMenu(SpeedButtonHelp);
    help->setObjectName(QStringLiteral("FHelpMenu"));
    QAction* look = help->addAction(QStringLiteral("权限查看"));
    look->setObjectName(QStringLiteral("LookQx"));
    connect(look, &QAction::triggered, this, [this] { LookQxExecute(); });
    SpeedButtonHelp->setMenu(help);
    labelRow->addWidget(SpeedButtonHelp, 0, Qt::AlignRight);
    auto* rule = new QFrame(PanelLabel);
    rule->setObjectName(QStringLiteral("shp2"));
    rule->setFrameShape(QFrame::HLine);
    rule->setStyleSheet(QStringLiteral("color:#9bb1d6;"));
    labelRow->addWidget(rule);
    page->addWidget(PanelLabel);

    panBase = new QScrollArea(m_modulePage);
    panBase->setObjectName(QStringLiteral("panBase"));
    panBase->setWidgetResizable(true);
    panBase->setFrameShape(QFrame::NoFrame);
    panBase->setContextMenuPolicy(Qt::CustomContextMenu);
    PanelRoot = new QWidget(panBase);
    PanelRoot->setObjectName(QStringLiteral("PanelRoot"));
    PanelRoot->setStyleSheet(QStringLiteral("#PanelRoot{background:white;}"));
    m_modules = new QVBoxLayout(PanelRoot);
    m_modules->setAlignment(Qt::AlignTop);
    m_modules->setContentsMargins(75, 4, 75, 4);
    panBase->setWidget(PanelRoot);
    page->addWidget(panBase, 1);
    auto* popup = new QMenu(panBase);
    UnShowCustomReport = popup->addAction(QStringLiteral("不显示自定义报表"));
    UnShowCustomReport->setObjectName(QStringLiteral("UnShowCustomReport"));
    connect(UnShowCustomReport, &QAction::triggered, this, [this] { ToggleCustomReports(); });
    connect(panBase, &QWidget::customContextMenuRequested, this,
            [this, popup](const QPoint& at) { popup->exec(panBase->mapToGlobal(at)); });

    PanelBottom = new QWidget(m_modulePage);
    PanelBottom->setObjectName(QStringLiteral("PanelBottom"));
    m_bottomRow = new QHBoxLayout(PanelBottom);
    m_bottomRow->setContentsMargins(75, 2, 75, 4);
    m_bottomRow->addStretch(1);
    Pankind = new QWidget(PanelBottom);
    Pankind->setObjectName(QStringLiteral("Pankind"));
    auto* kinds = new QHBoxLayout(Pankind);
    kinds->setContentsMargins(0, 0, 0, 0);
    kinds->setSpacing(2);
    // Listens to clicked, which setChecked does not emit, so only the operator's own click leads
    // to a rebuild.
    const auto box = [this, kinds](const char* name, const char* caption, const char* hint) {
        auto* b = new QCheckBox(QString::fromUtf8(caption), Pankind);
        b->setObjectName(QString::fromLatin1(name));
        b->setToolTip(QString::fromUtf8(hint));
        kinds->addWidget(b);
        connect(b, &QCheckBox::clicked, this, [this, b] { kindBoxClicked(b); });
        return b;
    };
    // Right-aligned in the order basic settings, reports, bills.
    CBShowBased = box("CBShowBased", "基础", "只显示基础");
    CBShowReport = box("CBShowReport", "报表", "只显示报表");
    CBShowBill = box("CBShowBill", "单据", "只显示单据");
    m_bottomRow->addWidget(Pankind);
    page->addWidget(PanelBottom);
    m_stack->addWidget(m_modulePage);

    PanelFlowView = new QWidget(m_stack);
    PanelFlowView->setObjectName(QStringLiteral("PanelFlowView"));
    new QVBoxLayout(PanelFlowView);
    PanelFlowView->layout()->setContentsMargins(0, 0, 0, 0);
    m_stack->addWidget(PanelFlowView);
}

// ---------------------------------------------------------------- data

void TPlaneMenuFormBase::SetMenuData(const TMenuData& menu)
{
    // Only the address is kept, so the menu data must outlive this form. The templates are loaded
    // before MenuDataSet, so a menu that builds its page there already has them.
    m_menu = &menu;
    if (DataModule()) m_templates.Load(DataModule()->DBConn, DataModule()->LoginInfo.HandlerNo);
    MenuDataSet();
}

// Collects the usable and unusable objects below a system in tree order, adds the report templates
// if they are switched on, and then filters by the checked kind box if asked. An object that hangs
// in several places is listed once, with the code and name of its first node.
std::vector<TMenuEntry> TPlaneMenuFormBase::itemsOf(const QString& sysNo, bool applyKind) const
{
    std::vector<TMenuEntry> objects;
    if (!m_menu) return objects;
    // The slashes on both sides keep numbers apart: "/1/" is found in "/1/12/" but not in
    // "/11/12/".
    const QString inPath = u'/' + sysNo + u'/';
    QSet<int> seen;
    for (const TMenuNode& n : m_menu->Tree) {
        if (n.TypeCode != 2 || n.ObjectNo() == 0 || !n.Nopath.contains(inPath) || seen.contains(n.ObjectNo())) continue;
        seen.insert(n.ObjectNo());
        objects.push_back(TMenuEntry{n.ObjectNo(), n.NodeCode, n.NodeName, n.ObjectTypeNo, m_menu->IsUsable(n.ObjectNo()), false, {}});
    }
    // Done before the kind filter, so the templates are filtered by their type number like the
    // other entries.
    if (m_showTemplates) objects = m_templates.WithTemplates(objects);
    if (!applyKind) return objects;
    std::vector<TMenuEntry> out;
    for (const TMenuEntry& e : objects) {
        // Type 1 counts as a bill, 2 and 5 as reports, 3 as basic settings. With no box checked
        // everything passes; kindBoxClicked keeps more than one from being checked.
        if (CBShowBill->isChecked() && e.ObjectTypeNo != 1) continue;
        if (CBShowReport->isChecked() && e.ObjectTypeNo != 2 && e.ObjectTypeNo != 5) continue;
        if (CBShowBased->isChecked() && e.ObjectTypeNo != 3) continue;
        out.push_back(e);
    }
    return out;
}

// The pointers lead into the menu's own tree and hold only as long as that tree is unchanged, so
// use them at once and do not store them.
std::vector<const TMenuNode*> TPlaneMenuFormBase::moduleSystems() const
{
    std::vector<const TMenuNode*> out;
    if (!m_menu) return out;
    for (const TMenuNode& n : m_menu->Tree)
        if (n.ShownUnder(m_sysNo)) out.push_back(&n);
    // A system with nothing shown under it becomes its own single module, so its objects are still
    // listed.
    if (out.empty())
        for (const TMenuNode& n : m_menu->Tree)
            if (n.TypeCode == 1 && n.NodeNo == m_sysNo) out.push_back(&n);
    return out;
}

bool TPlaneMenuFormBase::HasSubSystems(const QString& sysNo) const
{
    if (!m_menu) return false;
    for (const TMenuNode& n : m_menu->Tree)
        if (n.ShownUnder(sysNo)) return true;
    return false;
}

int TPlaneMenuFormBase::TopSystemCount() const
{
    if (!m_menu) return 0;
    return int(std::count_if(m_menu->Tree.begin(), m_menu->Tree.end(), [](const TMenuNode& n) {
        return n.ShownUnder(QStringLiteral("0"));
    }));
}

// Where several systems share a name, the first one in the tree wins.
QString TPlaneMenuFormBase::SystemByName(const QString& name) const
{
    if (m_menu)
        for (const TMenuNode& n : m_menu->Tree)
            if (n.TypeCode == 1 && n.NodeName == name) return n.NodeNo;
    return {};
}

// An unknown system and one without a parent both give "0", so a step back always has a target.
QString TPlaneMenuFormBase::ParentOf(const QString& sysNo) const
{
    if (m_menu)
        for (const TMenuNode& n : m_menu->Tree)
            if (n.TypeCode == 1 && n.NodeNo == sysNo) return n.ParentNo.isEmpty() ? QStringLiteral("0") : n.ParentNo;
    return QStringLiteral("0");
}

QString TPlaneMenuFormBase::SystemName(const QString& sysNo) const
{
    if (isTop(sysNo)) return DataModule() ? DataModule()->MenuProductName : QString();
    if (m_menu)
        for (const TMenuNode& n : m_menu->Tree)
            if (n.TypeCode == 1 && n.NodeNo == sysNo) return n.NodeName;
    return {};
}

// Joins the numbers and the names of the system's ancestors into two parallel paths. If system 12
// has the number path "/1/12/", the results are "/0/1/12/" and "/首页/", then the names of 1 and 12,
// each followed by a slash. The top, an unknown system or absent menu data give the path of the
// top.
std::pair<QString, QString> TPlaneMenuFormBase::PathOf(const QString& sysNo) const
{
    const QString product = DataModule() ? DataModule()->MenuProductName : QString();
    const std::pair<QString, QString> top{QStringLiteral("/0/"), u'/' + product + u'/'};
    if (isTop(sysNo) || !m_menu) return top;
    for (const TMenuNode& n : m_menu->Tree)
        if (n.TypeCode == 1 && n.NodeNo == sysNo) {
            QString names = QStringLiteral("/首页");
            for (const QString& no : n.Nopath.split(u'/', Qt::SkipEmptyParts)) names += u'/' + SystemName(no);
            return {QStringLiteral("/0") + n.Nopath, names + u'/'};
        }
    return top;
}

// ---------------------------------------------------------------- page

void TPlaneMenuFormBase::setSystem(const QString& sysNo) { m_sysNo = isTop(sysNo) ? QStringLiteral("0") : sysNo; }

// The mode may differ from the requested one afterwards: mmFlowView turns into mmPicture when the
// system has no main flow.
void TPlaneMenuFormBase::SetMenuMode(TPlaneMenuMode mode)
{
    m_mode = mode;
    ApplyMode();
}

QList<TMenuModule*> TPlaneMenuFormBase::Modules() const
{
    // Direct children only, so widgets inside a module are not searched.
    return PanelRoot->findChildren<TMenuModule*>(Qt::FindDirectChildrenOnly);
}

int TPlaneMenuFormBase::EntryCount() const
{
    // Refresh does not rebuild the modules in these two modes, so those still there may belong to
    // an earlier system and must not be counted.
    if (m_mode == mmPicture || m_mode == mmFlowView) return 0;
    int n = 0;
    for (TMenuModule* m : Modules()) n += m->UsableEntryCount();
    return n;
}

// Rebuilds the module page for the current system and, unless the call comes from a kind box,
// clears the kind filter first. In picture and flow mode only that clearing takes place.
void TPlaneMenuFormBase::Refresh()
{
    if (!m_keepBoxes)
        for (QCheckBox* b : {CBShowBill, CBShowReport, CBShowBased}) {
            const QSignalBlocker quiet(b);
            b->setChecked(false);
        }
    // The flag holds for one refresh only; the next move to another system starts unfiltered
    // again.
    m_keepBoxes = false;
    if (m_mode == mmPicture || m_mode == mmFlowView) return;
    // The page in view first: folding asks for its height.
    m_stack->setCurrentWidget(m_modulePage);
    // Forces the layout now instead of at the next event, so that the viewport height read while
    // folding is the current one.
    m_modulePage->layout()->activate();
    buildModules();
    setupKindBar();
    const auto [numbers, names] = PathOf(m_sysNo);
    m_path->SetPath(numbers, names);
}

void TPlaneMenuFormBase::ApplyMode()
{
    if (m_mode == mmFlowView) ShowFlowView();
    // Tested after the flow branch and not as its else: ShowFlowView switches m_mode to mmPicture
    // when there is no flow, and the picture must then be shown in the same pass.
    if (m_mode == mmPicture) {
        ShowPicture();
        if (m_flowView) m_flowView->hide();
    }
    m_stack->setCurrentWidget(m_mode == mmPicture || m_mode == mmFlowView ? PanelFlowView : m_modulePage);
    ModeApplied();
}

QString TPlaneMenuFormBase::MainFlowOf(const QString& sysNo) const { return GetMainSystemFlowNo(isTop(sysNo) ? QStringLiteral("0") : sysNo); }

bool TPlaneMenuFormBase::TopShowsFlow() const { return IsFlowFunctionOn() && !MainFlowOf(QStringLiteral("0")).isEmpty(); }

// Makes the chart view on first use, loads the current system's main flow into it and hides the
// picture. With no main flow it only changes the mode and leaves the rest to ApplyMode.
void TPlaneMenuFormBase::ShowFlowView()
{
    const QString flowNo = MainFlowOf(m_sysNo);
    if (flowNo.isEmpty()) {
        m_mode = mmPicture;
        return;
    }
    if (!m_flowView) {
        m_flowView = new TSysFlowShow(PanelFlowView);
        m_flowView->setDataModule(DataModule());
        // Makes the form an embedded child widget instead of a window of its own, so that it can
        // sit in the panel's layout.
        m_flowView->setWindowFlags(Qt::Widget);
        m_flowView->OnTitleClick = [this](const QString& name) { GoToSystemByName(name); };
        m_flowView->SetElementHandler(
            [this](int kind, const QString& data, int state, const QString& name) { FlowElementClick(kind, data, state, name); });
        // The parent is looked up at the click, so the one kept view steps back from whichever
        // system is current then.
        connect(m_flowView->SpeedButtonBack, &QToolButton::clicked, this, [this] { NodeChange(ParentOf(m_sysNo)); });
        // The chart's help button offers the page's help menu.
        m_flowView->SpeedButton2->setMenu(SpeedButtonHelp->menu());
        m_flowView->SpeedButton2->setPopupMode(QToolButton::InstantPopup);
        PanelFlowView->layout()->addWidget(m_flowView);
    }
    // The chart is loaded only when the system or its flow number has changed; coming back to the
    // same one just shows the view again.
    if (m_flowSystem != m_sysNo || m_flowView->ShownFlow() != flowNo) {
        const auto [numbers, names] = FlowPathOf(m_sysNo);
        m_flowView->ShowFlow(flowNo, numbers, names);
        m_flowSystem = m_sysNo;
    }
    m_flowView->PanelLabel->show();
    if (m_picture) m_picture->hide();
    m_flowView->show();
}

// A name that no system carries is passed over without a move.
void TPlaneMenuFormBase::GoToSystemByName(const QString& name)
{
    if (name == u"首页") {
        NodeChange(QStringLiteral("0"));
        return;
    }
    const QString no = SystemByName(name);
    if (!no.isEmpty()) NodeChange(no);
}

// Kind 4 opens the flow chart named by the data. Kinds 2 and 3 are looked up as an object number
// and opened like a menu entry, or taken as a system name if no such object is found. Other kinds,
// and elements in state 1, do nothing.
void TPlaneMenuFormBase::FlowElementClick(int kind, const QString& data, int state, const QString& name)
{
    if (state == 1) return;
    if (kind == 4) {
        ShowObjectFlowChart(data);
        return;
    }
    if (kind != 2 && kind != 3) return;
    TvqDM* dm = DataModule();
    bool ok = false;
    // Data that is no number skips the query and leaves the object pointer null, which leads to
    // the same fallback as an empty result.
    const int objectNo = data.trimmed().toInt(&ok);
    std::unique_ptr<TADODataSet> object;
    if (dm && ok)
        object = bills::openRows(dm->DBConn, QStringLiteral("SELECT ObjectNo, ObjectName, BlKindNo, ObjectTypeNo FROM VAS030_01 "
                                                           "WHERE ObjectNo = :Obj"),
                                 {{QStringLiteral("Obj"), Variant(objectNo)}});
    if (!object || object->Eof()) {
        // Not an object: the element names a system.
        GoToSystemByName(name);
        return;
    }
    // Built from the database row and not from the menu tree, so an object without a menu node
    // still gets an entry. Without menu data it counts as not usable.
    const TMenuEntry entry{objectNo, object->FieldByName(QStringLiteral("BlKindNo")).AsString().trimmed(),
                           object->FieldByName(QStringLiteral("ObjectName")).AsString().trimmed(),
                           int(object->FieldByName(QStringLiteral("ObjectTypeNo")).AsInteger()),
                           m_menu && m_menu->IsUsable(objectNo), false, {}};
    MenuItemClick(entry);
}

// Makes the picture form on first use, then hands it the current system with its sub-systems and
// path. ApplyMode hides the chart that shares the panel.
void TPlaneMenuFormBase::ShowPicture()
{
    if (!m_picture) {
        m_picture = new TSysPictureForm(PanelFlowView);
        m_picture->setDataModule(DataModule());
        m_picture->setWindowFlags(Qt::Widget);
        // Copied once, when the picture is made, so the main window has to set these three before
        // the first picture is shown; later changes do not reach it.
        m_picture->GuideAction = GuideAction;
        m_picture->ConfigAction = ConfigAction;
        m_picture->ImplementationUnfinished = ImplementationUnfinished;
        m_picture->OnBack = [this] { NodeChange(ParentOf(m_sysNo)); };
        PanelFlowView->layout()->addWidget(m_picture);
        PreparePicture(*m_picture);
    }
    std::vector<TSubSystemRow> subs;
    if (m_menu)
        for (const TMenuNode& n : m_menu->Tree)
            if (n.ShownUnder(m_sysNo))
                subs.push_back({n.NodeNo, n.NodeName});
    const auto [numbers, names] = PathOf(m_sysNo);
    m_picture->ShowSystem(m_sysNo, subs, SystemName(m_sysNo), numbers, names);
    m_picture->show();
}

// Replaces the modules with one per system from moduleSystems, then folds those beyond the visible
// height. The container is hidden meanwhile, so the operator does not see the page being filled
// piece by piece.
void TPlaneMenuFormBase::buildModules()
{
    WaitCursor wait;
    PanelRoot->hide();
    // Deleted at once and not with deleteLater: Modules() searches the children and would
    // otherwise still return the old ones when folding.
    qDeleteAll(Modules());
    const std::vector<const TMenuNode*> systems = moduleSystems();
    for (const TMenuNode* s : systems) {
        auto* module = new TMenuModule(PanelRoot, s->NodeName, s->NodeNo);
        module->setFont(PanelRoot->font()); // a styled panel passes no font on by itself
        // A lone module needs no title, as the path above already names the system; from two
        // modules on, the titles tell them apart.
        module->SetHideTitle(systems.size() < 2);
        module->OnEntryClick = [this](const TMenuEntry& e) { MenuItemClick(e); };
        // Filled with the kind filter applied, unlike the count in setupKindBar.
        module->Build(itemsOf(s->NodeNo, true));
        module->SetRightsHandler([this](const QList<int>& objects) { ShowObjectRightsView(*this, objects); });
        m_modules->addWidget(module);
    }
    panBase->verticalScrollBar()->setValue(0);
    panBase->horizontalScrollBar()->setValue(0);
    PanelRoot->show();
    collapseOverflow();
}

void TPlaneMenuFormBase::collapseOverflow()
{
    TMenuModule::CollapseOverflow(Modules(), panBase->viewport()->height());
}

// Decides from the unfiltered objects whether the bar and each box are shown. With 9 bills and 3
// reports the bar appears, without the box for basic settings, and it stays when the report filter
// leaves only 3 entries in view. Counting filtered entries would take away the boxes needed to
// leave the filter.
void TPlaneMenuFormBase::setupKindBar()
{
    const std::vector<TMenuEntry> all = itemsOf(m_sysNo, false);
    const auto count = [&all](std::initializer_list<int> kinds) {
        return std::count_if(all.begin(), all.end(),
                             [kinds](const TMenuEntry& e) { return std::find(kinds.begin(), kinds.end(), e.ObjectTypeNo) != kinds.end(); });
    };
    Pankind->setVisible(int(all.size()) > KindBarThreshold && m_mode == mmSystemOfSys);
    CBShowBill->setVisible(count({1}) > 0);
    CBShowReport->setVisible(count({2, 5}) > 0);
    CBShowBased->setVisible(count({3}) > 0);
}

// The boxes exclude each other like radio buttons, but clicking the checked one again clears the
// filter.
void TPlaneMenuFormBase::kindBoxClicked(QCheckBox* box)
{
    if (box->isChecked())
        for (QCheckBox* other : {CBShowBill, CBShowReport, CBShowBased})
            if (other != box) {
                const QSignalBlocker quiet(other);
                other->setChecked(false);
            }
    // Must be set before Refresh, which would otherwise clear the box just clicked.
    m_keepBoxes = true;
    Refresh();
}

void TPlaneMenuFormBase::ToggleCustomReports()
{
    m_showTemplates = !m_showTemplates;
    // The caption names what the next click will do, not the present state.
    UnShowCustomReport->setText(m_showTemplates ? QStringLiteral("不显示自定义报表") : QStringLiteral("显示自定义报表"));
    RebuildKeepingStates();
}

// Rebuilds the modules and restores which of them were folded, matching them by group number.
// Modes other than mmSystemOfSys are left alone.
void TPlaneMenuFormBase::RebuildKeepingStates()
{
    if (m_mode != mmSystemOfSys) return;
    // Commas on both sides make the search exact: in ",12,30," the group 12 is found, but 1 and 3
    // are not.
    QString folded = QStringLiteral(",");
    for (TMenuModule* m : Modules())
        if (m->Collapsed()) folded += m->GroupNo() + u',';
    Refresh();
    // Set for every module, so the remembered state overrides the folding by height that Refresh
    // has just done.
    for (TMenuModule* m : Modules()) m->SetCollapsed(folded.contains(u',' + m->GroupNo() + u','));
}

void TPlaneMenuFormBase::FormShow()
{
    TvqStandardForm::FormShow();
    // The first showing is left out; a later one rebuilds from the menu data and templates already
    // held, without reading them again.
    if (!FirstShow()) RebuildKeepingStates();
}

QList<int> TPlaneMenuFormBase::ObjectsBelowCurrent() const
{
    QList<int> out;
    if (!m_menu) return out;
    const QString inPath = u'/' + m_sysNo + u'/';
    // An object that appears under several nodes is taken once, at its first place in the tree. At
    // the top the path test is skipped, so every object counts.
    for (const TMenuNode& n : m_menu->Tree)
        if (n.TypeCode == 2 && n.ObjectNo() != 0 && (isTop(m_sysNo) || n.Nopath.contains(inPath)) && !out.contains(n.ObjectNo()))
            out << n.ObjectNo();
    return out;
}

void TPlaneMenuFormBase::LookQxExecute() { ShowObjectRightsView(*this, ObjectsBelowCurrent()); }

// ---------------------------------------------------------------- clicks

void TPlaneMenuFormBase::MenuItemClick(const TMenuEntry& entry)
{
    // A second click while the first one still opens its form is dropped.
    if (m_clicking) return;
    m_clicking = true;
    // Its destructor clears the flag on every way out, including an exception from RunMenuEntry; a
    // flag left set would block all later clicks.
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{m_clicking};
    RunMenuEntry(*this, m_menu, {ActionOf, OpenForm}, entry);
}

void TPlaneMenuFormBase::OpenBasePanel(const QString& sysNo)
{
    if (!OpenForm || !m_menu) return;
    auto* panel = qobject_cast<TBasePanelForm*>(OpenForm(&TBasePanelForm::staticMetaObject, nullptr, QString()));
    // Covers both a form that was not opened and one of another class.
    if (!panel) return;
    // The panel gets the same two callbacks before it is told which system to show, so its entries
    // can be run like those here.
    panel->Runner = {ActionOf, OpenForm};
    panel->ShowSystemBase(*m_menu, sysNo);
}

} // namespace orvia
