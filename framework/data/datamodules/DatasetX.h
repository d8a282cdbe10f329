#pragma once
// Small helpers that each add one behaviour to a dataset of a bill or code
// form by hooking its events: column captions from the data dictionary,
// running row numbers, row marks with values carried from row to row, a field
// computed by a formula from two others, and sums over a field. A form makes
// its helpers after its datasets and drops them before them; a helper's
// handlers run after those the dataset already had and leave with the helper.

#include "platform/core/Variant.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

#include <QHash>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace orvia {

class TDatasetX {
public:
    explicit TDatasetX(TDataSet* dataSet) : m_dataSet(dataSet) {}
    virtual ~TDatasetX() = default;
    TDatasetX(const TDatasetX&) = delete;
    TDatasetX& operator=(const TDatasetX&) = delete;

    TDataSet* DataSet() const { return m_dataSet; }
    void SetDataSet(TDataSet* dataSet) { m_dataSet = dataSet; }
    // (field, var allow): asked before each computation of the formula helper.
    std::function<void(TField&, bool&)> OnBeforeCalc;

protected:
    TDataSet* m_dataSet;
};

class TDatasetCalculate : public TDatasetX {
public:
    using TDatasetX::TDatasetX;
    // The sum of the field's values that are not NULL; 0 for an empty dataset.
    // The current row, the controls and the after-scroll handlers come back.
    Variant GetFieldSum(const QString& fieldName);
};

// Captions of the served dataset's fields from the dictionary of a table
// (names beginning with "T") or view; read once, from the first name given.
class TDatasetTranslation : public TDatasetX {
public:
    // (upper-cased trimmed name) -> the dictionary dataset to read: columns
    // TableName, FieldName, FieldDisplayName. None: the data module's.
    using DictionarySource = std::function<TDataSet*(const QString& name)>;
    TDatasetTranslation(TDataSet* dataSet, int mode, DictionarySource dictionary = {});
    void TranslateFields(const QString& name);
    // Called after the labels changed, with the name; by default the data
    // module refits the grids that show the dataset.
    std::function<void(TDataSet&, const QString&)> OnRefit;

private:
    int m_mode;
    DictionarySource m_dictionary;
    QHash<QString, QString> m_captions; // upper-cased field name -> caption
};

class TDatasetRowNum : public TDatasetX {
public:
    TDatasetRowNum(TDataSet* dataSet, const QString& rowNumField);

private:
    void afterInsert(TDataSet& ds);
    void afterDelete(TDataSet& ds);
    QString m_field;
    Event<TDataSet&>::Connection m_insert, m_delete;
};

class TDatasetRowMark : public TDatasetX {
public:
    // defaultFields: comma list of fields whose values a new row takes from the row posted last.
    TDatasetRowMark(TDataSet* dataSet, const QString& rowMarkField, const QString& defaultFields);
    int HighestMark() const { return m_highest; }

private:
    int highestMark();
    void carry();
    QString m_field;
    int m_highest = 0;
    QStringList m_defaults;
    std::vector<Variant> m_carried;
    std::vector<Event<TDataSet&>::Connection> m_events;
    std::vector<Event<TField&>::Connection> m_fieldEvents;
};

// Evaluates a formula over the operands A and B with + - * / and
// parentheses: a unary minus counts as 0 minus its operand; none on a
// division by 0, a malformed formula or an operand that is not a number.
std::optional<double> evaluateFormula(const QString& formula, double a, double b);

class TDatasetCalcFieldValue : public TDatasetX {
public:
    TDatasetCalcFieldValue(TDataSet* dataSet, const QString& formula, const QString& fieldA, const QString& fieldB,
                           const QString& resultField, bool fireChange);
    void Recalculate(TField& changed);

private:
    QString m_formula, m_a, m_b, m_result;
    bool m_fireChange;
    std::vector<Event<TField&>::Connection> m_fieldEvents;
};

class TADOConnection;

// Brings values from a base table into the current row when the key field
// changes: the base table's row whose key equals the new key gives its fields
// (when not NULL) to the target fields, in list order. A key that matches no
// row or several rows changes nothing.
class TDataSetBringFieldsValue : public TDatasetX {
public:
    TDataSetBringFieldsValue(TDataSet* dataSet, const QString& baseTable, const QString& keyField,
                             const QString& baseKeyField, const QString& baseFields, const QString& targetFields,
                             TADOConnection* connection = nullptr);
    void KeyFieldChange(TField& key);

private:
    TADOConnection* m_connection;
    QString m_baseTable, m_keyField, m_baseKeyField;
    QStringList m_baseFields, m_targetFields;
    Event<TField&>::Connection m_change;
};

// Brings values from a base table keyed by a master field (in the master
// dataset) and a detail field (in the served dataset): a change of the detail
// key fills the current row; a change of the master key fills every served
// row from the base row of its detail key. Targets take the result's field of
// the same name when it is not NULL and differs.
class TBringFieldsValue : public TDatasetX {
public:
    TBringFieldsValue(TDataSet* master, TDataSet* dataSet, const QString& baseTable, const QString& masterKey,
                      const QString& masterColumn, const QString& detailKey, const QString& detailColumn,
                      const QString& selectFields, const QString& targetFields, TADOConnection* connection = nullptr);
    void KeyFieldChange(TField& key);

private:
    void copyRow(TDataSet& result);
    TDataSet* m_master;
    TADOConnection* m_connection;
    QString m_baseTable, m_masterKey, m_masterColumn, m_detailKey, m_detailColumn, m_selectFields;
    QStringList m_targets;
    std::vector<Event<TField&>::Connection> m_changes;
};

} // namespace orvia
