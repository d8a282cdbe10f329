#pragma once
// "订单状态设置": the order state and the date to set on the chosen purchase
// orders. "确定" needs both ("请选择订单状态！", "请选择设置时间！").

#include "framework/forms/TvqDialog.h"

#include <QDate>

class QComboBox;

namespace orvia {
class TADOConnection;
class TDateEdit;
} // namespace orvia

namespace orvia::modules::purchasing {

class TOrderStateDialog : public TvqDialog {
    Q_OBJECT
public:
    TOrderStateDialog(TADOConnection& connection, QWidget* parent = nullptr);
    // The states in use, in their order; none chosen and no date.
    void LoadStates();
    QComboBox* StateBox() const { return m_state; }
    TDateEdit* DateBox() const { return m_date; }
    QString ChosenState() const;
    QDate ChosenDate() const;
    // "确定": closes with OK when a state and a date are chosen.
    void Confirm();

private:
    TADOConnection& m_connection;
    QComboBox* m_state;
    TDateEdit* m_date;
};

} // namespace orvia::modules::purchasing
