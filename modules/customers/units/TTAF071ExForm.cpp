/*
 * Drives a maintenance form for external units: an input panel over TAF071, a result list over
 * VAF071_01 and a navigation column that narrows the list. Three pieces of state decide which rows
 * show: the view in m_view, the units read from the checked nodes into m_unitSet, and the find
 * text; passes() tests them row by row. A change of view or of checked nodes goes through
 * RebuildUnitSet to ApplyResultFilter, while typing goes there directly. The address, department
 * and person rows sit in three datasets that the rule reaches through pointers. FormShow prepares
 * the class columns, lets the list open and only then calls EvaluateSwitches, because the unit set
 * is read only for an open list.
 */
#include "modules/customers/units/TTAF071ExForm.h"

#include "framework/controls/lookup/TvqDBLookUpComboBox2.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/controls/TMenuOnHover.h"
#include "framework/controls/TvqFoldingPanel.h"
#include "framework/data/datamodules/SqlRoutines.h"
#include "framework/forms/FormRoutines.h"
#include "framework/registry/BillClassRegistry.h"
#include "modules/customers/areas/TTAF071_SetAreaClsForm.h"
#include "modules/customers/classes/TUnitClassDialog.h"
#include "modules/customers/common/CustomerFormParts.h"
#include "modules/customers/classes/TClassTreeForms.h"
#include "modules/customers/units/TUnitNavigationPanels.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/GridSelect.h"
#include "modules/customers/common/CustomerRoutines.h"
#include "modules/customers/common/TSideColumn.h"
#include "framework/data/datamodules/FunctionSwitches.h"
#include "modules/customers/dialogs/TTAF071MarkSetForm.h"
#include "modules/customers/dialogs/TTAS061Dlg.h"
#include "modules/customers/rows/TUnitRowsForms.h"
#include "modules/customers/units/TTAF071_Rule.h"
#include "platform/ui/Action.h"
#include "platform/db/Field.h"
#include "platform/ui/DBControls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QSignalBlocker>
#include <QSplitter>

#include <algorithm>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvia::modules::customers {

namespace {

// Field and caption of each edit in the right part. makePanels binds each table of edits to one
// dataset, so a field added here must be a column that LoadDetails selects for that dataset.
constexpr RowEdit AddressEdits[] = {{"ExteriorUnitAddress", "单位地址"}, {"MailNo", "单位邮编"}};
constexpr RowEdit DepartmentEdits[] = {{"CustDeptName", "部门名称"}, {"TELNo", "部门电话"}};
constexpr RowEdit PersonEdits[] = {{"Name", "人员姓名"}, {"CustManDuty", "职务"}, {"OfficeTELNo", "办公电话"},
                                      {"MobileNo", "手机"}, {"ElectMailBox", "Email"}};

// Runs parallel to UnitRowTables and to the dataset array in LoadDetails: index 0 is the address,
// 1 the department, 2 the person. Reordering one of the three means reordering all of them.
const char* const OwnerFields[] = {"ExteriorUnitNo", "CustNo", "CustNo"};

} // namespace

// Static because the constructor passes the result to the base class before this object's own
// members exist.
TBillFormDescriptor TTAF071ExForm::Describe()
{
    TBillFormDescriptor d;
    d.BillKind = UnitFormKind;
    d.SequenceKey = UnitKind;
    d.KeyField = d.BillNoField = QStringLiteral("CAUnitNo");
    d.Master = {QStringLiteral("TAF071"), QStringLiteral("SELECT * FROM TAF071"),
                QStringLiteral("CAUnitNo,CAUnitNm,CAUnitCode,ChsCode,Start1Dt,CAUnitTypeNo,StopUseDt,StopUseState,AutoVerifyMark,"
                               "AccountDt,ManageManNo,TaxNo,Memo,ExteriorUnitNetAddress,ExteriorUnitAreaNo"),
                QStringLiteral("CAUnitNo")};
    // CAUnitCodeNm joins name and code, so name N with code C reads "N (C)". The quick find in
    // passes() searches this column, which is how one text can match either part.
    d.Result = {QStringLiteral("VAF071_01"),
                QStringLiteral("SELECT *, CAUnitNm + ' (' + CAUnitCode + ')' AS CAUnitCodeNm FROM VAF071_01"), {},
                QStringLiteral("CAUnitNo")};
    d.Lookups = {{QStringLiteral("CAUnitTypeNo"), QStringLiteral("TAS020")},
                 {QStringLiteral("ExteriorUnitAreaNo"), QStringLiteral("TAD004")},
                 {QStringLiteral("ManageManNo"), QStringLiteral("TAF074")}};
    // The third value of each entry is the object name of an edit that makePanels creates through
    // AddConditionEdits; a rename has to be made in both places.
    d.QueryConditions = {{QStringLiteral("CAUnitNo"), QStringLiteral("like"), QStringLiteral("edtQCAUnitNo")},
                         {QStringLiteral("CAUnitCode"), QStringLiteral("like"), QStringLiteral("edtQCAUnitCode")},
                         {QStringLiteral("CAUnitNm"), QStringLiteral("like"), QStringLiteral("edtQCAUnitNm")},
                         {QStringLiteral("ChsCode"), QStringLiteral("like"), QStringLiteral("edtQChsCode")}};
    d.Importable = true;
    return d;
}

