/*
 * Turns a code table into a drop-down list and keeps the chosen key in step with a bound field.
 * The data runs one way: bind makes the combo's view, buildIndex reads it into m_index, rebuild
 * marks the rows on offer, fillItems makes the list and showKey displays m_current. A field change
 * enters through fieldChanged and a user's choice through userChose, which ends in writeKey. Both
 * share m_current, and m_showing tells the combo's own display changes from the user's. Changing
 * the source only drops m_view, so whatever needs rows must call bind first and cope with false.
 */
#include "framework/controls/lookup/TvqDBLookUpComboBox2.h"

#include "framework/controls/lookup/TPickerClasses.h"

#include "framework/controls/lookup/LookupDispatch.h"
#include "framework/controls/lookup/TLookupSelectDialog.h"
#include "framework/data/datamodules/TCodeTableDispatch.h"
#include "framework/data/datamodules/TPhrase.h"
#include "framework/data/datamodules/TvqDM.h"
#include "platform/core/Exceptions.h"
#include "platform/db/DataSet.h"
#include "platform/ui/MessageBox.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QTimer>

namespace orvia {

namespace {
constexpr int kMaxRows = 15;
// Only the first 151 listed items are measured for the list's width, which bounds the font work on
// long tables; a wider text further down does not widen the list.
constexpr int kMeasuredItems = 151;
const QString kZeroGuid = QStringLiteral("{00000000-0000-0000-0000-000000000000}");

// The key is what follows the first tab: "A01 Bolt<TAB>42" has its tab at 8 and gives "42". A text
// without a tab gives an empty key, which callers read as no choice.
QString keyPart(const QString& item)
{
    const int tab = item.indexOf(u'\t');
    return tab < 0 ? QString() : item.mid(tab + 1);
}
} // namespace

TvqDBLookUpComboBox2::TvqDBLookUpComboBox2(QWidget* parent) : DataAware<TPopupCombo>(parent)
{
    setObjectName(QStringLiteral("vqDBLookUpComboBox2"));
    setStyle(TComboStyle::csDropDownList);
    setMapList(true);
    setInputMethodHints(Qt::ImhLatinOnly);
    OnDropDown = [this] {
        if (!bind()) return;
        EnsureItems();
        // Each opening puts the limit back to 15 rows, replacing the smaller count focusInEvent
        // may have set.
        setDropDownCount(kMaxRows);
        // The zero timer lets the opening finish before afterDropDown runs, since that may put up
        // a message box. The list may have closed by then, so afterDropDown asks isDroppedDown
        // again.
        QTimer::singleShot(0, this, &TvqDBLookUpComboBox2::afterDropDown);
    };
    OnQueryButtonClick = [this] { ShowSelectDialog(); };
    OnNewButtonClick = [this] { OpenCodeTableForm(); };
    OnRefurbishButtonClick = [this] { Reload(); };
    m_link.OnDataChange = [this](TField* f) { fieldChanged(f); };
    connect(this, &TPopupCombo::valueChanged, this, &TvqDBLookUpComboBox2::userChose);
}

// Defined here because the header only forward-declares TDataSet, and the unique_ptr to it needs
// the full type to delete it.
TvqDBLookUpComboBox2::~TvqDBLookUpComboBox2() = default;

// --- binding -------------------------------------------------------------------------

TCodeTableDispatch* TvqDBLookUpComboBox2::CodeTableDispatch() const { return lookupDispatch(m_dispatch); }

// The dispatcher is not owned. Only the view is dropped; the list keeps its old items until the
// next bind. A dataset given to SetDataSet still comes first in bind.
void TvqDBLookUpComboBox2::setCodeTableDispatch(TCodeTableDispatch* dispatch)
{
    m_dispatch = dispatch;
    m_view.reset();
}

void TvqDBLookUpComboBox2::setDispatchCode(const QString& code)
{
    if (code == m_dispatchCode) return;
    m_dispatchCode = code;
    m_view.reset();
}

// Binds at once, unlike the other source setters. The pointer is kept, so the dataset must outlive
// its use here; passing null sends bind back to the dispatcher.
void TvqDBLookUpComboBox2::SetDataSet(TDataSet* dataSet)
{
    m_callerDataSet = dataSet;
    m_dispatch = nullptr;
    m_view.reset();
    bind();
}

// Does its work only while there is no view, so it is cheap to call before every use of the rows.
// A false result leaves m_view null and the next call tries again, for instance once a dispatch
// code has been set.
bool TvqDBLookUpComboBox2::bind()
{
    if (m_view) return true;
    if (m_callerDataSet) {
        // A closed dataset of the caller's is opened here and stays open.
        if (!m_callerDataSet->Active()) m_callerDataSet->Open();
        m_view = std::make_unique<TDataSet>();
        m_view->Clone(*m_callerDataSet);
    } else {
        TCodeTableDispatch* dispatch = CodeTableDispatch();
        if (!dispatch || m_dispatchCode.isEmpty()) return false;
        m_view = dispatch->GetCodeView(m_dispatchCode);
        if (!m_view) return false;
        // The handler rebuilds the index on the existing view. Codes are compared without regard
        // to case, and other codes' changes are ignored, as is any change that comes while the
        // view is dropped.
        m_codeChanged = dispatch->CodeChanged.connect([this](const QString& code) {
            if (m_view && code.compare(m_dispatchCode, Qt::CaseInsensitive) == 0) buildIndex();
        });
    }
    buildIndex();
    return true;
}

// Reads the rows into the index, then goes through rebuild, so filter, limit, list and shown text
// all follow the new rows.
void TvqDBLookUpComboBox2::buildIndex()
{
    TLookupIndex::Fields fields;
    fields.keyFirst = false;
    m_index.build(*m_view, fields);
    rebuild();
}

// A row must pass three tests: in use (or stopped rows allowed), within the limit keys, and
// through the filter. A filter of blanks alone counts as no filter. It reads m_filterKeys, so
// rebuild has to fill that set before it hands this test to the index.
bool TvqDBLookUpComboBox2::offers(const TLookupRow& row) const
{
    // Unbound combos (query conditions) offer stopped rows too.
    const bool inUse = IfShowStopItem || row.inUse || !DataSource();
    return inUse && m_limit.allows(row.key) && (!m_filtered || m_filter.trimmed().isEmpty() || m_filterKeys.contains(row.key));
}

void TvqDBLookUpComboBox2::rebuild()
{
    m_filterKeys.clear();
    if (m_view && m_filtered && !m_filter.trimmed().isEmpty()) {
        // The filter runs on a view of the combo's own; the keys that pass it are kept.
        TDataSet passing;
        // Filtering this second clone leaves m_view whole, so m_index still knows the rows the
        // filter hides and showKey can find their text.
        passing.Clone(*m_view);
        passing.SetFilter(m_filter);
        passing.SetFiltered(true);
        TField& key = passing.FieldByName(QStringLiteral("id"));
        for (passing.First(); !passing.Eof(); passing.Next()) m_filterKeys.insert(key.AsString().trimmed());
    }
    m_index.setOffered([this](const TLookupRow& r) { return offers(r); });
    m_itemsFilled = false;
    fillItems();
}

// Rebuilds the list and m_itemOfKey together, so that each key maps to its position in the list.
// Of several rows with one key only the first is listed.
void TvqDBLookUpComboBox2::fillItems()
{
    QStringList items;
    items.reserve(m_index.size() + 1);
    m_itemOfKey.clear();
    int widest = 0;
    const QFontMetrics metrics(font());
    for (int i = 0; i < m_index.size(); ++i) {
        const TLookupRow& r = m_index.row(i);
        if (!r.offered || m_itemOfKey.contains(r.key)) continue;
        if (items.size() < kMeasuredItems) widest = std::max(widest, metrics.horizontalAdvance(r.code + r.name));
        m_itemOfKey.insert(r.key, int(items.size()));
        items << r.item;
    }
    // The extra item is the row of a value the list does not offer; it goes last. With three
    // offered rows it gets index 3. If its key is offered after all, it is not added a second
    // time.
    const QString extraKey = keyPart(m_extraItem);
    if (!m_extraItem.isEmpty() && !m_itemOfKey.contains(extraKey)) {
        m_itemOfKey.insert(extraKey, int(items.size()));
        items << m_extraItem;
    }
    setDropDownWidth(widest + (items.size() > DropDownCount() ? 28 : 12));
    // While the flag is up userChose returns at once, so replacing the items cannot be taken for a
    // choice and written into the field.
    m_showing = true;
    setItems(items);
    m_showing = false;
    m_itemsFilled = true;
    showKey(m_current);
}

void TvqDBLookUpComboBox2::EnsureItems()
{
    if (!m_itemsFilled && bind()) fillItems();
}

TDataSet* TvqDBLookUpComboBox2::GetLookupDataSet()
{
    bind();
    return m_view.get();
}

// The wish is kept apart from the state because focusOutEvent turns m_filtered off and
// focusInEvent restores it from m_requestedFiltered. SetFilter alone refreshes nothing, so a new
// filter text needs this call as well. Without a view yet, the first bind applies it.
void TvqDBLookUpComboBox2::SetFiltered(bool on)
{
    m_filtered = on;
    m_requestedFiltered = on;
    if (m_view) rebuild();
}

void TvqDBLookUpComboBox2::SetLimitIDs(const QString& commaList)
{
    if (commaList == m_limit.text()) return;
    m_limit.set(commaList);
    if (m_view) rebuild();
}

// Staff codes get extra handling: the department questions, the department passed to the
// maintenance form and the refresh of the shared employee table. The code is upper-cased before
// the comparison, so new entries here must be in capitals.
bool TvqDBLookUpComboBox2::isStaffCode() const
{
    static const QStringList staff{"TAF074", "TAF074_ALL", "TAF074_2_QUERY", "TAF074_2", "VAF120_YG", "TAF074_UN"};
    return staff.contains(m_dispatchCode.toUpper());
}

// An editor inside an item view sits below its viewport, so the whole parent chain is searched and
// not just the direct parent.
bool TvqDBLookUpComboBox2::inGrid() const
{
    for (QWidget* p = parentWidget(); p; p = p->parentWidget())
        if (qobject_cast<QAbstractItemView*>(p)) return true;
    return false;
}

// --- display and values ------------------------------------------------------------------

QString TvqDBLookUpComboBox2::FindItemText(const QString& key)
{
    if (!bind()) return {};
    // The index holds every row read, offered or not, so a stopped or filtered-out key still gets
    // its text.
    const int row = m_index.indexOfKey(key.trimmed());
    return row < 0 ? QString() : m_index.row(row).codeName;
}

QString TvqDBLookUpComboBox2::GetNameOfValue(const QString& key) { return stripLookupCode(FindItemText(key)); }

// Displays a key without writing it anywhere. The flag keeps a nested call out and makes userChose
// ignore the changes made here.
void TvqDBLookUpComboBox2::showKey(const QString& key)
{
    if (m_showing) return;
    m_showing = true;
    // Lowers the flag on each way out, the early return and an exception included; left up, it
    // would block later displays and user choices.
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{m_showing};
    if (key.isEmpty() || !bind()) {
        setItemIndex(-1);
        if (!key.isEmpty()) setText(key);
        return;
    }
    int row = m_index.indexOfKey(key);
    // The key is remembered before the table is read again, because bind comes back into showKey
    // through fillItems and would otherwise start another read. An unknown key thus costs one
    // extra read until Reload empties the set. A caller's dataset is not read again.
    if (row < 0 && !m_callerDataSet && !m_reloadedFor.contains(key)) {
        // A key the cached table lacks may have been added since it was read: read it once more.
        m_reloadedFor.insert(key);
        if (TCodeTableDispatch* d = CodeTableDispatch()) d->RefreshCodeDataSet(m_dispatchCode);
        m_view.reset();
        m_showing = false;
        bind();
        m_showing = true;
        row = m_index.indexOfKey(key);
    }
    // Row numbers and list positions differ once a row is left out: with keys K1, K2 (stopped) and
    // K3, K3 is row 2 of the index but item 1 of the list.
    int index = m_itemOfKey.value(key, -1);
    if (index < 0 && row >= 0) {
        // A row the list does not offer (stopped, outside the filter) still shows for its value.
        m_extraItem = m_index.row(row).item;
        m_showing = false;
        fillItems();
        // fillItems leaves the flag down, so it is raised again before the index and text are set
        // below.
        m_showing = true;
        index = m_itemOfKey.value(key, -1);
    }
    if (index >= 0)
        setItemIndex(index);
    else
        setText(key); // no row has the key: it shows as it stands
    // Both focus handlers end by calling showKey, which is how the code appears on entry and goes
    // again on leaving.
    if (row >= 0 && !ViewWithCode && !hasFocus()) setText(stripLookupCode(text()));
}

void TvqDBLookUpComboBox2::fieldChanged(TField* field)
{
    const QString key = field && !field->IsNull() ? field->AsString().trimmed() : QString();
    m_current = key;
    // On a new record without a value the extra item goes, so the unoffered row of an earlier
    // record is not left open to choice.
    if (key.isEmpty() && field && field->DataSet() && field->DataSet()->State() == dsInsert && !m_extraItem.isEmpty()) {
        m_extraItem.clear();
        if (m_itemsFilled) fillItems();
    }
    showKey(key);
}

// Null and an empty text both count as the empty key, and stored values are trimmed, so "12 "
// against "12" causes no write. An empty key is written as Null. An unbound combo does nothing
// here.
void TvqDBLookUpComboBox2::writeKey(const QString& key)
{
    if (!DataSource() || !Field()) return;
    const QString stored = Field()->IsNull() ? QString() : Field()->AsString().trimmed();
    if (stored == key) return;
    m_link.write([&key](TField& f) {
        if (key.isEmpty())
            f.Clear();
        else
            f.SetAsString(key);
    });
}

// With no item selected, index -1 yields an empty text and so an empty key, which clears the
// value. The signal comes last, so a handler already finds the new key in CurrentValue and in the
// field.
void TvqDBLookUpComboBox2::userChose()
{
    if (m_showing) return;
    const QString key = keyPart(Items().value(ItemIndex()));
    if (key == m_current) return;
    m_current = key;
    writeKey(key);
    Q_EMIT keyChanged();
}

// Does not emit keyChanged; callers acting for the user, such as SelectIndex and the dialog, emit
// it themselves.
void TvqDBLookUpComboBox2::SetValueToField(const QString& key)
{
    m_current = key.trimmed();
    showKey(m_current);
    writeKey(m_current);
}

void TvqDBLookUpComboBox2::SelectIndex(int index)
{
    EnsureItems();
    const QString key = keyPart(Items().value(index));
    if (key.isEmpty() || key == m_current) return;
    SetValueToField(key);
    Q_EMIT keyChanged();
}

void TvqDBLookUpComboBox2::ClearField(TField* field)
{
    if (!field || field->ReadOnly() || field->DataType() == ftAutoInc) return;
    TDataSet* ds = field->DataSet();
    if (!ds || !ds->Active() || !ds->CanModify()) return;
    const bool editing = ds->State() == dsEdit || ds->State() == dsInsert;
    // An empty dataset has no record to edit, so nothing is done unless an insert is already under
    // way. The cleared value is left unposted.
    if (!editing && ds->IsEmpty()) return;
    if (!editing) ds->Edit();
    if (!field->Required()) {
        field->Clear(); // a column that takes Null gets Null
        return;
    }
    switch (field->DataType()) {
    case ftSmallint: case ftInteger: case ftWord: case ftLargeint: case ftFloat: case ftCurrency: case ftBCD:
    case ftFMTBcd: case ftDate: case ftTime: case ftDateTime: case ftTimeStamp:
        field->SetValue(Variant(0));
        break;
    case ftBoolean: field->SetAsBoolean(false); break;
    case ftGuid: field->SetAsString(kZeroGuid); break;
    default: field->SetAsString(QString());
    }
}

// One pass deletes and notes what stays, a second appends what is lacking. Rows 1, 2 and a blank
// one with keys 2, 5, 5 end as 2 and 5: a repeated key is appended once, while rows already
// sharing a wanted key all stay. Field values are trimmed but the keys are not, so they must come
// in trimmed.
void TvqDBLookUpComboBox2::MatchRowsToKeys(TDataSet& rows, const QString& field, const QStringList& keys)
{
    rows.CheckBrowseMode();
    rows.DisableControls();
    // Runs on failure too: a half-made row is cancelled and the controls disabled above are
    // enabled again. Errors are swallowed because an exception leaving a destructor during
    // unwinding would end the program.
    struct Restore {
        TDataSet& ds;
        ~Restore()
        {
            try {
                if (ds.State() == dsInsert || ds.State() == dsEdit) ds.Cancel();
                ds.First();
            } catch (...) {
            }
            ds.EnableControls();
        }
    } restore{rows};
    const QSet<QString> wanted(keys.begin(), keys.end());
    QSet<QString> present;
    TField& f = rows.FieldByName(field);
    rows.First();
    while (!rows.Eof()) {
        const QString key = f.IsNull() ? QString() : f.AsString().trimmed();
        // A row without a key, or with one not chosen, goes.
        if (key.isEmpty() || !wanted.contains(key)) {
            // Delete leaves the cursor on the following row, so calling Next here would skip one.
            rows.Delete();
            continue;
        }
        present.insert(key);
        rows.Next();
    }
    for (const QString& key : keys) {
        if (present.contains(key)) continue;
        rows.Append();
        f.SetAsString(key);
        rows.Post();
        present.insert(key);
    }
}

// --- focus and keys ------------------------------------------------------------------------

void TvqDBLookUpComboBox2::focusInEvent(QFocusEvent* event)
{
    DataAware<TPopupCombo>::focusInEvent(event);
    setAttribute(Qt::WA_InputMethodEnabled, false); // codes are typed in Latin letters
    if (!bind()) return;
    if (m_filtered != m_requestedFiltered) {
        m_filtered = m_requestedFiltered;
        rebuild();
    }
    EnsureItems();
    // Keeps the count between 1 and 15: no items give 1, four give 4, two hundred give 15.
    setDropDownCount(std::max(1, std::min<int>(int(Items().size()), kMaxRows)));
    // Entering the combo begins the record's edit, as a choice would; an
    // empty dataset gets no record from it.
    if (TDataSource* source = DataSource(); source && source->State() == dsBrowse && m_link.CanModify() &&
                                            !source->DataSet()->IsEmpty()) {
        try {
            source->Edit();
        } catch (const std::exception&) {
            // The dataset refuses the edit: the choice will say why.
        }
    }
    showKey(m_current);
}

void TvqDBLookUpComboBox2::focusOutEvent(QFocusEvent* event)
{
    DataAware<TPopupCombo>::focusOutEvent(event);
    if (m_filtered && m_view) {
        // Unfocused, the list holds every row again; the next entry puts the filter back.
        const bool requested = m_requestedFiltered;
        // Only the current state is switched off; m_requestedFiltered keeps the caller's wish, and
        // focusInEvent compares the two.
        m_filtered = false;
        rebuild();
        m_requestedFiltered = requested;
    }
    if (text().isEmpty() && Field() && !Field()->IsNull() && !m_current.isEmpty()) {
        // Left empty: a text field gets an empty text, any other field Null
        // (a value Backspace cleared stays as it cleared it).
        m_current.clear();
        m_link.write([](TField& f) {
            if (f.DataType() == ftString || f.DataType() == ftFixedChar || f.DataType() == ftWideString)
                f.SetAsString(QString());
            else
                f.Clear();
        });
        Q_EMIT keyChanged();
    }
    showKey(m_current);
}

void TvqDBLookUpComboBox2::keyPressEvent(QKeyEvent* event)
{
    if (!bind()) return; // keys do nothing until the code table is bound
    const int key = event->key();
    switch (key) {
    case Qt::Key_F12: Reload(); return;
    case Qt::Key_F10: ShowSelectDialog(); return;
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
        // Clearing needs the whole text selected and the list closed; otherwise the key goes on to
        // the base class as ordinary editing.
        if (ClearOnDelete && !isDroppedDown() && !text().isEmpty() && selectedText() == text()) {
            setItemIndex(-1);
            const bool changed = !m_current.isEmpty();
            m_current.clear();
            if (DataSource() && Field()) m_link.write([](TField& f) { ClearField(&f); });
            if (changed) Q_EMIT keyChanged();
            return;
        }
        break;
    case Qt::Key_Up:
    case Qt::Key_Down:
        // Swallowed so that the arrows do not step through values on a closed list;
        // keyReleaseEvent opens it instead.
        if (!isDroppedDown()) return; // releasing the key opens the list
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!isDroppedDown()) {
            // In a grid the grid walks on to the next cell.
            if (inGrid()) event->ignore();
            else focusNextChild();
            return;
        }
        break;
    default: break;
    }
    DataAware<TPopupCombo>::keyPressEvent(event);
}

