/*
 * Shows one configurable item with its description and lets the super user start or stop it.
 * SetItem loads the item and showState derives caption, text and the one visible button from it;
 * both buttons lead to Switch, which chooses the server call by kind. The exit button answers from
 * m_changed, which tells the opener whether its labels may be out of date.
 */
#include "modules/help/switches/TVQHelpFunctionForm.h"

#include "framework/data/datamodules/FunctionSwitches.h"
#include "framework/data/datamodules/TvqDM.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/TitlePanel.h"

#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace orvia::help {

namespace {
// The report summary levels are a value, not a state: the window switches only what depends on it.
const QString SummaryLevels = QStringLiteral("报表汇总级次");
} // namespace

TVQHelpFunctionForm::TVQHelpFunctionForm(QWidget* parent) : TvqDialog(parent)
{
    setObjectName(QStringLiteral("VQHelpFunctionForm"));
    SetModalSize({600, 400});
    auto* layout = new QVBoxLayout(ClientArea());
    layout->addWidget(new QLabel(QStringLiteral("说明:"), ClientArea()));
    FuncDesc = new QTextEdit(ClientArea());
    FuncDesc->setObjectName(QStringLiteral("FuncDesc"));
    FuncDesc->setReadOnly(true);
    layout->addWidget(FuncDesc, 1);
    btnCancel()->setText(QStringLiteral("退出"));
    BitBtnStop = AddButton(QStringLiteral("BitBtnStop"), QStringLiteral("停用"));
    BitBtnStart = AddButton(QStringLiteral("BitBtnStart"), QStringLiteral("启用"));
    connect(BitBtnStart, &QPushButton::clicked, this, [this] { Switch(true); });
    connect(BitBtnStop, &QPushButton::clicked, this, [this] { Switch(false); });
    // Drops the connections the base dialog made from this button to itself, so that the result
    // set below is the one that counts. It has to come before the new connect, which has the same
    // receiver and would be dropped too.
    disconnect(btnCancel(), nullptr, this, nullptr);
    connect(btnCancel(), &QPushButton::clicked, this, [this] { setModalResult(m_changed ? mrOk : mrCancel); });
}

void TVQHelpFunctionForm::FormShow()
{
    TvqDialog::FormShow();
    // Starts each showing afresh, so an attempt from an earlier one is not reported again.
    m_changed = false;
}

void TVQHelpFunctionForm::SetItem(const QString& code, const QString& title, bool inUse, const QString& kind, const QString& description)
{
    // Code and kind are compared exactly in Switch, so padding from the database has to go first.
    m_code = code.trimmed();
    m_title = title;
    m_inUse = inUse;
    m_kind = kind.trimmed();
    m_description = description;
    showState();
}

void TVQHelpFunctionForm::showState()
{
    const QString state = m_inUse ? QStringLiteral("    该功能可停用。") : QStringLiteral("    该功能已停用。");
    setCaption(m_inUse ? m_title : m_title + QStringLiteral("(已停用)"));
    if (TitlePanel()) TitlePanel()->SetHintText(windowTitle());
    FuncDesc->setPlainText(QStringLiteral("    ") + m_description.trimmed() + QStringLiteral("\r\n\r\n") + state);
    BitBtnStart->setVisible(!m_inUse);
    BitBtnStop->setVisible(m_inUse);
}

void TVQHelpFunctionForm::Switch(bool start)
{
    TvqDM* dm = DataModule() ? DataModule() : TvqDM::Instance();
    if (!dm) return;
    if (dm->LoginInfo.LoginID != 1) {
        MessageBox(this, QStringLiteral("只有超级管理员才能进行功能配置设置"), GetPhrase(7008), MB_OK | MB_ICONINFORMATION);
        return;
    }
    if (m_code.isEmpty()) return;
    if (MessageBox(this, start ? QStringLiteral("您确定启用所选择的功能吗?") : QStringLiteral("您确定停用所选择的功能吗?"), GetPhrase(7008),
                   MB_OKCANCEL | MB_ICONINFORMATION | MB_DEFBUTTON2) != IDOK)
        return;
    // Set before the server is called, so a refused attempt also ends the dialog with OK. For a
    // system switch the first of two calls may have gone through before the second was refused.
    m_changed = true;
    QString refusal;
    try {
        if (m_kind == u"1") {
            SetSysStartStop(dm->DBConn, m_code, start, dm->MenuProductNo);
        } else if (m_kind == u"0") {
            // A refusal comes back as text and an empty text means done; the system call above
            // reports through exceptions alone.
            refusal = SetFunctionUserStart(dm->DBConn, m_code, start);
        } else {
            // The switch and the bill kinds' marks it governs go in one call.
            if (m_code != SummaryLevels) SetSysSwitchState(dm->DBConn, m_code, start);
            // For the summary levels this is the only call made.
            refusal = SetFunctionUserStart(dm->DBConn, m_code, start);
        }
    } catch (const std::exception& e) {
        refusal = QString::fromUtf8(e.what());
    }
    if (!refusal.isEmpty()) {
        MessageBox(this, refusal, GetPhrase(7008), MB_OK | MB_ICONINFORMATION);
        return;
    }
    // The display turns only once the server has answered.
    m_inUse = start;
    showState();
}

} // namespace orvia::help
