/*
 * Lets the user tick objects out of a system tree, keeping the ticked codes across changes of
 * system or tab. Init fills m_nodes and trims it by the source operator and the branch, then
 * builds the names, the initial choice and the tree; the limits, m_source, m_targets and m_mode
 * must be set before it runs. The list is rebuilt from m_nodes on each change of system or tab,
 * while m_chosen holds the choice, including objects not listed at the moment. A newly ticked
 * object may first pass through the restriction form, and a refusal there takes the tick back.
 * m_loading mutes the widget signals while code fills the widgets.
 */
#include "modules/system/rights/TTAQ001_SelectHandlerObjectForm.h"

#include "framework/data/datamodules/TermRenaming.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/data/datamodules/DataInterface.h"
#include "modules/system/rights/OperatorRows.h"
#include "modules/system/rights/TTAQ001_SetLeashForm.h"
#include "platform/db/ClientDataSet.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WaitCursor.h"

#include <QHBoxLayout>
#include <QSet>

#include <algorithm>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace orvia::modules::system {

namespace {
// loadCandidates never lists this object, whatever the system, the tab or m_allowed say.
constexpr const char* RightsSettingObject = "1524";
} // namespace

TTAQ001_SelectHandlerObjectForm::TTAQ001_SelectHandlerObjectForm(QWidget* parent) : TvqRootForm(parent)
{
    setObjectName(QStringLiteral("TAQ001_SelectHandlerObjectForm"));
    setCaption(QStringLiteral("选择对象"));
    resize(640, 460);
    auto* layout = new QVBoxLayout(this);
    auto* body = new QHBoxLayout;
    ObjectTreeView = new QTreeWidget(this);
    ObjectTreeView->setObjectName(QStringLiteral("ObjectTreeView"));
    ObjectTreeView->setHeaderLabel(QStringLiteral("系统导航"));
    ObjectTreeView->setFixedWidth(220);
    body->addWidget(ObjectTreeView);
    auto* right = new QVBoxLayout;
    TabObjectType = new QTabBar(this);
    TabObjectType->setObjectName(QStringLiteral("TabObjectType"));
    // The tab's position is compared with ObjectTypeNo in loadCandidates, so the order matters: 0
    // shows every type, 1 to 3 only that type. The signal is connected further down, after the
    // tabs exist, so adding them loads nothing.
    for (const char* t : {"全部", "事务处理", "统计报表", "基础设置"}) TabObjectType->addTab(QString::fromUtf8(t));
    right->addWidget(TabObjectType);
    Candidates_ = new QListWidget(this);
    Candidates_->setObjectName(QStringLiteral("gridLeft"));
    right->addWidget(Candidates_, 1);
    body->addLayout(right, 1);
    layout->addLayout(body, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* ok = new QPushButton(QStringLiteral("确定"), this);
    ok->setObjectName(QStringLiteral("btnOK"));
    auto* cancel = new QPushButton(QStringLiteral("取消"), this);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, [this] {
        if (Confirm()) setModalResult(mrOk);
    });
    connect(cancel, &QPushButton::clicked, this, [this] { setModalResult(mrCancel); });
    connect(ObjectTreeView, &QTreeWidget::currentItemChanged, this, [this] {
        if (!m_loading) loadCandidates();
    });
    connect(TabObjectType, &QTabBar::currentChanged, this, [this] {
        if (!m_loading) loadCandidates();
    });
    // The code enters m_chosen only after OfferLeashForCurrent agrees. On a refusal the box is
    // cleared under m_loading, otherwise the change would run this handler again. Unticking asks
    // nothing.
    connect(Candidates_, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        if (m_loading) return;
        const QString no = item->data(Qt::UserRole).toString();
        if (item->checkState() == Qt::Checked && !m_chosen.contains(no) && !OfferLeashForCurrent(no)) {
            m_loading = true;
            item->setCheckState(Qt::Unchecked);
            m_loading = false;
            return;
        }
        if (item->checkState() == Qt::Checked && !m_chosen.contains(no)) m_chosen << no;
        if (item->checkState() != Qt::Checked) m_chosen.removeAll(no);
    });
    Initialize();
}

