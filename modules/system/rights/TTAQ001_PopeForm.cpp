/*
 * Shows and changes which operations operators hold on objects, seen either from one operator
 * (rows are objects) or from one object (rows are operators). Choosing a system in the tree leads
 * through systemChosen to loadList, which fills the navigation list and its combo box, then to
 * loadRights, which opens the matrix, and last to loadLeash for the current row's restriction.
 * List and rights go in that order because loadList may pick the operator or object that
 * loadRights reads. m_loading is raised while code moves cursors or fills controls, so the signal
 * handlers do not answer. The actions collect the chosen keys, pass them to dialogs or write
 * calls, and reload.
 */
#include "modules/system/rights/TTAQ001_PopeForm.h"

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/datamodules/DataInterface.h"
#include "framework/data/datamodules/FunctionSwitches.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/dialogs/DialogFilterColumn.h"
#include "framework/forms/input/InputFormRoutines.h"
#include "framework/forms/rights/RightsViews.h"
#include "framework/forms/sheet/GridExport.h"
#include "framework/forms/TVQOperateObjectBar.h"
#include "framework/forms/TvqStandardForm.h"
#include "modules/system/operators/TTAQ005_EditForm.h"
#include "modules/system/rights/ActionButton.h"
#include "modules/system/rights/LeashTexts.h"
#include "modules/system/rights/OperatorChooser.h"
#include "modules/system/rights/TApplyPopeViewFrm.h"
#include "modules/system/rights/TTAQ001_AllForm.h"
#include "modules/system/rights/TTAQ001_SelectObjectForm.h"
#include "modules/system/rights/RightsMatrixGrid.h"
#include "modules/system/rights/TTAQ001_SetLeashForm.h"
#include "modules/system/rights/TTAQ001_SetPopeForm.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WaitCursor.h"
#include "platform/ui/grid/DBGrid.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTabBar>
#include <QTextCursor>
#include <QTextEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace orvia::modules::system {

namespace {

// The login that passes CheckAdministrator unasked and sees the operator registration. The
// operator query in loadTree leaves it out with a literal 1, so the two have to change together.
constexpr int SuperUser = 1;
// The form's own object number. It selects the stored button layout and the help, and the filter
// hides this object's row in the operator view.
constexpr int RightsSettingObject = 1524;
const QColor MarkedRow(107, 117, 171);

// The object-type tabs and the code each stands for.
const struct {
    // Serves as tab caption and as lookup key: typeCode() finds the code by comparing the tab's
    // text with this name. The caption 全部 is also written out in systemChosen and OpenForObject,
    // so a rename has to reach those places as well.
    const char* name;
    // Compared as text with a row's ObjectTypeNo. "0" lifts the type limit instead of naming a
    // type.
    const char* code;
} TypeTabs[] = {{"事务处理", "1"}, {"统计报表", "2"}, {"基础设置", "3"}, {"全部", "0"}};

// Trims the value, so that keys padded by the database still compare equal to the keys held in the
// combo boxes and lists.
QString text(TDataSet& ds, const char* field) { return ds.FieldByName(QString::fromLatin1(field)).AsString().trimmed(); }

// A null mark counts as not marked, so freshly opened rows need no initial value in IfEdit.
bool marked(TDataSet& ds)
{
    const TField& f = ds.FieldByName(QStringLiteral("IfEdit"));
    return !f.IsNull() && f.AsBoolean();
}

// One true operation field is enough; null fields count as not held. The filter uses this for the
// box that shows just the objects with rights.
bool holdsAny(TDataSet& ds)
{
    for (int i = 0; i < ds.FieldCount(); ++i)
        if (IsHandleField(ds.Fields(i)) && !ds.Fields(i).IsNull() && ds.Fields(i).AsBoolean()) return true;
    return false;
}

// Gives an empty string when nothing is selected, which callers test before they act. Where they
// convert it at once, toInt() turns the empty string into 0.
QString comboKey(const QComboBox* combo) { return combo->currentIndex() < 0 ? QString() : combo->currentData().toString(); }

// A key that is not in the list yields -1 and so clears the selection. Unless signals are blocked
// or m_loading is set, a changed index also makes the combo box's handler reload the rights.
void selectKey(QComboBox* combo, const QString& key)
{
    const int at = combo->findData(key);
    combo->setCurrentIndex(at);
}

} // namespace

