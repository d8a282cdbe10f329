#pragma once
// A small modal window without a frame of its own, moved by dragging it
// anywhere: a press remembers where the window and the cursor were, a move
// with the button held shifts the window by the cursor's way.

#include <QDialog>
#include <QPoint>

namespace orvia {

class TBorderlessDialog : public QDialog {
    Q_OBJECT
public:
    explicit TBorderlessDialog(QWidget* parent = nullptr);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool m_dragging = false;
    QPoint m_windowStart;
    QPoint m_cursorStart;
};

} // namespace orvia
