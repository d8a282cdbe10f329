#pragma once
// "汇率设置": the daily rates of one foreign currency against the book
// currency, one row per day of the months chosen (a day without a rate shows
// empty). In edit mode the rates are typed into the list; "确认" stores them
// through the server in one step (0 or empty removes the day's rate, a
// negative one refuses all) and the rate of the current row is the result.
// The voucher entry asks a line's rate through EditRate.

#include "framework/forms/TvqDialog.h"

#include <QDate>

class QCheckBox;
class QDateEdit;
class QTableWidget;

namespace orvia::modules::ledger {

class TVqSetExchangeRateFm : public TvqDialog {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TVqSetExchangeRateFm(QWidget* parent = nullptr);

    void SetCurrency(const QString& currency, const QString& name, const QString& baseCurrency, const QDate& from, bool editable,
                     const QDate& to = QDate());
    // Loads the stored rates of the pickers' months and shows a row per day.
    void BuildRateList();
    // "确认": checks, stores and closes with OK.
    void BitBtn1Click();
    // The rate of a month's day for a voucher line, editable when asked: the current row's rate on OK, 0 otherwise.
    double EditRate(const QString& currency, const QString& name, const QString& baseCurrency, const QDate& date, bool editable);

    double ResultRate() const { return m_result; }
    QString BookCurrency() const { return m_book; }

    QDateEdit* dtFrom = nullptr;
    QDateEdit* dtTo = nullptr;
    QCheckBox* chkChangedOnly = nullptr; // 只显示汇率变动
    QLabel* lblCurrency = nullptr;
    QLabel* lblBook = nullptr;
    QTableWidget* gridRates = nullptr;
    QPushButton* BitBtn1 = nullptr;

private:
    double rateOfRow(int row) const;
    void tell(const QString& text);
    void showChangedOnly();
    QString m_currency, m_name, m_base, m_book;
    bool m_editable = false;
    double m_result = 0;
};

} // namespace orvia::modules::ledger
