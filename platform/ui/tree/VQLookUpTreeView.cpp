/*
 * Shows a code table as a drop-down check tree and turns its checks into SQL conditions, ID lists
 * and display text. RefreshTree reads the dataset kept by LoadFromDataSet, rebuilds the nodes and
 * applies the ID limit, which clears the checks. GetCondition and GetSubQueryCondition descend
 * from the roots and stop at a checked node, whose path stands for its whole subtree. Public
 * methods that set states on the nodes directly call statesChanged when they are done.
 */
#include "platform/ui/tree/VQLookUpTreeView.h"

#include "platform/core/CommaText.h"
#include "platform/db/DataSet.h"
#include "platform/db/sql/SqlLiteral.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSet>
#include <unordered_map>

namespace orvia {

namespace {

// The inside of a LIKE pattern for a path: quotes doubled and, where the path
// holds a wildcard character, an escape so it matches itself.
QString likePrefix(const QString& path, bool& escaped)
{
    QString inner = sql::doubledQuotes(path);
    escaped = inner.contains(QLatin1Char('%')) || inner.contains(QLatin1Char('_')) || inner.contains(QLatin1Char('['));
    if (escaped) {
        // Backslashes are doubled before the wildcards get theirs; the other way round the added
        // escapes would be doubled too. A path /a_b/ becomes /a\_b/.
        inner.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
        for (const char* w : {"%", "_", "["})
            inner.replace(QLatin1String(w), QLatin1String("\\") + QLatin1String(w));
    }
    return inner;
}

QString likeTerm(const QString& field, const QString& path)
{
    bool escaped = false;
    const QString prefix = likePrefix(path, escaped);
    // The two-argument arg fills both places in one pass, so a %1 inside the path is not taken for
    // a place marker. NoPath and /1/3/ give NoPath like '/1/3/%', which matches the node's own
    // path and those below it.
    return QStringLiteral("%1 like '%2%'").arg(field, prefix) + (escaped ? QStringLiteral(" escape '\\'") : QString());
}

} // namespace

TvqLookUpTreeView::TvqLookUpTreeView(QWidget* parent) : TDropDownCheckTree(parent)
{
    tree()->treeModel()->OnClickNode = [this](TTreeNodes& nodes, int node) { clicked(nodes, node); };
    tree()->treeModel()->OnGetNodeColors = [](const TTreeNode& node, QColor& text, QColor&) {
        if (node.State == csChecked)
            text = Qt::red;
    };
    edit()->installEventFilter(this);
}

bool TvqLookUpTreeView::eventFilter(QObject* watched, QEvent* event)
{
    // The edit has the keyboard: its keys are the control's.
    if (watched == edit() && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_F12 || key->key() == Qt::Key_Delete || key->key() == Qt::Key_Backspace) {
            keyPressEvent(key);
            // Returning true keeps the line edit from handling the key, so Backspace clears the
            // checks instead of deleting a character.
            return true;
        }
    }
    return TDropDownCheckTree::eventFilter(watched, event);
}

void TvqLookUpTreeView::LoadFromDataSet(TDataSet& ds)
{
    // Only the pointer is kept: the dataset must stay alive as long as RefreshTree or F12 can run.
    m_dataSet = &ds;
    RefreshTree();
}

void TvqLookUpTreeView::RefreshTree()
{
    TDataSet* ds = m_dataSet;
    // Without an active dataset the rows stay empty, and the rebuild below empties the tree.
    std::vector<TTreeRow> rows;
    std::unordered_map<QString, int> listSn;
    if (ds && ds->Active()) {
        rows = treeRowsFromDataSet(*ds, QStringLiteral("id"), QStringLiteral("pid"), QStringLiteral("name"),
                                   QStringLiteral("nopath"), ds->FindField(QStringLiteral("OrderNo"))
                                                                 ? QStringLiteral("OrderNo")
                                                                 : QString());
        if (TField* sn = ds->FindField(QStringLiteral("ListSn"))) {
            const int id = ds->FieldByName(QStringLiteral("id")).Index();
            for (int r = 0; r < ds->RecordCount(); ++r) {
                const Variant v = ds->ValueAt(r, sn->Index());
                // emplace does not overwrite, so a repeated id keeps its first ListSn; an empty
                // one sorts as 0.
                listSn.emplace(ds->ValueAt(r, id).toStringOr(QString()).trimmed(), v.isEmpty() ? 0 : v.toInt());
            }
        }
    }
    tree()->treeModel()->rebuild([&](TTreeNodes& nodes) {
        nodes.Rule = TCheckRule::Lookup;
        nodes.Build(rows, TTreeNodes::Link::ByPreviousChain);
        if (!listSn.empty())
            nodes.SortSiblings([&](int a, int b) { return listSn[nodes[a].ID] < listSn[nodes[b].ID]; });
        // This comes after Build because boxes depend on the finished parent links. SingleSelected
        // goes in as leavesOnly: with a limit set, just listed nodes without children get a box,
        // so the flag has to be set before loading.
        nodes.ApplyLimit(m_limitIDs, SingleSelected);
    });
    RefreshText();
}

