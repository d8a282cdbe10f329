#include "app/console/forms/TConsoleRootExForm.h"

#include "platform/ui/MessageBox.h"
#include "platform/ui/TitlePanel.h"

#include <QEvent>
#include <QVBoxLayout>

namespace orvia {

TConsoleRootExForm::TConsoleRootExForm(QWidget* parent) : TForm(parent)
{
    resize(696, 480);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_title = new TTitlePanel(this);
    m_title->setObjectName(QStringLiteral("TitlePanel"));
    layout->addWidget(m_title);
    m_client = new QWidget(this);
    m_client->setObjectName(QStringLiteral("ClientArea"));
    layout->addWidget(m_client, 1);
}

int TConsoleRootExForm::FrameWidth() const
{
    if (windowFlags() & Qt::FramelessWindowHint) return 0;
    return Sizeable ? 4 : 2;
}

void TConsoleRootExForm::FormShow()
{
    QFont f(QStringLiteral("宋体"), 10);
    setFont(f);
    // The title panel stands for the caption of a framed window of its own.
    m_title->setVisible(FrameWidth() > 0 && !parentWidget());
    m_title->SetTitleText(u' ' + windowTitle());
    m_title->UpdateButtons();
}

void TConsoleRootExForm::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::WindowTitleChange) m_title->SetTitleText(u' ' + windowTitle());
    TForm::changeEvent(event);
}

void TStandForm::ShowMsg(const QString& text, int kind)
{
    if (kind == 0 || kind == 1)
        messageBox(this, text, captionHint(), MB_OK, kind == 0 ? MessageBoxKind::Own : MessageBoxKind::System);
}

int TStandForm::MessageBox(QWidget* owner, const QString& text, const QString& caption, unsigned flags, int kind)
{
    if (kind < 0 || kind > 2) return 0;
    return messageBox(owner ? owner : this, text, caption, flags, MessageBoxKind(kind));
}

} // namespace orvia
