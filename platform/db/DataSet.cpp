/*
 * Lets callers walk, edit, search, filter and sort the rows of a Recordset that other datasets may
 * share. A view maps positions to physical row numbers; m_cur is a position in it and m_curRow the
 * row there. Edits collect in m_buffer until Post writes them to the recordset, which reports
 * changes to its observers through the recordsetRow... methods. Navigation, searching, filtering
 * and sorting first call CheckBrowseMode to settle an open edit. Calculated values are kept for
 * one row at a time in m_calcValues, so reading another row swaps state in and out temporarily.
 */
#include "platform/db/DataSet.h"

#include "platform/core/Exceptions.h"
#include "platform/db/FilterExpression.h"
#include "platform/db/RecordsetFile.h"

#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <algorithm>

namespace orvia {

namespace {

// Restores a dataset's state when a temporary row read ends, also on error.
struct StateRestore {
    // The references point at the dataset's members and the saved fields hold their values at
    // construction, so the guard must be made before one of them is changed.
    TDataSetState& state;
    TDataSetState saved;
    bool& temp;
    bool savedTemp;
    uint32_t& row;
    uint32_t savedRow;
    ~StateRestore()
    {
        state = saved;
        temp = savedTemp;
        row = savedRow;
    }
};

// Kept apart from StateRestore: calculateFields nests a StateRestore inside a temporary read and
// leaves the record number of that read alone.
struct RecNoRestore {
    int& recNo;
    int saved;
    ~RecNoRestore() { recNo = saved; }
};

// Splits at ";" and ",", trims the names and drops empty ones: "A; ,B" gives A and B. The loop
// runs one step past the end so that the last name is added too.
QStringList splitFieldNames(const QString& names)
{
    // Asked on every look-up and locate: split by hand, no pattern compiled each time.
    QStringList out;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= names.size(); ++i) {
        if (i < names.size() && names[i] != u';' && names[i] != u',') continue;
        const QStringView n = QStringView(names).mid(start, i - start).trimmed();
        if (!n.isEmpty())
            out << n.toString();
        start = i + 1;
    }
    return out;
}

} // namespace

TDataSet::TDataSet() = default;

TDataSet::~TDataSet()
{
    // Listeners are told while the dataset is still whole. The recordset may live on in a clone,
    // so it must forget this observer.
    OnDestroying(*this);
    if (m_rs)
        m_rs->removeObserver(this);
}

// Throws in both cases, and callers count on it: FieldByName uses its pointer right after this
// call.
void TDataSet::DatabaseError(const QString& message) const
{
    throw EDatabaseError(m_name.isEmpty() ? message : m_name + QStringLiteral(": ") + message);
}

void TDataSet::CheckActive() const
{
    if (m_state == dsInactive)
        DatabaseError(QStringLiteral("数据集没有打开，不能执行此操作"));
}

void TDataSet::CheckInactive() const
{
    if (m_state != dsInactive)
        DatabaseError(QStringLiteral("数据集已打开，不能执行此操作"));
}

// --- fields ------------------------------------------------------------------

TField& TDataSet::Fields(int i) const
{
    if (i < 0 || i >= int(m_fields.size()))
        throw EListError(QStringLiteral("字段序号 %1 超出范围").arg(i));
    return *m_fields[size_t(i)];
}

TField* TDataSet::FindField(const QString& name) const
{
    // Asked for every row by calculated fields: the length sorts out most names before the slower compare.
    for (const auto& f : m_fields)
        if (const QString& n = f->FieldName(); n.size() == name.size() && n.compare(name, Qt::CaseInsensitive) == 0)
            return f.get();
    return nullptr;
}

TField& TDataSet::FieldByName(const QString& name) const
{
    TField* f = FindField(name);
    if (!f)
        DatabaseError(QStringLiteral("字段“%1”没有找到").arg(name));
    return *f;
}

// Keeps the order of the names and raises for a missing one; an empty text gives an empty list.
std::vector<TField*> TDataSet::GetFieldList(const QString& names) const
{
    std::vector<TField*> out;
    for (const QString& n : splitFieldNames(names))
        out.push_back(&FieldByName(n));
    return out;
}

TField& TDataSet::AddField(std::unique_ptr<TField> field)
{
    if (FindField(field->FieldName()))
        DatabaseError(QStringLiteral("字段“%1”已经存在").arg(field->FieldName()));
    // On an open dataset this raises, since the data fields are already bound to columns.
    // Calculated fields may still be added.
    if (Active() && field->FieldKind() == fkData)
        CheckInactive();
    field->m_dataSet = this;
    m_fields.push_back(std::move(field));
    TField& f = *m_fields.back();
    if (Active() && f.FieldKind() != fkData) {
        // A closed dataset gets its slots in bindFields. On an open one the new field takes the
        // next slot, and the values must grow before they are calculated.
        f.m_calcSlot = m_calcCount++;
        m_calcValues.resize(size_t(m_calcCount));
        calculateFields();
    }
    return f;
}

TField& TDataSet::CreateField(const QString& name, TFieldType type, int size, TFieldKind kind)
{
    return AddField(std::make_unique<TField>(name, type, size, kind));
}

void TDataSet::RemoveField(TField& field)
{
    if (field.FieldKind() == fkData && Active())
        CheckInactive();
    for (auto it = m_fields.begin(); it != m_fields.end(); ++it)
        if (it->get() == &field) {
            // Destroys the field, so `field` must not be used from here on.
            m_fields.erase(it);
            break;
        }
    // Calculated slots are renumbered.
    m_calcCount = 0;
    for (auto& f : m_fields)
        if (f->FieldKind() != fkData)
            f->m_calcSlot = m_calcCount++;
    m_calcValues.assign(size_t(m_calcCount), Variant::null());
    if (Active())
        calculateFields();
}

// --- open and close ------------------------------------------------------------

std::shared_ptr<Recordset> TDataSet::OpenCursor()
{
    // Hands over the recordset left by OpenOnRecordset and gives up its own pointer, so a plain
    // Open after a Close raises unless an heir supplies rows.
    if (!m_openWith)
        DatabaseError(QStringLiteral("数据集没有可以打开的数据"));
    return std::move(m_openWith);
}

// Does nothing when the state already matches. An opening gets the rows, binds them, lets
// DoAfterOpen run and then announces the scroll to the first row.
void TDataSet::SetActive(bool active)
{
    if (active == Active())
        return;
    if (active) {
        // An heir may have BeforeOpen announced after its rows have been fetched; otherwise it
        // comes first.
        const bool late = AnnouncesOpenAfterRows();
        if (!late)
            BeforeOpen(*this);
        std::shared_ptr<Recordset> rs;
        try {
            rs = OpenCursor();
            if (!rs)
                DatabaseError(QStringLiteral("数据集没有可以打开的数据"));
            if (late)
                BeforeOpen(*this);
            openRecordset(std::move(rs));
        } catch (...) {
            // The recordset that failed must not be picked up by the next Open.
            m_openWith.reset();
            throw;
        }
        // The fields a handler hides or shows as the rows arrive reach the views that show them.
        std::vector<bool> shown(static_cast<size_t>(FieldCount()));
        for (int i = 0; i < FieldCount(); ++i) shown[size_t(i)] = Fields(i).Visible();
        DoAfterOpen();
        bool changed = false;
        for (int i = 0; i < FieldCount() && i < int(shown.size()) && !changed; ++i) changed = Fields(i).Visible() != shown[size_t(i)];
        // openRecordset has already sent a Reset, so a second one goes out only if DoAfterOpen
        // changed a field's visibility, and not if it closed the dataset again.
        if (changed && Active())
            notify(DataChange::Reset);
        AfterScroll(*this);
    } else {
        DoBeforeClose();
        closeRecordset();
        DoAfterClose();
    }
}

