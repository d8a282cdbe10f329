#include "modules/purchasing/PurchasingModule.h"

#include "framework/registry/BillClassRegistry.h"
#include "modules/purchasing/orders/TTBA001Form.h"
#include "modules/purchasing/plans/TTBA013Form.h"

namespace orvia::modules::purchasing {

void registerPurchasingModule()
{
    RegisterBillClass(QStringLiteral("TBA001"), &TTBA001Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TBA013"), &TTBA013Form::staticMetaObject);
}

} // namespace orvia::modules::purchasing
