#include "modules/assets/registration/TTCD003ExRule.h"

#include "domain/assets/DepreciationMath.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/bills/TBillWriteBack.h"
#include "framework/data/checks/ClosedPeriods.h"
#include "framework/data/datamodules/TServerClock.h"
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

int wholeUnits(const TDataSet& rows)
{
    const TField& f = rows.FieldByName(QStringLiteral("Num"));
    return f.IsNull() ? 0 : int(std::lround(f.AsFloat()));
}

} // namespace

const QString& TTCD003ExRule::Kind()
{
    static const QString kind = QStringLiteral("TCD003");
    return kind;
}

TTCD003ExRule::TTCD003ExRule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master,
                             TADODataSet* detail, TADODataSet* list)
    : TDescribedRule(connection, descriptor, master, detail, list)
{
    SetBlKindNo(Kind());
    SetSaveHandle(SaveModes::Append, 201);
    SetSaveHandle(SaveModes::Modify, 203);
    SetSaveHandle(SaveModes::Delete, 204);
}

TADODataSet& TTCD003ExRule::Master() const { return *GetDatasetInfo(DatasetKind::Master)->DataSet; }

TADODataSet& TTCD003ExRule::Rows() const { return *GetDatasetInfo(DatasetKind::Detail)->DataSet; }

QString TTCD003ExRule::billNo() const { return text(Master(), "BlNo"); }

void TTCD003ExRule::BeforeSave()
{
    if (SaveMode == SaveModes::Delete) {
        TDescribedRule::BeforeSave();
        return;
    }
    TADODataSet& master = Master();
    if (master.State() == dsBrowse && !master.IsEmpty()) master.Edit();
    const QString company = text(master, "ComNo");
    if (!company.isEmpty() && !GetOpeningDateOf(company)) throw EDatabaseError(GetPhrase(7376));
    TCheckFields check(&master, QString(), &Rows(), Connection());
    check.RequiredMasterFields = QStringLiteral("ComNo,RecManNo,RecDt,BlProcStateNo,BlActStateNo,OperationDt,RegDept,RegEmp");
    check.RequiredDetailFields = QStringLiteral("BankrollNo,Num,PrimalValue,UsedMonth");
    check.TaxRateField.clear();
    check.WriteMode = SaveMode;
    check.Check();
    checkDates();
    checkRows();
    TDescribedRule::BeforeSave();
}

std::optional<DateTime> TTCD003ExRule::GetOpeningDateOf(const QString& company) const
{
    auto rows = bills::openRows(*Connection(), QStringLiteral("SELECT BankrollStartAccountDt FROM TAF022 WHERE ComNo = :Com"),
                                {{QStringLiteral("Com"), company}});
    if (rows->IsEmpty() || rows->FieldByName(QStringLiteral("BankrollStartAccountDt")).IsNull()) return std::nullopt;
    return rows->FieldByName(QStringLiteral("BankrollStartAccountDt")).AsDateTime();
}

void TTCD003ExRule::checkDates()
{
    TADODataSet& master = Master();
    const QString company = text(master, "ComNo");
    const DateTime registered = master.FieldByName(QStringLiteral("OperationDt")).AsDateTime();
    if (registered > GetServerDateTime(Connection())) throw EDatabaseError(QStringLiteral("登记日期不能大于当前系统时间"));
    if (const std::optional<DateTime> opening = GetOpeningDateOf(company); opening && registered.datePart() < opening->datePart())
        throw EDatabaseError(QStringLiteral("登记日期不能小于开账日期!"));
    const std::optional<int> closed = checks::LastClosedMonth(company, QStringLiteral("BankrollCheckoutState"), Connection());
    if (closed && checks::MonthIndexOf(registered) <= *closed) {
        // A bill already dated in a closed month keeps its date: only its remarks may change.
        QString settled;
        if (SaveMode == SaveModes::Append || !checks::CheckBillAssetSettled(Kind(), billNo(), settled, Connection()))
            throw EDatabaseError(QStringLiteral("登记日期不能小于最后结账日期!"));
    }
}

