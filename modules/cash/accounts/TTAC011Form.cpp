/*
 * Maintains the account types of table TAC011 as an editable list. A descriptor gives the base
 * form the queries, the identifying fields and the rule that guards each save and delete. The
 * constructor adds the edit boxes, the first showing loads the list, and every data set that opens
 * gets its captions. The rule reads and may change the master record, then hands over to the
 * described rule once its own checks have passed.
 */
#include "modules/cash/accounts/TTAC011Form.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/checks/RecordChecks.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/DBControls.h"

namespace orvia::modules::cash {

namespace {

const QString Kind = QStringLiteral("TAC011");

QString field(const char* name) { return QString::fromLatin1(name); }

class TTAC011Rule : public TDescribedRule {
public:
    using TDescribedRule::TDescribedRule;
    QString GetBillNoField() override { return field("AccountTypeNo"); }

protected:
    TDataSet& record() const { return *GetDatasetInfo(DatasetKind::Master)->DataSet; }
    void BeforeSave() override
    {
        if (SaveMode == SaveModes::Delete) {
            // A delete gets this server check alone, by kind and type number; the required and
            // unique fields matter only to a record that stays.
            bills::callProcedure(*Connection(), QStringLiteral("CheckRecordUnused;1"),
                                 {{QStringLiteral("@Kind"), Variant(Kind)}, {QStringLiteral("@Key"), record().FieldByName(field("AccountTypeNo")).Value()}});
        } else {
            checks::CheckRequiredFields(record(), field("AccountTypeName"));
            // Types without a code do not clash with each other.
            TField& code = record().FieldByName(field("AccountTypeCode"));
            // A code of blanks such as "  " becomes null before the uniqueness check reads it. A
            // code that is already null is left alone, so the record is not put into edit for
            // nothing.
            if (!code.IsNull() && code.AsString().trimmed().isEmpty()) {
                if (record().State() == dsBrowse) record().Edit();
                code.SetValue(Variant::null());
            }
            CheckUniqueFields(QStringLiteral("AccountTypeCode,AccountTypeName"));
        }
        TDescribedRule::BeforeSave();
    }
};

} // namespace

TBillFormDescriptor TTAC011Form::Describe()
{
    TBillFormDescriptor d;
    d.SequenceKey = Kind;
    d.KeyField = field("ID");
    d.BillNoField = field("AccountTypeNo");
    d.Master = {Kind, QStringLiteral("SELECT * FROM TAC011"), QStringLiteral("AccountTypeNo,AccountTypeName,AccountTypeCode"), {}};
    d.Result = {QStringLiteral("TAC011RESULT"), QStringLiteral("SELECT * FROM TAC011"), {}, {}};
    d.Rule = RuleOf<TTAC011Rule>();
    return d;
}

TTAC011Form::TTAC011Form(QWidget* parent) : TvqBaseCustomizeTableForm(Describe(), parent)
{
    setObjectName(QStringLiteral("TAC011Form"));
    setWindowTitle(QStringLiteral("账户类型设置"));
    MasterEdit(field("AccountTypeNo"), QStringLiteral("账户类型编码:"))->setEnabled(false);
    MasterEdit(field("AccountTypeName"), QStringLiteral("账户类型名称:"));
    MasterEdit(field("AccountTypeCode"), QStringLiteral("账户类型助记码:"));
    for (const char* name : {"actAppend", "actQuery", "actDelete", "actEdit"})
        if (TAction* a = Action(field(name))) a->setTag(-1);
    if (TAction* examine = Action(QStringLiteral("actExamine"))) examine->setVisible(false);
}

void TTAC011Form::FormShow()
{
    TvqBaseCustomizeTableForm::FormShow();
    // The condition 1=1 loads every type. A list that is already open is kept, so showing the form
    // again does not replace its rows.
    if (!datasetResult.Active()) Query(QStringLiteral("1=1"));
}

void TTAC011Form::DataSetOpened(TDataSet& dataSet)
{
    TvqBaseCustomizeTableForm::DataSetOpened(dataSet);
    SetDisplayLabels(dataSet, QStringLiteral("VAC011"));
    if (&dataSet == &datasetResult)
        for (const char* hidden : {"ID", "AccountTypeNo"})
            if (TField* f = dataSet.FindField(field(hidden))) f->SetVisible(false);
}

} // namespace orvia::modules::cash
