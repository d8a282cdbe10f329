/*
 * Enters two form classes in the bill class registry under their kinds, passing only their
 * meta-objects, so no form is built here.
 */
#include "modules/reports/userfunctions/UserFunctionsModule.h"

#include "framework/registry/BillClassRegistry.h"
#include "modules/reports/userfunctions/TTAF150Form.h"
#include "modules/reports/userfunctions/TTAF151Form.h"

namespace orvia::modules::userfunctions {

void registerUserFunctionsModule()
{
    RegisterBillClass(QStringLiteral("TAF150"), &TTAF150Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TAF151"), &TTAF151Form::staticMetaObject);
}

} // namespace orvia::modules::userfunctions
