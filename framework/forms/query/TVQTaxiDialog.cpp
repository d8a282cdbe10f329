#include "framework/forms/query/TVQTaxiDialog.h"

#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvia {

TVQTaxiDialog::TVQTaxiDialog(const QString& caption, int width, QWidget* parent) : TvqDialog(parent)
{
    setObjectName(QStringLiteral("VQTaxiDialog"));
    setWindowTitle(caption);
    resize(width, 320);
    auto* l = new QVBoxLayout(ClientArea());
    l->setContentsMargins(8, 8, 8, 8);
    OrderListBox = new QListWidget(ClientArea());
    OrderListBox->setObjectName(QStringLiteral("OrderListBox"));
    OrderListBox->setDragDropMode(QAbstractItemView::InternalMove);
    OrderListBox->setSelectionMode(QAbstractItemView::ExtendedSelection);
    l->addWidget(OrderListBox);
    QPushButton* ok = AddButton(QStringLiteral("btnOrderOK"), QStringLiteral("确定"));
    connect(ok, &QPushButton::clicked, this, [this] { setModalResult(mrOk); });
}

void TVQTaxiDialog::SetItems(const QStringList& texts, const QStringList& keys)
{
    OrderListBox->clear();
    for (qsizetype i = 0; i < texts.size(); ++i) {
        auto* item = new QListWidgetItem(texts[i], OrderListBox);
        item->setData(Qt::UserRole, i < keys.size() ? keys[i] : texts[i]);
    }
}

QStringList TVQTaxiDialog::Texts() const
{
    QStringList out;
    for (int i = 0; i < OrderListBox->count(); ++i) out << OrderListBox->item(i)->text();
    return out;
}

QStringList TVQTaxiDialog::Keys() const
{
    QStringList out;
    for (int i = 0; i < OrderListBox->count(); ++i) out << OrderListBox->item(i)->data(Qt::UserRole).toString();
    return out;
}

void TVQTaxiDialog::MoveEntry(int from, int to)
{
    QListWidgetItem* item = OrderListBox->takeItem(from);
    OrderListBox->insertItem(to, item);
}

} // namespace orvia
