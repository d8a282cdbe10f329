/*
 * Serves a dataset to a table view by position and turns the dataset's events into row inserts,
 * removals and repaints. m_shown and m_fieldIndex run in parallel, one entry per visible column,
 * and are refilled together inside a model reset. m_insertRow marks the extra row that stands for
 * the edit buffer, so row numbers pass through dataSetRow or modelRow when they cross between view
 * and dataset. Edits go the other way: flags offers them, setData turns refusals into a result the
 * view understands, and setCellValue or setCellText writes the field.
 */
#include "platform/ui/grid/DataSetGridModel.h"

#include "platform/core/Exceptions.h"
#include "platform/db/FlagColumns.h"

namespace orvia {

namespace {

// Yes/no and date types share the integer and real storage of numbers, so they are taken out by
// type and keep the left alignment of text.
bool isNumberType(TFieldType t)
{
    switch (storageKind(t)) {
    case StorageKind::Int:
        return t != ftBoolean;
    case StorageKind::Scaled:
        return true;
    case StorageKind::Real:
        return !isDateTimeType(t);
    default:
        return false;
    }
}

// A shown column's entry: the index of its field, with FlagMark set when the
// field holds a yes/no flag (shown as a tick box). Known once per column set:
// a cell is painted without asking again.
constexpr int FlagMark = 1 << 30;

// Field 5 holding a flag gives (1 << 30) + 5, and a plain field 5 gives 5; a column without a
// field gives -1.
int shownEntry(const TField* f)
{
    if (!f)
        return -1;
    return f->Index() | (FlagColumns::isFlag(*f) ? FlagMark : 0);
}

// Columns out of range and columns without a field both come out as -1, so callers need one test.
// Negative entries are caught before the mask, which would turn -1 into a different negative
// number.
int fieldOf(const std::vector<int>& entries, int c)
{
    const int e = c >= 0 && c < int(entries.size()) ? entries[size_t(c)] : -1;
    return e < 0 ? -1 : e & ~FlagMark;
}

} // namespace

TDataSetGridModel::TDataSetGridModel(TDBGridColumns& columns, QObject* parent)
    : QAbstractTableModel(parent), m_columns(columns)
{
}

TDataSetGridModel::~TDataSetGridModel() = default;

void TDataSetGridModel::setDataSet(TDataSet* dataSet)
{
    m_columns.BeginUpdate(); // columns made here reach the grid after the reset
    beginResetModel();
    m_connection = {};
    m_destroying = {};
    m_dataSet = dataSet;
    m_columns.SetDataSet(dataSet);
    if (dataSet) {
        m_connection = dataSet->OnDataChange.connect(
            [this](TDataSet&, const DataChange& change) { dataChangedEvent(change); });
        m_destroying = dataSet->OnDestroying.connect([this](TDataSet&) { setDataSet(nullptr); });
    }
    if (dataSet && dataSet->Active() && m_columns.Count() == 0)
        m_columns.RebuildFromFields(*dataSet);
    // The dataset may already be inserting when it is attached, so the extra row is worked out
    // from its state instead of waiting for an event.
    resyncInsertRow();
    m_shown.clear();
    m_fieldIndex.clear();
    for (int i = 0; i < m_columns.Count(); ++i)
        if (m_columns[i].Visible()) {
            m_shown.push_back(&m_columns[i]);
            m_fieldIndex.push_back(shownEntry(m_columns[i].Field()));
        }
    endResetModel();
    m_columns.EndUpdate();
}

void TDataSetGridModel::refreshColumns()
{
    beginResetModel();
    m_shown.clear();
    m_fieldIndex.clear();
    for (int i = 0; i < m_columns.Count(); ++i)
        if (m_columns[i].Visible()) {
            m_shown.push_back(&m_columns[i]);
            m_fieldIndex.push_back(shownEntry(m_columns[i].Field()));
        }
    resyncInsertRow();
    endResetModel();
}

TColumn* TDataSetGridModel::column(int c) const
{
    return c >= 0 && c < int(m_shown.size()) ? m_shown[size_t(c)] : nullptr;
}

int TDataSetGridModel::modelColumnOf(const TColumn* column) const
{
    for (size_t i = 0; i < m_shown.size(); ++i)
        if (m_shown[i] == column)
            return int(i);
    return -1;
}

int TDataSetGridModel::dataSetRow(int r) const
{
    // With the inserted row at 2, model rows 0 and 1 stay as they are, row 2 gives -1 and row 3
    // gives 2; modelRow maps 2 back to 3.
    if (m_insertRow < 0 || r < m_insertRow)
        return r;
    return r == m_insertRow ? -1 : r - 1;
}

int TDataSetGridModel::modelRow(int row) const
{
    return m_insertRow >= 0 && row >= m_insertRow ? row + 1 : row;
}

int TDataSetGridModel::currentModelRow() const
{
    if (!m_dataSet || !m_dataSet->Active())
        return -1;
    if (m_insertRow >= 0)
        return m_insertRow;
    // RecNo counts from 1 and model rows from 0; an empty dataset has no current row.
    return m_dataSet->IsEmpty() ? -1 : m_dataSet->RecNo() - 1;
}

void TDataSetGridModel::resyncInsertRow()
{
    m_insertRow = m_dataSet && m_dataSet->State() == dsInsert ? m_dataSet->RecNo() - 1 : -1;
}

int TDataSetGridModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid() || !m_dataSet || !m_dataSet->Active())
        return 0;
    return m_dataSet->RecordCount() + (m_insertRow >= 0 ? 1 : 0);
}

int TDataSetGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_shown.size());
}

bool TDataSetGridModel::isCheckColumn(int c) const
{
    const int e = c >= 0 && c < int(m_fieldIndex.size()) ? m_fieldIndex[size_t(c)] : -1;
    // -1 has the flag bit set too, so the sign is tested first.
    return e >= 0 && (e & FlagMark);
}

Variant TDataSetGridModel::cellValue(int r, int c) const
{
    const int fi = fieldOf(m_fieldIndex, c);
    if (fi < 0)
        return Variant::null();
    // The inserted row has no position in the dataset, so it is read from the current fields;
    // other rows are read by position without moving the cursor.
    const int row = dataSetRow(r);
    return row < 0 ? m_dataSet->Fields(fi).Value() : m_dataSet->ValueAt(row, fi);
}

QString TDataSetGridModel::cellText(int r, int c) const
{
    const int fi = fieldOf(m_fieldIndex, c);
    if (fi < 0)
        return {};
    const TColumn* col = m_shown[size_t(c)];
    TField& f = m_dataSet->Fields(fi);
    if (!col->DisplayFormat().isEmpty())
        return TField::FormatValue(cellValue(r, c), f.DataType(), col->DisplayFormat());
    const int row = dataSetRow(r);
    return row < 0 ? f.DisplayText() : m_dataSet->DisplayTextAt(row, fi);
}

Qt::Alignment TDataSetGridModel::alignmentOf(int c) const
{
    const TColumn* col = m_shown[size_t(c)];
    // An alignment set on the column wins over the one derived from the type. The column must be a
    // shown one, since m_shown is indexed without a check.
    if (col->Alignment())
        return col->Alignment() | Qt::AlignVCenter;
    const int fi = fieldOf(m_fieldIndex, c);
    if (fi >= 0 && isNumberType(m_dataSet->Fields(fi).DataType()))
        return Qt::AlignRight | Qt::AlignVCenter;
    return Qt::AlignLeft | Qt::AlignVCenter;
}

QVariant TDataSetGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || !m_dataSet || !m_dataSet->Active())
        return {};
    const int r = index.row(), c = index.column();
    switch (role) {
    case Qt::DisplayRole:
        // A tick box column returns no text, or the value would be drawn beside the box.
        return isCheckColumn(c) ? QVariant() : QVariant(cellText(r, c));
    case Qt::EditRole: {
        const int fi = fieldOf(m_fieldIndex, c);
        if (fi < 0)
            return {};
        const int row = dataSetRow(r);
        // The cursor row and the inserted row take their text from the field, so an editor starts
        // from the current buffer; other rows give their value as a string, without the column's
        // display format.
        if (row < 0 || row == m_dataSet->RecNo() - 1)
            return m_dataSet->Fields(fi).Text();
        return cellValue(r, c).toStringOr(QString());
    }
    case Qt::CheckStateRole:
        if (!isCheckColumn(c))
            return {};
    {
        const Variant v = cellValue(r, c); // a null mark is unchecked
        // With no check state at all the cell gets no box, which keeps an unknown value apart from
        // an unchecked one.
        if (v.isEmpty() && column(c) && column(c)->NullShowsEmpty()) return {};
        return !v.isEmpty() && v.toBool() ? Qt::Checked : Qt::Unchecked;
    }
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(alignmentOf(c));
    default:
        return {};
    }
}