void TTCD003ExRule::checkRows()
{
    TADODataSet& rows = Rows();
    const QDate registered = Master().FieldByName(QStringLiteral("OperationDt")).AsDateTime().date();
    for (rows.First(); !rows.Eof(); rows.Next()) {
        const bool none = text(rows, "DepreciMeansNo") == u"4";
        if (!none)
            for (const char* f : {"UsedYear", "RemainderRate"})
                if (rows.FieldByName(QString::fromLatin1(f)).IsNull())
                    throw EDatabaseError(QStringLiteral("属性“%1”，不能为空。").arg(rows.FieldByName(QString::fromLatin1(f)).DisplayLabel()));
        if (rows.FieldByName(QStringLiteral("UsedMonth")).AsDateTime().date() > registered)
            throw EDatabaseError(QStringLiteral("购置日期不能大于登记日期!"));
        const Currency primal = rows.FieldByName(QStringLiteral("PrimalValue")).AsCurrency();
        if (primal <= Currency()) throw EDatabaseError(QStringLiteral("原值不能小于或等于零!"));
        const double rate = rows.FieldByName(QStringLiteral("RemainderRate")).IsNull() ? 0 : rows.FieldByName(QStringLiteral("RemainderRate")).AsFloat();
        if (rate < 0 || rate > 1) throw EDatabaseError(GetPhrase(7464));
        const Currency opening = rows.FieldByName(QStringLiteral("StartAddupDepreci")).AsCurrency();
        const orvia::assets::Scaled limit =
            orvia::assets::roundHalfEven(__int128(orvia::assets::One - orvia::assets::scaledRate(rate)) * primal.scaled(), orvia::assets::One);
        if (opening < Currency() || opening.scaled() > limit)
            throw EDatabaseError(QStringLiteral("期初累计折旧不能小于零，也不能大于原值减去残值！"));
    }
}

void TTCD003ExRule::queueCheck(int mode)
{
    bills::callProcedure(*Connection(), QStringLiteral("CheckAssetBill;1"),
                         {{QStringLiteral("@Kind"), Kind()},
                          {QStringLiteral("@BlNo"), billNo()},
                          {QStringLiteral("@Mode"), mode},
                          {QStringLiteral("@Date"), Master().FieldByName(QStringLiteral("OperationDt")).Value()}});
}

// A bill made from a requisition keeps the requisition lines' registered quantity: what the bill
// gave when last stored goes back, what it gives now is taken, within each line's quantity.
void TTCD003ExRule::writeBackRequisition()
{
    const QString kind = text(Master(), "ShiftToBlKindNo");
    if (kind.isEmpty() || kind == u"TCA004" || text(Master(), "ShiftToBlNo").isEmpty()) return;
    bills::TBillWriteBack back(kind, &Master(), &Rows());
    back.SourceNoField = QStringLiteral("ShiftToBlNo");
    back.DetailTable = QStringLiteral("TCD004");
    back.DetailKindField.clear();
    back.SourceTable = QStringLiteral("TBC029");
    back.AddupNumField = QStringLiteral("AddupShiftOutBankrollNum");
    back.LimitField = QStringLiteral("Num");
    back.WriteBack();
}

void TTCD003ExRule::BeforeAppendPost()
{
    TDescribedRule::BeforeAppendPost();
    writeBackRequisition();
}

void TTCD003ExRule::BeforeEditPost()
{
    TDescribedRule::BeforeEditPost();
    writeBackRequisition();
    // The server's own look at the day, before the change is written.
    queueCheck(1);
    // What the units follow: the rows as they are stored, read before this save's rows are written.
    m_stored.clear();
    auto stored = bills::openRows(*Connection(), QStringLiteral("SELECT RowMark, BankrollNo, Num FROM TCD004 WHERE BlNo = :No"),
                                  {{QStringLiteral("No"), billNo()}});
    for (stored->First(); !stored->Eof(); stored->Next())
        m_stored.insert(stored->FieldByName(QStringLiteral("RowMark")).AsInteger(),
                        {text(*stored, "BankrollNo"), wholeUnits(*stored)});
}

