/*
 * Asks for an order state and a date and closes with OK only when both are given. The constructor
 * builds the controls but reads no states, so LoadStates must run before the dialog is shown;
 * afterwards the caller reads ChosenState and ChosenDate.
 */
#include "modules/purchasing/orders/TOrderStateDialog.h"

#include "framework/data/bills/BillSql.h"
#include "platform/db/Field.h"
#include "platform/ui/Edits.h"
#include "platform/ui/MessageBox.h"

#include <QComboBox>
#include <QFormLayout>
#include <QPushButton>

namespace orvia::modules::purchasing {

// The connection is kept by reference for LoadStates and must outlive the dialog.
TOrderStateDialog::TOrderStateDialog(TADOConnection& connection, QWidget* parent) : TvqDialog(parent), m_connection(connection)
{
    setObjectName(QStringLiteral("OrderStateForm"));
    setWindowTitle(QStringLiteral("订单状态设置"));
    resize(320, 170);
    auto* panel = new QWidget(ClientArea());
    panel->setObjectName(QStringLiteral("OrderStatePl"));
    auto* rows = new QFormLayout(panel);
    m_state = new QComboBox(panel);
    m_state->setObjectName(QStringLiteral("StateBox"));
    rows->addRow(QStringLiteral("订单状态:"), m_state);
    m_date = new TDateEdit(panel);
    m_date->setObjectName(QStringLiteral("StateDate"));
    rows->addRow(QStringLiteral("订单日期:"), m_date);
    auto* outer = new QFormLayout(ClientArea());
    outer->addRow(panel);
    btnCancel()->setText(QStringLiteral("取消"));
    connect(btnCancel(), &QPushButton::clicked, this, [this] { setModalResult(mrCancel); });
    connect(AddButton(QStringLiteral("StateOKBtn"), QStringLiteral("确定")), &QPushButton::clicked, this, [this] { Confirm(); });
}

void TOrderStateDialog::LoadStates()
{
    // Clearing first lets the method be called again without listing states twice.
    m_state->clear();
    auto states = bills::openRows(m_connection, QStringLiteral("SELECT OrderStateNo, OrderStateName FROM TAF110 WHERE StopUseState = 1 "
                                                               "ORDER BY OrderNo"));
    for (states->First(); !states->Eof(); states->Next())
        m_state->addItem(states->Fields(1).AsString().trimmed(), states->Fields(0).AsString().trimmed());
    // Qt selects the first item added to an empty combo box; resetting the index forces a
    // deliberate choice.
    m_state->setCurrentIndex(-1);
    m_date->clearDate();
}

QString TOrderStateDialog::ChosenState() const { return m_state->currentIndex() < 0 ? QString() : m_state->currentData().toString(); }

// An empty editor yields a null QDate, which Confirm recognises as invalid.
QDate TOrderStateDialog::ChosenDate() const { return m_date->isEmpty() ? QDate() : m_date->date(); }

// The state is checked before the date, so one message appears at a time. Each early return leaves
// the dialog open with its entries kept.
void TOrderStateDialog::Confirm()
{
    if (ChosenState().isEmpty()) {
        MessageBox(this, QStringLiteral("请选择订单状态！"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return;
    }
    if (!ChosenDate().isValid()) {
        MessageBox(this, QStringLiteral("请选择设置时间！"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return;
    }
    setModalResult(mrOk);
}

} // namespace orvia::modules::purchasing
