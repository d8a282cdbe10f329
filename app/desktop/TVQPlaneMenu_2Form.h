#pragma once
// "系统菜单" with the main window's menu tree as its left column: the module
// page of the system chosen in the tree, or at the top the product's main
// flow chart (flows switched on) or, when the product has more than two top
// systems, the system picture of them. The page does not move by itself:
// where the user asks for another system (a path label, a picture entry,
// "返回") it reports the system through OnNodeChange, and the main window
// moves its tree there and calls ShowNode.

#include "app/desktop/TPlaneMenuFormBase.h"

class QAction;
class QPushButton;
class QToolButton;

namespace orvia {

class TVQPlaneMenu_2Form : public TPlaneMenuFormBase {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TVQPlaneMenu_2Form(QWidget* parent = nullptr);

    // Shows the system ("0": the top) as the module page or the picture.
    void ShowNode(const QString& sysNo);
    void FollowTree(const QString& sysNo) override { ShowNode(sysNo); }
    std::function<void(const QString& nodeNo, const QString& nodeName)> OnNodeChange;
    // The picture's entry "公共基础设置": the main window opens the basic settings.
    std::function<void(const QString& sysNo, const QString& sysName)> BaseOnClick;

    // "返回": the parent of the current system.
    void ActBackExecute();
    // The main window's menu tree panel becomes the page's left column, shown.
    void SetPanTreeMenu(QWidget* panel);
    QWidget* PanTreeMenu() const { return m_treeColumn; }
    // Shows or hides the tree column and keeps the choice.
    void ShowTreeColumn(bool on);
    bool NavigationShown() const { return m_navShown; }
    QAction* ActShowMenu;
    QAction* ActHideMenu;
    // "菜单模式" / "流程模式": between the module page and the picture.
    void SpeedModlueClick();

    QPushButton* BtnBack;
    QToolButton* SpeedModlue;

protected:
    void NodeChange(const QString& sysNo) override;
    void PreparePicture(TSysPictureForm& picture) override;
    void ModeApplied() override;

private:
    void showModeButton();
    void pictureEntryClick(const QString& key, const QString& name);
    void followTreeFlag();

    QWidget* m_treeColumn = nullptr;
    bool m_navShown = true;
};

} // namespace orvia
