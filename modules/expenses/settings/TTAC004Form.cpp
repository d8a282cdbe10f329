/*
 * Edits the receipt types in TAC004 and lists them through the view VAC004. The descriptor gives
 * the base form its two queries and names the rule class below, which checks a record on saving
 * and clears the default mark on other rows before the saved row is written. The form guards the
 * default type separately: edit, delete and stop each look at the current row of the result list
 * and end with a message before the command goes on.
 */
#include "modules/expenses/settings/TTAC004Form.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/checks/RecordChecks.h"
#include "framework/forms/TConditionRows.h"
#include "platform/db/Field.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/MessageBox.h"

#include <QLineEdit>

namespace orvia::modules::expenses::settings {

namespace {

const QString Kind = QStringLiteral("TAC004");

QString field(const char* name) { return QString::fromLatin1(name); }

class TTAC004Rule : public TDescribedRule {
public:
    using TDescribedRule::TDescribedRule;
    QString GetBillNoField() override { return QStringLiteral("BillTypeNo"); }

protected:
    // Fetched anew on each call, so the checks and the default handling work on the values now in
    // the master record.
    TDataSet& record() const { return *GetDatasetInfo(DatasetKind::Master)->DataSet; }
    void BeforeSave() override
    {
        // A delete skips both checks, since the row's name and code no longer matter.
        if (SaveMode != SaveModes::Delete) {
            checks::CheckRequiredFields(record(), QStringLiteral("BillTypeName"));
            CheckUniqueFields(QStringLiteral("BillTypeCode"));
        }
        TDescribedRule::BeforeSave();
    }
    // Before the row is written, as the table keeps one default type.
    void BeforeAppendPost() override
    {
        TDescribedRule::BeforeAppendPost();
        keepOneDefault();
    }
    void BeforeEditPost() override
    {
        TDescribedRule::BeforeEditPost();
        keepOneDefault();
    }

private:
    // In the save's transaction: the type saved as the default is the only one.
    void keepOneDefault()
    {
        // Saving a type without the mark, or with NULL in it, leaves the other rows as they are.
        // If A holds the mark and B is saved with it, the update clears A; B's own number is
        // excluded, so an edit of the present default does not clear itself.
        const TField& mark = record().FieldByName(field("DefaultMark"));
        if (mark.IsNull() || !mark.AsBoolean()) return;
        bills::execute(*Connection(), QStringLiteral("UPDATE TAC004 SET DefaultMark = 0 WHERE DefaultMark = 1 AND BillTypeNo <> :No"),
                       {{QStringLiteral("No"), Variant(record().FieldByName(field("BillTypeNo")).AsString().trimmed())}});
    }
};

} // namespace

TBillFormDescriptor TTAC004Form::Describe()
{
    // The master record is keyed by ID, but the result list by BillTypeNo, the field
    // GetKeyFieldName also returns. A column the form is to save belongs in the master's column
    // list as well as in the table.
    TBillFormDescriptor d;
    d.SequenceKey = Kind;
    d.KeyField = field("ID");
    d.BillNoField = field("BillTypeNo");
    d.Master = {Kind, QStringLiteral("SELECT * FROM TAC004"), QStringLiteral("BillTypeNo,BillTypeCode,BillTypeName,StopUseState,DefaultMark"), field("ID")};
    d.Result = {field("VAC004"), QStringLiteral("SELECT * FROM VAC004"), {}, field("BillTypeNo")};
    d.Rule = RuleOf<TTAC004Rule>();
    return d;
}

TTAC004Form::TTAC004Form(QWidget* parent) : TvqBaseCustomizeTableForm(Describe(), parent)
{
    setObjectName(QStringLiteral("TAC004Form"));
    setWindowTitle(QStringLiteral("票据种类设置"));
    // Shown but closed to typing, because BillTypeNo is the number by which the rule and the
    // result list know the record.
    MasterEdit(field("BillTypeNo"), QStringLiteral("票据类型编码:"))->setReadOnly(true);
    MasterEdit(field("BillTypeCode"), QStringLiteral("票据类型助记码:"));
    MasterEdit(field("BillTypeName"), QStringLiteral("票据类型名称:"));
    TConditionRows rows = QueryPanelRows();
    QueryBillTypeName = rows.Edit("edtBillTypeName", "票据类型名称:");
    QueryBillTypeCode = rows.Edit("edtBillTypeCode", "票据类型助记码:");
}

TSqlCondition TTAC004Form::GetQueryCondition() const
{
    TSqlCondition c;
    // The constant condition lets each later part begin with AND, whichever of them is present.
    // With "ab" as the name and no code the result is 1=1 AND BillTypeName LIKE %ab%; with both
    // boxes blank every row matches.
    c.sql(QStringLiteral("1=1"));
    if (const QString name = QueryBillTypeName->text().trimmed(); !name.isEmpty())
        c.sql(QStringLiteral(" AND BillTypeName LIKE ")).value(Variant(QLatin1Char('%') + name + QLatin1Char('%')));
    if (const QString code = QueryBillTypeCode->text().trimmed(); !code.isEmpty())
        c.sql(QStringLiteral(" AND BillTypeCode LIKE ")).value(Variant(QLatin1Char('%') + code + QLatin1Char('%')));
    return c;
}

bool TTAC004Form::refusedForDefault(int phrase)
{
    // With no open list or no current row there is nothing to refuse, so the command goes on to
    // the base form's own handling. The message appears only when the answer is true.
    if (!datasetResult.Active() || datasetResult.IsEmpty()) return false;
    const TField& mark = datasetResult.FieldByName(field("DefaultMark"));
    if (mark.IsNull() || !mark.AsBoolean()) return false;
    MessageBox(this, GetPhrase(phrase), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
    return true;
}

// The base form decides first; if it refuses, the default test is not reached and its phrase is
// not shown.
bool TTAC004Form::FormEditBefore() { return TvqBaseCustomizeTableForm::FormEditBefore() && !refusedForDefault(8198); }

bool TTAC004Form::FormDeleteBefore() { return TvqBaseCustomizeTableForm::FormDeleteBefore() && !refusedForDefault(8199); }

void TTAC004Form::SetStopUse()
{
    // Has to come before the base call, which carries out the change.
    if (refusedForDefault(8200)) return;
    TvqBaseCustomizeTableForm::SetStopUse();
}

void TTAC004Form::InitNewRecord()
{
    TvqBaseCustomizeTableForm::InitNewRecord();
    // Set after the base has prepared the record, so that its defaults cannot replace this value.
    datasetMaster.FieldByName(field("StopUseState")).SetValue(Variant(true));
}

void TTAC004Form::FormShow()
{
    TvqBaseCustomizeTableForm::FormShow();
    // A list that is already open keeps its rows and its condition; otherwise all types are read.
    if (!datasetResult.Active()) Query(QStringLiteral("1=1"));
}

void TTAC004Form::DataSetOpened(TDataSet& dataSet)
{
    TvqBaseCustomizeTableForm::DataSetOpened(dataSet);
    SetDisplayLabels(dataSet, field("VAC004"));
}

} // namespace orvia::modules::expenses::settings
