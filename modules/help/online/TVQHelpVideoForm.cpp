/*
 * Shows a window that switches between a message label and a panel with the online video
 * component. ShowHelpVideo sets the key before it opens the window modally; FormShow then starts
 * Load through a short timer. Load begins with the label visible and swaps to the panel only when
 * the component reports items, so each early exit leaves a message on screen.
 */
#include "modules/help/online/TVQHelpVideoForm.h"

#include "framework/data/datamodules/TvqDM.h"
#include "modules/help/online/OnlineContent.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace orvia::help {

TVQHelpVideoForm::TVQHelpVideoForm(QWidget* parent) : TvqRootForm(parent)
{
    setObjectName(QStringLiteral("VQHelpVideoForm"));
    setCaption(QStringLiteral("视频中心"));
    setWindowFlag(Qt::Window);
    resize(578, 391);
    auto* layout = new QVBoxLayout(this);
    MainPan = new QWidget(this);
    MainPan->setObjectName(QStringLiteral("MainPan"));
    new QVBoxLayout(MainPan);
    MainPan->hide();
    PanelNull = new QLabel(QStringLiteral("正在连接服务器，请稍候……"), this);
    PanelNull->setObjectName(QStringLiteral("PanelNull"));
    PanelNull->setAlignment(Qt::AlignCenter);
    layout->addWidget(MainPan, 1);
    layout->addWidget(PanelNull, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    BtnClose = new QPushButton(QStringLiteral("退出"), this);
    bottom->addWidget(BtnClose);
    layout->addLayout(bottom);
    connect(BtnClose, &QPushButton::clicked, this, [this] { setModalResult(mrCancel); });
}

void TVQHelpVideoForm::FormShow()
{
    TvqRootForm::FormShow();
    // The delay returns to the event loop first, so the window can appear with its connecting
    // message before Load, which may have to wait for the help host.
    QTimer::singleShot(10, this, [this] { Load(); });
}

// isVisibleTo asks whether the panel would show if the form did, so the answer holds while the
// form itself is still hidden.
bool TVQHelpVideoForm::ShowsContent() const { return m_component && MainPan->isVisibleTo(this); }

void TVQHelpVideoForm::Load()
{
    PanelNull->show();
    MainPan->hide();
    if (m_key.isEmpty()) return;
    if (!HelpServiceReachable()) {
        PanelNull->setText(GetPhrase(2173));
        return;
    }
    IOnlineContent* content = OnlineContentProvider();
    TvqDM* dm = DataModule() ? DataModule() : TvqDM::Instance();
    // With product P, a 9 point font and key K this gives "P,-1,-1,0,9,2,K,0".
    const QString parameters = QStringLiteral("%1,-1,-1,0,%2,2,%3,0").arg(dm ? dm->MenuProductNo : QString()).arg(font().pointSize()).arg(m_key);
    // The component is made once and kept, so a second Load uses the existing one.
    if (content && !m_component) m_component = content->Create(MainPan, parameters);
    if (m_component && content->GetDataResult(m_component) > 0) {
        MainPan->layout()->addWidget(m_component);
        MainPan->show();
        PanelNull->hide();
        return;
    }
    PanelNull->setText(GetPhrase(2174));
}

void ShowHelpVideo(QWidget* owner, const QString& productNo, const QString& videoKey)
{
    Q_UNUSED(productNo);
    if (videoKey.trimmed().isEmpty()) return;
    TVQHelpVideoForm video(owner);
    video.SetVideoKey(videoKey.trimmed());
    video.ShowModal();
}

} // namespace orvia::help
