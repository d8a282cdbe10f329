/*
 * Reshapes, fills and thins out datasets in place. Field lists arrive as comma lists and are
 * turned into the semicolon form that Locate and GetFieldList take; where two lists describe
 * matching keys, their names pair up by position. Routines that filter or rebuild rows disable the
 * controls of the dataset they change and enable them again on both the normal and the exception
 * path. Fields are fetched once before a walk and then read from whichever row is current, so the
 * cursors of the datasets involved move.
 */
#include "framework/common/DatasetRoutines.h"

#include "platform/core/Exceptions.h"
#include "platform/db/DataSet.h"

#include <algorithm>
#include <vector>

namespace orvia {

namespace {

// A comma list of names or values; entries trimmed, an empty list is one empty entry.
QStringList commaList(const QString& text)
{
    QStringList items = text.split(u',');
    for (QString& s : items)
        s = s.trimmed();
    return items;
}

// Drops blank entries, so "A, ,B" gives A and B. Where an entry's position matters, as in
// KeepRowsWithValues, commaList is used directly.
QStringList nameList(const QString& text)
{
    QStringList names = commaList(text);
    names.removeAll(QString());
    return names;
}

// The locate form of a field list: "A;B".
QString locateForm(const QString& fields)
{
    return nameList(fields).join(u';');
}

// Reads the current row, so it has to be called again after each move of the cursor.
std::vector<Variant> valuesOf(const std::vector<TField*>& fields)
{
    std::vector<Variant> values;
    values.reserve(fields.size());
    for (const TField* f : fields)
        values.push_back(f->Value());
    return values;
}

// Like valuesOf, but as text, so that keys can be matched when the two datasets store them in
// different types.
std::vector<Variant> textsOf(const std::vector<TField*>& fields)
{
    std::vector<Variant> values;
    values.reserve(fields.size());
    for (const TField* f : fields)
        values.push_back(f->AsString());
    return values;
}

// Walks the dataset from its first row and deletes the rows `drop` picks.
template <class Pred>
void deleteRowsWhere(TDataSet& dataset, Pred drop)
{
    dataset.DisableControls();
    try {
        dataset.First();
        while (!dataset.Eof()) {
            if (!drop()) {
                dataset.Next();
                continue;
            }
            // Delete leaves the cursor on the following row, so Next is not called. After the last
            // row is deleted the cursor falls back to one already kept. Deleting row 3 of 3 leaves
            // 2 rows, and 3 > 2 ends the loop; deleting row 2 of 3 goes on with the former row 3.
            const int recNo = dataset.RecNo();
            dataset.Delete();
            if (recNo > dataset.RecordCount())
                break; // that was the last row
        }
    } catch (...) {
        dataset.EnableControls();
        throw;
    }
    dataset.EnableControls();
}

bool isStringType(TFieldType t)
{
    return t == ftString || t == ftWideString || t == ftFixedChar;
}

// Sets a field whatever its read-only flag, restoring the flag afterwards.
void forceValue(TField& field, const Variant& value)
{
    // The flag is put back even when setting the value throws, so a failed write does not leave
    // the field open for editing.
    const bool readOnly = field.ReadOnly();
    field.SetReadOnly(false);
    try {
        field.SetValue(value);
    } catch (...) {
        field.SetReadOnly(readOnly);
        throw;
    }
    field.SetReadOnly(readOnly);
}

// `sum` + `value` in the field's own arithmetic (exact for currency).
Variant addValues(const TField& field, const Variant& sum, const Variant& value)
{
    // Whole numbers are added as 64-bit integers and do not pass through double, which could lose
    // digits of large values. Types not listed, text included, are added as double.
    switch (field.DataType()) {
    case ftCurrency:
    case ftBCD:
    case ftFMTBcd:
        return sum.toCurrency() + value.toCurrency();
    case ftSmallint:
    case ftInteger:
    case ftWord:
    case ftLargeint:
    case ftAutoInc:
        return Variant(sum.toInt64() + value.toInt64());
    default:
        return sum.toDouble() + value.toDouble();
    }
}

} // namespace

// Rebuilds the target in two passes: first it takes the source's structure and rows, then it looks
// up each row in the standards. A hit copies the standard value and sets IfHasStandart; a miss
// only clears that flag, so a value that came from the source stays.
void MergeStandardValues(TDataSet& source, TDataSet& standards, const QString& valueField, TDataSet& target,
                         const QString& standardsKeyFields, const QString& rowKeyFields)
{
    static const QString HasStandard = QStringLiteral("IfHasStandart");
    if (target.Active())
        target.Close();
    TFieldDefs& defs = target.FieldDefs();
    defs.Clear();
    for (int i = 0; i < source.FieldCount(); ++i) {
        const TField& f = source.Fields(i);
        // Strings get at least 20 characters, and never fewer than the source holds.
        defs.Add(f.FieldName(), f.DataType(), isStringType(f.DataType()) ? std::max(20, f.Size()) : 0);
    }
    // A source that already has the value field keeps its own type for it; only a missing one is
    // added as currency.
    if (defs.IndexOf(valueField) < 0)
        defs.Add(valueField, ftCurrency);
    if (defs.IndexOf(HasStandard) < 0)
        defs.Add(HasStandard, ftBoolean);
    target.CreateDataSet();

    target.DisableControls();
    try {
        // Rows are read by number, so this pass does not walk the source's cursor.
        for (int row = 0; row < source.RecordCount(); ++row) {
            target.Append();
            for (int i = 0; i < source.FieldCount(); ++i)
                target.FieldByName(source.Fields(i).FieldName()).SetValue(source.ValueAt(row, i));
            target.Post();
        }

        const QString standardsKeys = locateForm(standardsKeyFields);
        // The fields are fetched only now, because CreateDataSet builds them from the new
        // definitions.
        const std::vector<TField*> rowKeys = target.GetFieldList(locateForm(rowKeyFields));
        TField& value = target.FieldByName(valueField);
        TField& has = target.FieldByName(HasStandard);
        for (target.First(); !target.Eof(); target.Next()) {
            target.Edit();
            if (standards.Locate(standardsKeys, textsOf(rowKeys))) {
                value.SetValue(standards.FieldByName(valueField).Value());
                has.SetAsBoolean(true);
            } else {
                has.SetAsBoolean(false);
            }
            target.Post();
        }
    } catch (...) {
        target.EnableControls();
        throw;
    }
    target.EnableControls();
    target.First();
}

// Deletes the rows of the dataset whose key values are not found in the other one. With no key
// names, or with either dataset closed, nothing is deleted.
void KeepRowsFoundIn(TDataSet& dataset, TDataSet& other, const QString& keyFields, const QString& locateFields)
{
    if (!dataset.Active() || !other.Active() || nameList(keyFields).isEmpty())
        return;
    const std::vector<TField*> keys = dataset.GetFieldList(locateForm(keyFields));
    const QString otherKeys = locateForm(locateFields);
    deleteRowsWhere(dataset, [&] { return !other.Locate(otherKeys, valuesOf(keys)); });
}

// Keeps the rows in which all the fields have their wanted text: fields "A,B" with values "1,2"
// keep rows where A is 1 and B is 2. Lists of different length leave the dataset unchanged, as the
// pairs would be unclear.
void KeepRowsWithValues(TDataSet& dataset, const QString& fields, const QString& values)
{
    const QStringList names = commaList(fields);
    const QStringList wanted = commaList(values);
    if (!dataset.Active() || names.size() != wanted.size())
        return;
    std::vector<TField*> checked;
    for (const QString& n : names)
        checked.push_back(&dataset.FieldByName(n));
    // The first field that differs is enough to drop the row; the comparison is exact and respects
    // case.
    deleteRowsWhere(dataset, [&] {
        for (size_t i = 0; i < checked.size(); ++i)
            if (checked[i]->AsString() != wanted[qsizetype(i)])
                return true;
        return false;
    });
}

void AddLookupFields(TDataSet& dataset, TDataSet& lookupDataset, const QString& keyFields,
                     const QString& resultFields, const QString& lookupKeyFields)
{
    // Lookup fields from an earlier call on the same lookup dataset go first, so a repeated call
    // does not add them twice. The walk runs backwards because removing a field shifts the indexes
    // after it.
    for (int i = dataset.FieldCount() - 1; i >= 0; --i) {
        TField& f = dataset.Fields(i);
        if (f.Lookup() && f.LookupDataSet == &lookupDataset)
            dataset.RemoveField(f);
    }
    for (const QString& name : nameList(resultFields)) {
        const TField& source = lookupDataset.FieldByName(name);
        TFieldType type = source.DataType();
        int size = 0;
        // Only text and variant fields carry their size over; the other listed types need none.
        // Any type outside the list is shown as text of up to 500 characters.
        switch (type) {
        case ftString: case ftWideString: case ftVariant:
            size = source.Size();
            break;
        case ftSmallint: case ftInteger: case ftWord: case ftBoolean: case ftFloat: case ftCurrency:
        case ftBCD: case ftDate: case ftTime: case ftDateTime: case ftLargeint: case ftTimeStamp:
        case ftFMTBcd:
            break;
        default:
            type = ftString;
            size = 500;
            break;
        }
        auto field = std::make_unique<TField>(source.FieldName(), type, size, fkLookup);
        field->SetDisplayLabel(source.DisplayLabel());
        field->KeyFields = locateForm(keyFields);
        // The field refers to the lookup dataset and does not copy it, so that dataset must
        // outlive the field's use.
        field->LookupDataSet = &lookupDataset;
        field->LookupKeyFields = locateForm(lookupKeyFields);
        field->LookupResultField = source.FieldName();
        field->SetReadOnly(true);
        field->SetVisible(true);
        dataset.AddField(std::move(field));
    }
}

// Turns the distinct values of one column into fields of their own and sums the value field under
// them, one row per key. Source rows (K 1, C a, V 5), (1, b, 3) and (1, a, 2) become one row with
// K 1, Add_a 7 and Add_b 3.
void BuildCrossTable(TDataSet& source, TDataSet& names, TDataSet& target, QStringList& addedFields,
                     const QString& nameField, const QString& nameKeyField, const QString& rowKeyFields,
                     const QString& valueField, const QString& columnField)
{
    target.Close();
    TFieldDefs& defs = target.FieldDefs();
    defs.Clear();
    addedFields.clear();

    const TField& column = source.FieldByName(columnField);
    const TField& value = source.FieldByName(valueField);
    QStringList columnValues; // distinct, in the order they first appear
    for (int row = 0; row < source.RecordCount(); ++row) {
        const QString v = source.ValueAt(row, column.Index()).toString();
        if (!columnValues.contains(v))
            columnValues.append(v);
    }
    for (int i = 0; i < source.FieldCount(); ++i) {
        const TField& f = source.Fields(i);
        // Fields are compared by address, as both references come from the same dataset. The
        // column field itself gets no place in the target.
        if (&f == &column)
            continue;
        if (&f == &value) {
            // The new fields stand where the value field stood, and their names go to the caller
            // in addedFields.
            for (const QString& v : columnValues) {
                const QString name = QStringLiteral("Add_") + v;
                defs.Add(name, f.DataType(), isStringType(f.DataType()) ? f.Size() : 0);
                addedFields.append(name);
            }
            continue;
        }
        defs.Add(f.FieldName(), f.DataType(), isStringType(f.DataType()) ? f.Size() : 0);
    }
    target.CreateDataSet();

    for (int i = 0; i < target.FieldCount(); ++i) {
        TField& f = target.Fields(i);
        // addedFields and columnValues were filled in the same order, so one index serves both. A
        // value without a label in the names dataset keeps the default caption.
        const qsizetype added = addedFields.indexOf(f.FieldName());
        if (added < 0) {
            f.SetDisplayLabel(source.FieldByName(f.FieldName()).DisplayLabel());
        } else if (names.Active()) {
            const Variant label = names.Lookup(nameKeyField, columnValues[added], nameField);
            if (!label.isEmpty())
                f.SetDisplayLabel(label.toString());
        }
    }

    const QString rowKeys = locateForm(rowKeyFields);
    const std::vector<TField*> sourceKeys = source.GetFieldList(rowKeys);
    target.DisableControls();
    try {
        for (source.First(); !source.Eof(); source.Next()) {
            // The first row of a key appends and later ones edit the same target row.
            if (target.Locate(rowKeys, valuesOf(sourceKeys)))
                target.Edit();
            else
                target.Append();
            // Fields outside the key are overwritten by each further row of that key, so the last
            // one wins.
            for (int i = 0; i < source.FieldCount(); ++i) {
                const TField& f = source.Fields(i);
                if (&f == &column || &f == &value)
                    continue;
                target.FieldByName(f.FieldName()).SetValue(f.Value());
            }
            TField& sum = target.FieldByName(QStringLiteral("Add_") + column.AsString());
            const Variant amount = value.Value();
            // A row without a value adds nothing; it does not wipe the sum.
            if (!amount.isEmpty())
                sum.SetValue(sum.IsNull() ? amount : addValues(sum, sum.Value(), amount));
            target.Post();
        }
    } catch (...) {
        // Drops the half-written row first, so that the target is out of its edit state when the
        // controls come back.
        if (target.State() == dsEdit || target.State() == dsInsert)
            target.Cancel();
        target.EnableControls();
        throw;
    }
    target.EnableControls();
    target.First();
}

// Copies all source rows into the target by pairs of the form "TargetField=SourceField". The pairs
// are resolved before the first row, so a malformed one throws while the target is still
// untouched.
void CopyFieldValues(TDataSet& source, TDataSet& target, const QString& pairs)
{
    struct Pair {
        TField* target;
        TField* source;
    };
    std::vector<Pair> mapped;
    for (const QString& item : nameList(pairs)) {
        const qsizetype eq = item.indexOf(u'=');
        if (eq < 0)
            throw EDatabaseError(QStringLiteral("字段对应“%1”缺少“=”").arg(item));
        mapped.push_back({&target.FieldByName(item.left(eq).trimmed()),
                          &source.FieldByName(item.mid(eq + 1).trimmed())});
    }
    for (source.First(); !source.Eof(); source.Next()) {
        // A target already being edited or inserted takes the first source row into that open
        // record. Post then returns it to browsing, and the following rows are appended.
        if (target.State() == dsBrowse)
            target.Append();
        for (const Pair& p : mapped) {
            const Variant v = p.source->Value();
            // Equal values are not set again; differing ones are written even to read-only fields.
            if (p.target->Value() != v)
                forceValue(*p.target, v);
        }
        target.Post();
    }
}

void FilterToKeyList(const QString& keyList, TDataSet& dataset, const QString& keyField)
{
    dataset.DisableControls();
    try {
        // The old filter must go before the search, or keys hidden by it would not be found.
        dataset.SetFiltered(false);
        dataset.SetFilter(QString());
        std::vector<TBookmark> bookmarks;
        // Keys without a matching row are skipped silently; for the others the row that Locate
        // stops on is kept.
        for (const QString& key : nameList(keyList))
            if (dataset.Locate(keyField, Variant(key)))
                bookmarks.push_back(dataset.GetBookmark());
        dataset.FilterOnBookmarks(bookmarks);
    } catch (...) {
        dataset.EnableControls();
        throw;
    }
    dataset.EnableControls();
}

// The end is not included: 3 and 6 give "3,4,5", and a first number not below the last gives an
// empty text.
QString NumberRange(int64_t first, int64_t last)
{
    QStringList numbers;
    for (int64_t n = first; n < last; ++n)
        numbers.append(QString::number(n));
    return numbers.join(u',');
}

// Lists the numbers missing from 1 up to the highest one found. The rows must come in ascending
// order: 1, 2, 5, 7 give "3,4,6", whereas a smaller number that turns up late has already been
// reported as missing.
QString FindNumberGaps(TDataSet& dataset, const QString& field)
{
    const int index = dataset.FieldByName(field).Index();
    QStringList gaps;
    int64_t expect = 1;
    for (int row = 0; row < dataset.RecordCount(); ++row) {
        const Variant v = dataset.ValueAt(row, index);
        if (v.isEmpty())
            continue;
        const int64_t b = v.toInt64();
        if (b > expect)
            gaps.append(NumberRange(expect, b));
        // The maximum keeps a repeated or smaller number from lowering the expectation, which
        // would report the same gap twice.
        expect = std::max(expect, b + 1);
    }
    return gaps.join(u',');
}

} // namespace orvia
