#include "app/console/forms/TSelectDlg.h"

#include "platform/core/CommaText.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvia {

TSelectDlg::TSelectDlg(QWidget* parent) : TvqDialog(parent)
{
    setObjectName(QStringLiteral("SelectDlg"));
    setWindowTitle(QStringLiteral("选择账套"));
    resize(460, 330);
    auto* grid = new QGridLayout(ClientArea());
    grid->addWidget(new QLabel(QStringLiteral("待选对象"), ClientArea()), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("已选对象"), ClientArea()), 0, 2);
    lbUnselect = new QListWidget(ClientArea());
    lbUnselect->setObjectName(QStringLiteral("lbUnselect"));
    lbSelected = new QListWidget(ClientArea());
    lbSelected->setObjectName(QStringLiteral("lbSelected"));
    for (QListWidget* l : {lbUnselect, lbSelected}) l->setSelectionMode(QAbstractItemView::ExtendedSelection);
    grid->addWidget(lbUnselect, 1, 0);
    grid->addWidget(lbSelected, 1, 2);
    auto* arrows = new QVBoxLayout;
    const auto arrow = [&](const char* name, const char* text, const char* hint, void (TSelectDlg::*slot)()) {
        auto* b = new QPushButton(QString::fromUtf8(text), ClientArea());
        b->setObjectName(QString::fromLatin1(name));
        b->setToolTip(QString::fromUtf8(hint));
        connect(b, &QPushButton::clicked, this, slot);
        arrows->addWidget(b);
    };
    arrow("actRight", ">", "右移", &TSelectDlg::actRight);
    arrow("actSelectAll", ">>", "全部右移", &TSelectDlg::actSelectAll);
    arrow("actLeft", "<", "左移", &TSelectDlg::actLeft);
    arrow("actUnSelectAll", "<<", "全部左移", &TSelectDlg::actUnSelectAll);
    grid->addLayout(arrows, 1, 1);
    connect(lbUnselect, &QListWidget::itemDoubleClicked, this, &TSelectDlg::actRight);
    connect(lbSelected, &QListWidget::itemDoubleClicked, this, &TSelectDlg::actLeft);
    btnOK = AddButton(QStringLiteral("btnOK"), QStringLiteral("确定"));
    btnCancel()->setText(QStringLiteral("取消"));
    connect(btnOK, &QPushButton::clicked, this, &TSelectDlg::btnOkClick);
}

void TSelectDlg::FillLists(const QString& chosenCommaText, const QStringList& names)
{
    const QStringList chosen = fromCommaText(chosenCommaText);
    lbUnselect->clear();
    lbSelected->clear();
    for (const QString& n : names) (chosen.contains(n) ? lbSelected : lbUnselect)->addItem(n);
}

void TSelectDlg::move(QListWidget* from, QListWidget* to, bool all)
{
    if (from->count() == 0) return;
    if (all) from->selectAll();
    if (from->selectedItems().isEmpty()) from->item(0)->setSelected(true);
    to->clearSelection();
    // From the bottom of the list upwards, appended in that order.
    for (int i = from->count() - 1; i >= 0; --i) {
        if (!from->item(i)->isSelected()) continue;
        QListWidgetItem* item = from->takeItem(i);
        to->addItem(item);
        item->setSelected(true);
    }
}

void TSelectDlg::actRight() { move(lbUnselect, lbSelected, false); }
void TSelectDlg::actLeft() { move(lbSelected, lbUnselect, false); }
void TSelectDlg::actSelectAll() { move(lbUnselect, lbSelected, true); }
void TSelectDlg::actUnSelectAll() { move(lbSelected, lbUnselect, true); }

void TSelectDlg::btnOkClick()
{
    QStringList chosen;
    for (int i = 0; i < lbSelected->count(); ++i) chosen << lbSelected->item(i)->text();
    SelectedText = toCommaText(chosen);
    setModalResult(mrOk);
    hide();
}

} // namespace orvia
