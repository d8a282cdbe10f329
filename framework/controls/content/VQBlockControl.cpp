/*
 * Builds a framed block from a title bar, a content panel and a bottom bar, and passes the user's
 * clicks on to its owner as callbacks. The content panel holds a text editor and, from the first
 * switch to List on, a list; switching the kind hides one and shows the other. List rows and
 * m_items run in parallel, so a row number indexes both. Mouse events of the labels, the bottom
 * bar and the list arrive through eventFilter, which also drives the timer behind the entry hints.
 * applyState repaints everything when the active state changes.
 */
#include "framework/controls/content/VQBlockControl.h"

#include "framework/controls/content/TRichEditEx.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QTextBlock>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>

namespace orvia {

namespace {

void paintBackground(QWidget* w, const QColor& color)
{
    // Window colours plain widgets, Base the editor and the list. Without the automatic fill a
    // plain child widget would show its parent's colour instead of its own.
    QPalette p = w->palette();
    p.setColor(QPalette::Window, color);
    p.setColor(QPalette::Base, color);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

// The 16 × 16 glyphs of the title buttons: one window, or two stacked.
QIcon titleGlyph(bool restore)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(QColor(60, 80, 130));
    if (restore) {
        painter.drawRect(5, 2, 8, 7);
        // The white fill hides the part of the back window that the front one covers. It is 9 by 8
        // because a one-pixel outline drawn as 8 by 7 covers one pixel more each way.
        painter.fillRect(3, 6, 9, 8, Qt::white);
        painter.drawRect(3, 6, 8, 7);
        painter.drawLine(3, 7, 11, 7);
    } else {
        painter.drawRect(2, 3, 11, 10);
        painter.drawLine(2, 4, 13, 4);
    }
    return QIcon(pixmap);
}

QToolButton* flatButton(QWidget* parent, const QString& name, const QString& hint)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setAutoRaise(true);
    b->setToolTip(hint);
    // Without focus on click, pressing a title button leaves the keyboard focus in the content.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

} // namespace

VQBlockControl::VQBlockControl(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("VQBlockControl"));
    resize(DefaultWidth, DefaultHeight);
    paintBackground(this, m_frameColor);
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(0);

    m_titleBar = new QWidget(this);
    m_titleBar->setObjectName(QStringLiteral("TitleBar"));
    m_titleBar->setFixedHeight(TitleBarHeight());
    paintBackground(m_titleBar, TitleColor);
    auto* titleLayout = new QHBoxLayout(m_titleBar);
    titleLayout->setContentsMargins(0, 0, 0, 0);
    titleLayout->setSpacing(0);
    m_captionPanel = new QWidget(m_titleBar);
    m_captionPanel->setObjectName(QStringLiteral("CaptionPanel"));
    auto* captionLayout = new QHBoxLayout(m_captionPanel);
    captionLayout->setContentsMargins(4, 0, 0, 0);
    m_captionLabel = new QLabel(m_captionPanel);
    m_captionLabel->setObjectName(QStringLiteral("CaptionLabel"));
    m_captionLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_captionLabel->installEventFilter(this);
    captionLayout->addWidget(m_captionLabel);
    titleLayout->addWidget(m_captionPanel, 1);
    m_buttonPanel = new QWidget(m_titleBar);
    m_buttonPanel->setObjectName(QStringLiteral("ButtonPanel"));
    titleLayout->addWidget(m_buttonPanel);
    const int top = (TitleBarHeight() - 16) / 2;
    m_maxButton = flatButton(m_buttonPanel, QStringLiteral("MaxButton"), QStringLiteral("最大化"));
    m_maxButton->setIcon(titleGlyph(false));
    m_maxButton->setGeometry(4, top, 16, 16);
    connect(m_maxButton, &QToolButton::clicked, this, [this] { DoMaximizeClick(); });
    m_restoreButton = flatButton(m_buttonPanel, QStringLiteral("RestoreButton"), QStringLiteral("还原"));
    m_restoreButton->setIcon(titleGlyph(true));
    m_restoreButton->setGeometry(4, top, 16, 16);
    m_restoreButton->hide();
    connect(m_restoreButton, &QToolButton::clicked, this, [this] { DoRestoreClick(); });
    m_settingsButton = flatButton(m_buttonPanel, QStringLiteral("SettingsButton"), QStringLiteral("设置显示内容"));
    m_settingsButton->setText(QStringLiteral("设置"));
    m_settingsButton->setGeometry(0, 0, 40, 20);
    m_settingsButton->hide();
    connect(m_settingsButton, &QToolButton::clicked, this, [this] { fire(OnSettingsClick); });
    layout->addWidget(m_titleBar);

