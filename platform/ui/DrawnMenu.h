#pragma once
// The program's own drawing of pop-up menus, one piece for every menu that
// wants it: a white ground, a separator as a grey line, the highlighted enabled
// item framed and filled in light blue, black text for an enabled item whose
// help context (the action's property "HelpContext") is not -1 and grey text
// for the others, the caption without its "&" a few pixels in. The menus that
// use it differ in a few details, which MenuDrawing carries.

#include <QColor>
#include <QMenu>

namespace orvia {

struct MenuDrawing {
    static constexpr const char* HelpContextProperty = "HelpContext";
    static QColor HighlightColour() { return {198, 211, 239}; }
    static QColor GreyColour() { return {128, 128, 128}; }

    // The frame around the highlighted item; invalid: the highlight colour,
    // so that the whole item is one light-blue block.
    QColor frame;
    // How far the separator line stays off the item's sides, and how far
    // above the item's middle it runs.
    int separatorInset = 0;
    int separatorRaise = 0;
    // The caption's place inside the item.
    int captionLeft = 5;
    int captionTop = 2;
    // The highlighted item's text is black even when its help context is -1;
    // otherwise only enabled items with a help context other than -1 are black.
    bool highlightedBlack = true;

    // The drop-down menus of a form's operation bar: framed in the desktop's
    // colour, the separator 2 pixels in and 1 above the middle, and a
    // highlighted item of help context -1 stays grey.
    static MenuDrawing OperateBar();
    // The menus a dialog pops up itself (a picker's "设置" menu).
    static MenuDrawing Popup();
    // A date range's period menu: framed like the bar's, captions 10 pixels in.
    static MenuDrawing Period();

    bool operator==(const MenuDrawing&) const = default;
};

// Gives the menu and its sub-menus the drawing.
void SetMenuOwnerDraw(QMenu* menu, const MenuDrawing& drawing = MenuDrawing::OperateBar());

// A menu made with the drawing of the menus a dialog pops up.
class TDrawnMenu : public QMenu {
public:
    explicit TDrawnMenu(QWidget* parent = nullptr, const MenuDrawing& drawing = MenuDrawing::Popup());

    static constexpr const char* HelpContextProperty = MenuDrawing::HelpContextProperty;
    static QColor HighlightColour() { return MenuDrawing::HighlightColour(); }
    static QColor GreyColour() { return MenuDrawing::GreyColour(); }
};

} // namespace orvia