// Objects in `chosen` are taken without the restriction offer; codes with no object node left in
// m_nodes and duplicates are dropped. m_names is built after the trimming, so an object removed by
// keepSourceObjects can't stay chosen.
void TTAQ001_SelectHandlerObjectForm::Init(const QString& products, const QString& node, const QStringList& chosen)
{
    TvqDM* dm = DataModule();
    m_nodes = LoadManageableSysTree(products, dm ? &dm->DBConn : nullptr, m_limitSystems && dm ? dm->LoginInfo.LoginID : 1);
    if (!m_source.isEmpty() && m_source != u"1") keepSourceObjects();
    if (m_limitToNode) keepBranchOf(node);
    m_chosen.clear();
    m_names.clear();
    for (const SysTreeNode& n : m_nodes)
        if (n.TypeCode == 2) m_names.insert(n.NodeNo, ReplaceIndividuationNames(n.NodeName));
    for (const QString& c : chosen)
        if (m_names.contains(c) && !m_chosen.contains(c)) m_chosen << c;
    m_loading = true;
    ObjectTreeView->clear();
    QHash<QString, QTreeWidgetItem*> items;
    // Items are created in one pass and linked in the next, so a parent may come after its child
    // in m_nodes. A system whose parent is absent becomes a top-level item.
    for (const SysTreeNode& n : m_nodes) {
        if (n.TypeCode != 1) continue;
        auto* item = new QTreeWidgetItem({n.NodeName});
        item->setData(0, Qt::UserRole, n.NodeNo);
        items.insert(n.NodeNo, item);
    }
    for (const SysTreeNode& n : m_nodes) {
        if (n.TypeCode != 1) continue;
        if (QTreeWidgetItem* p = items.value(n.ParentNo)) p->addChild(items.value(n.NodeNo));
        else ObjectTreeView->addTopLevelItem(items.value(n.NodeNo));
    }
    ObjectTreeView->expandAll();
    if (ObjectTreeView->topLevelItemCount() > 0) ObjectTreeView->setCurrentItem(ObjectTreeView->topLevelItem(0));
    m_loading = false;
    if (!node.isEmpty()) SelectSystem(node);
    // Needed even after SelectSystem, which changes nothing when `node` is unknown or already
    // current and so raises no signal to fill the list.
    loadCandidates();
}

void TTAQ001_SelectHandlerObjectForm::keepSourceObjects()
{
    TvqDM* dm = DataModule();
    const QStringList held = GetOperatorObjectList(m_source.toInt(), dm ? &dm->DBConn : nullptr).split(u',', Qt::SkipEmptyParts);
    std::erase_if(m_nodes, [&](const SysTreeNode& n) { return n.TypeCode == 2 && !held.contains(n.NodeNo); });
    // Systems left without a child go, the deepest first, so that their parents may follow.
    std::vector<size_t> systems;
    for (size_t i = 0; i < m_nodes.size(); ++i)
        if (m_nodes[i].TypeCode == 1) systems.push_back(i);
    // A path that continues another compares greater, so descending order reaches "1/5/12" before
    // "1/5" and "1/5" before "1". By the time a parent is tested, its empty subsystems are already
    // in `gone`.
    std::sort(systems.begin(), systems.end(), [this](size_t a, size_t b) { return m_nodes[a].NoPath > m_nodes[b].NoPath; });
    QSet<QString> gone;
    for (size_t i : systems) {
        const QString& no = m_nodes[i].NodeNo;
        // An object always counts as a child, a subsystem only while it isn't in `gone`. Nodes are
        // erased after the loop, since `systems` holds indexes into m_nodes.
        const bool hasChild = std::any_of(m_nodes.begin(), m_nodes.end(), [&](const SysTreeNode& n) {
            return n.ParentNo == no && !(n.TypeCode == 1 && gone.contains(n.NodeNo));
        });
        if (!hasChild) gone.insert(no);
    }
    std::erase_if(m_nodes, [&](const SysTreeNode& n) { return n.TypeCode == 1 && gone.contains(n.NodeNo); });
}

