/*
 * Shows a dataset in a table view with its own title row, row indicator, footer and frozen
 * columns. The cursor runs both ways: currentChanged posts the row being left and moves the
 * dataset through moveCursorTo, while the model's cursorMoved brings the view along through
 * syncToCursor; m_syncing keeps the two from calling each other in a circle, as m_applyingWidths
 * does for column widths. Edits pass from the delegate's editors to the model, and refused values
 * come back as editError. Frozen columns are painted a second time over the scrolled content, so
 * hit tests, cell rectangles and scrolling are adjusted to match.
 */
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridTitleLook.h"

#include "platform/core/Exceptions.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/Edits.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/GridCellEditor.h"
#include "platform/ui/grid/GridEhLink.h"
#include "platform/ui/grid/GridEx.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTimer>
#include <map>

namespace orvia {

// --- cell painting and editors ----------------------------------------------------------

namespace {

// A combo of a lookup column: the rows of the lookup dataset by their result
// field, keeping the key each row stands for.
class TLookupComboEditor : public QComboBox {
public:
    // The rows are read once, when the editor opens. A lookup dataset that is missing, closed or
    // without the key or result field leaves the combo empty.
    TLookupComboEditor(const TField& field, QWidget* parent) : QComboBox(parent)
    {
        TDataSet* lookup = field.LookupDataSet;
        if (!lookup || !lookup->Active())
            return;
        TField* key = lookup->FindField(field.LookupKeyFields);
        TField* result = lookup->FindField(field.LookupResultField);
        if (!key || !result)
            return;
        const int n = lookup->RecordCount();
        keys.reserve(size_t(n));
        for (int r = 0; r < n; ++r) {
            // keys[i] belongs to combo item i: setEditorData finds the item by its key and
            // setModelData the key by its item, so both lists have to grow in the same step.
            keys.push_back(lookup->ValueAt(r, key->Index()));
            addItem(lookup->DisplayTextAt(r, result->Index()));
        }
    }
    std::vector<Variant> keys;
};

// Marks an editor made by its column's own editor.
constexpr const char* ColumnEditorProperty = "orviaColumnEditor";

// Paints and edits the cells. OnGetCellParams is asked in initStyleOption, which painting calls on
// its way; createEditor picks the editor, and setEditorData and setModelData then tell its kind by
// a property or the widget's type.
class TGridCellDelegate : public QStyledItemDelegate {
public:
    explicit TGridCellDelegate(TDBGrid* grid) : QStyledItemDelegate(grid), m_grid(grid) {}

    // The grid draws its cell lines itself, so that a cell may leave out the
    // line below it. Check boxes sit in the middle of their cells.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The style option has no place for BottomLine, so m_params lends initStyleOption this
        // local while the cell is painted. It is reset before both returns; left set, it would
        // point at an object that is gone.
        TCellParams params;
        m_params = &params;
        if (m_grid->gridModel()->isCheckColumn(index.column())) {
            QStyleOptionViewItem opt = option;
            initStyleOption(&opt, index);
            const QWidget* w = option.widget;
            QStyle* style = w ? w->style() : QApplication::style();
            style->drawPrimitive(QStyle::PE_PanelItemViewItem, &opt, painter, w);
            // A cell with no mark to show (see TColumn::NullShowsEmpty) stays empty.
            if (!index.data(Qt::CheckStateRole).isValid()) {
                m_params = nullptr;
                drawCellLines(painter, option, params);
                return;
            }
            QStyleOptionViewItem box = opt;
            const int size = style->pixelMetric(QStyle::PM_IndicatorWidth, &opt, w);
            // Centred by hand: in a cell from x = 0 to 59 the centre is 29, and a mark of 16
            // pixels starts at 29 - 8 = 21.
            box.rect = QRect(opt.rect.center().x() - size / 2, opt.rect.center().y() - size / 2, size, size);
            // The old flags go first, so that one state alone remains; whatever is not Checked is
            // drawn as off.
            box.state &= ~(QStyle::State_On | QStyle::State_Off | QStyle::State_NoChange);
            box.state |= opt.checkState == Qt::Checked ? QStyle::State_On : QStyle::State_Off;
            style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &box, painter, w);
        } else {
            QStyledItemDelegate::paint(painter, option, index);
        }
        m_params = nullptr;
        drawCellLines(painter, option, params);
    }

