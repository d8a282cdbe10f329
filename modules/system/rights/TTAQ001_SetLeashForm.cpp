/*
 * Edits one set of restrictions (time, companies, departments, employees, business types, visible
 * fields) for the given operators and objects. Each Init variant runs prepare, which loads the
 * lists, sets up Rows and lets fillFromRow show the first pair in the controls; EnteredValues
 * reads the controls back. Save passes those values to SetLeash, or in apply mode writes them to
 * Rows through KeepEntered. m_apply and m_view must be set before prepare, because it and
 * lockChoices branch on them.
 */
#include "modules/system/rights/TTAQ001_SetLeashForm.h"

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/data/rights/TSqlCondition.h"
#include "modules/system/rights/ActionButton.h"
#include "platform/core/Exceptions.h"
#include "platform/core/BusinessClock.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/MessageBox.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QTextEdit>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

namespace orvia::modules::system {

namespace {

// The order must match the flags arrays in fillFromRow and EnteredValues: row 0 is Money and
// sumVisible, row 1 Num and numVisible, row 2 Cost and costVisible.
const char* const FieldRows[] = {"金额列", "数量列", "成本列"};

// Ids count up from 0 in caption order, so a caption's position must equal the constant the form
// uses with button() and checkedId(). The third caption of "TimeGroup" gets id 2 and the object
// name "TimeGroup2".
QButtonGroup* radios(QWidget* box, QVBoxLayout* layout, const char* name, std::initializer_list<const char*> captions)
{
    auto* group = new QButtonGroup(box);
    group->setObjectName(QString::fromLatin1(name));
    auto* row = new QHBoxLayout;
    int id = 0;
    for (const char* caption : captions) {
        auto* r = new QRadioButton(QString::fromUtf8(caption), box);
        r->setObjectName(QString::fromLatin1(name) + QString::number(id));
        group->addButton(r, id++);
        row->addWidget(r);
    }
    row->addStretch(1);
    layout->addLayout(row);
    return group;
}

// Splits a comma list into trimmed entries without blanks: " 12, ,7" gives "12" and "7". A blank
// list gives no entries, which callers take as nothing selected.
QStringList codes(const QString& list)
{
    QStringList out;
    for (const QString& c : list.split(u',', Qt::SkipEmptyParts))
        if (!c.trimmed().isEmpty()) out << c.trimmed();
    return out;
}

// "-1" every one, empty the operator's own, else the listed ones.
int scopeOf(const QString& list)
{
    // "-1" wins wherever it stands: "5,-1" is All, "5,7" is Chosen and an empty list is Own.
    const QStringList c = codes(list);
    if (c.contains(QStringLiteral("-1"))) return TTAQ001_SetLeashForm::All;
    return c.isEmpty() ? TTAQ001_SetLeashForm::Own : TTAQ001_SetLeashForm::Chosen;
}

void checkListed(QListWidget* list, const QStringList& keys)
{
    // Each item is set either way, so ticks from an earlier fill do not survive. Keys without an
    // item are ignored.
    for (int i = 0; i < list->count(); ++i)
        list->item(i)->setCheckState(keys.contains(list->item(i)->data(Qt::UserRole).toString(), Qt::CaseInsensitive) ? Qt::Checked
                                                                                                                     : Qt::Unchecked);
}

QStringList checkedKeys(const QListWidget* list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->checkState() == Qt::Checked) out << list->item(i)->data(Qt::UserRole).toString();
    return out;
}

// A ticked department stands for its subtree: the ones below it are not listed.
void checkedDepartments(const QTreeWidgetItem* item, QStringList& out)
{
    // Looks only below the given item, not at the item itself. With A and its child A1 both ticked
    // only A is listed; with A clear and A1 ticked, A1 is listed.
    for (int i = 0; i < item->childCount(); ++i) {
        const QTreeWidgetItem* child = item->child(i);
        if (child->checkState(0) == Qt::Checked) out << child->data(0, Qt::UserRole).toString();
        else checkedDepartments(child, out);
    }
}

// Turns the scope back into the text scopeOf reads: "-1" for All, nothing for Own. Chosen without
// a tick also gives an empty text, which reads back as Own.
QString listOf(const QButtonGroup* group, const QStringList& chosen)
{
    switch (group->checkedId()) {
    case TTAQ001_SetLeashForm::All: return QStringLiteral("-1");
    case TTAQ001_SetLeashForm::Chosen: return chosen.join(u',');
    default: return {};
    }
}

} // namespace

