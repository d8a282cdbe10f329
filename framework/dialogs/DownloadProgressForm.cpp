#include "framework/dialogs/DownloadProgressForm.h"

#include "platform/ui/MessageBox.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QProgressBar>
#include <QScreen>

namespace orvia {

namespace {

constexpr int FormWidth = 420;
constexpr int GaugeLeft = 16;
constexpr int GaugeWidth = FormWidth - 2 * GaugeLeft;

} // namespace

TDownloadProgressForm::TDownloadProgressForm(QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("DownloadProgressForm"));
    setCaption(QStringLiteral("下载进度窗"));
    setWindowFlag(Qt::Window);
    setFixedSize(FormWidth, 130);
    m_panel = new QWidget(this);
    m_panel->setObjectName(QStringLiteral("Panel1"));
    m_panel->setGeometry(0, 0, FormWidth, 130);
    m_total = new QProgressBar(m_panel);
    m_total->setObjectName(QStringLiteral("ProgressTotal"));
    m_file = new QProgressBar(m_panel);
    m_file->setObjectName(QStringLiteral("ProgressFile"));
    for (QProgressBar* g : {m_total, m_file}) {
        g->setRange(0, 100);
        g->setTextVisible(true);
    }
    m_hint = new QLabel(m_panel);
    m_hint->setObjectName(QStringLiteral("HintLabel"));
    m_time = new QLabel(m_panel);
    m_time->setObjectName(QStringLiteral("TimeLabel"));
    m_time->setGeometry(GaugeLeft, 100, GaugeWidth - 60, 20);
    m_cancel = new QLabel(QStringLiteral("取消"), m_panel);
    m_cancel->setObjectName(QStringLiteral("CancelButton"));
    m_cancel->setGeometry(FormWidth - GaugeLeft - 40, 100, 40, 20);
    m_cancel->setCursor(Qt::PointingHandCursor);
    m_cancel->installEventFilter(this);
    Initialize();
}

void TDownloadProgressForm::FormCreate()
{
    if (const QScreen* screen = QApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    m_total->setValue(0);
    m_file->setValue(0);
    m_cancelled = false;
    m_cancel->setVisible(false);
    SetFileCount(1);
}

void TDownloadProgressForm::FormShow()
{
    m_cancel->setVisible(m_showCancel);
}

bool TDownloadProgressForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_cancel && event->type() == QEvent::MouseButtonRelease) {
        CancelButtonClick();
        return true;
    }
    return TForm::eventFilter(watched, event);
}

void TDownloadProgressForm::CancelButtonClick()
{
    if (messageBox(this, QStringLiteral("要取消下载吗？"), captionHint(), MB_YESNO | MB_DEFBUTTON2 | MB_ICONQUESTION) == IDYES)
        m_cancelled = true;
}

void TDownloadProgressForm::SetShowCancel(bool show)
{
    m_showCancel = show;
    m_cancel->setVisible(show);
    processMessages();
}

void TDownloadProgressForm::SetFileCount(int count)
{
    if (count < 2) {
        m_total->setVisible(false);
        m_file->setGeometry(GaugeLeft, 46, GaugeWidth, 20);
        m_hint->setGeometry(GaugeLeft, 20, GaugeWidth, 20);
    } else {
        m_total->setVisible(true);
        m_total->setGeometry(GaugeLeft, 33, GaugeWidth, 20);
        m_file->setGeometry(GaugeLeft, 63, GaugeWidth, 20);
        m_hint->setGeometry(GaugeLeft, 16, GaugeWidth, 20);
    }
    processMessages();
}

void TDownloadProgressForm::SetFileProgress(int percent)
{
    m_file->setValue(qBound(0, percent, 100));
    processMessages();
}

void TDownloadProgressForm::SetTotalProgress(int percent)
{
    m_total->setValue(qBound(0, percent, 100));
    processMessages();
}

void TDownloadProgressForm::SetHint(const QString& text)
{
    m_hint->setText(text);
    processMessages();
}

void TDownloadProgressForm::SetTimeText(const QString& text)
{
    m_time->setText(text);
    processMessages();
}

void TDownloadProgressForm::showWindow()
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    ShowAsWindow();
    processMessages();
}

void TDownloadProgressForm::hideWindow() { hide(); }

void TDownloadProgressForm::processMessages() { QCoreApplication::processEvents(); }

int TDownloadProgressForm::fileProgress() const { return m_file->value(); }

} // namespace orvia
