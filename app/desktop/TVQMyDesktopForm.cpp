/*
 * Shows the objects an operator may use, grouped by system or by classes of his own, and starts
 * the one he clicks. InitDesktop must come first: it keeps the menu, collects systems and objects
 * from its tree and loads the class panel, whose selection runs classChanged and buildModules.
 * buildModules draws from m_myObjects and m_systems, filtered by the boxes at the bottom, while
 * class membership is read from the database. m_builtClass lets classChanged skip a class already
 * on show; m_pendingClass carries a new class through the dialogs that follow its creation.
 */
#include "app/desktop/TVQMyDesktopForm.h"

#include "app/desktop/MenuEntryClick.h"
#include "app/desktop/TAddMyDeskObjectDlg.h"
#include "framework/data/datamodules/TMenuData.h"
#include "framework/data/ado/TADOTransaction.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/bills/TBillNumber.h"
#include "framework/controls/TNavigationPanel.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/ObjectFormRoutines.h"
#include "modules/system/rights/TApplyPopeViewFrm.h"
#include "framework/forms/TvqDialog.h"
#include "framework/forms/query/TVQTaxiDialog.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WaitCursor.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QEvent>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QSet>
#include <QVBoxLayout>
#include <algorithm>

namespace orvia {

namespace {
constexpr int ClassOrderType = 31;

} // namespace

TVQMyDesktopForm::TVQMyDesktopForm(QWidget* parent) : TvqStandardForm(parent)
{
    setObjectName(QStringLiteral("VQMyDesktopForm"));
    setCaption(QStringLiteral("我的桌面"));
    auto* layout = new QHBoxLayout(ClientArea());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* panLeft = new QWidget(ClientArea());
    panLeft->setObjectName(QStringLiteral("panLeft"));
    panLeft->setFixedWidth(170);
    panLeft->setStyleSheet(QStringLiteral("#panLeft{background:#e7eef8;}"));
    auto* left = new QVBoxLayout(panLeft);
    left->setContentsMargins(0, 0, 0, 4);
    left->setSpacing(0);
    m_navHolder = new QWidget(panLeft);
    m_navHolder->setObjectName(QStringLiteral("panNavigation"));
    m_navHolder->setLayout(new QVBoxLayout);
    m_navHolder->layout()->setContentsMargins(0, 0, 0, 0);
    left->addWidget(m_navHolder, 1);
    panObject = new QWidget(panLeft);
    panObject->setObjectName(QStringLiteral("panObject"));
    // The filter hears of panObject's resizes, so the labels are placed anew once the layout gives
    // it its real width.
    panObject->installEventFilter(this);
    left->addWidget(panObject);
    btnSetClass = new QPushButton(QStringLiteral("自定义分类"), panLeft);
    btnSetClass->setObjectName(QStringLiteral("btnSetClass"));
    PopupCls = new QMenu(btnSetClass);
    PopupCls->setObjectName(QStringLiteral("PopupCls"));
    const auto clsAction = [this](const char* name, const char* caption, void (TVQMyDesktopForm::*run)()) {
        QAction* a = PopupCls->addAction(QString::fromUtf8(caption));
        a->setObjectName(QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, run);
    };
    clsAction("ActAppendCls", "新增", &TVQMyDesktopForm::ActAppendClsExecute);
    clsAction("ActEditCls", "修改", &TVQMyDesktopForm::ActEditClsExecute);
    clsAction("ActDeleteCls", "删除", &TVQMyDesktopForm::ActDeleteClsExecute);
    clsAction("ActSortCls", "排序", &TVQMyDesktopForm::ActSortClsExecute);
    btnSetClass->setMenu(PopupCls);
    left->addWidget(btnSetClass);
    layout->addWidget(panLeft);

    auto* panelBack = new QWidget(ClientArea());
    panelBack->setObjectName(QStringLiteral("PanelBack"));
    auto* right = new QVBoxLayout(panelBack);
    right->setContentsMargins(8, 4, 8, 4);
    Label1 = new QLabel(panelBack);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setStyleSheet(QStringLiteral("font-size:13pt;font-weight:bold;color:#1d3f7a;border-bottom:1px solid #9bb1d6;"));
    right->addWidget(Label1);
    auto* panBase = new QScrollArea(panelBack);
    m_panBase = panBase;
    panBase->setObjectName(QStringLiteral("panBase"));
    panBase->setWidgetResizable(true);
    panBase->setFrameShape(QFrame::NoFrame);
    panBase->setContextMenuPolicy(Qt::CustomContextMenu);
    m_root = new QWidget(panBase);
    m_root->setObjectName(QStringLiteral("PanelRoot"));
    m_modules = new QVBoxLayout(m_root);
    m_modules->setAlignment(Qt::AlignTop);
    m_modules->setContentsMargins(0, 0, 0, 0);
    panBase->setWidget(m_root);
    right->addWidget(panBase, 1);
    auto* popup = new QMenu(panBase);
    UnShowCustomReport = popup->addAction(QStringLiteral("不显示自定义报表"));
    UnShowCustomReport->setObjectName(QStringLiteral("UnShowCustomReport"));
    // The caption names what the next click does, so it changes together with the flag.
    // buildModules is called directly, since the class stays the same and classChanged would
    // return early.
    connect(UnShowCustomReport, &QAction::triggered, this, [this] {
        m_showCustomReports = !m_showCustomReports;
        UnShowCustomReport->setText(m_showCustomReports ? QStringLiteral("不显示自定义报表") : QStringLiteral("显示自定义报表"));
        buildModules();
    });
    connect(panBase, &QWidget::customContextMenuRequested, this,
            [panBase, popup](const QPoint& at) { popup->exec(panBase->mapToGlobal(at)); });

    auto* bottom = new QWidget(panelBack);
    bottom->setObjectName(QStringLiteral("PanelBottom"));
    auto* bottomRow = new QHBoxLayout(bottom);
    bottomRow->setContentsMargins(0, 0, 0, 0);
    StnApplyPope = new QPushButton(QStringLiteral("权限申请"), bottom);
    StnApplyPope->setObjectName(QStringLiteral("StnApplyPope"));
    connect(StnApplyPope, &QPushButton::clicked, this, [this] {
        if (ApplyForRights) ApplyForRights();
    });
    // The default behind the button; it can be replaced, and the button does nothing while it is
    // empty.
    ApplyForRights = [this] {
        modules::system::OpenRightsApplicationList(this, DataModule(), QString(), QStringLiteral("ApplePope"));
    };
    bottomRow->addWidget(StnApplyPope);
    m_panObjectType = new QWidget(bottom);
    m_panObjectType->setObjectName(QStringLiteral("panObjectType"));
    auto* types = new QHBoxLayout(m_panObjectType);
    types->setContentsMargins(0, 0, 0, 0);
    const auto box = [this, types](const char* name, const char* caption) {
        auto* b = new QCheckBox(QString::fromUtf8(caption), m_panObjectType);
        b->setObjectName(QString::fromLatin1(name));
        types->addWidget(b);
        return b;
    };
    showBill = box("showBill", "只显示单据");
    showReport = box("showReport", "只显示报表");
    showBase = box("showBase", "只显示基础");
    chkShowSystem = box("chkShowSystem", "显示系统");
    chkShowSystem->setChecked(true);
    for (QCheckBox* b : {showBill, showReport, showBase})
        connect(b, &QCheckBox::clicked, this, [this, b] { typeBoxClicked(b); });
    connect(chkShowSystem, &QCheckBox::clicked, this, [this] { buildModules(); });
    bottomRow->addWidget(m_panObjectType);
    bottomRow->addStretch(1);
    btnAddObject = new QPushButton(QStringLiteral("添加对象"), bottom);
    btnAddObject->setObjectName(QStringLiteral("btnAddObject"));
    connect(btnAddObject, &QPushButton::clicked, this, [this] { ActAddObjectExecute(); });
    bottomRow->addWidget(btnAddObject);
    right->addWidget(bottom);
    layout->addWidget(panelBack, 1);
}

// ---------------------------------------------------------------- loading

void TVQMyDesktopForm::InitDesktop(const TMenuData& menu)
{
    // Only the address is kept: the menu must outlive the form or be replaced by another
    // InitDesktop.
    m_menu = &menu;
    // Objects first: loading the panel selects a class, and that already builds modules from them.
    loadMyObjects();
    LoadClassPanel();
}

void TVQMyDesktopForm::RefreshDesktop()
{
    if (!m_menu) return;
    // Class list and selection stay as they are; only the objects are read again from the menu and
    // the modules redrawn.
    loadMyObjects();
    m_builtClass.clear();
    buildModules();
}

bool TVQMyDesktopForm::HasDesktopObjects() const { return !m_myObjects.empty(); }

void TVQMyDesktopForm::loadMyObjects()
{
    m_myObjects.clear();
    m_systems.clear();
    // A first pass gathers all systems and which of them have sub-systems, because a node may
    // stand in the tree before its parent. The pointers lead into the menu's tree and serve only
    // within this method.
    QSet<QString> parents;
    QHash<QString, const TMenuNode*> systems;
    for (const TMenuNode& n : m_menu->Tree)
        if (n.TypeCode == 1) {
            systems.insert(n.NodeNo, &n);
            if (!n.ParentNo.isEmpty()) parents.insert(n.ParentNo);
        }
    // The systems shown as modules: the second level, and top systems without sub-systems.
    for (const TMenuNode& n : m_menu->Tree) {
        if (n.TypeCode != 1) continue;
        const TMenuNode* parent = systems.value(n.ParentNo);
        // The parent is a system and has no system above it. With A over B over C, only B passes:
        // A has no parent, and C's parent B still has A above it. entriesOf then finds C's objects
        // for B through their path.
        const bool second = parent && !systems.contains(parent->ParentNo);
        // A top system gets a module of its own only if no other system names it as parent;
        // objects directly beneath do not count.
        const bool lonelyTop = !parent && !parents.contains(n.NodeNo);
        if (second || lonelyTop) m_systems.emplace_back(n.NodeNo, parent ? parent->NodeName + u'-' + n.NodeName : n.NodeName);
    }
    // His objects: those the server lets him use.
    for (const TMenuNode& n : m_menu->Tree)
        if (n.TypeCode == 2 && m_menu->IsUsable(n.ObjectNo()))
            m_myObjects.push_back({TMenuEntry{n.ObjectNo(), n.NodeCode, n.NodeName, n.ObjectTypeNo, true, false}, n.Nopath});
}

// Reads the classes and their order, rebuilds the navigation panel and selects clsNo, or the
// topmost class when clsNo is empty or unknown. The selection runs through OnNodeSelect to
// classChanged, so m_classes and the handler have to be in place before it.
void TVQMyDesktopForm::LoadClassPanel(const QString& clsNo)
{
    const int login = DataModule()->LoginInfo.LoginID;
    TADOConnection& conn = DataModule()->DBConn;
    auto rows = bills::openRows(conn, QStringLiteral("SELECT ClsNo, ClsName FROM TAF347 WHERE LoginID = :login ORDER BY ClsNo"),
                                {{QStringLiteral("login"), login}});
    // MyObjects is not read from TAF347; it is put in by hand so that the operator has it even
    // without classes of his own.
    std::vector<ClassRow> classes{{MyObjects, QStringLiteral("我的对象"), 0}};
    for (rows->First(); !rows->Eof(); rows->Next())
        classes.push_back({rows->FieldByName(QStringLiteral("ClsNo")).AsString().trimmed(),
                           rows->FieldByName(QStringLiteral("ClsName")).AsString().trimmed(), 0});
    // Start numbers above 10000 lie beyond the saved positions, which count from 1. As the sort
    // below is descending, a class missing from the saved order stands above the saved ones.
    for (int i = 0; i < int(classes.size()); ++i) classes[i].listSn = i + 1 + 10000;
    // The stored order lists the classes from the bottom up.
    auto order = bills::openRows(conn,
                                 QStringLiteral("SELECT IndividuationText FROM TAS068 WHERE HandlerNo = :handler AND "
                                                "IndividuationType = %1")
                                     .arg(ClassOrderType),
                                 {{QStringLiteral("handler"), QString::number(login)}});
    if (!order->Eof()) {
        const QStringList saved = order->Fields(0).AsString().split(u',', Qt::SkipEmptyParts);
        // The first saved number gets 1 and ends up lowest: saved A,B,C gives 1,2,3 and shows
        // C,B,A from the top. A saved number whose class is gone matches nothing and is passed
        // over.
        for (int i = 0; i < saved.size(); ++i)
            for (ClassRow& c : classes)
                if (c.no == saved[i].trimmed()) c.listSn = i + 1;
    }
    std::stable_sort(classes.begin(), classes.end(), [](const ClassRow& a, const ClassRow& b) { return a.listSn > b.listSn; });

    m_classes = std::move(classes);

    delete NavigationPanel;
    std::vector<TNavigationNode> nodes;
    for (const ClassRow& c : m_classes) nodes.push_back({c.no, QString(), c.name});
    NavigationPanel = new TNavigationPanel(m_navHolder, std::move(nodes));
    // The classes have no parents: a second click keeps the class.
    NavigationPanel->ClimbOnReclick = false;
    NavigationPanel->OnNodeSelect = [this](QLabel*) { classChanged(); };
    NavigationPanel->BuildRows();
    m_navHolder->layout()->addWidget(NavigationPanel);
    // Cleared so that selecting the class shown before still builds it; its name or members may
    // have changed.
    m_builtClass.clear();
    bool known = false;
    for (const ClassRow& c : m_classes) known = known || (!clsNo.isEmpty() && c.no == clsNo);
    if (known)
        NavigationPanel->SelectNode(clsNo);
    else
        NavigationPanel->SelectByIndex(0);
    loadCommonObjectLabels();
}

void TVQMyDesktopForm::SelectClass(const QString& clsNo)
{
    if (NavigationPanel) NavigationPanel->SelectNode(clsNo);
}

QString TVQMyDesktopForm::CurrentClass() const
{
    const QString no = NavigationPanel ? NavigationPanel->GetCurrentNode() : QString();
    // A node number of "0" counts as no class: classChanged and buildModules then build nothing.
    return no == u"0" ? QString() : no;
}

QString TVQMyDesktopForm::currentClassName() const
{
    for (const ClassRow& c : m_classes)
        if (c.no == CurrentClass()) return c.name;
    return {};
}

QStringList TVQMyDesktopForm::ClassNames() const
{
    QStringList out;
    for (const ClassRow& c : m_classes) out << c.name;
    return out;
}

void TVQMyDesktopForm::loadCommonObjectLabels()
{
    // The old labels go at once; CommonObjectLabels finds labels by parentage and would otherwise
    // place them among the new ones.
    qDeleteAll(CommonObjectLabels());
    // The list is shared: no operator appears in the query. ObjectView joins two sources,
    // VAS030_01 with its numbers turned into text and TAS066, where the mark serves as both number
    // and BlKindNo. The outer join keeps a label whose object is in neither.
    auto rows = bills::openRows(DataModule()->DBConn,
                                QStringLiteral("SELECT TAS176.ObjectNo, TAS176.ListName, ObjectView.BlKindNo, ObjectView.BlKindName "
                                               "FROM TAS176 LEFT OUTER JOIN (SELECT CONVERT(VARCHAR(100),ObjectNo) AS ObjectNo, "
                                               "BlKindNo, ObjectName AS BlKindName FROM VAS030_01 UNION SELECT SysObjectMark, "
                                               "SysObjectMark, SysObjectName FROM TAS066) ObjectView "
                                               "ON TAS176.ObjectNo = ObjectView.ObjectNo ORDER BY TAS176.ID"),
                                {});
    int n = 0;
    for (rows->First(); !rows->Eof(); rows->Next(), ++n) {
        auto* label = new QLabel(rows->FieldByName(QStringLiteral("ListName")).AsString().trimmed(), panObject);
        label->setObjectName(rows->FieldByName(QStringLiteral("ObjectNo")).AsString().trimmed());
        label->setAlignment(Qt::AlignCenter);
        label->setToolTip(rows->FieldByName(QStringLiteral("BlKindName")).AsString().trimmed());
        label->setCursor(Qt::PointingHandCursor);
        label->setProperty("BlKindNo", rows->FieldByName(QStringLiteral("BlKindNo")).AsString().trimmed());
        label->setProperty("BlKindName", label->toolTip());
        label->installEventFilter(this);
        label->show();
    }
    // Rounds up to full rows of 30: four labels give 6 / 3 = 2 rows and 60 pixels, none gives 0.
    panObject->setFixedHeight((n + 2) / 3 * 30);
    placeCommonObjectLabels();
}

void TVQMyDesktopForm::placeCommonObjectLabels()
{
    // Three a row, each a third of the side's width.
    const int w = (panObject->width() > 0 ? panObject->width() : 170) / 3;
    const QList<QLabel*> labels = CommonObjectLabels();
    // With a width of 170, w is 56, so label 4, counted from 0, goes to column 1 of row 1, at x 56
    // and y 39. The 170 above serves while the panel has no width.
    for (int n = 0; n < labels.size(); ++n) labels[n]->setGeometry((n % 3) * w, (n / 3) * 30 + 9, w, labels[n]->sizeHint().height());
}

QList<QLabel*> TVQMyDesktopForm::CommonObjectLabels() const { return panObject->findChildren<QLabel*>(Qt::FindDirectChildrenOnly); }

bool TVQMyDesktopForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == panObject && event->type() == QEvent::Resize) placeCommonObjectLabels();
    auto* label = qobject_cast<QLabel*>(watched);
    if (label && label->parentWidget() == panObject) switch (event->type()) {
        case QEvent::Enter: label->setStyleSheet(QStringLiteral("color:red;text-decoration:underline;")); break;
        case QEvent::Leave: label->setStyleSheet(QStringLiteral("color:black;")); break;
        // Ends here after running the action: the label is not touched again, and the base class
        // does not see the release. Enter and Leave only restyle and go on.
        case QEvent::MouseButtonRelease:
            RunActionByName(label->property("BlKindNo").toString(), label->property("BlKindName").toString());
            return true;
        default: break;
        }
    return TvqStandardForm::eventFilter(watched, event);
}

