/*
 * Ties the bill keys of the statements module to the form classes that serve them. Each entry
 * pairs a key with a class's static meta-object, so no form is built here and a form can later be
 * created by key without its type being named. The item picker is registered last, by its own
 * call. The function has to run before one of these keys is looked up.
 */
#include "modules/statements/StatementsModule.h"

#include "framework/registry/BillClassRegistry.h"
#include "modules/statements/adjustments/TTCC030Form.h"
#include "modules/statements/consolidation/StatementReportForms.h"
#include "modules/statements/exchange/TReportInputOutForm.h"
#include "modules/statements/items/TTAC028Form.h"
#include "modules/statements/items/TTAC028_2Form.h"
#include "modules/statements/items/TTAC028_3Form.h"
#include "modules/statements/items/TTAC028SelectFrm.h"
#include "modules/statements/ledgerreports/TReportTCC003Form.h"
#include "modules/statements/ledgerreports/TReportTCC025Form.h"
#include "modules/statements/ledgerreports/TTCC001_BalanceReportForm.h"
#include "modules/statements/ledgerreports/TTCC007ReportForm.h"
#include "modules/statements/openings/TTCC025Form.h"
#include "modules/statements/sources/TTAC029Form.h"

namespace orvia::modules::statements {

void registerStatementsModule()
{
    RegisterBillClass(QStringLiteral("TAC028"), &TTAC028Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TAC028_2"), &TTAC028_2Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TAC028_3"), &TTAC028_3Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TAC029"), &TTAC029Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TAC029_2"), &TTAC029_2Form::staticMetaObject);
    // The key does not follow the class name here: TAC070_1 opens the input/output form, while the
    // consolidated balance sheet has TAC070_1REPORT.
    RegisterBillClass(QStringLiteral("TAC070_1"), &TReportInputOutForm::staticMetaObject);
    RegisterBillClass(QStringLiteral("TCC030"), &TTCC030Form::staticMetaObject);
    // The numbers of key and class cross over in the reports: TAC028_2REPORT is the balance sheet
    // (TReportTAC070_1Form) and TAC028REPORT the income statement (TReportTAC070_2Form). Pair them
    // by statement, not by suffix.
    RegisterBillClass(QStringLiteral("TAC028_2REPORT"), &TReportTAC070_1Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TAC028REPORT"), &TReportTAC070_2Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TAC028_3REPORT"), &TReportTAC070_3Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TAC070_1REPORT"), &TReportTAC070_5Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TAC070_2REPORT"), &TReportTAC070_6Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TAC070_3REPORT"), &TReportTAC070_7Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TAC028_5REPORT"), &TReportTAC070_8Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TCC025"), &TTCC025Form::staticMetaObject);
    // TREPORTTCC001 leads to the TCC003 report class; the similar key TCC001REPORT below leads to
    // the balance report.
    RegisterBillClass(QStringLiteral("TREPORTTCC001"), &TReportTCC003Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TCC025_Report"), &TReportTCC025Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TCC001REPORT"), &TTCC001_BalanceReportForm::staticMetaObject);
    RegisterBillClass(QStringLiteral("TCC007Report"), &TTCC007ReportForm::staticMetaObject);
    RegisterItemPicker();
}

} // namespace orvia::modules::statements
