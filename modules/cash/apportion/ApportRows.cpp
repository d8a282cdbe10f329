/*
 * Keeps the TCB028 shares of a bill by plain SQL on the connection it is given; it opens no
 * transaction, so a caller that needs several calls to stand or fall together must open one. The
 * functions that set shares afresh delete the old ones by kind and number first, so a repeated
 * call does not pile up rows. ScaleApportSums instead keeps the rows and recomputes their sums
 * through ApportShare.
 */
#include "modules/cash/apportion/ApportRows.h"

#include "framework/data/bills/BillSql.h"

namespace orvia::modules::cash {

namespace {

Variant textOrNull(const QString& text) { return text.trimmed().isEmpty() ? Variant::null() : Variant(text.trimmed()); }

} // namespace

void DeleteApportRows(TADOConnection& conn, const QString& kind, const QString& billNo)
{
    bills::execute(conn, QStringLiteral("DELETE FROM TCB028 WHERE BlKindNo = :Kind AND BlNo = :No"),
                   {{QStringLiteral("Kind"), Variant(kind)}, {QStringLiteral("No"), Variant(billNo.trimmed())}});
}

void CopyApportRowsToBills(TADOConnection& conn, const QString& kind, const QStringList& billNos, const Variant& dept, const Variant& emp)
{
    // The prefix of the kind decides where the whole amount is read: TCB001 by GathBN for
    // receipts, TCB002 by PayBN for everything else.
    const bool receipts = kind.startsWith(QLatin1String("TCB001"), Qt::CaseInsensitive);
    const QString amounts = receipts ? QStringLiteral("SELECT SquareSum FROM TCB001 WHERE GathBN = :No2")
                                     : QStringLiteral("SELECT SquareSum FROM TCB002 WHERE PayBN = :No2");
    for (const QString& bill : billNos) {
        const QString no = bill.trimmed();
        if (no.isEmpty()) continue;
        DeleteApportRows(conn, kind, no);
        // The amount is read by a subquery within the insert, so it is the one the bill holds at
        // that moment. The number is bound under two names, for the share and for that lookup.
        bills::execute(conn,
                       QStringLiteral("INSERT INTO TCB028 (BlKindNo, BlNo, DeptNo, EmpNo, ApportScale, ApportSum) SELECT :Kind, :No, :Dept, :Emp, 100, (%1)")
                           .arg(amounts),
                       {{QStringLiteral("Kind"), Variant(kind)}, {QStringLiteral("No"), Variant(no)}, {QStringLiteral("Dept"), dept},
                        {QStringLiteral("Emp"), emp}, {QStringLiteral("No2"), Variant(no)}});
    }
}

void WriteSingleApportRow(TADOConnection& conn, const QString& kind, const QString& billNo, const QString& dept, Currency percent, Currency sum,
                          const QString& emp)
{
    DeleteApportRows(conn, kind, billNo);
    // The delete above has already run, so a call with neither department nor employee leaves the
    // bill without shares.
    if (dept.trimmed().isEmpty() && emp.trimmed().isEmpty()) return;
    bills::execute(conn,
                   QStringLiteral("INSERT INTO TCB028 (BlKindNo, BlNo, DeptNo, EmpNo, ApportScale, ApportSum) VALUES (:Kind, :No, :Dept, :Emp, :Scale, :Sum)"),
                   {{QStringLiteral("Kind"), Variant(kind)},
                    {QStringLiteral("No"), Variant(billNo.trimmed())},
                    {QStringLiteral("Dept"), textOrNull(dept)},
                    {QStringLiteral("Emp"), textOrNull(emp)},
                    {QStringLiteral("Scale"), Variant(percent)},
                    {QStringLiteral("Sum"), Variant(sum)}});
}

// Works in integers, so no binary fraction can shift a half. The product needs 128 bits: a sum of
// 10,000,000,000 at 100 per cent is 10^14 times 10^6 in scaled form, which is beyond 64 bits.
Currency ApportShare(Currency sum, Currency percent)
{
    // Both carry four decimals: their product over 100 in cents is sum * percent / 10^8.
    const __int128 product = __int128(sum.scaled()) * percent.scaled();
    constexpr __int128 perCent = __int128(Currency::Scale) * Currency::Scale;
    const __int128 half = perCent / 2;
    // Division cuts towards zero, so half is added to the magnitude and the sign put back after.
    // For 0.05 at 50 per cent the product is 250,000,000; with the half it is 300,000,000, giving
    // 3 cents, and -0.05 gives -3.
    const __int128 cents = product >= 0 ? (product + half) / perCent : -((-product + half) / perCent);
    return Currency::fromScaled(int64_t(cents) * (Currency::Scale / 100));
}

void ScaleApportSums(TADOConnection& conn, const QString& kind, const QString& billNo, Currency sum)
{
    auto shares = bills::openRows(conn, QStringLiteral("SELECT ID, ApportScale FROM TCB028 WHERE BlKindNo = :Kind AND BlNo = :No ORDER BY ID"),
                                  {{QStringLiteral("Kind"), Variant(kind)}, {QStringLiteral("No"), Variant(billNo.trimmed())}});
    // Sums handed out so far. For a new sum of 0.05 over two shares of 50 per cent the first gets
    // 0.03 and the last the remaining 0.02.
    Currency given;
    for (shares->First(); !shares->Eof(); shares->Next()) {
        const bool last = shares->RecNo() == shares->RecordCount();
        // The last share ignores its own per cent, so the shares add up to the sum exactly. A null
        // per cent on an earlier share counts as 0.
        const Currency share = last ? sum - given : ApportShare(sum, shares->Fields(1).IsNull() ? Currency() : shares->Fields(1).AsCurrency());
        given += share;
        bills::execute(conn, QStringLiteral("UPDATE TCB028 SET ApportSum = :Sum WHERE ID = :ID"),
                       {{QStringLiteral("Sum"), Variant(share)}, {QStringLiteral("ID"), shares->Fields(0).Value()}});
    }
}

void SetBillOperationDeptEmp(TADOConnection& conn, const QString& kind, const QString& billNo, const QString& dept, const QString& emp)
{
    // Blank text is written as null, which is how a bill's own department and employee are
    // cleared.
    bills::execute(conn, QStringLiteral("UPDATE TCB001 SET OperationDeptNo = :Dept, OperationEmpNo = :Emp WHERE BlKindNo = :Kind AND GathBN = :No"),
                   {{QStringLiteral("Dept"), textOrNull(dept)},
                    {QStringLiteral("Emp"), textOrNull(emp)},
                    {QStringLiteral("Kind"), Variant(kind)},
                    {QStringLiteral("No"), Variant(billNo.trimmed())}});
}

} // namespace orvia::modules::cash
