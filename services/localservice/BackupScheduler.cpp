/*
 * Runs the backup plans that are due, once per call. For each plan it compares the latest slot
 * with the time of the last run in the state file, backs up through the store, removes that plan's
 * outdated backups and adds a log entry. A plan that cannot be read is skipped and a failed backup
 * is logged, so neither holds up the other plans. Log and state are saved together after the loop.
 */
#include "services/localservice/BackupScheduler.h"

#include "platform/core/Exceptions.h"
#include "services/localservice/BackupPlan.h"
#include "services/localservice/DurableFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace orvia::service {

namespace {

// A file that cannot be opened reads as empty, so a missing state file means that no plan has run
// yet.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The state file is written and read back with this format, so both sides must change together.
const QString StampFormat = QStringLiteral("yyyy-MM-dd hh:mm:ss");

} // namespace

BackupScheduler::BackupScheduler(AccountSetStore& store, QString applicationFolder)
    : m_store(store), m_folder(QDir(applicationFolder).absolutePath())
{
}

QString BackupScheduler::planFile() const { return m_folder + QStringLiteral("/PlanData"); }
QString BackupScheduler::logFile() const { return m_folder + QStringLiteral("/LogData"); }
QString BackupScheduler::stateFile() const { return m_folder + QStringLiteral("/.orvia-plan-state"); }
QString BackupScheduler::planClientPath() const { return m_folder + QStringLiteral("\\PlanData"); }
QString BackupScheduler::logClientPath() const { return m_folder + QStringLiteral("\\LogData"); }

// Returns the number of plans attempted, failed backups included.
int BackupScheduler::runDue(const QDateTime& now)
{
    // Held for the whole pass, backups included, so two calls on this object cannot both find the
    // same slot due.
    std::lock_guard lock(m_lock);
    QDir().mkpath(m_folder);
    ListDocument plans(QStringLiteral("PlanList"));
    try {
        plans = ListDocument::parse(readAll(planFile()), QStringLiteral("PlanList"));
    } catch (const Exception&) {
        return 0; // the service only ever saves checked documents; nothing to run from a damaged one
    }
    QJsonObject state = QJsonDocument::fromJson(readAll(stateFile())).object();
    ListDocument log(QStringLiteral("LogList"));
    try {
        log = ListDocument::parse(readAll(logFile()), QStringLiteral("LogList"));
    } catch (const Exception&) {
        // A damaged log starts again rather than stopping the backups.
    }
    int ran = 0;
    for (const ListItem& item : plans.items) {
        BackupPlan plan;
        try {
            plan = BackupPlan::read(item);
        } catch (const Exception&) {
            continue;
        }
        // Just the latest slot counts, so several missed ones lead to a single backup. With times
        // 12:00 and 22:00 and a last run at 12:00:05, a call at 13:00 finds the 12:00 slot done,
        // while one at 22:01 finds 22:00 due.
        const auto slot = plan.lastSlotAtOrBefore(now);
        if (!slot) continue;
        // Not run before: every slot from the start of its first day counts, midnight
        // of that day too (the slot never lies before the plan's first day).
        if (state.contains(plan.suite) &&
            *slot <= QDateTime::fromString(state.value(plan.suite).toString(), StampFormat))
            continue;

        QString folder, file;
        bool ok = false;
        try {
            // The "/" matches the ending of backupFolder(), so `folder` has one form in both
            // cases.
            folder = plan.basePath.isEmpty() ? m_store.backupFolder() : m_store.backupRoot().resolveFolder(plan.basePath) + u'/';
            file = m_store.newBackupFile(plan.suite, BackupReason::Plan, now, folder);
            m_store.backup(plan.suite, file);
            ok = true;
        } catch (const Exception&) {
            // Recorded as a failed backup below.
        }
        // Old backups go only after a new one has succeeded, so a series of failures leaves the
        // existing files in place.
        if (ok && plan.needSave) {
            // The plan's own planned backups older than its days go.
            const QRegularExpression own(QStringLiteral("^PLN_%1_\\d{12}(_\\d+)?\\.bak$").arg(QRegularExpression::escape(plan.suite)),
                                         QRegularExpression::CaseInsensitiveOption);
            // Age is the file's modification time, not the time in its name. With 30 days, a pass
            // on 31 January at 12:00 removes files changed before 1 January at 12:00.
            const QDateTime oldest = now.addDays(-plan.holdDays);
            for (const QFileInfo& f : QDir(folder).entryInfoList({QStringLiteral("*.bak")}, QDir::Files))
                if (own.match(f.fileName()).hasMatch() && f.lastModified() < oldest && f.absoluteFilePath() != file) {
                    QFile::remove(f.absoluteFilePath());
                    QFile::remove(f.absoluteFilePath() + QStringLiteral(".sha256")); // its length and digest
                }
        }
        ListItem entry;
        entry.name = QStringLiteral("Log");
        entry.set(QStringLiteral("DataBase"), plan.suite);
        // absolutePath() drops the trailing "/", the form in which clientForm expects the path.
        // The folder is empty when it could not be determined, and the entry then has no path.
        entry.set(QStringLiteral("BasePath"),
                  folder.isEmpty() ? QString() : m_store.backupRoot().clientForm(QDir(folder).absolutePath(), true));
        entry.set(QStringLiteral("FileName"), file.isEmpty() ? QString() : QFileInfo(file).fileName());
        entry.set(QStringLiteral("BackUpTime"), now.toString(StampFormat));
        entry.set(QStringLiteral("Flag"), ok ? QStringLiteral("true") : QStringLiteral("false"));
        log.items.append(entry);
        // Recorded after a failure too, so a failed slot is not tried again; the plan waits for
        // its next one. Dropping the milliseconds does no harm, because slots fall on whole
        // seconds.
        state.insert(plan.suite, now.toString(StampFormat));
        ++ran;
    }
    if (ran > 0) {
        // The log goes first: if the state is then not saved, the slot runs again instead of
        // passing without a log entry.
        writeFileDurably(logFile(), log.toBytes());
        writeFileDurably(stateFile(), QJsonDocument(state).toJson());
    }
    return ran;
}

} // namespace orvia::service