bool TDataSetGridModel::canEdit(int c) const
{
    const TColumn* col = column(c);
    if (ReadOnly || !col || col->ReadOnly() || !m_dataSet || !m_dataSet->Active() || !m_dataSet->CanModify())
        return false;
    const int fi = fieldOf(m_fieldIndex, c);
    if (fi < 0)
        return false;
    const TField& f = m_dataSet->Fields(fi);
    if (f.ReadOnly() || f.Calculated())
        return false;
    if (f.Lookup()) // edited through its key fields
        return !f.KeyFields.isEmpty() && f.LookupDataSet;
    return true;
}

Qt::ItemFlags TDataSetGridModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // CellEditable can only narrow what canEdit allows. A flag is toggled in place and so gets no
    // text editor.
    if (canEdit(index.column()) && (!CellEditable || CellEditable(index.row(), index.column())))
        f |= isCheckColumn(index.column()) ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable;
    return f;
}

void TDataSetGridModel::setCellValue(int r, int c, const Variant& value)
{
    const int fi = fieldOf(m_fieldIndex, c);
    if (fi < 0)
        return;
    const int row = dataSetRow(r);
    // The cursor moves only from browse state, for example to RecNo 5 for row 4. In edit or insert
    // state the value goes to the record already in the buffer, so the caller must name that row.
    if (row >= 0 && m_dataSet->State() == dsBrowse && m_dataSet->RecNo() != row + 1)
        m_dataSet->SetRecNo(row + 1);
    if (m_dataSet->State() == dsBrowse)
        m_dataSet->Edit();
    TField& f = m_dataSet->Fields(fi);
    if (f.Lookup()) {
        // A lookup column writes the key it was chosen by into the key field.
        m_dataSet->FieldByName(f.KeyFields).SetValue(value);
        return;
    }
    f.SetValue(value);
}

void TDataSetGridModel::setCellText(int r, int c, const QString& text)
{
    const int fi = fieldOf(m_fieldIndex, c);
    if (fi < 0)
        return;
    TField& f = m_dataSet->Fields(fi);
    if (f.Lookup()) {
        // For a lookup column the text is the key itself, and empty text clears the key with null
        // instead of storing an empty string.
        setCellValue(r, c, text.isEmpty() ? Variant::null() : Variant(text));
        return;
    }
    const int row = dataSetRow(r);
    if (row >= 0 && m_dataSet->State() == dsBrowse && m_dataSet->RecNo() != row + 1)
        m_dataSet->SetRecNo(row + 1);
    if (m_dataSet->State() == dsBrowse)
        m_dataSet->Edit();
    f.SetText(text);
}

bool TDataSetGridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || !canEdit(index.column()))
        return false;
    // The dataset refuses a value by throwing, while the view expects false; an exception must not
    // escape into Qt's event handling.
    try {
        if (role == Qt::CheckStateRole && isCheckColumn(index.column())) {
            // A flag kept in an integer column is stored as 1 or 0.
            const bool on = value.toInt() == Qt::Checked;
            const bool boolean = m_dataSet->Fields(fieldOf(m_fieldIndex, index.column())).DataType() == ftBoolean;
            setCellValue(index.row(), index.column(), boolean ? Variant(on) : Variant(on ? 1 : 0));
        }
        else if (role == Qt::EditRole)
            setCellText(index.row(), index.column(), value.toString());
        else
            return false;
    } catch (const EAbort&) {
        return false; // a silent abort: the refusal was shown, the cell keeps its value
    } catch (const std::exception& e) {
        Q_EMIT editError(QString::fromUtf8(e.what()));
        return false;
    }
    return true;
}

QVariant TDataSetGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal) {
        const TColumn* col = column(section);
        return col ? QVariant(col->Title()) : QVariant();
    }
    return {};
}

