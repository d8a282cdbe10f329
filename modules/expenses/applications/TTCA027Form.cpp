/*
 * Runs the entry form of expenditure applications, whose amount is either typed or summed from
 * receipt lines. Describe hands the base form its tables, fields and lookups, and the constructor
 * adds the receipts checkbox, the query controls and the refill action. Once the datasets open, a
 * change of subject rebuilds the lines through fillBillTypes and sumLines then writes their total
 * to the master. The checkbox steers the amount control, the summing, the line check and whether
 * lines survive a save. m_busy keeps the field handlers quiet while the code itself changes data.
 */
#include "modules/expenses/applications/TTCA027Form.h"

#include "framework/controls/TNavigateTreeView.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/datamodules/DatasetX.h"
#include "framework/data/datamodules/LookupRoutines.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/datamodules/TvqDM.h"
#include "modules/expenses/applications/TTCA027Rule.h"
#include "modules/purchasing/common/PurchaseFormParts.h"
#include "modules/purchasing/common/PurchaseQueryTerms.h"
#include "platform/core/Currency.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/Edits.h"
#include "platform/ui/MessageBox.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QSet>
#include <QTabWidget>

namespace orvia::modules::expenses {

namespace {

// A missing field, a null and a blank text all come back as an empty string, so callers need one
// test but cannot tell the cases apart.
QString textOf(const TDataSet& ds, const char* field)
{
    const TField* f = ds.FindField(QString::fromLatin1(field));
    return f && !f->IsNull() ? f->AsString().trimmed() : QString();
}

// A missing or null amount counts as zero, which lets sumLines add untyped lines. Where null and
// zero must differ, as in the last sweep of fillBillTypes, the field is read directly.
Currency moneyOf(const TDataSet& ds, const char* field)
{
    const TField* f = ds.FindField(QString::fromLatin1(field));
    return f && !f->IsNull() ? f->AsCurrency() : Currency();
}

} // namespace

// Runs as an argument of the base constructor, before the form exists, so it must not depend on
// any state of the form.
TBillFormDescriptor TTCA027Form::Describe()
{
    TBillFormDescriptor d;
    d.BillKind = TTCA027Rule::Kind();
    d.Master = {QStringLiteral("TCA027"), QStringLiteral("SELECT * FROM TCA027"),
                QStringLiteral("BlKindNo,BlNo,RecDt,DeptNo,RecManNo,PayoutType,PayoutSubjectNo,ContractNo,ProjNo,ExteriorUnitNo,EmpNo,"
                               "BlProcStateNo,BlActStateNo,ApplySum,Memo,ApplyDt"),
                QStringLiteral("BlNo")};
    // The rows are read from VCA028. BillTypeName is not in this field list, though the grid shows
    // it and fillBillTypes sets it on new lines.
    d.Detail = {QStringLiteral("TCA028"), QStringLiteral("SELECT * FROM VCA028"), QStringLiteral("BlKindNo,BlNo,RowNo,RowMark,BillTypeNo,Sum,Memo"),
                QStringLiteral("RowNo")};
    d.Result = {QStringLiteral("VCA027"), QStringLiteral("SELECT * FROM VCA027_Ex"), {}, QStringLiteral("BlNo")};
    d.MasterEdits = {{QStringLiteral("BlNo"), QStringLiteral("单据号"), true},
                     {QStringLiteral("DeptNo"), QStringLiteral("业务部门")},
                     {QStringLiteral("EmpNo"), QStringLiteral("业务员工")},
                     {QStringLiteral("PayoutSubjectNo"), QStringLiteral("支出科目")},
                     {QStringLiteral("ApplySum"), QStringLiteral("申请金额")},
                     {QStringLiteral("ApplyDt"), QStringLiteral("申请日期")},
                     {QStringLiteral("ExteriorUnitNo"), QStringLiteral("外部单位")},
                     {QStringLiteral("ProjNo"), QStringLiteral("项目号")},
                     {QStringLiteral("ContractNo"), QStringLiteral("合同号")},
                     {QStringLiteral("RecManNo"), QStringLiteral("制单人"), true},
                     {QStringLiteral("RecDt"), QStringLiteral("制单日期"), true},
                     {QStringLiteral("BlProcStateNo"), QStringLiteral("单据状态"), true},
                     {QStringLiteral("Memo"), QStringLiteral("备注")}};
    d.Lookups = {{QStringLiteral("DeptNo"), QStringLiteral("TAF066")},
                 {QStringLiteral("EmpNo"), QStringLiteral("TAF074")},
                 {QStringLiteral("ExteriorUnitNo"), QStringLiteral("TAF071")},
                 {QStringLiteral("ProjNo"), QStringLiteral("TAF081")},
                 {QStringLiteral("PayoutSubjectNo"), QStringLiteral("TAC001_2")},
                 {QStringLiteral("RecManNo"), QStringLiteral("TAF074")},
                 {QStringLiteral("BlProcStateNo"), QStringLiteral("TAS032")}};
    d.DetailColumns = {{QStringLiteral("RowNo"), 40, TCellEditorKind::Auto, true, false, QStringLiteral("行号")},
                       {QStringLiteral("BillTypeName"), 160, TCellEditorKind::Auto, true, false, QStringLiteral("票据类型")},
                       {QStringLiteral("Sum"), 100, TCellEditorKind::Number, false, true, QStringLiteral("金额")},
                       {QStringLiteral("Memo"), 200, TCellEditorKind::Auto, false, false, QStringLiteral("备注")}};
    d.FooterFields = {QStringLiteral("Sum")};
    d.MoneyFields = {QStringLiteral("ApplySum"), QStringLiteral("Sum"), QStringLiteral("ExpensedSum"), QStringLiteral("RemainBudgetSum")};
    // A referred application keeps only its remarks editable.
    d.RelationCodes = {{QStringLiteral("REFERRED"), {QStringLiteral("Memo"), QStringLiteral("Grid.Memo")}}};
    d.PrintTemplate = TTCA027Rule::Kind();
    d.Rule = RuleOf<TTCA027Rule>();
    return d;
}

TTCA027Form::TTCA027Form(QWidget* parent) : TvqQueryInputForm(Describe(), parent)
{
    setObjectName(QStringLiteral("TCA027Form"));
    setWindowTitle(QStringLiteral("支出申请单"));
    if (QTabWidget* pages = PgCtlDetail(); pages && pages->count() > 0) pages->setTabText(0, QStringLiteral("票据明细"));
    if (QTabWidget* pages = PageControl1(); pages && pages->count() > 0) pages->setTabText(0, QStringLiteral("票据明细"));

    m_billPay = new QCheckBox(QStringLiteral("按票据申请"), panSingleTable2());
    m_billPay->setObjectName(QStringLiteral("chKBillPay"));
    // Without a layout on the panel a new one is made; passing the panel to its constructor
    // installs it there.
    if (auto* foot = panSingleTable2()->layout()) foot->addWidget(m_billPay);
    else (new QHBoxLayout(panSingleTable2()))->addWidget(m_billPay);
    // clicked and not toggled: setChecked does not emit clicked, so loading or starting a bill
    // never refills or sums the lines by this path.
    connect(m_billPay, &QCheckBox::clicked, this, [this] { billPayClicked(); });

    auto* query = new QFormLayout(panQuery());
    m_qNo = purchasing::AddTextRow(*query, QStringLiteral("申请单号:"), QStringLiteral("QBlNo"));
    // May be null when the form has no data module.
    TADOConnection* conn = DataModule() ? &DataModule()->DBConn : nullptr;
    // Application days or making days, one pair chosen at a time.
    const purchasing::TDayPairChoice days =
        purchasing::AddDayPairChoice(*query, *this, QStringLiteral("业务日期:"), QStringLiteral("QApplyDtFrom"), QStringLiteral("QApplyDtTo"),
                                     QStringLiteral("制单日期:"), QStringLiteral("QRecDtFrom"), QStringLiteral("QRecDtTo"), conn);
    days.first->setObjectName(QStringLiteral("RBYWDate"));
    days.second->setObjectName(QStringLiteral("RBZDDate"));
    // The order matters: GetStartCondition takes entries 0 and 1 as the application days and 2 and
    // 3 as the making days.
    m_days = {days.firstDays.from, days.firstDays.to, days.secondDays.from, days.secondDays.to};
    m_qDept = purchasing::AddDepartmentTreeRow(*query, QStringLiteral("部门:"), QStringLiteral("QDeptNo"));
    m_qEmp = purchasing::AddLookupRow(*query, QStringLiteral("业务员工:"), QStringLiteral("QEmpNo"), QStringLiteral("TAF074"));
    // Needs both the department and the employee row, so it comes after the two are made.
    purchasing::OfferTickedDepartmentsStaff(*m_qEmp, *this, *m_qDept);
    m_qSubject = purchasing::AddLookupRow(*query, QStringLiteral("支出科目:"), QStringLiteral("QPayoutSubjectNo"), QStringLiteral("TAC001_2"));
    m_qUnit = purchasing::AddLookupRow(*query, QStringLiteral("外部单位:"), QStringLiteral("QExteriorUnitNo"), QStringLiteral("TAF071"));
    m_qSumFrom = purchasing::AddTextRow(*query, QStringLiteral("申请金额:"), QStringLiteral("QApplySumFrom"));
    m_qSumTo = purchasing::AddTextRow(*query, QStringLiteral("至"), QStringLiteral("QApplySumTo"));
    // Merely a hint, the text is not restricted; GetStartCondition skips what does not parse as an
    // amount.
    for (QLineEdit* amount : {m_qSumFrom, m_qSumTo}) amount->setPlaceholderText(QStringLiteral("请输入数字"));

    TAction* refill = ActionList()->addAction(QStringLiteral("actRefillBillDetail"), QStringLiteral("显示全部票据"));
    refill->setToolTip(QStringLiteral("载入科目的全部票据"));
    refill->OnExecute = [this](TAction*) { RefillBillDetail(); };
}

// The handlers capture this form, so their connections are dropped here, before any member is
// destroyed.
TTCA027Form::~TTCA027Form() { m_links.clear(); }

// The caller owns the rule. m_rule is a plain pointer to it for CheckBeforePost and is valid no
// longer than the caller keeps the rule. A data module must exist, as its connection is passed by
// reference.
std::unique_ptr<TRule> TTCA027Form::CreateRule()
{
    auto rule = std::make_unique<TTCA027Rule>(DataModule()->DBConn, Descriptor(), &datasetMaster, &datasetDetail, &datasetResult);
    m_rule = rule.get();
    return rule;
}

// The field handlers ask this first, so values that change while a bill is merely viewed start no
// refill or summing.
bool TTCA027Form::entering() const { return GetFormState() == FormStates::Append || GetFormState() == FormStates::Edit; }

void TTCA027Form::InitNewRecord()
{
    TvqQueryInputForm::InitNewRecord();
    TADOConnection* conn = DataModule() ? &DataModule()->DBConn : nullptr;
    // The clock is read once, so the making date and the application date of a new bill start out
    // equal.
    const Variant now(GetServerDateTime(conn));
    TDataSet& m = datasetMaster;
    // Fields can be set only in an edit or insert state; a record the base is already inserting is
    // left in that state.
    if (m.State() == dsBrowse) m.Edit();
    m.FieldByName(QStringLiteral("BlKindNo")).SetValue(TTCA027Rule::Kind());
    m.FieldByName(QStringLiteral("RecDt")).SetValue(now);
    m.FieldByName(QStringLiteral("ApplyDt")).SetValue(now);
    m.FieldByName(QStringLiteral("BlProcStateNo")).SetValue(QStringLiteral("STA"));
    m.FieldByName(QStringLiteral("BlActStateNo")).SetValue(QStringLiteral("Active"));
    m.FieldByName(QStringLiteral("PayoutType")).SetValue(Variant(false));
    if (const TvqDM* dm = DataModule()) {
        const QString self = dm->LoginInfo.HandlerNo.trimmed();
        m.FieldByName(QStringLiteral("RecManNo")).SetValue(self);
        // LoginID 1 and a login without a handler number skip the employee and department
        // defaults. RecManNo is set either way.
        if (dm->LoginInfo.LoginID != 1 && !self.isEmpty()) {
            m.FieldByName(QStringLiteral("EmpNo")).SetValue(self);
            if (const Variant dept = GetEmpDeptNo(self); !dept.isNull()) m.FieldByName(QStringLiteral("DeptNo")).SetValue(dept);
        }
    }
    // A new application starts with a typed amount. setChecked does not reach billPayClicked, so
    // the controls are refreshed by hand.
    m_billPay->setChecked(false);
    refreshBillPay();
}

// The master branch empties m_links while the detail branch adds to it, so the master has to open
// before the detail; the other way round, the handler on the line amounts would be lost.
void TTCA027Form::DataSetOpened(TDataSet& dataSet)
{
    TvqQueryInputForm::DataSetOpened(dataSet);
    if (&dataSet == &datasetMaster) {
        m_links.clear();
        m_links.push_back(datasetMaster.FieldByName(QStringLiteral("DeptNo")).OnChange.connect([this](TField&) {
            // Another department's employee no longer fits.
            if (m_busy || !entering()) return;
            datasetMaster.FieldByName(QStringLiteral("EmpNo")).Clear();
        }));
        m_links.push_back(datasetMaster.FieldByName(QStringLiteral("PayoutSubjectNo")).OnChange.connect([this](TField& subject) {
            if (m_busy || !entering()) return;
            const QString no = subject.IsNull() ? QString() : subject.AsString().trimmed();
            // Clearing the subject leaves the lines: there is no bill type list to hold them against.
            if (!no.isEmpty()) fillBillTypes(no);
            // Runs after the refill, because fillBillTypes holds m_busy and the line changes it
            // makes are not summed on the way.
            sumLines();
        }));
        return;
    }
    if (&dataSet != &datasetDetail) return;
    // The old helpers are destroyed before new ones are attached to the reopened detail.
    m_lineHelpers.clear();
    m_lineHelpers.push_back(std::make_unique<TDatasetRowNum>(&datasetDetail, QStringLiteral("RowNo")));
    m_lineHelpers.push_back(std::make_unique<TDatasetRowMark>(&datasetDetail, QStringLiteral("RowMark"), QString()));
    // BillTypeNo is hidden but remains the key by which lines are matched and deleted; the user
    // sees BillTypeName. A field the dataset lacks is skipped.
    for (const char* hidden : {"ID", "BlKindNo", "BlNo", "RowMark", "BillTypeNo"})
        if (TField* f = datasetDetail.FindField(QString::fromLatin1(hidden))) f->SetVisible(false);
    // Fires while the line is still being edited, which is why sumLines reads the current line
    // separately.
    m_links.push_back(datasetDetail.FieldByName(QStringLiteral("Sum")).OnChange.connect([this](TField&) { sumLines(); }));
}

// Merges the subject's bill types into the lines instead of rebuilding them, so amounts typed for
// types that stay are kept. With lines A 50 and B 70 and a subject carrying B and C, A is deleted,
// B keeps 70 and C is added without an amount. Callers run sumLines afterwards.
void TTCA027Form::fillBillTypes(const QString& subject)
{
    if (!DataModule()) return;
    const auto types = TTCA027Rule::BillTypesOf(DataModule()->DBConn, subject, datasetMaster.FieldByName(QStringLiteral("PayoutType")).AsBoolean());
    QSet<QString> linked;
    for (const auto& t : types) linked.insert(t.first);
    TDataSet& lines = datasetDetail;
    // A line still being edited is posted before the walk below moves the cursor.
    if (lines.State() != dsBrowse) lines.Post();
    // Otherwise setting a line's amount below would call sumLines and overwrite ApplySum from a
    // half-built list.
    m_busy = true;
    // Lines of types the subject does not carry go; each type it carries gets a line, the first of an empty list the amount.
    QStringList gone, present;
    for (lines.First(); !lines.Eof(); lines.Next())
        (linked.contains(textOf(lines, "BillTypeNo")) ? present : gone) << textOf(lines, "BillTypeNo");
    dropLines(gone);
    // Asked after the deletions, so a list that held nothing but unsuited types counts as empty
    // too. With ApplySum 300 and new types A and B, A gets 300 and B stays null, which leaves the
    // total at 300.
    bool first = lines.IsEmpty();
    const Currency applied = moneyOf(datasetMaster, "ApplySum");
    for (const auto& [no, name] : types) {
        if (present.contains(no)) continue;
        lines.Append();
        lines.FieldByName(QStringLiteral("BillTypeNo")).SetValue(no);
        lines.FieldByName(QStringLiteral("BillTypeName")).SetValue(name);
        // With no applied amount the field stays null. A zero written here would make the sweep
        // below delete the new line.
        if (first && applied > Currency()) lines.FieldByName(QStringLiteral("Sum")).SetValue(Variant(applied));
        first = false;
        lines.Post();
    }
    // Then lines of nothing go too.
    QStringList zero;
    // Null means not typed yet and keeps the line; a zero that was entered removes it.
    for (lines.First(); !lines.Eof(); lines.Next())
        if (const TField& sum = lines.FieldByName(QStringLiteral("Sum")); !sum.IsNull() && sum.AsCurrency() == Currency()) zero << textOf(lines, "BillTypeNo");
    dropLines(zero);
    lines.First();
    m_busy = false;
}

// Each entry deletes at most one line. fillBillTypes notes a type once per line, so two lines of
// an unsuited type give two entries and both go.
void TTCA027Form::dropLines(const QStringList& types)
{
    // Found by type, not by position: deleting moves the cursor and renumbers the lines.
    for (const QString& type : types)
        if (datasetDetail.Locate(QStringLiteral("BillTypeNo"), Variant(type))) datasetDetail.Delete();
}

// Does nothing when the application is not by receipts, which protects a typed amount.
void TTCA027Form::sumLines()
{
    if (m_busy || !entering() || !m_billPay->isChecked() || !datasetMaster.Active()) return;
    TDataSet rows;
    // The walk uses a clone, so the user's cursor and unfinished edit in the grid are not
    // disturbed.
    rows.Clone(datasetDetail);
    Currency total;
    const bool typing = datasetDetail.State() == dsEdit || datasetDetail.State() == dsInsert;
    const int at = datasetDetail.RecNo();
    for (rows.First(); !rows.Eof(); rows.Next())
        if (!typing || rows.RecNo() != at) total = total + moneyOf(rows, "Sum");
    if (typing) total = total + moneyOf(datasetDetail, "Sum");
    if (datasetMaster.State() == dsBrowse) datasetMaster.Edit();
    m_busy = true;
    // Rounded once after adding, not line by line, so rounding differences do not pile up.
    datasetMaster.FieldByName(QStringLiteral("ApplySum")).SetValue(Variant(total.rounded(2)));
    m_busy = false;
}

// Shared by the refill action and by ticking the box. Without a subject there are no types to
// load, so the user is told and the lines stay as they are.
void TTCA027Form::RefillBillDetail()
{
    if (!entering()) return;
    const QString subject = textOf(datasetMaster, "PayoutSubjectNo");
    if (subject.isEmpty()) {
        AppMessageBox(QStringLiteral("请选择支出科目！"), GetPhrase(2008), MB_OK | MB_ICONINFORMATION);
        return;
    }
    fillBillTypes(subject);
    sumLines();
}

// Ticking the box over an empty detail loads the subject's lines; with lines present it just sums
// them. Unticking changes neither: sumLines returns at once, the last amount stays and becomes
// editable, and the lines remain until PrepareDetailForSave deletes them.
void TTCA027Form::billPayClicked()
{
    if (m_billPay->isChecked() && entering() && datasetDetail.Active() && datasetDetail.IsEmpty()) RefillBillDetail();
    else sumLines();
    refreshBillPay();
}

// Must be called after any change of the checkbox made in code, as nothing else brings the
// controls in line with it.
void TTCA027Form::refreshBillPay()
{
    const bool byReceipts = m_billPay->isChecked();
    // By receipts the amount is the lines' sum, not typed.
    if (QWidget* sum = MasterControl(QStringLiteral("ApplySum"))) sum->setEnabled(!byReceipts);
    // Narrower than entering(): while appending the action stays hidden, and lines come from
    // ticking the box or choosing a subject.
    if (TAction* refill = Action(QStringLiteral("actRefillBillDetail"))) refill->setVisible(byReceipts && GetFormState() == FormStates::Edit);
}

void TTCA027Form::LoadCurrentBill()
{
    // Goes first, because the test below looks at the detail lines of the bill just loaded.
    TvqQueryInputForm::LoadCurrentBill();
    // A stored application is by receipts when it has lines.
    if (GetFormState() != FormStates::Append) {
        // The box is being set from the data and not by the user, so its signals are held until
        // the block ends.
        const QSignalBlocker hold(m_billPay);
        m_billPay->setChecked(datasetDetail.Active() && !datasetDetail.IsEmpty());
    }
    refreshBillPay();
}

// Saving without receipts empties the detail, and LoadCurrentBill relies on that: it ticks the box
// again from the mere presence of lines. The loop goes to the first line once and then deletes
// until the set is empty, with no step forward, since a delete already moves the cursor to a
// neighbouring line.
void TTCA027Form::PrepareDetailForSave()
{
    if (!datasetDetail.Active()) return;
    if (datasetDetail.State() != dsBrowse) datasetDetail.Post();
    // By receipts every line of the subject's types is kept, typed or not (the line check judges them);
    // not by receipts no line is.
    if (!m_billPay->isChecked())
        for (datasetDetail.First(); !datasetDetail.IsEmpty();) datasetDetail.Delete();
}

bool TTCA027Form::CheckBeforePost()
{
    // Set before the base check runs, so that the rule judges the lines by the current state of
    // the box and not by that of an earlier save.
    if (m_rule) m_rule->CheckLines = m_billPay->isChecked();
    return TvqQueryInputForm::CheckBeforePost();
}

// Builds the WHERE terms from the query controls. Either the typed number and the kind make up the
// whole condition, or the remaining controls are joined with AND.
TSqlCondition TTCA027Form::GetStartCondition() const
{
    TSqlCondition c;
    // A typed bill number alone decides, as data of the statement.
    if (const QString typed = m_qNo->text().trimmed(); !typed.isEmpty()) {
        purchasing::AddLikeTerm(c, QStringLiteral("BlNo"), typed);
        c.sql(QStringLiteral(" AND BlKindNo = 'TCA027'"));
        return c;
    }
    // A term that is true for every row, so the ones after it can begin with AND even when no
    // filter is set.
    c.sql(QStringLiteral(" 1=1 "));
    purchasing::AddDayRangeTerm(c, QStringLiteral("ApplyDt"), m_days[0], m_days[1]);
    purchasing::AddDayRangeTerm(c, QStringLiteral("RecDt"), m_days[2], m_days[3]);
    purchasing::AddTickedDepartmentsTerm(c, *m_qDept);
    purchasing::AddChoiceTerm(c, QStringLiteral("EmpNo"), m_qEmp);
    purchasing::AddChoiceTerm(c, QStringLiteral("PayoutSubjectNo"), m_qSubject);
    purchasing::AddChoiceTerm(c, QStringLiteral("ExteriorUnitNo"), m_qUnit);
    // An amount bound that is no number is no bound.
    const std::pair<QLineEdit*, const char*> bounds[] = {{m_qSumFrom, " AND ApplySum >= "}, {m_qSumTo, " AND ApplySum <= "}};
    // Both bounds are inclusive and independent. With 100 and an empty second box the condition
    // gets ApplySum >= 100 and no upper limit. The amount is passed as a value, apart from the
    // fixed SQL text.
    for (const auto& [edit, term] : bounds)
        if (const auto amount = Currency::parse(edit->text().trimmed()); amount && !edit->text().trimmed().isEmpty())
            c.sql(QString::fromLatin1(term)).value(Variant(*amount));
    return c;
}

} // namespace orvia::modules::expenses
