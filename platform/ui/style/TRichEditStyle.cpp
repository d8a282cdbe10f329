/*
 * Replaces the context menu of a rich edit. The event filter catches the request, BuildMenu puts
 * together the control's own actions and the editing items, and the menu deletes itself when it
 * closes. CreateRichEditStyle keeps to one filter per control.
 */
#include "platform/ui/style/TRichEditStyle.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QTextEdit>

namespace orvia {

TCustomRichEditStyle::TCustomRichEditStyle(QTextEdit* edit) : QObject(edit), m_edit(edit)
{
    setObjectName(QStringLiteral("RichEditStyle"));
    edit->installEventFilter(this);
}

QMenu* TCustomRichEditStyle::BuildMenu(QWidget* parent) const
{
    auto* menu = new QMenu(parent);
    // addAction() does not take ownership, so the control's actions outlive the menu.
    for (QAction* own : m_edit->actions()) menu->addAction(own);
    menu->addSeparator();
    const bool readOnly = m_edit->isReadOnly();
    // The items belong to the menu and act on the edit. A hidden item is still in the menu and can
    // be found by its object name.
    auto add = [&](const char* name, const QString& caption, const QKeySequence& key, auto slot, bool shown) {
        QAction* a = menu->addAction(caption);
        a->setObjectName(QLatin1String(name));
        a->setShortcut(key);
        a->setVisible(shown);
        connect(a, &QAction::triggered, m_edit, slot);
    };
    add("miSelectAll", QStringLiteral("全选"), QKeySequence::SelectAll, &QTextEdit::selectAll, true);
    add("miCut", QStringLiteral("剪切"), QKeySequence::Cut, &QTextEdit::cut, !readOnly);
    add("miCopy", QStringLiteral("复制"), QKeySequence::Copy, &QTextEdit::copy, true);
    add("miPaste", QStringLiteral("粘贴"), QKeySequence::Paste, &QTextEdit::paste, !readOnly);
    return menu;
}

bool TCustomRichEditStyle::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_edit && event->type() == QEvent::ContextMenu) {
        // Built anew for each request, so a change of read-only state or of the control's actions
        // shows at the next opening.
        QMenu* menu = BuildMenu(m_edit);
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(static_cast<QContextMenuEvent*>(event)->globalPos());
        return true;
    }
    return false;
}

TCustomRichEditStyle* CreateRichEditStyle(QTextEdit* edit)
{
    if (!edit) return nullptr;
    if (auto* existing = edit->findChild<TCustomRichEditStyle*>(QString(), Qt::FindDirectChildrenOnly)) return existing;
    return new TCustomRichEditStyle(edit);
}

} // namespace orvia
