#pragma once
// The trees beside a code-table window's list: the panel left of it, a tree
// with its caption there, the tree read once, and the node chosen.

#include <QString>

class QVBoxLayout;
class QWidget;

namespace orvia {
class TADOConnection;
class TSigleNaviTreeView;
class TvqBaseCustomizeTableForm;

// The panel left of the form's list (the list keeps the rest of the width); null where the form has no list split.
QVBoxLayout* AddLeftPanel(TvqBaseCustomizeTableForm& form, QWidget* client);
// A tree under its caption in the panel; `tip` its hint (none: the caption).
TSigleNaviTreeView* AddNavigationTree(QVBoxLayout& column, const char* name, const char* caption, const QString& sql, const char* tip = nullptr);
// The companies in use below a node of every company ("-1") named `rootName`.
QString CompaniesWithRoot(const char* rootName);
// Reads the tree's nodes the first time and chooses its first node, without telling the form.
void FillTreeOnce(TSigleNaviTreeView* tree, TADOConnection& db);
// The chosen node, empty for none or the "-1" node of everything.
QString ChosenNode(const TSigleNaviTreeView* tree);

} // namespace orvia
