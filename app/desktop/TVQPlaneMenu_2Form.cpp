#include "app/desktop/TVQPlaneMenu_2Form.h"

#include "app/desktop/TSysPictureForm.h"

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
    SpeedModlue = new QToolButton(ClientArea());
    SpeedModlue->setObjectName(QStringLiteral("SpeedModlue"));
    SpeedModlue->setText(QStringLiteral("菜单模式"));
    SpeedModlue->setAutoRaise(true);
    SpeedModlue->hide();
    connect(SpeedModlue, &QToolButton::clicked, this, [this] { SpeedModlueClick(); });
}

void TVQPlaneMenu_2Form::ShowNode(const QString& sysNo)
{
    setSystem(sysNo);
    SpeedModlue->hide();
    TPlaneMenuMode mode = mmSystemOfSys;
    // The top of a product with more than two top systems opens as their picture.
    if (CurrNavSysNo() == u"0" && HasSubSystems(CurrNavSysNo()) && TopSystemCount() > 2) mode = mmPicture;
    setMode(mode);
    Refresh();
    ApplyMode();
    showModeButton();
}

void TVQPlaneMenu_2Form::showModeButton()
{
    const bool picture = MenuMode() == mmPicture;
    BtnBack->setVisible(CurrNavSysNo() != u"0");
    if (picture) {
        SpeedModlue->setText(QStringLiteral("菜单模式"));
        SpeedModlue->setToolTip(QStringLiteral("显示系统菜单"));
    }
    SpeedModlue->setVisible(picture || SpeedModlue->text() == u"流程模式");
    SpeedModlue->raise();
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
        if (HasSubSystems(CurrNavSysNo())) setMode(mmPicture);
    }
    Refresh();
    ApplyMode();
    SpeedModlue->setVisible(true);
    SpeedModlue->raise();
}

void TVQPlaneMenu_2Form::ActBackExecute() { NodeChange(ParentOf(CurrNavSysNo())); }

void TVQPlaneMenu_2Form::NodeChange(const QString& sysNo)
{
    if (OnNodeChange) OnNodeChange(sysNo, QString());
}

void TVQPlaneMenu_2Form::PreparePicture(TSysPictureForm& picture)
{
    picture.OnTitleClick = [this](const QString&, const QString& name) {
        if (name == u"首页") {
            NodeChange(QStringLiteral("0"));
            return;
        }
        const QString no = SystemByName(name);
        if (!no.isEmpty()) NodeChange(no);
    };
    picture.OnSubSystemDblClick = [this](const QString& key, const QString& name) { pictureEntryClick(key, name); };
}

void TVQPlaneMenu_2Form::pictureEntryClick(const QString& key, const QString& name)
{
    if (name == u"公共基础设置") {
        if (BaseOnClick) BaseOnClick(key, name);
        return;
    }
    NodeChange(key);
}

} // namespace orvia
