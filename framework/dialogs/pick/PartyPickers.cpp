// The pickers of people and parties: employees (by department), departments,
// and external units (customers, suppliers or both), which are read again
// from the server as the user types.

#include "framework/dialogs/pick/PickRegistry.h"
#include "framework/dialogs/pick/PickerCatalogue.h"
#include "framework/dialogs/pick/TPickDialog.h"
#include "framework/dialogs/pick/UnitClassTree.h"
#include "framework/data/datamodules/FunctionSwitches.h"
#include "framework/data/bills/BillSql.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WaitCursor.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTreeView>
#include <QVBoxLayout>
#include <memory>

namespace orvia::pick {

namespace {

PickTreeNarrower departmentTree()
{
    // Only departments in use become nodes. The rows of a picker with this tree need a NoPath
    // column, because the tree narrows by it.
    return PickTreeNarrower{QStringLiteral(" 部门"),
                            QStringLiteral("SELECT DeptNo AS NodeNo, DeptNm AS NodeName, UP AS ParentNo FROM TAF066 "
                                           "WHERE StopUseState = 1 ORDER BY ListSn"),
                            QStringLiteral("全部"), QStringLiteral("NoPath"), false};
}

// Employees: the number finds an employee too.
void employeeSearch(PickDefinition& s)
{
    // Sets the common base of the employee pickers. Two of them replace the search fields and
    // columns afterwards, so this has to be called before their own settings.
    s.searchFields = {QStringLiteral("ID"), QStringLiteral("Code"), QStringLiteral("Name")};
    s.tree = departmentTree();
    s.columns = {{QStringLiteral("ID"), QStringLiteral("员工编号")},
                 {QStringLiteral("Code"), QStringLiteral("简称")},
                 {QStringLiteral("Name"), QStringLiteral("名称")}};
}

// Declared ahead because unitPicker refers to it, while its body needs UnitView, which is defined
// further down.
std::function<void(TPickDialog&)> unitTrees(int definedKind);

// The owner's "ShowDeptTree" (true unless it says false) shows the department
// tree with the caption " 待选员工" over the list, 550 wide, or hides it, 480
// wide; "SelectDept" chooses that department ("-1" or none: "全部"). After OK
// "ChosenDeptNo" holds the chosen employee's department, for the owner's
// department box.
void addDepartmentChoice(TPickDialog& d)
{
    auto* caption = new QLabel(QStringLiteral(" 待选员工"));
    caption->setObjectName(QStringLiteral("LabelCandidates"));
    // The cast is valid only as long as the layout of "Panel2" is a QVBoxLayout; index 0 puts the
    // caption above the list.
    if (auto* list = d.findChild<QWidget*>(QStringLiteral("Panel2")))
        static_cast<QVBoxLayout*>(list->layout())->insertWidget(0, caption);
    // Read from the context at every preparation, so one dialog can be shown with the tree for one
    // owner and without it for the next.
    d.AddPrepareStep([&d, caption] {
        const bool tree = d.Context.value(QStringLiteral("ShowDeptTree"), true).toBool();
        // The side panel is a layout, so its parent widget is what has to be shown or hidden.
        d.SidePanel()->parentWidget()->setVisible(tree);
        caption->setVisible(tree);
        d.resize(tree ? 550 : 480, d.height());
        const QString dept = d.Context.value(QStringLiteral("SelectDept")).toString().trimmed();
        d.SetNarrowerNode(dept == u"-1" ? QString() : dept);
        // Removed before each run, so that after a cancel the owner does not find the department
        // of an earlier choice.
        d.Context.remove(QStringLiteral("ChosenDeptNo"));
    });
}

// Kind 0 all units with a type, 1 customers, 2 suppliers (type 3 is both).
PickDefinition unitPicker(const QString& name, const QString& caption, const QStringList& codes, int kind, bool multiple)
{
    // The kind settles which rows the server reads; the trees and tabs added by the build step
    // then narrow these rows in the dialog.
    PickDefinition s = multiple ? twoListPicker(name, caption, codes) : gridPicker(name, caption, codes);
    // Type 3 passes for both sides, so kind 1 reads the types 1 and 3 and kind 2 reads 2 and 3.
    // Kind 0 leaves out only the units without a type.
    const QString kindCondition = kind == 1   ? QStringLiteral("(CAUnitTypeNo = 1 OR CAUnitTypeNo = 3)")
                                  : kind == 2 ? QStringLiteral("(CAUnitTypeNo = 2 OR CAUnitTypeNo = 3)")
                                              : QStringLiteral("CAUnitTypeNo IS NOT NULL");
    // The inner SELECT gives the columns their short names, so that the search fields and the
    // order can use ID, Name and Code. The fixed text ends in AND, so a kind condition must always
    // follow. A unit without an area is still read, with an empty AreaPath.
    s.serverSearch = PickServerSearch{
        QStringLiteral("SELECT * FROM (SELECT TAF071.CAUnitNo AS ID, TAF071.CAUnitCode AS Code, TAF071.CAUnitNm AS Name, "
                       "TAF071.CAUnitTypeNo, TAF071.StopUseState, TAF071.ExteriorUnitAreaNo, TAD004.NoPath AS AreaPath "
                       "FROM TAF071 LEFT OUTER JOIN TAD004 ON TAD004.AdminAreaNo = TAF071.ExteriorUnitAreaNo) AS VI "
                       "WHERE StopUseState = 1 AND ")
            + kindCondition,
        {QStringLiteral("ID"), QStringLiteral("Name"), QStringLiteral("Code")},
        QStringLiteral("Code, Name")};
    // The area tree serves the units of every kind; customers and suppliers have their class trees.
    if (kind == 0)
        s.tree = PickTreeNarrower{QStringLiteral("地区"),
                                  QStringLiteral("SELECT AdminAreaNo AS NodeNo, AdminAreaName AS NodeName, "
                                                 "ParentAreaNo AS ParentNo FROM TAD004 ORDER BY NoPath"),
                                  QStringLiteral("全部"), QStringLiteral("AreaPath"), false};
    s.columns = codeNameColumns(QStringLiteral("编码"));
    // The two-list form serves several codes, so it passes -1 and takes its kind from the
    // request's code at each preparation. The single-list forms have a fixed kind.
    s.build = unitTrees(multiple ? -1 : kind);
    return s;
}

// The budget kind of the department choice: choosing one makes its budget
// departments (its TAC073 rows without a preparer) the chosen list. Callers
// that need no kind set "SkipBudgetKindCheck" in the context; the box is then hidden.
void addBudgetKind(TPickDialog& d)
{
    auto* panel = new QWidget;
    panel->setObjectName(QStringLiteral("PanBudgetKind"));
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new QLabel(QStringLiteral("预算种类：")));
    auto* box = new QComboBox;
    box->setObjectName(QStringLiteral("BudgetKindNo"));
    row->addWidget(box, 1);
    d.ConditionRow()->addWidget(panel, 1);
    d.AddPrepareStep([&d, panel, box] {
        panel->setVisible(!d.Context.value(QStringLiteral("SkipBudgetKindCheck")).toBool());
        // Clearing and filling the box changes its index. Without the block the handler below
        // could run and replace the chosen departments before the user has picked a kind.
        const QSignalBlocker block(box);
        box->clear();
        // The blank first entry carries an empty kind, so each run starts with nothing chosen, and
        // the OK check can tell that a kind is still missing.
        box->addItem(QString(), QString());
        // Without a connection the box keeps just the blank entry.
        if (!d.Connection()) return;
        auto kinds = bills::openRows(*d.Connection(), QStringLiteral(
            "SELECT BudgetKindNo, BudgetName FROM TAC003 WHERE StopUseState = 1 ORDER BY BudgetKindNo"));
        for (kinds->First(); !kinds->Eof(); kinds->Next())
            box->addItem(kinds->FieldByName(QStringLiteral("BudgetName")).AsString(),
                         kinds->FieldByName(QStringLiteral("BudgetKindNo")).AsString().trimmed());
    });
    QObject::connect(box, &QComboBox::currentIndexChanged, &d, [&d, box] {
        const QString kind = box->currentData().toString();
        // Going back to the blank entry leaves the chosen list as it is.
        if (kind.isEmpty() || !d.Connection()) return;
        // Collected in full before the dialog is touched, so a failed read leaves the chosen list
        // and the title unchanged.
        QStringList depts;
        try {
            // Lives inside the try block, so the wait cursor has ended by the time the error
            // message appears.
            WaitCursor wait;
            auto rows = bills::openRows(*d.Connection(),
                                        QStringLiteral("SELECT DISTINCT DeptNo FROM TAC073 "
                                                       "WHERE BudgetKindNo = :kind AND WorkoutManNo IS NULL"),
                                        {{QStringLiteral("kind"), Variant(kind)}});
            // WorkoutManNo is tested in the query, and DISTINCT gives each department once however
            // many budget rows it has.
            for (rows->First(); !rows->Eof(); rows->Next())
                depts.append(rows->FieldByName(QStringLiteral("DeptNo")).AsString().trimmed());
        } catch (const std::exception& e) {
            messageBox(&d, QString::fromUtf8(e.what()), captionError(), MB_OK | MB_ICONERROR);
            return;
        }
        // Replaces the whole chosen list, including departments the user had picked by hand.
        d.SetChosenIds(depts);
        d.setWindowTitle(QStringLiteral("设置“%1”的预算部门").arg(box->currentText()));
    });
}

// What a unit picker offers, by unit kind (0 all units with a type, 1
// customers, 2 suppliers): its caption, its tabs and, per tab, the tree on the
// left (areas, customer classes or supplier classes) and the unit types (type
// 3 counts for both). Without function 88 (external units beside customers)
// every kind becomes 1; the supplier tab of kind 0 needs function 117.
struct UnitView {
    // The tree also settles the types: passesType asks for the tab's tree and not for the kind.
    enum Tree { Areas, CustomerClasses, SupplierClasses };
    // Just a start value; the preparation step sets the kind and the supplier tab before the tabs
    // are built.
    int kind = 1;
    bool supplierTab = false;