// Builds the controls with empty choice lists; the data arrives later through an Init variant.
// Other methods rely on the button ids, the tab positions and the object name PanTime set here.
TTAQ001_SetLeashForm::TTAQ001_SetLeashForm(QWidget* parent) : TvqRootForm(parent)
{
    setObjectName(QStringLiteral("TAQ001_SetLeashForm"));
    setCaption(QStringLiteral("约束设置窗"));
    resize(710, 520);
    auto* layout = new QVBoxLayout(this);
    MemoCaption = new QTextEdit(this);
    MemoCaption->setObjectName(QStringLiteral("MemoCaption"));
    MemoCaption->setReadOnly(true);
    MemoCaption->setFixedHeight(44);
    layout->addWidget(MemoCaption);
    auto* grid = new QGridLayout;
    auto box = [this](const char* name, const char* title) {
        auto* b = new QGroupBox(QString::fromUtf8(title), this);
        b->setObjectName(QString::fromLatin1(name));
        auto* l = new QVBoxLayout(b);
        return std::pair{b, l};
    };
    auto [time, timeLayout] = box("PanTime", "时间");
    TimeGroup = radios(time, timeLayout, "TimeGroup", {"无时间约束", "固定区间", "活动区间"});
    auto* dates = new QHBoxLayout;
    StartDt = new QDateEdit(BusinessClock::currentDate(), time);
    StartDt->setObjectName(QStringLiteral("StartDt"));
    EndDt = new QDateEdit(BusinessClock::currentDate(), time);
    EndDt->setObjectName(QStringLiteral("EndDt"));
    for (QDateEdit* d : {StartDt, EndDt}) {
        d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        d->setCalendarPopup(true);
    }
    MonthEdit = new QLineEdit(time);
    MonthEdit->setObjectName(QStringLiteral("MonthEdit"));
    // An empty text passes as well as one to three digits; KeepEntered stores an empty month as
    // null.
    MonthEdit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,3}")), MonthEdit));
    dates->addWidget(new QLabel(QStringLiteral("时间段:"), time));
    dates->addWidget(StartDt);
    dates->addWidget(new QLabel(QStringLiteral("到:"), time));
    dates->addWidget(EndDt);
    dates->addWidget(new QLabel(QStringLiteral("约束月:"), time));
    dates->addWidget(MonthEdit);
    timeLayout->addLayout(dates);
    timeLayout->addStretch(1);
    auto [com, comLayout] = box("PanCom", "公司");
    ComGroup = radios(com, comLayout, "ComGroup", {"全部公司", "所在公司", "特定公司"});
    GridCom = new QListWidget(com);
    GridCom->setObjectName(QStringLiteral("GridCom"));
    comLayout->addWidget(GridCom);
    auto [dept, deptLayout] = box("PanDept", "部门");
    DeptGroup = radios(dept, deptLayout, "DeptGroup", {"全部部门", "所在部门", "特定部门"});
    DeptTreeView = new QTreeWidget(dept);
    DeptTreeView->setObjectName(QStringLiteral("DeptTreeView"));
    DeptTreeView->setHeaderHidden(true);
    deptLayout->addWidget(DeptTreeView);
    auto [emp, empLayout] = box("PanEmp", "员工");
    EmpGroup = radios(emp, empLayout, "EmpGroup", {"全部员工", "本人", "特定员工"});
    GridEmp = new QListWidget(emp);
    GridEmp->setObjectName(QStringLiteral("GridEmp"));
    empLayout->addWidget(GridEmp);
    grid->addWidget(time, 0, 0);
    grid->addWidget(dept, 0, 1);
    grid->addWidget(com, 1, 0);
    grid->addWidget(emp, 1, 1);
    PageControlLeash = new QTabWidget(this);
    PageControlLeash->setObjectName(QStringLiteral("PageControlLeash"));
    auto* fixed = new QWidget(PageControlLeash);
    fixed->setObjectName(QStringLiteral("TabSheetFix"));
    fixed->setLayout(grid);
    PageControlLeash->addTab(fixed, QStringLiteral("固定约束"));
    PageExpandLeash = new QTabWidget(PageControlLeash);
    PageExpandLeash->setObjectName(QStringLiteral("SheetExpand"));
    PageControlLeash->addTab(PageExpandLeash, QStringLiteral("扩展约束"));
    GridOperationType = new QTreeWidget(PageExpandLeash);
    GridOperationType->setObjectName(QStringLiteral("GridOperationType"));
    GridOperationType->setRootIsDecorated(false);
    GridOperationType->setHeaderLabels({QStringLiteral(" "), QStringLiteral("对象"), QStringLiteral("编码"), QStringLiteral("助记码"),
                                        QStringLiteral("名称")});
    // The business types must stay tab 0 and the visible fields tab 1, because showExtendedPages
    // addresses them by index.
    PageExpandLeash->addTab(GridOperationType, QStringLiteral("业务类型"));
    GridField = new QListWidget(PageExpandLeash);
    GridField->setObjectName(QStringLiteral("GridField"));
    for (const char* f : FieldRows) {
        auto* item = new QListWidgetItem(QString::fromUtf8(f), GridField);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        // A ticked field is a visible one, so the starting state hides nothing.
        item->setCheckState(Qt::Checked);
    }
    PageExpandLeash->addTab(GridField, QStringLiteral("可见字段"));
    layout->addWidget(PageControlLeash, 1);

    m_actions = new TActionList(this, QStringLiteral("ActionList1"));
    ActSaveLeash = m_actions->addAction(QStringLiteral("ActSaveLeash"), QStringLiteral("约束确定"));
    ActSaveLeash->OnExecute = [this](TAction*) {
        // A declined or failed Save leaves the form open with the entries intact.
        if (Save()) setModalResult(mrOk);
    };
    TAction* cancel = m_actions->addAction(QStringLiteral("ActCancel"), QStringLiteral("取消"));
    cancel->OnExecute = [this](TAction*) {
        // The modal result is set before OnCancelled runs, so the callback already finds the form
        // cancelled.
        setModalResult(mrCancel);
        if (OnCancelled) OnCancelled();
    };
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (auto [action, name] : {std::pair{ActSaveLeash, "btnOK"}, {cancel, "BtnCancel"}}) {
        buttons->addWidget(ActionButton(this, action, QString::fromLatin1(name)));
    }
    layout->addLayout(buttons);
    // A change of choice signals twice, once for the button going off and once for the one going
    // on; testing on refreshes the scopes only for the latter.
    for (QButtonGroup* g : {TimeGroup, ComGroup, DeptGroup, EmpGroup})
        connect(g, &QButtonGroup::idToggled, this, [this](int, bool on) {
            if (on) showScopes();
        });
    // The connections must already exist here, so that these first checks also hide the lists and
    // disable the date and month inputs that do not apply.
    TimeGroup->button(NoTime)->setChecked(true);
    for (QButtonGroup* g : {ComGroup, DeptGroup, EmpGroup}) g->button(Own)->setChecked(true);
    Initialize();
}

