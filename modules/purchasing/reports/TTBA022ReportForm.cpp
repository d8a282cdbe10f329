/*
 * TRebatePromiseReport supplies the shared conditions and their filter terms, and
 * TTBA022ReportForm puts them together for one row a promise. Each group of controls has a
 * matching term builder: AddPromiseConditions goes with AddPromiseTerms, and AddStates with
 * AddStateTerm. The builders dereference the controls, so a derived constructor must have called
 * both setup methods before ConditionText runs.
 */
#include "modules/purchasing/reports/TTBA022ReportForm.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/reports/Aggregates.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>

namespace orvia::modules::purchasing {

namespace {

const std::vector<sales::TOrderLinesReportForm::TColumn> Columns = {
    {"BlKindName", u"单据种类"}, {"BlNo", u"单据号码"}, {"ComNm", u"公司"}, {"CAUnitNm", u"供应商"},
    {"OperationTypeName", u"业务类型"}, {"OperationDt", u"业务日期"}, {"RtnSum", u"承诺金额"}, {"PaySum", u"已付金额"},
    {"UnPaySum", u"未付金额"}, {"VerifyMarkName", u"核销状态"}, {"RtnVerifyNo", u"返款核销号"}, {"BlProcStateName", u"审批状态"},
    {"BlActStateName", u"活动状态"}, {"RecManName", u"制单人"}, {"RecDt", u"制单日期"}, {"Memo", u"备注"}};

} // namespace

TRebatePromiseReport::TRebatePromiseReport(std::vector<TColumn> columns, QWidget* parent) : TPurchaseReportForm(std::move(columns), parent)
{
}

// The text passed in goes to the date range, which lets each report word it differently.
void TRebatePromiseReport::AddPromiseConditions(const char* between)
{
    AddDateRange("业务日期:", between);
    qCom = AddChooser("qCom", "公司:", "TAF022_All", Rights::Companies);
    qCAUnitNo = AddChooser("qCAUnitNo", "供应商:", "TAF071_3");
    qOperationTypeNo = AddChooser("qOperationTypeNo", "业务类型:", "TAF080_All", Rights::OperationTypes);
    // The chooser's list is narrowed to the operation types of bill kind TBA022, and the filter
    // takes effect with setFiltered.
    qOperationTypeNo->setFilter(QStringLiteral("BlKindNo='TBA022'"));
    qOperationTypeNo->setFiltered(true);
}

// The caller decides only whether finished promises start out checked; the other two boxes always
// do.
void TRebatePromiseReport::AddStates(bool finishedChecked)
{
    auto* row = new QHBoxLayout;
    State1 = AddBox(*row, "State1", "已完结");
    State2 = AddBox(*row, "State2", "未完结");
    State3 = AddBox(*row, "State3", "未核销");
    State1->setChecked(finishedChecked);
    State2->setChecked(true);
    State3->setChecked(true);
    ConditionRows()->addRow(QStringLiteral("核销状态:"), row);
}

// The first two terms are fixed and have no control, so a promise in another approval or activity
// state cannot be brought in by any choice.
void TRebatePromiseReport::AddPromiseTerms(ReportTerms& terms)
{
    terms.Add({ReportTerm::Equals, QStringLiteral("BlProcStateNo"), {QStringLiteral("REA")}});
    terms.Add({ReportTerm::Equals, QStringLiteral("BlActStateNo"), {QStringLiteral("Active")}});
    AddDateTerms(terms, "OperationDt");
    AddKeysTerm(terms, *qCom, "ComNo");
    AddKeysTerm(terms, *qCAUnitNo, "CAUnitNo");
    AddKeysTerm(terms, *qOperationTypeNo, "OperationTypeNo");
}

// With "未完结" and "未核销" checked, the states are "-1" and "0" and the term keeps those two. No
// checked box means no term at all, as an empty list would have nothing to match.
void TRebatePromiseReport::AddStateTerm(ReportTerms& terms) const
{
    // VerifyStateNo: -1 in no verification, 0 in an open one, 1 in a finished one.
    QStringList states;
    for (const auto& [box, state] : {std::pair{State3, "-1"}, {State2, "0"}, {State1, "1"}})
        if (box->isChecked()) states << QString::fromLatin1(state);
    if (!states.isEmpty()) terms.Add({ReportTerm::In, QStringLiteral("VerifyStateNo"), states});
}

// The base class is named explicitly because derived InitTotalVariants overrides call this method.
// A plain virtual call would come back here without end.
void TRebatePromiseReport::SumColumns(TAggregateList& list, std::initializer_list<const char*> sums)
{
    TPurchaseReportForm::InitTotalVariants(list);
    for (const char* sum : sums) list.Add<TSumVariant>(QString::fromLatin1(sum));
}

TTBA022ReportForm::TTBA022ReportForm(QWidget* parent) : TRebatePromiseReport(Columns, parent)
{
    NamePurchaseReport("TTBA022ReportForm", "采购返款承诺统计表", "RBA022_1;1", "TBA022");
    AddPromiseConditions("到");
    AddStates(true);
}

// These group fields come straight from the view, so GetViewSql needs no joins and ignores the
// items.
void TTBA022ReportForm::InitGroupItems(TSelectItems& items)
{
    AddPlainItem(items, "ComNo", "ComNm", u"公司", true);
    AddPlainItem(items, "CAUnitNo", "CAUnitNm", u"供应商");
    AddPlainItem(items, "OperationTypeNo", "OperationTypeName", u"业务类型");
}

void TTBA022ReportForm::InitTotalVariants(TAggregateList& list) { SumColumns(list, {"RtnSum", "PaySum", "UnPaySum"}); }

void TTBA022ReportForm::GetViewSql(TSelectItems&, QString& sql) { sql = QStringLiteral("SELECT * FROM VBA022_1"); }

QString TTBA022ReportForm::ConditionText()
{
    ReportTerms terms;
    AddPromiseTerms(terms);
    AddStateTerm(terms);
    return terms.Text();
}

} // namespace orvia::modules::purchasing
