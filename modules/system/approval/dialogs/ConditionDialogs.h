#pragma once
// The dialogs with which the administrator chooses and values the approval
// conditions of a bill kind: one condition value ("设置审批条件"), the kind's
// condition fields and their order ("配置条件"), a flow's flow conditions
// ("审批分组条件设置") and the choice of flow-condition or path-condition
// fields ("选择分组条件窗"). All read and write through TPopeExamineRule; each
// makes a rule of its own on the data module's connection when given none.

#include "domain/approval/ConditionValueText.h"
#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/forms/TvqDialog.h"
#include "framework/forms/query/TVQQueryMutiSelect.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/Event.h"

#include <functional>
#include <memory>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;

namespace orvia {
class TDBGrid;
class TDataSource;
class TDateEdit;
class TNumEdit;
class TTaxiHost;
class TVQTaxiDialog;
class TvqLookUpComboBox2;
class TvqLookUpTreeView;
class TDataSet;
}

namespace orvia::modules::system {

class TPopeExamineRule;

// How a dialog runs another modally: a seam for tests; empty: ShowModal.
using ModalRun = std::function<int(TForm&)>;
int runModal(TForm& form, const ModalRun& run);
// The value dialog on a condition row (of "RAQ014", "RAW027" or "RAW030"):
// the new value text, or nullopt when it was cancelled.
std::optional<QString> AskConditionValue(TvqRootForm& owner, const TDataSet& row, TADOConnection& connection,
                                         const ModalRun& run);
// The row's value text and its display text, in memory.
void SetConditionRowValue(TDataSet& row, TPopeExamineRule& rule, const QString& valueText);
// A flow's conditions as one text: "caption value" per row ("为 全部" without
// a value) joined by " 且 ", full-width colons blank; empty without rows.
QString FlowConditionSummary(const TDataSet& rows);
// Deletes the rows of an in-memory dataset the test picks.
void deleteRowsWhere(TDataSet& rows, const std::function<bool(const TDataSet&)>& unwanted);

// What a condition row (of "RAQ014", "RAW027" or "RAW030") tells the value dialog.
struct ConditionFieldInput {
    QString valueText;
    QString caption;
    QString typeLetter;
    QString relevancyTable, relevancyField, listField, parentField, pathField, inUseField;
    // The bill kind whose bill classes (TAF080) alone are offered; empty: any row.
    QString billKind;
    // From the row's CONDFIELDVALUE, FieldDisplayName, TAS002FieldType and
    // reference columns; `withInUse` takes the in-use column too (the path editor).
    static ConditionFieldInput fromRow(const TDataSet& row, bool withInUse = false);
};

// The rule a dialog works through: the caller's, else one on `connection`.
class RuleHolder {
public:
    RuleHolder(TPopeExamineRule* given, TADOConnection* connection);
    ~RuleHolder();
    TPopeExamineRule& operator*() const { return *m_rule; }
    TPopeExamineRule* operator->() const { return m_rule; }

private:
    std::unique_ptr<TPopeExamineRule> m_own;
    TPopeExamineRule* m_rule;
};

class TPopeExamine_ExpandCondSetFrom : public TvqDialog {
    Q_OBJECT
public:
    explicit TPopeExamine_ExpandCondSetFrom(QWidget* parent = nullptr);
    ~TPopeExamine_ExpandCondSetFrom() override;

    // Before Prepare: the row's inputs, read on `connection` (operators, reference rows).
    void SetInput(const ConditionFieldInput& input, TADOConnection& connection);
    void SetValueText(const QString& text) { m_input.valueText = text; }
    void SetFieldCaption(const QString& caption) { m_input.caption = caption; }
    // Fills and lays out the controls of the type from the value text (the show).
    void Prepare();
    // The text the controls hold: empty without an operator or a value.
    QString GetValueText() const;
    // OK's check: false (phrase 2126 shown) when a value lacks its operator.
    bool Accept();
    // "清空": every value empty, the operators kept.
    void ClearValues();

    QComboBox* cbbOpr = nullptr;
    QComboBox* cbbOpr2 = nullptr;
    QComboBox* cbbAnd = nullptr;
    QComboBox* cbbBool = nullptr;
    TvqLookUpComboBox2* LUComboBoxValue = nullptr;
    TvqLookUpTreeView* TreeViewValue = nullptr;
    TDateEdit* DateValue = nullptr;
    TDateEdit* DateValue2 = nullptr;
    TNumEdit* NumValue = nullptr;
    TNumEdit* NumValue2 = nullptr;
    QLineEdit* EditValue = nullptr;
    QLabel* LabelField = nullptr;
    QWidget* PanelControl = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    bool isReference() const { return m_input.typeLetter == u"R"; }
    bool hasTree() const { return isReference() && !m_input.parentField.trimmed().isEmpty(); }
    bool hasRelation() const;
    void fillOperators(QComboBox& box);
    void loadReferenceRows();
    void showControls();
    void layOut();
    // The value control of the first or second test holds a value.
    QString firstValue() const;
    QString secondValue() const;

