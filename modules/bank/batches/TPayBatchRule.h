#pragma once
// The payment batches of one kind, saved, deleted and handed to the bank
// through the server, which claims each bill for one batch only in the
// save's transaction and refuses a bill no longer waiting for its payment.
// A submission first marks every row of the batch on the server; after
// that the batch only takes the bank's answers.

#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace orvia {
class TADOConnection;
}

namespace orvia::modules::bank {

// A bill a batch pays: a bank payment ("TCB002_2") or, in supplier batches,
// a bank transfer ("TCB007_2").
struct BatchBill {
    QString kind;
    QString no;
};

class TPayBatchRule {
public:
    TPayBatchRule(TADOConnection& connection, QString batchKind) : m_connection(connection), m_kind(std::move(batchKind)) {}
    virtual ~TPayBatchRule() = default;

    const QString& BatchKind() const { return m_kind; }
    // The new batch's number. `mergePayee` is the payee of the one payment an
    // expense batch merges its bills into.
    QString SaveBatch(const std::vector<BatchBill>& bills, const QString& accountNo, const QString& memo = {},
                      const QString& mergePayee = {});
    void DeleteBatch(const QString& batch);
    // Raises when any row of the batch was submitted before.
    void MarkSubmitted(const QString& batch);
    // The batch's payment file was written now.
    void StampFileTime(const QString& batch);
    // The bank's answers by bill number.
    void StorePaymentStates(const QString& batch, const std::vector<std::pair<QString, QString>>& states);

private:
    TADOConnection& m_connection;
    QString m_kind;
};

// Supplier and transfer bills (".bpt").
class TTCB011Rule : public TPayBatchRule {
public:
    explicit TTCB011Rule(TADOConnection& connection) : TPayBatchRule(connection, QStringLiteral("TCB011")) {}
};

// Expense claims merged into one payment (".bxt").
class TTCB011_2Rule : public TPayBatchRule {
public:
    explicit TTCB011_2Rule(TADOConnection& connection) : TPayBatchRule(connection, QStringLiteral("TCB011_2")) {}
};

// One wage payment (".bxt").
class TTCB011_2GZRule : public TPayBatchRule {
public:
    explicit TTCB011_2GZRule(TADOConnection& connection) : TPayBatchRule(connection, QStringLiteral("TCB011_2Wage")) {}
};

} // namespace orvia::modules::bank