bool TvqLookUpTreeView::permitted(const QString& id) const { return TTreeNodes::InIDList(id, m_limitIDs); }

void TvqLookUpTreeView::SetLimitIDs(const QString& ids)
{
    m_limitIDs = ids.trimmed();
    Nodes().ApplyLimit(m_limitIDs, SingleSelected);
    tree()->treeModel()->statesChanged();
}

void TvqLookUpTreeView::clicked(TTreeNodes& nodes, int node)
{
    // Grey is not csChecked, so a click on a partly checked node checks it in full.
    const bool check = nodes[node].State != csChecked;
    if (OnlyCheckNoded)
        nodes.CheckNodeOnly(node, check, SingleSelected);
    else
        nodes.CheckNode(node, check);
}

void TvqLookUpTreeView::CheckNode(int node, bool check)
{
    tree()->treeModel()->checkNode(node, check);
    RefreshText();
}

void TvqLookUpTreeView::CheckNodeOnly(int node, bool check)
{
    TTreeNodes& nodes = Nodes();
    nodes.CheckNodeOnly(node, check, SingleSelected);
    // A single choice is brought into view by expanding its ancestors up to the root, whose Parent
    // is -1.
    if (SingleSelected && check)
        for (int p = nodes[node].Parent; p >= 0; p = nodes[p].Parent)
            tree()->expand(tree()->treeModel()->indexOf(p));
    tree()->treeModel()->statesChanged();
    RefreshText();
}

bool TvqLookUpTreeView::IsNodeChecked(int node) const { return Nodes()[node].State == csChecked; }

QString TvqLookUpTreeView::GetNodeValue(int node) const { return Nodes()[node].ID; }

QString TvqLookUpTreeView::GetNodePath(int node) const { return Nodes()[node].NoPath; }

QString TvqLookUpTreeView::termOf(int node, const QString& field) const
{
    const TTreeNode& n = Nodes()[node];
    // A leaf is matched by equality, a node with children by prefix, so that the rows of its
    // descendants are taken in.
    return n.Children.empty() ? QStringLiteral("%1 = %2").arg(field, sql::quotedLiteral(n.NoPath)) : likeTerm(field, n.NoPath);
}

QString TvqLookUpTreeView::GetNodeCondition(int node, const QString& field) const
{
    const TTreeNodes& nodes = Nodes();
    // A checked node covers its subtree, so the descent ends here. Unchecked nodes are searched as
    // well as grey ones, because CheckNodeOnly can leave a checked child below an unchecked
    // parent. A grey node over the checked leaves /1/2/ and /1/3/ gives two equals-terms joined by
    // or.
    if (nodes[node].State == csChecked)
        return termOf(node, field);
    QStringList parts;
    for (int c : nodes[node].Children)
        if (QString t = GetNodeCondition(c, field); !t.isEmpty())
            parts << t;
    return parts.join(QStringLiteral(" or "));
}

QString TvqLookUpTreeView::limitCondition(int node, const QString& field) const
{
    const TTreeNodes& nodes = Nodes();
    // GetCondition comes here only when no check gave a condition. A listed node without a box is
    // passed over and its children are searched instead.
    if (nodes[node].State == csUnchecked && permitted(nodes[node].ID))
        return termOf(node, field);
    QStringList parts;
    for (int c : nodes[node].Children)
        if (QString t = limitCondition(c, field); !t.isEmpty())
            parts << t;
    return parts.join(QStringLiteral(" or "));
}

QString TvqLookUpTreeView::GetCondition() const
{
    const TTreeNodes& nodes = Nodes();
    // Each root's part gets its own brackets: a, b and c grow to (a) or (b) or (c). There are none
    // around the whole, so a caller that joins the result to other terms with and must add them.
    auto joinRoots = [&](auto conditionOf) {
        QString out;
        for (int r : nodes.Roots()) {
            const QString c = conditionOf(r);
            if (c.isEmpty())
                continue;
            out = out.isEmpty() ? QStringLiteral("(%1)").arg(c) : QStringLiteral("%1 or (%2)").arg(out, c);
        }
        return out;
    };
    QString out = joinRoots([&](int r) { return GetNodeCondition(r, PathField); });
    // An empty text means no restriction, so with a limit set it is replaced by the permitted
    // subtrees before it can leave.
    if (out.isEmpty() && !m_limitIDs.isEmpty()) {
        out = joinRoots([&](int r) { return limitCondition(r, PathField); });
        // Rights that name no node of the tree let nothing through.
        if (out.isEmpty())
            out = QStringLiteral("1=2");
    }
    return out;
}

