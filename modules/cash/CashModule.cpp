/*
 * Binds the code of each cash-module window to the Qt meta-object of its class, and registers
 * makers that turn other bills into receipts and payments. A code is a key of its own: several
 * codes may share one class, and its number need not match the class name. The makers pass on four
 * of the codes bound here, so a changed receipt or payment code has to be changed in both places.
 */
#include "modules/cash/CashModule.h"

#include "framework/registry/BillClassRegistry.h"
#include "modules/cash/journals/TAccountBookExFrm.h"
#include "modules/cash/journals/TAccountBookEx_2Frm.h"
#include "modules/cash/reconciliation/TTCB014Unit_3Form.h"
#include "modules/cash/settlement/TTAF050Form.h"
#include "modules/cash/structure/TAccountManageFrm.h"
#include "modules/cash/accounts/TTAC009Form.h"
#include "modules/cash/accounts/TTAC011Form.h"
#include "modules/cash/accounts/TTAC010_1Form.h"
#include "modules/cash/accounts/TOwnerAccountForms.h"
#include "modules/cash/accounts/TAccountKeeperDialogs.h"
#include "modules/cash/fundtypes/TTCB016Form.h"
#include "modules/cash/transfers/TTCB007Form.h"
#include "modules/cash/kinds/TTAS025Form.h"
#include "modules/cash/kinds/TTAC008_1Form.h"
#include "modules/cash/terms/TTCB009Form.h"
#include "modules/cash/dutycentre/TTCB026Form.h"
#include "modules/cash/payments/PaymentRoutines.h"
#include "modules/cash/payments/TTCB002Form.h"
#include "modules/cash/applications/TTCB020Form.h"
#include "modules/cash/query/TTCB001Form.h"
#include "modules/cash/receipts/FundBillRoutines.h"
#include "modules/cash/receipts/TTCB001_CashForm.h"
#include "modules/cash/routines/FundBillMakers.h"
#include "modules/cash/reports/TTCB001ReportFormEx.h"
#include "modules/cash/reports/TReportTCB001_TCB002Form.h"
#include "modules/cash/reports/TTCB001_TCB002DeptForm.h"
#include "modules/cash/reports/TReportTypeStatisticsForms.h"
#include "modules/cash/reports/TTCB020ReportFormEx.h"
#include "modules/cash/reports/TPayMoney_ProjectReportFormEx.h"
#include "modules/cash/internal/TInternalBankForms.h"
#include "modules/cash/internal/TTCB017Form.h"
#include "modules/cash/internal/TTCB017_ReportForm.h"

