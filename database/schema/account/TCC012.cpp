/*
 * Describes the heads of out-account bills and a list view that computes the counts and totals on
 * each read instead of storing them. The view works from the inside out: each TCC013 row gets a
 * one-letter family from its BlKindNo, the rows are then summed per OutAccountNo, and the result
 * is joined to the head. Summing before the join keeps one list row per head, however many rows
 * were gathered.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The heads of out-account bills (their gathered rows are TCC013), one
// number each from the counter the sales, purchase and fund forms share,
// and their list with the count and total of each family gathered.
const char* TCC012()
{
    // Kinds starting with TCB001 become S, TCB002 F and TCB007 Z; TBA004 must match exactly to
    // become I. Anything else, a null kind included, falls to B, so a new fund kind counts as a
    // business bill until it gets its own branch. A null SaleSum adds 0 but its row is still
    // counted, and a head without rows shows zeros. The Money columns add S, F and Z without
    // signs: a TCB001 row of 100 and a TCB002 row of 40 give MoneyBlPages 2 and MoneySumTote 140,
    // not 60.
    return R"(
table TCC012  out-account bills
  owner 3589, 3590, 3591
  ID                  identity
  OutAccountNo        text(20)  "出帐号"
  OutAccountTypeNo    text(20)  "出帐类型"
  ComNo               text(20)  "公司"
  OutAccountDt        datetime  "出帐日期"
  RecDt               datetime  "制单日期"
  RecManNo            text(20)  "制单人"
  unique OutAccountNo

view VCC012  out-account bills with their company, maker and the count and total of each family they gathered
  ID                  int
  OutAccountNo        text(20)  "出帐号"
  OutAccountTypeNo    text(20)  "出帐类型"
  ComNo               text(20)  "公司"
  ComNm               text(500)  "公司名称"
  OutAccountDt        datetime  "出帐日期"
  RecDt               datetime  "制单日期"
  RecManNo            text(20)  "制单人"
  EmpNm               text(50)  "制单人姓名"
  SaleBlPages         int  "业务单据数"
  SaleSumTote         money  "业务单据金额"
  InvBlPages          int  "发票张数"
  InvSumTote          money  "发票金额"
  MoneyBlPages        int  "收付款单据数"
  MoneySumTote        money  "收付款金额"
  SKBlPages           int  "收款单据数"
  SKSumTote           money  "收款金额"
  FKBlPages           int  "付款单据数"
  FKSumTote           money  "付款金额"
  ZHBlPages           int  "转户单据数"
  ZHSumTote           money  "转户金额"
  as
    SELECT M.ID, M.OutAccountNo, M.OutAccountTypeNo, M.ComNo, C.ComNm, M.OutAccountDt, M.RecDt, M.RecManNo, E.EmpNm,
           COALESCE(S.SaleBlPages, 0) AS SaleBlPages, COALESCE(S.SaleSumTote, 0) AS SaleSumTote,
           COALESCE(S.InvBlPages, 0) AS InvBlPages, COALESCE(S.InvSumTote, 0) AS InvSumTote,
           COALESCE(S.SKBlPages, 0) + COALESCE(S.FKBlPages, 0) + COALESCE(S.ZHBlPages, 0) AS MoneyBlPages,
           COALESCE(S.SKSumTote, 0) + COALESCE(S.FKSumTote, 0) + COALESCE(S.ZHSumTote, 0) AS MoneySumTote,
           COALESCE(S.SKBlPages, 0) AS SKBlPages, COALESCE(S.SKSumTote, 0) AS SKSumTote,
           COALESCE(S.FKBlPages, 0) AS FKBlPages, COALESCE(S.FKSumTote, 0) AS FKSumTote,
           COALESCE(S.ZHBlPages, 0) AS ZHBlPages, COALESCE(S.ZHSumTote, 0) AS ZHSumTote
    FROM TCC012 M
    LEFT OUTER JOIN TAF022 C ON C.ComNo = M.ComNo
    LEFT OUTER JOIN TAF074 E ON E.EmpNo = M.RecManNo
    LEFT OUTER JOIN (
      SELECT D.OutAccountNo,
             SUM(CASE WHEN D.Family = 'B' THEN 1 ELSE 0 END) AS SaleBlPages, SUM(CASE WHEN D.Family = 'B' THEN D.SaleSum ELSE 0 END) AS SaleSumTote,
             SUM(CASE WHEN D.Family = 'I' THEN 1 ELSE 0 END) AS InvBlPages, SUM(CASE WHEN D.Family = 'I' THEN D.SaleSum ELSE 0 END) AS InvSumTote,
             SUM(CASE WHEN D.Family = 'S' THEN 1 ELSE 0 END) AS SKBlPages, SUM(CASE WHEN D.Family = 'S' THEN D.SaleSum ELSE 0 END) AS SKSumTote,
             SUM(CASE WHEN D.Family = 'F' THEN 1 ELSE 0 END) AS FKBlPages, SUM(CASE WHEN D.Family = 'F' THEN D.SaleSum ELSE 0 END) AS FKSumTote,
             SUM(CASE WHEN D.Family = 'Z' THEN 1 ELSE 0 END) AS ZHBlPages, SUM(CASE WHEN D.Family = 'Z' THEN D.SaleSum ELSE 0 END) AS ZHSumTote
      FROM (SELECT OutAccountNo, COALESCE(SaleSum, 0) AS SaleSum,
                   CASE WHEN BlKindNo LIKE 'TCB001%' THEN 'S' WHEN BlKindNo LIKE 'TCB002%' THEN 'F' WHEN BlKindNo LIKE 'TCB007%' THEN 'Z'
                        WHEN BlKindNo = 'TBA004' THEN 'I' ELSE 'B' END AS Family
            FROM TCC013) D
      GROUP BY D.OutAccountNo) S ON S.OutAccountNo = M.OutAccountNo
)";
}

} // namespace orvia::schema::account
