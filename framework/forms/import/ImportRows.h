#pragma once
// The row work the import dialogs share: walking every row of a list whatever
// its filter, the ticked working copy of a list of source rows, copying a value
// into a field that may be read-only, and putting the bill's datasets back as
// they were when a copy into them fails.

#include "framework/data/rights/TSqlCondition.h"
#include "platform/core/FieldType.h"
#include "platform/core/Variant.h"
#include "platform/db/DataSet.h"

#include <QStringList>
#include <type_traits>
#include <utility>
#include <vector>

namespace orvia {

class TField;

namespace import {

// The items of a comma list, trimmed, empty ones left out.
QStringList splitList(const QString& text);
// The condition "1=2" that opens a list empty with its columns.
TSqlCondition noRows();
// Currency and BCD fields: the amounts kept as exact cents.
bool isAmountType(TFieldType type);
// Sets the value, with the field's read-only flag lifted for the assignment.
void assignLiftingReadOnly(TField& field, const Variant& value);

// Lifts a dataset's filter for the life of the object.
class FilterLifted {
public:
    explicit FilterLifted(TDataSet& dataSet);
    ~FilterLifted();
    FilterLifted(const FilterLifted&) = delete;
    FilterLifted& operator=(const FilterLifted&) = delete;

private:
    TDataSet& m_dataSet;
    bool m_filtered;
};

// Controls off for the life of the object.
class ControlsDisabled {
public:
    explicit ControlsDisabled(TDataSet& dataSet) : m_dataSet(dataSet) { m_dataSet.DisableControls(); }
    ~ControlsDisabled() { m_dataSet.EnableControls(); }
    ControlsDisabled(const ControlsDisabled&) = delete;
    ControlsDisabled& operator=(const ControlsDisabled&) = delete;

private:
    TDataSet& m_dataSet;
};

// Runs `step` on every row of an open dataset, its filter lifted and its
// controls off, so that a row whose change takes it out of the filter is not
// passed over. A step returning false ends the walk. The cursor comes back to
// the row it was on (the first row when the dataset is filtered).
template <class Step>
void forEachRow(TDataSet& dataSet, Step&& step)
{
    if (!dataSet.Active()) return;
    const bool filtered = dataSet.Filtered();
    const TBookmark at = dataSet.GetBookmark();
    {
        ControlsDisabled off(dataSet);
        FilterLifted lifted(dataSet);
        for (dataSet.First(); !dataSet.Eof(); dataSet.Next()) {
            if constexpr (std::is_same_v<std::invoke_result_t<Step&>, bool>) {
                if (!step()) break;
            } else {
                step();
            }
        }
    }
    if (!filtered && at && dataSet.BookmarkValid(at))
        dataSet.GotoBookmark(at);
    else
        dataSet.First();
}

// Makes `copy` the ticked copy of `source`: a boolean "check" first, then
// every field of the source, and every source row with "check" false. The
// structure is made again only when the source's fields changed (`structure`
// keeps what it was made from).
void buildCheckedCopy(TDataSet& source, TDataSet& copy, QString& structure);
// The captions of the source's fields on the fields of the same name in the
// copy, and "勾选" on "check".
void takeLabels(const TDataSet& source, TDataSet& copy);

// What a copy into the bill changed, undone unless committed: the values of
// the master's target fields and the rows appended to the bill's datasets.
class TargetUndo {
public:
    TargetUndo(TDataSet& master, const QStringList& masterFields);
    ~TargetUndo();
    TargetUndo(const TargetUndo&) = delete;
    TargetUndo& operator=(const TargetUndo&) = delete;
    // The row just appended to `dataSet` (its current row).
    void appended(TDataSet& dataSet) { m_rows.emplace_back(&dataSet, dataSet.GetBookmark()); }
    void commit() { m_committed = true; }

private:
    TDataSet& m_master;
    bool m_masterBrowsing;
    std::vector<std::pair<TField*, Variant>> m_values;
    std::vector<std::pair<TDataSet*, TBookmark>> m_rows;
    bool m_committed = false;
};

// Numbers the rows 1, 2, 3 ... in their current order when the dataset has "RowNo".
void RenumberRows(TDataSet& dataSet);
// "(K='v1') OR (K='v2')" of the values of `keyField` in the rows whose boolean
// `tickField` is true (the values as quoted literals); empty when none is.
QString tickedKeyFilter(TDataSet& dataSet, const QString& tickField, const QString& keyField);
// Copies every row of `source` into `copy`, made with the source's fields
// and, first, a boolean field of the given name when one is named.
void copyRows(TDataSet& source, TDataSet& copy, const QString& booleanFirst = {});

} // namespace import
} // namespace orvia
