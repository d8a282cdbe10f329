/*
 * Checks an equipment registration bill before it is written and keeps its pieces in step with its
 * rows while the base class posts it. BeforeSave tests required fields and amounts. An append is
 * then checked by the server and synced after the post, while an edit is checked and its stored
 * state read before the post and synced after it. A delete checks first, then trims the pieces.
 * Every server call names the bill by the master's BlNo.
 */
#include "modules/assets/equipment/TTCD003_1Rule.h"

#include "framework/data/bills/BillSql.h"
#include "framework/forms/TCheckFields.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"

namespace orvia::modules::assets {

namespace {

// Gives an empty string both for a field the dataset lacks and for a null, so a caller cannot tell
// the two apart.
QString text(const TDataSet& rows, const char* field)
{
    const TField* f = rows.FindField(QString::fromLatin1(field));
    return f && !f->IsNull() ? f->AsString().trimmed() : QString();
}

} // namespace

const QString& TTCD003_1Rule::Kind()
{
    static const QString kind = QStringLiteral("TCD003_1");
    return kind;
}

TTCD003_1Rule::TTCD003_1Rule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master,
                             TADODataSet* detail, TADODataSet* list)
    : TDescribedRule(connection, descriptor, master, detail, list),
      // One piece per whole unit: a half goes to the even number (2.5 gives 2, 3.5 gives 4).
      m_pieces({QStringLiteral("TCF002"), QStringLiteral("BankrollEquipmentNo"), false, true})
{
    SetBlKindNo(Kind());
    SetSaveHandle(SaveModes::Append, 201);
    SetSaveHandle(SaveModes::Modify, 203);
    SetSaveHandle(SaveModes::Delete, 204);
}

// Master and Rows dereference the dataset entry at once, so the rule must be built with both
// datasets.
TADODataSet& TTCD003_1Rule::Master() const { return *GetDatasetInfo(DatasetKind::Master)->DataSet; }

TADODataSet& TTCD003_1Rule::Rows() const { return *GetDatasetInfo(DatasetKind::Detail)->DataSet; }

QString TTCD003_1Rule::billNo() const { return text(Master(), "BlNo"); }

void TTCD003_1Rule::BeforeSave()
{
    TADODataSet& master = Master();
    if (SaveMode != SaveModes::Delete) {
        // A master that is already being appended or edited keeps its state, and an empty one is
        // left alone.
        if (master.State() == dsBrowse && !master.IsEmpty()) master.Edit();
        TCheckFields check(&master, QString(), &Rows(), Connection());
        check.RequiredMasterFields = QStringLiteral("RecManNo,RecDt,RegDept,RegEmp");
        check.RequiredDetailFields = QStringLiteral("BankrollEquipmentNo,Num,Sum");
        check.TaxRateField.clear();
        check.WriteMode = SaveMode;
        check.Check();
    }
    // Stands outside the mode test, so the amounts are checked whatever SaveMode is.
    checkRows();
    TDescribedRule::BeforeSave();
}

void TTCD003_1Rule::checkRows()
{
    TADODataSet& rows = Rows();
    // Stops at the first amount of zero or less and leaves the cursor on that row.
    for (rows.First(); !rows.Eof(); rows.Next())
        if (rows.FieldByName(QStringLiteral("Sum")).AsCurrency() <= Currency()) throw EDatabaseError(QStringLiteral("金额不能小于等于0！"));
}

// The mode is 0 after an append, 1 before an edit and 2 before a delete.
void TTCD003_1Rule::queueCheck(int mode)
{
    bills::callProcedure(*Connection(), QStringLiteral("CheckAssetBill;1"),
                         {{QStringLiteral("@Kind"), Kind()},
                          {QStringLiteral("@BlNo"), billNo()},
                          {QStringLiteral("@Mode"), mode},
                          {QStringLiteral("@Date"), Master().FieldByName(QStringLiteral("OperationDt")).Value()}});
}

void TTCD003_1Rule::BeforeEditPost()
{
    TDescribedRule::BeforeEditPost();
    // The server's look at the stored bill and the time it will have, before the change is written.
    queueCheck(1);
    // Must come before the post, while the server still holds the old rows; AfterEditPost syncs
    // m_pieces once they are replaced.
    m_pieces.readStored(*Connection(), billNo());
}

void TTCD003_1Rule::AfterAppendPost()
{
    TDescribedRule::AfterAppendPost();
    queueCheck(0);
    SyncEquipmentPieces(true);
}

void TTCD003_1Rule::AfterEditPost()
{
    TDescribedRule::AfterEditPost();
    SyncEquipmentPieces(false);
}

void TTCD003_1Rule::SyncEquipmentPieces(bool appended) { m_pieces.sync(*Connection(), billNo(), Rows(), appended); }

void TTCD003_1Rule::BeforeDeleteBill()
{
    // The check precedes the trim, and both precede the base class's delete step.
    queueCheck(2);
    m_pieces.trim(*Connection(), billNo(), -1, 0);
    TDescribedRule::BeforeDeleteBill();
}

} // namespace orvia::modules::assets
