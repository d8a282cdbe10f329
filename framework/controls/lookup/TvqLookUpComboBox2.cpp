/*
 * Runs a code-table combo as a chain of lazily built layers: bind() obtains a private view,
 * buildIndex() reads its rows into a lookup index, and fillItems() turns the index into list
 * items. Setters that change the source drop the view, and the next bind() builds it again;
 * setters that change filter or allowed keys rebuild index and items at once. A choice from code,
 * list, search or dialog ends in m_value, normally passes through showValue(), which may drop a
 * key that is not offered, and then reaches notifyIfChanged(), which emits only on a real change.
 * Search mode swaps the visible items for search results while m_fullItems keeps the complete list
 * for the way back.
 */
#include "framework/controls/lookup/TvqLookUpComboBox2.h"

#include "framework/controls/lookup/TPickerClasses.h"

#include "framework/controls/lookup/LookupDispatch.h"
#include "framework/controls/lookup/TLookupSelectDialog.h"
#include "framework/data/datamodules/TCodeTableDispatch.h"
#include "framework/data/datamodules/TvqDM.h"
#include "platform/core/Exceptions.h"
#include "platform/db/DataSet.h"
#include "platform/ui/MessageBox.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QKeyEvent>
#include <QToolButton>

namespace orvia {

namespace {
// Upper bound for the drop-down count: 5 items give 5 rows, 30 items give 8.
constexpr int kMaxRows = 8;

// The walk starts at the parent, so only an enclosing item view counts. keyPressEvent() uses it to
// leave the focus alone when the combo edits a cell.
bool insideItemView(const QWidget* w)
{
    for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (qobject_cast<QAbstractItemView*>(p)) return true;
    return false;
}
} // namespace

TvqLookUpComboBox2::TvqLookUpComboBox2(QWidget* parent) : TwwKeyCombo(parent)
{
    setObjectName(QStringLiteral("vqLookUpComboBox2"));
    ShowNewItem = false;
    setInputMethodHints(Qt::ImhLatinOnly);
    OnQueryButtonClick = [this] { ShowMultiSelectDialog(); };
    OnRefurbishButtonClick = [this] { RefreshItems(true); };
    // A pick made in the popup arrives here and reaches m_value through userChose(); values set by
    // code go through SetValue() or SetValues().
    connect(this, &TPopupCombo::valueChanged, this, &TvqLookUpComboBox2::userChose);
    // The filter lets the combo see the panel's Show event, the moment when the button for the
    // operator is created and placed.
    panel()->installEventFilter(this);
    setText(m_nullText);
    setToolTip(m_nullText);
}

// Defaulted here because the header only forward-declares TDataSet, and the unique_ptr needs the
// complete type to delete it.
TvqLookUpComboBox2::~TvqLookUpComboBox2() = default;

// --- binding ---------------------------------------------------------------------

TCodeTableDispatch* TvqLookUpComboBox2::CodeTableDispatch() const { return lookupDispatch(m_dispatch); }

// Only forgets the old view; the next bind() fetches one from the new dispatcher. The pointer is
// kept, not owned.
void TvqLookUpComboBox2::setCodeTableDispatch(TCodeTableDispatch* dispatch)
{
    m_dispatch = dispatch;
    m_view.reset();
    m_itemsBuilt = false;
}

void TvqLookUpComboBox2::setDispatchCode(const QString& code)
{
    if (code == m_dispatchCode) return;
    m_dispatchCode = code;
    m_view.reset();
    m_itemsBuilt = false;
}

// Null when there is no data module, so callers must cope with an empty number.
QString TvqLookUpComboBox2::OperatorEmpNo()
{
    TvqDM* dm = TvqDM::Instance();
    return dm ? dm->LoginInfo.HandlerNo : QString();
}

// A substring match that ignores case: "taf074x" counts as well as "TAF074".
bool TvqLookUpComboBox2::isStaffCode() const { return m_dispatchCode.toUpper().contains(QStringLiteral("TAF074")); }

// The filter text alone blocks the offer, even while Filtered is off, because only emptiness of
// m_filter is tested.
bool TvqLookUpComboBox2::canOfferCurrentUser() const
{
    return m_filter.isEmpty() && isStaffCode() && AllowCurrentUser;
}

// Every path that needs rows calls this first. It returns at once when a view exists, so changes
// to source or filter must either reset m_view or update the view themselves. A failure leaves
// m_view null and is tried again on the next call.
bool TvqLookUpComboBox2::bind()
{
    if (m_view) return true;
    // A caller's dataset takes precedence over the dispatcher, but must be open; the clone gives
    // the combo a view that it can filter and move by itself.
    if (m_listDataSet) {
        if (!m_listDataSet->Active()) return false;
        m_view = std::make_unique<TDataSet>();
        m_view->Clone(*m_listDataSet);
    } else {
        TCodeTableDispatch* dispatch = CodeTableDispatch();
        if (!dispatch || m_dispatchCode.isEmpty()) return false;
        m_view = dispatch->GetCodeView(m_dispatchCode);
        if (!m_view) return false;
        m_codeChanged = dispatch->CodeChanged.connect([this](const QString& code) {
            if (!m_view || code.compare(m_dispatchCode, Qt::CaseInsensitive) != 0) return;
            // Must be read before buildIndex(), which clears m_itemsBuilt. Items that were never
            // built stay unbuilt until they are needed.
            const bool listed = m_itemsBuilt;
            buildIndex();
            if (listed) fillItems();
        });
    }
    // The filter goes on before the index is built, so the index holds filtered rows only. A
    // filter of blanks counts as none.
    if (m_filtered && !m_filter.trimmed().isEmpty()) {
        m_view->SetFilter(m_filter);
        m_view->SetFiltered(true);
    }
    buildIndex();
    return true;
}

// The items are marked stale first because they derive from the index. The callback asks m_limit
// about each key, so this has to run again after the allowed keys change.
void TvqLookUpComboBox2::buildIndex()
{
    m_itemsBuilt = false;
    if (!m_view) {
        m_index.clear();
        return;
    }
    TLookupIndex::Fields fields;
    // With ListFieldName one field serves as key, code and name; otherwise the index uses its
    // default field names.
    if (!ListFieldName.isEmpty()) fields.key = fields.code = fields.name = ListFieldName;
    m_index.build(*m_view, fields, [this](const TLookupRow& r) { return m_limit.allows(r.key); });
}

// Binds at once, so ListFieldName must be set before this call to be used for the index. Passing
// null returns the combo to the dispatcher.
void TvqLookUpComboBox2::SetListDataSet(TDataSet* dataSet)
{
    if (dataSet == m_listDataSet) return;
    m_listDataSet = dataSet;
    m_view.reset();
    m_itemsBuilt = false;
    bind();
}

TDataSet* TvqLookUpComboBox2::GetLookupDataSet()
{
    bind();
    return m_view.get();
}

// Builds m_fullItems and the map from key to item position. Item 0 is the null text and has no
// key; then come the operator's entry if offered, the rows, and last the entry for an empty value.
// Rows with keys 3, 5, 3 and no operator entry give 3 at position 1 and 5 at position 2.
void TvqLookUpComboBox2::fillItems()
{
    QStringList items;
    items.reserve(m_index.size() + 3);
    m_itemOfKey.clear();
    items << m_nullText;
    // The operator's entry is listed only beside the standard null text; a combo with its own
    // DisplayNullText does not list it.
    if (canOfferCurrentUser() && m_nullText == AllText) {
        m_itemOfKey.insert(CurrentUserKey, int(items.size()));
        items << CurrentUserKey + u'\t' + CurrentUserText;
    }
    const bool listField = !ListFieldName.isEmpty();
    bool emptyValue = false;
    QStringList rows;
    rows.reserve(m_index.size());
    for (int i = 0; i < m_index.size(); ++i) {
        const TLookupRow& r = m_index.row(i);
        if (!r.offered || m_itemOfKey.contains(r.key)) continue; // a key given twice is offered once
        if (r.key.isEmpty() && r.name.isEmpty()) {
            emptyValue = true; // offered as "空值" after the others
            continue;
        }
        // The -1 only marks the key as seen. The true position is known after the optional sort
        // and is written in the loop below.
        m_itemOfKey.insert(r.key, -1);
        rows << r.item;
    }
    // Sorting happens before the empty-value entry is appended, which keeps that entry last.
    // Without ListFieldName the rows stay in index order.
    if (listField) rows.sort(Qt::CaseInsensitive);
    if (emptyValue) rows << EmptyKey + u'\t' + EmptyKey;
    for (const QString& row : rows) {
        m_itemOfKey.insert(row.left(row.indexOf(u'\t')), int(items.size()));
        items << row;
    }
    m_fullItems = items;
    m_itemsBuilt = true;
    // In search mode the visible list belongs to the search; setSearchMode(false) applies the
    // stored items later.
    if (!m_searchMode) applyItems(m_fullItems);
}

// The multiple-choice entry is added to a copy, never to m_fullItems, so removing it only takes
// applying m_fullItems again. Text and caret are saved and put back around the replacement of the
// list.
void TvqLookUpComboBox2::applyItems(const QStringList& items)
{
    QStringList all = items;
    if (!m_searchMode && !m_multiItem.isEmpty()) {
        m_itemOfKey.insert(MultiChoiceKey, int(all.size()));
        all << m_multiItem;
    }
    const QString shown = text();
    const int caret = cursorPosition();
    setItems(all);
    setText(shown);
    setCursorPosition(caret);
}

// Whether the null text is on display is decided before anything is rebuilt; with a value chosen,
// only the list's first item changes.
void TvqLookUpComboBox2::setDisplayNullText(const QString& text)
{
    const bool showing = m_value.isNull();
    m_nullText = text.isEmpty() ? QStringLiteral(" ") : text;
    if (m_itemsBuilt) fillItems();
    if (showing) showValue(hasFocus());
}

// Also the way to make a new Filter text effective: setFilter() only stores it, and an already
// bound view is not filtered again by bind().
void TvqLookUpComboBox2::setFiltered(bool on)
{
    // Stored before binding, so that the wish survives a failed bind() and is applied by a later
    // one.
    m_filtered = on;
    if (!bind()) return;
    // The filter lives on the combo's own view: the shared dataset is never filtered.
    m_view->SetFiltered(false);
    m_view->SetFilter(on ? m_filter : QString());
    m_view->SetFiltered(on && !m_filter.trimmed().isEmpty());
    buildIndex();
    fillItems();
    showValue(hasFocus());
    notifyIfChanged();
}

// The new keys are kept even if binding fails, since Values() falls back on them. showValue() must
// run before notifyIfChanged(), so that a value dropped by the new limit is announced.
void TvqLookUpComboBox2::setLimitIDs(const QString& commaList)
{
    if (commaList == m_limit.text()) return;
    m_limit.set(commaList);
    if (!bind()) return;
    buildIndex();
    fillItems();
    showValue(hasFocus());
    notifyIfChanged();
}

void TvqLookUpComboBox2::DisplayValue()
{
    bind();
    if (!m_itemsBuilt && m_view) fillItems();
    showValue(hasFocus());
}

// --- values ------------------------------------------------------------------------

QString TvqLookUpComboBox2::keyOfItem(int index) const
{
    const QStringList& items = Items();
    if (index < 0 || index >= items.size()) return {};
    const int tab = items[index].indexOf(u'\t');
    // The null text has no tab, so its key comes out as a null string; "3\t03 Name" yields "3".
    return tab <= 0 ? QString() : items[index].left(tab);
}

// Returns the text with its code and sets itemIndex, which stays -1 if the value has no known
// place in the list. A null result means that the key is not offered, which showValue() takes as
// the order to drop it.
QString TvqLookUpComboBox2::fullTextOfValue(int* itemIndex) const
{
    *itemIndex = -1;
    if (m_value.isEmpty()) {
        *itemIndex = 0;
        return m_nullText;
    }
    if (m_value == MultiChoiceKey) {
        *itemIndex = m_itemOfKey.value(MultiChoiceKey, -1);
        // A multiple choice is shown from the stored names, so it always has a text, even when
        // some of its keys have no row.
        return QStringLiteral("+ ") + m_chosenNames.join(u' ').trimmed();
    }
    if (m_value == EmptyKey) return EmptyKey;
    if (m_value == CurrentUserKey) {
        *itemIndex = m_itemOfKey.value(CurrentUserKey, -1);
        return CurrentUserText;
    }
    const int row = m_index.indexOfKey(m_value);
    if (row < 0 || !m_index.row(row).offered) return {};
    *itemIndex = m_itemOfKey.value(m_value, -1);
    return m_index.row(row).codeName;
}

void TvqLookUpComboBox2::showText(const QString& full, bool withCode)
{
    // The null text and the operator's text carry no code, so they must not go through
    // StripCode().
    if (!withCode && full != m_nullText && full != CurrentUserText)
        setText(StripCode(full));
    else
        setText(full);
    updateHint();
}

// Besides showing the value this can change it, so callers notify afterwards. In search mode it
// does nothing, because the text is what the user is typing.
void TvqLookUpComboBox2::showValue(bool withCode)
{
    if (m_searchMode) return;
    int index = -1;
    QString full = fullTextOfValue(&index);
    if (full.isNull()) {
        // A key the combo does not offer (outside its Filter or allowed keys, or gone): nothing is chosen.
        m_value = QString();
        full = fullTextOfValue(&index);
    }
    if (index >= 0 && index < Items().size())
        setItemIndex(index);
    else
        setItemIndex(-1);
    showText(full, withCode);
}

void TvqLookUpComboBox2::updateHint()
{
    setToolTip(text().contains(u'+') ? m_hintText : text());
}

// For a multiple choice the keys are part of the state: going from "-10000:3,5" to "-10000:3,7"
// notifies although m_value stays the same.
void TvqLookUpComboBox2::notifyIfChanged()
{
    const QString state = m_value == MultiChoiceKey ? m_value + u':' + m_chosenKeys.join(u',') : m_value;
    // Qt compares a null and an empty string as equal, so the null state is compared separately.
    if (state == m_lastNotified && state.isNull() == m_lastNotified.isNull()) return;
    m_lastNotified = state;
    Q_EMIT VQOnChange();
}

// Blank input means no choice. An ordinary key that is not offered ends as null through
// showValue(), so Value() may differ from what was passed.
void TvqLookUpComboBox2::SetValue(const QString& value)
{
    const QString v = value.trimmed();
    bind();
    if (!m_itemsBuilt && m_view) fillItems();
    const bool special = v == MultiChoiceKey || v == CurrentUserKey || v == EmptyKey;
    // The check comes before m_value is assigned, so a rejected value leaves the old choice in
    // place. The special keys skip it because they are not keys of the table.
    if (!v.isEmpty() && !special && m_view && !m_index.keyAccepts(v))
        throw Exception(QStringLiteral("属性 Value 的值与属性 FieldID 所连接的字段的类型不匹配！"));
    m_value = v.isEmpty() ? QString() : v;
    showValue(hasFocus());
    notifyIfChanged();
}

QStringList TvqLookUpComboBox2::namesOf(const QStringList& keys) const
{
    // In the code table's order, as the rows stand.
    const QSet<QString> wanted(keys.begin(), keys.end());
    QStringList names;
    for (int i = 0; i < m_index.size(); ++i) {
        const TLookupRow& r = m_index.row(i);
        if (r.offered && wanted.contains(r.key)) names << r.name;
    }
    return names;
}

void TvqLookUpComboBox2::removeMultiChoiceItem()
{
    if (m_multiItem.isEmpty()) return;
    m_multiItem.clear();
    m_itemOfKey.remove(MultiChoiceKey);
    if (!m_searchMode) applyItems(m_fullItems);
}

// Only records the choice and its list entry; callers follow with showValue() and
// notifyIfChanged(). Names A and B give the entry "-10000\t+ A B". In search mode the entry
// appears when the mode ends.
void TvqLookUpComboBox2::setMultiChoice(const QStringList& keys, const QStringList& names, const QString& hint)
{
    m_chosenKeys = keys;
    m_chosenNames = names;
    m_hintText = hint;
    m_multiItem = MultiChoiceKey + QStringLiteral("\t+ ") + names.join(u' ').trimmed();
    if (!m_searchMode) applyItems(m_fullItems);
    m_value = MultiChoiceKey;
}

// Nothing chosen yields the allowed keys, or an empty list when there is no limit. The operator's
// placeholder is replaced by the employee number here, so the stored value remains valid for
// whoever logs in.
QString TvqLookUpComboBox2::Values()
{
    QStringList keys;
    if (m_value.isNull() && !m_limit.isEmpty())
        keys = m_limit.keys();
    else if (m_value == MultiChoiceKey)
        keys = m_chosenKeys;
    else if (!m_value.isEmpty())
        keys = QStringList{m_value};
    // Set as a side effect, so CurrentUserChosen() describes the choice at the last call of
    // Values().
    m_currentUserChosen = keys.size() == 1 && keys.first() == CurrentUserKey;
    if (m_currentUserChosen) keys = QStringList{OperatorEmpNo()};
    return quotedKeyList(keys);
}

void TvqLookUpComboBox2::SetValues(const QString& commaList)
{
    QString list = commaList;
    // Quotes are removed so that a list in the form returned by Values() can be passed back:
    // '3','5' becomes the keys 3 and 5.
    list.remove(u'\'');
    const QStringList keys = parseKeyList(list);
    if (keys.isEmpty()) {
        SetValue(QString());
    } else if (keys.size() > 1) {
        bind();
        if (!m_itemsBuilt && m_view) fillItems();
        removeMultiChoiceItem();
        // Keys without an offered row get no name but stay in the choice, unlike a single key,
        // which showValue() would drop.
        const QStringList names = namesOf(keys);
        setMultiChoice(keys, names, hintOfNames(names));
        showValue(hasFocus());
        notifyIfChanged();
    } else if (keys.first() == CurrentUserKey) {
        bind();
        if (!m_itemsBuilt && m_view) fillItems();
        if (canOfferCurrentUser()) {
            m_value = CurrentUserKey;
            showValue(hasFocus());
            notifyIfChanged();
        } else {
            // Where the placeholder cannot be offered, the operator's own number is set as an
            // ordinary key and must then be among the offered rows to stay chosen.
            SetValue(OperatorEmpNo());
        }
    } else {
        SetValue(keys.first());
    }
    updateHint();
}

void TvqLookUpComboBox2::SetRawMultiValues(const QString& commaList)
{
    // A list without a comma is ignored and the present choice stays.
    if (!commaList.contains(u',')) return;
    const QStringList keys = parseKeyList(commaList);
    removeMultiChoiceItem();
    setMultiChoice(keys, keys, hintOfNames(keys));
    showValue(hasFocus());
    notifyIfChanged();
    if (OnCloseUp) OnCloseUp(true);
}

QString TvqLookUpComboBox2::ValueOfText(const QString& text) const
{
    const QStringList& items = Items();
    // Starts at 1 because item 0 is the null text, which has no key. A match on an ordinary item
    // is confirmed against the index before its key is returned.
    for (int i = 1; i < items.size(); ++i) {
        const int tab = items[i].indexOf(u'\t');
        if (tab <= 0 || QStringView(items[i]).mid(tab + 1) != text) continue;
        const QString key = items[i].left(tab);
        if (key == MultiChoiceKey || key == EmptyKey || key == CurrentUserKey) return key;
        const int row = m_index.indexOfKey(key);
        if (row >= 0 && m_index.row(row).offered && m_index.row(row).codeName == text) return key;
        return {};
    }
    return {};
}

void TvqLookUpComboBox2::SelectFirstLimitID()
{
    if (!bind()) return;
    for (int i = 0; i < m_index.size(); ++i)
        if (m_index.row(i).offered) {
            SetValue(m_index.row(i).key);
            return;
        }
}

// Reads the key from the visible items, so it works for search results as well as for the full
// list.
void TvqLookUpComboBox2::userChose()
{
    const int index = ItemIndex();
    const QString key = keyOfItem(index);
    if (key.isEmpty())
        m_value = QString();
    else
        m_value = key;
    // For a multiple choice the keys and names stored earlier apply again, so only the hint needs
    // an update.
    if (m_value != MultiChoiceKey && !m_searchMode) {
        int shownIndex = -1;
        const QString full = fullTextOfValue(&shownIndex);
        if (!full.isNull()) showText(full, true);
    } else {
        updateHint();
    }
    notifyIfChanged();
}

// --- focus, keys, search ------------------------------------------------------------

void TvqLookUpComboBox2::PerformEnter()
{
    if (!bind()) return;
    if (!m_itemsBuilt) fillItems();
    setDropDownCount(std::min<int>(int(Items().size()), kMaxRows));
    showValue(true);
}

void TvqLookUpComboBox2::focusInEvent(QFocusEvent* event)
{
    TwwKeyCombo::focusInEvent(event);
    // Codes and keys are typed in Latin letters; search mode gives the input method back.
    setAttribute(Qt::WA_InputMethodEnabled, m_searchMode);
    PerformEnter();
}

void TvqLookUpComboBox2::focusOutEvent(QFocusEvent* event)
{
    if (m_searchMode) {
        // Leaving takes the match the search marked (row 0 is "all", not a match).
        const int marked = isDroppedDown() ? panel()->list()->currentRow() : -1;
        // The match has to be taken before search mode ends, because setSearchMode(false) closes
        // the list without a choice and replaces the items.
        CloseUp(marked >= 1);
        setSearchMode(false);
    }
    TwwKeyCombo::focusOutEvent(event);
    setDropDownCount(std::max(1, std::min<int>(int(Items().size()), kMaxRows)));
    showValue(false);
}

// Without a bound view the mode does not change. The list is closed while the old mode still
// holds.
void TvqLookUpComboBox2::setSearchMode(bool on)
{
    if (on == m_searchMode) return;
    if (!bind()) return;
    if (!m_itemsBuilt) fillItems();
    CloseUp(false);
    // Switched before the branches below: on the way out, applyItems() and showValue() check the
    // flag and would otherwise skip the multiple-choice entry and the text.
    m_searchMode = on;
    m_index.resetSearch();
    m_lastKeyUpText.clear();
    if (on) {
        setStyle(TComboStyle::csDropDown);
        setAttribute(Qt::WA_InputMethodEnabled, true);
        setInputMethodHints(Qt::ImhNone);
        setItems(QStringList{m_nullText});
        setText(QString());
    } else {
        setStyle(TComboStyle::csDropDownList);
        setAttribute(Qt::WA_InputMethodEnabled, false);
        setInputMethodHints(Qt::ImhLatinOnly);
        applyItems(m_fullItems);
        showValue(hasFocus());
    }
}

// Replaces the items with the null text and the matches for the typed text, then marks the first
// match. An empty search, or one equal to the null text, resets the index's search and leaves the
// null text alone.
void TvqLookUpComboBox2::runSearch()
{
    const QString typed = text();
    const QString needle = typed.trimmed();
    QStringList results;
    results << m_nullText;
    if (!needle.isEmpty() && needle != m_nullText.trimmed()) {
        const std::vector<int>& hits = m_index.search(needle);
        results.reserve(qsizetype(hits.size()) + 1);
        for (int i : hits) results << m_index.row(i).item;
    } else {
        m_index.resetSearch();
    }
    const int caret = cursorPosition();
    // Compared before the count is overwritten. An open list is closed and reopened only if its
    // height changes: 20 matches and then 10 both give 8 rows, so it stays open.
    const bool sizeChanged = std::min<int>(int(results.size()), kMaxRows) != DropDownCount();
    setItems(results);
    setDropDownCount(std::min<int>(int(results.size()), kMaxRows));
    if (isDroppedDown() && sizeChanged) CloseUp(false);
    if (!isDroppedDown()) DropDown();
    // The typed text and the caret stay; the first match is marked, not yet taken.
    setText(typed);
    setCursorPosition(caret);
    panel()->list()->setCurrentRow(results.size() >= 2 ? 1 : -1);
}

void TvqLookUpComboBox2::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    switch (key) {
    case Qt::Key_F12: RefreshItems(true); return;
    case Qt::Key_F11: setSearchMode(!m_searchMode); return;
    case Qt::Key_F10: ShowMultiSelectDialog(); return;
    case Qt::Key_Up:
    case Qt::Key_Down:
        // Up and Down do not step the value: releasing them opens the list.
        if (!isDroppedDown()) return;
        break;
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
        // Deleting the fully selected text while the list is closed clears the choice to null. In
        // search mode or with the list open the key edits as usual.
        if (!m_searchMode && !isDroppedDown() && !text().isEmpty() && selectedText() == text()) {
            m_value = QString();
            setItemIndex(-1);
            updateHint();
            notifyIfChanged();
            return;
        }
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!isDroppedDown()) {
            // The key is consumed in either case and, as Qt accepts key events by default, does
            // not travel on to the parent, such as a dialog with a default button.
            if (!insideItemView(this)) focusNextChild();
            return;
        }
        break;
    default: break;
    }
    TwwKeyCombo::keyPressEvent(event);
}

