/*
 * Reads and changes operators' rights, the restrictions on them and the applications for rights,
 * through stored procedures and direct queries. A call settles its connection in connectionOr,
 * usually reduces number lists with integerList, then runs a Procedure or a TSqlCondition whose
 * values are bound as parameters. Rows meant for the caller are read locally and cloned into his
 * data set, which loses what it held. The excluded kinds from OpenObjectLeashTypes steer SetLeash,
 * GetObjectLeashKinds and GetLeashableObjects alike. Nothing is kept between calls except in the
 * database.
 */
#include "framework/data/rights/RightsRoutines.h"

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/datamodules/TDM.h"
#include "framework/data/datamodules/TermRenaming.h"
#include "framework/data/rights/TSqlCondition.h"
#include "platform/core/Exceptions.h"

#include "platform/db/ClientDataSet.h"
#include "platform/db/Field.h"
#include "platform/db/sql/SqlLiteral.h"

#include <QSet>
#include <algorithm>
#include <functional>
#include <map>
#include <optional>

namespace orvia {

namespace {

// The caller's connection wins over the data module's, and having neither raises instead of giving
// null. The reference points to an object owned elsewhere, so it is good only as long as that
// owner keeps it.
TADOConnection& connectionOr(TADOConnection* connection)
{
    if (connection) return *connection;
    if (TvqDM* dm = TvqDM::Instance()) return dm->DBConn;
    throw EDatabaseError(QStringLiteral("没有可用的数据库连接。"));
}

// The items of an object or operator list; anything but an integer raises.
QStringList integerList(const QString& text)
{
    QStringList out;
    for (const QString& item : text.split(u',', Qt::SkipEmptyParts)) {
        const QString t = item.trimmed();
        // Blank items are skipped and repeats dropped in first-seen order: "3, 5, ,3" gives 3 and
        // 5. The result can be empty, which has to be dealt with before it becomes an IN list.
        if (t.isEmpty()) continue;
        bool ok = false;
        // toInt also fails outside the 32-bit range, so 3000000000 raises just as "abc" does.
        t.toInt(&ok);
        if (!ok) throw EDatabaseError(QStringLiteral("“%1”不是有效的编号。").arg(t));
        if (!out.contains(t)) out << t;
    }
    return out;
}

// Runs `work`; an error comes back as the routine's message, a line break and
// the database's message.
void withMessage(const QString& message, const std::function<void()>& work)
{
    try {
        work();
    } catch (const EAbort&) {
        // Caught ahead of Exception so that an abort passes through as itself and does not turn
        // into an error with a message.
        throw;
    } catch (const Exception& e) {
        // The original exception type is lost: the caller sees EDatabaseError whatever was thrown.
        // An invalid number from integerList inside `work` comes out under the same heading as a
        // database error.
        throw EDatabaseError(message + QStringLiteral("\r\n") + e.message());
    }
}

// One stored procedure call: construct it, set the parameters by name, then open or execute
// `proc`. set() returns the object itself, so a chain of sets can end in .proc.ExecProc().
struct Procedure {
    Procedure(TADOConnection& connection, const char* name)
    {
        proc.SetConnection(&connection);
        proc.SetProcedureName(QString::fromLatin1(name));
        // Refresh fetches the parameter list of the named procedure over the connection, so both
        // have to be set before it. set() relies on the result, because it looks parameters up by
        // name and adds none.
        proc.Parameters().Refresh();
    }
    Procedure& set(const char* name, const Variant& value)
    {
        proc.Parameters().ParamByName(QString::fromLatin1(name)).SetValue(value);
        return *this;
    }
    TADOStoredProc proc;
};

// The procedure's rows as the caller's editable copy, the name column shown
// with the installation's terms.
void openInto(Procedure& p, TDataSet& dataSet, const char* nameColumn)
{
    // The procedure is opened before the caller's data set is closed, so when it fails the caller
    // still has his old rows.
    p.proc.Open();
    dataSet.Close();
    dataSet.Clone(p.proc, ltBatchOptimistic);
    AttachIndividuationNames(QStringLiteral("RightsRoutines"), dataSet, QString::fromLatin1(nameColumn));
    dataSet.First();
}

// A query whose values are the condition's parameters, opened.
void openQuery(TADODataSet& rows, TADOConnection& connection, const TSqlCondition& q)
{
    rows.SetConnection(&connection);
    rows.SetCommandText(q.Text());
    // Bind fills the parameters that belong to the command text, so it has to come after the text
    // is set and before the rows are opened.
    q.Bind(rows.Parameters());
    rows.Open();
}

// T-SQL rejects an empty IN list, so no values become the single value -1, which stands for
// "nothing".
QStringList orNothing(const QStringList& list) { return list.isEmpty() ? QStringList{QStringLiteral("-1")} : list; }

// The texts of a quoted SQL list ('a','b') as values; blanks name no product.
QStringList quotedValues(const QString& list)
{
    QStringList out;
    for (const QString& item : list.split(u',', Qt::SkipEmptyParts)) {
        QString t = item.trimmed();
        // The second trim, done once the quotes are gone, is what drops a value made of blanks:
        // 'A',' ' gives only A.
        t = sql::literalText(t).trimmed();
        if (!t.isEmpty()) out << t;
    }
    return out;
}

// Tells whether the select gives a row. An error, a missing connection included, also gives false,
// so false means that no row was seen, not that none exists.
bool anyRow(const QString& select, TADOConnection* connection)
{
    try {
        TADODataSet rows;
        rows.SetConnection(&connectionOr(connection));
        rows.SetCommandText(select);
        rows.Open();
        return !rows.IsEmpty();
    } catch (const Exception&) {
        return false;
    }
}

} // namespace

// Asks for one operator across many objects, where GetPopeByObject asks for one object across many
// operators. The column whose terms are replaced differs accordingly: ObjectName here, HandleName
// there.
void GetPopeByOperator(int loginId, const QString& objects, TDataSet& dataSet, TADOConnection* connection)
{
    withMessage(QStringLiteral("获取权限出错！"), [&] {
        Procedure p(connectionOr(connection), "RAQ001_GetPopeByOperator;1");
        p.set("@LoginID", loginId).set("@ObjectNoList", integerList(objects).join(u','));
        openInto(p, dataSet, "ObjectName");
    });
}

void GetPopeByObject(int objectNo, const QString& loginIds, const QString& prdNo, TDataSet& dataSet,
                     TADOConnection* connection)
{
    withMessage(QStringLiteral("获取权限出错！"), [&] {
        Procedure p(connectionOr(connection), "RAQ001_GetPopeByObject;1");
        p.set("@ObjectNo", objectNo).set("@LoginIDList", integerList(loginIds).join(u',')).set("@Prdno", prdNo);
        openInto(p, dataSet, "HandleName");
    });
}

// Only the object list is reduced to distinct integers. handleList goes to the procedure exactly
// as given, so its format is a matter between the caller and the procedure.
void SetPopeByOperator(int loginId, const QString& objects, const QString& handleList, TADOConnection* connection)
{
    withMessage(QStringLiteral("设置权限出错！"), [&] {
        Procedure p(connectionOr(connection), "RAQ001_SetPopeByOperator;1");
        p.set("@ObjectLoginID", loginId).set("@ObjectList", integerList(objects).join(u',')).set("@HandleList", handleList);
        p.proc.ExecProc();
    });
}

void SetPopeByObject(int objectNo, const QString& handleList, TADOConnection* connection)
{
    withMessage(QStringLiteral("设置权限出错！"), [&] {
        Procedure p(connectionOr(connection), "RAQ001_SetPopeByObject;1");
        p.set("@ObjectNo", objectNo).set("@HandleList", handleList);
        p.proc.ExecProc();
    });
}

// There is no withMessage here, so an error arrives with its own text and no heading. Joining the
// items and splitting them again puts each through the integer check, and an item may itself be a
// comma list.
void AddOperatorObjects(int loginId, const QStringList& objects, TADOConnection* connection)
{
    Procedure p(connectionOr(connection), "RAQ001_AddObjects;1");
    p.set("@LoginID", loginId).set("@ObjectList", integerList(objects.join(u',')).join(u',')).proc.ExecProc();
}

void DeleteOperatorObjects(int loginId, const QStringList& objects, TADOConnection* connection)
{
    Procedure p(connectionOr(connection), "RAQ001_DeleteObjects;1");
    p.set("@LoginID", loginId).set("@ObjectList", integerList(objects.join(u',')).join(u',')).proc.ExecProc();
}

// An empty handle list does not skip the call: the procedure is still executed, with an empty text
// for the list. The same holds for DeleteOperatorHandles and the two object routines above.
void AddOperatorHandles(int loginId, int objectNo, const QStringList& handles, TADOConnection* connection)
{
    Procedure p(connectionOr(connection), "RAQ001_AddHandles;1");
    p.set("@LoginID", loginId).set("@ObjectNo", objectNo).set("@HandleList", integerList(handles.join(u',')).join(u','));
    p.proc.ExecProc();
}

void DeleteOperatorHandles(int loginId, int objectNo, const QStringList& handles, TADOConnection* connection)
{
    Procedure p(connectionOr(connection), "RAQ001_DeleteHandles;1");
    p.set("@LoginID", loginId).set("@ObjectNo", objectNo).set("@HandleList", integerList(handles.join(u',')).join(u','));
    p.proc.ExecProc();
}

// Works on the single right popeNo, while SetLeash below takes lists of objects and operators. The
// yes/no members travel as the texts "1" and "0"; times and money are passed as they stand in
// `leash`.
void SetRightLeash(const RightLeash& leash, TADOConnection* connection)
{
    auto flag = [](bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); };
    Procedure p(connectionOr(connection), "RAQ004_SetLeash;1");
    p.set("@PopeNo", leash.popeNo)
        .set("@Company", flag(leash.company))
        .set("@Dept", flag(leash.dept))
        .set("@Employee", flag(leash.employee))
        .set("@StartTime", leash.startTime)
        .set("@EndTime", leash.endTime)
        .set("@Money", leash.money)
        .set("@Customer", flag(leash.customer));
    p.proc.ExecProc();
}

