/*
 * Lists employees and carries the work done on them: entry, start and stop, company and department
 * changes, classes, contact records and logins. The constructor builds the controls for one of
 * three editions; FormShow reads the function switches, completes the list's SQL, then fills trees
 * and choices. Tree clicks and the query panel meet in GetQueryCondition. A save passes
 * CheckBeforePost, which hands the rule what is not in the master row, and ends in AfterBillSaved,
 * which writes the contact records under the number now known. Most actions work on the current
 * row of datasetResult.
 */
#include "modules/organisation/employees/TTAF074_ERPForm.h"
#include "framework/forms/PlaceAboveList.h"
#include "framework/forms/PlaceBesideList.h"

#include "modules/organisation/archive/TTAF074_PersonManageForm.h"
#include "modules/organisation/contacts/TTAX017Form.h"
#include "modules/organisation/employees/TTDB054ExForm.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "platform/ui/Edits.h"
#include <QLabel>
#include <QPlainTextEdit>
#include "framework/forms/FormRoutines.h"
#include "platform/ui/WaitCursor.h"

#include "modules/organisation/CodeTableWindow.h"
#include "modules/organisation/CommunicationColumns.h"
#include "modules/organisation/KeyTree.h"
#include "modules/organisation/OrgMessages.h"
#include "modules/organisation/SourceData.h"
#include "modules/organisation/employees/TChangeRecordForm.h"
#include "modules/organisation/employees/TEmpClassDialog.h"
#include "modules/organisation/employees/TTAF074Rule.h"
#include "platform/ui/grid/DBGrid.h"
#include "framework/data/rights/TOperationScope.h"
#include "framework/data/datamodules/Permission.h"
#include "framework/forms/TvqBaseCustDialog.h"
#include "modules/organisation/contacts/ContactRows.h"
#include "modules/organisation/contacts/TTAX017Rule.h"
#include <QTabWidget>
#include "platform/ui/grid/GridSelect.h"
#include "modules/organisation/employees/TTAF182Form.h"
#include "modules/organisation/employees/TTAF183Form.h"
#include "modules/organisation/classes/TTAF026Form.h"
#include "modules/organisation/hrcodes/TTAX007Form.h"
#include "modules/organisation/hrcodes/TTAX019Form.h"
#include "modules/system/operators/TPasswordForm.h"
#include "modules/system/operators/TTAF074_EditPasswordForm.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/checks/RecordChecks.h"
#include "framework/data/datamodules/FunctionSwitches.h"
#include "framework/data/datamodules/TvqDM.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/ui/Action.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/MessageBox.h"

#include "framework/controls/GridRoutines.h"
#include "framework/controls/TGroupProcess.h"
#include "framework/controls/TNavigateTreeView.h"
#include "framework/controls/TvqFoldingPanel.h"
#include "framework/dialogs/ColumnClasses.h"
#include "framework/forms/TConditionRows.h"
#include "modules/organisation/employees/EmployeeListColumns.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSplitter>
#include <QTabBar>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>

