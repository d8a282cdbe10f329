#include "modules/purchasing/common/TSupplierPrices.h"

#include "platform/db/Field.h"

namespace orvia::modules::purchasing {

Currency TSupplierPrices::Price(TADOConnection* connection, const QString& supplier, const QString& product)
{
    if (!m_read && connection) {
        m_rows.SetConnection(connection);
        m_rows.SetCommandText(QStringLiteral("SELECT SplNo, PrdWithinNo, Prc FROM TAF090 ORDER BY ID"));
        m_rows.Open();
        m_read = true;
    }
    if (!m_rows.Active()) return {};
    const bool found = supplier.isEmpty() ? m_rows.Locate(QStringLiteral("PrdWithinNo"), Variant(product))
                                          : m_rows.Locate(QStringLiteral("SplNo;PrdWithinNo"), {Variant(supplier), Variant(product)});
    if (!found) return {};
    const TField& price = m_rows.FieldByName(QStringLiteral("Prc"));
    return price.IsNull() ? Currency() : price.AsCurrency();
}

} // namespace orvia::modules::purchasing