void DeleteRightLeash(int popeNo, TADOConnection* connection)
{
    Procedure p(connectionOr(connection), "RAQ004_DeleteLeash;1");
    p.set("@PopeNo", popeNo).proc.ExecProc();
}

// Source comes before target, here and in CopyOperatorRights. Both are plain ints, so the compiler
// does not notice swapped arguments.
void CopyObjectPermition(int sourceLoginId, int targetLoginId, int objectNo, TADOConnection* connection)
{
    Procedure p(connectionOr(connection), "CopyObjectPermition;1");
    p.set("@SrcLoginID", sourceLoginId).set("@DstLoginID", targetLoginId).set("@ObjectNo", objectNo).proc.ExecProc();
}

void CopyOperatorRights(int sourceLoginId, int targetLoginId, TADOConnection* connection)
{
    Procedure p(connectionOr(connection), "RAQ001_CopyOperatorRights;1");
    p.set("@SrcLoginID", sourceLoginId).set("@DstLoginID", targetLoginId).proc.ExecProc();
}

// Page numbers are joined as text and not put through integerList, so a page that is not a number
// is passed on, and repeats stay in the list.
void SetPageRights(int objectNo, const QStringList& pages, const QString& rightList, TADOConnection* connection)
{
    Procedure p(connectionOr(connection), "RAQ016_SetPageRights;1");
    p.set("@ObjectNo", objectNo).set("@PageList", pages.join(u',')).set("@RightList", rightList);
    p.proc.ExecProc();
}

QString GetDetailPageList(int objectNo, TADOConnection* connection)
{
    TADODataSet rows;
    rows.SetConnection(&connectionOr(connection));
    rows.SetCommandText(QStringLiteral("SELECT DISTINCT SepPagesNo FROM TAQ015 WHERE ObjectNo = :ObjectNo ORDER BY SepPagesNo"));
    rows.Parameters().ParamByName(QStringLiteral("ObjectNo")).SetValue(objectNo);
    rows.Open();
    QStringList pages;
    // Blank page numbers are left out, so the joined text has no empty items. The order is the
    // database's order of SepPagesNo.
    for (rows.First(); !rows.Eof(); rows.Next())
        if (const QString p = rows.Fields(0).AsString().trimmed(); !p.isEmpty()) pages << p;
    return pages.join(u',');
}

