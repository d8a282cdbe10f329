/*
 * Fills navigation trees from the rows of a query and turns what is selected or checked into SQL
 * conditions. FillTree opens the data set, FillFromRows reads the rows into records with parent
 * indexes, and buildNodes makes the sorted nodes from them. A node keeps its record's index in
 * Extra, the bridge between the two orders that the value and condition methods rely on. One
 * derived tree filters a field by one hierarchy; the other treats its top nodes as separate groups
 * and tests a relation table. The options used for filling must stay unchanged until the
 * conditions are built.
 */
#include "framework/controls/TNavigateTreeView.h"

#include "framework/data/ado/TADOConnection.h"
#include "platform/db/Field.h"
#include "platform/ui/MessageBox.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStyledItemDelegate>

#include <algorithm>
#include <functional>

namespace orvia {

namespace {

// Sort number of the added unassigned nodes: it puts them after siblings whose numbers are smaller
// or missing.
constexpr int kUnassignedSn = 2000000000;

QString fieldText(TDataSet& rows, const char* name)
{
    const TField* f = rows.FindField(QString::fromLatin1(name));
    return f && !f->IsNull() ? f->AsString() : QString();
}

Variant fieldValue(TDataSet& rows, const char* name)
{
    const TField* f = rows.FindField(QString::fromLatin1(name));
    return f ? f->Value() : Variant::null();
}

// Draws the top-level nodes of a tree with title bands; other nodes, and
// every click on a box, are the tree's own delegate's.
class TTitleBandDelegate : public QStyledItemDelegate {
public:
    TTitleBandDelegate(TMutilNaviTreeView* tree, QAbstractItemDelegate* own)
        : QStyledItemDelegate(tree), m_tree(tree), m_own(own)
    {
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return m_own->sizeHint(option, index);
    }
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override
    {
        return m_own->editorEvent(event, model, option, index);
    }
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        if (!m_tree->AddPanTitle() || index.parent().isValid()) {
            m_own->paint(painter, option, index);
            return;
        }
        const QRect row(0, option.rect.top(), m_tree->viewport()->width(), option.rect.height());
        painter->save();
        painter->fillRect(row, m_tree->PanColor);
        // The arrow: right when folded, down when unfolded, in a 16-pixel box at the left.
        const QPointF c(8, row.top() + row.height() / 2.0);
        const bool open = m_tree->isExpanded(index);
        // In a row with top 40 and height 20 the centre is (8, 50): folded, the tip is at x 11;
        // unfolded, at y 53.
        const QPolygonF arrow = open ? QPolygonF{{c.x() - 4, c.y() - 2}, {c.x() + 4, c.y() - 2}, {c.x(), c.y() + 3}}
                                     : QPolygonF{{c.x() - 2, c.y() - 4}, {c.x() - 2, c.y() + 4}, {c.x() + 3, c.y()}};
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(Qt::NoPen);
        painter->setBrush(QColor(64, 64, 64));
        painter->drawPolygon(arrow);
        painter->setRenderHint(QPainter::Antialiasing, false);
        painter->setPen(Qt::black);
        painter->drawText(QRect(17, row.top() + 1, row.width() - 17, row.height() - 1), Qt::AlignLeft | Qt::AlignTop,
                          index.data(Qt::DisplayRole).toString());
        painter->setPen(QColor(235, 235, 255));
        painter->drawLine(row.left(), row.bottom(), row.right(), row.bottom());
        painter->restore();
    }

private:
    TMutilNaviTreeView* m_tree;
    QAbstractItemDelegate* m_own;
};

} // namespace

TNavigateTreeView::TNavigateTreeView(QWidget* parent) : TDBTreeView(parent), m_dataSet(std::make_unique<TADODataSet>())
{
    setHeaderHidden(true);
    setFrameShape(QFrame::NoFrame);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    treeModel()->OnClickNode = [this](TTreeNodes&, int node) { nodeBoxClicked(node); };
    OnClickBox = [this](int node) {
        if (OnClickBoxNode) OnClickBoxNode(node);
    };
}

TNavigateTreeView::~TNavigateTreeView() = default;

void TNavigateTreeView::SetConnection(TADOConnection* connection)
{
    m_connection = connection;
    if (m_dataSet->Connection() != connection) {
        m_dataSet->Close();
        m_dataSet->SetConnection(connection);
    }
}

// Keeps the text twice: m_sql tells the fill methods that there is a query, the data set runs it.
// An equal text leaves an open data set open.
void TNavigateTreeView::SetSQL(const QString& text)
{
    m_sql = text;
    if (m_dataSet->CommandText() != text) {
        m_dataSet->Close();
        m_dataSet->SetCommandText(text);
    }
}

