/*
 * The constructor builds the condition controls, ConditionText turns their choices into the filter
 * terms, and GetViewSql gives the select that supplies the rows. The payment state is applied in
 * two places, as a query term in ConditionText and as a row filter in CalcTotals. Both read it
 * from PaymentStates by the index of the same radio group, so the table and the captions must keep
 * one order. InitTotalVariants and CanLinkColumn share the party code column, which is a plain
 * value and not a sum.
 */
#include "modules/purchasing/reports/TTBA004_02ReportForm.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/reports/Aggregates.h"
#include "framework/reports/ReportRecordNode.h"
#include "framework/reports/TreeFilters.h"
#include "platform/ui/Edits.h"


namespace orvia::modules::purchasing {

namespace {

// Each entry pairs a field of the query with its caption. CAUnitCode is the one GetViewSql takes
// from the joined party table, so renaming it there would leave this column without its field.
const std::vector<sales::TOrderLinesReportForm::TColumn> Columns = {
    {"ComNm", u"公司"}, {"SquareManTypeName", u"结算人类型"}, {"CAUnitCode", u"结算人编码"}, {"CAUnitNm", u"结算人"},
    {"InvTypeName", u"发票类型"}, {"InvNo", u"发票号码"}, {"InvSum", u"发票金额"}, {"UnTxSum", u"未税金额"}, {"Tax", u"税额"},
    {"MakeOutDt", u"开票日期"}, {"BlNo", u"单据号码"}, {"InvVerifyNo", u"发票核销号"}, {"EmpNm", u"制单人"},
    {"VerifyStateName", u"付款状态"}, {"Memo", u"备注"}};

// "付款状态": 全部, 已付 (its group finished), 未付完 (in an open group), 未付 (in none).
const char* const PaymentStates[] = {"", "1", "0", "-1"};

} // namespace

TTBA004_02ReportForm::TTBA004_02ReportForm(QWidget* parent) : TPurchaseReportForm(Columns, parent)
{
    NamePurchaseReport("TTBA004_02ReportForm", "采购发票统计表", "RBA004_02;1", "TBA004");
    AddDateRange("起止日期:");
    qCom = AddChooser("qCom", "公司:", "TAF022_All", Rights::Companies);
    qRecMan = AddChooser("qRecMan", "制单人:", "TAF074_All");
    qCust = AddChooser("qCust", "结算人:", "VAF120_5_PRE");
    // qCust is dereferenced here, so the party chooser has to be created before the party type.
    SquareManTypeNo = AddPartyType("结算人类型:", {QStringLiteral("全部"), QStringLiteral("供应商"), QStringLiteral("公司")},
                                   {QStringLiteral(" "), QStringLiteral("WLDW"), QStringLiteral("GS")}, *qCust,
                                   {QStringLiteral("GS"), QStringLiteral("WLDW")});
    qInvType = AddChooser("qInvType", "发票类型:", "TAS022_All");

    // The captions follow the order of PaymentStates: index 2, "未付完", selects "0".
    qVerifyStateNo = AddRefreshChoice("qVerifyStateNo", "付款状态:",
                                      {QStringLiteral("全部"), QStringLiteral("已付"), QStringLiteral("未付完"), QStringLiteral("未付")});
}

void TTBA004_02ReportForm::InitGroupItems(TSelectItems& items)
{
    SetDateGroupItem(items.Add(), QStringLiteral("MakeOutDt"), QStringLiteral("开票日期"));
    AddPlainItem(items, "CAUnitNo", "CAUnitNm", u"结算人", true);
    AddPlainItem(items, "InvTypeNo", "InvTypeName", u"发票类型");
}

void TTBA004_02ReportForm::InitTotalVariants(TAggregateList& list)
{
    TPurchaseReportForm::InitTotalVariants(list);
    for (const char* sum : {"InvSum", "UnTxSum", "Tax"}) list.Add<TSumVariant>(QString::fromLatin1(sum));
    list.Add<TDownVariant>(QStringLiteral("CAUnitCode"), QString(), false);
}

// The join matches party type as well as party number, because a number alone could fit parties of
// two types and double an invoice. Being a left join, it keeps an invoice without a matching
// party, with a null code.
void TTBA004_02ReportForm::GetViewSql(TSelectItems&, QString& sql)
{
    // The verification number opens the purchase invoice verification.
    sql = QStringLiteral("SELECT TMP.*, 'TBA003' AS CAIGOUBLKINDNO, P.SquareManCode AS CAUnitCode FROM VBA004 AS TMP "
                         "LEFT OUTER JOIN VAF120 P ON P.SquareManTypeNo = TMP.SquareManTypeNo AND P.SquareManNo = TMP.CAUnitNo");
}

QString TTBA004_02ReportForm::ConditionText()
{
    ReportTerms terms;
    AddDateTerms(terms, "MakeOutDt");
    AddKeysTerm(terms, *qCom, "ComNo");
    AddKeysTerm(terms, *qRecMan, "RecManNo");
    if (const QString type = PartyType(); !type.isEmpty()) terms.Add({ReportTerm::Equals, QStringLiteral("SquareManTypeNo"), {type}});
    AddPartiesTerm(terms, *qCust, "CAUnitNo");
    AddKeysTerm(terms, *qInvType, "InvTypeNo");
    // Index 0 ("全部") and -1 (nothing chosen) add no term, so the empty first entry of
    // PaymentStates is not used as a value. Index 3 asks for VerifyStateNo equal to "-1".
    if (const int state = qVerifyStateNo->ItemIndex(); state > 0)
        terms.Add({ReportTerm::Equals, QStringLiteral("VerifyStateNo"), {QString::fromLatin1(PaymentStates[state])}});
    return terms.Text();
}

// The order matters: all nodes are shown again, then the state filter runs, and the totals are
// computed last, on the tree the filter leaves. Without a root or an open result set there is
// nothing to compute.
void TTBA004_02ReportForm::CalcTotals(const TAggregateList& aggregates, TReportRecordNode& node)
{
    TRecordNode* root = node.Root();
    if (!root || !node.ResultSet || !node.ResultSet->Active()) return;
    ShowAllNodes(root);
    // The same table entry is turned into a number here, so index 3 compares the field with -1,
    // where the query term passes it as text.
    if (const int state = qVerifyStateNo->ItemIndex(); state > 0)
        FilterRowsByField(*node.ResultSet, QStringLiteral("VerifyStateNo"), Variant(QString::fromLatin1(PaymentStates[state]).toInt()), root, 1,
                          true);
    CalcNodeTotalsFromProc(*node.ResultSet, root, aggregates);
}

// A group above the party level can hold several parties and so has no single code. For other
// columns the caller's choice in include stays untouched.
void TTBA004_02ReportForm::CanLinkColumn(TVariant& aggregate, bool& include)
{
    if (aggregate.EffectField.compare(u"CAUnitCode", Qt::CaseInsensitive) == 0) include = DeepestGroupIs("CAUnitNm");
}

} // namespace orvia::modules::purchasing
