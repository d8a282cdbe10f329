#pragma once
// Hands a batch to the bank-communication service and reads its answers
// back. The server marks the whole batch first, so a batch is sent once: a
// call that fails after the mark (the bank may have booked it) leaves the
// batch to the state query, which asks the bank by the bills' numbers and
// never pays again.

#include "modules/bank/batches/TPayBatchRule.h"

#include <cstdint>

namespace orvia::modules::bank {

// One payment of a batch as the bank takes it.
struct BankPaymentOrder {
    QString payBN;
    QString payAccNo;
    QString payAccName;
    QString recAccNo;
    QString recAccName;
    int64_t fen = 0;
};

class TBatchSubmission {
public:
    TBatchSubmission(TADOConnection& connection, TPayBatchRule& rule) : m_connection(connection), m_rule(rule) {}

    // The batch's payments (paid from the batch's account) and transfers
    // (from their own), each found by its own kind and number.
    std::vector<BankPaymentOrder> Orders(const QString& batch) const;
    // "支付指令提交": raises when the service has no address, when the batch
    // was submitted before, and (after the mark) when the bank's answer is lost.
    void Submit(const QString& batch);
    // "支付指令查询": stores the bank's state of each payment sent whose end is not known yet
    // (raises "没有可刷新的付款明细记录！" without one).
    void QueryStates(const QString& batch);

private:
    QString address() const;

    TADOConnection& m_connection;
    TPayBatchRule& m_rule;
};

} // namespace orvia::modules::bank
