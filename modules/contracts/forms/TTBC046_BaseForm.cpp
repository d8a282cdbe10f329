/*
 * Runs the contract form that the purchase, expense and sales kinds share, with a TContractKind
 * choosing the result view, the captions and the tab pages. The constructor builds the query
 * panel, whose controls GetStartCondition turns into the list's condition, while the tabs come
 * later, from CreateRule. After that DoRefreshTimer takes the current row of datasetResult and
 * hands its number, states, dates and sum to the tabs, which load or go blank by the class
 * switches in that row. Input runs on datasetMaster instead: changes of its sum and class refresh
 * the capitals, the sum's enabling and the party labels.
 */
#include "modules/contracts/forms/TTBC046_BaseForm.h"

#include "framework/common/ChineseCapital.h"
#include "framework/data/checks/BillStateChecks.h"
#include "framework/forms/rights/RightsViews.h"
#include "platform/ui/Action.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "modules/contracts/lines/TContractBillsTab.h"
#include "modules/contracts/lines/TTBB024DetailForm.h"
#include "modules/contracts/lines/TTBC046_RelateForm.h"
#include "modules/contracts/lines/TTBC048DetailForm.h"
#include "modules/contracts/lines/TTBC048_2DetailForm.h"
#include "modules/contracts/lines/TTBC049DetailForm.h"
#include "modules/contracts/lines/TTBC050DetailForm.h"
#include "modules/contracts/lines/TTBF001DetailForm.h"
#include "modules/contracts/lines/TTBF001_1DetailForm.h"
#include "modules/contracts/lines/TTBF002DetailForm.h"
#include "modules/contracts/lines/TTBF005DetailForm.h"
#include "modules/contracts/lines/TTBF012DetailForm.h"
#include "modules/contracts/lines/TTAF310DetailForm.h"
#include "modules/contracts/progress/TTAF315DetailForm.h"
#include "modules/contracts/rules/TTBC046_BaseRule.h"
#include "modules/purchasing/common/PurchaseFormParts.h"
#include "modules/purchasing/common/PurchaseQueryTerms.h"
#include "platform/core/Exceptions.h"
#include "platform/ui/Edits.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QRadioButton>
#include <QTabBar>
#include <QVBoxLayout>

