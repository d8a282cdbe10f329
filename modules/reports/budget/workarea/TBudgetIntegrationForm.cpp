/*
 * Hosts the pages of one budget report in a single frame and swaps them as the operator clicks.
 * ShowReportPage is the way in from outside and linkClicked the one from the links and check
 * boxes; both settle the report and the kind, then call showKind. That takes the page from the
 * cache or makes it, hides the others, brings it to the current report and publishes its menu and
 * title. Pages are cached by code through guarded pointers, so one destroyed elsewhere reads as
 * null and is made again. The data module has to be in place before the first page is shown.
 */
#include "modules/reports/budget/workarea/TBudgetIntegrationForm.h"

#include "modules/reports/budget/entry/TTAF220_InputForm.h"
#include "modules/reports/budget/entry/TTAF231Form.h"
#include "modules/reports/budget/setup/TTAF221_1Form.h"
#include "modules/reports/budget/workarea/BudgetPageRights.h"
#include "modules/reports/budget/workarea/TTAF220_1Form.h"
#include "modules/reports/user/TUserDefinedReport.h"

#include "framework/data/datamodules/TvqDM.h"
#include "framework/data/formula/ReportLookups.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace orvia::modules::budget {

namespace {

// The manual data page hides its tool bar in the host: its menu offers the bar's work (a button's own
// action, or the drop-down of a button that only drops one down), the close left to the host.
QMenu* toolBarMenu(QWidget& page)
{
    auto* menu = new QMenu(&page);
    menu->setObjectName(QStringLiteral("pmAction"));
    auto* bar = page.findChild<QToolBar*>(QStringLiteral("ToolBar"));
    // Without a tool bar the caller still gets a menu, only an empty one.
    if (!bar) return menu;
    for (QAction* a : bar->actions()) {
        auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(a));
        if (button && !a->isVisible()) continue;
        // For a button put on the bar as a widget, the bar's action is just its wrapper, so the
        // button's own action is taken. For a plain action the bar's button has that same action
        // as its default.
        QAction* work = button ? button->defaultAction() : a;
        if (!work || work->isSeparator() || work->objectName() == u"actClose") continue;
        // Clicking an InstantPopup button does nothing but open its menu, so that menu becomes a
        // submenu under the action's text. Other buttons contribute their action alone.
        if (button && button->menu() && button->popupMode() == QToolButton::InstantPopup) {
            button->menu()->setTitle(work->text());
            menu->addMenu(button->menu());
        } else {
            menu->addAction(work);
        }
    }
    return menu;
}

void paintLink(QLabel* link, QWidget* panel, bool current)
{
    if (!link) return;
    link->setStyleSheet(current ? QStringLiteral("background:#0000FF; color:white; text-decoration:underline;")
                                : QStringLiteral("background:#E7EFF8; color:black; text-decoration:underline;"));
    Q_UNUSED(panel);
}

} // namespace

void PutActionLast(QMenu& menu, QAction* action)
{
    // An action already on the menu changes nothing, which lets setPageMenu and showEvent both
    // call this for the same menu. An empty menu stays empty.
    if (!action || menu.actions().contains(action) || menu.actions().isEmpty()) return;
    QAction* last = menu.actions().last();
    if (last->text() == u"退出") menu.removeAction(last);
    menu.addAction(action);
}