// Keeps the system, its subsystems and its ancestors, so the tree still leads down to it. For node
// "12" at "1/5/12", systems 1, 5 and 12 stay, as does "1/5/12/30", while "1/5/13" goes. The added
// slashes stop "12" from matching "112". Only systems are erased; objects stay in m_nodes. An
// empty or unknown node trims nothing.
void TTAQ001_SelectHandlerObjectForm::keepBranchOf(const QString& node)
{
    const auto at = std::find_if(m_nodes.begin(), m_nodes.end(),
                                 [&](const SysTreeNode& n) { return n.TypeCode == 1 && n.NodeNo == node; });
    if (node.isEmpty() || at == m_nodes.end()) return;
    const QStringList ancestors = at->NoPath.split(u'/', Qt::SkipEmptyParts);
    std::erase_if(m_nodes, [&](const SysTreeNode& n) {
        return n.TypeCode == 1 && !QString(u'/' + n.NoPath + u'/').contains(u'/' + node + u'/') && !ancestors.contains(n.NodeNo);
    });
}

// Returns true when the tick may stand. With no targets, an unknown object, type 3 or restrictions
// switched off, nothing is asked. Otherwise the restriction form is shown until every target has a
// restriction on the object or the user declines to go on.
bool TTAQ001_SelectHandlerObjectForm::OfferLeashForCurrent(const QString& objectNo)
{
    TvqDM* dm = DataModule();
    TADOConnection* connection = dm ? &dm->DBConn : nullptr;
    const QStringList targets = m_targets.split(u',', Qt::SkipEmptyParts);
    const auto node = std::find_if(m_nodes.begin(), m_nodes.end(),
                                   [&](const SysTreeNode& n) { return n.TypeCode == 2 && n.NodeNo == objectNo; });
    if (targets.isEmpty() || node == m_nodes.end() || node->ObjectTypeNo == 3 || !IsFactoryConstraintOn(connection)) return true;
    // An applicant reads and writes no restriction: the setting form collects
    // the application's restrictions once the objects are chosen.
    if (m_mode == u"Apply" || m_mode == u"CopyApply") return true;
    const QString name = m_names.value(objectNo, objectNo);
    for (;;) {
        {
            WaitCursor wait;
            if (!m_leashForm) {
                m_leashForm = new TTAQ001_SetLeashForm(this);
                m_leashForm->setWindowFlags(Qt::Dialog);
            }
            m_leashForm->setDataModule(dm);
            m_leashForm->Init(m_targets, objectNo, name);
        }
        if (BeforeDialog) BeforeDialog(m_leashForm);
        m_leashForm->ShowModal();
        // The targets still without a restriction on the object.
        QStringList lacking;
        // The form's result isn't read; the data is queried again instead. With targets "7,9" and
        // a restriction found only for 7, `lacking` holds 9, the question names that operator, and
        // a yes reopens the form for both.
        if (m_mode == u"Modify" || m_mode.isEmpty()) {
            QString out, unused;
            GetUnLeash(m_targets, objectNo, out, unused, connection);
            lacking = out.split(u',', Qt::SkipEmptyParts);
        } else {
            TClientDataSet rows;
            GetLeash(m_targets, objectNo, rows, connection);
            for (const QString& t : targets)
                if (!rows.Locate(QStringLiteral("ObjectNo;Loginid"), std::vector<Variant>{Variant(objectNo.toInt()), Variant(t.toInt())}))
                    lacking << t;
        }
        if (lacking.isEmpty()) return true;
        QStringList names;
        TClientDataSet operators;
        CreateOperatorRows(operators);
        FillOperatorRows(dm, lacking, operators);
        for (operators.Last(); !operators.Bof(); operators.Prior()) names << operators.FieldByName(QStringLiteral("Name")).AsString();
        // The two texts take their arguments in opposite order: the first puts the operator before
        // the object, the second the object before the operators.
        const QString question = names.size() == 1
                                     ? QStringLiteral("%1没有%2的约束，\n\n是否进行设置？").arg(names.first(), name)
                                     : QStringLiteral("以下操作者没有%1的约束：\n\n%2\n\n是否进行设置？").arg(name, names.join(u','));
        // No is the default button, and any answer but yes refuses the object.
        if (MessageBox(this, question, QStringLiteral("提示"), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES) return false;
    }
}

// Making the item current raises the signal that reloads the list. An unknown code leaves the
// selection as it is.
void TTAQ001_SelectHandlerObjectForm::SelectSystem(const QString& sysNo)
{
    for (QTreeWidgetItemIterator it(ObjectTreeView); *it; ++it)
        if ((*it)->data(0, Qt::UserRole).toString() == sysNo) {
            ObjectTreeView->setCurrentItem(*it);
            return;
        }
}

// Filling runs under m_loading because setting a check state raises itemChanged, which would
// otherwise treat restored ticks as new ones.
void TTAQ001_SelectHandlerObjectForm::loadCandidates()
{
    QTreeWidgetItem* current = ObjectTreeView->currentItem();
    const QString system = current ? current->data(0, Qt::UserRole).toString() : QString();
    const int type = TabObjectType->currentIndex();
    m_loading = true;
    Candidates_->clear();
    QStringList seen;
    for (const SysTreeNode& n : m_nodes) {
        // Without a current system the list stays empty. An object may have several nodes below
        // the chosen system, and `seen` lists it once.
        if (n.TypeCode != 2 || system.isEmpty() || n.NodeNo == QLatin1String(RightsSettingObject) || seen.contains(n.NodeNo)) continue;
        // Matches at any depth, so a system also shows the objects of its subsystems: "5" matches
        // "1/5/88" but not "1/15/88".
        if (!QString(u'/' + n.NoPath + u'/').contains(u'/' + system + u'/')) continue;
        if (type > 0 && n.ObjectTypeNo != type) continue;
        if (m_allowed && !m_allowed->contains(n.NodeNo)) continue;
        seen << n.NodeNo;
        auto* item = new QListWidgetItem(m_names.value(n.NodeNo), Candidates_);
        item->setData(Qt::UserRole, n.NodeNo);
        // Without a check state the row has no box, so in single mode nothing reaches m_chosen by
        // ticking.
        if (!m_single) item->setCheckState(m_chosen.contains(n.NodeNo) ? Qt::Checked : Qt::Unchecked);
    }
    m_loading = false;
}

// Goes through the check box, so the itemChanged handler updates m_chosen and may show the
// restriction form. An object not listed at the moment is ignored.
void TTAQ001_SelectHandlerObjectForm::SetChosen(const QString& objectNo, bool chosen)
{
    for (int i = 0; i < Candidates_->count(); ++i)
        if (Candidates_->item(i)->data(Qt::UserRole).toString() == objectNo)
            Candidates_->item(i)->setCheckState(chosen ? Qt::Checked : Qt::Unchecked);
}

QStringList TTAQ001_SelectHandlerObjectForm::Candidates() const
{
    QStringList out;
    for (int i = 0; i < Candidates_->count(); ++i) out << Candidates_->item(i)->data(Qt::UserRole).toString();
    return out;
}

// Names follow the order of choosing; a code without a name stands for itself.
QString TTAQ001_SelectHandlerObjectForm::Names() const
{
    QStringList out;
    for (const QString& c : m_chosen) out << m_names.value(c, c);
    return out.join(u',');
}

// An empty choice shows a message and returns false, which keeps the dialog open when OK is
// clicked.
bool TTAQ001_SelectHandlerObjectForm::Confirm()
{
    if (!m_chosen.isEmpty()) return true;
    MessageBox(this, QStringLiteral("请选择对象！"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
    return false;
}

} // namespace orvia::modules::system