    static void drawCellLines(QPainter* painter, const QStyleOptionViewItem& option, const TCellParams& params)
    {
        painter->save();
        painter->setPen(QColor(208, 208, 208));
        const QRect r = option.rect;
        // A cell draws its right and lower lines and leaves the other two to its neighbours, so no
        // line is doubled.
        painter->drawLine(r.topRight(), r.bottomRight());
        if (params.BottomLine)
            painter->drawLine(r.bottomLeft(), r.bottomRight());
        painter->restore();
    }

    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        // Without a hook the params keep their defaults and the cell looks as the model describes
        // it.
        if (!m_grid->OnGetCellParams)
            return;
        const TDataSetGridModel* model = m_grid->gridModel();
        TCellParams own;
        // During a paint the caller's params are filled, so that it can read BottomLine
        // afterwards; other calls, such as those for a size hint, use a throwaway object.
        TCellParams& p = m_params ? *m_params : own;
        p.column = model->column(index.column());
        p.row = model->dataSetRow(index.row());
        p.text = option->text;
        p.font = option->font;
        m_grid->applyCellParams(p);
        option->text = p.text;
        option->font = p.font;
        if (p.background.isValid())
            option->backgroundBrush = p.background;
        if (p.textColor.isValid()) {
            // Both roles are set, so the colour also holds while the cell is selected.
            option->palette.setColor(QPalette::Text, p.textColor);
            option->palette.setColor(QPalette::HighlightedText, p.textColor);
        }
    }

    // A click anywhere in an editable check cell, or Space on it, turns the check.
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override
    {
        if (!m_grid->gridModel()->isCheckColumn(index.column()))
            return QStyledItemDelegate::editorEvent(event, model, option, index);
        if (!(index.flags() & Qt::ItemIsUserCheckable))
            return false;
        bool toggle = false;
        if (event->type() == QEvent::MouseButtonRelease) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            // The check turns on the release, and the pointer must still be inside the cell then.
            toggle = mouse->button() == Qt::LeftButton && option.rect.contains(mouse->position().toPoint());
        } else if (event->type() == QEvent::KeyPress) {
            toggle = static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space;
        } else if (event->type() == QEvent::MouseButtonDblClick) {
            return true; // not a second toggle, and no editor
        }
        if (!toggle)
            return false;
        const bool on = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
        return model->setData(index, on ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
    }

    // The first match wins: the column's own editor, a lookup combo, a date, a number, then plain
    // text. A null result opens no editor, as for a column without a field.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override
    {
        const TDataSetGridModel* model = m_grid->gridModel();
        const TColumn* col = model->column(index.column());
        TField* f = col ? col->Field() : nullptr;
        if (!f)
            return nullptr;
        if (col->Editor() && m_grid->DataSource()) {
            QWidget* own = col->Editor()->Create(parent, m_grid->DataSource(), col->FieldName());
            if (own)
                own->setProperty(ColumnEditorProperty, true);
            // A null from the column's own editor is passed on as it is; no standard editor steps
            // in for it.
            return own;
        }
        if (f->Lookup())
            return new TLookupComboEditor(*f, parent);
        const TFieldType t = f->DataType();
        if (isDateTimeType(t))
            return new TDateEdit(parent);
        switch (storageKind(t)) {
        case StorageKind::Int:
        case StorageKind::Scaled:
        case StorageKind::Real: {
            auto* e = new TNumEdit(parent);
            e->setFrame(false);
            // Whole-number fields accept no decimals; for the other kinds the editor's own setting
            // stays.
            if (storageKind(t) == StorageKind::Int)
                e->setDecimals(0);
            return e;
        }
        default: {
            auto* e = new QLineEdit(parent);
            e->setFrame(false);
            if (f->Size() > 0)
                e->setMaxLength(f->Size());
            return e;
        }
        }
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        // A column's own editor is data-aware: it shows the row's field itself.
        if (editor->property(ColumnEditorProperty).toBool())
            return;
        const TDataSetGridModel* model = m_grid->gridModel();
        const Variant v = model->cellValue(index.row(), index.column());
        if (auto* combo = dynamic_cast<TLookupComboEditor*>(editor)) {
            const TField* f = model->column(index.column())->Field();
            // The key is read from the dataset's current record and not by the index, so the
            // edited row has to be the current one; currentChanged sees to that when the cell is
            // entered.
            const Variant key = model->DataSet()->FieldByName(f->KeyFields).Value();
            int found = -1;
            // An empty key matches nothing, even if the lookup dataset has a row with an empty
            // key; found then stays -1 and the combo shows no choice.
            for (size_t i = 0; i < combo->keys.size(); ++i)
                if (Variant::compare(combo->keys[i], key, true) == 0 && !key.isEmpty()) {
                    found = int(i);
                    break;
                }
            combo->setCurrentIndex(found);
        } else if (auto* date = qobject_cast<TDateEdit*>(editor)) {
            date->setValue(v);
        } else if (auto* num = qobject_cast<TNumEdit*>(editor)) {
            num->setValue(v);
        } else if (auto* line = qobject_cast<QLineEdit*>(editor)) {
            line->setText(index.data(Qt::EditRole).toString());
        }
    }

    void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override
    {
        TDataSetGridModel* model = m_grid->gridModel();
        const int r = index.row(), c = index.column();
        // Qt calls this from its event handling, which an exception must not cross. A refused
        // value therefore becomes the model's editError, which the grid shows as a message.
        try {
            if (editor->property(ColumnEditorProperty).toBool()) {
                if (const TColumn* col = model->column(c); col && col->Editor())
                    col->Editor()->Commit(editor);
            } else if (auto* combo = dynamic_cast<TLookupComboEditor*>(editor)) {
                const int i = combo->currentIndex();
                model->setCellValue(r, c, i >= 0 ? combo->keys[size_t(i)] : Variant::null());
            } else if (auto* date = qobject_cast<TDateEdit*>(editor)) {
                // Compared first, so that a date editor opened and left untouched writes nothing;
                // numbers and texts below are treated alike.
                if (Variant::compare(date->value(), model->cellValue(r, c)) != 0)
                    model->setCellValue(r, c, date->value());
            } else if (auto* num = qobject_cast<TNumEdit*>(editor)) {
                if (Variant::compare(num->value(), model->cellValue(r, c)) != 0)
                    model->setCellValue(r, c, num->value());
            } else if (auto* line = qobject_cast<QLineEdit*>(editor)) {
                if (line->text() != index.data(Qt::EditRole).toString())
                    model->setCellText(r, c, line->text());
            }
        } catch (const std::exception& e) {
            Q_EMIT model->editError(QString::fromUtf8(e.what()));
        }
    }

private:
    TDBGrid* m_grid;
    mutable TCellParams* m_params = nullptr; // of the cell being painted
};

// The indicator column: the current row's mark, an arrow while browsing,
// "I" while editing and "*" while inserting.
class TRowIndicator : public QHeaderView {
public:
    explicit TRowIndicator(TDBGrid* grid) : QHeaderView(Qt::Vertical, grid), m_grid(grid) {}

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logical) const override
    {
        // The base class may change pen, brush or font, so its drawing is fenced off from the mark
        // drawn after it.
        painter->save();
        QHeaderView::paintSection(painter, rect, logical);
        painter->restore();
        TDataSet* ds = m_grid->DataSet();
        // The mark belongs to the model row of the dataset's cursor, which need not be the row
        // selected in the view while the two are being lined up.
        if (!ds || !ds->Active() || logical != m_grid->gridModel()->currentModelRow())
            return;
        painter->save();
        painter->setClipRect(rect);
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(QColor(60, 60, 60));
        painter->setBrush(QColor(60, 60, 60));
        const QPoint c = rect.center();
        if (ds->State() == dsBrowse) {
            QPolygon arrow;
            arrow << QPoint(c.x() - 2, c.y() - 4) << QPoint(c.x() + 3, c.y()) << QPoint(c.x() - 2, c.y() + 4);
            painter->drawPolygon(arrow);
        } else {
            // Any state other than browse and insert shows the "I".
            painter->drawText(rect, Qt::AlignCenter, ds->State() == dsInsert ? QStringLiteral("*") : QStringLiteral("I"));
        }
        painter->restore();
    }

private:
    TDBGrid* m_grid;
};

} // namespace

// --- footer ------------------------------------------------------------------------------

