/*
 * Builds the purchase and the sales rebate statistics from one form, with the differences held in
 * a TSide. The two concrete classes at the end only fill that structure and pick the columns. The
 * constructor builds the conditions from it, and the copy kept in m_side later steers grouping,
 * query and filter. The customers flag is the main switch: tree, group items, class SQL and class
 * term must all follow it together.
 */
#include "modules/inventory-reports/statistics/TRebateStatisticsForms.h"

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
// Stands for customer or supplier classes, whichever the side uses; a form has just one of them.
constexpr int PartyClassLevels = 2;

// Gives the columns with the party's caption filled in. The three purchase columns go in ahead of
// the remark, which stays last: 14 + 3 + 1 = 18 columns for purchases, 15 for sales.
std::vector<TStockStatisticsForm::TColumn> columnsOf(const char16_t* party, bool purchases)
{
    std::vector<TStockStatisticsForm::TColumn> out = {
        {"CAUnitNm", party}, {"OperationDt", u"业务日期"}, {"BlNo", u"单据号码"}, {"TxSum", u"含税金额"}, {"UnTxSum", u"未税金额"},
        {"Tax", u"税额"}, {"ComNm", u"公司"}, {"TaxRate", u"税率"}, {"RecManName", u"制单人"}, {"BlKindName", u"单据种类"}, {"EmpNm", u"业务员"},
        {"DeptNm", u"部门"}, {"BrdClsName", u"品牌类别"}, {"ContractNo", u"合同号"}};
    if (purchases) out.insert(out.end(), {{"Batch", u"项目"}, {"SquareStartDt", u"结算起始日期"}, {"OperationTypeName", u"业务类型"}});
    out.push_back({"Memo", u"备注"});
    return out;
}

} // namespace

// The side is copied into m_side, since the derived constructors pass a temporary. Its char
// pointers are copied as pointers only, so they must point to text that lasts, such as the string
// literals used below.
TRebateStatisticsForm::TRebateStatisticsForm(const TSide& side, std::vector<TColumn> columns, QWidget* parent)
    : TStockStatisticsForm(std::move(columns), parent), m_side(side)
{
    NamePurchaseReport(side.className, side.title, side.procedure, side.logKind);
    qCom = AddChooser("qCom", "公司:", "TAF022_All", Rights::Companies);
    // The UTF-8 buffer lives until the end of this statement, so the caption pointer is valid
    // during the call and no longer.
    qCust = AddChooser("qCust", (QString::fromUtf16(side.party) + u':').toUtf8().constData(), side.dispatchCode);
    // Offers only parties of type WLDW, the type ConditionText requires once a party is chosen.
    qCust->setFilter(QStringLiteral("SquareManTypeNo = 'WLDW'"));
    qCust->setFiltered(true);
    QPartyCls = side.customers ? AddTree("QPartyCls", "客户分类:", QStringLiteral("SELECT * FROM VAD011_1 ORDER BY NoPath"), "ClsNoPath")
                               : AddSupplierClassTree("QPartyCls");
    AddDateRange("业务日期:");
    qBrdClsNo = AddChooser("qBrdClsNo", "品牌类别:", "TAF075_All");
    QContractNo = new QLineEdit(TabSheet1);
    QContractNo->setObjectName(QStringLiteral("QContractNo"));
    ConditionRows()->addRow(QStringLiteral("合同号:"), QContractNo);
}

void TRebateStatisticsForm::InitGroupItems(TSelectItems& items)
{
    AddPlainItem(items, "YearMonthNo", "YearMonth", u"年月");
    AddPlainItem(items, "ComNo", "ComNm", u"公司");
    AddPlainItem(items, "CAUnitNo", "CAUnitNm", m_side.party, true);
    AddPlainItem(items, "BrdClsNo", "BrdClsName", u"品牌类别");
    AddDepartmentItem(items, "Dept", DepartmentLevels);
    AddPlainItem(items, "EmpNo", "EmpNm", u"业务员");
    // The flag and the level number must agree with GetViewSql, which joins the class levels these
    // items group by.
    if (m_side.customers) AddCustomerClassItems(items, PartyClassLevels);
    else AddSupplierClassItems(items, PartyClassLevels);
}

