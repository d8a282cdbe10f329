#pragma once
// "按承担人查看任务" / "按项目查看任务": the tasks of the register's projects
// ("XD…"), read only, by assignee or by project (a project with all its
// sub-projects), planned or not, with or without the tasks nobody took on.

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/forms/TvqDialog.h"

class QCheckBox;
class QComboBox;
class QLabel;

namespace orvia {
class TDBGrid;
class TvqLookUpComboBox2;
} // namespace orvia

namespace orvia::modules::projects {

class TTDF005_3_TaskViewForm : public TvqDialog {
    Q_OBJECT
public:
    explicit TTDF005_3_TaskViewForm(TADOConnection& connection, QWidget* parent = nullptr);
    ~TTDF005_3_TaskViewForm() override;

    enum Mode { ByAssignee = 0, ByProject = 1 };
    void SetMode(int mode);

    TADODataSet Tasks;
    TvqLookUpComboBox2 *Assignee = nullptr, *Project = nullptr;
    QComboBox* State = nullptr; // "全部", "未计划", "进行中"
    QCheckBox* Unassigned = nullptr;
    QLabel* FilterLabel = nullptr;

    void LoadTasks();

protected:
    void FormShow() override;

private:
    TADOConnection& m_connection;
    TDBGrid* m_grid = nullptr;
    bool m_shown = false;
};

} // namespace orvia::modules::projects
