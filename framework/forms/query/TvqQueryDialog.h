#pragma once
// The query dialog of the bill lists ("查询框"): condition controls on
// `panCondition` (docked above the result, or asked in a pop-up when the heir
// says so), the rule's query with them, the result in `gridResult` with the
// quick-filter bar above it, and OK with the chosen row current in the form's
// own list dataset.
//
// Heirs put their controls on panCondition and give their condition in
// GetWhereCondition; a heir whose condition carries typed values gives it in
// GetWhereParams instead, so that the values travel as parameters.

#include "framework/data/rights/TSqlCondition.h"
#include "framework/forms/TvqDialog.h"

#include <QPointer>
#include <memory>

class QAction;
class QFrame;
class QLabel;
class QTabWidget;
class QToolBar;

namespace orvia {

class TDataSet;
class TDataSource;
class TDBGrid;
class TFilterBuilder;
class TRule;

class TvqQueryDialog : public TvqDialog {
    Q_OBJECT
public:
    explicit TvqQueryDialog(QWidget* parent = nullptr);
    ~TvqQueryDialog() override;

    // --- what the caller does -------------------------------------------------
    // The grid shows the form's list dataset.
    virtual void SetResultDataSet(TDataSet* dataSet);
    TDataSet* ResultDataSet() const { return m_result; }
    void SetRule(TRule* rule) { m_rule = rule; }
    TRule* Rule() const { return m_rule; }
    // With a rule, the rule's object (the dialog's own while the rule names none).
    int LeashObjectNo() const override;

    // --- what heirs give ------------------------------------------------------
    // Conditions in a pop-up instead of the docked panel.
    virtual bool IsConditionPopup() const { return m_conditionPopup; }
    void SetConditionPopup(bool on) { m_conditionPopup = on; }
    // The condition of the controls as text; "1=1" in the base.
    virtual QString GetWhereCondition() { return QStringLiteral("1=1"); }
    // The condition with its values as parameters; the text of GetWhereCondition in the base.
    virtual TSqlCondition GetWhereParams();
    // False when a date picker among the control's direct children is empty.
    bool AreDatesFilled(QWidget* control) const;
    // "ComNo = <the company control's value>" for the module codes whose
    // dialogs have a company control, else "1=1".
    TSqlCondition GetCompanyCondition(const QString& moduleCode) const;
    // 0 docked, 2 pop-up confirmed, 3 pop-up cancelled.
    virtual int ShowConditionDialog();
    // Caption of the pop-up (empty: the dialog's own).
    QString PopupCaption;

    // --- actions ----------------------------------------------------------------
    // The condition pop-up and the query (heirs with lists of their own read them here).
    virtual void Query();
    void ChooseOk();
    void ToggleConditions();

    QToolBar* ToolBar;
    QAction* ActionQuery;
    QAction* ActionOK;
    QAction* ActionCancel;
    QAction* ActionColVisible;
    QAction* ActFilterSet;
    QAction* ActHideQueryPan;
    QAction* ActionCondOk;
    QFrame* panTop;
    QFrame* panCondition;
    QWidget* PanMain;
    QFrame* PanelFilterFields;
    QTabWidget* GridPageControl;
    QWidget* GridSheet;
    TDBGrid* gridResult;
    QLabel* RecordCountText;
    QLabel* RecordCountNum;
    TDataSource* DataSource;

    TFilterBuilder* FilterBuilder() const { return m_builder; }
    // The grid the quick-filter bar filters (the master grid in the master-detail dialog).
    TDBGrid* FilterGrid() const { return m_filterGrid; }
    void SetFilterGrid(TDBGrid* grid) { m_filterGrid = grid; }
    // The pop-up holding panTop, once made.
    TvqDialog* ConditionPopup() const { return m_popup; }

protected:
    void FormCreate() override;
    void FormShow() override;
    // The caption of the result sheet.
    virtual void ShowRecordCount();
    // While the first show runs its query.
    bool InFirstQuery() const { return m_firstQuery; }

private:
    void buildFilterBar();

    TDataSet* m_result = nullptr;
    TRule* m_rule = nullptr;
    // At the first show: the calling form's data ranges and hidden fields.
    void applyCallerLeash();
    bool m_conditionPopup = false;
    bool m_firstQuery = false;
    bool m_firstShowDone = false;
    TFilterBuilder* m_builder = nullptr;
    TDBGrid* m_filterGrid = nullptr;
    TvqDialog* m_popup = nullptr;
};

} // namespace orvia
