#pragma once
// The category workbench's list: every category that passes `where` (over
// TAF075 as C) with its products, the suppliers linked to them and their
// stock (empty while none), counted by the database.

#include <QString>

namespace orvia::modules::products {

QString CategoryListSql(const QString& where);

} // namespace orvia::modules::products
