/*
 * Replaces the password of an employee's operators from a small dialog. SetOperator fixes the
 * employee before the dialog is shown; the button then runs Confirm, which checks the input, asks
 * the user and writes through SetOperatorPasswordOf. A refusal at any of these steps leaves the
 * dialog open, because the OK result is set last.
 */
#include "modules/system/operators/TTAF074_EditPasswordForm.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/datamodules/TvqDM.h"
#include "modules/system/operators/OperatorPasswords.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/Edits.h"
#include "platform/ui/MessageBox.h"

#include <QFormLayout>
#include <QPushButton>

namespace orvia::modules::system {

TTAF074_EditPasswordForm::TTAF074_EditPasswordForm(QWidget* parent) : TvqDialog(parent)
{
    setObjectName(QStringLiteral("TAF074_EditPasswordForm"));
    setCaption(QStringLiteral("修改操作者密码"));
    resize(320, 150);
    auto* form = new QFormLayout(ClientArea());
    vqDBLUHandlerNo = new TvqLookUpComboBox2(ClientArea());
    vqDBLUHandlerNo->setObjectName(QStringLiteral("vqDBLUHandlerNo"));
    vqDBLUHandlerNo->setDispatchCode(QStringLiteral("TAF074"));
    vqDBLUHandlerNo->setEnabled(false);
    form->addRow(QStringLiteral("操作者:"), vqDBLUHandlerNo);
    EditPassword = new TEdit(ClientArea());
    EditPassword->setObjectName(QStringLiteral("EditPassword"));
    EditPassword->setEchoMode(QLineEdit::Password);
    form->addRow(QStringLiteral("密码:"), EditPassword);
    BtnOK = AddButton(QStringLiteral("BtnOK"), QStringLiteral("确定"));
    BtnOK->setDefault(true);
    connect(BtnOK, &QPushButton::clicked, this, [this] {
        // Exceptions are caught here because they must not pass through Qt's signal delivery.
        // EAbort ends without a message; the text of other standard exceptions is shown.
        try {
            Confirm();
        } catch (const EAbort&) {
        } catch (const std::exception& e) {
            MessageBox(this, QString::fromUtf8(e.what()), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        }
    });
    Initialize();
}

void TTAF074_EditPasswordForm::SetOperator(const QString& empNo)
{
    // Kept beside the combo box because this number has priority in savePassword; the combo's
    // value is used when it is empty.
    m_empNo = empNo.trimmed();
    vqDBLUHandlerNo->RefreshItems(false);
    vqDBLUHandlerNo->SetValue(m_empNo);
}

bool TTAF074_EditPasswordForm::checkInput()
{
    QString problem;
    // One problem is reported at a time, the missing operator first. The length is taken after
    // trimming, as savePassword writes it: " abc12 " has seven characters but counts as five and
    // is refused.
    if (vqDBLUHandlerNo->Value().trimmed().isEmpty() && m_empNo.isEmpty()) problem = QStringLiteral("操作者不能为空！");
    else if (EditPassword->text().trimmed().size() <= 5) problem = QStringLiteral("密码不能为空，且不能少于6位！");
    if (problem.isEmpty()) return true;
    MessageBox(this, problem, QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
    return false;
}

void TTAF074_EditPasswordForm::Confirm()
{
    if (!checkInput()) return;
    // MB_DEFBUTTON2 puts the default on "No", so a hasty Enter changes nothing.
    if (MessageBox(this, QStringLiteral("您确实想修改员工的登录密码？"), QStringLiteral("提示"),
                   MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return;
    savePassword();
    setModalResult(mrOk);
}

// Every operator of the employee gets the trimmed password.
void TTAF074_EditPasswordForm::savePassword()
{
    TvqDM* dm = DataModule() ? DataModule() : TvqDM::Instance();
    if (!dm) throw EDatabaseError(QStringLiteral("没有可用的数据库连接。"));
    const QString empNo = m_empNo.isEmpty() ? vqDBLUHandlerNo->Value().trimmed() : m_empNo;
    TADODataSet operators;
    operators.SetConnection(&dm->DBConn);
    // One employee may have several rows in TAQ005, so the LoginIDs are read first and the
    // procedure is run for each of them.
    operators.SetCommandText(QStringLiteral("SELECT LoginID FROM TAQ005 WHERE HandlerNo = :HandlerNo"));
    operators.Parameters().ParamByName(QStringLiteral("HandlerNo")).SetValue(empNo);
    operators.Open();
    for (operators.First(); !operators.Eof(); operators.Next())
        SetOperatorPasswordOf(dm->DBConn, operators.FieldByName(QStringLiteral("LoginID")).AsInteger(),
                              EditPassword->text().trimmed());
}

} // namespace orvia::modules::system
