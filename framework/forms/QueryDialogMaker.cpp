/*
 * Keeps one maker for the whole program in a function-local static, empty until a dialog is
 * registered.
 */
#include "framework/forms/QueryDialogMaker.h"

namespace orvia {

namespace {
QueryDialogMaker& maker()
{
    static QueryDialogMaker registered;
    return registered;
}
} // namespace

void SetQueryDialogMaker(QueryDialogMaker make) { maker() = std::move(make); }

const QueryDialogMaker& RegisteredQueryDialogMaker() { return maker(); }

} // namespace orvia
