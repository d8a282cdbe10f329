#pragma once
// "职责编码表": the duties, each with its class, scope, working standard and
// holder. The class, department and employee trees at the left narrow the
// list (a class or department with everything below it); "分配" opens the
// assignment of duties to an employee, "职责类别编码设置" the duty classes,
// "任务" the tasks of the current duty, "职责浏览" the duties as cards and
// "工作频率" the recurrence of a duty's work. A duty dragged onto a class
// moves there through its save like any other change.

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/forms/TvqBaseCustomizeTableForm.h"
#include "platform/ui/DataSource.h"

#include <functional>
#include <utility>
#include <vector>

class QLineEdit;
class QPlainTextEdit;
class QTreeWidget;
class QTreeWidgetItem;

namespace orvia {
class TForm;
}

namespace orvia::modules::organisation {

class TDutyCardsDialog;
class TTAX040_TaskForm;
class TTDF003Form;
class TWorkFrequencyDialog;

class TTAX040Form : public TvqBaseCustomizeTableForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAX040Form(QWidget* parent = nullptr);
    ~TTAX040Form() override;

    // The class whose subtree the list shows ("-1" all).
    void SelectClass(const QString& clsNo);
    QString SelectedClass() const { return m_cls; }
    // The department whose subtree's holders' duties the list shows ("-1" all);
    // the employee tree follows it.
    void SelectDepartment(const QString& deptNo);
    // The employee whose duties the list shows ("-1" all).
    void SelectEmployee(const QString& empNo);
    // The current duty into another class, saved through the rule; the
    // error shown when refused (empty when saved).
    QString SetDutyClass(const QString& clsNo);
    // A drop of the current duty on a class node: not on the root, the
    // current node or an empty list. The drop asks first.
    bool AcceptsClassDrop(const QTreeWidgetItem* target) const;
    bool DropOnClass(QTreeWidgetItem* target);
    void OpenAssignment();
    void OpenClasses();
    // "任务": the task list of the current duty.
    void OpenTasks();
    TTAX040_TaskForm* TaskDialog() const { return m_taskDialog; }
    TTDF003Form* TaskForm() const;
    // "职责浏览": the ticked duties (or all) as cards.
    void OpenCards();
    TDutyCardsDialog* CardsDialog() const { return m_cards; }
    // "工作频率".
    void OpenWorkFrequency();
    TWorkFrequencyDialog* WorkDialog() const { return m_work; }
    // The employees at their current company, with their communication
    // records, the duties they hold and their departments in use; opened at
    // set-up, the work-frequency panel's duty lookup is bound to it.
    TADODataSet DataSetEmpNo;
    TDataSource DataSourceEmpNo;
    // The ticked duties of the list.
    QStringList TickedDuties() const;
    // The hint of a list row (-1: the current one): its holder's department and the holder; the row under
    // the pointer shows it.
    QString DutyHint(int row = -1);

    QTreeWidget* TreeView = nullptr;
    QTreeWidget* TreeView1 = nullptr;
    QTreeWidget* TreeView2 = nullptr;
    QPlainTextEdit* FQDW = nullptr;

    // The three navigation panels share the column: a folded one keeps its title, an open one the rows its
    // tree shows (at least 82 pixels, its rows at most 220), the class panel (the first) at least 200; what is
    // left goes to the last open panel. `panels` holds (open, visible rows) in the column's order.
    static std::vector<int> NavigationHeights(int total, const std::vector<std::pair<bool, int>>& panels, int rowHeight);
    void ShareNavigationHeights();
    QLineEdit *QNo = nullptr, *QName = nullptr, *QShort = nullptr;
    // Runs a dialog this form opens (tests close it); empty: modal.
    std::function<void(TForm&)> RunDialog;

protected:
    QString GetViewName() override { return QStringLiteral("VAX040_01"); }
    QStringList GetRefreshCodes() const override { return {QStringLiteral("TAX040"), QStringLiteral("TAX040_DutyMan")}; }
    QString GetOrderFieldName() const override { return QStringLiteral("ListSn"); }
    TSqlCondition GetQueryCondition() const override;
    void InitNewRecord() override;
    void DataSetOpened(TDataSet& dataSet) override;
    void FormShow() override;
    void SetPope() override;
    bool NeedResultMark() const override { return true; }
    void SetFormState(uint8_t state) override;

private:
    void fillTree();
    void fillEmployeeTree();
    void openEmployees();
    void showScope();
    void runDialog(TForm& dialog);
    QString m_cls = QStringLiteral("-1");
    QString m_dept = QStringLiteral("-1");
    QString m_emp = QStringLiteral("-1");
    TTAX040_TaskForm* m_taskDialog = nullptr;
    TDutyCardsDialog* m_cards = nullptr;
    TWorkFrequencyDialog* m_work = nullptr;

};

} // namespace orvia::modules::organisation
