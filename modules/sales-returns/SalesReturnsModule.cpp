/*
 * Ties bill codes to the form classes that show them by handing the registry each class's
 * meta-object. Two codes, TBC003_5 and TBC001_4, lead to the same class.
 */
#include "modules/sales-returns/SalesReturnsModule.h"

#include "framework/registry/BillClassRegistry.h"
#include "modules/sales-returns/related/TTBC003_5Form.h"
#include "modules/sales-returns/returns/TTBC003_2ExForm.h"
#include "modules/sales-returns/returns/TTBC003_2Form.h"
#include "modules/sales-returns/service/TTBC003_ChargeForm.h"

namespace orvia::modules::sales_returns {

void registerSalesReturnsModule()
{
    // A meta-object can create objects through Q_INVOKABLE constructors only, so a form added here
    // needs one, as TTBC003_5Form has.
    RegisterBillClass(QStringLiteral("TBC003_2"), &TTBC003_2Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TBC003_2Ex"), &TTBC003_2ExForm::staticMetaObject);
    RegisterBillClass(QStringLiteral("TBC003_5"), &TTBC003_5Form::staticMetaObject);
    // The paired purchase return is kept by its inter-company return and shown with it.
    RegisterBillClass(QStringLiteral("TBC001_4"), &TTBC003_5Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TBC003_4"), &TTBC003_ChargeForm::staticMetaObject);
}

} // namespace orvia::modules::sales_returns
