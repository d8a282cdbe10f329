#pragma once
// The two-valued marks that are set on many rows at once (a product's
// inspection or serial-number management, a category's planned mark, a
// leaf class's service-equipment mark ...): only the columns listed here
// are written, each to 0 or 1, the rows named by their key as parameters.
// Clearing serial-number management clears the products' serial group in
// the same statement.

#include "framework/data/ado/TADOConnection.h"

#include <QString>
#include <QStringList>

namespace orvia::modules::products {

// Queues, on the connection's open transaction (or runs), the update of the
// mark on the keyed rows; raises for a column that is no batch mark of the table.
void updateMarks(TADOConnection& connection, const QString& table, const QString& column, bool value, const QStringList& keys);
// The key column of a table whose marks are set in batches (empty for another table).
QString markKeyField(const QString& table);

} // namespace orvia::modules::products
