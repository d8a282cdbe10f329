#pragma once
// Checks of a record before it is saved: required fields, amounts not zero,
// names that companies, employees and external units may not share, and
// identity-card numbers; and the message a user reads for a failed database
// command. The checks raise EDatabaseError with the text the user is shown.

#include "framework/data/ado/TADOConnection.h"

#include <QChar>
#include <QString>

#include <exception>

namespace orvia {
class Exception;
class TDataSet;
} // namespace orvia

namespace orvia::checks {

// Raises "\"<label>\" 没有填写！" for the first listed field of the current
// record that is null or blank.
void CheckRequiredFields(TDataSet& DataSet, const QString& FieldList);
// Raises "字段<label> 不能为零！" for the first row and listed field holding 0; null passes.
void CheckNonZeroFields(TDataSet& DataSet, const QString& FieldList);
// Raises "属性“<label>”，不能为空。" for a blank text or date field and
// "'<label>'不能为零" for any other field that is blank or 0, over all rows.
void CheckFieldsNotEmpty(TDataSet& DataSet, const QString& FieldList);
// Sets every data field but "ID" holding an empty text to null, in the current
// record (AllRows = 0) or in all of them (1).
void NullEmptyFields(TDataSet& DataSet, int AllRows);

// Kind 1 company, 2 employee, 3 external unit. True when no other company,
// employee or external unit carries the name. Otherwise the clashes are
// joined into one text: ShowOnly = 0 raises it, any other value shows it and
// answers false.
bool CheckUnitNameUnique(const QString& Name, const QString& OwnNo, int Kind, int ShowOnly,
                         TADOConnection* Conn = nullptr);

// 15 or 18 characters, digits (the last of 18 may be X or x), a valid birth
// date, and for 18 the check character of MOD 11-2.
bool IsValidIDCardNo(const QString& Text);
// The check character of the first 17 digits ("10X98765432" by the weighted
// sum modulo 11); the null character when one of them is not a digit.
QChar GetIDCardCheckChar(const QString& First17);

// Asks before a class used in class relations is deleted and deletes those
// relations; false when the user declines or the delete fails.
bool DeleteClassRelations(const QString& TableName, const QString& ClassName, const QString& KeyField,
                          const QString& KeyValue, TADOConnection* Conn = nullptr);

// The message a user reads for a failed database command, from the kind of
// the error the database reported (never from its wording): a duplicate key
// on the main table of a bill kind is a clash of bill numbers, any other
// duplicate a name that exists already, a foreign-key breach a record that
// other bills use. Any other error keeps its own text.
QString TranslateDBError(const Exception& Error, TADOConnection* Conn = nullptr);
// Whether the database refused a command for a duplicate key, on this machine or on the data server.
bool IsUniqueViolation(const std::exception& Error);

} // namespace orvia::checks