class TGridFooter : public QWidget {
public:
    // Holds nothing but the grid: the drawing is done by paintFooter, which knows the widths, the
    // scroll position and the sums. After a change of those an update() of this widget is enough.
    explicit TGridFooter(TDBGrid* grid) : QWidget(grid), m_grid(grid) { setObjectName("GridFooter"); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        m_grid->paintFooter(painter, rect());
    }

private:
    TDBGrid* m_grid;
};

// --- title row --------------------------------------------------------------------------

TGridTitleHeader::TGridTitleHeader(TDBGrid* grid, QWidget* parent)
    : QHeaderView(Qt::Horizontal, parent), m_grid(grid)
{
    setSectionsClickable(true);
    setHighlightSections(false);
    setDefaultAlignment(Qt::AlignCenter);
}

// The number of title rows is that of the column with the most levels, and at least one, so the
// division in paintSection has no zero to meet.
int TGridTitleHeader::levelCount() const
{
    int levels = 1;
    const TDataSetGridModel* m = m_grid->gridModel();
    for (int c = 0; c < m->columnCount(); ++c)
        levels = std::max(levels, int(m->column(c)->TitleLevels().size()));
    return levels;
}

QSize TGridTitleHeader::sizeHint() const
{
    QSize s = QHeaderView::sizeHint();
    // Two levels with a font height of 14 give 2 * (14 + 8) = 44 pixels.
    s.setHeight(levelCount() * (fontMetrics().height() + 8));
    return s;
}

// Finds a frozen title by its fixed place, or -1 for the base class to handle. With widths 50 and
// 70, x = 60 gives section 1. Sections are added up by logical index, which matches their order
// because sectionMovedByUser undoes the header's own moves.
int TGridTitleHeader::frozenSectionAt(const QPoint& point) const
{
    if (!m_grid->frozenShifted() || point.x() < 0 || point.x() >= m_grid->frozenWidth())
        return -1;
    int x = 0;
    for (int c = 0; c < m_grid->frozenCount(); ++c) {
        x += sectionSize(c);
        if (point.x() < x)
            return c;
    }
    return -1;
}

int TGridTitleHeader::frozenBorderAt(const QPoint& point) const
{
    // Until the grid is scrolled sideways the frozen borders lie where the base class expects
    // them. After that they are found here, within 3 pixels either side: with widths 50 and 70 the
    // borders are at 50 and 120, and x = 48 gives 0.
    if (!m_grid->frozenShifted())
        return -1;
    int x = 0;
    for (int c = 0; c < m_grid->frozenCount(); ++c) {
        x += sectionSize(c);
        if (std::abs(point.x() - x) <= 3)
            return c;
    }
    return -1;
}

void TGridTitleHeader::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    if (m_frozenResize >= 0) {
        // Frozen titles do not scroll: their borders are dragged here.
        int left = 0;
        for (int c = 0; c < m_frozenResize; ++c)
            left += sectionSize(c);
        // The new width is the pointer's distance from the section's left edge: a left edge at 50
        // and the pointer at 130 give 80. The resize is signalled as sectionResized, so the grid
        // stores it like one made by the base class.
        resizeSection(m_frozenResize, std::max(minimumSectionSize(), at.x() - left));
        event->accept();
        return;
    }
    if (m_grid->frozenShifted() && event->buttons() == Qt::NoButton) {
        if (frozenBorderAt(at) >= 0) {
            setCursor(Qt::SplitHCursor);
            return;
        }
        unsetCursor();
    }
    QHeaderView::mouseMoveEvent(event);
}

void TGridTitleHeader::mousePressEvent(QMouseEvent* event)
{
    // Kept because sectionClicked carries no modifiers; the grid asks for them through
    // lastClickModifiers to tell a Shift click.
    m_modifiers = event->modifiers();
    // The border is tried before the title, as the strip that grabs it lies over the titles on
    // both sides of it.
    m_frozenResize = event->button() == Qt::LeftButton ? frozenBorderAt(event->position().toPoint()) : -1;
    if (m_frozenResize >= 0) {
        event->accept();
        return;
    }
    m_frozenPress = frozenSectionAt(event->position().toPoint());
    if (m_frozenPress >= 0) {
        event->accept();
        return;
    }
    QHeaderView::mousePressEvent(event);
}

void TGridTitleHeader::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_frozenResize >= 0) {
        m_frozenResize = -1;
        event->accept();
        return;
    }
    if (m_frozenPress >= 0) {
        // The base class saw no press, so the click is signalled by hand, and only if the button
        // comes up over the title it went down on. The field is reset before the signal, since a
        // handler may change the columns.
        const int pressed = std::exchange(m_frozenPress, -1);
        if (frozenSectionAt(event->position().toPoint()) == pressed)
            Q_EMIT sectionClicked(pressed);
        event->accept();
        return;
    }
    QHeaderView::mouseReleaseEvent(event);
}

void TGridTitleHeader::paintEvent(QPaintEvent* event)
{
    QHeaderView::paintEvent(event);
    if (!m_grid->frozenShifted())
        return;
    // The frozen titles over the ones scrolled under them.
    QPainter painter(viewport());
    // paintSection draws into whatever rectangle it gets, so the same code paints a frozen title
    // at its unscrolled place.
    int x = 0;
    for (int c = 0; c < m_grid->frozenCount(); ++c) {
        const QRect rect(x, 0, sectionSize(c), viewport()->height());
        painter.save();
        paintSection(&painter, rect, c);
        painter.restore();
        x += sectionSize(c);
    }
}

