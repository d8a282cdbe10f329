#pragma once
// The approvers of one node ("设置审批人": chosen operators, or the node
// marked as needing no approval) and an approver's extra condition on the
// node ("审批人附加条件设置").

#include "modules/system/approval/dialogs/ConditionDialogs.h"

#include "framework/dialogs/pick/TPickDialog.h"

class QCheckBox;
class QComboBox;
class QTimer;

namespace orvia::modules::system {

class TExamineManSetForm : public TPickDialog {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TExamineManSetForm(QWidget* parent = nullptr);
    // The picker's definition, registered once by the system module.
    static void RegisterDefinition();
    // Loads the candidates (operators whose employee, post and department are
    // in use) with the node's approvers chosen, or "无需审批" for "-1".
    void Open(TPopeExamineRule* rule, int objectNo, const QString& loginIds, const QString& levelCaption, int handleNo,
              int condGroupNo, const QString& groupingNo);
    // True when saved: `loginIds` then is "-1" ("无需审批" the names) or the chosen LoginIDs.
    bool Execute(TPopeExamineRule* rule, int objectNo, QString& names, QString& loginIds, const QString& levelCaption,
                 int handleNo, int condGroupNo, const QString& groupingNo);
    // OK's saving; false when the dialog stays.
    bool Save();
    // The "无需审批" box and its opposite, always showing opposite states; a
    // click empties the chosen list.
    void SetNoApproval(bool none);
    bool IsNoApproval() const;
    QString ResultLoginIds() const { return m_loginIds; }
    QString ResultNames() const { return m_names; }
    QCheckBox* CheckBoxNOMan = nullptr;
    QCheckBox* CheckBoxMan = nullptr;
    QWidget* PanelTop = nullptr;
    // The modal run (a seam for tests; by default exec).
    std::function<int(TPickDialog&)> Run;

private:
    std::unique_ptr<RuleHolder> m_rule;
    int m_objectNo = 0;
    int m_handleNo = 0;
    int m_condGroupNo = 0;
    QString m_loginIds;
    QString m_names;
};

class TExamineManCondSetForm : public TvqDialog {
    Q_OBJECT
public:
    explicit TExamineManCondSetForm(QWidget* parent = nullptr);
    ~TExamineManCondSetForm() override;
    // The node's approvers (LoginIDs) in the person combo, the first loaded
    // once the timer fires; `choosePerson` enables the combo.
    void Open(TPopeExamineRule* rule, int objectNo, bool choosePerson, const QString& loginIds, int condGroupNo,
              const QString& groupingNo, int handleNo);
    bool Execute(TPopeExamineRule* rule, int objectNo, bool choosePerson, const QString& loginIds, int condGroupNo,
                 const QString& groupingNo, int handleNo);
    // The timer's work: the combo's person loaded, after asking when the grid holds unsaved changes.
    void QueryData();
    // "设置条件": `field` (chosen from the flow's extra-condition fields)
    // replaces the grid's rows of other fields.
    void SetCondField(const QString& field);
    void SelectCondFieldExecute();
    // "设置条件值" on the current row.
    void SetCondFieldValueExecute();
    void SetCurrentValue(const QString& valueText);
    // "确定".
    bool OKExecute();
    int LoadedPerson() const { return m_loginId; }
    bool HasUnsavedChanges() const { return m_changed; }
    // The extra-condition fields of the flow, quoted ("" when none).
    const QString& ExtraFields() const { return m_extraFields; }

    QComboBox* LUComboBoxExamineMan = nullptr;
    TClientDataSet StoredProcGroupingCond;
    TDBGrid* GridGroupingCond = nullptr;
    QTimer* TimerQueryData = nullptr;
    // Seams for tests: the value dialog and the field choice (nullopt: cancelled).
    ModalRun RunValueDialog;
    std::function<std::optional<QString>(const QStringList& fields, const QStringList& names, const QString& current)>
        ChooseField;

private:
    void load(int loginId, const QString& name);
    std::unique_ptr<RuleHolder> m_rule;
    int m_objectNo = 0;
    int m_condGroupNo = 0;
    int m_handleNo = 0;
    int m_loginId = -1;
    QString m_name;
    QString m_extraFields;
    bool m_changed = false;
    TADOStoredProc m_allRows;
    TDataSetProvider m_provider;
    TDataSource* m_source = nullptr;
};

// One approver's nodes in every path of a flow ("批量设置审批人"): a node
// column holds "T" where he approves the node; a click switches it.
class TPopeExamine_BatchSetManForm : public TvqDialog {
    Q_OBJECT
public:
    explicit TPopeExamine_BatchSetManForm(QWidget* parent = nullptr);
    void Open(TPopeExamineRule* rule, int objectNo, const QString& groupingNo);
    // The grid of the combo's approver (the timer's work, also on show).
    void LoadApproverGrid();
    // A click on a node cell of the current path.
    void ToggleNode(const QString& column);
    // "确定": false (phrase 2129 without an approver) when the dialog stays.
    bool OKExecute();
    QComboBox* LUComboBoxExamineMan = nullptr;
    TClientDataSet Grid;
    TDBGrid* GridTreeModal = nullptr;
    QTimer* TimerExamine = nullptr;

private:
    int approver() const;
    std::unique_ptr<RuleHolder> m_rule;
    int m_objectNo = 0;
    QString m_groupingNo;
    TADOStoredProc m_rows;
    TDataSetProvider m_provider;
    TDataSource* m_source = nullptr;
};

} // namespace orvia::modules::system