QList<TMenuModule*> TVQMyDesktopForm::Modules() const
{
    return m_root->findChildren<TMenuModule*>(Qt::FindDirectChildrenOnly);
}

void TVQMyDesktopForm::classChanged()
{
    const QString cls = CurrentClass();
    // Selecting the shown class again keeps the modules as they are; empty means no class is
    // selected.
    if (cls.isEmpty() || cls == m_builtClass) return;
    m_builtClass = cls;
    // The type boxes and the rights request go with MyObjects, the add button with the operator's
    // own classes, since ActAddObjectExecute refuses MyObjects.
    m_panObjectType->setVisible(cls == MyObjects);
    StnApplyPope->setVisible(cls == MyObjects);
    btnAddObject->setVisible(cls != MyObjects);
    Label1->setText(currentClassName());
    buildModules();
}

// ---------------------------------------------------------------- modules

std::vector<TVQMyDesktopForm::ObjectRow> TVQMyDesktopForm::classMembers(const QString& clsNo) const
{
    auto rows = bills::openRows(DataModule()->DBConn,
                                QStringLiteral("SELECT ObjectNo FROM TAF348 WHERE LoginID = :login AND ClsNo = :cls"),
                                {{QStringLiteral("login"), DataModule()->LoginInfo.LoginID}, {QStringLiteral("cls"), clsNo.toInt()}});
    // Membership alone is not enough: a member appears only if it is also in m_myObjects, so an
    // object he may no longer use drops out. seen removes repeats of an object that stands at
    // several places in the tree, and the result keeps the tree's order.
    QSet<int> members;
    for (rows->First(); !rows->Eof(); rows->Next()) members.insert(rows->Fields(0).AsInteger());
    std::vector<ObjectRow> out;
    QSet<int> seen;
    for (const ObjectRow& r : m_myObjects)
        if (members.contains(r.Entry.ObjectNo) && !seen.contains(r.Entry.ObjectNo)) {
            seen.insert(r.Entry.ObjectNo);
            out.push_back(r);
        }
    return out;
}

