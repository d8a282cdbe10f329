/*
 * Runs a tabbed work area in which each opened report number has a page host of its own. A tab
 * change, a host's signal or RefreshAll leads to OpenReportPage, which takes the host from m_hosts
 * or creates it, hides the others, selects the tab and lets the host show its page. m_report holds
 * the number of the current report, "0" for the home page. m_quietTabs is set while code changes
 * the tabs, so that their change signal does not open pages.
 */
#include "modules/reports/budget/workarea/TUserDefinedReportMain.h"

#include "modules/reports/budget/workarea/TBudgetIntegrationForm.h"

#include "framework/data/datamodules/TvqDM.h"
#include "framework/data/formula/ReportLookups.h"
#include "platform/db/Field.h"

#include <QAction>
#include <QFrame>
#include <QApplication>
#include <QMenu>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace orvia::modules::budget {

TUserDefinedReportMain::TUserDefinedReportMain(QWidget* parent) : TvqRootForm(parent)
{
    setObjectName(QStringLiteral("UserDefinedReportMain"));
    setWindowTitle(QStringLiteral("全面预算统计表"));
    datasetReports.SetName(QStringLiteral("datasetReports"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* top = new QWidget(this);
    auto* topRow = new QHBoxLayout(top);
    topRow->setContentsMargins(0, 0, 0, 0);
    tbcNavigation = new QTabBar(top);
    tbcNavigation->setObjectName(QStringLiteral("tbcNavigation"));
    tbcNavigation->setDrawBase(false);
    topRow->addWidget(tbcNavigation, 1);
    panActBtn = new QWidget(top);
    panActBtn->setObjectName(QStringLiteral("panActBtn"));
    btnActions = new QToolButton(panActBtn);
    btnActions->setObjectName(QStringLiteral("btnActions"));
    btnActions->setText(QStringLiteral("   操作  "));
    btnActions->setPopupMode(QToolButton::InstantPopup);
    (new QHBoxLayout(panActBtn))->addWidget(btnActions);
    topRow->addWidget(panActBtn);
    layout->addWidget(top);
    panReportForm = new QWidget(this);
    panReportForm->setObjectName(QStringLiteral("panReportForm"));
    (new QVBoxLayout(panReportForm))->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(panReportForm, 1);

    // An index of -1 comes when the last tab is removed. Tab 0 is the home page; the other tabs
    // are found by their text in datasetReports, and a name not found there falls back to "0".
    connect(tbcNavigation, &QTabBar::currentChanged, this, [this](int index) {
        if (m_quietTabs || index < 0) return;
        QString report = QStringLiteral("0");
        if (index > 0 && datasetReports.Active() && datasetReports.Locate(QStringLiteral("ReportName"), Variant(tbcNavigation->tabText(index))))
            report = datasetReports.FieldByName(QStringLiteral("ReportNo")).AsString().trimmed();
        // A report opened before keeps its page; a new one opens on its structure.
        const int kind = m_hosts.value(report) ? 0 : report == u"0" ? 1 : 2;
        OpenReportPage(report, kind);
    });
}

TUserDefinedReportMain::~TUserDefinedReportMain()
{
    // The menu came from a host through setActionsMenu, so the button lets go of it before the
    // hosts are deleted.
    btnActions->setMenu(nullptr);
    // Left to the base destructor, the hosts would go after this form's members, with their
    // signals still connected to it.
    for (const QPointer<TBudgetIntegrationForm>& h : m_hosts)
        if (h) {
            h->hide();
            h->setParent(nullptr);
            delete h.data();
        }
}

void TUserDefinedReportMain::FormCreate()
{
    TvqRootForm::FormCreate();
    datasetReports.SetConnection(&DataModule()->DBConn);
    datasetReports.SetCommandText(QStringLiteral("select * from TAF220 where ReportListKind = '1'"));
    m_report = QStringLiteral("0");
    datasetReports.Open();
    // The home tab must stand before the page opens, as addReportTab selects index 0 for report
    // "0" without adding a tab.
    resetTabs();
    OpenReportPage(QStringLiteral("0"), 1);
}

void TUserDefinedReportMain::resetTabs()
{
    // Removing and adding tabs moves the current index; without the flag each move would open a
    // page.
    m_quietTabs = true;
    while (tbcNavigation->count() > 0) tbcNavigation->removeTab(0);
    tbcNavigation->addTab(QStringLiteral("首页"));
    m_quietTabs = false;
}

TBudgetIntegrationForm* TUserDefinedReportMain::host(const QString& reportNo)
{
    if (TBudgetIntegrationForm* h = m_hosts.value(reportNo)) return h;
    auto* h = new TBudgetIntegrationForm(panReportForm);
    // These are set before Initialize so that it finds them. The signals are connected after it,
    // so what it emits does not reach this form.
    h->setDataModule(DataModule());
    h->setRights(rights());
    h->ExitAction = m_close;
    h->Initialize();
    connect(h, &TBudgetIntegrationForm::setActionsMenu, this, &TUserDefinedReportMain::SetActionsMenu);
    connect(h, &TBudgetIntegrationForm::openReportRequested, this, [this](const QString& report, int kind) { OpenReportPage(report, kind); });
    connect(h, &TBudgetIntegrationForm::refreshRequested, this, &TUserDefinedReportMain::RefreshAll);
    panReportForm->layout()->addWidget(h);
    // This also replaces an entry whose host was deleted elsewhere and whose QPointer is now null.
    m_hosts.insert(reportNo, h);
    return h;
}

QWidget* TUserDefinedReportMain::OpenReportPage(const QString& reportNo, int kind)
{
    // RefreshAll passes m_report itself as reportNo; trimmed() makes a new string before the
    // assignment, and the lines below read m_report.
    m_report = reportNo.trimmed().isEmpty() ? QStringLiteral("0") : reportNo.trimmed();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The guard restores the cursor on an exception too.
    const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    TBudgetIntegrationForm* h = host(m_report);
    for (const QPointer<TBudgetIntegrationForm>& other : m_hosts)
        if (other && other != h) other->hide();
    panActBtn->setVisible(m_report == u"0");
    h->Panel1->setVisible(false);
    h->show();
    addReportTab(m_report);
    return h->ShowReportPage(m_report, PageKind(kind));
}

void TUserDefinedReportMain::addReportTab(const QString& reportNo)
{
    m_quietTabs = true;
    int index = 0;
    // The search starts at 1, past the home tab. With the tabs 首页, A and B, the name B gives 2,
    // and a new name C is appended as 3.
    if (reportNo != u"0") {
        const QString name = formula::GetReportName(DataModule()->DBConn, reportNo);
        index = -1;
        for (int i = 1; i < tbcNavigation->count(); ++i)
            if (tbcNavigation->tabText(i) == name) index = i;
        if (index < 0) index = tbcNavigation->addTab(name);
    }
    tbcNavigation->setCurrentIndex(index);
    m_quietTabs = false;
}

void TUserDefinedReportMain::RefreshAll()
{
    // The reopened dataset lets the tab handler find reports added since. The tabs of the other
    // reports go, but their hosts stay in m_hosts and are used again when those reports open.
    datasetReports.Close();
    datasetReports.Open();
    resetTabs();
    OpenReportPage(m_report, 1);
}

void TUserDefinedReportMain::SetActionsMenu(QMenu* menu)
{
    if (menu) PutActionLast(*menu, m_close);
    btnActions->setMenu(menu);
}

void TUserDefinedReportMain::SetCloseAction(QAction* action)
{
    m_close = action;
    // Hosts that exist already get the action here; later ones take m_close in host(). The menus
    // are updated apart, as the home host's menu may not be the one on the button.
    for (const QPointer<TBudgetIntegrationForm>& h : m_hosts)
        if (h) h->ExitAction = action;
    if (QMenu* shown = btnActions->menu()) SetActionsMenu(shown);
    if (TBudgetIntegrationForm* first = m_hosts.value(QStringLiteral("0")))
        if (QMenu* menu = first->CurrentMenu()) PutActionLast(*menu, action);
}

} // namespace orvia::modules::budget
