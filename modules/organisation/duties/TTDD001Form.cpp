/*
 * Manages tasks issued on duties: a left panel of mode, duty tree, person and days narrows the
 * list, and the base form edits the chosen task. The panel's state sits in m_mode, m_person and
 * m_node; the setters change it, rebuild the tree where needed and run Query with
 * GetQueryCondition. The duty's registered holder is read from the database, both to fill the
 * person in charge and to feed the rule's range check. Sending a message and finishing a task
 * start from the current list row, and RefreshActionStates switches their actions to suit it.
 */
#include "modules/organisation/duties/TTDD001Form.h"
#include "framework/forms/PlaceBesideList.h"

#include "modules/organisation/KeyTree.h"
#include "modules/organisation/duties/TSendMessDialog.h"
#include "modules/organisation/duties/TTDD001Rule.h"
#include "framework/controls/lookup/TvqDBLookUpComboBox2.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/datamodules/Permission.h"
#include "framework/data/datamodules/TvqDM.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/ui/Action.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/MessageBox.h"

#include <QButtonGroup>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace orvia::modules::organisation {

// The tasks are stored in TDF003, which also supplies the sequence key, while the bill kind TDD001
// sets this form's bills apart.
TBillFormDescriptor TTDD001Form::Describe()
{
    TBillFormDescriptor d;
    d.SequenceKey = QStringLiteral("TDF003");
    d.Rule = RuleOf<TTDD001Rule>();
    d.BillKind = QStringLiteral("TDD001");
    d.KeyField = d.BillNoField = QStringLiteral("TaskNo");
    d.Master = {QStringLiteral("TDF003"), QStringLiteral("SELECT * FROM TDF003"),
                QStringLiteral("TaskNo,ProjNo,OrderManNo,OrderTime,DemandCompDt,DemandCompTime,TakeOnManNo,TaskExp,RegTime,RegManNo,"
                               "PlanStartDt,PlanStartTime,PlanEndDt,PlanEndTime,TaskState,DutyNo,FinishCircs"),
                QStringLiteral("TaskNo")};
    // Tasks without a duty are kept out of this list by the view's condition.
    d.Result = {QStringLiteral("VDF003"), QStringLiteral("SELECT * FROM VDF003 WHERE DutyNo IS NOT NULL"), {}, QStringLiteral("TaskNo")};
    d.Lookups.push_back({QStringLiteral("DutyNo"), QStringLiteral("TAX040_DutyMan")});
    d.Lookups.push_back({QStringLiteral("TakeOnManNo"), QStringLiteral("TAF074_All")});
    d.Lookups.push_back({QStringLiteral("OrderManNo"), QStringLiteral("TAF074")});
    return d;
}

namespace {

// Drops the class nodes below `item` that lead to no duty; true when `item` keeps one.
bool pruneToDuties(QTreeWidgetItem* item)
{
    // Children are handled before their parent, so a class survives if a duty stands at any depth
    // below it. The loop runs backwards because taking out a child shifts the indexes after it.
    bool any = false;
    for (int i = item->childCount() - 1; i >= 0; --i) {
        QTreeWidgetItem* child = item->child(i);
        // Duty keys carry a leading 0 that fillTree puts before DutyNo: duty 15 has the key 015.
        // This prefix tells duties from classes here and in SelectNode.
        const bool duty = child->data(0, KeyRole).toString().startsWith(u'0');
        // takeChild hands the node over to the caller, so it must be deleted here; its remaining
        // children go with it.
        if (duty || pruneToDuties(child)) any = true;
        else delete item->takeChild(i);
    }
    return any;
}

// Turns a calendar day into a value without a time of day, for use as a bound on OrderTime.
Variant dayOf(const QDate& d) { return Variant(DateTime::fromDate(d.year(), d.month(), d.day())); }

} // namespace

