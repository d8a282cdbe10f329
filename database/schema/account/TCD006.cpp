/*
 * Keeps what each unit lost in value per month and shows it by company, department and asset type.
 * VCD006_Dept is also the base of VCD009_03, so its columns cannot change alone.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// One row per unit and depreciated month, written only by the depreciation
// run ("RCD006;1"). BankrollID names a unit of the register (TCD009.SysNo) or
// an opening asset (TCD005.BankrollID); the writers of each keep the two apart.
const char* TCD006()
{
    // The unique pair of BankrollID and DepreciMonth stops a month from being stored twice for a
    // unit, but it compares whole datetimes: the rule holds only if a month is always written as
    // the same day and time. VCD006_Dept joins the unit register with inner joins, so depreciation
    // of opening assets, whose numbers are in TCD005, does not appear in it. Department and
    // employee are those of the registration bill, not of the present holder.
    return R"(
table TCD006  monthly depreciation of the units
  owner 3802
  ID                  identity
  BankrollID          text(50)  "系统号"
  DepreciMonth        datetime  "折旧月份"
  DepreciSum          money     "折旧额"
  index BankrollID
  unique BankrollID, DepreciMonth
  index DepreciMonth

view VCD006_Dept  the depreciation rows with their unit's company, department, employee, type (-99999 待分类 without one) and asset
  BankrollID          text(50)  "系统号"
  DepreciMonth        datetime  "折旧月份"
  DepreciSum          money     "折旧额"
  ComNo               text(20)  "公司"
  ComNm               text(50)  "公司"
  DeptNo              text(20)  "部门"
  DeptNm              text(100) "部门"
  EmpNo               text(20)  "员工"
  EmpNm               text(50)  "员工"
  BankrollTypeNo      text(20)  "资产类型"
  BankrollTypeName    text(50)  "资产类型"
  BankrollNo          text(20)  "资产编码"
  EquipmentName       text(200) "资产名称"
  UsedMonth           datetime  "购置日期"
  Type                text(20)  "型号"
  EquipmentCfgMessage text(500) "配置信息"
  Memo                text(500) "备注"
  as
    SELECT D.BankrollID, D.DepreciMonth, D.DepreciSum, B.ComNo, C.ComNm, B.RegDept AS DeptNo, P.DeptNm, B.RegEmp AS EmpNo, E.EmpNm,
           COALESCE(NULLIF(A.BankrollTypeNo, ''), '-99999') AS BankrollTypeNo,
           COALESCE(T.BankrollTypeName, '待分类') AS BankrollTypeName, R.BankrollNo, A.EquipmentName, R.UsedMonth, R.Type, U.EquipmentCfgMessage, R.Memo
    FROM TCD006 D
    INNER JOIN TCD009 U ON U.SysNo = D.BankrollID
    INNER JOIN TCD004 R ON R.BlNo = U.BankrollBlNo AND R.RowMark = U.BankrollRowMark
    INNER JOIN TCD003 B ON B.BlNo = R.BlNo AND B.BlKindNo = 'TCD003'
    LEFT OUTER JOIN TAF022 C ON C.ComNo = B.ComNo
    LEFT OUTER JOIN TAF066 P ON P.DeptNo = B.RegDept
    LEFT OUTER JOIN TAF074 E ON E.EmpNo = B.RegEmp
    LEFT OUTER JOIN TAD040 A ON A.EquipmentNo = R.BankrollNo
    LEFT OUTER JOIN TAC042 T ON T.BankrollTypeNo = A.BankrollTypeNo
)";
}

} // namespace orvia::schema::account
