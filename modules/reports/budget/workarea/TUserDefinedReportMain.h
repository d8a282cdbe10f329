#pragma once
// "全面预算统计表": the budget work area. The tab "首页" and one tab per
// opened report, each report with a page host of its own (kept, so its page
// stays when its tab is chosen again); the close action of the main window
// stands once on the last item of the shown actions menu.

#include "modules/reports/budget/workarea/TBudgetIntegrationForm.h"

#include "framework/forms/TvqRootForm.h"
#include "framework/data/ado/TCustomADODataSet.h"

#include <QHash>
#include <QPointer>

class QAction;
class QMenu;
class QTabBar;
class QToolButton;

namespace orvia::modules::budget {

class TUserDefinedReportMain : public TvqRootForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TUserDefinedReportMain(QWidget* parent = nullptr);
    ~TUserDefinedReportMain() override;

    // The report's host on the page of the kind (0 keeps the host's page); "0" is the home page.
    QWidget* OpenReportPage(const QString& reportNo, int kind);
    Q_INVOKABLE void SetCloseAction(QAction* action);
    void SetActionsMenu(QMenu* menu);
    void RefreshAll();
    TBudgetIntegrationForm* Host(const QString& reportNo) const { return m_hosts.value(reportNo); }
    int HostCount() const { return int(m_hosts.size()); }
    const QString& CurrentReport() const { return m_report; }

    TADODataSet datasetReports;
    QTabBar* tbcNavigation = nullptr;
    QWidget* panReportForm = nullptr;
    QWidget* panActBtn = nullptr;
    QToolButton* btnActions = nullptr;

protected:
    void FormCreate() override;

private:
    TBudgetIntegrationForm* host(const QString& reportNo);
    void addReportTab(const QString& reportNo);
    void resetTabs();

    QString m_report = QStringLiteral("0");
    QHash<QString, QPointer<TBudgetIntegrationForm>> m_hosts;
    QPointer<QAction> m_close;
    bool m_quietTabs = false;
};

} // namespace orvia::modules::budget