// @LoginID and @ObjectNo carry whole comma lists here, despite their singular names.
void GetLeash(const QString& loginIds, const QString& objects, TDataSet& dataSet, TADOConnection* connection)
{
    withMessage(QStringLiteral("获取约束数据出错！"), [&] {
        Procedure p(connectionOr(connection), "RAQ010_GetLeash;1");
        p.set("@LoginID", integerList(loginIds).join(u',')).set("@ObjectNo", integerList(objects).join(u','));
        openInto(p, dataSet, "OBJECTNAME");
    });
}

// Saves one set of restriction values for the listed objects and operators, neutralising the kinds
// an object is excluded from. Without any TAQ019 row one call covers the whole object list.
// Otherwise each object gets its own call: for objects 10 and 11 and the row (10, 2), object 10 is
// saved with comNoList "-1" and object 11 with the values as given.
void SetLeash(const QString& objects, const QString& loginIds, const LeashValues& values, TADOConnection* connection)
{
    withMessage(QStringLiteral("设置约束出错！"), [&] {
        TADOConnection& conn = connectionOr(connection);
        const QStringList objectList = integerList(objects);
        const QString logins = integerList(loginIds).join(u',');
        // Each run builds a new Procedure, so no parameter value carries over from one object to
        // the next. The operator list is the same in every run.
        auto run = [&](const QString& objectText, const LeashValues& v) {
            Procedure p(conn, "RAQ010_SetLeash;1");
            p.set("@ObjectList", objectText).set("@LoginIDList", logins).set("@StartDt", v.startDt).set("@EndDt", v.endDt);
            p.set("@LeashMonth", v.leashMonth).set("@ComNoList", v.comNoList).set("@DeptNoList", v.deptNoList);
            p.set("@EmpNoList", v.empNoList).set("@OperationType", v.operationType).set("@SumVisible", v.sumVisible);
            p.set("@NumVisible", v.numVisible).set("@CostVisible", v.costVisible);
            p.proc.ExecProc();
        };
        TADODataSet excluded;
        OpenObjectLeashTypes(objectList.join(u','), conn, excluded);
        // Keyed by the object number as trimmed text, the form in which objectList holds it, so
        // the two can be compared directly.
        std::map<QString, QSet<int>> kinds;
        for (excluded.First(); !excluded.Eof(); excluded.Next())
            kinds[excluded.FieldByName(QStringLiteral("ObjectNo")).AsString().trimmed()].insert(
                excluded.FieldByName(QStringLiteral("LeashTypeNo")).AsInteger());
        if (kinds.empty()) {
            run(objectList.join(u','), values);
            return;
        }
        for (const QString& objectNo : objectList) {
            // A fresh copy per object, so that what is blanked for one does not reach the next. An
            // object without exclusions also passes through this loop and keeps the values
            // unchanged.
            LeashValues v = values;
            const QSet<int> off = kinds.count(objectNo) ? kinds.at(objectNo) : QSet<int>();
            // Type 1 is the time restriction, which covers the date range and the month together,
            // so all three are reset. leashMonth gets the word NULL as text, not an empty text.
            if (off.contains(1)) {
                v.startDt.clear();
                v.endDt.clear();
                v.leashMonth = QStringLiteral("NULL");
            }
            // Types 2, 3 and 4 are company, department and employee. "-1" is the value that
            // openLeashRows shows as "无约束".
            if (off.contains(2)) v.comNoList = QStringLiteral("-1");
            if (off.contains(3)) v.deptNoList = QStringLiteral("-1");
            if (off.contains(4)) v.empNoList = QStringLiteral("-1");
            run(objectNo, v);
        }
    });
}

void GetUnLeash(const QString& loginIds, const QString& objects, QString& outLoginIds, QString& outObjects,
                TADOConnection* connection)
{
    // The out arguments are assigned only once the procedure has run, so after an error they still
    // hold what the caller had in them.
    withMessage(QStringLiteral("取存在未设置约束的操作者及对象列表出错！"), [&] {
        Procedure p(connectionOr(connection), "RAQ010_GetUnLeash;1");
        p.set("@LoginIDList", integerList(loginIds).join(u',')).set("@ObjectList", integerList(objects).join(u','));
        p.set("@OutLoginIDList", QString()).set("@OutObjectList", QString());
        p.proc.ExecProc();
        outLoginIds = p.proc.Parameters().ParamByName(QStringLiteral("@OutLoginIDList")).Value.toString();
        outObjects = objects;
    });
}

// Fills dataSet with the TAQ019 rows of the listed objects, which the callers here read as the
// kinds that do not apply to an object. The outer join keeps a row whose type has no name in
// TAQ018; those callers go by LeashTypeNo and would otherwise miss it. The connection has to be
// settled already, since this takes a reference.
void OpenObjectLeashTypes(const QString& objects, TADOConnection& connection, TDataSet& dataSet)
{
    TSqlCondition q(QStringLiteral("LeashObj"));
    q.sql(QStringLiteral("SELECT TAQ019.ObjectNo, TAQ019.LeashTypeNo, TAQ018.LeashTypeName FROM TAQ019 LEFT OUTER JOIN "
                         "TAQ018 ON TAQ019.LeashTypeNo = TAQ018.LeashTypeNo WHERE TAQ019.ObjectNo IN "))
        .valueList(integerList(objects).isEmpty() ? QStringList{QStringLiteral("-1")} : integerList(objects));
    TADODataSet rows;
    rows.SetConnection(&connection);
    rows.SetCommandText(q.Text());
    q.Bind(rows.Parameters());
    rows.Open();
    dataSet.Close();
    dataSet.Clone(rows, ltBatchOptimistic);
    AttachIndividuationNames(QStringLiteral("RightsRoutines"), dataSet, QStringLiteral("LeashTypeName"));
    dataSet.First();
}

