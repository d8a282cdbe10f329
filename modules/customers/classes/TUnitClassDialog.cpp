/*
 * Loads classes from one of two class tables into a tree, lets the user tick leaves and hands the
 * ticked numbers to a rule for the units stored beforehand. The constructor connects the tick
 * handler and fills the tree; SetUnits comes next and Apply last, since Apply reads both the ticks
 * and the stored units. A node carries its key under Qt::UserRole, and a valid check state marks
 * it as selectable; searching and collecting rely on both. Bulk changes run with the tree's
 * signals blocked, so the one-per-dimension handler answers single changes.
 */
#include "modules/customers/classes/TUnitClassDialog.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/ConfigTexts.h"
#include "modules/customers/units/TUnitRule.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/MessageBox.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QHash>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

namespace orvia::modules::customers {

namespace {

// Climbs to the top-level ancestor. A dimension yields itself and null yields null.
QTreeWidgetItem* dimensionOf(QTreeWidgetItem* item)
{
    while (item && item->parent()) item = item->parent();
    return item;
}

// The text of an exception for the user.
QString messageOf(const std::exception& e)
{
    // The platform's own exceptions carry a QString; for others the bytes of what() are read as
    // UTF-8.
    const auto* own = dynamic_cast<const Exception*>(&e);
    return own ? own->message() : QString::fromUtf8(e.what());
}

} // namespace

TUnitClassDialog::TUnitClassDialog(TADOConnection& connection, bool suppliers, QWidget* parent, bool unclassifiedNodes)
    : TvqBaseCustDialog(parent), m_connection(connection), m_suppliers(suppliers), m_unclassified(unclassifiedNodes)
{
    setObjectName(QStringLiteral("SetClsDialog"));
    setWindowTitle(GetPhraseText(suppliers ? 2080 : 2079, &connection));
    ContinueBox->hide();
    ContCopyAppend->hide();
    auto* layout = new QVBoxLayout(pnlMain);
    PageSetCls = new QTabWidget(pnlMain);
    PageSetCls->setObjectName(QStringLiteral("PageSetCls"));
    Tree = new QTreeWidget;
    Tree->setObjectName(suppliers ? QStringLiteral("TreeSpl") : QStringLiteral("TreeCust"));
    Tree->setHeaderHidden(true);
    PageSetCls->addTab(Tree, suppliers ? QStringLiteral("供应商分类") : QStringLiteral("客户分类"));
    layout->addWidget(PageSetCls);
    pnlMain->show();
    resize(360, 460);
    connect(Tree, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item) { checked(item); });
    fill();
}

void TUnitClassDialog::fill()
{
    // The tick handler is already connected when the constructor calls this, and setting text,
    // data or check state would fire it for each node.
    const QSignalBlocker quiet(Tree);
    Tree->clear();
    // Every class that has a parent or classes below it, dimensions first on their path.
    const QString sql = m_suppliers
        ? QStringLiteral("SELECT SplClsNo AS NodeNo, SplClsName AS NodeName, ParentClsNo AS ParentNo FROM TAF040 C "
                         "WHERE ParentClsNo IS NOT NULL OR EXISTS (SELECT 1 FROM TAF040 S WHERE S.ParentClsNo = C.SplClsNo) "
                         "ORDER BY NoPath, ListSn")
        : QStringLiteral("SELECT CustClsNo AS NodeNo, CustClsName AS NodeName, ParentClsNo AS ParentNo FROM TAD011 C "
                         "WHERE ParentClsNo IS NOT NULL OR EXISTS (SELECT 1 FROM TAD011 S WHERE S.ParentClsNo = C.CustClsNo) "
                         "ORDER BY ClsNoPath, ListSn");
    auto rows = bills::openRows(m_connection, sql);
    QHash<QString, QTreeWidgetItem*> items;
    // One pass is enough because the path order puts a parent before its children. A child read
    // before its parent would find no entry in the hash and be dropped.
    for (rows->First(); !rows->Eof(); rows->Next()) {
        const QString no = rows->Fields(0).AsString().trimmed(), parent = rows->Fields(2).AsString().trimmed();
        QTreeWidgetItem* up = items.value(parent);
        // The skipped class never enters the hash, so its own descendants are skipped too. With
        // rows 1 (no parent), 11 (parent 1) and 21 (parent 2, not read), 1 and 11 appear and 21
        // does not.
        if (!parent.isEmpty() && !up) continue; // below a class not shown
        auto* item = up ? new QTreeWidgetItem(up) : new QTreeWidgetItem(Tree);
        item->setText(0, up ? rows->Fields(1).AsString() : QStringLiteral("维度:") + rows->Fields(1).AsString());
        item->setData(0, Qt::UserRole, no);
        item->setData(0, Qt::UserRole + 1, rows->Fields(1).AsString());
        items.insert(no, item);
    }
    // Must run before the check boxes are given out below, so that the added node gets one as a
    // leaf.
    for (int i = 0; m_unclassified && i < Tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem* dim = Tree->topLevelItem(i);
        if (dim->childCount() == 0) continue;
        auto* none = new QTreeWidgetItem(dim);
        none->setText(0, QStringLiteral("待分类"));
        // The key is "-1" followed by the dimension's number, so dimension 5 gives "-15". This
        // keeps the keys of different dimensions apart, and Apply passes them on like class
        // numbers.
        none->setData(0, Qt::UserRole, QString(QStringLiteral("-1") + dim->data(0, Qt::UserRole).toString()));
    }
    // Setting a state is what makes the check role valid. A dimension without children stays
    // without a box, as do classes that have others below them.
    for (QTreeWidgetItemIterator it(Tree); *it; ++it)
        if ((*it)->childCount() == 0 && (*it)->parent()) (*it)->setCheckState(0, Qt::Unchecked);
}

