/*
 * Turns a group tree into a matrix with the X items down the side and the Y rows across the top,
 * each cell a sum of one aggregate. Build first lists the Y rows and X items, fills gaps between
 * months, and writes outline numbers and level marks into the row labels. It then visits the
 * groups at the X level once and adds their values to the rows found by a hash of level and path.
 * The Collect methods use the same depth walk to list the values and paths that a request can
 * name. The tree itself is only read.
 */
#include "framework/reports/TrendCross.h"

#include "framework/reports/RecordNode.h"

#include <QDate>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <functional>

namespace orvia {

namespace {

// Joining with a control character keeps paths apart that would otherwise run together, such as
// "a","bc" and "ab","c".
const QChar KeySeparator = QChar(0x1F);

const TGroupNode* asGroup(const TRecordNode* node) { return node && node->IsGroup() ? static_cast<const TGroupNode*>(node) : nullptr; }

// Calls `visit` for every group at `depth` under the node, in tree order,
// with the trimmed values of its ancestors from depth 0 down to it.
void forEachAtDepth(const TRecordNode* top, int depth, const std::function<void(const TGroupNode&, const QStringList&)>& visit)
{
    // One list serves the whole walk: a node adds its value on entry and removes it on leaving, so
    // siblings start from their parent's path. A visitor must copy what it wants to keep. At depth
    // 2 the path has three entries, the top's first.
    QStringList path;
    std::function<void(const TRecordNode*, int)> walk = [&](const TRecordNode* node, int k) {
        const TGroupNode* group = asGroup(node);
        path << (group ? TTrendCross::ValueText(group->Value).trimmed() : QString());
        if (k == depth) {
            if (group)
                visit(*group, path);
        } else {
            for (int i = 0; i < node->ChildCount(); ++i)
                if (asGroup(node->Child(i)))
                    walk(node->Child(i), k + 1);
        }
        path.removeLast();
    };
    if (top)
        walk(top, 0);
}

bool isDigits(QStringView text)
{
    // Only ASCII digits count; QChar::isDigit would accept the digits of other scripts too.
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

QString pathKey(const QStringList& path, qsizetype count) { return QStringList(path.mid(0, count)).join(KeySeparator); }

} // namespace

QString TTrendCross::ValueText(const Variant& value) { return value.isEmpty() ? QString() : TGroupNode::KeyText(value); }

const TRecordNode* TTrendCross::TopOf(const TRecordNode* source)
{
    return source && source->Parent() ? source->Parent() : source;
}

QString TTrendCross::FindGroupFieldName(const TRecordNode* node, int depth)
{
    const TGroupNode* group = asGroup(node);
    // A node without children answers with its own field name even when depth is not used up.
    // Further up, the last group child decides, since each one overwrites the result.
    if (depth <= 0 || !node || !node->HasChildren())
        return group ? group->FieldName.toUpper() : QString();
    QString result;
    for (int i = 0; i < node->ChildCount(); ++i)
        if (asGroup(node->Child(i)))
            result = FindGroupFieldName(node->Child(i), depth - 1);
    return result;
}

int TTrendCross::GetYearMonthLevel(const TRecordNode* top, int levels)
{
    const QString month = QStringLiteral("YEARMONTH");
    // With two levels, 1 means the months are the Y rows and 2 that they are the X items. From
    // three levels on, only the X level is examined, and the answer is 2 whatever its real depth.
    if (levels < 3) {
        if (FindGroupFieldName(top, 1) == month)
            return 1;
        return FindGroupFieldName(top, 2) == month ? 2 : 0;
    }
    return FindGroupFieldName(top, levels) == month ? 2 : 0;
}

QStringList TTrendCross::ExpandMonthRange(const QStringList& sorted)
{
    if (sorted.isEmpty())
        return {};
    const QString first = sorted.front(), last = sorted.back();
    const auto monthOf = [](const QString& key) {
        if (key.size() < 6 || !isDigits(QStringView(key).left(4)) || !isDigits(QStringView(key).mid(4, 2)))
            return QDate();
        return QDate(key.left(4).toInt(), key.mid(4, 2).toInt(), 1);
    };
    // Only the ends of the list are parsed, so it must come in sorted. "202311" and "202402" give
    // 202311, 202312, 202401 and 202402; a month such as 13 makes the date invalid and the result
    // empty.
    QDate from = monthOf(first);
    const QDate to = monthOf(last);
    QStringList out;
    if (!from.isValid() || !to.isValid())
        return out;
    for (; from <= to; from = from.addMonths(1))
        out << from.toString(QStringLiteral("yyyyMM"));
    return out;
}

QStringList TTrendCross::CollectLevelValues(const TRecordNode* top, int levels)
{
    QStringList out;
    QSet<QString> seen;
    forEachAtDepth(top, levels, [&](const TGroupNode& node, const QStringList&) {
        const QString text = ValueText(node.Value);
        if (!seen.contains(text)) {
            seen.insert(text);
            out << text;
        }
    });
    out.sort();
    return out;
}

std::vector<QStringList> TTrendCross::CollectLevelPaths(const TRecordNode* top, int levels)
{
    std::vector<QStringList> out;
    QSet<QString> seen;
    // With fewer than two levels there is no group level between the top and the X level, hence no
    // Y path.
    if (levels < 2)
        return out;
    forEachAtDepth(top, levels - 1, [&](const TGroupNode&, const QStringList& path) {
        // The top's own value is dropped, which gives the form that Build compares with YPath.
        const QStringList values = path.mid(1);
        const QString key = values.join(KeySeparator);
        if (!seen.contains(key)) {
            seen.insert(key);
            out.push_back(values);
        }
    });
    return out;
}

TTrendCrossResult TTrendCross::Build(const TTrendCrossRequest& q)
{
    TTrendCrossResult result;
    const TRecordNode* top = TopOf(q.Source);
    const int a = q.LevelCount;
    if (!top || a < 1)
        return result;
    result.YearMonthLevel = GetYearMonthLevel(top, a);

    // The Y rows.
    std::vector<TTrendCrossRow> rows;
    const bool byXLevel = q.MultiValue && q.XYMode == 2;
    if (!byXLevel) {
        std::function<void(const TRecordNode*, int, QStringList)> addGroupRows = [&](const TRecordNode* node, int k, QStringList path) {
            const TGroupNode* group = asGroup(node);
            const QString value = group ? ValueText(group->Value) : QString();
            // The path holds trimmed values because the later lookup uses the trimmed paths of
            // forEachAtDepth; the label keeps the text as it is. The path is passed by value, so
            // each child extends its own copy.
            path << value.trimmed();
            TTrendCrossRow row;
            row.Level = k;
            row.Group = IndentText(k) + value;
            row.Path = path;
            if (q.ParentsFirst)
                rows.push_back(row);
            if (k + 1 <= a - 1)
                for (int i = 0; i < node->ChildCount(); ++i)
                    if (asGroup(node->Child(i)))
                        addGroupRows(node->Child(i), k + 1, path);
            if (!q.ParentsFirst)
                rows.push_back(row);
        };
        addGroupRows(top, 0, {});
        // The top's row is the first when parents come first and the last otherwise, so one erase
        // at the right end removes the total.
        if (!q.IncludesTotal && !rows.empty())
            rows.erase(q.ParentsFirst ? rows.begin() : rows.end() - 1);
    } else {
        // The X level's values, each once; walked from the last group to the first.
        QSet<QString> seen;
        std::vector<TTrendCrossRow> found;
        forEachAtDepth(top, a, [&](const TGroupNode& node, const QStringList&) {
            TTrendCrossRow row;
            row.ByXLevel = true;
            row.Group = IndentText(1) + ValueText(node.Value);
            row.Path = QStringList{ValueText(node.Value).trimmed()};
            found.push_back(row);
        });
        // The last occurrence of a value fixes its place. Groups A, B, A give the rows A, B when
        // parents come first, and B, A otherwise, because each new row is then put in front.
        for (auto it = found.rbegin(); it != found.rend(); ++it) {
            if (seen.contains(it->Group))
                continue;
            seen.insert(it->Group);
            if (q.ParentsFirst)
                rows.push_back(*it);
            else
                rows.insert(rows.begin(), *it);
        }
    }

    // The X items.
    QStringList items;
    if (q.MultiValue) {
        for (const QString& item : q.StatisticItems)
            if (!items.contains(item.trimmed()))
                items << item.trimmed();
    } else {
        QSet<QString> seen;
        forEachAtDepth(top, a, [&](const TGroupNode&, const QStringList& path) {
            if (!seen.contains(path.back())) {
                seen.insert(path.back());
                items << path.back();
            }
        });
        items.sort();
        if (result.YearMonthLevel == 2)
            items = ExpandMonthRange(items);
    }

    // Adds a row for each month between the first and last that has none, so the time axis has no
    // gaps. The total row is left out of the keys because its label is no month and could spoil an
    // end of the range. This must run before the outline numbers, as it compares and sorts the
    // bare labels.
    const auto addMissingMonths = [&] {
        QStringList keys;
        for (size_t i = 0; i < rows.size(); ++i) {
            const bool totalRow = !rows[i].ByXLevel && rows[i].Level == 0;
            if (totalRow && q.IncludesTotal)
                continue;
            keys << rows[i].Group.trimmed();
        }
        keys.sort();
        QSet<QString> present;
        for (const TTrendCrossRow& row : rows)
            present.insert(row.Group);
        for (const QString& month : ExpandMonthRange(keys)) {
            const QString group = IndentText(1) + month;
            if (present.contains(group))
                continue;
            TTrendCrossRow row;
            row.Level = 1;
            row.Group = group;
            row.Empty = true;
            rows.push_back(row);
        }
        std::stable_sort(rows.begin(), rows.end(), [](const TTrendCrossRow& x, const TTrendCrossRow& y) { return x.Group < y.Group; });
    };
    if (q.MultiValue ? q.MonthChoice : result.YearMonthLevel == 1)
        addMissingMonths();

    // Outline numbers, then the level marks.
    if (result.YearMonthLevel != 1) {
        // The counters hold the next number per level. With parents first, levels 1, 2, 2, 1
        // become 1, 1.1, 1.2, 2: a row counts itself, then clears the deeper levels. With parents
        // last, the counters start at 1 and are raised after use, so levels 2, 2, 1, 2, 1 become
        // 1.1, 1.2, 1, 2.1, 2. Level 0 gets no number, only the tab.
        int counters[20];
        std::fill(std::begin(counters), std::end(counters), q.ParentsFirst ? 0 : 1);
        for (TTrendCrossRow& row : rows) {
            const int k = std::clamp(row.Level, 0, 19);
            QStringList number;
            if (q.ParentsFirst) {
                ++counters[k];
                for (int j = k + 1; j < 20; ++j)
                    counters[j] = 0;
            }
            for (int j = 1; j <= k; ++j)
                if (counters[j] != 0)
                    number << QString::number(counters[j]);
            if (!q.ParentsFirst) {
                ++counters[k];
                for (int j = k + 1; j < 20; ++j)
                    counters[j] = 1;
            }
            row.Group = number.join(u'.') + u'\t' + row.Group;
        }
    }
    int deepest = 0;
    for (const TTrendCrossRow& row : rows)
        deepest = std::max(deepest, row.Level);
    // The level goes behind character 1 at the end of the label, where TrendLabelLevel reads it.
    // When no row lies deeper than level 1 and some reach it, all are marked 0, as a flat list.
    for (TTrendCrossRow& row : rows)
        row.Group += QChar(1) + QString::number(deepest == 1 ? 0 : row.Level);
    result.MaxLevel = deepest == 1 ? 0 : deepest;

    // One pass over the X level's groups into (Y row, X item) sums.
    QHash<QString, int> itemIndex;
    for (int i = 0; i < items.size(); ++i)
        itemIndex.insert(items[i], i);
    // A key can lead to several rows, since sibling groups may have the same trimmed value; each
    // of those rows then receives the full sum.
    QHash<QString, std::vector<int>> rowsByKey; // level + path -> rows
    for (int r = 0; r < int(rows.size()); ++r) {
        const TTrendCrossRow& row = rows[size_t(r)];
        if (row.Empty)
            continue;
        const QString key = row.ByXLevel ? QStringLiteral("x") + KeySeparator + row.Path.front() : QString::number(row.Level) + KeySeparator + row.Path.join(KeySeparator);
        rowsByKey[key].push_back(r);
    }
    const int columns = int(rows.size());
    std::vector<Currency> cells(size_t(items.size()) * size_t(columns));
    const auto indexOf = [&](const QString& field) { return q.AggregateNames.indexOf(field); };
    const int statistic = indexOf(q.Statistic);
    std::vector<int> itemAggregates;
    // The field name follows the tab; without a tab indexOf gives -1, so mid(0) takes the whole
    // item.
    for (const QString& item : items)
        itemAggregates.push_back(indexOf(item.mid(item.indexOf(u'\t') + 1).trimmed()));
    forEachAtDepth(top, a, [&](const TGroupNode& node, const QStringList& path) {
        if (q.MultiValue && q.XYMode == 1 && q.XLevelFiltered && path.back() != q.XLevelValue.trimmed())
            return;
        // The path runs from depth 0 to a, so this cuts out depths 1 to a-1, the same span that
        // CollectLevelPaths returns.
        if (q.MultiValue && q.XYMode == 2 && !q.YPath.isEmpty() && path.mid(1, a - 1) != q.YPath)
            return;
        // The rows the group counts in: its ancestors' rows, or its own value's row.
        std::vector<int> matched;
        if (byXLevel) {
            if (const auto it = rowsByKey.constFind(QStringLiteral("x") + KeySeparator + path.back()); it != rowsByKey.cend())
                matched = *it;
        } else {
            // Each X group adds directly to all its ancestors' rows, so subtotals need no second
            // pass. With three levels, the path T, East, Shop, 202401 looks up T at level 0,
            // T/East at level 1 and T/East/Shop at level 2. A row removed earlier, such as the
            // total, is simply not found.
            for (int k = 0; k < a; ++k)
                if (const auto it = rowsByKey.constFind(QString::number(k) + KeySeparator + pathKey(path, k + 1)); it != rowsByKey.cend())
                    matched.insert(matched.end(), it->begin(), it->end());
        }
        if (matched.empty())
            return;
        const auto add = [&](int item, int aggregate) {
            const Variant v = node.GetValue(aggregate);
            // An empty or non-numeric aggregate counts as zero, so it cannot break the sum.
            const Currency amount = v.isEmpty() || !v.isNumeric() ? Currency() : v.toCurrency();
            for (int r : matched)
                cells[size_t(item) * size_t(columns) + size_t(r)] += amount;
        };
        if (q.MultiValue) {
            for (int i = 0; i < items.size(); ++i)
                add(i, itemAggregates[size_t(i)]);
        } else if (const auto it = itemIndex.constFind(path.back()); it != itemIndex.cend()) {
            add(*it, statistic);
        }
    });

    result.Matrix.assign(size_t(items.size()) + 1, std::vector<Variant>(size_t(columns) + 1));
    result.Matrix[0][0] = Variant(QStringLiteral("列（X）\\行（Y）"));
    for (int r = 0; r < columns; ++r)
        result.Matrix[0][size_t(r) + 1] = Variant(rows[size_t(r)].Group);
    for (int i = 0; i < items.size(); ++i) {
        const QString label = items[i].section(u'\t', 0, 0);
        // The label has the same markup as the row labels: a second item "Amount", tab, "AMT"
        // becomes "2 ", tab, "Amount", character 1, "0".
        result.Matrix[size_t(i) + 1][0] = Variant(QString::number(i + 1) + u' ' + u'\t' + label + QChar(1) + u'0');
        for (int r = 0; r < columns; ++r)
            result.Matrix[size_t(i) + 1][size_t(r) + 1] = Variant(cells[size_t(i) * size_t(columns) + size_t(r)]);
    }
    return result;
}

} // namespace orvia
