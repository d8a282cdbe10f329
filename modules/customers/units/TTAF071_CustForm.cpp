/*
 * Shows a customer list between navigation trees at its left and folding detail panels at its
 * right. GetQueryCondition joins the input panel, the class tree and the employee tree into one
 * condition; a change in a tree calls Requery, which reads the list and reloads the open panels
 * for the current customer. Rows dragged from the grid onto a tree node are written by
 * FileUnderClass or AssignToEmployee, which then query again. The trees are filled at the first
 * FormShow, and m_shown and m_querying hold queries back until that point.
 */
#include "modules/customers/units/TTAF071_CustForm.h"

#include "framework/controls/TvqFoldingPanel.h"
#include "framework/data/ado/TADOTransaction.h"
#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/bills/TBillNumber.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/data/rights/TOperationScope.h"
#include "framework/forms/TRevyDataFrame.h"
#include "framework/forms/queryinput/TVarTreeNavigation.h"
#include "framework/registry/BillClassRegistry.h"
#include "modules/customers/classes/TClassLinkForms.h"
#include "modules/customers/common/CustomerRoutines.h"
#include "modules/customers/common/TNavigationPanels.h"
#include "modules/customers/common/TStaffRights.h"
#include "modules/customers/information/TTAD035Form.h"
#include "modules/customers/links/TTAD006Form.h"
#include "modules/customers/links/TTAD006Rule.h"
#include "modules/customers/persons/TTAD007_Form.h"
#include "modules/customers/rows/TUnitRowsForms.h"
#include "modules/customers/units/TCustomerTradeQuery.h"
#include "platform/core/BusinessClock.h"
#include "platform/core/Currency.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/ui/Action.h"
#include "platform/ui/DisplayFormat.h"
#include "platform/ui/Edits.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridColumns.h"
#include "platform/ui/grid/GridSelect.h"
#include "platform/ui/tree/DBTreeView.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QToolButton>
#include <QDrag>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSplitter>
#include <QVBoxLayout>

