#include "modules/inventory-reports/InventoryReportsModule.h"

#include "framework/registry/BillClassRegistry.h"
#include "framework/registry/TVQMethodRegist.h"
#include "modules/inventory-reports/costing/TdlgOperationCostingOnMonth.h"
#include "modules/inventory-reports/prompts/TVQOperSetForm.h"
#include "modules/inventory-reports/rebuilds/TDialogadjustTime.h"
#include "modules/inventory-reports/rebuilds/TDlgBookTimePrdNumRefurbish.h"
#include "modules/inventory-reports/rebuilds/TDlgMerDeposiRelaRefurbish.h"
#include "modules/inventory-reports/settings/TTBC047Form.h"

namespace orvia::modules::inventory_reports {

void registerInventoryReportsModule()
{
    RegisterBillClass(QStringLiteral("dlgOperationCostingOnMonth"), &TdlgOperationCostingOnMonth::staticMetaObject);
    RegisterBillClass(QStringLiteral("TBC047"), &TTBC047Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("VQOperSet"), &TVQOperSetForm::staticMetaObject);
    RegisterBillClass(QStringLiteral("DlgBookTimePrdNumRefurbish"), &TDlgBookTimePrdNumRefurbish::staticMetaObject);
    for (const char* code : {"DlgMerDeposiRelaRefurbish", "P3"}) RegisterBillClass(QString::fromLatin1(code), &TDlgMerDeposiRelaRefurbish::staticMetaObject);
    // The opening-stock form asks for the adjustment on closing, while this is registered.
    TVQMethodRegist::RegisterMethod<void(QWidget*)>(QStringLiteral("TDialogadjustTime"), [](QWidget* owner) {
        TDialogadjustTime dialog(owner);
        for (QWidget* w = owner; w; w = w->parentWidget())
            if (auto* form = qobject_cast<TvqRootForm*>(w); form && form->DataModule()) {
                dialog.setDataModule(form->DataModule());
                break;
            }
        if (dialog.DataModule()) dialog.ShowModal();
    });
}

} // namespace orvia::modules::inventory_reports
