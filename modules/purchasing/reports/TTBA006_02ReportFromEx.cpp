/*
 * The report runs for one company at a time: CheckQueryConditions insists on a single choice and
 * SetQueryParams passes just the first key. Company, days and kind of amount are parameters of
 * their own, so ConditionText holds nothing but the bill states. Months are the one grouping
 * offered, with receipts and transfers summed between an opening and a closing balance.
 */
#include "modules/purchasing/reports/TTBA006_02ReportFromEx.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/reports/Aggregates.h"
#include "framework/reports/levels/ClassLevelSql.h"
#include "platform/ui/Edits.h"
#include "protocol/TParameters.h"

namespace orvia::modules::purchasing {

namespace {

const std::vector<sales::TOrderLinesReportForm::TColumn> Columns = {
    {"ComNm", u"公司"}, {"OperationDt", u"业务日期"}, {"RecManNm", u"制单人"}, {"BlKindName", u"单据种类"}, {"BlNo", u"单据号码"},
    {"BlanceStart", u"期初余额"}, {"InSum", u"进货返款"}, {"OutSum", u"返款转出"}, {"BlanceEnd", u"期末余额"}, {"Memo", u"备注"}};

} // namespace

TTBA006_02ReportFromEx::TTBA006_02ReportFromEx(QWidget* parent) : TPurchaseReportForm(Columns, parent)
{
    NamePurchaseReport("TTBA006_02ReportFromEx", "进货返款结存统计表", "PRO_VBC001_04_Ex;1", "TBA009");
    AddDateRange("汇总区间:");
    qCom = AddChooser("qCom", "公司:", "TAF022_All", Rights::Companies);
    wwRadioGroup1 = AddRadio("wwRadioGroup1", "金额类型:", {QStringLiteral("未税金额"), QStringLiteral("含税金额")},
                             {QStringLiteral("0"), QStringLiteral("1")});
}

// Index 1, "含税金额", is preselected, matching the 1 that an empty run sends as @TaxKind.
void TTBA006_02ReportFromEx::FormShow()
{
    TPurchaseReportForm::FormShow();
    ChooseFirst(*qCom);
    wwRadioGroup1->setItemIndex(1);
}

void TTBA006_02ReportFromEx::InitGroupItems(TSelectItems& items) { AddPlainItem(items, "YearMonthNo", "YearMonth", u"年月", true); }

// Only the movements are summed. The balances carry over from bill to bill, so adding them up
// would count the same amount repeatedly.
void TTBA006_02ReportFromEx::InitTotalVariants(TAggregateList& list)
{
    TPurchaseReportForm::InitTotalVariants(list);
    list.Add<TDownBeginVariant>(QStringLiteral("BlanceStart"), true);
    list.Add<TSumVariant>(QStringLiteral("InSum"));
    list.Add<TSumVariant>(QStringLiteral("OutSum"));
    list.Add<TDownVariant>(QStringLiteral("BlanceEnd"), QString(), true);
}

// No company and a multiple choice are both refused, since @ComNo takes one key. With two
// companies chosen, the second would otherwise be dropped silently.
bool TTBA006_02ReportFromEx::CheckQueryConditions()
{
    if (Keys(*qCom).isEmpty() || qCom->Value() == TvqLookUpComboBox2::MultiChoiceKey) {
        ShowMessage(QStringLiteral("请选择公司！"));
        return false;
    }
    return TPurchaseReportForm::CheckQueryConditions();
}

QString TTBA006_02ReportFromEx::ConditionText()
{
    ReportTerms terms;
    AddBillStatesTerm(terms, QStringLiteral("TBC001,TBC001_2"));
    return terms.Text();
}

// An empty run asks for 1900-01-01 on both ends and company "-1" in place of the user's choices,
// with no levels. The bill states are sent unchanged in either case.
void TTBA006_02ReportFromEx::SetQueryParams(TParameters& params, bool emptyRun)
{
    const QStringList companies = Keys(*qCom);
    params.ParamByName(QStringLiteral("@FromDate")).SetValue(emptyRun ? Variant(DateTime::fromQDate(QDate(1900, 1, 1))) : DateTimePickerFrom->value());
    params.ParamByName(QStringLiteral("@ToDate")).SetValue(emptyRun ? Variant(DateTime::fromQDate(QDate(1900, 1, 1))) : DateTimePickerTo->value());
    // Outside an empty run, "%" stands in when no company is chosen, which keeps front() from
    // being called on an empty list.
    params.ParamByName(QStringLiteral("@ComNo")).SetValue(emptyRun ? QStringLiteral("-1") : companies.isEmpty() ? QStringLiteral("%") : companies.front());
    params.ParamByName(QStringLiteral("@TaxKind")).SetValue(emptyRun ? 1 : wwRadioGroup1->ItemIndex());
    params.ParamByName(QStringLiteral("@States")).SetValue(ConditionText());
    params.ParamByName(QStringLiteral("@Levels")).SetValue(emptyRun ? QString() : GetLevelFieldList(GroupItems));
}

} // namespace orvia::modules::purchasing
