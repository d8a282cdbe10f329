#include "platform/ui/PopupCombo.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace orvia {

namespace {
constexpr int kBarHeight = 21;
constexpr int kButtonWidth = 58;
constexpr int kMaxPanelWidth = 400;
constexpr int kMinPanelWidth = 120;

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
    b->setFocusPolicy(Qt::NoFocus);
    b->setFixedSize(kButtonWidth, 19);
    b->setStyleSheet("QToolButton { color: navy; }");
    return b;
}
} // namespace

void TPopupRows::setItems(const QStringList& items)
{
    beginResetModel();
    m_items = items; // shared, not copied
    endResetModel();
}

QVariant TPopupRows::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_items.size())
        return {};
    if (role == Qt::SizeHintRole)
        return QSize(0, m_combo->rowHeight());
    if (role != Qt::DisplayRole)
        return {};
    return m_combo->rowText(m_items[index.row()]);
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
    connect(m_panel->list(), &QListView::clicked, this, [this](const QModelIndex& at) {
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

TPopupCombo::~TPopupCombo() { qApp->removeEventFilter(this); }

void TPopupCombo::setStyle(TComboStyle style)
{
    m_style = style;
    for (auto* a : actions())
        if (a->objectName() == "DropButton")
            a->setVisible(style != TComboStyle::csSimple);
}

void TPopupCombo::setItems(const QStringList& items)
{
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

QString TPopupCombo::rowText(const QString& item) const
{
    if (m_mapList)
        return firstPart(item);
    const QString second = secondPart(item);
    return second.isEmpty() ? firstPart(item) : second;
}

QString TPopupCombo::DisplayToValue(const QString& text) const
{
    if (!m_mapList)
        return text;
    for (const auto& item : m_items)
        if (firstPart(item).compare(text, Qt::CaseInsensitive) == 0)
            return secondPart(item);
    return {};
}

QString TPopupCombo::ValueToDisplay(const QString& value) const
{
    if (!m_mapList)
        return value;
    for (const auto& item : m_items)
        if (secondPart(item) == value)
            return firstPart(item);
    return {};
}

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

void TPopupCombo::setValue(const QString& value)
{
    if (m_mapList) {
        const QString display = ValueToDisplay(value);
        m_itemIndex = display.isEmpty() && !value.isEmpty() ? -1 : FindItem(display);
        setText(m_itemIndex < 0 ? QString() : display);
    } else {
        m_itemIndex = value.isEmpty() ? -1 : FindItem(value);
        if (m_style == TComboStyle::csDropDown)
            setText(value);
        else
            setText(m_itemIndex < 0 ? QString() : rowText(m_items[m_itemIndex]));
    }
    if (!m_rowsStale)
        m_panel->list()->setCurrentRow(m_itemIndex);
}

void TPopupCombo::setItemIndex(int index)
{
    if (index < -1 || index >= m_items.size())
        index = -1;
    m_itemIndex = index;
    setText(index < 0 ? QString() : rowText(m_items[index]));
    if (!m_rowsStale)
        m_panel->list()->setCurrentRow(index);
}

void TPopupCombo::fillRows()
{
    m_panel->list()->rows()->setItems(m_items);
    m_rowsStale = false;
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
    ensureRows();
    if (OnDropDown) {
        OnDropDown();
        ensureRows(); // the handler may have changed the items
    }
    if (DisableDropDownList)
        return;
    auto* list = m_panel->list();
    list->setFont(font());
    const int rows = std::min<int>(std::max<int>(int(m_items.size()), 1), m_dropDownCount);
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
    int panelWidth = std::min(kMaxPanelWidth, std::max(m_dropDownWidth, std::max(width(), kMinPanelWidth)));
    if (barShown)
        panelWidth = std::max(panelWidth, x);

    list->setCurrentRow(text().isEmpty() ? -1 : FindItem(text()));
    QPoint at = mapToGlobal(QPoint(0, height()));
    const int panelHeight = listHeight + barHeight;
    const QRect work = screen() ? screen()->availableGeometry() : QRect(0, 0, 4096, 4096);
    if (at.y() + panelHeight > work.bottom())
        at.setY(mapToGlobal(QPoint(0, 0)).y() - panelHeight);
    if (at.x() + panelWidth > work.right())
        at.setX(mapToGlobal(QPoint(width(), 0)).x() - panelWidth - 1);
    m_panel->setGeometry(at.x(), at.y(), panelWidth, panelHeight);
    m_textAtOpen = text();
    m_panel->show();
    m_panel->raise();
    qApp->installEventFilter(this);
    if (m_style != TComboStyle::csDropDownList && !m_autoDropping)
        selectAll();
}

void TPopupCombo::CloseUp(bool accept)
{
    if (!isDroppedDown())
        return;
    qApp->removeEventFilter(this);
    const int row = m_panel->list()->currentRow();
    m_panel->hide();
    if (accept && !isReadOnly() && row >= 0) {
        setItemIndex(row);
        if (text() != m_textAtOpen)
            Q_EMIT valueChanged();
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

void TPopupCombo::moveSelection(int delta)
{
    const int count = int(m_items.size());
    if (count == 0)
        return;
    int row = isDroppedDown() ? m_panel->list()->currentRow() : m_itemIndex;
    row = row < 0 ? (delta > 0 ? 0 : count - 1) : std::clamp(row + delta, 0, count - 1);
    if (isDroppedDown()) {
        m_panel->list()->setCurrentRow(row);
        setText(rowText(m_items[row]));
        if (m_style != TComboStyle::csDropDownList)
            selectAll();
    } else {
        choose(row);
    }
}

void TPopupCombo::selectByTyping(const QString& typed)
{
    // The next row after the current one that begins with the typed text.
    const int count = int(m_items.size());
    for (int step = 1; step <= count; ++step) {
        const int row = (std::max(m_itemIndex, -1) + step) % count;
        if (rowText(m_items[row]).startsWith(typed, Qt::CaseInsensitive)) {
            if (isDroppedDown()) {
                m_panel->list()->setCurrentRow(row);
                setText(rowText(m_items[row]));
            } else {
                choose(row);
            }
            return;
        }
    }
}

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
            m_panel->list()->setCurrentRow(row);
            setText(shown);
        } else {
            choose(row);
        }
        setSelection(int(made.size()), int(shown.size() - made.size()));
        return true;
    }
    // A list-only combo takes no text that begins no row.
    return m_style == TComboStyle::csDropDownList;
}

bool TPopupCombo::clearKey(QKeyEvent* event)
{
    const int key = event->key();
    const bool cut = event->matches(QKeySequence::Cut);
    if (m_style != TComboStyle::csDropDownList || (key != Qt::Key_Delete && key != Qt::Key_Backspace && !cut))
        return false;
    const bool whole = !text().isEmpty() && selectedText() == text();
    if (AllowClearKey && (ShowMatchText ? whole : !isDroppedDown() && !cut)) {
        if (isDroppedDown())
            m_panel->list()->setCurrentRow(-1);
        choose(-1);
    }
    return true;
}

bool TPopupCombo::insideGrid() const
{
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (qobject_cast<QAbstractItemView*>(w))
            return true;
    return false;
}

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
        case Qt::Key_Escape: CloseUp(false); return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Take the choice and move on, unless a form already moved the
            // focus for this key or the combo edits a grid cell.
            CloseUp(true);
            if (hasFocus() && !insideGrid())
                focusNextChild();
            return;
        case Qt::Key_Tab: CloseUp(true); break;
        default: break;
        }
    } else {
        if ((key == Qt::Key_Down && (event->modifiers() & Qt::AltModifier)) || key == Qt::Key_F4) {
            DropDown();
            return;
        }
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
    if (m_style == TComboStyle::csDropDownList) {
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

void TPopupCombo::mousePressEvent(QMouseEvent* event)
{
    QLineEdit::mousePressEvent(event);
    if (m_style == TComboStyle::csDropDownList && !isDroppedDown())
        DropDown();
}

void TPopupCombo::focusOutEvent(QFocusEvent* event)
{
    CloseUp(true);
    QLineEdit::focusOutEvent(event);
}

bool TPopupCombo::eventFilter(QObject* watched, QEvent* event)
{
    // A press outside the combo and its panel closes the list, taking the
    // choice, as leaving the combo does.
    if (event->type() == QEvent::MouseButtonPress && watched->isWidgetType() && isDroppedDown()) {
        auto* w = static_cast<QWidget*>(watched);
        if (w != this && !isAncestorOf(w) && w != m_panel && !m_panel->isAncestorOf(w))
            CloseUp(true);
    }
    return QLineEdit::eventFilter(watched, event);
}

} // namespace orvia
