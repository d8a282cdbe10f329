/*
 * Lets the operator rearrange a picture menu on a second TPictrueMenu, set up from the caller's
 * menu and source. The constructor builds the tools and connects them so that shape, hiding and
 * reset act on Menu at once, while saving waits for BitBtn1Click, where m_mode picks which kind of
 * place is stored. The selected line is kept by Menu, so StateTimerTimer asks for it again and
 * again to keep the hiding button in step.
 */
#include "app/desktop/TPictrueMenuSetDialog.h"

#include "app/desktop/TPictrueMenu.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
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
    // Handed over before SetSource and ShowNode below, so the copy judges usable objects by the
    // caller's rule from its first load on.
    Menu->IsUsable = shown.IsUsable;
    Menu->LineVisible = true;
    centre->addWidget(Menu, 0, Qt::AlignCenter);
    layout->addWidget(panForm, 1);
    // The shapes of the selected line, and its hiding.
    PanelLineStyle = new QWidget(ClientArea());
    PanelLineStyle->setObjectName(QStringLiteral("PanelLineStyle"));
    auto* tools = new QHBoxLayout(PanelLineStyle);
    tools->setContentsMargins(0, 0, 0, 0);
    // Styles count from 1 and the array from 0, so style 3 takes shapes[2]. The numbers are those
    // TRelationLine::Route switches on, where 1 falls to the straight default; style 0, with free
    // turn points, has no button here.
    const char* shapes[] = {"直线", "一拐点水平折线", "一拐点垂直折线", "二拐点水平折线", "二拐点垂直折线"};
    for (int style = 1; style <= 5; ++style) {
        auto* b = new QToolButton(PanelLineStyle);
        b->setObjectName(QStringLiteral("ToolButton%1").arg(style));
        b->setFixedSize(38, 39);
        b->setToolTip(QString::fromUtf8(shapes[style - 1]));
        b->setIcon(LineStyleIcon(style));
        b->setIconSize(QSize(28, 28));
        // style is captured by value because the loop variable is gone by the time of a click.
        connect(b, &QToolButton::clicked, this, [this, style] { Menu->SetSelectedLineStyle(style); });
        tools->addWidget(b);
    }
    tools->addSpacing(12);
    SetLineVisBtn = new QToolButton(PanelLineStyle);
    SetLineVisBtn->setObjectName(QStringLiteral("SetLineVisBtn"));
    SetLineVisBtn->setFixedSize(38, 39);
    SetLineVisBtn->setToolTip(QStringLiteral("隐藏线条"));
    connect(SetLineVisBtn, &QToolButton::clicked, this, [this] { Menu->SetSelectedLineVisible(!Menu->SelectedLineVisible()); });
    tools->addWidget(SetLineVisBtn);
    tools->addStretch(1);
    layout->addWidget(PanelLineStyle);
    // Menu is polled for its selected line, so the button can lag behind a new selection by up to
    // one interval.
    StateTimer.setInterval(500);
    connect(&StateTimer, &QTimer::timeout, this, [this] { StateTimerTimer(); });
    StateTimer.start();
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
    // clicked fires on the operator's own action and not on setChecked, so ticking the box from
    // code would not reach Menu.
    connect(HideLineCheckBox, &QCheckBox::clicked, this, [this](bool on) { Menu->SetRedLinesHidden(on); });

    Menu->SetSource(connection, systems, prdNo, title);
    Menu->SetEditMode(true);
    Menu->ShowNode(shown.GetCurrentParentNo());
    // Without related systems the custom layout has no lines to shape or hide.
    if (connection && Menu->IfShowCustomPos && !TPictureMenuData::RelatesSystems(*connection)) {
        // A null connection fails the condition before it is dereferenced, and the tools then stay
        // on view.
        HideLineCheckBox->hide();
        PanelLineStyle->hide();
    }
    // Gives the hiding button its icon straight away; otherwise it would stay blank until the
    // timer first fires.
    StateTimerTimer();
}

void TPictrueMenuSetDialog::StateTimerTimer()
{
    // With no line selected the button reads as if a line were shown, so it offers hiding.
    const bool shown = Menu->SelectedLineVisible() || !Menu->SelectedLine();
    SetLineVisBtn->setToolTip(shown ? QStringLiteral("隐藏线条") : QStringLiteral("显示线条"));
    SetLineVisBtn->setIcon(style()->standardIcon(shown ? QStyle::SP_DialogCloseButton : QStyle::SP_DialogApplyButton));
}

// Draws the icon with the same Route that shapes the real lines, so the two cannot drift apart.
// The small rectangles have their centres at (3,3) and (23,23): style 2 turns at (23,3), style 4
// at (13,3) and (13,23).
QIcon TPictrueMenuSetDialog::LineStyleIcon(int style)
{
    QPixmap p(28, 28);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(QColor(60, 60, 60), 2));
    TRelationLine line;
    line.Style = style;
    g.drawPolyline(line.Route(QRect(2, 2, 4, 4), QRect(22, 22, 4, 4)));
    return QIcon(p);
}

void TPictrueMenuSetDialog::BitBtn1Click()
{
    // The save comes before the modal result, so an exception thrown by it leaves the result
    // unset.
    if (m_mode == 1)
        Menu->SaveCustomPositions();
    else
        Menu->SavePositions();
    setModalResult(mrOk);
}

} // namespace orvia
