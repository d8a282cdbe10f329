#pragma once
// How the service forms read a row: a field's text trimmed, empty for a null
// or a field the row does not have; and whether a row is being typed.

#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

#include <QString>

namespace orvia::modules::projects {

inline QString textOf(const TDataSet& rows, const char* name)
{
    const TField* f = rows.FindField(QLatin1String(name));
    return f && !f->IsNull() ? f->AsString().trimmed() : QString();
}

inline bool entering(const TDataSet& rows) { return rows.State() == dsEdit || rows.State() == dsInsert; }

} // namespace orvia::modules::projects
