/*
 * Runs a desk of report panels, four to a row, of which one can be opened to fill the desk with
 * its report view. A panel does not know the desk: it reports clicks, opening and closing through
 * callbacks that setupPanel installs. BuildPanels reads the reports and places the panels, and
 * runs again after the editor, a deletion, a changed list or a collapse; it reuses the panels it
 * finds in Panels. SelectedReport names the selected panel and m_expanded points to the opened
 * one. A view is created before its panel expands and, on closing, destroyed before it collapses.
 */
#include "modules/reports/dynamic/TTAF221Form.h"

#include "modules/reports/dynamic/editor/TDefineSetPojDlgFRm.h"

#include "modules/reports/dynamic/ShortTexts.h"
#include "modules/reports/dynamic/view/TDynamicReportViewForm.h"
#include "modules/reports/dynamic/view/TvqDynamicReportView_MoreFieldFm.h"

#include "framework/common/TextSearchConditions.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TvqDM.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/registry/BillClassRegistry.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WaitCursor.h"

#include <QLabel>
#include <QApplication>
#include <QHBoxLayout>
#include <map>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollArea>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace orvia::modules::dynamic {

namespace {

const QString TipCaption = QStringLiteral("提示");
constexpr int PanelWidth = 200, PanelHeight = 110;

// Splits a stored list such as 'A01', 'B02' into A01 and B02. Blanks around a code and one pair of
// quotes are removed and empty entries dropped, so an empty result means that the list names
// nobody.
QStringList codesOf(const QString& list)
{
    QStringList codes;
    for (QString code : list.split(u',', Qt::SkipEmptyParts)) {
        code = code.trimmed();
        // A lone quote mark both starts and ends with a quote, so at least two characters are
        // required before one is cut from each end.
        if (code.size() >= 2 && code.startsWith(u'\'') && code.endsWith(u'\'')) code = code.mid(1, code.size() - 2);
        if (!code.isEmpty()) codes << code;
    }
    return codes;
}

// A panel's colour by its palette: style sheets cost too much on two hundred panels.
// The palette of each colour sets only the background, so every other role is the
// parent's; it is made once and shared by every panel that shows it.
void paint(QWidget* widget, const QColor& colour)
{
    static std::map<QRgb, QPalette> palettes;
    auto at = palettes.find(colour.rgba());
    if (at == palettes.end()) {
        QPalette palette;
        palette.setColor(QPalette::Window, colour);
        at = palettes.emplace(colour.rgba(), palette).first;
    }
    widget->setPalette(at->second);
    // A child widget does not paint its background by itself; without this the palette's colour
    // would not show.
    widget->setAutoFillBackground(true);
}

// The three button images, made once for every panel.
const QIcon& buttonIcon(QStyle::StandardPixmap which)
{
    static std::map<int, QIcon> icons;
    auto at = icons.find(int(which));
    if (at == icons.end()) at = icons.emplace(int(which), QApplication::style()->standardIcon(which)).first;
    // A std::map leaves its elements in place when others are added, so the reference stays valid.
    return at->second;
}

// The program's own exceptions carry their message as a QString; for others the text of what() is
// read as UTF-8.
QString refusalOf(const std::exception& e)
{
    const auto* own = dynamic_cast<const Exception*>(&e);
    return own ? own->message() : QString::fromUtf8(e.what());
}

} // namespace

// Builds the small panel only. The expanded title and the report view are made when they are first
// needed, so their members stay null until then and have to be tested before use. Object names
// carry the report number, which tells the parts of one panel from those of another.
TReportPanel::TReportPanel(const QString& reportNo, QWidget* parent) : QFrame(parent), ReportNo(reportNo)
{
    setObjectName(reportNo);
    resize(PanelWidth, PanelHeight);
    // The border is the panel's own colour showing around its parts, one pixel wide (none while expanded).
    paint(this, QColor(0x50, 0x6E, 0xAC));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(0);
    // The title row shows the name centred itself, the expand button at its right end.
    PanelTitle = new QLabel(this);
    PanelTitle->setObjectName(QStringLiteral("PanelTitle_") + reportNo);
    PanelTitle->setFixedHeight(25);
    PanelTitle->setAlignment(Qt::AlignCenter);
    paint(PanelTitle, QColor(0xCF, 0xE7, 0xF1));
    auto* title = new QHBoxLayout(PanelTitle);
    title->setContentsMargins(4, 0, 2, 0);
    SBtnmaximize = panelButton(PanelTitle, QStringLiteral("SBtnmaximize_"), QStringLiteral("展开当前报表"), QStyle::SP_TitleBarMaxButton);
    title->addWidget(SBtnmaximize, 0, Qt::AlignRight);
    layout->addWidget(PanelTitle);
    SpacePanel = new QFrame(this);
    SpacePanel->setObjectName(QStringLiteral("SpacePanel"));
    SpacePanel->setFixedHeight(4);
    paint(SpacePanel, Qt::white);
    layout->addWidget(SpacePanel);
    PanelInfo = new QFrame(this);
    PanelInfo->setObjectName(QStringLiteral("PanelInfo"));
    paint(PanelInfo, Qt::white);
    auto* info = new QVBoxLayout(PanelInfo);
    info->setContentsMargins(4, 0, 4, 0);
    info->setSpacing(0);
    // The member, its object name and its place from top to bottom are set together by this list.
    for (auto [label, name] : {std::pair{&LabelExamineManNm, "LabelExamineManNm_"}, {&LabelMaintenanceManNm, "LabelMaintenanceManNm_"},
                               {&LabelFRecManNm, "LabelFRecManNm_"}}) {
        *label = new QLabel(PanelInfo);
        (*label)->setObjectName(QString::fromLatin1(name) + reportNo);
        (*label)->setFixedHeight(18);
        info->addWidget(*label);
    }
    info->addStretch();
    layout->addWidget(PanelInfo, 1);
    // The parts cover the panel almost entirely, so their mouse events are watched too: a press on
    // one of them selects the panel and a double click opens the editor, just as on the panel
    // itself.
    for (QWidget* w : {static_cast<QWidget*>(PanelTitle), static_cast<QWidget*>(PanelInfo),
                       static_cast<QWidget*>(SpacePanel), static_cast<QWidget*>(LabelExamineManNm), static_cast<QWidget*>(LabelMaintenanceManNm),
                       static_cast<QWidget*>(LabelFRecManNm)})
        w->installEventFilter(this);
    connect(SBtnmaximize, &QToolButton::clicked, this, [this] {
        if (OnOpenReport) OnOpenReport(this);
    });
}

