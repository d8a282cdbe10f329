#include "modules/reports/dynamic/ColumnGroups.h"

#include "platform/ui/grid/GridColumns.h"

#include <QSet>
#include <QStringList>

namespace orvia::modules::dynamic {

namespace {

// A title's group path: the title without its last level.
QString groupPath(const QString& title)
{
    const int bar = int(title.lastIndexOf(u'|'));
    return bar < 0 ? QString() : title.left(bar);
}

} // namespace

void RegroupColumnsByTitle(TDBGridColumns& columns, int first)
{
    QSet<QString> treated;
    for (int i = first; i < columns.Count(); ++i) {
        const QString path = groupPath(columns[i].Title());
        if (path.isEmpty() || treated.contains(path)) continue;
        treated.insert(path);
        // Each prefix ending at a "|", then the whole path: its columns follow column i in their order.
        QStringList prefixes;
        for (int at = int(path.indexOf(u'|')); at >= 0; at = int(path.indexOf(u'|', at + 1))) prefixes << path.left(at);
        prefixes << path;
        for (const QString& prefix : prefixes) {
            const QString wrapped = u'|' + prefix + u'|';
            int next = i + 1;
            for (int j = i + 1; j < columns.Count(); ++j) {
                const QString other = u'|' + groupPath(columns[j].Title()) + u'|';
                if (!other.contains(wrapped)) continue;
                if (j != next) columns.Move(j, next);
                ++next;
            }
        }
    }
}

} // namespace orvia::modules::dynamic
