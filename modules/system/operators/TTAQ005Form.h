#pragma once
// The operator register "操作者注册": the operators of the account set with
// their employees; making an operator of an employee with a password, a new
// password for an operator, removing one. What the register may do is the
// server's to decide (see TTAQ005Rule).

#include "framework/forms/TvqBaseInputForm.h"

#include <functional>

class QLabel;
class QLineEdit;
class QToolButton;
class QWidget;

namespace orvia {
class TSigleNaviTreeView;
}

namespace orvia::modules::system {

class TTAQ005Form : public TvqBaseInputForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAQ005Form(QWidget* parent = nullptr);
    static TBillFormDescriptor Describe();

    QLineEdit* PasswordEdit() const { return m_password; }
    void SetFormState(uint8_t state) override;

    // "系统启用": the current operator's enabled systems, through TTAQ005_CForm;
    // the systems the dialog does not offer stay as they are.
    void SetStartSystems();
    // "IP注册" (the super user's): the current operator's login addresses.
    void SetLoginAddresses();
    // "权限分配": the per-operator rights editor on the current operator.
    void AssignPermission();
    // "权限设置": the rights setting form on the current operator.
    void SetRights();
    // "清除": removes every stopped operator with his rights and restrictions, once confirmed.
    void ClearStopped();
    // "新增员工": the employee form, to add employees quickly, modal.
    void NewEmployee();
    // The dialogs before they are shown (tests answer them there).
    std::function<void(QWidget* dialog)> BeforeDialog;

    // The navigation on the left: the operators of a company (TreeView2) and
    // of a department with its sub-departments (TreeView); "全部" lists all.
    TSigleNaviTreeView* TreeView2 = nullptr;
    TSigleNaviTreeView* TreeView = nullptr;
    QLabel* ComTitle = nullptr;
    QLabel* DeptTitle = nullptr;
    QWidget* PanNavigation = nullptr;
    QToolButton* BtnOpen = nullptr;
    QToolButton* BtnClose = nullptr;
    // "显示导航" / "隐藏导航".
    void ShowNavigation(bool on);
    // A tree's node chosen: the titles follow and the list is read again.
    void TreeNodeChosen(TSigleNaviTreeView* tree);

protected:
    std::unique_ptr<TRule> CreateRule() override;
    void FormCreate() override;
    void FormShow() override;
    QString GetDefaultCondition() const override;

private:
    void makeNavigation();

    QLineEdit* m_password;
};

} // namespace orvia::modules::system
