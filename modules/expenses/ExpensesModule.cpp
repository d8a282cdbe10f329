#include "modules/expenses/ExpensesModule.h"

#include "framework/registry/BillClassRegistry.h"
#include "modules/expenses/applications/TTCA027Form.h"
#include "modules/expenses/claims/TTCA004Form.h"
#include "modules/expenses/sharedcost/TTCA007Frm.h"
#include "modules/expenses/sharedcost/TTCA007_1Frm.h"

namespace orvia::modules::expenses {

void registerExpensesModule()
{
    RegisterBillClass(QStringLiteral("TCA004"), &TTCA004Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TCA027"), &TTCA027Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TCA007"), &TTCA007Frm::staticMetaObject);
    RegisterBillClass(QStringLiteral("TCA007_1"), &TTCA007_1Frm::staticMetaObject);
}

} // namespace orvia::modules::expenses
