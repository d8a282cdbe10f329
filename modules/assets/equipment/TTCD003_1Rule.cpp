#include "modules/assets/equipment/TTCD003_1Rule.h"

#include "framework/data/bills/BillSql.h"
#include "framework/forms/TCheckFields.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"

#include <cmath>

namespace orvia::modules::assets {

namespace {

QString text(const TDataSet& rows, const char* field)
{
    const TField* f = rows.FindField(QString::fromLatin1(field));
    return f && !f->IsNull() ? f->AsString().trimmed() : QString();
}

// One piece per whole unit: a half goes to the even number (2.5 gives 2, 3.5 gives 4).
int wholePieces(const TDataSet& rows)
{
    const TField& f = rows.FieldByName(QStringLiteral("Num"));
    return f.IsNull() ? 0 : int(std::nearbyint(f.AsFloat()));
}

} // namespace

const QString& TTCD003_1Rule::Kind()
{
    static const QString kind = QStringLiteral("TCD003_1");
    return kind;
}

TTCD003_1Rule::TTCD003_1Rule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master,
                             TADODataSet* detail, TADODataSet* list)
    : TDescribedRule(connection, descriptor, master, detail, list)
{
    SetBlKindNo(Kind());
    SetSaveHandle(SaveModes::Append, 201);
    SetSaveHandle(SaveModes::Modify, 203);
    SetSaveHandle(SaveModes::Delete, 204);
}

TADODataSet& TTCD003_1Rule::Master() const { return *GetDatasetInfo(DatasetKind::Master)->DataSet; }

TADODataSet& TTCD003_1Rule::Rows() const { return *GetDatasetInfo(DatasetKind::Detail)->DataSet; }

QString TTCD003_1Rule::billNo() const { return text(Master(), "BlNo"); }

void TTCD003_1Rule::BeforeSave()
{
    TADODataSet& master = Master();
    if (SaveMode != SaveModes::Delete) {
        if (master.State() == dsBrowse && !master.IsEmpty()) master.Edit();
        TCheckFields check(&master, QString(), &Rows(), Connection());
        check.RequiredMasterFields = QStringLiteral("RecManNo,RecDt,RegDept,RegEmp");
        check.RequiredDetailFields = QStringLiteral("BankrollEquipmentNo,Num,Sum");
        check.TaxRateField.clear();
        check.WriteMode = SaveMode;
        check.Check();
    }
    checkRows();
    TDescribedRule::BeforeSave();
}

void TTCD003_1Rule::checkRows()
{
    TADODataSet& rows = Rows();
    for (rows.First(); !rows.Eof(); rows.Next())
        if (rows.FieldByName(QStringLiteral("Sum")).AsCurrency() <= Currency()) throw EDatabaseError(QStringLiteral("金额不能小于等于0！"));
}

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
    m_stored.clear();
    auto stored = bills::openRows(*Connection(), QStringLiteral("SELECT RowMark, BankrollEquipmentNo, Num FROM TCF002 WHERE BlNo = :No"),
                                  {{QStringLiteral("No"), billNo()}});
    for (stored->First(); !stored->Eof(); stored->Next())
        m_stored.insert(stored->FieldByName(QStringLiteral("RowMark")).AsInteger(),
                        {text(*stored, "BankrollEquipmentNo"), wholePieces(*stored)});
}

void TTCD003_1Rule::AfterAppendPost()
{
    TDescribedRule::AfterAppendPost();
    queueCheck(0);
    m_stored.clear();
    SyncEquipmentPieces(true);
}

void TTCD003_1Rule::AfterEditPost()
{
    TDescribedRule::AfterEditPost();
    SyncEquipmentPieces(false);
}

void TTCD003_1Rule::createPieces(int rowMark, int firstSn, int count)
{
    TADODataSet& rows = Rows();
    const bool fromClaim = text(rows, "ShiftToBlKindNo") == u"TCA004";
    bills::callProcedure(*Connection(), QStringLiteral("RCD009"),
                         {{QStringLiteral("@EquipmentNo"), text(rows, "BankrollEquipmentNo")},
                          {QStringLiteral("@BlNo"), billNo()},
                          {QStringLiteral("@RowMark"), rowMark},
                          {QStringLiteral("@Sn"), firstSn},
                          {QStringLiteral("@Num"), count},
                          {QStringLiteral("@BankrollMark"), 0},
                          {QStringLiteral("@EquipmentMark"), 1},
                          {QStringLiteral("@ShiftToBlKindNo"), fromClaim ? Variant(QStringLiteral("TCA004")) : Variant::null()},
                          {QStringLiteral("@ShiftToBlNo"), fromClaim ? rows.FieldByName(QStringLiteral("ShiftToBlNo")).Value() : Variant::null()},
                          {QStringLiteral("@ShiftToBlRowMark"),
                           fromClaim ? rows.FieldByName(QStringLiteral("ShiftToBlRowMark")).Value() : Variant::null()}});
}

void TTCD003_1Rule::trimPieces(int rowMark, int keep, const QString& keptMarks)
{
    bills::callProcedure(*Connection(), QStringLiteral("RCD009_Trim"),
                         {{QStringLiteral("@BlNo"), billNo()},
                          {QStringLiteral("@RowMark"), rowMark},
                          {QStringLiteral("@Keep"), keep},
                          {QStringLiteral("@KeptMarks"), keptMarks},
                          {QStringLiteral("@EquipmentMark"), 1}});
}

// Every row is compared with its stored state (not only the rows the user touched), so that the
// pieces of untouched rows stay and those of removed rows go.
void TTCD003_1Rule::SyncEquipmentPieces(bool appended)
{
    TADODataSet& rows = Rows();
    QStringList marks;
    for (rows.First(); !rows.Eof(); rows.Next()) {
        const int mark = rows.FieldByName(QStringLiteral("RowMark")).AsInteger();
        const QString code = text(rows, "BankrollEquipmentNo");
        const int num = wholePieces(rows);
        marks << QString::number(mark);
        const auto stored = m_stored.constFind(mark);
        if (appended || stored == m_stored.constEnd()) {
            createPieces(mark, 1, num);
        } else if (stored->code.compare(code, Qt::CaseInsensitive) != 0) {
            trimPieces(mark, 0);
            createPieces(mark, 1, num);
        } else if (num > stored->num) {
            createPieces(mark, stored->num + 1, num - stored->num);
        } else if (num < stored->num) {
            trimPieces(mark, num);
        }
    }
    if (!appended) trimPieces(-1, 0, marks.join(u','));
}

void TTCD003_1Rule::BeforeDeleteBill()
{
    queueCheck(2);
    trimPieces(-1, 0);
    TDescribedRule::BeforeDeleteBill();
}

} // namespace orvia::modules::assets