// Names the restriction kinds that make sense for the listed objects as a comma text. It is empty
// for an empty list and when no listed object is of a type other than 3. The four basic kinds
// depend on the exclusions, the last two on one query each.
QString GetObjectLeashKinds(const QString& objects, TADOConnection* connection)
{
    const QStringList listed = integerList(objects);
    if (listed.isEmpty()) return {};
    TADOConnection& conn = connectionOr(connection);
    auto rowsOf = [&](const QString& head, const QString& tail = QString()) {
        // The value list is placed straight after `head`, so `head` has to end in "IN "; `tail`
        // closes any bracket that `head` left open.
        TSqlCondition q(QStringLiteral("Kinds"));
        q.sql(head).valueList(listed).sql(tail);
        auto rows = std::make_unique<TADODataSet>();
        openQuery(*rows, conn, q);
        return rows;
    };
    // DISTINCT counts an object once even if the view has several rows for it. This matters
    // because objectCount is compared with numbers of exclusion rows below.
    const auto restricted = rowsOf(QStringLiteral("SELECT DISTINCT ObjectNo FROM VAS030_01 WHERE ObjectTypeNo <> 3 AND ObjectNo IN "));
    if (restricted->IsEmpty()) return {};
    int objectCount = 0;
    for (restricted->First(); !restricted->Eof(); restricted->Next()) ++objectCount;
    TADODataSet excluded;
    OpenObjectLeashTypes(listed.join(u','), conn, excluded);
    QStringList kinds;
    // The position carries meaning: the name of type k stands at index k - 1, so the order must
    // follow LeashTypeNo 1 to 4.
    const char* const names[] = {"时间", "公司", "部门", "员工"};
    if (excluded.IsEmpty()) {
        for (const char* n : names) kinds << QString::fromUtf8(n);
    } else {
        std::map<int, int> byKind;
        for (excluded.First(); !excluded.Eof(); excluded.Next()) ++byKind[excluded.FieldByName(QStringLiteral("LeashTypeNo")).AsInteger()];
        // A kind is dropped only when it has as many exclusion rows as there are objects to
        // restrict. With three such objects, three rows for type 2 remove "公司", while two rows
        // leave it in. A type without rows counts 0 and stays.
        for (int k = 1; k <= 4; ++k)
            if (byKind[k] != objectCount) kinds << QString::fromUtf8(names[k - 1]);
    }
    // One matching object is enough to bring in this kind, and the same goes for the next, so TOP
    // 1 suffices. Neither depends on TAQ019.
    if (!rowsOf(QStringLiteral("SELECT TOP 1 ObjectNo FROM TAS030 WHERE IfNeedOperationType = 1 AND ObjectNo IN "))->IsEmpty())
        kinds << QStringLiteral("业务类型");
    if (!rowsOf(QStringLiteral("SELECT TOP 1 SysMark FROM TAF201 WHERE SysMark = 'B' AND SysNo IN "
                               "(SELECT SysNo FROM VAS030_01 WHERE ObjectNo IN "),
                QStringLiteral(")"))
             ->IsEmpty())
        kinds << QStringLiteral("可见字段");
    return ReplaceIndividuationNames(kinds.join(u','));
}

namespace {

// The rows of a restriction value: those of the list, "无约束" for its "-1",
// or, for an empty list, the rows `own` selects for the operator.
void openLeashRows(const QString& list, int loginId, TDataSet& dataSet, TADOConnection* connection, const QString& listed,
                   const QString& own, int columns)
{
    QStringList values;
    for (const QString& item : list.split(u',', Qt::SkipEmptyParts))
        if (!item.trimmed().isEmpty()) values << item.trimmed();
    TSqlCondition q(QStringLiteral("Leash"));
    // `own` ends in "LoginID = " and `listed` in "IN ", so the value follows directly. An empty
    // list without an `own` query searches for -1 but adds no "无约束" row, because the test further
    // down looks at `values`, which is still empty.
    if (values.isEmpty() && !own.isEmpty())
        q.sql(own).value(loginId);
    else
        q.sql(listed).valueList(orNothing(values));
    TADODataSet rows;
    openQuery(rows, connectionOr(connection), q);
    dataSet.Close();
    dataSet.Clone(rows, ltBatchOptimistic);
    // The row is added to the caller's data set after cloning. Field 0 keeps the code -1 for a
    // reader of the keys, and the other fields show the text. `columns` must not exceed the number
    // of selected columns, or the loop would address a field that does not exist.
    if (values.contains(QStringLiteral("-1"))) {
        dataSet.Append();
        dataSet.Fields(0).SetValue(QStringLiteral("-1"));
        for (int i = 1; i < columns; ++i) dataSet.Fields(i).SetValue(QStringLiteral("无约束"));
        dataSet.Post();
    }
    dataSet.First();
}

} // namespace

// The operator's own rows: his employee's companies, departments and himself.
const char* const OwnLeashRows = "INNER JOIN TAQ005 ON TAQ005.HandlerNo = %1.EmpNo WHERE %2TAQ005.LoginID = ";

// Selects three columns, the others two, and the last argument has to follow. OwnLeashRows
// continues the FROM clause; what fills its second place has to end in "AND ", since the LoginID
// comparison comes right after it.
void OpenLeashCompanies(const QString& list, int loginId, TDataSet& dataSet, TADOConnection* connection)
{
    openLeashRows(list, loginId, dataSet, connection, QStringLiteral("SELECT ComNo, ChsCode, ComNm FROM TAF022 WHERE ComNo IN "),
                  QStringLiteral("SELECT TAF022.ComNo, TAF022.ChsCode, TAF022.ComNm FROM TAF182 INNER JOIN TAF022 ON TAF022.ComNo = "
                                 "TAF182.ComNo ") +
                      QString::fromLatin1(OwnLeashRows).arg(QStringLiteral("TAF182"), QStringLiteral("TAF182.Start1State = 1 AND ")),
                  3);
}

void OpenLeashDepartments(const QString& list, int loginId, TDataSet& dataSet, TADOConnection* connection)
{
    openLeashRows(list, loginId, dataSet, connection, QStringLiteral("SELECT DeptNo, DeptNm FROM TAF066 WHERE DeptNo IN "),
                  QStringLiteral("SELECT TAF066.DeptNo, TAF066.DeptNm FROM TAF183 INNER JOIN TAF066 ON TAF066.DeptNo = TAF183.DeptNo ") +
                      QString::fromLatin1(OwnLeashRows).arg(QStringLiteral("TAF183"), QStringLiteral("TAF183.StopUseState = 1 AND ")),
                  2);
}

// TAF074 is both the table shown and the one joined to the operator, so no second join is needed,
// and the empty second place lets WHERE lead straight to LoginID.
void OpenLeashEmployees(const QString& list, int loginId, TDataSet& dataSet, TADOConnection* connection)
{
    openLeashRows(list, loginId, dataSet, connection, QStringLiteral("SELECT EmpNo, EmpNm FROM TAF074 WHERE EmpNo IN "),
                  QStringLiteral("SELECT TAF074.EmpNo, TAF074.EmpNm FROM TAF074 ") +
                      QString::fromLatin1(OwnLeashRows).arg(QStringLiteral("TAF074"), QString()),
                  2);
}

