/*
 * Lists the contact persons of customers and suppliers, enters and edits them in a dialog, and
 * sends messages to them or assigns them to employees. The server query is built from the query
 * panel, the unit type scope, the class tree and the staff boxes; role tree and quick text boxes
 * then filter the loaded rows locally. One work mode at a time governs which actions are enabled:
 * normal, short message, mail or assignment, the last with its own rights and list. Marks in the
 * list carry the operator's choice into the confirming step, and the first show must read rights
 * and scope before the first query.
 */
#include "modules/customers/persons/TTAD007_Form.h"

#include "framework/controls/lookup/TvqDBLookUpComboBox2.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/TvqBaseCustDialog.h"
#include "framework/forms/TvqCodeInputDialog.h"
#include "framework/forms/FormDataInterface.h"
#include "framework/forms/FormRoutines.h"
#include "framework/registry/TVQMethodRegist.h"
#include "framework/dialogs/DialogFilterColumn.h"
#include "framework/registry/BillClassRegistry.h"
#include "modules/customers/classes/TClassCheckTree.h"
#include "modules/customers/codes/TFlatCodeForms.h"
#include "modules/customers/common/CustomerFormParts.h"
#include "modules/customers/common/CustomerRoutines.h"
#include "modules/customers/common/TNavigationPanels.h"
#include "modules/customers/common/TSideColumn.h"
#include "framework/controls/TvqFoldingPanel.h"
#include "modules/customers/imports/TTAD007_MessageImportForm.h"
#include "modules/customers/information/TExteriorUnitDynamicControl.h"
#include "modules/customers/links/TTAD006Rule.h"
#include "modules/customers/persons/TTAD007_RuleUnit.h"
#include "platform/db/Field.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/ui/Action.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridSelect.h"
#include "framework/forms/query/TVQQueryTemplateDlg.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

#include <utility>

namespace orvia::modules::customers {

namespace {

const QString PersonKind = QStringLiteral("TAD007");
// The first handle gives the rights the list is read under, the second those for assigning
// persons; readStaffRights turns them into two separate TStaffRights.
constexpr int ViewOthersHandle = 104;
constexpr int AssignHandle = 107;
constexpr int NavigationWidth = 220;

// Runs `work` whenever the watched control takes the focus.
class FocusHook : public QObject {
public:
    // The control is the hook's parent, so the hook lives exactly as long as the control and
    // nobody has to keep or delete it. The work must not outlast the form it captures.
    FocusHook(QWidget* control, std::function<void()> work) : QObject(control), m_work(std::move(work)) { control->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn) m_work();
        // The event is passed on, so the control still takes the focus in the usual way after the
        // work has run.
        return false;
    }

private:
    std::function<void()> m_work;
};

// Runs `work` when `key` is pressed in the watched control.
class KeyHook : public QObject {
public:
    // Owned by the watched control like FocusHook; the key press is not consumed and still reaches
    // the control.
    KeyHook(QWidget* control, int key, std::function<void()> work) : QObject(control), m_key(key), m_work(std::move(work))
    {
        control->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == m_key) m_work();
        return false;
    }

private:
    int m_key;
    std::function<void()> m_work;
};

// The whole home telephone in a hint window while the pointer is over its
// edit, or within 20 pixels below it on the dialog; made once per entry.
class TelephoneHint : public QObject {
public:
    explicit TelephoneHint(QLineEdit* edit) : QObject(edit), m_edit(edit)
    {
        // Without mouse tracking, move events come only while a button is held, and the hint would
        // not appear on mere hovering.
        edit->setMouseTracking(true);
        edit->installEventFilter(this);
    }
    // Adds the input dialog as a second source of mouse moves, needed for the strip below the
    // edit. It may be called each time the dialog is prepared; the same dialog is hooked once. The
    // QPointer turns null when a dialog is destroyed, so a later one is taken up.
    void watch(QWidget* dialog)
    {
        if (m_dialog == dialog) return;
        m_dialog = dialog;
        dialog->setMouseTracking(true);
        dialog->installEventFilter(this);
    }
    QLabel* window() const { return m_window; }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseMove) moved(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
        // Leaving the dialog is not watched for; between the edit and the strip below it, the next
        // move over the dialog decides whether the hint returns.
        if (event->type() == QEvent::Leave && watched == m_edit) hide();
        return false;
    }

private:
    // Decides on each move whether the hint is due. Global coordinates are used because the moves
    // come from two different widgets.
    void moved(const QPoint& pointer)
    {
        // The zone is the edit plus 20 pixels below it: an edit of 150 by 24 gives a zone of 150
        // by 44.
        const QRect zone(m_edit->mapToGlobal(QPoint(0, 0)), QSize(m_edit->width(), m_edit->height() + 20));
        const QString number = m_edit->text();
        if (!zone.contains(pointer) || number.isEmpty()) {
            hide();
            return;
        }
        // A visible hint stays where it first appeared instead of following the pointer.
        if (m_window && m_window->isVisible()) return;
        // The old label was made for the number and width of its time, so a fresh one is made. The
        // QPointer makes this harmless when there is none yet or when its parent has already
        // deleted it.
        delete m_window;
        m_window = new QLabel(number, m_dialog ? m_dialog.data() : m_edit->window(), Qt::ToolTip);
        m_window->setObjectName(QStringLiteral("FamilyTelHint"));
        m_window->setAutoFillBackground(true);
        m_window->setBackgroundRole(QPalette::ToolTipBase);
        m_window->setForegroundRole(QPalette::ToolTipText);
        const int width = m_window->fontMetrics().horizontalAdvance(number);
        // The label starts 100 pixels left of the pointer and 20 below it; a number 80 pixels wide
        // gets a label 100 wide.
        m_window->setGeometry(pointer.x() - 100, pointer.y() + 20, width + 20, 20);
        m_window->show();
    }
    void hide()
    {
        if (m_window) m_window->hide();
    }
    QLineEdit* m_edit;
    QPointer<QWidget> m_dialog;
    QPointer<QLabel> m_window;
};

// The items' order is their meaning: callers read the choice by index, so for the boxes filled
// here index 0 sets no condition and 1 and 2 are the two opposite answers.
QComboBox* choiceBox(QWidget* parent, const char* name, std::initializer_list<const char*> items)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(QLatin1String(name));
    for (const char* item : items) box->addItem(QString::fromUtf8(item));
    return box;
}

// The has / has-not groups: the field and whether its empty value is a text ('') besides Null.
struct PresenceGroup {
    const char* control;
    const char* caption;
    const char* field;
    bool text;
};
// One row makes both the box in makeConditionPanel and its condition in GetQueryCondition. The
// control name ties the two together through findChild, so it must be unique within the panel.
constexpr PresenceGroup PresenceGroups[] = {
    {"GCutManDuty", "职务:", "CustManDuty", true},       {"GCustManPartNo", "角色:", "CustManPartNo", true},
    {"GOfficeTELNo", "办公电话:", "OfficeTELNo", true},  {"GFamilyTELNo", "家庭电话:", "FamilyTELNo", true},
    {"GMobileNo", "手机:", "MobileNo", true},            {"GElectMailBox", "电子邮箱:", "ElectMailBox", true},
    {"GBirthDt", "生日:", "BirthDt", false},
};

// Choice 0 adds nothing. For the field MobileNo, choice 1 gives "MobileNo is not Null and MobileNo
// <> ''" and choice 2 the opposite. The date field passes text as false, as it is tested for Null
// alone.
void appendPresence(TSqlCondition& c, int choice, const QString& field, bool text)
{
    if (choice == 1)
        c.sql(text ? QStringLiteral(" and (%1 is not Null and %1 <> '') ").arg(field) : QStringLiteral(" and %1 is not Null ").arg(field));
    if (choice == 2) c.sql(text ? QStringLiteral(" and (%1 is Null or %1 = '') ").arg(field) : QStringLiteral(" and %1 is Null ").arg(field));
}

// The mobile number as the message service takes it: digits only, blanks around allowed.
bool isMobileNumber(const QString& text)
{
    bool ok = false;
    // The conversion fails on empty text, on blanks or dashes inside the number and on values
    // beyond 64 bits, and such persons are left out of the receivers.
    text.trimmed().toLongLong(&ok);
    return ok;
}

} // namespace

// Entry works on the table TAD007, the list on the view VAD007. The view also supplies what the
// list filters and checks need beside the entered fields, such as CustNm, CAUnitCode, NoPath and
// SexMarkNm.
TBillFormDescriptor TTAD007_Form::Describe()
{
    TBillFormDescriptor d;
    d.BillKind = d.SequenceKey = PersonKind;
    d.KeyField = d.BillNoField = QStringLiteral("CustManNo");
    d.Master = {PersonKind, QStringLiteral("SELECT * FROM TAD007"),
                QStringLiteral("CustManNo,Name,SexMark,Nickname,CustNo,CustDeptNo,CustManDuty,CustManPartNo,OfficeTELNo,FamilyTELNo,"
                               "MobileNo,ElectMailBox,StopUseState,ManDescr,RegDt,RegManNo,DeptNo,IDCardNo,BirthDt,ManageManNo,"
                               "IfReceiveGoodsMan,IfReceiveInvMan"),
                QStringLiteral("CustManNo")};
    d.Result = {QStringLiteral("VAD007"), QStringLiteral("SELECT * FROM VAD007"), {}, QStringLiteral("CustManNo")};
    d.Lookups = {{QStringLiteral("CustNo"), QStringLiteral("TAF071")},
                 {QStringLiteral("CustDeptNo"), QStringLiteral("TAD003")},
                 {QStringLiteral("CustManPartNo"), QStringLiteral("TAD008_Tree")},
                 {QStringLiteral("ManageManNo"), QStringLiteral("TAF074")}};
    return d;
}

// Builds the panels and actions; rights, scope and data wait for FormShow. The order matters where
// one part uses another: makeEditPanel creates the lookups the later handlers refer to.
TTAD007_Form::TTAD007_Form(QWidget* parent) : TvqBaseCustomizeTableForm(Describe(), parent)
{
    setObjectName(QStringLiteral("TAD007_Form"));
    setWindowTitle(QStringLiteral("客户人员设置"));
    makeEditPanel();
    makeConditionPanel();
    makeNavigation();
    makeActions();
    datasetResult.AfterScroll.add([this](TDataSet&) { refreshEditAction(); });
    // A double click shows the person in the dialog, nothing to be saved.
    disconnect(ResultGrid(), &QAbstractItemView::doubleClicked, this, nullptr);
    connect(ResultGrid(), &QAbstractItemView::doubleClicked, this, [this] {
        // In the message and assignment modes a double click must not open the dialog over the
        // marks being set.
        if (!datasetResult.Active() || datasetResult.IsEmpty() || m_mode != NormalMode) return;
        // An earlier append or edit may have limited the units to the current scope; lifted here
        // so that the unit of the person shown can be found whatever its type.
        CustNo->SetFiltered(false);
        ShowInputDialog();
        if (categoriesInUse()) {
            SBtnShowMessageNewClick();
            // The click before it loads the values by the number in datasetMaster; this load goes
            // by the current row of the list, the person who was double-clicked.
            loadEntryValues(fieldText(datasetResult, GetKeyFieldName()), false);
        }
    });
}

