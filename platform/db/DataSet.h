#pragma once
// The dataset: a cursor over a recordset with fields, states, navigation,
// editing, events, bookmarks, filters, sorts, locate and lookup.
//
// Every dataset of the client is one of these over an in-memory recordset:
// the database and wire layers fill a Recordset and open a dataset on it
// (OpenOnRecordset), CreateDataSet makes an empty one from field definitions,
// Clone shares another dataset's rows, LoadFromFile reads a saved one.

#include "platform/db/Event.h"
#include "platform/db/Field.h"
#include "platform/db/FieldDefs.h"
#include "platform/db/ColumnKeyIndex.h"
#include "platform/db/Recordset.h"

#include <QString>
#include <memory>
#include <optional>
#include <vector>

namespace orvia {

class FilterExpression;

enum TDataSetState : uint8_t { dsInactive, dsBrowse, dsEdit, dsInsert, dsCalcFields, dsFilter };

enum TLockType : uint8_t { ltUnspecified, ltReadOnly, ltPessimistic, ltOptimistic, ltBatchOptimistic };

enum TLocateOption : uint8_t { loCaseInsensitive = 1, loPartialKey = 2 };
using TLocateOptions = uint8_t;

enum TAffectRecords : uint8_t { arCurrent, arFiltered, arAll, arAllChapters };

enum class TPersistFormat : uint8_t { Binary, Xml };

// Names a row of a recordset; valid across the clones that share it.
struct TBookmark {
    int64_t row = -1;
    explicit operator bool() const { return row >= 0; }
    bool operator==(const TBookmark&) const = default;
};

// What changed, for views that show a dataset (a grid model). While controls
// are disabled nothing is told; EnableControls then tells a Reset.
struct DataChange {
    enum Kind : uint8_t { Reset, RowInserted, RowRemoved, RowChanged, FieldChanged, CursorMoved, StateChanged };
    Kind kind = Reset;
    int row = -1; // index in the dataset's order (RecNo - 1)
    const TField* field = nullptr;
};

class TDataSet : private RecordsetObserver {
public:
    TDataSet();
    virtual ~TDataSet();
    TDataSet(const TDataSet&) = delete;
    TDataSet& operator=(const TDataSet&) = delete;

    const QString& Name() const { return m_name; }
    void SetName(const QString& name) { m_name = name; }

    // --- fields ----------------------------------------------------------
    TFieldDefs& FieldDefs() { return m_fieldDefs; }
    const TFieldDefs& FieldDefs() const { return m_fieldDefs; }
    int FieldCount() const { return int(m_fields.size()); }
    TField& Fields(int i) const;
    // Finds a field ignoring case; FieldByName raises when there is none.
    TField* FindField(const QString& name) const;
    TField& FieldByName(const QString& name) const;
    // Adds a persistent field (data, calculated or lookup); the dataset owns it.
    TField& AddField(std::unique_ptr<TField> field);
    TField& CreateField(const QString& name, TFieldType type, int size = 0, TFieldKind kind = fkData);
    void RemoveField(TField& field);
    // Fields named in "A;B" (also "A,B"); raises for a missing name.
    std::vector<TField*> GetFieldList(const QString& names) const;

    // --- open and close ------------------------------------------------------
    bool Active() const { return m_state != dsInactive; }
    virtual void SetActive(bool active);
    void Open() { SetActive(true); }
    void Close() { SetActive(false); }
    TDataSetState State() const { return m_state; }
    // Opens the dataset on rows that already exist (closing it first).
    void OpenOnRecordset(std::shared_ptr<Recordset> rs);
    // Opens on a new, empty in-memory recordset made from FieldDefs (or the
    // persistent data fields when there are no definitions). Must be closed.
    virtual void CreateDataSet();
    // Opens on the rows of `source` (which must be open): the same rows and
    // pending changes, with a cursor, filter and sort of its own.
    virtual void Clone(TDataSet& source, TLockType lockType = ltUnspecified);
    const std::shared_ptr<Recordset>& RecordsetPtr() const { return m_rs; }
    Recordset* GetRecordset() const { return m_rs.get(); }
    TLockType LockType() const { return m_lockType; }
    void SetLockType(TLockType lt) { m_lockType = lt; }
    bool ReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool ro) { m_readOnly = ro; }
    virtual bool CanModify() const;

