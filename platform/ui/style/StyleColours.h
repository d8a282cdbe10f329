#pragma once
// Colour arithmetic of the program's look. Colour values in settings are
// written in the window system's order 0x00BBGGRR; the helpers here turn
// them into QColor and derive the lighter and darker shades the controls
// draw with.

#include <QColor>
#include <QLinearGradient>
#include <cstdint>

namespace orvia {

// 0x00BBGGRR into a colour.
QColor colourFromBgr(std::uint32_t bgr);

// Each channel c of the base becomes min(255, c + e x c / s), s the sum of the
// channels: the base gets lighter while keeping its hue. A black base has no
// hue to keep and lightens towards grey (each channel e / 3).
QColor lightenColour(const QColor& base, int e);

// Each channel c becomes c - c x k / s. A channel that would fall below 0 stays
// 0 (rather than wrapping round to a light value), and black stays black.
QColor darkenColour(const QColor& base, int k);

// The colour of a disabled button caption drawn over `normal`: darkened by 200
// (192, 197, 220 gives 129, 133, 148).
QColor disabledCaptionColour(const QColor& normal);

// The lightening of row y of a gradient running from `from` (e = 0) to `to`
// (e = maximum): round((y - from) / (to - from) x maximum), halves to even. A
// gradient of one row (from == to) is the maximum.
int gradientStep(int y, int from, int to, int maximum);

// The four colours of a styled push button.
struct TButtonColours {
    QColor border = colourFromBgr(0x868888);
    QColor normal = colourFromBgr(0xDCC5C0);
    QColor hot = colourFromBgr(0xC5A29A);
    QColor down = colourFromBgr(0xC5A29A);
};

// The eight colours of a styled tab control or tab set, in the order of the
// settings records the forms pass.
struct TTabColours {
    QColor border = colourFromBgr(0xAB6F51);
    QColor inactiveBorder = colourFromBgr(0x909090);
    QColor background = colourFromBgr(0xF4EDE4);
    QColor page = colourFromBgr(0xF9E8DB);
    QColor inactiveTab = colourFromBgr(0xDFDFDF);
    QColor activeText = colourFromBgr(0xFF0000);
    QColor inactiveText = Qt::black;
    QColor separator = colourFromBgr(0xAB6F51);
    static TTabColours tabSetDefaults();
};

// A vertical gradient from `top` to `bottom` over a height.
QLinearGradient verticalGradient(int height, const QColor& top, const QColor& bottom);
// The dark blue of title strips, top to bottom.
QLinearGradient titleGradient(int height);

// Recurring colours of frames and lines.
QColor frameBlue();   // 0xD6B19B
QColor lineGrey();    // 0xD9D9D9
QColor skyBlue();     // 0xF0CAA6

} // namespace orvia
