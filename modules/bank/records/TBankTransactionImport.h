#pragma once
// Reads the transactions of the company's accounts from the
// bank-communication service and adds those not yet recorded to the bank
// records, account by account: an account done stays done when a later one
// fails.

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

namespace orvia {
class TADOConnection;
}

namespace orvia::modules::bank {

class TBankTransactionImport {
public:
    explicit TBankTransactionImport(TADOConnection& connection) : m_connection(connection) {}

    // The records added over all the accounts (by their codes). Raises the
    // settings' and the range's refusals before asking the bank.
    int Import(const QStringList& accountNos, const QDate& from, const QDate& to);

    // The bank's "yyyy-mm-dd-hh.mm.ss": year, month, day, hour, minute and
    // second by position; invalid when malformed.
    static QDateTime ParseBankTime(const QString& text);

private:
    TADOConnection& m_connection;
};

} // namespace orvia::modules::bank
