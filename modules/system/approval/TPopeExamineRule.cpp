/*
 * Reads and changes the approval set-up of a bill kind's object: condition fields, levels, flows,
 * paths and approvers. Reads fill a dataset the caller passes in, from SQL text or from a
 * procedure that returns rows, and close it first so that it can be used again. A change is
 * gathered into the inputs of one stored procedure call, so the database decides how its tables
 * change. Lists and grids travel as text, and the number of a saved flow or added path comes back
 * through an output parameter. Rows opened for levels and for the condition field set-up carry
 * hidden key columns that the matching save methods read back by name.
 */
#include "modules/system/approval/TPopeExamineRule.h"

#include "framework/data/ado/TADOConnection.h"
#include "framework/data/ado/TCustomADODataSet.h"
#include "platform/core/CommaText.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"

namespace orvia::modules::system {

namespace {

using Inputs = std::vector<std::pair<const char*, Variant>>;

// One call of a set-up procedure with its inputs by name.
class SetupCall {
public:
    // Prepare has to come first: the inputs are then looked up by name among the parameters of the
    // prepared procedure.
    SetupCall(TADOConnection& connection, const char* procedure, const Inputs& inputs)
    {
        m_proc.Prepare(connection, QString::fromLatin1(procedure));
        for (const auto& input : inputs) set(input.first, input.second);
    }
    void set(const char* name, const Variant& value)
    {
        m_proc.Parameters().ParamByName(QString::fromLatin1(name)).SetValue(value);
    }
    // Returns the call itself so that value() can be chained to a temporary SetupCall, which lives
    // until the end of the full expression; the callers turn the result into a string or int
    // before that.
    SetupCall& run()
    {
        m_proc.ExecProc();
        return *this;
    }
    // Meant to be read after run(), when it gives what the procedure left in an output parameter.
    // A parameter can serve both ways: SaveFlow sends @GroupingNo in and reads it back here.
    Variant value(const char* name) { return m_proc.Parameters().ParamByName(QString::fromLatin1(name)).Value; }

private:
    TADOStoredProc m_proc;
};

// The order matters: the dataset is closed before its connection and text change, and the
// parameters are set after the text, since their names (":ObjectNo") come from it. Fields exist
// for the caller to label or hide once this returns.
void reopen(TCustomADODataSet& rows, TADOConnection& connection, const QString& text,
            const std::vector<std::pair<const char*, Variant>>& params = {})
{
    rows.Close();
    rows.SetConnection(&connection);
    rows.SetCommandText(text);
    for (const auto& p : params) rows.Parameters().ParamByName(QString::fromLatin1(p.first)).SetValue(p.second);
    rows.Open();
}

// The counterpart of reopen for procedures that return rows. The inputs are matched by name, so
// their order in the list is free, but a name must be spelled as the procedure declares it.
void openProcedure(TADOStoredProc& rows, TADOConnection& connection, const char* name, const Inputs& inputs)
{
    rows.Close();
    rows.Prepare(connection, QString::fromLatin1(name));
    for (const auto& input : inputs) rows.Parameters().ParamByName(QString::fromLatin1(input.first)).SetValue(input.second);
    rows.Open();
}

// Works on the fields of an open dataset, so it runs after reopen. The other fields are hidden
// from display but stay in the rows, which is what lets SaveLevels read LayNo from rows that show
// only names and the state.
void showOnly(TDataSet& rows, const QStringList& visible)
{
    for (int i = 0; i < rows.FieldCount(); ++i)
        rows.Fields(i).SetVisible(visible.contains(rows.Fields(i).FieldName(), Qt::CaseInsensitive));
}

// A field the query did not return is passed over. The label is decoded as UTF-8 because it is
// Chinese text, while field names are plain Latin-1.
void caption(TDataSet& rows, const char* field, const char* label)
{
    if (TField* f = rows.FindField(QString::fromLatin1(field))) f->SetDisplayLabel(QString::fromUtf8(label));
}

// The object's condition fields as the dictionary of its kind's approval view describes them.
const char* const ConditionFieldsFrom =
    "FROM TAQ013 Q INNER JOIN TAS030 K ON K.ObjectNo = Q.ObjectNo "
    "INNER JOIN TAS089 R ON R.BlKindNo = K.BlKindNo AND R.ApplicationType = 3 "
    "INNER JOIN TAW013 W ON W.ViewName = R.FieldRegMessage AND W.FieldName = Q.CondField "
    "WHERE Q.ObjectNo = :ObjectNo AND W.FieldName IS NOT NULL ";

// Gives only the column list; the aliases Q, K and W in it come from ConditionFieldsFrom, which
// has to follow directly. As a choice the same rows are shaped as ID, Code and Name, with the
// field's own name as ID and its Chinese name as Name; otherwise they keep CONDFIELD and
// FIELDCHSNAME.
QString conditionFieldsSelect(bool asChoice)
{
    return asChoice ? QStringLiteral("SELECT Q.ObjectNo AS OBJECTNO, K.BlKindNo AS BLKINDNO, Q.StartState AS STARTSTATE, "
                                     "Q.Sn AS SN, Q.CondField AS ID, '' AS Code, W.FieldChsName AS Name ")
                    : QStringLiteral("SELECT Q.ObjectNo AS OBJECTNO, K.BlKindNo AS BLKINDNO, Q.StartState AS STARTSTATE, "
                                     "Q.Sn AS SN, Q.CondField AS CONDFIELD, W.FieldChsName AS FIELDCHSNAME ");
}

// The callers place the result inside "AND (...)", where a blank condition would leave empty
// brackets and break the statement.
QString orTrue(const QString& condition) { return condition.trimmed().isEmpty() ? QStringLiteral(" 1=1 ") : condition; }

// Column lists of the path grid: the names after the first underscore.
QStringList columnKeys(const QString& columns)
{
    QStringList out;
    // Names without an underscore and repeated keys drop out, and the first occurrence sets the
    // order: "FN_3,FN_5,FN_3,CondGroupNo" gives 3 and 5.
    for (const QString& c : columns.split(u',', Qt::SkipEmptyParts)) {
        const QString key = afterFirstUnderscore(c.trimmed());
        if (!key.isEmpty() && !out.contains(key)) out << key;
    }
    return out;
}

} // namespace

// Cuts at the first underscore only, so a key may hold underscores itself: "X_Dept_No" gives
// "Dept_No". A name without one gives an empty string, not the whole name, and columnKeys relies
// on that to skip columns that are not cells.
QString afterFirstUnderscore(const QString& column)
{
    const qsizetype at = column.indexOf(u'_');
    return at < 0 ? QString() : column.mid(at + 1);
}

TPopeExamineRule::TPopeExamineRule(TADOConnection& connection) : m_connection(connection) {}

// Lists the fields switched off as well, so that they can be switched on again; the other
// condition field queries here take StartState = 1 alone. Fields in use come first, then Sn sets
// the order.
void TPopeExamineRule::OpenConditionFieldSetup(TADODataSet& rows, int objectNo)
{
    reopen(rows, m_connection,
           QStringLiteral("SELECT Q.ObjectNo, Q.CondField, Q.StartState, Q.Sn, W.FieldChsName ") +
               QString::fromLatin1(ConditionFieldsFrom) + QStringLiteral("ORDER BY Q.StartState DESC, Q.Sn"),
           {{"ObjectNo", objectNo}});
    caption(rows, "Sn", "序号");
    caption(rows, "FieldChsName", "审批条件");
    // CondField is hidden but must stay in the query: SaveConditionFieldStates finds it by name
    // when it is given these rows.
    showOnly(rows, {QStringLiteral("FieldChsName"), QStringLiteral("StartState")});
}

void TPopeExamineRule::OpenConditionFields(TADODataSet& rows, int objectNo, bool asChoice)
{
    reopen(rows, m_connection,
           conditionFieldsSelect(asChoice) + QString::fromLatin1(ConditionFieldsFrom) +
               QStringLiteral("AND Q.StartState = 1 ORDER BY Q.Sn"),
           {{"ObjectNo", objectNo}});
}

// Offers the fields in use that the flow does not already hold in TAW027.
void TPopeExamineRule::OpenFreeConditionFields(TADODataSet& rows, int objectNo, const QString& extraCondition,
                                               bool asChoice, const QString& groupingNo)
{
    // extraCondition becomes part of the SQL text instead of being bound, so it has to be a
    // complete condition over the aliases Q, K, R and W. The brackets around it keep an OR inside
    // it from undoing the tests before it.
    reopen(rows, m_connection,
           conditionFieldsSelect(asChoice) + QString::fromLatin1(ConditionFieldsFrom) +
               QStringLiteral("AND Q.StartState = 1 AND NOT EXISTS (SELECT 1 FROM TAW027 F WHERE F.GroupingNo = "
                              ":GroupingNo AND F.CondField = Q.CondField) AND (%1) ORDER BY Q.Sn")
                   .arg(orTrue(extraCondition)),
           {{"ObjectNo", objectNo}, {"GroupingNo", groupingNo}});
}

// A flow with rows in TAW029 gets just those fields; a flow without any gets every field in use
// that TAW027 does not hold for it. With A, B and C in use and A in TAW027, a TAW029 row for B
// gives B, and no TAW029 row gives B and C. GetExtraConditionFields gives the rest, C in the first
// case.
void TPopeExamineRule::OpenPathConditionFields(TADODataSet& rows, int objectNo, const QString& groupingNo)
{
    // The test on :Flow makes an empty flow number return no rows; without it such a number,
    // finding nothing in TAW029, would be taken for a flow that allows all fields. The one flow
    // number is bound under four names, one for each place it is used.
    reopen(rows, m_connection,
           QStringLiteral("SELECT Q.ObjectNo AS OBJECTNO, Q.CondField AS CONDFIELD, W.FieldChsName AS FIELDCHSNAME, "
                          "K.BlKindNo AS BLKINDNO, Q.StartState AS STARTSTATE, Q.Sn AS SN ") +
               QString::fromLatin1(ConditionFieldsFrom) +
               QStringLiteral("AND Q.StartState = 1 AND :Flow <> '' "
                              "AND NOT EXISTS (SELECT 1 FROM TAW027 F WHERE F.GroupingNo = :Fixed AND F.CondField = Q.CondField) "
                              "AND (NOT EXISTS (SELECT 1 FROM TAW029 P WHERE P.GroupingNo = :Any) OR EXISTS "
                              "(SELECT 1 FROM TAW029 P WHERE P.GroupingNo = :Own AND P.CondField = Q.CondField)) ORDER BY Q.Sn"),
           {{"ObjectNo", objectNo}, {"Flow", groupingNo}, {"Fixed", groupingNo}, {"Any", groupingNo}, {"Own", groupingNo}});
}

void TPopeExamineRule::OpenPathFields(TADODataSet& rows, const QString& groupingNo)
{
    reopen(rows, m_connection, QStringLiteral("SELECT * FROM TAW029 WHERE GroupingNo = :GroupingNo ORDER BY ID"),
           {{"GroupingNo", groupingNo}});
}

// A blank flow number lists the object's flows in number order. A given one returns that flow if
// it belongs to the object, and no rows if it is another object's.
void TPopeExamineRule::OpenFlows(TADODataSet& rows, int objectNo, const QString& groupingNo)
{
    // ObjectNo is cast, so the rows carry it as text, although the parameter it is compared with
    // is a number.
    const QString select = QStringLiteral("SELECT CAST(ObjectNo AS VARCHAR(20)) AS ObjectNo, GroupingNo, GroupingName "
                                          "FROM TAW026 WHERE ObjectNo = :ObjectNo");
    if (groupingNo.trimmed().isEmpty())
        reopen(rows, m_connection, select + QStringLiteral(" ORDER BY GroupingNo"), {{"ObjectNo", objectNo}});
    else
        reopen(rows, m_connection, select + QStringLiteral(" AND GroupingNo = :GroupingNo"),
               {{"ObjectNo", objectNo}, {"GroupingNo", groupingNo.trimmed()}});
}

// Returns the levels of the object's kind whatever their StopUseState, as this is where the state
// is changed; OpenFlowLevels filters on it.
void TPopeExamineRule::OpenLevels(TADODataSet& rows, int objectNo, const QString& condition)
{
    reopen(rows, m_connection,
           QStringLiteral("SELECT L.ID, L.BlKindNo, L.LayNo, L.LayName, L.UserCustomName, L.ListSn, L.StopUseState "
                          "FROM TAW031 L INNER JOIN TAS030 K ON K.BlKindNo = L.BlKindNo WHERE K.ObjectNo = :ObjectNo "
                          "AND (%1) ORDER BY L.ListSn")
               .arg(orTrue(condition)),
           {{"ObjectNo", objectNo}});
    // LayNo is hidden yet needed: SaveLevels uses it as the key of each row.
    showOnly(rows, {QStringLiteral("LayName"), QStringLiteral("UserCustomName"), QStringLiteral("StopUseState")});
}

// Takes the levels with StopUseState = 1 and joins the flow's own rows in TAW028. With
// allWhenNone, a flow that has no such rows yet gets all these levels, with GroupingNo and
// HandleNo null; as soon as it has one row, only its own levels return.
void TPopeExamineRule::OpenFlowLevels(TADODataSet& rows, const QString& groupingNo, bool allWhenNone,
                                      const QString& condition)
{
    bool onlyFlow = !allWhenNone;
    if (allWhenNone) {
        // Looks first whether the flow has chosen any level, since that decides the kind of join.
        // For three levels in use and one TAW028 row the inner join gives one level; for no row
        // the outer join gives three.
        TADODataSet probe;
        reopen(probe, m_connection, QStringLiteral("SELECT HandleNo FROM TAW028 WHERE GroupingNo = :GroupingNo"),
               {{"GroupingNo", groupingNo}});
        onlyFlow = !probe.IsEmpty();
    }
    // Both places are filled by one arg call, which replaces them in a single pass. Two chained
    // calls would also replace a "%2" that happened to stand in the text put in first.
    reopen(rows, m_connection,
           QStringLiteral("SELECT L.ID, L.BlKindNo, L.LayNo, L.LayName, L.UserCustomName, L.ListSn, L.StopUseState, "
                          "F.GroupingNo, F.HandleNo FROM TAW026 G INNER JOIN TAS030 K ON K.ObjectNo = G.ObjectNo "
                          "INNER JOIN TAW031 L ON L.BlKindNo = K.BlKindNo "
                          "%1 JOIN TAW028 F ON F.GroupingNo = G.GroupingNo AND F.HandleNo = L.LayNo "
                          "WHERE G.GroupingNo = :GroupingNo AND L.StopUseState = 1 AND (%2) ORDER BY L.ListSn")
               .arg(onlyFlow ? QStringLiteral("INNER") : QStringLiteral("LEFT OUTER"), orTrue(condition)),
           {{"GroupingNo", groupingNo}});
}

// Fills the path grid, whose rows carry a path number in CondGroupNo and whose "FN_" columns stand
// for levels; SaveApproverBatch reads that layout back.
void TPopeExamineRule::OpenPathGrid(TADOStoredProc& rows, const QString& productNoList, int objectNo, int mode,
                                    const QString& loginId, const QString& groupingNo)
{
    // The quotes are taken out of the product list, so 'P1','P2' is sent as P1,P2. In mode 0 the
    // login is sent empty whatever the caller passed.
    openProcedure(rows, m_connection, "RAQ013;1",
                  {{"@ObjectNo", objectNo},
                   {"@PrdNo", QString(productNoList).remove(u'\'')},
                   {"@Mode", mode},
                   {"@LoginID", mode == 0 ? QString() : loginId},
                   {"@GroupingNo", groupingNo}});
}

void TPopeExamineRule::OpenPathConditions(TADOStoredProc& rows, int objectNo, int condGroupNo)
{
    openProcedure(rows, m_connection, "RAQ014",
                  {{"@ObjectNo", objectNo}, {"@CondGroupNo", condGroupNo}, {"@Mode", 1}, {"@Kind", 1}, {"@Filter", QString()}});
}

void TPopeExamineRule::OpenFlowConditions(TADOStoredProc& rows, int objectNo, int mode, const QString& groupingNo)
{
    openProcedure(rows, m_connection, "RAW027", {{"@ObjectNo", objectNo}, {"@GroupingNo", groupingNo}, {"@Mode", mode}});
}

// Login, path and level are all ints, so arguments in the wrong order still compile. The order
// here, login then path then level, is the same in SaveApproverConditions but not in
// SaveApprovers, which takes the level before the path.
void TPopeExamineRule::OpenApproverConditions(TADOStoredProc& rows, int objectNo, int loginId, int condGroupNo,
                                              int handleNo)
{
    openProcedure(rows, m_connection, "RAW030",
                  {{"@ObjectNo", objectNo},
                   {"@HandleNo", handleNo},
                   {"@CondGroupNo", condGroupNo},
                   {"@LoginID", loginId},
                   {"@Mode", 0},
                   {"@Kind", 1},
                   {"@Spare", QString()},
                   {"@Spare2", QString()}});
}

// The product list loses its quotes here as in OpenPathGrid, so both accept the same quoted text.
QString TPopeExamineRule::GetActiveLevelList(int objectNo, const QString& productNoList)
{
    return SetupCall(m_connection, "GetExamineActiveLevels",
                     {{"@ObjectNo", objectNo}, {"@PrdNo", QString(productNoList).remove(u'\'')}})
        .run()
        .value("@LevelList")
        .toString();
}

// Names the fields in use that neither TAW027 nor TAW029 holds for this flow, that is, those
// OpenPathConditionFields holds back. An empty result can mean there are none or that the flow
// sets no limit, so a caller building an IN list from it must test for empty first.
QString TPopeExamineRule::GetExtraConditionFields(int objectNo, const QString& groupingNo)
{
    TADODataSet path;
    reopen(path, m_connection, QStringLiteral("SELECT CondField FROM TAW029 WHERE GroupingNo = :GroupingNo"),
           {{"GroupingNo", groupingNo}});
    // Without TAW029 rows the flow already accepts every free field, so nothing counts as extra.
    // Going on would return all of them.
    if (path.IsEmpty()) return {};
    TADODataSet rows;
    reopen(rows, m_connection,
           QStringLiteral("SELECT Q.CondField ") + QString::fromLatin1(ConditionFieldsFrom) +
               QStringLiteral("AND Q.StartState = 1 AND NOT EXISTS (SELECT 1 FROM TAW027 F WHERE F.GroupingNo = :Fixed "
                              "AND F.CondField = Q.CondField) AND NOT EXISTS (SELECT 1 FROM TAW029 P WHERE "
                              "P.GroupingNo = :Own AND P.CondField = Q.CondField) ORDER BY Q.Sn"),
           {{"ObjectNo", objectNo}, {"Fixed", groupingNo}, {"Own", groupingNo}});
    QStringList out;
    // Each name is put in quotes, so C and D become 'C','D', ready for an SQL list.
    for (rows.First(); !rows.Eof(); rows.Next()) out << u'\'' + rows.Fields(0).AsString().trimmed() + u'\'';
    return out.join(u',');
}

// The flow's own row is left out, so a flow may be saved again under its present name; for a new
// flow an empty number leaves none out. The same name under another object is no clash.
bool TPopeExamineRule::FlowNameExists(int objectNo, const QString& groupingNo, const QString& name)
{
    TADODataSet rows;
    reopen(rows, m_connection,
           QStringLiteral("SELECT GroupingNo FROM TAW026 WHERE ObjectNo = :ObjectNo AND GroupingName = :Name AND "
                          "GroupingNo <> :GroupingNo"),
           {{"ObjectNo", objectNo}, {"Name", name.trimmed()}, {"GroupingNo", groupingNo.trimmed()}});
    return !rows.IsEmpty();
}

// The name is worked out by the procedure from the value, its type letter and the table and fields
// it refers to; the text comes back in an output parameter, not as rows.
QString TPopeExamineRule::GetConditionValueName(const QString& condField, const QString& valueText,
                                                const QString& typeLetter, const QString& relevancyTable,
                                                const QString& relevancyField, const QString& listField,
                                                const QString& noPathField)
{
    return SetupCall(m_connection, "RAQ014_1",
                     {{"@CondField", condField},
                      {"@Spare", QString()},
                      {"@CondFieldValue", valueText},
                      {"@FieldType", typeLetter},
                      {"@RelevancyTableName", relevancyTable},
                      {"@RelevancyField", relevancyField},
                      {"@ListField", listField},
                      {"@RelevancyFieldNopath", noPathField},
                      {"@Mode", 2},
                      {"@Spare2", QString()},
                      {"@Spare3", QString()}})
        .run()
        .value("@CONDFIELDVALUENAME")
        .toString();
}

bool TPopeExamineRule::SaveFlow(int objectNo, const QString& name, QString& groupingNo)
{
    SetupCall call(m_connection, "SaveExamineFlow",
                   {{"@ObjectNo", objectNo}, {"@GroupingNo", groupingNo}, {"@GroupingName", name}});
    // Overwrites the caller's number with the one the procedure returns, so the caller must go on
    // with groupingNo as it stands after the call.
    groupingNo = call.run().value("@GroupingNo").toString();
    return true;
}

// A null pointer and an empty list mean different things for pathFields and flowConditions. Null
// sends the flag 0, so that part is not given; an empty list sends the flag 1 with empty text, so
// the part is given and has nothing in it. The levels have no such flag and are sent as they are.
bool TPopeExamineRule::SaveFlowDefinition(int objectNo, const QStringList* pathFields, const QString& outsideLevels,
                                          const QString& flowLevels, const approval::FieldValueRows* flowConditions,
                                          QString& groupingNo, const QString& name)
{
    SetupCall call(m_connection, "SaveExamineFlowDefinition",
                   {{"@ObjectNo", objectNo},
                    {"@GroupingNo", groupingNo},
                    {"@GroupingName", name},
                    {"@WithPathFields", pathFields ? 1 : 0},
                    {"@PathFields", pathFields ? pathFields->join(u',') : QString()},
                    {"@WithFlowConditions", flowConditions ? 1 : 0},
                    {"@FlowConditions", flowConditions ? approval::fieldValueRowsText(*flowConditions) : QString()},
                    {"@OutsideLevels", outsideLevels},
                    {"@FlowLevels", flowLevels}});
    groupingNo = call.run().value("@GroupingNo").toString();
    return true;
}

// An empty field list is still sent to the procedure, unlike empty rows in
// SaveFlowConditionValues.
bool TPopeExamineRule::SaveFlowConditionFields(int objectNo, const QString& groupingNo, bool fixed,
                                               const QStringList& fields)
{
    SetupCall(m_connection, "SaveExamineFlowConditionFields",
              {{"@ObjectNo", objectNo}, {"@GroupingNo", groupingNo}, {"@Fixed", fixed ? 1 : 0}, {"@FieldList", fields.join(u',')}})
        .run();
    return true;
}

bool TPopeExamineRule::SaveFlowConditionValues(int objectNo, const approval::FieldValueRows& rows, const QString& groupingNo)
{
    // No rows means nothing to do and counts as success, so this method cannot be used to clear a
    // flow's conditions. SaveFlowDefinition can pass on an empty set, through its flag.
    if (rows.empty()) return true;
    SetupCall(m_connection, "SaveExamineFlowConditionValues",
              {{"@ObjectNo", objectNo}, {"@GroupingNo", groupingNo}, {"@Rows", approval::fieldValueRowsText(rows)}})
        .run();
    return true;
}

bool TPopeExamineRule::SaveFlowLevels(int objectNo, const QString& groupingNo, const QString& outsideLevels,
                                      const QString& flowLevels)
{
    SetupCall(m_connection, "SaveExamineFlowLevels",
              {{"@ObjectNo", objectNo}, {"@GroupingNo", groupingNo}, {"@OutsideLevels", outsideLevels}, {"@FlowLevels", flowLevels}})
        .run();
    return true;
}

bool TPopeExamineRule::MarkNoApprovalLevels(int objectNo, const QString& groupingNo, const QString& levels,
                                            const QString& condGroupNo)
{
    SetupCall(m_connection, "MarkExamineNoApproval",
              {{"@ObjectNo", objectNo}, {"@GroupingNo", groupingNo}, {"@LevelList", levels}, {"@CondGroupNo", condGroupNo}})
        .run();
    return false;
}

// Returns the path number the procedure gives back, or -1 when that is not a number, so test the
// result before using it as a path.
int TPopeExamineRule::AddPath(const QString& productNoList, int objectNo, int sourceCondGroupNo, const QString& groupingNo)
{
    return SetupCall(m_connection, "AddExaminePath",
                     {{"@PrdNo", QString(productNoList).remove(u'\'')},
                      {"@ObjectNo", objectNo},
                      {"@SourceCondGroupNo", sourceCondGroupNo},
                      {"@GroupingNo", groupingNo}})
        .run()
        .value("@CondGroupNo")
        .toIntOr(-1);
}

// Saves one field's value for one path. The value text comes before the field name in the
// arguments, and both are strings, so a swap would not be noticed by the compiler.
bool TPopeExamineRule::SavePathCondition(int objectNo, const QString& groupingNo, const QString& valueText,
                                         const QString& condField, int condGroupNo)
{
    SetupCall(m_connection, "SaveExaminePathCondition",
              {{"@ObjectNo", objectNo},
               {"@GroupingNo", groupingNo},
               {"@CondFieldValue", valueText},
               {"@CondField", condField},
               {"@CondGroupNo", condGroupNo}})
        .run();
    return true;
}

bool TPopeExamineRule::DeletePath(int objectNo, int condGroupNo)
{
    SetupCall(m_connection, "DeleteExaminePath", {{"@ObjectNo", objectNo}, {"@CondGroupNo", condGroupNo}}).run();
    return true;
}

bool TPopeExamineRule::DeleteFlow(int objectNo, const QString& groupingNo)
{
    SetupCall(m_connection, "DeleteExamineFlow", {{"@ObjectNo", objectNo}, {"@GroupingNo", groupingNo}}).run();
    return true;
}

// Addresses one cell of the path grid: handleNo is the level (its column) and condGroupNo the path
// (its row). The logins go over as one ready-made text.
bool TPopeExamineRule::SaveApprovers(int objectNo, int handleNo, const QString& loginIds, int condGroupNo)
{
    SetupCall(m_connection, "SaveExamineApprovers",
              {{"@ObjectNo", objectNo}, {"@HandleNo", handleNo}, {"@LoginList", loginIds}, {"@CondGroupNo", condGroupNo}})
        .run();
    return true;
}

// Sends the whole grid in one call, as pairs of node and value. The node is path and level joined
// by a dot: in the row with CondGroupNo 12 the column FN_3 holding 1 becomes "12.3" with "1". The
// walk moves the grid's current row, which is not put back.
bool TPopeExamineRule::SaveApproverBatch(TDataSet& grid, int objectNo, int loginId)
{
    approval::FieldValueRows nodes;
    for (grid.First(); !grid.Eof(); grid.Next()) {
        const QString path = grid.FieldByName(QStringLiteral("CondGroupNo")).AsString().trimmed();
        for (int i = 0; i < grid.FieldCount(); ++i) {
            const TField& f = grid.Fields(i);
            // Skips the columns that are not levels, such as CondGroupNo itself.
            if (!f.FieldName().startsWith(QStringLiteral("FN_"), Qt::CaseInsensitive)) continue;
            // Blank cells are sent too, so the procedure also learns of the nodes the approver
            // does not have.
            nodes.emplace_back(path + u'.' + afterFirstUnderscore(f.FieldName()), f.AsString().trimmed());
        }
    }
    SetupCall(m_connection, "SaveExamineApproverBatch",
              {{"@ObjectNo", objectNo}, {"@LoginID", loginId}, {"@Nodes", approval::fieldValueRowsText(nodes)}})
        .run();
    return true;
}

// Empty rows are still sent, so the procedure is told when an approver's node has no conditions
// left.
bool TPopeExamineRule::SaveApproverConditions(const approval::FieldValueRows& rows, int objectNo, int loginId,
                                              int condGroupNo, int handleNo)
{
    SetupCall(m_connection, "SaveExamineApproverConditions",
              {{"@ObjectNo", objectNo},
               {"@LoginID", loginId},
               {"@CondGroupNo", condGroupNo},
               {"@HandleNo", handleNo},
               {"@Rows", approval::fieldValueRowsText(rows)}})
        .run();
    return true;
}

// columns holds grid column names, which columnKeys cuts down to condition fields. The target path
// comes before the source path in the arguments, and both are strings.
bool TPopeExamineRule::PasteConditions(int objectNo, const QString& groupingNo, const QString& targetCondGroupNo,
                                       const QString& columns, const QString& sourceCondGroupNo)
{
    SetupCall(m_connection, "PasteExamineConditions",
              {{"@ObjectNo", objectNo},
               {"@GroupingNo", groupingNo},
               {"@TargetCondGroupNo", targetCondGroupNo},
               {"@FieldList", columnKeys(columns).join(u',')},
               {"@SourceCondGroupNo", sourceCondGroupNo}})
        .run();
    return true;
}

// The flow number is accepted but not used: the object and the two path numbers go to the
// procedure without it. Here the keys cut from the columns are level numbers, so "FN_3,FN_5" is
// sent as 3,5.
bool TPopeExamineRule::PasteApprovers(int objectNo, const QString&, const QString& targetCondGroupNo,
                                      const QString& columns, const QString& sourceCondGroupNo)
{
    SetupCall(m_connection, "PasteExamineApprovers",
              {{"@ObjectNo", objectNo},
               {"@TargetCondGroupNo", targetCondGroupNo},
               {"@LevelList", columnKeys(columns).join(u',')},
               {"@SourceCondGroupNo", sourceCondGroupNo}})
        .run();
    return true;
}

bool TPopeExamineRule::SaveLevels(int objectNo, TDataSet& levels)
{
    // Writes a row still being edited into the dataset, so that the walk below reads its new
    // values.
    if (levels.State() == dsEdit || levels.State() == dsInsert) levels.Post();
    approval::FieldValueRows rows;
    // A row has room for a key and one value, so the custom name and the state are packed together
    // as comma text. Despite its name, a StopUseState of 1 keeps a level in use: OpenFlowLevels
    // selects on exactly that.
    for (levels.First(); !levels.Eof(); levels.Next())
        rows.emplace_back(levels.FieldByName(QStringLiteral("LayNo")).AsString().trimmed(),
                          toCommaText({levels.FieldByName(QStringLiteral("UserCustomName")).AsString(),
                                       levels.FieldByName(QStringLiteral("StopUseState")).AsBoolean() ? QStringLiteral("1")
                                                                                                      : QStringLiteral("0")}));
    // Without levels nothing is sent, and false tells the caller that nothing was saved.
    if (rows.empty()) return false;
    SetupCall(m_connection, "SaveExamineLevels", {{"@ObjectNo", objectNo}, {"@Rows", approval::fieldValueRowsText(rows)}}).run();
    return true;
}

void TPopeExamineRule::SaveConditionFieldStates(int objectNo, TDataSet& fields)
{
    // As in SaveLevels, a pending edit is posted before the rows are read, so a state just ticked
    // is included.
    if (fields.State() == dsEdit || fields.State() == dsInsert) fields.Post();
    approval::FieldValueRows rows;
    // Sends the state of all rows in the dataset, not just the changed ones, so it needs the full
    // list from OpenConditionFieldSetup; a list of fields in use alone would leave out those
    // switched off.
    for (fields.First(); !fields.Eof(); fields.Next())
        rows.emplace_back(fields.FieldByName(QStringLiteral("CondField")).AsString().trimmed(),
                          fields.FieldByName(QStringLiteral("StartState")).AsBoolean() ? QStringLiteral("1") : QStringLiteral("0"));
    SetupCall(m_connection, "SaveExamineConditionStates", {{"@ObjectNo", objectNo}, {"@Rows", approval::fieldValueRowsText(rows)}})
        .run();
}

// The order is carried by the position of the fields in the list, as no numbers are sent with
// them.
void TPopeExamineRule::SaveConditionOrder(int objectNo, const QStringList& fields)
{
    SetupCall(m_connection, "SaveExamineConditionOrder", {{"@ObjectNo", objectNo}, {"@FieldList", toCommaText(fields)}}).run();
}

// Keyed by the bill kind itself, where the other saves take the object number; the two must not be
// mixed up. The employee numbers are sent as the text the caller built.
void TPopeExamineRule::SaveEditRights(const QString& blKindNo, const QString& employeeNos)
{
    SetupCall(m_connection, "SaveExamineEditRights", {{"@BlKindNo", blKindNo}, {"@EmpNoList", employeeNos}}).run();
}

} // namespace orvia::modules::system
