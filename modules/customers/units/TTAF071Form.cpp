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
#include "modules/customers/information/TCustomerInfoWindow.h"
#include "modules/customers/information/TExteriorUnitDynamicControl.h"
#include "modules/customers/units/TTAF071Rule.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/DBControls.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace orvia::modules::customers {

namespace {

const QString UnitObjectKind = QStringLiteral("TAF071");
constexpr int ViewOthersHandle = 104;

constexpr RowEdit AddressEdits[] = {{"ExteriorUnitAddress", "地址"}, {"MailNo", "邮编"},
                                      {"IfReceiveGoodsAddress", "收货否", true}, {"IfReceiveInvAddress", "收票否", true}};
constexpr RowEdit DepartmentEdits[] = {{"CustDeptName", "名称"}};
constexpr RowEdit PersonEdits[] = {{"Name", "姓名"},         {"OfficeTELNo", "联系电话"},
                                     {"MobileNo", "手机"},     {"CustManDuty", "职务"},
                                     {"IfReceiveGoodsMan", "收货否", true}, {"IfReceiveInvMan", "收票否", true}};
// The views that label the first rows' fields.
constexpr const char* RowViews[] = {"VBD030", "VAD003", "VAD007"};

QComboBox* choiceBox(QWidget* parent, const char* name)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(QLatin1String(name));
    box->addItems({QStringLiteral("全部"), QStringLiteral("是"), QStringLiteral("否")});
    return box;
}

// The employees an "in" list names: explicit numbers and the staff of departments.
struct EmployeeSet {
    QStringList employees;
    QStringList departments;
    bool isSet = false;
};

void appendIn(TSqlCondition& c, const QString& column, const EmployeeSet& e)
{
    c.sql(QStringLiteral("(") + column + QStringLiteral(" IN (SELECT EmpNo FROM TAF074 WHERE StopUseState = 1 AND ("));
    bool any = false;
    if (!e.employees.isEmpty()) {
        c.sql(QStringLiteral("EmpNo IN ")).valueList(e.employees);
        any = true;
    }
    if (!e.departments.isEmpty()) {
        c.sql(QString::fromLatin1(any ? " OR " : "") +
              QStringLiteral("EmpNo IN (SELECT EmpNo FROM TAF183 WHERE StopUseState = 1 AND DeptNo IN "))
            .valueList(e.departments)
            .sql(QStringLiteral(")"));
        any = true;
    }
    if (!any) c.sql(QStringLiteral("1=0"));
    c.sql(QStringLiteral(")))"));
}

void appendRelatedIn(TSqlCondition& c, const EmployeeSet& e)
{
    c.sql(QStringLiteral("CAUnitNo IN (SELECT CustNo FROM TAD006 WHERE "));
    appendIn(c, QStringLiteral("EmpNo"), e);
    c.sql(QStringLiteral(")"));
}

} // namespace

TBillFormDescriptor TTAF071Form::Describe()
{
    TBillFormDescriptor d;
    d.BillKind = d.SequenceKey = UnitObjectKind;
    d.KeyField = d.BillNoField = QStringLiteral("CAUnitNo");
    d.Master = {QStringLiteral("TAF071"), QStringLiteral("SELECT * FROM TAF071"),
                QStringLiteral("CAUnitNo,CAUnitNm,CAUnitCode,ChsCode,Start1Dt,CAUnitTypeNo,StopUseDt,StopUseState,AutoVerifyMark,"
                               "AccountDt,ManageManNo,TaxNo,Memo,ExteriorUnitNetAddress,ExteriorUnitAreaNo"),
                QStringLiteral("CAUnitNo")};
    d.Result = {QStringLiteral("VAF071_01"), QStringLiteral("SELECT * FROM VAF071_01"), {}, QStringLiteral("CAUnitNm")};
    d.Lookups = {{QStringLiteral("CAUnitTypeNo"), QStringLiteral("TAS020")},
                 {QStringLiteral("ExteriorUnitAreaNo"), QStringLiteral("TAD004")},
                 {QStringLiteral("ManageManNo"), QStringLiteral("TAF074")}};
    return d;
}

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
    datasetResult.AfterScroll.add([this](TDataSet&) {
        refreshEditAction();
        if (m_info) m_info->FollowList();
    });
}