// Builds widgets and actions only. No view is chosen here, so m_view is still -1 until FormShow
// reaches EvaluateSwitches.
TTAF071ExForm::TTAF071ExForm(QWidget* parent) : TvqBaseCustomizeTableForm(Describe(), parent)
{
    setObjectName(QStringLiteral("TAF071ExForm"));
    setWindowTitle(QStringLiteral("外部单位编码设置"));
    makePanels();
    auto* actions = ActionList();
    actions->addAction(QStringLiteral("ActAppendAddress"), QStringLiteral("地址"))->OnExecute = [this](TAction*) {
        OpenUnitRows(TTBD030_ExForm::staticMetaObject, QStringLiteral("地址"));
    };
    actions->addAction(QStringLiteral("ActAppendDeopt"), QStringLiteral("部门"))->OnExecute = [this](TAction*) {
        OpenUnitRows(TTAD003_ExForm::staticMetaObject, QStringLiteral("联系部门"));
    };
    actions->addAction(QStringLiteral("ActAppendWLEmp"), QStringLiteral("联系人"))->OnExecute = [this](TAction*) {
        OpenUnitRows(TTAD007_ExForm::staticMetaObject, QStringLiteral("联系人"));
    };
    actions->addAction(QStringLiteral("actViewModifyLog"), QStringLiteral("查看修改日志"))->OnExecute = [this](TAction*) { ViewModifyLog(); };
    actions->addAction(QStringLiteral("ActMarkSet"), QStringLiteral("标识设置"))->OnExecute = [this](TAction*) { MarkSet(); };
    makeNavigation();
    // The class columns are calculated per row by m_classColumns rather than selected by the
    // list's statement, so a change of classes shows only after the links are loaded again and the
    // rows recalculated.
    datasetResult.OnCalcFields.add([this](TDataSet& row) { m_classColumns.Calc(row); });
}

// Lays out the column from top to bottom: view boxes, find edit, open button, navigation part. The
// first three are outside m_navigationPart, so hiding that part leaves the find edit and the way
// back in place.
void TTAF071ExForm::makeNavigation()
{
    panTree = new QWidget(this);
    panTree->setObjectName(QStringLiteral("panTree"));
    auto* column = new QVBoxLayout(panTree);
    column->setContentsMargins(4, 4, 4, 4);
    auto* views = new QHBoxLayout;
    views->setSpacing(2);
    const auto box = [&](const char* name, const char* caption, int view) {
        auto* b = new QCheckBox(QString::fromUtf8(caption), panTree);
        b->setObjectName(QLatin1String(name));
        views->addWidget(b);
        // One choice: ticking a box unticks the others, unticking the ticked one ticks it again.
        connect(b, &QCheckBox::clicked, this, [this, view] { SetView(view); });
        return b;
    };
    CheckBoxAllCls = box("CheckBoxAllCls", "全部", 0);
    CheckBoxCustCls = box("CheckBoxCustCls", "客户", 1);
    CheckBoxSplCls = box("CheckBoxSplCls", "供应商", 2);
    column->addLayout(views);
    auto* find = new QHBoxLayout;
    find->addWidget(new QLabel(QStringLiteral("查找:"), panTree));
    CAUnitNoFilter = new QLineEdit(panTree);
    CAUnitNoFilter->setObjectName(QStringLiteral("CAUnitNoFilter"));
    find->addWidget(CAUnitNoFilter, 1);
    column->addLayout(find);
    BtnOpen = new QPushButton(QStringLiteral("显示导航"), panTree);
    BtnOpen->setObjectName(QStringLiteral("BtnOpen"));
    column->addWidget(BtnOpen);
    connect(BtnOpen, &QPushButton::clicked, this, [this] { setNavigationOpen(true); });

    // The navigation part: its title, the set-up buttons and the view's panels.
    m_navigationPart = new QWidget(panTree);
    m_navigationPart->setObjectName(QStringLiteral("panNavigation"));
    auto* part = new QVBoxLayout(m_navigationPart);
    part->setContentsMargins(0, 0, 0, 0);
    auto* head = new QHBoxLayout;
    labTreeTitle = new QLabel(m_navigationPart);
    labTreeTitle->setObjectName(QStringLiteral("labTreeTitle"));
    head->addWidget(labTreeTitle, 1);
    BtnClose = new QPushButton(QStringLiteral("隐藏导航"), m_navigationPart);
    BtnClose->setObjectName(QStringLiteral("BtnClose"));
    head->addWidget(BtnClose);
    connect(BtnClose, &QPushButton::clicked, this, [this] { setNavigationOpen(false); });
    part->addLayout(head);
    makeSetupButtons(m_navigationPart);
    column->addWidget(m_navigationPart, 1);
    // Without a splitter named splitMain no side column is made and panTree stays a plain child of
    // the form.
    if (auto* list = ClientArea()->findChild<QSplitter*>(QStringLiteral("splitMain"))) new TSideColumn(panTree, list, 183, QStringLiteral("splitTree"));
    // Typing reapplies the filter at once.
    connect(CAUnitNoFilter, &QLineEdit::textChanged, this, [this] { ApplyResultFilter(); });
}

