/*
 * Keeps one current system and shows it as a module page, a flow chart or a picture, with shortcut
 * buttons in the bottom row. New menu data fills two things derived from it: the basic system
 * behind BtnBaseSet and the hidden navigation panel m_nav. Every move first makes a system current
 * through setSystem and then runs navigationClick, which picks the mode from CurrNavSysNo and
 * applies it. A move comes from a click in m_nav or from NavigateTo, which serves picture entries
 * and calls from outside.
 */
#include "app/desktop/TVQPlaneMenuForm.h"

#include "app/desktop/TSysPictureForm.h"
#include "framework/controls/TNavigationPanel.h"
#include "framework/controls/TMenuModule.h"
#include "framework/data/datamodules/TMenuData.h"

#include <QAction>
#include <QEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSet>
#include <QToolButton>
#include <QVBoxLayout>
#include <utility>

namespace orvia {

// The three shortcut buttons start hidden because what they open is known only later: the basic
// system from the menu data, the two actions from outside. Their click handlers read the members
// at click time, so a later menu or action needs no new connection.
TVQPlaneMenuForm::TVQPlaneMenuForm(QWidget* parent) : TPlaneMenuFormBase(parent)
{
    setObjectName(QStringLiteral("VQPlaneMenuForm"));
    const auto button = [this](const char* name, const char* caption, int at) {
        auto* b = new QPushButton(QString::fromUtf8(caption), PanelBottom);
        b->setObjectName(QString::fromLatin1(name));
        BottomRow()->insertWidget(at, b);
        return b;
    };
    BtnBaseSet = button("BtnBaseSet", "基础设置", 0);
    BtnSSXD = button("BtnSSXD", "实施向导", 1);
    BtnSysDispose = button("BtnSysDispose", "系统配置", 2);
    BtnBaseSet->hide();
    BtnSSXD->hide();
    BtnSysDispose->hide();
    connect(BtnBaseSet, &QPushButton::clicked, this, [this] {
        if (!m_baseSysNo.isEmpty()) OpenBasePanel(m_baseSysNo);
    });
    connect(BtnSSXD, &QPushButton::clicked, this, [this] {
        if (GuideAction) GuideAction->trigger();
    });
    connect(BtnSysDispose, &QPushButton::clicked, this, [this] {
        if (ConfigAction) ConfigAction->trigger();
    });
    SpeedButton1 = new QToolButton(PanelBottom);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("流程模式"));
    SpeedButton1->setToolTip(QStringLiteral("显示系统流程"));
    SpeedButton1->setAutoRaise(true);
    SpeedButton1->hide();
    BottomRow()->addWidget(SpeedButton1);
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });

    PanelLeft = new QWidget(ClientArea());
    PanelLeft->setObjectName(QStringLiteral("PanelLeft"));
    PanelLeft->setFixedWidth(177);
    PanelLeft->setStyleSheet(QStringLiteral("#PanelLeft{background:#e7f0f8;}"));
    PanelLeft->setAttribute(Qt::WA_StyledBackground);
    new QVBoxLayout(PanelLeft);
    PanelLeft->layout()->setContentsMargins(0, 0, 0, 0);
    PanelLeft->hide();
    // Index 0 makes the panel the leftmost column, which requires the client area's layout to be a
    // box layout.
    qobject_cast<QBoxLayout*>(ClientArea()->layout())->insertWidget(0, PanelLeft);
}

void TVQPlaneMenuForm::MenuDataSet()
{
    findBaseSystem();
    makeNavigation();
}

// Builds the panel anew from the current menu data. The old one is deleted and the pointer cleared
// first, so without menu data the other methods find null and skip the navigation.
void TVQPlaneMenuForm::makeNavigation()
{
    delete m_nav;
    m_nav = nullptr;
    if (!Menu()) return;
    // The top systems, their direct sub-systems and the special entries.
    QSet<QString> tops;
    // The tops are collected in a pass of their own because a sub-system may stand before its
    // parent in the tree.
    for (const TMenuNode& n : Menu()->Tree)
        if (n.TypeCode == 1 && (n.ParentNo.isEmpty() || n.ParentNo == u"0")) tops.insert(n.NodeNo);
    std::vector<TNavigationNode> nodes;
    for (const TMenuNode& n : Menu()->Tree) {
        const bool special = n.NodeNo == u"-1" || n.NodeNo == u"-2" || n.NodeNo == u"-3" || n.NodeNo == u"-4";
        // With top system 5, node 51 under 5 is kept and node 511 under 51 is dropped. A top gets
        // an empty parent, so a root numbered "0" and an empty one look alike to the panel.
        if (special || (n.TypeCode == 1 && (tops.contains(n.NodeNo) || tops.contains(n.ParentNo))))
            nodes.push_back({n.NodeNo, tops.contains(n.NodeNo) ? QString() : n.ParentNo, n.NodeName, n.TypeCode, false});
    }
    m_nav = new TNavigationPanel(PanelLeft, std::move(nodes));
    m_nav->setObjectName(QStringLiteral("PanelNav"));
    m_nav->NoHighlightNodes = QStringLiteral("-3,-4");
    // setSystem has to come first, since navigationClick chooses the mode from the current system.
    m_nav->OnNodeSelect = [this](QLabel*) {
        setSystem(m_nav->GetCurrentNode());
        navigationClick();
    };
    m_nav->BuildRows();
    PanelLeft->layout()->addWidget(m_nav);
}

