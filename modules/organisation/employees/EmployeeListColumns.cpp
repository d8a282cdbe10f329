/*
 * Supplies pieces of SQL for a query that already reads VAF074: the caller puts Select after its
 * own columns and Join after its FROM. The joins are outer ones, so an employee without matching
 * records stays in the list with null columns.
 */
#include "modules/organisation/employees/EmployeeListColumns.h"

namespace orvia::modules::organisation {

TJoinedColumns PersonalInfoColumns(bool all)
{
    TJoinedColumns c;
    c.Select = all ? QStringLiteral(", TDB054.Sex AS DB_EMPEXCOLSex, TAX011.NationName AS DB_EMPEXCOLNationName, "
                                    "TAD004.AdminAreaName AS DB_EMPEXCOLAdminAreaName, TDB054.BirthDt AS DB_EMPEXCOLBirthDt, "
                                    "TDB054.AccessionTime AS DB_EMPEXCOLAccessionTime, TDB054.Memo AS DB_EMPEXCOLMemo")
                   : QStringLiteral(", TDB054.Memo AS DB_EMPEXCOLMemo");
    // TDB054 is needed in both cases and has to come first, since the two joins added below refer
    // to its NationNo and NativePlace.
    c.Join = QStringLiteral(" LEFT OUTER JOIN TDB054 ON TDB054.EmpNo = VAF074.EmpNo");
    if (all)
        c.Join += QStringLiteral(" LEFT OUTER JOIN TAX011 ON TAX011.NationNo = TDB054.NationNo"
                                 " LEFT OUTER JOIN TAD004 ON TAD004.AdminAreaNo = TDB054.NativePlace");
    return c;
}

TJoinedColumns ArchiveColumns()
{
    TJoinedColumns c;
    c.Select = QStringLiteral(", VAX001_Temp.LeveledName AS DB_ARCHCOLLeveledName, VAX004_Temp.PostName AS DB_ARCHCOLPostName, "
                              "VAX005_Temp.DutyName AS DB_ARCHCOLDutyName");
    // Each subquery keeps the rows carrying the person's newest date, then groups them by person.
    // If titles A and B share that date, MIN yields the single row A, so the employee is not
    // listed twice. For the duty, the newest date is sought only among TAX005 rows with
    // StopUseState = 1.
    c.Join = QStringLiteral(
        " LEFT OUTER JOIN (SELECT V.EmpNo, MIN(V.LeveledName) AS LeveledName FROM VAX001_1 V"
        " WHERE V.Start1Dt = (SELECT MAX(T.Start1Dt) FROM TAX001 T WHERE T.EmpNo = V.EmpNo) GROUP BY V.EmpNo) VAX001_Temp"
        " ON VAX001_Temp.EmpNo = VAF074.EmpNo"
        " LEFT OUTER JOIN (SELECT V.ManNo, MIN(V.PostName) AS PostName FROM VAX004_1 V"
        " WHERE V.StartDt = (SELECT MAX(T.StartDt) FROM TAX004 T WHERE T.ManNo = V.ManNo) GROUP BY V.ManNo) VAX004_Temp"
        " ON VAX004_Temp.ManNo = VAF074.EmpNo"
        " LEFT OUTER JOIN (SELECT V.EmpNo, MIN(V.DutyName) AS DutyName FROM VAX005_1 V"
        " WHERE V.StartDt = (SELECT MAX(T.StartDt) FROM TAX005 T WHERE T.EmpNo = V.EmpNo AND T.StopUseState = 1)"
        " GROUP BY V.EmpNo) VAX005_Temp ON VAX005_Temp.EmpNo = VAF074.EmpNo");
    return c;
}

} // namespace orvia::modules::organisation
