/*
 * Builds a running balance of goods received against invoices for one company and a span of days.
 * The company chooser is put back to a single company when it closes and again before conditions
 * are written. Dates travel as query parameters rather than as terms of the condition text, and
 * the month grouping is also passed to the query. CalcTotals works on the loaded rows, hiding
 * groups with a zero balance before the totals are worked out.
 */
#include "modules/purchasing/reports/TTBA003ReportForm.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/reports/Aggregates.h"
#include "framework/reports/ReportRecordNode.h"
#include "framework/reports/TreeFilters.h"
#include "platform/ui/Edits.h"
#include "protocol/TParameters.h"

#include <QCheckBox>

namespace orvia::modules::purchasing {

namespace {

const std::vector<sales::TOrderLinesReportForm::TColumn> Columns = {
    {"SquareManTypeName", u"结算人类型"}, {"SquareManCode", u"结算人编码"}, {"CAUnitNm", u"结算人"}, {"OperationDt", u"业务日期"},
    {"BlKindName", u"单据种类"}, {"BlNo", u"单据号码"}, {"InvNo", u"发票号码"}, {"BeginSum", u"期初余额"}, {"StockSum", u"进货金额"},
    {"GathSum", u"收票金额"}, {"EndSum", u"期末余额"}};

} // namespace

TTBA003ReportForm::TTBA003ReportForm(QWidget* parent) : TPurchaseReportForm(Columns, parent)
{
    NamePurchaseReport("TTBA003ReportForm", "采购发票结存表", "RBA003;1", "TBA004");
    AddDateRange();
    qCom = AddChooser("qCom", "公司:", "TAF022_All", Rights::Companies);
    qCust = AddChooser("qCust", "结算人:", "VAF120_5_PRE");
    // Captions and values are matched by position: the second caption stands for WLDW and the
    // third for GS.
    SquareManTypeNo = AddPartyType("结算人类型:", {QStringLiteral("全部"), QStringLiteral("供应商"), QStringLiteral("公司")},
                                   {QStringLiteral(" "), QStringLiteral("WLDW"), QStringLiteral("GS")}, *qCust,
                                   {QStringLiteral("GS"), QStringLiteral("WLDW")});
    IncludeRemainZero = AddRefreshBox("IncludeRemainZero", "包含余额为零");
    qCom->OnCloseUp = [this](bool) { qComExit(); };
}

void TTBA003ReportForm::FormCreate()
{
    TPurchaseReportForm::FormCreate();
    ChooseFirst(*qCom);
}

// Several chosen companies are treated like none, because ConditionText takes a single one.
void TTBA003ReportForm::qComExit()
{
    if (Keys(*qCom).isEmpty() || qCom->Value() == TvqLookUpComboBox2::MultiChoiceKey) ChooseFirst(*qCom);
}

void TTBA003ReportForm::InitGroupItems(TSelectItems& items)
{
    AddPlainItem(items, "YearMonthNo", "YearMonth", u"年月");
    AddPlainItem(items, "CAUnitNo", "CAUnitNm", u"结算人", true);
}

// Only the movements are summed. With an opening balance of 100, a first bill of goods for 50 ends
// at 150 and a second for 20 ends at 170; adding the end balances would give 320, so BeginSum and
// EndSum use other aggregates.
void TTBA003ReportForm::InitTotalVariants(TAggregateList& list)
{
    TPurchaseReportForm::InitTotalVariants(list);
    list.Add<TDownBeginVariant>(QStringLiteral("BeginSum"), true);
    list.Add<TSumVariant>(QStringLiteral("StockSum"));
    list.Add<TSumVariant>(QStringLiteral("GathSum"));
    list.Add<TDownVariant>(QStringLiteral("EndSum"), QString(), true);
    list.Add<TDownVariant>(QStringLiteral("SquareManCode"), QString(), false);
}

// Missing days stop the run at once, and the base's checks are not reached.
bool TTBA003ReportForm::CheckQueryConditions()
{
    if (!DaysGiven("日期不能为空！")) return false;
    return TPurchaseReportForm::CheckQueryConditions();
}

QString TTBA003ReportForm::ConditionText()
{
    // Repeated here because a query can start without the company list having been opened and
    // closed.
    qComExit();
    ReportTerms terms;
    // One company: the one chosen.
    if (const QStringList companies = Keys(*qCom); !companies.isEmpty())
        terms.Add({ReportTerm::Equals, QStringLiteral("ComNo"), {companies.front()}});
    if (const QString type = PartyType(); !type.isEmpty()) terms.Add({ReportTerm::Equals, QStringLiteral("SquareManTypeNo"), {type}});
    AddPartiesTerm(terms, *qCust, "CAUnitNo");
    AddBillStatesTerm(terms, QStringLiteral("TBC001_2,TBC001,TBC001_4,TBC001_3"));
    return terms.Text();
}

// Sets the whole parameter list without calling the base. An empty run swaps the conditions for
// NothingText and turns the month split off; otherwise @ByMonth is true only when the YearMonthNo
// item exists and is selected.
void TTBA003ReportForm::SetQueryParams(TParameters& params, bool emptyRun)
{
    params.ParamByName(QStringLiteral("@FromDate")).SetValue(DateTimePickerFrom->value());
    params.ParamByName(QStringLiteral("@ToDate")).SetValue(DateTimePickerTo->value());
    params.ParamByName(QStringLiteral("@Where")).SetValue(emptyRun ? NothingText() : ConditionText());
    params.ParamByName(QStringLiteral("@ByMonth")).SetValue(!emptyRun && GroupItems.Find(QStringLiteral("YearMonthNo")) &&
                                                           GroupItems.Find(QStringLiteral("YearMonthNo"))->Selected());
}

void TTBA003ReportForm::CalcTotals(const TAggregateList& aggregates, TReportRecordNode& node)
{
    TRecordNode* root = node.Root();
    if (!root) return;
    // The form is disabled after the early return, so leaving without a tree does not leave it
    // disabled.
    setEnabled(false);
    // Groups hidden by an earlier refresh must return first, or ticking the zero-balance box would
    // not bring them back.
    ShowAllNodes(root);
    // The lowest groups that end at exactly 0 (a negative balance stays).
    if (!IncludeRemainZero->isChecked()) FilterGroupsByValue(TotalItems.IndexOf(QStringLiteral("EndSum")), Variant(0), root, 1, false);
    CalcNodeTotals(root, aggregates);
    setEnabled(true);
}

// The party code is let in whatever the grouping is.
void TTBA003ReportForm::CanLinkColumn(TVariant& aggregate, bool& include)
{
    if (aggregate.EffectField.compare(u"SquareManCode", Qt::CaseInsensitive) == 0) include = true;
}

} // namespace orvia::modules::purchasing
