/*
 * Shows a tree of stored reports beside a panel of opened report views, with a tab for each open
 * view. LoadReports asks the provider for the list and builds tree nodes and m_reports entries
 * from it; a click then goes through OpenReport, which creates the view on first use and brings it
 * to the front. The entries link a report's number to its node and its view, and either link may
 * be null. After a view is opened, closed or switched to, refreshState brings tabs, info line and
 * tree back in line with m_current.
 */
#include "modules/reports/store/TvqReportMainForm.h"

#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/reports/TInnerReportData.h"
#include "framework/forms/reports/TvqReportViewForm.h"
#include "framework/reports/ReportList.h"
#include "platform/ui/Action.h"
#include "platform/ui/TabSet.h"
#include "platform/ui/WaitCursor.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QSplitter>
#include <QStyle>
#include <QGridLayout>
#include <QTabBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace orvia {

namespace {

constexpr int ReportNodeRole = Qt::UserRole + 1; // the stored report's number; none on a folder

} // namespace

// Only the widgets and their connections are made here; the tree stays empty until LoadReports is
// called.
TvqReportMainForm::TvqReportMainForm(QWidget* parent) : TvqStandardForm(parent)
{
    setObjectName(QStringLiteral("vqReportMainForm"));
    setCaption(QString());
    auto* layout = new QHBoxLayout(ClientArea());
    layout->setContentsMargins(0, 0, 0, 0);
    auto* splitter = new QSplitter(ClientArea());
    splitter->setObjectName(QStringLiteral("SplitterEx1"));
    layout->addWidget(splitter);

    auto* menu = new QWidget(splitter);
    menu->setObjectName(QStringLiteral("PanelMune"));
    auto* menuLayout = new QVBoxLayout(menu);
    menuLayout->setContentsMargins(0, 0, 0, 0);
    auto* title = new QLabel(QStringLiteral("报表列表"), menu);
    title->setObjectName(QStringLiteral("Label1"));
    menuLayout->addWidget(title);
    TreeMainMenu = new QTreeWidget(menu);
    TreeMainMenu->setObjectName(QStringLiteral("TreeMainMenu"));
    TreeMainMenu->setHeaderHidden(true);
    TreeMainMenu->setIndentation(21);
    TreeMainMenu->setRootIsDecorated(false);
    TreeMainMenu->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TreeMainMenu->setMouseTracking(true);
    // Hot and selected reports in red, the selected one bold on a stronger ground.
    TreeMainMenu->setStyleSheet(QStringLiteral("QTreeWidget::item:hover { background: rgb(255,240,240); color: red; }"
                                               "QTreeWidget::item:selected { background: rgb(255,210,210); color: red; font-weight: bold; }"));
    menuLayout->addWidget(TreeMainMenu);
    connect(TreeMainMenu, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { treeClicked(item); });
    // A folder's icon depends on whether it is expanded, so both signals repaint the nodes.
    connect(TreeMainMenu, &QTreeWidget::itemExpanded, this, [this] { paintNodes(); });
    connect(TreeMainMenu, &QTreeWidget::itemCollapsed, this, [this] { paintNodes(); });

    auto* right = new QWidget(splitter);
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->setSpacing(0);
    PanTab = new QWidget(right);
    PanTab->setObjectName(QStringLiteral("PanTab"));
    PanTab->setStyleSheet(QStringLiteral("#PanTab { background: rgb(193,193,193); }"));
    auto* tabLayout = new QHBoxLayout(PanTab);
    tabLayout->setContentsMargins(0, 0, 0, 0);
    TabSet = new TTabSet(PanTab);
    TabForm = TabSet->Tabs();
    TabForm->setObjectName(QStringLiteral("TabForm"));
    // The filter notes which tab was pressed, and the popup menu and its action then work on that
    // view, which need not be the one in front.
    TabForm->installEventFilter(this);
    tabLayout->addWidget(TabSet, 1);
    Panel2 = new QWidget(PanTab);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    auto* closeLayout = new QHBoxLayout(Panel2);
    closeLayout->setContentsMargins(0, 0, 0, 0);
    tabLayout->addWidget(Panel2);
    PanTab->hide();
    Panel2->hide();
    rightLayout->addWidget(PanTab);

    auto* actions = new TActionList(this, QStringLiteral("ActionList1"));
    TAction* closeFront = actions->addAction(QStringLiteral("ActionCloseFrom"), QStringLiteral("X"));
    closeFront->OnExecute = [this](TAction*) {
        if (m_current)
            CloseReport(m_current);
    };
    TAction* closePressed = actions->addAction(QStringLiteral("ActionCloseSelectForm"), QStringLiteral("退出"));
    closePressed->OnExecute = [this](TAction*) {
        if (m_pressedTabForm)
            CloseReport(m_pressedTabForm);
    };
    actions->addAction(QStringLiteral("ActionLoadFromFile"), QStringLiteral("从文件打开"))->setVisible(false);
    TAction* pin = actions->addAction(QStringLiteral("actShowMenuPanel"), QStringLiteral("<"));
    pin->setCheckable(true);
    auto* speed = new QToolButton(Panel2);
    speed->setObjectName(QStringLiteral("SpeedButton2"));
    speed->setAutoRaise(true);
    speed->setDefaultAction(closeFront);
    closeLayout->addWidget(speed);
    auto* popup = new QMenu(TabForm);
    popup->setObjectName(QStringLiteral("PopupMenu1"));
    popup->addAction(closePressed);
    TabForm->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(TabForm, &QWidget::customContextMenuRequested, this, [this, popup](const QPoint& at) {
        if (m_pressedTabForm)
            popup->popup(TabForm->mapToGlobal(at));
    });
    // The index is -1 when no tab is left, and a tab without data gives a null form; both end
    // here. So does the view already in front, which needs no second switch.
    connect(TabForm, &QTabBar::currentChanged, this, [this](int index) {
        auto* form = index >= 0 ? qobject_cast<TvqReportViewForm*>(TabForm->tabData(index).value<QObject*>()) : nullptr;
        if (!form || form == m_current)
            return;
        bringToFront(form);
        refreshState();
    });

    auto* state = new QWidget(right);
    state->setObjectName(QStringLiteral("PanelState"));
    auto* stateLayout = new QHBoxLayout(state);
    stateLayout->setContentsMargins(4, 2, 4, 2);
    LBReportInfo = new QLabel(state);
    LBReportInfo->setObjectName(QStringLiteral("LBReportInfo"));
    stateLayout->addWidget(LBReportInfo);
    rightLayout->addWidget(state);

    PanForm = new QWidget(right);
    PanForm->setObjectName(QStringLiteral("PanForm"));
    // Every view and the empty text share cell 0,0, so they lie on top of one another and raising
    // decides which is seen. OpenReport casts this layout to QGridLayout, so its type must not
    // change alone.
    auto* forms = new QGridLayout(PanForm);
    forms->setContentsMargins(0, 0, 0, 0);
    EmptyText = new QLabel(QStringLiteral("您没有可以查看的报表"), PanForm);
    EmptyText->setObjectName(QStringLiteral("EmptyText"));
    EmptyText->setAlignment(Qt::AlignCenter);
    EmptyText->setStyleSheet(QStringLiteral("color: red;"));
    EmptyText->hide();
    forms->addWidget(EmptyText, 0, 0);
    rightLayout->addWidget(PanForm, 1);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({200, 700});
    connect(splitter, &QSplitter::splitterMoved, this, [splitter] {
        // A folded list keeps a pixel to be pulled out again.
        if (QList<int> sizes = splitter->sizes(); !sizes.isEmpty() && sizes.front() == 0) {
            sizes.front() = 1;
            splitter->setSizes(sizes);
        }
    });
}

