#pragma once
// A pop-up menu that draws its own items: a white ground, a separator as a
// grey line through its middle, the highlighted enabled item framed and filled
// in light blue with black text; other items black when enabled and their help
// context (the action's property "HelpContext") is not -1, else grey. The
// caption, without its "&", stands 5 pixels from the item's left and 2 from its top.

#include <QMenu>

namespace orvia {

class TDrawnMenu : public QMenu {
public:
    using QMenu::QMenu;

    static constexpr const char* HelpContextProperty = "HelpContext";
    static QColor HighlightColour() { return {198, 211, 239}; }
    static QColor GreyColour() { return {128, 128, 128}; }

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace orvia
