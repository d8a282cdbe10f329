#pragma once
// "权限设置": the rights of the operators on the objects of a system, seen
// by operator (one operator's rights on every object of the system) or by
// object (every operator's rights on one object), with the restriction of the
// current right. Marked rows (or the current one) are what the actions
// change: operation setting, restriction setting, deleting rights. Every
// change goes through the account set's rights procedures, which refuse
// objects outside the caller's systems; the form names such objects first.

#include "framework/forms/TvqRootForm.h"
#include "framework/data/rights/RightsRoutines.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/Event.h"

#include <QHash>
#include <functional>
#include <memory>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTabBar;
class QTextEdit;
class QTreeWidget;
class QWidget;

namespace orvia {
class TAction;
class TActionList;
class TVQOperateObjectBar;
} // namespace orvia

namespace orvia::modules::system {

class TTAQ001_AllForm;
class TTAQ001_SetLeashForm;
class TTAQ001_SetPopeForm;

class TTAQ001_PopeForm : public TvqRootForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAQ001_PopeForm(QWidget* parent = nullptr);
    ~TTAQ001_PopeForm() override;

    enum Views { ByOperator = 0, ByObject = 1 };

    // Fixed on one object: by object, without the navigation.
    void OpenForObject(int objectNo);
    // Fixed on one operator: by operator, starting on the system `node` (or the first).
    void OpenForOperator(int loginId, const QString& node = {});

    int View() const;
    void SetView(int view);
    // Chooses the system of the tree (by SysNo) and loads its rights.
    void SelectSystem(const QString& sysNo);
    // Chooses the operator (by operator) or the object (by object) and loads its rights.
    void SelectOperator(int loginId);
    void SelectObject(int objectNo);
    // Reloads the list of the view and the rights grid.
    void Refresh();

    // Whether the logged-in operator administers every object; otherwise the
    // message naming those he does not, shown.
    bool CheckAdministrator(const QStringList& objects, const QStringList& names);

    // The actions' work.
    // "修改操作" on the chosen operators and objects; with `confirm` ("操作设置")
    // they are confirmed first (AffirmHandlerObject).
    void ModifyRights(bool confirm = false);
    void ApplyRights();      // "权限申请": named first, no administrator needed
    void CopyRights();       // "操作复制": a source operator's rights to others
    void ShowApplications(); // "按权限申请", "申请查看": the applications list
    void AddOperators();     // "添加操作者": rights for operators not listed yet
    void BatchSelect();      // "批量勾选对象": the rows of the chosen objects alone
    void ExportRights();     // "导出"
    void ChooseColumns();    // "字段"
    // The objects of the batch selection; empty while it is off.
    QStringList BatchObjects() const { return m_batchOn ? m_batch : QStringList(); }
    void DeleteRights();     // "删除权限"
    void ModifyLeash();      // "约束设置": of the marked rows
    void SetCurrentLeash();  // "设置当前约束": of the current right

    // The host window's action lists (the program window hands its own two
    // as it takes the form in), whose actions the operation bar may carry.
    void AddHostActionList(TActionList* list);
    const QList<TActionList*>& HostActionLists() const { return m_hostLists; }
    // Builds the operation bar once: mode 0 from the stored button layout of
    // the rights object, with the form's and the host's actions (the form's
    // own buttons stay while none is stored); any other mode keeps the
    // form's own buttons. -1 until built.
    void InitOperateBar(int mode);
    int OperateBarMode() const { return m_barMode; }
    TVQOperateObjectBar* LayoutBar() const { return m_layoutBar; }

    TTAQ001_SetPopeForm* SetPopeForm() const { return m_setPope; }
    TTAQ001_SetLeashForm* SetLeashForm() const { return m_setLeash; }

    QString SystemObjects() const { return m_systemObjects; }
    // The dialogs of the actions before they are shown (tests answer them there).
    std::function<void(QWidget* dialog)> BeforeDialog;