// Entries and tabs drop their pointers before any view is deleted, so a signal raised meanwhile
// finds null instead of a dead view. The views go in reverse child order, the last raised first,
// while this object's members still exist.
TvqReportMainForm::~TvqReportMainForm()
{
    for (TRoportStruct& report : m_reports)
        report.Form = nullptr;
    for (int i = 0; i < TabForm->count(); ++i)
        TabForm->setTabData(i, QVariant());
    const QList<TvqReportViewForm*> forms = PanForm->findChildren<TvqReportViewForm*>(QString(), Qt::FindDirectChildrenOnly);
    for (auto it = forms.rbegin(); it != forms.rend(); ++it) {
        try {
            delete *it;
        } catch (...) {
            // a view that fails to go is gone all the same
        }
    }
}

// A blank number is ignored and the earlier one stays in force; LoadReports passes the stored
// number to the provider.
void TvqReportMainForm::SetUserNo(const QString& userNo)
{
    if (!userNo.trimmed().isEmpty())
        m_userNo = userNo.trimmed();
}

// Does nothing without a data module or once the own provider exists. This form owns that provider
// and hands on a bare pointer, so replacing it on a second call would leave that pointer dangling.
void TvqReportMainForm::UseAccountSetReports()
{
    TvqDM* dm = DataModule();
    if (!dm || m_ownProvider)
        return;
    m_ownProvider = std::make_unique<TInnerReportData>(&dm->DBConn);
    SetProvider(m_ownProvider.get());
}

