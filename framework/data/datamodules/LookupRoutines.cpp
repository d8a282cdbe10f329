/*
 * Reads single values or lists and builds conditions for queries and filters. Values travel as
 * named parameters inside a SqlCondition, so its text and args must be passed on together. Table
 * and field names cannot be parameters and go through bills::identifier instead. GetFieldValue and
 * GetFieldValueList share rowsWhere, and the two employee lookups share latest. BuildKeyFilter
 * differs from the other builders: it returns plain filter text with quoted literals and walks the
 * caller's data set to get it.
 */
#include "framework/data/datamodules/LookupRoutines.h"

#include "framework/common/DateRoutines.h"
#include "framework/data/datamodules/SqlRoutines.h"
#include "platform/core/BusinessClock.h"
#include "platform/core/CommaText.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/db/sql/SqlLiteral.h"

#include <algorithm>

namespace orvia {

namespace {

// An empty condition selects the whole table. There is no ORDER BY, so which row comes first is up
// to the server unless the condition leaves only one. The three texts are filled in by one arg
// call, so a percent mark inside the condition is not taken for a place to fill.
std::unique_ptr<TADODataSet> rowsWhere(const QString& table, const SqlCondition& where, const QString& field,
                                       TADOConnection* connection)
{
    return bills::openRows(RoutineConnection(connection),
                           QStringLiteral("select %1 from %2 where %3")
                               .arg(bills::identifier(field.trimmed()), bills::identifier(table.trimmed()),
                                    where.isEmpty() ? QStringLiteral("1=1") : where.text),
                           where.args);
}

// The query must name its parameter :Emp and put the wanted row first. A blank number returns null
// without a query, and a missing row and a null field both give null too.
Variant latest(const QString& sqlText, const QString& empNo)
{
    if (empNo.trimmed().isEmpty()) return Variant::null();
    auto rows = bills::openRows(RoutineConnection(), sqlText, {{QStringLiteral("Emp"), Variant(empNo)}});
    return rows->IsEmpty() || rows->Fields(0).IsNull() ? Variant::null() : rows->Fields(0).Value();
}

} // namespace

QString GetBlKindTableName(const QString& blKindNo)
{
    auto rows = bills::openRows(RoutineConnection(), QStringLiteral("SELECT TableName FROM TAS003 WHERE BlKindNo = :Kind"),
                                {{QStringLiteral("Kind"), Variant(blKindNo)}});
    return rows->IsEmpty() ? QString() : rows->Fields(0).AsString();
}

bool GetFieldValue(const QString& tableName, const SqlCondition& where, const QString& fieldName, Variant& value,
                   TADOConnection* connection)
{
    auto rows = rowsWhere(tableName, where, fieldName, connection);
    if (rows->IsEmpty()) return false;
    rows->First();
    // The result true says only that a row exists; value may still be null when the field is.
    value = rows->Fields(0).Value();
    return true;
}

bool GetFieldValueList(const QString& tableName, const SqlCondition& where, const QString& fieldName, QString& list,
                       TADOConnection* connection)
{
    auto rows = rowsWhere(tableName, where, fieldName, connection);
    if (rows->IsEmpty()) return false;
    QStringList values;
    // Duplicates are kept, one entry per row, and the caller's list is replaced rather than
    // extended.
    for (rows->First(); !rows->Eof(); rows->Next()) values << rows->Fields(0).AsString();
    list = toCommaText(values);
    return true;
}

bool GetBlKindAuditMark(const QString& blKindNo)
{
    auto rows = bills::openRows(RoutineConnection(), QStringLiteral("SELECT AuditMark FROM TAS030 WHERE BlKindNo = :Kind"),
                                {{QStringLiteral("Kind"), Variant(blKindNo)}});
    // Several rows for one kind give no single answer, so they count as false just like a missing
    // row.
    if (rows->RecordCount() != 1) return false;
    const TField& mark = rows->Fields(0);
    return !mark.IsNull() && mark.AsInteger() == 1;
}

Variant GetEmpDeptNo(const QString& empNo)
{
    // The start is not compared with today, so a row dated ahead counts as the latest. Rows with
    // the same Start1dt have no further order between them.
    return latest(QStringLiteral("SELECT TOP 1 DeptNo FROM TAF183 WHERE EmpNo = :Emp AND StopUseState = 1 "
                                 "ORDER BY Start1dt DESC"),
                  empNo);
}

Variant GetEmpComNo(const QString& empNo)
{
    // The in-use mark is Start1State in this table, not StopUseState as in GetEmpDeptNo.
    return latest(QStringLiteral("SELECT TOP 1 ComNo FROM TAF182 WHERE EmpNo = :Emp AND Start1State = 1 "
                                 "ORDER BY Start1dt DESC"),
                  empNo);
}

SqlCondition GetDeptSubtreeWhere(const QString& deptNo)
{
    // An empty result means that no usable department was found. GetFieldValue and
    // GetFieldValueList read an empty condition as every row, so a caller must test isEmpty before
    // passing it on.
    SqlCondition where;
    if (deptNo.trimmed().isEmpty()) return where;
    TADOConnection& conn = RoutineConnection();
    auto own = bills::openRows(conn, QStringLiteral("SELECT NoPath FROM TAF066 WHERE DeptNo = :Dept AND StopUseState = 1"),
                               {{QStringLiteral("Dept"), Variant(deptNo)}});
    if (own->IsEmpty()) return where;
    const QString path = own->Fields(0).AsString();
    QStringList depts;
    // Every string contains the empty string, so without this branch a department lacking a path
    // would match all departments.
    if (path.isEmpty()) {
        depts << deptNo;
    } else {
        // Paths hold whole keys between slashes, so "/1/" never matches "/12/".
        auto all = bills::openRows(conn, QStringLiteral("SELECT DeptNo, NoPath FROM TAF066 ORDER BY NoPath, DeptNo"));
        // With the path "/1/12/", the rows "/1/12/" and "/1/12/7/" match and "/1/2/" does not.
        // Only the starting department has to be in use; those below it are taken whatever their
        // state.
        for (all->First(); !all->Eof(); all->Next())
            if (all->Fields(1).AsString().contains(path)) depts << all->Fields(0).AsString();
    }
    where.text = QStringLiteral("DeptNo IN (%1)").arg(where.bindList(QStringLiteral("Dept"), depts));
    return where;
}

QString GetPathRootCode(const QString& tableName, const QString& keyField, const QString& pathField,
                        const QString& keyValue)
{
    if (keyValue.isEmpty()) return QStringLiteral("-1");
    SqlCondition where;
    where.text = QStringLiteral("%1 = %2").arg(bills::identifier(keyField.trimmed()), where.bind(QStringLiteral("Key"), Variant(keyValue)));
    Variant path;
    if (!GetFieldValue(tableName, where, pathField, path)) return QStringLiteral("-1");
    const QString p = path.toStringOr(QString());
    // The search starts at 1 to pass the leading slash: in "/01/0102/" the next slash is at 3, and
    // mid(1, 2) gives 01. The path must begin with a slash, because its first character is dropped
    // unseen. A null path is read as empty and gives an empty result.
    const qsizetype end = p.indexOf(u'/', 1);
    return end < 0 ? QString() : p.mid(1, end - 1);
}

void ExecUpdateTreePath(const QString& tableName, const QString& codeFieldName, const Variant& codeFieldValue,
                        const QString& nameFieldName, const QString& parentCodeFieldName, const QString& codePathFieldName,
                        const QString& namePathFieldName, const QString& levelFieldName, TADOConnection* connection)
{
    // The key is sent as text whatever its type, with null becoming an empty text, while the two
    // optional column names are sent as null when empty.
    bills::callProcedure(RoutineConnection(connection), QStringLiteral("UpdateTreePath;1"),
                         {{QStringLiteral("@TableName"), Variant(tableName)},
                          {QStringLiteral("@CodeFieldName"), Variant(codeFieldName)},
                          {QStringLiteral("@CodeFieldValue"), Variant(codeFieldValue.toStringOr(QString()))},
                          {QStringLiteral("@NameFieldName"), Variant(nameFieldName)},
                          {QStringLiteral("@ParentCodeFieldName"), Variant(parentCodeFieldName)},
                          {QStringLiteral("@CodePathFieldName"), Variant(codePathFieldName)},
                          {QStringLiteral("@NamePathFieldName"), namePathFieldName.isEmpty() ? Variant::null() : Variant(namePathFieldName)},
                          {QStringLiteral("@LevelFieldName"), levelFieldName.isEmpty() ? Variant::null() : Variant(levelFieldName)}});
}

bool IsAllRightsOperator(int loginId)
{
    auto rows = bills::openRows(RoutineConnection(), QStringLiteral("SELECT HandlerTypeNo FROM TAQ005 WHERE LoginID = :Id"),
                                {{QStringLiteral("Id"), Variant(loginId)}});
    // An operator without a row is refused the all-rights answer.
    return !rows->IsEmpty() && rows->Fields(0).AsString().trimmed() == u"1";
}

SqlCondition BuildCodeListWhere(const Variant& value, const QString& field, const QString& parentField)
{
    SqlCondition where;
    QStringList terms;
    // A null or empty value ends in "(1=1)", so the caller can join the result with "and" without
    // a test, which the possibly empty text of BuildDateRangeWhere does not allow.
    if (!value.isNull() && !value.isEmpty()) {
        const QString f = bills::identifier(field.trimmed());
        const QString pf = bills::identifier(parentField.trimmed());
        for (const QString& entry : fromCommaText(value.toString().remove(u'\''))) {
            if (entry.isEmpty()) continue;
            // Only the first underscore divides an entry: "1_0203" is parent 1 with number 0203,
            // and "1_A_2" is parent 1 with number A_2. The list "1_0203,0405" thus gives a pair
            // term or a single-field term.
            const qsizetype at = entry.indexOf(u'_');
            if (at < 0) {
                terms << QStringLiteral("(%1 = %2)").arg(f, where.bind(f, Variant(entry)));
            } else {
                // Bound in a statement of its own because C++ does not fix the order in which call
                // arguments are evaluated; this way the parent's value is always added before the
                // field's.
                const QString parent = where.bind(pf, Variant(entry.left(at)));
                terms << QStringLiteral("(%1 = %2 and %3 = %4)").arg(pf, parent, f, where.bind(f, Variant(entry.mid(at + 1))));
            }
        }
    }
    where.text = terms.isEmpty() ? QStringLiteral("(1=1)") : QStringLiteral("( %1)").arg(terms.join(QStringLiteral(" or ")));
    return where;
}

SqlCondition BuildDateRangeWhere(DateTime from, DateTime to, const QString& field)
{
    SqlCondition where;
    const QString f = field.trimmed();
    // A qualified name ("T.BlDate") is two plain names.
    for (const QString& part : f.split(u'.')) bills::identifier(part);
    QStringList terms;
    // From the 5th at 14:30 to the 7th becomes at or after the 5th at 0:00 and before the 8th at
    // 0:00. The time of day in either bound is dropped.
    if (from.serial() != 0)
        terms << QStringLiteral("%1 >= %2").arg(f, where.bind(QStringLiteral("DateFrom"),
                                                                Variant(GetRelativeDate(rdSameDay, rtStartOfDay, from))));
    if (to.serial() != 0)
        terms << QStringLiteral("%1 < %2").arg(f, where.bind(QStringLiteral("DateTo"),
                                                               Variant(GetRelativeDate(rdNextDay, rtStartOfDay, to))));
    where.text = terms.join(QStringLiteral(" and "));
    return where;
}

QString BuildKeyFilter(TDataSet& dataSet, const QString& matchField, const Variant& value, const QString& keyField)
{
    // Row, filter and filter state are noted before anything changes, since the loop below
    // disturbs all of them. Controls are switched off so that bound widgets do not follow each
    // step.
    const TBookmark at = dataSet.GetBookmark();
    const QString filter = dataSet.Filter();
    const bool filtered = dataSet.Filtered();
    dataSet.DisableControls();
    QStringList terms;
    try {
        // With the filter text cleared, rows that it hides take part in the match too.
        dataSet.SetFilter(QString());
        dataSet.SetFiltered(filtered);
        const QString wanted = value.toStringOr(QString());
        // The values come from keyField, but the terms always name the column ID, so the filter
        // fits a data set whose key column has that name. Keys 3 and 8 give two ID terms joined by
        // "or". A null value is compared as an empty text.
        for (dataSet.First(); !dataSet.Eof(); dataSet.Next())
            if (dataSet.FieldByName(matchField).AsString() == wanted)
                terms << QStringLiteral("ID=%1").arg(sql::quotedLiteral(dataSet.FieldByName(keyField).AsString()));
    } catch (...) {
        // On an error the filter and the controls are restored before the exception goes on; the
        // row is not.
        dataSet.SetFilter(filter);
        dataSet.SetFiltered(filtered);
        dataSet.EnableControls();
        throw;
    }
    // The filter goes back before the bookmark, because the noted row was current under that
    // filter. Controls come on last, so they show only the final position.
    dataSet.SetFilter(filter);
    dataSet.SetFiltered(filtered);
    if (at && dataSet.BookmarkValid(at)) dataSet.GotoBookmark(at);
    dataSet.EnableControls();
    if (!terms.isEmpty()) return terms.join(QStringLiteral(" or "));
    // A filter is returned even without a match, because an empty one would let every row through.
    return value.toStringOr(QString()).isEmpty() ? QStringLiteral("ID = '-2'") : QStringLiteral("ID = '-1'");
}

QString GetCheckedValues(bool box1, bool box2, bool box3)
{
    QStringList out;
    if (box1) out << QStringLiteral("1");
    if (box2) out << QStringLiteral("2");
    if (box3) out << QStringLiteral("3");
    return out.join(u',');
}

void SplitString(const QString& text, QChar separator, QStringList& list)
{
    // split turns an empty text into one empty piece, which would be added without this check. The
    // text "a,,b," adds a, an empty piece, b and another empty piece.
    if (text.isEmpty()) return;
    list << text.split(separator);
}

QString GetDefaultStartDate(const Variant& comList)
{
    // Null stands for the list of one empty company number.
    QStringList companies;
    // A null list reads as an empty text in the loop below, so this is the only entry it yields.
    if (comList.isNull()) companies << QString();
    // Items are split at each comma, so a company number cannot itself contain one. Each literal
    // is turned into its text because it is bound as a parameter below.
    for (const QString& item : comList.toStringOr(QString()).split(u',', Qt::SkipEmptyParts))
        if (const QString literal = item.trimmed(); !literal.isEmpty()) companies << sql::literalText(literal);
    const QDate today = BusinessClock::currentDate();
    DateTime start = DateTime::fromDate(today.year(), 1, 1);
    if (!companies.isEmpty()) {
        SqlCondition q;
        q.text = QStringLiteral("SELECT MIN(StartAccountDt) FROM TAF022 WHERE ComNo IN (%1)")
                     .arg(q.bindList(QStringLiteral("Com"), companies));
        auto rows = bills::openRows(RoutineConnection(), q.text, q.args);
        // MIN over no matching rows still returns one row holding null, hence the second test. An
        // opening day in an earlier year moves the start back; one after 1 January leaves it
        // there.
        if (!rows->IsEmpty() && !rows->Fields(0).IsNull()) start = std::min(start, rows->Fields(0).AsDateTime().datePart());
    }
    return DateToText(start);
}

DateTime GetTotalStartAccountDt(const QString& comNo)
{
    auto rows = bills::openRows(RoutineConnection(), QStringLiteral("SELECT TotalStartAccountDt FROM TAF022 WHERE ComNo = :Com"),
                                {{QStringLiteral("Com"), Variant(comNo)}});
    // A missing row and a null field both give the null date, which BuildDateRangeWhere treats as
    // no bound.
    return rows->IsEmpty() || rows->Fields(0).IsNull() ? DateTime() : rows->Fields(0).AsDateTime();
}

} // namespace orvia
