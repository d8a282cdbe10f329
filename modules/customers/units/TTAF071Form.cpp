/*
 * Runs the customer and supplier list: it builds the entry page, condition panel and navigation
 * column, turns their contents into a SQL condition and narrows the fetched rows again in memory.
 * GetQueryCondition makes the server-side half, read through Requery; passesFilters makes the
 * client-side half from the name box, target kinds, type tab and checked tree nodes. applyTypeMode
 * keeps the type mode, its SQL fragment and the hidden type tab in step. The first FormShow must
 * come before any query, because it loads rights, filters and class columns; until it sets
 * m_firstShown, Requery does nothing. Dialogs run through optional Run... hooks that replace the
 * modal call when set.
 */
#include "modules/customers/units/TTAF071Form.h"

#include "framework/controls/lookup/TvqDBLookUpComboBox2.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/common/TextSearchConditions.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/Permission.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/datamodules/TvqDM.h"
#include "modules/customers/common/CustomerFormParts.h"
#include "modules/customers/common/CustomerRoutines.h"
#include "modules/customers/common/TCAUnitTrees.h"
#include "modules/customers/common/TSideColumn.h"
#include "modules/customers/common/TStaffRights.h"
#include "modules/customers/information/TCustomerInfoWindow.h"
#include "modules/customers/information/TExteriorUnitDynamicControl.h"
#include "modules/customers/imports/TTAF071_MessageImportForm.h"
#include "modules/customers/links/TTAD006_KForm.h"
#include "modules/customers/dialogs/TargetKindPickers.h"
#include "modules/customers/dialogs/TTAS061Dlg.h"
#include "framework/forms/FormRoutines.h"
#include "framework/forms/query/TVQQueryTemplateDlg.h"
#include "framework/registry/BillClassRegistry.h"
#include "platform/ui/grid/GridSelect.h"
#include "framework/dialogs/pick/TPickDialog.h"
#include "platform/ui/MessageBox.h"
#include "modules/customers/units/TCustomerTradeQuery.h"
#include "framework/forms/TvqBaseCustDialog.h"
#include "modules/customers/units/TTAF071Rule.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/ui/Action.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/Edits.h"
#include "platform/ui/grid/DBGrid.h"
#include "framework/controls/TNavigateTreeView.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QSplitter>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QMenu>
#include <QTabBar>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QTabWidget>
#include <QVBoxLayout>

namespace orvia::modules::customers {

namespace {

// One constant for the bill kind, the number sequence and the object whose rights FormShow loads,
// so the three stay the same.
const QString UnitObjectKind = QStringLiteral("TAF071");
// Handed to TStaffRights in FormShow; if it is not granted, the department box is emptied and
// disabled.
constexpr int ViewOthersHandle = 104;
// These values are not tab positions: CustomerMode (2) goes with tab 1 of TabControlTop and
// SupplierMode (1) with tab 2.
enum TypeModes { NoTypeMode = 0, SupplierMode = 1, CustomerMode = 2 };

// Field name and caption, with a third value set for the yes/no marks. openEmptyDetails reads the
// same tables to label fields that still show their raw field name.
constexpr RowEdit AddressEdits[] = {{"ExteriorUnitAddress", "地址"}, {"MailNo", "邮编"},
                                      {"IfReceiveGoodsAddress", "收货否", true}, {"IfReceiveInvAddress", "收票否", true}};
constexpr RowEdit DepartmentEdits[] = {{"CustDeptName", "名称"}};
constexpr RowEdit PersonEdits[] = {{"Name", "姓名"},         {"OfficeTELNo", "联系电话"},
                                     {"MobileNo", "手机"},     {"CustManDuty", "职务"},
                                     {"IfReceiveGoodsMan", "收货否", true}, {"IfReceiveInvMan", "收票否", true}};
// The views that label the first rows' fields.
constexpr const char* RowViews[] = {"VBD030", "VAD003", "VAD007"};

// The conditions read the index, not the text: 0 adds nothing, 1 asks for units that have the
// mark, 2 for those without it. The order of the items must therefore stay.
QComboBox* choiceBox(QWidget* parent, const char* name)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(QLatin1String(name));
    box->addItems({QStringLiteral("全部"), QStringLiteral("是"), QStringLiteral("否")});
    return box;
}

} // namespace

// Called in the constructor's initializer list, before the base class exists, so it must not read
// any member of the form.
TBillFormDescriptor TTAF071Form::Describe()
{
    TBillFormDescriptor d;
    d.BillKind = d.SequenceKey = UnitObjectKind;
    d.KeyField = d.BillNoField = QStringLiteral("CAUnitNo");
    d.Master = {QStringLiteral("TAF071"), QStringLiteral("SELECT * FROM TAF071"),
                QStringLiteral("CAUnitNo,CAUnitNm,CAUnitCode,ChsCode,Start1Dt,CAUnitTypeNo,StopUseDt,StopUseState,AutoVerifyMark,"
                               "AccountDt,ManageManNo,TaxNo,Memo,ExteriorUnitNetAddress,ExteriorUnitAreaNo"),
                QStringLiteral("CAUnitNo")};
    // The list reads a view while edits go to the table TAF071. A column that GetQueryCondition or
    // passesFilters names has to exist in this view.
    d.Result = {QStringLiteral("VAF071_01"), QStringLiteral("SELECT * FROM VAF071_01"), {}, QStringLiteral("CAUnitNm")};
    // makeEntryPages passes the same field and code pairs to MasterLookup; a change here belongs
    // there too.
    d.Lookups = {{QStringLiteral("CAUnitTypeNo"), QStringLiteral("TAS020")},
                 {QStringLiteral("ExteriorUnitAreaNo"), QStringLiteral("TAD004")},
                 {QStringLiteral("ManageManNo"), QStringLiteral("TAF074")}};
    return d;
}

// Widgets are made first, then actions. makeOtherMenus finds its entries by name, so it may run
// only after the set-up, import and relevancy actions have been added; an action that belongs in
// those menus must be added before that call.
TTAF071Form::TTAF071Form(QWidget* parent) : TvqBaseCustomizeTableForm(Describe(), parent)
{
    setObjectName(QStringLiteral("TAF071Form"));
    setWindowTitle(QStringLiteral("客户管理"));
    makeEntryPages();
    makeConditionPanel();
    makeNavigation();
    TAction* manager = ActionList()->addAction(QStringLiteral("ActionManager"), QStringLiteral("信息维护"));
    manager->OnExecute = [this](TAction*) { ActionManagerExecute(); };
    manager->OnUpdate = [this](TAction* a) { a->setEnabled(datasetResult.Active() && !datasetResult.IsEmpty()); };
    // Each cursor move decides the edit action anew, since without the general right it depends on
    // the current unit's manager. The class columns are left alone until the first show has
    // created them.
    datasetResult.AfterScroll.add([this](TDataSet&) {
        refreshEditAction();
        if (m_info) m_info->FollowList();
        if (m_firstShown) showClassColumns();
    });
    // Kept for LoadTreeFilter, which passes the count on when it reads the units of the checked
    // tree nodes.
    datasetResult.AfterOpen.add([this](TDataSet& ds) { m_recordCount = ds.RecordCount(); });
    datasetResult.OnCalcFields.add([this](TDataSet& row) { calcClassColumns(row); });
    // A double click opens the information window on the customer.
    disconnect(ResultGrid(), &QAbstractItemView::doubleClicked, this, nullptr);
    // The form's earlier double-click connections were dropped just before, so a double click
    // cannot start a second handler of this form as well.
    connect(ResultGrid(), &QAbstractItemView::doubleClicked, this, [this] {
        if (datasetResult.Active() && !datasetResult.IsEmpty()) ActionManagerExecute();
    });
    // Wraps the inherited handler instead of replacing it. The class links are read first, so rows
    // calculated during the inherited refresh already use the new links.
    if (TAction* refresh = Action(QStringLiteral("ActRefresh"))) {
        auto inherited = refresh->OnExecute;
        refresh->OnExecute = [this, inherited](TAction* a) {
            if (m_firstShown) loadClassCaches();
            if (inherited) inherited(a);
        };
    }
    TAction* trade = ActionList()->addAction(QStringLiteral("ActJYQuery"), QStringLiteral("交易查询"));
    trade->OnExecute = [this](TAction*) { ActJYQueryExecute(); };
    TAction* classes = ActionList()->addAction(QStringLiteral("actTypeManage"), QStringLiteral("设置分类"));
    classes->OnExecute = [this](TAction*) { actTypeManageExecute(); };
    TAction* area = ActionList()->addAction(QStringLiteral("ActSetClime"), QStringLiteral("地域设置"));
    area->OnExecute = [this](TAction*) { ActSetClimeExecute(); };
    area->OnUpdate = [this](TAction* a) { a->setEnabled(datasetResult.Active() && !datasetResult.IsEmpty()); };
    TAction* log = ActionList()->addAction(QStringLiteral("BitBtn6"), QStringLiteral("查看修改日志"));
    log->OnExecute = [this](TAction*) { BitBtn6Click(); };
    // The code tables the form relies on, each in its own form; the trees and field panels follow afterwards.
    const struct {
        const char *name, *caption, *code;
    } setups[] = {{"ActSetCAClsNo", "客户分类编码设置", "TAD011"}, {"ActSetSplClsNo", "供应商分类编码设置", "TAF040"},
                  {"ActSetMessageField", "客户信息字段设置", "TDH001"}, {"ActTAD004", "地域编码设置", "TAD004"}};
    for (const auto& setup : setups) {
        // The handlers outlive this local array, so each captures its own copy of the code.
        const QString code = QLatin1String(setup.code);
        ActionList()->addAction(QLatin1String(setup.name), QString::fromUtf8(setup.caption))->OnExecute = [this, code](TAction*) {
            ShowSetupForm(code);
        };
    }
    // The framework's import of the object's settings first, then the import of new units.
    if (TAction* import = Action(QStringLiteral("actImport"))) {
        auto inherited = import->OnExecute;
        import->OnExecute = [this, inherited](TAction* a) {
            if (inherited) inherited(a);
            actImportExecute();
        };
    }
    // "关联客户分类" waits on the list's menu under its own right; it does nothing of its own.
    ActionList()->addAction(QStringLiteral("actrelevancyCustClsNo"), QStringLiteral("关联客户分类"), RelevancyHandle);
    makeOtherMenus();
    TAction* kind = ActionList()->addAction(QStringLiteral("actModifyOperant"), QStringLiteral("设置"));
    kind->OnExecute = [this](TAction*) { actModifyOperantExecute(); };
    TAction* addKind = ActionList()->addAction(QStringLiteral("actAddModifyOperant"), QStringLiteral("目标客户种类添加"));
    addKind->OnExecute = [this](TAction*) {
        // The choice travels in m_kindMode, not as an argument; actModifyOperantExecute passes it
        // to the customer picker and to applyTargetKind.
        m_kindMode = 1;
        actModifyOperantExecute();
    };
    TAction* cancelKind = ActionList()->addAction(QStringLiteral("actCancelModifyOperant"), QStringLiteral("取消目标客户种类"));
    cancelKind->OnExecute = [this](TAction*) {
        m_kindMode = 2;
        actModifyOperantExecute();
    };
    // The names run crosswise to the effect: ActionSpl switches the list to customers and
    // ActionCust to suppliers, as the captions say. Go by the captions when wiring either one.
    TAction* spl = ActionList()->addAction(QStringLiteral("ActionSpl"), QStringLiteral("客户"));
    spl->OnExecute = [this](TAction*) { ActionSplExecute(); };
    TAction* cust = ActionList()->addAction(QStringLiteral("ActionCust"), QStringLiteral("供应商"));
    cust->OnExecute = [this](TAction*) { ActionCustExecute(); };
}

