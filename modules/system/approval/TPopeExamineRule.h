#pragma once
// The one way the approval set-up reads and writes the definitions of a bill
// kind's approval: flows (TAW026) with their flow conditions (TAW027), levels
// (TAW028) and path condition fields (TAW029), paths (TAQ014), node approvers
// (TAQ012) with their extra conditions (TAW030), the kind's levels (TAW031),
// its condition fields (TAQ013) and who may change its bills during approval
// (TAW035). Reads open the caller's datasets on the rule's connection; every
// write is one call of a set-up procedure, which the server runs in one
// transaction after checking the operator's set-up right. Errors reach the
// caller as exceptions with the server's message.

#include "domain/approval/ConditionValueText.h"

#include <QString>
#include <QStringList>

namespace orvia {
class TADOConnection;
class TCustomADODataSet;
class TADODataSet;
class TADOStoredProc;
class TDataSet;
class TClientDataSet;
}

namespace orvia::modules::system {

class TPopeExamineRule {
public:
    explicit TPopeExamineRule(TADOConnection& connection);
    TADOConnection& Connection() const { return m_connection; }

    // Reads: each closes the dataset and opens it afresh.
    void OpenConditionFieldSetup(TADODataSet& rows, int objectNo);
    void OpenConditionFields(TADODataSet& rows, int objectNo, bool asChoice);
    // Without the flow's flow conditions; `extraCondition` is the caller's own
    // SQL condition on the TAQ013 row ("" for none).
    void OpenFreeConditionFields(TADODataSet& rows, int objectNo, const QString& extraCondition, bool asChoice,
                                 const QString& groupingNo);
    void OpenPathConditionFields(TADODataSet& rows, int objectNo, const QString& groupingNo);
    void OpenPathFields(TADODataSet& rows, const QString& groupingNo);
    void OpenFlows(TADODataSet& rows, int objectNo, const QString& groupingNo = {});
    void OpenLevels(TADODataSet& rows, int objectNo, const QString& condition = {});
    void OpenFlowLevels(TADODataSet& rows, const QString& groupingNo, bool allWhenNone, const QString& condition = {});
    // "RAQ013;1": one row per path (mode 0 the set-up grid, 1 the nodes the
    // approver `loginId` approves).
    void OpenPathGrid(TADOStoredProc& rows, const QString& productNoList, int objectNo, int mode, const QString& loginId,
                      const QString& groupingNo);
    void OpenPathConditions(TADOStoredProc& rows, int objectNo, int condGroupNo);
    void OpenFlowConditions(TADOStoredProc& rows, int objectNo, int mode, const QString& groupingNo);
    void OpenApproverConditions(TADOStoredProc& rows, int objectNo, int loginId, int condGroupNo, int handleNo);
    QString GetActiveLevelList(int objectNo, const QString& productNoList);
    // The fields an approver's extra condition may test, quoted and comma-separated.
    QString GetExtraConditionFields(int objectNo, const QString& groupingNo);
    bool FlowNameExists(int objectNo, const QString& groupingNo, const QString& name);
    QString GetConditionValueName(const QString& condField, const QString& valueText, const QString& typeLetter,
                                  const QString& relevancyTable, const QString& relevancyField,
                                  const QString& listField, const QString& noPathField);

    // Writes.
    bool SaveFlow(int objectNo, const QString& name, QString& groupingNo);
    // The flow dialog's OK. Path fields and flow conditions are written only
    // when given (null: left as they are).
    bool SaveFlowDefinition(int objectNo, const QStringList* pathFields, const QString& outsideLevels,
                            const QString& flowLevels, const approval::FieldValueRows* flowConditions,
                            QString& groupingNo, const QString& name);
    bool SaveFlowConditionFields(int objectNo, const QString& groupingNo, bool fixed, const QStringList& fields);
    bool SaveFlowConditionValues(int objectNo, const approval::FieldValueRows& rows, const QString& groupingNo);
    bool SaveFlowLevels(int objectNo, const QString& groupingNo, const QString& outsideLevels, const QString& flowLevels);
    bool MarkNoApprovalLevels(int objectNo, const QString& groupingNo, const QString& levels, const QString& condGroupNo = {});
    // The new path's number; -1 when there is no condition field to give it.
    int AddPath(const QString& productNoList, int objectNo, int sourceCondGroupNo, const QString& groupingNo);
    bool SavePathCondition(int objectNo, const QString& groupingNo, const QString& valueText, const QString& condField,
                           int condGroupNo);
    bool DeletePath(int objectNo, int condGroupNo);
    bool DeleteFlow(int objectNo, const QString& groupingNo);
    // LoginIDs, or "-1" alone for a node that needs no approval; empty: none.
    bool SaveApprovers(int objectNo, int handleNo, const QString& loginIds, int condGroupNo);
    // The batch grid of one approver: every FN_<level> column of every row,
    // "T" where he approves the node.
    bool SaveApproverBatch(TDataSet& grid, int objectNo, int loginId);
    bool SaveApproverConditions(const approval::FieldValueRows& rows, int objectNo, int loginId, int condGroupNo,
                                int handleNo);
    // Columns "V_<field>" (conditions) or "FN_<level>"/"FV_<level>" (approvers).
    bool PasteConditions(int objectNo, const QString& groupingNo, const QString& targetCondGroupNo,
                         const QString& columns, const QString& sourceCondGroupNo);
    bool PasteApprovers(int objectNo, const QString& groupingNo, const QString& targetCondGroupNo,
                        const QString& columns, const QString& sourceCondGroupNo);
    // The rows of OpenLevels: own names and whether each level is in use.
    bool SaveLevels(int objectNo, TDataSet& levels);
    // The rows of OpenConditionFieldSetup: whether each field may be used.
    void SaveConditionFieldStates(int objectNo, TDataSet& fields);
    // The object's condition fields numbered in the order given.
    void SaveConditionOrder(int objectNo, const QStringList& fields);
    void SaveEditRights(const QString& blKindNo, const QString& employeeNos);

    // How the set-up shows its grids and the path graph (no database writes).
    // A path's, a flow's or an approver's conditions: only "条件" and "条件值" shown.
    static void FormatPathConditionColumns(TDataSet& rows);
    // Field names ending in "编码" lose it; the first row becomes current.
    static void TrimCodeSuffix(TDataSet& rows);
    // Captions, widths and edit states of the path grid's columns.
    void FormatPathGridColumns(TDataSet& grid, int objectNo, bool showFlow);
    // The nodes (start node "0", then one per level and path, or per distinct
    // approvers of a level when merging) and the links of the path graph.
    static void BuildPathGraph(TClientDataSet& nodes, TClientDataSet& links, bool merge, const QString& groupingNo,
                               int objectNo, TDataSet& grid);
    // The text without its parts in parentheses, ASCII or full-width, nested ones counted.
    static QString StripBracketed(const QString& text);
    // The conditions of the path as "（caption value）" parts joined by " 并且 ", "全部" ones left out.
    static QString GetPathHint(TDataSet& grid, const QString& condGroupNo);

private:
    TADOConnection& m_connection;
};

// The text after the first underscore of a grid column name ("V_DeptNo" -> "DeptNo").
QString afterFirstUnderscore(const QString& column);

} // namespace orvia::modules::system
