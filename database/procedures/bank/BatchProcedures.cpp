/*
 * Five procedures carry a payment batch through saving, file stamping, submission, the bank's
 * answers and deletion. Each takes the batch kind first, checks the operator's right on that kind,
 * then works on TCB011, which holds the batch, and TCB012, which holds its payments and transfers.
 * PaymentState in TCB012 ties the steps together: markSubmitted fills it, storeStates changes only
 * rows where it is filled, and deleteBatch refuses once it is. An expense batch differs from the
 * others in that its bills are merged into one new payment, which becomes its only row.
 */
#include "database/procedures/bank/BatchProcedures.h"

#include "database/procedures/ActingOperator.h"
#include "database/procedures/BillKindRight.h"
#include "database/procedures/Numbering.h"
#include "database/procedures/ProcedureSupport.h"
#include "platform/core/BusinessClock.h"
#include "platform/core/Currency.h"
#include "platform/core/Exceptions.h"

namespace orvia::procedures {

namespace {

// The three batch kinds that batchKind accepts. They decide which bills may join, whether bills
// are merged, and which rows of TCB011 and TCB012 a call can touch, because the kind is part of
// each lookup key.
const QString SupplierBatch = QStringLiteral("TCB011");
const QString ExpenseBatch = QStringLiteral("TCB011_2");
const QString WageBatch = QStringLiteral("TCB011_2Wage");
// The two bill kinds a batch can hold: payments live in TCB002 under PayBN, transfers in TCB007
// under ConvAccountBlNo.
const QString BankPayment = QStringLiteral("TCB002_2");
const QString BankTransfer = QStringLiteral("TCB007_2");
// Handles passed to requireHandleOnKind together with the batch kind, so a right on one kind of
// batch gives none on another.
constexpr int AppendHandle = 201;
constexpr int DeleteHandle = 204;
constexpr int SubmitHandle = 3850;
constexpr int StateQueryHandle = 3851;
constexpr int FileHandle = 3852;

// Marked noreturn so that a caller can end a branch with it and carry on as if the condition held.
[[noreturn]] void refuse(const QString& text) { throw EDatabaseError(text); }

// Blank text becomes a database null and other text is stored trimmed: "  " gives null, " A1 "
// gives "A1".
Variant textOrNull(const QString& v) { return v.trimmed().isEmpty() ? Variant::null() : Variant(v.trimmed()); }

// The kind comes from the client, so it is matched against the three known kinds before it reaches
// a right check or a statement.
QString batchKind(const ProcedureCall& call)
{
    const QString kind = textParam(call, "@BlKindNo").trimmed();
    if (kind != SupplierBatch && kind != ExpenseBatch && kind != WageBatch) refuse(QStringLiteral("付款批次种类“%1”无效！").arg(kind));
    return kind;
}

struct BillRef {
    QString kind;
    QString no;
};

// "TCB002_2:YFK001,TCB007_2:ZZ001": each bill once, in the order given.
std::vector<BillRef> billsOf(const ProcedureCall& call, const QString& batch)
{
    std::vector<BillRef> out;
    for (const QString& item : textParam(call, "@Bills").split(u',', Qt::SkipEmptyParts)) {
        // An item without a colon is taken as a bank payment: for "YFK001" the index is -1, so
        // mid(0) keeps the whole text as the number.
        const qsizetype colon = item.indexOf(u':');
        BillRef ref{colon < 0 ? BankPayment : item.left(colon).trimmed(), item.mid(colon + 1).trimmed()};
        if (ref.no.isEmpty()) continue;
        // Transfers are accepted in supplier batches only. mergePayments depends on this, since it
        // looks up each bill of an expense batch in TCB002.
        const bool allowed = ref.kind == BankPayment || (ref.kind == BankTransfer && batch == SupplierBatch);
        if (!allowed) refuse(QStringLiteral("单据“%1”不能加入付款批次！").arg(ref.no));
        // A repeated bill must be dropped here: requireClaimable would pass it twice, as neither
        // copy is claimed yet, and the second claim or merge update would then refuse the whole
        // batch.
        if (std::none_of(out.begin(), out.end(), [&](const BillRef& r) { return r.kind == ref.kind && r.no == ref.no; }))
            out.push_back(ref);
    }
    // Counted after duplicates are dropped, so one payment listed twice still passes as one.
    if (batch == WageBatch && out.size() > 1) refuse(QStringLiteral("工资批次只能包含一张付款单！"));
    return out;
}

// A bill may join a batch only while it waits for its payment ("REA"), is
// not merged into another and is in no batch yet.
void requireClaimable(ProcSql& sql, const BillRef& bill)
{
    const bool payment = bill.kind == BankPayment;
    // The transfer query returns NULL in the second column, so the merge test below serves both
    // tables and never holds for a transfer.
    auto row = sql.open(payment ? QStringLiteral("SELECT BlProcStateNo, UniteSplitMark FROM TCB002 WHERE PayBN = ? AND BlKindNo = ?")
                                : QStringLiteral("SELECT BlProcStateNo, NULL FROM TCB007 WHERE ConvAccountBlNo = ? AND BlKindNo = ?"),
                        {Variant(bill.no), Variant(bill.kind)});
    if (!row->next()) refuse(QStringLiteral("单据“%1”不存在！").arg(bill.no));
    // A null state reads as empty text and is refused like any state other than "REA".
    const QString state = row->isNull(0) ? QString() : row->getString(0).trimmed();
    const bool merged = !row->isNull(1) && row->getString(1).trimmed() == u"T";
    if (state != u"REA" || merged) refuse(QStringLiteral("单据“%1”不是待付款的单据，不能加入付款批次！").arg(bill.no));
    // This lookup lets the refusal name the batch that holds the bill. It cannot stop two clients
    // at the same moment; the insert in claim does that.
    auto in = sql.open(QStringLiteral("SELECT PayBatch FROM TCB012 WHERE PayBlKindNo = ? AND PayBN = ?"), {Variant(bill.kind), Variant(bill.no)});
    if (in->next()) refuse(QStringLiteral("单据“%1”已在付款批次“%2”中！").arg(bill.no, in->getString(0).trimmed()));
}

// Adds one payment or transfer to the batch. PaymentState is not set here, and an empty one is
// what marks the row as not yet submitted.
void claim(ProcSql& sql, const QString& batchKind, const QString& batch, const BillRef& bill)
{
    try {
        sql.execute(QStringLiteral("INSERT INTO TCB012 (BlKindNo, PayBatch, PayBN, PayBlKindNo) VALUES (?, ?, ?, ?)"),
                    {Variant(batchKind), Variant(batch), Variant(bill.no), Variant(bill.kind)});
    } catch (const EDatabaseError&) {
        // Another batch claimed it after the look above: its unique key refuses the second.
        refuse(QStringLiteral("单据“%1”已在其他付款批次中！").arg(bill.no));
    }
}

// The expense batch pays its bills by one new bank payment to the chosen
// payee: the bills are marked paid by it ("END", merged into its number).
// The merged payment is the bank batch's own (NetBankUniteMark): the
// payments' own "取消合并" leaves it alone.
QString mergePayments(ProcSql& sql, const std::vector<BillRef>& bills, const QString& payee, const QString& maker)
{
    // An expense batch may be saved without bills. The empty result tells saveBatch to claim
    // nothing, and markSubmitted later refuses such a batch because it has no rows.
    if (bills.empty()) return {};
    if (payee.trimmed().isEmpty()) refuse(QStringLiteral("请选择收款单位！"));
    // Both totals are added up before the new payment is written, a null amount counting as zero:
    // bills of 100, null and 250 give a payment of 350.
    Currency sum, exterior;
    for (const BillRef& b : bills) {
        auto row = sql.open(QStringLiteral("SELECT SquareSum, ExteriorMoneySum FROM TCB002 WHERE PayBN = ? AND BlKindNo = ?"), {Variant(b.no), Variant(b.kind)});
        row->next();
        sum += row->isNull(0) ? Currency() : row->getCurrency(0);
        exterior += row->isNull(1) ? Currency() : row->getCurrency(1);
    }
    const QString merged = drawBillNumbers(sql.connection(), BankPayment, 1).value(0);
    // Company, account, department and the other copied columns come from the first bill alone, so
    // the order of the bills matters. The number, maker, date, totals and payee are the new
    // payment's own. It starts as "REA" because it still has to be paid, yet carries the mark "T",
    // so requireClaimable turns it away from any later batch.
    sql.execute(QStringLiteral("INSERT INTO TCB002 (PayBN, BlKindNo, GathPayTypeNo, OtherGathPayClsNo, ComNo, AccountNo, CashBankMark, DeptNo, EmpNo, "
                               "BlProcStateNo, BlActStateNo, MoneyGathPayTypeNo, SquareDt, RecManNo, MoneyKindNo, OriginBlKindNo, UniteSplitMark, "
                               "NetBankUniteMark, RecDt, SquareSum, ExteriorMoneySum, SquareManTypeNo, SquareManNo) "
                               "SELECT ?, BlKindNo, GathPayTypeNo, OtherGathPayClsNo, ComNo, AccountNo, CashBankMark, DeptNo, EmpNo, 'REA', "
                               "BlActStateNo, MoneyGathPayTypeNo, SquareDt, ?, MoneyKindNo, CASE WHEN OriginBlKindNo = 'TCE007' THEN OriginBlKindNo END, "
                               "'T', 1, ?, ?, ?, 'WLDW', ? FROM TCB002 WHERE PayBN = ? AND BlKindNo = ?"),
                {Variant(merged), textOrNull(maker), Variant(BusinessClock::today()), Variant(sum), Variant(exterior),
                 Variant(payee.trimmed()), Variant(bills.front().no), Variant(BankPayment)});
    // Taken only while still waiting and unmerged: of two clients merging one bill, the second is refused.
    for (const BillRef& b : bills)
        if (sql.execute(QStringLiteral("UPDATE TCB002 SET BlProcStateNo = 'END', UniteSplitMark = 'T', UniteSplitBlNo = ? WHERE PayBN = ? AND BlKindNo = ? "
                                       "AND BlProcStateNo = 'REA' AND COALESCE(UniteSplitMark, '') <> 'T'"),
                        {Variant(merged), Variant(b.no), Variant(b.kind)})
            != 1)
            refuse(QStringLiteral("单据“%1”不是待付款的单据，不能加入付款批次！").arg(b.no));
    // The caller claims this number directly, without requireClaimable, which would refuse it for
    // its mark.
    return merged;
}

// Saves a new batch and returns its number. All bills are checked before a number is drawn or a
// row written, so a bill that fails costs no batch number.
std::unique_ptr<db::Cursor> saveBatch(const ProcedureCall& call)
{
    const QString kind = batchKind(call);
    requireHandleOnKind(call, kind, AppendHandle);
    const std::optional<OperatorLogin> actor = requireClientLogin(call);
    // Without a login the maker stays empty, and textOrNull stores it as null.
    const QString maker = actor ? actor->handlerNo.trimmed() : QString();
    ProcSql sql(call.connection());
    const std::vector<BillRef> bills = billsOf(call, kind);
    for (const BillRef& b : bills) {
        requireClaimable(sql, b);
        // Only bills within the operator's restriction on their own kind (his companies, departments, dates).
        if (actor && !actor->isSuperUser())
            requireBillInRestriction(call.connection(), actor->loginId, b.kind, objectOfKind(call.connection(), b.kind),
                                     b.kind == BankPayment ? QStringLiteral("TCB002") : QStringLiteral("TCB007"),
                                     b.kind == BankPayment ? QStringLiteral("PayBN") : QStringLiteral("ConvAccountBlNo"), b.no);
    }

    const QString batch = drawBillNumbers(call.connection(), kind, 1).value(0);
    // Read once, so PayTime and PBatchFileTime start out equal; stampFile later moves only the
    // second.
    const Variant now(BusinessClock::now());
    sql.execute(QStringLiteral("INSERT INTO TCB011 (BlKindNo, PayBatch, AccountNo, PayTime, HandleEmpNo, PBatchFileTime, Memo) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                {Variant(kind), Variant(batch), textOrNull(textParam(call, "@AccountNo")), now, textOrNull(maker), now,
                 textOrNull(textParam(call, "@Memo"))});
    if (kind == ExpenseBatch) {
        // The batch's one row is the merged payment; its bills are taken by the merge.
        const QString merged = mergePayments(sql, bills, textParam(call, "@MergeSquareManNo"), maker);
        if (!merged.isEmpty()) claim(sql, kind, batch, {BankPayment, merged});
    } else {
        for (const BillRef& b : bills) claim(sql, kind, batch, b);
    }
    // The number goes back through the output parameter; there is no result set, hence the null
    // cursor.
    call.param(QStringLiteral("@PayBatch")).value = Variant(batch);
    return nullptr;
}

// A batch is kept once any of its rows went to the bank, and while any of
// its bills (payments and transfers alike) is paid.
void requireDeletable(ProcSql& sql, const QString& kind, const QString& batch)
{
    // The '0' set by markSubmitted already counts, so a batch is locked from the moment it is
    // marked, before any answer arrives. Null and empty text both mean not submitted.
    if (sql.scalar(QStringLiteral("SELECT 1 FROM TCB012 WHERE BlKindNo = ? AND PayBatch = ? AND COALESCE(PaymentState, '') <> ''"),
                   {Variant(kind), Variant(batch)}))
        refuse(QStringLiteral("付款批次已提交银行，不能删除！"));
    // Rows are matched by number and kind together, since payments and transfers are numbered in
    // separate tables. In an expense batch only the merged payment is a row here, so its bills,
    // which the merge set to 'END', do not block the deletion.
    const bool paid = sql.scalar(QStringLiteral("SELECT 1 FROM TCB012 R WHERE R.BlKindNo = ? AND R.PayBatch = ? AND ("
                                                "EXISTS (SELECT 1 FROM TCB002 P WHERE P.PayBN = R.PayBN AND P.BlKindNo = R.PayBlKindNo AND P.BlProcStateNo = 'END') OR "
                                                "EXISTS (SELECT 1 FROM TCB007 T WHERE T.ConvAccountBlNo = R.PayBN AND T.BlKindNo = R.PayBlKindNo AND T.BlProcStateNo = 'END'))"),
                                 {Variant(kind), Variant(batch)})
                          .has_value();
    if (paid) refuse(kind == SupplierBatch ? QStringLiteral("细表存在已付款确认的付款单，不能删除！") : QStringLiteral("付款单已付款确认，不能删除！"));
}

// Removes a batch that requireDeletable lets go. For an expense batch the merge is undone first,
// because the merged payment's number is found through the batch's rows in TCB012.
std::unique_ptr<db::Cursor> deleteBatch(const ProcedureCall& call)
{
    const QString kind = batchKind(call);
    requireHandleOnKind(call, kind, DeleteHandle);
    const QString batch = textParam(call, "@PayBatch").trimmed();
    ProcSql sql(call.connection());
    if (!sql.scalar(QStringLiteral("SELECT 1 FROM TCB011 WHERE BlKindNo = ? AND PayBatch = ?"), {Variant(kind), Variant(batch)}))
        refuse(QStringLiteral("付款批次“%1”不存在！").arg(batch));
    requireDeletable(sql, kind, batch);
    if (kind == ExpenseBatch) {
        // The merged payment goes and its bills wait for their payment again, as they were before the merge.
        auto rows = sql.open(QStringLiteral("SELECT PayBN FROM TCB012 WHERE BlKindNo = ? AND PayBatch = ? AND PayBlKindNo = ?"),
                             {Variant(kind), Variant(batch), Variant(BankPayment)});
        // The numbers are collected and the cursor is closed before the updates run on the same
        // connection.
        QStringList merged;
        while (rows->next()) merged << rows->getString(0).trimmed();
        rows.reset();
        for (const QString& no : merged) {
            // The bills are found by UniteSplitBlNo, the number mergePayments wrote into them.
            // Clearing the mark and setting 'REA' is what lets requireClaimable accept them again.
            sql.execute(QStringLiteral("UPDATE TCB002 SET AffirmManNo = NULL, AffirmDt = NULL, SquareDt = NULL, BankSquareNo = NULL, UniteSplitMark = NULL, "
                                       "UniteSplitBlNo = NULL, BlProcStateNo = 'REA' WHERE UniteSplitBlNo = ? AND BlKindNo = ?"),
                        {Variant(no), Variant(BankPayment)});
            sql.execute(QStringLiteral("DELETE FROM TCB002 WHERE PayBN = ? AND BlKindNo = ?"), {Variant(no), Variant(BankPayment)});
        }
    }
    sql.execute(QStringLiteral("DELETE FROM TCB012 WHERE BlKindNo = ? AND PayBatch = ?"), {Variant(kind), Variant(batch)});
    sql.execute(QStringLiteral("DELETE FROM TCB011 WHERE BlKindNo = ? AND PayBatch = ?"), {Variant(kind), Variant(batch)});
    return nullptr;
}

// Marks every row of the batch as being submitted, all or none: a batch
// already (or partly) submitted is refused, so the bank is called once.
std::unique_ptr<db::Cursor> markSubmitted(const ProcedureCall& call)
{
    const QString kind = batchKind(call);
    requireHandleOnKind(call, kind, SubmitHandle);
    const std::optional<OperatorLogin> actor = requireClientLogin(call);
    const QString batch = textParam(call, "@PayBatch").trimmed();
    ProcSql sql(call.connection());
    // The count is the yardstick for the update below: it has to mark exactly this many rows.
    const int64_t rows = sql.scalar(QStringLiteral("SELECT COUNT(*) FROM TCB012 WHERE BlKindNo = ? AND PayBatch = ?"), {Variant(kind), Variant(batch)})
                             ->toInt64();
    if (rows == 0) refuse(QStringLiteral("付款批次“%1”没有付款单，不能提交！").arg(batch));
    // The note records who submitted and when, with "-" in place of the operator when there is no
    // login.
    const QString note = QStringLiteral("%1 %2").arg(actor ? actor->handlerNo.trimmed() : QStringLiteral("-"),
                                                     BusinessClock::now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    // Only rows with an empty state are marked. If one of three rows already has a state, the
    // update marks two, and two against three is refused. The refusal comes after the update, so
    // all or none holds only if the exception also undoes the caller's transaction.
    const int64_t marked = sql.execute(QStringLiteral("UPDATE TCB012 SET PaymentState = '0', ExtendableMessage = ? WHERE BlKindNo = ? AND PayBatch = ? "
                                                      "AND COALESCE(PaymentState, '') = ''"),
                                       {Variant(note), Variant(kind), Variant(batch)});
    if (marked != rows) refuse(QStringLiteral("付款批次“%1”已提交，请用“支付指令查询”查看银行的处理结果！").arg(batch));
    return nullptr;
}

// Stores the bank's answers ("PayBN:state,...") of a submitted batch.
std::unique_ptr<db::Cursor> storeStates(const ProcedureCall& call)
{
    // Either of two rights is enough. If the first check throws, the second decides, and its
    // refusal is the one the client sees.
    const QString kind = batchKind(call);
    // The submission stores the answers it got; the state query those it asked for.
    try {
        requireHandleOnKind(call, kind, StateQueryHandle);
    } catch (const EDatabaseError&) {
        requireHandleOnKind(call, kind, SubmitHandle);
    }
    const QString batch = textParam(call, "@PayBatch").trimmed();
    ProcSql sql(call.connection());
    for (const QString& item : textParam(call, "@States").split(u',', Qt::SkipEmptyParts)) {
        // Split at the first colon, so "YFK001:1" gives number YFK001 and state 1. An item with no
        // colon, or with either side blank, is skipped, so an empty answer can never turn a row
        // back into an unsubmitted one.
        const qsizetype colon = item.indexOf(u':');
        const QString no = item.left(colon).trimmed();
        const QString state = colon < 0 ? QString() : item.mid(colon + 1).trimmed();
        if (no.isEmpty() || state.isEmpty()) continue;
        // Only a submitted row takes an answer.
        sql.execute(QStringLiteral("UPDATE TCB012 SET PaymentState = ? WHERE BlKindNo = ? AND PayBatch = ? AND PayBN = ? AND COALESCE(PaymentState, '') <> ''"),
                    {Variant(state), Variant(kind), Variant(batch), Variant(no)});
    }
    return nullptr;
}

// Notes when the batch's payment file was last written (by the server's clock).
std::unique_ptr<db::Cursor> stampFile(const ProcedureCall& call)
{
    const QString kind = batchKind(call);
    requireHandleOnKind(call, kind, FileHandle);
    const QString batch = textParam(call, "@PayBatch").trimmed();
    ProcSql sql(call.connection());
    // The update doubles as the existence check: anything but one changed row means there is no
    // such batch of this kind.
    if (sql.execute(QStringLiteral("UPDATE TCB011 SET PBatchFileTime = ? WHERE BlKindNo = ? AND PayBatch = ?"),
                    {Variant(BusinessClock::now()), Variant(kind), Variant(batch)})
        != 1)
        refuse(QStringLiteral("付款批次“%1”不存在！").arg(batch));
    return nullptr;
}

} // namespace

// Ties each procedure name to its parameters and handler. The handlers read parameters by these
// names, so a rename has to be made in both places. @PayBatch is an output when saving and an
// input in the other four.
std::vector<ProcedureDefinition> payBatchProcedures()
{
    std::vector<ProcedureDefinition> out;
    out.push_back({QStringLiteral("SavePayBatch;1"),
                   {returnValue(), input("@BlKindNo", ftWideString, 20), input("@AccountNo", ftWideString, 20), input("@Memo", ftWideString, 200),
                    input("@Bills", ftMemo), input("@MergeSquareManNo", ftWideString, 20), output("@PayBatch", ftWideString, 30)},
                   saveBatch});
    out.push_back({QStringLiteral("DeletePayBatch;1"), {returnValue(), input("@BlKindNo", ftWideString, 20), input("@PayBatch", ftWideString, 30)},
                   deleteBatch});
    out.push_back({QStringLiteral("MarkBatchSubmitted;1"), {returnValue(), input("@BlKindNo", ftWideString, 20), input("@PayBatch", ftWideString, 30)},
                   markSubmitted});
    out.push_back({QStringLiteral("StampBatchFile;1"), {returnValue(), input("@BlKindNo", ftWideString, 20), input("@PayBatch", ftWideString, 30)},
                   stampFile});
    out.push_back({QStringLiteral("StoreBatchPaymentStates;1"),
                   {returnValue(), input("@BlKindNo", ftWideString, 20), input("@PayBatch", ftWideString, 30), input("@States", ftMemo)}, storeStates});
    return out;
}

} // namespace orvia::procedures
