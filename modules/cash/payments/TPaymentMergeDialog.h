#pragma once
// "付款合并查询": the effective bank payments that are neither merged nor
// split, of a company when one is given, to tick those paid as one transfer.
// The ticked ones must agree in company, payee, paying account and currency.

#include "framework/forms/TvqDialog.h"
#include "platform/core/Currency.h"

class QLabel;
class QTableWidget;

namespace orvia {
class TADOConnection;
}

namespace orvia::modules::cash {

class TPaymentMergeDialog : public TvqDialog {
    Q_OBJECT
public:
    TPaymentMergeDialog(TADOConnection& connection, const QString& kind, const QString& company, QWidget* parent = nullptr);

    QTableWidget* Payments() const { return m_grid; }
    // Ticks the payment of the number; false when it is not offered.
    bool Tick(const QString& payBn, bool on = true);
    // The ticked payments, in list order.
    QStringList Chosen() const;
    // What the ticked payments share (company, payee type, payee, account, currency, kind, class) and their totals.
    struct Merged {
        QString company, payeeType, payee, account, currency, gathPayType, gathPayClass;
        Currency sum, foreign;
    };
    // Empty with a message shown when fewer than two are ticked or they do not agree.
    std::optional<Merged> Check();

private:
    void ticksChanged();

    TADOConnection& m_connection;
    QTableWidget* m_grid = nullptr;
    QLabel* m_total = nullptr;
};

} // namespace orvia::modules::cash
