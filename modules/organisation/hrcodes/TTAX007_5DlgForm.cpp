/*
 * Lets the user arrange the posts in a grid and stores the arrangement as their display order.
 * Open fills the grid, one row per post with its name and present number; the buttons, dragging
 * and title clicks then only rearrange cells in memory. Save takes the names from top to bottom
 * and writes each one's position, so the row order is the sole state that counts. The caller must
 * set the data module and ObjectNo before calling Open.
 */
#include "modules/organisation/hrcodes/TTAX007_5DlgForm.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/DataInterface.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/data/rights/TOperationScope.h"
#include "platform/db/Field.h"
#include "platform/ui/MessageBox.h"

#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace orvia::modules::organisation {

TTAX007_5DlgForm::TTAX007_5DlgForm(QWidget* parent) : TvqDialog(parent)
{
    setObjectName(QStringLiteral("TAX007_5DlgForm"));
    setWindowTitle(QStringLiteral("排序窗"));
    auto* area = new QVBoxLayout(ClientArea());
    GridShift = new QTableWidget(0, 2, ClientArea());
    GridShift->setObjectName(QStringLiteral("GridShift"));
    GridShift->setHorizontalHeaderLabels({QStringLiteral("职位(岗位)名称"), QStringLiteral("排列序号")});
    GridShift->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridShift->setSelectionBehavior(QAbstractItemView::SelectRows);
    GridShift->setSelectionMode(QAbstractItemView::SingleSelection);
    GridShift->verticalHeader()->hide();
    // A table receives its mouse events on the viewport, so the drag filter has to sit there and
    // not on the table itself.
    GridShift->viewport()->installEventFilter(this);
    connect(GridShift->horizontalHeader(), &QHeaderView::sectionClicked, this, &TTAX007_5DlgForm::SortByTitle);
    area->addWidget(GridShift);
    btnUp = AddButton(QStringLiteral("btnUp"), QStringLiteral("向上"));
    btnDown = AddButton(QStringLiteral("btnDown"), QStringLiteral("向下"));
    btnSaveData = AddButton(QStringLiteral("btnSaveData"), QStringLiteral("保存"));
    connect(btnUp, &QPushButton::clicked, this, &TTAX007_5DlgForm::MoveUp);
    connect(btnDown, &QPushButton::clicked, this, &TTAX007_5DlgForm::MoveDown);
    connect(btnSaveData, &QPushButton::clicked, this, [this] {
        Save();
        setModalResult(mrOk);
    });
    // The member hides the base's function of the same name, hence the qualified call.
    btnCancel = TvqDialog::btnCancel();
    btnCancel->setText(QStringLiteral("退出"));
    connect(btnCancel, &QPushButton::clicked, this, [this] { setModalResult(mrOk); });
}

// Clears the grid first, so it can be called again; without a data module it stays empty. Posts
// with equal ListSn follow their number.
void TTAX007_5DlgForm::Open()
{
    GridShift->setRowCount(0);
    if (!DataModule()) return;
    auto rows = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT PostName, ListSn FROM TAX007 ORDER BY ListSn, PostNo"));
    // The titles are the posts' own captions.
    SetTableFieldLabels(*rows, QStringLiteral("TAX007"), &DataModule()->DBConn);
    GridShift->setHorizontalHeaderLabels({rows->Fields(0).DisplayLabel(), rows->Fields(1).DisplayLabel()});
    for (rows->First(); !rows->Eof(); rows->Next()) {
        const int at = GridShift->rowCount();
        GridShift->insertRow(at);
        GridShift->setItem(at, 0, new QTableWidgetItem(rows->Fields(0).AsString().trimmed()));
        // Stored as an integer rather than text, so that a title click sorts 2 before 10. A post
        // without a number gets an empty cell, not 0.
        auto* sn = new QTableWidgetItem;
        if (!rows->Fields(1).IsNull()) sn->setData(Qt::DisplayRole, rows->Fields(1).AsInteger());
        GridShift->setItem(at, 1, sn);
    }
    GridShift->resizeColumnsToContents();
    if (GridShift->rowCount() > 0) SetCurrentRow(0);
}

// Every row needs an item in column 0; Open creates it and MoveRow puts one back in each cell.
QStringList TTAX007_5DlgForm::Names() const
{
    QStringList out;
    for (int r = 0; r < GridShift->rowCount(); ++r) out << GridShift->item(r, 0)->text();
    return out;
}

int TTAX007_5DlgForm::CurrentRow() const { return GridShift->currentRow(); }

void TTAX007_5DlgForm::SetCurrentRow(int row) { GridShift->setCurrentCell(row, 0); }

