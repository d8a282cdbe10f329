#pragma once
// The demo's outside origin: another account set of the same data server,
// made beside the demo as a demo of its own, registered in the demo as the
// origin its purchase receipts and sales deliveries are imported from, so
// that an import can be tried at once.

#include "platform/db/drivers/Driver.h"

#include <QString>

namespace orvia::seed {

// The name of the account set a demo imports from.
QString demoOriginAccountSet(const QString& demo);

// Registers `originAccountSet` in the demo as an account-set origin (signed on
// as the data server, so no password) and links the receipts and deliveries
// to it. One transaction.
void seedDemoOrigin(db::Connection& demo, const QString& originAccountSet);

} // namespace orvia::seed
