/*
 * Connects the module codes of the fixed-asset forms, dialogs and reports with the Qt meta-objects
 * of their classes. A single function makes all the registrations, and it has to run before any of
 * these codes is looked up in the registry. Codes and classes are not strictly one to one: two of
 * the classes are entered under two codes each.
 */
#include "modules/assets/AssetsModule.h"

#include "framework/registry/BillClassRegistry.h"
#include "modules/assets/changes/TAssetChangeForm.h"
#include "modules/assets/changes/TTCD016Form.h"
#include "modules/assets/changetypes/TTAC067Form.h"
#include "modules/assets/codes/TTAD040Form.h"
#include "modules/assets/codes/TTAD040_1Form.h"
#include "modules/assets/types/TTAC042Form.h"
#include "modules/assets/numbering/TTAC041Form.h"
#include "modules/assets/numbering/TTAC043Form.h"
#include "modules/assets/opening/TTCD001Form.h"
#include "modules/assets/depreciation/TTCD006CostingOnMonth.h"
#include "modules/assets/disposal/TTCD014Form.h"
#include "modules/assets/equipment/TTCD003_1Form.h"
#include "modules/assets/equipment/TTCD003_2Form.h"
#include "modules/assets/equipment/TTCD007Form.h"
#include "modules/assets/ledger/TTCD003_3Form.h"
#include "modules/assets/registration/TTCD003FrmEx.h"
#include "modules/assets/reports/TEquipmentReports.h"
#include "modules/assets/reports/TReportTCD003.h"
#include "modules/assets/reports/TReportTCD006_DeptForm.h"

namespace orvia::modules::assets {

// Creates no form; each call passes only the address of a static meta-object. A class added here
// needs its own Q_OBJECT, otherwise staticMetaObject resolves to that of its base class and the
// code is registered for the base.
void registerAssetsModule()
{
    RegisterBillClass(QStringLiteral("TCD003"), &TTCD003FrmEx::staticMetaObject);
    // This class and the one for TCD012 share TAssetChangeForm and differ in the kind they pass to
    // it. The code here equals the kind's own code, which the form also writes into BlKindNo, so
    // the two should change together.
    RegisterBillClass(QStringLiteral("TCD010"), &TTCD010Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TCD012"), &TTCD012Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TCD014"), &TTCD014Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TCD003_1"), &TTCD003_1Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TCD007"), &TTCD007Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TCD007_2"), &TTCD007_2Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TCD014_1"), &TTCD014_1Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TCD016"), &TTCD016Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TAD040"), &TTAD040Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TAD040_1"), &TTAD040_1Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TCD003_3"), &TTCD003_3Form::staticMetaObject);
    // The code does not follow the class name here, nor in the two TCF001 report entries below, so
    // search by the registered string and not by the class.
    RegisterBillClass(QStringLiteral("TCF001_1"), &TTCD003_2Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TCD006_DeptReport"), &TReportTCD006_DeptForm::staticMetaObject);
    RegisterBillClass(QStringLiteral("TCD003Report"), &TReportTCD003::staticMetaObject);
    RegisterBillClass(QStringLiteral("TCF001Report"), &TTCD003_1ReportForm::staticMetaObject);
    RegisterBillClass(QStringLiteral("TCF001_2Report"), &TTCD003_2ReportForm::staticMetaObject);
    RegisterBillClass(QStringLiteral("TAC067"), &TTAC067Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TAC041"), &TTAC041Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TAC043"), &TTAC043Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TCD001"), &TTCD001Form::staticMetaObject);
    // QStringLiteral accepts only a literal, so the loop variable is converted at run time; the
    // codes are plain ASCII, which Latin-1 conversion keeps unchanged.
    for (const char* code : {"TAC042", "TAC042_2"}) RegisterBillClass(QString::fromLatin1(code), &TTAC042Form::staticMetaObject);
    // The main window opens the depreciation run ("TCD006_2") by the dialog's name; the code names it too.
    for (const char* code : {"TCD006CostingOnMonth", "TCD006_2"})
        RegisterBillClass(QString::fromLatin1(code), &TTCD006CostingOnMonth::staticMetaObject);
}

} // namespace orvia::modules::assets
