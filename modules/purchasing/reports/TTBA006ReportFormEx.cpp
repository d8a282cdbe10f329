/*
 * Dates, filter text and group levels go to the procedure as separate parameters, and the form
 * adds the opening and closing balances to the totals. CheckQueryConditions refuses a missing or
 * reversed range and then selects the groups a balance depends on. SetQueryParams builds @Levels
 * from the same GroupItems, so the selected groups also decide what the procedure is asked for.
 */
#include "modules/purchasing/reports/TTBA006ReportFormEx.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/forms/reports/TFrameSelectBox.h"
#include "framework/reports/Aggregates.h"
#include "framework/reports/levels/ClassLevelSql.h"
#include "platform/ui/Edits.h"
#include "platform/ui/MessageBox.h"
#include "protocol/TParameters.h"

namespace orvia::modules::purchasing {

namespace {

const std::vector<sales::TOrderLinesReportForm::TColumn> Columns = {
    {"OperationDt", u"业务日期"}, {"BlNo", u"单据号码"}, {"ComNm", u"公司"}, {"CAUnitNm", u"供应商"}, {"BlKindName", u"单据种类"},
    {"RtnKindName", u"返款种类"}, {"BrMoney", u"增加金额"}, {"RtMoney", u"减少金额"}, {"EndMoney", u"期末余额"}, {"Memo", u"备注"},
    {"Brief", u"摘要"}, {"StartMoney", u"期初余额"}, {"BrdClsName", u"品牌类别"}};

} // namespace

TTBA006ReportFormEx::TTBA006ReportFormEx(QWidget* parent) : TPurchaseReportForm(Columns, parent)
{
    NamePurchaseReport("TTBA006ReportFormEx", "采购返款结存表", "PRO_TBA006_02_Ex;1", "TBA006");
    AddDateRange("业务日期");
    qCom = AddChooser("qcom", "公司:", "TAF022_All", Rights::Companies);
    qCust = AddChooser("qCust", "供应商:", "TAF071_3");
    qBrdClsNo = AddChooser("qBrdClsNo", "品牌类别:", "TAF075_All");
}

// The company is chosen after the base class has shown the form, so the report starts out with one
// company.
void TTBA006ReportFormEx::FormShow()
{
    TPurchaseReportForm::FormShow();
    ChooseFirst(*qCom);
}

void TTBA006ReportFormEx::InitGroupItems(TSelectItems& items)
{
    AddPlainItem(items, "YearMonthNo", "YearMonth", u"年月");
    AddPlainItem(items, "ComNo", "ComNm", u"公司", true);
    AddPlainItem(items, "CAUnitNo", "CAUnitNm", u"供应商", true);
    AddPlainItem(items, "BrdClsNo", "BrdClsName", u"品牌类别", true);
}

// The two amounts are summed, but the balances are not. With an opening balance of 100 and
// increases of 30 and 20, the rows end at 130 and 150; their sum, 280, would count the same money
// twice.
void TTBA006ReportFormEx::InitTotalVariants(TAggregateList& list)
{
    TPurchaseReportForm::InitTotalVariants(list);
    list.Add<TDownBeginVariant>(QStringLiteral("StartMoney"), true);
    list.Add<TSumVariant>(QStringLiteral("BrMoney"));
    list.Add<TSumVariant>(QStringLiteral("RtMoney"));
    list.Add<TDownVariant>(QStringLiteral("EndMoney"), QString(), true);
}

// Both days must be known before they can be compared; equal days pass as a range of one day. The
// groups are touched only after every check has passed, so a refused query leaves the user's
// selection as it was.
bool TTBA006ReportFormEx::CheckQueryConditions()
{
    if (!DaysGiven("汇总区间的起始日期及结束日期不能为空。")) return false;
    if (DateTimePickerFrom->date() > DateTimePickerTo->date()) {
        MessageBox(this, QStringLiteral("汇总区间的起始日期不能大于结束日期。"), QStringLiteral("错误"), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    if (!TPurchaseReportForm::CheckQueryConditions()) return false;
    // A balance is kept by company, supplier and brand class: the report always groups by them.
    for (const char* name : {"ComNm", "CAUnitNm", "BrdClsName"})
        if (TSelectItem* item = GroupItems.FindByName(QString::fromLatin1(name)); item && !item->Selected())
            frmSelectBox->SelectItem(item->FieldName);
    return true;
}

// The days are not among these terms, as SetQueryParams hands them over as @FromDate and @ToDate.
QString TTBA006ReportFormEx::ConditionText()
{
    ReportTerms terms;
    AddKeysTerm(terms, *qCom, "ComNo");
    AddKeysTerm(terms, *qCust, "CAUnitNo");
    AddKeysTerm(terms, *qBrdClsNo, "BrdClsNo");
    AddBillStatesTerm(terms, QStringLiteral("TBC001,TBC001_2"));
    return terms.Text();
}

// An empty run still passes the chosen days but replaces the filter with NothingText and sends no
// levels. The base method is not called, so the four parameters are all set here.
void TTBA006ReportFormEx::SetQueryParams(TParameters& params, bool emptyRun)
{
    params.ParamByName(QStringLiteral("@FromDate")).SetValue(DateTimePickerFrom->value());
    params.ParamByName(QStringLiteral("@ToDate")).SetValue(DateTimePickerTo->value());
    params.ParamByName(QStringLiteral("@Where")).SetValue(emptyRun ? NothingText() : ConditionText());
    params.ParamByName(QStringLiteral("@Levels")).SetValue(emptyRun ? QString() : GetLevelFieldList(GroupItems));
}

} // namespace orvia::modules::purchasing
