#pragma once
// The base of bill and record input forms: one kind of record, a list of the
// queried bills (datasetResult), the current bill's master on its input panel
// and, when declared, its lines (datasetDetail). The form is always in one of
// the nine states (TvqInputUIControl); its actions move it between them and
// hand every save to its rule. A module form declares its descriptor and
// overrides only the hooks whose behaviour differs.

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/forms/TBillFormDescriptor.h"
#include "framework/forms/TvqInputUIControl.h"
#include "framework/forms/TvqStandardForm.h"

#include <memory>

class QFrame;
class QToolBar;

namespace orvia {

class TDialogFilterColumn;

class TAction;
class TActionList;
class TDBGrid;
class TDataSource;
class TDBEdit;

class TvqBaseInputForm : public TvqStandardForm {
    Q_OBJECT
public:
    explicit TvqBaseInputForm(const TBillFormDescriptor& descriptor, QWidget* parent = nullptr);
    ~TvqBaseInputForm() override;

    const TBillFormDescriptor& Descriptor() const { return m_descriptor; }
    TRule* GetRule() const { return m_rule.get(); }
    uint8_t GetFormState() const { return FormState; }
    TvqInputUIControl& InputControl() { return *m_control; }

    TADODataSet datasetResult, datasetMaster, datasetDetail;
    TDataSource* DataSourceResult() const { return m_srcResult; }
    TDataSource* DataSourceMaster() const { return m_srcMaster; }
    TDataSource* DataSourceDetail() const { return m_srcDetail; }
    QFrame* panSingleTable() const { return m_panSingleTable; }
    TDBGrid* ResultGrid() const { return m_resultGrid; }
    // The column chooser of the form's grids, opened from their side boxes'
    // fields button; made on first use and kept.
    void ShowColumnChooser(TDBGrid* grid);
    TDialogFilterColumn* ColumnChooser() const { return m_columnChooser; }
    // Runs the chooser (tests answer it); empty: shown modally.
    std::function<int(TDialogFilterColumn&)> runColumnChooser;
    TDBGrid* DetailGrid() const { return m_detailGrid; }
    QToolBar* ToolBar() const { return m_toolBar; }
    TActionList* ActionList() const { return m_actions; }
    TActionList* NewMenuActionList() const { return m_newMenuActions; }
    TAction* Action(const QString& name) const;
    // A labelled edit of a master field on the input panel, below the ones made before.
    TDBEdit* MasterEdit(const QString& field, const QString& caption);

    // The actions' work.
    void Append();
    void Edit();
    void Post();
    void Cancel();
    void Delete();
    // Reads the bills of the condition (the default condition when empty).
    void Query(const QString& condition = {});
    void OpenBillForView(const QString& condition);

    // The form's part of a state change; heirs call the base first.
    virtual void SetFormState(uint8_t state);
    void SetState(uint8_t state);
    virtual QString GetKeyFieldName() const { return m_descriptor.KeyField; }
    virtual QString GetDefaultCondition() const { return QStringLiteral("1=1"); }
    virtual QString GetDeleteConfirmText() const { return GetPhrase(1002); }

    void HandOverToRule(const QString& handlerNo) override;

protected:
    // Heirs with save hooks of their own make their rule here.
    virtual std::unique_ptr<TRule> CreateRule();
    // The defaults of a new record (master and its first line).
    virtual void InitNewRecord() {}
    // Checks before a save; raise to refuse it.
    virtual void BeforePost() {}
    virtual void AfterPost() {}
    // Loads the master and lines of the current result row.
    virtual void LoadCurrentBill();

    void FormCreate() override;
    void FormShow() override;
    void FormCloseQuery(bool& canClose) override;

    uint8_t FormState = 0;
    uint8_t PreviousState = 0;

private:
    void makeActions();
    void openEmpty(TADODataSet& ds, const TDataSetDecl& decl);
    void storeRowIdsInFilter(TDataSet& ds);
    // The captions of the input panel as the master fields' display labels.
    void applyCaptions();
    void refreshNavigation();
    void showError(const std::exception& e);

    TBillFormDescriptor m_descriptor;
    std::unique_ptr<TRule> m_rule;
    std::unique_ptr<TvqInputUIControl> m_control;
    TActionList* m_actions;
    TDialogFilterColumn* m_columnChooser = nullptr; // a child of the form
    TActionList* m_newMenuActions;
    TDataSource* m_srcResult;
    TDataSource* m_srcMaster;
    TDataSource* m_srcDetail;
    QFrame* m_panSingleTable;
    TDBGrid* m_resultGrid;
    TDBGrid* m_detailGrid = nullptr;
    QToolBar* m_toolBar;
    std::vector<std::pair<QString, QString>> m_captions;
};

} // namespace orvia