void TGridTitleHeader::paintSection(QPainter* painter, const QRect& rect, int logical) const
{
    const TDataSetGridModel* m = m_grid->gridModel();
    const TColumn* col = m->column(logical);
    if (!col)
        return;
    const QStringList parts = col->TitleLevels();
    const int levels = levelCount();
    // Upper levels get an equal share of the height and the column's own title takes all that is
    // left. A title with one level in a header of two therefore fills both rows.
    const int levelHeight = rect.height() / levels;
    const int visual = visualIndex(logical);

    // Whether the neighbour at visual index `v` shares the first `depth + 1` levels.
    auto sharesGroup = [&](int v, int depth) {
        // A hidden neighbour or the end of the header closes the group.
        const int neighbour = logicalIndex(v);
        if (neighbour < 0 || isSectionHidden(neighbour))
            return false;
        const QStringList other = m->column(neighbour)->TitleLevels();
        // A neighbour whose last level is at this depth has its own title there, not a group: "A"
        // alone does not join the group "A" of a column with a second level below it.
        if (other.size() <= depth + 1)
            return false;
        for (int k = 0; k <= depth; ++k)
            if (other[k] != parts[k])
                return false;
        return true;
    };

    int order = 0;
    const int marker = m_grid->SortMarker(*col, &order);
    // The label gives up room on the right for the arrow: 14 pixels, or 22 with the number that
    // shows its place among several sort keys.
    const int markerWidth = marker == 0 ? 0 : (order > 0 ? 22 : 14);

    auto drawCell = [&](const QRect& cell, const QString& text, const QRect& clip, int reserved, bool own) {
        painter->save();
        painter->setClipRect(clip);
        QStyleOptionHeader opt;
        initStyleOption(&opt);
        opt.rect = cell;
        opt.section = logical;
        opt.position = QStyleOptionHeader::Middle;
        // A title that is not a button must not react to the mouse in its look.
        if (!TitleButton(*m_grid, col->FieldName()))
            opt.state &= ~(QStyle::State_MouseOver | QStyle::State_Sunken | QStyle::State_On);
        style()->drawControl(QStyle::CE_HeaderSection, &opt, painter, this);
        if (const QColor color = own ? TitleColor(*m_grid, col->FieldName()) : QColor(); color.isValid())
            painter->fillRect(cell.adjusted(0, 0, -1, -1), color);
        opt.rect = cell.adjusted(2, 0, -2 - reserved, 0);
        opt.text = text;
        opt.textAlignment = Qt::AlignCenter;
        style()->drawControl(QStyle::CE_HeaderLabel, &opt, painter, this);
        painter->restore();
    };

    int top = rect.top();
    for (int depth = 0; depth + 1 < parts.size(); ++depth) {
        // The group cell spans the neighbours with the same upper levels.
        int first = visual, last = visual;
        while (first > 0 && sharesGroup(first - 1, depth))
            --first;
        while (last + 1 < count() && sharesGroup(last + 1, depth))
            ++last;
        // The cell is widened over the whole group and then clipped to this section, so that the
        // slices drawn by the sections join into one centred text. With sections of 60 and 40
        // pixels starting at 0, the second draws the cell 0 to 99 and shows 60 to 99 of it.
        int left = rect.left(), right = rect.right();
        for (int v = first; v < visual; ++v)
            if (!isSectionHidden(logicalIndex(v)))
                left -= sectionSize(logicalIndex(v));
        for (int v = visual + 1; v <= last; ++v)
            if (!isSectionHidden(logicalIndex(v)))
                right += sectionSize(logicalIndex(v));
        const QRect cell(QPoint(left, top), QPoint(right, top + levelHeight - 1));
        drawCell(cell, parts[depth], QRect(rect.left(), top, rect.width(), levelHeight), 0, false);
        top += levelHeight;
    }
    const QRect own(QPoint(rect.left(), top), rect.bottomRight());
    drawCell(own, parts.last(), own, markerWidth, true);

    if (marker != 0) {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(Qt::NoPen);
        painter->setBrush(QColor(90, 90, 90));
        const int cx = own.right() - 9, cy = own.center().y();
        QPolygon arrow;
        // Ascending points up, descending points down; y grows downwards, so cy - 3 is the upper
        // tip.
        if (marker > 0)
            arrow << QPoint(cx - 4, cy + 2) << QPoint(cx + 4, cy + 2) << QPoint(cx, cy - 3);
        else
            arrow << QPoint(cx - 4, cy - 2) << QPoint(cx + 4, cy - 2) << QPoint(cx, cy + 3);
        painter->drawPolygon(arrow);
        if (order > 0) {
            QFont small = painter->font();
            // A 10-point font gives 7 points; 8 points would give 5.6 and is held at 6.
            small.setPointSizeF(std::max(6.0, small.pointSizeF() * 0.7));
            painter->setFont(small);
            painter->setPen(QColor(90, 90, 90));
            painter->drawText(QRect(cx - 15, own.top(), 9, own.height()), Qt::AlignCenter, QString::number(order));
        }
        painter->restore();
    }
}

// --- the grid ----------------------------------------------------------------------------

TDBGrid::TDBGrid(QWidget* parent)
    : QTableView(parent), m_model(new TDataSetGridModel(m_columns, this)), m_header(new TGridTitleHeader(this, this)),
      m_footer(new TGridFooter(this)), m_sums(*m_model)
{
    setHorizontalHeader(m_header);
    setVerticalHeader(new TRowIndicator(this));
    setShowGrid(false);
    // A title press sorts; it must not select the column (and move the cursor).
    disconnect(m_header, &QHeaderView::sectionPressed, this, nullptr);
    // These connections are made by setHorizontalHeader, so they can be cut only after it.
    disconnect(m_header, &QHeaderView::sectionEntered, this, nullptr);
    setModel(m_model);
    setItemDelegate(new TGridCellDelegate(this));
    setHorizontalScrollMode(ScrollPerPixel);
    setVerticalScrollMode(ScrollPerPixel);
    setEditTriggers(DoubleClicked | EditKeyPressed | AnyKeyPressed | SelectedClicked);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
    verticalHeader()->setMinimumSectionSize(8);
    verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
    verticalHeader()->setFixedWidth(14);
    m_header->setSectionsMovable(true);
    m_footer->hide();

    m_columns.OnChange = [this](TColumn* column, TDBGridColumns::Change change) { columnsChanged(column, change); };
    connect(m_model, &TDataSetGridModel::cursorMoved, this, [this](int) {
        // The sums hear of the move before the footer repaints, because its texts come from them.
        m_sums.cursorMoved();
        syncToCursor();
        m_footer->update();
        verticalHeader()->viewport()->update();
    });
    connect(m_model, &TDataSetGridModel::valuesChanged, this, [this](int row, bool whole) {
        m_sums.rowValuesChanged(row, whole);
        m_footer->update();
        verticalHeader()->viewport()->update();
    });
    connect(m_model, &TDataSetGridModel::modelReset, this, [this] {
        // Connected after setModel, so the view has dealt with the reset before the widths are put
        // back. The layout follows the widths, and the current cell is looked up last, on the new
        // rows.
        m_sums.invalidate();
        applyColumnWidths();
        updateGeometries();
        syncToCursor();
    });
    connect(m_model, &TDataSetGridModel::editError, this, &TDBGrid::showError);
    connect(m_model, &TDataSetGridModel::stateChanged, verticalHeader()->viewport(), qOverload<>(&QWidget::update));
    connect(m_header, &QHeaderView::sectionResized, this, [this](int logical, int, int size) {
        // Set while a width comes from the column collection. What gets past this is a resize made
        // in the header, which is stored in the column and reported through OnColWidthsChanged.
        if (m_applyingWidths)
            return;
        if (TColumn* c = m_model->column(logical)) {
            m_applyingWidths = true;
            c->SetWidth(size);
            m_applyingWidths = false;
        }
        viewport()->update();
        m_footer->update();
        if (OnColWidthsChanged) OnColWidthsChanged(*this);
    });
    connect(m_header, &QHeaderView::sectionClicked, this, [this](int logical) {
        if (TColumn* c = m_model->column(logical)) {
            // The sort comes first, so an OnTitleClick handler finds the new order already in
            // place. With Shift the column joins the present sort keys.
            if (AutoSortMarking)
                TitleClick(*c, m_header->lastClickModifiers() & Qt::ShiftModifier);
            if (OnTitleClick)
                OnTitleClick(*c);
        }
    });
    connect(m_header, &QHeaderView::sectionMoved, this, &TDBGrid::sectionMovedByUser);
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, m_footer, qOverload<>(&QWidget::update));
    // The frozen titles stay while the rest scrolls, so the moved pixels cannot be kept and the
    // whole title row is painted anew.
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, m_header->viewport(), qOverload<>(&QWidget::update));
    connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
        if (TColumn* c = m_model->column(index.column()); c && OnCellClick)
            OnCellClick(*c);
    });
}

