#pragma once
// Field controls of object 5001 on the report class "TRpt", one per way a
// field control goes off (or stays), written through `exec`:
//   FA  its unified field's only function is stopped by the user   -> off
//   FB  its unified field's only function is on                    -> stays
//   FC  a stopped function linked to the control itself            -> off
//   FD  its unified field has the user value 0 (no functions)      -> off
//   FE  its unified field has the user value 1                     -> stays
//   FF  a function of its unified field is off for object 5001     -> off
//   FG  its unified field has a stopped and a started function     -> off only
//       where the rebuild counts the stopped functions alone
// Each has the report component "C" + letter (FormsType 3) and the grid field
// "grd"."letter"; FA also has the component "CX" on an input form (type 1).

#include <QString>
#include <functional>

namespace orvia::testing {

inline void seedFieldControls(const std::function<void(const QString&)>& exec)
{
    exec(QStringLiteral("INSERT INTO TAS115 (FunctionNo, FunctionName, StopUseState, UserIfStart, OutStartState, IfUserCfg, "
                        "ObjectNo) VALUES ('FOFF', 'off', 0, 0, 1, 1, NULL), ('FON', 'on', 1, 1, 1, 1, NULL), "
                        "('FOBJ', 'object', 0, 1, 1, 0, 5001)"));
    exec(QStringLiteral("INSERT INTO TAS156 (UnifyFieldNo, OutStartState, IfUserCfg, UserIfStart, UserDefaultValue, IfSysContl) "
                        "VALUES ('UA', 1, 1, NULL, NULL, 1), ('UB', 1, 1, NULL, NULL, 1), ('UD', 1, 1, 0, 1, 0), "
                        "('UE', 1, 1, 1, 0, 0), ('UF', 1, 1, NULL, NULL, 1), ('UG', 1, 1, NULL, NULL, 1)"));
    exec(QStringLiteral("INSERT INTO TAS155 (UnifyFieldNo, FunctionNo) VALUES ('UA', 'FOFF'), ('UB', 'FON'), ('UF', 'FON'), "
                        "('UF', 'FOBJ'), ('UG', 'FOFF'), ('UG', 'FON')"));
    exec(QStringLiteral("INSERT INTO TAS157 (FieldContlNo, UnifyFieldNo) VALUES ('FA', 'UA'), ('FB', 'UB'), ('FD', 'UD'), "
                        "('FE', 'UE'), ('FF', 'UF'), ('FG', 'UG')"));
    exec(QStringLiteral("INSERT INTO TAS158 (FieldContlNo, FunctionNo) VALUES ('FC', 'FOFF')"));
    for (const char* c : {"A", "B", "C", "D", "E", "F", "G"}) {
        const QString x = QString::fromLatin1(c);
        exec(QStringLiteral("INSERT INTO TAS159 (FieldContlNo, ObjectNo, DataTableNo, FieldNo) VALUES ('F%1', 5001, 'TBill', '%1')").arg(x));
        exec(QStringLiteral("INSERT INTO TAS160 (FieldContlNo, FormsNo, ComponentNo, FormsType) VALUES ('F%1', 'TRpt', 'C%1', '3')").arg(x));
        exec(QStringLiteral("INSERT INTO TAS161 (FieldContlNo, FormsNo, GridNo, FieldNo) VALUES ('F%1', 'TRpt', 'grd', '%1')").arg(x));
    }
    exec(QStringLiteral("INSERT INTO TAS160 (FieldContlNo, FormsNo, ComponentNo, FormsType) VALUES ('FA', 'TRpt', 'CX', '1')"));
}

} // namespace orvia::testing
