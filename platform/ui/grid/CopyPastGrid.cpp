/*
 * Marks, copies and pastes cells from outside the grid, through an event filter on the application
 * and the grid's OnGetCellParams hook. A left drag runs through press, move and release in
 * eventFilter: updateMark works out the marked rectangle, collectText stores the text at the
 * release, and CopyClick later hands that stored text to the clipboard. m_start and m_current keep
 * the drag rectangle after the release, and cellParams tints by it. PasteText goes the other way,
 * through the dataset's fields, and posts line by line.
 */
#include "platform/ui/grid/CopyPastGrid.h"

#include "platform/db/DataSet.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"

#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <map>
#include <vector>

namespace orvia {

namespace {

// The grids that have a copy-paste object, for FindGridCopyPaste.
std::vector<std::pair<const TDBGrid*, TCopyPastGrid*>>& registry()
{
    // A static inside a function is built at the first call, so the order of static initialisation
    // does not matter.
    static std::vector<std::pair<const TDBGrid*, TCopyPastGrid*>> pairs;
    return pairs;
}

constexpr int DragThreshold = 10;
const QRect NoArea; // nothing marked

// The field types whose pasted text loses its separators in PasteText and whose empty text becomes
// null there.
bool takesNumberText(TFieldType t)
{
    switch (t) {
    case ftSmallint: case ftInteger: case ftWord: case ftLargeint: case ftAutoInc:
    case ftFloat: case ftCurrency: case ftBCD: case ftFMTBcd:
    case ftDate: case ftTime: case ftDateTime: case ftTimeStamp:
        return true;
    default:
        return false;
    }
}

} // namespace

// The frame around the marked cells, drawn over the grid's cells.
class TCopyPastGrid::Frame : public QWidget {
public:
    Frame(TCopyPastGrid* owner, QWidget* viewport) : QWidget(viewport), m_owner(owner)
    {
        // The frame covers the whole viewport; without this it would take the mouse events that
        // the viewport, and eventFilter with it, waits for.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setObjectName(QStringLiteral("CopyPasteFrame"));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        // The limit is pulled in by a pixel on the right and below, and the rectangle by one more
        // on each side, so a mark that reaches the viewport's border still shows its 2-pixel line.
        const QRect area = m_owner->MarkedArea().intersected(rect().adjusted(0, 0, -1, -1));
        if (area.isEmpty())
            return;
        QPainter painter(this);
        painter.setPen(QPen(Qt::black, 2));
        painter.drawRect(area.adjusted(1, 1, -1, -1));
    }

private:
    TCopyPastGrid* m_owner;
};

QColor TCopyPastGrid::tintColor() { return QColor(234, 236, 245); }

TCopyPastGrid::TCopyPastGrid(QObject* form, TDBGrid* grid)
    : QObject(form), m_grid(grid), m_viewport(grid->viewport()), m_frame(new Frame(this, grid->viewport())), m_menu(new QMenu(grid))
{
    registry().emplace_back(grid, this);
    m_menu->setObjectName(QStringLiteral("CopyPasteMenu"));
    QAction* copy = m_menu->addAction(QStringLiteral("复制"), this, &TCopyPastGrid::CopyClick);
    copy->setObjectName(QStringLiteral("actCopy"));
    m_menu->addSeparator()->setObjectName(QStringLiteral("actSeparator"));
    QAction* paste = m_menu->addAction(QStringLiteral("粘贴"), this, &TCopyPastGrid::PasteClick);
    paste->setObjectName(QStringLiteral("actPaste"));
    m_frame->setGeometry(grid->viewport()->rect());
    m_frame->show();
    // One filter on the application sees the grid's mouse and the presses
    // elsewhere that end a mark.
    qApp->installEventFilter(this);
    connect(grid->verticalScrollBar(), &QScrollBar::valueChanged, this, &TCopyPastGrid::ClearMark);
    connect(grid->horizontalScrollBar(), &QScrollBar::valueChanged, this, &TCopyPastGrid::ClearMark);
    // The hook found here is called first in cellParams and put back by the destructor. A hook
    // laid over this one later is lost in that restore unless it is taken off before.
    m_savedCellParams = grid->OnGetCellParams;
    grid->OnGetCellParams = [this](TCellParams& p) { cellParams(p); };
    // The frame lives in the grid's viewport and goes with it; the null pointer tells the
    // destructor to touch neither the frame nor the hook.
    connect(grid, &QObject::destroyed, this, [this] { m_grid = nullptr; });
}

TCopyPastGrid::~TCopyPastGrid()
{
    // Looked up by the object and not by the grid, since m_grid may be null by now.
    std::erase_if(registry(), [this](const auto& pair) { return pair.second == this; });
    if (m_grid) {
        m_grid->OnGetCellParams = m_savedCellParams;
        delete m_frame;
    }
}

TCopyPastGrid* FindGridCopyPaste(const TDBGrid* grid)
{
    for (const auto& [g, object] : registry())
        if (g == grid)
            return object;
    return nullptr;
}

void AddGridCopyPaste(QWidget* form)
{
    for (TDBGrid* grid : form->findChildren<TDBGrid*>())
        if (!FindGridCopyPaste(grid))
            new TCopyPastGrid(form, grid);
}

void TCopyPastGrid::SetEnabled(bool on)
{
    if (on == m_enabled)
        return;
    // Switching either way starts from nothing: no mark, no stored text, and no half-done drag
    // that a later release could finish.
    ClearMark();
    m_copyText.clear();
    m_dragging = false;
    m_enabled = on;
    if (m_grid)
        m_frame->setVisible(on);
}

QRect TCopyPastGrid::MarkedArea() const { return m_selectionMade || m_dragging ? m_marked : NoArea; }

// Dragging up or to the left puts m_current before m_start; normalizing swaps the corners, so the
// hit tests work in those directions too.
QRect TCopyPastGrid::dragRect() const { return QRect(m_start, m_current).normalized(); }

void TCopyPastGrid::ClearMark()
{
    if (!m_selectionMade && !m_dragging && m_marked.isNull())
        return;
    m_selectionMade = false;
    m_dragging = false;
    m_marked = QRect();
    if (m_grid) {
        m_grid->viewport()->update();
        m_frame->update();
    }
}

// The cells the drag rectangle touches, row by row in the order shown.
static std::vector<std::vector<QModelIndex>> cellsIn(TDBGrid& grid, const QRect& area)
{
    std::vector<std::vector<QModelIndex>> rows;
    const TDataSetGridModel* model = grid.gridModel();
    // rowAt gives -1 outside the rows, so a drag past an end is widened to the first or last row;
    // the intersection test below drops the rows the rectangle does not touch.
    int first = grid.rowAt(area.top()), last = grid.rowAt(area.bottom());
    if (first < 0)
        first = 0;
    if (last < 0)
        last = model->rowCount() - 1;
    for (int r = first; r <= last; ++r) {
        // Keyed by the left pixel, so the cells come out from left to right as on the screen,
        // whatever their model order.
        std::map<int, QModelIndex> byX;
        for (int c = 0; c < model->columnCount(); ++c) {
            if (grid.isColumnHidden(c))
                continue;
            const QModelIndex index = model->index(r, c);
            const QRect cell = grid.visualRect(index);
            if (cell.intersects(area))
                byX.emplace(cell.left(), index);
        }
        if (byX.empty())
            continue;
        std::vector<QModelIndex> row;
        for (const auto& [x, index] : byX)
            row.push_back(index);
        rows.push_back(std::move(row));
    }
    return rows;
}

void TCopyPastGrid::updateMark()
{
    // The mark is the union of whole cells, so it snaps to cell borders although the pointer stops
    // inside a cell.
    m_marked = QRect();
    for (const auto& row : cellsIn(*m_grid, dragRect()))
        for (const QModelIndex& index : row)
            m_marked |= m_grid->visualRect(index);
    m_grid->viewport()->update();
    m_frame->update();
}

void TCopyPastGrid::collectText()
{
    // Two rows of two cells become a, tab, b, CR LF, c, tab, d. The text is a snapshot: later
    // changes of the data do not alter what CopyClick puts on the clipboard.
    QStringList lines;
    for (const auto& row : cellsIn(*m_grid, dragRect())) {
        QStringList cells;
        for (const QModelIndex& index : row)
            cells << m_grid->gridModel()->cellText(index.row(), index.column());
        lines << cells.join(QLatin1Char('\t'));
    }
    m_copyText = lines.join(QStringLiteral("\r\n"));
}

void TCopyPastGrid::cellParams(TCellParams& p)
{
    if (m_savedCellParams)
        m_savedCellParams(p);
    if ((!m_selectionMade && !m_dragging) || !p.column)
        return;
    const TDataSetGridModel* model = m_grid->gridModel();
    const int c = model->modelColumnOf(p.column);
    // A negative row stands for the record being inserted, which has a row in the model but none
    // in the dataset yet.
    const int r = p.row < 0 ? model->insertRow() : model->modelRow(p.row);
    if (c >= 0 && r >= 0 && m_grid->visualRect(model->index(r, c)).intersects(dragRect()))
        p.background = tintColor();
}

bool TCopyPastGrid::CanCopy() const
{
    return m_enabled && m_grid && m_grid->DataSet() && m_grid->DataSet()->Active();
}

// Blank clipboard text, a read-only grid, row selection or a closed dataset rule pasting out.
// PasteClick asks again, as any of this may have changed since the menu was shown.
bool TCopyPastGrid::CanPaste() const
{
    return m_enabled && m_grid && !QApplication::clipboard()->text().trimmed().isEmpty() && !m_grid->ReadOnly() &&
           !m_grid->RowSelect() && m_grid->DataSet() && m_grid->DataSet()->Active();
}

void TCopyPastGrid::CopyClick() { QApplication::clipboard()->setText(m_copyText); }

void TCopyPastGrid::PasteClick()
{
    if (!CanPaste())
        return;
    try {
        PasteText(QApplication::clipboard()->text());
    } catch (const std::exception& e) {
        messageBox(m_grid, QString::fromUtf8(e.what()), captionError(), MB_OK | MB_ICONERROR);
    }
}

QMenu* TCopyPastGrid::MenuAt(const QPoint& point)
{
    // Inside a finished mark the text from collectText stays. Elsewhere it is replaced, with an
    // empty text if no cell lies there, while the mark itself is left as it is.
    if (!(m_selectionMade && m_marked.contains(point))) {
        // A click elsewhere copies the cell under the mouse.
        const QModelIndex index = m_grid->indexAt(point);
        m_copyText = index.isValid() ? m_grid->gridModel()->cellText(index.row(), index.column()) : QString();
    }
    const bool copy = CanCopy(), paste = CanPaste();
    // The entries are told apart by object name. What has neither name is the separator, shown
    // when both entries around it are.
    for (QAction* a : m_menu->actions()) {
        if (a->objectName() == QLatin1String("actCopy"))
            a->setVisible(copy);
        else if (a->objectName() == QLatin1String("actPaste"))
            a->setVisible(paste);
        else
            a->setVisible(copy && paste);
    }
    return m_menu;
}

// Lines go to successive records and cells to successive target columns; cells beyond the last
// target are dropped. A refused value cancels its own record and the error goes on to the caller,
// so the lines after it are not written.
void TCopyPastGrid::PasteText(const QString& clipboard)
{
    TDataSet* ds = m_grid ? m_grid->DataSet() : nullptr;
    if (!ds || !ds->Active())
        return;
    // The target columns: the shown ones from the current column on.
    const TDataSetGridModel* model = m_grid->gridModel();
    std::vector<TColumn*> targets;
    const int first = std::max(m_grid->currentIndex().column(), 0);
    std::map<int, TColumn*> byVisual;
    const int firstVisual = m_grid->horizontalHeader()->visualIndex(first);
    for (int c = 0; c < model->columnCount(); ++c) {
        const int v = m_grid->horizontalHeader()->visualIndex(c);
        // Columns without a field are no targets and use up no cell, unlike read-only ones, which
        // let theirs pass unused.
        if (v >= firstVisual && !m_grid->isColumnHidden(c) && model->column(c)->Field())
            byVisual.emplace(v, model->column(c));
    }
    for (const auto& [v, column] : byVisual)
        targets.push_back(column);

    QStringList lines = QString(clipboard).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).split(QLatin1Char('\n'));
    if (lines.size() > 1 && lines.last().isEmpty())
        lines.removeLast(); // the line break after the last line is no line of its own
    for (int i = 0; i < lines.size(); ++i) {
        // Eof at the first line does not append while there are records: that line goes into the
        // current one. For later lines it means that Next ran past the end, so a record is
        // appended or, with AllowAppend off, the rest of the text is dropped.
        if (ds->Eof() && (i > 0 || ds->IsEmpty())) {
            if (!AllowAppend)
                break;
            ds->Append();
        }
        const QStringList cells = lines[i].split(QLatin1Char('\t'));
        try {
            for (int j = 0; j < cells.size() && j < int(targets.size()); ++j) {
                TColumn* column = targets[size_t(j)];
                TField* f = column->Field();
                if (column->ReadOnly() || f->ReadOnly())
                    continue;
                QString value = cells[j].trimmed();
                if (value == QLatin1String("<NULL>"))
                    value.clear();
                // Edit waits for the first writable cell, so a line that meets read-only columns
                // alone opens no record. An appended record is in insert state already and must
                // stay so.
                if (ds->State() != dsEdit && ds->State() != dsInsert)
                    ds->Edit();
                if (takesNumberText(f->DataType())) {
                    // A text such as ￥1,234.50 reaches the field as 1234.50.
                    value.remove(QLatin1Char(',')).remove(QChar(0xFFE5));
                    if (value.isEmpty())
                        f->SetValue(Variant::null());
                    else
                        f->SetAsString(value);
                } else {
                    f->SetAsString(value);
                }
            }
            // Post can refuse the record as well, so it stands inside the try and a failure ends
            // in the same Cancel.
            if (ds->State() == dsEdit || ds->State() == dsInsert)
                ds->Post();
        } catch (...) {
            if (ds->State() == dsEdit || ds->State() == dsInsert)
                ds->Cancel();
            throw;
        }
        // No step after the last line: the cursor stays on the record written last.
        if (i + 1 < lines.size())
            ds->Next();
    }
}