QString TvqLookUpTreeView::GetSubQueryCondition(const QString& keyField, const QString& subSelect) const
{
    const TTreeNodes& nodes = Nodes();
    QString out;
    for (int r : nodes.Roots()) {
        const QString c = GetNodeCondition(r, PathField);
        if (c.isEmpty())
            continue;
        // The where is added here, so subSelect must come without one of its own.
        const QString term = QStringLiteral("%1 in (%2 where %3)").arg(keyField, subSelect, c);
        // A row lies in one root's subtree: the terms are alternatives.
        out = out.isEmpty() ? term : out + QStringLiteral(" or ") + term;
    }
    return out;
}

QString TvqLookUpTreeView::GetChildRowsCondition(const QString& pathField, const QString& parentField) const
{
    const TTreeNodes& nodes = Nodes();
    QStringList terms;
    for (int n : nodes.itemOrder())
        if (nodes[n].State == csChecked)
            terms << QStringLiteral("((%1 = %2) and (%3))")
                         .arg(parentField, sql::quotedLiteral(nodes[n].ID), likeTerm(pathField, nodes[n].NoPath));
    return terms.join(QStringLiteral(" or "));
}

QString TvqLookUpTreeView::GetCheckedIDs() const
{
    const TTreeNodes& nodes = Nodes();
    QString out;
    if (SingleSelected) {
        for (int n : nodes.itemOrder())
            if (nodes[n].State == csChecked)
                out = nodes[n].ID;
    } else {
        out = nodes.CheckedRootIDs().join(QLatin1Char(','));
    }
    // With nothing checked the caller gets the limit list, so a non-empty result does not prove
    // that a node is checked.
    return out.isEmpty() ? m_limitIDs : out;
}

QString TvqLookUpTreeView::GetCheckedPaths() const
{
    const TTreeNodes& nodes = Nodes();
    QStringList paths;
    // Checked descendants are listed beside their checked parent, unlike in GetCheckedIDs; equal
    // paths appear once.
    for (int n : nodes.itemOrder())
        if (nodes[n].State == csChecked && !paths.contains(nodes[n].NoPath))
            paths << nodes[n].NoPath;
    return paths.join(QLatin1Char(','));
}

void TvqLookUpTreeView::SetCheckedIDs(const QString& ids)
{
    const QStringList list = fromCommaText(ids);
    const QSet<QString> wanted(list.begin(), list.end());
    TTreeNodes& nodes = Nodes();
    // Checks already set stay, except with SingleSelected: there each match unchecks the one
    // before, and the last match in tree order remains, whatever the order of the list.
    for (int n : nodes.itemOrder())
        if (wanted.contains(nodes[n].ID)) {
            if (SingleSelected)
                nodes.CheckNodeOnly(n, true, true);
            else
                nodes.CheckNode(n, true);
        }
    tree()->treeModel()->statesChanged();
    RefreshText();
}

void TvqLookUpTreeView::ClearChecks()
{
    TTreeNodes& nodes = Nodes();
    for (int n = 0; n < nodes.Count(); ++n)
        if (nodes[n].State == csChecked || nodes[n].State == csGrey)
            nodes.SetState(n, csUnchecked);
    tree()->treeModel()->statesChanged();
    RefreshText();
}

QString TvqLookUpTreeView::CheckedText() const
{
    const TTreeNodes& nodes = Nodes();
    // Where checks spread, a checked parent's text stands for its subtree. Where nodes are checked
    // alone, each checked one has to be named itself.
    if (!OnlyCheckNoded && !SingleSelected)
        return nodes.CheckedText();
    QStringList texts;
    for (int n : nodes.itemOrder())
        if (nodes[n].State == csChecked && !texts.contains(nodes[n].Text)) {
            texts << nodes[n].Text;
            if (SingleSelected)
                break;
        }
    return texts.join(QLatin1Char(' '));
}

QString TvqLookUpTreeView::hintOf(const QString& text) const
{
    // The placeholder is not a list of names, so it must not be broken at its blanks.
    if (text == EmptyText)
        return text;
    return QString(text).replace(QLatin1Char(' '), QStringLiteral("\t\n")); // one name a line
}

void TvqLookUpTreeView::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F12) {
        // The rebuild applies the limit again, so F12 also clears the checks.
        RefreshTree();
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace) {
        ClearChecks();
        event->accept();
        return;
    }
    TDropDownCheckTree::keyPressEvent(event);
}

void TvqLookUpTreeView::changeEvent(QEvent* event)
{
    TDropDownCheckTree::changeEvent(event);
    if (event->type() == QEvent::EnabledChange) {
        // Only the shown text changes on disabling; the checks stay, and RefreshText brings their
        // names back on enabling.
        if (!isEnabled() && ShowNullText)
            edit()->setText(NullText());
        else
            RefreshText();
    }
}

} // namespace orvia
