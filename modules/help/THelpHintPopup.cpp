/*
 * Polls the cursor with a timer, looks up the help text of what lies under it and shows that text
 * in a small frameless window, or hides the window when there is none.
 */
#include "modules/help/THelpHintPopup.h"

#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/HelpHints.h"
#include "framework/forms/TvqRootForm.h"

#include <QApplication>
#include <QCursor>
#include <QScreen>
#include <QTextEdit>
#include <QVBoxLayout>

namespace orvia::help {

TVQHelpShowFm::TVQHelpShowFm(QWidget* parent) : QWidget(parent, Qt::ToolTip | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("VQHelpShowFm"));
    // Showing the pop-up must not take the focus from the window being explained.
    setAttribute(Qt::WA_ShowWithoutActivating);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    MemoHelp = new QTextEdit(this);
    MemoHelp->setReadOnly(true);
    MemoHelp->setEnabled(false);
    MemoHelp->setFrameStyle(0);
    layout->addWidget(MemoHelp);
    resize(253, 80);
}

QString TVQHelpShowFm::Text() const { return MemoHelp->toPlainText(); }

void TVQHelpShowFm::ShowText(const QString& text, const QPoint& cursor)
{
    if (text.isEmpty()) {
        hide();
        return;
    }
    MemoHelp->setPlainText(QString(text).replace(u'\r', u'\n'));
    const int lines = qMax(1, MemoHelp->document()->lineCount());
    // The height follows the line count: 3 lines in a font 16 high give 3 * 20 + 10 = 70.
    resize(width(), lines * (fontMetrics().height() + 4) + 10);
    QScreen* screen = QGuiApplication::screenAt(cursor) ? QGuiApplication::screenAt(cursor) : QGuiApplication::primaryScreen();
    move(PlaceHelpHint(cursor, size(), screen ? screen->geometry() : QRect(0, 0, 1024, 768)));
    show();
}

void TVQHelpShowFm::mouseReleaseEvent(QMouseEvent*) { hide(); }

THelpHintWatcher::THelpHintWatcher(QObject* parent) : QObject(parent)
{
    m_timer.setInterval(300);
    connect(&m_timer, &QTimer::timeout, this, [this] { Check(QCursor::pos()); });
    m_timer.start();
}

void THelpHintWatcher::Check(const QPoint& globalPoint)
{
    QString text;
    if (HelpHintActive) {
        QWidget* under = QApplication::widgetAt(globalPoint);
        TvqRootForm* form = nullptr;
        // Climbs from the widget to the nearest enclosing form; without one, or with hints off,
        // the text stays empty and the pop-up is hidden.
        for (QWidget* w = under; w; w = w->parentWidget())
            if ((form = qobject_cast<TvqRootForm*>(w))) break;
        if (form && form->DataModule()) text = GetHelpHintAtPoint(form, form, globalPoint, true, *form->DataModule());
    }
    // An unchanged text leaves the pop-up where it is instead of chasing the cursor. The
    // visibility is compared too, so one hidden by a click comes back at the next check.
    if (text == m_shown && m_popup.isVisible() == !text.isEmpty()) return;
    m_shown = text;
    m_popup.ShowText(text, globalPoint);
}

} // namespace orvia::help
