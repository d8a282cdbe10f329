#pragma once
// The input of an information field, by the field's type: a line (C), lines
// (CM), digits only (N, NF), a date (D, blank until one is chosen), a time of
// day (DT), a choice among the values stored for the field or a new one (R);
// the other types have none. Values are read and shown as the field stores
// them (a date "yyyy-mm-dd", a time "hh:mm"; a stored "yyyymmdd" date is shown too).

#include <QHash>
#include <QString>

#include <utility>
#include <vector>

class QWidget;

namespace orvia {
class TADOConnection;
}

namespace orvia::modules::documents {

// Null for a type without an input.
QWidget* MakeDocValueInput(QWidget* parent, TADOConnection& connection, const QString& fieldNo, const QString& fieldType);
QString DocValueInputText(const QWidget* input);
void SetDocValueInputText(QWidget* input, const QString& stored);

// Inputs of information fields by FieldNo.
using DocValueInputList = std::vector<std::pair<QString, QWidget*>>;
// What the inputs show, by upper-case FieldNo (blank ones left out).
QHash<QString, QString> TypedDocValues(const DocValueInputList& inputs);
// Carries typed values over to the inputs of a form built again: a field
// that is still there gets what was typed into it.
void KeepTypedDocValues(const DocValueInputList& inputs, const QHash<QString, QString>& typed);

} // namespace orvia::modules::documents
