#include "modules/lending/LendingModule.h"

#include "framework/registry/BillClassRegistry.h"
#include "modules/lending/lendout/TTBC009Form.h"

namespace orvia::modules::lending {

void registerLendingModule()
{
    RegisterBillClass(QStringLiteral("TBC009"), &TTBC009Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TBC009_3"), &TTBC009_3Form::staticMetaObject);
}

} // namespace orvia::modules::lending
