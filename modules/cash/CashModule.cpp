#include "modules/cash/CashModule.h"

#include "framework/registry/BillClassRegistry.h"
#include "modules/cash/journals/TAccountBookExFrm.h"
#include "modules/cash/journals/TAccountBookEx_2Frm.h"
#include "modules/cash/reconciliation/TTCB014Unit_3Form.h"
#include "modules/cash/settlement/TTAF050Form.h"
#include "modules/cash/kinds/TTAS025Form.h"
#include "modules/cash/terms/TTCB009Form.h"
#include "modules/cash/dutycentre/TTCB026Form.h"
#include "modules/cash/payments/TTCB002Form.h"
#include "modules/cash/query/TTCB001Form.h"
#include "modules/cash/receipts/TTCB001_CashForm.h"

namespace orvia::modules::cash {

void registerCashModule()
{
    RegisterBillClass(QStringLiteral("TCB001_1"), &TTCB001_CashForm::staticMetaObject);
    RegisterBillClass(QStringLiteral("TCB001_2"), &TTCB001_BankForm::staticMetaObject);
    RegisterBillClass(QStringLiteral("TCB001"), &TTCB001Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TCB002_2"), &TTCB002Form_1::staticMetaObject);
    RegisterBillClass(QStringLiteral("TCB002_1"), &TTCB002Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("ZJRJZ"), &TAccountBookExFrm::staticMetaObject);
    RegisterBillClass(QStringLiteral("XJRJZ"), &TAccountBookEx_1Frm::staticMetaObject);
    RegisterBillClass(QStringLiteral("SFMXZ"), &TAccountBookEx_2Frm::staticMetaObject);
    RegisterBillClass(QStringLiteral("TCB014"), &TTCB014Unit_3Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TAF050"), &TTAF050Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TAS025"), &TTAS025Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TCB009"), &TTCB009Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TCB026"), &TTCB026Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TCB026_2"), &TTCB026Form::staticMetaObject);
}

} // namespace orvia::modules::cash