// The search runs on release, when the base class has already put the typed character into the
// text.
void TvqLookUpComboBox2::keyReleaseEvent(QKeyEvent* event)
{
    TwwKeyCombo::keyReleaseEvent(event);
    const int key = event->key();
    if (key == Qt::Key_Up || key == Qt::Key_Down) {
        if (!isDroppedDown() && bind()) {
            setDropDownCount(std::max(1, std::min<int>(int(Items().size()), kMaxRows)));
            DropDown();
        }
        return;
    }
    // The release of F11 follows the press that switched the mode on and must not start a search;
    // the other keys listed here are not search input.
    if (!m_searchMode || key == Qt::Key_F11 || key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape
        || key == Qt::Key_Tab)
        return;
    const QString typed = text();
    // setSearchMode() clears m_lastKeyUpText, so releasing a key that typed nothing into the empty
    // field starts no search.
    if (typed != m_lastKeyUpText || key == Qt::Key_Backspace) runSearch();
    m_lastKeyUpText = typed;
}

void TvqLookUpComboBox2::SetDesignMode(bool on)
{
    if (AllowCurrentUser == on) return;
    AllowCurrentUser = on;
    // Items not yet built need no work, since fillItems() reads AllowCurrentUser when it runs.
    if (!m_itemsBuilt) return;
    const QString value = m_value;
    const QStringList chosen = m_chosenKeys;
    fillItems();
    // A multiple choice goes back through SetValues() with its keys, because its marker value
    // alone does not say which rows were chosen.
    if (value == MultiChoiceKey) SetValues(chosen.join(u','));
    else SetValue(value);
}