std::vector<TMenuEntry> TVQMyDesktopForm::entriesOf(const std::vector<ObjectRow>& rows, const QString& sysNo) const
{
    // Slashes on both sides make whole numbers match: /12/ is found in /0/1/12/ but not in
    // /0/112/.
    const QString inPath = u'/' + sysNo + u'/';
    std::vector<TMenuEntry> out;
    QSet<int> seen;
    for (const ObjectRow& r : rows) {
        const int type = r.Entry.ObjectTypeNo;
        if (!sysNo.isEmpty() && !r.Nopath.contains(inPath)) continue;
        // The filters add up. Type 5 counts as a report as well, so it passes showReport, but only
        // while custom reports are shown.
        if (!m_showCustomReports && type == 5) continue;
        if (showBill->isChecked() && type != 1) continue;
        if (showReport->isChecked() && type != 2 && type != 5) continue;
        if (showBase->isChecked() && type != 3) continue;
        // Repeats are dropped within one call, so an object can still stand in the modules of two
        // systems.
        if (seen.contains(r.Entry.ObjectNo)) continue;
        seen.insert(r.Entry.ObjectNo);
        out.push_back(r.Entry);
    }
    return out;
}

void TVQMyDesktopForm::buildModules()
{
    WaitCursor wait;
    m_root->hide();
    qDeleteAll(Modules());
    const QString cls = CurrentClass();
    const auto add = [this](const QString& caption, const QString& groupNo, const std::vector<TMenuEntry>& entries, bool hideTitle) {
        auto* module = new TMenuModule(m_root, caption, groupNo);
        module->SetHideTitle(hideTitle);
        module->OnEntryClick = [this](const TMenuEntry& e) { MenuItemClick(e); };
        module->Build(entries);
        m_modules->addWidget(module);
    };
    // MyObjects gives one titled module per system, or a single untitled one when the systems are
    // switched off. The operator's own classes take the single module in either case; without a
    // class the page stays empty.
    if (cls == MyObjects && chkShowSystem->isChecked()) {
        for (const auto& [no, name] : m_systems) add(name, no, entriesOf(m_myObjects, no), false);
    } else if (!cls.isEmpty()) {
        const std::vector<ObjectRow> rows = cls == MyObjects ? m_myObjects : classMembers(cls);
        add(currentClassName(), cls, entriesOf(rows, QString()), true);
    }
    m_root->show();
    // Only a laid-out page knows what fits.
    if (m_panBase->isVisible())
        TMenuModule::CollapseOverflow(Modules(), static_cast<QScrollArea*>(m_panBase)->viewport()->height());
}