void TNavigateTreeView::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F12 && !m_sql.isEmpty()) {
        // Setting the same text directly would change nothing, so it is cleared first; that closes
        // the data set and the next fill reads the rows anew. The copy is needed because the first
        // call overwrites m_sql.
        const QString sql = m_sql;
        SetSQL(QString());
        SetSQL(sql);
        event->accept();
        return;
    }
    TDBTreeView::keyPressEvent(event);
}

void TNavigateTreeView::SetMutilCheck(bool on)
{
    m_mutilCheck = on;
    SetCheckBoxes(on);
}

// Gives fresh rows even where FillTree would take an open data set as it is, as TMutilNaviTreeView
// does. Unlike openRows it catches nothing, so an exception from Open reaches the caller before
// FillTree runs.
void TNavigateTreeView::ReopenAndFill()
{
    if (m_dataSet->Connection() && !m_dataSet->CommandText().isEmpty()) {
        m_dataSet->Close();
        m_dataSet->Open();
    }
    FillTree();
}

// Returns whether there are rows to read. Without a query text an open data set counts as it
// stands; without a connection the answer is no in either case. The sort is saved before closing
// and set again on the new rows. A failure shows a message and returns false, and the callers,
// having cleared the tree beforehand, leave it empty.
bool TNavigateTreeView::openRows()
{
    if ((m_sql.isEmpty() && !m_dataSet->Active()) || !m_connection) return false;
    if (m_sql.isEmpty()) return true; // the rows as they are
    const QString sort = m_dataSet->Sort();
    try {
        m_dataSet->Close();
        m_dataSet->SetCommandText(m_sql);
        m_dataSet->Open();
        if (!sort.isEmpty()) m_dataSet->SetSort(sort);
    } catch (const std::exception&) {
        messageBox(this, QStringLiteral("数据库连接失败"), captionHint(), MB_OK);
        return false;
    }
    return true;
}

// Appends one parent index per row, counted over m_records plus the rows, so on entry parents must
// hold one index for each record already in m_records. The search climbs from the previous row,
// not through the whole list. With IDs 1, 2, 3, 4 and PIDs null, 1, 2, 1, row 4 tries 3, then 2,
// then 1 and becomes a child of 1. A parent off that chain gives -1.
std::vector<TNaTreeNodeEx> TNavigateTreeView::readRows(TDataSet& rows, std::vector<int>& parents, bool byVariant) const
{
    std::vector<TNaTreeNodeEx> out;
    const int offset = int(m_records.size()); // a root record may stand before the rows
    for (rows.First(); !rows.Eof(); rows.Next()) {
        TNaTreeNodeEx r;
        r.ID = fieldText(rows, "ID");
        r.PID = fieldValue(rows, "PID");
        r.Code = m_hasCode ? fieldText(rows, "Code") : QString();
        r.Name = fieldText(rows, "Name");
        r.NoPath = fieldText(rows, "NoPath");
        const Variant sn = fieldValue(rows, "ListSn");
        r.ListSn = sn.isNull() ? Variant::null() : Variant(sn.toString());
        // The parent is the row before or one of its ancestors (rows come in path order).
        int parent = -1;
        const QString pid = r.PID.isNull() ? QString() : r.PID.toString();
        // With byVariant a row without a PID becomes a top node at once; otherwise its empty text
        // is looked for on the chain like another value.
        if (!(byVariant && pid.isEmpty())) {
            for (int p = out.empty() ? -1 : int(out.size()) - 1 + offset; p >= 0; p = parents[size_t(p)]) {
                const QString id = p < offset ? m_records[size_t(p)].ID : out[size_t(p - offset)].ID;
                if (id == pid) {
                    parent = p;
                    break;
                }
            }
        }
        parents.push_back(parent);
        out.push_back(std::move(r));
    }
    return out;
}

// Missing numbers come first, sorted by name. Numbers are compared as integers, so 9 stands before
// 10, where text order would reverse them; a pair with a value that is no integer is compared as
// text.
int TNavigateTreeView::CompareNodes(const TNaTreeNodeEx& a, const TNaTreeNodeEx& b)
{
    if (a.ListSn.isNull() && b.ListSn.isNull()) return QString::compare(a.Name, b.Name);
    if (a.ListSn.isNull()) return -1;
    if (b.ListSn.isNull()) return 1;
    bool okA = false, okB = false;
    const qlonglong x = a.ListSn.toString().toLongLong(&okA);
    const qlonglong y = b.ListSn.toString().toLongLong(&okB);
    if (okA && okB) return x < y ? -1 : x > y ? 1 : 0;
    return QString::compare(a.ListSn.toString(), b.ListSn.toString(), Qt::CaseSensitive);
}

