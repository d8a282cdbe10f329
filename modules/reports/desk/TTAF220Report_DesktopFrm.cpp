/*
 * Lays out a desk with a report menu and buttons on the left and a single embedded report view on
 * the right. The first show loads the operator's data into m_desk and builds the menu from it; a
 * click on an entry goes to OpenOrApply, which either runs the report in the view or opens the
 * application dialog. Both dialogs answer a modal result, and mrOk makes the desk read its data
 * and build its menu again. The view is created at the first report opened and used for all later
 * ones.
 */
#include "modules/reports/desk/TTAF220Report_DesktopFrm.h"

#include "framework/controls/TMenuModule.h"
#include "framework/forms/TVQOperateObjectBar.h"
#include "framework/data/datamodules/TvqDM.h"
#include "modules/reports/budget/rights/TTAF220Report_ApplyPopeFrm.h"
#include "modules/reports/desk/TTAF220_MyApplyReportFrm.h"
#include "modules/reports/user/TUserDefinedReport.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/ui/MessageBox.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvia {

namespace {

// Registered reports are the desk's own menu objects.
constexpr int DeskObjectType = 9999;

// The reports as a list of quoted values; one empty value when there are none.
QString quoted(const QStringList& values)
{
    // Each value becomes its own literal and the commas are put between them, so A and B give
    // 'A','B'. The result is never an empty string, because an empty list still yields one
    // literal.
    QStringList out;
    for (const QString& v : values)
        out << sql::quotedLiteral(v);
    return out.isEmpty() ? sql::quotedLiteral(QString()) : out.join(u',');
}

} // namespace

int ShowChoiceBox(QWidget* owner, const QString& caption, const QString& text, const QString& okCaption, const QString& cancelCaption)
{
    // Both button captions travel in one comma-separated string, OK first, so the order here
    // decides which caption answers IDOK.
    return messageBox(owner, text, caption, MB_OKCANCEL, MessageBoxKind::OwnWithoutIcon, okCaption + u',' + cancelCaption);
}

TTAF220Report_DesktopFrm::TTAF220Report_DesktopFrm(QWidget* parent) : TvqStandardForm(parent)
{
    setObjectName(QStringLiteral("TAF220Report_DesktopFrm"));
    setWindowTitle(QStringLiteral("自定义报表统计表台面"));
    resize(1000, 680);
    auto* layout = new QHBoxLayout(ClientArea());
    layout->setContentsMargins(0, 0, 0, 0);
    auto* left = new QWidget(ClientArea());
    left->setObjectName(QStringLiteral("LeftPanel"));
    left->setFixedWidth(260);
    auto* leftLayout = new QVBoxLayout(left);
    MenuPanel = new QWidget(left);
    MenuPanel->setObjectName(QStringLiteral("MenuPanel"));
    (new QVBoxLayout(MenuPanel))->addStretch(); // the menu stands at the top
    leftLayout->addWidget(MenuPanel, 1);
    BtnMyApply = new QPushButton(QStringLiteral("我申请的报表"), left);
    BtnMyApply->setObjectName(QStringLiteral("BtnMyApply"));
    BtnApply = new QPushButton(QStringLiteral("权限申请"), left);
    BtnApply->setObjectName(QStringLiteral("BtnApply"));
    BtnExit = new QPushButton(QStringLiteral("退出"), left);
    BtnExit->setObjectName(QStringLiteral("BtnExit"));
    for (QPushButton* b : {BtnMyApply, BtnApply, BtnExit})
        leftLayout->addWidget(b);
    connect(BtnApply, &QPushButton::clicked, this, [this] { ApplyForRights(); });
    connect(BtnMyApply, &QPushButton::clicked, this, [this] { ShowMyApplications(); });
    connect(BtnExit, &QPushButton::clicked, this, [this] { close(); });
    layout->addWidget(left);
    ReportPanel = new QWidget(ClientArea());
    ReportPanel->setObjectName(QStringLiteral("ReportPanel"));
    (new QVBoxLayout(ReportPanel))->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(ReportPanel, 1);
}

TTAF220Report_DesktopFrm::~TTAF220Report_DesktopFrm()
{
    // The view goes first, while the desk it stands in is still whole.
    delete m_view.data();
}

// The login number as decimal text, the form in which the desk data compares it; empty while no
// data module is set.
QString TTAF220Report_DesktopFrm::loginNo() const
{
    TvqDM* dm = DataModule();
    return dm ? QString::number(dm->LoginInfo.LoginID) : QString();
}

void TTAF220Report_DesktopFrm::FormShow()
{
    TvqStandardForm::FormShow();
    // Later shows keep the menu already built. Without a data module m_loaded stays false, so the
    // next show tries again.
    if (!m_loaded && DataModule())
        reload();
}

void TTAF220Report_DesktopFrm::reload()
{
    // The data must be read first, since the menu and the visibility of the buttons are taken from
    // m_desk.
    LoadDeskData();
    BuildReportMenu();
    m_loaded = true;
}

void TTAF220Report_DesktopFrm::LoadDeskData()
{
    // Without a data module m_desk keeps what it held before.
    if (TvqDM* dm = DataModule())
        m_desk = TReportDeskData::Load(dm->DBConn, loginNo());
}

