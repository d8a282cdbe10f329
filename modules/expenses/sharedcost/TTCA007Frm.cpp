/*
 * Enters bills that spread a shared cost over employees, with one subject for the whole bill. That
 * subject sits in a lookup outside the datasets: LoadCurrentBill reads it from the first share,
 * and CheckBeforePost hands it to the rule, which writes it into the shares on saving.
 * ApportionEvenly fills the shares of one department from a typed amount. The public constructor
 * passes its descriptor and subject code to the protected one, which an heir uses with its own.
 * CreateRule must have run before a subject can reach the rule.
 */
#include "modules/expenses/sharedcost/TTCA007Frm.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/datamodules/TvqDM.h"
#include "modules/expenses/sharedcost/TTCA007Rule.h"
#include "modules/purchasing/common/PurchaseFormParts.h"
#include "modules/purchasing/common/PurchaseQueryTerms.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/MessageBox.h"

#include <QFormLayout>
#include <QLineEdit>

namespace orvia::modules::expenses {

TBillFormDescriptor TTCA007Frm::Describe()
{
    TBillFormDescriptor d;
    d.BillKind = TTCA007Rule::Kind();
    d.Master = {QStringLiteral("TCA007"), QStringLiteral("SELECT * FROM TCA007"),
                QStringLiteral("BlNo,BlKindNo,RecManNo,RecDt,OperationDt,Memo,BlProcStateNo,BlActStateNo"), QStringLiteral("BlNo")};
    d.Detail = {QStringLiteral("TCA008"), QStringLiteral("SELECT * FROM TCA008"),
                QStringLiteral("BlNo,BlKindNo,RowNo,RowMark,ChargeSubjectNo,ComNo,DeptNo,EmpNo,ApportSum,Memo"), QStringLiteral("RowNo")};
    // The list reads the view VCA007, while TCA007 and TCA008 hold the bill and its shares.
    d.Result = {QStringLiteral("VCA007"), QStringLiteral("SELECT * FROM VCA007"), {}, QStringLiteral("BlNo")};
    d.MasterEdits = {{QStringLiteral("BlNo"), QStringLiteral("单据号"), true},
                     {QStringLiteral("OperationDt"), QStringLiteral("分摊月份")},
                     {QStringLiteral("RecManNo"), QStringLiteral("制单人"), true},
                     {QStringLiteral("RecDt"), QStringLiteral("制单日期"), true},
                     {QStringLiteral("BlProcStateNo"), QStringLiteral("单据状态"), true},
                     {QStringLiteral("Memo"), QStringLiteral("备注")}};
    d.Lookups = {{QStringLiteral("DeptNo"), QStringLiteral("TAF066")},
                 {QStringLiteral("EmpNo"), QStringLiteral("TAF074")},
                 {QStringLiteral("ComNo"), QStringLiteral("TAF022")},
                 {QStringLiteral("RecManNo"), QStringLiteral("TAF074")},
                 {QStringLiteral("BlProcStateNo"), QStringLiteral("TAS032")}};
    // ChargeSubjectNo has no column here, as it is chosen once for the bill and not per share.
    d.DetailColumns = {{QStringLiteral("RowNo"), 40, TCellEditorKind::Auto, true, false, QStringLiteral("行号")},
                       {QStringLiteral("DeptNo"), 140, TCellEditorKind::Auto, false, false, QStringLiteral("部门")},
                       {QStringLiteral("EmpNo"), 120, TCellEditorKind::Auto, false, false, QStringLiteral("员工")},
                       {QStringLiteral("ComNo"), 140, TCellEditorKind::Auto, false, false, QStringLiteral("公司")},
                       {QStringLiteral("ApportSum"), 100, TCellEditorKind::Number, false, true, QStringLiteral("分摊金额")},
                       {QStringLiteral("Memo"), 200, TCellEditorKind::Auto, false, false, QStringLiteral("备注")}};
    d.FooterFields = {QStringLiteral("ApportSum")};
    d.MoneyFields = {QStringLiteral("ApportSum")};
    d.PrintTemplate = TTCA007Rule::Kind();
    d.Rule = RuleOf<TTCA007Rule>();
    return d;
}

TTCA007Frm::TTCA007Frm(QWidget* parent) : TTCA007Frm(Describe(), QStringLiteral("TAC022"), QStringLiteral("公共分摊科目:"), parent)
{
    setObjectName(QStringLiteral("TCA007Frm"));
    setWindowTitle(QStringLiteral("公共费用分摊"));
}

TTCA007Frm::TTCA007Frm(const TBillFormDescriptor& descriptor, const QString& subjectCode, const QString& subjectCaption, QWidget* parent)
    : TvqQueryInputForm(descriptor, parent), m_subjectCode(subjectCode)
{
    // This layout is built without a parent and may be added through addItem, which does not
    // reparent widgets, so both editors are given the panel as parent by hand.
    auto* foot = new QFormLayout;
    m_subject = purchasing::AddLookupRow(*foot, subjectCaption, QStringLiteral("cbbSubject"), subjectCode);
    m_subject->setParent(panSingleTable2());
    m_deptSum = purchasing::AddTextRow(*foot, QStringLiteral("部门金额:"), QStringLiteral("edtDeptSum"));
    m_deptSum->setParent(panSingleTable2());
    // A Qt widget holds one layout only, so the rows are appended to a layout that is already
    // there and set as the layout otherwise.
    if (auto* layout = panSingleTable2()->layout()) layout->addItem(foot);
    else panSingleTable2()->setLayout(foot);

    // The department totals have a dataset and a page of their own; LoadCurrentBill fills them for
    // the bill current in the list.
    DataSetDepartments.SetName(QStringLiteral("DataSetVCA008_1"));
    auto* departments = new TDataSource(this);
    departments->setDataSet(&DataSetDepartments);
    purchasing::AddGridPage(PageControl1(), departments, QStringLiteral("TabSheetDept"), QStringLiteral("GridDept"), QStringLiteral("部门汇总"), true);

    auto* query = new QFormLayout(panQuery());
    m_qNo = purchasing::AddTextRow(*query, QStringLiteral("单据号:"), QStringLiteral("QBlNo"));
    m_qSumFrom = purchasing::AddTextRow(*query, QStringLiteral("金额:"), QStringLiteral("QExpenseSumFom"));
    m_qSumTo = purchasing::AddTextRow(*query, QStringLiteral("至"), QStringLiteral("QExpenseSumTo"));
    for (QLineEdit* amount : {m_qSumFrom, m_qSumTo}) amount->setPlaceholderText(QStringLiteral("请输入数字"));

    TAction* even = ActionList()->addAction(QStringLiteral("actAverage"), QStringLiteral("平均分摊"));
    even->OnExecute = [this](TAction*) { ApportionEvenly(); };
}

std::unique_ptr<TRule> TTCA007Frm::CreateRule()
{
    auto rule = std::make_unique<TTCA007Rule>(DataModule()->DBConn, Descriptor(), &datasetMaster, &datasetDetail, &datasetResult);
    // The rule calls this before it raises a subject error, so the lookup is reloaded by the time
    // the error is reported.
    rule->OnSubjectInvalid = [this] { ReloadSubjects(); };
    // The heir's settings come after the defaults, so they win.
    ConfigureRule(*rule);
    // The caller owns the rule. This plain pointer is only borrowed for CheckBeforePost and is
    // good for as long as the caller keeps the rule.
    m_rule = rule.get();
    return rule;
}

void TTCA007Frm::ReloadSubjects()
{
    // The choice is read before the code table is set again and put back afterwards, so a reload
    // does not lose what the user picked.
    const QString kept = m_subject->Value();
    m_subject->setDispatchCode(m_subjectCode);
    m_subject->SetValue(kept);
}

bool TTCA007Frm::entering() const { return GetFormState() == FormStates::Append || GetFormState() == FormStates::Edit; }

void TTCA007Frm::InitNewRecord()
{
    TvqQueryInputForm::InitNewRecord();
    TADOConnection* conn = DataModule() ? &DataModule()->DBConn : nullptr;
    // One reading of the clock serves both dates: at 14:30, RecDt keeps the time while OperationDt
    // is cut to the day.
    const DateTime now = GetServerDateTime(conn);
    TDataSet& m = datasetMaster;
    // Fields can be set only in an editing state. A record that is already being inserted or
    // edited is left in that state.
    if (m.State() == dsBrowse) m.Edit();
    m.FieldByName(QStringLiteral("BlKindNo")).SetValue(Descriptor().BillKind);
    m.FieldByName(QStringLiteral("RecDt")).SetValue(Variant(now));
    m.FieldByName(QStringLiteral("OperationDt")).SetValue(Variant(DateTime::fromQDate(now.toQDateTime().date())));
    m.FieldByName(QStringLiteral("BlProcStateNo")).SetValue(QStringLiteral("STA"));
    m.FieldByName(QStringLiteral("BlActStateNo")).SetValue(QStringLiteral("Active"));
    if (const TvqDM* dm = DataModule()) m.FieldByName(QStringLiteral("RecManNo")).SetValue(dm->LoginInfo.HandlerNo.trimmed());
    // The lookup is not bound to the record, so the subject of the bill shown before has to be
    // cleared here.
    m_subject->SetValue(QString());
}

void TTCA007Frm::LoadCurrentBill()
{
    TvqQueryInputForm::LoadCurrentBill();
    // The subject is the shares'.
    QString subject;
    // The first share can speak for all, because the rule writes the same subject into every share
    // it keeps. A new bill or one without shares leaves the lookup empty.
    if (GetFormState() != FormStates::Append && datasetDetail.Active() && !datasetDetail.IsEmpty()) {
        datasetDetail.First();
        subject = datasetDetail.FieldByName(QStringLiteral("ChargeSubjectNo")).AsString().trimmed();
    }
    m_subject->SetValue(subject);
    // The listed bill's departments: the sums of their employees' shares.
    DataSetDepartments.Close();
    // The totals are closed before this exit, so without a data module the page shows no rows of
    // an earlier bill.
    if (!DataModule()) return;
    DataSetDepartments.SetConnection(&DataModule()->DBConn);
    DataSetDepartments.SetCommandText(QStringLiteral("SELECT * FROM VCA008_1 WHERE BlNo = :No ORDER BY DeptNo"));
    // The number comes from the list's current row, not from the master record. An empty list
    // passes an empty number.
    const QString listed = datasetResult.Active() && !datasetResult.IsEmpty() ? datasetResult.FieldByName(QStringLiteral("BlNo")).AsString() : QString();
    DataSetDepartments.Parameters().ParamByName(QStringLiteral("No")).SetValue(Variant(listed));
    DataSetDepartments.Open();
}

void TTCA007Frm::ApportionEvenly()
{
    // Works only while a bill is being added or edited and has at least one share, as the current
    // share names the department.
    if (!entering() || !datasetDetail.Active() || datasetDetail.IsEmpty()) return;
    // A share still being typed is posted first, so that the scan below sees its department.
    if (datasetDetail.State() != dsBrowse) datasetDetail.Post();
    const auto amount = Currency::parse(m_deptSum->text().trimmed());
    if (!amount) {
        AppMessageBox(QStringLiteral("请输入部门金额"), GetPhrase(2008), MB_OK | MB_ICONINFORMATION);
        return;
    }
    // Read before the scan, which moves the cursor off the user's share.
    const QString dept = datasetDetail.FieldByName(QStringLiteral("DeptNo")).AsString().trimmed();
    // The positions are collected first and the shares written in a second pass, so no record is
    // edited while the scan is under way. The current share matches itself, so the count is at
    // least one.
    std::vector<int> rows;
    for (datasetDetail.First(); !datasetDetail.Eof(); datasetDetail.Next())
        if (datasetDetail.FieldByName(QStringLiteral("DeptNo")).AsString().trimmed() == dept) rows.push_back(datasetDetail.RecNo());
    // An amount of 100.00 over three matching shares gives 33.34, 33.33 and 33.33, in the order of
    // the rows. Amounts already entered for that department are overwritten; other departments
    // keep theirs.
    const std::vector<Currency> shares = TTCA007Rule::EvenShares(*amount, int(rows.size()));
    for (size_t i = 0; i < rows.size(); ++i) {
        datasetDetail.SetRecNo(rows[i]);
        datasetDetail.Edit();
        datasetDetail.FieldByName(QStringLiteral("ApportSum")).SetValue(Variant(shares[i]));
        datasetDetail.Post();
    }
}

bool TTCA007Frm::CheckBeforePost()
{
    // The subject is handed over before the base class's checks and the save that follows, as the
    // rule cannot see the lookup. The pointer is null until CreateRule has run.
    if (m_rule) m_rule->ApportSubjectNo = m_subject->Value();
    return TvqQueryInputForm::CheckBeforePost();
}

TSqlCondition TTCA007Frm::GetStartCondition() const
{
    TSqlCondition c;
    // Bills of an heir lie in the same tables, so the kind keeps the two lists apart.
    c.sql(QStringLiteral(" BlKindNo = ")).value(Descriptor().BillKind);
    // A typed number alone decides.
    if (const QString typed = m_qNo->text().trimmed(); !typed.isEmpty()) {
        purchasing::AddContainsTerm(c, QStringLiteral("BlNo"), typed);
        return c;
    }
    // Both bounds hold for the bill's total; one that is no number is no bound.
    const std::pair<QLineEdit*, const char*> bounds[] = {{m_qSumFrom, " AND ApportSum >= "}, {m_qSumTo, " AND ApportSum <= "}};
    // The bounds are independent: 100 in the first box and nothing in the second gives only
    // ApportSum >= 100. Empty text is ruled out separately, so it adds no term whatever the parser
    // makes of it.
    for (const auto& [edit, term] : bounds)
        if (const auto amount = Currency::parse(edit->text().trimmed()); amount && !edit->text().trimmed().isEmpty())
            c.sql(QString::fromLatin1(term)).value(Variant(*amount));
    return c;
}

} // namespace orvia::modules::expenses
