/*
 * Keeps and checks the viewer lists in TAQ017. Reading and writing address a row through the same
 * pair, rowKey for the values and RowCondition for the text, so the parameter names in both must
 * stay in step. readList reports a missing row separately from an empty list, and SaveViewMen uses
 * that to choose between update and insert.
 */
#include "framework/data/datamodules/ObjectViewers.h"

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/SqlRoutines.h"
#include "platform/db/Field.h"

namespace orvia {

namespace {

bills::SqlArgs rowKey(int objectType, const QString& kind, const QString& key)
{
    // The kind is trimmed but the key is bound as given, so blanks in a key matter.
    return {{QStringLiteral("Type"), Variant(objectType)},
            {QStringLiteral("Kind"), Variant(kind.trimmed())},
            {QStringLiteral("No"), Variant(key)}};
}

// A NULL kind is treated as empty, so rows stored either way are found with an empty kind.
const QString RowCondition =
    QStringLiteral("ObjectTypeNo = :Type AND ISNULL(ObjectKindNo, '') = :Kind AND BlNo = :No");

// The row's list, or false without a row.
bool readList(TADOConnection& connection, int objectType, const QString& kind, const QString& key, QString& list)
{
    // If several rows share the key, the one with the lowest ID is read, whereas SaveViewMen
    // updates them all.
    auto rows = bills::openRows(connection,
                                QStringLiteral("SELECT ExamineManList FROM TAQ017 WHERE ") + RowCondition +
                                    QStringLiteral(" ORDER BY ID"),
                                rowKey(objectType, kind, key));
    if (rows->IsEmpty()) return false;
    list = rows->Fields(0).AsString().trimmed();
    return true;
}

} // namespace

QString GetViewMen(TADOConnection* connection, int objectType, const QString& kind, const QString& key)
{
    QString list;
    readList(RoutineConnection(connection), objectType, kind, key, list);
    return list;
}

bool IsViewMan(TADOConnection* connection, int objectType, const QString& kind, const QString& empNo,
               const QString& key)
{
    QString list;
    if (!readList(RoutineConnection(connection), objectType, kind, key, list)) return false;
    const QString emp = empNo.trimmed();
    // Whole entries are compared: in "12,7" employee 7 is found, 2 is not. An empty number skips
    // the loop, as it would otherwise match an empty entry such as the one in "12,,7".
    if (!emp.isEmpty())
        for (const QString& item : list.split(u','))
            if (item.trimmed() == emp) return true;
    // Everybody is meant only when "-1" is the whole list; "-1,12" does not open it to others.
    return list == u"-1";
}

void SaveViewMen(TADOConnection* connection, int objectType, const QString& kind, const QString& key,
                 const QString& list)
{
    TADOConnection& c = RoutineConnection(connection);
    bills::SqlArgs args = rowKey(objectType, kind, key);
    args.emplace_back(QStringLiteral("List"), Variant(list));
    QString current;
    if (readList(c, objectType, kind, key, current))
        bills::execute(c, QStringLiteral("UPDATE TAQ017 SET ExamineManList = :List WHERE ") + RowCondition, args);
    else
        bills::execute(c,
                       QStringLiteral("INSERT INTO TAQ017 (ObjectTypeNo, ObjectKindNo, BlNo, ExamineManList) "
                                      "VALUES (:Type, :Kind, :No, :List)"),
                       args);
}

void OpenViewManCandidates(TADOConnection* connection, TADODataSet& dataSet)
{
    dataSet.Close();
    dataSet.SetConnection(&RoutineConnection(connection));
    // The in-use conditions sit inside the subquery so that employees without such a department
    // stay in, with an empty path. Someone with two departments in use appears once for each path.
    // Stopped employees are not filtered out; StopUseState is returned for the caller to judge.
    dataSet.SetCommandText(QStringLiteral(
        "SELECT DISTINCT TAF074.EmpNo AS ID, EmpCode AS Code, EmpNm AS Name, TAF074.StopUseState, T1.NoPath "
        "FROM TAF074 LEFT OUTER JOIN (SELECT TAF183.EmpNo, TAF066.NoPath FROM TAF183 LEFT OUTER JOIN TAF066 ON "
        "TAF066.DeptNo = TAF183.DeptNo WHERE TAF183.StopUseState = 1 AND TAF066.StopUseState = 1) T1 ON "
        "T1.EmpNo = TAF074.EmpNo LEFT OUTER JOIN TAQ005 ON TAF074.EmpNo = TAQ005.HandlerNo "
        "WHERE TAQ005.LoginID <> 1 AND TAQ005.LoginID IS NOT NULL ORDER BY EmpCode, EmpNm"));
    dataSet.Open();
}

} // namespace orvia