TDBGrid::~TDBGrid()
{
    // A link keeper and an extension give the grid back its hooks when they go; as
    // children they would go only once the grid is no longer a grid, so they go first.
    const QObjectList kids = children(); // a copy: each delete takes a child out of the list
    for (QObject* child : kids)
        if (dynamic_cast<TGridEhLink*>(child) || dynamic_cast<TGridEx*>(child)) delete child;
    // The headers and the frozen view still paint while the widget goes
    // away: leave them no columns to read.
    m_columns.OnChange = nullptr;
    // OnChange is cut before this, or clearing the columns would call columnsChanged on a grid
    // that is half gone.
    m_columns.Clear();
    m_model->setDataSet(nullptr);
}

void TDBGrid::SetDataSet(TDataSet* dataSet)
{
    m_model->setDataSet(dataSet);
}

void TDBGrid::SetDataSource(TDataSource* source)
{
    // Without this an earlier source would go on switching the dataset of this grid.
    for (auto& c : m_sourceConnections)
        disconnect(c);
    m_sourceConnections.clear();
    m_source = source;
    if (!source) {
        m_model->setDataSet(nullptr);
        return;
    }
    auto follow = [this] {
        TDataSet* ds = m_source ? m_source->DataSet() : nullptr;
        // activeChanged also comes when the dataset is the same one; setting it again is left out
        // then.
        if (ds != m_model->DataSet())
            m_model->setDataSet(ds);
    };
    m_sourceConnections.push_back(connect(source, &TDataSource::activeChanged, this, follow));
    // When the source asks for pending data, the text in an open editor is handed to the model, so
    // it is not missing from the record.
    m_sourceConnections.push_back(connect(source, &TDataSource::updateData, this, &TDBGrid::commitOpenEditor));
    m_sourceConnections.push_back(connect(source, &QObject::destroyed, this, [this] { m_model->setDataSet(nullptr); }));
    // The signals tell of later changes alone, so the present dataset is taken over here.
    follow();
}

void TDBGrid::commitOpenEditor()
{
    if (state() != EditingState)
        return;
    // The focus may sit in an inner widget of a compound editor, so the search climbs until it
    // meets the direct child of the viewport, which is the editor the view knows. With the focus
    // elsewhere nothing is committed.
    QWidget* editor = QApplication::focusWidget();
    while (editor && editor->parentWidget() != viewport())
        editor = editor->parentWidget();
    if (editor)
        commitData(editor);
}

QWidget* TDBGrid::footerWidget() const { return m_footer; }

void TDBGrid::SetReadOnly(bool readOnly)
{
    // The open editor is committed before the flag changes, so its text is still written under the
    // old setting.
    if (readOnly && state() == EditingState)
        commitOpenEditor();
    m_model->ReadOnly = readOnly;
    viewport()->update();
}

void TDBGrid::columnsChanged(TColumn* column, TDBGridColumns::Change change)
{
    switch (change) {
    case TDBGridColumns::Change::Structure:
        m_model->refreshColumns();
        break;
    case TDBGridColumns::Change::Width:
        // When the header itself started the change the section has its size already; setting it
        // again would send the width round in a circle.
        if (!m_applyingWidths) {
            const int c = m_model->modelColumnOf(column);
            if (c >= 0) {
                m_applyingWidths = true;
                setColumnWidth(c, column->Width());
                m_applyingWidths = false;
            }
        }
        m_footer->update();
        break;
    case TDBGridColumns::Change::Look:
        // New titles can have more or fewer levels, which changes the header's height and with it
        // the place of the viewport and the footer.
        m_header->updateGeometry();
        updateGeometries();
        viewport()->update();
        m_header->viewport()->update();
        break;
    case TDBGridColumns::Change::Footer:
        m_sums.invalidate();
        m_footer->update();
        break;
    }
}

void TDBGrid::applyColumnWidths()
{
    // Keeps the sectionResized handler from storing these widths back and from reporting them as a
    // resize by the user.
    m_applyingWidths = true;
    for (int c = 0; c < m_model->columnCount(); ++c)
        setColumnWidth(c, m_model->column(c)->Width());
    m_applyingWidths = false;
}

void TDBGrid::sectionMovedByUser(int, int oldVisual, int newVisual)
{
    // The collection keeps the order: move the column there and let the
    // model show the new order (after the header finished its move).
    TColumn* moved = m_model->column(oldVisual);
    // Visual positions serve as model columns here, which holds because each finished move is
    // undone in the header below. The target's Index() is its place in the collection and is taken
    // now, before anything shifts.
    TColumn* target = m_model->column(newVisual);
    if (!moved || !target)
        return;
    const int to = target->Index();
    QTimer::singleShot(0, this, [this, moved, to, oldVisual, newVisual] {
        // The column may have been removed before the timer fires, so its pointer is looked up in
        // the collection before it is used.
        if (m_columns.IndexOf(moved) < 0)
            return;
        {
            // The titles take the collection's order again once the model shows it.
            const QSignalBlocker quiet(m_header);
            // The header's move from 0 to 2 is taken back from 2 to 0, and SetIndex then brings
            // the real change. Were the signals not blocked, this step would call
            // sectionMovedByUser again.
            m_header->moveSection(newVisual, oldVisual);
        }
        const int from = moved->Index();
        moved->SetIndex(to);
        if (OnColumnMoved)
            OnColumnMoved(from, to);
    });
}

