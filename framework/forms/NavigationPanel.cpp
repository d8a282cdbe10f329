/*
 * Builds the tree panel beside a code-table form's list and handles its trees. AddLeftPanel makes
 * the column that AddNavigationTree fills; FillTreeOnce then loads a tree, and ChosenNode reads
 * the selection as a filter value.
 */
#include "framework/forms/NavigationPanel.h"

#include "framework/controls/TNavigateTreeView.h"
#include "framework/forms/TvqBaseCustomizeTableForm.h"
#include "platform/ui/tree/DBTreeView.h"

#include <QFrame>
#include <QLabel>
#include <QSplitter>
#include <QVBoxLayout>

namespace orvia {

QVBoxLayout* AddLeftPanel(TvqBaseCustomizeTableForm& form, QWidget* client)
{
    auto* split = form.findChild<QSplitter*>(QStringLiteral("splitMain"));
    auto* outer = split ? qobject_cast<QVBoxLayout*>(client->layout()) : nullptr;
    if (!outer) return nullptr;
    auto* sides = new QSplitter(Qt::Horizontal, client);
    sides->setObjectName(QStringLiteral("splitTrees"));
    // replaceWidget() hands back the old layout item, which the caller must delete. The list's
    // splitter itself survives and moves into the new one below.
    delete outer->replaceWidget(split, sides);
    auto* panel = new QFrame(sides);
    panel->setObjectName(QStringLiteral("TreePanel"));
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    sides->addWidget(panel);
    sides->addWidget(split);
    sides->setStretchFactor(1, 1);
    return column;
}

TSigleNaviTreeView* AddNavigationTree(QVBoxLayout& column, const char* name, const char* caption, const QString& sql, const char* tip)
{
    QWidget* panel = column.parentWidget();
    column.addWidget(new QLabel(QString::fromUtf8(caption), panel));
    auto* view = new TSigleNaviTreeView(panel);
    view->setObjectName(QString::fromLatin1(name));
    view->setHeaderHidden(true);
    view->setToolTip(QString::fromUtf8(tip ? tip : caption));
    if (!sql.isEmpty()) view->SetSQL(sql);
    column.addWidget(view, 1);
    return view;
}

QString CompaniesWithRoot(const char* rootName)
{
    // UNION drops equal rows, so the constant "-1" row appears once however many companies TAF022
    // holds.
    return QStringLiteral("SELECT '-1' AS ID, NULL AS PID, '%1' AS Name FROM TAF022 UNION "
                          "SELECT ComNo AS ID, NULL AS PID, ComNm AS Name FROM TAF022 WHERE StopUseState = 1 ORDER BY Name")
        .arg(QString::fromUtf8(rootName));
}

void FillTreeOnce(TSigleNaviTreeView* tree, TADOConnection& db)
{
    // Nodes already there mean it was read; a tree that came back empty is read again on the next
    // call.
    if (!tree || tree->Nodes().Count() > 0) return;
    tree->SetConnection(&db);
    // Holds back the selection model's signals until return, so choosing the first node does not
    // reach its listeners.
    const QSignalBlocker quiet(tree->selectionModel());
    tree->FillTree();
    tree->expandToDepth(0);
    if (!tree->Nodes().Roots().empty()) tree->setCurrentIndex(tree->treeModel()->indexOf(tree->Nodes().Roots().front()));
}

QString ChosenNode(const TSigleNaviTreeView* tree)
{
    const TNaTreeNodeEx* record = tree && tree->SelectedNode() >= 0 ? tree->Record(tree->SelectedNode()) : nullptr;
    // "-1" means no restriction, so it answers the same as no selection.
    return record && record->ID != u"-1" ? record->ID.trimmed() : QString();
}

} // namespace orvia
