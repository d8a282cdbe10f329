/*
 * Shows which operators administer which systems and edits this from two sides: the administrators
 * of one system, or the systems of one operator. Both views rest on TAQ005.PopeSysAggre, a comma
 * list of system numbers per operator, where null means no administrator. SetView loads the tree,
 * Reload fills dataSetResult for the view, and showSystemsOfCurrent splits the current row's list
 * into dataSetSys. Changes go through stored procedures and are followed by a Reload. While
 * m_loading is set, the handlers for radio buttons, tree and scrolling ignore events that the
 * loading itself causes.
 */
#include "modules/system/rights/TPopeManagerfrm.h"

#include "modules/system/rights/FormQueries.h"
#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/data/rights/TSqlCondition.h"
#include "modules/system/rights/ActionButton.h"
#include "platform/db/Field.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/ui/Action.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"

#include <QButtonGroup>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QSet>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace orvia::modules::system {

namespace {

// Keeps the first of equal items and the given order, and drops blanks: " 3,5,,3" becomes 3 and 5.
// Reload counts on there being no duplicates.
QStringList commaItems(const QString& list)
{
    QStringList out;
    for (const QString& s : list.split(u',', Qt::SkipEmptyParts))
        if (const QString t = s.trimmed(); !t.isEmpty() && !out.contains(t)) out << t;
    return out;
}

// A modal list of operators to tick (or to pick one of).
bool pickOperators(QWidget* parent, const QString& title, const std::vector<std::pair<QString, QString>>& candidates,
                   QStringList& chosen, bool single)
{
    QDialog dialog(parent);
    dialog.setWindowTitle(title);
    auto* layout = new QVBoxLayout(&dialog);
    auto* list = new QListWidget(&dialog);
    for (const auto& [id, name] : candidates) {
        auto* item = new QListWidgetItem(name, list);
        item->setData(Qt::UserRole, id);
        // Ticks exist only for a multiple choice; a single choice uses the list's own selection,
        // and the incoming chosen list is then ignored.
        if (!single) item->setCheckState(chosen.contains(id) ? Qt::Checked : Qt::Unchecked);
    }
    layout->addWidget(list);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    if (dialog.exec() != QDialog::Accepted) return false;
    // Cleared only after OK, so a cancelled dialog leaves the caller's list as it was.
    chosen.clear();
    for (int i = 0; i < list->count(); ++i) {
        QListWidgetItem* item = list->item(i);
        if (single ? item->isSelected() : item->checkState() == Qt::Checked) chosen << item->data(Qt::UserRole).toString();
    }
    // OK with nothing ticked is a valid multiple choice and means nobody. For a single choice it
    // counts as no answer.
    return !single || !chosen.isEmpty();
}

} // namespace

