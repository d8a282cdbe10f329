/*
 * Shows the rows of a query supplied by the caller under a read-only heading that names company,
 * party and product. The constructor ties the grid to Rows through a data source while Rows is
 * still closed. SetQuery then looks up the names, fills the query's parameters and opens Rows, so
 * the grid has nothing to show before that call. Calling it again replaces the heading and the
 * rows.
 */
#include "framework/dialogs/THistbusiDialog.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/DatasetX.h"
#include "platform/db/Field.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/grid/DBGrid.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvia {

THistbusiDialog::THistbusiDialog(TADOConnection& connection, QWidget* parent) : QDialog(parent), m_connection(connection)
{
    setObjectName(QStringLiteral("HistbusiDialog"));
    setWindowTitle(QStringLiteral("历史销货"));
    resize(520, 300);
    auto* layout = new QVBoxLayout(this);
    auto* head = new QFormLayout;
    const auto shown = [this](const char* name) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QString::fromLatin1(name));
        edit->setReadOnly(true);
        return edit;
    };
    m_company = shown("edtComNo");
    m_party = new QComboBox(this);
    m_party->setObjectName(QStringLiteral("cbCAUnitNo"));
    m_party->setEnabled(false);
    m_product = shown("edtPrdWithinNo");
    head->addRow(QStringLiteral("公司:"), m_company);
    head->addRow(QStringLiteral("客户:"), m_party);
    head->addRow(QStringLiteral("商品:"), m_product);
    layout->addLayout(head);
    Rows.SetName(QStringLiteral("HistbusiRows"));
    auto* source = new TDataSource(this);
    source->setDataSet(&Rows);
    m_grid = new TDBGrid(this);
    m_grid->setObjectName(QStringLiteral("GridHistbusi"));
    m_grid->SetDataSource(source);
    m_grid->SetReadOnly(true);
    layout->addWidget(m_grid, 1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->button(QDialogButtonBox::Close)->setText(QStringLiteral("关闭"));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

// Takes the first field of the first row. When there is no row or the name is null, the key itself
// is returned, so the heading still shows which record was meant.
QString THistbusiDialog::nameOf(const QString& sql, const QString& key)
{
    auto rows = bills::openRows(m_connection, sql, {{QStringLiteral("Key"), Variant(key)}});
    return rows->IsEmpty() || rows->Fields(0).IsNull() ? key : rows->Fields(0).AsString().trimmed();
}

void THistbusiDialog::SetQuery(const QString& company, const QString& partyType, const QString& party, const QString& product,
                               const DateTime& businessDate, const QString& queryText)
{
    m_company->setText(nameOf(QStringLiteral("SELECT ComNm FROM TAF022 WHERE ComNo = :Key"), company));
    m_product->setText(nameOf(QStringLiteral("SELECT PrdNm FROM TAF068 WHERE PrdWithinNo = :Key"), product));
    m_party->clear();
    auto parties = bills::openRows(m_connection,
                                   QStringLiteral("SELECT SquareManNo, SquareManName FROM VAF120 WHERE SquareManTypeNo = :Key "
                                                  "ORDER BY SquareManCode"),
                                   {{QStringLiteral("Key"), Variant(partyType)}});
    // Each entry shows the name and carries the trimmed number as its data, which is what the
    // selection below searches for.
    for (parties->First(); !parties->Eof(); parties->Next())
        m_party->addItem(parties->Fields(1).AsString().trimmed(), parties->Fields(0).AsString().trimmed());
    // findData returns -1 for a party that is not among those of the type; the box then has no
    // selection.
    m_party->setCurrentIndex(m_party->findData(party));

    // Closed first because an earlier call may have left the rows open. The command text has to be
    // set before the parameters are looked up in it.
    Rows.Close();
    Rows.SetConnection(&m_connection);
    Rows.SetCommandText(queryText);
    // The values go in as parameters, in the order the query names them.
    const std::pair<const char*, Variant> values[] = {
        {"FComNo", Variant(company)}, {"FCAUnitNo", Variant(party)}, {"FPrdWithinNo", Variant(product)}, {"FOperationDt", Variant(businessDate)}};
    // Each value is matched by parameter name, so a query that leaves one of the four out simply
    // does not receive it.
    for (const auto& value : values)
        if (TParameter* p = Rows.Parameters().FindParam(QString::fromLatin1(value.first))) p->SetValue(value.second);
    Rows.Open();
    // Runs after Open, when the result's fields are there to be labelled, and takes the three
    // tables one after the other on the same rows.
    for (const char* table : {"TBC003", "TBC004", "TBB002"}) TDatasetTranslation(&Rows, 0).TranslateFields(QString::fromLatin1(table));
}

} // namespace orvia