namespace orvia::modules::customers {

namespace {

// Marks a drag as coming from this list: the trees refuse a drag without this format. The data is
// the unit numbers joined with commas, in UTF-8.
const QString UnitsMime = QStringLiteral("application/x-orvia-units");
// Begins with "and", so it can only follow a complete condition; the brackets keep its "or" from
// reaching into what stands before it.
const QString CustomerTypes = QStringLiteral(" and (CAUnitTypeNo = 1 or CAUnitTypeNo = 3) ");
// Serves twice: as the link table of the class tree, and as the bill kind under which
// FileUnderClass opens its operation and draws its numbers.
const QString ClassKind = QStringLiteral("TAD010");

// One row per panel, read by makePanels for the title and by ensurePanelForm for the embedded
// form. A row with neither cls nor code gets no form; its panel shows a data frame instead.
struct PanelOf {
    const char* name;
    const char* caption;
    // The embedded form: its class (or registered code), its component name and object.
    const QMetaObject* cls;
    const char* code;
    const char* component;
    int objectNo;
    // Made when the form is shown (else at the first expansion).
    bool atShow;
};
// Rows are reached by the same index as m_panels, so their order must follow the panel constants.
// The rows from TCC010Panel on must stay at the end, because makePanels gives a data frame to each
// index from there.
const PanelOf Panels[TTAF071_CustForm::PanelCount] = {
    {"TAD035Panel", "客户基本信息", &TTAD035Form::staticMetaObject, nullptr, "TAD035Form_2", 4011, false},
    {"TAD007Panel", "客户人员", &TTAD007_Form::staticMetaObject, nullptr, "TAD007_Form_2", 1542, false},
    {"TAD006Panel", "对口人员", &TTAD006Form::staticMetaObject, nullptr, "TAD006Form_2", 1540, true},
    {"TAD010Panel", "客户分类", &TTAD010Form::staticMetaObject, nullptr, "TAD010Form_2", 1544, true},
    {"TAD003Panel", "客户部门", &TTAD003_ExForm::staticMetaObject, nullptr, "TAD003Form_2", 1541, false},
    {"TBD006Panel", "业务事件", nullptr, "TBD006Form_2", "TBD006Form_2", 4009, false},
    {"TCC010Panel", "客户未核销往来", nullptr, nullptr, nullptr, 0, false},
    {"VBC003Panel", "客户销货信息", nullptr, nullptr, nullptr, 0, false},
    {"CustCreditPanel", "客户信用信息", nullptr, nullptr, nullptr, 0, false},
};

// The button ids are 0 for 全部, 1 for 存在 and 2 for 不存在, and the condition builders compare with
// these numbers, so the order of the captions must not change. 全部 starts checked and by itself
// adds no condition.
QButtonGroup* addChoice(QFormLayout& layout, const char* name, const char* caption)
{
    auto* box = new QGroupBox(layout.parentWidget());
    box->setObjectName(QLatin1String(name));
    auto* row = new QHBoxLayout(box);
    auto* group = new QButtonGroup(box);
    group->setObjectName(QLatin1String(name));
    int id = 0;
    for (const char* item : {"全部", "存在", "不存在"}) {
        auto* button = new QRadioButton(QString::fromUtf8(item), box);
        group->addButton(button, id++);
        row->addWidget(button);
    }
    group->button(0)->setChecked(true);
    layout.addRow(QString::fromUtf8(caption), box);
    return group;
}

TDateEdit* addDate(QWidget* parent, const char* name)
{
    auto* edit = new TDateEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    // Cleared because the condition builders read an empty box as an open end of the range.
    edit->clearDate();
    return edit;
}

TNumEdit* addNumber(QWidget* parent, const char* name)
{
    auto* edit = new TNumEdit(parent);
    edit->setObjectName(QLatin1String(name));
    return edit;
}

// A number box counts as 0 when empty.
double numberOf(const TNumEdit* edit)
{
    const Variant v = edit->value();
    return v.isNull() || v.isEmpty() ? 0.0 : v.toDouble();
}

// checkedId is -1 when no button is checked; that becomes 0, the choice 全部, which adds nothing.
int choiceOf(const QButtonGroup* group) { return std::max(0, group->checkedId()); }

// The whole days from..to as [from, day after to); an empty end stays open.
void appendDays(TSqlCondition& c, const QString& field, const TDateEdit* from, const TDateEdit* to)
{
    if (!from->isEmpty()) c.sql(QStringLiteral(" and %1 >= ").arg(field)).value(Variant(DateTime::fromQDate(from->date())));
    // Comparing with the day after keeps the times within the last day: the 5th to the 7th gives
    // >= the 5th and < the 8th.
    if (!to->isEmpty()) c.sql(QStringLiteral(" and %1 < ").arg(field)).value(Variant(DateTime::fromQDate(to->date().addDays(1))));
}

// "v1,v2,..." as values.
void appendValues(TSqlCondition& c, const QStringList& keys)
{
    // An empty list would leave "in ()" in the statement. The callers pass listedEmployees, which
    // holds at least one key.
    for (qsizetype i = 0; i < keys.size(); ++i) {
        if (i) c.sql(QStringLiteral(","));
        c.value(Variant(keys[i]));
    }
}

// A folded panel shows its title alone.
void showContent(TvqFoldingPanel& panel, bool shown)
{
    // Switching the direct children is enough, since a hidden widget hides what it contains. The
    // fold button and the title check are left out so that a folded panel can be opened again.
    for (QWidget* w : panel.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w != panel.ButtonForExpand() && w != static_cast<QWidget*>(panel.TitleCheck())) w->setVisible(shown);
}

// Gives text such as 1,234.50 for 1234.5; the sales and credit panels store it in text fields.
QString moneyText(const Currency& value) { return formatFloat(QStringLiteral("#,##0.00"), value.toDouble()); }

} // namespace

TBillFormDescriptor TTAF071_CustForm::Describe()
{
    TBillFormDescriptor d;
    d.BillKind = QStringLiteral("TAD035");
    d.KeyField = d.BillNoField = QStringLiteral("CAUnitNo");
    // The master row is read from the table and the list from the view, both keyed by CAUnitNo, so
    // the key of a list row finds its master row.
    d.Master = {QStringLiteral("TAF071"), QStringLiteral("SELECT * FROM TAF071"), {}, QStringLiteral("CAUnitNo")};
    d.Result = {QStringLiteral("VAF071"), QStringLiteral("SELECT * FROM VAF071"), {}, QStringLiteral("CAUnitNo")};
    return d;
}

TTAF071_CustForm::TTAF071_CustForm(QWidget* parent)
    : TvqBaseCustomizeTableForm(Describe(), parent), m_sales(std::make_unique<TCustomerTradeQuery>())
{
    setObjectName(QStringLiteral("TAF071_CustForm"));
    setWindowTitle(QStringLiteral("客户管理"));
    // The order of these calls matters: makeTrees creates m_column, which makePanels puts into the
    // splitter and the assign button is later inserted into.
    makeConditionPanel();
    makeTrees();
    makePanels();
    actAssign = ActionList()->addAction(QStringLiteral("actAssign"), QStringLiteral("分配客户"));
    actAssign->OnExecute = [this](TAction*) { actAssignExecute(); };
    // Above the trees, where the drops are made.
    BitBtn1 = new QPushButton(QStringLiteral("分配客户"), m_column);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    connect(BitBtn1, &QPushButton::clicked, this, [this] { actAssign->Execute(); });
    static_cast<QVBoxLayout*>(m_column->layout())->insertWidget(0, BitBtn1);
    // The sales panel shows a dataset held in memory. Its fields must be defined before
    // CreateDataSet, and the labels can be set only once the fields exist. They are text because
    // loadSales stores amounts already formatted.
    for (const char* f : {"ALLSUM", "XHML"}) VBC003DataSet.FieldDefs().Add(QLatin1String(f), ftString, 50);
    VBC003DataSet.CreateDataSet();
    VBC003DataSet.FieldByName(QStringLiteral("ALLSUM")).SetDisplayLabel(QStringLiteral("交易金额"));
    VBC003DataSet.FieldByName(QStringLiteral("XHML")).SetDisplayLabel(QStringLiteral("毛利"));
    const std::pair<const char*, const char*> credit[] = {{"CreditSumLimit", "信用额度"},   {"Receivableaccount", "往来余额"},
                                                          {"SumWLBase", "往来积数"},        {"AccountDt", "账期"},
                                                          {"AverageAccountDt", "平均欠款天数"}, {"MaxAccountDt", "最大欠款天数"},
                                                          {"CreditState", "信用状态"}};
    // loadCredit fills these fields by name, so a field added to or renamed in this table needs
    // the same change there.
    for (const auto& [field, label] : credit) CustCreditDataSet.FieldDefs().Add(QLatin1String(field), ftString, 50);
    CustCreditDataSet.CreateDataSet();
    for (const auto& [field, label] : credit) CustCreditDataSet.FieldByName(QLatin1String(field)).SetDisplayLabel(QString::fromUtf8(label));
    // Mouse moves over the rows arrive at the viewport, not at the grid, and eventFilter starts
    // the drag from them.
    ResultGrid()->viewport()->installEventFilter(this);
    datasetResult.AfterOpen.add([this](TDataSet& list) { listOpened(list); });
}

TTAF071_CustForm::~TTAF071_CustForm() = default;

void TTAF071_CustForm::makeConditionPanel()
{
    TConditionRows rows = QueryPanelRows();
    QWidget* panel = &rows.Panel();
    auto* form = qobject_cast<QFormLayout*>(panel->layout());
    wwDBEdit9 = rows.Edit("wwDBEdit9", "客户编码:");
    wwDBEdit10 = rows.Edit("wwDBEdit10", "客户简称:");
    wwDBEdit11 = rows.Edit("wwDBEdit11", "客户名称:");
    TradeGroup = addChoice(*form, "TradeGroup", "是否有交易:");
    const auto range = [&](const char* caption, QWidget* a, QWidget* b) {
        auto* row = new QWidget(panel);
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        line->addWidget(a);
        line->addWidget(new QLabel(QStringLiteral("至"), row));
        line->addWidget(b);
        form->addRow(QString::fromUtf8(caption), row);
    };
    dtFrom = addDate(panel, "dtFrom");
    dtTo = addDate(panel, "dtTo");
    range("交易时间范围:", dtFrom, dtTo);
    SpinEditFrom = addNumber(panel, "SpinEditFrom");
    SpinEditTo = addNumber(panel, "SpinEditTo");
    range("交易金额范围:", SpinEditFrom, SpinEditTo);
    QkFrom = addNumber(panel, "QkFrom");
    QkTo = addNumber(panel, "QkTo");
    range("欠款范围:", QkFrom, QkTo);
    CustDeptNo = addChoice(*form, "CustDeptNo", "客户部门:");
    CustMan = addChoice(*form, "CustMan", "客户人员:");
    // The group and the two date boxes are taken as references to the member pointers, so the
    // lambda fills the members themselves.
    const auto dated = [&](QButtonGroup*& group, TDateEdit*& from, TDateEdit*& to, const char* name, const char* caption,
                           const char* fromName, const char* toName) {
        group = addChoice(*form, name, caption);
        auto* row = new QWidget(panel);
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        from = addDate(row, fromName);
        to = addDate(row, toName);
        line->addWidget(from);
        line->addWidget(new QLabel(QStringLiteral("至:"), row));
        line->addWidget(to);
        form->addRow(QString(), row);
        // The days count only for "存在".
        row->setVisible(false);
        // The signal comes for the button switched off as well as for the one switched on, so the
        // group's checkedId is read instead of the arguments.
        connect(group, &QButtonGroup::idToggled, row, [group, row](int, bool) { row->setVisible(group->checkedId() == 1); });
    };
    dated(CustInfo, CustInfoFrom, CustInfoTo, "CustInfo", "客户基本信息:", "CustInfoFrom", "CustInfoTo");
    dated(CustEvent, CustEventFrom, CustEventTo, "CustEvent", "业务事件:", "CustEventFrom", "CustEventTo");
    // With the start dates empty and the end dates on the current day, 存在 takes rows registered up
    // to the end of today. Rows without a RegDt then fall out, because a comparison with null is
    // not true.
    CustInfoTo->setDate(BusinessClock::currentDate());
    CustEventTo->setDate(BusinessClock::currentDate());
    // "不存在" trades: no trade or debt range applies.
    connect(TradeGroup, &QButtonGroup::idToggled, this, [this](int, bool) {
        // Disabling does not clear the boxes: their values are back in use when another choice is
        // made. GetQueryCondition leaves both ranges out for choice 2 by itself.
        const bool ranges = TradeGroup->checkedId() != 2;
        for (QWidget* w : std::initializer_list<QWidget*>{dtFrom, dtTo, SpinEditFrom, SpinEditTo, QkFrom, QkTo}) w->setEnabled(ranges);
    });
}

void TTAF071_CustForm::SetChoice(QButtonGroup* group, int index)
{
    // An index without a button is ignored, and the choice made before stays.
    if (QAbstractButton* b = group->button(index)) b->setChecked(true);
}

void TTAF071_CustForm::makeTrees()
{
    auto* column = new QWidget(this);
    column->setObjectName(QStringLiteral("TreePanel"));
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    const auto tree = [&](TDBTreeView*& target, const char* panelName, const char* treeName, const char* caption) {
        auto* panel = new TvqFoldingPanel(column);
        panel->setObjectName(QLatin1String(panelName));
        panel->SetTitleText(QString::fromUtf8(caption));
        auto* inner = new QVBoxLayout(panel);
        target = new TDBTreeView(panel);
        target->setObjectName(QLatin1String(treeName));
        target->setHeaderHidden(true);
        inner->addWidget(target);
        layout->addWidget(panel);
        return panel;
    };
    tree(TreeView, "ClassPanel", "TreeView", "客户分类导航");
    tree(DeptTreeView, "DeptPanel", "DeptTreeView", "部门导航");
    TvqFoldingPanel* emp = tree(EmpTreeView, "EmpPanel", "EmpTreeView", "员工导航");
    layout->setStretchFactor(emp, 1);
    emp->SetExpanded(true);
    for (TDBTreeView* t : {TreeView, EmpTreeView}) {
        t->setAcceptDrops(true);
        // The drops arrive at the viewport, which the filter watches.
        t->viewport()->setAcceptDrops(true);
        t->viewport()->installEventFilter(this);
    }
    m_openTimer.setSingleShot(true);
    m_openTimer.setInterval(OpenPauseMs);
    connect(&m_openTimer, &QTimer::timeout, this, [this] {
        // The node number is checked again when the timer fires, because the tree may have changed
        // since the pause began. It is -1 while the drag is not over a folded class.
        if (m_openNode >= 0 && m_openNode < int(TreeView->Nodes().Count())) TreeView->expand(TreeView->treeModel()->indexOf(m_openNode));
    });
    m_column = column;
}

void TTAF071_CustForm::makePanels()
{
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("RePanel"));
    scroll->setWidgetResizable(true);
    auto* inner = new QWidget(scroll);
    auto* column = new QVBoxLayout(inner);
    scroll->setWidget(inner);
    for (int i = 0; i < PanelCount; ++i) {
        auto* panel = new TvqFoldingPanel(inner);
        panel->setObjectName(QLatin1String(Panels[i].name));
        m_panels[i].panel = panel;
        m_panels[i].caption = QString::fromUtf8(Panels[i].caption);
        panel->SetTitleText(m_panels[i].caption);
        new QVBoxLayout(panel);
        panel->SetExpanded(false);
        column->addWidget(panel);
        // From this index on a panel shows rows of a dataset in a frame; the panels before it get
        // an embedded form from ensurePanelForm. The frame starts hidden because the panel starts
        // folded.
        if (i >= TCC010Panel) {
            m_panels[i].frame = new TRevyDataFrame(panel);
            panel->layout()->addWidget(m_panels[i].frame);
            m_panels[i].frame->hide();
        }
        // Connected after SetExpanded(false), so folding the panel at its creation does not reach
        // this handler. Data is loaded at expansion, and folding puts the plain caption back.
        connect(panel, &TvqFoldingPanel::Expand, this, [this, i](bool expanded) {
            showContent(*m_panels[i].panel, expanded);
            if (expanded) panelExpanded(i);
            else m_panels[i].panel->SetTitleText(m_panels[i].caption);
        });
    }
    column->addStretch(1);
    m_panels[TCC010Panel].frame->SetDataSet(&TCC010DataSet);
    m_panels[VBC003Panel].frame->SetDataSet(&VBC003DataSet);
    m_panels[CustCreditPanel].frame->SetDataSet(&CustCreditDataSet);
    // The trees at the left of the list, the panels at its right.
    if (auto* split = ClientArea()->findChild<QSplitter*>(QStringLiteral("splitMain"))) {
        auto* sides = new QSplitter(Qt::Horizontal, ClientArea());
        sides->setObjectName(QStringLiteral("SplitterSides"));
        auto* outer = static_cast<QVBoxLayout*>(ClientArea()->layout());
        // replaceWidget returns the layout item it took out, and the caller owns it, hence the
        // delete. The splitter itself lives on and is put back below, between the trees and the
        // panels.
        delete outer->replaceWidget(split, sides);
        outer->setStretchFactor(sides, 1);
        sides->addWidget(m_column);
        sides->addWidget(split);
        sides->addWidget(scroll);
        // Index 1 is the list, so it takes the extra width when the window grows.
        sides->setStretchFactor(1, 1);
        sides->setSizes({220, 600, 320});
    }
}

