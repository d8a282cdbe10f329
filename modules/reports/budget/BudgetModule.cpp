#include "modules/reports/budget/BudgetModule.h"

#include "framework/registry/BillClassRegistry.h"
#include "modules/reports/budget/registration/TTAF220Form.h"

namespace orvia::modules::budget {

void registerBudgetModule()
{
    for (const char* code : {"TAF220", "TAF220_1", "TAF220_2"})
        RegisterBillClass(QString::fromLatin1(code), &TTAF220Form::staticMetaObject);
}

} // namespace orvia::modules::budget
