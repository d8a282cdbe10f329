/*
 * Lets the user move bill kinds between a linked and a candidate list for one receipt or payment
 * type, and stores the result on OK. The constructor leaves both lists empty; LoadRelation has to
 * fill them before Save, which sends whatever the linked list holds. Link and Unlink change the
 * two widgets and nothing else, so cancelling leaves the database as it was.
 */
#include "modules/cash/kinds/TTAC008BlKindNoRelevancyForm.h"

#include "framework/data/bills/BillSql.h"
#include "platform/ui/MessageBox.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace orvia::modules::cash {

namespace {

// Column 0 holds the code, by which the rest of the class finds and saves entries.
QTreeWidget* billKindList(QWidget* parent, const char* name)
{
    auto* list = new QTreeWidget(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->setColumnCount(2);
    list->setHeaderLabels({QStringLiteral("单据种类编码"), QStringLiteral("单据种类名称")});
    list->setRootIsDecorated(false);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    return list;
}

// Codes are trimmed here so that the exact comparison in move() and the saved list are free of
// padding. The list owns the items made for it, and clear() deletes the previous ones.
void fill(QTreeWidget& list, TADODataSet& rows)
{
    list.clear();
    for (rows.First(); !rows.Eof(); rows.Next())
        new QTreeWidgetItem(&list, {rows.FieldByName(QStringLiteral("BlKindNo")).AsString().trimmed(),
                                    rows.FieldByName(QStringLiteral("BlKindName")).AsString().trimmed()});
}

} // namespace

TTAC008BlKindNoRelevancyForm::TTAC008BlKindNoRelevancyForm(TADOConnection& connection, const QString& kindNo, QWidget* parent)
    : QDialog(parent), m_connection(connection), m_kindNo(kindNo.trimmed())
{
    setObjectName(QStringLiteral("TAC008BlKindNoRelevancyForm"));
    setWindowTitle(QStringLiteral("收付类型关联单据种类"));
    auto* grid = new QGridLayout(this);
    Linked = billKindList(this, "Linked");
    Candidates = billKindList(this, "Candidates");
    grid->addWidget(new QLabel(QStringLiteral("已关联的单据种类"), this), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("待关联的单据种类"), this), 0, 2);
    grid->addWidget(Linked, 1, 0);
    grid->addWidget(Candidates, 1, 2);
    auto* moves = new QVBoxLayout;
    auto* add = new QPushButton(QStringLiteral("<< 关联"), this);
    auto* remove = new QPushButton(QStringLiteral("取消关联 >>"), this);
    moves->addStretch(1);
    moves->addWidget(add);
    moves->addWidget(remove);
    moves->addStretch(1);
    grid->addLayout(moves, 1, 1);
    // selectedItems() returns a list of its own, so moving entries out of the tree does not upset
    // the loop.
    connect(add, &QPushButton::clicked, this, [this] {
        for (QTreeWidgetItem* item : Candidates->selectedItems()) Link(item->text(0));
    });
    connect(remove, &QPushButton::clicked, this, [this] {
        for (QTreeWidgetItem* item : Linked->selectedItems()) Unlink(item->text(0));
    });
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    grid->addWidget(buttons, 2, 0, 1, 3);
    // The dialog closes only when Save returns no message; after a failure it stays open with the
    // user's choices intact.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        const QString message = Save();
        if (message.isEmpty()) accept();
        else messageBox(this, message, QStringLiteral("存盘失败"), MB_OK | MB_ICONINFORMATION);
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void TTAC008BlKindNoRelevancyForm::LoadRelation()
{
    if (m_kindNo.isEmpty()) return;
    setEnabled(false);
    auto linked = bills::openRows(m_connection,
                                  QStringLiteral("SELECT B.BlKindNo, B.BlKindName FROM TAS030 B WHERE B.BlKindNo IN "
                                                 "(SELECT BlKindNo FROM TAC018 WHERE GathPayTypeNo = :Kind) ORDER BY B.BlKindNo"),
                                  {{QStringLiteral("Kind"), Variant(m_kindNo)}});
    fill(*Linked, *linked);
    // Candidates are kinds linked to no type at all, so one linked to another type appears in
    // neither list. The IS NOT NULL is needed: a single null in the subquery would make NOT IN
    // true for no row and leave the list empty.
    auto free = bills::openRows(m_connection, QStringLiteral("SELECT B.BlKindNo, B.BlKindName FROM TAS030 B WHERE B.BlKindNo NOT IN "
                                                             "(SELECT BlKindNo FROM TAC018 WHERE BlKindNo IS NOT NULL) ORDER BY B.BlKindNo"));
    fill(*Candidates, *free);
    setEnabled(true);
}

// takeTopLevelItem gives up ownership and addTopLevelItem hands it to the other list, where the
// entry goes to the end. Returning straight away matters, as the removal shifts the indexes. False
// means the code was not in the source list.
bool TTAC008BlKindNoRelevancyForm::move(QTreeWidget& from, QTreeWidget& to, const QString& blKindNo)
{
    for (int i = 0; i < from.topLevelItemCount(); ++i)
        if (from.topLevelItem(i)->text(0) == blKindNo) {
            to.addTopLevelItem(from.takeTopLevelItem(i));
            return true;
        }
    return false;
}

bool TTAC008BlKindNoRelevancyForm::Link(const QString& blKindNo) { return move(*Candidates, *Linked, blKindNo); }
bool TTAC008BlKindNoRelevancyForm::Unlink(const QString& blKindNo) { return move(*Linked, *Candidates, blKindNo); }

QStringList TTAC008BlKindNoRelevancyForm::LinkedKinds() const
{
    QStringList out;
    for (int i = 0; i < Linked->topLevelItemCount(); ++i) out << Linked->topLevelItem(i)->text(0);
    return out;
}

// Sends the full linked list, not the changes, as one comma-joined string: kinds A1 and B2 go as
// "A1,B2". An Exception is turned into its message, and an empty result means the call went
// through.
QString TTAC008BlKindNoRelevancyForm::Save()
{
    try {
        bills::callProcedure(m_connection, QStringLiteral("SaveKindBillKinds;1"),
                             {{QStringLiteral("@GathPayKindNo"), Variant(m_kindNo)}, {QStringLiteral("@BlKindNos"), Variant(LinkedKinds().join(u','))}});
    } catch (const Exception& e) {
        return e.message();
    }
    return {};
}

} // namespace orvia::modules::cash
