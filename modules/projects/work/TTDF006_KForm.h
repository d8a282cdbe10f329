#pragma once
// "项目选择窗": ties a work record to a record of the service side (an
// opportunity, service demand or project), one of its tasks and a customer.
// The tasks offered are the performer's, of the chosen record or kind; a task
// of someone else can be taken over for the performer, which the work record's
// save does in its own transaction, only while the task stands as it was shown
// here. The dialog itself writes nothing.

#include "framework/forms/TvqDialog.h"

#include <QString>
#include <vector>

class QComboBox;
class QLabel;

namespace orvia {
class TvqDM;
class TvqLookUpComboBox2;
} // namespace orvia

namespace orvia::modules::projects {

// A task to pass to the performer, as the choice saw it.
struct TTaskTakeOver {
    QString TaskNo, Performer, ShownState, ShownTaker;
    bool active() const { return !TaskNo.isEmpty(); }
};

class TTDF006_KForm : public TvqDialog {
    Q_OBJECT
public:
    explicit TTDF006_KForm(TvqDM& dm, QWidget* parent = nullptr);

    bool TaskLocked = false;
    bool FreeProject = true;
    // Presets in, the choice out.
    QString ChosenProjTypeNo, ChosenProjNo, ChosenTaskNo, ChosenCustomerNo;
    // The take-over a task choice prepared; empty when none.
    TTaskTakeOver AssignTask;

    TvqLookUpComboBox2 *ProjType = nullptr, *Project = nullptr, *Customer = nullptr;
    QComboBox* Task = nullptr;
    QLabel* ProjectLabel = nullptr;

    // The performer, and the task list refilled for him.
    void SetPerformers(const QString& empNo);
    // Applies the presets (done when the dialog shows).
    void ApplyPresets();
    // Reads the tasks again (F12 in the task list).
    void ReadTasks();
    // The user picked another record.
    void ProjectChanged();
    // The user chose the task of the number: refused, asked about, or taken.
    void ChooseTask(const QString& taskNo);
    // "确定".
    void Confirm();

protected:
    void FormShow() override;

private:
    struct TaskRow {
        QString taskNo, name, state, taker, takerName, projNo, projType, projTypeName, customer, customerName, procState;
    };
    const TaskRow* findTask(const QString& taskNo) const;
    void fillTasks();
    void followProject();
    void takeFromTask(const TaskRow& task);
    TvqDM& m_dm;
    QString m_performer;
    std::vector<TaskRow> m_tasks;
    bool m_applying = false;
};

} // namespace orvia::modules::projects
