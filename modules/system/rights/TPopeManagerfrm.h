#pragma once
// "设置权限管理员": which systems each rights administrator administers
// (TAQ005.PopeSysAggre). By system: the administrators of the chosen system
// ("全部系统": those covering every top-level system), chosen anew with
// "设置". By operator: every administrator with his systems; "设置" opens his
// management scope, "添加管理员" makes an operator an administrator of no
// system yet, "删除管理员" makes him none (his rights stay). Every change is
// one call of the super user's procedures, which alone may make them.

#include "framework/forms/TvqRootForm.h"
#include "platform/db/ClientDataSet.h"

#include <functional>

class QLabel;
class QRadioButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace orvia {
class TAction;
class TActionList;
} // namespace orvia

namespace orvia::modules::system {

class TPopeManagerfrm : public TvqRootForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TPopeManagerfrm(QWidget* parent = nullptr);
    ~TPopeManagerfrm() override;

    enum Views { BySystem = 0, ByOperator = 1 };

    int View() const;
    void SetView(int view);
    // Chooses the system of the tree ("0": every top-level system).
    void SelectSystem(const QString& sysNo);
    QString CurrentSystem() const;
    // Reopens the administrator list under the view's condition.
    void Reload();
    // The top-level systems of the product.
    QStringList AllSystems() const { return m_allSystems; }
    QString Title() const;

    // "设置" by system: the chosen operators become the system's administrators.
    void SetSystemAdministrators();
    // "设置" by operator: the current administrator's scope.
    void SetOperatorScope();
    // "添加管理员" and "删除管理员".
    void AddAdministrator();
    void RemoveAdministrator();

    // The choices the actions ask of the user; each answers false when cancelled.
    // Operators (LoginIDs) among candidates (LoginID, name), the current ones ticked.
    std::function<bool(const std::vector<std::pair<QString, QString>>& candidates, QStringList& chosen)> ChooseOperators;
    // One operator among candidates.
    std::function<bool(const std::vector<std::pair<QString, QString>>& candidates, QString& chosen)> ChooseOperator;
    // The systems of a scope, the current ones ticked.
    std::function<bool(const QString& title, QStringList& systems)> ChooseSystems;

    TClientDataSet dataSetResult; // LoginID, PopeSysAggre, EmpNo, SysPopeAdmin, DeptNm
    TClientDataSet dataSetSys;    // SysNo, SysName
    TDBGrid* gridResult = nullptr;
    TDBGrid* gridSys = nullptr;
    QTreeWidget* TreeView_System = nullptr;
    QRadioButton* ViewSystem = nullptr;
    QRadioButton* ViewOperator = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    TAction* actModifyOperant = nullptr;
    TAction* ActSetPopeAminNew = nullptr;
    TAction* ActDelPopeAmin = nullptr;

protected:
    void FormShow() override;

private:
    void guard(const std::function<void()>& work);
    void loadTree();
    void arrange();
    void showSystemsOfCurrent();
    std::vector<std::pair<QString, QString>> operatorCandidates(bool withoutAdministrators);
    void call(const char* procedure, const std::vector<std::pair<const char*, Variant>>& args);
    bool chooseSystemsInTree(const QString& title, QStringList& systems);

    TActionList* m_actions = nullptr;
    QStringList m_allSystems;
    QHash<QString, QString> m_systemNames;
    bool m_loading = false;
};

} // namespace orvia::modules::system
