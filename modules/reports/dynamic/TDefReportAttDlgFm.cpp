/*
 * Lets the user reorder a report's items and set their levels and marks in a grid. The rows in
 * m_items are what counts and the grid is drawn from them: a move, level or mark goes to m_items,
 * which may refuse it, and fill then redraws the grid from the result. Ticks are kept apart in
 * m_ticked and serve only to choose the items for a level. LoadItems comes before any editing, and
 * the database is not touched until SaveItems.
 */
#include "modules/reports/dynamic/TDefReportAttDlgFm.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TvqDM.h"
#include "platform/core/Exceptions.h"
#include "platform/ui/MessageBox.h"

#include <QDropEvent>
#include <QFormLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace orvia::modules::dynamic {

namespace {

const QString TipCaption = QStringLiteral("提示");

// Returns the text as typed, without checking it; EditLevel passes it to ApplyLevel and asks again
// when it is refused.
std::optional<QString> askLevelInPopup(QWidget* owner, int current)
{
    TvqDialog popup(owner);
    popup.setObjectName(QStringLiteral("LevelPopup"));
    popup.setWindowTitle(QStringLiteral("报表项目编辑窗"));
    popup.resize(320, 140);
    auto* form = new QFormLayout(popup.ClientArea());
    auto* level = new QLineEdit(QString::number(current), popup.ClientArea());
    level->setObjectName(QStringLiteral("edtLevel"));
    form->addRow(QStringLiteral("级次:"), level);
    QPushButton* ok = popup.AddButton(QStringLiteral("BitBtn12"), QStringLiteral("确定"));
    QObject::connect(ok, &QPushButton::clicked, &popup, [&] { popup.setModalResult(mrOk); });
    QObject::connect(popup.btnCancel(), &QPushButton::clicked, &popup, [&] { popup.setModalResult(mrCancel); });
    if (popup.ShowModal() != mrOk)
        return std::nullopt;
    return level->text();
}

// The flags leave out editing, so the user can change the tick of such a cell but type nothing
// into it.
QTableWidgetItem* checkItem(bool on)
{
    auto* item = new QTableWidgetItem;
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
    item->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    return item;
}

} // namespace

TDefReportAttDlgFm::TDefReportAttDlgFm(QWidget* parent) : TvqDialog(parent)
{
    setObjectName(QStringLiteral("DefReportAttDlgFm"));
    setWindowTitle(QStringLiteral("报表属性窗"));
    auto* area = new QVBoxLayout(ClientArea());
    gridResult = new QTableWidget(0, 5, ClientArea());
    gridResult->setObjectName(QStringLiteral("gridResult"));
    gridResult->setHorizontalHeaderLabels({QStringLiteral("勾选"), QStringLiteral("项目名称"), QStringLiteral("打印"), QStringLiteral("文本"),
                                           QStringLiteral("折行")});
    gridResult->horizontalHeader()->setSectionResizeMode(NameColumn, QHeaderView::Stretch);
    gridResult->setSelectionBehavior(QAbstractItemView::SelectRows);
    gridResult->setSelectionMode(QAbstractItemView::SingleSelection);
    gridResult->setDragEnabled(true);
    gridResult->setAcceptDrops(true);
    gridResult->viewport()->setAcceptDrops(true);
    gridResult->setDragDropMode(QAbstractItemView::DragDrop);
    gridResult->setDropIndicatorShown(true);
    // Drop events arrive at the viewport, not at the table itself, so the filter has to sit there.
    gridResult->viewport()->installEventFilter(this);
    area->addWidget(gridResult);
    connect(gridResult, &QTableWidget::cellChanged, this, [this](int row, int column) { cellChanged(row, column); });

    BitBtn1 = AddButton(QStringLiteral("BitBtn1"), QStringLiteral("设置级次"));
    connect(BitBtn1, &QPushButton::clicked, this, [this] { EditLevel(); });
    QPushButton* ok = AddButton(QStringLiteral("btnOK"), QStringLiteral("确定"));
    connect(ok, &QPushButton::clicked, this, [this] { SaveItems(); });
    connect(btnCancel(), &QPushButton::clicked, this, [this] { setModalResult(mrCancel); });
    AskLevel = [this](int current) { return askLevelInPopup(this, current); };
}

void TDefReportAttDlgFm::LoadItems(const QString& reportNo, std::vector<TReportItemAttributes::Row> rows)
{
    m_reportNo = reportNo;
    int position = 0;
    // Positions are numbered afresh from the order of the vector, whatever ListSn the rows came
    // with; Move and the marks rely on 1..n without gaps.
    for (auto& row : rows)
        row.ListSn = ++position;
    m_items.Rows = std::move(rows);
    // The ticks belong to the items loaded before and would otherwise carry over to equal item
    // numbers of this report.
    m_ticked.clear();
    fill(1);
}

