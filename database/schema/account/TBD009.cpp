/*
 * Hands back the schema text of a table with the single units of registered equipment and of a
 * view over it. The view names the department and person using a unit, and derives from the bills
 * in TAD020 and TDF005 whether it has a bill of type 'D'.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// One row per unit of an equipment line: its serial number (unique where
// given) and the system number service demands name it by, drawn once.
const char* TBD009()
{
    // Uniqueness of PrdListNo covers only values that differ from '', so many units may still lack
    // a serial number; a null fails that test as well and is left out. IfDeBug uses EXISTS, so a
    // unit on several bills still gives one row. It counts only bills with ProjTypeNo 'D', a test
    // that ProjNo in VBD007 doesn't make, so a registration can show a ProjNo while its units have
    // IfDeBug 0.
    return R"(
table TBD009  serial numbers of the delivered equipment
  detail of TBD007
  ID                  identity
  EquipmentRegNo      text(20)
  TBD008RowMark       int
  RowNo               int
  EquipmentSysNo      text(20)  "设备系统号"
  PrdListNo           text(50)  "序列号"
  UsedDept            text(50)  "使用部门"
  UsedMan             text(50)  "使用人员"
  CfgExp              text(3000) "配置说明"
  StopUseState        bit default 1
  unique PrdListNo where PrdListNo <> ''
  unique EquipmentSysNo
  index EquipmentRegNo, TBD008RowMark

view VBD009  the serial rows with the names of the department and person using them
  ID                  int
  EquipmentRegNo      text(20)
  TBD008RowMark       int
  RowNo               int
  EquipmentSysNo      text(20)  "设备系统号"
  PrdListNo           text(50)  "序列号"
  UsedDept            text(50)  "使用部门"
  UsedMan             text(50)  "使用人员"
  CfgExp              text(3000) "配置说明"
  StopUseState        bit
  UsedDeptNm          text(50)  "使用部门"
  UsedManNm           text(50)  "使用人员"
  IfDeBug             int       "已安装调试"
  as
    SELECT S.ID, S.EquipmentRegNo, S.TBD008RowMark, S.RowNo, S.EquipmentSysNo, S.PrdListNo, S.UsedDept, S.UsedMan, S.CfgExp,
           S.StopUseState, D.CustDeptName AS UsedDeptNm, M.Name AS UsedManNm,
           CASE WHEN EXISTS (SELECT 1 FROM TAD020 A INNER JOIN TDF005 F ON F.ProjNo = A.ProjNo
                             WHERE A.EquipmentSysNo = S.EquipmentSysNo AND F.ProjTypeNo = 'D') THEN 1 ELSE 0 END AS IfDeBug
    FROM TBD009 S
    LEFT OUTER JOIN TAD003 D ON D.CustDeptNo = S.UsedDept
    LEFT OUTER JOIN TAD007 M ON M.CustManNo = S.UsedMan
)";
}

} // namespace orvia::schema::account
