/*
 * Prepares a report on issue, return and scrap lines in which one chooser depends on another. The
 * kinds picked in QBlKindNo decide which business types qOperationTypeNo offers: QBlKindNoChange
 * clears the old choice and qOperationTypeNoEnter rebuilds the filter. ConditionText then reads
 * both choosers with the other controls, and GetViewSql joins the department and class levels that
 * InitGroupItems offers.
 */
#include "modules/production/reports/TTEC001_03ReportForm.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/reports/Aggregates.h"
#include "framework/reports/levels/ClassLevelSql.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/ui/Edits.h"
#include "platform/ui/tree/VQLookUpTreeView.h"

namespace orvia::modules::production {

namespace {

constexpr int ProductClassLevels = 1;
constexpr int DepartmentLevels = 2;
// This list is used in three places that must stay in step: the filter of the kind chooser, the
// check of chosen kinds in qOperationTypeNoEnter, and the bill state term.
const QStringList Kinds = {QStringLiteral("TEC001"), QStringLiteral("TEC001_1"), QStringLiteral("TEC010")};

const QString ProductClasses =
    QStringLiteral("select ClsNo as id,ClsName as name,ParentClsNo as pid ,NoPath from TAF067 Order by NoPath");

const std::vector<sales::TOrderLinesReportForm::TColumn> Columns = {
    {"ComNm", u"公司"}, {"DeptNm", u"部门"}, {"OperationTypeName", u"业务类型"}, {"OperationDt", u"业务日期"},
    {"BlKindName", u"单据类型"}, {"BlNo", u"单据号"}, {"ClsName", u"商品类别"}, {"PrdNm", u"商品"}, {"MeasUnitName", u"单位"},
    {"Num", u"数量"}, {"Cost", u"成本"}};

} // namespace

TTEC001_03ReportForm::TTEC001_03ReportForm(QWidget* parent) : TOrderLinesReportForm(Columns, parent)
{
    NameReport("TTEC001_03ReportForm", "生产领料统计表", "REC001_03;1");
    LogBlKindNo = QStringLiteral("TEC001");
    AddDateRange("业务日期:");
    QBlKindNo = AddChooser("QBlKindNo", "单据种类:", "TAS030");
    QStringList kinds;
    // Each kind becomes one comparison and these are joined with OR, so the chooser offers a row
    // if its ID equals one of the three.
    for (const QString& kind : Kinds) kinds << QStringLiteral("ID = ") + sql::quotedLiteral(kind);
    QBlKindNo->setFilter(kinds.join(QStringLiteral(" OR ")));
    QBlKindNo->setFiltered(true);
    qOperationTypeNo = AddChooser("qOperationTypeNo", "业务类型:", "TAF080_All", Rights::OperationTypes);
    qCom = AddChooser("qCom", "公司:", "TAF022_All", Rights::Companies);
    ReportDeptNo = AddTree("ReportDeptNo", "部门:", DepartmentTreeSql, "Nopath", Rights::Departments);
    PrdClassTree = AddTree("PrdClassTree", "商品类别:", ProductClasses, "Nopath");
    qPrd = AddChooser("qPrd", "商品:", "TAF068");
    AssistMark = AddRadio("AssistMark", "商品属性:", {QStringLiteral("全部"), QStringLiteral("辅料"), QStringLiteral("非辅料")},
                          {QStringLiteral(" "), QStringLiteral("1"), QStringLiteral("0")});
    qOperationTypeNo->OnDropDown = [this] { qOperationTypeNoEnter(); };
    QBlKindNo->OnCloseUp = [this](bool) { QBlKindNoChange(); };
    // No kind has been chosen at this point, so this call starts the business type list off
    // without entries until a kind is picked.
    qOperationTypeNoEnter();
}

void TTEC001_03ReportForm::qOperationTypeNoEnter()
{
    QStringList kinds;
    // Keys are trimmed before they are compared, so padded ones still match, and a key outside
    // Kinds is passed over. Choosing TEC001 and TEC010 gives two comparisons joined with OR.
    for (const QString& kind : Keys(*QBlKindNo))
        if (Kinds.contains(kind.trimmed())) kinds << QStringLiteral("BlKindNo = ") + sql::quotedLiteral(kind.trimmed());
    qOperationTypeNo->setFilter(kinds.isEmpty() ? QStringLiteral("BlKindNo = ''") : kinds.join(QStringLiteral(" OR ")));
    qOperationTypeNo->setFiltered(true);
}

void TTEC001_03ReportForm::QBlKindNoChange()
{
    // The old choice has to go before the list is filtered anew. A business type left over from
    // another kind would still be read by ConditionText and, combined with the new kind, could
    // leave the report without rows.
    qOperationTypeNo->SetValue(QString());
    qOperationTypeNoEnter();
}

void TTEC001_03ReportForm::InitGroupItems(TSelectItems& items)
{
    SetDateGroupItem(items.Add(), QStringLiteral("OperationDt"), QStringLiteral("业务日期"));
    AddPlainItem(items, "ComNo", "ComNm", u"公司");
    AddDepartmentItem(items, "Dept", DepartmentLevels);
    AddPlainItem(items, "OperationTypeNo", "OperationTypeName", u"业务类型");
    TSelectItem& classes = AddPlainItem(items, "ClsNo", "ClsName", u"商品类别");
    classes.TagName = QStringLiteral("Cls");
    classes.GroupIndex = ProductClassLevels;
    classes.SetPeriodCount(TreeDepth(QStringLiteral("SELECT NoPath FROM TAF067"), "NoPath") + 1);
    AddPlainItem(items, "PrdWithinNo", "PrdNm", u"商品", true);
}

QString TTEC001_03ReportForm::ConditionText()
{
    ReportTerms terms;
    AddDateTerms(terms, "OperationDt");
    AddKeysTerm(terms, *QBlKindNo, "BlKindNo");
    AddKeysTerm(terms, *qOperationTypeNo, "OperationTypeNo");
    AddKeysTerm(terms, *qCom, "ComNo");
    AddDepartmentTerm(terms, *ReportDeptNo);
    AddKeysTerm(terms, *qPrd, "PrdWithinNo");
    if (auto classes = TreeKeys(*PrdClassTree, QStringLiteral("SELECT ClsNo FROM TAF067 WHERE %1")))
        terms.Add({ReportTerm::In, QStringLiteral("ClsNo"), *classes});
    // The view counts a product without its mark as not auxiliary.
    if (const QString mark = AssistMark->Value().trimmed(); !mark.isEmpty())
        terms.Add({ReportTerm::Equals, QStringLiteral("AssistMaterialMark"), {mark}});
    // The term names all three kinds even if fewer are chosen; narrowing to the chosen ones is the
    // work of the BlKindNo term above.
    AddBillStatesTerm(terms, Kinds.join(u','));
    return terms.Text();
}

void TTEC001_03ReportForm::GetViewSql(TSelectItems& items, QString& sql)
{
    sql = QStringLiteral("select TMP.*,Dept.*,brd.* from VEC001_04 AS TMP left join (") + BuildDeptLevelSql(items, DepartmentLevels, 2) +
          QStringLiteral(") as Dept on Dept.DeptNo_2=TMP.DeptNo left join (") + BuildProductClassSql(items, ProductClassLevels) +
          QStringLiteral(") as brd on brd.PrdWithinNo_2=TMP.PrdWithinNo ");
}

void TTEC001_03ReportForm::InitTotalVariants(TAggregateList& list)
{
    TOrderLinesReportForm::InitTotalVariants(list);
    for (const char* sum : {"Num", "Cost"}) list.Add<TSumVariant>(QString::fromLatin1(sum));
}

} // namespace orvia::modules::production
