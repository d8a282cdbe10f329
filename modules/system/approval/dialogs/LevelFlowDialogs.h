#pragma once
// The dialogs that name and switch a bill kind's approval levels
// ("设置审批层次与名称"), create and shape a flow ("设置审批流程"), name a
// flow ("流程录入窗") and choose a flow's levels ("审批层次设置").

#include "modules/system/approval/dialogs/ConditionDialogs.h"

#include <vector>

class QLineEdit;
class QTableWidget;

namespace orvia::modules::system {

// Levels are switched in order: switching one on switches on every level
// before it, switching one off every level after it. The first level stays
// on: nullopt when the switch would turn it off.
std::optional<std::vector<bool>> SwitchLevels(std::vector<bool> states, int index, bool on);

class TPopeExamine_LaySetForm : public TvqDialog {
    Q_OBJECT
public:
    explicit TPopeExamine_LaySetForm(QWidget* parent = nullptr);
    bool Execute(TPopeExamineRule* rule, int objectNo);
    void Open(TPopeExamineRule* rule, int objectNo);
    // A click on a row's "停用" box: the row and those the order ties to it.
    void SwitchLevel(int row, bool on);
    // "恢复默认": every level named as the system names it.
    void ResumeDefaultExecute();
    // "确定": false (with its message) when a name is empty or repeated.
    bool OKExecute();

    TClientDataSet DataSetLaySet;
    TDBGrid* GridLay = nullptr;

private:
    TADODataSet m_stored;
    TDataSetProvider m_provider;
    std::unique_ptr<RuleHolder> m_rule;
    int m_objectNo = 0;
    TDataSource* m_source = nullptr;
};

// A flow's name only.
class TTAW026_KForm : public TvqDialog {
    Q_OBJECT
public:
    explicit TTAW026_KForm(QWidget* parent = nullptr);
    // True when saved; `groupingNo` then holds the flow's number.
    bool Execute(TPopeExamineRule* rule, int objectNo, QString& groupingNo, const QString& name);
    void Open(TPopeExamineRule* rule, int objectNo, const QString& groupingNo, const QString& name);
    bool OKExecute();
    QString GroupingNo() const { return m_groupingNo; }
    QLineEdit* EditName = nullptr;

private:
    std::unique_ptr<RuleHolder> m_rule;
    int m_objectNo = 0;
    QString m_groupingNo;
};

// A flow whole: name, flow conditions, path condition fields and the number of levels.
class TTAW028Form : public TvqDialog {
    Q_OBJECT
public:
    explicit TTAW028Form(QWidget* parent = nullptr);
    ~TTAW028Form() override;
    // Before an edit of an existing flow.
    void SetValues(const QString& name, const QString& conditionSummary, int levels, const QString& pathNames);
    // True when saved; `groupingNo` (-1 for a new flow) then holds the flow's number.
    bool Execute(TPopeExamineRule* rule, int objectNo, QString& groupingNo, const QString& name);
    void Open(TPopeExamineRule* rule, int objectNo, const QString& groupingNo, const QString& name);
    // The two "设置" buttons.
    void SetGroupingConditionExecute();
    void SetGroupingPathConExecute();
    // "确定": false (with its message) when the dialog stays.
    bool OKExecute();
    QString GroupingNo() const { return m_groupingNo; }

    // Seams for tests, handed to the dialogs this one opens.
    ModalRun RunConditionDialog, RunFieldPicker, RunPathPicker, RunValueDialog;

    QLineEdit* EditGroupingName = nullptr;
    QLineEdit* EditGroupingCondition = nullptr;
    QLineEdit* EditPathCondition = nullptr;
    QLineEdit* EditExamineCondLay = nullptr;
    TTAW027Form* ConditionDialog() const { return m_conditions.get(); }

private:
    std::unique_ptr<RuleHolder> m_rule;
    int m_objectNo = 0;
    QString m_groupingNo;
    std::unique_ptr<TTAW027Form> m_conditions;
    std::unique_ptr<TTAW027_1Form> m_pathPicker;
    // Chosen since the dialog opened; none: the stored ones stay.
    std::optional<QStringList> m_pathFields;
};

// The levels of one flow: one box per level in use, in order.
class TPopeExamine_CondLaySetForm : public TvqDialog {
    Q_OBJECT
public:
    explicit TPopeExamine_CondLaySetForm(QWidget* parent = nullptr);
    bool Execute(TPopeExamineRule* rule, int objectNo, const QString& groupingNo);
    void Open(TPopeExamineRule* rule, int objectNo, const QString& groupingNo);
    // A click on a level's box.
    void ClickLevel(int column);
    bool IsLevelOn(int column) const;
    bool OKExecute();
    QTableWidget* DBGridEh2 = nullptr;

private:
    std::vector<bool> states() const;
    std::unique_ptr<RuleHolder> m_rule;
    int m_objectNo = 0;
    QString m_groupingNo;
};

} // namespace orvia::modules::system
