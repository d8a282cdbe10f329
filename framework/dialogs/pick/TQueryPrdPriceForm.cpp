/*
 * Runs a modal window of two linked grids over one database connection. OpenProductList reads the
 * products with their summed stock into m_rows, and showProducts rebuilds the upper grid from
 * those rows, so toggling the stock box does not read the products again. Making an upper row
 * current runs showPrices, which queries the depots of that product. OpenProductList has to run
 * before exec, because the constructor reads no data.
 */
#include "framework/dialogs/pick/TQueryPrdPriceForm.h"

#include "framework/data/bills/BillSql.h"
#include "framework/dialogs/pick/PlanPrices.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WaitCursor.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLocale>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace orvia {

namespace {
constexpr int IdRole = Qt::UserRole + 1;

QTableView* grid(const char* name, QStandardItemModel* model, QWidget* parent)
{
    auto* g = new QTableView(parent);
    g->setObjectName(QString::fromLatin1(name));
    g->setModel(model);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->verticalHeader()->hide();
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}

// The English locale groups thousands, so 1234.5 becomes "1,234.50"; the stock columns use
// QString::number and show "1234.50".
QString amount(double v) { return QLocale(QLocale::English).toString(v, 'f', 2); }
} // namespace

TQueryPrdPriceForm::TQueryPrdPriceForm(TADOConnection& connection, QStringList products, QWidget* parent)
    : QDialog(parent), m_connection(connection), m_list(std::move(products)), m_productModel(new QStandardItemModel(this)),
      m_priceModel(new QStandardItemModel(this))
{
    setObjectName(QStringLiteral("QueryPrdPriceForm"));
    setWindowTitle(QStringLiteral("商品价格查询窗"));
    resize(760, 520);
    auto* layout = new QVBoxLayout(this);
    m_products = grid("GridTBB030", m_productModel, this);
    m_prices = grid("GridDetail", m_priceModel, this);
    layout->addWidget(m_products, 1);
    layout->addWidget(m_prices, 1);
    m_stockOnly = new QCheckBox(QStringLiteral("显示有库存商品"), this);
    m_stockOnly->setObjectName(QStringLiteral("wwCheckBox1"));
    m_stockOnly->setChecked(true);
    layout->addWidget(m_stockOnly);
    // Connected after setChecked(true), so the initial tick does not run showProducts before the
    // products are read.
    connect(m_stockOnly, &QCheckBox::toggled, this, [this] { showProducts(); });
    // The selection model exists because grid() has already set the model. Setting another model
    // on the view would replace it and lose this connection, so showProducts clears and refills
    // the same model.
    connect(m_products->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { showPrices(); });
}

void TQueryPrdPriceForm::OpenProductList()
{
    m_rows.clear();
    QStringList marks;
    std::vector<std::pair<QString, Variant>> params;
    for (const QString& p : m_list) {
        // The number is the count of parameters so far, which keeps marks and values in step:
        // three products give ":p0,:p1,:p2" and the names p0, p1, p2.
        const QString name = QStringLiteral("p%1").arg(params.size());
        marks << u':' + name;
        params.emplace_back(name, Variant(p.trimmed()));
    }
    // An empty list would produce "IN ()", which is not valid SQL, so the query is skipped and the
    // grids stay empty.
    if (!marks.isEmpty()) {
        try {
            WaitCursor wait;
            // The outer join keeps products that have no TBC017 row; their sum is then null. Only
            // the placeholders are put into the text, the product numbers travel as parameters.
            auto rows = bills::openRows(
                m_connection,
                QStringLiteral("SELECT TAF068.PrdWithinNo, TAF068.PrdCode, TAF068.PrdNm, TAF068.FactNo, TAF068.PrdSpec, "
                               "SUM(TBC017.SepDepotStNum) AS DepotStNum FROM TAF068 "
                               "LEFT OUTER JOIN TBC017 ON TBC017.PrdWithinNo = TAF068.PrdWithinNo "
                               "WHERE TAF068.PrdWithinNo IN (%1) GROUP BY TAF068.PrdWithinNo, TAF068.PrdCode, "
                               "TAF068.PrdNm, TAF068.FactNo, TAF068.PrdSpec ORDER BY TAF068.PrdCode")
                    .arg(marks.join(u',')),
                params);
            // Fields are read by position, so the order of the SELECT columns and of the Product
            // members must change together with this.
            for (rows->First(); !rows->Eof(); rows->Next())
                m_rows.push_back({rows->Fields(0).AsString().trimmed(), rows->Fields(1).AsString(), rows->Fields(2).AsString(),
                                  rows->Fields(3).AsString(), rows->Fields(4).AsString(), rows->Fields(5).AsFloat()});
        } catch (const std::exception& e) {
            messageBox(this, QString::fromUtf8(e.what()), captionError(), MB_OK | MB_ICONERROR);
        }
    }
    // Also runs after an empty list or an error, so both grids get their headers.
    showProducts();
}