// Remembers the choice, reads the code again, rebuilds view, index and items, and sets the choice
// anew. A single key that has disappeared is thereby dropped and announced. A caller's dataset is
// not reloaded, only cloned again.
void TvqLookUpComboBox2::RefreshItems(bool drop)
{
    const QString value = m_value;
    const QStringList chosen = m_chosenKeys;
    const bool multi = value == MultiChoiceKey;
    CloseUp(false);
    if (TCodeTableDispatch* dispatch = CodeTableDispatch(); !m_listDataSet && dispatch && !m_dispatchCode.isEmpty())
        dispatch->RefreshCodeDataSet(m_dispatchCode);
    m_view.reset();
    m_multiItem.clear();
    if (!bind()) return;
    fillItems();
    // The search starts over with an empty text, while m_value is kept for when the mode ends.
    if (m_searchMode) {
        setItems(QStringList{m_nullText});
        setText(QString());
    } else if (multi) {
        SetValues(chosen.join(u','));
    } else {
        SetValue(value);
    }
    setDropDownCount(std::max(1, std::min<int>(int(Items().size()), kMaxRows)));
    if (drop) DropDown();
}

bool TvqLookUpComboBox2::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == panel() && event->type() == QEvent::Show) showCurrentUserButton();
    return TwwKeyCombo::eventFilter(watched, event);
}