void TDataSet::openRecordset(std::shared_ptr<Recordset> rs)
{
    m_rs = std::move(rs);
    // Whatever can fail on the names of fields, the filter or the sort comes before the observer
    // and the state are set. A failure thus leaves the dataset closed, with its default fields
    // removed again.
    try {
        m_fieldDefs = m_rs->FieldDefs();
        bindFields();
        m_filterExpr.reset();
        if (m_filtered && !m_filterText.trimmed().isEmpty())
            m_filterExpr = FilterExpression::parse(m_filterText, m_rs->FieldDefs());
        m_sortKeys = m_sortText.trimmed().isEmpty() ? std::vector<SortKey>{}
                                                    : parseSortText(m_sortText, m_rs->FieldDefs());
    } catch (...) {
        unbindFields();
        m_rs.reset();
        throw;
    }
    m_rs->addObserver(this);
    m_state = dsBrowse;
    m_onBookmarks = false;
    // The order matters: the cursor needs the view, the calculated values need the cursor, and
    // listeners told by the notification read both.
    rebuildView();
    setCursor(viewSize() > 0 ? 0 : -1);
    m_bof = true;
    m_eof = viewSize() == 0;
    calculateFields();
    notify(DataChange::Reset);
}

void TDataSet::closeRecordset()
{
    m_bufferActive = false;
    m_buffer.clear();
    m_touched.clear();
    m_modified = false;
    if (m_rs)
        m_rs->removeObserver(this);
    m_rs.reset();
    unbindFields();
    m_view.clear();
    m_ownView = false;
    // Makes positions remembered by indexOfRow and the key indexes stale. The filter text, the
    // filtered flag and the sort text are kept, and the next opening parses them anew.
    ++m_viewVersion;
    m_cur = -1;
    m_bof = m_eof = true;
    m_state = dsInactive;
    m_onBookmarks = false;
    m_bookmarkFilter.clear();
    m_bookmarkOrder.clear();
    m_filterExpr.reset();
    notify(DataChange::Reset);
}

void TDataSet::bindFields()
{
    bool anyData = std::any_of(m_fields.begin(), m_fields.end(),
                               [](const auto& f) { return f->FieldKind() == fkData; });
    // Without data fields of its own the dataset gets one per column, marked m_default so that
    // unbindFields removes them on closing. A single predefined data field is enough to prevent
    // this, and then only the predefined ones exist.
    if (!anyData) {
        std::vector<std::unique_ptr<TField>> made;
        for (const auto& d : m_rs->FieldDefs()) {
            auto f = std::make_unique<TField>(d.Name, d.DataType, d.Size, fkData);
            f->m_dataSet = this;
            f->m_default = true;
            f->m_required = d.Required;
            f->m_readOnly = d.ReadOnly;
            made.push_back(std::move(f));
        }
        // The made fields go before the calculated ones, so field i stands for column i.
        m_fields.insert(m_fields.begin(), std::make_move_iterator(made.begin()), std::make_move_iterator(made.end()));
    }
    m_calcCount = 0;
    for (auto& f : m_fields) {
        if (f->FieldKind() == fkData) {
            int col = m_rs->columnIndex(f->FieldName());
            if (col < 0)
                DatabaseError(QStringLiteral("字段“%1”没有找到").arg(f->FieldName()));
            const TFieldDef& d = m_rs->FieldDefs()[col];
            // Types need not be the same, just stored alike; otherwise the values read would be of
            // another kind than the field expects.
            if (storageKind(d.DataType) != storageKind(f->DataType()))
                DatabaseError(QStringLiteral("字段“%1”的类型不符：应为%2，实为%3")
                                  .arg(f->FieldName(), fieldTypeName(f->DataType()), fieldTypeName(d.DataType)));
            f->m_column = col;
            f->m_baseTable = d.BaseTableName;
            f->m_baseColumn = d.BaseColumnName;
        } else {
            f->m_calcSlot = m_calcCount++;
        }
    }
    m_calcValues.assign(size_t(m_calcCount), Variant::null());
}

// Removes the fields made by bindFields and detaches the predefined ones. With column -1 a data
// field reads as null until the next opening.
void TDataSet::unbindFields()
{
    m_fields.erase(std::remove_if(m_fields.begin(), m_fields.end(), [](const auto& f) { return f->m_default; }),
                   m_fields.end());
    for (auto& f : m_fields)
        f->m_column = -1;
    m_calcValues.assign(m_calcValues.size(), Variant::null());
}

void TDataSet::OpenOnRecordset(std::shared_ptr<Recordset> rs)
{
    // Closes first, because Open does nothing on a dataset that is already active.
    Close();
    m_openWith = std::move(rs);
    Open();
}

// Takes the columns from m_fieldDefs, or from the predefined data fields when there are none, and
// opens on an empty recordset. Definitions left from an earlier opening therefore win over the
// fields.
void TDataSet::CreateDataSet()
{
    CheckInactive();
    TFieldDefs defs = m_fieldDefs;
    if (defs.empty())
        for (const auto& f : m_fields)
            if (f->FieldKind() == fkData) {
                TFieldDef& d = defs.Add(f->FieldName(), f->DataType(), f->Size(), f->Required());
                d.ReadOnly = f->ReadOnly();
            }
    if (defs.empty())
        DatabaseError(QStringLiteral("没有字段定义，不能建立数据集"));
    // A blob or memo defined with size 0 gets the largest 32-bit size in its place.
    for (auto& d : defs)
        if ((d.DataType == ftBlob || d.DataType == ftMemo) && d.Size == 0)
            d.Size = 2147483647;
    OpenOnRecordset(std::make_shared<Recordset>(std::move(defs)));
}

void TDataSet::Clone(TDataSet& source, TLockType lockType)
{
    if (!source.Active() || !source.m_rs)
        DatabaseError(QStringLiteral("源数据集没有打开，不能复制"));
    // Both datasets work on this same recordset, so an edit in one is seen by the other, while
    // cursor, filter and sort stay separate. The pointer is taken before Close, which would drop
    // it if the source were this dataset.
    std::shared_ptr<Recordset> rs = source.m_rs;
    Close();
    if (lockType != ltUnspecified)
        m_lockType = lockType;
    OpenOnRecordset(std::move(rs));
}

bool TDataSet::CanModify() const { return !m_readOnly && m_lockType != ltReadOnly; }

// --- view and cursor -------------------------------------------------------------