TTAD007_Form::~TTAD007_Form() = default;

// Null while no rule exists or when it is of another type, so callers have to test the answer.
TTAD007_RuleUnit* TTAD007_Form::rule() const { return dynamic_cast<TTAD007_RuleUnit*>(GetRule()); }

// Rows appear in the order of the calls. The fields bind to datasetMaster by name, so a change of
// a field name here has to match the master's column list in Describe.
void TTAD007_Form::makeEditPanel()
{
    MasterEdit(QStringLiteral("Name"), QStringLiteral("姓名:"));
    CustNo = MasterLookup(QStringLiteral("CustNo"), QStringLiteral("TAF071"), QStringLiteral("客户名称:"));
    vqDBLookUpComboBox23 = MasterLookup(QStringLiteral("CustDeptNo"), QStringLiteral("TAD003"), QStringLiteral("部门名称:"));
    MasterEdit(QStringLiteral("CustManDuty"), QStringLiteral("职务:"));
    auto* layout = static_cast<QFormLayout*>(panSingleTable()->layout());
    auto* sex = new TDBComboBox(panSingleTable());
    sex->setObjectName(QStringLiteral("wwDBComboBoxSex"));
    sex->setStyle(TPopupCombo::TComboStyle::csDropDownList);
    // Each item is a caption and a stored value parted by a tab: choosing 男 stores 1, choosing 女
    // stores 0.
    sex->setMapList(true);
    sex->ShowNewItem = sex->ShowQueryItem = sex->ShowRefreshItem = false;
    sex->setItems({QStringLiteral("男\t1"), QStringLiteral("女\t0")});
    sex->setDataSource(DataSourceMaster());
    sex->setDataField(QStringLiteral("SexMark"));
    layout->addRow(QStringLiteral("性别:"), sex);
    PartNo = MasterLookup(QStringLiteral("CustManPartNo"), QStringLiteral("TAD008_Tree"), QStringLiteral("角色:"));
    PartNo->IfDisplayTree = true;
    MasterEdit(QStringLiteral("Nickname"), QStringLiteral("昵称:"));
    auto* birthday = new TDBDateEdit(panSingleTable());
    birthday->setObjectName(QStringLiteral("wwDBDateTimePicker1"));
    // Shows month and day without the year, although the field behind it is a date.
    birthday->setDisplayFormat(QStringLiteral("MM月dd日"));
    birthday->setDataSource(DataSourceMaster());
    birthday->setDataField(QStringLiteral("BirthDt"));
    layout->addRow(QStringLiteral("生日:"), birthday);
    MasterEdit(QStringLiteral("OfficeTELNo"), QStringLiteral("办公电话:"));
    // The hint object belongs to the edit it watches; m_telHint just keeps it within reach for
    // InputDialogPrepared and FamilyTelHint.
    m_telHint = new TelephoneHint(MasterEdit(QStringLiteral("FamilyTELNo"), QStringLiteral("家庭电话:")));
    MasterEdit(QStringLiteral("MobileNo"), QStringLiteral("手机:"));
    MasterEdit(QStringLiteral("ElectMailBox"), QStringLiteral("电子邮箱:"));
    MasterEdit(QStringLiteral("IDCardNo"), QStringLiteral("身份证号:"));
    ManageManNo = MasterLookup(QStringLiteral("ManageManNo"), QStringLiteral("TAF074"), QStringLiteral("管理人:"));
    MasterEdit(QStringLiteral("ManDescr"), QStringLiteral("人员描述:"));
    // The object names of the two boxes differ from the fields they are bound to, so code looking
    // for a box must use the name and code reading the record the field.
    const struct {
        const char *field, *name, *caption;
    } marks[] = {{"IfReceiveGoodsMan", "IfReceiveGoodsAddress", "收货人否:"}, {"IfReceiveInvMan", "IfReceiveInvAddress", "收票人否:"}};
    for (const auto& mark : marks) {
        auto* box = new TDBCheckBox(QString(), panSingleTable());
        box->setObjectName(QLatin1String(mark.name));
        box->setDataSource(DataSourceMaster());
        box->setDataField(QLatin1String(mark.field));
        layout->addRow(QString::fromUtf8(mark.caption), box);
    }
    auto* buttons = new QWidget(panSingleTable());
    auto* row = new QHBoxLayout(buttons);
    row->setContentsMargins(0, 0, 0, 0);
    row->addStretch();
    SBtnShowMessageNew = new QPushButton(QStringLiteral("显示信息"), buttons);
    SBtnShowMessageNew->setObjectName(QStringLiteral("SBtnShowMessageNew"));
    SBtnCloseMessageNew = new QPushButton(QStringLiteral("关闭信息"), buttons);
    SBtnCloseMessageNew->setObjectName(QStringLiteral("SBtnCloseMessageNew"));
    row->addWidget(SBtnShowMessageNew);
    row->addWidget(SBtnCloseMessageNew);
    // Inserted last but at row 0, which puts the two buttons above the edits already laid out.
    layout->insertRow(0, buttons);
    // Both start hidden; applyInformationButtons shows one of them once information categories are
    // in use.
    SBtnShowMessageNew->hide();
    SBtnCloseMessageNew->hide();
    connect(SBtnShowMessageNew, &QPushButton::clicked, this, [this] { SBtnShowMessageNewClick(); });
    connect(SBtnCloseMessageNew, &QPushButton::clicked, this, [this] { SBtnCloseMessageNewClick(); });

    // A new unit takes the department away; the department list follows the unit.
    connect(CustNo, &TvqDBLookUpComboBox2::keyChanged, this, [this] {
        // The key also changes when another record is loaded. Without this test, merely moving to
        // another person would blank his department.
        if (FormState != FormStates::Append && FormState != FormStates::Edit) return;
        type(QStringLiteral("CustDeptNo"), Variant());
        vqDBLookUpComboBox23Enter();
    });
    // The filter is set again at each entry, since the unit may have been changed by code in the
    // meantime without a choice in the box.
    new FocusHook(vqDBLookUpComboBox23, [this] { vqDBLookUpComboBox23Enter(); });
    new FocusHook(PartNo, [this] { PartNoEnter(); });
    new FocusHook(ManageManNo, [this] { PartNoEnter(); });
    // The department form opened from the combo shows the departments of the unit chosen.
    vqDBLookUpComboBox23->OnBeforeNewForm = [this](QWidget* form) {
        vqDBLookUpComboBox23->SetQueryFieldValues(QStringLiteral("CustNo"), CustNo->CurrentValue());
        // Without a unit nothing is sent, and the department form opens with its own list.
        if (!CustNo->CurrentValue().trimmed().isEmpty()) TVQMDBLUToNewForm::Dispatch(form, CustNo->CurrentValue());
    };
}

// Writes a value as if it had been typed: a record merely browsed is put into edit first, as
// fields take values in an editing state. A closed dataset is left alone without an error.
void TTAD007_Form::type(const QString& field, const Variant& value)
{
    if (!datasetMaster.Active()) return;
    if (datasetMaster.State() == dsBrowse) datasetMaster.Edit();
    datasetMaster.FieldByName(field).SetValue(value);
}

void TTAD007_Form::vqDBLookUpComboBox23Enter()
{
    const QString unit = CustNo->CurrentValue().trimmed();
    // The unit goes in as a quoted literal: unit U1 gives CustNo ='U1'. Without a unit the filter
    // compares with the empty text, so the departments of other units do not show.
    vqDBLookUpComboBox23->SetFilter(QStringLiteral(" CustNo =%1").arg(sql::quotedLiteral(unit)));
    vqDBLookUpComboBox23->SetFiltered(true);
}

// Renewed whenever the box takes the focus, as the filter belongs to the control and not to the
// record.
void TTAD007_Form::PartNoEnter()
{
    PartNo->SetFilter(QStringLiteral("Flag = 0"));
    PartNo->SetFiltered(true);
}

void TTAD007_Form::makeConditionPanel()
{
    QFormLayout* form = AddConditionEdits(*this, {{"CustNmEdit", "客户名称:"}, {"CustCodeEdit", "客户简称:"}, {"CutManNmEdit", "客户人员姓名:"}});
    QWidget* panel = form->parentWidget();
    CustNmEdit = panel->findChild<QLineEdit*>(QStringLiteral("CustNmEdit"));
    CustCodeEdit = panel->findChild<QLineEdit*>(QStringLiteral("CustCodeEdit"));
    CutManNmEdit = panel->findChild<QLineEdit*>(QStringLiteral("CutManNmEdit"));
    GCustNo = choiceBox(panel, "GCustNo", {"全部", "有", "无"});
    // Set before the handler below is connected. That handler uses TreeViewPanel, which
    // makeNavigation creates later, so the order of these two steps must stay.
    GCustNo->setCurrentIndex(1);
    form->addRow(QStringLiteral("所属客户:"), GCustNo);
    DCustType = new TvqLookUpComboBox2(panel);
    DCustType->setObjectName(QStringLiteral("DCustType"));
    DCustType->setDispatchCode(QStringLiteral("TAF072"));
    form->addRow(QStringLiteral("目标客户种类:"), DCustType);
    // The boxes get their names from the table, and the members below are filled by looking those
    // names up again.
    for (const PresenceGroup& g : PresenceGroups) {
        QComboBox* box = choiceBox(panel, g.control, {"全部", "有", "无"});
        form->addRow(QString::fromUtf8(g.caption), box);
    }
    GCutManDuty = panel->findChild<QComboBox*>(QStringLiteral("GCutManDuty"));
    GCustManPartNo = panel->findChild<QComboBox*>(QStringLiteral("GCustManPartNo"));
    GOfficeTELNo = panel->findChild<QComboBox*>(QStringLiteral("GOfficeTELNo"));
    GFamilyTELNo = panel->findChild<QComboBox*>(QStringLiteral("GFamilyTELNo"));
    GMobileNo = panel->findChild<QComboBox*>(QStringLiteral("GMobileNo"));
    GElectMailBox = panel->findChild<QComboBox*>(QStringLiteral("GElectMailBox"));
    GBirthDt = panel->findChild<QComboBox*>(QStringLiteral("GBirthDt"));
    QStopUseState = choiceBox(panel, "QStopUseState", {"全部", "启用", "停用"});
    form->addRow(QStringLiteral("启用状态:"), QStopUseState);
    // The target kind and the class tree count only for persons of units.
    connect(GCustNo, &QComboBox::currentIndexChanged, this, [this](int index) {
        // A kind chosen earlier would stay in the box unseen in its effect, so it is cleared at
        // each change of the group.
        DCustType->SetValue(QString());
        TreeViewPanel->setVisible(index == 1);
    });
    SBtnShowMessage = new QPushButton(QStringLiteral("显示信息查询"), panel);
    SBtnShowMessage->setObjectName(QStringLiteral("SBtnShowMessage"));
    SBtnCloseMessage = new QPushButton(QStringLiteral("关闭信息查询"), panel);
    SBtnCloseMessage->setObjectName(QStringLiteral("SBtnCloseMessage"));
    form->addRow(SBtnShowMessage);
    form->addRow(SBtnCloseMessage);
    // Hidden until applyInformationButtons finds information categories in use.
    SBtnShowMessage->hide();
    SBtnCloseMessage->hide();
    connect(SBtnShowMessage, &QPushButton::clicked, this, [this] { SBtnShowMessageClick(); });
    connect(SBtnCloseMessage, &QPushButton::clicked, this, [this] { SBtnCloseMessageClick(); });
}