void TTCD003ExRule::AfterAppendPost()
{
    TDescribedRule::AfterAppendPost();
    queueCheck(0);
    m_stored.clear();
    syncUnits(true);
}

void TTCD003ExRule::AfterEditPost()
{
    TDescribedRule::AfterEditPost();
    syncUnits(false);
}

void TTCD003ExRule::createUnits(const QString& code, int rowMark, int firstSn, int count, bool equipment)
{
    TADODataSet& rows = Rows();
    const bool fromClaim = text(rows, "ShiftToBlKindNo") == u"TCA004";
    bills::callProcedure(*Connection(), QStringLiteral("RCD009"),
                         {{QStringLiteral("@EquipmentNo"), code},
                          {QStringLiteral("@BlNo"), billNo()},
                          {QStringLiteral("@RowMark"), rowMark},
                          {QStringLiteral("@Sn"), firstSn},
                          {QStringLiteral("@Num"), count},
                          {QStringLiteral("@BankrollMark"), 1},
                          {QStringLiteral("@EquipmentMark"), equipment ? 1 : 0},
                          {QStringLiteral("@ShiftToBlKindNo"), fromClaim ? Variant(QStringLiteral("TCA004")) : Variant::null()},
                          {QStringLiteral("@ShiftToBlNo"), fromClaim ? rows.FieldByName(QStringLiteral("ShiftToBlNo")).Value() : Variant::null()},
                          {QStringLiteral("@ShiftToBlRowMark"),
                           fromClaim ? rows.FieldByName(QStringLiteral("ShiftToBlRowMark")).Value() : Variant::null()}});
}

void TTCD003ExRule::trimUnits(int rowMark, int keep, const QString& keptMarks)
{
    bills::callProcedure(*Connection(), QStringLiteral("RCD009_Trim"),
                         {{QStringLiteral("@BlNo"), billNo()},
                          {QStringLiteral("@RowMark"), rowMark},
                          {QStringLiteral("@Keep"), keep},
                          {QStringLiteral("@KeptMarks"), keptMarks},
                          {QStringLiteral("@EquipmentMark"), 0}});
}

void TTCD003ExRule::syncUnits(bool appended)
{
    TADODataSet& rows = Rows();
    QStringList marks;
    for (rows.First(); !rows.Eof(); rows.Next()) {
        const int mark = rows.FieldByName(QStringLiteral("RowMark")).AsInteger();
        const QString code = text(rows, "BankrollNo");
        const int num = wholeUnits(rows);
        const bool equipment = text(rows, "MARK").compare(u"true", Qt::CaseInsensitive) == 0;
        marks << QString::number(mark);
        const auto stored = m_stored.constFind(mark);
        if (appended || stored == m_stored.constEnd()) {
            createUnits(code, mark, 1, num, equipment);
        } else if (stored->code.compare(code, Qt::CaseInsensitive) != 0) {
            trimUnits(mark, 0);
            createUnits(code, mark, 1, num, equipment);
        } else if (num > stored->num) {
            createUnits(code, mark, stored->num + 1, num - stored->num, equipment);
        } else if (num < stored->num) {
            trimUnits(mark, num);
        }
    }
    // The units of rows the bill no longer has.
    if (!appended) trimUnits(-1, 0, marks.join(u','));
    bills::callProcedure(*Connection(), QStringLiteral("RCD009_01"),
                         {{QStringLiteral("@BlNo"), billNo()}, {QStringLiteral("@OperationStyle"), appended ? 0 : 1}});
}

void TTCD003ExRule::BeforeDeleteBill()
{
    queueCheck(2);
    trimUnits(-1, 0);
    // With no rows left the write-back only gives the stored quantities back.
    TADODataSet& rows = Rows();
    for (rows.First(); !rows.Eof();) rows.Delete();
    writeBackRequisition();
    TDescribedRule::BeforeDeleteBill();
}

} // namespace orvia::modules::assets
