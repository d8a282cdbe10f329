#pragma once
// A splitter with a small arrow button in the middle of its handle: dragging
// resizes the neighbouring pane as usual, a click on the arrow folds the pane
// to one pixel or gives it back the size it had (180 pixels when it never had
// one). The neighbour is the pane on the side the splitter is aligned to: the
// pane before the handle for Left and Top, the pane after it for Right and
// Bottom, so a right-hand side panel keeps its outer edge at the splitter's
// right border. With NoDrag only the button works.

#include <QSplitter>
#include <QSplitterHandle>

namespace orvia {

class TSplitterEx : public QSplitter {
    Q_OBJECT
public:
    enum TAlign { alTop, alBottom, alLeft, alRight };
    // Arrow directions, as drawn on the button.
    enum TArrow { ArrowRight = 0, ArrowLeft = 1, ArrowUp = 2, ArrowDown = 3 };

    explicit TSplitterEx(TAlign align = alLeft, QWidget* parent = nullptr);

    TAlign Align() const { return m_align; }
    void setAlign(TAlign align);
    int btSize() const { return m_btSize; }
    void setBtSize(int size);
    QColor btColor() const { return m_btColor; }
    void setBtColor(const QColor& colour);
    bool NoDrag() const { return m_noDrag; }
    void setNoDrag(bool noDrag);

    // The pane the button folds, nullptr without one.
    QWidget* Neighbour() const;
    int RememberedSize() const { return m_remembered; }
    // The arrow the button shows for the neighbour's state.
    TArrow ArrowDirection() const;
    // Folds the neighbour to 1 pixel, or opens it at the remembered size.
    void ButtonClick();
    // The handle of the splitter (between the first two panes).
    QSplitterHandle* ButtonHandle() const { return handle(1); }

signals:
    void SplitterButtonClicked();

protected:
    QSplitterHandle* createHandle() override;
    void childEvent(QChildEvent* event) override;

private:
    int neighbourIndex() const;
    void keepNeighbourVisible();

    TAlign m_align;
    int m_btSize = 60;
    QColor m_btColor = QColor(255, 255, 225);
    bool m_noDrag = false;
    int m_remembered = 0;
};

// The handle of a TSplitterEx: a strip with the arrow button in its middle.
class TSplitterExHandle : public QSplitterHandle {
    Q_OBJECT
public:
    TSplitterExHandle(Qt::Orientation orientation, TSplitterEx* parent);
    // The button's rectangle in the handle.
    QRect ButtonRect() const;
    bool Hot() const { return m_hot; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    TSplitterEx* splitterEx() const { return static_cast<TSplitterEx*>(splitter()); }
    bool onButton(const QPoint& pos) const;
    void setHot(bool hot);

    bool m_hot = false;
    bool m_pressedOnButton = false;
};

} // namespace orvia