    m_contentPanel = new QWidget(this);
    m_contentPanel->setObjectName(QStringLiteral("ContentPanel"));
    paintBackground(m_contentPanel, m_contentColor);
    auto* contentLayout = new QVBoxLayout(m_contentPanel);
    contentLayout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_contentPanel, 1);

    m_moreBar = new QWidget(this);
    m_moreBar->setObjectName(QStringLiteral("MoreBar"));
    m_moreBar->setFixedHeight(MoreBarHeight());
    paintBackground(m_moreBar, MoreBarColor);
    m_moreBar->installEventFilter(this);
    auto* moreLayout = new QHBoxLayout(m_moreBar);
    moreLayout->setContentsMargins(0, 0, 4, 0);
    moreLayout->addStretch(1);
    m_moreLabel = new QLabel(QStringLiteral("更多..."), m_moreBar);
    m_moreLabel->setObjectName(QStringLiteral("MoreLabel"));
    m_moreLabel->setAttribute(Qt::WA_Hover);
    m_moreLabel->installEventFilter(this);
    moreLayout->addWidget(m_moreLabel);
    layout->addWidget(m_moreBar);

    // The setters run last because they use the widgets built above. SetBlockType creates the
    // editor inside the content panel's layout, and SetContentScrollable must follow it to replace
    // the scroll bar policy the editor starts with.
    SetBorderVisible(true);
    SetTitleBarVisible(true);
    SetSettingsButtonVisible(false);
    SetMaxButtonVisible(true);
    SetMoreBarVisible(true);
    SetBlockType(Text);
    SetMaximized(false);
    SetContentScrollable(false);
}

VQBlockControl::~VQBlockControl()
{
    // The hint frame may sit on the top-level window; it goes with the block.
    if (m_hintFrame && m_hintFrame->parent() != this)
        delete m_hintFrame;
}