namespace orvia::modules::organisation {

namespace {
constexpr int PathRole = Qt::UserRole + 1;
// These lists name the columns a save writes. The longer one serves the Simplified edition as well
// as Hr, and it is chosen in Describe and again in CreateRule; the two choices must agree.
const QString Written = QStringLiteral("EmpNo,EmpNm,StopUseState,EmpCode,AutoVerifyMark,SelfDescr");
const QString WrittenHr = QStringLiteral("EmpNo,EmpNm,EmpCode,GH,StopUseState,AutoVerifyMark,SelfDescr,IDCardNo");
} // namespace

// Runs before the base class is constructed, so it can rely on nothing but its argument. The
// argument is true for every edition but Erp, while m_hr is true for Edition::Hr alone.
TBillFormDescriptor TTAF074_ERPForm::Describe(bool hr)
{
    TBillFormDescriptor d;
    d.KeyField = d.BillNoField = QStringLiteral("EmpNo");
    d.Master = {QStringLiteral("TAF074"),
                QStringLiteral("SELECT ID,EmpNo,ManNo,EmpNm,EmpCode,IDCardNo,GH,StopUseState,AutoVerifyMark,ListSn,RelevancyNo,SelfDescr "
                               "FROM TAF074"),
                hr ? WrittenHr : Written, QStringLiteral("EmpCode")};
    d.Result = {QStringLiteral("VAF074"), QStringLiteral("SELECT * FROM VAF074"), {}, QStringLiteral("EmpCode")};
    return d;
}

TTAF074_ERPForm::TTAF074_ERPForm(QWidget* parent) : TTAF074_ERPForm(Edition::Erp, parent) {}

// Several controls exist only in some editions: the Simplified form has no PersonalPanel,
// PageControl1, TvEmpcls, query fields or group boxes, and PostBox and wwDBEdit8 belong to Hr.
// Their pointers stay null elsewhere, so code shared by the editions has to test them before use.
TTAF074_ERPForm::TTAF074_ERPForm(Edition edition, QWidget* parent)
    : TvqBaseCustomizeTableForm(Describe(edition != Edition::Erp), parent), m_edition(edition), m_hr(edition == Edition::Hr)
{
    const bool hr = m_hr;
    setObjectName(QStringLiteral("TAF074_ERPForm"));
    setWindowTitle(QStringLiteral("员工设置"));
    wwDBEdit1 = MasterEdit(QStringLiteral("EmpNo"), QStringLiteral("员工编码"));
    wwDBEdit1->setReadOnly(true);
    MasterEdit(QStringLiteral("EmpNm"), QStringLiteral("员工名称"));
    MasterEdit(QStringLiteral("EmpCode"), QStringLiteral("员工助记码"));
    auto* panel = static_cast<QFormLayout*>(panSingleTable()->layout());
    ComBox = new QComboBox(panSingleTable());
    ComBox->setObjectName(QStringLiteral("ComBox"));
    panel->addRow(QStringLiteral("所在公司:"), ComBox);
    DeptBox = new QComboBox(panSingleTable());
    DeptBox->setObjectName(QStringLiteral("DeptBox"));
    panel->addRow(QStringLiteral("所在部门:"), DeptBox);
    if (edition == Edition::Simplified) MasterEdit(QStringLiteral("GH"), QStringLiteral("工号"));
    if (hr) {
        MasterEdit(QStringLiteral("GH"), QStringLiteral("工号"));
        MasterEdit(QStringLiteral("IDCardNo"), QStringLiteral("身份证号"));
        PostBox = new QComboBox(panSingleTable());
        PostBox->setObjectName(QStringLiteral("PostBox"));
        panel->addRow(QStringLiteral("所在岗位:"), PostBox);
    }

    if (edition != Edition::Simplified) {
        // Of the personal data only the memo is entered here.
        PersonalPanel = new TTDB054ExForm(panSingleTable());
        // The hidden controls still take part: ShowPersonalMemo fills them with the stored values
        // and CheckBeforePost reads the whole panel back. Leaving them unfilled would make a save
        // of the memo overwrite the sex, dates and other data with blanks.
        const QList<QWidget*> others = {PersonalPanel->Sex,     PersonalPanel->NativePlace,   PersonalPanel->NationNo,
                                        PersonalPanel->BirthDt, PersonalPanel->AccessionTime, PersonalPanel->Label12,
                                        PersonalPanel->Label14, PersonalPanel->Label17,       PersonalPanel->Label24,
                                        PersonalPanel->Label26};
        for (QWidget* w : others) w->hide();
        PersonalPanel->EditMemo->setMaximumHeight(60);
        panel->addRow(PersonalPanel);
        // Only while browsing: a scroll of the list during an entry would replace the memo being
        // typed.
        datasetResult.AfterScroll.add([this](TDataSet&) {
            if (GetFormState() == FormStates::Browse) ShowPersonalMemo();
        });
    }

    if (edition != Edition::Simplified) {
        // "通讯信息": a row a communication kind, the records typed beside their kinds.
        PageControl1 = new QTabWidget(panSingleTable());
        PageControl1->setObjectName(QStringLiteral("PageControl1"));
        // Flat tabs: the only one of this edition still shows its caption.
        PageControl1->setDocumentMode(true);
        PanelEmpMes = new QWidget(PageControl1);
        PanelEmpMes->setObjectName(QStringLiteral("PanelEmpMes"));
        auto* rows = new QFormLayout(PanelEmpMes);
        AppEmpNo = new QLabel(PanelEmpMes);
        AppEmpNo->setObjectName(QStringLiteral("AppEmpNo"));
        rows->addRow(QStringLiteral("员工姓名:"), AppEmpNo);
        GridAppend = new TDBGrid(PanelEmpMes);
        GridAppend->setObjectName(QStringLiteral("GridAppend"));
        rows->addRow(GridAppend);
        PageControl1->addTab(PanelEmpMes, QStringLiteral("通讯信息"));
        panel->addRow(PageControl1);
        // No data module is set yet at this point of a normal start, in which case this only
        // clears m_messageEmpNo. The rows are loaded later by InitNewRecord or PrepareMessageTab.
        LoadMessageValues(QString());
        // While the entry shows a list row, the row's records follow it.
        datasetResult.AfterScroll.add([this](TDataSet&) {
            if (GetFormState() == FormStates::Browse && panSingleTable()->isVisible()) PrepareMessageTab();
        });
        // Keeps the name above the contact grid in step with the name field while it is being
        // typed, as the label itself is not bound to the dataset.
        datasetMaster.OnDataChange.add([this](TDataSet&, const DataChange& change) {
            if (change.kind == DataChange::FieldChanged && change.field &&
                change.field->FieldName().compare(QLatin1String("EmpNm"), Qt::CaseInsensitive) == 0)
                AppEmpNo->setText(change.field->AsString().trimmed());
        });
        auto* editMes = ActionList()->addAction(QStringLiteral("ActEditMes"), QStringLiteral("修改员工通讯信息"), -1);
        editMes->OnExecute = [this](TAction*) { ShowMessageEntryDialog(); };
        // Disabled during an entry because the dialog borrows PanelEmpMes, the very panel the
        // entry is using then.
        editMes->OnUpdate = [this](TAction* a) {
            const int state = GetFormState();
            a->setEnabled(state != FormStates::Append && state != FormStates::Edit && datasetResult.Active() && !datasetResult.IsEmpty() &&
                          CanEditMessages());
        };
    }

    // The navigation left of the list: companies above, departments below, each on a folding panel.
    PanelNagavition = new QWidget(this);
    PanelNagavition->setObjectName(QStringLiteral("PanelNagavition"));
    auto* navLayout = new QVBoxLayout(PanelNagavition);
    navLayout->setContentsMargins(0, 0, 0, 0);
    navLayout->setSpacing(1);
    SplitterNavigation = new QSplitter(Qt::Vertical, PanelNagavition);
    SplitterNavigation->setObjectName(QStringLiteral("SplitterNavigation"));
    SplitterNavigation->setChildrenCollapsible(false);
    SplitterNavigation->setHandleWidth(3);
    navLayout->addWidget(SplitterNavigation);
    // Qt sends splitterMoved for a dragged handle and not for setSizes, so the flag marks the
    // operator's own arrangement. It stops eventFilter from sharing the height again until
    // arrangeFolds clears it.
    connect(SplitterNavigation, &QSplitter::splitterMoved, this, [this] { m_navigationDragged = true; });
    SplitterNavigation->installEventFilter(this);
    // Puts a tree into a folding panel and the panel into the splitter. When a panel is folded,
    // arrangeFolds gets that panel and may open another in its place; when one is opened it gets
    // null and only shares the height anew.
    const auto fold = [&](const char* name, const char* title, QWidget* content) {
        auto* panel = new TvqFoldingPanel(PanelNagavition);
        panel->setObjectName(QString::fromLatin1(name));
        panel->SetTitleText(QString::fromUtf8(title));
        auto* inner = new QVBoxLayout(panel);
        content->setParent(panel);
        inner->addWidget(content);
        SplitterNavigation->addWidget(panel);
        SplitterNavigation->setCollapsible(SplitterNavigation->indexOf(panel), false);
        connect(panel, &TvqFoldingPanel::Expand, this, [this, panel](bool expanded) { arrangeFolds(expanded ? nullptr : panel); });
        return panel;
    };
    // The tree is made without a parent; fold gives it one, and the panel owns it from then on.
    const auto tree = [](const char* name) {
        auto* t = new QTreeWidget;
        t->setObjectName(QString::fromLatin1(name));
        t->setHeaderHidden(true);
        return t;
    };
    TreeView2 = tree("TreeView2");
    TreeView = tree("TreeView");
    TopFold = fold("TopFold", "公司", TreeView2);
    MidFold = fold("MidFold", "部门", TreeView);
    if (edition != Edition::Simplified) {
        TvEmpcls = new TMutilNaviTreeView;
        TvEmpcls->setObjectName(QStringLiteral("TvEmpcls"));
        TvEmpcls->SetMutilCheck(true);
        TvEmpcls->AddUnTypeNode = true;
        TvEmpcls->SetSQL(QStringLiteral("SELECT EmpClsNo AS ID, EmpClsName AS Name, ParentClsNo AS PID, NoPath, ListSn FROM TAF026 ORDER BY NoPath"));
        BotFold = fold("BotFold", "员工分类导航", TvEmpcls);
        // Only the HR edition shows the classes.
        BotFold->setVisible(hr);
        TvEmpcls->OnClickBoxNode = [this](int) { Query(GetQueryCondition().LiteralText()); };
    }
    // Below the panels when all are folded.
    m_navigationFiller = new QWidget(SplitterNavigation);
    SplitterNavigation->addWidget(m_navigationFiller);
    // Has to follow the adding of the filler: shareNavigationHeight uses the filler's position in
    // the splitter as an index into its list of sizes, and a widget not yet added would give -1.
    arrangeFolds(nullptr);
    PlaceBesideList(ClientArea(), PanelNagavition, 185, QStringLiteral("splitTree"));
    // Runs after each opening of the list, since new fields come with default labels and the
    // numbers in ID2 are the employee keys until they are replaced. The check boxes are set from
    // the event loop, once the work of the opening is over and the grid's columns have settled.
    datasetResult.AfterOpen.add([this](TDataSet&) {
        labelMessageColumns();
        renumberRows();
        if (m_hr) QTimer::singleShot(0, this, [this] { SyncGroupCheckBoxes(); });
    });
    connect(TreeView, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item, int) { SelectDept(item ? item->data(0, KeyRole).toString() : QStringLiteral("-1")); });
    connect(TreeView2, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item, int) { SelectCom(item ? item->data(0, KeyRole).toString() : QStringLiteral("-1")); });
    auto* hideNav = ActionList()->addAction(QStringLiteral("ActClosePanelNevigation"), QStringLiteral("隐藏导航"), -1);
    auto* showNav = ActionList()->addAction(QStringLiteral("ActShowPanelNevigation"), QStringLiteral("显示导航"), -1);
    showNav->setVisible(false);
    // Keeps just one of the two actions visible. The lambda is captured by value in both handlers
    // because they run long after the constructor has returned.
    const auto toggleNav = [this, hideNav, showNav](bool shown) {
        PanelNagavition->setVisible(shown);
        hideNav->setVisible(shown);
        showNav->setVisible(!shown);
    };
    hideNav->OnExecute = [toggleNav](TAction*) { toggleNav(false); };
    showNav->OnExecute = [toggleNav](TAction*) { toggleNav(true); };

    // "员工:" in the status strip under the list, after the record count.
    if (auto* strip = ClientArea()->findChild<QFrame*>(QStringLiteral("PanelStatue"))) {
        auto* filterPanel = new QWidget(strip);
        filterPanel->setObjectName(QStringLiteral("PanelEmpFilter"));
        auto* row = new QHBoxLayout(filterPanel);
        row->setContentsMargins(30, 0, 0, 0);
        row->addWidget(new QLabel(QStringLiteral("员工:"), filterPanel));
        FQNm = new QLineEdit(filterPanel);
        FQNm->setObjectName(QStringLiteral("FQNm"));
        FQNm->setMaximumWidth(150);
        row->addWidget(FQNm);
        // Inserted ahead of the strip's last layout item. With an empty layout the index would be
        // -1, which Qt takes as the end.
        if (auto* layout = qobject_cast<QBoxLayout*>(strip->layout())) layout->insertWidget(layout->count() - 1, filterPanel);
    }
    // Without a status strip the field is still created, because ApplyResultFilter and the filter
    // handler read it without a test.
    if (!FQNm) FQNm = new QLineEdit(this);
    // A row already refused by another handler stays refused, and a blank text refuses nothing.
    // The comparison is case-sensitive and finds the text anywhere in the name or the mnemonic
    // code.
    datasetResult.OnFilterRecord.add([this](TDataSet& ds, bool& accept) {
        const QString text = FQNm->text().trimmed();
        if (!accept || text.isEmpty()) return;
        accept = ds.FieldByName(QStringLiteral("EmpNm")).AsString().contains(text) ||
                 ds.FieldByName(QStringLiteral("EmpCode")).AsString().contains(text);
    });
    connect(FQNm, &QLineEdit::textChanged, this, [this] { quickFilterChanged(); });

    if (edition != Edition::Simplified) {
        TConditionRows query = QueryPanelRows();
        wwDBEdit5 = query.Edit("wwDBEdit5", "员工编码:");
        wwDBEdit6 = query.Edit("wwDBEdit6", "员工名称:");
        wwDBEdit7 = query.Edit("wwDBEdit7", "员工助记码:");
        if (hr) wwDBEdit8 = query.Edit("wwDBEdit8", "工号:");

        PanTop = new QWidget(this);
        PanTop->setObjectName(QStringLiteral("PanTop"));
        auto* boxes = new QHBoxLayout(PanTop);
        boxes->setContentsMargins(0, 0, 30, 0);
        boxes->setSpacing(20);
        boxes->addStretch();
        // The caption is more than a label: groupColumns looks for it in the column titles, so it
        // must equal the group's caption. The handler hangs on clicked, which setChecked does not
        // send, so a change made by the program does not run ToggleColumnGroup.
        const auto groupBox = [&](const char* name, const char* caption) {
            auto* box = new QCheckBox(QString::fromUtf8(caption), PanTop);
            box->setObjectName(QString::fromLatin1(name));
            box->setChecked(true);
            boxes->addWidget(box);
            connect(box, &QCheckBox::clicked, this, [this, box] { ToggleColumnGroup(box); });
            return box;
        };
        CheckBoxYG = groupBox("CheckBoxYG", "员工信息");
        CheckBoxFZ = groupBox("CheckBoxFZ", "辅助信息");
        CheckBoxTX = groupBox("CheckBoxTX", "通讯信息");
        PanTop->setVisible(hr);
        if (hr) PlaceAboveList(*ResultGrid(), PanTop);
    }

    ActionList()->addAction(QStringLiteral("actComChange"), QStringLiteral("公司变动"), -1)->OnExecute = [this](TAction*) {
        ChangeCompany();
    };
    ActionList()->addAction(QStringLiteral("actDeptChange"), QStringLiteral("部门变动"), -1)->OnExecute = [this](TAction*) {
        ChangeDept();
    };
    if (edition != Edition::Simplified)
        for (const auto& [name, caption] : {std::pair{"ActBaseInfo", "查看员工档案"}, {"ActSetFile", "员工档案设置"}})
            ActionList()->addAction(QString::fromLatin1(name), QString::fromUtf8(caption), -1)->OnExecute = [this](TAction*) { ShowArchive(); };
    if (edition != Edition::Simplified)
        ActionList()->addAction(QStringLiteral("actCommInfo"), QStringLiteral("通讯信息设置"), -1)->OnExecute = [this](TAction*) { ShowAddressBook(); };
    // The code tables the entry chooses from, each in a window of its own.
    const struct {
        const char* name;
        const char* caption;
        const QMetaObject* form;
        const char* code;
        QSize size;
    } codeTables[] = {{"ActSetTypeNo", "员工分类编码设置", &TTAF026Form::staticMetaObject, "TAF026", {800, 600}},
                      {"ActSetPostNo", "岗位编码设置", &TTAX007Form::staticMetaObject, "TAX007", {600, 480}},
                      {"ActSetMessageClsNo", "通讯类别编码设置", &TTAX019Form::staticMetaObject, "TAX019", {600, 480}}};
    // Each handler holds its own copy of the table entry, since the array is gone when the
    // constructor ends.
    for (const auto& table : codeTables)
        ActionList()->addAction(QString::fromLatin1(table.name), QString::fromUtf8(table.caption), -1)->OnExecute =
            [this, table](TAction*) { showCodeTable(*table.form, QString::fromLatin1(table.code), table.size); };
    ActionList()->addAction(QStringLiteral("actTypeManage"), QStringLiteral("员工分类"), -1)->OnExecute = [this](TAction*) { ManageClasses(); };
    auto* password = ActionList()->addAction(QStringLiteral("ActEditPassword"), QStringLiteral("修改密码"), -1);
    password->setToolTip(QStringLiteral("修改员工的登录密码"));
    password->OnExecute = [this](TAction*) { EditPassword(); };
    ActionList()->addAction(QStringLiteral("ActQuerySourceData"), QStringLiteral("查看来源数据"), -1)->OnExecute = [this](TAction*) {
        if (datasetResult.Active() && !datasetResult.IsEmpty())
            ShowSourceData(*this, datasetResult.FieldByName(QStringLiteral("EmpNo")).AsString().trimmed(), QStringLiteral("TAF074"));
    };
}

