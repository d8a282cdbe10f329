/*
 * Keeps the events between employees and customers: one master record for editing, a result list
 * fed by the view VBD006 and a panel of query conditions. On a save, CheckBeforePost decides
 * whether the event needs a new number within its customer and leaves that decision in the rule.
 * The rule posts the row and then numbers it by a separate UPDATE, and SaveCurrentBill repeats the
 * save once when that number turns out to be taken. The lookups that depend on the customer are
 * filtered afresh when they take the focus, so they follow a customer changed in between.
 */
#include "modules/projects/events/TTBD006Form.h"

#include "framework/controls/lookup/TvqDBLookUpComboBox2.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/common/TextSearchConditions.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/bills/TBillNumber.h"
#include "framework/data/checks/RecordChecks.h"
#include "framework/data/datamodules/LookupRoutines.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/datamodules/TvqDM.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/ui/DBControls.h"

#include <QEvent>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace orvia::modules::projects {

namespace {

// Serves as bill kind, sequence key, master table name and key of the display labels, so a change
// here reaches all four.
const QString EventKind = QStringLiteral("TBD006");

// A field that is missing and one that is null both give an empty string, so callers cannot tell
// them apart.
QString textOf(const TDataSet& d, const char* field)
{
    const TField* f = d.FindField(QLatin1String(field));
    return f && !f->IsNull() ? f->AsString().trimmed() : QString();
}

// Keeps blank codes out of the table: "  " becomes null and " A1 " becomes "A1".
Variant nullIfBlank(const QString& text) { return text.trimmed().isEmpty() ? Variant::null() : Variant(text.trimmed()); }

// The events' rule: the described saves, refused while a required field is empty. A new event,
// or one moved to another customer, is numbered within its customer by the save's own statement,
// under the unique index of (CustNo, No): two events saved at once cannot take one number.
class TTBD006Rule : public TDescribedRule {
public:
    TTBD006Rule(TADOConnection& connection, const TBillFormDescriptor& d, TADODataSet* master, TADODataSet* list)
        : TDescribedRule(connection, d, master, nullptr, list)
    {
    }
    // BlNo identifies the row, while No merely counts the events of one customer; number() relies
    // on BlNo to find the row again.
    QString GetBillNoField() override { return QStringLiteral("BlNo"); }
    // The saved event takes its customer's next number.
    bool Renumber = false;

protected:
    // A deletion passes without the check, so an incomplete event can still be removed. For other
    // saves the check stands before the inherited work, so that a refusal comes first.
    void BeforeSave() override
    {
        if (SaveMode != SaveModes::Delete)
            checks::CheckRequiredFields(*GetDatasetInfo(DatasetKind::Master)->DataSet, QStringLiteral("EmpNo,Dt,CustNo,OperationSwitchNo"));
        TDescribedRule::BeforeSave();
    }
    // The numbering finds its row by BlNo in the table, so it has to wait until the new row is
    // posted.
    void AfterAppendPost() override
    {
        TDescribedRule::AfterAppendPost();
        number();
    }
    // An edit that leaves the customer as it was has Renumber off and keeps its number.
    void AfterEditPost() override
    {
        TDescribedRule::AfterEditPost();
        number();
    }

private:
    // Takes the highest No among the customer's other events plus one. With 1, 2 and 5 present the
    // event gets 6, so the gap at 3 is not filled; a customer without other events gives 1 through
    // COALESCE. The event itself is left out by its BlNo, which is bound under two names because
    // the statement uses it twice.
    void number()
    {
        // CheckBeforePost sets the flag to true or false ahead of the save, so a true value does
        // not linger into a later edit.
        if (!Renumber) return;
        const TDataSet& m = *GetDatasetInfo(DatasetKind::Master)->DataSet;
        bills::execute(*Connection(),
                       QStringLiteral("UPDATE TBD006 SET No = (SELECT COALESCE(MAX(X.No), 0) + 1 FROM TBD006 X WHERE X.CustNo = :Cust "
                                      "AND X.BlNo <> :BlNo) WHERE BlNo = :Same"),
                       {{QStringLiteral("Cust"), Variant(textOf(m, "CustNo"))}, {QStringLiteral("BlNo"), m.FieldByName(QStringLiteral("BlNo")).Value()},
                        {QStringLiteral("Same"), m.FieldByName(QStringLiteral("BlNo")).Value()}});
    }
};

// Runs `work` whenever the watched control takes the focus.
class EnterHook : public QObject {
public:
    // The hook becomes a child of the control, which deletes it; whoever creates it need not keep
    // the pointer.
    EnterHook(QWidget* control, std::function<void()> work) : QObject(control), m_work(std::move(work)) { control->installEventFilter(this); }
    // Returning false lets the event travel on, so the control still receives its focus as usual.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn) m_work();
        return false;
    }

private:
    std::function<void()> m_work;
};

} // namespace

