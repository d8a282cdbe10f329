/*
 * Shows the system it is told to show and passes the user's wishes to move on to its owner.
 * ShowNode sets the system, chooses the mode and then adjusts the floating mode button. A path
 * title, a picture entry or the back button ends in NodeChange, which only calls OnNodeChange, so
 * nothing moves until the owner answers with ShowNode. The tree column comes from outside through
 * SetPanTreeMenu, and m_navShown holds the user's choice to see it.
 */
#include "app/desktop/TVQPlaneMenu_2Form.h"

#include "app/desktop/TSysPictureForm.h"

#include <QAction>
#include <QBoxLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QToolButton>

namespace orvia {

TVQPlaneMenu_2Form::TVQPlaneMenu_2Form(QWidget* parent) : TPlaneMenuFormBase(parent)
{
    setObjectName(QStringLiteral("VQPlaneMenu_2Form"));
    BtnBack = new QPushButton(QStringLiteral("返回"), PanelBottom);
    BtnBack->setObjectName(QStringLiteral("BtnBack"));
    connect(BtnBack, &QPushButton::clicked, this, [this] { ActBackExecute(); });
    BottomRow()->insertWidget(0, BtnBack);
    // Belongs to no layout, so showModeButton has to place it by hand and raise it above the page.
    SpeedModlue = new QToolButton(ClientArea());
    SpeedModlue->setObjectName(QStringLiteral("SpeedModlue"));
    SpeedModlue->setText(QStringLiteral("菜单模式"));
    SpeedModlue->setAutoRaise(true);
    SpeedModlue->hide();
    connect(SpeedModlue, &QToolButton::clicked, this, [this] { SpeedModlueClick(); });

    // The buttons that show and hide the tree column.
    auto* leftMenu = new QWidget(PanelBottom);
    leftMenu->setObjectName(QStringLiteral("PanelLeftMenu"));
    auto* leftRow = new QHBoxLayout(leftMenu);
    leftRow->setContentsMargins(0, 0, 0, 0);
    ActShowMenu = new QAction(QStringLiteral("显示菜单"), this);
    ActShowMenu->setObjectName(QStringLiteral("ActShowMenu"));
    ActHideMenu = new QAction(QStringLiteral("隐藏菜单"), this);
    ActHideMenu->setObjectName(QStringLiteral("ActHideMenu"));
    for (QAction* a : {ActShowMenu, ActHideMenu}) {
        auto* b = new QToolButton(leftMenu);
        b->setObjectName(u"btn" + a->objectName());
        b->setDefaultAction(a);
        b->setAutoRaise(true);
        leftRow->addWidget(b);
    }
    connect(ActShowMenu, &QAction::triggered, this, [this] { ShowTreeColumn(true); });
    connect(ActHideMenu, &QAction::triggered, this, [this] { ShowTreeColumn(false); });
    BottomRow()->insertWidget(1, leftMenu);
    // Must come after both actions are created, because it sets their visibility.
    followTreeFlag();
}

// The panel becomes a child of the client area, which from then on deletes it with its other
// children. Null just forgets the column.
void TVQPlaneMenu_2Form::SetPanTreeMenu(QWidget* panel)
{
    m_treeColumn = panel;
    if (!panel) return;
    panel->setParent(ClientArea());
    static_cast<QBoxLayout*>(ClientArea()->layout())->insertWidget(0, panel);
    // Qt hides a widget when its parent changes, so it must be shown again; followTreeFlag then
    // hides it if the user had switched the column off.
    panel->show();
    followTreeFlag();
}

void TVQPlaneMenu_2Form::ShowTreeColumn(bool on)
{
    m_navShown = on;
    followTreeFlag();
}

// Brings the column and the two actions in line with m_navShown; just the action that would change
// the state is visible.
void TVQPlaneMenu_2Form::followTreeFlag()
{
    if (m_treeColumn) m_treeColumn->setVisible(m_navShown);
    ActShowMenu->setVisible(!m_navShown);
    ActHideMenu->setVisible(m_navShown);
}

// In the picture and the chart the system number decides over the column, after the user's choice
// was applied. m_navShown is not touched, so the next module page returns to that choice.
void TVQPlaneMenu_2Form::ModeApplied()
{
    followTreeFlag();
    // Over the picture and the chart the column stands away from the top only.
    if ((MenuMode() == mmPicture || MenuMode() == mmFlowView) && m_treeColumn) m_treeColumn->setVisible(CurrNavSysNo() != u"0");
}

// At the top without a flow, three top systems with sub-systems open as the picture, two as the
// module page. showModeButton comes last because it reads the mode and system set here.
void TVQPlaneMenu_2Form::ShowNode(const QString& sysNo)
{
    setSystem(sysNo);
    SpeedModlue->hide();
    TPlaneMenuMode mode = mmSystemOfSys;
    // The top opens as the product's main flow, or with more than two top
    // systems as their picture.
    if (CurrNavSysNo() == u"0" && TopShowsFlow())
        mode = mmFlowView;
    else if (CurrNavSysNo() == u"0" && HasSubSystems(CurrNavSysNo()) && TopSystemCount() > 2)
        mode = mmPicture;
    setMode(mode);
    Refresh();
    ApplyMode();
    showModeButton();
}

// The button's caption is also its state: it names the mode a click leads to. On a module page the
// button therefore shows only if the caption was left at "流程模式" by an earlier click.
void TVQPlaneMenu_2Form::showModeButton()
{
    const bool picture = MenuMode() == mmPicture || MenuMode() == mmFlowView;
    BtnBack->setVisible(CurrNavSysNo() != u"0");
    if (picture) {
        SpeedModlue->setText(QStringLiteral("菜单模式"));
        SpeedModlue->setToolTip(QStringLiteral("显示系统菜单"));
    }
    SpeedModlue->setVisible(picture || SpeedModlue->text() == u"流程模式");
    SpeedModlue->raise();
    // In a client area 800 wide, a button 70 wide goes to x = 710, leaving 20 pixels at the right
    // edge.
    SpeedModlue->move(ClientArea()->width() - SpeedModlue->sizeHint().width() - 20, 8);
}

void TVQPlaneMenu_2Form::SpeedModlueClick()
{
    if (SpeedModlue->text() != u"流程模式") {
        SpeedModlue->setText(QStringLiteral("流程模式"));
        SpeedModlue->setToolTip(QStringLiteral("显示系统流程"));
        setMode(mmSystemOfSys);
    } else {
        SpeedModlue->setText(QStringLiteral("菜单模式"));
        SpeedModlue->setToolTip(QStringLiteral("显示系统菜单"));
        if (CurrNavSysNo() == u"0" && TopShowsFlow())
            setMode(mmFlowView);
        else if (HasSubSystems(CurrNavSysNo()))
            setMode(mmPicture);
    }
    Refresh();
    ApplyMode();
    SpeedModlue->setVisible(true);
    SpeedModlue->raise();
}

void TVQPlaneMenu_2Form::ActBackExecute() { NodeChange(ParentOf(CurrNavSysNo())); }

// The name is passed empty, so the receiver must go by the number. Without a callback the request
// is dropped.
void TVQPlaneMenu_2Form::NodeChange(const QString& sysNo)
{
    if (OnNodeChange) OnNodeChange(sysNo, QString());
}

void TVQPlaneMenu_2Form::PreparePicture(TSysPictureForm& picture)
{
    picture.OnTitleClick = [this](const QString&, const QString& name) { GoToSystemByName(name); };
    picture.OnSubSystemDblClick = [this](const QString& key, const QString& name) { pictureEntryClick(key, name); };
}

// The shared basic settings entry goes to BaseOnClick and never to NodeChange, so opening it
// leaves the current system as it is.
void TVQPlaneMenu_2Form::pictureEntryClick(const QString& key, const QString& name)
{
    if (name == u"公共基础设置") {
        if (BaseOnClick) BaseOnClick(key, name);
        return;
    }
    NodeChange(key);
}

} // namespace orvia
