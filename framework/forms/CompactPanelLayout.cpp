/*
 * Moves controls up into the vertical gaps that hidden siblings leave on a panel. It first
 * flattens framed radio groups and collects the hidden controls, then takes these from the top in
 * bands of roughly one row. For each band, whatever lies below it in the same columns is shifted
 * up together, and put back if that causes an overlap. Since bands are handled in turn, later ones
 * work with the positions that earlier ones left.
 */
#include "framework/forms/CompactPanelLayout.h"

#include "platform/ui/Edits.h"

#include <QLayout>
#include <QSet>
#include <QWidget>
#include <algorithm>
#include <vector>

namespace orvia {

namespace {

bool aligned(const QWidget& panel, QWidget* child)
{
    return panel.layout() && panel.layout()->indexOf(child) >= 0;
}

// The earliest of the controls with the smallest top.
QWidget* topmost(const std::vector<QWidget*>& controls)
{
    // The strict comparison keeps the first control on a tie. An empty list gives null, so callers
    // pass at least one control.
    QWidget* best = nullptr;
    for (QWidget* w : controls)
        if (!best || w->y() < best->y()) best = w;
    return best;
}

} // namespace

void CompactPanelLayout(QWidget& panel)
{
    std::vector<QWidget*> children;
    for (QObject* o : panel.children())
        if (auto* w = qobject_cast<QWidget*>(o); w && !w->isWindow()) children.push_back(w);
    // Asks whether the control would show if the panel did, so the result is right even before the
    // panel is on screen.
    auto shown = [&](QWidget* w) { return w->isVisibleTo(&panel); };
    auto hitsShown = [&](const QRect& r, const QSet<QWidget*>& except) {
        for (QWidget* v : children)
            if (shown(v) && !except.contains(v) && r.intersects(v->geometry())) return true;
        return false;
    };

    std::vector<QWidget*> hidden;
    for (QWidget* w : children) {
        // A framed radio group gives up its frame and the room the frame took.
        if (auto* group = qobject_cast<TRadioGroup*>(w); group && !group->isFlat() && group->height() > 25) {
            // The top drops by up to 9 while the bottom edge stays, and the height never falls
            // below 25: a height of 40 becomes 31, a height of 30 becomes 25.
            const int d = std::min(group->height() - 25, 9);
            group->setFlat(true);
            group->setGeometry(group->x(), group->y() + d, group->width(), group->height() - d);
        }
        if (!shown(w) && !aligned(panel, w)) hidden.push_back(w);
    }

    QSet<QWidget*> done;
    // Runs backwards so that erasing an entry does not shift those still to be visited.
    for (auto it = hidden.size(); it-- > 0;) {
        QWidget* w = hidden[it];
        if (hitsShown(w->geometry(), {})) {
            done.insert(w); // it lies under a shown control: no gap
            hidden.erase(hidden.begin() + static_cast<long>(it));
        }
    }

    while (!hidden.empty()) {
        QWidget* first = topmost(hidden);
        const int top = first->y();
        // Controls starting up to 15 below the band's top still belong to it: with top 100 and
        // height 21, tops from 100 to 115 join. The topmost control always joins, so each round
        // shortens `hidden` and the loop ends.
        const int bandHeight = std::min(first->height(), 15);
        QRect band;
        std::vector<QWidget*> rest;
        QSet<QWidget*> inBand;
        for (QWidget* w : hidden) {
            if (w->y() >= top && w->y() <= top + bandHeight) {
                band = band.united(w->geometry());
                inBand.insert(w);
                done.insert(w);
            } else {
                rest.push_back(w);
            }
        }
        hidden = rest;
        // The rectangle around the whole band may touch a shown control although none of its
        // members does; such a band stays open.
        if (hitsShown(band, {})) continue;

        int left = 10000, right = 0;
        for (QWidget* w : inBand) {
            left = std::min(left, w->x());
            right = std::max(right, w->x() + w->width());
        }
        // Covers the band's columns from below its first row down to 9999, a bound meant to exceed
        // any panel.
        const QRect below(QPoint(left, top + bandHeight), QPoint(right - 1, 10000 - 1));
        std::vector<QWidget*> moving;
        bool anyShown = false;
        for (QWidget* w : children) {
            if (inBand.contains(w) || done.contains(w) || aligned(panel, w)) continue;
            if (!w->geometry().intersects(below)) continue;
            // Hidden controls below move too, so later bands keep their place relative to the
            // shown rows.
            moving.push_back(w);
            anyShown = anyShown || shown(w);
        }
        if (!anyShown) continue;
        // The highest moving control lands on the band's top: band at 100 and next row at 130
        // moves everything up by 30. A control starting at or above the band leaves nothing to
        // close.
        const int gap = topmost(moving)->y() - top;
        if (gap <= 0) continue;

        QSet<QWidget*> moved(moving.begin(), moving.end());
        QRect movedShown;
        for (QWidget* w : moving) {
            w->move(w->x(), w->y() - gap);
            if (shown(w)) movedShown = movedShown.united(w->geometry());
        }
        bool clash = false;
        for (QWidget* v : children)
            if (shown(v) && !moved.contains(v) && !aligned(panel, v) && movedShown.intersects(v->geometry())) clash = true;
        // The move is undone for all of them together, which keeps their spacing.
        if (clash)
            for (QWidget* w : moving) w->move(w->x(), w->y() + gap);
    }
}

} // namespace orvia
