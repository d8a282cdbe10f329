/*
 * Reports income from VCE002_1 with an extra amount column for each income kind. ReadKindColumns
 * runs before each query and fills KindColumns and m_kindNos side by side. The totals, the view's
 * SQL, the column order and the labels are then built from these lists, so a generated name such
 * as ActiveField1 ties together a kind's SQL alias, its sum and its place in the grid. The user's
 * other conditions travel separately, as the terms ConditionText returns.
 */
#include "modules/payroll/reports/TTCE001ReportForm.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/reports/Aggregates.h"
#include "framework/reports/levels/ClassLevelSql.h"
#include "platform/db/Field.h"
#include "platform/db/sql/SqlLiteral.h"

#include <QCheckBox>
#include <QFormLayout>

namespace orvia::modules::payroll {

namespace {

// Given both to the department item as its GroupIndex and to BuildDeptLevelSql2, which have to
// agree.
constexpr int DepartmentLevels = 1;
const char* const Sums[] = {"IncomeSum", "IncomeTaxSum", "HaveGrantSum", "UnGrantSum", "PaySum"};

const std::vector<sales::TOrderLinesReportForm::TColumn> Columns = {
    {"GrantComNm", u"发放公司"}, {"IncomeDeptNm", u"收入部门"}, {"EmpNm", u"员工"},         {"GH", u"工号"},
    {"PaymentKindName", u"支付种类"}, {"OperationDt", u"业务日期"}, {"IncomeSum", u"应发合计"}, {"IncomeTaxSum", u"个人所得税"},
    {"HaveGrantSum", u"已发金额"}, {"UnGrantSum", u"未发金额"},   {"PaySum", u"已付金额"}};
// Counts the entries of Columns ahead of IncomeSum, so a column added or removed there changes
// this number too.
constexpr int LeadingColumns = 6; // the kind columns come after these

} // namespace

TTCE001ReportForm::TTCE001ReportForm(QWidget* parent) : TIncomeKindsReportForm(Columns, parent)
{
    NameReport("TTCE001ReportForm", "员工收入统计表", "RCE001;1");
    LogBlKindNo = QStringLiteral("TCE001");
    AddDateRange("业务日期:");
    qIncomeKindNo = AddChooser("qIncomeKindNo", "收入种类:", "TAC051");
    qEmp = AddChooser("qEmp", "员工:", "TAF074_All", Rights::Employees);
    GrantCheck = new QCheckBox(this);
    GrantCheck->setObjectName(QStringLiteral("GrantCheck"));
    PayCheck = new QCheckBox(this);
    PayCheck->setObjectName(QStringLiteral("PayCheck"));
    ConditionRows()->addRow(QStringLiteral("只显示已发:"), GrantCheck);
    ConditionRows()->addRow(QStringLiteral("只显示已付:"), PayCheck);
    // Granted only and paid only exclude each other.
    connect(GrantCheck, &QCheckBox::toggled, this, [this](bool on) { if (on) PayCheck->setChecked(false); });
    // Unchecking the other box fires its own handler with on false, which does nothing, so the two
    // cannot call each other endlessly.
    connect(PayCheck, &QCheckBox::toggled, this, [this](bool on) { if (on) GrantCheck->setChecked(false); });
    qCom = AddChooser("qCom", "公司:", "TAF022", Rights::Companies);
    ReportDeptNo = AddTree("ReportDeptNo", "部门:", DepartmentTreeSql, "Nopath", Rights::Departments);
}

void TTCE001ReportForm::ReadKindColumns()
{
    // Both lists are cleared and filled together, because GetViewSql pairs them by index.
    KindColumns.clear();
    m_kindNos.clear();
    const QStringList chosen = Keys(*qIncomeKindNo);
    auto kinds = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT IncomeKindNo, IncomeKindName FROM TAC051 ORDER BY Sn, IncomeKindNo"));
    for (kinds->First(); !kinds->Eof(); kinds->Next()) {
        const QString no = kinds->Fields(0).AsString().trimmed();
        // An empty choice means no restriction, so every kind gets a column.
        if (!chosen.isEmpty() && !chosen.contains(no)) continue;
        m_kindNos << no;
        // Fields are numbered by position, not by kind: if only the second and third kinds are
        // chosen, the second one becomes ActiveField1. The same name can therefore stand for
        // another kind in the next query.
        KindColumns.push_back({QStringLiteral("ActiveField%1").arg(KindColumns.size() + 1), kinds->Fields(1).AsString().trimmed()});
    }
}

QString TTCE001ReportForm::ConditionText()
{
    ReportTerms terms;
    terms.Add({ReportTerm::Equals, QStringLiteral("BlProcStateNo"), {QStringLiteral("REA")}});
    AddDateTerms(terms, "OperationDt");
    AddKeysTerm(terms, *qEmp, "IncomeManNo");
    AddKeysTerm(terms, *qIncomeKindNo, "IncomeKindNo");
    AddDepartmentTerm(terms, *ReportDeptNo, "IncomeDeptNo");
    if (GrantCheck->isChecked()) terms.Add({ReportTerm::Equals, QStringLiteral("GrantState"), {QStringLiteral("1")}});
    if (PayCheck->isChecked()) terms.Add({ReportTerm::Equals, QStringLiteral("PayState"), {QStringLiteral("3")}});
    AddKeysTerm(terms, *qCom, "GrantComNo");
    return terms.Text();
}

void TTCE001ReportForm::InitGroupItems(TSelectItems& items)
{
    TSelectItem& day = items.Add();
    SetDateGroupItem(day, QStringLiteral("OperationDt"), QStringLiteral("业务日期"));
    day.SetSelected(true);
    AddPlainItem(items, "IncomeManNo", "EmpNm", u"员工", true);
    AddPlainItem(items, "GrantComNo", "GrantComNm", u"公司");
    TSelectItem& dept = AddPlainItem(items, "IncomeDeptNo", "IncomeDeptNm", u"部门");
    dept.TagName = QStringLiteral("IncomeDept");
    dept.GroupIndex = DepartmentLevels;
    dept.SetPeriodCount(TreeDepth(QStringLiteral("SELECT NoPath FROM TAF066"), "NoPath") + 1);
    AddPlainItem(items, "PaymentKindNo", "PaymentKindName", u"支付种类");
}

// Needs KindColumns already filled for the coming query; CheckQueryConditions sees to that order.
void TTCE001ReportForm::InitTotalVariants(TAggregateList& list)
{
    TIncomeKindsReportForm::InitTotalVariants(list);
    for (const char* sum : Sums) list.Add<TSumVariant>(QString::fromLatin1(sum));
    for (const auto& [field, name] : KindColumns) list.Add<TSumVariant>(field);
}

void TTCE001ReportForm::GetViewSql(TSelectItems& items, QString& sql)
{
    QString kinds;
    // Each row feeds the column of its own kind: a row with an IncomeSum of 500 gives 500 there
    // and NULL in the other kind columns, which a sum ignores.
    for (int i = 0; i < KindColumns.size(); ++i)
        kinds += QStringLiteral(", CASE WHEN TMP.IncomeKindNo = %1 THEN TMP.IncomeSum END AS %2").arg(sql::quotedLiteral(m_kindNos[i]), KindColumns[i].first);
    // The left join keeps income whose department has no match in the level query, so its amounts
    // still count.
    sql = QStringLiteral("select TMP.*%1, DEPT.* from VCE002_1 AS TMP left join (").arg(kinds) + BuildDeptLevelSql2(items, DepartmentLevels, 2) +
          QStringLiteral(") as DEPT on DEPT.DeptNo_2=TMP.IncomeDeptNo");
}

void TTCE001ReportForm::GetColumnOrder(QString& columns)
{
    TIncomeKindsReportForm::GetColumnOrder(columns);
    QStringList names = columns.split(u',');
    // With two kinds the names go in at 6 and 7, pushing what stood at 6 to 8. The base's list
    // must hold at least the six leading names, as an insert past the end is not allowed.
    for (int i = 0; i < KindColumns.size(); ++i) names.insert(LeadingColumns + i, KindColumns[i].first);
    columns = names.join(u',');
}

void TTCE001ReportForm::SetupDataSetFields(TDataSet& dataSet)
{
    TIncomeKindsReportForm::SetupDataSetFields(dataSet);
    // The result may lack a kind's field, hence the test on FindField.
    for (const auto& [field, name] : KindColumns)
        if (TField* f = dataSet.FindField(field)) f->SetDisplayLabel(QStringLiteral("应发|") + name);
}

} // namespace orvia::modules::payroll