void TvqDBLookUpComboBox2::keyReleaseEvent(QKeyEvent* event)
{
    DataAware<TPopupCombo>::keyReleaseEvent(event);
    if ((event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) && !isDroppedDown() && m_view) DropDown();
}

// The list is closed and the view dropped before bind reads the fresh rows. Emptying m_reloadedFor
// gives unknown keys another try, and the extra item is made anew by showKey if the value still
// needs it. The list opens only if the combo has the focus.
void TvqDBLookUpComboBox2::Reload()
{
    const QString value = m_current;
    CloseUp(false);
    if (!m_callerDataSet)
        if (TCodeTableDispatch* d = CodeTableDispatch()) d->RefreshCodeDataSet(m_dispatchCode);
    m_view.reset();
    m_reloadedFor.clear();
    m_extraItem.clear();
    if (!bind()) return;
    m_current = value;
    showKey(value);
    if (!m_callerDataSet) refreshStaff(CodeTableDispatch());
    if (hasFocus()) DropDown();
}

QString TvqDBLookUpComboBox2::phrase(int number, const QString& fallback) const
{
    TvqDM* dm = TvqDM::Instance();
    if (!dm || !dm->Phrases) return fallback;
    const QString text = dm->Phrases->GetPhrase(Variant(number));
    // A phrase that comes back as its own number counts as not found: 1169 answered with "1169"
    // gives the fallback.
    return text.isEmpty() || text == QString::number(number) ? fallback : text;
}

