/*
 * Lets an operator split candidate objects between a disabled list and an enabled list and keeps
 * the enabled numbers in TAS068. Prepare must fill the lists first; the arrows and double clicks
 * then go through moveRow, which puts the right list back in number order. OK refuses an empty
 * right list, otherwise stores ShownNos and closes with mrOk. The two static methods read and
 * write the same row by the key from shownKey, so they work without an open window.
 */
#include "app/desktop/TVQMain_ObjectSetForm.h"

#include "framework/data/ado/TADOTransaction.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TvqDM.h"
#include "platform/ui/MessageBox.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace orvia {

namespace {
// Part of the row's key in TAS068: reading, deleting and inserting must all use the same value, or
// a stored choice is no longer found.
constexpr int ShownType = 29;
enum Column { ObjectNameColumn = 0, ListSnColumn = 1, ObjectNoColumn = 2 };

QTreeWidget* grid(QWidget* parent, const char* name, const QString& snCaption)
{
    auto* g = new QTreeWidget(parent);
    g->setObjectName(QString::fromLatin1(name));
    g->setRootIsDecorated(false);
    g->setColumnCount(3);
    g->setHeaderLabels({QStringLiteral("对象"), snCaption, QStringLiteral("对象编码")});
    // Hidden, yet ShownNos reads the object numbers back from this column.
    g->hideColumn(ObjectNoColumn);
    return g;
}

QTreeWidgetItem* row(const QString& no, const QString& name, int listSn)
{
    auto* item = new QTreeWidgetItem({name, QString::number(listSn), no});
    // The number is kept as an int beside its text, so moveRow puts 10 after 9 and does not
    // compare as text.
    item->setData(ListSnColumn, Qt::UserRole, listSn);
    return item;
}
} // namespace

TVQMain_ObjectSetForm::TVQMain_ObjectSetForm(QWidget* parent) : TvqDialog(parent)
{
    setObjectName(QStringLiteral("VQMain_ObjectSetForm"));
    setCaption(QStringLiteral("默认显示对象设置窗"));
    resize(600, 400);
    auto* layout = new QGridLayout(ClientArea());
    layout->addWidget(new QLabel(QStringLiteral("停用对象列表"), ClientArea()), 0, 0);
    layout->addWidget(new QLabel(QStringLiteral("启用对象列表"), ClientArea()), 0, 2);
    gridLeft = grid(ClientArea(), "gridLeft", QStringLiteral("显示序号"));
    gridLeft->hideColumn(ListSnColumn);
    gridRight = grid(ClientArea(), "gridRight", QStringLiteral("序号"));
    layout->addWidget(gridLeft, 1, 0);
    layout->addWidget(gridRight, 1, 2);
    auto* arrows = new QVBoxLayout;
    const auto arrow = [&](const char* name, const char* caption, const char* hint, void (TVQMain_ObjectSetForm::*slot)()) {
        auto* b = new QPushButton(QString::fromUtf8(caption), ClientArea());
        b->setObjectName(QString::fromLatin1(name));
        b->setToolTip(QString::fromUtf8(hint));
        connect(b, &QPushButton::clicked, this, slot);
        arrows->addWidget(b);
    };
    arrows->addStretch(1);
    arrow("btnAllLeftMove", "<<", "停用全部对象", &TVQMain_ObjectSetForm::btnAllLeftMoveClick);
    arrow("btnLeftMove", "<", "停用对象", &TVQMain_ObjectSetForm::btnLeftMoveClick);
    arrow("btnRightMove", ">", "启用对象", &TVQMain_ObjectSetForm::btnRightMoveClick);
    arrow("btnAllRightMove", ">>", "启用全部对象", &TVQMain_ObjectSetForm::btnAllRightMoveClick);
    arrows->addStretch(1);
    layout->addLayout(arrows, 1, 1);
    BtnOK = AddButton(QStringLiteral("BtnOK"), QStringLiteral("确定"));
    connect(BtnOK, &QPushButton::clicked, this, [this] { BtnOKClick(); });
    // The press has already made the double-clicked row current, and the move works on the current
    // row.
    connect(gridLeft, &QTreeWidget::itemDoubleClicked, this, [this] { btnRightMoveClick(); });
    connect(gridRight, &QTreeWidget::itemDoubleClicked, this, [this] { btnLeftMoveClick(); });
}

void TVQMain_ObjectSetForm::Prepare(const QString& allNos, const QString& allNames, const QString& shownNos,
                                    const QString& shownNames)
{
    gridLeft->clear();
    gridRight->clear();
    const QStringList all = allNos.split(u',', Qt::SkipEmptyParts), names = allNames.split(u',');
    const QStringList shown = shownNos.split(u',', Qt::SkipEmptyParts), shownName = shownNames.split(u',');
    // Enabled rows are numbered from 1 in the order given; a name missing at its place becomes
    // empty text.
    for (int i = 0; i < shown.size(); ++i) gridRight->addTopLevelItem(row(shown[i].trimmed(), shownName.value(i), i + 1));
    // Disabled rows carry their place in the full list, counted from 0. With 5,7,9 as candidates
    // and 5,7 shown, 9 gets number 2.
    for (int j = 0; j < all.size(); ++j)
        if (!shown.contains(all[j].trimmed())) gridLeft->addTopLevelItem(row(all[j].trimmed(), names.value(j), j));
    gridRight->sortItems(ListSnColumn, Qt::AscendingOrder);
}

