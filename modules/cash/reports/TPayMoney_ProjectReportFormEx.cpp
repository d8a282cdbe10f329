/*
 * Builds a payment plan report: it turns a start day, a day span and the chosen companies,
 * suppliers and makers into query parameters, then narrows the returned rows on the client.
 * CheckQueryConditions puts the type and rate choices back to their first entry before a query,
 * SetQueryParams passes the conditions, and AfterQuery rebuilds the rate list from the cash-point
 * rows of the result. CalcTotals then filters the rows by the chosen type and rate and totals
 * them. Those two choices work on the last result and are not passed to the query.
 */
#include "modules/cash/reports/TPayMoney_ProjectReportFormEx.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/reports/Aggregates.h"
#include "framework/reports/ReportRecordNode.h"
#include "framework/reports/TreeFilters.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/ui/Edits.h"
#include "platform/ui/MessageBox.h"
#include "protocol/TParameters.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLayout>
#include <QSpinBox>

namespace orvia::modules::cash {

namespace {

const std::vector<sales::TOrderLinesReportForm::TColumn> Columns = {
    {"CAUnitNm", u"供应商"},      {"PayCloseDtNm", u"应付日期"}, {"PayTypeNm", u"应付类型"},   {"GetSum", u"未付金额"},
    {"ShouldPaySum", u"应付金额"}, {"OperationDt", u"业务日期"}, {"BlNo", u"单据号"},          {"ComNm", u"公司"},
    {"DeptNm", u"部门"},          {"EmpNm", u"业务员"},         {"ShiftToBlkindName", u"转入单据种类"}, {"ShiftToBN", u"转入单号"},
    {"ContractNo", u"合同号"},    {"ContractName", u"合同名称"}, {"RecManName", u"制单人"},    {"SquareStartDtNm", u"结算起始日期"},
    {"OperationTypeName", u"业务类型"}, {"Batch", u"批次"},     {"Memo", u"备注"}};

// The overdue (1), due (2) and cash-point (3) rows after "全部".
const char* const PayTypes[] = {"", "1", "2", "3"};
// Index of "现金点" both in the radio group and in PayTypes, so the captions given to
// AddRefreshChoice and the entries of the array have to stay in the same order.
constexpr int CashPointChoice = 3;

} // namespace

TPayMoney_ProjectReportFormEx::TPayMoney_ProjectReportFormEx(QWidget* parent) : TPurchaseReportForm(Columns, parent)
{
    NamePurchaseReport("TPayMoney_ProjectReportFormEx", "付款计划报表", "PayMoney_Project_Ex;1", "TBC001");
    FromDate = new TDateEdit(this);
    FromDate->setObjectName(QStringLiteral("FromDate"));
    ConditionRows()->addRow(QStringLiteral("起始日期:"), FromDate);
    Between = new QSpinBox(this);
    Between->setObjectName(QStringLiteral("Between"));
    // The range reaches below zero so that a negative entry gets to the handler below and is
    // answered with a message. Its setValue(0) fires the handler once more with 0, which returns
    // at once.
    Between->setRange(-9999, 99999);
    ConditionRows()->addRow(QStringLiteral("日期跨度:"), Between);
    connect(Between, &QSpinBox::valueChanged, this, [this](int days) {
        if (days >= 0) return;
        MessageBox(this, QStringLiteral("日期跨度不能小于0。"), QStringLiteral("错误"), MB_OK | MB_ICONINFORMATION);
        Between->setValue(0);
    });
    qCom = AddChooser("qcom", "公司:", "TAF022_All", Rights::Companies);
    qCust = AddChooser("qCust", "供应商:", "TAF071_3");
    qRecMan = AddChooser("qRecMan", "制单人:", "TAF074_All");
    UnPayMark = new QCheckBox(QStringLiteral("含已计划未付出业务"), this);
    UnPayMark->setObjectName(QStringLiteral("UnPayMark"));
    ConditionRows()->addRow(QString(), UnPayMark);
    qPayTypeGroup = AddRefreshChoice("qPayTypeGroup", "应付类型：",
                                     {QStringLiteral("全部"), QStringLiteral("逾期"), QStringLiteral("到期"), QStringLiteral("现金点")});
    qPayTypeNm = new QComboBox(PanelRefresh);
    qPayTypeNm->setObjectName(QStringLiteral("qPayTypeNm"));
    // FillRates reads both the combo box and the radio group, so it can run only after the two are
    // created.
    FillRates({});
    PanelRefresh->layout()->addWidget(qPayTypeNm);
    // A rate applies to cash-point rows alone. Leaving that choice puts the list back to its first
    // row, so that no old rate stays selected in the disabled box.
    connect(qPayTypeGroup, &TRadioGroup::itemIndexChanged, this, [this](int chosen) {
        const bool cashPoints = chosen == CashPointChoice;
        if (!cashPoints) qPayTypeNm->setCurrentIndex(0);
        qPayTypeNm->setEnabled(cashPoints);
    });
    connect(qPayTypeNm, &QComboBox::currentIndexChanged, this, [this] {
        if (Pages) Pages->Recalculate();
    });
}

void TPayMoney_ProjectReportFormEx::FillRates(const QStringList& rates)
{
    // Clearing and refilling move the current index. Without the blocker each move would reach the
    // currentIndexChanged handler and recalculate from a half-built list.
    const QSignalBlocker quiet(qPayTypeNm);
    qPayTypeNm->clear();
    qPayTypeNm->addItem(QStringLiteral("<全    部>"), QStringLiteral("-1"));
    // The percent sign is for display, the bare rate goes into the item data: "1.5" is listed as
    // "1.5%", while CalcTotals compares CashPointRateStr with "1.5".
    for (const QString& rate : rates) qPayTypeNm->addItem(rate + u'%', rate);
    qPayTypeNm->setCurrentIndex(0);
    qPayTypeNm->setEnabled(qPayTypeGroup && qPayTypeGroup->ItemIndex() == CashPointChoice);
}

void TPayMoney_ProjectReportFormEx::AfterQuery(TDataSet& result)
{
    // The rates of the cash points, each once, in the order of the rows.
    QStringList rates;
    if (result.Active()) {
        // The scan moves the cursor of the live result, so the position is kept and restored, and
        // the bound controls are held still meanwhile.
        const TBookmark at = result.GetBookmark();
        result.DisableControls();
        for (result.First(); !result.Eof(); result.Next())
            if (result.FieldByName(QStringLiteral("PayTypeNoEx")).AsString().trimmed() == u"3") {
                const QString rate = result.FieldByName(QStringLiteral("CashPointRateStr")).AsString().trimmed();
                if (!rates.contains(rate)) rates << rate;
            }
        if (result.BookmarkValid(at)) result.GotoBookmark(at);
        result.EnableControls();
    }
    // Runs for an inactive result too, with no rates, so that the rates of an earlier query do not
    // stay on offer.
    FillRates(rates);
    TPurchaseReportForm::AfterQuery(result);
}

void TPayMoney_ProjectReportFormEx::FormCreate()
{
    TPurchaseReportForm::FormCreate();
    TvqDM* dm = DataModule();
    // The server's day is preferred to the workstation's clock; without a data module the date
    // comes from a default DateTime.
    FromDate->setDate((dm ? GetServerDateTime(&dm->DBConn) : DateTime()).date());
    Between->setValue(0);
    if (!dm) return;
    // The makers offered are those of goods receipts with plan rows still open in the pool.
    QStringList makers;
    auto rows = bills::openRows(dm->DBConn, QStringLiteral("SELECT DISTINCT M.RecManNo FROM TBC001 M "
                                                           "INNER JOIN TCB008 T ON T.BlKindNo = M.BlKindNo AND T.BlNo = M.BlNo "
                                                           "INNER JOIN VCC010 V ON V.BlKindNo = M.BlKindNo AND V.BlNo = M.BlNo "
                                                           "WHERE M.BlKindNo IN ('TBC001', 'TBC001_2') AND V.NoVerifySum <> 0"));
    // Builds one term per maker, such as "ID = 'A' or ID = 'B'" for the numbers A and B. Blank
    // numbers are passed over, and quotedLiteral does the quoting.
    for (; !rows->Eof(); rows->Next())
        if (const QString maker = rows->Fields(0).AsString().trimmed(); !maker.isEmpty()) makers << QStringLiteral("ID = %1").arg(sql::quotedLiteral(maker));
    qRecMan->setFilter(makers.isEmpty() ? QStringLiteral("ID = ''") : makers.join(QStringLiteral(" or ")));
    qRecMan->setFiltered(true);
}

void TPayMoney_ProjectReportFormEx::FormShow()
{
    TPurchaseReportForm::FormShow();
    // The preset is made once per form, so showing the form again keeps the company the operator
    // has chosen since.
    if (m_companyPreset) return;
    m_companyPreset = true;
    // At the first show the plan is of the first company offered.
    qCom->SelectFirstLimitID();
    FromDate->setFocus();
}

void TPayMoney_ProjectReportFormEx::InitGroupItems(TSelectItems& items)
{
    AddPlainItem(items, "CAUnitNo", "CAUnitNm", u"供应商", true);
    SetDateGroupItem(items.Add(), QStringLiteral("PayCloseDt"), QStringLiteral("应付日期"));
    AddPlainItem(items, "PayTypeNo", "PayTypeNm", u"应付类型");
    AddPlainItem(items, "RecManNo", "RecManName", u"制单人");
    SetDateGroupItem(items.Add(), QStringLiteral("SquareStartDt"), QStringLiteral("结算起始日期"));
}

void TPayMoney_ProjectReportFormEx::InitTotalVariants(TAggregateList& list)
{
    TPurchaseReportForm::InitTotalVariants(list);
    list.Add<TSumVariant>(QStringLiteral("GetSum"));
    list.Add<TSumVariant>(QStringLiteral("ShouldPaySum"));
}

// Besides refusing an empty start day, this sets both client-side choices to their first entry, so
// a new result is first shown unfiltered.
bool TPayMoney_ProjectReportFormEx::CheckQueryConditions()
{
    if (FromDate->isEmpty()) {
        MessageBox(this, QStringLiteral("汇总区间的起始日期不能为空。"), QStringLiteral("错误"), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    qPayTypeGroup->setItemIndex(0);
    qPayTypeNm->setCurrentIndex(0);
    return true;
}

// The parameter @PayTypeNo is "%" in every run because the type is narrowed later, in CalcTotals.
// An empty run replaces the chosen keys by fixed values and sends a null end day. Otherwise the
// end day is the start plus the span: a span of 7 ends seven days later, a span of 0 on the start
// day itself.
void TPayMoney_ProjectReportFormEx::SetQueryParams(TParameters& params, bool emptyRun)
{
    // Keys A and B become the single text 'A','B' with the quotes inside it; a chooser without
    // keys gives "%".
    const auto list = [](TvqLookUpComboBox2& chooser) {
        QStringList quoted;
        for (const QString& k : Keys(chooser)) quoted << sql::quotedLiteral(k);
        return quoted.isEmpty() ? QStringLiteral("%") : quoted.join(u',');
    };
    const auto set = [&params](const char* name, const Variant& value) { params.ParamByName(QString::fromLatin1(name)).SetValue(value); };
    const DateTime from = DateTime::fromQDate(FromDate->date());
    set("@FromDate", Variant(from));
    set("@ToDate", emptyRun ? Variant::null() : Variant(DateTime::fromQDate(FromDate->date().addDays(Between->value()))));
    set("@ComNo", emptyRun ? QStringLiteral("/") : list(*qCom));
    set("@CAUnitNo", emptyRun ? QStringLiteral("%") : list(*qCust));
    set("@RecManNo", emptyRun ? QStringLiteral("%") : list(*qRecMan));
    set("@PayTypeNo", QStringLiteral("%"));
    set("@UnPayMark", UnPayMark->isChecked());
}

void TPayMoney_ProjectReportFormEx::CalcTotals(const TAggregateList& aggregates, TReportRecordNode& node)
{
    TRecordNode* root = node.Root();
    if (!root || !node.ResultSet || !node.ResultSet->Active()) return;
    // The overdue, the due or the cash-point rows alone (those of one rate), without a new query.
    ShowAllNodes(root);
    // The filters start from ShowAllNodes above, so going from one type to another does not leave
    // the rows hidden by the former choice out. Index 0 sets no filter.
    const int chosen = qPayTypeGroup->ItemIndex();
    if (chosen > 0)
        FilterRowsByField(*node.ResultSet, QStringLiteral("PayTypeNoEx"), Variant(QString::fromLatin1(PayTypes[chosen])), root, 1, true);
    // Applied on top of the type filter: a row has to be a cash point and also carry the chosen
    // rate. Index 0 is the catch-all row and is skipped.
    if (chosen == CashPointChoice && qPayTypeNm->currentIndex() > 0)
        FilterRowsByField(*node.ResultSet, QStringLiteral("CashPointRateStr"), Variant(qPayTypeNm->currentData().toString()), root, 1, true);
    // Totals come last because they have to follow the filtering just done.
    CalcNodeTotalsFromProc(*node.ResultSet, root, aggregates);
}

} // namespace orvia::modules::cash
