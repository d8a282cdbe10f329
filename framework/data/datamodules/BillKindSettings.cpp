#include "framework/data/datamodules/BillKindSettings.h"

#include "framework/data/datamodules/SqlRoutines.h"
#include "framework/data/datamodules/SystemSwitches.h"

namespace orvia {

namespace {

bool shownKind(const QString& extra, const QString& blKindNo, TADOConnection* connection)
{
    return ExistsRecordOn(RoutineConnection(connection), QStringLiteral("TAS030"),
                          extra + QStringLiteral("IfDisplayInMenu = 1 AND StopUseState = 1 AND BlKindNo = :Kind"),
                          {{QStringLiteral("Kind"), Variant(blKindNo)}}, QStringLiteral("BlKindNo"));
}

} // namespace

bool IsCustomProcBlKind(const QString& blKindNo, TADOConnection* connection)
{
    return shownKind(QStringLiteral("IfNeedCustomProc = 1 AND "), blKindNo, connection);
}

bool IsCloseBlKind(const QString& blKindNo, TADOConnection* connection) { return IsCustomProcBlKind(blKindNo, connection); }

bool IsIdentityBlKind(const QString& blKindNo, TADOConnection* connection)
{
    return shownKind(QStringLiteral("IfNeedIdntNo = 1 AND "), blKindNo, connection);
}

bool IsAttachBlKind(const QString& blKindNo, TADOConnection* connection) { return shownKind(QString(), blKindNo, connection); }

bool IsExamineBlKind(const QString& blKindNo, TADOConnection* connection)
{
    if (GetSysSwitchValue(QStringLiteral("IFSTARTExamine"), connection).trimmed() == u"0") return false;
    return ExistsRecordOn(RoutineConnection(connection), QStringLiteral("TAS089"),
                          QStringLiteral("ApplicationType = 3 AND BlKindNo = :Kind"),
                          {{QStringLiteral("Kind"), Variant(blKindNo)}}, QStringLiteral("BlKindNo"));
}

} // namespace orvia
