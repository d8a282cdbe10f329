/*
 * Carries column order, visibility, widths and row height between a table view and the layout
 * store, and lets the user change the columns in a dialog. Columns are matched by field name, not
 * by number, so a stored layout still fits when the model's columns have moved. Load and Save use
 * the view's object name as part of the store key, so it must be set before either is called.
 * ChooseColumns changes just the header of the view; keeping the result takes a call of Save
 * afterwards.
 */
#include "framework/dialogs/pick/PickGridLayout.h"

#include "framework/dialogs/pick/PickRowsModel.h"
#include "platform/interfaces/GridLayoutStore.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/GridLayout.h"

#include <QCheckBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

namespace orvia::pick {

namespace {
// The field name comes from PickRowsModel alone: a view without a model, or with one of another
// class, gives an empty name, and Save then has nothing to store for the column.
QString fieldOf(const QTableView& grid, int column)
{
    const auto* model = dynamic_cast<const PickRowsModel*>(grid.model());
    return model ? model->ColumnField(column) : QString();
}

int columnOf(const QTableView& grid, const QString& field)
{
    for (int c = 0; grid.model() && c < grid.model()->columnCount(); ++c)
        if (fieldOf(grid, c) == field) return c;
    return -1;
}

// Cancel is connected here, but OK is left to the caller, who may have to check the input before
// the dialog is accepted.
QHBoxLayout* okCancel(QDialog& dialog)
{
    auto* row = new QHBoxLayout;
    row->addStretch();
    auto* ok = new QPushButton(QStringLiteral("确定"), &dialog);
    ok->setObjectName(QStringLiteral("btnOK"));
    auto* cancel = new QPushButton(QStringLiteral("取消"), &dialog);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    row->addWidget(ok);
    row->addWidget(cancel);
    QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
    return row;
}

int runDialog(QDialog& dialog, const std::function<int(QDialog&)>& run)
{
    return run ? run(dialog) : dialog.exec();
}
} // namespace

PickGridLayout::PickGridLayout(IGridLayoutStore& store, QString userName, QString formName)
    : m_store(store), m_user(std::move(userName)), m_form(std::move(formName))
{
}

bool PickGridLayout::Load(QTableView& grid) const
{
    const QString name = grid.objectName();
    // The row height is stored apart from the columns, so it is applied even when there are no
    // column entries and the result is false.
    if (const int lines = m_store.loadRowHeight(m_user, m_form, name); lines > 0) setGridRowLines(grid, lines);
    std::vector<TGridLayoutEntry> entries = effectiveGridLayout(m_store, m_user, m_form, name);
    if (entries.empty()) return false;
    // Entries with the same FieldOrder keep the order in which the store gave them.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const TGridLayoutEntry& a, const TGridLayoutEntry& b) { return a.FieldOrder < b.FieldOrder; });
    QHeaderView* header = grid.horizontalHeader();
    int place = 0;
    for (const TGridLayoutEntry& e : entries) {
        const int column = columnOf(grid, e.FieldName);
        // A stored field that the model lacks uses up no place, so the columns after it close the
        // gap.
        if (column < 0) continue;
        // Places are filled from the left, so a later move never disturbs one already filled. With
        // columns A B C and stored order C, B, the first move gives C A B and the second C B A; A,
        // which has no entry, ends up behind them.
        header->moveSection(header->visualIndex(column), place++);
        header->setSectionHidden(column, !e.ListIf);
        // A width of 0 is what Save writes for a hidden column; skipping it leaves the column its
        // present width for when it is shown again.
        if (e.Width > 0) header->resizeSection(column, e.Width);
    }
    return true;
}

void PickGridLayout::Save(const QTableView& grid) const
{
    const QHeaderView* header = grid.horizontalHeader();
    std::vector<TGridLayoutEntry> entries;
    for (int c = 0; grid.model() && c < grid.model()->columnCount(); ++c) {
        const QString field = fieldOf(grid, c);
        if (field.isEmpty()) continue;
        TGridLayoutEntry e;
        e.FieldName = field;
        // The visual index is stored, hidden columns included, so a hidden column returns to its
        // old place when it is shown.
        e.FieldOrder = header->visualIndex(c);
        e.ListIf = !header->isSectionHidden(c);
        e.Width = header->isSectionHidden(c) ? 0 : header->sectionSize(c);
        entries.push_back(e);
    }
    m_store.save(m_user, m_form, grid.objectName(), entries);
    // The height is stored as a number of text lines, converted from the header's pixel size, and
    // Load hands that number back to setGridRowLines.
    m_store.saveRowHeight(m_user, m_form, grid.objectName(), gridRowLines(grid.verticalHeader()->defaultSectionSize()));
}

QStringList PickGridLayout::Fields(const QTableView& grid)
{
    QStringList fields;
    for (int c = 0; grid.model() && c < grid.model()->columnCount(); ++c)
        if (const QString f = fieldOf(grid, c); !f.isEmpty()) fields << f;
    return fields;
}

// Nothing on the view changes until the dialog is accepted: the list works on a copy of the order
// and the ticks, so cancelling needs no undoing.
bool PickGridLayout::ChooseColumns(QTableView& grid, QWidget* parent, const std::function<int(QDialog&)>& run,
                                   const QStringList& groupFields)
{
    QAbstractItemModel* model = grid.model();
    if (!model) return false;
    QHeaderView* header = grid.horizontalHeader();
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("DialogFilterColumn"));
    dialog.setWindowTitle(QStringLiteral("设置显示字段"));
    auto* layout = new QVBoxLayout(&dialog);
    auto* list = new QListWidget(&dialog);
    list->setObjectName(QStringLiteral("lbColumns"));
    list->setDragDropMode(QAbstractItemView::InternalMove);
    // The columns in their shown order, ticked when shown.
    for (int v = 0; v < header->count(); ++v) {
        const int column = header->logicalIndex(v);
        auto* item = new QListWidgetItem(model->headerData(column, Qt::Horizontal).toString(), list);
        // The item carries its logical column number, which stays right however the items are
        // dragged or moved about.
        item->setData(Qt::UserRole, column);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(header->isSectionHidden(column) ? Qt::Unchecked : Qt::Checked);
    }
    layout->addWidget(list, 1);
    if (!groupFields.isEmpty()) {
        auto* group = new QCheckBox(QStringLiteral("金额字段"), &dialog);
        group->setObjectName(QStringLiteral("UseGroupBox"));
        layout->addWidget(group);
        QObject::connect(group, &QCheckBox::toggled, list, [list, &grid, groupFields](bool on) {
            int lead = 0;
            for (int i = 0; i < list->count(); ++i) {
                const bool member = groupFields.contains(fieldOf(grid, list->item(i)->data(Qt::UserRole).toInt()));
                QFont font = list->item(i)->font();
                font.setBold(on && member);
                list->item(i)->setFont(font);
                // Members are pulled to the front in their present order. An item goes from i to a
                // place at or before i, so the items still to be visited do not shift: A B C D
                // with members B and D becomes B A C D, then B D A C. Unticking the box takes away
                // the bold type but leaves the order.
                if (on && member) list->insertItem(lead++, list->takeItem(i));
            }
        });
    }
    auto* moves = new QHBoxLayout;
    for (const auto& [name, text, step] : {std::tuple{"btnUp", "上移", -1}, std::tuple{"btnDown", "下移", 1}}) {
        auto* b = new QPushButton(QString::fromUtf8(text), &dialog);
        b->setObjectName(QString::fromLatin1(name));
        moves->addWidget(b);
        QObject::connect(b, &QPushButton::clicked, list, [list, step = step] {
            const int from = list->currentRow();
            const int to = from + step;
            // This covers no selection (row -1), "up" on the first item and "down" on the last.
            if (from < 0 || to < 0 || to >= list->count()) return;
            list->insertItem(to, list->takeItem(from));
            // The selection follows the moved item, so repeated clicks carry the same column
            // further.
            list->setCurrentRow(to);
        });
    }
    moves->addStretch();
    layout->addLayout(moves);
    QHBoxLayout* buttons = okCancel(dialog);
    layout->addLayout(buttons);
    QObject::connect(dialog.findChild<QPushButton*>(QStringLiteral("btnOK")), &QPushButton::clicked, &dialog,
                     [&dialog, list] {
                         // One ticked column is enough to accept; with none the dialog stays open
                         // after the message, so the user can't hide the whole grid.
                         for (int i = 0; i < list->count(); ++i)
                             if (list->item(i)->checkState() == Qt::Checked) return dialog.accept();
                         messageBox(&dialog, QStringLiteral("至少有一个显示字段"), captionHint(), MB_OK | MB_ICONINFORMATION);
                     });
    if (runDialog(dialog, run) != QDialog::Accepted) return false;
    for (int i = 0; i < list->count(); ++i) {
        const int column = list->item(i)->data(Qt::UserRole).toInt();
        // Going through the list from the top leaves the places before i final, as in Load.
        header->moveSection(header->visualIndex(column), i);
        header->setSectionHidden(column, list->item(i)->checkState() != Qt::Checked);
    }
    return true;
}

} // namespace orvia::pick
