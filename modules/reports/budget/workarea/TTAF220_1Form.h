#pragma once
// "预算首页": the chart of the budget reports alone; a double click on a
// report opens its data entry page (the structure page when the report has no
// items or columns yet) for an operator with a right on the work area.

#include "modules/reports/budget/setup/TUserDefinedReportSet.h"

class QMenu;

namespace orvia::modules::budget {

class TTAF220_1Form : public TUserDefinedReportSet {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAF220_1Form(QWidget* parent = nullptr);

    void SetupAsHomePage();
    void ShowReportChart() override;
    void RefreshReports() override;
    // The report menu with "退出" for the host's action button.
    QMenu* GetActionMenu();
    // The chart's current report opened through the host.
    void OpenReportFromChart();
    bool HasBudgetRights() const { return m_budgetRights; }

signals:
    void openReportRequested(const QString& reportNo, int kind);
    void showCaption(const QString& caption);
    void refreshRequested();

protected:
    void FormCreate() override;
    void showEvent(QShowEvent* event) override;

private:
    bool m_budgetRights = false;
    QMenu* m_menu = nullptr;
};

} // namespace orvia::modules::budget
