#pragma once
// "设置" on a list's title strip, standing for the form's hidden tool bar:
// the mouse over it pops up its menu ("SetPopupMenu") of the form's entries,
// the menu's top 20 pixels a row above the button's top.

#include <QToolButton>

#include <initializer_list>

class QMenu;

namespace orvia {
class TvqBaseCustomizeTableForm;
}

namespace orvia::modules::products {

class TSetHoverButton : public QToolButton {
    Q_OBJECT
public:
    TSetHoverButton(QWidget* strip, const QList<QAction*>& entries);

    QMenu* PopupMenu() const { return m_menu; }
    // Shows the menu above the button, once.
    void ShowPopup();

protected:
    void enterEvent(QEnterEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QMenu* m_menu;
};

// The button beside the form's record count, its menu the named actions.
TSetHoverButton* AddSetHoverButton(TvqBaseCustomizeTableForm& form, std::initializer_list<const char*> actionNames);

} // namespace orvia::modules::products
