#pragma once
// The account set's start switches for checks and audits ("IFSTARTAudit"), approval
// flows ("IFSTARTExamine"), attachments ("IFSTARTATTACH") and closing of bills
// ("IFSTARTCLOSE"). A switch that reads "0" turns its marks off for every bill kind;
// the per-kind marks in TAS030 and TAS033 stay as they were set, so turning the
// switch on again brings every kind's own setting back. Each reader of a mark
// therefore combines it with its switch in its query, through the condition below.
//
// The conditions are SQL literals (the dialect every query of this system is
// written in), so that static query texts can be put together at compile time.

// The value a switch row of TAS114 stands for: the user's in-use setting when the
// row lets the user switch it (OutStartState = 1 and IfUserCfg = 1), else CfgValue.
#define ORVIA_SWITCH_VALUE_SQL                                                                                     \
    "(CASE WHEN (TAS114.OutStartState = 1 AND ISNULL(TAS114.IfUserCfg, 0) = 1) THEN "                              \
    "ISNULL(convert(varchar(10), TAS114.StopUseState), ISNULL(TAS114.CfgValue, '0')) "                             \
    "ELSE ISNULL(TAS114.CfgValue, '0') END)"

// True unless the switch of that key (a string literal) reads "0"; a switch with no
// row is on.
#define ORVIA_START_SWITCH_ON_SQL(cfgNo)                                                                           \
    "(NOT EXISTS (SELECT 1 FROM TAS114 WHERE TAS114.CfgNo = '" cfgNo "' AND LTRIM(RTRIM(" ORVIA_SWITCH_VALUE_SQL   \
    ")) = '0'))"
