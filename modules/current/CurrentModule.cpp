/*
 * Ties the codes of the current-account bills, reports and maintenance windows to the window
 * classes that show them. Each registration hands over a Qt meta object, so no window is built
 * here. The function has to run before one of these codes is looked up in the registry.
 */
#include "modules/current/CurrentModule.h"

#include "framework/registry/BillClassRegistry.h"
#include "modules/current/adjustments/TTCB005Form.h"
#include "modules/current/adjustments/TTCB005_1Form.h"
#include "modules/current/entries/TTCC010_1Form.h"
#include "modules/current/maintenance/TTAC034Form.h"
#include "modules/current/openings/TTCC020Form.h"
#include "modules/current/query/TTCC010_5Form.h"
#include "modules/current/types/TTAC033Form.h"
#include "modules/current/reports/TReportTCC010_4Form.h"
#include "modules/current/reports/TTCC010_09ReportForm.h"
#include "modules/current/reports/TTCC010_BalanceReportForm.h"
#include "modules/current/verification/TTCC010ExtendForm.h"

namespace orvia::modules::current {

// TTCB005Form marks its one-argument constructor Q_INVOKABLE, which Qt needs to build an object
// from its meta object alone.
void registerCurrentModule()
{
    // Codes can't be derived from class names: TCC010 belongs to TTCC010_1Form, while TCC010_1
    // further down belongs to TTCC010ExtendForm.
    RegisterBillClass(QStringLiteral("TCC010"), &TTCC010_1Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TCC010_6"), &TTCC010_6Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TCC010_7"), &TTCC010_7Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TCC010_5"), &TTCC010_5Form::staticMetaObject);
    // The suffix is spelled Report in some codes and REPORT in others, so a caller has to copy the
    // spelling used here.
    RegisterBillClass(QStringLiteral("TCC010_04Report"), &TReportTCC010_4Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TCC010_11REPORT"), &TReportTCC010_11Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TCC010_13REPORT"), &TReportTCC010_13Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TCC010_09Report"), &TTCC010_09ReportForm::staticMetaObject);
    RegisterBillClass(QStringLiteral("TCC010_5REPORT"), &TTCC010_BalanceReportForm::staticMetaObject);
    RegisterBillClass(QStringLiteral("TCC010_12REPORT"), &TTCC010_12ReportForm::staticMetaObject);
    RegisterBillClass(QStringLiteral("TCC010_10REPORT"), &TTCC010_10ReportForm::staticMetaObject);
    RegisterBillClass(QStringLiteral("TCC010_14Report"), &TReportTCC010_BXForm::staticMetaObject);
    RegisterBillClass(QStringLiteral("TCC010_1"), &TTCC010ExtendForm::staticMetaObject);
    // TCB005 and TCB005_1 are also the bill kinds in the descriptors of these two forms, where
    // they are stored as BlKindNo. A code changed here leaves the stored kind as it was.
    RegisterBillClass(QStringLiteral("TCB005"), &TTCB005Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TCB005_1"), &TTCB005_1Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TCC020Int"), &TTCC020Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TAC033"), &TTAC033Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TAC034"), &TTAC034Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TCC010_8"), &TTCC010_BXForm::staticMetaObject);
    RegisterBillClass(QStringLiteral("TCC010_2"), &TDistriButionTCC010Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TCC010_3"), &TStockTCC010Form::staticMetaObject);
}

} // namespace orvia::modules::current