// Builds the side column: the staff boxes ask the server again when they change, while the role
// tree and the two text boxes filter the rows already loaded.
void TTAD007_Form::makeNavigation()
{
    auto* column = new QWidget(this);
    column->setObjectName(QStringLiteral("PanelNavigation"));
    auto* layout = new QVBoxLayout(column);
    auto* boxes = new QFormLayout;
    layout->addLayout(boxes);
    DeptNo = new TvqLookUpComboBox2(column);
    DeptNo->setObjectName(QStringLiteral("DeptNo"));
    DeptNo->setDispatchCode(QStringLiteral("TAF066"));
    DeptNo->setDisplayNullText(QStringLiteral("  <全  部>"));
    boxes->addRow(QStringLiteral("业务部门:"), DeptNo);
    EmpNo = new TvqLookUpComboBox2(column);
    EmpNo->setObjectName(QStringLiteral("EmpNo"));
    EmpNo->setDispatchCode(QStringLiteral("TAF074_Un"));
    m_empLabel = new QLabel(QStringLiteral("业务人员:"), column);
    boxes->addRow(m_empLabel, EmpNo);
    CustNm = new QLineEdit(column);
    CustNm->setObjectName(QStringLiteral("CustNm"));
    boxes->addRow(QStringLiteral("客户:"), CustNm);
    Name = new QLineEdit(column);
    Name->setObjectName(QStringLiteral("Name"));
    boxes->addRow(QStringLiteral("客户人员:"), Name);
    // The class tree and the role tree fold in one column and share its height.
    TreeViewPanel = new TvqFoldingPanel(column);
    TreeViewPanel->setObjectName(QStringLiteral("TreeViewPanel"));
    auto* classLayout = new QVBoxLayout(TreeViewPanel);
    classLayout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(TreeViewPanel, 1);
    vqFoldingPanel1 = new TvqFoldingPanel(column);
    vqFoldingPanel1->setObjectName(QStringLiteral("vqFoldingPanel1"));
    vqFoldingPanel1->SetTitleText(QStringLiteral("角色分类导航"));
    auto* roleLayout = new QVBoxLayout(vqFoldingPanel1);
    roleLayout->setContentsMargins(0, 0, 0, 0);
    PartTreeView = new QTreeWidget(vqFoldingPanel1);
    PartTreeView->setObjectName(QStringLiteral("PartTreeView"));
    PartTreeView->setHeaderHidden(true);
    roleLayout->addWidget(PartTreeView);
    layout->addWidget(vqFoldingPanel1, 1);
    // Both trees start folded; SetScope unfolds them when the scope has a class tree.
    m_folding = new TSharedFoldingPanels(TreeViewPanel, vqFoldingPanel1);
    m_folding->SetBoth(false, false);
    connect(PartTreeView, &QTreeWidget::currentItemChanged, this, [this] { PartTreeViewClick(); });
    // The column is placed beside the list's splitter, found by its name. If it is not found, no
    // side column is set up.
    if (auto* list = ClientArea()->findChild<QSplitter*>(QStringLiteral("splitMain")))
        m_side = new TSideColumn(column, list, NavigationWidth, QStringLiteral("Splitter2"));
    connect(DeptNo, &TvqLookUpComboBox2::VQOnChange, this, [this] { deptChanged(); });
    new KeyHook(DeptNo, Qt::Key_F12, [this] { DeptNoKeyDown(); });
    // Entering a box applies the rights of the moment (the list's, or the assignment's while assigning).
    for (QWidget* box : {static_cast<QWidget*>(DeptNo), static_cast<QWidget*>(EmpNo)}) new FocusHook(box, [this] { applyStaffFilters(modeRights()); });
    connect(EmpNo, &TvqLookUpComboBox2::VQOnChange, this, [this] {
        // While the query panel is being filled in, or in another work mode, a new employee must
        // not replace the list; in assignment mode the list belongs to the target.
        if (FormState != FormStates::QueryInput && m_mode == NormalMode) RunQuery();
    });
    for (QLineEdit* edit : {CustNm, Name})
        connect(edit, &QLineEdit::textChanged, this, [this] {
            // Typing narrows the loaded rows at each keystroke without a server query, so there
            // must be an open list first.
            if (!datasetResult.Active()) return;
            ApplyResultFilter();
            RefreshFilterState();
            ShowRecordCount();
        });
}

// Registers the actions, extends some that the base class made, and builds the bottom strip, whose
// buttons run actions by name.
void TTAD007_Form::makeActions()
{
    // Ties an action to its work. A handle of 0 stands for an action registered without one; the
    // two assignment actions pass AssignHandle.
    const auto add = [this](const char* name, const char* caption, std::function<void()> work, int handle = 0) {
        TAction* a = handle ? ActionList()->addAction(QLatin1String(name), QString::fromUtf8(caption), handle)
                            : ActionList()->addAction(QLatin1String(name), QString::fromUtf8(caption));
        a->OnExecute = [work](TAction*) { work(); };
        return a;
    };
    add("ActionAll", "全部", [this] { ActionAllExecute(); });
    add("ActionSpl", "客户", [this] { ActionSplExecute(); });
    add("ActionCust", "供应商", [this] { ActionCustExecute(); });
    add("ActionOther", "其它", [this] { ActionOtherExecute(); });
    add("ActionClick", "全  选", [this] { ActionClickExecute(); });
    add("actSendNoteStart", "发送短信", [this] { actSendNoteStartExecute(); });
    add("actSendEmailStart", "发送邮件", [this] { actSendEmailStartExecute(); });
    add("ActionOK", "确  定", [this] { ActionOKExecute(); });
    add("ActionCancel", "取  消", [this] { ActionCancelExecute(); });
    add("ActionDistr", "分  配", [this] { ActionDistrExecute(); }, AssignHandle);
    add("ActionCancelDistr", "取消分配", [this] { ActionCancelDistrExecute(); }, AssignHandle);
    add("ActSetMessageField", "客户人员信息类别设置", [this] { ActSetMessageFieldExecute(); });
    // The incoming short messages, while the messages module is there to show them.
    const auto* incoming = TVQMethodRegist::GetMethod<void(QWidget*)>(OutsideSmsIncomingRoutine);
    add("actMesDis", "外来短信管理", [this, incoming] {
        if (incoming) (*incoming)(this);
    })->setVisible(incoming != nullptr);
    if (TAction* import = Action(QStringLiteral("actImport"))) {
        // The former handler is copied before OnExecute is replaced and is run first. Fetching it
        // through the action later would call the new handler from within itself.
        auto inherited = import->OnExecute;
        import->OnExecute = [this, inherited](TAction* a) {
            if (inherited) inherited(a);
            actImportExecute();
        };
    }
    if (TAction* refresh = Action(QStringLiteral("ActRefresh"))) {
        auto inherited = refresh->OnExecute;
        // The inherited refresh runs first; the role tree is rebuilt and the filter renewed on top
        // of its result.
        refresh->OnExecute = [this, inherited](TAction* a) {
            if (inherited) inherited(a);
            ActRefreshExecute();
        };
    }
    if (TAction* columns = Action(QStringLiteral("actViewCol"))) columns->OnExecute = [this](TAction*) { actViewColExecute(); };
    // Puts two column presets into the column dialog and leaves the chosen one in m_columnPreset,
    // from where actViewColExecute applies it after the dialog has closed.
    runColumnChooser = [this](TDialogFilterColumn& dialog) {
        auto* communication = dialog.findChild<QCheckBox*>(QStringLiteral("Check1"));
        auto* mail = dialog.findChild<QCheckBox*>(QStringLiteral("Check2"));
        // The boxes are looked up by name and added on first sight, so a dialog that is shown
        // again does not collect a second pair.
        if (!communication) {
            auto* row = new QWidget(&dialog);
            auto* boxes = new QHBoxLayout(row);
            communication = new QCheckBox(QStringLiteral("通讯信息"), row);
            communication->setObjectName(QStringLiteral("Check1"));
            mail = new QCheckBox(QStringLiteral("通信信息"), row);
            mail->setObjectName(QStringLiteral("Check2"));
            boxes->addWidget(communication);
            boxes->addWidget(mail);
            boxes->addStretch();
            if (QLayout* layout = dialog.layout()) layout->addWidget(row);
            // One preset at a time.
            connect(communication, &QCheckBox::toggled, mail, [mail](bool on) { if (on) mail->setChecked(false); });
            connect(mail, &QCheckBox::toggled, communication, [communication](bool on) { if (on) communication->setChecked(false); });
        }
        // Unchecked before each showing: a preset is a single choice for this opening, not a
        // lasting state of the dialog.
        communication->setChecked(false);
        mail->setChecked(false);
        // A set RunColumnDialog takes the place of the modal showing and supplies its result.
        const int result = RunColumnDialog ? RunColumnDialog(dialog) : dialog.ShowModal();
        if (communication->isChecked())
            m_columnPreset = QStringLiteral("Name,CustNm,CustDeptName,OfficeTELNo,FamilyTELNo,MobileNo,ElectMailBox").split(u',');
        else if (mail->isChecked()) m_columnPreset = QStringLiteral("Name,CustNm,CustDeptName,MailNo").split(u',');
        return result;
    };
    // The bottom strip: the mark toggle, sending, confirming and the assignment's target.
    auto* strip = new QWidget(this);
    strip->setObjectName(QStringLiteral("Panel2"));
    auto* row = new QHBoxLayout(strip);
    const auto button = [&](const char* name, const char* caption, const char* action) {
        auto* b = new QPushButton(QString::fromUtf8(caption), strip);
        b->setObjectName(QLatin1String(name));
        const QString actionName = QLatin1String(action);
        connect(b, &QPushButton::clicked, this, [this, actionName] {
            // The action is looked up at the click and must be enabled, so setWorkMode blocks the
            // strip's buttons through their actions without touching the buttons.
            if (TAction* a = Action(actionName); a && a->isEnabled()) a->Execute();
        });
        row->addWidget(b);
        return b;
    };
    BitBtn6 = button("BitBtn6", "全  选", "ActionClick");
    button("BitBtn1", "发送短信", "actSendNoteStart");
    button("BitBtn3", "发送邮件", "actSendEmailStart");
    button("BitBtnDistr", "分  配", "ActionDistr");
    button("BitBtnCancelDistr", "取消分配", "ActionCancelDistr");
    auto* target = new QLabel(QStringLiteral("分配给:"), strip);
    target->setObjectName(QStringLiteral("lbEmpDistr"));
    row->addWidget(target);
    EmpDistr = new TvqLookUpComboBox2(strip);
    EmpDistr->setObjectName(QStringLiteral("EmpDistr"));
    EmpDistr->setDispatchCode(QStringLiteral("TAF074"));
    row->addWidget(EmpDistr);
    CheckBoxMulInput = new QCheckBox(QStringLiteral("连续分配"), strip);
    CheckBoxMulInput->setObjectName(QStringLiteral("CheckBoxMulInput"));
    CheckBoxMulInput->hide();
    row->addWidget(CheckBoxMulInput);
    row->addStretch();
    BitBtnOK = button("BitBtnOK", "确  定", "ActionOK");
    BitBtnCancel = button("BitBtnCancel", "取  消", "ActionCancel");
    if (QLayout* client = ClientArea()->layout()) client->addWidget(strip);
    TAD012Panel = new QWidget(this);
    TAD012Panel->setObjectName(QStringLiteral("TAD012Panel"));
    new QVBoxLayout(TAD012Panel);
    TAD012Panel->hide();
    connect(EmpDistr, &TvqLookUpComboBox2::VQOnChange, this, [this] {
        // Another target in the middle of an assignment reads the list for that employee, in the
        // same direction as before. In the other modes the choice just waits.
        if (m_mode == AssignMode) assignList(m_unassigning);
    });
}

