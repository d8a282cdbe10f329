/*
 * Wraps a grid in a panel with a splitter and a read-only box that lists the current record's
 * hidden fields. The constructor puts the panel where the grid stood, moves the grid into the
 * splitter, links a data source and enters the panel in the global list. Data changes lead,
 * directly or through a 10 ms timer, to ShowRecord(), which builds the text with RecordText() and
 * IsFieldShown() and then opens, collapses or hides the box. The flags for enabled, content, open
 * and information mode decide which; m_rememberedWidth carries the width from one opening to the
 * next.
 */
#include "framework/controls/TGridStyle.h"

#include "platform/db/DataSet.h"
#include "platform/db/FlagColumns.h"
#include "platform/db/Field.h"
#include "platform/ui/Components.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/style/StyleColours.h"

#include <QBoxLayout>
#include <QCursor>
#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QLayout>
#include <QSplitter>
#include <QTextEdit>
#include <QToolButton>

namespace orvia {

namespace {

constexpr int kFirstWidth = 200;
const QString kCaption = QStringLiteral("侧显框");
const QString kFullWidthSpace = QStringLiteral("　");

bool isSystemField(const QString& name)
{
    for (const char* system : {"ROWNO", "VQResultMark", "MARK", "Check", "MasterMark"})
        if (name.compare(QLatin1String(system), Qt::CaseInsensitive) == 0) return true;
    return false;
}

// A label equal to the field's name, or the text NULL, counts as no label, and the field gets no
// line.
bool hasOwnLabel(const TField& field)
{
    const QString label = field.DisplayLabel();
    return !label.isEmpty() && label.compare(u"NULL", Qt::CaseInsensitive) != 0 &&
           label.toUpper() != field.FieldName().toUpper();
}

bool isBlob(const TField& field) { return field.DataType() == ftMemo || field.DataType() == ftBlob || field.DataType() == ftFmtMemo; }

QToolButton* smallButton(QWidget* parent, const char* name, const QString& hint, const QString& glyph)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setToolTip(hint);
    b->setText(glyph);
    b->setAutoRaise(true);
    b->setFixedSize(17, 17);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

} // namespace

// A null flag that is not of type ftBoolean falls through to DisplayText(), so an unset value is
// not shown as 否.
QString TGridStyle::FieldText(const TField& field)
{
    // A flag kept as a small integer reads as one, as its tick box in the grid does.
    if (field.DataType() == ftBoolean || (!field.IsNull() && FlagColumns::isFlag(field))) {
        const bool on = field.AsBoolean();
        // The commas on both sides make only whole names match: UseState is not found inside
        // StopUseState.
        const bool useState = QStringLiteral(",StopUseState,Start1State,StartUseState,")
                                  .contains(QLatin1Char(',') + field.FieldName() + QLatin1Char(','), Qt::CaseInsensitive);
        // For these three fields true reads 启用, StopUseState included, unless the label itself
        // asks 是否.
        if (useState && !field.DisplayLabel().contains(QStringLiteral("是否"))) return on ? QStringLiteral("启用") : QStringLiteral("停用");
        return on ? QStringLiteral("是") : QStringLiteral("否");
    }
    if (isBlob(field)) return QStringLiteral("\r\n") + field.AsString();
    return field.DisplayText();
}

QString TGridStyle::RecordText(const TDataSet& dataSet, const std::function<bool(const TField&)>& shown,
                               const QFontMetrics& metrics)
{
    // The fields are collected first because the widest label must be known before the first line
    // can be padded.
    std::vector<const TField*> fields;
    for (int i = 0; i < dataSet.FieldCount(); ++i) {
        const TField& f = dataSet.Fields(i);
        if (isSystemField(f.FieldName()) || !hasOwnLabel(f) || !shown(f)) continue;
        fields.push_back(&f);
    }
    auto labelOf = [](const TField& f) { return QString(f.DisplayLabel()).replace(QLatin1Char('|'), QLatin1Char('\\')); };
    int widest = 0;
    for (const TField* f : fields) widest = std::max(widest, metrics.horizontalAdvance(labelOf(*f)));
    // At least 1, because the padding below divides by it.
    const int space = std::max(1, metrics.horizontalAdvance(kFullWidthSpace));
    QStringList lines;
    for (const TField* f : fields) {
        const QString label = labelOf(*f);
        // Whole spaces only: with widest 60, label 36 and space 12 the pad is 2; with label 40 it
        // is 1, and that colon falls 8 pixels short.
        const int pad = (widest - metrics.horizontalAdvance(label)) / space;
        lines << kFullWidthSpace.repeated(pad) + label + QStringLiteral("：") + FieldText(*f);
    }
    return lines.join(QStringLiteral("\r\n"));
}

// The panel takes the grid's place in `parent`: its slot in a splitter or a layout, else its geometry.
static void takePlaceOf(QWidget* panel, QWidget* grid, QWidget* parent)
{
    // The grid must still sit in the slot the panel is to take, since the slot is found by the
    // grid's index; its geometry serves only when there is no such slot.
    const QRect place = grid->geometry();
    if (auto* split = qobject_cast<QSplitter*>(parent); split && split->indexOf(grid) >= 0) {
        split->replaceWidget(split->indexOf(grid), panel);
        return;
    }
    if (parent && parent->layout() && parent->layout()->indexOf(grid) >= 0) {
        // The layout hands its old item to the caller. Deleting the item leaves the grid itself
        // alive.
        delete parent->layout()->replaceWidget(grid, panel);
        return;
    }
    if (parent) {
        panel->setParent(parent);
        panel->setGeometry(place);
    }
}

TGridStyle::TGridStyle(TDBGrid* grid) : m_grid(grid)
{
    setObjectName(QStringLiteral("GridStyle_") + grid->objectName());
    setFrameShape(QFrame::NoFrame);
    // Parent and visibility are read before the grid moves into the splitter, which becomes its
    // new parent.
    QWidget* parent = grid->parentWidget();
    const bool visible = !grid->isHidden();

    // The splitter holds the grid and the box; its handle is the plain
    // splitter of the box (3 pixels, white, two blue lines).
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    m_splitter = new QSplitter(Qt::Horizontal, this);
    m_splitter->setObjectName(QStringLiteral("SideBoxSplitter"));
    m_splitter->setHandleWidth(3);
    m_splitter->setChildrenCollapsible(false);
    row->addWidget(m_splitter);

    takePlaceOf(this, grid, parent);
    // From here on the grid is a descendant of the panel, so deleting the panel deletes the grid
    // with it.
    m_splitter->addWidget(grid);

    m_box = new QWidget;
    m_box->setObjectName(QStringLiteral("SideBox"));
    // With collapsing switched off above, this minimum keeps a shown box at one pixel or more, so
    // the handle can still be dragged.
    m_box->setMinimumWidth(1);
    auto* boxLayout = new QVBoxLayout(m_box);
    boxLayout->setContentsMargins(0, 0, 0, 0);
    boxLayout->setSpacing(0);
    m_header = new QLabel(m_box);
    m_header->setObjectName(QStringLiteral("SideBoxHeader"));
    m_header->setFixedHeight(grid->horizontalHeader()->sizeHint().height());
    m_header->setStyleSheet(QStringLiteral("background: #efefef; border-bottom: 1px solid #d9d9d9; "
                                           "border-top: 1px solid #9bb1d6; border-right: 1px solid #a6caf0; padding-left: 4px;"));
    m_memo = new QTextEdit(m_box);
    m_memo->setObjectName(QStringLiteral("SideBoxMemo"));
    m_memo->setReadOnly(true);
    m_memo->setFrameShape(QFrame::NoFrame);
    m_memo->setFocusPolicy(Qt::NoFocus);
    m_memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_memo->setLineWrapMode(QTextEdit::NoWrap);
    auto* bottom = new QWidget(m_box);
    bottom->setObjectName(QStringLiteral("SideBoxBottom"));
    bottom->setFixedHeight(m_header->height());
    bottom->setStyleSheet(QStringLiteral("QWidget#SideBoxBottom { background: #efefef; border-top: 1px solid #d9d9d9; "
                                         "border-bottom: 1px solid #9bb1d6; border-right: 1px solid #a6caf0; }"));
    auto* bottomRow = new QHBoxLayout(bottom);
    bottomRow->setContentsMargins(0, 0, 2, 0);
    bottomRow->addStretch();
    m_fieldsButton = smallButton(bottom, "FieldsButton", QStringLiteral("设置显示字段"), QStringLiteral("⚙"));
    m_closeButton = smallButton(bottom, "CloseButton", QStringLiteral("关闭"), QStringLiteral("×"));
    m_closeButton->hide();
    bottomRow->addWidget(m_fieldsButton);
    bottomRow->addWidget(m_closeButton);
    boxLayout->addWidget(m_header);
    boxLayout->addWidget(m_memo, 1);
    boxLayout->addWidget(bottom);
    m_splitter->addWidget(m_box);
    // Extra width goes to the grid; the box keeps its own width when the panel is resized.
    m_splitter->setStretchFactor(0, 1);
    m_splitter->setStretchFactor(1, 0);

    // The toggle is the panel's, but forms place it where they like.
    m_toggle = smallButton(this, "ToggleButton", QStringLiteral("隐藏侧显框"), QStringLiteral("»"));
    m_toggle->hide();
    connect(m_toggle, &QToolButton::clicked, this, [this] { toggleClick(); });
    // Closing goes through the toggle, so both buttons share toggleClick().
    connect(m_closeButton, &QToolButton::clicked, m_toggle, &QToolButton::click);
    connect(m_fieldsButton, &QToolButton::clicked, this, [this] {
        if (m_fieldsHandler) m_fieldsHandler(m_grid);
    });
    connect(m_splitter, &QSplitter::splitterMoved, this, [this] {
        if (m_splitter->sizes().value(1) == 0) m_splitter->setSizes({m_splitter->sizes().value(0) - 1, 1});
        // Every place that stores the width asks IsOpen() first, so the one-pixel width of a
        // collapsed box is never remembered.
        if (IsOpen()) m_rememberedWidth = SideBoxWidth();
    });

    m_link = new TDataSource(this);
    m_refreshTimer.setSingleShot(true);
    m_refreshTimer.setInterval(10);
    connect(&m_refreshTimer, &QTimer::timeout, this, [this] { ShowRecord(); });
    // This signal refreshes at once; the three below go through refreshSoon(), so that a burst of
    // them gives one refresh.
    connect(m_link, &TDataSource::activeChanged, this, [this] { ShowRecord(); });
    connect(m_link, &TDataSource::dataSetChanged, this, [this] { refreshSoon(); });
    connect(m_link, &TDataSource::fieldChanged, this, [this] { refreshSoon(); });
    connect(m_link, &TDataSource::updateData, this, [this] { refreshSoon(); });
    m_autoHideTimer.setInterval(200);
    // Runs from HideSideBox() until ShowSideBox(). A box made visible in between by another way is
    // hidden again as soon as the pointer is outside it; the 3 extra pixels equal the width of the
    // splitter's handle.
    connect(&m_autoHideTimer, &QTimer::timeout, this, [this] {
        if (!m_box->isVisible()) return;
        const QPoint p = m_box->mapFromGlobal(QCursor::pos());
        if (p.x() < 0 || p.x() > m_box->width() + 3 || p.y() < 0 || p.y() > m_box->height()) {
            m_box->hide();
            setToggle(1);
        }
    });
    grid->installEventFilter(this);
    setVisible(visible);
    connectGrid();
    GetGridStyleList().Add(this);
}

// The list holds plain pointers, so a panel has to leave it when it is destroyed.
TGridStyle::~TGridStyle() { GetGridStyleList().Remove(this); }

void TGridStyle::connectGrid()
{
    if (!m_grid) return;
    m_link->setDataSet(m_grid->DataSet());
    QPalette pal = m_memo->palette();
    pal.setColor(QPalette::Base, m_grid->palette().color(QPalette::Base));
    m_memo->setPalette(pal);
    m_header->setFixedHeight(std::max(17, m_grid->horizontalHeader()->sizeHint().height()));
    ShowRecord();
}

// The ToParent events come when the grid itself is shown or hidden, not when an ancestor is.
// Hiding the panel therefore does not come back here as a wish of the grid. The event is passed
// on, so the grid still handles it.
bool TGridStyle::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_grid) {
        // The panel's visibility follows the grid's own.
        if (event->type() == QEvent::HideToParent) hide();
        if (event->type() == QEvent::ShowToParent) show();
        if (event->type() == QEvent::Show || event->type() == QEvent::Hide) refreshSoon();
        if (event->type() == QEvent::ParentChange && m_grid->parentWidget() != m_splitter) {
            // The grid was moved to another parent: follow it there.
            QTimer::singleShot(200, this, [this] {
                // During the 200 ms the grid may have been deleted, moved back, or already fetched
                // by an earlier timer.
                if (!m_grid || m_grid->parentWidget() == m_splitter) return;
                QWidget* newParent = m_grid->parentWidget();
                // A splitter is left out because its replaceWidget() refuses a widget that is
                // already its child.
                if (!qobject_cast<QSplitter*>(newParent)) setParent(newParent);
                takePlaceOf(this, m_grid, newParent);
                m_splitter->insertWidget(0, m_grid);
                show();
            });
        }
    }
    return QFrame::eventFilter(watched, event);
}

