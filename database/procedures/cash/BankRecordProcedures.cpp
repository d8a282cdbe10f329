/*
 * Works on the bank records in TCB013: turns them into bank receipts in TCB001, deletes them, runs
 * their balances on and gives them the party that holds their counterparty account number.
 * bankRecordProcedures ties four functions to procedure names and parameter lists; each function
 * reads its input from the call by parameter name and refuses by throwing EDatabaseError. The
 * loops change rows one after another and throw in the middle, so they rely on the transaction
 * around the call to undo what earlier passes wrote. Converting and registering answer through
 * @Result, and no function returns a cursor.
 */
#include "database/procedures/cash/BankRecordProcedures.h"

#include "database/procedures/ActingOperator.h"
#include "database/procedures/BillKindRight.h"
#include "database/procedures/Numbering.h"
#include "database/procedures/ProcedureSupport.h"
#include "database/procedures/cash/FundBillChecks.h"
#include "database/procedures/cash/ReconciliationProcedures.h"
#include "platform/core/BusinessClock.h"
#include "platform/core/Exceptions.h"

namespace orvia::procedures {

namespace {

// Serves as the object of the right checks, the series the numbers are drawn from and the kind
// written to both the receipt and its record, so the three have to stay the same value.
const QString BankReceipt = QStringLiteral("TCB001_2");
constexpr int AppendHandle = 201;
constexpr int DeleteHandle = 204;

// Gives the distinct IDs of @IDs in the order sent: "7, 3,7" becomes 7 and 3. Repeats have to go,
// because a second pass over one ID in buildReceipts would find the record taken by the first and
// answer an empty number for it. An empty list means no work, not an error, while one item that is
// not a number, even a lone space between commas, refuses the call.
std::vector<int64_t> ids(const ProcedureCall& call)
{
    std::vector<int64_t> out;
    for (const QString& item : textParam(call, "@IDs").split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const qlonglong id = item.trimmed().toLongLong(&ok);
        if (!ok) throw EDatabaseError(QStringLiteral("银行记录“%1”无效！").arg(item.trimmed()));
        if (std::find(out.begin(), out.end(), id) == out.end()) out.push_back(id);
    }
    return out;
}

// Blank text is stored as NULL, so an optional parameter left empty does not leave an empty string
// in the column.
Variant textOrNull(const QString& v) { return v.trimmed().isEmpty() ? Variant::null() : Variant(v.trimmed()); }

// Claims each record, draws a number, copies the record into TCB001 and then checks the stored
// receipt. For the IDs 12 and 15, with 15 already taken, @Result reads "12:" with the drawn number
// behind it, then ",15:".
std::unique_ptr<db::Cursor> buildReceipts(const ProcedureCall& call)
{
    // The first login goes on to the account check in fundBillRefusal; the second supplies the
    // handler number stored as the receipt's maker, which stays NULL when there is none.
    const std::optional<OperatorLogin> login = requireHandleOnKind(call, BankReceipt, AppendHandle);
    const std::optional<OperatorLogin> actor = requireClientLogin(call);
    ProcSql sql(call.connection());
    const QString maker = actor ? actor->handlerNo.trimmed() : QString();
    QStringList answer;
    for (const int64_t id : ids(call)) {
        // Taken only while it names no receipt: a record another client took meanwhile stays his.
        const int64_t taken = sql.execute(QStringLiteral("UPDATE TCB013 SET BlKindNo = ?, BlNo = ? WHERE ID = ? AND GathPayKindNo = '借' "
                                                         "AND COALESCE(BlNo, '') = ''"),
                                          {Variant(BankReceipt), Variant(QStringLiteral("#%1").arg(id)), Variant(id)});
        // No row changed can mean that the record is taken, that it is not a "借" record or that
        // the ID does not exist. The three are answered alike, with an empty number, and the loop
        // goes on.
        if (taken != 1) {
            answer << QStringLiteral("%1:").arg(id);
            continue;
        }
        // Numbered once it is ours, so a record skipped leaves no gap.
        const QString no = drawBillNumbers(call.connection(), BankReceipt, 1).value(0);
        sql.execute(QStringLiteral("UPDATE TCB013 SET BlNo = ? WHERE ID = ?"), {Variant(no), Variant(id)});
        // The values come from the record's own row inside the database. BankSquareSum fills both
        // SquareSum and ExteriorMoneySum, and the receipt starts as 'REA', the state a later
        // confirmation asks for.
        sql.execute(QStringLiteral("INSERT INTO TCB001 (GathBN, BlKindNo, BankCashMark, ComNo, AccountNo, SquareManTypeNo, SquareManNo, "
                                   "SquareManTempName, BankSquareNo, SquareDt, SquareSum, ExteriorMoneySum, GathPayTypeNo, OtherGathPayClsNo, "
                                   "MoneyGathPayTypeNo, Memo, BankShiftToMark, RecManNo, RecDt, BlProcStateNo, BlActStateNo) "
                                   "SELECT ?, ?, 1, ComNo, AccountNo, SquareManTypeNo, SquareManNo, SquareManTempName, BankSquareNo, BankSquareDt, "
                                   "BankSquareSum, BankSquareSum, ?, ?, ?, Brief, 1, ?, ?, 'REA', 'Active' FROM TCB013 WHERE ID = ?"),
                    {Variant(no), Variant(BankReceipt), textOrNull(textParam(call, "@GathPayTypeNo")), textOrNull(textParam(call, "@OtherGathPayClsNo")),
                     textOrNull(textParam(call, "@MoneyGathPayTypeNo")), textOrNull(maker), Variant(BusinessClock::now()), Variant(id)});
        // The check reads the bill from its table, so it can only run after the insert; 0 is its
        // mode for a new bill. A refusal gives up the whole call, including the receipts already
        // made for earlier IDs.
        if (const QString refusal = fundBillRefusal(sql, BankReceipt, no, 0, login); !refusal.isEmpty()) throw EDatabaseError(refusal);
        answer << QStringLiteral("%1:%2").arg(id).arg(no);
    }
    call.param(QStringLiteral("@Result")).value = Variant(answer.join(u','));
    return nullptr;
}

// Checks and deletes one record at a time, so when the third ID is refused the first two are
// already deleted and come back only with the rollback.
std::unique_ptr<db::Cursor> deleteRecords(const ProcedureCall& call)
{
    requireHandleOnKind(call, BankReceipt, DeleteHandle);
    ProcSql sql(call.connection());
    for (const int64_t id : ids(call)) {
        if (const QString refusal = bankRecordDeleteRefusal(sql, id); !refusal.isEmpty()) throw EDatabaseError(refusal);
        sql.execute(QStringLiteral("DELETE FROM TCB013 WHERE ID = ?"), {Variant(id)});
    }
    return nullptr;
}

std::unique_ptr<db::Cursor> runBalances(const ProcedureCall& call)
{
    requireHandleOnKind(call, BankReceipt, AppendHandle);
    ProcSql sql(call.connection());
    const QString account = textParam(call, "@AccountNo").trimmed();
    const Variant from = call.param(QStringLiteral("@FromDt")).value;
    if (account.isEmpty() || from.isNull()) throw EDatabaseError(QStringLiteral("请指定账户和起始时间！"));
    // The balance the account stood at before: the last record before the moment, by time and arrival.
    auto before = sql.open(QStringLiteral("SELECT Balance FROM TCB013 WHERE AccountNo = ? AND BankSquareDt < ? ORDER BY BankSquareDt DESC, ID DESC"),
                           {Variant(account), from});
    // An account with no earlier record, or whose last one has no balance, starts from zero.
    const Currency start = before->next() && !before->isNull(0) ? before->getCurrency(0) : Currency();
    before.reset();
    // The inner sum runs from @FromDt up to and including the row being updated, with the ID
    // deciding between equal times. From a start of 100, a "借" of 50 with ID 8 and a "贷" of 30
    // with ID 9 at the same moment get 150 and 120. Rows without a GathPayKindNo are neither
    // counted nor changed.
    sql.execute(QStringLiteral("UPDATE TCB013 SET Balance = ? + (SELECT SUM(CASE WHEN B.GathPayKindNo = '借' THEN B.BankSquareSum ELSE -B.BankSquareSum END) "
                               "FROM TCB013 B WHERE B.AccountNo = TCB013.AccountNo AND B.GathPayKindNo IS NOT NULL AND B.BankSquareDt >= ? "
                               "AND (B.BankSquareDt < TCB013.BankSquareDt OR (B.BankSquareDt = TCB013.BankSquareDt AND B.ID <= TCB013.ID))) "
                               "WHERE AccountNo = ? AND GathPayKindNo IS NOT NULL AND BankSquareDt >= ?"),
                {Variant(start), from, Variant(account), from});
    return nullptr;
}

// The counterparty account of a bank record registered for an outside unit,
// unless some party holds the number already, and every record naming that
// number given the party that holds it: one transaction.
std::unique_ptr<db::Cursor> registerAccount(const ProcedureCall& call)
{
    ProcSql sql(call.connection());
    const QString unit = textParam(call, "@CAUnitNo").trimmed(), bank = textParam(call, "@OpenAccountBankName").trimmed(),
                  number = textParam(call, "@Accounts").trimmed();
    if (unit.isEmpty()) throw EDatabaseError(QStringLiteral("往来单位不能为空！"));
    if (bank.isEmpty()) throw EDatabaseError(QStringLiteral("开户银行不能为空！"));
    if (number.isEmpty()) throw EDatabaseError(QStringLiteral("账号不能为空！"));
    // Searches the accounts of outside units and of employees together, the fixed first column
    // telling which side matched. It runs once to decide on the insert and again afterwards, so a
    // new account and an old one reach the update below by the same path.
    const auto holder = [&] {
        return sql.open(QStringLiteral("SELECT 'WLDW', CAUnitNo, AccountNo, OpenAccountBankName FROM TAC012 WHERE Accounts = ? UNION ALL "
                                       "SELECT 'YG', EmpNo, AccountNo, OpenAccountUnitName FROM TAC013 WHERE Accounts = ?"),
                        {Variant(number), Variant(number)});
    };
    bool existed = false;
    {
        // The block closes this cursor before the insert into the table it reads.
        auto found = holder();
        existed = found->next();
    }
    if (!existed) {
        // The right and the unit's existence matter only when an account is added. When the number
        // is held already, its holder is used, whatever unit the call named.
        requireHandleOnKind(call, QStringLiteral("TAC012"), AppendHandle);
        if (!sql.scalar(QStringLiteral("SELECT CAUnitNo FROM TAF071 WHERE CAUnitNo = ?"), {Variant(unit)}))
            throw EDatabaseError(QStringLiteral("往来单位%1不存在！").arg(unit));
        const QString account = QStringLiteral("WLDW%1").arg(drawCounter(call.connection(), QStringLiteral("inc|tac012")));
        const auto top = sql.scalar(QStringLiteral("SELECT MAX(AccountSn) FROM TAC012 WHERE CAUnitNo = ?"), {Variant(unit)});
        // Accounts are counted from 1 within their unit: with a highest AccountSn of 3 the new one
        // gets 4.
        const int sn = top && !top->isEmpty() ? top->toInt() + 1 : 1;
        sql.execute(QStringLiteral("INSERT INTO TAC012 (AccountNo, CAUnitNo, AccountSn, OpenAccountBankName, Accounts, Used) VALUES (?, ?, ?, ?, ?, ?)"),
                    {Variant(account), Variant(unit), Variant(sn), Variant(bank), Variant(number), textOrNull(textParam(call, "@Used"))});
    }
    auto found = holder();
    QString answer;
    if (found->next()) {
        const QString type = found->getString(0), party = found->getString(1).trimmed(), account = found->getString(2).trimmed();
        // Records naming the number are rewritten whatever party they carried before. The answer
        // is, for example, "0:WLDW:U1" after an insert for unit U1, or "1:YG:E7" when employee E7
        // held the number.
        sql.execute(QStringLiteral("UPDATE TCB013 SET SquareManTypeNo = ?, SquareManNo = ?, SquareManAccountNo = ? WHERE SquareManTempAccounts = ?"),
                    {Variant(type), Variant(party), Variant(account), Variant(number)});
        answer = QStringLiteral("%1:%2:%3").arg(existed ? QStringLiteral("1") : QStringLiteral("0"), type, party);
    }
    call.param(QStringLiteral("@Result")).value = Variant(answer);
    return nullptr;
}

} // namespace

// The functions look parameters up by these names at run time, so a name changed here has to
// change in the function too.
std::vector<ProcedureDefinition> bankRecordProcedures()
{
    std::vector<ProcedureDefinition> out;
    out.push_back({QStringLiteral("BuildBankReceipts;1"),
                   {returnValue(), input("@IDs", ftMemo), input("@GathPayTypeNo", ftWideString, 20), input("@OtherGathPayClsNo", ftWideString, 20),
                    input("@MoneyGathPayTypeNo", ftWideString, 20), output("@Result", ftMemo)},
                   buildReceipts});
    out.push_back({QStringLiteral("RegisterBankRecordAccount;1"),
                   {returnValue(), input("@CAUnitNo", ftWideString, 20), input("@OpenAccountBankName", ftWideString, 50), input("@Accounts", ftWideString, 50),
                    input("@Used", ftMemo), output("@Result", ftWideString, 100)},
                   registerAccount});
    out.push_back({QStringLiteral("DeleteBankRecords;1"), {returnValue(), input("@IDs", ftMemo)}, deleteRecords});
    out.push_back({QStringLiteral("RCB013_Bank;1"), {returnValue(), input("@AccountNo", ftWideString, 20), input("@FromDt", ftDateTime)}, runBalances});
    return out;
}

} // namespace orvia::procedures
