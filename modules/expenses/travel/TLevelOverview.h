#pragma once
// A tab of the travel-standards workbench: the levels of one kind in a tree
// and the members of the chosen level in a list (before a level is chosen,
// the members no level holds as well), with "设置" opening the member dialog
// of the chosen level. The tab is told when a level list changed and reads
// itself again when it is shown next.

#include "framework/data/ado/TCustomADODataSet.h"
#include "platform/ui/DataSource.h"

#include <QWidget>

#include <functional>

class QPushButton;
class QTreeWidget;

namespace orvia {
class TDBGrid;
class TvqRootForm;
} // namespace orvia

namespace orvia::modules::expenses {

class TLevelMembersDlg;

class TLevelOverview : public QWidget {
    Q_OBJECT
public:
    struct Kind {
        const char* name;
        const char* treeCaption;    // " 城市等级"
        const char* noLevelMessage; // "请先选择城市级别。"
        QString levels;             // No, Name
        QString members;            // LevelNo, the shown columns; the unheld ones with LevelNo '-2'
        std::vector<std::pair<const char*, const char*>> shown;
        std::function<std::unique_ptr<TLevelMembersDlg>(TADOConnection&, QWidget*)> dialog;
    };
    TLevelOverview(const Kind& kind, TADOConnection& connection, QWidget* parent = nullptr);

    QTreeWidget* Tree = nullptr;
    TDBGrid* Grid = nullptr;
    QPushButton* BitBtn2 = nullptr; // "设置": the members of the chosen level
    TADODataSet Members;
    QString SelectedLevel() const;
    void SelectLevel(const QString& level);
    // The levels and members again.
    void Reload();
    // Marks the tab stale; RefreshIfChanged reads it again then.
    void MarkChanged() { m_changed = true; }
    void RefreshIfChanged();
    // "设置": the member dialog of the chosen level; how it is shown (tests answer it), empty: modally.
    void EditMembers();
    std::function<int(TvqRootForm&)> RunDialog;
    QString LastMessage;

private:
    void applyFilter();
    Kind m_kind;
    TADOConnection& m_connection;
    TDataSource m_source;
    bool m_changed = false;
    bool m_filtered = false;
};

} // namespace orvia::modules::expenses
