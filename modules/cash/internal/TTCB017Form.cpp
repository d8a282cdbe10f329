/*
 * Lists, enters and confirms settlement bills between two companies of the group. The bar above
 * the list and the query panel each build a condition on the view VCB017, and RefreshList runs the
 * bar's one once the form has been shown. Entry works on datasetMaster, whose change handlers
 * narrow the receiving companies and the other type. The confirmation steps start from the current
 * row of datasetResult: updateAffirmActions enables them by its state, and Affirm checks the
 * operator and the balance before handing the mode to the rule's SaveBill. The operator's company
 * and the total account's company are read in FormCreate, and the later checks depend on them.
 */
#include "modules/cash/internal/TTCB017Form.h"

#include "framework/common/TextSearchConditions.h"
#include "framework/controls/lookup/TvqDBLookUpComboBox2.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/AccountBalances.h"
#include "framework/data/datamodules/BillKindSettings.h"
#include "framework/data/datamodules/LookupRoutines.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/TConditionRows.h"
#include "framework/forms/TQueryConditionBuilder.h"
#include "framework/forms/rights/ControlComLeash.h"
#include "modules/cash/internal/TTCB017Rule.h"
#include "platform/core/BusinessClock.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/ui/Action.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/Edits.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WaitCursor.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSplitter>