// The actions come first because the buttons and menus below look them up by name. A renamed
// action must be renamed in those lookups, in applyActions and in SetUnitClasses as well.
void TTAF071ExForm::makeSetupButtons(QWidget* part)
{
    auto* actions = ActionList();
    const auto action = [&](const char* name, const char* caption, std::function<void()> work) {
        TAction* a = actions->addAction(QLatin1String(name), QString::fromUtf8(caption));
        a->OnExecute = [work = std::move(work)](TAction*) { work(); };
        return a;
    };
    action("ActSetCustCls", "设置客户分类", [this] { SetUnitClasses(false); });
    action("ActSetSplCls", "设置供应商分类", [this] { SetUnitClasses(true); });
    action("ActSetAreaCls", "设置地域分类", [this] { SetUnitsArea(); });
    action("ActSetCAClsNo", "客户分类编码设置", [this] { ShowSetupForm(QStringLiteral("TAD011"), 1); });
    action("ActSetCustDimen", "客户分类维度设置", [this] { ShowSetupForm(QStringLiteral("TAD011"), 2); });
    action("ActSetSplClsNo", "供应商分类编码设置", [this] { ShowSetupForm(QStringLiteral("TAF040"), 1); });
    action("ActSetSplDimen", "供应商分类维度设置", [this] { ShowSetupForm(QStringLiteral("TAF040"), 2); });
    // Mode 0 means no mode: ShowSetupForm applies a mode only when it is above 0 and the form is a
    // class tree.
    action("ActTAD004", "地域编码设置", [this] { ShowSetupForm(QStringLiteral("TAD004"), 0); });

    auto* row = new QHBoxLayout;
    const auto button = [&](const char* name, const char* caption) {
        auto* b = new QPushButton(QString::fromUtf8(caption), part);
        b->setObjectName(QLatin1String(name));
        row->addWidget(b);
        return b;
    };
    BtnSetDY = button("BtnSetDY", "设置");
    BtnSetDY->setToolTip(QStringLiteral("设置地域编码"));
    connect(BtnSetDY, &QPushButton::clicked, this, [actions] { actions->findAction(QStringLiteral("ActTAD004"))->trigger(); });
    BtnSet = button("BtnSet", "设置");
    auto* set = new QMenu(BtnSet);
    set->setObjectName(QStringLiteral("PopupMenuSet"));
    // The object names of these items matter: applyActions shows or hides each one by its prefix,
    // MnCust or MnSpl.
    set->addAction(QStringLiteral("设置客户分类维度"), this, [actions] { actions->findAction(QStringLiteral("ActSetCustDimen"))->trigger(); })
        ->setObjectName(QStringLiteral("MnCustDimen"));
    set->addAction(QStringLiteral("设置客户分类编码"), this, [actions] { actions->findAction(QStringLiteral("ActSetCAClsNo"))->trigger(); })
        ->setObjectName(QStringLiteral("MnCustCls"));
    set->addAction(QStringLiteral("设置供应商分类维度"), this, [actions] { actions->findAction(QStringLiteral("ActSetSplDimen"))->trigger(); })
        ->setObjectName(QStringLiteral("MnSplDimen"));
    set->addAction(QStringLiteral("设置供应商分类编码"), this, [actions] { actions->findAction(QStringLiteral("ActSetSplClsNo"))->trigger(); })
        ->setObjectName(QStringLiteral("MnSplCls"));
    BtnSet->setMenu(set);
    BtnClsNoSet = button("BtnClsNoSet", "分类基础设置");
    auto* basics = new QMenu(BtnClsNoSet);
    basics->setObjectName(QStringLiteral("PopupMenu2"));
    // This menu holds the actions themselves, so its entries follow the enabled and visible states
    // that applyActions sets. The items of PopupMenuSet are separate actions that merely trigger
    // them and need their own visibility handling.
    for (const char* name : {"ActSetCustDimen", "ActSetCAClsNo", "ActSetSplDimen", "ActSetSplClsNo", "ActTAD004"})
        basics->addAction(actions->findAction(QLatin1String(name)));
    BtnClsNoSet->setMenu(basics);
    for (QPushButton* b : {BtnSet, BtnClsNoSet}) new TMenuOnHover(b);
    part->layout()->addItem(row);
    m_panels = new TUnitNavigationPanels(part);
    // Each change of a check reads the unit set again and refilters the list at once.
    m_panels->OnChecksChanged = [this] { RebuildUnitSet(); };
    m_panels->OnEmptyUnfolded = [this](TvqFoldingPanel* panel) {
        // Folded again after the click that opened it is done.
        QPointer<TvqFoldingPanel> guard(panel);
        // The call runs later from the event loop, when a rebuild may already have deleted the
        // panel; guard is then null and only the message appears. With the form as context, the
        // call is dropped if the form itself is gone.
        QMetaObject::invokeMethod(this, [this, guard] {
            if (guard) guard->SetExpanded(false);
            MessageBox(this, QStringLiteral("当前维度没有设置分类。"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        }, Qt::QueuedConnection);
    };
}

// Asks isHidden rather than isVisible, so the answer is right even while the form around it is not
// on screen.
bool TTAF071ExForm::NavigationOpen() const { return m_navigationPart && !m_navigationPart->isHidden(); }

// True when neither the panels nor the button that opens them is offered, for example in view 0
// when no areas can be shown.
bool TTAF071ExForm::NavigationHidden() const { return !NavigationOpen() && BtnOpen->isHidden(); }

// Shows exactly one of the two, the part or the button that brings it back. Where there is nothing
// to open, SetView and EvaluateSwitches hide the button themselves.
void TTAF071ExForm::setNavigationOpen(bool open)
{
    m_navigationPart->setVisible(open);
    BtnOpen->setVisible(!open);
}

// Reads the switches and the presence of set-up rows, then reapplies the view even if nothing
// changed. With the views switched off the view becomes 1; with them on, -1 becomes 0 and a view
// already chosen, say 2, is kept.
void TTAF071ExForm::EvaluateSwitches()
{
    TADOConnection* c = &DataModule()->DBConn;
    m_viewsOn = IsFunctionInUse(QStringLiteral("88"), c);
    m_areasOn = IsFunctionInUse(QStringLiteral("87"), c);
    m_hasAreas = ExistsRecordOn(*c, QStringLiteral("TAD004"), QStringLiteral("1=1"));
    m_hasCust = ExistsRecordOn(*c, QStringLiteral("TAD011"), QStringLiteral("1=1"));
    m_hasSpl = ExistsRecordOn(*c, QStringLiteral("TAF040"), QStringLiteral("1=1"));
    m_panels->SetConnection(c);
    // The panels are built here only the first time; after a set-up form RebuildNavigation builds
    // them again itself.
    if (!m_panelsBuilt) {
        for (int view = 0; view < 3; ++view) m_panels->Build(view, m_areasOn);
        m_panelsBuilt = true;
    }
    for (QCheckBox* b : {CheckBoxAllCls, CheckBoxCustCls, CheckBoxSplCls}) b->setVisible(m_viewsOn);
    if (TAction* a = ActionList()->findAction(QStringLiteral("actTypeManage"))) a->setVisible(m_viewsOn || m_hasCust || (m_areasOn && m_hasAreas));
    // Without the views the form is one of customers; with them it starts on all units.
    SetView(!m_viewsOn ? 1 : m_view < 0 ? 0 : m_view);
    // Has to follow SetView. With no customer classes and no areas, SetView(1) has just closed the
    // part and shown BtnOpen, which would open nothing, so both are taken away here.
    if (!m_viewsOn && !m_hasCust && !(m_areasOn && m_hasAreas)) {
        m_navigationPart->hide();
        BtnOpen->hide();
    }
}

// Clamps its argument, so -1 becomes 0 and 5 becomes 2, and m_view never returns to -1. There is
// no early exit for an unchanged view, because EvaluateSwitches and RebuildClassColumns call this
// to refresh everything that depends on it.
void TTAF071ExForm::SetView(int view)
{
    m_view = std::clamp(view, 0, 2);
    QCheckBox* boxes[] = {CheckBoxAllCls, CheckBoxCustCls, CheckBoxSplCls};
    for (int i = 0; i < 3; ++i) {
        const QSignalBlocker quiet(boxes[i]);
        boxes[i]->setChecked(i == m_view);
    }
    labTreeTitle->setText(m_view == 0 ? QStringLiteral(" 地域") : m_view == 1 ? QStringLiteral(" 客户分类") : QStringLiteral(" 供应商分类"));
    m_panels->ShowView(m_view);
    // View 0 offers only the area tree, so the part is shown or hidden outright and no open button
    // appears.
    if (m_view == 0) {
        const bool open = m_areasOn && m_hasAreas;
        m_navigationPart->setVisible(open);
        BtnOpen->setVisible(false);
    } else {
        const bool classes = m_view == 1 ? m_hasCust : m_hasSpl;
        // Opening takes something to navigate by and at least one built panel. In view 2 with
        // supplier classes present but no panel built, the part stays closed and BtnOpen is shown.
        setNavigationOpen((classes || (m_areasOn && m_hasAreas)) && !m_panels->Panels(m_view).empty());
    }
    applyActions();
    // Each view has its own checked nodes, so the set of the previous view no longer applies. This
    // also reruns the filter, whose unit type test depends on m_view.
    RebuildUnitSet();
    // View 1 shows the customer class columns, view 2 the supplier ones, and view 0 passes false
    // for both.
    m_classColumns.Show(*ResultGrid(), m_view == 1, m_view == 2);
}

// Matches actions and buttons to m_view, so it must run after m_view is set. In view 2, for
// instance, the supplier actions are enabled, the customer ones disabled, and ActSetCustCls and
// ActSetAreaCls are hidden as well.
void TTAF071ExForm::applyActions()
{
    // An unknown name is passed over. The value -1 keeps whatever visibility the action already
    // has, so something hidden elsewhere is not brought back by a change of view.
    const auto set = [this](const char* name, bool enabled, int visible /* -1 leave */) {
        TAction* a = ActionList()->findAction(QLatin1String(name));
        if (!a) return;
        a->setEnabled(enabled);
        if (visible >= 0) a->setVisible(visible == 1);
    };
    const bool cust = m_view == 1, spl = m_view == 2;
    set("ActSetCustCls", cust, cust);
    set("ActSetCustDimen", cust, -1);
    set("ActSetCAClsNo", cust, -1);
    set("ActSetSplCls", spl, spl);
    set("ActSetSplDimen", spl, -1);
    set("ActSetSplClsNo", spl, -1);
    set("ActSetAreaCls", true, m_view == 0);
    set("ActTAD004", true, -1);
    BtnSet->setVisible(m_view != 0);
    // The visibility of ActTAD004 is left alone above, so where that action is hidden its button
    // goes with it.
    BtnSetDY->setVisible(m_view == 0 && ActionList()->findAction(QStringLiteral("ActTAD004"))->isVisible());
    // In view 0 the test falls to the supplier items, which has no effect on screen because BtnSet
    // itself is hidden there.
    for (QAction* item : BtnSet->menu()->actions()) {
        const QString name = item->objectName();
        item->setVisible(name.startsWith(QLatin1String(cust ? "MnCust" : "MnSpl")));
    }
}

// The set is cleared first and stays clear when the list is closed, no view is set or nothing is
// checked; the filter is applied in each of these cases too.
void TTAF071ExForm::RebuildUnitSet()
{
    m_unitSet.Clear();
    if (DataModule() && datasetResult.Active() && m_view >= 0 && m_panels->HasChecked(m_view)) {
        // The set or its complement is kept, whichever is at most half of the whole list.
        const bool filtered = datasetResult.Filtered();
        // The filter is lifted for the count and then put back, since the set is measured against
        // the whole list. With 1000 units and 700 of them checked, the other 300 are the smaller
        // side; a count taken under a filter would shift that choice.
        datasetResult.SetFiltered(false);
        const int listSize = datasetResult.RecordCount();
        datasetResult.SetFiltered(filtered);
        m_unitSet.Read(DataModule()->DBConn, m_panels->Condition(m_view), listSize);
    }
    ApplyResultFilter();
}

// Runs the base filter, then narrows its result by view, unit set and find text while trying to
// keep the current unit. It may be called before the list is open; then only the handler is
// hooked.
void TTAF071ExForm::ApplyResultFilter()
{
    TvqBaseCustomizeTableForm::ApplyResultFilter();
    // Hooked once the form is made: its set-up gives the list its filter handlers.
    if (!m_filterHooked) {
        // Added after the base handlers and only looking at rows still accepted, so it can narrow
        // the list but never bring back a row they rejected. The flag keeps a second call from
        // adding the handler again.
        datasetResult.OnFilterRecord.add([this](TDataSet& row, bool& accept) {
            if (accept) accept = passes(row);
        });
        m_filterHooked = true;
    }
    if (!datasetResult.Active()) return;
    // Remembered before the filter is switched, because that can move the cursor.
    const QString key = datasetResult.IsEmpty() ? QString() : fieldText(datasetResult, QStringLiteral("CAUnitNo"));
    // False only in view 0 with no unit set and no find text, where passes() has nothing to
    // exclude; the filter state left by the base is then not touched.
    const bool own = m_view != 0 || m_unitSet.Active() || (CAUnitNoFilter && !CAUnitNoFilter->text().trimmed().isEmpty());
    if (own) {
        // Switched off and on again so that the rows are tested anew: a dataset that is already
        // filtered would not see a change of view or text by itself.
        datasetResult.SetFiltered(false);
        datasetResult.SetFiltered(true);
    }
    if (!key.isEmpty()) datasetResult.Locate(GetKeyFieldName(), Variant(key));
    ShowRecordCount();
}

// Unit type 1 is a customer, 2 a supplier and 3 both, so a unit of type 3 passes views 1 and 2
// while type 2 fails view 1. A unit with any other type, or none, appears only in view 0.
bool TTAF071ExForm::passes(TDataSet& row) const
{
    const QString type = fieldText(row, QStringLiteral("CAUnitTypeNo"));
    if (m_view == 1 && type != u"1" && type != u"3") return false;
    if (m_view == 2 && type != u"2" && type != u"3") return false;
    if (!m_unitSet.Passes(fieldText(row, QStringLiteral("CAUnitNo")))) return false;
    const QString find = CAUnitNoFilter ? CAUnitNoFilter->text().trimmed() : QString();
    // The find is case-sensitive and matches anywhere in the joined text: "AB" finds "X (AB1)" but
    // "ab" does not. A text of blanks alone is trimmed to nothing and excludes no row.
    return find.isEmpty() || fieldText(row, QStringLiteral("CAUnitCodeNm")).contains(find, Qt::CaseSensitive);
}

// Falls back to the current row only when no row is marked. The result is empty when nothing is
// marked and the list is closed or has no rows, so callers must test for that.
QStringList TTAF071ExForm::chosenUnits()
{
    QStringList units;
    if (RowSelect()) RowSelect()->GetSelectedList(units);
    for (QString& u : units) u = u.trimmed();
    if (units.isEmpty() && datasetResult.Active() && !datasetResult.IsEmpty()) units << fieldText(datasetResult, QStringLiteral("CAUnitNo"));
    return units;
}

// Needs at least one row in the class table, TAF040 for suppliers or TAD011 for customers;
// otherwise it only points to the set-up and returns.
void TTAF071ExForm::SetUnitClasses(bool suppliers)
{
    if (!ExistsRecordOn(DataModule()->DBConn, suppliers ? QStringLiteral("TAF040") : QStringLiteral("TAD011"), QStringLiteral("1=1"))) {
        const QString text = suppliers ? QStringLiteral("请先进行供应商分类编码设置！") : QStringLiteral("请先进行客户分类编码设置！");
        TAction* setup = ActionList()->findAction(suppliers ? QStringLiteral("ActSetSplClsNo") : QStringLiteral("ActSetCAClsNo"));
        // The set-up is offered only while its action can be used, which applyActions ties to the
        // matching view. Even after the user goes there this method returns, so the assignment has
        // to be started again.
        if (setup && setup->isVisible() && setup->isEnabled()) {
            if (MessageBox(this, text, QStringLiteral("提示"), MB_OKCANCEL | MB_ICONINFORMATION, 0, QStringLiteral("设置,退出")) == IDOK) setup->trigger();
        } else {
            MessageBox(this, text, QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        }
        return;
    }
    const QStringList units = chosenUnits();
    if (units.isEmpty()) return;
    TUnitClassDialog dialog(DataModule()->DBConn, suppliers, this);
    dialog.SetUnits(units);
    // If Apply returns false the dialog stays open with its entries. Only a successful Apply leads
    // to mrOk, which the code after the dialog takes as the sign that something was written.
    connect(dialog.btnYes, &QPushButton::clicked, &dialog, [this, &dialog] {
        if (!dialog.Apply(*rule())) return;
        dialog.CloseConfirmed = true;
        dialog.setModalResult(mrOk);
        dialog.close();
    });
    if (runClassDialog) runClassDialog(dialog);
    else dialog.ShowModal();
    if (dialog.ModalResult() != mrOk) return;
    // The links are loaded before the refresh so that the recalculated class columns show the new
    // classes. The unit set comes last, because a changed class can move a unit into or out of the
    // checked nodes.
    m_classColumns.LoadLinks(DataModule()->DBConn);
    if (RowSelect()) RowSelect()->UnselectAll();
    datasetResult.Refresh();
    m_classColumns.Show(*ResultGrid(), m_view == 1, m_view == 2);
    RebuildUnitSet();
}

void TTAF071ExForm::SetUnitsArea()
{
    const QStringList units = chosenUnits();
    if (units.isEmpty()) {
        MessageBox(this, QStringLiteral("请选择外部单位"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return;
    }
    TTAF071_SetAreaClsForm dialog(DataModule()->DBConn, this);
    // A single unit presets the dialog with its present area. Several units may have different
    // areas, so for them nothing is preset.
    if (units.size() == 1 && datasetResult.Locate(GetKeyFieldName(), Variant(units.first())))
        dialog.SetArea(fieldText(datasetResult, QStringLiteral("ExteriorUnitAreaNo")));
    if (runAreaDialog) runAreaDialog(dialog);
    else dialog.ShowModal();
    if (dialog.ModalResult() != mrOk) return;
    // A failure in the rule is shown to the user and ends the method, leaving marks, list and unit
    // set as they were.
    try {
        rule()->SetUnitsArea(units, dialog.Area());
    } catch (const std::exception& e) {
        ShowOperateError(e);
        return;
    }
    // Both branches return to the first unit; the difference is that marks are cleared only after
    // a change to several units.
    if (units.size() > 1) {
        if (RowSelect()) RowSelect()->UnselectAll();
        RequeryAndLocate(Variant(units.first()));
    } else {
        RequeryAndLocate(Variant(units.first()));
    }
    RebuildUnitSet();
}

// Creates the registered form for the code hidden, prepares it and runs it modally. An
// unregistered code does nothing, because saved then stays false.
void TTAF071ExForm::ShowSetupForm(const QString& code, int mode)
{
    bool saved = false;
    if (FindBillClassEntry(code)) {
        std::unique_ptr<QWidget> made(CreateObjectForm(GetBillClass(code), code, ShowHidden));
        if (auto* form = qobject_cast<TvqRootForm*>(made.get())) {
            form->resize(640, 480);
            auto* classes = qobject_cast<TDimensionTreeForm*>(form);
            if (classes && mode > 0) {
                classes->ShowMode = mode;
                // The class tree of the panel clicked last, else of the class tree clicked last.
                const QString panel = m_panels->HighlightedPanel();
                // Drops the first three characters of the panel's name and takes the rest as the
                // class key, so "abc12" would give "12". A highlighted panel takes precedence over
                // the dimension used last.
                if (!panel.isEmpty()) classes->PresetClassKey = panel.mid(3);
                else if (m_view > 0) classes->PresetDimensionNo = m_panels->LastDimension(m_view);
            }
            // Applied after the presets are in place and before the form runs.
            if (classes && mode > 0) classes->ApplyMode(mode);
            if (runSetupForm) runSetupForm(*form);
            else form->ShowModal();
            // Only a class tree reports whether it saved. A form of any other kind, such as the
            // area form, counts as changed, so the navigation is rebuilt to be sure.
            saved = !classes || classes->Saved;
        }
    }
    // Rebuilt once the set-up form is gone.
    if (saved) QMetaObject::invokeMethod(this, [this] { RebuildNavigation(); }, Qt::QueuedConnection);
}

// EvaluateSwitches goes first because Build depends on the fresh m_areasOn. With areas off and
// m_view at 1, views 0 and 1 are rebuilt and view 2 keeps its panels. The rebuilt panels are shown
// by the SetView call at the end of RebuildClassColumns.
void TTAF071ExForm::RebuildNavigation()
{
    EvaluateSwitches();
    for (int view = 0; view < 3; ++view)
        if (view == m_view || view == 0 || m_areasOn) m_panels->Build(view, m_areasOn);
    RebuildClassColumns();
}

void TTAF071ExForm::RebuildClassColumns()
{
    const Variant key = datasetResult.Active() && !datasetResult.IsEmpty() ? Variant(fieldText(datasetResult, QStringLiteral("CAUnitNo"))) : Variant();
    // The list is closed while its class columns are made anew and opened again by Query below;
    // the unit noted above is then looked up, since reopening loses the position.
    datasetResult.Close();
    m_classColumns.LoadLinks(DataModule()->DBConn);
    m_classColumns.CreateColumns(DataModule()->DBConn);
    m_classColumnsMade = true;
    Query(QStringLiteral("1=1"));
    if (!key.isNull()) datasetResult.Locate(GetKeyFieldName(), key);
    // On first showing m_view can still be -1; the view is then left to EvaluateSwitches.
    if (m_view >= 0) SetView(m_view);
}

// With no current unit the dialog is still opened, for an empty unit number. Nothing is read again
// afterwards, unlike in MarkSet.
void TTAF071ExForm::ViewModifyLog()
{
    TTAS061Dlg dialog(DataModule()->DBConn, this);
    dialog.ShowFor(datasetResult.Active() && !datasetResult.IsEmpty() ? fieldText(datasetResult, QStringLiteral("CAUnitNo")) : QString());
    if (runLogDialog) runLogDialog(dialog);
    else dialog.exec();
}

// The unit number is copied before the dialog runs, and the list is read again however the dialog
// ends.
void TTAF071ExForm::MarkSet()
{
    if (!datasetResult.Active() || datasetResult.IsEmpty()) return;
    const QString unit = fieldText(datasetResult, QStringLiteral("CAUnitNo"));
    TTAF071MarkSetForm dialog(DataModule()->DBConn, this);
    dialog.SetUnit(unit);
    if (runMarkDialog) runMarkDialog(dialog);
    else dialog.exec();
    RequeryAndLocate(Variant(unit));
}

// The form class must have an invokable constructor that takes a QWidget pointer. If it cannot be
// created, or is not a TUnitRowsForm, the method returns without a message.
void TTAF071ExForm::OpenUnitRows(const QMetaObject& formClass, const QString& captionTail)
{
    if (!datasetResult.Active() || datasetResult.IsEmpty()) return;
    const QString unit = fieldText(datasetResult, QStringLiteral("CAUnitNo"));
    std::unique_ptr<QObject> made(formClass.newInstance(Q_ARG(QWidget*, nullptr)));
    auto* form = qobject_cast<TUnitRowsForm*>(made.get());
    if (!form) return;
    // The data module and the unit number are handed over before Initialize, so that they are in
    // place when the form sets itself up.
    form->setDataModule(DataModule());
    form->resize(640, 480);
    form->UnitNo = unit;
    form->Initialize();
    form->setWindowTitle(fieldText(datasetResult, QStringLiteral("CAUnitNm")) + captionTail);
    if (runRowsForm) runRowsForm(*form);
    else form->ShowModal();
    // The form is destroyed before the list is read again, so form must not be used below this
    // line.
    made.reset();
    RequeryAndLocate(Variant(unit));
}

void TTAF071ExForm::makePanels()
{
    // The left part: the unit itself.
    QFrame* panel = panSingleTable();
    MasterEdit(QStringLiteral("CAUnitNo"), QStringLiteral("单位编码"))->setReadOnly(true);
    MasterEdit(QStringLiteral("CAUnitNm"), QStringLiteral("单位名称"));
    MasterEdit(QStringLiteral("CAUnitCode"), QStringLiteral("助记码"));
    MasterEdit(QStringLiteral("ChsCode"), QStringLiteral("中文简称"));
    // The field needs an entry among the Lookups in Describe, from which the combo gets its code.
    // The label is named "lab" plus the field, the same pattern by which the hidden edits' labels
    // are found below.
    const auto lookup = [&](const char* field, const char* caption, const char* name) {
        auto* combo = new TvqDBLookUpComboBox2(panel);
        combo->setObjectName(QString::fromLatin1(name));
        combo->setDispatchCode(Descriptor().LookupOf(QLatin1String(field)));
        combo->setDataSource(DataSourceMaster());
        combo->setDataField(QLatin1String(field));
        auto* label = new QLabel(QString::fromUtf8(caption), panel);
        label->setObjectName(QStringLiteral("lab") + QLatin1String(field));
        static_cast<QFormLayout*>(panel->layout())->addRow(label, combo);
        return combo;
    };
    lookup("CAUnitTypeNo", "单位类型", "vqDBLookUpComboBox21");
    lookup("ExteriorUnitAreaNo", "所在地域", "vqDBLookUpComboBox22");
    MasterEdit(QStringLiteral("Memo"), QStringLiteral("备注"));
    // These two edits stay bound to the master record but out of sight. The caption is chosen by
    // the first letter, 'S' for Start1Dt, so a further field in this list would need its own case.
    for (const char* hidden : {"Start1Dt", "ExteriorUnitNetAddress"}) {
        TDBEdit* edit = MasterEdit(QLatin1String(hidden), QString::fromUtf8(*hidden == 'S' ? "启用日期" : "单位网址"));
        edit->setVisible(false);
        if (auto* label = panel->findChild<QLabel*>(QStringLiteral("lab") + QLatin1String(hidden))) label->setVisible(false);
    }

    // The right part: the contact address, department and person.
    btnVisibleInfo = new QPushButton(QStringLiteral("展开其他信息(外部单位地址、部门、人员)"), panel);
    btnVisibleInfo->setObjectName(QStringLiteral("btnVisbleInfo"));
    static_cast<QFormLayout*>(panel->layout())->addRow(btnVisibleInfo);
    connect(btnVisibleInfo, &QPushButton::clicked, this, [this] { ActVisbleInfoExecute(); });
    panRight = new QFrame(panel);
    panRight->setObjectName(QStringLiteral("panRight"));
    auto* right = new QFormLayout(panRight);
    // The sources are attached while the datasets are still closed; the edits get their rows when
    // LoadDetails or openEmptyDetails opens them.
    m_addressSource.setDataSet(&DataSetTBD030);
    m_departmentSource.setDataSet(&DataSetTAD003);
    m_personSource.setDataSet(&DataSetTAD007);
    AddRowEdits(*right, panRight, m_addressSource, AddressEdits, "edtTBD030");
    AddRowEdits(*right, panRight, m_departmentSource, DepartmentEdits, "edtTAD003");
    AddRowEdits(*right, panRight, m_personSource, PersonEdits, "edtTAD007");
    static_cast<QFormLayout*>(panel->layout())->addRow(panRight);
    panRight->setVisible(false);

    // The condition panel.
    QFormLayout* form = AddConditionEdits(*this, {{"edtQCAUnitNo", "外部单位编码"}, {"edtQCAUnitCode", "外部单位助记码"},
                                                  {"edtQCAUnitNm", "外部单位名称"}, {"edtQChsCode", "中文简称"}});
    QWidget* condition = form->parentWidget();
    GroupStopState = new QComboBox(condition);
    GroupStopState->setObjectName(QStringLiteral("GroupStopState"));
    // GetQueryCondition reads this box by index, so the order must stay: 0 all, 1 in use, 2
    // stopped.
    GroupStopState->addItems({QStringLiteral("全部"), QStringLiteral("启用"), QStringLiteral("停用")});
    form->addRow(QStringLiteral("启用状态"), GroupStopState);
}

// Null when GetRule returns nothing or a rule of another type; withoutDetails and
// BeforeShowInputDialog allow for that.
TTAF071_Rule* TTAF071ExForm::rule() const { return dynamic_cast<TTAF071_Rule*>(GetRule()); }

// The rule only borrows the form's datasets, so the rows it works on are the very ones the right
// part edits. They belong to the form and must exist for as long as the rule uses them.
std::unique_ptr<TRule> TTAF071ExForm::CreateRule()
{
    auto r = std::make_unique<TTAF071_Rule>(DataModule()->DBConn, Descriptor(), &datasetMaster, &datasetResult);
    r->Addresses = &DataSetTBD030;
    r->Departments = &DataSetTAD003;
    r->Persons = &DataSetTAD007;
    return r;
}

QStringList TTAF071ExForm::GetRefreshCodes() const
{
    return {QStringLiteral("TAF071"), QStringLiteral("TAF071_2"), QStringLiteral("TAF071_3"), QStringLiteral("TAF071_5"),
            QStringLiteral("VAF120"), QStringLiteral("VAF120_WLDW")};
}

bool TTAF071ExForm::RightPartShown() const { return panRight && !panRight->isHidden(); }

// Changes panel and button caption together, so the caption names what the next click does.
void TTAF071ExForm::setRightPart(bool shown)
{
    panRight->setVisible(shown);
    btnVisibleInfo->setText(shown ? QStringLiteral("隐藏其他信息") : QStringLiteral("展开其他信息(外部单位地址、部门、人员)"));
}

void TTAF071ExForm::ActVisbleInfoExecute() { setRightPart(!RightPartShown()); }

// Relies on OpenEmptyUnitRows to leave each dataset on a new row that can be written; each of
// these rows is then marked as the contact row.
void TTAF071ExForm::openEmptyDetails()
{
    TADODataSet* const sets[] = {&DataSetTBD030, &DataSetTAD003, &DataSetTAD007};
    OpenEmptyUnitRows(DataModule()->DBConn, sets);
    for (TADODataSet* ds : sets) ds->FieldByName(QStringLiteral("ContactMark")).SetValue(Variant(true));
}

// May be called again for another unit: each dataset is closed and its filter removed before the
// new statement is set. Afterwards each is on a row in insert or edit state, ready for the bound
// edits.
void TTAF071ExForm::LoadDetails(const QString& unitNo, bool marking)
{
    TADODataSet* sets[] = {&DataSetTBD030, &DataSetTAD003, &DataSetTAD007};
    for (int i = 0; i < 3; ++i) {
        TADODataSet& ds = *sets[i];
        ds.Close();
        ds.SetFiltered(false);
        ds.SetFilter(QString());
        ds.SetConnection(&DataModule()->DBConn);
        // Batch locking keeps changes in the client until they are sent as a batch, which is what
        // lets DoCancel discard them with CancelBatch.
        ds.SetLockType(ltBatchOptimistic);
        // Only table and column names from the constant arrays are put into the text; the unit
        // number is passed as a parameter.
        ds.SetCommandText(QStringLiteral("SELECT * FROM %1 WHERE %2 = :Unit ORDER BY ID")
                              .arg(QLatin1String(UnitRowTables[i]), QLatin1String(OwnerFields[i])));
        ds.Parameters().ParamByName(QStringLiteral("Unit")).Value = Variant(unitNo);
        ds.Open();
        if (ds.IsEmpty()) {
            ds.Append();
            if (marking) ds.FieldByName(QStringLiteral("ContactMark")).SetValue(Variant(true));
        } else {
            // The contact row, else the first.
            ds.First();
            while (!ds.Eof() && !ds.FieldByName(QStringLiteral("ContactMark")).AsBoolean()) ds.Next();
            // Reaching the end means no row is marked. With rows 1, 2, 3 and the mark on 2 the
            // loop stops at 2; with no mark it runs out and row 1 is taken.
            if (ds.Eof()) ds.First();
            ds.Edit();
        }
    }
}

void TTAF071ExForm::InitNewRecord()
{
    TvqBaseCustomizeTableForm::InitNewRecord();
    // The start date comes from the server, so a wrong clock on the workstation does not affect
    // it; only the day is used.
    const QDate today = GetServerDateTime(&DataModule()->DBConn).date();
    // Runs after the base has set up the record, so these values override its own. Fields missing
    // from the dataset are skipped.
    for (const auto& [field, value] : std::initializer_list<std::pair<const char*, Variant>>{
             {"StopUseState", Variant(true)}, {"AutoVerifyMark", Variant(true)}, {"CAUnitTypeNo", Variant(3)},
             {"Start1Dt", Variant(DateTime::fromDate(today.year(), today.month(), today.day()))}})
        if (TField* f = datasetMaster.FindField(QLatin1String(field))) f->SetValue(value);
    openEmptyDetails();
}

// Called for each dataset that opens, hence the checks by address. A fallback caption is set only
// where the label still equals the field name, so a caption from the dictionary wins.
void TTAF071ExForm::DataSetOpened(TDataSet& dataSet)
{
    TvqBaseCustomizeTableForm::DataSetOpened(dataSet);
    if (&dataSet == &datasetMaster || &dataSet == &datasetResult) {
        SetDisplayLabels(dataSet, QStringLiteral("VAF071"));
        // The dictionary has no caption for the two lookups, nor for the name the list's statement makes up.
        for (const auto& [field, label] : {std::pair{"CAUnitTypeNo", "单位类型"}, std::pair{"ExteriorUnitAreaNo", "所在地域"},
                                           std::pair{"CAUnitCodeNm", "单位名称(编码)"}})
            if (TField* f = dataSet.FindField(QLatin1String(field)); f && f->DisplayLabel() == f->FieldName())
                f->SetDisplayLabel(QString::fromUtf8(label));
    }
    if (&dataSet == &datasetResult) {
        if (TField* f = datasetResult.FindField(QStringLiteral("CAUnitTypeName"))) f->SetVisible(false);
    }
}

void TTAF071ExForm::FormShow()
{
    // The class columns go in before the list first opens.
    if (!m_classColumnsMade && !datasetResult.Active() && DataModule()) {
        m_classColumns.LoadLinks(DataModule()->DBConn);
        m_classColumns.CreateColumns(DataModule()->DBConn);
        m_classColumnsMade = true;
    }
    TvqBaseCustomizeTableForm::FormShow();
    // If the columns could not be made above, because the list was already open or there was no
    // data module yet, they are made now by closing and reopening the list.
    if (!m_classColumnsMade) RebuildClassColumns();
    else if (!datasetResult.Active()) Query(QStringLiteral("1=1"));
    // Comes last because it needs the connection, and because RebuildUnitSet reads checked nodes
    // only for an open list.
    EvaluateSwitches();
}

// Adds to the base condition, which is why the pieces start with AND. Despite the field's name,
// StopUseState 1 means in use and 0 stopped; index 0 adds nothing.
TSqlCondition TTAF071ExForm::GetQueryCondition() const
{
    TSqlCondition c = TvqBaseCustomizeTableForm::GetQueryCondition();
    if (GroupStopState && GroupStopState->currentIndex() == 1) c.sql(QStringLiteral(" AND StopUseState = 1"));
    if (GroupStopState && GroupStopState->currentIndex() == 2) c.sql(QStringLiteral(" AND StopUseState = 0"));
    return c;
}

// The right part is folded before the base starts the new record, so each new unit begins with the
// short panel.
void TTAF071ExForm::DoAppend()
{
    setRightPart(false);
    TvqBaseCustomizeTableForm::DoAppend();
}

void TTAF071ExForm::BeforeShowInputDialog()
{
    TvqBaseCustomizeTableForm::BeforeShowInputDialog();
    const bool editing = FormState == FormStates::Edit;
    // A new unit already got its empty rows from InitNewRecord; loading here would replace them.
    if (FormState == FormStates::Append) return;
    // While editing, the master record is the one on the panel; in other states the unit is taken
    // from the list's current row.
    const QString unit = fieldText(editing ? datasetMaster : datasetResult, QStringLiteral("CAUnitNo"));
    // Noted before the user can type, so that the rule knows the name the unit had before the
    // edit.
    if (editing)
        if (TTAF071_Rule* r = rule()) r->OldName = fieldText(datasetMaster, QStringLiteral("CAUnitNm"));
    // Only an edit marks a missing row as the contact row; when merely viewing, the blank row
    // stays unmarked.
    LoadDetails(unit, editing);
}

void TTAF071ExForm::DoEdit()
{
    TvqBaseCustomizeTableForm::DoEdit();
}

void TTAF071ExForm::DoCancel()
{
    TvqBaseCustomizeTableForm::DoCancel();
    // Tested after the base has run: if the form is still appending or editing, the cancel did not
    // take effect and the pending rows must be kept.
    if (FormState != FormStates::Append && FormState != FormStates::Edit)
        for (TADODataSet* ds : {&DataSetTBD030, &DataSetTAD003, &DataSetTAD007})
            if (ds->Active()) ds->CancelBatch();
}

// The flag is reset on both paths and the exception passed on; if it stayed set, a later save
// would leave out the address, department and person rows. It is reset to false, not to its former
// value, so calls must not be nested.
void TTAF071ExForm::withoutDetails(const std::function<void()>& work)
{
    TTAF071_Rule* r = rule();
    if (r) r->SkipDetails = true;
    try {
        work();
    } catch (...) {
        if (r) r->SkipDetails = false;
        throw;
    }
    if (r) r->SkipDetails = false;
}

// The qualified call inside the lambda goes straight to the base version; an unqualified one would
// come back here without end.
void TTAF071ExForm::SetStartUse()
{
    withoutDetails([this] { TvqBaseCustomizeTableForm::SetStartUse(); });
}

void TTAF071ExForm::SetStopUse()
{
    withoutDetails([this] { TvqBaseCustomizeTableForm::SetStopUse(); });
}

} // namespace orvia::modules::customers