// Builds the class, department and employee navigations. The class and employee trees filter the
// list; the department tree acts on it through the employee tree, whose nodes depend on the
// departments chosen.
void TTAF071_CustForm::makeNavigations()
{
    TADOConnection* connection = &DataModule()->DBConn;
    // The unit object's view right decides which departments and employees the trees offer.
    const TStaffRights rights(DataModule(), UnitKind, 104);
    // The rights object ends with this method, so its results are kept: the condition builders
    // need m_restricted at each query.
    m_allowedDepts = rights.AllowedDepartments();
    m_allowedEmps = rights.AllowedEmployees();
    m_restricted = rights.Restricted();
    const auto within = [](const QString& column, const QStringList& keys) {
        // No keys means no limit and gives 1 = 1, so the text can follow "and" in either case. The
        // keys A and B give one list, In ( 'A','B' ).
        if (keys.isEmpty()) return QStringLiteral(" 1 = 1 ");
        QStringList quoted;
        for (const QString& k : keys) quoted << sql::quotedLiteral(k);
        return QStringLiteral(" %1 In ( %2 ) ").arg(column, quoted.join(u','));
    };

    TNavigationInfo classes;
    classes.TreeView = TreeView;
    classes.FilterField = QStringLiteral("CAUnitNo");
    classes.LinkTable = ClassKind;
    classes.LinkKeyField = QStringLiteral("CustNo");
    classes.LinkNodeField = QStringLiteral("CustClsNo");
    classes.ConditionSuffix = CustomerTypes;
    classes.ByRoot = 1;
    classes.RootIsAll = 1;
    classes.OrderField = QStringLiteral("ListSn");
    // Under each class with sub-classes, "未分类": the customers of that class itself.
    classes.TreeSQL = QStringLiteral(
        "select CustClsNo as NodeNo, CustClsName as NodeName, ParentClsNo as ParentNo, ClsNoPath as NodePath, ListSn from TAD011 "
        "union select '-3' as NodeNo, '未分类' as NodeName, CustClsNo as ParentNo, ClsNoPath || 'A1/' as NodePath, 999999 as ListSn "
        "from TAD011 where CustClsNo in (select ParentClsNo from TAD011 where ParentClsNo is not null)");
    // The 未分类 nodes all carry the number -3, so they are told apart by their parent and path:
    // under a class with the path P/ the node has the path P/A1/. Their ListSn of 999999 puts them
    // behind sub-classes with lower values.
    m_classNav = std::make_unique<TTreeNavigation>(classes, connection);

    TNavigationInfo depts;
    depts.TreeView = DeptTreeView;
    depts.FilterField = QStringLiteral("CAUnitNo");
    depts.MultiSelect = 0;
    depts.QueryOnClick = 0;
    // The node -1 is joined by the union and not by the table, so it is offered even when the
    // rights leave few departments.
    depts.TreeSQL = QStringLiteral("select DeptNo as NodeNo, DeptNm as NodeName, Up as ParentNo, NoPath as NodePath from TAF066 "
                                   "where StopUseState = 1 and ") +
                    within(QStringLiteral("DeptNo"), m_allowedDepts) +
                    QStringLiteral(" union select '-1' as NodeNo, '全部部门' as NodeName, NULL as ParentNo, '/-1/' as NodePath");
    m_deptNav = std::make_unique<TTreeNavigation>(depts, connection);

    TNavigationInfo emps;
    emps.TreeView = EmpTreeView;
    emps.FilterField = QStringLiteral("CAUnitNo");
    emps.LinkTable = QStringLiteral("TAD006");
    emps.LinkKeyField = QStringLiteral("CustNo");
    emps.LinkNodeField = QStringLiteral("EmpNo");
    emps.ConditionSuffix = CustomerTypes;
    // The captions of the two special nodes begin with a blank for this order by name, in which a
    // blank comes before letters.
    emps.OrderField = QStringLiteral("NodeName");
    emps.TreeSQL = QStringLiteral("select distinct TAF074.EmpNo as NodeNo, TAF074.EmpNm as NodeName, NULL as ParentNo, "
                                  "'/' || TAF074.EmpNo || '/' as NodePath from TAF074 where TAF074.StopUseState = 1 and "
                                  "TAF074.EmpNo in (select EmpNo from TAF183 where StopUseState = 1) and ") +
                   within(QStringLiteral("TAF074.EmpNo"), m_allowedEmps) +
                   QStringLiteral(" union select '-1', ' 全部员工', NULL, '/-1/' union select '-2', ' 未分配', NULL, '/-2/'");
    // The employees of the departments chosen (every top-level one under "全部部门"); the two special nodes stay.
    emps.TemplateSQL = QStringLiteral(" where (NodeNo in ('-1', '-2') or NodeNo in (select EmpNo from TAF183 where DeptNo in (%s) "
                                      "and StopUseState = 1)) ");
    // The employee tree keeps the address of the department tree, so the department tree must be
    // built before it.
    emps.TemplateNavigations = {{QString(), m_deptNav.get()}};
    m_empNav = std::make_unique<TVarTreeNavigation>(emps, connection);
    m_deptNav->AddDependent(m_empNav.get());
    // The department tree gets no handler here. Choosing a department changes the employee tree,
    // and the query follows from there.
    for (TTreeNavigation* n : {m_classNav.get(), m_empNav.get()}) n->OnAfterFilter = [this](TTreeNavigation&) { Requery(); };
}

