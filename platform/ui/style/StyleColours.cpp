/*
 * Turns packed colour numbers into QColor and makes colours lighter or darker in proportion to
 * their channels, in integer arithmetic that drops fractions. The functions share no state.
 */
#include "platform/ui/style/StyleColours.h"

#include <algorithm>
#include <cmath>

namespace orvia {

QColor colourFromBgr(std::uint32_t bgr)
{
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

QColor lightenColour(const QColor& base, int e)
{
    const int r = base.red(), g = base.green(), b = base.blue();
    const int s = r + g + b;
    if (s == 0) {
        const int grey = std::clamp(e / 3, 0, 255);
        return QColor(grey, grey, grey);
    }
    // Base 100, 50, 50 with e = 100 has s = 200 and becomes 150, 75, 75.
    auto up = [&](int c) { return std::min(255, c + e * c / s); };
    return QColor(up(r), up(g), up(b));
}

QColor darkenColour(const QColor& base, int k)
{
    const int r = base.red(), g = base.green(), b = base.blue();
    const int s = r + g + b;
    if (s == 0) return QColor(0, 0, 0);
    // With k at or above s every channel ends at 0, so a dark base turns black.
    auto down = [&](int c) { return std::max(0, c - c * k / s); };
    return QColor(down(r), down(g), down(b));
}

QColor disabledCaptionColour(const QColor& normal) { return darkenColour(normal, 200); }

int gradientStep(int y, int from, int to, int maximum)
{
    // Also keeps the division below from dividing by zero.
    if (from == to) return maximum;
    // From 0 to 4 with maximum 10, rows 1 and 3 give 2.5 and 7.5, rounded to 2 and 8. A row
    // outside the range is not clamped.
    return int(std::nearbyint(double(y - from) / double(to - from) * maximum));
}

TTabColours TTabColours::tabSetDefaults()
{
    // Colours not set here keep the defaults of the struct.
    TTabColours c;
    c.background = colourFromBgr(0xEFEFEF);
    c.page = colourFromBgr(0xF3E7DD);
    c.inactiveTab = colourFromBgr(0xDCDCDC);
    return c;
}

QLinearGradient verticalGradient(int height, const QColor& top, const QColor& bottom)
{
    QLinearGradient g(0, 0, 0, height);
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    return g;
}

QLinearGradient titleGradient(int height) { return verticalGradient(height, QColor(104, 114, 170), QColor(79, 87, 138)); }

QColor frameBlue() { return colourFromBgr(0xD6B19B); }
QColor lineGrey() { return colourFromBgr(0xD9D9D9); }
QColor skyBlue() { return colourFromBgr(0xF0CAA6); }

} // namespace orvia