TBillFormDescriptor TTBD006Form::Describe()
{
    TBillFormDescriptor d;
    d.BillKind = d.SequenceKey = EventKind;
    d.KeyField = d.BillNoField = QStringLiteral("BlNo");
    d.Master = {EventKind, QStringLiteral("SELECT * FROM TBD006"),
                QStringLiteral("BlNo,No,Dt,EmpNo,DeptNo,CustNo,CustDeptNo,CustEmpNo,OperationSwitchNo,SwitchDescr,SaleProjNo,Memo,RegDt,RegManNo,"
                               "RegManDeptNo"),
                QStringLiteral("BlNo")};
    // Within one day the higher BlNo comes first. The list reads the view because DataSetOpened
    // shows its name columns, such as EmpNm and DeptNm, in place of the codes.
    d.Result = {QStringLiteral("VBD006"), QStringLiteral("SELECT * FROM VBD006"), {}, QStringLiteral("Dt DESC, BlNo DESC")};
    // Pairs a master field with the code of its lookup. The constructor gives the same codes to
    // MasterLookup, so the two places have to be changed together.
    d.Lookups = {{QStringLiteral("EmpNo"), QStringLiteral("TAF074")},
                 {QStringLiteral("CustNo"), QStringLiteral("TAF071")},
                 {QStringLiteral("CustDeptNo"), QStringLiteral("TAD003")},
                 {QStringLiteral("CustEmpNo"), QStringLiteral("TAD007")},
                 {QStringLiteral("OperationSwitchNo"), QStringLiteral("TAD026")}};
    return d;
}

// Builds the editing controls on the single table panel first, then the query controls on the
// condition panel. The names of the query controls start with Q, which keeps QEmpNo, a condition,
// apart from EmpNo, a field of the record.
TTBD006Form::TTBD006Form(QWidget* parent) : TvqBaseCustomizeTableForm(Describe(), parent)
{
    setObjectName(QStringLiteral("TBD006Form"));
    setWindowTitle(QStringLiteral("登记业务事件"));
    EmpNo = MasterLookup(QStringLiteral("EmpNo"), QStringLiteral("TAF074"), QStringLiteral("员工名称:"));
    // The cast is unchecked, so the panel's layout has to be a QFormLayout; the date row and the
    // search for a label below depend on it.
    auto* layout = static_cast<QFormLayout*>(panSingleTable()->layout());
    auto* day = new TDBDateEdit(panSingleTable());
    day->setObjectName(QStringLiteral("wwDBDateTimePicker1"));
    day->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    day->setDataSource(DataSourceMaster());
    day->setDataField(QStringLiteral("Dt"));
    layout->addRow(QStringLiteral("业务日期:"), day);
    CustNo = MasterLookup(QStringLiteral("CustNo"), QStringLiteral("TAF071"), QStringLiteral("外部单位名称:"));
    CustDeptNo = MasterLookup(QStringLiteral("CustDeptNo"), QStringLiteral("TAD003"), QStringLiteral("外部单位部门:"));
    CustEmpNo = MasterLookup(QStringLiteral("CustEmpNo"), QStringLiteral("TAD007"), QStringLiteral("外部单位人员:"));
    MasterLookup(QStringLiteral("OperationSwitchNo"), QStringLiteral("TAD026"), QStringLiteral("业务工作:"));
    MasterEdit(QStringLiteral("SwitchDescr"), QStringLiteral("工作描述:"));
    MasterEdit(QStringLiteral("Memo"), QStringLiteral("备注:"));
    // The sales project rides along unseen.
    SaleProjNo = MasterLookup(QStringLiteral("SaleProjNo"), QStringLiteral("TBB010"), QStringLiteral("销售项目:"));
    // The caption is a widget of its own and would remain on the form if the box alone were
    // hidden.
    if (QWidget* label = layout->labelForField(SaleProjNo)) label->hide();
    SaleProjNo->hide();

    // A picked employee brings his department.
    connect(EmpNo, &TvqDBLookUpComboBox2::keyChanged, this, [this] {
        // The key can also change while a record is merely displayed; outside appending and
        // editing that must not alter the department.
        if ((FormState != FormStates::Append && FormState != FormStates::Edit) || !datasetMaster.Active()) return;
        // A dataset in browse state takes no field values, so it is switched to editing before
        // DeptNo is written.
        if (datasetMaster.State() == dsBrowse) datasetMaster.Edit();
        const Variant dept = GetEmpDeptNo(EmpNo->CurrentValue().trimmed());
        // An employee without a department clears DeptNo, so the department of the employee picked
        // before does not stay behind.
        datasetMaster.FieldByName(QStringLiteral("DeptNo")).SetValue(dept.isNull() ? Variant::null() : nullIfBlank(dept.toString()));
    });
    // The filter is set on entry rather than when the customer changes, so it uses the customer
    // shown at that moment. The hook belongs to its box, hence the unkept pointer.
    for (TvqDBLookUpComboBox2* box : {CustDeptNo, CustEmpNo, SaleProjNo}) new EnterHook(box, [this, box] { limitToCustomer(box); });
    // A department made from its lookup belongs to the chosen customer.
    CustDeptNo->OnBeforeNewForm = [this](QWidget*) {
        // With no customer chosen nothing is preset for the new department.
        if (const QString customer = CustNo->CurrentValue().trimmed(); !customer.isEmpty())
            CustDeptNo->SetQueryFieldValues(QStringLiteral("CustNo"), customer);
    };

    auto* host = new QWidget(panCondition());
    host->setObjectName(QStringLiteral("panConditionEdits"));
    auto* conditions = new QFormLayout(host);
    // A panel that already has a layout gets the host added to it, since a widget can hold just
    // one layout.
    if (QLayout* outer = panCondition()->layout()) outer->addWidget(host);
    else (new QVBoxLayout(panCondition()))->addWidget(host);
    const auto typed = [&](const char* name, const char* caption) {
        auto* edit = new QLineEdit(host);
        edit->setObjectName(QLatin1String(name));
        conditions->addRow(QString::fromUtf8(caption), edit);
        return edit;
    };
    const auto lookup = [&](const char* name, const char* code, const char* caption) {
        auto* box = new TvqLookUpComboBox2(host);
        box->setObjectName(QLatin1String(name));
        box->setDispatchCode(QLatin1String(code));
        // The text for an empty choice reads "all", which matches GetQueryCondition: an empty
        // value adds no condition.
        box->setDisplayNullText(QStringLiteral("  <全  部>"));
        conditions->addRow(QString::fromUtf8(caption), box);
        return box;
    };
    QOperationSwitchNo = typed("QOperationSwitchNo", "业务工作种类编码:");
    QSwitchDescr = typed("QSwitchDescr", "工作描述:");
    QSaleProjNo = typed("QSaleProjNo", "销售项目编码:");
    QEmpNo = lookup("QEmpNo", "TAF074", "员工编码:");
    QCustNo = lookup("QCustNo", "TAF071_2", "外部单位编码:");
}

