/*
 * Shows the viewers stored for one report in a read-only grid beside a department tree that
 * narrows the rows, and lets a permitted operator replace the list. Execute sets the report and
 * loads the rows before it either opens the dialog or goes straight to the choice. A confirmed
 * choice is stored and the rows are loaded again; the dialog then opens unless it is already open.
 * Rows and filter share the one Viewers dataset, so a reload has to apply the tree's current
 * department again.
 */
#include "modules/reports/budget/viewers/TTAF220_ViewManListFrm.h"

#include "modules/reports/budget/rights/ReportRights.h"
#include "modules/reports/budget/rights/ViewerChoice.h"
#include "modules/reports/budget/viewers/ViewerRows.h"

#include "framework/data/datamodules/TvqDM.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace orvia::modules::budget {

TTAF220_ViewManListFrm::TTAF220_ViewManListFrm(QWidget* parent) : TvqDialog(parent)
{
    setObjectName(QStringLiteral("TAF220_ViewManListFrm"));
    setWindowTitle(QStringLiteral("报表权限列表"));
    auto* row = new QHBoxLayout(ClientArea());
    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel(QStringLiteral("部门"), ClientArea()));
    DeptTreeView = new QTreeWidget(ClientArea());
    DeptTreeView->setObjectName(QStringLiteral("DeptTreeView"));
    DeptTreeView->setHeaderHidden(true);
    left->addWidget(DeptTreeView);
    auto* right = new QVBoxLayout;
    right->addWidget(new QLabel(QStringLiteral("查看人"), ClientArea()));
    GridViewers = new TDBGrid(ClientArea());
    GridViewers->setObjectName(QStringLiteral("GridViewers"));
    GridViewers->SetReadOnly(true);
    auto* source = new TDataSource(this);
    source->setDataSet(&Viewers);
    GridViewers->SetDataSource(source);
    right->addWidget(GridViewers);
    row->addLayout(left, 1);
    row->addLayout(right, 2);
    BtnSet = AddButton(QStringLiteral("BtnSet"), QStringLiteral("设置"));
    btnCancel()->setText(QStringLiteral("退出"));
    connect(BtnSet, &QPushButton::clicked, this, &TTAF220_ViewManListFrm::ChooseViewers);
    connect(btnCancel(), &QPushButton::clicked, this, [this] { setModalResult(mrCancel); });
    connect(DeptTreeView, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (item) FilterByDepartment(item->data(0, Qt::UserRole).toString());
    });
}

bool TTAF220_ViewManListFrm::Execute(const QString& reportNo, bool maySet)
{
    Initialize();
    m_report = reportNo.trimmed();
    BtnSet->setVisible(maySet);
    // ChooseViewers answers nothing, so m_shown carries its outcome: after a cancelled choice or a
    // failed store it is still false, and Execute answers false.
    m_shown = false;
    LoadViewers();
    if (!ReportViewerList(DataModule()->DBConn, m_report).trimmed().isEmpty()) {
        show();
        return true;
    }
    if (maySet) {
        ChooseViewers();
        return m_shown;
    }
    messageBox(this, QStringLiteral("该报表没有设置查看人。"), captionHint(), MB_OK | MB_ICONINFORMATION);
    return false;
}

int TTAF220_ViewManListFrm::show()
{
    // While m_showing is set, a choice made from the button only reloads the rows instead of
    // opening the dialog a second time. m_shown stays true after closing.
    m_showing = m_shown = true;
    setModalResult(mrNone);
    const int result = runModal ? runModal(*this) : ShowModal();
    m_showing = false;
    return result;
}

void TTAF220_ViewManListFrm::LoadViewers()
{
    TADOConnection& c = DataModule()->DBConn;
    FillViewerRows(c, ViewersOfList(ReportViewerList(c, m_report)), Viewers);
    GridViewers->Columns().RebuildFromFields(Viewers);
    // The tree is filled on the first load only, so a reload keeps the selected department.
    if (DeptTreeView->topLevelItemCount() == 0) FillDepartmentTree(c, *DeptTreeView);
    if (QTreeWidgetItem* node = DeptTreeView->currentItem()) FilterByDepartment(node->data(0, Qt::UserRole).toString());
}

// Department 12 gives the pattern '%/12/%', which keeps the path /1/12/30/ and drops /1/112/. The
// root's "-1" and an empty number leave the filter off.
void TTAF220_ViewManListFrm::FilterByDepartment(const QString& deptNo)
{
    if (!Viewers.Active()) return;
    Viewers.SetFiltered(false);
    if (deptNo.isEmpty() || deptNo == u"-1") return;
    // The department's whole branch: its number anywhere in the path, as a whole key.
    Viewers.SetFilter(QStringLiteral("NoPath like %1").arg(sql::quotedLiteral(QStringLiteral("%/") + deptNo + QStringLiteral("/%"))));
    Viewers.SetFiltered(true);
}

void TTAF220_ViewManListFrm::ChooseViewers()
{
    const ListChoice choose = chooseOperators ? chooseOperators : ViewerChoice(this, QStringLiteral("设置查看人"));
    // The preset comes from the stored list, not from the grid, because the grid leaves out IDs
    // that match no operator.
    const std::optional<QStringList> chosen = choose(ViewersOfList(ReportViewerList(DataModule()->DBConn, m_report)));
    // No value means cancelled. An empty list is a real choice and goes on to be stored.
    if (!chosen) return;
    try {
        SaveViewers(*chosen);
    } catch (const std::exception& e) {
        const auto* own = dynamic_cast<const Exception*>(&e);
        messageBox(this, own ? own->message() : QString::fromUtf8(e.what()), captionError(), MB_OK | MB_ICONERROR);
        return;
    }
    LoadViewers();
    if (!m_showing) show();
}

void TTAF220_ViewManListFrm::SaveViewers(const QStringList& loginIds)
{
    ReportRights(DataModule()->DBConn).ChangeViewers({m_report}, loginIds, ViewerChange::Replace);
}

} // namespace orvia::modules::budget
