/*
 * Describes registration from the bill down to the single unit, and where each unit is now. The
 * unit views start at the register TCD009 or at the movement rows TCD008 and reach the registered
 * row through bill number plus RowMark: the Bankroll pair leads to TCD004, the Equipment pair to
 * TCF002. Most then take the master TCD003 with its kind as a further condition, which keeps asset
 * and equipment bills apart. Issues and returns come from TCD007 and TCD008. RowMark is the link
 * throughout, so changing it on a saved row cuts its units off; RowNo takes no part in the joins.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// Registration bills: one master for the asset bills (kind "TCD003", rows in
// TCD004) and the equipment bills (kind "TCD003_1", rows in TCF002). A number
// is unique over the whole table whatever the kind, so that the unit register
// (TCD009), which names a bill by number, never mixes two bills up. A row's
// amounts are totals of its Num units; UsedYear holds the life in months,
// RemainderRate the residual rate as a fraction.
const char* TCD003()
{
    // VCD003 adds up PrimalValue per bill in the subquery G before joining it, so a bill stays one
    // row: rows of 3000 and 1200 give one bill with 4200. Joining TCD004 directly would repeat the
    // bill for each row. A bill without rows in TCD004, as equipment bills have theirs in TCF002,
    // gets 0 through COALESCE. TAS030 is joined twice, for the bill's own kind and for its
    // source's kind, and TAF074 twice, for the registering employee and the maker. StartMark is in
    // the table but not in the view.
    return R"(
table TCD003  asset and equipment registration bills
  ID                  identity
  BlKindNo            text(20)  "单据类型"
  BlNo                text(20)  "单据号码"
  ComNo               text(20)  "公司"
  RecManNo            text(20)  "制单人"
  RecDt               datetime  "制单日期"
  OperationDt         datetime  "登记日期"
  BlProcStateNo       text(20)  "单据状态"
  BlActStateNo        text(20)  "激活状态"
  ShiftToBlKindNo     text(20)  "源单类型"
  ShiftToBlNo         text(20)  "源单号码"
  Memo                text(500) "备注"
  StartMark           bit default 0
  BankrollMark        bit default 0
  EquipmentMark       bit default 0
  RegDept             text(20)  "登记部门"
  RegEmp              text(20)  "登记人"
  unique BlNo
  index ComNo, OperationDt

view VCD003  registration bills with their names
  ID                  int
  BlKindNo            text(20)  "单据类型"
  BlKindName          text(50)  "单据类型"
  BlNo                text(20)  "单据号码"
  ComNo               text(20)  "公司"
  ComNm               text(50)  "公司"
  ComCode             text(50)  "公司编码"
  RecManNo            text(20)  "制单人"
  RecManNm            text(50)  "制单人"
  RecManCode          text(50)  "制单人编码"
  RecDt               datetime  "制单日期"
  OperationDt         datetime  "登记日期"
  BlProcStateNo       text(20)  "单据状态"
  BlProcStateName     text(50)  "单据状态"
  BlActStateNo        text(20)  "激活状态"
  BlActStateName      text(10)  "激活状态"
  ShiftToBlKindNo     text(20)  "源单类型"
  ShiftToBlKindName   text(50)  "源单类型"
  ShiftToBlNo         text(20)  "源单号码"
  Memo                text(500) "备注"
  BankrollMark        bit
  EquipmentMark       bit
  RegDept             text(20)  "登记部门"
  DeptNm              text(100) "登记部门"
  RegEmp              text(20)  "登记人"
  EmpNm               text(50)  "登记人"
  ExamineStateNo      int
  ExamineStateName    text(20)  "审批状态"
  PrimalValue         money     "原值"
  as
    SELECT B.ID, B.BlKindNo, K.BlKindName, B.BlNo, B.ComNo, C.ComNm, C.ComCode, B.RecManNo, R.EmpNm AS RecManNm,
           R.EmpCode AS RecManCode, B.RecDt, B.OperationDt, B.BlProcStateNo, S.BlProcStateName, B.BlActStateNo,
           CASE WHEN B.BlActStateNo = 'Active' THEN '激活' ELSE '暂停' END AS BlActStateName,
           B.ShiftToBlKindNo, SK.BlKindName AS ShiftToBlKindName, B.ShiftToBlNo, B.Memo, B.BankrollMark, B.EquipmentMark,
           B.RegDept, D.DeptNm, B.RegEmp, E.EmpNm,
           CASE WHEN B.BlProcStateNo IN ('MAK', 'STA', 'INS') THEN 1 ELSE 0 END AS ExamineStateNo,
           CASE WHEN B.BlProcStateNo IN ('MAK', 'STA', 'INS') THEN '未审批' ELSE '已审批' END AS ExamineStateName,
           COALESCE(G.PrimalValue, 0) AS PrimalValue
    FROM TCD003 B
    LEFT OUTER JOIN TAS030 K ON K.BlKindNo = B.BlKindNo
    LEFT OUTER JOIN TAS030 SK ON SK.BlKindNo = B.ShiftToBlKindNo
    LEFT OUTER JOIN TAF022 C ON C.ComNo = B.ComNo
    LEFT OUTER JOIN TAF066 D ON D.DeptNo = B.RegDept
    LEFT OUTER JOIN TAF074 E ON E.EmpNo = B.RegEmp
    LEFT OUTER JOIN TAF074 R ON R.EmpNo = B.RecManNo
    LEFT OUTER JOIN TAS032 S ON S.BlProcStateNo = B.BlProcStateNo
    LEFT OUTER JOIN (SELECT BlNo, SUM(PrimalValue) AS PrimalValue FROM TCD004 GROUP BY BlNo) G ON G.BlNo = B.BlNo

view VCD003_02  the registered units, one row per depreciated month (a unit not yet depreciated: one row at its registration), with their company, type (-99999 待分类 without one) and asset
  BankrollID          text(50)  "系统号"
  BlNo                text(20)  "登记单号"
  DepreciMonth        datetime  "折旧月份"
  DepreciSum          money     "月折旧额"
  ComNo               text(20)  "公司"
  ComNm               text(50)  "公司"
  BankrollTypeNo      text(20)  "资产类型"
  BankrollTypeName    text(50)  "资产类型"
  BankrollNo          text(20)  "资产编码"
  EquipmentName       text(200) "资产名称"
  UsedMonth           datetime  "购置日期"
  Transacted          text(1)   "已处置"
  as
    SELECT U.SysNo AS BankrollID, B.BlNo, COALESCE(D.DepreciMonth, B.OperationDt) AS DepreciMonth, D.DepreciSum,
           B.ComNo, C.ComNm, COALESCE(NULLIF(A.BankrollTypeNo, ''), '-99999') AS BankrollTypeNo,
           COALESCE(T.BankrollTypeName, '待分类') AS BankrollTypeName, R.BankrollNo, A.EquipmentName, R.UsedMonth,
           CASE WHEN U.BankrollTransactNo IS NULL THEN '0' ELSE '1' END AS Transacted
    FROM TCD009 U
    INNER JOIN TCD004 R ON R.BlNo = U.BankrollBlNo AND R.RowMark = U.BankrollRowMark
    INNER JOIN TCD003 B ON B.BlNo = R.BlNo AND B.BlKindNo = 'TCD003'
    LEFT OUTER JOIN TCD006 D ON D.BankrollID = U.SysNo
    LEFT OUTER JOIN TAF022 C ON C.ComNo = B.ComNo
    LEFT OUTER JOIN TAD040 A ON A.EquipmentNo = R.BankrollNo
    LEFT OUTER JOIN TAC042 T ON T.BankrollTypeNo = A.BankrollTypeNo

view VCD003_Card  the card of an asset unit: its registration, code, type, method and, while issued, its holder
  SysNo               text(20)  "系统号"
  EquipmentName       text(200) "资产名称"
  BankrollTypeName    text(50)  "类别"
  Type                text(20)  "型号"
  EquipmentComNm      text(50)  "公司"
  RegisterDt          datetime  "登记日期"
  UsedMonth           datetime  "购置日期"
  UsedYear            int       "使用年限"
  RemainderRate       float     "残值率"
  DepreciMeans        text(50)  "折旧方法"
  UsedDept            text(100) "使用部门"
  UsedEmpNm           text(50)  "使用人"
  UsedDt              datetime  "使用日期"
  EquipmentCfgMessage text(500) "配置信息"
  Memo                text(500) "备注"
  BlNo                text(20)  "登记单号"
  UsedStateStr        text(10)  "使用状态"
  TransactStateStr    text(10)  "处置状态"
  EquipmentNo         text(20)  "设备编号"
  ComNo               text(20)  "公司"
  BankrollTransactNo  text(20)  "处置单号"
  BankrollMark        bit
  EquipmentMark       bit
  EquipmentUsedState  bit
  BankrollNo          text(20)  "资产编码"
  as
    SELECT U.SysNo, A.EquipmentName, T.BankrollTypeName, R.Type, C.ComNm AS EquipmentComNm, B.OperationDt AS RegisterDt, R.UsedMonth,
           R.UsedYear, R.RemainderRate, M.DepreciMeans,
           CASE WHEN U.EquipmentUsedState = 1 THEN D.DeptNm END AS UsedDept,
           CASE WHEN U.EquipmentUsedState = 1 THEN E.EmpNm END AS UsedEmpNm,
           CASE WHEN U.EquipmentUsedState = 1 THEN X.OperationDt END AS UsedDt,
           U.EquipmentCfgMessage, R.Memo, B.BlNo,
           CASE WHEN U.EquipmentUsedState = 1 THEN '已领用' ELSE '未领用' END AS UsedStateStr,
           CASE WHEN U.BankrollTransactNo IS NOT NULL THEN '已处置' ELSE '未处置' END AS TransactStateStr,
           U.EquipmentNo, B.ComNo, U.BankrollTransactNo, A.BankrollMark, A.EquipmentMark, U.EquipmentUsedState, R.BankrollNo
    FROM TCD009 U
    INNER JOIN TCD004 R ON R.BlNo = U.BankrollBlNo AND R.RowMark = U.BankrollRowMark
    INNER JOIN TCD003 B ON B.BlNo = R.BlNo AND B.BlKindNo = 'TCD003'
    LEFT OUTER JOIN TAD040 A ON A.EquipmentNo = R.BankrollNo
    LEFT OUTER JOIN TAC042 T ON T.BankrollTypeNo = A.BankrollTypeNo
    LEFT OUTER JOIN TAF022 C ON C.ComNo = B.ComNo
    LEFT OUTER JOIN TAS043 M ON M.DepreciMeansNo = R.DepreciMeansNo
    LEFT OUTER JOIN TCD008 L ON L.ID = (SELECT TOP 1 Q.ID FROM TCD008 Q INNER JOIN TCD007 Y ON Y.BlNo = Q.BlNo AND Y.BlKindNo = 'TCD007'
                                        WHERE Q.EquipmentSysNo = U.SysNo ORDER BY Y.OperationDt DESC, Q.ID DESC)
    LEFT OUTER JOIN TCD007 X ON X.BlNo = L.BlNo
    LEFT OUTER JOIN TAF066 D ON D.DeptNo = X.DeptNo
    LEFT OUTER JOIN TAF074 E ON E.EmpNo = X.OperationEmpNo

view VCD003_03  equipment pieces not disposed, each with its registration and latest issue or return
  EquipmentSysNo      text(20)  "设备系统号"
  EquipmentNo         text(20)  "设备编号"
  BankrollEquipmentNo text(20)  "设备编码"
  EquipmentName       text(200) "设备名称"
  BankrollTypeNo      text(20)  "设备分类"
  BankrollTypeName    text(50)  "设备分类"
  ComNo               text(20)  "公司"
  ComNm               text(50)  "公司"
  DeptNo              text(20)  "部门"
  DeptNm              text(100) "部门"
  EmpNo               text(20)  "员工"
  EmpNm               text(50)  "员工"
  OperationDt         datetime  "日期"
  BlKindNo            text(20)  "单据类型"
  BlKindName          text(50)  "单据类型"
  BlNo                text(20)  "单据号码"
  RegNum              int       "登记数量"
  GetNum              int       "领用数量"
  UnGetNum            int       "未领数量"
  EquipmentCfgMessage text(500) "配置信息"
  Memo                text(500) "备注"
  as
    SELECT U.SysNo AS EquipmentSysNo, U.EquipmentNo, L.BankrollEquipmentNo, A.EquipmentName, COALESCE(A.BankrollTypeNo, '-99999') AS BankrollTypeNo,
           COALESCE(T.BankrollTypeName, '待分类') AS BankrollTypeName, B.ComNo, C.ComNm, M.DeptNo, D.DeptNm, M.OperationEmpNo AS EmpNo,
           E.EmpNm, COALESCE(M.OperationDt, B.OperationDt) AS OperationDt, COALESCE(M.BlKindNo, B.BlKindNo) AS BlKindNo, K.BlKindName,
           COALESCE(M.BlNo, B.BlNo) AS BlNo, 1 AS RegNum, CASE WHEN U.EquipmentUsedState = 1 THEN 1 ELSE 0 END AS GetNum,
           CASE WHEN U.EquipmentUsedState = 1 THEN 0 ELSE 1 END AS UnGetNum, U.EquipmentCfgMessage, L.Memo
    FROM TCD009 U
    INNER JOIN TCD003 B ON B.BlNo = U.EquipmentBlNo AND B.BlKindNo = 'TCD003_1'
    INNER JOIN TCF002 L ON L.BlNo = U.EquipmentBlNo AND L.RowMark = U.EquipmentRowMark
    LEFT OUTER JOIN TAD040 A ON A.EquipmentNo = L.BankrollEquipmentNo
    LEFT OUTER JOIN TAC042 T ON T.BankrollTypeNo = A.BankrollTypeNo
    LEFT OUTER JOIN TAF022 C ON C.ComNo = B.ComNo
    LEFT OUTER JOIN TCD008 R ON R.ID = (SELECT TOP 1 X.ID FROM TCD008 X INNER JOIN TCD007 Y ON Y.BlNo = X.BlNo
                                        WHERE X.EquipmentSysNo = U.SysNo ORDER BY Y.OperationDt DESC, X.ID DESC)
    LEFT OUTER JOIN TCD007 M ON M.BlNo = R.BlNo
    LEFT OUTER JOIN TAF066 D ON D.DeptNo = M.DeptNo
    LEFT OUTER JOIN TAF074 E ON E.EmpNo = M.OperationEmpNo
    LEFT OUTER JOIN TAS030 K ON K.BlKindNo = COALESCE(M.BlKindNo, B.BlKindNo)
    WHERE U.BankrollTransactNo IS NULL

view VCD003_CardEx  one equipment piece with its registration and, while issued, its holder
  SysNo               text(20)  "系统号"
  EquipmentName       text(200) "设备名称"
  BankrollTypeName    text(50)  "类别名称"
  InDt                datetime  "购置日期"
  EquipmentComNm      text(50)  "公司"
  UsedDept            text(100) "使用部门"
  UsedEmpNm           text(50)  "使用人"
  Type                text(50)  "型号"
  UsedDt              datetime  "使用日期"
  EquipmentCfgMessage text(500) "配置信息"
  Memo                text(500) "备注"
  RegisterDt          datetime  "登记日期"
  BlNo                text(20)  "登记单号"
  UsedStateStr        text(10)  "使用状态"
  EquipmentNo         text(20)  "设备编号"
  BankrollEquipmentNo text(20)  "设备编码"
  ComNo               text(20)  "公司"
  OperationEmpNo      text(20)  "使用人"
  EquipmentUsedState  bit
  as
    SELECT U.SysNo, A.EquipmentName, COALESCE(T.BankrollTypeName, '待分类') AS BankrollTypeName, L.InDt, C.ComNm AS EquipmentComNm,
           CASE WHEN U.EquipmentUsedState = 1 THEN D.DeptNm END AS UsedDept, CASE WHEN U.EquipmentUsedState = 1 THEN E.EmpNm END AS UsedEmpNm,
           L.Type, CASE WHEN U.EquipmentUsedState = 1 THEN M.OperationDt END AS UsedDt, U.EquipmentCfgMessage, L.Memo, B.OperationDt AS RegisterDt,
           B.BlNo, CASE WHEN U.BankrollTransactNo IS NOT NULL THEN '已处置' WHEN U.EquipmentUsedState = 1 THEN '已领用' ELSE '在库' END AS UsedStateStr,
           U.EquipmentNo, L.BankrollEquipmentNo, B.ComNo, CASE WHEN U.EquipmentUsedState = 1 THEN M.OperationEmpNo END AS OperationEmpNo,
           U.EquipmentUsedState
    FROM TCD009 U
    INNER JOIN TCD003 B ON B.BlNo = U.EquipmentBlNo AND B.BlKindNo = 'TCD003_1'
    INNER JOIN TCF002 L ON L.BlNo = U.EquipmentBlNo AND L.RowMark = U.EquipmentRowMark
    LEFT OUTER JOIN TAD040 A ON A.EquipmentNo = L.BankrollEquipmentNo
    LEFT OUTER JOIN TAC042 T ON T.BankrollTypeNo = A.BankrollTypeNo
    LEFT OUTER JOIN TAF022 C ON C.ComNo = B.ComNo
    LEFT OUTER JOIN TCD008 R ON R.ID = (SELECT TOP 1 X.ID FROM TCD008 X INNER JOIN TCD007 Y ON Y.BlNo = X.BlNo AND Y.BlKindNo = 'TCD007'
                                        WHERE X.EquipmentSysNo = U.SysNo ORDER BY Y.OperationDt DESC, X.ID DESC)
    LEFT OUTER JOIN TCD007 M ON M.BlNo = R.BlNo
    LEFT OUTER JOIN TAF066 D ON D.DeptNo = M.DeptNo
    LEFT OUTER JOIN TAF074 E ON E.EmpNo = M.OperationEmpNo

view VCD003_04  the issues of equipment pieces not disposed, each with whether the piece came back after it
  EquipmentSysNo      text(20)  "设备系统号"
  EquipmentNo         text(20)  "设备编号"
  BankrollEquipmentNo text(20)  "设备编码"
  EquipmentName       text(200) "设备名称"
  BankrollTypeNo      text(20)  "设备分类"
  BankrollTypeName    text(50)  "设备分类"
  ComNo               text(20)  "公司"
  ComNm               text(50)  "公司"
  DeptNo              text(20)  "部门"
  DeptNm              text(100) "部门"
  EmpNo               text(20)  "员工"
  EmpNm               text(50)  "员工"
  OperationDt         datetime  "领用日期"
  BlKindNo            text(20)  "单据类型"
  BlKindName          text(50)  "单据类型"
  BlNo                text(20)  "单据号码"
  GetNum              int       "领用数量"
  ReTurnNum           int       "还入数量"
  UnReTurnNum         int       "未还数量"
  EquipmentCfgMessage text(500) "配置信息"
  Memo                text(500) "备注"
  as
    SELECT R.EquipmentSysNo, U.EquipmentNo, L.BankrollEquipmentNo, A.EquipmentName, COALESCE(A.BankrollTypeNo, '-99999') AS BankrollTypeNo,
           COALESCE(T.BankrollTypeName, '待分类') AS BankrollTypeName, M.ComNo, C.ComNm, M.DeptNo, D.DeptNm, M.OperationEmpNo AS EmpNo,
           E.EmpNm, M.OperationDt, M.BlKindNo, K.BlKindName, M.BlNo, 1 AS GetNum,
           CASE WHEN EXISTS (SELECT 1 FROM TCD008 X INNER JOIN TCD007 Y ON Y.BlNo = X.BlNo WHERE Y.BlKindNo = 'TCD007_2'
                             AND X.EquipmentSysNo = R.EquipmentSysNo AND Y.OperationDt >= M.OperationDt) THEN 1 ELSE 0 END AS ReTurnNum,
           CASE WHEN EXISTS (SELECT 1 FROM TCD008 X INNER JOIN TCD007 Y ON Y.BlNo = X.BlNo WHERE Y.BlKindNo = 'TCD007_2'
                             AND X.EquipmentSysNo = R.EquipmentSysNo AND Y.OperationDt >= M.OperationDt) THEN 0 ELSE 1 END AS UnReTurnNum,
           U.EquipmentCfgMessage, M.Memo
    FROM TCD008 R
    INNER JOIN TCD007 M ON M.BlNo = R.BlNo AND M.BlKindNo = 'TCD007'
    INNER JOIN TCD009 U ON U.SysNo = R.EquipmentSysNo
    INNER JOIN TCF002 L ON L.BlNo = U.EquipmentBlNo AND L.RowMark = U.EquipmentRowMark
    LEFT OUTER JOIN TAD040 A ON A.EquipmentNo = L.BankrollEquipmentNo
    LEFT OUTER JOIN TAC042 T ON T.BankrollTypeNo = A.BankrollTypeNo
    LEFT OUTER JOIN TAF022 C ON C.ComNo = M.ComNo
    LEFT OUTER JOIN TAF066 D ON D.DeptNo = M.DeptNo
    LEFT OUTER JOIN TAF074 E ON E.EmpNo = M.OperationEmpNo
    LEFT OUTER JOIN TAS030 K ON K.BlKindNo = M.BlKindNo
    WHERE U.BankrollTransactNo IS NULL
)";
}

// The asset rows of a registration bill and their view with names.
const char* TCD004()
{
    // Num and PrimalValue belong together: PrimalValue covers the whole row, and VCD004_01 works
    // out Price by dividing, so 3 units with 3000 give 1000. A Num of 0 or NULL gives a Price of 0
    // instead of a failing division. StartAddupDepreci is a row total as well and has to be
    // divided by Num before it is set against a single unit. The index on BlNo and RowMark serves
    // the joins from the unit register; the one on the source number and row mark serves the way
    // back from a source row.
    return R"(
table TCD004  asset rows of a registration bill
  ID                  identity
  BlNo                text(20)  "单据号码"
  RowNo               int       "行号"
  RowMark             int
  BankrollNo          text(20)  "资产编码"
  PrdWithinNo         text(20)  "商品"
  Num                 float     "数量"
  PrimalValue         money     "原值"
  UsedMonth           datetime  "购置日期"
  UsedYear            int       "使用年限"
  RemainderRate       float     "残值率"
  DepreciMeansNo      text(20)  "折旧方法"
  StartAddupDepreci   money     "期初累计折旧"
  ShiftToBlKindNo     text(20)  "源单类型"
  ShiftToBlNo         text(20)  "源单号码"
  ShiftToBlRowMark    int
  Memo                text(500) "备注"
  Type                text(20)  "型号"
  detail of TCD003
  index BlNo, RowMark
  index ShiftToBlNo, ShiftToBlRowMark

view VCD004_01  asset rows with the names of their code, method and source
  ID                  int
  BlNo                text(20)  "单据号码"
  RowNo               int       "行号"
  RowMark             int
  BankrollNo          text(20)  "资产编码"
  EquipmentName       text(200) "资产名称"
  BankrollTypeNo      text(20)  "资产类别"
  EquipmentMark       bit       "设备类"
  MARK                text(5)
  PrdWithinNo         text(20)  "商品"
  PrdNm               text(500) "商品名称"
  PrdCode             text(50)  "商品编码"
  Num                 float     "数量"
  Price               money     "单价"
  PrimalValue         money     "原值"
  UsedMonth           datetime  "购置日期"
  UsedYear            int       "使用年限"
  RemainderRate       float     "残值率"
  DepreciMeansNo      text(20)  "折旧方法"
  DepreciMeans        text(50)  "折旧方法"
  StartAddupDepreci   money     "期初累计折旧"
  ShiftToBlKindNo     text(20)  "源单类型"
  ShiftToBlKindName   text(50)  "源单类型"
  ShiftToBlNo         text(20)  "源单号码"
  ShiftToBlRowMark    int
  Memo                text(500) "备注"
  Memo2               text(500) "设备备注"
  Type                text(20)  "型号"
  Type2               text(20)  "设备型号"
  CfgMessage          text(500) "配置信息"
  as
    SELECT R.ID, R.BlNo, R.RowNo, R.RowMark, R.BankrollNo, A.EquipmentName, A.BankrollTypeNo, A.EquipmentMark,
           CASE WHEN A.EquipmentMark = 1 THEN 'true' ELSE 'false' END AS MARK,
           R.PrdWithinNo, P.PrdNm, P.PrdCode, R.Num,
           CASE WHEN COALESCE(R.Num, 0) <> 0 THEN R.PrimalValue / R.Num ELSE 0 END AS Price,
           R.PrimalValue, R.UsedMonth, R.UsedYear, R.RemainderRate, R.DepreciMeansNo, M.DepreciMeans,
           R.StartAddupDepreci, R.ShiftToBlKindNo, K.BlKindName AS ShiftToBlKindName, R.ShiftToBlNo, R.ShiftToBlRowMark,
           R.Memo, CASE WHEN E.ID IS NULL THEN R.Memo ELSE E.Memo END AS Memo2, R.Type, R.Type AS Type2,
           C.CfgMessage
    FROM TCD004 R
    LEFT OUTER JOIN TAD040 A ON A.EquipmentNo = R.BankrollNo
    LEFT OUTER JOIN TCF002 E ON E.BlNo = R.BlNo AND E.RowMark = R.RowMark
    LEFT OUTER JOIN TCA009 C ON R.ShiftToBlKindNo = 'TCA004' AND C.ChargeExpenseNo = R.ShiftToBlNo AND C.RowMark = R.ShiftToBlRowMark
    LEFT OUTER JOIN TAF068 P ON P.PrdWithinNo = R.PrdWithinNo
    LEFT OUTER JOIN TAS043 M ON M.DepreciMeansNo = R.DepreciMeansNo
    LEFT OUTER JOIN TAS030 K ON K.BlKindNo = R.ShiftToBlKindNo
)";
}

} // namespace orvia::schema::account