TTAQ001_SetLeashForm::~TTAQ001_SetLeashForm() = default;

// Enables or shows the inputs belonging to the checked scopes. Inputs that are hidden or disabled
// keep their contents, but EnteredValues goes by the checked ids and leaves them out.
void TTAQ001_SetLeashForm::showScopes()
{
    const bool fixed = TimeGroup->checkedId() == FixedRange;
    StartDt->setEnabled(fixed);
    EndDt->setEnabled(fixed);
    MonthEdit->setEnabled(TimeGroup->checkedId() == MovingMonths);
    GridCom->setVisible(ComGroup->checkedId() == Chosen);
    DeptTreeView->setVisible(DeptGroup->checkedId() == Chosen);
    GridEmp->setVisible(EmpGroup->checkedId() == Chosen);
}

void TTAQ001_SetLeashForm::loadChoices()
{
    // Items are appended without clearing, so a second run would double them. Without a data
    // module the flag stays false and a later Init tries again.
    if (m_choicesRead || !DataModule()) return;
    TADOConnection& conn = DataModule()->DBConn;
    auto open = [&](TADODataSet& ds, const char* sql) {
        ds.SetConnection(&conn);
        ds.SetCommandText(QString::fromUtf8(sql));
        ds.Open();
    };
    auto text = [](TDataSet& ds, const char* f) { return ds.FieldByName(QString::fromLatin1(f)).AsString().trimmed(); };
    TADODataSet companies, depts, emps;
    open(companies, "SELECT ComNo, ComNm FROM TAF022 WHERE StopUseState = 1 ORDER BY ComNo");
    for (companies.First(); !companies.Eof(); companies.Next()) {
        auto* item = new QListWidgetItem(text(companies, "ComNm"), GridCom);
        item->setData(Qt::UserRole, text(companies, "ComNo"));
        item->setCheckState(Qt::Unchecked);
    }
    // Ordering by path puts a parent before its children, since its path is the beginning of
    // theirs; the lookup in byNo needs the parent's item to exist already.
    open(depts, "SELECT DeptNo, DeptNm, NoPath FROM TAF066 WHERE StopUseState = 1 ORDER BY NoPath");
    QHash<QString, QTreeWidgetItem*> byNo;
    for (depts.First(); !depts.Eof(); depts.Next()) {
        // The parent is the segment before the department's own in its path.
        const QStringList path = text(depts, "NoPath").split(u'/', Qt::SkipEmptyParts);
        // For "/1/12/125/" the segments are 1, 12 and 125, so the parent is 12. If that one was
        // not loaded, for example because it is not in use, the department goes to the top level.
        QTreeWidgetItem* parent = path.size() > 1 ? byNo.value(path.at(path.size() - 2)) : nullptr;
        auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(DeptTreeView);
        item->setText(0, text(depts, "DeptNm"));
        item->setData(0, Qt::UserRole, text(depts, "DeptNo"));
        item->setCheckState(0, Qt::Unchecked);
        byNo.insert(text(depts, "DeptNo"), item);
    }
    DeptTreeView->expandAll();
    open(emps, "SELECT EmpNo, EmpNm FROM TAF074 WHERE StopUseState = 1 ORDER BY EmpCode");
    for (emps.First(); !emps.Eof(); emps.Next()) {
        auto* item = new QListWidgetItem(text(emps, "EmpNm"), GridEmp);
        item->setData(Qt::UserRole, text(emps, "EmpNo"));
        item->setCheckState(Qt::Unchecked);
    }
    m_choicesRead = true;
}

