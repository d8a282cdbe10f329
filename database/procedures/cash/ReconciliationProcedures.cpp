/*
 * Stores an account's monthly bank reconciliation and answers whether a bank record may be deleted
 * or a settlement method's code changed. A save checks the operator's right, turns the comma lists
 * into keys and hands them to storeReconciliation, which locks the account, finds or makes the
 * TCB014 row and rewrites its TCB015 items. An item is either a bank record's ID or a bill's kind
 * and number. The two checks write nothing and answer with a text, empty when there is no
 * objection.
 */
#include "database/procedures/cash/ReconciliationProcedures.h"

#include "database/procedures/ActingOperator.h"
#include "database/procedures/Numbering.h"
#include "database/procedures/OperatorRights.h"
#include "database/procedures/ProcedureSupport.h"
#include "platform/core/Exceptions.h"

#include <QRegularExpression>

#include <algorithm>
#include <map>
#include <span>
#include <vector>

namespace orvia::procedures {

namespace {

constexpr int ReconciliationObject = 2994;
constexpr int AppendHandle = 201;

// A superuser passes without the rights being read; others need the append operation on the
// reconciliation object. The message uses the operation's stored name and falls back to a fixed
// word when that is empty.
void requireReconciliationRight(const ProcedureCall& call)
{
    std::optional<OperatorLogin> login = requireClientLogin(call);
    if (!login || login->isSuperUser()) return;
    const auto rights = readRights(call.connection(), login->loginId);
    if (!rights->holds(ReconciliationObject, AppendHandle))
        throw EDatabaseError(QStringLiteral("当前操作员没有“银行对账”的“%1”权限。")
                                 .arg(rights->handleName(AppendHandle).isEmpty() ? QStringLiteral("新增") : rights->handleName(AppendHandle)));
}

// Splits a comma list into trimmed, distinct entries in their first order: "5, 7,,5" gives 5 and
// 7. Without this a record named twice could land in two batches and be inserted twice.
QStringList items(const QString& list)
{
    QStringList out;
    for (const QString& item : list.split(u',', Qt::SkipEmptyParts))
        if (const QString t = item.trimmed(); !t.isEmpty()) out << t;
    out.removeDuplicates();
    return out;
}

std::unique_ptr<db::Cursor> saveReconciliation(const ProcedureCall& call)
{
    requireReconciliationRight(call);
    ProcSql sql(call.connection());
    std::vector<int64_t> records;
    for (const QString& id : items(textParam(call, "@BankIds"))) {
        // All the IDs are parsed before storeReconciliation is called, so a bad one refuses the
        // save with no row touched.
        bool ok = false;
        const qlonglong record = id.toLongLong(&ok);
        if (!ok) throw EDatabaseError(QStringLiteral("银行记录“%1”无效！").arg(id));
        records.push_back(int64_t(record));
    }
    const int64_t number = storeReconciliation(sql, textParam(call, "@ComNo").trimmed(), textParam(call, "@AccountNo").trimmed(),
                                               textParam(call, "@YearMonth").trimmed(), records, items(textParam(call, "@Bills")));
    call.setReturnValue(Variant(int(number)));
    // The number is answered twice, as the return value and as a one-row result, where it keeps
    // its 64-bit form.
    auto out = std::make_unique<RowsCursor>(std::vector<db::ColumnInfo>{column("BalanceAccountNo", ftInteger)});
    out->addRow({Variant(number)});
    return out;
}

} // namespace

int64_t storeReconciliation(ProcSql& sql, const QString& company, const QString& account, const QString& month,
                            std::span<const int64_t> records, const QStringList& bills)
{
    // One spelling per month: "2005-1" and "2005-12" pass, "2005-01" and "2005-13" do not.
    // YearMonth is looked up as text below, so a second spelling would make a second row for the
    // same month.
    static const QRegularExpression monthForm(QStringLiteral("^[0-9]{4}-(1[0-2]|[1-9])$"));
    if (!monthForm.match(month).hasMatch()) throw EDatabaseError(QStringLiteral("对账月份“%1”无效！").arg(month));
    // Holds the account until the commit: two clients saving its month queue here.
    if (sql.execute(QStringLiteral("UPDATE TAC009 SET AccountNo = AccountNo WHERE AccountNo = ? AND ComNo = ?"),
                    {Variant(account), Variant(company)}) == 0)
        throw EDatabaseError(QStringLiteral("账户%1不属于%2公司！").arg(account, company));
    int64_t number = 0;
    // Looked up only after the account's row is held; otherwise two clients could both find
    // nothing and both insert the month.
    if (auto found = sql.scalar(QStringLiteral("SELECT BalanceAccountNo FROM TCB014 WHERE ComNo = ? AND AccountNo = ? AND YearMonth = ?"),
                                {Variant(company), Variant(account), Variant(month)})) {
        number = found->toInt64();
    } else {
        number = drawCounter(sql.connection(), QStringLiteral("inc|tcb014"));
        sql.execute(QStringLiteral("INSERT INTO TCB014 (BalanceAccountNo, ComNo, AccountNo, YearMonth) VALUES (?, ?, ?, ?)"),
                    {Variant(number), Variant(company), Variant(account), Variant(month)});
    }
    // The old items go first, so the lists given are the month's whole new content; with two empty
    // lists the month stays without items.
    sql.execute(QStringLiteral("DELETE FROM TCB015 WHERE BalanceAccountNo = ?"), {Variant(number)});
    // The items go in a few hundred a statement, set-based: only the account's own records and bills are taken.
    constexpr size_t PerStatement = 500;
    // 1200 records go in as 500, 500 and 200; an empty list runs no statement.
    for (size_t first = 0; first < records.size(); first += PerStatement) {
        const size_t n = std::min(records.size() - first, PerStatement);
        // The order follows the question marks: the month's number, the account, then the IDs of
        // this batch.
        std::vector<Variant> args{Variant(number), Variant(account)};
        for (size_t i = first; i < first + n; ++i) args.emplace_back(records[i]);
        // The records are found by their keys; the account is compared on each (not searched by), so no backend scans the account's month.
        sql.executeDeferred(QStringLiteral("INSERT INTO TCB015 (BalanceAccountNo, BalanceAccountRegNo) SELECT ?, ID FROM TCB013 "
                                           "WHERE COALESCE(AccountNo, '') = ? AND ID IN (%1)")
                                .arg(parameterMarks(qsizetype(n))),
                            std::span<const Variant>(args));
    }
    // Grouped by kind because each statement below compares a single BlKindNo with a list of
    // numbers.
    std::map<QString, std::vector<Variant>> billsOfKind;
    for (const QString& bill : bills) {
        // The first bar divides kind from number, so "K1|A|7" means kind K1 and number "A|7". A
        // missing bar gives -1 and an empty kind 0, and both are refused.
        const int bar = bill.indexOf(u'|');
        if (bar <= 0) throw EDatabaseError(QStringLiteral("单据“%1”无效！").arg(bill));
        billsOfKind[bill.left(bar)].emplace_back(bill.mid(bar + 1));
    }
    for (const auto& [kind, numbers] : billsOfKind)
        for (size_t first = 0; first < numbers.size(); first += PerStatement) {
            const size_t n = std::min(numbers.size() - first, PerStatement);
            std::vector<Variant> args{Variant(number), Variant(account), Variant(kind)};
            args.insert(args.end(), numbers.begin() + qsizetype(first), numbers.begin() + qsizetype(first + n));
            // DISTINCT on kind and number keeps a bill that VCB014 lists on several rows down to
            // one item. A bill of another account matches nothing and is left out without a
            // message.
            sql.executeDeferred(QStringLiteral("INSERT INTO TCB015 (BalanceAccountNo, BlKindNo, BlNo) SELECT ?, B.BlKindNo, B.BlNo FROM (SELECT DISTINCT "
                                               "BlKindNo, BlNo FROM VCB014 WHERE COALESCE(AccountNo, '') = ? AND BlKindNo = ? AND BlNo IN (%1)) B")
                                    .arg(parameterMarks(qsizetype(n))),
                                std::span<const Variant>(args));
        }
    return number;
}

// Looks first at the bill number stored on the record, then for an item pointing to it; the first
// hit gives the text. A record that does not exist and has no item is not refused.
QString bankRecordDeleteRefusal(ProcSql& sql, int64_t recordId)
{
    auto record = sql.open(QStringLiteral("SELECT BlNo FROM TCB013 WHERE ID = ?"), {Variant(recordId)});
    if (record->next() && !record->isNull(0) && !record->getString(0).trimmed().isEmpty())
        return QStringLiteral("该银行记录已生成收款单“%1”，不能删除！").arg(record->getString(0).trimmed());
    record.reset();
    // The join fetches the month for the message; a record found in several months is reported
    // with one of them.
    if (auto month = sql.scalar(QStringLiteral("SELECT R.YearMonth FROM TCB015 I INNER JOIN TCB014 R ON R.BalanceAccountNo = I.BalanceAccountNo "
                                               "WHERE I.BalanceAccountRegNo = ?"),
                                {Variant(recordId)}))
        return QStringLiteral("该银行记录已在%1的银行对账中，不能删除！").arg(month->toString().trimmed());
    return {};
}

std::vector<ProcedureDefinition> reconciliationProcedures()
{
    std::vector<ProcedureDefinition> out;
    out.push_back({QStringLiteral("SaveReconciliation;1"),
                   {returnValue(), input("@ComNo", ftWideString, 20), input("@AccountNo", ftWideString, 20), input("@YearMonth", ftWideString, 7),
                    input("@BankIds", ftMemo), input("@Bills", ftMemo)},
                   saveReconciliation});
    out.push_back(refusalCheck(QStringLiteral("CheckSettlementMethod"), {returnValue(), input("@ID", ftInteger), input("@SquareTypeNo", ftWideString, 20)},
                               [](ProcSql& sql, const ProcedureCall& call) {
                                   auto stored = sql.scalar(QStringLiteral("SELECT SquareTypeNo FROM TAF050 WHERE ID = ?"), {Variant(intParam(call, "@ID"))});
                                   // Nothing is stored under this ID, or no code, so no payment
                                   // can depend on the old one.
                                   if (!stored || stored->isNull()) return QString();
                                   const QString old = stored->toString().trimmed();
                                   // Saving the method with its code unchanged is let through
                                   // before the payments are searched.
                                   if (old == textParam(call, "@SquareTypeNo").trimmed()) return QString();
                                   // Searches for the old code, the one payments hold; whether the
                                   // new code is in use is not asked here.
                                   if (!sql.scalar(QStringLiteral("SELECT ID FROM TCB002 WHERE SquareTypeNo = ?"), {Variant(old)})) return QString();
                                   return QStringLiteral("结算方式“%1”已被付款单使用，不能修改编码！").arg(old);
                               }));
    // Reaches the definition pushed last, so another one added after the check would take the flag
    // in its place.
    out.back().confinedToItsTransaction = true;
    return out;
}

} // namespace orvia::procedures
