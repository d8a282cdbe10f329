/*
 * Puts colours and hints on plain widgets and gives line edits a paste filter. Colours travel as
 * dynamic properties: CreateButtonStyle writes a four-entry list, and buttonColoursOf reads it
 * back when TLookStyle paints. SetButtonStyles walks a container and hands its push buttons to
 * CreateButtonStyle. TEditStyle works on events instead: the paste key and the menu's paste action
 * both end in paste().
 */
#include "platform/ui/style/TButtonStyle.h"

#include "platform/ui/Components.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDateTimeEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>

namespace orvia {

namespace {
const char* const kButtonColours = "buttonColours";
}

TButtonColours buttonColoursOf(const QWidget* button)
{
    TButtonColours c;
    if (!button) return c;
    const QVariantList list = button->property(kButtonColours).toList();
    // The order border, normal, hot, down must match the list CreateButtonStyle writes. An unset
    // property gives an empty list, so the defaults stay.
    if (list.size() == 4) {
        c.border = list[0].value<QColor>();
        c.normal = list[1].value<QColor>();
        c.hot = list[2].value<QColor>();
        c.down = list[3].value<QColor>();
    }
    return c;
}

void CreateButtonStyle(QAbstractButton* button, const TButtonColours& colours)
{
    if (!button) return;
    button->setProperty(kButtonColours, QVariantList{colours.border, colours.normal, colours.hot, colours.down});
    button->setAttribute(Qt::WA_Hover);
    // Setting a dynamic property does not repaint the button by itself.
    button->update();
}

namespace {
void styleButtonsBelow(QWidget* container, const TButtonColours& colours)
{
    for (QObject* child : container->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        // Skipping comes before the recursion, so a child window is left out with everything
        // inside it.
        if (!w || w->isWindow()) continue;
        if (inheritsClass(w, QStringLiteral("TForm")) || inheritsClass(w, QStringLiteral("TFrame"))) continue;
        if (auto* b = qobject_cast<QPushButton*>(w)) CreateButtonStyle(b, colours);
        styleButtonsBelow(w, colours);
    }
}
} // namespace

void SetButtonStyles(QWidget* container, const std::optional<TButtonColours>& colours)
{
    // Without colours the defaults are written to the buttons, replacing colours set earlier.
    if (container) styleButtonsBelow(container, colours.value_or(TButtonColours{}));
}

void CreateListBoxStyle(QAbstractItemView* list, const QColor& frameColour)
{
    if (!list) return;
    list->setProperty("frameColour", frameColour);
    list->setFrameShape(QFrame::Box);
    list->setLineWidth(1);
    QPalette pal = list->palette();
    pal.setColor(QPalette::WindowText, frameColour);
    list->setPalette(pal);
}

TEditStyle::TEditStyle(QLineEdit* edit) : QObject(edit), m_edit(edit)
{
    setObjectName(QStringLiteral("EditStyle"));
    edit->installEventFilter(this);
}

QString TEditStyle::pasteText(const QString& clipboardText)
{
    // Nothing takes the place of a removed break: "a\r\nb" becomes "ab".
    QString text = clipboardText;
    text.remove(QLatin1Char('\r'));
    text.remove(QLatin1Char('\n'));
    return text;
}

void TEditStyle::paste()
{
    // insert() also changes a read-only edit, so the check has to be made here.
    if (m_edit->isReadOnly()) return;
    const QString clip = QGuiApplication::clipboard()->text();
    // Inserting an empty string would still delete the selection.
    if (clip.isEmpty()) return;
    // Inserted as typed text, so validators, quote guards and undo see it.
    m_edit->insert(pasteText(clip));
}

bool TEditStyle::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_edit) return false;
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Accepting the ShortcutOverride claims the key for the edit, so a window shortcut on the
        // same key does not take it. The KeyPress that follows does the pasting, which keeps it to
        // one paste per stroke.
        if (key->matches(QKeySequence::Paste)) {
            if (event->type() == QEvent::KeyPress) paste();
            event->accept();
            return event->type() == QEvent::KeyPress;
        }
    } else if (event->type() == QEvent::ContextMenu) {
        auto* menuEvent = static_cast<QContextMenuEvent*>(event);
        QMenu* menu = m_edit->createStandardContextMenu();
        // popup() returns at once, so the menu has to delete itself when it closes.
        menu->setAttribute(Qt::WA_DeleteOnClose);
        for (QAction* a : menu->actions())
            if (a->objectName() == u"edit-paste") {
                // Cuts the action off from the edit's own paste, which would otherwise run as
                // well.
                a->disconnect();
                connect(a, &QAction::triggered, this, &TEditStyle::paste);
            }
        menu->popup(menuEvent->globalPos());
        return true;
    }
    return false;
}

TEditStyle* CreateEditStyle(QLineEdit* edit)
{
    if (!edit) return nullptr;
    // A second call returns the filter already there.
    if (auto* existing = edit->findChild<TEditStyle*>(QString(), Qt::FindDirectChildrenOnly)) return existing;
    return new TEditStyle(edit); // owned by the edit
}

void CreateSplitterStyle(QSplitter* splitter)
{
    if (!splitter) return;
    // The tag is read once, here; after a change of tag this has to be called again.
    splitter->setProperty("splitterStrip", tagOf(splitter) == 1 ? QStringLiteral("arrows") : QStringLiteral("plain"));
    splitter->update();
}

void CreateDatePickerStyle(QDateTimeEdit* picker)
{
    if (!picker) return;
    // Added to the hints already set, which stay.
    picker->setInputMethodHints(picker->inputMethodHints() | Qt::ImhDate | Qt::ImhPreferNumbers |
                                Qt::ImhLatinOnly);
}

} // namespace orvia
