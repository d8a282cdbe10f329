/*
 * Shows id and name pairs as a tickable list with a text filter and gives back the ticked ids.
 * Call SetSource first, then SetSelectedIds, and read SelectedIds once the window has closed with
 * mrOk.
 */
#include "framework/forms/query/TVQQueryMutiSelect.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvia {

TVQQueryMutiSelect::TVQQueryMutiSelect(QWidget* parent) : TvqDialog(parent)
{
    setObjectName(QStringLiteral("VQQueryMutiSelect"));
    setWindowTitle(QStringLiteral("选择自定义查询"));
    resize(360, 380);
    auto* l = new QVBoxLayout(ClientArea());
    Label1 = new QLabel(QStringLiteral("已选"), ClientArea());
    Label1->setObjectName(QStringLiteral("Label1"));
    Edit1 = new QLineEdit(ClientArea());
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setPlaceholderText(QStringLiteral("过滤"));
    SelGrid = new QListWidget(ClientArea());
    SelGrid->setObjectName(QStringLiteral("SelGrid"));
    l->addWidget(Edit1);
    l->addWidget(Label1);
    l->addWidget(SelGrid, 1);
    // The filter hides rows without touching their ticks, so a ticked row that is filtered out
    // still counts in SelectedIds. Empty text shows all rows again.
    connect(Edit1, &QLineEdit::textChanged, this, [this](const QString& text) {
        for (int i = 0; i < SelGrid->count(); ++i)
            SelGrid->item(i)->setHidden(!text.isEmpty() && !SelGrid->item(i)->text().contains(text, Qt::CaseInsensitive));
    });
    QPushButton* ok = AddButton(QStringLiteral("btnOK"), QStringLiteral("确定"));
    connect(ok, &QPushButton::clicked, this, [this] { setModalResult(mrOk); });
}

void TVQQueryMutiSelect::SetSource(const std::vector<std::pair<QString, QString>>& rows)
{
    SelGrid->clear();
    for (const auto& [id, name] : rows) {
        auto* item = new QListWidgetItem(name, SelGrid);
        item->setData(Qt::UserRole, id);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
}

// Replaces the ticks of all rows, hidden ones included; an id that has no row is dropped.
void TVQQueryMutiSelect::SetSelectedIds(const QStringList& ids)
{
    for (int i = 0; i < SelGrid->count(); ++i)
        SelGrid->item(i)->setCheckState(ids.contains(SelGrid->item(i)->data(Qt::UserRole).toString()) ? Qt::Checked
                                                                                                       : Qt::Unchecked);
    Label1->setText(QStringLiteral("已选"));
}

// The ids come back in list order, not in the order they were set: with rows 3, 5, 8 and the ids
// 8, 3, 9 set before, the result is 3, 8.
QStringList TVQQueryMutiSelect::SelectedIds() const
{
    QStringList out;
    for (int i = 0; i < SelGrid->count(); ++i)
        if (SelGrid->item(i)->checkState() == Qt::Checked) out << SelGrid->item(i)->data(Qt::UserRole).toString();
    return out;
}

} // namespace orvia
