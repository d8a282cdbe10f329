/*
 * Lets the user tick which unfinished lines of one sales order are stopped and sends the outcome
 * to the server in a single call. LoadBill must run first: it opens both line datasets for the
 * order, lays out the grids and shows only the pages that have lines. Ticks change the datasets
 * alone. SaveStopMarks posts a pending edit, sorts the lines of each page into stopped and
 * released, and passes the four lists with the order number. The OK button closes the dialog only
 * if that call does not throw.
 */
#include "modules/sales/dialogs/TTBB001Dialog.h"

#include "framework/data/bills/BillSql.h"
#include "modules/sales/common/SalesGridParts.h"
#include "platform/db/Field.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"

#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace orvia::modules::sales {

namespace {

// Joins the RowMark of the rows whose mark equals `stopped` behind a leading -1. If rows 12 and 15
// match, the result is "-1,12,15"; with no match or a closed dataset it is "-1", so the list is
// never empty.
QString marks(TDataSet& ds, bool stopped)
{
    QStringList out{QStringLiteral("-1")};
    if (!ds.Active()) return out.join(u',');
    TDataSet view;
    // The walk runs on a clone, so the current row of the grid does not move.
    view.Clone(ds);
    for (view.First(); !view.Eof(); view.Next()) {
        const TField& mark = view.FieldByName(QStringLiteral("StopUseMark"));
        // A null mark counts as not stopped, so each row falls into exactly one of the two lists
        // made with true and false.
        if ((!mark.IsNull() && mark.AsBoolean()) == stopped) out << view.FieldByName(QStringLiteral("RowMark")).AsString();
    }
    return out.join(u',');
}

} // namespace

TTBB001Dialog::TTBB001Dialog(TADOConnection& connection, QWidget* parent) : TvqDialog(parent), m_connection(connection)
{
    setObjectName(QStringLiteral("TBB001Dialog"));
    setWindowTitle(QStringLiteral("停止执行设置"));
    LabelCaption()->setText(QStringLiteral("停止执行设置"));
    auto* box = new QVBoxLayout(ClientArea());
    m_pages = new QTabWidget(ClientArea());
    m_pages->setObjectName(QStringLiteral("PageControl1"));
    box->addWidget(m_pages);
    const auto page = [&](const char* name, const char* caption, TADODataSet& ds, TDataSource*& src) {
        src = new TDataSource(this);
        src->setDataSet(&ds);
        auto* grid = new TDBGrid(m_pages);
        grid->setObjectName(QString::fromLatin1(name));
        grid->SetDataSource(src);
        m_pages->addTab(grid, QString::fromUtf8(caption));
        return grid;
    };
    // The order of these two calls fixes the page numbers that LoadBill relies on: 0 for goods, 1
    // for services.
    m_goodsGrid = page("GridDetail", "商品明细", dataSetResultDetail, m_goodsSource);
    m_serviceGrid = page("DBGridEh1", "服务收入明细", DataSetTBB025, m_serviceSource);
    m_ok = AddButton(QStringLiteral("BitBtnOK"), QStringLiteral("确定"));
    connect(m_ok, &QPushButton::clicked, this, [this] {
        // Exceptions must not leave a Qt slot. A refusal is shown here, and the dialog stays open
        // with the ticks as they were.
        try {
            SaveStopMarks();
            setModalResult(mrOk);
        } catch (const std::exception& e) {
            MessageBox(this, QString::fromUtf8(e.what()), QStringLiteral("提示"), MB_OK | MB_ICONERROR);
        }
    });
}

void TTBB001Dialog::open(TADODataSet& ds, const QString& sql)
{
    // Closed first, so that LoadBill can be called again for another order.
    ds.Close();
    ds.SetConnection(&m_connection);
    // Batch locking keeps posted rows in the local recordset, so neither the zeros below nor the
    // user's ticks go to the views; SetSalesOrderStops gets them instead.
    ds.SetLockType(ltBatchOptimistic);
    ds.SetCommandText(sql);
    // The parameter comes from the command text, so it can be set only after that.
    ds.Parameters().ParamByName(QStringLiteral("BlNo")).SetValue(Variant(m_billNo));
    ds.Open();
    // The mark is the only thing changed here, in the dataset only.
    for (ds.First(); !ds.Eof(); ds.Next()) {
        TField& mark = ds.FieldByName(QStringLiteral("StopUseMark"));
        if (mark.IsNull()) {
            ds.Edit();
            mark.SetValue(Variant(0));
            ds.Post();
        }
    }
    ds.First();
}

