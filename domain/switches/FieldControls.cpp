/*
 * Puts together the SQL text that selects the field controls switched off; nothing is executed
 * here. Four selects over TAS159 are joined by UNION ALL, one for each reason a control can be
 * off. The reading changes only the first two, through the state table and the kind of join that
 * statesFor supplies; the last two are the same for both readings.
 */
#include "domain/switches/FieldControls.h"

#include "domain/switches/FunctionStates.h"

namespace orvia::switches {

namespace {

// The linked functions as a derived table S (FunctionNo, StopUseState) and
// whether it is joined as a whole (every function counts) or only its rows.
struct FunctionStates {
    QString table;
    bool allCount;
};

// In the Rebuild table a null OutStartState counts as not offered, while a null user choice does
// not count as stopped, because a comparison with null is not true.
FunctionStates statesFor(FieldControlReading reading)
{
    if (reading == FieldControlReading::Now)
        return {QStringLiteral("(" ORVIA_FUNCTION_STATE_SQL ")"), true};
    // The functions not offered or stopped by the user, with their fixed state.
    return {QStringLiteral("(SELECT FunctionNo, ISNULL(StopUseState, 0) AS StopUseState FROM TAS115 "
                           "WHERE ISNULL(OutStartState, 0) = 0 OR (OutStartState = 1 AND UserIfStart = 0) "
                           "UNION SELECT CfgNo, ISNULL(StopUseState, 0) FROM TAS114 "
                           "WHERE ISNULL(OutStartState, 0) = 0 OR (OutStartState = 1 AND StopUseState = 0))"),
            false};
}

} // namespace

QString HiddenFieldControlsSql(FieldControlReading reading)
{
    const FunctionStates states = statesFor(reading);
    // The left join keeps linked functions that have no state row and counts them as 0. The inner
    // join leaves out functions missing from the table, and a control with none of its functions
    // there forms no group and is not selected.
    const QString join = states.allCount ? QStringLiteral("LEFT OUTER JOIN ") : QStringLiteral("JOIN ");
    const QString rows = QStringLiteral("SELECT C.FieldContlNo, C.ObjectNo, C.DataTableNo, C.FieldNo FROM TAS159 C ");
    // A sum of 0 means that no counted function is in use: states 0 and 0 select the control, 0
    // and 1 do not. In the third select switches cannot match, as their ObjectNo is null.
    return rows +
           QStringLiteral("WHERE C.FieldContlNo IN (SELECT L.FieldContlNo FROM TAS157 L "
                          "JOIN TAS155 F ON F.UnifyFieldNo = L.UnifyFieldNo ") +
           join + states.table +
           QStringLiteral(" S ON S.FunctionNo = F.FunctionNo GROUP BY L.FieldContlNo, L.UnifyFieldNo "
                          "HAVING SUM(ISNULL(S.StopUseState, 0)) = 0) UNION ALL ") +
           rows + QStringLiteral("WHERE C.FieldContlNo IN (SELECT D.FieldContlNo FROM TAS158 D ") + join + states.table +
           QStringLiteral(" S ON S.FunctionNo = D.FunctionNo GROUP BY D.FieldContlNo "
                          "HAVING SUM(ISNULL(S.StopUseState, 0)) = 0) UNION ALL ") +
           rows +
           QStringLiteral("WHERE EXISTS (SELECT 1 FROM TAS157 L JOIN TAS155 F ON F.UnifyFieldNo = L.UnifyFieldNo "
                          "JOIN (" ORVIA_FUNCTION_STATE_SQL ") O ON O.FunctionNo = F.FunctionNo AND O.ObjectNo = C.ObjectNo "
                          "WHERE L.FieldContlNo = C.FieldContlNo AND O.StopUseState = 0) UNION ALL ") +
           rows +
           QStringLiteral("WHERE EXISTS (SELECT 1 FROM TAS157 L JOIN TAS156 U ON U.UnifyFieldNo = L.UnifyFieldNo "
                          "WHERE L.FieldContlNo = C.FieldContlNo AND ISNULL(U.IfSysContl, 0) = 0 AND "
                          "CASE WHEN U.OutStartState = 1 AND ISNULL(U.IfUserCfg, 0) = 1 "
                          "THEN COALESCE(U.UserIfStart, U.UserDefaultValue, 0) ELSE ISNULL(U.UserDefaultValue, 0) END = 0)");
}

} // namespace orvia::switches