TTDD001Form::TTDD001Form(QWidget* parent) : TvqBaseCustomizeTableForm(Describe(), parent)
{
    setObjectName(QStringLiteral("TDD001Form"));
    setWindowTitle(QStringLiteral("职责管理单"));
    MasterLookup(QStringLiteral("DutyNo"), QStringLiteral("TAX040_DutyMan"), QStringLiteral("职责名称"));
    // The person in charge cannot be chosen by hand, because InitNewRecord and CheckBeforePost
    // derive him from the duty.
    MasterLookup(QStringLiteral("TakeOnManNo"), QStringLiteral("TAF074_All"), QStringLiteral("承担人"))->setEnabled(false);
    MasterEdit(QStringLiteral("TaskExp"), QStringLiteral("任务说明"));
    auto* panel = static_cast<QFormLayout*>(panSingleTable()->layout());
    const auto date = [&](const char* field, const QString& caption) {
        auto* edit = new TDBDateEdit(panSingleTable());
        edit->setObjectName(QStringLiteral("dtp") + QString::fromLatin1(field));
        edit->setDataSource(DataSourceMaster());
        edit->setDataField(QString::fromLatin1(field));
        panel->addRow(caption, edit);
    };
    date("DemandCompDt", QStringLiteral("要求完成时间:"));
    date("PlanStartDt", QStringLiteral("计划开始时间:"));
    date("PlanEndDt", QStringLiteral("计划结束时间:"));
    // The issuer's lookup is kept in a member because ApplyDepartmentFilter narrows it later.
    m_issuer = MasterLookup(QStringLiteral("OrderManNo"), QStringLiteral("TAF074"), QStringLiteral("下达人"));
    date("OrderTime", QStringLiteral("下达时间:"));
    MasterLookup(QStringLiteral("RegManNo"), QStringLiteral("TAF074_All"), QStringLiteral("登记人"))->setEnabled(false);

    // The left panel: the view's mode, the duty tree, the person and the days of issue.
    auto* left = new QWidget(this);
    left->setObjectName(QStringLiteral("LeftPanel"));
    left->setMaximumWidth(230);
    auto* column = new QVBoxLayout(left);
    column->setContentsMargins(0, 0, 0, 0);
    ModeGroup = new QButtonGroup(left);
    auto* modes = new QHBoxLayout;
    for (const auto& [text, id] : {std::pair{"查看提交人", 0}, {"查看负责人", 1}}) {
        auto* b = new QRadioButton(QString::fromUtf8(text), left);
        // The ids matter: 0 stands for the issuer's view and 1 for the holder's view, and SetMode
        // and the click handler use the same numbers.
        ModeGroup->addButton(b, id);
        modes->addWidget(b);
    }
    ModeGroup->button(0)->setChecked(true);
    column->addLayout(modes);
    auto* send = new QPushButton(QStringLiteral("发送信息"), left);
    send->setObjectName(QStringLiteral("BitBtnSendMess"));
    column->addWidget(send);
    TreeView = new QTreeWidget(left);
    TreeView->setObjectName(QStringLiteral("TreeView"));
    TreeView->setHeaderHidden(true);
    column->addWidget(TreeView, 1);
    EmpNoInfoMemo = new QPlainTextEdit(left);
    EmpNoInfoMemo->setObjectName(QStringLiteral("EmpNoInfoMemo"));
    EmpNoInfoMemo->setReadOnly(true);
    // The memo starts folded to height 0; SelectNode opens it when a duty is chosen and folds it
    // again for a class or the root.
    EmpNoInfoMemo->setFixedHeight(0);
    column->addWidget(EmpNoInfoMemo);
    auto* personCaption = new QLabel(QStringLiteral("提交人:"), left);
    column->addWidget(personCaption);
    ManNo = new TvqLookUpComboBox2(left);
    ManNo->setObjectName(QStringLiteral("ManNo"));
    ManNo->setDispatchCode(QStringLiteral("TAF074_2_QUERY"));
    column->addWidget(ManNo);
    column->addWidget(new QLabel(QStringLiteral("提交时间:"), left));
    const auto picker = [&](const char* name) {
        auto* p = new QDateEdit(left);
        p->setObjectName(QString::fromLatin1(name));
        p->setCalendarPopup(true);
        p->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        column->addWidget(p);
        return p;
    };
    DateTimeFrom = picker("DateTimeFrom");
    column->addWidget(new QLabel(QStringLiteral("到"), left));
    DateTimeTo = picker("DateTimeTo");
    PlaceBesideList(ClientArea(), left, 230, QStringLiteral("splitLeft"));

    // idClicked answers to clicks and not to setChecked, so SetMode can check the button itself
    // without being called again.
    connect(ModeGroup, &QButtonGroup::idClicked, this, [this, personCaption](int id) {
        personCaption->setText(id == 1 ? QStringLiteral("负责人:") : QStringLiteral("提交人:"));
        SetMode(id == 1 ? QStringLiteral("duty") : QStringLiteral("refer"));
    });
    connect(ManNo, &TvqLookUpComboBox2::VQOnChange, this, [this] { SetPerson(ManNo->Value()); });
    // itemClicked comes from the user's click alone, so the setCurrentItem in fillTree does not
    // start another query.
    connect(TreeView, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item, int) { SelectNode(item ? item->data(0, KeyRole).toString() : QStringLiteral("-1")); });
    for (QDateEdit* p : {DateTimeFrom, DateTimeTo})
        connect(p, &QDateEdit::editingFinished, this, [this] {
            // A reversed range is ignored and the list keeps its last result; equal days are valid
            // and cover one day.
            if (DateTimeTo->date() >= DateTimeFrom->date()) Query(GetQueryCondition().LiteralText());
        });
    // What may be done depends on the current task, so the actions are worked out again on each
    // move in the list.
    datasetResult.AfterScroll.add([this](TDataSet&) { RefreshActionStates(); });

    TAction* finish = ActionList()->addAction(QStringLiteral("ActOk"), QStringLiteral("完结"));
    finish->OnExecute = [this](TAction*) { FinishTask(); };
    TAction* sendAction = ActionList()->addAction(QStringLiteral("ActSendMess"), QStringLiteral("发送信息"));
    sendAction->OnExecute = [this](TAction*) { SendMessage(); };
    connect(send, &QPushButton::clicked, this, [sendAction] { sendAction->Execute(); });
    // The push button copies the action's enabled state, so RefreshActionStates need only set the
    // action.
    connect(sendAction, &QAction::changed, send, [send, sendAction] { send->setEnabled(sendAction->isEnabled()); });
}