    // --- navigation ------------------------------------------------------------
    void First();
    void Last();
    void Next()
    {
        // The common walk over rows nobody watches: no events, no calculated fields.
        if (m_state == dsBrowse && !m_eof && m_calcCount == 0 && m_cur + 1 < viewSize() && !BeforeScroll
            && !AfterScroll && !OnDataChange) {
            setCursor(m_cur + 1);
            m_bof = false;
            if (m_disableCount > 0)
                m_changedWhileDisabled = true;
            return;
        }
        MoveBy(1);
    }
    void Prior();
    int MoveBy(int distance);
    bool Bof() const { return m_bof; }
    bool Eof() const { return m_eof; }
    bool IsEmpty() const { return RecordCount() == 0; }
    // Reads the rows again (posting or cancelling an edit first), keeping the current row.
    void Refresh();
    // Computes the calculated fields of the current row again, for values
    // whose inputs live outside the row (a mark of chosen keys), and tells views.
    void RecalcCurrentRow();
    virtual int RecordCount() const;
    // While the calculated fields of another row are computed (a view reading
    // that row), the number of that row.
    int RecNo() const;
    void SetRecNo(int recNo);

    // --- editing -----------------------------------------------------------------
    void Edit();
    // Puts into the current row a value the database already holds, without a
    // pending change (an edit under way takes it into its buffer instead).
    void SettleFieldValue(const QString& fieldName, const Variant& value);
    void Insert();
    void Append();
    virtual void Post();
    void Cancel();
    void Delete();
    // Posts a modified edit, cancels an untouched one.
    void CheckBrowseMode();
    bool Modified() const { return m_modified; }
    // Appends a row with the given values by field position and posts it.
    void AppendRecord(const std::vector<Variant>& values);

    // --- bookmarks ---------------------------------------------------------------
    TBookmark GetBookmark() const;
    TBookmark Bookmark() const { return GetBookmark(); }
    void SetBookmark(const TBookmark& bm) { GotoBookmark(bm); }
    virtual bool BookmarkValid(const TBookmark& bm) const;
    // Moves to the bookmarked row; raises when it is not in this dataset's view.
    virtual void GotoBookmark(const TBookmark& bm);
    int CompareBookmarks(const TBookmark& a, const TBookmark& b) const;

    // --- controls and change notifications ---------------------------------------
    void DisableControls() { ++m_disableCount; }
    void EnableControls();
    bool ControlsDisabled() const { return m_disableCount > 0; }
    Event<TDataSet&, const DataChange&> OnDataChange;

    // --- search ------------------------------------------------------------------
    // Fields "BlNo;RowMark" with one value per field; moves to the first match.
    bool Locate(const QString& keyFields, const std::vector<Variant>& keyValues, TLocateOptions options = 0);
    bool Locate(const QString& keyFields, const Variant& keyValue, TLocateOptions options = 0)
    {
        return Locate(keyFields, std::vector<Variant>{keyValue}, options);
    }
    // The result field's value of the first matching row, without moving; null when none.
    Variant Lookup(const QString& keyFields, const std::vector<Variant>& keyValues, const QString& resultField);
    Variant Lookup(const QString& keyFields, const Variant& keyValue, const QString& resultField)
    {
        return Lookup(keyFields, std::vector<Variant>{keyValue}, resultField);
    }
    // Several result fields ("Code;Name"): one value per field.
    std::vector<Variant> LookupValues(const QString& keyFields, const std::vector<Variant>& keyValues,
                                      const QString& resultFields);

    // --- filter and sort ---------------------------------------------------------
    const QString& Filter() const { return m_filterText; }
    void SetFilter(const QString& text);
    bool Filtered() const { return m_filtered; }
    void SetFiltered(bool on);
    // Shows only the bookmarked rows (in their order) until the filter changes.
    void FilterOnBookmarks(const std::vector<TBookmark>& bookmarks);
    // "Code,Name DESC": fields separated by commas, each optionally followed by
    // ASC or DESC; empty items are skipped. Keeps the current row.
    const QString& Sort() const { return m_sortText; }
    void SetSort(const QString& text);
    void SetSortKeys(std::vector<SortKey> keys, const QString& text = QString());
    const std::vector<SortKey>& SortKeys() const { return m_sortKeys; }

