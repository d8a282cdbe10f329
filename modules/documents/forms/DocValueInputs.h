#pragma once
// The input of an information field, by the field's type: a line (C), lines
// (CM), digits only (N, NF), a date (D, blank until one is chosen), a time of
// day (DT), a choice among the values stored for the field or a new one (R);
// the other types have none. Values are read and shown as the field stores
// them (a date "yyyy-mm-dd", a time "hh:mm"; a stored "yyyymmdd" date is shown too).

#include <QString>

class QWidget;

namespace orvia {
class TADOConnection;
}

namespace orvia::modules::documents {

// Null for a type without an input.
QWidget* MakeDocValueInput(QWidget* parent, TADOConnection& connection, const QString& fieldNo, const QString& fieldType);
QString DocValueInputText(const QWidget* input);
void SetDocValueInputText(QWidget* input, const QString& stored);

} // namespace orvia::modules::documents
