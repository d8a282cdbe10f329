#pragma once
// The pictures of a form's speed and tool buttons, taken by their index in
// the form's list. A disabled speed button shows the greyed picture that
// stands a few places further on (7 for 4, 8 for 5, 9 for 6, 11 for 10).

#include <QIcon>
#include <QMap>

class QAbstractButton;
class QAction;

namespace orvia {

class TImageList {
public:
    void Add(int index, const QIcon& icon) { m_icons.insert(index, icon); }
    bool Has(int index) const { return m_icons.contains(index); }
    QIcon Icon(int index) const { return m_icons.value(index); }
    // The index of the picture a disabled button takes instead of `index`.
    static int DisabledIndex(int index);
    // The button shows picture `index`, or its disabled picture while the
    // button (or the action it runs) is disabled; a button that already
    // shows that picture is left alone.
    void ApplyTo(QAbstractButton& button, int index, bool enabled) const;
    // The same for the action of a button bound to it (the button shows the action's picture).
    void ApplyTo(QAction& action, int index) const;
    // The index of the picture the button (or action) shows; -1 for none.
    static int IndexOf(const QObject& shown);

private:
    QMap<int, QIcon> m_icons;
};

} // namespace orvia
