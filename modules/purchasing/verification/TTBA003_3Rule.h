#pragma once
// What the purchase invoice verification (and, alike, the rebate verification) writes, done on the data server in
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

// Where a kind of verification is written and weighed.
struct TVerificationProcedures {
    QString save, cancel, view, column;
};

class TTBA003_3Rule {
public:
    explicit TTBA003_3Rule(TADOConnection& connection)
        : TTBA003_3Rule(connection, {QStringLiteral("SaveInvoiceVerification;1"), QStringLiteral("CancelInvoiceVerifications;1"),
                                     QStringLiteral("VBC004_06"), QStringLiteral("InvVerifyNo")})
    {
    }
    TTBA003_3Rule(TADOConnection& connection, TVerificationProcedures procedures)
        : m_connection(connection), m_procedures(std::move(procedures))
    {
    }

    // `groups` the ticked group numbers ("0": the party's bills of no group).
    void SaveVerification(const QStringList& groups, const std::vector<TVerifiedBill>& bills);
    void CancelVerifications(const QStringList& groups);
    // "1" when the group's debits equal its credits, else "0".
    QString GetVerifyState(int64_t verifyNo);
    static QString WriteErrorText() { return QStringLiteral("写入数据库错误"); }

private:
    TADOConnection& m_connection;
    TVerificationProcedures m_procedures;
};

// The rebate verification (采购返款核销): the received rebates of the rebate bills against the supplier's promises.
class TTBA024Rule : public TTBA003_3Rule {
public:
    explicit TTBA024Rule(TADOConnection& connection)
        : TTBA003_3Rule(connection, {QStringLiteral("SaveRebateVerification;1"), QStringLiteral("CancelRebateVerifications;1"),
                                     QStringLiteral("VBA024"), QStringLiteral("RtnVerifyNo")})
    {
    }
};

} // namespace orvia::modules::purchasing