std::unique_ptr<TRule> TTDD001Form::CreateRule()
{
    auto rule = TvqBaseCustomizeTableForm::CreateRule();
    // The cast holds because Describe names TTDD001Rule as the rule. The callbacks capture this
    // form, so the rule must not call them after the form is gone.
    static_cast<TTDD001Rule&>(*rule).SessionOperator = [this] { return operatorEmp(); };
    static_cast<TTDD001Rule&>(*rule).HolderCheckParams = [this](TRule& r) { SetHolderCheckParams(r); };
    return rule;
}

// Without a data module the operator is an empty string, which the callers must expect.
QString TTDD001Form::operatorEmp() const { return DataModule() ? DataModule()->LoginInfo.HandlerNo.trimmed() : QString(); }

void TTDD001Form::FormShow()
{
    TvqBaseCustomizeTableForm::FormShow();
    // The operator's tasks of the last month.
    const QDate today = GetServerDateTime(&DataModule()->DBConn).date();
    {
        // Signals are held back while the fields are filled, so that a change of person cannot
        // start SetPerson and its query before the node and the tree are ready.
        const QSignalBlocker a(DateTimeFrom), b(DateTimeTo), c(ManNo);
        DateTimeFrom->setDate(today.addMonths(-1));
        DateTimeTo->setDate(today);
        // Opened for a certain duty, the form shows that duty's tasks whoever issued them, so the
        // person stays empty. Otherwise it starts with the operator's own.
        m_person = InitialDuty.isEmpty() ? operatorEmp() : QString();
        ManNo->SetValue(m_person);
        if (!InitialDuty.isEmpty()) m_node = u'0' + InitialDuty;
    }
    fillTree();
    ApplyDepartmentFilter();
    if (!datasetResult.Active()) Query(GetQueryCondition().LiteralText());
}

