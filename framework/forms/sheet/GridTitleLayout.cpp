/*
 * Turns column captions into title rows and merge ranges in two passes. The first splits each
 * caption into its levels and records the vertical ranges; the second walks every row but the last
 * and joins neighbouring columns into horizontal ones.
 */
#include "framework/forms/sheet/GridTitleLayout.h"

namespace orvia {

GridTitleLayout GridTitleLayout::Build(const QStringList& captions)
{
    GridTitleLayout t;
    const int k = int(captions.size());
    std::vector<QStringList> parts;
    for (const QString& c : captions) {
        parts.push_back(c.split(QLatin1Char('|')));
        t.rows = std::max(t.rows, int(parts.back().size()));
    }
    t.cells.assign(size_t(t.rows), QStringList(k, QString()));
    // Column o's level count, for "is (r, o) inside a vertical range".
    std::vector<int> levels(static_cast<size_t>(k), 0);
    for (int o = 0; o < k; ++o) {
        const QStringList& p = parts[size_t(o)];
        levels[size_t(o)] = int(p.size());
        for (int r = 0; r < int(p.size()); ++r)
            t.cells[size_t(r)][o] = p[r];
        if (p.size() < t.rows)
            t.merged.push_back({int(p.size()) - 1, o, t.rows - 1, o});
    }
    // Joining empties entries of t.cells, so comparisons need this untouched copy: for "a|b|x" and
    // "a|b|y" the second "a" is already blank when row 1 is compared.
    const std::vector<QStringList> texts = t.cells;
    // Columns s and o stand under the same titles in every row above r.
    auto sameAbove = [&](int s, int o, int r) {
        for (int u = r - 1; u >= 0; --u)
            if (texts[size_t(u)][s] != texts[size_t(u)][o])
                return false;
        return true;
    };
    for (int r = 0; r + 1 < t.rows; ++r) {
        int s = 0, e = 0;
        QString title;
        // For "a|x", "a|y", "b" the run in row 0 ends at column 2 and gives {0, 0, 0, 1}. A run of
        // one column gives no range.
        auto close = [&] {
            if (s != e)
                t.merged.push_back({r, s, r, e});
        };
        for (int o = 0; o < k; ++o) {
            // A shorter caption's vertical range starts at its last level, so from that row down
            // the column must break the run.
            const bool inVertical = r >= levels[size_t(o)] - 1 && levels[size_t(o)] < t.rows;
            if (inVertical) {
                close();
                s = e = o;
                title.clear();
            } else if (texts[size_t(r)][o].trimmed() != title.trimmed()) {
                close();
                s = e = o;
                title = texts[size_t(r)][o];
            } else if (sameAbove(s, o, r)) {
                t.cells[size_t(r)][o].clear();
                e = o;
            } else {
                close();
                s = e = o;
                title = texts[size_t(r)][o];
            }
        }
        close();
    }
    return t;
}

} // namespace orvia
