#include "modules/purchasing/PurchasingModule.h"

#include "framework/registry/BillClassRegistry.h"
#include "modules/purchasing/orders/TTBA001Form.h"
#include "modules/purchasing/plans/TTBA013Form.h"
#include "modules/purchasing/requisitions/TTBA010Form.h"
#include "modules/purchasing/states/TTAF110Form.h"

namespace orvia::modules::purchasing {

void registerPurchasingModule()
{
    RegisterBillClass(QStringLiteral("TBA001"), &TTBA001Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TBA013"), &TTBA013Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TBA010"), &TTBA010Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TAF110"), &TTAF110Form::staticMetaObject);
}

} // namespace orvia::modules::purchasing