// There is no query for the operator's own types, so an empty list gives an empty data set and the
// login 0 passed here is not used in any condition.
void OpenLeashOperationTypes(const QString& list, TDataSet& dataSet, TADOConnection* connection)
{
    openLeashRows(list, 0, dataSet, connection,
                  QStringLiteral("SELECT OperationTypeNo, OperationTypeName FROM TAF080 WHERE OperationTypeNo IN "), QString(), 2);
}

// Reduces the listed objects to those on which a restriction can be set. `names` and `numbers` run
// in parallel and keep the order of the list. Both are cleared first, so an empty list leaves both
// empty.
void GetLeashableObjects(const QString& objects, QString& names, QString& numbers, TADOConnection* connection)
{
    names.clear();
    numbers.clear();
    const QStringList listed = integerList(objects);
    if (listed.isEmpty()) return;
    TADOConnection& conn = connectionOr(connection);
    TSqlCondition q(QStringLiteral("Leashable"));
    // The view can hold an object more than once, so the rows are grouped to one per object and
    // MAX picks a single value for the other columns. ISNULL turns a missing TAS030 row into 0.
    q.sql(QStringLiteral("SELECT VAS030_01.ObjectNo, MAX(VAS030_01.ObjectName) AS ObjectName, MAX(VAS030_01.ObjectTypeNo) AS "
                         "ObjectTypeNo, MAX(ISNULL(TAS030.IfNeedOperationType, 0)) AS IfNeedOperationType FROM VAS030_01 "
                         "LEFT OUTER JOIN TAS030 ON TAS030.ObjectNo = VAS030_01.ObjectNo WHERE VAS030_01.ObjectNo IN "))
        .valueList(listed)
        .sql(QStringLiteral(" GROUP BY VAS030_01.ObjectNo"));
    TADODataSet rows;
    OpenSqlCondition(rows, conn, q);
    TADODataSet excluded;
    OpenObjectLeashTypes(listed.join(u','), conn, excluded);
    std::map<QString, QSet<int>> kinds;
    for (excluded.First(); !excluded.Eof(); excluded.Next())
        kinds[excluded.FieldByName(QStringLiteral("ObjectNo")).AsString().trimmed()].insert(
            excluded.FieldByName(QStringLiteral("LeashTypeNo")).AsInteger());
    QStringList keptNumbers, keptNames;
    for (const QString& objectNo : listed) {
        // Locate moves `rows` to the object's row, and the FieldByName reads that follow depend on
        // that position. A number the view does not know is left out.
        if (!rows.Locate(QStringLiteral("ObjectNo"), Variant(objectNo.toInt()))) continue;
        if (rows.FieldByName(QStringLiteral("ObjectTypeNo")).AsInteger() == 3) continue;
        // The set holds distinct types, so size 4 means that time, company, department and
        // employee are all excluded. Such an object stays only if it needs an operation type: with
        // IfNeedOperationType 1 it is kept, with 0 it is dropped.
        const bool everyKindExcluded = kinds.count(objectNo) && kinds.at(objectNo).size() == 4;
        if (everyKindExcluded && rows.FieldByName(QStringLiteral("IfNeedOperationType")).AsInteger() == 0) continue;
        keptNumbers << objectNo;
        keptNames << rows.FieldByName(QStringLiteral("ObjectName")).AsString().trimmed();
    }
    numbers = keptNumbers.join(u',');
    names = keptNames.join(u',');
}

// Gives the objects as stored in TAQ001, in ascending order and as an empty text when there are
// none. Login 1 gets no special treatment here, unlike in FilterPermittedObjects.
QString GetOperatorObjectList(int loginId, TADOConnection* connection)
{
    TADODataSet rows;
    OpenSqlCondition(rows, connectionOr(connection),
                     TSqlCondition(QStringLiteral("Held"))
                         .sql(QStringLiteral("SELECT ObjectNo FROM TAQ001 WHERE LoginID = "))
                         .value(loginId)
                         .sql(QStringLiteral(" ORDER BY ObjectNo")));
    QStringList out;
    for (rows.First(); !rows.Eof(); rows.Next()) out << rows.Fields(0).AsString().trimmed();
    return out.join(u',');
}

void GetEmployeesWithoutOperator(const QString& employees, QString& numbers, QString& names, TADOConnection* connection)
{
    numbers.clear();
    names.clear();
    QStringList listed;
    // Employee numbers are handled as text and not as integers, so one with letters is accepted.
    // Repeats are dropped, so an employee appears once in the result.
    for (const QString& e : employees.split(u',', Qt::SkipEmptyParts))
        if (const QString t = e.trimmed(); !t.isEmpty() && !listed.contains(t)) listed << t;
    if (listed.isEmpty()) return;
    TADODataSet rows;
    // The outer join leaves LoginID null where TAQ005 has no row for the employee, and the
    // condition keeps just those employees.
    OpenSqlCondition(rows, connectionOr(connection),
                     TSqlCondition(QStringLiteral("Emp"))
                         .sql(QStringLiteral("SELECT TAF074.EmpNo, TAF074.EmpNm FROM TAF074 LEFT OUTER JOIN TAQ005 ON "
                                             "TAQ005.HandlerNo = TAF074.EmpNo WHERE TAQ005.LoginID IS NULL AND TAF074.EmpNo IN "))
                         .valueList(listed));
    QStringList n, m;
    // Going through the list rather than the rows keeps the caller's order, and adding to both
    // lists together keeps number and name at the same index.
    for (const QString& e : listed)
        if (rows.Locate(QStringLiteral("EmpNo"), e)) {
            n << e;
            m << rows.FieldByName(QStringLiteral("EmpNm")).AsString().trimmed();
        }
    numbers = n.join(u',');
    names = m.join(u',');
}

