/*
 * Supplies the rows of the payroll reports as cursors, one registered procedure per result. The
 * statistics and the payroll sheet pass the caller's view name and terms on to TempTableReportRows
 * with fixed columns. The personal view and its detail build their own query over VCE002_1, after
 * settling which employee the login may see. Both tell deductions from income by the same test on
 * TAC051, so a change to that test has to be made in both or the detail stops matching the month
 * it explains.
 */
#include "database/procedures/payroll/PayrollReports.h"

#include "database/procedures/ActingOperator.h"
#include "database/procedures/reports/ReportTermsSql.h"

namespace orvia::procedures {

namespace {

// One employee's granted income of the months by kind: an operator sees his own
// employee's only (nothing when he has none), whatever he asks for; the super user anyone's.
std::unique_ptr<db::Cursor> personalIncome(const ProcedureCall& call)
{
    ProcSql sql(call.connection());
    QString employee = textParam(call, "@EmpNo").trimmed();
    // The login's own employee replaces the requested one before the query is built. When he has
    // none the number is empty, and the "? <> ''" term in the query then keeps out every row, even
    // income stored without an employee.
    if (const std::optional<OperatorLogin> login = requireClientLogin(call); login && !login->isSuperUser()) employee = login->handlerNo.trimmed();
    const QString kind = textParam(call, "@PaymentKindNo").trimmed();
    // Months are compared as year * 100 + month, so "202403" becomes 202403 and matches March
    // 2024. Text that is no number becomes 0, and a blank @ToMonth therefore gives an empty
    // result.
    const int from = textParam(call, "@FromMonth").trimmed().toInt(), to = textParam(call, "@ToMonth").trimmed().toInt();
    // Groups by month and income kind and sorts by month, the kind's Sn and its number. The month
    // is padded so that it sorts as text: '0' + '3' gives "03", while '0' + '12' is cut to "12". A
    // kind with both a payment kind and a minus payment kind is a deduction. The outer join keeps
    // income whose kind is gone from TAC051, with no Sn and Deduction 0. An empty payment kind
    // takes them all, which is why that value is bound twice.
    return sql.open(QStringLiteral("SELECT CONVERT(VARCHAR(4), YEAR(V.OperationDt)) + RIGHT('0' + CONVERT(VARCHAR(2), MONTH(V.OperationDt)), 2) AS YearMonth, "
                                   "V.IncomeKindNo, MAX(V.IncomeKindName) AS IncomeKindName, MAX(K.Sn) AS Sn, "
                                   "MAX(CASE WHEN ISNULL(K.PaymentKindNo, '') <> '' AND ISNULL(K.MinusPaymentKindNo, '') <> '' THEN 1 ELSE 0 END) AS Deduction, "
                                   "SUM(V.IncomeSum) AS IncomeSum, SUM(V.IncomeTaxSum) AS IncomeTaxSum, SUM(V.PaySum) AS PaySum "
                                   "FROM VCE002_1 V LEFT OUTER JOIN TAC051 K ON K.IncomeKindNo = V.IncomeKindNo "
                                   "WHERE V.GrantState = 1 AND V.IncomeManNo = ? AND ? <> '' AND (? = '' OR V.PaymentKindNo = ?) "
                                   "AND YEAR(V.OperationDt) * 100 + MONTH(V.OperationDt) BETWEEN ? AND ? "
                                   "GROUP BY YEAR(V.OperationDt), MONTH(V.OperationDt), V.IncomeKindNo ORDER BY 1, 4, 2"),
                    {Variant(employee), Variant(employee), Variant(kind), Variant(kind), Variant(from), Variant(to)});
}

// The income rows behind one month of the personal view ("DETAIL": granted rows of the payment kind
// and month), or the employee's income not yet granted ("UNPAID": of payment kind "1"); the operator
// is kept to his own employee as in the view itself.
std::unique_ptr<db::Cursor> personalIncomeRows(const ProcedureCall& call)
{
    ProcSql sql(call.connection());
    QString employee = textParam(call, "@EmpNo").trimmed();
    if (const std::optional<OperatorLogin> login = requireClientLogin(call); login && !login->isSuperUser()) employee = login->handlerNo.trimmed();
    // Both modes share this select, which ends inside the WHERE so that their terms can be added;
    // its two marks take the employee first. The amount goes to IncomeSum1 or, for a deduction, to
    // IncomeSum2, with 0 in the other: a deduction of 50 gives 0 and 50. A missing payment counts
    // as 0, so 1000 granted with 400 paid leaves 600 in UnPaySum1.
    const QString select = QStringLiteral(
        "SELECT V.BlNo, V.IncomeKindName, V.IncomeDeptNm, V.EmpNm, "
        "CONVERT(VARCHAR(4), YEAR(V.OperationDt)) + RIGHT('0' + CONVERT(VARCHAR(2), MONTH(V.OperationDt)), 2) AS YearMonth, "
        "CASE WHEN ISNULL(K.PaymentKindNo, '') <> '' AND ISNULL(K.MinusPaymentKindNo, '') <> '' THEN 0 ELSE V.IncomeSum END AS IncomeSum1, "
        "CASE WHEN ISNULL(K.PaymentKindNo, '') <> '' AND ISNULL(K.MinusPaymentKindNo, '') <> '' THEN V.IncomeSum ELSE 0 END AS IncomeSum2, "
        "V.IncomeSum, ISNULL(V.IncomeTaxSum, 0) AS IncomeTaxSum1, V.GrantSum AS GrantSum1, ISNULL(V.PaySum, 0) AS PaySum1, "
        "V.GrantSum - ISNULL(V.PaySum, 0) AS UnPaySum1 "
        "FROM VCE002_1 V LEFT OUTER JOIN TAC051 K ON K.IncomeKindNo = V.IncomeKindNo WHERE V.IncomeManNo = ? AND ? <> '' ");
    // The payment kind and month parameters are not read in this mode; ungranted income of every
    // month is listed.
    if (textParam(call, "@Mode").trimmed().compare(QStringLiteral("UNPAID"), Qt::CaseInsensitive) == 0)
        return sql.open(select + QStringLiteral("AND V.GrantState = 0 AND V.PaymentKindNo = '1' ORDER BY V.OperationDt, V.BlNo"),
                        {Variant(employee), Variant(employee)});
    // Any other mode text lands here. The payment kind must match exactly: an empty one does not
    // mean all kinds, as it does in the monthly view.
    return sql.open(select + QStringLiteral("AND V.GrantState = 1 AND V.PaymentKindNo = ? AND YEAR(V.OperationDt) * 100 + MONTH(V.OperationDt) = ? "
                                            "ORDER BY V.OperationDt, V.BlNo"),
                    {Variant(employee), Variant(employee), Variant(textParam(call, "@PaymentKindNo").trimmed()),
                     Variant(textParam(call, "@YearMonth").trimmed().toInt())});
}

} // namespace

std::vector<ProcedureDefinition> payrollReportProcedures()
{
    std::vector<ProcedureDefinition> out;
    out.push_back({QStringLiteral("RCE001"), {returnValue(), input("@Where", ftMemo), input("@ViewName", ftString, 100)},
                   [](const ProcedureCall& call) {
                       ProcSql sql(call.connection());
                       return TempTableReportRows(sql, textParam(call, "@ViewName"), textParam(call, "@Where"), QStringLiteral("OperationDt"),
                                                  {QStringLiteral("OperationDt"), QStringLiteral("IncomeManNo"), QStringLiteral("IncomeID")});
                   }});
    out.push_back({QStringLiteral("RCE001_1"), {returnValue(), input("@Where", ftMemo), input("@ViewName", ftString, 100)},
                   [](const ProcedureCall& call) {
                       ProcSql sql(call.connection());
                       return TempTableReportRows(sql, textParam(call, "@ViewName"), textParam(call, "@Where"), QStringLiteral("OperationDt"),
                                                  {QStringLiteral("OperationDt"), QStringLiteral("BlNo"), QStringLiteral("RowNo")});
                   }});
    // Goes by the grant date, where the two statistics above go by the business day.
    out.push_back({QStringLiteral("RCE004"), {returnValue(), input("@Where", ftMemo), input("@ViewName", ftString, 100)},
                   [](const ProcedureCall& call) {
                       ProcSql sql(call.connection());
                       return TempTableReportRows(sql, textParam(call, "@ViewName"), textParam(call, "@Where"), QStringLiteral("GrantDt"),
                                                  {QStringLiteral("GrantDt"), QStringLiteral("IncomeManNo"), QStringLiteral("GrantComNo")});
                   }});
    // The months are text of six characters, room for YYYYMM and no more. The parameter names must
    // stay as personalIncome reads them.
    out.push_back({QStringLiteral("RCE003"),
                   {returnValue(), input("@EmpNo", ftString, 20), input("@PaymentKindNo", ftString, 20), input("@FromMonth", ftString, 6),
                    input("@ToMonth", ftString, 6)},
                   personalIncome});
    out.push_back({QStringLiteral("RCE003_1"),
                   {returnValue(), input("@Mode", ftString, 10), input("@EmpNo", ftString, 20), input("@PaymentKindNo", ftString, 20),
                    input("@YearMonth", ftString, 6)},
                   personalIncomeRows});
    return out;
}

} // namespace orvia::procedures
