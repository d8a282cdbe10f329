/*
 * Asks for the unit that a merged payment goes to and closes with OK only once one is chosen. The
 * caller fills in the amount and a suggested payee before showing it, and reads Payee afterwards.
 */
#include "modules/bank/pickers/TMergePayeeDialog.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "platform/ui/MessageBox.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

namespace orvia::modules::bank {

TMergePayeeDialog::TMergePayeeDialog(QWidget* parent) : TvqDialog(parent)
{
    setObjectName(QStringLiteral("TMergePayeeDialog"));
    setWindowTitle(QStringLiteral("选择合并结算人"));
    SetModalSize(QPoint(316, 155));
    auto* panel = new QFormLayout(ClientArea());
    FSquareManNo = new TvqLookUpComboBox2(ClientArea());
    FSquareManNo->setObjectName(QStringLiteral("FSquareManNo"));
    FSquareManNo->setDispatchCode(QStringLiteral("TAF071"));
    panel->addRow(QStringLiteral("结算人:"), FSquareManNo);
    FSum = new QLineEdit(ClientArea());
    FSum->setObjectName(QStringLiteral("FSum"));
    // Read-only because the amount comes from the caller, already formatted.
    FSum->setReadOnly(true);
    panel->addRow(QStringLiteral("结算金额:"), FSum);
    btnOK = AddButton(QStringLiteral("BitBtnOK"), QStringLiteral("确定"));
    // OK sets the modal result only after the check passes, so a refusal leaves the dialog open.
    connect(btnOK, &QPushButton::clicked, this, [this] {
        if (accept()) setModalResult(mrOk);
    });
}

void TMergePayeeDialog::FormShow()
{
    TvqDialog::FormShow();
    ApplyDialogSize();
}

// Trimmed, so a value of blanks counts as no choice.
QString TMergePayeeDialog::Payee() const { return FSquareManNo->Value().trimmed(); }

bool TMergePayeeDialog::accept()
{
    if (!Payee().isEmpty()) return true;
    MessageBox(this, QStringLiteral("未选择结算人"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
    return false;
}

} // namespace orvia::modules::bank