// Defined here, where the types held by m_rights and m_trade are complete; std::unique_ptr needs
// that to delete them.
TTAF071Form::~TTAF071Form() = default;

// Fills the toolbar's "其它" menu and the list's context menu. Both get the same set-up action
// objects, so hiding or disabling one action shows in both menus. The set-up actions are added
// without a null test and must already exist.
void TTAF071Form::makeOtherMenus()
{
    const auto setupMenu = [this](QMenu* into) {
        QMenu* setups = into->addMenu(QStringLiteral("基础设置"));
        setups->setObjectName(QStringLiteral("ActSetTypeNo"));
        for (const char* name : {"ActSetCAClsNo", "ActSetSplClsNo", "ActSetMessageField", "ActTAD004"})
            setups->addAction(Action(QLatin1String(name)));
    };
    // "其它": the set-up forms, then the list's own work.
    auto* other = new QMenu(this);
    other->setObjectName(QStringLiteral("PopupMenuOther"));
    setupMenu(other);
    // An action the base class does not offer is simply left out of the menu.
    for (const char* name : {"actImport", "actExport", "actSetStart", "actSetStop", "ActFilterSet", "ActRefresh", "actViewCol"})
        if (TAction* a = Action(QLatin1String(name))) other->addAction(a);
    other->addAction(QStringLiteral("权限"))->setObjectName(QStringLiteral("N_Rights"));
    auto* button = new QToolButton(ToolBar());
    button->setObjectName(QStringLiteral("ToolQther"));
    button->setText(QStringLiteral("其它"));
    button->setMenu(other);
    button->setPopupMode(QToolButton::InstantPopup);
    ToolBar()->addWidget(button)->setObjectName(QStringLiteral("ToolQtherItem"));
    // The list's own menu: the set-up forms and "关联客户分类".
    auto* list = new QMenu(this);
    list->setObjectName(QStringLiteral("PopupMenu2"));
    setupMenu(list);
    list->addAction(Action(QStringLiteral("actrelevancyCustClsNo")));
    // With this policy the grid emits customContextMenuRequested instead of handling the click
    // itself.
    ResultGrid()->setContextMenuPolicy(Qt::CustomContextMenu);
    // Item views report the position in viewport coordinates, so it is mapped from the viewport;
    // mapping from the grid would shift the menu by the height of the headers.
    connect(ResultGrid(), &QWidget::customContextMenuRequested, this,
            [this, list](const QPoint& at) { list->popup(ResultGrid()->viewport()->mapToGlobal(at)); });
}

// Opens the form registered for the code, then brings back what it may have changed: class codes
// reload the link cache and the trees, field definitions rebuild the information panels. That
// second part runs however the form was closed, and even if no form is registered for the code.
void TTAF071Form::ShowSetupForm(const QString& code)
{
    if (FindBillClassEntry(code)) {
        // Created hidden so that its buttons and size can be changed before it appears; the
        // unique_ptr deletes it when the block ends.
        std::unique_ptr<QWidget> made(CreateObjectForm(GetBillClass(code), code, ShowHidden));
        if (auto* form = qobject_cast<TvqRootForm*>(made.get())) {
            // The class forms open without their query panel, print and tree buttons, at the size they need.
            auto* input = qobject_cast<TvqBaseInputForm*>(form);
            if (input && (code == u"TAD011" || code == u"TAF040")) {
                for (const char* name : {"ActHideQueryPan", "actPrinter"})
                    if (TAction* a = input->Action(QLatin1String(name))) a->setVisible(false);
                for (const char* name : {"ToolButton9", "ToolButton10"})
                    if (auto* w = form->findChild<QWidget*>(QLatin1String(name))) w->hide();
                form->resize(750, 650);
            }
            if (RunSetupForm) RunSetupForm(*form);
            else form->ShowModal();
        }
    }
    // The cache goes before the trees, and both are read again without asking whether anything was
    // saved.
    if (code == u"TAD011" || code == u"TAF040") {
        loadClassCaches();
        fillTrees();
    } else if (code == u"TDH001") {
        ApplyInformationFields();
    }
}

void TTAF071Form::actImportExecute()
{
    TTAF071_MessageImportForm window(this);
    // Having a parent, the widget would be drawn inside this form; the dialog flag makes it a
    // window of its own. The data module is set before Initialize, which follows.
    window.setWindowFlags(Qt::Dialog);
    window.setDataModule(DataModule());
    window.Initialize();
    const int result = RunImportForm ? RunImportForm(window) : window.ShowModal();
    if (result == mrOk) Requery();
}

// Decides from the number of rows in TDH001 whether information fields exist at all, and shows or
// hides the entry tab, the two fold buttons and the condition panel together. Runs at the first
// show and again after the field definitions were edited.
void TTAF071Form::ApplyInformationFields()
{
    TvqDM* dm = DataModule();
    // Without a data module the answer is no fields, so nothing is queried.
    const bool withFields = dm && bills::openRows(dm->DBConn, QStringLiteral("SELECT COUNT(*) AS N FROM TDH001"))->Fields(0).AsInteger() > 0;
    PageControl2->setTabVisible(PageControl2->indexOf(TabSheetMessage), withFields);
    // The two buttons exclude each other. With fields defined and the panel never opened,
    // QueryValues is null, so "信息条件>>" shows and "<<信息条件" is hidden; with the panel open it is the
    // reverse.
    SBtnShowMessage->setVisible(withFields && !(QueryValues && !QueryValues->isHidden()));
    SBtnCloseMessage->setVisible(withFields && QueryValues && !QueryValues->isHidden());
    if (!withFields && QueryValues) QueryValues->hide();
    // Remembered for the fold buttons' handlers, which do nothing while it is false, and for an
    // information window that is created later.
    m_infoButtons = withFields;
    // The panels are made again from the definitions at their next load.
    if (QueryValues) {
        // Rebuild first, then size: the content width read on the next line has to be that of the
        // new controls.
        QueryValues->ShowQueryControls();
        QueryValues->setFixedWidth(QueryValues->ContentWidth + 20);
    }
    if (m_info) m_info->ApplyInformationFields(withFields);
}

// Lays out the master fields, then a tab control with the first address, department and contact
// rows and an empty page for the information fields. SetFormState and ApplyInformationFields
// decide later which of the two tabs is visible.
void TTAF071Form::makeEntryPages()
{
    QFrame* panel = panSingleTable();
    MasterEdit(QStringLiteral("CAUnitNo"), QStringLiteral("客户编码"))->setReadOnly(true);
    MasterEdit(QStringLiteral("CAUnitNm"), QStringLiteral("客户名称"));
    MasterEdit(QStringLiteral("CAUnitCode"), QStringLiteral("客户助记码"));
    MasterEdit(QStringLiteral("ChsCode"), QStringLiteral("中文简称"));
    MasterEdit(QStringLiteral("Start1Dt"), QStringLiteral("启用日期"));
    MasterLookup(QStringLiteral("ManageManNo"), QStringLiteral("TAF074"), QStringLiteral("管理人"));
    MasterEdit(QStringLiteral("TaxNo"), QStringLiteral("税号"));
    MasterEdit(QStringLiteral("Memo"), QStringLiteral("备注"));
    MasterEdit(QStringLiteral("ExteriorUnitNetAddress"), QStringLiteral("客户网址"));
    MasterLookup(QStringLiteral("ExteriorUnitAreaNo"), QStringLiteral("TAD004"), QStringLiteral("所属地域"));
    // The type is always a customer here; the credit amount is set by the credit settings.
    MasterLookup(QStringLiteral("CAUnitTypeNo"), QStringLiteral("TAS020"), QStringLiteral("客户类型"));
    MasterEdit(QStringLiteral("CreditSumLimit"), QStringLiteral("信誉金额"))->setReadOnly(true);
    // Control and label are separate widgets, so both are hidden; otherwise a caption would stand
    // without its box. The type still gets its value, from InitNewRecord.
    for (const char* hidden : {"CAUnitTypeNo", "CreditSumLimit"}) {
        if (QWidget* w = MasterControl(QLatin1String(hidden))) w->setVisible(false);
        if (QLabel* l = MasterLabel(QLatin1String(hidden))) l->setVisible(false);
    }

    PageControl2 = new QTabWidget(panel);
    PageControl2->setObjectName(QStringLiteral("PageControl2"));
    TabSheet2 = new QWidget(PageControl2);
    TabSheet2->setObjectName(QStringLiteral("TabSheet2"));
    auto* other = new QFormLayout(TabSheet2);
    // The edits are bound to data sets that are still closed; openEmptyDetails opens them for each
    // new customer.
    m_addressSource.setDataSet(&DataSetTBD030);
    m_departmentSource.setDataSet(&DataSetTAD003);
    m_personSource.setDataSet(&DataSetTAD007);
    AddRowEdits(*other, TabSheet2, m_addressSource, AddressEdits, "edtTBD030");
    AddRowEdits(*other, TabSheet2, m_departmentSource, DepartmentEdits, "edtTAD003");
    AddRowEdits(*other, TabSheet2, m_personSource, PersonEdits, "edtTAD007");
    PageControl2->addTab(TabSheet2, QStringLiteral("其它"));
    TabSheetMessage = new QWidget(PageControl2);
    TabSheetMessage->setObjectName(QStringLiteral("TabSheetMessage"));
    // The page must have a layout from the start, because CreateRule adds the information control
    // to it without checking.
    new QVBoxLayout(TabSheetMessage);
    PageControl2->addTab(TabSheetMessage, QStringLiteral("外部信息"));
    // The cast is unchecked: the entry panel's layout has to be a QFormLayout.
    static_cast<QFormLayout*>(panel->layout())->addRow(PageControl2);
}

