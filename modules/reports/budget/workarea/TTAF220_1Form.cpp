/*
 * Turns the report set form into the home page of the budget work area, a chart from which a
 * double click asks for a report. The host initialises the form and then calls SetupAsHomePage,
 * which shows the chart, hides the bars and loads the reports. Captions, reports to open and
 * refreshes leave as signals, so the form does not need to know its host.
 */
#include "modules/reports/budget/workarea/TTAF220_1Form.h"

#include "modules/reports/budget/workarea/BudgetPageRights.h"

#include "framework/controls/content/TTreeChartGrid.h"
#include "framework/data/datamodules/TvqDM.h"
#include "platform/ui/Action.h"

#include <QMenu>
#include <QPushButton>
#include <QTabBar>

namespace orvia::modules::budget {

TTAF220_1Form::TTAF220_1Form(QWidget* parent) : TUserDefinedReportSet(parent)
{
    setObjectName(QStringLiteral("TAF220_1Form"));
    setWindowTitle(QStringLiteral("预算首页"));
    TreeChartGrid->OnCellDbClick = [this](TChartCell*) { OpenReportFromChart(); };
    TreeChartGrid->OnCreateCell = [](TChartCell* cell) {
        // Cells without a key stand for no report; OpenReportFromChart ignores them too.
        if (cell->GetKey().toStringOr(QString()).trimmed().isEmpty()) return;
        cell->setCursor(Qt::PointingHandCursor);
        cell->setToolTip(QStringLiteral("双击查看预算结构"));
    };
}

void TTAF220_1Form::FormCreate()
{
    TUserDefinedReportSet::FormCreate();
    // Read here and not in the constructor, because the host hands over the data module only after
    // construction.
    m_budgetRights = BudgetPageRights::Of(*DataModule()).any();
}

void TTAF220_1Form::SetupAsHomePage()
{
    ShowReportChart();
    for (const char* hidden : {"TabControlTop", "tbcNavigation", "CoolBar", "Panel4"})
        if (QWidget* w = findChild<QWidget*>(QString::fromLatin1(hidden))) w->setVisible(false);
    // Closing and opening fetches the reports again, so the chart is rebuilt after it.
    datasetReports.Close();
    datasetReports.Open();
    RebuildChart();
}

void TTAF220_1Form::ShowReportChart()
{
    TUserDefinedReportSet::ShowReportChart();
    TabControlTop->setVisible(false);
    if (QWidget* close = findChild<QWidget*>(QStringLiteral("BitBtn15"))) close->setVisible(false);
}

void TTAF220_1Form::showEvent(QShowEvent* event)
{
    TUserDefinedReportSet::showEvent(event);
    emit showCaption(QStringLiteral("全面预算首页"));
}

void TTAF220_1Form::OpenReportFromChart()
{
    TChartCell* cell = TreeChartGrid->CurrentCell();
    const QString report = cell ? cell->GetKey().toStringOr(QString()).trimmed() : QString();
    // Without a right on the work area the chart is only shown.
    if (report.isEmpty() || !m_budgetRights) return;
    TreeChartGrid->setFocus();
    // 3 is the number of PageKind::Data.
    emit openReportRequested(report, 3);
}

void TTAF220_1Form::RefreshReports()
{
    datasetReports.Close();
    datasetReports.Open();
    RebuildChart();
    emit refreshRequested();
}

QMenu* TTAF220_1Form::GetActionMenu()
{
    if (!m_menu) {
        m_menu = new QMenu(this);
        m_menu->setObjectName(QStringLiteral("PopupMenu2Home"));
        for (const char* n : {"actAppendReport", "actEditReport", "actDeleteReport", "actRefreshReportGrid"}) m_menu->addAction(Action(QString::fromLatin1(n)));
        // Has to stay last and keep this text: PutActionLast looks for it there and puts the
        // host's exit action in its place.
        m_menu->addAction(QStringLiteral("退出"));
    }
    return m_menu;
}

} // namespace orvia::modules::budget
