/*
 * Reads the phrases once, while the dialog is built, and ends with mrOk on the button or a double
 * click. The choice is not stored: ChosenText reads the list's current row, so it is asked while
 * the dialog still exists.
 */
#include "modules/ledger/vouchers/TBriefQueryFrm.h"

#include "framework/data/bills/BillSql.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace orvia::modules::ledger {

TBriefQueryFrm::TBriefQueryFrm(TADOConnection& connection, QWidget* parent) : TvqDialog(parent)
{
    setObjectName(QStringLiteral("BriefQueryFrm"));
    setWindowTitle(QStringLiteral("常用摘要"));
    resize(420, 360);
    auto* layout = new QVBoxLayout(ClientArea());
    List = new QTreeWidget(ClientArea());
    List->setObjectName(QStringLiteral("List"));
    List->setRootIsDecorated(false);
    List->setHeaderLabels({QStringLiteral("序号"), QStringLiteral("编码"), QStringLiteral("摘要")});
    layout->addWidget(List);
    auto rows = bills::openRows(connection, QStringLiteral("SELECT BriefCode, BriefText FROM TAC024 ORDER BY ID"));
    int n = 0;
    // Each item belongs to the tree it is made with, which deletes it. The number shown counts the
    // rows and is not the ID.
    for (rows->First(); !rows->Eof(); rows->Next())
        new QTreeWidgetItem(List, {QString::number(++n), rows->Fields(0).AsString().trimmed(), rows->Fields(1).AsString().trimmed()});
    QPushButton* ok = AddButton(QStringLiteral("btnOK"), QStringLiteral("确定"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, [this] { setModalResult(mrOk); });
    connect(List, &QTreeWidget::itemDoubleClicked, this, [this] { setModalResult(mrOk); });
}

// Column 2 holds the phrase; the button works without a current row too, so callers must expect
// empty text.
QString TBriefQueryFrm::ChosenText() const { return List->currentItem() ? List->currentItem()->text(2) : QString(); }

} // namespace orvia::modules::ledger
