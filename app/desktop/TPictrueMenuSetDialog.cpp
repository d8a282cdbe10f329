#include "app/desktop/TPictrueMenuSetDialog.h"

#include "app/desktop/TPictrueMenu.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvia {

TPictrueMenuSetDialog::TPictrueMenuSetDialog(const TPictrueMenu& shown, TADOConnection* connection, const QString& systems,
                                             const QString& prdNo, const QString& title, int mode, QWidget* parent)
    : TvqDialog(parent), m_mode(mode)
{
    setObjectName(QStringLiteral("PictrueMenuSetDialog"));
    setCaption(QStringLiteral("图形菜单调整"));
    setStyleSheet(QStringLiteral("#PictrueMenuSetDialog{background:rgb(231,239,248);}"));
    auto* layout = new QVBoxLayout(ClientArea());
    auto* panForm = new QWidget(ClientArea());
    panForm->setObjectName(QStringLiteral("PanForm"));
    auto* centre = new QHBoxLayout(panForm);
    Menu = new TPictrueMenu(panForm);
    Menu->IsUsable = shown.IsUsable;
    Menu->LineVisible = true;
    centre->addWidget(Menu, 0, Qt::AlignCenter);
    layout->addWidget(panForm, 1);
    auto* strip = new QHBoxLayout;
    strip->addWidget(new QLabel(QStringLiteral("可使用鼠标拖动按钮，对图形菜单进行布局。"), ClientArea()));
    strip->addStretch(1);
    HideLineCheckBox = new QCheckBox(QStringLiteral("隐藏红线"), ClientArea());
    HideLineCheckBox->setObjectName(QStringLiteral("HideLineCheckBox"));
    strip->addWidget(HideLineCheckBox);
    layout->addLayout(strip);
    BitBtn1 = AddButton(QStringLiteral("BitBtn1"), QStringLiteral("确定"));
    BitBtn1->setDefault(true);
    BitBtn2 = AddButton(QStringLiteral("BitBtn2"), QStringLiteral("原始位置"));
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { Menu->ResetPositions(); });
    connect(HideLineCheckBox, &QCheckBox::clicked, this, [this](bool on) { Menu->SetRedLinesHidden(on); });

    Menu->SetSource(connection, systems, prdNo, title);
    Menu->SetEditMode(true);
    Menu->ShowNode(shown.GetCurrentParentNo());
    // Without related systems the custom layout has no lines to hide.
    if (connection && Menu->IfShowCustomPos && !TPictureMenuData::RelatesSystems(*connection)) HideLineCheckBox->hide();
}

void TPictrueMenuSetDialog::BitBtn1Click()
{
    if (m_mode == 1)
        Menu->SaveCustomPositions();
    else
        Menu->SavePositions();
    setModalResult(mrOk);
}

} // namespace orvia
