/*
 * Registers one or more employees as operators under a single password. A caller may fill in the
 * employees with PresetEmployees; the OK action then runs Post, which checks the input and hands
 * it to AddOperatorsFor. The dialog closes with mrOk when Post returns true. A refusal shows its
 * reason and leaves the window open with the input in place.
 */
#include "modules/system/operators/TTAQ005_EditForm.h"

#include "framework/controls/lookup/TLookupSelectDialog.h"
#include "framework/controls/lookup/TVQDBEdit.h"
#include "framework/data/datamodules/TvqDM.h"
#include "modules/system/operators/OperatorPasswords.h"
#include "modules/system/rights/ActionButton.h"
#include "platform/ui/Action.h"
#include "platform/ui/Edits.h"
#include "platform/ui/MessageBox.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace orvia::modules::system {

TTAQ005_EditForm::TTAQ005_EditForm(QWidget* parent) : TvqRootForm(parent)
{
    setObjectName(QStringLiteral("TAQ005_EditForm"));
    setCaption(QStringLiteral("操作者注册录入窗"));
    resize(360, 160);
    auto* layout = new QVBoxLayout(this);
    auto* fields = new QFormLayout;
    LoginID = new TEdit(this);
    LoginID->setObjectName(QStringLiteral("LoginID"));
    LoginID->setReadOnly(true);
    fields->addRow(QStringLiteral("操作者ID:"), LoginID);
    HandlerNo = new TVQDBEdit(this);
    HandlerNo->setObjectName(QStringLiteral("HandlerNo"));
    HandlerNo->setDispatchCode(QStringLiteral("TAF074INSERT"));
    // Several employees can be picked, so Post reads the whole choice through Values().
    HandlerNo->SelectType = TVQDBEdit::TVQSelectType::stMuti;
    HandlerNo->DisplayFields = {QStringLiteral("Code,简称"), QStringLiteral("Name,名称")};
    fields->addRow(QStringLiteral("操作者名称:"), HandlerNo);
    Password = new TEdit(this);
    Password->setObjectName(QStringLiteral("Password"));
    Password->setEchoMode(QLineEdit::Password);
    fields->addRow(QStringLiteral("密码:"), Password);
    layout->addLayout(fields);
    m_actions = new TActionList(this, QStringLiteral("ActionList1"));
    ActPost = m_actions->addAction(QStringLiteral("ActPost"), QStringLiteral("确定"));
    ActPost->OnExecute = [this](TAction*) {
        if (Post()) setModalResult(mrOk);
    };
    TAction* cancel = m_actions->addAction(QStringLiteral("ActCancel"), QStringLiteral("取消"));
    cancel->OnExecute = [this](TAction*) { setModalResult(mrCancel); };
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ActionButton(this, ActPost, QStringLiteral("btnOK")));
    buttons->addWidget(ActionButton(this, cancel, QStringLiteral("btnCancel")));
    layout->addLayout(buttons);
    Initialize();
}

void TTAQ005_EditForm::PresetEmployees(const QString& employees, bool locked)
{
    HandlerNo->SetValues(employees);
    // Locking just disables the control; Post still reads the preset employees from it.
    HandlerNo->setEnabled(!locked);
}

void TTAQ005_EditForm::FormShow()
{
    TvqRootForm::FormShow();
    // The lookup rows are loaded when the form is shown, and just when there is a data module to
    // read them from.
    if (DataModule()) HandlerNo->LoadBaseTableData();
}

bool TTAQ005_EditForm::Post()
{
    // Shows the reason and returns false, so that each check in Post can leave in one statement.
    auto refuse = [this](const QString& text) {
        MessageBox(this, text, QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return false;
    };
    const QString employees = HandlerNo->Values().trimmed();
    if (employees.isEmpty()) return refuse(QStringLiteral("操作者编码不能为空！"));
    const QString password = Password->text().trimmed();
    // The length is taken after trimming: "abc12 " counts as 5 and is refused, "abc123" counts as
    // 6 and passes. An empty password falls under the same test.
    if (password.size() <= 5) return refuse(QStringLiteral("密码不能为空，且不能少于6位！"));
    if (!DataModule()) return false;
    try {
        AddOperatorsFor(DataModule()->DBConn, employees, password);
    } catch (const std::exception& e) {
        // An exception while adding becomes a refusal like the others, so the user can correct the
        // input and press OK again.
        return refuse(QString::fromUtf8(e.what()));
    }
    return true;
}

} // namespace orvia::modules::system
