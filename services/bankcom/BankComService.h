#pragma once
// Stand-in of the bank-communication service: a SOAP endpoint over HTTP that
// accepts only sealed requests (digest, fresh stamp, no replay) and answers the
// five IBankCom operations from a small ledger held in memory.
//
// Ledger rules: every account has a balance in fen; a payment row whose payer
// account exists and covers PayAmt is booked at once (payer debited, payee
// credited when it is an account of the ledger, one transaction each) and
// answered PayState "1" with the booking reference in InfoEx; any other row is
// answered "9" with the reason in InfoEx. A payment query answers "7" (done) for
// a booked payment, "9" for a refused one and "8" for an unknown PayBN.

#include "platform/net/HttpExchange.h"
#include "protocol/soap/SoapMessage.h"
#include "protocol/soap/SoapRequestCheck.h"

#include <QDateTime>
#include <QHash>
#include <QMutex>
#include <QTcpServer>
#include <atomic>
#include <map>
#include <vector>

namespace orvia {

struct BankTransaction {
    QString accNo;
    QString drcrf; // "1" debit, "2" credit
    QString vouhNo;
    qint64 amount = 0;
    QString recipAccNo;
    QString recipName;
    QString summary;
    qint64 balance = 0;
    QDateTime time;
};

class BankComLedger {
public:
    // Two canned accounts with opening balances and a few transactions.
    BankComLedger();

    void addAccount(const QString& accNo, const QString& name, qint64 balance);
    // Accounts from lines "account number,name,balance in fen" ("#" starts a
    // comment); raises Exception naming the first line that is none.
    void addAccounts(const QString& text);
    qint64 balance(const QString& accNo) const;
    // A transaction the bank already holds, under its own voucher number; the account's balance
    // moves by it ("1" takes the amount out, "2" puts it in).
    void addTransaction(const QString& accNo, const QString& drcrf, const QString& vouhNo, qint64 amount, const QString& otherAcc,
                        const QString& otherName, const QString& summary, const QDateTime& when);

    QByteArray queryAdapter(const QString& accNo, const QString& startDt, const QString& endDt) const;
    QString queryBalance(const QString& accNoList, QByteArray& resultDt) const;
    QString pay(const QByteArray& payDataSet, QByteArray& resultDt);
    QString queryPay(const QByteArray& qryDataSet, QByteArray& resultDt) const;

private:
    struct Account {
        QString name;
        qint64 balance = 0;
    };
    struct Payment {
        QString state;
        QString info;
    };
    void book(const QString& accNo, const QString& drcrf, qint64 amount, const QString& otherAcc, const QString& otherName,
              const QString& summary, const QDateTime& when);

    mutable QMutex m_mutex;
    std::map<QString, Account> m_accounts;
    std::vector<BankTransaction> m_transactions;
    QHash<QString, Payment> m_payments;
    int m_serial = 0;
};

class BankComService : public QTcpServer {
public:
    explicit BankComService(QObject* parent = nullptr);
    BankComLedger& ledger() { return m_ledger; }
    // The service's clock as it tells it: this machine's, shifted (for clients
    // that learn how far the service's clock is off theirs).
    void setClockAheadSeconds(qint64 seconds) { m_clockAhead = seconds; }
    // For tests of a lost answer: the next `count` payment calls are booked as
    // usual and then closed without an answer.
    void dropPayAnswers(int count) { m_dropPayAnswers = count; }

    // The answer to one HTTP request (exposed for the fuzz and unit tests).
    QByteArray handle(const HttpMessage& request);

protected:
    void incomingConnection(qintptr socketDescriptor) override;

private:
    QByteArray dispatch(const SoapCall& call);

    BankComLedger m_ledger;
    TTimeList m_stamps;
    qint64 m_clockAhead = 0;
    std::atomic<int> m_dropPayAnswers = 0;
};

} // namespace orvia
