/*
 * Ties text keys to the forms and functions of the stock reports, so that other modules can open
 * them by key without including their headers. Forms go into the bill class registry as meta
 * objects; the stock queries and the time adjustment dialog go into the method registry as
 * functions of a fixed signature. Registration has to run before a key is looked up. Nothing is
 * opened here, so no form or connection is needed yet.
 */
#include "modules/inventory-reports/InventoryReportsModule.h"

#include "framework/registry/BillClassRegistry.h"
#include "framework/registry/TVQMethodRegist.h"
#include "modules/inventory-reports/adjustments/TTBC041Form.h"
#include "modules/inventory-reports/costing/TdlgOperationCostingOnMonth.h"
#include "modules/inventory-reports/prompts/TVQOperSetForm.h"
#include "modules/inventory-reports/queries/TStorageQueryForm.h"
#include "modules/inventory-reports/queries/TTBC025_1Form.h"
#include "modules/inventory-reports/rebuilds/TDialogadjustTime.h"
#include "modules/inventory-reports/reports/TTBC041ReportForm.h"
#include "modules/inventory-reports/rebuilds/TDlgBookTimePrdNumRefurbish.h"
#include "modules/inventory-reports/rebuilds/TDlgMerDeposiRelaRefurbish.h"
#include "modules/inventory-reports/settings/TTBC047Form.h"
#include "modules/inventory-reports/statistics/TStockInOutReportForms.h"
#include "modules/inventory-reports/statistics/TTBC007ReportForm.h"
#include "modules/inventory-reports/statistics/TTBC011ReportForm.h"
#include "modules/inventory-reports/statistics/TTBC028ReportForm.h"
#include "modules/inventory-reports/statistics/TTBC028_02ReportForm.h"
#include "modules/inventory-reports/statistics/TTBC001ReportFormEx.h"
#include "modules/inventory-reports/statistics/TTBC001_4ReportFormEx.h"
#include "modules/inventory-reports/statistics/TTBC003ReportFormEx.h"
#include "modules/inventory-reports/statistics/TRebateStatisticsForms.h"
#include "modules/inventory-reports/statistics/TReportCountStockForm_Ex.h"
#include "modules/inventory-reports/statistics/TStockDiffReportForm.h"
#include "modules/inventory-reports/statistics/TReportTBC009_3Form.h"
#include "modules/inventory-reports/statistics/TTBC009ReportFormEx.h"
#include "modules/inventory-reports/statistics/TTBC013_4ReportFrom.h"
#include "modules/inventory-reports/statistics/TReportTBC005_3Form.h"
#include "modules/inventory-reports/statistics/TReportTBC013_3Form.h"
#include "modules/inventory-reports/statistics/TTBC001_3ReportFrom.h"
#include "modules/inventory-reports/statistics/TTBC003_07ReportForm.h"
#include "modules/inventory-reports/statistics/TTBC003_5ReportForm.h"
#include "modules/inventory-reports/statistics/TTBC017_01ReportFormEx.h"
#include "modules/inventory-reports/statistics/TTBC017_02ReportFormEx.h"
#include "modules/inventory-reports/statistics/TTBC017_03ReportForm.h"

