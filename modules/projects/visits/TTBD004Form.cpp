/*
 * Shows and edits return visits together with a grid of satisfaction grades that belong to the
 * visit's service demand, not to the visit. The form loads the grades into Satisfaction, where
 * typing stays in memory; the rule, which holds a pointer to that same dataset, writes them with
 * its own SQL once the visit row is posted. An opener sets ServiceDemandNo and the presets first,
 * then calls QueryDemand, and then shows the form, because showing it with no list open loads all
 * visits. After a save the grades are read back from the database and CurrentId names the saved
 * visit.
 */
#include "modules/projects/visits/TTBD004Form.h"
#include "modules/projects/common/RowText.h"

#include "framework/controls/lookup/TvqDBLookUpComboBox2.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/bills/TBillNumber.h"
#include "framework/data/checks/RecordChecks.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/input/TControlCellEditor.h"
#include "modules/projects/common/CustomerLookups.h"
#include "modules/projects/common/ShownColumns.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/ui/Action.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/grid/GridColumns.h"
#include "platform/db/Field.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/grid/DBGrid.h"

#include <QFormLayout>
#include <QLabel>

namespace orvia::modules::projects {

namespace {

const QString VisitKind = QStringLiteral("TBD004");

// Blank input becomes null rather than an empty string, and other text loses its outer spaces: "
// " gives null, " 12 " gives "12".
Variant textOrNull(const QString& text) { return text.trimmed().isEmpty() ? Variant::null() : Variant(text.trimmed()); }
// A visit needs its day and visitor; after it is written the demand's grades are, one row per kind
// (changed where the kind has one, added where not; the unique index keeps it one), in the same
// transaction.
class TTBD004Rule : public TDescribedRule {
public:
    TTBD004Rule(TADOConnection& connection, const TBillFormDescriptor& d, TADODataSet* master, TADODataSet* list, TADODataSet* grades)
        : TDescribedRule(connection, d, master, nullptr, list), m_grades(grades)
    {
    }
    QString GetBillNoField() override { return QStringLiteral("ResponseRegNo"); }

protected:
    void BeforeSave() override
    {
        // A delete skips the check, so a visit lacking its day or visitor can still be removed.
        if (SaveMode != SaveModes::Delete)
            checks::CheckRequiredFields(*GetDatasetInfo(DatasetKind::Master)->DataSet, QStringLiteral("ResponseDt,EmpNo"));
        TDescribedRule::BeforeSave();
    }
    void AfterAppendPost() override
    {
        // The base's own work after the post comes first and the grades follow it, so an exception
        // in the base leaves the grades unwritten.
        TDescribedRule::AfterAppendPost();
        saveSatisfaction();
    }
    void AfterEditPost() override
    {
        TDescribedRule::AfterEditPost();
        saveSatisfaction();
    }

private:
    void saveSatisfaction()
    {
        const QString demand = textOf(*GetDatasetInfo(DatasetKind::Master)->DataSet, "ServiceDemandNo");
        // Grades are keyed by demand, so a visit without one has nothing to write. A closed grid,
        // as openSatisfaction leaves it when there is no data module, also ends here.
        if (demand.isEmpty() || !m_grades || !m_grades->Active()) return;
        // A row still being edited is posted first, so the loop reads the grade as typed.
        if (m_grades->State() != dsBrowse) m_grades->Post();
        // Every listed kind is written, whether or not its grade was touched. The loop leaves the
        // cursor past the last row; the form's AfterPost reopens the dataset.
        for (m_grades->First(); !m_grades->Eof(); m_grades->Next()) {
            const bills::SqlArgs grade{{QStringLiteral("Demand"), Variant(demand)},
                                       {QStringLiteral("Kind"), Variant(textOf(*m_grades, "WellKindNo"))},
                                       {QStringLiteral("Well"), Variant(textOf(*m_grades, "WellNo"))}};
            bills::execute(*Connection(), QStringLiteral("UPDATE TAD043 SET WellNo = :Well WHERE ServiceDemandBN = :Demand AND WellKindNo = :Kind"), grade);
            // For a kind that has its row, the update above changed it and NOT EXISTS makes this
            // insert add nothing. For a kind without one, the update touched no row and this
            // insert adds it.
            bills::execute(*Connection(),
                           QStringLiteral("INSERT INTO TAD043 (ServiceDemandBN, WellKindNo, WellNo) SELECT :Demand, :Kind, :Well "
                                          "WHERE NOT EXISTS (SELECT 1 FROM TAD043 WHERE ServiceDemandBN = :Demand AND WellKindNo = :Kind)"),
                           grade);
        }
    }
    // Not owned: it points at the form's Satisfaction member and may be null, which
    // saveSatisfaction checks.
    TADODataSet* m_grades;
};

// A grade is chosen among those of its row's kind.
class GradeCellEditor : public TControlCellEditor {
public:
    GradeCellEditor() : TControlCellEditor(TCellEditorKind::Lookup, QStringLiteral("TAD024")) {}
    QWidget* Create(QWidget* parent, TDataSource* source, const QString& fieldName) override
    {
        QWidget* editor = TControlCellEditor::Create(parent, source, fieldName);
        auto* grades = qobject_cast<TvqDBLookUpComboBox2*>(editor);
        const TDataSet* row = source ? source->DataSet() : nullptr;
        if (grades && row) {
            // The filter takes the kind from the row that is current when the editor is created.
            // The value goes through quotedLiteral because it becomes part of a filter expression
            // and is not a bound parameter.
            grades->SetFilter(QStringLiteral("WellKindNo=%1").arg(sql::quotedLiteral(textOf(*row, "WellKindNo"))));
            grades->SetFiltered(true);
        }
        return editor;
    }
};

} // namespace

TBillFormDescriptor TTBD004Form::Describe()
{
    TBillFormDescriptor d;
    d.BillKind = d.SequenceKey = VisitKind;
    // Key and number are separate columns here: ID identifies the row, as in the Locate by
    // CurrentId, while ResponseRegNo carries the bill number.
    d.KeyField = QStringLiteral("ID");
    d.BillNoField = QStringLiteral("ResponseRegNo");
    d.Master = {VisitKind, QStringLiteral("SELECT * FROM TBD004"),
                QStringLiteral("ResponseRegNo,ResponseDt,EmpNo,ServiceDemandNo,CustNo,CustDeptNo,CustManNo,ContactTEL,CustNotion,Memo,"
                               "ResponseTypeNo,AuditState,AuditManNo,AuditTime"),
                QStringLiteral("ID")};
    // The list reads VBD004 while editing works on the table TBD004, so a column needed in both
    // has to exist in both.
    d.Result = {QStringLiteral("VBD004"), QStringLiteral("SELECT * FROM VBD004"), {}, QStringLiteral("ID")};
    d.Lookups = {{QStringLiteral("EmpNo"), QStringLiteral("TAF074")},
                 {QStringLiteral("CustNo"), QStringLiteral("TAF071")},
                 {QStringLiteral("CustDeptNo"), QStringLiteral("TAD003")},
                 {QStringLiteral("CustManNo"), QStringLiteral("TAD007")},
                 {QStringLiteral("ResponseTypeNo"), QStringLiteral("TAD025")}};
    return d;
}

TTBD004Form::TTBD004Form(QWidget* parent) : TvqBaseCustomizeTableForm(Describe(), parent)
{
    setObjectName(QStringLiteral("TBD004Form"));
    setWindowTitle(QStringLiteral("服务回访单"));
    // The cast is unchecked: the base constructor must already have given this panel a
    // QFormLayout.
    auto* layout = static_cast<QFormLayout*>(panSingleTable()->layout());
    auto* day = new TDBDateEdit(panSingleTable());
    day->setObjectName(QStringLiteral("ResponseDt"));
    day->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    day->setDataSource(DataSourceMaster());
    day->setDataField(QStringLiteral("ResponseDt"));
    layout->addRow(QStringLiteral("回访日期:"), day);
    MasterLookup(QStringLiteral("EmpNo"), QStringLiteral("TAF074"), QStringLiteral("员工:"));
    // The customer is the demand's: shown, not chosen here.
    MasterLookup(QStringLiteral("CustNo"), QStringLiteral("TAF071"), QStringLiteral("客户:"))->setEnabled(false);
    MasterLookup(QStringLiteral("CustDeptNo"), QStringLiteral("TAD003"), QStringLiteral("客户部门:"));
    MasterLookup(QStringLiteral("CustManNo"), QStringLiteral("TAD007"), QStringLiteral("客户人员:"));
    MasterLookup(QStringLiteral("ResponseTypeNo"), QStringLiteral("TAD025"), QStringLiteral("回访方式:"));
    MasterEdit(QStringLiteral("CustNotion"), QStringLiteral("客户意见:"));
    MasterEdit(QStringLiteral("Memo"), QStringLiteral("备注:"));
    m_grid = new TDBGrid(panSingleTable());
    m_grid->setObjectName(QStringLiteral("GridSatisfaction"));
    m_grid->SetDataSet(&Satisfaction);
    // The grades are typed here and written by the visit's save, not as each is posted.
    Satisfaction.SetLockType(ltBatchOptimistic);
    layout->addRow(QStringLiteral("满意度:"), m_grid);
    // Satisfaction is reopened for new, edited and saved visits, so the columns and handlers are
    // set up again at each open.
    Satisfaction.AfterOpen.add([this](TDataSet& grades) {
        ShowOnlyColumns(grades, {{"WellKindName", "满意度种类"}, {"WellNo", "满意度"}, {"WellName", "满意度名称"}});
        if (TField* kind = grades.FindField(QStringLiteral("WellKindName"))) kind->SetReadOnly(true);
        // A grade chosen shows its name (none for a grade the table does not hold).
        if (TField* grade = grades.FindField(QStringLiteral("WellNo")))
            grade->OnChange.add([this](TField& chosen) { showGradeName(chosen); });
        // The name follows the grade and is not typed.
        for (int i = 0; i < m_grid->Columns().Count(); ++i) {
            TColumn& column = m_grid->Columns()[i];
            // The column gets an editor of its own, which offers the grades of the row's kind
            // instead of the whole table.
            if (column.FieldName().compare(u"WellNo", Qt::CaseInsensitive) == 0) column.SetEditor(std::make_shared<GradeCellEditor>());
            if (column.FieldName().compare(u"WellName", Qt::CaseInsensitive) == 0) column.SetReadOnly(true);
        }
    });
    // While the visit is typed, the row moved to is being graded.
    Satisfaction.AfterScroll.add([this](TDataSet& grades) {
        // The browse test leaves a row already in edit alone, and the empty test avoids editing
        // where there is no row.
        if (entering(datasetMaster) && grades.State() == dsBrowse && !grades.IsEmpty()) grades.Edit();
    });
}

// Runs from WellNo's OnChange and fills WellName in the same row. WellName has no change handler
// here, so setting it does not lead back into this method.
void TTBD004Form::showGradeName(TField& grade)
{
    TField* name = Satisfaction.FindField(QStringLiteral("WellName"));
    if (!name || !DataModule()) return;
    // A cleared or blank grade skips the query, leaves found empty and so sets the name to null.
    const QString no = grade.IsNull() ? QString() : grade.AsString().trimmed();
    QString found;
    if (!no.isEmpty()) {
        // The current row's kind is part of the condition, so a grade number that exists under
        // another kind alone finds no name.
        auto rows = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT WellName FROM TAD024 WHERE WellNo = :No AND WellKindNo = :Kind"),
                                    {{QStringLiteral("No"), Variant(no)}, {QStringLiteral("Kind"), Variant(textOf(Satisfaction, "WellKindNo"))}});
        if (!rows->IsEmpty()) found = textOf(*rows, "WellName");
    }
    name->SetValue(found.isEmpty() ? Variant::null() : Variant(found));
}

