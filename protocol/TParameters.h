#pragma once
// Parameters of a command: what a request sends about its parameters is read
// from this collection, and every answer that returns parameters rebuilds it.

#include "platform/core/FieldType.h"
#include "platform/core/Variant.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QIODevice;

namespace orvia {

class TField;

enum TParameterAttribute : uint8_t { paSigned = 1, paNullable = 2, paLong = 4 };
using TParameterAttributes = uint8_t;

// The type a parameter keeps for the type it is given: types a database
// parameter cannot hold fold into the nearest one it can (currency into float,
// dates and times into date-time, pictures and formatted memos into blob),
// and types without any equivalent become ftUnknown. The folded type is the
// one that travels in requests.
TFieldType foldParameterType(TFieldType type);

class TParameter {
public:
    QString Name;
    TFieldType DataType = ftUnknown;
    TParameterDirection Direction = pdInput;
    int32_t Size = 0;
    uint8_t Precision = 0;
    uint8_t NumericScale = 0;
    TParameterAttributes Attributes = 0;
    Variant Value;

    // Stores the folded type.
    void SetDataType(TFieldType type) { DataType = foldParameterType(type); }
    // A null or unassigned value is stored as null. An unknown type is taken
    // from the value; a text given to a blob becomes its bytes; texts, bytes
    // and unknown types grow Size to the value's size.
    void SetValue(const Variant& value);
    // All settings and the value; the type only when the source's is known.
    void Assign(const TParameter& source);
    // The field's type (folded), size and value.
    void AssignField(const TField& field);
    // The value into a field in edit or insert state.
    void AssignTo(TField& field) const;
    // The whole stream (from its current position) becomes the value of the
    // given type: text for ftString, ftMemo and ftFixedChar (GBK bytes),
    // wide text for ftWideString (two bytes a character), bytes otherwise.
    void LoadFromStream(QIODevice& stream, TFieldType dataType);
    // Raises EDatabaseError naming the file when it cannot be read.
    void LoadFromFile(const QString& fileName, TFieldType dataType);
};

// Owns its parameters; references to them stay valid until Clear() or destruction.
// A name that a command text uses more than once is one parameter standing at
// each of its places: setting it through any of them sets them all.
class TParameters {
public:
    TParameters() = default;
    TParameters(const TParameters&) = delete;
    TParameters& operator=(const TParameters&) = delete;

    // Appends an empty parameter.
    TParameter& AddParameter();
    // Appends a parameter; its type is folded and its value set as SetValue does.
    TParameter& CreateParameter(const QString& name, TFieldType dataType, TParameterDirection direction,
                                int32_t size, const Variant& value);
    void Clear()
    {
        m_items.clear();
        m_index.clear();
        m_indexed = 0;
    }
    // Exchanges the parameters (not the owners) of two collections.
    void Swap(TParameters& other)
    {
        m_items.swap(other.m_items);
        m_index.clear();
        m_indexed = 0;
        other.m_index.clear();
        other.m_indexed = 0;
    }
    int Count() const { return int(m_items.size()); }
    // An empty collection asks its owner to refresh it first. Throws EListError
    // for an index outside the collection.
    TParameter& Items(int index);
    const TParameter& Items(int index) const;
    // Names compare ignoring the case of the letters a to z. An empty collection
    // asks its owner to refresh it first. Throws EDatabaseError when missing.
    TParameter& ParamByName(const QString& name);
    TParameter* FindParam(const QString& name);
    const TParameter* FindParam(const QString& name) const;
    // One value, or for "A;B" a list of the values in order.
    Variant ParamValue(const QString& name);
    std::vector<Variant> ParamValues(const QString& names);
    // Copies every setting of each source parameter that has a namesake here.
    void AssignValues(const TParameters& source);
    // Becomes a copy of `source` that does not follow its later changes; a
    // parameter standing at several places stays one parameter.
    void Assign(const TParameters& source);

    // Refills the collection through its owner (the command or dataset that
    // knows where its parameters come from); true when there is no owner.
    bool Refresh();
    // Set by the owning command; `refresh` rebuilds the collection.
    void SetOwner(std::function<bool(TParameters&)> refresh, QString ownerName)
    {
        m_refresh = std::move(refresh);
        m_ownerName = std::move(ownerName);
    }
    void SetOwnerName(const QString& name) { m_ownerName = name; }

    // Takes ":name" parameters out of a command text: each ":name" outside
    // quotes (single, double and back quotes) becomes "?", "::" stands for
    // one ":", a name ends at a blank, ",", ";", ")", CR or LF, and a quoted
    // name loses its quotes. With `create` the collection is emptied and one
    // parameter per place appended, the places of one name sharing one
    // parameter. Returns the text with "?" marks.
    QString ParseSQL(const QString& sql, bool create);

private:
    void refreshWhenEmpty();
    // Position of the first parameter of a name in m_items, or -1.
    qsizetype findIndex(const QString& name) const;

    std::vector<std::shared_ptr<TParameter>> m_items;
    // Names (a to z upper-cased) to the first position holding them, so a
    // statement of many parameters is bound in linear time. It is only a
    // guide: Name is open to callers, so every hit is checked against the
    // parameter's name, and a name it lacks is looked for along the list.
    mutable QHash<QString, qsizetype> m_index;
    mutable size_t m_indexed = 0; // how many of m_items the index covers
    std::function<bool(TParameters&)> m_refresh;
    QString m_ownerName;
};

// The ":name" names of a command text, in order (no collection involved).
QStringList parameterNamesOf(const QString& sql, QString* parsed = nullptr);

} // namespace orvia