void TTAF071_CustForm::FormShow()
{
    TvqBaseCustomizeTableForm::FormShow();
    for (const char* name : {"actAppend", "actAppendButton", "actDelete", "actEdit", "actSetStart", "actSetStop"})
        if (TAction* a = Action(QLatin1String(name))) a->setVisible(false);
    // The actions above are hidden at each show; what follows is done once.
    if (m_shown) return;
    // Set before the trees are initialised, because Requery returns at once while it is false and
    // the first list would not be read.
    m_shown = true;
    // These forms are needed before their panels are opened: mayAppend asks them whether customers
    // may be assigned or filed under a class.
    for (int i = 0; i < PanelCount; ++i)
        if (Panels[i].atShow) ensurePanelForm(i);
    const bool assigns = mayAppend(m_panels[TAD006Panel].form);
    actAssign->setVisible(assigns);
    BitBtn1->setVisible(assigns);
    datasetResult.SetConnection(&DataModule()->DBConn);
    try {
        makeNavigations();
        // Initialising the department tree can also touch the employee tree that depends on it.
        // The flag makes Requery ignore any filter notice from that, so the list is not read
        // before the class tree is ready.
        m_querying = true;
        m_deptNav->Init();
        m_querying = false;
        m_classNav->Init();
        // A class tree without nodes has nothing to filter by, so the list is queried from here.
        // appendClassCondition then adds 1=2 and the list opens empty.
        if (TreeView->Nodes().Count() == 0) Requery();
    } catch (const std::exception& e) {
        // An exception from the department tree would leave the flag set, and each later Requery
        // would return without reading.
        m_querying = false;
        ShowOperateError(e);
    }
}

// The right is read from the embedded form's own append action. A null form, a missing action and
// a hidden action all count as no right, so a form that could not be created also turns its drops
// off.
bool TTAF071_CustForm::mayAppend(const TvqBaseCustomizeTableForm* form) const
{
    TAction* append = form ? form->Action(QStringLiteral("actAppend")) : nullptr;
    return append && append->isVisible();
}

// Creates the form once and returns at once when it exists. The class comes from the table or, for
// a row with a code, from the registry; an unregistered code leaves the form null, which the
// callers check. A creation that failed is tried again at the next expansion.
void TTAF071_CustForm::ensurePanelForm(int panel)
{
    PanelEntry& entry = m_panels[panel];
    const PanelOf& of = Panels[panel];
    if (entry.form || (!of.cls && !of.code)) return;
    const TBillClassEntry* registered = of.code ? FindBillClassEntry(QString::fromLatin1(of.code)) : nullptr;
    const QMetaObject* cls = of.cls ? of.cls : registered ? registered->formClass : nullptr;
    if (!cls) return;
    try {
        entry.form = CreateChildForm(*cls, entry.panel, QLatin1String(of.component), false, QLatin1String(of.component), of.objectNo);
        showContent(*entry.panel, entry.panel->Expanded());
    } catch (const std::exception& e) {
        ShowOperateError(e);
    }
}

// Without a current row the result is "-1", so the panels can run their queries with a key and
// need no separate case for an empty list. The cast is there because the dataset is read through
// functions that are not const.
QString TTAF071_CustForm::currentUnit() const
{
    auto& list = const_cast<TADODataSet&>(datasetResult);
    return list.Active() && !list.IsEmpty() ? fieldText(list, QStringLiteral("CAUnitNo")) : QStringLiteral("-1");
}