void TVQMyDesktopForm::typeBoxClicked(QCheckBox* box)
{
    // Checking one box clears the other two, so at most one type filter holds. Unchecking it
    // leaves none.
    if (box->isChecked())
        for (QCheckBox* other : {showBill, showReport, showBase})
            if (other != box) {
                const QSignalBlocker quiet(other);
                other->setChecked(false);
            }
    buildModules();
}

void TVQMyDesktopForm::MenuItemClick(const TMenuEntry& entry) { RunMenuEntry(*this, m_menu, {ActionOf, {}}, entry); }

// ---------------------------------------------------------------- classes

QString TVQMyDesktopForm::AppendClass(const QString& name)
{
    TADOConnection& conn = DataModule()->DBConn;
    // The class number is drawn through TBillNumber before the insert. The caller gets it back as
    // text, the form in which classes are handled here; the panel learns of it with the next
    // LoadClassPanel.
    TBillNumber number(&conn, QStringLiteral("TAF347"), 1);
    Variant drawn;
    number.GetSaveBillNo(1, drawn);
    const QString clsNo = QString::number(drawn.toInt());
    bills::execute(conn, QStringLiteral("INSERT INTO TAF347 (LoginID, ClsNo, ClsName) VALUES (:login, :cls, :name)"),
                   {{QStringLiteral("login"), DataModule()->LoginInfo.LoginID},
                    {QStringLiteral("cls"), drawn.toInt()},
                    {QStringLiteral("name"), name.trimmed()}});
    return clsNo;
}

