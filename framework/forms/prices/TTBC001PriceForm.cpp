/*
 * Takes a memo for a bill's price-limit approval, or for its cancel, and passes it to the stored
 * procedure SubmitOrderPrice. SetBill has to run first: it keeps the trimmed kind and number, puts
 * the direction into a hidden check box and fills in operator and time. Confirm reads those
 * widgets back, so they are the state shared by the two calls. The dialog ends with mrOk or
 * mrCancel.
 */
#include "framework/forms/prices/TTBC001PriceForm.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/bills/OperationLog.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/datamodules/TvqDM.h"
#include "platform/db/Field.h"
#include "platform/ui/MessageBox.h"

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

namespace orvia {

TTBC001PriceForm::TTBC001PriceForm(TADOConnection& connection, QWidget* parent) : TvqDialog(parent), m_connection(connection)
{
    setObjectName(QStringLiteral("TBC001PriceForm"));
    setWindowTitle(QStringLiteral("价格控制"));
    auto* rows = new QFormLayout(ClientArea());
    m_man = new QLineEdit(ClientArea());
    m_man->setObjectName(QStringLiteral("PriceMan"));
    // Display only: Confirm does not send this name, the procedure gets LoginInstanceId instead.
    m_man->setEnabled(false);
    rows->addRow(QStringLiteral("审批人:"), m_man);
    m_at = new QDateTimeEdit(ClientArea());
    m_at->setObjectName(QStringLiteral("PriceDt"));
    m_at->setDisplayFormat(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // Disabled, so the time Confirm sends is the one SetBill read, however long the dialog stays
    // open.
    m_at->setEnabled(false);
    rows->addRow(QStringLiteral("审批日期:"), m_at);
    m_memo = new QLineEdit(ClientArea());
    m_memo->setObjectName(QStringLiteral("Memo"));
    m_memo->setMaxLength(500);
    rows->addRow(QStringLiteral("备注:"), m_memo);
    m_state = new QCheckBox(ClientArea());
    m_state->setObjectName(QStringLiteral("PriceState"));
    // Never shown; it carries the approve flag from SetBill to Confirm and selects the wording of
    // the error.
    m_state->setChecked(true);
    m_state->hide();
    btnCancel()->setText(QStringLiteral("取消"));
    connect(btnCancel(), &QPushButton::clicked, this, [this] { setModalResult(mrCancel); });
    connect(AddButton(QStringLiteral("BitBtn1"), QStringLiteral("确定")), &QPushButton::clicked, this, [this] { Confirm(); });
}

void TTBC001PriceForm::SetBill(const QString& blKindNo, const QString& blNo, bool approve)
{
    // Confirm compares the kind with exact codes, so padding blanks would make it skip the
    // procedure.
    m_kind = blKindNo.trimmed();
    m_billNo = blNo.trimmed();
    m_state->setChecked(approve);
    m_memo->clear();
    // The record is the session operator's, at the server's time.
    QString man;
    // Without a data module or a logged-in operator the name stays empty.
    if (TvqDM* dm = TvqDM::Instance(); dm && !dm->LoginInfo.HandlerNo.isEmpty()) {
        man = dm->LoginInfo.HandlerNo;
        auto names = bills::openRows(m_connection, QStringLiteral("SELECT EmpNm FROM TAF074 WHERE EmpNo = :EmpNo"),
                                     {{QStringLiteral("EmpNo"), man}});
        // An operator with no row in TAF074 is shown by number.
        if (!names->IsEmpty()) man = names->Fields(0).AsString().trimmed();
    }
    m_man->setText(man);
    m_at->setDateTime(GetServerDateTime(&m_connection).toQDateTime());
}

void TTBC001PriceForm::Confirm()
{
    // Any other kind goes straight to mrOk without calling the server.
    if (m_kind == u"TBA001" || m_kind == u"TBC001") {
        TvqDM* dm = TvqDM::Instance();
        try {
            // The product list is read from the data module at this moment, and is empty when
            // there is no module.
            bills::callProcedure(m_connection, QStringLiteral("SubmitOrderPrice;1"),
                                 {{QStringLiteral("@BlNo"), m_billNo},
                                  {QStringLiteral("@Approve"), Variant(m_state->isChecked())},
                                  {QStringLiteral("@Memo"), m_memo->text()},
                                  {QStringLiteral("@ExamineTime"), Variant(DateTime::fromQDateTime(m_at->dateTime()))},
                                  {QStringLiteral("@PrdNo"), dm ? dm->ProductNoList : QString()},
                                  {QStringLiteral("@LoginInstanceId"), LoginInstanceId()},
                                  {QStringLiteral("@BlKindNo"), m_kind}});
        } catch (const std::exception& e) {
            MessageBox(this,
                       (m_state->isChecked() ? QStringLiteral("限价审批失败。\n\r\n\r") : QStringLiteral("取消限价审批失败。\n\r\n\r")) +
                           QString::fromUtf8(e.what()),
                       QStringLiteral("错误"), MB_OK | MB_ICONERROR);
            // Leaving before setModalResult keeps the dialog and its memo, so the user can try
            // again or cancel.
            return;
        }
    }
    setModalResult(mrOk);
}

} // namespace orvia