void TvqLookUpComboBox2::showCurrentUserButton()
{
    if (!isStaffCode()) {
        if (m_currentUserButton) m_currentUserButton->hide();
        return;
    }
    // Created the first time the panel opens for a staff code and then reused. The panel's bar is
    // its Qt parent and deletes it; the QPointer then turns null.
    if (!m_currentUserButton) {
        auto* b = new QToolButton(panel()->bar());
        b->setObjectName(QStringLiteral("btnCurrentUser"));
        b->setText(QStringLiteral("本人"));
        b->setAutoRaise(true);
        b->setFocusPolicy(Qt::NoFocus);
        b->setFixedSize(30, 19);
        b->setStyleSheet(panel()->refreshButton()->styleSheet());
        connect(b, &QToolButton::clicked, this, [this] {
            CloseUp(false);
            // SetValues() decides between the placeholder and the operator's actual number, so the
            // button also works where the placeholder is not offered.
            SetValues(CurrentUserKey);
        });
        m_currentUserButton = b;
    }
    const QString me = OperatorEmpNo();
    // Without AllowCurrentUser the button needs an empty filter and an operator whose number is
    // found in the index.
    const bool shown = AllowCurrentUser || (m_filter.isEmpty() && !me.isEmpty() && m_index.indexOfKey(me) >= 0);
    QToolButton* refresh = panel()->refreshButton();
    // The button sits one pixel right of the refresh button. With that one at x 2 and 40 wide it
    // lands at 43, and being 30 wide it needs a panel of at least 74, to which a narrower panel is
    // widened.
    m_currentUserButton->move(refresh->isVisible() ? refresh->x() + refresh->width() + 1 : 1, refresh->y());
    m_currentUserButton->setVisible(shown);
    if (shown && panel()->width() < m_currentUserButton->x() + m_currentUserButton->width() + 1)
        panel()->resize(m_currentUserButton->x() + m_currentUserButton->width() + 1, panel()->height());
}

