#pragma once
// Column descriptions of a recordset: what a database driver, a saved file or
// CreateDataSet gives, and what the fields of a dataset are made from.

#include "platform/core/FieldType.h"

#include <QString>
#include <vector>

namespace orvia {

struct TFieldDef {
    QString Name;
    TFieldType DataType = ftUnknown;
    int Size = 0;          // characters of a string field, bytes of a bytes field
    bool Required = false; // refuses nulls
    bool ReadOnly = false;
    bool KeyColumn = false; // part of the base table's key
    int Precision = 0;      // digits of a BCD field (informational)
    QString BaseTableName;  // table the column was read from, when known
    QString BaseColumnName; // its name in that table
};

class TFieldDefs {
public:
    TFieldDef& Add(const QString& name, TFieldType type, int size = 0, bool required = false);
    void Add(TFieldDef def) { m_defs.push_back(std::move(def)); }
    void Clear() { m_defs.clear(); }
    int Count() const { return int(m_defs.size()); }
    bool empty() const { return m_defs.empty(); }
    // Position of the definition of that name (ignoring case), or -1.
    int IndexOf(const QString& name) const;
    const TFieldDef* Find(const QString& name) const;
    const TFieldDef& operator[](int i) const { return m_defs.at(size_t(i)); }
    TFieldDef& operator[](int i) { return m_defs.at(size_t(i)); }
    auto begin() const { return m_defs.begin(); }
    auto end() const { return m_defs.end(); }
    auto begin() { return m_defs.begin(); }
    auto end() { return m_defs.end(); }

private:
    std::vector<TFieldDef> m_defs;
};

// How the values of a field type are kept in a recordset.
enum class StorageKind : uint8_t {
    Int,    // smallint, integer, word, auto-increment, large integer, boolean
    Scaled, // currency and BCD: exact, scaled by 10 000
    Real,   // float, and date, time and date-time serials
    Text,   // strings, memos, GUIDs
    Binary, // bytes, blobs, graphics and everything else
};
StorageKind storageKind(TFieldType type);
bool isDateTimeType(TFieldType type);
// Date-time serials a field keeps: 0001-01-01 up to the end of 9999-12-31.
constexpr double MinDateSerial = -693593.0;
constexpr double MaxDateSerial = 2958466.0;
inline bool validDateSerial(double s) { return s >= MinDateSerial && s < MaxDateSerial; }
// Name of a field type for messages and the XML form ("ftString").
QString fieldTypeName(TFieldType type);

} // namespace orvia