TColumn* TDBGrid::SelectedColumn() const { return m_model->column(currentIndex().column()); }

void TDBGrid::SetSelectedColumn(const TColumn* column)
{
    const int c = m_model->modelColumnOf(column);
    if (c < 0)
        return;
    // The view's row is preferred to none at all: if it has no current cell, the dataset's row is
    // used, and with neither the call does nothing.
    const int r = std::max(currentIndex().row(), m_model->currentModelRow());
    if (r >= 0)
        setCurrentIndex(m_model->index(r, c));
}

// --- cursor ------------------------------------------------------------------------------

void TDBGrid::syncToCursor()
{
    const int r = m_model->currentModelRow();
    if (r < 0 || !selectionModel())
        return;
    const QModelIndex cur = currentIndex();
    // On the right row already: returning here leaves the selection and the column as they are.
    if (cur.isValid() && cur.row() == r)
        return;
    const int c = cur.isValid() ? cur.column() : 0;
    if (c >= m_model->columnCount())
        return;
    // Tells currentChanged that the dataset is the one leading, so it does not try to move the
    // dataset in turn.
    m_syncing = true;
    selectionModel()->setCurrentIndex(m_model->index(r, c), QItemSelectionModel::ClearAndSelect);
    m_syncing = false;
}

bool TDBGrid::moveCursorTo(int modelRow)
{
    TDataSet* ds = DataSet();
    if (!ds || !ds->Active())
        return false;
    try {
        // Leaving the row posts it (an untouched insert is dropped).
        if (ds->State() == dsEdit || ds->State() == dsInsert) {
            const bool leavingInsert = ds->State() == dsInsert;
            // Both are read before CheckBrowseMode, which ends the insert. With an untouched
            // insert at row 3 and a click on row 5 the count stays the same, 5 > 3 holds, and the
            // wanted row becomes 4. A posted insert raises the count and shifts nothing.
            const int insertAt = m_model->insertRow();
            const int before = ds->RecordCount();
            ds->CheckBrowseMode();
            // A dropped insert takes its row away: the rows below move up.
            if (leavingInsert && ds->RecordCount() == before && modelRow > insertAt)
                --modelRow;
        }
        const int row = m_model->dataSetRow(modelRow);
        // RecNo counts from 1, rows from 0. A cursor that stands there already is not set again,
        // and a row outside the records is passed over.
        if (row >= 0 && row < ds->RecordCount() && ds->RecNo() != row + 1)
            ds->SetRecNo(row + 1);
    } catch (const std::exception& e) {
        showError(QString::fromUtf8(e.what()));
        return false;
    }
    return true;
}

void TDBGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous); // commits an open editor first
    // A move that came from syncToCursor, or the loss of the current cell, must not reach the
    // dataset.
    if (m_syncing || !current.isValid())
        return;
    // Moving sideways stays in the record, so nothing is posted.
    if (previous.isValid() && current.row() == previous.row())
        return;
    const int wanted = current.row();
    // On failure the error has been shown and the dataset is still on its old row. The view is
    // taken back from a timer, once the selection change now running has ended.
    if (!moveCursorTo(wanted)) {
        // Stay on the row whose post was refused.
        QTimer::singleShot(0, this, [this] {
            const int r = m_model->currentModelRow();
            if (r < 0)
                return;
            m_syncing = true;
            selectionModel()->setCurrentIndex(m_model->index(r, std::max(currentIndex().column(), 0)),
                                              QItemSelectionModel::ClearAndSelect);
            m_syncing = false;
        });
        return;
    }
    // A dropped insert can shift the rows, so the view is lined up once more with the row the
    // dataset really reached.
    syncToCursor();
}

void TDBGrid::showError(const QString& message)
{
    messageBox(this, message, captionError(), MB_OK | MB_ICONERROR);
}

// --- sorting -----------------------------------------------------------------------------

namespace {

// Sort keys by field name instead of column number, the form in which they are compared with
// titles and joined into the text for SetSort.
struct NamedKey {
    QString field;
    bool descending;
};

std::vector<NamedKey> namedSortKeys(const TDataSet& ds)
{
    std::vector<NamedKey> keys;
    const Recordset* rs = ds.GetRecordset();
    if (!rs)
        return keys;
    for (const SortKey& k : ds.SortKeys())
        if (k.column >= 0 && k.column < rs->columnCount())
            keys.push_back({rs->FieldDefs()[k.column].Name, k.descending});
    return keys;
}

} // namespace

// Returns 1 for ascending, -1 for descending and 0 for a column that is not sorted. The order is
// counted from 1 and stays 0 with a single key, so a lone arrow carries no number.
int TDBGrid::SortMarker(const TColumn& column, int* order) const
{
    if (order)
        *order = 0;
    int marker = 0;
    TDataSet* ds = DataSet();
    if (ds && ds->Active()) {
        const auto keys = namedSortKeys(*ds);
        // SortFields lets a column sort by another field; its keys are upper-case names, and a
        // column not listed there sorts by its own field.
        const QString sorted = SortFields.value(column.FieldName().toUpper(), column.FieldName());
        for (size_t i = 0; i < keys.size() && marker == 0; ++i)
            if (keys[i].field.compare(sorted, Qt::CaseInsensitive) == 0) {
                if (order && keys.size() > 1)
                    *order = int(i) + 1;
                marker = keys[i].descending ? -1 : 1;
            }
    }
    if (!OnCalcTitleImage)
        return marker;
    // The hook has the last word. If it returns another marker, the place among the sort keys no
    // longer belongs to it and is dropped.
    const int own = OnCalcTitleImage(column, marker);
    if (order && own != marker)
        *order = 0;
    return own;
}

