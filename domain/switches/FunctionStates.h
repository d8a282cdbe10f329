#pragma once
// The effective state of every function (TAS115) and system switch (TAS114), one
// row per number: ObjectNo (null for switches), FunctionNo (a switch answers
// under its CfgNo), StopUseState (1 in use, 0 not) and StartType (the control
// mode in force, always 0 for what is not in use).
//
// A function the user may configure (OutStartState = 1 and IfUserCfg = 1) is in
// the state the user chose (UserIfStart), its fixed state while he has chosen
// none; any other function is in its fixed state. A switch the user may
// configure is in its StopUseState, any other in its CfgValue ('0' and empty
// read as off).
//
// Every reader of function states (the client's cache, the switch procedures,
// the per-product rebuild) uses this one text, so they can never disagree.

#define ORVIA_FUNCTION_STATE_SQL                                                                                   \
    "SELECT ObjectNo, FunctionNo, CASE WHEN RawState <> 0 THEN 1 ELSE 0 END AS StopUseState, "                      \
    "CASE WHEN RawState <> 0 THEN StartType ELSE 0 END AS StartType FROM ("                                        \
    "SELECT ObjectNo, FunctionNo, CASE WHEN OutStartState = 1 AND ISNULL(IfUserCfg, 0) = 1 "                       \
    "THEN ISNULL(UserIfStart, ISNULL(StopUseState, 0)) ELSE ISNULL(StopUseState, 0) END AS RawState, "             \
    "ISNULL(StartType, 0) AS StartType FROM TAS115 "                                                               \
    "UNION SELECT NULL, CfgNo, CASE WHEN OutStartState = 1 AND ISNULL(IfUserCfg, 0) = 1 "                          \
    "THEN ISNULL(StopUseState, 0) WHEN ISNULL(CfgValue, '') IN ('', '0') THEN 0 ELSE 1 END, 0 FROM TAS114"          \
    ") AS RawStates"
