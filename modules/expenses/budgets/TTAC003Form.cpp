/*
 * Maintains the budget kinds and the links that hang on them. The constructor builds the edits,
 * the query fields and two actions; GetQueryCondition turns the query fields into one condition on
 * the kinds; TTAC003Rule checks a save and removes the links ahead of a delete. The link methods
 * work on the row current in datasetResult, found by currentKind, and end in setKindLinks, the
 * sort dialog or the CopyBudgetKind procedure. A row must therefore be listed before they are
 * called.
 */
#include "modules/expenses/budgets/TTAC003Form.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/checks/RecordChecks.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/TGridResultSortForm.h"
#include "framework/forms/TQueryConditionBuilder.h"
#include "modules/expenses/budgets/subjects/TTAC003SetRelevancySubjectDlg.h"
#include "modules/expenses/common/FieldValues.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/ui/Action.h"
#include "platform/ui/DBControls.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"

#include <QLineEdit>

namespace orvia::modules::budgets {

namespace {

QString field(const char* name) { return QString::fromLatin1(name); }

class TTAC003Rule : public TDescribedRule {
public:
    using TDescribedRule::TDescribedRule;
    QString GetBillNoField() override { return field("BudgetKindNo"); }

protected:
    void BeforeSave() override
    {
        // The name is demanded on saves other than a delete, so a kind stored without one can
        // still be removed.
        if (SaveMode != SaveModes::Delete) checks::CheckRequiredFields(*GetDatasetInfo(DatasetKind::Master)->DataSet, field("BudgetName"));
        TDescribedRule::BeforeSave();
    }
    // A kind goes with its subjects, departments and preparers, in the delete's transaction.
    void BeforeDeleteBill() override
    {
        // The base goes first: if it refuses by raising, no link has been touched yet.
        TDescribedRule::BeforeDeleteBill();
        const bills::SqlArgs kind{{field("K"), Variant(expenses::textOf(*GetDatasetInfo(DatasetKind::Master)->DataSet, "BudgetKindNo"))}};
        bills::execute(*Connection(), QStringLiteral("DELETE FROM TAC002 WHERE BudgetKindNo = :K"), kind);
        // TAC073 holds the departments and, in WorkoutManNo, their preparers, so one delete clears
        // both lists.
        bills::execute(*Connection(), QStringLiteral("DELETE FROM TAC073 WHERE BudgetKindNo = :K"), kind);
    }
};

} // namespace

TBillFormDescriptor TTAC003Form::Describe()
{
    TBillFormDescriptor d;
    d.SequenceKey = d.BillKind = QStringLiteral("TAC003");
    d.KeyField = d.BillNoField = field("BudgetKindNo");
    d.Master = {QStringLiteral("TAC003"), QStringLiteral("SELECT * FROM TAC003"), QStringLiteral("BudgetKindNo,BudgetKindCode,BudgetName,StopUseState"),
                field("BudgetKindNo")};
    d.Result = {QStringLiteral("TAC003RESULT"), QStringLiteral("SELECT * FROM TAC003"), {}, field("BudgetKindNo")};
    return d;
}

TTAC003Form::TTAC003Form(QWidget* parent) : TvqBaseCustomizeTableForm(Describe(), parent)
{
    setObjectName(QStringLiteral("TAC003Form"));
    setWindowTitle(QStringLiteral("预算种类设置"));
    MasterEdit(field("BudgetKindNo"), QStringLiteral("编号:"))->setEnabled(false);
    MasterEdit(field("BudgetName"), QStringLiteral("名称:"));
    MasterEdit(field("BudgetKindCode"), QStringLiteral("助记码:"));
    TConditionRows query = QueryPanelRows();
    QBudgetName = query.Edit("QBudgetName", "种类名称:");
    QSubject = query.Lookup("QSubjectNo", "TAC001_7", "支出科目:");
    QDept = query.Lookup("QDeptNo", "TAF066", "预算部门:");
    QPreparer = query.Lookup("QWorkoutManNo", "TAF074", "编制人:");
    TAction* subjects = ActionList()->addAction(QStringLiteral("ActSetSubject"), QStringLiteral("设置支出科目"));
    subjects->OnExecute = [this](TAction*) { ChooseSubjects(); };
    TAction* sort = ActionList()->addAction(QStringLiteral("actSortSubjects"), QStringLiteral("排序"));
    sort->OnExecute = [this](TAction*) { SortSubjects(); };
}

std::unique_ptr<TRule> TTAC003Form::CreateRule()
{
    return std::make_unique<TTAC003Rule>(DataModule()->DBConn, Descriptor(), &datasetMaster, nullptr, &datasetResult);
}

void TTAC003Form::InitNewRecord()
{
    TvqBaseCustomizeTableForm::InitNewRecord();
    datasetMaster.FieldByName(field("StopUseState")).SetValue(Variant(true));
}

void TTAC003Form::FormShow()
{
    TvqBaseCustomizeTableForm::FormShow();
    // A list opened by a query before the form was shown is kept as it is.
    if (!datasetResult.Active()) Query(QStringLiteral("1=1"));
}

// Starts from 1=1 so that the later terms can be joined with AND. The filled query fields add up:
// a kind must satisfy each of them, while several keys chosen in one field are alternatives.
TSqlCondition TTAC003Form::GetQueryCondition() const
{
    TSqlCondition c;
    c.sql(QStringLiteral(" 1=1 "));
    // The text is found in the name or in the mnemonic code.
    if (const QString typed = QBudgetName->text().trimmed(); !typed.isEmpty())
        c.sql(QStringLiteral(" AND (BudgetName LIKE ")).value(Variant(u'%' + typed + u'%')).sql(QStringLiteral(" OR BudgetKindCode LIKE ")).value(Variant(u'%' + typed + u'%')).sql(QStringLiteral(")"));
    // Brings a box to a list of keys: the ticked ones of a multiple choice, otherwise the single
    // key. An empty box and the two special keys give an empty list, which adds no term.
    const auto chosen = [](const TvqLookUpComboBox2* box) {
        const QString key = box->Value().trimmed();
        if (key == TvqLookUpComboBox2::MultiChoiceKey) return box->ChosenKeys();
        return key.isEmpty() || key == TvqLookUpComboBox2::EmptyKey || key == TvqLookUpComboBox2::CurrentUserKey ? QStringList() : QStringList{key};
    };
    if (const QStringList subjects = chosen(QSubject); !subjects.isEmpty())
        c.sql(QStringLiteral(" AND BudgetKindNo IN (SELECT L.BudgetKindNo FROM TAC002 L WHERE "))
            .inList(QStringLiteral("L.BudgetSubjectNo"), subjects)
            .sql(QStringLiteral(")"));
    // A department chosen stands for its whole branch of the tree.
    if (const QStringList depts = chosen(QDept); !depts.isEmpty()) {
        // 1 = 2 is a false start for the OR terms below. It also makes chosen departments that
        // yield no path find no kinds, where an empty bracket would be a syntax error.
        c.sql(QStringLiteral(" AND BudgetKindNo IN (SELECT L.BudgetKindNo FROM TAC073 L INNER JOIN TAF066 D ON D.DeptNo = L.DeptNo WHERE (1 = 2"));
        for (const QString& dept : depts) {
            auto branch = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT NoPath FROM TAF066 WHERE DeptNo = :D"), {{QStringLiteral("D"), Variant(dept)}});
            // An empty path is passed over, since LIKE '%' would match every department that has a
            // path.
            if (const QString path = branch->IsEmpty() ? QString() : expenses::textOf(*branch, "NoPath"); !path.isEmpty())
                c.sql(QStringLiteral(" OR D.NoPath LIKE ")).value(Variant(path + u'%'));
        }
        c.sql(QStringLiteral("))"));
    }
    if (const QStringList preparers = chosen(QPreparer); !preparers.isEmpty())
        c.sql(QStringLiteral(" AND BudgetKindNo IN (SELECT L.BudgetKindNo FROM TAC073 L WHERE "))
            .inList(QStringLiteral("L.WorkoutManNo"), preparers)
            .sql(QStringLiteral(")"));
    return c;
}

// Gives the number of the listed row or raises, so no link method runs with an empty kind.
// SetSubjects, SetDepartments and SetPreparers thus raise instead of returning false when nothing
// is listed.
QString TTAC003Form::currentKind()
{
    const QString kind = expenses::textOf(datasetResult, "BudgetKindNo");
    if (kind.isEmpty()) throw Exception(QStringLiteral("请选择您要设置的预算种类！"));
    return kind;
}

bool TTAC003Form::setLinks(const char* what, const QString& deptNo, const QStringList& list) { return setLinks(currentKind(), what, deptNo, list); }

// The text in what picks the list to set: subjects, departments or preparers. deptNo counts for
// the preparers; the other callers pass it empty.
bool TTAC003Form::setLinks(const QString& kind, const char* what, const QString& deptNo, const QStringList& list)
{
    return setKindLinks(DataModule()->DBConn, kind, field(what), deptNo, list);
}

void TTAC003Form::ChooseSubjects()
{
    // Asked first, so that no dialog opens when no kind is listed.
    const QString kind = currentKind();
    TTAC003SetRelevancySubjectDlg dialog(DataModule()->DBConn, this);
    dialog.setWindowTitle(QStringLiteral("设置“%1”的支出科目").arg(expenses::textOf(datasetResult, "BudgetName")));
    dialog.SetCandidates(loadSubjects(DataModule()->DBConn, true));
    dialog.SetBudgetKind(kind);
    if ((runSubjectDialog ? runSubjectDialog(dialog) : dialog.ShowModal()) != mrOk) return;
    // The dialog edits the kind chosen in it, which may be another than the listed one.
    setLinks(dialog.BudgetKind(), "subjects", {}, dialog.GetSelectedIds());
}

void TTAC003Form::SortSubjects()
{
    const QString kind = currentKind();
    TGridResultSortForm dialog(this, &DataModule()->DBConn);
    dialog.setWindowTitle(QStringLiteral("支出科目排序"));
    dialog.resize(280, dialog.height());
    // The query is handed over as finished text, so the kind goes in as a quoted literal. Links
    // with equal ListSn fall back to ID for a steady order, and the outer join keeps a link whose
    // subject is not in TAC001, with a null name.
    dialog.SetParams(QStringLiteral("SELECT L.ID, S.ChargeSubjectName AS Name FROM TAC002 L LEFT OUTER JOIN TAC001 S ON S.ChargeSubjectNo = L.BudgetSubjectNo "
                                    "WHERE L.BudgetKindNo = %1 ORDER BY L.ListSn, L.ID").arg(sql::quotedLiteral(kind)),
                     QStringLiteral("TAC002"), QStringLiteral("ID"), QStringLiteral("ListSn"), field("BudgetKindNo"), Variant(kind));
    runSortDialog ? runSortDialog(dialog) : dialog.ShowModal();
}

bool TTAC003Form::SetSubjects(const QStringList& subjects) { return setLinks("subjects", {}, subjects); }
bool TTAC003Form::SetDepartments(const QStringList& departments) { return setLinks("departments", {}, departments); }
bool TTAC003Form::SetPreparers(const QString& deptNo, const QStringList& employees) { return setLinks("preparers", deptNo, employees); }

void TTAC003Form::CopyTo(const QString& targetKind)
{
    bills::callProcedure(DataModule()->DBConn, QStringLiteral("CopyBudgetKind;1"),
                         {{field("@From"), Variant(currentKind())}, {field("@To"), Variant(targetKind.trimmed())}});
}

} // namespace orvia::modules::budgets
