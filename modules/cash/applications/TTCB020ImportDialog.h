#pragma once
// "付款申请单选择窗": the payment applications a payment may be made from
// (in effect, open and with something left to pay), of the company given,
// narrowed by the number typed (as text). The one chosen gives the payment
// its payee, owner, contract, project, budget and what is left as its sum.

#include "framework/forms/TvqDialog.h"
#include "modules/cash/payments/PaymentRoutines.h"

#include <optional>

class QLineEdit;
class QTableWidget;

namespace orvia {
class TADOConnection;
}

namespace orvia::modules::cash {

class TTCB020ImportDialog : public TvqDialog {
    Q_OBJECT
public:
    TTCB020ImportDialog(TADOConnection& connection, const QString& company, QWidget* parent = nullptr);

    QLineEdit* NumberEdit() const { return m_number; }
    QTableWidget* Rows() const { return m_rows; }
    // Lists the applications under the condition typed.
    void QueryApplications();
    // The payment the chosen row makes; none while no row is chosen (said).
    std::optional<TPaymentSource> Chosen();

private:
    TADOConnection& m_connection;
    QString m_company;
    QLineEdit* m_number = nullptr;
    QTableWidget* m_rows = nullptr;
};

// What a payment made from the application of the number starts with; none when it has nothing left to pay.
std::optional<TPaymentSource> PaymentSourceOfApplication(TADOConnection& connection, const QString& blNo);

} // namespace orvia::modules::cash