// Builds the inputs that GetQueryCondition reads. Some boxes are hidden yet still steer the form,
// so hidden does not mean unused: TypeGroup chooses between customers and suppliers.
void TTAF071Form::makeConditionPanel()
{
    QFormLayout* form = AddConditionEdits(*this, {{"wwDBEdit9", "客户编码"}, {"wwDBEdit10", "客户助记码"}, {"wwDBEdit11", "客户名称"},
                                                  {"wwDBEdit18", "中文简称"}});
    QWidget* host = form->parentWidget();
    // The information fields' panel opens right of the edits.
    if (auto* outer = qobject_cast<QBoxLayout*>(panCondition()->layout())) {
        auto* row = new QWidget(panCondition());
        // SBtnShowMessageClick finds this row as the grandparent of wwDBEdit11 and adds the
        // information panel to its layout, so the nesting edit, host, row must be kept.
        row->setObjectName(QStringLiteral("panConditionRow"));
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        // replaceWidget returns the old layout item, which the caller has to delete. Only the item
        // goes; the host widget lives on and moves into the new row.
        delete outer->replaceWidget(host, row);
        line->addWidget(host, 1);
    }
    // The names must match those given to AddConditionEdits above. A name that is not found leaves
    // a null pointer, and GetQueryCondition uses these four without a test.
    wwDBEdit9 = host->findChild<QLineEdit*>(QStringLiteral("wwDBEdit9"));
    wwDBEdit10 = host->findChild<QLineEdit*>(QStringLiteral("wwDBEdit10"));
    wwDBEdit11 = host->findChild<QLineEdit*>(QStringLiteral("wwDBEdit11"));
    wwDBEdit18 = host->findChild<QLineEdit*>(QStringLiteral("wwDBEdit18"));
    QServiceMark = choiceBox(host, "QServiceMark");
    form->addRow(QStringLiteral("服务客户"), QServiceMark);
    QSJMark = choiceBox(host, "QSJMark");
    form->addRow(QStringLiteral("商机客户"), QSJMark);
    QJYMark = choiceBox(host, "QJYMark");
    form->addRow(QStringLiteral("交易客户"), QJYMark);
    PanelJY = new QWidget(host);
    PanelJY->setObjectName(QStringLiteral("PanelJY"));
    auto* trade = new QFormLayout(PanelJY);
    trade->setContentsMargins(0, 0, 0, 0);
    const auto pair = [&](const QString& caption, QWidget* from, QWidget* to) {
        auto* row = new QWidget(PanelJY);
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        line->addWidget(from);
        line->addWidget(new QLabel(QStringLiteral("至"), row));
        line->addWidget(to);
        trade->addRow(caption, row);
    };
    // Amounts take digits and a point only.
    const auto amount = [&](const char* name) {
        auto* edit = new TNumEdit(PanelJY);
        edit->setObjectName(QLatin1String(name));
        edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.]*")), edit));
        return edit;
    };
    SumFrom = amount("SumFrom");
    SumTo = amount("SumTo");
    pair(QStringLiteral("金额范围"), SumFrom, SumTo);
    const auto date = [&](const char* name) {
        auto* edit = new TDateEdit(PanelJY);
        edit->setObjectName(QLatin1String(name));
        edit->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        // Starts empty, because appendTradeCondition takes a null date as an open end of the
        // range.
        edit->clearDate();
        return edit;
    };
    DateTimeFrom = date("DateTimeFrom");
    DateTimeTo = date("DateTimeTo");
    pair(QStringLiteral("时间区间"), DateTimeFrom, DateTimeTo);
    BrdClsNo = new TvqLookUpComboBox2(PanelJY);
    BrdClsNo->setObjectName(QStringLiteral("BrdClsNo"));
    BrdClsNo->setDispatchCode(QStringLiteral("TAF075_4"));
    trade->addRow(QStringLiteral("商品品类"), BrdClsNo);
    form->addRow(PanelJY);
    PanelJY->hide();
    // Amounts, dates and goods category count only at index 1. In the other positions the panel is
    // hidden and GetQueryCondition does not read it, so values left in it have no effect.
    connect(QJYMark, &QComboBox::currentIndexChanged, this, [this](int index) { PanelJY->setVisible(index == 1); });
    // Adding items to an empty combo box selects the first one, so the form starts with customers.
    // Requery, DoPost, SetFormState and GetQueryCondition all read this index.
    TypeGroup = new QComboBox(host);
    TypeGroup->setObjectName(QStringLiteral("TypeGroup"));
    TypeGroup->addItems({QStringLiteral("客户"), QStringLiteral("供应商")});
    TypeGroup->hide();
    // Hidden department and employee boxes that follow the rights as the navigation's do; they add no condition.
    QDeptNo = new TvqLookUpComboBox2(host);
    QDeptNo->setObjectName(QStringLiteral("QDeptNo"));
    QDeptNo->setDispatchCode(QStringLiteral("TAF066"));
    QDeptNo->setDisplayNullText(QStringLiteral("  <全  部>"));
    QDeptNo->hide();
    QEmpNo = new TvqLookUpComboBox2(host);
    QEmpNo->setObjectName(QStringLiteral("QEmpNo"));
    QEmpNo->setDispatchCode(QStringLiteral("TAF074_Un"));
    QEmpNo->hide();
    connect(QDeptNo, &TvqLookUpComboBox2::VQOnChange, this, [this] { conditionDeptChanged(); });
    DCustType = new TvqLookUpComboBox2(host);
    DCustType->setObjectName(QStringLiteral("DCustType"));
    DCustType->setDispatchCode(QStringLiteral("TAF072"));
    form->addRow(QStringLiteral("目标客户种类"), DCustType);
    auto* buttons = new QWidget(host);
    auto* line = new QHBoxLayout(buttons);
    line->setContentsMargins(0, 0, 0, 0);
    SBtnShowMessage = new QPushButton(QStringLiteral("信息条件>>"), buttons);
    SBtnShowMessage->setObjectName(QStringLiteral("SBtnShowMessage"));
    SBtnCloseMessage = new QPushButton(QStringLiteral("<<信息条件"), buttons);
    SBtnCloseMessage->setObjectName(QStringLiteral("SBtnCloseMessage"));
    line->addWidget(SBtnShowMessage);
    line->addWidget(SBtnCloseMessage);
    form->addRow(buttons);
    connect(SBtnShowMessage, &QPushButton::clicked, this, [this] { SBtnShowMessageClick(); });
    connect(SBtnCloseMessage, &QPushButton::clicked, this, [this] { SBtnCloseMessageClick(); });
    // Connected after the items were added and after DCustType was made, so filling the box cannot
    // reach a null pointer. Suppliers have no target kind: the choice is cleared and the box
    // disabled.
    connect(TypeGroup, &QComboBox::currentIndexChanged, this, [this](int index) {
        DCustType->SetValue(QString());
        DCustType->setEnabled(index != 1);
    });
}

// Puts the scope tabs, the department, employee, name and target-kind boxes and the trees in a
// column beside the list. Department and employee lead to a new query; the name and the target
// kinds only filter rows that were already fetched.
void TTAF071Form::makeNavigation()
{
    // The navigation sits above the list.
    auto* strip = new QWidget(this);
    strip->setObjectName(QStringLiteral("PanelNavigation"));
    auto* layout = new QFormLayout(strip);
    TabControlMan = new QTabBar(strip);
    TabControlMan->setObjectName(QStringLiteral("TabControlMan"));
    for (const char* tab : {"全部单位", "管理单位", "关联单位"}) TabControlMan->addTab(QString::fromUtf8(tab));
    layout->addRow(TabControlMan);
    DeptNo = new TvqLookUpComboBox2(strip);
    DeptNo->setObjectName(QStringLiteral("DeptNo"));
    DeptNo->setDispatchCode(QStringLiteral("TAF066"));
    DeptNo->setDisplayNullText(QStringLiteral("  <全  部>"));
    layout->addRow(QStringLiteral("部门:"), DeptNo);
    EmpNo = new TvqLookUpComboBox2(strip);
    EmpNo->setObjectName(QStringLiteral("EmpNo"));
    EmpNo->setDispatchCode(QStringLiteral("TAF074_Un"));
    auto* empLabel = new QLabel(QStringLiteral("业务员:"), strip);
    empLabel->setObjectName(QStringLiteral("lbEmpNo"));
    layout->addRow(empLabel, EmpNo);
    CAUnitNm = new QLineEdit(strip);
    CAUnitNm->setObjectName(QStringLiteral("CAUnitNm"));
    layout->addRow(QStringLiteral("客户:"), CAUnitNm);
    QCustKindNo = new TvqLookUpComboBox2(strip);
    QCustKindNo->setObjectName(QStringLiteral("QCustKindNo"));
    QCustKindNo->setDispatchCode(QStringLiteral("TAF072"));
    layout->addRow(QStringLiteral("目标客户:"), QCustKindNo);
    // The navigation is a column left of the list that its fold button narrows and restores.
    if (auto* list = ClientArea()->findChild<QSplitter*>(QStringLiteral("splitMain")))
        m_side = new TSideColumn(strip, list, NavigationWidth, QStringLiteral("Splitter2"));
    // Creates TabControlTop and CAUnitTrees1, which the next two lines add to the layout.
    makeTrees();
    layout->addRow(TabControlTop);
    layout->addRow(CAUnitTrees1);

    // The log, the information window and the trade query on the right of the status strip.
    if (auto* status = ClientArea()->findChild<QFrame*>(QStringLiteral("PanelStatue"))) {
        const auto button = [&](const char* name, const char* caption, const char* action) {
            auto* b = new QPushButton(QString::fromUtf8(caption), status);
            b->setObjectName(QLatin1String(name));
            const QString actionName = QLatin1String(action);
            // The action is looked up at the click, not now: the constructor adds these actions
            // only after this method has returned. Testing isEnabled keeps the button from running
            // an action that is switched off.
            connect(b, &QPushButton::clicked, this, [this, actionName] {
                if (TAction* a = Action(actionName); a && a->isEnabled()) a->Execute();
            });
            return b;
        };
        KeepRightAligned(*status, {{button("BitBtn6", "查看修改日志", "BitBtn6"), 10},
                                   {button("BitBtn8", "信息维护", "ActionManager"), 12},
                                   {button("BitBtn1", "交易查询", "ActJYQuery"), 24}});
    }
    BitBtnDistr = new QPushButton(QStringLiteral("分  配"), strip);
    BitBtnDistr->setObjectName(QStringLiteral("BitBtnDistr"));
    layout->addRow(BitBtnDistr);
    connect(BitBtnDistr, &QPushButton::clicked, this, [this] { ActionDistrExecute(); });
    // Changes only the wording here. The tab index itself is read by appendManagerCondition when
    // the next condition is built.
    connect(TabControlMan, &QTabBar::currentChanged, this, [this, empLabel](int tab) {
        empLabel->setText(tab == 2 ? QStringLiteral("关联人:") : QStringLiteral("业务员:"));
        BitBtnDistr->setText(tab == 1 ? QStringLiteral("分配管理人") : tab == 2 ? QStringLiteral("分配关联人") : QStringLiteral("分  配"));
    });
    connect(DeptNo, &TvqLookUpComboBox2::VQOnChange, this, [this] { deptChanged(); });
    // No query while the condition dialog is open; its confirmation reads the list anyway.
    connect(EmpNo, &TvqLookUpComboBox2::VQOnChange, this, [this] {
        if (FormState != FormStates::QueryInput) Requery();
    });
    connect(CAUnitNm, &QLineEdit::textChanged, this, [this](const QString& text) { ApplyNameFilter(text); });
    connect(QCustKindNo, &TvqLookUpComboBox2::VQOnChange, this, [this] { ApplyTargetKinds(); });
}

// Null when the form has no rule yet or holds one of another type.
TTAF071Rule* TTAF071Form::rule() const { return dynamic_cast<TTAF071Rule*>(GetRule()); }

// Gives the rule pointers to the form's own detail data sets and information control. The rule
// does not own them, so they have to live as long as it does. The data module must be set first,
// since its connection is used without a test.
std::unique_ptr<TRule> TTAF071Form::CreateRule()
{
    auto r = std::make_unique<TTAF071Rule>(DataModule()->DBConn, Descriptor(), &datasetMaster, &datasetResult);
    r->Addresses = &DataSetTBD030;
    r->Departments = &DataSetTAD003;
    r->Persons = &DataSetTAD007;
    // The control belongs to its page and is made once; a rule created later is given the same
    // one.
    if (!EntryValues) {
        EntryValues = new TExteriorUnitDynamicControl(DataModule()->DBConn, TDynamicFieldTables::Units(), TabSheetMessage);
        EntryValues->setObjectName(QStringLiteral("ExteriorUnitDynamicControl"));
        TabSheetMessage->layout()->addWidget(EntryValues);
    }
    r->DynamicControl = EntryValues;
    return r;
}

QStringList TTAF071Form::GetRefreshCodes() const
{
    return {QStringLiteral("TAF071"), QStringLiteral("TAF071_2"), QStringLiteral("TAF071_3"), QStringLiteral("TAF071_5"),
            QStringLiteral("VAF120"), QStringLiteral("VAF120_WLDW")};
}

// Empty when there is no data module. Callers treat the empty string as "no employee" and must not
// compare it as if it were a number.
QString TTAF071Form::OperatorEmpNo() const { return DataModule() ? DataModule()->LoginInfo.HandlerNo.trimmed() : QString(); }

// True if the current row's manager is the operator. The test for an empty manager matters: an
// operator without an employee number would otherwise count as the manager of each unit that has
// none.
bool TTAF071Form::CurrentUnitIsOwn() const
{
    if (!datasetResult.Active() || datasetResult.IsEmpty()) return false;
    // The cast serves fieldText, which takes a non-const data set; the value is only read.
    const QString manager = fieldText(const_cast<TADODataSet&>(datasetResult), QStringLiteral("ManageManNo"));
    return !manager.isEmpty() && manager == OperatorEmpNo();
}