// Starting a running timer restarts it: changes at 0, 4 and 8 ms give one ShowRecord() at about 18
// ms.
void TGridStyle::refreshSoon() { m_refreshTimer.start(); }

// Asking also acts: the column of a visible field named in HiddenFields is hidden here, so that
// the test below then finds it hidden and gives the field a line.
bool TGridStyle::IsFieldShown(const TField& field) const
{
    if (!m_grid) return false;
    TColumn* column = m_grid->Columns().FindColumnByField(field.FieldName());
    const QString hidden = QLatin1Char(',') + HiddenFields + QLatin1Char(',');
    if (column && field.Visible() && hidden.contains(QLatin1Char(',') + field.FieldName() + QLatin1Char(','), Qt::CaseInsensitive))
        column->SetVisible(false);
    return field.Visible() && field.Tag() != -1 && column && !column->Visible() && column->Tag() == 0 &&
           !field.AsString().isEmpty();
}

QString TGridStyle::Text() const { return m_memo->toPlainText(); }
// isVisible() is also false while the window is not shown, so the width is 0 and IsOpen() is false
// until then.
int TGridStyle::SideBoxWidth() const { return m_box->isVisible() ? m_splitter->sizes().value(1) : 0; }
bool TGridStyle::IsOpen() const { return m_open && m_box->isVisible() && SideBoxWidth() > 1; }
int TGridStyle::ToggleState() const { return m_toggle->property("Tag").toInt(); }

