/*
 * Shows a hint and a gauge for a job that reports from the interface thread: the caller sets a
 * maximum, then sends hints and values, and both of those calls run pending events so the window
 * repaints. Cancelling only raises a flag after a question; the job has to read CancelRequested
 * itself and stop.
 */
#include "modules/exchange/windows/TImportProgressForm.h"

#include "platform/ui/MessageBox.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>

namespace orvia::modules::exchange {

TImportProgressForm::TImportProgressForm(QWidget* parent) : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("ImportProgressForm"));
    setWindowTitle(QStringLiteral("数据同步进度窗"));
    setFixedSize(442, 96);
    // It comes up over the form that runs the import without taking the focus from it.
    setAttribute(Qt::WA_ShowWithoutActivating);
    HintLabel = new QLabel(this);
    HintLabel->setObjectName(QStringLiteral("HintLabel"));
    HintLabel->setGeometry(16, 10, 410, 20);
    ProgressFile = new QProgressBar(this);
    ProgressFile->setObjectName(QStringLiteral("ProgressFile"));
    ProgressFile->setGeometry(16, 40, 410, 18);
    ProgressFile->setTextVisible(false);
    ProgressFile->setStyleSheet(QStringLiteral("QProgressBar::chunk { background: #87CEEB; }"));
    ProgressFile->setValue(0);
    TimeLabel = new QLabel(this);
    TimeLabel->setObjectName(QStringLiteral("TimeLabel"));
    TimeLabel->setGeometry(16, 70, 360, 18);
    CancelButton = new QLabel(QStringLiteral("<u>取消</u>"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    CancelButton->setGeometry(392, 70, 40, 18);
    CancelButton->setCursor(Qt::PointingHandCursor);
    // A QLabel has no click signal, so eventFilter watches its mouse events instead.
    CancelButton->installEventFilter(this);
    SetCanCancel(false);
    // Centred by size: on a 1920 by 1080 screen the corner lands at 739, 492.
    if (const QScreen* screen = QApplication::primaryScreen()) {
        const QRect r = screen->geometry();
        move((r.width() - width()) / 2, (r.height() - height()) / 2);
    }
}

void TImportProgressForm::SetHint(const QString& text)
{
    HintLabel->setText(text);
    // Pending input is handled here too, so a click on the cancel label can run its question
    // inside this call.
    QApplication::processEvents();
}

void TImportProgressForm::SetProgress(int value)
{
    ProgressFile->setValue(value);
    QApplication::processEvents();
}

void TImportProgressForm::SetMaximum(int value) { ProgressFile->setMaximum(value); }

void TImportProgressForm::SetLayoutMode(int mode)
{
    m_layoutMode = mode;
    ProgressFile->move(ProgressFile->x(), 46);
    HintLabel->move(HintLabel->x(), 20);
}

void TImportProgressForm::SetCanCancel(bool on) { CancelButton->setVisible(on); }

void TImportProgressForm::CancelButtonClick()
{
    // No is the default button, so pressing Enter does not cancel. Once set, the flag stays set
    // for the life of the window.
    if (messageBox(this, QStringLiteral("要取消下载吗？"), QStringLiteral("提示"), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES)
        m_cancelRequested = true;
}

bool TImportProgressForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == CancelButton && event->type() == QEvent::MouseButtonRelease) {
        CancelButtonClick();
        // The release is consumed here and does not reach the label.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace orvia::modules::exchange
