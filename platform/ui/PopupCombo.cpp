/*
 * A line edit with its own drop-down panel, which lists history texts and items and can carry a
 * bar of three buttons. The items are kept in the combo and copied into the list's rows only when
 * needed: changes set m_rowsStale, and fillRows builds the rows as top history, items, bottom
 * history. Row numbers and item numbers therefore differ, and itemOfRow and rowOfItem translate
 * between them. The panel takes no focus, so keys reach the combo's keyPressEvent, which moves the
 * list's current row. DropDown remembers the text, and CloseUp either takes the current row or
 * puts that text back; typed or chosen texts then enter the history through addEnteredText.
 */
#include "platform/ui/PopupCombo.h"

#include "platform/core/Settings.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QVBoxLayout>

namespace orvia {

namespace {
constexpr int kBarHeight = 21;
constexpr int kButtonWidth = 58;
constexpr int kMaxPanelWidth = 400;
constexpr int kMinPanelWidth = 120;

// An item may hold two parts separated by the first tab: "One\t1" gives "One" here and "1" from
// secondPart. Without a tab the whole item is the first part and the second is empty.
QString firstPart(const QString& item)
{
    const int tab = item.indexOf(QLatin1Char('\t'));
    return tab < 0 ? item : item.left(tab);
}

QString secondPart(const QString& item)
{
    const int tab = item.indexOf(QLatin1Char('\t'));
    return tab < 0 ? QString() : item.mid(tab + 1);
}

// A small down-pointing triangle for the drop button.
QIcon dropArrowIcon()
{
    QPixmap pixmap(12, 12);
    // A new pixmap has undefined content, so it is cleared before the triangle is drawn.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(80, 80, 80));
    p.drawPolygon(QPolygonF({QPointF(2, 4), QPointF(10, 4), QPointF(6, 9)}));
    return QIcon(pixmap);
}

QToolButton* barButton(QWidget* bar, const QString& caption, const char* name)
{
    auto* b = new QToolButton(bar);
    b->setObjectName(name);
    b->setText(caption);
    b->setAutoRaise(true);
    // A button that took the focus would make the combo lose it, and focusOutEvent would close the
    // list before the click arrived.
    b->setFocusPolicy(Qt::NoFocus);
    b->setFixedSize(kButtonWidth, 19);
    b->setStyleSheet("QToolButton { color: navy; }");
    return b;
}
} // namespace

// The reset makes the view forget its current row, so whoever refills the rows has to set it
// again, as DropDown does after its ensureRows calls.
void TPopupRows::setRows(const QStringList& top, const QStringList& items, const QStringList& bottom)
{
    beginResetModel();
    m_top = top;
    m_items = items; // shared, not copied
    m_bottom = bottom;
    endResetModel();
}

// With 2 top rows and 5 items, rows 2 to 6 give items 0 to 4, while rows 0, 1 and anything from 7
// on give -1. Callers use -1 to recognise a history row.
int TPopupRows::itemOfRow(int row) const
{
    const int item = row - topCount();
    return item >= 0 && item < m_items.size() ? item : -1;
}

QVariant TPopupRows::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const int row = index.row();
    const int item = itemOfRow(row);
    if (role == Qt::SizeHintRole) {
        int height = m_combo->rowHeight();
        if (m_combo->Style() == TPopupCombo::TComboStyle::csOwnerDrawVariable && m_combo->OnMeasureItem && item >= 0)
            m_combo->OnMeasureItem(item, height);
        return QSize(0, height);
    }
    if (role != Qt::DisplayRole)
        return {};
    // History rows return their stored text as it is; only items pass through rowText to pick the
    // part to show. With 2 top rows and 5 items, row 7 is the first bottom text.
    if (row < topCount())
        return m_top[row];
    if (item >= 0)
        return m_combo->rowText(m_items[item]);
    return m_bottom[row - topCount() - int(m_items.size())];
}