void TDefReportAttDlgFm::fill(int currentPosition)
{
    // Filling the cells raises cellChanged just as a click does. While this is false the handler
    // ignores it; otherwise drawing a row would set marks and start another fill.
    m_loaded = false;
    gridResult->setRowCount(int(m_items.Rows.size()));
    for (int r = 0; r < int(m_items.Rows.size()); ++r) {
        const auto& row = m_items.Rows[size_t(r)];
        auto* mark = checkItem(m_ticked.contains(row.ReportProjNo));
        // The item number travels with the tick cell, so a tick is remembered by item and stays
        // with it when the row moves.
        mark->setData(Qt::UserRole, row.ReportProjNo);
        gridResult->setItem(r, MarkColumn, mark);
        auto* name = new QTableWidgetItem(TReportItemAttributes::Indented(row));
        name->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled);
        gridResult->setItem(r, NameColumn, name);
        gridResult->setItem(r, PrintColumn, checkItem(row.Printed));
        gridResult->setItem(r, TextColumn, checkItem(row.TextMark));
        gridResult->setItem(r, FoldColumn, checkItem(row.FoldRowMark));
    }
    // Positions count from 1 and grid rows from 0, so position 3 selects row 2; position 0 falls
    // back on the first row.
    gridResult->setCurrentCell(std::max(0, currentPosition - 1), NameColumn);
    m_loaded = true;
}

void TDefReportAttDlgFm::cellChanged(int row, int column)
{
    if (!m_loaded || column == NameColumn)
        return;
    const bool on = gridResult->item(row, column)->checkState() == Qt::Checked;
    if (column == MarkColumn) {
        // A tick is no attribute of the item: it has no rule to break and needs no redraw, so it
        // ends here.
        const QString item = gridResult->item(row, MarkColumn)->data(Qt::UserRole).toString();
        if (on) m_ticked.insert(item);
        else m_ticked.remove(item);
        return;
    }
    const int position = row + 1;
    std::optional<QString> refused;
    switch (column) {
    case PrintColumn: refused = m_items.SetPrinted(position, on); break;
    case TextColumn: refused = m_items.SetTextMark(position, on); break;
    case FoldColumn: refused = m_items.SetFoldRowMark(position, on); break;
    default: break;
    }
    if (refused)
        messageBox(this, *refused, TipCaption, MB_OK | MB_ICONINFORMATION);
    fill(position); // a refused change is undone, a split start taken from another row shows there
}

bool TDefReportAttDlgFm::eventFilter(QObject* watched, QEvent* event)
{
    // A drop is handled completely here and kept from the table, which would otherwise change
    // cells without m_items knowing. Dragging grid row 4 onto row 1 calls MoveItem(5, 2). rowAt
    // answers -1 below the last row, and such a drop moves nothing.
    if (watched == gridResult->viewport() && event->type() == QEvent::Drop) {
        auto* drop = static_cast<QDropEvent*>(event);
        const int to = gridResult->rowAt(drop->position().toPoint().y());
        const int from = gridResult->currentRow();
        if (to >= 0 && from >= 0 && to != from)
            MoveItem(from + 1, to + 1);
        // The drag source removes its selected row after a move action; answering with
        // IgnoreAction keeps the row that fill has just drawn.
        drop->setDropAction(Qt::IgnoreAction);
        drop->accept();
        return true;
    }
    return TvqDialog::eventFilter(watched, event);
}

void TDefReportAttDlgFm::MoveItem(int from, int to)
{
    m_items.Move(from, to);
    fill(to);
}

void TDefReportAttDlgFm::EditLevel()
{
    // Without a current row this is position 0, for which At answers null, so nothing is asked.
    const int position = gridResult->currentRow() + 1;
    const TReportItemAttributes::Row* current = m_items.At(position);
    if (!current || !AskLevel)
        return;
    // Asks until an entry is accepted or the popup is cancelled. After a refusal the popup opens
    // again with the item's level, not with the refused entry.
    for (;;) {
        const std::optional<QString> entry = AskLevel(current->Level);
        if (!entry)
            return;
        if (const auto refused = m_items.ApplyLevel(*entry, m_ticked, position)) {
            messageBox(this, *refused, TipCaption, MB_OK | MB_ICONINFORMATION);
            continue;
        }
        break;
    }
    fill(position);
}

void TDefReportAttDlgFm::SaveItems()
{
    // The whole list goes to the server in one call. When it fails, the message is shown and the
    // dialog stays open with its edits, so that the user can correct them or cancel.
    try {
        bills::callProcedure(DataModule()->DBConn, QStringLiteral("DynamicReportAttributes;1"),
                             {{QStringLiteral("@ReportNo"), Variant(m_reportNo)}, {QStringLiteral("@Items"), Variant(m_items.Lines())}});
    } catch (const std::exception& e) {
        const auto* own = dynamic_cast<const Exception*>(&e);
        messageBox(this, own ? own->message() : QString::fromUtf8(e.what()), TipCaption, MB_OK | MB_ICONINFORMATION);
        return;
    }
    setModalResult(mrOk);
}

} // namespace orvia::modules::dynamic