void TTBB001Dialog::LoadBill(const QString& billNo)
{
    // Kept before the queries open, because open() binds it; SaveStopMarks sends the same number
    // later.
    m_billNo = billNo.trimmed();
    // Quantities never executed read 0: such lines are offered too.
    open(dataSetResultDetail, QStringLiteral("SELECT StopUseMark, RowNo, PrdNm, PrdCode, FactNo, MainMeasUnitName, MainNum, Price, TxSum, "
                                             "Taxrate, UnTxSum, Tax, WholePrdNm, XHNum, JCNum, AddupTurnNum, WholeRowMark, RowMark, "
                                             "BlNo, PrdWithinNo FROM VBB002 WHERE BlKindNo = 'TBB001' AND BlNo = :BlNo "
                                             "AND MainNum > XHNum + JCNum ORDER BY RowNo"));
    // A service line of 5 with 4 executed is listed, with 5 executed it is not. For goods, shipped
    // and lent quantities count together: 10 with 6 shipped and 4 lent is left out.
    open(DataSetTBB025, QStringLiteral("SELECT StopUseMark, RowNo, ServiceChargeName, MainMeasUnitName, Num, Price, TxSum, Taxrate, "
                                       "UnTxSum, Tax, AddupTurnInNum, ID, BlKindNo, BlNo, RowMark, ServiceChargeNo FROM VBB025 "
                                       "WHERE BlNo = :BlNo AND Num > AddupTurnInNum ORDER BY RowNo"));
    // Laid out only now, since LayOutColumns needs the fields of an open dataset. The mark is the
    // one column left writable.
    LayOutColumns(*m_goodsGrid, {{"StopUseMark", "停止", 50}, {"RowNo", "行号", 50, nullptr, true}, {"PrdNm", "商品", 160, nullptr, true},
                                 {"MainMeasUnitName", "单位", 60, nullptr, true}, {"MainNum", "数量", 70, nullptr, true},
                                 {"Price", "单价", 80, nullptr, true}, {"TxSum", "金额", 90, nullptr, true},
                                 {"WholePrdNm", "成套商品", 120, nullptr, true}, {"XHNum", "已出货数量", 80, nullptr, true},
                                 {"JCNum", "借出数量", 80, nullptr, true}});
    LayOutColumns(*m_serviceGrid, {{"StopUseMark", "停止", 50}, {"RowNo", "行号", 50, nullptr, true},
                                   {"ServiceChargeName", "服务项目", 160, nullptr, true}, {"Num", "数量", 70, nullptr, true},
                                   {"Price", "单价", 80, nullptr, true}, {"TxSum", "金额", 90, nullptr, true},
                                   {"AddupTurnInNum", "已执行数量", 80, nullptr, true}});
    const bool goods = !dataSetResultDetail.IsEmpty(), services = !DataSetTBB025.IsEmpty();
    m_pages->setTabVisible(0, goods);
    m_pages->setTabVisible(1, services);
    // Without goods lines the first page is hidden, so the services page is brought to the front.
    if (!goods && services) m_pages->setCurrentIndex(1);
    // With no line on either page there is nothing to save.
    m_ok->setEnabled(goods || services);
}

void TTBB001Dialog::SaveStopMarks()
{
    // A tick still in the edit buffer has to be posted, or the clones read by marks() would miss
    // it.
    for (TADODataSet* ds : {&dataSetResultDetail, &DataSetTBB025})
        if (ds->Active() && (ds->State() == dsEdit || ds->State() == dsInsert)) ds->Post();
    // Releases are sent along with the stops, so that a tick taken away reaches the server too.
    bills::callProcedure(m_connection, QStringLiteral("SetSalesOrderStops;1"),
                         {{QStringLiteral("@BlNo"), Variant(m_billNo)},
                          {QStringLiteral("@GoodsStops"), Variant(marks(dataSetResultDetail, true))},
                          {QStringLiteral("@GoodsReleases"), Variant(marks(dataSetResultDetail, false))},
                          {QStringLiteral("@ServiceStops"), Variant(marks(DataSetTBB025, true))},
                          {QStringLiteral("@ServiceReleases"), Variant(marks(DataSetTBB025, false))}});
}

} // namespace orvia::modules::sales