// Creates the widget of a kind on first use and afterwards only shows or hides it, so text and
// entries survive a switch of kind and back. The constructor already asks for Text, so the editor
// exists from then on, while list, timer and hint frame stay null until List is first chosen. Code
// using them must check for that.
void VQBlockControl::SetBlockType(int kind)
{
    m_blockType = kind;
    if (kind == Text) {
        if (!m_editor) {
            m_editor = new TRichEditEx(m_contentPanel);
            m_editor->setObjectName(QStringLiteral("BlockEditor"));
            m_editor->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
            m_editor->OnClick = [this] { fire(OnContentClick); };
            m_editor->OnDblClick = [this] { fire(OnContentDblClick); };
            if (m_popupMenu)
                m_editor->setContextMenuPolicy(Qt::CustomContextMenu);
            m_contentPanel->layout()->addWidget(m_editor);
            applyState();
        }
        if (m_list)
            m_list->hide();
        m_editor->show();
    } else if (kind == List) {
        if (!m_list) {
            m_hintTimer = new QTimer(this);
            m_hintTimer->setInterval(400);
            connect(m_hintTimer, &QTimer::timeout, this, [this] { HintTimerTick(); });
            m_list = new QListWidget(m_contentPanel);
            m_list->setObjectName(QStringLiteral("BlockList"));
            m_list->setFrameShape(QFrame::NoFrame);
            m_list->setSelectionMode(QAbstractItemView::SingleSelection);
            m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
            m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            m_list->setUniformItemSizes(true);
            m_list->viewport()->installEventFilter(this);
            m_list->viewport()->setMouseTracking(true);
            // Losing the selection raises this signal too, for instance when SetActive(false)
            // clears it. The test keeps that from being reported as a click on the content.
            connect(m_list, &QListWidget::itemSelectionChanged, this, [this] {
                if (m_list->currentRow() >= 0 && !m_list->selectedItems().isEmpty())
                    fire(OnContentClick);
            });
            connect(m_list, &QListWidget::itemDoubleClicked, this, [this] { fire(OnContentDblClick); });
            m_list->hide();
            m_contentPanel->layout()->addWidget(m_list);
            m_hintFrame = new QFrame(this);
            m_hintFrame->setObjectName(QStringLiteral("HintFrame"));
            m_hintFrame->hide();
            paintBackground(m_hintFrame, QColor(128, 128, 128));
            m_hintFrame->resize(300, 100);
            auto* hintLayout = new QVBoxLayout(m_hintFrame);
            // The margin of one pixel lets the grey of the frame show as a border around the hint
            // panel.
            hintLayout->setContentsMargins(1, 1, 1, 1);
            auto* hintPanel = new QWidget(m_hintFrame);
            paintBackground(hintPanel, QToolTip::palette().color(QPalette::ToolTipBase));
            auto* panelLayout = new QVBoxLayout(hintPanel);
            panelLayout->setContentsMargins(4, 4, 4, 4);
            m_hintEditor = new TRichEditEx(hintPanel);
            m_hintEditor->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            panelLayout->addWidget(m_hintEditor);
            hintLayout->addWidget(hintPanel);
            applyState();
        }
        m_list->show();
        if (m_editor)
            m_editor->hide();
    } else if (kind == Nothing) {
        if (m_list)
            m_list->hide();
        if (m_editor)
            m_editor->hide();
    }
}

void VQBlockControl::SetTitleBarVisible(bool visible)
{
    m_titleBarVisible = visible;
    m_titleBar->setVisible(visible);
}

void VQBlockControl::SetMoreBarVisible(bool visible)
{
    m_moreBarVisible = visible;
    m_moreBar->setVisible(visible);
}

void VQBlockControl::SetMaxButtonVisible(bool visible)
{
    m_maxButtonVisible = visible;
    ArrangeTitleButtons();
}

void VQBlockControl::SetSettingsButtonVisible(bool visible)
{
    m_settingsButtonVisible = visible;
    ArrangeTitleButtons();
}

// Places the buttons for the three visible combinations: 40 pixels wide for settings alone, 20 for
// the maximize pair alone, 60 for both, with settings at 4 to 44 and the pair from 44 to 60.
// Maximize and restore share one place, and m_maximized decides which of them shows.
void VQBlockControl::ArrangeTitleButtons()
{
    const bool settings = m_settingsButtonVisible, pair = m_maxButtonVisible;
    m_buttonPanel->setVisible(settings || pair);
    if (!settings && !pair)
        return;
    const int top = (TitleBarHeight() - 16) / 2;
    if (settings && !pair) {
        m_buttonPanel->setFixedWidth(40);
        m_settingsButton->move(0, 0);
    } else if (!settings) {
        m_buttonPanel->setFixedWidth(20);
        m_maxButton->move(4, top);
        m_restoreButton->move(4, top);
    } else {
        m_buttonPanel->setFixedWidth(60);
        m_maxButton->move(44, top);
        m_restoreButton->move(44, top);
        m_settingsButton->move(4, 0);
    }
    m_settingsButton->setVisible(settings);
    m_maxButton->setVisible(pair && !m_maximized);
    m_restoreButton->setVisible(pair && m_maximized);
}