QToolButton* TReportPanel::panelButton(QWidget* owner, const QString& name, const QString& hint, QStyle::StandardPixmap icon)
{
    auto* b = new QToolButton(owner);
    b->setObjectName(name + ReportNo);
    b->setToolTip(hint);
    b->setIcon(buttonIcon(icon));
    b->setAutoRaise(true);
    return b;
}

void TReportPanel::makeExpandedTitle()
{
    // Only an opened report shows it: a desk of many panels does without it until then.
    if (PanelMaxTitle) return;
    PanelMaxTitle = new QFrame(PanelTitle);
    PanelMaxTitle->setObjectName(QStringLiteral("PanelMaxTitle_") + ReportNo);
    paint(PanelMaxTitle, QColor(0xE7, 0xEE, 0xF8));
    auto* maxTitle = new QHBoxLayout(PanelMaxTitle);
    maxTitle->setContentsMargins(0, 0, 0, 0);
    SBtnminimize = panelButton(PanelMaxTitle, QStringLiteral("SBtnminimize_"), QStringLiteral("更多报表"), QStyle::SP_TitleBarNormalButton);
    SBOperate = panelButton(PanelMaxTitle, QStringLiteral("SBOperate_"), QStringLiteral("报表操作"), QStyle::SP_FileDialogDetailedView);
    SBOperate->setText(QStringLiteral("操作"));
    SBOperate->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    SBOperate->setFixedWidth(60);
    // UpdateTexts skips this label while it does not exist, so it takes the current name on
    // creation.
    MaxTitleLabel = new QLabel(ReportName, PanelMaxTitle);
    MaxTitleLabel->setObjectName(QStringLiteral("MaxTitleLabel_") + ReportNo);
    MaxTitleLabel->setAlignment(Qt::AlignCenter);
    maxTitle->addWidget(MaxTitleLabel, 1);
    maxTitle->addWidget(SBOperate);
    maxTitle->addWidget(SBtnminimize);
    PanelMaxTitle->hide();
    // The title row's room before the expand button.
    static_cast<QHBoxLayout*>(PanelTitle->layout())->insertWidget(0, PanelMaxTitle, 1);
    PanelMaxline = new QFrame(this);
    PanelMaxline->setObjectName(QStringLiteral("PanelMaxline_") + ReportNo);
    PanelMaxline->setFixedHeight(1);
    paint(PanelMaxline, QColor(0x89, 0x9E, 0xC9));
    PanelMaxline->hide();
    // Index 1 puts the line directly below the title row, above the space and the information
    // area.
    static_cast<QVBoxLayout*>(layout())->insertWidget(1, PanelMaxline);
    SBOperate->installEventFilter(this);
    connect(SBtnminimize, &QToolButton::clicked, this, [this] { ExpandPanel(false); });
    connect(SBOperate, &QToolButton::clicked, this, [this] {
        // The menu is made by BuildOperationMenu, which runs when a view is opened; before that
        // the button does nothing.
        if (FPopupMenu) FPopupMenu->popup(SBOperate->mapToGlobal(QPoint(-15, SBOperate->height())));
    });
}

// The view is closed explicitly, while the panel and its menu still exist, rather than later among
// the child widgets.
TReportPanel::~TReportPanel() { CloseReportForm(); }