void TTAF071_CustForm::panelExpanded(int panel)
{
    PanelEntry& entry = m_panels[panel];
    if (!DataModule()) return;
    try {
        if (panel == TCC010Panel) loadEntries();
        else if (panel == VBC003Panel) loadSales();
        else if (panel == CustCreditPanel) loadCredit();
        else {
            ensurePanelForm(panel);
            if (!entry.form) return;
            const QString unit = currentUnit();
            // Cleared first so that the number of the customer shown before does not stay among
            // the defaults.
            entry.form->ClearDefaultValues();
            entry.form->AddDefaultValue(QStringLiteral("CustNo"), Variant(unit));
            // A TUnitRowsForm is given the unit directly. The other forms query by their defaults,
            // so CustNo must have been added before this point.
            if (auto* rows = qobject_cast<TUnitRowsForm*>(entry.form)) rows->SetUnitNo(unit);
            else entry.form->QueryByDefaults();
            entry.form->DisableDefaultControls();
        }
    } catch (const std::exception& e) {
        ShowOperateError(e);
    }
    // Also reached after an error was shown, so the title and height are set for what the panel
    // holds then.
    FitPanelToRows(*entry.panel, entry.caption, TPanelFit{});
    // In the scrolling column an open panel keeps the height of its rows.
    if (entry.panel->Expanded()) entry.panel->setMinimumHeight(entry.panel->PanelHeight());
}

// Folded panels are skipped; they load the current customer when they are opened.
void TTAF071_CustForm::RefreshPanels()
{
    for (int i = 0; i < PanelCount; ++i)
        if (m_panels[i].panel->Expanded()) panelExpanded(i);
}

// After sorting another row may be the current one, so the open panels are read again.
void TTAF071_CustForm::ResultSorted() { RefreshPanels(); }

// An entry without a MoneyVerifyNo is compared as '0', because null NOT IN a list is not true and
// the entry would be lost. appendDebtCondition tests the same way, so the debt range counts the
// entries this panel shows.
void TTAF071_CustForm::loadEntries()
{
    TCC010DataSet.Close();
    TCC010DataSet.SetConnection(&DataModule()->DBConn);
    // The entries not yet verified: outside any balanced verification group.
    TCC010DataSet.SetCommandText(QStringLiteral(
        "SELECT OperationDt, BlNo, [Sum], SquareManNo FROM TCC010 WHERE SquareManNo = :Unit AND SquareManTypeNo = 'WLDW' "
        "AND COALESCE(MoneyVerifyNo, '0') NOT IN (SELECT MoneyVerifyNo FROM TCC009 WHERE BlStateMark = 1) ORDER BY OperationDt, BlNo"));
    TCC010DataSet.Parameters().ParamByName(QStringLiteral("Unit")).Value = Variant(currentUnit());
    TCC010DataSet.Open();
    SetDisplayLabels(TCC010DataSet, QStringLiteral("VCC010"));
    TCC010DataSet.FieldByName(QStringLiteral("Sum")).SetDisplayFormat(QStringLiteral("#,##0.00"));
    // The column would repeat the current customer in each row.
    TCC010DataSet.FieldByName(QStringLiteral("SquareManNo")).SetVisible(false);
}

void TTAF071_CustForm::loadSales()
{
    Currency amount, margin;
    const QString unit = currentUnit();
    TSqlCondition one;
    // The trade query takes any customer condition; here it is narrowed to the current one.
    one.sql(QStringLiteral("CAUnitNo = ")).value(Variant(unit));
    m_sales->Open(DataModule()->DBConn, one);
    TDataSet& sums = m_sales->JYDataSet;
    // The rows are added up, however many come back. A customer without trades keeps the starting
    // values and is shown with 0.00.
    for (sums.First(); !sums.Eof(); sums.Next()) {
        amount += sums.FieldByName(QStringLiteral("JYSum")).AsCurrency();
        margin += sums.FieldByName(QStringLiteral("MLSum")).AsCurrency();
    }
    // Emptied before the append, so the panel holds one row and nothing of the customer shown
    // before.
    VBC003DataSet.EmptyDataSet();
    VBC003DataSet.Append();
    VBC003DataSet.FieldByName(QStringLiteral("ALLSUM")).SetValue(Variant(moneyText(amount)));
    VBC003DataSet.FieldByName(QStringLiteral("XHML")).SetValue(Variant(moneyText(margin)));
    VBC003DataSet.Post();
}

void TTAF071_CustForm::loadCredit()
{
    TADOStoredProc proc;
    proc.SetConnection(&DataModule()->DBConn);
    proc.SetProcedureName(QStringLiteral("checkcreditstanding"));
    proc.Parameters().ParamByName(QStringLiteral("@CAUnitNo")).SetValue(Variant(currentUnit()));
    proc.Open();
    Currency limit, balance, base;
    int days = 0, average = 0, oldest = 0;
    QString state;
    if (proc.Active() && !proc.IsEmpty()) {
        // A field that is missing from the result or null counts as zero, here and in the
        // whole-number reader below.
        const auto money = [&proc](const char* f) {
            const TField* field = proc.FindField(QLatin1String(f));
            return field && !field->IsNull() ? field->AsCurrency() : Currency();
        };
        const auto whole = [&proc](const char* f) {
            const TField* field = proc.FindField(QLatin1String(f));
            return field && !field->IsNull() ? field->AsInteger() : 0;
        };
        limit = money("CreditSumLimit");
        balance = money("Receivableaccount");
        base = money("SumWLBase");
        days = whole("AccountDt");
        average = whole("AverageAccountDt");
        oldest = whole("MaxAccountDt");
        // The two marks are independent and can stand together. A limit of 1000 with a balance of
        // 1500, and 30 days allowed with 45 as the oldest, give 超额 and 逾期; a balance equal to the
        // limit gives no mark.
        if (whole("Ifcreditstanding") == 1) {
            if (limit < balance) state += QStringLiteral("超额  ");
            if (days < oldest) state += QStringLiteral("逾期");
        } else {
            // Any other value of the field counts as normal. When the procedure returns no row,
            // this is not reached: the state stays empty and the figures stay zero.
            state = QStringLiteral("正常");
        }
    }
    CustCreditDataSet.EmptyDataSet();
    CustCreditDataSet.Append();
    const std::pair<const char*, QString> values[] = {
        {"CreditSumLimit", moneyText(limit)},         {"Receivableaccount", moneyText(balance)},
        {"SumWLBase", moneyText(base)},               {"AccountDt", QString::number(days)},
        {"AverageAccountDt", QString::number(average)}, {"MaxAccountDt", QString::number(oldest)},
        {"CreditState", state}};
    for (const auto& [field, value] : values) CustCreditDataSet.FieldByName(QLatin1String(field)).SetValue(Variant(value));
    CustCreditDataSet.Post();
}

