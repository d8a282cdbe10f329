#pragma once
// "自定义字段设置": the header field tree of a dynamic report, whose leaves
// are its value columns ("收入|本月"). Fields are added at the top or below
// a field, renamed and deleted; adding and deleting are refused once the
// report has statement figures. OK writes the tree through the server (the
// report's maker or maintainers only); Cancel brings back the tree last
// loaded or saved.

#include "framework/data/formula/HeaderFieldTree.h"
#include "framework/forms/TvqDialog.h"

#include <functional>
#include <optional>

class QTreeWidget;
class QTreeWidgetItem;

namespace orvia {
class TAction;
class TActionList;
}

namespace orvia::modules::dynamic {

class TDefineReportheadFm : public TvqDialog {
    Q_OBJECT
public:
    explicit TDefineReportheadFm(QWidget* parent = nullptr);
    ~TDefineReportheadFm() override;

    // A report loaded again keeps the tree with its edits.
    void LoadHeader(const QString& reportNo, const QString& fieldNameList);
    QStringList LeafPaths() const { return m_tree.LeafPaths(); }
    QString HeaderText() const { return m_tree.Text(); }

    // The name popup "字段编辑窗" ("字段名称:"): the name typed, nullopt when cancelled. Tests answer it.
    std::function<std::optional<QString>(const QString& current)> AskName;

    void NewRootNode();
    void NewChildNode();
    void EditNode();
    void DeleteNode();
    // Writes the tree and closes with OK; a refusal of the server is shown and the dialog stays.
    void SaveHeader();
    void CancelEdits();

    QTreeWidget* KindTreeView = nullptr;
    TAction *ActNewRootNode = nullptr, *ActAppen = nullptr, *ActEditNode = nullptr, *ActDeleteNode = nullptr;

private:
    bool checkNoReportData();
    THeaderFieldTree::Path selectedPath() const;
    void buildTree(const THeaderFieldTree::Path& select);
    void edit(const std::function<THeaderFieldTree::Path(const QString&)>& apply, const QString& current);
    std::unique_ptr<TActionList> m_actions;
    THeaderFieldTree m_tree;
    QString m_reportNo;
    QString m_kept;
};

} // namespace orvia::modules::dynamic
