/*
 * Mirrors a payment in TCB002 to another company of the group as that company's receipt in TCB001,
 * and takes the receipt away again. Both procedures load the payment through readPayment and do
 * nothing when its payee type is not GS. Writing runs the removal first, so a repeated call
 * replaces the earlier receipt instead of adding a second one. The two sides are tied by the
 * payment number in RelevancyBlNo together with RelevancyShiftToMark 1, which the insert sets and
 * the removal searches for. A refusal is thrown as EDatabaseError.
 */
#include "database/procedures/cash/CounterpartReceipts.h"

#include "database/procedures/ActingOperator.h"
#include "database/procedures/Numbering.h"
#include "database/procedures/ProcedureSupport.h"

namespace orvia::procedures {

namespace {

// A null column and a blank one both read as an empty string, so the tests below need only
// isEmpty.
QString cell(const std::unique_ptr<db::Cursor>& row, int column) { return row->isNull(column) ? QString() : row->getString(column).trimmed(); }
Variant textOrNull(const QString& v) { return v.isEmpty() ? Variant::null() : Variant(v); }
// Keeps a missing date as NULL, so that it is copied to the receipt as missing.
Variant when(const std::unique_ptr<db::Cursor>& row, int column) { return row->isNull(column) ? Variant::null() : Variant(row->getDateTime(column)); }

// The part of a payment that its receipt is made from. readPayment fills it by position, so the
// order of the members has to follow the order of the selected columns. The member base holds
// SquareSum; foreign holds ExteriorMoneySum, or SquareSum where that is null.
struct Payment {
    QString kind, company, payeeType, payee, payeeAccount, payType, payClass, maker, memo, project, currency, state;
    Variant made, paid;
    Currency base, foreign;
};

// Gives nothing for an unknown number and leaves the meaning to the caller: writeReceipt refuses,
// removeFor has nothing to do.
std::optional<Payment> readPayment(ProcSql& sql, const QString& no)
{
    auto row = sql.open(QStringLiteral("SELECT BlKindNo, ComNo, SquareManTypeNo, SquareManNo, SquareManAccountNo, GathPayTypeNo, OtherGathPayClsNo, "
                                       "RecManNo, Memo, ProjNo, MoneyKindNo, BlProcStateNo, RecDt, SquareDt, SquareSum, "
                                       "COALESCE(ExteriorMoneySum, SquareSum) FROM TCB002 WHERE PayBN = ?"),
                        {Variant(no)});
    if (!row->next()) return std::nullopt;
    Payment p{cell(row, 0), cell(row, 1), cell(row, 2), cell(row, 3), cell(row, 4), cell(row, 5), cell(row, 6), cell(row, 7),
              cell(row, 8), cell(row, 9), cell(row, 10), cell(row, 11), when(row, 12), when(row, 13),
              row->isNull(14) ? Currency() : row->getCurrency(14), row->isNull(15) ? Currency() : row->getCurrency(15)};
    return p;
}

bool isGroupCompany(const Payment& p) { return p.payeeType.compare(u"GS", Qt::CaseInsensitive) == 0; }

// The receiving company's receipts written for the payment go, unless one is
// confirmed or posted: the receiving company has taken the money in.
void removeReceipts(ProcSql& sql, const QString& payment)
{
    // The receipts are collected before any is deleted, so the cursor is closed when the deletes
    // run and a confirmed one refuses while the others are still untouched.
    std::vector<std::pair<int64_t, std::pair<QString, QString>>> receipts;
    {
        // The mark and the payee type are the values writeReceipt stores. A receipt that only
        // names the payment number, without the mark, is not touched.
        auto rows = sql.open(QStringLiteral("SELECT ID, BlKindNo, GathBN, BlProcStateNo, ComNo FROM TCB001 WHERE RelevancyBlNo = ? "
                                            "AND RelevancyShiftToMark = 1 AND SquareManTypeNo = 'GS'"),
                             {Variant(payment)});
        while (rows->next()) {
            const QString kind = cell(rows, 1), no = cell(rows, 2);
            if (cell(rows, 3).compare(u"END", Qt::CaseInsensitive) == 0)
                throw EDatabaseError(QStringLiteral("公司%1的收款单%2已确认，不能取消付款！").arg(cell(rows, 4), no));
            receipts.push_back({rows->getInt64(0), {kind, no}});
        }
    }
    for (const auto& [id, bill] : receipts) {
        const auto& [kind, no] = bill;
        // Either sign of a voucher is enough to keep the receipt: billPostedOut says so, or TCC013
        // has a row for it.
        if (billPostedOut(sql, kind, no) ||
            sql.scalar(QStringLiteral("SELECT OutAccountNo FROM TCC013 WHERE BlKindNo = ? AND BlNo = ?"), {Variant(kind), Variant(no)}))
            throw EDatabaseError(QStringLiteral("收款单%1已生成凭证，不能取消付款！").arg(no));
        // Taken only while still in effect: a confirmation the receiving cashier made meanwhile stands.
        if (sql.execute(QStringLiteral("DELETE FROM TCB001 WHERE ID = ? AND UPPER(BlProcStateNo) <> 'END'"), {Variant(id)}) != 1)
            throw EDatabaseError(QStringLiteral("收款单%1已确认，不能取消付款！").arg(no));
        // These rows point to the receipt by kind and number, not by ID, so they are found with
        // the pair read earlier. Left behind, they would name a receipt that is gone.
        for (const char* table : {"TAF208", "TCB028", "TCC010"})
            sql.execute(QStringLiteral("DELETE FROM %1 WHERE BlKindNo = ? AND BlNo = ?").arg(QString::fromLatin1(table)), {Variant(kind), Variant(no)});
    }
}

// Checks the payment, clears an earlier receipt, settles medium, currency and amount, and only
// then draws a number and inserts. The state is read from the stored row, so the payment has to be
// set to END before this is called.
void writeReceipt(ProcSql& sql, const QString& no, const std::optional<OperatorLogin>&)
{
    const std::optional<Payment> found = readPayment(sql, no);
    if (!found) throw EDatabaseError(QStringLiteral("付款单%1不存在！").arg(no));
    const Payment& p = *found;
    // A payment to anyone outside the group passes through without an error, so a caller need not
    // look at the payee type first.
    if (!isGroupCompany(p)) return;
    if (p.state.compare(u"END", Qt::CaseInsensitive) != 0) throw EDatabaseError(QStringLiteral("付款单%1尚未确认，不能生成对方收款单！").arg(no));
    if (p.payee.compare(p.company, Qt::CaseInsensitive) == 0) throw EDatabaseError(QStringLiteral("不能付款给本公司！"));
    if (!sql.scalar(QStringLiteral("SELECT ComNo FROM TAF022 WHERE ComNo = ?"), {Variant(p.payee)}))
        throw EDatabaseError(QStringLiteral("收款公司%1不存在！").arg(p.payee));
    removeReceipts(sql, no);

    // The receiving account decides the receipt's medium and currency; without one it takes the payment's medium and money.
    const QString base = sql.scalar(QStringLiteral("SELECT CfgText FROM TAS007 WHERE CfgNo = 'BWB'")).value_or(Variant()).toStringOr(QString()).trimmed();
    // Starts from the payment's medium: only TCB002_1 leads to a cash receipt. The receiving
    // account, where TAC009 has it, overrides both medium and currency below; a number it does not
    // have leaves them as they are.
    bool bank = p.kind.compare(u"TCB002_1", Qt::CaseInsensitive) != 0;
    QString currency = p.currency.isEmpty() ? base : p.currency;
    if (!p.payeeAccount.isEmpty()) {
        auto account = sql.open(QStringLiteral("SELECT ComNo, BankCashMark, MoneyKindNo FROM TAC009 WHERE AccountNo = ?"), {Variant(p.payeeAccount)});
        if (account->next()) {
            if (cell(account, 0).compare(p.payee, Qt::CaseInsensitive) != 0)
                throw EDatabaseError(QStringLiteral("收款账户%1不属于收款公司%2！").arg(p.payeeAccount, p.payee));
            bank = !account->isNull(1) && account->getInt64(1) != 0;
            if (const QString own = cell(account, 2); !own.isEmpty()) currency = own;
            else currency = base;
        }
    }
    // The money received is what was paid in that currency, never converted twice.
    Currency received;
    // A payment of 100 USD worth 700 in the base currency CNY gives 100 to an account in USD and
    // 700 to one in CNY; an account in EUR is refused, as neither stored amount is in that
    // currency. A payment without a currency counts as one in the base currency.
    if (currency.compare(p.currency.isEmpty() ? base : p.currency, Qt::CaseInsensitive) == 0) received = p.foreign;
    else if (currency.compare(base, Qt::CaseInsensitive) == 0) received = p.base;
    else
        throw EDatabaseError(QStringLiteral("收款账户%1的币种“%2”与付款币种“%3”不同，不能生成收款单！").arg(p.payeeAccount, currency, p.currency));

    const QString kind = bank ? QStringLiteral("TCB001_2") : QStringLiteral("TCB001_1");
    // Only 1 and 2 change places; another type, or none, is taken over unchanged.
    const QString type = p.payType == u"1" ? QStringLiteral("2") : p.payType == u"2" ? QStringLiteral("1") : p.payType;
    const QString receipt = drawBillNumbers(sql.connection(), kind, 1).value(0);
    if (receipt.isEmpty()) throw EDatabaseError(QStringLiteral("无法取得收款单号！"));
    // The parties turn round: the payee becomes the receipt's company and the paying company its
    // counterparty. SquareSum keeps the base amount while ExteriorMoneySum takes the amount worked
    // out above. The dates are the payment's own, and 'REA' leaves the confirmation to the
    // receiving side.
    sql.execute(QStringLiteral("INSERT INTO TCB001 (GathBN, BlKindNo, GathPayTypeNo, OtherGathPayClsNo, ComNo, AccountNo, RecManNo, RecDt, SquareDt, "
                               "BankCashMark, SquareManTypeNo, SquareManNo, SquareSum, ExteriorMoneySum, MoneyKindNo, Memo, RelevancyBlNo, "
                               "BlProcStateNo, BlActStateNo, ProjNo, RelevancyMark, RelevancyShiftToMark) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'GS', ?, ?, ?, ?, ?, ?, 'REA', 'Active', ?, 0, 1)"),
                {Variant(receipt), Variant(kind), textOrNull(type), textOrNull(p.payClass), Variant(p.payee), textOrNull(p.payeeAccount),
                 textOrNull(p.maker), p.made, p.paid, Variant(bank ? 1 : 0), Variant(p.company), Variant(p.base), Variant(received),
                 textOrNull(currency), textOrNull(p.memo), Variant(no), textOrNull(p.project)});
}

// Unlike writing, a payment that does not exist is no error here.
void removeFor(ProcSql& sql, const QString& no)
{
    const std::optional<Payment> found = readPayment(sql, no);
    if (!found || !isGroupCompany(*found)) return;
    removeReceipts(sql, no);
}

} // namespace

std::vector<ProcedureDefinition> counterpartReceiptProcedures()
{
    std::vector<ProcedureDefinition> out;
    out.push_back({QStringLiteral("WriteCounterpartReceipt;1"), {returnValue(), input("@PayBN", ftString, 30)},
                   [](const ProcedureCall& call) -> std::unique_ptr<db::Cursor> {
                       const std::optional<OperatorLogin> login = requireClientLogin(call);
                       ProcSql sql(call.connection());
                       writeReceipt(sql, textParam(call, "@PayBN").trimmed(), login);
                       // Reached only after the work is done, since a refusal leaves by exception.
                       call.setReturnValue(0);
                       return nullptr;
                   }});
    out.push_back({QStringLiteral("RemoveCounterpartReceipt;1"), {returnValue(), input("@PayBN", ftString, 30)},
                   [](const ProcedureCall& call) -> std::unique_ptr<db::Cursor> {
                       requireClientLogin(call);
                       ProcSql sql(call.connection());
                       removeFor(sql, textParam(call, "@PayBN").trimmed());
                       call.setReturnValue(0);
                       return nullptr;
                   }});
    // Set in a loop, so a procedure added above gets the flag as well.
    for (ProcedureDefinition& d : out) d.confinedToItsTransaction = true;
    return out;
}

} // namespace orvia::procedures
