/*
 * Shows one product description, found by matching the grouping text stored in the account set's
 * menu configuration against the product list from ClientProducts. The text is loaded only by
 * LoadDescription, which the caller runs after construction.
 */
#include "app/desktop/TVqViewPrdDescrDialog.h"

#include "app/console/ConsoleInterface.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TvqDM.h"
#include "platform/db/Field.h"

#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace orvia {

TVqViewPrdDescrDialog::TVqViewPrdDescrDialog(QWidget* parent) : TvqDialog(parent)
{
    setObjectName(QStringLiteral("VqViewPrdDescrDialog"));
    setCaption(QStringLiteral("产品说明"));
    resize(520, 360);
    auto* layout = new QVBoxLayout(ClientArea());
    layout->setContentsMargins(0, 0, 0, 0);
    RichEditDecr = new QTextEdit(ClientArea());
    RichEditDecr->setObjectName(QStringLiteral("RichEditDecr"));
    RichEditDecr->setReadOnly(true);
    RichEditDecr->setFrameShape(QFrame::NoFrame);
    RichEditDecr->setStyleSheet(QStringLiteral("background:white;"));
    layout->addWidget(RichEditDecr);
    QPushButton* cancel = AddButton(QStringLiteral("btnCancel"), QStringLiteral("退出"));
    connect(cancel, &QPushButton::clicked, this, [this] { setModalResult(mrCancel); });
}

// The old text is cleared first, so each early way out leaves the window empty and not with an
// earlier product's text.
void TVqViewPrdDescrDialog::LoadDescription(TvqDM& dm)
{
    RichEditDecr->clear();
    auto rows = bills::openRows(dm.DBConn, QStringLiteral("SELECT CfgText FROM TAS007 WHERE CfgNo = 'A.B.C.E菜单'"));
    if (rows->Eof()) return;
    const QString grouping = rows->Fields(0).AsString().trimmed();
    QStringList found;
    // All matches are collected before deciding, since a grouping shared by two products would
    // otherwise show whichever came first. Both sides are trimmed, so padding in either source
    // does not prevent a match.
    for (const ProductRow& p : ClientProducts().products)
        if (p.groupingNo.trimmed() == grouping) found << p.descr;
    if (found.size() == 1) RichEditDecr->append(QStringLiteral("   ") + found.first());
}

QString TVqViewPrdDescrDialog::Description() const { return RichEditDecr->toPlainText(); }

} // namespace orvia