bool TDataSet::usesOwnView() const
{
    // Without a view of its own, a position is simply the place in the recordset's order. Being
    // filtered is not enough to need one: there must be a condition or a handler.
    return m_onBookmarks || !m_sortKeys.empty() || (m_filtered && (m_filterExpr || !OnFilterRecord.empty()));
}


int TDataSet::indexOfRow(uint32_t row) const
{
    if (!m_rs)
        return -1;
    // m_rowPos turns the view round, from physical row to position, and is rebuilt when the view
    // or the recordset's order has another version. With the view {4, 1, 7} row 4 has position 0,
    // row 1 position 1, row 7 position 2, and the other rows have -1.
    if (m_rowPosView != m_viewVersion || m_rowPosOrder != m_rs->orderVersion()) {
        m_rowPos.assign(m_rs->physicalRowCount(), -1);
        for (int i = 0, n = viewSize(); i < n; ++i)
            m_rowPos[rowAt(i)] = i;
        m_rowPosView = m_viewVersion;
        m_rowPosOrder = m_rs->orderVersion();
    }
    if (row >= m_rowPos.size())
        return -1;
    int pos = m_rowPos[row];
    if (pos >= 0 && pos < viewSize() && rowAt(pos) == row)
        return pos;
    if (pos < 0)
        return -1;
    // A position out of step with the view: look it up the slow way.
    if (!m_ownView) {
        const size_t at = m_rs->positionInOrder(row);
        return at < m_rs->rowCount() ? int(at) : -1;
    }
    auto it = std::find(m_view.begin(), m_view.end(), row);
    return it == m_view.end() ? -1 : int(it - m_view.begin());
}

bool TDataSet::passesFilter(uint32_t row)
{
    // A bookmark filter stands alone: neither the condition nor the handler is asked. The binary
    // search needs the list sorted, as FilterOnBookmarks leaves it.
    if (m_onBookmarks)
        return std::binary_search(m_bookmarkFilter.begin(), m_bookmarkFilter.end(), row);
    if (!m_filtered)
        return true;
    // The condition is tested first, so the handler runs only for rows that meet it.
    if (m_filterExpr && !m_filterExpr->matches(*m_rs, row))
        return false;
    if (!OnFilterRecord.empty()) {
        // The handler sees the row's calculated values; the current row's are kept.
        struct CalcRestore {
            std::vector<Variant>& values;
            std::vector<Variant> saved;
            ~CalcRestore() { values = std::move(saved); }
        } calcRestore{m_calcValues, m_calcValues};
        // From here the fields read `row` instead of the current one. The guards put everything
        // back, also when the handler raises.
        StateRestore restore{m_state, m_state, m_tempActive, m_tempActive, m_tempRow, m_tempRow};
        RecNoRestore recNo{m_tempRecNo, m_tempRecNo};
        m_state = dsFilter;
        m_tempActive = true;
        m_tempRow = row;
        m_tempRecNo = 0; // a row being filtered has no place in the order yet
        calculateFields();
        bool accept = true;
        OnFilterRecord(*this, accept);
        return accept;
    }
    return true;
}

void TDataSet::rebuildView()
{
    // Handlers called while the rows are filtered see the dataset without a view of its own, in
    // the recordset's order, until m_ownView is set at the end.
    m_view.clear();
    m_ownView = false;
    ++m_viewVersion;
    if (!m_rs || !usesOwnView())
        return;
    // The recordset's order is read place by place: a recordset in the order
    // of its rows keeps no list of them, and a view does not make it keep one.
    const Recordset& rs = *m_rs;
    const size_t count = rs.rowCount();
    bool filtering = m_onBookmarks || (m_filtered && (m_filterExpr || !OnFilterRecord.empty()));
    if (m_onBookmarks) {
        // The bookmarked rows still there, each once, in the order given.
        std::vector<uint32_t> present;
        for (size_t at = 0; at < count; ++at)
            if (passesFilter(rs.orderAt(at)))
                present.push_back(rs.orderAt(at));
        std::sort(present.begin(), present.end());
        std::vector<bool> taken(present.size(), false);
        m_view.reserve(present.size());
        // With rows 3 and 7 present and bookmarks given as 7, 3, 7, the view becomes 7, 3. `taken`
        // stops the second 7, and a bookmark whose row is gone is passed over.
        for (uint32_t row : m_bookmarkOrder) {
            auto at = std::lower_bound(present.begin(), present.end(), row);
            if (at == present.end() || *at != row || taken[size_t(at - present.begin())])
                continue;
            taken[size_t(at - present.begin())] = true;
            m_view.push_back(row);
        }
    } else if (filtering) {
        m_view.reserve(count);
        for (size_t at = 0; at < count; ++at)
            if (passesFilter(rs.orderAt(at)))
                m_view.push_back(rs.orderAt(at));
    } else {
        m_view.resize(count);
        for (size_t at = 0; at < count; ++at) m_view[at] = rs.orderAt(at);
    }
    // Sorts what the filter left; sort keys also replace the order in which bookmarks were given.
    if (!m_sortKeys.empty())
        sortRows(*m_rs, m_sortKeys, m_view);
    m_ownView = true;
    // Raised a second time, since a filter handler may have caused positions to be remembered for
    // the unfinished view.
    ++m_viewVersion;
}


void TDataSet::afterCursorMove()
{
    // Calculated before the notification, so listeners already read the new row's values.
    calculateFields();
    notify(DataChange::CursorMoved, m_cur);
}

void TDataSet::resyncView()
{
    if (!Active())
        return;
    // Remembers the physical row, because positions mean nothing after the rebuild. The cursor
    // follows its row; if that has left the view it keeps its position, limited to the end: at 9
    // in a view now 5 rows long it goes to 4.
    bool had = m_cur >= 0;
    uint32_t row = m_curRow;
    rebuildView();
    int idx = had ? indexOfRow(row) : -1;
    if (idx < 0)
        idx = viewSize() > 0 ? std::clamp(m_cur, 0, viewSize() - 1) : -1;
    setCursor(idx);
    // An empty view is at both ends at once, and Eof survives only on the last row.
    if (idx < 0)
        m_bof = m_eof = true;
    else if (m_eof && idx != viewSize() - 1)
        m_eof = false;
    calculateFields();
    notify(DataChange::Reset);
}

// --- navigation -------------------------------------------------------------------

void TDataSet::scrollTo(int index, bool bof, bool eof)
{
    // The common path of cursor moves. A handler that raises here stops the move before anything
    // has changed.
    BeforeScroll(*this);
    setCursor(index);
    m_bof = bof;
    m_eof = eof;
    afterCursorMove();
    AfterScroll(*this);
}

void TDataSet::First()
{
    CheckActive();
    CheckBrowseMode();
    // Counted after CheckBrowseMode, which may have posted a new row.
    int n = viewSize();
    scrollTo(n > 0 ? 0 : -1, true, n == 0);
}

void TDataSet::Last()
{
    CheckActive();
    CheckBrowseMode();
    int n = viewSize();
    // On an empty view n - 1 is -1, the position for no row.
    scrollTo(n - 1, n == 0, true);
}

