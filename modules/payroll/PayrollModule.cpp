/*
 * Ties each payroll module code to its window class by giving the shared bill class registry the
 * code and the class's Qt meta-object. No window is created here, since a meta-object only
 * describes a class. The codes are how a window is asked for by text, so their spelling is part of
 * the contract.
 */
#include "modules/payroll/PayrollModule.h"

#include "framework/registry/BillClassRegistry.h"
#include "modules/payroll/grant/TTCE001_2Form.h"
#include "modules/payroll/kinds/TTAC051Form.h"
#include "modules/payroll/payment/TTCE006_DetailForm.h"
#include "modules/payroll/payment/TTCE007Form.h"
#include "modules/payroll/performance/TTCE012_SCForm.h"
#include "modules/payroll/performance/TTCE014_SCForm.h"
#include "modules/payroll/performance/TTCE015_SCForm.h"
#include "modules/payroll/performance/TReportTCE012From.h"
#include "modules/payroll/performance/TTCE016_SCForm.h"
#include "modules/payroll/performance/TTCE013_IncomeRegFrm.h"
#include "modules/payroll/personal/TTCE003_2Frm.h"
#include "modules/payroll/registration/TTCE001Form.h"
#include "modules/payroll/reports/TTCE001ReportForm.h"
#include "modules/payroll/reports/TTCE001_1ReportForm.h"
#include "modules/payroll/reports/TTCE004ReportForm.h"
#include "modules/payroll/settings/TTAC050Form.h"
#include "modules/payroll/settings/TTAC057Form.h"
#include "modules/payroll/templates/TTAC052Form.h"
#include "modules/payroll/templates/TTAC054Form.h"
#include "modules/payroll/settings/TTAS007_WageForm.h"

namespace orvia::modules::payroll {

void registerPayrollModule()
{
    // Qt can build an object from a meta-object only through a constructor marked Q_INVOKABLE, so
    // a class added here needs one if it is to be created that way.
    RegisterBillClass(QStringLiteral("TCE001"), &TTCE001Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TCE001_2"), &TTCE001_2Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TCE006"), &TTCE006_DetailForm::staticMetaObject);
    // Code and class name part ways here: TCE006_1 leads to TTCE007Form, so a class cannot be
    // worked out from its code.
    RegisterBillClass(QStringLiteral("TCE006_1"), &TTCE007Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TCE001Report"), &TTCE001ReportForm::staticMetaObject);
    RegisterBillClass(QStringLiteral("TCE003_2"), &TTCE003_2Frm::staticMetaObject);
    RegisterBillClass(QStringLiteral("TCE001_1Report"), &TTCE001_1ReportForm::staticMetaObject);
    RegisterBillClass(QStringLiteral("TCE004Report"), &TTCE004ReportForm::staticMetaObject);
    RegisterBillClass(QStringLiteral("TAC050"), &TTAC050Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TAC057"), &TTAC057Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TAC052"), &TTAC052Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TAC054"), &TTAC054Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TAS007_Wage"), &TTAS007_WageForm::staticMetaObject);
    RegisterBillClass(QStringLiteral("TCE012"), &TTCE012_SCForm::staticMetaObject);
    RegisterBillClass(QStringLiteral("TCE014"), &TTCE014_SCForm::staticMetaObject);
    RegisterBillClass(QStringLiteral("TCE012Report"), &TReportTCE012From::staticMetaObject);
    RegisterBillClass(QStringLiteral("TCE016"), &TTCE016_SCForm::staticMetaObject);
    RegisterBillClass(QStringLiteral("TCE013_IncomeReg"), &TTCE013_IncomeRegFrm::staticMetaObject);
    // Two codes share one class, so the class alone does not tell which was asked for. The first
    // is spelled in lower case, unlike its neighbours. fromLatin1 is needed because QStringLiteral
    // takes a literal, not a loop variable.
    for (const char* code : {"tce015", "TCE015_1"}) RegisterBillClass(QString::fromLatin1(code), &TTCE015_SCForm::staticMetaObject);
    for (const char* code : {"TAC051", "TAC051_1"}) RegisterBillClass(QString::fromLatin1(code), &TTAC051Form::staticMetaObject);
}

} // namespace orvia::modules::payroll