void TReportPanel::UpdateTexts(const QString& name, const QString& viewers, const QString& maker, const QString& maintainers)
{
    ReportName = name;
    // While expanded, the name stands in MaxTitleLabel and the title's own text stays empty, or it
    // would be drawn behind it.
    if (!m_expanded) PanelTitle->setText(name);
    PanelTitle->setToolTip(name);
    if (MaxTitleLabel) MaxTitleLabel->setText(name);
    const auto show = [](QLabel* label, const QString& text, bool cut) {
        // The heading of the first two labels takes 12 bytes, which leaves 14 for names within the
        // 26. A longer text is cut to 24 bytes and two dots, 26 again, while the tooltip keeps it
        // whole.
        label->setText(cut ? ShortenedByGbkBytes(text, 26, 24, QStringLiteral("..")) : text);
        label->setToolTip(text);
    };
    // An empty list is shown as 全部 because ListRight grants the right to everyone in that case.
    show(LabelExamineManNm, QStringLiteral("【查看人】：") + (viewers.isEmpty() ? QStringLiteral("全部") : viewers), true);
    show(LabelMaintenanceManNm, QStringLiteral("【维护人】：") + (maintainers.isEmpty() ? QStringLiteral("全部") : maintainers), true);
    show(LabelFRecManNm, QStringLiteral("【制表人】：") + maker, false);
}

// Creates the view on first opening, puts it into the panel and runs its query at once. If the
// view still exists, nothing happens here, so a report that was only collapsed comes back with
// what it showed and is not queried again.
void TReportPanel::OpenReportForm()
{
    if (!m_reportForm) {
        WaitCursor wait;
        // A report with header fields of its own shows several value columns a month.
        TDynamicReportViewForm* view = FieldNameList.trimmed().isEmpty()
                                           ? new TDynamicReportViewForm(PanelInfo, ColumnFlags, ReportNo)
                                           : new TvqDynamicReportView_MoreFieldFm(PanelInfo, QString(), ReportNo);
        view->EmptyRun = true;
        // Makes the form a plain child widget inside the panel instead of a window of its own.
        // Changing the flags hides a widget, so show has to follow.
        view->setWindowFlags(Qt::Widget);
        view->setCaption(ReportName);
        view->setDataModule(DataModule);
        // The view takes the whole information area: the labels' stretch below them gets none of it.
        static_cast<QVBoxLayout*>(PanelInfo->layout())->addWidget(view, 1);
        // Stored before the menu is built, since BuildOperationMenu leaves the menu empty while
        // this is null.
        m_reportForm = view;
        view->Initialize();
        BuildOperationMenu();
        view->show();
        view->Action(QStringLiteral("actQuery"))->Execute();
    }
}

// Does nothing without a view, so it can be called repeatedly: the desk's destructor calls it for
// its panels, and the panels' own destructors call it again.
void TReportPanel::CloseReportForm()
{
    if (!m_reportForm) return;
    // The entries run actions that belong to the view, so they are removed before the view is
    // deleted.
    if (FPopupMenu) FPopupMenu->clear();
    delete m_reportForm.data();
    m_reportForm = nullptr;
}

// Fills the operation menu from the actions of the open view. The menu itself is created once and
// emptied before each filling, so opening a report again does not double the entries.
void TReportPanel::BuildOperationMenu()
{
    if (!FPopupMenu) {
        FPopupMenu = new QMenu(this);
        FPopupMenu->setObjectName(QStringLiteral("FPopupMenu_") + ReportNo);
    }
    FPopupMenu->clear();
    if (!m_reportForm) return;
    int n = 0;
    const std::pair<const char*, const char16_t*> entries[] = {{"actQuery", u"制表"},         {"actCheckDirection", u"图表"},
                                                              {"actPrint", u"打印"},         {"actPreview", u"打印预览"},
                                                              {"actPrintDesign", u"打印设计"}, {"actExportExcel", u"导出"},
                                                              {"actViewCol", u"列表字段"}};
    for (const auto& entry : entries) {
        TAction* action = m_reportForm->Action(QString::fromLatin1(entry.first));
        // An action the view does not offer gets no entry and uses up no number. With all seven
        // present the items are numbered 1 to 7, and the closing entry is number 8 in either case.
        if (!action) continue;
        QAction* item = FPopupMenu->addAction(QString::fromUtf16(entry.second));
        item->setObjectName(ReportNo + QStringLiteral("aMenuItem%1").arg(++n));
        // The action is also the context of the connection, so the connection ends when the view
        // and its actions are destroyed.
        connect(item, &QAction::triggered, action, [action] { action->Execute(); });
        action->setVisible(true);
    }
    QAction* close = FPopupMenu->addAction(QStringLiteral("退出"));
    close->setObjectName(ReportNo + QStringLiteral("aMenuItem8"));
    connect(close, &QAction::triggered, this, [this] {
        // Closing is left to the desk, which refuses it while the report is still running.
        if (OnCloseReport) OnCloseReport();
    });
}