// --- selection dialog ----------------------------------------------------------------

void TvqLookUpComboBox2::ShowMultiSelectDialog(bool show)
{
    const auto prepare = [this] {
        bind();
        // The multiple-choice dialog of the code; a code without one of its own gets the plain one.
        const QString own = TPickerClasses::OwnClass(m_dispatchCode, TPickAsker::LookupCombo, m_filter);
        const QString fallback = TPickerClasses::DefaultClass(TPickAsker::LookupCombo);
        // The dialog is reused while code and picker class match; a change of filter can change
        // the class and so replace it.
        if (!isLookupDialogFor(m_dialog, m_dispatchCode, own.isEmpty() ? fallback : own)) {
            delete m_dialog;
            m_dialog = createLookupSelectDialogFor(m_dispatchCode, own, fallback, this);
        }
        TLookupSelectRequest& r = m_dialog->request;
        // The request is built from scratch on each call, so that nothing from an earlier choice,
        // filter or limit remains in it.
        r = TLookupSelectRequest{};
        r.dispatchCode = m_dispatchCode;
        r.pickerClass = createdPickerClass(m_dialog);
        // Borrowed from the combo: the pointer holds only until m_view is reset, which is why each
        // preparation sets it again. It is null if binding failed.
        r.source = m_view.get();
        r.keyField = QStringLiteral("id");
        r.codeField = QStringLiteral("code");
        r.nameField = QStringLiteral("name");
        if (m_filtered && !m_filter.trimmed().isEmpty()) r.condition = m_filter;
        r.markedIds = m_limit.keys();
        r.selectedIds = m_value == MultiChoiceKey ? m_chosenKeys
                        : m_value.isEmpty()       ? QStringList{}
                                                  : QStringList{m_value};
        r.showStopItems = IfShowStop;
        r.stopUseState = StopUseState;
        r.stopCheckCaption = CheckBoxText;
        r.title = lookupDialogTitle(m_dispatchCode);
        m_dialog->SelectedIds = r.selectedIds;
        m_dialog->Prepare();
    };
    // Preparation without showing runs outside the try block, so its errors reach the caller; in
    // the shown case they end in a message box.
    if (!show) {
        prepare();
        return;
    }
    try {
        prepare();
        CloseUp(false);
        if (m_dialog->exec() != QDialog::Accepted) return;
        const QStringList ids = parseKeyList(m_dialog->SelectedIds.join(u','));
        if (ids.isEmpty()) return; // a pick of nothing keeps the choice (it never means "all")
        // Search mode has to end first, or the new entry would not be put in the list and
        // showValue() would do nothing.
        if (m_searchMode) setSearchMode(false);
        removeMultiChoiceItem();
        // One picked row becomes an ordinary single choice, and the remains of an earlier multiple
        // choice are cleared.
        if (ids.size() == 1) {
            m_chosenKeys.clear();
            m_chosenNames.clear();
            m_hintText = AllText;
            SetValue(ids.first());
        } else {
            QStringList names = m_dialog->SelectedNames;
            // Names are trusted to belong to the ids only if the counts agree; otherwise they are
            // looked up in the combo's own index.
            if (names.size() != ids.size()) names = namesOf(ids);
            const QString hint = m_dialog->SelectedHint.isEmpty() ? hintOfNames(names) : m_dialog->SelectedHint;
            setMultiChoice(ids, names, hint);
            showValue(hasFocus());
            notifyIfChanged();
        }
        if (OnCloseUp) OnCloseUp(true);
    } catch (const std::exception& e) {
        messageBox(this, QString::fromUtf8(e.what()), captionError(), MB_OK | MB_ICONERROR);
    }
}

// Prepares the dialog for the present choice on each call, so the result follows changes made
// since the last one. The dataset is the dialog's, not the caller's.
TDataSet* TvqLookUpComboBox2::GetSelectDataSet()
{
    ShowMultiSelectDialog(false);
    return m_dialog ? m_dialog->ResultDataSet() : nullptr;
}

QString TvqLookUpComboBox2::GetSelectKeyField() { return QStringLiteral("ID"); }

QString TvqLookUpComboBox2::GetSelectCondition(const QString& field)
{
    ShowMultiSelectDialog(false);
    return m_dialog ? m_dialog->SelectedCondition(field) : QString();
}

} // namespace orvia