    TClientDataSet PopeOperDataSet;          // the rights matrix
    TClientDataSet PopeValue_HandlerDataSet; // operators of the system (by operator)
    TClientDataSet PopeValue_ObjectDataSet;  // objects of the system (by object)
    TClientDataSet FDataSetLash;             // the restriction of the current right

    QRadioButton* ViewOperator = nullptr;
    QRadioButton* ViewObject = nullptr;
    QComboBox* HandlerNoEx = nullptr;
    QComboBox* ObjectEdit = nullptr; // "ObjectNo"
    QTreeWidget* ObjectTreeView = nullptr;
    QWidget* PanNavigate = nullptr;
    QWidget* PanViewType = nullptr;
    TDBGrid* PopeValue_HandlerGrid = nullptr;
    TDBGrid* PopeValue_ObjectGrid = nullptr;
    QTabBar* TabObjectType = nullptr;
    TDBGrid* PopeOperGrid = nullptr;
    QCheckBox* CheckAll = nullptr;
    QWidget* PanLeash = nullptr;
    QLabel* LabelLeashName = nullptr;
    QTabBar* TabLeashType = nullptr;
    QTextEdit* MemoLeash = nullptr;
    QPushButton* BtnCloseType = nullptr;
    QPushButton* BtnShowType = nullptr;
    QCheckBox* ObjectCheckBox = nullptr;
    QCheckBox* CheckBoxShowCheck = nullptr;

protected:
    void FormShow() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Runs the work; an error is shown, not passed on.
    void guard(const std::function<void()>& work);
    void buildActions();
    void loadTree();
    void systemChosen(const QString& sysNo);
    void loadList();
    void loadRights();
    void loadLeash();
    // The object of the current right (by object the chosen one).
    QString currentObjectOfRights();
    QString detailPages(const QString& objectNo);
    void showLeashText();
    void applyFilter();
    void markAll(bool on);
    void updateActions();
    void layoutView();
    QString typeCode() const;
    QString currentKey() const;
    // The key of a matrix row: the operator in the object view, the object in the operator view.
    const char* rowKeyField() const;
    // The chosen operators and objects of an action, and the objects' names.
    QStringList chosenOperators();
    QStringList chosenObjects(bool restrictableOnly);
    QStringList objectNames(const QStringList& objects);
    TTAQ001_SetPopeForm* setPopeForm();
    // After the setting form: the lists again when it saved.
    void afterSetting(int result);
    bool editLeash(const QStringList& operators, const QStringList& objects, const QStringList& names);
    int currentObjectType(int objectNo);
    QString productNo() const;
    TADOConnection* connection() const;

    TActionList* m_actions = nullptr;
    QList<TActionList*> m_hostLists;
    int m_barMode = -1;
    TVQOperateObjectBar* m_layoutBar = nullptr;
    QWidget* m_ownBar = nullptr;
    QHash<QString, QString> m_detailPages; // object -> its detail pages (GetDetailPageList)
    TTAQ001_SetPopeForm* m_setPope = nullptr;
    TTAQ001_AllForm* m_allForm = nullptr;
    TTAQ001_SetLeashForm* m_setLeash = nullptr;
    std::vector<SysTreeNode> m_tree;
    QHash<QString, QString> m_handleNames;
    QString m_systemObjects;
    QString m_system;
    int m_fixedObject = -1;
    int m_fixedOperator = -1;
    bool m_administrator = false;
    bool m_leashOn = false;
    bool m_applyOn = false;
    bool m_loading = false;
    bool m_frozenReload = false;
    // The rows marked again after a change (set by the restriction setting
    // and the adding of operators): LoginIDs by object, objects by operator.
    QStringList m_markedKeys;
    void markAgain();
    QStringList m_batch;
    bool m_batchOn = false;
    Event<TDataSet&, bool&>::Connection m_filter;
    Event<TDataSet&, bool&>::Connection m_objectFilter;
    Event<TDataSet&>::Connection m_scroll, m_handlerScroll, m_objectScroll;
};

} // namespace orvia::modules::system