namespace {

// Draws the rows the combo draws itself (owner-draw styles, two columns) and
// the line under the history rows on top.
class TPopupRowDelegate : public QStyledItemDelegate {
public:
    TPopupRowDelegate(TPopupCombo* combo, TPopupList* list) : QStyledItemDelegate(list), m_combo(combo), m_list(list) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const int row = index.row();
        const int item = m_list->rows()->itemOfRow(row);
        const bool selected = option.state & QStyle::State_Selected;
        // The form's drawing knows item numbers only, so history rows are left to the branches
        // below.
        if (m_combo->IsOwnerDrawStyle() && m_combo->OnDrawItem && item >= 0) {
            if (!selected) painter->fillRect(option.rect, option.palette.base());
            else painter->fillRect(option.rect, option.palette.highlight());
            // Caught here so that an exception of the form's handler does not travel through Qt's
            // painting code.
            try {
                m_combo->OnDrawItem(*painter, item, option.rect, selected);
            } catch (...) {
                // A failing drawing leaves the row empty.
            }
        } else if (m_combo->TwoColumnDisplay) {
            painter->fillRect(option.rect, selected ? option.palette.highlight() : option.palette.base());
            painter->setPen(selected ? option.palette.highlightedText().color() : option.palette.text().color());
            // Without a set width the columns share the row equally: in a row 200 wide the second
            // text starts 101 pixels from the left edge.
            const int first = m_combo->Column1Width > 0 ? m_combo->Column1Width : option.rect.width() / 2;
            const QString text = index.data().toString();
            // The list shows the first part with MapList and otherwise the second part if there is
            // one, so the lookup fetches the opposite part. A history text that matches no item
            // leaves the second column blank.
            const QString other = m_combo->MapList() ? m_combo->DisplayToValue(text) : m_combo->ValueToDisplay(text);
            const QRect r = option.rect;
            painter->drawText(QRect(r.left() + 1, r.top() + 1, first - 1, r.height() - 1), Qt::AlignLeft | Qt::AlignTop, text);
            painter->drawText(QRect(r.left() + first + 1, r.top() + 1, r.width() - first - 1, r.height() - 1),
                              Qt::AlignLeft | Qt::AlignTop, other);
        } else {
            QStyledItemDelegate::paint(painter, option, index);
        }
        const int top = m_list->rows()->topCount();
        if (top > 0 && row == top - 1) {
            painter->save();
            painter->setPen(option.palette.color(QPalette::Dark));
            painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
            painter->restore();
        }
    }

private:
    TPopupCombo* m_combo;
    TPopupList* m_list;
};

QString historyPath(const QString& key)
{
    return QStringLiteral("\\Software\\Karvo\\History\\") + key + u'\\';
}

} // namespace

// Without a key the history exists only in memory, and Save is a no-op as well. With a key,
// loading replaces Texts, so additions not saved before are lost.
void THistoryList::Load()
{
    if (Key.isEmpty())
        return;
    Texts = Settings::instance().value(historyPath(Key), u"Items").toStringList();
}

void THistoryList::Save() const
{
    if (Key.isEmpty())
        return;
    Settings::instance().setValue(historyPath(Key), u"Items", Texts);
    Settings::instance().sync();
}

TPopupList::TPopupList(const TPopupCombo* combo, QWidget* parent) : QListView(parent), m_rows(new TPopupRows(combo, this))
{
    setModel(m_rows);
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
}

int TPopupList::currentRow() const
{
    const QModelIndex at = currentIndex();
    return at.isValid() ? at.row() : -1;
}

// Any row out of range, -1 included, means no choice. Both the current index and the selection are
// cleared, since CloseUp reads the one and the operator sees the other.
void TPopupList::setCurrentRow(int row)
{
    if (row < 0 || row >= count()) {
        setCurrentIndex(QModelIndex());
        clearSelection();
        return;
    }
    const QModelIndex at = m_rows->index(row);
    setCurrentIndex(at);
    scrollTo(at);
}

QString TPopupList::rowText(int row) const { return m_rows->data(m_rows->index(row), Qt::DisplayRole).toString(); }

QRect TPopupList::visualItemRect(int row) const { return visualRect(m_rows->index(row)); }

// Made as a tool-tip window that neither activates nor accepts focus, so the text cursor stays in
// the combo while the list is open. The combo is its parent and deletes it.
TPopupPanel::TPopupPanel(TPopupCombo* combo)
    : QFrame(combo, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus)
{
    setObjectName("PopupPanel");
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    setFrameShape(QFrame::Box);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(0);
    m_list = new TPopupList(combo, this);
    // The panel is as high as its rows ask (a scroll area would claim more for a short list).
    m_list->setMinimumHeight(1);
    m_list->setObjectName("PopupList");
    m_list->setFocusPolicy(Qt::NoFocus);
    m_list->setFrameShape(QFrame::NoFrame);
    layout->addWidget(m_list, 1);
    m_bar = new QWidget(this);
    m_bar->setObjectName("PopupBar");
    m_bar->setFixedHeight(kBarHeight);
    m_bar->setAutoFillBackground(true);
    m_bar->setStyleSheet("QWidget#PopupBar { background: white; border-top: 1px solid #c0c0c0; }");
    m_new = barButton(m_bar, QStringLiteral("新增"), "btnNew");
    m_query = barButton(m_bar, QStringLiteral("查询"), "btnQuery");
    m_refresh = barButton(m_bar, QStringLiteral("刷新"), "btnRefresh");
    layout->addWidget(m_bar);
}

