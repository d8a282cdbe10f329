#pragma once
// A strip of tabs that scrolls by whole tabs: it shows the tabs from its first
// shown tab on, as many as fit, with arrows to move the first shown tab when
// they do not all fit. The tabs themselves are a QTabBar (texts, data,
// current tab and its signals); the strip only decides which of them are in
// sight.
//
//     TTabSet strip(parent);
//     strip.AddTab(QStringLiteral("一月"));
//     strip.SetFirstIndex(3);          // tab 3 at the left edge
//     if (strip.VisibleTabs() < 5) ... // how many are wholly in sight

#include <QWidget>

class QTabBar;
class QToolButton;

namespace orvia {

class TTabSet : public QWidget {
    Q_OBJECT
public:
    explicit TTabSet(QWidget* parent = nullptr);

    QTabBar* Tabs() const { return m_tabs; }
    // Tabs are added and removed here, so that the strip follows.
    int AddTab(const QString& text);
    void RemoveTab(int index);
    int FirstIndex() const { return m_first; }
    // Clamped to the tabs there are; the strip scrolls so that the tab starts at its left edge.
    void SetFirstIndex(int index);
    // The tabs from the first shown one that are wholly in sight.
    int VisibleTabs() const;
    // The first shown tab moves the least so that the tab is wholly in sight (or first, when it is wider than the strip).
    void EnsureVisible(int index);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutStrip();
    int viewWidth() const;
    int arrowWidth() const;

    QWidget* m_clip = nullptr;
    QTabBar* m_tabs = nullptr;
    QToolButton* m_left = nullptr;
    QToolButton* m_right = nullptr;
    int m_first = 0;
};

} // namespace orvia
