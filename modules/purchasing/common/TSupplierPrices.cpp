/*
 * Answers price questions from one copy of TAF090 that is read at the first call with a connection
 * and never refreshed, so later changes to the table do not show in the same object. Offered tells
 * a missing price from a price of 0; Price returns 0 for both.
 */
#include "modules/purchasing/common/TSupplierPrices.h"

#include "platform/db/Field.h"

namespace orvia::modules::purchasing {

bool TSupplierPrices::read(TADOConnection* connection)
{
    // Without a connection nothing is marked as read, so a later call that brings one still loads
    // the rows.
    if (!m_read && connection) {
        m_rows.SetConnection(connection);
        m_rows.SetCommandText(QStringLiteral("SELECT SplNo, PrdWithinNo, Prc FROM TAF090 ORDER BY ID"));
        m_rows.Open();
        m_read = true;
    }
    return m_rows.Active();
}

std::optional<Currency> TSupplierPrices::Offered(TADOConnection* connection, const QString& supplier, const QString& product)
{
    if (supplier.isEmpty() || !read(connection) ||
        !m_rows.Locate(QStringLiteral("SplNo;PrdWithinNo"), {Variant(supplier), Variant(product)}))
        return std::nullopt;
    const TField& price = m_rows.FieldByName(QStringLiteral("Prc"));
    if (price.IsNull()) return std::nullopt;
    return price.AsCurrency();
}

Currency TSupplierPrices::Price(TADOConnection* connection, const QString& supplier, const QString& product)
{
    if (!read(connection)) return {};
    // The rows are in ID order, so where several match, the one with the lowest ID gives the
    // price.
    const bool found = supplier.isEmpty() ? m_rows.Locate(QStringLiteral("PrdWithinNo"), Variant(product))
                                          : m_rows.Locate(QStringLiteral("SplNo;PrdWithinNo"), {Variant(supplier), Variant(product)});
    if (!found) return {};
    const TField& price = m_rows.FieldByName(QStringLiteral("Prc"));
    return price.IsNull() ? Currency() : price.AsCurrency();
}

} // namespace orvia::modules::purchasing
