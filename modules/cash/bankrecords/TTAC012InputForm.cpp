/*
 * Completes one counterparty account: the caller passes the account number, the user picks the
 * unit and types the bank and the use. "确定" runs Accept(), which tests the trimmed texts from
 * Values() and closes with mrOk only when none of the required ones is missing. A caller that gets
 * mrOk can therefore take Values() as complete.
 */
#include "modules/cash/bankrecords/TTAC012InputForm.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "platform/ui/MessageBox.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace orvia::modules::cash {

TTAC012InputForm::TTAC012InputForm(const QString& accounts, QWidget* parent) : TvqDialog(parent)
{
    setObjectName(QStringLiteral("TAC012InputForm"));
    setWindowTitle(QStringLiteral("往来单位编码设置录入"));
    LabelCaption()->setText(windowTitle());
    setKeyPreview(true);
    auto* rows = new QFormLayout(ClientArea());
    vqDBLookUpComboBox22 = new TvqLookUpComboBox2(ClientArea());
    vqDBLookUpComboBox22->setObjectName(QStringLiteral("vqDBLookUpComboBox22"));
    vqDBLookUpComboBox22->setDispatchCode(QStringLiteral("TAF071"));
    wwDBEdit1 = new QLineEdit(ClientArea());
    wwDBEdit1->setObjectName(QStringLiteral("wwDBEdit1"));
    wwDBEdit4 = new QLineEdit(accounts, ClientArea());
    wwDBEdit4->setObjectName(QStringLiteral("wwDBEdit4"));
    // Locked, so the number handed back is the one the caller passed in.
    wwDBEdit4->setEnabled(false);
    wwDBEdit5 = new QPlainTextEdit(ClientArea());
    wwDBEdit5->setObjectName(QStringLiteral("wwDBEdit5"));
    wwDBEdit5->setFixedHeight(60);
    rows->addRow(QStringLiteral("往来单位:"), vqDBLookUpComboBox22);
    rows->addRow(QStringLiteral("开户银行名称:"), wwDBEdit1);
    rows->addRow(QStringLiteral("账号:"), wwDBEdit4);
    rows->addRow(QStringLiteral("用途:"), wwDBEdit5);
    connect(AddButton(QStringLiteral("BitBtn1"), QStringLiteral("确定")), &QPushButton::clicked, this, [this] {
        // A refusal sets no result, so the window stays open with the input kept.
        if (Accept()) setModalResult(mrOk);
    });
    setFixedSize(420, 260);
}

void TTAC012InputForm::FormShow()
{
    TvqDialog::FormShow();
    vqDBLookUpComboBox22->setFocus();
}

UnitAccountInput TTAC012InputForm::Values() const
{
    // The order must follow the fields of UnitAccountInput; the use alone keeps its outer spaces.
    return {vqDBLookUpComboBox22->Value().trimmed(), wwDBEdit1->text().trimmed(), wwDBEdit4->text().trimmed(), wwDBEdit5->toPlainText()};
}

bool TTAC012InputForm::Accept()
{
    const UnitAccountInput v = Values();
    // The first gap wins: unit, then bank, then account. A bank name of blanks counts as missing;
    // an empty use passes.
    const char* missing = v.unit.isEmpty() ? "往来单位不能为空！" : v.bank.isEmpty() ? "开户银行不能为空！" : v.accounts.isEmpty() ? "账号不能为空！" : nullptr;
    if (!missing) return true;
    MessageBox(this, QString::fromUtf8(missing), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
    return false;
}

} // namespace orvia::modules::cash
