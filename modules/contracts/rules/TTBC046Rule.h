#pragma once
// The plan rows of a contract (TBF001) as the stage pickers keep them: a row
// saved or deleted alone, in a transaction of its own under the contract
// kind's operation. The server numbers a new row after the contract's others
// and refuses plans that total more than the contract sum, inside the same
// transaction, so that rows two clients add at once cannot pass it together.

#include <QString>

namespace orvia {
class TADOConnection;
class TADODataSet;
} // namespace orvia

namespace orvia::modules::contracts {

class TTBC046Rule {
public:
    explicit TTBC046Rule(TADOConnection& connection) : m_connection(connection) {}

    // The contract's plan rows, in their order, into `rows`.
    void OpenPlanRows(const QString& blKindNo, const QString& blNo, TADODataSet& rows);
    // Saves the current row of `rows` (a new one when its ID is empty) for the
    // contract; true when saved. On a refusal nothing is kept and LastError
    // tells it ("不能保存数据：" and the reason), for the caller to show.
    bool SavePlanRow(TADODataSet& rows, const QString& blKindNo, const QString& blNo);
    // Deletes the contract's plan row unless a receipt or payment was linked
    // to it; the rows after it move up. False when it is kept.
    bool DeletePlanRow(const QString& blKindNo, const QString& blNo, int rowMark);

    const QString& LastError() const { return m_lastError; }

private:
    TADOConnection& m_connection;
    QString m_lastError;
};

} // namespace orvia::modules::contracts
