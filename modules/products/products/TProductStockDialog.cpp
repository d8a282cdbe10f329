/*
 * Lists the stock rows of the handed products per company and depot in a read-and-close dialog.
 * The constructor does the whole work: it builds the grid, opens the query on the caller's
 * connection and then labels the columns.
 */
#include "modules/products/products/TProductStockDialog.h"

#include "platform/db/Field.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/grid/DBGrid.h"

#include <QDialogButtonBox>
#include <QVBoxLayout>

namespace orvia::modules::products {

TProductStockDialog::TProductStockDialog(TADOConnection& connection, const QStringList& products, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TStorageQueryForm"));
    setWindowTitle(QStringLiteral("库存查询"));
    resize(640, 400);
    auto* layout = new QVBoxLayout(this);
    m_source = new TDataSource(this);
    m_source->setDataSet(&StockDataSet);
    gridStock = new TDBGrid(this);
    gridStock->setObjectName(QStringLiteral("gridStock"));
    gridStock->SetDataSource(m_source);
    layout->addWidget(gridStock, 1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);

    QStringList keys;
    // Each number is trimmed and quoted as an SQL literal, so two products A1 and B2 become a list
    // of two quoted values joined by a comma.
    for (const QString& p : products) keys << sql::quotedLiteral(p.trimmed());
    StockDataSet.SetConnection(&connection);
    // Without products the list becomes IN (NULL), which matches no row; an empty pair of brackets
    // would be a syntax error.
    StockDataSet.SetCommandText(
        QStringLiteral("SELECT S.PrdWithinNo, P.PrdNm, S.ComNo, C.ComNm, S.DepotNo, D.DepotName, S.SepDepotStNum "
                       "FROM TBC017 S LEFT OUTER JOIN TAF068 P ON P.PrdWithinNo = S.PrdWithinNo "
                       "LEFT OUTER JOIN TAF062 D ON D.DepotNo = S.DepotNo LEFT OUTER JOIN TAF022 C ON C.ComNo = S.ComNo "
                       "WHERE S.PrdWithinNo IN (%1) ORDER BY S.PrdWithinNo, S.ComNo, S.DepotNo")
            .arg(keys.isEmpty() ? QStringLiteral("NULL") : keys.join(u',')));
    StockDataSet.Open();
    const std::pair<const char*, const char*> labels[] = {{"PrdWithinNo", "商品编码"}, {"PrdNm", "商品名称"}, {"ComNo", "公司编码"},
                                                          {"ComNm", "公司名称"},     {"DepotNo", "仓库编码"}, {"DepotName", "仓库名称"},
                                                          {"SepDepotStNum", "库存数量"}};
    // The labels come after Open, when the result's fields can be found; a name that is not found
    // is passed over.
    for (const auto& [field, label] : labels)
        if (TField* f = StockDataSet.FindField(QString::fromLatin1(field))) f->SetDisplayLabel(QString::fromUtf8(label));
}

} // namespace orvia::modules::products
