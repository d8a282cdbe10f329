#pragma once
// "我的桌面": the operator's objects as menu entries, grouped by system in the
// built-in class "我的对象", and his own classes of objects (TAF347, members in
// TAF348) in the order he chose (TAS068 type 31). Every operator but the super
// user gets it as a tab after the login. A click on an entry runs the object's
// menu action, so the main window opens it as it would from the menu.

#include "framework/controls/TMenuModule.h"
#include "framework/forms/TvqStandardForm.h"

#include <functional>

class QAction;
class QCheckBox;
class QLabel;
class QMenu;
class QPushButton;
class QVBoxLayout;

namespace orvia {

class TMenuData;
class TNavigationPanel;

class TVQMyDesktopForm : public TvqStandardForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TVQMyDesktopForm(QWidget* parent = nullptr);

    static inline const QString MyObjects = QStringLiteral("-1");

    // The main window's menu data (kept, not owned): the operator's objects
    // are those the server let him use. Loads the classes and shows the first.
    void InitDesktop(const TMenuData& menu);
    bool HasDesktopObjects() const;
    // After the menus were read again.
    void RefreshDesktop();
    // The visible menu action of an object, or none.
    std::function<QAction*(int objectNo)> ActionOf;

    // The class list, made anew with every load of the classes.
    TNavigationPanel* NavigationPanel = nullptr;
    // The account set's common objects (TAS176), three labels a row.
    QWidget* panObject;
    QLabel* Label1;
    QPushButton* StnApplyPope;
    QPushButton* btnSetClass;
    QPushButton* btnAddObject;
    QCheckBox* showBill;
    QCheckBox* showReport;
    QCheckBox* showBase;
    QCheckBox* chkShowSystem;
    QMenu* PopupCls;
    QAction* UnShowCustomReport;

    void LoadClassPanel(const QString& clsNo = {});
    void SelectClass(const QString& clsNo);
    QString CurrentClass() const;
    QStringList ClassNames() const;
    QList<TMenuModule*> Modules() const;
    QList<QLabel*> CommonObjectLabels() const;
    // "权限申请": a new rights application of the operator.
    std::function<void()> ApplyForRights;

    // The class operations without their dialogs (the actions ask first).
    QString AppendClass(const QString& name);
    void RenameClass(const QString& clsNo, const QString& name);
    void DeleteClass(const QString& clsNo);
    // Stores the order of the classes (numbers from the top).
    void SaveClassOrder(const QStringList& clsNos);

    void ActAppendClsExecute();
    void ActEditClsExecute();
    void ActDeleteClsExecute();
    void ActSortClsExecute();
    void ActAddObjectExecute();
    void MenuItemClick(const TMenuEntry& entry);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void DoFunControl() override {}
    bool HasObjectNo() const override { return false; }

private:
    struct ObjectRow {
        TMenuEntry Entry;
        QString Nopath;
    };
    void classChanged();
    void loadCommonObjectLabels();
    void placeCommonObjectLabels();
    QString currentClassName() const;
    void buildModules();
    // The entries of the rows that pass the type boxes (and lie under the system, when given).
    std::vector<TMenuEntry> entriesOf(const std::vector<ObjectRow>& rows, const QString& sysNo) const;
    std::vector<ObjectRow> classMembers(const QString& clsNo) const;
    void loadMyObjects();
    void typeBoxClicked(QCheckBox* box);
    // Asks the class name ("新增分类" / "修改分类"); empty when cancelled.
    QString askClassName(const QString& caption, const QString& name);

    const TMenuData* m_menu = nullptr;
    std::vector<ObjectRow> m_myObjects;
    std::vector<std::pair<QString, QString>> m_systems; // shown systems: number, name
    struct ClassRow {
        QString no, name;
        int listSn;
    };
    std::vector<ClassRow> m_classes;
    QWidget* m_navHolder;
    QWidget* m_panBase;
    QWidget* m_root;
    QVBoxLayout* m_modules;
    QWidget* m_panObjectType;
    QString m_builtClass;
    QString m_pendingClass;
    bool m_showCustomReports = true;
};

} // namespace orvia