// The archive gets its data module and permission before Initialize and the employee after it.
// RunDialog, when set, is called instead of ShowModal, here and for the other dialogs of this form
// that test it.
void TTAF074_ERPForm::ShowArchive()
{
    if (!datasetResult.Active() || datasetResult.IsEmpty()) return;
    std::unique_ptr<TTAF074_PersonManageForm> archive;
    {
        // The inner block ends the wait cursor before the archive is shown; otherwise it would
        // last as long as the dialog is open.
        WaitCursor wait;
        archive = std::make_unique<TTAF074_PersonManageForm>(this);
        archive->setDataModule(DataModule());
        archive->Permission = Permission;
        archive->Initialize();
        archive->SetArchiveEmployee(datasetResult.FieldByName(QStringLiteral("EmpNo")).AsString().trimmed());
    }
    if (RunDialog)
        RunDialog(*archive);
    else
        archive->ShowModal();
}

// The number is kept in a variable because the list is queried again at the end and has to be put
// back on the same employee. A form of another type, or none, ends the method at the cast.
void TTAF074_ERPForm::ShowAddressBook()
{
    if (!datasetResult.Active() || datasetResult.IsEmpty()) return;
    const QString empNo = datasetResult.FieldByName(QStringLiteral("EmpNo")).AsString().trimmed();
    std::unique_ptr<QWidget> made(CreateObjectForm(&TTAX017Form::staticMetaObject, QStringLiteral("TAX017"), ShowHidden));
    auto* book = qobject_cast<TTAX017Form*>(made.get());
    if (!book) return;
    book->setCaption(QStringLiteral("通讯信息"));
    book->resize(720, 520);
    book->show();
    book->NarrowTo(empNo);
    if (RunDialog)
        RunDialog(*book);
    else
        book->ShowModal();
    // The window is destroyed first and the list read afterwards, as the contact records that
    // appear as its columns may have changed.
    made.reset();
    RequeryAndLocate(Variant(empNo));
}

// The unchecked cast holds because CreateRule makes a TTAF074Rule. An override that made another
// type would break each caller.
TTAF074Rule* TTAF074_ERPForm::rule() const { return static_cast<TTAF074Rule*>(GetRule()); }

// Besides the employee row that the rule registers itself, the list is added as TAF074RESULT.
// FormShow looks it up under that name to exchange its SQL, so the name is fixed in two places.
std::unique_ptr<TRule> TTAF074_ERPForm::CreateRule()
{
    TvqDM* dm = DataModule();
    if (!dm) throw EDatabaseError(QStringLiteral("没有数据模块，无法创建业务规则。"));
    auto rule = std::make_unique<TTAF074Rule>(dm->DBConn, datasetMaster, m_edition != Edition::Erp ? WrittenHr : Written);
    rule->Simplified = m_edition == Edition::Simplified;
    TDatasetInfo list;
    list.DataSet = &datasetResult;
    list.Kind = DatasetKind::List;
    list.TableName = QStringLiteral("VAF074");
    list.KeyField = list.NumberField = QStringLiteral("EmpNo");
    list.FieldList = QStringLiteral("*");
    // This text reflects the switch values known when the rule is made. FormShow reads the
    // switches and puts a fresh text in its place.
    list.SelectSQL = BuildEmployeeListSql();
    rule->AddDataSet(QStringLiteral("TAF074RESULT"), list);
    return rule;
}

// Puts the list's SELECT together from the view's own columns and up to three joined groups:
// contact kinds, personal data and archive. A group that is switched off contributes empty strings
// to both the column part and the join part, so the two always match.
QString TTAF074_ERPForm::BuildEmployeeListSql() const
{
    // One column a communication kind (the home telephone in the HR edition only).
    const TCommunicationColumns comm =
        m_commColumns && DataModule() ? CommunicationColumns(DataModule()->DBConn, QStringLiteral("VAF074.EmpNo"), m_hr) : TCommunicationColumns{};
    const TJoinedColumns personal = PersonalInfoColumns(m_hr);
    const TJoinedColumns archive = m_hr && m_archiveColumns ? ArchiveColumns() : TJoinedColumns{};
    // The HR edition lists the plain name; the others the name with its mnemonic code.
    const QString name = m_hr ? QStringLiteral("VAF074.EmpNm") : QStringLiteral("VAF074.EmpNm || '(' || COALESCE(VAF074.EmpCode, '') || ')' AS EmpNm");
    // Mark and ID2 are second copies of StopUseState and EmpNo under other names: the first
    // carries the tick column, the second is overwritten with row numbers by renumberRows. Outside
    // Hr a name Li with code LX is listed as Li(LX); COALESCE keeps a missing code from making the
    // whole name null.
    const QString text = QStringLiteral("SELECT VAF074.StopUseState AS Mark, VAF074.EmpNo AS ID2, VAF074.EmpNo, VAF074.ManNo, ") + name +
                         QStringLiteral(", VAF074.StopUseState, VAF074.EmpCode, VAF074.GH, VAF074.ComNm, VAF074.DeptNm, VAF074.PostName, VAF074.ID, "
                                        "VAF074.ComNo, VAF074.AutoVerifyMark, VAF074.ListSn, VAF074.DeptNo, VAF074.DataOriginSuiteNmName") +
                         (m_hr ? QStringLiteral(", VAF074.IDCardNo, VAF074.PostNo") : QString()) + comm.Select + personal.Select +
                         archive.Select + QStringLiteral(" FROM VAF074") + comm.Join + personal.Join + archive.Join;
    // The super user's own employee is never listed.
    return text + QStringLiteral(" WHERE VAF074.EmpNo NOT IN (SELECT HandlerNo FROM TAQ005 WHERE LoginID = 1 AND HandlerNo IS NOT NULL)");
}

