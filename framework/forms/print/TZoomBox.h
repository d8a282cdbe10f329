#pragma once
// Eight resize handles around a rectangle on a host widget (pixels of the
// host). Dragging a handle moves its edges, kept within the minimum and
// maximum sizes with the opposite edges fixed, while a dotted outline
// follows; the release reports the new rectangle once. A locked box shows
// its handles but does not drag.

#include <QObject>
#include <QRect>
#include <array>
#include <functional>

class QFrame;
class QWidget;

namespace orvia {

class TZoomBox : public QObject {
    Q_OBJECT
public:
    explicit TZoomBox(QWidget* host);

    // The handles in this order: top-left, bottom-right, top-right,
    // bottom-left, right-middle, top-middle, left-middle, bottom-middle.
    enum Handle { TopLeft, BottomRight, TopRight, BottomLeft, RightMiddle, TopMiddle, LeftMiddle, BottomMiddle };
    static constexpr int HandleSize = 6;

    void SetRect(const QRect& rect); // given and current
    void SetCurrentRect(const QRect& rect);
    QRect CurrentRect() const { return m_current; }
    void ShowHandles();
    void HideHandles();
    QWidget* HandleWidget(Handle h) const;

    bool Locked = false;
    int MinWidth = 5, MinHeight = 5, MaxWidth = 9999, MaxHeight = 9999;
    std::function<void(const QRect&)> OnChange;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void place();
    void dragBy(Handle h, int dx, int dy);

    QWidget* m_host;
    std::array<QFrame*, 8> m_handles{};
    QFrame* m_outline;
    QRect m_given, m_current; // right and bottom as edges: left + width
    QPoint m_press;
    bool m_dragging = false;
};

} // namespace orvia
