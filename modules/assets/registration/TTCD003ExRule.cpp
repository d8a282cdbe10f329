/*
 * Guards the saving of an asset registration bill and keeps dependent records in step with it. On
 * append and modify, BeforeSave runs a chain of checks (company opening date, required fields,
 * registration date, figures of the rows) and calls the base save step only when none has thrown.
 * The post hooks then work around the writing of the rows: requisition quantities are written back
 * before it, units and equipment rows are brought into line after it. BeforeDeleteBill takes these
 * effects back. The edit hooks share m_units, which has to read the stored rows before syncUnits
 * compares them.
 */
#include "modules/assets/registration/TTCD003ExRule.h"

#include "domain/assets/DepreciationMath.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/bills/TBillWriteBack.h"
#include "framework/data/checks/ClosedPeriods.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/forms/TCheckFields.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"


namespace orvia::modules::assets {

namespace {

// A missing column, a null and a value of blanks all come back as an empty string, so callers need
// a single isEmpty() test but cannot tell the three apart.
QString text(const TDataSet& rows, const char* field)
{
    const TField* f = rows.FindField(QString::fromLatin1(field));
    return f && !f->IsNull() ? f->AsString().trimmed() : QString();
}

} // namespace

// The function-local static is built on first use and lives until the program ends, so the
// returned reference can be kept. The form holds its own constant with the same text, and the two
// must stay equal.
const QString& TTCD003ExRule::Kind()
{
    static const QString kind = QStringLiteral("TCD003");
    return kind;
}

TTCD003ExRule::TTCD003ExRule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master,
                             TADODataSet* detail, TADODataSet* list)
    : TDescribedRule(connection, descriptor, master, detail, list), m_units({QStringLiteral("TCD004"), QStringLiteral("BankrollNo")})
{
    SetBlKindNo(Kind());
    SetSaveHandle(SaveModes::Append, 201);
    SetSaveHandle(SaveModes::Modify, 203);
    SetSaveHandle(SaveModes::Delete, 204);
}

// Needs the master dataset to be registered with the rule, because the result of GetDatasetInfo is
// dereferenced without a test. The same holds for Rows() and the detail dataset.
TADODataSet& TTCD003ExRule::Master() const { return *GetDatasetInfo(DatasetKind::Master)->DataSet; }

TADODataSet& TTCD003ExRule::Rows() const { return *GetDatasetInfo(DatasetKind::Detail)->DataSet; }

QString TTCD003ExRule::billNo() const { return text(Master(), "BlNo"); }

