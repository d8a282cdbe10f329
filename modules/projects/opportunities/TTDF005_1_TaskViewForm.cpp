/*
 * Lists tasks without a taker in a read-only grid. FormShow calls LoadTasks, which builds the
 * query from ProjNos, so the opener fills that list before showing the form or calls LoadTasks
 * again after a change. Each opening of Tasks sets its captions and visible columns through
 * AfterOpen.
 */
#include "modules/projects/opportunities/TTDF005_1_TaskViewForm.h"

#include "modules/projects/common/ShownColumns.h"
#include "platform/db/Field.h"
#include "platform/ui/grid/DBGrid.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace orvia::modules::projects {

TTDF005_1_TaskViewForm::TTDF005_1_TaskViewForm(TADOConnection& connection, QWidget* parent) : TvqDialog(parent), m_connection(connection)
{
    setObjectName(QStringLiteral("TDF005_1_TaskViewForm"));
    setWindowTitle(QStringLiteral("未安排任务"));
    m_grid = new TDBGrid(ClientArea());
    m_grid->setObjectName(QStringLiteral("GridTasks"));
    m_grid->SetReadOnly(true);
    m_grid->SetFrozenCols(1);
    m_grid->SetDataSet(&Tasks);
    (new QVBoxLayout(ClientArea()))->addWidget(m_grid);
    Tasks.SetConnection(&connection);
    Tasks.AfterOpen.add([this](TDataSet& rows) {
        SetDisplayLabels(rows, QStringLiteral("VDF003"));
        ShowOnlyColumns(rows, {{"ProjNo", "商机号"}, {"TaskNo", "任务号"}, {"TaskExp", "任务说明"}});
    });
    btnCancel()->setText(QStringLiteral("关闭"));
    SetModalSize(QPoint(640, 420));
}

// Tasks is a member and is destroyed before the base class deletes the child grid, so the grid
// must let go of it first.
TTDF005_1_TaskViewForm::~TTDF005_1_TaskViewForm() { m_grid->SetDataSet(nullptr); }

void TTDF005_1_TaskViewForm::LoadTasks()
{
    QString sqlText = QStringLiteral("SELECT T.ProjNo, T.TakeOnManNo, T.TaskNo, T.TaskExp FROM TDF003 T INNER JOIN TDF005 P ON P.ProjNo = T.ProjNo "
                                     "WHERE P.ProjTypeNo = 'A' AND COALESCE(T.TakeOnManNo, '') = ''");
    // The opportunities' numbers go as parameters.
    QStringList marks;
    for (qsizetype i = 0; i < ProjNos.size(); ++i) marks << QStringLiteral(":P%1").arg(i);
    // Without numbers the condition is left out altogether, since an empty IN () is not valid SQL.
    if (!marks.isEmpty()) sqlText += QStringLiteral(" AND T.ProjNo IN (%1)").arg(marks.join(u','));
    Tasks.Close();
    Tasks.SetCommandText(sqlText + QStringLiteral(" ORDER BY T.ProjNo, T.TaskNo"));
    // The parameters are named by the command text, so they are filled after it is set and before
    // Open.
    for (qsizetype i = 0; i < ProjNos.size(); ++i) Tasks.Parameters().ParamByName(QStringLiteral("P%1").arg(i)).SetValue(Variant(ProjNos[i]));
    Tasks.Open();
}

void TTDF005_1_TaskViewForm::FormShow()
{
    TvqDialog::FormShow();
    LoadTasks();
}

} // namespace orvia::modules::projects