void TVQMyDesktopForm::RenameClass(const QString& clsNo, const QString& name)
{
    bills::execute(DataModule()->DBConn, QStringLiteral("UPDATE TAF347 SET ClsName = :name WHERE LoginID = :login AND ClsNo = :cls"),
                   {{QStringLiteral("name"), name.trimmed()},
                    {QStringLiteral("login"), DataModule()->LoginInfo.LoginID},
                    {QStringLiteral("cls"), clsNo.toInt()}});
}

void TVQMyDesktopForm::DeleteClass(const QString& clsNo)
{
    TADOConnection& conn = DataModule()->DBConn;
    const bills::SqlArgs key{{QStringLiteral("login"), DataModule()->LoginInfo.LoginID}, {QStringLiteral("cls"), clsNo.toInt()}};
    // The class and its members go in one transaction, so no members stay behind for a class that
    // is gone. The saved order may keep the number; LoadClassPanel passes it over.
    TADOTransaction tx(conn);
    bills::execute(conn, QStringLiteral("DELETE FROM TAF347 WHERE LoginID = :login AND ClsNo = :cls"), key);
    bills::execute(conn, QStringLiteral("DELETE FROM TAF348 WHERE LoginID = :login AND ClsNo = :cls"), key);
    tx.commit();
}

