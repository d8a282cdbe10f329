#include "modules/bank/BankModule.h"

#include "framework/registry/BillClassRegistry.h"
#include "modules/bank/areacodes/TTAC035Form.h"
#include "modules/bank/batches/TPayBatchForm.h"
#include "modules/bank/ledger/TTCB033Form.h"
#include "modules/bank/records/TTCB013Form_Bank.h"

namespace orvia::modules::bank {

void registerBankModule()
{
    RegisterBillClass(QStringLiteral("TCB011"), &TTCB011Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TCB011_2"), &TTCB011_2Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TCB011_2Wage"), &TTCB011_2WageForm::staticMetaObject);
    RegisterBillClass(QStringLiteral("TAC035"), &TTAC035Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TCB013"), &TTCB013Form_Bank::staticMetaObject);
    RegisterBillClass(QStringLiteral("WYTZ"), &TTCB033Form::staticMetaObject);
    // The supplier batches' file management: "TCB011" names the supplier form, so it has a code of its own.
    RegisterBillClass(QStringLiteral("TCB011_Manage"), &TTCB011Form_CreatePayFileManage::staticMetaObject);
}

} // namespace orvia::modules::bank