// The business types of the chosen objects' bill kinds, in use.
void TTAQ001_SetLeashForm::loadOperationTypes()
{
    // These rows depend on the objects, so unlike the lists of loadChoices they are rebuilt on
    // each call.
    GridOperationType->clear();
    const QStringList objects = codes(m_objects);
    if (!DataModule() || objects.isEmpty()) return;
    QStringList numbers;
    // An entry that is not a number becomes 0, so the IN list holds nothing but integers.
    for (const QString& o : objects) numbers << QString::number(o.toInt());
    TSqlCondition q(QStringLiteral("Types"));
    // The test on TAS030.ObjectNo drops types without a matching bill kind, although the join
    // itself would keep them.
    q.sql(QStringLiteral("SELECT TAF080.OperationTypeNo AS ID, TAF080.OperationTypeCode AS Code, TAF080.OperationTypeName AS Name, "
                         "TAF080.BlKindNo, TAS030.BlKindName FROM TAF080 LEFT OUTER JOIN TAS030 ON TAF080.BlKindNo = "
                         "TAS030.BlKindNo WHERE TAF080.StopUseState = 1 AND TAS030.ObjectNo IN "))
        .valueList(numbers)
        .sql(QStringLiteral(" ORDER BY TAS030.ObjectNo, TAF080.OperationTypeNo"));
    TADODataSet rows;
    OpenSqlCondition(rows, DataModule()->DBConn, q);
    auto text = [&rows](const char* f) { return rows.FieldByName(QString::fromLatin1(f)).AsString().trimmed(); };
    for (rows.First(); !rows.Eof(); rows.Next()) {
        auto* item = new QTreeWidgetItem(GridOperationType, {QString(), text("BlKindName"), text("ID"), text("Code"), text("Name")});
        // fillFromRow and EnteredValues use this key, not the visible column, to match and collect
        // types.
        item->setData(0, Qt::UserRole, text("ID"));
        item->setCheckState(0, Qt::Unchecked);
    }
}

// "扩展约束" and its pages only for the kinds the chosen objects take;
// business types in front when both show.
void TTAQ001_SetLeashForm::showExtendedPages()
{
    // Without a data module there are no kinds, and only the fixed restrictions remain visible.
    const QStringList kinds = DataModule() ? GetObjectLeashKinds(m_objects, &DataModule()->DBConn).split(u',') : QStringList();
    const bool types = kinds.contains(QStringLiteral("业务类型")), fields = kinds.contains(QStringLiteral("可见字段"));
    // Hiding a page does not clear it: EnteredValues still reads the ticks of both grids.
    PageExpandLeash->setTabVisible(0, types);
    PageExpandLeash->setTabVisible(1, fields);
    PageControlLeash->setTabVisible(1, types || fields);
    if (types) PageExpandLeash->setCurrentIndex(0);
    else if (fields) PageExpandLeash->setCurrentIndex(1);
}

