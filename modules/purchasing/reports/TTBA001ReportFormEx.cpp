/*
 * Builds a report over purchase order lines: the constructor makes the condition controls,
 * FormCreate settles which optional parts are on, and the overrides hand groupings, aggregates,
 * SQL and conditions to the base form. The flags m_brands and m_orderStates link these steps,
 * since FormCreate sets them and they then decide which choosers show, which groupings and columns
 * are offered and which terms ConditionText writes. GetViewSql joins the department and class
 * levels that InitGroupItems offers, so the two must agree on key names and level counts.
 */
#include "modules/purchasing/reports/TTBA001ReportFormEx.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/datamodules/FunctionSwitches.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/reports/Aggregates.h"
#include "framework/reports/levels/ClassLevelSql.h"
#include "platform/ui/Edits.h"
#include "platform/ui/tree/VQLookUpTreeView.h"

#include <QFormLayout>

namespace orvia::modules::purchasing {

namespace {

// Each level count is used twice, for the groupings in InitGroupItems and for the joined level
// queries in GetViewSql. Both must take the same constant, or a grouping could ask for a level the
// SQL does not build.
constexpr int SupplierClassLevels = 1;
constexpr int DepartmentLevels = 2;
constexpr int ProductClassLevels = 3;

// Each pair is a field name and its caption. OrderStateName and OrderStateDt must stay side by
// side in this order, because GetColumnOrder cuts them out as one piece of text.
const std::vector<sales::TOrderLinesReportForm::TColumn> Columns = {
    {"ComNm", u"公司"}, {"DeptNm", u"部门"}, {"CAUnitNm", u"供应商"}, {"OperationDt", u"业务日期"}, {"Num", u"数量"},
    {"Price", u"单价"}, {"SrcMainNum", u"来源数量"}, {"Srcprice", u"来源单价"}, {"TxSum", u"含税金额"},
    {"MainMeasUnitName", u"单位"}, {"ClsName", u"商品类别"}, {"PrdNm", u"商品"}, {"PrdBrdNm", u"商品品牌"}, {"EmpNm", u"业务员"},
    {"BlNo", u"单据号码"}, {"ShiftToBlKindName", u"转入单据种类"}, {"ShiftToBlNo", u"转入单据号码"}, {"ContractNo", u"合同号"},
    {"BrdClsName", u"品牌类别"}, {"OrderStateName", u"订单状态"}, {"OrderStateDt", u"状态日期"}, {"PrdCatenaName", u"商品系列"},
    {"RecManName", u"制单人"}, {"Batch", u"项目号"}, {"OperationTypeName", u"业务类型"}, {"PrdWithinNo", u"商品内码"},
    {"PrdCode", u"商品编码"}, {"AddupTurnNum", u"已执行数量"}, {"AddupTurnTxSum", u"已执行金额"}, {"Memo", u"备注"}};

// The aliases id, name and pid give each class its key, caption and parent key, which is what
// links the rows into a tree.
const QString ProductClasses =
    QStringLiteral("select ClsNo as id,ClsName as name,ParentClsNo as pid ,NoPath,ListSn from TAF067 Order by NoPath");

} // namespace

TTBA001ReportFormEx::TTBA001ReportFormEx(QWidget* parent) : TPurchaseReportForm(Columns, parent)
{
    NamePurchaseReport("TTBA001ReportFormEx", "采购订单商品统计表", "RBA001_02_Ex;1", "TBA001");
    AddDateRange();
    qCom = AddChooser("qCom", "公司:", "TAF022_All", Rights::Companies);
    ReportDeptNo = AddTree("QDeptNo", "部门:", DepartmentTreeSql, "Nopath", Rights::Departments);
    qEmp = AddChooser("qEmp", "业务员:", "TAF074_All", Rights::Employees);
    qCust = AddChooser("qCust", "供应商:", "VAF120_5");
    // ConditionText fixes the same party type for the query, so the suppliers offered and the rows
    // fetched stay in step.
    qCust->setFilter(QStringLiteral("SquareManTypeNo = 'WLDW'"));
    qCust->setFiltered(true);
    QProviderCls = AddSupplierClassTree("QProviderCls");
    OrderState = AddChooser("OrderState", "订单状态:", "TAF110_All");
    QShiftToBlKindNo = AddChooser("QShiftToBlKindNo", "转入单据种类:", "TAS030");
    QShiftToBlKindNo->setFilter(QStringLiteral("ID = 'TBB001' OR ID = 'TBA013'"));
    QShiftToBlKindNo->setFiltered(true);
    // Typed text rather than a chooser, as ConditionText looks for it anywhere within the number.
    // Its Qt parent owns it, so the form does not delete it.
    QShiftToBlNo = new TEdit(TabSheet1);
    QShiftToBlNo->setObjectName(QStringLiteral("QShiftToBlNo"));
    ConditionRows()->addRow(QStringLiteral("转入单据号码:"), QShiftToBlNo);
    qBrand = AddChooser("qBrand", "商品品牌:", "TAF064_All");
    QPrdCls = AddTree("QPrdCls", "商品类别:", ProductClasses, "NoPath");
    qPrd = AddChooser("qPrd", "商品:", "TAF068");
    qCatena = AddChooser("qCatena", "商品系列:", "TAF065_All");
    qOperationTypeNo = AddChooser("qOperationTypeNo", "业务类型:", "TAF080_All", Rights::OperationTypes);
    qOperationTypeNo->setFilter(QStringLiteral("BlkindNo = 'TBA001'"));
    qOperationTypeNo->setFiltered(true);
}

// The flags are false until this has run, so groupings, columns or conditions asked for earlier
// come without brands and order states.
void TTBA001ReportFormEx::FormCreate()
{
    TPurchaseReportForm::FormCreate();
    TvqDM* dm = DataModule();
    TADOConnection* connection = dm ? &dm->DBConn : nullptr;
    m_brands = IsFunctionInUse(QStringLiteral("50"), connection);
    m_supplierClasses = SupplierClassesInUse();
    // Order states are kept where one of them is in use.
    m_orderStates = false;
    // Without a data module there is nothing to query, and order states stay off.
    if (dm) {
        TADOQuery states;
        states.SetConnection(connection);
        states.SetSQL(QStringLiteral("SELECT COUNT(*) FROM TAF110 WHERE StopUseState = 1"));
        states.Open();
        // COUNT(*) returns one row even when nothing matches, so the first field can be read
        // without a test for an empty result.
        m_orderStates = states.Fields(0).AsInteger() > 0;
    }
    OrderState->setVisible(m_orderStates);
    // Hiding a field of a QFormLayout leaves its label standing, so the label is hidden
    // separately. labelForField gives null when the row has no label.
    if (auto* label = ConditionRows()->labelForField(OrderState)) label->setVisible(m_orderStates);
    for (QWidget* brandChooser : {static_cast<QWidget*>(qBrand), static_cast<QWidget*>(qCatena)}) {
        brandChooser->setVisible(m_brands);
        if (auto* label = ConditionRows()->labelForField(brandChooser)) label->setVisible(m_brands);
    }
}

// The key names must exist in the result of GetViewSql: BlNo_2 and BrdNo are aliases made there,
// and renaming one breaks its grouping here.
void TTBA001ReportFormEx::InitGroupItems(TSelectItems& items)
{
    SetDateGroupItem(items.Add(), QStringLiteral("OperationDt"), QStringLiteral("业务日期"));
    AddPlainItem(items, "ComNo", "ComNm", u"公司", true);
    AddDepartmentItem(items, "Dept", DepartmentLevels);
    AddPlainItem(items, "EmpNo", "EmpNm", u"业务员");
    AddPlainItem(items, "CAUnitNo", "CAUnitNm", u"供应商");
    AddPlainItem(items, "BlNo_2", "BlNo", u"单据号码");
    AddPlainItem(items, "OperationTypeNo", "OperationTypeName", u"业务类型");
    if (m_brands) AddPlainItem(items, "BrdNo", "PrdBrdNm", u"商品品牌");
    // A top class is one whose parent is NULL or an empty string, so both spellings of "no parent"
    // are tested.
    AddClassItems(items, QStringLiteral("SELECT ClsNo AS ID, ClsName AS Name FROM TAF067 WHERE ParentClsNo IS NULL OR ParentClsNo = '' "
                                        "ORDER BY NoPath"),
                  "Prd", ProductClassLevels, QStringLiteral("SELECT NoPath FROM TAF067 WHERE NoPath LIKE %1"));
    if (m_brands) {
        AddPlainItem(items, "BrdClsNo", "BrdClsName", u"品牌类别");
        AddPlainItem(items, "PrdCatenaNo", "PrdCatenaName", u"商品系列");
    }
    AddPlainItem(items, "PrdWithinNo", "PrdNm", u"商品", true);
    AddSupplierClassItems(items, SupplierClassLevels);
    AddPlainItem(items, "ShiftToBlKindNo", "ShiftToBlKindName", u"转入单据种类");
    AddPlainItem(items, "ShiftToBN", "ShiftToBlNo", u"转入单据号码");
}

// The pair is removed together with its leading comma, so
// "BrdClsName,OrderStateName,OrderStateDt,PrdCatenaName" becomes "BrdClsName,PrdCatenaName". If
// the two names are apart, or first in the text, nothing matches and both columns stay.
void TTBA001ReportFormEx::GetColumnOrder(QString& columns)
{
    TPurchaseReportForm::GetColumnOrder(columns);
    if (!m_orderStates) columns.replace(QStringLiteral(",OrderStateName,OrderStateDt"), QString());
}

void TTBA001ReportFormEx::InitTotalVariants(TAggregateList& list)
{
    TPurchaseReportForm::InitTotalVariants(list);
    for (const char* sum : {"Num", "TxSum", "AddupTurnNum", "AddupTurnTxSum", "AssistNum", "SrcMainNum"})
        list.Add<TSumVariant>(QString::fromLatin1(sum));
    // A product code cannot be added up, so it gets a different aggregate from the sums.
    // CanLinkColumn decides when it takes part.
    list.Add<TDownVariant>(QStringLiteral("PrdCode"), QString(), false);
}

// The joins are LEFT joins, so an order line whose supplier, department or product has no level
// row still appears. Each subquery names its key with the suffix _2, which keeps it apart from the
// key of the same name in TMP.*.
void TTBA001ReportFormEx::GetViewSql(TSelectItems& items, QString& sql)
{
    sql = QStringLiteral("SELECT TMP.*, CAST(TMP.PrdBrdNo AS VARCHAR(50)) AS BrdNo, TMP.BlNo AS BlNoName, TMP.BlNo AS BlNo_2, Spl.*, Dept.*, "
                         "Prd.* FROM VBA001_01 AS TMP LEFT JOIN (") +
          BuildSupplierClassSql(items, SupplierClassLevels) + QStringLiteral(") AS Spl ON Spl.CAUnitNo_2 = TMP.CAUnitNo LEFT JOIN (") +
          BuildDeptLevelSql(items, DepartmentLevels, 2) + QStringLiteral(") AS Dept ON Dept.DeptNo_2 = TMP.DeptNo LEFT JOIN (") +
          BuildProductClassSql(items, ProductClassLevels) + QStringLiteral(") AS Prd ON Prd.PrdWithinNo_2 = TMP.PrdWithinNo");
}

// Terms for brands, series and order states are written only while their flag is on, so a hidden
// chooser cannot narrow the report.
QString TTBA001ReportFormEx::ConditionText()
{
    ReportTerms terms;
    AddDateTerms(terms, "OperationDt");
    AddKeysTerm(terms, *qCom, "ComNo");
    AddKeysTerm(terms, *qEmp, "EmpNo");
    AddKeysTerm(terms, *qPrd, "PrdWithinNo");
    terms.Add({ReportTerm::Equals, QStringLiteral("SquareManTypeNo"), {QStringLiteral("WLDW")}});
    if (m_brands) AddKeysTerm(terms, *qBrand, "PrdBrdNo");
    AddKeysTerm(terms, *qCust, "CAUnitNo");
    if (m_brands) AddKeysTerm(terms, *qCatena, "PrdCatenaNo");
    // The test is whether TreeKeys gave a result at all, not whether the key list has entries.
    if (auto classes = TreeKeys(*QPrdCls, QStringLiteral("SELECT ClsNo FROM TAF067 WHERE %1")))
        terms.Add({ReportTerm::In, QStringLiteral("ClsNo"), *classes});
    AddDepartmentTerm(terms, *ReportDeptNo);
    AddKeysTerm(terms, *qOperationTypeNo, "OperationTypeNo");
    AddSupplierClassTerm(terms, QProviderCls);
    if (m_orderStates) AddKeysTerm(terms, *OrderState, "OrderStateNo");
    AddKeysTerm(terms, *QShiftToBlKindNo, "ShiftToBlkindno");
    // Blanks around the number are dropped, so " A12 " searches for "A12" and blanks alone add no
    // term.
    if (const QString source = QShiftToBlNo->text().trimmed(); !source.isEmpty())
        terms.Add({ReportTerm::Contains, QStringLiteral("ShiftToBlNo"), {source}});
    AddBillStatesTerm(terms, QStringLiteral("TBA001"));
    return terms.Text();
}

// A group holding several products has no single code, so PrdCode goes in only when the deepest
// grouping is the product. For other aggregates include keeps the value the caller gave it.
void TTBA001ReportFormEx::CanLinkColumn(TVariant& aggregate, bool& include)
{
    if (aggregate.EffectField.compare(u"PrdCode", Qt::CaseInsensitive) == 0) include = DeepestGroupIs("PrdNm");
}

} // namespace orvia::modules::purchasing