TBudgetIntegrationForm::TBudgetIntegrationForm(QWidget* parent) : TvqRootForm(parent)
{
    setObjectName(QStringLiteral("BudgetIntegrationForm"));
    setWindowTitle(QStringLiteral("预算集成界面"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    Panel2 = new QFrame(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    auto* links = new QHBoxLayout(Panel2);
    const auto link = [&](const char* name, const QString& caption) {
        auto* l = new QLabel(caption, Panel2);
        l->setObjectName(QString::fromLatin1(name));
        l->setCursor(Qt::PointingHandCursor);
        // QLabel has no click signal, so the host watches the label's mouse events in eventFilter.
        l->installEventFilter(this);
        links->addWidget(l);
        return l;
    };
    lbReport = link("lbReport", QStringLiteral("报表"));
    lbReport->setVisible(false);
    lbStruct = link("lbStruct", QStringLiteral("基础设置"));
    lbInput = link("lbInput", QStringLiteral("数据"));
    links->addStretch(1);
    btnActions = new QToolButton(Panel2);
    btnActions->setObjectName(QStringLiteral("btnActions"));
    btnActions->setText(QStringLiteral("   操作  "));
    btnActions->setPopupMode(QToolButton::InstantPopup);
    links->addWidget(btnActions);
    layout->addWidget(Panel2);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto* boxes = new QHBoxLayout(Panel1);
    // The panel is handed back through the reference, so that applyPageRights can hide a box
    // together with its frame.
    const auto box = [&](const char* panelName, QWidget*& panel, const char* name, const QString& caption, PageKind kind) {
        panel = new QFrame(Panel1);
        panel->setObjectName(QString::fromLatin1(panelName));
        auto* b = new QCheckBox(caption, panel);
        b->setObjectName(QString::fromLatin1(name));
        (new QHBoxLayout(panel))->addWidget(b);
        boxes->addWidget(panel);
        // The clicked signal comes from the operator's click and not from setChecked, so ticking a
        // box in code does not switch pages.
        connect(b, &QCheckBox::clicked, this, [this, kind] { linkClicked(kind); });
        return b;
    };
    CheckBox1 = box("StructPanel", m_structPanel, "CheckBox1", QStringLiteral("结构"), PageKind::Structure);
    CheckBox2 = box("TAF231Panel", m_dataPanel, "CheckBox2", QStringLiteral("数据"), PageKind::Data);
    CheckBox3 = box("TAF231_1Panel", m_execPanel, "CheckBox3", QStringLiteral("执行值"), PageKind::Exec);
    CheckBox4 = box("ReportPanel", m_reportPanel, "CheckBox4", QStringLiteral("报表"), PageKind::Report);
    lbBack = new QLabel(QStringLiteral("返回首页"), Panel1);
    lbBack->setObjectName(QStringLiteral("lbBack"));
    lbBack->installEventFilter(this);
    boxes->addWidget(lbBack);
    boxes->addStretch(1);
    Panel1->setVisible(false);
    layout->addWidget(Panel1);

    auto* title = new QFrame(this);
    title->setObjectName(QStringLiteral("panTopTitle"));
    m_title = new QLabel(title);
    m_title->setObjectName(QStringLiteral("lbTitle"));
    (new QHBoxLayout(title))->addWidget(m_title);
    title->setVisible(false);
    layout->addWidget(title);

    FromPanel = new QWidget(this);
    FromPanel->setObjectName(QStringLiteral("FromPanel"));
    auto* pages = new QVBoxLayout(FromPanel);
    pages->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(FromPanel, 1);
}

TBudgetIntegrationForm::~TBudgetIntegrationForm()
{
    // The pages go before the host, so none outlives the panel it stands on.
    for (const QPointer<QWidget>& p : m_pages)
        if (p) {
            // This runs in the destructor body, while the host's members still exist: pages hold
            // callbacks into the host, such as the one for the title.
            p->hide();
            p->setParent(nullptr);
            delete p.data();
        }
}

QString TBudgetIntegrationForm::codeOf(PageKind kind)
{
    switch (kind) {
    case PageKind::Home:
        return QStringLiteral("SY");
    case PageKind::Structure:
        return QStringLiteral("JG");
    case PageKind::Data:
        return QStringLiteral("LR");
    case PageKind::Exec:
        return QStringLiteral("TAF231");
    case PageKind::Report:
        return QStringLiteral("TAF220Report");
    // Keep has no page of its own. Its empty code matches no branch of createPage, which then
    // answers null.
    case PageKind::Keep:
        break;
    }
    return {};
}

QWidget* TBudgetIntegrationForm::page(const QString& code)
{
    if (QWidget* made = m_pages.value(code)) return made;
    QWidget* made = createPage(code);
    if (made) m_pages.insert(code, made);
    return made;
}

// Leaves Initialize to createPage, so that it runs with the data module, the rights and the object
// number already set. The home page passes null and gets no object number.
template <class Page>
Page* TBudgetIntegrationForm::newPage(const char* objectKind)
{
    auto* page = new Page(FromPanel);
    page->setDataModule(DataModule());
    page->setRights(rights());
    if (objectKind) page->ObjectNo = DataModule()->GetObjectNoOfBillKind(QString::fromLatin1(objectKind));
    return page;
}

// Each branch initialises its page before giving it the report, and the shared end fits the page
// into the panel. An unknown code gives null, which page() does not cache.
QWidget* TBudgetIntegrationForm::createPage(const QString& code)
{
    QWidget* made = nullptr;
    if (code == u"SY") {
        auto* home = newPage<TTAF220_1Form>(nullptr);
        home->Initialize();
        connect(home, &TTAF220_1Form::showCaption, this, &TBudgetIntegrationForm::SetTitle);
        connect(home, &TTAF220_1Form::openReportRequested, this, &TBudgetIntegrationForm::openReportRequested);
        connect(home, &TTAF220_1Form::refreshRequested, this, &TBudgetIntegrationForm::refreshRequested);
        home->SetupAsHomePage();
        made = home;
    } else if (code == u"JG") {
        auto* setup = newPage<TTAF221_1Form>("TAF221_1");
        setup->Initialize();
        setup->ShowReport(m_report);
        made = setup;
    } else if (code == u"TAF220Report") {
        auto* report = newPage<TUserDefinedReport>("TAF220Report");
        report->OnShowCaption = [this](const QString& caption) { SetTitle(caption); };
        // The report is opened by whoever listens to the signal, so there is no report object to
        // answer and the page gets null.
        report->OnOpenReport = [this](const QString& reportNo, int kind) -> TUserDefinedReport* {
            emit openReportRequested(reportNo, kind);
            return nullptr;
        };
        report->Initialize();
        report->OpenReport(m_report);
        made = report;
    } else if (code == u"LR") {
        auto* input = newPage<TTAF220_InputForm>("TAF220_Input");
        input->OnTitle = [this](const QString& title) { SetTitle(title); };
        input->Initialize();
        input->OpenReport(m_report);
        made = input;
    } else if (code == u"TAF231") {
        auto* manual = newPage<TTAF231Form>("TAF231");
        manual->Initialize();
        manual->SetReport(m_report);
        manual->ShowEmbedded();
        // The menu is collected once, when the page is made, and kept for showKind to publish each
        // time the manual page comes up.
        m_manualMenu = toolBarMenu(*manual);
        made = manual;
    }
    if (!made) return nullptr;
    // Plain widget flags make the form part of the panel instead of a window of its own. Changing
    // the flags also hides it; showKind shows it afterwards.
    made->setWindowFlags(Qt::Widget);
    if (auto* form = qobject_cast<TForm*>(made)) form->SetBorderStyle(TFormBorderStyle::bsNone);
    FromPanel->layout()->addWidget(made);
    return made;
}

// Expects the requested kind in m_kind already and may replace it: Structure without its right
// becomes Data when that right is held. The rights are read again on each call.
void TBudgetIntegrationForm::applyPageRights()
{
    const BudgetPageRights r = BudgetPageRights::Of(*DataModule());
    m_reportPanel->setVisible(r.report);
    m_execPanel->setVisible(r.exec);
    m_dataPanel->setVisible(r.data);
    m_structPanel->setVisible(r.structure);
    m_kind = AllowedPageKind(m_kind, r);
}

QWidget* TBudgetIntegrationForm::ShowReportPage(const QString& reportNo, PageKind kind)
{
    // A blank number stands for report "0", which has no link bar.
    const QString report = reportNo.trimmed().isEmpty() ? QStringLiteral("0") : reportNo.trimmed();
    Panel2->setVisible(report != u"0");
    if (kind != PageKind::Keep) m_kind = kind;
    m_report = report;
    // Stands between setting m_kind and ticking the boxes, so that the box ticked is that of the
    // kind the rights left.
    applyPageRights();
    QCheckBox* boxes[] = {CheckBox1, CheckBox2, CheckBox3, CheckBox4};
    for (QCheckBox* b : boxes) {
        const QSignalBlocker quiet(b);
        b->setChecked(false);
    }
    // The boxes begin at Structure: kind 2 is index 0 and Report, 5, is index 3. Home is 1 and
    // would give index -1, hence the test.
    if (m_kind >= PageKind::Structure) {
        const QSignalBlocker quiet(boxes[int(m_kind) - 2]);
        boxes[int(m_kind) - 2]->setChecked(true);
    }
    show();
    showKind(m_kind);
    // Reads m_kind again because showKind may have changed it: data asked for a report without a
    // structure answers the structure page.
    return m_pages.value(codeOf(m_kind));
}

void TBudgetIntegrationForm::showKind(PageKind kind)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Override cursors stack, so this one has to be taken off on every way out, exceptions
    // included.
    const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    // A data entry page needs the report's items and columns.
    if (kind == PageKind::Data && !formula::ReportHasStructure(DataModule()->DBConn, m_report)) kind = PageKind::Structure;
    QWidget* shown = page(codeOf(kind));
    // Keeps the kind really shown, after the fallback from data to structure.
    m_kind = kind;
    paintLink(lbStruct, nullptr, kind == PageKind::Structure);
    paintLink(lbInput, nullptr, kind == PageKind::Data);
    paintLink(lbReport, nullptr, kind == PageKind::Report);
    for (const QPointer<QWidget>& p : m_pages)
        if (p && p != shown) p->hide();
    // The cached page may still hold another report. Structure, data entry and manual data load
    // only when their report differs, while the report page is opened anew at each showing.
    if (auto* setup = qobject_cast<TTAF221_1Form*>(shown); setup && setup->CurrentReport() != m_report) setup->ShowReport(m_report);
    else if (auto* report = qobject_cast<TUserDefinedReport*>(shown); report && kind == PageKind::Report) report->OpenReport(m_report);
    else if (auto* input = qobject_cast<TTAF220_InputForm*>(shown); input && input->ReportNo() != m_report) input->OpenReport(m_report);
    else if (auto* manual = qobject_cast<TTAF231Form*>(shown); manual && manual->ReportNo() != m_report) manual->SetReport(m_report);
    QMenu* menu = nullptr;
    QString title;
    if (auto* home = qobject_cast<TTAF220_1Form*>(shown)) {
        menu = home->GetActionMenu();
        title = QStringLiteral("全面预算首页");
    } else if (auto* setup = qobject_cast<TTAF221_1Form*>(shown)) {
        menu = setup->ActionMenu();
        title = setup->CurrentReportName();
    } else if (auto* report = qobject_cast<TUserDefinedReport*>(shown)) {
        menu = report->GetActionMenu();
        title = report->GetCurrentReportName();
    } else if (auto* input = qobject_cast<TTAF220_InputForm*>(shown)) {
        menu = input->GetActionMenu();
        title = input->GetTitle();
    } else if (auto* manual = qobject_cast<TTAF231Form*>(shown)) {
        menu = m_manualMenu;
        title = manual->ReportName();
    }
    setPageMenu(menu);
    if (shown) shown->show();
    // Comes after show(), since a page may send its own caption while it is being shown, as the
    // home page does; the title worked out above is the one that stays.
    SetTitle(title);
}

void TBudgetIntegrationForm::setPageMenu(QMenu* menu)
{
    // The menu belongs to a page, so it is held through a guarded pointer that turns null if the
    // menu is destroyed. A null menu clears the button's menu and is announced as well.
    m_menu = menu;
    if (menu) PutActionLast(*menu, ExitAction);
    btnActions->setMenu(menu);
    emit setActionsMenu(menu);
}

void TBudgetIntegrationForm::SetTitle(const QString& text) { m_title->setText(text); }
QString TBudgetIntegrationForm::Title() const { return m_title->text(); }

// Keeps the current report and changes only the kind, except for the home page, which goes back to
// report "0" and hides the link bar.
void TBudgetIntegrationForm::linkClicked(PageKind kind)
{
    QCheckBox* boxes[] = {CheckBox1, CheckBox2, CheckBox3, CheckBox4};
    for (QCheckBox* b : boxes) {
        const QSignalBlocker quiet(b);
        b->setChecked(false);
    }
    if (kind == PageKind::Home) {
        m_report = QStringLiteral("0");
        Panel2->setVisible(false);
    } else {
        const QSignalBlocker quiet(boxes[int(kind) - 2]);
        boxes[int(kind) - 2]->setChecked(true);
        Panel2->setVisible(true);
    }
    m_kind = kind;
    showKind(kind);
}

bool TBudgetIntegrationForm::eventFilter(QObject* watched, QEvent* event)
{
    auto* label = qobject_cast<QLabel*>(watched);
    if (label && event->type() == QEvent::MouseButtonRelease) {
        if (label == lbStruct) linkClicked(PageKind::Structure);
        else if (label == lbInput) linkClicked(PageKind::Data);
        else if (label == lbReport) linkClicked(PageKind::Report);
        else if (label == lbBack) linkClicked(PageKind::Home);
        // The release counts as handled and goes no further, whereas the enter and leave events
        // below still reach the base class after switching the bold font.
        return true;
    }
    if (label && (event->type() == QEvent::Enter || event->type() == QEvent::Leave)) {
        QFont f = label->font();
        f.setBold(event->type() == QEvent::Enter);
        label->setFont(f);
    }
    return TvqRootForm::eventFilter(watched, event);
}

void TBudgetIntegrationForm::showEvent(QShowEvent* event)
{
    TvqRootForm::showEvent(event);
    // ExitAction is a public field that may be set after the menu was published, so it is offered
    // again at each showing.
    if (m_menu) PutActionLast(*m_menu, ExitAction);
}

} // namespace orvia::modules::budget
