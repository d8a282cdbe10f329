#pragma once
// Runs the backup plans of the service's plan file: a plan is due when one of
// its times on one of its weekdays has passed since it last ran. A plan missed
// while the service was down therefore runs once at the next tick, not once
// per missed time. Each run writes one ".bak" (prefix "PLN_"), removes the
// plan's own planned backups older than its days when it keeps days, and adds
// an entry to the backup log.

#include "services/localservice/AccountSetStore.h"

#include <QDateTime>
#include <QString>
#include <mutex>

namespace orvia::service {

class BackupScheduler {
public:
    BackupScheduler(AccountSetStore& store, QString applicationFolder);

    // The application folder and the console's names of the two files in it
    // (the folder, "\", then "PlanData" or "LogData", as the console builds them).
    QString applicationFolder() const { return m_folder; }
    QString planFile() const;
    QString logFile() const;
    QString planClientPath() const;
    QString logClientPath() const;

    // Runs every plan due at `now`; the number of plans run.
    int runDue(const QDateTime& now);

private:
    QString stateFile() const;

    AccountSetStore& m_store;
    QString m_folder;
    std::mutex m_lock;
};

} // namespace orvia::service