// The actions are built before the bar, because the buttons look them up by name, and the signals
// are connected after the controls have their first state. No data is read by the code here;
// loadTree does that later, once a data module is there.
TTAQ001_PopeForm::TTAQ001_PopeForm(QWidget* parent) : TvqRootForm(parent)
{
    setObjectName(QStringLiteral("TAQ001_PopeForm"));
    setCaption(QStringLiteral("权限设置"));
    ObjectNo = RightsSettingObject;
    resize(980, 620);
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(4, 4, 4, 4);

    buildActions();
    // Stays hidden unless InitOperateBar finds a stored button layout; then it takes the place of
    // the bar built below.
    m_layoutBar = new TVQOperateObjectBar(this);
    m_layoutBar->setObjectName(QStringLiteral("LayoutOperateBar"));
    m_layoutBar->hide();
    root->addWidget(m_layoutBar);
    m_ownBar = new QWidget(this);
    m_ownBar->setObjectName(QStringLiteral("PanOper"));
    auto* bar = new QHBoxLayout(m_ownBar);
    bar->setContentsMargins(0, 0, 0, 0);
    // The order is the button order from left to right. A name here has to match one given in
    // buildActions, since the lookup goes by that text.
    for (const char* name : {"Modify", "ActModifyPope", "CopyPope", "ModifyLeash", "ActDeletePope", "ActNewRecord", "ActAddHandlers",
                             "ActApplyPope", "ActSetApplyPope", "ActViewApplyPope", "ActSetDetailPope", "ActExport",
                             "ActBatchSelect", "ActClose"}) {
        bar->addWidget(ActionButton(this, m_actions->findAction(QString::fromLatin1(name)), QStringLiteral("Btn") + QString::fromLatin1(name)));
    }
    bar->addStretch(1);
    root->addWidget(m_ownBar);

    // The view, the operator or the object.
    auto* top = new QHBoxLayout;
    PanViewType = new QWidget(this);
    PanViewType->setObjectName(QStringLiteral("ViewType"));
    auto* views = new QHBoxLayout(PanViewType);
    views->setContentsMargins(0, 0, 0, 0);
    ViewOperator = new QRadioButton(QStringLiteral("操作者角度"), PanViewType);
    ViewOperator->setObjectName(QStringLiteral("ViewTypeOperator"));
    ViewObject = new QRadioButton(QStringLiteral("对象角度"), PanViewType);
    ViewObject->setObjectName(QStringLiteral("ViewTypeObject"));
    auto* group = new QButtonGroup(this);
    group->addButton(ViewOperator, ByOperator);
    group->addButton(ViewObject, ByObject);
    // Set before the group's handler is connected, so the starting view causes no load.
    ViewOperator->setChecked(true);
    views->addWidget(ViewOperator);
    views->addWidget(ViewObject);
    top->addWidget(PanViewType);
    auto* objectLabel = new QLabel(QStringLiteral("当前对象:"), this);
    objectLabel->setObjectName(QStringLiteral("LabelObjectNo"));
    ObjectEdit = new QComboBox(this);
    ObjectEdit->setObjectName(QStringLiteral("ObjectNo"));
    ObjectEdit->setMinimumWidth(180);
    auto* handlerLabel = new QLabel(QStringLiteral("操作者:"), this);
    handlerLabel->setObjectName(QStringLiteral("LabelHandlerNoEx"));
    HandlerNoEx = new QComboBox(this);
    HandlerNoEx->setObjectName(QStringLiteral("HandlerNoEx"));
    HandlerNoEx->setMinimumWidth(180);
    top->addWidget(objectLabel);
    top->addWidget(ObjectEdit);
    top->addWidget(handlerLabel);
    top->addWidget(HandlerNoEx);
    top->addStretch(1);
    root->addLayout(top);

    auto* split = new QSplitter(Qt::Horizontal, this);
    split->setObjectName(QStringLiteral("SplitterNavigate"));
    PanNavigate = new QWidget(split);
    PanNavigate->setObjectName(QStringLiteral("PanNavigate"));
    auto* nav = new QVBoxLayout(PanNavigate);
    nav->setContentsMargins(0, 0, 0, 0);
    nav->addWidget(new QLabel(QStringLiteral(" 系统导航："), PanNavigate));
    ObjectTreeView = new QTreeWidget(PanNavigate);
    ObjectTreeView->setObjectName(QStringLiteral("ObjectTreeView"));
    ObjectTreeView->setHeaderHidden(true);
    nav->addWidget(ObjectTreeView, 1);
    nav->addWidget(new QLabel(QStringLiteral(" 权限值："), PanNavigate));
    // The two value grids share one place in the navigation pane; layoutView shows the one that
    // fits the view.
    PopeValue_HandlerGrid = new TDBGrid(PanNavigate);
    PopeValue_HandlerGrid->setObjectName(QStringLiteral("PopeValue_HandlerGrid"));
    PopeValue_HandlerGrid->SetReadOnly(true);
    PopeValue_HandlerGrid->SetRowSelect(true);
    PopeValue_ObjectGrid = new TDBGrid(PanNavigate);
    PopeValue_ObjectGrid->setObjectName(QStringLiteral("PopeValue_ObjectGrid"));
    PopeValue_ObjectGrid->SetReadOnly(true);
    PopeValue_ObjectGrid->SetRowSelect(true);
    nav->addWidget(PopeValue_HandlerGrid, 1);
    nav->addWidget(PopeValue_ObjectGrid, 1);

    auto* main = new QWidget(split);
    auto* mainLayout = new QVBoxLayout(main);
    mainLayout->setContentsMargins(0, 0, 0, 0);
    TabObjectType = new QTabBar(main);
    TabObjectType->setObjectName(QStringLiteral("TabObjectType"));
    TabObjectType->setExpanding(false);
    mainLayout->addWidget(TabObjectType);
    auto* rightsSplit = new QSplitter(Qt::Vertical, main);
    auto* gridHost = new QWidget(rightsSplit);
    auto* gridLayout = new QVBoxLayout(gridHost);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    CheckAll = new QCheckBox(QStringLiteral("全选"), gridHost);
    CheckAll->setObjectName(QStringLiteral("CheckAll"));
    gridLayout->addWidget(CheckAll);
    PopeOperGrid = new TDBGrid(gridHost);
    PopeOperGrid->setObjectName(QStringLiteral("PopeOperGrid"));
    gridLayout->addWidget(PopeOperGrid, 1);
    PanLeash = new QWidget(rightsSplit);
    PanLeash->setObjectName(QStringLiteral("PanLeash"));
    auto* leash = new QVBoxLayout(PanLeash);
    leash->setContentsMargins(0, 0, 0, 0);
    LabelLeashName = new QLabel(PanLeash);
    LabelLeashName->setObjectName(QStringLiteral("LabelLeashName"));
    LabelLeashName->setAlignment(Qt::AlignCenter);
    leash->addWidget(LabelLeashName);
    TabLeashType = new QTabBar(PanLeash);
    TabLeashType->setObjectName(QStringLiteral("TabLeashType"));
    TabLeashType->setExpanding(false);
    // The tab text is more than a caption: showLeashText hands it to LeashTexts::Text to say which
    // kind of restriction to render.
    for (const QString& k : LeashTexts::Kinds()) TabLeashType->addTab(k);
    leash->addWidget(TabLeashType);
    leash->addWidget(ActionButton(PanLeash, m_actions->findAction(QStringLiteral("BtnSetCurrLeash")), QStringLiteral("BtnSetCurrLeash")),
                     0, Qt::AlignLeft);
    MemoLeash = new QTextEdit(PanLeash);
    MemoLeash->setObjectName(QStringLiteral("MemoLeash"));
    MemoLeash->setReadOnly(true);
    // A text edit receives its mouse events on the viewport, so a filter on MemoLeash itself would
    // miss the double click.
    MemoLeash->viewport()->installEventFilter(this);
    leash->addWidget(MemoLeash, 1);
    rightsSplit->setStretchFactor(0, 3);
    rightsSplit->setStretchFactor(1, 1);
    mainLayout->addWidget(rightsSplit, 1);
    split->setStretchFactor(1, 1);
    split->setSizes({230, 730});
    root->addWidget(split, 1);

    auto* bottom = new QHBoxLayout;
    BtnCloseType = new QPushButton(QStringLiteral("关闭导航"), this);
    BtnCloseType->setObjectName(QStringLiteral("BtnCloseType"));
    BtnShowType = new QPushButton(QStringLiteral("显示导航"), this);
    BtnShowType->setObjectName(QStringLiteral("BtnShowType"));
    ObjectCheckBox = new QCheckBox(QStringLiteral("显示有权限对象"), this);
    ObjectCheckBox->setObjectName(QStringLiteral("ObjectCheckBox"));
    ObjectCheckBox->setToolTip(QStringLiteral("只显示有权限对象"));
    CheckBoxShowCheck = new QCheckBox(QStringLiteral("显示勾选记录"), this);
    CheckBoxShowCheck->setObjectName(QStringLiteral("CheckBoxShowCheck"));
    CheckBoxShowCheck->setToolTip(QStringLiteral("只显示勾选记录"));
    bottom->addWidget(BtnCloseType);
    bottom->addWidget(BtnShowType);
    bottom->addStretch(1);
    bottom->addWidget(ObjectCheckBox);
    bottom->addWidget(CheckBoxShowCheck);
    root->addLayout(bottom);

    PopeValue_HandlerGrid->SetDataSet(&PopeValue_HandlerDataSet);
    PopeValue_ObjectGrid->SetDataSet(&PopeValue_ObjectDataSet);
    PopeOperGrid->SetDataSet(&PopeOperDataSet);
    // Reads the mark by row number with ValueAt instead of moving the data set to that row. Moving
    // the cursor while painting would fire AfterScroll and reload the restriction.
    PopeOperGrid->OnGetCellParams = [this](TCellParams& p) {
        if (p.row < 0 || !PopeOperDataSet.Active()) return;
        const int mark = PopeOperDataSet.FieldDefs().IndexOf(QStringLiteral("IfEdit"));
        if (mark < 0) return;
        const Variant v = PopeOperDataSet.ValueAt(p.row, mark);
        if (!v.isEmpty() && v.toBool()) {
            p.background = MarkedRow;
            p.textColor = Qt::white;
        }
    };
    // Decides for a row whether the matrix shows it. In the operator view it drops rows of another
    // type than the tab's, this form's own object and, if asked, objects without rights; the batch
    // choice and the box for marked rows come on top. With the tab 统计报表 (code "2"), a row of type
    // "3" is dropped and a row of type "2" goes on to the batch and mark tests. The codes "0" and
    // "-1" skip the type test.
    m_filter = PopeOperDataSet.OnFilterRecord.connect([this](TDataSet& ds, bool& accept) {
        const QString type = typeCode();
        if (View() == ByOperator) {
            if (type != u"0" && type != u"-1" && text(ds, "ObjectTypeNo") != type) accept = false;
            else if (text(ds, "ObjectNo") == QString::number(RightsSettingObject)) accept = false;
            else if (ObjectCheckBox->isChecked() && !holdsAny(ds)) accept = false;
        }
        // The field is looked up first because the batch choice concerns objects, while the rows
        // of the object view are operators and may have no such field.
        if (accept && m_batchOn && ds.FindField(QStringLiteral("ObjectNo")) && !m_batch.contains(text(ds, "ObjectNo")))
            accept = false;
        if (accept && CheckBoxShowCheck->isChecked() && !marked(ds)) accept = false;
    });
    // The restriction box follows the current row. During loads and walks over the rows m_loading
    // keeps this quiet, which is why loadRights and applyFilter call loadLeash themselves at the
    // end.
    m_scroll = PopeOperDataSet.AfterScroll.connect([this](TDataSet&) {
        if (!m_loading) guard([this] { loadLeash(); });
    });
    // Carries a click in the navigation grid over to the combo box, whose change then loads the
    // rights. The key comparison ends the circle: the combo box handler locates the same row, the
    // scroll comes back here, and equal keys stop it.
    m_handlerScroll = PopeValue_HandlerDataSet.AfterScroll.connect([this](TDataSet& ds) {
        if (m_loading || View() != ByOperator || ds.IsEmpty()) return;
        const QString key = text(ds, "LoginID");
        if (key != comboKey(HandlerNoEx)) selectKey(HandlerNoEx, key);
    });
    // The same link between grid and combo box for the object view, with the same comparison to
    // stop the two from calling each other.
    m_objectScroll = PopeValue_ObjectDataSet.AfterScroll.connect([this](TDataSet& ds) {
        if (m_loading || View() != ByObject || ds.IsEmpty()) return;
        const QString key = text(ds, "ObjectNo");
        if (key != comboKey(ObjectEdit)) selectKey(ObjectEdit, key);
    });

    // A switch toggles two buttons, one off and one on. Answering just the one that goes on gives
    // a single reload per switch.
    connect(group, &QButtonGroup::idToggled, this, [this](int, bool on) {
        if (!on || m_loading) return;
        layoutView();
        guard([this] {
            loadList();
            loadRights();
        });
    });
    // Brings the grid to the chosen operator before the rights load. An operator without a row in
    // the grid can still be chosen; Locate then finds nothing and the rights are read all the
    // same.
    connect(HandlerNoEx, &QComboBox::currentIndexChanged, this, [this] {
        if (m_loading || View() != ByOperator) return;
        PopeValue_HandlerDataSet.Locate(QStringLiteral("LoginID"), Variant(comboKey(HandlerNoEx).toInt()));
        guard([this] { loadRights(); });
    });
    connect(ObjectEdit, &QComboBox::currentIndexChanged, this, [this] {
        if (m_loading || View() != ByObject) return;
        PopeValue_ObjectDataSet.Locate(QStringLiteral("ObjectNo"), Variant(comboKey(ObjectEdit).toInt()));
        guard([this] { loadRights(); });
    });
    // The item is null when the tree loses its current item, for example on clearing, so it is
    // tested before use.
    connect(ObjectTreeView, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (item && !m_loading) guard([this, item] { systemChosen(item->data(0, Qt::UserRole).toString()); });
    });
    // Marks and batch choice belong to the tab that is left, so they are dropped first. The object
    // view must then reload, because the tab limits the list of objects; the operator view has the
    // rows of the whole system already and just filters them again.
    connect(TabObjectType, &QTabBar::currentChanged, this, [this] {
        if (m_loading) return;
        CheckBoxShowCheck->setChecked(false);
        m_batchOn = false;
        markAll(false);
        guard([this] {
            if (View() == ByObject) {
                loadList();
                loadRights();
            } else {
                applyFilter();
            }
        });
        CheckAll->setChecked(false);
    });
    connect(TabLeashType, &QTabBar::currentChanged, this, [this] { showLeashText(); });
    // Uses clicked, not toggled: the setChecked(false) calls in loadRights and in the tab handler
    // reset the box without touching the marks.
    connect(CheckAll, &QCheckBox::clicked, this, [this](bool on) { markAll(on); });
    // toggled also fires when code changes the box. loadRights therefore blocks the signals of
    // this box and the next one, while Refresh counts on the signal to filter again.
    connect(ObjectCheckBox, &QCheckBox::toggled, this, [this] { guard([this] { applyFilter(); }); });
    connect(CheckBoxShowCheck, &QCheckBox::toggled, this, [this] { guard([this] { applyFilter(); }); });
    connect(BtnCloseType, &QPushButton::clicked, this, [this] { PanNavigate->hide(); });
    connect(BtnShowType, &QPushButton::clicked, this, [this] { PanNavigate->show(); });
    // Needs the controls, their object names and the actions, so it comes after all of them.
    layoutView();
    Initialize();
}