// The first show sets everything up, in an order that counts: rights, then the box filters built
// from them, then class columns and trees, then the empty list, and last m_firstShown. Later shows
// only restore the information window and the columns, so the rows and the cursor stay as they
// were.
void TTAF071Form::FormShow()
{
    TvqBaseCustomizeTableForm::FormShow();
    if (m_firstShown) {
        if (m_infoWasVisible && m_info) m_info->show();
        m_infoWasVisible = false;
        showClassColumns();
        return;
    }
    // Must exist before the filters are built: without it buildDeptRightsFilter and
    // empRightsFilter yield empty filters, which means no limit.
    m_rights = std::make_unique<TStaffRights>(DataModule(), UnitObjectKind, ViewOthersHandle);
    m_viewOthers = m_rights->Granted();
    // Without the right the department box cannot widen the list.
    if (!m_viewOthers) {
        DeptNo->SetValue(QString());
        DeptNo->setEnabled(false);
    }
    // The information fields show only where the account set defines some.
    ApplyInformationFields();
    // Read once, before refreshEditAction begins to show and hide this action itself. After that,
    // its visibility follows the current unit and no longer tells whether the operator has the
    // general right.
    if (TAction* edit = Action(QStringLiteral("actEdit"))) m_editRight = edit->isVisible();
    {
        // Signals are blocked so that setting filters and the first employee does not start a
        // query from each box.
        const QSignalBlocker quietDept(DeptNo), quietEmp(EmpNo);
        buildDeptRightsFilter();
        buildEmpRightsFilter();
        // The operator himself is the first choice where he is among the employees the box offers.
        const QString me = OperatorEmpNo();
        // The number is sought with its quotes, so part of a longer number does not match: '12' is
        // not found in a filter that names only '0012'. An empty filter offers everyone.
        if (!me.isEmpty() && (m_empFilter.isEmpty() || m_empFilter.contains(u'\'' + me + u'\''))) {
            // If the box refuses the number, it is left empty and the form still opens.
            try {
                EmpNo->SetValue(me);
            } catch (const std::exception&) {
                EmpNo->SetValue(QString());
            }
        }
    }
    // Gives the condition dialog's hidden pair its first filters, which otherwise are set only
    // when its department changes.
    conditionDeptChanged();
    // Links first, then the calculated columns that show them, then the trees.
    loadClassCaches();
    createClassColumns();
    fillTrees();
    filterTargetKindLookups();
    // The list opens empty ("1=2" before the first show is over).
    datasetResult.SetConnection(&DataModule()->DBConn);
    // m_firstShown is still false, so the condition begins with 1=2 and the query brings the
    // columns but no rows.
    GetRule()->Query(GetQueryCondition(), false, true);
    SetState(FormStates::NoBill);
    // Set after the empty query and before actQuery runs, so that the query started below already
    // works with 1=1 and Requery is no longer held back.
    m_firstShown = true;
    // Opened in the main window the form asks for its condition at once; the list stays empty until then.
    TAction* query = Action(QStringLiteral("actQuery"));
    if (query) {
        // Marks the query as needing no right and shows it, whatever was decided about it before.
        query->setTag(TagNoRightNeeded);
        query->setVisible(true);
    }
    if (parentWidget() && query && query->isVisible() && query->isEnabled()) query->Execute();
    showClassColumns();
    // Adding and cancelling target kinds take over the visibility of "设置", so the right to that
    // one action governs all three.
    if (TAction* kind = Action(QStringLiteral("actModifyOperant")))
        for (const char* follower : {"actAddModifyOperant", "actCancelModifyOperant"})
            if (TAction* a = Action(QLatin1String(follower))) a->setVisible(kind->isVisible());
}

// Reads the list anew under the current condition and tries to keep the cursor on the same unit.
// Does nothing before the first show, which lets change handlers call it freely while the form is
// being set up.
void TTAF071Form::Requery()
{
    if (!m_firstShown) return;
    // Noted before anything else, because applying the type mode can filter the rows and move the
    // cursor. With no current row the key stays null.
    const Variant key = datasetResult.Active() && !datasetResult.IsEmpty() ? Variant(fieldText(datasetResult, QStringLiteral("CAUnitNo"))) : Variant();
    datasetResult.SetConnection(&DataModule()->DBConn);
    // Comes before the read, since it sets m_typeCondition, which GetQueryCondition adds to the
    // SQL.
    if (TypeGroup->currentIndex() == 0) ActionSplExecute();
    else ActionCustExecute();
    // A read that did not take place leaves the actions as they were.
    if (!ReadListUnderCondition(key)) return;
    refreshEditAction();
    if (m_info) m_info->RefreshChildFormActions();
}

// Only for operators without the general modify right: it opens the edit action for units they
// manage and closes it for others. On an own unit the tag becomes TagNoRightNeeded and the save
// handle 0; on a foreign one both are 203 and the action is hidden. The two must change together,
// or the edit would open and the save be refused.
void TTAF071Form::refreshEditAction()
{
    TAction* edit = Action(QStringLiteral("actEdit"));
    if (!edit || m_editRight) return;
    const bool own = CurrentUnitIsOwn();
    edit->setTag(own ? TagNoRightNeeded : 203);
    edit->setVisible(own);
    edit->setEnabled(own);
    // The client's own check of the save follows: the server decides by the unit's manager.
    if (TRule* r = GetRule()) r->SetSaveHandle(SaveModes::Modify, own ? 0 : 203);
}

// Joins the parts of the condition. Each part brings its own leading "and", which works only
// because the text begins with a complete comparison. It can throw, when the trade ranges are
// reversed, so callers need to be ready for that.
TSqlCondition TTAF071Form::GetQueryCondition() const
{
    TSqlCondition c;
    // 1=1 selects nothing by itself but gives the following "and" something to follow; 1=2 keeps
    // the first opening empty.
    c.sql(m_firstShown ? QStringLiteral("1=1") : QStringLiteral("1=2"));
    appendContains(c, QStringLiteral("CAUnitNo"), wwDBEdit9->text());
    appendContains(c, QStringLiteral("CAUnitCode"), wwDBEdit10->text());
    appendContains(c, QStringLiteral("CAUnitNm"), wwDBEdit11->text());
    appendContains(c, QStringLiteral("ChsCode"), wwDBEdit18->text());
    if (QServiceMark->currentIndex() == 1) c.sql(QStringLiteral(" and ServiceMark=1 "));
    // A null mark counts as "no", just like 0.
    if (QServiceMark->currentIndex() == 2) c.sql(QStringLiteral(" and (ServiceMark=0 or ServiceMark is null) "));
    // Index 1 gives "in", index 2 "not in". The subquery leaves out nulls because in SQL a NOT IN
    // against a list that holds a null is never true, and the whole list would come back empty.
    if (QSJMark->currentIndex() > 0)
        c.sql(QStringLiteral(" and CAUnitNo %1 (select DISTINCT ExteriorUnitNo from TDF005 WHERE ProjTypeNo='A' "
                             "AND ExteriorUnitNo IS NOT NULL) ")
                  .arg(QLatin1String(QSJMark->currentIndex() == 1 ? "in" : "not in")));
    if (QJYMark->currentIndex() == 1) {
        c.sql(QStringLiteral(" and "));
        appendTradeCondition(c);
    }
    // The same care with nulls as in the subquery above.
    if (QJYMark->currentIndex() == 2)
        c.sql(QStringLiteral(" and CAUnitNo not in (select distinct CAUnitNo from TBC003 WHERE CAUnitNo IS NOT NULL)"));
    // Narrower than m_typeCondition, which admits types 1 and 3 for customers; with both in force
    // the query brings type 1 only.
    if (TypeGroup->currentIndex() == 0) c.sql(QStringLiteral(" and CAUnitTypeNo = 1"));
    // The panel does not exist until it has been opened once, and it may have no value filled in,
    // in which case no dangling "and" is written.
    if (QueryValues) {
        const TSqlCondition values = QueryValues->GetUnitCondition(QStringLiteral("CAUnitNo"));
        if (!values.isEmpty()) c.sql(QStringLiteral(" and ")).statement(values.Text(), values.Params());
    }
    // Empty until applyTypeMode has run for the first time; after that it starts with its own
    // "and".
    c.sql(m_typeCondition);
    appendManagerCondition(c);
    return c;
}

// Writes the test for units with trade. The caller has already written "and", so the text starts
// with a bare comparison. An empty bound is open, and reversed ranges throw before anything is
// added.
void TTAF071Form::appendTradeCondition(TSqlCondition& c) const
{
    const Variant from = SumFrom->value(), to = SumTo->value();
    // Checked only when both ends are given: from 500 to 100 is refused, from 100 to 100 is
    // allowed.
    if (!from.isNull() && !to.isNull() && from.toDouble() > to.toDouble()) throw Exception(QStringLiteral("最大金额不应小于最小金额"));
    const Variant start = DateTimeFrom->value(), end = DateTimeTo->value();
    // Compares the dates without their time, so start and end on the same day pass.
    if (!start.isNull() && !end.isNull() && end.toDateTime().date() < start.toDateTime().date())
        throw Exception(QStringLiteral("结束日期不能小于起始日期，请您重选(输)日期。"));
    // Sums the lines of each single bill, not of the customer: with a lower limit of 500, two
    // bills of 300 and 400 do not qualify. Thanks to the outer join, a bill without lines still
    // counts as trade while no amount is given; with a limit its null sum fails the comparison.
    c.sql(QStringLiteral("CAUnitNo in (SELECT TBC003.CAUnitNo FROM TBC003 LEFT OUTER JOIN (SELECT BlNo, BlKindNo, SUM(TxSum) AS TxSum "
                         "FROM TBC004 GROUP BY BlNo, BlKindNo) t1 ON TBC003.BlNo = t1.BlNo AND TBC003.BlKindNo = t1.BlKindNo where 1=1"));
    if (!from.isNull()) c.sql(QStringLiteral(" and t1.TxSum >= ")).value(from);
    if (!to.isNull()) c.sql(QStringLiteral(" and t1.TxSum <= ")).value(to);
    // Times are cut off at both ends. An end day of 31 May becomes "before 1 June", so a bill
    // entered late on the 31st is still found.
    if (!start.isNull()) c.sql(QStringLiteral(" and TBC003.OperationDt >= ")).value(Variant(DateTime::fromQDate(start.toDateTime().date())));
    // The end day counts whole: up to the start of the next one.
    if (!end.isNull())
        c.sql(QStringLiteral(" and TBC003.OperationDt < ")).value(Variant(DateTime::fromQDate(end.toDateTime().date().addDays(1))));
    c.sql(QStringLiteral(")"));
    // The category is a test of its own beside the one above, so the bill that holds the goods
    // need not be the one that met the amount and the dates.
    const QString cls = BrdClsNo->Value().trimmed();
    if (cls.isEmpty()) return;
    c.sql(QStringLiteral(" and CAUnitNo in (select distinct CAUnitNo from TBC003 WHERE BlNo in (select distinct BlNo from TBC004 "
                         "WHERE PrdWithinNo in (select PrdWithinNo from TAF068 WHERE "));
    // Key 0 asks for goods without a category, stored either as null or as an empty string. The
    // "or" needs no brackets, as it is the whole WHERE of the innermost subquery.
    if (cls == u"0") c.sql(QStringLiteral("BrdClsNo is null or BrdClsNo = ''"));
    else c.sql(QStringLiteral("BrdClsNo = ")).value(Variant(cls));
    // Closes the three nested subqueries for goods, bills and units.
    c.sql(QStringLiteral("))) "));
}