QString TTDD001Form::DepartmentFilter()
{
    TvqDM* dm = DataModule();
    // An empty result means no filter. Login 1 gets it without the permission list being asked.
    if (!dm || !dm->Permission || dm->LoginInfo.LoginID == 1) return {};
    TDataSet depts;
    if (dm->Permission->GetDeptList(ObjectNo, 202, depts)) return {};
    QStringList terms;
    // Blank numbers are skipped and the rest are quoted and joined with or: departments 10 and 20
    // give two DeptNo comparisons, and either one lets a person through.
    for (depts.First(); !depts.Eof(); depts.Next())
        if (const QString d = depts.Fields(0).AsString().trimmed(); !d.isEmpty()) terms << QStringLiteral("DeptNo = %1").arg(sql::quotedLiteral(d));
    return terms.join(QStringLiteral(" or "));
}

void TTDD001Form::ApplyDepartmentFilter()
{
    // The persons of the departments the operator may see; none restricted: everyone.
    const QString filter = DepartmentFilter();
    // The same filter serves the left panel's person and the master panel's issuer. With an empty
    // text filtering is switched off instead of being run on an empty expression.
    ManNo->setFilter(filter);
    ManNo->setFiltered(!filter.isEmpty());
    if (m_issuer) {
        m_issuer->SetFilter(filter);
        m_issuer->SetFiltered(!filter.isEmpty());
    }
}

void TTDD001Form::SetMode(const QString& mode)
{
    // Whatever is not "duty" counts as "refer", so m_mode holds one of two values and the later
    // comparisons need no third case.
    m_mode = mode == u"duty" ? QStringLiteral("duty") : QStringLiteral("refer");
    ModeGroup->button(m_mode == u"duty" ? 1 : 0)->setChecked(true);
    // The old node may be missing from the new tree, so the choice goes back to the root before
    // the tree is filled and the list is read.
    m_node = QStringLiteral("-1");
    fillTree();
    Query(GetQueryCondition().LiteralText());
}

void TTDD001Form::SetPerson(const QString& empNo)
{
    // The lookup's -1 means no person and becomes an empty string, for which GetQueryCondition
    // leaves the person out.
    m_person = empNo.trimmed() == u"-1" ? QString() : empNo.trimmed();
    if (ManNo->Value() != m_person) {
        // The lookup's change signal leads back to this method, so it is blocked while the value
        // is written.
        const QSignalBlocker quiet(ManNo);
        ManNo->SetValue(m_person);
    }
    // In duty mode the tree holds the person's own duties and must be rebuilt for the new one. In
    // refer mode the tree does not depend on him, and the chosen node stays.
    if (m_mode == u"duty") {
        m_node = QStringLiteral("-1");
        fillTree();
    }
    Query(GetQueryCondition().LiteralText());
}

// Accepts a class key, a duty key with its leading 0, or -1 for the root; an empty key counts as
// the root.
bool TTDD001Form::SelectNode(const QString& nodeNo)
{
    m_node = nodeNo.isEmpty() ? QStringLiteral("-1") : nodeNo;
    if (m_node.startsWith(u'0')) {
        // The prefix is cut off before the lookup: node 015 asks for duty 15. The call fills the
        // memo and also returns the holder's details.
        m_holder = FillDutyHolderMemo(m_node.mid(1));
        EmpNoInfoMemo->setFixedHeight(215);
    } else {
        m_holder.clear();
        EmpNoInfoMemo->setFixedHeight(0);
    }
    Query(GetQueryCondition().LiteralText());
    return true;
}