// May be called again while reports are open. A blank access text keeps the previous one, which
// OpenReport also sends when it fetches a report's data.
void TvqReportMainForm::LoadReports(const QString& accessText)
{
    if (!accessText.trimmed().isEmpty())
        m_accessText = accessText;
    TreeMainMenu->clear();
    // Clearing the tree deleted its items, so the node pointers must be reset before addEntries
    // looks for entries without a node.
    for (TRoportStruct& report : m_reports)
        report.Node = nullptr;
    // Entries with an open view survive, so the view stays reachable. If the new list no longer
    // holds such a report, its entry keeps a null node and its tab stays open.
    std::erase_if(m_reports, [](const TRoportStruct& r) { return !r.Form; });
    const QString list = m_provider ? m_provider->GetReportList(m_userNo, m_accessText) : QString();
    if (!list.trimmed().isEmpty())
        addEntries(ReadReportList(list), nullptr);
    TreeMainMenu->expandAll();
    // Nodes are counted, not entries: an open report that has left the list does not suppress the
    // empty text.
    const bool none = std::none_of(m_reports.begin(), m_reports.end(), [](const TRoportStruct& r) { return r.Node; });
    EmptyText->setVisible(none);
    if (none)
        EmptyText->raise();
    // Comes after expandAll because folder icons are chosen by the expanded state.
    paintNodes();
}

// Walks the list depth first. A folder gets an item without a report number and no entry in
// m_reports; that missing number is how treeClicked and paintNodes tell it from a report.
void TvqReportMainForm::addEntries(const std::vector<TReportListEntry>& entries, QTreeWidgetItem* parent)
{
    for (const TReportListEntry& entry : entries) {
        auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(TreeMainMenu);
        item->setText(0, entry.Caption);
        if (entry.Folder) {
            addEntries(entry.Children, item);
            continue;
        }
        item->setData(0, ReportNodeRole, entry.ID);
        // A report open before the tree was built again keeps its form.
        auto open = std::find_if(m_reports.begin(), m_reports.end(), [&entry](const TRoportStruct& r) { return r.ID == entry.ID && !r.Node; });
        // A kept entry can be claimed once, as it then has a node. If a number is listed twice,
        // the first item takes the open view and the second gets an entry of its own.
        if (open != m_reports.end())
            open->Node = item;
        else
            m_reports.push_back({entry.ID, entry.Caption, nullptr, item});
    }
}

// Returns null for a null form, so entries without a view never match. The pointer leads into the
// m_reports vector and does not outlive an insertion or removal there.
TvqReportMainForm::TRoportStruct* TvqReportMainForm::structOf(const TvqReportViewForm* form)
{
    for (TRoportStruct& report : m_reports)
        if (form && report.Form == form)
            return &report;
    return nullptr;
}

// An unknown number is still stored in m_lastOpened but opens nothing. A report that already has a
// view is brought forward without asking the provider again.
void TvqReportMainForm::OpenReport(int id)
{
    WaitCursor wait;
    m_lastOpened = id;
    auto it = std::find_if(m_reports.begin(), m_reports.end(), [id](const TRoportStruct& r) { return r.ID == id; });
    if (it == m_reports.end())
        return;
    if (!it->Form) {
        // Without a provider the view is still created, on empty bytes. The unique_ptr holds it
        // until loading is done: if a step throws, the view is destroyed and the entry stays
        // without a form, so the next call starts afresh.
        const QByteArray container = m_provider ? m_provider->GetReportData(id, m_accessText) : QByteArray();
        // The view has no data module: it shows the stored bytes and asks the data server nothing.
        auto view = std::make_unique<TvqReportViewForm>(container, PanForm);
        // Makes the view an embedded child of PanForm, not a window of its own.
        view->setWindowFlags(Qt::Widget);
        static_cast<QGridLayout*>(PanForm->layout())->addWidget(view.get(), 0, 0);
        view->Initialize();
        view->show();
        view->LoadFromStream(container);
        view->setCaption(it->Caption);
        // From here PanForm, as the Qt parent, owns the view; the entry only points to it.
        it->Form = view.release();
    }
    // The order matters: syncTabs adds the tab that refreshState then looks up and selects for
    // m_current.
    bringToFront(it->Form);
    syncTabs();
    refreshState();
}