// Replaces records and nodes together. parents has one entry per record: the index of its parent
// record, or -1 for a top node. Sorting can move nodes, so a node's position says nothing about
// its record; Extra does. The check states start afresh.
void TNavigateTreeView::buildNodes(const std::vector<TNaTreeNodeEx>& records, const std::vector<int>& parents)
{
    m_records = records;
    treeModel()->rebuild([&](TTreeNodes& nodes) {
        std::vector<TTreeRow> rows;
        rows.reserve(records.size());
        for (size_t i = 0; i < records.size(); ++i) {
            TTreeRow row;
            // The engine keys nodes by place, as records may share an ID ("-1").
            row.ID = QStringLiteral("#%1").arg(i);
            row.PID = parents[i] < 0 ? Variant::null() : Variant(QStringLiteral("#%1").arg(parents[i]));
            row.NoPath = records[i].NoPath;
            row.Text = m_showCode && !records[i].Code.isEmpty() ? records[i].Code + QLatin1Char(' ') + records[i].Name
                                                               : records[i].Name;
            row.Extra = int(i);
            rows.push_back(std::move(row));
        }
        nodes.TrimText = false;
        nodes.Build(rows, TTreeNodes::Link::ByParentKey);
        nodes.SortSiblings([&](int a, int b) {
            return CompareNodes(records[size_t(nodes[a].Extra.toInt())], records[size_t(nodes[b].Extra.toInt())]) < 0;
        });
        nodes.SetAllStates(m_mutilCheck ? csUnchecked : csNoBox);
    });
}

// Runs after a failed or empty fill too, so the handlers must cope with a negative node.
void TNavigateTreeView::finishFill()
{
    const int selected = SelectedNode();
    if (OnClickBoxNode) OnClickBoxNode(selected);
    if (OnFilled) OnFilled(selected);
}

int TNavigateTreeView::recordIndex(int node) const
{
    const TTreeNodes& nodes = treeModel()->nodes();
    if (node < 0 || node >= nodes.Count()) return -1;
    return nodes[node].Extra.toInt();
}

// The pointer leads into m_records and is stale after the next buildNodes. A node outside the
// tree, such as -1 for no selection, gives null, which the getters below turn into an empty text
// or a null value.
const TNaTreeNodeEx* TNavigateTreeView::Record(int node) const
{
    const int i = recordIndex(node);
    return i < 0 || i >= int(m_records.size()) ? nullptr : &m_records[size_t(i)];
}

QString TNavigateTreeView::GetNodeValue(int node) const { return Record(node) ? Record(node)->ID : QString(); }
QString TNavigateTreeView::GetNodePath(int node) const { return Record(node) ? Record(node)->NoPath : QString(); }
Variant TNavigateTreeView::GetNodeParentValue(int node) const { return Record(node) ? Record(node)->PID : Variant::null(); }

int TNavigateTreeView::StateIndex(int node) const
{
    switch (treeModel()->nodes()[node].State) {
    case csChecked: return 3;
    case csGrey: return 2;
    case csUnchecked: return 1;
    case csNoBox: return -1;
    }
    return -1;
}

// The navigation trees' own spreading of a check, on the engine's states:
// a checked node is partly checked when one of its children has no box;
// children follow the node; parents are checked when all their children
// are, unchecked when none is checked or partly checked, else partly.
void TNavigateTreeView::checkNode(TTreeNodes& nodes, int node, bool checked)
{
    auto hasBox = [&](int n) { return nodes[n].State != csNoBox; };
    auto allChildrenBoxed = [&](int n) {
        return std::all_of(nodes[n].Children.begin(), nodes[n].Children.end(), hasBox);
    };
    // A leaf passes the test for boxed children, so it becomes fully checked.
    if (hasBox(node)) nodes.SetState(node, checked ? (allChildrenBoxed(node) ? csChecked : csGrey) : csUnchecked);
    std::function<void(int)> down = [&](int n) {
        // Grey counts as on: a node that is grey because one child has no box still checks its
        // other children.
        const bool on = nodes[n].State == csChecked || nodes[n].State == csGrey;
        for (int c : nodes[n].Children) {
            if (hasBox(c)) nodes.SetState(c, on ? (allChildrenBoxed(c) ? csChecked : csGrey) : csUnchecked);
            down(c);
        }
    };
    down(node);
    // Goes bottom up, since a parent is judged by the states just set below it. Children checked,
    // checked and unchecked make a grey parent; a child without a box also keeps it from being
    // fully checked.
    for (int p = nodes[node].Parent; p >= 0; p = nodes[p].Parent) {
        if (!hasBox(p)) continue;
        const auto& children = nodes[p].Children;
        const bool all = std::all_of(children.begin(), children.end(), [&](int c) { return nodes[c].State == csChecked; });
        const bool none = std::all_of(children.begin(), children.end(),
                                      [&](int c) { return nodes[c].State == csUnchecked || nodes[c].State == csNoBox; });
        nodes.SetState(p, all ? csChecked : none ? csUnchecked : csGrey);
    }
}