void TDataSet::Prior() { MoveBy(-1); }

// Returns how far the cursor really went. Bof and Eof are set by trying to pass an end, not by
// reaching it: from 8 in ten rows, MoveBy(1) goes to 9 with Eof false, and the next MoveBy(1)
// returns 0 and sets Eof. A loop until Eof therefore still handles the last row.
int TDataSet::MoveBy(int distance)
{
    CheckActive();
    CheckBrowseMode();
    if (distance == 0 || (distance > 0 && m_eof) || (distance < 0 && m_bof))
        return 0;
    int n = viewSize();
    if (n == 0) {
        scrollTo(-1, true, true);
        return 0;
    }
    // Added in 64 bits, so a very large distance cannot overflow before it is limited.
    int64_t target = int64_t(m_cur) + distance;
    bool bof = false, eof = false;
    if (target >= n) {
        target = n - 1;
        eof = true;
    } else if (target < 0) {
        target = 0;
        bof = true;
    }
    int moved = int(target) - m_cur;
    scrollTo(int(target), bof, eof);
    return moved;
}

void TDataSet::Refresh()
{
    // Settles an open edit and rebuilds the view, so filter and sort take account of values
    // changed since. The rows are not fetched again.
    CheckBrowseMode();
    resyncView();
}

void TDataSet::RecalcCurrentRow()
{
    if (!Active() || m_cur < 0 || !hasCalcFields())
        return;
    calculateFields();
    // A row being inserted has no position in the view yet, so there is no row to announce.
    if (m_state != dsInsert)
        notify(DataChange::RowChanged, m_cur);
}

int TDataSet::RecordCount() const { return Active() ? viewSize() : 0; }

// Counts from 1, with 0 for closed or empty. During a temporary read it is the number of the row
// being read, and during an insert the place the new row will take.
int TDataSet::RecNo() const
{
    if (!Active())
        return 0;
    if (m_tempActive && m_tempRecNo > 0)
        return m_tempRecNo;
    if (m_state == dsInsert)
        return m_insertIndex + 1;
    return m_cur + 1;
}

void TDataSet::SetRecNo(int recNo)
{
    CheckActive();
    CheckBrowseMode();
    int n = viewSize();
    if (n == 0)
        return;
    // Numbers out of range go to the nearest row: among ten rows 0 gives the first and 99 the
    // last. Moving to the current row raises no scroll events.
    int idx = std::clamp(recNo - 1, 0, n - 1);
    if (idx == m_cur)
        return;
    scrollTo(idx, false, false);
}

// --- editing ------------------------------------------------------------------------

void TDataSet::Edit()
{
    CheckActive();
    if (m_state == dsEdit || m_state == dsInsert)
        return;
    // With no row to edit, the call starts an insert instead.
    if (viewSize() == 0) {
        Insert();
        return;
    }
    if (!CanModify())
        DatabaseError(QStringLiteral("不能修改只读数据集"));
    BeforeEdit(*this);
    // The buffer takes the whole row, and m_touched records which columns are set afterwards. Both
    // come after BeforeEdit, so a handler that raises leaves the dataset browsing.
    m_buffer = m_rs->rowValues(m_curRow);
    m_touched.assign(m_buffer.size(), false);
    m_bufferActive = true;
    m_modified = false;
    m_state = dsEdit;
    notify(DataChange::StateChanged, m_cur);
    AfterEdit(*this);
}

void TDataSet::Insert() { beginInsertAppend(false); }
void TDataSet::Append() { beginInsertAppend(true); }

void TDataSet::beginInsertAppend(bool append)
{
    CheckActive();
    CheckBrowseMode();
    if (!CanModify())
        DatabaseError(QStringLiteral("不能修改只读数据集"));
    BeforeInsert(*this);
    BeforeScroll(*this);
    // An insert goes in front of the current row, an append after the last. m_cur stays where it
    // was until Post, which is why m_insertIndex is kept separately.
    m_insertIndex = append ? viewSize() : std::max(m_cur, 0);
    m_buffer.assign(size_t(m_rs->columnCount()), Variant::null());
    m_touched.assign(m_buffer.size(), false);
    m_bufferActive = true;
    m_state = dsInsert;
    m_calcValues.assign(m_calcValues.size(), Variant::null());
    try {
        // Runs with the buffer already active, so the handler can set default values. If it
        // raises, the dataset returns to browsing.
        OnNewRecord(*this);
    } catch (...) {
        m_bufferActive = false;
        m_buffer.clear();
        m_state = dsBrowse;
        calculateFields();
        throw;
    }
    // Default values do not count as a change: a new row with nothing else entered is cancelled,
    // not posted, by CheckBrowseMode.
    m_modified = false;
    m_eof = m_bof = false;
    calculateFields();
    notify(DataChange::StateChanged, m_insertIndex);
    AfterInsert(*this);
    AfterScroll(*this);
}

void TDataSet::checkRequired()
{
    // Read-only fields are exempt, since the user could not fill them in. The test reads the
    // buffer, so it needs an edit or insert under way.
    for (const auto& f : m_fields)
        if (f->FieldKind() == fkData && f->Required() && !f->ReadOnly() && m_buffer[size_t(f->m_column)].isEmpty())
            DatabaseError(QStringLiteral("字段“%1”必须有值").arg(f->DisplayLabel()));
}

// Writes the buffer to the recordset and returns to browsing. BeforePost comes before the check
// for required fields, so its handler can still fill them; if either raises, the edit stays open.
void TDataSet::Post()
{
    CheckActive();
    if (m_state != dsEdit && m_state != dsInsert)
        DatabaseError(QStringLiteral("数据集不在编辑或插入状态"));
    BeforePost(*this);
    checkRequired();
    if (m_state == dsInsert) {
        // Another view may have removed rows meanwhile.
        m_insertIndex = std::min(m_insertIndex, viewSize());
        size_t basePos;
        // Translates the view position into a place in the recordset's order. The two agree
        // without an own view. With one, the row goes before the record now standing at that
        // position, or to the end of the recordset if there is none.
        if (!m_ownView || m_insertIndex >= int(m_view.size())) {
            basePos = m_ownView ? m_rs->rowCount() : size_t(m_insertIndex);
        } else {
            basePos = m_rs->positionInOrder(m_view[size_t(m_insertIndex)]);
        }
        uint32_t row = m_rs->insertRow(basePos, m_buffer, this);
        // The new row enters the view where it was inserted, without being tested by the filter or
        // sorted; that happens at the next rebuild.
        if (m_ownView)
            m_view.insert(m_view.begin() + m_insertIndex, row);
        ++m_viewVersion;
        // Switched off before the notification, so listeners read the stored row and no longer the
        // buffer.
        m_bufferActive = false;
        m_state = dsBrowse;
        setCursor(m_insertIndex);
        notify(DataChange::RowInserted, m_cur);
    } else {
        // m_touched goes along to tell the recordset which columns were set during the edit. The
        // row keeps its position, even if a sort field changed, until the view is rebuilt.
        m_rs->updateRow(m_curRow, m_buffer, m_touched, this);
        m_bufferActive = false;
        m_state = dsBrowse;
        notify(DataChange::RowChanged, m_cur);
    }
    m_buffer.clear();
    m_touched.clear();
    m_modified = false;
    m_bof = m_eof = false;
    calculateFields();
    AfterPost(*this);
}

