/*
 * Sums granted pay by employee, department, company and grant date, and spreads it over columns
 * for each payment kind. ReadKindColumns derives the columns from the conditions, and GetViewSql
 * makes each a conditional SUM under the same field name; totals, order, labels and visibility
 * follow the same list. Filtering happens in two places: rowFilter works inside the grouped
 * subquery, where payment and income kinds are still present, while ConditionText uses only
 * columns that remain after the grouping or come from the joins.
 */
#include "modules/payroll/reports/TTCE004ReportForm.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/reports/Aggregates.h"
#include "framework/reports/levels/ClassLevelSql.h"
#include "platform/db/Field.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/ui/Edits.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridColumns.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>

namespace orvia::modules::payroll {

namespace {

// Shared by the department item's GroupIndex and BuildDeptLevelSql2, which have to agree.
constexpr int DepartmentLevels = 1;
// Markers stored in kindNo for columns that are not ordinary income kinds. The value of TaxKind is
// also found in the view's IncomeKindNo and is written out as '-998' in the SQL below, so it
// cannot be changed here alone.
const QString TotalKind = QStringLiteral("-997"), TaxKind = QStringLiteral("-998"), PayableKind = QStringLiteral("-999");

const std::vector<sales::TOrderLinesReportForm::TColumn> Columns = {
    {"IncomeDeptNm", u"收入部门"}, {"EmpNm", u"收入人"}, {"GH", u"工号"}, {"Accounts", u"银行账号"}, {"GrantYearMonthStr", u"发放月份"}};

// Builds the inside of an IN list. Callers test for an empty list first, since that would leave IN
// () and break the statement.
QString literals(const QStringList& values)
{
    QStringList out;
    for (const QString& v : values) out << sql::quotedLiteral(v);
    return out.join(u',');
}

} // namespace

TTCE004ReportForm::TTCE004ReportForm(QWidget* parent) : TIncomeKindsReportForm(Columns, parent)
{
    NameReport("TTCE004ReportForm", "工薪报表", "RCE004;1");
    LogBlKindNo = QStringLiteral("TCE001");
    qPaymentKindNo = AddChooser("qPaymentKindNo", "支付种类:", "TAC050");
    AddDateRange("发放月份:");
    // Only the display is cut to the month; the editors still hold a full date, which
    // ConditionText widens to whole months.
    for (TDateEdit* month : {DateTimePickerFrom, DateTimePickerTo}) month->setDisplayFormat(QStringLiteral("yyyy-MM"));
    ReportDeptNo = AddTree("ReportDeptNo", "部门:", DepartmentTreeSql, "Nopath", Rights::Departments);
    qIncomeKindNo = AddChooser("qIncomeKindNo", "收入种类:", "TAC051");
    qGH = new QLineEdit(this);
    qGH->setObjectName(QStringLiteral("qGH"));
    ConditionRows()->addRow(QStringLiteral("工号:"), qGH);
    qEmp = AddChooser("qEmp", "收入人:", "TAF074_All", Rights::Employees);
    qCom = AddChooser("qCom", "发放公司:", "TAF022_All", Rights::Companies);
    TaxCheck = new QCheckBox(QStringLiteral("只显示应税"), this);
    TaxCheck->setObjectName(QStringLiteral("TaxCheck"));
    UnTaxCheck = new QCheckBox(QStringLiteral("只显示未税"), this);
    UnTaxCheck->setObjectName(QStringLiteral("UnTaxCheck"));
    ConditionRows()->addRow(TaxCheck, UnTaxCheck);
    connect(TaxCheck, &QCheckBox::toggled, this, [this](bool on) { taxSwitched(TaxCheck, on); });
    connect(UnTaxCheck, &QCheckBox::toggled, this, [this](bool on) { taxSwitched(UnTaxCheck, on); });
    IncomeDetailCheck = new QCheckBox(QStringLiteral("不显示收入明细:"), this);
    IncomeDetailCheck->setObjectName(QStringLiteral("IncomeDetailCheck"));
    MinusDetailCheck = new QCheckBox(QStringLiteral("不显示扣除明细："), this);
    MinusDetailCheck->setObjectName(QStringLiteral("MinusDetailCheck"));
    ConditionRows()->addRow(IncomeDetailCheck, MinusDetailCheck);
    for (QCheckBox* detail : {IncomeDetailCheck, MinusDetailCheck})
        connect(detail, &QCheckBox::toggled, this, [this] {
            // Switching details only retitles and hides columns of the result at hand, without a
            // new query. The grid may not exist yet, hence the test.
            if (ReportList) ApplyColumnVisibility();
        });
}

// Taxable only and untaxed only exclude each other and the choice of kinds.
void TTCE004ReportForm::taxSwitched(QCheckBox* checked, bool on)
{
    // Unchecking the other box calls this method again with on false; that inner call skips this
    // block and only sets the enabled state.
    if (on) {
        (checked == TaxCheck ? UnTaxCheck : TaxCheck)->setChecked(false);
        qIncomeKindNo->SetValue(QString());
    }
    // Reads both boxes instead of on: when one box replaces the other, the inner call has on false
    // although a box is checked, and the chooser must stay disabled.
    qIncomeKindNo->setEnabled(!TaxCheck->isChecked() && !UnTaxCheck->isChecked());
}

void TTCE004ReportForm::FormCreate()
{
    TIncomeKindsReportForm::FormCreate();
    // The grant months: the current month, and the first payment kind.
    if (!DateTimePickerTo->isEmpty()) {
        const QDate today = DateTimePickerTo->date();
        // A date of 10 February 2024 gives the range from 1 to 29 February.
        DateTimePickerFrom->setDate(QDate(today.year(), today.month(), 1));
        DateTimePickerTo->setDate(QDate(today.year(), today.month(), today.daysInMonth()));
    }
    ChooseFirst(*qPaymentKindNo);
}

// Builds the columns payment kind by payment kind: group 1 with its total, group 2 with its total,
// then tax where it applies, then the payable sum. This order is also the order in the grid.
void TTCE004ReportForm::ReadKindColumns()
{
    KindColumns.clear();
    TADOConnection& c = DataModule()->DBConn;
    const QStringList chosenPayments = Keys(*qPaymentKindNo), chosenKinds = Keys(*qIncomeKindNo);
    const bool taxable = TaxCheck->isChecked(), untaxed = UnTaxCheck->isChecked();
    struct Kind {
        QString no, name, pay, minus;
        bool taxable;
    };
    QList<Kind> kinds;
    auto k = bills::openRows(c, QStringLiteral("SELECT IncomeKindNo, IncomeKindName, PaymentKindNo, MinusPaymentKindNo, IfRatepaying FROM TAC051 "
                                               "ORDER BY Sn, IncomeKindNo"));
    // Held in a list because the kinds are gone through twice for each payment kind, once per
    // group.
    for (k->First(); !k->Eof(); k->Next())
        kinds.push_back({k->Fields(0).AsString().trimmed(), k->Fields(1).AsString().trimmed(), k->Fields(2).AsString().trimmed(),
                         k->Fields(3).AsString().trimmed(), k->Fields(4).AsInteger() == 1});
    // The field number runs on across all payment kinds, which keeps the names unique within one
    // query.
    const auto add = [this](QString title, QString kind, QString payment, int group) {
        KindColumns.push_back({QStringLiteral("ActiveField%1").arg(KindColumns.size() + 1), std::move(title), std::move(kind), std::move(payment), group});
    };
    auto payments = bills::openRows(c, QStringLiteral("SELECT PaymentKindNo FROM TAC050 ORDER BY Sn, PaymentKindNo"));
    for (payments->First(); !payments->Eof(); payments->Next()) {
        const QString p = payments->Fields(0).AsString().trimmed();
        if (!chosenPayments.isEmpty() && !chosenPayments.contains(p)) continue;
        for (int group : {1, 2}) {
            for (const Kind& kind : kinds) {
                // A kind with both payment kinds set belongs to group 2 under its minus kind; one
                // with a single payment kind belongs to group 1 under that one. With pay 1 and
                // minus 2 it appears only under payment kind 2 as a deduction, and with pay 1
                // alone only under payment kind 1 as income.
                const bool both = !kind.pay.isEmpty() && !kind.minus.isEmpty();
                const QString under = both ? kind.minus : (kind.pay.isEmpty() ? kind.minus : kind.pay);
                if (under != p || (both ? 2 : 1) != group) continue;
                if ((taxable && !kind.taxable) || (untaxed && kind.taxable) || (!chosenKinds.isEmpty() && !chosenKinds.contains(kind.no))) continue;
                add(QStringLiteral("%1|%2").arg(group == 1 ? QStringLiteral("收入") : QStringLiteral("扣除"), kind.name), kind.no, p, group);
            }
            // Added even if no kind fell into the group; ApplyColumnVisibility recognises such a
            // lone total by its count and hides it.
            add(group == 1 ? QStringLiteral("收入|合计") : QStringLiteral("扣除|合计"), TotalKind, p, group);
        }
        // Tax and payable carry group 0, which keeps them clear of the hiding and retitling of the
        // two groups.
        if (p == QLatin1String("1") || p == QLatin1String("2")) add(QStringLiteral("个税"), TaxKind, p, 0);
        add(QStringLiteral("应付收入"), PayableKind, p, 0);
    }
}

QString TTCE004ReportForm::ConditionText()
{
    ReportTerms terms;
    if (!DateTimePickerFrom->isEmpty()) {
        // The range is widened to full months: from 10 February to 5 March 2024 becomes 1 February
        // to 31 March.
        const QDate from = DateTimePickerFrom->date();
        terms.Add({ReportTerm::FromDay, QStringLiteral("GrantDt"), {QDate(from.year(), from.month(), 1).toString(Qt::ISODate)}});
    }
    if (!DateTimePickerTo->isEmpty()) {
        const QDate to = DateTimePickerTo->date();
        terms.Add({ReportTerm::ToDay, QStringLiteral("GrantDt"), {QDate(to.year(), to.month(), to.daysInMonth()).toString(Qt::ISODate)}});
    }
    AddKeysTerm(terms, *qCom, "GrantComNo");
    AddKeysTerm(terms, *qEmp, "IncomeManNo");
    AddDepartmentTerm(terms, *ReportDeptNo, "IncomeDeptNo");
    terms.Add({ReportTerm::Filled, QStringLiteral("IncomeManNo"), {}});
    // Several job numbers are an exact list, one is matched in part.
    if (const QString gh = qGH->text().trimmed(); !gh.isEmpty()) {
        // Empty parts are skipped, so a trailing comma as in "12,15," still gives just the two
        // numbers.
        if (gh.contains(u','))
            terms.Add({ReportTerm::In, QStringLiteral("GH"), gh.split(u',', Qt::SkipEmptyParts)});
        else
            terms.Add({ReportTerm::Contains, QStringLiteral("GH"), {gh}});
    }
    return terms.Text();
}

// These conditions need columns that the grouping in GetViewSql drops, so they cannot be terms of
// ConditionText. The result is placed after WHERE and uses the alias R of that subquery.
QString TTCE004ReportForm::rowFilter() const
{
    QString where = QStringLiteral("R.GrantState = 1");
    if (const QStringList payments = Keys(*qPaymentKindNo); !payments.isEmpty())
        where += QStringLiteral(" AND R.PaymentKindNo IN (%1)").arg(literals(payments));
    // The tax boxes take precedence over chosen kinds. Taxable only also admits the '-998' rows,
    // without which the tax column would be empty; untaxed only leaves them out. With chosen
    // kinds, a '-998' row stays if its TrueIncomeKindNo is among them.
    if (TaxCheck->isChecked() || UnTaxCheck->isChecked()) {
        const int taxed = TaxCheck->isChecked() ? 1 : 0;
        where += QStringLiteral(" AND (R.IncomeKindNo IN (SELECT IncomeKindNo FROM TAC051 WHERE IfRatepaying = %1)%2)")
                     .arg(taxed)
                     .arg(taxed ? QStringLiteral(" OR R.IncomeKindNo = '-998'") : QString());
    } else if (const QStringList kinds = Keys(*qIncomeKindNo); !kinds.isEmpty()) {
        where += QStringLiteral(" AND (R.IncomeKindNo IN (%1) OR (R.IncomeKindNo = '-998' AND R.TrueIncomeKindNo IN (%1)))").arg(literals(kinds));
    }
    return where;
}

void TTCE004ReportForm::InitGroupItems(TSelectItems& items)
{
    TSelectItem& month = items.Add();
    SetDateGroupItem(month, QStringLiteral("GrantDt"), QStringLiteral("发放月份"), QStringLiteral("YM"));
    month.SetSelected(true);
    AddPlainItem(items, "IncomeManNo", "EmpNm", u"收入人", true);
    AddPlainItem(items, "GrantComNo", "GrantComNm", u"公司");
    TSelectItem& dept = AddPlainItem(items, "IncomeDeptNo", "IncomeDeptNm", u"部门");
    dept.TagName = QStringLiteral("IncomeDept");
    dept.GroupIndex = DepartmentLevels;
    dept.SetPeriodCount(TreeDepth(QStringLiteral("SELECT NoPath FROM TAF066"), "NoPath") + 1);
}

void TTCE004ReportForm::InitTotalVariants(TAggregateList& list)
{
    TIncomeKindsReportForm::InitTotalVariants(list);
    // Uses the columns of the coming query, so ReadKindColumns must have run first.
    for (const TKindColumn& column : KindColumns) list.Add<TSumVariant>(column.field);
}

void TTCE004ReportForm::GetViewSql(TSelectItems& items, QString& sql)
{
    QString sums;
    for (const TKindColumn& column : KindColumns) {
        const QString p = sql::quotedLiteral(column.paymentKindNo);
        QString when;
        // A total goes by MutiPaymentKindNo and a mark of 1 for group 2 or 0 for group 1, and
        // leaves out the '-998' rows. The payable column below takes all rows of its payment kind,
        // those included.
        if (column.kindNo == TotalKind)
            when = QStringLiteral("R.MutiPaymentKindNo = %1 AND R.MutiPayMark = %2 AND R.IncomeKindNo <> '-998'").arg(p).arg(column.group == 2 ? 1 : 0);
        else if (column.kindNo == PayableKind)
            when = QStringLiteral("R.PaymentKindNo = %1").arg(p);
        else
            when = QStringLiteral("R.IncomeKindNo = %1 AND R.PaymentKindNo = %2").arg(sql::quotedLiteral(column.kindNo), p);
        // Without an ELSE, a column with no matching row is NULL and not 0.
        sums += QStringLiteral(", SUM(CASE WHEN %1 THEN R.GrantSum END) AS %2").arg(when, column.field);
    }
    // The sums are made before the joins, so joined rows do not enter them. Accounts are reduced
    // to one per employee with MAX, because an employee with two accounts would otherwise appear
    // twice and be counted double in the totals. Both placeholders are filled by a single arg
    // call, so a percent sign inside the filter is not taken for a placeholder.
    sql = QStringLiteral("select G.*, E.EmpNm, E.GH, A.Accounts, DEPT.* from ("
                         "SELECT R.IncomeManNo, R.IncomeDeptNo, R.IncomeDeptNm, R.GrantComNo, R.GrantComNm, R.GrantDt, R.GrantYearMonthStr, "
                         "SUM(R.ShouldGrantSum) AS ShouldGrantSum, SUM(R.GrantSum) AS GrantSum%1 FROM VCE002_2 R WHERE %2 "
                         "GROUP BY R.IncomeManNo, R.IncomeDeptNo, R.IncomeDeptNm, R.GrantComNo, R.GrantComNm, R.GrantDt, R.GrantYearMonthStr) AS G "
                         "left join TAF074 E on E.EmpNo = G.IncomeManNo "
                         "left join (SELECT EmpNo, MAX(Accounts) AS Accounts FROM TAC013 WHERE StopUseState = 1 AND AccountType = 1 GROUP BY EmpNo) A "
                         "on A.EmpNo = G.IncomeManNo left join (")
              .arg(sums, rowFilter()) +
          BuildDeptLevelSql2(items, DepartmentLevels, 2) + QStringLiteral(") as DEPT on DEPT.DeptNo_2=G.IncomeDeptNo");
}

void TTCE004ReportForm::GetColumnOrder(QString& columns)
{
    TIncomeKindsReportForm::GetColumnOrder(columns);
    // The kind columns simply follow the base's columns, so no position has to be kept in step
    // with Columns.
    for (const TKindColumn& column : KindColumns) columns += u',' + column.field;
}

// The framework's columns, then the groups' titles and switches: a group of
// one column (its total alone) is hidden with its switch, and when only one
// group remains its name leaves the titles; a group's details switched off
// leave its total, titled by the group's name.
void TTCE004ReportForm::ApplyColumnVisibility()
{
    // Has to come first, so that the hiding and the titles set below have the last word.
    TIncomeKindsReportForm::ApplyColumnVisibility();
    TDBGridColumns& columns = ReportList->Columns();
    // Indexed by group, with 0 for tax and payable. With three kinds and a total in group 1 but
    // only the total in group 2, the counts are 4 and 1: both switches disappear, the deduction
    // total is hidden, and "收入|合计" is shortened to "合计".
    int counts[3] = {0, 0, 0};
    for (const TKindColumn& kind : KindColumns) ++counts[kind.group];
    const bool bothGroups = counts[1] >= 2 && counts[2] >= 2;
    IncomeDetailCheck->setVisible(bothGroups);
    MinusDetailCheck->setVisible(bothGroups);
    for (const TKindColumn& kind : KindColumns) {
        orvia::TColumn* column = nullptr;
        for (int i = 0; i < columns.Count() && !column; ++i)
            if (columns[i].FieldName().compare(kind.field, Qt::CaseInsensitive) == 0) column = &columns[i];
        // A kind whose field has no column in the grid is passed over.
        if (!column) continue;
        QString title = kind.title;
        if (kind.group != 0) {
            const QString name = kind.group == 1 ? QStringLiteral("收入") : QStringLiteral("扣除");
            if (counts[kind.group] < 2) {
                column->SetVisible(false);
            } else if (bothGroups && (kind.group == 1 ? IncomeDetailCheck : MinusDetailCheck)->isChecked()) {
                if (kind.kindNo == TotalKind)
                    title = name;
                else
                    column->SetVisible(false);
            } else if (!bothGroups) {
                // Cuts the group's name and the bar after it, hence the extra 1.
                title = title.mid(name.size() + 1);
            }
        }
        // Starts from the stored title on each run, so a title replaced or shortened earlier comes
        // back in full when the switches change.
        column->SetTitle(title);
    }
}

void TTCE004ReportForm::AfterQuery(TDataSet& result)
{
    TIncomeKindsReportForm::AfterQuery(result);
    if (!FormattedPageActive()) ApplyColumnVisibility();
}

void TTCE004ReportForm::SetupDataSetFields(TDataSet& dataSet)
{
    TIncomeKindsReportForm::SetupDataSetFields(dataSet);
    // The field gets the full title; ApplyColumnVisibility may afterwards show a shorter one on
    // the grid column.
    for (const TKindColumn& column : KindColumns)
        if (TField* f = dataSet.FindField(column.field)) f->SetDisplayLabel(column.title);
}

} // namespace orvia::modules::payroll
