/*
 * Puts the drawn picture menu in the middle of a standard form, with a button below it that opens
 * the layout dialog. Prepare has to come before AdjustLayout, which hands the dialog the three
 * values kept there.
 */
#include "app/desktop/TPictureMenuForm.h"

#include "app/desktop/TPictrueMenu.h"
#include "app/desktop/TPictrueMenuSetDialog.h"
#include "framework/data/datamodules/TvqDM.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvia {

TPictureMenuForm::TPictureMenuForm(QWidget* parent) : TvqStandardForm(parent)
{
    setObjectName(QStringLiteral("PictureMenuForm"));
    setCaption(QStringLiteral("图形菜单"));
    auto* layout = new QVBoxLayout(ClientArea());
    layout->addStretch(1);
    Menu = new TPictrueMenu(ClientArea());
    Menu->LineVisible = true;
    layout->addWidget(Menu, 0, Qt::AlignHCenter);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    btnAdjust = new QPushButton(QStringLiteral("图形菜单调整"), ClientArea());
    btnAdjust->setObjectName(QStringLiteral("btnAdjust"));
    connect(btnAdjust, &QPushButton::clicked, this, [this] { AdjustLayout(); });
    row->addWidget(btnAdjust);
    layout->addLayout(row);
    layout->addStretch(1);
}

void TPictureMenuForm::Prepare(const QString& systems, const QString& prdNo, const QString& title)
{
    // Kept as well as passed on, because AdjustLayout needs the same condition, product number and
    // title later.
    m_systems = systems;
    m_prdNo = prdNo;
    m_title = title;
    Menu->SetSource(&DataModule()->DBConn, systems, prdNo, title);
}

void TPictureMenuForm::AdjustLayout()
{
    TPictrueMenuSetDialog dialog(*Menu, &DataModule()->DBConn, m_systems, m_prdNo, m_title, 1, this);
    dialog.setDataModule(DataModule());
    // Only mrOk reads the menu again; after any other result nothing is reloaded.
    if (dialog.ShowModal() == mrOk) Menu->Reload();
}

} // namespace orvia
