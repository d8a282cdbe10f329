#pragma once
// One employee's entry rows of the address book: a row a communication kind
// (every kind, in or out of use), holding his record of that kind.

#include <QString>

namespace orvia {
class TADOConnection;
class TClientDataSet;
} // namespace orvia

namespace orvia::modules::organisation {

// Defines the rows (EmpNo, MessageClsNo, MessageClsName read-only, MessageReg)
// and fills them; an empty number gives the kinds with empty records. Without
// the home telephone its kind has no row (and so is never written from them).
void LoadContactRows(TADOConnection& connection, TClientDataSet& rows, const QString& empNo, bool withHomePhone = true);

} // namespace orvia::modules::organisation