void TDataSet::Cancel()
{
    // Does nothing outside an edit, so error paths such as the one in AppendRecord can call it
    // freely.
    if (m_state != dsEdit && m_state != dsInsert)
        return;
    BeforeCancel(*this);
    m_bufferActive = false;
    m_buffer.clear();
    m_touched.clear();
    m_modified = false;
    m_state = dsBrowse;
    // beginInsertAppend cleared both flags; with no current row to return to they must be set
    // again.
    if (m_cur < 0)
        m_bof = m_eof = true;
    calculateFields();
    notify(DataChange::StateChanged, m_cur);
    AfterCancel(*this);
}

void TDataSet::Delete()
{
    CheckActive();
    // A row being inserted is not in the recordset yet, so deleting it means dropping the buffer.
    if (m_state == dsInsert) {
        Cancel();
        return;
    }
    if (viewSize() == 0)
        DatabaseError(QStringLiteral("数据集为空，不能删除"));
    if (!CanModify())
        DatabaseError(QStringLiteral("不能修改只读数据集"));
    BeforeDelete(*this);
    BeforeScroll(*this);
    int idx = m_cur;
    m_rs->deleteRow(m_curRow, this);
    if (m_ownView)
        m_view.erase(m_view.begin() + idx);
    ++m_viewVersion;
    m_bufferActive = false;
    m_buffer.clear();
    m_modified = false;
    m_state = dsBrowse;
    int n = viewSize();
    // The following row moves up to the deleted one's position and becomes current; after deleting
    // the last row it is the new last one.
    setCursor(n == 0 ? -1 : std::min(idx, n - 1));
    m_bof = n == 0;
    m_eof = n == 0;
    notify(DataChange::RowRemoved, idx);
    calculateFields();
    AfterDelete(*this);
    AfterScroll(*this);
}

// The gate before moving, searching or rebuilding: an open edit is posted if a field was set and
// cancelled if not. Post can raise here, and the caller's operation then does not take place.
void TDataSet::CheckBrowseMode()
{
    CheckActive();
    if (m_state == dsEdit || m_state == dsInsert) {
        if (m_modified)
            Post();
        else
            Cancel();
    }
}

// Values go to the fields by position; surplus ones are ignored. An unassigned value skips its
// field, so a default from OnNewRecord stays, while a null is written.
void TDataSet::AppendRecord(const std::vector<Variant>& values)
{
    Append();
    try {
        for (size_t i = 0; i < values.size() && i < m_fields.size(); ++i)
            if (m_fields[i]->FieldKind() == fkData && !values[i].isUnassigned())
                m_fields[i]->SetValue(values[i]);
        Post();
    } catch (...) {
        Cancel();
        throw;
    }
}

// --- field values ---------------------------------------------------------------------


Variant TDataSet::fieldValue(const TField& f) const
{
    // Calculated fields come from m_calcValues, which holds the row calculated last, so reading
    // another row needs a calculateFields for it first.
    if (f.FieldKind() != fkData)
        return f.m_calcSlot >= 0 && size_t(f.m_calcSlot) < m_calcValues.size() ? m_calcValues[size_t(f.m_calcSlot)]
                                                                                 : Variant::null();
    if (f.m_column < 0 || !m_rs)
        return Variant::null();
    if (readsBuffer())
        return m_buffer[size_t(f.m_column)];
    uint32_t row;
    if (const Column* c = directColumn(f, row))
        return c->get(row);
    return Variant::null();
}

// Stores a value without the effects of a user's input: the touched and modified flags stay as
// they are, the read-only test is skipped, and OnValidate and OnChange do not run. During an edit
// it goes to the buffer, otherwise straight to the current row.
void TDataSet::SettleFieldValue(const QString& fieldName, const Variant& value)
{
    CheckActive();
    TField& f = FieldByName(fieldName);
    if (f.FieldKind() != fkData)
        DatabaseError(QStringLiteral("字段“%1”不能修改").arg(f.FieldName()));
    if (m_bufferActive && !m_tempActive) {
        m_buffer[size_t(f.m_column)] = m_rs->column(f.m_column).normalize(value);
        notify(DataChange::FieldChanged, m_state == dsInsert ? m_insertIndex : m_cur, &f);
        return;
    }
    if (m_cur < 0)
        return;
    m_rs->settleValue(m_curRow, f.m_column, value, this);
    recordsetRowChanged(m_curRow);
}

void TDataSet::setFieldValue(TField& f, const Variant& v)
{
    if (f.FieldKind() != fkData) {
        // Calculated fields can be set only while calculateFields runs, because their values are
        // discarded at the next calculation.
        if (m_state != dsCalcFields)
            DatabaseError(QStringLiteral("字段“%1”不能修改").arg(f.FieldName()));
        m_calcValues[size_t(f.m_calcSlot)] = v.isUnassigned() ? Variant::null() : v;
        return;
    }
    if (!m_bufferActive || m_tempActive)
        DatabaseError(QStringLiteral("数据集不在编辑或插入状态"));
    if (f.ReadOnly())
        DatabaseError(QStringLiteral("字段“%1”不能修改").arg(f.DisplayLabel()));
    auto col = size_t(f.m_column);
    // Normalized before the buffer is touched, so a value the column refuses leaves the old one in
    // place.
    Variant value = m_rs->column(f.m_column).normalize(v);
    Variant old = std::move(m_buffer[col]);
    m_buffer[col] = std::move(value);
    try {
        // The handler finds the new value already in the field. If it raises, the old value
        // returns and the column is not marked as touched.
        f.OnValidate(f);
    } catch (...) {
        m_buffer[col] = std::move(old);
        throw;
    }
    m_touched[col] = true;
    m_modified = true;
    f.OnChange(f);
    if (m_autoCalcFields) calculateFields();
    notify(DataChange::FieldChanged, m_state == dsInsert ? m_insertIndex : m_cur, &f);
}

void TDataSet::calculateFields()
{
    if (!hasCalcFields())
        return;
    // Start from null, so no value of the previous row remains when a lookup finds nothing or the
    // handler skips a field.
    m_calcValues.assign(size_t(m_calcCount), Variant::null());
    if (!m_rs || (m_cur < 0 && !m_bufferActive && !m_tempActive))
        return;
    StateRestore restore{m_state, m_state, m_tempActive, m_tempActive, m_tempRow, m_tempRow};
    // This state is what lets setFieldValue accept calculated fields.
    m_state = dsCalcFields;
    for (auto& f : m_fields) {
        if (f->FieldKind() != fkLookup || !f->LookupDataSet || !f->LookupDataSet->Active())
            continue;
        std::vector<Variant> keys;
        bool anyNull = false;
        for (TField* k : GetFieldList(f->KeyFields)) {
            keys.push_back(k->Value());
            anyNull = anyNull || keys.back().isEmpty();
        }
        // An empty key part means no lookup, and the field stays null. Lookups are filled in field
        // order and before OnCalcFields, whose handler can use their results.
        if (!anyNull && !keys.empty())
            m_calcValues[size_t(f->m_calcSlot)] = f->LookupDataSet->Lookup(f->LookupKeyFields, keys, f->LookupResultField);
    }
    OnCalcFields(*this);
}