// Ends in one of three ways: a disabled box is hidden, one without content collapses to a pixel,
// and one with content is opened. A box closed with the toggle thus opens again at the next
// refresh that finds content, while an open box keeps its width.
void TGridStyle::ShowRecord()
{
    // In information mode the form keeps the box's text.
    if (!m_grid || m_infoMode) return;
    TDataSet* ds = m_grid->DataSet();
    // The grid may have been given another data set since the last call, so the link is brought up
    // to date here.
    if (m_link->DataSet() != ds) m_link->setDataSet(ds);
    QString text;
    if (ds && ds->Active() && !m_grid->isHidden()) {
        text = RecordText(*ds, [this](const TField& f) { return IsFieldShown(f); }, QFontMetrics(m_memo->font()));
        if (text != m_memo->toPlainText()) {
            m_memo->setPlainText(text);
            m_memo->moveCursor(QTextCursor::Start);
        }
    } else {
        m_memo->clear();
    }
    m_hasContent = !text.isEmpty();
    if (IsOpen()) m_rememberedWidth = SideBoxWidth();
    if (!m_enabled) {
        HideSideBox();
        return;
    }
    if (!m_hasContent) {
        collapse();
        return;
    }
    if (!IsOpen()) ShowSideBox();
}

void TGridStyle::setToggle(int state)
{
    m_toggle->setProperty("Tag", state);
    m_toggle->setToolTip(state == 0 ? QStringLiteral("隐藏侧显框") : QStringLiteral("显示侧显框"));
}

