/*
 * Builds two invoice reports on a shared base that supplies the settling-party controls, the check
 * that both days are set and the rule for showing a party's code. The statistics report reads a
 * view as it stands and puts its dates into the condition text. The balance report writes its days
 * into the SQL instead, because rows from before the period must be gathered into an opening
 * amount. It can also hide settled groups after the query, by recalculating the totals on the rows
 * already fetched.
 */
#include "modules/sales/reports/TTBB003ReportForms.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/data/rights/TSqlCondition.h"
#include "framework/forms/rights/ControlComLeash.h"
#include "framework/forms/reports/TReportPage.h"
#include "framework/reports/Aggregates.h"
#include "framework/reports/ReportRecordNode.h"
#include "framework/reports/TreeFilters.h"
#include "framework/reports/levels/ClassLevelSql.h"
#include "platform/ui/Edits.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WaitCursor.h"

#include <QCheckBox>
#include <QFormLayout>

namespace orvia::modules::sales {

namespace {

const std::vector<TOrderLinesReportForm::TColumn> StatisticsColumns = {
    {"MakeOutDt", u"开票日期"},   {"InvTypeName", u"发票类型"}, {"InvBookNo", u"发票本号"},     {"InvNo", u"发票号码"},
    {"SquareManTypeName", u"结算人类型"}, {"InvStateName", u"发票状态"}, {"GathStateName", u"收款状态"},
    {"SquareManCode", u"结算人编码"}, {"CAUnitNm", u"结算人"},   {"MakeOutSum", u"开票金额"}, {"UnTxSum", u"未税金额"},
    {"Tax", u"税额"},             {"InvVerifyNo", u"核销号"},   {"RecManName", u"经手人"},     {"Memo", u"备注"}};

const std::vector<TOrderLinesReportForm::TColumn> BalanceColumns = {
    {"SquareManTypeName", u"结算人类型"}, {"ComNm", u"公司"}, {"SquareManCode", u"结算人编码"}, {"CAUnitNm", u"结算人"},
    {"OperationDt", u"业务日期"}, {"BlKindName", u"单据类型"}, {"BlNo", u"单据号码"}, {"BeginSum", u"期初未开票"},
    {"SaleSum", u"销售金额"}, {"InvoiceSum", u"开票金额"}, {"EndSum", u"期末未开票"}, {"Memo", u"备注"}};

} // namespace

void TInvoiceReportForm::AddParty()
{
    // "全部" has an empty value here and not a blank, so the readers test it without trimming.
    SquareManTypeNo = AddRadio("SquareManTypeNo", "结算人:", {QStringLiteral("全部"), QStringLiteral("客户"), QStringLiteral("公司")},
                               {QString(), QStringLiteral("WLDW"), QStringLiteral("GS")});
    qCust = AddChooser("qCust", "", "VAF120_4_PRE");
    // Another kind empties the party; the party offered is of the kind chosen.
    connect(SquareManTypeNo, &TRadioGroup::itemIndexChanged, this, [this] {
        qCust->SetValue(QString());
        const QString kind = SquareManTypeNo->Value();
        // Any kind other than "GS" is filtered as 'WLDW', so only these two texts can enter the
        // filter.
        qCust->setFilter(kind.isEmpty() ? QStringLiteral("(SquareManTypeNo = 'GS') or (SquareManTypeNo = 'WLDW')")
                                        : QStringLiteral("SquareManTypeNo = '%1'").arg(kind == u"GS" ? QStringLiteral("GS") : QStringLiteral("WLDW")));
        qCust->setFiltered(true);
    });
}

// The kind goes in beside the party because a party is identified by both: the balance query also
// joins VAF120 on type and number together.
void TInvoiceReportForm::AddPartyTerms(ReportTerms& terms)
{
    if (const QString kind = SquareManTypeNo->Value(); !kind.isEmpty()) terms.Add({ReportTerm::Equals, QStringLiteral("SquareManTypeNo"), {kind}});
    AddPartiesTerm(terms, *qCust, "CAUnitNo");
}

// The company is chosen after the inherited code has shown the form.
void TInvoiceReportForm::FormShow()
{
    TOrderLinesReportForm::FormShow();
    ShowFirstCompany();
}

// Both days are needed, as the balance report turns them straight into the bounds of its SQL. They
// are tested before the inherited checks.
bool TInvoiceReportForm::CheckQueryConditions()
{
    if (DateTimePickerFrom->isEmpty() || DateTimePickerTo->isEmpty()) {
        MessageBox(this, QStringLiteral("日期不能为空！"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    return TOrderLinesReportForm::CheckQueryConditions();
}

void TInvoiceReportForm::InitTotalVariants(TAggregateList& list)
{
    TOrderLinesReportForm::InitTotalVariants(list);
    // The code is text and cannot be summed, so it has a variant of its own, and CanLinkColumn
    // decides which groupings may show it.
    list.Add<TDownVariant>(QStringLiteral("SquareManCode"), QString(), false);
}

// Grouped down to the party, the code is shown. With the invoice type below the party, the deepest
// group is no longer CAUnitNm and the code is left out. For other columns the incoming decision
// stays untouched.
void TInvoiceReportForm::CanLinkColumn(TVariant& aggregate, bool& include)
{
    // A party's code belongs to a group of one party.
    if (aggregate.EffectField.compare(u"SquareManCode", Qt::CaseInsensitive) != 0) return;
    include = DeepestGroupIs("CAUnitNm");
}

TTBB003_01ReportForm::TTBB003_01ReportForm(QWidget* parent) : TInvoiceReportForm(StatisticsColumns, parent)
{
    NameReport("TTBB003_01ReportForm", "销售发票统计表", "RBB003_01;1");
    AddDateRange("开票日期:");
    qCom = AddChooser("qCom", "公司:", "TAF022_All", Rights::Companies);
    qRecManNo = AddChooser("qRecManNo", "制单人:", "TAF074_All");
    AddParty();
    qInvTypeNo = AddChooser("qInvTypeNo", "发票类型:", "TAS022_All");
    qInvStateNo = AddChooser("qInvStateNo", "发票状态:", "TAS023_All");
    QGathStateNo = AddRadio("QGathStateNo", "收款状态:", {QStringLiteral("全部"), QStringLiteral("已收"), QStringLiteral("未收")},
                            {QString(), QStringLiteral("1"), QStringLiteral("2")});
}

void TTBB003_01ReportForm::InitGroupItems(TSelectItems& items)
{
    SetDateGroupItem(items.Add(), QStringLiteral("MakeOutDt"), QStringLiteral("开票日期"));
    AddPlainItem(items, "CAUnitNo", "CAUnitNm", u"结算人");
    AddPlainItem(items, "InvTypeNo", "InvTypeName", u"发票类型");
    // Grouped by InvBookNo_2 but shown as InvBookNo; both must come from the view, which
    // GetViewSql selects unchanged.
    AddPlainItem(items, "InvBookNo_2", "InvBookNo", u"发票本号");
}

QString TTBB003_01ReportForm::ConditionText()
{
    ReportTerms terms;
    AddDateTerms(terms, "MakeOutDt");
    AddKeysTerm(terms, *qCom, "ComNo");
    AddKeysTerm(terms, *qRecManNo, "RecManNo");
    AddKeysTerm(terms, *qInvTypeNo, "InvTypeNo");
    AddKeysTerm(terms, *qInvStateNo, "InvStateNo");
    AddPartyTerms(terms);
    // "全部" is empty and adds no term; "已收" and "未收" pass on "1" and "2".
    if (const QString gathered = QGathStateNo->Value(); !gathered.isEmpty())
        terms.Add({ReportTerm::Equals, QStringLiteral("GathStateNo"), {gathered}});
    return terms.Text();
}

// No class levels are offered for grouping, so there is nothing to join. Dates and other limits
// come from ConditionText.
void TTBB003_01ReportForm::GetViewSql(TSelectItems&, QString& sql) { sql = QStringLiteral("select * from VBB003_02"); }

void TTBB003_01ReportForm::InitTotalVariants(TAggregateList& list)
{
    TInvoiceReportForm::InitTotalVariants(list);
    for (const char* sum : {"MakeOutSum", "UnTxSum", "Tax"}) list.Add<TSumVariant>(QString::fromLatin1(sum));
}

TTBB003ReportForm::TTBB003ReportForm(QWidget* parent) : TInvoiceReportForm(BalanceColumns, parent)
{
    NameReport("TTBB003ReportForm", "销售发票结存表", "RBB003;1");
    AddDateRange("业务日期:");
    qCom = AddChooser("qCom", "公司:", "TAF022_All", Rights::Companies);
    AddParty();
    IncludeRemainZero = new QCheckBox(TabSheet1);
    IncludeRemainZero->setObjectName(QStringLiteral("IncludeRemainZero"));
    // Checked before the signal is connected, so setting the start state triggers no
    // recalculation.
    IncludeRemainZero->setChecked(true);
    ConditionRows()->addRow(QStringLiteral("包含余额为零:"), IncludeRemainZero);
    // Shown or hidden without a new query.
    connect(IncludeRemainZero, &QCheckBox::toggled, this, [this] {
        // The box can be clicked before there are any pages to recalculate.
        if (Pages) Pages->Recalculate();
    });
}

// This check also changes the form: it may fill in the company. The inherited checks come first,
// so a run refused for a missing day leaves the company as it was. Without a data module there is
// no connection to look one up, and the choice stays as it is.
bool TTBB003ReportForm::CheckQueryConditions()
{
    if (!TInvoiceReportForm::CheckQueryConditions()) return false;
    // One company: the first of the list when none (or "<全  部>") is chosen.
    if (const QString chosen = qCom->Value().trimmed(); (chosen.isEmpty() || chosen == AllRowsKey) && DataModule())
        ChooseFirstPermittedCompany(*qCom, DataModule()->DBConn);
    return true;
}

void TTBB003ReportForm::InitGroupItems(TSelectItems& items)
{
    AddPlainItem(items, "YearMonthNo", "YearMonth", u"年月");
    AddPlainItem(items, "CAUnitNo", "CAUnitNm", u"结算人", true);
}

// There is no date term here on purpose. The opening row has a NULL OperationDt, so a date limit
// on the result would drop it and the balance would lose its start.
QString TTBB003ReportForm::ConditionText()
{
    ReportTerms terms;
    AddKeysTerm(terms, *qCom, "ComNo");
    AddPartyTerms(terms);
    return terms.Text();
}

// The first branch of the union names the columns and gives one opening row per company and party:
// sales dated before the first day or without a date, less earlier invoices. The other branches
// list the sales and invoices of the period. A sale without a date fails the range test there, so
// it counts once, in the opening.
void TTBB003ReportForm::GetViewSql(TSelectItems&, QString& sql)
{
    // Per party: what its sales left to invoice before the period (one row), then its sales and its
    // invoices of the period, each row adding to what is left at the end. The days are the pickers'.
    TSqlCondition from, to;
    from.value(Variant(DateTime::fromQDate(DateTimePickerFrom->date())));
    // The upper bound is the day after the last one and is compared with "<". For March the range
    // runs from 1 March to before 1 April, so a time of day on 31 March still falls inside.
    to.value(Variant(DateTime::fromQDate(DateTimePickerTo->date().addDays(1))));
    const QString f = from.LiteralText(), t = to.LiteralText();
    // UNION ALL is needed because UNION would merge two equal sales into one. EXISTS limits the
    // invoices to those whose InvVerifyNo occurs in VBB006_2, and unlike a join it does not repeat
    // an invoice amount when several sales share that number. The outer joins keep rows whose
    // company or party has no master record.
    sql = QStringLiteral(
              "select M.ComNo, C.ComNm, M.SquareManTypeNo, "
              "CASE M.SquareManTypeNo WHEN 'WLDW' THEN '外部单位' WHEN 'GS' THEN '公司' WHEN 'YG' THEN '员工' ELSE NULL END AS SquareManTypeName, "
              "P.SquareManCode, M.CAUnitNo, P.SquareManName AS CAUnitNm, M.OperationDt, M.BlKindName, M.BlNo, M.BeginSum, M.SaleSum, "
              "M.InvoiceSum, M.BeginSum + M.SaleSum - M.InvoiceSum AS EndSum, M.Memo FROM ("
              "SELECT S.ComNo, S.SquareManTypeNo, S.CAUnitNo, NULL AS OperationDt, '期初' AS BlKindName, NULL AS BlNo, SUM(S.Amount) AS BeginSum, "
              "0 AS SaleSum, 0 AS InvoiceSum, NULL AS Memo FROM ("
              "SELECT ComNo, SquareManTypeNo, CAUnitNo, TxSum AS Amount FROM VBB006_2 WHERE OperationDt IS NULL OR OperationDt < %1 "
              "UNION ALL SELECT V.ComNo, V.SquareManTypeNo, V.CAUnitNo, -I.MakeOutSum FROM TBB004 I INNER JOIN TBB006 V ON V.InvVerifyNo = I.InvVerifyNo "
              "WHERE I.MakeOutDt < %1 AND EXISTS (SELECT 1 FROM VBB006_2 X WHERE X.InvVerifyNo = I.InvVerifyNo)) S "
              "GROUP BY S.ComNo, S.SquareManTypeNo, S.CAUnitNo "
              "UNION ALL SELECT ComNo, SquareManTypeNo, CAUnitNo, OperationDt, BlKindName, BlNo, 0, TxSum, 0, Memo FROM VBB006_2 "
              "WHERE OperationDt >= %1 AND OperationDt < %2 "
              "UNION ALL SELECT V.ComNo, V.SquareManTypeNo, V.CAUnitNo, I.MakeOutDt, '销售发票', CAST(I.InvNo AS VARCHAR(30)), 0, 0, I.MakeOutSum, V.Memo "
              "FROM TBB004 I INNER JOIN TBB006 V ON V.InvVerifyNo = I.InvVerifyNo WHERE I.MakeOutDt >= %1 AND I.MakeOutDt < %2 "
              "AND EXISTS (SELECT 1 FROM VBB006_2 X WHERE X.InvVerifyNo = I.InvVerifyNo)) M "
              "LEFT OUTER JOIN TAF022 C ON C.ComNo = M.ComNo "
              "LEFT OUTER JOIN VAF120 P ON P.SquareManTypeNo = M.SquareManTypeNo AND P.SquareManNo = M.CAUnitNo")
              .arg(f, t);
}

// EndSum can be added up because each row carries only its own effect on it. An opening of 100, a
// sale of 50 and an invoice of 30 give 100, 50 and -30, which add to 120.
void TTBB003ReportForm::InitTotalVariants(TAggregateList& list)
{
    TInvoiceReportForm::InitTotalVariants(list);
    // What is left before and after are each a party's own rows added up.
    for (const char* sum : {"BeginSum", "SaleSum", "InvoiceSum", "EndSum"}) list.Add<TSumVariant>(QString::fromLatin1(sum));
}

// Runs in a fixed order: show all, total, hide, total again. Groups hidden by an earlier pass must
// be shown first, or ticking the box again would not bring them back.
void TTBB003ReportForm::CalcTotals(const TAggregateList& aggregates, TReportRecordNode& node)
{
    TRecordNode* root = node.Root();
    if (!root || !node.ResultSet || !node.ResultSet->Active()) return;
    WaitCursor wait;
    ShowAllNodes(root);
    // This pass has to come before the hiding, which compares the EndSum of each group and so
    // needs it worked out. A party with a sale of 50 and an invoice of 50 ends at 0 and is hidden
    // despite its movements.
    CalcNodeTotalsFromProc(*node.ResultSet, root, aggregates);
    // The lowest groups (the parties, as the report starts) left with nothing to invoice.
    if (!IncludeRemainZero->isChecked()) HideGroupsEqualTo(aggregates.IndexOf(QStringLiteral("EndSum")), Variant(0.0), root);
    // Totalled once more after the hiding, so the figures follow the tree as it now stands.
    CalcNodeTotals(root, aggregates);
}

} // namespace orvia::modules::sales
