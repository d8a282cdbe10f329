#pragma once

#include "database/schema/ModuleDeclaration.h"

namespace orvia::schema::declarations {

// The objects of payroll: the settings windows, the income registration bill
// and the grant window, whose operation "发放" (handle 2318) grants income.
inline constexpr int PaymentKindObject = 3901;
inline constexpr int IncomeKindObject = 3902;
inline constexpr int IncomeTemplateObject = 3903;
inline constexpr int GrantBillKindObject = 3904;
inline constexpr int TaxTableObject = 3905;
inline constexpr int IncomeBillObject = 3910;
inline constexpr int IncomeGrantObject = 3911;
inline constexpr int IncomeGrantHandle = 2318;
// The income payment list, whose operation "付款" pays granted income and takes direct payments back.
inline constexpr int IncomePaymentObject = 3912;
inline constexpr int IncomePaymentHandle = 2760;
// The income payment bill entered by hand and confirmed ("付款确认" under handle 2760).
inline constexpr int PaymentBillObject = 3914;
// The personal income view.
inline constexpr int PersonalIncomeObject = 3913;
// The employee income statistics, the wage cost statistics and the payroll sheet.
inline constexpr int IncomeReportObject = 3915;
inline constexpr int WageCostReportObject = 3916;
inline constexpr int PayrollSheetObject = 3917;
// The payroll switches.
inline constexpr int PayrollSwitchObject = 3906;
// Performance pay: the measure units, the assessment types, the income
// standards (classes and employee prices) and the assessment registration bill.
inline constexpr int MeasureUnitObject = 3920;
inline constexpr int AssessTypeObject = 3921;
inline constexpr int IncomeStandardObject = 3922;
inline constexpr int AssessmentBillObject = 2512;
inline constexpr int AssessmentReportObject = 3923;
inline constexpr int PerformanceIncomeObject = 3924;

// Payroll: payment and income kinds, the tax table, the income registration
// bill and its grant, their menu, and the demo payroll of a few months.
const ModuleDeclaration& payrollDeclaration();

} // namespace orvia::schema::declarations
