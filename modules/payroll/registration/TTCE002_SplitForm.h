#pragma once
// "收入拆分窗": an ungranted income row divided into pieces, each with its own
// granting company, grant month and amount, so that each is granted on its
// own. A new piece proposes what is still unassigned; the pieces must add up
// to the row's amount. Granted pieces stay as they are.

#include "platform/core/Currency.h"

#include <QDate>
#include <QDialog>

class QPushButton;
class QTableWidget;

namespace orvia {
class TADOConnection;
}

namespace orvia::modules::payroll {

class TTCE002_SplitForm : public QDialog {
    Q_OBJECT
public:
    TTCE002_SplitForm(TADOConnection& connection, const QDate& today, QWidget* parent = nullptr);

    // Reads the row and its pieces; one piece of the whole amount when it has none. False when the row is gone.
    bool LoadIncomeRow(const QString& incomeId);

    // "新增", "删除" (the current piece) and "确定".
    void AppendPiece();
    void DeletePiece();
    void Save();

    int PieceCount() const;
    // Types a piece's company, month and amount, as the user does in its cells.
    void SetPiece(int row, const QString& company, const QDate& month, const QString& amount);
    // "company|yyyy-MM|amount" of a piece.
    QString Piece(int row) const;

    QTableWidget* Rows = nullptr;
    QPushButton *btnAppend = nullptr, *btnDelete = nullptr, *btnSave = nullptr;

private:
    void addRow(const QString& incomeId, const QString& company, const QDate& month, const Currency& amount, bool granted);
    void amountTyped(int row, int column);
    Currency amountAt(int row) const;

    TADOConnection& connection_;
    QDate today_;
    QString incomeId_, company_;
    QDate month_;
    Currency whole_;
    QList<std::pair<QString, QString>> companies_; // number, name
    bool filling_ = false;
};

} // namespace orvia::modules::payroll
