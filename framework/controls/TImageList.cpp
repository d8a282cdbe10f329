/*
 * Puts pictures from an index-keyed list on buttons and actions, swapping in the greyed
 * counterpart for a disabled one. The index shown is remembered as a dynamic property on the
 * button or action itself, so the list keeps no record of its users.
 */
#include "framework/controls/TImageList.h"

#include "platform/ui/Action.h"

#include <QAbstractButton>
#include <QAction>
#include <QVariant>
#include <type_traits>

namespace orvia {

namespace {

const char* const ShownIndex = "imageIndex";

template <class Shown>
void show(const TImageList& images, Shown& shown, int index)
{
    // Compares indexes, not icons: an icon replaced in the list under the same index does not
    // reach a button already showing that index.
    if (TImageList::IndexOf(shown) == index) return;
    shown.setProperty(ShownIndex, index);
    // A tool button bound to an action keeps the picture over the action's changes.
    if constexpr (std::is_same_v<Shown, QAbstractButton>)
        if (auto* bound = qobject_cast<QToolButton*>(&shown)) return SetButtonPicture(*bound, images.Icon(index));
    shown.setIcon(images.Icon(index));
}

} // namespace

int TImageList::DisabledIndex(int index)
{
    switch (index) {
    case 4: return 7;
    case 5: return 8;
    case 6: return 9;
    case 10: return 11;
    default: return index;
    }
}

void TImageList::ApplyTo(QAbstractButton& button, int index, bool enabled) const
{
    show(*this, button, enabled ? index : DisabledIndex(index));
}

void TImageList::ApplyTo(QAction& action, int index) const { show(*this, action, action.isEnabled() ? index : DisabledIndex(index)); }

int TImageList::IndexOf(const QObject& shown)
{
    const QVariant v = shown.property(ShownIndex);
    return v.isValid() ? v.toInt() : -1;
}

} // namespace orvia