TPopupCombo::TPopupCombo(QWidget* parent) : QLineEdit(parent)
{
    auto* drop = addAction(dropArrowIcon(), QLineEdit::TrailingPosition);
    drop->setObjectName("DropButton");
    connect(drop, &QAction::triggered, this, [this] {
        if (isDroppedDown())
            CloseUp(true);
        else
            DropDown();
    });
    m_panel = new TPopupPanel(this);
    m_panel->hide();
    m_panel->list()->setItemDelegate(new TPopupRowDelegate(this, m_panel->list()));
    // An interval, not calendar time.
    Clock = [] {
        // Shared by all combos and started at the first call. listSearch uses only differences
        // between two readings, so the starting point does not matter.
        static QElapsedTimer since;
        if (!since.isValid()) since.start();
        return since.elapsed();
    };
    // textEdited fires for the operator's typing but not for setText, so values set by the program
    // do not end up in the history.
    connect(this, &QLineEdit::textEdited, this, [this] { m_modified = true; });
    connect(m_panel->list(), &QListView::clicked, this, [this](const QModelIndex& at) {
        // CloseUp takes the list's current row, so the clicked row must be made current first.
        m_panel->list()->setCurrentRow(at.row());
        CloseUp(true);
    });
    connect(m_panel->newButton(), &QToolButton::clicked, this, [this] {
        if (OnNewButtonClick)
            OnNewButtonClick();
    });
    connect(m_panel->queryButton(), &QToolButton::clicked, this, [this] {
        if (OnQueryButtonClick)
            OnQueryButtonClick();
    });
    connect(m_panel->refreshButton(), &QToolButton::clicked, this, [this] {
        if (OnRefurbishButtonClick)
            OnRefurbishButtonClick();
    });
}

// If the combo is destroyed while its list is open, the filter set by DropDown is still installed
// on the application. Removing one that is not installed has no effect.
TPopupCombo::~TPopupCombo() { qApp->removeEventFilter(this); }

void TPopupCombo::setStyle(TComboStyle style)
{
    m_style = style;
    for (auto* a : actions())
        if (a->objectName() == "DropButton")
            a->setVisible(style != TComboStyle::csSimple);
}

// Keeps the value, not the position. With MapList, text "Two" of "Two\t2" has value "2"; if the
// new items hold "Zwei\t2", the combo then shows "Zwei" with the new index. No valueChanged is
// emitted.
void TPopupCombo::setItems(const QStringList& items)
{
    // Must be read before the items are replaced, because a mapped text is looked up in the old
    // ones.
    const QString value = Value();
    m_items = items;
    if (m_sorted)
        m_items.sort(Qt::CaseInsensitive);
    // The list's rows are made when they are shown, not for every change of the items.
    m_rowsStale = true;
    if (isDroppedDown())
        fillRows();
    m_itemIndex = -1;
    if (!value.isEmpty())
        setValue(value);
}

// Switching sorting off leaves the items in their present order; the order from before sorting is
// not kept.
void TPopupCombo::setSorted(bool sorted)
{
    m_sorted = sorted;
    if (sorted)
        setItems(m_items);
}

int TPopupCombo::rowHeight() const
{
    return m_itemHeight > 0 ? m_itemHeight : QFontMetrics(font()).height() + 2;
}

// "One\t1" reads "One" with MapList and "1" without it; an item with no second part shows its
// first in both modes.
QString TPopupCombo::rowText(const QString& item) const
{
    if (m_mapList)
        return firstPart(item);
    const QString second = secondPart(item);
    return second.isEmpty() ? firstPart(item) : second;
}

// Ignores case, unlike ValueToDisplay, and the first matching item wins. A text that no item has
// gives an empty value with MapList, but stays its own value otherwise.
QString TPopupCombo::DisplayToValue(const QString& text) const
{
    if (!m_mapList && !TwoColumnDisplay)
        return text;
    for (const auto& item : m_items)
        if (firstPart(item).compare(text, Qt::CaseInsensitive) == 0)
            return secondPart(item);
    return m_mapList ? QString() : text;
}