void TNavigateTreeView::SetNodeChecked(int node, bool checked)
{
    checkNode(Nodes(), node, checked);
    treeModel()->statesChanged();
}

void TNavigateTreeView::ClearChecks()
{
    // Works for tops without a box as well: checkNode leaves the top's own state alone and
    // unchecks the boxes below it.
    for (int root : Nodes().Roots()) checkNode(Nodes(), root, false);
    treeModel()->statesChanged();
}

void TNavigateTreeView::nodeBoxClicked(int node)
{
    if (!m_mutilCheck) return;
    checkNode(Nodes(), node, !IsNodeChecked(node));
}

// Parents and states are gathered by record index, because buildNodes makes the nodes anew and
// resets their states. The states are put back one by one, without checkNode, so partly checked
// nodes return exactly as they were.
void TNavigateTreeView::SetShowCode(bool show)
{
    m_showCode = show;
    std::vector<int> parents;
    // Only the texts change: rebuild with the same records and links.
    const TTreeNodes& nodes = treeModel()->nodes();
    parents.assign(m_records.size(), -1);
    std::vector<TCheckState> states(m_records.size(), csNoBox);
    for (int n = 0; n < nodes.Count(); ++n) {
        const int i = nodes[n].Extra.toInt();
        parents[size_t(i)] = nodes[n].Parent < 0 ? -1 : nodes[nodes[n].Parent].Extra.toInt();
        states[size_t(i)] = nodes[n].State;
    }
    const std::vector<TNaTreeNodeEx> records = m_records;
    buildNodes(records, parents);
    for (int n = 0; n < Nodes().Count(); ++n) Nodes().SetState(n, states[size_t(Nodes()[n].Extra.toInt())]);
    treeModel()->statesChanged();
}

// With check boxes the engine reports its own keys, such as #3, so each is led back through its
// node to the ID in record 3. Unassigned nodes can contribute the same -1 more than once.
QString TNavigateTreeView::GetValues() const
{
    const TTreeNodes& nodes = treeModel()->nodes();
    if (!m_mutilCheck) return GetNodeValue(SelectedNode());
    QStringList out;
    for (const QString& engineId : nodes.CheckedRootIDs()) out << GetNodeValue(nodes.FindNodeByID(engineId));
    return out.join(QLatin1Char(','));
}

// With check boxes this adds checks and clears none, so ClearChecks has to come first for an exact
// set. IDs are compared untrimmed: in "1, 2" the second keeps its leading space. A -1 checks each
// unassigned node that carries it.
void TNavigateTreeView::SetValues(const QString& text)
{
    const TTreeNodes& nodes = treeModel()->nodes();
    if (m_mutilCheck) {
        const QStringList ids = text.split(QLatin1Char(','), Qt::SkipEmptyParts);
        for (int n = 0; n < nodes.Count(); ++n)
            if (ids.contains(GetNodeValue(n))) checkNode(Nodes(), n, true);
        treeModel()->statesChanged();
        return;
    }
    for (int n = 0; n < nodes.Count(); ++n)
        if (GetNodeValue(n) == text) LocateID(nodes[n].ID);
}

// The backslash is escaped first, or the ones added for the wildcards would be doubled. A_1\2
// becomes A\_1\\2%. An empty path gives a lone %, which matches every path that is not null.
QString TNavigateTreeView::LikePrefixPattern(const QString& path)
{
    QString p = path;
    p.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    for (const char* w : {"%", "_", "["}) p.replace(QLatin1String(w), QLatin1String("\\") + QLatin1String(w));
    return p + QLatin1Char('%');
}

// A node with children takes its whole subtree by prefix, a leaf its exact path. An added
// unassigned node is a leaf carrying its parent's path, so it selects what sits on the parent
// itself and not on the nodes below.
void TNavigateTreeView::BuildNodeCondition(int node, const QString& column, TSqlCondition& out) const
{
    if (treeModel()->nodes().HasChildren(node))
        out.sql(column + QStringLiteral(" like ")).value(LikePrefixPattern(GetNodePath(node))).sql(QStringLiteral(" escape '\\'"));
    else
        out.sql(column + QStringLiteral(" = ")).value(GetNodePath(node));
}

namespace {
// The topmost checked nodes of a subtree (the node itself when it is checked).
void topmostChecked(const TTreeNodes& nodes, int node, std::vector<int>& out)
{
    // Stops at a checked node, since its prefix condition covers the nodes below; a grey or
    // unchecked one is searched further.
    if (nodes[node].State == csChecked) {
        out.push_back(node);
        return;
    }
    for (int c : nodes[node].Children) topmostChecked(nodes, c, out);
}
} // namespace

