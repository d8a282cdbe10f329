#pragma once
// "系统与功能配置": the configuration window of the main menu. One page is the
// start/stop window of the systems, system functions and global switches, the
// other the function-enable list of every object; two ticks at the top act as
// the page titles. Leaving after a change asks for a new login.

#include "framework/forms/TvqStandardForm.h"

class QCheckBox;
class QPushButton;
class QStackedWidget;

namespace orvia::modules::system {

class TObjectFunFrm;
class TSetObjUseDlgEx;

class TFunConfigForm : public TvqStandardForm {
    Q_OBJECT
public:
    enum Page { SystemPage = 0, FunctionPage = 1, NoPage = 2 };

    Q_INVOKABLE explicit TFunConfigForm(QWidget* parent = nullptr);
    ~TFunConfigForm() override;

    // Chooses the page shown first and hides the page titles; a page without
    // content gives way to the other one, or to none.
    void ShowPage(int page);
    // The main window hands the wanted page over as the form's parameter ("0", "1").
    void SetCustomObjectNo(const QString& text) override;
    void SelectPage(int page);
    int CurrentPage() const { return m_page; }
    // Whether leaving needs a new login (a change on either page).
    bool NeedsNewLogin() const;
    // "退出": after a change the re-login question; true when the window may go.
    bool Leave();

    TSetObjUseDlgEx* SystemPageForm() const { return m_system; }
    TObjectFunFrm* FunctionPageForm() const { return m_functions; }
    QCheckBox* cbSystem = nullptr;
    QCheckBox* cbFunction = nullptr;
    QPushButton* btnExit = nullptr;

protected:
    void FormCreate() override;
    void FormShow() override;
    void FormCloseQuery(bool& canClose) override;

private:
    bool systemTitleShown() const;
    bool functionTitleShown() const;
    QString systemCaption() const;

    TSetObjUseDlgEx* m_system = nullptr;
    TObjectFunFrm* m_functions = nullptr;
    QStackedWidget* m_stack = nullptr;
    int m_page = NoPage;
    int m_wanted = -1;
    bool m_reLoginRun = false;
    bool m_leaving = false;
};

} // namespace orvia::modules::system