// Lists the employees the tree offers at this moment, so the result follows the operator's rights
// and the departments chosen.
QStringList TTAF071_CustForm::listedEmployees() const
{
    // Keeps the list from being empty when the tree offers no employee; an empty "in ()" would not
    // be a valid condition.
    QStringList ids{QStringLiteral("-100")};
    for (int n : EmpTreeView->Nodes().itemOrder()) {
        const QString id = EmpTreeView->Nodes()[n].ID;
        // These two nodes stand for all employees and for none assigned; they are not employee
        // numbers.
        if (id != u"-1" && id != u"-2") ids << id;
    }
    return ids;
}

void TTAF071_CustForm::appendClassCondition(TSqlCondition& c) const
{
    if (!m_classNav) return;
    // Without classes no customer is listed.
    if (TreeView->Nodes().Count() == 0) {
        c.sql(QStringLiteral(" and 1=2"));
        return;
    }
    if (m_classNav->SelectedNodes().isEmpty()) return;
    const TSqlCondition classes = m_classNav->GetCondition();
    // Text and parameters are passed on together, so the values of the tree's condition stay in
    // step with their places. The bracket opened here is closed at the end, after the "or" part
    // for 未分类.
    c.sql(QStringLiteral(" and (")).statement(classes.Text(), classes.Params());
    // "未分类" under a top-level class also takes the customers in no class of that tree.
    bool extra = false;
    // Only a -3 node directly under a root counts here; a deeper one is left to the condition
    // above. With two such nodes chosen the parts are joined by "and", so the added customers are
    // those found in neither tree.
    for (int n : m_classNav->SelectedNodes()) {
        const int parent = TreeView->Nodes()[n].Parent;
        if (m_classNav->NodeKey(n) != u"-3" || parent < 0 || TreeView->Nodes()[parent].Parent >= 0) continue;
        // Opened at the first such node and closed once after the loop; the 1 = 1 lets each part
        // begin with "and".
        if (!extra) c.sql(QStringLiteral(" or (  1 = 1 "));
        extra = true;
        c.sql(QStringLiteral(" and CAUnitNo not in (select CustNo from TAD010 where CustNo is not null and CustClsNo in "
                             "(select CustClsNo from TAD011 where ClsNoPath like "))
            .value(Variant(likePrefix(m_classNav->NodePath(parent))))
            .sql(QStringLiteral(" escape '\\'))"));
    }
    // The customer types are repeated because this branch stands behind an "or" and gets nothing
    // from the condition before it.
    if (extra) c.sql(QStringLiteral(" ) ") + CustomerTypes);
    c.sql(QStringLiteral(")"));
    // A limited operator sees only customers assigned to the employees he may see.
    if (m_restricted) {
        c.sql(QStringLiteral(" and CAUnitNo in (select CustNo from TAD006 where EmpNo in ("));
        appendValues(c, listedEmployees());
        c.sql(QStringLiteral(")) "));
    }
}

// Three cases. 全部员工 adds nothing for an unlimited operator; for a limited one it is spelled out as
// the employees listed in the tree. Any other selection, 未分配 included, uses the tree's own
// condition.
void TTAF071_CustForm::appendEmployeeCondition(TSqlCondition& c) const
{
    if (!m_empNav || m_empNav->SelectedNodes().isEmpty()) return;
    QString special;
    const bool all = m_empNav->GetSpecialSelection(special) && special == u"-1";
    if (all && !m_restricted) return;
    if (all) {
        c.sql(QStringLiteral(" and (CAUnitNo in (select CustNo from TAD006 where EmpNo in ("));
        appendValues(c, listedEmployees());
        c.sql(QStringLiteral(")) ") + CustomerTypes + QStringLiteral(")"));
        return;
    }
    const TSqlCondition emps = m_empNav->GetCondition();
    c.sql(QStringLiteral(" and (")).statement(emps.Text(), emps.Params()).sql(QStringLiteral(")"));
}

void TTAF071_CustForm::appendTradeCondition(TSqlCondition& c) const
{
    const double from = numberOf(SpinEditFrom), to = numberOf(SpinEditTo);
    const bool timed = !dtFrom->isEmpty() || !dtTo->isEmpty();
    const bool amounts = from != 0 || to != 0;
    if (!timed && !amounts) return;
    // A trade range cannot be met without the tables the totals come from, so the list is made
    // empty instead of sending a statement that would fail.
    if (!TCustomerTradeQuery::HasSalesTables(const_cast<TTAF071_CustForm*>(this)->DataModule()->DBConn)) {
        c.sql(QStringLiteral(" and 1=2"));
        return;
    }
    TSqlCondition days;
    // appendDays begins its parts with "and", so something must stand before them even when both
    // dates are empty.
    days.sql(QStringLiteral("1=1"));
    appendDays(days, QStringLiteral("H.OperationDt"), dtFrom, dtTo);
    c.sql(QStringLiteral(" and CAUnitNo in (select CAUnitNo from ("));
    // The days go into the totals and not beside them, so the amounts below are compared with the
    // sums of those days alone.
    TCustomerTradeQuery::AppendSalesTotals(c, days);
    c.sql(QStringLiteral(") TradeSums where 1=1"));
    if (amounts) {
        // The lower bound is sent even when its box is empty: an upper bound of 500 alone gives
        // JYSum >= 0 and JYSum <= 500, which leaves out negative totals. A lower bound alone
        // leaves the top open.
        c.sql(QStringLiteral(" and JYSum >= ")).value(Variant(Currency::fromDouble(from)));
        if (to != 0) c.sql(QStringLiteral(" and JYSum <= ")).value(Variant(Currency::fromDouble(to)));
    }
    c.sql(QStringLiteral(")"));
}

void TTAF071_CustForm::appendDebtCondition(TSqlCondition& c) const
{
    const double from = numberOf(QkFrom), to = numberOf(QkTo);
    if (from == 0 && to == 0) return;
    // Each sum counts with its Orientation, so 500 with 1 and 200 with -1 make a debt of 300.
    // Customers without an open entry form no group and are not found, even by a range that begins
    // at 0.
    c.sql(QStringLiteral(" and CAUnitNo in (select SquareManNo from TCC010 where SquareManTypeNo = 'WLDW' and COALESCE(MoneyVerifyNo, '0') "
                         "not in (select MoneyVerifyNo from TCC009 where BlStateMark = 1) group by SquareManNo having "
                         "SUM(COALESCE(Orientation, 0) * COALESCE([Sum], 0)) >= "))
        .value(Variant(Currency::fromDouble(from)));
    if (to != 0) c.sql(QStringLiteral(" and SUM(COALESCE(Orientation, 0) * COALESCE([Sum], 0)) <= ")).value(Variant(Currency::fromDouble(to)));
    c.sql(QStringLiteral(")"));
}

