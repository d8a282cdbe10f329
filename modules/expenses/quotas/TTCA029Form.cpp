/*
 * Shows the period quotas in two read-only grids, by subject and by employee, and runs the actions
 * that add, edit, change, stop and delete them or alter which subjects carry quotas. FormShow
 * connects the datasets, builds both trees and then loads the lists; until m_shown is set, the
 * loaders return at once. Selections in the trees and state buttons feed filters over rows already
 * read, while choosing a subject runs a new query. New and edited quotas go to dialogs that
 * receive a QuotaWriter, and the other writes pass through write(). After a successful write the
 * affected lists are read again.
 */
#include "modules/expenses/quotas/TTCA029Form.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/FunctionSwitches.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/ActionHandleTags.h"
#include "modules/expenses/common/FieldValues.h"
#include "modules/expenses/quotas/TTCA029Dialogs.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridSelect.h"
#include "platform/ui/grid/VQUnionGrid.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

namespace orvia::modules::expenses {

namespace {

// Tree items keep their key under this role, a subject number in TreeView and a department number
// in DeptTreeView, so selection works by key and not by caption.
constexpr int KeyRole = Qt::UserRole;
// Key of the root node of the department tree; the employee filter skips its department test when
// it meets this value.
const QString AllDepartments = QStringLiteral("-1");
constexpr int AppendHandle = 201;
// Stopping quotas and every change to the subjects run under this handle too, including the
// removal of subjects together with their quotas; deleteQuotas alone uses DeleteHandle.
constexpr int ModifyHandle = 203;
constexpr int DeleteHandle = 204;

// The ids follow the order of the captions, 0 for 启用, 1 for 停用 and 2 for 全部. The filters compare
// checkedId() with InUse, Stopped and All, so captions and constants must keep the same order.
QButtonGroup* stateChoice(QWidget* parent, QBoxLayout* layout, const QString& name)
{
    auto* group = new QButtonGroup(parent);
    group->setObjectName(name);
    int id = 0;
    for (const char* caption : {"启用", "停用", "全部"}) {
        auto* b = new QRadioButton(QString::fromUtf8(caption), parent);
        layout->addWidget(b);
        group->addButton(b, id++);
    }
    group->button(0)->setChecked(true);
    return group;
}

// The values as bound marks ":K0, :K1, ..." with their arguments.
QString marks(const QStringList& values, bills::SqlArgs& args, const QString& prefix = QStringLiteral("K"))
{
    QStringList out;
    for (int i = 0; i < values.size(); ++i) {
        // With prefix P the values {"A", "B"} give ":P0,:P1" and the arguments P0 = A and P1 = B.
        // Two lists in one statement would need different prefixes, or their names would collide.
        out << u':' + prefix + QString::number(i);
        args.emplace_back(prefix + QString::number(i), Variant(values[i]));
    }
    // An empty list yields IN (NULL), which is valid SQL and true for no row, whereas empty
    // brackets would be a syntax error.
    return out.isEmpty() ? QStringLiteral("NULL") : out.join(u',');
}

// Shows the listed fields under their captions and hides the others. It has to run on an open
// dataset and before the grid's columns are rebuilt from the fields; a listed field the dataset
// lacks is skipped.
void labelFrom(TDataSet& rows, std::initializer_list<std::pair<const char*, const char*>> shown)
{
    for (int i = 0; i < rows.FieldCount(); ++i) rows.Fields(i).SetVisible(false);
    for (const auto& [field, label] : shown)
        if (TField* f = rows.FindField(QString::fromLatin1(field))) {
            f->SetVisible(true);
            f->SetDisplayLabel(QString::fromUtf8(label));
        }
    if (TField* f = rows.FindField(QStringLiteral("StandardSum"))) f->SetDisplayFormat(QStringLiteral("#,##0.00"));
}

} // namespace

TTCA029Form::TTCA029Form(QWidget* parent) : TvqStandardForm(parent)
{
    setObjectName(QStringLiteral("TCA029Form"));
    setWindowTitle(QStringLiteral("区间定额设置"));
    resize(960, 620);
    build();
}

TTCA029Form::~TTCA029Form() = default;

TAction* TTCA029Form::Action(const char* name) const { return Actions->findAction(QString::fromLatin1(name)); }

void TTCA029Form::build()
{
    Actions = new TActionList(this, QStringLiteral("ActionList1"));
    AddActionList(Actions);
    // Each action made here runs its work inside one handler: EAbort ends it silently, any other
    // exception becomes a message. That is why markSubjects and deleteSubjects let a failed write
    // pass through, and the code after the write does not run.
    const auto add = [this](const char* name, const char* caption, std::function<void()> work) {
        TAction* a = Actions->addAction(QString::fromLatin1(name), QString::fromUtf8(caption));
        a->OnExecute = [this, work](TAction*) {
            try {
                work();
            } catch (const EAbort&) {
            } catch (const std::exception& e) {
                MessageBox(this, QString::fromUtf8(e.what()), GetPhrase(7008), MB_OK | MB_ICONINFORMATION);
            }
        };
        return a;
    };
    TAction* append = add("actAppend", "新增定额", [this] { appendQuotas(); });
    TAction* edit = add("actEdit", "修改定额", [this] { editQuotas(QStringLiteral("Edit")); });
    TAction* del = add("actDelete", "删除定额", [this] { deleteQuotas(); });
    TAction* stop = add("actSetStop", "停用定额", [this] { stopQuotas(); });
    TAction* change = add("ActChange", "变更定额", [this] { editQuotas(QStringLiteral("Change")); });
    add("ActAddObject", "添加定额科目", [this] { addSubjects(); });
    add("ActDeleteObject", "删除定额科目", [this] { deleteSubjects(); });
    add("ActSetObjType", "设置控制方式", [this] { setControlType(); });
    add("ActRefresh", "刷新", [this] { OpenQuotaLists(); });
    add("ActExit", "退出", [this] { close(); });
    // StopUseMark reads the opposite of its name: true is a quota in use, and stopQuotas writes 0.
    // The test looks at the current row, not at the ticked ones.
    const auto inUseRow = [this] {
        return UsedStateGroup->checkedId() != Stopped && datasetResult.Active() && !datasetResult.IsEmpty() &&
               datasetResult.FieldByName(QStringLiteral("StopUseMark")).AsBoolean();
    };
    // Adding is off in the stopped view because appendQuotas takes the rows shown as the employees
    // to leave out; with only stopped rows listed, the holders of quotas in use would be missing
    // from that list.
    append->OnUpdate = [this](TAction* a) { a->setEnabled(UsedStateGroup->checkedId() != Stopped && TreeView->topLevelItemCount() > 0); };
    for (TAction* a : {edit, stop, change}) a->OnUpdate = [inUseRow](TAction* a) { a->setEnabled(inUseRow()); };
    // Unlike editing, stopping and changing, deleting is also open to stopped quotas, so any
    // current row is enough.
    del->OnUpdate = [this](TAction* a) { a->setEnabled(datasetResult.Active() && !datasetResult.IsEmpty()); };

    auto* outer = new QVBoxLayout(ClientArea());
    // The visible quota buttons stand left to right, 2 pixels apart: a hidden one leaves no gap.
    auto* buttonPanel = new QWidget(ClientArea());
    buttonPanel->setObjectName(QStringLiteral("ButtonPanel"));
    auto* buttons = new QHBoxLayout(buttonPanel);
    buttons->setContentsMargins(2, 0, 0, 0);
    buttons->setSpacing(2);
    for (TAction* a : {append, edit, del, stop, change}) {
        auto* b = new TToolButton(buttonPanel);
        b->setObjectName(QStringLiteral("btn") + a->objectName());
        b->setAction(a);
        buttons->addWidget(b);
    }
    buttons->addStretch(1);
    outer->addWidget(buttonPanel);
    ShowPage = new QTabWidget(ClientArea());
    ShowPage->setObjectName(QStringLiteral("ShowPage"));
    outer->addWidget(ShowPage, 1);

    // By subject: the quota subjects, their set-up, and the quotas of the chosen one.
    auto* subjects = new QSplitter(Qt::Horizontal);
    auto* left = new QWidget(subjects);
    auto* leftLayout = new QVBoxLayout(left);
    TreeView = new QTreeWidget(left);
    TreeView->setObjectName(QStringLiteral("TreeView"));
    TreeView->setHeaderLabel(QStringLiteral(" 定额科目"));
    leftLayout->addWidget(TreeView, 1);
    auto* setup = new QHBoxLayout;
    for (const char* name : {"ActAddObject", "ActDeleteObject", "ActSetObjType"}) {
        auto* b = new TToolButton(left);
        b->setAction(Action(name));
        setup->addWidget(b);
    }
    leftLayout->addLayout(setup);
    auto* right = new QWidget(subjects);
    auto* rightLayout = new QVBoxLayout(right);
    auto* head = new QHBoxLayout;
    KindPan = new QLabel(QStringLiteral(" 控制方式:月"), right);
    KindPan->setObjectName(QStringLiteral("KindPan"));
    head->addWidget(KindPan);
    head->addStretch(1);
    UsedStateGroup = stateChoice(right, head, QStringLiteral("UsedStateGroup"));
    chkVQIfCheckAll = new QCheckBox(QStringLiteral("全选"), right);
    chkVQIfCheckAll->setObjectName(QStringLiteral("chkVQIfCheckAll"));
    head->addWidget(chkVQIfCheckAll);
    rightLayout->addLayout(head);
    gridResult = new TDBGrid(right);
    gridResult->setObjectName(QStringLiteral("gridResult"));
    gridResult->SetReadOnly(true);
    gridResult->SetRowSelect(true);
    m_resultSource.setDataSet(&datasetResult);
    gridResult->SetDataSource(&m_resultSource);
    rightLayout->addWidget(gridResult, 1);
    subjects->setSizes({240, 720});
    ShowPage->addTab(subjects, QStringLiteral("科目角度"));

    // By employee: the departments and every quota of the subjects in use.
    auto* employees = new QSplitter(Qt::Horizontal);
    DeptTreeView = new QTreeWidget(employees);
    DeptTreeView->setObjectName(QStringLiteral("DeptTreeView"));
    DeptTreeView->setHeaderLabel(QStringLiteral(" 部门"));
    auto* empSide = new QWidget(employees);
    auto* empLayout = new QVBoxLayout(empSide);
    auto* empHead = new QHBoxLayout;
    empHead->addStretch(1);
    EmpUsedState = stateChoice(empSide, empHead, QStringLiteral("EmpUsedState"));
    empLayout->addLayout(empHead);
    TCA029Grid = new TDBGrid(empSide);
    TCA029Grid->setObjectName(QStringLiteral("TCA029Grid"));
    TCA029Grid->SetReadOnly(true);
    m_empSource.setDataSet(&TCA029DataSet);
    TCA029Grid->SetDataSource(&m_empSource);
    // The form sorts this grid itself in sortEmployees, because the merged name cells must be
    // rebuilt after each new order.
    TCA029Grid->AutoSortMarking = false;
    TCA029Grid->OnTitleClick = [this](TColumn& column) { sortEmployees(column); };
    m_empNames = std::make_unique<TVQUnionGrid>(TCA029Grid);
    empLayout->addWidget(TCA029Grid, 1);
    employees->setSizes({240, 720});
    ShowPage->addTab(employees, QStringLiteral("员工角度"));

    // The check column is the list's own; nothing is written through these lists.
    datasetResult.SetLockType(ltBatchOptimistic);
    // Calculated, so the field exists in the dataset although VCA029 is not asked for it;
    // TGridSelect is later given its name for the ticks.
    datasetResult.CreateField(QStringLiteral("Mark"), ftBoolean, 0, fkCalculated).SetDisplayLabel(QStringLiteral(" "));
    TCA029DataSet.SetLockType(ltBatchOptimistic);
    // For All the handler leaves accept as it came in. Otherwise the row passes when StopUseMark
    // is true for InUse, or false for Stopped.
    datasetResult.OnFilterRecord.add([this](TDataSet& row, bool& accept) {
        const int state = UsedStateGroup->checkedId();
        if (state == All) return;
        const bool inUse = row.FieldByName(QStringLiteral("StopUseMark")).AsBoolean();
        accept = state == InUse ? inUse : !inUse;
    });
    TCA029DataSet.OnFilterRecord.add([this](TDataSet& row, bool& accept) {
        const QTreeWidgetItem* node = DeptTreeView->currentItem();
        const QString dept = node ? node->data(0, KeyRole).toString() : AllDepartments;
        // The slashes on both sides keep one number from matching inside another: department 12 is
        // found in "/1/12/" but not in "/1/112/". As the match may sit anywhere in the path, a
        // department also brings in rows whose path merely runs through it.
        if (dept != AllDepartments) accept = textOf(row, "NoPath").contains(u'/' + dept + u'/');
        const int state = EmpUsedState->checkedId();
        // The state is tested only on rows the department let through, so both conditions must
        // hold.
        if (accept && state != All) accept = row.FieldByName(QStringLiteral("StopUseMark")).AsBoolean() == (state == InUse);
    });
    connect(TreeView, &QTreeWidget::currentItemChanged, this, [this] { ShowSubjectQuotas(); });
    connect(UsedStateGroup, &QButtonGroup::idClicked, this, [this] { applyUsedState(); });
    connect(DeptTreeView, &QTreeWidget::currentItemChanged, this, [this] { applyDeptFilter(); });
    connect(EmpUsedState, &QButtonGroup::idClicked, this, [this] { applyDeptFilter(); });
    connect(ShowPage, &QTabWidget::currentChanged, this, [this] {
        if (m_shown) OpenQuotaLists();
    });
    // toggled fires for changes made by code as well as by the user, so code that clears the box
    // blocks its signals. m_select stays null until the first subject list has been opened.
    connect(chkVQIfCheckAll, &QCheckBox::toggled, this, [this](bool on) {
        if (m_select) on ? m_select->SelectAll() : m_select->UnselectAll();
    });
    connect(gridResult, &QAbstractItemView::doubleClicked, this, [this] { Action("actEdit")->Execute(); });
}

// Tags the five quota actions for the form's object before the rights are handed to the action
// list. Without a data module or a positive ObjectNo nothing is tagged and the rights are not set
// here.
void TTCA029Form::SetPope()
{
    TvqStandardForm::SetPope();
    if (!DataModule() || ObjectNo <= 0) return;
    TagWritingActions(DataModule()->DBConn, ObjectNo, *Actions,
                      {Action("actAppend"), Action("actEdit"), Action("actDelete"), Action("actSetStop"), Action("ActChange")});
    Actions->setRights(rights());
}

// The set-up runs once; later shows return at the m_shown test and keep the lists as they are.
void TTCA029Form::FormShow()
{
    TvqStandardForm::FormShow();
    if (!DataModule() || m_shown) return;
    // An object number given beforehand wins. Otherwise it is looked up by bill kind, and a
    // negative answer is turned into 0.
    if (ObjectNo <= 0) ObjectNo = std::max(DataModule()->GetObjectNoOfBillKind(QStringLiteral("TCA029")), 0);
    for (TDataSet* rows : {static_cast<TDataSet*>(&datasetResult), static_cast<TDataSet*>(&TCA029DataSet)})
        static_cast<TADODataSet*>(rows)->SetConnection(&DataModule()->DBConn);
    TAC001DataSet.SetConnection(&DataModule()->DBConn);
    buildSubjectTree();
    buildDeptTree();
    // Set only after both trees stand, so a selection made while they are built cannot start a
    // query; the call below then loads everything once.
    m_shown = true;
    OpenQuotaLists();
}

// Function 61 widens the payout types from one to three. The subject tree and the choice in
// addSubjects both use this list, so a subject that can be added also shows up in the tree
// afterwards.
QStringList TTCA029Form::payoutTypes() const
{
    if (IsFunctionInUse(QStringLiteral("61"), &DataModule()->DBConn)) return {QStringLiteral("FYZC"), QStringLiteral("JTZC"), QStringLiteral("ZCZC")};
    return {QStringLiteral("FYZC")};
}

void TTCA029Form::buildSubjectTree()
{
    // Clearing the tree loses the selection, so its key is remembered first and looked up again in
    // the new items.
    const QString keep = SelectedSubject();
    {
        // Without the blocker, clearing and refilling could report changes of the current item and
        // reload the quotas while the tree is half built.
        const QSignalBlocker block(TreeView);
        TreeView->clear();
        bills::SqlArgs args;
        const QString kinds = marks(payoutTypes(), args, QStringLiteral("P"));
        // Leaves only: a quota subject is never the parent of another subject.
        auto rows = bills::openRows(DataModule()->DBConn,
                                    QStringLiteral("SELECT ChargeSubjectNo, ChargeSubjectName FROM TAC001 S WHERE SectionRationMark = 1 "
                                                   "AND PayoutType IN (%1) AND NOT EXISTS (SELECT 1 FROM TAC001 C WHERE C.ParentNo = S.ChargeSubjectNo) "
                                                   "ORDER BY ListSn, ChargeSubjectCode")
                                        .arg(kinds),
                                    args);
        for (rows->First(); !rows->Eof(); rows->Next()) {
            auto* item = new QTreeWidgetItem(TreeView, {textOf(*rows, "ChargeSubjectName")});
            item->setData(0, KeyRole, textOf(*rows, "ChargeSubjectNo"));
        }
    }
    // Reopened before the selection is restored: selecting a subject fires ShowSubjectQuotas,
    // which reads the control name from this dataset.
    TAC001DataSet.Close();
    TAC001DataSet.SetCommandText(QStringLiteral("SELECT ChargeSubjectNo, ChargeSubjectCode, ChargeSubjectName, SectionRationTypeNm, SectionRationContlType, "
                                                "SectionRationContlTypeNm, ListSn FROM VAC001 WHERE SectionRationMark = 1"));
    TAC001DataSet.Open();
    if (!keep.isEmpty()) SelectSubject(keep);
    // Reached at first build or when the kept subject has left the list, for example after
    // deleteSubjects. This selection is silent, so callers must follow with OpenQuotaLists to fill
    // the grid.
    if (!TreeView->currentItem() && TreeView->topLevelItemCount() > 0) {
        const QSignalBlocker block(TreeView);
        TreeView->setCurrentItem(TreeView->topLevelItem(0));
    }
}

// Builds the tree with signals blocked, so selecting the root at the end does not run the filter;
// OpenQuotaLists applies it later.
void TTCA029Form::buildDeptTree()
{
    const QSignalBlocker block(DeptTreeView);
    DeptTreeView->clear();
    auto* root = new QTreeWidgetItem(DeptTreeView, {QStringLiteral("全部部门")});
    root->setData(0, KeyRole, AllDepartments);
    auto rows = bills::openRows(DataModule()->DBConn,
                                QStringLiteral("SELECT DeptNo, DeptNm, UP FROM TAF066 WHERE StopUseState = 1 ORDER BY ListSn, DeptCode"));
    std::map<QString, QTreeWidgetItem*> byKey;
    // Parents are attached in a second pass, since the sort by ListSn may bring a child before its
    // parent.
    std::vector<std::pair<QTreeWidgetItem*, QString>> parents;
    for (rows->First(); !rows->Eof(); rows->Next()) {
        auto* item = new QTreeWidgetItem({textOf(*rows, "DeptNm")});
        item->setData(0, KeyRole, textOf(*rows, "DeptNo"));
        byKey[textOf(*rows, "DeptNo")] = item;
        parents.emplace_back(item, textOf(*rows, "UP"));
    }
    for (const auto& [item, up] : parents) {
        // A department goes under the root when its UP is not among the rows read, such as a
        // parent whose StopUseState is not 1, or when it names itself as parent.
        auto it = byKey.find(up);
        (it != byKey.end() && it->second != item ? it->second : root)->addChild(item);
    }
    root->setExpanded(true);
    DeptTreeView->setCurrentItem(root);
}

// Empty when no item is current; the actions that work on one subject take that as nothing to do.
QString TTCA029Form::SelectedSubject() const
{
    const QTreeWidgetItem* item = TreeView->currentItem();
    return item ? item->data(0, KeyRole).toString() : QString();
}

// Selecting a different item fires currentItemChanged and so loads that subject's quotas. An
// unknown number leaves the selection unchanged.
void TTCA029Form::SelectSubject(const QString& subjectNo)
{
    for (int i = 0; i < TreeView->topLevelItemCount(); ++i)
        if (TreeView->topLevelItem(i)->data(0, KeyRole).toString() == subjectNo) TreeView->setCurrentItem(TreeView->topLevelItem(i));
}

// Walks all levels of the tree; the key "-1" selects the root and thereby lifts the department
// filter.
void TTCA029Form::SelectDepartment(const QString& deptNo)
{
    for (QTreeWidgetItemIterator it(DeptTreeView); *it; ++it)
        if ((*it)->data(0, KeyRole).toString() == deptNo) DeptTreeView->setCurrentItem(*it);
}

// setChecked does not emit idClicked, which comes only from clicks, so the filter has to be
// applied by hand here. SetEmpUsedState does the same for the employee list.
void TTCA029Form::SetUsedState(UsedState state)
{
    UsedStateGroup->button(state)->setChecked(true);
    applyUsedState();
}

void TTCA029Form::SetEmpUsedState(UsedState state)
{
    EmpUsedState->button(state)->setChecked(true);
    applyDeptFilter();
}

// Falls back to 月 when the dataset is closed, the subject is not found or its name is empty.
// Locate moves the dataset's cursor, which is why the const has to be cast away.
QString TTCA029Form::subjectControlName(const QString& subject) const
{
    auto& rows = const_cast<TADODataSet&>(TAC001DataSet);
    if (!rows.Active() || !rows.Locate(QStringLiteral("ChargeSubjectNo"), Variant(subject))) return QStringLiteral("月");
    const QString name = textOf(rows, "SectionRationContlTypeNm");
    return name.isEmpty() ? QStringLiteral("月") : name;
}

void TTCA029Form::OpenQuotaLists()
{
    if (!m_shown) return;
    ShowSubjectQuotas();
    TCA029DataSet.Close();
    // Ordering by EmpNo puts the quotas of one employee next to each other, which the merged name
    // column relies on. Subjects that are stopped or no longer marked for quotas stay out.
    TCA029DataSet.SetCommandText(QStringLiteral("SELECT * FROM VCA029 WHERE SubjectNo IN (SELECT ChargeSubjectNo FROM TAC001 WHERE SectionRationMark = 1 "
                                                "AND StopUseState = 1) ORDER BY EmpNo, ID"));
    TCA029DataSet.Open();
    labelFrom(TCA029DataSet, {{"EmpNm", "员工"}, {"ChargeSubjectName", "定额科目"}, {"RationTypeNm", "定额类型"}, {"SectionRationContlTypeNm", "控制方式"},
                              {"StandardSum", "定额金额"}, {"StartDt", "开始日期"}, {"StopUseMark", "启用"}});
    TCA029Grid->Columns().RebuildFromFields(TCA029DataSet);
    applyDeptFilter();
    TAC001DataSet.Close();
    TAC001DataSet.Open();
}

// Runs a new query for the selected subject, then rebuilds the columns, the control caption and
// the filter. Ticks do not survive it, because applyUsedState clears them.
void TTCA029Form::ShowSubjectQuotas()
{
    if (!m_shown) return;
    const QString subject = SelectedSubject();
    datasetResult.Close();
    datasetResult.SetCommandText(QStringLiteral("SELECT * FROM VCA029 WHERE SubjectNo = :Subject ORDER BY ID"));
    datasetResult.Parameters().ParamByName(QStringLiteral("Subject")).SetValue(Variant(subject));
    datasetResult.Open();
    labelFrom(datasetResult, {{"Mark", " "}, {"EmpNm", "员工"}, {"StandardSum", "定额金额"}, {"StartDt", "开始日期"}, {"StopUseMark", "启用"}});
    gridResult->Columns().RebuildFromFields(datasetResult);
    KindPan->setText(QStringLiteral(" 控制方式:") + (subject.isEmpty() ? QStringLiteral("月") : subjectControlName(subject)));
    // Created once, when the first list is open, and kept for later subjects; the ticked rows are
    // known by their RationNo.
    if (!m_select) m_select = std::make_unique<TGridSelect>(gridResult, QStringLiteral("Mark"), QStringLiteral("RationNo"));
    applyUsedState();
}

void TTCA029Form::applyUsedState()
{
    if (!datasetResult.Active()) return;
    // The filter handler reads the state buttons, a change the dataset cannot notice; switching
    // the filter off and on makes it judge every row again.
    datasetResult.SetFiltered(false);
    datasetResult.SetFiltered(true);
    // Ticks are dropped with each new filter, otherwise ChosenQuotas could return rows that are no
    // longer shown and a delete would reach them unseen.
    if (m_select) m_select->UnselectAll();
    const QSignalBlocker block(chkVQIfCheckAll);
    chkVQIfCheckAll->setChecked(false);
    // The enabled state of the actions depends on the state button and the current row, and both
    // may just have changed.
    Actions->UpdateActions();
}

// Filters the rows already read by department and state without a new query, then merges the names
// again.
void TTCA029Form::applyDeptFilter()
{
    if (!TCA029DataSet.Active()) return;
    TCA029DataSet.SetFiltered(false);
    TCA029DataSet.SetFiltered(true);
    mergeEmployeeNames();
}

void TTCA029Form::mergeEmployeeNames()
{
    if (!TCA029DataSet.Active()) return;
    // The old merge belongs to the previous order and set of rows, so it is discarded before the
    // names are merged anew.
    m_empNames->Reset();
    m_empNames->MergeColumns(QStringLiteral("EmpNm"));
    m_empNames->SetActive(true);
}

// Sorts by the clicked column; columns without a data field are ignored.
void TTCA029Form::sortEmployees(TColumn& column)
{
    TField* field = column.Field();
    if (!TCA029DataSet.Active() || !field || field->FieldKind() != fkData) return;
    const QString name = field->FieldName();
    // The first click on a column sorts DESC, the second ASC, the third DESC again. Clicking
    // another column starts at DESC, whatever the direction was before.
    m_empSortDirection = name == m_empSortField && m_empSortDirection == u"DESC" ? QStringLiteral("ASC") : QStringLiteral("DESC");
    m_empSortField = name;
    TCA029DataSet.SetSort(name + u' ' + m_empSortDirection);
    mergeEmployeeNames();
}

// The ticked quotas win; with none ticked, the current row stands in. The result is empty only
// when there is neither, and the callers then stop.
QStringList TTCA029Form::ChosenQuotas() const
{
    QStringList keys;
    if (m_select && m_select->SelectedCount() > 0) m_select->GetSelectedList(keys);
    else if (datasetResult.Active() && !datasetResult.IsEmpty()) keys << textOf(datasetResult, "RationNo");
    return keys;
}

// Gives the dialog the data module, then shows it modally, or hands it to RunDialog when one is
// set. The callers go on only with mrOk.
int TTCA029Form::runDialog(TvqRootForm& form)
{
    form.setDataModule(DataModule());
    return RunDialog ? RunDialog(form) : form.ShowModal();
}

void TTCA029Form::write(int handle, const std::function<void(TADOConnection&)>& work)
{
    QuotaWriter{DataModule()->DBConn, ObjectNo}.Run(handle, work);
}

void TTCA029Form::appendQuotas()
{
    const QString subject = SelectedSubject();
    if (subject.isEmpty()) return;
    // Those shown already hold a quota of the subject (as the state filter shows them).
    QStringList holders;
    // The loop sees only rows that pass the state filter. In the in-use view, an employee whose
    // sole quota of the subject is stopped is therefore not excluded.
    for (datasetResult.First(); !datasetResult.Eof(); datasetResult.Next()) holders << textOf(datasetResult, "EmpNo");
    TTCA029_1Form dialog(QuotaWriter{DataModule()->DBConn, ObjectNo}, this);
    dialog.SetSubjectNo(subject);
    dialog.SetExcludedEmployees(holders);
    dialog.SetControlName(subjectControlName(subject));
    // The proposed start date comes from the server's clock, so a wrong date on the workstation
    // has no effect on it.
    dialog.DBDateTime->setDate(GetServerDateTime(&DataModule()->DBConn).date());
    if (runDialog(dialog) != mrOk) return;
    ShowSubjectQuotas();
    // The list is ordered by ID, so this moves to the row with the highest one.
    datasetResult.Last();
}

// Serves both modes: "Edit" alters the chosen quotas in place, "Change" stops them and creates
// successors.
void TTCA029Form::editQuotas(const QString& mode)
{
    const QStringList keys = ChosenQuotas();
    if (keys.isEmpty()) return;
    // Remembered because reloading the list loses the current row; the cursor is sent back to it
    // after the dialog, whether confirmed or cancelled.
    const QString current = textOf(datasetResult, "RationNo");
    TTCA029_2Form dialog(QuotaWriter{DataModule()->DBConn, ObjectNo}, this);
    // LoadQuotas runs before runDialog gets to set the data module, so it is set here first.
    dialog.setDataModule(DataModule());
    dialog.LoadQuotas(keys);
    dialog.SetOpenMode(mode);
    if (runDialog(dialog) == mrOk) {
        const QSignalBlocker block(chkVQIfCheckAll);
        chkVQIfCheckAll->setChecked(false);
        ShowSubjectQuotas();
    }
    datasetResult.Locate(QStringLiteral("RationNo"), Variant(current));
}

void TTCA029Form::deleteQuotas()
{
    const QStringList keys = ChosenQuotas();
    if (keys.isEmpty()) return;
    // The question differs between one quota and several; anything but OK leaves the data
    // untouched.
    if (MessageBox(this, GetPhrase(keys.size() == 1 ? 1002 : 7597), GetPhrase(7008), MB_OKCANCEL | MB_ICONQUESTION) != IDOK) return;
    try {
        write(DeleteHandle, [&](TADOConnection& c) {
            bills::SqlArgs args;
            bills::execute(c, QStringLiteral("DELETE FROM TCA029 WHERE RationNo IN (%1)").arg(marks(keys, args)), args);
        });
    } catch (const EAbort&) {
        // Passed on to the action's handler, which ends silently; the handler below would
        // otherwise be able to show it as an error.
        throw;
    } catch (const std::exception& e) {
        MessageBox(this, QString::fromUtf8(e.what()), GetPhrase(7008), MB_OK | MB_ICONERROR);
        // Returns without reloading, so the ticks stay and the user can try again with the same
        // quotas.
        return;
    }
    ShowSubjectQuotas();
}

// The rows are kept and only lose their in-use mark, so they move from the 启用 view to the 停用 view
// and can still be deleted there.
void TTCA029Form::stopQuotas()
{
    const QStringList keys = ChosenQuotas();
    if (keys.isEmpty()) return;
    if (MessageBox(this, GetPhrase(keys.size() == 1 ? 7595 : 7596), GetPhrase(7008), MB_OKCANCEL | MB_ICONQUESTION) != IDOK) return;
    try {
        // Stopping is a modification of the quotas on the server; the form asks the operation's own right.
        write(ModifyHandle, [&](TADOConnection& c) {
            bills::SqlArgs args;
            bills::execute(c, QStringLiteral("UPDATE TCA029 SET StopUseMark = 0 WHERE RationNo IN (%1)").arg(marks(keys, args)), args);
        });
    } catch (const std::exception& e) {
        MessageBox(this, QString::fromUtf8(e.what()), GetPhrase(7008), MB_OK | MB_ICONERROR);
        return;
    }
    ShowSubjectQuotas();
}

// Returns the period as 0, 1 or 2, or -1 when the dialog is cancelled, hence the callers' test for
// a negative value. AskControl, when set, answers in place of the dialog.
int TTCA029Form::askControl(int initial)
{
    if (AskControl) return AskControl(initial);
    TTCA029_ContrlDialog dialog(this);
    dialog.SetIndex(initial);
    return runDialog(dialog) == mrOk ? dialog.Index() : -1;
}

// Serves both new subjects and a new period for an existing one; for the latter the mark is simply
// set to 1 again. All the given subjects get the same period.
void TTCA029Form::markSubjects(const QStringList& subjects, int control)
{
    write(ModifyHandle, [&](TADOConnection& c) {
        // Control is bound beside the K0, K1 names that marks adds to the same arguments, so the
        // names do not clash.
        bills::SqlArgs args{{QStringLiteral("Control"), Variant(control)}};
        bills::execute(c,
                       QStringLiteral("UPDATE TAC001 SET SectionRationMark = 1, SectionRationType = 0, SectionRationContlType = :Control "
                                      "WHERE ChargeSubjectNo IN (%1)")
                           .arg(marks(subjects, args)),
                       args);
    });
}

void TTCA029Form::addSubjects()
{
    bills::SqlArgs args;
    const QString kinds = marks(payoutTypes(), args, QStringLiteral("P"));
    // Offers leaf subjects in use that carry no quota mark yet. COALESCE matters for a NULL mark:
    // NULL <> 1 is not true in SQL, so such subjects would drop out.
    auto rows = bills::openRows(DataModule()->DBConn,
                                QStringLiteral("SELECT ChargeSubjectNo, ChargeSubjectCode, ChargeSubjectName FROM TAC001 S WHERE StopUseState = 1 "
                                               "AND COALESCE(SectionRationMark, 0) <> 1 AND PayoutType IN (%1) "
                                               "AND NOT EXISTS (SELECT 1 FROM TAC001 C WHERE C.ParentNo = S.ChargeSubjectNo) "
                                               "ORDER BY ListSn, ChargeSubjectCode")
                                    .arg(kinds),
                                args);
    QList<std::pair<QString, QString>> offered;
    for (rows->First(); !rows->Eof(); rows->Next())
        offered.append({textOf(*rows, "ChargeSubjectNo"), textOf(*rows, "ChargeSubjectCode") + u' ' + textOf(*rows, "ChargeSubjectName")});
    QStringList chosen;
    if (ChooseSubjects) chosen = ChooseSubjects(offered);
    else {
        TTCA029_TreeSelDlg dialog(QStringLiteral("添加定额科目"), offered, this);
        if (runDialog(dialog) == mrOk) chosen = dialog.Chosen();
    }
    if (chosen.isEmpty()) return;
    // One answer covers all chosen subjects. It is asked before anything is written, so cancelling
    // here leaves them unmarked.
    const int control = askControl(0);
    if (control < 0) return;
    markSubjects(chosen, control);
    buildSubjectTree();
    OpenQuotaLists();
}

void TTCA029Form::deleteSubjects()
{
    QList<std::pair<QString, QString>> offered;
    for (int i = 0; i < TreeView->topLevelItemCount(); ++i)
        offered.append({TreeView->topLevelItem(i)->data(0, KeyRole).toString(), TreeView->topLevelItem(i)->text(0)});
    QStringList chosen;
    if (ChooseSubjects) chosen = ChooseSubjects(offered);
    else {
        TTCA029_DeleDlg dialog(offered, this);
        // The current subject comes ticked, so confirming at once removes just that one.
        dialog.Tick(SelectedSubject());
        if (runDialog(dialog) == mrOk) chosen = dialog.Chosen();
    }
    if (chosen.isEmpty()) return;
    // No is the default button, so pressing Enter does not delete the quotas.
    if (MessageBox(this, GetPhrase(7766), GetPhrase(7008), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES) return;
    // The subjects lose their mark and every quota of theirs goes, in use or stopped, in one transaction.
    write(ModifyHandle, [&](TADOConnection& c) {
        bills::SqlArgs args;
        // Both statements share these marks and arguments, so exactly the subjects that lose their
        // mark also lose their quotas.
        const QString keys = marks(chosen, args);
        bills::execute(c, QStringLiteral("UPDATE TAC001 SET SectionRationMark = 0 WHERE ChargeSubjectNo IN (%1)").arg(keys), args);
        bills::execute(c, QStringLiteral("DELETE FROM TCA029 WHERE SubjectNo IN (%1)").arg(keys), args);
    });
    buildSubjectTree();
    OpenQuotaLists();
}

void TTCA029Form::setControlType()
{
    const QString subject = SelectedSubject();
    if (subject.isEmpty()) return;
    // The dialog opens on month when the subject cannot be found or has no period stored;
    // otherwise on its present value.
    int initial = 0;
    if (TAC001DataSet.Active() && TAC001DataSet.Locate(QStringLiteral("ChargeSubjectNo"), Variant(subject)) &&
        !TAC001DataSet.FieldByName(QStringLiteral("SectionRationContlType")).IsNull())
        initial = TAC001DataSet.FieldByName(QStringLiteral("SectionRationContlType")).AsInteger();
    const int control = askControl(initial);
    if (control < 0) return;
    markSubjects({subject}, control);
    // Read again before ShowSubjectQuotas, which takes the caption of the control period from this
    // dataset and would otherwise show the old one.
    TAC001DataSet.Close();
    TAC001DataSet.Open();
    ShowSubjectQuotas();
}

} // namespace orvia::modules::expenses