// The opening 1=1 lets each further part start with AND. Company, department, classes and typed
// fields are combined, so an employee has to meet all that are set. This differs from two trees
// that reset each other: a chosen company stays in force when a department is clicked.
TSqlCondition TTAF074_ERPForm::GetQueryCondition() const
{
    TSqlCondition c;
    c.sql(QStringLiteral("1=1"));
    const auto typed = [](const QLineEdit* edit) { return edit ? edit->text().trimmed() : QString(); };
    if (const QString no = typed(wwDBEdit5); !no.isEmpty()) c.sql(QStringLiteral(" AND EmpNo = ")).value(no);
    // Fields the edition does not have are null and count as empty. A typed text matches anywhere
    // in the column, so 12 finds job numbers 120 and 312; the employee number above must match
    // exactly.
    for (const auto& [edit, column] : {std::pair{wwDBEdit6, "EmpNm"}, {wwDBEdit7, "EmpCode"}, {wwDBEdit8, "GH"}})
        if (const QString text = typed(edit); !text.isEmpty())
            c.sql(QStringLiteral(" AND %1 LIKE ").arg(QLatin1String(column))).value(Variant(u'%' + text + u'%'));
    // The checked classes (with their subtrees), "未分类" the employees in none.
    if (TvEmpcls && BotFold && BotFold->isVisibleTo(this))
        c.sql(QStringLiteral(" AND ")).sql(TvEmpcls->GetNotExistsCondition(QStringLiteral("EmpNo"), QStringLiteral("EmpNo"), QStringLiteral("TAF025"),
                                                                             QStringLiteral("EmpClsNo"), QStringLiteral("NoPath"),
                                                                             QStringLiteral("TAF026"), 0)
                                                   .LiteralText());
    if (m_com != u"-1" && !m_com.isEmpty()) c.sql(QStringLiteral(" AND ComNo = ")).value(m_com);
    if (m_dept == u"-1" || m_dept.isEmpty()) return c;
    // Employees whose department is no longer in use count as unassigned too, since the tree
    // offers no node for that department.
    if (m_dept == u"-2")
        return c.sql(QStringLiteral(" AND (DeptNo IS NULL OR DeptNo NOT IN (SELECT DeptNo FROM TAF066 WHERE StopUseState = 1))"));
    // The department and everything below it that is in use, by the prefix of whole keys of the path.
    auto node = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT NoPath FROM TAF066 WHERE DeptNo = :Dept"),
                                {{QStringLiteral("Dept"), Variant(m_dept)}});
    // Paths are keys between slashes, and the closing slash is what keeps similar keys apart. For
    // /3/12/ the first 6 characters are compared: /3/12/40/ matches, /3/120/ gives /3/120 and does
    // not. A department that is not found is looked for under a path made of its own key.
    const QString path = node->IsEmpty() ? QStringLiteral("/%1/").arg(m_dept) : node->Fields(0).AsString().trimmed();
    return c.sql(QStringLiteral(" AND DeptNo IN (SELECT DeptNo FROM TAF066 WHERE StopUseState = 1 AND SUBSTRING(NoPath, 1, %1) = ")
                     .arg(path.size()))
        .value(path)
        .sql(QStringLiteral(")"));
}

// An empty key means all departments. The query is run even if the same node is clicked again,
// which reloads the list.
void TTAF074_ERPForm::SelectDept(const QString& deptNo)
{
    m_dept = deptNo.isEmpty() ? QStringLiteral("-1") : deptNo;
    Query(GetQueryCondition().LiteralText());
}

void TTAF074_ERPForm::SelectCom(const QString& comNo)
{
    m_com = comNo.isEmpty() ? QStringLiteral("-1") : comNo;
    Query(GetQueryCondition().LiteralText());
}

// The base sets the filtering by its own conditions first. A typed text then has to switch it on,
// or OnFilterRecord would not be asked.
void TTAF074_ERPForm::ApplyResultFilter()
{
    TvqBaseCustomizeTableForm::ApplyResultFilter();
    if (!FQNm->text().trimmed().isEmpty()) datasetResult.SetFiltered(true);
}

// Works on the rows already loaded, without a query. The count and the row numbers both depend on
// the rows left visible, so they are renewed after the filter.
void TTAF074_ERPForm::quickFilterChanged()
{
    if (!datasetResult.Active()) return;
    ApplyResultFilter();
    ShowRecordCount();
    renumberRows();
}

// Writes 1, 2, 3 and so on into ID2 in the order shown. The label is set only while it still
// equals the field name, which leaves a caption given elsewhere alone.
void TTAF074_ERPForm::renumberRows()
{
    TField* rowNo = datasetResult.FindField(QStringLiteral("ID2"));
    if (!datasetResult.Active() || !rowNo) return;
    if (rowNo->DisplayLabel() == rowNo->FieldName()) rowNo->SetDisplayLabel(QStringLiteral("序号"));
    // No detail reloads per row: the row's own panels follow the bookmark alone.
    const auto quiet = datasetResult.AfterScroll.suspend();
    // The numbering walks through the rows, so the current one is remembered and restored. A quick
    // filter may have removed it, hence the test of the bookmark. ReadOnly is lifted for the
    // writing only and put back as it was.
    const TBookmark at = datasetResult.GetBookmark();
    const bool readOnly = rowNo->ReadOnly();
    rowNo->SetReadOnly(false);
    NumberRowsInShownOrder(datasetResult, *rowNo);
    rowNo->SetReadOnly(readOnly);
    if (datasetResult.BookmarkValid(at)) datasetResult.GotoBookmark(at);
}

QString TTAF074_ERPForm::GetCurrentDeptNo() const { return DeptBox->currentData().toString(); }

// The top node returned by FillKeyTree takes the extra item, which therefore stands last. The
// Simplified edition has no such node. AfterBillSaved calls this again, so the tree is rebuilt
// after a save.
void TTAF074_ERPForm::fillTree()
{
    QTreeWidgetItem* top = FillKeyTree(TreeView, DataModule()->DBConn,
                                       QStringLiteral("SELECT DeptNo, DeptNm, UP FROM TAF066 WHERE StopUseState = 1 ORDER BY NoPath, ListSn"),
                                       QStringLiteral("全部部门"));
    if (m_edition != Edition::Simplified) {
        auto* none = new QTreeWidgetItem(top, QStringList{QStringLiteral("未分配")});
        none->setData(0, KeyRole, QStringLiteral("-2"));
    }
}

// FillKeyTree takes key, name and parent; the constant null parent puts the companies side by side
// under the top node.
void TTAF074_ERPForm::fillComTree()
{
    FillKeyTree(TreeView2, DataModule()->DBConn, QStringLiteral("SELECT ComNo, ComNm, NULL AS Up FROM TAF022 WHERE StopUseState = 1 ORDER BY ComNm"),
                QStringLiteral("全部公司"));
}

// Each box starts with a blank entry whose key is empty, so index 0 means nothing chosen;
// loadCurrentPlace and InitNewRecord count on that. In the department query, top departments have
// no UP, and without the IS NOT NULL one such null would make NOT IN return no department.
void TTAF074_ERPForm::fillChoices()
{
    const auto fill = [&](QComboBox* box, const QString& text) {
        box->clear();
        box->addItem(QString(), QString());
        for (auto rows = bills::openRows(DataModule()->DBConn, text); !rows->Eof(); rows->Next())
            box->addItem(rows->Fields(1).AsString().trimmed(), rows->Fields(0).AsString().trimmed());
    };
    fill(ComBox, QStringLiteral("SELECT ComNo, ComNm FROM TAF022 WHERE StopUseState = 1 ORDER BY ComCode"));
    // Only departments without children take employees.
    fill(DeptBox, QStringLiteral("SELECT DeptNo, DeptNm FROM TAF066 WHERE StopUseState = 1 AND DeptNo NOT IN "
                                 "(SELECT UP FROM TAF066 WHERE UP IS NOT NULL) ORDER BY NoPath"));
    if (PostBox) fill(PostBox, QStringLiteral("SELECT PostNo, PostName FROM TAX007 WHERE StopUseState = 1 ORDER BY ListSn, PostCode"));
}

// InitNewRecord and DoEdit clear the picture, so it has to be set after the entry has begun.
void TTAF074_ERPForm::SetPhoto(const QImage& photo) { rule()->PhotoImage = photo; }

void TTAF074_ERPForm::FormShow()
{
    // The switches are read before the SQL is built, and the SQL is exchanged before the base
    // FormShow, which may already open the list. In another order the contact and archive columns
    // would be missing from the first list.
    m_commColumns = IsFunctionInUse(QStringLiteral("79"), &DataModule()->DBConn);
    m_archiveColumns = IsFunctionInUse(QStringLiteral("80"), &DataModule()->DBConn);
    if (CheckBoxTX) CheckBoxTX->setVisible(m_commColumns);
    if (TDatasetInfo* list = GetRule() ? GetRule()->DataSetInfo(QStringLiteral("TAF074RESULT")) : nullptr) list->SelectSQL = BuildEmployeeListSql();
    TvqBaseCustomizeTableForm::FormShow();
    fillTree();
    fillComTree();
    fillChoices();
    // Queries only if the base has not opened the list already.
    if (!datasetResult.Active()) Query(GetQueryCondition().LiteralText());
    // Only the HR edition shows the classes (a fill ends as a click on a box does).
    if (TvEmpcls && BotFold->isVisibleTo(this)) {
        TvEmpcls->SetConnection(&DataModule()->DBConn);
        TvEmpcls->FillTree();
    }
}

void TTAF074_ERPForm::DataSetOpened(TDataSet& dataSet)
{
    TvqBaseCustomizeTableForm::DataSetOpened(dataSet);
    if (&dataSet != &datasetResult && &dataSet != &datasetMaster) return;
    SetDisplayLabels(dataSet, QStringLiteral("VAF074"));
}

