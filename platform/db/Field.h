#pragma once
// A field of a dataset: the value of one column at the dataset's current row,
// or a value computed for it (calculated and lookup fields).

#include "platform/core/Variant.h"
#include "platform/db/Event.h"
#include "platform/db/FieldDefs.h"

#include <QString>
#include <QStringView>
#include <string_view>

namespace orvia {

class Column;
class TDataSet;

// A field's value as AsString writes it, read without a text of its own where
// the value lies in its column: a stored text is seen where it is, the digits
// of a number or a date-time go into the room here. Files written from grids
// read millions of them. Valid until the dataset moves or the next read.
class TFieldText {
public:
    bool IsNull() const { return m_null; }
    // True when the characters are in Ascii(), else they are in Text().
    bool IsAscii() const { return m_length >= 0; }
    std::string_view Ascii() const { return {m_room, size_t(m_length)}; }
    QStringView Text() const;

private:
    friend class TField;
    void setAscii(int length) { m_length = length; }
    bool m_null = true;
    int m_length = -1;
    const Column* m_stored = nullptr; // the column whose text at m_storedRow it is
    uint32_t m_storedRow = 0;
    QString m_owned;
    // The date-time whose digits the room holds: a column's dates repeat from row to row.
    double m_roomDate = 0;
    int m_roomDateLength = -1;
    char m_room[48];
};

enum TFieldKind : uint8_t { fkData, fkCalculated, fkLookup };

class TField {
public:
    TField(const QString& name, TFieldType type, int size = 0, TFieldKind kind = fkData);
    TField(const TField&) = delete;
    TField& operator=(const TField&) = delete;

    TDataSet* DataSet() const { return m_dataSet; }
    const QString& FieldName() const { return m_name; }
    TFieldType DataType() const { return m_type; }
    int Size() const { return m_size; }
    void SetSize(int size) { m_size = size; }
    TFieldKind FieldKind() const { return m_kind; }
    bool Calculated() const { return m_kind == fkCalculated; }
    bool Lookup() const { return m_kind == fkLookup; }

    QString DisplayLabel() const { return m_displayLabel.isEmpty() ? m_name : m_displayLabel; }
    void SetDisplayLabel(const QString& label) { m_displayLabel = label; }
    int DisplayWidth() const;
    void SetDisplayWidth(int width) { m_displayWidth = width; }
    const QString& DisplayFormat() const { return m_displayFormat; }
    void SetDisplayFormat(const QString& format) { m_displayFormat = format; }
    bool Visible() const { return m_visible; }
    void SetVisible(bool v) { m_visible = v; }
    bool ReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool v) { m_readOnly = v; }
    bool Required() const { return m_required; }
    void SetRequired(bool v) { m_required = v; }
    // Position among the dataset's fields; setting it moves the field.
    int Index() const;
    void SetIndex(int index);
    intptr_t Tag() const { return m_tag; }
    void SetTag(intptr_t tag) { m_tag = tag; }

    // The table and column the value was read from, when the recordset knows them.
    const QString& BaseTableName() const { return m_baseTable; }
    const QString& BaseColumnName() const { return m_baseColumn; }

    // Lookup fields: this dataset's KeyFields ("A;B") are looked up in
    // LookupDataSet's LookupKeyFields, giving its LookupResultField.
    QString KeyFields;
    TDataSet* LookupDataSet = nullptr;
    QString LookupKeyFields;
    QString LookupResultField;

    // --- values ------------------------------------------------------------
    bool IsNull() const;
    Variant Value() const;
    // Sets the value in edit or insert state: converts, runs OnValidate, stores, runs OnChange.
    void SetValue(const Variant& v);
    void Clear() { SetValue(Variant::null()); }
    Variant AsVariant() const { return Value(); }
    void SetAsVariant(const Variant& v) { SetValue(v); }

    // Typed reads; a null gives 0, false or the empty text.
    QString AsString() const;
    // AsString's text, into `text`.
    void ReadText(TFieldText& text) const;
    // AsString's text and Value at index `index` of the dataset's order, the cursor left where it
    // is, for a field the dataset reads at an index (TDataSet::ReadsAtIndex); raises otherwise.
    void ReadTextAt(int index, TFieldText& text) const;
    Variant ValueAt(int index) const;
    int AsInteger() const;
    int64_t AsLargeInt() const;
    double AsFloat() const;
    Currency AsCurrency() const;
    DateTime AsDateTime() const;
    bool AsBoolean() const;
    QByteArray AsBytes() const;
    void SetAsString(const QString& v) { SetValue(Variant(v)); }
    void SetAsInteger(int v) { SetValue(Variant(v)); }
    void SetAsLargeInt(int64_t v) { SetValue(Variant(v)); }
    void SetAsFloat(double v) { SetValue(Variant(v)); }
    void SetAsCurrency(Currency v) { SetValue(Variant(v)); }
    void SetAsDateTime(DateTime v) { SetValue(Variant(v)); }
    void SetAsBoolean(bool v) { SetValue(Variant(v)); }

    // The value the current row had when it was loaded (null for a new row).
    Variant OldValue() const;

    // Text for editing (OnGetText with displayText false) and for showing
    // (OnGetText with displayText true, else DisplayFormat). SetText goes
    // through OnSetText when it has handlers, else sets the value from the text.
    QString Text() const;
    QString DisplayText() const;
    void SetText(const QString& text);

    Event<TField&> OnChange;
    Event<TField&> OnValidate;
    Event<TField&, QString&, bool> OnGetText;
    Event<TField&, const QString&> OnSetText;

    // Formats a value the way DisplayText does ("#,##0.00", "yyyy-mm-dd").
    static QString FormatValue(const Variant& v, TFieldType type, const QString& format);

private:
    friend class TDataSet;
    QString defaultText(bool display) const;
    const Column& columnAt(int index, uint32_t& row) const;
    // ReadText's text of the value in row `row` of the column; false when it is not read there.
    bool readColumnText(const Column& c, uint32_t row, TFieldText& text) const;

    TDataSet* m_dataSet = nullptr;
    QString m_name;
    TFieldType m_type;
    int m_size;
    TFieldKind m_kind;
    QString m_displayLabel;
    int m_displayWidth = -1;
    QString m_displayFormat;
    bool m_visible = true;
    bool m_readOnly = false;
    bool m_required = false;
    intptr_t m_tag = 0;
    QString m_baseTable;
    QString m_baseColumn;
    // Binding to the open recordset.
    int m_column = -1;   // data fields
    int m_calcSlot = -1; // calculated and lookup fields
    bool m_default = false; // made at open from the field definitions, removed at close
};

} // namespace orvia
