/*
 * Confirms supplier and price for the open lines of purchase plans in two steps. LoadPlans fills
 * DataSetSP with the lines and must run before Sure. Sure in step one sums the ticked lines into
 * one row a product in DataSetPrice and notes each line's key in m_lines. Sure in step two checks
 * the supplier and prices, then sends the noted keys with their product's price to the server in
 * one call. The plan tables are not written before that call.
 */
#include "modules/purchasing/plans/TTBA013_KForm.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/bills/BillSql.h"
#include "platform/db/Field.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"

#include <QFormLayout>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace orvia::modules::purchasing {

namespace {

// Deletes from the front until nothing is left; First puts the cursor on a row again before each
// Delete.
void emptyRows(TDataSet& rows)
{
    while (!rows.IsEmpty()) {
        rows.First();
        rows.Delete();
    }
}

// Builds one page, a supplier choice above a grid, and hands both controls back through the
// reference parameters. Pages are stacked in the order of the calls, and setStep relies on that
// order.
QWidget* stepPage(QStackedWidget* steps, TDBGrid*& grid, TDataSource* source, const QString& gridName, TvqLookUpComboBox2*& supplier,
                  const QString& supplierName, const QString& caption)
{
    auto* page = new QWidget(steps);
    auto* column = new QVBoxLayout(page);
    auto* row = new QFormLayout;
    supplier = new TvqLookUpComboBox2(page);
    supplier->setObjectName(supplierName);
    supplier->setDispatchCode(QStringLiteral("TAF071_3"));
    row->addRow(caption, supplier);
    column->addLayout(row);
    grid = new TDBGrid(page);
    grid->setObjectName(gridName);
    grid->SetDataSource(source);
    column->addWidget(grid, 1);
    steps->addWidget(page);
    return page;
}

} // namespace

TTBA013_KForm::TTBA013_KForm(TADOConnection& connection, QWidget* parent) : TvqDialog(parent), m_connection(connection)
{
    setObjectName(QStringLiteral("TBA013_KForm"));
    setWindowTitle(QStringLiteral("确认价格"));
    resize(640, 420);
    // With batch locking, posted ticks stay in the client's cache. The dialog never applies the
    // batch; its results reach the server through writeConfirmedPrices.
    DataSetSP.SetLockType(ltBatchOptimistic);
    m_srcLines = new TDataSource(this);
    m_srcLines->setDataSet(&DataSetSP);
    m_srcPrices = new TDataSource(this);
    m_srcPrices->setDataSet(&DataSetPrice);
    m_steps = new QStackedWidget(ClientArea());
    (new QVBoxLayout(ClientArea()))->addWidget(m_steps);
    stepPage(m_steps, m_gridSP, m_srcLines, QStringLiteral("gridSP"), m_filter, QStringLiteral("vqDBLookUpComboBox21"),
             QStringLiteral("供应商:"));
    stepPage(m_steps, m_gridPrice, m_srcPrices, QStringLiteral("GridPrice"), m_target, QStringLiteral("SquareManNo"),
             QStringLiteral("目标供应商:"));
    m_filter->setToolTip(QStringLiteral("按供应商筛选"));
    m_target->setToolTip(QStringLiteral("确认供应商"));
    // Step one: only the lines of the chosen supplier; the target supplier follows it.
    connect(m_filter, &TvqLookUpComboBox2::VQOnChange, this, [this] {
        const QString supplier = m_filter->Value();
        // The target follows the filter even when the filter is cleared. It is then empty too, and
        // checkConfirmation refuses it until a supplier is picked.
        m_target->SetValue(supplier);
        // A choice of S01 gives SquareManNo = 'S01'. An empty choice clears the text and switches
        // filtering off below, so lines of all suppliers show.
        DataSetSP.SetFilter(supplier.isEmpty() ? QString() : QStringLiteral("SquareManNo = '%1'").arg(supplier));
        DataSetSP.SetFiltered(!supplier.isEmpty());
    });
    // The price list lives in memory and has no query behind it, so its fields are made by hand
    // before CreateDataSet. The string field gets a size of 20, the numeric ones 0.
    for (const auto& [field, caption, type] : {std::tuple{"PrdWithinNo", "商品", ftString}, {"Num", "数量", ftFloat},
                                               {"Price", "单价", ftCurrency}, {"TxSum", "金额", ftCurrency},
                                               {"ConsultCost", "参考价格", ftCurrency}})
        DataSetPrice.CreateField(QString::fromLatin1(field), type, type == ftString ? 20 : 0).SetDisplayLabel(QString::fromUtf8(caption));
    DataSetPrice.CreateDataSet();
    // Price stays the one field open to typing. Code that fills the others has to lift the
    // read-only flag first, as moveToPriceList and the price handler do.
    for (const char* fixed : {"PrdWithinNo", "Num", "TxSum", "ConsultCost"}) DataSetPrice.FieldByName(QString::fromLatin1(fixed)).SetReadOnly(true);
    // A price typed gives the product's amount.
    m_priceLink = DataSetPrice.FieldByName(QStringLiteral("Price")).OnChange.connect([this](TField& price) {
        TField& sum = DataSetPrice.FieldByName(QStringLiteral("TxSum"));
        sum.SetReadOnly(false);
        if (price.IsNull()) sum.SetValue(Variant::null());
        else sum.SetAsCurrency(price.AsCurrency() * Currency::fromDouble(DataSetPrice.FieldByName(QStringLiteral("Num")).AsFloat()));
        sum.SetReadOnly(true);
    });
    btnCancel()->setText(QStringLiteral("取消"));
    connect(btnCancel(), &QPushButton::clicked, this, [this] { setModalResult(mrCancel); });
    m_sure = AddButton(QStringLiteral("btSure"), QStringLiteral("下一步"));
    connect(m_sure, &QPushButton::clicked, this, [this] { Sure(); });
}

