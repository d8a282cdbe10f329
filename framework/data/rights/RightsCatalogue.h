#pragma once
// Names that reach the rights conditions from configuration tables (the
// restricted field of a restriction row, the tree table, its key and path
// columns) go into SQL only when they are plain identifiers that the account
// set's schema knows: a column of one of its tables or views, a table or view,
// a column of that table. Anything else raises EDatabaseError naming it and the
// kind of condition it came with (`context`, "权限条件" by default).

#include <QString>

namespace orvia::RightsCatalogue {

// A plain identifier ("ComNo"); raises otherwise.
QString identifier(const QString& name, const QString& context = QString());
// A column that some table or view of the account set has.
QString column(const QString& name, const QString& context = QString());
// A table or view of the account set, as the schema writes it.
QString table(const QString& name, const QString& context = QString());
// A column of that table or view.
QString columnOf(const QString& table, const QString& column, const QString& context = QString());

} // namespace orvia::RightsCatalogue
