#pragma once
// "报表权限查看": the reports an operator may view (mode 0), or the employees
// who may view a report (mode 1) filtered by their department; an operator
// who may manage viewers removes an entry, through the viewer procedure.

#include "framework/forms/TvqDialog.h"
#include "platform/db/ClientDataSet.h"

#include <functional>
#include <optional>

class QComboBox;
class QTreeWidget;

namespace orvia {
class TAction;
class TActionList;
class TDBGrid;
} // namespace orvia

namespace orvia::modules::budget {

class TTAF221_1_CheckPopeFrm : public TvqDialog {
    Q_OBJECT
public:
    explicit TTAF221_1_CheckPopeFrm(QWidget* parent = nullptr);

    // Answers whether the window was shown: the mode's choice opens first, and a cancelled one shows nothing.
    bool ShowRights(int mode, const QString& reportNo, bool mayDelete, const QString& loginId);
    void ApplyView();
    void FilterByDepartment(const QString& deptName);
    TAction* Action(const QString& name) const;
    const QString& Operator() const { return m_operator; }
    const QString& Report() const { return m_report; }
    int Mode() const;

    // The choices of the operator and of the report (tests answer them): preset in, chosen out.
    std::function<std::optional<QString>(const QString& preset)> chooseOperator, chooseReport;
    std::function<int(TTAF221_1_CheckPopeFrm&)> runModal;

    TClientDataSet Reports;   // ReportNo, ReportName "报表名称"
    TClientDataSet Employees; // LoginID, EmpNm "员工", DeptNm, DeptNmPath
    QComboBox* ViewStateBox = nullptr;
    TDBGrid *GridReports = nullptr, *GridEmployees = nullptr;
    QTreeWidget* DeptTree = nullptr;
    QWidget *View1Panel = nullptr, *View2Panel = nullptr;

private:
    void removeSelected(bool byOperator);
    QString m_operator, m_report;
    TActionList* m_actions = nullptr;
};

} // namespace orvia::modules::budget
