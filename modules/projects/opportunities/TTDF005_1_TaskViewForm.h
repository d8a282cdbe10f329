#pragma once
// "未安排任务": the tasks of opportunities that nobody has taken on yet (no
// taker, or an empty one), read only; the opener may limit them to some
// opportunities. Tasks of projects and service demands are not shown.

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/forms/TvqDialog.h"

#include <QStringList>

namespace orvia {
class TDBGrid;
}

namespace orvia::modules::projects {

class TTDF005_1_TaskViewForm : public TvqDialog {
    Q_OBJECT
public:
    explicit TTDF005_1_TaskViewForm(TADOConnection& connection, QWidget* parent = nullptr);
    ~TTDF005_1_TaskViewForm() override;

    // The opportunities whose tasks are shown; none: every opportunity.
    QStringList ProjNos;
    TADODataSet Tasks;
    void LoadTasks();

protected:
    void FormShow() override;

private:
    TADOConnection& m_connection;
    TDBGrid* m_grid = nullptr;
};

} // namespace orvia::modules::projects
