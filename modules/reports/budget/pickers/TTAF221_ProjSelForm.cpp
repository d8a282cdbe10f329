/*
 * Offers a report's items as a tree in which one item can be checked under each top-level item.
 * The caller supplies the sub-reports, the item dataset and the first checked item, then calls
 * FillTree(). Every later check, by mouse or through ToggleCheck(), reaches UncheckOthers() by way
 * of the tree's itemChanged signal, and m_filling keeps that handler quiet while the code itself
 * changes boxes. Choosing another sub-report reloads the dataset through Rule and fills the tree
 * again.
 */
#include "modules/reports/budget/pickers/TTAF221_ProjSelForm.h"

#include "modules/reports/budget/items/TTAF221_1Rule.h"

#include "framework/data/ado/TCustomADODataSet.h"
#include "platform/db/Field.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

namespace orvia::modules::budget {

namespace {

QString fieldText(TDataSet& rows, const char* name)
{
    // A field the dataset lacks reads as blank instead of failing.
    TField* f = rows.FindField(QString::fromLatin1(name));
    return f ? f->AsString().trimmed() : QString();
}

QTreeWidgetItem* topOf(QTreeWidgetItem* item)
{
    while (item && item->parent()) item = item->parent();
    return item;
}

} // namespace

TTAF221_ProjSelForm::TTAF221_ProjSelForm(QWidget* parent) : TvqDialog(parent)
{
    setObjectName(QStringLiteral("TAF221_ProjSelForm"));
    setWindowTitle(QStringLiteral("选择项目"));
    resize(360, 440);
    auto* area = new QVBoxLayout(ClientArea());
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("下级预算:"), ClientArea()));
    SubReport = new QComboBox(ClientArea());
    SubReport->setObjectName(QStringLiteral("SubReport"));
    top->addWidget(SubReport, 1);
    area->addLayout(top);
    ItemTree = new QTreeWidget(ClientArea());
    ItemTree->setObjectName(QStringLiteral("ItemTree"));
    ItemTree->setHeaderHidden(true);
    area->addWidget(ItemTree, 1);
    // The box of an item is its state image: only a click on it changes the item.
    connect(ItemTree, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item) {
        if (!m_filling && item->checkState(0) == Qt::Checked) UncheckOthers(item);
    });
    connect(SubReport, &QComboBox::activated, this, &TTAF221_ProjSelForm::subReportChanged);
    QPushButton* ok = AddButton(QStringLiteral("btnOK"), QStringLiteral("确定"));
    connect(ok, &QPushButton::clicked, this, [this] { setModalResult(mrOk); });
    btnCancel()->setText(QStringLiteral("取消"));
    connect(btnCancel(), &QPushButton::clicked, this, [this] { setModalResult(mrCancel); });
}

void TTAF221_ProjSelForm::SetSubReports(const QList<QPair<QString, QString>>& reports, const QString& current)
{
    const QSignalBlocker quiet(SubReport);
    SubReport->clear();
    for (const auto& [no, name] : reports) SubReport->addItem(name, no);
    // An unknown current number gives index -1: nothing is shown and SubReportNo() returns an
    // empty string.
    SubReport->setCurrentIndex(SubReport->findData(current));
}

QString TTAF221_ProjSelForm::SubReportNo() const { return SubReport->currentData().toString(); }

void TTAF221_ProjSelForm::SetItemDataSet(TADODataSet* items) { m_items = items; }

void TTAF221_ProjSelForm::FillTree()
{
    ItemTree->clear();
    if (!m_items) return;
    if (!m_items->Active()) m_items->Open();
    m_filling = true;
    QHash<QString, QTreeWidgetItem*> byId;
    // The list keeps the dataset's order for siblings, which the hash would lose.
    QList<QPair<QString, QTreeWidgetItem*>> placed;
    // All nodes are made before any is placed, so a child may come before its parent in the
    // dataset.
    for (m_items->First(); !m_items->Eof(); m_items->Next()) {
        auto* node = new QTreeWidgetItem(QStringList{fieldText(*m_items, "ReportProjName")});
        const QString id = fieldText(*m_items, "ReportProjNo");
        node->setData(0, Qt::UserRole, id);
        byId.insert(id, node);
        placed.append({fieldText(*m_items, "ParentNo"), node});
    }
    for (const auto& [parent, node] : placed) {
        QTreeWidgetItem* up = byId.value(parent);
        // An item whose parent is blank, not in the dataset or the item itself becomes a top-level
        // item.
        if (up && up != node) {
            up->addChild(node);
            node->setFlags(node->flags() | Qt::ItemIsUserCheckable);
            // Setting a check state is what makes the box appear. Top-level items get none, so
            // they can't be checked or be part of the result.
            node->setCheckState(0, Qt::Unchecked);
        } else {
            ItemTree->addTopLevelItem(node);
        }
    }
    // Done after all nodes are placed, because expanding a node works only once it belongs to the
    // tree. A CurrentItemNo that is absent or top-level checks nothing.
    if (QTreeWidgetItem* current = byId.value(CurrentItemNo.trimmed()); current && current->parent()) {
        current->setCheckState(0, Qt::Checked);
        for (QTreeWidgetItem* up = current->parent(); up; up = up->parent()) up->setExpanded(true);
    }
    m_filling = false;
}

void TTAF221_ProjSelForm::ToggleCheck(QTreeWidgetItem* item)
{
    if (!item || !item->parent()) return;
    ItemTree->setCurrentItem(item);
    // The change emits itemChanged, and that handler unchecks the others.
    item->setCheckState(0, item->checkState(0) == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}

void TTAF221_ProjSelForm::UncheckOthers(QTreeWidgetItem* item)
{
    QTreeWidgetItem* top = topOf(item);
    const QString id = item->data(0, Qt::UserRole).toString();
    m_filling = true;
    for (QTreeWidgetItemIterator it(ItemTree, QTreeWidgetItemIterator::Checked); *it; ++it)
        if ((*it)->data(0, Qt::UserRole).toString() != id && topOf(*it)->data(0, Qt::UserRole) == top->data(0, Qt::UserRole))
            (*it)->setCheckState(0, Qt::Unchecked);
    m_filling = false;
    ItemTree->setCurrentItem(item);
}

QString TTAF221_ProjSelForm::GetResult() const
{
    QStringList ids;
    for (QTreeWidgetItemIterator it(ItemTree, QTreeWidgetItemIterator::Checked); *it; ++it) ids << (*it)->data(0, Qt::UserRole).toString();
    return ids.join(u',');
}

void TTAF221_ProjSelForm::subReportChanged()
{
    // Without a visible form, a dataset and a rule there is nothing to reload, and the tree stays
    // as it is.
    if (!isVisible() || !m_items || !Rule) return;
    // The rule must load the new report's items before the tree is filled, since FillTree() reads
    // the same dataset.
    Rule->OpenItemTree(SubReportNo(), m_items);
    FillTree();
}

} // namespace orvia::modules::budget
