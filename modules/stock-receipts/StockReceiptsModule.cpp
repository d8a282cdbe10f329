/*
 * Files the stock-receipt forms in the bill class registry, pairing each module code with the meta
 * object of its form class. Most codes are registered as new entries, while TBC013_1 and TBC015
 * replace the class filed under the code.
 */
#include "modules/stock-receipts/StockReceiptsModule.h"

#include "framework/registry/BillClassRegistry.h"
#include "modules/stock-receipts/assembly/TTBC034Form.h"
#include "modules/stock-receipts/assembly/TTBC036Form.h"
#include "modules/stock-receipts/entry/TTBC015FormEx.h"
#include "modules/stock-receipts/inspection/TTBC013_1FormEx.h"
#include "modules/stock-receipts/requisition-returns/TTBC028_1Form.h"
#include "modules/stock-receipts/borrowing/TTBC005Form.h"
#include "modules/stock-receipts/borrowing/TTBC005_2Form.h"
#include "modules/stock-receipts/opening/TTBC019Form.h"
#include "modules/stock-receipts/opening/TTBC023Form.h"
#include "modules/stock-receipts/receipts/TTBC001Form.h"
#include "modules/stock-receipts/related/TTBC001_3Form.h"
#include "modules/stock-receipts/returns/TTBC001_2Form.h"
#include "modules/stock-receipts/stockin/TTBC013Form.h"
#include "modules/stock-receipts/stockin/TTBC013FromEx.h"
#include "modules/stock-receipts/variants/TImportVariantForms.h"

namespace orvia::modules::stock_receipts {

void registerStockReceiptsModule()
{
    // Only the meta object is handed over, so no form is made here. Qt can construct an object
    // from its meta object only through a constructor marked Q_INVOKABLE, which a form added to
    // this list therefore needs.
    RegisterBillClass(QStringLiteral("TBC034"), &TTBC034Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TBC036"), &TTBC036Form::staticMetaObject);
    // The menu's inspection and stock-out open entry forms hosting the bill forms on pages; the stock-out
    // module registers its own form under the menu's code too, which the entry form replaces.
    ReplaceBillClass(QStringLiteral("TBC013_1"), &TTBC013_1FormEx::staticMetaObject);
    ReplaceBillClass(QStringLiteral("TBC015"), &TTBC015FormEx::staticMetaObject);
    RegisterBillClass(QStringLiteral("TBC028_1"), &TTBC028_1Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TBC001"), &TTBC001Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TBC001_2"), &TTBC001_2Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TBC001_3"), &TTBC001_3Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TBC005"), &TTBC005Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TBC005_2"), &TTBC005_2Form::staticMetaObject);
    // The stock-in form, and the menu's entry form that hosts it on its pages.
    RegisterBillClass(QStringLiteral("TBC013Ex"), &TTBC013Form::staticMetaObject);
    // Mind the suffix: the code TBC013Ex stands for the plain form TTBC013Form, while the plain
    // code TBC013 stands for the hosting class TTBC013FromEx. Swapping the two would open the menu
    // entry without its pages.
    RegisterBillClass(QStringLiteral("TBC013"), &TTBC013FromEx::staticMetaObject);
    RegisterBillClass(QStringLiteral("TBC023"), &TTBC023Form::staticMetaObject);
    // This and the next are filed under codes of their own, so they stand beside TBC001 and
    // TBC001_2 instead of replacing them.
    RegisterBillClass(QStringLiteral("TBC001_Ex"), &TTBC001_ExForm::staticMetaObject);
    RegisterBillClass(QStringLiteral("TBC001_2Ex"), &TTBC001_2ExForm::staticMetaObject);
    RegisterBillClass(QStringLiteral("TBC019"), &TTBC019Form::staticMetaObject);
}

} // namespace orvia::modules::stock_receipts
