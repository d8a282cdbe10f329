/*
 * Connects the purchasing bill and report codes to the form classes that show them. A single
 * function makes all the registrations, handing over each class's static meta object, so no form
 * is created here. Several codes may lead to one class, but each code appears once.
 */
#include "modules/purchasing/PurchasingModule.h"

#include "framework/registry/BillClassRegistry.h"
#include "modules/purchasing/orders/TTBA001Form.h"
#include "modules/purchasing/plans/TTBA013Form.h"
#include "modules/purchasing/declaration/TTBA004_1Form.h"
#include "modules/purchasing/handover/TTBA018Form.h"
#include "modules/purchasing/invoices/TTBA004Form.h"
#include "modules/purchasing/moves/TTBA015Form.h"
#include "modules/purchasing/promises/TTBA022Form.h"
#include "modules/purchasing/invoices/TTBA005Form.h"
#include "modules/purchasing/verification/TTBA003_3Frm.h"
#include "modules/purchasing/rebates/TTAF108Form.h"
#include "modules/purchasing/rebates/TTAF109Form.h"
#include "modules/purchasing/rebates/TTBA006Form.h"
#include "modules/purchasing/rebates/TTBA009Form.h"
#include "modules/purchasing/reports/TTBA003ReportForm.h"
#include "modules/purchasing/reports/TTBA004_02ReportForm.h"
#include "modules/purchasing/reports/TTBA004ReportForm.h"
#include "modules/purchasing/reports/TTBA001_3ReportFrom.h"
#include "modules/purchasing/reports/TTBA001ReportFormEx.h"
#include "modules/purchasing/reports/TTBA022ReportForm.h"
#include "modules/purchasing/reports/TTBA022_1ReportForm.h"
#include "modules/purchasing/reports/TTBA006_01MoneyReportForm.h"
#include "modules/purchasing/reports/TTBA006ReportFormEx.h"
#include "modules/purchasing/reports/TTBA006_02ReportFromEx.h"
#include "modules/purchasing/requests/TTBA012Form.h"
#include "modules/purchasing/requisitions/TTBA010Form.h"
#include "modules/purchasing/states/TTAF110Form.h"

namespace orvia::modules::purchasing {

// Has to run before anything looks up one of these codes. The order of the calls carries no
// meaning within this list, since no code is repeated.
void registerPurchasingModule()
{
    RegisterBillClass(QStringLiteral("TBA001"), &TTBA001Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TBA013"), &TTBA013Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TBA010"), &TTBA010Form::staticMetaObject);
    // The code and the class number differ here: TBA010_1 leads to TTBA012Form, so a class cannot
    // be derived from its code.
    RegisterBillClass(QStringLiteral("TBA010_1"), &TTBA012Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TAF110"), &TTAF110Form::staticMetaObject);
    // Five codes share one form class. They are plain character literals, hence fromLatin1, as
    // QStringLiteral accepts only a literal and not a loop variable.
    for (const char* code : {"TAF108", "TAF108_01", "TAF108_02", "TAF108_03", "TAF108_04"})
        RegisterBillClass(QString::fromLatin1(code), &TTAF108Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TAF109"), &TTAF109Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TBA006"), &TTBA006Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TBA009"), &TTBA009Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TBA004"), &TTBA004Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TBA005"), &TTBA005Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TBA004_1"), &TTBA004_1Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TBA018"), &TTBA018Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TBA022"), &TTBA022Form::staticMetaObject);
    // LinkVerificationColumn opens bills under the code TBA003, so a change of that code has to be
    // made there as well.
    for (const char* code : {"TBA003", "CGFP"}) RegisterBillClass(QString::fromLatin1(code), &TTBA003_3Frm::staticMetaObject);
    // This class has no include named after it; its declaration comes in through one of the other
    // form headers.
    RegisterBillClass(QStringLiteral("TBA024"), &TTBA024Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TBA015"), &TTBA015Form::staticMetaObject);
    // Reports are registered the same way under codes of their own: TBA003Report is a separate
    // entry from TBA003 and leads to a different class.
    RegisterBillClass(QStringLiteral("TBA003Report"), &TTBA003ReportForm::staticMetaObject);
    RegisterBillClass(QStringLiteral("TBA004_02Report"), &TTBA004_02ReportForm::staticMetaObject);
    RegisterBillClass(QStringLiteral("TBA004Report"), &TTBA004ReportForm::staticMetaObject);
    RegisterBillClass(QStringLiteral("TBA001_3Report"), &TTBA001_3ReportFrom::staticMetaObject);
    RegisterBillClass(QStringLiteral("TBA001Report"), &TTBA001ReportFormEx::staticMetaObject);
    RegisterBillClass(QStringLiteral("TBA022Report"), &TTBA022ReportForm::staticMetaObject);
    RegisterBillClass(QStringLiteral("TBA022_1Report"), &TTBA022_1ReportForm::staticMetaObject);
    RegisterBillClass(QStringLiteral("TBA006_01Report"), &TTBA006_01MoneyReportForm::staticMetaObject);
    RegisterBillClass(QStringLiteral("TBA006Report"), &TTBA006ReportFormEx::staticMetaObject);
    // The spelling From in this class name and in TTBA001_3ReportFrom is the declared one and must
    // be kept.
    RegisterBillClass(QStringLiteral("TBA006_02Report"), &TTBA006_02ReportFromEx::staticMetaObject);
}

} // namespace orvia::modules::purchasing