void TTCD003ExRule::BeforeSave()
{
    // A delete passes none of the field checks below, so an incomplete bill can still be removed.
    // Its day is checked by the server through queueCheck(2) in BeforeDeleteBill.
    if (SaveMode == SaveModes::Delete) {
        TDescribedRule::BeforeSave();
        return;
    }
    TADODataSet& master = Master();
    if (master.State() == dsBrowse && !master.IsEmpty()) master.Edit();
    const QString company = text(master, "ComNo");
    // An empty company passes here on purpose of order: the required-field check below reports it
    // as a missing field. A company that is filled in but has no opening date stops the save at
    // this point.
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

// A company without a row in TAF022 and a company whose date is null give the same empty result,
// which BeforeSave treats as having no fixed-asset books.
std::optional<DateTime> TTCD003ExRule::GetOpeningDateOf(const QString& company) const
{
    auto rows = bills::openRows(*Connection(), QStringLiteral("SELECT BankrollStartAccountDt FROM TAF022 WHERE ComNo = :Com"),
                                {{QStringLiteral("Com"), company}});
    if (rows->IsEmpty() || rows->FieldByName(QStringLiteral("BankrollStartAccountDt")).IsNull()) return std::nullopt;
    return rows->FieldByName(QStringLiteral("BankrollStartAccountDt")).AsDateTime();
}

// Runs after the required-field check, so OperationDt is expected to be filled. The upper limit
// compares full times with the server clock, the lower one compares days only, so a bill dated on
// the opening day itself passes.
void TTCD003ExRule::checkDates()
{
    TADODataSet& master = Master();
    const QString company = text(master, "ComNo");
    const DateTime registered = master.FieldByName(QStringLiteral("OperationDt")).AsDateTime();
    if (registered > GetServerDateTime(Connection())) throw EDatabaseError(QStringLiteral("登记日期不能大于当前系统时间"));
    if (const std::optional<DateTime> opening = GetOpeningDateOf(company); opening && registered.datePart() < opening->datePart())
        throw EDatabaseError(QStringLiteral("登记日期不能小于开账日期!"));
    const std::optional<int> closed = checks::LastClosedMonth(company, QStringLiteral("BankrollCheckoutState"), Connection());
    // The closed month itself is included: with May closed, a bill of 31 May is caught and one of
    // 1 June is not. A new bill is then refused outright, while a modified one goes on only if
    // CheckBillAssetSettled confirms it as already settled.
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
        // Method "4" is the one method that needs neither life nor residual rate; the form clears
        // and locks both columns for it.
        const bool none = text(rows, "DepreciMeansNo") == u"4";
        if (!none)
            for (const char* f : {"UsedYear", "RemainderRate"})
                if (rows.FieldByName(QString::fromLatin1(f)).IsNull())
                    throw EDatabaseError(QStringLiteral("属性“%1”，不能为空。").arg(rows.FieldByName(QString::fromLatin1(f)).DisplayLabel()));
        if (rows.FieldByName(QStringLiteral("UsedMonth")).AsDateTime().date() > registered)
            throw EDatabaseError(QStringLiteral("购置日期不能大于登记日期!"));
        const Currency primal = rows.FieldByName(QStringLiteral("PrimalValue")).AsCurrency();
        if (primal <= Currency()) throw EDatabaseError(QStringLiteral("原值不能小于或等于零!"));
        // A null rate counts as 0, which matters for method "4", where the column may be empty.
        // Both ends of the range 0 to 1 are accepted.
        const double rate = rows.FieldByName(QStringLiteral("RemainderRate")).IsNull() ? 0 : rows.FieldByName(QStringLiteral("RemainderRate")).AsFloat();
        if (rate < 0 || rate > 1) throw EDatabaseError(GetPhrase(7464));
        const Currency opening = rows.FieldByName(QStringLiteral("StartAddupDepreci")).AsCurrency();
        // The limit is the original value less its residual part: 1000 at a rate of 0.05 allows an
        // opening depreciation of up to 950, and 950 itself still passes. The work is done in
        // scaled integers, and the product is widened to 128 bits because two scaled factors
        // multiplied could overflow 64.
        const orvia::assets::Scaled limit =
            orvia::assets::roundHalfEven(__int128(orvia::assets::One - orvia::assets::scaledRate(rate)) * primal.scaled(), orvia::assets::One);
        if (opening < Currency() || opening.scaled() > limit)
            throw EDatabaseError(QStringLiteral("期初累计折旧不能小于零，也不能大于原值减去残值！"));
    }
}

// The mode tells the procedure which step of the save is asking: 0 after an append, 1 before an
// edit is written, 2 before a delete.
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
    // Bills entered by hand and bills made from an expense claim (TCA004) have no requisition line
    // to keep up to date, so they leave here.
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

// The order matters: the write-back, the server check and readStored all come before the new rows
// are written, while the tables still show the bill as it was last saved.
void TTCD003ExRule::BeforeEditPost()
{
    TDescribedRule::BeforeEditPost();
    writeBackRequisition();
    // The server's own look at the day, before the change is written.
    queueCheck(1);
    // What the units follow: the rows as they are stored, read before this save's rows are written.
    m_units.readStored(*Connection(), billNo());
}

// The units can follow the rows only once these are stored, so the work sits after the post. No
// readStored precedes it, because a new bill has no earlier rows to compare with.
void TTCD003ExRule::AfterAppendPost()
{
    TDescribedRule::AfterAppendPost();
    queueCheck(0);
    writeEquipmentRows();
    syncUnits(true);
}

void TTCD003ExRule::AfterEditPost()
{
    TDescribedRule::AfterEditPost();
    syncUnits(false);
    writeEquipmentRows();
}

