#pragma once
// A field of the current record as the expense forms and rules read it: its
// text trimmed, or its amount; empty or zero when the field is missing or null.

#include "platform/core/Currency.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

namespace orvia::modules::expenses {

inline QString textOf(const TDataSet& ds, const char* field)
{
    const TField* f = ds.FindField(QString::fromLatin1(field));
    return f && !f->IsNull() ? f->AsString().trimmed() : QString();
}

inline Currency moneyOf(const TDataSet& ds, const char* field)
{
    const TField* f = ds.FindField(QString::fromLatin1(field));
    return f && !f->IsNull() ? f->AsCurrency() : Currency();
}

} // namespace orvia::modules::expenses
