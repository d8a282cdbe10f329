#pragma once
// The tables the payment windows list their rows in: the columns by field and
// caption, the first column a check box holding the row's key where ticked.

#include "framework/data/bills/BillSql.h"

#include <QString>
#include <QStringList>

class QListWidget;
class QTableWidget;
class QWidget;

namespace orvia {
class TDataSet;
class TField;
} // namespace orvia

namespace orvia::modules::payroll {

struct Column {
    const char* field;
    const char* caption;
};

// The fields of the columns by name: the values keep their declared types (a
// "*" would leave computed amounts to the first row's value), each once.
QString fieldList(const Column* columns, int count);
QTableWidget* table(QWidget* owner, const Column* columns, int count);
// A field as a list shows it: months, days, amounts, text.
QString shown(const TField& f, const char* name);
// Fills the table from the rows, the first column a check box holding its value.
void fill(QTableWidget& t, TDataSet& rows, const Column* columns, int count, bool ticked);
// Ticks every row (on) or none; beyond `limit` rows the user is asked whether
// to tick only the first `limit` (no: none). The number of rows ticked.
int tickAll(QWidget* owner, QTableWidget& t, int limit, bool on);
// Rows whose state column reads "1" (confirmed) are drawn on their own background.
void shadeConfirmed(QTableWidget& t, int stateColumn);
// The values of the ticked rows' check boxes.
QStringList ticked(const QTableWidget& t);
QString quotedList(const QStringList& keys);

// A list to check of the rows of `sql` (ID, name and, where given, a path).
QListWidget* checkList(QWidget* owner, TADOConnection& connection, const QString& sql);
void checkItem(QListWidget& list, const QString& id, bool on);
// " AND <field> IN (...)" of the checked IDs, empty when none is checked; its values are added to `args`.
QString checkedCondition(const QListWidget& list, const char* field, bills::SqlArgs& args);
// The departments as a list to check, in the order of their paths.
QListWidget* departmentList(QWidget* owner, TADOConnection& connection);
// " AND (...)" over the rows' department path (`pathField`): a checked department
// takes in the departments below it, whose paths begin with its path; empty when
// none is checked. Its values are added to `args`.
QString departmentCondition(const QListWidget& list, const char* pathField, bills::SqlArgs& args);

} // namespace orvia::modules::payroll
