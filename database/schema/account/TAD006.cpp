/*
 * Supplies the schema text for the links between employees and external units, with a view that
 * resolves their numbers to names.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// Which employee looks after which external unit besides its manager. A row
// made by the import from sales deliveries carries AutoMark 1.
const char* TAD006()
{
    // TAF074 is joined twice, as E for the linked employee and as H for the one who entered the
    // link. AutoMark 1 reads 自动新增; 0, NULL and other values read 手动新增. The view does not test
    // StopUseDt, so a reader who wants current links has to compare the dates. No unique key
    // covers EmpNo and CustNo, so the same pair can stand in several rows with different dates.
    return R"(
table TAD006  employees related to external units
  writer 1506 the unit's save drops its former manager's link, its delete takes the links
  writer 1545 the unit's save drops its former manager's link, its delete takes the links
  ID                  identity
  BlNo                int key
  EmpNo               text(20)
  CustNo              text(20)
  DeptNo              text(20)
  Start1Dt            datetime
  StopUseDt           datetime
  HandleManNo         text(20)
  AutoMark            int default 0
  index CustNo
  index EmpNo

view VAD006  the links with the names of unit, employee, department and who entered them
  ID                  int
  BlNo                int
  EmpNo               text(20)
  CustNo              text(20)
  DeptNo              text(20)
  Start1Dt            datetime
  StopUseDt           datetime
  HandleManNo         text(20)
  AutoMark            int
  CustName            text(500)
  EmpNm               text(50)
  DeptNm              text(100)
  AutoMarkNm          text(8)  "新增方式"
  HandleManName       text(50)
  as
    SELECT L.ID, L.BlNo, L.EmpNo, L.CustNo, L.DeptNo, L.Start1Dt, L.StopUseDt, L.HandleManNo, L.AutoMark,
           U.CAUnitNm AS CustName, E.EmpNm, D.DeptNm,
           CASE WHEN L.AutoMark = 1 THEN '自动新增' ELSE '手动新增' END AS AutoMarkNm, H.EmpNm AS HandleManName
    FROM TAD006 L
    LEFT OUTER JOIN TAF071 U ON U.CAUnitNo = L.CustNo
    LEFT OUTER JOIN TAF074 E ON E.EmpNo = L.EmpNo
    LEFT OUTER JOIN TAF066 D ON D.DeptNo = L.DeptNo
    LEFT OUTER JOIN TAF074 H ON H.EmpNo = L.HandleManNo
)";
}

} // namespace orvia::schema::account