// Works on the stored restrictions: prepare reads them with GetLeash, and Save passes the entries
// to SetLeash.
void TTAQ001_SetLeashForm::Init(const QString& operators, const QString& objects, const QString& objectNames)
{
    m_apply = m_view = false;
    prepare(operators, objects, objectNames);
}

// Starts from an empty Rows, so the controls show the defaults. Save then leaves its result in
// Rows and does not call SetLeash.
void TTAQ001_SetLeashForm::InitApply(const QString& operators, const QString& objects, const QString& objectNames)
{
    m_apply = true;
    m_view = false;
    prepare(operators, objects, objectNames);
}

// Shows the restrictions carried by the given rows for reading only. They are copied into Rows,
// and the caller's dataset gets its cursor position back afterwards.
void TTAQ001_SetLeashForm::InitView(const QString& operators, const QString& objects, const QString& objectNames,
                                    TDataSet& rows)
{
    // Apply mode is set as well, so that prepare creates the empty row structure instead of
    // reading the stored restrictions.
    m_apply = m_view = true;
    prepare(operators, objects, objectNames);
    if (rows.Active()) {
        // The loop runs the caller's cursor to the end, hence the bookmark; an empty dataset has
        // no position to keep.
        const TBookmark keep = rows.IsEmpty() ? TBookmark{} : rows.GetBookmark();
        for (rows.First(); !rows.Eof(); rows.Next()) {
            Rows.Append();
            // Fields are matched by name, so extra fields in the source are ignored and ones it
            // lacks stay unset.
            for (int i = 0; i < Rows.FieldCount(); ++i)
                if (TField* from = rows.FindField(Rows.Fields(i).FieldName())) Rows.Fields(i).SetValue(from->Value());
            Rows.Post();
        }
        if (keep) rows.GotoBookmark(keep);
    }
    // prepare filled the controls while Rows was still empty, so they must be filled again from
    // the copied rows.
    fillFromRow();
    lockChoices();
}

void TTAQ001_SetLeashForm::lockChoices()
{
    // Viewing: every value stays readable, none can be changed or saved.
    ActSaveLeash->setVisible(!m_view);
    if (auto* time = findChild<QGroupBox*>(QStringLiteral("PanTime"))) time->setEnabled(!m_view);
    // Only the radio buttons are disabled, not the lists, so long lists can still be scrolled
    // while viewing.
    for (QButtonGroup* g : {ComGroup, DeptGroup, EmpGroup})
        for (QAbstractButton* b : g->buttons()) b->setEnabled(!m_view);
    // Removing the flag keeps the tick visible but fixed. Outside viewing it is put back, so a
    // form used for viewing before can be edited again.
    auto checkable = [this](Qt::ItemFlags flags) {
        return m_view ? flags & ~Qt::ItemIsUserCheckable : flags | Qt::ItemIsUserCheckable;
    };
    for (QListWidget* list : {GridCom, GridEmp, GridField})
        for (int i = 0; i < list->count(); ++i) list->item(i)->setFlags(checkable(list->item(i)->flags()));
    for (QTreeWidget* tree : {DeptTreeView, GridOperationType})
        for (QTreeWidgetItemIterator it(tree); *it; ++it) (*it)->setFlags(checkable((*it)->flags()));
}

