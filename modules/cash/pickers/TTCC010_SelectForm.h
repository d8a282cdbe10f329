#pragma once
// The open payables a new payment pays ("付外部单位应付账款", "付公司应付账款",
// "付员工报销款"): the current-account entries of the paying company owed to
// parties of one kind (units, companies or employees) that no payment,
// adjustment or closed verification holds. The user ticks the entries of one
// party and one current-account type; the payment takes their open total, the
// department and employee they share, and settles them when it is saved.

#include "framework/forms/TvqDialog.h"
#include "modules/cash/payments/PaymentRoutines.h"

#include <QStringList>

#include <optional>

class QLineEdit;
class QTableWidget;

namespace orvia {
class TADOConnection;
}

namespace orvia::modules::cash {

class TTCC010_SelectForm : public TvqDialog {
    Q_OBJECT
public:
    TTCC010_SelectForm(TADOConnection& connection, QWidget* parent = nullptr);

    // Lists the payables of the company owed to parties of the kind ("WLDW", "GS", "YG"). For a saved payment
    // (its number and payee): that payee's open payables and those the payment settles, the latter ticked.
    void OpenForPayment(const QString& partyType, const QString& company, const QString& payment = {}, const QString& party = {});
    // Narrows the list to the bill numbers containing the text typed.
    QLineEdit* NumberEdit() const { return m_number; }
    // One row an entry; the first cell ticks it.
    QTableWidget* Rows() const { return m_rows; }
    void QueryEntries();
    // Ticks the listed entries of the bills numbered.
    void TickBills(const QStringList& billNos);
    // The payment the ticked entries make; none (said) when nothing is ticked or they are not of one party and type.
    std::optional<TPaymentSource> ReadChosenEntries();

private:
    struct Entry {
        QString caNo, kind, billNo, party, type, cls, dept, emp;
        Currency open;
    };
    TADOConnection& m_connection;
    QString m_partyType, m_company, m_payment, m_party;
    QLineEdit* m_number = nullptr;
    QTableWidget* m_rows = nullptr;
    std::vector<Entry> m_entries;
};

} // namespace orvia::modules::cash
