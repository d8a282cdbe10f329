#pragma once
// The program's main window: the framework's main window with what is
// particular to this program: the objects whose menu entries open a dialog
// instead of a module form, the employee forms, the operator's data loaded in
// the background before any form opens, the personal and tool functions, the
// start pages the options chose (opened two seconds after start-up), help
// routed to the current form, and the plainer look of product "D".

#include "app/mainwindow/TvqMainForm.h"

#include <QTimer>
#include <memory>

namespace orvia {

class TGetDataThread;

class TMainForm : public TvqMainForm {
    Q_OBJECT
public:
    explicit TMainForm(TDM& dm, QWidget* parent = nullptr);
    ~TMainForm() override;

    // "P1", "P2", "P3", "TCC010_4", "TCD006_2" (trimmed, any case): the run's
    // dialog, shown modally by the base; none while no module registered it.
    const QMetaObject* GetSpecialFormClass(const QString& code) override;
    // "'A.B.C.E'": the systems A, B, C (with its CA, CB, CC and CG) and E.
    QString GetSystemCodeList() const override;
    // Waits for the background loader first: no form opens on half-loaded
    // grid layouts.
    TvqRootForm* OpenObjectForm(const QMetaObject* formClass, TAction* action, const QString& parameter = {}) override;
    // The base binding, then the program's own pairing for particular forms.
    // A container of report pages ("TTAF221Form": a form with the signal
    // InnerFormChanged(QWidget*) and the invokable CurrentInnerForm()) stands
    // for the page it shows.
    void BindToolBar(QWidget* form) override;
    // The container's page changed: the bar stands for the page and "退出"
    // closes it (the container's ActionClose); without a page, for the
    // container, and "退出" is the window's.
    void InnerFormChanged(QWidget* container, QWidget* inner);
    // The bar's pictures, then those particular forms give some buttons.
    void InitToolButtons() override;
    // The shared button `button` made the bound form's tool button `source`.
    void CopyToolButton(const QString& button, QToolButton* source);
    // Field help: the menu panel folds away first; the current form's own help.
    void ShowFieldHelp() override;
    // The current module form's help editor and help list; the window's own without one.
    void ShowEditHelp() override;
    void ShowHelpList() override;

    // Runs once, 2 s after the window is made.
    QTimer TimerStartUp;
    // Of the pages the options offer ("工作事务", "审批", "消息", "文档", "便签"),
    // the approval desk is the one this program holds: it opens when chosen.
    void OpenStartPages();

    // Before the help popup shows: "详细说明" only for a current form with help
    // items (TAF301 rows under its name).
    void PopupMenuHelpPopup();

    // The loader of the operator's grid layouts and employee links, started
    // by the first show; none before.
    TGetDataThread* DataThread() const { return m_dataThread.get(); }

    // The product lists whose look is the plain one (no picture menu, flow
    // view or common-menu button): exactly "'D'".
    static bool IsPlainProduct(const QString& productNoList);

protected:
    // The employee codes open the simplified employee form when the account
    // set's configuration project "Vozu_DevevOzo" is started, else the full
    // one; asked again at each login.
    void RegisterMainForms() override;
    void FormShow() override;
    void LoadUI() override;
    // The rights form taken in gets the window's two action lists, so that it
    // can grant rights on the window's own actions, and builds its bar.
    void AttachChildForm(TvqRootForm* form) override;
    // F12 in an employee combo reads the employees' department links again,
    // so that new employees can be chosen.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Q_SLOT void innerFormChanged(QWidget* inner);
    void bindForm(QWidget* form);
    void addProgramActions();
    // A function whose form a module registers under `code`: as a tab, or
    // modally with the operator's employee number handed over first.
    void openRegisteredTab(const QString& code, TAction* action);
    void showRegisteredModal(const QString& code, const QString& caption, bool withEmployee, bool editable);
    void waitForData();

    std::unique_ptr<TGetDataThread> m_dataThread;
};

} // namespace orvia