    // --- recordset operations ------------------------------------------------------
    // Applies the pending changes. The base applies them to the recordset
    // itself (they become the loaded state); database layers override it.
    virtual void UpdateBatch(TAffectRecords records = arAll);
    virtual void CancelBatch(TAffectRecords records = arAll);
    // Copies the field definitions and rows (as new rows) into `target`, which
    // is closed first and opened on an in-memory recordset.
    void CopyToDataSet(TDataSet& target);
    // Saves every row with its original values and status; the XML form when
    // the file name ends in ".xml" or the format asks for it.
    void SaveToFile(const QString& fileName, TPersistFormat format = TPersistFormat::Binary);
    virtual void LoadFromFile(const QString& fileName);
    QByteArray SaveToBytes(TPersistFormat format = TPersistFormat::Binary);
    void LoadFromBytes(const QByteArray& bytes);

    // --- row access for views (no cursor movement, no events) -----------------------
    // Value of field `fieldIndex` at index `row` of the dataset's order;
    // calculated fields are computed for that row.
    Variant ValueAt(int row, int fieldIndex);
    QString DisplayTextAt(int row, int fieldIndex);
    RowStatus StatusAt(int row) const;
    // The status of the current row.
    RowStatus RecordStatus() const;

    // --- reads of any row without the cursor, for work spread over threads --------------
    // The rows of the dataset's order, as a walk from First to Eof meets them.
    int RowsInView() const { return Active() ? viewSize() : 0; }
    // True when the field's value at any index of the order can be read without the cursor
    // (TField::ReadTextAt, TField::ValueAt): a data field of a dataset that browses. Those reads
    // change nothing, so several threads may make them at once while nothing changes the dataset.
    bool ReadsAtIndex(const TField& f) const { return f.m_column >= 0 && m_rs && m_state == dsBrowse && !m_tempActive; }

    // --- events ------------------------------------------------------------------
    Event<TDataSet&> BeforeOpen, AfterOpen, BeforeClose, AfterClose;
    Event<TDataSet&> BeforeInsert, AfterInsert, BeforeEdit, AfterEdit;
    Event<TDataSet&> BeforePost, AfterPost, BeforeCancel, AfterCancel;
    Event<TDataSet&> BeforeDelete, AfterDelete, BeforeScroll, AfterScroll;
    Event<TDataSet&> OnNewRecord, OnCalcFields;
    // Whether a field changed in edit or insert works the calculated fields out
    // again at once (true) or only when the row is posted or moved to. Work that
    // writes many fields of many rows turns it off for its time.
    bool AutoCalcFields() const { return m_autoCalcFields; }
    void SetAutoCalcFields(bool on) { m_autoCalcFields = on; }
    // Fired as the dataset is being destroyed, so that views holding it can
    // forget it. Handlers must not use the dataset beyond its address.
    Event<TDataSet&> OnDestroying;
    Event<TDataSet&, bool&> OnFilterRecord;

protected:
    // Supplies the rows when the dataset opens. The base gives the recordset
    // handed to OpenOnRecordset, CreateDataSet or Clone, or raises.
    virtual std::shared_ptr<Recordset> OpenCursor();
    // Whether BeforeOpen fires once the rows have arrived (a dataset whose rows
    // come from a request: nothing fires before it is sent, nor when it fails).
    virtual bool AnnouncesOpenAfterRows() const { return false; }
    virtual void DoAfterOpen() { AfterOpen(*this); }
    virtual void DoBeforeClose() { BeforeClose(*this); }
    virtual void DoAfterClose() { AfterClose(*this); }
    [[noreturn]] void DatabaseError(const QString& message) const;
    void CheckActive() const;
    void CheckInactive() const;
    void resyncView(); // rebuilds the order after a filter or sort change, keeping the row
    // True when OpenOnRecordset, CreateDataSet or Clone is opening the dataset.
    bool hasPendingOpen() const { return bool(m_openWith); }

private:
    friend class TField;

    // RecordsetObserver
    void recordsetRowInserted(size_t orderPos, uint32_t row) override;
    void recordsetRowRemoved(size_t orderPos, uint32_t row) override;
    void recordsetRowChanged(uint32_t row) override;
    void recordsetReset() override;