// Keeps the listed objects that occur in `permitted`, in their order. Login 1 gets its text back
// untouched, blanks and all.
QString FilterPermittedObjects(const QString& objects, TDataSet& permitted, int loginId)
{
    if (loginId == 1) return objects;
    QSet<QString> held;
    // A data set that is not open permits nothing, so the result for any login but 1 is then
    // empty. Reading moves the caller's cursor to the end.
    if (permitted.Active())
        for (permitted.First(); !permitted.Eof(); permitted.Next())
            held.insert(permitted.FieldByName(QStringLiteral("ObjectNo")).AsString().trimmed());
    QStringList out;
    for (const QString& item : objects.split(u',', Qt::SkipEmptyParts))
        if (held.contains(item.trimmed())) out << item.trimmed();
    return out.join(u',');
}

// Builds the tree in two passes: first the systems the operator may manage, then the objects below
// them. The rows are flat, linked by ParentNo, with the systems ahead of the objects. Login 1 sees
// the systems without the administration filter.
std::vector<SysTreeNode> LoadManageableSysTree(const QString& products, TADOConnection* connection, int loginId)
{
    TADOConnection& conn = connectionOr(connection);
    std::vector<SysTreeNode> out;
    // The systems the operator administers, as "/SysNo/" and their paths; none for one who administers nothing.
    std::optional<std::vector<std::pair<QString, QString>>> administered;
    if (loginId != 1) {
        TADODataSet admin, all;
        OpenSqlCondition(admin, conn,
                         TSqlCondition(QStringLiteral("Admin")).sql(QStringLiteral("SELECT PopeSysAggre FROM TAQ005 WHERE LoginID = ")).value(loginId));
        const QStringList mine = admin.IsEmpty() ? QStringList() : admin.Fields(0).AsString().split(u',', Qt::SkipEmptyParts);
        all.SetConnection(&conn);
        all.SetCommandText(QStringLiteral("SELECT CONVERT(VARCHAR(20),SysNo) AS SysNo, NoPath FROM TAF201"));
        all.Open();
        // Set before the loop on purpose: an empty vector lets no system through, whereas an unset
        // optional, as for login 1, lets every system through.
        administered.emplace();
        for (all.First(); !all.Eof(); all.Next()) {
            const QString no = all.Fields(0).AsString().trimmed();
            if (mine.contains(no)) administered->emplace_back(QStringLiteral("/%1/").arg(no), all.Fields(1).AsString().trimmed());
        }
    }
    // Below an administered system, the system itself, or one of its ancestors.
    auto onAdministeredPath = [&administered](const QString& sysNo, const QString& noPath) {
        if (!administered) return true;
        // With system 5 administered and its path 1/5, system 12 at 1/5/12 passes because
        // "/1/5/12/" contains "/5/", and system 1 passes because "/1/5/" contains "/1/". The added
        // slashes keep 5 from matching 15.
        return std::any_of(administered->begin(), administered->end(), [&](const auto& a) {
            return QString(u'/' + noPath + u'/').contains(a.first) || QString(u'/' + a.second + u'/').contains(QStringLiteral("/%1/").arg(sysNo));
        });
    };
    const QStringList prds = quotedValues(products);
    TSqlCondition systems(QStringLiteral("Sys"));
    systems.sql(QStringLiteral("SELECT CONVERT(VARCHAR(20),SysNo) AS SysNo, SysName, ParentSysNo, NoPath FROM TAF201 "
                               "WHERE StopUseState = 1"));
    // An empty product list means no product filter here, unlike the lists that orNothing turns
    // into -1.
    if (!prds.isEmpty()) systems.sql(QStringLiteral(" AND PrdNo IN ")).valueList(prds);
    systems.sql(QStringLiteral(" ORDER BY ListSn, SysNo"));
    TADODataSet sys;
    openQuery(sys, conn, systems);
    QSet<QString> known;
    for (sys.First(); !sys.Eof(); sys.Next()) {
        SysTreeNode n;
        n.NodeNo = sys.FieldByName(QStringLiteral("SysNo")).AsString().trimmed();
        n.NodeName = sys.FieldByName(QStringLiteral("SysName")).AsString().trimmed();
        n.ParentNo = sys.FieldByName(QStringLiteral("ParentSysNo")).AsString().trimmed();
        n.NoPath = sys.FieldByName(QStringLiteral("NoPath")).AsString().trimmed();
        if (!onAdministeredPath(n.NodeNo, n.NoPath)) continue;
        // Only systems that passed the filter are noted, and the object pass below goes by this
        // set, so no object hangs under a system that is absent from the tree.
        known.insert(n.NodeNo);
        out.push_back(n);
    }
    // With no system left the tree gets one node that says so, numbered -1, and the objects are
    // not queried. The result is therefore never empty.
    if (out.empty()) {
        out.push_back({QStringLiteral("-1"), QStringLiteral("没有可管理的系统"), QString(), QStringLiteral("/-1/"), 1, 0});
        return out;
    }
    TADODataSet objects;
    objects.SetConnection(&conn);
    // DISTINCT includes SysNo and NoPath, so an object that belongs to two systems comes back
    // twice and gets a node under each. Objects without a row in TAS053 are left out.
    objects.SetCommandText(QStringLiteral(
        "SELECT DISTINCT ObjectNo, ObjectName, ObjectTypeNo, CONVERT(VARCHAR(20),SysNo) AS SysNo, NoPath, ListSn FROM VAS030_01 "
        "WHERE SysNo IS NOT NULL AND StopUseState = 1 AND ObjectNo IN (SELECT ObjectNo FROM TAS053) ORDER BY ListSn, ObjectNo"));
    objects.Open();
    for (objects.First(); !objects.Eof(); objects.Next()) {
        const QString sysNo = objects.FieldByName(QStringLiteral("SysNo")).AsString().trimmed();
        if (!known.contains(sysNo)) continue;
        SysTreeNode n;
        n.NodeNo = objects.FieldByName(QStringLiteral("ObjectNo")).AsString().trimmed();
        n.NodeName = objects.FieldByName(QStringLiteral("ObjectName")).AsString().trimmed();
        n.ParentNo = sysNo;
        n.NoPath = objects.FieldByName(QStringLiteral("NoPath")).AsString().trimmed();
        // Marks the node as an object; system nodes keep the default of SysTreeNode.
        n.TypeCode = 2;
        n.ObjectTypeNo = objects.FieldByName(QStringLiteral("ObjectTypeNo")).AsInteger();
        out.push_back(n);
    }
    return out;
}