void TUnitClassDialog::SetUnits(const QStringList& units)
{
    m_units = units;
    // With no unit or several, the ticks in the tree stay as they are; the units are still stored
    // for Apply.
    if (units.size() != 1) return;
    auto rows = bills::openRows(m_connection,
                                m_suppliers ? QStringLiteral("SELECT SplClsNo FROM TAF041 WHERE SplNo = :Unit")
                                            : QStringLiteral("SELECT CustClsNo FROM TAD010 WHERE CustNo = :Unit"),
                                {{QStringLiteral("Unit"), Variant(units.first())}});
    QStringList own;
    for (rows->First(); !rows->Eof(); rows->Next()) own << rows->Fields(0).AsString().trimmed();
    const QSignalBlocker quiet(Tree);
    // Signals are blocked here, so stored classes are ticked exactly as found and do not untick
    // one another. A stored class that has others below it has no box and is passed over.
    for (QTreeWidgetItemIterator it(Tree); *it; ++it)
        if ((*it)->data(0, Qt::CheckStateRole).isValid() && own.contains((*it)->data(0, Qt::UserRole).toString())) {
            (*it)->setCheckState(0, Qt::Checked);
            // Opens the whole path, as a tick under a collapsed node would not be seen.
            for (QTreeWidgetItem* up = (*it)->parent(); up; up = up->parent()) up->setExpanded(true);
        }
}

void TUnitClassDialog::checked(QTreeWidgetItem* item)
{
    // The signal also comes for unticking and for changes of text or data; none of these may clear
    // other boxes.
    if (item->checkState(0) != Qt::Checked) return;
    const QSignalBlocker quiet(Tree);
    QTreeWidgetItem* dim = dimensionOf(item);
    // An iterator started at a node runs on into the following top-level nodes, hence the
    // dimension test that ends the loop. With A (a1, a2) and B (b1), ticking a2 unticks a1 and
    // stops at B.
    for (QTreeWidgetItemIterator it(dim); *it && dimensionOf(*it) == dim; ++it)
        if (*it != item && (*it)->data(0, Qt::CheckStateRole).isValid()) (*it)->setCheckState(0, Qt::Unchecked);
}

bool TUnitClassDialog::CheckClass(const QString& classNo, bool on)
{
    // Signals stay on here, so setting the tick runs checked() and clears the rest of the
    // dimension. An unknown number, or a class without a box, gives false and changes nothing.
    for (QTreeWidgetItemIterator it(Tree); *it; ++it)
        if ((*it)->data(0, Qt::UserRole).toString() == classNo && (*it)->data(0, Qt::CheckStateRole).isValid()) {
            (*it)->setCheckState(0, on ? Qt::Checked : Qt::Unchecked);
            // Apply looks at the current item when nothing is ticked, so this also takes the
            // selection off a dimension.
            Tree->setCurrentItem(*it);
            return true;
        }
    return false;
}

QStringList TUnitClassDialog::CheckedClasses() const
{
    QStringList out;
    for (QTreeWidgetItem* item : CheckedItems()) out << item->data(0, Qt::UserRole).toString();
    return out;
}

QList<QTreeWidgetItem*> TUnitClassDialog::CheckedItems() const
{
    QList<QTreeWidgetItem*> out;
    // Collected in tree order, which is also the order of the numbers in CheckedClasses. The nodes
    // belong to the tree and are deleted when it is cleared.
    for (QTreeWidgetItemIterator it(Tree); *it; ++it)
        if ((*it)->data(0, Qt::CheckStateRole).isValid() && (*it)->checkState(0) == Qt::Checked) out << *it;
    return out;
}

bool TUnitClassDialog::Apply(TUnitRule& rule)
{
    const QStringList chosen = CheckedClasses();
    QTreeWidgetItem* current = Tree->currentItem();
    // An empty choice is a valid request to clear the classes, so it is stopped just when a
    // top-level node is current. With no current item at all it goes through.
    if (chosen.isEmpty() && current && !current->parent()) {
        messageBox(this, QStringLiteral("不能选择一级节点！"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // The list of the chosen kind is set for this one call, for example "12,-15", and both lists
    // go back to "-1" whether the call succeeds or throws, so the choice does not linger in the
    // rule.
    try {
        (m_suppliers ? rule.SplClassList : rule.CustClassList) = chosen.join(u',');
        rule.SetUnitClasses(m_units, 1);
    } catch (const std::exception& e) {
        rule.CustClassList = rule.SplClassList = QStringLiteral("-1");
        // Override cursors stack, so the one set above must be taken off on this path too, and
        // before the message box, which would otherwise show the wait cursor.
        QGuiApplication::restoreOverrideCursor();
        messageBox(this, messageOf(e), QStringLiteral("提示"), MB_OK | MB_ICONERROR);
        return false;
    }
    rule.CustClassList = rule.SplClassList = QStringLiteral("-1");
    QGuiApplication::restoreOverrideCursor();
    return true;
}

} // namespace orvia::modules::customers