bool TCopyPastGrid::eventFilter(QObject* watched, QEvent* event)
{
    if (!m_grid || !m_enabled)
        return false;
    // Compared with the viewport kept: every event of the program passes here,
    // also while the grid itself is being taken down.
    if (watched == m_viewport) {
        switch (event->type()) {
        case QEvent::Resize:
            m_frame->setGeometry(m_grid->viewport()->rect());
            break;
        case QEvent::MouseButtonPress: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            const QPoint at = mouse->position().toPoint();
            if (mouse->button() == Qt::RightButton && m_selectionMade && m_marked.contains(at))
                return false;
            ClearMark();
            m_copyText.clear();
            m_start = m_current = at;
            // Another button or a held modifier starts no drag here, which leaves Ctrl and Shift
            // selection to the grid.
            m_dragging = mouse->button() == Qt::LeftButton && mouse->modifiers() == Qt::NoModifier;
            return false;
        }
        case QEvent::MouseMove: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (!m_dragging)
                return false;
            // A change of button or modifier gives the drag up; with both flags off MarkedArea is
            // empty again.
            if (mouse->buttons() != Qt::LeftButton || mouse->modifiers() != Qt::NoModifier) {
                m_dragging = false;
                return false;
            }
            m_current = mouse->position().toPoint();
            updateMark();
            return true; // the grid runs no selection of its own meanwhile
        }
        case QEvent::MouseButtonRelease: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (!m_dragging || mouse->button() != Qt::LeftButton)
                return false;
            m_current = mouse->position().toPoint();
            m_dragging = false;
            const QPoint moved = m_current - m_start;
            // A distance of 10 pixels is still a click and drops the mark, 11 on either axis keeps
            // it. m_dragging is off by now, so m_selectionMade takes over in MarkedArea and
            // cellParams.
            if (std::abs(moved.x()) > DragThreshold || std::abs(moved.y()) > DragThreshold) {
                updateMark();
                collectText();
                m_selectionMade = true;
                m_grid->setFocus();
            } else {
                m_marked = QRect();
            }
            m_grid->viewport()->update();
            m_frame->update();
            return false;
        }
        case QEvent::MouseButtonDblClick:
            ClearMark();
            return false;
        case QEvent::Wheel:
            // Scrolling would clear the mark through the scroll bars' valueChanged, so the wheel
            // is swallowed while a finished mark stands.
            return m_selectionMade;
        case QEvent::ContextMenu: {
            auto* menu = static_cast<QContextMenuEvent*>(event);
            MenuAt(menu->pos())->popup(menu->globalPos());
            return true;
        }
        default:
            return false;
        }
        return false;
    }
    // A press anywhere else, or the window losing the focus, ends the mark.
    if (m_selectionMade) {
        if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::NonClientAreaMouseButtonPress) {
            auto* w = qobject_cast<QWidget*>(watched);
            const bool inside = w && (w == m_grid || m_grid->isAncestorOf(w) || w->window() == m_menu);
            if (!inside)
                ClearMark();
        } else if (event->type() == QEvent::WindowDeactivate && watched == m_grid->window()) {
            ClearMark();
        }
    }
    return false;
}

} // namespace orvia