// Takes the numbers from the top down. B,A,M is stored as M,A,B; LoadClassPanel numbers these
// 1,2,3 and sorts descending, which gives B,A,M again.
void TVQMyDesktopForm::SaveClassOrder(const QStringList& clsNos)
{
    // Stored from the bottom up: the class list reads it so.
    QStringList reversed(clsNos.rbegin(), clsNos.rend());
    TADOConnection& conn = DataModule()->DBConn;
    const QString handler = QString::number(DataModule()->LoginInfo.LoginID);
    const bills::SqlArgs args{{QStringLiteral("handler"), handler}, {QStringLiteral("text"), reversed.join(u',')}};
    TADOTransaction tx(conn);
    bills::execute(conn, QStringLiteral("DELETE FROM TAS068 WHERE HandlerNo = :handler AND IndividuationType = %1").arg(ClassOrderType),
                   {args[0]});
    bills::execute(conn,
                   QStringLiteral("INSERT INTO TAS068 (HandlerNo, IndividuationType, IndividuationText) VALUES (:handler, %1, :text)")
                       .arg(ClassOrderType),
                   args);
    tx.commit();
}

// Returns the trimmed name, or empty text when the dialog is left without OK. Since blank input
// keeps the dialog open, empty can only mean cancelled, and the callers rely on that.
QString TVQMyDesktopForm::askClassName(const QString& caption, const QString& name)
{
    TvqDialog dialog(this);
    dialog.setObjectName(QStringLiteral("ClassNameDialog"));
    dialog.setCaption(caption);
    dialog.resize(353, 235);
    auto* row = new QHBoxLayout(dialog.ClientArea());
    row->addWidget(new QLabel(QStringLiteral("分类名称:"), dialog.ClientArea()));
    auto* edit = new QLineEdit(name, dialog.ClientArea());
    edit->setObjectName(QStringLiteral("ClsNo"));
    row->addWidget(edit);
    QPushButton* yes = dialog.AddButton(QStringLiteral("btnYes"), QStringLiteral("确定"));
    connect(yes, &QPushButton::clicked, &dialog, [&] {
        if (edit->text().trimmed().isEmpty()) {
            MessageBox(&dialog, QStringLiteral("分类名称不能为空！"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
            return;
        }
        dialog.setModalResult(mrOk);
    });
    return dialog.ShowModal() == mrOk ? edit->text().trimmed() : QString();
}

void TVQMyDesktopForm::ActAppendClsExecute()
{
    const QString name = askClassName(QStringLiteral("新增分类"), QString());
    if (name.isEmpty()) return;
    const QString made = AppendClass(name);
    // m_pendingClass makes ActAddObjectExecute work on the new class, which the panel does not
    // hold yet, and ActSortClsExecute reload with it selected. A cancelled add dialog clears it,
    // so the last line compares with the number kept in made.
    m_pendingClass = made;
    ActAddObjectExecute();
    ActSortClsExecute();
    if (CurrentClass() != made) LoadClassPanel(made); // the new class is shown however the dialogs ended
}

void TVQMyDesktopForm::ActEditClsExecute()
{
    const QString cls = CurrentClass();
    if (cls == MyObjects) {
        MessageBox(this, QStringLiteral("“我的对象”分类不能修改！"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return;
    }
    const QString name = askClassName(QStringLiteral("修改分类"), currentClassName());
    if (name.isEmpty()) return;
    RenameClass(cls, name);
    LoadClassPanel(cls);
}

void TVQMyDesktopForm::ActDeleteClsExecute()
{
    const QString cls = CurrentClass();
    if (cls == MyObjects) {
        MessageBox(this, QStringLiteral("“我的对象”分类不能删除！"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return;
    }
    if (MessageBox(this, QStringLiteral("您确定要删除“%1”吗?").arg(currentClassName()), GetPhrase(7008),
                   MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    DeleteClass(cls);
    // Without a number the topmost class is selected, as the current one is gone.
    LoadClassPanel();
}

void TVQMyDesktopForm::ActSortClsExecute()
{
    TVQTaxiDialog order(GetPhrase(1098), 300, this);
    QStringList names, keys;
    for (const ClassRow& c : m_classes) {
        names << c.name;
        keys << c.no;
    }
    order.SetItems(names, keys);
    const bool ok = order.ShowModal() == mrOk;
    if (ok) SaveClassOrder(order.Keys());
    // A pending class forces the reload even if the sorting was cancelled, because the panel does
    // not know it yet. Without one, a confirmed sort selects the topmost class.
    if (ok || !m_pendingClass.isEmpty()) LoadClassPanel(m_pendingClass);
    // Cleared last, or the next add would go to this class instead of the current one.
    m_pendingClass.clear();
}

void TVQMyDesktopForm::ActAddObjectExecute()
{
    const bool pending = !m_pendingClass.isEmpty();
    const QString cls = pending ? m_pendingClass : CurrentClass();
    // MyObjects follows from the operator's rights and takes no members by hand; without a menu
    // there is nothing to choose from.
    if (cls.isEmpty() || cls == MyObjects || !m_menu) return;
    TAddMyDeskObjectDlg dialog(this);
    dialog.setDataModule(DataModule());
    dialog.Prepare(DataModule()->LoginInfo.LoginID, cls, *m_menu, true);
    if (dialog.ShowModal() != mrOk) {
        m_pendingClass.clear();
        return;
    }
    // The current class is read and drawn again with its new members. A pending class is not on
    // show yet; its reload comes from ActSortClsExecute.
    if (!pending) {
        m_builtClass.clear();
        buildModules();
    }
}

} // namespace orvia
