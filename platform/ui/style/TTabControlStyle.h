#pragma once
// The program's look of tabbed controls. A tab style hooks one tab widget (or
// a bare tab bar, as a tab set) and paints its tabs itself:
// - Tabs: card-folder tabs with a slanted right edge that overlap from left
//   to right, the active one on top, filled with light-to-plain gradients;
// - FlatButtons: flat tabs on a strip with short separators; the active
//   caption in the active text colour, the caption under the mouse bold, and
//   with the control's Tag 1 the tabs never opened yet greyed until opened;
// - TabSet: tabs hanging down from the top edge, the active one red and bold.
// The control's tool tip split at "|" gives the tool tip of each tab. The
// style is a child of the control and lives as long as it does.

#include "platform/ui/style/StyleColours.h"

#include <QObject>
#include <QStringList>

class QTabBar;
class QTabWidget;
class QPainter;

namespace orvia {

class TTabControlStyle : public QObject {
    Q_OBJECT
public:
    enum TTabStyle { Tabs, FlatButtons, TabSet };

    TTabControlStyle(QTabWidget* control, const TTabColours& colours, TTabStyle style);
    TTabControlStyle(QTabBar* tabSet, const TTabColours& colours);

    TTabStyle Style() const { return m_style; }
    const TTabColours& Colours() const { return m_colours; }
    void SetColours(const TTabColours& colours);
    // Captions of the tabs that have been active, in order of first activation.
    const QStringList& VisitedTabs() const { return m_visited; }
    const QStringList& TabHints() const { return m_hints; }
    // Whether the tab counts as opened (always, unless the control's Tag is 1).
    bool IsVisited(int index) const;
    // The caption colour the tab is drawn in.
    QColor CaptionColour(int index) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void attach();
    void noteCurrent();
    void paintBar(QPainter& p);
    void paintCardTabs(QPainter& p);
    void paintFlatTabs(QPainter& p);
    void paintTabSet(QPainter& p);
    void drawCardTab(QPainter& p, int index, bool active);
    int hotTab() const;

    QTabWidget* m_control = nullptr;
    QTabBar* m_bar;
    TTabColours m_colours;
    TTabStyle m_style;
    QStringList m_visited;
    QStringList m_hints;
};

// Styles a tab widget with the given colours (or the defaults); the style
// follows the tab bar's document mode: flat buttons when it is on.
TTabControlStyle* CreateTabControlStyle(QTabWidget* control, const TTabColours& colours = {});
TTabControlStyle* CreateTabControlStyleEx(QTabWidget* control, const TTabColours& colours,
                                          TTabControlStyle::TTabStyle style);
// Styles every tab widget inside the form.
void SetTabControlStyles(QWidget* form, const TTabColours& colours = {});
TTabControlStyle* CreateTabSetStyle(QTabBar* tabSet, const TTabColours& colours = TTabColours::tabSetDefaults());
// The style of a control, nullptr when it has none.
TTabControlStyle* tabStyleOf(const QObject* control);

} // namespace orvia