// The shared path of the Init variants. The lists must be loaded before fillFromRow, which can
// tick only existing items, and lockChoices comes after them so that it reaches the new items too.
void TTAQ001_SetLeashForm::prepare(const QString& operators, const QString& objects, const QString& objectNames)
{
    m_operators = operators;
    m_objects = objects;
    m_objectNames = objectNames;
    // A reused form must not keep the operators of an earlier save.
    m_saved.clear();
    loadChoices();
    loadOperationTypes();
    showExtendedPages();
    Rows.Close();
    if (m_apply) {
        // The rows an application carries, as the restriction reads give them.
        Rows.FieldDefs().Clear();
        // KeepEntered appends its twelve values by position, so the order of these definitions,
        // from ObjectNo to Cost, must match its list.
        Rows.FieldDefs().Add(QStringLiteral("ObjectNo"), ftInteger);
        Rows.FieldDefs().Add(QStringLiteral("Loginid"), ftInteger);
        Rows.FieldDefs().Add(QStringLiteral("LeashMonth"), ftString, 10);
        for (const char* f : {"StartDt", "EndDt"}) Rows.FieldDefs().Add(QString::fromLatin1(f), ftString, 30);
        for (const char* f : {"CompanyList", "DeptList", "EmployeeList", "OperationType"})
            Rows.FieldDefs().Add(QString::fromLatin1(f), ftString, 4000);
        for (const char* f : {"Money", "Num", "Cost"}) Rows.FieldDefs().Add(QString::fromLatin1(f), ftBoolean);
        Rows.CreateDataSet();
    } else if (!codes(operators).isEmpty() && !codes(objects).isEmpty()) {
        // With no operator or no object Rows stays closed, and fillFromRow then falls back to the
        // defaults.
        GetLeash(operators, objects, Rows, DataModule() ? &DataModule()->DBConn : nullptr);
    }
    QStringList names;
    if (DataModule() && !codes(operators).isEmpty()) {
        TSqlCondition q(QStringLiteral("Op"));
        // The outer join keeps a login that has no employee record, so it still takes a place in
        // the caption's name list.
        q.sql(QStringLiteral("SELECT TAF074.EmpNm FROM TAQ005 LEFT OUTER JOIN TAF074 ON TAF074.EmpNo = TAQ005.HandlerNo "
                             "WHERE TAQ005.LoginID IN "))
            .valueList(codes(operators))
            .sql(QStringLiteral(" ORDER BY TAQ005.LoginID"));
        TADODataSet ops;
        ops.SetConnection(&DataModule()->DBConn);
        ops.SetCommandText(q.Text());
        q.Bind(ops.Parameters());
        ops.Open();
        for (ops.First(); !ops.Eof(); ops.Next()) names << ops.FieldByName(QStringLiteral("EmpNm")).AsString().trimmed();
    }
    MemoCaption->setPlainText(QStringLiteral("  员工：") + names.join(u',') + QStringLiteral("\n  对象：") + objectNames);
    fillFromRow();
    lockChoices();
}