void TTDD001Form::fillTree()
{
    TADOConnection& c = DataModule()->DBConn;
    const bool mine = m_mode == u"duty";
    // In duty mode the duties are limited to those registered to the person in TAX042. The classes
    // are still read whole, and pruneToDuties then removes the branches left without a duty.
    const QString his = mine ? QStringLiteral(" AND DutyNo IN (SELECT DutyNo FROM TAX042 WHERE EmpNo = %1)").arg(sql::quotedLiteral(m_person))
                             : QString();
    // Classes in path order first, so that every duty finds its class.
    const QString rows = QStringLiteral("SELECT K, N, P FROM (SELECT DutyClsNo AS K, DutyClsName AS N, ParentDutyClsNo AS P, 0 AS S, NoPath AS O "
                                        "FROM TAX041 WHERE StopUseState = 1 UNION ALL SELECT '0' + DutyNo, DutyName, DutyClsNo, 1, DutyCode "
                                        "FROM TAX040 WHERE StopUseState = 1%1) T ORDER BY S, O")
                             .arg(his);
    // S sorts the classes (0) before the duties (1); O then orders classes by NoPath and duties by
    // DutyCode.
    QTreeWidgetItem* top = FillKeyTree(TreeView, c, rows, QStringLiteral("全部职责"));
    // Pruning is done in duty mode alone, so refer mode also shows classes that have no duty. If
    // nothing is left, the root's caption says so.
    if (mine && !pruneToDuties(top)) top->setText(0, QStringLiteral("无职责"));
    TreeView->setCurrentItem(top);
}

// Fixed text goes in through sql and the inputs through value, and this split should be kept when
// conditions are added. Callers turn the result into text with LiteralText.
TSqlCondition TTDD001Form::GetQueryCondition() const
{
    TSqlCondition c;
    // The constant first term lets the later parts start with AND whether or not a person is set.
    c.sql(QStringLiteral("1=1"));
    // The mode decides which column the person is compared with: the duty's holder or the task's
    // issuer.
    if (!m_person.isEmpty()) c.sql(m_mode == u"duty" ? QStringLiteral(" AND DutyManNo = ") : QStringLiteral(" AND OrderManNo = ")).value(m_person);
    // From the first day's start to before the day after the last.
    c.sql(QStringLiteral(" AND OrderTime >= ")).value(dayOf(DateTimeFrom->date()));
    // The upper bound is the next day and is exclusive. With the 30th as last day the limit is the
    // start of the 31st, so a task issued on the 30th at 18:00 is included.
    c.sql(QStringLiteral(" AND OrderTime < ")).value(dayOf(DateTimeTo->date().addDays(1)));
    // The slashes on both sides make the match a whole path step: node 015 looks for /015/ and
    // does not find /0150/. A class thus brings in the tasks of the duties below it, and -1 adds
    // no condition.
    if (m_node != u"-1") c.sql(QStringLiteral(" AND NoPath LIKE ")).value(Variant(QString(QStringLiteral("%/") + m_node + u'/' + u'%')));
    return c;
}

// Shows a duty's description, holder and communication registrations in the memo, and returns the
// holder as employee number, name, department and company number, in that order.
// SetHolderCheckParams reads the list by position. The list is empty for an unknown duty or one
// without a holder.
QStringList TTDD001Form::FillDutyHolderMemo(const QString& dutyNo)
{
    EmpNoInfoMemo->clear();
    // The outer joins keep the duty's row when nobody holds it, so the description can still be
    // shown.
    auto rows = bills::openRows(
        DataModule()->DBConn,
        QStringLiteral("SELECT D.DutyDescr, H.EmpNo, H.EmpNm, H.MessageClsName, H.MessageReg, E.ComNo, L.DeptNo FROM TAX040 D "
                       "LEFT OUTER JOIN VAX042 H ON H.DutyNo = D.DutyNo LEFT OUTER JOIN VAF074 E ON E.EmpNo = H.EmpNo "
                       "LEFT OUTER JOIN (SELECT EmpNo, DeptNo FROM TAF183 WHERE StopUseState = 1 AND DeptNo IN "
                       "(SELECT DeptNo FROM TAF066 WHERE StopUseState = 1)) L ON L.EmpNo = H.EmpNo WHERE D.DutyNo = :Duty"),
        {{QStringLiteral("Duty"), Variant(dutyNo)}});
    // The memo was cleared before the query, so an unknown duty leaves it blank and not with the
    // previous duty's text.
    if (rows->IsEmpty()) return {};
    const auto field = [&](int i) { return rows->Fields(i).AsString().trimmed(); };
    // Description and holder are taken from the first row, and the loop then adds a line for each
    // row that names a communication kind.
    QStringList lines = {QStringLiteral("职责描述："), field(0), QStringLiteral("承担人："), field(2)};
    for (; !rows->Eof(); rows->Next())
        if (!field(3).isEmpty()) lines << field(3) + QStringLiteral("：") + field(4);
    // The field helper reads the current row, so the rows are rewound before the return value is
    // put together.
    rows->First();
    EmpNoInfoMemo->setPlainText(lines.join(u'\n'));
    return field(1).isEmpty() ? QStringList() : QStringList{field(1), field(2), field(6), field(5)};
}

