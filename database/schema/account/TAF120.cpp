#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The parties a settlement may name: companies ("GS"), external units
// ("WLDW") and employees ("YG"), in one list; the code has a view, no table.
const char* TAF120()
{
    return R"(
view VAF120  settlement parties: companies, external units and employees
  SquareManNo         text(20)
  SquareManCode       text(50)
  SquareManName       text(500)
  SquareManTypeNo     text(10)
  CAUnitTypeNo        int
  ExteriorUnitAreaNo  text(20)
  StopUseState        bit
  as
    SELECT ComNo AS SquareManNo, ComCode AS SquareManCode, ComNm AS SquareManName, 'GS' AS SquareManTypeNo,
           CAST(NULL AS INTEGER) AS CAUnitTypeNo, CAST(NULL AS VARCHAR(20)) AS ExteriorUnitAreaNo, StopUseState
    FROM TAF022
    UNION ALL
    SELECT CAUnitNo, CAUnitCode, CAUnitNm, 'WLDW', CAUnitTypeNo, ExteriorUnitAreaNo, StopUseState FROM TAF071
    UNION ALL
    SELECT EmpNo, EmpCode, EmpNm, 'YG', CAST(NULL AS INTEGER), CAST(NULL AS VARCHAR(20)), StopUseState FROM TAF074
)";
}

} // namespace orvia::schema::account