// Totals the three amounts on top of the base's own totals. TaxRate is not among them, as a sum of
// rates has no meaning.
void TRebateStatisticsForm::InitTotalVariants(TAggregateList& list)
{
    TStockStatisticsForm::InitTotalVariants(list);
    for (const char* sum : {"TxSum", "UnTxSum", "Tax"}) list.Add<TSumVariant>(QString::fromLatin1(sum));
}

void TRebateStatisticsForm::GetViewSql(TSelectItems& items, QString& sql)
{
    // Customer or supplier classes, the subquery ends up under the alias Spl and is joined by
    // CAUnitNo_2, so the rest of the statement is the same for both sides.
    const QString classes = m_side.customers ? BuildCustomerClassSql(items, PartyClassLevels) : BuildSupplierClassSql(items, PartyClassLevels);
    // Each %1 is replaced by the view name, so the purchase side reads "from VBC001_07" and joins
    // on VBC001_07.DeptNo. A line without a department or class match is kept by the left joins.
    sql = QStringLiteral("select %1.*, Dept.*, Spl.* from %1 left join (%2) as Dept on Dept.DeptNo_2=%1.DeptNo "
                         "left join (%3) as Spl on Spl.CAUnitNo_2=%1.CAUnitNo")
              .arg(QString::fromLatin1(m_side.view), BuildDeptLevelSql(items, DepartmentLevels, 2), classes);
}

QString TRebateStatisticsForm::ConditionText()
{
    ReportTerms terms;
    AddDateTerms(terms, "OperationDt");
    AddKeysTerm(terms, *qCom, "ComNo");
    // Party numbers are tested together with their type; with no party chosen neither term is
    // added, and the type is left open.
    if (const QStringList parties = Keys(*qCust); !parties.isEmpty()) {
        terms.Add({ReportTerm::Equals, QStringLiteral("SquareManTypeNo"), {QStringLiteral("WLDW")}});
        terms.Add({ReportTerm::In, QStringLiteral("CAUnitNo"), parties});
    }
    // Compared as a whole after trimming: 12 does not find 123. Blanks alone add no term.
    if (const QString contract = QContractNo->text().trimmed(); !contract.isEmpty())
        terms.Add({ReportTerm::Equals, QStringLiteral("ContractNo"), {contract}});
    if (m_side.customers) AddCustomerClassTerm(terms, *QPartyCls);
    else AddSupplierClassTerm(terms, QPartyCls);
    // Added whatever the user chose, so the rows stay within the side's own bill kinds.
    terms.Add({ReportTerm::In, QStringLiteral("BlKindNo"), m_side.kinds});
    AddKeysTerm(terms, *qBrdClsNo, "BrdClsNo");
    // Takes the same kinds as one text, "TBC001_2,TBC001" on the purchase side.
    AddBillStatesTerm(terms, m_side.kinds.join(u','));
    return terms.Text();
}

// The braces fill TSide by position, so a field added or moved there has to be followed here and
// in the sales form. The closing false selects supplier classes, and the true given to columnsOf
// adds the purchase columns.
TTBC001_7ReportForm::TTBC001_7ReportForm(QWidget* parent)
    : TRebateStatisticsForm({"TTBC001_7ReportForm", "采购返款返还统计表", "RBC001_07;1", "TBC001", "VBC001_07", u"供应商", "VAF120_5",
                             {QStringLiteral("TBC001_2"), QStringLiteral("TBC001")}, false},
                            columnsOf(u"供应商", true), parent)
{
}

// The closing true selects customer classes for tree, items, query and term; columnsOf gets false,
// which leaves out project, settlement start date and operation type.
TTBC003_8ReportForm::TTBC003_8ReportForm(QWidget* parent)
    : TRebateStatisticsForm({"TTBC003_8ReportForm", "销售返款返还统计表", "RBC003_08;1", "TBC003", "VBC003_08", u"客户", "VAF120_4",
                             {QStringLiteral("TBC003_2"), QStringLiteral("TBC003")}, true},
                            columnsOf(u"客户", false), parent)
{
}

} // namespace orvia::modules::inventory_reports
