#pragma once
// The operator register "操作者注册": the operators of the account set with
// their employees; making an operator of an employee with a password, a new
// password for an operator, removing one. What the register may do is the
// server's to decide (see TTAQ005Rule).

#include "framework/forms/TvqBaseInputForm.h"

#include <functional>

class QLineEdit;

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
    // The dialogs before they are shown (tests answer them there).
    std::function<void(QWidget* dialog)> BeforeDialog;

protected:
    std::unique_ptr<TRule> CreateRule() override;
    void FormShow() override;

private:
    QLineEdit* m_password;
};

} // namespace orvia::modules::system