namespace orvia::modules::inventory_reports {

// The keys are plain text, so the compiler notices no misspelt or changed one, while a renamed
// class fails to build. A class registered here needs its own Q_OBJECT: without it,
// staticMetaObject would be the one inherited from its base, and the key would stand for the base
// class.
void registerInventoryReportsModule()
{
    // The menu's objects are the main window's special codes, which open the dialogs registered under their names.
    for (const char* code : {"dlgOperationCostingOnMonth", "P1"}) RegisterBillClass(QString::fromLatin1(code), &TdlgOperationCostingOnMonth::staticMetaObject);
    RegisterBillClass(QStringLiteral("TBC047"), &TTBC047Form::staticMetaObject);
    // The bare kind stands for the bill and the same kind with "Report" for its report: "TBC041"
    // gives the adjustment bill, "TBC041Report" the report on such bills.
    RegisterBillClass(QStringLiteral("TBC041"), &TTBC041Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TBC041Report"), &TTBC041ReportForm::staticMetaObject);
    RegisterBillClass(QStringLiteral("TBC013Report"), &TReportTBC013FormEx::staticMetaObject);
    RegisterBillClass(QStringLiteral("TBC015Report"), &TReportTBC015FormEx::staticMetaObject);
    RegisterBillClass(QStringLiteral("TBC011Report"), &TTBC011ReportForm::staticMetaObject);
    RegisterBillClass(QStringLiteral("TBC007Report"), &TTBC007ReportForm::staticMetaObject);
    RegisterBillClass(QStringLiteral("TBC028Report"), &TTBC028ReportForm::staticMetaObject);
    RegisterBillClass(QStringLiteral("TBC028_02Report"), &TTBC028_02ReportForm::staticMetaObject);
    RegisterBillClass(QStringLiteral("TBC001Report"), &TTBC001ReportFormEx::staticMetaObject);
    RegisterBillClass(QStringLiteral("TBC001_4Report"), &TTBC001_4ReportFormEx::staticMetaObject);
    RegisterBillClass(QStringLiteral("TBC003Report"), &TTBC003ReportFormEx::staticMetaObject);
    RegisterBillClass(QStringLiteral("TBC003_1Report"), &TTBC003_1ReportFormEx::staticMetaObject);
    RegisterBillClass(QStringLiteral("TBC001_7Report"), &TTBC001_7ReportForm::staticMetaObject);
    RegisterBillClass(QStringLiteral("TBC003_8Report"), &TTBC003_8ReportForm::staticMetaObject);
    RegisterBillClass(QStringLiteral("CHTJReport"), &TReportCountStockForm_Ex::staticMetaObject);
    RegisterBillClass(QStringLiteral("KCCYReport"), &TStockDiffReportForm::staticMetaObject);
    // A key can't be worked out from the class name. Here the key has "_03" where the class has
    // "_3", while "TBC001_4Report" further up has no zero. Copy the key from the place that uses
    // it.
    RegisterBillClass(QStringLiteral("TBC009_03Report"), &TReportTBC009_3Form::staticMetaObject);
    // The Ex form has a key of its own, with "Ex" before "Report", so it stands beside the plain
    // form and does not replace it.
    RegisterBillClass(QStringLiteral("TBC009_03ExReport"), &TReportTBC009_3FormEx::staticMetaObject);
    RegisterBillClass(QStringLiteral("TBC013_04Report"), &TTBC013_4ReportFrom::staticMetaObject);
    RegisterBillClass(QStringLiteral("TBC009Report"), &TTBC009ReportFormEx::staticMetaObject);
    RegisterBillClass(QStringLiteral("TBC005_03Report"), &TReportTBC005_3Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TBC017_02Report"), &TTBC017_02ReportFormEx::staticMetaObject);
    RegisterBillClass(QStringLiteral("TBC017_03Report"), &TTBC017_03ReportForm::staticMetaObject);
    RegisterBillClass(QStringLiteral("TBC013_03Report"), &TReportTBC013_3Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TBC017_01Report"), &TTBC017_01ReportFormEx::staticMetaObject);
    RegisterBillClass(QStringLiteral("TBC003_07Report"), &TTBC003_07ReportForm::staticMetaObject);
    RegisterBillClass(QStringLiteral("TBC001_3Report"), &TTBC001_3ReportFrom::staticMetaObject);
    RegisterBillClass(QStringLiteral("TBC003_05Report"), &TTBC003_5ReportForm::staticMetaObject);
    RegisterBillClass(QStringLiteral("TBC003_05ExReport"), &TTBC003_5ReportFormEx::staticMetaObject);
    // A setting and not a report, so its key goes without the "Report" ending.
    RegisterBillClass(QStringLiteral("VQOperSet"), &TVQOperSetForm::staticMetaObject);
    // Both keys lead to the same class: the dialog's own name and a short code. Listing them in
    // one loop keeps them from drifting apart when the class is exchanged.
    for (const char* code : {"DlgBookTimePrdNumRefurbish", "P2"}) RegisterBillClass(QString::fromLatin1(code), &TDlgBookTimePrdNumRefurbish::staticMetaObject);
    for (const char* code : {"DlgMerDeposiRelaRefurbish", "P3"}) RegisterBillClass(QString::fromLatin1(code), &TDlgMerDeposiRelaRefurbish::staticMetaObject);
    // The stock of a bill's products per depot and storage place, for the bill forms that offer "实时库存查询".
    TVQMethodRegist::RegisterMethod<void(QWidget*, const QStringList&)>(QStringLiteral("TStorageQueryForm"), ShowStorageQuery);
    // The product form's variant: the ticked products per depot, each listed even without stock.
    TVQMethodRegist::RegisterMethod<void(QWidget*, const QStringList&)>(QStringLiteral("TStorageQueryForm.DepotLevel"), ShowDepotStock);
    // The serial-number stock query the stock statistics report opens.
    TVQMethodRegist::RegisterMethod<void(QWidget*)>(QStringLiteral("TTBC025_1Form"), ShowSerialStockQuery);
    // The opening-stock form asks for the adjustment on closing, while this is registered.
    TVQMethodRegist::RegisterMethod<void(QWidget*)>(QStringLiteral("TDialogadjustTime"), [](QWidget* owner) {
        // The dialog lives on the stack and runs modally, so the caller goes on only after it has
        // closed and it needs no owner to delete it.
        TDialogadjustTime dialog(owner);
        // Takes the data module of the nearest form at or above the owner, so the dialog works on
        // the same connection as the form that asked for it. A null owner skips the search.
        for (QWidget* w = owner; w; w = w->parentWidget())
            if (auto* form = qobject_cast<TvqRootForm*>(w); form && form->DataModule()) {
                dialog.setDataModule(form->DataModule());
                break;
            }
        // With no data module found there is no fallback to the shared instance: the dialog is not
        // shown, and the caller goes on without being told.
        if (dialog.DataModule()) dialog.ShowModal();
    });
}

} // namespace orvia::modules::inventory_reports
