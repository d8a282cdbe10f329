#pragma once
// "系统菜单" as a page of its own: the module page of the current system that
// moves by itself (its path labels, "返回" of the picture), with the buttons
// "基础设置" (the basic settings of the product's "基础" system), "实施向导"
// (the main window's guide, while its implementation is unfinished) and
// "系统配置". At the top, with flows switched on, it shows the product's main
// flow chart instead; "流程模式" shows the current system's chart (or, without
// one, its picture). The main window moves it with NavigateTo. Every move runs
// through the page's own navigation column (the top systems, their direct
// sub-systems and the special entries), which stays hidden.

#include "app/desktop/TPlaneMenuFormBase.h"

class QPushButton;
class QToolButton;

namespace orvia {

class TNavigationPanel;

class TVQPlaneMenuForm : public TPlaneMenuFormBase {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TVQPlaneMenuForm(QWidget* parent = nullptr);

    // Makes the system current and shows its module page.
    void NavigateTo(const QString& sysNo);
    void FollowTree(const QString& sysNo) override { NavigateTo(sysNo); }
    // An action named "ActShowBuildMnue" becomes the guide button's action
    // when the main window's implementation is unfinished.
    void RegisterGuideAction(QAction* action);
    // The main window's common menu changed: without a common object left the
    // page goes to the first entry of its navigation.
    void RefreshCommonMenu();
    QString BaseSysNo() const { return m_baseSysNo; }

    QPushButton* BtnBaseSet;
    QPushButton* BtnSSXD;
    QPushButton* BtnSysDispose;
    QToolButton* SpeedButton1;
    QWidget* PanelLeft;
    // The page's own navigation over the menu data handed over.
    TNavigationPanel* NavigationPanel() const { return m_nav; }
    // "流程模式": the current system's main flow chart, or its picture without one.
    void SpeedButton1Click();

protected:
    void FormShow() override;
    // The font size the page is given reaches its modules, which are built again.
    void changeEvent(QEvent* event) override;
    void ModeApplied() override;
    void MenuDataSet() override;
    void NodeChange(const QString& sysNo) override;
    void PreparePicture(TSysPictureForm& picture) override;
    // The chart's path is the system alone.
    std::pair<QString, QString> FlowPathOf(const QString& sysNo) const override;

private:
    void navigationClick();
    void findBaseSystem();
    void makeNavigation();

    QString m_baseSysNo;
    QString m_baseSysName;
    TNavigationPanel* m_nav = nullptr;
};

} // namespace orvia