// The rule works on the form's own two datasets, and CheckBeforePost later finds it by its type to
// pass on Renumber.
std::unique_ptr<TRule> TTBD006Form::CreateRule()
{
    auto rule = std::make_unique<TTBD006Rule>(DataModule()->DBConn, Descriptor(), &datasetMaster, &datasetResult);
    // The events are numbered by whole numbers of the counter.
    if (rule->BillNumber()) rule->BillNumber()->Kind = 1;
    return rule;
}

// A list that is already open keeps its rows; 1=1 is a condition that every row meets.
void TTBD006Form::FormShow()
{
    TvqBaseCustomizeTableForm::FormShow();
    // Standing alone the form lists every event at once; embedded, its host queries it for a unit.
    if (!datasetResult.Active()) Query(QStringLiteral("1=1"));
}

// The filter is text, so the customer goes in as a quoted literal: C01 gives CustNo = 'C01'.
// Setting the filter alone is not relied on; it is switched on as well.
void TTBD006Form::limitToCustomer(TvqDBLookUpComboBox2* box)
{
    const QString customer = CustNo->CurrentValue().trimmed();
    // Without a customer, one that no row names.
    box->SetFilter(QStringLiteral("CustNo = %1").arg(sql::quotedLiteral(customer.isEmpty() ? QStringLiteral("-1") : customer)));
    box->SetFiltered(true);
}

void TTBD006Form::InitNewRecord()
{
    TvqBaseCustomizeTableForm::InitNewRecord();
    TvqDM* dm = DataModule();
    const QString me = dm->LoginInfo.HandlerNo.trimmed();
    // The day is taken from the server's clock, not the workstation's, and the time of day is
    // dropped.
    const Variant today(DateTime::fromQDate(GetServerDateTime(&dm->DBConn).date()));
    const auto set = [this](const char* field, const Variant& value) { datasetMaster.FieldByName(QLatin1String(field)).SetValue(value); };
    set("RegManNo", nullIfBlank(me));
    set("EmpNo", nullIfBlank(me));
    set("RegDt", today);
    set("Dt", today);
    const Variant dept = GetEmpDeptNo(me);
    set("RegManDeptNo", dept.isNull() ? Variant::null() : nullIfBlank(dept.toString()));
    m_loadedCustomer.clear();
}

