/*
 * Describes, as one constant string, the receipts table and three views over it: one that resolves
 * codes to names for lists, one that presents receipts from the side of the bill they came from,
 * and one that gathers what an import matches on. The views store nothing, so a change to a
 * receipt or to a joined name shows at the next read. None of them has a WHERE clause; choosing a
 * bill, company or state is left to the reader. The string is a literal with static lifetime, so a
 * caller may keep the pointer and must not free it.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// Cash receipts (BankCashMark 0) and bank receipts (1) share one table; a
// receipt made from another bill keeps that bill's kind (OriginBlKindNo) and
// number (RelevancyBlNo), which is how the bill's receipts tab finds it.
const char* TCB001()
{
    // Everything up to the closing delimiter is data, so a C++ remark placed inside would become
    // part of the schema text. In the views the declared columns and the SELECT list run in the
    // same order; keep them in step when adding or moving one. BankCashMark defaults to 0, so a
    // receipt inserted without it counts as cash. The index on OriginBlKindNo and RelevancyBlNo
    // fits the lookup of a bill's receipts through VCB001_4, which renames that pair to
    // ShiftToBlKindNo and ShiftToBN; both must be given, since the number alone does not say which
    // kind of bill is meant.
    return R"(
table TCB001  receipts
  ID                  identity
  GathBN              text(30) key
  BlKindNo            text(30)
  GathPayTypeNo       text(20)
  OtherGathPayClsNo   text(20)
  ContractBN          text(30)
  ContractNo          text(50)
  ComNo               text(20)
  AccountNo           text(20)
  OperationDeptNo     text(20)
  OperationEmpNo      text(20)
  RecManNo            text(20)
  RecDt               datetime
  SquareDt            datetime
  SquareSum           money
  ExteriorMoneySum    money
  MoneyKindNo         text(20)
  AffirmManNo         text(20)
  AffirmDt            datetime
  BankCashMark        bit default 0
  BankSquareNo        text(50)
  SquareManTypeNo     text(10)
  SquareManNo         text(20)
  SquareManTempName   text(50)
  RelevancyBlNo       text(500)
  RelevancyMark       bit default 0
  RelevancyShiftToMark bit default 0
  BankShiftToMark     bit default 0  "由银行记录生成"
  Rate                decimal(19,4)  "汇率"
  MoneyGathPayTypeNo  text(20)
  ProjNo              text(20)
  OriginBlKindNo      text(30)
  DutyCenterNo        text(20)
  BlProcStateNo       text(20)
  BlActStateNo        text(20)
  Memo                text(500)
  index AccountNo
  index BlKindNo, ComNo, RecDt
  index OriginBlKindNo, RelevancyBlNo

view VCB001  receipts with the names the lists show
  ID                  int
  GathBN              text(30)
  BlKindNo            text(30)
  BankCashMark        bit
  ComNo               text(20)
  ComNm               text(100)
  AccountNo           text(20)
  AccountName         text(100)
  SquareManTypeNo     text(10)
  SquareManTypeName   text(20)
  SquareManNo         text(20)
  SquareManName       text(100)
  SquareManTempName   text(50)
  GathPayTypeNo       text(20)
  GathPayTypeName     text(100)
  OtherGathPayClsNo   text(20)
  OperationDeptNo     text(20)
  OperationDeptName   text(100)
  OperationEmpNo      text(20)
  OperationEmpName    text(50)
  RecManNo            text(20)
  RecEmpName          text(50)
  RecDt               datetime
  SquareDt            datetime
  SquareSum           money
  ExteriorMoneySum    money
  MoneyKindNo         text(20)
  BankSquareNo        text(50)
  AffirmManNo         text(20)
  AffirmManName       text(50)
  AffirmDt            datetime
  RelevancyBlNo       text(500)
  OriginBlKindNo      text(30)
  ContractBN          text(30)
  ContractNo          text(50)
  ProjNo              text(20)
  DutyCenterNo        text(20)
  DutyCenterName      text(50)
  BlProcStateNo       text(20)
  BlProcStateName     text(50)
  BlActStateNo        text(20)
  Memo                text(500)
  MoneyGathPayTypeNo  text(20)
  Rate                decimal(19,4)  "汇率"
  MoneyKindName       text(50)  "币种名称"
  AccountTypeNo       text(20)  "账户类型"
  AccountTypeName     text(100)  "账户类型名称"
  BankShiftToMark     bit  "由银行记录生成"
  RelevancyShiftToMark bit  "由付款单生成"
  as
    SELECT R.ID, R.GathBN, R.BlKindNo, R.BankCashMark, R.ComNo, C.ComNm, R.AccountNo, A.AccountName, R.SquareManTypeNo,
           T.SquareManTypeName AS SquareManTypeName, R.SquareManNo, COALESCE(W.CAUnitNm, Y.EmpNm, G.ComNm) AS SquareManName, R.SquareManTempName, R.GathPayTypeNo, K.GathPayKindName AS GathPayTypeName,
           R.OtherGathPayClsNo, R.OperationDeptNo, D.DeptNm AS OperationDeptName, R.OperationEmpNo, E.EmpNm AS OperationEmpName,
           R.RecManNo, M.EmpNm AS RecEmpName, R.RecDt, R.SquareDt, R.SquareSum, R.ExteriorMoneySum, R.MoneyKindNo, R.BankSquareNo,
           R.AffirmManNo, F.EmpNm AS AffirmManName, R.AffirmDt, R.RelevancyBlNo, R.OriginBlKindNo, R.ContractBN, R.ContractNo, R.ProjNo,
           R.DutyCenterNo, U.DutyCenterName, R.BlProcStateNo, P.BlProcStateName, R.BlActStateNo, R.Memo, R.MoneyGathPayTypeNo,
           R.Rate, MK.MoneyKindName, A.AccountTypeNo, AT.AccountTypeName, R.BankShiftToMark, R.RelevancyShiftToMark
    FROM TCB001 R
    LEFT OUTER JOIN TAF022 C ON C.ComNo = R.ComNo
    LEFT OUTER JOIN TAC009 A ON A.AccountNo = R.AccountNo
    LEFT OUTER JOIN TAS021 T ON T.SquareManTypeNo = R.SquareManTypeNo
    LEFT OUTER JOIN TAF071 W ON R.SquareManTypeNo = 'WLDW' AND W.CAUnitNo = R.SquareManNo
    LEFT OUTER JOIN TAF074 Y ON R.SquareManTypeNo = 'YG' AND Y.EmpNo = R.SquareManNo
    LEFT OUTER JOIN TAF022 G ON R.SquareManTypeNo = 'GS' AND G.ComNo = R.SquareManNo
    LEFT OUTER JOIN TAS025 K ON K.GathPayKindNo = R.GathPayTypeNo
    LEFT OUTER JOIN TAF066 D ON D.DeptNo = R.OperationDeptNo
    LEFT OUTER JOIN TAF074 E ON E.EmpNo = R.OperationEmpNo
    LEFT OUTER JOIN TAF074 M ON M.EmpNo = R.RecManNo
    LEFT OUTER JOIN TAF074 F ON F.EmpNo = R.AffirmManNo
    LEFT OUTER JOIN TAS032 P ON P.BlProcStateNo = R.BlProcStateNo
    LEFT OUTER JOIN TCB026 U ON U.DutyCenterNo = R.DutyCenterNo
    LEFT OUTER JOIN TAC062 MK ON MK.MoneyKindNo = R.MoneyKindNo
    LEFT OUTER JOIN TAC011 AT ON AT.AccountTypeNo = A.AccountTypeNo

view VCB001_4  the cash and bank receipts made for a bill, as its receipts tab lists them
  ID                  int
  BlKindNo            text(30)
  BlKindName          text(100)
  GathBN              text(30)
  ShiftToBlKindNo     text(30)
  ShiftToBN           text(500)
  SquareSum           money
  RecManName          text(50)
  RecDt               datetime
  SquareDt            datetime
  BlProcStateName     text(50)
  AffirmManNm         text(50)
  AffirmDt            datetime
  Memo                text(500)
  BlProcStateNo       text(20)
  AffirmManNo         text(20)
  as
    SELECT R.ID, R.BlKindNo, K.BlKindName, R.GathBN, R.OriginBlKindNo AS ShiftToBlKindNo, R.RelevancyBlNo AS ShiftToBN, R.SquareSum,
           M.EmpNm AS RecManName, R.RecDt, R.SquareDt, P.BlProcStateName, F.EmpNm AS AffirmManNm, R.AffirmDt, R.Memo, R.BlProcStateNo,
           R.AffirmManNo
    FROM TCB001 R
    LEFT OUTER JOIN TAS030 K ON K.BlKindNo = R.BlKindNo
    LEFT OUTER JOIN TAF074 M ON M.EmpNo = R.RecManNo
    LEFT OUTER JOIN TAF074 F ON F.EmpNo = R.AffirmManNo
    LEFT OUTER JOIN TAS032 P ON P.BlProcStateNo = R.BlProcStateNo

view VCB001_Import  the receipts to take over, with the names they are matched by
  GathBN              text(30)
  BlKindNo            text(30)
  BankMark            int
  ComNo               text(20)
  ComNm               text(100)
  SquareDt            datetime
  SquareManTypeNo     text(10)
  SquareManNo         text(20)
  SquareManNm         text(100)
  SquareSum           money
  GathPayTypeNo       text(20)
  MoneyGathPayTypeNo  text(20)
  TypeName            text(50)
  BankSquareNo        text(50)
  OperationDeptNo     text(20)
  DeptNm              text(100)
  OperationEmpNo      text(20)
  EmpNm               text(50)
  ContractNo          text(50)
  ProjNo              text(20)
  ProjNm              text(200)
  Memo                text(500)
  as
    SELECT R.GathBN, R.BlKindNo, CASE WHEN R.BankCashMark = 1 THEN 1 ELSE 0 END AS BankMark, R.ComNo, C.ComNm, R.SquareDt,
           R.SquareManTypeNo, R.SquareManNo, COALESCE(W.CAUnitNm, Y.EmpNm, G.ComNm) AS SquareManNm, R.SquareSum, R.GathPayTypeNo,
           R.MoneyGathPayTypeNo, F.TypeName, R.BankSquareNo, R.OperationDeptNo, D.DeptNm, R.OperationEmpNo, E.EmpNm, R.ContractNo,
           R.ProjNo, P.ProjName AS ProjNm, R.Memo
    FROM TCB001 R
    LEFT OUTER JOIN TAF022 C ON C.ComNo = R.ComNo
    LEFT OUTER JOIN TAF071 W ON R.SquareManTypeNo = 'WLDW' AND W.CAUnitNo = R.SquareManNo
    LEFT OUTER JOIN TAF074 Y ON R.SquareManTypeNo = 'YG' AND Y.EmpNo = R.SquareManNo
    LEFT OUTER JOIN TAF022 G ON R.SquareManTypeNo = 'GS' AND G.ComNo = R.SquareManNo
    LEFT OUTER JOIN TCB016 F ON F.TypeNo = R.MoneyGathPayTypeNo
    LEFT OUTER JOIN TAF066 D ON D.DeptNo = R.OperationDeptNo
    LEFT OUTER JOIN TAF074 E ON E.EmpNo = R.OperationEmpNo
    LEFT OUTER JOIN TDF005 P ON P.ProjNo = R.ProjNo
)";
}

} // namespace orvia::schema::account
