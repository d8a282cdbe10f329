#pragma once
// The data server's outbox of short messages: every interval it takes, for
// each account set it has connections to, the short messages due (TDA003 rows
// not sent whose planned time is empty or passed, and the scheduled reminders
// of TDA004 whose send date and time have come) and hands them to the SMS
// gateway batch by batch; what the gateway answers for each number becomes
// the row's SendResult (1 taken, 2 refused) and a send result (TDA005). While
// the gateway cannot be reached, or none is set, the rows wait and the
// account set's gateway state (read by "RDA004_GetServerState") says so.
// Each round also takes the short messages that came in through the gateway
// into the account set's TDA007, each gateway message once.

#include "platform/db/drivers/Driver.h"

#include <QString>
#include <QStringList>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace orvia::dataserver {

struct SmsRound {
    int taken = 0, refused = 0, waiting = 0;
    bool gatewayAnswered = false;
};

// One round on a connection of an account set. `gateway` is "host:port", empty for none.
SmsRound deliverDueShortMessages(db::Connection& connection, const QString& gateway, int timeoutMs = 10000);

// The messages the gateway holds that the account set has not taken yet,
// stored in one transaction; how many. A gateway that does not answer is
// asked again next round, and the account set's gateway state says it is down.
int takeIncomingShortMessages(db::Connection& connection, const QString& gateway, int timeoutMs = 10000);

class SmsOutbox {
public:
    using AccountSetNames = std::function<QStringList()>;
    // Runs `work` on a connection of the named account set.
    using WithConnection = std::function<void(const QString& accountSet, const std::function<void(db::Connection&)>& work)>;

    SmsOutbox(QString gateway, int intervalMs, AccountSetNames names, WithConnection withConnection);
    ~SmsOutbox();
    SmsOutbox(const SmsOutbox&) = delete;
    SmsOutbox& operator=(const SmsOutbox&) = delete;

    // One round over every account set, on the caller's thread.
    void runNow();

private:
    void loop();

    QString m_gateway;
    int m_intervalMs;
    AccountSetNames m_names;
    WithConnection m_withConnection;
    std::mutex m_lock;   // one round at a time
    std::mutex m_waitLock;
    std::condition_variable m_wake;
    bool m_stop = false;
    std::thread m_thread;
};

} // namespace orvia::dataserver
