#pragma once
// The module page that both plane menus show: one module per sub-system of the
// current system, each listing the objects below it (report templates after
// their reports) with those the operator may not open drawn grey; the path of
// the system's ancestors above, the bar of object kinds below (shown for more
// than ten objects), modules beyond the page's height folded to their title.
// In mmPicture the page shows the system picture instead. A click on an
// object runs its menu action; a template opens its report with the template.
// Where the page moves to another system is the concrete menu's business.

#include "framework/controls/TMenuModule.h"
#include "app/desktop/TPlaneMenuMode.h"
#include "app/desktop/TReportTemplates.h"
#include "framework/forms/TvqStandardForm.h"

#include <functional>
#include <utility>
#include <vector>

class QAction;
class QCheckBox;
class QHBoxLayout;
class QScrollArea;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;

namespace orvia {

class TAction;
class TMenuData;
class TSysFlowShow;
class TSysPictureForm;
class TTitlePath;
struct TMenuNode;
struct TSubSystemRow;

class TPlaneMenuFormBase : public TvqStandardForm {
    Q_OBJECT
public:
    explicit TPlaneMenuFormBase(QWidget* parent = nullptr);

    // The main window's menu data (kept, not owned); reads the report templates.
    void SetMenuData(const TMenuData& menu);
    // The main window's tree moved to the system ("0": the top).
    virtual void FollowTree(const QString& sysNo) = 0;
    // The visible menu action of an object, or none.
    std::function<QAction*(int objectNo)> ActionOf;
    // Opens a form of the class under the action with the parameter (the main window's way).
    std::function<TvqRootForm*(const QMetaObject* formClass, TAction* action, const QString& parameter)> OpenForm;
    // The main window's guide and configuration actions, and whether its implementation is unfinished.
    QAction* GuideAction = nullptr;
    QAction* ConfigAction = nullptr;
    std::function<bool()> ImplementationUnfinished;

    TPlaneMenuMode MenuMode() const { return m_mode; }
    // Sets the mode and applies it (no rebuild of the modules).
    void SetMenuMode(TPlaneMenuMode mode);
    QString CurrNavSysNo() const { return m_sysNo; }
    // A system of the menu by its name (empty when none), and a system's name
    // (empty when the menu has no such system; the top is the product).
    QString SystemByName(const QString& name) const;
    QString SystemName(const QString& sysNo) const;
    QList<TMenuModule*> Modules() const;
    // The entries the operator may open, over the modules in view.
    int EntryCount() const;
    void MenuItemClick(const TMenuEntry& entry);
    // Opens the basic settings of the system ("我的基础") as a tab.
    void OpenBasePanel(const QString& sysNo);
    // The template listing ("不显示自定义报表" / "显示自定义报表"), keeping folded modules.
    void ToggleCustomReports();
    // The objects below the current system (every object at the top).
    QList<int> ObjectsBelowCurrent() const;
    // "权限查看": the operator rights view over them.
    void LookQxExecute();
    TSysPictureForm* PictureForm() const { return m_picture; }
    TSysFlowShow* FlowView() const { return m_flowView; }
    // The system's main flow chart in the menu product; empty when none.
    QString MainFlowOf(const QString& sysNo) const;
    // A chart element was clicked (TSysFlowShow::ElementHandler): an object
    // opens as its menu entry would, a flow shows its chart; an object that
    // is not there names a system to go to.
    void FlowElementClick(int kind, const QString& data, int state, const QString& name);
    // A path label's name: "首页" the top, else the system of that name.
    void GoToSystemByName(const QString& name);
    TTitlePath* PathLabels() const { return m_path; }

    QWidget* PanelLabel;
    QScrollArea* panBase;
    QWidget* PanelRoot;
    QWidget* PanelBottom;
    QWidget* Pankind;
    QCheckBox* CBShowBill;
    QCheckBox* CBShowReport;
    QCheckBox* CBShowBased;
    QAction* UnShowCustomReport;
    QWidget* PanelFlowView;
    QToolButton* SpeedButtonHelp;

protected:
    void DoFunControl() override {}
    void AfterStandardShow() override {}
    bool HasObjectNo() const override { return false; }
    void FormShow() override;

    // The menu data was handed over.
    virtual void MenuDataSet() {}
    // The page asks to move to the system.
    virtual void NodeChange(const QString& sysNo) = 0;
    // The picture was made: the menu binds its clicks.
    virtual void PreparePicture(TSysPictureForm& picture) = 0;
    // The bottom bar's row, for the menu's own buttons before the kind bar.
    QHBoxLayout* BottomRow() const { return m_bottomRow; }

    void setSystem(const QString& sysNo);
    // The mode without applying it.
    void setMode(TPlaneMenuMode mode) { m_mode = mode; }
    void Refresh();
    void ApplyMode();
    void RebuildKeepingStates();
    void ShowPicture();
    // The main flow of the current system under its path; without the flow
    // (gone since it was found) the picture instead.
    void ShowFlowView();
    // Whether the top shows the main flow: the system switch for flows on
    // and a main flow there.
    bool TopShowsFlow() const;
    // The paths the flow view shows for the system; the module page's.
    virtual std::pair<QString, QString> FlowPathOf(const QString& sysNo) const { return PathOf(sysNo); }
    // The mode was applied.
    virtual void ModeApplied() {}
    QStackedWidget* Pages() const { return m_stack; }
    // Whether the system has sub-systems ("0": top systems).
    bool HasSubSystems(const QString& sysNo) const;
    int TopSystemCount() const;
    // The system of that name; empty when none.
    QString ParentOf(const QString& sysNo) const;
    // "/0" + the system's number path and "/首页" + its name path; the top: "/0/" and the product's name.
    std::pair<QString, QString> PathOf(const QString& sysNo) const;
    const TMenuData* Menu() const { return m_menu; }

private:
    void buildModules();
    void collapseOverflow();
    void setupKindBar();
    void kindBoxClicked(QCheckBox* box);
    std::vector<TMenuEntry> itemsOf(const QString& sysNo, bool applyKind) const;
    std::vector<const TMenuNode*> moduleSystems() const;

    const TMenuData* m_menu = nullptr;
    TReportTemplates m_templates;
    QString m_sysNo = QStringLiteral("0");
    TPlaneMenuMode m_mode = mmSystemOfSys;
    bool m_showTemplates = true;
    bool m_keepBoxes = false;
    bool m_clicking = false;
    QVBoxLayout* m_modules;
    QHBoxLayout* m_bottomRow;
    QStackedWidget* m_stack;
    QWidget* m_modulePage;
    TTitlePath* m_path;
    TSysPictureForm* m_picture = nullptr;
    TSysFlowShow* m_flowView = nullptr;
    QString m_flowSystem; // the system whose chart was loaded last
};

} // namespace orvia
