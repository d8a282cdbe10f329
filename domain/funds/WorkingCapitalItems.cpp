/*
 * Searches the fixed item table from the front; an unmatched kind and side give 0, an unmatched
 * number an empty text.
 */
#include "domain/funds/WorkingCapitalItems.h"

namespace orvia::funds {

int currentAccountItemOf(const QString& kind, int orientation)
{
    // Kind "1" on side -1 gives item 2, on side 1 item 1.
    for (const CurrentAccountItem& item : CurrentAccountItems)
        if (kind.trimmed() == QLatin1String(item.kind) && orientation == item.orientation) return item.number;
    return 0;
}

QString currentAccountItemText(int number)
{
    for (const CurrentAccountItem& item : CurrentAccountItems)
        if (item.number == number) return QString::fromUtf8(item.text);
    return {};
}

bool stockItemDeducts(const QString& number) { return number == u"2" || number == u"5"; }

} // namespace orvia::funds
