#pragma once
// A button of the set-up window's bottom bar that opens its menu as soon as
// the pointer rests on it (a click opens it too), a given number of pixels
// above its top left corner so that the menu does not cover the bar. While a
// mouse button is held down (a drag passing over it) the menu stays shut.

#include <QPushButton>

class QMenu;

namespace orvia::modules::system {

class THoverMenuButton : public QPushButton {
    Q_OBJECT
public:
    THoverMenuButton(const QString& caption, QMenu* menu, int above, QWidget* parent);
    QMenu* Menu() const { return m_menu; }
    // Where the menu opens, in global coordinates.
    QPoint MenuPosition() const;
    void PopupMenu();

protected:
    void enterEvent(QEnterEvent* event) override;

private:
    QMenu* m_menu;
    int m_above;
};

} // namespace orvia::modules::system