// Changes only the state and the button shown. The block does not resize itself; that is left to
// whoever handles OnMaximize and OnRestore.
void VQBlockControl::SetMaximized(bool maximized)
{
    m_maximized = maximized;
    m_restoreButton->setVisible(m_maxButtonVisible && maximized);
    m_maxButton->setVisible(m_maxButtonVisible && !maximized);
}

void VQBlockControl::SetCaption(const QString& text)
{
    m_caption = text;
    m_caption.remove(u'\r');
    m_caption.remove(u'\n');
    m_captionLabel->setText(m_caption);
}

void VQBlockControl::SetText(const QString& text)
{
    m_contentText = text;
    if (m_blockType == List || !m_editor)
        return;
    // Paragraphs separated by a carriage return alone, line feeds dropped.
    QString whole = m_editor->toPlainText();
    // With "a" in the editor, adding "b\r\nc" makes "a\rb\r\nc", then "a\rb\rc" once line feeds
    // are dropped, and shows three paragraphs. A line feed without a carriage return in the new
    // text therefore joins its two lines.
    whole.replace(u'\n', u'\r');
    if (!whole.isEmpty())
        whole += u'\r';
    whole += text;
    whole.remove(u'\n');
    QString shown = whole;
    shown.replace(u'\r', u'\n');
    m_editor->setPlainText(shown);
}

// Activating moves the focus into the visible content. Deactivating a visible, enabled list also
// drops its selection, so a later GetKey answers an empty key; ask for the key before switching
// off if it is still needed.
void VQBlockControl::SetActive(bool active)
{
    m_active = active;
    applyState();
    if (m_blockType == List && m_list) {
        if (active) {
            if (m_list->isVisible() && m_list->isEnabled() && m_list->focusPolicy() != Qt::NoFocus)
                m_list->setFocus();
        } else if (m_list->isVisible() && m_list->isEnabled()) {
            m_list->clearSelection();
        }
    } else if (m_editor && active && isVisible() && m_editor->isVisible() && m_editor->isEnabled()) {
        m_editor->setFocus();
    }
}

// Applies the fonts and colours of the current state to all parts. The public colour and font
// members have no setters, so a change to them shows only after the next call, for example through
// SetActive or SetContentColor. It needs title bar, content panel and bottom bar to exist.
void VQBlockControl::applyState()
{
    const auto& titleFont = m_active ? ActiveTitleFont : TitleFont;
    const auto& contentFont = m_active ? ActiveContentFont : ContentFont;
    const auto& moreFont = m_active ? ActiveMoreBarFont : MoreBarFont;
    if (titleFont)
        m_captionLabel->setFont(*titleFont);
    paintBackground(m_titleBar, m_active ? ActiveTitleColor : TitleColor);
    if (contentFont)
        m_contentPanel->setFont(*contentFont);
    const QColor content = m_active ? ActiveContentColor : m_contentColor;
    paintBackground(m_contentPanel, content);
    if (moreFont)
        m_moreBar->setFont(*moreFont);
    paintBackground(m_moreBar, m_active ? ActiveMoreBarColor : MoreBarColor);
    // List and editor carry palettes of their own, so painting the panel behind them would not
    // recolour them. Either pointer may still be null here.
    for (QWidget* inner : {static_cast<QWidget*>(m_list), static_cast<QWidget*>(m_editor)})
        if (inner) {
            paintBackground(inner, content);
            inner->setFont(m_contentPanel->font());
        }
}

void VQBlockControl::SetContentColor(const QColor& color)
{
    m_contentColor = color;
    applyState();
}

void VQBlockControl::SetFrameColor(const QColor& color)
{
    m_frameColor = color;
    paintBackground(this, color);
}

void VQBlockControl::SetBorderVisible(bool visible)
{
    m_borderVisible = visible;
    // The border is not drawn: the layout leaves one pixel free around the parts, and the frame
    // colour of the block shows through it.
    const int w = visible ? 1 : 0;
    layout()->setContentsMargins(w, w, w, w);
}

