/*
 * Ties the codes of the sales windows to the form classes that open for them. One function,
 * registerSalesModule, fills the bill class registry from a table of code and class pairs, then
 * installs the product price query and the invoice link window, and last maps three page codes to
 * the order window. It creates no form itself; it hands over only Qt meta-objects.
 */
#include "modules/sales/SalesModule.h"

#include "framework/forms/prices/TQueryPrdPriceForm.h"
#include "framework/registry/BillClassRegistry.h"
#include "modules/sales/orders/TTBB001FormEx.h"
#include "modules/sales/prices/TPriceWindows.h"
#include "modules/sales/prices/TTBB015Form.h"
#include "modules/sales/prices/TTBB018Form.h"
#include "modules/sales/prices/TTBB029Form_1.h"
#include "modules/sales/prices/TTBB029_1Form.h"
#include "modules/sales/reports/TTBB001ReportFormEx.h"
#include "modules/sales/reports/TTBB001_05ReportForm.h"
#include "modules/sales/invoices/TTBB003Form.h"
#include "modules/sales/invoices/TTBB004DetailForm.h"
#include "modules/sales/invoices/TTBB006Frm.h"
#include "modules/sales/rebates/TTBB007Form.h"
#include "modules/sales/invoices/TTBB005Form.h"
#include "modules/sales/reports/TTBB001_4ReportForm.h"
#include "modules/sales/reports/TTBB001_6ReportForm.h"
#include "modules/sales/reports/TTBB001_7ReportForm.h"
#include "modules/sales/reports/TTBB017New_MoneyReportForm.h"
#include "modules/sales/reports/TTBB018ReportFrom.h"
#include "modules/sales/reports/TTBB003ReportForms.h"
#include "modules/sales/reports/TTBB007ReportForms.h"
#include "modules/sales/services/TTBB001_1Form.h"
#include "modules/sales/settlement/TTAF305Form.h"
#include "modules/sales/settlement/TTBB017Form.h"

namespace orvia::modules::sales {

// The order of the table matters where a code occurs twice, as "TBB001" and "TBB029_1" do: the
// class meant to open must stand first, so sorting the table or adding a pair above these can
// change which window appears. One class may also serve several codes, as TTBB003Form does for
// "TBB003" and "XSFP". Code and class name need not match either: "TBB001_01Report" leads to
// TTBB001_4ReportForm and "TBB007Report" to TTBB001_2ReportFormEx, so look a window up here and
// not by its name.
void registerSalesModule()
{
    // "TBB001" opens the kit form, registered first; the service order form keeps its own code.
    const std::pair<const char*, const QMetaObject*> forms[] = {{"TBB001", &TTBB001FormEx::staticMetaObject},
                                                                {"TBB001", &TTBB001_1Form::staticMetaObject},
                                                                {"TBB001_1", &TTBB001_1Form::staticMetaObject},
                                                                {"TAF305", &TTAF305Form::staticMetaObject},
                                                                // The kinds window first: "TBB029_1" opens it, "TBB029" the management window.
                                                                {"TBB029_1", &TTBB029_1Form::staticMetaObject},
                                                                {"TBB029", &TTBB029Form_1::staticMetaObject},
                                                                {"TBB029_1", &TTBB029Form_1::staticMetaObject},
                                                                {"TBB029_3", &TTBB029_3Form::staticMetaObject},
                                                                {"TBB017", &TTBB017Form::staticMetaObject},
                                                                {"TBB018", &TTBB018Form::staticMetaObject},
                                                                {"TBB015", &TTBB015Form::staticMetaObject},
                                                                {"TBB001_7Report", &TTBB001_7ReportForm::staticMetaObject},
                                                                {"TBB001Report", &TTBB001ReportFormEx::staticMetaObject},
                                                                {"TBB001_05Report", &TTBB001_05ReportForm::staticMetaObject},
                                                                {"TBB001_6Report", &TTBB001_6ReportForm::staticMetaObject},
                                                                {"TBB001_01Report", &TTBB001_4ReportForm::staticMetaObject},
                                                                {"TBB017_MoneyReport", &TTBB017New_MoneyReportForm::staticMetaObject},
                                                                {"TBB018Report", &TTBB018ReportFrom::staticMetaObject},
                                                                {"TBB003_01Report", &TTBB003_01ReportForm::staticMetaObject},
                                                                {"TBB003Report", &TTBB003ReportForm::staticMetaObject},
                                                                {"TBB007_01Report", &TTBB007_MoneyReportFormEx::staticMetaObject},
                                                                {"TBB007Report", &TTBB001_2ReportFormEx::staticMetaObject},
                                                                {"TBB003", &TTBB003Form::staticMetaObject},
                                                                {"XSFP", &TTBB003Form::staticMetaObject},
                                                                {"TBB005", &TTBB005Form::staticMetaObject},
                                                                {"TBB006", &TTBB006Frm::staticMetaObject},
                                                                {"TBB007", &TTBB007Form::staticMetaObject},
                                                                {"TAF068_6", &TQueryPrdPriceForm::staticMetaObject}};
    // Registers the pairs strictly from top to bottom, which is what carries the table's order
    // into the registry. The codes are plain ASCII, so the Latin-1 conversion keeps them
    // unchanged. Each class pointer refers to a static meta-object, which lives as long as the
    // program, so the registry may hold it after the local table is gone. A new window needs its
    // header included above and a pair in the table; this loop stays as it is.
    for (const auto& [code, cls] : forms) RegisterBillClass(QString::fromLatin1(code), cls);
    // The product pickers' "查看价格" opens the price query window.
    InstallProductPriceQuery();
    // The sales bills' and contracts' invoices tabs link invoices through the link window.
    RegisterSalesInvoiceRelate();
    // The order window's optional pages are objects of their own (switched on
    // and off with them); opened by code they open the order window.
    for (const char* page : {"TBB009_KIT", "TBB024", "TBB026"}) RegisterBillClass(QString::fromLatin1(page), &TTBB001FormEx::staticMetaObject);
}

} // namespace orvia::modules::sales
