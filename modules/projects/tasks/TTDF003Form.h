#pragma once
// "任务单": the tasks given for service demands, opportunities and projects.
// A new task is issued by the operator now, registered by him, and waits for
// the person who takes it on ("1"); one he gives himself is planned at once
// ("3"). A weekly or monthly task takes this week's or month's days and name.
// Opened from a record's page the form keeps that record's tasks, preset with
// its wish date, description and equipment, and writes them by the page's
// operation; a task's delete takes its document links with it and frees the
// work records booked on it.

#include "framework/forms/TvqBaseCustomizeTableForm.h"
#include "modules/projects/common/OpenerOperation.h"

#include <functional>
#include <optional>

class QLabel;
class QPushButton;

namespace orvia {
class TDBComboBox;
class TvqDialog;
class TvqLookUpComboBox2;
} // namespace orvia

namespace orvia::modules::projects {

class TTDF003Form : public TvqBaseCustomizeTableForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTDF003Form(QWidget* parent = nullptr);
    static TBillFormDescriptor Describe();

    // The record (demand, opportunity, project) the tasks belong to, and its kind; what a new task starts with.
    QString FixedProjNo, FixedProjTypeNo;
    bool CopyDemandData = false;
    Variant DefaultDemandCompDt, DefaultDemandCompTime;
    QString DefaultTaskExp, DefaultTaskName, DemandDetailText;
    // The project fields stay the user's to choose (else they show the fixed record).
    bool ProjectEditable = false;
    // A document's tasks: its link is written with each new task, and who may change a task is per task.
    bool DocumentMode = false;
    QString TaskDocID;
    // The task shown last, for the opener to find again.
    QString CurrentTaskNo;
    // After every save and delete.
    std::function<void()> OnTaskChanged;
    // 1: at show the list is read under QueryCondition, filtered by QueryFilter and sorted by QuerySort
    // (else it keeps to the fixed record).
    int QueryMode = 0;
    QString QueryCondition, QueryFilter, QuerySort;
    // The opener's list, read again after each save of continuous input.
    TDataSet* CallerDataSet = nullptr;
    // New tasks come from the current row of the duty list (DutyNo, DutyName, DutyDescr, EmpNo).
    bool FromDuty = false;
    TDataSet* DutyDataSet = nullptr;
    // Lists the tasks of the fixed record, ordered for its page.
    void QueryFixed();
    // The form writes by the opener's operation on the opener's object (the record's page operation).
    void WriteByOperation(int objectNo, int handleNo);
    // The person new tasks go to (else the operator).
    void SetDefaultTakeOnMan(const QString& empNo) { m_defaultTakeOnMan = empNo.trimmed(); }
    void SetProjectFieldsVisible(bool visible);
    // "设置项目": the task's project, standard task and reference hours.
    void ShowProjectDialog();
    std::function<int(TvqDialog&)> RunProjectDialog;
    TDBComboBox* TaskType = nullptr;
    QPushButton* SetProjectButton = nullptr;
    TvqLookUpComboBox2* ProjectType = nullptr;

protected:
    std::unique_ptr<TRule> CreateRule() override;
    QString GetViewName() override { return QStringLiteral("VDF003"); }
    QString GetKeyFieldName() const override { return QStringLiteral("TaskNo"); }
    QPoint GetInputDialogSize() const override { return {424, 485}; }
    void InitNewRecord() override;
    void FormShow() override;
    void DataSetOpened(TDataSet& dataSet) override;
    void SetPope() override;
    bool CheckBeforePost() override;
    void AfterPost() override;
    void AfterBillSaved() override;
    void RefreshActionStates() override;
    void SaveCurrentBill() override;
    void DoAppend() override;
    void DoEdit() override;

private:
    // The employees the operator may give tasks to or in the name of (all when empty), his own among them.
    void limitEmployees();
    std::optional<QString> m_allowedEmployees; // read once
    // A weekly or monthly task takes the days and name of this week or month; a daily one none.
    void kindChanged();
    void setProjectFieldsEnabled(bool enabled);
    TOpenerOperation m_opener;
    QString m_defaultTakeOnMan, m_lastTaskType, m_lastTakeOnMan;
    bool m_settingKind = false;
    QLabel* m_projectTypeLabel = nullptr;
};

} // namespace orvia::modules::projects