// Gives the joined columns their captions, hides key columns and, in Hr, renews the column groups.
// It runs after an opening because it needs the fields that the SQL actually brought; FindField
// returns null for columns the edition leaves out, and those are skipped.
void TTAF074_ERPForm::labelMessageColumns()
{
    if (m_commColumns && DataModule()) LabelCommunicationColumns(DataModule()->DBConn, datasetResult);
    static const std::pair<const char*, const char*> joined[] = {
        {"DB_EMPEXCOLSex", "性别"},           {"DB_EMPEXCOLNationName", "民族"},     {"DB_EMPEXCOLAdminAreaName", "籍贯"},
        {"DB_EMPEXCOLBirthDt", "出生日期"},   {"DB_EMPEXCOLAccessionTime", "入职日期"}, {"DB_EMPEXCOLMemo", "备注"},
        {"DB_ARCHCOLLeveledName", "级别"},    {"DB_ARCHCOLPostName", "职称"},        {"DB_ARCHCOLDutyName", "职务"},
        {"DataOriginSuiteNmName", "来源账套名"}};
    for (const auto& [field, caption] : joined)
        if (TField* f = datasetResult.FindField(QString::fromLatin1(field))) f->SetDisplayLabel(QString::fromUtf8(caption));
    // The rows are ticked in the list's own mark column; the number is the row's key, not read.
    // The numbers and codes behind the names shown are not read; the grid's columns were made
    // from the fields before, so they go too.
    static const char* const hidden[] = {"Mark",   "EmpNo",          "ManNo", "ID", "ComNo", "DeptNo", "PostNo", "AutoVerifyMark",
                                         "ListSn", "DataOriginSuiteNmName"};
    for (const char* name : hidden)
        if (TField* f = datasetResult.FindField(QString::fromLatin1(name))) f->SetVisible(false);
    TDBGridColumns& columns = ResultGrid()->Columns();
    // Mark is left out of this loop: its field is hidden, but the grid still needs the column for
    // ticking rows.
    for (int i = 0; i < columns.Count(); ++i)
        for (const char* name : hidden)
            if (qstrcmp(name, "Mark") != 0 && columns[i].FieldName().compare(QLatin1String(name), Qt::CaseInsensitive) == 0) columns[i].SetVisible(false);
    if (!m_hr || !ColumnGroups()) return;
    // The communication columns are a group of their own, as the kinds are; the groups'
    // captions go over the labels again, now that every column has its own.
    QStringList comm;
    for (int i = 0; i < datasetResult.FieldCount(); ++i) {
        TField& f = datasetResult.Fields(i);
        if (f.FieldName().startsWith(QLatin1String("DB_MESCOL"), Qt::CaseInsensitive)) comm << f.FieldName();
        // Takes an earlier group caption off the label, so 员工信息|工号 becomes 工号. ApplyToDataSet adds
        // the captions next, and without this step they would pile up with each opening of the
        // list.
        if (const qsizetype bar = f.DisplayLabel().lastIndexOf(u'|'); bar >= 0) f.SetDisplayLabel(f.DisplayLabel().mid(bar + 1));
    }
    ColumnGroups()->SetGroup(QStringLiteral("通讯信息"), comm.join(u','));
    ColumnGroups()->ApplyToDataSet(&datasetResult);
}

// Members are known by their titles: for 员工信息 a column titled 员工信息|工号 is found and one titled 工号
// is not. The result holds positions, which are good only while the grid's columns stay as they
// are.
QList<int> TTAF074_ERPForm::groupColumns(const QString& caption) const
{
    QList<int> found;
    const TDBGridColumns& columns = ResultGrid()->Columns();
    for (int i = 0; i < columns.Count(); ++i)
        if (columns[i].Title().contains(caption + u'|')) found << i;
    return found;
}

// Shows or hides all columns of the group named by the box, then stores the arrangement under the
// user, this form, the grid and the field-group tab. Both a missing tab and one without text are
// stored as 基本字段.
void TTAF074_ERPForm::ToggleColumnGroup(QCheckBox* box)
{
    if (!box) return;
    TDBGridColumns& columns = ResultGrid()->Columns();
    for (int i : groupColumns(box->text())) columns[i].SetVisible(box->isChecked());
    // The arrangement is the operator's, under the field-group tab shown ("基本字段" without one).
    if (DataModule()) {
        const QString tab = TabSet() && TabSet()->currentIndex() >= 0 ? TabSet()->tabText(TabSet()->currentIndex()) : QStringLiteral("基本字段");
        SaveGridColumnClass(*ResultGrid(), objectName(), ResultGrid()->objectName(), DataModule()->LoginInfo.HandlerNo,
                            DataModule()->LayoutStore(), tab.isEmpty() ? QStringLiteral("基本字段") : tab);
    }
    // Within this statement columns is the action, not the grid's columns of the same name above.
    if (TAction* columns = Action(QStringLiteral("actSetColumn")); columns && columns->isEnabled()) SendListInfo(1);
}

// The reverse of ToggleColumnGroup: reads the grid and sets the boxes. A group with one visible
// column out of three is shown as checked, and so is a group without columns. Signals are blocked
// meanwhile, so setting a box has no effect on the grid.
void TTAF074_ERPForm::SyncGroupCheckBoxes()
{
    const TDBGridColumns& columns = ResultGrid()->Columns();
    for (QCheckBox* box : {CheckBoxYG, CheckBoxFZ, CheckBoxTX}) {
        if (!box) continue;
        const QList<int> members = groupColumns(box->text());
        const bool shown = std::any_of(members.begin(), members.end(), [&](int i) { return columns[i].Visible(); });
        const QSignalBlocker quiet(box);
        box->setChecked(members.isEmpty() || shown);
    }
}

void TTAF074_ERPForm::InitNewRecord()
{
    TvqBaseCustomizeTableForm::InitNewRecord();
    // A photo picked for the employee before is not the new one's.
    rule()->PhotoImage.reset();
    // True means in use, in spite of the field's name; setInUse writes the same value to start an
    // employee.
    datasetMaster.FieldByName(QStringLiteral("StopUseState")).SetValue(true);
    datasetMaster.FieldByName(QStringLiteral("AutoVerifyMark")).SetValue(true);
    if (PersonalPanel) {
        PersonalPanel->SetPersonalValues({}, {}, {}, DateTime(), DateTime(), {});
        PersonalPanel->SetPersonalEditable(true);
    }
    if (PanelEmpMes) {
        AppEmpNo->clear();
        LoadMessageValues(QString());
        GridAppend->SetReadOnly(!CanEditMessages());
    }
    // Index 0 is the blank entry, so the first real company is proposed when none is chosen; a
    // company already chosen stays for the next employee.
    if (ComBox->currentIndex() <= 0 && ComBox->count() > 1) ComBox->setCurrentIndex(1);
    // Proposes the department selected in the tree. The box holds only departments without
    // children, so for a parent department findData gives -1 and the blank entry is taken.
    if (m_dept != u"-1" && m_dept != u"-2") DeptBox->setCurrentIndex(std::max(0, DeptBox->findData(m_dept)));
}

// Sets both boxes to the employee's present place. A company or department missing from the boxes,
// for instance one no longer in use, falls back to the blank entry, and CheckBeforePost then asks
// for a choice before saving.
void TTAF074_ERPForm::loadCurrentPlace(const QString& empNo)
{
    auto place = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT ComNo, DeptNo FROM VAF074 WHERE EmpNo = :Emp"),
                                 {{QStringLiteral("Emp"), Variant(empNo)}});
    ComBox->setCurrentIndex(place->IsEmpty() ? 0 : std::max(0, ComBox->findData(place->Fields(0).AsString().trimmed())));
    DeptBox->setCurrentIndex(place->IsEmpty() ? 0 : std::max(0, DeptBox->findData(place->Fields(1).AsString().trimmed())));
}

// The rule's number, the photo and the place are prepared before the base starts the edit. The
// memo and the contact rows come after it, because both methods look at the form state and must
// find Edit there to allow typing.
void TTAF074_ERPForm::DoEdit()
{
    const QString empNo = datasetResult.Active() && !datasetResult.IsEmpty()
                              ? datasetResult.FieldByName(QStringLiteral("EmpNo")).AsString().trimmed()
                              : QString();
    rule()->SavedEmpNo = empNo;
    rule()->PhotoImage.reset();
    loadCurrentPlace(empNo);
    TvqBaseCustomizeTableForm::DoEdit();
    ShowPersonalMemo();
    PrepareMessageTab();
}

void TTAF074_ERPForm::SetFormState(uint8_t state)
{
    TvqBaseCustomizeTableForm::SetFormState(state);
    // The number is given on save: shown only for a row opened to look at.
    const bool entering = state == FormStates::Append || state == FormStates::Edit;
    if (auto* rows = qobject_cast<QFormLayout*>(panSingleTable()->layout()); rows && wwDBEdit1) rows->setRowVisible(wwDBEdit1, !entering);
    // The right is looked up only while an employee is entered: outside an entry the first half
    // already makes the grid read-only.
    if (GridAppend) GridAppend->SetReadOnly(!(state == FormStates::Append || state == FormStates::Edit) || !CanEditMessages());
}