// Lists the operators who hold a right on any of the listed objects, with the number of matching
// TAQ001 rows in PopeCount. An empty list is searched as -1.
void OpenOperatorsWithRights(const QString& objects, TDataSet& dataSet, TADOConnection* connection)
{
    TSqlCondition q(QStringLiteral("Ops"));
    // MAX reduces an employee with several departments to one name, so he does not multiply the
    // rows and PopeCount. The outer join to TAF074 keeps operators without an employee row. "ORDER
    // BY 2" means DeptNm, so it depends on the column order.
    q.sql(QStringLiteral(
              "SELECT TAF074.EmpNm, (SELECT MAX(TAF066.DeptNm) FROM TAF183 INNER JOIN TAF066 ON TAF066.DeptNo = "
              "TAF183.DeptNo WHERE TAF183.EmpNo = TAQ005.HandlerNo) AS DeptNm, COUNT(*) AS PopeCount, TAQ005.LoginID, "
              "TAF074.EmpCode FROM TAQ005 INNER JOIN TAQ001 ON TAQ001.LoginID = TAQ005.LoginID LEFT OUTER JOIN TAF074 ON "
              "TAF074.EmpNo = TAQ005.HandlerNo WHERE TAQ001.ObjectNo <> 1524 AND TAQ001.ObjectNo IN "))
        .valueList(orNothing(integerList(objects)))
        .sql(QStringLiteral(" GROUP BY TAQ005.LoginID, TAQ005.HandlerNo, TAF074.EmpNm, TAF074.EmpCode ORDER BY 2, TAQ005.LoginID"));
    TADODataSet rows;
    openQuery(rows, connectionOr(connection), q);
    dataSet.Close();
    dataSet.Clone(rows, ltBatchOptimistic);
    dataSet.First();
}

// The query can give an object once per system, so its rows are reduced to one each, sorted as in
// the caller's list and rebuilt in a client data set, which is then cloned.
void OpenObjectsWithOperatorCount(const QString& objects, TDataSet& dataSet, TADOConnection* connection)
{
    const QStringList list = integerList(objects);
    TSqlCondition q(QStringLiteral("Objs"));
    q.sql(QStringLiteral("SELECT ObjectName, (SELECT COUNT(DISTINCT TAQ001.LoginID) FROM TAQ001 INNER JOIN TAQ005 ON "
                         "TAQ005.LoginID = TAQ001.LoginID INNER JOIN TAF074 ON TAF074.EmpNo = TAQ005.HandlerNo WHERE "
                         "TAQ001.ObjectNo = V.ObjectNo AND TAF074.StopUseState = 1) AS OperatorCount, ObjectNo, ObjectTypeNo, "
                         "CONVERT(VARCHAR(20),SysNo) AS SysNo FROM VAS030_01 V WHERE ObjectNo <> 1524 AND ObjectNo IN "))
        .valueList(orNothing(list))
        .sql(QStringLiteral(" AND ObjectNo IN (SELECT ObjectNo FROM TAS053) ORDER BY ObjectNo, SysNo"));
    TADODataSet rows;
    openQuery(rows, connectionOr(connection), q);
    // One row per object (its first system), in the order of the list.
    std::vector<std::vector<Variant>> kept;
    QSet<int> seen;
    for (rows.First(); !rows.Eof(); rows.Next()) {
        const int no = rows.FieldByName(QStringLiteral("ObjectNo")).AsInteger();
        // The query sorts by ObjectNo and SysNo, so the row kept is the one with the first SysNo
        // of that object.
        if (seen.contains(no)) continue;
        seen.insert(no);
        std::vector<Variant> r;
        // Values are taken by position, so index 2 in the sort below is ObjectNo. Changing the
        // column order of the select means changing that index as well.
        for (int i = 0; i < rows.FieldCount(); ++i) r.push_back(rows.Fields(i).Value());
        kept.push_back(std::move(r));
    }
    std::stable_sort(kept.begin(), kept.end(), [&](const auto& a, const auto& b) {
        return list.indexOf(a[2].toString()) < list.indexOf(b[2].toString());
    });
    // The fields are declared in the order of the select, because AppendRecord fills them by
    // position from the kept values.
    TClientDataSet out;
    out.FieldDefs().Add(QStringLiteral("ObjectName"), ftString, 100);
    out.FieldDefs().Add(QStringLiteral("OperatorCount"), ftInteger);
    out.FieldDefs().Add(QStringLiteral("ObjectNo"), ftInteger);
    out.FieldDefs().Add(QStringLiteral("ObjectTypeNo"), ftInteger);
    out.FieldDefs().Add(QStringLiteral("SysNo"), ftString, 20);
    out.CreateDataSet();
    for (const auto& r : kept) out.AppendRecord(r);
    dataSet.Close();
    dataSet.Clone(out, ltBatchOptimistic);
    AttachIndividuationNames(QStringLiteral("RightsRoutines"), dataSet, QStringLiteral("ObjectName"));
    dataSet.First();
}

void OpenHandleList(TDataSet& dataSet, TADOConnection* connection)
{
    TADODataSet rows;
    rows.SetConnection(&connectionOr(connection));
    rows.SetCommandText(QStringLiteral("SELECT HandleNo, HandleName FROM TAQ003 ORDER BY HandleNo"));
    rows.Open();
    dataSet.Close();
    dataSet.Clone(rows, ltBatchOptimistic);
    AttachIndividuationNames(QStringLiteral("RightsRoutines"), dataSet, QStringLiteral("HandleName"));
    dataSet.First();
}

// Returns the object numbers the procedure gives for the list, in its order. An empty list returns
// at once, without needing a connection.
QStringList OpenPopeSysObjects(const QString& objects, TADOConnection* connection)
{
    const QStringList list = integerList(objects);
    if (list.isEmpty()) return {};
    Procedure p(connectionOr(connection), "RAQ001_GetManagedObjects;1");
    p.set("@ObjectList", list.join(u','));
    p.proc.Open();
    QStringList out;
    for (p.proc.First(); !p.proc.Eof(); p.proc.Next()) out << p.proc.FieldByName(QStringLiteral("ObjectNo")).AsString().trimmed();
    return out;
}

// IS NULL is needed beside the comparison because in SQL "NULL <> 1" is not true, so employees
// without an operator would otherwise not count.
bool HasEmployeesBesidesSuper(TADOConnection* connection)
{
    return anyRow(QStringLiteral("SELECT TOP 1 TAF074.EmpNo FROM TAF074 LEFT OUTER JOIN TAQ005 ON TAF074.EmpNo = TAQ005.HandlerNo "
                                 "WHERE TAQ005.LoginID IS NULL OR TAQ005.LoginID <> 1"),
                  connection);
}