namespace orvia::modules::cash {

namespace {

QString field(const char* name) { return QString::fromLatin1(name); }

// Ties a button's action to its step: the handle becomes the action's tag, and the mode is what
// Affirm passes on to SaveBill.
struct AffirmAction {
    const char* name;
    const char* caption;
    int handle, mode;
};
// Named as the operations' buttons are, so that the operator's handles show them.
constexpr AffirmAction AffirmActions[] = {{"ActCheck", "付款确认", 212, InternalSettlementModes::ConfirmPay},
                                          {"ActCancelCheck", "取消付款", 213, InternalSettlementModes::CancelPay},
                                          {"ActOk", "收款确认", 210, InternalSettlementModes::ConfirmReceipt},
                                          {"ActCancelOk", "取消收款", 211, InternalSettlementModes::CancelReceipt}};

// The confirmation states a side is listed by: "全部", "未确认", "已确认".
void addPayState(TSqlCondition& c, int chosen)
{
    // A bill with a confirmed receipt (END) counts as paid as well, so both MID and END are "已确认"
    // here. Choice 0 adds no condition.
    if (chosen == 1) c.sql(QStringLiteral(" AND BlProcStateNo <> 'MID' AND BlProcStateNo <> 'END'"));
    else if (chosen == 2) c.sql(QStringLiteral(" AND (BlProcStateNo = 'MID' OR BlProcStateNo = 'END')"));
}

void addGathState(TSqlCondition& c, int chosen)
{
    // Only END counts on the receiving side; a bill at MID is paid but still "未确认" here.
    if (chosen == 1) c.sql(QStringLiteral(" AND BlProcStateNo <> 'END'"));
    else if (chosen == 2) c.sql(QStringLiteral(" AND BlProcStateNo = 'END'"));
}

void addDays(TSqlCondition& c, const TDateEdit* from, const TDateEdit* to)
{
    // An empty edit passes an empty time, which leaves that end of the range open. With no text
    // built, no condition is added.
    const SqlCondition days = BuildDateRangeWhere(from->isEmpty() ? DateTime() : DateTime::fromQDate(from->date()),
                                                  to->isEmpty() ? DateTime() : DateTime::fromQDate(to->date()), QStringLiteral("RecTime"));
    if (!days.text.isEmpty()) c.statement(QStringLiteral(" AND ") + days.text, days.args);
}

// A typed bill number finds the bills that hold it, whatever else is chosen.
TSqlCondition numberCondition(const QString& typed)
{
    TSqlCondition c;
    // The ESCAPE clause lets a backslash in the pattern mark a percent sign or underscore as an
    // ordinary character.
    c.sql(QStringLiteral("BlNo LIKE ")).value(LikeContainsPattern(typed)).sql(QStringLiteral(" ESCAPE '\\'"));
    return c;
}

} // namespace

TBillFormDescriptor TTCB017Form::Describe()
{
    TBillFormDescriptor d;
    d.BillKind = QStringLiteral("TCB017");
    d.KeyField = field("ID");
    d.BillNoField = field("BlNo");
    d.Master = {QStringLiteral("TCB017"), QStringLiteral("SELECT * FROM TCB017"),
                QStringLiteral("BlKindNo,BlNo,PayComNo,GathComNo,GathPayTypeNo,OtherGathPayTypeNo,Sum,RecManNo,RecTime,BlProcStateNo,BlActStateNo,Memo"),
                {}};
    // The list comes from the view, which also supplies the company names PayComNm and GathComNm
    // that Affirm puts into its questions.
    d.Result = {QStringLiteral("VCB017"), QStringLiteral("SELECT * FROM VCB017"), {}, QStringLiteral("BlNo")};
    d.Lookups = {{field("PayComNo"), QStringLiteral("TAF022")},
                 {field("GathComNo"), QStringLiteral("TAF022")},
                 {field("GathPayTypeNo"), QStringLiteral("TAS025")},
                 {field("OtherGathPayTypeNo"), QStringLiteral("TAC008")},
                 {field("RecManNo"), QStringLiteral("TAF074")}};
    d.Rule = RuleOf<TTCB017Rule>();
    return d;
}

TTCB017Form::TTCB017Form(QWidget* parent) : TvqBaseCustomizeTableForm(Describe(), parent)
{
    setObjectName(QStringLiteral("TCB017Form"));
    setWindowTitle(QStringLiteral("内部结算单"));
    MasterEdit(field("BlNo"), QStringLiteral("单据号:"))->setEnabled(false);
    // The paying company is the bar's.
    TvqDBLookUpComboBox2* payer = MasterLookup(field("PayComNo"), QStringLiteral("TAF022"), QStringLiteral("付款公司:"));
    payer->setEnabled(false);
    MasterLookup(field("GathComNo"), QStringLiteral("TAF022"), QStringLiteral("收款公司:"));
    MasterLookup(field("GathPayTypeNo"), QStringLiteral("TAS025"), QStringLiteral("往来类型:"));
    MasterLookup(field("OtherGathPayTypeNo"), QStringLiteral("TAC008"), QStringLiteral("其他往来类型:"));
    MasterEdit(field("Sum"), QStringLiteral("金额:"));
    MasterEdit(field("Memo"), QStringLiteral("备注:"));
    MasterLookup(field("RecManNo"), QStringLiteral("TAF074"), QStringLiteral("制单人:"))->setEnabled(false);
    MasterEdit(field("RecTime"), QStringLiteral("制单时间:"))->setEnabled(false);
    buildQueryPanel();
    buildBar();
    for (const AffirmAction& a : AffirmActions) {
        TAction* action = Action(field(a.name));
        // An action the base already has is used again, and a new one is made only when there is
        // none. Either way its handler is set to Affirm below.
        if (!action) action = ActionList()->addAction(field(a.name), QString::fromUtf8(a.caption));
        action->setTag(a.handle);
        const int mode = a.mode;
        action->OnExecute = [this, mode](TAction*) { Affirm(mode); };
    }
}

void TTCB017Form::FormCreate()
{
    TvqBaseCustomizeTableForm::FormCreate();
    TvqDM* dm = DataModule();
    if (!dm) return;
    m_totalCom = GetTotalAccountComNo();
    auto own = bills::openRows(dm->DBConn, QStringLiteral("SELECT ComNo FROM VAF074 WHERE EmpNo = :Emp"),
                               {{QStringLiteral("Emp"), Variant(dm->LoginInfo.HandlerNo.trimmed())}});
    // Without a row the company stays empty: the bar gets no preset payer, and Affirm refuses any
    // step on a bill whose side names a company, except for login 1.
    if (!own->IsEmpty()) m_operatorCom = own->Fields(0).AsString().trimmed();
}

void TTCB017Form::buildBar()
{
    // Right above the list and its input panel.
    auto* column = qobject_cast<QBoxLayout*>(ClientArea()->layout());
    auto* list = findChild<QSplitter*>(QStringLiteral("splitMain"));
    auto* bar = new QFrame(ClientArea());
    bar->setObjectName(QStringLiteral("PanFilter"));
    bar->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    new QHBoxLayout(bar);
    // The bar goes in at the splitter's own index, which pushes the list down by one place.
    if (column && list && column->indexOf(list) >= 0) column->insertWidget(column->indexOf(list), bar);
    TConditionRows rows(*bar);
    PayComNo1 = rows.Lookup("PayComNo1", "TAF022", "付款公司:");
    FKAffirmGroup = rows.Choice("FKAffirmGroup", "付款确认状态:", {{"全部", "0"}, {"未确认", "1"}, {"已确认", "2"}});
    SKAffirmGroup = rows.Choice("SKAffirmGroup", "收款确认状态:", {{"全部", "0"}, {"未确认", "1"}, {"已确认", "2"}});
    // Chosen before the signals are connected, so that it starts no refresh.
    SKAffirmGroup->setCurrentIndex(1);
    std::tie(DateFrom, DateTo) = rows.DateRange("DateFrom", "DateTo", "制单日期:");
    const QDate today = BusinessClock::currentDate();
    // One month back stays within the shorter month: from 31 May it gives 30 April.
    DateFrom->setDate(today.addMonths(-1));
    DateTo->setDate(today);
    ByDate = new QRadioButton(QStringLiteral("按日期"), bar);
    ByDate->setObjectName(QStringLiteral("RQRadioByDate"));
    AllDays = new QRadioButton(QStringLiteral("全部"), bar);
    AllDays->setObjectName(QStringLiteral("RQRadioAll"));
    AllDays->setChecked(true);
    rows.Add(QString(), ByDate);
    rows.Add(QString(), AllDays);
    qobject_cast<QBoxLayout*>(bar->layout())->addStretch(1);
    const auto daysFollow = [this] {
        for (TDateEdit* day : {DateFrom, DateTo}) day->setEnabled(ByDate->isChecked());
    };
    // Run once by hand, since no toggle has happened yet and the day edits have to start disabled.
    daysFollow();
    connect(PayComNo1, &TvqLookUpComboBox2::VQOnChange, this, [this] { RefreshList(); });
    for (QComboBox* group : {FKAffirmGroup, SKAffirmGroup})
        connect(group, &QComboBox::currentIndexChanged, this, [this] {
            // Both sides confirmed: the bills of the days only.
            const bool done = FKAffirmGroup->currentIndex() == 2 && SKAffirmGroup->currentIndex() == 2;
            (done ? ByDate : AllDays)->setChecked(true);
            // Hiding both buttons holds the user to the range set above: by day while both sides
            // are confirmed, all days otherwise. Changing either group therefore also resets an
            // earlier choice of "按日期".
            ByDate->setVisible(!done);
            AllDays->setVisible(!done);
            // Needed even though the radio buttons refresh too: going from "全部" to "未确认" leaves
            // them unchanged, so they signal nothing.
            RefreshList();
        });
    // The two radio buttons exclude each other, so listening to this one covers both directions.
    connect(ByDate, &QRadioButton::toggled, this, [this, daysFollow] {
        daysFollow();
        RefreshList();
    });
    for (TDateEdit* day : {DateFrom, DateTo}) connect(day, &QDateEdit::editingFinished, this, [this] { RefreshList(); });
}

void TTCB017Form::buildQueryPanel()
{
    TConditionRows rows = QueryPanelRows();
    QBlNo = rows.Edit("QBlNo", "单据号:");
    QPayComNo = rows.Lookup("QPayComNo", "TAF022", "付款公司:");
    QGathComNo = rows.Lookup("QGathComNo", "TAF022", "收款公司:");
    QGathPayTypeNo = rows.Lookup("QGathPayTypeNo", "TAS025", "往来类型:");
    QOtherGathPayTypeNo = rows.Lookup("QOtherGathPayTypeNo", "TAC008", "其他往来类型:");
    QSumFrom = rows.Edit("QSumFrom", "金额:");
    QSumTo = rows.Edit("QSumTo", "至");
    for (QLineEdit* sum : {QSumFrom, QSumTo}) sum->setPlaceholderText(QStringLiteral("请输入数字"));
    QRecManNo = rows.Lookup("QRecManNo", "TAF074", "制单人:");
    std::tie(QRecTimeFrom, QRecTimeTo) = rows.DateRange("QRecTimeFrom", "QRecTimeTo", "制单时间:");
    QRecTimeTo->setDate(BusinessClock::currentDate());
    // The order of the entries matters, because the conditions are chosen by index: 1 is
    // unconfirmed and 2 confirmed for addPayState and addGathState, and the switch in
    // GetQueryCondition reads the audit states in the same way.
    QPayAffirmState = rows.Choice("QPayAffirmState", "付款确认状态:", {{"全部", "0"}, {"未确认", "1"}, {"已确认", "2"}});
    QExamineState = rows.Choice("QExamineState", "审批状态:", {{"全部", "0"}, {"未审", "1"}, {"审批中", "2"}, {"已审", "3"}});
    QGathAffirmState = rows.Choice("QGathAffirmState", "收款确认状态:", {{"全部", "0"}, {"未确认", "1"}, {"已确认", "2"}});
    QGathAffirmState->setCurrentIndex(1);
}

// Gives the master field's trimmed text, or an empty string when the dataset is closed, the field
// is missing or its value is null.
QString TTCB017Form::current(const char* name) const
{
    const TField* f = datasetMaster.Active() ? datasetMaster.FindField(field(name)) : nullptr;
    return f && !f->IsNull() ? f->AsString().trimmed() : QString();
}

bool TTCB017Form::isTotalAccountEmp() const
{
    TvqDM* dm = DataModule();
    if (!dm) return false;
    if (dm->LoginInfo.LoginID == 1) return true;
    // Without a total account nobody but login 1 passes, even when the operator's company is empty
    // as well.
    return !m_totalCom.isEmpty() && m_operatorCom.compare(m_totalCom, Qt::CaseInsensitive) == 0;
}

void TTCB017Form::FormShow()
{
    TvqBaseCustomizeTableForm::FormShow();
    const BillKindMarks marks = ReadBillKindMarks(QStringLiteral("TCB017"), &DataModule()->DBConn);
    // With neither check nor audit in use the box is hidden, and its choice goes back to "全部" so
    // that an earlier one is not left standing. The marks are read again on each show.
    if (!marks.check && !marks.audit) QExamineState->setCurrentIndex(0);
    QExamineState->setVisible(marks.check || marks.audit);
    if (m_shown) return;
    // Set before the refresh below, because RefreshList does nothing while it is false.
    m_shown = true;
    // Only the total account's company audits the bills.
    if (TAction* audit = Action(QStringLiteral("actDyOperate")); audit && !isTotalAccountEmp()) audit->setVisible(false);
    // A payer already chosen in the bar is kept; otherwise the operator's own company is preset.
    if (PayComNo1->Value().trimmed().isEmpty() && !m_operatorCom.isEmpty()) PayComNo1->SetValue(m_operatorCom);
    RefreshList();
}

// The condition of the bar. A number typed in the query panel replaces it entirely; otherwise
// payer C1 with unconfirmed payment gives 1=1, PayComNo equal to C1 and a state that is neither
// MID nor END.
TSqlCondition TTCB017Form::FilterCondition() const
{
    if (const QString no = QBlNo->text().trimmed(); !no.isEmpty()) return numberCondition(no);
    TSqlCondition c;
    // The neutral first term lets each later part begin with AND, whichever of them are present.
    c.sql(QStringLiteral("1=1"));
    if (const QString payer = PayComNo1->Value().trimmed(); !payer.isEmpty()) c.sql(QStringLiteral(" AND PayComNo = ")).value(Variant(payer));
    addPayState(c, FKAffirmGroup->currentIndex());
    addGathState(c, SKAffirmGroup->currentIndex());
    // The day edits count only while "按日期" is chosen, though they hold dates at other times too.
    if (ByDate->isChecked()) addDays(c, DateFrom, DateTo);
    return c;
}

// The condition of the query panel, independent of the bar's payer, states and days. A typed bill
// number again stands alone.
TSqlCondition TTCB017Form::GetQueryCondition() const
{
    if (const QString no = QBlNo->text().trimmed(); !no.isEmpty()) return numberCondition(no);
    TSqlCondition c;
    c.sql(QStringLiteral(" 1=1 "));
    if (const QString payer = QPayComNo->Value().trimmed(); !payer.isEmpty()) c.sql(QStringLiteral(" AND PayComNo = ")).value(Variant(payer));
    // Several chosen keys arrive as one text parted by commas: "C1,C2" becomes an IN list of two
    // values. Nothing chosen adds no condition, so the column stays unrestricted.
    const auto chosen = [&](const char* column, const TvqLookUpComboBox2* combo) {
        if (const QStringList k = TQueryConditionBuilder::ControlValue(*combo).split(u',', Qt::SkipEmptyParts); !k.isEmpty())
            c.sql(QStringLiteral(" AND %1 IN ").arg(QLatin1String(column))).valueList(k);
    };
    chosen("GathComNo", QGathComNo);
    chosen("GathPayTypeNo", QGathPayTypeNo);
    chosen("OtherGathPayTypeNo", QOtherGathPayTypeNo);
    chosen("RecManNo", QRecManNo);
    // Amounts go as values, never as typed text.
    for (const auto& [edit, op] : {std::pair{QSumFrom, ">="}, {QSumTo, "<="}})
        if (const auto sum = Currency::parse(edit->text().trimmed()); sum) c.sql(QStringLiteral(" AND Sum %1 ").arg(QLatin1String(op))).value(Variant(*sum));
    // This range applies whenever a day is set and doesn't depend on the bar's radio buttons.
    addDays(c, QRecTimeFrom, QRecTimeTo);
    addPayState(c, QPayAffirmState->currentIndex());
    addGathState(c, QGathAffirmState->currentIndex());
    // A hidden box counts as "全部". Choice 3 takes every state other than STA and INS, so bills
    // already confirmed by a side count as audited too.
    switch (QExamineState->isVisible() ? QExamineState->currentIndex() : 0) {
    case 1: c.sql(QStringLiteral(" AND BlProcStateNo = 'STA'")); break;
    case 2: c.sql(QStringLiteral(" AND BlProcStateNo = 'INS'")); break;
    case 3: c.sql(QStringLiteral(" AND BlProcStateNo <> 'STA' AND BlProcStateNo <> 'INS'")); break;
    default: break;
    }
    return c;
}

void TTCB017Form::RefreshList()
{
    // Signals from the bar may come before the first show, when the presets are not yet in place.
    if (!m_shown || !DataModule()) return;
    // While a bill is being added or edited the list is left alone, so that a changed filter does
    // not disturb the entry.
    if (FormState != FormStates::NoBill && FormState != FormStates::Browse) return;
    WaitCursor wait;
    Query(FilterCondition().LiteralText());
    ShowRecordCount();
    updateAffirmActions();
}

void TTCB017Form::DataSetOpened(TDataSet& dataSet)
{
    TvqBaseCustomizeTableForm::DataSetOpened(dataSet);
    SetDisplayLabels(dataSet, QStringLiteral("VCB017"));
    if (&dataSet == &datasetResult) {
        // These columns are hidden but stay in the dataset, because Affirm and updateAffirmActions
        // read the keys and the state from them.
        for (const char* hidden : {"ID", "BlKindNo", "PayComNo", "GathComNo", "GathPayTypeNo", "OtherGathPayTypeNo", "RecManNo", "BlProcStateNo",
                                   "BlActStateNo", "PayAffirmManNo", "GathAffirmManNo"})
            if (TField* f = dataSet.FindField(field(hidden))) f->SetVisible(false);
        if (TField* f = dataSet.FindField(field("Sum"))) f->SetDisplayFormat(QStringLiteral("#,##0.00"));
        if (TField* f = dataSet.FindField(field("RecTime"))) f->SetDisplayFormat(QStringLiteral("yyyy-mm-dd hh:nn"));
        return;
    }
    if (&dataSet != &datasetMaster) return;
    // The fields belong to the newly opened dataset, so the connections to earlier ones are let go
    // before new ones are made.
    m_links.clear();
    if (TField* kind = datasetMaster.FindField(field("GathPayTypeNo"))) m_links.push_back(kind->OnChange.connect([this](TField&) { kindChanged(); }));
    if (TField* payer = datasetMaster.FindField(field("PayComNo"))) m_links.push_back(payer->OnChange.connect([this](TField&) {
        offerCompanies("GathComNo", "PayComNo");
    }));
}

// Keeps the other type in step with the kind. With kind 3 and a type chosen, a change to kind 2
// clears the type and disables its control; going back to 3 enables the control but does not bring
// the value back.
void TTCB017Form::kindChanged()
{
    // A bill that is only being browsed must not be altered by a change event.
    if (FormState != FormStates::Append && FormState != FormStates::Edit) return;
    // Kinds 1, 2 and 4 have no other type.
    const QString kind = current("GathPayTypeNo");
    const bool none = kind == u"1" || kind == u"2" || kind == u"4";
    // Written only when there is something to clear, so that an empty field sees no needless
    // change.
    if (none && !datasetMaster.FieldByName(field("OtherGathPayTypeNo")).IsNull()) datasetMaster.FieldByName(field("OtherGathPayTypeNo")).SetValue(Variant::null());
    if (QWidget* other = MasterControl(field("OtherGathPayTypeNo"))) other->setEnabled(!none);
}

void TTCB017Form::offerCompanies(const char* target, const char* other)
{
    // The companies the operator may use for the bill, the other side's company not offered again.
    auto* combo = qobject_cast<TvqDBLookUpComboBox2*>(MasterControl(field(target)));
    TvqDM* dm = DataModule();
    if (!combo || !dm) return;
    // Both limits are optional and joined by AND. The allowed list stands in brackets because it
    // may hold an OR: (ID = 'A' OR ID = 'B') AND ID <> 'A' leaves B, whereas without brackets the
    // last term would bind to B alone.
    QStringList terms;
    if (const QString allowed = LoadAllowedComList(dm->LoginInfo.LoginID, GetFormObjectNo(*this), FormState == FormStates::Edit ? 203 : 201, dm);
        !allowed.isEmpty())
        terms << u'(' + allowed + u')';
    if (const QString taken = current(other); !taken.isEmpty()) terms << QStringLiteral("ID <> %1").arg(sql::quotedLiteral(taken));
    combo->SetFilter(terms.join(QStringLiteral(" AND ")));
    // With no terms the filter is switched off, and the lookup offers its full list.
    combo->SetFiltered(!terms.isEmpty());
}

void TTCB017Form::InitNewRecord()
{
    TvqBaseCustomizeTableForm::InitNewRecord();
    TvqDM* dm = DataModule();
    // Made at the server's minute.
    const DateTime now = GetServerDateTime(&dm->DBConn);
    const QDate day = now.date();
    const QTime time = now.time();
    datasetMaster.FieldByName(field("BlKindNo")).SetValue(QStringLiteral("TCB017"));
    // Seconds are dropped, so 14:37:52 is stored as 14:37:00.
    datasetMaster.FieldByName(field("RecTime")).SetValue(Variant(DateTime::fromParts(day.year(), day.month(), day.day(), time.hour(), time.minute(), 0)));
    if (const QString handler = dm->LoginInfo.HandlerNo.trimmed(); !handler.isEmpty()) datasetMaster.FieldByName(field("RecManNo")).SetValue(Variant(handler));
    datasetMaster.FieldByName(field("BlProcStateNo")).SetValue(QStringLiteral("STA"));
    datasetMaster.FieldByName(field("BlActStateNo")).SetValue(QStringLiteral("Active"));
    const auto set = [this](const char* name, const QString& value) {
        // An empty value is skipped, which leaves the field as the base prepared it.
        if (!value.isEmpty()) datasetMaster.FieldByName(field(name)).SetValue(Variant(value));
    };
    // In continued entry the next bill repeats the companies and types of the last one posted; an
    // empty m_lastPay means there is none yet. The kind is set before the other type, because the
    // kind's change handler may clear that field.
    if (GetContinueAppend() && !m_lastPay.isEmpty()) {
        set("PayComNo", m_lastPay);
        set("GathComNo", m_lastGath);
        set("GathPayTypeNo", m_lastKind);
        set("OtherGathPayTypeNo", m_lastOther);
    } else {
        set("PayComNo", PayComNo1->Value().trimmed());
    }
    // Called directly as well, because the payer may have stayed empty and raised no change, and
    // the operator's allowed companies must still limit the list.
    offerCompanies("GathComNo", "PayComNo");
}

// Remembers the posted values for InitNewRecord, which uses them only in continued entry.
void TTCB017Form::AfterPost()
{
    TvqBaseCustomizeTableForm::AfterPost();
    m_lastPay = current("PayComNo");
    m_lastGath = current("GathComNo");
    m_lastKind = current("GathPayTypeNo");
    m_lastOther = current("OtherGathPayTypeNo");
}

void TTCB017Form::SetFormState(uint8_t state)
{
    TvqBaseCustomizeTableForm::SetFormState(state);
    // Disabled again after the base has set the controls for the new state, since the payer comes
    // from the bar or the last bill and is not typed.
    if (QWidget* payer = MasterControl(field("PayComNo"))) payer->setEnabled(false);
    // Opening a bill for entry changes no field, so the other type's control is matched to the
    // present kind here.
    if (state == FormStates::Append || state == FormStates::Edit) kindChanged();
}

void TTCB017Form::RefreshActionStates()
{
    TvqBaseCustomizeTableForm::RefreshActionStates();
    // Comes after the base, so that the confirmation actions end up as the bill's state demands.
    updateAffirmActions();
}

void TTCB017Form::LoadCurrentBill()
{
    TvqBaseCustomizeTableForm::LoadCurrentBill();
    // A newly loaded bill may stand in another state than the one before it.
    updateAffirmActions();
}

// Enables only the steps that fit the listed bill. At REA the payment can be confirmed, at MID it
// can be cancelled or the receipt confirmed, and at END the receipt can be cancelled. In any other
// state, with an empty list or during entry, all four are off.
void TTCB017Form::updateAffirmActions()
{
    const bool rows = datasetResult.Active() && !datasetResult.IsEmpty();
    const QString state = rows ? datasetResult.FieldByName(field("BlProcStateNo")).AsString().trimmed() : QString();
    const bool browsing = FormState == FormStates::Browse || FormState == FormStates::NoBill || FormState == FormStates::BrowseOnly;
    const auto on = [this](const char* name, bool enabled) {
        if (TAction* a = Action(field(name))) a->setEnabled(enabled);
    };
    on("ActCheck", browsing && state == u"REA");
    on("ActCancelCheck", browsing && state == u"MID");
    on("ActOk", browsing && state == u"MID");
    on("ActCancelOk", browsing && state == u"END");
}

// Empty means that the change may go on. For bill B7 at MID the given start is followed by
// "当前单据(B7)已付款确认"; at END the text names the receipt instead.
QString TTCB017Form::confirmedRefusal(const char* start) const
{
    if (!datasetResult.Active() || datasetResult.IsEmpty()) return {};
    const QString state = datasetResult.FieldByName(field("BlProcStateNo")).AsString().trimmed();
    if (state != u"MID" && state != u"END") return {};
    const QString no = datasetResult.FieldByName(field("BlNo")).AsString().trimmed();
    return QString::fromUtf8(start) + QStringLiteral("\n\r当前单据(%1)%2").arg(no, state == u"MID" ? QStringLiteral("已付款确认") : QStringLiteral("已收款确认"));
}

bool TTCB017Form::FormEditBefore()
{
    // A bill one side confirmed is neither changed nor deleted (the server refuses it too).
    const QString refusal = confirmedRefusal("不能修改数据");
    // The refusal comes first, so the base's own preparation for editing does not start on a
    // confirmed bill.
    if (!refusal.isEmpty()) {
        ShowMessage(refusal);
        return false;
    }
    return TvqBaseCustomizeTableForm::FormEditBefore();
}

bool TTCB017Form::FormDeleteBefore()
{
    const QString refusal = confirmedRefusal("不能删除数据");
    // The same test as for editing, with its own opening words.
    if (!refusal.isEmpty()) {
        ShowMessage(refusal);
        return false;
    }
    return TvqBaseCustomizeTableForm::FormDeleteBefore();
}

// Takes one confirmation step for the current row and returns true only when SaveBill went
// through. An empty list, the wrong company, a short balance, a declined question and a failed
// save all return false.
bool TTCB017Form::Affirm(int mode)
{
    if (!datasetResult.Active() || datasetResult.IsEmpty()) return false;
    // Key and names are read before anything reloads the data; the key is needed at the end to
    // find the row again.
    const Variant key = datasetResult.FieldByName(field("ID")).Value();
    const QString payer = datasetResult.FieldByName(field("PayComNm")).AsString().trimmed();
    const QString payee = datasetResult.FieldByName(field("GathComNm")).AsString().trimmed();
    // The side's own staff take its step (the server holds it too); the super user takes any.
    const bool pay = mode == InternalSettlementModes::ConfirmPay || mode == InternalSettlementModes::CancelPay;
    const bool confirm = mode == InternalSettlementModes::ConfirmPay || mode == InternalSettlementModes::ConfirmReceipt;
    // The paying company answers for both payment steps and the receiving company for both receipt
    // steps.
    const QString side = datasetResult.FieldByName(field(pay ? "PayComNo" : "GathComNo")).AsString().trimmed();
    // For a payment by C1, an operator of C2 is turned away, while one of "c1" passes because case
    // is ignored.
    if (DataModule()->LoginInfo.LoginID != 1 && side.compare(m_operatorCom, Qt::CaseInsensitive) != 0) {
        const char* refusal = pay ? (confirm ? "只有付款公司员工可以付款！" : "只有付款公司员工可以取消付款！")
                                  : (confirm ? "只有收款公司员工可以收款！" : "只有收款公司员工可以取消收款！");
        ShowMessage(QString::fromUtf8(refusal));
        return false;
    }
    // The paying company's balance in the total account covers the sum (read again under a lock on the server).
    if (mode == InternalSettlementModes::ConfirmPay && datasetResult.FieldByName(field("Sum")).AsCurrency() > GetComInternalBalance(side)) {
        // Only a sum above the balance ends here: 300 against 300 goes on. Cancelling and
        // confirming a receipt are not measured against the balance.
        ShowMessage(QStringLiteral("当前公司在总账户的余额不足,不能进行付款确认!"));
        return false;
    }
    QString question;
    switch (mode) {
    case InternalSettlementModes::ConfirmPay: question = QStringLiteral("您确实要付款给%1吗？").arg(payee); break;
    case InternalSettlementModes::CancelPay: question = QStringLiteral("您确实要取消付款给%1吗？").arg(payee); break;
    case InternalSettlementModes::ConfirmReceipt: question = QStringLiteral("您确实要确认已收到%1的付款吗？").arg(payer); break;
    default: question = QStringLiteral("您确实要取消确认已收到%1的付款吗？").arg(payer); break;
    }
    // SaveBill works on the loaded bill, so the listed row is loaded first to make sure that both
    // are the same one.
    LoadCurrentBill();
    // Any answer other than yes leaves the bill as it was.
    if (MessageBox(this, question, GetPhrase(7008), MB_YESNO | MB_ICONQUESTION) != IDYES) return false;
    bool done = true;
    try {
        GetRule()->SaveBill(mode);
    } catch (const Exception& e) {
        MessageBox(this, e.message(), GetPhrase(7008), MB_OK | MB_ICONERROR);
        done = false;
    }
    // Done after a failure too, so that the list shows the state now stored and the buttons follow
    // it.
    RequeryAndLocate(key);
    updateAffirmActions();
    return done;
}

} // namespace orvia::modules::cash