// Writes nothing when the subtree has no checked node, and puts no brackets around its or terms.
// The callers here test for a checked node first and add the brackets.
void TNavigateTreeView::BuildPathCondition(int node, const QString& column, TSqlCondition& out) const
{
    std::vector<int> chosen;
    topmostChecked(treeModel()->nodes(), node, chosen);
    for (size_t i = 0; i < chosen.size(); ++i) {
        if (i > 0) out.sql(QStringLiteral(" or "));
        BuildNodeCondition(chosen[i], column, out);
    }
}

// ------------------------------------------------------------------ one dimension

TSigleNaviTreeView::TSigleNaviTreeView(QWidget* parent) : TNavigateTreeView(parent)
{
    setObjectName(QStringLiteral("SigleNaviTreeView"));
    AddUnTypeText = QStringLiteral("未分配");
}

void TSigleNaviTreeView::FillTree()
{
    m_records.clear();
    buildNodes({}, {});
    if (openRows()) FillFromRows(*m_dataSet);
    finishFill();
}

void TSigleNaviTreeView::FillFromRows(TDataSet& rows)
{
    m_hasCode = rows.FindField(QStringLiteral("Code")) != nullptr;
    const QString unassigned = AddUnTypeText.isEmpty() ? QStringLiteral("未分配") : AddUnTypeText;
    m_records.clear();
    std::vector<int> parents;
    int root = -1;
    // The root has to stand in m_records and parents before readRows runs, which then counts the
    // rows from index 1.
    if (AddRootNode) {
        TNaTreeNodeEx r;
        r.ID = QStringLiteral("0");
        r.Name = QStringLiteral("全部");
        r.ListSn = Variant(-1);
        r.Root = true;
        m_records.push_back(r);
        parents.push_back(-1);
        root = 0;
    }
    std::vector<TNaTreeNodeEx> records = m_records;
    for (TNaTreeNodeEx& r : readRows(rows, parents, false)) records.push_back(std::move(r));
    // Rows whose parent is not on the chain before them land under the root.
    for (size_t i = 0; i < parents.size(); ++i)
        if (parents[i] < 0 && int(i) != root) parents[i] = root;
    auto addUnassigned = [&](int parent, const QString& id, const Variant& pid, const QString& path) {
        TNaTreeNodeEx u;
        u.ID = id;
        u.PID = pid;
        u.Name = unassigned;
        // path may refer to a string inside records, so it is copied into u before push_back,
        // which can move the records.
        u.NoPath = path;
        u.ListSn = Variant(kUnassignedSn);
        u.Unassigned = true;
        records.push_back(u);
        parents.push_back(parent);
    };
    auto hasChildren = [&](int n) { return std::find(parents.begin(), parents.end(), n) != parents.end(); };
    // The bound grows with the nodes added, but those have no children and so get none of their
    // own.
    if (AddUnTypeNode)
        for (int i = 0; i < int(records.size()); ++i)
            if (i != root && hasChildren(i)) addUnassigned(i, QStringLiteral("-1"), records[size_t(i)].ID, records[size_t(i)].NoPath);
    // The first-level unassigned node stands for rows whose field is null, as GetCondition reads
    // it, so it has no path. Under a root it is made if the root has children; without a root it
    // is a top node itself.
    if (FirstUnType) {
        if (root >= 0) {
            if (hasChildren(root)) addUnassigned(root, QStringLiteral("-1"), records[size_t(root)].ID, QString());
        } else {
            addUnassigned(-1, QStringLiteral("0"), Variant::null(), QString());
        }
    }
    buildNodes(records, parents);
    if (root >= 0) expand(treeModel()->indexOf(Nodes().FindNodeByID(QStringLiteral("#0"))));
    if (!m_mutilCheck && Nodes().Count() > 0) setCurrentIndex(treeModel()->indexOf(Nodes().Roots().front()));
}

std::vector<int> TSigleNaviTreeView::rootLevel() const
{
    const TTreeNodes& nodes = treeModel()->nodes();
    if (AddRootNode && !nodes.Roots().empty()) return nodes[nodes.Roots().front()].Children;
    return nodes.Roots();
}

int TSigleNaviTreeView::untypedNode() const
{
    if (!FirstUnType) return -1;
    for (int n : rootLevel())
        if (Record(n) && Record(n)->Name == (AddUnTypeText.isEmpty() ? QStringLiteral("未分配") : AddUnTypeText)) return n;
    return -1;
}