void VQBlockControl::SetContentScrollable(bool scrollable)
{
    m_contentScrollable = scrollable;
    if (m_editor)
        m_editor->setVerticalScrollBarPolicy(scrollable ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    FitListColumn();
}

void VQBlockControl::SetBlockPopupMenu(QMenu* menu)
{
    m_popupMenu = menu;
    for (QWidget* w : {static_cast<QWidget*>(m_captionLabel), static_cast<QWidget*>(m_list),
                       static_cast<QWidget*>(m_editor), m_moreBar}) {
        if (!w)
            continue;
        w->setContextMenuPolicy(menu ? Qt::CustomContextMenu : Qt::DefaultContextMenu);
        // Dropping the earlier connection first keeps repeated calls from opening the menu several
        // times for one click. With a null menu the widgets go back to their default handling.
        disconnect(w, &QWidget::customContextMenuRequested, this, nullptr);
        if (menu)
            connect(w, &QWidget::customContextMenuRequested, this, [this, w](const QPoint& p) {
                // m_popupMenu is a QPointer and turns null when the menu is destroyed elsewhere,
                // so a late request does nothing.
                if (m_popupMenu)
                    m_popupMenu->popup(w->mapToGlobal(p));
            });
    }
}

// Adds the entry and its row together to keep both in the same order. The block owns the returned
// entry; the pointer stays valid while more are added, since the vector moves only the
// unique_ptrs, and ends with ClearItems or the block. The row holds its own copy of the text, so
// changing Text later does not change what is shown.
ContentMessage* VQBlockControl::AddItem(const QString& key, const QString& text)
{
    if (m_blockType != List || !m_list)
        return nullptr;
    m_items.push_back(std::make_unique<ContentMessage>(ContentMessage{key, text}));
    const QSignalBlocker blocker(m_list);
    auto* item = new QListWidgetItem(text, m_list);
    item->setSizeHint(QSize(0, 16));
    FitListColumn();
    return m_items.back().get();
}

void VQBlockControl::ClearItems()
{
    if (m_blockType != List || !m_list)
        return;
    m_items.clear();
    // Blocked signals keep the removal of a selected row from reaching the selection handler while
    // entries and rows differ in number.
    const QSignalBlocker blocker(m_list);
    m_list->clear();
    FitListColumn();
}

ContentMessage* VQBlockControl::GetItem(int index) const
{
    if (!m_list || index < 0 || index >= int(m_items.size()))
        return nullptr;
    return m_items[size_t(index)].get();
}

// Remembers the key even if no entry has it; the selection then stays as it was. With duplicate
// keys the first entry wins. Signals are blocked so that a selection made by code does not fire
// OnContentClick.
void VQBlockControl::SetSelectedKey(const QString& key)
{
    m_selectedKey = key;
    if (m_blockType != List || !m_list)
        return;
    for (size_t i = 0; i < m_items.size(); ++i)
        if (m_items[i]->Key == key) {
            const QSignalBlocker blocker(m_list);
            m_list->setCurrentRow(int(i));
            return;
        }
}

QString VQBlockControl::GetKey()
{
    if (m_blockType != List || !m_list)
        return Key;
    const auto selected = m_list->selectedItems();
    const int row = selected.isEmpty() ? -1 : m_list->row(selected.first());
    // The live selection replaces the remembered key. A key given to SetSelectedKey that matched
    // no entry is therefore lost here, and without a selection the result is empty.
    m_selectedKey = row >= 0 && row < int(m_items.size()) ? m_items[size_t(row)]->Key : QString();
    return m_selectedKey;
}

QString VQBlockControl::GetContentText()
{
    if (m_blockType == List && m_list) {
        const auto selected = m_list->selectedItems();
        const int row = selected.isEmpty() ? -1 : m_list->row(selected.first());
        m_contentText = row >= 0 && row < int(m_items.size()) ? m_items[size_t(row)]->Text : QString();
        return m_contentText;
    }
    // Paragraphs come back separated by a carriage return, as SetText wrote them.
    return m_editor ? m_editor->toPlainText().replace(u'\n', u'\r') : QString();
}

// Estimates the height from line counts, not from the current size. Five entries in a font 15 high
// need 5 * 16 + 6 = 86; three text lines of height 14 need 3 * 18 + 10 = 64. For the kind Nothing
// the hidden editor is still measured.
int VQBlockControl::GetContentHeight() const
{
    if (m_blockType == List && m_list)
        return int(m_items.size()) * (QFontMetrics(m_list->font()).height() + 1) + 6;
    if (!m_editor)
        return 10;
    const int lines = m_editor->document()->lineCount();
    return std::abs(lines * (textHeightOf(m_editor->font()) + 4)) + 10;
}

int VQBlockControl::GetPreferredHeight() const
{
    // Uses the stored flags because isVisible would be false for both bars while the block itself
    // is not shown. A content height of 86 with both bars gives 86 + 20 + 16 = 122.
    return GetContentHeight() + (m_titleBarVisible ? TitleBarHeight() : 0) + (m_moreBarVisible ? MoreBarHeight() : 0);
}

bool VQBlockControl::IsEmpty()
{
    // Looks at the key last remembered, not at the live selection; GetKey brings it up to date.
    if (Key.isEmpty() && m_selectedKey.isEmpty())
        m_empty = true;
    return m_empty;
}

void VQBlockControl::DoMaximizeClick()
{
    // The state changes before the event, so a handler already sees Maximized() as true.
    SetMaximized(true);
    fire(OnMaximize);
}

void VQBlockControl::DoRestoreClick()
{
    SetMaximized(false);
    fire(OnRestore);
}

void VQBlockControl::DoCaptionClick() { fire(OnCaptionClick); }
void VQBlockControl::DoCaptionDblClick() { fire(OnCaptionDblClick); }

void VQBlockControl::DoBlockResize()
{
    if (m_blockType == List)
        FitListColumn();
}

void VQBlockControl::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    DoBlockResize();
}

