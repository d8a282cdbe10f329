// The reads of the approval definitions the set-up windows show: the path grid
// ("RAQ013;1"), a path's, a flow's and an approver's conditions ("RAQ014",
// "RAW027", "RAW030") and the display text of a condition value ("RAQ014_1").
// Their columns are typed also when no row comes back.
#include "database/procedures/approvalsetup/DefinitionProcedures.h"

#include "database/procedures/ProcedureSupport.h"
#include "database/procedures/approvalsetup/ConditionFields.h"
#include "database/procedures/approvalsetup/FlowDefinitions.h"
#include "platform/core/Exceptions.h"

#include <map>

namespace orvia::procedures {

namespace {

// This is the declared size of columns and parameters that hold condition texts, their display
// names, or joined approver and level lists.
constexpr int LongText = 4000;

// The order of these seven columns is a contract with referenceValues: conditionRows appends both
// by position, so a column added, dropped or moved here needs the same change there.
std::vector<db::ColumnInfo> referenceColumns()
{
    return {column("TAS002FieldType", ftString, 2),         column("RelevancyTableName", ftString, 50),
            column("RelevancyField", ftString, 50),         column("ListField", ftString, 50),
            column("RelevancyFieldParentno", ftString, 50), column("RelevancyFieldNopath", ftString, 50),
            column("RelevancyStopUseStateField", ftString, 50)};
}

// The values run in the order of referenceColumns, from the type to the stop column. Nothing
// matches them by name, so a swapped pair would put a value under the wrong heading.
std::vector<Variant> referenceValues(const ConditionField& f)
{
    return {f.type, f.relTable, f.relField, f.listField, f.parentNoField, f.noPathField, f.stopUseField};
}

// Rows of (CondField, CondFieldValue, CondFieldValueNm, FieldDisplayName, the
// reference columns) for the fields with their values.
std::unique_ptr<db::Cursor> conditionRows(db::Connection& connection, const std::vector<ConditionField>& fields,
                                          const QHash<QString, QString>& values)
{
    std::vector<db::ColumnInfo> columns{column("CondField", ftString, 50), column("CondFieldValue", ftString, LongText),
                                        column("CondFieldValueNm", ftString, LongText),
                                        column("FieldDisplayName", ftString, 100)};
    // The reference columns come after the four leading ones, and the row built below follows the
    // same order.
    for (db::ColumnInfo& c : referenceColumns()) columns.push_back(std::move(c));
    auto out = std::make_unique<RowsCursor>(std::move(columns));
    // The operators are loaded once, before the loop, and shared by the display texts of all the
    // fields.
    const auto operators = comparisonOperators(connection);
    for (const ConditionField& f : fields) {
        // A field without an entry in the hash yields an empty value, which conditionValueName
        // shows as "全部". Callers that want such fields left out must erase them before they call.
        const QString value = values.value(f.field);
        std::vector<Variant> row{f.field, value, conditionValueName(connection, f, value, operators), f.chsName};
        for (Variant& v : referenceValues(f)) row.push_back(std::move(v));
        out->addRow(std::move(row));
    }
    return out;
}

// A path is stored as one TAQ014 row per condition field, all with the same CondGroupNo; this
// folds them into field -> value text. Names are trimmed so that they match ConditionField::field,
// while values stay as stored. A second row for the same field would replace the first.
QHash<QString, QString> pathValues(db::Connection& connection, int objectNo, int path)
{
    QHash<QString, QString> out;
    auto rows = ProcSql(connection).open(
        QStringLiteral("SELECT CondField, CondFieldValue FROM TAQ014 WHERE ObjectNo = ? AND CondGroupNo = ?"), {objectNo, path});
    while (rows->next()) out.insert(rows->getString(0).trimmed(), rows->getString(1));
    return out;
}

// Path -1 stands for a path not yet stored: each field in use comes back with an empty value, as a
// blank form. For another number the list shrinks to the fields that have a row on that path.
std::unique_ptr<db::Cursor> pathConditions(const ProcedureCall& call)
{
    db::Connection& c = call.connection();
    const int objectNo = intParam(call, "@ObjectNo");
    const int path = intParam(call, "@CondGroupNo");
    std::vector<ConditionField> fields = conditionFields(c, objectNo, true);
    QHash<QString, QString> values;
    if (path != -1) {
        values = pathValues(c, objectNo, path);
        // The test is for a stored row, not for a filled value: a field stored with an empty text
        // stays in the list and reads "全部". A path without rows loses all fields and gives an
        // empty result with typed columns.
        std::erase_if(fields, [&](const ConditionField& f) { return !values.contains(f.field); });
    }
    call.setReturnValue(0);
    return conditionRows(c, fields, values);
}

// The flow's values are read first and then laid over the object's fields in use, so a TAW027 row
// whose field is no longer in use does not show up.
std::unique_ptr<db::Cursor> flowConditions(const ProcedureCall& call)
{
    db::Connection& c = call.connection();
    const QString flow = textParam(call, "@GroupingNo").trimmed();
    QHash<QString, QString> values;
    auto rows = ProcSql(c).open(QStringLiteral("SELECT CondField, CondValue FROM TAW027 WHERE GroupingNo = ?"), {flow});
    while (rows->next()) values.insert(rows->getString(0).trimmed(), rows->getString(1));
    // The cursor is released here, so it is no longer open when conditionFields runs its own
    // queries on the same connection.
    rows.reset();
    std::vector<ConditionField> fields = conditionFields(c, intParam(call, "@ObjectNo"), true);
    // Mode 2: every field in use, so that a flow dialog may take others before it saves.
    if (intParam(call, "@Mode") != 2)
        std::erase_if(fields, [&](const ConditionField& f) { return !values.contains(f.field); });
    call.setReturnValue(0);
    return conditionRows(c, fields, values);
}

// The fields offered depend on the flow the path belongs to, so the flow is looked up before them.
// Fields without a stored value are kept, with an empty text, so the window can list what may
// still be set for this approver.
std::unique_ptr<db::Cursor> approverConditions(const ProcedureCall& call)
{
    db::Connection& c = call.connection();
    const int objectNo = intParam(call, "@ObjectNo");
    const int path = intParam(call, "@CondGroupNo");
    const int level = intParam(call, "@HandleNo");
    const int login = intParam(call, "@LoginID");
    const QString kind = kindOfObject(c, objectNo);
    // The flow number is repeated on the path's TAQ014 rows, so a single value from them is
    // enough. An unknown path gives no value.
    const std::optional<Variant> flow =
        ProcSql(c).scalar(QStringLiteral("SELECT GroupingNo FROM TAQ014 WHERE ObjectNo = ? AND CondGroupNo = ?"), {objectNo, path});
    std::vector<ConditionField> fields;
    // Without a flow the field list stays empty, and the caller gets the typed columns and no
    // rows.
    if (flow) fields = extraConditionFields(c, objectNo, flow->toString().trimmed());
    QHash<QString, QString> values;
    auto rows = ProcSql(c).open(QStringLiteral("SELECT CondField, CondFieldValue FROM TAW030 WHERE ObjectNo = ? AND "
                                               "CondGroupNo = ? AND HandleNo = ? AND LoginID = ?"),
                                {objectNo, path, level, login});
    while (rows->next()) values.insert(rows->getString(0).trimmed(), rows->getString(1));
    rows.reset();
    // These seventeen headings must match the seventeen values of addRow below by position. Sn
    // stands between the tree-path and the stop column, which is why referenceColumns cannot be
    // appended here as conditionRows does.
    std::vector<db::ColumnInfo> columns{
        column("OBJECTNO", ftInteger),           column("CONDFIELD", ftString, 50),
        column("FIELDDISPLAYNAME", ftString, 100), column("CONDFIELDVALUE", ftString, LongText),
        column("CONDFIELDVALUENO", ftString, LongText), column("CONDFIELDVALUENM", ftString, LongText),
        column("BLKINDNO", ftString, 30),        column("STARTSTATE", ftInteger),
        column("TABLENAME", ftString, 50),       column("TAS002FIELDTYPE", ftString, 2),
        column("RELEVANCYTABLENAME", ftString, 50), column("RELEVANCYFIELD", ftString, 50),
        column("LISTFIELD", ftString, 50),       column("RELEVANCYFIELDPARENTNO", ftString, 50),
        column("RELEVANCYFIELDNOPATH", ftString, 50), column("SN", ftInteger),
        column("RelevancyStopUseStateField", ftString, 50)};
    auto out = std::make_unique<RowsCursor>(std::move(columns));
    const auto operators = comparisonOperators(c);
    const QString view = approvalViewOfKind(c, kind);
    for (const ConditionField& f : fields) {
        const QString value = values.value(f.field);
        // The raw value fills both CONDFIELDVALUE and CONDFIELDVALUENO, and its display text fills
        // CONDFIELDVALUENM. STARTSTATE is the constant 1 for each row, not a value read from the
        // field.
        out->addRow({objectNo, f.field, f.chsName, value, value, conditionValueName(c, f, value, operators), kind, 1, view,
                     f.type, f.relTable, f.relField, f.listField, f.parentNoField, f.noPathField, f.sn, f.stopUseField});
    }
    call.setReturnValue(0);
    return out;
}

// The bill kinds of the product shown in menus and in use, with their steps and
// whether they can and do take part in approval: one row per kind, ordered by
// the path of its system.
std::unique_ptr<db::Cursor> billKindSteps(const ProcedureCall& call)
{
    call.setReturnValue(0);
    // The inner query gives a kind the smallest path among its object's systems, so an object in
    // systems with paths "01" and "03" appears once, under "01". The outer query exists to filter
    // and sort by that computed path: a kind with none is dropped. A kind without a TAS033 row
    // still appears, its step flags turned from NULL to 0. The product number is bound twice
    // because the text has two placeholders for it.
    return ProcSql(call.connection())
        .open(QStringLiteral(
                  "SELECT * FROM (SELECT K.BlKindNo, K.BlKindName, CAST(K.ObjectNo AS VARCHAR(20)) AS ObjectNo, "
                  "(SELECT MIN(F.NoPath) FROM TAS067 O INNER JOIN TAF201 F ON F.SysNo = O.SysNo WHERE O.ObjectNo = K.ObjectNo "
                  "AND F.NoPath IS NOT NULL AND (? = '' OR F.PrdNo = ?)) AS NoPath, "
                  "ISNULL(K.IfNeedCustomProc, 0) AS IfNeedCustomProc, CASE WHEN EXISTS (SELECT 1 FROM TAS089 R WHERE "
                  "R.BlKindNo = K.BlKindNo AND R.ApplicationType = 3) THEN 1 ELSE 0 END AS IfNeedExamineFlow, "
                  "ISNULL(S.IFNeedCheck, 0) AS IfNeedCheck, ISNULL(S.IfNeedAudit, 0) AS IfNeedAudit, "
                  "ISNULL(S.IfNeedAudit2, 0) AS IfNeedAudit2, ISNULL(S.IfNeedAudit3, 0) AS IfNeedAudit3, "
                  "ISNULL(S.IfNeedClose, 0) AS IfNeedClose, ISNULL(K.ExamineFlowIfStart, 0) AS ExamineFlowIfStart "
                  "FROM TAS030 K LEFT OUTER JOIN TAS033 S ON S.BlKindNo = K.BlKindNo WHERE K.IfDisplayInMenu = 1 "
                  "AND K.StopUseState = 1) T WHERE T.NoPath IS NOT NULL ORDER BY T.NoPath, T.BlKindNo"),
              {textParam(call, "@PrdNo").trimmed(), textParam(call, "@PrdNo").trimmed()});
}

// The display text of a value of a field the dictionary describes with the
// code table named: only a table, key, name and tree-path column the dictionary
// gives for the field are read.
std::unique_ptr<db::Cursor> conditionValueNameCall(const ProcedureCall& call)
{
    db::Connection& c = call.connection();
    // Only the members needed for the display text are filled, from the call's parameters rather
    // than from conditionFields, so no object number is needed.
    ConditionField f;
    f.field = textParam(call, "@CondField").trimmed();
    f.type = textParam(call, "@FieldType").trimmed().toUpper();
    f.relTable = textParam(call, "@RelevancyTableName").trimmed();
    f.relField = textParam(call, "@RelevancyField").trimmed();
    f.listField = textParam(call, "@ListField").trimmed();
    f.noPathField = textParam(call, "@RelevancyFieldNopath").trimmed();
    // The table and column names come from the caller, so one TAW013 row must hold the whole
    // combination before they are used; a match on the table alone is not enough. COALESCE keeps a
    // NULL NoPathField from failing the comparison. A field without a code table has nothing to
    // look up and skips the check.
    if (!f.relTable.isEmpty() &&
        !ProcSql(c).scalar(QStringLiteral("SELECT 1 FROM TAW013 WHERE FieldName = ? AND RelevancyTableName = ? AND "
                                          "RelevancyField = ? AND ListField = ? AND COALESCE(NoPathField, '') = ?"),
                           {f.field, f.relTable, f.relField, f.listField, f.noPathField}))
        throw EDatabaseError(QStringLiteral("审批条件“%1”的代码表不在数据字典中。").arg(f.field));
    // The text goes back through the output parameter, so the handler returns no cursor.
    call.param(QStringLiteral("@CONDFIELDVALUENAME")).value =
        conditionValueName(c, f, textParam(call, "@CondFieldValue"), comparisonOperators(c));
    call.setReturnValue(0);
    return nullptr;
}

// The two lists run in parallel: the same index is the same approver. Logins are kept as text
// because they are joined for display and compared with the @LoginID text.
struct NodeApprovers {
    QStringList logins;
    QStringList names;
};

// The grid's width depends on the data: five fixed columns, two per condition field in use, then
// two per active level. With 2 fields and 3 levels that is 5 + 4 + 6 = 15 columns. The row loop
// must push its values in exactly this order.
std::unique_ptr<db::Cursor> pathGrid(const ProcedureCall& call)
{
    db::Connection& c = call.connection();
    const int objectNo = intParam(call, "@ObjectNo");
    // Quotes are removed before trimming, so a product that arrives as '01' with its quotes is
    // used as 01.
    const QString product = textParam(call, "@PrdNo").remove(u'\'').trimmed();
    const bool perApprover = intParam(call, "@Mode") == 1;
    const QString chosen = textParam(call, "@LoginID").trimmed();
    const QString flow = textParam(call, "@GroupingNo").trimmed();
    const std::vector<ConditionField> fields = conditionFields(c, objectNo, true);
    const std::vector<int> levels = activeLevels(c, objectNo, product);

    std::vector<db::ColumnInfo> columns{column("ID", ftInteger), column("ObjectNo", ftInteger),
                                        column("CondGroupNo", ftInteger), column("CV_GROUPING", ftString, 20),
                                        column("CN_Grouping", ftString, 100)};
    // N_ carries the display text and V_ the raw value of the same field. The name is set after
    // the column is made because it is built from the field's name.
    for (const ConditionField& f : fields) {
        columns.push_back(column("", ftString, LongText));
        columns.back().name = QStringLiteral("N_") + f.field;
        columns.push_back(column("", ftString, LongText));
        columns.back().name = QStringLiteral("V_") + f.field;
    }
    // FN_ is what the window shows for the level, and FV_ the login numbers behind it. The level's
    // own number forms the suffix, so gaps in the active levels also appear in the names.
    for (int level : levels) {
        columns.push_back(column("", ftString, LongText));
        columns.back().name = QStringLiteral("FN_%1").arg(level);
        columns.push_back(column("", ftString, LongText));
        columns.back().name = QStringLiteral("FV_%1").arg(level);
    }
    auto out = std::make_unique<RowsCursor>(std::move(columns));
    const auto operators = comparisonOperators(c);
    // The ID column is a running row number of this result, starting at 1; it is not a stored key.
    int id = 0;
    for (int path : pathsOf(c, objectNo, flow)) {
        const QHash<QString, QString> values = pathValues(c, objectNo, path);
        // A path has one row per condition field, so just the first by ID is read for its flow.
        // The outer join keeps a path whose flow number has no TAW026 row.
        auto head = ProcSql(c).open(QStringLiteral("SELECT P.GroupingNo, G.GroupingName FROM TAQ014 P LEFT OUTER JOIN "
                                                   "TAW026 G ON G.GroupingNo = P.GroupingNo WHERE P.ObjectNo = ? AND "
                                                   "P.CondGroupNo = ? ORDER BY P.ID"),
                                    {objectNo, path});
        QString grouping, groupingName;
        if (head->next()) {
            grouping = head->getString(0).trimmed();
            groupingName = head->getString(1).trimmed();
        }
        head.reset();
        // The map is built anew for each path, so approvers cannot carry over from the previous
        // row.
        std::map<int, NodeApprovers> nodes;
        // The outer joins keep approver rows that have no login or employee behind them, such as
        // the -1 mark, which would otherwise vanish from the grid.
        auto approvers = ProcSql(c).open(
            QStringLiteral("SELECT A.HandleNo, A.LoginID, E.EmpNm FROM TAQ012 A LEFT OUTER JOIN TAQ005 O ON O.LoginID = "
                           "A.LoginID LEFT OUTER JOIN TAF074 E ON E.EmpNo = O.HandlerNo WHERE A.ObjectNo = ? AND "
                           "A.CondGroupNo = ? ORDER BY A.HandleNo, A.ID"),
            {objectNo, path});
        while (approvers->next()) {
            NodeApprovers& n = nodes[int(approvers->getInt64(0))];
            const QString login = QString::number(approvers->getInt64(1));
            n.logins << login;
            // Login -1 marks a node that needs no approval, so it gets a fixed label instead of an
            // employee name.
            n.names << (login == u"-1" ? QStringLiteral("无需审批") : approvers->getString(2).trimmed());
        }
        approvers.reset();
        std::vector<Variant> row{++id, objectNo, path, grouping, groupingName};
        for (const ConditionField& f : fields) {
            const QString value = values.value(f.field);
            row.push_back(conditionValueName(c, f, value, operators));
            row.push_back(value);
        }
        for (int level : levels) {
            // Indexing creates an empty entry for a level without approvers, which then gives
            // empty cells. Approvers stored for a level outside the active ones are read above but
            // have no column to appear in.
            const NodeApprovers& n = nodes[level];
            // With approvers 12 and 15 and @LoginID 15, mode 1 puts "T" in FN_, and the other
            // modes put both names there. FV_ holds "12,15" in either case.
            if (perApprover) row.push_back(n.logins.contains(chosen) ? QStringLiteral("T") : QString());
            else row.push_back(n.names.join(u','));
            row.push_back(n.logins.join(u','));
        }
        out->addRow(std::move(row));
    }
    call.setReturnValue(0);
    return out;
}

// The levels come back as one text, for example "1,2,4", through the output parameter; an object
// without active levels gives an empty text.
std::unique_ptr<db::Cursor> activeLevelList(const ProcedureCall& call)
{
    QStringList out;
    for (int level : activeLevels(call.connection(), intParam(call, "@ObjectNo"), textParam(call, "@PrdNo").remove(u'\'').trimmed()))
        out << QString::number(level);
    call.param(QStringLiteral("@LevelList")).value = out.join(u',');
    call.setReturnValue(0);
    return nullptr;
}

} // namespace

// Each entry binds a procedure name to its parameters and its handler. The handlers fetch
// parameters by name, so renaming one here means changing the matching intParam, textParam or
// call.param as well.
std::vector<ProcedureDefinition> approvalDefinitionReads()
{
    std::vector<ProcedureDefinition> out;
    out.push_back({QStringLiteral("RAQ013;1"),
                   {returnValue(), input("@ObjectNo", ftInteger), input("@PrdNo", ftString, 200), input("@Mode", ftInteger),
                    input("@LoginID", ftString, 20), input("@GroupingNo", ftString, 20)},
                   pathGrid});
    out.push_back({QStringLiteral("RAQ014"),
                   {returnValue(), input("@ObjectNo", ftInteger), input("@CondGroupNo", ftInteger),
                    input("@Mode", ftInteger), input("@Kind", ftInteger), input("@Filter", ftString, 200)},
                   pathConditions});
    // The display text leaves through the last parameter, which conditionValueNameCall fills; it
    // has the same declared size as the value text that comes in.
    out.push_back({QStringLiteral("RAQ014_1"),
                   {returnValue(), input("@CondField", ftString, 50), input("@Spare", ftString, 50),
                    input("@CondFieldValue", ftString, LongText), input("@FieldType", ftString, 2),
                    input("@RelevancyTableName", ftString, 50), input("@RelevancyField", ftString, 50),
                    input("@ListField", ftString, 50), input("@RelevancyFieldNopath", ftString, 50),
                    input("@Mode", ftInteger), input("@Spare2", ftString, 50), input("@Spare3", ftString, 50),
                    output("@CONDFIELDVALUENAME", ftString, LongText)},
                   conditionValueNameCall});
    out.push_back({QStringLiteral("RAW027"),
                   {returnValue(), input("@ObjectNo", ftInteger), input("@GroupingNo", ftString, 20), input("@Mode", ftInteger)},
                   flowConditions});
    out.push_back({QStringLiteral("RAW030"),
                   {returnValue(), input("@ObjectNo", ftInteger), input("@HandleNo", ftInteger),
                    input("@CondGroupNo", ftInteger), input("@LoginID", ftInteger), input("@Mode", ftInteger),
                    input("@Kind", ftInteger), input("@Spare", ftString, 50), input("@Spare2", ftString, 50)},
                   approverConditions});
    out.push_back({QStringLiteral("RAS030_01;1"),
                   {returnValue(), input("@BlKindNoStr", ftString, 4000), input("@IfNeedExamine", ftInteger),
                    input("@PrdNo", ftString, 20)},
                   billKindSteps});
    out.push_back({QStringLiteral("GetExamineActiveLevels"),
                   {returnValue(), input("@ObjectNo", ftInteger), input("@PrdNo", ftString, 200),
                    output("@LevelList", ftString, LongText)},
                   activeLevelList});
    return out;
}

} // namespace orvia::procedures