// Limits the list by employee. Tab 0 takes units managed by or related to the employee, tab 1
// managed ones, tab 2 related ones through TAD006. An employee chosen in the box comes first, the
// entry -1 is a case apart, and with no choice the operator's own reach applies.
void TTAF071Form::appendManagerCondition(TSqlCondition& c) const
{
    const int tab = TabControlMan->currentIndex();
    const QString chosen = EmpNo->Value().trimmed();
    if (!chosen.isEmpty() && chosen != u"-1") {
        const auto related = [&] { c.sql(QStringLiteral("CAUnitNo IN (SELECT CustNo FROM TAD006 WHERE EmpNo = ")).value(Variant(chosen)).sql(QStringLiteral(")")); };
        if (tab == 2) {
            c.sql(QStringLiteral(" AND "));
            related();
            return;
        }
        // For employee E7, tab 0 gives AND (ManageManNo = E7 OR CAUnitNo IN (SELECT CustNo FROM
        // TAD006 WHERE EmpNo = E7)); tab 1 leaves out the OR part. The brackets are needed so that
        // the OR does not override the conditions written before it.
        c.sql(QStringLiteral(" AND (ManageManNo = ")).value(Variant(chosen));
        if (tab == 0) {
            c.sql(QStringLiteral(" OR "));
            related();
        }
        c.sql(QStringLiteral(")"));
        return;
    }
    // On tab 2 the entry -1 asks for units nobody is related to; on the other tabs it adds no
    // condition.
    if (chosen == u"-1") {
        if (tab == 2) c.sql(QStringLiteral(" AND CAUnitNo NOT IN (SELECT DISTINCT CustNo FROM TAD006 WHERE CustNo IS NOT NULL)"));
        return;
    }
    // No employee chosen: the operator's reach.
    const QString dept = DeptNo->Value().trimmed();
    // Without a rights object the set stays unset, which the next step treats as no limit.
    const TEmployeeSet reach = m_rights ? m_rights->Reach(dept) : TEmployeeSet{};
    const bool limited = m_rights && m_rights->Restricted();
    // Nobody to limit to: tabs 0 and 2 add nothing, while tab 1 still asks for units that have
    // some manager.
    if (!reach.isSet) {
        if (tab == 1) c.sql(QStringLiteral(" AND ManageManNo is not null and ManageManNo <> ''"));
        return;
    }
    if (tab == 0) {
        c.sql(QStringLiteral(" AND ("));
        appendEmployeesIn(c, QStringLiteral("ManageManNo"), reach);
        c.sql(QStringLiteral(" OR "));
        appendLinkedUnitsIn(c, QStringLiteral("CAUnitNo"), reach);
        c.sql(QStringLiteral(")"));
    } else if (tab == 1) {
        c.sql(QStringLiteral(" AND "));
        appendEmployeesIn(c, QStringLiteral("ManageManNo"), reach);
    } else {
        // The bracket opened here encloses the related units and the optional OR that follows, so
        // neither can weaken the earlier conditions.
        c.sql(QStringLiteral(" AND ("));
        appendLinkedUnitsIn(c, QStringLiteral("CAUnitNo"), reach);
        // A department chosen by an operator who sees everyone: the units nobody is related to as well.
        if (m_viewOthers && !limited) c.sql(QStringLiteral(" OR CAUnitNo NOT IN (SELECT CustNo FROM TAD006 WHERE CustNo IS NOT NULL)"));
        c.sql(QStringLiteral(")"));
    }
}

// Lets the base class set its own filter first, then makes sure filtering is on if one of this
// form's filters is in use. It never switches filtering off, which stays with the base class.
void TTAF071Form::ApplyResultFilter()
{
    TvqBaseCustomizeTableForm::ApplyResultFilter();
    if (!m_filterHooked) {
        // Added once only, since repeated calls would stack up handlers. It can turn an accepted
        // row down but never brings back one that was already refused, and it reads the filter
        // members anew for each row.
        datasetResult.OnFilterRecord.add([this](TDataSet& row, bool& accept) {
            if (accept) accept = passesFilters(row);
        });
        m_filterHooked = true;
    }
    const bool own = !m_nameFilter.isEmpty() || !m_kindUnits.isEmpty() || m_treeSet.Active() || TabControlTop->currentIndex() > 0;
    if (own && !datasetResult.Filtered()) datasetResult.SetFiltered(true);
}

// The client-side test of one row; a row must pass the name, the target kinds, the type tab and
// the tree nodes. It runs for each row being filtered, so it works from values prepared earlier
// and starts no query itself.
bool TTAF071Form::passesFilters(TDataSet& row) const
{
    if (!m_nameFilter.isEmpty() && !fieldText(row, QStringLiteral("CAUnitNm")).contains(m_nameFilter, Qt::CaseInsensitive) &&
        !fieldText(row, QStringLiteral("CAUnitCode")).contains(m_nameFilter, Qt::CaseInsensitive))
        return false;
    // The number is compared with a comma on both sides, so unit 1 is not taken for part of unit
    // 12 in ",12,15,".
    if (!m_kindUnits.isEmpty() && !m_kindUnits.contains(u',' + fieldText(row, QStringLiteral("CAUnitNo")) + u','))
        return false;
    const QString type = fieldText(row, QStringLiteral("CAUnitTypeNo"));
    // Type 3 passes on both the customer and the supplier tab, matching the condition texts in
    // applyTypeMode.
    if (TabControlTop->currentIndex() == 1 && type != u"1" && type != u"3") return false;
    if (TabControlTop->currentIndex() == 2 && type != u"2" && type != u"3") return false;
    return m_treeSet.Passes(fieldText(row, QStringLiteral("CAUnitNo")));
}

// Filters by part of the name or code without a new query. It serves the box's own typing as well
// as a text handed in by a caller, and keeps the box and the information window in line.
void TTAF071Form::ApplyNameFilter(const QString& text)
{
    // Only the filter is trimmed. The box and the information window get the text as typed, so a
    // space entered between two words is not taken away.
    m_nameFilter = text.trimmed();
    if (CAUnitNm->text() != text) {
        // Without this, setting the text would fire textChanged and call this method again from
        // within itself.
        const QSignalBlocker quiet(CAUnitNm);
        CAUnitNm->setText(text);
    }
    if (m_info) m_info->SetNameFilter(text);
    // The text is already stored by now and takes effect when ApplyResultFilter next runs on an
    // open list.
    if (!datasetResult.Active()) return;
    ApplyResultFilter();
    RefreshFilterState();
}

// Turns the chosen target kinds into a list of unit numbers for passesFilters. The units are read
// once here, so that filtering the rows needs no further query.
void TTAF071Form::ApplyTargetKinds()
{
    m_kindUnits.clear();
    QStringList kinds;
    const QString v = QCustKindNo->Value();
    // For a multiple choice the box returns a marker instead of keys, and the real keys have to be
    // fetched from ChosenKeys.
    kinds = v == TvqLookUpComboBox2::MultiChoiceKey ? QCustKindNo->ChosenKeys() : keyList(v);
    if (!kinds.isEmpty() && DataModule()) {
        bills::SqlArgs args;
        const QString in = inList(kinds, args);
        auto units = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT CAUnitNo FROM TAF073 WHERE DCustKindNo IN (%1)").arg(in), args);
        // The leading comma makes the string non-empty even if no unit has the kind, so all rows
        // are refused; a truly empty string means no filter. Units A1 and B2 give ",A1,B2,".
        m_kindUnits = QStringLiteral(",");
        for (units->First(); !units->Eof(); units->Next()) m_kindUnits += fieldText(*units, QStringLiteral("CAUnitNo")) + u',';
    }
    if (!datasetResult.Active()) return;
    ApplyResultFilter();
    RefreshFilterState();
}

// The base class writes its text first; this one replaces it, so the call has to stay in front.
void TTAF071Form::ShowRecordCount()
{
    TvqBaseCustomizeTableForm::ShowRecordCount();
    if (QLabel* count = LabCount(); count && datasetResult.Active())
        count->setText(QStringLiteral("客户数：%1 ").arg(datasetResult.RecordCount()));
}

// Adapts the widgets to the state the base class has just set, which is why the base call comes
// first. When the condition dialog opens, it also folds the information panel and applies the type
// mode.
void TTAF071Form::SetFormState(uint8_t state)
{
    TvqBaseCustomizeTableForm::SetFormState(state);
    // The first address, department and person are entered with a new customer only.
    if (PageControl2) PageControl2->setTabVisible(PageControl2->indexOf(TabSheet2), FormState == FormStates::Append);
    // The pointer tests allow for a call made before the panels exist.
    if (FormState != FormStates::QueryInput || !TypeGroup) return;
    SBtnCloseMessageClick();
    // The condition dialog takes the type mode; the target kinds are for customers.
    if (TypeGroup->currentIndex() == 0) {
        ActionSplExecute();
    } else {
        ActionCustExecute();
        // Clears the navigation's target kind, so that no kind filter is left over to empty the
        // supplier list.
        QCustKindNo->SetValue(QString());
    }
    QCustKindNo->setVisible(TypeGroup->currentIndex() == 0);
}

// In the query state a post means the condition dialog was confirmed. Its choices are first moved
// to the navigation and the type mode is set; only then does the base class act on them. In other
// states it saves the record and refreshes the information window's actions.
void TTAF071Form::DoPost()
{
    if (FormState == FormStates::QueryInput) {
        if (TabControlMan->currentIndex() == 1) {
            // On the managed-units tab a department left in the navigation would narrow the new
            // query. It is cleared with signals blocked, because deptChanged would otherwise
            // rebuild the employee filter in the middle of the post.
            const QSignalBlocker quiet(DeptNo);
            DeptNo->SetValue(QString());
        }
        {
            // Blocked so that the kinds are applied once, by the explicit call below, and not a
            // second time through the box's change signal.
            const QSignalBlocker quiet(QCustKindNo);
            QCustKindNo->SetValue(DCustType->Value());
        }
        ApplyTargetKinds();
        if (TypeGroup->currentIndex() == 0) ActionSplExecute();
        else ActionCustExecute();
    }
    TvqBaseCustomizeTableForm::DoPost();
    if (FormState != FormStates::QueryInput && m_info) m_info->RefreshChildFormActions();
}

void TTAF071Form::DataSetOpened(TDataSet& dataSet)
{
    TvqBaseCustomizeTableForm::DataSetOpened(dataSet);
    // Both the edited record and the list get labels; other data sets keep what the base class
    // gave them.
    if (&dataSet != &datasetMaster && &dataSet != &datasetResult) return;
    SetDisplayLabels(dataSet, QStringLiteral("VAF071"));
    // Set after the general labels so that this caption wins.
    if (TField* f = dataSet.FindField(QStringLiteral("RelevancyNo"))) f->SetDisplayLabel(QStringLiteral("关联号"));
    if (&dataSet == &datasetResult)
        for (const char* hidden : {"CAUnitTypeName", "DCustKindNo"})
            if (TField* f = datasetResult.FindField(QLatin1String(hidden))) f->SetVisible(false);
}

// Opens the three detail sets without rows of an existing unit, ready for the first address,
// department and contact of a new customer. The index ties sets, RowViews and edit tables
// together, so their order must be the same in all three.
void TTAF071Form::openEmptyDetails()
{
    TADODataSet* const sets[] = {&DataSetTBD030, &DataSetTAD003, &DataSetTAD007};
    OpenEmptyUnitRows(DataModule()->DBConn, sets);
    // A refusal names the field as the page shows it.
    const std::span<const RowEdit> edits[] = {AddressEdits, DepartmentEdits, PersonEdits};
    for (int i = 0; i < 3; ++i) {
        SetDisplayLabels(*sets[i], QLatin1String(RowViews[i]));
        // The page's caption is used only where the view gave no label, that is, where the label
        // still equals the field name.
        for (const RowEdit& e : edits[i])
            if (TField* f = sets[i]->FindField(QLatin1String(e.field)); f && f->DisplayLabel() == f->FieldName())
                f->SetDisplayLabel(QString::fromUtf8(e.caption));
    }
    // Set to false so that the two check marks start as a plain "no" and not as null.
    for (const char* flag : {"IfReceiveGoodsAddress", "IfReceiveInvAddress"}) DataSetTBD030.FieldByName(QLatin1String(flag)).SetValue(Variant(false));
}