    // The order matters, because tree() works by tab index: for kind 0, index 0 is the areas, 1
    // the customer classes and 2 the supplier classes. The kinds 1 and 2 have a single tab.
    QStringList tabs() const
    {
        if (kind == 1) return {QStringLiteral("客户分类")};
        if (kind == 2) return {QStringLiteral("供应商分类")};
        QStringList t{QStringLiteral("全部"), QStringLiteral("客户分类")};
        if (supplierTab) t << QStringLiteral("供应商分类");
        return t;
    }
    // For the kinds 1 and 2 the tab plays no part. For kind 0 any index other than 1 and 2 falls
    // back to the areas.
    Tree tree(int tab) const
    {
        if (kind == 1) return CustomerClasses;
        if (kind == 2) return SupplierClasses;
        return tab == 1 ? CustomerClasses : tab == 2 ? SupplierClasses : Areas;
    }
    bool passesType(int tab, const QString& type) const
    {
        const Tree t = tree(tab);
        if (t == Areas) return true;
        // On the customer classes the types "1" and "3" pass and "2" does not; on the supplier
        // classes "2" and "3" pass. The type is compared as text, so the caller trims it first.
        return type == u"3" || type == (t == CustomerClasses ? u"1" : u"2");
    }
    QString caption() const
    {
        return kind == 1 ? QStringLiteral("客户查询") : kind == 2 ? QStringLiteral("供应商查询") : QStringLiteral("外部单位查询");
    }
    QString stopCaption() const
    {
        return kind == 1   ? QStringLiteral("包含停用客户")
               : kind == 2 ? QStringLiteral("包含停用供应商")
                           : QStringLiteral("包含停用外部单位");
    }
};

// The kind the lookup combo gives a dispatch code.
int unitKindOfCode(const QString& code)
{
    // Case and outer blanks do not matter: " taf071_3 " gives 2. A code not listed here, such as
    // TAF071, gives 0.
    const QString c = code.trimmed().toUpper();
    if (c == u"TAF071_2" || c == u"VAF120_4" || c == u"VAF120_4_PRE") return 1;
    if (c == u"TAF071_3" || c == u"VAF120_5" || c == u"VAF120_5_PRE") return 2;
    return 0;
}

// Without a connection, or when the switch cannot be read, the function counts as in use, so the
// picker keeps its wider view. A read error is shown but does not stop the preparation.
bool functionInUse(TPickDialog& d, const char* function)
{
    if (!d.Connection()) return true;
    try {
        return IsFunctionInUse(QString::fromLatin1(function), d.Connection());
    } catch (const std::exception& e) {
        messageBox(&d, QString::fromUtf8(e.what()), captionError(), MB_OK | MB_ICONERROR);
        return true;
    }
}

// The tabs and trees of a unit picker of the kind (-1: the kind of the request's dispatch code).
std::function<void(TPickDialog&)> unitTrees(int definedKind)
{
    // Returns the build step. It runs once the dialog exists, so the kind is captured by value,
    // and the view and both class trees are held by shared pointers in the lambdas that use them.
    return [definedKind](TPickDialog& d) {
        auto view = std::make_shared<UnitView>();
        auto* tabs = new QTabBar;
        tabs->setObjectName(QStringLiteral("TabControl"));
        d.ConditionRow()->addWidget(tabs);
        d.ConditionRow()->addStretch();
        // Shown here because the customer and supplier pickers define no tree of their own, yet
        // need the panel for their class trees.
        QWidget* side = d.SidePanel()->parentWidget();
        side->setVisible(true);
        // May be null when the picker has no area tree; showTree checks for that.
        auto* areaTree = d.findChild<QTreeView*>(QStringLiteral("TreeView"));
        // The first query gives the class nodes, the second relates units to them. The customer
        // and supplier keys are both renamed to UnitNo, so one class can serve both trees.
        auto customers = std::make_shared<UnitClassTree>(QStringLiteral("CustAreaTree"),
                                                         QStringLiteral("SELECT * FROM VAD011_1 ORDER BY NoPath"),
                                                         QStringLiteral("SELECT CustNo AS UnitNo, ID FROM VAD010_1"), side);
        auto suppliers = std::make_shared<UnitClassTree>(QStringLiteral("SplAreaTree"),
                                                         QStringLiteral("SELECT * FROM VAF040_1 ORDER BY NoPath"),
                                                         QStringLiteral("SELECT SplNo AS UnitNo, ID FROM VAF041_1"), side);
        d.SidePanel()->addWidget(customers->View(), 1);
        d.SidePanel()->addWidget(suppliers->View(), 1);
        // Leaves exactly one kind of tree visible for the current tab. It has to run whenever the
        // tabs change, also after they were rebuilt with their signals blocked.
        const auto showTree = [&d, view, tabs, areaTree, customers, suppliers] {
            const UnitView::Tree t = view->tree(tabs->currentIndex());
            if (areaTree) {
                areaTree->setVisible(t == UnitView::Areas);
                // The area tree narrows only where it is shown.
                if (t != UnitView::Areas) d.SetNarrowerNode(QString());
            }
            customers->View()->setVisible(t == UnitView::CustomerClasses);
            suppliers->View()->setVisible(t == UnitView::SupplierClasses);
        };
        // The rows read for a customer or supplier kind hold only its types already.
        const int readKind = std::max(definedKind, 0);
        // Two tests in turn: the unit's type against the tab, then its membership in the class
        // selected in the visible tree.
        d.AddRowTest([view, tabs, customers, suppliers, readKind](const PickRowSet& rows, int r) {
            const int tab = tabs->currentIndex();
            // Rows read for kind 2 hold the types 2 and 3, so a supplier view need not test them
            // again. If function 88 is off, the view becomes kind 1 while the rows are still those
            // of kind 2; the test then runs and lets only type 3 through. A picker that read all
            // types is always tested.
            const bool typesRead = readKind != 0 && readKind == view->kind;
            if (!typesRead && !view->passesType(tab, rows.Value(r, QStringLiteral("CAUnitTypeNo")).trimmed()))
                return false;
            // The units' key relates them to their classes.
            const QString unit = rows.Value(r, QStringLiteral("ID"));
            // On the area tab there is nothing left to test here, since the dialog's own tree
            // narrows by AreaPath.
            switch (view->tree(tab)) {
            case UnitView::CustomerClasses: return customers->Passes(unit);
            case UnitView::SupplierClasses: return suppliers->Passes(unit);
            case UnitView::Areas: return true;
            }
            return true;
        });
        // The order counts: the kind first, then the supplier tab, which depends on it, then the
        // tabs and captions built from both, and the visible trees last.
        d.AddPrepareStep([&d, view, definedKind, tabs, customers, suppliers, showTree] {
            view->kind = definedKind < 0 ? unitKindOfCode(d.request.dispatchCode) : definedKind;
            // Kind 1 is what a missing function leads to anyway, so the switch is not read for it.
            if (view->kind != 1 && !functionInUse(d, "88")) view->kind = 1;
            // Function 117 is asked about only while the kind is still 0 after the check above.
            view->supplierTab = view->kind == 0 && functionInUse(d, "117");
            {
                // Removing and adding tabs changes the current index. Unblocked, this would switch
                // trees and filter the rows against a half-built set of tabs.
                const QSignalBlocker block(tabs);
                while (tabs->count() > 0) tabs->removeTab(0);
                for (const QString& t : view->tabs()) tabs->addTab(t);
                tabs->setCurrentIndex(0);
            }
            // A single tab offers no choice, so the bar is hidden for the kinds 1 and 2.
            tabs->setVisible(tabs->count() > 1);
            d.setWindowTitle(view->caption());
            if (auto* stop = d.findChild<QCheckBox*>(QStringLiteral("CheckBoxStop"))) stop->setText(view->stopCaption());
            if (d.Connection()) {
                // Each tree is loaded in its own try block, so when the customer classes fail, the
                // error is shown and the supplier classes are still read.
                for (const auto& tree : {customers, suppliers}) {
                    // Rebuilding a tree moves its current node; the block keeps that from
                    // filtering the rows each time.
                    const QSignalBlocker block(tree->View()->selectionModel());
                    try {
                        tree->Load(*d.Connection());
                    } catch (const std::exception& e) {
                        messageBox(&d, QString::fromUtf8(e.what()), captionError(), MB_OK | MB_ICONERROR);
                    }
                }
            }
            // Called directly because the tab signals were blocked above.
            showTree();
        });
        // Selecting another class needs no new read, as the rows at hand are just tested again.
        for (const auto& tree : {customers, suppliers})
            QObject::connect(tree->View()->selectionModel(), &QItemSelectionModel::currentChanged, &d,
                             [&d] { d.Refilter(); });
        // The trees are switched before filtering, because showTree also clears an area node that
        // must no longer narrow the rows.
        QObject::connect(tabs, &QTabBar::currentChanged, &d, [&d, showTree] {
            showTree();
            d.Refilter();
        });
    };
}

// The extended query of the employee choice: the employment state and, for
// those who left, the kind of leaving and the range of the leaving date. It
// holds from one "确定" of its form to the next and is tested on the rows
// themselves; stopped employees are then shown, since the state decides.
struct LeavingQuery {
    // The numbers are also the ids of the radio buttons and the positions of their captions in the
    // form, so all three must keep the same order.
    enum State { All = 0, Employed = 1, Left = 2 };
    // Until the form has been confirmed once, every row passes, whatever the other fields hold.
    bool confirmed = false;
    // The form opens on "在职" the first time, though this start value does not filter until it is
    // confirmed.
    int state = Employed;
    QString kind;
    QDate from;
    QDate to;

