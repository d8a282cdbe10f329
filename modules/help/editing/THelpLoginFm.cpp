/*
 * Asks for the installation's help-editing code and, on a match, sets HelpEditMode in the data
 * module. The code is kept in the settings under one key and trimmed on both write and read. The
 * dialog only sets the flag; open windows show the change once RefreshHelpEditButtons has run over
 * their title panels.
 */
#include "modules/help/editing/THelpLoginFm.h"

#include "framework/data/datamodules/TvqDM.h"
#include "platform/core/Settings.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/TitlePanel.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace orvia::help {

namespace {
const QString SettingsKey = QStringLiteral("\\Software\\Karvo\\");
const QString CodeName = QStringLiteral("HelpEditingCode");
} // namespace

QString HelpEditingCode() { return Settings::instance().value(SettingsKey, CodeName, QString()).toString().trimmed(); }

void SetHelpEditingCode(const QString& code) { Settings::instance().setValue(SettingsKey, CodeName, code.trimmed()); }

THelpLoginFm::THelpLoginFm(QWidget* parent) : TvqDialog(parent)
{
    setObjectName(QStringLiteral("HelpLoginFm"));
    setCaption(QStringLiteral("编辑帮助登陆窗"));
    SetModalSize({300, 120});
    auto* row = new QHBoxLayout(ClientArea());
    row->addWidget(new QLabel(QStringLiteral("密码："), ClientArea()));
    HelpPassword = new QLineEdit(ClientArea());
    HelpPassword->setObjectName(QStringLiteral("HelpPassword"));
    HelpPassword->setEchoMode(QLineEdit::Password);
    row->addWidget(HelpPassword, 1);
    btnCancel()->setText(QStringLiteral("取消"));
    BtnOK = AddButton(QStringLiteral("BtnOK"), QStringLiteral("登录"));
    connect(BtnOK, &QPushButton::clicked, this, [this] { BtnOKClick(); });
    connect(HelpPassword, &QLineEdit::returnPressed, this, [this] { BtnOKClick(); });
}

// The base class does its own showing work first, so the focus set here is the last word.
void THelpLoginFm::FormShow()
{
    TvqDialog::FormShow();
    HelpPassword->setFocus();
}

// Both refusals leave the dialog open. The entry is trimmed like the stored code, so blanks around
// it do not count.
void THelpLoginFm::BtnOKClick()
{
    const QString code = HelpEditingCode();
    // An installation without a code of its own opens to no one.
    if (code.isEmpty()) {
        MessageBox(this, QStringLiteral("本机没有设置帮助编辑密码。"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return;
    }
    if (HelpPassword->text().trimmed() != code) {
        MessageBox(this, QStringLiteral("密码不正确！"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        // Selected text is replaced by the next key typed, so a second try needs no deleting.
        HelpPassword->selectAll();
        return;
    }
    TvqDM* dm = DataModule() ? DataModule() : TvqDM::Instance();
    if (dm) dm->HelpEditMode = true;
    setModalResult(mrOk);
}

// Copies GetShowEditHelp of each form into its title panel and redraws the buttons; forms without
// a panel are passed over.
void RefreshHelpEditButtons()
{
    for (QWidget* top : QApplication::topLevelWidgets()) {
        QList<TvqRootForm*> forms = top->findChildren<TvqRootForm*>();
        // findChildren leaves out the widget it is called on, so a top-level form has to be added
        // by hand.
        if (auto* form = qobject_cast<TvqRootForm*>(top)) forms.prepend(form);
        for (TvqRootForm* form : forms) {
            if (!form->TitlePanel()) continue;
            form->TitlePanel()->ShowEditHelp = form->GetShowEditHelp();
            form->TitlePanel()->UpdateButtons();
        }
    }
}

} // namespace orvia::help
