/*
 * Gives document windows their side dialogs for readers, nodes and attachment order, along with a
 * helper for their actions. Each dialog function fills the caller's variables and returns true
 * only on OK; on cancel it returns false and leaves them as they were. The stored nodes read at
 * the end can serve as the starting ticks of the node dialog.
 */
#include "modules/documents/forms/DocSideChoices.h"

#include "framework/data/bills/BillSql.h"
#include "framework/forms/query/TVQTaxiDialog.h"
#include "platform/ui/MessageBox.h"

#include <QAction>
#include <QDialog>
#include <QDialogButtonBox>
#include <QListWidget>
#include <QVBoxLayout>

namespace orvia::modules::documents {

bool ChooseDocReaders(QWidget* parent, TvqDM* dm, TADOConnection& connection, const QString& docId, bool mustRead, ReadListChoice& choice)
{
    TReadManNoFrm dialog(connection, docId, mustRead, parent);
    dialog.setDataModule(dm);
    if (dialog.ShowModal() != mrOk) return false;
    choice = dialog.Choice();
    return true;
}

bool ChooseDocNodes(QWidget* parent, TADOConnection& connection, QStringList& nodes)
{
    QDialog d(parent);
    d.setWindowTitle(QStringLiteral("文档结点选择窗"));
    auto* l = new QVBoxLayout(&d);
    auto* list = new QListWidget(&d);
    auto rows = bills::openRows(connection, QStringLiteral("SELECT PointNo, PointName FROM TAM016 ORDER BY PointNo"));
    for (rows->First(); !rows->Eof(); rows->Next()) {
        auto* item = new QListWidgetItem(rows->Fields(1).AsString(), list);
        item->setData(Qt::UserRole, rows->Fields(0).AsString().trimmed());
        // Both the key kept in the item and the one compared are trimmed, as StoredDocNodes trims
        // too, so padded numbers still match. The incoming list must hold trimmed numbers.
        item->setCheckState(nodes.contains(rows->Fields(0).AsString().trimmed()) ? Qt::Checked : Qt::Unchecked);
    }
    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &d);
    l->addWidget(list);
    l->addWidget(box);
    QObject::connect(box, &QDialogButtonBox::accepted, &d, &QDialog::accept);
    QObject::connect(box, &QDialogButtonBox::rejected, &d, &QDialog::reject);
    if (d.exec() != QDialog::Accepted) return false;
    // Rebuilt from the ticks, so the result follows PointNo order rather than the incoming one,
    // and a number no longer in TAM016 drops out.
    nodes.clear();
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->checkState() == Qt::Checked) nodes << list->item(i)->data(Qt::UserRole).toString();
    return true;
}

// Texts and keys are parallel lists and are replaced together, so each name keeps its key in the
// new order.
bool ChooseAttachmentOrder(QWidget* parent, TvqDM* dm, const QString& caption, QStringList& names, QStringList& keys)
{
    TVQTaxiDialog dialog(caption, 300, parent);
    dialog.setDataModule(dm);
    dialog.SetItems(names, keys);
    if (dialog.ShowModal() != mrOk) return false;
    names = dialog.Texts();
    keys = dialog.Keys();
    return true;
}

QAction* AddDocAction(QWidget* owner, QHash<QString, QAction*>& actions, const char* name, const QString& caption, std::function<void()> work)
{
    auto* a = new QAction(caption, owner);
    a->setObjectName(QLatin1String(name));
    // Exceptions are caught here because Qt does not support one leaving a slot. With owner as
    // context the connection ends when owner is destroyed, so work may use owner's members.
    QObject::connect(a, &QAction::triggered, owner, [owner, work = std::move(work)] {
        try {
            work();
        } catch (const std::exception& e) {
            messageBox(owner, QString::fromUtf8(e.what()), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        }
    });
    // A second action under the same name takes the first one's place in the map, though both
    // still belong to owner.
    actions.insert(QLatin1String(name), a);
    return a;
}

QStringList StoredDocNodes(TADOConnection& connection, const QString& docId)
{
    QStringList nodes;
    // A new document has no id yet and so starts with no nodes.
    if (docId.isEmpty()) return nodes;
    auto current = bills::openRows(connection, QStringLiteral("SELECT PointNo FROM TAM017 WHERE DocID = :Id ORDER BY listsn, PointNo"),
                                   {{QStringLiteral("Id"), Variant(docId)}});
    for (current->First(); !current->Eof(); current->Next()) nodes << current->Fields(0).AsString().trimmed();
    return nodes;
}

} // namespace orvia::modules::documents