// False stops the post quietly, while a missing customer raises a message. The list's current row
// supplies the customer as last saved, so the list has to stand on the event being edited. Moving
// an event from C01 to C02 renumbers it; leaving it at C01 does not.
bool TTBD006Form::CheckBeforePost()
{
    if (!TvqBaseCustomizeTableForm::CheckBeforePost()) return false;
    const QString customer = textOf(datasetMaster, "CustNo");
    if (customer.isEmpty()) throw Exception(QStringLiteral("往来单位名称不能为空！"));
    const bool appending = FormState == FormStates::Append;
    // A new event, or one moved to another customer, takes that customer's next number in the save.
    const bool renumber = appending || customer != textOf(datasetResult, "CustNo");
    if (auto* rule = dynamic_cast<TTBD006Rule*>(GetRule())) rule->Renumber = renumber;
    // The old number must go before the row is posted: an event with No 3 moved to a customer who
    // already has a 3 would break the unique index before the rule could renumber it.
    if (renumber) datasetMaster.FieldByName(QStringLiteral("No")).SetValue(Variant::null());
    return true;
}

// If two saves both work out 6, one of them fails on the index; its second run reads the maximum
// anew and takes 7. There is a single repeat, so a second violation reaches the caller, as does an
// error of another sort.
void TTBD006Form::SaveCurrentBill()
{
    try {
        TvqBaseCustomizeTableForm::SaveCurrentBill();
    } catch (const std::exception& e) {
        // Another event of the customer took the number meanwhile: once more, on the number after it.
        if (!checks::IsUniqueViolation(e)) throw;
        TvqBaseCustomizeTableForm::SaveCurrentBill();
    }
}

void TTBD006Form::DataSetOpened(TDataSet& dataSet)
{
    TvqBaseCustomizeTableForm::DataSetOpened(dataSet);
    // The list takes its captions from the view's entry, other datasets from the table's; the
    // choice of columns below concerns the list alone.
    SetDisplayLabels(dataSet, &dataSet == &datasetResult ? QStringLiteral("VBD006") : EventKind);
    if (&dataSet != &datasetResult) return;
    static const QStringList shown = {QStringLiteral("Dt"),     QStringLiteral("OperationSwitchName"), QStringLiteral("EmpNm"),
                                      QStringLiteral("DeptNm"), QStringLiteral("CustDeptName"),        QStringLiteral("CustEmpName"),
                                      QStringLiteral("SwitchDescr"), QStringLiteral("Memo"),           QStringLiteral("RegDt"),
                                      QStringLiteral("RegManNm"),    QStringLiteral("RegManDeptNm")};
    // Fields outside the list are hidden, not removed, so code such as CheckBeforePost can still
    // read CustNo from them. The mark column is left as it is.
    for (int i = 0; i < dataSet.FieldCount(); ++i)
        if (TField& f = dataSet.Fields(i); f.FieldName() != ResultMarkField) f.SetVisible(shown.contains(f.FieldName(), Qt::CaseInsensitive));
    // The shown columns in their order, after the check column when there is one.
    const int first = dataSet.FindField(ResultMarkField) ? 1 : 0;
    // Placing them from left to right keeps columns already placed where they are. With the check
    // column at 0, Dt goes to 1 and OperationSwitchName to 2.
    for (int at = 0; at < shown.size(); ++at)
        if (TField* f = dataSet.FindField(shown[at])) f->SetIndex(first + at);
}

// The leading 1=1 lets each further part begin with AND, whichever of them comes first. Field
// names are fixed in the code, while the operator's input is passed as values. An empty panel
// therefore finds every event.
TSqlCondition TTBD006Form::GetQueryCondition() const
{
    TSqlCondition c;
    c.sql(QStringLiteral("1=1"));
    const auto equal = [&c](const char* field, const QString& value) {
        if (!value.trimmed().isEmpty()) c.sql(QStringLiteral(" AND %1 = ").arg(QLatin1String(field))).value(Variant(value.trimmed()));
    };
    equal("EmpNo", QEmpNo->Value());
    equal("OperationSwitchNo", QOperationSwitchNo->text());
    // The description is searched for the text anywhere within it, unlike the exact matches around
    // it. ESCAPE names the backslash as the sign that makes a wildcard in the pattern count as
    // plain text.
    if (const QString text = QSwitchDescr->text().trimmed(); !text.isEmpty())
        c.sql(QStringLiteral(" AND SwitchDescr LIKE ")).value(Variant(LikeContainsPattern(text))).sql(QStringLiteral(" ESCAPE '\\'"));
    equal("SaleProjNo", QSaleProjNo->text());
    equal("CustNo", QCustNo->Value());
    return c;
}

} // namespace orvia::modules::projects
