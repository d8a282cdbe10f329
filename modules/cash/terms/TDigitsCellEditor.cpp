/*
 * Puts an event filter on the column's number edit that swallows key presses carrying a printable
 * character other than 0 to 9, before the edit sees them.
 */
#include "modules/cash/terms/TDigitsCellEditor.h"

#include <QEvent>
#include <QKeyEvent>
#include <QWidget>

namespace orvia::modules::cash {

namespace {

class DigitsOnly : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) return false;
        const QString typed = key->text();
        // Ctrl combinations that give a control character, and keys without text, pass on to the
        // edit.
        if (typed.isEmpty() || !typed.at(0).isPrint()) return false; // moving and shortcut keys
        for (const QChar c : typed)
            if (c < u'0' || c > u'9') return true;
        return false;
    }
};

} // namespace

QWidget* TDigitsCellEditor::Create(QWidget* parent, TDataSource* source, const QString& fieldName)
{
    QWidget* editor = TControlCellEditor::Create(parent, source, fieldName);
    // The filter is a child of the edit and is deleted with it.
    if (editor) editor->installEventFilter(new DigitsOnly(editor));
    return editor;
}

} // namespace orvia::modules::cash