    // The checks run from the state to the kind to the date, and an empty kind or date sets no
    // limit.
    bool passes(const PickRowSet& rows, int r) const
    {
        if (!confirmed || state == All) return true;
        // A set StopUseState means that the employee is in use, so a row without it counts as
        // left.
        const bool inUse = isSetFlag(rows.Value(r, QStringLiteral("StopUseState")).trimmed());
        if (state == Employed) return inUse;
        if (inUse) return false;
        if (!kind.isEmpty() && rows.Value(r, QStringLiteral("DimissionTypeNo")).trimmed() != kind) return false;
        // Without either date, those who left pass even if no leaving date is recorded.
        if (from.isNull() && to.isNull()) return true;
        const QDate left = QDate::fromString(rows.Value(r, QStringLiteral("DimissionTime")).trimmed().left(10), Qt::ISODate);
        // Both ends are included, and a row without a readable date fails as soon as one end is
        // given. From 1 January 2024 with no end, 31 December 2023 fails and 1 January 2024
        // passes.
        return left.isValid() && (from.isNull() || left >= from) && (to.isNull() || left <= to);
    }
};

// The form "扩展查询框": on "确定" its choice becomes the query.
void editLeavingQuery(TPickDialog& d, LeavingQuery& query)
{
    // Built anew on each call and filled from the query, so it opens with the last confirmed
    // choice. The query is written only after "确定"; cancelling leaves it as it was.
    QDialog host(&d);
    host.setObjectName(QStringLiteral("pnlFilter"));
    host.setWindowTitle(QStringLiteral("扩展查询框"));
    host.resize(360, 200);
    auto* grid = new QGridLayout(&host);
    grid->addWidget(new QLabel(QStringLiteral("在职情况:")), 0, 0);
    auto* stateRow = new QHBoxLayout;
    auto* state = new QButtonGroup(&host);
    const QStringList items{QStringLiteral("全部"), QStringLiteral("在职"), QStringLiteral("离职")};
    for (int i = 0; i < items.size(); ++i) {
        auto* b = new QRadioButton(items[i]);
        b->setObjectName(QStringLiteral("RadioEmp%1").arg(i));
        // The loop index becomes the button id, which is later read back as the state.
        state->addButton(b, i);
        stateRow->addWidget(b);
    }
    grid->addLayout(stateRow, 0, 1, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("离职类型:")), 1, 0);
    auto* kind = new QComboBox;
    kind->setObjectName(QStringLiteral("QDimissionTypeNo"));
    // The empty value behind this entry stands for any kind of leaving.
    kind->addItem(QStringLiteral("<全  部>"), QString());
    if (d.Connection()) {
        // If the kinds cannot be read, the form still opens after the message, and the state and
        // dates can be used.
        try {
            auto kinds = bills::openRows(*d.Connection(), QStringLiteral(
                "SELECT DimissionTypeNo, DimissionTypeName FROM TDB055 ORDER BY DimissionTypeNo"));
            for (kinds->First(); !kinds->Eof(); kinds->Next())
                kind->addItem(kinds->FieldByName(QStringLiteral("DimissionTypeName")).AsString(),
                              kinds->FieldByName(QStringLiteral("DimissionTypeNo")).AsString().trimmed());
        } catch (const std::exception& e) {
            messageBox(&d, QString::fromUtf8(e.what()), captionError(), MB_OK | MB_ICONERROR);
        }
    }
    // A kind that is no longer in the table gives -1, which is raised to 0, the entry for any
    // kind.
    kind->setCurrentIndex(std::max(0, kind->findData(query.kind)));
    grid->addWidget(kind, 1, 1, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("离职日期:")), 2, 0);
    QDateEdit* from = optionalDatePicker(QStringLiteral("DimTimeFrom"), query.from);
    QDateEdit* to = optionalDatePicker(QStringLiteral("DimTimeTo"), query.to);
    grid->addWidget(from, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("至")), 2, 2);
    grid->addWidget(to, 2, 3);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* post = new QPushButton(QStringLiteral("确定"));
    post->setObjectName(QStringLiteral("btnplPost"));
    auto* cancel = new QPushButton(QStringLiteral("取消"));
    cancel->setObjectName(QStringLiteral("btnplCancel"));
    buttons->addWidget(post);
    buttons->addWidget(cancel);
    grid->addLayout(buttons, 3, 0, 1, 4);
    QObject::connect(post, &QPushButton::clicked, &host, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, &host, &QDialog::reject);
    // Only those who left have a kind and a date of leaving.
    const auto follow = [state, kind, from, to] {
        const bool left = state->checkedId() == LeavingQuery::Left;
        // Disabling keeps the values in the controls, so switching the state back and forth loses
        // nothing. What of them counts is settled after the form closes.
        for (QWidget* w : std::initializer_list<QWidget*>{kind, from, to}) w->setEnabled(left);
    };
    QObject::connect(state, &QButtonGroup::idClicked, &host, follow);
    state->button(query.state)->setChecked(true);
    // Checking a button from code does not raise idClicked, so the first enabling has to be done
    // by hand.
    follow();
    if (host.exec() != QDialog::Accepted) return;
    // The earliest date of the picker stands for no date and becomes a null date, which passes()
    // treats as an open end.
    const auto dateOf = [](const QDateEdit* e) { return e->date() == e->minimumDate() ? QDate() : e->date(); };
    query.confirmed = true;
    query.state = state->checkedId();
    // The kind and the dates are taken only for "离职"; for the other states they are emptied,
    // although the disabled controls may still hold values.
    query.kind = query.state == LeavingQuery::Left ? kind->currentData().toString() : QString();
    query.from = query.state == LeavingQuery::Left ? dateOf(from) : QDate();
    query.to = query.state == LeavingQuery::Left ? dateOf(to) : QDate();
    // Those who left are rows without a set StopUseState. If stopped rows stayed hidden, the state
    // "离职" could not show them.
    d.SetShowStopped(true);
}

