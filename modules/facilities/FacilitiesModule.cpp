/*
 * Enters eight facility and metering forms in the bill class registry under their bill codes. It
 * hands over each class's Qt metaobject, so no form is built here.
 */
#include "modules/facilities/FacilitiesModule.h"

#include "framework/registry/BillClassRegistry.h"
#include "modules/facilities/desk/TTDG003Form.h"
#include "modules/facilities/kinds/TTDG001Form.h"
#include "modules/facilities/metering/TMeteringCodeForms.h"
#include "modules/facilities/metering/TTCG003Form.h"
#include "modules/facilities/metering/TTCG004Form.h"
#include "modules/facilities/registration/TTDG008Form.h"
#include "modules/facilities/uses/TTDG007Form.h"

namespace orvia::modules::facilities {

// The code is the class name without its first T and the ending Form: TTDG001Form goes under
// TDG001. A form needs Q_OBJECT of its own, or staticMetaObject would be that of its base class.
void registerFacilitiesModule()
{
    RegisterBillClass(QStringLiteral("TDG001"), &TTDG001Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TDG003"), &TTDG003Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TDG007"), &TTDG007Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TDG008"), &TTDG008Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TCG001"), &TTCG001Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TCG002"), &TTCG002Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TCG003"), &TTCG003Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TCG004"), &TTCG004Form::staticMetaObject);
}

} // namespace orvia::modules::facilities