    void openRecordset(std::shared_ptr<Recordset> rs);
    void closeRecordset();
    void bindFields();
    void unbindFields();
    bool usesOwnView() const;
    void rebuildView();
    bool passesFilter(uint32_t row);
    int viewSize() const
    {
        if (!m_rs)
            return 0;
        return m_ownView ? int(m_view.size()) : int(m_rs->rowCount());
    }
    uint32_t rowAt(int index) const { return m_ownView ? m_view[size_t(index)] : m_rs->orderAt(size_t(index)); }
    int indexOfRow(uint32_t row) const;
    void setCursor(int index)
    {
        m_cur = index;
        if (index >= 0)
            m_curRow = rowAt(index);
    }
    void scrollTo(int index, bool bof, bool eof);
    void afterCursorMove();
    void calculateFields();
    bool hasCalcFields() const { return m_calcCount > 0; }
    void beginInsertAppend(bool append);
    void checkRequired();
    void notify(DataChange::Kind kind, int row = -1, const TField* field = nullptr);
    int findRow(const std::vector<TField*>& fields, const std::vector<Variant>& values, TLocateOptions opts);

    // Field value plumbing.
    Variant fieldValue(const TField& f) const;
    void setFieldValue(TField& f, const Variant& v);
    // Gives the column and row when the field's value can be read straight from the recordset.
    const Column* directColumn(const TField& f, uint32_t& row) const
    {
        if (f.m_column < 0 || !m_rs || readsBuffer())
            return nullptr;
        if (m_tempActive) {
            row = m_tempRow;
        } else {
            if (m_cur < 0)
                return nullptr;
            row = m_curRow;
        }
        return &m_rs->column(f.m_column);
    }
    bool readsBuffer() const { return m_bufferActive && !m_tempActive; }
    // The column and row of a field readable at an index (ReadsAtIndex), else null.
    const Column* columnAt(const TField& f, int index, uint32_t& row) const
    {
        if (!ReadsAtIndex(f) || index < 0 || index >= viewSize())
            return nullptr;
        row = rowAt(index);
        return &m_rs->column(f.m_column);
    }

    QString m_name;
    TFieldDefs m_fieldDefs;
    std::vector<std::unique_ptr<TField>> m_fields;
    std::shared_ptr<Recordset> m_rs;
    std::shared_ptr<Recordset> m_openWith;
    TDataSetState m_state = dsInactive;
    TLockType m_lockType = ltUnspecified;
    bool m_readOnly = false;

    // Cursor and view.
    bool m_ownView = false;
    std::vector<uint32_t> m_view;
    int m_cur = -1;
    uint32_t m_curRow = 0;
    bool m_bof = true, m_eof = true;
    // Position of each row in the view, rebuilt when the view or the order changed.
    uint64_t m_viewVersion = 0;
    mutable std::vector<int32_t> m_rowPos;
    mutable uint64_t m_rowPosView = ~uint64_t(0), m_rowPosOrder = ~uint64_t(0);

    // Edit buffer.
    std::vector<Variant> m_buffer;
    std::vector<bool> m_touched;
    bool m_modified = false;
    bool m_autoCalcFields = true;
    int m_insertIndex = -1; // where an inserted row goes in the view
    bool m_bufferActive = false; // edit or insert: fields read and write m_buffer
    bool m_tempActive = false;   // filter or calculation of another row: fields read m_tempRow
    uint32_t m_tempRow = 0;
    int m_tempRecNo = 0;         // RecNo of the row calculated for a view, 0 when not in the view's order

    // Calculated and lookup values of the row being shown.
    int m_calcCount = 0;
    std::vector<Variant> m_calcValues;

    // Filter and sort.
    QString m_filterText;
    bool m_filtered = false;
    std::unique_ptr<FilterExpression> m_filterExpr;
    std::vector<uint32_t> m_bookmarkFilter; // sorted row ids
    std::vector<uint32_t> m_bookmarkOrder;  // the same in the order given
    bool m_onBookmarks = false;
    QString m_sortText;
    std::vector<SortKey> m_sortKeys;

    int m_disableCount = 0;
    bool m_changedWhileDisabled = false;

    // Hashes of the columns searched most lately (see ColumnKeyIndex).
    std::vector<ColumnKeyIndex> m_keyIndexes;
    size_t m_nextKeyIndex = 0;
    std::optional<int> indexedFind(const Column& column, const Cell& key);
};

} // namespace orvia
