/*
 * Shows a grid borrowed from another widget in a dialog and gives it back on destruction.
 */
#include "modules/expenses/travel/TGridDialog.h"

#include "platform/ui/grid/DBGrid.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace orvia::modules::expenses {

TGridDialog::TGridDialog(TDBGrid* grid, const QString& name, QWidget* parent) : TvqDialog(parent), m_grid(grid), m_home(grid->parentWidget())
{
    setObjectName(name);
    auto* layout = new QVBoxLayout(ClientArea());
    grid->setParent(ClientArea());
    layout->addWidget(grid);
    // Qt hides a widget when its parent changes, so the grid has to be shown again.
    grid->show();
    connect(AddButton(QStringLiteral("btnOK"), QStringLiteral("确定")), &QPushButton::clicked, this, [this] { setModalResult(mrOk); });
}

TGridDialog::~TGridDialog()
{
    m_grid->hide();
    // Without this the grid would be deleted with the dialog's children.
    m_grid->setParent(m_home);
}

void TGridDialog::FormShow()
{
    TvqDialog::FormShow();
    m_grid->setFocus();
}

} // namespace orvia::modules::expenses