// The employee comes from the master row during an edit and from the list's current row otherwise;
// an append shows blanks without reading anything. An employee with no stored personal data gets
// empty texts and empty dates.
void TTAF074_ERPForm::ShowPersonalMemo()
{
    if (!PersonalPanel || !DataModule()) return;
    const int state = GetFormState();
    if (state == FormStates::Append) {
        PersonalPanel->SetPersonalValues({}, {}, {}, DateTime(), DateTime(), {});
        PersonalPanel->SetPersonalEditable(true);
        return;
    }
    const QString empNo = state == FormStates::Edit ? datasetMaster.FieldByName(QStringLiteral("EmpNo")).AsString().trimmed()
                          : datasetResult.Active() && !datasetResult.IsEmpty()
                              ? datasetResult.FieldByName(QStringLiteral("EmpNo")).AsString().trimmed()
                              : QString();
    TADODataSet row;
    rule()->OpenPersonalInfo(empNo, row);
    const auto text = [&](const char* f) { return row.IsEmpty() ? QString() : row.FieldByName(QString::fromLatin1(f)).AsString(); };
    const auto day = [&](const char* f) {
        return row.IsEmpty() || row.FieldByName(QString::fromLatin1(f)).IsNull() ? DateTime() : row.FieldByName(QString::fromLatin1(f)).AsDateTime();
    };
    // The arguments run sex, native place, memo, accession, birth, nation, which is not the member
    // order of TTAF074Rule::PersonalInfo. Several share a type, so the compiler would not notice
    // two being swapped.
    PersonalPanel->SetPersonalValues(text("Sex"), text("NativePlace"), text("Memo"), day("AccessionTime"), day("BirthDt"), text("NationNo"));
    PersonalPanel->SetPersonalEditable(state == FormStates::Edit);
}

// Returns false after telling the operator why, and true once the rule has what the save needs.
// The checks run from cheap to dear: the chosen place first, then the queries for a code or job
// number in use.
bool TTAF074_ERPForm::CheckBeforePost()
{
    if (PersonalPanel && (GetFormState() == FormStates::Append || GetFormState() == FormStates::Edit)) {
        const TPersonalValues v = PersonalPanel->GetPersonalValues();
        // Filled by position in the order PersonalInfo declares its members. A later refusal does
        // no harm, as the next attempt replaces the value.
        rule()->PendingPersonalInfo = TTAF074Rule::PersonalInfo{v.sex, v.nativePlace, v.nationNo, v.memo, v.birthDt, v.accessionTime};
    }
    // When both are missing, only the company is named; the department is asked for at the next
    // attempt.
    const QString com = ComBox->currentData().toString(), dept = DeptBox->currentData().toString();
    if (com.isEmpty() || dept.isEmpty()) {
        MessageBox(this, GetPhrase(2006).replace(QLatin1String("%s"), com.isEmpty() ? QStringLiteral("公司") : QStringLiteral("部门")),
                   GetPhrase(7008) + QStringLiteral("(2006)"), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    // A mnemonic code another employee has is refused with the similar ones.
    const QString code = datasetMaster.FieldByName(QStringLiteral("EmpCode")).AsString().trimmed();
    // The employee's own number is excluded from the searches below, so that an edit leaving code
    // and job number as they were is not refused.
    const QString own = datasetMaster.FieldByName(QStringLiteral("EmpNo")).AsString().trimmed();
    if (!code.isEmpty()) {
        auto clash = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT 1 AS Found FROM TAF074 WHERE EmpCode = :Code AND EmpNo <> :Own"),
                                     {{QStringLiteral("Code"), Variant(code)}, {QStringLiteral("Own"), Variant(own)}});
        if (!clash->IsEmpty()) {
            QStringList similar;
            // Similar means beginning with the typed code. For LX the length is 2, so LX and LXF
            // are listed and XLX is not.
            for (auto rows = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT DISTINCT EmpCode FROM TAF074 WHERE SUBSTRING(EmpCode, 1, :Len) = :Code"),
                                             {{QStringLiteral("Len"), Variant(int(code.size()))}, {QStringLiteral("Code"), Variant(code)}});
                 !rows->Eof(); rows->Next())
                similar << rows->Fields(0).AsString().trimmed();
            MessageBox(this, QStringLiteral("此简称已存在，请重新输入。\n\r已存在的相似简称如下：") + similar.join(u','), GetPhrase(7008), MB_OK);
            return false;
        }
    }
    if (m_edition != Edition::Erp) {
        // A job number another employee has is refused.
        const QString gh = datasetMaster.FieldByName(QStringLiteral("GH")).AsString().trimmed();
        if (!gh.isEmpty() &&
            !bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT 1 AS Found FROM TAF074 WHERE GH = :GH AND EmpNo <> :Own"),
                             {{QStringLiteral("GH"), Variant(gh)}, {QStringLiteral("Own"), Variant(own)}})
                 ->IsEmpty()) {
            ShowPhraseBox(*this, 2005);
            return false;
        }
    }
    if (m_hr) {
        // An identity number that is not one is refused.
        const QString card = datasetMaster.FieldByName(QStringLiteral("IDCardNo")).AsString().trimmed();
        if (!card.isEmpty() && !checks::IsValidIDCardNo(card)) {
            MessageBox(this, QStringLiteral("请输入正确的身份证号!"), GetPhrase(7008), MB_OK | MB_ICONINFORMATION);
            return false;
        }
        rule()->SetPostNo(PostBox->currentData().toString());
    }
    // Company and department reach the rule only after the checks have passed, and they come from
    // the boxes because the master row has no such columns.
    rule()->SetComNo(com);
    rule()->SetDeptNo(dept);
    return true;
}

void TTAF074_ERPForm::AfterBillSaved()
{
    // Taken before the base handler runs, so nothing it does to the rule can change the answer.
    const bool appended = GetRule()->SaveMode == SaveModes::Append;
    TvqBaseCustomizeTableForm::AfterBillSaved();
    // His communication records follow his save (his number is known now); the list shows them.
    if (PanelEmpMes && !rule()->SavedEmpNo.isEmpty() && SaveMessageValues(rule()->SavedEmpNo) && m_commColumns)
        RequeryAndLocate(Variant(rule()->SavedEmpNo));
    fillTree();
    // Only the super user makes operators, so only he is asked.
    if (!appended || !DataModule() || DataModule()->LoginInfo.LoginID != 1) return;
    // Keeps whether a login was really made; a cancelled dialog and a failed attempt both give
    // false.
    rule()->MakeOperator = createOperator(rule()->SavedEmpNo);
}

// Asks for a password and makes the employee an operator. When runPasswordDialog is set it answers
// in place of the dialog. An error is shown here and not passed on, so the employee's save before
// it is unaffected.
bool TTAF074_ERPForm::createOperator(const QString& empNo)
{
    QString password;
    bool make = false;
    if (runPasswordDialog)
        make = runPasswordDialog(password);
    else {
        system::TPasswordForm dialog(this);
        dialog.setDataModule(DataModule());
        make = dialog.ShowModal() == mrOk;
        if (make) password = dialog.Password->text();
    }
    if (!make) return false;
    try {
        system::TPasswordForm::MakeOperator(DataModule()->DBConn, empNo, password);
    } catch (const std::exception& e) {
        MessageBox(this, QString::fromUtf8(e.what()), GetPhrase(7008), MB_OK | MB_ICONERROR);
        return false;
    }
    return true;
}

// Gives the ticked rows, not the current one. Without a row selection the list is empty, which
// ManageClasses answers with a request to tick rows.
QStringList TTAF074_ERPForm::GetCheckedEmpNos() const
{
    QStringList keys;
    if (RowSelect()) RowSelect()->GetSelectedList(keys);
    for (QString& key : keys) key = key.trimmed();
    return keys;
}

