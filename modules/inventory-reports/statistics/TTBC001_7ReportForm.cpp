/*
 * Reports purchase rebates per supplier from the view VBC001_07, joined to department and supplier
 * class levels. It builds directly on the stock statistics window and so makes its own company,
 * supplier, class, brand class and contract conditions, which ConditionText reads back.
 * InitGroupItems and GetViewSql work as a pair: the items chosen decide which level columns the
 * joined queries must deliver.
 */
#include "modules/inventory-reports/statistics/TTBC001_7ReportForm.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/reports/Aggregates.h"
#include "framework/reports/levels/ClassLevelSql.h"
#include "platform/ui/Edits.h"

#include <QFormLayout>
#include <QLineEdit>

namespace orvia::modules::inventory_reports {

namespace {

// The kinds of levels the rows' query joins.
constexpr int DepartmentLevels = 1;
// This number and DepartmentLevels tie the group items to the query that delivers their columns,
// so InitGroupItems and GetViewSql must pass the same one, and the two must differ.
constexpr int SupplierClassLevels = 2;

// Limits both the bill kinds and the bill states in ConditionText; the user is offered no choice
// of kind.
const QString RebateKinds = QStringLiteral("TBC001_2,TBC001");

const std::vector<TStockStatisticsForm::TColumn> Columns = {
    {"CAUnitNm", u"供应商"}, {"OperationDt", u"业务日期"}, {"BlNo", u"单据号码"}, {"TxSum", u"含税金额"}, {"UnTxSum", u"未税金额"},
    {"Tax", u"税额"}, {"ComNm", u"公司"}, {"TaxRate", u"税率"}, {"RecManName", u"制单人"}, {"BlKindName", u"单据种类"}, {"EmpNm", u"业务员"},
    {"DeptNm", u"部门"}, {"BrdClsName", u"品牌类别"}, {"ContractNo", u"合同号"}, {"Batch", u"项目"}, {"SquareStartDt", u"结算起始日期"},
    {"OperationTypeName", u"业务类型"}, {"Memo", u"备注"}};

} // namespace

TTBC001_7ReportForm::TTBC001_7ReportForm(QWidget* parent) : TStockStatisticsForm(Columns, parent)
{
    NamePurchaseReport("TTBC001_7ReportForm", "采购返款返还统计表", "RBC001_07;1", "TBC001");
    qCom = AddChooser("qCom", "公司:", "TAF022_All", Rights::Companies);
    qCust = AddChooser("qCust", "供应商:", "VAF120_5");
    // Offers only parties of the type WLDW, the type ConditionText sets beside the supplier
    // numbers.
    qCust->setFilter(QStringLiteral("SquareManTypeNo = 'WLDW'"));
    qCust->setFiltered(true);
    QProviderCls = AddSupplierClassTree("QProviderCls");
    AddDateRange("业务日期:");
    qBrdClsNo = AddChooser("qBrdClsNo", "品牌类别:", "TAF075_All");
    QContractNo = new QLineEdit(TabSheet1);
    QContractNo->setObjectName(QStringLiteral("QContractNo"));
    ConditionRows()->addRow(QStringLiteral("合同号:"), QContractNo);
}

void TTBC001_7ReportForm::InitGroupItems(TSelectItems& items)
{
    // Time is grouped by the month the view supplies, with no group by day, while ConditionText
    // limits the rows by OperationDt.
    AddPlainItem(items, "YearMonthNo", "YearMonth", u"年月");
    AddPlainItem(items, "ComNo", "ComNm", u"公司");
    AddPlainItem(items, "CAUnitNo", "CAUnitNm", u"供应商", true);
    AddPlainItem(items, "BrdClsNo", "BrdClsName", u"品牌类别");
    AddDepartmentItem(items, "Dept", DepartmentLevels);
    AddPlainItem(items, "EmpNo", "EmpNm", u"业务员");
    AddSupplierClassItems(items, SupplierClassLevels);
}

void TTBC001_7ReportForm::InitTotalVariants(TAggregateList& list)
{
    TStockStatisticsForm::InitTotalVariants(list);
    for (const char* sum : {"TxSum", "UnTxSum", "Tax"}) list.Add<TSumVariant>(QString::fromLatin1(sum));
}

void TTBC001_7ReportForm::GetViewSql(TSelectItems& items, QString& sql)
{
    // Left joins keep rows whose department or supplier has no level entry. The joined queries
    // name their keys DeptNo_2 and CAUnitNo_2, apart from the view's own DeptNo and CAUnitNo,
    // which are selected as well.
    sql = QStringLiteral("select VBC001_07.*, Dept.*, Spl.* from VBC001_07 left join (%1) as Dept on Dept.DeptNo_2=VBC001_07.DeptNo "
                         "left join (%2) as Spl on Spl.CAUnitNo_2=VBC001_07.CAUnitNo")
              .arg(BuildDeptLevelSql(items, DepartmentLevels, 2), BuildSupplierClassSql(items, SupplierClassLevels));
}

QString TTBC001_7ReportForm::ConditionText()
{
    ReportTerms terms;
    AddDateTerms(terms, "OperationDt");
    AddKeysTerm(terms, *qCom, "ComNo");
    // The party type goes in together with the numbers, so a party of another type that bears the
    // same number is not matched. With no supplier chosen neither term is added, and the type is
    // then not limited here.
    if (const QStringList suppliers = Keys(*qCust); !suppliers.isEmpty()) {
        terms.Add({ReportTerm::Equals, QStringLiteral("SquareManTypeNo"), {QStringLiteral("WLDW")}});
        terms.Add({ReportTerm::In, QStringLiteral("CAUnitNo"), suppliers});
    }
    // The contract number typed is the one meant, not a part of it.
    if (const QString contract = QContractNo->text().trimmed(); !contract.isEmpty())
        terms.Add({ReportTerm::Equals, QStringLiteral("ContractNo"), {contract}});
    AddSupplierClassTerm(terms, QProviderCls);
    // Split into TBC001_2 and TBC001 for the In term, while the states term below takes the same
    // text whole.
    terms.Add({ReportTerm::In, QStringLiteral("BlKindNo"), RebateKinds.split(u',')});
    AddKeysTerm(terms, *qBrdClsNo, "BrdClsNo");
    AddBillStatesTerm(terms, RebateKinds);
    return terms.Text();
}

} // namespace orvia::modules::inventory_reports