// Called when the master opens, when a visit is started or edited, and when the department
// changes, so both lookups keep matching the record. A control that is missing or of another type
// arrives as null.
void TTBD004Form::followCustomer()
{
    FollowCustomerLookups(datasetMaster, QStringLiteral("CustNo"), qobject_cast<TvqDBLookUpComboBox2*>(MasterControl(QStringLiteral("CustDeptNo"))),
                          qobject_cast<TvqDBLookUpComboBox2*>(MasterControl(QStringLiteral("CustManNo"))));
}

TTBD004Form::~TTBD004Form() = default;

std::unique_ptr<TRule> TTBD004Form::CreateRule()
{
    // The rule works on the form's own datasets by pointer, so what the user typed into
    // Satisfaction is what it saves.
    auto rule = std::make_unique<TTBD004Rule>(DataModule()->DBConn, Descriptor(), &datasetMaster, &datasetResult, &Satisfaction);
    if (rule->BillNumber()) rule->BillNumber()->Kind = 2;
    return rule;
}

void TTBD004Form::QueryDemand()
{
    // Opened from a demand: its visits only, by whoever visited.
    SetMasterCaption(QStringLiteral("EmpNo"), QStringLiteral("回访人员:"));
    if (TAction* query = Action(QStringLiteral("actQuery"))) query->setVisible(false);
    // Defaults left from an earlier call are removed first; otherwise a form reused for another
    // demand would keep them beside the new one.
    ClearDefaultValues();
    AddDefaultValue(QStringLiteral("ServiceDemandNo"), textOrNull(ServiceDemandNo));
    QueryByDefaults();
    // CurrentId is null until a visit has been saved or the opener has set it, and the list then
    // stays where the query left it.
    if (!CurrentId.isNull() && !CurrentId.isEmpty()) datasetResult.Locate(QStringLiteral("ID"), CurrentId);
    openSatisfaction();
}

