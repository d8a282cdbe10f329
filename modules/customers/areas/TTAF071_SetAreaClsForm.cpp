/*
 * Lets the user pick one area from a tree, or the node "待分类" for no area. The constructor reads
 * the areas once and makes the nodes with children unselectable; from then on selectability is the
 * one rule that SetArea, SelectArea and the arrow keys go by. A caller presets the node with
 * SetArea, and after Confirm has succeeded reads the choice from Area. Both the OK button and a
 * double click end in Confirm.
 */
#include "modules/customers/areas/TTAF071_SetAreaClsForm.h"

#include "framework/data/bills/BillSql.h"
#include "platform/db/Field.h"
#include "platform/ui/MessageBox.h"

#include <QCheckBox>
#include <QHash>
#include <QKeyEvent>
#include <QPushButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

namespace orvia::modules::customers {

namespace {
// Key of the "待分类" node inside the tree only: SetArea turns an empty number into it and Confirm
// turns it back, so callers never see it from Area.
const QString NoArea = QStringLiteral("-9999");
}

TTAF071_SetAreaClsForm::TTAF071_SetAreaClsForm(TADOConnection& connection, QWidget* parent) : TvqBaseCustDialog(parent)
{
    setObjectName(QStringLiteral("TAF071_SetAreaClsForm"));
    setWindowTitle(QStringLiteral("地域分类窗"));
    ContinueBox->hide();
    ContCopyAppend->hide();
    dxDBTreeView1 = new QTreeWidget(pnlMain);
    dxDBTreeView1->setObjectName(QStringLiteral("dxDBTreeView1"));
    dxDBTreeView1->setHeaderHidden(true);
    (new QVBoxLayout(pnlMain))->addWidget(dxDBTreeView1);
    pnlMain->show();
    resize(320, 420);
    // The nodes are linked in one pass, so a parent has to come before its children; the order by
    // NoPath is what the loop relies on.
    auto rows = bills::openRows(connection, QStringLiteral("SELECT AdminAreaNo, AdminAreaCode, AdminAreaName, ParentAreaNo FROM TAD004 ORDER BY NoPath"));
    // Made first, so it is top-level item 0 and the tree has a node even when the table is empty.
    auto* none = new QTreeWidgetItem(dxDBTreeView1);
    none->setText(0, QStringLiteral("待分类"));
    none->setData(0, Qt::UserRole, NoArea);
    QHash<QString, QTreeWidgetItem*> items;
    for (rows->First(); !rows->Eof(); rows->Next()) {
        const QString no = rows->Fields(0).AsString().trimmed(), code = rows->Fields(1).AsString().trimmed();
        // A parent that is empty or has not been read yet gives null, and the area then becomes a
        // root instead of being lost.
        QTreeWidgetItem* up = items.value(rows->Fields(3).AsString().trimmed());
        auto* item = up ? new QTreeWidgetItem(up) : new QTreeWidgetItem(dxDBTreeView1);
        item->setText(0, code.isEmpty() ? rows->Fields(2).AsString() : code + u' ' + rows->Fields(2).AsString());
        item->setData(0, Qt::UserRole, no);
        items.insert(no, item);
    }
    // Areas with areas below are no choice.
    for (QTreeWidgetItemIterator it(dxDBTreeView1); *it; ++it)
        if ((*it)->childCount() > 0) {
            (*it)->setFlags((*it)->flags() & ~Qt::ItemIsSelectable);
            (*it)->setForeground(0, QColor(Qt::gray));
        }
    dxDBTreeView1->expandAll();
    dxDBTreeView1->installEventFilter(this);
    connect(dxDBTreeView1, &QTreeWidget::itemDoubleClicked, this, [this] { Confirm(); });
    // Drops every connection of the button first, otherwise a handler attached by the base class
    // would run beside Confirm. It has to stay ahead of the connect below.
    disconnect(btnYes, nullptr, nullptr, nullptr);
    connect(btnYes, &QPushButton::clicked, this, [this] { Confirm(); });
}

QTreeWidgetItem* TTAF071_SetAreaClsForm::find(const QString& key) const
{
    for (QTreeWidgetItemIterator it(dxDBTreeView1); *it; ++it)
        if ((*it)->data(0, Qt::UserRole).toString() == key) return *it;
    return nullptr;
}

// An unknown key and an area with children both give false and leave the selection as it was.
bool TTAF071_SetAreaClsForm::SelectArea(const QString& key)
{
    QTreeWidgetItem* item = find(key);
    if (!item || !(item->flags() & Qt::ItemIsSelectable)) return false;
    dxDBTreeView1->setCurrentItem(item);
    item->setSelected(true);
    return true;
}

// Falls back to "待分类" when the number is unknown or its area has children, so an area that has
// gained sub-areas since it was assigned opens as unassigned.
void TTAF071_SetAreaClsForm::SetArea(const QString& areaNo)
{
    if (!SelectArea(areaNo.trimmed().isEmpty() ? NoArea : areaNo.trimmed())) SelectArea(NoArea);
}

bool TTAF071_SetAreaClsForm::Confirm()
{
    const QList<QTreeWidgetItem*> chosen = dxDBTreeView1->selectedItems();
    // Also the case after a click on a dimmed area, since such a node cannot be selected.
    if (chosen.isEmpty()) {
        messageBox(this, QStringLiteral("请选择数据记录！"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    const QString key = chosen.first()->data(0, Qt::UserRole).toString();
    m_area = key == NoArea ? QString() : key;
    // The flag and the result are set before close(), because the close event is handled within
    // that call.
    CloseConfirmed = true;
    setModalResult(mrOk);
    close();
    return true;
}

bool TTAF071_SetAreaClsForm::eventFilter(QObject* watched, QEvent* event)
{
    // The arrow keys go from leaf to leaf.
    if (watched == dxDBTreeView1 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            // Starts at the current node, or at the first one when there is none. With a leaf,
            // then a parent, then its child leaf, Down from the first leaf skips the parent and
            // lands on the child. Past either end the iterator is null and the selection stays.
            QTreeWidgetItemIterator it(dxDBTreeView1->currentItem() ? dxDBTreeView1->currentItem() : dxDBTreeView1->topLevelItem(0));
            do
                key == Qt::Key_Up ? --it : ++it;
            while (*it && !((*it)->flags() & Qt::ItemIsSelectable));
            if (*it) SelectArea((*it)->data(0, Qt::UserRole).toString());
            // The key is swallowed even when nothing moved, or the tree would apply its own step
            // and could stop on a dimmed node.
            return true;
        }
    }
    return TvqBaseCustDialog::eventFilter(watched, event);
}

} // namespace orvia::modules::customers
