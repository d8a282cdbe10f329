#pragma once
// The base of every module form with an operation bar: the bar built once
// from the operations configured for the form's object ("GetButtonLayoutData"),
// or copied from the host's tool bar for a form without object; the public
// actions every module form carries; the operations the dependency settings
// switch off hidden; drop-down menus opened on hover; a closed module form is freed.

#include "framework/forms/TvqRootForm.h"

#include <memory>

class QToolBar;
class QVBoxLayout;

namespace orvia {

class TActionList;
class TBarMenuHover;
class TDataSet;
class TPublicActionClass;
class TVQOperateObjectBar;

class TvqStandardForm : public TvqRootForm {
    Q_OBJECT
public:
    explicit TvqStandardForm(QWidget* parent = nullptr);
    ~TvqStandardForm() override;

    TVQOperateObjectBar* OperateBar() const { return m_bar; }
    QWidget* CoolBar() const { return m_coolBar; }
    // The place of the form's own controls, below the bar.
    QWidget* ClientArea() const { return m_client; }
    TActionList* PublicActionList() const { return m_publicActions; }
    // Fills PublicActionList when the form is created.
    TPublicActionClass* PublicActions() const { return m_publicActionClass.get(); }
    // Set by the main window before it calls LoadOperateBar.
    QToolBar* HostToolBar = nullptr;

    // Builds the bar once and hides the cool bar.
    void LoadOperateBar();
    bool OperateBarBuilt() const { return m_barBuilt; }
    // Shows `bar` where the form's bars stand (the cool bar and the operation
    // bar), which hide: for a form that offers only some of its work.
    void ShowInPlaceOfBars(QWidget* bar);
    // One button on the bar's left side per visible action, in their order.
    void AddBarButtons(const QList<QAction*>& actions);
    void AddActionList(TActionList* list) { m_actionLists << list; }

    virtual void GetActionLists(QList<TActionList*>& list);
    virtual void SetOperateBarMenus(TDataSet& handleData) {}
    virtual void AfterStandardShow() {}
    virtual bool HasObjectNo() const { return ObjectNo != 0; }
    virtual void InitPublicActions() {}
    virtual void ShowBill(const QString& billNo) {}
    virtual void WriteOperationLog(const Variant& blKindNo, const Variant& blNo, const Variant& operation,
                                   const Variant& remark) {}
    // Hides the actions whose operation rules fail for the object (given as
    // decimal text) and the running products; names that are no action of
    // the form are ignored.
    void SetOperateDependState(const QString& objectNo);
    // Opens the bar's drop-down menus on hover; made by FormCreate.
    TBarMenuHover* MenuHover() const { return m_menuHover; }

protected:
    void FormCreate() override;
    void FormShow() override;
    void FormClose(TCloseAction& action) override;

private:
    TVQOperateObjectBar* m_bar;
    QWidget* m_coolBar;
    QWidget* m_client;
    TActionList* m_publicActions = nullptr;
    std::unique_ptr<TPublicActionClass> m_publicActionClass;
    QList<TActionList*> m_actionLists;
    bool m_barBuilt = false;
    TBarMenuHover* m_menuHover = nullptr;
};

// The object's handle rows for the bar, read through "GetButtonLayoutData".
void ReadButtonLayout(TADOConnection& connection, int objectNo, class TADOStoredProc& rows);

} // namespace orvia
