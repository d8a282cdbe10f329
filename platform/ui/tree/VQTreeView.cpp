/*
 * Keeps a check tree on a form together with a text that names the checked nodes. Loading,
 * limiting and checking change the node states first, then refreshText rebuilds text and hint from
 * them; the nodeChecked signal leads there too. A limit set before loading is kept and applied to
 * the new nodes.
 */
#include "platform/ui/tree/VQTreeView.h"

#include "platform/core/CommaText.h"
#include "platform/db/DataSet.h"

#include <QSet>

namespace orvia {

TvqTreeView::TvqTreeView(QWidget* parent) : TDBTreeView(parent)
{
    SetCheckBoxes(true);
    treeModel()->OnClickNode = [this](TTreeNodes& nodes, int node) {
        const bool check = nodes[node].State != csChecked;
        if (OnlyCheckNoded)
            nodes.CheckNodeOnly(node, check, false);
        else
            nodes.CheckNode(node, check);
    };
    connect(treeModel(), &TDataTreeModel::nodeChecked, this, &TvqTreeView::refreshText);
    refreshText();
}

void TvqTreeView::LoadFromDataSet(TDataSet& ds)
{
    const auto rows = treeRowsFromDataSet(ds, QStringLiteral("id"), QStringLiteral("pid"), QStringLiteral("name"),
                                          QStringLiteral("nopath"));
    treeModel()->rebuild([&](TTreeNodes& nodes) {
        nodes.Rule = TCheckRule::Lookup;
        // Trimming has to be off before Build, which makes the node texts.
        nodes.TrimText = false;
        nodes.Build(rows, TTreeNodes::Link::ByPreviousChain);
        nodes.ApplyLimit(m_limitIDs, false);
    });
    refreshText();
}

void TvqTreeView::SetLimitIDs(const QString& ids)
{
    m_limitIDs = ids.trimmed();
    Nodes().ApplyLimit(m_limitIDs, false);
    treeModel()->statesChanged();
    refreshText();
}

QString TvqTreeView::GetCheckedIDs() const { return treeModel()->nodes().CheckedRootIDs().join(QLatin1Char(',')); }

void TvqTreeView::SetCheckedIDs(const QString& ids)
{
    const QStringList list = fromCommaText(ids);
    const QSet<QString> wanted(list.begin(), list.end());
    TTreeNodes& nodes = Nodes();
    // Adds to the checks already there; nothing is unchecked first.
    for (int n : nodes.itemOrder())
        if (wanted.contains(nodes[n].ID)) nodes.CheckNode(n, true);
    treeModel()->statesChanged();
    refreshText();
}

void TvqTreeView::CheckAll()
{
    TTreeNodes& nodes = Nodes();
    for (int n : nodes.itemOrder()) {
        const bool listed = m_limitIDs.isEmpty() || TTreeNodes::InIDList(nodes[n].ID, m_limitIDs);
        // Without OnlyCheckNoded it is enough to check the roots, as CheckNode carries the check
        // down to the nodes that can take it.
        if (listed && (OnlyCheckNoded || nodes[n].Parent < 0)) nodes.CheckNode(n, true);
    }
    treeModel()->statesChanged();
    refreshText();
}

void TvqTreeView::UncheckAll()
{
    TTreeNodes& nodes = Nodes();
    for (int n : nodes.itemOrder())
        if (OnlyCheckNoded || nodes[n].Parent < 0) nodes.CheckNode(n, false);
    treeModel()->statesChanged();
    refreshText();
}

void TvqTreeView::refreshText()
{
    const TTreeNodes& nodes = treeModel()->nodes();
    QString text;
    if (OnlyCheckNoded) {
        QStringList texts;
        // Nodes with equal texts are named once.
        for (int n : nodes.itemOrder())
            if (nodes[n].State == csChecked && !texts.contains(nodes[n].Text)) texts << nodes[n].Text;
        text = texts.join(QLatin1Char(' '));
    } else {
        text = nodes.CheckedText();
    }
    // The text is never left empty: with no names to show, the placeholder takes their place in
    // both Text and the hint.
    m_text = text.isEmpty() ? QStringLiteral("<全  部>") : text;
    setToolTip(m_text);
}

} // namespace orvia