Variant TDataSet::ValueAt(int row, int fieldIndex)
{
    CheckActive();
    TField& f = Fields(fieldIndex);
    if (row < 0 || row >= viewSize())
        throw EListError(QStringLiteral("行号 %1 超出范围").arg(row));
    // The current row may have an open edit, so it is read through the buffer. During an insert
    // the buffer belongs to the new row, and position m_cur is then read like another row.
    if (row == m_cur && !m_tempActive && (m_state != dsInsert))
        return fieldValue(f);
    if (f.FieldKind() == fkData)
        return m_rs->value(rowAt(row), f.m_column);
    // A calculated value of another row: compute it there, keep the current row's values.
    std::vector<Variant> saved = m_calcValues;
    Variant result;
    {
        StateRestore restore{m_state, m_state, m_tempActive, m_tempActive, m_tempRow, m_tempRow};
        RecNoRestore recNo{m_tempRecNo, m_tempRecNo};
        m_tempActive = true;
        // From here calculateFields and the handlers read this row, and RecNo gives its number,
        // counted from 1.
        m_tempRow = rowAt(row);
        m_tempRecNo = row + 1;
        calculateFields();
        result = m_calcValues[size_t(f.m_calcSlot)];
    }
    m_calcValues = std::move(saved);
    return result;
}

QString TDataSet::DisplayTextAt(int row, int fieldIndex)
{
    CheckActive();
    if (row == m_cur && !m_tempActive && m_state != dsInsert)
        return Fields(fieldIndex).DisplayText();
    if (row < 0 || row >= viewSize())
        throw EListError(QStringLiteral("行号 %1 超出范围").arg(row));
    std::vector<Variant> saved = m_calcValues;
    QString text;
    {
        StateRestore restore{m_state, m_state, m_tempActive, m_tempActive, m_tempRow, m_tempRow};
        RecNoRestore recNo{m_tempRecNo, m_tempRecNo};
        m_tempActive = true;
        m_tempRow = rowAt(row);
        m_tempRecNo = row + 1;
        // The text must be made inside the temporary read too, because DisplayText reads the
        // field's value from whichever row is active.
        calculateFields();
        text = Fields(fieldIndex).DisplayText();
    }
    m_calcValues = std::move(saved);
    return text;
}

RowStatus TDataSet::StatusAt(int row) const
{
    CheckActive();
    if (row < 0 || row >= viewSize())
        throw EListError(QStringLiteral("行号 %1 超出范围").arg(row));
    return m_rs->status(rowAt(row));
}

RowStatus TDataSet::RecordStatus() const
{
    CheckActive();
    // The new row has no status in the recordset until it is posted.
    if (m_state == dsInsert)
        return RowStatus::New;
    return m_cur < 0 ? RowStatus::Unmodified : m_rs->status(m_curRow);
}

// --- bookmarks ----------------------------------------------------------------------------

TBookmark TDataSet::GetBookmark() const
{
    if (!Active() || m_cur < 0)
        return {};
    // A bookmark is the physical row number, not a position, so it still finds its row after a
    // sort, and in a clone on the same recordset.
    return TBookmark{int64_t(m_curRow)};
}

bool TDataSet::BookmarkValid(const TBookmark& bm) const
{
    // The upper limit is tested before narrowing to 32 bits, where a larger number would turn into
    // another row. A row hidden by the filter makes the bookmark invalid as well.
    if (!bm || !m_rs || bm.row > int64_t(UINT32_MAX))
        return false;
    auto row = uint32_t(bm.row);
    return m_rs->isLive(row) && indexOfRow(row) >= 0;
}

void TDataSet::GotoBookmark(const TBookmark& bm)
{
    CheckActive();
    CheckBrowseMode();
    int idx = bm && bm.row <= int64_t(UINT32_MAX) ? indexOfRow(uint32_t(bm.row)) : -1;
    if (idx < 0)
        DatabaseError(QStringLiteral("记录没有找到"));
    scrollTo(idx, false, false);
}

int TDataSet::CompareBookmarks(const TBookmark& a, const TBookmark& b) const
{
    // Empty bookmarks come first. Others compare by position in the current view, so the result
    // can change with the sort.
    if (!a || !b)
        return a == b ? 0 : (!a ? -1 : 1);
    int ia = indexOfRow(uint32_t(a.row)), ib = indexOfRow(uint32_t(b.row));
    return ia < ib ? -1 : (ia > ib ? 1 : 0);
}

// --- notifications ------------------------------------------------------------------------

void TDataSet::notify(DataChange::Kind kind, int row, const TField* field)
{
    // While controls are disabled the details are dropped; EnableControls makes up for them with
    // one Reset.
    if (m_disableCount > 0) {
        m_changedWhileDisabled = true;
        return;
    }
    if (OnDataChange)
        OnDataChange(*this, DataChange{kind, row, field});
}

void TDataSet::EnableControls()
{
    if (m_disableCount == 0)
        return;
    // Calls nest, and the last one releases the notification. A surplus call is ignored by the
    // test above, so the count cannot go below zero.
    if (--m_disableCount == 0 && m_changedWhileDisabled) {
        m_changedWhileDisabled = false;
        notify(DataChange::Reset);
    }
}

void TDataSet::recordsetRowInserted(size_t orderPos, uint32_t row)
{
    int idx;
    if (!m_ownView) {
        idx = int(orderPos);
    } else {
        // A row this dataset's filter refuses does not concern it. An accepted one goes to the end
        // of the view, whatever the sort, until the next rebuild.
        if (!passesFilter(row))
            return;
        m_view.push_back(row);
        idx = int(m_view.size()) - 1;
        ++m_viewVersion;
    }
    // Keeps the cursor on the same row: with the cursor at 4, a row arriving at 2 moves it to 5.
    // The place of a pending insert shifts likewise.
    if (m_cur >= 0 && idx <= m_cur)
        ++m_cur;
    if (m_state == dsInsert && idx <= m_insertIndex)
        ++m_insertIndex;
    // The first row to arrive in an empty dataset becomes current.
    if (m_cur < 0 && m_state != dsInsert) {
        setCursor(0);
        m_bof = m_eof = false;
        calculateFields();
    }
    notify(DataChange::RowInserted, idx);
}

