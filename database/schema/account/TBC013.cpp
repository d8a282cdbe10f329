/*
 * Defines the stock-in bills: their table and the views that name them, list what can still be
 * stocked in, and serve inspection and statistics. VBC013 does most of the work, resolving codes
 * and deriving states from the lines in TBC014 and the serial rows in TBC025. VBC013_10 and
 * VBC013_01 select from it, so a change to its columns or rules reaches both. VBC013_05 and
 * VBC013_04 look at the upstream bills instead and work out the remaining quantity, per line and
 * per bill.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// Returns a constant literal that stays valid for the whole run. The text does not stand alone:
// VBC013_01 selects from VBC014, whose definition comes from TBC014(), and the remaining
// quantities are computed from the lines in TBC014.
const char* TBC013()
{
    // The raw literal ends at the first closing parenthesis directly followed by a double quote.
    // The spaces between a type such as text(50) and its quoted caption are therefore needed;
    // without them the string would stop in the middle of the table. In each view the columns
    // listed before "as" stand in the same order as the select list, so a column has to be added
    // at the same place in both.
    return R"(
table TBC013  stock-in bills
  ID                  identity
  BlKindNo            text(30)
  BlNo                text(30)
  OperationDt         datetime
  BlDt                datetime
  ComNo               text(30)
  DeptNo              text(30)
  EmpNo               text(30)
  SquareManTypeNo     text(10)
  CAUnitNo            text(30)
  DepotNo             text(30)
  RecManNo            text(30)
  BlTypeNo            text(30)
  ContractNo          text(50)
  Batch               text(30)
  NetPNo              text(30)
  ShiftToBlKindNo     text(30)
  ShiftToBN           text(30)
  BlProcStateNo       text(10)
  BlActStateNo        text(10)
  OperationTypeNo     text(20)
  CheckupCompMark     bit default 0
  CheckupManNo        text(30)
  CheckupCompTime     datetime
  AffirmManNo         text(30)
  AffirmTime          datetime
  Memo                text(500)
  index BlNo
  index ShiftToBlKindNo, ShiftToBN

view VBC013  stock-in bills with their names, confirmation and quality-check states
  ID                  int
  BlKindNo            text(30)
  BlKindName          text(50)
  BlNo                text(30)
  OperationDt         datetime
  BlDt                datetime  "制单日期"
  ComNo               text(30)
  ComNm               text(50)  "公司"
  DeptNo              text(30)
  DeptNm              text(100)  "部门"
  EmpNo               text(30)  "业务员"
  EmpNm               text(50)  "业务员"
  SquareManTypeNo     text(10)  "结算对象"
  SquareManTypeName   text(20)  "结算对象"
  CAUnitNo            text(30)  "供货单位"
  CAUnitNm            text(100)  "供货单位"
  RecManNo            text(30)
  RecManName          text(50)
  BlTypeNo            text(30)
  DepotNo             text(30)
  DepotName           text(100)
  InDepotCheckMark    bit
  InDepotCheckState   text(10)
  ContractNo          text(50)
  Batch               text(30)
  NetPNo              text(30)
  ShiftToBlKindNo     text(30)  "转入种类"
  ShiftToBlKindName   text(50)
  ShiftToBN           text(30)  "转入单号"
  BlProcStateNo       text(10)
  BlProcStateName     text(50)
  BlProcState         int
  BlActStateNo        text(10)
  BlActStateName      text(20)  "单据关闭状态"
  OperationTypeNo     text(20)
  OperationTypeName   text(50)
  CheckupCompMark     bit
  CheckupCompMarkNm   text(10)
  CheckupManNo        text(30)
  CheckupManName      text(50)
  CheckupCompTime     datetime
  AffirmManNo         text(30)
  AffirmManName       text(50)
  AffirmTime          datetime  "确认日期"
  AffirmState         int
  AffirmStateNm       text(10)
  EligibileStateNo    int
  EligibileStateNm    text(10)
  AddupTurnEligibleNum decimal(18,4)
  RegisterState       int
  Memo                text(500)
  as
    SELECT M.ID, M.BlKindNo, B.BlKindName, M.BlNo, M.OperationDt, M.BlDt, M.ComNo, C.ComNm, M.DeptNo, D.DeptNm, M.EmpNo,
           E.EmpNm, M.SquareManTypeNo,
           CASE WHEN M.SquareManTypeNo = 'GS' THEN '公司' WHEN M.SquareManTypeNo = 'WLDW' THEN '外部单位' ELSE NULL END
             AS SquareManTypeName,
           M.CAUnitNo, CASE WHEN M.SquareManTypeNo = 'GS' THEN G.ComNm ELSE U.CAUnitNm END AS CAUnitNm, M.RecManNo,
           R.EmpNm AS RecManName, M.BlTypeNo, M.DepotNo, P.DepotName, P.InDepotCheckMark,
           CASE WHEN P.InDepotCheckMark = 1 THEN '质检库' ELSE '非质检库' END AS InDepotCheckState,
           M.ContractNo, M.Batch, M.NetPNo, M.ShiftToBlKindNo, SK.BlKindName AS ShiftToBlKindName, M.ShiftToBN,
           M.BlProcStateNo, S.BlProcStateName,
           CASE M.BlProcStateNo WHEN 'STA' THEN 0 WHEN 'INS' THEN 1 WHEN 'REA' THEN 2 WHEN 'END' THEN 3 ELSE 4 END AS BlProcState,
           M.BlActStateNo, CASE WHEN M.BlActStateNo = 'Active' THEN '活动' ELSE '暂停' END AS BlActStateName,
           M.OperationTypeNo, O.OperationTypeName, M.CheckupCompMark,
           CASE WHEN M.CheckupCompMark = 1 THEN '已完成' ELSE '未完成' END AS CheckupCompMarkNm, M.CheckupManNo,
           K.EmpNm AS CheckupManName, M.CheckupCompTime, M.AffirmManNo, A.EmpNm AS AffirmManName, M.AffirmTime,
           CASE WHEN M.BlProcStateNo = 'END' THEN 1 ELSE 0 END AS AffirmState,
           CASE WHEN M.BlProcStateNo = 'END' THEN '已确认' ELSE '未确认' END AS AffirmStateNm,
           CASE WHEN EXISTS (SELECT 1 FROM TBC014 L WHERE L.BlKindNo = M.BlKindNo AND L.BlNo = M.BlNo
                             AND COALESCE(L.ExaQualityUnEligibleNum, 0) <> 0) THEN 0 ELSE 1 END AS EligibileStateNo,
           CASE WHEN EXISTS (SELECT 1 FROM TBC014 L WHERE L.BlKindNo = M.BlKindNo AND L.BlNo = M.BlNo
                             AND COALESCE(L.ExaQualityUnEligibleNum, 0) <> 0) THEN '有不合格' ELSE '全部合格' END AS EligibileStateNm,
           (SELECT COALESCE(SUM(L.AddupTurnEligibleNum), 0) FROM TBC014 L WHERE L.BlKindNo = M.BlKindNo AND L.BlNo = M.BlNo)
             AS AddupTurnEligibleNum,
           CASE WHEN COALESCE(Q.Wanted, 0) <= COALESCE(Q.Given, 0) THEN 0 WHEN COALESCE(Q.Given, 0) > 0 THEN 1 ELSE 2 END AS RegisterState,
           M.Memo
    FROM TBC013 M
    LEFT OUTER JOIN TAS030 B ON B.BlKindNo = M.BlKindNo
    LEFT OUTER JOIN TAS030 SK ON SK.BlKindNo = M.ShiftToBlKindNo
    LEFT OUTER JOIN TAF022 C ON C.ComNo = M.ComNo
    LEFT OUTER JOIN TAF022 G ON G.ComNo = M.CAUnitNo
    LEFT OUTER JOIN TAF071 U ON U.CAUnitNo = M.CAUnitNo
    LEFT OUTER JOIN TAF066 D ON D.DeptNo = M.DeptNo
    LEFT OUTER JOIN TAF074 E ON E.EmpNo = M.EmpNo
    LEFT OUTER JOIN TAF074 R ON R.EmpNo = M.RecManNo
    LEFT OUTER JOIN TAF074 K ON K.EmpNo = M.CheckupManNo
    LEFT OUTER JOIN TAF074 A ON A.EmpNo = M.AffirmManNo
    LEFT OUTER JOIN TAF062 P ON P.DepotNo = M.DepotNo
    LEFT OUTER JOIN TAF080 O ON O.OperationTypeNo = M.OperationTypeNo
    LEFT OUTER JOIN TAS032 S ON S.BlProcStateNo = M.BlProcStateNo
    LEFT OUTER JOIN (SELECT L.BlNo, SUM(L.Num) AS Wanted, SUM(COALESCE(N.Given, 0)) AS Given
                     FROM TBC014 L INNER JOIN TAF068 PR ON PR.PrdWithinNo = L.PrdWithinNo
                     LEFT OUTER JOIN (SELECT BlNo, RowMark, COUNT(*) AS Given FROM TBC025 WHERE BlKindNo = 'TBC013' AND OutInMark = 1
                                      AND COALESCE(ListNo, '') <> '' GROUP BY BlNo, RowMark) N ON N.BlNo = L.BlNo AND N.RowMark = L.RowMark
                     WHERE L.BlKindNo = 'TBC013' AND PR.ListNoManageMark = 1 GROUP BY L.BlNo) Q ON Q.BlNo = M.BlNo

view VBC013_07  stock-in and stock-out bills made together from one source bill
  InBlNo              text(30)
  OutBlNo             text(30)
  as
    SELECT TBC013.BlNo AS InBlNo, TBC015.BlNo AS OutBlNo
    FROM TBC013
    INNER JOIN TBC015 ON TBC015.ShiftToBlKindNo = TBC013.ShiftToBlKindNo AND TBC015.ShiftToBN = TBC013.ShiftToBN

view VBC013_05  upstream bill lines with the quantity not yet stocked in: approved receipts, borrow-ins, assembled and split-off products
  BlKindNo            text(30)
  BlNo                text(30)
  ComNo               text(30)
  DepotNo             text(30)
  RowNo               int
  RowMark             int
  PrdWithinNo         text(30)
  MainMeasUnitNo      text(30)
  AssistMeasUnitNo    text(50)
  AssistNum           float
  Num                 float
  UnInNum             float
  as
    SELECT L.BlKindNo, L.BlNo, M.ComNo, M.DepotNo, L.RowNo, L.RowMark, L.PrdWithinNo, L.MainMeasUnitNo,
           L.AssistMeasUnitNo, L.AssistNum, L.Num, L.Num - COALESCE(L.AddupOutInNum, 0) AS UnInNum
    FROM TBC002 L
    INNER JOIN TBC001 M ON M.BlKindNo = L.BlKindNo AND M.BlNo = L.BlNo
    WHERE L.BlKindNo IN ('TBC001', 'TBC001_3') AND M.BlProcStateNo = 'REA' AND M.BlActStateNo = 'Active'
    UNION ALL
    SELECT L.BlKindNo, L.BlNo, M.ComNo, M.DepotNo, L.RowNo, L.RowMark, L.PrdWithinNo, L.MainMeasUnitNo,
           L.AssistMeasUnitNo, L.AssistNum, L.Num, L.Num - COALESCE(L.AddupOutInNum, 0) AS UnInNum
    FROM TBC006 L
    INNER JOIN TBC005 M ON M.BlKindNo = L.BlKindNo AND M.BlNo = L.BlNo
    WHERE L.BlKindNo IN ('TBC005') AND M.BlProcStateNo = 'REA' AND M.BlActStateNo = 'Active'
    UNION ALL
    SELECT M.BlKindNo, M.AssembleBN, M.ComNo, M.DepotNo, 1, 1, M.PrdWithinNo, P.MainMeasUnitNo, NULL, NULL, M.Num,
           M.Num - COALESCE((SELECT SUM(I.Num) FROM TBC014 I WHERE I.ShiftToBlKindNo = M.BlKindNo
                             AND I.ShiftToBN = M.AssembleBN AND I.ShiftToBlRowMark = 1), 0) AS UnInNum
    FROM TBC034 M
    LEFT OUTER JOIN TAF068 P ON P.PrdWithinNo = M.PrdWithinNo
    WHERE M.BlProcStateNo = 'REA' AND M.BlActStateNo = 'Active'
    UNION ALL
    SELECT M.BlKindNo, L.SplitBN, M.ComNo, M.DepotNo, L.RowMark, L.RowMark, L.SplitIncomePrdNo, L.MainMeasUnitNo, NULL,
           NULL, L.SplitNum,
           L.SplitNum - COALESCE((SELECT SUM(I.Num) FROM TBC014 I WHERE I.ShiftToBlKindNo = M.BlKindNo
                                  AND I.ShiftToBN = L.SplitBN AND I.ShiftToBlRowMark = L.RowMark), 0) AS UnInNum
    FROM TBC037 L
    INNER JOIN TBC036 M ON M.SplitBN = L.SplitBN
    WHERE M.BlProcStateNo = 'REA' AND M.BlActStateNo = 'Active'

view VBC013_04  upstream bills with lines not yet stocked in, and what the stock-in takes over of them
  BlKindNo            text(30)
  BlNo                text(30)
  OperationDt         datetime
  ComNo               text(30)
  DeptNo              text(30)
  EmpNo               text(30)
  SquareManTypeNo     text(10)
  CAUnitNo            text(30)
  ContractNo          text(50)
  Batch               text(30)
  DepotNo             text(30)
  Memo                text(500)
  BlProcStateNo       text(10)
  BlActStateNo        text(10)
  UnInNum             float
  as
    SELECT M.BlKindNo, M.BlNo, M.OperationDt, M.ComNo, M.DeptNo, M.EmpNo, M.SquareManTypeNo, M.CAUnitNo, M.ContractNo, M.Batch,
           M.DepotNo, M.Memo, M.BlProcStateNo, M.BlActStateNo,
           (SELECT SUM(L.Num - COALESCE(L.AddupOutInNum, 0)) FROM TBC002 L WHERE L.BlKindNo = M.BlKindNo AND L.BlNo = M.BlNo) AS UnInNum
    FROM TBC001 M
    WHERE M.BlKindNo IN ('TBC001', 'TBC001_3') AND M.BlProcStateNo = 'REA' AND M.BlActStateNo = 'Active'
    UNION ALL
    SELECT M.BlKindNo, M.BlNo, M.OperationDt, M.ComNo, M.DeptNo, M.EmpNo, M.SquareManTypeNo, M.CAUnitNo, M.ContractNo, M.Batch,
           M.DepotNo, M.Memo, M.BlProcStateNo, M.BlActStateNo,
           (SELECT SUM(L.Num - COALESCE(L.AddupOutInNum, 0)) FROM TBC006 L WHERE L.BlKindNo = M.BlKindNo AND L.BlNo = M.BlNo) AS UnInNum
    FROM TBC005 M
    WHERE M.BlKindNo = 'TBC005' AND M.BlProcStateNo = 'REA' AND M.BlActStateNo = 'Active'

view VBC013_10  stock-ins with their confirmation and inspection states, for their quality inspection
  ID                  int
  BlKindNo            text(30)
  BlNo                text(30)
  OperationDt         datetime
  BlDt                datetime
  ComNo               text(30)
  ComNm               text(50)
  DeptNo              text(30)
  DeptNm              text(100)
  EmpNo               text(30)
  EmpNm               text(50)
  SquareManTypeNo     text(10)
  CAUnitNo            text(30)
  CAUnitNm            text(100)
  RecManNo            text(30)
  RecManName          text(50)
  DepotNo             text(30)
  DepotName           text(100)
  InDepotCheckMark    bit
  ContractNo          text(50)
  Batch               text(30)
  ShiftToBlKindNo     text(30)
  ShiftToBN           text(30)
  ShiftOperTypeNo     text(20)
  BlProcStateNo       text(10)
  BlProcStateName     text(50)
  BlActStateNo        text(10)
  OperationTypeNo     text(20)
  OperationTypeName   text(50)
  CheckupCompMark     bit
  CheckupCompMarkNm   text(10)
  CheckupManNo        text(30)
  CheckupManName      text(50)
  CheckupCompTime     datetime
  AffirmManNo         text(30)
  AffirmTime          datetime
  AffirmState         int
  EligibileStateNo    int
  EligibileStateNm    text(10)
  AddupTurnEligibleNum decimal(18,4)
  Memo                text(500)
  as
    SELECT V.ID, V.BlKindNo, V.BlNo, V.OperationDt, V.BlDt, V.ComNo, V.ComNm, V.DeptNo, V.DeptNm, V.EmpNo, V.EmpNm,
           V.SquareManTypeNo, V.CAUnitNo, V.CAUnitNm, V.RecManNo, V.RecManName, V.DepotNo, V.DepotName, V.InDepotCheckMark,
           V.ContractNo, V.Batch, V.ShiftToBlKindNo, V.ShiftToBN, CAST(NULL AS VARCHAR(20)) AS ShiftOperTypeNo, V.BlProcStateNo, V.BlProcStateName,
           V.BlActStateNo, V.OperationTypeNo, V.OperationTypeName, V.CheckupCompMark, V.CheckupCompMarkNm, V.CheckupManNo,
           V.CheckupManName, V.CheckupCompTime, V.AffirmManNo, V.AffirmTime, V.AffirmState, V.EligibileStateNo,
           V.EligibileStateNm, V.AddupTurnEligibleNum, V.Memo
    FROM VBC013 V

view VBC013_01  the stock-in lines with their bills and products, as the stock-in statistics count them
  ID                  int           "序号"
  BlKindNo            text(30)      "单据种类"
  BlKindName          text(50)      "单据种类"
  BlNo                text(30)      "单据号码"
  RowNo               int           "行号"
  OperationDt         datetime      "业务日期"
  ComNo               text(30)      "公司"
  ComNm               text(50)      "公司"
  DeptNo              text(30)      "部门"
  DeptNm              text(100)     "部门"
  EmpNo               text(30)      "业务员"
  EmpNm               text(50)      "业务员"
  SquareManTypeNo     text(10)      "供货单位类型"
  SquareManTypeName   text(20)      "供货单位类型"
  CAUnitNo            text(30)      "供货单位"
  CAUnitNm            text(100)     "供货单位"
  RecManName          text(50)      "制单人"
  DepotNo             text(30)      "仓库"
  DepotName           text(100)     "仓库"
  DepositaryNo        text(30)      "库位"
  DepositaryName      text(100)     "库位"
  ContractNo          text(50)      "合同号"
  Batch               text(50)      "项目"
  ShiftToBlKindNo     text(30)      "转入单据种类"
  ShiftToBlKindName   text(50)      "转入单据种类"
  ShiftToBN           text(30)      "转入单号"
  OperationTypeNo     text(20)      "业务类型"
  OperationTypeName   text(50)      "业务类型"
  BlProcStateNo       text(10)      "单据状态"
  AffirmManNm         text(50)      "确认人"
  AffirmTime          datetime      "确认时间"
  PrdWithinNo         text(30)      "商品内码"
  PrdCode             text(50)      "商品编码"
  PrdNm               text(500)     "商品名称"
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
  Memo                text(500)     "备注"
  as
    SELECT L.ID, M.BlKindNo, M.BlKindName, M.BlNo, L.RowNo, M.OperationDt, M.ComNo, M.ComNm, M.DeptNo, M.DeptNm, M.EmpNo, M.EmpNm,
           M.SquareManTypeNo, M.SquareManTypeName, M.CAUnitNo, M.CAUnitNm, M.RecManName, M.DepotNo, M.DepotName, L.DepositaryNo,
           L.DepositaryName, M.ContractNo, M.Batch, M.ShiftToBlKindNo, M.ShiftToBlKindName, M.ShiftToBN, M.OperationTypeNo,
           M.OperationTypeName, M.BlProcStateNo, M.AffirmManName AS AffirmManNm, M.AffirmTime, L.PrdWithinNo, V.PrdCode, V.PrdNm,
           L.MainMeasUnitName, V.PrdBrdNo, V.PrdBrdNm, V.ClsNo, V.ClsName, V.BrdClsNo, V.BrdClsName, V.PrdCatenaNo,
           V.PrdCatenaName, L.Num, M.Memo
    FROM VBC014 L
    INNER JOIN VBC013 M ON M.BlKindNo = L.BlKindNo AND M.BlNo = L.BlNo
    LEFT OUTER JOIN VAF068 V ON V.PrdWithinNo = L.PrdWithinNo
)";
}

} // namespace orvia::schema::account