// Raising moves the view to the end of PanForm's child list, and refreshState reads the front view
// from that order. The previous view is remembered before m_current is overwritten, and hidden
// once the new one is up.
void TvqReportMainForm::bringToFront(TvqReportViewForm* form)
{
    TvqReportViewForm* previous = m_current;
    m_current = form;
    form->show();
    form->raise();
    if (previous && previous != form)
        previous->hide();
    if (TRoportStruct* report = structOf(form); report && report->Node)
        TreeMainMenu->setCurrentItem(report->Node);
}

// Gives each view in PanForm that has no tab yet a new one, leaving existing tabs alone. Removing
// tabs is left to refreshState.
void TvqReportMainForm::syncTabs()
{
    // Adding the first tab changes the current index, which would otherwise run the switching
    // handler in the middle of the update.
    const QSignalBlocker quiet(TabForm);
    for (TvqReportViewForm* form : PanForm->findChildren<TvqReportViewForm*>(QString(), Qt::FindDirectChildrenOnly)) {
        bool tabbed = false;
        for (int i = 0; i < TabForm->count() && !tabbed; ++i)
            tabbed = TabForm->tabData(i).value<QObject*>() == form;
        if (!tabbed)
            TabForm->setTabData(TabSet->AddTab(form->Caption()), QVariant::fromValue<QObject*>(form));
    }
    PanTab->setVisible(TabForm->count() > 0);
    Panel2->setVisible(TabForm->count() > 0);
}

