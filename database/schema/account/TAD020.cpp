/*
 * Returns the schema text of the equipment rows below a TDF005 bill, and of two views that look
 * each unit up in the equipment ledger. A row stores the unit's system number, and VAD020_1
 * follows it to the unit in TBD009. From there the registration number and row mark lead to the
 * ledger line TBD008, and the registration number alone to the head TBD007 with the customer.
 * VAD020 selects from VAD020_1, so a column renamed or dropped there breaks both. TAD022 finds its
 * units through ProjNo and RowMark of this table.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The equipment units a service demand or installation bill names: each row
// points at a unit of the equipment ledger by its system number.
const char* TAD020()
{
    // Left joins keep a row whose unit is not in the ledger; its ledger columns are null, and
    // StartNum and StopNum are 0. Those two count the units of the whole ledger line: with five
    // units, two of them at StopUseState 0, they give 3 and 2. ServiceNum counts the unit's rows
    // over all bills, this one included, and ONRepairNum just those whose bill is in state REA.
    // EquipmentSysNo must be unique in TBD009, or a demand row would appear twice. The column
    // checked is a constant 0, not stored data.
    return R"(
table TAD020  equipment rows of a service demand
  detail of TDF005
  ID                  identity
  ProjNo              text(20)
  EquipmentSn         int  "序号"
  RowMark             int
  ListSn              int
  EquipmentNo         text(20)  "设备类别"
  EquipmentSysNo      text(20)  "设备系统号"
  FailDescr           text(500) "故障描述"
  Memo                text(500)
  index ProjNo
  index EquipmentSysNo

view VAD020_1  the equipment rows of demands with what the ledger knows of each unit
  ID                  int
  ProjNo              text(20)
  EquipmentSn         int  "序号"
  RowMark             int
  ListSn              int
  EquipmentNo         text(20)  "设备类别"
  EquipmentSysNo      text(20)  "设备系统号"
  FailDescr           text(500) "故障描述"
  Memo                text(500)
  EquipmentNm         text(100) "设备类别"
  PrdNm               text(500)
  EquipmentListNo     text(50)  "序列号"
  PrdWithinNo         text(20)
  UserNo              text(20)  "客户"
  UserNm              text(500) "客户"
  UsedDeptNm          text(50)  "使用部门"
  Name                text(50)  "联系人"
  OfficeTELNo         text(50)
  ClsNoPath           text(500)
  Num                 float
  StartNum            int  "启用数"
  StopNum             int  "停用数"
  ServiceNum          int  "维修次数"
  ONRepairNum         int  "在修数"
  GuaranteeStartDt    datetime
  GuaranteeCourse     datetime
  checked             bit  " "
  as
    SELECT A.ID, A.ProjNo, A.EquipmentSn, A.RowMark, A.ListSn, A.EquipmentNo, A.EquipmentSysNo, A.FailDescr, A.Memo,
           C.ClsName AS EquipmentNm, P.PrdNm, S.PrdListNo AS EquipmentListNo, L.PrdWithinNo, R.UserNo, U.CAUnitNm AS UserNm,
           D.CustDeptName AS UsedDeptNm, M.Name, M.OfficeTELNo, C.NoPath AS ClsNoPath, L.Num,
           (SELECT COUNT(*) FROM TBD009 X WHERE X.EquipmentRegNo = S.EquipmentRegNo AND X.TBD008RowMark = S.TBD008RowMark AND X.StopUseState = 1) AS StartNum,
           (SELECT COUNT(*) FROM TBD009 X WHERE X.EquipmentRegNo = S.EquipmentRegNo AND X.TBD008RowMark = S.TBD008RowMark AND X.StopUseState = 0) AS StopNum,
           (SELECT COUNT(*) FROM TAD020 X WHERE X.EquipmentSysNo = A.EquipmentSysNo) AS ServiceNum,
           (SELECT COUNT(*) FROM TAD020 X INNER JOIN TDF005 F ON F.ProjNo = X.ProjNo
            WHERE X.EquipmentSysNo = A.EquipmentSysNo AND F.BlProcStateNo = 'REA') AS ONRepairNum,
           L.GuaranteeStartDt, L.GuaranteeCourse, CAST(0 AS BIT) AS checked
    FROM TAD020 A
    LEFT OUTER JOIN TBD009 S ON S.EquipmentSysNo = A.EquipmentSysNo
    LEFT OUTER JOIN TBD008 L ON L.EquipmentRegNo = S.EquipmentRegNo AND L.RowMark = S.TBD008RowMark
    LEFT OUTER JOIN TBD007 R ON R.EquipmentRegNo = S.EquipmentRegNo
    LEFT OUTER JOIN TAF067 C ON C.ClsNo = A.EquipmentNo
    LEFT OUTER JOIN TAF068 P ON P.PrdWithinNo = L.PrdWithinNo
    LEFT OUTER JOIN TAF071 U ON U.CAUnitNo = R.UserNo
    LEFT OUTER JOIN TAD003 D ON D.CustDeptNo = S.UsedDept
    LEFT OUTER JOIN TAD007 M ON M.CustManNo = S.UsedMan

view VAD020  the equipment rows of demands, their kind named as the list shows it
  ID                  int
  ProjNo              text(20)
  EquipmentSn         int  "序号"
  RowMark             int
  ListSn              int
  EquipmentNo         text(20)  "设备类别"
  EquipmentSysNo      text(20)  "设备系统号"
  FailDescr           text(500) "故障描述"
  Memo                text(500)
  EquipmentName       text(100) "设备类别"
  EquipmentNm         text(100) "设备类别"
  PrdNm               text(500)
  EquipmentListNo     text(50)  "序列号"
  PrdWithinNo         text(20)
  UserNo              text(20)  "客户"
  UserNm              text(500) "客户"
  UsedDeptNm          text(50)  "使用部门"
  Name                text(50)  "联系人"
  OfficeTELNo         text(50)
  GuaranteeStartDt    datetime
  GuaranteeCourse     datetime
  checked             bit  " "
  as
    SELECT V.ID, V.ProjNo, V.EquipmentSn, V.RowMark, V.ListSn, V.EquipmentNo, V.EquipmentSysNo, V.FailDescr, V.Memo,
           V.EquipmentNm AS EquipmentName, V.EquipmentNm, V.PrdNm, V.EquipmentListNo, V.PrdWithinNo, V.UserNo, V.UserNm, V.UsedDeptNm,
           V.Name, V.OfficeTELNo, V.GuaranteeStartDt, V.GuaranteeCourse, V.checked
    FROM VAD020_1 V
)";
}

} // namespace orvia::schema::account
