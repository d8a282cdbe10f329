#pragma once
// What the purchase invoice verification writes, done on the data server in
// one transaction each: a group made of the ticked bills, or the bills of the
// one group ticked changed (it dissolves without bills), or groups dissolved.
// The bills go by kind and number; a refusal or failure shows as
// "写入数据库错误" with its cause, and nothing is written.

#include <QString>
#include <QStringList>

#include <vector>

namespace orvia {
class TADOConnection;
} // namespace orvia

namespace orvia::modules::purchasing {

struct TVerifiedBill {
    QString kind, no;
};

class TTBA003_3Rule {
public:
    explicit TTBA003_3Rule(TADOConnection& connection) : m_connection(connection) {}

    // `groups` the ticked group numbers ("0": the party's bills of no group).
    void SaveVerification(const QStringList& groups, const std::vector<TVerifiedBill>& bills);
    void CancelVerifications(const QStringList& groups);
    // "1" when the group's debits equal its credits, else "0".
    QString GetVerifyState(int64_t verifyNo);
    static QString WriteErrorText() { return QStringLiteral("写入数据库错误"); }

private:
    TADOConnection& m_connection;
};

} // namespace orvia::modules::purchasing