TPopeManagerfrm::TPopeManagerfrm(QWidget* parent) : TvqRootForm(parent)
{
    setObjectName(QStringLiteral("PopeManagerfrm"));
    setCaption(QStringLiteral("设置权限管理员"));
    resize(820, 520);
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    ViewSystem = new QRadioButton(QStringLiteral("按系统角度"), this);
    ViewSystem->setObjectName(QStringLiteral("PC_View0"));
    ViewOperator = new QRadioButton(QStringLiteral("按操作员角度"), this);
    ViewOperator->setObjectName(QStringLiteral("PC_View1"));
    auto* group = new QButtonGroup(this);
    group->addButton(ViewSystem, BySystem);
    group->addButton(ViewOperator, ByOperator);
    // Set before the toggle handler is connected, so building the form reads nothing from the
    // database.
    ViewSystem->setChecked(true);
    top->addWidget(ViewSystem);
    top->addWidget(ViewOperator);
    top->addStretch(1);
    Label1 = new QLabel(QStringLiteral("设置"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setStyleSheet(QStringLiteral("font-weight: bold; color: blue;"));
    Label3 = new QLabel(this);
    Label3->setObjectName(QStringLiteral("Label3"));
    for (QLabel* l : {Label1, Label2, Label3}) top->addWidget(l);
    top->addStretch(1);
    layout->addLayout(top);

    auto* body = new QHBoxLayout;
    TreeView_System = new QTreeWidget(this);
    TreeView_System->setObjectName(QStringLiteral("TreeView_System"));
    TreeView_System->setHeaderHidden(true);
    TreeView_System->setFixedWidth(220);
    body->addWidget(TreeView_System);
    gridResult = new TDBGrid(this);
    gridResult->setObjectName(QStringLiteral("gridResult"));
    gridResult->SetReadOnly(true);
    body->addWidget(gridResult, 1);
    gridSys = new TDBGrid(this);
    gridSys->setObjectName(QStringLiteral("gridSys"));
    gridSys->SetReadOnly(true);
    gridSys->setFixedWidth(220);
    body->addWidget(gridSys);
    layout->addLayout(body, 1);

    m_actions = new TActionList(this, QStringLiteral("ActionList1"));
    actModifyOperant = m_actions->addAction(QStringLiteral("actModifyOperant"), QStringLiteral("设置"));
    actModifyOperant->OnExecute = [this](TAction*) {
        // The same button edits administrators or scope, whichever view is active at the click.
        guard([this] { View() == BySystem ? SetSystemAdministrators() : SetOperatorScope(); });
    };
    ActSetPopeAminNew = m_actions->addAction(QStringLiteral("ActSetPopeAminNew"), QStringLiteral("添加管理员"));
    ActSetPopeAminNew->OnExecute = [this](TAction*) { guard([this] { AddAdministrator(); }); };
    ActDelPopeAmin = m_actions->addAction(QStringLiteral("ActDelPopeAmin"), QStringLiteral("删除管理员"));
    ActDelPopeAmin->OnExecute = [this](TAction*) { guard([this] { RemoveAdministrator(); }); };
    auto* bar = new QHBoxLayout;
    bar->addStretch(1);
    for (auto [action, name] : {std::pair{actModifyOperant, "btnModify"}, {ActSetPopeAminNew, "btnNew"}, {ActDelPopeAmin, "btnDelete"}})
        bar->addWidget(ActionButton(this, action, QString::fromLatin1(name)));
    layout->addLayout(bar);

    // An in-memory table, so that Reload can filter the rows itself. AppendRecord there passes its
    // values by position, so the order of these fields must match it.
    for (auto [name, type, size] : {std::tuple{"LoginID", ftInteger, 0}, {"PopeSysAggre", ftString, 500}, {"EmpNo", ftString, 20},
                                    {"SysPopeAdmin", ftString, 50}, {"DeptNm", ftString, 50}})
        dataSetResult.FieldDefs().Add(QString::fromLatin1(name), type, size);
    dataSetResult.CreateDataSet();
    gridResult->SetDataSet(&dataSetResult);
    for (int i = 0; i < gridResult->Columns().Count(); ++i) {
        TColumn& c = gridResult->Columns()[i];
        // LoginID and PopeSysAggre stay hidden, yet the actions read them from the current row.
        c.SetVisible(c.FieldName() == u"DeptNm" || c.FieldName() == u"SysPopeAdmin");
        c.SetTitle(c.FieldName() == u"DeptNm" ? QStringLiteral("部门") : QStringLiteral("权限管理员"));
    }
    dataSetSys.FieldDefs().Add(QStringLiteral("SysNo"), ftString, 20);
    dataSetSys.FieldDefs().Add(QStringLiteral("SysName"), ftString, 100);
    dataSetSys.CreateDataSet();
    gridSys->SetDataSet(&dataSetSys);
    for (int i = 0; i < gridSys->Columns().Count(); ++i) {
        TColumn& c = gridSys->Columns()[i];
        c.SetVisible(c.FieldName() == u"SysName");
        c.SetTitle(QStringLiteral("系统"));
    }

    connect(group, &QButtonGroup::idToggled, this, [this](int, bool on) {
        // A switch toggles two buttons, one off and one on; reacting to the one turned on loads
        // the view once.
        if (on && !m_loading) guard([this] { SetView(View()); });
    });
    connect(TreeView_System, &QTreeWidget::currentItemChanged, this, [this] {
        // In the operator view the tree is hidden and doesn't filter the rows, so a change of its
        // current item needs no reload.
        if (!m_loading && View() == BySystem) guard([this] { Reload(); });
    });
    dataSetResult.AfterScroll.add([this](TDataSet&) {
        if (!m_loading && View() == ByOperator) showSystemsOfCurrent();
    });
    Initialize();
}

TPopeManagerfrm::~TPopeManagerfrm() = default;

// The actions and signal handlers run their work through here, because an exception must not
// escape into Qt's event loop. The rest of the work is abandoned at the throw, including a Reload
// that would have followed.
void TPopeManagerfrm::guard(const std::function<void()>& work)
{
    try {
        work();
    } catch (const std::exception& e) {
        MessageBox(this, QString::fromUtf8(e.what()), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
    }
}

void TPopeManagerfrm::FormShow()
{
    TvqRootForm::FormShow();
    if (FirstShow()) guard([this] { SetView(View()); });
}

int TPopeManagerfrm::View() const { return ViewOperator->isChecked() ? ByOperator : BySystem; }

void TPopeManagerfrm::SetView(int view)
{
    // setChecked raises the toggle signal, whose handler calls SetView again; the flag stops that
    // loop.
    m_loading = true;
    (view == ByOperator ? ViewOperator : ViewSystem)->setChecked(true);
    m_loading = false;
    // Must run before Reload, which filters by the current tree item and by m_allSystems, both set
    // up here.
    loadTree();
    Reload();
}

// The product's systems holding objects in use, under one node for them all.
void TPopeManagerfrm::loadTree()
{
    TvqDM* dm = DataModule();
    TSqlCondition q(QStringLiteral("S"));
    q.sql(QStringLiteral("SELECT SysNo, SysName, ParentSysNo FROM TAF201 WHERE StopUseState = 1"));
    // Without product values the condition is left out and the systems of all products are read.
    if (const QStringList p = ProductValues(dm ? dm->ProductNoList : QString()); !p.isEmpty()) q.sql(QStringLiteral(" AND PrdNo IN ")).valueList(p);
    q.sql(QStringLiteral(" ORDER BY ListSn, SysNo"));
    TADODataSet rows;
    OpenCondition(rows, dm, q);
    // Clearing the tree and setting its current item both raise currentItemChanged, which would
    // start a Reload on a half-built tree.
    m_loading = true;
    // Has to be read before clear, which takes the current item away.
    const QString current = CurrentSystem();
    TreeView_System->clear();
    m_allSystems.clear();
    m_systemNames.clear();
    auto* all = new QTreeWidgetItem(TreeView_System, {QStringLiteral("全部系统")});
    // "0" stands for all systems; CurrentSystem returns it and Reload and arrange test for it.
    all->setData(0, Qt::UserRole, QStringLiteral("0"));
    QHash<QString, QTreeWidgetItem*> items;
    std::vector<std::pair<QString, QString>> parents;
    for (rows.First(); !rows.Eof(); rows.Next()) {
        const QString sysNo = FieldText(rows, "SysNo");
        auto* item = new QTreeWidgetItem({FieldText(rows, "SysName")});
        item->setData(0, Qt::UserRole, sysNo);
        items.insert(sysNo, item);
        m_systemNames.insert(sysNo, FieldText(rows, "SysName"));
        parents.emplace_back(sysNo, FieldText(rows, "ParentSysNo"));
    }
    // Parents are linked in a second pass, because ListSn order may bring a child before its
    // parent. A system whose parent isn't among the rows goes directly under the root and counts
    // as top-level. If 2 names parent 1 and 1 was not read, 2 lands in m_allSystems.
    for (const auto& [sysNo, parent] : parents) {
        if (QTreeWidgetItem* p = items.value(parent)) {
            p->addChild(items.value(sysNo));
        } else {
            all->addChild(items.value(sysNo));
            m_allSystems << sysNo;
        }
    }
    all->setExpanded(true);
    TreeView_System->setCurrentItem(all);
    m_loading = false;
    // Returns to the system chosen before the tree was rebuilt. If it is no longer there,
    // SelectSystem finds nothing and the root stays current.
    if (!current.isEmpty()) SelectSystem(current);
}

// Searches all levels of the tree; an unknown number leaves the current item unchanged.
void TPopeManagerfrm::SelectSystem(const QString& sysNo)
{
    for (QTreeWidgetItemIterator it(TreeView_System); *it; ++it)
        if ((*it)->data(0, Qt::UserRole).toString() == sysNo) {
            TreeView_System->setCurrentItem(*it);
            return;
        }
}

// Empty when the tree has no current item, "0" on the root, otherwise the system's number.
QString TPopeManagerfrm::CurrentSystem() const
{
    QTreeWidgetItem* item = TreeView_System->currentItem();
    return item ? item->data(0, Qt::UserRole).toString() : QString();
}

void TPopeManagerfrm::Reload()
{
    TvqDM* dm = DataModule();
    TADODataSet rows;
    // The null test leaves out operators who are no administrators. The outer join keeps an
    // administrator without an employee row, with an empty name. MAX picks one department name, so
    // that an employee in several departments still gives one row.
    OpenCondition(rows, dm,
         TSqlCondition(QStringLiteral("A"))
             .sql(QStringLiteral("SELECT TAQ005.LoginID, TAQ005.PopeSysAggre, TAQ005.HandlerNo AS EmpNo, TAF074.EmpNm, (SELECT "
                                 "MAX(TAF066.DeptNm) FROM TAF183 INNER JOIN TAF066 ON TAF066.DeptNo = TAF183.DeptNo WHERE "
                                 "TAF183.EmpNo = TAQ005.HandlerNo) AS DeptNm FROM TAQ005 LEFT OUTER JOIN TAF074 ON TAF074.EmpNo = "
                                 "TAQ005.HandlerNo WHERE TAQ005.PopeSysAggre IS NOT NULL ORDER BY TAQ005.LoginID")));
    const QString system = CurrentSystem();
    const QSet<QString> all(m_allSystems.begin(), m_allSystems.end());
    // Keeps AfterScroll from rebuilding the system list for each row added; it is rebuilt once at
    // the end.
    m_loading = true;
    dataSetResult.DisableControls();
    dataSetResult.EmptyDataSet();
    for (rows.First(); !rows.Eof(); rows.Next()) {
        const QStringList list = commaItems(FieldText(rows, "PopeSysAggre"));
        if (View() == BySystem) {
            if (system == u"0") {
                // Those whose list covers every top-level system.
                int covered = 0;
                // Works as a set comparison because commaItems left no duplicates. With top-level
                // systems 1, 2 and 3, the list "3,1,2,7" covers 3 and is shown, while "1,2,7"
                // covers 2 and is skipped.
                for (const QString& s : list) covered += all.contains(s) ? 1 : 0;
                // With no top-level systems at all, nobody is shown; otherwise 0 of 0 would let
                // each row through.
                if (all.isEmpty() || covered != all.size()) continue;
            } else if (!list.contains(system)) {
                // The number must stand in the list itself; holding a system's parent doesn't
                // count.
                continue;
            }
        }
        // Stores the list trimmed and without duplicates, not as it was read.
        dataSetResult.AppendRecord({rows.FieldByName(QStringLiteral("LoginID")).Value(), list.join(u','), FieldText(rows, "EmpNo"),
                                    FieldText(rows, "EmpNm"), FieldText(rows, "DeptNm")});
    }
    dataSetResult.First();
    dataSetResult.EnableControls();
    m_loading = false;
    arrange();
    // First ran while m_loading was set, so the scroll handler did nothing and the current row's
    // systems have to be shown here.
    showSystemsOfCurrent();
}

QString TPopeManagerfrm::Title() const { return Label1->text() + Label2->text() + Label3->text(); }

// Reads the current row and tree item, so Reload calls it after the rows are in place. Adding and
// removing administrators belongs to the operator view only.
void TPopeManagerfrm::arrange()
{
    const bool bySystem = View() == BySystem;
    TreeView_System->setVisible(bySystem);
    gridSys->setVisible(!bySystem);
    ActSetPopeAminNew->setVisible(!bySystem);
    ActDelPopeAmin->setVisible(!bySystem);
    if (bySystem) {
        QTreeWidgetItem* item = TreeView_System->currentItem();
        Label2->setText(!item || CurrentSystem() == u"0" ? QStringLiteral("全部系统") : item->text(0));
        Label3->setText(QStringLiteral("的权限管理员"));
    } else {
        Label2->setText(dataSetResult.IsEmpty() ? QString() : FieldText(dataSetResult, "SysPopeAdmin"));
        Label3->setText(QStringLiteral("的管理范围"));
    }
    // A system may have no administrators yet and must still be editable, but a scope needs a
    // current operator.
    actModifyOperant->setEnabled(bySystem || !dataSetResult.IsEmpty());
}

// Called after each reload and when the current row changes in the operator view. An empty result
// leaves an empty system list.
void TPopeManagerfrm::showSystemsOfCurrent()
{
    dataSetSys.DisableControls();
    dataSetSys.EmptyDataSet();
    if (!dataSetResult.IsEmpty())
        for (const QString& s : commaItems(FieldText(dataSetResult, "PopeSysAggre")))
            if (m_systemNames.contains(s)) dataSetSys.AppendRecord({s, m_systemNames.value(s)});
    dataSetSys.First();
    dataSetSys.EnableControls();
    // Keeps the heading in step with the cursor, since arrange runs only on a reload.
    if (View() == ByOperator) Label2->setText(dataSetResult.IsEmpty() ? QString() : FieldText(dataSetResult, "SysPopeAdmin"));
}

// Offers operators with an employee in use, except LoginID 1. With withoutAdministrators, just
// those whose PopeSysAggre is null remain, so nobody who is already an administrator can be added
// again.
std::vector<std::pair<QString, QString>> TPopeManagerfrm::operatorCandidates(bool withoutAdministrators)
{
    TADODataSet rows;
    OpenCondition(rows, DataModule(),
         TSqlCondition(QStringLiteral("C"))
             .sql(QStringLiteral("SELECT TAQ005.LoginID, TAF074.EmpNm, TAQ005.PopeSysAggre FROM TAQ005 INNER JOIN TAF074 ON "
                                 "TAF074.EmpNo = TAQ005.HandlerNo WHERE TAF074.StopUseState = 1 AND TAQ005.LoginID <> 1 ORDER BY "
                                 "TAF074.EmpCode")));
    std::vector<std::pair<QString, QString>> out;
    for (rows.First(); !rows.Eof(); rows.Next())
        if (!withoutAdministrators || rows.FieldByName(QStringLiteral("PopeSysAggre")).IsNull())
            out.emplace_back(FieldText(rows, "LoginID"), FieldText(rows, "EmpNm"));
    return out;
}

// Parameters are set by name, so the order of args doesn't matter. Errors are passed on to the
// caller.
void TPopeManagerfrm::call(const char* procedure, const std::vector<std::pair<const char*, Variant>>& args)
{
    TADOStoredProc proc;
    if (TvqDM* dm = DataModule()) proc.SetConnection(&dm->DBConn);
    proc.SetProcedureName(QString::fromLatin1(procedure));
    // Fetches the procedure's parameter definitions through the connection; ParamByName needs
    // them, so the connection and the name must be set before.
    proc.Parameters().Refresh();
    for (const auto& [name, value] : args) proc.Parameters().ParamByName(QString::fromLatin1(name)).SetValue(value);
    proc.ExecProc();
}

// Works on the rows now in dataSetResult, which in the system view are the administrators of the
// current system, or on the root those covering all top-level systems.
void TPopeManagerfrm::SetSystemAdministrators()
{
    const QString system = CurrentSystem();
    if (system.isEmpty()) return;
    QStringList old;
    // These LoginIDs serve twice: as the ticks the dialog starts with and as the old list sent
    // along with the new one.
    for (dataSetResult.First(); !dataSetResult.Eof(); dataSetResult.Next()) old << FieldText(dataSetResult, "LoginID");
    QStringList chosen = old;
    const auto candidates = operatorCandidates(false);
    // A ChooseOperators callback, if set, replaces the dialog and changes chosen in the same way.
    const bool ok = ChooseOperators ? ChooseOperators(candidates, chosen)
                                    : pickOperators(this, QStringLiteral("选择权限管理员"), candidates, chosen, false);
    if (!ok) return;
    try {
        TvqDM* dm = DataModule();
        call("RAQ005_SetSystemAdministrators;1",
             {{"@SysNo", system},
              {"@PrdNo", dm ? ProductValues(dm->ProductNoList).value(0) : QString()},
              {"@NewList", (QStringList{QStringLiteral("-1")} + chosen).join(u',')},
              {"@OldList", (QStringList{QStringLiteral("-1")} + old).join(u',')}});
    } catch (const std::exception& e) {
        // Caught here and not left to guard, so that the Reload below still runs and shows what is
        // really stored.
        AppMessageBox(QStringLiteral("数据保存出错，请刷新后重新执行!\n") + QString::fromUtf8(e.what()), QStringLiteral("错误"),
                      MB_OK | MB_ICONINFORMATION);
    }
    Reload();
}

// Offers a copy of the form's tree with check boxes, so the form's own current item isn't
// disturbed. systems changes only on OK.
bool TPopeManagerfrm::chooseSystemsInTree(const QString& title, QStringList& systems)
{
    QDialog dialog(this);
    dialog.setWindowTitle(title);
    dialog.resize(680, 550);
    auto* layout = new QVBoxLayout(&dialog);
    auto* tree = new QTreeWidget(&dialog);
    tree->setHeaderHidden(true);
    // A std::function because the lambda calls itself for the children of each item.
    std::function<void(QTreeWidgetItem*, QTreeWidgetItem*)> copy = [&](QTreeWidgetItem* from, QTreeWidgetItem* to) {
        for (int i = 0; i < from->childCount(); ++i) {
            QTreeWidgetItem* c = from->child(i);
            auto* item = new QTreeWidgetItem(to, {c->text(0)});
            const QString sysNo = c->data(0, Qt::UserRole).toString();
            item->setData(0, Qt::UserRole, sysNo);
            item->setCheckState(0, systems.contains(sysNo) ? Qt::Checked : Qt::Unchecked);
            copy(c, item);
        }
    };
    for (int i = 0; i < TreeView_System->topLevelItemCount(); ++i) copy(TreeView_System->topLevelItem(i), tree->invisibleRootItem());
    tree->expandAll();
    layout->addWidget(tree);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    if (dialog.exec() != QDialog::Accepted) return false;
    systems.clear();
    // Each tick stands for itself: ticking a parent doesn't tick its children, and the root, if
    // ticked, adds "0".
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if ((*it)->checkState(0) == Qt::Checked) systems << (*it)->data(0, Qt::UserRole).toString();
    return true;
}

void TPopeManagerfrm::SetOperatorScope()
{
    if (dataSetResult.IsEmpty()) return;
    // Taken before Reload, which empties dataSetResult and with it the current row.
    const int loginId = dataSetResult.FieldByName(QStringLiteral("LoginID")).AsInteger();
    QStringList old = commaItems(FieldText(dataSetResult, "PopeSysAggre"));
    // A list of just "0" is written out as the top-level systems, so that the dialog shows them
    // ticked and the old list has the same form as the new one.
    if (old == QStringList{QStringLiteral("0")}) old = m_allSystems;
    QStringList chosen = old;
    const QString title = QStringLiteral("设置") + FieldText(dataSetResult, "SysPopeAdmin") + QStringLiteral("的管理范围");
    if (!(ChooseSystems ? ChooseSystems(title, chosen) : chooseSystemsInTree(title, chosen))) return;
    // With top-level systems 1, 2 and 3, ticking the root alone sends "1,2,3" and not "0".
    if (chosen == QStringList{QStringLiteral("0")}) chosen = m_allSystems;
    call("RAQ005_SetOperatorSystems;1", {{"@LoginID", loginId}, {"@NewList", chosen.join(u',')}, {"@OldList", old.join(u',')}});
    Reload();
    // Reload went to the first row; this returns to the operator just edited.
    dataSetResult.Locate(QStringLiteral("LoginID"), loginId);
}

void TPopeManagerfrm::AddAdministrator()
{
    const auto candidates = operatorCandidates(true);
    QString chosen;
    QStringList picked;
    const bool ok = ChooseOperator ? ChooseOperator(candidates, chosen)
                                   : pickOperators(this, QStringLiteral("管理员选择窗"), candidates, picked, true);
    if (!ok) return;
    // The callback answers in chosen, the dialog in picked; from here on only chosen counts.
    if (chosen.isEmpty() && !picked.isEmpty()) chosen = picked.first();
    if (chosen.isEmpty()) return;
    call("RAQ005_AddAdministrator;1", {{"@LoginID", chosen.toInt()}});
    Reload();
    // The new administrator must be the current row, because SetOperatorScope takes its operator
    // from there.
    dataSetResult.Locate(QStringLiteral("LoginID"), chosen.toInt());
    showSystemsOfCurrent();
    // Goes straight on to the systems. The operator has been added by then, so cancelling this
    // step leaves an administrator whose scope wasn't edited.
    SetOperatorScope();
}

void TPopeManagerfrm::RemoveAdministrator()
{
    if (dataSetResult.IsEmpty()) return;
    // The second button, Cancel, is the default, so that pressing Enter without reading removes
    // nobody.
    if (MessageBox(this, GetPhrase(1002), GetPhrase(7008), MB_OKCANCEL | MB_ICONINFORMATION | MB_DEFBUTTON2) == IDCANCEL) return;
    call("RAQ005_RemoveAdministrator;1", {{"@LoginID", dataSetResult.FieldByName(QStringLiteral("LoginID")).AsInteger()}});
    Reload();
}

} // namespace orvia::modules::system
