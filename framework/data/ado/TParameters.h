#pragma once
// Parameters of a command: what a request sends about its parameters is read
// from this collection, and every answer that returns parameters rebuilds it.

#include "platform/core/FieldType.h"
#include "platform/core/Variant.h"

#include <QString>
#include <memory>
#include <vector>

namespace orvia {

class TParameter {
public:
    QString Name;
    TFieldType DataType = ftUnknown;
    TParameterDirection Direction = pdInput;
    int32_t Size = 0;
    Variant Value;
};

// Owns its parameters; references to them stay valid until Clear() or destruction.
class TParameters {
public:
    TParameters() = default;
    TParameters(const TParameters&) = delete;
    TParameters& operator=(const TParameters&) = delete;

    // Appends an empty parameter.
    TParameter& AddParameter();
    TParameter& CreateParameter(const QString& name, TFieldType dataType, TParameterDirection direction,
                                int32_t size, const Variant& value);
    void Clear() { m_items.clear(); }
    int Count() const { return int(m_items.size()); }
    // Throws EListError for an index outside the collection.
    TParameter& Items(int index);
    const TParameter& Items(int index) const;
    // Names compare ignoring the case of the letters a to z. Throws EDatabaseError when missing.
    TParameter& ParamByName(const QString& name);
    TParameter* FindParam(const QString& name);
    const TParameter* FindParam(const QString& name) const;

private:
    std::vector<std::unique_ptr<TParameter>> m_items;
};

} // namespace orvia
