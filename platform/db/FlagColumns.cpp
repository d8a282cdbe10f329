/*
 * Keeps one process-wide function and asks it about integer data fields; boolean fields are flags
 * without asking.
 */
#include "platform/db/FlagColumns.h"

#include "platform/db/Field.h"

namespace orvia {

namespace {

FlagColumns::Source& source()
{
    static FlagColumns::Source s;
    return s;
}

bool isIntegerType(TFieldType t)
{
    return t == ftSmallint || t == ftInteger || t == ftWord || t == ftLargeint;
}

} // namespace

void FlagColumns::setSource(Source s) { source() = std::move(s); }

bool FlagColumns::isFlag(const TField& field)
{
    if (field.DataType() == ftBoolean)
        return true;
    // Calling an empty std::function throws, so with no source installed an integer field is
    // simply not a flag.
    if (!isIntegerType(field.DataType()) || field.FieldKind() != fkData || !source())
        return false;
    const QString& column = field.BaseColumnName().isEmpty() ? field.FieldName() : field.BaseColumnName();
    return source()(field.BaseTableName(), column);
}

} // namespace orvia
