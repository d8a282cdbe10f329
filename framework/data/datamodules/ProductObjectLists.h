#pragma once
// Which objects (bill kinds, reports, base-data kinds) the product may use:
// an object is in use when it is itself in use and belongs to a system of the
// product; it is stopped when the product's stopped-object table lists it.

#include <QString>

namespace orvia {

class TADOConnection;

// Comma lists of quoted object numbers ('1524','3205') for one product
// (given as a quoted SQL literal). An object that is in use but stopped is
// only in the stopped list. Database errors reach the caller.
void GetProductObjectLists(const QString& productNoList, QString& enabled, QString& stopped,
                           TADOConnection& connection);

// A product list that names no product (the login's "' '" where the account
// set files its systems under no product): every system counts as the product's.
bool IsBlankProductList(const QString& productNoList);

} // namespace orvia
