/*
 * Shows records page by page as a grid of cards, each with a title memo and a detail memo.
 * RefreshCards loads the layout if asked, works out the page counts and puts the data source on
 * the page's first record; BuildCards then reads on from that position, so the cursor must be set
 * before it runs. Clicking a card stores its key and moves the source back to its record. The
 * layout dialog changes Layout as fields are left, so the cards serve as a preview until the
 * layout is saved or reloaded.
 */
#include "framework/controls/content/TTDA022Form.h"

#include "framework/controls/content/TVQLayoutDesignForm.h"
#include "framework/data/ado/TADOConnection.h"
#include "framework/data/ado/TADOTransaction.h"
#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/bills/BillSql.h"
#include "platform/ui/MessageBox.h"

#include <QAction>
#include <QColorDialog>
#include <QDialog>
#include <QFontMetrics>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

namespace orvia {

namespace {

constexpr int Margin = 5;

// Rounds up, but forgives floating-point noise: 36.0000000001 stays 36 while 36.2 becomes 37.
int up(double v) { return int(std::ceil(v - 1e-9)); }

void paintBackground(QWidget* w, const QColor& c)
{
    // Memos are text boxes, which the program's look paints white otherwise.
    if (qobject_cast<QPlainTextEdit*>(w))
        w->setStyleSheet(QStringLiteral("QPlainTextEdit { background: %1; border: none; }").arg(c.name()));
    QPalette p = w->palette();
    // Frames paint with the Window colour and text areas with Base, so both are set.
    p.setColor(QPalette::Window, c);
    p.setColor(QPalette::Base, c);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

void hint(QWidget* owner, const QString& text) { messageBox(owner, text, captionHint(), MB_OK | MB_ICONINFORMATION); }

} // namespace

// ---------------------------------------------------------------- memo

TMemoEX::TMemoEX(QWidget* parent) : QPlainTextEdit(parent)
{
    setReadOnly(true);
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void TMemoEX::mouseReleaseEvent(QMouseEvent* event)
{
    QPlainTextEdit::mouseReleaseEvent(event);
    // Any button counts here, so releasing the right button chooses the card too.
    if (OnClick)
        OnClick(this);
}

void TMemoEX::mouseDoubleClickEvent(QMouseEvent* event)
{
    QPlainTextEdit::mouseDoubleClickEvent(event);
    if (OnDblClick)
        OnDblClick(this);
}

// ---------------------------------------------------------------- layout values

TCardLayout TCardLayout::parse(const QString& typeMessage)
{
    TCardLayout l;
    const QStringList parts = typeMessage.split(u'/');
    // A field counts only if a slash follows it: "3/4" yields just the 3, while "3/4/5/0.5/255/"
    // yields five values. Missing or unreadable fields come back as text that does not convert,
    // and the defaults stay.
    auto part = [&](int n) { return n < parts.size() - 1 ? parts[n].trimmed() : QString(); };
    bool ok = false;
    if (const int v = part(0).toInt(&ok); ok) l.Rows = v;
    if (const int v = part(1).toInt(&ok); ok) l.Cols = v;
    if (const int v = part(2).toInt(&ok); ok) l.RowLines = v;
    if (const double v = part(3).toDouble(&ok); ok) l.Spacing = v;
    if (const int v = part(4).toInt(&ok); ok) l.BackColor = v;
    return l;
}

QString TCardLayout::text() const
{
    // The closing slash is needed, or parse would drop the colour.
    return QStringLiteral("%1/%2/%3/%4/%5/").arg(Rows).arg(Cols).arg(RowLines).arg(Variant(Spacing).toString()).arg(BackColor);
}

// The lowest byte is red, then green, then blue, so 255 is pure red and 65280 pure green.
// colorValue is the inverse: (231, 238, 248) gives 231 + 60928 + 16252928 = 16314087.
QColor TCardLayout::color() const { return QColor(BackColor & 0xFF, (BackColor >> 8) & 0xFF, (BackColor >> 16) & 0xFF); }
int TCardLayout::colorValue(const QColor& c) { return c.red() + c.green() * 256 + c.blue() * 65536; }

QColor cardHighlightColor(const QColor& background)
{
    auto channel = [](int c) {
        // Middle values move to 200, so 100 becomes 200. Within 20 of 200 the change would hardly
        // show, so 50 is added: 190 gets 10 + 50 and is capped at 240. Very light values drop by
        // 150, 255 to 105, and very dark ones rise by 200, 5 to 205.
        int step = c > 10 && c < 245 ? 200 - c : (c >= 245 ? -150 : 200);
        if (std::abs(step) < 20)
            step += 50;
        return std::min(240, c + step);
    };
    return QColor(channel(background.red()), channel(background.green()), channel(background.blue()));
}

// ---------------------------------------------------------------- form

TTDA022Form::TTDA022Form(QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("TDA022Form"));
    setCaption(QStringLiteral("数据展现样式设置"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("ScrollBox1"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    // BuildCards and PanelBaseResize set the panel's size themselves, from the layout and the
    // viewport width.
    m_scroll->setWidgetResizable(false);
    m_scroll->verticalScrollBar()->setSingleStep(20);
    m_panelBase = new QWidget;
    m_panelBase->setObjectName(QStringLiteral("PanelBase"));
    m_scroll->setWidget(m_panelBase);
    layout->addWidget(m_scroll, 1);

    auto makeAction = [this](const char* name, const QString& caption) {
        auto* a = new QAction(caption, this);
        a->setObjectName(QString::fromLatin1(name));
        return a;
    };
    m_first = makeAction("ActFirst", QStringLiteral("首页"));
    m_prior = makeAction("ActiPrior", QStringLiteral("上一页"));
    m_next = makeAction("ActNext", QStringLiteral("下一页"));
    m_last = makeAction("ActLast", QStringLiteral("末页"));
    m_setForm = makeAction("ActSetForm", QStringLiteral("布局设计"));
    connect(m_first, &QAction::triggered, this, [this] { goToPage(1); });
    // goToPage clamps its argument, so stepping beyond either end lands on the nearest page.
    connect(m_prior, &QAction::triggered, this, [this] { goToPage(PageNo - 1); });
    connect(m_next, &QAction::triggered, this, [this] { goToPage(PageNo + 1); });
    connect(m_last, &QAction::triggered, this, [this] { goToPage(PageCount); });
    connect(m_setForm, &QAction::triggered, this, &TTDA022Form::SetForm);
    m_popup = new QMenu(this);
    m_popup->setObjectName(QStringLiteral("PopupMenu1"));
    m_popup->addAction(m_setForm);

    m_navigator = new QWidget(this);
    m_navigator->setObjectName(QStringLiteral("PanelNavigator"));
    auto* nav = new QHBoxLayout(m_navigator);
    nav->setContentsMargins(5, 2, 5, 2);
    m_labelNum = new QLabel(QStringLiteral("0 条/页  "), m_navigator);
    m_labelNum->setObjectName(QStringLiteral("LabelNum"));
    m_labelTotal = new QLabel(QStringLiteral(" 共 0 条 "), m_navigator);
    m_labelTotal->setObjectName(QStringLiteral("LabelTotalNum"));
    m_labelPage = new QLabel(QStringLiteral(" 0 / 0 页 "), m_navigator);
    m_labelPage->setObjectName(QStringLiteral("LabelPageNum"));
    nav->addWidget(m_labelNum);
    nav->addWidget(m_labelTotal);
    nav->addWidget(m_labelPage);
    nav->addStretch(1);
    for (QAction* a : {m_first, m_prior, m_next, m_last, m_setForm}) {
        auto* b = new QToolButton(m_navigator);
        b->setDefaultAction(a);
        b->setAutoRaise(true);
        nav->addWidget(b);
    }
    layout->addWidget(m_navigator);
    // Stays hidden until RefreshCards finds at least two pages.
    m_navigator->hide();
    buildSetPanel();
    updateActions();
}

TTDA022Form::~TTDA022Form() = default;

// Looks the action up by the object name given in the constructor, so the spelling must match,
// "ActiPrior" included; an unknown name gives null.
QAction* TTDA022Form::action(const char* name) const { return findChild<QAction*>(QString::fromLatin1(name)); }

void TTDA022Form::buildSetPanel()
{
    // Built once as a hidden child of the form; ShowLayoutDialog later moves it into the dialog
    // with its fields and connections intact.
    m_setPanel = new QWidget(this);
    m_setPanel->setObjectName(QStringLiteral("SetPanel"));
    m_setPanel->hide();
    auto* grid = new QHBoxLayout(m_setPanel);
    auto field = [&](const char* labelName, const QString& caption, const char* editName) {
        auto* l = new QLabel(caption, m_setPanel);
        l->setObjectName(QString::fromLatin1(labelName));
        auto* e = new QLineEdit(m_setPanel);
        e->setObjectName(QString::fromLatin1(editName));
        e->setFixedWidth(40);
        grid->addWidget(l);
        grid->addWidget(e);
        // editingFinished comes on Enter and when the field loses focus, so a change takes effect
        // as soon as the user moves on.
        connect(e, &QLineEdit::editingFinished, this, [this, e] { layoutEdited(e); });
        return e;
    };
    m_rowEdit = field("Label3", QStringLiteral("行数:"), "RowNumEdit");
    m_colEdit = field("Label4", QStringLiteral("列数:"), "ColNumEdit");
    m_heightEdit = field("Label5", QStringLiteral("行高:"), "RowHeightEdit");
    m_spacingEdit = field("Label7", QStringLiteral("间距:"), "RowSBEdit");
    for (QLineEdit* e : {m_rowEdit, m_colEdit, m_heightEdit, m_spacingEdit})
        installLayoutKeyFilter(e, e == m_spacingEdit);
    auto* colorLabel = new QLabel(QStringLiteral("背景颜色:"), m_setPanel);
    colorLabel->setObjectName(QStringLiteral("Label12"));
    grid->addWidget(colorLabel);
    m_colorPanel = new QFrame(m_setPanel);
    m_colorPanel->setObjectName(QStringLiteral("PanelBackColor"));
    m_colorPanel->setFixedSize(30, 20);
    m_colorPanel->setFrameShape(QFrame::Box);
    // A QFrame has no click signal, so eventFilter watches for the mouse release.
    m_colorPanel->installEventFilter(this);
    grid->addWidget(m_colorPanel);
}

int TTDA022Form::LineHeight() const
{
    // The unit of the whole layout: card heights and gaps are multiples of it, with 12 pixels as
    // the least.
    const QFontMetrics m(font());
    return std::max(12, m.height() + m.leading());
}

TDataSet* TTDA022Form::pageData() const { return PagingMode == 1 ? m_page.get() : DisplayDataSet; }

void TTDA022Form::LoadPages(bool keepPage)
{
    // The choice is stored, so it also holds for later refreshes such as those made by the layout
    // dialog.
    KeepPage = keepPage;
    RefreshCards(true);
}

void TTDA022Form::LoadStyle()
{
    // Starts from the defaults, so a missing connection or row does not leave the previous layout
    // in force.
    Layout = TCardLayout();
    if (!Connection)
        return;
    auto rows = bills::openRows(*Connection,
                                QStringLiteral("select * from TDA022 where UserNo = :User and TypeNo = :Type"),
                                {{QStringLiteral("User"), UserNo}, {QStringLiteral("Type"), TypeNo}});
    if (!rows->IsEmpty())
        Layout = TCardLayout::parse(rows->FieldByName(QStringLiteral("TypeMessage")).AsString());
}

void TTDA022Form::RefreshCards(bool reloadStyle)
{
    if (reloadStyle)
        LoadStyle();
    PageSize = Layout.Rows * Layout.Cols;
    if (PagingMode == 0) {
        TDataSet* data = DisplayDataSet;
        if (data && data->Active() && !data->IsEmpty() && PageSize > 0) {
            RecordTotal = data->RecordCount();
            // Division rounded up: 25 records at 12 per page give (25 + 11) / 12 = 3 pages.
            PageCount = (RecordTotal + PageSize - 1) / PageSize;
            if (KeepPage && PageNo >= 1) {
                // The data may have shrunk. Page 3 with 20 records left at 12 per page becomes
                // page 2, and the cursor goes to record 13, as record numbers start at 1.
                PageNo = std::min(PageNo, PageCount);
                data->SetRecNo((PageNo - 1) * PageSize + 1);
            } else {
                PageNo = 1;
                data->First();
            }
        } else {
            RecordTotal = PageCount = PageNo = 0;
        }
    } else if (!PageSQL.isEmpty() && !KeyField.isEmpty() && PageSize > 0 && Connection) {
        // count() skips rows whose key is null, so such rows are not part of the total.
        auto count = bills::openRows(*Connection, QStringLiteral("select count(%1) as Num from (%2) as NumTemp")
                                                      .arg(KeyField, PageSQL));
        RecordTotal = count->FieldByName(QStringLiteral("Num")).AsInteger();
        PageCount = (RecordTotal + PageSize - 1) / PageSize;
        if (!KeepPage || PageNo == 0)
            PageNo = 1;
        PageNo = std::min(PageNo, PageCount);
        if (RecordTotal == 0)
            PageNo = 0;
        // Comes after the clamping, because the page number decides how many rows are asked for.
        // Page 0 leaves an empty page dataset.
        FetchPage(PageNo);
    } else {
        RecordTotal = PageCount = PageNo = 0;
    }
    BuildCards();
    m_navigator->setVisible(PageCount >= 2);
    // Chooses the earlier card again if it is on this page, which also calls OnCardClick as a real
    // click would.
    ShowCard(CurrentKey);
}

// One page of the query: the first page × size rows in the sort order, of
// which the last page's rows are kept. The query is the host's own text;
// nothing of it runs on the server as a parameter.
void TTDA022Form::FetchPage(int page)
{
    // Replaced before the checks, so a refused request does not leave the previous page's rows
    // behind.
    m_page = std::make_unique<TDataSet>();
    if (page <= 0 || !Connection)
        return;
    const QString order = SortField.isEmpty() ? KeyField : SortField;
    auto rows = bills::openRows(*Connection, QStringLiteral("select top %1 * from (%2) as PageTemp order by %3")
                                                 .arg(page * PageSize)
                                                 .arg(PageSQL, order));
    // The columns must be defined before CreateDataSet builds the dataset from them.
    for (int i = 0; i < rows->FieldCount(); ++i)
        m_page->FieldDefs().Add(rows->Fields(i).FieldName(), rows->Fields(i).DataType(), rows->Fields(i).Size());
    m_page->CreateDataSet();
    // The query returned too few rows to reach this page, so the page stays empty.
    if ((page - 1) * PageSize >= rows->RecordCount())
        return;
    for (rows->SetRecNo((page - 1) * PageSize + 1); !rows->Eof(); rows->Next()) {
        std::vector<Variant> values;
        for (int i = 0; i < rows->FieldCount(); ++i)
            values.push_back(rows->Fields(i).Value());
        m_page->AppendRecord(values);
    }
    // Appending leaves the cursor at the end, while BuildCards reads from the current record
    // onwards.
    m_page->First();
}

QList<QFrame*> TTDA022Form::cards() const
{
    // Direct children come in the order BuildCards made them, row by row, and PanelBaseResize
    // depends on that. The memos are frames too, but they sit one level deeper.
    QList<QFrame*> out;
    for (QObject* o : m_panelBase->children())
        if (auto* f = qobject_cast<QFrame*>(o); f && f->objectName().startsWith(QStringLiteral("Panel")))
            out.append(f);
    return out;
}

void TTDA022Form::BuildCards()
{
    const int lh = LineHeight();
    // Holds PanelBaseResize off while cards are deleted and made, when CardWidth and the panel do
    // not yet agree.
    m_resizing = true;
    m_panelBase->hide();
    qDeleteAll(cards());
    int top = Margin, left = Margin;
    const int rows = Layout.Rows, cols = Layout.Cols;
    // With a line height of 16, 3 rows of 5 lines and a spacing of 0.5 this is 16 + 240 + 10 =
    // 266.
    const int baseHeight = up(lh * Layout.Spacing * (rows - 1) + lh * rows * Layout.RowLines + Margin + Margin);
    const int width = m_scroll->viewport()->width();
    m_panelBase->resize(width, baseHeight);
    // What the margins and gaps leave, shared out and rounded up: a width of 700 with 3 columns
    // and gaps of 8 gives (700 - 10 - 16) / 3, so 225. A panel without columns gets 0 instead of a
    // division by zero.
    CardWidth = cols > 0 ? up((width - Margin - Margin - lh * Layout.Spacing * (cols - 1)) / cols) : 0;
    TDataSet* data = pageData();
    int rowsUsed = 0;
    if (data && data->Active() && !data->IsEmpty()) {
        TField* key = data->FindField(KeyField);
        int built = 0;
        // Each loop stops at the layout's limit, the page size or the end of the data, whichever
        // comes first, so a last page with one record makes a single card.
        for (int r = 0; r < rows && built < PageSize && !data->Eof(); ++r) {
            ++rowsUsed;
            for (int c = 0; c < cols && built < PageSize && !data->Eof(); ++c) {
                // Without a key column the cards are numbered from 1 on each page.
                const QString k = key ? key->AsString() : QString::number(built + 1);
                auto* card = new QFrame(m_panelBase);
                // ShowCard finds the card and its memo again by these names, so the prefixes must
                // match there.
                card->setObjectName(QStringLiteral("Panel") + k);
                card->setGeometry(left, top, CardWidth, Layout.RowLines * lh);
                paintBackground(card, Layout.color());
                auto* box = new QVBoxLayout(card);
                box->setContentsMargins(2, 2, 2, 2);
                box->setSpacing(0);
                auto* title = new TMemoEX(card);
                title->setObjectName(QStringLiteral("MemoExTitle") + k);
                title->Row = r;
                title->Col = c;
                title->Key = k;
                title->Kind = 0;
                QString titleText;
                // The handlers are given no record; the source stands on the card's record while
                // they run, so Next has to wait until both texts are fetched.
                if (OnGetTitleText)
                    OnGetTitleText(titleText);
                title->setPlainText(titleText);
                if (TitleFont)
                    title->setFont(*TitleFont);
                paintBackground(title, TitleColor.value_or(Layout.color()));
                const QFontMetrics tm(title->font());
                const int lines = titleText.isEmpty() ? 0 : int(titleText.count(u'\n')) + 1;
                // The lines plus half a line of air: two lines at 16 pixels give 32 + 8 = 40. An
                // empty title takes no room and the detail fills the card.
                title->setFixedHeight(titleText.isEmpty() ? 0 : up(lines * tm.height() + tm.height() / 2.0));
                auto* detail = new TMemoEX(card);
                detail->setObjectName(QStringLiteral("MemoEx") + k);
                detail->Row = r;
                detail->Col = c;
                detail->Key = k;
                detail->Kind = 1;
                QString detailText;
                if (OnGetDetailText)
                    OnGetDetailText(detailText);
                detail->setPlainText(detailText);
                paintBackground(detail, Layout.color());
                if (OnCardDblClick)
                    detail->setToolTip(QStringLiteral("双击显示详细内容"));
                for (TMemoEX* m : {title, detail}) {
                    m->OnClick = [this](TMemoEX* memo) { CardClick(memo); };
                    m->OnDblClick = [this](TMemoEX* memo) { CardDblClick(memo); };
                    // The menu is picked when the card is built, so a later change of CardMenu
                    // shows after the next build.
                    QMenu* menu = CardMenu ? CardMenu : m_popup;
                    m->setContextMenuPolicy(Qt::CustomContextMenu);
                    // The memo is the context object, so the connection ends when the card is
                    // deleted.
                    connect(m, &QWidget::customContextMenuRequested, m,
                            [m, menu](const QPoint& p) { menu->popup(m->mapToGlobal(p)); });
                }
                box->addWidget(title);
                box->addWidget(detail, 1);
                card->show();
                left += CardWidth + up(lh * Layout.Spacing);
                ++built;
                data->Next();
            }
            top += lh * Layout.RowLines + up(lh * Layout.Spacing);
            left = Margin;
        }
        // A page that is not full gets a shorter panel, so there is no empty space to scroll
        // through.
        if (rowsUsed < rows)
            m_panelBase->resize(width, up(lh * Layout.Spacing * (rowsUsed - 1) + lh * Layout.RowLines * rowsUsed
                                          + Margin + Margin));
    }
    ShowPageInfo();
    // The flag must drop before the call below, which would otherwise return at once. That call
    // adapts the cards if the viewport width changed during the build.
    m_resizing = false;
    PanelBaseResize();
    m_panelBase->show();
    updateActions();
}

void TTDA022Form::ShowPageInfo()
{
    m_labelNum->setText(QStringLiteral(" %1  条/页  ").arg(PageSize));
    m_labelPage->setText(QStringLiteral(" %1 / %2  页 ").arg(PageNo).arg(PageCount));
    m_labelTotal->setText(QStringLiteral(" 共  %1  条 ").arg(RecordTotal));
}

void TTDA022Form::PanelBaseResize()
{
    // The column count is a divisor further down, so a layout without columns stops here.
    if (m_resizing || Layout.Cols <= 0)
        return;
    const int lh = LineHeight();
    const int width = m_scroll->viewport()->width();
    // Done before the comparison, so the panel follows the viewport even when the rounded card
    // width stays the same.
    m_panelBase->resize(width, m_panelBase->height());
    const int fresh = up((width - Margin - Margin - lh * Layout.Spacing * (Layout.Cols - 1)) / Layout.Cols);
    if (fresh == CardWidth)
        return;
    int index = 0;
    for (QFrame* card : cards()) {
        // The column is not stored but read off the position: a card at the left margin starts a
        // row and those after it count up. Growing from 225 to 235 moves the third card by 2 * 10
        // = 20 pixels.
        index = card->x() == Margin ? 0 : index + 1;
        card->setGeometry(card->x() + (fresh - CardWidth) * index, card->y(), fresh, card->height());
    }
    CardWidth = fresh;
}

void TTDA022Form::resizeEvent(QResizeEvent* event)
{
    TForm::resizeEvent(event);
    PanelBaseResize();
}

void TTDA022Form::ShowCard(const QString& key)
{
    auto* card = m_panelBase->findChild<QFrame*>(QStringLiteral("Panel") + key, Qt::FindDirectChildrenOnly);
    auto* memo = card ? card->findChild<TMemoEX*>(QStringLiteral("MemoEx") + key) : nullptr;
    // A key that is not on the present page changes nothing, neither the choice nor the scroll
    // position.
    if (!memo)
        return;
    CardClick(memo);
    m_scroll->ensureWidgetVisible(card);
}

void TTDA022Form::HighlightCard(QFrame* chosen)
{
    const QColor highlight = cardHighlightColor(Layout.color());
    // All cards are repainted, which also takes the highlight off the one chosen before.
    for (QFrame* card : cards()) {
        const QColor c = card == chosen ? highlight : Layout.color();
        paintBackground(card, c);
        for (TMemoEX* m : card->findChildren<TMemoEX*>())
            if (m->Kind == 1 || !TitleColor)
                paintBackground(m, c);
    }
}

void TTDA022Form::chooseCard(TMemoEX* memo)
{
    // Kept so that RefreshCards can choose the same card again after a rebuild.
    CurrentKey = memo->Key;
    HighlightCard(qobject_cast<QFrame*>(memo->parentWidget()));
    // Building the cards left the cursor behind the last one, so it goes back to the chosen record
    // before the click handlers run.
    if (TDataSet* data = pageData(); data && data->Active() && !data->IsEmpty() && !KeyField.isEmpty())
        data->Locate(KeyField, Variant(memo->Key), loCaseInsensitive);
}

void TTDA022Form::CardClick(TMemoEX* memo)
{
    chooseCard(memo);
    if (OnCardClick)
        OnCardClick(memo);
}

void TTDA022Form::CardDblClick(TMemoEX* memo)
{
    chooseCard(memo);
    if (OnCardDblClick)
        OnCardDblClick(memo);
}

void TTDA022Form::goToPage(int page)
{
    // std::clamp needs its lower bound not above the upper one, so no pages means no call.
    if (PageCount == 0)
        return;
    page = std::clamp(page, 1, PageCount);
    PageNo = page;
    if (PagingMode == 0) {
        if (DisplayDataSet && DisplayDataSet->Active())
            DisplayDataSet->SetRecNo((page - 1) * PageSize + 1);
    } else {
        FetchPage(page);
    }
    // Also brings the page labels and the buttons up to date with the new PageNo.
    BuildCards();
}

void TTDA022Form::updateActions()
{
    m_first->setEnabled(PageCount >= 1);
    m_last->setEnabled(PageCount >= 1);
    m_prior->setEnabled(PageNo > 1);
    m_next->setEnabled(PageNo < PageCount);
}

// ---------------------------------------------------------------- layout dialog

bool TTDA022Form::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_colorPanel && event->type() == QEvent::MouseButtonRelease) {
        const QColor chosen = QColorDialog::getColor(Layout.color(), this);
        // A cancelled colour dialog returns an invalid colour. Picking the present colour again
        // saves a rebuild.
        if (chosen.isValid() && TCardLayout::colorValue(chosen) != Layout.BackColor) {
            Layout.BackColor = TCardLayout::colorValue(chosen);
            paintBackground(m_colorPanel, chosen);
            // Passing false keeps the unsaved colour; reloading the style would overwrite it with
            // the stored one.
            RefreshCards(false);
        }
        return true;
    }
    return TForm::eventFilter(watched, event);
}

void TTDA022Form::ShowLayoutDialog()
{
    // The dialog is made once and reused, and closing it merely hides it.
    if (m_dialog)
        return;
    auto* dialog = new QDialog(this);
    dialog->setObjectName(QStringLiteral("LayoutDialog"));
    dialog->setWindowTitle(QStringLiteral("布局设计"));
    dialog->resize(313, 130);
    auto* box = new QVBoxLayout(dialog);
    m_setPanel->setParent(dialog);
    // Changing the parent hides a widget in Qt, so the panel has to be shown again.
    m_setPanel->show();
    box->addWidget(m_setPanel, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* ok = new QPushButton(QStringLiteral("确定"), dialog);
    ok->setObjectName(QStringLiteral("BtnSetOK"));
    auto* cancel = new QPushButton(QStringLiteral("取消"), dialog);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    box->addLayout(buttons);
    connect(ok, &QPushButton::clicked, dialog, [this, dialog] {
        // A failed check leaves the dialog open with the entries as they are.
        if (ValidateLayout())
            dialog->accept();
    });
    connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    m_dialog = dialog;
}

void TTDA022Form::SetForm()
{
    ShowLayoutDialog();
    // Filled on each opening, since the reused fields hold the previous entries. setText does not
    // raise editingFinished, so this triggers no rebuild.
    m_rowEdit->setText(QString::number(Layout.Rows));
    m_colEdit->setText(QString::number(Layout.Cols));
    m_heightEdit->setText(QString::number(Layout.RowLines));
    m_spacingEdit->setText(Variant(Layout.Spacing).toString());
    paintBackground(m_colorPanel, Layout.color());
    auto* dialog = static_cast<QDialog*>(m_dialog);
    if (dialog->exec() == QDialog::Accepted) {
        SaveLayout();
    } else {
        // The edits already changed Layout, so cancelling reads the stored layout back and draws
        // the cards from it.
        LoadStyle();
        RefreshCards(false);
    }
}

void TTDA022Form::layoutEdited(QLineEdit* edit)
{
    const QString text = edit->text().trimmed();
    if (edit == m_rowEdit || edit == m_colEdit) {
        int& target = edit == m_rowEdit ? Layout.Rows : Layout.Cols;
        // Merely leaving a field also ends up here, and an unchanged value must not rebuild the
        // cards.
        if (text == QString::number(target))
            return;
        if (text.isEmpty()) {
            edit->setText(QString::number(target));
            return;
        }
        // toInt gives 0 for text that is no number or is too large, so such entries are turned
        // down like a real zero and the old value returns.
        if (text.toInt() == 0) {
            hint(this, edit == m_rowEdit ? QStringLiteral("行数不能为 0 ") : QStringLiteral("列数不能为 0 "));
            edit->setText(QString::number(target));
            edit->setFocus();
            return;
        }
        target = text.toInt();
    } else if (edit == m_heightEdit) {
        if (text == QString::number(Layout.RowLines))
            return;
        if (text.isEmpty())
            edit->setText(QStringLiteral("0"));
        // For an emptied field the text still converts to 0, the same value the field now shows.
        Layout.RowLines = text.toInt();
    } else {
        bool ok = false;
        const double v = text.toDouble(&ok);
        if (text.isEmpty())
            edit->setText(QStringLiteral("0"));
        if (ok && v == Layout.Spacing)
            return;
        // Text that is no number counts as a spacing of 0.
        Layout.Spacing = ok ? v : 0;
    }
    RefreshCards(false);
}

bool TTDA022Form::ValidateLayout()
{
    const QString rows = m_rowEdit->text().trimmed(), cols = m_colEdit->text().trimmed();
    const QString height = m_heightEdit->text().trimmed(), spacing = m_spacingEdit->text().trimmed();
    // Messages belong to the dialog once it exists, so they appear in front of it. The checks stop
    // at the first failure, so the user sees one message at a time.
    QWidget* owner = m_dialog ? m_dialog : this;
    if (rows.isEmpty()) return hint(owner, QStringLiteral("行数没有填写")), false;
    if (rows == u"0") return hint(owner, QStringLiteral("行数不能为 0 ")), false;
    if (height.isEmpty()) return hint(owner, QStringLiteral("行高没有填写")), false;
    if (height == u"0") return hint(owner, QStringLiteral("行高不能为 0 ")), false;
    if (spacing.isEmpty()) return hint(owner, QStringLiteral("行间距没有填写")), false;
    if (cols.isEmpty()) return hint(owner, QStringLiteral("列数没有填写")), false;
    if (cols == u"0") return hint(owner, QStringLiteral("列数不能为 0")), false;
    // Multiplied as 64-bit numbers, since two large int values could overflow and slip under the
    // limit.
    if (rows.toLongLong() * cols.toLongLong() > MaxLayoutBlocks) return hint(owner, tooManyBlocksText()), false;
    // The values take effect as the edits are left; take them all now.
    Layout.Rows = rows.toInt();
    Layout.Cols = cols.toInt();
    Layout.RowLines = height.toInt();
    Layout.Spacing = spacing.toDouble();
    return true;
}

void TTDA022Form::SaveLayout()
{
    if (!Connection)
        return;
    // The row of this view type, then the colour into every row of the operator.
    TADOTransaction tx(*Connection);
    auto rows = bills::openRows(*Connection, QStringLiteral("select ID, TypeNo, TypeMessage from TDA022 where UserNo = :User"),
                                {{QStringLiteral("User"), UserNo}});
    bool own = false;
    const QString colour = QString::number(Layout.BackColor);
    for (rows->First(); !rows->Eof(); rows->Next()) {
        const QString type = rows->FieldByName(QStringLiteral("TypeNo")).AsString();
        QString message = rows->FieldByName(QStringLiteral("TypeMessage")).AsString();
        // The row of this type gets the full layout; other types keep their own rows and columns
        // and take over the colour.
        if (type == TypeNo) {
            own = true;
            message = Layout.text();
        } else if (message.isEmpty()) {
            // Four empty fields make parse keep its defaults for them: with colour 255 the text is
            // "////255/".
            message = QStringLiteral("////") + colour + u'/';
        } else {
            QStringList parts = message.split(u'/');
            // Padded so that the colour's place exists and a slash follows it: "3/4/" with colour
            // 255 becomes "3/4///255/".
            while (parts.size() < 6)
                parts.append(QString());
            parts[4] = colour;
            message = parts.join(u'/');
        }
        bills::execute(*Connection, QStringLiteral("update TDA022 set TypeMessage = :Message where ID = :ID"),
                       {{QStringLiteral("Message"), message}, {QStringLiteral("ID"), rows->FieldByName(QStringLiteral("ID")).Value()}});
    }
    // The first save for this type finds no row to update, so one is added.
    if (!own)
        bills::execute(*Connection,
                       QStringLiteral("insert into TDA022 (UserNo, TypeNo, TypeMessage) values (:User, :Type, :Message)"),
                       {{QStringLiteral("User"), UserNo}, {QStringLiteral("Type"), TypeNo}, {QStringLiteral("Message"), Layout.text()}});
    // The updates and the insert take effect together, so the rows of one operator do not end up
    // with different colours.
    tx.commit();
    RefreshCards(false);
}

} // namespace orvia
