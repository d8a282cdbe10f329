/*
 * Checks an asset disposal bill before it is saved and has the server take or give back its units
 * around posting and deleting. Both disposal kinds run through the same class, and the kind set in
 * the constructor decides which row fields are required. BeforeSave stops a bad bill by throwing,
 * AppendSave completes the header of a new one, and the post and delete hooks call claim. A change
 * gives the units back before the post and takes them again after it, so units dropped from the
 * bill end up free.
 */
#include "modules/assets/disposal/TTCD014Rule.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/forms/TCheckFields.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"

namespace orvia::modules::assets {

const QString& TTCD014Rule::Kind()
{
    static const QString kind = QStringLiteral("TCD014");
    return kind;
}

TTCD014Rule::TTCD014Rule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master, TADODataSet* detail,
                         TADODataSet* list)
    : TDescribedRule(connection, descriptor, master, detail, list)
{
    // The equipment disposal ("TCD014_1") is this bill over pieces of equipment.
    SetBlKindNo(descriptor.BillKind.isEmpty() ? Kind() : descriptor.BillKind);
    SetSaveHandle(SaveModes::Append, 201);
    SetSaveHandle(SaveModes::Modify, 203);
    SetSaveHandle(SaveModes::Delete, 204);
}

TADODataSet& TTCD014Rule::Master() const { return *GetDatasetInfo(DatasetKind::Master)->DataSet; }

TADODataSet& TTCD014Rule::Rows() const { return *GetDatasetInfo(DatasetKind::Detail)->DataSet; }

void TTCD014Rule::BeforeSave()
{
    // A delete skips these checks, so a bill that would no longer pass them can still be removed.
    if (SaveMode != SaveModes::Delete) {
        TADODataSet& master = Master();
        if (master.State() == dsBrowse && !master.IsEmpty()) master.Edit();
        TCheckFields check(&master, QString(), &Rows(), Connection());
        check.RequiredMasterFields = QStringLiteral("ComNo,RecManNo,RecDt,ChangeDt");
        // A piece of equipment has no net value: only its amount is asked for.
        check.RequiredDetailFields =
            BlKindNo() == Kind() ? QStringLiteral("BankrollSysNo,Netvalue,TransactSum") : QStringLiteral("BankrollSysNo,TransactSum");
        check.QuantityField.clear();
        check.TaxRateField.clear();
        check.WriteMode = SaveMode;
        check.Check();
        // The comparison includes the time of day: today at midnight passes, tomorrow at midnight
        // is refused.
        if (master.FieldByName(QStringLiteral("ChangeDt")).AsDateTime() > GetServerDateTime(Connection()))
            throw EDatabaseError(QStringLiteral("处置日期不能大于当前日期！"));
        TADODataSet& rows = Rows();
        // Zero is accepted and -0.01 is refused; the first bad row ends the save.
        for (rows.First(); !rows.Eof(); rows.Next())
            if (rows.FieldByName(QStringLiteral("TransactSum")).AsCurrency() < Currency())
                throw EDatabaseError(QStringLiteral("处置金额不能小于0！"));
    }
    TDescribedRule::BeforeSave();
}

void TTCD014Rule::AppendSave()
{
    // No settlement party is entered with a disposal: the bill keeps none.
    TADODataSet& master = Master();
    if (master.State() == dsBrowse) master.Edit();
    for (const char* f : {"SquareManTypeNo", "SquareManNo", "SquareSum"}) master.FieldByName(QString::fromLatin1(f)).Clear();
    // The kind comes from the rule, so an equipment disposal is stored under its own kind.
    master.FieldByName(QStringLiteral("BlKindNo")).SetValue(Variant(BlKindNo()));
    TDescribedRule::AppendSave();
}

void TTCD014Rule::claim(bool release)
{
    // No rows are passed, just the bill number and 1 to give back or 0 to take.
    bills::callProcedure(*Connection(), QStringLiteral("RCD014_Claim"),
                         {{QStringLiteral("@BlNo"), Master().FieldByName(QStringLiteral("BlNo")).AsString().trimmed()},
                          {QStringLiteral("@Release"), release ? 1 : 0}});
}

void TTCD014Rule::BeforeEditPost()
{
    TDescribedRule::BeforeEditPost();
    claim(true);
}

void TTCD014Rule::AfterAppendPost()
{
    TDescribedRule::AfterAppendPost();
    claim(false);
}

void TTCD014Rule::AfterEditPost()
{
    TDescribedRule::AfterEditPost();
    claim(false);
}

void TTCD014Rule::BeforeDeleteBill()
{
    // The units are given back before the base class takes its own delete step.
    claim(true);
    TDescribedRule::BeforeDeleteBill();
}

} // namespace orvia::modules::assets