void TTAF071_CustForm::appendRelatedConditions(TSqlCondition& c) const
{
    const auto related = [&c](int choice, const char* table, const TDateEdit* from, const TDateEdit* to) {
        if (choice == 0) return;
        // The test for null matters for "not in": one null among the numbers would make it true
        // for no customer.
        c.sql(QStringLiteral(" and CAUnitNo %1 (select CustNo from %2 where CustNo is not null")
                  .arg(choice == 1 ? QStringLiteral("in") : QStringLiteral("not in"), QLatin1String(table)));
        // The days count only for 存在, and only where date boxes are passed: departments and
        // persons pass none.
        if (choice == 1 && from && to) appendDays(c, QStringLiteral("RegDt"), from, to);
        c.sql(QStringLiteral(")"));
    };
    related(choiceOf(CustDeptNo), "TAD003", nullptr, nullptr);
    related(choiceOf(CustMan), "TAD007", nullptr, nullptr);
    related(choiceOf(CustInfo), "TAD035", CustInfoFrom, CustInfoTo);
    related(choiceOf(CustEvent), "TBD006", CustEventFrom, CustEventTo);
}

TSqlCondition TTAF071_CustForm::GetQueryCondition() const
{
    TSqlCondition c;
    // Each part that follows begins with "and", so there must be a condition before the first one.
    c.sql(QStringLiteral("1=1"));
    // The number must match exactly, while the two names below are searched by a part of them.
    if (const QString no = wwDBEdit9->text().trimmed(); !no.isEmpty()) c.sql(QStringLiteral(" and CAUnitNo = ")).value(Variant(no));
    appendContains(c, QStringLiteral("CAUnitCode"), wwDBEdit10->text());
    appendContains(c, QStringLiteral("CAUnitNm"), wwDBEdit11->text());
    appendClassCondition(c);
    appendEmployeeCondition(c);
    const int trade = choiceOf(TradeGroup);
    // The ranges also apply under 全部, so a filled-in range narrows the list without 存在 being
    // chosen.
    if (trade != 2) {
        appendTradeCondition(c);
        appendDebtCondition(c);
    }
    if (trade == 1) c.sql(QStringLiteral(" and CAUnitNo in (select CAUnitNo from TBC003 where CAUnitNo is not null)"));
    if (trade == 2) c.sql(QStringLiteral(" and CAUnitNo not in (select CAUnitNo from TBC003 where CAUnitNo is not null)"));
    appendRelatedConditions(c);
    // Added at the end in any case, because the tree conditions that carry it may be missing when
    // nothing is selected in them.
    c.sql(CustomerTypes);
    return c;
}

void TTAF071_CustForm::Requery()
{
    // The conditions and tree events may arrive before the first show or while the trees are being
    // set up; neither may read the list.
    if (m_querying || !m_shown) return;
    // The checks are dropped before reading, so a later drag does not carry customers that were
    // checked in the old list.
    if (RowSelect()) RowSelect()->UnselectAll();
    if (ReadListUnderCondition()) RefreshPanels();
}

void TTAF071_CustForm::actAssignExecute()
{
    // Turns dropping on employees on and off; AcceptsEmployeeDrop refuses while it is false. The
    // caption names what the next press does, so it reads 取消分配 while assigning is on.
    m_assign = !m_assign;
    const QString caption = m_assign ? QStringLiteral("取消分配") : QStringLiteral("客户分配");
    actAssign->setText(caption);
    BitBtn1->setText(caption);
}

// Checked rows come first; with none checked, the current row is dragged alone. An empty list
// gives no keys, and then eventFilter starts no drag.
QStringList TTAF071_CustForm::DraggedUnits() const
{
    QStringList keys;
    if (RowSelect()) RowSelect()->GetSelectedList(keys);
    if (keys.isEmpty() && datasetResult.Active() && !datasetResult.IsEmpty()) keys << currentUnit();
    return keys;
}

namespace {

// Climbs until a node has no parent. A negative node is returned unchanged, so the caller may pass
// "no node".
int rootOf(TDBTreeView* tree, int node)
{
    while (node >= 0 && tree->Nodes()[node].Parent >= 0) node = tree->Nodes()[node].Parent;
    return node;
}

} // namespace

// The target must lie in the same top-level tree as the selected class, because filing replaces
// the customer's class in that tree alone. A 未分类 node is refused: it is made by the tree's query
// and is no class of TAD011.
bool TTAF071_CustForm::AcceptsClassDrop(int node) const
{
    const int chosen = TreeView->SelectedNode();
    return node >= 0 && chosen >= 0 && mayAppend(m_panels[TAD010Panel].form) && rootOf(TreeView, node) == rootOf(TreeView, chosen) &&
           TreeView->Nodes()[node].ID != u"-3" && datasetResult.Active() && !datasetResult.IsEmpty();
}

// Needs the assign mode to be on, as well as the append right on the related persons' form. The
// two special nodes are refused because there is no employee to link.
bool TTAF071_CustForm::AcceptsEmployeeDrop(int node) const
{
    if (node < 0 || !m_assign || !mayAppend(m_panels[TAD006Panel].form) || !datasetResult.Active() || datasetResult.IsEmpty()) return false;
    const QString id = EmpTreeView->Nodes()[node].ID;
    return id != u"-1" && id != u"-2";
}