QString TPopupCombo::ValueToDisplay(const QString& value) const
{
    if (!m_mapList && !TwoColumnDisplay)
        return value;
    for (const auto& item : m_items)
        if (secondPart(item) == value)
            return firstPart(item);
    return {};
}

// Compares with what the rows show, not with the whole item, and returns the first match. History
// rows are not searched; findRow covers those.
int TPopupCombo::FindItem(const QString& text) const
{
    for (int i = 0; i < m_items.size(); ++i)
        if (rowText(m_items[i]).compare(text, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QString TPopupCombo::Value() const
{
    if (m_style == TComboStyle::csDropDown && text().isEmpty())
        return {};
    return DisplayToValue(text());
}

// Sets the text without emitting valueChanged. With MapList an unknown value empties the text.
// Without it, csDropDown keeps any value as free text, while the other styles accept only a value
// that a row shows.
void TPopupCombo::setValue(const QString& value)
{
    if (m_mapList) {
        const QString display = ValueToDisplay(value);
        // An empty value may legitimately match an item whose second part is empty, as in
        // "None\t", so only a non-empty value without a display text counts as unknown.
        m_itemIndex = display.isEmpty() && !value.isEmpty() ? -1 : FindItem(display);
        setText(m_itemIndex < 0 ? QString() : display);
    } else {
        m_itemIndex = value.isEmpty() ? -1 : FindItem(value);
        if (m_style == TComboStyle::csDropDown)
            setText(value);
        else
            setText(m_itemIndex < 0 ? QString() : rowText(m_items[m_itemIndex]));
    }
    // Stale rows no longer match the item numbers, so the list is left alone; DropDown picks the
    // current row after filling it.
    if (!m_rowsStale)
        m_panel->list()->setCurrentRow(m_panel->list()->rows()->rowOfItem(m_itemIndex));
}

// An index out of range clears the choice and the text. This is the silent setter; choose() wraps
// it and emits valueChanged when the text changed.
void TPopupCombo::setItemIndex(int index)
{
    if (index < -1 || index >= m_items.size())
        index = -1;
    m_itemIndex = index;
    setText(index < 0 ? QString() : rowText(m_items[index]));
    if (!m_rowsStale)
        m_panel->list()->setCurrentRow(m_panel->list()->rows()->rowOfItem(index));
}

void TPopupCombo::fillRows()
{
    QStringList top, bottom;
    if (m_history.Enabled) {
        const QStringList& texts = m_history.Texts;
        if (m_history.MRUEnabled) {
            // Newest first: the last n texts, each put before the first row.
            const qsizetype shown = m_history.MRUMaxSize > 0 ? std::min<qsizetype>(texts.size(), m_history.MRUMaxSize) : texts.size();
            // Texts keeps the oldest first, so it is read from the end: with a, b, c and a maximum
            // of 2 the top rows are c and b. The limit affects what is shown, not what is stored.
            for (qsizetype i = texts.size() - 1; i >= texts.size() - shown; --i) top << texts[i];
        } else {
            // Without MRU the history only completes the list, so texts that already appear as an
            // item or differ merely in case are skipped.
            for (const QString& t : texts)
                if (FindItem(t) < 0 && !bottom.contains(t, Qt::CaseInsensitive)) bottom << t;
            if (m_sorted) bottom.sort(Qt::CaseInsensitive);
        }
    }
    m_panel->list()->rows()->setRows(top, m_items, bottom);
    m_rowsStale = false;
}

int TPopupCombo::findRow(const QString& text) const
{
    const TPopupList* list = m_panel->list();
    for (int row = 0; row < list->count(); ++row)
        if (list->rowText(row).compare(text, Qt::CaseInsensitive) == 0) return row;
    return -1;
}

void TPopupCombo::LoadHistory()
{
    m_history.Load();
    m_rowsStale = true;
}

// Texts are trimmed and compared with case. With `move`, entering a again turns a, b, c into b, c,
// a, which makes it the newest. The handler can refuse new texts only, and saving is left to the
// caller.
void TPopupCombo::AddHistoryItem(const QString& textIn, bool move)
{
    const QString text = textIn.trimmed();
    if (text.isEmpty())
        return;
    const qsizetype at = m_history.Texts.indexOf(text);
    if (at < 0) {
        bool accept = true;
        if (OnAddHistoryItem) OnAddHistoryItem(text, accept);
        if (!accept) return;
        m_history.Texts << text;
    } else if (move) {
        m_history.Texts.move(at, m_history.Texts.size() - 1);
    }
    m_rowsStale = true;
    if (isDroppedDown()) fillRows();
}

void TPopupCombo::ClearHistory()
{
    m_history.Texts.clear();
    m_history.Save();
    m_rowsStale = true;
}

void TPopupCombo::RemoveItem(const QString& text, bool alsoHistory)
{
    if (alsoHistory) {
        m_history.Texts.removeAll(text);
        m_history.Save();
    }
    const int item = FindItem(text);
    if (item >= 0) {
        m_items.removeAt(item);
        // Keeps the index on the same item: with index 3, removing item 1 makes it 2. Removing the
        // chosen item itself clears the index but leaves the text in the edit.
        if (m_itemIndex == item) m_itemIndex = -1;
        else if (m_itemIndex > item) --m_itemIndex;
    }
    m_rowsStale = true;
    if (isDroppedDown()) fillRows();
}

// Runs on Enter, on leaving the combo and after a choice from the list. Clearing m_modified at the
// end keeps one entry from being stored again by the next of these.
void TPopupCombo::addEnteredText()
{
    if (!m_history.Enabled || !m_modified)
        return;
    AddHistoryItem(text(), true);
    m_history.Save();
    m_modified = false;
}

void TPopupCombo::ensureRows()
{
    if (m_rowsStale)
        fillRows();
}

bool TPopupCombo::isDroppedDown() const { return m_panel && m_panel->isVisible(); }

void TPopupCombo::DropDown()
{
    if (isDroppedDown() || m_style == TComboStyle::csSimple)
        return;
    // The rows are made afresh: the history may have changed since.
    if (m_history.Enabled)
        m_rowsStale = true;
    // The rows must be current before the handler runs. The panel is still hidden then, so a
    // handler that calls setItems only marks them stale, and the second call rebuilds them.
    ensureRows();
    if (OnDropDown) {
        OnDropDown();
        ensureRows(); // the handler may have changed the items
    }
    // The handler above has been called even so, which lets a form react to the drop-down in its
    // own way.
    if (DisableDropDownList)
        return;
    auto* list = m_panel->list();
    list->setFont(font());
    // An empty list still gets the height of one row. Three rows of 18 pixels make the list 3 * 18
    // + 4 = 58 high.
    const int rows = std::min<int>(std::max<int>(list->count(), 1), m_dropDownCount);
    const int listHeight = rows * rowHeight() + 4;

    // The bar's buttons stand side by side from the left, as far as shown.
    int x = 1;
    for (auto* b : {m_panel->newButton(), m_panel->queryButton(), m_panel->refreshButton()}) {
        const bool shown = b == m_panel->newButton() ? ShowNewItem : b == m_panel->queryButton() ? ShowQueryItem : ShowRefreshItem;
        b->setVisible(shown);
        if (shown) {
            b->move(x, 1);
            x += b->width() + 1;
        }
    }
    x += 2;
    const bool barShown = ShowNewItem || ShowQueryItem || ShowRefreshItem;
    m_panel->bar()->setVisible(barShown);
    const int barHeight = barShown ? kBarHeight : 0;
    // The width follows the combo and the set drop-down width within 120 to 400 pixels, so a combo
    // 500 wide gets a panel of 400. The bar may widen it: three buttons need 1 + 3 * 59 + 2 = 180.
    int panelWidth = std::min(kMaxPanelWidth, std::max(m_dropDownWidth, std::max(width(), kMinPanelWidth)));
    if (barShown)
        panelWidth = std::max(panelWidth, x);

    list->setCurrentRow(text().isEmpty() ? -1 : findRow(text()));
    m_searchText.clear();
    QPoint at = mapToGlobal(QPoint(0, height()));
    const int panelHeight = listHeight + barHeight;
    const QRect work = screen() ? screen()->availableGeometry() : QRect(0, 0, 4096, 4096);
    // A panel that would pass the bottom of the screen opens above the combo, and one that would
    // pass the right edge is aligned with the combo's right side.
    if (at.y() + panelHeight > work.bottom())
        at.setY(mapToGlobal(QPoint(0, 0)).y() - panelHeight);
    if (at.x() + panelWidth > work.right())
        at.setX(mapToGlobal(QPoint(width(), 0)).x() - panelWidth - 1);
    m_panel->setGeometry(at.x(), at.y(), panelWidth, panelHeight);
    // CloseUp puts this text back on Escape and compares with it to decide whether the value
    // changed.
    m_textAtOpen = text();
    m_panel->show();
    m_panel->raise();
    qApp->installEventFilter(this);
    // An editable text (free text, or a list-only one that completes) is
    // selected whole, so that typing replaces it.
    if ((AllowsFreeText() || (m_style == TComboStyle::csDropDownList && ShowMatchText)) && !m_autoDropping)
        selectAll();
}

void TPopupCombo::CloseUp(bool accept)
{
    if (!isDroppedDown())
        return;
    // With the filter removed and the panel hidden first, isDroppedDown() is already false when
    // handlers run, so a nested CloseUp returns at once.
    qApp->removeEventFilter(this);
    const int row = m_panel->list()->currentRow();
    m_panel->hide();
    // Accepting without a current row, or in a read-only combo, leaves the text as it stands. That
    // keeps free text which matches no row.
    if (accept && !isReadOnly() && row >= 0) {
        const int item = m_panel->list()->rows()->itemOfRow(row);
        if (item >= 0) {
            setItemIndex(item);
        } else {
            // A history text: the item showing it, if any, else the text itself.
            const QString chosen = m_panel->list()->rowText(row);
            m_itemIndex = FindItem(chosen);
            setText(chosen);
        }
        if (text() != m_textAtOpen) {
            m_modified = true;
            // Stores the text before the signal, so that listeners find it in the history already.
            addEnteredText();
            Q_EMIT valueChanged();
        }
    } else if (!accept) {
        setText(m_textAtOpen); // the rows walked through are not taken
    }
    if (OnCloseUp)
        OnCloseUp(accept);
}

void TPopupCombo::choose(int index)
{
    const QString before = text();
    setItemIndex(index);
    if (text() != before)
        Q_EMIT valueChanged();
}

// Without a current row, moving down starts at the first and moving up at the last. Steps stop at
// the ends: in a list of 5, row 3 plus a page of 8 gives row 4. An open list walks history rows
// too and only previews the text, and valueChanged waits for CloseUp; a closed one steps through
// items and emits it at once.
void TPopupCombo::moveSelection(int delta)
{
    const int count = int(m_items.size());
    if (count == 0)
        return;
    int row = isDroppedDown() ? m_panel->list()->currentRow() : m_itemIndex;
    row = row < 0 ? (delta > 0 ? 0 : count - 1) : std::clamp(row + delta, 0, count - 1);
    if (isDroppedDown()) {
        TPopupList* list = m_panel->list();
        int at = list->currentRow();
        at = at < 0 ? (delta > 0 ? 0 : list->count() - 1) : std::clamp(at + delta, 0, list->count() - 1);
        list->setCurrentRow(at);
        setText(list->rowText(at));
        if (AllowsFreeText())
            selectAll();
    } else {
        choose(row);
    }
}

void TPopupCombo::selectByTyping(const QString& typed)
{
    // The next row after the current one that begins with the typed text.
    const int count = int(m_items.size());
    // Goes round once and ends at the starting item. With Apple, Avocado, Banana and Apple chosen
    // in a closed combo, "a" picks Avocado and another "a" returns to Apple. An index of -1 makes
    // the search begin at item 0.
    for (int step = 1; step <= count; ++step) {
        const int row = (std::max(m_itemIndex, -1) + step) % count;
        if (rowText(m_items[row]).startsWith(typed, Qt::CaseInsensitive)) {
            if (isDroppedDown()) {
                m_panel->list()->setCurrentRow(m_panel->list()->rows()->rowOfItem(row));
                setText(rowText(m_items[row]));
            } else {
                choose(row);
            }
            return;
        }
    }
}

// True means the key is used up, false that the edit should handle it. A list-only combo therefore
// answers true even without a match, which keeps the text on an existing row.
bool TPopupCombo::completeTyping(QKeyEvent* event)
{
    const QString typed = event->text();
    if (!ShowMatchText || typed.isEmpty() || !typed.at(0).isPrint())
        return false;
    // The text the key would make; it completes only when it is typed at the end.
    const int start = hasSelectedText() ? selectionStart() : cursorPosition();
    const int end = hasSelectedText() ? start + int(selectedText().size()) : start;
    const QString made = text().left(start) + typed + text().mid(end);
    if (made == text() || end < text().size())
        return m_style == TComboStyle::csDropDownList;
    for (int row = 0; row < m_items.size(); ++row) {
        const QString shown = rowText(m_items[row]);
        if (!shown.startsWith(made, Qt::CaseInsensitive))
            continue;
        if (isDroppedDown()) {
            m_panel->list()->setCurrentRow(m_panel->list()->rows()->rowOfItem(row));
            setText(shown);
        } else {
            choose(row);
        }
        // Selects just the added part, so the next key replaces it. Typing "n" after "Ba" shows
        // "Banana" with "ana" selected, and a further "a" makes "Bana", which matches again.
        setSelection(int(made.size()), int(shown.size() - made.size()));
        return true;
    }
    // A list-only combo takes no text that begins no row.
    return m_style == TComboStyle::csDropDownList;
}

// In a list-only combo these keys empty the whole choice or do nothing; they do not shorten the
// text. With ShowMatchText the whole text must be selected, otherwise the list must be closed and
// Cut does not count.
bool TPopupCombo::clearKey(QKeyEvent* event)
{
    const int key = event->key();
    const bool cut = event->matches(QKeySequence::Cut);
    if (m_style != TComboStyle::csDropDownList || (key != Qt::Key_Delete && key != Qt::Key_Backspace && !cut))
        return false;
    const bool whole = !text().isEmpty() && selectedText() == text();
    if (AllowClearKey && (ShowMatchText ? whole : !isDroppedDown() && !cut)) {
        // An open list would hand its current row back on CloseUp, so that row is cleared along
        // with the text.
        if (isDroppedDown())
            m_panel->list()->setCurrentRow(-1);
        choose(-1);
    }
    return true;
}

// A cell editor lies inside the view's viewport, so all ancestors are checked and not just the
// parent.
bool TPopupCombo::insideGrid() const
{
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (qobject_cast<QAbstractItemView*>(w))
            return true;
    return false;
}

// Keys pass through stages, and the first that uses one ends it: list navigation or opening,
// clearing, completion, search in the open list, letter selection for combos without free text,
// and last the line edit. The order matters, because completion and search must see a key before
// the edit changes its text.
void TPopupCombo::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    const bool open = isDroppedDown();
    if (open) {
        switch (key) {
        case Qt::Key_Up: moveSelection(-1); return;
        case Qt::Key_Down: moveSelection(1); return;
        case Qt::Key_PageUp: moveSelection(-m_dropDownCount); return;
        case Qt::Key_PageDown: moveSelection(m_dropDownCount); return;
        case Qt::Key_Escape:
            m_searchText.clear();
            CloseUp(false);
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Take the choice and move on, unless a form already moved the
            // focus for this key or the combo edits a grid cell.
            CloseUp(true);
            // CloseUp stores only a row that changed the text; this call covers typed text that
            // matched no row.
            addEnteredText();
            if (hasFocus() && !insideGrid())
                focusNextChild();
            return;
        // Leaves the switch without returning, so the key carries on through the later stages
        // after the choice is taken.
        case Qt::Key_Tab: CloseUp(true); break;
        default: break;
        }
    } else {
        if ((key == Qt::Key_Down && (event->modifiers() & Qt::AltModifier)) || key == Qt::Key_F4) {
            DropDown();
            return;
        }
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            addEnteredText();
        // Inside a grid the arrows are not used here, so they do not change the value of the cell
        // being edited.
        if ((key == Qt::Key_Up || key == Qt::Key_Down) && !insideGrid()) {
            moveSelection(key == Qt::Key_Up ? -1 : 1);
            return;
        }
        const QString typed = event->text();
        if (AutoDropDown && !typed.isEmpty() && typed.at(0).isPrint() && !(event->modifiers() & Qt::AltModifier)) {
            // The key opens the list and is then typed into it.
            m_autoDropping = true;
            DropDown();
            m_autoDropping = false;
        }
    }
    if (clearKey(event) || completeTyping(event))
        return;
    if (isDroppedDown() && listSearch(event))
        return;
    if (!AllowsFreeText()) {
        // No free text: a printable key picks the next row beginning with it.
        const QString typed = event->text();
        if (!typed.isEmpty() && typed.at(0).isPrint()) {
            selectByTyping(typed);
            return;
        }
        // No paste, cut or deletion of a list-only text.
        if (event->matches(QKeySequence::Paste) || event->matches(QKeySequence::Cut) || key == Qt::Key_Backspace ||
            key == Qt::Key_Delete)
            return;
    }
    QLineEdit::keyPressEvent(event);
}

bool TPopupCombo::listSearch(QKeyEvent* event)
{
    // Free text goes into the edit and the list shows the row it begins;
    // owner-drawn rows are searched by the characters typed one after the
    // other. Other list-only combos step by the key's letter (below).
    const bool back = event->key() == Qt::Key_Backspace;
    const QString typed = event->text();
    const bool printable = !typed.isEmpty() && typed.at(0).isPrint();
    if (!(printable || back) || (!AllowsFreeText() && !IsOwnerDrawStyle()))
        return false;
    TPopupList* list = m_panel->list();
    QString search;
    if (IsOwnerDrawStyle()) {
        const qint64 now = Clock ? Clock() : 0;
        // Keys that follow each other within SearchPause build one search, so "b" and "a" look for
        // "ba". After a longer pause the "a" starts a new one.
        if (now - m_lastSearchKey > SearchPause) m_searchText.clear();
        m_lastSearchKey = now;
        if (back) m_searchText.chop(1);
        else m_searchText += typed;
        search = m_searchText;
    } else {
        // Works out the text the edit will hold after the key, since the key has not reached it
        // yet. Backspace at the end of "abc" searches for "ab"; with a selection only the selected
        // part goes.
        const int start = hasSelectedText() ? selectionStart() : cursorPosition();
        const int end = hasSelectedText() ? start + int(selectedText().size()) : start;
        if (back)
            search = hasSelectedText() ? text().left(start) + text().mid(end)
                                       : text().left(std::max(0, start - 1)) + text().mid(start);
        else
            search = text().left(start) + typed + text().mid(end);
    }
    int hit = -1;
    // Starts below the top history rows, so a search lands on an item or a bottom text. An empty
    // search finds nothing.
    for (int row = list->rows()->topCount(); row < list->count() && !search.isEmpty(); ++row)
        if (list->rowText(row).left(255).startsWith(search.left(255), Qt::CaseInsensitive)) {
            hit = row;
            break;
        }
    if (IsOwnerDrawStyle()) {
        if (hit >= 0) list->setCurrentRow(hit);
        return true;
    }
    // Clearing the row when nothing matches is what lets CloseUp keep the typed text; with a
    // match, closing takes the whole row.
    list->setCurrentRow(hit);
    if (back) {
        setText(search);
        setCursorPosition(int(search.size()));
        // setText does not fire textEdited, so the edit is marked by hand; otherwise the shortened
        // text would miss the history.
        m_modified = true;
        return true;
    }
    return false; // the edit takes the character
}

// Where no free text can be typed, a click anywhere in the combo opens the list, not just one on
// the arrow.
void TPopupCombo::mousePressEvent(QMouseEvent* event)
{
    QLineEdit::mousePressEvent(event);
    if (!AllowsFreeText() && !isDroppedDown())
        DropDown();
}

void TPopupCombo::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    if (m_history.Enabled)
        m_rowsStale = true;
}

// CloseUp returns at once when the list is closed, so typed text is entered separately.
void TPopupCombo::focusOutEvent(QFocusEvent* event)
{
    CloseUp(true);
    addEnteredText();
    QLineEdit::focusOutEvent(event);
}

void TPopupCombo::paintEvent(QPaintEvent* event)
{
    if (!IsOwnerDrawStyle() || !OnDrawItem) {
        QLineEdit::paintEvent(event);
        return;
    }
    // The kept item is drawn in the text area by the form's drawing.
    QPainter p(this);
    // The 20 pixels on the right stay free for the drop button: contents 200 wide leave 178 for
    // the drawing.
    const QRect area = contentsRect().adjusted(2, 1, -20, -1);
    p.fillRect(area, palette().base());
    if (m_itemIndex >= 0) {
        try {
            OnDrawItem(p, m_itemIndex, area, false);
        } catch (...) {
            // A failing drawing leaves the text area empty.
        }
    }
}

bool TPopupCombo::eventFilter(QObject* watched, QEvent* event)
{
    // A press outside the combo and its panel closes the list, taking the
    // choice, as leaving the combo does.
    if (event->type() == QEvent::MouseButtonPress && watched->isWidgetType() && isDroppedDown()) {
        auto* w = static_cast<QWidget*>(watched);
        // isAncestorOf covers only widgets in the same window, and the panel is a window of its
        // own although it is a child of the combo. It therefore needs its own test, or a click on
        // a row would count as outside.
        if (w != this && !isAncestorOf(w) && w != m_panel && !m_panel->isAncestorOf(w))
            CloseUp(true);
    }
    // The press is not swallowed, so the widget under the mouse still receives the click that
    // closed the list.
    return QLineEdit::eventFilter(watched, event);
}

} // namespace orvia
