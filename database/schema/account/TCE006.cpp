/*
 * Gives the schema text for the amounts paid on income rows and for two views that set those
 * amounts against the rows. VCE006_3 starts from the granted rows of TCE002, takes sign, state and
 * kind from their bill in TCE001, and subtracts the sum of the matching TCE006 amounts. VCE006_4
 * goes the other way, listing the TCE006 amounts singly with payer and date from the payment head
 * in TCE007. Both views find the income row through ISNULL(IncomeID, GrantID), so bill payments
 * and direct payments meet under one key. Since balances are computed on reading, adding or
 * deleting a TCE006 row changes them at once.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The amounts paid on income rows. A payment bill ("TCE006_1") names the row by
// IncomeID, a direct payment ("TCE006_Pay") by GrantID; both are the row's
// IncomeID. Nothing of the income rows is written by a payment: what is paid,
// what is left and the pay state are read from here by VCE006_3. Only the
// payment procedures write these tables.
const char* TCE006()
{
    // The row total is the income, negated when MinusMark is 1, plus tax: 500 with tax 20 on a
    // minus bill gives -480. That expression is repeated in six columns and must stay the same in
    // each. For a total of 1000, 400 paid leaves 600 and state 2, 1000 paid gives state 1, and
    // nothing paid gives state 0. TCE006 is grouped before the join, otherwise several payments
    // would multiply the income row. ISNULL on SplitMark keeps rows whose mark is null, which the
    // comparison alone would drop. In VCE006_4 a payment without a head still appears, with no
    // payer.
    return R"(
table TCE006  amounts paid on income rows
  ID                  identity
  BlKindNo            text(20)  "单据类型"
  BlNo                text(20)  "单据编号"
  RowMark             int
  IncomeID            text(50)  "收入编号"
  GrantID             text(50)  "发放编号"
  PayBlKindNo         text(20)  "支付类型"
  PayBlNo             text(30)  "支付编号"
  PaymentSum          money  "支付金额"
  index IncomeID
  index GrantID
  index BlKindNo, BlNo
  index PayBlKindNo, PayBlNo

view VCE006_3  granted income rows with what is paid of them
  KeyID               text(50)  "收入编号"
  ID                  int
  BlNo                text(30)  "单据编号"
  RowMark             int
  GrantID             text(50)  "发放编号"
  IncomeID            text(50)  "收入编号"
  GrantComNo          text(20)  "发放公司"
  GrantComNm          text(500)  "发放公司"
  GrantSum            money  "实发金额"
  GrantDt             datetime  "发放月份"
  GrantState          bit  "发放状态"
  BlActStateNo        text(10)
  BlProcStateNo       text(10)
  IncomeDeptNo        text(20)  "收入部门"
  IncomeDeptNm        text(100)  "收入部门"
  NoPath              text(400)  "部门路径"
  IncomeManNo         text(20)  "收入人"
  IncomeManNm         text(50)  "收入人"
  GH                  text(20)  "工号"
  IncomeKindNo        text(20)  "收入种类"
  IncomeKindName      text(50)  "收入种类"
  OperationDt         datetime  "业务日期"
  RecDt               datetime  "制单日期"
  PaymentKindNo       text(20)  "支付种类"
  PaymentKindName     text(50)  "支付种类"
  TotalSum            money  "应付金额"
  HavePaymentSum      money  "已付金额"
  WPaymentSum         money  "未付金额"
  PaymentSum          money  "本次支付"
  PayState            int  "支付状态"
  PayStateName        text(6)  "支付状态"
  as
    SELECT R.IncomeID AS KeyID, R.ID, R.BlNo, R.RowMark, R.IncomeID AS GrantID, R.IncomeID, R.GrantComNo, C.ComNm AS GrantComNm,
           (CASE WHEN B.MinusMark = 1 THEN -R.IncomeSum ELSE R.IncomeSum END) + ISNULL(R.IncomeTaxSum, 0) AS GrantSum,
           R.GrantDt, R.GrantState, B.BlActStateNo, B.BlProcStateNo, R.IncomeDeptNo, D.DeptNm AS IncomeDeptNm, D.NoPath,
           R.IncomeManNo, E.EmpNm AS IncomeManNm, E.GH, B.IncomeKindNo, K.IncomeKindName, B.OperationDt, B.RecDt,
           P.PaymentKindNo, P.PaymentKindName,
           (CASE WHEN B.MinusMark = 1 THEN -R.IncomeSum ELSE R.IncomeSum END) + ISNULL(R.IncomeTaxSum, 0) AS TotalSum,
           ISNULL(S.Paid, 0) AS HavePaymentSum,
           (CASE WHEN B.MinusMark = 1 THEN -R.IncomeSum ELSE R.IncomeSum END) + ISNULL(R.IncomeTaxSum, 0) - ISNULL(S.Paid, 0) AS WPaymentSum,
           (CASE WHEN B.MinusMark = 1 THEN -R.IncomeSum ELSE R.IncomeSum END) + ISNULL(R.IncomeTaxSum, 0) - ISNULL(S.Paid, 0) AS PaymentSum,
           CASE WHEN ISNULL(S.Paid, 0) = 0 THEN 0
                WHEN (CASE WHEN B.MinusMark = 1 THEN -R.IncomeSum ELSE R.IncomeSum END) + ISNULL(R.IncomeTaxSum, 0) = S.Paid THEN 1
                ELSE 2 END AS PayState,
           CASE WHEN ISNULL(S.Paid, 0) = 0 THEN '全部未付'
                WHEN (CASE WHEN B.MinusMark = 1 THEN -R.IncomeSum ELSE R.IncomeSum END) + ISNULL(R.IncomeTaxSum, 0) = S.Paid THEN '已付完'
                ELSE '部分未付' END AS PayStateName
    FROM TCE002 R
    INNER JOIN TCE001 B ON B.BlNo = R.BlNo
    LEFT OUTER JOIN TAC051 K ON K.IncomeKindNo = B.IncomeKindNo
    LEFT OUTER JOIN TAC050 P ON P.PaymentKindNo = CASE WHEN B.MinusMark = 1 THEN ISNULL(K.MinusPaymentKindNo, K.PaymentKindNo) ELSE K.PaymentKindNo END
    LEFT OUTER JOIN TAF074 E ON E.EmpNo = R.IncomeManNo
    LEFT OUTER JOIN TAF066 D ON D.DeptNo = R.IncomeDeptNo
    LEFT OUTER JOIN TAF022 C ON C.ComNo = R.GrantComNo
    LEFT OUTER JOIN (SELECT ISNULL(IncomeID, GrantID) AS PaidID, SUM(PaymentSum) AS Paid FROM TCE006 GROUP BY ISNULL(IncomeID, GrantID)) S
      ON S.PaidID = R.IncomeID
    WHERE R.GrantState = 1 AND ISNULL(R.SplitMark, '') <> 'T'

view VCE006_4  the payments made on each income row
  KeyID               text(50)  "收入编号"
  ID                  int
  GrantID             text(50)  "收入编号"
  PayBlKindNo         text(20)  "支付类型"
  PayBlKindName       text(8)  "支付方式"
  PayBlNo             text(30)  "支付编号"
  PaymentSum          money  "支付金额"
  PayManNo            text(20)  "支付人"
  PayManNm            text(50)  "支付人"
  PayDt               datetime  "支付日期"
  as
    SELECT ISNULL(P.IncomeID, P.GrantID) AS KeyID, P.ID, ISNULL(P.IncomeID, P.GrantID) AS GrantID, ISNULL(P.PayBlKindNo, P.BlKindNo) AS PayBlKindNo,
           CASE WHEN P.PayBlKindNo = 'TCE006_Pay' THEN '直接支付' ELSE '支付单' END AS PayBlKindName,
           ISNULL(P.PayBlNo, P.BlNo) AS PayBlNo, P.PaymentSum, H.PayManNo, E.EmpNm AS PayManNm, H.PayDt
    FROM TCE006 P
    LEFT OUTER JOIN TCE007 H ON (P.PayBlKindNo = 'TCE006_Pay' AND H.PayBlKindNo = P.PayBlKindNo AND H.PayBlNo = P.PayBlNo)
                             OR (P.BlKindNo = 'TCE006_1' AND H.BlKindNo = P.BlKindNo AND H.BlNo = P.BlNo)
    LEFT OUTER JOIN TAF074 E ON E.EmpNo = H.PayManNo
)";
}

} // namespace orvia::schema::account