namespace orvia::modules::contracts {

namespace {

QString field(const char* name) { return QString::fromLatin1(name); }

// The class switches whose lines make up the contract's sum.
const char* const LineSwitches[] = {"PrdParticular", "ServiceIncomeParticular", "PayoutParticular"};

} // namespace

// Puts together what the framework needs to list and edit one kind. Only the kind number, the
// result view and the external unit's caption come from the kind; the table, lookups and remaining
// edits are shared, so a change here reaches all contract forms built on it.
TBillFormDescriptor TTBC046_BaseForm::Describe(const TContractKind& kind)
{
    TBillFormDescriptor d;
    d.BillKind = kind.BlKindNo;
    // Editing goes to the one table TBC046 with the columns named here, keyed by BlNo. Totals such
    // as GathSum or UnPaySum are not among them and appear only as money fields further down.
    d.Master = {field("TBC046"), QStringLiteral("SELECT * FROM TBC046"),
                QStringLiteral("BlKindNo,BlNo,ContractNo,ContractName,OperationDeptNo,OperationEmpNo,ContractClsNo,ContractTypeNo,ComNo,"
                               "ExteriorUnitNo,ContractSum,ContractDescr,EndorseAddress,EndorseDt,InureDt,EndDt,BlProcStateNo,BlActStateNo,"
                               "RecManNo,Memo,RecDt,JiaFang,StrideComContractMark,ProjNo"),
                field("BlNo")};
    // The view's name is joined into the SQL as an identifier, which a parameter could not carry,
    // so ResultView must be a fixed name from the kind and not typed text.
    d.Result = {kind.ResultView, QStringLiteral("SELECT * FROM ") + kind.ResultView, {}, field("BlNo")};
    d.Lookups = {{field("ContractClsNo"), field("TBC044")},     {field("ContractTypeNo"), field("TBC045")},
                 {field("ComNo"), field("TAF022")},             {field("ExteriorUnitNo"), field("TAF071")},
                 {field("OperationDeptNo"), field("TAF066_1")}, {field("OperationEmpNo"), field("TAF074")},
                 {field("RecManNo"), field("TAF074")},          {field("ProjNo"), field("TAF081")}};
    d.MasterEdits = {{field("BlNo"), QStringLiteral("合同编码"), true},     {field("ContractNo"), QStringLiteral("合同号")},
                     {field("ContractName"), QStringLiteral("合同名称")},   {field("ContractClsNo"), QStringLiteral("合同类别")},
                     {field("ContractTypeNo"), QStringLiteral("合同形式")}, {field("ComNo"), QStringLiteral("公司(甲方)")},
                     {field("ExteriorUnitNo"), kind.PartyCaption},         {field("OperationDeptNo"), QStringLiteral("业务部门")},
                     {field("OperationEmpNo"), QStringLiteral("业务人员")}, {field("ContractSum"), QStringLiteral("合同金额")},
                     {field("EndorseAddress"), QStringLiteral("签约地点")}, {field("EndorseDt"), QStringLiteral("签约日期")},
                     {field("InureDt"), QStringLiteral("生效日期")},        {field("EndDt"), QStringLiteral("结束日期")},
                     {field("ProjNo"), QStringLiteral("项目")},             {field("RecManNo"), QStringLiteral("制单人"), true},
                     {field("RecDt"), QStringLiteral("制单日期"), true},    {field("ContractDescr"), QStringLiteral("简述")},
                     {field("Memo"), QStringLiteral("备注")}};
    d.MoneyFields = {field("ContractSum"), field("GathSum"), field("UnGathSum"), field("SaleSum"), field("PlanSum"), field("PaySum"),
                     field("UnPaySum"), field("StockSum"), field("UnStockSum"), field("ExpenseSum"), field("UnExpenseSum")};
    d.Rule = RuleOf<TTBC046_BaseRule>();
    return d;
}

// The kind is copied into m_kind, so the caller's object need not outlive the form. No tabs are
// made here; they wait for CreateRule.
TTBC046_BaseForm::TTBC046_BaseForm(const TContractKind& kind, const TBillFormDescriptor& descriptor, QWidget* parent)
    : TvqQueryInputForm(descriptor, parent), m_kind(kind)
{
    setWindowTitle(kind.Caption);
    m_capitals = new QLineEdit(panSingleTable());
    m_capitals->setObjectName(QStringLiteral("ChsContractSum"));
    m_capitals->setReadOnly(true);
    m_capitals->setPlaceholderText(QStringLiteral("大写金额"));
    // Without a layout the edit is still a child of the panel, which owns it, but it is not
    // placed.
    if (QLayout* layout = panSingleTable()->layout()) layout->addWidget(m_capitals);
    buildQueryPanel();
}

// Adds the query rows from top to bottom. The approval and closing lists must stay the last two
// rows, because AddStateFilter counts back from the end to find its place.
void TTBC046_BaseForm::buildQueryPanel()
{
    using namespace purchasing;
    QWidget* host = panQuery();
    auto* rows = new QFormLayout(host);
    m_queryRows = rows;
    QBlNo = AddTextRow(*rows, QStringLiteral("合同编码:"), QStringLiteral("QBlNo"));
    QContractNo = AddTextRow(*rows, QStringLiteral("合同号:"), QStringLiteral("QContractNo"));
    QContractName = AddTextRow(*rows, QStringLiteral("合同名称:"), QStringLiteral("QContractName"));
    QProjNo = AddTextRow(*rows, QStringLiteral("项目:"), QStringLiteral("QProjNo"));
    QContractTypeNo = AddLookupRow(*rows, QStringLiteral("合同形式:"), QStringLiteral("QContractTypeNo"), QStringLiteral("TBC045"));
    QComNo = AddLookupRow(*rows, QStringLiteral("公司:"), QStringLiteral("QComNo"), QStringLiteral("TAF022"));
    QExteriorUnitNo = AddLookupRow(*rows, QStringLiteral("外部单位:"), QStringLiteral("QExteriorUnitNo"), QStringLiteral("TAF071"));
    QOperationEmpNo = AddLookupRow(*rows, QStringLiteral("业务人员:"), QStringLiteral("QOperationEmpNo"), QStringLiteral("TAF074"));
    // The panel can be built without a data module; the date rows then get a null connection.
    TADOConnection* connection = DataModule() ? &DataModule()->DBConn : nullptr;
    // Fills one of the four range members. The click handler keeps a reference to that member,
    // which lives as long as the form, so a local TDateRange must not be passed.
    const auto range = [&](TDateRange& r, const char* caption, const char* name, const char* column) {
        r.choice = new QRadioButton(QString::fromUtf8(caption), host);
        r.choice->setObjectName(QStringLiteral("QGroup") + QString::fromLatin1(name));
        const TDayRangeEdits days = AddDayRangeRow(*rows, r.choice, QStringLiteral("Q%1From").arg(QLatin1String(name)),
                                                   QStringLiteral("Q%1To").arg(QLatin1String(name)), connection);
        r.from = days.from;
        r.to = days.to;
        // Only the pointer is kept, so the column name has to be a string literal.
        r.field = column;
        // Listens to clicked and not toggled: ChooseDateRange calls setChecked itself, which does
        // not emit clicked, so the handler cannot call itself again.
        connect(r.choice, &QRadioButton::clicked, this, [this, &r] { ChooseDateRange(r); });
    };
    range(QEndorseDt, "签订日期:", "EndorseDt", "EndorseDt");
    range(QInureDt, "生效日期:", "InureDt", "InureDt");
    range(QEndDt, "结束日期:", "EndDt", "EndDt");
    range(QRecDt, "制单日期:", "RecDt", "RecDt");
    // Starts with the signing date in use, which leaves the other three ranges empty and disabled.
    QEndorseDt.choice->setChecked(true);
    ChooseDateRange(QEndorseDt);
    DJGroup = new QComboBox(host);
    DJGroup->setObjectName(QStringLiteral("DJGroup"));
    DJGroup->addItems({QStringLiteral("<全  部>"), QStringLiteral("已审批"), QStringLiteral("未审批"), QStringLiteral("审批中")});
    rows->addRow(QStringLiteral("审批状态:"), DJGroup);
    GBGroup = new QComboBox(host);
    GBGroup->setObjectName(QStringLiteral("GBGroup"));
    GBGroup->addItems({QStringLiteral("全部"), QStringLiteral("未关闭"), QStringLiteral("已关闭")});
    rows->addRow(QStringLiteral("关闭状态:"), GBGroup);
}

// Lets a kind add its own state list to the panel. Entry i of the list (from 1) belongs to terms[i
// - 1], so both must have the same order; the terms go into the query as raw SQL and must be fixed
// text.
TTBC046_BaseForm::TStateFilter TTBC046_BaseForm::AddStateFilter(const QString& caption, const QString& name, const QStringList& entries,
                                                                 std::vector<QString> terms)
{
    TStateFilter f;
    f.list = new QComboBox(panQuery());
    f.list->setObjectName(name);
    f.list->addItem(QStringLiteral("<全  部>"));
    f.list->addItems(entries);
    f.terms = std::move(terms);
    // Keeps the new list above the approval and closing rows: with 14 rows it goes in at index 12,
    // and a second one at 13, after the first.
    m_queryRows->insertRow(m_queryRows->rowCount() - 2, caption, f.list);
    m_stateFilters.push_back(f);
    return f;
}

// Tells the chosen range by its radio button and not by its address, so a copy of a range works as
// well.
void TTBC046_BaseForm::ChooseDateRange(const TDateRange& range)
{
    for (TDateRange* r : {&QEndorseDt, &QInureDt, &QEndDt, &QRecDt}) {
        const bool chosen = r->choice == range.choice;
        if (r->choice) r->choice->setChecked(chosen);
        for (TDateEdit* edit : {r->from, r->to}) {
            if (!edit) continue;
            // The dates of a range that goes out of use are dropped, so returning to it later
            // starts from empty edits.
            if (!chosen) edit->clearDate();
            edit->setEnabled(chosen);
        }
    }
}

// Turns the query panel into the condition for the result view. The column names are those of the
// view, and the approval and closing values are added as values, not as SQL text.
TSqlCondition TTBC046_BaseForm::GetStartCondition() const
{
    using namespace purchasing;
    TSqlCondition c;
    // Gives the later terms something to follow, since they begin with \" AND \"; with nothing
    // filled in, the condition is still valid and selects all rows.
    c.sql(QStringLiteral("1=1"));
    // The early return also skips the date range and the state lists, so a contract is found by
    // its code even when its date lies outside the chosen range. A code of blanks only counts as
    // not typed.
    if (!QBlNo->text().trimmed().isEmpty()) {
        AddContainsTerm(c, QStringLiteral("BlNo"), QBlNo->text().trimmed());
        return c;
    }
    for (const auto& [field, edit] : {std::pair{"ContractNo", QContractNo}, {"ContractName", QContractName}, {"ProjNo", QProjNo}})
        AddContainsTerm(c, QString::fromLatin1(field), edit->text().trimmed());
    for (const auto& [field, choice] : {std::pair{"ContractTypeNo", QContractTypeNo}, {"ComNo", QComNo}, {"ExteriorUnitNo", QExteriorUnitNo},
                                        {"OperationEmpNo", QOperationEmpNo}})
        AddChoiceTerm(c, QString::fromLatin1(field), choice);
    // Only the checked range is read; the enabled state of the edits plays no part.
    for (const TDateRange* r : {&QEndorseDt, &QInureDt, &QEndDt, &QRecDt})
        if (r->choice && r->choice->isChecked()) AddDayRangeTerm(c, QString::fromLatin1(r->field), r->from, r->to);
    // The kind's state lists: fixed terms on the view's own columns.
    for (const TStateFilter& f : m_stateFilters)
        if (const int chosen = f.list->currentIndex(); chosen > 0 && chosen <= int(f.terms.size()))
            c.sql(QStringLiteral(" AND ") + f.terms[chosen - 1]);
    // Same order as the entries of DJGroup after the first: choosing the third, "审批中", has index 3
    // and takes approval[2], "INS". A new entry there needs its code here.
    static const char* const approval[] = {"REA", "STA", "INS"};
    if (const int chosen = DJGroup->currentIndex(); chosen > 0)
        c.sql(QStringLiteral(" AND BlProcStateNo = ")).value(Variant(QString::fromLatin1(approval[chosen - 1])));
    // Index 1, "未关闭", asks for "Active" and index 2, "已关闭", for "Pause"; index 0 adds no term.
    if (const int chosen = GBGroup->currentIndex(); chosen > 0)
        c.sql(QStringLiteral(" AND BlActStateNo = ")).value(Variant(chosen == 1 ? QStringLiteral("Active") : QStringLiteral("Pause")));
    return c;
}

TTBC046_BaseForm::~TTBC046_BaseForm() = default;

// Uses the making of the rule as the moment to create the tabs too. A derived form that overrides
// this has to call it, or its tab pointers stay null.
std::unique_ptr<TRule> TTBC046_BaseForm::CreateRule()
{
    auto rule = TvqQueryInputForm::CreateRule();
    createDetailForms();
    return rule;
}

// Creates the pages that fit the kind and ties together those that work on each other's lines. The
// links copy pointers, so a tab must exist before it is linked: moving the receipt plan below the
// goods link, for example, would hand over null.
void TTBC046_BaseForm::createDetailForms()
{
    // The clauses page is made for every kind, so its pointer shows that the pages already exist;
    // a second call then adds no duplicates. Without a data module nothing is made, and a later
    // call can still do it.
    if (!DataModule() || m_clauses) return;
    const bool sales = m_kind.BlKindNo == u"TBC046_3";
    // Goods lines on the purchase and sales contracts.
    if (sales || m_kind.BlKindNo == u"TBC046_1") {
        m_goods = new TTBC048DetailForm;
        CreateDetailPage(m_goods, sales ? QStringLiteral("销货明细") : QStringLiteral("进货明细"), sales ? QStringLiteral("XHMX") : QStringLiteral("JHMX"),
                         1);
    }
    if (sales) {
        m_services = new TTBC049DetailForm;
        CreateDetailPage(m_services, QStringLiteral("服务收入明细"), QStringLiteral("FWSRMX"), 1);
        m_receiptPlan = new TTBF001_1DetailForm;
        CreateDetailPage(m_receiptPlan, QStringLiteral("收款计划"), QStringLiteral("SKJH"), 1);
        // Can only be set here, once the receipt plan exists; the goods tab was made further up
        // for the same kind.
        m_goods->ReceiptPlan = m_receiptPlan;
    }
    const bool purchase = m_kind.BlKindNo == u"TBC046_1", expense = m_kind.BlKindNo == u"TBC046_2";
    // Payment stages on the purchase and expense contracts, receipt conditions on the sales contracts.
    m_stages = new TTBF002DetailForm;
    CreateDetailPage(m_stages, sales ? QStringLiteral("收款条件") : QStringLiteral("付款分期"), sales ? QStringLiteral("SKTJ") : QStringLiteral("FKTJ"), 1);
    // Null for purchase and expense contracts, which have no receipt plan.
    m_stages->ReceiptPlan = m_receiptPlan;
    // The payment plan on the purchase and expense contracts.
    if (!sales) {
        m_paymentPlan = new TTBF001DetailForm;
        CreateDetailPage(m_paymentPlan, QStringLiteral("付款计划"), QStringLiteral("FKJH"), 1);
    }
    // Payout lines on the expense contracts.
    if (expense) {
        m_payouts = new TTBC050DetailForm;
        CreateDetailPage(m_payouts, QStringLiteral("支出明细"), QStringLiteral("ZCMX"), 1);
    }
    // Fixed charges over the term (a rent) on the expense and sales contracts, made into their lines and plans.
    if (sales || expense) {
        m_fixedIncome = new TTBF005DetailForm;
        CreateDetailPage(m_fixedIncome, QStringLiteral("固定收入设置"), QStringLiteral("ZLCS"), 1);
        // Mode 1 stands for sales and 2 for expense. The links below follow the same split: a
        // sales contract has service lines and a receipt plan but null payout lines, an expense
        // contract only payout lines.
        m_fixedIncome->SetIncomeMode(sales ? 1 : 2);
        m_fixedIncome->ServiceLines = m_services;
        m_fixedIncome->PayoutLines = m_payouts;
        m_fixedIncome->ReceiptPlan = m_receiptPlan;
    }
    // Material lines on the expense and sales contracts.
    if (sales || expense) {
        m_materials = new TTBC048_2DetailForm;
        CreateDetailPage(m_materials, QStringLiteral("材料明细"), QStringLiteral("CLMX"), 1);
    }
    // The progress of the expense and sales contracts.
    if (sales || m_kind.BlKindNo == u"TBC046_2") {
        m_progress = new TTAF315DetailForm;
        CreateDetailPage(m_progress, QStringLiteral("合同进度"), QStringLiteral("HTJD"), 1);
    }
    // The purchase and expense contracts that serve a sales contract.
    if (sales) {
        m_related = new TTBC046_RelateForm;
        CreateDetailPage(m_related, QStringLiteral("关联合同"), QStringLiteral("GLHT"), 1);
    }
    // The facilities a sales contract covers.
    if (sales) {
        m_facilities = new TTBF012DetailForm;
        CreateDetailPage(m_facilities, QStringLiteral("设施"), QStringLiteral("SS"), 1);
    }
    // The files attached to every contract.
    m_attachments = new TTAF310DetailForm;
    CreateDetailPage(m_attachments, QStringLiteral("合同附件"), QStringLiteral("HTFJ"), 1);
    // The clauses on every contract.
    m_clauses = new TTBB024DetailForm;
    CreateDetailPage(m_clauses, QStringLiteral("合同条款明细"), QStringLiteral("HTTK"), 1);
    // The bills made against the contract, by kind.
    const auto bills = [&]<class Tab>(bool here, const char* caption, const char* page, const char* classSwitch) {
        if (!here) return;
        auto* tab = new Tab;
        CreateDetailPage(tab, QString::fromUtf8(caption), QString::fromLatin1(page), 1);
        // Recorded so that DoRefreshTimer can load the page and ExecutedBills can find it. The
        // switch name is kept as a pointer and must be a literal.
        m_billPages.push_back({QString::fromLatin1(page), classSwitch, tab});
    };
    // The tab type appears in no argument and cannot be deduced, so the lambda's operator() is
    // called with it by name.
    bills.operator()<TTBC001DetailForm>(purchase, "进货单", "JHD", "InGoodsBill");
    bills.operator()<TTBC003DetailForm>(sales, "销货单", "XHD", "SellBill");
    bills.operator()<TTBC027DetailForm>(sales, "服务收入单", "FWSRD", "ServiceIncomeBill");
    bills.operator()<TTBC028Detailform>(sales || expense, "领用单", "LYD", "ReceiveBill");
    // "简述" leads the pages.
    auto* sheet = new QWidget(PageControl1());
    sheet->setObjectName(QStringLiteral("TabSheet13"));
    auto* box = new QVBoxLayout(sheet);
    box->setContentsMargins(0, 0, 0, 0);
    m_descrText = new QPlainTextEdit(sheet);
    m_descrText->setObjectName(QStringLiteral("ContractDescrText"));
    m_descrText->setReadOnly(true);
    box->addWidget(m_descrText);
    // Inserted after the other pages are made, so index 0 really puts it in front of them.
    PageControl1()->insertTab(0, sheet, QStringLiteral("简述"));
    PageControl1()->tabBar()->setVisible(PageControl1()->count() > 1);
    // "细表权限": the operations of the kind's pages.
    if (!Action(QStringLiteral("actDetailPope")))
        ActionList()->addAction(QStringLiteral("actDetailPope"), QStringLiteral("细表权限"))->OnExecute = [this](TAction*) {
            // The codes are gathered when the action runs, so pages added after this point, for
            // instance by a derived form, are included.
            ShowDetailPagePope(QString::number(ObjectNo), DetailPageCodes(), this);
        };
}

// Gives the codes as one comma-separated text such as "XHMX,FWSRMX,SKJH". The description page is
// a plain widget without a page code.
QString TTBC046_BaseForm::DetailPageCodes() const
{
    QStringList codes;
    for (const TVQDetailForm* tab : DetailPages()) codes << tab->PageCode();
    return codes.join(u',');
}

// Returns null when the kind has no such page, as with "JHD" on a sales contract, so callers must
// check.
TContractBillsTab* TTBC046_BaseForm::ExecutedBills(const QString& pageCode) const
{
    for (const TBillsPage& p : m_billPages)
        if (p.pageCode == pageCode) return p.tab;
    return nullptr;
}

// Brings the tabs in line with the current result row. A tab is given the contract's state, class
// or sum before it is told to load, so that it does not show the new contract under the previous
// one's state. Without a row the number is empty and the tabs are blanked.
void TTBC046_BaseForm::DoRefreshTimer()
{
    TvqQueryInputForm::DoRefreshTimer();
    const bool listed = datasetResult.Active() && !datasetResult.IsEmpty();
    // A column the result view does not have reads as empty text instead of raising an error.
    const auto text = [&](const char* name) {
        const TField* f = listed ? datasetResult.FindField(field(name)) : nullptr;
        return f ? f->AsString().trimmed() : QString();
    };
    const QString no = text("BlNo"), state = text("BlProcStateNo"), action = text("BlActStateNo");
    // Each tab loads the contract while its class has the tab's switch on (a tab without one always), and shows nothing otherwise.
    const auto load = [&](TVQDetailForm* tab, const char* classSwitch) {
        // A null tab is a page this kind does not carry. The || binds before the ?:, so a tab
        // without a switch gets the number at once, while one whose switch is off gets an empty
        // number.
        if (tab) tab->ShowBillDetail(!classSwitch || switchOn(classSwitch) ? no : QString());
    };
    // The clauses pointer again stands for pages that exist. The approval records are looked up
    // once and the answer is shared by the goods, service, payout and clause tabs; with no row
    // listed the lookup is skipped and the answer is no.
    if (m_clauses) {
        QString approvals;
        const bool approved = listed && DataModule() &&
                              checks::HasApprovalRecords(m_kind.BlKindNo, no, field("BlNo"), field("BlProcStateNo"), approvals, &DataModule()->DBConn);
        if (m_goods) m_goods->SetContractState(state, action, approved);
        if (m_services) m_services->SetContractState(state, action, approved);
        if (m_payouts) m_payouts->SetContractState(state, action, approved);
        m_clauses->SetContractClass(text("ContractClsNo"));
        m_clauses->SetContractState(state, action, approved);
    }
    load(m_clauses, nullptr);
    load(m_payouts, "PayoutParticular");
    load(m_services, "ServiceIncomeParticular");
    if (m_receiptPlan) m_receiptPlan->SetContractState(state, action);
    if (m_paymentPlan) m_paymentPlan->SetContractState(state, action);
    if (m_progress) {
        const TField* sum = listed ? datasetResult.FindField(field("ContractSum")) : nullptr;
        // A null or missing sum is passed on as zero.
        m_progress->SetContractInfo(action, sum && !sum->IsNull() ? sum->AsCurrency() : Currency());
    }
    load(m_progress, "StartRateMark");
    if (m_related) m_related->SetContractState(action);
    load(m_related, "RelevancyContract");
    load(m_paymentPlan, "PayPlan");
    if (m_stages) {
        const TField* sum = listed ? datasetResult.FindField(field("ContractSum")) : nullptr;
        // "1" marks receipts and "2" payments, as in the kind's GathPayType; the switch that loads
        // the tab differs in the same way, GathCond for sales and PayCond otherwise.
        m_stages->SetContractInfo(m_kind.BlKindNo == u"TBC046_3" ? QStringLiteral("1") : QStringLiteral("2"), action,
                                  sum && !sum->IsNull() ? sum->AsCurrency() : Currency(), true, state);
    }
    load(m_stages, m_kind.BlKindNo == u"TBC046_3" ? "GathCond" : "PayCond");
    if (m_fixedIncome) {
        // A null or missing date becomes an invalid QDate, which the tab has to be able to take.
        const auto day = [&](const char* name) {
            const TField* f = listed ? datasetResult.FindField(field(name)) : nullptr;
            return f && !f->IsNull() ? f->AsDateTime().toQDateTime(Qt::UTC).date() : QDate();
        };
        const bool sales = m_kind.BlKindNo == u"TBC046_3";
        // Tells the tab which of its linked pages are in use for this class: service lines for
        // sales, payout lines for expense. The receipt plan counts only for sales, even if an
        // expense class had GathPlan on.
        m_fixedIncome->SetContractInfo(action, switchOn(sales ? "ServiceIncomeParticular" : "PayoutParticular"), sales && switchOn("GathPlan"),
                                       day("InureDt"), day("EndDt"));
    }
    load(m_fixedIncome, "StartTenancyMark");
    if (m_facilities) m_facilities->SetContractState(action);
    load(m_facilities, nullptr);
    load(m_attachments, nullptr);
    if (m_materials) m_materials->SetContractState(action);
    load(m_materials, "MaterialParticular");
    load(m_goods, "PrdParticular");
    load(m_receiptPlan, "GathPlan");
    for (const TBillsPage& p : m_billPages) load(p.tab, p.classSwitch);
    if (m_descrText) {
        const QString descr = text("ContractDescr");
        m_descrText->setPlainText(descr);
        // A contract without a description opens on its next page.
        const int at = PageControl1()->indexOf(m_descrText->parentWidget());
        // Moves on only when the description page is the one in front, so a page the user has
        // chosen stays. Hidden pages are passed over: with the description at 0 and page 1 hidden,
        // page 2 is opened; if none is visible, nothing moves.
        if (descr.isEmpty() && at >= 0 && PageControl1()->currentIndex() == at)
            for (int next = at + 1; next < PageControl1()->count(); ++next)
                if (PageControl1()->isTabVisible(next)) {
                    PageControl1()->setCurrentIndex(next);
                    break;
                }
    }
    // Comes last, when the tabs have received their contract and state.
    RefreshDetailPages();
}

// Decides whether the sum may be typed. With the three switches at 0, null and 0 the answer is
// false and the user types it; a single 1 among them makes it true.
bool TTBC046_BaseForm::SumFromLines(TADOConnection& connection, const QString& classNo)
{
    // Without a class it is not known where the sum comes from, so the answer leaves the edit
    // locked.
    if (classNo.trimmed().isEmpty()) return true;
    auto cls = bills::openRows(connection,
                               QStringLiteral("SELECT PrdParticular, ServiceIncomeParticular, PayoutParticular FROM TBC044 WHERE ContractClsNo = :Cls"),
                               {{QStringLiteral("Cls"), Variant(classNo.trimmed())}});
    if (cls->IsEmpty()) return true;
    for (const char* name : LineSwitches) {
        const TField& f = cls->FieldByName(field(name));
        if (!f.IsNull() && f.AsInteger() != 0) return true;
    }
    return false;
}

bool TTBC046_BaseForm::entering() const { return GetFormState() == FormStates::Append || GetFormState() == FormStates::Edit; }

// Reads the listed row and not the one being entered, so picking another class during input does
// not switch tabs until the result row itself changes. A missing or null switch counts as off.
bool TTBC046_BaseForm::switchOn(const char* name) const
{
    if (!datasetResult.Active() || datasetResult.IsEmpty()) return false;
    const TField* f = datasetResult.FindField(field(name));
    return f && !f->IsNull() && f->AsInteger() != 0;
}

// Fills a new contract in two steps: the fixed values first, which need no server, then the date,
// the operator and the department, which do.
void TTBC046_BaseForm::InitNewRecord()
{
    TvqQueryInputForm::InitNewRecord();
    TvqDM* dm = DataModule();
    const auto set = [this](const char* name, const Variant& v) { datasetMaster.FieldByName(field(name)).SetValue(v); };
    set("BlKindNo", m_kind.BlKindNo);
    set("BlProcStateNo", QStringLiteral("STA"));
    set("BlActStateNo", QStringLiteral("Active"));
    set("JiaFang", QStringLiteral("GS"));
    set("ContractSum", Variant(Currency()));
    set("StrideComContractMark", Variant(0));
    if (!dm) return;
    // The server's date, without its time, is read once, so the making and signing dates agree
    // whatever the workstation's clock says.
    const Variant today(GetServerDateTime(&dm->DBConn).datePart());
    set("RecDt", today);
    set("EndorseDt", today);
    const QString me = dm->LoginInfo.HandlerNo.trimmed();
    // A login without an employee number leaves the maker, the operator and the department unset.
    if (me.isEmpty()) return;
    set("RecManNo", me);
    set("OperationEmpNo", me);
    // An employee with several matching rows gets the department of the one with the lowest ID.
    auto dept = bills::openRows(dm->DBConn, QStringLiteral("SELECT DeptNo FROM TAF183 WHERE EmpNo = :Emp AND StopUseState = 1 ORDER BY ID"),
                                {{QStringLiteral("Emp"), Variant(me)}});
    if (!dept->IsEmpty() && !dept->Fields(0).IsNull()) set("OperationDeptNo", dept->Fields(0).AsString().trimmed());
    // JiaFang was set directly above and has no change handler here, so the labels must be
    // refreshed by hand.
    setPartyLabels();
}

// Connects to the master's fields once that dataset is open; other datasets only get the base
// handling.
void TTBC046_BaseForm::DataSetOpened(TDataSet& dataSet)
{
    TvqQueryInputForm::DataSetOpened(dataSet);
    if (&dataSet != &datasetMaster) return;
    m_sumLink = datasetMaster.FieldByName(field("ContractSum")).OnChange.connect([this](TField&) { showCapitals(); });
    m_classLink = datasetMaster.FieldByName(field("ContractClsNo")).OnChange.connect([this](TField&) {
        // Outside input a change of the class must not overwrite the stored JiaFang, hence the
        // check.
        if (entering()) classChanged();
    });
    // Shows the sum of the row the dataset opened on without waiting for a change.
    showCapitals();
}

// The base call has to come first: entering() reads the state from GetFormState(), and the
// enabling of the description and the sum set here must have the last word over what the base
// sets.
void TTBC046_BaseForm::SetFormState(uint8_t state)
{
    TvqQueryInputForm::SetFormState(state);
    if (QWidget* descr = MasterControl(field("ContractDescr"))) descr->setEnabled(entering());
    enableSum();
    showCapitals();
}

void TTBC046_BaseForm::showCapitals()
{
    if (!m_capitals) return;
    // An empty dataset in browse state has nothing to show. In insert state it may still be empty
    // while a new contract is being typed, so that case goes on and shows the sum.
    if (!datasetMaster.Active() || (datasetMaster.IsEmpty() && datasetMaster.State() == dsBrowse)) {
        m_capitals->clear();
        return;
    }
    const TField& sum = datasetMaster.FieldByName(field("ContractSum"));
    m_capitals->setText(sum.IsNull() ? QString() : AmountToChineseCapital(sum.AsCurrency().toDouble()));
}

// The sum starts out locked and opens only during input, with a data module, and when the class
// has no line switch on. It queries the class table on each such call.
void TTBC046_BaseForm::enableSum()
{
    QWidget* sum = MasterControl(field("ContractSum"));
    if (!sum) return;
    bool typed = false;
    if (entering() && DataModule() && datasetMaster.Active())
        typed = !SumFromLines(DataModule()->DBConn, datasetMaster.FieldByName(field("ContractClsNo")).AsString());
    sum->setEnabled(typed);
}

void TTBC046_BaseForm::classChanged()
{
    // Done before the early return, so that clearing the class also locks the sum again.
    enableSum();
    const QString cls = datasetMaster.FieldByName(field("ContractClsNo")).AsString().trimmed();
    if (cls.isEmpty() || !DataModule()) return;
    auto side = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT JiaFang FROM TBC044 WHERE ContractClsNo = :Cls"),
                                {{QStringLiteral("Cls"), Variant(cls)}});
    // A class that names no side keeps the one already in the contract, for a new one "GS".
    if (!side->IsEmpty() && !side->Fields(0).IsNull() && !side->Fields(0).AsString().trimmed().isEmpty())
        datasetMaster.FieldByName(field("JiaFang")).SetValue(side->Fields(0).AsString().trimmed());
    setPartyLabels();
}

// Names the two parties after JiaFang: "GS" makes the company party A (甲方), "WLDW" the external
// unit, and any other value, empty included, shows both without a side. The texts set here replace
// the captions the descriptor gave.
void TTBC046_BaseForm::setPartyLabels()
{
    QLabel* company = MasterLabel(field("ComNo"));
    QLabel* party = MasterLabel(field("ExteriorUnitNo"));
    if (!company || !party || !datasetMaster.Active()) return;
    const QString side = datasetMaster.FieldByName(field("JiaFang")).AsString().trimmed();
    if (side == u"GS") {
        company->setText(QStringLiteral("公司(甲方):"));
        party->setText(QStringLiteral("外部单位(乙方):"));
    } else if (side == u"WLDW") {
        company->setText(QStringLiteral("公司(乙方):"));
        party->setText(QStringLiteral("外部单位(甲方):"));
    } else {
        company->setText(QStringLiteral("公司:"));
        party->setText(QStringLiteral("外部单位:"));
    }
}

} // namespace orvia::modules::contracts
