#include "modules/cash/accounts/TTAC010_1Form.h"
#include "modules/cash/accounts/TAccountKeeperDialogs.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/checks/RecordChecks.h"
#include "framework/data/datamodules/TvqDM.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/MessageBox.h"

namespace orvia::modules::cash {

namespace {

QString field(const char* name) { return QString::fromLatin1(name); }

class TTAC010Rule : public TDescribedRule {
public:
    using TDescribedRule::TDescribedRule;
    QString GetBillNoField() override { return field("ID"); }

protected:
    void BeforeSave() override
    {
        if (SaveMode != SaveModes::Delete) checks::CheckRequiredFields(*GetDatasetInfo(DatasetKind::Master)->DataSet, QStringLiteral("EmpNo,AccountNo"));
        TDescribedRule::BeforeSave();
    }
};

} // namespace

TBillFormDescriptor TTAC010_1Form::Describe()
{
    TBillFormDescriptor d;
    d.KeyField = field("ID");
    d.BillNoField = field("ID");
    d.Master = {QStringLiteral("TAC010"), QStringLiteral("SELECT * FROM TAC010"), QStringLiteral("EmpNo,AccountNo,ContlMark"), {}};
    d.Result = {QStringLiteral("TAC010RESULT"), QStringLiteral("SELECT * FROM VAC010_1"), {}, {}};
    d.Rule = RuleOf<TTAC010Rule>();
    return d;
}

TTAC010_1Form::TTAC010_1Form(QWidget* parent) : TvqBaseCustomizeTableForm(Describe(), parent)
{
    setObjectName(QStringLiteral("TAC010_1Form"));
    setWindowTitle(QStringLiteral("账户管理员设置"));
    MasterLookup(field("EmpNo"), QStringLiteral("TAF074"), QStringLiteral("账户管理员:"));
    MasterLookup(field("AccountNo"), QStringLiteral("TAC009"), QStringLiteral("账户:"));
    TAction* relation = ActionList()->addAction(QStringLiteral("actRelation"), QStringLiteral("设置账户管理员"));
    relation->setTag(-1);
    relation->OnExecute = [this](TAction*) { SetKeeperAccounts(); };
    if (TAction* examine = Action(QStringLiteral("actExamine"))) examine->setVisible(false);
}

void TTAC010_1Form::FormShow()
{
    TvqBaseCustomizeTableForm::FormShow();
    if (!datasetResult.Active()) Query(QStringLiteral("1=1"));
}

void TTAC010_1Form::DataSetOpened(TDataSet& dataSet)
{
    TvqBaseCustomizeTableForm::DataSetOpened(dataSet);
    SetDisplayLabels(dataSet, &dataSet == &datasetResult ? QStringLiteral("VAC010_1") : QStringLiteral("TAC010"));
    if (&dataSet == &datasetResult)
        for (const char* hidden : {"ID", "DeptNo", "EmpNo", "AccountNo", "ListSn", "ComNo", "BankCashMark", "StopUseState"})
            if (TField* f = dataSet.FindField(field(hidden))) f->SetVisible(false);
}

void TTAC010_1Form::SetFormState(uint8_t state)
{
    TvqBaseCustomizeTableForm::SetFormState(state);
    // The rows change only through "设置账户管理员".
    for (const char* name : {"actAppend", "actEdit", "actDelete"})
        if (TAction* a = Action(field(name))) a->setEnabled(false);
}

void TTAC010_1Form::SetKeeperAccounts()
{
    const QString current = datasetResult.Active() && !datasetResult.IsEmpty() ? datasetResult.FieldByName(field("EmpNo")).AsString().trimmed() : QString();
    TTAC010_1RecyForm choice(DataModule()->DBConn, this);
    choice.Open(current);
    if (RunKeeperDialog(choice) != QDialog::Accepted) return;
    const QString employee = choice.Employee();
    Query(QStringLiteral("1=1"));
    datasetResult.Locate(field("EmpNo"), Variant(employee));
}

TTAC010Form::TTAC010Form(QWidget* parent) : TTAC010_1Form(parent)
{
    setObjectName(QStringLiteral("TAC010Form"));
    setWindowTitle(QStringLiteral("账户管理员"));
}

void TTAC010Form::FormShow()
{
    TTAC010_1Form::FormShow();
    datasetResult.SetSort(QStringLiteral("ComNo,AccountName,EmpNm"));
}

} // namespace orvia::modules::cash
