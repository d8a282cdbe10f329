#pragma once
// A push button whose menu pops up as soon as the pointer moves over it with
// no mouse button held, without a click: below the button unless the form
// places it. It opens once per visit: the pointer has to leave the button
// before the menu comes again.

#include <QObject>
#include <QPoint>

#include <functional>

class QPushButton;

namespace orvia {

class TMenuOnHover : public QObject {
    Q_OBJECT
public:
    // Watches the button (a child of it, gone with it); the button keeps its menu on a click too.
    explicit TMenuOnHover(QPushButton* button);
    // Where the menu's top left comes, in global coordinates; unset: the button's bottom left.
    std::function<QPoint()> Place;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPushButton* m_button;
    bool m_armed = true;
};

} // namespace orvia
