#pragma once
// Small readers of one value or list, and the condition texts that query forms and
// lookups put into SQL (with their values as parameters) or into dataset filters.
// They run on the data module's DBConn unless a connection is given.

#include "framework/data/datamodules/SqlStatement.h"
#include "platform/core/DateTime.h"

#include <QString>
#include <QStringList>

namespace orvia {

class TADOConnection;
class TDataSet;

// `TableName` of the bill kind's TAS003 row; empty when none.
QString GetBlKindTableName(const QString& blKindNo);
// The field of the first row of the table where the condition holds; false, and
// `value` untouched, without a row. Table and field must be plain names.
bool GetFieldValue(const QString& tableName, const SqlCondition& where, const QString& fieldName, Variant& value,
                   TADOConnection* connection = nullptr);
// All values of the field in row order as a comma text (a value holding a blank,
// a comma or a double quote is written in double quotes); false without a row.
bool GetFieldValueList(const QString& tableName, const SqlCondition& where, const QString& fieldName, QString& list,
                       TADOConnection* connection = nullptr);
// `AuditMark` of the kind when TAS030 has exactly one row of it, else false.
bool GetBlKindAuditMark(const QString& blKindNo);
// The department of the employee's latest assignment in use, and the company of
// his latest company row in use; null when the number is empty or nothing is found.
Variant GetEmpDeptNo(const QString& empNo);
Variant GetEmpComNo(const QString& empNo);
// "DeptNo IN (...)" over the department and every department below it (by whole
// keys of NoPath), when the department is in use; empty otherwise.
SqlCondition GetDeptSubtreeWhere(const QString& deptNo);
// The first key of the row's path ("/01/0102/" gives 01); "-1" when the key is
// empty or no row has it; empty for a path without a second "/".
QString GetPathRootCode(const QString& tableName, const QString& keyField, const QString& pathField,
                        const QString& keyValue);
// Rewrites the paths (and level) of a tree row after it was added or moved, and
// those of the rows below it, through the procedure "UpdateTreePath;1" in one
// transaction; names must be the table's own columns, and a row moved below
// itself is refused. Empty name-path or level names leave those out.
void ExecUpdateTreePath(const QString& tableName, const QString& codeFieldName, const Variant& codeFieldValue,
                        const QString& nameFieldName, const QString& parentCodeFieldName, const QString& codePathFieldName,
                        const QString& namePathFieldName, const QString& levelFieldName,
                        TADOConnection* connection = nullptr);

// The default first day of queries over the companies, as "yyyy-MM-dd": the
// earlier of their first opening day (the smallest StartAccountDt of TAF022)
// and 1 January of the business clock's year. The list holds the companies'
// numbers as SQL literals ('01','02'); null stands for ''.
QString GetDefaultStartDate(const Variant& comList);
// The company's opening day of the consolidated accounts; 0 when the company
// is missing or has none.
DateTime GetTotalStartAccountDt(const QString& comNo);

// Whether the operator (LoginID) is of the all-rights type (`HandlerTypeNo` "1").
bool IsAllRightsOperator(int loginId);

// Settlement parties chosen as "type_number" or "number" in a comma list: one
// bracketed term per entry, joined by " or "; "(1=1)" for a null value or a list
// without entries. Quotes typed in the list are removed.
SqlCondition BuildCodeListWhere(const Variant& value, const QString& field, const QString& parentField);
// A date range on a field: Field >= the start day, and Field < the day after the
// end day, so the whole last day counts whatever the stored time. A null date (0)
// leaves its bound out; both null: empty.
SqlCondition BuildDateRangeWhere(DateTime from, DateTime to, const QString& field);
// A dataset filter on the key field of the rows whose match field equals the
// value; "ID = '-1'" (value given) or "ID = '-2'" (empty value) when none matches.
// The dataset's filter, row and controls come back.
QString BuildKeyFilter(TDataSet& dataSet, const QString& matchField, const Variant& value, const QString& keyField);
// "1", "2", "3" for the checked boxes, joined with ","; empty when none.
QString GetCheckedValues(bool box1, bool box2, bool box3);
// Adds every piece between separators to the list, empty pieces and the piece
// after the last separator included; an empty text adds nothing.
void SplitString(const QString& text, QChar separator, QStringList& list);

} // namespace orvia
