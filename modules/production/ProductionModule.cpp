/*
 * Fills the bill class registry with the production forms and reports, one code for each class. An
 * entry pairs the code with the class's static meta-object, so no form is constructed here.
 * Registration has to run before a production code is looked up in the registry. The codes are all
 * different, and a new form needs both its include and its line in the function.
 */
#include "modules/production/ProductionModule.h"

#include "framework/registry/BillClassRegistry.h"
#include "modules/production/costs/TTEA011_SetForm.h"
#include "modules/production/materials/TTEC001Form.h"
#include "modules/production/materials/TTEC001_1Form.h"
#include "modules/production/materials/TTEC010Form.h"
#include "modules/production/orders/TTEB001Form.h"
#include "modules/production/receipts/TTEC005Form.h"
#include "modules/production/reports/TTEB001ReportFormEx.h"
#include "modules/production/reports/TTEB006ReportForm.h"
#include "modules/production/reports/TTEC005_01ReportForm.h"
#include "modules/production/reports/TTEC001ReportFrom.h"
#include "modules/production/reports/TTEC001_01ReportForm.h"
#include "modules/production/reports/TTEC005_02ReportForm.h"
#include "modules/production/reports/TTEC005ReportForm.h"
#include "modules/production/reports/TTEC001_02ReportForm.h"
#include "modules/production/reports/TTEC001_03ReportForm.h"
#include "modules/production/reports/TTEC008ReportForm.h"
#include "modules/production/receipts/TTEC005_1Form.h"
#include "modules/production/stocktake/TTEC008Form.h"
#include "modules/production/scheduling/TTEB003Form.h"
#include "modules/production/structure/TTEA001Form.h"
#include "modules/production/structure/TTEA002_2Form.h"
#include "modules/production/structure/TTEA003Form.h"
#include "modules/production/structure/TTEA012Form.h"
#include "modules/production/structure/TTEA011_2Form.h"
#include "modules/production/structure/TTEA013Form.h"
#include "modules/production/settings/TTAF068_1Form.h"
#include "modules/production/tickets/TTEB004Form.h"

namespace orvia::modules::production {

void registerProductionModule()
{
    // In the plain case the code is the class name without its first T and the trailing Form.
    RegisterBillClass(QStringLiteral("TEA001"), &TTEA001Form::staticMetaObject);
    // The code stays TEA002 though the class is TTEA002_2Form: the string is the key, and it
    // cannot be worked out from the class name.
    RegisterBillClass(QStringLiteral("TEA002"), &TTEA002_2Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TEA003"), &TTEA003Form::staticMetaObject);
    // The same holds here: TEA011 stands for the _2 class, while TEA011_1 further down belongs to
    // TTEA011_SetForm.
    RegisterBillClass(QStringLiteral("TEA011"), &TTEA011_2Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TEA012"), &TTEA012Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TEA013"), &TTEA013Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TAF068_1"), &TTAF068_1Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TEB001"), &TTEB001Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TEB003"), &TTEB003Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TEB004"), &TTEB004Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TEC001"), &TTEC001Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TEC001_1"), &TTEC001_1Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TEC010"), &TTEC010Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TEC005"), &TTEC005Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TEC005_1"), &TTEC005_1Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TEC008"), &TTEC008Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TEA011_1"), &TTEA011_SetForm::staticMetaObject);
    // Report codes end in Report, which keeps them apart from the bill forms: TEC005 is
    // TTEC005Form and TEC005Report is TTEC005ReportForm.
    RegisterBillClass(QStringLiteral("TEB001Report"), &TTEB001ReportFormEx::staticMetaObject);
    RegisterBillClass(QStringLiteral("TEb006Report"), &TTEB006ReportForm::staticMetaObject);
    // Code and class number part ways for two reports: TTEC005_01ReportForm is registered as
    // TEB005_01Report, and TEC005_01Report is TTEC005_02ReportForm. Go by the string when tracing
    // a code to its class.
    RegisterBillClass(QStringLiteral("TEB005_01Report"), &TTEC005_01ReportForm::staticMetaObject);
    RegisterBillClass(QStringLiteral("TEC001Report"), &TTEC001ReportFrom::staticMetaObject);
    RegisterBillClass(QStringLiteral("TEC001_01Report"), &TTEC001_01ReportForm::staticMetaObject);
    RegisterBillClass(QStringLiteral("TEC005_01Report"), &TTEC005_02ReportForm::staticMetaObject);
    RegisterBillClass(QStringLiteral("TEC005Report"), &TTEC005ReportForm::staticMetaObject);
    RegisterBillClass(QStringLiteral("TEC001_03Report"), &TTEC001_03ReportForm::staticMetaObject);
    RegisterBillClass(QStringLiteral("TEC001_02Report"), &TTEC001_02ReportForm::staticMetaObject);
    RegisterBillClass(QStringLiteral("TEC008Report"), &TTEC008ReportForm::staticMetaObject);
}

} // namespace orvia::modules::production
