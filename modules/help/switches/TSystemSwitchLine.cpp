/*
 * Shows one system's state beside a clickable word that starts or stops it. SetSystem fills the
 * line; a click finds the data module of the nearest form above and passes it to LabelStopClick,
 * which checks the user, asks, calls the server and reports through Switched. The texts follow
 * from m_mayStop and m_inUse alone, so a change to either has to be followed by showState.
 */
#include "modules/help/switches/TSystemSwitchLine.h"

#include "framework/data/datamodules/FunctionSwitches.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/TvqRootForm.h"
#include "modules/help/THelpLabel.h"
#include "platform/ui/MessageBox.h"

#include <QHBoxLayout>
#include <QLabel>

namespace orvia::help {

TSystemSwitchLine::TSystemSwitchLine(QWidget* parent) : QWidget(parent)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    Label2 = new QLabel(this);
    // The object name differs from the member's; a search by name has to use this one.
    Label2->setObjectName(QStringLiteral("Label4"));
    LabelStop = new THelpLabel(this);
    LabelStop->setObjectName(QStringLiteral("LabelStartStop"));
    row->addWidget(Label2);
    row->addSpacing(10);
    row->addWidget(LabelStop);
    row->addStretch();
    connect(LabelStop, &THelpLabel::clicked, this, [this] {
        // Looked up at the click, as the line may not yet stand under its form when it is built.
        TvqDM* dm = TvqDM::Instance();
        for (QWidget* w = parentWidget(); w; w = w->parentWidget())
            if (auto* form = qobject_cast<TvqRootForm*>(w); form && form->DataModule()) {
                dm = form->DataModule();
                break;
            }
        if (dm) LabelStopClick(*dm);
    });
}

void TSystemSwitchLine::SetSystem(const QString& sysNo, bool mayStop, bool inUse)
{
    m_sysNo = sysNo;
    m_mayStop = mayStop;
    m_inUse = inUse;
    showState();
}

void TSystemSwitchLine::showState()
{
    if (!m_mayStop) {
        Label2->setText(QStringLiteral("    "));
        LabelStop->hide();
        return;
    }
    Label2->setText(m_inUse ? QStringLiteral("    该系统可停用") : QStringLiteral("    该系统已停用"));
    LabelStop->setText(m_inUse ? QStringLiteral("停用") : QStringLiteral("启用"));
    LabelStop->show();
}

void TSystemSwitchLine::LabelStopClick(TvqDM& dm)
{
    if (!m_mayStop || m_sysNo.isEmpty()) return;
    // The word on the label also decides the direction: a running system shows "停用", so start
    // becomes false below.
    const QString action = LabelStop->text();
    if (dm.LoginInfo.LoginID != 1) {
        messageBox(window(), QStringLiteral("只有超级管理员才能") + action + QStringLiteral("系统"), captionHint(), MB_OK | MB_ICONINFORMATION);
        return;
    }
    if (messageBox(window(), QStringLiteral("您确定") + action + QStringLiteral("所选择的系统吗?"), captionHint(),
                   MB_OKCANCEL | MB_ICONINFORMATION | MB_DEFBUTTON2) != IDOK)
        return;
    const bool start = action != u"停用";
    // On a failure the line keeps its old state and Switched is not called.
    try {
        SetSysStartStop(dm.DBConn, m_sysNo, start, dm.MenuProductNo);
    } catch (const std::exception& e) {
        messageBox(window(), QString::fromUtf8(e.what()), captionError(), MB_OK | MB_ICONERROR);
        return;
    }
    m_inUse = start;
    showState();
    if (Switched) Switched(start);
}

} // namespace orvia::help
