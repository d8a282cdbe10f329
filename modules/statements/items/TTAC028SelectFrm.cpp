/*
 * Loads the items of one object and template into a tree and hands the picked one back through the
 * lookup dialog's result fields. Prepare climbs to the enclosing item window and passes its
 * connection, object and template to Open, which rebuilds the tree; LocateItem then moves the
 * selection to the current parent. The trimmed item number sits in each node's user-role data, and
 * locating, reading and accepting a choice all take it from there.
 */
#include "modules/statements/items/TTAC028SelectFrm.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/registry/TVQFormRegist.h"
#include "modules/statements/items/TFinaceReportSetForm.h"
#include "platform/db/Field.h"

#include <QDialogButtonBox>
#include <QHash>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace orvia::modules::statements {

TTAC028SelectFrm::TTAC028SelectFrm(QWidget* parent) : TLookupSelectDialog(parent)
{
    setObjectName(QStringLiteral("TAC028SelectFrm"));
    setWindowTitle(QStringLiteral("报表项目查询"));
    resize(360, 450);
    auto* box = new QVBoxLayout(this);
    m_tree = new QTreeWidget(this);
    m_tree->setObjectName(QStringLiteral("TreeView"));
    m_tree->setHeaderHidden(true);
    box->addWidget(m_tree);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("确定"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("取消"));
    box->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &TTAC028SelectFrm::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &TTAC028SelectFrm::reject);
    connect(m_tree, &QTreeWidget::itemDoubleClicked, this, [this] { accept(); });
}

void TTAC028SelectFrm::Open(TADOConnection& connection, int reportObjectNo, const QString& templateNo)
{
    m_tree->clear();
    auto rows = bills::openRows(connection,
                                QStringLiteral("SELECT ReportProjNo AS ID, ReportProjName AS Name, ParentReportProjNo AS ParentNo FROM TAC028 "
                                               "WHERE ReportObjectNo = :Object AND TemplateNo = :Template ORDER BY ReportProjName"),
                                {{QStringLiteral("Object"), Variant(reportObjectNo)}, {QStringLiteral("Template"), Variant(templateNo)}});
    // Every node first, then each under its parent (an unknown parent leaves it at the top).
    QHash<QString, QTreeWidgetItem*> nodes;
    // Rows arrive by name, so a child may come before its parent; linking waits until every number
    // is in the hash.
    std::vector<std::pair<QTreeWidgetItem*, QString>> parents;
    for (rows->First(); !rows->Eof(); rows->Next()) {
        // Item and parent numbers are both trimmed, so padding in one column cannot keep a child
        // from its parent.
        const QString id = rows->FieldByName(QStringLiteral("ID")).AsString().trimmed();
        auto* node = new QTreeWidgetItem(QStringList{rows->FieldByName(QStringLiteral("Name")).AsString().trimmed()});
        node->setData(0, Qt::UserRole, id);
        nodes.insert(id, node);
        parents.emplace_back(node, rows->FieldByName(QStringLiteral("ParentNo")).AsString().trimmed());
    }
    for (auto& [node, parent] : parents) {
        QTreeWidgetItem* above = parent.isEmpty() ? nullptr : nodes.value(parent);
        // An item that names itself as its parent is put at the top, since a node cannot be its
        // own child.
        if (above && above != node) above->addChild(node);
        else m_tree->addTopLevelItem(node);
    }
    m_tree->expandAll();
}

// The match is exact, so the caller trims the number first. When nothing matches, the selection
// stays as it was.
bool TTAC028SelectFrm::LocateItem(const QString& itemNo)
{
    for (QTreeWidgetItemIterator it(m_tree); *it; ++it)
        if ((*it)->data(0, Qt::UserRole).toString() == itemNo) {
            m_tree->setCurrentItem(*it);
            return true;
        }
    return false;
}

QString TTAC028SelectFrm::GetSelectedItemNo() const
{
    const QTreeWidgetItem* item = m_tree->currentItem();
    return item ? item->data(0, Qt::UserRole).toString() : QString();
}

void TTAC028SelectFrm::Prepare()
{
    const TFinaceReportSetForm* form = nullptr;
    // The lookup may sit at any depth inside the item window, so the whole parent chain is
    // climbed. Without a window or its data module the tree is emptied, so that no items of an
    // earlier opening can be picked.
    for (QWidget* w = parentWidget(); w && !form; w = w->parentWidget()) form = qobject_cast<TFinaceReportSetForm*>(w);
    if (!form || !form->DataModule()) {
        m_tree->clear();
        return;
    }
    Open(form->DataModule()->DBConn, form->ReportObjectNo(), form->TemplateNo());
    if (!request.selectedIds.isEmpty()) LocateItem(request.selectedIds.first().trimmed());
}

// The OK button and a double click both end here. With no current item the dialog stays open; the
// results are filled before the base accept closes it.
void TTAC028SelectFrm::accept()
{
    const QTreeWidgetItem* item = m_tree->currentItem();
    if (!item) return;
    SelectedIds = QStringList{item->data(0, Qt::UserRole).toString()};
    SelectedNames = QStringList{item->text(0)};
    SelectedHint = item->text(0);
    TLookupSelectDialog::accept();
}

void RegisterItemPicker()
{
    for (const char* code : {"TAC028_1", "TAC028_2"}) TVQFormRegist::RegisterForm(QString::fromLatin1(code), &TTAC028SelectFrm::staticMetaObject);
}

} // namespace orvia::modules::statements
