/*
 * Shows the serial numbers of one product that one depot still holds, in a read-only grid. The
 * registered routine builds the window on the stack, passes on the owner's data module, runs
 * OpenListNos and then shows the window. That order matters, because the query takes its
 * connection from the data module.
 */
#include "modules/lending/serials/TDepotListNoStockFrm.h"

#include "framework/data/datamodules/TvqDM.h"
#include "framework/registry/TVQMethodRegist.h"
#include "platform/db/Field.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/grid/DBGrid.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvia::modules::lending {

std::function<int(TDepotListNoStockFrm&)> TDepotListNoStockFrm::RunWindow;

TDepotListNoStockFrm::TDepotListNoStockFrm(QWidget* parent) : TvqDialog(parent)
{
    setObjectName(QStringLiteral("TDepotListNoStockFrm"));
    setWindowTitle(QStringLiteral("序列号查看"));
    LabelCaption()->setText(QStringLiteral("序列号查看"));
    btnCancel()->setText(QStringLiteral("关闭"));
    m_source = new TDataSource(this);
    m_source->setDataSet(&ListNoDataSet);
    auto* box = new QVBoxLayout(ClientArea());
    m_grid = new TDBGrid(ClientArea());
    m_grid->setObjectName(QStringLiteral("ListNoGrid"));
    m_grid->SetDataSource(m_source);
    m_grid->SetReadOnly(true);
    box->addWidget(m_grid);
}

void TDepotListNoStockFrm::OpenListNos(const QString& depot, const QString& product)
{
    // Closing first lets the same window be asked about another depot or product. Without a data
    // module the list stays closed and the grid empty.
    ListNoDataSet.Close();
    if (!DataModule()) return;
    ListNoDataSet.SetConnection(&DataModule()->DBConn);
    // With 1 for a movement in and -1 for one out, a number that came, left and came back sums to
    // 1 - 1 + 1 = 1 and is listed, while one that came and left sums to 0 and drops out. The outer
    // joins keep numbers whose product or depot has no master row.
    ListNoDataSet.SetCommandText(QStringLiteral(
        "SELECT S.PrdWithinNo, P.PrdNm, S.DepotNo, D.DepotName, S.ListNo, SUM(S.OutInMark) AS LeaveNum FROM VBC025_02 S "
        "LEFT OUTER JOIN TAF068 P ON P.PrdWithinNo = S.PrdWithinNo LEFT OUTER JOIN TAF062 D ON D.DepotNo = S.DepotNo "
        "WHERE S.DepotNo = :Depot AND S.PrdWithinNo = :Prd GROUP BY S.PrdWithinNo, P.PrdNm, S.DepotNo, D.DepotName, S.ListNo "
        "HAVING SUM(S.OutInMark) > 0 ORDER BY S.ListNo DESC"));
    ListNoDataSet.Parameters().ParamByName(QStringLiteral("Depot")).SetValue(depot.trimmed());
    ListNoDataSet.Parameters().ParamByName(QStringLiteral("Prd")).SetValue(product.trimmed());
    ListNoDataSet.Open();
    for (const auto& [field, label] : {std::pair{"PrdNm", "商品名称"}, std::pair{"DepotName", "仓库名称"}, std::pair{"ListNo", "序列号"}})
        ListNoDataSet.FieldByName(QString::fromLatin1(field)).SetDisplayLabel(QString::fromUtf8(label));
    for (const char* hidden : {"PrdWithinNo", "DepotNo", "LeaveNum"}) ListNoDataSet.FieldByName(QString::fromLatin1(hidden)).SetVisible(false);
}

void TDepotListNoStockFrm::Register()
{
    TVQMethodRegist::RegisterMethod<void(QWidget*, const QString&, const QString&)>(
        QStringLiteral("TDepotListNoStockFrm"), [](QWidget* owner, const QString& depot, const QString& product) {
            TDepotListNoStockFrm window;
            // An owner that is null or no TvqRootForm passes on no data module.
            if (auto* form = qobject_cast<TvqRootForm*>(owner)) window.setDataModule(form->DataModule());
            window.OpenListNos(depot, product);
            if (RunWindow) RunWindow(window);
            else window.ShowModal();
        });
}

} // namespace orvia::modules::lending