TTAF071Form::~TTAF071Form() = default;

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
    for (const char* hidden : {"CAUnitTypeNo", "CreditSumLimit"}) {
        if (QWidget* w = MasterControl(QLatin1String(hidden))) w->setVisible(false);
        if (QLabel* l = MasterLabel(QLatin1String(hidden))) l->setVisible(false);
    }

    PageControl2 = new QTabWidget(panel);
    PageControl2->setObjectName(QStringLiteral("PageControl2"));
    TabSheet2 = new QWidget(PageControl2);
    TabSheet2->setObjectName(QStringLiteral("TabSheet2"));
    auto* other = new QFormLayout(TabSheet2);
    m_addressSource.setDataSet(&DataSetTBD030);
    m_departmentSource.setDataSet(&DataSetTAD003);
    m_personSource.setDataSet(&DataSetTAD007);
    AddRowEdits(*other, TabSheet2, m_addressSource, AddressEdits, "edtTBD030");
    AddRowEdits(*other, TabSheet2, m_departmentSource, DepartmentEdits, "edtTAD003");
    AddRowEdits(*other, TabSheet2, m_personSource, PersonEdits, "edtTAD007");
    PageControl2->addTab(TabSheet2, QStringLiteral("其它"));
    TabSheetMessage = new QWidget(PageControl2);
    TabSheetMessage->setObjectName(QStringLiteral("TabSheetMessage"));
    new QVBoxLayout(TabSheetMessage);
    PageControl2->addTab(TabSheetMessage, QStringLiteral("外部信息"));
    static_cast<QFormLayout*>(panel->layout())->addRow(PageControl2);
}

void TTAF071Form::makeConditionPanel()
{
    QFormLayout* form = AddConditionEdits(*this, {{"wwDBEdit9", "客户编码"}, {"wwDBEdit10", "客户助记码"}, {"wwDBEdit11", "客户名称"},
                                                  {"wwDBEdit18", "中文简称"}});
    QWidget* host = form->parentWidget();
    wwDBEdit9 = host->findChild<QLineEdit*>(QStringLiteral("wwDBEdit9"));
    wwDBEdit10 = host->findChild<QLineEdit*>(QStringLiteral("wwDBEdit10"));
    wwDBEdit11 = host->findChild<QLineEdit*>(QStringLiteral("wwDBEdit11"));
    wwDBEdit18 = host->findChild<QLineEdit*>(QStringLiteral("wwDBEdit18"));
    QServiceMark = choiceBox(host, "QServiceMark");
    form->addRow(QStringLiteral("服务客户"), QServiceMark);
    QSJMark = choiceBox(host, "QSJMark");
    form->addRow(QStringLiteral("商机客户"), QSJMark);
    DCustType = new TvqLookUpComboBox2(host);
    DCustType->setObjectName(QStringLiteral("DCustType"));
    DCustType->setDispatchCode(QStringLiteral("TAF072"));
    form->addRow(QStringLiteral("目标客户种类"), DCustType);
}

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
    if (auto* outer = qobject_cast<QVBoxLayout*>(ClientArea()->layout())) outer->insertWidget(1, strip);

    connect(TabControlMan, &QTabBar::currentChanged, this, [this, empLabel](int tab) {
        empLabel->setText(tab == 2 ? QStringLiteral("关联人:") : QStringLiteral("业务员:"));
    });
    connect(DeptNo, &TvqLookUpComboBox2::VQOnChange, this, [this] {
        if (FormState != FormStates::QueryInput) Requery();
    });
    connect(EmpNo, &TvqLookUpComboBox2::VQOnChange, this, [this] {
        if (FormState != FormStates::QueryInput) Requery();
    });
    connect(CAUnitNm, &QLineEdit::textChanged, this, [this](const QString& text) { ApplyNameFilter(text); });
    connect(QCustKindNo, &TvqLookUpComboBox2::VQOnChange, this, [this] { ApplyTargetKinds(); });
}

TTAF071Rule* TTAF071Form::rule() const { return dynamic_cast<TTAF071Rule*>(GetRule()); }

