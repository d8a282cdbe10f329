/*
 * Shows the class table as a tree with check boxes and lets the host store what is checked.
 * FillCheckTree rebuilds the tree from the database, CheckedClasses reads the keys back from it,
 * and every check the user makes runs through uncheckSiblings to keep one class per group. The
 * dialog writes nothing itself: OnSetClasses and OnConfirm are the host's part and may be left
 * unset.
 */
#include "modules/organisation/employees/TEmpClassDialog.h"

#include "modules/organisation/KeyTree.h"
#include "framework/data/bills/BillSql.h"
#include "platform/db/Field.h"

#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <map>

namespace orvia::modules::organisation {

TEmpClassDialog::TEmpClassDialog(TADOConnection& connection, QWidget* parent) : TvqDialog(parent), m_connection(connection)
{
    setObjectName(QStringLiteral("SetClsForm"));
    setCaption(QStringLiteral("员工分类设置窗"));
    resize(350, 500);
    auto* layout = new QVBoxLayout(ClientArea());
    layout->setContentsMargins(2, 2, 2, 2);
    TreeCust = new QTreeWidget(ClientArea());
    TreeCust->setObjectName(QStringLiteral("TreeCust"));
    TreeCust->setHeaderHidden(true);
    layout->addWidget(TreeCust);
    connect(TreeCust, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int) {
        if (item->checkState(0) == Qt::Checked) uncheckSiblings(item);
    });
    SelectBtn = AddButton(QStringLiteral("SelectBtn"), QStringLiteral("员工分类编码设置"));
    connect(SelectBtn, &QPushButton::clicked, this, [this] {
        // The checks are taken before the callback because the refill clears the tree; a class
        // deleted meanwhile simply finds no row again.
        const QStringList checked = CheckedClasses();
        if (OnSetClasses) OnSetClasses();
        FillCheckTree(checked);
    });
    BtnOK = AddButton(QStringLiteral("BtnOK"), QStringLiteral("确定"));
    BtnOK->setDefault(true);
    connect(BtnOK, &QPushButton::clicked, this, [this] {
        // Without a callback the dialog just closes; a callback returning false keeps it open.
        if (!OnConfirm || OnConfirm()) setModalResult(mrOk);
    });
    Initialize();
}

void TEmpClassDialog::FillCheckTree(const QStringList& checked)
{
    // Setting check states would emit itemChanged and start uncheckSiblings on a half-built tree.
    const QSignalBlocker quiet(TreeCust);
    TreeCust->clear();
    std::map<QString, QTreeWidgetItem*> items;
    // The order by path is meant to bring a parent before its children: a row whose parent has not
    // been read yet becomes a top-level item.
    for (auto rows = bills::openRows(m_connection, QStringLiteral("SELECT EmpClsNo, EmpClsName, ParentClsNo FROM TAF026 ORDER BY NoPath"));
         !rows->Eof(); rows->Next()) {
        const QString key = rows->Fields(0).AsString().trimmed(), up = rows->Fields(2).AsString().trimmed();
        const auto parent = items.find(up);
        const QStringList text{rows->Fields(1).AsString().trimmed()};
        auto* item = parent != items.end() ? new QTreeWidgetItem(parent->second, text) : new QTreeWidgetItem(TreeCust, text);
        item->setData(0, KeyRole, key);
        // The groups themselves are not held.
        if (parent != items.end()) item->setCheckState(0, checked.contains(key) ? Qt::Checked : Qt::Unchecked);
        items[key] = item;
    }
    if (TreeCust->topLevelItemCount() > 0) TreeCust->topLevelItem(0)->setExpanded(true);
}

QStringList TEmpClassDialog::CheckedClasses() const
{
    QStringList out;
    for (QTreeWidgetItemIterator it(TreeCust, QTreeWidgetItemIterator::Checked); *it; ++it) out << (*it)->data(0, KeyRole).toString();
    return out;
}

void TEmpClassDialog::uncheckSiblings(QTreeWidgetItem* item)
{
    // The group is the topmost ancestor, so the rule spans all depths: checking a class two levels
    // down also unchecks one directly under the group.
    QTreeWidgetItem* group = item;
    while (group->parent()) group = group->parent();
    // Without this each uncheck would emit itemChanged again while the walk is still running.
    const QSignalBlocker quiet(TreeCust);
    const std::function<void(QTreeWidgetItem*)> clear = [&](QTreeWidgetItem* node) {
        for (int i = 0; i < node->childCount(); ++i) {
            QTreeWidgetItem* child = node->child(i);
            if (child != item && child->checkState(0) == Qt::Checked) child->setCheckState(0, Qt::Unchecked);
            clear(child);
        }
    };
    clear(group);
}

} // namespace orvia::modules::organisation