// The rule calls this through the callback set in CreateRule. It reads the duty from the record
// being edited, not from the tree, and it refills the memo with that duty.
void TTDD001Form::SetHolderCheckParams(TRule& rule)
{
    const QString duty = datasetMaster.FieldByName(QStringLiteral("DutyNo")).AsString().trimmed();
    const QStringList holder = duty.isEmpty() ? QStringList() : FillDutyHolderMemo(duty);
    // A missing or blank part becomes an empty Variant, so a duty without a holder passes no
    // employee, department or company.
    const auto at = [&](int i) { return holder.size() > i && !holder[i].isEmpty() ? Variant(holder[i]) : Variant(); };
    rule.ComNo = at(3);
    rule.DeptNo = at(2);
    rule.EmpNo = at(0);
    // Customer and money play no part in these tasks and are emptied, so no earlier values stay in
    // the rule.
    rule.CustNo = Variant();
    rule.Money = Variant();
    rule.BillDatetime = datasetMaster.FieldByName(QStringLiteral("RegTime")).Value();
    // The super user's saves know no data range.
    rule.CheckConstrainFlag = DataModule() && DataModule()->LoginInfo.LoginID != 1;
}

// Returns the employee registered for the duty, or an empty string if the duty is empty or has no
// registration.
QString TTDD001Form::holderOf(const QString& dutyNo) const
{
    if (dutyNo.isEmpty()) return {};
    auto rows = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT EmpNo FROM TAX042 WHERE DutyNo = :Duty"),
                                {{QStringLiteral("Duty"), Variant(dutyNo)}});
    return rows->IsEmpty() ? QString() : rows->Fields(0).AsString().trimmed();
}

void TTDD001Form::InitNewRecord()
{
    TvqBaseCustomizeTableForm::InitNewRecord();
    // The server is asked once, so the order time, the registration time and the demanded day of a
    // new task agree.
    const DateTime now = GetServerDateTime(&DataModule()->DBConn);
    const auto set = [this](const char* field, const Variant& v) { datasetMaster.FieldByName(QString::fromLatin1(field)).SetValue(v); };
    set("OrderManNo", Variant(m_person.isEmpty() ? operatorEmp() : m_person));
    // A duty chosen in the tree is carried into the new task; a class or the root leaves the duty
    // open.
    const QString duty = m_node.startsWith(u'0') ? m_node.mid(1) : QString();
    if (!duty.isEmpty()) set("DutyNo", Variant(duty));
    set("OrderTime", Variant(now));
    set("TaskState", Variant(QStringLiteral("1")));
    set("RegTime", Variant(now));
    set("RegManNo", Variant(operatorEmp()));
    set("DemandCompDt", Variant(now.datePart()));
    // holderOf returns an empty string without a duty, so the person in charge is then left unset
    // until CheckBeforePost.
    if (const QString holder = holderOf(duty); !holder.isEmpty()) set("TakeOnManNo", Variant(holder));
}

