/*
 * Writes the traces that module code leaves behind: rows of old names and numbers, operation-log
 * entries, and fresh GUID values for keys. A change-log row can go through the connection of a
 * running save and so share its fate. An operation-log entry takes no connection and uses the
 * default one.
 */
#include "framework/data/datamodules/ChangeLog.h"

#include "framework/common/DateRoutines.h"
#include "framework/data/bills/OperationLog.h"
#include "framework/data/datamodules/SqlRoutines.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/datamodules/TvqDM.h"

#include "platform/core/Guid.h"

namespace orvia {

void WriteChangeLog(const QString& no, const QString& primaryName, const QString& noType, TADOConnection* connection)
{
    TADOConnection& conn = RoutineConnection(connection);
    TvqDM* dm = TvqDM::Instance();
    // Without a data module the row is still written, with an empty employee number.
    const QString handler = dm ? dm->LoginInfo.HandlerNo : QString();
    // The date is asked of the server on the same connection that writes the row, so the
    // workstation's clock plays no part.
    ExecuteSQL(QStringLiteral("INSERT INTO TAS061 (NoType,[No],PrimaryName,HandlerNo,HandleTime) "
                              "VALUES (:NoType, :No, :PrimaryName, :HandlerNo, :HandleTime)"),
               {{QStringLiteral("NoType"), Variant(noType)},
                {QStringLiteral("No"), Variant(no)},
                {QStringLiteral("PrimaryName"), Variant(primaryName)},
                {QStringLiteral("HandlerNo"), Variant(handler)},
                {QStringLiteral("HandleTime"), Variant(DateToText(GetServerDateTime(&conn)))}},
               &conn);
}

void AddOperationLog(const Variant& blKindNo, const Variant& blNo, const Variant& operation, const Variant& note)
{
    TOperationLogByDB log(&RoutineConnection());
    log.SetBlKindNo(blKindNo);
    log.SetBlNo(blNo);
    log.SetOperation(operation);
    log.SetNote(note);
    log.Write();
}

Variant NewGuidValue() { return Variant(newGuidText()); }

} // namespace orvia
