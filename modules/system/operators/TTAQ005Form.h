#pragma once
// The operator register "操作者注册": the operators of the account set with
// their employees; making an operator of an employee with a password, a new
// password for an operator, removing one. What the register may do is the
// server's to decide (see TTAQ005Rule).

#include "framework/forms/TvqBaseInputForm.h"

#include <QPointer>
#include <QTimer>

#include <functional>

class QLabel;
class QLineEdit;
class QSplitter;
class QToolButton;
class QWidget;

namespace orvia {
class TPasswordEdit;
class TSigleNaviTreeView;
}

namespace orvia::modules::system {

class TTAQ005Form : public TvqBaseInputForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAQ005Form(QWidget* parent = nullptr);
    static TBillFormDescriptor Describe();

    TPasswordEdit* PasswordEdit() const { return m_password; }
    // "大写锁定已打开" below the password while Caps Lock is on and the
    // password has the focus; CapitalTimer asks every 500 ms.
    QLabel* CapsLockLabel = nullptr;
    QTimer CapitalTimer;
    void CapitalTimerTimer();
    // The form told, when the register closes after an operator was saved,
    // that operators changed (the bill-saved event).
    void SetListener(QWidget* listener) { m_listener = listener; }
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
    // The title buttons: one folds its tree to its title, or, folded, splits
    // the panel between the two trees again.
    QToolButton* ComFoldButton = nullptr;
    QToolButton* DeptFoldButton = nullptr;
    QSplitter* TreeSplitter = nullptr;
    void FoldTree(TSigleNaviTreeView* tree);
    bool TreeFolded(TSigleNaviTreeView* tree) const;
    // The company tree's height the splitter takes from a drag; others put
    // the former heights back.
    bool AcceptsTreeHeight(int height) const;
    // "显示导航" / "隐藏导航".
    void ShowNavigation(bool on);
    // A tree's node chosen: the titles follow and the list is read again.
    void TreeNodeChosen(TSigleNaviTreeView* tree);

protected:
    std::unique_ptr<TRule> CreateRule() override;
    void FormCreate() override;
    void FormShow() override;
    void FormClose(TCloseAction& action) override;
    void AfterBillSaved() override;
    QString GetDefaultCondition() const override;

private:
    void makeNavigation();
    void treeSplitterMoved();
    void showFoldGlyphs();

    TPasswordEdit* m_password;
    QPointer<QWidget> m_listener;
    bool m_saved = false;
    QList<int> m_treeSizes;
};

} // namespace orvia::modules::system