// With rows A 1, B 2 and B current, moving by -1 gives B 1, A 2 and makes the first row current,
// so repeated clicks carry the same post on. At either end, or without a current row, nothing
// happens.
void TTAX007_5DlgForm::move(int by)
{
    // The names change places; the display numbers stay where they are.
    const int from = CurrentRow(), to = from + by;
    if (from < 0 || to < 0 || to >= GridShift->rowCount()) return;
    QTableWidgetItem* a = GridShift->item(from, 0);
    QTableWidgetItem* b = GridShift->item(to, 0);
    if (a->text() == b->text()) return;
    const QString name = a->text();
    a->setText(b->text());
    b->setText(name);
    SetCurrentRow(to);
}

// takeItem hands an item's ownership to the caller and setItem gives it back to the table. The
// moved row is taken out first, so each setItem fills an empty cell; on an occupied one it would
// delete the item there. Moving row 0 to 2 in A, B, C puts B in row 0, C in row 1 and A in row 2,
// the numbers travelling along.
void TTAX007_5DlgForm::MoveRow(int from, int to)
{
    const int count = GridShift->rowCount();
    if (from == to || from < 0 || to < 0 || from >= count || to >= count) return;
    QList<QTableWidgetItem*> moved;
    for (int c = 0; c < GridShift->columnCount(); ++c) moved << GridShift->takeItem(from, c);
    const int step = to > from ? 1 : -1;
    for (int r = from; r != to; r += step)
        for (int c = 0; c < GridShift->columnCount(); ++c) GridShift->setItem(r, c, GridShift->takeItem(r + step, c));
    for (int c = 0; c < GridShift->columnCount(); ++c) GridShift->setItem(to, c, moved[c]);
    SetCurrentRow(to);
}

void TTAX007_5DlgForm::SortByTitle(int column)
{
    if (column < 0 || column >= GridShift->columnCount()) return;
    // Must run before m_sortedColumn changes. Clicks on one title go ascending, descending,
    // ascending; another title starts ascending again.
    m_sortOrder = column == m_sortedColumn && m_sortOrder == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    m_sortedColumn = column;
    // The sort reorders the rows themselves: what is shown is what moves and saves.
    GridShift->sortItems(column, m_sortOrder);
    GridShift->horizontalHeader()->setSortIndicatorShown(true);
    GridShift->horizontalHeader()->setSortIndicator(column, m_sortOrder);
    if (GridShift->rowCount() > 0) SetCurrentRow(0);
}

// Turns press, move and release on the viewport into a row drag. A press only notes the row and
// position, a move starts the drag, and the release drops it.
bool TTAX007_5DlgForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != GridShift->viewport()) return TvqDialog::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        m_pressedAt = mouse->pos();
        // Below the last row this is -1, and no drag can start from there.
        m_dragFrom = GridShift->rowAt(mouse->pos().y());
        m_dragging = false;
        break;
    }
    case QEvent::MouseMove: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // The distance threshold keeps a click with a slightly unsteady hand from counting as a
        // drag.
        if (m_dragFrom >= 0 && (mouse->buttons() & Qt::LeftButton)
            && (mouse->pos() - m_pressedAt).manhattanLength() >= QApplication::startDragDistance())
            m_dragging = true;
        // Swallowed so that the table does not change its selection while a row is dragged.
        if (m_dragging) return true;
        break;
    }
    case QEvent::MouseButtonRelease: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // The state is copied and then reset before any exit, so no drag survives its release. A
        // plain click goes on to the table.
        const bool dropped = m_dragging;
        const int from = m_dragFrom;
        m_dragging = false;
        m_dragFrom = -1;
        if (!dropped) break;
        // Dropped outside the rows, nothing moves.
        const int to = GridShift->rowAt(mouse->pos().y());
        if (to >= 0) MoveRow(from, to);
        return true;
    }
    default:
        break;
    }
    return TvqDialog::eventFilter(watched, event);
}

// Numbers by position, not by the numbers displayed: C, A, B are stored as 1, 2, 3 even if the
// grid shows 3, 1, 2. Rows are matched by PostName, which the form keeps unique. An empty list or
// a missing data module returns false without a message.
bool TTAX007_5DlgForm::Save()
{
    const QStringList names = Names();
    if (names.isEmpty() || !DataModule()) return false;
    try {
        TADOConnection& c = DataModule()->DBConn;
        TOperationScope tx(c, TOperation::OfObject(ObjectNo, 203));
        for (int n = 0; n < names.size(); ++n)
            bills::execute(c, QStringLiteral("UPDATE TAX007 SET ListSn = :Sn WHERE PostName = :Name"),
                           {{QStringLiteral("Sn"), Variant(n + 1)}, {QStringLiteral("Name"), Variant(names[n])}});
        // Reached only when every update has run; an exception skips it and is reported below.
        tx.commit();
    } catch (const std::exception& e) {
        MessageBox(this, FailedOperationText(e), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    MessageBox(this, QStringLiteral("保存成功！"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
    return true;
}

} // namespace orvia::modules::organisation