// Like the function above it goes through anyRow, so a query that fails reads as "no other
// operators".
bool HasOtherOperators(TADOConnection* connection)
{
    return anyRow(QStringLiteral("SELECT TOP 1 LoginID FROM TAQ005 WHERE LoginID <> 1"), connection);
}

QString GetApplyText(int applyNo, TADOConnection* connection)
{
    TADODataSet rows;
    openQuery(rows, connectionOr(connection),
              TSqlCondition(QStringLiteral("A"))
                  .sql(QStringLiteral("SELECT ApplyText FROM TAS074 WHERE ApplyNo = "))
                  .value(applyNo)
                  .sql(QStringLiteral(" AND BlKindNo = 'TAQ001'")));
    // An unknown number, or one of another bill kind, gives an empty text and no error. A caller
    // cannot tell that from an application whose text is empty.
    return rows.RecordCount() == 1 ? rows.FieldByName(QStringLiteral("ApplyText")).AsString() : QString();
}

void OpenApplyList(int state, const QString& applicant, TDataSet& dataSet, TADOConnection* connection)
{
    TSqlCondition q(QStringLiteral("A"));
    q.sql(QStringLiteral("SELECT ApplyNo, ApplyName, EmpNm, ApplyManNo, ApplyDt, ApplyState FROM TAS074 LEFT OUTER JOIN "
                         "TAF074 ON TAF074.EmpNo = ApplyManNo WHERE BlKindNo = 'TAQ001'"));
    // Any state other than 0 and 1 means no state filter, so -1 lists the applications in both. An
    // empty applicant likewise lists everybody's.
    if (state == 0 || state == 1) q.sql(QStringLiteral(" AND ApplyState = ")).value(QString::number(state));
    if (!applicant.isEmpty()) q.sql(QStringLiteral(" AND ApplyManNo = ")).value(applicant);
    q.sql(QStringLiteral(" ORDER BY ApplyDt"));
    TADODataSet rows;
    openQuery(rows, connectionOr(connection), q);
    dataSet.Close();
    dataSet.Clone(rows, ltBatchOptimistic);
    dataSet.First();
}

int SaveRightsApplication(const QString& applyName, const QString& applyText, int applyNo, TADOConnection* connection)
{
    Procedure p(connectionOr(connection), "RAQ001_SaveApply;1");
    p.set("@ApplyManNo", QString()).set("@ApplyText", applyText).set("@ApplyName", applyName).set("@ApplyNo", applyNo);
    p.proc.ExecProc();
    // @ApplyNo serves both ways: the caller's number goes in, and what the parameter holds after
    // execution is returned. It can therefore be read only after ExecProc.
    return p.proc.Parameters().ParamByName(QStringLiteral("@ApplyNo")).Value.toInt();
}

void DeleteApplies(const QStringList& applyNos, TADOConnection* connection)
{
    withMessage(QStringLiteral("删除失败！"), [&] {
        Procedure p(connectionOr(connection), "RAQ001_DeleteApplies;1");
        p.set("@ApplyList", integerList(applyNos.join(u',')).join(u','));
        p.proc.ExecProc();
    });
}

void ConfirmApply(int applyNo, TADOConnection* connection)
{
    Procedure p(connectionOr(connection), "RAQ001_ConfirmApply;1");
    p.set("@ApplyNo", applyNo);
    p.proc.ExecProc();
}

// Appends to `names` and `numbers` without clearing them, unlike GetLeashableObjects, so a caller
// can gather several lists. The two grow together, in the order of the list.
void GetListedObjectNames(const QString& objects, QStringList& names, QStringList& numbers, TADOConnection* connection)
{
    const QStringList list = integerList(objects);
    if (list.isEmpty()) return;
    TADODataSet rows;
    openQuery(rows, connectionOr(connection),
              TSqlCondition(QStringLiteral("O"))
                  .sql(QStringLiteral("SELECT ObjectNo, ObjectName, ObjectTypeNo FROM VAS030_01 WHERE ObjectNo IN "))
                  .valueList(list));
    // If the view has several rows for an object, the last one read replaces the earlier ones, so
    // each number has one name and type.
    QHash<QString, std::pair<QString, QString>> found; // number -> (name, type)
    for (rows.First(); !rows.Eof(); rows.Next())
        found.insert(rows.FieldByName(QStringLiteral("ObjectNo")).AsString().trimmed(),
                     {rows.FieldByName(QStringLiteral("ObjectName")).AsString().trimmed(),
                      rows.FieldByName(QStringLiteral("ObjectTypeNo")).AsString().trimmed()});
    for (const QString& o : list) {
        const auto it = found.constFind(o);
        // Numbers the view does not know and objects of type 3 are passed over without an error,
        // so the result may be shorter than the list.
        if (it == found.constEnd() || it->second == u"3") continue;
        numbers << o;
        names << ReplaceIndividuationNames(it->first);
    }
}

// Writes the matrix as one text, a group for each row: key, colon, the ticked columns, semicolon.
// A row with key 10, f1 and f5 ticked and f2 not gives "10:1,5;". The cursor is left at the end.
QString BuildHandleList(TDataSet& matrix, const QString& keyField)
{
    QString out;
    matrix.DisableControls();
    for (matrix.First(); !matrix.Eof(); matrix.Next()) {
        QStringList held;
        for (int i = 0; i < matrix.FieldCount(); ++i) {
            TField& f = matrix.Fields(i);
            // A column counts only if it is boolean and its name is a lower-case "f" with
            // something after it; that remainder is what is written. A null counts as not ticked.
            if (f.FieldName().size() > 1 && f.FieldName().startsWith(u'f') && f.DataType() == ftBoolean && !f.IsNull() &&
                f.AsBoolean())
                held << f.FieldName().mid(1);
        }
        // A row with nothing ticked still gets its group, "10:;", so the reader of the text can
        // tell "no operations" from a key that is absent.
        out += matrix.FieldByName(keyField).AsString().trimmed() + u':' + held.join(u',') + u';';
    }
    matrix.EnableControls();
    return out;
}

} // namespace orvia