// Fills in the defaults of a new customer. A default whose field is missing from the master set is
// skipped.
void TTAF071Form::InitNewRecord()
{
    TvqBaseCustomizeTableForm::InitNewRecord();
    // Taken from the server, so a wrong clock on the workstation does not get into the start date.
    const QDate today = GetServerDateTime(&DataModule()->DBConn).date();
    for (const auto& [field, value] : std::initializer_list<std::pair<const char*, Variant>>{
             {"ManageManNo", nullIfEmpty(OperatorEmpNo())},
             {"StopUseState", Variant(true)},
             {"AutoVerifyMark", Variant(true)},
             {"CAUnitTypeNo", Variant(1)},
             {"Start1Dt", Variant(DateTime::fromQDate(today))}})
        if (TField* f = datasetMaster.FindField(QLatin1String(field))) f->SetValue(value);
    openEmptyDetails();
}

// Loads the information fields of one unit into the entry page; an empty number stands for a new
// one. Skipped while the page is hidden, as it is when no fields are defined.
void TTAF071Form::loadEntryValues(const QString& unitNo)
{
    if (!EntryValues || !PageControl2->isTabVisible(PageControl2->indexOf(TabSheetMessage))) return;
    // The owner goes in before ShowValues, which is to show that unit's values.
    EntryValues->OwnerNo = unitNo;
    EntryValues->ShowValues(false, 1);
}

void TTAF071Form::DoAppend()
{
    TvqBaseCustomizeTableForm::DoAppend();
    // No number exists yet, so the control is loaded without an owner and shows nothing of the
    // unit edited before.
    loadEntryValues(QString());
    PageControl2->setCurrentWidget(TabSheet2);
}

// Repeats the test behind refreshEditAction at the moment of editing, because the answer depends
// on the row the cursor is on now. An edit that is not allowed stops here before the base class
// opens the record.
void TTAF071Form::DoEdit()
{
    // Without the modify right only the operator's own customers are changed.
    if (!m_editRight && !CurrentUnitIsOwn()) {
        if (TAction* edit = Action(QStringLiteral("actEdit"))) edit->setEnabled(false);
        return;
    }
    TvqBaseCustomizeTableForm::DoEdit();
}

void TTAF071Form::BeforeShowInputDialog()
{
    TvqBaseCustomizeTableForm::BeforeShowInputDialog();
    // A new customer needs nothing here, since DoAppend and InitNewRecord have prepared it.
    if (FormState != FormStates::Edit) return;
    // The details stay out of a modify: they are kept on their own pages.
    for (TADODataSet* ds : {&DataSetTBD030, &DataSetTAD003, &DataSetTAD007}) ds->Close();
    const QString unit = fieldText(datasetMaster, QStringLiteral("CAUnitNo"));
    loadEntryValues(unit);
    // Has to be taken before the user types, as this is the last moment the master record still
    // holds the old name.
    if (TTAF071Rule* r = rule()) r->OldName = fieldText(datasetMaster, QStringLiteral("CAUnitNm"));
}

// The state is read after the base call: if it is still append or edit, the cancel did not go
// through and the detail rows being entered must be kept. Otherwise their pending changes are
// dropped.
void TTAF071Form::DoCancel()
{
    TvqBaseCustomizeTableForm::DoCancel();
    if (FormState != FormStates::Append && FormState != FormStates::Edit)
        for (TADODataSet* ds : {&DataSetTBD030, &DataSetTAD003, &DataSetTAD007})
            if (ds->Active()) ds->CancelBatch();
}

// Opens the assignment dialog with a sensible employee preset: the one chosen in the navigation,
// else the second entry of the dialog's own list.
void TTAF071Form::ActionDistrExecute()
{
    TTAD006_KForm dialog(this);
    dialog.setWindowFlags(Qt::Dialog);
    dialog.setDataModule(DataModule());
    dialog.UnitKind = QStringLiteral("1");
    dialog.Initialize();
    const QString chosen = EmpNo->Value().trimmed();
    // -1 is a special entry of the box and not an employee, so it counts as no choice.
    QString emp = chosen != u"-1" ? chosen : QString();
    if (emp.isEmpty()) {
        const QStringList& items = dialog.FEmpNo->Items();
        // Entries hold the key before a tab character: "E7", tab, "name" gives E7. An entry
        // without a tab is taken whole, because QString::left returns the full string for a
        // negative length.
        if (items.size() > 1) emp = items[1].left(items[1].indexOf(u'\t'));
    }
    if (!emp.isEmpty()) dialog.FEmpNo->SetValue(emp);
    const int result = RunAssignDialog ? RunAssignDialog(dialog) : dialog.ShowModal();
    // Saved covers the case where the user saved in the dialog and then closed it in another way
    // than with OK.
    if (result == mrOk || dialog.Saved()) Requery();
}

// Takes the units ticked in the list, not the row under the cursor. The numbers are trimmed
// because they are compared and stored as plain keys later; the list is empty if the form has no
// row selection.
QStringList TTAF071Form::checkedUnits() const
{
    QStringList units;
    if (RowSelect()) RowSelect()->GetSelectedList(units);
    for (QString& u : units) u = u.trimmed();
    return units;
}

// Fills the caller's tree from the query, shows it in a dialog and returns the modal result; the
// ticks stay in the tree for the caller to read. The query must return number, name and parent in
// this order, parents before their children.
int TTAF071Form::runSettingDialog(const QString& caption, QTreeWidget& tree, const QString& sql, bool topChecks)
{
    // NodeNo, NodeName, ParentNo in path order.
    auto rows = bills::openRows(DataModule()->DBConn, sql);
    QHash<QString, QTreeWidgetItem*> items;
    for (rows->First(); !rows->Eof(); rows->Next()) {
        const QString no = rows->Fields(0).AsString().trimmed(), parent = rows->Fields(2).AsString().trimmed();
        // Finds only items already made, so a row that comes before its parent would end up at the
        // top level.
        QTreeWidgetItem* up = items.value(parent);
        auto* item = up ? new QTreeWidgetItem(up) : new QTreeWidgetItem(&tree);
        item->setText(0, rows->Fields(1).AsString());
        item->setData(0, Qt::UserRole, no);
        // An item without a check state shows no box. With topChecks false the top-level entries
        // are therefore mere headings that cannot be chosen.
        if (up || topChecks) item->setCheckState(0, Qt::Unchecked);
        items.insert(no, item);
    }
    tree.setHeaderHidden(true);
    TvqBaseCustDialog dialog(this);
    dialog.setWindowTitle(caption);
    dialog.ContinueBox->hide();
    // Borrows the tree, which is a local variable of the caller.
    tree.setParent(dialog.pnlMain);
    (new QVBoxLayout(dialog.pnlMain))->addWidget(&tree);
    dialog.pnlMain->show();
    connect(dialog.btnYes, &QPushButton::clicked, &dialog, [&dialog] {
        dialog.setModalResult(mrOk);
        dialog.close();
    });
    const int result = RunSettingDialog ? RunSettingDialog(dialog, tree) : dialog.ShowModal();
    // The tree must leave the dialog before the dialog is destroyed. Qt deletes child widgets with
    // their parent, and this one stands on the caller's stack.
    tree.setParent(nullptr);
    return result;
}

