#pragma once
// A form living as a page of another form (as a rule a list-first bill form)
// that shows the records of another table belonging to the owner's bill: the
// invoices of a delivery, the payment plan of a contract. They are tied to
// the bill by a bill-kind and a bill-number field. The tab lists them with
// ticks and footer sums and lets the operator add, change, delete and
// apportion them in an edit window with an editable grid, or one at a time
// in a single-record dialog; its rule (TDetailRule) writes a save's rows in
// one transaction. Tab actions follow the operator's page rights (TAQ016).

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/rights/TSqlCondition.h"
#include "framework/forms/TvqRootForm.h"
#include "framework/forms/queryinput/TDetailRule.h"

#include <QStringList>
#include <functional>
#include <map>
#include <memory>

class QFrame;
class QMenu;

namespace orvia {

class TAction;
class TActionList;
class TDataSource;
class TDBGrid;
class TResultMarks;
class TvqQueryInputDialog;

class TVQDetailForm : public TvqRootForm {
    Q_OBJECT
public:
    explicit TVQDetailForm(QWidget* parent = nullptr);
    ~TVQDetailForm() override;

    TADODataSet datasetResult, datasetDetail;
    TDBGrid* GridResult() const { return m_gridResult; }
    TDBGrid* GridDetail() const { return m_gridDetail; }
    QFrame* PanelEdit() const { return m_panelEdit; }
    QFrame* panSingleTable() const { return m_panSingleTable; }
    QMenu* PopupEdit() const { return m_popupEdit; }
    TAction* Action(const QString& name) const;
    TDetailRule* DetailRule() const { return m_rule.get(); }
    TResultMarks* Marks() const { return m_marks.get(); }
    TForm* OpenEditor() const { return m_openEditor; }

    // Once, right after the owner made the tab: the bill kind, the page code
    // of the rights, the rights mode (1 hides the single-record actions, 2
    // the window's, 3 none) and the page it fills.
    void InitDetail(TvqDM* dataModule, const QString& billKind, const QString& pageCode, int rightsMode, QWidget* parent);
    // Whenever the owner's current bill changes.
    void ShowBillDetail(const QString& billNo);
    const QString& BillNo() const { return m_billNo; }
    const QString& BillKind() const { return m_billKind; }
    const QString& PageCode() const { return m_pageCode; }

    // The actions the owner offers for this tab on its title bar.
    QList<QAction*> GetMainTableActions() const;
    // Told after every save or delete through the edit window (the owner reloads its row).
    std::function<void(TVQDetailForm&)> OnSaved;
    // Shows the edit window or the single-record dialog (tests answer it); empty: modally.
    std::function<int(TForm&)> runEditor;

    // 0 new, 1 edit, 2 delete, 3 apportion.
    uint8_t EditMode = 0;
    void ActNewExecute();
    void ActEditExecute();
    void ActApportionExecute();
    void ActDeleteExecute();
    void ActSingleAppendExecute();
    void ActSingleEditExecute();
    void ActSingleDelExecute();
    void ActPostExecute();
    void ActCancelExecute();

protected:
    // Heirs make their rule with its two descriptions.
    virtual std::unique_ptr<TDetailRule> GetDetailRule() { return nullptr; }
    virtual bool CanEdit() { return true; }
    virtual bool CanDelete() { return true; }
    virtual bool CanPost() { return true; }
    virtual QString GetDeleteQuestion() const;
    virtual QString GetNoSumFields() const { return QStringLiteral("Price,Taxrate"); }
    // Heirs register their actions under page code and handle here.
    virtual void BeforeApplyTabPope() {}
    // Enables the actions for the rows listed; heirs narrow it after the base's step.
    virtual void RefreshActions();
    void RegisterTabAction(const QString& pageCode, const QString& handleNo, TAction* action);
    virtual void AfterAppendDetail() {}
    virtual QString GetResultMarkField() const { return QStringLiteral("VQResultMark"); }
    QString RowNoFieldName = QStringLiteral("RowNo");
    QString RowMarkFieldName = QStringLiteral("RowMark");
    // The field the ticked rows (or the current one) are found by when the edit window, the edit or the delete
    // takes only those; empty: RowMarkFieldName.
    QString TickFieldName;

    // Drops the new rows whose editable cells are all empty, "0" or "0.00".
    virtual void DeleteEmptyRows();

private:
    void makeActions();
    void applyTabPope(int objectNo, int loginId);
    void refreshActions();
    void refreshFooter();
    // The bill's rows, with the ticked (or current) rows' marks when asked.
    TSqlCondition billCondition(bool withMarks) const;
    void openEditWindow();
    void openSingleDialog();
    int showEditor(TForm& editor);
    void closeEditor();
    void notifyOwner();
    void showSaveError(const std::exception& e);

    std::unique_ptr<TDetailRule> m_rule;
    std::unique_ptr<TResultMarks> m_marks;
    TDataSource *m_srcResult, *m_srcDetail;
    TDBGrid *m_gridResult, *m_gridDetail;
    QFrame *m_panelEdit, *m_panSingleTable;
    QMenu* m_popupEdit;
    TActionList *m_listEdit, *m_listDetail;
    TForm* m_editWindow = nullptr;           // a child of the tab
    TvqQueryInputDialog* m_single = nullptr; // a child of the tab
    TForm* m_openEditor = nullptr;
    QString m_billKind, m_billNo, m_pageCode;
    std::map<QString, TAction*> m_tabActions; // "page_handle" -> action
    int m_nextMark = 1;
    bool m_loading = false;
};

} // namespace orvia
