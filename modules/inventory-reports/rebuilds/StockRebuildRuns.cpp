/*
 * Wraps a rebuild so that its work and its success entry are committed together, while a failure
 * entry is written after the work has been undone.
 */
#include "modules/inventory-reports/rebuilds/StockRebuildRuns.h"

#include "framework/data/ado/TADOTransaction.h"
#include "framework/data/bills/OperationLog.h"

namespace orvia::modules::inventory_reports {

namespace {

void writeLog(TADOConnection& connection, const QString& kind, const QString& operation, const QString& note)
{
    TOperationLogByDB log(&connection);
    log.SetBlKindNo(kind);
    log.SetBlNo(QString());
    log.SetOperation(operation);
    log.SetNote(note);
    log.Write();
}

} // namespace

// The work must run on the same connection, or the transaction does not cover it.
void RunLoggedRebuild(TADOConnection& connection, const QString& kind, const QString& operation, const std::function<void()>& work)
{
    try {
        TADOTransaction run(connection);
        work();
        // Written before the commit, so a success entry exists only if the work is kept; if
        // writing it fails, the work is rolled back too.
        writeLog(connection, kind, operation, operation + QStringLiteral("成功"));
        run.commit();
    } catch (const std::exception& e) {
        // Leaving the try block has already ended the transaction, so this entry is not undone
        // with the work.
        try {
            writeLog(connection, kind, operation, operation + QStringLiteral("失败：") + QString::fromUtf8(e.what()));
        } catch (const std::exception&) {
            // The rebuild's own error is what the user must see.
        }
        throw;
    }
}

} // namespace orvia::modules::inventory_reports
