/*
 * Answers which settings and marks apply to a bill kind by combining the kind's own columns with
 * the account set's start switches at read time. The stored setting is left untouched, so a kind
 * gets its mark back once the switch is on again. The yes/no questions are existence checks on
 * TAS030 or TAS089, while the one write goes through a stored procedure.
 */
#include "framework/data/datamodules/BillKindSettings.h"

#include "domain/switches/StartSwitches.h"
#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/SqlRoutines.h"
#include "framework/data/datamodules/SystemSwitches.h"
#include "platform/db/Field.h"

namespace orvia {

namespace {

bool shownKind(const QString& extra, const QString& blKindNo, TADOConnection* connection)
{
    // The extra condition is put in front of the fixed ones, so it has to be empty or end with
    // "AND ".
    return ExistsRecordOn(RoutineConnection(connection), QStringLiteral("TAS030"),
                          extra + QStringLiteral("IfDisplayInMenu = 1 AND StopUseState = 1 AND BlKindNo = :Kind"),
                          {{QStringLiteral("Kind"), Variant(blKindNo)}}, QStringLiteral("BlKindNo"));
}

// Expands to adjacent string literals that join into one query at compile time. The column name
// serves as value and as result name; a stored 1 reads as 1 with the switch on and as 0 with it
// off, and a null reads as 0.
#define ORVIA_MARK_SQL(cfgNo, column)                                                                              \
    "CASE WHEN " ORVIA_START_SWITCH_ON_SQL(cfgNo) " THEN ISNULL(" column ", 0) ELSE 0 END AS " column

bool flag(TField& field) { return !field.IsNull() && field.AsInteger() != 0; }

} // namespace

BillKindMarks ReadBillKindMarks(const QString& blKindNo, TADOConnection* connection)
{
    TADOConnection& c = RoutineConnection(connection);
    const bills::SqlArgs kind = {{QStringLiteral("Kind"), Variant(blKindNo)}};
    BillKindMarks marks;
    // The fields are read by position below, so the order of the columns here and of the flag
    // calls must change together.
    auto settings = bills::openRows(c,
                                    QStringLiteral("SELECT " ORVIA_MARK_SQL("IFSTARTExamine", "ExamineFlowIfStart") ", "
                                                   ORVIA_MARK_SQL("IFSTARTATTACH", "AttachIfStart")
                                                   " FROM TAS030 WHERE BlKindNo = :Kind"),
                                    kind);
    if (!settings->IsEmpty()) {
        marks.hasSettings = true;
        marks.examineFlow = flag(settings->Fields(0));
        marks.attach = flag(settings->Fields(1));
    }
    // Read apart from TAS030 because a kind may have a row in one table and none in the other;
    // marks of a missing row keep their false default.
    auto levels = bills::openRows(c,
                                  QStringLiteral("SELECT " ORVIA_MARK_SQL("IFSTARTAudit", "IFNeedCheck") ", "
                                                 ORVIA_MARK_SQL("IFSTARTAudit", "IfNeedAudit") ", "
                                                 ORVIA_MARK_SQL("IFSTARTAudit", "IfNeedAudit2") ", "
                                                 ORVIA_MARK_SQL("IFSTARTAudit", "IfNeedAudit3") ", "
                                                 ORVIA_MARK_SQL("IFSTARTCLOSE", "IfNeedClose")
                                                 " FROM TAS033 WHERE BlKindNo = :Kind"),
                                  kind);
    if (!levels->IsEmpty()) {
        marks.hasLevels = true;
        marks.check = flag(levels->Fields(0));
        marks.audit = flag(levels->Fields(1));
        marks.audit2 = flag(levels->Fields(2));
        marks.audit3 = flag(levels->Fields(3));
        marks.close = flag(levels->Fields(4));
    }
    return marks;
}

bool IsExamineFlowStarted(const QString& blKindNo, TADOConnection* connection)
{
    return ReadBillKindMarks(blKindNo, connection).examineFlow;
}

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
    // Only the exact text "0" stops here; any other value goes on to the registration check.
    if (GetSysSwitchValue(QStringLiteral("IFSTARTExamine"), connection).trimmed() == u"0") return false;
    return ExistsRecordOn(RoutineConnection(connection), QStringLiteral("TAS089"),
                          QStringLiteral("ApplicationType = 3 AND BlKindNo = :Kind"),
                          {{QStringLiteral("Kind"), Variant(blKindNo)}}, QStringLiteral("BlKindNo"));
}

void SetExamineFlowInForce(const QString& blKindNo, bool inForce, TADOConnection& connection)
{
    TADOStoredProc save;
    save.SetConnection(&connection);
    save.SetProcedureName(QStringLiteral("SaveBillKindSettings"));
    // Fetches the procedure's parameter list from the server, so it has to come before the lookups
    // by name below. Only the kind and the in-force mark are given values here.
    save.Parameters().Refresh();
    save.Parameters().ParamByName(QStringLiteral("@BlKindNo")).SetValue(Variant(blKindNo));
    save.Parameters().ParamByName(QStringLiteral("@ExamineFlowIfInure")).SetValue(Variant(inForce ? 1 : 0));
    save.ExecProc();
}

} // namespace orvia
