/*
 * Turns a list of income payments into the source of a new cash or bank payment bill, opens the
 * bill window and hooks the recording of the income into its save. The rows are totalled for the
 * bill and also packed into one text, which waits in the hook until the user saves. Opening the
 * window therefore records nothing by itself.
 */
#include "modules/payroll/payment/IncomeFundBills.h"

#include "framework/data/bills/BillSql.h"
#include "modules/cash/payments/TTCB002Form.h"
#include "modules/cash/payments/TTCB002Rule.h"
#include "modules/cash/routines/FundBillMakers.h"
#include "modules/cash/routines/IFundBillForm.h"

#include <QPointer>
#include <QSet>

namespace orvia::modules::payroll {

QWidget* OpenPaymentBillForIncome(IncomeFundMedium medium, const QList<IncomePayment>& rows, const QString& company, const QString& paymentKind,
                                  const QString& origin, QWidget* caller)
{
    cash::TFundBillSource source;
    source.company = company;
    source.partyType = QStringLiteral("YG");
    QSet<QString> payees;
    QStringList items;
    for (const IncomePayment& r : rows) {
        source.sum += r.amount;
        // Builds the text for @Rows, for example "G1=300,G2=200" for two grants once joined.
        items << r.grantId + u'=' + r.amount.toString();
        if (!r.employee.isEmpty()) payees.insert(r.employee);
    }
    // One payee is the payment's party; several leave him to the user.
    if (payees.size() == 1) source.party = *payees.begin();
    source.gathPayType = QStringLiteral("4");
    source.sourceKind = origin;
    cash::IFundBillForm* made = cash::CreateCashBankBillFromSource(
        cash::FundBillKind::Payment, medium == IncomeFundMedium::Bank ? cash::FundMedium::Bank : cash::FundMedium::Cash, source, caller);
    auto* form = dynamic_cast<cash::TTCB002Form*>(made);
    // A null result stays null through both casts, so the caller can test for a bill that did not
    // open.
    if (!form) return dynamic_cast<QWidget*>(made);
    // The amount is the income's: it is not typed over.
    for (const char* name : {"SquareSum", "ExteriorMoneySum"})
        if (QWidget* edit = form->findChild<QWidget*>(QString::fromLatin1(name))) edit->setEnabled(false);
    cash::TTCB002Rule* rule = form->PaymentRule();
    // The values are captured by copy because this function has returned long before the user
    // saves. The raw rule pointer is usable since the hook is held by that same rule.
    rule->OnBeforeCommit = [rule, rows = items.join(u','), paymentKind, origin](const QString& payBn) {
        // Saving the bill again in another mode must not record the same income a second time.
        if (rule->SaveMode != SaveModes::Append) return;
        bills::callProcedure(*rule->Connection(), QStringLiteral("RCE007_3"),
                             {{QStringLiteral("@PayBN"), Variant(payBn.trimmed())},
                              {QStringLiteral("@Rows"), Variant(rows)},
                              {QStringLiteral("@PaymentKindNo"), Variant(paymentKind)},
                              {QStringLiteral("@Origin"), Variant(origin)}});
    };
    return form;
}

} // namespace orvia::modules::payroll