void TvqDBLookUpComboBox2::afterDropDown()
{
    // A form's own handler replaces the staff question below, for staff combos as well.
    if (OnEmptyList && isDroppedDown() && Items().isEmpty()) {
        OnEmptyList();
        return;
    }
    // A staff combo whose department has nobody offers to add someone.
    if (!isDroppedDown() || !isStaffCode() || !DepNoCompent || !Items().isEmpty()) return;
    if (!DepNoCompent->CurrentValue().isEmpty()) {
        if (messageBox(this, phrase(1169, QStringLiteral("该部门下还没有职员，是否新增？")), phrase(7008, captionHint()),
                       MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES)
            OpenCodeTableForm();
    } else {
        messageBox(this, phrase(1168, QStringLiteral("请先选择部门！")), captionHint());
    }
}

// --- selection dialog, new records, department -------------------------------------------------

void TvqDBLookUpComboBox2::ShowSelectDialog(bool show)
{
    // Fills the dialog's request from the combo's present state. False means the user was told to
    // choose a department first, and no dialog should open.
    const auto prepare = [this]() -> bool {
        if (!bind()) throw Exception(QStringLiteral("代码表“%1”没有数据。").arg(m_dispatchCode));
        if (OnBeforeQueryClick) OnBeforeQueryClick();
        // Spaces are removed first, so "ID = '-2'" matches too; the letter case must agree.
        if (isStaffCode() && m_filtered && QString(m_filter).remove(u' ') == QStringLiteral("ID='-2'")) {
            messageBox(this, QStringLiteral("请选择部门!"), captionHint());
            return false;
        }
        // The dialog of the code for a data-aware combo; a code without one of its own gets the query dialog.
        const QString own = TPickerClasses::OwnClass(m_dispatchCode, TPickAsker::DataAwareCombo, m_filter, !DepNoCompent.isNull());
        const QString fallback = TPickerClasses::DefaultClass(TPickAsker::DataAwareCombo);
        const QString cls = own.isEmpty() ? fallback : own;
        // The class can depend on the filter and on whether there is a department combo, so it is
        // worked out each time, and the dialog is reused only while it still fits.
        if (!isLookupDialogFor(m_dialog, m_dispatchCode, cls)) {
            delete m_dialog;
            m_dialog = createLookupSelectDialogFor(m_dispatchCode, own, fallback, this);
        }
        TLookupSelectRequest& r = m_dialog->request;
        // Starts from an empty request so that a condition or selection from an earlier opening
        // does not linger. The source is a bare pointer to m_view, which a reload replaces, so it
        // too has to be set again each time.
        r = TLookupSelectRequest{};
        r.dispatchCode = m_dispatchCode;
        r.pickerClass = createdPickerClass(m_dialog);
        r.source = m_view.get();
        r.keyField = QStringLiteral("id");
        r.codeField = QStringLiteral("code");
        r.nameField = QStringLiteral("name");
        if (m_filtered && !m_filter.trimmed().isEmpty()) r.condition = m_filter;
        r.markedIds = m_limit.keys();
        // Only the multiple-choice dialogs make a grid's rows match; any other takes one choice into the row.
        r.multiple = inGrid() && Field() && TPickerClasses::MatchesGridRows(cls);
        r.tree = IfDisplayTree;
        r.canSelectParents = CanSelectParents;
        r.showStopItems = IfShowStopItem;
        r.canAppend = ShowNewItem;
        r.handsDepot = HandsDepot;
        r.depotNo = DepotNo.trimmed();
        r.title = lookupDialogTitle(m_dispatchCode);
        const QString upper = m_dispatchCode.toUpper();
        r.sortField = upper == QLatin1String("TAF066") || upper == QLatin1String("TAF066_1") ? QStringLiteral("ListSn") : SortField;
        if (r.multiple) {
            // The keys the grid's rows hold, read in a view of its own so the grid does not move.
            TDataSet rows;
            rows.Clone(*Field()->DataSet());
            TField& f = rows.FieldByName(Field()->FieldName());
            QStringList held;
            for (rows.First(); !rows.Eof(); rows.Next())
                if (!f.IsNull() && !f.AsString().trimmed().isEmpty()) held << f.AsString().trimmed();
            r.selectedIds = parseKeyList(held.join(u','));
        } else if (!m_current.isEmpty()) {
            r.selectedIds = QStringList{m_current};
        }
        m_dialog->SelectedIds = r.selectedIds;
        m_dialog->Prepare();
        return true;
    };
    // Whatever fails in making the dialog ready reads as one request to the
    // form's author: the combo's source is not set up right.
    const auto prepared = [&prepare]() -> bool {
        try {
            return prepare();
        } catch (const EAbort&) {
            throw;
        } catch (const std::exception&) {
            throw Exception(QStringLiteral("请设置好数据源！"));
        }
    };
    // When only preparing, errors go to the caller; the message box below belongs to the shown
    // dialog.
    if (!show) {
        prepared();
        return;
    }
    try {
        if (!prepared()) return;
        CloseUp(false);
        if (m_dialog->exec() == QDialog::Accepted) {
            const QStringList ids = parseKeyList(m_dialog->SelectedIds.join(u','));
            // An accepted empty choice differs by mode: with multiple choice it deletes all the
            // grid's rows, with a single choice it leaves the value as it was.
            if (m_dialog->request.multiple) {
                MatchRowsToKeys(*Field()->DataSet(), Field()->FieldName(), ids);
                Q_EMIT keyChanged();
            } else if (!ids.isEmpty() && ids.first() != m_current) {
                SetValueToField(ids.first());
                Q_EMIT keyChanged();
            }
        }
        if (!inGrid()) setFocus();
    } catch (const EAbort&) {
    } catch (const std::exception&) {
        messageBox(this, QStringLiteral("请设置好数据源！"), captionError(), MB_OK | MB_ICONERROR);
    }
}

// Prepares a dialog only if there is none yet, so an existing one answers with its last result.
// Null comes back when preparing stopped at the department message before a dialog was made.
TDataSet* TvqDBLookUpComboBox2::GetSelectDataSet()
{
    if (!m_dialog) ShowSelectDialog(false);
    return m_dialog ? m_dialog->ResultDataSet() : nullptr;
}

QString TvqDBLookUpComboBox2::GetSelectCondition(const QString& field)
{
    if (!m_dialog) ShowSelectDialog(false);
    return m_dialog ? m_dialog->SelectedCondition(field) : QString();
}

void TvqDBLookUpComboBox2::OpenCodeTableForm()
{
    TCodeTableDispatch* dispatch = CodeTableDispatch();
    std::unique_ptr<QWidget> form(dispatch ? dispatch->GetCodeNewForm(m_dispatchCode) : nullptr);
    if (!form) {
        showKey(m_current);
        return;
    }
    try {
        bind();
        // The keys known before the form opens are the only means of telling what it added, so the
        // index has to be bound and read first.
        QSet<QString> before;
        for (int i = 0; i < m_index.size(); ++i) before.insert(m_index.row(i).key);
        if (OnBeforeNewForm) OnBeforeNewForm(form.get());
        if (isStaffCode() && DepNoCompent) {
            QueryFieldNames = QueryFieldNames.isEmpty() ? QStringLiteral("DeptNo") : QueryFieldNames + QStringLiteral(",DeptNo");
            const QString dept = DepNoCompent->CurrentValue();
            QueryFieldValues = QueryFieldValues.isEmpty() ? dept : QueryFieldValues + u',' + dept;
        }
        // The form finds the record to show by these (its own business).
        form->setProperty("QueryFieldNames", QueryFieldNames);
        form->setProperty("QueryFieldValues", QueryFieldValues);
        if (auto* dialog = qobject_cast<QDialog*>(form.get())) {
            dialog->exec();
        } else {
            // A form that is not a dialog has no exec, so this loop waits until it is hidden,
            // sleeping between events. The form must stay alive meanwhile, as its properties are
            // read afterwards.
            form->setWindowModality(Qt::ApplicationModal);
            form->show();
            while (form->isVisible()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
        // A staff form hands back the department it stood on, for a new employee's department.
        if (const QVariant dept = form->property("CurrentDeptNo"); dept.isValid()) SetDeptField(dept.toString());
        // Read the table again; a record the form added becomes the value.
        const QString value = m_current;
        if (!m_callerDataSet && dispatch) dispatch->RefreshCodeDataSet(m_dispatchCode);
        m_view.reset();
        bind();
        QStringList added;
        for (int i = 0; i < m_index.size(); ++i)
            if (!before.contains(m_index.row(i).key)) added << m_index.row(i).key;
        // Exactly one new key becomes the value: 1, 2 before and 1, 2, 3 after selects 3. With
        // none or several new keys the choice would be unclear, so the old value stays.
        if (added.size() == 1 && added.first() != value) {
            SetValueToField(added.first());
            Q_EMIT keyChanged();
        } else {
            showKey(value);
        }
        if (OnAfterNewForm) OnAfterNewForm(form.get());
        if (!inGrid()) setFocus();
    } catch (const std::exception& e) {
        messageBox(this, QString::fromUtf8(e.what()), captionError(), MB_OK | MB_ICONERROR);
    }
    // Outside the try block, so the shared employees are read again even when the form failed.
    refreshStaff(dispatch);
}

// Does nothing for TAF074 itself, since the callers already refresh the combo's own code when it
// reads from the dispatcher.
void TvqDBLookUpComboBox2::refreshStaff(TCodeTableDispatch* dispatch)
{
    // Every staff combo reads the employees of the shared table: a new or
    // changed employee reaches them all.
    if (isStaffCode() && dispatch && m_dispatchCode.compare(QStringLiteral("TAF074"), Qt::CaseInsensitive) != 0)
        dispatch->RefreshCodeDataSet(QStringLiteral("TAF074"));
}

void TvqDBLookUpComboBox2::SetDeptField(const QString& deptNo)
{
    if (!DepNoCompent) return;
    // The department combo emits no keyChanged for this. Focus then passes through it and back, so
    // its own focus handlers run on the new key.
    DepNoCompent->SetValueToField(deptNo);
    DepNoCompent->setFocus();
    setFocus();
}

} // namespace orvia