// Puts tabs, front view, info line and tree selection in agreement, whatever changed before.
// Signals of the tab bar are blocked because removing or selecting a tab would call back into this
// method.
void TvqReportMainForm::refreshState()
{
    const QSignalBlocker quiet(TabForm);
    const QList<TvqReportViewForm*> forms = PanForm->findChildren<TvqReportViewForm*>(QString(), Qt::FindDirectChildrenOnly);
    // Runs from the last tab down, so a removal does not shift the indexes still to be visited. A
    // tab whose data CloseReport blanked casts to null, is not among the views, and goes here.
    for (int i = TabForm->count() - 1; i >= 0; --i)
        if (!forms.contains(qobject_cast<TvqReportViewForm*>(TabForm->tabData(i).value<QObject*>())))
            TabSet->RemoveTab(i);
    // The view in front: the last raised of the panel's children.
    TvqReportViewForm* top = nullptr;
    for (QObject* child : PanForm->children())
        if (auto* form = qobject_cast<TvqReportViewForm*>(child))
            top = form;
    // After the front view was closed m_current is null, and the most recently raised of the rest
    // takes over. With A, B and C opened in turn, closing C brings B forward, and B is shown again
    // although it was hidden.
    if (!m_current || m_current != top || m_current->isHidden()) {
        m_current = top;
        if (top)
            bringToFront(top);
    }
    if (m_current) {
        m_current->pnlClient->setVisible(true);
        LBReportInfo->setText(QStringLiteral("报表名称：") + m_current->Caption() + QStringLiteral("    制表人：") + m_current->MakerName +
                              QStringLiteral("    制表时间：") + m_current->MakeTime.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
    } else {
        LBReportInfo->clear();
    }
    if (TabForm->count() == 0) {
        PanTab->hide();
        Panel2->hide();
        setCaption(QString());
        paintNodes();
        return;
    }
    PanTab->show();
    int tab = -1;
    for (int i = 0; i < TabForm->count(); ++i)
        if (TabForm->tabData(i).value<QObject*>() == m_current)
            tab = i;
    if (tab >= 0 && structOf(m_current)) {
        TabForm->setCurrentIndex(tab);
        // Where few tabs fit, the selected one is at most the fifth in sight (and in sight).
        if (TabSet->VisibleTabs() < 5)
            TabSet->SetFirstIndex(std::max(tab - 4, 0));
        // Has the last word on scrolling. For tab 7 the first index is set to 3, making it the
        // fifth from there; if fewer than five fit, this call must still bring it into sight.
        TabSet->EnsureVisible(tab);
        if (TRoportStruct* report = structOf(m_current); report->Node)
            TreeMainMenu->setCurrentItem(report->Node);
    } else {
        Panel2->show();
    }
    paintNodes();
}

// Every stored pointer to the view is dropped before it is deleted, and refreshState runs last to
// choose the next view. The form pointer is invalid on return, so callers must not use it again.
void TvqReportMainForm::CloseReport(TvqReportViewForm* form)
{
    if (!form)
        return;
    if (TRoportStruct* report = structOf(form))
        report->Form = nullptr;
    for (int i = 0; i < TabForm->count(); ++i)
        if (TabForm->tabData(i).value<QObject*>() == form) {
            // Tab data holds a bare pointer that refreshState casts, which would read freed memory
            // after the delete. Blanking it also marks the tab for removal.
            TabForm->setTabData(i, QVariant());
            break;
        }
    if (m_current == form)
        m_current = nullptr;
    if (m_pressedTabForm == form)
        m_pressedTabForm = nullptr;
    // Only a view still sitting in PanForm is deleted; one with another parent is merely forgotten
    // here.
    if (form->parentWidget() == PanForm) {
        form->hide();
        delete form;
    }
    refreshState();
}

void TvqReportMainForm::treeClicked(QTreeWidgetItem* item)
{
    if (!item || !item->data(0, ReportNodeRole).isValid())
        return;
    for (const TRoportStruct& report : m_reports)
        if (report.Node == item) {
            // A click on the report already in front does nothing; one that is open behind another
            // goes through OpenReport, which only raises it.
            if (!report.Form || report.Form != m_current)
                OpenReport(report.ID);
            return;
        }
}

// A press beside the tabs gives index -1 and clears the pressed view, so no popup opens there. The
// event is passed on to the base class, so the tab bar's own clicks are not swallowed here.
bool TvqReportMainForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == TabForm && event->type() == QEvent::MouseButtonPress) {
        const int at = TabForm->tabAt(static_cast<QMouseEvent*>(event)->position().toPoint());
        m_pressedTabForm = at >= 0 ? qobject_cast<TvqReportViewForm*>(TabForm->tabData(at).value<QObject*>()) : nullptr;
    }
    return TvqStandardForm::eventFilter(watched, event);
}

// Goes through the tree level by level with a queue and sets icons and colours anew, so it can be
// called after any change of expansion or of open views.
void TvqReportMainForm::paintNodes()
{
    QList<QTreeWidgetItem*> pending;
    for (int i = 0; i < TreeMainMenu->topLevelItemCount(); ++i)
        pending << TreeMainMenu->topLevelItem(i);
    while (!pending.isEmpty()) {
        QTreeWidgetItem* item = pending.takeFirst();
        for (int i = 0; i < item->childCount(); ++i)
            pending << item->child(i);
        if (!item->data(0, ReportNodeRole).isValid()) {
            const int image = item->isExpanded() ? 1 : 3;
            item->setData(0, StateImageRole, image);
            item->setIcon(0, style()->standardIcon(image == 1 ? QStyle::SP_DirOpenIcon : QStyle::SP_DirClosedIcon));
            int level = 0;
            for (QTreeWidgetItem* p = item->parent(); p; p = p->parent())
                ++level;
            // Folders get lighter with depth: 200 at the top, 230 at level 3, and from level 6 on
            // the cap of 255, since 260 is no valid colour value.
            const int v = std::min(255, level * 10 + 200);
            item->setBackground(0, QColor(v, v, v));
            QFont bold = item->font(0);
            bold.setBold(true);
            item->setFont(0, bold);
            continue;
        }
        bool open = false;
        // Any report with a view counts as open, not just the one in front.
        for (const TRoportStruct& report : m_reports)
            open = open || (report.Node == item && report.Form);
        item->setData(0, StateImageRole, 5);
        item->setIcon(0, style()->standardIcon(QStyle::SP_FileIcon));
        item->setForeground(0, open ? QColor(163, 21, 21) : QColor(0, 0, 190));
        item->setBackground(0, QColor(231, 238, 248));
    }
}

} // namespace orvia
