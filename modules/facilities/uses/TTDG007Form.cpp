/*
 * Runs a bill form over use bills: the master rows come from TDG007 and the detail rows, one per
 * lent use number, from TDG006. Describe supplies tables, lookups and columns to the base form,
 * while the constructor adds the registration menu, the query panel and the refresh handler.
 * Registering and editing through the menu hand over to a modal dialog, after which the list is
 * read again. Returns take another path: facilities are resolved to use numbers, and all of them
 * go to a stored procedure inside one operation scope. Both the dialog edit and the returns work
 * on the current row of the result list.
 */
#include "modules/facilities/uses/TTDG007Form.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/rights/TOperationScope.h"
#include "framework/forms/queryinput/ResultDetailDescription.h"
#include "modules/facilities/ShownFields.h"
#include "modules/facilities/uses/TTDG003_10Form.h"
#include "modules/facilities/uses/TTDG007Rule.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/Edits.h"
#include "platform/ui/grid/GridColumnAutoFit.h"
#include "platform/ui/MessageBox.h"

#include <QLineEdit>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

#include <tuple>

namespace orvia::modules::facilities {

namespace {

QString field(const char* name) { return QString::fromLatin1(name); }

} // namespace

// Static because the constructor passes its result to the base class before any member of this
// form exists. It must therefore not depend on instance state.
TBillFormDescriptor TTDG007Form::Describe()
{
    TBillFormDescriptor d;
    // The same kind is written into new master and detail rows and names the operation scope of a
    // return, so all of these take it from the rule.
    d.BillKind = TTDG007Rule::Kind();
    d.KeyField = field("ID");
    d.BillNoField = field("BlNo");
    d.Master = {field("TDG007"), QStringLiteral("SELECT * FROM TDG007"), QStringLiteral("BlNo,BlKindNo,RegManNo,RegDt,Memo"), field("BlNo")};
    d.Detail = {field("TDG006"), QStringLiteral("SELECT * FROM TDG006"),
                QStringLiteral("BlNo,BlKindNo,UsedManNo,UsedNoNo,UsedState,StartDtTime,EndDtTime"), field("ID")};
    // The outer join keeps a bill in the list when its registrar has no row in TAF074; RegManNm is
    // then null. An inner join would drop that bill.
    d.Result = {field("TDG007"),
                QStringLiteral("SELECT B.*, E.EmpNm AS RegManNm FROM TDG007 B LEFT OUTER JOIN TAF074 E ON E.EmpNo = B.RegManNo"), {},
                field("BlNo")};
    d.Lookups = {{field("RegManNo"), field("TAF074")}, {field("UsedManNo"), field("TAF074")}, {field("UsedNoNo"), field("TDG005")},
                 {field("UsedState"), field("TDG006_1")}};
    d.MasterEdits = {{field("BlNo"), QStringLiteral("单据号:"), true},
                     {field("RegManNo"), QStringLiteral("登记人:"), true},
                     {field("RegDt"), QStringLiteral("登记日期:"), true},
                     {field("Memo"), QStringLiteral("备 注:")}};
    d.DetailColumns = {{field("UsedManNo"), 120, TCellEditorKind::Auto, false, false, QStringLiteral("使用人")},
                       {field("UsedNoNo"), 200, TCellEditorKind::Auto, false, false, QStringLiteral("设施/使用号")},
                       {field("StartDtTime"), 100, TCellEditorKind::Date, false, false, QStringLiteral("借出日期")},
                       {field("EndDtTime"), 100, TCellEditorKind::Date, false, false, QStringLiteral("还入日期")},
                       {field("UsedState"), 80, TCellEditorKind::Auto, true, false, QStringLiteral("使用状态")}};
    d.Rule = RuleOf<TTDG007Rule>();
    return d;
}

TTDG007Form::TTDG007Form(QWidget* parent) : TvqQueryInputForm(Describe(), parent)
{
    setObjectName(QStringLiteral("TDG007Form"));
    setWindowTitle(QStringLiteral("设施使用登记单"));
    // A new row is lent from the first of the server's month.
    m_lineNew = datasetDetail.OnNewRecord.connect([this](TDataSet& rows) {
        // The server's date decides the month, not the workstation's clock. For a server date of
        // 17 May the row starts on 1 May.
        const QDate today = GetServerDateTime(DataModule() ? &DataModule()->DBConn : nullptr).date();
        rows.FieldByName(field("StartDtTime")).SetValue(Variant(DateTime::fromQDate(QDate(today.year(), today.month(), 1))));
        // State 1 is also what ReturnUses filters on when it looks for the latest lending day, so
        // the two must stay in step.
        rows.FieldByName(field("UsedState")).SetValue(Variant(1));
        rows.FieldByName(field("BlKindNo")).SetValue(Variant(TTDG007Rule::Kind()));
    });
    // The registrations, made and changed in the use registration dialog.
    auto* registering = new QToolButton(this);
    registering->setObjectName(QStringLiteral("btnRegister"));
    registering->setText(QStringLiteral("使用登记"));
    registering->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(registering);
    // The numbers are passed on as the dialog's Mode values (OneToOne 1, OneToMul 2, MulToMul 3)
    // and must match that enum. Only the first entry spells out std::tuple: it fixes the element
    // type to which the other braced entries convert.
    for (const auto& [mode, name, caption] : {std::tuple{1, "ActOneToOne", "一人一设施"}, {2, "ActOneToMul", "一人多设施"}, {3, "ActMulToMul", "多人多设施"}}) {
        QAction* a = menu->addAction(QString::fromUtf8(caption));
        a->setObjectName(QString::fromLatin1(name));
        // The mode is copied into the handler, because the loop variable is gone by the time the
        // operator picks an entry.
        connect(a, &QAction::triggered, this, [this, m = mode] { Register(m); });
    }
    QAction* edit = menu->addAction(QStringLiteral("修改登记"));
    edit->setObjectName(QStringLiteral("actEditInDialog"));
    connect(edit, &QAction::triggered, this, [this] { EditInDialog(); });
    registering->setMenu(menu);
    ToolBar()->addWidget(registering);
    // GetStartCondition and the header's panel accessors use this object without a null check, so
    // it has to exist before the form is shown or queried.
    m_query = std::make_unique<FacilityBillQuery>(
        *panQuery(), FacilityBillQuery::Sources{"SELECT BlNo FROM VDG006 WHERE EstablishmentName LIKE :Name"});
    // "刷新" reads the uses under the list again as well.
    if (TAction* refresh = Action(QStringLiteral("ActRefresh")))
        refresh->OnExecute = [this](TAction*) {
            // The handler is assigned to the action, so the list refresh is called here
            // explicitly. The uses follow it, since they belong to whichever bill is current once
            // the list is read. Without a rule or a data module only the list is refreshed.
            Refresh();
            if (TRule* rule = GetRule(); rule && DataModule()) rule->QueryResultDetail();
        };
}

// Extends the base rule with a second, read-only set of rows for the area under the list. A null
// rule from the base is passed through unchanged.
std::unique_ptr<TRule> TTDG007Form::CreateRule()
{
    std::unique_ptr<TRule> rule = TvqQueryInputForm::CreateRule();
    // Under the list: the listed bill's uses with their facilities and users, read, never written.
    TBillFormDescriptor uses = Descriptor();
    // Only this local copy of the descriptor is redirected to VDG006. The form's own descriptor
    // keeps TDG006 as the detail that is edited and saved.
    uses.Detail = {field("VDG006"), QStringLiteral("SELECT * FROM VDG006"), {}, field("BlNo")};
    if (rule) AddResultDetailDescription(*rule, uses, dataSetResultDetail, uses.Detail.SelectSQL);
    return rule;
}

TSqlCondition TTDG007Form::GetStartCondition() const { return m_query->Condition(); }

// Any dialog result other than mrOk leaves the list as it was. The mode goes to the dialog
// unchecked.
void TTDG007Form::Register(int mode)
{
    if (!DataModule()) return;
    TTDG003_10Form dialog(*DataModule(), this);
    dialog.SetRegMode(mode, QStringLiteral("new"));
    if ((runDialog ? runDialog(dialog) : dialog.ShowModal()) != mrOk) return;
    const QString bill = dialog.BlNo()->text().trimmed();
    // The condition 1=1 lists the bills without the panel's filter, which might exclude the new
    // one. Locate has to come afterwards, as it searches the rows just read.
    RunQuery(TSqlCondition().sql(QStringLiteral("1=1")), false, true);
    datasetResult.Locate(field("BlNo"), Variant(bill));
}

void TTDG007Form::EditInDialog()
{
    if (!DataModule() || !datasetResult.Active() || datasetResult.IsEmpty()) return;
    const QString bill = datasetResult.FieldByName(field("BlNo")).AsString().trimmed();
    TTDG003_10Form dialog(*DataModule(), this);
    // The bill number is set before SetRegMode, because the edit action loads the bill named
    // there.
    dialog.EditBlNo = bill;
    dialog.SetRegMode(TTDG003_10Form::ModeOfBill(DataModule()->DBConn, bill), QStringLiteral("edit"));
    if ((runDialog ? runDialog(dialog) : dialog.ShowModal()) != mrOk) return;
    ReloadCurrentBill();
}

void TTDG007Form::FormShow()
{
    TvqQueryInputForm::FormShow();
    // A form can be shown many times; the flag limits the unfiltered query to the first showing,
    // so a later one does not replace what the operator has queried since.
    if (m_shown) return;
    m_shown = true;
    RunQuery(TSqlCondition().sql(QStringLiteral("1=1")), false, true);
}

void TTDG007Form::InitNewRecord()
{
    TvqQueryInputForm::InitNewRecord();
    TvqDM* dm = DataModule();
    const QString me = dm ? dm->LoginInfo.HandlerNo.trimmed() : QString();
    datasetMaster.FieldByName(field("BlKindNo")).SetValue(Variant(TTDG007Rule::Kind()));
    // A login without a handler number gives a null registrar rather than an empty text.
    datasetMaster.FieldByName(field("RegManNo")).SetValue(me.isEmpty() ? Variant::null() : Variant(me));
    datasetMaster.FieldByName(field("RegDt")).SetValue(Variant(DateTime::fromQDate(GetServerDateTime(dm ? &dm->DBConn : nullptr).date())));
}

// Called for more than one dataset of the form, which are told apart by address. Fields are looked
// up with FindField and checked, so a dataset lacking one of them is simply left alone.
void TTDG007Form::DataSetOpened(TDataSet& dataSet)
{
    TvqQueryInputForm::DataSetOpened(dataSet);
    SetDisplayLabels(dataSet, &dataSet == &datasetMaster ? field("TDG007") : field("VDG006"));
    // The bill list shows its registrar's name.
    if (&dataSet == &datasetResult)
        for (const char* code : {"ID", "BlKindNo", "RegManNo"})
            if (TField* f = dataSet.FindField(field(code))) f->SetVisible(false);
    // The uses under the list: where and what, whose, from and to when, and their state.
    if (&dataSet == &dataSetResultDetail) {
        ShowFieldsInOrder(dataSet, {field("NamePath"), field("Name"), field("GH"), field("EmpNm"), field("StartDtTime"), field("EndDtTime"),
                                    field("UsedStateNm")});
        for (const char* day : {"StartDtTime", "EndDtTime"})
            if (TField* f = dataSet.FindField(field(day))) f->SetDisplayFormat(QStringLiteral("yyyy-mm-dd"));
    }
}

void TTDG007Form::InitGridAutoFit(TGridColumnAutoFit& fit)
{
    // Each entry pairs a grid column with its lookup table and repeats a pair from Describe's
    // Lookups. RegManNo is left out because it is a master edit, not a detail column.
    for (const char* entry : {"UsedManNo,TAF074", "UsedNoNo,TDG005", "UsedState,TDG006_1"}) fit.AddLookupField(QString::fromLatin1(entry));
}

// Checks come first, then one procedure call per number, then the reload. Every refusal passes
// through the local helper, which shows the text and also returns it, so a caller need not show it
// again.
QString TTDG007Form::ReturnUses(const QStringList& numbers, const QDate& on)
{
    const auto refuse = [this](const QString& text) {
        MessageBox(this, text, QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return text;
    };
    if (!datasetResult.Active() || datasetResult.IsEmpty() || !DataModule()) return refuse(QStringLiteral("没有可还入的单据！"));
    if (!on.isValid()) return refuse(QStringLiteral("请填选结束日期！"));
    const QString bill = datasetResult.FieldByName(field("BlNo")).AsString().trimmed();
    TADOConnection& connection = DataModule()->DBConn;
    // No use is returned before it was lent.
    auto lent = bills::openRows(connection, QStringLiteral("SELECT MAX(StartDtTime) FROM TDG006 WHERE BlNo = :No AND UsedState = 1"),
                                {{field("No"), Variant(bill)}});
    // The latest start among all open uses of the bill counts, not only those of the listed
    // numbers. With uses lent on 3 and 10 March, a return on 8 March is refused and one on 10
    // March is accepted. MAX over no open uses yields a null, which passes this check.
    if (!lent->IsEmpty() && !lent->Fields(0).IsNull() && lent->Fields(0).AsDateTime().date() > on)
        return refuse(QStringLiteral("结束日期不能小于开始日期！"));
    try {
        TOperationScope scope(connection, TOperation::OfBill(TTDG007Rule::Kind(), 203, {bill}));
        // An empty list makes no call and still ends in a commit and a reload.
        for (const QString& number : numbers)
            bills::callProcedure(connection, QStringLiteral("FacilityUse;1"),
                                 {{field("@Mode"), Variant(QStringLiteral("return"))},
                                  {field("@UsedNoNo"), Variant(number.trimmed())},
                                  {field("@OldUsedNoNo"), Variant(QString())},
                                  {field("@BlNo"), Variant(bill)},
                                  {field("@EndDt"), Variant(DateTime::fromQDate(on))}});
        // Reached only when the calls for all numbers went through; an exception from any of them
        // skips it and ends in the refusal below.
        scope.commit();
    } catch (const std::exception& e) {
        return refuse(QStringLiteral("保存数据失败！") + QString::fromUtf8(e.what()));
    }
    ReloadCurrentBill();
    return {};
}

// Turns facilities into their use numbers and leaves the day and bill checks to ReturnUses. A
// facility with numbers 1 and 2 and another with number 3 give one list of three, returned in a
// single scope.
QString TTDG007Form::ReturnFacilities(const QStringList& facilities, const QDate& on)
{
    // Checked here as well, because the connection is needed for the lookup before ReturnUses
    // makes its own check.
    if (!DataModule()) return QStringLiteral("没有可还入的单据！");
    QStringList numbers;
    for (const QString& facility : facilities) {
        auto rows = bills::openRows(DataModule()->DBConn,
                                    QStringLiteral("SELECT UsedNoNo FROM TDG005 WHERE EstablishmentNo = :No ORDER BY ListSn, UsedNoNo"),
                                    {{field("No"), Variant(facility.trimmed())}});
        for (rows->First(); !rows->Eof(); rows->Next()) numbers << rows->Fields(0).AsString().trimmed();
    }
    return ReturnUses(numbers, on);
}

} // namespace orvia::modules::facilities