void TDataSet::recordsetRowRemoved(size_t orderPos, uint32_t row)
{
    int idx;
    if (!m_ownView) {
        idx = int(orderPos);
    } else {
        auto it = std::find(m_view.begin(), m_view.end(), row);
        if (it == m_view.end())
            return;
        idx = int(it - m_view.begin());
        m_view.erase(it);
        ++m_viewVersion;
    }
    // Worked out before the cursor is moved, which changes m_curRow.
    bool wasCurrent = m_cur >= 0 && row == m_curRow;
    if (wasCurrent && m_state == dsEdit) {
        // The row being edited went away under us: the edit has nothing to go to.
        m_bufferActive = false;
        m_buffer.clear();
        m_modified = false;
        m_state = dsBrowse;
    }
    if (m_state == dsInsert && idx < m_insertIndex)
        --m_insertIndex;
    int n = viewSize();
    if (n == 0) {
        m_cur = -1;
        m_bof = m_eof = true;
    } else if (m_cur >= 0) {
        // A removal in front of the cursor shifts it back by one: at 4, removing position 1 gives
        // 3. If the current row itself went, the next one takes over, or the new last.
        int cur = idx < m_cur ? m_cur - 1 : m_cur;
        setCursor(std::min(cur, n - 1));
    }
    if (wasCurrent)
        calculateFields();
    notify(DataChange::RowRemoved, idx);
}

void TDataSet::recordsetRowChanged(uint32_t row)
{
    if (m_cur >= 0 && row == m_curRow)
        calculateFields();
    // Tested here as well as in notify, to save looking up the position for a notification that
    // would be dropped.
    if (m_disableCount > 0) {
        m_changedWhileDisabled = true;
        return;
    }
    if (OnDataChange.empty())
        return;
    int idx = indexOfRow(row);
    if (idx >= 0)
        notify(DataChange::RowChanged, idx);
}

void TDataSet::recordsetReset()
{
    // An edit whose row no longer exists is dropped before the view is rebuilt; a pending insert
    // goes on, as it needs no existing row.
    if (m_state == dsEdit && !m_rs->isLive(m_curRow)) {
        m_bufferActive = false;
        m_buffer.clear();
        m_modified = false;
        m_state = dsBrowse;
    }
    resyncView();
}

// --- search ---------------------------------------------------------------------------------

int TDataSet::findRow(const std::vector<TField*>& fields, const std::vector<Variant>& values, TLocateOptions opts)
{
    // Returns the first view position where all the key fields match, or -1, and does not move the
    // cursor. Keys pair up with fields by index, so their counts must agree.
    if (fields.size() != values.size())
        DatabaseError(QStringLiteral("查找字段与查找值的个数不一致"));
    bool ci = opts & loCaseInsensitive;
    bool partial = opts & loPartialKey;
    struct Key {
        const TField* field;
        const Column* column;
        Cell cell;
        Variant value;
    };
    std::vector<Key> keys;
    for (size_t i = 0; i < fields.size(); ++i) {
        Key k{fields[i], nullptr, {}, values[i]};
        if (fields[i]->FieldKind() == fkData) {
            k.column = &m_rs->column(fields[i]->m_column);
            try {
                // Converted once here, so the scan compares stored cells without a conversion per
                // row.
                k.cell = k.column->toCell(values[i]);
            } catch (const Exception&) {
                return -1; // a value the field cannot hold matches no row
            }
        }
        keys.push_back(std::move(k));
    }
    // The index knows exact values of one column, so more keys, ignored case, a partial match or a
    // null go to the scan. An empty result from indexedFind also means scan, while -1 is a final
    // "not found".
    if (keys.size() == 1 && keys[0].column && !ci && !partial && !keys[0].cell.null && ColumnKeyIndex::suits(*keys[0].column))
        if (const std::optional<int> found = indexedFind(*keys[0].column, keys[0].cell)) return *found;
    int n = viewSize();
    for (int i = 0; i < n; ++i) {
        uint32_t row = rowAt(i);
        bool match = true;
        for (const Key& k : keys) {
            if (k.column) {
                // Texts are compared in place, without a copy. A partial key matches the start of
                // the text, so "Ab" finds "Abc"; columns of other kinds compare whole values.
                if (k.column->kind() == StorageKind::Text && !k.cell.null && !k.column->isNull(row)) {
                    const QStringView s = k.column->textView(row);
                    auto cs = ci ? Qt::CaseInsensitive : Qt::CaseSensitive;
                    match = partial ? s.startsWith(QStringView(k.cell.s), cs) : s.compare(QStringView(k.cell.s), cs) == 0;
                } else {
                    match = k.column->compareCell(row, k.cell, ci) == 0;
                }
            } else {
                // A calculated field has to be worked out for each row tested, so such a search
                // runs the OnCalcFields handler again and again.
                Variant v = ValueAt(i, k.field->Index());
                if (v.isText() && k.value.isText()) {
                    auto cs = ci ? Qt::CaseInsensitive : Qt::CaseSensitive;
                    match = partial ? v.toString().startsWith(k.value.toString(), cs)
                                    : v.toString().compare(k.value.toString(), cs) == 0;
                } else {
                    match = v == k.value || (v.isEmpty() && k.value.isEmpty());
                }
            }
            if (!match)
                break;
        }
        if (match)
            return i;
    }
    return -1;
}

std::optional<int> TDataSet::indexedFind(const Column& column, const Cell& key)
{
    // Small lists are scanned as fast as they are hashed.
    constexpr int Smallest = 32;
    constexpr size_t Kept = 4;
    const int n = viewSize();
    if (n < Smallest) return std::nullopt;
    // The view number includes whether the view is the dataset's own: version 7 gives 15 with one
    // and 14 without, so the two cannot be confused.
    const ColumnViewStamp stamp{&column, column.id(), column.writes(), m_viewVersion * 2 + (m_ownView ? 1 : 0), m_rs->orderVersion(), n};
    auto it = std::find_if(m_keyIndexes.begin(), m_keyIndexes.end(), [&](const ColumnKeyIndex& x) { return x.column() == &column; });
    if (it == m_keyIndexes.end()) {
        if (m_keyIndexes.size() < Kept) {
            m_keyIndexes.emplace_back();
            it = m_keyIndexes.end() - 1;
        } else {
            // With four columns remembered, a further one takes over a slot in turn: first slot 0,
            // then 1, and after 3 again 0. The old contents do not matter, because find discards
            // them when the stamp differs.
            it = m_keyIndexes.begin() + std::ptrdiff_t(m_nextKeyIndex++ % Kept);
        }
    }
    return it->find(stamp, key, [this](int i) { return rowAt(i); });
}

bool TDataSet::Locate(const QString& keyFields, const std::vector<Variant>& keyValues, TLocateOptions options)
{
    CheckActive();
    CheckBrowseMode();
    int idx = findRow(GetFieldList(keyFields), keyValues, options);
    // The cursor stays on a miss, though an open edit has been settled by then.
    if (idx < 0)
        return false;
    scrollTo(idx, false, false);
    return true;
}

std::vector<Variant> TDataSet::LookupValues(const QString& keyFields, const std::vector<Variant>& keyValues,
                                            const QString& resultFields)
{
    CheckActive();
    // Resolved before the search, so a wrong field name raises even when no row matches. Unlike
    // Locate, this neither settles an edit nor moves the cursor, which lets calculateFields use it
    // on a lookup dataset.
    std::vector<TField*> results = GetFieldList(resultFields);
    int idx = findRow(GetFieldList(keyFields), keyValues, 0);
    std::vector<Variant> out;
    for (TField* f : results)
        out.push_back(idx < 0 ? Variant::null() : ValueAt(idx, f->Index()));
    return out;
}

