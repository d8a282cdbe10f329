/*
 * Turns the single-grid query dialog into a master and detail pair. The new upper grid takes over
 * the inherited DataSource, so the base class's query, record count and choice work on the bills,
 * while the inherited gridResult is bound to a second source for the detail rows. Both tab
 * controls share a splitter, and two actions enlarge one side at the expense of the other, each
 * disabling the other action meanwhile.
 */
#include "framework/forms/query/TvqMasterDetailQueryDialog.h"

#include "framework/forms/TRule.h"
#include "platform/db/DataSet.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/grid/DBGrid.h"

#include <QAction>
#include <QLayout>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

namespace orvia {

TvqMasterDetailQueryDialog::TvqMasterDetailQueryDialog(QWidget* parent) : TvqQueryDialog(parent)
{
    setObjectName(QStringLiteral("vqMasterDetailQueryDialog"));
    ResultPageControl = new QTabWidget(PanMain);
    ResultPageControl->setObjectName(QStringLiteral("ResultPageControl"));
    ResultSheet = new QWidget(ResultPageControl);
    ResultSheet->setObjectName(QStringLiteral("ResultSheet"));
    auto* l = new QVBoxLayout(ResultSheet);
    l->setContentsMargins(0, 0, 0, 0);
    DBGridEh1 = new TDBGrid(ResultSheet);
    DBGridEh1->setObjectName(QStringLiteral("DBGridEh1"));
    DBGridEh1->SetReadOnly(true);
    DBGridEh1->SetRowSelect(true);
    l->addWidget(DBGridEh1);
    ResultPageControl->addTab(ResultSheet, QStringLiteral("单据记录"));
    DBGridEh1->SetDataSource(DataSource);

    DataSourceDetail = new TDataSource(this);
    DataSourceDetail->setObjectName(QStringLiteral("DataSourceDetail"));
    // The base constructor bound this grid to DataSource; from here on it follows the detail
    // source that SetDetailDataSet fills.
    gridResult->SetDataSource(DataSourceDetail);
    // The base constructor made a double click here accept the dialog. That now belongs to the
    // bills grid, so a double click on a detail row must not close it.
    disconnect(gridResult, &QAbstractItemView::doubleClicked, this, nullptr);
    connect(DBGridEh1, &QAbstractItemView::doubleClicked, this, &TvqQueryDialog::ChooseOk);
    GridPageControl->setTabText(0, QStringLiteral("明细记录"));

    Splitter1 = new QSplitter(Qt::Vertical, PanMain);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    Splitter1->setHandleWidth(3);
    // The tab control leaves the layout of PanMain before the splitter adopts it; the filter strip
    // stays in that layout, above the splitter.
    PanMain->layout()->removeWidget(GridPageControl);
    Splitter1->addWidget(ResultPageControl);
    Splitter1->addWidget(GridPageControl);
    Splitter1->setSizes({300, 147});
    static_cast<QVBoxLayout*>(PanMain->layout())->addWidget(Splitter1, 1);
    // The filter bar is built once, at a showing, for the grid set by then, so this choice belongs
    // in the constructor.
    SetFilterGrid(DBGridEh1);

    actHideMastPan = new QAction(this);
    actHideMastPan->setObjectName(QStringLiteral("actHideMastPan"));
    actHideMastPan->setToolTip(QStringLiteral("最大化明细列表"));
    ActHideDetailPan = new QAction(this);
    ActHideDetailPan->setObjectName(QStringLiteral("ActHideDetailPan"));
    ActHideDetailPan->setToolTip(QStringLiteral("最大化主表"));
    addAction(actHideMastPan);
    addAction(ActHideDetailPan);
    connect(ActHideDetailPan, &QAction::triggered, this, &TvqMasterDetailQueryDialog::toggleDetail);
    connect(actHideMastPan, &QAction::triggered, this, &TvqMasterDetailQueryDialog::toggleMaster);
}

void TvqMasterDetailQueryDialog::SetDetailDataSet(TDataSet* dataSet) { DataSourceDetail->setDataSet(dataSet); }

void TvqMasterDetailQueryDialog::MoveRowNoFirst()
{
    TDBGridColumns& columns = gridResult->Columns();
    for (int i = 0; i < columns.Count(); ++i)
        if (columns.Items(i).FieldName().compare(u"RowNo", Qt::CaseInsensitive) == 0) {
            // Once moved, the column is item 0, which is why the width is set there. The indexes
            // have shifted, so the loop must end here; without such a column nothing changes.
            columns.Items(i).SetIndex(0);
            columns.Items(0).SetWidth(36);
            gridResult->SetFrozenCols(1);
            return;
        }
}

void TvqMasterDetailQueryDialog::FormShow()
{
    // The base call may run the opening query and load the saved layout of gridResult, so the
    // column is moved only afterwards.
    TvqQueryDialog::FormShow();
    MoveRowNoFirst();
}

void TvqMasterDetailQueryDialog::ShowRecordCount()
{
    if (DataSource->DataSet() && DataSource->DataSet()->Active())
        ResultPageControl->setTabText(0, QStringLiteral("单据记录数：") + QString::number(DataSource->DataSet()->RecordCount()));
}

void TvqMasterDetailQueryDialog::toggleDetail()
{
    QList<int> sizes = Splitter1->sizes();
    // A height below 2 counts as collapsed, because the other branch asks for 1 pixel. With no
    // saved height the starting 147 is used.
    if (GridPageControl->height() < 2) {
        sizes[1] = m_savedHeight > 0 ? m_savedHeight : 147;
        ActHideDetailPan->setToolTip(QStringLiteral("最大化主表"));
        actHideMastPan->setEnabled(true);
    } else {
        m_savedHeight = GridPageControl->height();
        // The pixels given up go to the bills, so the sum stays the same: 300 and 147 become 446
        // and 1.
        sizes[0] += sizes[1] - 1;
        sizes[1] = 1;
        ActHideDetailPan->setToolTip(GetPhrase(1103));
        actHideMastPan->setEnabled(false);
    }
    Splitter1->setSizes(sizes);
}

void TvqMasterDetailQueryDialog::toggleMaster()
{
    if (ResultPageControl->isVisible()) {
        // The detail is reopened before the bills disappear, otherwise neither grid would have
        // room.
        if (GridPageControl->height() < 2) toggleDetail();
        ResultPageControl->hide();
        actHideMastPan->setToolTip(QStringLiteral("显示主表列表"));
        ActHideDetailPan->setEnabled(false);
    } else {
        ResultPageControl->show();
        actHideMastPan->setToolTip(QStringLiteral("最大化明细列表"));
        ActHideDetailPan->setEnabled(true);
    }
}

} // namespace orvia