bool TTDD001Form::CheckBeforePost()
{
    // The person in charge is the holder of the task's duty at the save.
    const QString duty = datasetMaster.FieldByName(QStringLiteral("DutyNo")).AsString().trimmed();
    // The holder is read again because the duty, or its registration, may have changed since the
    // record was opened.
    const QString holder = holderOf(duty);
    TField& inCharge = datasetMaster.FieldByName(QStringLiteral("TakeOnManNo"));
    // The field is written only if it differs, and is emptied if the duty has no holder. This
    // comes before the base check, which therefore sees the corrected person. Without a duty the
    // field is left alone.
    if (!duty.isEmpty() && inCharge.AsString().trimmed() != holder) inCharge.SetValue(holder.isEmpty() ? Variant() : Variant(holder));
    return TvqBaseCustomizeTableForm::CheckBeforePost();
}

void TTDD001Form::DataSetOpened(TDataSet& dataSet)
{
    TvqBaseCustomizeTableForm::DataSetOpened(dataSet);
    if (&dataSet == &datasetResult) SetDisplayLabels(dataSet, QStringLiteral("VDF003"));
    if (&dataSet == &datasetMaster) SetDisplayLabels(dataSet, QStringLiteral("TDF003"));
    // A newly opened list may be empty or start on another task, so the actions are set again.
    if (&dataSet == &datasetResult) RefreshActionStates();
}

void TTDD001Form::RefreshActionStates()
{
    TvqBaseCustomizeTableForm::RefreshActionStates();
    // Outside browsing the states set by the base class stand, so that an edit under way keeps its
    // own set of actions.
    if (GetFormState() != FormStates::Browse) return;
    const bool rows = datasetResult.Active() && !datasetResult.IsEmpty();
    const auto field = [this](const char* name) { return datasetResult.FieldByName(QString::fromLatin1(name)).AsString(); };
    // The row test comes first and stops the evaluation, so the fields of an empty list are not
    // read. The rule then decides from the operator, the issuer, the registrar and the state.
    const bool mine = rows && TTDD001Rule::MayChangeTask(operatorEmp(), field("OrderManNo"), field("RegManNo"), field("TaskState"));
    for (const char* name : {"actEdit", "actDelete", "ActOk"})
        if (TAction* a = Action(QString::fromLatin1(name))) a->setEnabled(mine);
    // A message needs a task in state 1 but not the operator's right to change it, so this test is
    // separate from the one above.
    if (TAction* send = Action(QStringLiteral("ActSendMess"))) send->setEnabled(rows && field("TaskState").trimmed() == u"1");
}

