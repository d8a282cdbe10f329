/*
 * Shows a plan price beside each bill line through a calculated field fed from a price table held
 * in memory. Refresh fills m_prices for the products of the lines, and the OnCalcFields handler
 * looks each row's product up there, so calculating a row never queries the database.
 */
#include "modules/lending/common/TPlanPriceColumn.h"

#include "framework/data/bills/StockBillRoutines.h"
#include "platform/core/Currency.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/ui/grid/DBGrid.h"

namespace orvia::modules::lending {

TPlanPriceColumn::TPlanPriceColumn(TDataSet& lines, QString productField) : m_lines(lines), m_product(std::move(productField))
{
    TField* price = m_lines.FindField(QStringLiteral("TxPlanPrice"));
    if (!price) price = &m_lines.CreateField(QStringLiteral("TxPlanPrice"), ftCurrency, 0, fkCalculated);
    price->SetDisplayLabel(QStringLiteral("核算成本单价"));
    price->SetDisplayFormat(QStringLiteral("#,##0.00"));
    price->SetReadOnly(true);
    // Prices are keyed by trimmed product number. A product without a price shows null here,
    // whereas Price returns 0 for it.
    m_calc = m_lines.OnCalcFields.connect([this](TDataSet& rows) {
        TField* shown = rows.FindField(QStringLiteral("TxPlanPrice"));
        const TField* key = rows.FindField(m_product);
        if (!shown || !key) return;
        const auto found = m_prices.constFind(key->AsString().trimmed());
        shown->SetValue(found == m_prices.constEnd() ? Variant::null() : Variant(Currency::fromDouble(*found)));
    });
}

void TPlanPriceColumn::Refresh(TADOConnection& connection, const QString& depot, const TField* day, TDBGrid* grid)
{
    if (!m_lines.Active()) return;
    // Without a depot or a day no price can hold, so the old ones are dropped rather than left
    // standing for another depot.
    if (depot.trimmed().isEmpty() || !day || day->IsNull()) {
        m_prices.clear();
    } else {
        const auto prices = CalcTxPlanPrices(connection, depot.trimmed(), m_lines, m_product, day->AsDateTime());
        // A column out of sight asks nothing and keeps what it had.
        if (!prices) return;
        m_prices = *prices;
    }
    // The current row is recalculated and the grid repainted because m_prices changes without any
    // edit to the dataset.
    m_lines.RecalcCurrentRow();
    if (grid) grid->viewport()->update();
}

} // namespace orvia::modules::lending