    ConditionFieldInput m_input;
    TADOConnection* m_connection = nullptr;
    TADODataSet m_referenceRows;
};

// The kind's condition fields switched on and off, and ordered.
class TPopeExamine_CollocateCondForm : public TvqDialog {
    Q_OBJECT
public:
    explicit TPopeExamine_CollocateCondForm(QWidget* parent = nullptr);
    void SetRule(TPopeExamineRule* rule) { m_given = rule; }
    void SetObjectNo(int objectNo) { m_objectNo = objectNo; }
    // Opens the fields (the show).
    void Prepare();
    // "确定": the states saved, closed with OK.
    void OKExecute();
    // "排序": the states saved, the order dialog over the fields in use, the list reloaded.
    void SortExecute();
    // The order dialog's run (a seam for tests; by default modally).
    std::function<int(TVQTaxiDialog&)> RunOrderDialog;

    // The fields, edited in memory until a save.
    TClientDataSet DataSetCond;
    TDBGrid* GridCond = nullptr;

private:
    void open();
    TADODataSet m_stored;
    TDataSetProvider m_provider;
    Event<TDataSet&>::Connection m_afterOpen;
    Event<TField&>::Connection m_stateChange;
    void stateChanged(TField& field);
    TPopeExamineRule* m_given = nullptr;
    std::unique_ptr<RuleHolder> m_rule;
    int m_objectNo = 0;
    bool m_restoring = false;
    TDataSource* m_source = nullptr;
};

// The flow conditions of one flow and their values (kept here until the
// flow dialog saves the flow).
class TTAW027Form : public TvqDialog {
    Q_OBJECT
public:
    explicit TTAW027Form(QWidget* parent = nullptr);
    // Opens the flow's conditions and shows the dialog: true on OK.
    bool Execute(TPopeExamineRule* rule, int objectNo, const QString& groupingNo);
    // Opens them without showing (Execute's first step).
    void Open(TPopeExamineRule* rule, int objectNo, const QString& groupingNo);
    // "选择条件": the field picker of flow conditions; on OK the rows read again.
    void SelectCondExecute();
    // "设置条件值": the value dialog for the current row.
    void SetCondValueExecute();
    // The value of the current row, with its display text, kept in the grid.
    void SetCurrentValue(const QString& valueText);
    // "caption value" per row ("为 全部" without a value), joined by " 且 ".
    QString GetConditionSummary() const;
    // The rows as the flow's save takes them.
    approval::FieldValueRows Conditions() const;

    // Seams for tests: the value dialog and the field picker (by default modally).
    ModalRun RunValueDialog;
    ModalRun RunFieldPicker;

    // The flow's conditions ("RAW027" rows of the chosen fields), held in memory.
    TClientDataSet StoredProcGroupingCond;
    TDBGrid* GridGroupingCond = nullptr;
    // The chosen flow-condition fields.
    const QStringList& Fields() const { return m_fields; }

private:
    // The rows of the chosen fields, with the values given so far.
    void fill(const approval::FieldValueRows& values);
    std::unique_ptr<RuleHolder> m_rule;
    int m_objectNo = 0;
    QString m_groupingNo;
    QStringList m_fields;
    // Every field in use with its stored value.
    TADOStoredProc m_allRows;
    TDataSetProvider m_provider;
    TDataSource* m_source = nullptr;
    TAction* m_setValue = nullptr;
};

// The choice of a flow's flow-condition fields (mode 1, written at once) or
// of its path condition fields (mode 0, handed to the caller).
class TTAW027_1Form : public TVQQueryMutiSelect {
    Q_OBJECT
public:
    explicit TTAW027_1Form(QWidget* parent = nullptr);
    enum Mode { PathFields = 0, FlowConditions = 1 };
    // Loads the candidates and the chosen ones and shows the dialog: true on
    // OK. Chosen at start: `chosen` in mode 1, the flow's path fields (all
    // when it has none) in mode 0. Nothing is written: the caller saves.
    bool Execute(TPopeExamineRule* rule, int objectNo, Mode mode, const QString& groupingNo, const QStringList& chosen = {});
    void Open(TPopeExamineRule* rule, int objectNo, Mode mode, const QString& groupingNo, const QStringList& chosen = {});
    // OK's work: false (with its phrase) when the dialog stays.
    bool Accept();
    // Run by Execute (a seam for tests; by default modally).
    ModalRun Run;
    // After OK: the chosen fields and their names joined by "，".
    QStringList ChosenFields;
    QString ChosenNames;

private:
    std::unique_ptr<RuleHolder> m_rule;
    int m_objectNo = 0;
    Mode m_mode = FlowConditions;
    QString m_groupingNo;
    std::vector<std::pair<QString, QString>> m_candidates;
};

} // namespace orvia::modules::system