// Makes the rule, and on the first call also the panel for the person's information values. A
// later call gives a new rule but keeps the panel, so filter and margin are not set up twice.
std::unique_ptr<TRule> TTAD007_Form::CreateRule()
{
    auto r = std::make_unique<TTAD007_RuleUnit>(DataModule()->DBConn, Descriptor(), &datasetMaster, &datasetResult);
    if (!EntryValues) {
        EntryValues = new TExteriorUnitDynamicControl(DataModule()->DBConn, TDynamicFieldTables::Persons(), panSingleTable());
        EntryValues->setObjectName(QStringLiteral("ExteriorManDynamicControl"));
        // Right of the person's edits, which make room for it while it is shown.
        EntryValues->hide();
        // The margin before any widening; placeEntryValues computes from it each time, so repeated
        // placing does not add up.
        m_editsRight = panSingleTable()->layout()->contentsMargins().right();
        panSingleTable()->installEventFilter(this);
    }
    return r;
}

// Asks the database at each call, because categories can be switched on or off in the setup form
// while this form is open. Without a data module the answer is false.
bool TTAD007_Form::categoriesInUse() const
{
    TvqDM* dm = DataModule();
    return dm && bills::openRows(dm->DBConn, QStringLiteral("SELECT COUNT(*) AS N FROM TDH003 WHERE StopUseState = 1"))->Fields(0).AsInteger() > 0;
}

// Brings the show and close buttons of both information panels in line with the categories in use
// and with what is shown, so that one button of each pair is visible at most.
void TTAD007_Form::applyInformationButtons()
{
    const bool any = categoriesInUse();
    // isHidden tells whether the panel itself was hidden. isVisible would also be false while the
    // surrounding dialog is not yet on screen, and the wrong button would then appear.
    const bool entryShown = EntryValues && !EntryValues->isHidden();
    SBtnShowMessageNew->setVisible(any && !entryShown);
    SBtnCloseMessageNew->setVisible(any && entryShown);
    const bool queryShown = QueryValues && !QueryValues->isHidden();
    SBtnShowMessage->setVisible(any && !queryShown);
    SBtnCloseMessage->setVisible(any && queryShown);
    // Once no category is in use, an open panel is closed too, as neither button would remain to
    // close it.
    if (!any && EntryValues) EntryValues->hide();
    if (!any && QueryValues) QueryValues->hide();
    if (QueryValues) {
        QueryValues->ShowQueryControls();
        // ContentWidth is known after the controls have been laid out, so the width is set after
        // ShowQueryControls.
        QueryValues->setFixedWidth(QueryValues->ContentWidth + 20);
    }
    setDialogWidth();
}

// Sizes the dialog from fixed base values instead of its present size: with a panel 300 wide it
// becomes DialogWidth plus 300, without one DialogWidth. Repeated calls therefore do not make it
// grow.
void TTAD007_Form::setDialogWidth()
{
    TvqCodeInputDialog* dialog = InputDialog();
    if (!dialog) return;
    const bool shown = EntryValues && !EntryValues->isHidden();
    placeEntryValues();
    dialog->resize((shown ? EntryValues->width() : 0) + DialogWidth, DialogHeight);
    // No extra width is passed, since the resize above has already accounted for the panel.
    WidenAndCentre(dialog, 0);
}

// The information panel is not part of the form layout. Its space is reserved by widening the
// right margin, and it is then laid over that space by hand: a margin of 9 and a panel of 320 give
// 329. When it is hidden the first margin comes back.
void TTAD007_Form::placeEntryValues()
{
    if (!EntryValues) return;
    QLayout* edits = panSingleTable()->layout();
    QMargins margins = edits->contentsMargins();
    margins.setRight(EntryValues->isHidden() ? m_editsRight : m_editsRight + EntryValues->width());
    edits->setContentsMargins(margins);
    EntryValues->setGeometry(panSingleTable()->width() - EntryValues->width(), 0, EntryValues->width(), panSingleTable()->height());
    EntryValues->raise();
}

bool TTAD007_Form::eventFilter(QObject* watched, QEvent* event)
{
    // No layout moves the panel along with its parent, so it is placed again at each resize.
    if (watched == panSingleTable() && event->type() == QEvent::Resize) placeEntryValues();
    return TvqBaseCustomizeTableForm::eventFilter(watched, event);
}

// Fills the information panel for a person; an empty number stands for a new one. The width
// depends on the controls just made, so it is set last.
void TTAD007_Form::loadEntryValues(const QString& person, bool keep)
{
    if (!EntryValues) return;
    EntryValues->OwnerNo = person;
    EntryValues->ShowValues(keep, 1);
    EntryValues->setFixedWidth(EntryValues->ContentWidth + 20);
}

void TTAD007_Form::SBtnShowMessageNewClick()
{
    // Does nothing while no category is in use, so callers may use it as a plain request to show
    // the panel.
    if (!EntryValues || !categoriesInUse()) return;
    // From now on the person's save writes the panel's values.
    if (TTAD007_RuleUnit* r = rule()) r->DynamicControl = EntryValues;
    const bool editing = FormState == FormStates::Append || FormState == FormStates::Edit;
    // A person being appended has no stored values yet and starts with an empty number. In the
    // other states the key of the master record is used.
    loadEntryValues(editing && FormState == FormStates::Append ? QString() : fieldText(datasetMaster, GetKeyFieldName()), false);
    EntryValues->show();
    SBtnShowMessageNew->hide();
    SBtnCloseMessageNew->show();
    // Called after the panel is shown, because the width is worked out from whether it is hidden.
    setDialogWidth();
}

// Closes the view of the values only; the rule keeps the DynamicControl it was given when the
// panel was opened.
void TTAD007_Form::SBtnCloseMessageNewClick()
{
    if (EntryValues) EntryValues->hide();
    SBtnCloseMessageNew->hide();
    SBtnShowMessageNew->setVisible(categoriesInUse());
    setDialogWidth();
}

// The cast relies on makeEditPanel having stored a TelephoneHint in m_telHint. The answer is null
// until the hint has been made by a first hover over a filled edit.
QLabel* TTAD007_Form::FamilyTelHint() const { return static_cast<TelephoneHint*>(m_telHint)->window(); }

void TTAD007_Form::InputDialogPrepared()
{
    TvqBaseCustomizeTableForm::InputDialogPrepared();
    // Hooked here because the dialog does not exist yet when the hint object is made.
    if (InputDialog()) static_cast<TelephoneHint*>(m_telHint)->watch(InputDialog());
    applyInformationButtons();
}

void TTAD007_Form::SBtnShowMessageClick()
{
    // A second call while the panel is open must end here, or the dialog would be widened twice
    // and narrowed just once on closing.
    if (!categoriesInUse() || (QueryValues && !QueryValues->isHidden())) return;
    // Made on the first request and then kept, so closing and reopening uses the same panel. It
    // goes into the query panel's own form layout.
    if (!QueryValues) {
        QWidget* panel = CustNmEdit->parentWidget();
        QueryValues = new TExteriorUnitDynamicControl(DataModule()->DBConn, TDynamicFieldTables::Persons(), panel);
        QueryValues->setObjectName(QStringLiteral("QueryExteriorManDynamicControl"));
        QueryValues->ShowQueryControls();
        QueryValues->setFixedWidth(QueryValues->ContentWidth + 20);
        static_cast<QFormLayout*>(panel->layout())->addRow(QueryValues);
        QueryValues->hide();
    }
    QueryValues->show();
    SBtnShowMessage->hide();
    SBtnCloseMessage->show();
    WidenAndCentre(QueryDialog(), QueryValues->width());
}

void TTAD007_Form::SBtnCloseMessageClick()
{
    if (!QueryValues || QueryValues->isHidden()) return;
    QueryValues->hide();
    SBtnCloseMessage->hide();
    SBtnShowMessage->show();
    // Takes back the width added on opening: a panel 300 wide added 300 and now removes 300. The
    // test for a hidden panel above keeps this from happening twice.
    WidenAndCentre(QueryDialog(), -QueryValues->width());
}

// The base class and the information buttons run at each showing. The rest is done once and in
// order: rights, target filter, role tree, work mode, scope, then the first query.
void TTAD007_Form::FormShow()
{
    TvqBaseCustomizeTableForm::FormShow();
    applyInformationButtons();
    if (m_firstShown) return;
    // Set before the steps below, since RunQuery and refreshEditAction do nothing while it is
    // false.
    m_firstShown = true;
    // The visibility of actEdit is taken as the modify right. It has to be read before
    // setWorkMode, which leads to refreshEditAction, and that hides and shows the same action by
    // its own rules.
    if (TAction* edit = Action(QStringLiteral("actEdit"))) m_editRight = edit->isVisible();
    readStaffRights();
    // The target box follows the assignment's rights throughout, while DeptNo and EmpNo change
    // between the two sets with the mode.
    EmpDistr->setFilter(m_assignRights.EmployeeFilter({}));
    EmpDistr->setFiltered(!EmpDistr->Filter().isEmpty());
    fillRoleTree();
    setWorkMode(NormalMode);
    datasetResult.SetConnection(&DataModule()->DBConn);
    if (!m_opened && !InputOnly) {
        // The related persons of the staff, kept out of sight beside the list.
        try {
            CreateChildForm(TTAD012Form::staticMetaObject, TAD012Panel, QStringLiteral("TAD012"), false, QStringLiteral("TAD012Form"), 1546);
        } catch (const std::exception& e) {
            ShowOperateError(e);
        }
        // The customers are the first scope; the operator himself the first employee, which runs the first query.
        m_scope.clear();
        SetScope(QStringLiteral("1"));
        chooseMe();
    }
    // chooseMe sets the employee with signals blocked, so the first query is started here. A form
    // opened for a given unit keeps the list that WMOpenForUnit has read.
    if (!m_opened) RunQuery();
}

