/*
 * Keeps an ordered list of column definitions and sorts field types into the few storage forms a
 * recordset uses. Lookups go through one case-insensitive scan, and the position it gives serves
 * as the column number elsewhere, so the order of adding matters.
 */
#include "platform/db/FieldDefs.h"

namespace orvia {

TFieldDef& TFieldDefs::Add(const QString& name, TFieldType type, int size, bool required)
{
    TFieldDef d;
    d.Name = name;
    d.DataType = type;
    d.Size = size;
    d.Required = required;
    m_defs.push_back(std::move(d));
    // The reference points into the vector, so a later Add may leave it dangling; finish setting
    // the definition before adding another.
    return m_defs.back();
}

int TFieldDefs::IndexOf(const QString& name) const
{
    // With duplicate names the first one added wins.
    for (size_t i = 0; i < m_defs.size(); ++i)
        if (m_defs[i].Name.compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

const TFieldDef* TFieldDefs::Find(const QString& name) const
{
    int i = IndexOf(name);
    // The pointer is null for an unknown name and is invalidated when the list grows or is
    // cleared.
    return i < 0 ? nullptr : &m_defs[size_t(i)];
}

StorageKind storageKind(TFieldType type)
{
    switch (type) {
    case ftSmallint: case ftInteger: case ftWord: case ftAutoInc: case ftLargeint: case ftBoolean:
        return StorageKind::Int;
    case ftCurrency: case ftBCD: case ftFMTBcd:
        return StorageKind::Scaled;
    case ftFloat: case ftDate: case ftTime: case ftDateTime: case ftTimeStamp:
        return StorageKind::Real;
    case ftString: case ftWideString: case ftFixedChar: case ftMemo: case ftFmtMemo: case ftGuid:
    case ftOraClob: case ftVariant:
        return StorageKind::Text;
    default:
        return StorageKind::Binary;
    }
}

bool isDateTimeType(TFieldType type)
{
    return type == ftDate || type == ftTime || type == ftDateTime || type == ftTimeStamp;
}

QString fieldTypeName(TFieldType type)
{
    // Indexed by the enum's value, so the names must stay in the order of TFieldType.
    static const char* const names[FieldTypeCount] = {
        "ftUnknown", "ftString", "ftSmallint", "ftInteger", "ftWord", "ftBoolean", "ftFloat",
        "ftCurrency", "ftBCD", "ftDate", "ftTime", "ftDateTime", "ftBytes", "ftVarBytes",
        "ftAutoInc", "ftBlob", "ftMemo", "ftGraphic", "ftFmtMemo", "ftParadoxOle", "ftDBaseOle",
        "ftTypedBinary", "ftCursor", "ftFixedChar", "ftWideString", "ftLargeint", "ftADT",
        "ftArray", "ftReference", "ftDataSet", "ftOraBlob", "ftOraClob", "ftVariant",
        "ftInterface", "ftIDispatch", "ftGuid", "ftTimeStamp", "ftFMTBcd"};
    return int(type) < FieldTypeCount ? QLatin1String(names[type]) : QStringLiteral("ft%1").arg(int(type));
}

} // namespace orvia
