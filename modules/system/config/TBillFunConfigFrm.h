#pragma once
// "单据功能配置": the window the bill input forms and the account-book forms
// open from "功能配置": the function-enable list of their bill kind, with the
// kind's levels, embedded. Closing after a change asks for a new login.

#include "framework/forms/TvqDialog.h"

#include <functional>
#include <memory>

class QPushButton;

namespace orvia {
class TvqDM;
}

namespace orvia::modules::system {

class TObjectFun_TotalDlg;

class TBillFunConfigFrm : public TvqDialog {
    Q_OBJECT
public:
    explicit TBillFunConfigFrm(QWidget* parent = nullptr);

    // The window for the object and its kind, loaded; captioned with the
    // object's kind name and "功能配置窗".
    static std::unique_ptr<TBillFunConfigFrm> CreateForObject(QWidget* owner, TvqDM* dm, int objectNo, const QString& billKind);

    TObjectFun_TotalDlg* FunctionList() const { return m_list; }
    QWidget* AllPanel = nullptr;
    QPushButton* btnExit = nullptr;
    std::function<void()> OnReLogin;

protected:
    void FormCloseQuery(bool& canClose) override;

private:
    TObjectFun_TotalDlg* m_list = nullptr;
};

} // namespace orvia::modules::system
