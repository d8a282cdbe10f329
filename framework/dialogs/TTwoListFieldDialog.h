#pragma once
// The frame of the two-list field dialogs: available fields on the left,
// chosen fields on the right, the six moves between and within them, over a
// selection model whose list-box entries map to items through the model's
// filter. Heirs add what they load, filter and answer.

#include "framework/controls/TSelectItems.h"
#include "platform/ui/Form.h"

class QAction;
class QHBoxLayout;
class QListWidget;

namespace orvia {

class TTwoListFieldDialog : public TForm {
    Q_OBJECT
public:
    struct TNames {
        QString leftCaption, rightCaption;
        const char* toChosen;   // the action that moves to the chosen list
        const char* toAvailable;
        bool upDownOnChosen;    // up and down work on the chosen list, else on the available one
    };
    TTwoListFieldDialog(QWidget* parent, const TNames& names);

    QListWidget* lbUnselect;
    QListWidget* lbSelected;
    QAction* actToChosen;
    QAction* actToAvailable;
    QAction* actUp;
    QAction* actDown;
    QAction* actSelectAll;
    QAction* actUnSelectAll;
    TSelectItems& SelectItems() { return m_items; }

protected:
    // The row under the lists, for the heirs' boxes and buttons.
    QHBoxLayout* BottomRow() const { return m_bottom; }
    virtual void fillLists();
    void updateActions();
    void move(bool toChosen);
    void moveBlock(int delta);

    TSelectItems m_items;

private:
    QHBoxLayout* m_bottom;
    bool m_upDownOnChosen;
};

} // namespace orvia