// Every kind in use with the grade the demand's customer gave for it, if any.
void TTBD004Form::openSatisfaction()
{
    // Closed before the connection and command change. If there is no data module it stays closed,
    // and the rule then writes no grades.
    Satisfaction.Close();
    if (!DataModule()) return;
    Satisfaction.SetConnection(&DataModule()->DBConn);
    // The demand is tested in the join and not in WHERE, because a WHERE test would drop the kinds
    // without a grade. A kind the demand has not graded yet still comes as a row, with WellNo
    // null.
    Satisfaction.SetCommandText(QStringLiteral("SELECT K.WellKindNo, K.WellKindName, G.WellNo, W.WellName FROM TAD042 K "
                                               "LEFT OUTER JOIN TAD043 G ON G.WellKindNo = K.WellKindNo AND G.ServiceDemandBN = :Demand "
                                               "LEFT OUTER JOIN TAD024 W ON W.WellNo = G.WellNo "
                                               "WHERE K.StopUseState = 1 ORDER BY K.WellKindNo"));
    // The parameter is looked up by its name in the command text, so the text has to be set before
    // it.
    Satisfaction.Parameters().ParamByName(QStringLiteral("Demand")).SetValue(Variant(ServiceDemandNo.trimmed()));
    Satisfaction.Open();
}