std::unique_ptr<TRule> TTAF071Form::CreateRule()
{
    auto r = std::make_unique<TTAF071Rule>(DataModule()->DBConn, Descriptor(), &datasetMaster, &datasetResult);
    r->Addresses = &DataSetTBD030;
    r->Departments = &DataSetTAD003;
    r->Persons = &DataSetTAD007;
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

QString TTAF071Form::OperatorEmpNo() const { return DataModule() ? DataModule()->LoginInfo.HandlerNo.trimmed() : QString(); }

bool TTAF071Form::CurrentUnitIsOwn() const
{
    if (!datasetResult.Active() || datasetResult.IsEmpty()) return false;
    const QString manager = fieldText(const_cast<TADODataSet&>(datasetResult), QStringLiteral("ManageManNo"));
    return !manager.isEmpty() && manager == OperatorEmpNo();
}

void TTAF071Form::FormShow()
{
    TvqBaseCustomizeTableForm::FormShow();
    if (m_firstShown) return;
    TvqDM* dm = DataModule();
    m_viewOthers = dm && dm->LoginInfo.LoginID == 1;
    if (!m_viewOthers && dm && dm->Permission) {
        const int object = dm->GetObjectNoOfBillKind(UnitObjectKind);
        if (object > 0) m_viewOthers = dm->Permission->RightsOn(object)->hasRight(ViewOthersHandle);
    }
    // Without the right the department box cannot widen the list.
    if (!m_viewOthers) {
        DeptNo->SetValue(QString());
        DeptNo->setEnabled(false);
    }
    // The information fields show only where the account set defines some.
    const bool withFields = dm && bills::openRows(dm->DBConn, QStringLiteral("SELECT COUNT(*) AS N FROM TDH001"))->Fields(0).AsInteger() > 0;
    PageControl2->setTabVisible(PageControl2->indexOf(TabSheetMessage), withFields);
    if (TAction* edit = Action(QStringLiteral("actEdit"))) m_editRight = edit->isVisible();
    m_firstShown = true;
    Requery();
}

void TTAF071Form::Requery()
{
    if (!m_firstShown) return;
    const Variant key = datasetResult.Active() && !datasetResult.IsEmpty() ? Variant(fieldText(datasetResult, QStringLiteral("CAUnitNo"))) : Variant();
    datasetResult.SetConnection(&DataModule()->DBConn);
    GetRule()->Query(GetQueryCondition(), false, true);
    if (!key.isNull()) datasetResult.Locate(GetKeyFieldName(), key);
    LoadCurrentBill();
    SetState(datasetResult.IsEmpty() ? FormStates::NoBill : FormStates::Browse);
    ShowRecordCount();
    refreshEditAction();
    if (m_info) m_info->RefreshChildFormActions();
}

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

TSqlCondition TTAF071Form::GetQueryCondition() const
{
    TSqlCondition c;
    c.sql(m_firstShown ? QStringLiteral("1=1") : QStringLiteral("1=2"));
    const auto like = [&c](const char* field, const QLineEdit* edit) {
        if (!edit || edit->text().trimmed().isEmpty()) return;
        c.sql(QStringLiteral(" and %1 like ").arg(QLatin1String(field)))
            .value(Variant(LikeContainsPattern(edit->text().trimmed())))
            .sql(QStringLiteral(" ESCAPE '\\'"));
    };
    like("CAUnitNo", wwDBEdit9);
    like("CAUnitCode", wwDBEdit10);
    like("CAUnitNm", wwDBEdit11);
    like("ChsCode", wwDBEdit18);
    if (QServiceMark->currentIndex() == 1) c.sql(QStringLiteral(" and ServiceMark=1 "));
    if (QServiceMark->currentIndex() == 2) c.sql(QStringLiteral(" and (ServiceMark=0 or ServiceMark is null) "));
    if (QSJMark->currentIndex() > 0)
        c.sql(QStringLiteral(" and CAUnitNo %1 (select DISTINCT ExteriorUnitNo from TDF005 WHERE ProjTypeNo='A' "
                             "AND ExteriorUnitNo IS NOT NULL) ")
                  .arg(QLatin1String(QSJMark->currentIndex() == 1 ? "in" : "not in")));
    c.sql(QStringLiteral(" and CAUnitTypeNo = 1"));
    appendManagerCondition(c);
    return c;
}

void TTAF071Form::appendManagerCondition(TSqlCondition& c) const
{
    const int tab = TabControlMan->currentIndex();
    const QString chosen = EmpNo->Value().trimmed();
    const QString me = OperatorEmpNo();
    if (!chosen.isEmpty() && chosen != u"-1") {
        const auto related = [&] { c.sql(QStringLiteral("CAUnitNo IN (SELECT CustNo FROM TAD006 WHERE EmpNo = ")).value(Variant(chosen)).sql(QStringLiteral(")")); };
        if (tab == 2) {
            c.sql(QStringLiteral(" AND "));
            related();
            return;
        }
        c.sql(QStringLiteral(" AND (ManageManNo = ")).value(Variant(chosen));
        if (tab == 0) {
            c.sql(QStringLiteral(" OR "));
            related();
        }
        c.sql(QStringLiteral(")"));
        return;
    }
    if (chosen == u"-1") {
        if (tab == 2) c.sql(QStringLiteral(" AND CAUnitNo NOT IN (SELECT DISTINCT CustNo FROM TAD006 WHERE CustNo IS NOT NULL)"));
        return;
    }
    // No employee chosen: the operator's reach.
    EmployeeSet reach;
    bool limited = false;
    if (!m_viewOthers) {
        reach = {{me}, {}, true};
    } else if (TvqDM* dm = DataModule(); dm && dm->Permission && dm->LoginInfo.LoginID != 1) {
        const int object = dm->GetObjectNoOfBillKind(UnitObjectKind);
        const QStringList emps = keyList(dm->Permission->GetEmptListText(object, ViewOthersHandle));
        const QStringList depts = keyList(dm->Permission->GetDeptListText(object, ViewOthersHandle));
        if (!emps.isEmpty() || !depts.isEmpty()) {
            limited = true;
            reach = {emps, depts, true};
            reach.employees << me;
        }
    }
    const QString dept = DeptNo->Value().trimmed();
    if (m_viewOthers && !limited && !dept.isEmpty()) reach = {{}, {dept}, true};
    if (!reach.isSet) {
        if (tab == 1) c.sql(QStringLiteral(" AND ManageManNo is not null and ManageManNo <> ''"));
        return;
    }
    if (tab == 0) {
        c.sql(QStringLiteral(" AND ("));
        appendIn(c, QStringLiteral("ManageManNo"), reach);
        c.sql(QStringLiteral(" OR "));
        appendRelatedIn(c, reach);
        c.sql(QStringLiteral(")"));
    } else if (tab == 1) {
        c.sql(QStringLiteral(" AND "));
        appendIn(c, QStringLiteral("ManageManNo"), reach);
    } else {
        c.sql(QStringLiteral(" AND ("));
        appendRelatedIn(c, reach);
        // A department chosen by an operator who sees everyone: the units nobody is related to as well.
        if (m_viewOthers && !limited) c.sql(QStringLiteral(" OR CAUnitNo NOT IN (SELECT CustNo FROM TAD006 WHERE CustNo IS NOT NULL)"));
        c.sql(QStringLiteral(")"));
    }
}

void TTAF071Form::ApplyResultFilter()
{
    TvqBaseCustomizeTableForm::ApplyResultFilter();
    if (!m_filterHooked) {
        datasetResult.OnFilterRecord.add([this](TDataSet& row, bool& accept) {
            if (accept) accept = passesFilters(row);
        });
        m_filterHooked = true;
    }
    const bool own = !m_nameFilter.isEmpty() || !m_kindUnits.isEmpty();
    if (own && !datasetResult.Filtered()) datasetResult.SetFiltered(true);
}

bool TTAF071Form::passesFilters(TDataSet& row) const
{
    if (!m_nameFilter.isEmpty() && !fieldText(row, QStringLiteral("CAUnitNm")).contains(m_nameFilter, Qt::CaseInsensitive) &&
        !fieldText(row, QStringLiteral("CAUnitCode")).contains(m_nameFilter, Qt::CaseInsensitive))
        return false;
    if (!m_kindUnits.isEmpty() && !m_kindUnits.contains(u',' + fieldText(row, QStringLiteral("CAUnitNo")) + u','))
        return false;
    return true;
}

void TTAF071Form::ApplyNameFilter(const QString& text)
{
    m_nameFilter = text.trimmed();
    if (CAUnitNm->text() != text) {
        const QSignalBlocker quiet(CAUnitNm);
        CAUnitNm->setText(text);
    }
    if (m_info) m_info->SetNameFilter(text);
    if (!datasetResult.Active()) return;
    ApplyResultFilter();
    RefreshFilterState();
}

void TTAF071Form::ApplyTargetKinds()
{
    m_kindUnits.clear();
    QStringList kinds;
    const QString v = QCustKindNo->Value();
    kinds = v == TvqLookUpComboBox2::MultiChoiceKey ? QCustKindNo->ChosenKeys() : keyList(v);
    if (!kinds.isEmpty() && DataModule()) {
        bills::SqlArgs args;
        const QString in = inList(kinds, args);
        auto units = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT CAUnitNo FROM TAF073 WHERE DCustKindNo IN (%1)").arg(in), args);
        m_kindUnits = QStringLiteral(",");
        for (units->First(); !units->Eof(); units->Next()) m_kindUnits += fieldText(*units, QStringLiteral("CAUnitNo")) + u',';
    }
    if (!datasetResult.Active()) return;
    ApplyResultFilter();
    RefreshFilterState();
}

void TTAF071Form::ShowRecordCount()
{
    TvqBaseCustomizeTableForm::ShowRecordCount();
    if (QLabel* count = LabCount(); count && datasetResult.Active())
        count->setText(QStringLiteral("客户数：%1 ").arg(datasetResult.RecordCount()));
}

void TTAF071Form::SetFormState(uint8_t state)
{
    TvqBaseCustomizeTableForm::SetFormState(state);
    // The first address, department and person are entered with a new customer only.
    if (PageControl2) PageControl2->setTabVisible(PageControl2->indexOf(TabSheet2), FormState == FormStates::Append);
}

void TTAF071Form::DataSetOpened(TDataSet& dataSet)
{
    TvqBaseCustomizeTableForm::DataSetOpened(dataSet);
    if (&dataSet != &datasetMaster && &dataSet != &datasetResult) return;
    SetDisplayLabels(dataSet, QStringLiteral("VAF071"));
    if (TField* f = dataSet.FindField(QStringLiteral("RelevancyNo"))) f->SetDisplayLabel(QStringLiteral("关联号"));
    if (&dataSet == &datasetResult)
        for (const char* hidden : {"CAUnitTypeName", "DCustKindNo"})
            if (TField* f = datasetResult.FindField(QLatin1String(hidden))) f->SetVisible(false);
}

void TTAF071Form::openEmptyDetails()
{
    TADODataSet* const sets[] = {&DataSetTBD030, &DataSetTAD003, &DataSetTAD007};
    OpenEmptyUnitRows(DataModule()->DBConn, sets);
    // A refusal names the field as the page shows it.
    const std::span<const RowEdit> edits[] = {AddressEdits, DepartmentEdits, PersonEdits};
    for (int i = 0; i < 3; ++i) {
        SetDisplayLabels(*sets[i], QLatin1String(RowViews[i]));
        for (const RowEdit& e : edits[i])
            if (TField* f = sets[i]->FindField(QLatin1String(e.field)); f && f->DisplayLabel() == f->FieldName())
                f->SetDisplayLabel(QString::fromUtf8(e.caption));
    }
    for (const char* flag : {"IfReceiveGoodsAddress", "IfReceiveInvAddress"}) DataSetTBD030.FieldByName(QLatin1String(flag)).SetValue(Variant(false));
}

void TTAF071Form::InitNewRecord()
{
    TvqBaseCustomizeTableForm::InitNewRecord();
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

void TTAF071Form::loadEntryValues(const QString& unitNo)
{
    if (!EntryValues || !PageControl2->isTabVisible(PageControl2->indexOf(TabSheetMessage))) return;
    EntryValues->OwnerNo = unitNo;
    EntryValues->ShowValues(false, 1);
}

void TTAF071Form::DoAppend()
{
    TvqBaseCustomizeTableForm::DoAppend();
    loadEntryValues(QString());
    PageControl2->setCurrentWidget(TabSheet2);
}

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
    if (FormState != FormStates::Edit) return;
    // The details stay out of a modify: they are kept on their own pages.
    for (TADODataSet* ds : {&DataSetTBD030, &DataSetTAD003, &DataSetTAD007}) ds->Close();
    const QString unit = fieldText(datasetMaster, QStringLiteral("CAUnitNo"));
    loadEntryValues(unit);
    if (TTAF071Rule* r = rule()) r->OldName = fieldText(datasetMaster, QStringLiteral("CAUnitNm"));
}

void TTAF071Form::DoCancel()
{
    TvqBaseCustomizeTableForm::DoCancel();
    if (FormState != FormStates::Append && FormState != FormStates::Edit)
        for (TADODataSet* ds : {&DataSetTBD030, &DataSetTAD003, &DataSetTAD007})
            if (ds->Active()) ds->CancelBatch();
}

void TTAF071Form::ActionManagerExecute()
{
    if (!datasetResult.Active() || datasetResult.IsEmpty()) return;
    if (!m_info) m_info = new TCustomerInfoWindow(*this);
    m_info->Open();
}

} // namespace orvia::modules::customers