// A root with nothing checked counts like a fully checked one. Without a root, a check-box tree is
// whole when nothing is checked; if everything is checked, GetCondition goes by its groups
// instead.
bool TSigleNaviTreeView::wholeTreeChosen() const
{
    const TTreeNodes& nodes = treeModel()->nodes();
    if (AddRootNode && !nodes.Roots().empty()) {
        const int root = nodes.Roots().front();
        if (m_mutilCheck) return StateIndex(root) == 1 || StateIndex(root) == 3;
        return SelectedNode() == root;
    }
    if (!m_mutilCheck) return false;
    for (int n = 0; n < nodes.Count(); ++n)
        if (StateIndex(n) != 1) return false;
    return true;
}

// Tests field against the keys whose paths in table fit the choice. With first-level paths 01 and
// 02, an unassigned node and the whole tree chosen, the shape is (field IS NULL OR field in
// (select key from table where path like 01% or path like 02%)). Without the unassigned node the
// null part is missing, so rows with a null field drop out. An empty tree gives 1=1.
TSqlCondition TSigleNaviTreeView::GetCondition(const QString& field, const QString& keyField, const QString& pathField,
                                                const QString& table) const
{
    TSqlCondition out(QStringLiteral("NaviV"));
    const TTreeNodes& nodes = treeModel()->nodes();
    if (nodes.Count() == 0) return out.sql(QStringLiteral(" (1=1) ")), out;
    const int untyped = untypedNode();
    const QString inSelect = field + QStringLiteral(" in (select ") + keyField + QStringLiteral(" from ") + table +
                             QStringLiteral(" where ");
    // Emits "(null part OR list part)", either part alone, or " (1=1) ".
    auto combine = [&](bool nullPart, const std::function<void(TSqlCondition&)>& list, bool hasList) {
        if (!nullPart && !hasList) {
            out.sql(QStringLiteral(" (1=1) "));
            return;
        }
        if (nullPart && hasList) out.sql(QStringLiteral("(") + field + QStringLiteral(" IS NULL  OR "));
        else if (nullPart) out.sql(QStringLiteral(" ") + field + QStringLiteral(" IS NULL "));
        if (hasList) {
            out.sql(inSelect);
            list(out);
            out.sql(QStringLiteral(")"));
        }
        if (nullPart && hasList) out.sql(QStringLiteral(")"));
    };
    if (wholeTreeChosen()) {
        std::vector<int> listed;
        for (int n : rootLevel())
            if (n != untyped) listed.push_back(n);
        combine(untyped >= 0, [&](TSqlCondition& c) {
            for (size_t i = 0; i < listed.size(); ++i) {
                if (i > 0) c.sql(QStringLiteral(" or "));
                c.sql(pathField + QStringLiteral(" like ")).value(LikePrefixPattern(GetNodePath(listed[i]))).sql(QStringLiteral(" escape '\\'"));
            }
        }, !listed.empty());
        return out;
    }
    if (!m_mutilCheck) {
        const int selected = SelectedNode();
        if (selected < 0) return out.sql(QStringLiteral(" (1=1) ")), out;
        if (selected == untyped) return out.sql(QStringLiteral(" (") + field + QStringLiteral(" IS NULL) ")), out;
        out.sql(QStringLiteral("(") + inSelect + pathField + QStringLiteral(" like "))
            .value(LikePrefixPattern(GetNodePath(selected)))
            .sql(QStringLiteral(" escape '\\'))"));
        return out;
    }
    // The unassigned node becomes the null part, so the loop below keeps it out of the groups.
    const bool nullPart = untyped >= 0 && IsNodeChecked(untyped);
    std::vector<int> groups;
    for (int n : rootLevel()) {
        if (n == untyped) continue;
        std::vector<int> chosen;
        topmostChecked(nodes, n, chosen);
        if (!chosen.empty()) groups.push_back(n);
    }
    combine(nullPart, [&](TSqlCondition& c) {
        for (size_t i = 0; i < groups.size(); ++i) {
            c.sql(i > 0 ? QStringLiteral(" or (") : QStringLiteral("("));
            BuildPathCondition(groups[i], pathField, c);
            c.sql(QStringLiteral(")"));
        }
    }, !groups.empty());
    return out;
}

// ------------------------------------------------------------------ several dimensions

