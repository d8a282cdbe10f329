/*
 * Follows a unit after its registration: its place in the register, its issues and returns, and
 * its value month by month. TCD009 holds the present state, while TCD007 and TCD008 hold the
 * movements, one bill with its pieces. The holder is not stored on the unit but found from the
 * latest movement. Some views stand on others: VCD008_03 reads VCD009_11, and VCD009_03 reads
 * VCD006_Dept, so those must exist first and keep the columns used here. One disposal column,
 * BankrollTransactNo, serves assets and equipment alike.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The unit register: one row per physical unit of an asset row (the Bankroll
// triple) or an equipment row (the Equipment triple), known everywhere by its
// SysNo. Rows are made by the unit procedure inside the registration's save;
// a disposal marks a unit through BankrollTransactNo.
const char* TCD009()
{
    // VCD009 lists the whole register, since its joins are all outer ones. A unit known only by
    // its Equipment triple stays in the list, but its asset code, name, company and registration
    // date are NULL, because these are reached through BankrollBlNo. The state text tests disposal
    // before use, so a disposed unit reads 已处置 even with EquipmentUsedState 1; a unit that is
    // neither disposed nor issued reads 在用.
    return R"(
table TCD009  asset and equipment units
  owner 3801, 3810
  ID                  identity
  SysNo               text(20)  "系统号"
  EquipmentNo         text(20)  "设备编号"
  BankrollBlNo        text(20)  "登记单号"
  BankrollRowMark     int
  BankrollSn          int       "序号"
  EquipmentBlNo       text(20)  "设备登记单号"
  EquipmentRowMark    int
  EquipmentSn         int       "设备序号"
  EquipmentUsedState  bit default 0
  EquipmentCfgMessage text(500) "配置信息"
  BankrollTransactNo  text(20)  "处置单号"
  ShiftToBlKindNo     text(20)  "源单类型"
  ShiftToBlNo         text(20)  "源单号码"
  ShiftToBlRowMark    int
  unique SysNo
  index BankrollBlNo, BankrollRowMark
  index EquipmentBlNo, EquipmentRowMark

view VCD009  units with their asset, company and state
  ID                  int
  SysNo               text(20)  "系统号"
  EquipmentNo         text(20)  "设备编号"
  BankrollBlNo        text(20)  "登记单号"
  BankrollRowMark     int
  BankrollSn          int       "序号"
  EquipmentBlNo       text(20)  "设备登记单号"
  EquipmentRowMark    int
  EquipmentSn         int       "设备序号"
  EquipmentUsedState  bit
  UsedStateStr        text(10)  "使用状态"
  EquipmentCfgMessage text(500) "配置信息"
  BankrollTransactNo  text(20)  "处置单号"
  BankrollNo          text(20)  "资产编码"
  EquipmentName       text(200) "资产名称"
  ComNo               text(20)  "公司"
  OperationDt         datetime  "登记日期"
  as
    SELECT U.ID, U.SysNo, U.EquipmentNo, U.BankrollBlNo, U.BankrollRowMark, U.BankrollSn, U.EquipmentBlNo, U.EquipmentRowMark,
           U.EquipmentSn, U.EquipmentUsedState,
           CASE WHEN U.BankrollTransactNo IS NOT NULL THEN '已处置' WHEN U.EquipmentUsedState = 1 THEN '已领用' ELSE '在用' END
             AS UsedStateStr,
           U.EquipmentCfgMessage, U.BankrollTransactNo, R.BankrollNo, A.EquipmentName, B.ComNo, B.OperationDt
    FROM TCD009 U
    LEFT OUTER JOIN TCD004 R ON R.BlNo = U.BankrollBlNo AND R.RowMark = U.BankrollRowMark
    LEFT OUTER JOIN TCD003 B ON B.BlNo = U.BankrollBlNo
    LEFT OUTER JOIN TAD040 A ON A.EquipmentNo = R.BankrollNo

view VCD009_11  equipment pieces with their code, company, amount and state
  ID                  int
  SysNo               text(20)  "系统号"
  EquipmentNo         text(20)  "设备编号"
  BankrollEquipmentNo text(20)  "设备编码"
  EquipmentCode       text(50)  "设备助记码"
  EquipmentName       text(200) "设备名称"
  BankrollTypeNo      text(20)  "设备类型"
  EquipmentBlNo       text(20)  "设备登记单号"
  EquipmentRowMark    int
  EquipmentSn         int       "设备序号"
  ComNo               text(20)  "公司"
  InDt                datetime  "购置日期"
  Type                int       "型号"
  Memo                text(500) "备注"
  Sum                 money     "金额"
  OperationDt         datetime  "登记日期"
  EquipmentUsedState  bit
  EquipmentCfgMessage text(500) "配置信息"
  EquipmentTransactNo text(20)  "处置单号"
  as
    SELECT U.ID, U.SysNo, U.EquipmentNo, L.BankrollEquipmentNo, A.EquipmentCode, A.EquipmentName, A.BankrollTypeNo, U.EquipmentBlNo,
           U.EquipmentRowMark, U.EquipmentSn, B.ComNo, L.InDt, L.Type, L.Memo,
           CASE WHEN COALESCE(L.Num, 0) <> 0 THEN L.Sum / L.Num ELSE 0 END AS Sum, B.OperationDt, U.EquipmentUsedState,
           U.EquipmentCfgMessage, U.BankrollTransactNo AS EquipmentTransactNo
    FROM TCD009 U
    INNER JOIN TCD003 B ON B.BlNo = U.EquipmentBlNo AND B.BlKindNo = 'TCD003_1'
    LEFT OUTER JOIN TCF002 L ON L.BlNo = U.EquipmentBlNo AND L.RowMark = U.EquipmentRowMark
    LEFT OUTER JOIN TAD040 A ON A.EquipmentNo = L.BankrollEquipmentNo

view VCD009_03  a company month's depreciation by asset type: the units depreciated in it with their original value, accumulated depreciation and net value
  ID                  text(26)
  ComNo               text(20)  "公司"
  DepreciMonthStr     text(6)  "折旧月份"
  BankrollTypeNo      text(20)  "资产类型"
  BankrollTypeName    text(50)  "资产类型"
  PrimalValue         decimal(19,4)  "原值"
  AddupDepreciSum     decimal(19,4)  "累计折旧"
  DepreciSum          decimal(19,4)  "折旧额"
  CleanValue          decimal(19,4)  "净值"
  as
    SELECT R.MonthStr || R.ComNo AS ID, R.ComNo, R.MonthStr AS DepreciMonthStr, R.BankrollTypeNo, MAX(R.BankrollTypeName) AS BankrollTypeName,
           SUM(R.UnitValue) AS PrimalValue, SUM(R.Addup) AS AddupDepreciSum, SUM(R.DepreciSum) AS DepreciSum, SUM(R.UnitValue - R.Addup) AS CleanValue
    FROM (SELECT D.ComNo, CONVERT(VARCHAR(4), YEAR(D.DepreciMonth)) + RIGHT('0' + CONVERT(VARCHAR(2), MONTH(D.DepreciMonth)), 2) AS MonthStr,
                 D.BankrollTypeNo, D.BankrollTypeName, D.DepreciSum,
                 CASE WHEN COALESCE(G.Num, 0) <> 0 THEN G.PrimalValue / G.Num ELSE 0 END AS UnitValue,
                 CASE WHEN COALESCE(G.Num, 0) <> 0 THEN COALESCE(G.StartAddupDepreci, 0) / G.Num ELSE 0 END +
                   (SELECT SUM(P.DepreciSum) FROM TCD006 P WHERE P.BankrollID = D.BankrollID AND P.DepreciMonth <= D.DepreciMonth) AS Addup
          FROM VCD006_Dept D
          INNER JOIN TCD009 U ON U.SysNo = D.BankrollID
          INNER JOIN TCD004 G ON G.BlNo = U.BankrollBlNo AND G.RowMark = U.BankrollRowMark) R
    GROUP BY R.ComNo, R.MonthStr, R.BankrollTypeNo
)";
}

// Issues of equipment pieces to employees (kind "TCD007") and their returns
// (kind "TCD007_2"), one master table for both: a number is unique whatever
// the kind, so that the rows (TCD008), which name their bill by number, never
// mix two bills up. A piece's holder is the employee of its latest movement.
const char* TCD007()
{
    // The latest movement goes by OperationDt, not by RecDt, the date of entry. A bill entered
    // late but dated 1 May therefore stays behind one dated 5 May and does not change the holder.
    // On equal dates the higher ID in TCD008 wins, so of two bills for the same moment the one
    // whose rows were stored last counts. VCD007 leaves out the two state columns of the table.
    return R"(
table TCD007  equipment issues and returns
  ID                  identity
  BlKindNo            text(20)  "单据类型"
  BlNo                text(20)  "单据号码"
  ComNo               text(20)  "公司"
  DeptNo              text(20)  "部门"
  OperationEmpNo      text(20)  "员工"
  OperationDt         datetime  "日期"
  RecManNo            text(20)  "制单人"
  RecDt               datetime  "制单日期"
  BlProcStateNo       text(20)  "单据状态"
  BlActStateNo        text(20)  "激活状态"
  Memo                text(500) "备注"
  unique BlNo
  index OperationEmpNo, OperationDt

view VCD007  equipment issues and returns with their names
  ID                  int
  BlKindNo            text(20)  "单据类型"
  BlKindName          text(50)  "单据类型"
  BlNo                text(20)  "单据号码"
  ComNo               text(20)  "公司"
  ComNm               text(50)  "公司"
  DeptNo              text(20)  "部门"
  DeptNm              text(100) "部门"
  OperationEmpNo      text(20)  "员工"
  OperationEmpNm      text(50)  "员工"
  OperationDt         datetime  "日期"
  RecManNo            text(20)  "制单人"
  RecManNm            text(50)  "制单人"
  RecDt               datetime  "制单日期"
  Memo                text(500) "备注"
  as
    SELECT B.ID, B.BlKindNo, K.BlKindName, B.BlNo, B.ComNo, C.ComNm, B.DeptNo, D.DeptNm, B.OperationEmpNo, E.EmpNm AS OperationEmpNm,
           B.OperationDt, B.RecManNo, R.EmpNm AS RecManNm, B.RecDt, B.Memo
    FROM TCD007 B
    LEFT OUTER JOIN TAS030 K ON K.BlKindNo = B.BlKindNo
    LEFT OUTER JOIN TAF022 C ON C.ComNo = B.ComNo
    LEFT OUTER JOIN TAF066 D ON D.DeptNo = B.DeptNo
    LEFT OUTER JOIN TAF074 E ON E.EmpNo = B.OperationEmpNo
    LEFT OUTER JOIN TAF074 R ON R.EmpNo = B.RecManNo
)";
}

// Rows name a piece by its SysNo and their bill by BlNo alone; whether a row is an issue or a
// return is known only from the kind of its TCD007 bill.
const char* TCD008()
{
    // VCD008_03 judges by the latest movement instead of EquipmentUsedState: if that is an issue
    // the piece reads 已领用 and the holder columns are filled, otherwise they are NULL. Issued on 2
    // April and returned on 9 April, a piece reads 在库 with UseDt 9 April and no holder. Other
    // views go by the flag, so whoever stores a movement must keep the flag in step with it, or
    // the views contradict each other. A piece never moved has NULL in the Use columns.
    return R"(
table TCD008  equipment pieces of an issue or a return
  ID                  identity
  BlNo                text(20)  "单据号码"
  RowNo               int       "行号"
  RowMark             int
  EquipmentSysNo      text(20)  "系统号"
  Memo                text(500) "备注"
  detail of TCD007
  index BlNo
  index EquipmentSysNo

view VCD008_03  equipment pieces with their latest movement and, while issued, their holder
  ID                  int
  SysNo               text(20)  "系统号"
  EquipmentNo         text(20)  "设备编号"
  BankrollEquipmentNo text(20)  "设备编码"
  EquipmentCode       text(50)  "设备助记码"
  EquipmentName       text(200) "设备名称"
  BankrollTypeNo      text(20)  "设备类型"
  ComNo               text(20)  "公司"
  ComNm               text(50)  "公司"
  InDt                datetime  "购置日期"
  Sum                 money     "金额"
  EquipmentCfgMessage text(500) "配置信息"
  EquipmentUsedState  bit
  EquipmentTransactNo text(20)  "处置单号"
  UsedStateStr        text(10)  "使用状态"
  UseBlKindNo         text(20)  "最近单据类型"
  UseBlNo             text(20)  "最近单据号码"
  UseDt               datetime  "最近领还日期"
  HolderComNo         text(20)  "领用公司"
  HolderDeptNo        text(20)  "领用部门"
  HolderDeptNm        text(100) "领用部门"
  HolderEmpNo         text(20)  "领用人"
  HolderEmpNm         text(50)  "领用人"
  as
    SELECT P.ID, P.SysNo, P.EquipmentNo, P.BankrollEquipmentNo, P.EquipmentCode, P.EquipmentName, P.BankrollTypeNo, P.ComNo, C.ComNm,
           P.InDt, P.Sum, P.EquipmentCfgMessage, P.EquipmentUsedState, P.EquipmentTransactNo,
           CASE WHEN P.EquipmentTransactNo IS NOT NULL THEN '已处置' WHEN M.BlKindNo = 'TCD007' THEN '已领用' ELSE '在库' END AS UsedStateStr,
           M.BlKindNo AS UseBlKindNo, M.BlNo AS UseBlNo, M.OperationDt AS UseDt,
           CASE WHEN M.BlKindNo = 'TCD007' THEN M.ComNo END AS HolderComNo,
           CASE WHEN M.BlKindNo = 'TCD007' THEN M.DeptNo END AS HolderDeptNo,
           CASE WHEN M.BlKindNo = 'TCD007' THEN D.DeptNm END AS HolderDeptNm,
           CASE WHEN M.BlKindNo = 'TCD007' THEN M.OperationEmpNo END AS HolderEmpNo,
           CASE WHEN M.BlKindNo = 'TCD007' THEN E.EmpNm END AS HolderEmpNm
    FROM VCD009_11 P
    LEFT OUTER JOIN TAF022 C ON C.ComNo = P.ComNo
    LEFT OUTER JOIN TCD008 R ON R.ID = (SELECT TOP 1 X.ID FROM TCD008 X INNER JOIN TCD007 Y ON Y.BlNo = X.BlNo
                                        WHERE X.EquipmentSysNo = P.SysNo ORDER BY Y.OperationDt DESC, X.ID DESC)
    LEFT OUTER JOIN TCD007 M ON M.BlNo = R.BlNo
    LEFT OUTER JOIN TAF066 D ON D.DeptNo = M.DeptNo
    LEFT OUTER JOIN TAF074 E ON E.EmpNo = M.OperationEmpNo

view VCD008_02  pieces of an issue or a return with their equipment
  ID                  int
  BlNo                text(20)  "单据号码"
  RowNo               int       "行号"
  RowMark             int
  EquipmentSysNo      text(20)  "系统号"
  EquipmentListNo     text(20)  "设备编号"
  BankrollEquipmentNo text(20)  "设备编码"
  EquipmentName       text(200) "设备名称"
  ComNm               text(50)  "公司"
  EquipmentCfgMessage text(500) "配置信息"
  UsedState           bit
  UsedStateStr        text(10)  "使用状态"
  MARK                bit       " "
  UseBlNo             text(20)  "领用单号"
  UseDt               datetime  "领用日期"
  as
    SELECT R.ID, R.BlNo, R.RowNo, R.RowMark, R.EquipmentSysNo, U.EquipmentNo AS EquipmentListNo, L.BankrollEquipmentNo, A.EquipmentName,
           C.ComNm, U.EquipmentCfgMessage, U.EquipmentUsedState AS UsedState,
           CASE WHEN U.BankrollTransactNo IS NOT NULL THEN '已处置' WHEN U.EquipmentUsedState = 1 THEN '已领用' ELSE '在库' END AS UsedStateStr,
           CAST(0 AS BIT) AS MARK, CAST(NULL AS VARCHAR(20)) AS UseBlNo, CAST(NULL AS DATETIME) AS UseDt
    FROM TCD008 R
    LEFT OUTER JOIN TCD009 U ON U.SysNo = R.EquipmentSysNo
    LEFT OUTER JOIN TCF002 L ON L.BlNo = U.EquipmentBlNo AND L.RowMark = U.EquipmentRowMark
    LEFT OUTER JOIN TCD003 G ON G.BlNo = U.EquipmentBlNo
    LEFT OUTER JOIN TAF022 C ON C.ComNo = G.ComNo
    LEFT OUTER JOIN TAD040 A ON A.EquipmentNo = L.BankrollEquipmentNo
)";
}

// The asset views join this list from the left, so a row whose method is not in it still shows,
// without a method name.
const char* TAS043()
{
    return R"(
table TAS043  depreciation methods
  DepreciMeansNo      text(20) key "折旧方法编号"
  DepreciMeans        text(50)  "折旧方法"
)";
}

} // namespace orvia::schema::account
