/*
 * Shows the profit and loss that price adjustments make on stock, together with the stock
 * movements they affect. The work is done by a stored procedure: SetQueryParams hands it the first
 * day, the SQL for the department and product-class levels, and two separate conditions, one for
 * the movements and one for the adjustment bills. Both conditions start from AddSharedTerms, so
 * they cover the same days, company, depots and products. The form itself adds the choosers, ties
 * the depots to the company and colours the bills' own rows.
 */
#include "modules/sales/reports/TTBB018ReportFrom.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/reports/Aggregates.h"
#include "framework/reports/levels/ClassLevelSql.h"
#include "platform/core/DateTime.h"
#include "platform/db/Field.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/ui/Edits.h"
#include "platform/ui/grid/DBGrid.h"
#include "protocol/TParameters.h"

#include <QFormLayout>
#include <QLineEdit>

namespace orvia::modules::sales {

namespace {

// The kinds of class levels the procedure is told of.
constexpr int DepartmentLevels = 2;
// Used for the class group item and for BuildProductClassSql; change both by changing it here.
constexpr int ProductClassLevels = 3;

// A bill row of its own (not a movement) is shown in this colour.
const QColor BillRowColour(162, 196, 221);

const QString ProductClasses = QStringLiteral("select ClsNo as id,ClsName as name,ParentClsNo as pid ,NoPath,ListSn from TAF067 Order by NoPath");
// The products of the checked classes: a product's class is its category's, else its own.
const QString ClassProducts = QStringLiteral(
    "SELECT P.PrdWithinNo FROM TAF068 P LEFT OUTER JOIN TAF075 B ON B.BrdClsNo = P.BrdClsNo "
    "INNER JOIN TAF067 C ON C.ClsNo = COALESCE(B.ClsNo, P.PrdClsNo) WHERE %1");

const std::vector<TOrderLinesReportForm::TColumn> Columns = {
    {"BlKindName", u"单据类型"},   {"BlNo", u"单据号码"},       {"OperationTypeName", u"调价业务类型"}, {"ComNm", u"公司"},
    {"DepotName", u"仓库"},        {"OperationDt", u"业务日期"}, {"AdjCloseDt", u"调价截止日期"},    {"PALDeptNm", u"损益部门"},
    {"PALEmpNm", u"损益员工"},     {"PrdNm", u"商品名称"},       {"PrdCode", u"商品编码"},           {"CostPrice", u"成本单价"},
    {"HSPrice", u"核算单价"},      {"QCCHNum", u"期初存货数量"}, {"JHNum", u"进货数量"},             {"XHNum", u"销货数量"},
    {"QMCHNum", u"期末存货数量"},  {"TJCSSumYi", u"调价产生损益"}, {"JHCSSumYi", u"进货产生损益"},   {"QTZRSumYi", u"其他转入损益"},
    {"XSZCSumYi", u"销售转出损益"}, {"QTZCSumYi", u"其他转出损益"}, {"SumYiJC", u"损益结存"},          {"Memo", u"备注"}};

// The quantity and profit-and-loss columns. The unit prices CostPrice and HSPrice are left out,
// since unit prices added together mean nothing.
const char* const Sums[] = {"QCCHNum", "JHNum", "XHNum", "QMCHNum", "TJCSSumYi", "JHCSSumYi", "QTZRSumYi", "XSZCSumYi", "QTZCSumYi", "SumYiJC"};

} // namespace

const QString TTBB018ReportFrom::StockKinds =
    QStringLiteral("TBC001,TBC001_2,TBC001_3,TBC001_4,TBC003,TBC003_2,TBC003_3,TBC003_5,TBC028,TBC028_1,TBC007,TBC034,TBC011,TBC036,TEC005,TEC001");

TTBB018ReportFrom::TTBB018ReportFrom(QWidget* parent) : TOrderLinesReportForm(Columns, parent)
{
    NameReport("TTBB018ReportFrom", "商品调价损益表", "RBB018;1");
    LogBlKindNo = QStringLiteral("TBB018");
    AddDateRange();
    qCom = AddChooser("qCom", "公司:", "TAF022_All", Rights::Companies);
    ReportDeptNo = AddTree("ReportDeptNo", "损益部门:", DepartmentTreeSql, "Nopath", Rights::Departments);
    qEmp = AddChooser("qEmp", "损益员工:", "TAF074_All", Rights::Employees);
    qDepot = AddChooser("qDepot", "仓库:", "TAF062_All");
    qOperationTypeNo = AddChooser("qOperationTypeNo", "调价业务类型:", "TAF080_All", Rights::OperationTypes);
    PrdClassTree = AddTree("PrdClassTree", "商品类别:", ProductClasses, "Nopath");
    qPrd = AddChooser("qPrd", "商品:", "TAF068");
    TJNo = new QLineEdit(TabSheet1);
    TJNo->setObjectName(QStringLiteral("TJNo"));
    ConditionRows()->addRow(QStringLiteral("单据号码:"), TJNo);
    // Only operation types of this bill kind are offered.
    qOperationTypeNo->setFilter(QStringLiteral("BlkindNo = 'TBB018'"));
    qOperationTypeNo->setFiltered(true);
    // The depots offered are the chosen company's.
    connect(qCom, &TvqLookUpComboBox2::VQOnChange, this, [this] {
        // Several chosen companies are held under MultiChoiceKey and read from ChosenKeys;
        // otherwise the value itself is the one company. Blank keys are skipped. Companies 01 and
        // 02 give AscrpComNo IN ('01','02'); with none left the filter is emptied and switched
        // off, because an empty IN list is not valid.
        QStringList quoted;
        const QString chosen = qCom->Value();
        const QStringList companies = chosen == TvqLookUpComboBox2::MultiChoiceKey ? qCom->ChosenKeys() : QStringList{chosen.trimmed()};
        for (const QString& c : companies)
            if (!c.isEmpty()) quoted << sql::quotedLiteral(c);
        qDepot->setFilter(quoted.isEmpty() ? QString() : QStringLiteral("AscrpComNo IN (%1)").arg(quoted.join(u',')));
        qDepot->setFiltered(!quoted.isEmpty());
    });
}

void TTBB018ReportFrom::FormCreate()
{
    TOrderLinesReportForm::FormCreate();
    // A bill's own row stands out from the movements below it.
    auto framework = ReportList->OnGetCellParams;
    // The handler set by the base is kept and called first, so its cell settings still apply and
    // only the background is replaced for bill rows.
    ReportList->OnGetCellParams = [this, framework](TCellParams& params) {
        if (framework) framework(params);
        const TField* flag = GridConnect.FindField(QStringLiteral("RcdFlg"));
        const TField* tag = GridConnect.FindField(QStringLiteral("Tag"));
        // Without both marker fields, an open result or a real row there is nothing to test, and
        // the cell stays as it is.
        if (!flag || !tag || !GridConnect.Active() || params.row < 0) return;
        // A blank Tag must not pass for 0, so it is ruled out before the comparison; the -1
        // default does the same for text that is not a number.
        if (GridConnect.ValueAt(params.row, flag->Index()).toIntOr(0) == 100 && !GridConnect.ValueAt(params.row, tag->Index()).isEmpty() &&
            GridConnect.ValueAt(params.row, tag->Index()).toIntOr(-1) == 0)
            params.background = BillRowColour;
    };
}

void TTBB018ReportFrom::InitGroupItems(TSelectItems& items)
{
    AddPlainItem(items, "ComNo", "ComNm", u"公司");
    AddDepartmentItem(items, "Dept", DepartmentLevels, u"损益部门");
    AddPlainItem(items, "PALEmpNo", "PALEmpNm", u"损益员工");
    AddPlainItem(items, "OperationTypeNo", "OperationTypeName", u"调价业务类型");
    AddPlainItem(items, "DepotNo", "DepotName", u"仓库");
    // The product classes form a tree, so this item needs more than a key and a name: its level
    // count, and a period count one above the depth found in TAF067. A tree 3 deep gives 4.
    TSelectItem& classes = AddPlainItem(items, "PrdBrdNo", "PrdBrdNm", u"商品类别");
    classes.TagName = QStringLiteral("Prd");
    classes.GroupIndex = ProductClassLevels;
    classes.SetPeriodCount(TreeDepth(QStringLiteral("SELECT NoPath FROM TAF067"), "NoPath") + 1);
    AddPlainItem(items, "PrdWithinNo", "PrdNm", u"商品");
    AddPlainItem(items, "TJBlNo", "TJBlNo", u"调价单号");
}

void TTBB018ReportFrom::InitTotalVariants(TAggregateList& list)
{
    TOrderLinesReportForm::InitTotalVariants(list);
    for (const char* sum : Sums) list.Add<TSumVariant>(QString::fromLatin1(sum));
    // The product code is text and is carried into the totals by its own kind of aggregate instead
    // of being summed.
    list.Add<TDownVariant>(QStringLiteral("PrdCode"), QString(), false);
}

// For other columns include is left as the caller set it; only the two product columns are decided
// here.
void TTBB018ReportFrom::CanLinkColumn(TVariant& aggregate, bool& include)
{
    // A product's cells lead somewhere only in a group of one product.
    if (aggregate.EffectField.compare(u"PrdWithinNo", Qt::CaseInsensitive) != 0 && aggregate.EffectField.compare(u"PrdCode", Qt::CaseInsensitive) != 0)
        return;
    include = DeepestGroupIs("PrdNm");
}

// Used by both conditions, so a term added here must name a field that the movements and the bills
// both have.
void TTBB018ReportFrom::AddSharedTerms(ReportTerms& terms)
{
    AddDateTerms(terms, "OperationDt");
    AddKeysTerm(terms, *qCom, "ComNo");
    AddKeysTerm(terms, *qDepot, "DepotNo");
    // The checked classes are resolved to product numbers first, because the term is on
    // PrdWithinNo and not on a class field.
    if (auto products = TreeKeys(*PrdClassTree, ClassProducts)) terms.Add({ReportTerm::In, QStringLiteral("PrdWithinNo"), *products});
    AddKeysTerm(terms, *qPrd, "PrdWithinNo");
}

// Operation type, employee and department narrow only the adjustment bills; StockConditionText
// leaves them out.
QString TTBB018ReportFrom::ConditionText()
{
    ReportTerms terms;
    AddSharedTerms(terms);
    AddKeysTerm(terms, *qOperationTypeNo, "OperationTypeNo");
    AddKeysTerm(terms, *qEmp, "PALEmpNo");
    AddDepartmentTerm(terms, *ReportDeptNo, "PALDeptNo");
    AddBillStateTerm(terms, QStringLiteral("TBB018"));
    return terms.Text();
}

// The movements take the shared terms and the states of the kinds in StockKinds.
QString TTBB018ReportFrom::StockConditionText()
{
    ReportTerms terms;
    AddSharedTerms(terms);
    AddBillStatesTerm(terms, StockKinds);
    return terms.Text();
}

// Fills the parameters by index, so their order must match the procedure's. On an empty run both
// conditions are a term that matches nothing and the bill number is blank, while the day and the
// level texts are still sent.
void TTBB018ReportFrom::SetQueryParams(TParameters& params, bool emptyRun)
{
    // By position after the return value.
    ReportTerms nothing;
    nothing.Add({ReportTerm::Nothing, {}, {}});
    // Only the first day goes as a value of its own; the date range also goes into both conditions
    // through AddDateTerms.
    params.Items(1).SetValue(Variant(DateTime::fromQDate(DateTimePickerFrom->date())));
    // The level texts are built from GroupItems, so they follow the grouping at the time of the
    // run.
    params.Items(2).SetValue(BuildDeptLevelSql(GroupItems, DepartmentLevels, 2));
    params.Items(3).SetValue(BuildProductClassSql(GroupItems, ProductClassLevels));
    // Movements come before bills here; swapping the two would put employee and department terms
    // on the movements.
    params.Items(4).SetValue(emptyRun ? nothing.Text() : StockConditionText());
    params.Items(5).SetValue(emptyRun ? nothing.Text() : ConditionText());
    params.Items(6).SetValue(emptyRun ? QString() : TJNo->text().trimmed());
}

} // namespace orvia::modules::sales
