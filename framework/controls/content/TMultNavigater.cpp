/*
 * Keeps the panel's font equal to its parent's and passes the point size on to the inner list. An
 * event filter on the parent reports its font changes, changeEvent moves the filter to a new
 * parent, and the panel's own font change then updates the list.
 */
#include "framework/controls/content/TMultNavigater.h"

#include <QEvent>

namespace orvia {

TMultNavigater::TMultNavigater(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("TMultNavigater"));
    setFrameShape(QFrame::NoFrame);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(231, 238, 248));
    setPalette(p);
    // While the base class is being built this class's changeEvent is not yet in effect, so the
    // first parent gets its filter here.
    if (parent)
        parent->installEventFilter(this);
}

TMultNavigater::~TMultNavigater() { delete m_list; }

void TMultNavigater::setInnerList(QWidget* list)
{
    delete m_list;
    m_list = list;
    if (m_list) {
        m_list->setParent(this);
        QFont f = m_list->font();
        f.setPointSizeF(font().pointSizeF());
        m_list->setFont(f);
    }
}

void TMultNavigater::changeEvent(QEvent* event)
{
    QFrame::changeEvent(event);
    if (event->type() == QEvent::ParentAboutToChange && parentWidget())
        parentWidget()->removeEventFilter(this);
    if (event->type() == QEvent::ParentChange && parentWidget()) {
        parentWidget()->installEventFilter(this);
        followParentFont();
    }
    // The list keeps its own family and style; the size alone is copied.
    if (event->type() == QEvent::FontChange && m_list) {
        QFont f = m_list->font();
        f.setPointSizeF(font().pointSizeF());
        m_list->setFont(f);
    }
}

bool TMultNavigater::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::FontChange)
        followParentFont();
    return QFrame::eventFilter(watched, event);
}

// The panel always takes its parent's font, even after its own was set.
void TMultNavigater::followParentFont()
{
    // setFont can raise further font events, and the flag stops them from re-entering.
    if (m_refreshing || !parentWidget())
        return;
    m_refreshing = true;
    setFont(parentWidget()->font());
    m_refreshing = false;
}

} // namespace orvia