TMutilNaviTreeView::TMutilNaviTreeView(QWidget* parent) : TNavigateTreeView(parent)
{
    setObjectName(QStringLiteral("MutilNaviTreeView"));
    AddUnTypeText = QStringLiteral("未分类");
    PanColor = palette().color(QPalette::Button);
    // setItemDelegate does not delete the former delegate, so the band delegate can go on using it
    // for the nodes it does not draw itself.
    setItemDelegate(new TTitleBandDelegate(this, itemDelegate()));
    connect(this, &QTreeView::clicked, this, [this](const QModelIndex& index) {
        if (!m_addPanTitle || index.parent().isValid()) return;
        setExpanded(index, !isExpanded(index));
        setCurrentIndex(index);
    });
    treeModel()->OnClickNode = [this](TTreeNodes& nodes, int node) {
        if (!m_mutilCheck) return;
        const bool check = !IsNodeChecked(node);
        checkNode(nodes, node, check);
        // Say top T holds A and B, A holds a1 and a2, B is checked and a1 is clicked. B, A and a2
        // are unchecked, then the last checkNode makes A grey, and T too if it has a box. Choices
        // under other tops stay.
        if (!DMultiSelect && check) {
            // One choice per group: the rest of the clicked node's group is unchecked.
            int top = node;
            while (nodes[top].Parent >= 0) top = nodes[top].Parent;
            std::vector<int> stack(nodes[top].Children.begin(), nodes[top].Children.end());
            auto inClicked = [&](int n) {
                for (int p = n; p >= 0; p = nodes[p].Parent)
                    if (p == node) return true;
                return false;
            };
            while (!stack.empty()) {
                const int n = stack.back();
                stack.pop_back();
                if (!inClicked(n) && nodes[n].State != csNoBox) nodes.SetState(n, csUnchecked);
                for (int c : nodes[n].Children) stack.push_back(c);
            }
            // The ancestors of the clicked node follow again.
            checkNode(nodes, node, true);
        }
    };
}

// The band paints its own arrow, so the tree's root decoration goes off while titles are on.
// CheckRoot stays false when titles are switched off again. The boxes of the top nodes follow at
// the next FillFromRows.
void TMutilNaviTreeView::SetAddPanTitle(bool on)
{
    m_addPanTitle = on;
    setRootIsDecorated(!on);
    if (on) CheckRoot = false;
    viewport()->update();
}

// Takes an open data set as it is, without running the query again; ReopenAndFill or a changed
// text closes it first.
void TMutilNaviTreeView::FillTree()
{
    m_records.clear();
    buildNodes({}, {});
    if (!m_sql.isEmpty() && m_connection) {
        bool opened = m_dataSet->Active();
        if (!opened) opened = openRows();
        if (opened) FillFromRows(*m_dataSet);
    }
    finishFill();
}

// Rows without a PID become tops. An unassigned child goes under the rows that have children, or
// with UnTypeTopOnly under such tops alone, and carries its parent's path, which
// GetNotExistsCondition uses.
void TMutilNaviTreeView::FillFromRows(TDataSet& rows)
{
    m_hasCode = rows.FindField(QStringLiteral("Code")) != nullptr;
    const QString unassigned = AddUnTypeText.isEmpty() ? QStringLiteral("未分类") : AddUnTypeText;
    m_records.clear();
    std::vector<int> parents;
    std::vector<TNaTreeNodeEx> records = readRows(rows, parents, true);
    if (AddUnTypeNode)
        for (int i = 0; i < int(records.size()); ++i)
            if (std::find(parents.begin(), parents.end(), i) != parents.end() && (!UnTypeTopOnly || parents[size_t(i)] < 0)) {
                TNaTreeNodeEx u;
                u.ID = QStringLiteral("-1");
                u.PID = records[size_t(i)].ID;
                u.Name = unassigned;
                u.NoPath = records[size_t(i)].NoPath;
                u.ListSn = Variant(kUnassignedSn);
                u.Unassigned = true;
                records.push_back(u);
                parents.push_back(i);
            }
    buildNodes(records, parents);
    // Has to follow buildNodes, which gives the tops a box too. checkNode then passes over a top
    // without changing its state.
    if (m_mutilCheck && (!CheckRoot || m_addPanTitle))
        for (int top : Nodes().Roots()) Nodes().SetState(top, csNoBox);
    treeModel()->statesChanged();
}

