/*
 * Wraps the payroll's database procedures and settings in functions that keep no state and work on
 * the connection they are given. The writing functions flatten their input into text parameters,
 * make a single procedure call and read the answer back from the call's parameters. An empty @Msg
 * means success; other text is the refusal. The remaining functions read the last closed month,
 * format a month or read system settings.
 */
#include "modules/payroll/common/PayrollRoutines.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/ConfigTexts.h"
#include "platform/db/Field.h"

namespace orvia::modules::payroll {

std::optional<QDate> LastPayClosingMonth(TADOConnection& connection)
{
    // Year sorts before month: with 2023-12 and 2024-01 both closed, 2024-01 is taken, while by
    // month alone December would win.
    auto rows = bills::openRows(connection, QStringLiteral("SELECT TOP 1 YearFen, MonthFen FROM TCC004 WHERE PayCheckoutState = 1 "
                                                           "ORDER BY YearFen DESC, MonthFen DESC"));
    if (rows->IsEmpty()) return std::nullopt;
    return QDate(rows->FieldByName(QStringLiteral("YearFen")).AsInteger(), rows->FieldByName(QStringLiteral("MonthFen")).AsInteger(), 1);
}

// MM pads to two digits, so 2024-03-01 gives 2024年03月.
QString MonthText(const QDate& month) { return month.toString(QStringLiteral("yyyy年MM月")); }

// `quotedIds` goes to the procedure unchanged, so the caller must already have quoted and
// separated the IDs.
QString GrantIncome(TADOConnection& connection, const QString& quotedIds, std::optional<QDate> month)
{
    bills::SqlArgs args{{QStringLiteral("@IDs"), Variant(quotedIds)}};
    // Without a month, @GrantDt is left out of the call rather than sent empty, which keeps the
    // two cases distinct for the procedure.
    if (month) args.push_back({QStringLiteral("@GrantDt"), Variant(month->toString(QStringLiteral("yyyy-MM-dd")))});
    auto proc = bills::callProcedure(connection, QStringLiteral("RCE002_1"), args);
    // A message of blanks is trimmed to empty and so counts as success for a caller that tests for
    // empty text.
    return proc->Parameters().ParamByName(QStringLiteral("@Msg")).Value.toStringOr(QString()).trimmed();
}

// Takes bill numbers, not income IDs, quoted by the caller as for GrantIncome.
QString CancelGrant(TADOConnection& connection, const QString& quotedBills)
{
    auto proc = bills::callProcedure(connection, QStringLiteral("RCE002_2"), {{QStringLiteral("@BlNos"), Variant(quotedBills)}});
    return proc->Parameters().ParamByName(QStringLiteral("@Msg")).Value.toStringOr(QString()).trimmed();
}

// The rows travel as grantId=amount pairs joined by commas, for grants 12 and 15 as
// 12=amount,15=amount, so an ID must contain neither sign. `employee` is not sent.
QString PayIncomeDirectly(TADOConnection& connection, const QList<IncomePayment>& rows, const QString& company, const QString& paymentKind,
                          const QString& payer, const QDate& day, QString* number)
{
    QStringList items;
    for (const IncomePayment& r : rows) items << r.grantId + u'=' + r.amount.toString();
    // An invalid day is sent as empty text, not left out, so the call has the same parameters each
    // time.
    auto proc = bills::callProcedure(connection, QStringLiteral("RCE006_1"),
                                     {{QStringLiteral("@Rows"), Variant(items.join(u','))},
                                      {QStringLiteral("@ComNo"), Variant(company)},
                                      {QStringLiteral("@PaymentKindNo"), Variant(paymentKind)},
                                      {QStringLiteral("@PayManNo"), Variant(payer)},
                                      {QStringLiteral("@PayDt"), Variant(day.isValid() ? day.toString(QStringLiteral("yyyy-MM-dd")) : QString())}});
    // Filled in whether or not the call was refused, so test the returned message before using the
    // number.
    if (number) *number = proc->Parameters().ParamByName(QStringLiteral("@PayBlNo")).Value.toStringOr(QString()).trimmed();
    return proc->Parameters().ParamByName(QStringLiteral("@Msg")).Value.toStringOr(QString()).trimmed();
}

// Packs the rows as PayIncomeDirectly does, but calls RCE007_1 and takes the number from @BlNo. An
// empty row list still makes the call, with @Rows empty.
QString SavePaymentBill(TADOConnection& connection, const QList<IncomePayment>& rows, const QString& company, const QString& paymentKind,
                        const QString& payer, const QDate& day, QString* blNo)
{
    QStringList items;
    for (const IncomePayment& r : rows) items << r.grantId + u'=' + r.amount.toString();
    auto proc = bills::callProcedure(connection, QStringLiteral("RCE007_1"),
                                     {{QStringLiteral("@Rows"), Variant(items.join(u','))},
                                      {QStringLiteral("@ComNo"), Variant(company)},
                                      {QStringLiteral("@PaymentKindNo"), Variant(paymentKind)},
                                      {QStringLiteral("@PayManNo"), Variant(payer)},
                                      {QStringLiteral("@PayDt"), Variant(day.isValid() ? day.toString(QStringLiteral("yyyy-MM-dd")) : QString())}});
    if (blNo) *blNo = proc->Parameters().ParamByName(QStringLiteral("@BlNo")).Value.toStringOr(QString()).trimmed();
    return proc->Parameters().ParamByName(QStringLiteral("@Msg")).Value.toStringOr(QString()).trimmed();
}

// Every field is sent in every mode, so one the caller left unset reaches the procedure as empty
// text.
QString ChangePaymentBill(TADOConnection& connection, const QString& blNo, PaymentBillChange change)
{
    auto proc = bills::callProcedure(connection, QStringLiteral("RCE007_2"),
                                     {{QStringLiteral("@BlNo"), Variant(blNo)},
                                      {QStringLiteral("@Mode"), Variant(change.mode)},
                                      {QStringLiteral("@PayManNo"), Variant(change.payer)},
                                      {QStringLiteral("@PayDt"), Variant(change.payDay.isValid() ? change.payDay.toString(QStringLiteral("yyyy-MM-dd")) : QString())},
                                      {QStringLiteral("@AffirmDt"),
                                       Variant(change.affirmDay.isValid() ? change.affirmDay.toString(QStringLiteral("yyyy-MM-dd")) : QString())},
                                      {QStringLiteral("@Payees"), Variant(change.payees.join(u','))}});
    return proc->Parameters().ParamByName(QStringLiteral("@Msg")).Value.toStringOr(QString()).trimmed();
}

// These IDs are joined bare, unlike the quoted lists that the grant functions pass on.
QString CancelDirectPayments(TADOConnection& connection, const QStringList& paymentIds)
{
    auto proc = bills::callProcedure(connection, QStringLiteral("RCE006_2"), {{QStringLiteral("@IDs"), Variant(paymentIds.join(u','))}});
    return proc->Parameters().ParamByName(QStringLiteral("@Msg")).Value.toStringOr(QString()).trimmed();
}

QString SaveIncomeSplit(TADOConnection& connection, const QString& incomeId, const QList<IncomePiece>& pieces)
{
    QStringList items;
    // Fields are parted by | and pieces by ; so no field may contain either. A new piece has an
    // empty ID and therefore starts with the bar: |C1|2024-03-01|amount.
    for (const IncomePiece& p : pieces)
        items << QStringList{p.incomeId, p.company, p.month.toString(QStringLiteral("yyyy-MM-dd")), p.amount.toString()}.join(u'|');
    auto proc = bills::callProcedure(connection, QStringLiteral("SaveIncomeSplit"),
                                     {{QStringLiteral("@IncomeID"), Variant(incomeId)}, {QStringLiteral("@Pieces"), Variant(items.join(u';'))}});
    return proc->Parameters().ParamByName(QStringLiteral("@Msg")).Value.toStringOr(QString()).trimmed();
}

// Only the exact text 启用, apart from outer blanks, switches this on; an empty or different setting
// reads as off.
bool IsGrantEnabled(TADOConnection& connection) { return GetSysCfgText(QStringLiteral("IFSTARTGRANT"), &connection).trimmed() == u"启用"; }

bool IsPayEnabled(TADOConnection& connection) { return GetSysCfgText(QStringLiteral("IFSTARTPAY"), &connection).trimmed() == u"启用"; }

QString GetWagePayType(TADOConnection& connection)
{
    // Trimming comes before the test, so a setting of blanks also falls back to DirectPay. Other
    // values are returned as they are.
    const QString type = GetSysCfgText(QStringLiteral("WAGE_PAYTYPE"), &connection).trimmed();
    return type.isEmpty() ? QStringLiteral("DirectPay") : type;
}

} // namespace orvia::modules::payroll