// Reads the rights for the list and for assigning anew, then applies those of the present mode to
// the boxes.
void TTAD007_Form::readStaffRights()
{
    m_listRights = TStaffRights(DataModule(), PersonKind, ViewOthersHandle);
    m_assignRights = TStaffRights(DataModule(), PersonKind, AssignHandle);
    applyStaffFilters(modeRights());
}

const TStaffRights& TTAD007_Form::modeRights() const { return m_mode == AssignMode ? m_assignRights : m_listRights; }

// Narrows both staff boxes to what the rights allow and clears a value that no longer fits. The
// department comes first, because the employee filter depends on it.
void TTAD007_Form::applyStaffFilters(const TStaffRights& r)
{
    // Clearing a box would otherwise start a query from here. Callers that want a new list ask for
    // it themselves.
    const QSignalBlocker quietDept(DeptNo), quietEmp(EmpNo);
    DeptNo->setFilter(r.DepartmentFilter());
    DeptNo->setFiltered(!DeptNo->Filter().isEmpty());
    // A department widens the list only for an operator whose employees are not restricted.
    const bool deptFree = r.Granted() && !r.EmployeesRestricted();
    const QString dept = DeptNo->Value().trimmed();
    // The department is dropped when the operator may not choose one at all, or when the one
    // chosen lies outside the departments allowed to him.
    if (!deptFree || (!dept.isEmpty() && r.DepartmentsRestricted() && !r.AllowedDepartments().contains(dept))) DeptNo->SetValue(QString());
    DeptNo->setEnabled(deptFree);
    // The department is read again at this point, as the line above may just have cleared it.
    const QString filter = r.EmployeeFilter(DeptNo->Value());
    EmpNo->setFilter(filter);
    EmpNo->setFiltered(!filter.isEmpty());
    const QString chosen = EmpNo->Value().trimmed();
    // "-1" is not an employee but stands for units nobody is linked to (see appendStaffCondition),
    // so the filter is not expected to name it. An empty filter restricts nobody.
    if (!chosen.isEmpty() && chosen != u"-1" && !filter.isEmpty() && !FilterNames(filter, chosen)) EmpNo->SetValue(QString());
}

void TTAD007_Form::chooseMe()
{
    const QString me = m_listRights.Me();
    const QSignalBlocker quiet(EmpNo);
    // The operator is entered as employee if the box is unfiltered or its filter names him;
    // otherwise the box keeps its value.
    if (!me.isEmpty() && (EmpNo->Filter().isEmpty() || FilterNames(EmpNo->Filter(), me))) EmpNo->SetValue(me);
}

void TTAD007_Form::DeptNoKeyDown()
{
    // F12: the rights are read again, as the administrator may have changed them meanwhile.
    readStaffRights();
}

// The tree is refilled with its signals blocked, so the filter has to be applied by hand
// afterwards.
void TTAD007_Form::ActRefreshExecute()
{
    fillRoleTree();
    PartTreeViewClick();
}

// Switches between customers "1", suppliers "2", units without a type "-2" and the rest "-1". It
// sets the type condition and rebuilds the class tree for it. When the scope is already the one
// asked for, just the actions are renewed.
void TTAD007_Form::SetScope(const QString& scope)
{
    // Remembers whether the scope being left had a class tree; needed below, after m_scope has
    // been overwritten.
    const bool classScope = m_scope == u"1" || m_scope == u"2";
    for (const auto& [name, own] : {std::pair{"ActionAll", "-1"}, {"ActionSpl", "1"}, {"ActionCust", "2"}, {"ActionOther", "-2"}})
        if (TAction* a = Action(QLatin1String(name))) a->setEnabled(scope != QLatin1String(own));
    if (scope == m_scope) return;
    m_scope = scope;
    // Type 3 is counted with both customers and suppliers. The texts start with "and", as
    // appendStaffCondition puts them behind other conditions.
    if (scope == u"1") m_typeCondition = QStringLiteral(" and (CAUnitTypeNo = 1 or CAUnitTypeNo = 3) ");
    else if (scope == u"2") m_typeCondition = QStringLiteral(" and (CAUnitTypeNo = 2 or CAUnitTypeNo = 3) ");
    else if (scope == u"-2") m_typeCondition = QStringLiteral(" AND CAUnitTypeNo IS NULL ");
    else m_typeCondition = QStringLiteral(" and (1=1)");
    buildClassTree();
    if (!m_classTree) {
        // No class tree without a unit type: both trees fold away.
        m_folding->SetBoth(false, false);
        return;
    }
    // Coming from a scope without a class tree, the role choice goes back to the first node.
    // Between customers and suppliers it is kept.
    if (!classScope && PartTreeView->topLevelItemCount() > 0) {
        const QSignalBlocker quiet(PartTreeView);
        PartTreeView->setCurrentItem(PartTreeView->topLevelItem(0));
    }
    m_folding->SetBoth(true, true);
}

// Replaces the class tree by one for the present scope; m_scope must be set before. For the other
// scopes m_classTree stays null, which the filters and the query take as no class restriction.
void TTAD007_Form::buildClassTree()
{
    delete m_classTree;
    m_classTree = nullptr;
    // Reset with the tree: left over from the old one, it would go on emptying the list although
    // the new tree has not been touched.
    m_classFilterEmpty = false;
    TreeViewPanel->setVisible(GCustNo->currentIndex() == 1);
    if (m_scope != u"1" && m_scope != u"2") return;
    const bool customers = m_scope == u"1";
    TreeViewPanel->SetTitleText(customers ? QStringLiteral("客户分类") : QStringLiteral("供应商分类"));
    m_classTree = new TClassCheckTree(DataModule()->DBConn, customers ? TClassVariant::Customers : TClassVariant::Suppliers, TreeViewPanel);
    m_classTree->setObjectName(QStringLiteral("TreeView"));
    TreeViewPanel->layout()->addWidget(m_classTree);
    connect(m_classTree, &TClassCheckTree::ChecksChanged, this, [this] { TreeViewClick(); });
}

void TTAD007_Form::TreeViewClick()
{
    if (!m_classTree) return;
    const bool any = m_classTree->HasChecked();
    // The flag makes passesFilters refuse each row, which empties the list in place. Checking a
    // class clears it before the query runs.
    m_classFilterEmpty = !any;
    if (any) {
        RunQuery();
        return;
    }
    // Nothing checked: an empty list, without asking the server.
    ApplyResultFilter();
    RefreshFilterState();
    ShowRecordCount();
}

// Reads the roles again and keeps the chosen one if it still exists. The nodes carry the role
// number; "-1" stands for all and "-2" for persons without a role.
void TTAD007_Form::fillRoleTree()
{
    const QString chosen = PartTreeView->currentItem() ? PartTreeView->currentItem()->data(0, Qt::UserRole).toString() : QString();
    const QSignalBlocker quietTree(PartTreeView);
    PartTreeView->clear();
    auto* all = new QTreeWidgetItem(QStringList{QStringLiteral(" 全部")});
    all->setData(0, Qt::UserRole, QStringLiteral("-1"));
    PartTreeView->addTopLevelItem(all);
    QHash<QString, QTreeWidgetItem*> items;
    // The rows come in list order, where a role may stand before its parent. The nodes are
    // therefore all made first and hung into the tree in a second pass.
    QList<std::pair<QString, QString>> pending;
    auto rows = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT PartNo, PartName, ParentPartNo FROM TAD008 ORDER BY ListSn, PartNo"));
    for (rows->First(); !rows->Eof(); rows->Next()) {
        auto* item = new QTreeWidgetItem(QStringList{fieldText(*rows, QStringLiteral("PartName"))});
        item->setData(0, Qt::UserRole, fieldText(*rows, QStringLiteral("PartNo")));
        items.insert(fieldText(*rows, QStringLiteral("PartNo")), item);
        pending.append({fieldText(*rows, QStringLiteral("PartNo")), fieldText(*rows, QStringLiteral("ParentPartNo"))});
    }
    for (const auto& [no, parent] : pending) {
        // A role whose parent is empty or unknown goes directly under the top node, so it is not
        // lost from the tree.
        QTreeWidgetItem* p = items.value(parent, all);
        p->addChild(items.value(no));
    }
    auto* none = new QTreeWidgetItem(QStringList{QStringLiteral(" 未分配")});
    none->setData(0, Qt::UserRole, QStringLiteral("-2"));
    all->addChild(none);
    all->setExpanded(true);
    // Falls back to the top node when nothing was chosen before or the chosen role is gone.
    QTreeWidgetItem* current = all;
    for (QTreeWidgetItemIterator it(PartTreeView); *it; ++it)
        if (!chosen.isEmpty() && (*it)->data(0, Qt::UserRole).toString() == chosen) current = *it;
    PartTreeView->setCurrentItem(current);
}

// A change of role filters the loaded rows and asks the server nothing.
void TTAD007_Form::PartTreeViewClick()
{
    if (!datasetResult.Active()) return;
    ApplyResultFilter();
    RefreshFilterState();
    ShowRecordCount();
}

// Runs the base filter first and then makes sure the local one is hooked and switched on. It may
// be called as often as the filter inputs change.
void TTAD007_Form::ApplyResultFilter()
{
    TvqBaseCustomizeTableForm::ApplyResultFilter();
    // Hooked a single time; each further add would run the same tests once more per row.
    if (!m_filterHooked) {
        datasetResult.OnFilterRecord.add([this](TDataSet& row, bool& accept) {
            // Tests rows the earlier handlers have accepted, so this filter can narrow the list
            // but not bring back a row they refused.
            if (accept) accept = passesFilters(row);
        });
        m_filterHooked = true;
    }
    if (!datasetResult.Filtered()) datasetResult.SetFiltered(true);
}

// The local filters taken together: a row has to pass the class tree's empty state, the role, the
// person's name and the unit.
bool TTAD007_Form::passesFilters(TDataSet& row) const
{
    if (m_classTree && m_classFilterEmpty) return false;
    if (QTreeWidgetItem* role = PartTreeView->currentItem()) {
        const QString node = role->data(0, Qt::UserRole).toString();
        if (node == u"-2" && !fieldText(row, QStringLiteral("CustManPartNo")).isEmpty()) return false;
        // The slashes on both sides keep role 12 from matching "/112/". As the path is searched
        // for the number anywhere in it, a path "/1/12/" passes for role 1 as well as for role 12.
        if (node != u"-2" && node != u"-1" && !fieldText(row, QStringLiteral("NoPath")).contains(u'/' + node + u'/')) return false;
    }
    const QString name = Name->text().trimmed(), unit = CustNm->text().trimmed();
    if (!name.isEmpty() && !fieldText(row, QStringLiteral("Name")).contains(name)) return false;
    // The text may occur in the unit's name or in its code; one of the two is enough.
    if (!unit.isEmpty() && !fieldText(row, QStringLiteral("CustNm")).contains(unit) && !fieldText(row, QStringLiteral("CAUnitCode")).contains(unit))
        return false;
    return true;
}

