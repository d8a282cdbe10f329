// The set-up's views of the definitions: the columns of the path grid and of
// the condition lists, and the path graph built from the grid's rows.
#include "modules/system/approval/TPopeExamineRule.h"

#include "framework/data/ado/TCustomADODataSet.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/Field.h"

#include <QHash>
#include <algorithm>

namespace orvia::modules::system {

namespace {

const QString CodeSuffix = QStringLiteral("编码");
const QString AnyValue = QStringLiteral("全部");

bool prefixed(const TField& f, const char* prefix)
{
    return f.FieldName().startsWith(QString::fromLatin1(prefix), Qt::CaseInsensitive);
}

// "部门编码" becomes "部门", but a name that consists of the suffix alone is kept, so a column title
// does not end up blank.
QString withoutCodeSuffix(const QString& name)
{
    if (!name.endsWith(CodeSuffix)) return name;
    const QString cut = name.left(name.size() - CodeSuffix.size());
    return cut.isEmpty() ? name : cut;
}

// One box of the path graph. `listSn` is its level counted from 1, with 0 for the start, and
// `xPos` is one more than that because the start stands in the first column. `parents` holds the
// ids of the boxes that lead to it.
struct GraphNode {
    QString id, values, valueNames, name;
    QStringList parents;
    int listSn = 0;
    QString groupNo, condGroupNo;
    int xPos = 0, yPos = 0;
};

// An arrow between two boxes, by their ids as numbers; `hint` tells under which conditions it is
// taken.
struct GraphLink {
    int from = 0, to = 0;
    QString hint;
};

// The grid's rows as plain values, so that walking the graph does not move the grid.
struct GridRow {
    QString objectNo, condGroupNo;
    QHash<QString, QString> values; // by lower-case column name
    // A column that the grid lacks gives an empty string.
    QString value(const QString& column) const { return values.value(column.toLower()); }
};

} // namespace

void TPopeExamineRule::FormatPathConditionColumns(TDataSet& rows)
{
    for (int i = 0; i < rows.FieldCount(); ++i) {
        TField& f = rows.Fields(i);
        const bool name = f.FieldName().compare(u"FieldDisplayName", Qt::CaseInsensitive) == 0;
        const bool value = f.FieldName().compare(u"CondFieldValueNm", Qt::CaseInsensitive) == 0;
        f.SetVisible(name || value);
        if (name) f.SetDisplayLabel(QStringLiteral("条件"));
        if (value) f.SetDisplayLabel(QStringLiteral("条件值"));
    }
}

// Changes the names in the rows themselves, posting just the rows that end with the suffix, and
// leaves the cursor on the first row. Nothing happens on a closed or empty set or without the name
// field.
void TPopeExamineRule::TrimCodeSuffix(TDataSet& rows)
{
    if (!rows.Active() || rows.IsEmpty()) return;
    TField* name = rows.FindField(QStringLiteral("FIELDDISPLAYNAME"));
    if (!name) return;
    for (rows.First(); !rows.Eof(); rows.Next()) {
        const QString text = name->AsString();
        if (!text.endsWith(CodeSuffix)) continue;
        rows.Edit();
        name->SetValue(text.left(text.size() - CodeSuffix.size()));
        rows.Post();
    }
    rows.First();
}

// Shows the condition and node columns under readable titles and hides the rest, with the flow
// column shown on request. The titles come from one lookup, keyed by what follows the first
// underscore of the field name.
void TPopeExamineRule::FormatPathGridColumns(TDataSet& grid, int objectNo, bool showFlow)
{
    TADODataSet lookup;
    lookup.SetConnection(&m_connection);
    // Three sources in one result, told apart by the last column: operation handles (1), the
    // levels of the object's bill kinds (2), whose custom name goes before the standard one, and
    // the condition fields (3). The numbers are cast to text so that they share a column with the
    // field names.
    lookup.SetCommandText(QStringLiteral(
        "SELECT CAST(HandleNo AS VARCHAR(20)) AS HandleNo, HandleName AS handlename, 1 AS Kind FROM TAQ003 "
        "UNION ALL SELECT CAST(L.LayNo AS VARCHAR(20)), CASE WHEN L.UserCustomName IS NULL OR L.UserCustomName = '' "
        "THEN L.LayName ELSE L.UserCustomName END, 2 FROM TAW031 L INNER JOIN TAS030 K ON "
        "K.BlKindNo = L.BlKindNo WHERE K.ObjectNo = :Levels "
        "UNION ALL SELECT W.FieldName, W.FieldChsName, 3 FROM TAQ013 Q INNER JOIN TAS030 K ON K.ObjectNo = Q.ObjectNo "
        "INNER JOIN TAS089 R ON R.BlKindNo = K.BlKindNo AND R.ApplicationType = 3 INNER JOIN TAW013 W ON "
        "W.ViewName = R.FieldRegMessage AND W.FieldName = Q.CondField WHERE Q.ObjectNo = :Fields"));
    lookup.Parameters().ParamByName(QStringLiteral("Levels")).SetValue(objectNo);
    lookup.Parameters().ParamByName(QStringLiteral("Fields")).SetValue(objectNo);
    lookup.Open();
    // A level's own name wins over an operation handle of the same number.
    QHash<QString, QString> names;
    for (lookup.First(); !lookup.Eof(); lookup.Next()) {
        const QString key = lookup.Fields(0).AsString().trimmed().toLower();
        const QString name = lookup.Fields(1).AsString().trimmed();
        // If handle 3 and level 3 both have names, the level's is taken whichever row comes first:
        // it overwrites an earlier entry, and a later handle does not replace it. Blank names are
        // skipped, so their columns keep the label they had.
        if (!name.isEmpty() && (!names.contains(key) || lookup.Fields(2).AsInteger() == 2)) names.insert(key, name);
    }
    for (int i = 0; i < grid.FieldCount(); ++i) {
        TField& f = grid.Fields(i);
        if (f.FieldName().compare(u"CN_Grouping", Qt::CaseInsensitive) == 0) {
            f.SetVisible(showFlow);
            f.SetDisplayLabel(QStringLiteral("分组"));
            f.SetDisplayWidth(5);
            continue;
        }
        const bool condition = prefixed(f, "N_");
        const bool node = prefixed(f, "FN_");
        // Visibility is set before the lookup is tested, so it holds even when no names were
        // found. The "FV_" columns with the values behind the node names are hidden here.
        f.SetVisible(condition || node);
        if (lookup.IsEmpty() || !(condition || node)) continue;
        const QString key = afterFirstUnderscore(f.FieldName()).toLower();
        if (node) {
            // Node cells may be edited in the grid; condition cells are made read-only below.
            f.SetReadOnly(false);
            if (names.contains(key)) {
                f.SetDisplayLabel(names.value(key));
                f.SetDisplayWidth(5);
            }
        } else {
            f.SetReadOnly(true);
            if (names.contains(key)) {
                f.SetDisplayLabel(withoutCodeSuffix(names.value(key)));
                f.SetDisplayWidth(30);
            }
        }
    }
}

// Removes bracketed parts, nested ones included: "A(b(c))D" gives "AD". Half-width and full-width
// brackets share one depth count, so one may close the other. A closing bracket without an opening
// one is kept, and an unclosed one drops the rest of the text.
QString TPopeExamineRule::StripBracketed(const QString& text)
{
    QString out;
    int depth = 0;
    for (const QChar c : text) {
        if (c == u'(' || c == u'（') {
            ++depth;
        } else if ((c == u')' || c == u'）') && depth > 0) {
            --depth;
        } else if (depth == 0) {
            out += c;
        }
    }
    return out;
}

// Describes a path's conditions in words, such as "（部门 销售） 并且 （类型 退货）", using the column labels
// that FormatPathGridColumns sets. The grid is moved to the path's row and back again; an unknown
// group gives an empty text.
QString TPopeExamineRule::GetPathHint(TDataSet& grid, const QString& condGroupNo)
{
    const TBookmark at = grid.GetBookmark();
    QStringList parts;
    if (grid.Locate(QStringLiteral("CondGroupNo"), Variant(condGroupNo.trimmed()))) {
        for (int i = 0; i < grid.FieldCount(); ++i) {
            const TField& f = grid.Fields(i);
            if (!prefixed(f, "N_")) continue;
            const QString value = f.AsString().trimmed();
            // An empty cell and "全部" put no restriction on the path, so they are left out.
            if (value.isEmpty() || value == AnyValue) continue;
            parts << u'（' + f.DisplayLabel() + u' ' + value + u'）';
        }
    }
    grid.GotoBookmark(at);
    return parts.join(QStringLiteral(" 并且 "));
}

// Turns the grid's rows into boxes and arrows and writes them to the two datasets. With `merge`,
// rows that have the same approvers at a level share one box; without it, each row gets a chain of
// its own. An empty or closed grid leaves both datasets open with no records.
void TPopeExamineRule::BuildPathGraph(TClientDataSet& nodes, TClientDataSet& links, bool merge, const QString&, int,
                                      TDataSet& grid)
{
    std::vector<GraphNode> built;
    std::vector<GraphLink> linked;
    std::vector<GridRow> rows;
    QStringList levels;
    QHash<QString, QString> hints;
    if (grid.Active() && !grid.IsEmpty()) {
        const TBookmark at = grid.GetBookmark();
        // Attached controls stay still while the rows are read and while GetPathHint moves the
        // cursor.
        grid.DisableControls();
        // The order of the "FV_" fields fixes the order of the levels in the graph.
        for (int i = 0; i < grid.FieldCount(); ++i)
            if (prefixed(grid.Fields(i), "FV_")) levels << afterFirstUnderscore(grid.Fields(i).FieldName());
        // Read before the loop moves the cursor, so the start box gets the object number of the
        // current row.
        const QString startGroup = grid.FieldByName(QStringLiteral("ObjectNo")).AsString().trimmed();
        for (grid.First(); !grid.Eof(); grid.Next()) {
            GridRow row{grid.FieldByName(QStringLiteral("ObjectNo")).AsString().trimmed(),
                        grid.FieldByName(QStringLiteral("CondGroupNo")).AsString().trimmed(), {}};
            for (int i = 0; i < grid.FieldCount(); ++i)
                row.values.insert(grid.Fields(i).FieldName().toLower(), grid.Fields(i).AsString().trimmed());
            rows.push_back(std::move(row));
        }
        for (const GridRow& row : rows)
            if (!hints.contains(row.condGroupNo)) hints.insert(row.condGroupNo, GetPathHint(grid, row.condGroupNo));
        grid.GotoBookmark(at);
        grid.EnableControls();
        // The start box has id "0"; the counter numbers the others from 1.
        built.push_back({QStringLiteral("0"), QStringLiteral("B"), QStringLiteral("开始"), QStringLiteral("开始"), {}, 0,
                         startGroup, QStringLiteral("0"), 1, 1});
    }
    int counter = 0;
    const auto sameValues = [](const GraphNode& n, int listSn, const QString& values, const QString& names) {
        return n.listSn == listSn && n.values == values && n.valueNames == names;
    };
    // Levels form the outer loop, so the boxes of the earlier levels exist by the time a parent is
    // searched for.
    for (qsizetype k = 1; k <= levels.size(); ++k) {
        const int position = int(k);
        const QString level = levels[k - 1];
        int y = 1;
        for (const GridRow& row : rows) {
            const QString values = row.value(QStringLiteral("FV_") + level);
            const QString names = row.value(QStringLiteral("FN_") + level);
            auto current = built.end();
            if (merge)
                current = std::find_if(built.begin(), built.end(),
                                       [&](const GraphNode& n) { return sameValues(n, position, values, names); });
            if (current == built.end()) {
                // `y` grows only when a box is made, so rows merged into an existing box take no
                // vertical place.
                built.push_back({QString::number(++counter), values, names, StripBracketed(names), {}, position,
                                 row.objectNo, row.condGroupNo, position + 1, y++});
                // push_back may move the vector's storage, so the iterator is taken anew.
                current = built.end() - 1;
            }
            QString parent = QStringLiteral("0");
            // Looks back for the box that leads here. When merging, levels with "-1" are passed
            // over: for the values 5, -1, 7 the third level is linked to the first. Without
            // merging, only the level directly before is tried, within the same condition group.
            // If nothing is found, the start box is the parent.
            for (int j = position - 1; j >= 1; --j) {
                const QString before = levels[j - 1];
                const QString v = row.value(QStringLiteral("FV_") + before);
                const QString n = row.value(QStringLiteral("FN_") + before);
                const auto found = std::find_if(built.begin(), built.end(), [&](const GraphNode& node) {
                    return sameValues(node, j, v, n) && (merge ? node.values != u"-1" : node.condGroupNo == row.condGroupNo);
                });
                if (found != built.end()) {
                    parent = found->id;
                    break;
                }
                if (!merge) break;
            }
            GraphNode& node = *current;
            if (!node.parents.contains(parent)) node.parents << parent;
            const int from = parent.toInt(), to = node.id.toInt();
            const auto link = std::find_if(linked.begin(), linked.end(),
                                           [&](const GraphLink& l) { return l.from == from && l.to == to; });
            const QString hint = hints.value(row.condGroupNo);
            // Several rows may share an arrow after merging. It is then kept once, with the
            // conditions of the further rows appended to its hint.
            if (link == linked.end()) linked.push_back({from, to, hint});
            else link->hint = link->hint.isEmpty() ? hint : link->hint + QStringLiteral("\n 并且\n") + hint;
        }
    }
    if (merge) {
        // A level that needs no approval is no node; nor is a link to it.
        QStringList dropped;
        // The ids are collected before anything is erased, since the links are filtered by them as
        // well. The parent search has already passed over these boxes, so no later box loses its
        // way in.
        for (const GraphNode& n : built)
            if (n.values == u"-1") dropped << n.id;
        std::erase_if(built, [&](const GraphNode& n) { return dropped.contains(n.id); });
        std::erase_if(linked, [&](const GraphLink& l) {
            return dropped.contains(QString::number(l.from)) || dropped.contains(QString::number(l.to));
        });
    }

    // The structure is built anew on every call, so what the datasets held before is dropped.
    nodes.Close();
    nodes.FieldDefs().Clear();
    for (const char* f : {"ID", "GroupNo", "CondGroupNo"}) nodes.FieldDefs().Add(QString::fromLatin1(f), ftString, 100);
    for (const char* f : {"Values", "ValueNames", "Name", "PID"}) nodes.FieldDefs().Add(QString::fromLatin1(f), ftString, 4000);
    nodes.FieldDefs().Add(QStringLiteral("CondHint"), ftString, 8000);
    for (const char* f : {"ListSn", "XPos", "YPos"}) nodes.FieldDefs().Add(QString::fromLatin1(f), ftInteger);
    nodes.FieldDefs().Add(QStringLiteral("StopUseState"), ftBoolean);
    nodes.CreateDataSet();
    for (const GraphNode& n : built) {
        nodes.Append();
        // The parents go in as one comma-separated text, such as "1,3". The hint stays empty here
        // because the conditions belong to the links.
        for (auto [field, value] : std::initializer_list<std::pair<const char*, Variant>>{
                 {"ID", n.id}, {"Values", n.values}, {"ValueNames", n.valueNames}, {"Name", n.name},
                 {"PID", n.parents.join(u',')}, {"ListSn", n.listSn}, {"GroupNo", n.groupNo},
                 {"CondGroupNo", n.condGroupNo}, {"CondHint", QString()}, {"XPos", n.xPos}, {"YPos", n.yPos},
                 {"StopUseState", true}})
            nodes.FieldByName(QString::fromLatin1(field)).SetValue(value);
        nodes.Post();
    }
    links.Close();
    links.FieldDefs().Clear();
    links.FieldDefs().Add(QStringLiteral("FromID"), ftInteger);
    links.FieldDefs().Add(QStringLiteral("ToID"), ftInteger);
    links.FieldDefs().Add(QStringLiteral("CondHint"), ftString, 8000);
    links.CreateDataSet();
    // The ids are integers here but text in the node set, so matching the two needs a conversion.
    for (const GraphLink& l : linked) {
        links.Append();
        links.FieldByName(QStringLiteral("FromID")).SetValue(l.from);
        links.FieldByName(QStringLiteral("ToID")).SetValue(l.to);
        links.FieldByName(QStringLiteral("CondHint")).SetValue(l.hint);
        links.Post();
    }
    // Both sets are handed back on their first record, after the appends had left them at the end.
    nodes.First();
    links.First();
}

} // namespace orvia::modules::system
