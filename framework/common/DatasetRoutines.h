#pragma once
// Routines over datasets that module forms share: merging standard values into
// a working copy, keeping only matching rows, adding lookup fields, cross
// tables, copying mapped values, showing a chosen list of keys, and finding
// numbers not yet taken. Field lists are comma lists ("BlNo,RowMark").

#include <QString>
#include <QStringList>
#include <cstdint>

namespace orvia {

class TDataSet;

// Fills `target` (closed and redefined first) with the rows of `source` and
// two more fields: a currency field named `valueField`, taken from the row of
// `standards` whose `standardsKeyFields` equal the row's `rowKeyFields`, and
// the boolean "IfHasStandart" telling whether such a row was found.
void MergeStandardValues(TDataSet& source, TDataSet& standards, const QString& valueField, TDataSet& target,
                         const QString& standardsKeyFields, const QString& rowKeyFields);

// Deletes every row of `dataset` whose `keyFields` values are not found in
// `other` on `locateFields`. Does nothing unless both are open and keys are given.
void KeepRowsFoundIn(TDataSet& dataset, TDataSet& other, const QString& keyFields, const QString& locateFields);

// Deletes every row in which one of `fields`, read as text, differs from its
// entry of `values`. Does nothing unless the dataset is open and both lists have
// as many entries (an empty value list is one empty value).
void KeepRowsWithValues(TDataSet& dataset, const QString& fields, const QString& values);

// Adds to `dataset` one read-only lookup field per name of `resultFields`,
// looking `keyFields` up in `lookupDataset` on `lookupKeyFields`. Lookup fields
// added earlier for the same lookup dataset are removed first.
void AddLookupFields(TDataSet& dataset, TDataSet& lookupDataset, const QString& keyFields,
                     const QString& resultFields, const QString& lookupKeyFields);

// Turns the rows of `source` into one row per `rowKeyFields` value, with one
// field "Add_" + v per distinct value v of `columnField` holding the sum of
// `valueField` of those rows. `addedFields` receives the names of those fields;
// their labels come from `names` (its `nameField` where `nameKeyField` is v)
// when that dataset is open.
void BuildCrossTable(TDataSet& source, TDataSet& names, TDataSet& target, QStringList& addedFields,
                     const QString& nameField, const QString& nameKeyField, const QString& rowKeyFields,
                     const QString& valueField, const QString& columnField);

// For every row of `source`: appends a row to `target` when it is browsing, sets
// the target fields of `pairs` ("Target=Source,...") to the source values, posts.
void CopyFieldValues(TDataSet& source, TDataSet& target, const QString& pairs);

// Shows only the rows whose `keyField` is one of `keyList` (a comma list), in
// the dataset's order, one row per key; keys the dataset lacks are dropped.
void FilterToKeyList(const QString& keyList, TDataSet& dataset, const QString& keyField);

// The integers from `first` up to but not including `last`, joined by ","; empty
// when `last` is not above `first`.
QString NumberRange(int64_t first, int64_t last);

// The numbers from 1 not taken by the ascending integer `field` of the rows
// (1, 2, 5, 6, 9 give "3,4,7,8"). Null values are skipped.
QString FindNumberGaps(TDataSet& dataset, const QString& field);

} // namespace orvia
