/*
 * Turns each change of a payment batch into one stored procedure call on the connection the rule
 * was built with, keyed by its batch kind. SaveBatch gets the batch number back from the server,
 * and the other methods take that number to name the batch. Nothing about a batch is remembered
 * between calls, so the caller keeps the number.
 */
#include "modules/bank/batches/TPayBatchRule.h"

#include "framework/data/bills/BillSql.h"

namespace orvia::modules::bank {

QString TPayBatchRule::SaveBatch(const std::vector<BatchBill>& bills, const QString& accountNo, const QString& memo, const QString& mergePayee)
{
    QStringList list;
    // The bills travel as one text of kind:number pairs in the order given, for example
    // "TCB002_2:A1,TCB007_2:B4".
    for (const BatchBill& b : bills) list << b.kind + u':' + b.no;
    auto call = bills::callProcedure(m_connection, QStringLiteral("SavePayBatch;1"),
                                     {{QStringLiteral("@BlKindNo"), Variant(m_kind)},
                                      {QStringLiteral("@AccountNo"), Variant(accountNo)},
                                      {QStringLiteral("@Memo"), Variant(memo)},
                                      {QStringLiteral("@Bills"), Variant(list.join(u','))},
                                      {QStringLiteral("@MergeSquareManNo"), Variant(mergePayee)}});
    // @PayBatch is not among the values passed in; the new number is read from the call's
    // parameters once it has run.
    return call->Parameters().ParamByName(QStringLiteral("@PayBatch")).Value.toString().trimmed();
}

void TPayBatchRule::DeleteBatch(const QString& batch)
{
    bills::callProcedure(m_connection, QStringLiteral("DeletePayBatch;1"),
                         {{QStringLiteral("@BlKindNo"), Variant(m_kind)}, {QStringLiteral("@PayBatch"), Variant(batch)}});
}

void TPayBatchRule::MarkSubmitted(const QString& batch)
{
    bills::callProcedure(m_connection, QStringLiteral("MarkBatchSubmitted;1"),
                         {{QStringLiteral("@BlKindNo"), Variant(m_kind)}, {QStringLiteral("@PayBatch"), Variant(batch)}});
}

void TPayBatchRule::StampFileTime(const QString& batch)
{
    bills::callProcedure(m_connection, QStringLiteral("StampBatchFile;1"),
                         {{QStringLiteral("@BlKindNo"), Variant(m_kind)}, {QStringLiteral("@PayBatch"), Variant(batch)}});
}

void TPayBatchRule::StorePaymentStates(const QString& batch, const std::vector<std::pair<QString, QString>>& states)
{
    QStringList list;
    // Here the bill number comes first and carries no kind, for example "A1:7,B4:8".
    for (const auto& [no, state] : states) list << no + u':' + state;
    bills::callProcedure(m_connection, QStringLiteral("StoreBatchPaymentStates;1"),
                         {{QStringLiteral("@BlKindNo"), Variant(m_kind)}, {QStringLiteral("@PayBatch"), Variant(batch)},
                          {QStringLiteral("@States"), Variant(list.join(u','))}});
}

} // namespace orvia::modules::bank