// One row is shown, but Save applies the values to every pair: for operators "3,4" and objects
// "10,11" the row of object 10 and login 3 is shown, and saving covers all four pairs.
void TTAQ001_SetLeashForm::fillFromRow()
{
    // The first pair's row, or the defaults for a pair without one.
    const QString login = codes(m_operators).value(0), object = codes(m_objects).value(0);
    // A closed Rows is not searched. Locate also moves the cursor to the row it finds, and the
    // field reads below depend on that position.
    const bool found = Rows.Active() &&
                       Rows.Locate(QStringLiteral("ObjectNo;Loginid"), std::vector<Variant>{Variant(object.toInt()), Variant(login.toInt())});
    // Without a row each text is empty, which leads to no time limit and the Own scopes further
    // down.
    auto text = [&](const char* f) { return found ? Rows.FieldByName(QString::fromLatin1(f)).AsString().trimmed() : QString(); };
    const QString months = text("LeashMonth");
    const QString start = text("StartDt"), end = text("EndDt");
    // Months win over dates: a row with "3" and a start date is shown as three moving months. The
    // literal text "NULL" counts as empty.
    if (!months.isEmpty() && months != u"NULL") {
        TimeGroup->button(MovingMonths)->setChecked(true);
        MonthEdit->setText(months);
    } else if (!start.isEmpty() || !end.isEmpty()) {
        // One filled end is enough for a fixed range, and only the picker of a filled end is set.
        TimeGroup->button(FixedRange)->setChecked(true);
        MonthEdit->clear();
        if (!start.isEmpty()) StartDt->setDate(Rows.FieldByName(QStringLiteral("StartDt")).AsDateTime().date());
        if (!end.isEmpty()) EndDt->setDate(Rows.FieldByName(QStringLiteral("EndDt")).AsDateTime().date());
    } else {
        TimeGroup->button(NoTime)->setChecked(true);
        MonthEdit->clear();
    }
    const QString companies = text("CompanyList"), depts = text("DeptList"), emps = text("EmployeeList");
    // The same list drives both the scope and the ticks: "5,7" checks Chosen and ticks 5 and 7,
    // while an empty list checks Own and clears the ticks.
    ComGroup->button(scopeOf(companies))->setChecked(true);
    checkListed(GridCom, codes(companies));
    DeptGroup->button(scopeOf(depts))->setChecked(true);
    const QStringList deptCodes = codes(depts);
    // The recursive search reaches nested departments too. Only the listed ones are ticked, not
    // those below them; checkedDepartments later reads such a tick as the whole subtree.
    for (QTreeWidgetItem* item : DeptTreeView->findItems(QStringLiteral("*"), Qt::MatchWildcard | Qt::MatchRecursive))
        item->setCheckState(0, deptCodes.contains(item->data(0, Qt::UserRole).toString(), Qt::CaseInsensitive) ? Qt::Checked : Qt::Unchecked);
    EmpGroup->button(scopeOf(emps))->setChecked(true);
    checkListed(GridEmp, codes(emps));
    // Business types are kept per operator: those of all his rows.
    QStringList types;
    if (Rows.Active()) {
        // The same type may be collected from several rows; that does no harm, as the list is only
        // searched.
        for (Rows.First(); !Rows.Eof(); Rows.Next())
            if (Rows.FieldByName(QStringLiteral("Loginid")).AsString().trimmed() == login)
                types << codes(Rows.FieldByName(QStringLiteral("OperationType")).AsString());
        // The loop left the cursor at the end, and the visibility flags below must come from the
        // first pair's row again.
        if (found) Rows.Locate(QStringLiteral("ObjectNo;Loginid"), std::vector<Variant>{Variant(object.toInt()), Variant(login.toInt())});
    }
    for (int i = 0; i < GridOperationType->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = GridOperationType->topLevelItem(i);
        item->setCheckState(0, types.contains(item->data(0, Qt::UserRole).toString(), Qt::CaseInsensitive) ? Qt::Checked : Qt::Unchecked);
    }
    const char* flags[] = {"Money", "Num", "Cost"};
    for (int i = 0; i < 3; ++i) {
        // A missing row or a null flag counts as visible; only a stored false clears the tick.
        const bool visible = !found || Rows.FieldByName(QString::fromLatin1(flags[i])).IsNull() ||
                             Rows.FieldByName(QString::fromLatin1(flags[i])).AsBoolean();
        GridField->item(i)->setCheckState(visible ? Qt::Checked : Qt::Unchecked);
    }
    // Checking a button that is already checked sends no signal, so the refresh cannot be left to
    // the connections.
    showScopes();
}

// Reads the controls without changing anything. Of the time values only those of the checked mode
// are filled, so a leftover month does not slip into a fixed range.
LeashValues TTAQ001_SetLeashForm::EnteredValues() const
{
    LeashValues v;
    if (TimeGroup->checkedId() == FixedRange) {
        v.startDt = StartDt->date().toString(Qt::ISODate);
        v.endDt = EndDt->date().toString(Qt::ISODate);
    } else if (TimeGroup->checkedId() == MovingMonths) {
        v.leashMonth = MonthEdit->text().trimmed();
    }
    v.comNoList = listOf(ComGroup, checkedKeys(GridCom));
    QStringList depts;
    for (int i = 0; i < DeptTreeView->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* top = DeptTreeView->topLevelItem(i);
        // checkedDepartments starts below the item it is given, so the top-level departments are
        // tested here.
        if (top->checkState(0) == Qt::Checked) depts << top->data(0, Qt::UserRole).toString();
        else checkedDepartments(top, depts);
    }
    v.deptNoList = listOf(DeptGroup, depts);
    v.empNoList = listOf(EmpGroup, checkedKeys(GridEmp));
    QStringList types;
    for (int i = 0; i < GridOperationType->topLevelItemCount(); ++i)
        if (GridOperationType->topLevelItem(i)->checkState(0) == Qt::Checked)
            types << GridOperationType->topLevelItem(i)->data(0, Qt::UserRole).toString();
    v.operationType = types.join(u',');
    QString* flags[] = {&v.sumVisible, &v.numVisible, &v.costVisible};
    for (int i = 0; i < 3; ++i) *flags[i] = GridField->item(i)->checkState() == Qt::Checked ? QStringLiteral("1") : QStringLiteral("0");
    return v;
}

