#pragma once
// The verification of current-account entries as the forms ask for it: a
// group made or rebuilt from the entries checked, groups released, open
// amounts recomputed and a company's entries matched automatically. Each is
// one call that the server runs in one transaction, checking the entries,
// their marks and the operator's companies as it writes.

#include <QString>
#include <QStringList>
#include <vector>

namespace orvia {
class TADOConnection;
}

namespace orvia::modules::current {

class TTCC010_ExRule {
public:
    explicit TTCC010_ExRule(TADOConnection& connection) : m_connection(connection) {}

    // Gives the entries (TCC010 IDs) the group `moneyVerifyNo` (empty: a new
    // one); entries of the group left out are released. Answers the group's
    // number, empty when it was emptied.
    QString SaveVerify(const QString& moneyVerifyNo, const std::vector<qint64>& entryIds);
    // Dissolves the groups, their entries open again by their own amounts.
    void ReleaseVerify(const QStringList& moneyVerifyNos);
    // 1 settles the groups from their members, 2 sets their members back to their own amounts.
    void CalcNoVerifySum(const QStringList& moneyVerifyNos, int operationType);
    // Closes ("完结") or reopens ("取消完结") balanced groups.
    void SetFinished(const QStringList& moneyVerifyNos, bool finished);
    // Matches the operator's open entries (0 both ways, 1 zero balance, 2 equal amounts); answers the groups made.
    int AutoVerify(int verifyType);

private:
    TADOConnection& m_connection;
};

} // namespace orvia::modules::current
