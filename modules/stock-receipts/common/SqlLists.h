#pragma once
// A list of keys bound as parameters of an IN list, each item a value of its own.

#include "framework/data/bills/BillSql.h"

#include <QStringList>

namespace orvia::modules::stock_receipts {

// ":P0,:P1,…" for the items of the list, their arguments added (names from `prefix`).
QString ListParams(const QStringList& list, bills::SqlArgs& args, const QString& prefix = QStringLiteral("P"));

} // namespace orvia::modules::stock_receipts