void TTAD007_Form::deptChanged()
{
    {
        // Clearing the employee here would start a query of its own through EmpNo's handler;
        // blocked, the change of department leads to the one query below.
        const QSignalBlocker quiet(EmpNo);
        const QString filter = modeRights().EmployeeFilter(DeptNo->Value());
        EmpNo->setFilter(filter);
        EmpNo->setFiltered(!filter.isEmpty());
        const QString chosen = EmpNo->Value().trimmed();
        if (!chosen.isEmpty() && chosen != u"-1" && !filter.isEmpty() && !FilterNames(filter, chosen)) EmpNo->SetValue(QString());
    }
    if (FormState != FormStates::QueryInput && m_mode == NormalMode) RunQuery();
}

// Builds the server condition for the list; assignList uses it too, so what is added here also
// limits who can be assigned. The leading "1=1" lets each part begin with "and".
TSqlCondition TTAD007_Form::GetQueryCondition() const
{
    TSqlCondition c;
    c.sql(QStringLiteral("1=1"));
    appendContains(c, QStringLiteral("CustNm"), CustNmEdit->text());
    appendContains(c, QStringLiteral("CAUnitCode"), CustCodeEdit->text());
    appendContains(c, QStringLiteral("Name"), CutManNmEdit->text());
    for (const PresenceGroup& g : PresenceGroups)
        if (auto* box = panCondition()->findChild<QComboBox*>(QLatin1String(g.control)))
            appendPresence(c, box->currentIndex(), QLatin1String(g.field), g.text);
    if (QStopUseState->currentIndex() == 1) c.sql(QStringLiteral(" and StopUseState=1 "));
    // A Null state is counted as stopped, while "启用" asks for exactly 1, so the two choices do not
    // overlap.
    if (QStopUseState->currentIndex() == 2) c.sql(QStringLiteral(" and (StopUseState is null or StopUseState=0) "));
    // Type, kind and staff conditions hold for persons who belong to a unit; for the other two
    // choices they are left out.
    if (GCustNo->currentIndex() == 1) {
        c.sql(QStringLiteral(" and (CustNo is not Null and CustNo <> '') "));
        // The hidden unit-type choice stays on customers; the supplier and other scopes choose their own types.
        if (m_scope != u"2" && m_scope != u"-2") c.sql(QStringLiteral(" and CAUnitTypeNo<>2 "));
        if (const QString kind = DCustType->Value().trimmed(); !kind.isEmpty())
            c.sql(QStringLiteral(" and CustNo in (select CAUnitNo from TAF073 WHERE DCustKindNo = ")).value(Variant(kind)).sql(QStringLiteral(")"));
        appendStaffCondition(c);
    } else if (GCustNo->currentIndex() == 2) {
        c.sql(QStringLiteral(" and (CustNo is Null or CustNo = '') "));
    }
    if (m_classTree) {
        // The tree's condition is put in brackets, so that any "or" inside it stays apart from the
        // rest.
        const TSqlCondition classes = m_classTree->Condition(QStringLiteral("CustNo"));
        if (!classes.isEmpty()) c.sql(QStringLiteral(" and (")).statement(classes.Text(), classes.Params()).sql(QStringLiteral(")"));
    }
    if (QueryValues) {
        const TSqlCondition values = QueryValues->GetUnitCondition(QStringLiteral("CustManNo"));
        if (!values.isEmpty()) c.sql(QStringLiteral(" and ")).statement(values.Text(), values.Params());
    }
    return c;
}

// Limits the units by type and by staff. A chosen employee counts first, then "-1" for units
// without links, and only without either do the department and the operator's own reach decide.
void TTAD007_Form::appendStaffCondition(TSqlCondition& c) const
{
    c.sql(m_typeCondition);
    const QString chosen = EmpNo->Value().trimmed();
    if (!chosen.isEmpty() && chosen != u"-1") {
        c.sql(QStringLiteral(" AND CustNo IN (SELECT CustNo FROM TAD006 WHERE EmpNo = ")).value(Variant(chosen)).sql(QStringLiteral(")"));
        return;
    }
    if (chosen == u"-1") {
        // The test for Null is needed: one Null unit number in the subquery would make NOT IN
        // unknown for each row and empty the list.
        c.sql(QStringLiteral(" AND CustNo NOT IN (SELECT DISTINCT CustNo FROM TAD006 WHERE CustNo IS NOT NULL)"));
        return;
    }
    const QString dept = DeptNo->Value().trimmed();
    const TEmployeeSet reach = m_listRights.Reach(dept);
    // An unset reach means there is nothing to limit, so no condition is added.
    if (!reach.isSet) return;
    // The bracket encloses the possible "OR" below; without it units without links would get past
    // the conditions before it.
    c.sql(QStringLiteral(" AND ("));
    appendLinkedUnitsIn(c, QStringLiteral("CustNo"), reach);
    // A department chosen by an operator who sees everyone: the units nobody is linked to as well.
    if (m_listRights.Granted() && !m_listRights.Restricted())
        c.sql(QStringLiteral(" OR CustNo NOT IN (SELECT CustNo FROM TAD006 WHERE CustNo IS NOT NULL)"));
    c.sql(QStringLiteral(")"));
}

// Reads the list anew and brings filter, position, marks, master record and form state in line
// with it. On an error the message is shown and these later steps are left out.
void TTAD007_Form::RunQuery()
{
    // Before the first show there are no rights and no scope yet, and controls changing during the
    // build must not start a query.
    if (!m_firstShown) return;
    // Taken before the query, which replaces the rows it is read from; it leads back to the same
    // person if he is still in the list.
    const Variant key = datasetResult.Active() && !datasetResult.IsEmpty() ? Variant(fieldText(datasetResult, GetKeyFieldName())) : Variant();
    datasetResult.SetConnection(&DataModule()->DBConn);
    try {
        GetRule()->Query(GetQueryCondition(), false, true);
    } catch (const std::exception& e) {
        ShowOperateError(e);
        return;
    }
    ApplyResultFilter();
    RefreshFilterState();
    if (!key.isNull()) datasetResult.Locate(GetKeyFieldName(), key);
    // The marks were set on the former rows; kept, they could carry persons into a sending or an
    // assignment that the list no longer shows.
    resetMarks();
    LoadCurrentBill();
    SetState(datasetResult.IsEmpty() ? FormStates::NoBill : FormStates::Browse);
    ShowRecordCount();
    refreshEditAction();
}

// Opens the list for one unit, or for one department of it, and keeps both as defaults for new
// persons.
void TTAD007_Form::WMOpenForUnit(const QString& text)
{
    // "unit;department"; a text without ";" names a unit alone.
    const qsizetype at = text.indexOf(u';');
    m_givenUnit = (at < 0 ? text : text.left(at)).trimmed();
    m_givenDept = at < 0 ? QString() : text.mid(at + 1).trimmed();
    // Tells FormShow to leave out the default scope and the first query, which would replace this
    // list.
    m_opened = true;
    TSqlCondition c;
    c.sql(QStringLiteral("CustNo = ")).value(Variant(m_givenUnit));
    // The separator decides, not the text after it: "U1;D2" asks for department D2, "U1;" for an
    // empty department number, and "U1" for the whole unit.
    if (at >= 0) c.sql(QStringLiteral(" and CustDeptNo = ")).value(Variant(m_givenDept));
    datasetResult.SetConnection(&DataModule()->DBConn);
    // Query takes plain text here, so the condition is handed over with its values written in as
    // literals.
    Query(c.LiteralText());
}

// Offers units of the present scope in the entry: customers leave out type 2 and suppliers type 1,
// so type 3 is offered in both. In the other scopes the filter is switched off.
void TTAD007_Form::limitUnitsByScope()
{
    if (InputOnly) return;
    CustNo->SetFilter(m_scope == u"1" ? QStringLiteral("CAUnitTypeNo <> 2") : m_scope == u"2" ? QStringLiteral("CAUnitTypeNo <> 1") : QString());
    CustNo->SetFiltered(m_scope == u"1" || m_scope == u"2");
}

void TTAD007_Form::DoAppend()
{
    limitUnitsByScope();
    // A new person starts with the information panel closed and its values emptied, so nothing of
    // the person shown before is carried over.
    if (EntryValues) EntryValues->hide();
    loadEntryValues(QString(), false);
    TvqBaseCustomizeTableForm::DoAppend();
}

void TTAD007_Form::InitNewRecord()
{
    TvqBaseCustomizeTableForm::InitNewRecord();
    // A unit already filled in by the base class may lie outside the scope's filter; without the
    // filter its name can be shown.
    if (!fieldText(datasetMaster, QStringLiteral("CustNo")).isEmpty()) CustNo->SetFiltered(false);
    const auto set = [this](const char* field, const Variant& value) { datasetMaster.FieldByName(QLatin1String(field)).SetValue(value); };
    // Later settings win: the unit the form was opened for replaces one from the base class, and
    // the last unit of a continued entry below replaces both.
    if (!m_givenUnit.isEmpty()) set("CustNo", Variant(m_givenUnit));
    if (!m_givenDept.isEmpty()) set("CustDeptNo", Variant(m_givenDept));
    const QString me = DataModule()->LoginInfo.HandlerNo.trimmed();
    set("RegManNo", nullIfEmpty(me));
    set("ManageManNo", nullIfEmpty(me));
    set("RegDt", Variant(DateTime::fromQDate(GetServerDateTime(&DataModule()->DBConn).date())));
    set("IfReceiveGoodsMan", Variant(false));
    set("IfReceiveInvMan", Variant(false));
    set("StopUseState", Variant(true));
    set("DeptNo", nullIfEmpty(TTAD006Rule::DepartmentOf(DataModule()->DBConn, me)));
    const bool continuing = InputDialog() && InputDialog()->ContinueBox()->isChecked();
    // m_lastUnit is kept by DoPost, so with the box checked several persons of one unit can be
    // entered in a row.
    if (continuing && !m_lastUnit.isEmpty()) set("CustNo", Variant(m_lastUnit));
    // The department list has to follow the unit, which has just been set by code.
    vqDBLookUpComboBox23Enter();
}

void TTAD007_Form::DoEdit()
{
    TAction* edit = Action(QStringLiteral("actEdit"));
    // Without the modify right, refreshEditAction enables the action for the operator's own
    // persons. This test keeps other ways into editing from going past that.
    if (!m_editRight && m_mode == NormalMode && edit && !edit->isEnabled()) return;
    limitUnitsByScope();
    TvqBaseCustomizeTableForm::DoEdit();
    vqDBLookUpComboBox23Enter();
    if (EntryValues && categoriesInUse()) {
        // Closed and opened again, so that the values are loaded and the dialog is sized for the
        // person now being edited.
        EntryValues->hide();
        SBtnShowMessageNewClick();
    }
}

