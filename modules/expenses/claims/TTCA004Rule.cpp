/*
 * Checks, saves and corrects expense claims, and calls the stored procedure that moves them
 * through their process. On a save, BeforeSave rounds the amounts and checks them against each
 * other, the post hooks rewrite the share and receipt rows, and AppendSave or EditSave then runs
 * the process. The two Adjust methods work on the stored claim instead, each inside its own
 * operation scope that is committed last. RunClaim and RunClaims start a process operation on
 * claims given by number. ApportionBase is the one definition of the amount to be shared, used by
 * checks and writes alike.
 */
#include "modules/expenses/claims/TTCA004Rule.h"

#include "framework/data/ado/TCustomADODataSet.h"
#include "modules/expenses/common/FieldValues.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/BillKindSettings.h"
#include "framework/data/checks/ClosedPeriods.h"
#include "framework/data/checks/RecordChecks.h"
#include "framework/data/datamodules/ConfigTexts.h"
#include "framework/data/datamodules/FunctionSwitches.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/data/checks/PostingChecks.h"
#include "framework/data/rights/TOperationScope.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"

#include <algorithm>

namespace orvia::modules::expenses {

namespace {

QString trimmed(const TDataSet& ds, const char* field) { return textOf(ds, field); }
Currency money(const TDataSet& ds, const char* field) { return moneyOf(ds, field); }

// The products the operator works in, for the approval levels of a claim the process puts in approval.
QString productCode()
{
    const TvqDM* dm = TvqDM::Instance();
    return dm ? dm->ProductNoList : QString();
}

// Rounds the amounts of the current row to the cent (half away from zero); the row is left in edit when one changed.
void roundToCents(TDataSet& rows, std::initializer_list<const char*> fields)
{
    for (const char* name : fields) {
        TField* f = rows.FindField(QString::fromLatin1(name));
        // Null and already rounded fields are passed over, so an unchanged row is not put in edit.
        // Example: 12.345 differs from its rounded 12.35, so the row goes into edit and takes
        // 12.35.
        if (!f || f->IsNull() || f->AsCurrency().rounded(2) == f->AsCurrency()) continue;
        if (rows.State() == dsBrowse) rows.Edit();
        f->SetValue(Variant(f->AsCurrency().rounded(2)));
    }
}

// The same over every row of the lines.
void roundRowsToCents(TDataSet* rows, const char* field)
{
    if (!rows || !rows->Active()) return;
    for (rows->First(); !rows->Eof(); rows->Next()) {
        roundToCents(*rows, {field});
        // A changed row is still in edit here and is posted before Next() moves on. The loop uses
        // the set's own cursor, which ends behind the last row.
        if (rows->State() != dsBrowse) rows->Post();
    }
}

// Keeps an empty text out of the tables: it is stored as NULL instead.
Variant textOrNull(const QString& text) { return text.isEmpty() ? Variant::null() : Variant(text); }

// Apportionment is in use (function 84).
const QString ApportionFunction = QStringLiteral("84");

} // namespace

const QString& TTCA004Rule::Kind()
{
    static const QString kind = QStringLiteral("TCA004");
    return kind;
}

// Registers the asset lines as a detail set over TCA009, tied to the claim by ChargeExpenseNo and
// ordered by RowNo. The pointer is kept as well, because BeforeSave rounds and checks these lines
// directly.
void TTCA004Rule::SetAssetLines(TADODataSet* lines)
{
    m_assets = lines;
    TDatasetInfo info;
    info.DataSet = lines;
    info.Kind = DatasetKind::Detail;
    info.TableName = QStringLiteral("TCA009");
    info.KeyField = QStringLiteral("ID");
    info.NumberField = QStringLiteral("ChargeExpenseNo");
    info.FieldList = QStringLiteral("ChargeExpenseNo,RowNo,RowMark,BankrollNo,Num,Sum,CfgMessage");
    info.SelectSQL = QStringLiteral("SELECT * FROM TCA009");
    info.OrderField = QStringLiteral("RowNo");
    AddDataSet(QStringLiteral("TCA009"), info);
}

// The amount that shares and asset lines must add up to. Example: 113.00 with 13.00 input tax
// gives 100.00; without tax the whole 113.00 is the base.
Currency TTCA004Rule::ApportionBase(const Currency& expenseSum, const Currency& stockTax)
{
    return stockTax == Currency() ? expenseSum : expenseSum - stockTax;
}

// Reads the sixth comma item of the query key: "1" keeps claims that have left "MAK", "2" those
// still in it. Any other value, or a key of five items or fewer, gives a condition that is true
// for every row.
QString TTCA004Rule::GetCustomCondition(const QString& periodList)
{
    const QStringList items = periodList.split(u',');
    if (items.size() > 5 && items[5].trimmed() == u"1") return QStringLiteral(" BlProcStateNo <> 'MAK' ");
    if (items.size() > 5 && items[5].trimmed() == u"2") return QStringLiteral(" BlProcStateNo = 'MAK' ");
    return QStringLiteral(" 1=1 ");
}

// Dereferences without a test, so the master set must be registered before any method that reaches
// it is called.
TADODataSet& TTCA004Rule::master() const { return *GetDatasetInfo(DatasetKind::Master)->DataSet; }

QString TTCA004Rule::number() const { return trimmed(master(), "ChargeExpenseNo"); }

QString TTCA004Rule::storedState() const
{
    // The stored state decides, not what the list showed.
    const TField* id = master().FindField(QStringLiteral("ID"));
    // A claim without an ID gives an empty state, as does one whose row is gone. Callers refuse on
    // it, since empty is neither "MAK" nor "UBD".
    if (!id || id->IsNull()) return {};
    auto row = bills::openRows(*Connection(), QStringLiteral("SELECT BlProcStateNo FROM TCA004 WHERE ID = :ID"), {{QStringLiteral("ID"), id->Value()}});
    return row->IsEmpty() ? QString() : row->Fields(0).AsString().trimmed();
}

void TTCA004Rule::refuseInClosedMonth(const QString& operation) const
{
    // A submitted claim of a month closed for expenses stays as it is.
    QString closed;
    if (checks::CheckBillChargeSettled(Kind(), number(), closed, Connection()))
        throw EDatabaseError(QStringLiteral("该单据的报账日期所在月份已进行支出结账，不能执行“%1”操作！").arg(operation));
}

// The order of steps matters: the state is settled first, then the amounts are rounded, and only
// then are sums derived and compared, so the checks see the figures that are going to be stored.
void TTCA004Rule::BeforeSave()
{
    TDescribedRule::BeforeSave();
    // A delete has its own state check in BeforeDeleteBill and needs no rounding or sums.
    if (SaveMode == SaveModes::Delete) return;
    TADODataSet& m = master();
    // Fields are assigned from here on, which needs the row in edit.
    if (m.State() == dsBrowse) m.Edit();
    // Where the claim stands in its process is the process's alone (the server refuses a client's write
    // of it, and the save does not write it): the process, queued behind the save, makes a new claim
    // "MAK" and moves it on.
    if (SaveMode == SaveModes::Modify) {
        // Only "MAK" and "UBD" may be modified. A "UBD" claim must also lie in a month still open
        // for expenses, while a "MAK" claim skips that test.
        const QString state = storedState();
        if (state != u"MAK" && state != u"UBD") throw EDatabaseError(QStringLiteral("当前记录不允许修改！"));
        if (state != u"MAK") refuseInClosedMonth(QStringLiteral("修改"));
    } else if (trimmed(m, "BlActStateNo").isEmpty()) {
        m.FieldByName(QStringLiteral("BlActStateNo")).SetValue(QStringLiteral("Active"));
    }
    // The two fields are kept in step: without a BudgetBlNo there is no ShiftToBlKindNo either.
    if (trimmed(m, "BudgetBlNo").isEmpty()) m.FieldByName(QStringLiteral("ShiftToBlKindNo")).SetValue(Variant::null());
    checks::CheckRequiredFields(m, QStringLiteral("BudgetSubjectNo,SquareManTypeNo,SquareManNo,ExpenseSum"));
    // Amounts are kept to the cent, as they are shown and paid.
    roundToCents(m, {"ExpenseSum", "StockTax"});
    roundRowsToCents(GetDatasetInfo(DatasetKind::Detail) ? GetDatasetInfo(DatasetKind::Detail)->DataSet : nullptr, "Sum1");
    // A bill type has one receipt line; its single receipts are kept behind it.
    if (const TDatasetInfo* lines = GetDatasetInfo(DatasetKind::Detail); lines && lines->DataSet && lines->DataSet->Active()) {
        TDataSet rows;
        rows.Clone(*lines->DataSet);
        QStringList types;
        for (rows.First(); !rows.Eof(); rows.Next()) {
            const QString type = trimmed(rows, "BillTypeNo");
            // Case is ignored, so "a1" and "A1" clash, and so do two lines that both lack a type.
            if (types.contains(type, Qt::CaseInsensitive)) throw EDatabaseError(QStringLiteral("票据类型“%1”已有一行票据明细，不能重复录入！").arg(type));
            types << type;
        }
    }
    // Shares and asset lines must be rounded before their totals are compared exactly below.
    // Example: three shares of 33.333 become 33.33 each and total 99.99, which a base of 100.00
    // refuses.
    roundRowsToCents(Apportionment, "ApportSum");
    roundRowsToCents(m_assets, "Sum");
    // Read only after roundToCents, so every figure derived from these two is in whole cents.
    const Currency sum = money(m, "ExpenseSum"), tax = money(m, "StockTax");
    if (sum == Currency()) throw EDatabaseError(QStringLiteral("金额不能为零"));
    // Exact currency: the amount without tax is the amount less the input tax, whatever was stored before.
    m.FieldByName(QStringLiteral("StockTax")).SetValue(Variant(tax));
    // Example: an ExpenseSum of 113.00 with a StockTax of 13.00 stores 100.00 here and 113.00 in
    // BillSum.
    m.FieldByName(QStringLiteral("UnTxSum")).SetValue(Variant(sum - tax));
    m.FieldByName(QStringLiteral("BillSum")).SetValue(Variant(sum));
    if (trimmed(m, "SquareManTypeNo") == u"GS" && trimmed(m, "SquareManNo") == trimmed(m, "ComNo")) throw EDatabaseError(GetPhrase(7037));
    checkApportionment();
    checkAssetLines();
}

void TTCA004Rule::checkAssetLines()
{
    if (!m_assets || !m_assets->Active() || m_assets->IsEmpty()) return;
    TDataSet rows;
    rows.Clone(*m_assets);
    Currency total;
    for (rows.First(); !rows.Eof(); rows.Next()) {
        // A unit price is the amount over the quantity: no quantity, no price.
        const TField& num = rows.FieldByName(QStringLiteral("Num"));
        if (num.IsNull() || num.AsFloat() <= 0) throw EDatabaseError(QStringLiteral("报销明细录入数量必须大于零!"));
        if (money(rows, "Sum") < Currency()) throw EDatabaseError(QStringLiteral("报销明细录入金额不能为负数!"));
        if (trimmed(rows, "BankrollNo").isEmpty()) throw EDatabaseError(QStringLiteral("报销明细的资产设备不能为空!"));
        total = total + money(rows, "Sum");
    }
    TADODataSet& m = master();
    auto kind = bills::openRows(*Connection(), QStringLiteral("SELECT PayoutType FROM TAC001 WHERE ChargeSubjectNo = :S"),
                                {{QStringLiteral("S"), Variant(trimmed(m, "BudgetSubjectNo"))}});
    // Lines that all carry a zero amount are accepted for a subject whose PayoutType is "ZCZC".
    // For another subject, or one that is not found, a zero total goes on to the comparison.
    if (total == Currency() && !kind->IsEmpty() && kind->Fields(0).AsString().trimmed() == u"ZCZC") return;
    const Currency tax = money(m, "StockTax");
    if (total != ApportionBase(money(m, "ExpenseSum"), tax))
        throw EDatabaseError(tax == Currency() ? QStringLiteral("报销明细录入金额与报销金额不相等!") : QStringLiteral("报销明细录入金额与未税金额不相等!"));
}

// The shares must name different employees and add up exactly to ApportionBase. How strict the
// check is depends on function 84: when it is in use, having no shares is refused; when it is not,
// the claim passes and writeApportionment supplies the single share.
void TTCA004Rule::checkApportionment()
{
    TADODataSet& m = master();
    // An asset payout is not shared: its shares go.
    if (trimmed(m, "PayoutType") == u"1" || m.FieldByName(QStringLiteral("PayoutType")).AsBoolean()) return;
    if (!Apportionment || !Apportionment->Active() || Apportionment->IsEmpty()) {
        // Without apportionment in use the claim's one share is its own department and employee (written with the save).
        if (IsFunctionInUse(ApportionFunction, Connection())) throw EDatabaseError(GetPhrase(7036));
        return;
    }
    TDataSet rows;
    rows.Clone(*Apportionment);
    Currency total;
    QStringList employees;
    for (rows.First(); !rows.Eof(); rows.Next()) {
        const QString emp = trimmed(rows, "EmpNo");
        // The value "-1" counts as no employee, just like an empty one.
        if (emp.isEmpty() || emp == u"-1") throw EDatabaseError(GetPhrase(7038));
        if (employees.contains(emp, Qt::CaseInsensitive)) throw EDatabaseError(GetPhrase(7111));
        employees << emp;
        total = total + money(rows, "ApportSum");
    }
    // The loop above demands an employee on each row in either case; department, scale and amount
    // are covered only while apportionment is in use.
    if (IsFunctionInUse(ApportionFunction, Connection()))
        checks::CheckFieldsNotEmpty(rows, QStringLiteral("DeptNo,EmpNo,ApportScale,ApportSum"));
    const Currency tax = money(m, "StockTax");
    // Example: with a base of 100.00, shares of 60.00 and 40.00 pass, while 60.00 and 39.99 are
    // refused. The message speaks of the untaxed amount when tax was taken off.
    if (total != ApportionBase(money(m, "ExpenseSum"), tax))
        throw EDatabaseError(tax == Currency() ? QStringLiteral("分摊金额与报销金额不一致") : QStringLiteral("分摊金额与未税金额不一致"));
    // Matters when the input tax equals the whole amount: the base is then zero, and zero shares
    // have passed the comparison above.
    if (total == Currency()) throw EDatabaseError(QStringLiteral("金额不能为零"));
}

// Replaces the claim's share rows as a whole: the old ones are deleted first, then the current set
// is written, so repeated saves do not pile up rows. An asset payout stops after the delete and
// keeps no shares.
void TTCA004Rule::writeApportionment()
{
    TADOConnection& conn = *Connection();
    TADODataSet& m = master();
    const QString no = number();
    bills::execute(conn, QStringLiteral("UPDATE TCA004 SET BlNo = ChargeExpenseNo WHERE ChargeExpenseNo = :No"), {{QStringLiteral("No"), Variant(no)}});
    bills::execute(conn, QStringLiteral("DELETE FROM TCA006 WHERE ChargeExpenseNo = :No"), {{QStringLiteral("No"), Variant(no)}});
    if (trimmed(m, "PayoutType") == u"1" || m.FieldByName(QStringLiteral("PayoutType")).AsBoolean()) return;
    const QString insert = QStringLiteral("INSERT INTO TCA006 (ChargeExpenseNo, RowNo, RowMark, DeptNo, EmpNo, ApportScale, ApportSum) "
                                          "VALUES (:No, :Row, :Row2, :Dept, :Emp, :Scale, :Sum)");
    // Writes one share. RowNo and RowMark take the same number, and an empty department or
    // employee becomes NULL.
    auto write = [&](int row, const QString& dept, const QString& emp, const Variant& scale, const Currency& sum) {
        bills::execute(conn, insert,
                       {{QStringLiteral("No"), Variant(no)}, {QStringLiteral("Row"), Variant(row)}, {QStringLiteral("Row2"), Variant(row)},
                        {QStringLiteral("Dept"), textOrNull(dept)}, {QStringLiteral("Emp"), textOrNull(emp)},
                        {QStringLiteral("Scale"), scale}, {QStringLiteral("Sum"), Variant(sum)}});
    };
    if (!Apportionment || !Apportionment->Active() || Apportionment->IsEmpty()) {
        // With no shares entered, one row carries the whole base at 100 percent. Example: 113.00
        // with 13.00 tax writes row 1 with scale 100 and sum 100.00.
        write(1, trimmed(m, "DeptNo"), trimmed(m, "EmpNo"), Variant(100), ApportionBase(money(m, "ExpenseSum"), money(m, "StockTax")));
        return;
    }
    TDataSet rows;
    rows.Clone(*Apportionment);
    // Rows are numbered afresh from 1 in reading order, whatever number they held before.
    int row = 0;
    for (rows.First(); !rows.Eof(); rows.Next()) {
        const TField& scale = rows.FieldByName(QStringLiteral("ApportScale"));
        write(++row, trimmed(rows, "DeptNo"), trimmed(rows, "EmpNo"), scale.IsNull() ? Variant::null() : scale.Value(), money(rows, "ApportSum"));
    }
}

// Rewrites the single receipts behind the claim's lines: stored rows are deleted, then the entered
// ones whose type has a line are inserted. When the set is absent, closed or empty the claim is
// left with none.
void TTCA004Rule::writeReceiptDetails()
{
    TADOConnection& conn = *Connection();
    TADODataSet& m = master();
    const QString no = number();
    bills::execute(conn, QStringLiteral("DELETE FROM TCA026 WHERE ChargeExpenseNo = :No"), {{QStringLiteral("No"), Variant(no)}});
    if (!ReceiptDetails || !ReceiptDetails->Active() || ReceiptDetails->IsEmpty()) return;
    // A row still being entered is posted first, so that the loop below takes it in.
    if (ReceiptDetails->State() == dsEdit || ReceiptDetails->State() == dsInsert) ReceiptDetails->Post();
    QStringList types;
    if (const TDatasetInfo* lines = GetDatasetInfo(DatasetKind::Detail); lines && lines->DataSet && lines->DataSet->Active()) {
        TDataSet rows;
        rows.Clone(*lines->DataSet);
        for (rows.First(); !rows.Eof(); rows.Next()) types << trimmed(rows, "BillTypeNo");
    }
    const QString home = GetSysCfgText(QStringLiteral("BWB"), Connection()).trimmed();
    // TravelPathNo and DayNum are stored only for a claim with a TravelNo; otherwise the path is
    // NULL and the days are 0.
    const bool travel = !trimmed(m, "TravelNo").isEmpty();
    TDataSet rows;
    rows.Clone(*ReceiptDetails);
    for (rows.First(); !rows.Eof(); rows.Next()) {
        const QString type = trimmed(rows, "BillTypeNo");
        // A receipt whose type has no line is not written. With no open line set the list of types
        // is empty, so no receipt is.
        if (!types.contains(type, Qt::CaseInsensitive)) continue;
        // A currency on the receipt marks it as foreign, and its own date, foreign amount and rate
        // are stored. Without one the row takes the "BWB" setting as currency, the claim's pDt as
        // date and a rate of 1. Example: such a receipt of 80.00 is stored with 80.00 in both Sum
        // and ExteriorMoneySum.
        const bool foreign = !trimmed(rows, "MoneyKindNo").isEmpty();
        const Currency sum = money(rows, "Sum").rounded(2);
        const TField& day = rows.FieldByName(QStringLiteral("DayNum"));
        bills::execute(conn,
                       QStringLiteral("INSERT INTO TCA026 (ChargeExpenseNo, BillTypeNo, Pages, Sum, MoneyKindNo, BillDt, ExteriorMoneySum, ExchangeRate, "
                                      "TravelPathNo, DayNum, IfOverStandard, Memo) VALUES (:No, :Type, :Pages, :Sum, :Kind, :Dt, :Ext, :Rate, :Path, "
                                      ":Days, 0, :Memo)"),
                       {{QStringLiteral("No"), Variant(no)},
                        {QStringLiteral("Type"), Variant(type)},
                        {QStringLiteral("Pages"), Variant(rows.FieldByName(QStringLiteral("Pages")).AsInteger())},
                        {QStringLiteral("Sum"), Variant(sum)},
                        {QStringLiteral("Kind"), textOrNull(foreign ? trimmed(rows, "MoneyKindNo") : home)},
                        {QStringLiteral("Dt"), foreign ? rows.FieldByName(QStringLiteral("BillDt")).Value() : m.FieldByName(QStringLiteral("pDt")).Value()},
                        {QStringLiteral("Ext"), foreign ? Variant(money(rows, "ExteriorMoneySum")) : Variant(sum)},
                        {QStringLiteral("Rate"), foreign ? rows.FieldByName(QStringLiteral("ExchangeRate")).Value() : Variant(1.0)},
                        {QStringLiteral("Path"), travel ? textOrNull(trimmed(rows, "TravelPathNo")) : Variant::null()},
                        {QStringLiteral("Days"), travel && !day.IsNull() ? Variant(day.AsFloat()) : Variant(0.0)},
                        {QStringLiteral("Memo"), textOrNull(trimmed(rows, "Memo"))}});
    }
}

// Runs the claim procedure for the claim being saved. SubmitFlag picks Submit over Save, and
// @FromSave is 1 here where RunClaim sends 0.
void TTCA004Rule::process()
{
    bills::callProcedure(*Connection(), QStringLiteral("ProcessClaim;1"),
                         {{QStringLiteral("@Operation"), Variant(SubmitFlag ? ClaimOperations::Submit : ClaimOperations::Save)},
                          {QStringLiteral("@ClaimNo"), Variant(number())},
                          {QStringLiteral("@FromSave"), Variant(1)},
                          {QStringLiteral("@PrdNo"), Variant(productCode())}});
}

// The base class goes first; the share and receipt rows that refer to the claim by its number
// follow.
void TTCA004Rule::AfterAppendPost()
{
    TDescribedRule::AfterAppendPost();
    writeApportionment();
    writeReceiptDetails();
}

// The same two writers serve an edit, because each deletes the claim's old rows before inserting.
void TTCA004Rule::AfterEditPost()
{
    TDescribedRule::AfterEditPost();
    writeApportionment();
    writeReceiptDetails();
}

// The process follows the save's own steps, which leave a claim's approval
// steps built but none in turn: a claim it puts in approval has them afresh.
void TTCA004Rule::AppendSave()
{
    TDescribedRule::AppendSave();
    process();
}

// Keeps the order of AppendSave: the base save first, then the process.
void TTCA004Rule::EditSave()
{
    TDescribedRule::EditSave();
    process();
}

// Follows the state rule of a modification: "MAK" may go, "UBD" only while its month is open, and
// any other state is refused, as is a claim no longer stored. Shares and receipts are deleted
// before the base class goes on, while the master row still gives the number.
void TTCA004Rule::BeforeDeleteBill()
{
    const QString state = storedState();
    if (state != u"MAK" && state != u"UBD") throw EDatabaseError(QStringLiteral("当前记录不允许删除！"));
    if (state != u"MAK") refuseInClosedMonth(QStringLiteral("删除"));
    // A table name cannot be bound as a parameter, so it is put into the text from this fixed
    // list; the claim number is bound.
    for (const char* table : {"TCA006", "TCA026"})
        bills::execute(*Connection(), QStringLiteral("DELETE FROM %1 WHERE ChargeExpenseNo = :No").arg(QLatin1String(table)),
                       {{QStringLiteral("No"), Variant(number())}});
    TDescribedRule::BeforeDeleteBill();
}

// What a correction needs from the stored claim. happened holds pDt, reported holds
// RenderAccountDt, and base already has the input tax taken off, so shares are compared with it
// directly.
struct TTCA004Rule::StoredClaim {
    QString no;
    Variant happened, reported;
    Currency base;
    bool asset = false;
};

// The claim as stored, once it may be corrected: dated, after the set's business closing, neither posted
// nor in a month closed for expenses, and the correction given its reason.
TTCA004Rule::StoredClaim TTCA004Rule::adjustable(const QString& claimNo, const QString& remark) const
{
    auto row = bills::openRows(*Connection(),
                               QStringLiteral("SELECT ChargeExpenseNo, pDt, RenderAccountDt, ExpenseSum, StockTax, PayoutType FROM TCA004 "
                                              "WHERE ChargeExpenseNo = :No"),
                               {{QStringLiteral("No"), Variant(claimNo.trimmed())}});
    if (row->IsEmpty()) throw EDatabaseError(QStringLiteral("报销单%1不存在！").arg(claimNo));
    // The values are positional and must follow the field order of StoredClaim. The number is
    // taken from the row, so later statements use it as stored and not as the caller typed it.
    StoredClaim claim{trimmed(*row, "ChargeExpenseNo"), row->FieldByName(QStringLiteral("pDt")).Value(),
                      row->FieldByName(QStringLiteral("RenderAccountDt")).Value(),
                      ApportionBase(money(*row, "ExpenseSum"), money(*row, "StockTax")), row->FieldByName(QStringLiteral("PayoutType")).AsBoolean()};
    if (claim.happened.isEmpty()) throw EDatabaseError(QStringLiteral("原发生日期不能为空。"));
    // This refusal is an EAbort with an empty text, unlike the others here, which carry their
    // reason.
    if (!checks::CheckDateAfterCheckout(claim.happened.toDateTime(), Connection())) throw EAbort(QString());
    if (remark.trimmed().isEmpty()) throw EDatabaseError(GetPhrase(7112));
    if (!checks::PostedBills(Kind(), {claim.no}, Connection()).isEmpty()) throw EDatabaseError(QStringLiteral("该单据已出账，不能调整！"));
    QString closed;
    if (checks::CheckBillChargeSettled(Kind(), claim.no, closed, Connection()))
        throw EDatabaseError(QStringLiteral("该单据的报账日期所在月份已进行支出结账，不能调整！"));
    return claim;
}

// Both corrections call this inside their operation scope, just before the commit, so that the
// reason is kept together with the change.
void TTCA004Rule::keepRemark(const QString& claimNo, const QString& remark)
{
    // The server takes the remark's author and time.
    bills::callProcedure(*Connection(), QStringLiteral("SaveBillRemark;1"),
                         {{QStringLiteral("@Mode"), Variant(0)}, {QStringLiteral("@ID"), Variant::null()}, {QStringLiteral("@BlKindNo"), Variant(Kind())},
                          {QStringLiteral("@BlNo"), Variant(claimNo)}, {QStringLiteral("@Memo"), Variant(remark.trimmed())}});
}

// Replaces the stored shares of a claim. All rows are read and checked before the first DELETE,
// and commit() is reached only once the shares and the remark are written; a refusal leaves by
// exception before that.
void TTCA004Rule::AdjustApportionment(const QString& claimNo, TDataSet& shares, const QString& remark)
{
    // Posts a row still being entered, so that the clone read below includes it.
    if (shares.State() == dsEdit || shares.State() == dsInsert) shares.Post();
    TOperationScope scope(*Connection(), TOperation::OfBill(Kind(), 203, {claimNo.trimmed()}, GetBillNoField()));
    const StoredClaim claim = adjustable(claimNo, remark);
    if (claim.asset) throw EDatabaseError(QStringLiteral("资产支出的报销单没有费用分摊！"));
    struct Share {
        QString dept, emp;
        Variant scale;
        Currency sum;
    };
    std::vector<Share> kept;
    Currency total;
    TDataSet rows;
    rows.Clone(shares);
    for (rows.First(); !rows.Eof(); rows.Next()) {
        Share share{trimmed(rows, "DeptNo"), trimmed(rows, "EmpNo"), rows.FieldByName(QStringLiteral("ApportScale")).Value(), money(rows, "ApportSum").rounded(2)};
        total = total + share.sum;
        // Only a wholly blank row is ignored; one with just an amount, a department or an employee
        // goes on and must be complete. Rounding comes first, so 0.004 with no department and no
        // employee counts as blank. The total is unaffected, since a skipped row adds zero.
        if (share.sum == Currency() && share.dept.isEmpty() && share.emp.isEmpty()) continue;
        if (share.dept.isEmpty()) throw EDatabaseError(QStringLiteral("费用分摊的部门不能为空！"));
        if (share.emp.isEmpty() || share.emp == u"-1") throw EDatabaseError(GetPhrase(7038));
        if (std::any_of(kept.begin(), kept.end(), [&](const Share& k) { return k.emp.compare(share.emp, Qt::CaseInsensitive) == 0; }))
            throw EDatabaseError(GetPhrase(7111));
        // A missing scale is worked out as a percentage of the base: 250.00 of 1000.00 gives 25. A
        // zero base gives 0, which avoids the division.
        if (share.scale.isEmpty()) share.scale = Variant(claim.base == Currency() ? 0.0 : share.sum.toDouble() * 100.0 / claim.base.toDouble());
        kept.push_back(share);
    }
    // The same base as the save's: the amount without tax when the claim has input tax.
    if (total > claim.base) throw EDatabaseError(GetPhrase(7113));
    // Too much and too little have separate phrases: against a base of 100.00, a total of 100.01
    // raises 7113 and 99.99 raises 7114.
    if (total < claim.base) throw EDatabaseError(GetPhrase(7114));
    // The total equals the base by now, so an empty list gets this far only when the base is zero.
    if (kept.empty()) throw EDatabaseError(GetPhrase(7115));
    TADOConnection& conn = *Connection();
    bills::execute(conn, QStringLiteral("DELETE FROM TCA006 WHERE ChargeExpenseNo = :No"), {{QStringLiteral("No"), Variant(claim.no)}});
    int row = 0;
    for (const Share& share : kept) {
        // Counts kept rows only, so skipped blank rows leave no gap in the numbering.
        ++row;
        bills::execute(conn,
                       QStringLiteral("INSERT INTO TCA006 (ChargeExpenseNo, RowNo, RowMark, DeptNo, EmpNo, ApportScale, ApportSum) "
                                      "VALUES (:No, :Row, :Row2, :Dept, :Emp, :Scale, :Sum)"),
                       {{QStringLiteral("No"), Variant(claim.no)}, {QStringLiteral("Row"), Variant(row)}, {QStringLiteral("Row2"), Variant(row)},
                        {QStringLiteral("Dept"), Variant(share.dept)}, {QStringLiteral("Emp"), Variant(share.emp)},
                        {QStringLiteral("Scale"), share.scale}, {QStringLiteral("Sum"), Variant(share.sum)}});
    }
    keepRemark(claim.no, remark);
    scope.commit();
}

// Changes pDt of a stored claim under the same conditions as a change of shares. adjustable()
// tests the date the claim has now; the new day is tested separately below.
void TTCA004Rule::AdjustOccurrenceDate(const QString& claimNo, const Variant& day, const QString& remark)
{
    TOperationScope scope(*Connection(), TOperation::OfBill(Kind(), 203, {claimNo.trimmed()}, GetBillNoField()));
    if (day.isEmpty()) throw EDatabaseError(QStringLiteral("发生日期不能为空。"));
    const StoredClaim claim = adjustable(claimNo, remark);
    const DateTime happened = day.toDateTime();
    // The new day must also pass the checkout test, or a claim could be moved back into a closed
    // period.
    if (!checks::CheckDateAfterCheckout(happened, Connection())) throw EAbort(QString());
    // Compared by day, without the time: a claim reported at 08:00 may have occurred at 17:00 of
    // that same day. A claim with no RenderAccountDt skips this test.
    if (!claim.reported.isEmpty() && claim.reported.toDateTime().datePart() < happened.datePart()) throw EDatabaseError(GetPhrase(7631));
    // Only the date is stored; a time given with the day is dropped.
    bills::execute(*Connection(), QStringLiteral("UPDATE TCA004 SET pDt = :Day WHERE ChargeExpenseNo = :No"),
                   {{QStringLiteral("Day"), Variant(DateTime::fromQDate(happened.toQDateTime().date()))}, {QStringLiteral("No"), Variant(claim.no)}});
    keepRemark(claim.no, remark);
    scope.commit();
}

// Runs one process operation on a claim and returns the procedure's @Message, trimmed. RunClaims
// reads an empty text as success and any other as the reason the claim was held.
QString TTCA004Rule::RunClaim(int operation, const QString& claimNo)
{
    auto proc = bills::callProcedure(*Connection(), QStringLiteral("ProcessClaim;1"),
                                     {{QStringLiteral("@Operation"), Variant(operation)},
                                      {QStringLiteral("@ClaimNo"), Variant(claimNo.trimmed())},
                                      {QStringLiteral("@FromSave"), Variant(0)},
                                      {QStringLiteral("@PrdNo"), Variant(productCode())}});
    const Variant message = proc->Parameters().ParamByName(QStringLiteral("@Message")).Value;
    return message.isEmpty() || message.isNull() ? QString() : message.toString().trimmed();
}

// Reads the state of one control. "YS" looks at handles "3713" and "3715"; any other value passes
// "3711" twice, simply to fill both placeholders.
TTCA004Rule::ClaimControl TTCA004Rule::ReadClaimControl(const QString& control) const
{
    ClaimControl out;
    const bool budget = control == u"YS";
    // Off while the process actions it governs are stopped for the claims' object.
    auto stopped = bills::openRows(*Connection(),
                                   QStringLiteral("SELECT COUNT(*) FROM TAS088 S INNER JOIN TAS030 K ON K.ObjectNo = S.ObjectNo "
                                                  "WHERE K.BlKindNo = :Kind AND S.HandleNo IN (:H1, :H2)"),
                                   {{QStringLiteral("Kind"), Variant(Kind())},
                                    {QStringLiteral("H1"), Variant(budget ? QStringLiteral("3713") : QStringLiteral("3711"))},
                                    {QStringLiteral("H2"), Variant(budget ? QStringLiteral("3715") : QStringLiteral("3711"))}});
    // For "YS" a count of 1 still reads as enabled (1 < 2) and a count of 2 does not. For the
    // others a single stop is enough, since 1 < 1 is false.
    out.enabled = stopped->Fields(0).AsInteger() < (budget ? 2 : 1);
    // Only the text "0" gives style 0; anything else, an empty text included, reads as 1.
    out.style = GetSysCfgText(budget ? QStringLiteral("TCA004_YS") : QStringLiteral("TCA004_CL"), Connection()).trimmed() == u"0" ? 0 : 1;
    return out;
}

void TTCA004Rule::SetClaimControl(const QString& control, bool enabled, int style)
{
    const TvqDM* dm = TvqDM::Instance();
    // The product list goes out without its apostrophes, so "'A','B'" is sent as "A,B". It is
    // copied first because remove() changes a string in place, and the data module must keep its
    // own list.
    bills::callProcedure(*Connection(), QStringLiteral("SetClaimControl;1"),
                         {{QStringLiteral("@Control"), Variant(control)},
                          {QStringLiteral("@Enabled"), Variant(enabled ? 1 : 0)},
                          {QStringLiteral("@Style"), Variant(style)},
                          {QStringLiteral("@PrdNo"), Variant(dm ? QString(dm->ProductNoList).remove(u'\'') : QString())}});
}

// Runs the claims one by one, so a failure does not stop those after it. The result is true once
// at least one succeeded. Blank numbers are passed over, so a list of blanks alone gives false and
// an empty message.
bool TTCA004Rule::RunClaims(int operation, const QStringList& claimNos, QString& message)
{
    QStringList done, notes;
    for (const QString& no : claimNos) {
        if (no.trimmed().isEmpty()) continue;
        try {
            const QString held = RunClaim(operation, no);
            // A text from RunClaim holds the claim back just as an exception does; both end up as
            // a note behind the claim's number.
            if (held.isEmpty()) done << no.trimmed();
            else notes << no.trimmed() + QStringLiteral("：") + held;
        } catch (const std::exception& e) {
            notes << no.trimmed() + QStringLiteral("：") + QString::fromUtf8(e.what());
        }
    }
    QStringList lines;
    // Example: three claims of which one is held give "2个单据操作成功！" followed by a line for the held
    // one. The plain success text is used when a single number was passed.
    if (!done.isEmpty()) lines << (claimNos.size() == 1 ? QStringLiteral("操作成功！") : QStringLiteral("%1个单据操作成功！").arg(done.size()));
    lines << notes;
    message = lines.join(QStringLiteral("\r\n"));
    return !done.isEmpty();
}

} // namespace orvia::modules::expenses