void TGridStyle::setBoxWidth(int width)
{
    const QList<int> s = m_splitter->sizes();
    // The sum of both parts is kept: sizes 600 and 200 with width 1 become 799 and 1. Before the
    // first layout the sizes can add up to 0, and the splitter's own width less the handle is
    // taken.
    const int total = s.value(0) + s.value(1) > 0 ? s.value(0) + s.value(1) : m_splitter->width() - m_splitter->handleWidth();
    m_splitter->setSizes({std::max(1, total - width), width});
}

void TGridStyle::collapse()
{
    // Saved before m_open is cleared, because IsOpen() is false from then on. Unlike
    // HideSideBox(), this leaves the box visible, one pixel wide.
    if (IsOpen()) m_rememberedWidth = SideBoxWidth();
    m_open = false;
    m_header->clear();
    setBoxWidth(1);
    setToggle(1);
}

void TGridStyle::HideSideBox()
{
    if (IsOpen()) m_rememberedWidth = SideBoxWidth();
    m_open = false;
    m_box->hide();
    setToggle(1);
    m_autoHideTimer.start();
}

void TGridStyle::ShowSideBox()
{
    // At the width it had; the first opening gives 200.
    m_autoHideTimer.stop();
    // Shown before the width is set, because a splitter shares its room among its visible widgets.
    m_box->show();
    setBoxWidth(std::max(1, m_rememberedWidth > 0 ? m_rememberedWidth : kFirstWidth));
    m_open = true;
    m_header->setText(m_infoMode ? m_infoCaption : kCaption);
    setToggle(0);
}