void TDBGrid::TitleClick(TColumn& column, bool addToSort)
{
    TDataSet* ds = DataSet();
    TField* f = column.Field();
    // Calculated and lookup fields have no data column to sort by, so a click on them changes
    // nothing.
    if (!ds || !ds->Active() || !f || f->FieldKind() != fkData)
        return;
    auto keys = namedSortKeys(*ds);
    const QString sorted = SortFields.value(f->FieldName().toUpper(), f->FieldName());
    auto it = std::find_if(keys.begin(), keys.end(), [&](const NamedKey& k) {
        return k.field.compare(sorted, Qt::CaseInsensitive) == 0;
    });
    if (addToSort) {
        if (it != keys.end())
            it->descending = !it->descending;
        else
            keys.push_back({sorted, false});
    } else {
        // With A ascending as the one key, a click on A gives A DESC and a click on B gives B ASC;
        // a Shift click on B gives A ASC,B ASC. The direction is worked out before keys is
        // replaced, since that makes the iterator invalid.
        const bool alone = keys.size() == 1 && it != keys.end();
        const bool descending = alone ? !it->descending : false;
        keys = {{sorted, descending}};
    }
    QStringList parts;
    for (const auto& k : keys)
        parts << k.field + (k.descending ? QStringLiteral(" DESC") : QStringLiteral(" ASC"));
    try {
        ds->SetSort(parts.join(QLatin1Char(',')));
    } catch (const std::exception& e) {
        showError(QString::fromUtf8(e.what()));
    }
    m_header->viewport()->update();
}

// --- rows --------------------------------------------------------------------------------

int TDBGrid::RowHeight() const { return verticalHeader()->defaultSectionSize(); }

void TDBGrid::SetRowHeight(int pixels)
{
    // The same lower limit of 8 pixels as the row header's minimum section size.
    pixels = std::max(pixels, 8);
    verticalHeader()->setDefaultSectionSize(pixels);
}

void TDBGrid::SetRowLines(int lines)
{
    lines = std::max(lines, 1);
    SetRowHeight(lines * fontMetrics().lineSpacing() + 8);
}

int TDBGrid::RowLines() const
{
    const int line = fontMetrics().lineSpacing();
    // The reverse of SetRowLines: with a line spacing of 15, two lines make 2 * 15 + 8 = 38
    // pixels, and (38 - 8) / 15 gives 2 again. Heights set in pixels are rounded, so 40 also
    // counts as two lines.
    return std::max(1, int(std::lround(double(RowHeight() - 8) / line)));
}

void TDBGrid::applyCellParams(TCellParams& params) const
{
    if (OnGetCellParams)
        OnGetCellParams(params);
}

// --- copy --------------------------------------------------------------------------------

QString TDBGrid::SelectionText() const
{
    const QModelIndexList cells = selectionModel() ? selectionModel()->selectedIndexes() : QModelIndexList();
    // The maps bring the cells into screen order, whatever the order of selection. Cells that are
    // not selected leave no gap: a row with fewer of them gives a shorter line.
    std::map<int, std::map<int, QString>> rows; // row -> visual column -> text
    for (const QModelIndex& i : cells)
        rows[i.row()][m_header->visualIndex(i.column())] = m_model->cellText(i.row(), i.column());
    QStringList lines;
    for (const auto& [row, cols] : rows) {
        QStringList texts;
        for (const auto& [col, text] : cols)
            texts << text;
        lines << texts.join(QLatin1Char('\t'));
    }
    return lines.join(QStringLiteral("\r\n"));
}

void TDBGrid::CopySelection() const { QApplication::clipboard()->setText(SelectionText()); }

void TDBGrid::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Copy)) {
        CopySelection();
        event->accept();
        return;
    }
    // While an editor is open Escape belongs to the editor; without one it cancels the changes of
    // the whole record.
    if (event->key() == Qt::Key_Escape && state() != EditingState) {
        if (TDataSet* ds = DataSet(); ds && ds->Active() && (ds->State() == dsEdit || ds->State() == dsInsert)) {
            ds->Cancel();
            event->accept();
            return;
        }
    }
    QTableView::keyPressEvent(event);
}

// --- frozen columns ----------------------------------------------------------------------

void TDBGrid::SetFrozenCols(int count)
{
    m_frozenCols = std::max(count, 0);
    viewport()->update();
    m_header->viewport()->update();
    m_footer->update();
}

// Limited when read and not when set, so a count given before the columns exist takes effect once
// they do.
int TDBGrid::frozenCount() const { return std::min(m_frozenCols, m_model->columnCount()); }

int TDBGrid::frozenWidth() const
{
    int w = 0;
    for (int c = 0; c < frozenCount(); ++c)
        w += columnWidth(c);
    return w;
}

int TDBGrid::frozenLeft(int column) const
{
    int x = 0;
    for (int c = 0; c < column; ++c)
        x += columnWidth(c);
    return x;
}

// Without a sideways scroll the frozen columns lie where the table view paints them, and the extra
// painting and hit tests can be left out.
bool TDBGrid::frozenShifted() const { return frozenCount() > 0 && horizontalOffset() > 0; }

QRect TDBGrid::visualRect(const QModelIndex& index) const
{
    // A frozen cell ignores the horizontal offset but scrolls with its row. Whatever asks for a
    // cell's place, such as the painting below or the placing of an editor, gets the spot where it
    // is seen.
    if (index.isValid() && index.column() < frozenCount())
        return QRect(frozenLeft(index.column()), rowViewportPosition(index.row()), columnWidth(index.column()),
                     rowHeight(index.row()));
    return QTableView::visualRect(index);
}

QModelIndex TDBGrid::indexAt(const QPoint& point) const
{
    // The counterpart of visualRect: inside the frozen strip the point belongs to the frozen
    // column, not to the one scrolled under it. Below the last row there is no cell.
    if (frozenCount() > 0 && point.x() >= 0 && point.x() < frozenWidth()) {
        const int row = rowAt(point.y());
        int x = 0;
        for (int c = 0; c < frozenCount(); ++c) {
            x += columnWidth(c);
            if (point.x() < x)
                return row < 0 ? QModelIndex() : m_model->index(row, c);
        }
    }
    return QTableView::indexAt(point);
}

