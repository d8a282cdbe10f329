#pragma once
// The customer's credit position above the credit standings a delivery may
// buy on: the chosen standing's limit and term, and from the account set's
// credit reckoning ("checkcreditstanding") what he owes, the average and the
// longest age of his debts and their weighted balance; with a judgement
// ("超额" owing more than the limit, "逾期" debts older than the term, else
// "正常"). Another panel may follow it, showing the same figures.

#include <QWidget>

class QCheckBox;
class QLineEdit;

namespace orvia {
class TADOConnection;
}

namespace orvia::modules::sales_deliveries {

class TCustomerCreditPanel : public QWidget {
    Q_OBJECT
public:
    explicit TCustomerCreditPanel(QWidget* parent = nullptr);

    // The figures of the customer (none: all read 0) with the chosen standing's
    // limit and term (none chosen: "0"); judged when `judge`, else "正常".
    void ShowCustomerCreditStatus(TADOConnection& connection, const QString& customer, const QString& standingNo, bool judge);
    // This panel's figures and judgement shown again on `other` whenever they change.
    void MirrorInto(TCustomerCreditPanel& other);

    QLineEdit *CreditLimit, *CreditTerm, *LongestDebt, *Receivables, *AverageAge, *WeightedBalance;
    QCheckBox *OverLimit, *Overdue, *Normal;

private:
    void judge(bool on);
};

} // namespace orvia::modules::sales_deliveries
