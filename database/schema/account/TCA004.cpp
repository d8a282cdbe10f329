/*
 * Returns schema text for the claim table and four views for different readers. VCA004 gives one
 * claim with its names, flags and payment standing; vca004_BX gives the claims for statistics,
 * with fallback keys for those without a budget. VCA004_FTFY and VCA004_JTFY go down to single
 * shares and also read the bills of TCA007 with their lines in TCA008, which the bill kind divides
 * between the two. None of the views filters on BlProcStateNo; each passes it on, so a reader who
 * wants approved rows alone has to ask for them.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// An expense claim: one row each, keyed by its number (ChargeExpenseNo, which
// BlNo repeats for the readers that know bills by BlNo). It names who spent
// the money (the settlement party), the expense subject, the budget or
// application it is charged to, and where it stands in its process.
const char* TCA004()
{
    // Only ChargeExpenseNo is unique; BlNo has a plain index. The views therefore link shares,
    // payment rows and TCC007 entries by ChargeExpenseNo. BudgetBlNo can name a budget or another
    // kind of source bill, and ShiftToBlKindNo tells which. VCA004 looks for a budget just when
    // the kind is TCA002, so a claim charged to anything else keeps its row with a null
    // BudgetKindName. The budget sums in VCA002 and VCA003 test the same kind, so a claim that
    // names a budget under another kind is not counted as spending.
    return R"(
table TCA004  expense claims
  ID                  identity
  ChargeExpenseNo     text(30)  "报销单号"
  BlNo                text(30)
  ComNo               text(20)
  DeptNo              text(20)
  EmpNo               text(20)
  BudgetBlNo          text(30)  "源单号"
  ShiftToBlKindNo     text(30)  "源单类型"
  BudgetSubjectNo     text(20)  "费用科目"
  CalcSubjectNo       text(20)  "核算科目"
  RecDt               datetime
  pDt                 datetime  "发生日期"
  RenderAccountDt     datetime  "报账日期"
  ChangeDt            datetime
  Memo                text(500)
  SquareManTypeNo     text(10)
  SquareManNo         text(20)
  ExpenseSum          money  "报销金额"
  BillSum             money  "票据金额"
  StockTax            money  "进项税额"
  UnTxSum             money
  BlProcStateNo       text(20)
  BlActStateNo        text(20)
  RecManNo            text(20)
  PayoutType          bit  "支出类型"
  ContractNo          text(50)
  ProjNo              text(20)
  CustNo              text(20)
  ExpenseContlNo      int default 0  "预算控制"
  TravelNo            text(30)  "差旅行程"
  OverStandardExamineMark int default 0  "超标标记"
  BudgetTransactExamineMan text(20)  "预算处理人"
  BudgetTransactExamineTime datetime  "预算处理时间"
  OverStandardExamineMan text(20)  "超标审批人"
  OverStandardExamineTime datetime  "超标审批时间"
  unique ChargeExpenseNo
  index BudgetBlNo
  index BlNo

view VCA004  expense claims with the names the list shows and their payment
  ID                  int
  ChargeExpenseNo     text(30)  "报销单号"
  ComNo               text(20)
  ComNm               text(100)
  DeptNo              text(20)
  DeptNm              text(100)
  EmpNo               text(20)
  EmpNm               text(50)
  BudgetSubjectNo     text(20)  "费用科目"
  BudgetSubjectName   text(100)  "费用科目名称"
  NoPath              text(400)
  RecDt               datetime
  pDt                 datetime  "发生日期"
  RenderAccountDt     datetime  "报账日期"
  ExpenseSum          money  "报销金额"
  BillSum             money  "票据金额"
  StockTax            money  "进项税额"
  UnTxSum             money
  RecManNo            text(20)
  RecManName          text(50)  "制单人名称"
  BlProcStateNo       text(20)
  BlProcStateName     text(50)
  BlActStateNo        text(20)
  BlActStateName      text(20)  "激活状态"
  SquareManTypeNo     text(10)
  SquareManTypeName   text(50)  "结算人类型名称"
  SquareManNo         text(20)
  SquareManName       text(100)
  BudgetBlNo          text(30)  "源单号"
  ShiftToBlKindNo     text(30)  "源单类型"
  BudgetKindName      text(100)  "预算种类"
  CalcSubjectNo       text(20)  "核算科目"
  CalcSubjectName     text(100)  "核算科目名称"
  OverStandardExamineMark int  "超标标记"
  OverStandardName    text(20)  "超标状态"
  ExpenseContlNo      int  "预算控制"
  PayoutType          bit  "支出类型"
  PayOutTypeName      text(20)  "支出类型名称"
  PayOutState         int  "付款状态"
  PayOutStateNm       text(20)  "付款状态名称"
  NeedPayMoney        money  "应付金额"
  PayedMoney          money  "已付金额"
  NotPayMoney         money  "未付金额"
  TravelNo            text(30)  "差旅行程"
  EmpDiff             int  "分摊员工不一致"
  IfPayState          int  "已转付款单"
  SPState             int  "审批状态"
  TJState             int  "提交状态"
  CustNo              text(20)
  ContractNo          text(50)
  ProjNo              text(20)
  ProjName            text(200)  "项目"
  AccountState        int
  AccountStateName    text(20)  "出账状态"
  ReferState          text(20)  "提交"
  Memo                text(500)
  as
    SELECT M.ID, M.ChargeExpenseNo, M.ComNo, C.ComNm, M.DeptNo, D.DeptNm, M.EmpNo, E.EmpNm, M.BudgetSubjectNo,
           S.ChargeSubjectName AS BudgetSubjectName, S.Nopath AS NoPath, M.RecDt, M.pDt, M.RenderAccountDt, M.ExpenseSum,
           M.BillSum, M.StockTax, M.UnTxSum, M.RecManNo, R.EmpNm AS RecManName, M.BlProcStateNo, P.BlProcStateName,
           M.BlActStateNo,
           CASE WHEN M.BlActStateNo = 'Active' THEN '激活' ELSE '关闭' END AS BlActStateName, M.SquareManTypeNo, T.SquareManTypeName AS SquareManTypeName, M.SquareManNo,
           COALESCE(W.CAUnitNm, Y.EmpNm, G.ComNm) AS SquareManName, M.BudgetBlNo, M.ShiftToBlKindNo,
           K.BudgetName AS BudgetKindName, M.CalcSubjectNo, CS.ChargeSubjectName AS CalcSubjectName,
           COALESCE(M.OverStandardExamineMark, 0) AS OverStandardExamineMark,
           CASE COALESCE(M.OverStandardExamineMark, 0) WHEN 1 THEN '待超标审批' WHEN 2 THEN '已超标审批' ELSE '未超标' END AS OverStandardName, COALESCE(M.ExpenseContlNo, 0) AS ExpenseContlNo,
           M.PayoutType, CASE WHEN M.PayoutType = 1 THEN '资产支出' WHEN M.PayoutType = 0 THEN '费用支出' END AS PayOutTypeName,
           CASE WHEN A.Paid = 1 THEN 0 ELSE 1 END AS PayOutState,
           CASE WHEN A.Paid = 1 THEN '已付' ELSE '未付' END AS PayOutStateNm,
           M.ExpenseSum AS NeedPayMoney,
           CASE WHEN A.Paid = 1 THEN M.ExpenseSum ELSE COALESCE(A.Settled, 0) END AS PayedMoney,
           CASE WHEN A.Paid = 1 THEN 0 ELSE M.ExpenseSum - COALESCE(A.Settled, 0) END AS NotPayMoney,
           M.TravelNo,
           CASE WHEN EXISTS (SELECT 1 FROM TCA006 H WHERE H.ChargeExpenseNo = M.ChargeExpenseNo AND H.EmpNo <> M.EmpNo) THEN 1 ELSE 0 END AS EmpDiff,
           COALESCE(A.Handed, 0) AS IfPayState,
           CASE WHEN M.BlProcStateNo = 'REA' THEN 1 ELSE 0 END AS SPState,
           CASE WHEN M.BlProcStateNo = 'MAK' THEN 0 ELSE 1 END AS TJState,
           M.CustNo, M.ContractNo, M.ProjNo, PJ.ProjName,
           CASE WHEN EXISTS (SELECT 1 FROM TCC007 V WHERE V.BlKindNo = 'TCA004' AND V.BlNo = M.ChargeExpenseNo) THEN 1 ELSE 0 END AS AccountState,
           CASE WHEN EXISTS (SELECT 1 FROM TCC007 V WHERE V.BlKindNo = 'TCA004' AND V.BlNo = M.ChargeExpenseNo) THEN '已出账' ELSE '未出账' END
             AS AccountStateName,
           CASE WHEN M.BlProcStateNo = 'MAK' THEN '未提交' ELSE '已提交' END AS ReferState, M.Memo
    FROM TCA004 M
    LEFT OUTER JOIN (SELECT BlNo,
                            MAX(CASE WHEN (PayBN IS NOT NULL AND PayBN <> '') OR COALESCE(NoVerifySum, Sum) = 0 THEN 1 ELSE 0 END) AS Paid,
                            SUM(ABS(Sum) - ABS(COALESCE(NoVerifySum, Sum))) AS Settled,
                            MAX(CASE WHEN PayBN IS NOT NULL AND PayBN <> '' THEN 1 ELSE 0 END) AS Handed
                     FROM TCC010 WHERE BlKindNo = 'TCA004' GROUP BY BlNo) A ON A.BlNo = M.ChargeExpenseNo
    LEFT OUTER JOIN TAF022 C ON C.ComNo = M.ComNo
    LEFT OUTER JOIN TAF066 D ON D.DeptNo = M.DeptNo
    LEFT OUTER JOIN TAF074 E ON E.EmpNo = M.EmpNo
    LEFT OUTER JOIN TAF074 R ON R.EmpNo = M.RecManNo
    LEFT OUTER JOIN TAC001 S ON S.ChargeSubjectNo = M.BudgetSubjectNo
    LEFT OUTER JOIN TAC001 CS ON CS.ChargeSubjectNo = M.CalcSubjectNo
    LEFT OUTER JOIN TCA002 B ON B.BlNo = M.BudgetBlNo AND M.ShiftToBlKindNo = 'TCA002'
    LEFT OUTER JOIN TAC003 K ON K.BudgetKindNo = B.BudgetKindNo
    LEFT OUTER JOIN TAS032 P ON P.BlProcStateNo = M.BlProcStateNo
    LEFT OUTER JOIN TAS021 T ON T.SquareManTypeNo = M.SquareManTypeNo
    LEFT OUTER JOIN TAF071 W ON M.SquareManTypeNo = 'WLDW' AND W.CAUnitNo = M.SquareManNo
    LEFT OUTER JOIN TAF074 Y ON M.SquareManTypeNo = 'YG' AND Y.EmpNo = M.SquareManNo
    LEFT OUTER JOIN TAF022 G ON M.SquareManTypeNo = 'GS' AND G.ComNo = M.SquareManNo
    LEFT OUTER JOIN TDF005 PJ ON PJ.ProjNo = M.ProjNo

view vca004_BX  expense claims line by line for the expense statistics report, with the names of their parties, budget and subject
  ID                  int
  BlKindNo            text(30)
  ChargeExpenseNo     text(30)  "报销单号"
  ComNo               text(20)
  ComNm               text(100)  "公司"
  DeptNo              text(20)
  DeptNm              text(100)  "业务部门"
  DeptName            text(100)
  EmpNo               text(20)
  EmpNm               text(50)  "业务员工"
  CAUnitNo            text(20)
  CAUnitNm            text(500)  "结算人"
  SquareManTypeNo     text(10)
  BudgetBlNo          text(30)  "转入单号"
  BUDGETBLKINDNO      text(30)
  BudgetKindNo        text(20)
  BudgetKindKey       text(20)
  BudgetKindName      text(100)  "预算种类"
  BudgetSubjectNo     text(20)
  BudgetSubjectName   text(100)  "支出科目"
  PayoutType2         text(10)
  PayoutTypeName2     text(20)  "支出类型"
  CustNo              text(20)
  CustName            text(500)  "外部单位"
  ExpenseSum          money  "报销金额"
  pDt                 datetime  "发生日期"
  RecDt               datetime  "制单日期"
  RenderAccountDt     datetime  "报账日期"
  YearMonth1          text(7)
  YearMonth2          text(7)
  Memo                text(500)  "备注"
  ContractNo          text(50)  "合同号"
  ProjNo              text(20)  "项目"
  ProjName            text(200)
  BlProcStateNo       text(20)
  as
    SELECT M.ID, 'TCA004' AS BlKindNo, M.ChargeExpenseNo, M.ComNo, C.ComNm, M.DeptNo, D.DeptNm, D.DeptNm AS DeptName, M.EmpNo, E.EmpNm,
           M.SquareManNo AS CAUnitNo, COALESCE(W.CAUnitNm, Y.EmpNm, G.ComNm) AS CAUnitNm, M.SquareManTypeNo, M.BudgetBlNo,
           CASE WHEN B.BlNo IS NULL THEN NULL ELSE 'TCA002' END AS BUDGETBLKINDNO, B.BudgetKindNo,
           COALESCE(B.BudgetKindNo, 'Union_WYS') AS BudgetKindKey, K.BudgetName AS BudgetKindName, M.BudgetSubjectNo,
           S.ChargeSubjectName AS BudgetSubjectName, COALESCE(S.PayoutType, 'FYZC') AS PayoutType2,
           CASE COALESCE(S.PayoutType, 'FYZC') WHEN 'JTZC' THEN '计提冲销' WHEN 'ZCZC' THEN '资产支出' ELSE '当期费用' END AS PayoutTypeName2,
           M.CustNo, U.CAUnitNm AS CustName, M.ExpenseSum, M.pDt, M.RecDt, M.RenderAccountDt,
           CONVERT(VARCHAR(7), M.pDt, 120) AS YearMonth1, CONVERT(VARCHAR(7), M.RenderAccountDt, 120) AS YearMonth2, M.Memo,
           M.ContractNo, M.ProjNo, J.ProjName, M.BlProcStateNo
    FROM TCA004 M
    LEFT OUTER JOIN TCA002 B ON B.BlNo = M.BudgetBlNo
    LEFT OUTER JOIN TAC003 K ON K.BudgetKindNo = B.BudgetKindNo
    LEFT OUTER JOIN TAF022 C ON C.ComNo = M.ComNo
    LEFT OUTER JOIN TAF066 D ON D.DeptNo = M.DeptNo
    LEFT OUTER JOIN TAF074 E ON E.EmpNo = M.EmpNo
    LEFT OUTER JOIN TAC001 S ON S.ChargeSubjectNo = M.BudgetSubjectNo
    LEFT OUTER JOIN TAF071 U ON U.CAUnitNo = M.CustNo
    LEFT OUTER JOIN TDF005 J ON J.ProjNo = M.ProjNo
    LEFT OUTER JOIN TAF071 W ON M.SquareManTypeNo = 'WLDW' AND W.CAUnitNo = M.SquareManNo
    LEFT OUTER JOIN TAF074 Y ON M.SquareManTypeNo = 'YG' AND Y.EmpNo = M.SquareManNo
    LEFT OUTER JOIN TAF022 G ON M.SquareManTypeNo = 'GS' AND G.ComNo = M.SquareManNo

view VCA004_FTFY  apportioned expenses share by share: the shares of expense claims and of shared-cost bills, with the names of their company, department, employee, subjects and maker
  ID                  int
  BlKindNo            text(30)
  BlKindName          text(50)  "单据类型"
  BlNo                text(30)  "单据号"
  ComNo               text(20)
  ComNm               text(100)  "公司"
  DeptNo              text(20)
  DeptNm              text(100)  "部门"
  EmpNo               text(20)
  EmpNm               text(50)  "业务员"
  BudgetSubjectNo     text(20)
  BudgetSubjectName   text(100)  "支出科目"
  CalcSubjectNo       text(20)
  CalcSubjectName     text(100)  "核算科目"
  ApportionDt         datetime  "发生日期"
  RenderAccountDt     datetime  "报账日期"
  ApportionSum        money  "分摊金额"
  Memo                text(5000)  "备注"
  RecManNo            text(20)
  RecManName          text(50)  "制单人"
  RecDt               datetime  "制单日期"
  ProjNo              text(20)  "项目"
  ProjName            text(200)
  BlProcStateNo       text(20)
  as
    SELECT A.ID, 'TCA004' AS BlKindNo, '支出报销' AS BlKindName, M.ChargeExpenseNo AS BlNo, M.ComNo, C.ComNm, A.DeptNo, D.DeptNm, A.EmpNo,
           E.EmpNm, M.BudgetSubjectNo, S.ChargeSubjectName AS BudgetSubjectName, M.CalcSubjectNo, CS.ChargeSubjectName AS CalcSubjectName,
           M.pDt AS ApportionDt, M.RenderAccountDt, A.ApportSum AS ApportionSum, M.Memo, M.RecManNo, R.EmpNm AS RecManName, M.RecDt, M.ProjNo,
           J.ProjName, M.BlProcStateNo
    FROM TCA006 A
    INNER JOIN TCA004 M ON M.ChargeExpenseNo = A.ChargeExpenseNo
    LEFT OUTER JOIN TAF022 C ON C.ComNo = M.ComNo
    LEFT OUTER JOIN TAF066 D ON D.DeptNo = A.DeptNo
    LEFT OUTER JOIN TAF074 E ON E.EmpNo = A.EmpNo
    LEFT OUTER JOIN TAC001 S ON S.ChargeSubjectNo = M.BudgetSubjectNo
    LEFT OUTER JOIN TAC001 CS ON CS.ChargeSubjectNo = M.CalcSubjectNo
    LEFT OUTER JOIN TAF074 R ON R.EmpNo = M.RecManNo
    LEFT OUTER JOIN TDF005 J ON J.ProjNo = M.ProjNo
    UNION ALL
    SELECT L.ID, B.BlKindNo, '公共费用分摊' AS BlKindName, B.BlNo, L.ComNo, C.ComNm, L.DeptNo, D.DeptNm, L.EmpNo, E.EmpNm,
           L.ChargeSubjectNo AS BudgetSubjectNo, S.CommonApportSubjectName AS BudgetSubjectName, NULL AS CalcSubjectNo, NULL AS CalcSubjectName,
           B.OperationDt AS ApportionDt, NULL AS RenderAccountDt, L.ApportSum AS ApportionSum, L.Memo, B.RecManNo, R.EmpNm AS RecManName, B.RecDt,
           NULL AS ProjNo, NULL AS ProjName, B.BlProcStateNo
    FROM TCA008 L
    INNER JOIN TCA007 B ON B.BlNo = L.BlNo AND B.BlKindNo = 'TCA007'
    LEFT OUTER JOIN TAF022 C ON C.ComNo = L.ComNo
    LEFT OUTER JOIN TAF066 D ON D.DeptNo = L.DeptNo
    LEFT OUTER JOIN TAF074 E ON E.EmpNo = L.EmpNo
    LEFT OUTER JOIN TAC022 S ON S.CommonApportSubjectNo = L.ChargeSubjectNo
    LEFT OUTER JOIN TAF074 R ON R.EmpNo = B.RecManNo

view VCA004_JTFY  accrued expenses share by share: the lines of expense accrual bills with the names of their company, department, employee, subject and maker
  ID                  int
  BlKindNo            text(30)
  BlKindName          text(50)  "单据类型"
  BlNo                text(30)  "单据号"
  ComNo               text(20)
  ComNm               text(100)  "公司"
  DeptNo              text(20)
  DeptNm              text(100)  "部门"
  EmpNo               text(20)
  EmpNm               text(50)  "业务员"
  ChargeSubjectNo     text(20)
  ChargeSubjectName   text(100)  "计提科目"
  ApportionDt         datetime  "计提月份"
  ApportionSum        money  "计提金额"
  Memo                text(5000)  "备注"
  RecManNo            text(20)
  RecManName          text(50)  "制单人"
  RecDt               datetime  "制单日期"
  BlProcStateNo       text(20)
  as
    SELECT L.ID, B.BlKindNo, '费用计提' AS BlKindName, B.BlNo, L.ComNo, C.ComNm, L.DeptNo, D.DeptNm, L.EmpNo, E.EmpNm, L.ChargeSubjectNo,
           S.ChargeSubjectName, B.OperationDt AS ApportionDt, L.ApportSum AS ApportionSum, L.Memo, B.RecManNo, R.EmpNm AS RecManName, B.RecDt,
           B.BlProcStateNo
    FROM TCA008 L
    INNER JOIN TCA007 B ON B.BlNo = L.BlNo AND B.BlKindNo = 'TCA007_1'
    LEFT OUTER JOIN TAF022 C ON C.ComNo = L.ComNo
    LEFT OUTER JOIN TAF066 D ON D.DeptNo = L.DeptNo
    LEFT OUTER JOIN TAF074 E ON E.EmpNo = L.EmpNo
    LEFT OUTER JOIN TAC001 S ON S.ChargeSubjectNo = L.ChargeSubjectNo
    LEFT OUTER JOIN TAF074 R ON R.EmpNo = B.RecManNo
)";
}

} // namespace orvia::schema::account