// Tests the outer row through relTable, which links outer keys to tree keys. Mode 1 joins the
// groups of the tops with and, so a row must fit each group that has a choice; other modes join
// what is checked with or. An empty tree or no choice gives 1=1. An outer field without a dot is
// read as a column of VI.
TSqlCondition TMutilNaviTreeView::GetNotExistsCondition(const QString& outerFieldIn, const QString& relKeyField,
                                                        const QString& relTable, const QString& treeKeyField,
                                                        const QString& pathField, const QString& treeTable,
                                                        int mode) const
{
    TSqlCondition out(QStringLiteral("NaviV"));
    const QString outerField = outerFieldIn.contains(QLatin1Char('.')) ? outerFieldIn : QStringLiteral("VI.") + outerFieldIn.trimmed();
    const TTreeNodes& nodes = treeModel()->nodes();
    if (nodes.Count() == 0 || GetValues().isEmpty()) return out.sql(QStringLiteral(" (1=1) ")), out;
    // Ends inside the inner select; exists and notExists open one more bracket before it and close
    // both.
    const QString relation = QStringLiteral("SELECT %1.%2 FROM %1 where %1.%2 = %3 and %1.%4 in (select %4 from %5 where ")
                                 .arg(relTable, relKeyField, outerField, treeKeyField, treeTable);
    auto exists = [&](const std::function<void(TSqlCondition&)>& conds) {
        out.sql(QStringLiteral(" EXISTS (") + relation);
        conds(out);
        out.sql(QStringLiteral("))"));
    };
    // Writes an OR without brackets around it, so the check-box modes wrap it in their own.
    auto notExists = [&](const QString& path) {
        out.sql(QStringLiteral(" NOT EXISTS (") + relation + treeTable.trimmed() + QLatin1Char('.') + pathField.trimmed() +
                QStringLiteral(" like "))
            .value(LikePrefixPattern(path))
            .sql(QStringLiteral(" escape '\\')) OR ") + outerField + QStringLiteral(" IS NULL "));
    };
    const QString qualified = treeTable.trimmed() + QLatin1Char('.') + pathField.trimmed();
    if (!m_mutilCheck) {
        const int selected = SelectedNode();
        // Selecting a top node restricts nothing; it stands for its whole group.
        if (selected < 0 || nodes[selected].Parent < 0) return out.sql(QStringLiteral("(1=1)")), out;
        const TNaTreeNodeEx* r = Record(selected);
        // Unassigned directly under a top with path 01 means no link to a path like 01%. Deeper
        // down it means a link to exactly the parent's path.
        if (r->Unassigned && nodes[nodes[selected].Parent].Parent < 0) {
            notExists(r->NoPath);
        } else if (r->Unassigned) {
            exists([&](TSqlCondition& c) { c.sql(pathField + QStringLiteral(" = ")).value(r->NoPath); });
        } else {
            exists([&](TSqlCondition& c) {
                c.sql(pathField + QStringLiteral(" like ")).value(LikePrefixPattern(r->NoPath)).sql(QStringLiteral(" escape '\\'"));
            });
        }
        return out;
    }
    auto checkedOrdinary = [&](const std::vector<int>& level) {
        std::vector<int> groups;
        for (int n : level) {
            if (Record(n)->Unassigned) continue;
            std::vector<int> chosen;
            topmostChecked(nodes, n, chosen);
            if (!chosen.empty()) groups.push_back(n);
        }
        return groups;
    };
    auto joined = [&](const std::vector<int>& groups) {
        // groups is captured by copy, because the returned function runs after joined has ended.
        return [&, groups](TSqlCondition& c) {
            for (size_t i = 0; i < groups.size(); ++i) {
                c.sql(i > 0 ? QStringLiteral(" or (") : QStringLiteral("("));
                BuildPathCondition(groups[i], qualified, c);
                c.sql(QStringLiteral(")"));
            }
        };
    };
    if (mode == 1) {
        out.sql(QStringLiteral("(1=1)"));
        for (int top : nodes.Roots()) {
            // A checked top accepts its whole group, so nothing below it is looked at.
            if (IsNodeChecked(top)) {
                out.sql(QStringLiteral(" and (1=1)"));
                continue;
            }
            const std::vector<int> groups = checkedOrdinary(nodes[top].Children);
            int unassignedChild = -1;
            for (int c : nodes[top].Children)
                if (Record(c)->Unassigned && IsNodeChecked(c)) unassignedChild = c;
            if (groups.empty() && unassignedChild < 0) continue;
            out.sql(QStringLiteral(" and ("));
            if (!groups.empty()) exists(joined(groups));
            if (!groups.empty() && unassignedChild >= 0) out.sql(QStringLiteral(" OR "));
            if (unassignedChild >= 0) notExists(Record(unassignedChild)->NoPath);
            out.sql(QStringLiteral(")"));
        }
        return out;
    }
    // The false 1=2 lets each further part begin with OR; the leading 1=1 changes nothing.
    out.sql(QStringLiteral("(1=1) and ((1=2)"));
    const std::vector<int> groups = checkedOrdinary(nodes.Roots());
    if (!groups.empty()) {
        out.sql(QStringLiteral(" OR "));
        exists(joined(groups));
    }
    for (int top : nodes.Roots())
        if (Record(top)->Unassigned && IsNodeChecked(top)) {
            out.sql(QStringLiteral(" OR "));
            notExists(Record(top)->NoPath);
        }
    out.sql(QStringLiteral(")"));
    return out;
}

} // namespace orvia