void VQBlockControl::FitListColumn()
{
    if (!m_list)
        return;
    // Reserves 20 pixels for the scroll bar, or 2 without one: a list 198 wide gives 178 or 196,
    // and an empty list 0. The width is only stored for listColumnWidth; the call also sets the
    // scroll bar policy, so it must run when scrollability changes.
    m_listColumnWidth = m_items.empty() ? 0 : m_list->width() - (m_contentScrollable ? 20 : 2);
    m_list->setVerticalScrollBarPolicy(m_contentScrollable ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

// Clicks are taken on release. Qt sends press, release, double click, release for a double click,
// so the click callback fires before and again after the double click callback. Apart from the
// release on the link, events go on to the base class and keep their normal effect.
bool VQBlockControl::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_captionLabel) {
        if (event->type() == QEvent::MouseButtonRelease)
            DoCaptionClick();
        else if (event->type() == QEvent::MouseButtonDblClick)
            DoCaptionDblClick();
    } else if (watched == m_moreBar) {
        if (event->type() == QEvent::MouseButtonRelease)
            fire(OnMoreBarClick);
        else if (event->type() == QEvent::MouseButtonDblClick)
            fire(OnMoreBarDblClick);
    } else if (watched == m_moreLabel) {
        switch (event->type()) {
        case QEvent::MouseButtonRelease:
            fire(OnMoreClick);
            // Ends the event here. Passed on, the release could reach the bottom bar below the
            // label and fire OnMoreBarClick as well.
            return true;
        case QEvent::Enter: {
            m_moreLabel->setCursor(Qt::PointingHandCursor);
            QFont f = m_moreLabel->font();
            f.setUnderline(true);
            m_moreLabel->setFont(f);
            m_moreLabel->setStyleSheet(QStringLiteral("color: blue"));
            break;
        }
        case QEvent::Leave:
            m_moreLabel->unsetCursor();
            // Taking the bar's font removes the underline and also picks up a font that applyState
            // set while the mouse was over the link.
            m_moreLabel->setFont(m_moreBar->font());
            m_moreLabel->setStyleSheet(QString());
            break;
        default:
            break;
        }
    } else if (m_list && watched == m_list->viewport()) {
        // Hints run only while the mouse is over the list with no button just pressed. The timer
        // repeats every 400 ms, so the hint follows the mouse from row to row. It is created
        // before the list and needs no null check here.
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::Leave:
            m_hintTimer->stop();
            hideHint();
            break;
        case QEvent::Enter:
        case QEvent::MouseButtonRelease:
            m_hintTimer->start();
            break;
        default:
            break;
        }
    }
    return QFrame::eventFilter(watched, event);
}