// Returns true only if the procedure answers 0; a refusal, a cancelled dialog, an exception or
// another answer gives false.
bool TTDD001Form::SendMessage()
{
    if (!datasetResult.Active() || datasetResult.IsEmpty()) return false;
    const auto field = [this](const char* name) { return datasetResult.FieldByName(QString::fromLatin1(name)).AsString().trimmed(); };
    if (field("TaskState") != u"1") return false;
    const QString holder = field("DutyManNo");
    // The message goes from the issuer to the duty's holder, so it is refused when both are the
    // same person.
    if (holder == field("OrderManNo")) {
        messageBox(this, QStringLiteral("不能给自已发送信息！"), captionError(), MB_OK | MB_ICONWARNING);
        return false;
    }
    // The dialog is created at the first use and kept as a child of the form; Prepare sets it up
    // again for each message.
    if (!m_sendDialog) m_sendDialog = new TSendMessDialog(this);
    m_sendDialog->setWindowFlags(Qt::Dialog);
    auto mobile = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT MessageReg FROM VAX017_MobileNo WHERE ManNo = :Man"),
                                  {{QStringLiteral("Man"), Variant(holder)}});
    m_sendDialog->Prepare(field("DutyManNm"), mobile->IsEmpty() ? QString() : mobile->Fields(0).AsString().trimmed(),
                          GetServerDateTime(&DataModule()->DBConn).toQDateTime());
    // A RunSendDialog callback, if set, replaces the modal dialog, so the sending can run without
    // a user.
    const bool ok = RunSendDialog ? RunSendDialog(*m_sendDialog) : m_sendDialog->ShowModal() == mrOk;
    if (!ok) return false;
    const bool note = m_sendDialog->ShortMessage();
    const QDate day = m_sendDialog->SendDate->date();
    const QTime time = m_sendDialog->SendTime->time();
    // Starts at -1, which is neither success nor the known failure 1, so an answer that cannot be
    // read ends in false without a message box.
    int answer = -1;
    try {
        // The receiver's prefix tells the kind of message: holder 07 is passed as *07 for a short
        // message and as #07 otherwise. Only a short message carries a day and a time, as two
        // separate values; otherwise both are 0.
        auto proc = bills::callProcedure(
            DataModule()->DBConn, QStringLiteral("RDA002_InterfaceSendMess;1"),
            {{QStringLiteral("@SendManNo"), Variant(field("OrderManNo"))},
             {QStringLiteral("@InfoText"), Variant(field("TaskExp"))},
             {QStringLiteral("@ReManList"), Variant(QString((note ? u'*' : u'#') + holder))},
             {QStringLiteral("@SendDate"), note ? Variant(DateTime::fromDate(day.year(), day.month(), day.day())) : Variant(0)},
             {QStringLiteral("@SendTime"), note ? Variant(DateTime::fromDayAndTime(0, time.hour(), time.minute(), time.second())) : Variant(0)},
             {QStringLiteral("@SendDateTime"), Variant(QString())},
             {QStringLiteral("@InfoNo"), Variant(QString())}});
        answer = proc->Parameters().ParamByName(QStringLiteral("@RETURN_VALUE")).Value.toIntOr(-1);
    } catch (const std::exception& e) {
        messageBox(this, QStringLiteral("信息发送失败，请刷新记录后重新发送！\r\n") + QString::fromUtf8(e.what()), QStringLiteral("信息"),
                   MB_OK | MB_ICONWARNING);
        return false;
    }
    if (answer == 0) messageBox(this, QStringLiteral("信息发送成功！"), QStringLiteral("信息"), MB_OK | MB_ICONINFORMATION);
    else if (answer == 1) messageBox(this, QStringLiteral("信息发送失败，请稍后重发！"), QStringLiteral("信息"), MB_OK | MB_ICONWARNING);
    return answer == 0;
}

// Finishes the current task by running the form's own edit and post actions. It returns true once
// the form is back in browsing, and false if the user cancels, editing does not start or the save
// does not go through.
bool TTDD001Form::FinishTask()
{
    if (!datasetResult.Active() || datasetResult.IsEmpty()) return false;
    QString note;
    const bool ok = RunFinishDialog ? RunFinishDialog(note)
                                    : [&] {
                                          bool accepted = false;
                                          note = QInputDialog::getText(this, QStringLiteral("完结任务"), QStringLiteral("完结情况:"),
                                                                       QLineEdit::Normal, QString(), &accepted);
                                          return accepted;
                                      }();
    if (!ok) return false;
    // The number is kept now because the list is read again below and its current row may change.
    const QString task = datasetResult.FieldByName(QStringLiteral("TaskNo")).AsString().trimmed();
    // Both tests are needed: the action may not run, or it may run without bringing the form into
    // the edit state.
    if (!Action(QStringLiteral("actEdit"))->Execute() || GetFormState() != FormStates::Edit) return false;
    if (datasetMaster.State() == dsBrowse) datasetMaster.Edit();
    // The note is cut to its first 250 characters; a longer one is shortened without a message.
    datasetMaster.FieldByName(QStringLiteral("FinishCircs")).SetValue(Variant(note.left(250)));
    datasetMaster.FieldByName(QStringLiteral("TaskState")).SetValue(Variant(QStringLiteral("2")));
    Action(QStringLiteral("actPost"))->Execute();
    // A form that has not returned to browsing still holds the unsaved change, so it is cancelled
    // and the task is not left half edited.
    if (GetFormState() != FormStates::Browse) {
        Action(QStringLiteral("actCancel"))->Execute();
        return false;
    }
    Query(GetQueryCondition().LiteralText());
    // The query does not filter by state, so the finished task can still be in the list, and the
    // cursor is put back on it.
    datasetResult.Locate(QStringLiteral("TaskNo"), Variant(task));
    return true;
}

} // namespace orvia::modules::organisation
