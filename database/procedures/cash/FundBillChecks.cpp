/*
 * Decides whether a receipt or payment may be saved, changed, deleted, confirmed, cancelled or
 * adjusted, answering with a refusal text that is empty when it may. fundBillRefusal picks the
 * check by the bill's kind, and the mode picks the rules within it. The checks read the bill as it
 * is stored, so a save has to write its row before asking. Confirming and cancelling first hold
 * the bill's row, and a payment's confirmation also holds its account, so the answer still stands
 * when the caller goes on in the same transaction. CheckFundBill offers the same rules as a
 * procedure.
 */
#include "database/procedures/cash/FundBillChecks.h"

#include "database/procedures/ActingOperator.h"
#include "database/procedures/ProcedureSupport.h"
#include "database/procedures/SwitchProcedures.h"
#include "domain/funds/SingleCount.h"
#include "database/procedures/cash/TransferChecks.h"
#include "database/procedures/cash/InternalSettlements.h"
#include "platform/core/BusinessClock.h"

namespace orvia::procedures {

// The operator may use the account: while function 36 is in use, an operator
// other than the super user keeps it (a TAC010 row of his with ContlMark 1).
bool keepsAccount(ProcSql& sql, const QString& account, const std::optional<OperatorLogin>& login)
{
    // A missing login counts as allowed, the same as the super user.
    if (!login || login->isSuperUser() || !functionInUse(sql.connection(), QStringLiteral("36"))) return true;
    // The keeper is matched by the login's handler number, not by its login ID.
    return sql.scalar(QStringLiteral("SELECT AccountNo FROM TAC010 WHERE AccountNo = ? AND EmpNo = ? AND ContlMark = 1"),
                      {Variant(account), Variant(login->handlerNo.trimmed())})
        .has_value();
}

// The account's balance in its currency as it stands today: its start, what it
// received and what it paid, leaving out the bills merged into another one and
// the sources of splits. The account's row is held until the commit first, so
// that of two clients paying from one account the second reads the balance
// the first left.
Currency heldAccountBalance(ProcSql& sql, const QString& account)
{
    sql.execute(QStringLiteral("UPDATE TAC009 SET AccountNo = AccountNo WHERE AccountNo = ?"), {Variant(account)});
    // The bound is the start of tomorrow with a strict comparison, so a bill dated today at 18:30
    // counts and one dated tomorrow does not.
    const DateTime nextDay = DateTime::fromQDate(BusinessClock::today().date().addDays(1));
    auto row = sql.open(QStringLiteral("SELECT (SELECT AccountStartBalance FROM TAC009 WHERE AccountNo = ?), SUM(ReceiveSum), SUM(PaySum) "
                                       "FROM vcb00_127 WHERE AccountNo = ? AND SquareDt < ? AND ") +
                            funds::singleCountCondition(funds::SingleCount::Books),
                        {Variant(account), Variant(account), Variant(nextDay)});
    if (!row->next()) return {};
    // The sums are null for an account without movements and count as zero. A start of 1000 with
    // 500 received and 300 paid gives 1200.
    const auto money = [&row](int column) { return row->isNull(column) ? Currency() : row->getCurrency(column); };
    return money(0) + money(1) - money(2);
}

namespace {

// Callers pass these as plain numbers. Append is not tested by name: it is what remains when no
// other branch applies, and gets the checks of a plain save. Confirming and cancelling have other
// numbers for payments than for receipts, and the two sets must not be mixed: 15 sent for a
// payment matches no branch there and would be checked as a save, without the balance.
enum Mode { Append = 0, Modify = 1, Delete = 2, Confirm = 15, CancelConfirm = 22, Adjust = 30 };
// A payment's confirmation and its cancellation.
enum PaymentMode { PaymentCancelConfirm = 4, PaymentConfirm = 20 };

bool isReceiptKind(const QString& kind)
{
    return kind.compare(u"TCB001_1", Qt::CaseInsensitive) == 0 || kind.compare(u"TCB001_2", Qt::CaseInsensitive) == 0;
}

QString text(const std::unique_ptr<db::Cursor>& row, int column) { return row->isNull(column) ? QString() : row->getString(column).trimmed(); }

// `typedOnto`: a bank bill typed straight onto the account (not made from another bill), which the total account refuses.
// `side`: "收款" or "付款", as the bill's texts name its account and company.
QString accountRefusal(ProcSql& sql, const QString& account, const QString& company, bool bank, bool typedOnto,
                       const std::optional<OperatorLogin>& login, const QString& side = QStringLiteral("收款"))
{
    // Answers with the first test that fails, so the order decides which text the operator sees:
    // existence, company, medium, use, total account, then his own right to the account.
    auto row = sql.open(QStringLiteral("SELECT ComNo, BankCashMark, StopUseState, TotalAccountMark FROM TAC009 WHERE AccountNo = ?"),
                        {Variant(account)});
    if (!row->next()) return QStringLiteral("%2账户%1不存在！").arg(account, side);
    const auto on = [&row](int column) { return !row->isNull(column) && row->getInt64(column) != 0; };
    if (text(row, 0).compare(company, Qt::CaseInsensitive) != 0) return QStringLiteral("%2账户%1不属于%2公司！").arg(account, side);
    if (on(1) != bank) return bank ? QStringLiteral("%2账户%1不是银行账户！").arg(account, side) : QStringLiteral("%2账户%1不是现金账户！").arg(account, side);
    // Read the column against its name: a nonzero StopUseState means the account is in use, and
    // null or 0 refuses it as stopped.
    if (!on(2)) return QStringLiteral("%2账户%1已停用！").arg(account, side);
    if (typedOnto && on(3)) return QStringLiteral("不能直接新增总账户%1单！").arg(side);
    if (!keepsAccount(sql, account, login)) return QStringLiteral("您没有该%1账户的使用权限！").arg(side);
    return {};
}

// Why the confirmation of the bill may not be taken back, empty when it may; `bill` and `side` name it in
// the texts ("收款单" and "收款", "付款单" and "付款").
QString cancelRefusal(ProcSql& sql, const QString& kind, const QString& no, const QString& bill = QStringLiteral("收款单"),
                      const QString& side = QStringLiteral("收款"))
{
    // Goes through the bill's entries in TCC010. An adjustment number blocks at once, while a
    // settlement blocks only when its FinishState in TCC009 is 1; an entry in an unfinished
    // settlement lets the loop go on.
    auto entry = sql.open(QStringLiteral("SELECT P.AdjustBN, P.MoneyVerifyNo, V.FinishState FROM TCC010 P LEFT OUTER JOIN TCC009 V "
                                         "ON V.MoneyVerifyNo = P.MoneyVerifyNo WHERE P.BlKindNo = ? AND P.BlNo = ? ORDER BY P.ID"),
                          {Variant(kind), Variant(no)});
    while (entry->next()) {
        if (!text(entry, 0).isEmpty()) return QStringLiteral("该%1已被调整单“%2”调整，不能取消%3！").arg(bill, text(entry, 0), side);
        if (!entry->isNull(2) && entry->getInt64(2) == 1) return QStringLiteral("该%1已被单据“%2”核销，不能取消%3！").arg(bill, text(entry, 1), side);
    }
    entry.reset();
    // Asked before billPostedOut because this row gives the voucher's number for the text; the
    // test after it can only say that there is a voucher.
    if (auto voucher = sql.scalar(QStringLiteral("SELECT OutAccountNo FROM TCC013 WHERE BlKindNo = ? AND BlNo = ?"), {Variant(kind), Variant(no)}))
        return QStringLiteral("该%1已生成凭证“%2”，不能取消%3！").arg(bill, voucher->toString().trimmed(), side);
    if (billPostedOut(sql, kind, no)) return QStringLiteral("该%1已生成凭证，不能取消%2！").arg(bill, side);
    return {};
}

bool isPaymentKind(const QString& kind)
{
    return kind.compare(u"TCB002_1", Qt::CaseInsensitive) == 0 || kind.compare(u"TCB002_2", Qt::CaseInsensitive) == 0 ||
           kind.compare(u"TCB002_4", Qt::CaseInsensitive) == 0;
}

// Writes the state onto itself: the data stays as it was, but the row is held, and the count tells
// whether the bill was in that state. Of two clients confirming one payment, the second waits here
// and then sees the state the first one left.
bool holdPaymentInState(ProcSql& sql, const QString& kind, const QString& no, const char* state)
{
    return sql.execute(QStringLiteral("UPDATE TCB002 SET BlProcStateNo = BlProcStateNo WHERE BlKindNo = ? AND PayBN = ? AND BlProcStateNo = ?"),
                       {Variant(kind), Variant(no), Variant(QString::fromLatin1(state))}) > 0;
}

// What a cash or bank payment must be to stand; its confirmation pays no more than the account holds,
// unless the account may go below nothing.
QString paymentRefusal(ProcSql& sql, const QString& kind, const QString& no, int mode, const std::optional<OperatorLogin>& login)
{
    // The hold comes before the bill is read, so the values tested below cannot be changed by
    // another client before the commit.
    if (mode == PaymentConfirm && !holdPaymentInState(sql, kind, no, "REA")) return QStringLiteral("该过程状态不是待执行，不能确认。");
    if (mode == PaymentCancelConfirm && !holdPaymentInState(sql, kind, no, "END")) return QStringLiteral("该付款单的活动状态不是已执行。");
    // The fifth column numbers the months without a break, in the same way as lastFundClosedMonth,
    // so that a bill and a closed period compare as plain integers: May 2024 is 2024 * 12 + 5 - 1
    // = 24292.
    auto bill = sql.open(QStringLiteral("SELECT BlProcStateNo, ComNo, AccountNo, SquareDt, YEAR(SquareDt) * 12 + MONTH(SquareDt) - 1, "
                                        "COALESCE(ExteriorMoneySum, SquareSum), CashBankMark, OriginBlNo FROM TCB002 WHERE BlKindNo = ? AND PayBN = ?"),
                         {Variant(kind), Variant(no)});
    // Deleting a bill that is not there has nothing to refuse; the other modes need the row.
    if (!bill->next()) return mode == Delete ? QString() : QStringLiteral("付款单%1不存在！").arg(no);
    const QString state = text(bill, 0), company = text(bill, 1), account = text(bill, 2);
    const bool dated = !bill->isNull(3);
    const int month = dated ? int(bill->getInt64(4)) : 0;
    const bool noAmount = bill->isNull(5);
    const Currency amount = noAmount ? Currency() : bill->getCurrency(5);
    const bool bank = !bill->isNull(6) && bill->getInt64(6) != 0;
    // A payment that names an origin bill was made from it and not typed by hand, which decides
    // below whether it may use the total account.
    const bool fromBill = !text(bill, 7).isEmpty();
    bill.reset();

    const std::optional<int> closed = lastFundClosedMonth(sql, company);
    // The last closed month closes the earlier ones too. With April 2024 (24291) closed, a bill of
    // April or March is shut and one of May (24292) is open. A bill without a date does not count
    // as closed.
    const bool inClosedMonth = dated && closed && month <= *closed;
    // Deleting and adjusting look only at state, vouchers and period. They return before the tests
    // of amount and account, so a bill that is incomplete can still be deleted.
    if (mode == Delete) {
        if (state.compare(u"END", Qt::CaseInsensitive) == 0) return QStringLiteral("该付款单已确认，不能删除！");
        if (billPostedOut(sql, kind, no)) return QStringLiteral("该付款单已生成凭证，不能删除！");
        if (inClosedMonth) return QStringLiteral("付款日期所在期间已结账！");
        return {};
    }
    // A batch adjustment changes confirmed payments too, but none that went to the accounts or lies in a closed month.
    if (mode == Adjust) {
        if (billPostedOut(sql, kind, no)) return QStringLiteral("付款单%1已生成凭证，不能调整！").arg(no);
        if (inClosedMonth) return QStringLiteral("付款单%1的付款日期所在期间已结账，不能调整！").arg(no);
        return {};
    }
    if (mode == PaymentCancelConfirm) {
        // Without a date the period cannot be tested, so the cancellation is refused instead of
        // passing as open.
        if (!dated) return QStringLiteral("付款日期为空，不能取消付款！");
        if (const QString refusal = cancelRefusal(sql, kind, no, QStringLiteral("付款单"), QStringLiteral("付款")); !refusal.isEmpty()) return refusal;
        if (inClosedMonth) return QStringLiteral("该期间已结账，不能取消付款！");
        return {};
    }
    // Only END stops a change here, whereas a receipt can be changed only while it is REA.
    if (mode == Modify && state.compare(u"END", Qt::CaseInsensitive) == 0) return QStringLiteral("该付款单已确认，不能修改！");
    // From here on the rules are those of a saved or confirmed payment. A missing amount and a
    // zero one get different texts, and the sign is not tested.
    if (noAmount) return QStringLiteral("请输入付款金额！");
    if (amount == Currency()) return QStringLiteral("结算金额不能为0！");
    // A waiting payment may still lack its account and date; the confirmation needs both, because
    // the balance test below works on the account and the period test on the date.
    if (mode == PaymentConfirm && account.isEmpty()) return QStringLiteral("付款账户不能为空！");
    if (mode == PaymentConfirm && !dated) return QStringLiteral("付款日期不能为空！");
    if (!account.isEmpty()) {
        // The internal bank's payments are the ones that pay from the total account.
        const bool internal = kind.compare(u"TCB002_4", Qt::CaseInsensitive) == 0;
        if (const QString refusal = accountRefusal(sql, account, company, bank, bank && !fromBill && !internal, login, QStringLiteral("付款"));
            !refusal.isEmpty())
            return refusal;
    }
    if (inClosedMonth) return mode == PaymentConfirm ? QStringLiteral("该期间已结账，不能确认付款！") : QStringLiteral("付款日期所在期间已结账！");
    if (mode == PaymentConfirm) {
        // Comes after the cheaper tests, since reading the balance holds the account's row until
        // the commit and makes other payments from it wait. With 500 on the account a payment of
        // 500 passes and one of 501 is refused, unless MinusBalanceMark is 1.
        const Currency balance = heldAccountBalance(sql, account);
        const bool mayGoNegative =
            sql.scalar(QStringLiteral("SELECT AccountNo FROM TAC009 WHERE AccountNo = ? AND MinusBalanceMark = 1"), {Variant(account)}).has_value();
        if (balance - amount < Currency() && !mayGoNegative) return QStringLiteral("账户余额不足，不能付款！");
        if (const QString refusal = internalPaymentRefusal(sql, kind, no); !refusal.isEmpty()) return refusal;
    }
    return {};
}

// Holds the receipt's row until the commit and tells whether it was in the state.
bool holdInState(ProcSql& sql, const QString& kind, const QString& no, const char* state)
{
    return sql.execute(QStringLiteral("UPDATE TCB001 SET BlProcStateNo = BlProcStateNo WHERE BlKindNo = ? AND GathBN = ? AND BlProcStateNo = ?"),
                       {Variant(kind), Variant(no), Variant(QString::fromLatin1(state))}) > 0;
}

} // namespace

// Opens cancelRefusal to code outside this file; here the caller has to supply the words for the
// bill and its side, with no receipt wording to fall back on.
QString settledEntryRefusal(ProcSql& sql, const QString& kind, const QString& billNo, const QString& bill, const QString& side)
{
    return cancelRefusal(sql, kind, billNo, bill, side);
}

// Gives the latest closed month as year * 12 + month - 1, or nothing when no month is closed. A
// row without a company closes the month for each of them: with February 2024 closed for the
// company and April 2024 for none in particular, the answer is April, 24291.
std::optional<int> lastFundClosedMonth(ProcSql& sql, const QString& company)
{
    const auto last = sql.scalar(QStringLiteral("SELECT MAX(YearFen * 12 + MonthFen - 1) FROM TCC004 WHERE MoneyCheckoutState = 1 "
                                                "AND (ComNo IS NULL OR ComNo = ?)"),
                                 {Variant(company)});
    if (!last || last->isNull()) return std::nullopt;
    return int(last->toInt64());
}

// Sends payments, transfers and internal settlements to their own checks and handles receipts
// itself. An empty number or a kind it does not know gives an empty text, which means no
// objection, so a new kind stays unchecked until it is added here.
QString fundBillRefusal(ProcSql& sql, const QString& blKindNo, const QString& billNo, int mode, const std::optional<OperatorLogin>& login)
{
    const QString kind = blKindNo.trimmed(), no = billNo.trimmed();
    if (no.isEmpty()) return {};
    if (isPaymentKind(kind)) return paymentRefusal(sql, kind, no, mode, login);
    if (isTransferKind(kind)) return transferRefusal(sql, kind, no, mode);
    if (isInternalSettlementKind(kind)) return internalSettlementRefusal(sql, no, mode);
    if (!isReceiptKind(kind)) return {};
    // As with payments, the row is held before it is read. The state is tested by the hold itself,
    // so the confirming and cancelling branches below do not look at it again.
    if (mode == Confirm && !holdInState(sql, kind, no, "REA")) return QStringLiteral("该过程状态不是待执行，不能确认。");
    if (mode == CancelConfirm && !holdInState(sql, kind, no, "END")) return QStringLiteral("该收款单的的活动状态不是已执行。");
    auto bill = sql.open(QStringLiteral("SELECT BlProcStateNo, ComNo, AccountNo, SquareDt, YEAR(SquareDt) * 12 + MONTH(SquareDt) - 1, SquareSum, "
                                        "BankCashMark, RelevancyShiftToMark, RelevancyBlNo FROM TCB001 WHERE BlKindNo = ? AND GathBN = ?"),
                         {Variant(kind), Variant(no)});
    if (!bill->next()) return mode == Delete ? QString() : QStringLiteral("收款单%1不存在！").arg(no);
    const QString state = text(bill, 0), company = text(bill, 1), account = text(bill, 2);
    const bool dated = !bill->isNull(3);
    const int month = dated ? int(bill->getInt64(4)) : 0;
    const bool bank = !bill->isNull(6) && bill->getInt64(6) != 0;
    // This is the mark writeReceipt sets on a receipt made for a payment of another group company.
    // Such a receipt cannot be deleted by itself; it goes through removeReceipts when the payment
    // is cancelled, which does not ask this check.
    const bool fromPayment = !bill->isNull(7) && bill->getInt64(7) != 0;
    // A receipt that names a related bill was not typed by hand, so it may stand on the total
    // account.
    const bool fromBill = !text(bill, 8).isEmpty();
    const bool noAmount = bill->isNull(5);
    const bool zeroAmount = !noAmount && bill->getCurrency(5) == Currency();
    bill.reset();

    const std::optional<int> closed = lastFundClosedMonth(sql, company);
    const bool inClosedMonth = dated && closed && month <= *closed;
    // The order again decides the text: a confirmed receipt is reported as confirmed even when it
    // also has a voucher or lies in a closed month.
    if (mode == Delete) {
        if (state.compare(u"END", Qt::CaseInsensitive) == 0) return QStringLiteral("该收款单已确认，不能删除！");
        if (billPostedOut(sql, kind, no)) return QStringLiteral("该收款单已生成凭证，不能删除！");
        if (fromPayment) return QStringLiteral("该收款单由付款单生成，不能删除！");
        if (inClosedMonth) return QStringLiteral("到账日期所在期间已结账！");
        return {};
    }
    // A batch adjustment changes confirmed receipts too, but none that went to the accounts or lies in a closed month.
    if (mode == Adjust) {
        if (billPostedOut(sql, kind, no)) return QStringLiteral("收款单%1已生成凭证，不能调整！").arg(no);
        if (inClosedMonth) return QStringLiteral("收款单%1的到账日期所在期间已结账，不能调整！").arg(no);
        return {};
    }
    // The entries and vouchers are asked before the period, so a settled receipt in a closed month
    // is refused with the number of its settlement.
    if (mode == CancelConfirm) {
        if (!dated) return QStringLiteral("到账日期为空，不能取消收款！");
        if (const QString refusal = cancelRefusal(sql, kind, no); !refusal.isEmpty()) return refusal;
        if (inClosedMonth) return QStringLiteral("该期间已结账，不能取消收款！");
        return {};
    }
    // A saved or confirmed receipt as it is stored now.
    if (mode == Modify) {
        // Anything but REA refuses the change, including an empty state.
        if (state.compare(u"REA", Qt::CaseInsensitive) != 0) return QStringLiteral("该收款单已确认，不能修改！");
        if (billPostedOut(sql, kind, no)) return QStringLiteral("该收款单已确认并生成凭证，不能修改！");
    }
    if (noAmount) return QStringLiteral("请输入收款金额！");
    if (zeroAmount) return QStringLiteral("结算金额不能为0！");
    // Only the confirmation demands an account. One that is given is tested on a plain save as
    // well, so a wrong company or medium shows up before the confirmation.
    if (mode == Confirm && account.isEmpty()) return QStringLiteral("收款账户不能为空！");
    if (!account.isEmpty())
        if (const QString refusal = accountRefusal(sql, account, company, bank, bank && !fromBill, login); !refusal.isEmpty()) return refusal;
    // The same condition refuses both a save and a confirmation; only the wording differs.
    if (inClosedMonth) return mode == Confirm ? QStringLiteral("该期间已结账，不能确认收款！") : QStringLiteral("到账日期所在期间已结账！");
    return {};
}

std::vector<ProcedureDefinition> fundBillCheckProcedures()
{
    std::vector<ProcedureDefinition> out;
    // Passes the caller's login and mode straight to fundBillRefusal, so a client asking through
    // CheckFundBill and the server code calling the function directly, such as buildReceipts, get
    // the same answer for the same stored bill.
    out.push_back(refusalCheck(QStringLiteral("CheckFundBill"),
                               {returnValue(), input("@BlKindNo", ftString, 30), input("@BlNo", ftString, 30), input("@Mode", ftInteger)},
                               [](ProcSql& sql, const ProcedureCall& call) {
                                   const std::optional<OperatorLogin> login = requireClientLogin(call);
                                   return fundBillRefusal(sql, textParam(call, "@BlKindNo"), textParam(call, "@BlNo"), intParam(call, "@Mode"), login);
                               }));
    for (ProcedureDefinition& d : out) d.confinedToItsTransaction = true;
    return out;
}

} // namespace orvia::procedures
