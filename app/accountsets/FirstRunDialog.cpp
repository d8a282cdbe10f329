#include "app/accountsets/FirstRunDialog.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace orvia {

FirstRunDialog::FirstRunDialog(QWidget* parent) : TvqDialog(parent)
{
    setObjectName(QStringLiteral("FirstRunDialog"));
    setWindowTitle(QStringLiteral("欢迎使用 Orvia ERPⅡ"));
    resize(440, 250);
    PanelTitle()->show();
    LabelCaption()->setText(QStringLiteral("首次运行：创建演示账套"));
    auto* grid = new QGridLayout(ClientArea());
    grid->setContentsMargins(24, 14, 24, 8);
    grid->setVerticalSpacing(10);
    labelIntro = new QLabel(QStringLiteral("本机还没有账套。程序将创建系统数据库和演示账套“DEMO”。\n"
                                           "请为系统管理员（ADMIN）设置登录密码，至少6位。"),
                            ClientArea());
    labelIntro->setObjectName(QStringLiteral("labelIntro"));
    labelIntro->setWordWrap(true);
    grid->addWidget(labelIntro, 0, 0, 1, 2);
    editPassword = new QLineEdit(ClientArea());
    editPassword->setObjectName(QStringLiteral("editPassword"));
    editPassword->setEchoMode(QLineEdit::Password);
    editPassword2 = new QLineEdit(ClientArea());
    editPassword2->setObjectName(QStringLiteral("editPassword2"));
    editPassword2->setEchoMode(QLineEdit::Password);
    grid->addWidget(new QLabel(QStringLiteral("新密码："), ClientArea()), 1, 0);
    grid->addWidget(editPassword, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("确认密码："), ClientArea()), 2, 0);
    grid->addWidget(editPassword2, 2, 1);
    labelTip = new QLabel(ClientArea());
    labelTip->setObjectName(QStringLiteral("labelTip"));
    labelTip->setStyleSheet(QStringLiteral("color: rgb(200,30,30);"));
    grid->addWidget(labelTip, 3, 1);
    grid->setRowStretch(4, 1);
    btnOK = AddButton(QStringLiteral("btnOK"), QStringLiteral("创建"));
    btnOK->setDefault(true);
    btnCancel()->setText(QStringLiteral("退出"));
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    connect(editPassword2, &QLineEdit::returnPressed, this, [this] { btnOKClick(); });
    connect(editPassword, &QLineEdit::returnPressed, editPassword2, qOverload<>(&QWidget::setFocus));
}

void FirstRunDialog::btnOKClick()
{
    if (editPassword->text().size() < 6) {
        labelTip->setText(QStringLiteral("新密码不能为空，且不能少于6位！"));
        editPassword->setFocus();
        return;
    }
    if (editPassword->text() != editPassword2->text()) {
        labelTip->setText(QStringLiteral("新密码和确认密码不符，请检查。"));
        editPassword2->clear();
        editPassword2->setFocus();
        return;
    }
    m_password = editPassword->text();
    setModalResult(mrOk);
    hide();
}

} // namespace orvia