void TQueryPrdPriceForm::showProducts()
{
    // clear() drops the headers along with the rows, hence the labels are set again. It also
    // resets the current index without emitting currentChanged.
    m_productModel->clear();
    m_productModel->setHorizontalHeaderLabels({QStringLiteral("商品编码"), QStringLiteral("商品名称"), QStringLiteral("库存数量"),
                                               QStringLiteral("厂商编码"), QStringLiteral("规格")});
    for (const Product& p : m_rows) {
        // Drops a total of exactly 0 while the box is ticked; a negative total such as -2 stays
        // listed.
        if (m_stockOnly->isChecked() && p.stock == 0) continue;
        auto* code = new QStandardItem(p.code);
        // The product number has no column of its own. It rides on the code cell, where showPrices
        // looks it up whichever cell of the row is current.
        code->setData(p.id, IdRole);
        m_productModel->appendRow({code, new QStandardItem(p.name), new QStandardItem(QString::number(p.stock, 'f', 2)),
                                   new QStandardItem(p.factoryNo), new QStandardItem(p.model)});
    }
    // Setting the current index loads the prices through currentChanged. With no rows no signal
    // comes, so showPrices is called directly to empty the lower grid of the previous product's
    // prices.
    if (m_productModel->rowCount() > 0) m_products->setCurrentIndex(m_productModel->index(0, 0));
    else showPrices();
}

void TQueryPrdPriceForm::showPrices()
{
    m_priceModel->clear();
    m_priceModel->setHorizontalHeaderLabels(
        {QStringLiteral("仓库"), QStringLiteral("库存数量"), QStringLiteral("成本价"), QStringLiteral("计划价")});
    const QModelIndex at = m_products->currentIndex();
    // Without a current product the grid keeps its headers and no query is run.
    if (!at.isValid()) return;
    const QString product = m_productModel->index(at.row(), 0).data(IdRole).toString();
    try {
        // A depot without a planned price gets a blank cell, which keeps it distinct from a price
        // of 0.00.
        for (const DepotPrice& p : DepotPrices(m_connection, product, false))
            m_priceModel->appendRow({new QStandardItem(p.depotName), new QStandardItem(QString::number(p.stock, 'f', 2)),
                                     new QStandardItem(amount(p.costPrice)),
                                     new QStandardItem(p.plannedPrice ? amount(*p.plannedPrice) : QString())});
    } catch (const std::exception& e) {
        messageBox(this, QString::fromUtf8(e.what()), captionError(), MB_OK | MB_ICONERROR);
    }
}

// The form lives on the stack and exec blocks until it closes, so the connection, held by
// reference, must last for the call; the product list is copied.
void ShowProductPriceQuery(TADOConnection& connection, const QStringList& products, QWidget* parent)
{
    TQueryPrdPriceForm form(connection, products, parent);
    form.OpenProductList();
    form.exec();
}

} // namespace orvia