// Warns of other persons with the same name and lets the operator decide. True lets the save go
// on; checks of the base class come first and can refuse alone.
bool TTAD007_Form::CheckBeforePost()
{
    if (!TvqBaseCustomizeTableForm::CheckBeforePost()) return false;
    const bool appending = FormState == FormStates::Append;
    if (!appending && FormState != FormStates::Edit) return true;
    const QString name = fieldText(datasetMaster, QStringLiteral("Name"));
    if (name.isEmpty()) return true;
    bills::SqlArgs args{{QStringLiteral("Name"), Variant(name)}};
    // The name is compared as a whole, and across the view, whatever unit or scope the list is
    // showing.
    QString sql = QStringLiteral("SELECT CustManNo, CustNm, Name, SexMarkNm FROM VAD007 WHERE Name = :Name");
    if (!appending) {
        // The person's own name is no other person's.
        sql += QStringLiteral(" AND CustManNo <> :Self");
        args.push_back({QStringLiteral("Self"), Variant(fieldText(datasetMaster, GetKeyFieldName()))});
    }
    auto rows = bills::openRows(DataModule()->DBConn, sql, args);
    if (rows->IsEmpty()) return true;
    QString text = appending ? QStringLiteral("\r\n已经存在该往来人员名称，是否继续新增？\r\n\r\n") : QStringLiteral("\r\n已经存在该往来人员名称，是否继续修改？\r\n\r\n");
    text += QStringLiteral("已存在往来人员信息：\r\n");
    for (rows->First(); !rows->Eof(); rows->Next())
        text += QStringLiteral("\r\n姓名：%1\r\n性别：%2\r\n往来单位：%3\r\n")
                    .arg(fieldText(*rows, QStringLiteral("Name")), fieldText(*rows, QStringLiteral("SexMarkNm")), fieldText(*rows, QStringLiteral("CustNm")));
    TvqBaseCustDialog dialog(this);
    dialog.setObjectName(QStringLiteral("DuplicateNameDialog"));
    dialog.setWindowTitle(PhraseOr(7008, QStringLiteral("提示")));
    dialog.ContinueBox->hide();
    dialog.SetModalSize(QPoint(398, 325));
    auto* memo = new QPlainTextEdit(text, dialog.pnlMain);
    memo->setObjectName(QStringLiteral("Memo"));
    memo->setReadOnly(true);
    (new QVBoxLayout(dialog.pnlMain))->addWidget(memo);
    dialog.pnlMain->show();
    // The answer decides the save: anything but yes leaves the record in entry, unsaved.
    return AnsweredYes(dialog, RunDuplicateDialog);
}

void TTAD007_Form::DoPost()
{
    // Form state, unit and the continue box are read before the base class posts, since posting
    // can change all three.
    const bool appending = FormState == FormStates::Append;
    if (appending) m_lastUnit = fieldText(datasetMaster, QStringLiteral("CustNo"));
    const bool continuing = InputDialog() && InputDialog()->ContinueBox()->isChecked();
    TvqBaseCustomizeTableForm::DoPost();
    // After a refused or failed save the marks stay and an entry-only form remains open, so the
    // input is not lost.
    if (!LastPostSaved()) return;
    resetMarks();
    // A form opened for entry alone closes after the save, unless the operator is entering several
    // persons in a row.
    if (InputOnly && !continuing) close();
}

void TTAD007_Form::DoCancel()
{
    TvqBaseCustomizeTableForm::DoCancel();
    if (InputOnly) close();
}

void TTAD007_Form::SetFormState(uint8_t state)
{
    TvqBaseCustomizeTableForm::SetFormState(state);
    const bool entering = state == FormStates::Append || state == FormStates::Edit;
    // A class checked during entry would run the query and load another record under the dialog.
    if (m_classTree) m_classTree->setEnabled(!entering);
    refreshEditAction();
}

// Sets the edit action for the current row. It is run on each scroll, after a query and at changes
// of form state or work mode, because the answer depends on the person's manager.
void TTAD007_Form::refreshEditAction()
{
    TAction* edit = Action(QStringLiteral("actEdit"));
    // In the other work modes setWorkMode keeps the action disabled; enabling it here would undo
    // that.
    if (!edit || !m_firstShown || m_mode != NormalMode) return;
    if (FormState == FormStates::Append || FormState == FormStates::Edit) return;
    const bool any = datasetResult.Active() && !datasetResult.IsEmpty();
    const QString manager = any ? fieldText(datasetResult, QStringLiteral("ManageManNo")) : QString();
    if (!m_editRight) {
        // Without the modify right a manager edits his own persons (the server decides again).
        const bool own = any && !InputOnly && !manager.isEmpty() && manager == m_listRights.Me();
        // Tag, visibility and the rule's save handle change together. If just the action were
        // opened, the save would still ask for the modify right; on the next row of another
        // manager all of it is set back.
        edit->setTag(own ? TagNoRightNeeded : 203);
        edit->setVisible(own);
        edit->setEnabled(own);
        if (TRule* r = GetRule()) r->SetSaveHandle(SaveModes::Modify, own ? 0 : 203);
        return;
    }
    // A restricted reach edits only persons whose manager lies in it.
    if (any && m_listRights.Restricted() && EmpNo->Value().trimmed().isEmpty() &&
        !FilterNames(m_listRights.EmployeeFilter({}), manager))
        edit->setEnabled(false);
}

void TTAD007_Form::DataSetOpened(TDataSet& dataSet)
{
    TvqBaseCustomizeTableForm::DataSetOpened(dataSet);
    SetDisplayLabels(dataSet, QStringLiteral("VAD007"));
    // The labels above apply to any dataset opened; captions and hidden fields below concern the
    // result list.
    if (&dataSet != &datasetResult) return;
    if (TField* f = dataSet.FindField(QStringLiteral("IfReceiveGoodsManStr"))) f->SetDisplayLabel(QStringLiteral("收货人否"));
    if (TField* f = dataSet.FindField(QStringLiteral("IfReceiveInvManStr"))) f->SetDisplayLabel(QStringLiteral("收票人否"));
    // Hidden but still needed in the dataset: the filters read CustManPartNo, NoPath and
    // CAUnitCode, and refreshEditAction reads ManageManNo.
    for (const char* hidden : {"ID", "StopUseState", "StreetTablet", "SexMark", "CAUnitCode", "CustNo", "CustDeptNo", "AdminAreaNo",
                               "CustManPartNo", "RegManNo", "DeptNo", "CAUnitTypeNo", "ManageManNo", "ManageManName", "IfReceiveInvMan",
                               "IfReceiveGoodsMan", "ExteriorUnitAddressNo", "NoPath"})
        if (TField* f = dataSet.FindField(QLatin1String(hidden))) f->SetVisible(false);
}

void TTAD007_Form::ActSetMessageFieldExecute()
{
    const QString code = QStringLiteral("TDH003");
    if (FindBillClassEntry(code)) {
        // The unique_ptr owns the setup form and deletes it after the modal run, or at once if it
        // is not a TvqRootForm.
        std::unique_ptr<QWidget> made(CreateObjectForm(GetBillClass(code), code, ShowHidden));
        if (auto* form = qobject_cast<TvqRootForm*>(made.get())) {
            if (RunSetupForm) RunSetupForm(*form);
            else form->ShowModal();
        }
    }
    // Categories may have been switched on or off in the setup form, and with them the need for
    // the information buttons and panels.
    applyInformationButtons();
}

void TTAD007_Form::actImportExecute()
{
    TTAD007_MessageImportForm window(this);
    window.setWindowFlags(Qt::Dialog);
    // The import form gets its data module before Initialize, and both come before it is shown.
    window.setDataModule(DataModule());
    window.Initialize();
    const int result = RunImportForm ? RunImportForm(window) : window.ShowModal();
    // The list is read again when the import form was left with OK; otherwise the present list and
    // its marks stay.
    if (result == mrOk) RunQuery();
}

void TTAD007_Form::actViewColExecute()
{
    // Cleared before the dialog, so that a preset from an earlier opening is not applied again.
    m_columnPreset.clear();
    ShowColumnChooser(ResultGrid());
    TDBGridColumns& columns = ResultGrid()->Columns();
    columns.BeginUpdate();
    // With a preset chosen, the columns it does not name are hidden. The mark column is excepted,
    // since marking, sending and assigning depend on it.
    for (int i = 0; i < columns.Count() && !m_columnPreset.isEmpty(); ++i)
        columns[i].SetVisible(columns[i].FieldName() == ResultMarkField || m_columnPreset.contains(columns[i].FieldName(), Qt::CaseInsensitive));
    // The mark column goes back to the front, wherever the choice of columns has left it.
    for (int i = 0; i < columns.Count(); ++i)
        if (columns[i].FieldName() == ResultMarkField) columns[i].SetIndex(0);
    columns.EndUpdate();
    if (!m_columnPreset.isEmpty()) SaveGridIndividuation(ResultGrid());
}

// ---- marks, messaging, assignment

QStringList TTAD007_Form::MarkedPersons() const
{
    QStringList keys;
    if (RowSelect()) RowSelect()->GetSelectedList(keys);
    return keys;
}

// Clears the marks and puts the toggle's captions back. The two belong together, because
// ActionClickExecute reads its next step from the caption.
void TTAD007_Form::resetMarks()
{
    if (!RowSelect()) return;
    RowSelect()->UnselectAll();
    BitBtn6->setText(QStringLiteral("全  选"));
    if (TAction* a = Action(QStringLiteral("ActionClick"))) a->setText(QStringLiteral("全  选"));
}

void TTAD007_Form::ActionClickExecute()
{
    if (!RowSelect() || !datasetResult.Active()) return;
    TAction* toggle = Action(QStringLiteral("ActionClick"));
    // The caption is the toggle's state and is compared as text, blanks included. The same wording
    // is used in makeActions and resetMarks and has to be changed in all of them together.
    const bool selecting = toggle->text() == QStringLiteral("全  选");
    if (selecting) RowSelect()->SelectAll();
    else RowSelect()->UnselectAll();
    const QString caption = selecting ? QStringLiteral("全不选") : QStringLiteral("全  选");
    toggle->setText(caption);
    BitBtn6->setText(caption);
}

// Switches between normal work, the two sending modes and assignment. Outside normal mode, confirm
// and cancel are open and the record actions are closed, so the rows being marked cannot be edited
// or deleted meanwhile.
void TTAD007_Form::setWorkMode(int mode)
{
    m_mode = mode;
    const bool normal = mode == NormalMode;
    for (const char* name : {"ActionOK", "ActionCancel"})
        if (TAction* a = Action(QLatin1String(name))) a->setEnabled(!normal);
    BitBtnOK->setVisible(!normal);
    BitBtnCancel->setVisible(!normal);
    for (const char* name : {"actAppend", "actAppendButton", "actDelete", "actEdit", "actSetStart", "actSetStop", "ActRefresh", "actSendEmailStart",
                             "actSendNoteStart", "ActionCancelDistr", "ActionDistr"})
        if (TAction* a = Action(QLatin1String(name))) a->setEnabled(normal);
    // The target stays open while assigning, so it can be changed there; in the sending modes it
    // has no part.
    EmpDistr->setEnabled(normal || mode == AssignMode);
    CheckBoxMulInput->setVisible(mode == AssignMode);
    resetMarks();
    // Comes last: the loop above enabled actEdit without regard to the right or the person's
    // manager, and this corrects it.
    if (normal) refreshEditAction();
}