void TVQMain_ObjectSetForm::moveRow(QTreeWidget* from, QTreeWidget* to, QTreeWidgetItem* item)
{
    // No current row, as in an empty list: nothing to move.
    if (!item) return;
    // A moved row keeps its number, so the right list places it by that number.
    to->addTopLevelItem(from->takeTopLevelItem(from->indexOfTopLevelItem(item)));
    // The right list is emptied and refilled in order on each move. The sort is stable and a row
    // moved there was added last, so on equal numbers it lands behind: 9 with number 2 goes after
    // 7, which also has 2.
    QList<QTreeWidgetItem*> rows;
    while (gridRight->topLevelItemCount() > 0) rows << gridRight->takeTopLevelItem(0);
    std::stable_sort(rows.begin(), rows.end(), [](QTreeWidgetItem* a, QTreeWidgetItem* b) {
        return a->data(ListSnColumn, Qt::UserRole).toInt() < b->data(ListSnColumn, Qt::UserRole).toInt();
    });
    gridRight->addTopLevelItems(rows);
    gridLeft->clearSelection();
    gridRight->clearSelection();
}

void TVQMain_ObjectSetForm::btnRightMoveClick() { moveRow(gridLeft, gridRight, gridLeft->currentItem()); }
void TVQMain_ObjectSetForm::btnLeftMoveClick() { moveRow(gridRight, gridLeft, gridRight->currentItem()); }

// Each pass takes one row from the left, so the loop ends when that list is empty.
void TVQMain_ObjectSetForm::btnAllRightMoveClick()
{
    while (gridLeft->topLevelItemCount() > 0) moveRow(gridLeft, gridRight, gridLeft->topLevelItem(0));
}

void TVQMain_ObjectSetForm::btnAllLeftMoveClick()
{
    while (gridRight->topLevelItemCount() > 0) moveRow(gridRight, gridLeft, gridRight->topLevelItem(0));
}

QStringList TVQMain_ObjectSetForm::ShownNos() const
{
    QStringList out;
    for (int i = 0; i < gridRight->topLevelItemCount(); ++i) out << gridRight->topLevelItem(i)->text(ObjectNoColumn);
    return out;
}

void TVQMain_ObjectSetForm::BtnOKClick()
{
    if (gridRight->topLevelItemCount() == 0) {
        MessageBox(this, QStringLiteral("至少需保留一个启用对象！"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return;
    }
    StoreShownObjects(*DataModule(), ShownNos());
    setModalResult(mrOk);
}

namespace {
bills::SqlArgs shownKey(TvqDM& dm)
{
    // The product list loses its quotes before it serves as FormsMark: 'A','B' becomes A,B.
    // StoreShownObjects picks these entries by position, so the operator must stay first and the
    // product second.
    return {{QStringLiteral("h"), dm.LoginInfo.HandlerNo}, {QStringLiteral("p"), QString(dm.ProductNoList).remove(u'\'')}};
}
} // namespace

QStringList TVQMain_ObjectSetForm::StoredShownObjects(TvqDM& dm)
{
    auto rows = bills::openRows(dm.DBConn,
                                QStringLiteral("SELECT IndividuationText FROM TAS068 WHERE IndividuationType = %1 AND HandlerNo = :h "
                                               "AND FormsMark = :p")
                                    .arg(ShownType),
                                shownKey(dm));
    // No stored row gives an empty list. It cannot be mistaken for a choice made in the window, as
    // OK never stores an empty one.
    if (rows->IsEmpty()) return {};
    QStringList out;
    for (const QString& no : rows->Fields(0).AsString().split(u',', Qt::SkipEmptyParts)) out << no.trimmed();
    return out;
}

void TVQMain_ObjectSetForm::StoreShownObjects(TvqDM& dm, const QStringList& objectNos)
{
    TADOConnection& conn = dm.DBConn;
    const bills::SqlArgs key = shownKey(dm);
    // Delete and insert are committed as one, so the old choice does not go without the new one
    // taking its place.
    TADOTransaction tx(conn);
    bills::execute(conn,
                   QStringLiteral("DELETE FROM TAS068 WHERE IndividuationType = %1 AND HandlerNo = :h AND FormsMark = :p").arg(ShownType),
                   key);
    bills::execute(conn,
                   QStringLiteral("INSERT INTO TAS068 (HandlerNo, IndividuationType, IndividuationText, FormsMark) VALUES (:h, %1, :t, :p)")
                       .arg(ShownType),
                   {key[0], {QStringLiteral("t"), objectNos.join(u',')}, key[1]});
    tx.commit();
}

} // namespace orvia
