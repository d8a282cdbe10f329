/*
 * Supplies the schema text of the registration bill head, keyed by bill number, and a view that
 * adds the registrar's name to the stored columns.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The registration bills that bring facilities in, each facility one of its lines.
const char* TDG008()
{
    // The left join keeps a bill in VDG008 when its RegManNo is null or finds no employee;
    // RegManNm is then null. Both state columns pass through as codes, so a reader who wants their
    // names has to look them up.
    return R"(
table TDG008  facility registration bills
  owner 20204
  ID                  identity
  BlKindNo            text(20)
  BlNo                text(20) key  "单据号"
  RegManNo            text(20)  "登记人"
  RegDt               datetime  "登记日期"
  BlProcStateNo       text(20)  "单据状态"
  BlActStateNo        text(20)
  Memo                text(1000) "备注"

view VDG008  the facility registration bills with their registrar's name
  ID                  int
  BlKindNo            text(20)
  BlNo                text(20)  "单据号"
  RegManNo            text(20)  "登记人"
  RegDt               datetime  "登记日期"
  BlProcStateNo       text(20)  "单据状态"
  BlActStateNo        text(20)
  Memo                text(1000) "备注"
  RegManNm            text(50)  "登记人"
  as
    SELECT B.ID, B.BlKindNo, B.BlNo, B.RegManNo, B.RegDt, B.BlProcStateNo, B.BlActStateNo, B.Memo, E.EmpNm AS RegManNm
    FROM TDG008 B
    LEFT OUTER JOIN TAF074 E ON E.EmpNo = B.RegManNo
)";
}

} // namespace orvia::schema::account