void TTBD004Form::FormShow()
{
    TvqBaseCustomizeTableForm::FormShow();
    // Opened from the menu the form lists every record at once; an opener lists its own first.
    if (!datasetResult.Active()) Query(QStringLiteral("1=1"));
}

void TTBD004Form::InitNewRecord()
{
    TvqBaseCustomizeTableForm::InitNewRecord();
    TvqDM* dm = DataModule();
    // These values overwrite what the base filled in. The customer is set before the department,
    // because the department's change handler calls followCustomer, which needs the new customer
    // in place. The visit day comes from the server's clock, without its time, so a wrong clock on
    // the workstation does not matter.
    const auto set = [this](const char* field, const Variant& value) { datasetMaster.FieldByName(QLatin1String(field)).SetValue(value); };
    set("ServiceDemandNo", textOrNull(ServiceDemandNo));
    set("CustNo", textOrNull(PresetCustNo));
    set("CustDeptNo", textOrNull(PresetCustDeptNo));
    set("CustManNo", textOrNull(PresetCustManNo));
    set("EmpNo", textOrNull(dm->LoginInfo.HandlerNo));
    set("ResponseDt", Variant(DateTime::fromQDate(GetServerDateTime(&dm->DBConn).date())));
    set("AuditState", Variant(false));
    // A new visit starts with the grades the demand already has, since its visits share them.
    openSatisfaction();
    followCustomer();
}

bool TTBD004Form::FormEditBefore()
{
    if (!TvqBaseCustomizeTableForm::FormEditBefore()) return false;
    // Read again before editing, as another visit of the same demand may have changed the grades
    // since they were loaded.
    openSatisfaction();
    followCustomer();
    return true;
}

bool TTBD004Form::CheckBeforePost()
{
    // The last grade typed may still be in an unposted row. Posting it keeps it in memory, ready
    // for the rule to write.
    if (Satisfaction.Active() && Satisfaction.State() != dsBrowse) Satisfaction.Post();
    return true;
}

void TTBD004Form::AfterPost()
{
    TvqBaseCustomizeTableForm::AfterPost();
    CurrentId = datasetMaster.FieldByName(QStringLiteral("ID")).Value();
    // Reopening drops the changes still pending in the dataset, which the rule has already written
    // by its own statements, and shows what the database holds.
    openSatisfaction();
}

void TTBD004Form::DataSetOpened(TDataSet& dataSet)
{
    TvqBaseCustomizeTableForm::DataSetOpened(dataSet);
    SetDisplayLabels(dataSet, &dataSet == &datasetResult ? QStringLiteral("VBD004") : VisitKind);
    if (&dataSet == &datasetMaster) {
        // Just the master's department drives the lookups, so the handler is not attached to the
        // list. The call after it covers the record that has just been opened.
        if (TField* f = dataSet.FindField(QStringLiteral("CustDeptNo"))) f->OnChange.add([this](TField&) { followCustomer(); });
        followCustomer();
    }
}

} // namespace orvia::modules::projects