void TDBGrid::paintEvent(QPaintEvent* event)
{
    QTableView::paintEvent(event);
    if (!frozenShifted())
        return;
    // The frozen columns over whatever scrolled under them.
    QPainter painter(viewport());
    const int width = frozenWidth();
    // The strip is cleared first, or the scrolled cells would show through where no row covers it.
    painter.fillRect(QRect(0, 0, width, viewport()->height()), palette().base());
    const int first = std::max(rowAt(0), 0);
    int last = rowAt(viewport()->height() - 1);
    if (last < 0)
        last = m_model->rowCount() - 1;
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const QModelIndex current = currentIndex();
    for (int r = first; r <= last; ++r) {
        for (int c = 0; c < frozenCount(); ++c) {
            const QModelIndex index = m_model->index(r, c);
            QStyleOptionViewItem cell = option;
            cell.rect = visualRect(index);
            // The shared option may carry states of the view as a whole; selection and focus are
            // decided for each cell.
            cell.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
            if (selectionModel()->isSelected(index))
                cell.state |= QStyle::State_Selected;
            if (index == current && hasFocus())
                cell.state |= QStyle::State_HasFocus;
            itemDelegate()->paint(&painter, cell, index);
        }
    }
    painter.setPen(QColor(160, 160, 160));
    // Drawn one pixel to the right of the frozen cells, which is why scrollContentsBy repaints
    // frozenWidth() + 1 pixels.
    painter.drawLine(width, 0, width, viewport()->height());
}

void TDBGrid::scrollContentsBy(int dx, int dy)
{
    QTableView::scrollContentsBy(dx, dy);
    // Scrolling moves the painted pixels sideways: the frozen part is painted anew.
    if (dx != 0 && frozenCount() > 0)
        viewport()->update(QRect(0, 0, frozenWidth() + 1, viewport()->height()));
}

QModelIndex TDBGrid::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers)
{
    QModelIndex current = QTableView::moveCursor(cursorAction, modifiers);
    if (frozenCount() > 0 && cursorAction == MoveLeft && current.column() >= frozenCount()) {
        // The base class's rectangle is needed for the scrolled position. With a frozen width of
        // 100, the cell at 70 and the bar at 200, the bar goes to 200 + 70 - 100 = 170 and the
        // cell comes to lie at 100.
        const int x = QTableView::visualRect(current).left();
        if (x < frozenWidth())
            horizontalScrollBar()->setValue(horizontalScrollBar()->value() + x - frozenWidth());
    }
    return current;
}

void TDBGrid::scrollTo(const QModelIndex& index, ScrollHint hint)
{
    if (!index.isValid() || frozenCount() == 0) {
        QTableView::scrollTo(index, hint);
        return;
    }
    // The base class scrolls sideways towards the unfrozen place of a frozen cell; the value kept
    // here undoes that, while the vertical part of the scrolling stays.
    const int h = horizontalScrollBar()->value();
    QTableView::scrollTo(index, hint);
    if (index.column() < frozenCount()) {
        horizontalScrollBar()->setValue(h); // frozen cells are always in view sideways
        return;
    }
    // A scrolling cell must not end up under the frozen ones.
    const int x = QTableView::visualRect(index).left();
    if (x < frozenWidth())
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() - (frozenWidth() - x));
}


// --- footer ------------------------------------------------------------------------------

void TDBGrid::SetFooterRowCount(int rows)
{
    // There is one footer row or none; larger numbers count as one.
    m_footerRows = std::clamp(rows, 0, 1);
    m_sums.invalidate();
    m_footer->setVisible(m_footerRows > 0);
    updateGeometries();
}

QString TDBGrid::FooterText(const TColumn& column)
{
    const int c = m_model->modelColumnOf(&column);
    return c < 0 ? QString() : m_sums.footerText(c);
}

void TDBGrid::updateGeometries()
{
    QTableView::updateGeometries();
    const int footerHeight = m_footerRows > 0 ? RowHeight() + 2 : 0;
    const QMargins m = viewportMargins();
    // Set only when it differs: a new margin lays out the viewport again, which can lead back into
    // this method, and the second pass then finds nothing to change. The other margins belong to
    // the headers and are kept.
    if (m.bottom() != footerHeight)
        setViewportMargins(m.left(), m.top(), m.right(), footerHeight);
    if (footerHeight > 0) {
        const QRect vp = viewport()->geometry();
        // The footer lies in the bottom margin, directly below the viewport, so no row is hidden
        // behind it.
        m_footer->setGeometry(vp.left(), vp.bottom() + 1, vp.width(), footerHeight);
        m_footer->raise();
    }
}

void TDBGrid::paintFooter(QPainter& painter, const QRect& rect)
{
    painter.fillRect(rect, QColor(239, 239, 239));
    painter.setPen(QColor(160, 160, 160));
    painter.drawLine(rect.topLeft(), rect.topRight());
    const int frozen = frozenCount();
    // The scrolling cells are clipped to the right of this width, so they pass under the frozen
    // ones as the rows do.
    const int fixedWidth = frozen > 0 ? frozenWidth() : 0;
    auto paintCell = [&](int c, int x, const QRect& clip) {
        const QRect cell(x, rect.top(), columnWidth(c), rect.height());
        painter.save();
        painter.setClipRect(clip);
        painter.setPen(QColor(160, 160, 160));
        painter.drawLine(cell.topRight(), cell.bottomRight());
        painter.setPen(palette().color(QPalette::Text));
        const QString text = m_sums.footerText(c);
        const TColumn* column = m_model->column(c);
        const Qt::Alignment own = column ? column->Footer().Alignment : Qt::Alignment();
        // The footer's own alignment comes first, centred vertically; otherwise the column's cells
        // set it, and if they give none the text goes to the left.
        const Qt::Alignment align = own ? (own | Qt::AlignVCenter) : Qt::Alignment(m_model->data(m_model->index(0, c), Qt::TextAlignmentRole).toInt());
        painter.drawText(cell.adjusted(4, 0, -4, 0), int(align ? align : (Qt::AlignLeft | Qt::AlignVCenter)), text);
        painter.restore();
    };
    for (int c = frozen; c < m_model->columnCount(); ++c) {
        if (isColumnHidden(c))
            continue;
        const int x = columnViewportPosition(c);
        // Cells wholly under the frozen part or beyond the right edge are passed over.
        if (x + columnWidth(c) < fixedWidth || x > rect.width())
            continue;
        paintCell(c, x, QRect(fixedWidth, rect.top(), rect.width() - fixedWidth, rect.height()));
    }
    int x = 0;
    for (int c = 0; c < frozen; ++c) {
        // One pixel more than the frozen width, for the cell lines at its edge.
        paintCell(c, x, QRect(0, rect.top(), fixedWidth + 1, rect.height()));
        x += columnWidth(c);
    }
}

} // namespace orvia