// Switches between the small panel and one that fills its parent. The panel is selected first and
// m_expanded set before the parts change; OnExpand comes last, because the desk then resizes or
// rebuilds and reads Expanded() to decide which panels it may place.
void TReportPanel::ExpandPanel(bool expanded)
{
    if (OnSelect) OnSelect(this);
    m_expanded = expanded;
    makeExpandedTitle();
    if (expanded) {
        m_savedBounds = geometry();
        // The panels are siblings on one base, so the expanded one has to be brought in front of
        // the others it now covers.
        raise();
        if (parentWidget()) setGeometry(parentWidget()->rect());
        for (QWidget* w : {static_cast<QWidget*>(SpacePanel), static_cast<QWidget*>(LabelExamineManNm),
                           static_cast<QWidget*>(LabelMaintenanceManNm), static_cast<QWidget*>(LabelFRecManNm),
                           static_cast<QWidget*>(SBtnmaximize)})
            w->hide();
        PanelTitle->clear(); // the expanded title shows the name
        for (QWidget* w : {static_cast<QWidget*>(PanelMaxTitle), static_cast<QWidget*>(PanelMaxline), static_cast<QWidget*>(SBOperate),
                           static_cast<QWidget*>(SBtnminimize)})
            w->show();
        if (m_reportForm) {
            m_reportForm->raise();
            m_reportForm->show();
        }
        layout()->setContentsMargins(0, 0, 0, 0);
    } else {
        // The view is hidden, not destroyed: collapsing keeps its contents for the next opening.
        // Closing a report is a separate step that calls CloseReportForm first.
        if (m_reportForm) m_reportForm->hide();
        // The bounds are invalid if the panel was never expanded; it then stays where it is.
        if (m_savedBounds.isValid()) setGeometry(m_savedBounds);
        for (QWidget* w : {static_cast<QWidget*>(SpacePanel), static_cast<QWidget*>(LabelExamineManNm),
                           static_cast<QWidget*>(LabelMaintenanceManNm), static_cast<QWidget*>(LabelFRecManNm),
                           static_cast<QWidget*>(SBtnmaximize)})
            w->show();
        PanelTitle->setText(ReportName);
        for (QWidget* w : {static_cast<QWidget*>(PanelMaxTitle), static_cast<QWidget*>(PanelMaxline), static_cast<QWidget*>(SBOperate),
                           static_cast<QWidget*>(SBtnminimize)})
            w->hide();
        layout()->setContentsMargins(1, 1, 1, 1);
    }
    if (OnExpand) OnExpand(this, expanded);
}

// Watches the panel's parts and, once it exists, the operation button. Moving the mouse onto that
// button opens its menu without a click. A press selects the panel and is passed on, so buttons
// and labels still receive it.
bool TReportPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == SBOperate && event->type() == QEvent::Enter && FPopupMenu && !FPopupMenu->isEmpty())
        FPopupMenu->popup(SBOperate->mapToGlobal(QPoint(-15, SBOperate->height())));
    else if (event->type() == QEvent::MouseButtonPress && OnSelect)
        OnSelect(this);
    else if (event->type() == QEvent::MouseButtonDblClick && OnOpenEditor && !m_expanded) {
        // Taken here: the panel's own double click would open the editor a second time.
        OnOpenEditor(ReportNo, ReportName);
        return true;
    }
    return QFrame::eventFilter(watched, event);
}

void TReportPanel::mousePressEvent(QMouseEvent* event)
{
    QFrame::mousePressEvent(event);
    if (OnSelect) OnSelect(this);
}

void TReportPanel::mouseDoubleClickEvent(QMouseEvent* event)
{
    QFrame::mouseDoubleClickEvent(event);
    // An expanded panel ignores double clicks, since its area then belongs to the open report.
    if (OnOpenEditor && !m_expanded) OnOpenEditor(ReportNo, ReportName);
}