void TGridStyle::ShowInfo(const QString& caption, const QString& text)
{
    // Set first, so that record changes from now on leave the text alone: ShowRecord() returns at
    // once in this mode. An empty text still opens the box.
    m_infoMode = true;
    m_infoCaption = caption;
    if (text != m_memo->toPlainText()) {
        m_memo->setPlainText(text);
        m_memo->moveCursor(QTextCursor::Start);
    }
    m_hasContent = !text.isEmpty();
    if (!m_enabled) {
        HideSideBox();
        return;
    }
    ShowSideBox();
}

void TGridStyle::ResetInfo()
{
    if (!m_infoMode) return;
    // Must be cleared before ShowRecord() is called, or that call would return without doing
    // anything.
    m_infoMode = false;
    m_infoCaption.clear();
    m_memo->clear();
    if (m_box->isVisible()) m_header->setText(kCaption);
    ShowRecord();
}

QString TGridStyle::Caption() const { return m_header->text(); }

void TGridStyle::toggleClick()
{
    if (ToggleState() == 0) {
        HideSideBox();
    } else if (m_hasContent) {
        ShowSideBox();
    } else {
        // With no content the form's handler gets the grid, and the box is then shown only one
        // pixel wide. The toggle's state is not set here.
        if (m_fieldsHandler) m_fieldsHandler(m_grid);
        m_box->show();
        setBoxWidth(1);
    }
}

void TGridStyle::SetSideBoxEnabled(bool enabled)
{
    m_enabled = enabled;
    // In information mode ShowRecord() returns at once, so the new setting then takes effect with
    // the next ShowInfo() or ResetInfo().
    ShowRecord();
}

TGridStyle* CreateGridStyle(TDBGrid* grid)
{
    if (!grid) return nullptr;
    // A grid has one panel at most: a second call returns the first panel instead of wrapping the
    // grid again.
    if (TGridStyle* existing = GetGridStyleList().FindByGrid(grid)) return existing;
    return new TGridStyle(grid); // owned by the grid's parent, or by the caller when the grid has none
}

void SetGridStyles(QWidget* container)
{
    if (!container) return;
    // findChildren() returns a finished list, so moving grids into their panels does not disturb
    // the loop.
    for (TDBGrid* grid : container->findChildren<TDBGrid*>())
        if (tagOf(grid) == 0 || tagOf(grid) == -2) CreateGridStyle(grid);
}

TGridStyle* TGridStyleList::FindByGrid(const TDBGrid* grid) const
{
    for (TGridStyle* s : m_styles)
        if (s->Grid() == grid) return s;
    return nullptr;
}

// Reaches only grids that have a panel at the time of the call; a panel created later needs the
// handler set again.
void TGridStyleList::SetFieldsHandlers(QWidget* container, const std::function<void(TDBGrid*)>& handler) const
{
    if (!container) return;
    for (TDBGrid* grid : container->findChildren<TDBGrid*>())
        if (TGridStyle* s = FindByGrid(grid)) s->SetFieldsHandler(handler);
}

void TGridStyleList::Add(TGridStyle* style)
{
    if (!m_styles.contains(style)) m_styles.append(style);
}

void TGridStyleList::Remove(TGridStyle* style) { m_styles.removeAll(style); }

TGridStyleList& GetGridStyleList()
{
    // Built at the first call, so the list is ready whenever the first panel registers.
    static TGridStyleList list;
    return list;
}

} // namespace orvia
