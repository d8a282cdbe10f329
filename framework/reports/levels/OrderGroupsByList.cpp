/*
 * Rearranges part of a finished group tree so that sibling groups follow the row order of a code
 * table. The entry function works out which group levels belong to the field and reads the codes
 * in row order. A recursive helper then sorts the children of each node from there down to the
 * last of those levels. The tree is changed in place, and left alone when the field is not
 * selected or not grouped by.
 */
#include "framework/reports/levels/OrderGroupsByList.h"

#include "framework/controls/TSelectItems.h"
#include "framework/reports/ReportData.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

#include <algorithm>

namespace orvia {

namespace {

// Orders the child groups of `node` by the list, then those of each child,
// while the children stand above the last ordered level.
void orderBelow(TGroupNode& node, const QStringList& order, int lastLevel)
{
    if (node.GetLevel() >= lastLevel || node.ChildIndex.Count() == 0)
        return;
    node.OrderFixed = true;
    struct Keyed {
        QString key;
        TChildIndex::Entry entry;
    };
    std::vector<Keyed> keyed;
    int nulls = 0;
    for (int i = 0; i < node.ChildIndex.Count(); ++i) {
        TGroupNode* child = node.ChildIndex.Node(i);
        // The first match counts, so a code listed twice keeps its earlier place. With three codes
        // in the list, the third gives 00002, and two null groups give 00003 and 00004, after all
        // listed ones.
        const int position = child->Value.isEmpty() ? int(order.size()) + nulls++ : int(order.indexOf(child->Value.toString()));
        // Written as five characters padded with "0": a missing value gives "000-1" and so comes first.
        keyed.push_back({QString::number(position).rightJustified(5, QLatin1Char('0')), {node.ChildIndex.Key(i), child}});
    }
    // Unlisted values share one key, so only a stable sort keeps them in the order they had.
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) { return a.key < b.key; });
    std::vector<TChildIndex::Entry> entries;
    for (auto& k : keyed)
        entries.push_back(k.entry);
    node.ChildIndex.Assign(entries);
    // The level sort keeps a prescribed order: ascending writes the index order as it stands.
    SortGroupLevel(node, true, node.GetLevel() + 1);
    for (auto& e : entries)
        orderBelow(*e.node, order, lastLevel);
}

} // namespace

void OrderGroupsByList(TReportData& data, TGroupNode& top, const QString& fieldName, TDataSet& orderRows,
                       const TSelectItems& groupItems)
{
    if (fieldName.compare(QLatin1String("TotalSum"), Qt::CaseInsensitive) == 0)
        return;
    const TSelectItem* item = groupItems.Find(fieldName);
    if (!item || !item->Selected())
        return;
    const QStringList groups = data.groupFieldList();
    auto positionOf = [&groups](const QString& name) {
        for (int i = 0; i < groups.size(); ++i)
            if (groups[i].compare(name, Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    };
    int b = -1, levels = 1;
    if (item->Depth == -1) {
        b = positionOf(fieldName);
        if (b < 0)
            b = positionOf(item->NameField);
    } else {
        levels = 0;
        for (int period = 0; period <= item->Depth - item->OffIndex; ++period)
            if (item->GetPeriodChecked(period)) {
                if (b < 0)
                    b = positionOf(fieldName + QString::number(period));
                ++levels;
            }
    }
    if (b < 0 || levels == 0)
        return;
    QStringList order;
    if (TField* f = orderRows.FindField(fieldName))
        for (orderRows.First(); !orderRows.Eof(); orderRows.Next())
            order << f->AsString();
    // With b = 3 and two checked periods this is 6: the children of a level 5 node are still
    // sorted, those of a level 6 node are not.
    const int lastLevel = b + 2 + levels - 1;
    for (TGroupNode* node : NodesAtDepth(top, b))
        orderBelow(*node, order, lastLevel);
}

} // namespace orvia