void VQBlockControl::HintTimerTick()
{
    if (!m_list)
        return;
    // widgetAt finds the topmost widget, so the hint also closes when another window, or the hint
    // itself, lies under the mouse.
    QWidget* under = QApplication::widgetAt(QCursor::pos());
    if (under != m_list->viewport()) {
        hideHint();
        return;
    }
    const QPoint at = m_list->viewport()->mapFromGlobal(QCursor::pos());
    // Below the last row itemAt gives null, and row then answers -1.
    const int row = m_list->row(m_list->itemAt(at));
    if (row < 0 || row >= int(m_items.size())) {
        hideHint();
        return;
    }
    // The row text is the default hint. The callback may change it, and an empty text closes the
    // hint.
    QString text = m_list->item(row)->text();
    if (OnGetItemHint)
        OnGetItemHint(this, *m_items[size_t(row)], text);
    ShowItemHint(text);
}

void VQBlockControl::hideHint()
{
    if (!m_hintFrame)
        return;
    m_hintFrame->hide();
    // Back under the block, the frame is deleted together with it like its other children.
    if (m_hintFrame->parent() != this)
        m_hintFrame->setParent(this);
}

// For a hint of 250 by 46 in a window of 800 by 600, the mouse at (700, 500) gives 700 + 280 >
// 800, so left is 800 - 250 - 17 = 533, and 500 + 46 + 100 > 600, so top is 500 - 46 - 6 = 448. At
// (100, 100) it opens at (117, 116). The width 250 is fixed here and must match the one set in
// ShowItemHint.
QPoint VQBlockControl::hintPosition(QPoint mouse, QSize size, QSize window)
{
    const int left = mouse.x() + 250 + 30 > window.width() ? window.width() - 250 - 17 : mouse.x() + 17;
    const int top = mouse.y() + size.height() + 100 > window.height() ? mouse.y() - size.height() - 6 : mouse.y() + 16;
    return {left, top};
}

void VQBlockControl::ShowItemHint(const QString& text)
{
    if (!m_hintFrame)
        return;
    if (text.isEmpty()) {
        hideHint();
        return;
    }
    QWidget* top = window();
    m_hintEditor->setPlainText(text);
    const int lines = m_hintEditor->document()->lineCount();
    // Two lines with a text height of 14 give 2 * 18 + 10 = 46. The size must be set before
    // hintPosition is asked, as the height decides between above and below the mouse.
    const int height = std::abs(lines * (textHeightOf(font()) + 4)) + 10;
    m_hintFrame->resize(250, height);
    const QPoint mouse = top->mapFromGlobal(QCursor::pos());
    // As a child of the block the hint would be clipped at its edges, so it moves to the window,
    // in whose coordinates the mouse was taken. Changing the parent hides a widget, hence the show
    // at the end.
    m_hintFrame->setParent(top);
    m_hintFrame->move(hintPosition(mouse, m_hintFrame->size(), top->size()));
    m_hintFrame->raise();
    m_hintFrame->show();
}

} // namespace orvia
