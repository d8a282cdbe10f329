#pragma once
// "项目登记单": the company's projects kept as a tree. A new project is numbered
// "XD…", registered by the operator at the server's time; "分解项目" begins a
// sub-project of the listed one (not while it has tasks). "完结" closes a
// project whose tasks are done and sub-projects closed, "取消完结" reopens one
// under an open parent; the data server decides either. The list is queried
// by the typed number, name, description and days, typed text matched as
// itself and a "to" day taking in that whole day. Another form may open it to
// add a project under a given parent or to change the listed one, and reads
// SavedProjNo afterwards. "分块" shows the projects, and their tasks when
// asked, as a tree of blocks; "查看进度" shows their days as a Gantt chart.

#include "framework/forms/TvqBaseCustomizeTableForm.h"
#include "modules/contracts/progress/GanttChart.h"
#include "platform/db/DataSet.h"

#include <QSet>
#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QMenu;
class QToolButton;

namespace orvia {
class TDateEdit;
class TvqDBLookUpComboBox2;
class TTreeChartGrid;
namespace modules::contracts {
class TvqGranttForm;
}
} // namespace orvia

namespace orvia::modules::projects {

class TTDF005_3Form : public TvqBaseCustomizeTableForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTDF005_3Form(QWidget* parent = nullptr);
    static TBillFormDescriptor Describe();

    // The parent of the project begun ("分解项目", or by the caller); empty for a root project.
    QString DefaultParentProjNo;
    QString SavedProjNo;
    TAction *ActSplit = nullptr, *ActFinish = nullptr, *ActCancelFinish = nullptr;
    // "按承担人查看" and "按项目查看": the projects' tasks by assignee or by project.
    TAction *ActTasksByAssignee = nullptr, *ActTasksByProject = nullptr;
    // Shows the task view (a test seam; modal by default).
    std::function<void(class TTDF005_3_TaskViewForm&)> RunTaskView;
    // "查看进度": the Gantt chart of the projects and their tasks.
    TAction* ActViewRate = nullptr;
    // Shows the Gantt chart (a test seam; modal by default).
    std::function<void(contracts::TvqGranttForm&)> RunGantt;
    // "列表" / "分块"; in blocks the state ("全部" / "未完结" / "已完结") and "包含任务".
    QComboBox *ShowMode = nullptr, *BlockState = nullptr;
    QCheckBox* IncludeTasks = nullptr;
    // "查看任务" on the title bar: "按项目查看" and "按承担人查看" drop down under it.
    QToolButton* ViewTasks = nullptr;
    TTreeChartGrid* BlockChart = nullptr;
    // The blocks' rows: ProjNo (a task's number for a task), ParentProjNo, ProjName, ProjDescr, NoPath,
    // FinishState, BlockKind (0 project, 1 task).
    TDataSet BlockRows;
    void RebuildBlocks();
    bool BlocksShown() const;
    // The rows of the Gantt chart: below the current block's parent when it has one.
    std::vector<contracts::TGanttItem> GanttItems();
    QLineEdit *QProjNo = nullptr, *QProjName = nullptr, *QProjDescr = nullptr;
    TDateEdit *QStartFrom = nullptr, *QStartTo = nullptr;
    TSqlCondition GetQueryCondition() const override;
    QString ListedProjNo() const;
    // Closes (true) or reopens the listed project; a refusal is shown.
    void FinishListed(bool finish);
    using TvqBaseCustomizeTableForm::ReadListUnderCondition;
    void RefreshActionStates() override;

protected:
    QString GetKeyFieldName() const override { return QStringLiteral("ProjNo"); }
    QString GetViewName() override { return QStringLiteral("VDF005"); }
    std::unique_ptr<TRule> CreateRule() override;
    void InitNewRecord() override;
    void DataSetOpened(TDataSet& dataSet) override;
    void FormShow() override;
    void AfterPost() override;
    bool NeedResultMark() const override { return true; }

private:
    bool listedHas(const char* sql) const;
    void buildBlockChart();
    void showBlocks(bool blocks);
    void viewRate();
    QMenu *m_projectMenu = nullptr, *m_taskMenu = nullptr;
    QSet<QString> m_taskBlocks;
};

} // namespace orvia::modules::projects