void TTAD007_Form::actSendNoteStartExecute() { setWorkMode(SmsMode); }

void TTAD007_Form::actSendEmailStartExecute() { setWorkMode(EmailMode); }

// Walks the list and calls visit with datasetResult standing on the person's row, so the callback
// can read other fields of that row. The callback must not move the dataset.
void TTAD007_Form::forEachListedPerson(const std::function<void(const QString& person, bool marked)>& visit)
{
    if (!datasetResult.Active() || !RowSelect()) return;
    // Without the suspension each step would run the scroll handlers, among them
    // refreshEditAction. It lasts until the function returns.
    auto quiet = datasetResult.AfterScroll.suspend();
    const Variant key = datasetResult.IsEmpty() ? Variant() : datasetResult.FieldByName(GetKeyFieldName()).Value();
    for (datasetResult.First(); !datasetResult.Eof(); datasetResult.Next()) {
        const QString person = fieldText(datasetResult, GetKeyFieldName());
        visit(person, RowSelect()->IsSelected(datasetResult.FieldByName(GetKeyFieldName()).Value()));
    }
    // Puts the operator back on the row he was on before the walk.
    if (!key.isNull()) datasetResult.Locate(GetKeyFieldName(), key);
}

QString TTAD007_Form::GetSmsReceivers()
{
    QStringList receivers;
    forEachListedPerson([&](const QString& person, bool marked) {
        const QString mobile = fieldText(datasetResult, QStringLiteral("MobileNo"));
        // One entry per marked person with a usable number, in the form name:person@mobile, parted
        // by commas: "N1:P1@123,N2:P2@456".
        if (marked && isMobileNumber(mobile)) receivers << fieldText(datasetResult, QStringLiteral("Name")) + u':' + person + u'@' + mobile;
    });
    return receivers.join(u',');
}

QString TTAD007_Form::MailtoText()
{
    QStringList addresses;
    forEachListedPerson([&](const QString&, bool marked) {
        const QString address = fieldText(datasetResult, QStringLiteral("ElectMailBox"));
        // An address without "@" is passed over. Two addresses A and B give "mailto:A;B?"; with
        // none left the answer is empty, which the caller takes as nothing to send.
        if (marked && address.contains(u'@')) addresses << address;
    });
    return addresses.isEmpty() ? QString() : QStringLiteral("mailto:") + addresses.join(u';') + u'?';
}

// Carries out what the present mode is for: the assignment, the short message or the mail. Where
// nothing usable is marked it returns without leaving the mode, so the operator can go on marking.
void TTAD007_Form::ActionOKExecute()
{
    if (m_mode == AssignMode) {
        // After a refused or failed assignment the list and its marks stay, and the operator can
        // try again.
        if (!applyAssignment()) return;
        // "连续分配" stays on the target's list for the next persons.
        if (CheckBoxMulInput->isChecked()) assignList(m_unassigning);
        else leaveAssignment();
        return;
    }
    if (MarkedPersons().isEmpty()) return;
    const QString caption = PhraseOr(7008, QStringLiteral("提示"));
    if (m_mode == SmsMode) {
        const QString receivers = GetSmsReceivers();
        if (receivers.isEmpty()) {
            MessageBox(this, PhraseOr(2055, QStringLiteral("所选人员中没有有效的手机号码！")), caption, MB_OK);
            return;
        }
        try {
            const auto* send = TVQMethodRegist::GetMethod<bool(QWidget*, const QString&)>(OutsideSmsSendRoutine);
            // A set SendShortMessage takes precedence over the routine registered for sending.
            if (SendShortMessage) SendShortMessage(receivers);
            else if (send) (*send)(this, receivers);
        } catch (const std::exception& e) {
            MessageBox(this, PhraseOr(2056, QStringLiteral("发送短信失败：")) + QString::fromUtf8(e.what()), caption, MB_OK);
        }
    } else if (m_mode == EmailMode) {
        // The link is taken apart again below: mid(7) cuts off "mailto:", which has 7 characters,
        // and chopped(1) the closing "?", so both ends must keep this form in MailtoText.
        const QString link = MailtoText();
        if (link.isEmpty()) {
            MessageBox(this, PhraseOr(2057, QStringLiteral("所选人员中没有有效的电子邮箱！")), caption, MB_OK);
            return;
        }
        // The addresses go percent-encoded into the link.
        const QUrl url = QUrl::fromEncoded(QByteArray("mailto:") + QUrl::toPercentEncoding(link.mid(7).chopped(1), "@;") + '?');
        if (OpenUrl) OpenUrl(url);
        else QDesktopServices::openUrl(url);
    }
    // Reached after sending, and also after an error in sending has been shown: the form goes back
    // to normal mode.
    ActionCancelExecute();
}

void TTAD007_Form::ActionCancelExecute()
{
    if (m_mode == AssignMode) {
        leaveAssignment();
        return;
    }
    if (m_mode != NormalMode) setWorkMode(NormalMode);
}

void TTAD007_Form::ActionDistrExecute() { enterAssignment(false); }

void TTAD007_Form::ActionCancelDistrExecute() { enterAssignment(true); }

// Prepares the boxes and a target, then switches the mode and reads the list. unassigning is kept
// in m_unassigning, as confirming and changing the target later need the same direction.
void TTAD007_Form::enterAssignment(bool unassigning)
{
    m_unassigning = unassigning;
    // The boxes follow the assignment's rights; the target is anyone but the employee whose list is shown.
    applyStaffFilters(m_assignRights);
    const QString allowed = m_assignRights.EmployeeFilter({});
    const QString shown = EmpNo->Value().trimmed() == u"-1" ? QString() : EmpNo->Value().trimmed();
    QString target = allowed;
    // With an allowed filter F and employee E1 on show the target filter becomes (F) and ID<>'E1';
    // without F it is ID<>'E1' alone. The brackets keep an "or" in F together.
    if (!shown.isEmpty())
        target = (target.isEmpty() ? QString() : u'(' + target + QStringLiteral(") and ")) + QStringLiteral("ID<>") + sql::quotedLiteral(shown);
    {
        // Filter and default are set silently; the list is read once at the end by assignList.
        const QSignalBlocker quiet(EmpDistr);
        EmpDistr->setFilter(target);
        EmpDistr->setFiltered(!target.isEmpty());
        const QString current = EmpDistr->Value().trimmed();
        // The former target is dropped if it is the employee on show or the assignment's rights do
        // not name him.
        if (!current.isEmpty() && (current == shown || (!allowed.isEmpty() && !FilterNames(allowed, current)))) EmpDistr->SetValue(QString());
        if (EmpDistr->Value().trimmed().isEmpty()) {
            // Without a target the first entry of the filtered list is taken. An entry is a key, a
            // tab and more text, so "E2", a tab and a name give E2; entries without a key before
            // the tab are passed over.
            EmpDistr->RefreshItems(false);
            for (const QString& item : EmpDistr->Items())
                if (const qsizetype tab = item.indexOf(u'\t'); tab > 0) {
                    EmpDistr->SetValue(item.left(tab));
                    break;
                }
        }
    }
    setWorkMode(AssignMode);
    assignList(unassigning);
}

void TTAD007_Form::leaveAssignment()
{
    // Comes first, because modeRights answers by the mode; called earlier, it would still give the
    // assignment's rights.
    setWorkMode(NormalMode);
    // Back to the list's rights with the operator's own persons.
    applyStaffFilters(modeRights());
    chooseMe();
    const QString me = m_listRights.Me();
    // An operator whose own number is not among the employees allowed to him gets the department
    // box emptied, again without starting a query of its own.
    if (m_listRights.Restricted() && !m_listRights.AllowedEmployees().isEmpty() && !m_listRights.AllowedEmployees().contains(me)) {
        const QSignalBlocker quiet(DeptNo);
        DeptNo->SetValue(QString());
    }
    if (m_empLabel) m_empLabel->setText(QStringLiteral("关联人:"));
    RunQuery();
}

// Reads the persons who can be chosen for the target: when unlinking, all those linked to him,
// whatever the list's conditions; when linking, those of the present conditions who are not linked
// to him yet.
void TTAD007_Form::assignList(bool unassigning)
{
    // The target is kept with the list read for it. applyAssignment uses this value and not the
    // box, so persons are not assigned to an employee whose list is not the one on screen.
    m_assignTarget = EmpDistr->Value().trimmed();
    TSqlCondition c;
    if (unassigning) {
        c.sql(QStringLiteral("CustManNo IN (SELECT CAManNo FROM TAD012 WHERE EmpNo = ")).value(Variant(m_assignTarget)).sql(QStringLiteral(")"));
    } else {
        const TSqlCondition current = GetQueryCondition();
        // The present condition goes in first as a whole, and the exclusion of persons already
        // linked is added to it.
        c.statement(current.Text(), current.Params());
        c.sql(QStringLiteral(" AND CustManNo NOT IN (SELECT CAManNo FROM TAD012 WHERE CAManNo IS NOT NULL AND EmpNo = "))
            .value(Variant(m_assignTarget))
            .sql(QStringLiteral(")"));
    }
    datasetResult.SetConnection(&DataModule()->DBConn);
    try {
        GetRule()->Query(c, false, true);
    } catch (const std::exception& e) {
        ShowOperateError(e);
        return;
    }
    ApplyResultFilter();
    RefreshFilterState();
    // Marks from the former list are cleared before a new choice begins; for unlinking they are
    // then all set below.
    resetMarks();
    // Unlinking starts from every linked person marked: only those the operator unmarks go.
    if (unassigning && RowSelect()) RowSelect()->SelectAll();
    ShowRecordCount();
}

// Hands the chosen persons to the rule for the target. True means it went through; otherwise a
// message has been shown and the mode stays as it is.
bool TTAD007_Form::applyAssignment()
{
    if (m_assignTarget.isEmpty()) {
        MessageBox(this, PhraseOr(7058, QStringLiteral("请选择分配给的员工！")), PhraseOr(7008, QStringLiteral("提示")), MB_OK);
        return false;
    }
    QStringList chosen;
    forEachListedPerson([&](const QString& person, bool marked) {
        // When linking, the marked persons count; when unlinking, the unmarked ones. With P1, P2
        // and P3 linked and all marked at the start, taking the mark off P2 unlinks P2 alone.
        if (marked != m_unassigning) chosen << person;
    });
    try {
        // The two lists are persons to link and persons to unlink; one of them is empty in each
        // direction.
        if (m_unassigning) TTAD007_RuleUnit::AssignPersons(DataModule()->DBConn, m_assignTarget, {}, chosen);
        else TTAD007_RuleUnit::AssignPersons(DataModule()->DBConn, m_assignTarget, chosen, {});
    } catch (const std::exception& e) {
        ShowOperateError(e);
        return false;
    }
    return true;
}

} // namespace orvia::modules::customers
