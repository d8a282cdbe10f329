// The writes of the approval definitions. Each runs in the one transaction the
// server opens around a call, so a refused or failing step leaves nothing of
// the call behind; each is checked against the operator's set-up right.
#include "database/procedures/approvalsetup/DefinitionProcedures.h"

#include "database/procedures/Numbering.h"
#include "database/procedures/ProcedureSupport.h"
#include "database/procedures/RightsAdministration.h"
#include "database/procedures/approvalsetup/ConditionFields.h"
#include "database/procedures/approvalsetup/FlowDefinitions.h"
#include "database/procedures/approvalsetup/SetupRight.h"
#include "domain/approval/ConditionValueText.h"
#include "platform/core/CommaText.h"
#include "platform/core/Exceptions.h"

#include <algorithm>

namespace orvia::procedures {

namespace {

using approval::FieldValueRows;

// The limit applies to a flow's own conditions in TAW027, so a list of three is refused. Path
// condition fields in TAW029 are not limited by it.
constexpr int MaxFlowConditions = 2;

// The call's object after its set-up right is checked.
int checkedObject(const ProcedureCall& call)
{
    const int objectNo = intParam(call, "@ObjectNo");
    // The handlers below call this before they read or write a definition row, so a refusal ends
    // the call before anything is changed.
    requireSetupRight(call, objectNo);
    return objectNo;
}

// The flow of the object named by @GroupingNo; raises when the object has no such flow.
QString checkedFlow(const ProcedureCall& call, int objectNo)
{
    const QString flow = textParam(call, "@GroupingNo").trimmed();
    // The flow is matched together with the object, so the number of another object's flow is
    // refused too. That matters because several later statements address flow rows by GroupingNo
    // alone.
    if (!ProcSql(call.connection())
             .scalar(QStringLiteral("SELECT 1 FROM TAW026 WHERE ObjectNo = ? AND GroupingNo = ?"), {objectNo, flow}))
        throw EDatabaseError(QStringLiteral("审批流程“%1”不存在。").arg(flow));
    return flow;
}

// The path of the object; raises when the object has none of that number.
int checkedPath(db::Connection& c, int objectNo, int path)
{
    // A path has no header row of its own: it exists as long as at least one TAQ014 condition row
    // carries its number.
    if (!ProcSql(c).scalar(QStringLiteral("SELECT 1 FROM TAQ014 WHERE ObjectNo = ? AND CondGroupNo = ?"), {objectNo, path}))
        throw EDatabaseError(QStringLiteral("审批路径“%1”不存在。").arg(path));
    return path;
}

// A condition value as the engine will read it: refused now rather than when a bill is saved.
QString checkedValue(const QString& text)
{
    // The parsed result is dropped; the call is made for the error it raises on a text it cannot
    // read. The text itself is stored unchanged.
    approval::parseConditionValue(text);
    return text;
}

// Empties a node, or only the part that loginCondition selects. That condition is pasted into the
// statement as it stands, so it must be a constant of the code, with its values passed through
// loginArgs, as in "LoginID = ?" with {login}.
void removeNodeRows(ProcSql& sql, int objectNo, int path, int level, const char* loginCondition = nullptr,
                    std::initializer_list<Variant> loginArgs = {})
{
    // Approver rows and their extra conditions go together; if TAQ012 alone were cleared, the
    // TAW030 rows would apply again as soon as the same login came back to the node.
    for (const char* table : {"TAW030", "TAQ012"}) {
        QString text = QStringLiteral("DELETE FROM %1 WHERE ObjectNo = ? AND CondGroupNo = ? AND HandleNo = ?")
                           .arg(QString::fromLatin1(table));
        std::vector<Variant> args{objectNo, path, level};
        if (loginCondition) {
            text += QStringLiteral(" AND ") + QString::fromLatin1(loginCondition);
            // The extra values follow the three key values because the condition's placeholders
            // come last in the text.
            args.insert(args.end(), loginArgs.begin(), loginArgs.end());
        }
        sql.execute(text, std::span<const Variant>(args));
    }
}

// The approver joins the node after those it has (ListSn orders a node's approvers).
void addApprover(ProcSql& sql, int objectNo, int path, int level, int login)
{
    // An approver already on the node is left alone and keeps its ListSn, so callers may pass
    // logins that are already stored.
    if (sql.scalar(QStringLiteral("SELECT 1 FROM TAQ012 WHERE ObjectNo = ? AND CondGroupNo = ? AND HandleNo = ? AND LoginID = ?"),
                   {objectNo, path, level, login}))
        return;
    // MAX over an empty node is NULL, which counts as 0, so the first approver gets ListSn 1. With
    // 1, 2 and 5 stored the next one gets 6: gaps are not filled.
    const std::optional<Variant> last = sql.scalar(
        QStringLiteral("SELECT MAX(ListSn) FROM TAQ012 WHERE ObjectNo = ? AND CondGroupNo = ? AND HandleNo = ?"), {objectNo, path, level});
    const int next = (last && !last->isNull() ? last->toInt() : 0) + 1;
    sql.execute(QStringLiteral("INSERT INTO TAQ012 (LoginID, ObjectNo, HandleNo, CondGroupNo, ListSn) VALUES (?, ?, ?, ?, ?)"),
                {login, objectNo, level, path, next});
}

// The levels marked as needing no approval on the flow's paths (one path when given).
void markNoApproval(db::Connection& c, int objectNo, const QString& flow, const std::vector<int>& levels,
                    std::optional<int> onlyPath)
{
    // With nothing to mark this returns quietly, so callers may pass an empty level list without a
    // test of their own.
    if (objectNo <= 0 || flow.isEmpty() || levels.empty()) return;
    ProcSql sql(c);
    // Without a given path the marking covers the paths the flow has at this moment; paths added
    // later are handled by addPath.
    const std::vector<int> paths = onlyPath ? std::vector<int>{*onlyPath} : pathsOf(c, objectNo, flow);
    for (int path : paths)
        for (int level : levels) {
            // The node is emptied first so that -1 stands alone on it. Approvers and extra
            // conditions stored there are lost. For levels 3 and 4 on paths 10 and 11, four nodes
            // end up holding just -1.
            removeNodeRows(sql, objectNo, path, level);
            addApprover(sql, objectNo, path, level, -1);
        }
}

// Adds a flow or renames one, and returns its number, which a caller needs for the rows that hang
// on a new flow.
QString saveFlow(db::Connection& c, int objectNo, QString number, const QString& rawName)
{
    const QString name = rawName.trimmed();
    if (name.isEmpty()) throw EDatabaseError(QStringLiteral("审批流程名称不能为空。"));
    number = number.trimmed();
    // An empty number and "-1" both ask for a new flow; another number must name a flow of this
    // object.
    const bool adding = number.isEmpty() || number == u"-1";
    ProcSql sql(c);
    if (!adding && !sql.scalar(QStringLiteral("SELECT 1 FROM TAW026 WHERE ObjectNo = ? AND GroupingNo = ?"), {objectNo, number}))
        throw EDatabaseError(QStringLiteral("审批流程“%1”不存在。").arg(number));
    // Names are unique within one object, so two objects may each have a flow of the same name.
    // Leaving out the flow's own number lets a flow be saved again under its unchanged name.
    if (sql.scalar(QStringLiteral("SELECT 1 FROM TAW026 WHERE ObjectNo = ? AND GroupingName = ? AND GroupingNo <> ?"),
                   {objectNo, name, adding ? QString() : number}))
        throw EDatabaseError(QStringLiteral("审批流程名称“%1”已存在。").arg(name));
    // A drawn number is skipped while a flow of any object holds it. The test leaves out the
    // object because TAW027, TAW028 and TAW029 rows are tied to their flow by GroupingNo alone.
    if (adding) {
        // Flows written before the counter (an imported account set) keep their numbers.
        do number = QString::number(drawCounter(c, QStringLiteral("TAW026")));
        while (sql.scalar(QStringLiteral("SELECT 1 FROM TAW026 WHERE GroupingNo = ?"), {number}));
        sql.execute(QStringLiteral("INSERT INTO TAW026 (ObjectNo, GroupingNo, GroupingName) VALUES (?, ?, ?)"),
                    {objectNo, number, name});
    } else {
        // A rename touches the name only; the number stays, so paths, levels and conditions remain
        // attached.
        sql.execute(QStringLiteral("UPDATE TAW026 SET GroupingName = ? WHERE ObjectNo = ? AND GroupingNo = ?"),
                    {name, objectNo, number});
    }
    return number;
}

// The flow's flow conditions (TAW027) or path condition fields (TAW029)
// become the list; an approver's extra condition on a field the list now
// takes is dropped.
void saveFlowFields(db::Connection& c, int objectNo, const QString& flow, bool fixed, const QStringList& fields)
{
    const std::vector<ConditionField> known = conditionFields(c, objectNo, true);
    // The returned field is ignored; the call raises on a name that is not among the object's
    // fields in use. The whole list is checked before the first row changes.
    for (const QString& f : fields) conditionField(known, f);
    if (fixed && fields.size() > MaxFlowConditions)
        throw EDatabaseError(QStringLiteral("一个审批流程最多设置%1个流程条件。").arg(MaxFlowConditions));
    // The table name is one of two constants, which is why it may be put into the statements below
    // with arg.
    const QString table = fixed ? QStringLiteral("TAW027") : QStringLiteral("TAW029");
    ProcSql sql(c);
    // Only rows missing from the new list are deleted, rather than all of them, so a field that
    // stays keeps its row and, in TAW027, its CondValue. With A and B stored and B and C given, A
    // goes, B is untouched and C is inserted. Case is ignored when names are compared.
    for (const QString& stored : flowFields(c, flow, fixed))
        if (!fields.contains(stored, Qt::CaseInsensitive))
            sql.execute(QStringLiteral("DELETE FROM %1 WHERE GroupingNo = ? AND CondField = ?").arg(table), {flow, stored});
    for (const QString& f : fields) {
        // This runs for each listed field, including those stored before. The path subquery limits
        // it to this flow, so extra conditions on the object's other flows survive.
        sql.execute(QStringLiteral("DELETE FROM TAW030 WHERE ObjectNo = ? AND CondField = ? AND CondGroupNo IN "
                                   "(SELECT CondGroupNo FROM TAQ014 WHERE GroupingNo = ?)"),
                    {objectNo, f, flow});
        if (!sql.scalar(QStringLiteral("SELECT 1 FROM %1 WHERE GroupingNo = ? AND CondField = ?").arg(table), {flow, f}))
            sql.execute(QStringLiteral("INSERT INTO %1 (GroupingNo, CondField) VALUES (?, ?)").arg(table), {flow, f});
    }
}

// Each row's value becomes the flow condition's and that of every path of the flow.
void saveFlowValues(db::Connection& c, const QString& flow, const FieldValueRows& rows)
{
    ProcSql sql(c);
    for (const auto& row : rows) {
        // The value is parsed before the row's first write, and the same text then goes to the
        // flow and its paths.
        const QString value = checkedValue(row.second);
        // An update that hits no row means the flow has no such condition yet, so one is inserted.
        if (sql.execute(QStringLiteral("UPDATE TAW027 SET CondValue = ? WHERE GroupingNo = ? AND CondField = ?"),
                        {value, flow, row.first}) == 0)
            sql.execute(QStringLiteral("INSERT INTO TAW027 (GroupingNo, CondField, CondValue) VALUES (?, ?, ?)"),
                        {flow, row.first, value});
        // The flow's value overwrites what a path held for the field. It is an update only: a path
        // without a row for the field does not gain one.
        sql.execute(QStringLiteral("UPDATE TAQ014 SET CondFieldValue = ? WHERE GroupingNo = ? AND CondField = ?"),
                    {value, flow, row.first});
    }
}

// The flow passes the listed levels; those outside it need no approval on its paths.
void saveFlowLevels(db::Connection& c, int objectNo, const QString& flow, const std::vector<int>& outside,
                    const std::vector<int>& inFlow)
{
    ProcSql sql(c);
    // Levels that left the flow are removed and the missing ones added below, so saving the same
    // list twice changes nothing in TAW028. With 1 and 2 stored and 2 and 3 given, 1 is deleted
    // and 3 inserted.
    for (int stored : flowLevels(c, flow))
        if (std::find(inFlow.begin(), inFlow.end(), stored) == inFlow.end())
            sql.execute(QStringLiteral("DELETE FROM TAW028 WHERE GroupingNo = ? AND HandleNo = ?"), {flow, stored});
    for (int level : inFlow)
        if (!sql.scalar(QStringLiteral("SELECT 1 FROM TAW028 WHERE GroupingNo = ? AND HandleNo = ?"), {flow, level}))
            sql.execute(QStringLiteral("INSERT INTO TAW028 (GroupingNo, HandleNo) VALUES (?, ?)"), {flow, level});
    // The outside levels are taken from the caller, not worked out from inFlow. Nodes at the
    // flow's own levels keep whatever approvers they have.
    markNoApproval(c, objectNo, flow, outside, std::nullopt);
}

// Common ending of the writes: return value 0 and no result set. Failures do not come here; they
// leave as exceptions.
std::unique_ptr<db::Cursor> done(const ProcedureCall& call)
{
    call.setReturnValue(0);
    return nullptr;
}

std::unique_ptr<db::Cursor> saveExamineFlow(const ProcedureCall& call)
{
    const int objectNo = checkedObject(call);
    // @GroupingNo works in both directions: the caller's number, or -1 for a new flow, goes in,
    // and the saved flow's number comes out.
    call.param(QStringLiteral("@GroupingNo")).value =
        saveFlow(call.connection(), objectNo, textParam(call, "@GroupingNo"), textParam(call, "@GroupingName"));
    return done(call);
}

// The flow dialog's OK: the flow, its path condition fields (when given), its
// flow conditions with their values (when given) and its levels, together.
std::unique_ptr<db::Cursor> saveFlowDefinition(const ProcedureCall& call)
{
    db::Connection& c = call.connection();
    const int objectNo = checkedObject(call);
    // The flow is saved first because the steps below store rows under its number, which for a new
    // flow is drawn only here.
    const QString flow = saveFlow(c, objectNo, textParam(call, "@GroupingNo"), textParam(call, "@GroupingName"));
    // The flag tells "no change" from "no fields": with the flag set, an empty list deletes the
    // flow's path condition fields; without it they are left as they are.
    if (intParam(call, "@WithPathFields")) saveFlowFields(c, objectNo, flow, false, commaList(textParam(call, "@PathFields")));
    if (intParam(call, "@WithFlowConditions")) {
        const FieldValueRows rows = approval::fieldValueRowsFromText(textParam(call, "@FlowConditions"));
        QStringList fields;
        for (const auto& row : rows) fields << row.first;
        // Fields go before values: this step checks the names and the limit and removes dropped
        // conditions, so saveFlowValues then writes only to accepted fields.
        saveFlowFields(c, objectNo, flow, true, fields);
        saveFlowValues(c, flow, rows);
    }
    // An entry that is not a number would be reported under the label given here, since the two
    // lists arrive as text.
    saveFlowLevels(c, objectNo, flow, integerList(textParam(call, "@OutsideLevels"), QStringLiteral("审批层次")),
                   integerList(textParam(call, "@FlowLevels"), QStringLiteral("审批层次")));
    call.param(QStringLiteral("@GroupingNo")).value = flow;
    return done(call);
}

std::unique_ptr<db::Cursor> saveFlowConditionFields(const ProcedureCall& call)
{
    const int objectNo = checkedObject(call);
    // A nonzero @Fixed selects the flow conditions, with their limit; zero selects the path
    // condition fields.
    saveFlowFields(call.connection(), objectNo, checkedFlow(call, objectNo), intParam(call, "@Fixed") != 0,
                   commaList(textParam(call, "@FieldList")));
    return done(call);
}

std::unique_ptr<db::Cursor> saveFlowConditionValues(const ProcedureCall& call)
{
    const int objectNo = checkedObject(call);
    const QString flow = checkedFlow(call, objectNo);
    const FieldValueRows rows = approval::fieldValueRowsFromText(textParam(call, "@Rows"));
    const std::vector<ConditionField> known = conditionFields(call.connection(), objectNo, true);
    // saveFlowValues inserts a missing condition row without looking at its name, so unknown
    // fields have to be refused here, before the first write.
    for (const auto& row : rows) conditionField(known, row.first);
    saveFlowValues(call.connection(), flow, rows);
    return done(call);
}

std::unique_ptr<db::Cursor> saveFlowLevelsCall(const ProcedureCall& call)
{
    const int objectNo = checkedObject(call);
    // checkedFlow is needed because the TAW028 statements use the flow number without the object.
    saveFlowLevels(call.connection(), objectNo, checkedFlow(call, objectNo),
                   integerList(textParam(call, "@OutsideLevels"), QStringLiteral("审批层次")),
                   integerList(textParam(call, "@FlowLevels"), QStringLiteral("审批层次")));
    return done(call);
}

std::unique_ptr<db::Cursor> markNoApprovalCall(const ProcedureCall& call)
{
    const int objectNo = checkedObject(call);
    const QString flow = textParam(call, "@GroupingNo").trimmed();
    const QString path = textParam(call, "@CondGroupNo").trimmed();
    // An empty path text means all paths of the flow, and a number limits the marking to that one
    // path. An empty flow or level list ends in markNoApproval without a change.
    markNoApproval(call.connection(), objectNo, flow, integerList(textParam(call, "@LevelList"), QStringLiteral("审批层次")),
                   path.isEmpty() ? std::nullopt : std::optional<int>(integerOf(path, QStringLiteral("审批路径"))));
    return done(call);
}

// A new path of the flow: the source path's conditions (a blank one of every
// condition field for -1), a flow condition's value winning; the levels in use
// the flow does not pass need no approval on it. -1 when there is no field.
std::unique_ptr<db::Cursor> addPath(const ProcedureCall& call)
{
    db::Connection& c = call.connection();
    const int objectNo = checkedObject(call);
    const QString flow = checkedFlow(call, objectNo);
    const int source = intParam(call, "@SourceCondGroupNo");
    ProcSql sql(c);
    FieldValueRows template_;
    // Source -1 starts from the object's fields in use with empty values, so the new path covers
    // each of them without restriction.
    if (source == -1) {
        for (const ConditionField& f : conditionFields(c, objectNo, true)) template_.emplace_back(f.field, QString());
    } else {
        // Reading by ID keeps the source's row order in the copy. Only conditions are copied; the
        // source's approvers stay behind.
        auto rows = sql.open(QStringLiteral("SELECT CondField, CondFieldValue FROM TAQ014 WHERE ObjectNo = ? AND "
                                            "CondGroupNo = ? ORDER BY ID"),
                             {objectNo, source});
        while (rows->next()) template_.emplace_back(rows->getString(0).trimmed(), rows->getString(1));
    }
    // The output is set to -1 before the early exit, so a caller can tell "no path made" from a
    // real number. It is replaced only once the path is complete.
    call.param(QStringLiteral("@CondGroupNo")).value = -1;
    if (template_.empty()) return done(call);
    int path = 0;
    // The counter may be behind numbers already stored, so drawing goes on until one is free. The
    // test covers all objects, not just this one.
    do path = int(drawCounter(c, QStringLiteral("TAQ014")));
    while (sql.scalar(QStringLiteral("SELECT 1 FROM TAQ014 WHERE CondGroupNo = ?"), {path}));
    for (const auto& row : template_) {
        // If the source holds x for a field and the flow fixes it to y, the new path stores y. The
        // flow's value is looked up for the template's fields only, so a flow condition outside
        // the template adds no row.
        const std::optional<Variant> fixed = sql.scalar(
            QStringLiteral("SELECT CondValue FROM TAW027 WHERE GroupingNo = ? AND CondField = ?"), {flow, row.first});
        sql.execute(QStringLiteral("INSERT INTO TAQ014 (ObjectNo, CondField, CondGroupNo, GroupingNo, CondFieldValue) "
                                   "VALUES (?, ?, ?, ?, ?)"),
                    {objectNo, row.first, path, flow, fixed ? fixed->toString() : row.second});
    }
    const std::vector<int> inFlow = flowLevels(c, flow);
    // A flow with no listed levels is taken as not restricted. Without this test each active level
    // would count as outside and be marked as needing no approval.
    if (!inFlow.empty()) {
        std::vector<int> outside = activeLevels(c, objectNo, textParam(call, "@PrdNo").remove(u'\'').trimmed());
        // With active levels 1 to 4 and a flow that passes 1 and 3, levels 2 and 4 remain and get
        // the -1 mark on the new path. Existing paths are not touched.
        std::erase_if(outside, [&](int level) { return std::find(inFlow.begin(), inFlow.end(), level) != inFlow.end(); });
        markNoApproval(c, objectNo, flow, outside, path);
    }
    call.param(QStringLiteral("@CondGroupNo")).value = path;
    return done(call);
}

std::unique_ptr<db::Cursor> savePathCondition(const ProcedureCall& call)
{
    db::Connection& c = call.connection();
    const int objectNo = checkedObject(call);
    const QString flow = checkedFlow(call, objectNo);
    const int path = intParam(call, "@CondGroupNo");
    // The name is copied out within this statement because conditionField returns a reference into
    // the temporary field list, which is gone afterwards. An unknown field raises, and the stored
    // spelling is used from here on.
    const QString field = conditionField(conditionFields(c, objectNo, true), textParam(call, "@CondField")).field;
    const QString value = checkedValue(textParam(call, "@CondFieldValue"));
    ProcSql sql(c);
    // The flow number plays no part in the update; it is needed only for the insert, when the path
    // has no row for the field yet.
    if (sql.execute(QStringLiteral("UPDATE TAQ014 SET CondFieldValue = ? WHERE ObjectNo = ? AND CondGroupNo = ? AND CondField = ?"),
                    {value, objectNo, path, field}) == 0)
        sql.execute(QStringLiteral("INSERT INTO TAQ014 (ObjectNo, CondField, CondGroupNo, CondFieldValue, GroupingNo) "
                                   "VALUES (?, ?, ?, ?, ?)"),
                    {objectNo, field, path, value, flow});
    return done(call);
}

std::unique_ptr<db::Cursor> deletePath(const ProcedureCall& call)
{
    const int objectNo = checkedObject(call);
    const int path = intParam(call, "@CondGroupNo");
    ProcSql sql(call.connection());
    // All three tables carry the object and path as plain columns, so one statement serves them. A
    // path that does not exist deletes nothing and still returns 0; the flow itself stays.
    for (const char* table : {"TAQ014", "TAW030", "TAQ012"})
        sql.execute(QStringLiteral("DELETE FROM %1 WHERE ObjectNo = ? AND CondGroupNo = ?").arg(QString::fromLatin1(table)),
                    {objectNo, path});
    return done(call);
}

std::unique_ptr<db::Cursor> deleteFlow(const ProcedureCall& call)
{
    const int objectNo = checkedObject(call);
    const QString flow = textParam(call, "@GroupingNo").trimmed();
    ProcSql sql(call.connection());
    // Deleting a flow that is not there counts as done, not as an error. The test also protects
    // the second loop, which deletes by flow number alone and must not reach another object's
    // flow.
    if (!sql.scalar(QStringLiteral("SELECT 1 FROM TAW026 WHERE ObjectNo = ? AND GroupingNo = ?"), {objectNo, flow}))
        return done(call);
    // These two tables do not hold the flow number, so their rows are found through the flow's
    // paths in TAQ014. That is why this loop must run before the next one: once TAQ014 is cleared,
    // the subquery would find no paths and the approvers would remain.
    for (const char* table : {"TAW030", "TAQ012"})
        sql.execute(QStringLiteral("DELETE FROM %1 WHERE ObjectNo = ? AND CondGroupNo IN (SELECT CondGroupNo FROM TAQ014 "
                                   "WHERE ObjectNo = ? AND GroupingNo = ?)")
                        .arg(QString::fromLatin1(table)),
                    {objectNo, objectNo, flow});
    // The remaining tables are keyed by the flow number, and the flow's own TAW026 row goes last.
    for (const char* table : {"TAQ014", "TAW028", "TAW027", "TAW029", "TAW026"})
        sql.execute(QStringLiteral("DELETE FROM %1 WHERE GroupingNo = ?").arg(QString::fromLatin1(table)), {flow});
    return done(call);
}

// The node's approvers become the list (-1 alone: no approval needed; empty: none).
std::unique_ptr<db::Cursor> saveApprovers(const ProcedureCall& call)
{
    db::Connection& c = call.connection();
    const int objectNo = checkedObject(call);
    const int path = checkedPath(c, objectNo, intParam(call, "@CondGroupNo"));
    const int level = intParam(call, "@HandleNo");
    const std::vector<int> logins = integerList(textParam(call, "@LoginList"), QStringLiteral("审批人"));
    // -1 means that nobody has to approve, so it is accepted only as the single entry of the list.
    if (logins.size() > 1 && std::find(logins.begin(), logins.end(), -1) != logins.end())
        throw EDatabaseError(QStringLiteral("“无需审批”的结点不能再有审批人。"));
    ProcSql sql(c);
    // All logins are checked before the first change. -1 is skipped because it is a mark and not a
    // login to be found in TAQ005.
    for (int login : logins)
        if (login != -1 && !sql.scalar(QStringLiteral("SELECT 1 FROM TAQ005 WHERE LoginID = ?"), {login}))
            throw EDatabaseError(QStringLiteral("审批人“%1”不存在。").arg(login));
    // The stored approvers are compared with the new list instead of being replaced outright, so
    // those who stay keep their ListSn and extra conditions. With 5 and 7 stored and 7 and 9
    // given, 5 is removed, 7 is untouched and 9 follows it.
    auto stored = sql.open(QStringLiteral("SELECT DISTINCT LoginID FROM TAQ012 WHERE ObjectNo = ? AND CondGroupNo = ? AND HandleNo = ?"),
                           {objectNo, path, level});
    std::vector<int> dropped;
    while (stored->next())
        if (const int login = int(stored->getInt64(0)); std::find(logins.begin(), logins.end(), login) == logins.end())
            dropped.push_back(login);
    // The logins to drop are collected first and the cursor released, so no rows are deleted while
    // the same table is still being read.
    stored.reset();
    // A stored -1 is dropped this way as well when real approvers are given, because it is then
    // missing from the list.
    for (int login : dropped) removeNodeRows(sql, objectNo, path, level, "LoginID = ?", {login});
    for (int login : logins) addApprover(sql, objectNo, path, level, login);
    return done(call);
}

// The batch approver window: per node ("path.level") whether the operator approves it.
std::unique_ptr<db::Cursor> saveApproverBatch(const ProcedureCall& call)
{
    db::Connection& c = call.connection();
    const int objectNo = checkedObject(call);
    const int login = intParam(call, "@LoginID");
    ProcSql sql(c);
    for (const auto& node : approval::fieldValueRowsFromText(textParam(call, "@Nodes"))) {
        // The key holds path and level with a dot between: "12.3" is path 12, level 3. Fewer or
        // more parts are refused.
        const QStringList key = node.first.split(u'.');
        if (key.size() != 2) throw EDatabaseError(QStringLiteral("审批结点“%1”的格式错误。").arg(node.first));
        const int path = checkedPath(c, objectNo, integerOf(key[0], QStringLiteral("审批路径")));
        const int level = integerOf(key[1], QStringLiteral("审批层次"));
        if (node.second.trimmed() == u"T") {
            // The no-approval mark has to go before a real approver joins, since both on one node
            // would contradict each other.
            sql.execute(QStringLiteral("DELETE FROM TAQ012 WHERE ObjectNo = ? AND CondGroupNo = ? AND HandleNo = ? AND LoginID = -1"),
                        {objectNo, path, level});
            addApprover(sql, objectNo, path, level, login);
        } else {
            // A value other than "T" takes the operator off the node, together with the extra
            // conditions. Other approvers are not affected, and the node may end up empty.
            removeNodeRows(sql, objectNo, path, level, "LoginID = ?", {login});
        }
    }
    return done(call);
}

// An approver's extra conditions of a node become the rows (a field with an
// empty value has none); an approver with conditions approves the node.
std::unique_ptr<db::Cursor> saveApproverConditions(const ProcedureCall& call)
{
    db::Connection& c = call.connection();
    const int objectNo = checkedObject(call);
    const int path = checkedPath(c, objectNo, intParam(call, "@CondGroupNo"));
    const int level = intParam(call, "@HandleNo");
    const int login = intParam(call, "@LoginID");
    const FieldValueRows rows = approval::fieldValueRowsFromText(textParam(call, "@Rows"));
    ProcSql sql(c);
    const std::optional<Variant> flow =
        sql.scalar(QStringLiteral("SELECT GroupingNo FROM TAQ014 WHERE ObjectNo = ? AND CondGroupNo = ?"), {objectNo, path});
    // The path's flow decides which fields an approver may be tested on: the same list that
    // approverConditions shows.
    const std::vector<ConditionField> allowed = extraConditionFields(c, objectNo, flow ? flow->toString().trimmed() : QString());
    const QString node = QStringLiteral("ObjectNo = ? AND CondGroupNo = ? AND HandleNo = ? AND LoginID = ?");
    // The approver's old conditions are deleted and the given rows inserted afresh. The number
    // deleted is kept, because the step after the loop depends on it.
    int64_t changed = sql.execute(QStringLiteral("DELETE FROM TAW030 WHERE ") + node, {objectNo, path, level, login});
    for (const auto& row : rows) {
        // The name is checked before the empty value is skipped, so an unknown field is refused
        // even when its row carries nothing to store.
        const QString field = conditionField(allowed, row.first).field;
        if (row.second.trimmed().isEmpty()) continue;
        sql.execute(QStringLiteral("INSERT INTO TAW030 (ObjectNo, HandleNo, CondGroupNo, LoginID, CondField, CondFieldValue) "
                                   "VALUES (?, ?, ?, ?, ?, ?)"),
                    {objectNo, level, path, login, field, checkedValue(row.second)});
        ++changed;
    }
    // Rows with only empty values still make the login an approver, and so does clearing
    // conditions it had. Only a call with no rows for a login without stored conditions leaves the
    // node as it was.
    if (!rows.empty() || changed > 0) {
        // The approver is about to join, so the no-approval mark may not stay beside it.
        sql.execute(QStringLiteral("DELETE FROM TAQ012 WHERE ObjectNo = ? AND CondGroupNo = ? AND HandleNo = ? AND LoginID = -1"),
                    {objectNo, path, level});
        addApprover(sql, objectNo, path, level, login);
    }
    return done(call);
}

// The source path's values of the fields become the target path's.
std::unique_ptr<db::Cursor> pasteConditions(const ProcedureCall& call)
{
    db::Connection& c = call.connection();
    const int objectNo = checkedObject(call);
    const QString flow = checkedFlow(call, objectNo);
    const QStringList fields = commaList(textParam(call, "@FieldList"));
    // Source and target arrive as text so that an empty one can be told from a number and answered
    // with its own message.
    const QString sourceText = textParam(call, "@SourceCondGroupNo").trimmed();
    if (fields.isEmpty() || sourceText.isEmpty()) throw EDatabaseError(QStringLiteral("没有待复制的条件！"));
    const QString targetText = textParam(call, "@TargetCondGroupNo").trimmed();
    if (targetText.isEmpty()) throw EDatabaseError(QStringLiteral("没有待粘贴的记录！"));
    const int source = integerOf(sourceText, QStringLiteral("审批路径"));
    const int target = checkedPath(c, objectNo, integerOf(targetText, QStringLiteral("审批路径")));
    ProcSql sql(c);
    // The source is tested separately from checkedPath to give the message for missing copy data;
    // it may lie in another flow of the same object.
    if (!sql.scalar(QStringLiteral("SELECT 1 FROM TAQ014 WHERE ObjectNo = ? AND CondGroupNo = ?"), {objectNo, source}))
        throw EDatabaseError(QStringLiteral("没有待复制的数据！"));
    for (const QString& field : fields) {
        // A field the source path has no row for is pasted as an empty value, so the target's old
        // value does not survive.
        const std::optional<Variant> value = sql.scalar(
            QStringLiteral("SELECT CondFieldValue FROM TAQ014 WHERE ObjectNo = ? AND CondGroupNo = ? AND CondField = ?"),
            {objectNo, source, field});
        const QString v = value ? value->toString() : QString();
        // The target's row is overwritten if it has one. Otherwise a row is added under
        // @GroupingNo, the flow checked at the start.
        if (sql.execute(QStringLiteral("UPDATE TAQ014 SET CondFieldValue = ? WHERE ObjectNo = ? AND CondGroupNo = ? AND CondField = ?"),
                        {v, objectNo, target, field}) == 0)
            sql.execute(QStringLiteral("INSERT INTO TAQ014 (ObjectNo, CondField, CondGroupNo, CondFieldValue, GroupingNo) "
                                       "VALUES (?, ?, ?, ?, ?)"),
                        {objectNo, field, target, v, flow});
    }
    return done(call);
}

// The source path's approvers (and their extra conditions) of the levels
// replace the target path's.
std::unique_ptr<db::Cursor> pasteApprovers(const ProcedureCall& call)
{
    db::Connection& c = call.connection();
    const int objectNo = checkedObject(call);
    const QString sourceText = textParam(call, "@SourceCondGroupNo").trimmed();
    const std::vector<int> levels = integerList(textParam(call, "@LevelList"), QStringLiteral("审批层次"));
    if (levels.empty() || sourceText.isEmpty()) throw EDatabaseError(QStringLiteral("没有待复制的审批人！"));
    const QString targetText = textParam(call, "@TargetCondGroupNo").trimmed();
    if (targetText.isEmpty()) throw EDatabaseError(QStringLiteral("没有待粘贴的记录！"));
    const int source = integerOf(sourceText, QStringLiteral("审批路径"));
    const int target = checkedPath(c, objectNo, integerOf(targetText, QStringLiteral("审批路径")));
    ProcSql sql(c);
    for (int level : levels) {
        // The target node is emptied even when the source has no approvers at that level, so the
        // paste can leave it empty. Levels not in the list keep their approvers.
        removeNodeRows(sql, objectNo, target, level);
        // The first placeholder replaces the path number in the copied rows; the other three pick
        // the source node. Inserting by ID keeps the approvers in the order in which pathGrid
        // lists them. A -1 mark is copied like an approver.
        sql.execute(QStringLiteral("INSERT INTO TAQ012 (LoginID, ObjectNo, HandleNo, CondGroupNo) SELECT LoginID, ObjectNo, "
                                   "HandleNo, ? FROM TAQ012 WHERE ObjectNo = ? AND CondGroupNo = ? AND HandleNo = ? ORDER BY ID"),
                    {target, objectNo, source, level});
        // The extra conditions follow their approvers under the same logins, so the pasted node
        // tests bills as the source node does.
        sql.execute(QStringLiteral("INSERT INTO TAW030 (ObjectNo, HandleNo, CondGroupNo, LoginID, CondField, CondFieldValue) "
                                   "SELECT ObjectNo, HandleNo, ?, LoginID, CondField, CondFieldValue FROM TAW030 WHERE "
                                   "ObjectNo = ? AND CondGroupNo = ? AND HandleNo = ? ORDER BY ID"),
                    {target, objectNo, source, level});
    }
    return done(call);
}

// Rows (field, "1" or "0"): whether each condition field may be used.
std::unique_ptr<db::Cursor> saveConditionStates(const ProcedureCall& call)
{
    const int objectNo = checkedObject(call);
    ProcSql sql(call.connection());
    // Only the text "1" switches a field on; another value, an empty one included, switches it
    // off. A name the object does not have updates no row and raises nothing.
    for (const auto& row : approval::fieldValueRowsFromText(textParam(call, "@Rows")))
        sql.execute(QStringLiteral("UPDATE TAQ013 SET StartState = ? WHERE ObjectNo = ? AND CondField = ?"),
                    {row.second.trimmed() == u"1" ? 1 : 0, objectNo, row.first});
    return done(call);
}

// The object's condition fields in the order given: Sn 1, 2, ... (fields not
// of the object change nothing).
std::unique_ptr<db::Cursor> saveConditionOrder(const ProcedureCall& call)
{
    const int objectNo = checkedObject(call);
    ProcSql sql(call.connection());
    int sn = 0;
    // The number goes up for each name in the list, matched or not. For A, X, B with X not among
    // the object's fields, A gets 1 and B gets 3: the order holds, with a gap. Fields left out of
    // the list keep their old Sn.
    for (const QString& field : fromCommaText(textParam(call, "@FieldList")))
        sql.execute(QStringLiteral("UPDATE TAQ013 SET Sn = ? WHERE ObjectNo = ? AND CondField = ?"), {++sn, objectNo, field.trimmed()});
    return done(call);
}

// Rows (level, comma text of its own name and "1"/"0" in use) of the object's kind.
std::unique_ptr<db::Cursor> saveLevels(const ProcedureCall& call)
{
    db::Connection& c = call.connection();
    const int objectNo = checkedObject(call);
    // Levels belong to the bill kind, not the object, so a change here also applies to other
    // objects that share the kind.
    const QString kind = kindOfObject(c, objectNo);
    ProcSql sql(c);
    for (const auto& row : approval::fieldValueRowsFromText(textParam(call, "@Rows"))) {
        const int level = integerOf(row.first, QStringLiteral("审批层次"));
        // The row's value is itself a comma text: level 2 with "Manager,1" sets the name Manager
        // and puts the level in use. Exactly two parts are required.
        const QStringList v = fromCommaText(row.second);
        if (v.size() != 2) throw EDatabaseError(QStringLiteral("审批层次%1的格式错误。").arg(level));
        // Note the direction of StopUseState: 1 is in use and 0 is stopped. Levels are only
        // updated here, not created, so an update that finds no row raises.
        if (sql.execute(QStringLiteral("UPDATE TAW031 SET UserCustomName = ?, StopUseState = ? WHERE BlKindNo = ? AND LayNo = ?"),
                        {v[0].trimmed(), v[1].trimmed() == u"1" ? 1 : 0, kind, level}) == 0)
            throw EDatabaseError(QStringLiteral("单据种类“%1”没有审批层次%2。").arg(kind).arg(level));
    }
    return done(call);
}

// These two shorten the input declarations below; the default size of 20 is the one used for flow
// and path numbers passed as text.
ProcedureParameter text(const char* name, int size = 20) { return input(name, ftString, size); }
ProcedureParameter number(const char* name) { return input(name, ftInteger); }

} // namespace

// The handlers find their parameters by name, so a name changed here must be changed in the
// handler too. Their order in the list is independent of the order in which a handler reads them.
std::vector<ProcedureDefinition> approvalDefinitionWrites()
{
    // List parameters get this larger size because they carry whole sets of rows, names or numbers
    // in one text.
    constexpr int Long = 64000;
    std::vector<ProcedureDefinition> out;
    // @GroupingNo is declared as an output, yet saveExamineFlow reads it first, so the caller has
    // to fill it before the call.
    out.push_back({QStringLiteral("SaveExamineFlow"),
                   {returnValue(), number("@ObjectNo"), output("@GroupingNo", ftString, 20), text("@GroupingName", 100)},
                   saveExamineFlow});
    out.push_back({QStringLiteral("SaveExamineFlowDefinition"),
                   {returnValue(), number("@ObjectNo"), output("@GroupingNo", ftString, 20), text("@GroupingName", 100),
                    number("@WithPathFields"), text("@PathFields", Long), number("@WithFlowConditions"),
                    text("@FlowConditions", Long), text("@OutsideLevels", Long), text("@FlowLevels", Long)},
                   saveFlowDefinition});
    out.push_back({QStringLiteral("SaveExamineFlowConditionFields"),
                   {returnValue(), number("@ObjectNo"), text("@GroupingNo"), number("@Fixed"), text("@FieldList", Long)},
                   saveFlowConditionFields});
    out.push_back({QStringLiteral("SaveExamineFlowConditionValues"),
                   {returnValue(), number("@ObjectNo"), text("@GroupingNo"), text("@Rows", Long)},
                   saveFlowConditionValues});
    out.push_back({QStringLiteral("SaveExamineFlowLevels"),
                   {returnValue(), number("@ObjectNo"), text("@GroupingNo"), text("@OutsideLevels", Long),
                    text("@FlowLevels", Long)},
                   saveFlowLevelsCall});
    // @CondGroupNo is text here, unlike in most entries below, so that it can be left empty to
    // mean all paths of the flow.
    out.push_back({QStringLiteral("MarkExamineNoApproval"),
                   {returnValue(), number("@ObjectNo"), text("@GroupingNo"), text("@LevelList", Long), text("@CondGroupNo")},
                   markNoApprovalCall});
    // Here @CondGroupNo is purely a result: the new path's number, or -1 when no path was made.
    out.push_back({QStringLiteral("AddExaminePath"),
                   {returnValue(), text("@PrdNo", 200), number("@ObjectNo"), number("@SourceCondGroupNo"),
                    text("@GroupingNo"), output("@CondGroupNo", ftInteger)},
                   addPath});
    out.push_back({QStringLiteral("SaveExaminePathCondition"),
                   {returnValue(), number("@ObjectNo"), text("@GroupingNo"), text("@CondFieldValue", 4000),
                    text("@CondField", 50), number("@CondGroupNo")},
                   savePathCondition});
    out.push_back({QStringLiteral("DeleteExaminePath"), {returnValue(), number("@ObjectNo"), number("@CondGroupNo")}, deletePath});
    out.push_back({QStringLiteral("DeleteExamineFlow"), {returnValue(), number("@ObjectNo"), text("@GroupingNo")}, deleteFlow});
    out.push_back({QStringLiteral("SaveExamineApprovers"),
                   {returnValue(), number("@ObjectNo"), number("@HandleNo"), text("@LoginList", Long), number("@CondGroupNo")},
                   saveApprovers});
    out.push_back({QStringLiteral("SaveExamineApproverBatch"),
                   {returnValue(), number("@ObjectNo"), number("@LoginID"), text("@Nodes", Long)},
                   saveApproverBatch});
    out.push_back({QStringLiteral("SaveExamineApproverConditions"),
                   {returnValue(), number("@ObjectNo"), number("@LoginID"), number("@CondGroupNo"), number("@HandleNo"),
                    text("@Rows", Long)},
                   saveApproverConditions});
    // The path numbers are declared as text because pasteConditions answers an empty one with its
    // own message.
    out.push_back({QStringLiteral("PasteExamineConditions"),
                   {returnValue(), number("@ObjectNo"), text("@GroupingNo"), text("@TargetCondGroupNo"),
                    text("@FieldList", Long), text("@SourceCondGroupNo")},
                   pasteConditions});
    out.push_back({QStringLiteral("PasteExamineApprovers"),
                   {returnValue(), number("@ObjectNo"), text("@TargetCondGroupNo"), text("@LevelList", Long),
                    text("@SourceCondGroupNo")},
                   pasteApprovers});
    out.push_back({QStringLiteral("SaveExamineConditionStates"), {returnValue(), number("@ObjectNo"), text("@Rows", Long)},
                   saveConditionStates});
    out.push_back({QStringLiteral("SaveExamineConditionOrder"), {returnValue(), number("@ObjectNo"), text("@FieldList", Long)},
                   saveConditionOrder});
    out.push_back({QStringLiteral("SaveExamineLevels"), {returnValue(), number("@ObjectNo"), text("@Rows", Long)}, saveLevels});
    return out;
}

} // namespace orvia::procedures