TTAF221Form::TTAF221Form(QWidget* parent) : TvqStandardForm(parent)
{
    setObjectName(QStringLiteral("TAF221Form"));
    setWindowTitle(QStringLiteral("自定义动态报表"));
    auto* layout = new QVBoxLayout(ClientArea());
    layout->setContentsMargins(0, 0, 0, 0);
    TopBar = new QWidget(ClientArea());
    TopBar->setObjectName(QStringLiteral("TopBar"));
    auto* bar = new QHBoxLayout(TopBar);
    bar->setContentsMargins(6, 2, 6, 2);
    MainOpBtn = new QToolButton(TopBar);
    MainOpBtn->setObjectName(QStringLiteral("MainOpBtn"));
    MainOpBtn->setText(QStringLiteral("操作"));
    bar->addWidget(MainOpBtn);
    bar->addStretch();
    layout->addWidget(TopBar);
    ScrollBox = new QScrollArea(ClientArea());
    ScrollBox->setObjectName(QStringLiteral("ScrollBox"));
    // The base is not stretched by the scroll area: FitBase sets its size, either to the rows of
    // panels or to the visible room.
    ScrollBox->setWidgetResizable(false);
    BasePanel = new QWidget;
    BasePanel->setObjectName(QStringLiteral("BasePanel"));
    BasePanel->setContextMenuPolicy(Qt::CustomContextMenu);
    ScrollBox->setWidget(BasePanel);
    layout->addWidget(ScrollBox, 1);
    m_actions = std::make_unique<TActionList>(this, QStringLiteral("ActionList1"));
    ActAppen = m_actions->addAction(QStringLiteral("ActAppen"), QStringLiteral("新增报表"));
    ActAppen->setToolTip(QStringLiteral("新增自定义报表"));
    ActEdit = m_actions->addAction(QStringLiteral("ActEdit"), QStringLiteral("修改报表"));
    ActEdit->setToolTip(QStringLiteral("修改自定义报表"));
    ActSeeMan = m_actions->addAction(QStringLiteral("ActSeeMan"), QStringLiteral("修改查看人"));
    ActEditMan = m_actions->addAction(QStringLiteral("ActEditMan"), QStringLiteral("修改维护人"));
    ActDelete = m_actions->addAction(QStringLiteral("ActDelete"), QStringLiteral("删除报表"));
    ActQueryReport = m_actions->addAction(QStringLiteral("ActQueryReport"), QStringLiteral("查看报表"));
    ActionClose = m_actions->addAction(QStringLiteral("ActionClose"), QStringLiteral("退出"));
    ActAppen->OnExecute = [this](TAction*) {
        // OpenEditor takes this flag and clears it. A double click on a panel leaves it false, so
        // the same editor then opens without edit mode.
        EditorMode = true;
        OpenEditor({}, {});
    };
    ActEdit->OnExecute = [this](TAction*) {
        if (TReportPanel* panel = SelectedPanel()) {
            EditorMode = true;
            OpenEditor(panel->ReportNo, panel->ReportName);
        }
    };
    ActDelete->OnExecute = [this](TAction*) { DeleteReport(); };
    // Both lists of people are changed the same way; 0 stands for the viewers and 1 for the
    // maintainers, here as in ListCombo and ChangeList.
    for (int which : {0, 1})
        (which == 0 ? ActSeeMan : ActEditMan)->OnExecute = [this, which](TAction*) {
            ChangeList(which, [this, which](const QStringList& current) -> std::optional<QStringList> {
                // A chooser set from outside replaces the selection dialog.
                if (ChooseEmployees) return ChooseEmployees(which, current);
                TvqLookUpComboBox2* combo = ListCombo(which);
                // The combo is kept from one use to the next, so the former report's choice is
                // emptied before this report's codes are set.
                combo->SetValues(QString());
                combo->SetValues(current.join(u','));
                combo->ShowMultiSelectDialog();
                return combo->ChosenKeys();
            });
        };
    ActQueryReport->OnExecute = [this](TAction*) { OpenReport(SelectedPanel()); };
    ActionClose->OnExecute = [this](TAction*) { ActionCloseExecute(); };
    // These five act on the selected report and are disabled without one; adding a report and
    // leaving the desk stay available.
    for (TAction* a : {ActEdit, ActSeeMan, ActEditMan, ActDelete, ActQueryReport})
        a->OnUpdate = [this](TAction* self) { self->setEnabled(!SelectedReport.isEmpty()); };
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    for (TAction* a : m_actions->actions()) PopupMenu1->addAction(a);
    connect(BasePanel, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        // The visible panel under the mouse is selected before the menu shows.
        for (TReportPanel* p : Panels)
            if (p->isVisible() && p->geometry().contains(at)) SelectPanel(p);
        m_actions->UpdateActions();
        PopupMenu1->popup(BasePanel->mapToGlobal(at));
    });
    // Moving onto the button opens the menu through eventFilter; the click handler below covers a
    // click.
    MainOpBtn->installEventFilter(this);
    // The base and an opened report follow the scroll box when the desk is resized.
    ScrollBox->viewport()->installEventFilter(this);
    connect(MainOpBtn, &QToolButton::clicked, this, [this] {
        m_actions->UpdateActions();
        PopupMenu1->popup(MainOpBtn->mapToGlobal(QPoint(-20, MainOpBtn->height())));
    });
}

// Creates the combo on first use and returns the same one afterwards. It stays hidden, because
// only its selection dialog is used.
TvqLookUpComboBox2* TTAF221Form::ListCombo(int which)
{
    // A reference to the member pointer, so that the combo created below is stored in the member
    // chosen here.
    TvqLookUpComboBox2*& combo = which == 0 ? ExamineMan : MaintenanceMan;
    if (!combo) {
        combo = new TvqLookUpComboBox2(TopBar);
        combo->setObjectName(which == 0 ? QStringLiteral("ExamineMan") : QStringLiteral("MaintenanceMan"));
        combo->setDispatchCode(QStringLiteral("TAF074_All"));
        combo->setDisplayNullText(QStringLiteral("  <全  部>"));
        combo->hide();
    }
    return combo;
}

bool TTAF221Form::eventFilter(QObject* watched, QEvent* event)
{
    if (ScrollBox && watched == ScrollBox->viewport() && event->type() == QEvent::Resize) FitBase();
    if (watched == MainOpBtn && event->type() == QEvent::Enter) {
        // The menu can open without a click having changed anything, so the enabled states are
        // refreshed just before it shows.
        m_actions->UpdateActions();
        PopupMenu1->popup(MainOpBtn->mapToGlobal(QPoint(-20, MainOpBtn->height())));
    }
    return TvqStandardForm::eventFilter(watched, event);
}

TTAF221Form::~TTAF221Form()
{
    // The panels' views go first, while the desk is whole.
    for (TReportPanel* p : Panels) p->CloseReportForm();
}

void TTAF221Form::FormShow()
{
    TvqStandardForm::FormShow();
    // The reports are read again on each showing, which also brings in changes made elsewhere
    // while the desk was hidden.
    BuildPanels();
}