// Returns true only once the values were handed to SetLeash or kept in Rows. Refused input, a
// declined question and a caught error all return false.
bool TTAQ001_SetLeashForm::Save()
{
    // Hiding the button does not stop a direct call, so viewing is refused here as well.
    if (m_view) return false;
    try {
        // An operator list of exactly "-1" is refused like an empty one. The checks throw so that
        // they end in the same message box as an error while saving.
        if (codes(m_operators).isEmpty() || m_operators == u"-1") throw EDatabaseError(QStringLiteral("没有选择操作员！"));
        if (codes(m_objects).isEmpty()) throw EDatabaseError(QStringLiteral("没有可设置的对象"));
        // Equal dates pass and give a range of one day.
        if (TimeGroup->checkedId() == FixedRange && EndDt->date() < StartDt->date())
            throw EDatabaseError(QStringLiteral("请输入正确的日期范围"));
        // The second button, No, is the default, so pressing Enter at once saves nothing.
        if (MessageBox(this, QStringLiteral("是否保存约束？"), QStringLiteral("提示"), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
            return false;
        if (m_apply)
            KeepEntered();
        else
            SetLeash(m_objects, m_operators, EnteredValues(), DataModule() ? &DataModule()->DBConn : nullptr);
        // Set only after the values were stored and before the callback, which can therefore rely
        // on it.
        m_saved = m_operators;
        if (OnLeashSaved) OnLeashSaved(m_saved);
        return true;
    } catch (const std::exception& e) {
        MessageBox(this, QString::fromUtf8(e.what()), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return false;
    }
}

// Replaces the contents of Rows with one row for each pair of object and operator, all with the
// same values: two objects and three operators give six rows.
void TTAQ001_SetLeashForm::KeepEntered()
{
    const LeashValues v = EnteredValues();
    // Only the month and the dates become null. An empty company, department or employee list is
    // kept as empty text, since that means the operator's own.
    auto textOrNull = [](const QString& t) { return t.isEmpty() || t == u"NULL" ? Variant::null() : Variant(t); };
    Rows.EmptyDataSet();
    for (const QString& o : codes(m_objects))
        for (const QString& l : codes(m_operators))
            Rows.AppendRecord({o.toInt(), l.toInt(), textOrNull(v.leashMonth), textOrNull(v.startDt), textOrNull(v.endDt), v.comNoList,
                               v.deptNoList, v.empNoList, v.operationType, v.sumVisible == u"1", v.numVisible == u"1",
                               v.costVisible == u"1"});
    Rows.First();
}

// Prepares the targets' setting with the restrictions of source as a starting point. Nothing is
// stored until Save, which writes the values shown in the controls and not the copied rows.
void TTAQ001_SetLeashForm::InitCopy(const QString& source, const QString& targets, const QString& objects,
                                    const QString& objectNames)
{
    // Opens Rows with the targets' own restrictions first; this gives it the fields that the
    // copied rows are written into.
    Init(targets, objects, objectNames);
    TClientDataSet copied;
    if (!codes(source).isEmpty() && !codes(objects).isEmpty())
        GetLeash(source, objects, copied, DataModule() ? &DataModule()->DBConn : nullptr);
    // If either side is not open, the form stays as Init left it.
    if (!copied.Active() || !Rows.Active()) return;
    Rows.DisableControls();
    Rows.EmptyDataSet();
    // Each target gets its own copy of the source's rows: two targets and three rows give six.
    for (const QString& target : codes(targets))
        for (copied.First(); !copied.Eof(); copied.Next()) {
            Rows.Append();
            // Loginid is replaced by the target's number; the other fields found by name keep the
            // source's value.
            for (int i = 0; i < copied.FieldCount(); ++i)
                if (TField* f = Rows.FindField(copied.Fields(i).FieldName()))
                    f->SetValue(f->FieldName().compare(u"Loginid", Qt::CaseInsensitive) == 0 ? Variant(target.toInt())
                                                                                             : copied.Fields(i).Value());
            Rows.Post();
        }
    Rows.First();
    Rows.EnableControls();
    // Init filled the controls from the targets' own rows, so they are refreshed from the copied
    // ones.
    fillFromRow();
}

// Runs the whole edit in one modal call. The save action sets mrOk only after Save succeeded, so
// cancelling gives false.
bool TTAQ001_SetLeashForm::EditLeash(const QString& operators, const QString& objects, const QString& objectNames)
{
    Init(operators, objects, objectNames);
    return ShowModal() == mrOk;
}

} // namespace orvia::modules::system
