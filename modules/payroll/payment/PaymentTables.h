#pragma once
// The tables the payment windows list their rows in: the columns by field and
// caption, the first column a check box holding the row's key where ticked.

#include <QString>
#include <QStringList>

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
// The values of the ticked rows' check boxes.
QStringList ticked(const QTableWidget& t);
QString quotedList(const QStringList& keys);

} // namespace orvia::modules::payroll
