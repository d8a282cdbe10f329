/*
 * Changes rows through the dataset itself, by Append, Edit and Post, so the dataset's own handling
 * of those calls applies to each row. Handlers, controls, cursor and sort are put back by guard
 * objects, which also work when a row raises. Rows posted before such a failure stay as they are.
 */
#include "framework/data/datamodules/RowRoutines.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/DatasetX.h"
#include "framework/data/datamodules/SqlRoutines.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

#include <optional>

namespace orvia {

void AppendRecordFrom(TDataSet& target, TDataSet& source, const QString& fieldList)
{
    // The guard lives until the function returns, so it covers the Append as well as the copying.
    auto quiet = target.AfterScroll.suspend();
    if (target.State() == dsEdit || target.State() == dsInsert) target.Cancel();
    target.Append();
    for (const QString& raw : fieldList.split(u',', Qt::SkipEmptyParts)) {
        const QString name = raw.trimmed();
        TField* from = source.FindField(name);
        TField* to = target.FindField(name);
        // A null in the source is skipped rather than copied, so whatever the new record already
        // holds in that field stays.
        if (!from || !to || from->IsNull()) continue;
        to->SetReadOnly(false);
        to->SetValue(from->Value());
    }
}

Variant GetFieldSum(TDataSet& dataSet, const QString& fieldName)
{
    return TDatasetCalculate(&dataSet).GetFieldSum(fieldName);
}

void FillColumnValue(TDataSet& dataSet, const QString& fieldName, bool onlyEmpty, bool keepEvents)
{
    if (!dataSet.Active()) return;
    TField* field = dataSet.FindField(fieldName);
    if (!field) return;
    // Taken before the loop, since the field shows another row's value after each Next.
    const Variant value = field->Value();
    const TBookmark keep = dataSet.GetBookmark();
    dataSet.DisableControls();
    // Declared before the handler guard and therefore destroyed after it: change handlers are
    // active again before the cursor returns to its row.
    struct Restore {
        TDataSet& ds;
        TBookmark at;
        ~Restore()
        {
            ds.EnableControls();
            try {
                if (at) ds.GotoBookmark(at);
            } catch (...) {
                // A row that cannot be found again leaves the cursor at the end.
            }
        }
    } restore{dataSet, keep};
    // Optional, because the suspension begins as soon as the guard is made and must not begin at
    // all when events are kept.
    std::optional<decltype(field->OnChange.suspend())> quiet;
    if (!keepEvents) quiet.emplace(field->OnChange.suspend());
    // Starts at the current row, without First. With 5, null, 7 and the cursor on 5, the result is
    // 5, 5, 5, or 5, 5, 7 when only empty fields are filled.
    for (; !dataSet.Eof(); dataSet.Next()) {
        if (onlyEmpty && !field->IsNull()) continue;
        dataSet.Edit();
        field->SetValue(value);
        dataSet.Post();
    }
}

void AppendRecordsWhereIn(const QStringList& keys, const QString& table, TCustomADODataSet& dataSet,
                          const QString& keyField)
{
    if (keys.isEmpty()) return;
    QStringList marks;
    SqlArgs args;
    // Each key gets its own mark, :K0, :K1 and so on, and is bound as a value; only the names are
    // placed in the text.
    for (int i = 0; i < keys.size(); ++i) {
        marks << QStringLiteral(":K%1").arg(i);
        args.emplace_back(QStringLiteral("K%1").arg(i), Variant(keys.at(i)));
    }
    const QString text = QStringLiteral("SELECT * FROM %1 WHERE %2 IN (%3)")
                             .arg(bills::identifier(table), bills::identifier(keyField), marks.join(u','));
    auto rows = bills::openRows(RoutineConnection(dataSet.Connection()), text, args);
    // The fields are paired once for all rows. Calculated and lookup fields are left out, as are
    // fields the table does not have.
    std::vector<std::pair<TField*, TField*>> pairs;
    for (int i = 0; i < dataSet.FieldCount(); ++i)
        if (TField* from = rows->FindField(dataSet.Fields(i).FieldName()); from && dataSet.Fields(i).FieldKind() == fkData)
            pairs.emplace_back(from, &dataSet.Fields(i));
    dataSet.DisableControls();
    struct Restore {
        TDataSet& ds;
        ~Restore()
        {
            ds.EnableControls();
            // After a failed row the dataset still inserts it: its sort waits.
            if (ds.State() != dsBrowse || ds.Sort().isEmpty()) return;
            try {
                // Setting the same sort again makes the dataset order the new rows. An exception
                // must not leave a destructor, so a failed sort is swallowed.
                ds.SetSort(QString(ds.Sort()));
            } catch (...) {
            }
        }
    } restore{dataSet};
    for (rows->First(); !rows->Eof(); rows->Next()) {
        dataSet.Append();
        for (const auto& pair : pairs) {
            // The flag is remembered per field and put back after the write, so the form's
            // read-only columns stay read-only.
            const bool readOnly = pair.second->ReadOnly();
            pair.second->SetReadOnly(false);
            pair.second->SetValue(pair.first->Value());
            pair.second->SetReadOnly(readOnly);
        }
        dataSet.Post();
    }
}

} // namespace orvia
