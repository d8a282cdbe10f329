/*
 * Asks whether an employee becomes an operator and takes the first password. The answer leaves the
 * dialog as its modal result, and the text stays in the edit for the caller to read. Writing is a
 * separate step: MakeOperator is static, needs no dialog and therefore tests the length again
 * itself.
 */
#include "modules/system/operators/TPasswordForm.h"

#include "modules/system/operators/OperatorPasswords.h"
#include "platform/ui/Edits.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace orvia::modules::system {

TPasswordForm::TPasswordForm(QWidget* parent) : TvqRootForm(parent)
{
    setObjectName(QStringLiteral("PasswordForm"));
    setCaption(QStringLiteral("设置初始密码"));
    resize(300, 150);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("是否将该员工设置为操作者？"), this));
    auto* choice = new QHBoxLayout;
    RadioYes = new QRadioButton(QStringLiteral("是"), this);
    RadioNo = new QRadioButton(QStringLiteral("否"), this);
    RadioGroup = new QButtonGroup(this);
    RadioGroup->setObjectName(QStringLiteral("RadioGroup"));
    RadioGroup->addButton(RadioYes, 0);
    RadioGroup->addButton(RadioNo, 1);
    // Checked before idToggled is connected, so the handler does not run for the preset answer and
    // the offered password stays in place.
    RadioYes->setChecked(true);
    choice->addWidget(RadioYes);
    choice->addWidget(RadioNo);
    choice->addStretch(1);
    layout->addLayout(choice);
    auto* row = new QHBoxLayout;
    LabelPassword = new QLabel(QStringLiteral("密码:"), this);
    Password = new TEdit(this);
    Password->setObjectName(QStringLiteral("Password"));
    Password->setEchoMode(QLineEdit::Password);
    Password->setText(InitialOperatorPassword());
    row->addWidget(LabelPassword);
    row->addWidget(Password, 1);
    layout->addLayout(row);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    btnOK = new QPushButton(QStringLiteral("确定"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    buttons->addWidget(btnOK);
    layout->addLayout(buttons);
    connect(btnOK, &QPushButton::clicked, this, [this] { Confirm(); });
    // A switch of the buttons reports twice, once for the one going off and once for the one going
    // on; the second alone is used. Choosing "否" empties the edit, so going back to "是" shows an
    // empty box, not the initial password again.
    connect(RadioGroup, &QButtonGroup::idToggled, this, [this](int id, bool on) {
        if (!on) return;
        const bool yes = id == 0;
        LabelPassword->setVisible(yes);
        Password->setVisible(yes);
        if (!yes) Password->clear();
    });
    Initialize();
}

void TPasswordForm::keyPressEvent(QKeyEvent* event)
{
    // Esc is "确定" as well as Enter.
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        btnOK->click();
        return;
    }
    TvqRootForm::keyPressEvent(event);
}

void TPasswordForm::Confirm()
{
    if (RadioNo->isChecked()) {
        setModalResult(mrCancel);
        return;
    }
    // The same limit as CheckPasswordLength, six characters untrimmed. With a shorter text no
    // modal result is set and the dialog stays open.
    if (Password->text().size() > 5) {
        setModalResult(mrOk);
        return;
    }
    ShowMessage(QStringLiteral("密码不能为空，且不能少于6位！"));
}

void TPasswordForm::MakeOperator(TADOConnection& connection, const QString& empNo, const QString& password)
{
    CheckPasswordLength(password);
    AddOperatorsFor(connection, empNo.trimmed(), password);
}

} // namespace orvia::modules::system
