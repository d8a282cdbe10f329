/*
 * Reads four switches from TAS114 and builds one batch of updates from those that are off. The
 * updates have no WHERE clause, so they overwrite the setting of every row, and nothing here sets
 * a mark back when a switch is turned on again.
 */
#include "framework/data/datamodules/ApprovalStartSwitches.h"

#include "framework/data/ado/TADOCommand.h"
#include "framework/data/ado/TCustomADODataSet.h"
#include "platform/db/Field.h"

namespace orvia {

void ApplyApprovalStartSwitches(TADOConnection& connection)
{
    TADODataSet switches;
    switches.SetConnection(&connection);
    // With OutStartState and IfUserCfg both 1, StopUseState decides before CfgValue: StopUseState
    // 0 and CfgValue 1 give "0". Where both are null the result is 0, which counts as off.
    switches.SetCommandText(QStringLiteral(
        "SELECT CfgNo,CfgValue = CASE WHEN ( TAS114.OutStartState=1 And ISNULL(IfUserCfg,0)=1 ) THEN "
        "ISNULL(convert(varchar(10),TAS114.StopUseState),ISNULL(TAS114.CfgValue,0))  ELSE ISNULL(TAS114.CfgValue,0) "
        "END FROM TAS114  WHERE TAS114.CfgNo IN ('IFSTARTAudit','IFSTARTExamine','IFSTARTATTACH','IFSTARTCLOSE')"));
    switches.Open();

    struct Clear {
        const char* cfgNo;
        const char* text;
    };
    static const Clear clears[] = {
        {"IFSTARTAudit", "update tas033 Set  IFNeedCheck='0',IFNeedAudit='0',IFNeedAudit2='0',IfNeedAudit3='0' "},
        {"IFSTARTExamine", " update TAS030 Set  ExamineFlowIfStart='0' "},
        {"IFSTARTATTACH", " update TAS030 Set  AttachIfStart='0' "},
        {"IFSTARTCLOSE", " update tas033 Set  IfNeedClose='0' "},
    };
    QString text;
    for (const Clear& c : clears) {
        // A switch without a row leaves its marks alone, unlike one whose value is null.
        if (!switches.Locate(QStringLiteral("CfgNo"), Variant(QString::fromLatin1(c.cfgNo)))) continue;
        if (switches.FieldByName(QStringLiteral("CfgValue")).AsString().trimmed() == QLatin1String("0"))
            text += QString::fromLatin1(c.text);
    }
    if (text.isEmpty()) return;
    TADOCommand command;
    command.SetConnection(&connection);
    command.ParamCheck = false;
    command.SetCommandText(text);
    command.Execute();
}

} // namespace orvia
