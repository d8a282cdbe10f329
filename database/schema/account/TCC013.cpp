/*
 * Returns the schema text that says where gathered bills are recorded and which bills are still
 * free to be gathered. VCC013 reads the recorded entries back with names, while the other views
 * offer candidates from receipts, payments, transfers, sales, purchases and invoices. Both sides
 * meet in TCC013: a row inserted there takes the bill of the same kind and number out of the
 * candidate views, and deleting the row brings it back if it still passes their filters. The
 * function keeps no state.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// Out-account bills: finished bills of one company's settlement persons
// gathered under one number (sales with the receipts and payments that
// settle them, purchases with their invoices and payments, or fund bills
// alone). A gathered bill has a row in TCC013 and nothing is written into the
// bill itself; deleting the out-account bill frees it. A bill is gathered
// once, whatever two clients do: its kind and number are the key. Its
// BlKindNo is the gathered bill's kind, not one of its own, so one object
// owns it and the others write it.
const char* TCC013()
{
    // The text is a raw string, which ends at the first closing bracket directly followed by a
    // double quote. The spaces between a type such as text(30) and its quoted label therefore
    // matter: without them the literal would stop in the middle of a column. Notes written inside
    // the literal would become part of the schema text. The column list of a view stands in the
    // order of its SELECT, so change both together.
    return R"(
table TCC013  out-account entries of bills
  owner 3589
  writer 3590 the purchase out-account bills gather their purchases, invoices and payments here
  writer 3591 the fund out-account bills gather their receipts, payments and transfers here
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

view VCC013_1  approved sales bills a sales out-account bill may gather, not gathered yet; a return counts against the sales (Orientation 2)
  ID                  int
  BlNo                text(30)  "单据号"
  BlKindNo            text(20)  "单据种类"
  BlKindName          text(50)  "单据类型"
  OperationDt         datetime  "业务日期"
  ComNo               text(20)  "公司"
  ComNm               text(100)  "公司名称"
  DeptNo              text(20)  "部门"
  DeptNm              text(100)  "部门名称"
  OperationEmpNo      text(20)  "业务员"
  OperationEmpNm      text(50)  "业务员姓名"
  SquareManTypeNo     text(20)  "结算人类型"
  SquareManTypeName   text(50)  "结算人类型名称"
  SquareManNo         text(30)  "结算人"
  SquareManName       text(500)  "结算人名称"
  Sum                 money  "金额"
  UnTxSum             money  "未税金额"
  Tax                 money  "税额"
  MoneyVerifyNo       int  "核销号"
  State               bit  "状态"
  Orientation         text(1)  "方向"
  as
    SELECT B.ID, B.BlNo, B.BlKindNo, B.BlKindName, B.OperationDt, B.ComNo, B.ComNm, B.DeptNo, B.DeptNm, B.EmpNo AS OperationEmpNo,
           B.EmpNm AS OperationEmpNm, B.SquareManTypeNo, T.SQUAREMANTYPENAME AS SquareManTypeName, B.CAUnitNo AS SquareManNo,
           B.CAUnitNm AS SquareManName, B.TxSum AS Sum, B.UnTxSum, B.Tax, CAST(NULL AS INT) AS MoneyVerifyNo, CAST(NULL AS BIT) AS State,
           CASE WHEN B.BlKindNo IN ('TBC003_2', 'TBC003_5') THEN '2' ELSE '1' END AS Orientation
    FROM VBC003 B
    LEFT OUTER JOIN TAS021 T ON T.SQUAREMANTYPENO = B.SquareManTypeNo
    WHERE B.BlProcStateNo NOT IN ('MAK', 'STA', 'INS')
      AND NOT EXISTS (SELECT 1 FROM TCC013 X WHERE X.BlKindNo = B.BlKindNo AND X.BlNo = B.BlNo)

view VCC013_2  confirmed receipts and payments a sales or purchase out-account bill may gather, not gathered yet; a payment is Orientation 1
  BlNo                text(30)  "单据号"
  BlKindNo            text(30)  "单据种类"
  BlKindName          text(50)  "单据类型"
  OperationDt         datetime  "业务日期"
  ComNo               text(20)  "公司"
  DeptNo              text(20)  "部门"
  DeptNm              text(100)  "部门名称"
  OperationEmpNo      text(20)  "业务员"
  OperationEmpNm      text(50)  "业务员姓名"
  SquareManTypeNo     text(20)  "结算人类型"
  SquareManTypeName   text(50)  "结算人类型名称"
  SquareManNo         text(30)  "结算人"
  SquareManName       text(200)  "结算人名称"
  Sum                 money  "金额"
  MoneyVerifyNo       int  "核销号"
  Orientation         text(1)  "方向"
  as
    SELECT R.BlNo, R.BlKindNo, R.BlKindName, R.SquareDt AS OperationDt, R.ComNo, R.OperationDeptNo AS DeptNo, R.OperationDeptName AS DeptNm,
           R.OperationEmpNo, R.OperationEmpNm, R.SquareManTypeNo, R.SquareManTypeName, R.SquareManNo, R.SquareManName, R.Sum,
           CAST(NULL AS INT) AS MoneyVerifyNo, '2' AS Orientation
    FROM VCC013_Bankroll_SK R
    UNION ALL
    SELECT P.BlNo, P.BlKindNo, P.BlKindName, P.SquareDt, P.ComNo, CAST(NULL AS VARCHAR(20)), CAST(NULL AS VARCHAR(100)),
           CAST(NULL AS VARCHAR(20)), CAST(NULL AS VARCHAR(50)), P.SquareManTypeNo, P.SquareManTypeName, P.SquareManNo, P.SquareManName,
           P.Sum, CAST(NULL AS INT), '1'
    FROM VCC013_Bankroll_FK P

view VCC013_3  approved goods receipts a purchase out-account bill may gather, not gathered yet; a return counts against them (Orientation 1)
  ID                  int
  BlNo                text(30)  "单据号"
  BlKindNo            text(30)  "单据种类"
  BlKindName          text(50)  "单据类型"
  OperationDt         datetime  "业务日期"
  ComNo               text(20)  "公司"
  ComNm               text(100)  "公司名称"
  DeptNo              text(20)  "部门"
  DeptNm              text(100)  "部门名称"
  OperationEmpNo      text(20)  "业务员"
  OperationEmpNm      text(50)  "业务员姓名"
  SquareManTypeNo     text(20)  "结算人类型"
  SquareManTypeName   text(50)  "结算人类型名称"
  SquareManNo         text(30)  "结算人"
  SquareManName       text(500)  "结算人名称"
  Sum                 money  "金额"
  UnTxSum             money  "未税金额"
  Tax                 money  "税额"
  Orientation         text(1)  "方向"
  as
    SELECT B.ID, B.BlNo, B.BlKindNo, K.BlKindName, B.OperationDt, B.ComNo, B.ComNm, B.DeptNo, B.DeptNm, B.EmpNo AS OperationEmpNo,
           B.EmpNm AS OperationEmpNm, B.SquareManTypeNo, T.SQUAREMANTYPENAME AS SquareManTypeName, B.CAUnitNo AS SquareManNo,
           B.CAUnitNm AS SquareManName, B.TxSum AS Sum, B.UnTxSum, B.Tax,
           CASE WHEN B.BlKindNo = 'TBC001_2' THEN '1' ELSE '2' END AS Orientation
    FROM VBC001 B
    LEFT OUTER JOIN TAS030 K ON K.BlKindNo = B.BlKindNo
    LEFT OUTER JOIN TAS021 T ON T.SQUAREMANTYPENO = B.SquareManTypeNo
    WHERE B.BlProcStateNo NOT IN ('MAK', 'STA', 'INS')
      AND NOT EXISTS (SELECT 1 FROM TCC013 X WHERE X.BlKindNo = B.BlKindNo AND X.BlNo = B.BlNo)

view VCC013_5  purchase invoices a purchase out-account bill may gather, not gathered yet, named by their invoice type
  ID                  int
  BlNo                text(30)  "单据号"
  BlKindNo            text(30)  "单据种类"
  BlKindName          text(50)  "发票类型"
  OperationDt         datetime  "开票日期"
  ComNo               text(20)  "公司"
  ComNm               text(100)  "公司名称"
  SquareManTypeNo     text(20)  "结算人类型"
  SquareManTypeName   text(50)  "结算人类型名称"
  SquareManNo         text(30)  "结算人"
  SquareManName       text(500)  "结算人名称"
  Sum                 money  "金额"
  UnTxSum             money  "未税金额"
  Tax                 money  "税额"
  Orientation         text(1)  "方向"
  as
    SELECT I.ID, I.BlNo, I.BlKindNo, I.InvTypeName AS BlKindName, I.MakeOutDt AS OperationDt, I.ComNo, I.ComNm, I.SquareManTypeNo,
           I.SquareManTypeName, I.CAUnitNo AS SquareManNo, I.CAUnitNm AS SquareManName, I.InvSum AS Sum, I.UnTxSum, I.Tax, '2' AS Orientation
    FROM VBA004 I
    WHERE NOT EXISTS (SELECT 1 FROM TCC013 X WHERE X.BlKindNo = I.BlKindNo AND X.BlNo = I.BlNo)
)";
}

} // namespace orvia::schema::account