namespace orvia::modules::cash {

// The bindings exist once this has run, so it has to be called before a window is looked up by one
// of these codes or a fund bill is made through the registered makers.
void registerCashModule()
{
    // The suffix tells the two receipt windows apart, _1 for cash and _2 for bank; the receipt
    // makers at the end rely on the same split. The code without a suffix opens a class of its
    // own.
    RegisterBillClass(QStringLiteral("TCB001_1"), &TTCB001_CashForm::staticMetaObject);
    RegisterBillClass(QStringLiteral("TCB001_2"), &TTCB001_BankForm::staticMetaObject);
    RegisterBillClass(QStringLiteral("TCB001"), &TTCB001Form::staticMetaObject);
    // The numbers cross here: code TCB002_2 opens TTCB002Form_1, while TCB002_1 opens TTCB002Form.
    // Matching them by name would swap the two payment windows.
    RegisterBillClass(QStringLiteral("TCB002_2"), &TTCB002Form_1::staticMetaObject);
    RegisterBillClass(QStringLiteral("TCB002_1"), &TTCB002Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TCB020"), &TTCB020Form::staticMetaObject);
    // These three codes have nothing in common with their class names, so the pairing can be read
    // from here alone. Each opens a different account book class.
    RegisterBillClass(QStringLiteral("ZJRJZ"), &TAccountBookExFrm::staticMetaObject);
    RegisterBillClass(QStringLiteral("XJRJZ"), &TAccountBookEx_1Frm::staticMetaObject);
    RegisterBillClass(QStringLiteral("SFMXZ"), &TAccountBookEx_2Frm::staticMetaObject);
    RegisterBillClass(QStringLiteral("TCB014"), &TTCB014Unit_3Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TAF050"), &TTAF050Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("YYZJCX"), &TAccountManageFrm::staticMetaObject);
    // The account pickers' maintenance button opens the accounts under their own keys.
    for (const char* code : {"TAC009", "JSRAccountGS1", "StandardAccountNoYH", "StandardAccountNoXJ", "shouKAccount_2", "shouKAccount_5", "TAC009_1",
                             "FuKAccountAffirm"})
        RegisterBillClass(QString::fromLatin1(code), &TTAC009Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TAC011"), &TTAC011Form::staticMetaObject);
    // Report codes are separate keys beside the bill codes: TCB001Report opens
    // TTCB001ReportFormEx, while TCB001 opens TTCB001Form.
    RegisterBillClass(QStringLiteral("TCB001Report"), &TTCB001ReportFormEx::staticMetaObject);
    RegisterBillClass(QStringLiteral("TCB001_002Report"), &TReportTCB001_TCB002Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TCB001_002_DeptReport"), &TTCB001_TCB002DeptForm::staticMetaObject);
    RegisterBillClass(QStringLiteral("TCB001_3Report"), &TReportTCB001_3Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TCB002_3Report"), &TReportTCB002_3Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TCB020Report"), &TTCB020ReportFormEx::staticMetaObject);
    RegisterBillClass(QStringLiteral("PayMoney_ProjectReport"), &TPayMoney_ProjectReportFormEx::staticMetaObject);
    // Crossed as well: code TAC010 opens the class with _1 in its name, and TAC010_1 opens the one
    // without.
    RegisterBillClass(QStringLiteral("TAC010"), &TTAC010_1Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TAC010_1"), &TTAC010Form::staticMetaObject);
    // These two classes register themselves through a static call of their own in place of a
    // RegisterBillClass line here.
    TTAC010_1RecyFormEx::RegisterDefinition();
    TTAC010_1RecyForm::RegisterDefinition();
    // In this loop and the next two, several codes lead to one class, so a further code for the
    // same window is one more list entry. The codes are plain ASCII, which fromLatin1 converts
    // unchanged; QStringLiteral can't be used on a loop variable.
    for (const char* code : {"TAC012", "JSRAccountWLDW1", "JSRAccountWLDW1_1"}) RegisterBillClass(QString::fromLatin1(code), &TTAC012Form::staticMetaObject);
    for (const char* code : {"TAC013", "JSRAccountYG1", "JSRAccountYG1_1"}) RegisterBillClass(QString::fromLatin1(code), &TTAC013Form::staticMetaObject);
    for (const char* code : {"TCB016", "TCB016_1"}) RegisterBillClass(QString::fromLatin1(code), &TTCB016Form::staticMetaObject);
    // Unlike the shared codes above, each TCB007 suffix has its own class; the fifth is registered
    // further down.
    RegisterBillClass(QStringLiteral("TCB007_1"), &TTCB007TXForm::staticMetaObject);
    RegisterBillClass(QStringLiteral("TCB007_2"), &TTCB007YHZHForm::staticMetaObject);
    RegisterBillClass(QStringLiteral("TCB007_3"), &TTCB007XJJJForm::staticMetaObject);
    RegisterBillClass(QStringLiteral("TCB007_4"), &TTCB007XJQKForm::staticMetaObject);
    RegisterBillClass(QStringLiteral("TAS025"), &TTAS025Form::staticMetaObject);
    // Both TAC008 codes open the same class, as the two TCB026 codes below do, so a change to
    // either class shows under both of its codes.
    RegisterBillClass(QStringLiteral("TAC008"), &TTAC008_1Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TAC008_3"), &TTAC008_1Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TCB009"), &TTCB009Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TCB026"), &TTCB026Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TCB026_2"), &TTCB026Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TCB017"), &TTCB017Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TCB017Report"), &TTCB017_ReportForm::staticMetaObject);
    RegisterBillClass(QStringLiteral("TCB007_5"), &TTCB007_5Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TCB002_4"), &TTCB002Form_4::staticMetaObject);
    // Receipts other bills make, in cash or by bank.
    for (const auto& [medium, kind] : {std::pair{FundMedium::Cash, "TCB001_1"}, {FundMedium::Bank, "TCB001_2"}})
        RegisterFundBillMaker(FundBillKind::Receipt, medium, [code = QString::fromLatin1(kind)](const TFundBillSource& source, QWidget* caller) {
            // The lambda owns its code as a QString, made when it is registered, because it is
            // kept after the loop variables are gone. A cash receipt, for example, passes
            // TCB001_1, the code bound above to TTCB001_CashForm.
            return MakeReceiptFromSource(code, source, caller);
        });
    // Payments other bills make (expense claims), in cash or by bank.
    for (const auto& [medium, kind] : {std::pair{FundMedium::Cash, "TCB002_1"}, {FundMedium::Bank, "TCB002_2"}})
        RegisterFundBillMaker(FundBillKind::Payment, medium, [code = QString::fromLatin1(kind)](const TFundBillSource& source, QWidget* caller) {
            // Works like the receipt maker with the payment codes: a bank payment passes TCB002_2
            // and so belongs to TTCB002Form_1, not to TTCB002Form.
            return MakePaymentFromSource(code, source, caller);
        });
}

} // namespace orvia::modules::cash
