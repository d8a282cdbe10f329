/*
 * Builds the schema text for requisition bills and their returns, which share one table and are
 * told apart by BlKindNo. Two views work at bill level: they sum the lines of TBC029 per bill and
 * derive totals, stock states and approval states from the sums. Two more work at line level and
 * are stacked: VBC028_01 joins VBC029 to VBC028, and VBC028_02 reads VBC028_01. A column renamed
 * or dropped in a lower view therefore breaks those above it, including across the text of TBC029.
 * The views from OtherProgramViews are appended last.
 */
#include "database/schema/SchemaText.h"
#include "database/schema/account/OtherProgramViews.h"

namespace orvia::schema::account {

// Requisitions ("TBC028"): staff take goods out of a depot for their own use,
// a department, a project or a contract. One made from lend-outs names them
// by ShiftToBlKindNo 'TBC009' or 'TBC009_3'; its links are in TBC018. The
// returns of requisitions ("TBC028_1") live in the same tables and name the
// requisition they give back to by ShiftToBlKindNo 'TBC028' and ShiftToBlNo.
const char* TBC028()
{
    // BlKindNo and BlNo together identify a bill, so joins to its lines must compare both; the
    // number alone could match a bill of another kind. ChargeMark starts at 1 and PutInMark at 0
    // when an insert leaves them out. VBC028 shows a ChargeMark of 1 as '费用' and anything else,
    // null included, as '非费用'. It shows PutInMark 1 as '待提交', 2 as '已提交' and other values as an
    // empty text.
    static const std::string text = R"(
table TBC028  requisition bills
  ID                  identity
  BlKindNo            text(30)
  BlNo                text(30)
  OperationTypeNo     text(20)
  OperationDt         datetime
  RecDt               datetime
  ComNo               text(30)
  DeptNo              text(30)
  EmpNo               text(30)
  ExteriorUnitNo      text(30)
  RecManNo            text(30)
  BlProcStateNo       text(10)
  BlActStateNo        text(10)
  DepotNo             text(30)
  ProjNo              text(50)  "项目号"
  Memo                text(500)
  ShiftToBlKindNo     text(30)
  ShiftToBlNo         text(30)  "领用单号"
  ChargeMark          bit default 1
  PutInMark           int default 0
  PutInManNo          text(30)
  PutInDt             datetime
  ContractNo          text(50)
  unique BlKindNo, BlNo
  index ShiftToBlKindNo, ShiftToBlNo

view VBC028  requisitions with their names, totals and states
  ID                  int
  BlKindNo            text(30)
  BlKindName          text(50)
  BlNo                text(30)
  OperationTypeNo     text(20)
  OperationTypeName   text(50)
  OperationDt         datetime
  RecDt               datetime
  ComNo               text(30)
  ComNm               text(50)  "公司"
  DeptNo              text(30)
  DeptNm              text(100)  "部门"
  EmpNo               text(30)
  EmpNm               text(50)  "员工"
  ExteriorUnitNo      text(30)
  ExteriorUnitName    text(100)
  RecManNo            text(30)
  RecManName          text(50)
  BlProcStateNo       text(10)
  BlProcStateName     text(50)
  BlActStateNo        text(10)
  BlActStateName      text(10)  "激活状态"
  DepotNo             text(30)
  DepotName           text(50)
  ProjNo              text(50)  "项目号"
  ContractNo          text(50)
  Memo                text(500)
  MemoPage            text(500)
  ShiftToBlKindNo     text(30)
  ShiftToBlNo         text(30)
  ChargeMark          bit
  ChargeMarkNm        text(10)
  PutInMark           int
  PutInMarkNm         text(10)
  Tax                 money
  CostSum             money
  TxSum               money
  InDepotStateNo      int
  InDepotStateNm      text(20)
  OutDepotStateNo     int
  OutDepotStateNm     text(20)
  ExamineStateNo      int
  ExamineStateNm      text(20)
  as
    SELECT B.ID, B.BlKindNo, K.BlKindName, B.BlNo, B.OperationTypeNo, O.OperationTypeName, B.OperationDt, B.RecDt, B.ComNo, C.ComNm,
           B.DeptNo, D.DeptNm, B.EmpNo, E.EmpNm, B.ExteriorUnitNo, U.CAUnitNm AS ExteriorUnitName, B.RecManNo, R.EmpNm AS RecManName,
           B.BlProcStateNo, S.BlProcStateName, B.BlActStateNo,
           CASE WHEN B.BlActStateNo = 'Active' THEN '激活' ELSE '暂停' END AS BlActStateName,
           B.DepotNo, W.DepotName, B.ProjNo, B.ContractNo, B.Memo, B.Memo AS MemoPage, B.ShiftToBlKindNo, B.ShiftToBlNo,
           B.ChargeMark, CASE WHEN B.ChargeMark = 1 THEN '费用' ELSE '非费用' END AS ChargeMarkNm, B.PutInMark,
           CASE COALESCE(B.PutInMark, 0) WHEN 1 THEN '待提交' WHEN 2 THEN '已提交' ELSE '' END AS PutInMarkNm,
           COALESCE(G.Tax, 0) AS Tax, COALESCE(G.CostSum, 0) AS CostSum, COALESCE(G.CostSum, 0) + COALESCE(G.Tax, 0) AS TxSum,
           0 AS InDepotStateNo, '' AS InDepotStateNm,
           CASE WHEN B.ShiftToBlKindNo IN ('TBC009', 'TBC009_3') OR COALESCE(G.Short, 0) = 0 THEN 0
                WHEN COALESCE(G.OutNum, 0) <= 0 THEN 2 ELSE 1 END AS OutDepotStateNo,
           CASE WHEN B.ShiftToBlKindNo IN ('TBC009', 'TBC009_3') OR COALESCE(G.Short, 0) = 0 THEN '全部出库'
                WHEN COALESCE(G.OutNum, 0) <= 0 THEN '未出库' ELSE '部分出库' END AS OutDepotStateNm,
           CASE WHEN B.BlProcStateNo IN ('MAK', 'STA', 'INS') THEN 1 ELSE 0 END AS ExamineStateNo,
           CASE WHEN B.BlProcStateNo IN ('MAK', 'STA', 'INS') THEN '未审批' ELSE '已审批' END AS ExamineStateNm
    FROM TBC028 B
    LEFT OUTER JOIN TAS030 K ON K.BlKindNo = B.BlKindNo
    LEFT OUTER JOIN TAF022 C ON C.ComNo = B.ComNo
    LEFT OUTER JOIN TAF066 D ON D.DeptNo = B.DeptNo
    LEFT OUTER JOIN TAF074 E ON E.EmpNo = B.EmpNo
    LEFT OUTER JOIN TAF074 R ON R.EmpNo = B.RecManNo
    LEFT OUTER JOIN TAF071 U ON U.CAUnitNo = B.ExteriorUnitNo
    LEFT OUTER JOIN TAF062 W ON W.DepotNo = B.DepotNo
    LEFT OUTER JOIN TAF080 O ON O.OperationTypeNo = B.OperationTypeNo
    LEFT OUTER JOIN TAS032 S ON S.BlProcStateNo = B.BlProcStateNo
    LEFT OUTER JOIN (
      SELECT BlKindNo, BlNo, SUM(Tax) AS Tax, SUM(CostSum) AS CostSum,
             SUM(CASE WHEN COALESCE(AddupOutInNum, 0) < COALESCE(Num, 0) THEN 1 ELSE 0 END) AS Short,
             SUM(COALESCE(AddupOutInNum, 0)) AS OutNum
      FROM TBC029 GROUP BY BlKindNo, BlNo
    ) G ON G.BlKindNo = B.BlKindNo AND G.BlNo = B.BlNo

view VBC028_1  requisition returns with their names, totals and states
  ID                  int
  BlKindNo            text(30)
  BlKindName          text(50)
  BlNo                text(30)
  OperationDt         datetime
  DeptNo              text(30)
  DeptNm              text(100)  "部门"
  EmpNo               text(30)
  EmpNm               text(50)  "业务员"
  OperationTypeNo     text(20)
  OperationTypeName   text(50)
  ProjNo              text(50)  "项目号"
  DepotNo             text(30)
  DepotName           text(50)
  ShiftToBlKindNo     text(30)
  ShiftToBlKindName   text(50)
  ShiftToBlNo         text(30)  "领用单号"
  RecManNo            text(30)
  RecManName          text(50)
  RecDt               datetime
  ContractNo          text(50)
  Memo                text(500)
  MemoPage            text(1000)
  ComNo               text(30)
  ComNm               text(500)  "公司"
  BlProcStateNo       text(10)
  BlProcStateName     text(50)
  BlActStateNo        text(10)
  BlActStateName      text(10)  "单据关闭状态"
  Tax                 money
  CostSum             money
  TxSum               money
  InDepotStateNo      int
  InDepotStateNm      text(20)
  OutDepotStateNo     int
  OutDepotStateNm     text(20)
  ExamineStateNo      int
  ExamineStateNm      text(20)
  ExteriorUnitNo      text(30)
  ExteriorUnitName    text(500)
  as
    SELECT B.ID, B.BlKindNo, K.BlKindName, B.BlNo, B.OperationDt, B.DeptNo, D.DeptNm, B.EmpNo, E.EmpNm, B.OperationTypeNo,
           O.OperationTypeName, B.ProjNo, B.DepotNo, W.DepotName, B.ShiftToBlKindNo, SK.BlKindName AS ShiftToBlKindName, B.ShiftToBlNo,
           B.RecManNo, R.EmpNm AS RecManName, B.RecDt, B.ContractNo, B.Memo, B.Memo AS MemoPage, B.ComNo, C.ComNm, B.BlProcStateNo,
           S.BlProcStateName, B.BlActStateNo, CASE WHEN B.BlActStateNo = 'Active' THEN '激活' ELSE '暂停' END AS BlActStateName,
           COALESCE(G.Tax, 0) AS Tax, COALESCE(G.CostSum, 0) AS CostSum, COALESCE(G.CostSum, 0) + COALESCE(G.Tax, 0) AS TxSum,
           CASE WHEN COALESCE(G.Short, 0) = 0 THEN 0 WHEN COALESCE(G.InNum, 0) <= 0 THEN 2 ELSE 1 END AS InDepotStateNo,
           CASE WHEN COALESCE(G.Short, 0) = 0 THEN '全部入库' WHEN COALESCE(G.InNum, 0) <= 0 THEN '未入库' ELSE '部分入库' END AS InDepotStateNm,
           0 AS OutDepotStateNo, '' AS OutDepotStateNm,
           CASE WHEN B.BlProcStateNo IN ('MAK', 'STA', 'INS') THEN 1 ELSE 0 END AS ExamineStateNo,
           CASE WHEN B.BlProcStateNo IN ('MAK', 'STA', 'INS') THEN '未审批' ELSE '已审批' END AS ExamineStateNm,
           B.ExteriorUnitNo, U.CAUnitNm AS ExteriorUnitName
    FROM TBC028 B
    LEFT OUTER JOIN TAS030 K ON K.BlKindNo = B.BlKindNo
    LEFT OUTER JOIN TAS030 SK ON SK.BlKindNo = B.ShiftToBlKindNo
    LEFT OUTER JOIN TAF022 C ON C.ComNo = B.ComNo
    LEFT OUTER JOIN TAF066 D ON D.DeptNo = B.DeptNo
    LEFT OUTER JOIN TAF074 E ON E.EmpNo = B.EmpNo
    LEFT OUTER JOIN TAF074 R ON R.EmpNo = B.RecManNo
    LEFT OUTER JOIN TAF071 U ON U.CAUnitNo = B.ExteriorUnitNo
    LEFT OUTER JOIN TAF062 W ON W.DepotNo = B.DepotNo
    LEFT OUTER JOIN TAF080 O ON O.OperationTypeNo = B.OperationTypeNo
    LEFT OUTER JOIN TAS032 S ON S.BlProcStateNo = B.BlProcStateNo
    LEFT OUTER JOIN (
      SELECT BlKindNo, BlNo, SUM(Tax) AS Tax, SUM(CostSum) AS CostSum,
             SUM(CASE WHEN COALESCE(AddupOutInNum, 0) < COALESCE(Num, 0) THEN 1 ELSE 0 END) AS Short,
             SUM(COALESCE(AddupOutInNum, 0)) AS InNum
      FROM TBC029 GROUP BY BlKindNo, BlNo
    ) G ON G.BlKindNo = B.BlKindNo AND G.BlNo = B.BlNo
    WHERE B.BlKindNo = 'TBC028_1'

view VBC028_01  the requisition and requisition-return lines with their bills, products and projects; a return counts its quantity, tax and amounts as negative
  ID                  int           "序号"
  BlKindNo            text(30)      "单据种类"
  BlKindName          text(50)      "单据种类"
  BlNo                text(30)      "单据号码"
  RowNo               int           "行号"
  RowMark             int           "行标志"
  OperationDt         datetime      "业务日期"
  RecDt               datetime      "制单日期"
  ComNo               text(30)      "公司"
  ComNm               text(50)      "公司"
  DeptNo              text(30)      "部门"
  DeptNm              text(100)     "部门"
  EmpNo               text(30)      "业务员"
  EmpNm               text(50)      "业务员"
  RecManNo            text(30)      "制单人"
  RecManName          text(50)      "制单人"
  ExteriorUnitNo      text(30)      "外部单位"
  ExteriorUnitName    text(100)     "外部单位"
  DepotNo             text(30)      "仓库"
  DepotName           text(100)     "仓库"
  OperationTypeNo     text(20)      "业务类型"
  OperationTypeName   text(50)      "业务类型"
  ProjNo              text(50)      "项目号"
  ProjNm              text(200)     "项目"
  ProjDescr           text(500)     "项目描述"
  ContractNo          text(50)      "合同号"
  ContractName        text(100)     "合同名称"
  ShiftToBlKindNo     text(30)      "转入单据种类"
  ShiftToBlNo         text(30)      "转入单号"
  ChargeMark          int           "费用"
  ChargeMarkNm        text(10)      "费用"
  BlProcStateNo       text(10)      "单据状态"
  BlProcStateName     text(50)      "单据状态"
  BlActStateNo        text(10)      "活动状态"
  BlActStateName      text(20)      "活动状态"
  PrdWithinNo         text(30)      "商品内码"
  PrdCode             text(50)      "商品编码"
  PrdNm               text(500)     "商品名称"
  MainMeasUnitNo      text(30)      "计量单位"
  MainMeasUnitName    text(50)      "单位"
  PrdBrdNo            text(20)      "商品品牌"
  PrdBrdNm            text(100)     "商品品牌"
  ClsNo               text(20)      "商品类别"
  ClsName             text(100)     "商品类别"
  BrdClsNo            text(20)      "品牌类别"
  BrdClsName          text(100)     "品牌类别"
  PrdCatenaNo         text(20)      "商品系列"
  PrdCatenaName       text(100)     "商品系列"
  Num                 float         "数量"
  Taxrate             float         "税率"
  Tax                 float         "税额"
  CostPrice           float         "成本单价"
  CostSum             float         "成本金额"
  TxSum               float         "含税金额"
  AddupOutInNum       float         "已出入库数量"
  Memo                text(500)     "备注"
  Memo2               text(500)     "明细备注"
  as
    SELECT L.ID, M.BlKindNo, M.BlKindName, M.BlNo, L.RowNo, L.RowMark, M.OperationDt, M.RecDt, M.ComNo, M.ComNm, M.DeptNo, M.DeptNm,
           M.EmpNo, M.EmpNm, M.RecManNo, M.RecManName, M.ExteriorUnitNo, M.ExteriorUnitName, M.DepotNo, M.DepotName, M.OperationTypeNo,
           M.OperationTypeName, M.ProjNo, J.ProjName AS ProjNm, CAST(J.ProjDescr AS VARCHAR(500)) AS ProjDescr, M.ContractNo,
           CAST(NULL AS VARCHAR(100)) AS ContractName, M.ShiftToBlKindNo, M.ShiftToBlNo, M.ChargeMark, M.ChargeMarkNm,
           M.BlProcStateNo, M.BlProcStateName, M.BlActStateNo, M.BlActStateName, L.PrdWithinNo, V.PrdCode, V.PrdNm, L.MainMeasUnitNo,
           L.MeasUnitName AS MainMeasUnitName, V.PrdBrdNo, V.PrdBrdNm, V.ClsNo, V.ClsName, V.BrdClsNo, V.BrdClsName, V.PrdCatenaNo,
           V.PrdCatenaName, CAST(CASE WHEN M.BlKindNo = 'TBC028_1' THEN -L.Num ELSE L.Num END AS FLOAT) AS Num,
           CAST(L.Taxrate AS FLOAT) AS Taxrate, CAST(CASE WHEN M.BlKindNo = 'TBC028_1' THEN -L.Tax ELSE L.Tax END AS FLOAT) AS Tax,
           CAST(L.CostPrice AS FLOAT) AS CostPrice,
           CAST(CASE WHEN M.BlKindNo = 'TBC028_1' THEN -L.CostSum ELSE L.CostSum END AS FLOAT) AS CostSum,
           CAST(CASE WHEN M.BlKindNo = 'TBC028_1' THEN -L.TxSum ELSE L.TxSum END AS FLOAT) AS TxSum,
           CAST(L.AddupOutInNum AS FLOAT) AS AddupOutInNum, M.Memo, L.Memo AS Memo2
    FROM VBC029 L
    INNER JOIN VBC028 M ON M.BlKindNo = L.BlKindNo AND M.BlNo = L.BlNo
    LEFT OUTER JOIN VAF068 V ON V.PrdWithinNo = L.PrdWithinNo
    LEFT OUTER JOIN TDF005 J ON J.ProjNo = M.ProjNo

view VBC028_02  the requisition lines of VBC028_01 with their product's auxiliary-material mark, as the auxiliary-material statistics count them
  ID                  int           "序号"
  BlKindNo            text(30)      "单据种类"
  BlKindName          text(50)      "单据种类"
  BlNo                text(30)      "单据号码"
  RowNo               int           "行号"
  RowMark             int           "行标志"
  OperationDt         datetime      "业务日期"
  RecDt               datetime      "制单日期"
  ComNo               text(30)      "公司"
  ComNm               text(50)      "公司"
  DeptNo              text(30)      "部门"
  DeptNm              text(100)     "部门"
  EmpNo               text(30)      "业务员"
  EmpNm               text(50)      "业务员"
  RecManNo            text(30)      "制单人"
  RecManName          text(50)      "制单人"
  ExteriorUnitNo      text(30)      "外部单位"
  ExteriorUnitName    text(100)     "外部单位"
  DepotNo             text(30)      "仓库"
  DepotName           text(100)     "仓库"
  OperationTypeNo     text(20)      "业务类型"
  OperationTypeName   text(50)      "业务类型"
  ProjNo              text(50)      "项目号"
  ProjNm              text(200)     "项目"
  ProjDescr           text(500)     "项目描述"
  ContractNo          text(50)      "合同号"
  ContractName        text(100)     "合同名称"
  ShiftToBlKindNo     text(30)      "转入单据种类"
  ShiftToBlNo         text(30)      "转入单号"
  ChargeMark          int           "费用"
  ChargeMarkNm        text(10)      "费用"
  BlProcStateNo       text(10)      "单据状态"
  BlProcStateName     text(50)      "单据状态"
  BlActStateNo        text(10)      "活动状态"
  BlActStateName      text(20)      "活动状态"
  PrdWithinNo         text(30)      "商品内码"
  PrdCode             text(50)      "商品编码"
  PrdNm               text(500)     "商品名称"
  MainMeasUnitNo      text(30)      "计量单位"
  MainMeasUnitName    text(50)      "单位"
  PrdBrdNo            text(20)      "商品品牌"
  PrdBrdNm            text(100)     "商品品牌"
  ClsNo               text(20)      "商品类别"
  ClsName             text(100)     "商品类别"
  BrdClsNo            text(20)      "品牌类别"
  BrdClsName          text(100)     "品牌类别"
  PrdCatenaNo         text(20)      "商品系列"
  PrdCatenaName       text(100)     "商品系列"
  Num                 float         "数量"
  Taxrate             float         "税率"
  Tax                 float         "税额"
  CostPrice           float         "成本单价"
  CostSum             float         "成本金额"
  TxSum               float         "含税金额"
  AddupOutInNum       float         "已出入库数量"
  Memo                text(500)     "备注"
  Memo2               text(500)     "明细备注"
  AssistMaterialMark  bit           "辅助材料"
  as
    SELECT V.ID, V.BlKindNo, V.BlKindName, V.BlNo, V.RowNo, V.RowMark, V.OperationDt, V.RecDt, V.ComNo, V.ComNm, V.DeptNo,
           V.DeptNm, V.EmpNo, V.EmpNm, V.RecManNo, V.RecManName, V.ExteriorUnitNo, V.ExteriorUnitName, V.DepotNo, V.DepotName,
           V.OperationTypeNo, V.OperationTypeName, V.ProjNo, V.ProjNm, V.ProjDescr, V.ContractNo, V.ContractName,
           V.ShiftToBlKindNo, V.ShiftToBlNo, V.ChargeMark, V.ChargeMarkNm, V.BlProcStateNo, V.BlProcStateName, V.BlActStateNo,
           V.BlActStateName, V.PrdWithinNo, V.PrdCode, V.PrdNm, V.MainMeasUnitNo, V.MainMeasUnitName, V.PrdBrdNo, V.PrdBrdNm,
           V.ClsNo, V.ClsName, V.BrdClsNo, V.BrdClsName, V.PrdCatenaNo, V.PrdCatenaName, V.Num, V.Taxrate, V.Tax, V.CostPrice,
           V.CostSum, V.TxSum, V.AddupOutInNum, V.Memo, V.Memo2, P.AssistMaterialMark
    FROM VBC028_01 V
    LEFT OUTER JOIN TAF068 P ON P.PrdWithinNo = V.PrdWithinNo
)" + OtherProgramViews("TBC028");
    // The string is built once, so OtherProgramViews runs only on the first call and what it
    // returns then is kept until the program ends. The pointer refers to that static string:
    // callers may hold on to it but must not free it or write through it.
    return text.c_str();
}

} // namespace orvia::schema::account