// Starts the dialog over for another set of plans: the filter is off, the lines are read anew, the
// price list and m_lines are emptied, and step one shows.
void TTBA013_KForm::LoadPlans(const QStringList& plans)
{
    DataSetSP.SetFiltered(false);
    DataSetSP.Close();
    DataSetSP.SetConnection(&m_connection);
    // Lines orders took nothing from, each by its key.
    QStringList marks;
    // The plan numbers are bound as parameters; the statement text takes just their markers. Two
    // plans give IN (:P0,:P1).
    for (int i = 0; i < plans.size(); ++i) marks << QStringLiteral(":P%1").arg(i);
    // A null AddupTurnNum counts as zero taken. With no plans the list becomes IN (NULL), which
    // matches no row, so the query still opens with its fields. Mark is a constant 0 column, so
    // each load starts unticked.
    DataSetSP.SetCommandText(QStringLiteral(
        "SELECT L.BlNo, L.RowMark, L.PrdWithinNo, P.PrdNm, L.Num, COALESCE(L.Num, 0) - COALESCE(L.AddupTurnNum, 0) AS MayTurnNum, "
        "L.Price, L.SquareManNo, 0 AS Mark FROM TBA014 L LEFT OUTER JOIN TAF068 P ON P.PrdWithinNo = L.PrdWithinNo "
        "WHERE L.BlKindNo = 'TBA013' AND L.BlNo IN (%1) AND COALESCE(L.AddupTurnNum, 0) <= 0 ORDER BY L.PrdWithinNo, L.BlNo, L.RowMark")
                                 .arg(plans.isEmpty() ? QStringLiteral("NULL") : marks.join(u',')));
    for (int i = 0; i < plans.size(); ++i) DataSetSP.Parameters().ParamByName(QStringLiteral("P%1").arg(i)).SetValue(Variant(plans[i]));
    DataSetSP.Open();
    const std::pair<const char*, const char*> labels[] = {{"Mark", " "},         {"PrdNm", "商品名称"}, {"Num", "计划量"},
                                                          {"MayTurnNum", "可采购量"}, {"Price", "单价"},   {"SquareManNo", "供应商"}};
    for (const auto& [field, caption] : labels) DataSetSP.FieldByName(QString::fromLatin1(field)).SetDisplayLabel(QString::fromUtf8(caption));
    // The key fields are hidden, not left out: gatherTicked reads BlNo, RowMark and PrdWithinNo
    // from each ticked row.
    for (const char* hidden : {"BlNo", "RowMark", "PrdWithinNo"}) DataSetSP.FieldByName(QString::fromLatin1(hidden)).SetVisible(false);
    emptyRows(DataSetPrice);
    m_lines.clear();
    setStep(1);
}