// Sets the classes of all ticked units, for customers or suppliers depending on the type mode. The
// dialog's outcome replaces the lists for each unit alike, then caches, trees, columns and filters
// are brought up to date.
void TTAF071Form::actTypeManageExecute()
{
    const QStringList units = checkedUnits();
    if (units.isEmpty()) {
        MessageBox(this, GetPhrase(2087), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return;
    }
    const bool suppliers = m_typeMode == SupplierMode;
    QTreeWidget tree;
    tree.setObjectName(suppliers ? QStringLiteral("TreeSpl") : QStringLiteral("TreeCust"));
    // One class under each top-level class: checking one unchecks the others of its branch.
    connect(&tree, &QTreeWidget::itemChanged, &tree, [&tree](QTreeWidgetItem* item) {
        // Removing a tick needs no follow-up; only a new tick pushes out others.
        if (item->checkState(0) != Qt::Checked) return;
        // Changing a check state emits itemChanged again, so without the blocker this handler
        // would call itself.
        const QSignalBlocker quiet(&tree);
        QTreeWidgetItem* top = item;
        while (top->parent()) top = top->parent();
        // The iterator starts at the top of the branch but does not stop at its end, which is why
        // the loop breaks at the first item with a different root.
        for (QTreeWidgetItemIterator it(top); *it; ++it) {
            QTreeWidgetItem* other = *it;
            QTreeWidgetItem* root = other;
            while (root->parent()) root = root->parent();
            if (root != top) break;
            if (other != item && other->parent()) other->setCheckState(0, Qt::Unchecked);
        }
    });
    const QString sql = suppliers ? QStringLiteral("SELECT SplClsNo AS NodeNo, SplClsName AS NodeName, ParentClsNo AS ParentNo FROM TAF040 ORDER BY NoPath, ListSn")
                                  : QStringLiteral("SELECT CustClsNo AS NodeNo, CustClsName AS NodeName, ParentClsNo AS ParentNo FROM TAD011 ORDER BY ClsNoPath, ListSn");
    const auto check = [&tree](const QStringList& keys) {
        // Blocked so that showing stored classes does not trigger the one-per-branch rule while
        // they are being ticked.
        const QSignalBlocker quiet(&tree);
        for (QTreeWidgetItemIterator it(&tree); *it; ++it)
            if ((*it)->parent() && keys.contains((*it)->data(0, Qt::UserRole).toString())) {
                (*it)->setCheckState(0, Qt::Checked);
                for (QTreeWidgetItem* up = (*it)->parent(); up; up = up->parent()) up->setExpanded(true);
            }
    };
    try {
        // The tree is filled in the dialog's run; one checked customer shows his classes.
        QStringList own;
        // With several units ticked there is no common starting point, so the tree opens with
        // nothing checked.
        if (units.size() == 1) {
            auto rows = bills::openRows(DataModule()->DBConn,
                                        suppliers ? QStringLiteral("SELECT SplClsNo FROM TAF041 WHERE SplNo = :Unit")
                                                  : QStringLiteral("SELECT CustClsNo FROM TAD010 WHERE CustNo = :Unit"),
                                        {{QStringLiteral("Unit"), Variant(units.first())}});
            for (rows->First(); !rows->Eof(); rows->Next()) own << rows->Fields(0).AsString().trimmed();
        }
        // The items exist only inside runSettingDialog, after its query. Wrapping the hook gives a
        // point where the tree is filled but the dialog is not yet shown; an already installed
        // hook is still called.
        const auto hook = RunSettingDialog;
        RunSettingDialog = [&, hook](TvqBaseCustDialog& d, QTreeWidget& t) {
            check(own);
            return hook ? hook(d, t) : d.ShowModal();
        };
        const int result = runSettingDialog(GetPhrase(suppliers ? 2080 : 2079), tree, sql, false);
        RunSettingDialog = hook;
        if (result != mrOk) return;
        QStringList chosen;
        for (QTreeWidgetItemIterator it(&tree); *it; ++it)
            if ((*it)->checkState(0) == Qt::Checked) chosen << (*it)->data(0, Qt::UserRole).toString();
        TTAF071Rule* r = rule();
        // The side not being edited gets -1 and not an empty text, since an empty text is what the
        // edited side sends when nothing is ticked.
        r->CustClassList = suppliers ? QStringLiteral("-1") : chosen.join(u',');
        r->SplClassList = suppliers ? chosen.join(u',') : QStringLiteral("-1");
        r->SetUnitClasses(units, 1);
        // The rule lives on and serves other saves, so the lists just used are put back to -1.
        r->CustClassList = r->SplClassList = QStringLiteral("-1");
    } catch (const std::exception& e) {
        // The platform's own exceptions carry their text in message(); others offer only what(),
        // which is read as UTF-8.
        const auto* own = dynamic_cast<const Exception*>(&e);
        MessageBox(this, GetPhrase(2029) + u'\n' + (own ? own->message() : QString::fromUtf8(e.what())), QStringLiteral("信息"), MB_OK | MB_ICONERROR);
        return;
    }
    // Links and trees are read before the rows are refreshed, so the class columns are calculated
    // from the new links.
    loadClassCaches();
    fillTrees();
    if (RowSelect()) RowSelect()->UnselectAll();
    datasetResult.Refresh();
    showClassColumns();
    // A unit may have left or entered a checked class, so the set of admitted units is read again
    // before it is applied.
    LoadTreeFilter();
    reapplyResultFilter();
}

// Sets one area for all ticked units, along the same path as actTypeManageExecute, but with boxes
// at each level, since any area may be chosen.
void TTAF071Form::ActSetClimeExecute()
{
    const QStringList units = checkedUnits();
    if (units.isEmpty()) {
        MessageBox(this, QStringLiteral("请勾选记录，再设置地域。"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return;
    }
    QTreeWidget tree;
    tree.setObjectName(QStringLiteral("TreeViewClime"));
    // One area at most.
    connect(&tree, &QTreeWidget::itemChanged, &tree, [&tree](QTreeWidgetItem* item) {
        if (item->checkState(0) != Qt::Checked) return;
        // Keeps the unticking below from calling this handler again.
        const QSignalBlocker quiet(&tree);
        for (QTreeWidgetItemIterator it(&tree); *it; ++it)
            if (*it != item) (*it)->setCheckState(0, Qt::Unchecked);
    });
    QString own;
    // The present area is ticked in advance only when a single unit was chosen.
    if (units.size() == 1) {
        auto rows = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT ExteriorUnitAreaNo FROM TAF071 WHERE CAUnitNo = :Unit"),
                                    {{QStringLiteral("Unit"), Variant(units.first())}});
        if (!rows->IsEmpty()) own = rows->Fields(0).AsString().trimmed();
    }
    const auto hook = RunSettingDialog;
    // The wrapper refers to local variables of this method and must not stay installed after it
    // ends. It ticks the unit's area and unfolds the path to it before the dialog shows.
    RunSettingDialog = [&, hook](TvqBaseCustDialog& d, QTreeWidget& t) {
        {
            const QSignalBlocker quiet(&t);
            for (QTreeWidgetItemIterator it(&t); *it; ++it)
                if (!own.isEmpty() && (*it)->data(0, Qt::UserRole).toString() == own) {
                    (*it)->setCheckState(0, Qt::Checked);
                    for (QTreeWidgetItem* up = (*it)->parent(); up; up = up->parent()) up->setExpanded(true);
                }
        }
        return hook ? hook(d, t) : d.ShowModal();
    };
    int result = mrCancel;
    try {
        result = runSettingDialog(QStringLiteral("选择地域"), tree,
                                  QStringLiteral("SELECT AdminAreaNo AS NodeNo, AdminAreaName AS NodeName, ParentAreaNo AS ParentNo FROM TAD004 "
                                                 "ORDER BY NoPath, ListSn"),
                                  true);
    } catch (...) {
        // Restores the hook on the error path too, as the wrapper's references would otherwise
        // outlive their variables.
        RunSettingDialog = hook;
        throw;
    }
    RunSettingDialog = hook;
    if (result != mrOk) return;
    // Stays empty if nothing is ticked, and is then passed on like that.
    QString area;
    for (QTreeWidgetItemIterator it(&tree); *it; ++it)
        if ((*it)->checkState(0) == Qt::Checked) area = (*it)->data(0, Qt::UserRole).toString();
    try {
        rule()->SetUnitsArea(units, area);
    } catch (const std::exception& e) {
        ShowOperateError(e);
        return;
    }
    // The area tree lists only areas in use, so a new assignment can add or remove nodes.
    fillTrees();
    Requery();
}

void TTAF071Form::BitBtn6Click()
{
    TTAS061Dlg dialog(DataModule()->DBConn, this);
    const QString unit = datasetResult.Active() && !datasetResult.IsEmpty() ? fieldText(datasetResult, GetKeyFieldName()) : QString();
    dialog.ShowFor(unit);
    if (RunLogDialog) RunLogDialog(dialog);
    else dialog.exec();
}

// Adds customers to a target kind or takes them out, according to m_kindMode. The kind comes from
// the navigation box or a dialog, the customers from a picker; leaving either one empty ends the
// action without a change.
void TTAF071Form::actModifyOperantExecute()
{
    TvqDM* dm = DataModule();
    if (!dm) return;
    const QString current = datasetResult.Active() && !datasetResult.IsEmpty() ? fieldText(datasetResult, GetKeyFieldName()) : QString();
    QString kind = QCustKindNo->Value().trimmed();
    // A single kind in the box, such as K1, is used as it is. An empty box, the multiple-choice
    // marker or a list such as K1,K2 does not name one kind, so the user is asked.
    const bool picked = kind.isEmpty() || kind == TvqLookUpComboBox2::MultiChoiceKey || kind.contains(u',');
    if (picked) {
        TTAF071_CustKindForm kinds(this);
        kinds.setWindowFlags(Qt::Dialog);
        kinds.setDataModule(dm);
        kinds.Initialize();
        // The same exception for login 1 as in filterTargetKindLookups; others see the kinds by
        // their employee number.
        kinds.Unrestricted = dm->LoginInfo.LoginID == 1;
        kinds.OperatorNo = OperatorEmpNo();
        kinds.ApplyKindFilter();
        const int answer = RunKindDialog ? RunKindDialog(kinds) : kinds.ShowModal();
        if (answer != mrOk || kinds.ChosenKind.isEmpty()) return;
        kind = kinds.ChosenKind;
    }
    std::unique_ptr<TPickDialog> picker = MakeSelCustPicker(this, dm, m_kindMode, kind);
    if (!picker) return;
    const int answer = RunCustPicker ? RunCustPicker(*picker) : picker->exec();
    if (answer != QDialog::Accepted || picker->SelectedIds.isEmpty()) return;
    try {
        applyTargetKind(dm->DBConn, picker->SelectedIds, kind, m_kindMode);
    } catch (const std::exception& e) {
        ShowOperateError(e);
        return;
    }
    // Only a kind asked for in the dialog changes the box: on the customer tab it is shown there,
    // on others the box is emptied. Blocked, because ApplyTargetKinds follows anyway.
    if (picked) {
        const QSignalBlocker quiet(QCustKindNo);
        QCustKindNo->SetValue(TabControlTop->currentIndex() == 1 ? kind : QString());
    }
    ApplyTargetKinds();
    Requery();
    // ApplyTargetKinds may already have moved the cursor before Requery noted its key, so the unit
    // that was current at the start is looked up again.
    if (!current.isEmpty()) datasetResult.Locate(GetKeyFieldName(), Variant(current));
}

// Queries the trade of the units in the list and shows it in a read-only grid. The SQL condition
// alone would bring too many, as the name, kind and tree filters act only in memory; the numbers
// of the rows actually listed are therefore collected and passed on.
void TTAF071Form::ActJYQueryExecute()
{
    if (!m_trade) m_trade = std::make_unique<TCustomerTradeQuery>();
    try {
        // GetQueryCondition stands inside the try because it throws on reversed amounts or dates.
        m_trade->Open(DataModule()->DBConn, GetQueryCondition());
    } catch (const std::exception& e) {
        ShowOperateError(e);
        return;
    }
    // The window shows the units the list shows, under its own filters and narrowers.
    QSet<QString> listed;
    if (datasetResult.Active()) {
        // Silences the scroll handler while the rows are walked, which would otherwise update
        // actions, columns and the information window at each step. It lasts to the end of the
        // block and so covers the return to the old row as well.
        auto quiet = datasetResult.AfterScroll.suspend();
        const Variant key = datasetResult.IsEmpty() ? Variant() : datasetResult.FieldByName(GetKeyFieldName()).Value();
        for (datasetResult.First(); !datasetResult.Eof(); datasetResult.Next()) listed.insert(fieldText(datasetResult, GetKeyFieldName()));
        if (!key.isNull()) datasetResult.Locate(GetKeyFieldName(), key);
    }
    m_trade->ShowOnly(listed);
    TvqBaseCustDialog dialog(this);
    dialog.setWindowTitle(QStringLiteral("交易查询窗"));
    dialog.btnYes->hide();
    dialog.ContinueBox->hide();
    dialog.SetModalSize(QPoint(652, 625));
    dialog.SetNonModalSize(QPoint(652, 625));
    auto* grid = new TDBGrid(dialog.pnlMain);
    grid->setObjectName(QStringLiteral("JYGrid"));
    grid->SetReadOnly(true);
    grid->SetDataSet(&m_trade->JYDataSet);
    (new QVBoxLayout(dialog.pnlMain))->addWidget(grid);
    dialog.pnlMain->show();
    if (RunTradeDialog) RunTradeDialog(dialog);
    else dialog.ShowModal();
    // The data set belongs to m_trade, which is kept for the next call; the grid lets go of it
    // before the dialog is destroyed.
    grid->SetDataSet(nullptr);
}

// Creates the information window at first use and keeps it afterwards. The test for a row is
// needed here too, because callers may reach this without the action's enabled state.
void TTAF071Form::ActionManagerExecute()
{
    if (!datasetResult.Active() || datasetResult.IsEmpty()) return;
    if (!m_info) {
        m_info = new TCustomerInfoWindow(*this);
        // The window did not exist when ApplyInformationFields last ran, so it is given the
        // remembered result now.
        m_info->ApplyInformationFields(m_infoButtons);
    }
    m_info->Open();
}

void TTAF071Form::ActionSplExecute() { applyTypeMode(CustomerMode); }

void TTAF071Form::ActionCustExecute() { applyTypeMode(SupplierMode); }

// Switches between customers and suppliers. With the mode unchanged it only reloads and reapplies
// the tree filter; with a new one it sets condition and mode and changes the tab, whose signal
// does the same through treeTabChanged. It does not read the list itself, so callers that need
// other rows query afterwards.
void TTAF071Form::applyTypeMode(int mode)
{
    const bool customers = mode == CustomerMode;
    if (TAction* manage = Action(QStringLiteral("actTypeManage")))
        manage->setText(customers ? QStringLiteral("设置客户分类") : QStringLiteral("设置供应商分类"));
    if (m_typeMode == mode) {
        LoadTreeFilter();
        reapplyResultFilter();
        return;
    }
    // Type 3 is in both texts: such a unit is customer and supplier at once.
    m_typeCondition = customers ? QStringLiteral(" and (CAUnitTypeNo = 1 or CAUnitTypeNo = 3) ")
                                : QStringLiteral(" and (CAUnitTypeNo = 2 or CAUnitTypeNo = 3) ");
    // Set before the tab changes, since the tab's signal runs at once and the handlers behind it
    // read the mode for the class columns.
    m_typeMode = mode;
    TabControlTop->setCurrentIndex(customers ? 1 : 2);
}

// Creates the type tabs and the three trees: areas, customer classes and supplier classes. Only
// one tree is active at a time, chosen by the type tab.
void TTAF071Form::makeTrees()
{
    TabControlTop = new QTabBar(this);
    TabControlTop->setObjectName(QStringLiteral("TabControlTop"));
    for (const char* tab : {"全部", "客户", "供应商"}) TabControlTop->addTab(QString::fromUtf8(tab));
    // Never clicked by the user: applyTypeMode sets the index, and passesFilters reads it.
    TabControlTop->hide();
    CAUnitTrees1 = new TCAUnitTrees(this);
    CAUnitTrees1->setObjectName(QStringLiteral("CAUnitTrees1"));
    CAUnitTrees1->ActiveTree = CAUnitTrees1->AreaTree;
    for (TNavigateTreeView* tree : {static_cast<TNavigateTreeView*>(CAUnitTrees1->AreaTree),
                                    static_cast<TNavigateTreeView*>(CAUnitTrees1->CustAreaTree),
                                    static_cast<TNavigateTreeView*>(CAUnitTrees1->SplAreaTree)})
        tree->OnClickBoxNode = [this](int) {
            // Filling the trees can report node changes; the flag keeps those from reading the
            // filter over and over.
            if (m_fillingTrees) return;
            LoadTreeFilter();
            reapplyResultFilter();
        };
    connect(TabControlTop, &QTabBar::currentChanged, this, [this](int tab) { treeTabChanged(tab); });
}

// Reads the three trees again from the database, for the first show and whenever classes or area
// assignments may have changed. The area query matches by path prefix: a unit in an area with path
// 0102 keeps the areas with paths 01 and 0102 in the tree.
void TTAF071Form::fillTrees()
{
    CAUnitTrees1->SetConnection(&DataModule()->DBConn);
    // The areas some unit lies in, and the areas above them.
    CAUnitTrees1->AreaTree->SetSQL(QStringLiteral(
        "SELECT A.AdminAreaNo AS ID, A.AdminAreaName AS Name, A.ParentAreaNo AS PID, A.NoPath, A.ListSn FROM TAD004 A "
        "WHERE EXISTS (SELECT 1 FROM TAF071 U INNER JOIN TAD004 B ON B.AdminAreaNo = U.ExteriorUnitAreaNo "
        "WHERE B.NoPath LIKE A.NoPath + '%') ORDER BY A.NoPath, A.ListSn"));
    CAUnitTrees1->CustAreaTree->SetSQL(QStringLiteral("SELECT * FROM VAD011_1 ORDER BY NoPath,ListSn"));
    CAUnitTrees1->SplAreaTree->SetSQL(QStringLiteral("SELECT * FROM VAF040_1 ORDER BY NoPath,ListSn"));
    // Held for all three fills, so OnClickBoxNode stays silent until they are done.
    m_fillingTrees = true;
    CAUnitTrees1->AreaTree->ReopenAndFill();
    CAUnitTrees1->CustAreaTree->ReopenAndFill();
    CAUnitTrees1->SplAreaTree->ReopenAndFill();
    m_fillingTrees = false;
    CAUnitTrees1->ShowActiveTree();
}

void TTAF071Form::treeTabChanged(int tab)
{
    // The casts give the three branches one common type, as the conditional operator requires.
    CAUnitTrees1->ActiveTree = tab == 1   ? static_cast<TNavigateTreeView*>(CAUnitTrees1->CustAreaTree)
                               : tab == 2 ? static_cast<TNavigateTreeView*>(CAUnitTrees1->SplAreaTree)
                                          : static_cast<TNavigateTreeView*>(CAUnitTrees1->AreaTree);
    CAUnitTrees1->ShowActiveTree();
    // Comes after the tree was switched, since the filter is taken from what is now checked.
    LoadTreeFilter();
    reapplyResultFilter();
}

// Reads the units that belong to the checked nodes into m_treeSet. It does not touch the list: the
// caller has to run reapplyResultFilter afterwards for the new set to show.
void TTAF071Form::LoadTreeFilter()
{
    // Cleared before the early return, so taking away the last tick also removes the filter.
    m_treeSet.Clear();
    if (!CAUnitTrees1->HasCheckedValues() || !DataModule()) return;
    m_treeSet.Read(DataModule()->DBConn, CAUnitTrees1->GetUnitCondition(), m_recordCount);
}

// Applies the client-side filters again and tries to stay on the same unit. The key is noted first
// because filtering can move the cursor; the count is written last, when the visible rows are
// settled.
void TTAF071Form::reapplyResultFilter()
{
    if (!datasetResult.Active()) return;
    const QString key = datasetResult.IsEmpty() ? QString() : fieldText(datasetResult, QStringLiteral("CAUnitNo"));
    ApplyResultFilter();
    if (!key.isEmpty()) datasetResult.Locate(GetKeyFieldName(), Variant(key));
    RefreshFilterState();
    ShowRecordCount();
}

void TTAF071Form::loadClassCaches() { m_classColumns.LoadLinks(DataModule()->DBConn); }

// Adds the row number and the class columns as calculated fields. Fields can be created only while
// the data set is closed, so an open list is closed here and read again.
void TTAF071Form::createClassColumns()
{
    const bool wasOpen = datasetResult.Active();
    datasetResult.Close();
    // Tested so that a second run does not add the field twice.
    if (!datasetResult.FindField(QStringLiteral("RowNo")))
        datasetResult.CreateField(QStringLiteral("RowNo"), ftString, 20, fkCalculated).SetDisplayLabel(QStringLiteral("行号"));
    m_classColumns.CreateColumns(DataModule()->DBConn);
    // Requery does nothing before the first show, which is no loss: FormShow opens the list itself
    // right after.
    if (wasOpen) Requery();
}

// Runs as rows are calculated, so it relies on links that loadClassCaches has read before and
// makes no query of its own.
void TTAF071Form::calcClassColumns(TDataSet& row)
{
    // Writes the number only into a calculated field, leaving a stored column of that name alone,
    // and only for a row that already has a position.
    if (TField* no = row.FindField(QStringLiteral("RowNo")); no && no->FieldKind() == fkCalculated && row.RecNo() > 0)
        no->SetAsString(QString::number(row.RecNo()));
    m_classColumns.Calc(row);
}

// The first flag is false only for suppliers and the second only for customers, so before a mode
// is chosen both groups show.
void TTAF071Form::showClassColumns() { m_classColumns.Show(*ResultGrid(), m_typeMode != SupplierMode, m_typeMode != CustomerMode); }

// Sets the departments the navigation offers and leaves the text in m_deptFilter, which
// conditionDeptChanged uses for its own box. An empty filter switches filtering off and does not
// hide everything.
void TTAF071Form::buildDeptRightsFilter()
{
    m_deptFilter = m_rights ? m_rights->DepartmentFilter() : QString();
    m_deptLimited = m_rights && m_rights->DepartmentsRestricted();
    DeptNo->setFilter(m_deptFilter);
    DeptNo->setFiltered(!m_deptFilter.isEmpty());
}

QString TTAF071Form::empRightsFilter(const QString& dept) const { return m_rights ? m_rights->EmployeeFilter(dept) : QString(); }

// Depends on the department chosen at this moment, so it has to run again after each change of
// DeptNo.
void TTAF071Form::buildEmpRightsFilter()
{
    m_empFilter = empRightsFilter(DeptNo->Value());
    EmpNo->setFilter(m_empFilter);
    EmpNo->setFiltered(!m_empFilter.isEmpty());
}

void TTAF071Form::conditionDeptChanged()
{
    // The condition dialog's own pair: filtered as the navigation's, without a query.
    const QSignalBlocker quiet(QEmpNo);
    buildDeptRightsFilter();
    QDeptNo->setFilter(m_deptFilter);
    QDeptNo->setFiltered(!m_deptFilter.isEmpty());
    const QString filter = empRightsFilter(QDeptNo->Value());
    QEmpNo->setFilter(filter);
    QEmpNo->setFiltered(!filter.isEmpty());
    // An employee outside the new department's filter is dropped. With an empty filter everyone is
    // offered, and the choice stays.
    const QString chosen = QEmpNo->Value().trimmed();
    if (!chosen.isEmpty() && !filter.isEmpty() && !FilterNames(filter, chosen))
        QEmpNo->SetValue(QString());
}

// Adjusts the employee box to the department and then reads the list once.
void TTAF071Form::deptChanged()
{
    {
        // The block ends before the query: clearing the employee must not start one of its own,
        // while the single Requery below should run with signals working again.
        const QSignalBlocker quiet(EmpNo);
        buildDeptRightsFilter();
        buildEmpRightsFilter();
        const QString chosen = EmpNo->Value().trimmed();
        if (!chosen.isEmpty() && !m_empFilter.isEmpty() && !FilterNames(m_empFilter, chosen))
            EmpNo->SetValue(QString());
    }
    if (FormState != FormStates::QueryInput) Requery();
}

// Unfolds the information conditions beside the edits and widens the dialog by their width. The
// panel is built at the first opening only, so an operator who never uses it costs no query for
// the fields.
void TTAF071Form::SBtnShowMessageClick()
{
    if (!m_infoButtons || (QueryValues && !QueryValues->isHidden())) return;
    if (!QueryValues) {
        // Two levels up from the edit: its host, then the row that makeConditionPanel put around
        // the host.
        QWidget* row = wwDBEdit11->parentWidget()->parentWidget();
        QueryValues = new TExteriorUnitDynamicControl(DataModule()->DBConn, TDynamicFieldTables::Units(), row);
        QueryValues->setObjectName(QStringLiteral("QueryExteriorUnitDynamicControl"));
        QueryValues->ShowQueryControls();
        // A fixed width lets opening and closing change the dialog by the same amount: a content
        // width of 300 gives 320, added here and taken off again when folding.
        QueryValues->setFixedWidth(QueryValues->ContentWidth + 20);
        row->layout()->addWidget(QueryValues);
        QueryValues->hide();
    }
    QueryValues->show();
    SBtnShowMessage->hide();
    SBtnCloseMessage->show();
    widenConditionDialog(QueryValues->width());
}

// Returns early if the panel is already folded, so that repeated calls, such as the one from
// SetFormState, cannot shrink the dialog twice.
void TTAF071Form::SBtnCloseMessageClick()
{
    if (!m_infoButtons || !QueryValues || QueryValues->isHidden()) return;
    QueryValues->hide();
    SBtnCloseMessage->hide();
    SBtnShowMessage->show();
    widenConditionDialog(-QueryValues->width());
}

void TTAF071Form::widenConditionDialog(int by) { WidenAndCentre(QueryDialog(), by); }

void TTAF071Form::hideEvent(QHideEvent* event)
{
    // The information window goes and comes back with the form.
    m_infoWasVisible = m_info && m_info->isVisible();
    // Hidden only after its visibility was noted just above; FormShow reads that flag to bring the
    // window back.
    if (m_infoWasVisible) m_info->hide();
    TvqBaseCustomizeTableForm::hideEvent(event);
}

// Limits both target-kind boxes to kinds the operator may use; login 1 sees them all. The manager
// list is text with commas around each number, so operator 12 matches ",12,15," but not ",112,".
// Two commas in a row stand for a kind without managers, open to everyone.
void TTAF071Form::filterTargetKindLookups()
{
    TvqDM* dm = DataModule();
    if (!dm || dm->LoginInfo.LoginID == 1) return;
    // The kinds that list the operator among their managers, or have none.
    const QString filter = QStringLiteral("tpManageManList LIKE %1 OR tpManageManList LIKE '%,,%'")
                               .arg(sql::quotedLiteral(QStringLiteral("%,") + OperatorEmpNo() + QStringLiteral(",%")));
    for (TvqLookUpComboBox2* box : {DCustType, QCustKindNo}) {
        box->setFilter(filter);
        box->setFiltered(true);
    }
}

} // namespace orvia::modules::customers
