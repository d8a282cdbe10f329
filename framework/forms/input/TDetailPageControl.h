#pragma once
// The detail pages of a bill form draw their own tabs: the current one light,
// the others grey, the caption written 5 pixels in from the tab's corner, so
// that the pages read alike under every skin.

#include <QTabBar>
#include <QTabWidget>

namespace orvia {

class TDetailTabBar : public QTabBar {
    Q_OBJECT
public:
    using QTabBar::QTabBar;

    static QColor ActiveColor() { return QColor(239, 239, 239); }
    static QColor InactiveColor() { return QColor(200, 200, 200); }

protected:
    void paintEvent(QPaintEvent* event) override;
};

class TDetailPageControl : public QTabWidget {
    Q_OBJECT
public:
    explicit TDetailPageControl(QWidget* parent = nullptr);

    TDetailTabBar* DetailTabBar() const { return static_cast<TDetailTabBar*>(tabBar()); }
};

} // namespace orvia