// Decides whether an employee has the right a list grants. An empty list grants it to everyone,
// the maker has it even when not listed, and others must be in the list. An empty employee number
// passes only with an empty list, even if the maker's number is empty too.
bool TTAF221Form::ListRight(const QString& list, const QString& maker, const QString& employee)
{
    const QStringList codes = codesOf(list);
    if (codes.isEmpty()) return true;
    if (!employee.isEmpty() && maker.trimmed() == employee) return true;
    return !employee.isEmpty() && codes.contains(employee);
}

QString TTAF221Form::employeeNames(const QString& list) const
{
    QStringList names;
    // A code that is not among the staff read by BuildPanels is shown as the code itself.
    for (const QString& code : codesOf(list)) names << m_names.value(code, code);
    return names.join(u',');
}

// Reads the staff names and the user's reports, then creates or updates a panel for each row and
// lays the panels out in the order of the query. The names come first because the panel texts
// translate the employee codes through them. Without a data module nothing is built.
void TTAF221Form::BuildPanels()
{
    TvqDM* dm = DataModule();
    if (!dm) return;
    m_names.clear();
    auto staff = bills::openRows(dm->DBConn, QStringLiteral("SELECT EmpNo, EmpNm FROM TAF074"));
    for (staff->First(); !staff->Eof(); staff->Next()) m_names.insert(staff->Fields(0).AsString().trimmed(), staff->Fields(1).AsString().trimmed());
    // Dynamic reports only (a budget report's lists hold login IDs), each list matched by whole quoted numbers.
    const QString me = dm->LoginInfo.HandlerNo.trimmed();
    // The quotes and the surrounding commas make the match exact: A1 is searched as ,'A1', and so
    // is not found in a list that holds only 'A10'.
    const QString quoted = QStringLiteral("'") + me + QStringLiteral("'");
    auto rows = bills::openRows(
        dm->DBConn,
        // Only the columns a panel shows: a report's expressions and parameters can be long.
        QStringLiteral("SELECT ReportNo, ReportName, ReportListKind, FieldNameList, ExamineManList, MaintenanceManList, RecManNo, RecManNm "
                       "FROM VAF220 WHERE ISNULL(ReportListKind, '') <> '1' AND (ISNULL(MaintenanceManList, '') = '' "
                       "OR ',' + REPLACE(MaintenanceManList, ' ', '') + ',' LIKE :Me ESCAPE '\\' OR ISNULL(ExamineManList, '') = '' "
                       "OR ',' + REPLACE(ExamineManList, ' ', '') + ',' LIKE :Me2 ESCAPE '\\' OR RecManNo = :Maker) ORDER BY ID"),
        {{QStringLiteral("Me"), Variant(LikeContainsPattern(u',' + quoted + u','))},
         {QStringLiteral("Me2"), Variant(LikeContainsPattern(u',' + quoted + u','))},
         {QStringLiteral("Maker"), Variant(me)}});
    int counter = 0;
    int left = 10, top = 10;
    for (rows->First(); !rows->Eof(); rows->Next()) {
        const auto value = [&](const char* name) { return rows->FieldByName(QString::fromLatin1(name)).AsString().trimmed(); };
        const QString no = value("ReportNo");
        // A known report keeps its panel, and with it an open view; only its texts, rights and
        // place are renewed.
        TReportPanel* panel = Panels.value(no);
        if (!panel) {
            panel = new TReportPanel(no, BasePanel);
            setupPanel(panel);
            Panels.insert(no, panel);
        }
        panel->ColumnFlags = value("ReportListKind");
        panel->FieldNameList = value("FieldNameList");
        // The query returns a report for either right, so a panel may be shown to someone who can
        // only view or only maintain it. The two flags are tested when a command is used.
        panel->MayMaintain = ListRight(value("MaintenanceManList"), value("RecManNo"), me);
        panel->MayView = ListRight(value("ExamineManList"), value("RecManNo"), me);
        panel->UpdateTexts(value("ReportName"), employeeNames(value("ExamineManList")), value("RecManNm"),
                           employeeNames(value("MaintenanceManList")));
        // The expanded panel keeps its size and place, yet it still counts below, so its place in
        // the grid stays free for it.
        if (!panel->Expanded()) {
            panel->move(left, top);
            // A new panel of a hidden desk shows with it; laid out now it would be laid out twice.
            if (BasePanel->isVisible() || panel->testAttribute(Qt::WA_WState_ExplicitShowHide)) panel->show();
        }
        ++counter;
        // Panels of 200 by 110 stand 10 apart, hence steps of 210 and 120. The first is at (10,
        // 10), the fourth at (640, 10), and the fifth starts the next row at (10, 130).
        if (counter % 4 == 0) {
            left = 10;
            top += 120;
        } else {
            left += 210;
        }
    }
    // FitBase derives the number of rows from this count, so it has to be set before the call.
    m_placed = counter;
    FitBase();
    m_actions->UpdateActions();
}

