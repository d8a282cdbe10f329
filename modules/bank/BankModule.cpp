#include "modules/bank/BankModule.h"

#include "framework/registry/BillClassRegistry.h"
#include "modules/bank/areacodes/TTAC035Form.h"
#include "modules/bank/batches/TPayBatchForm.h"

namespace orvia::modules::bank {

void registerBankModule()
{
    RegisterBillClass(QStringLiteral("TCB011"), &TTCB011Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TCB011_2"), &TTCB011_2Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TCB011_2Wage"), &TTCB011_2WageForm::staticMetaObject);
    RegisterBillClass(QStringLiteral("TAC035"), &TTAC035Form::staticMetaObject);
}

} // namespace orvia::modules::bank
