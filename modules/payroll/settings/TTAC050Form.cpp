/*
 * Maintains the payment kinds of TAC050 and lists them from VAC050 in Sn order. Describe() gives
 * the base form its queries, key and rule; the form itself adds the edit boxes, the sorting action
 * and the starting values of a new row. The rule runs before a save reaches the base class: a
 * delete is put to a stored procedure, while a new or edited row is checked for missing and
 * duplicate values. An exception from either path ends the save.
 */
#include "modules/payroll/settings/TTAC050Form.h"

#include "modules/payroll/common/KindOrder.h"
#include "platform/ui/Action.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/checks/RecordChecks.h"
#include "framework/data/datamodules/TvqDM.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"

namespace orvia::modules::payroll {

namespace {

const QString Kind = QStringLiteral("TAC050");

QString field(const char* name) { return QString::fromLatin1(name); }

class TTAC050Rule : public TDescribedRule {
public:
    using TDescribedRule::TDescribedRule;
    QString GetBillNoField() override { return QStringLiteral("PaymentKindNo"); }

protected:
    // Dereferenced without a check, so the rule needs a master dataset registered before it runs.
    TDataSet& record() const { return *GetDatasetInfo(DatasetKind::Master)->DataSet; }
    void BeforeSave() override
    {
        const QString no = record().FieldByName(field("PaymentKindNo")).AsString().trimmed();
        // A row that is going away needs no name checks, so a delete goes only to the procedure.
        // No result is read from it: an exception out of the call is what stops the delete.
        if (SaveMode == SaveModes::Delete) {
            bills::callProcedure(*Connection(), QStringLiteral("CheckPayrollRecord;1"),
                                 {{QStringLiteral("@Kind"), Variant(Kind)}, {QStringLiteral("@Key"), Variant(no)},
                                  {QStringLiteral("@Mode"), Variant(QStringLiteral("DELETE"))}});
        } else {
            checks::CheckRequiredFields(record(), QStringLiteral("PaymentKindName,PaymentKindCode"));
            for (const char* column : {"PaymentKindName", "PaymentKindCode"}) {
                // Leaving out the row's own number lets an edit keep its name or code. A column
                // cannot be a query parameter, so it is put into the text from the literal list
                // above, while the typed value is bound. It is compared trimmed, so " Cash "
                // collides with "Cash".
                auto same = bills::openRows(*Connection(), QStringLiteral("SELECT TOP 1 ID FROM TAC050 WHERE %1 = :Value AND PaymentKindNo <> :No").arg(field(column)),
                                            {{QStringLiteral("Value"), Variant(record().FieldByName(field(column)).AsString().trimmed())},
                                             {QStringLiteral("No"), Variant(no)}});
                if (!same->IsEmpty())
                    throw EDatabaseError(QString::fromLatin1(column) == u"PaymentKindName" ? QStringLiteral("支付种类名称不能重复！")
                                                                                            : QStringLiteral("支付种类助记码不能重复！"));
            }
        }
        TDescribedRule::BeforeSave();
    }
};

} // namespace

TBillFormDescriptor TTAC050Form::Describe()
{
    TBillFormDescriptor d;
    d.SequenceKey = Kind;
    d.KeyField = field("ID");
    d.BillNoField = field("PaymentKindNo");
    d.Master = {Kind, QStringLiteral("SELECT * FROM TAC050"), QStringLiteral("PaymentKindNo,PaymentKindCode,PaymentKindName,StopUseState,Sn"), field("ID")};
    d.Result = {field("VAC050"), QStringLiteral("SELECT * FROM VAC050"), {}, field("Sn")};
    d.Rule = RuleOf<TTAC050Rule>();
    return d;
}

TTAC050Form::TTAC050Form(QWidget* parent) : TvqBaseCustomizeTableForm(Describe(), parent)
{
    setObjectName(QStringLiteral("TAC050Form"));
    setWindowTitle(QStringLiteral("支付种类设置"));
    MasterEdit(field("PaymentKindName"), QStringLiteral("支付种类名称:"));
    MasterEdit(field("PaymentKindCode"), QStringLiteral("支付种类助记码:"));
    ActSetSn = ActionList()->addAction(QStringLiteral("ActSetSn"), QStringLiteral("排序"));
    // RunSort is read when the action runs, not when it is created, so it can be assigned after
    // the form is constructed.
    ActSetSn->OnExecute = [this](TAction*) {
        OrderKinds(*this, QStringLiteral("支付种类排序"), QStringLiteral("SELECT PaymentKindNo AS ID, PaymentKindName AS Name FROM TAC050 ORDER BY Sn"), QStringLiteral("TAC050"), QStringLiteral("PaymentKindNo"), RunSort);
    };
}

// A result set that is already open is kept, so showing the form again does not repeat the query.
void TTAC050Form::FormShow()
{
    TvqBaseCustomizeTableForm::FormShow();
    // The list is short: it shows every row at once.
    if (!datasetResult.Active()) Query(QStringLiteral("1=1"));
}

void TTAC050Form::InitNewRecord()
{
    TvqBaseCustomizeTableForm::InitNewRecord();
    datasetMaster.FieldByName(field("StopUseState")).SetValue(Variant(true));
    // A new kind goes to the end of the order: with Sn 1, 2 and 5 it gets 6, and in an empty table
    // ISNULL turns the missing maximum into 0, giving 1.
    auto next = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT ISNULL(MAX(Sn),0)+1 AS Sn FROM TAC050"));
    datasetMaster.FieldByName(field("Sn")).SetValue(Variant(next->FieldByName(field("Sn")).AsInteger()));
}

void TTAC050Form::DataSetOpened(TDataSet& dataSet)
{
    TvqBaseCustomizeTableForm::DataSetOpened(dataSet);
    SetDisplayLabels(dataSet, &dataSet == &datasetResult ? field("VAC050") : Kind);
}

} // namespace orvia::modules::payroll