void TTAF221Form::FitBase()
{
    const QSize room = ScrollBox->viewport()->size();
    // An opened report takes exactly the visible room, so the desk does not scroll behind it.
    if (m_expanded) {
        BasePanel->resize(room);
        m_expanded->setGeometry(BasePanel->rect());
        return;
    }
    // Rows of panels taller than the scroll box make the base as tall as they need, so that it scrolls.
    const int rowsOfPanels = (m_placed + 3) / 4;
    const int lastTop = rowsOfPanels == 0 ? 0 : 10 + (rowsOfPanels - 1) * 120;
    BasePanel->resize(std::max(room.width(), 10 + 4 * 210), lastTop < room.height() ? room.height() : lastTop + PanelHeight + 10);
}

// Null when nothing is selected or when the selected number has no panel, so callers have to test
// it.
TReportPanel* TTAF221Form::SelectedPanel() const { return Panels.value(SelectedReport); }

// Connects a new panel to the desk. BuildPanels calls it once, straight after creating the panel,
// because without these callbacks the panel can be neither selected nor opened.
void TTAF221Form::setupPanel(TReportPanel* panel)
{
    panel->DataModule = DataModule();
    panel->OnSelect = [this](TReportPanel* p) { SelectPanel(p); };
    panel->OnOpenEditor = [this](const QString& no, const QString& name) { OpenEditor(no, name); };
    panel->OnExpand = [this](TReportPanel* p, bool expanded) { expandChanged(p, expanded); };
    panel->OnCloseReport = [this] { ActionCloseExecute(); };
    panel->OnOpenReport = [this](TReportPanel* p) { OpenReport(p); };
}

// Stores the selected number and recolours the panels: one colour for the selected panel, grey for
// others that hold an open view, white for the rest. Null clears the selection. The actions are
// refreshed afterwards because their state depends on SelectedReport.
void TTAF221Form::SelectPanel(TReportPanel* panel)
{
    SelectedReport = panel ? panel->ReportNo : QString();
    for (TReportPanel* p : Panels) {
        const QString colour = p == panel ? QStringLiteral("#C8D0E3") : p->ReportForm() ? QStringLiteral("#EDEDED") : QStringLiteral("white");
        paint(p->PanelInfo, QColor(colour));
        paint(p->SpacePanel, QColor(colour));
    }
    m_actions->UpdateActions();
}

// True means that the command must stop, and the user has then already been told why.
bool TTAF221Form::refuseMaintenance(const TReportPanel* panel)
{
    if (panel->MayMaintain) return false;
    messageBox(this, QStringLiteral("您没有权限维护此报表！"), TipCaption, MB_OK | MB_ICONINFORMATION);
    return true;
}

// Opens the editor on a report, or on a new one when the number is empty, and afterwards renews
// the desk. The editor window is created on first use and kept for later ones.
void TTAF221Form::OpenEditor(const QString& reportNo, const QString& name)
{
    const bool editing = EditorMode;
    // Cleared before the checks below, so that a refused opening does not leave edit mode set for
    // the next one.
    EditorMode = false;
    // A new report has no maintainers yet, so only an existing one is checked for the right.
    if (!reportNo.isEmpty()) {
        TReportPanel* panel = Panels.value(reportNo);
        if (!panel || refuseMaintenance(panel)) return;
    }
    const TBillClassEntry* entry = FindBillClassEntry(QStringView(EditorCode));
    if (!entry || !entry->formClass) {
        messageBox(this, QStringLiteral("报表定义窗口不可用。"), TipCaption, MB_OK | MB_ICONINFORMATION);
        return;
    }
    {
        // The wait cursor ends with this block, before the editor runs, so it does not stay on
        // while the user works.
        WaitCursor wait;
        if (!m_editor) {
            // The editor's class is known only through the registry entry, so it is created by its
            // meta-object; an object that is no widget is deleted again.
            QObject* made = entry->formClass->newInstance(Q_ARG(QWidget*, this));
            m_editor = qobject_cast<QWidget*>(made);
            if (!m_editor) {
                delete made;
                return;
            }
            if (auto* form = qobject_cast<TvqRootForm*>(m_editor.data())) form->setDataModule(DataModule());
        }
        // The editor loads the report (none: a new one) in the mode asked, and keeps the saved report's number.
        if (auto* editor = qobject_cast<TDefineSetPojDlgFRm*>(m_editor.data())) {
            editor->LoadReport(reportNo, name);
            editor->SetEditMode(editing);
        }
    }
    if (RunEditor) RunEditor(*m_editor);
    else if (auto* form = qobject_cast<TForm*>(m_editor.data())) form->ShowModal();
    auto* editor = qobject_cast<TDefineSetPojDlgFRm*>(m_editor.data());
    // After a new report was saved the editor holds its number, and the desk selects that report.
    // With no number the former selection stays.
    const QString saved = editor ? editor->ReportNo() : QString();
    if (!saved.isEmpty()) SelectedReport = saved;
    // A new report gets its panel only here, so this must come before SelectedPanel can find it.
    BuildPanels();
    if (TReportPanel* panel = SelectedPanel()) SelectPanel(panel);
}