void TTAF074_ERPForm::ManageClasses()
{
    const QStringList empNos = GetCheckedEmpNos();
    if (empNos.isEmpty()) {
        MessageBox(this, QStringLiteral("请勾选记录，再设置分类！"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return;
    }
    TEmpClassDialog dialog(DataModule()->DBConn, this);
    // One employee's own classes stand checked; several start from none.
    QStringList held;
    if (empNos.size() == 1)
        for (auto rows = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT EmpClsNo FROM TAF025 WHERE EmpNo = :Emp"),
                                         {{QStringLiteral("Emp"), Variant(empNos.first())}});
             !rows->Eof(); rows->Next())
            held << rows->Fields(0).AsString().trimmed();
    dialog.FillCheckTree(held);
    dialog.OnSetClasses = [this] { showCodeTable(TTAF026Form::staticMetaObject, QStringLiteral("TAF026"), {800, 600}); };
    // SetEmpClasses makes the employees hold exactly the checked classes. With several employees
    // the tree starts unchecked, so each of them loses the classes not checked again, and
    // confirming an empty tree removes them all. The dialog is captured by reference because it
    // holds this callback itself.
    dialog.OnConfirm = [this, &dialog, empNos] {
        try {
            WaitCursor wait;
            rule()->SetEmpClasses(empNos, dialog.CheckedClasses());
        } catch (const std::exception&) {
            MessageBox(this, QStringLiteral("设置失败!"), QStringLiteral("提示！"), MB_OK | MB_ICONINFORMATION);
            return false;
        }
        MessageBox(this, QStringLiteral("设置成功!"), QStringLiteral("提示！"), MB_OK | MB_ICONINFORMATION);
        return true;
    };
    if (RunDialog)
        RunDialog(dialog);
    else
        dialog.ShowModal();
}

// Only an employee with a login in TAQ005 has a password to change. For the others the question
// offers to make one, with No as the default button, and the method ends there, since
// createOperator has already asked for the password.
void TTAF074_ERPForm::EditPassword()
{
    if (!datasetResult.Active() || datasetResult.IsEmpty()) return;
    const QString empNo = datasetResult.FieldByName(QStringLiteral("EmpNo")).AsString().trimmed();
    const bool isOperator = !bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT LoginID FROM TAQ005 WHERE HandlerNo = :Emp"),
                                             {{QStringLiteral("Emp"), Variant(empNo)}})
                                 ->IsEmpty();
    if (!isOperator) {
        const QString name = datasetResult.FieldByName(QStringLiteral("EmpNm")).AsString().trimmed();
        if (MessageBox(this, name + QStringLiteral(" 不是操作者，是否将其设置为操作者？"), GetPhrase(7008),
                       MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES)
            createOperator(empNo);
        return;
    }
    system::TTAF074_EditPasswordForm dialog(this);
    dialog.setDataModule(DataModule());
    dialog.SetOperator(empNo);
    if (RunDialog)
        RunDialog(dialog);
    else
        dialog.ShowModal();
}

// Shows a code table in a window and reads the choices again afterwards, because its rows may have
// changed. The window is destroyed before that.
void TTAF074_ERPForm::showCodeTable(const QMetaObject& form, const QString& code, QSize size)
{
    std::unique_ptr<QWidget> made(CreateObjectForm(&form, code, ShowHidden));
    auto* table = qobject_cast<TForm*>(made.get());
    if (!table) return;
    HideEntryButtons(table);
    table->resize(size);
    if (RunDialog)
        RunDialog(*table);
    else
        table->ShowModal();
    made.reset();
    fillChoices();
}

// Starts or stops the current employee on a dataset and a rule of its own, so the form's master
// row is not touched. The flags tell the rule which way the records have to go; the Simplified
// edition sets neither. The confirmation has Cancel as its default button.
void TTAF074_ERPForm::setInUse(bool inUse)
{
    if (!datasetResult.Active() || datasetResult.IsEmpty()) return;
    if (MessageBox(this, inUse ? GetPhrase(1054) : GetStopUseConfirmText(), GetPhrase(7008),
                   MB_OKCANCEL | MB_ICONINFORMATION | MB_DEFBUTTON2) != IDOK)
        return;
    const QString empNo = datasetResult.FieldByName(QStringLiteral("EmpNo")).AsString().trimmed();
    // Through the rule: his records close (or the newest reopen) in the same save.
    TADODataSet row;
    row.SetConnection(&DataModule()->DBConn);
    // With batch locking the Post below only keeps the change in the dataset; it is the rule's
    // SaveBill that brings it to the database.
    row.SetLockType(ltBatchOptimistic);
    row.SetCommandText(QStringLiteral("SELECT * FROM TAF074 WHERE EmpNo = :Emp"));
    row.Parameters().ParamByName(QStringLiteral("Emp")).SetValue(empNo);
    row.Open();
    // The employee may have been deleted since the list was read.
    if (row.IsEmpty()) return;
    row.Edit();
    row.FieldByName(QStringLiteral("StopUseState")).SetValue(inUse);
    row.Post();
    // Only StopUseState is named as written, so the save leaves the employee's other columns
    // alone.
    TTAF074Rule save(DataModule()->DBConn, row, QStringLiteral("StopUseState"));
    save.OwnerForm = GetRule()->OwnerForm;
    save.ObjectNo = GetRule()->ObjectNo;
    save.Simplified = rule()->Simplified;
    if (!save.Simplified) (inUse ? save.StartUseFlag : save.StopUseFlag) = true;
    try {
        save.SaveBill(SaveModes::Modify);
    } catch (const std::exception& e) {
        MessageBox(this, QString::fromUtf8(e.what()), GetPhrase(7008), MB_OK | MB_ICONERROR);
    }
    // Reached after a failed save too: the list is read again and shows the state really stored.
    NotifyCodesChanged();
    RequeryAndLocate(Variant(empNo));
    SetFormState(FormStates::Browse);
}

void TTAF074_ERPForm::SetStopUse() { setInUse(false); }
void TTAF074_ERPForm::SetStartUse() { setInUse(true); }

// Makes the form from its meta-object, which requires an invokable constructor taking a QWidget
// pointer; otherwise newInstance gives null and the cast ends the method. The form has both a
// parent and a unique_ptr; the pointer deletes it first, and Qt then takes it off the parent's
// list. The list is refreshed only if a record was changed.
void TTAF074_ERPForm::openChangeForm(const QMetaObject& form)
{
    if (!datasetResult.Active() || datasetResult.IsEmpty()) return;
    std::unique_ptr<QObject> made(form.newInstance(Q_ARG(QWidget*, this)));
    auto* changes = qobject_cast<TChangeRecordForm*>(made.get());
    if (!changes) return;
    changes->setWindowFlags(Qt::Dialog);
    changes->setDataModule(DataModule());
    changes->Initialize();
    changes->SetEmployee(datasetResult.FieldByName(QStringLiteral("EmpNo")).AsString().trimmed());
    changes->ShowModal();
    if (changes->Changed) Refresh();
}

void TTAF074_ERPForm::ChangeCompany() { openChangeForm(TTAF182Form::staticMetaObject); }
void TTAF074_ERPForm::ChangeDept() { openChangeForm(TTAF183Form::staticMetaObject); }

// Remembers whose rows the grid holds, which the entry dialog needs when it saves. An empty number
// stands for an employee not yet saved.
void TTAF074_ERPForm::LoadMessageValues(const QString& empNo)
{
    m_messageEmpNo = empNo.trimmed();
    if (!DataModule()) return;
    LoadContactRows(DataModule()->DBConn, DataSetAppend, m_messageEmpNo, m_hr);
    GridAppend->SetDataSet(&DataSetAppend);
}

// Loads the contact rows for the row on show, or blank ones for an append or an empty list. It
// reads the form state, so it has to be called after a change of state.
void TTAF074_ERPForm::PrepareMessageTab()
{
    if (!PanelEmpMes || !DataModule()) return;
    if (PanelEmpMes->parentWidget() != PageControl1 && PageControl1->indexOf(PanelEmpMes) < 0)
        PageControl1->addTab(PanelEmpMes, QStringLiteral("通讯信息"));
    PanelEmpMes->setEnabled(true);
    PageControl1->setCurrentIndex(0);
    const int state = GetFormState();
    const bool appending = state == FormStates::Append;
    const bool rowShown = datasetResult.Active() && !datasetResult.IsEmpty();
    const QString empNo = appending || !rowShown ? QString() : datasetResult.FieldByName(QStringLiteral("EmpNo")).AsString().trimmed();
    AppEmpNo->setText(appending || !rowShown ? QString() : datasetResult.FieldByName(QStringLiteral("EmpNm")).AsString().trimmed());
    LoadMessageValues(empNo);
    // Typed only while the employee is entered, and only by an operator who keeps the records.
    GridAppend->SetReadOnly(!(appending || state == FormStates::Edit) || !CanEditMessages());
}

// Gives the operation numbers the user holds on the address book. LoginID 1 gets both without a
// lookup; for others they come from the permission list. The answer is kept for the life of the
// form, an empty one included, but not when there was no data module to ask.
QStringList TTAF074_ERPForm::addressBookHandles()
{
    if (m_addressBookHandles) return *m_addressBookHandles;
    QStringList handles;
    TvqDM* dm = DataModule();
    if (dm && dm->LoginInfo.LoginID == 1) {
        handles = {QStringLiteral("201"), QStringLiteral("203")};
    } else if (dm && dm->Permission) {
        TADODataSet held;
        if (dm->Permission->GetOperateList(dm->GetObjectNoOfBillKind(QStringLiteral("TAX017")), held))
            for (held.First(); !held.Eof(); held.Next()) handles << held.Fields(0).AsString().trimmed();
    }
    if (dm) m_addressBookHandles = handles;
    return handles;
}

bool TTAF074_ERPForm::CanEditMessages()
{
    const QStringList held = addressBookHandles();
    return held.contains(QStringLiteral("201")) || held.contains(QStringLiteral("203"));
}

// Writes the contact rows of an employee if they differ from the stored ones. True also covers the
// cases with nothing to do; false means the write failed and the operator has been told.
bool TTAF074_ERPForm::SaveMessageValues(const QString& empNo)
{
    TvqDM* dm = DataModule();
    if (!dm || !DataSetAppend.Active() || empNo.trimmed().isEmpty()) return true;
    // A cell still being edited is posted first, or the last value typed would be missed by the
    // comparison.
    if (DataSetAppend.State() == dsEdit || DataSetAppend.State() == dsInsert) DataSetAppend.Post();
    // Nothing typed differs from his records: nothing to write (nor to be allowed to).
    QHash<QString, QString> stored;
    for (auto rows = bills::openRows(dm->DBConn, QStringLiteral("SELECT MessageClsNo, MessageReg FROM TAX017 WHERE ManNo = :Emp"),
                                     {{QStringLiteral("Emp"), Variant(empNo.trimmed())}});
         !rows->Eof(); rows->Next())
        stored.insert(rows->Fields(0).AsString().trimmed(), rows->Fields(1).AsString());
    bool changed = false;
    for (DataSetAppend.First(); !DataSetAppend.Eof(); DataSetAppend.Next()) {
        const QString value = DataSetAppend.FieldByName(QStringLiteral("MessageReg")).AsString();
        const QString kind = DataSetAppend.FieldByName(QStringLiteral("MessageClsNo")).AsString().trimmed();
        // With 555 stored for kind A, a typed 555 is no change, while 556 or a blank is one. For
        // kind B with nothing stored, a blank is no change and any text is.
        if (value.trimmed().isEmpty() ? stored.contains(kind) : stored.value(kind) != value) changed = true;
        // A new employee's rows were loaded before he had a number.
        if (DataSetAppend.FieldByName(QStringLiteral("EmpNo")).AsString().trimmed() != empNo.trimmed()) {
            DataSetAppend.Edit();
            DataSetAppend.FieldByName(QStringLiteral("EmpNo")).SetValue(empNo.trimmed());
            DataSetAppend.Post();
        }
    }
    DataSetAppend.First();
    if (!changed) return true;
    try {
        // Under the address book's own right: keeping records when he holds it, else adding them.
        const bool modifies = addressBookHandles().contains(QStringLiteral("203"));
        // The scope is given the right that fits, and commit is reached only if SaveContacts
        // returns; an exception goes past it to the message below.
        TOperationScope tx(dm->DBConn, TOperation::OfObject(dm->GetObjectNoOfBillKind(QStringLiteral("TAX017")), modifies ? 203 : 201));
        TTAX017Rule::SaveContacts(dm->DBConn, DataSetAppend);
        tx.commit();
    } catch (const std::exception& e) {
        MessageBox(this, QStringLiteral("员工通讯信息没有保存：\n") + QString::fromUtf8(e.what()), GetPhrase(7008), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    return true;
}

// Edits the contact rows outside an entry by lending PanelEmpMes to a dialog. The panel is taken
// off its tab, shown in the dialog and put back afterwards, so the one grid and dataset serve both
// places.
void TTAF074_ERPForm::ShowMessageEntryDialog()
{
    if (!PanelEmpMes || !datasetResult.Active() || datasetResult.IsEmpty() || !CanEditMessages()) return;
    const QString empNo = datasetResult.FieldByName(QStringLiteral("EmpNo")).AsString().trimmed();
    TvqBaseCustDialog dialog(this);
    dialog.setObjectName(QStringLiteral("MessageEntryDialog"));
    dialog.setWindowTitle(QStringLiteral("设置员工通讯信息 录入窗"));
    dialog.SetModalSize(QPoint(std::max(385, panSingleTable()->width()), std::max(300, panSingleTable()->height())));
    dialog.ContinueBox->setChecked(false);
    dialog.ContinueBox->hide();
    dialog.ContCopyAppend->hide();
    const int tab = PageControl1->indexOf(PanelEmpMes);
    PageControl1->removeTab(tab);
    // Qt deletes children along with their parent, so the panel has to be moved back before the
    // dialog goes out of scope. Changing the parent also hides a widget, which is why show is
    // called below.
    PanelEmpMes->setParent(dialog.pnlMain);
    if (!dialog.pnlMain->layout()) new QVBoxLayout(dialog.pnlMain);
    dialog.pnlMain->layout()->addWidget(PanelEmpMes);
    dialog.pnlMain->show();
    PanelEmpMes->show();
    PanelEmpMes->setEnabled(true);
    AppEmpNo->setText(datasetResult.FieldByName(QStringLiteral("EmpNm")).AsString().trimmed());
    LoadMessageValues(empNo);
    GridAppend->SetReadOnly(false);
    auto* actions = new TActionList(&dialog, QStringLiteral("MessageActions"));
    TAction* ok = actions->addAction(QStringLiteral("ActEditOk"), QStringLiteral("确定"));
    TAction* cancel = actions->addAction(QStringLiteral("ActEditCancel"), QStringLiteral("取消"));
    bool saved = false;
    // CloseConfirmed is set before closing, so the dialog takes the close as already agreed to.
    cancel->OnExecute = [&dialog](TAction*) {
        dialog.CloseConfirmed = true;
        dialog.setModalResult(mrCancel);
        dialog.close();
    };
    // A failed save leaves the dialog open with the typed values. A successful one closes through
    // the cancel action, so the modal result is mrCancel either way and only saved tells the two
    // apart.
    ok->OnExecute = [this, &saved, cancel](TAction*) {
        if (!SaveMessageValues(m_messageEmpNo)) return;
        saved = true;
        cancel->Execute();
    };
    dialog.YesAction = ok;
    dialog.CancelAction = cancel;
    if (RunDialog)
        RunDialog(dialog);
    else
        dialog.ShowModal();
    // The panel goes back to its tab, showing the list's row again.
    PanelEmpMes->setParent(PageControl1);
    PageControl1->addTab(PanelEmpMes, QStringLiteral("通讯信息"));
    if (saved) RequeryAndLocate(Variant(empNo));
    PrepareMessageTab();
}

// Keeps a panel open where it can and shares the height again. Opening a panel sends Expand, which
// calls this method again; m_arranging stops that inner call.
void TTAF074_ERPForm::arrangeFolds(TvqFoldingPanel* folded)
{
    if (m_arranging) return;
    m_arranging = true;
    // BotFold counts only when it is not hidden, so an edition that hides the classes follows the
    // rules for two panels.
    QList<TvqFoldingPanel*> panels = {TopFold, MidFold};
    if (BotFold && !BotFold->isHidden()) panels << BotFold;
    const auto open = [&] {
        QList<TvqFoldingPanel*> out;
        for (TvqFoldingPanel* p : panels)
            if (p->Expanded()) out << p;
        return out;
    };
    // The last open panel folded opens the next one (company, department, classes, company);
    // with the two panels alone, folding the company while the departments are folded opens
    // the departments, folding the departments while the company is folded leaves both folded.
    if (folded && open().isEmpty()) {
        if (panels.size() > 2) {
            // The remainder makes the order a ring: with three panels, folding the last one at
            // index 2 gives (2 + 1) % 3 = 0 and opens the company panel.
            panels[(panels.indexOf(folded) + 1) % panels.size()]->SetExpanded(true);
        } else if (folded == TopFold) {
            MidFold->SetExpanded(true);
        }
    }
    // A fold or an opening overrides sizes set by dragging, so later changes of height are shared
    // automatically again.
    m_navigationDragged = false;
    shareNavigationHeight();
    m_arranging = false;
}

// Folded panels get their folded height, hidden ones nothing, and the rest goes to the open ones.
// With a height of 609, four widgets and handles of 3, 600 is left; if the lowest panel is folded
// at 24, it is 576, and the two open ones get 192 and 384.
void TTAF074_ERPForm::shareNavigationHeight()
{
    QSplitter* splitter = SplitterNavigation;
    QList<int> sizes;
    QList<int> open;
    int free = splitter->height() - splitter->handleWidth() * (splitter->count() - 1);
    for (int i = 0; i < splitter->count(); ++i) {
        auto* panel = qobject_cast<TvqFoldingPanel*>(splitter->widget(i));
        const bool expanded = panel && !panel->isHidden() && panel->Expanded();
        sizes << (panel && !panel->isHidden() && !expanded ? panel->FoldedHeight() : 0);
        free -= sizes.last();
        if (expanded) open << i;
        splitter->setStretchFactor(i, 0);
    }
    free = std::max(free, 0);
    const int filler = splitter->indexOf(m_navigationFiller);
    // With no panel open the filler takes the free height, which keeps the folded panels together
    // at the top.
    if (open.isEmpty()) {
        sizes[filler] = free;
        splitter->setStretchFactor(filler, 1);
    } else {
        // The upper open panels a third each, the lowest open one the rest.
        int left = free;
        for (int n = 0; n + 1 < open.size(); ++n) {
            sizes[open[n]] = free / 3;
            left -= free / 3;
            splitter->setStretchFactor(open[n], 1);
        }
        // The lowest open panel takes what is left, including the remainder of the division: 100
        // among three gives 33, 33 and 34.
        sizes[open.last()] = left;
        // The stretch follows the same shares: 3 for a single open panel, 2 beside one other, 1
        // beside two.
        splitter->setStretchFactor(open.last(), 3 - int(open.size()) + 1);
    }
    m_navigationFiller->setVisible(open.isEmpty());
    // Before the first layout the splitter has no height to divide; the resize that follows brings
    // eventFilter back here.
    if (splitter->height() > 0) splitter->setSizes(sizes);
}

// Only watches the splitter: the event is handed on to the base in every case, so the splitter
// still does its own resizing.
bool TTAF074_ERPForm::eventFilter(QObject* watched, QEvent* event)
{
    // Until the user drags the splitter, a new height is shared as at the start.
    if (watched == SplitterNavigation && event->type() == QEvent::Resize && !m_navigationDragged && !m_arranging) {
        m_arranging = true;
        shareNavigationHeight();
        m_arranging = false;
    }
    return TvqBaseCustomizeTableForm::eventFilter(watched, event);
}

} // namespace orvia::modules::organisation
