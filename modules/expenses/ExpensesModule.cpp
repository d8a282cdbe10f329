/*
 * Pairs the codes of expense bills, settings and reports with Qt meta-objects of the form classes,
 * by one run of calls to the bill class registry. The pairs are plain data: no form is built here
 * and nothing is kept in this module. A class may stand under several codes, and a code need not
 * match its class name, so look a form up by its code in this list instead of deriving one from
 * the other.
 */
#include "modules/expenses/ExpensesModule.h"

#include "framework/registry/BillClassRegistry.h"
#include "modules/expenses/budgets/TTAC003Form.h"
#include "modules/expenses/budgets/TTCA002Form.h"
#include "modules/expenses/budgets/TTCA010Form.h"
#include "modules/expenses/budgets/links/TBudgetLinkForms.h"
#include "modules/expenses/applications/TTCA027Form.h"
#include "modules/expenses/claims/TTCA004Form.h"
#include "modules/expenses/quotas/TTCA029Form.h"
#include "modules/expenses/sharedcost/TTCA007Frm.h"
#include "modules/expenses/sharedcost/TTCA007_1Frm.h"
#include "modules/expenses/settings/TTAC001Form.h"
#include "modules/expenses/travel/TTCA024Form.h"
#include "modules/expenses/travel/TTCA021Form.h"
#include "modules/expenses/travel/TravelLevelForms.h"
#include "modules/expenses/settings/TTAC004Form.h"
#include "modules/expenses/settings/TTAC022Form.h"
#include "modules/expenses/settings/TTAC026_1Form.h"
#include "modules/expenses/settings/TTAC021Form.h"
#include "modules/expenses/settings/TTAC024Form.h"
#include "modules/expenses/reports/TApportionedReports.h"
#include "modules/expenses/reports/TReportTCA004Ex.h"
#include "modules/expenses/reports/TReportTCA027From.h"
#include "modules/expenses/reports/TTReportTCA029From.h"
#include "modules/expenses/reports/TTCA002_01ReportForm.h"

namespace orvia::modules::expenses {

// No code occurs twice in the list, so no entry depends on another having run before it. Keep it
// that way when adding one, or the outcome would hang on how the registry treats a repeated code.
void registerExpensesModule()
{
    // staticMetaObject is a static member that moc generates, so its address can be taken without
    // an instance and stays valid for the whole run.
    RegisterBillClass(QStringLiteral("TCA004"), &TTCA004Form::staticMetaObject);
    // Reports share the registry with the bills, so the suffix is what keeps TCA004Report apart
    // from the bill TCA004 itself.
    RegisterBillClass(QStringLiteral("TCA004Report"), &TReportTCA004Ex::staticMetaObject);
    RegisterBillClass(QStringLiteral("TCA004_BXFYReport"), &TReportTCA004_BXFYForm::staticMetaObject);
    RegisterBillClass(QStringLiteral("TCA004_FTFYReport"), &TReportTCA004_FTFYForm::staticMetaObject);
    RegisterBillClass(QStringLiteral("TCA004_JTFYReport"), &TTCA004_JTFYReport::staticMetaObject);
    RegisterBillClass(QStringLiteral("TCA027Report"), &TReportTCA027From::staticMetaObject);
    RegisterBillClass(QStringLiteral("TCA029Report"), &TTReportTCA029From::staticMetaObject);
    RegisterBillClass(QStringLiteral("TCA002_01Report"), &TTCA002_01ReportForm::staticMetaObject);
    RegisterBillClass(QStringLiteral("TCA002Report"), &TTCA002ReportForm::staticMetaObject);
    RegisterBillClass(QStringLiteral("TCA002"), &budgets::TTCA002Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TCA010"), &budgets::TTCA010Form::staticMetaObject);
    // Both codes lead to one class, so the meta-object alone cannot tell which was asked for. The
    // loop variable is a const char*, hence fromLatin1: QStringLiteral takes nothing but a
    // literal.
    for (const char* code : {"TAC003", "TAC003_2"}) RegisterBillClass(QString::fromLatin1(code), &budgets::TTAC003Form::staticMetaObject);
    // The class is entered under the suffixed code alone; plain TAC002 has no entry here.
    RegisterBillClass(QStringLiteral("TAC002_1"), &budgets::TTAC002Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TAC005"), &budgets::TTAC005Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TAC007"), &budgets::TTAC007Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TCA027"), &TTCA027Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TCA007"), &TTCA007Frm::staticMetaObject);
    RegisterBillClass(QStringLiteral("TCA007_1"), &TTCA007_1Frm::staticMetaObject);
    RegisterBillClass(QStringLiteral("TAC024"), &settings::TTAC024Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TAC021"), &settings::TTAC021Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TAC004"), &settings::TTAC004Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TCA024"), &TTCA024Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TCA029"), &TTCA029Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TCA017"), &TTCA017Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TCA019"), &TTCA019Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TCA021"), &TTCA021Form::staticMetaObject);
    // Here the suffix is in the class name and not in the code, the reverse of TAC002_1.
    RegisterBillClass(QStringLiteral("TAC026"), &settings::TTAC026_1Form::staticMetaObject);
    for (const char* code : {"TAC022", "TAC022_CHILD"}) RegisterBillClass(QString::fromLatin1(code), &settings::TTAC022Form::staticMetaObject);
    // A further variant of this form needs just its code in the braces, as long as the same class
    // serves it.
    for (const char* code : {"TAC001", "TAC001_1", "TAC001_2", "TAC001_10"})
        RegisterBillClass(QString::fromLatin1(code), &settings::TTAC001Form::staticMetaObject);
}

} // namespace orvia::modules::expenses
