#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The income rows of the income registration bills, known everywhere by their
// IncomeID, and the view that names them with the payment kinds of their kind.
const char* TCE002()
{
    return R"(
table TCE002  income rows of the income registration bills
  detail of TCE001
  ID                  identity
  BlKindNo            text(30)  "单据类型"
  BlNo                text(30)  "单据编号"
  RowNo               int  "行号"
  RowMark             int
  IncomeManNo         text(20)  "收入人"
  IncomeDeptNo        text(20)  "收入部门"
  IncomeSum           money  "收入金额"
  GrantComNo          text(20)  "发放公司"
  GrantDt             datetime  "发放月份"
  Memo                text(500)  "备注"
  DecreaseMark        bit default 0
  IncomeID            text(50)  "收入编号"
  GrantState          bit default 0  "发放状态"
  SplitMark           text(50)  "拆分标志"
  SplitIncomeID       text(50)  "拆分来源"
  IncomeTaxSum        money  "个人所得税"
  unique IncomeID
  index BlNo
  index IncomeManNo, GrantDt

view VCE002_3  income rows with their names and the payment kinds of their income kind
  ID                  int
  BlKindNo            text(30)  "单据类型"
  BlNo                text(30)  "单据编号"
  RowNo               int  "行号"
  RowMark             int
  IncomeManNo         text(20)  "收入人"
  IncomeDeptNo        text(20)  "收入部门"
  IncomeSum           money  "收入金额"
  GrantComNo          text(20)  "发放公司"
  GrantDt             datetime  "发放月份"
  Memo                text(500)  "备注"
  DecreaseMark        bit
  IncomeID            text(50)  "收入编号"
  GrantState          bit  "发放状态"
  SplitMark           text(50)  "拆分标志"
  SplitIncomeID       text(50)  "拆分来源"
  IncomeTaxSum        money  "个人所得税"
  IncomeManNm         text(50)  "收入人"
  GH                  text(20)  "工号"
  IncomeDeptNm        text(100)  "收入部门"
  GrantComNm          text(50)  "发放公司"
  GrantStateName      text(10)  "发放状态"
  IncomeKindNo        text(20)  "收入种类"
  IncomeSumEx         money  "应发金额"
  GrantSum            money  "实发金额"
  PaymentKindNo       text(20)  "增加支付种类"
  MinusPaymentKindNo  text(20)  "减少支付种类"
  as
    SELECT R.ID, R.BlKindNo, R.BlNo, R.RowNo, R.RowMark, R.IncomeManNo, R.IncomeDeptNo, R.IncomeSum, R.GrantComNo, R.GrantDt,
           R.Memo, R.DecreaseMark, R.IncomeID, R.GrantState, R.SplitMark, R.SplitIncomeID, R.IncomeTaxSum,
           E.EmpNm AS IncomeManNm, E.GH, D.DeptNm AS IncomeDeptNm, C.ComNm AS GrantComNm,
           CASE WHEN R.GrantState = 1 THEN '已发放' ELSE '未发放' END AS GrantStateName, B.IncomeKindNo,
           CASE WHEN B.MinusMark = 1 THEN -R.IncomeSum ELSE R.IncomeSum END AS IncomeSumEx,
           (CASE WHEN B.MinusMark = 1 THEN -R.IncomeSum ELSE R.IncomeSum END) + ISNULL(R.IncomeTaxSum, 0) AS GrantSum,
           K.PaymentKindNo, K.MinusPaymentKindNo
    FROM TCE002 R
    INNER JOIN TCE001 B ON B.BlNo = R.BlNo
    LEFT OUTER JOIN TAC051 K ON K.IncomeKindNo = B.IncomeKindNo
    LEFT OUTER JOIN TAF074 E ON E.EmpNo = R.IncomeManNo
    LEFT OUTER JOIN TAF066 D ON D.DeptNo = R.IncomeDeptNo
    LEFT OUTER JOIN TAF022 C ON C.ComNo = R.GrantComNo

view VCE002_1  registered income rows with their grant, tax and what is paid of them
  IncomeID            text(50)  "收入编号"
  BlNo                text(30)  "单据编号"
  BlProcStateNo       text(10)
  IncomeKindNo        text(20)  "收入种类"
  IncomeKindName      text(50)  "收入种类"
  EmpCostMark         int  "人工成本"
  IncomeManNo         text(20)  "收入人"
  EmpNm               text(50)  "员工"
  GH                  text(20)  "工号"
  IncomeDeptNo        text(20)  "收入部门"
  IncomeDeptNm        text(100)  "收入部门"
  GrantComNo          text(20)  "发放公司"
  GrantComNm          text(50)  "发放公司"
  GrantDt             datetime  "发放月份"
  OperationDt         datetime  "业务日期"
  PaymentKindNo       text(20)  "支付种类"
  PaymentKindName     text(50)  "支付种类"
  GrantState          int  "发放状态"
  IncomeSum           money  "应发金额"
  IncomeTaxSum        money  "个人所得税"
  GrantSum            money  "实发金额"
  HaveGrantSum        money  "已发金额"
  UnGrantSum          money  "未发金额"
  PaySum              money  "已付金额"
  PayState            int  "支付状态"
  as
    SELECT R.IncomeID, R.BlNo, B.BlProcStateNo, B.IncomeKindNo, K.IncomeKindName, K.EmpCostMark, R.IncomeManNo, E.EmpNm, E.GH,
           R.IncomeDeptNo, D.DeptNm AS IncomeDeptNm, R.GrantComNo, C.ComNm AS GrantComNm, R.GrantDt, B.OperationDt,
           P.PaymentKindNo, P.PaymentKindName, ISNULL(R.GrantState, 0) AS GrantState,
           CASE WHEN B.MinusMark = 1 THEN -R.IncomeSum ELSE R.IncomeSum END AS IncomeSum,
           ISNULL(R.IncomeTaxSum, 0) AS IncomeTaxSum,
           (CASE WHEN B.MinusMark = 1 THEN -R.IncomeSum ELSE R.IncomeSum END) + ISNULL(R.IncomeTaxSum, 0) AS GrantSum,
           CASE WHEN R.GrantState = 1 THEN (CASE WHEN B.MinusMark = 1 THEN -R.IncomeSum ELSE R.IncomeSum END) ELSE 0 END AS HaveGrantSum,
           CASE WHEN R.GrantState = 1 THEN 0 ELSE (CASE WHEN B.MinusMark = 1 THEN -R.IncomeSum ELSE R.IncomeSum END) END AS UnGrantSum,
           ISNULL(S.Paid, 0) AS PaySum,
           CASE WHEN ISNULL(R.GrantState, 0) = 0 THEN 0 WHEN ISNULL(S.Paid, 0) = 0 THEN 1
                WHEN S.Paid <> (CASE WHEN B.MinusMark = 1 THEN -R.IncomeSum ELSE R.IncomeSum END) + ISNULL(R.IncomeTaxSum, 0) THEN 2
                ELSE 3 END AS PayState
    FROM TCE002 R
    INNER JOIN TCE001 B ON B.BlNo = R.BlNo
    LEFT OUTER JOIN TAC051 K ON K.IncomeKindNo = B.IncomeKindNo
    LEFT OUTER JOIN TAC050 P ON P.PaymentKindNo = CASE WHEN B.MinusMark = 1 THEN ISNULL(K.MinusPaymentKindNo, K.PaymentKindNo) ELSE K.PaymentKindNo END
    LEFT OUTER JOIN TAF074 E ON E.EmpNo = R.IncomeManNo
    LEFT OUTER JOIN TAF066 D ON D.DeptNo = R.IncomeDeptNo
    LEFT OUTER JOIN TAF022 C ON C.ComNo = R.GrantComNo
    LEFT OUTER JOIN (SELECT ISNULL(IncomeID, GrantID) AS PaidID, SUM(PaymentSum) AS Paid FROM TCE006 GROUP BY ISNULL(IncomeID, GrantID)) S
      ON S.PaidID = R.IncomeID
    WHERE ISNULL(R.SplitMark, '') <> 'T'

view VCE002_2  granted income as the payroll sheet reads it: a row per income row and, for its tax, one under the income's payment kind and one under the tax's
  GrantComNo          text(20)  "发放公司"
  GrantComNm          text(50)  "发放公司"
  GrantDt             datetime  "发放月份"
  GrantYearMonthStr   text(7)  "发放月份"
  IncomeDeptNo        text(20)  "收入部门"
  IncomeDeptNm        text(100)  "收入部门"
  IncomeManNo         text(20)  "收入人"
  ShouldGrantSum      money  "应发金额"
  GrantSum            money  "实发金额"
  IncomeKindNo        text(20)  "收入种类"
  TrueIncomeKindNo    text(20)  "收入种类"
  PaymentKindNo       text(20)  "支付种类"
  MutiPaymentKindNo   text(20)  "支付种类"
  MutiPayMark         int
  GrantState          int  "发放状态"
  as
    SELECT R.GrantComNo, C.ComNm AS GrantComNm, R.GrantDt, CONVERT(VARCHAR(7), R.GrantDt, 120) AS GrantYearMonthStr,
           R.IncomeDeptNo, D.DeptNm AS IncomeDeptNm, R.IncomeManNo,
           CASE WHEN B.MinusMark = 1 THEN -R.IncomeSum ELSE R.IncomeSum END AS ShouldGrantSum,
           CASE WHEN B.MinusMark = 1 THEN -R.IncomeSum ELSE R.IncomeSum END AS GrantSum,
           B.IncomeKindNo, B.IncomeKindNo AS TrueIncomeKindNo,
           ISNULL(NULLIF(K.MinusPaymentKindNo, ''), K.PaymentKindNo) AS PaymentKindNo,
           ISNULL(NULLIF(K.MinusPaymentKindNo, ''), K.PaymentKindNo) AS MutiPaymentKindNo,
           CASE WHEN ISNULL(K.PaymentKindNo, '') <> '' AND ISNULL(K.MinusPaymentKindNo, '') <> '' THEN 1 ELSE 0 END AS MutiPayMark,
           ISNULL(R.GrantState, 0) AS GrantState
    FROM TCE002 R
    INNER JOIN TCE001 B ON B.BlNo = R.BlNo
    LEFT OUTER JOIN TAC051 K ON K.IncomeKindNo = B.IncomeKindNo
    LEFT OUTER JOIN TAF066 D ON D.DeptNo = R.IncomeDeptNo
    LEFT OUTER JOIN TAF022 C ON C.ComNo = R.GrantComNo
    WHERE ISNULL(R.SplitMark, '') <> 'T'
    UNION ALL
    SELECT R.GrantComNo, C.ComNm, R.GrantDt, CONVERT(VARCHAR(7), R.GrantDt, 120),
           R.IncomeDeptNo, D.DeptNm, R.IncomeManNo, 0, CASE WHEN T.TaxSide = 1 THEN R.IncomeTaxSum ELSE -R.IncomeTaxSum END,
           '-998', B.IncomeKindNo,
           CASE WHEN T.TaxSide = 1 THEN ISNULL(NULLIF(K.MinusPaymentKindNo, ''), K.PaymentKindNo) ELSE '2' END,
           CASE WHEN T.TaxSide = 1 THEN ISNULL(NULLIF(K.MinusPaymentKindNo, ''), K.PaymentKindNo) ELSE '2' END,
           0, ISNULL(R.GrantState, 0)
    FROM TCE002 R
    INNER JOIN TCE001 B ON B.BlNo = R.BlNo
    LEFT OUTER JOIN TAC051 K ON K.IncomeKindNo = B.IncomeKindNo
    LEFT OUTER JOIN TAF066 D ON D.DeptNo = R.IncomeDeptNo
    LEFT OUTER JOIN TAF022 C ON C.ComNo = R.GrantComNo
    CROSS JOIN (SELECT 1 AS TaxSide UNION ALL SELECT 2) T
    WHERE ISNULL(R.SplitMark, '') <> 'T' AND ISNULL(R.IncomeTaxSum, 0) <> 0
)";
}

} // namespace orvia::schema::account