// Moves the units to the class of the node, all within one transaction: an error on the third of
// five leaves through the catch before the commit. Returns true only after the commit.
bool TTAF071_CustForm::FileUnderClass(int node, const QStringList& units)
{
    // The rule of the drop is tested again, since this can be called without a drag. Dropping on
    // the selected class is refused too, as it would move nothing.
    if (!AcceptsClassDrop(node) || node == TreeView->SelectedNode() || units.isEmpty()) return false;
    TADOConnection& connection = DataModule()->DBConn;
    const QString cls = TreeView->Nodes()[node].ID;
    const QString root = TreeView->Nodes()[rootOf(TreeView, TreeView->SelectedNode())].ID;
    try {
        TADOTransaction transaction(connection);
        OpenOperation(connection, TOperation::OfBill(ClassKind, 201, {}));
        auto path = bills::openRows(connection, QStringLiteral("SELECT ClsNoPath FROM TAD011 WHERE CustClsNo = :Root"),
                                    {{QStringLiteral("Root"), Variant(root)}});
        const QString rootPath = path->IsEmpty() ? QString() : fieldText(*path, QStringLiteral("ClsNoPath"));
        // Stops before anything is deleted. An empty path would make a prefix that fits the
        // classes of every tree, and the delete below would take the customer out of all of them.
        if (rootPath.isEmpty()) throw Exception(QStringLiteral("客户分类不存在"));
        for (const QString& unit : units) {
            // A customer keeps one class of each top-level tree.
            bills::execute(connection,
                           QStringLiteral("DELETE FROM TAD010 WHERE CustNo = :Unit AND CustClsNo IN (SELECT CustClsNo FROM TAD011 "
                                          "WHERE ClsNoPath LIKE :Root ESCAPE '\\')"),
                           {{QStringLiteral("Unit"), Variant(unit)}, {QStringLiteral("Root"), Variant(likePrefix(rootPath))}});
            // Drawn inside the loop because each new row needs its own BlNo.
            Variant number;
            TBillNumber(&connection, ClassKind, 1).GetSaveBillNo(1, number);
            bills::execute(connection, QStringLiteral("INSERT INTO TAD010 (BlNo, CustNo, CustClsNo) VALUES (:No, :Unit, :Class)"),
                           {{QStringLiteral("No"), number}, {QStringLiteral("Unit"), Variant(unit)}, {QStringLiteral("Class"), Variant(cls)}});
        }
        transaction.commit();
    } catch (const std::exception& e) {
        if (RowSelect()) RowSelect()->UnselectAll();
        MessageBox(this, QStringLiteral("数据修改错误，请重新操作！\r\n") + QString::fromUtf8(e.what()), QStringLiteral("信息"),
                   MB_OK | MB_ICONERROR);
        return false;
    }
    // After the transaction's block has ended, so the list shows the classes just saved.
    Requery();
    MessageBox(this, QStringLiteral("设置成功！"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
    return true;
}

// Returns the number of links reported as added, and 0 when the drop is refused or the save fails.
// When no link was new the list is still read again, but no message is shown.
int TTAF071_CustForm::AssignToEmployee(int node, const QStringList& units)
{
    if (!AcceptsEmployeeDrop(node) || units.isEmpty()) return 0;
    int added = 0;
    try {
        added = TTAD006Rule::LinkUnits(DataModule()->DBConn, EmpTreeView->Nodes()[node].ID, units, DataModule()->LoginInfo.HandlerNo.trimmed());
    } catch (const std::exception& e) {
        if (RowSelect()) RowSelect()->UnselectAll();
        MessageBox(this, QStringLiteral("数据修改错误，请重新操作！\r\n") + QString::fromUtf8(e.what()), QStringLiteral("信息"),
                   MB_OK | MB_ICONERROR);
        return 0;
    }
    Requery();
    if (added > 0)
        MessageBox(this, QStringLiteral("设置成功！共分配%1个客户。").arg(added), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
    return added;
}

// Starts the drag at the grid and handles hovering and dropping at the two trees; other events go
// on to the base class.
bool TTAF071_CustForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ResultGrid()->viewport() && event->type() == QEvent::MouseMove) {
        auto* move = static_cast<QMouseEvent*>(event);
        // One of the two rights is enough to start. Which tree may take the rows is decided while
        // hovering, by the Accepts methods.
        if ((move->buttons() & Qt::LeftButton) && (mayAppend(m_panels[TAD010Panel].form) || mayAppend(m_panels[TAD006Panel].form)) &&
            !DraggedUnits().isEmpty()) {
            auto* drag = new QDrag(this);
            auto* mime = new QMimeData;
            mime->setData(UnitsMime, DraggedUnits().join(u',').toUtf8());
            drag->setMimeData(mime);
            // exec returns when the drag has ended, so a drop on one of the trees has been handled
            // by then. Returning true keeps this mouse move from the grid.
            drag->exec(Qt::CopyAction);
            return true;
        }
    }
    for (TDBTreeView* tree : {TreeView, EmpTreeView}) {
        if (watched != tree->viewport()) continue;
        const auto nodeAt = [tree](const QPoint& at) { return tree->treeModel()->nodeOf(tree->indexAt(at)); };
        if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
            auto* over = static_cast<QDragMoveEvent*>(event);
            const int node = nodeAt(over->position().toPoint());
            // The class tree and the employee tree follow different rules, so the node is tested
            // by the method of the tree under the mouse.
            const bool takes = over->mimeData()->hasFormat(UnitsMime) &&
                               (tree == TreeView ? AcceptsClassDrop(node) : AcceptsEmployeeDrop(node));
            if (takes) over->acceptProposedAction();
            else over->ignore();
            // A pause over a folded class with sub-classes opens it.
            if (tree == TreeView) {
                // Only a node that has children and is closed can be opened by waiting, so leaves
                // and open classes stop the timer.
                const bool folded = node >= 0 && !TreeView->Nodes()[node].Children.empty() &&
                                    !TreeView->isExpanded(TreeView->treeModel()->indexOf(node));
                if (!folded) m_openTimer.stop();
                else if (node != m_openNode || !m_openTimer.isActive()) m_openTimer.start();
                m_openNode = folded ? node : -1;
            }
            return true;
        }
        // Leaving the tree during the pause must not open a class afterwards.
        if (event->type() == QEvent::DragLeave) m_openTimer.stop();
        if (event->type() == QEvent::Drop) {
            m_openTimer.stop();
            auto* drop = static_cast<QDropEvent*>(event);
            // Undoes the join made at the start of the drag. Data without unit numbers gives an
            // empty list, which both handlers refuse.
            const QStringList units = QString::fromUtf8(drop->mimeData()->data(UnitsMime)).split(u',', Qt::SkipEmptyParts);
            const int node = nodeAt(drop->position().toPoint());
            if (tree == TreeView) FileUnderClass(node, units);
            else AssignToEmployee(node, units);
            drop->acceptProposedAction();
            return true;
        }
    }
    return TvqBaseCustomizeTableForm::eventFilter(watched, event);
}

void TTAF071_CustForm::SetFormState(uint8_t state)
{
    // The base goes first, because it may show actions again for the new state; hiding them before
    // it could be undone.
    TvqBaseCustomizeTableForm::SetFormState(state);
    for (const char* name : {"actAppend", "actAppendButton", "actDelete", "actEdit", "actSetStart", "actSetStop"})
        if (TAction* a = Action(QLatin1String(name))) a->setVisible(false);
    // The navigations do not exist until the first show, and the state can be set earlier.
    for (TTreeNavigation* n : {m_classNav.get(), m_deptNav.get(), m_empNav.get()})
        if (n) n->SetFormState(state);
}

void TTAF071_CustForm::DataSetOpened(TDataSet& dataSet)
{
    TvqBaseCustomizeTableForm::DataSetOpened(dataSet);
    // Only the master is handled here; the list gets its labels in listOpened.
    if (&dataSet == &datasetMaster) SetDisplayLabels(dataSet, QStringLiteral("VAF071"));
}

// Runs at each opening of the list and leaves only the fields named below visible; the result mark
// must stay among them to be seen.
void TTAF071_CustForm::listOpened(TDataSet& dataSet)
{
    SetDisplayLabels(dataSet, QStringLiteral("VAF071"));
    static const QStringList shown = {QStringLiteral("CAUnitNo"),      QStringLiteral("CAUnitNm"),       QStringLiteral("CAUnitCode"),
                                      QStringLiteral("CreditSumLimit"), QStringLiteral("Start1Dt"),      QStringLiteral("StopUseDt"),
                                      QStringLiteral("StopUseState"),   QStringLiteral("AutoVerifyMark"), QStringLiteral("ContactMan"),
                                      QStringLiteral("ContactTEL"),     QStringLiteral("Mobile"),        QStringLiteral("ReceiveGoodsAddress"),
                                      QStringLiteral("PostalNo"),       ResultMarkField};
    for (int i = 0; i < dataSet.FieldCount(); ++i) {
        const QString name = dataSet.Fields(i).FieldName();
        if (shown.contains(name, Qt::CaseInsensitive)) continue;
        dataSet.Fields(i).SetVisible(false);
        // The grid column is hidden as well as the field, and is looked up by name because a field
        // need not have a column.
        if (TColumn* column = ResultGrid()->Columns().FindColumnByField(name)) column->SetVisible(false);
    }
}

} // namespace orvia::modules::customers
