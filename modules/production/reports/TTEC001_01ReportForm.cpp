/*
 * Prepares a balance report whose period is more than a row filter. ConditionText limits the rows
 * by the end day alone, while SetQueryParams hands both days and the chosen grouping fields to the
 * query as parameters. The chosen levels thus reach the query by two ways, through those
 * parameters and through the class join of GetViewSql. InitTotalVariants keeps movements, which
 * are summed, apart from balances and the price derived from them.
 */
#include "modules/production/reports/TTEC001_01ReportForm.h"

#include "framework/reports/Aggregates.h"
#include "framework/reports/levels/ClassLevelSql.h"
#include "platform/ui/Edits.h"
#include "platform/ui/tree/VQLookUpTreeView.h"
#include "protocol/TParameters.h"

namespace orvia::modules::production {

namespace {

constexpr int ProductClassLevels = 3;
constexpr int YearLimit = 9999;

const QString ProductClasses =
    QStringLiteral("select ClsNo as id,ClsName as name,ParentClsNo as pid ,NoPath from TAF067 Order by NoPath");

const std::vector<sales::TOrderLinesReportForm::TColumn> Columns = {
    {"ComNm", u"公司"}, {"DeptNm", u"部门"}, {"OperationDt", u"业务日期"}, {"BlKindName", u"单据类型"}, {"BlNo", u"单据号"},
    {"OperationTypeName", u"业务类型"}, {"ClsName", u"商品类别"}, {"FixFlagName", u"领料分类"}, {"PrdWithinNo", u"商品内码"},
    {"PrdCode", u"商品编码"}, {"PrdNm", u"商品"}, {"GetMaterialNum", u"领用数量"}, {"BeginStorageNum", u"期初数量"},
    {"BeginStorageSum", u"期初金额"}, {"GetMaterialSum", u"领用金额"}, {"PutMaterialNum", u"耗用数量"}, {"PutMaterialSum", u"耗用金额"},
    {"EndStorageNum", u"期末数量"}, {"EndStorageSum", u"期末金额"}, {"EndStoragePrice", u"期末单价"}};

// The end-day term and the two date parameters share this text form, so both name the day alike;
// an invalid date gives an empty text.
QString dayText(const TDateEdit& edit) { return edit.date().toString(QStringLiteral("yyyy-MM-dd")); }

} // namespace

TTEC001_01ReportForm::TTEC001_01ReportForm(QWidget* parent) : TOrderLinesReportForm(Columns, parent)
{
    NameReport("TTEC001_01ReportForm", "直接材料结存表", "REC001_01;1");
    LogBlKindNo = QStringLiteral("TEC001");
    AddDateRange("起止日期:");
    qCom = AddChooser("qCom", "公司:", "TAF022_6", Rights::Companies);
    // Captions and values pair up by position. The blank value of "全部" is trimmed to nothing in
    // ConditionText, so that choice adds no FixFlag term.
    GroupFlag = AddRadio("GroupFlag", "领料分类:", {QStringLiteral("全部"), QStringLiteral("定额"), QStringLiteral("非定额")},
                         {QStringLiteral(" "), QStringLiteral("1"), QStringLiteral("0")});
    PrdClassTree = AddTree("PrdClassTree", "商品类别:", ProductClasses, "Nopath");
    qPrd = AddChooser("qPrd", "商品:", "TAF068");
}

void TTEC001_01ReportForm::InitGroupItems(TSelectItems& items)
{
    AddPlainItem(items, "YearMonthNo", "YearMonth", u"年月");
    AddPlainItem(items, "ComNo", "ComNm", u"公司");
    AddPlainItem(items, "OperationTypeNo", "OperationTypeName", u"业务类型");
    TSelectItem& classes = AddPlainItem(items, "ClsNo", "ClsName", u"商品类别");
    classes.TagName = QStringLiteral("Prd");
    classes.GroupIndex = ProductClassLevels;
    classes.SetPeriodCount(TreeDepth(QStringLiteral("SELECT NoPath FROM TAF067"), "NoPath") + 1);
    AddPlainItem(items, "PrdWithinNo", "PrdNm", u"商品", true).Fixed = true;
}

bool TTEC001_01ReportForm::CheckQueryConditions()
{
    // A year of 9999 at either end refuses the run before the base form's own checks; 9998 still
    // passes here.
    if (DateTimePickerFrom->date().year() == YearLimit || DateTimePickerTo->date().year() == YearLimit) {
        ShowMessage(GetPhrase(2113));
        return false;
    }
    return TOrderLinesReportForm::CheckQueryConditions();
}

QString TTEC001_01ReportForm::ConditionText()
{
    // No lower bound: what came before the start day is the opening balance.
    ReportTerms terms;
    if (!DateTimePickerTo->isEmpty()) terms.Add({ReportTerm::ToDay, QStringLiteral("OperationDt"), {dayText(*DateTimePickerTo)}});
    AddKeysTerm(terms, *qCom, "ComNo");
    AddKeysTerm(terms, *qPrd, "PrdWithinNo");
    if (auto classes = TreeKeys(*PrdClassTree, QStringLiteral("SELECT ClsNo FROM TAF067 WHERE %1")))
        terms.Add({ReportTerm::In, QStringLiteral("ClsNo"), *classes});
    // "非定额" is every row not marked as drawn by quota.
    if (const QString flag = GroupFlag->Value().trimmed(); flag == u"1")
        terms.Add({ReportTerm::Equals, QStringLiteral("FixFlag"), {flag}});
    else if (flag == u"0")
        terms.Add({ReportTerm::Equals, QStringLiteral("FixFlag"), {flag}});
    AddBillStatesTerm(terms, QStringLiteral("TEC001,TEC001_1,TEC005,TEC005_1,TEC010"));
    return terms.Text();
}

void TTEC001_01ReportForm::GetViewSql(TSelectItems& items, QString& sql)
{
    sql = QStringLiteral("SELECT VEC001_02.*,brd.* FROM VEC001_02 left join (") + BuildProductClassSql(items, ProductClassLevels) +
          QStringLiteral(") as brd on brd.PrdWithinNo_2=VEC001_02.PrdWithinNo");
}

void TTEC001_01ReportForm::SetQueryParams(TParameters& params, bool emptyRun)
{
    TOrderLinesReportForm::SetQueryParams(params, emptyRun);
    const QString emptyDay = QStringLiteral("2004-01-01");
    // ConditionText leaves the start day out, so it is passed here for the query to split opening
    // balance from period. An empty run uses one fixed day for both ends.
    params.ParamByName(QStringLiteral("@BeginDt")).SetValue(emptyRun ? emptyDay : dayText(*DateTimePickerFrom));
    params.ParamByName(QStringLiteral("@EndDt")).SetValue(emptyRun ? emptyDay : dayText(*DateTimePickerTo));
    QStringList plain, levels;
    for (const TSelectItem* item : GroupItems.SelectedItems()) {
        // An item with a negative GroupIndex is passed by its field alone. A levelled item gives a
        // key and a name field for each checked level, with the level number appended: ClsNo with
        // levels 0 and 2 checked adds ClsNo0, ClsName0, ClsNo2 and ClsName2.
        if (item->GroupIndex < 0) {
            plain << item->FieldName;
            continue;
        }
        for (int level = 0; level <= TSelectItem::MaxDepth; ++level)
            if (item->GetPeriodChecked(level))
                levels << item->FieldName + QString::number(level) << item->NameField + QString::number(level);
    }
    // The grouping parameter is not left empty: if only class levels are chosen, or the run is an
    // empty one, it falls back to PrdWithinNo. The level list may be empty, and in an empty run it
    // is.
    params.ParamByName(QStringLiteral("@GroupFields")).SetValue(emptyRun || plain.isEmpty() ? QStringLiteral("PrdWithinNo") : plain.join(u','));
    params.ParamByName(QStringLiteral("@LevelFields")).SetValue(emptyRun ? QString() : levels.join(u','));
}

void TTEC001_01ReportForm::InitTotalVariants(TAggregateList& list)
{
    TOrderLinesReportForm::InitTotalVariants(list);
    for (const char* sum : {"GetMaterialNum", "GetMaterialSum", "PutMaterialNum", "PutMaterialSum"}) list.Add<TSumVariant>(QString::fromLatin1(sum));
    // Balances at different moments must not be added: closing stocks of 10 in one month and 12 in
    // the next do not make 22. They therefore get aggregates of their own instead of TSumVariant.
    for (const char* balance : {"EndStorageNum", "EndStorageSum"}) list.Add<TDownVariant>(QString::fromLatin1(balance), QString(), true);
    for (const char* balance : {"BeginStorageNum", "BeginStorageSum"}) list.Add<TDownBeginVariant>(QString::fromLatin1(balance), true);
    // The quantity is named first as the divisor, then the amount: a closing amount of 50 for a
    // quantity of 20 gives a price of 2.5.
    list.Add<TDivisionVariant>(QStringLiteral("EndStoragePrice"), QStringLiteral("EndStorageNum"), QStringLiteral("EndStorageSum"));
    list.Add<TDownVariant>(QStringLiteral("PrdCode"), QString(), false);
}

void TTEC001_01ReportForm::CanLinkColumn(TVariant& aggregate, bool& include)
{
    // A product's code opens its bills only in a group of one product.
    if (aggregate.EffectField.compare(u"PrdCode", Qt::CaseInsensitive) != 0) return;
    include = DeepestGroupIs("PrdNm");
}

} // namespace orvia::modules::production