void TVQPlaneMenuForm::RefreshCommonMenu()
{
    // The main window has read the common menu again into the shared menu data.
    if (m_nav && Menu() && Menu()->CommonMenu.empty()) m_nav->SelectByIndex(0);
}

void TVQPlaneMenuForm::ModeApplied() { PanelLeft->hide(); }

// Only the point size is copied to PanelRoot, so its family and weight stay. Without modules there
// is nothing to build again.
void TVQPlaneMenuForm::changeEvent(QEvent* event)
{
    TPlaneMenuFormBase::changeEvent(event);
    if (event->type() != QEvent::FontChange) return;
    QFont f = PanelRoot->font();
    f.setPointSizeF(font().pointSizeF());
    PanelRoot->setFont(f);
    if (!Modules().isEmpty()) RebuildKeepingStates();
}

void TVQPlaneMenuForm::SpeedButton1Click()
{
    setMode(MainFlowOf(CurrNavSysNo()).isEmpty() ? mmPicture : mmFlowView);
    ApplyMode();
}

// System 12 gives "/12/" as the number path and its name between slashes as the name path; parent
// systems are not included.
std::pair<QString, QString> TVQPlaneMenuForm::FlowPathOf(const QString& sysNo) const
{
    return {u'/' + sysNo + u'/', u'/' + SystemName(sysNo) + u'/'};
}

void TVQPlaneMenuForm::FormShow()
{
    // Read before the base handler runs, so that the answer describes the state before this show.
    // Later shows leave the current system and mode alone.
    const bool first = FirstShow();
    TPlaneMenuFormBase::FormShow();
    if (!first) return;
    findBaseSystem();
    BtnSysDispose->setVisible(ConfigAction && ConfigAction->isVisible());
    navigationClick();
}

// Takes the first system in tree order whose name contains the search text. Both members are
// cleared beforehand, so a menu without such a system hides the button instead of keeping the old
// target.
void TVQPlaneMenuForm::findBaseSystem()
{
    m_baseSysNo.clear();
    m_baseSysName.clear();
    if (Menu())
        for (const TMenuNode& n : Menu()->Tree)
            if (n.TypeCode == 1 && n.NodeName.contains(QStringLiteral("基础"))) {
                m_baseSysNo = n.NodeNo;
                m_baseSysName = n.NodeName;
                break;
            }
    BtnBaseSet->setVisible(!m_baseSysNo.isEmpty());
}

// Actions with another name, and null, are ignored. Visibility is decided at this call, and
// without an ImplementationUnfinished callback the button stays hidden.
void TVQPlaneMenuForm::RegisterGuideAction(QAction* action)
{
    if (!action || action->objectName() != u"ActShowBuildMnue") return;
    GuideAction = action;
    BtnSSXD->setVisible(action->isVisible() && ImplementationUnfinished && ImplementationUnfinished());
}

void TVQPlaneMenuForm::NavigateTo(const QString& sysNo)
{
    setSystem(sysNo);
    // The navigation follows without running its own click.
    if (m_nav) {
        // The handler is taken out while the entry is selected and put back afterwards; otherwise
        // the selection could run navigationClick in addition to the call below.
        const auto select = std::exchange(m_nav->OnNodeSelect, nullptr);
        m_nav->SelectNode(CurrNavSysNo());
        m_nav->OnNodeSelect = select;
    }
    navigationClick();
}

void TVQPlaneMenuForm::navigationClick()
{
    // The top shows the product's main flow when flows are switched on.
    SpeedButton1->show();
    // The module page is the default, replaced only for system "0" when flows are on. The mode
    // must be set before ApplyMode puts it into effect.
    setMode(mmSystemOfSys);
    if (CurrNavSysNo() == u"0" && TopShowsFlow())
        setMode(mmFlowView);
    else
        SpeedButton1->hide();
    ApplyMode();
    Refresh();
}

void TVQPlaneMenuForm::NodeChange(const QString& sysNo) { NavigateTo(sysNo); }

void TVQPlaneMenuForm::PreparePicture(TSysPictureForm& picture)
{
    // The entry compared here keeps the current system and just leaves the picture through
    // navigationClick; any other entry moves to the system of its key.
    picture.OnSubSystemClick = [this](const QString& key, const QString& name) {
        if (name == u"基础设置")
            navigationClick();
        else
            NavigateTo(key);
    };
    picture.OnTitleClick = [this](const QString&, const QString& name) { GoToSystemByName(name); };
}

} // namespace orvia