void TDataSetGridModel::dataChangedEvent(const DataChange& change)
{
    const int cols = columnCount();
    auto rowChanged = [&](int r) {
        if (r >= 0 && r < rowCount() && cols > 0)
            Q_EMIT dataChanged(index(r, 0), index(r, cols - 1));
    };
    switch (change.kind) {
    case DataChange::Reset: {
        // Fields are bound anew when a dataset opens: look the columns' fields up again.
        if (m_dataSet->Active() && m_columns.Count() == 0)
            m_columns.RebuildFromFields(*m_dataSet);
        // A field its form hides shows in no column.
        m_columns.BeginUpdate();
        for (int i = 0; i < m_columns.Count(); ++i)
            if (const TField* f = m_columns[i].Field(); f && !f->Visible() && m_columns[i].Visible())
                m_columns[i].SetVisible(false);
        m_columns.EndUpdate();
        refreshColumns();
        Q_EMIT valuesChanged(-1, true);
        Q_EMIT cursorMoved(currentModelRow());
        return;
    }
    case DataChange::StateChanged: {
        Q_EMIT stateChanged();
        const bool inserting = m_dataSet->State() == dsInsert;
        if (inserting && m_insertRow < 0) {
            // The place is kept between 0 and RecordCount, the range in which a row can be
            // inserted: with 5 records, -1 becomes 0 and 7 becomes 5.
            const int at = std::clamp(change.row, 0, m_dataSet->RecordCount());
            beginInsertRows({}, at, at);
            // Set between the begin and end calls, because rowCount must grow only once the view
            // has been told.
            m_insertRow = at;
            endInsertRows();
            // -1 stands for the buffer row, which the footer totals add separately, so their
            // stored sums need no rebuild.
            Q_EMIT valuesChanged(-1, false);
            Q_EMIT cursorMoved(m_insertRow);
        } else if (!inserting && m_insertRow >= 0) {
            const int at = m_insertRow;
            beginRemoveRows({}, at, at);
            m_insertRow = -1;
            endRemoveRows();
            Q_EMIT valuesChanged(-1, false);
            Q_EMIT cursorMoved(currentModelRow());
        } else if (m_dataSet->State() == dsBrowse) {
            // A cancelled edit shows the stored values again. Entering edit
            // state changes no value (and must not reset an open editor).
            rowChanged(modelRow(change.row));
            Q_EMIT valuesChanged(change.row, false);
        }
        return;
    }
    case DataChange::RowInserted:
        if (m_insertRow >= 0 && m_dataSet->State() != dsInsert) {
            // The row being inserted was posted: it is a row of the dataset now.
            const int at = m_insertRow;
            // The extra row becomes a record, so the row count does not change: 5 records and 1
            // extra row are now 6 records. Clearing the mark here also keeps a later state change
            // from removing the row.
            m_insertRow = -1;
            // If the record landed at another position, the rows between have shifted too, so the
            // view is reset; otherwise one repaint is enough.
            if (at != change.row) {
                beginResetModel();
                endResetModel();
            } else {
                rowChanged(at);
            }
        } else {
            const int at = modelRow(change.row);
            beginInsertRows({}, at, at);
            endInsertRows();
        }
        Q_EMIT valuesChanged(change.row, true);
        return;
    case DataChange::RowRemoved: {
        const int at = modelRow(change.row);
        beginRemoveRows({}, at, at);
        endRemoveRows();
        Q_EMIT valuesChanged(change.row, true);
        return;
    }
    case DataChange::RowChanged:
    case DataChange::FieldChanged: {
        // While inserting, a change at the marked place is taken to be in the buffer; other
        // positions are records and get shifted. With the inserted row at 2, change row 2 repaints
        // row 2 and change row 3 repaints row 4.
        const bool insertRowChange = m_insertRow >= 0 && m_dataSet->State() == dsInsert && change.row == m_insertRow;
        rowChanged(insertRowChange ? m_insertRow : modelRow(change.row));
        Q_EMIT valuesChanged(insertRowChange ? -1 : change.row, false);
        return;
    }
    case DataChange::CursorMoved:
        Q_EMIT cursorMoved(currentModelRow());
        return;
    }
}

} // namespace orvia