void TTAF220Report_DesktopFrm::BuildReportMenu()
{
    delete ReportMenu;
    ReportMenu = new TMenuModule(MenuPanel, QStringLiteral("自定义报表"), QString::number(DeskObjectType));
    ReportMenu->setObjectName(QStringLiteral("ReportMenu"));
    ReportMenu->Columns = 1;
    ReportMenu->KeepWhenEmpty = true;
    std::vector<TMenuEntry> entries;
    int sn = 0;
    // A report's own ID identifies its entry; those with ID 0 are numbered from 1 among
    // themselves, so IDs 5, 0, 0 give 5, 1, 2. The report number goes in as the entry's code,
    // which is what the click hands on.
    for (const TDeskReport& report : m_desk.MenuReports())
        entries.push_back(TMenuEntry{report.Id != 0 ? report.Id : ++sn, report.ReportNo, report.ReportName, DeskObjectType, true, false, QString()});
    ReportMenu->Build(entries);
    ReportMenu->OnEntryClick = [this](const TMenuEntry& entry) { OpenOrApply(entry.Code); };
    // Index 0 puts the menu above the stretch added in the constructor; appended after it, the
    // menu would be pushed to the bottom of the panel.
    static_cast<QVBoxLayout*>(MenuPanel->layout())->insertWidget(0, ReportMenu);
    ReportMenu->show();
    // The super user sees every report and needs neither button. For others the list of
    // applications is offered only while it has something to show, and the application button
    // stays.
    BtnMyApply->setVisible(!m_desk.SuperUser() && !m_desk.AppliedNotVisible.empty());
    BtnApply->setVisible(!m_desk.SuperUser());
}

void TTAF220Report_DesktopFrm::OpenOrApply(const QString& reportNo)
{
    // MenuReports lists every report when the operator sees none, so being in the menu does not
    // mean that a report may be opened. The check is made again for each click.
    if (!m_desk.IsVisible(reportNo)) {
        if (ShowChoiceBox(this, QString(), GetPhrase(7788), QStringLiteral("权限申请"), QStringLiteral("退出")) != IDOK)
            return;
        // Mode 0 goes with the one report clicked, while ApplyForRights passes mode 1 with no
        // report chosen. The dialog lives only inside the lambda, and just its modal result comes
        // out.
        const int done = RunApplication ? RunApplication({loginNo()}, {reportNo}, 0) : [&] {
            modules::budget::TTAF220Report_ApplyPopeFrm dialog(this);
            dialog.setDataModule(DataModule());
            return dialog.OpenApplication({loginNo()}, {reportNo}, 0);
        }();
        if (done == mrOk)
            reload();
        return;
    }
    CreateReportView()->OpenReport(reportNo);
}

TUserDefinedReport* TTAF220Report_DesktopFrm::CreateReportView()
{
    // One view serves all reports. m_view is a QPointer and turns null if the view is destroyed
    // elsewhere, in which case a new one is made.
    if (m_view)
        return m_view;
    m_view = new TUserDefinedReport(ReportPanel);
    m_view->setObjectName(QStringLiteral("vqCustomReport"));
    m_view->setDataModule(DataModule());
    m_view->ObjectNo = ObjectNo;
    // Plain widget flags make the form a child area of ReportPanel instead of a window of its own.
    // Changing the flags hides a widget in Qt, so the show() at the end is needed.
    m_view->setWindowFlags(Qt::Widget);
    ReportPanel->layout()->addWidget(m_view);
    m_view->Initialize();
    // Its operate bar: the object's buttons, or else the view's own actions
    // (制表, 导出, 显示公式, 图表, 列表字段, 打印); 退出 is the desk's.
    m_view->LoadOperateBar();
    if (!m_view->OperateBar()->HasButtons()) {
        QList<QAction*> own = m_view->GetActionMenu()->actions();
        // Only this copy of the action list loses the exit entry; the view's own action menu keeps
        // it.
        own.removeIf([](const QAction* a) { return a->objectName() == u"actExit"; });
        m_view->AddBarButtons(own);
        m_view->OperateBar()->show();
    }
    m_view->show();
    ReportPanel->raise();
    return m_view;
}

void TTAF220Report_DesktopFrm::ApplyForRights()
{
    const int done = RunApplication ? RunApplication({loginNo()}, {}, 1) : [&] {
        modules::budget::TTAF220Report_ApplyPopeFrm dialog(this);
        dialog.setDataModule(DataModule());
        return dialog.OpenApplication({loginNo()}, {}, 1);
    }();
    if (done == mrOk)
        reload();
}

void TTAF220Report_DesktopFrm::ShowMyApplications()
{
    // The visible reports are left out, so the window lists what AppliedNotVisible stands for,
    // read afresh from the database.
    const QString excluded = quoted(m_desk.VisibleReports);
    const int done = RunMyApplications ? RunMyApplications(loginNo(), excluded) : [&] {
        TTAF220_MyApplyReportFrm window(this);
        window.setDataModule(DataModule());
        window.OpenMyApplications(loginNo(), excluded);
        return window.ShowModal();
    }();
    if (done == mrOk)
        reload();
}

} // namespace orvia
