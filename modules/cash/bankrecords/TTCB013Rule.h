#pragma once
// The bank's records of an account (TCB013): the money-in records chosen
// become waiting bank receipts in one call to the server, which skips (and
// names) the records another client took meanwhile; a record made into a
// receipt or kept in a saved reconciliation is not deleted.

#include <QString>
#include <QStringList>
#include <vector>

namespace orvia {
class TADOConnection;
}

namespace orvia::modules::cash {

// What the receipts made from records are filed under ("选择收款类型").
struct ReceiptTypes {
    QString gathPayType = QStringLiteral("1");
    QString otherClass;
    QString moneyType;
};

struct ConversionResult {
    QStringList receipts;        // the bill numbers made, in the records' order
    std::vector<int64_t> taken;  // the records another client had converted meanwhile
    // "操作成功！", with the records skipped counted and named.
    QString Message() const;
};

// The party a registered counterparty account matched.
struct AccountMatch {
    bool existed = false; // the number was held already: nothing was added
    QString partyType, party;
    bool Matched() const { return !party.isEmpty(); }
};

class TTCB013Rule {
public:
    explicit TTCB013Rule(TADOConnection& connection) : m_connection(connection) {}

    ConversionResult BuildReceipts(const std::vector<int64_t>& records, const ReceiptTypes& types);
    // Raises the server's refusal, deleting nothing, when one of them may not go.
    void DeleteRecords(const std::vector<int64_t>& records);
    // Registers the account for the outside unit unless a party holds its
    // number, and gives every record naming the number that party, in one
    // call to the server.
    AccountMatch RegisterUnitAccount(const QString& unit, const QString& bank, const QString& accounts, const QString& used);

private:
    TADOConnection& m_connection;
};

} // namespace orvia::modules::cash
