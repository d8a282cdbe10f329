/*
 * Builds a tree of groups over a result's rows, puts aggregate values on its nodes and writes
 * chosen nodes as grid rows. BuildTree comes first: it binds the aggregates and fills the tree
 * either by walking Rows or, when GroupRows is set, from summary rows, with the row nodes left
 * empty. In that case m_unread remembers the groups still lacking their rows, and FillRows,
 * ReadRowsBelow and ReadAllRows fetch them through readGroups and takeRows. PrepareDataSet lays
 * out the columns that FillRows then looks up by name.
 */
#include "framework/reports/ReportData.h"

#include "platform/core/Exceptions.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Recordset.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <algorithm>

namespace orvia {

namespace {

// The root's group value, and the caption FillRows puts on the total row.
const QString TotalText = QStringLiteral("合计");
const QString SubtotalSuffix = QStringLiteral("小计");

// Text of any length: a view's text column without a length reads as a memo.
bool stringField(const TField& field)
{
    switch (field.DataType()) {
    case ftString:
    case ftWideString:
    case ftFixedChar:
    case ftMemo:
    case ftFmtMemo:
        return true;
    default:
        return false;
    }
}

// The total of a report without rows: 0 for a number, null for anything else.
void setEmptyTotals(TGroupNode& root, const std::vector<TVariant*>& aggregates)
{
    // Without rows nothing else writes these slots: both ways of building return right after this.
    for (TVariant* a : aggregates)
        SetNodeValue(root, a->ValueIndex, TVariant::IsNumericType(a->Field->DataType()) ? Variant(0) : Variant::null());
}

// Column types whose group sums buildFromGroups turns into 64-bit integers, whatever type the
// source summed them as.
bool integralType(TFieldType type) { return type == ftSmallint || type == ftInteger || type == ftWord || type == ftLargeint; }

// The fields of the group field names; a missing one is refused.
std::vector<TField*> groupFieldsOf(const TDataSet& rows, const QStringList& names)
{
    // Kept in the order of the names, so that index i means the same level in the names, the
    // fields and a tree path.
    std::vector<TField*> out;
    for (const QString& name : names) {
        TField* f = rows.FindField(name);
        if (!f)
            MissingGroupField(name);
        out.push_back(f);
    }
    return out;
}

// Rows read for groups are not the rows the groups were counted from.
[[noreturn]] void RowsChanged() { throw Exception(QStringLiteral("报表的数据已经变化，请重新查询。")); }

// The value a group is keyed by, as the rows' walk keys it.
Variant groupValue(const TField& field) { return field.IsNull() ? Variant::null() : Variant(field.DisplayText()); }

} // namespace

void MissingGroupField(const QString& name) { throw Exception(QStringLiteral("没有找到汇总字段\"%1\"").arg(name)); }
void MissingTotalField(const QString& name) { throw Exception(QStringLiteral("没有找到统计字段\"%1\"").arg(name)); }

// A scope object, so that the dataset is restored on every way out of a walk, also when a missing
// field or changed rows throw.
TQuietDataSet::TQuietDataSet(TDataSet& dataSet)
    : m_dataSet(dataSet), m_afterOpen(dataSet.AfterOpen.suspend()), m_afterScroll(dataSet.AfterScroll.suspend())
{
    m_dataSet.DisableControls();
}

// The body runs before the members are destroyed, so the controls come back while both events are
// still suspended.
TQuietDataSet::~TQuietDataSet() { m_dataSet.EnableControls(); }

// Goes down level by level and keeps only groups, in child order. A depth below the lowest groups
// gives an empty list.
std::vector<TGroupNode*> NodesAtDepth(TGroupNode& top, int depth)
{
    std::vector<TGroupNode*> level{&top};
    for (int d = 0; d < depth; ++d) {
        std::vector<TGroupNode*> next;
        for (TGroupNode* node : level)
            for (int i = 0; i < node->ChildCount(); ++i)
                if (TGroupNode* g = node->Child(i)->AsGroup())
                    next.push_back(g);
        level = std::move(next);
    }
    return level;
}

TReportData::TReportData(TDataSet* rows) : Rows(rows), m_root(std::make_unique<TGroupNode>(TotalText, QString())) {}

TReportData::~TReportData() = default;

QStringList TReportData::groupFieldList() const { return FieldListEntries(GroupFields); }

// Each row goes down from the root by its group values, adding groups met for the first time, and
// hangs as a node under the lowest. With firstId 6 for five rows the root gets 6 and the groups 7,
// 8 and so on in the order they first appear.
void TReportData::BuildTree(int firstId)
{
    TQuietDataSet quiet(*Rows);
    const QStringList groups = groupFieldList();
    // Resolved before anything is changed: a missing group field throws with the former tree and
    // aggregates still in place.
    const std::vector<TField*> groupFields = groupFieldsOf(*Rows, groups);
    UsedAggregates.clear();
    const int aggregateCount = Aggregates ? Aggregates->Count() : 0;
    for (int i = 0; i < aggregateCount; ++i) {
        TVariant& a = Aggregates->At(i);
        bool include = true;
        if (OnIncludeAggregate)
            OnIncludeAggregate(a, include);
        // An aggregate left out is not bound and gets no value, but the nodes' value lists are
        // still sized by the whole list.
        if (!include)
            continue;
        TField* f = Rows->FindField(a.EffectField);
        if (!f)
            MissingTotalField(a.EffectField);
        a.Bind(Aggregates);
        a.SetField(f);
        a.SetGroupFields(groups.join(QLatin1Char(',')));
        UsedAggregates.push_back(&a);
    }
    // The map's keys point into the old tree, so they must go before the root is replaced. Row
    // numbers start over with the new tree.
    m_unread.clear();
    m_lastRowId = 0;
    m_root = std::make_unique<TGroupNode>(TotalText, QString());
    TGroupNode& root = *m_root;
    root.ID = firstId;
    root.Visible = true;
    root.SetValueCount(aggregateCount);
    if (GroupRows) {
        buildFromGroups(firstId, groups);
        return;
    }
    if (Rows->IsEmpty()) {
        setEmptyTotals(root, UsedAggregates);
        return;
    }
    TField* idField = Rows->FindField(QStringLiteral("ID"));
    int nextId = firstId;
    // For the current row, the root at 0 and the group of level i at i + 1. Each row sets every
    // group entry again, so none is left from the row before.
    std::vector<TGroupNode*> path(groupFields.size() + 1);
    path[0] = &root;
    for (Rows->First(); !Rows->Eof(); Rows->Next()) {
        TGroupNode* at = &root;
        for (size_t i = 0; i < groupFields.size(); ++i) {
            bool created = false;
            // A null stays null (keyed by the empty text), so that code-list orders can put it last.
            const Variant value = groupFields[i]->IsNull() ? Variant::null() : Variant(groupFields[i]->DisplayText());
            TGroupNode& child = GetOrAddGroupChild(*at, value, groupFields[i]->FieldName(), created);
            if (created) {
                child.ID = ++nextId;
                child.Visible = true;
                child.SetValueCount(aggregateCount);
            }
            at = &child;
            path[i + 1] = at;
        }
        auto row = std::make_unique<TRecordNode>();
        row->ID = idField ? idField->AsInteger() : 0;
        row->Visible = true;
        // FillRows goes back to the row through this bookmark.
        row->Bookmark = Rows->GetBookmark();
        at->AddChild(std::move(row));
        // From the lowest group up to the root, each node the row belongs to is updated while Rows
        // still stands on that row.
        for (size_t i = path.size(); i-- > 0;)
            for (TVariant* a : UsedAggregates)
                SetNodeValue(*path[i], a->ValueIndex, a->GetNodeValue(*path[i]));
    }
    for (TVariant* a : UsedAggregates)
        a->FinishNode(root);
}

// Gives the tree the rows' walk would give, from the sums and counts of GroupRows. Row nodes are
// only places for takeRows to fill. BuildTree must have bound the aggregates and sized the root's
// values before.
void TReportData::buildFromGroups(int firstId, const QStringList& groups)
{
    TQuietDataSet quiet(*GroupRows);
    const std::vector<TField*> keyFields = groupFieldsOf(*GroupRows, groups);
    std::vector<std::pair<TVariant*, TField*>> sums;
    for (TVariant* a : UsedAggregates) {
        TField* f = GroupRows->FindField(a->EffectField);
        if (!f)
            MissingTotalField(a->EffectField);
        sums.emplace_back(a, f);
    }
    TField& count = GroupRows->FieldByName(QStringLiteral("RowCount"));
    int total = 0;
    // A first pass only counts, since the root's ID depends on the number of rows. With firstId 1
    // and counts of 2 and 3 the root gets 6 and the first group 7, which leaves 1 to 5 for the
    // rows.
    for (GroupRows->First(); !GroupRows->Eof(); GroupRows->Next())
        total += count.AsInteger();
    // The ids as the rows' walk gives them: the rows first, then the root and the groups.
    TGroupNode& root = *m_root;
    root.ID = firstId + total;
    if (total == 0) {
        setEmptyTotals(root, UsedAggregates);
        return;
    }
    const int aggregateCount = int(root.Values.size());
    int nextId = root.ID;
    std::vector<TGroupNode*> path(keyFields.size() + 1);
    path[0] = &root;
    for (GroupRows->First(); !GroupRows->Eof(); GroupRows->Next()) {
        TGroupNode* at = &root;
        std::vector<Variant> key;
        for (size_t i = 0; i < keyFields.size(); ++i) {
            bool created = false;
            TGroupNode& child = GetOrAddGroupChild(*at, groupValue(*keyFields[i]), groups[int(i)], created);
            if (created) {
                child.ID = ++nextId;
                child.Visible = true;
                child.SetValueCount(aggregateCount);
            }
            // The key for the source takes the raw value, while the node is found by the displayed
            // text.
            key.push_back(keyFields[i]->Value());
            at = &child;
            path[i + 1] = at;
        }
        // These nodes make ChildCount right from the start; takeRows later compares it with the
        // number of rows read.
        for (int n = count.AsInteger(); n > 0; --n) {
            auto row = std::make_unique<TRecordNode>();
            row->Visible = true;
            at->AddChild(std::move(row));
        }
        // One node can stand for several source groups: "A" with 2 rows and "a" with 3 may meet in
        // one node, which then has 5 row nodes and two keys, and both keys are asked for when it
        // is read.
        m_unread[at].push_back(std::move(key));
        // A group's sum added as its rows would have been: exactly, an integer column's as an integer.
        for (auto& [aggregate, field] : sums) {
            Variant sum = field->Value();
            // An empty sum is passed on as it is instead of being converted.
            if (!sum.isEmpty() && integralType(aggregate->Field->DataType()))
                sum = Variant(sum.toInt64());
            for (TGroupNode* node : path)
                SetNodeValue(*node, aggregate->ValueIndex, AddExact(node->GetValue(aggregate->ValueIndex), sum));
        }
    }
    for (TVariant* a : UsedAggregates)
        a->FinishNode(root);
}

// Collects each parent once, however many of its rows are among the nodes, since a group is read
// whole. Rows that have a bookmark are passed over.
void TReportData::readRowsOf(const std::vector<TRecordNode*>& nodes)
{
    std::vector<TGroupNode*> groups;
    for (TRecordNode* node : nodes)
        if (!node->IsGroup() && !node->Bookmark)
            if (TGroupNode* group = node->Parent() ? node->Parent()->AsGroup() : nullptr;
                group && m_unread.count(group) && std::find(groups.begin(), groups.end(), group) == groups.end())
                groups.push_back(group);
    readGroups(groups);
}

// Walks the subtree with its own stack. The order in which groups are found has no effect, as
// takeRows matches rows by their group values.
void TReportData::ReadRowsBelow(TGroupNode& node)
{
    if (m_unread.empty())
        return;
    std::vector<TGroupNode*> groups;
    for (std::vector<TGroupNode*> open{&node}; !open.empty();) {
        TGroupNode* at = open.back();
        open.pop_back();
        if (m_unread.count(at))
            groups.push_back(at);
        for (int i = 0; i < at->ChildCount(); ++i)
            if (TGroupNode* child = at->Child(i)->AsGroup())
                open.push_back(child);
    }
    readGroups(groups);
}

void TReportData::ReadAllRows()
{
    // Copied out first, because takeRows erases from m_unread as it goes.
    std::vector<TGroupNode*> groups;
    for (const auto& entry : m_unread)
        groups.push_back(entry.first);
    readGroups(groups);
}

// Fetches the rows with one call of ReadGroupRows. The groups must be in m_unread, which the
// callers ensure; the key lookup below would otherwise add an empty entry.
void TReportData::readGroups(const std::vector<TGroupNode*>& groups)
{
    if (groups.empty())
        return;
    // Many groups at once are read with every row, which then fills every group not read yet:
    // a condition per group would cost more than it saves.
    constexpr size_t NamedGroupsAtMost = 100;
    if (groups.size() > NamedGroupsAtMost) {
        std::vector<TGroupNode*> unread;
        for (const auto& entry : m_unread)
            unread.push_back(entry.first);
        // Rows of groups read earlier come again here, and takeRows skips them.
        const auto read = ReadGroupRows(QString());
        takeRows(*read, unread);
        return;
    }
    QJsonArray keys;
    for (TGroupNode* group : groups)
        for (const std::vector<Variant>& key : m_unread[group]) {
            // One list per source group, such as [["A","X"],["B",null]] for two group fields.
            QJsonArray values;
            for (const Variant& v : key)
                values.append(v.isEmpty() ? QJsonValue() : QJsonValue(v.toString()));
            keys.append(values);
        }
    const auto read = ReadGroupRows(QString::fromUtf8(QJsonDocument(keys).toJson(QJsonDocument::Compact)));
    takeRows(*read, groups);
}

// Appends each wanted row to Rows, notes its index under its group, then ties those rows to the
// group's waiting nodes. A row whose group is not in the tree, or a group with more or fewer rows
// than counted, ends in RowsChanged.
void TReportData::takeRows(TDataSet& read, const std::vector<TGroupNode*>& groups)
{
    TQuietDataSet quietRead(read);
    TQuietDataSet quietRows(*Rows);
    Recordset& target = *Rows->RecordsetPtr();
    const std::vector<TField*> keyFields = groupFieldsOf(read, groupFieldList());
    // Target column -> the read field of its name.
    std::vector<TField*> sources(size_t(target.columnCount()), nullptr);
    // Matched by name, so the read may order its columns differently; a column it lacks gives
    // null.
    for (int c = 0; c < target.columnCount(); ++c)
        sources[size_t(c)] = read.FindField(target.FieldDefs()[c].Name);
    const int idColumn = target.columnIndex(QStringLiteral("ID"));
    std::unordered_map<TGroupNode*, std::vector<uint32_t>> taken;
    // Each group gets an entry beforehand: the walk tells wanted rows by it, and a group for which
    // no row came still has its count checked.
    for (TGroupNode* group : groups)
        taken[group];
    std::vector<Variant> values(sources.size());
    for (read.First(); !read.Eof(); read.Next()) {
        TGroupNode* at = m_root.get();
        for (TField* f : keyFields) {
            // The key text must be formed as it was when the tree was built, or groups that exist
            // would not be found.
            at = at->ChildIndex.Find(TGroupNode::KeyText(groupValue(*f)));
            if (!at)
                RowsChanged();
        }
        const auto wanted = taken.find(at);
        if (wanted == taken.end())
            continue; // read before, or not asked for
        for (size_t c = 0; c < sources.size(); ++c)
            values[c] = sources[c] ? sources[c]->Value() : Variant::null();
        // Numbering goes on over all reads of a tree: if the first brought 3 rows, the next starts
        // at 4, so no two rows share an ID.
        if (idColumn >= 0)
            values[size_t(idColumn)] = ++m_lastRowId;
        wanted->second.push_back(target.appendRow(values));
    }
    for (TGroupNode* group : groups) {
        const std::vector<uint32_t>& rows = taken[group];
        if (int(rows.size()) != group->ChildCount())
            RowsChanged();
        // Rows stand in front of the rows read before them, as the rows' walk puts them.
        for (size_t j = 0; j < rows.size(); ++j) {
            // The first row read goes to the last child: of three rows, the first fills child 2,
            // the second child 1 and the third child 0.
            TRecordNode* node = group->Child(group->ChildCount() - 1 - int(j));
            node->Bookmark = TBookmark{int64_t(rows[j])};
            node->ID = idColumn >= 0 ? target.value(rows[j], idColumn).toInt() : 0;
        }
        // The group stops being unread only now, with its count checked and its nodes filled.
        m_unread.erase(group);
    }
}

// Finds the level of the first listed field among the group fields and adds the values below every
// group just above it. With group fields "Region,City" and the list "City", they go under each
// Region group. Groups already there are kept as they are. Nothing happens when the first field is
// not a group field.
void TReportData::ExtendTree(const QString& fieldList, TDataSet& values)
{
    const QStringList groups = groupFieldList();
    const QStringList fields = FieldListEntries(fieldList);
    if (fields.isEmpty())
        return;
    int p = -1;
    for (int i = 0; i < groups.size() && p < 0; ++i)
        if (groups[i].compare(fields[0], Qt::CaseInsensitive) == 0)
            p = i;
    if (p < 0)
        return;
    for (TGroupNode* node : NodesAtDepth(*m_root, p)) {
        const std::vector<TField*> valueFields = groupFieldsOf(values, fields);
        if (values.IsEmpty())
            continue;
        int counter = 0;
        for (values.First(); !values.Eof(); values.Next()) {
            TGroupNode* at = node;
            for (size_t i = 0; i < valueFields.size(); ++i) {
                const QString text = valueFields[i]->AsString();
                // An empty part ends this row's path: the groups before it are kept, the levels
                // after it are not added.
                if (text.isEmpty())
                    break;
                bool created = false;
                // Named after the tree's own group field at that level; past the last one, the
                // listed name serves.
                TGroupNode& child = GetOrAddGroupChild(*at, valueFields[i]->Value(), groups.value(p + int(i), fields[int(i)]), created);
                if (created) {
                    child.ID = ++counter;
                    child.Visible = true;
                    child.Extended = true;
                    child.SetValueCount(int(node->Values.size()));
                }
                at = &child;
            }
        }
    }
}

// Resolves the columns once, empties the target and appends one record per node in the given
// order. Groups write a caption and their aggregates, row nodes copy their row from Rows.
void TReportData::FillRows(const std::vector<TRecordNode*>& nodes, TDataSet& target)
{
    // Must come before the records are written: a row not read yet has no bookmark to go to.
    if (!m_unread.empty())
        readRowsOf(nodes);
    TQuietDataSet quietTarget(target);
    TQuietDataSet quietRows(*Rows);
    QStringList levelNames{QStringLiteral("TotalSum")};
    levelNames << groupFieldList();
    const std::vector<TField*> levels = groupFieldsOf(target, levelNames);
    std::vector<std::pair<TVariant*, int>> totals; // aggregate, target column
    for (TVariant* a : UsedAggregates) {
        TField* f = target.FindField(a->EffectField);
        if (!f)
            MissingTotalField(a->EffectField);
        totals.emplace_back(a, f->Index());
    }
    // Result column -> target column, once.
    std::vector<std::pair<int, int>> copies;
    for (int i = 0; i < Rows->FieldCount(); ++i)
        if (TField* f = target.FindField(Rows->Fields(i).FieldName()))
            copies.emplace_back(i, f->Index());
    TField* idField = target.FindField(QStringLiteral("ID"));
    TField* flagField = target.FindField(QStringLiteral("RcdFlg"));

    if (auto* client = dynamic_cast<TClientDataSet*>(&target))
        client->EmptyDataSet();
    else
        while (!target.IsEmpty()) {
            target.First();
            target.Delete();
        }
    std::vector<Variant> record(size_t(target.FieldCount()));
    for (TRecordNode* node : nodes) {
        // The record is reused, so what the node before it wrote has to be cleared.
        std::fill(record.begin(), record.end(), Variant::null());
        if (idField)
            record[size_t(idField->Index())] = node->ID;
        if (TGroupNode* group = node->AsGroup()) {
            const int level = group->GetLevel();
            if (level == 1) {
                record[size_t(levels[0]->Index())] = TotalText;
                // Only a text column can show the caption; with any other type the first group
                // column stays null.
                if (levels.size() > 1 && stringField(*levels[1]))
                    record[size_t(levels[1]->Index())] = TotalText;
            } else if (size_t(level - 1) < levels.size()) {
                // levels[0] is the TotalSum column, so level 2 writes to the first group field. A
                // level 3 group with the value X puts X小计 into the second group field's column.
                record[size_t(levels[size_t(level - 1)]->Index())] = QString(TGroupNode::KeyText(group->Value) + SubtotalSuffix);
            }
            for (auto& total : totals)
                record[size_t(total.second)] = group->GetValue(total.first->ValueIndex);
            if (flagField)
                record[size_t(flagField->Index())] = level;
        } else {
            Rows->GotoBookmark(node->Bookmark);
            // Runs after the node's ID was set, so columns found in both datasets win, ID and
            // RcdFlg included.
            for (auto& copy : copies)
                record[size_t(copy.second)] = Rows->Fields(copy.first).Value();
        }
        target.AppendRecord(record);
    }
}

void TReportData::PrepareDataSet(TDataSet& target)
{
    TQuietDataSet quietRows(*Rows);
    // The target is closed while its definitions are replaced; CreateDataSet then makes it anew
    // from them.
    target.Close();
    TFieldDefs& defs = target.FieldDefs();
    defs.Clear();
    defs.Add(QStringLiteral("totalsum"), ftString, 200);
    for (int i = 0; i < Rows->FieldCount(); ++i) {
        const TField& f = Rows->Fields(i);
        // Already defined above; a second column of that name would clash.
        if (f.FieldName().compare(QLatin1String("totalsum"), Qt::CaseInsensitive) == 0)
            continue;
        // The extra width leaves room for the suffix FillRows adds to a group's text. An
        // auto-increment column becomes a plain integer, as its values are copied in.
        if (stringField(f))
            defs.Add(f.FieldName(), f.DataType(), f.Size() + 200);
        else if (f.DataType() == ftAutoInc)
            defs.Add(f.FieldName(), ftInteger);
        else
            defs.Add(f.FieldName(), f.DataType(), f.Size());
    }
    target.CreateDataSet();
}

QStringList FieldListEntries(const QString& text)
{
    QStringList out;
    // "a, ,b," gives a and b: the blank entry survives the split and is dropped after trimming.
    for (const QString& part : text.split(QLatin1Char(','), Qt::SkipEmptyParts))
        if (const QString t = part.trimmed(); !t.isEmpty())
            out << t;
    return out;
}

} // namespace orvia
