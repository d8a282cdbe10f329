/*
 * Gathers the conditions for a report on the money tied up in stock and hands them to the query
 * purely as parameters. CheckQueryConditions refuses a run without a company, after which
 * SetQueryParams sends the days, the company, the text from ConditionText and the product class
 * SQL built from the chosen group items.
 */
#include "modules/inventory-reports/statistics/TTBC003_07ReportForm.h"

#include "framework/controls/TSelectItems.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/reports/Aggregates.h"
#include "framework/reports/levels/ClassLevelSql.h"
#include "platform/ui/Edits.h"
#include "platform/ui/MessageBox.h"

namespace orvia::modules::inventory_reports {

namespace {

// Has to be the same in InitGroupItems and in the SQL built by SetQueryParams, since it links the
// class group item to its levels.
constexpr int ProductClassLevels = 1;

// The kinds whose bills move the stock the capital is in.
const QString CountedKinds = QStringLiteral("TBC001,TBC001_2,TBC001_3,TBC001_4,TBC003,TBC003_2,TBC003_3,TBC003_4,TBC005,TBC005_2,TBC007,TBC011,"
                                            "TBC028,TBC009,TBC009_2,TBC009_3,TBC009_4");

const std::vector<TStockStatisticsForm::TColumn> Columns = {
    {"ComNm", u"公司"},       {"PrdWithinNo", u"商品内码"}, {"PrdCode", u"商品编码"},   {"PrdNm", u"商品名称"},
    {"PrdCatenaName", u"商品系列"}, {"ClsName", u"商品类别"}, {"PrdBrdNm", u"商品品牌"}, {"Sum", u"占用资金"},
    {"DATENum", u"占用天数"}, {"ContriAmass", u"资金积数"}};

} // namespace

TTBC003_07ReportForm::TTBC003_07ReportForm(QWidget* parent) : TStockStatisticsForm(Columns, parent)
{
    NameReport("TTBC003_07ReportForm", "采购资金占用表", "RBC003_07;1");
    AddDateRange("起止日期:");
    qCom = AddChooser("qCom", "公司:", "TAF022_All", Rights::Companies);
    qBrand = AddChooser("qBrand", "商品品牌:", "TAF064_All");
    PrdClassTree = AddTree("PrdClassTree", "商品类别:", ProductClassSql, "Nopath");
    qPrd = AddChooser("qPrd", "商品:", "TAF068");
    qCatena = AddChooser("qCatena", "商品系列:", "TAF065_All");
}

void TTBC003_07ReportForm::FormShow()
{
    TStockStatisticsForm::FormShow();
    ShowFirstCompany();
}

// The company is tested before the base conditions, so its message comes first. Blanks count as no
// company, while the key for all companies is not blank and passes.
bool TTBC003_07ReportForm::CheckQueryConditions()
{
    if (qCom->Value().trimmed().isEmpty()) {
        MessageBox(this, QStringLiteral("必须选择一个公司"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    return TStockStatisticsForm::CheckQueryConditions();
}

QString TTBC003_07ReportForm::ConditionText()
{
    ReportTerms terms;
    // "<全  部>" is every company the operator may see.
    if (const QString company = qCom->Value().trimmed(); company != AllRowsKey) terms.Add({ReportTerm::Equals, QStringLiteral("ComNo"), {company}});
    else AddKeysTerm(terms, *qCom, "ComNo");
    AddProductTerms(terms);
    AddBillStatesTerm(terms, CountedKinds);
    return terms.Text();
}

// Does not call the base version, so a parameter the query needs has to be set here.
void TTBC003_07ReportForm::SetQueryParams(TParameters& params, bool emptyRun)
{
    const auto set = [&params](const char* name, const Variant& value) { params.ParamByName(QString::fromLatin1(name)).SetValue(value); };
    // The empty run asks for a company there is none of.
    const Variant firstDay(DateTime::fromQDate(QDate(2004, 1, 1)));
    set("@BeginDate", emptyRun ? firstDay : DateTimePickerFrom->value());
    set("@EndDate", emptyRun ? firstDay : DateTimePickerTo->value());
    // A chosen company is sent as it is, and the key for all companies becomes the wildcard '%'.
    // That wildcard limits nothing by itself: the limit to the companies the operator may see
    // comes from the ComNo term of ConditionText in @Where.
    const QString company = qCom->Value().trimmed();
    set("@ComNo", emptyRun ? QStringLiteral("/") : (company.isEmpty() || company == AllRowsKey ? QStringLiteral("%") : company));
    set("@Where", emptyRun ? NothingText() : ConditionText());
    set("@FprdclsSQL", BuildProductClassSql(GroupItems, ProductClassLevels));
}

void TTBC003_07ReportForm::InitGroupItems(TSelectItems& items)
{
    AddPlainItem(items, "ComNo", "ComNm", u"公司");
    AddPlainItem(items, "BrdNo", "PrdBrdNm", u"商品品牌");
    AddProductClassItem(items, ProductClassLevels);
    AddPlainItem(items, "PrdCatenaNo", "PrdCatenaName", u"商品系列");
    AddPlainItem(items, "PrdWithinNo", "PrdNm", u"商品");
}

// The days must be divided after summing. Capital of 1000 with 10000 capital-days and 3000 with
// 6000 make 16000 / 4000 = 4 days, where averaging 10 and 2 would say 6. Both summed fields are
// therefore needed as totals beside DATENum.
void TTBC003_07ReportForm::InitTotalVariants(TAggregateList& list)
{
    TStockStatisticsForm::InitTotalVariants(list);
    for (const char* sum : {"ContriAmass", "Sum"}) list.Add<TSumVariant>(QString::fromLatin1(sum));
    // A group's days: its capital-days over its capital.
    list.Add<TDivisionVariant>(QStringLiteral("DATENum"), QStringLiteral("Sum"), QStringLiteral("ContriAmass"));
    list.Add<TDownVariant>(QStringLiteral("PrdCode"), QString(), false);
}

} // namespace orvia::modules::inventory_reports
