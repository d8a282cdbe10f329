#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// Out-account bills: finished bills of one company's settlement persons
// gathered under one number (sales with the receipts and payments that
// settle them, purchases with their invoices and payments, or fund bills
// alone). A gathered bill has a row in TCC013 and nothing is written into the
// bill itself; deleting the out-account bill frees it. A bill is gathered
// once, whatever two clients do: its kind and number are the key.
const char* TCC013()
{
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

table TCC013  out-account entries of bills
  owner 3589, 3590, 3591
  ID                  identity
  OutAccountNo        text(30)  "出帐号"
  RowNo               int  "行号"
  RowMark             int  "行标识"
  BlKindNo            text(30)  "单据种类"
  BlNo                text(30)  "单据号"
  SaleSum             money  "金额"
  SquareManTypeNo     text(20)  "结算人类型"
  SquareManNo         text(30)  "结算人"
  OperationDt         datetime  "业务日期"
  DeptNo              text(20)  "部门"
  OperationEmpNo      text(20)  "业务员"
  Tax                 money  "税额"
  unique BlKindNo, BlNo
  index OutAccountNo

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

view VCC013  out-account entries with the names of their kind, person, department and employee
  ID                  int
  OutAccountNo        text(30)  "出帐号"
  RowNo               int  "行号"
  RowMark             int  "行标识"
  BlKindNo            text(30)  "单据种类"
  BlKindName          text(50)  "单据类型"
  BlNo                text(30)  "单据号"
  SaleSum             money  "金额"
  SquareManTypeNo     text(20)  "结算人类型"
  SquareManTypeName   text(50)  "结算人类型名称"
  SquareManNo         text(30)  "结算人"
  SquareManName       text(200)  "结算人名称"
  OperationDt         datetime  "业务日期"
  DeptNo              text(20)  "部门"
  DeptNm              text(100)  "部门名称"
  OperationEmpNo      text(20)  "业务员"
  OperationEmpNm      text(50)  "业务员姓名"
  Tax                 money  "税额"
  as
    SELECT R.ID, R.OutAccountNo, R.RowNo, R.RowMark, R.BlKindNo, K.BlKindName, R.BlNo, R.SaleSum, R.SquareManTypeNo,
           T.SQUAREMANTYPENAME AS SquareManTypeName, R.SquareManNo, COALESCE(U.CAUnitNm, G.ComNm, Y.EmpNm) AS SquareManName,
           R.OperationDt, R.DeptNo, D.DeptNm, R.OperationEmpNo, E.EmpNm AS OperationEmpNm, R.Tax
    FROM TCC013 R
    LEFT OUTER JOIN TAS030 K ON K.BlKindNo = R.BlKindNo
    LEFT OUTER JOIN TAS021 T ON T.SQUAREMANTYPENO = R.SquareManTypeNo
    LEFT OUTER JOIN TAF071 U ON R.SquareManTypeNo = 'WLDW' AND U.CAUnitNo = R.SquareManNo
    LEFT OUTER JOIN TAF022 G ON R.SquareManTypeNo = 'GS' AND G.ComNo = R.SquareManNo
    LEFT OUTER JOIN TAF074 Y ON R.SquareManTypeNo = 'YG' AND Y.EmpNo = R.SquareManNo
    LEFT OUTER JOIN TAF066 D ON D.DeptNo = R.DeptNo
    LEFT OUTER JOIN TAF074 E ON E.EmpNo = R.OperationEmpNo
view VCC013_Bankroll_SK  confirmed receipts a fund out-account bill may gather, not gathered yet
  BlNo                text(30)  "单据号"
  BlKindNo            text(30)  "单据种类"
  BlKindName          text(50)  "单据类型"
  ComNo               text(20)  "公司"
  SquareDt            datetime  "结算日期"
  SquareManTypeNo     text(20)  "结算人类型"
  SquareManTypeName   text(50)  "结算人类型名称"
  SquareManNo         text(30)  "结算人"
  SquareManName       text(200)  "结算人名称"
  GathPayTypeNo       text(20)  "收付种类"
  GathPayTypeName     text(50)  "收付种类名称"
  AccountNo           text(20)  "帐户"
  AccountName         text(100)  "帐户名称"
  OperationEmpNo      text(20)  "业务员"
  OperationEmpNm      text(50)  "业务员姓名"
  OperationDeptNo     text(20)  "部门"
  OperationDeptName   text(100)  "部门名称"
  Sum                 money  "金额"
  as
    SELECT B.GathBN AS BlNo, B.BlKindNo, K.BlKindName, B.ComNo, B.SquareDt, B.SquareManTypeNo, T.SQUAREMANTYPENAME AS SquareManTypeName,
           B.SquareManNo, COALESCE(U.CAUnitNm, G.ComNm, Y.EmpNm) AS SquareManName, B.GathPayTypeNo, P.GathPayKindName AS GathPayTypeName,
           B.AccountNo, A.AccountName, B.OperationEmpNo, E.EmpNm AS OperationEmpNm, B.OperationDeptNo, D.DeptNm AS OperationDeptName,
           B.SquareSum AS Sum
    FROM TCB001 B
    LEFT OUTER JOIN TAS030 K ON K.BlKindNo = B.BlKindNo
    LEFT OUTER JOIN TAS021 T ON T.SQUAREMANTYPENO = B.SquareManTypeNo
    LEFT OUTER JOIN TAF071 U ON B.SquareManTypeNo = 'WLDW' AND U.CAUnitNo = B.SquareManNo
    LEFT OUTER JOIN TAF022 G ON B.SquareManTypeNo = 'GS' AND G.ComNo = B.SquareManNo
    LEFT OUTER JOIN TAF074 Y ON B.SquareManTypeNo = 'YG' AND Y.EmpNo = B.SquareManNo
    LEFT OUTER JOIN TAS025 P ON P.GathPayKindNo = B.GathPayTypeNo
    LEFT OUTER JOIN TAC009 A ON A.AccountNo = B.AccountNo
    LEFT OUTER JOIN TAF074 E ON E.EmpNo = B.OperationEmpNo
    LEFT OUTER JOIN TAF066 D ON D.DeptNo = B.OperationDeptNo
    WHERE B.BlProcStateNo = 'END'
      AND NOT EXISTS (SELECT 1 FROM TCC013 X WHERE X.BlKindNo = B.BlKindNo AND X.BlNo = B.GathBN)

view VCC013_Bankroll_FK  confirmed payments a fund out-account bill may gather, not gathered yet
  BlNo                text(30)  "单据号"
  BlKindNo            text(30)  "单据种类"
  BlKindName          text(50)  "单据类型"
  ComNo               text(20)  "公司"
  SquareDt            datetime  "结算日期"
  SquareManTypeNo     text(20)  "结算人类型"
  SquareManTypeName   text(50)  "结算人类型名称"
  SquareManNo         text(30)  "结算人"
  SquareManName       text(200)  "结算人名称"
  GathPayTypeNo       text(20)  "收付种类"
  GathPayTypeName     text(50)  "收付种类名称"
  AccountNo           text(20)  "帐户"
  AccountName         text(100)  "帐户名称"
  Sum                 money  "金额"
  as
    SELECT B.PayBN AS BlNo, B.BlKindNo, K.BlKindName, B.ComNo, B.SquareDt, B.SquareManTypeNo, T.SQUAREMANTYPENAME AS SquareManTypeName,
           B.SquareManNo, COALESCE(U.CAUnitNm, G.ComNm, Y.EmpNm) AS SquareManName, B.GathPayTypeNo, P.GathPayKindName AS GathPayTypeName,
           B.AccountNo, A.AccountName, B.SquareSum AS Sum
    FROM TCB002 B
    LEFT OUTER JOIN TAS030 K ON K.BlKindNo = B.BlKindNo
    LEFT OUTER JOIN TAS021 T ON T.SQUAREMANTYPENO = B.SquareManTypeNo
    LEFT OUTER JOIN TAF071 U ON B.SquareManTypeNo = 'WLDW' AND U.CAUnitNo = B.SquareManNo
    LEFT OUTER JOIN TAF022 G ON B.SquareManTypeNo = 'GS' AND G.ComNo = B.SquareManNo
    LEFT OUTER JOIN TAF074 Y ON B.SquareManTypeNo = 'YG' AND Y.EmpNo = B.SquareManNo
    LEFT OUTER JOIN TAS025 P ON P.GathPayKindNo = B.GathPayTypeNo
    LEFT OUTER JOIN TAC009 A ON A.AccountNo = B.AccountNo
    WHERE B.BlProcStateNo = 'END'
      AND NOT EXISTS (SELECT 1 FROM TCC013 X WHERE X.BlKindNo = B.BlKindNo AND X.BlNo = B.PayBN)

view VCC013_Bankroll_ZH  transfers between the company's accounts a fund out-account bill may gather, not gathered yet
  BlNo                text(30)  "单据号"
  BlKindNo            text(30)  "单据种类"
  BlKindName          text(50)  "单据类型"
  ComNo               text(20)  "公司"
  AccountNo           text(20)  "帐户"
  SquareDt            datetime  "付款日期"
  GathDt              datetime  "收款日期"
  PayAccountName      text(100)  "付款帐户"
  GathAccountName     text(100)  "收款帐户"
  Sum                 money  "金额"
  as
    SELECT B.ConvAccountBlNo AS BlNo, B.BlKindNo, K.BlKindName, B.ComNo, B.PayAccountNo AS AccountNo, B.SquareDt, B.GathDt,
           P.AccountName AS PayAccountName, R.AccountName AS GathAccountName, B.SquareSum AS Sum
    FROM TCB007 B
    LEFT OUTER JOIN TAS030 K ON K.BlKindNo = B.BlKindNo
    LEFT OUTER JOIN TAC009 P ON P.AccountNo = B.PayAccountNo
    LEFT OUTER JOIN TAC009 R ON R.AccountNo = B.GathAccountNo
    WHERE B.SquareDt IS NOT NULL
      AND NOT EXISTS (SELECT 1 FROM TCC013 X WHERE X.BlKindNo = B.BlKindNo AND X.BlNo = B.ConvAccountBlNo)
)";
}

} // namespace orvia::schema::account