// Accepts null, since it is also called with the selected panel when there may be none.
void TTAF221Form::OpenReport(TReportPanel* panel)
{
    if (!panel) return;
    if (!panel->MayView) {
        messageBox(this, QStringLiteral("您没有权限查看此报表！"), TipCaption, MB_OK | MB_ICONINFORMATION);
        return;
    }
    // The view has to exist before the panel expands: ExpandPanel brings it to the front, and
    // expandChanged passes it on to OnActiveReportChange.
    panel->OpenReportForm();
    panel->ExpandPanel(true);
}

// Answers a panel's change of state. While a report is open the top bar is hidden and the desk's
// context menu is off; the opened report has its own operation menu. On collapse BuildPanels
// renews the desk and brings the panel back into its place.
void TTAF221Form::expandChanged(TReportPanel* panel, bool expanded)
{
    // Set first, because FitBase looks at it to choose between filling the room and sizing for the
    // rows.
    m_expanded = expanded ? panel : nullptr;
    TopBar->setVisible(!expanded);
    BasePanel->setContextMenuPolicy(expanded ? Qt::NoContextMenu : Qt::CustomContextMenu);
    if (expanded) FitBase();
    else BuildPanels();
    if (OnActiveReportChange) OnActiveReportChange(this, expanded ? panel->ReportForm() : nullptr);
}

// Leaves one level: with a report open it closes that report and returns to the desk, otherwise it
// closes the desk itself.
void TTAF221Form::ActionCloseExecute()
{
    TReportPanel* panel = m_expanded;
    if (!panel) {
        close();
        return;
    }
    TvqReportFormExtend* view = panel->ReportForm();
    // A view that is running or busy, or whose exit action is disabled, must not be destroyed
    // under its own work, so closing is refused.
    if (view && (view->ReportRunning() || view->Busy || !view->Action(QStringLiteral("actExit"))->isEnabled())) {
        messageBox(this, QStringLiteral("正在制表，不能关闭报表！"), TipCaption, MB_OK);
        return;
    }
    // Destroyed before the collapse, so that ExpandPanel has no view to hide and the next opening
    // creates a new one and queries again.
    panel->CloseReportForm();
    panel->ExpandPanel(false);
}

// Deletes the selected report on the server after the right is checked and the user has confirmed.
// Cancel is the default button, so pressing Enter by habit deletes nothing.
void TTAF221Form::DeleteReport()
{
    TReportPanel* panel = SelectedPanel();
    if (!panel || refuseMaintenance(panel)) return;
    if (messageBox(this, GetPhrase(1002), TipCaption, MB_OKCANCEL | MB_ICONINFORMATION | MB_DEFBUTTON2) != IDOK) return;
    try {
        bills::callProcedure(DataModule()->DBConn, QStringLiteral("DynamicReportDelete;1"), {{QStringLiteral("@ReportNo"), Variant(panel->ReportNo)}});
    } catch (const std::exception& e) {
        messageBox(this, QStringLiteral("删除数据出错！请重新执行操作！") + u'\n' + refusalOf(e), TipCaption, MB_OK | MB_ICONERROR);
        return;
    }
    // The panel is removed only after the server has succeeded, and it leaves Panels and
    // m_expanded before the delete, so that neither keeps a pointer to it. Its destructor closes a
    // view that is still open.
    Panels.remove(panel->ReportNo);
    if (m_expanded == panel) m_expanded = nullptr;
    delete panel;
    SelectedReport.clear();
    // Closes the gap the panel leaves and, with the selection cleared, disables the actions that
    // need a report.
    BuildPanels();
}

// Changes one of the selected report's two lists through a chooser, which receives the current
// codes and returns the new ones, or nothing when cancelled.
void TTAF221Form::ChangeList(int which, const std::function<std::optional<QStringList>(const QStringList&)>& choose)
{
    TReportPanel* panel = SelectedPanel();
    if (!panel || !choose || refuseMaintenance(panel)) return;
    // The codes are read from the table at this moment, because the panel holds only names for
    // display. If the report is gone, nothing happens.
    auto row = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT ExamineManList, MaintenanceManList FROM TAF220 WHERE ReportNo = :R"),
                               {{QStringLiteral("R"), Variant(panel->ReportNo)}});
    if (row->IsEmpty()) return;
    const QStringList current = codesOf(row->Fields(which == 0 ? 0 : 1).AsString());
    const std::optional<QStringList> chosen = choose(current);
    // The same codes in the same order need no call to the server; the same codes in another order
    // count as a change.
    if (!chosen || *chosen == current) return;
    QStringList quoted;
    // codesOf took the quotes off, and they are put back here because the query in BuildPanels
    // searches for quoted codes: A01 and B02 become 'A01','B02'. Choosing nobody writes an empty
    // list, which opens the right to everyone.
    for (const QString& code : *chosen) quoted << u'\'' + code + u'\'';
    try {
        bills::callProcedure(DataModule()->DBConn, QStringLiteral("DynamicReportLists;1"),
                             {{QStringLiteral("@ReportNo"), Variant(panel->ReportNo)},
                              {QStringLiteral("@Which"), Variant(which)},
                              {QStringLiteral("@List"), Variant(quoted.join(u','))}});
    } catch (const std::exception& e) {
        messageBox(this, refusalOf(e), TipCaption, MB_OK | MB_ICONINFORMATION);
        return;
    }
    BuildPanels();
}

} // namespace orvia::modules::dynamic
