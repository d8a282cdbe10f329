/*
 * Orders, numbers and marks dataset rows for grids, and carries field visibility over to columns.
 * A title click ends as a sort in the dataset: a client dataset swaps between a field sort and an
 * index, while other datasets take a text built from the grid's markers. Numbering and moving
 * chosen rows walk the dataset's own cursor. Nothing is kept here between calls; the results live
 * in the dataset, the selection and the columns.
 */
#include "framework/controls/GridRoutines.h"

#include "platform/db/ClientDataSet.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridSelect.h"

#include <QHeaderView>

namespace orvia {

// A column without a field keeps the visibility it had.
void ShowColumnsAsFields(TDBGrid& grid)
{
    TDBGridColumns& columns = grid.Columns();
    for (int i = 0; i < columns.Count(); ++i)
        if (const TField* f = columns[i].Field()) columns[i].SetVisible(f->Visible());
}

QString ApplyGridTitleSort(TDBGrid* grid, const TColumn& column)
{
    if (!grid || grid->horizontalHeader()->cursor().shape() == Qt::SplitHCursor) return {};
    const TField* field = column.Field();
    if (!field || field->FieldKind() != fkData) return {};
    TDataSet* data = grid->DataSet();
    if (!data || !data->Active()) return {};
    if (auto* client = dynamic_cast<TClientDataSet*>(data)) {
        // Sorted on fields: the clicked one descending through its own index;
        // otherwise the clicked one ascending.
        const QString name = field->FieldName();
        // The sort text itself remembers the direction, whichever column was clicked before. A
        // click on Qty with no sort sets "Qty"; the next click, even on another column, finds that
        // text, clears it and takes the descending index, so the third is ascending again.
        if (!client->Sort().isEmpty()) {
            const QString index = QStringLiteral("i") + name;
            if (!client->FindIndex(index)) client->AddIndex(index, name, name);
            client->SetSort(QString());
            client->SetIndexName(index);
        } else {
            client->SetIndexName(QString());
            client->SetSort(name);
        }
        client->First();
        return {};
    }
    QStringList places;
    const TDBGridColumns& columns = grid->Columns();
    for (int i = 0; i < columns.Count(); ++i) {
        const TColumn& c = columns[i];
        const int marker = grid->SortMarker(c);
        const QString sorted = grid->SortFields.value(c.FieldName().toUpper(), c.FieldName());
        // An unmarked column still takes a place: markers 1, 0 and -1 on A, B and C give "A ASC,,C
        // DESC".
        places << (marker > 0 ? sorted + QStringLiteral(" ASC") : marker < 0 ? sorted + QStringLiteral(" DESC") : QString());
    }
    const QString text = places.join(u',');
    data->SetSort(text);
    return text;
}

void SelectLinkedRows(TDataSet& dataSet, TGridSelect& selection, const QString& noField, const QString& linkField,
                      const QString& keyField)
{
    if (!dataSet.Active() || dataSet.IsEmpty()) return;
    const QStringList kinds = QString::fromUtf16(LinkedRowKinds).split(u',');
    const QString kind = dataSet.FieldByName(QStringLiteral("BlKindNo")).AsString();
    const QString fromKind = dataSet.FieldByName(QStringLiteral("ShiftToBlKindNo")).AsString();
    if (!kinds.contains(kind) || (!fromKind.isEmpty() && !kinds.contains(fromKind))) return;
    const QString number = dataSet.FieldByName(noField).AsString();
    const QString link = dataSet.FieldByName(linkField).AsString();
    // Read by position: the cursor, and a row being edited, stay where they are.
    const int no = dataSet.FieldByName(noField).Index();
    const int linked = dataSet.FieldByName(linkField).Index();
    const int key = dataSet.FieldByName(keyField).Index();
    for (int r = 0; r < dataSet.RecordCount(); ++r) {
        const QString rowNo = dataSet.ValueAt(r, no).toString();
        const QString rowLink = dataSet.ValueAt(r, linked).toString();
        if (rowNo == number) continue;
        // With current number B1 and link B0, this keeps row B0, a row linking to B1, and a row
        // linking to B0. Without the non-empty test, a current row without a link would match
        // every other row that has none.
        if (rowNo != link && rowLink != number && !(rowLink == link && !rowLink.isEmpty())) continue;
        const Variant value = dataSet.ValueAt(r, key);
        if (selection.IsSelected(value))
            selection.Unselect(value);
        else
            selection.Select(value);
    }
}

void NumberRowsInShownOrder(TDataSet& dataSet, TField& rowNo)
{
    int n = 0;
    for (dataSet.First(); !dataSet.Eof(); dataSet.Next()) {
        dataSet.Edit();
        rowNo.SetValue(++n);
        dataSet.Post();
    }
    dataSet.First();
}

void MoveSelectedFirst(TDataSet& dataSet)
{
    if (!dataSet.Active()) return;
    // The chosen rows in their order from the front, the others from the back
    // (so they end up reversed), shown in that order.
    const auto noScroll = dataSet.AfterScroll.suspend();
    dataSet.DisableControls();
    // Being declared after the scroll suspension, this guard is destroyed before it, so the
    // controls come back while AfterScroll is still held, also when an exception leaves the
    // function.
    struct Enable {
        TDataSet& d;
        ~Enable() { d.EnableControls(); }
    } enable{dataSet};
    // Of rows 1 to 5 with 2 and 4 chosen, the marks become 2, 4, 5, 3, 1.
    std::vector<TBookmark> marks(size_t(dataSet.RecordCount()));
    size_t front = 0, back = marks.size();
    TField& chosen = dataSet.FieldByName(QStringLiteral("selectMark"));
    for (dataSet.First(); !dataSet.Eof() && front < back; dataSet.Next())
        marks[chosen.AsBoolean() ? front++ : --back] = dataSet.GetBookmark();
    dataSet.FilterOnBookmarks(marks);
}

} // namespace orvia