Variant TDataSet::Lookup(const QString& keyFields, const std::vector<Variant>& keyValues, const QString& resultField)
{
    auto v = LookupValues(keyFields, keyValues, resultField);
    return v.empty() ? Variant::null() : v.front();
}

// --- filter and sort ---------------------------------------------------------------------------

void TDataSet::SetFilter(const QString& text)
{
    if (Active()) {
        CheckBrowseMode();
        // The text is read as a condition only while the dataset filters:
        // callers keep other lists in it (the keys of deleted rows) meanwhile.
        std::unique_ptr<FilterExpression> expr;
        if (m_filtered && !text.trimmed().isEmpty())
            expr = FilterExpression::parse(text, m_rs->FieldDefs());
        // Replaced only after the new text has been parsed, so a faulty condition raises and
        // leaves the old filter working.
        m_filterExpr = std::move(expr);
    }
    m_filterText = text;
    m_onBookmarks = false;
    if (Active() && m_filtered) {
        rebuildView();
        notify(DataChange::Reset);
        First();
    }
}

void TDataSet::SetFiltered(bool on)
{
    // Asking for a filter that is already on still has an effect under a bookmark filter: it goes
    // back to the filter text.
    if (on == m_filtered && !m_onBookmarks)
        return;
    if (Active()) {
        CheckBrowseMode();
        // Parsed before the flag changes, since SetFilter leaves the text unread while the dataset
        // does not filter.
        if (on && !m_filterExpr && !m_filterText.trimmed().isEmpty())
            m_filterExpr = FilterExpression::parse(m_filterText, m_rs->FieldDefs());
    }
    m_filtered = on;
    m_onBookmarks = false;
    if (Active()) {
        rebuildView();
        notify(DataChange::Reset);
        First();
    }
}

void TDataSet::FilterOnBookmarks(const std::vector<TBookmark>& bookmarks)
{
    CheckActive();
    CheckBrowseMode();
    m_bookmarkFilter.clear();
    m_bookmarkOrder.clear();
    for (const auto& b : bookmarks)
        if (b && b.row <= int64_t(UINT32_MAX))
            m_bookmarkOrder.push_back(uint32_t(b.row));
    // Two lists are needed: m_bookmarkOrder keeps the order given for building the view, and this
    // sorted one without duplicates serves the binary search in passesFilter. An empty list shows
    // no rows.
    m_bookmarkFilter = m_bookmarkOrder;
    std::sort(m_bookmarkFilter.begin(), m_bookmarkFilter.end());
    m_bookmarkFilter.erase(std::unique(m_bookmarkFilter.begin(), m_bookmarkFilter.end()), m_bookmarkFilter.end());
    m_onBookmarks = true;
    m_filtered = true;
    rebuildView();
    notify(DataChange::Reset);
    First();
}

void TDataSet::SetSort(const QString& text)
{
    std::vector<SortKey> keys;
    if (Active()) {
        CheckBrowseMode();
        // On a closed dataset the text is just kept, and openRecordset parses it. On an open one a
        // faulty text raises before the old sort is replaced.
        if (!text.trimmed().isEmpty())
            keys = parseSortText(text, m_rs->FieldDefs());
    }
    m_sortText = text;
    m_sortKeys = std::move(keys);
    resyncView();
}

void TDataSet::SetSortKeys(std::vector<SortKey> keys, const QString& text)
{
    CheckActive();
    CheckBrowseMode();
    for (const auto& k : keys)
        if (k.column < 0 || k.column >= m_rs->columnCount())
            DatabaseError(QStringLiteral("排序字段不存在"));
    // openRecordset builds its keys from this text, so keys set with an empty text do not last
    // beyond a close. TClientDataSet applies its index again after each opening for that reason.
    m_sortText = text;
    m_sortKeys = std::move(keys);
    resyncView();
}

// --- recordset operations ---------------------------------------------------------------------

void TDataSet::UpdateBatch(TAffectRecords)
{
    CheckActive();
    CheckBrowseMode();
    m_rs->AcceptChanges();
}

void TDataSet::CancelBatch(TAffectRecords)
{
    CheckActive();
    // Cancel and not CheckBrowseMode, which would post a changed row just before the changes are
    // undone.
    Cancel();
    m_rs->CancelBatch();
}

namespace {
// Pairs the two calls, so notifications resume also when the copying raises.
struct ControlsGuard {
    TDataSet& ds;
    explicit ControlsGuard(TDataSet& d) : ds(d) { ds.DisableControls(); }
    ~ControlsGuard() { ds.EnableControls(); }
};
} // namespace

void TDataSet::CopyToDataSet(TDataSet& target)
{
    CheckActive();
    if (&target == this)
        DatabaseError(QStringLiteral("不能把数据集复制到它自己"));
    target.Close();
    // CreateDataSet reads these definitions, and the target must be closed for it. The target's
    // earlier rows are given up.
    target.FieldDefs() = m_rs->FieldDefs();
    target.CreateDataSet();
    // Read-only columns would refuse the SetValue calls below.
    for (int i = 0; i < target.FieldCount(); ++i)
        target.Fields(i).SetReadOnly(false);
    ControlsGuard g1(*this), g2(target);
    int n = viewSize();
    int fields = std::min(target.FieldCount(), FieldCount());
    for (int r = 0; r < n; ++r) {
        target.Append();
        // Fields pair up by position, and rows come from the view, so the copy has the source's
        // filter and order. Calculated fields of the target are passed over.
        for (int k = 0; k < fields; ++k)
            if (target.Fields(k).FieldKind() == fkData)
                target.Fields(k).SetValue(ValueAt(r, k));
        target.Post();
    }
    if (target.State() == dsEdit || target.State() == dsInsert)
        target.Post();
    target.First();
}

QByteArray TDataSet::SaveToBytes(TPersistFormat format)
{
    CheckActive();
    CheckBrowseMode();
    // Saves the whole recordset, including rows the filter hides, after an open edit has been
    // settled.
    return saveRecordset(*m_rs, format);
}

// The bytes are read before OpenOnRecordset closes the dataset, so if loading raises, the present
// rows stay open.
void TDataSet::LoadFromBytes(const QByteArray& bytes) { OpenOnRecordset(loadRecordset(bytes)); }

void TDataSet::SaveToFile(const QString& fileName, TPersistFormat format)
{
    // The file extension overrides the format asked for.
    if (fileName.endsWith(QStringLiteral(".xml"), Qt::CaseInsensitive))
        format = TPersistFormat::Xml;
    QByteArray bytes = SaveToBytes(format);
    // QSaveFile writes to a temporary file and replaces the old one at commit, so a failed write
    // leaves the previous file intact.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        DatabaseError(QStringLiteral("无法写入文件“%1”：%2").arg(fileName, file.errorString()));
}

void TDataSet::LoadFromFile(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        DatabaseError(QStringLiteral("无法打开文件“%1”：%2").arg(fileName, file.errorString()));
    LoadFromBytes(file.readAll());
}

} // namespace orvia
