/*
 * Builds a scrolling page of report modules from the menu tree and switches it between one module
 * per top system and one flat list. PreparePanel keeps the menu, fills both group lists and the
 * templates once, and BuildPanels then makes a module for each current group from what
 * FilterObjects returns. A radio button runs SetViewMode, which builds again from the loaded data
 * without reading it anew. PreparePanel has to come first: without a menu the methods that pick
 * rows return nothing.
 */
#include "app/desktop/TReportPanelForm.h"

#include "framework/controls/TMenuModule.h"
#include "framework/data/datamodules/TMenuData.h"
#include "framework/data/datamodules/TvqDM.h"
#include "platform/ui/WaitCursor.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QHash>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QVBoxLayout>

namespace orvia {

namespace {
// The lower of two system numbers: numerically when both are numbers.
bool lowerSystem(const QString& a, const QString& b)
{
    bool okA = false, okB = false;
    // Text order alone would put "10" before "9"; as numbers, 9 is the lower. If either side does
    // not parse, both are compared as text.
    const qlonglong na = a.toLongLong(&okA), nb = b.toLongLong(&okB);
    return okA && okB ? na < nb : a < b;
}
} // namespace

TReportPanelForm::TReportPanelForm(QWidget* parent) : TvqStandardForm(parent)
{
    setObjectName(QStringLiteral("ReportPanelForm"));
    setCaption(QStringLiteral("我的报表"));
    auto* layout = new QVBoxLayout(ClientArea());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    PanelTop = new QWidget(ClientArea());
    PanelTop->setObjectName(QStringLiteral("PanelTop"));
    auto* top = new QHBoxLayout(PanelTop);
    top->setContentsMargins(8, 2, 8, 2);
    top->addStretch(1);
    BtnClose = new QPushButton(QStringLiteral("退出"), PanelTop);
    BtnClose->setObjectName(QStringLiteral("BtnClose"));
    connect(BtnClose, &QPushButton::clicked, this, [this] { close(); });
    top->addWidget(BtnClose);
    layout->addWidget(PanelTop);

    panBase = new QScrollArea(ClientArea());
    panBase->setObjectName(QStringLiteral("panBase"));
    panBase->setWidgetResizable(true);
    panBase->setFrameShape(QFrame::NoFrame);
    PanelRoot = new QWidget(panBase);
    PanelRoot->setObjectName(QStringLiteral("PanelRoot"));
    PanelRoot->setStyleSheet(QStringLiteral("#PanelRoot{background:white;}"));
    m_modules = new QVBoxLayout(PanelRoot);
    m_modules->setAlignment(Qt::AlignTop);
    m_modules->setContentsMargins(20, 4, 20, 4);
    panBase->setWidget(PanelRoot);
    layout->addWidget(panBase, 1);

    PanelBottom = new QWidget(ClientArea());
    PanelBottom->setObjectName(QStringLiteral("PanelBottom"));
    auto* bottom = new QHBoxLayout(PanelBottom);
    bottom->setContentsMargins(8, 2, 8, 2);
    SysTypeNo = new QWidget(PanelBottom);
    SysTypeNo->setObjectName(QStringLiteral("SysTypeNo"));
    auto* types = new QHBoxLayout(SysTypeNo);
    types->setContentsMargins(0, 0, 0, 0);
    SysTypeSys = new QRadioButton(QStringLiteral("系统"), SysTypeNo);
    SysTypeSys->setObjectName(QStringLiteral("SysTypeSys"));
    SysTypeList = new QRadioButton(QStringLiteral("列表"), SysTypeNo);
    SysTypeList->setObjectName(QStringLiteral("SysTypeList"));
    SysTypeSys->setChecked(true);
    auto* group = new QButtonGroup(SysTypeNo);
    group->addButton(SysTypeSys, SystemView);
    group->addButton(SysTypeList, ListView);
    // idClicked comes from a user's click and not from setChecked, so the setChecked in
    // SetViewMode does not call back into it.
    connect(group, &QButtonGroup::idClicked, this, [this](int id) { SetViewMode(id); });
    types->addWidget(SysTypeSys);
    types->addWidget(SysTypeList);
    bottom->addWidget(SysTypeNo);
    bottom->addStretch(1);
    layout->addWidget(PanelBottom);
}

void TReportPanelForm::PreparePanel(const TMenuData& menu)
{
    // Later calls leave the page and its menu as they are. The address of the menu is kept, so the
    // menu has to outlive this form.
    if (Loaded) return;
    m_menu = &menu;
    LoadPanelData();
    BuildPanels();
}

void TReportPanelForm::SetViewMode(int mode)
{
    m_viewMode = mode == ListView ? ListView : SystemView;
    (m_viewMode == ListView ? SysTypeList : SysTypeSys)->setChecked(true);
    BuildPanels();
}

std::vector<TReportPanelForm::Group> TReportPanelForm::TopSystems() const
{
    std::vector<Group> out;
    if (m_menu)
        for (const TMenuNode& n : m_menu->Tree)
            if (n.TypeCode == 1 && (n.ParentNo.isEmpty() || n.ParentNo == u"0")) out.push_back({n.NodeNo, n.NodeName});
    return out;
}

void TReportPanelForm::LoadPanelData()
{
    SystemGroups = TopSystems();
    ListGroups = {{QStringLiteral("A"), QStringLiteral("报表")}};
    if (DataModule()) Templates.Load(DataModule()->DBConn, DataModule()->LoginInfo.HandlerNo);
    // Set even without a data module; the reports then appear without templates. An override that
    // neither calls this method nor sets Loaded makes PreparePanel load again on each call.
    Loaded = true;
}

std::vector<TMenuEntry> TReportPanelForm::ObjectsBelow(const QString& sysNo, const std::function<bool(int)>& take) const
{
    std::vector<TMenuEntry> out;
    if (!m_menu) return out;
    // The slashes on both sides keep numbers whole: for system 2, "/2/" is found in "/0/2/15/" but
    // not in "/0/12/".
    const QString inPath = u'/' + sysNo + u'/';
    QSet<int> seen;
    for (const TMenuNode& n : m_menu->Tree)
        if (n.TypeCode == 2 && n.ObjectNo() != 0 && take(n.ObjectTypeNo) && n.Nopath.contains(inPath) &&
            !seen.contains(n.ObjectNo())) {
            seen.insert(n.ObjectNo());
            out.push_back({n.ObjectNo(), n.NodeCode, n.NodeName, n.ObjectTypeNo, m_menu->IsUsable(n.ObjectNo()), false, {}});
        }
    return out;
}

std::vector<TMenuEntry> TReportPanelForm::ObjectsOnce(const std::function<bool(int)>& take) const
{
    std::vector<TMenuEntry> out;
    if (!m_menu) return out;
    // The row of each object under its lowest system number decides its place.
    QHash<int, int> chosen;
    const std::vector<TMenuNode>& tree = m_menu->Tree;
    // The first pass notes which row of each object to keep. The comparison is strict, so between
    // equal parents the earlier row stays. An object at index 3 under parent 10 and at index 7
    // under parent 9 ends with 7.
    for (int i = 0; i < int(tree.size()); ++i) {
        const TMenuNode& n = tree[i];
        if (n.TypeCode != 2 || n.ObjectNo() == 0 || !take(n.ObjectTypeNo)) continue;
        auto at = chosen.find(n.ObjectNo());
        if (at == chosen.end())
            chosen.insert(n.ObjectNo(), i);
        else if (lowerSystem(n.ParentNo, tree[*at].ParentNo))
            *at = i;
    }
    // Walking the tree a second time gives menu order, which the hash does not keep. An object
    // without a chosen row yields -1, which no index equals.
    for (int i = 0; i < int(tree.size()); ++i) {
        const TMenuNode& n = tree[i];
        if (n.TypeCode == 2 && chosen.value(n.ObjectNo(), -1) == i)
            out.push_back({n.ObjectNo(), n.NodeCode, n.NodeName, n.ObjectTypeNo, m_menu->IsUsable(n.ObjectNo()), false, {}});
    }
    return out;
}

std::vector<TMenuEntry> TReportPanelForm::FilterObjects(const QString& groupNo)
{
    const auto reports = [](int type) { return type == 2; };
    // Templates are added after duplicates are gone, because they carry their report's object
    // number and would be dropped as repeats. The list view ignores groupNo.
    return Templates.WithTemplates(m_viewMode == ListView ? ObjectsOnce(reports) : ObjectsBelow(groupNo, reports));
}

QList<TMenuModule*> TReportPanelForm::Modules() const
{
    // Direct children only, since BuildPanels deletes the whole result: a module nested in another
    // would be deleted twice.
    return PanelRoot->findChildren<TMenuModule*>(Qt::FindDirectChildrenOnly);
}

void TReportPanelForm::BuildPanels()
{
    WaitCursor wait;
    PanelRoot->hide();
    panBase->verticalScrollBar()->setValue(0);
    panBase->horizontalScrollBar()->setValue(0);
    // The modules are destroyed at once, which also takes them out of the layout, so this must not
    // run from inside a module's own click.
    qDeleteAll(Modules());
    for (const Group& g : CurrentGroups()) {
        auto* module = new TMenuModule(PanelRoot, g.Name, g.No);
        module->OnEntryClick = [this](const TMenuEntry& e) { MenuItemClick(e); };
        module->Build(FilterObjects(g.No));
        m_modules->addWidget(module);
    }
    PanelRoot->show();
}

void TReportPanelForm::MenuItemClick(const TMenuEntry& entry) { RunMenuEntry(*this, m_menu, Runner, entry); }

} // namespace orvia