// Runs over a clone, so the cursor the user sees in the grid stays where it is. Stored product
// numbers are trimmed before comparing while the argument is not, so pass it without padding.
void TTBA013_KForm::Tick(const QString& product, bool on)
{
    TDataSet rows;
    rows.Clone(DataSetSP);
    for (rows.First(); !rows.Eof(); rows.Next())
        if (rows.FieldByName(QStringLiteral("PrdWithinNo")).AsString().trimmed() == product) {
            rows.Edit();
            rows.FieldByName(QStringLiteral("Mark")).SetValue(Variant(on ? 1 : 0));
            rows.Post();
        }
}

void TTBA013_KForm::Sure()
{
    if (m_step == 1) {
        // Gathers anew on each press. An empty m_lines afterwards means no line was ticked, and
        // the dialog stays in step one.
        moveToPriceList();
        if (m_lines.empty()) {
            MessageBox(this, QStringLiteral("请勾选需要确认价格的商品！"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
            return;
        }
        setStep(2);
        return;
    }
    if (!checkConfirmation()) return;
    // The refusal is caught here because Sure also runs from a button's signal, and Qt does not
    // support exceptions leaving a slot. The dialog keeps its prices for another try.
    try {
        writeConfirmedPrices();
    } catch (const std::exception& e) {
        MessageBox(this, QString::fromUtf8(e.what()), QStringLiteral("错误"), MB_OK | MB_ICONERROR);
        return;
    }
    setModalResult(mrOk);
}

// The target supplier's listed price for the product, or null when no supplier is chosen or none
// is listed. With several rows the first one counts.
Variant TTBA013_KForm::consultPrice(const QString& product) const
{
    const QString supplier = m_target->Value();
    if (supplier.isEmpty()) return Variant::null();
    auto offered = bills::openRows(m_connection, QStringLiteral("SELECT Prc FROM TAF090 WHERE SplNo = :S AND PrdWithinNo = :P"),
                                   {{QStringLiteral("S"), Variant(supplier)}, {QStringLiteral("P"), Variant(product)}});
    return offered->IsEmpty() ? Variant::null() : offered->Fields(0).Value();
}

void TTBA013_KForm::moveToPriceList()
{
    // The gathered values are the dialog's own writes: the fields open for them only.
    const QStringList fixed{QStringLiteral("PrdWithinNo"), QStringLiteral("Num"), QStringLiteral("TxSum"), QStringLiteral("ConsultCost")};
    for (const QString& f : fixed) DataSetPrice.FieldByName(f).SetReadOnly(false);
    gatherTicked();
    for (const QString& f : fixed) DataSetPrice.FieldByName(f).SetReadOnly(true);
}

void TTBA013_KForm::gatherTicked()
{
    emptyRows(DataSetPrice);
    m_lines.clear();
    // A tick still being edited is posted first, or the clone below would not see it.
    if (DataSetSP.State() == dsEdit) DataSetSP.Post();
    struct Gathered {
        double num = 0;
        Variant price;
    };
    // The map orders by product number, and so the price list comes out in that order.
    std::map<QString, Gathered> products;
    TDataSet rows;
    rows.Clone(DataSetSP);
    for (rows.First(); !rows.Eof(); rows.Next()) {
        if (rows.FieldByName(QStringLiteral("Mark")).AsInteger() == 0) continue;
        const QString product = rows.FieldByName(QStringLiteral("PrdWithinNo")).AsString().trimmed();
        Gathered& g = products[product];
        g.num += rows.FieldByName(QStringLiteral("Num")).AsFloat();
        // The first price found among a product's lines is proposed. Lines of 5 without a price, 3
        // at 2.00 and 4 at 2.50 give a quantity of 12, a price of 2.00 and an amount of 24.00.
        if (g.price.isNull() && !rows.FieldByName(QStringLiteral("Price")).IsNull()) g.price = rows.FieldByName(QStringLiteral("Price")).Value();
        m_lines[product] << rows.FieldByName(QStringLiteral("BlNo")).AsString().trimmed() + u'|' +
                                rows.FieldByName(QStringLiteral("RowMark")).AsString();
    }
    for (const auto& [product, g] : products) {
        DataSetPrice.Append();
        DataSetPrice.FieldByName(QStringLiteral("PrdWithinNo")).SetValue(Variant(product));
        // Num goes in ahead of Price because setting Price fires the handler that multiplies the
        // two.
        DataSetPrice.FieldByName(QStringLiteral("Num")).SetValue(Variant(g.num));
        DataSetPrice.FieldByName(QStringLiteral("Price")).SetValue(g.price);
        DataSetPrice.FieldByName(QStringLiteral("ConsultCost")).SetValue(consultPrice(product));
        DataSetPrice.Post();
    }
    DataSetPrice.First();
}

bool TTBA013_KForm::checkConfirmation()
{
    // A price typed but not yet posted is posted now, so that the clone below checks it too.
    if (DataSetPrice.State() == dsEdit || DataSetPrice.State() == dsInsert) DataSetPrice.Post();
    if (m_target->Value().isEmpty()) {
        MessageBox(this, QStringLiteral("请选择供应商！"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    TDataSet rows;
    rows.Clone(DataSetPrice);
    // A missing price is refused, a price of zero is not.
    for (rows.First(); !rows.Eof(); rows.Next())
        if (rows.FieldByName(QStringLiteral("Price")).IsNull()) {
            MessageBox(this, QStringLiteral("请填完选中商品的单价！"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
            return false;
        }
    return true;
}

void TTBA013_KForm::writeConfirmedPrices()
{
    // The lines by their keys with their product's price; a product taken off the list keeps its lines.
    QStringList rows;
    TDataSet prices;
    prices.Clone(DataSetPrice);
    for (prices.First(); !prices.Eof(); prices.Next()) {
        const QString product = prices.FieldByName(QStringLiteral("PrdWithinNo")).AsString().trimmed();
        const QString price = prices.FieldByName(QStringLiteral("Price")).AsCurrency().toString();
        // The reference price is read again here, since the target supplier may have changed after
        // the list was gathered.
        const Variant consult = consultPrice(product);
        const QString reference = consult.isNull() ? QString() : consult.toCurrency().toString();
        for (const QString& line : m_lines[product]) rows << line + u'|' + price + u'|' + reference;
    }
    // When the products were all taken off the list there is nothing to send, and the dialog still
    // closes with mrOk.
    if (rows.isEmpty()) return;
    bills::callProcedure(m_connection, QStringLiteral("ConfirmPlanPrices;1"),
                         {{QStringLiteral("@Rows"), rows.join(u';')}, {QStringLiteral("@SquareManNo"), m_target->Value()}});
}

void TTBA013_KForm::setStep(int step)
{
    m_step = step;
    // Steps count from 1 and pages from 0.
    m_steps->setCurrentIndex(step - 1);
    m_sure->setText(step == 1 ? QStringLiteral("下一步") : QStringLiteral("确定"));
}

} // namespace orvia::modules::purchasing
