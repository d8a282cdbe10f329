/*
 * Moves account transfers (TCB007) through their two confirmations and ties cash payments to a
 * withdrawal. A transfer goes from REA to MID when the paying side confirms and to END when the
 * receiving side does; a cancel takes one step back. The table of kinds says which side must be a
 * bank account, and both transferRefusal, which judges a stored bill, and confirmTransfer use it
 * with accountRefusal. The state changes only after a conditional update has locked the row in the
 * expected state. Refusals inside the procedures are thrown, so the transaction must be rolled
 * back on them.
 */
#include "database/procedures/cash/TransferChecks.h"

#include "database/procedures/ActingOperator.h"
#include "database/procedures/BillKindRight.h"
#include "database/procedures/ProcedureSupport.h"
#include "database/procedures/cash/FundBillChecks.h"
#include "platform/core/Exceptions.h"

namespace orvia::procedures {

namespace {

// The values match the mode number passed to transferRefusal as a plain int.
enum Mode { Append = 0, Modify = 1, Delete = 2 };
// The operations of the two sides and their cancels.
constexpr int PayConfirmHandle = 212, PayCancelHandle = 213, ReceiveConfirmHandle = 210, ReceiveCancelHandle = 211;

// For each side of a transfer, true asks for a bank account and false for a cash account;
// accountRefusal compares this with the account's own mark.
struct TransferKind {
    const char* kind;
    bool payBank, receiveBank;
    const char* shortText; // what a paying account short of money says
};
// TCB007_1, for example, pays from a bank account into a cash account, the withdrawal that
// tieWithdrawalPayments works on; TCB007_4 goes the other way.
constexpr TransferKind Kinds[] = {{"TCB007_1", true, false, "该账户的余额小于0，不能确认付款"},
                                  {"TCB007_2", true, true, "该账户的余额小于0，不能确认付款"},
                                  {"TCB007_3", false, false, "该账户的余额小于0，不能确认付款"},
                                  {"TCB007_4", false, true, "结算金额大于该账户的余额，不能进行付款确认"},
                                  {"TCB007_5", true, true, "该账户的余额小于0，不能确认付款"}};

// Finds the table's row without regard to letter case, null for a kind that is no transfer. The
// pointer leads into the constant table and stays valid.
const TransferKind* kindOf(const QString& kind)
{
    for (const TransferKind& k : Kinds)
        if (kind.compare(QLatin1String(k.kind), Qt::CaseInsensitive) == 0) return &k;
    return nullptr;
}

QString text(const std::unique_ptr<db::Cursor>& row, int column) { return row->isNull(column) ? QString() : row->getString(column).trimmed(); }

// Counts months in one running number, so months compare across years: December 2023 is 24287 and
// January 2024 is 24288.
int monthOf(const QDate& day) { return day.year() * 12 + day.month() - 1; }

// True when the day lies in the company's last closed month or before it. A missing day, or a
// company with no closed month, counts as open.
bool inClosedMonth(ProcSql& sql, const QString& company, const Variant& day)
{
    if (day.isNull() || day.isEmpty()) return false;
    const std::optional<int> closed = lastFundClosedMonth(sql, company);
    return closed && monthOf(day.toDateTime().date()) <= *closed;
}

// Why the account may not be that side of the transfer, empty when it may.
QString accountRefusal(ProcSql& sql, const QString& account, const QString& company, bool bank, const char* side)
{
    auto row = sql.open(QStringLiteral("SELECT ComNo, BankCashMark, StopUseState FROM TAC009 WHERE AccountNo = ?"), {Variant(account)});
    const QString s = QString::fromUtf8(side);
    if (!row->next()) return QStringLiteral("%1账户%2不存在！").arg(s, account);
    if (text(row, 0).compare(company, Qt::CaseInsensitive) != 0) return QStringLiteral("%1账户%2不属于该单据的公司！").arg(s, account);
    // A null bank mark counts as a cash account.
    const bool isBank = !row->isNull(1) && row->getInt64(1) != 0;
    if (isBank != bank) return bank ? QStringLiteral("%1账户%2不是银行账户！").arg(s, account) : QStringLiteral("%1账户%2不是现金账户！").arg(s, account);
    // Zero in StopUseState means stopped; null leaves the account usable.
    if (!row->isNull(2) && row->getInt64(2) == 0) return QStringLiteral("%1账户%2已停用！").arg(s, account);
    return {};
}

// The part of a transfer's row that the checks need. The two days are null until their side is
// confirmed, and cancelling sets them back to null.
struct Stored {
    QString state, company, payAccount, gathAccount;
    Currency square;
    Variant payDay, gathDay;
};

std::optional<Stored> stored(ProcSql& sql, const QString& kind, const QString& no)
{
    auto row = sql.open(QStringLiteral("SELECT BlProcStateNo, ComNo, PayAccountNo, GathAccountNo, SquareSum, SquareDt, GathDt FROM TCB007 "
                                       "WHERE BlKindNo = ? AND ConvAccountBlNo = ?"),
                        {Variant(kind), Variant(no)});
    if (!row->next()) return std::nullopt;
    // Filled by position, so the query's columns, these values and the struct's members have to
    // keep matching.
    Stored s{text(row, 0), text(row, 1), text(row, 2), text(row, 3), row->isNull(4) ? Currency() : row->getCurrency(4),
             row->isNull(5) ? Variant::null() : Variant(row->getDateTime(5)), row->isNull(6) ? Variant::null() : Variant(row->getDateTime(6))};
    return s;
}

// Rounds an amount to the cent, halves to the even cent.
Currency centsHalfEven(Currency amount)
{
    // Works on whole scaled integers, so no binary fraction can shift a tie. With a Scale of
    // 10000, 1.0050 is 100 cents and rest 50, a tie on an even cent, and stays 1.00; 1.0150 is 101
    // cents and rest 50 and becomes 1.02.
    const int64_t scaled = amount.scaled(), unit = Currency::Scale / 100;
    int64_t cents = scaled / unit;
    const int64_t rest = scaled % unit;
    // Division cuts towards zero and the rest keeps the sign, so a negative amount is moved by -1:
    // -1.0150 becomes -1.02.
    if (2 * std::abs(rest) > unit || (2 * std::abs(rest) == unit && (cents % 2) != 0)) cents += scaled < 0 ? -1 : 1;
    return Currency::fromScaled(cents * unit);
}

void confirmTransfer(ProcSql& sql, const ProcedureCall& call)
{
    const QString kind = textParam(call, "@BlKindNo").trimmed(), no = textParam(call, "@BlNo").trimmed();
    const TransferKind* k = kindOf(kind);
    if (!k) throw EDatabaseError(QStringLiteral("单据类型%1不是转账单！").arg(kind));
    // Any text other than "pay" is taken as the receiving side.
    const bool pay = textParam(call, "@Side").trimmed().compare(u"pay", Qt::CaseInsensitive) == 0;
    const bool confirm = intParam(call, "@Confirm") != 0;
    const std::optional<OperatorLogin> login =
        requireHandleOnKind(call, kind, pay ? (confirm ? PayConfirmHandle : PayCancelHandle) : (confirm ? ReceiveConfirmHandle : ReceiveCancelHandle));
    // The state the bill must be in and the one it goes to. Undoing a received transfer takes two
    // cancels, the receiving side first (END to MID), then the paying side (MID to REA).
    const char* from = pay ? (confirm ? "REA" : "MID") : (confirm ? "MID" : "END");
    const char* to = pay ? (confirm ? "MID" : "REA") : (confirm ? "END" : "MID");
    // Held from here to the commit: of two clients moving the bill only the first finds it where it was.
    if (sql.execute(QStringLiteral("UPDATE TCB007 SET BlProcStateNo = BlProcStateNo WHERE BlKindNo = ? AND ConvAccountBlNo = ? AND BlProcStateNo = ?"),
                    {Variant(kind), Variant(no), Variant(QString::fromLatin1(from))}) == 0) {
        // Confirming a receipt gets its own message, since the usual cause is that the paying side
        // has not confirmed yet.
        if (!pay && confirm) throw EDatabaseError(QStringLiteral("单据过程状态不为执行中，不能确认"));
        throw EDatabaseError(QStringLiteral("转账单%1的过程状态已改变，不能%2。").arg(no, confirm ? QStringLiteral("确认") : QStringLiteral("取消确认")));
    }
    // Read after the lock, so the accounts, amount and days used below stay as they are until the
    // commit.
    const std::optional<Stored> bill = stored(sql, kind, no);
    if (!bill) throw EDatabaseError(QStringLiteral("转账单%1不存在！").arg(no));
    const QString account = pay ? bill->payAccount : bill->gathAccount;
    const bool bank = pay ? k->payBank : k->receiveBank;
    const Variant handler = login && !login->handlerNo.trimmed().isEmpty() ? Variant(login->handlerNo.trimmed()) : Variant::null();
    // Besides the right on the kind, the operator is checked against the account of the side being
    // moved, for cancels as well.
    if (!keepsAccount(sql, account, login)) throw EDatabaseError(QStringLiteral("你没有确认该单据的权限。"));
    if (!confirm) {
        // A cancel is judged by the day stored when this side was confirmed, because that is the
        // month the cancel would change.
        if (inClosedMonth(sql, bill->company, pay ? bill->payDay : bill->gathDay))
            throw EDatabaseError(pay ? QStringLiteral("该期间已结账，不能取消付款！") : QStringLiteral("该期间已结账，不能取消收款！"));
        // Clears only what this side's confirmation wrote: day, settlement number and confirming
        // person. The other side's columns stay.
        if (pay)
            sql.execute(QStringLiteral("UPDATE TCB007 SET SquareDt = NULL, BankPaySquareNo = NULL, PayAffirmManNo = NULL, BlProcStateNo = ? "
                                       "WHERE BlKindNo = ? AND ConvAccountBlNo = ?"),
                        {Variant(QString::fromLatin1(to)), Variant(kind), Variant(no)});
        else
            sql.execute(QStringLiteral("UPDATE TCB007 SET GathDt = NULL, BankGathSquareNo = NULL, GathAffirmManNo = NULL, BlProcStateNo = ? "
                                       "WHERE BlKindNo = ? AND ConvAccountBlNo = ?"),
                        {Variant(QString::fromLatin1(to)), Variant(kind), Variant(no)});
        return;
    }
    const QString dayText = textParam(call, "@Dt").trimmed();
    // Ten characters are the date part, so "2024-03-05 10:20:00" is read as 2024-03-05; an empty
    // or unreadable text gives an invalid day and is refused.
    const QDate day = QDate::fromString(dayText.left(10), Qt::ISODate);
    if (!day.isValid()) throw EDatabaseError(pay ? QStringLiteral("付款日期不能为空！") : QStringLiteral("收款日期不能为空！"));
    const QString squareNo = textParam(call, "@SquareNo").trimmed();
    // The settlement number is demanded only when a bank account receives; a paying bank account
    // may leave it empty, and a cash account's is not stored.
    if (!pay && bank && squareNo.isEmpty()) throw EDatabaseError(QStringLiteral("银行结算号不能为空！"));
    // The account is judged again at confirmation, since it may have been stopped after the
    // transfer was saved.
    if (const QString refusal = accountRefusal(sql, account, bill->company, bank, pay ? "付款" : "收款"); !refusal.isEmpty())
        throw EDatabaseError(refusal);
    // Here the day being entered is judged, as the confirmation would book into its month.
    if (inClosedMonth(sql, bill->company, Variant(DateTime::fromQDate(day))))
        throw EDatabaseError(pay ? QStringLiteral("该期间已结账，不能确认付款！") : QStringLiteral("该期间已结账，不能确认收款！"));
    const Variant when(DateTime::fromQDate(day));
    const Variant settlement = bank && !squareNo.isEmpty() ? Variant(squareNo) : Variant::null();
    if (pay) {
        const Currency balance = heldAccountBalance(sql, account);
        const bool mayGoNegative =
            sql.scalar(QStringLiteral("SELECT AccountNo FROM TAC009 WHERE AccountNo = ? AND MinusBalanceMark = 1"), {Variant(account)}).has_value();
        // Equal is enough: a balance of 500 pays a transfer of 500, while 499.99 is refused unless
        // the account carries MinusBalanceMark 1.
        if (balance < bill->square && !mayGoNegative) throw EDatabaseError(QString::fromUtf8(k->shortText));
        sql.execute(QStringLiteral("UPDATE TCB007 SET SquareDt = ?, BankPaySquareNo = ?, PayAffirmManNo = ?, BlProcStateNo = 'MID' "
                                   "WHERE BlKindNo = ? AND ConvAccountBlNo = ?"),
                    {when, settlement, handler, Variant(kind), Variant(no)});
        return;
    }
    // What arrived is kept only when the two accounts keep different currencies.
    const auto currency = [&](const QString& a) {
        // A missing account or currency reads as empty, so two accounts without one count as
        // having the same currency.
        auto c = sql.scalar(QStringLiteral("SELECT MoneyKindNo FROM TAC009 WHERE AccountNo = ?"), {Variant(a)});
        return c && !c->isNull() ? c->toString().trimmed() : QString();
    };
    const QString gathText = textParam(call, "@GathSum").trimmed();
    Variant gath = Variant::null();
    // With equal currencies the typed amount is ignored without a message and gath stays null.
    if (!gathText.isEmpty() && currency(bill->payAccount).compare(currency(bill->gathAccount), Qt::CaseInsensitive) != 0) {
        const std::optional<Currency> typed = Currency::parse(gathText);
        // Text that is not a number, zero and negative amounts are all refused with the same
        // message.
        if (!typed || *typed <= Currency()) throw EDatabaseError(QStringLiteral("收款金额必须大于零！"));
        gath = Variant(centsHalfEven(*typed));
    }
    // A null gath leaves the stored GathSum alone through the COALESCE, so only a converted amount
    // overwrites it.
    sql.execute(QStringLiteral("UPDATE TCB007 SET GathDt = ?, BankGathSquareNo = ?, GathAffirmManNo = ?, BlProcStateNo = 'END', "
                               "GathSum = COALESCE(?, GathSum) WHERE BlKindNo = ? AND ConvAccountBlNo = ?"),
                {when, settlement, handler, gath, Variant(kind), Variant(no)});
}

// Accepts numbers with or without single quotes and drops repeats whatever their letter case:
// "'A1', a1, B2" gives A1 and B2. A repeat let through would fail in tieWithdrawalPayments, where
// its first claim already holds the payment.
QStringList payments(const QString& commaList)
{
    QStringList out;
    for (QString no : commaList.split(u',', Qt::SkipEmptyParts)) {
        no = no.trimmed();
        if (no.size() >= 2 && no.startsWith(u'\'') && no.endsWith(u'\'')) no = no.mid(1, no.size() - 2).trimmed();
        if (!no.isEmpty() && !out.contains(no, Qt::CaseInsensitive)) out << no;
    }
    return out;
}

// The cash payments a withdrawal is made from: its former ties are freed and
// each payment claimed only while no withdrawal holds it; the withdrawal then
// pays out exactly their total.
void tieWithdrawalPayments(ProcSql& sql, const ProcedureCall& call)
{
    const QString no = textParam(call, "@BlNo").trimmed();
    requireRightOnKind(call, QStringLiteral("TCB007_1"));
    const QStringList chosen = payments(textParam(call, "@PayBNList"));
    // Freeing comes before claiming, so payments that stay chosen can pass the "held by none"
    // condition again. Going from P1, P2 to P2, P3 frees P1 and P2, then claims P2 and P3.
    sql.execute(QStringLiteral("UPDATE TCB002 SET TXBlNo = NULL WHERE TXBlNo = ?"), {Variant(no)});
    // The withdrawal's row is read after its payments were freed, so its deletion has to come
    // before this call for the empty list to mean a deleted bill.
    auto bill = sql.open(QStringLiteral("SELECT ComNo, GathAccountNo, SquareSum FROM TCB007 WHERE BlKindNo = 'TCB007_1' AND ConvAccountBlNo = ?"), {Variant(no)});
    if (!bill->next()) {
        if (chosen.isEmpty()) return; // a deleted withdrawal frees its payments
        throw EDatabaseError(QStringLiteral("提现单%1不存在！").arg(no));
    }
    const QString company = text(bill, 0), cash = text(bill, 1);
    const Currency amount = bill->isNull(2) ? Currency() : bill->getCurrency(2);
    bill.reset();
    Currency total;
    // Listed as the withdrawal shows them: each number with its amount, "XFK1(200); XFK2(350.5); ".
    QString listed;
    for (const QString& pay : chosen) {
        // Testing and claiming are one statement, so two withdrawals cannot both take a payment.
        // It must also be a cash payment in effect, of the withdrawal's company, and drawn on the
        // cash account that receives the money.
        if (sql.execute(QStringLiteral("UPDATE TCB002 SET TXBlNo = ? WHERE PayBN = ? AND BlKindNo = 'TCB002_1' AND BlProcStateNo = 'REA' "
                                       "AND ComNo = ? AND AccountNo = ? AND (TXBlNo IS NULL OR TXBlNo = '')"),
                        {Variant(no), Variant(pay), Variant(company), Variant(cash)}) == 0)
            throw EDatabaseError(QStringLiteral("现金付款单%1已被其他提现单使用，或不是该现金账户待付的现金付款单！").arg(pay));
        auto sum = sql.scalar(QStringLiteral("SELECT SquareSum FROM TCB002 WHERE PayBN = ?"), {Variant(pay)});
        const Currency paid = sum && !sum->isNull() ? sum->toCurrency() : Currency();
        total += paid;
        // This text hides the withdrawal's amount of the same name inside the loop; the total uses
        // the Currency value and not this text.
        QString amount = paid.toString();
        // Zeros are cut only behind a decimal point: "350.5000" becomes 350.5 and "200.00" becomes
        // 200, while a plain "200" would otherwise shrink to 2.
        if (amount.contains(u'.')) {
            while (amount.endsWith(u'0')) amount.chop(1);
            if (amount.endsWith(u'.')) amount.chop(1);
        }
        listed += QStringLiteral("%1(%2); ").arg(pay, amount);
    }
    // A withdrawal without chosen payments may have any amount; with them the sums must agree
    // exactly, or the throw leaves the claims above to the rollback.
    if (!chosen.isEmpty() && total != amount)
        throw EDatabaseError(QStringLiteral("提现金额%1与所选现金付款单的金额合计%2不一致！").arg(amount.toString(), total.toString()));
    // An empty choice also clears an earlier list and sets the mark to 0, so the bill does not go
    // on showing payments that were freed.
    sql.execute(QStringLiteral("UPDATE TCB007 SET ShiftToBN = ?, ShiftToMark = ? WHERE BlKindNo = 'TCB007_1' AND ConvAccountBlNo = ?"),
                {chosen.isEmpty() ? Variant::null() : Variant(listed), Variant(chosen.isEmpty() ? 0 : 1), Variant(no)});
}

} // namespace

bool isTransferKind(const QString& kind) { return kindOf(kind.trimmed()) != nullptr; }

// Judges the bill as it is stored and returns the reason against it, empty when there is none.
// Append and modify refuse a missing row, so the row has to be written before they are checked;
// for a delete a missing row is no objection.
QString transferRefusal(ProcSql& sql, const QString& kind, const QString& no, int mode)
{
    const TransferKind* k = kindOf(kind.trimmed());
    const std::optional<Stored> bill = stored(sql, kind.trimmed(), no);
    if (!bill) return mode == Delete ? QString() : QStringLiteral("转账单%1不存在！").arg(no);
    if (mode == Delete || mode == Modify) {
        // Only a transfer neither side has confirmed may change: STA, REA or an empty state. At
        // MID or END money has already been booked on an account.
        if (bill->state != u"STA" && bill->state != u"REA" && !bill->state.isEmpty())
            return mode == Delete ? QStringLiteral("该转账单已确认，不能删除！") : QStringLiteral("该转账单已确认，不能修改！");
        // A delete needs no more than the state; the amount and the accounts matter only for a
        // bill that stays.
        if (mode == Delete) return {};
    }
    if (bill->square <= Currency()) return QStringLiteral("属性“转账金额”，必须大于零。");
    if (bill->payAccount.compare(bill->gathAccount, Qt::CaseInsensitive) == 0) return QStringLiteral("付款账户和收款账户不能相同！");
    // The paying side is judged before the receiving one, each against what its kind asks for, and
    // the first refusal is returned.
    if (const QString r = accountRefusal(sql, bill->payAccount, bill->company, k->payBank, "付款"); !r.isEmpty()) return r;
    if (const QString r = accountRefusal(sql, bill->gathAccount, bill->company, k->receiveBank, "收款"); !r.isEmpty()) return r;
    return {};
}

std::vector<ProcedureDefinition> transferProcedures()
{
    std::vector<ProcedureDefinition> out;
    out.push_back({QStringLiteral("ConfirmTransfer"),
                   {returnValue(), input("@BlKindNo", ftString, 30), input("@BlNo", ftString, 30), input("@Side", ftString, 10),
                    input("@Confirm", ftInteger), input("@Dt", ftString, 30), input("@SquareNo", ftString, 50), input("@GathSum", ftString, 30)},
                   [](const ProcedureCall& call) -> std::unique_ptr<db::Cursor> {
                       ProcSql sql(call.connection());
                       // A refusal leaves by exception, so the return value 0 is set only when the
                       // whole step went through.
                       confirmTransfer(sql, call);
                       call.setReturnValue(0);
                       return nullptr;
                   }});
    out.push_back({QStringLiteral("TieWithdrawalPayments"),
                   {returnValue(), input("@BlNo", ftString, 30), input("@PayBNList", ftString, 8000)},
                   [](const ProcedureCall& call) -> std::unique_ptr<db::Cursor> {
                       ProcSql sql(call.connection());
                       tieWithdrawalPayments(sql, call);
                       call.setReturnValue(0);
                       return nullptr;
                   }});
    // Set on both definitions in one place, so a procedure added to this list gets it as well.
    for (ProcedureDefinition& d : out) d.confinedToItsTransaction = true;
    return out;
}

} // namespace orvia::procedures
