#pragma once
// "价格控制": records a price-limit approval (the approval box ticked) or its
// cancel of one bill, by the logged-in operator at the server's time, with a
// memo. For a purchase order or a goods receipt "确定" asks the data server to
// record it and to move the bill's state in one transaction
// ("SubmitOrderPrice;1"); a refusal is shown and the dialog stays open. Other
// kinds record nothing here.

#include "framework/forms/TvqDialog.h"

class QCheckBox;
class QDateTimeEdit;
class QLineEdit;

namespace orvia {

class TADOConnection;

class TTBC001PriceForm : public TvqDialog {
    Q_OBJECT
public:
    explicit TTBC001PriceForm(TADOConnection& connection, QWidget* parent = nullptr);
    // The bill, and whether "确定" approves (else cancels) its prices.
    void SetBill(const QString& blKindNo, const QString& blNo, bool approve);
    QLineEdit* PriceMan() const { return m_man; }
    QDateTimeEdit* PriceDt() const { return m_at; }
    QLineEdit* Memo() const { return m_memo; }
    QCheckBox* PriceState() const { return m_state; }
    // "确定": records it; closes with OK when done.
    void Confirm();

private:
    TADOConnection& m_connection;
    QString m_kind, m_billNo;
    QLineEdit* m_man;
    QDateTimeEdit* m_at;
    QLineEdit* m_memo;
    QCheckBox* m_state;
};

} // namespace orvia