TTAQ001_PopeForm::~TTAQ001_PopeForm() = default;

bool TTAQ001_PopeForm::eventFilter(QObject* watched, QEvent* event)
{
    // A double click in the restriction box sets the current right's restriction.
    if (watched == MemoLeash->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        // Goes through the action, so the double click obeys the same visibility and enabling as
        // the button; updateActions hides it from operators who do not administer rights and while
        // restrictions are off.
        if (TAction* a = m_actions->findAction(QStringLiteral("BtnSetCurrLeash")); a->isVisible() && a->isEnabled()) a->trigger();
        // Swallows the double click even if the action did not run, so the text box does not
        // select a word.
        return true;
    }
    return TvqRootForm::eventFilter(watched, event);
}

// Turns a std::exception from the work into a message box, so that it does not travel out through
// a Qt signal handler. The actions and most of the loading handlers run through here, which lets
// methods such as ModifyLeash report a missing choice by throwing. What is thrown outside
// std::exception passes on.
void TTAQ001_PopeForm::guard(const std::function<void()>& work)
{
    try {
        work();
    } catch (const std::exception& e) {
        MessageBox(this, QString::fromUtf8(e.what()), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
    }
}

// Null and repeated lists are ignored, and the pointer is merely kept. Call it before
// InitOperateBar, which reads these lists once while it builds the buttons.
void TTAQ001_PopeForm::AddHostActionList(TActionList* list)
{
    if (list && !m_hostLists.contains(list)) m_hostLists << list;
}

// The first mode given holds: once m_barMode is 0 or above, later calls return at once. The data
// module and the host's action lists therefore have to be set before the first call. Mode 0 with a
// stored layout swaps the form's own bar for the layout's buttons; in the other cases the own bar
// stays.
void TTAQ001_PopeForm::InitOperateBar(int mode)
{
    if (m_barMode >= 0) return;
    m_barMode = mode;
    if (mode != 0 || !DataModule()) return;
    TADOStoredProc rows;
    ReadButtonLayout(DataModule()->DBConn, RightsSettingObject, rows);
    if (rows.IsEmpty()) return;
    QList<TActionList*> lists{m_actions};
    lists += m_hostLists;
    m_layoutBar->BuildButtons(rows, lists);
    m_layoutBar->show();
    m_ownBar->hide();
}

// The action's name is its identity: the bar, updateActions, FormShow and the double click find
// actions by it, and InitOperateBar offers this list to the stored layout.
void TTAQ001_PopeForm::buildActions()
{
    m_actions = new TActionList(this, QStringLiteral("ActionList1"));
    auto add = [this](const char* name, const char* caption, std::function<void()> run) {
        TAction* a = m_actions->addAction(QString::fromLatin1(name), QString::fromUtf8(caption));
        // Wraps each action added here in guard, so an action method may throw to stop and have
        // its text shown.
        a->OnExecute = [this, run](TAction*) { guard(run); };
        return a;
    };
    // Both modify actions share ModifyRights; the flag reaches the setting form's Execute
    // inverted, as its last argument.
    add("Modify", "操作设置", [this] { ModifyRights(true); });
    add("ActModifyPope", "修改操作", [this] { ModifyRights(false); });
    add("CopyPope", "操作复制", [this] { CopyRights(); });
    add("ActApplyPope", "权限申请", [this] { ApplyRights(); });
    add("ActSetApplyPope", "按权限申请", [this] { ShowApplications(); });
    add("ActViewApplyPope", "申请查看", [this] { ShowApplications(); });
    add("ActNewRecord", "添加操作者", [this] { AddOperators(); });
    add("ActBatchSelect", "", [this] { BatchSelect(); })->setToolTip(QStringLiteral("批量勾选对象"));
    add("ActExport", "导出", [this] { ExportRights(); });
    add("ActColumnView", "字段", [this] { ChooseColumns(); })->setVisible(false);
    add("ModifyLeash", "约束设置", [this] { ModifyLeash(); });
    add("BtnSetCurrLeash", "设置当前约束", [this] { SetCurrentLeash(); });
    add("ActDeletePope", "删除权限", [this] { DeleteRights(); });
    // Modal, so trigger() returns after the window has closed. FormShow depends on this when it
    // asks again whether there are operators.
    add("ActAddHandlers", "操作者注册", [this] {
        TTAQ005_EditForm entry(this);
        entry.setWindowFlags(Qt::Dialog);
        entry.setDataModule(DataModule());
        // A hook the owner may set; it gets the dialog fully prepared and just before it is shown.
        if (BeforeDialog) BeforeDialog(&entry);
        entry.ShowModal();
    });
    // Starts hidden; loadLeash shows it when the current object has detail pages.
    add("ActSetDetailPope", "细表权限", [this] {
        const QString object = currentObjectOfRights();
        if (!object.isEmpty()) ShowDetailPagePope(object, detailPages(object), this);
    })->setVisible(false);
    // Help, always of the rights setting object.
    AddObjectHelpActions(*m_actions, this, RightsSettingObject);
    add("ActClose", "退出", [this] { close(); });
}

TADOConnection* TTAQ001_PopeForm::connection() const { return DataModule() ? &DataModule()->DBConn : nullptr; }

QString TTAQ001_PopeForm::productNo() const { return DataModule() ? PlainProductNo(DataModule()->ProductNoList) : QString(); }

// The radio button is the one place where the view is kept, so a method that needs the new view
// has to switch the button first.
int TTAQ001_PopeForm::View() const { return ViewObject->isChecked() ? ByObject : ByOperator; }

// Changing the button runs the group's handler, which lays out the controls and reloads list and
// rights. Asking for the present view returns early and reloads nothing.
void TTAQ001_PopeForm::SetView(int view)
{
    if (View() == view) return;
    (view == ByObject ? ViewObject : ViewOperator)->setChecked(true);
}

// Gives "-1" when there is no tab or its caption is not in TypeTabs. The filters treat that like
// "0", so without tabs no row is dropped for its type.
QString TTAQ001_PopeForm::typeCode() const
{
    const int at = TabObjectType->currentIndex();
    if (at < 0) return QStringLiteral("-1");
    for (const auto& t : TypeTabs)
        if (TabObjectType->tabText(at) == QString::fromUtf8(t.name)) return QString::fromLatin1(t.code);
    return QStringLiteral("-1");
}

// Checks that there are employees and operators before it loads the tree. A later show with a
// loaded tree skips all this. A form prepared by OpenForObject or OpenForOperator has its tree
// before the first show; the checks still run then, but the tree is not loaded a second time.
void TTAQ001_PopeForm::FormShow()
{
    TvqRootForm::FormShow();
    if (!FirstShow() && !m_tree.empty()) return;
    TADOConnection* conn = connection();
    if (!HasEmployeesBesidesSuper(conn)) {
        MessageBox(this, QStringLiteral("请先录入员工数据！"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        // Queued, so that the form closes after the present show has been dealt with instead of in
        // the middle of it.
        QMetaObject::invokeMethod(this, [this] { close(); }, Qt::QueuedConnection);
        return;
    }
    if (!HasOtherOperators(conn)) {
        if (MessageBox(this, QStringLiteral("没有操作者，是否新增操作者？"), QStringLiteral("提示"),
                       MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES)
            m_actions->findAction(QStringLiteral("ActAddHandlers"))->trigger();
        // Asked again, because the registration window may have been closed without adding
        // anybody, or the question answered with no.
        if (!HasOtherOperators(conn)) {
            QMetaObject::invokeMethod(this, [this] { close(); }, Qt::QueuedConnection);
            return;
        }
    }
    if (m_tree.empty()) loadTree();
}

// Reads what stays fixed while the form is open: the switches, whether the operator administers
// rights, the operation names, the operators and the system tree. It ends by selecting a system,
// which starts the first load; that is why flags and operators have to be in place before the tree
// selection.
void TTAQ001_PopeForm::loadTree()
{
    TvqDM* dm = DataModule();
    if (!dm) return;
    const int login = dm->LoginInfo.LoginID;
    // Decides whether the restriction actions and the restriction pane appear at all;
    // updateActions and loadLeash read it.
    m_leashOn = IsFactoryConstraintOn(connection());
    m_applyOn = IsApplyPopeOn();
    // The operator administers rights when he is the super user or has systems to administer.
    TADODataSet me;
    me.SetConnection(connection());
    me.SetCommandText(QStringLiteral("SELECT PopeSysAggre FROM TAQ005 WHERE LoginID = %1").arg(login));
    me.Open();
    m_administrator = login == SuperUser || (!me.IsEmpty() && !text(me, "PopeSysAggre").isEmpty());
    m_handleNames = ReadHandleNames();
    // Every operator but the super user, whose rights are nobody's to set.
    {
        // Filling the combo box would otherwise fire its handler and load rights before a system
        // is known.
        QSignalBlocker block(HandlerNoEx);
        HandlerNoEx->clear();
        TADODataSet ops;
        ops.SetConnection(connection());
        ops.SetCommandText(QStringLiteral("SELECT TAQ005.LoginID, TAF074.EmpNm FROM TAQ005 LEFT OUTER JOIN TAF074 ON "
                                          "TAF074.EmpNo = TAQ005.HandlerNo WHERE TAQ005.LoginID <> 1 ORDER BY TAQ005.LoginID"));
        ops.Open();
        for (ops.First(); !ops.Eof(); ops.Next()) HandlerNoEx->addItem(text(ops, "EmpNm"), text(ops, "LoginID"));
        // A combo box selects its first entry by itself when it is filled. Clearing that lets
        // loadList choose the first operator of its own list instead.
        HandlerNoEx->setCurrentIndex(-1);
        if (m_fixedOperator > 0) selectKey(HandlerNoEx, QString::number(m_fixedOperator));
    }
    m_tree = LoadManageableSysTree(dm->ProductNoList, connection());
    m_loading = true;
    ObjectTreeView->clear();
    QHash<QString, QTreeWidgetItem*> items;
    for (const SysTreeNode& n : m_tree) {
        // Nodes with type code 1 make up the visible tree; systemChosen takes those with code 2 as
        // the objects below them.
        if (n.TypeCode != 1) continue;
        // The parent is found only if it came earlier in m_tree. A node whose parent is not there
        // yet lands at the top level.
        QTreeWidgetItem* parent = items.value(n.ParentNo);
        auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(ObjectTreeView);
        item->setText(0, n.NodeName);
        item->setData(0, Qt::UserRole, n.NodeNo);
        items.insert(n.NodeNo, item);
    }
    ObjectTreeView->expandAll();
    // Lowered before the selection below, since the tree's handler ignores changes while it is set
    // and nothing would load.
    m_loading = false;
    // A fixed object brings its own system, so none is preselected.
    if (m_fixedObject > 0) return;
    if (QTreeWidgetItem* first = ObjectTreeView->topLevelItem(0)) {
        QTreeWidgetItem* chosen = first;
        // With several top nodes of which the first has children, the choice moves to the second:
        // its first child, or the node itself if it has none. For A with child A1 and B with
        // children B1 and B2 that gives B1; with A alone it stays at A.
        if (first->childCount() > 0 && ObjectTreeView->topLevelItemCount() > 1)
            chosen = ObjectTreeView->topLevelItem(1)->childCount() > 0 ? ObjectTreeView->topLevelItem(1)->child(0)
                                                                         : ObjectTreeView->topLevelItem(1);
        ObjectTreeView->setCurrentItem(chosen);
    }
}

// Selecting the item that is already current emits no signal, so in that case systemChosen is
// called directly to force the reload. An unknown number leaves the present choice as it is.
void TTAQ001_PopeForm::SelectSystem(const QString& sysNo)
{
    if (m_tree.empty()) loadTree();
    const auto found = ObjectTreeView->findItems(QStringLiteral("*"), Qt::MatchWildcard | Qt::MatchRecursive);
    for (QTreeWidgetItem* item : found)
        if (item->data(0, Qt::UserRole).toString() == sysNo) {
            if (ObjectTreeView->currentItem() == item) systemChosen(sysNo);
            else ObjectTreeView->setCurrentItem(item);
            return;
        }
}

void TTAQ001_PopeForm::systemChosen(const QString& sysNo)
{
    m_system = sysNo;
    QStringList objects;
    QSet<int> types;
    // The slashes on both sides make it match whole path steps: "/12/" is found in "/1/12/345/"
    // but not in "/1/112/345/". Objects at any depth below the system are thus included.
    const QString segment = u'/' + sysNo + u'/';
    for (const SysTreeNode& n : m_tree)
        if (n.TypeCode == 2 && !objects.contains(n.NodeNo) && n.NoPath.contains(segment)) {
            objects << n.NodeNo;
            types.insert(n.ObjectTypeNo);
        }
    m_systemObjects = objects.join(u',');
    {
        // Removing and adding tabs changes the current tab several times; without the flag each
        // change would clear the marks and reload.
        m_loading = true;
        // Remembered by caption, not by index, because the tabs differ from system to system.
        const QString previous = TabObjectType->currentIndex() >= 0 ? TabObjectType->tabText(TabObjectType->currentIndex()) : QString();
        while (TabObjectType->count() > 0) TabObjectType->removeTab(0);
        // A tab appears just for types the system contains. Types 1 and 3 give 事务处理, 基础设置 and then
        // 全部; type 2 alone gives 统计报表 without 全部, which would show the same rows.
        for (const auto& t : TypeTabs)
            if (QString::fromLatin1(t.code) != u"0" && types.contains(QString::fromLatin1(t.code).toInt()))
                TabObjectType->addTab(QString::fromUtf8(t.name));
        if (TabObjectType->count() > 1) TabObjectType->addTab(QStringLiteral("全部"));
        TabObjectType->setCurrentIndex(0);
        for (int i = 0; i < TabObjectType->count(); ++i)
            if (TabObjectType->tabText(i) == previous) TabObjectType->setCurrentIndex(i);
        m_loading = false;
    }
    updateActions();
    loadList();
    loadRights();
}

// The labels are found by the object names given in the constructor, so those strings have to
// agree. The actions are refreshed too, because the batch selection exists in the operator view
// alone.
void TTAQ001_PopeForm::layoutView()
{
    const bool byObject = View() == ByObject;
    for (QWidget* w : {static_cast<QWidget*>(ObjectEdit), findChild<QWidget*>(QStringLiteral("LabelObjectNo")),
                       static_cast<QWidget*>(PopeValue_ObjectGrid)})
        w->setVisible(byObject);
    for (QWidget* w : {static_cast<QWidget*>(HandlerNoEx), findChild<QWidget*>(QStringLiteral("LabelHandlerNoEx")),
                       static_cast<QWidget*>(PopeValue_HandlerGrid), static_cast<QWidget*>(ObjectCheckBox)})
        w->setVisible(!byObject);
    updateActions();
}

void TTAQ001_PopeForm::updateActions()
{
    // With system "-1" chosen the setting actions stay visible but disabled, except for the super
    // user. The other actions in the list below depend on m_administrator for being visible.
    const bool enabled = m_system != u"-1" || (DataModule() && DataModule()->LoginInfo.LoginID == SuperUser);
    for (const char* name : {"Modify", "ActModifyPope", "ActDeletePope", "ModifyLeash", "BtnSetCurrLeash", "ActNewRecord",
                             "ActExport"}) {
        TAction* a = m_actions->findAction(QString::fromLatin1(name));
        a->setVisible(m_administrator);
        a->setEnabled(enabled);
    }
    m_actions->findAction(QStringLiteral("ActSetApplyPope"))->setEnabled(enabled);
    TAction* copy = m_actions->findAction(QStringLiteral("CopyPope"));
    // Copying is not offered while the form is tied to one object.
    copy->setVisible(m_administrator && m_fixedObject <= 0);
    copy->setEnabled(enabled);
    for (const char* name : {"ActApplyPope", "ActViewApplyPope"})
        m_actions->findAction(QString::fromLatin1(name))->setVisible(m_applyOn);
    m_actions->findAction(QStringLiteral("ActBatchSelect"))->setVisible(View() == ByOperator);
    // Restrictions are set only while they are administered.
    for (const char* name : {"ModifyLeash", "BtnSetCurrLeash"})
        m_actions->findAction(QString::fromLatin1(name))->setVisible(m_administrator && m_leashOn);
    MemoLeash->setToolTip(m_administrator ? QStringLiteral("双击可设置约束") : QString());
    // Operators are registered by the super user alone (the server allows nobody else).
    m_actions->findAction(QStringLiteral("ActAddHandlers"))
        ->setVisible(DataModule() && DataModule()->LoginInfo.LoginID == SuperUser);
    PopeOperGrid->setToolTip(m_administrator ? QStringLiteral("双击可设置操作") : QString());
}

// Fills the navigation grid and, in the object view, the combo box. The selection changes made
// here load nothing, so callers go on with loadRights. The flag is lowered in the catch branch
// too, or the form would stop reacting after a failed query.
void TTAQ001_PopeForm::loadList()
{
    if (!DataModule()) return;
    m_loading = true;
    try {
        if (View() == ByOperator) {
            OpenOperatorsWithRights(m_systemObjects, PopeValue_HandlerDataSet, connection());
            for (int i = 0; i < PopeValue_HandlerGrid->Columns().Count(); ++i) {
                TColumn& c = PopeValue_HandlerGrid->Columns()[i];
                const QString f = c.FieldName();
                c.SetVisible(f == u"EmpNm" || f == u"DeptNm" || f == u"PopeCount");
                // Columns outside the three named are hidden above, so the last title and width
                // are seen on PopeCount and DeptNm as intended by the field tests, not on stray
                // columns.
                c.SetTitle(f == u"EmpNm" ? QStringLiteral("姓名") : f == u"DeptNm" ? QStringLiteral("部门") : QStringLiteral("权限值"));
                c.SetWidth(f == u"PopeCount" ? 50 : 75);
            }
            // An operator who is chosen already is kept, even if he has no row for this system.
            // The first row is taken just when nobody is chosen.
            if (comboKey(HandlerNoEx).isEmpty() && !PopeValue_HandlerDataSet.IsEmpty())
                selectKey(HandlerNoEx, text(PopeValue_HandlerDataSet, "LoginID"));
            else
                PopeValue_HandlerDataSet.Locate(QStringLiteral("LoginID"), Variant(comboKey(HandlerNoEx).toInt()));
        } else {
            // Read before the combo box is cleared below, so that the object can be selected again
            // if the new list still has it.
            const QString keep = comboKey(ObjectEdit);
            OpenObjectsWithOperatorCount(m_systemObjects, PopeValue_ObjectDataSet, connection());
            const QString type = typeCode();
            const int fixed = m_fixedObject;
            // Type and fixed object are copied into the filter, which therefore keeps the values
            // of this load. A change of tab has to go through loadList again to take effect. The
            // fixed object takes precedence over the tab.
            m_objectFilter = PopeValue_ObjectDataSet.OnFilterRecord.connect([type, fixed](TDataSet& ds, bool& accept) {
                if (fixed > 0) accept = text(ds, "ObjectNo") == QString::number(fixed);
                else if (type != u"0" && type != u"-1") accept = text(ds, "ObjectTypeNo") == type;
            });
            PopeValue_ObjectDataSet.SetFiltered(true);
            for (int i = 0; i < PopeValue_ObjectGrid->Columns().Count(); ++i) {
                TColumn& c = PopeValue_ObjectGrid->Columns()[i];
                c.SetVisible(c.FieldName() == u"ObjectName" || c.FieldName() == u"OperatorCount");
                c.SetTitle(c.FieldName() == u"ObjectName" ? QStringLiteral("对象名称") : QStringLiteral("人数"));
                c.SetWidth(c.FieldName() == u"ObjectName" ? 150 : 50);
            }
            ObjectEdit->clear();
            // The walk sees the filtered rows, so the combo box offers the same objects as the
            // grid. SelectObject can thus reach just the objects of the present system and tab.
            for (PopeValue_ObjectDataSet.First(); !PopeValue_ObjectDataSet.Eof(); PopeValue_ObjectDataSet.Next())
                ObjectEdit->addItem(text(PopeValue_ObjectDataSet, "ObjectName"), text(PopeValue_ObjectDataSet, "ObjectNo"));
            PopeValue_ObjectDataSet.First();
            selectKey(ObjectEdit, keep);
            // The object kept from before is not in this list, so the first one is taken.
            if (ObjectEdit->currentIndex() < 0 && ObjectEdit->count() > 0) ObjectEdit->setCurrentIndex(0);
            PopeValue_ObjectDataSet.Locate(QStringLiteral("ObjectNo"), Variant(comboKey(ObjectEdit).toInt()));
        }
    } catch (...) {
        m_loading = false;
        throw;
    }
    m_loading = false;
}

// Opens the matrix for the present choice, with marks, check boxes and batch choice reset. When
// nothing is chosen it passes -1 as the key. While m_frozenReload is set it does nothing; Refresh
// lifts that for one call.
void TTAQ001_PopeForm::loadRights()
{
    if (!DataModule() || m_frozenReload) return;
    m_loading = true;
    CheckAll->setChecked(false);
    {
        // The handlers of these boxes do not look at m_loading. Without the blockers they would
        // filter and read the restriction for rows that are about to be replaced.
        QSignalBlocker a(ObjectCheckBox), b(CheckBoxShowCheck);
        ObjectCheckBox->setChecked(false);
        CheckBoxShowCheck->setChecked(false);
    }
    m_batchOn = false;
    try {
        // The filter goes off before the new rows are opened and comes back once the grid shows
        // them.
        PopeOperDataSet.SetFiltered(false);
        if (View() == ByOperator) {
            const QString login = comboKey(HandlerNoEx);
            GetPopeByOperator(login.isEmpty() ? -1 : login.toInt(), m_systemObjects, PopeOperDataSet, connection());
        } else {
            const QString object = comboKey(ObjectEdit);
            GetPopeByObject(object.isEmpty() ? -1 : object.toInt(), QString(), productNo(), PopeOperDataSet, connection());
        }
        RightsMatrixGrid::Show(*PopeOperGrid, PopeOperDataSet, m_handleNames, true, false);
        PopeOperDataSet.SetFiltered(true);
    } catch (...) {
        m_loading = false;
        throw;
    }
    m_loading = false;
    // The scroll handler was silenced during the load, so the first row's restriction is fetched
    // here.
    loadLeash();
}

// Switching the filter off and on makes the data set test its rows again after a box or the batch
// choice has changed. The current row is then looked up by key, so it stays current if it still
// passes; otherwise the restriction of whichever row is current now is loaded.
void TTAQ001_PopeForm::applyFilter()
{
    if (!PopeOperDataSet.Active()) return;
    const QString key = currentKey();
    const QString keyField = QString::fromLatin1(rowKeyField());
    m_loading = true;
    PopeOperDataSet.SetFiltered(false);
    PopeOperDataSet.SetFiltered(true);
    if (!key.isEmpty()) PopeOperDataSet.Locate(keyField, Variant(key.toInt()));
    m_loading = false;
    loadLeash();
}

// The rows are the opposite of the view: operators in the object view, objects in the operator
// view. Marks, lookups and restrictions all go by this key.
const char* TTAQ001_PopeForm::rowKeyField() const { return View() == ByObject ? "LoginID" : "ObjectNo"; }

QString TTAQ001_PopeForm::currentKey() const
{
    // The cast is there because the data set's reading functions are not const; nothing is changed
    // through it.
    auto& ds = const_cast<TClientDataSet&>(PopeOperDataSet);
    if (!ds.Active() || ds.IsEmpty()) return {};
    return text(ds, rowKeyField());
}

// Walks the rows with the filter off, so hidden rows are reached too. Marking in the operator view
// is limited to the tab's type: under code "2" a row of type 2 is marked and a row of type 1 is
// cleared. With on false the marks of all types go. Rows that already have the right mark are not
// edited.
void TTAQ001_PopeForm::markAll(bool on)
{
    if (!PopeOperDataSet.Active()) return;
    const QString key = currentKey();
    const QString keyField = QString::fromLatin1(rowKeyField());
    const QString type = typeCode();
    m_loading = true;
    PopeOperDataSet.DisableControls();
    PopeOperDataSet.SetFiltered(false);
    for (PopeOperDataSet.First(); !PopeOperDataSet.Eof(); PopeOperDataSet.Next()) {
        bool mark = on;
        if (on && View() == ByOperator && type != u"0" && type != u"-1" && text(PopeOperDataSet, "ObjectTypeNo") != type) mark = false;
        if (marked(PopeOperDataSet) == mark) continue;
        PopeOperDataSet.Edit();
        PopeOperDataSet.FieldByName(QStringLiteral("IfEdit")).SetAsBoolean(mark);
        PopeOperDataSet.Post();
    }
    PopeOperDataSet.SetFiltered(true);
    if (!key.isEmpty()) PopeOperDataSet.Locate(keyField, Variant(key.toInt()));
    PopeOperDataSet.EnableControls();
    m_loading = false;
}

// Gives 0 for an object that is not in the tree. Type 3 is the one that takes no restrictions, so
// an unknown object counts as one that does.
int TTAQ001_PopeForm::currentObjectType(int objectNo)
{
    for (const SysTreeNode& n : m_tree)
        if (n.TypeCode == 2 && n.NodeNo == QString::number(objectNo)) return n.ObjectTypeNo;
    return 0;
}

QString TTAQ001_PopeForm::currentObjectOfRights()
{
    if (View() == ByObject) return comboKey(ObjectEdit);
    return PopeOperDataSet.Active() && !PopeOperDataSet.IsEmpty() ? text(PopeOperDataSet, "ObjectNo") : QString();
}

// The object's detail pages; they change with the program, not while the form is open.
QString TTAQ001_PopeForm::detailPages(const QString& objectNo)
{
    // Empty answers are cached like others, so scrolling over objects without detail pages does
    // not query again.
    if (objectNo.isEmpty()) return {};
    auto at = m_detailPages.find(objectNo);
    if (at == m_detailPages.end()) at = m_detailPages.insert(objectNo, GetDetailPageList(objectNo.toInt(), connection()));
    return *at;
}

// Runs for each new current row. It shows or hides the detail page action, then fetches the
// restriction of one operator on one object.
void TTAQ001_PopeForm::loadLeash()
{
    m_actions->findAction(QStringLiteral("ActSetDetailPope"))
        ->setVisible(PopeOperDataSet.Active() && !detailPages(currentObjectOfRights()).isEmpty());
    // Closed first, because showLeashText tests whether the set is open; the previous row's text
    // cannot reappear if this row has no restriction pane.
    FDataSetLash.Close();
    const QString key = currentKey();
    // Row and combo box swap roles with the view. Operator 5 and object 30 come from the combo box
    // and the row in the operator view, from the row and the combo box in the object view, and
    // give the same pair.
    int object = View() == ByObject ? comboKey(ObjectEdit).toInt() : key.toInt();
    const QString login = View() == ByObject ? key : comboKey(HandlerNoEx);
    const bool shown = m_leashOn && !key.isEmpty() && object > 0 && currentObjectType(object) != 3;
    PanLeash->setVisible(shown);
    if (!shown) {
        MemoLeash->clear();
        return;
    }
    GetLeash(login, QString::number(object), FDataSetLash, connection());
    // Works on the rows just fetched, so it has to stand between GetLeash and the rendering of the
    // text.
    if (TADOConnection* c = connection()) LeashTexts::FillNames(FDataSetLash, *c);
    const QString name = View() == ByObject ? text(PopeOperDataSet, "HandleName") : text(PopeOperDataSet, "ObjectName");
    LabelLeashName->setText(name + QStringLiteral("约束"));
    showLeashText();
}

// Renders from the rows already loaded, so changing the restriction tab costs no query. Without an
// open set or a tab the box is emptied.
void TTAQ001_PopeForm::showLeashText()
{
    const int at = TabLeashType->currentIndex();
    MemoLeash->setPlainText(FDataSetLash.Active() && at >= 0 ? LeashTexts::Text(FDataSetLash, TabLeashType->tabText(at)) : QString());
    // Long texts are shown from their beginning.
    MemoLeash->moveCursor(QTextCursor::Start);
}

// Switches the view first, which may already load for the operator chosen before; selecting the
// new one then loads again. A login that is not in the list clears the choice.
void TTAQ001_PopeForm::SelectOperator(int loginId)
{
    SetView(ByOperator);
    selectKey(HandlerNoEx, QString::number(loginId));
}

void TTAQ001_PopeForm::SelectObject(int objectNo)
{
    SetView(ByObject);
    selectKey(ObjectEdit, QString::number(objectNo));
}

// Reloads list and rights even while reloads are frozen, by lifting the flag for one call and
// putting it back. The box for marked rows is remembered because loadRights clears it; setting it
// again filters through its signal.
void TTAQ001_PopeForm::Refresh()
{
    const bool showCheck = CheckBoxShowCheck->isChecked();
    loadList();
    const bool frozen = m_frozenReload;
    m_frozenReload = false;
    loadRights();
    m_frozenReload = frozen;
    CheckBoxShowCheck->setChecked(showCheck);
}

// Ties the form to one object: object view, fixed combo box, navigation and view switch hidden.
// The steps end with loading the rights and then freezing them, so from here on loadRights works
// through Refresh alone. The freeze has to come last, or the matrix would stay empty.
void TTAQ001_PopeForm::OpenForObject(int objectNo)
{
    if (m_tree.empty()) loadTree();
    m_fixedObject = objectNo;
    QString sysNo;
    for (const SysTreeNode& n : m_tree)
        if (n.TypeCode == 2 && n.NodeNo == QString::number(objectNo)) sysNo = n.ParentNo;
    // Keeps the group's handler from loading before the system is set; the layout it would have
    // done is called by hand.
    m_loading = true;
    ViewObject->setChecked(true);
    m_loading = false;
    layoutView();
    // The object is not in the tree the operator may manage. It then forms the whole object list
    // by itself, and without tabs there is no type limit.
    if (sysNo.isEmpty()) {
        m_system = QString();
        m_systemObjects = QString::number(objectNo);
        while (TabObjectType->count() > 0) TabObjectType->removeTab(0);
    } else {
        // The tree selection is silent so that systemChosen runs once, by the direct call below.
        m_loading = true;
        for (QTreeWidgetItem* item : ObjectTreeView->findItems(QStringLiteral("*"), Qt::MatchWildcard | Qt::MatchRecursive))
            if (item->data(0, Qt::UserRole).toString() == sysNo) ObjectTreeView->setCurrentItem(item);
        m_loading = false;
        systemChosen(sysNo);
    }
    for (int i = 0; i < TabObjectType->count(); ++i)
        if (TabObjectType->tabText(i) == u"全部") TabObjectType->setCurrentIndex(i);
    loadList();
    ObjectEdit->setEnabled(false);
    PanNavigate->hide();
    PanViewType->hide();
    TabObjectType->hide();
    BtnCloseType->hide();
    BtnShowType->hide();
    loadRights();
    m_frozenReload = true;
}

// The operator is stored before the tree is loaded, so that loadTree selects him before its first
// load. The selection below serves the case of a tree that was there already. An empty node keeps
// the present system.
void TTAQ001_PopeForm::OpenForOperator(int loginId, const QString& node)
{
    m_fixedOperator = loginId;
    SetView(ByOperator);
    if (m_tree.empty()) loadTree();
    selectKey(HandlerNoEx, QString::number(loginId));
    if (!node.isEmpty()) SelectSystem(node);
}

// ------------------------------------------------------------------ actions

QStringList TTAQ001_PopeForm::chosenOperators()
{
    // The operator view has one operator, the one in the combo box; the object view takes them
    // from the rows. An empty list means nothing is chosen, and callers decide whether that stops
    // them.
    if (View() == ByOperator) {
        const QString login = comboKey(HandlerNoEx);
        return login.isEmpty() ? QStringList() : QStringList{login};
    }
    return RightsMatrixGrid::ChosenKeys(PopeOperDataSet, QStringLiteral("LoginID"));
}

QStringList TTAQ001_PopeForm::chosenObjects(bool restrictableOnly)
{
    QStringList out;
    if (View() == ByObject) {
        if (!comboKey(ObjectEdit).isEmpty()) out << comboKey(ObjectEdit);
    } else {
        out = RightsMatrixGrid::ChosenKeys(PopeOperDataSet, QStringLiteral("ObjectNo"));
    }
    // Drops the objects of type 3, which take no restrictions. Objects that are not in the tree
    // have type 0 and stay.
    if (restrictableOnly)
        out.erase(std::remove_if(out.begin(), out.end(), [this](const QString& o) { return currentObjectType(o.toInt()) == 3; }),
                  out.end());
    return out;
}

QStringList TTAQ001_PopeForm::objectNames(const QStringList& objects)
{
    if (View() == ByObject) return objects.isEmpty() ? QStringList() : QStringList{ObjectEdit->currentText()};
    // In the order of the objects, so that a name stands beside its object.
    QStringList out;
    for (const QString& o : objects) {
        const QStringList name = RightsMatrixGrid::ValuesOf(PopeOperDataSet, QStringLiteral("ObjectNo"), {o}, QStringLiteral("ObjectName"));
        // Without a name the number stands in, so both lists keep the same length.
        // CheckAdministrator pairs them by index.
        out << (name.isEmpty() ? o : name.first());
    }
    return out;
}

// Lets the super user pass and compares the others' objects with those they administer. For
// objects 10 and 11 of which 10 is administered, the second name is reported and the result is
// false. An empty object list passes, so callers that need an object test for that themselves.
bool TTAQ001_PopeForm::CheckAdministrator(const QStringList& objects, const QStringList& names)
{
    if (DataModule() && DataModule()->LoginInfo.LoginID == SuperUser) return true;
    const QStringList managed = OpenPopeSysObjects(objects.join(u','), connection());
    QStringList foreign;
    for (qsizetype i = 0; i < objects.size(); ++i)
        if (!managed.contains(objects[i])) foreign << (i < names.size() ? names[i] : objects[i]);
    if (foreign.isEmpty()) return true;
    if (foreign.size() == 1) ShowMessage(QStringLiteral("您不是 ") + foreign.first() + QStringLiteral(" 的权限管理员。"));
    else ShowMessage(QStringLiteral("您不是以下对象的权限管理员：\n\n") + foreign.join(u','));
    return false;
}

// Created at first use and kept; as a child of this form it is destroyed with it. The data module
// is handed over on each call, in case it was set or changed since.
TTAQ001_SetPopeForm* TTAQ001_PopeForm::setPopeForm()
{
    if (!m_setPope) m_setPope = new TTAQ001_SetPopeForm(this);
    m_setPope->setDataModule(DataModule());
    return m_setPope;
}

void TTAQ001_PopeForm::ModifyRights(bool confirm)
{
    const QStringList operators = chosenOperators();
    const QStringList objects = chosenObjects(false);
    const QStringList names = objectNames(objects);
    if (!CheckAdministrator(objects, names)) return;
    afterSetting(setPopeForm()->Execute(View(), productNo(), operators.join(u','), objects.join(u','), names.join(u','),
                                        QStringLiteral("Modify"), !confirm));
}

// Passes the operator view whichever view is shown, unlike ModifyRights, which passes the present
// one.
void TTAQ001_PopeForm::CopyRights()
{
    const QStringList operators = chosenOperators();
    const QStringList objects = chosenObjects(false);
    const QStringList names = objectNames(objects);
    if (!CheckAdministrator(objects, names)) return;
    afterSetting(setPopeForm()->Execute(ByOperator, productNo(), operators.join(u','), objects.join(u','), names.join(u','),
                                        QStringLiteral("CopyPope"), false));
}

// Anything but mrOk leaves the matrix as it is. The marks come last, because the reload opens
// fresh rows and loses them.
void TTAQ001_PopeForm::afterSetting(int result)
{
    if (result != mrOk) return;
    const QString login = comboKey(HandlerNoEx);
    Refresh();
    if (View() == ByOperator && !login.isEmpty()) selectKey(HandlerNoEx, login);
    markAgain();
}

void TTAQ001_PopeForm::ApplyRights()
{
    const QStringList operators = chosenOperators();
    const QStringList objects = chosenObjects(false);
    const QStringList names = objectNames(objects);
    TTAQ001_SetPopeForm* setting = setPopeForm();
    // The name is asked for before anything opens; an empty one ends the application. It has to be
    // in the setting form's edit before Execute runs.
    const QString name = setting->RequestApplyName();
    if (name.isEmpty()) return;
    setting->EditApplyName1->setText(name);
    afterSetting(setting->Execute(View(), productNo(), operators.join(u','), objects.join(u','), names.join(u','),
                                  QStringLiteral("Apply"), false));
}

void TTAQ001_PopeForm::ShowApplications()
{
    {
        // The inner block destroys the list window before the reload starts. The reload follows
        // however the window was closed.
        TApplyPopeViewFrm list(this);
        list.setWindowFlags(Qt::Dialog);
        list.setDataModule(DataModule());
        list.SetManageMode(m_administrator);
        list.ProductNo = productNo();
        list.ShowModal();
    }
    WaitCursor wait;
    const QString login = comboKey(HandlerNoEx);
    Refresh();
    if (View() == ByOperator && !login.isEmpty()) selectKey(HandlerNoEx, login);
}

void TTAQ001_PopeForm::AddOperators()
{
    // The operators listed already are not offered again.
    QStringList listed;
    // Operators are listed in a different set per view: they are the matrix rows in the object
    // view and the navigation grid's rows in the operator view.
    TDataSet& rows = View() == ByObject ? static_cast<TDataSet&>(PopeOperDataSet) : PopeValue_HandlerDataSet;
    if (rows.Active()) {
        const bool filtered = rows.Filtered();
        rows.DisableControls();
        // With the filter on, operators hidden by it would be missing from the list and be offered
        // again.
        rows.SetFiltered(false);
        for (rows.First(); !rows.Eof(); rows.Next()) listed << text(rows, "LoginID");
        rows.SetFiltered(filtered);
        rows.First();
        rows.EnableControls();
    }
    OperatorChoice choice;
    choice.caption = QStringLiteral("目标操作者选择窗");
    choice.excluded = listed;
    choice.employeesToo = false;
    const QStringList added = ChooseOperators(this, DataModule(), choice).value_or(QStringList());
    const QStringList objects = chosenObjects(false);
    const QStringList names = objectNames(objects);
    // Empty while restrictions are switched off, which sends the flow past the two-step window to
    // the plain setting form.
    const QStringList restrictable = m_leashOn ? chosenObjects(true) : QStringList();
    // Holds keys of the kind the rows have: the added operators in the object view, the objects in
    // the operator view. markAgain uses them after the reload, so they are set before either path
    // ends in afterSetting.
    m_markedKeys = View() == ByObject ? added : objects;
    if (!restrictable.isEmpty()) {
        // Restrictions first, then the operations, in one window.
        if (objects.isEmpty()) throw EDatabaseError(QStringLiteral("请先选择对象"));
        if (!m_allForm) {
            m_allForm = new TTAQ001_AllForm(this);
            m_allForm->setWindowFlags(Qt::Dialog);
        }
        m_allForm->setDataModule(DataModule());
        // When Init returns false the window is not shown. The reload below runs in either case,
        // whatever the window returned.
        if (m_allForm->Init(View(), productNo(), QString(), added.join(u','), names.join(u','), objects.join(u','),
                            restrictable.join(u','), listed.join(u','))) {
            if (BeforeDialog) BeforeDialog(m_allForm);
            m_allForm->ShowModal();
        }
        afterSetting(mrOk);
        return;
    }
    afterSetting(setPopeForm()->Execute(View(), productNo(), added.join(u','), objects.join(u','), names.join(u','), QString(),
                                        false));
}

void TTAQ001_PopeForm::BatchSelect()
{
    if (View() != ByOperator || !PopeOperDataSet.Active()) return;
    // Settles a row that is still being edited, so that its mark is counted in the walk.
    PopeOperDataSet.CheckBrowseMode();
    QStringList preset, offered;
    const QString type = typeCode();
    const bool filtered = PopeOperDataSet.Filtered();
    PopeOperDataSet.DisableControls();
    PopeOperDataSet.SetFiltered(false);
    // Collects two lists in one pass: the marked objects as the dialog's preset, whatever their
    // type, and the objects of the tab's type as those on offer. The filter is off so that hidden
    // rows take part.
    for (PopeOperDataSet.First(); !PopeOperDataSet.Eof(); PopeOperDataSet.Next()) {
        const QString object = text(PopeOperDataSet, "ObjectNo");
        if (marked(PopeOperDataSet)) preset << object;
        if (type == u"0" || type == u"-1" || text(PopeOperDataSet, "ObjectTypeNo") == type) offered << object;
    }
    PopeOperDataSet.SetFiltered(filtered);
    PopeOperDataSet.First();
    PopeOperDataSet.EnableControls();
    TTAQ001_SelectObjectForm dialog(this);
    dialog.setWindowFlags(Qt::Dialog);
    dialog.setDataModule(DataModule());
    dialog.SetAllowedObjects(offered);
    dialog.Init(DataModule() ? DataModule()->ProductNoList : QString(), m_system, preset);
    if (BeforeDialog) BeforeDialog(&dialog);
    if (dialog.ShowModal() != mrOk) return;
    // Empty parts are skipped, because splitting an empty answer would otherwise give one empty
    // key. With no object chosen the list is empty and the filter shows no rows. Cancelling
    // returns above and leaves an earlier batch choice in force.
    m_batch = dialog.Values().split(u',', Qt::SkipEmptyParts);
    // Stays in force until the tab changes or the rights are loaded again.
    m_batchOn = true;
    applyFilter();
}

void TTAQ001_PopeForm::ExportRights()
{
    // The name is made of the window title, the mark (操作) and the server's date as eight digits,
    // so the workstation's clock plays no part.
    ExportGridToExcel(*PopeOperGrid, windowTitle() + QStringLiteral("(操作)") + GetServerNow().toString(QStringLiteral("yyyyMMdd")));
}

// Cancelling leaves grid and stored settings alone. The choice is applied to the grid before
// saving, since the grid is what gets saved.
void TTAQ001_PopeForm::ChooseColumns()
{
    TDialogFilterColumn dialog(this);
    dialog.LoadFromGridEh(*PopeOperGrid);
    if (BeforeDialog) BeforeDialog(&dialog);
    if (dialog.ShowModal() != mrOk) return;
    dialog.ApplyToGridEh(*PopeOperGrid);
    SaveGridIndividuation(PopeOperGrid);
}

// Tests in turn for objects, operators and administration, then asks, with no as the default
// button. Nothing is written before the answer is yes.
void TTAQ001_PopeForm::DeleteRights()
{
    const QStringList objects = chosenObjects(false);
    QStringList names;
    QStringList operators;
    QStringList operatorNames;
    if (View() == ByObject) {
        names = objectNames(objects);
        operators = chosenOperators();
        operatorNames = RightsMatrixGrid::ValuesOf(PopeOperDataSet, QStringLiteral("LoginID"), operators, QStringLiteral("HandleName"));
    } else {
        names = objectNames(objects);
        if (!comboKey(HandlerNoEx).isEmpty()) {
            operators << comboKey(HandlerNoEx);
            operatorNames << HandlerNoEx->currentText();
        }
    }
    if (objects.isEmpty()) {
        MessageBox(this, QStringLiteral("请先选择对象"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return;
    }
    if (operators.isEmpty()) {
        MessageBox(this, QStringLiteral("请先选择操作者"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return;
    }
    if (!CheckAdministrator(objects, names)) return;
    // The question names the fixed side first: the object in the object view, the operator in the
    // operator view.
    const QString first = View() == ByObject ? names.join(u',') : operatorNames.join(u',');
    const QString second = View() == ByObject ? operatorNames.join(u',') : names.join(u',');
    if (MessageBox(this, QStringLiteral("您确实想删除 “%1” 关于 \n“%2” 的权限？").arg(first, second), QStringLiteral("提示"),
                   MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return;
    // Rights are removed by sending each key with nothing between the colon and the semicolon:
    // operators 5 and 8 become "5:;8:;". The extra ":;" at the end closes the last key, which the
    // join leaves open. Taking first() is possible because both lists were tested for being empty
    // above.
    if (View() == ByObject)
        SetPopeByObject(objects.first().toInt(), operators.join(QStringLiteral(":;")) + QStringLiteral(":;"), connection());
    else
        SetPopeByOperator(operators.first().toInt(), objects.join(u','), objects.join(QStringLiteral(":;")) + QStringLiteral(":;"),
                          connection());
    Refresh();
}

// Shared by the setting for marked rows and the one for the current row. It returns true once the
// restriction form reports success. Just the restriction text is read again; the matrix is not
// reloaded, so its rows keep their place.
bool TTAQ001_PopeForm::editLeash(const QStringList& operators, const QStringList& objects, const QStringList& names)
{
    if (!CheckAdministrator(objects, names)) return false;
    if (!m_setLeash) m_setLeash = new TTAQ001_SetLeashForm(this);
    m_setLeash->setDataModule(DataModule());
    if (!m_setLeash->EditLeash(operators.join(u','), objects.join(u','), names.join(u','))) return false;
    loadLeash();
    return true;
}

void TTAQ001_PopeForm::ModifyLeash()
{
    const QStringList objects = chosenObjects(true);
    QStringList names;
    // Asked one by one, so that each name is joined to its own object, with the number in its
    // place if no name is found.
    for (const QString& o : objects) names << objectNames({o}).value(0, o);
    const QStringList operators = chosenOperators();
    if (operators.isEmpty()) throw EDatabaseError(QStringLiteral("请先选择操作者"));
    if (objects.isEmpty()) throw EDatabaseError(QStringLiteral("请先选择对象"));
    if (!editLeash(operators, objects, names)) return;
    // Keys of the kind the rows have, so that markAgain marks the same rows the restriction was
    // set for.
    m_markedKeys = View() == ByOperator ? objects : operators;
    markAgain();
}

// Makes the marks equal to m_markedKeys: with keys 5 and 8, those two rows are marked and the
// others cleared. It works with the filter off to reach hidden rows, and under m_loading so that
// the walk does not fetch a restriction per row. The former current row is looked up again at the
// end.
void TTAQ001_PopeForm::markAgain()
{
    if (!PopeOperDataSet.Active()) return;
    const QString key = currentKey();
    const QString keyField = QString::fromLatin1(rowKeyField());
    m_loading = true;
    PopeOperDataSet.DisableControls();
    PopeOperDataSet.SetFiltered(false);
    for (PopeOperDataSet.First(); !PopeOperDataSet.Eof(); PopeOperDataSet.Next()) {
        const bool mark = m_markedKeys.contains(text(PopeOperDataSet, rowKeyField()));
        if (marked(PopeOperDataSet) == mark) continue;
        PopeOperDataSet.Edit();
        PopeOperDataSet.FieldByName(QStringLiteral("IfEdit")).SetAsBoolean(mark);
        PopeOperDataSet.Post();
    }
    PopeOperDataSet.SetFiltered(true);
    if (!key.isEmpty()) PopeOperDataSet.Locate(keyField, Variant(key.toInt()));
    PopeOperDataSet.EnableControls();
    m_loading = false;
}

// Works on the current row alone and leaves the marks out of account, unlike ModifyLeash.
void TTAQ001_PopeForm::SetCurrentLeash()
{
    const QString key = currentKey();
    const QString login = View() == ByObject ? key : comboKey(HandlerNoEx);
    const QString object = View() == ByObject ? comboKey(ObjectEdit) : key;
    // Tested before the missing choices. The empty object is excluded here and gets its own
    // message below.
    if (!object.isEmpty() && currentObjectType(object.toInt()) == 3) throw EDatabaseError(QStringLiteral("基础对象不能设置约束！"));
    if (login.isEmpty()) throw EDatabaseError(QStringLiteral("请先选择操作者"));
    if (object.isEmpty()) throw EDatabaseError(QStringLiteral("请先选择对象"));
    const QString name = View() == ByObject ? ObjectEdit->currentText() : text(PopeOperDataSet, "ObjectName");
    editLeash({login}, {object}, {name});
}

} // namespace orvia::modules::system