void addLeavingQuery(TPickDialog& d)
{
    // One query per dialog, shared by the row test and the button, so a confirmed choice acts on
    // the test without being handed over.
    auto query = std::make_shared<LeavingQuery>();
    auto* button = new QPushButton(QStringLiteral("扩展查询"));
    button->setObjectName(QStringLiteral("actDimFilter"));
    d.ConditionRow()->insertWidget(0, button);
    d.ConditionRow()->addStretch();
    // Added once and reading the query at each call; before the first confirmation it lets all
    // rows pass.
    d.AddRowTest([query](const PickRowSet& rows, int r) { return query->passes(rows, r); });
    QObject::connect(button, &QPushButton::clicked, &d, [&d, query] { editLeavingQuery(d, *query); });
}

} // namespace

// The definitions are registered one after another. Where one serves as the base of another, it is
// registered as a copy and its settings are complete before the sibling is made from it.
void registerPartyPickers()
{
    // The selection form of the lookup edit for employees: a single list or two lists.
    PickDefinition select = twoListPicker(QStringLiteral("TVQEmpSelectFrm"), QStringLiteral("员工选择窗"),
                                    {QStringLiteral("TAF074"), QStringLiteral("TAF074_Handler"),
                                     QStringLiteral("TAF074INSERT"), QStringLiteral("TAF074_QX")});
    // "TAF074_Info" is the message module's addressee chooser.
    select.singleWhenNotMultiple = true;
    select.filterDelay = 200;
    select.stopCheckWhenOffered = true;
    select.chosenCaption = QStringLiteral("已选：");
    select.offersRefresh = true;
    select.filterCaption = QStringLiteral("过滤:");
    // These fields, columns and this tree are kept here, while the later employee pickers change
    // some of them.
    employeeSearch(select);
    // A lookup filtered on a department that has not been chosen yet.
    select.refusal = [](const TLookupSelectRequest& r) {
        // Two forms of condition tell that the department is missing: the exact text "ID = '-2'",
        // or "%//%", which arises when an empty number is put between the slashes of a path
        // pattern. An empty answer means no refusal.
        const QString c = r.condition.trimmed();
        return c == u"ID = '-2'" || c.contains(u"%//%") ? QStringLiteral("请选择部门！") : QString();
    };
    // Passed as a copy, because the next definition is derived from it.
    RegisterPickDefinition(select);

    // The departments in use where an operator with rights entries works
    // (in it or below it); no stop-use box.
    PickDefinition operators = sibling(select, QStringLiteral("TVQEmpPopeSelectFrm"), QStringLiteral("操作者过滤窗"),
                                       {QStringLiteral("TAF074_CZQX")});
    // Replaces just the query; the tree's title and path field stay. A department is shown if its
    // number stands in the path of an operator's department: for an operator in /1/12/ both 1 and
    // 12 appear. The operator's own record must be in use, and the login needs at least one TAQ001
    // row.
    operators.tree->sql = QStringLiteral(
        "SELECT DeptNo AS NodeNo, DeptNm AS NodeName, UP AS ParentNo FROM TAF066 WHERE StopUseState = 1 AND EXISTS("
        "SELECT 1 FROM TAQ005 INNER JOIN TAF183 ON TAF183.EmpNo = TAQ005.HandlerNo AND TAF183.StopUseState = 1 "
        "INNER JOIN TAF066 D ON D.DeptNo = TAF183.DeptNo WHERE D.NoPath LIKE '%/' + TAF066.DeptNo + '/%' "
        "AND EXISTS(SELECT 1 FROM TAQ001 WHERE TAQ001.LoginID = TAQ005.LoginID)) ORDER BY ListSn");
    operators.build = [](TPickDialog& d) {
        d.AddPrepareStep([&d] {
            // Looked up at each preparation and simply passed over when the dialog has no such
            // box.
            if (auto* stop = d.findChild<QCheckBox*>(QStringLiteral("CheckBoxStop"))) stop->hide();
        });
    };
    RegisterPickDefinition(std::move(operators));

    PickDefinition plus = gridPicker(QStringLiteral("TvqEmpPlus"), QStringLiteral("人员查询窗"),
                               {QStringLiteral("TAF074_2"), QStringLiteral("TAF074_2_QUERY"),
                                QStringLiteral("VAF120_YG"), QStringLiteral("TAF074_KQ")});
    // Called first for the department tree; the search fields and columns it sets are replaced by
    // the next statements.
    employeeSearch(plus);
    plus.searchFields = {QStringLiteral("Code"), QStringLiteral("Name"), QStringLiteral("GH")};
    // A source without job numbers shows no 工号 column.
    plus.columns = {{QStringLiteral("Name"), QStringLiteral("姓名")},
                    {QStringLiteral("Code"), QStringLiteral("助记码")},
                    {QStringLiteral("GH"), QStringLiteral("工号")}};
    plus.searchModeOnEntry = 0;
    plus.searchModeItems = {{QStringLiteral("按编码")},
                            {QStringLiteral("按姓名"), QStringLiteral("姓名包含:")},
                            {QStringLiteral("按工号"), QStringLiteral("工号包含:"), QStringLiteral("GH")}};
    plus.filterCaption = QStringLiteral("过滤:");
    // Supplies the department shown and preselected by the owner, while the accept step below
    // hands the chosen one back.
    plus.build = addDepartmentChoice;
    // A single choice, so the first ID is the one taken. Its row gives the department written to
    // the context, which the preparation step removes again at the next run.
    plus.onAccept = [](TPickDialog& d, const QStringList& ids) {
        const int row = ids.isEmpty() ? -1 : d.Rows().RowOfId(ids.first());
        d.Context.insert(QStringLiteral("ChosenDeptNo"), d.Rows().Value(row, QStringLiteral("DeptNo")).trimmed());
    };
    RegisterPickDefinition(std::move(plus));

    // TAF074_2, TAF074_2_QUERY and TAF074_KQ are codes of the single-choice form above as well, so
    // the code alone does not tell the two forms apart.
    PickDefinition multi = twoListPicker(QStringLiteral("TVQEmpMutiSelect"), QStringLiteral("员工多选窗"),
                                   {QStringLiteral("TAF074_Un"), QStringLiteral("TAF074_All"),
                                    QStringLiteral("TAF074_DutyMan"), QStringLiteral("TAF074QUERY"),
                                    QStringLiteral("TAF074_1_QUERY"), QStringLiteral("TAF074_2_QUERY"),
                                    QStringLiteral("TAF074_2"), QStringLiteral("TAF074_3"), QStringLiteral("TAF074_KQ"),
                                    QStringLiteral("TAF074_STOPUSER"), QStringLiteral("TAF074_YS")});
    // As above, this comes before the picker's own search fields and columns, which would
    // otherwise be overwritten.
    employeeSearch(multi);
    multi.searchFields = {QStringLiteral("Name"), QStringLiteral("Code"), QStringLiteral("GH")};
    multi.columns = {{QStringLiteral("Name"), QStringLiteral("姓名")},
                     {QStringLiteral("Code"), QStringLiteral("助记码")},
                     {QStringLiteral("GH"), QStringLiteral("工号")}};
    multi.filterCaption = QStringLiteral("过滤:");
    multi.noneChosenCaption = QStringLiteral("已选");
    multi.showStopCheck = true;
    multi.stopCheckCaption = QStringLiteral("包含停用员工");
    // Registered as a copy, since the two siblings below start from the same settings.
    RegisterPickDefinition(multi);

    PickDefinition leaving = sibling(multi, QStringLiteral("TVQEmpDimMutiSelectFrm"), QStringLiteral("员工查询窗"),
                                     {QStringLiteral("TAF074_SelDim")});
    // The added query tests the rows' StopUseState, DimissionTypeNo and DimissionTime, so the
    // source behind this code has to supply these columns.
    leaving.build = addLeavingQuery;
    RegisterPickDefinition(std::move(leaving));
    RegisterPickDefinition(sibling(multi, QStringLiteral("TVQEmpMutiSel"), QStringLiteral("员工多选窗")));

    // Departments: a department and one of its ancestors are never chosen together.
    PickDefinition departments = twoListPicker(QStringLiteral("TVQDeptMutiSelect"), QStringLiteral("部门多选窗"));
    departments.tree = departmentTree();
    departments.columns = codeNameColumns();
    // NoPath serves twice, for narrowing by the department tree and for finding ancestors in the
    // rule below, so it must stay in the query.
    departments.sql = QStringLiteral("SELECT DeptNo AS ID, DeptCode AS Code, DeptNm AS Name, UP AS ParentNo, NoPath, "
                                     "StopUseState FROM TAF066");
    // Takes the path from the rows already read, so checking the rule costs no query.
    const auto deptPath = [](const TPickDialog& d, const QString& dept) {
        return d.Rows().Value(d.Rows().RowOfId(dept), QStringLiteral("NoPath"));
    };
    // Callers that want plain moves set "SkipHierarchyRule" in the context.
    const auto plainMoves = [](const TPickDialog& d) { return d.Context.value(QStringLiteral("SkipHierarchyRule")).toBool(); };
    // Stops a department whose ancestor is already chosen: with 1 chosen, 12 with the path /1/12/
    // is refused with a message. The opposite case, adding an ancestor later, is left to afterAdd.
    departments.beforeAdd = [deptPath, plainMoves](TPickDialog& d, const QString& id) {
        if (plainMoves(d)) return true;
        const QString path = deptPath(d, id);
        // A department's own number is part of its path, so the comparison with itself has to be
        // left out.
        for (const QString& other : d.ChosenIds())
            if (other != id && path.contains(PickFilter::PathSegment(other))) {
                messageBox(&d, QStringLiteral("该部门的上级部门已在选择列表里，不能选择该部门！"), captionHint());
                return false;
            }
        return true;
    };
    // A chosen department stands for those below it.
    departments.afterAdd = [deptPath, plainMoves](TPickDialog& d) {
        if (plainMoves(d)) return;
        // Works on a copy of the list, because entries are removed while the loops run.
        const QStringList chosen = d.ChosenIds();
        for (const QString& below : chosen)
            for (const QString& above : chosen)
                if (above != below && deptPath(d, below).contains(PickFilter::PathSegment(above))) {
                    // Adding 1 while 12 and 123 below it are chosen removes both, as each is
                    // compared with the full copy. One ancestor is enough, so the inner loop ends
                    // there and no entry is removed twice.
                    d.RemoveChosenId(below);
                    break;
                }
    };
    // The box created here is the one the OK check below finds by its object name.
    departments.build = addBudgetKind;
    // OK is refused while the blank budget kind is selected. With "SkipBudgetKindCheck" set, or
    // without the box, the empty answer lets it through.
    departments.okRefusal = [](const TPickDialog& d) {
        const auto* box = d.findChild<QComboBox*>(QStringLiteral("BudgetKindNo"));
        const bool skip = d.Context.value(QStringLiteral("SkipBudgetKindCheck")).toBool();
        return !skip && box && box->currentData().toString().isEmpty() ? QStringLiteral("预算种类不能为空！") : QString();
    };
    RegisterPickDefinition(std::move(departments));

    // Kind 1 reads only customers and shared units, so this form has one hidden tab and the
    // customer classes as its tree.
    RegisterPickDefinition(unitPicker(QStringLiteral("TCustPlusDlgQuery"), QStringLiteral("客户查询"),
                                {QStringLiteral("TAF071_2"), QStringLiteral("VAF120_4"), QStringLiteral("VAF120_4_PRE")},
                                1, false));
    // Kind 0 is the only single-list form with the area tree and several tabs, as far as functions
    // 88 and 117 allow them.
    PickDefinition units = unitPicker(QStringLiteral("TCustPlusDlgQuery_Units"), QStringLiteral("外部单位查询"),
                                      {QStringLiteral("TAF071"), QStringLiteral("VAF120_WLDW")}, 0, false);
    RegisterPickDefinition(std::move(units));
    // Opens as a supplier query only while function 88 is in use; otherwise the preparation step
    // turns it into the customer view.
    RegisterPickDefinition(unitPicker(QStringLiteral("TCustPlusDlgQuery_Suppliers"), QStringLiteral("供应商查询"),
                                {QStringLiteral("TAF071_3"), QStringLiteral("VAF120_5"), QStringLiteral("VAF120_5_PRE")},
                                2, false));
    // Reads the units of all types, because one form answers all three codes. With TAF071_3 the
    // view becomes kind 2, and the row test, not the server, then leaves out the plain customers.
    RegisterPickDefinition(unitPicker(QStringLiteral("TVQCAUnitMutiSelect"), QStringLiteral("外部单位多选窗"),
                                {QStringLiteral("TAF071"), QStringLiteral("TAF071_2"), QStringLiteral("TAF071_3")}, 0,
                                true));
}

} // namespace orvia::pick
