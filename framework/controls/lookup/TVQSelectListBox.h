#pragma once
// A list of texts whose selected rows the user drags onto another row to move
// them there; field-layout dialogs place it on their pages.

#include <QFrame>

class QListWidget;

namespace orvia {

class TVQSelectListBox : public QFrame {
    Q_OBJECT
public:
    explicit TVQSelectListBox(QWidget* parent = nullptr);
    QListWidget* SelectBox() const { return m_box; }
    // Selected rows above the target gather just below it, those below just after
    // them; the moved rows stay selected, the others keep their order.
    void MoveSelectedTo(int target);
    // Whether a drag from `source` may drop on `row`.
    bool AcceptsDrop(QObject* source, int row) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QListWidget* m_box;
};

} // namespace orvia
