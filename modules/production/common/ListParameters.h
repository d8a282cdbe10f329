#pragma once
// An IN list of values as named parameters: ":B0, :B1, ..." with the values added to the arguments.

#include "framework/data/bills/BillSql.h"

#include <QStringList>

namespace orvia::modules::production {

QString ListParameters(const QStringList& values, const char* prefix, bills::SqlArgs& args);

} // namespace orvia::modules::production