void TTCD003ExRule::deleteEquipmentRows()
{
    bills::execute(*Connection(), QStringLiteral("DELETE FROM TCF002 WHERE BlNo = :BlNo"), {{QStringLiteral("BlNo"), billNo()}});
}

// The equipment rows follow the equipment-class rows in their order: numbered from 1, the
// asset row's mark, code, quantity, purchase day and value, its equipment remark as the remark.
void TTCD003ExRule::writeEquipmentRows()
{
    // Removing the old rows first lets the same routine serve append and edit, and drops equipment
    // rows whose asset row is gone or has changed class.
    deleteEquipmentRows();
    TADODataSet& rows = Rows();
    const QString no = billNo();
    int rowNo = 0;
    for (rows.First(); !rows.Eof(); rows.Next()) {
        // MARK holds the text "true" or "false" that the form writes when an asset code is chosen.
        // Skipped rows do not use up a number: if rows 1 and 3 are equipment, they become
        // equipment rows 1 and 2.
        if (text(rows, "MARK").compare(u"true", Qt::CaseInsensitive) != 0) continue;
        const Variant mark = rows.FieldByName(QStringLiteral("RowMark")).Value();
        const TField* memo2 = rows.FindField(QStringLiteral("Memo2"));
        bills::execute(*Connection(),
                       QStringLiteral("INSERT INTO TCF002 (BlNo, RowNo, RowMark, BankrollEquipmentNo, PrdWithinNo, Num, InDt, ShiftToBlRowMark, "
                                      "Memo, ShiftToBlKindNo, ShiftToBlNo, Sum) VALUES (:BlNo, :RowNo, :RowMark, :Code, :Product, :Num, :InDt, "
                                      ":SourceMark, :Memo, :SourceKind, :SourceNo, :Sum)"),
                       {{QStringLiteral("BlNo"), no},
                        {QStringLiteral("RowNo"), ++rowNo},
                        {QStringLiteral("RowMark"), mark},
                        {QStringLiteral("Code"), rows.FieldByName(QStringLiteral("BankrollNo")).Value()},
                        {QStringLiteral("Product"), rows.FieldByName(QStringLiteral("PrdWithinNo")).Value()},
                        {QStringLiteral("Num"), rows.FieldByName(QStringLiteral("Num")).Value()},
                        {QStringLiteral("InDt"), rows.FieldByName(QStringLiteral("UsedMonth")).Value()},
                        {QStringLiteral("SourceMark"), mark},
                        {QStringLiteral("Memo"), memo2 ? memo2->Value() : Variant()},
                        {QStringLiteral("SourceKind"), Kind()},
                        {QStringLiteral("SourceNo"), no},
                        {QStringLiteral("Sum"), rows.FieldByName(QStringLiteral("PrimalValue")).Value()}});
    }
}

// The predicate tells the unit register which rows are equipment, by the same MARK test as
// writeEquipmentRows; change both together. The procedure runs after the sync and gets 0 for an
// append and 1 for an edit.
void TTCD003ExRule::syncUnits(bool appended)
{
    m_units.sync(*Connection(), billNo(), Rows(), appended,
                 [](const TDataSet& rows) { return text(rows, "MARK").compare(u"true", Qt::CaseInsensitive) == 0; });
    bills::callProcedure(*Connection(), QStringLiteral("RCD009_01"),
                         {{QStringLiteral("@BlNo"), billNo()}, {QStringLiteral("@OperationStyle"), appended ? 0 : 1}});
}

// The server check comes first, so a refusal raised there stops the delete before units,
// quantities or equipment rows are touched. The base step runs last, when the dependent records
// are gone.
void TTCD003ExRule::BeforeDeleteBill()
{
    queueCheck(2);
    m_units.trim(*Connection(), billNo(), -1, 0);
    // With no rows left the write-back only gives the stored quantities back.
    TADODataSet& rows = Rows();
    // Delete makes the following row the current one, so the loop has no Next; adding one would
    // skip every second row.
    for (rows.First(); !rows.Eof();) rows.Delete();
    writeBackRequisition();
    deleteEquipmentRows();
    TDescribedRule::BeforeDeleteBill();
}

} // namespace orvia::modules::assets
