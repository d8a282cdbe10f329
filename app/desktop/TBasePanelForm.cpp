/*
 * Turns one system of the menu into a page of panels, one group for each direct sub-system, under
 * a heading with the system's name. ShowSystemBase fills the groups and has the base class build
 * the panels, which uses FilterObjects for a group's entries. The help menu hands the objects on
 * the page to the rights view.
 */
#include "app/desktop/TBasePanelForm.h"

#include "app/desktop/ObjectRightsView.h"

#include "framework/controls/TMenuModule.h"
#include "framework/data/datamodules/TMenuData.h"

#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

namespace orvia {

TBasePanelForm::TBasePanelForm(QWidget* parent) : TReportPanelForm(parent)
{
    setObjectName(QStringLiteral("BasePanelForm"));
    setCaption(QStringLiteral("我的基础"));
    SysTypeNo->hide();
    PanelLabel = new QWidget(ClientArea());
    PanelLabel->setObjectName(QStringLiteral("PanelLabel"));
    auto* label = new QVBoxLayout(PanelLabel);
    label->setContentsMargins(20, 8, 20, 0);
    LabCaption = new QLabel(PanelLabel);
    LabCaption->setObjectName(QStringLiteral("LabCaption"));
    LabCaption->setAlignment(Qt::AlignCenter);
    LabCaption->setStyleSheet(QStringLiteral("font-size:14pt;font-weight:bold;color:#1d3f7a;"));
    label->addWidget(LabCaption);
    auto* rule = new QFrame(PanelLabel);
    rule->setFrameShape(QFrame::HLine);
    rule->setStyleSheet(QStringLiteral("color:#9bb1d6;"));
    label->addWidget(rule);
    FLookQX = new QToolButton(PanelLabel);
    FLookQX->setObjectName(QStringLiteral("FLookQX"));
    FLookQX->setText(QStringLiteral("帮助"));
    FLookQX->setAutoRaise(true);
    FLookQX->setPopupMode(QToolButton::InstantPopup);
    FHelpMenu = new QMenu(FLookQX);
    FHelpMenu->setObjectName(QStringLiteral("FHelpMenu"));
    QAction* look = FHelpMenu->addAction(QStringLiteral("权限查看"));
    look->setObjectName(QStringLiteral("ActQxLook"));
    connect(look, &QAction::triggered, this, [this] { ActQxLookExecute(); });
    FLookQX->setMenu(FHelpMenu);
    label->addWidget(FLookQX, 0, Qt::AlignRight);
    // Relies on the base form giving its client area a vertical box layout; index 1 puts the
    // heading below that layout's first item.
    qobject_cast<QVBoxLayout*>(ClientArea()->layout())->insertWidget(1, PanelLabel);
}

void TBasePanelForm::ShowSystemBase(const TMenuData& menu, const QString& sysNo)
{
    // Only the first call counts; a later one, even for another system, changes nothing. The menu
    // is kept by address and must outlive the form's use of it.
    if (Loaded) return;
    m_menu = &menu;
    m_baseSysNo = sysNo;
    SystemGroups.clear();
    for (const TMenuNode& n : menu.Tree)
        if (n.TypeCode == 1 && n.ParentNo == sysNo) SystemGroups.push_back({n.NodeNo, n.NodeName});
    // Stays empty when the tree has no such system, and the heading is then blank.
    QString name;
    for (const TMenuNode& n : menu.Tree)
        if (n.TypeCode == 1 && n.NodeNo == sysNo) name = n.NodeName;
    // A system without sub-systems is its own one module.
    if (SystemGroups.empty()) SystemGroups.push_back({sysNo, name});
    ListGroups = SystemGroups;
    LabCaption->setText(name);
    Loaded = true;
    // BuildPanels gets no arguments, so the menu, groups and flag are set before it.
    BuildPanels();
}

std::vector<TMenuEntry> TBasePanelForm::FilterObjects(const QString& groupNo)
{
    // The condition accepts any object type, so nothing that ObjectsBelow offers is filtered out
    // here.
    return ObjectsBelow(groupNo, [](int) { return true; });
}

// Collects from the panels as built, not from the menu; an object shown in two modules is listed
// once.
QList<int> TBasePanelForm::ShownObjects() const
{
    QList<int> out;
    for (TMenuModule* m : Modules())
        for (const TMenuEntry& e : m->Entries())
            if (!out.contains(e.ObjectNo)) out << e.ObjectNo;
    return out;
}

void TBasePanelForm::ActQxLookExecute() { ShowObjectRightsView(*this, ShownObjects()); }

} // namespace orvia
