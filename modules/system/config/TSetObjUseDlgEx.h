#pragma once
// "配置管理": the administrator starts and stops the systems of the product,
// its user-configurable system functions and the global switches, and sets a
// function's control mode. Every change goes through the account set's
// procedures (the super user's alone); the function states are read once per
// run, so closing after a change asks for a new login.

#include "framework/forms/TvqDialog.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/Event.h"

#include <array>
#include <functional>
#include <memory>
#include <vector>

class QCheckBox;
class QPushButton;
class QRadioButton;
class QSplitter;
class QTreeWidgetItem;
class QTabWidget;
class QTextEdit;
class QTreeWidget;

namespace orvia {
class TDBGrid;
class TGridSelect;
class TSetVersionDlg;
}

namespace orvia::modules::system {

class IPictureMenuPage;
class TObjectStartStopPage;
class TSetSysStartStopDlgEx;

class TSetObjUseDlgEx : public TvqDialog {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TSetObjUseDlgEx(QWidget* parent = nullptr);
    ~TSetObjUseDlgEx() override;

    // Loads the tree and the list; called before the window is shown.
    void PrepareView();
    // True after a start or stop made here.
    bool SysChanged = false;
    // What closing after a change runs (the main window's new login).
    std::function<void()> OnReLogin;

    TClientDataSet& List() { return m_list; }
    TDBGrid* SystemGridEh = nullptr;
    QTreeWidget* TreeView = nullptr;
    QPushButton* BtnSystemStart = nullptr;
    QPushButton* BtnSystemStop = nullptr;
    QPushButton* BtnSystemStartEx = nullptr; // a start for a mix of started and stopped ticks
    QCheckBox* IfCheckAll = nullptr;
    TGridSelect* Select() const { return m_select.get(); }
    QPushButton* BtnControlType = nullptr;
    QPushButton* BtnClose = nullptr;
    QRadioButton* ShowAll = nullptr;
    QRadioButton* ShowStarted = nullptr;
    QTextEdit* SystemRichEdit = nullptr;

    // The page "对象配置" and, in single-system mode, the module choice of "系统配置".
    TObjectStartStopPage* ObjectPage = nullptr;
    QWidget* ChangeVersionSheet = nullptr;
    TSetSysStartStopDlgEx* SysStartStop = nullptr;
    QPushButton* BitBtnSelSing = nullptr;
    QPushButton* BitCancel = nullptr;
    QPushButton* BitBtnOk = nullptr;
    // "选择产品": the product/menu switch of the same page.
    TSetVersionDlg* VersionDlg = nullptr;
    QPushButton* BitBtnSetSing = nullptr;
    // "选择产品": another product's menu suite; after a switch the pages follow it.
    void ChangeVersion();
    // The page "图形菜单调整" (with the picture-menu switch and a menu with nodes).
    QWidget* TabSheet5 = nullptr;
    IPictureMenuPage* PictureMenu() const { return m_picture.get(); }
    QPushButton* BtnPicAdj = nullptr;
    // The layout dialog of the picture menu at its shown page.
    void AdjustPictureMenu();
    QTabWidget* Pages() const { return m_pages; }
    // Shows the pages that have something to show; the first of them becomes
    // current when the current one went or `force` is set.
    void UpdatePages(bool force = false);
    // The login's object lists, the module choice, the list and the object page read again.
    void RefreshAll();
    // Only the page "系统启用停用" (the configuration window embeds it).
    void ShowSystemPageOnly();
    // Module editing of the page "系统配置": 选择系统 on, 取消 or 确定 off.
    void SetModuleEditing(bool on, bool save = false);

    // Chooses the tree node of that ID ("-1" all systems, "20000" the global
    // switches), or else the first node.
    void SelectNode(const QString& id);
    // The caption of the node of that ID; empty when the tree has no such node.
    QString NodeCaption(const QString& id) const;
    // What the tree's nodes hold right under them: 1 systems only, 2 functions
    // (and switches) only, 3 both, 0 nothing.
    int GetContentKind() const;
    // The tree's width for its longest caption.
    int TreeWidth() const { return m_treeWidth; }
    // Starts or stops the ticked rows (or else the current row), after the question.
    void StartStop(bool start);
    void SetControlType();
    void UpdateButtons();

protected:
    void FormCloseQuery(bool& canClose) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A row of the list before it is shown: systems ("X"), functions ("G")
    // and global switches ("Q"), with the sort keys of their place.
    struct ListRow {
        QString mark, key, sysNo, functionNo, parent, path, name, stateText, modes, descr;
        int state = 0;
        int startType = 0;
        std::array<int, 6> sortKey{};
    };
    // A system the tree may show.
    struct TreeRow {
        QString sysNo, parent, name, path;
        int listSn = 0;
        int state = 0;
    };
    bool superUser() const;
    QString product() const;
    void loadList();
    // Builds the tree from the systems, prunes it and folds a single system;
    // then fills the list.
    void loadTree();
    void fillList();
    void nodeChosen(QTreeWidgetItem* item);
    void applyFilter();
    void showDescription();
    void fitDescription();

    void setPagesLocked(bool locked);
    void pageChanged();
    void productSwitched();

    std::unique_ptr<IPictureMenuPage> m_picture;
    std::unique_ptr<TGridSelect> m_select;
    bool m_pictureStale = false;
    bool m_pictureSwitch = false;
    TClientDataSet m_list;
    bool m_singleSystem = false;
    bool m_systemPageOnly = false;
    QString m_node = QStringLiteral("-1");
    bool m_nodeHasChildren = false;
    std::vector<ListRow> m_rows;
    std::vector<TreeRow> m_treeRows;
    QSplitter* m_splitter = nullptr;
    int m_treeWidth = 0;
    QTabWidget* m_pages = nullptr;
    QWidget* m_systemPage = nullptr; // "系统启用停用"
    Event<TDataSet&>::Connection m_scroll;
    Event<TDataSet&, bool&>::Connection m_filter;
};

} // namespace orvia::modules::system
