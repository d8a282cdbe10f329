#pragma once
// "拆分付款": one effective bank payment paid in several transfers. The
// dialog shows the payment (or the one a chosen piece was split from) with
// its pieces, the paid ones first and fixed; the user adds, removes and
// types the unpaid ones, each with its share of the payment, and "保存拆分"
// has the server replace the unpaid pieces in one transaction. What the
// server refuses is shown and the dialog stays open.

#include "framework/forms/TvqDialog.h"
#include "platform/core/Currency.h"

class QLabel;
class QTableWidget;

namespace orvia {
class TADOConnection;
}

namespace orvia::modules::cash {

class TPaymentSplitDialog : public TvqDialog {
    Q_OBJECT
public:
    TPaymentSplitDialog(TADOConnection& connection, QWidget* parent = nullptr);

    // Loads the payment the number stands for; false (with a message shown) when it may not be split.
    bool Load(const QString& payBn);
    const QString& SourceNo() const { return m_source; }
    // The pieces as rows: amount and whether paid.
    QTableWidget* Pieces() const { return m_grid; }
    void AppendPiece(const Currency& sum = {});
    void DeletePiece();
    // Saves through the server; whether it went through (the dialog then closes with OK).
    bool SaveSplit();
    bool Saved() const { return m_saved; }

private:
    void piecesChanged();
    bool paidRow(int row) const;

    TADOConnection& m_connection;
    QString m_source, m_kind;
    Currency m_sum;
    bool m_saved = false, m_loading = false;
    QLabel *m_number = nullptr, *m_amount = nullptr, *m_total = nullptr;
    QTableWidget* m_grid = nullptr;
};

} // namespace orvia::modules::cash
