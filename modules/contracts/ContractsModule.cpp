/*
 * Links the bill codes of the contracts module to their form classes in the shared registry, and
 * adds the module's picker routines. What is handed over is each class's Qt meta object, not a
 * form. The one function here has to run before these codes are looked up.
 */
#include "modules/contracts/ContractsModule.h"

#include "framework/registry/BillClassRegistry.h"
#include "modules/contracts/codes/ContractCodeForms.h"
#include "modules/contracts/codes/TTBC044Form.h"
#include "modules/contracts/codes/TTBF004Form.h"
#include "modules/contracts/forms/TTBC046_1Form.h"
#include "modules/contracts/pickers/ContractPickerRoutines.h"
#include "modules/contracts/plans/TTBF001Form.h"
#include "modules/contracts/plans/TTBF013Form.h"
#include "modules/contracts/progress/TTAF315Form.h"
#include "modules/contracts/settings/TTBC046ExForm.h"
#include "modules/contracts/forms/TTBC046_2Form.h"
#include "modules/contracts/forms/TTBC046_3Form.h"
#include "modules/contracts/reports/TTBC046PlanReportForms.h"
#include "modules/contracts/reports/TTBC046ReportForm.h"

namespace orvia::modules::contracts {

// A class listed here needs its own Q_OBJECT; without it, staticMetaObject would be the one
// inherited from the base class and the code would be tied to that class instead.
void registerContractsModule()
{
    RegisterBillClass(QStringLiteral("TBC046_1"), &TTBC046_1Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TBC046_2"), &TTBC046_2Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TBC046_3"), &TTBC046_3Form::staticMetaObject);
    // Six codes share one class, so the class alone doesn't tell which of them was opened.
    for (const char* code : {"TBF004", "TBF004_ALL", "TBF004_1", "TBF004_2", "TBF004_3", "TBF004_4"})
        RegisterBillClass(QString::fromLatin1(code), &TTBF004Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TBC044"), &TTBC044Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TBC045"), &TTBC045Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TAF083"), &TTAF083Form::staticMetaObject);
    for (const char* code : {"TBF003", "TBF003_1"}) RegisterBillClass(QString::fromLatin1(code), &TTBF003Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TAF093"), &TTAF093Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TBF007"), &TTBF007Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TBF013"), &TTBF013Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TAF315"), &TTAF315Form::staticMetaObject);
    for (const char* code : {"TBF001", "TBF001_1"}) RegisterBillClass(QString::fromLatin1(code), &TTBF001Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TBC046Ex_CG"), &TTBC046Ex_CGForm::staticMetaObject);
    RegisterBillClass(QStringLiteral("TBC046Ex_XS"), &TTBC046Ex_XSForm::staticMetaObject);
    RegisterBillClass(QStringLiteral("TBC046Ex_ZC"), &TTBC046Ex_ZCForm::staticMetaObject);
    // The code without a suffix goes to the QT class, so a search for "TBC046Ex_QT" as a code
    // finds nothing.
    RegisterBillClass(QStringLiteral("TBC046Ex"), &TTBC046Ex_QTForm::staticMetaObject);
    RegisterBillClass(QStringLiteral("TBC046Ex_SK"), &TTBC046Ex_SKForm::staticMetaObject);
    RegisterBillClass(QStringLiteral("TBC046Ex_FK"), &TTBC046Ex_FKForm::staticMetaObject);
    // Again the plain code belongs to a suffixed class, here TY. The codes below carry their
    // suffix into the class name, except TBC046Report_2, which goes to TY2.
    RegisterBillClass(QStringLiteral("TBC046Report"), &TTBC046_TYReportForm::staticMetaObject);
    RegisterBillClass(QStringLiteral("TBC046Report_SK"), &TTBC046_SKReportForm::staticMetaObject);
    RegisterBillClass(QStringLiteral("TBC046Report_FK"), &TTBC046_FKReportForm::staticMetaObject);
    RegisterBillClass(QStringLiteral("TBC046Report_ZC"), &TTBC046_ZCReportForm::staticMetaObject);
    RegisterBillClass(QStringLiteral("TBC046Report_CG"), &TTBC046_CGReportForm::staticMetaObject);
    RegisterBillClass(QStringLiteral("TBC046Report_XS"), &TTBC046_XSReportForm::staticMetaObject);
    RegisterBillClass(QStringLiteral("TBC046Report_2"), &TTBC046_TY2ReportForm::staticMetaObject);
    RegisterBillClass(QStringLiteral("TBC046Report_CG2"), &TTBC046_CG2ReportForm::staticMetaObject);
    RegisterBillClass(QStringLiteral("TBC046Report_ZC2"), &TTBC046_ZC2ReportForm::staticMetaObject);
    // These two codes start with TBF001 but use TBC046 report classes, the ones ending in 3, so a
    // change to those classes shows under a TBF001 code.
    RegisterBillClass(QStringLiteral("TBF001Report"), &TTBC046_TY3ReportForm::staticMetaObject);
    RegisterBillClass(QStringLiteral("TBF001Report_XS"), &TTBC046_XS3ReportForm::staticMetaObject);
    // Runs in the same call, so one call sets up both the module's forms and its pickers.
    registerContractPickerRoutines();
}

} // namespace orvia::modules::contracts
