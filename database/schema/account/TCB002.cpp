/*
 * Describes the payments table and the views through which other parts of the program see it: a
 * plain column subset, a bill's payments, an import list, a claim's payments, and a fixed set of
 * report headings. Two routes lead from a bill to its payments. VCB002_5 follows the origin kind
 * and number kept on the payment itself, while VCB002_2_Detail starts from the entries in TCC010
 * and follows their PayBN. Both give the same column names in the same order, so one list layout
 * can show either.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// Gives back a pointer to a string literal, the same text at each call, with nothing to free. The
// bill a payment comes from is named here by OriginBlKindNo and OriginBlNo; receipts in TCB001
// keep that number in RelevancyBlNo instead, a column that also exists here but is not the one
// VCB002_5 reads.
const char* TCB002()
{
    // CashBankMark plays the part that BankCashMark plays for receipts, with the words swapped,
    // and VCB002_Import maps it the same way: 1 gives BankMark 1, 0 or null gives 0. That view
    // also renames DeptNo and EmpNo to OperationDeptNo and OperationEmpNo, so its columns line up
    // with VCB001_Import apart from the bill number and BudgetBlNo, which stands where receipts
    // have BankSquareNo. The index on AccountNo and SquareDt suits reading one account over a span
    // of dates.
    return R"(
table TCB002  payments
  ID                  identity
  PayBN               text(30) key
  BlKindNo            text(30)
  GathPayTypeNo       text(20)
  OriginBlKindNo      text(30)
  OriginBlNo          text(30)
  BudgetBlNo          text(30)
  SquareManAccountNo  text(50)
  ComNo               text(20)
  SquareManTypeNo     text(10)
  SquareManNo         text(20)
  DeptNo              text(20)
  EmpNo               text(20)
  AccountNo           text(20)
  RecDt               datetime
  SquareDt            datetime
  SquareSum           money
  AffirmManNo         text(20)
  AffirmDt            datetime
  BlProcStateNo       text(20)
  UniteSplitMark      text(1)
  UniteSplitBlNo      text(30)
  CashBankMark        bit default 0
  MoneyGathPayTypeNo  text(20)
  ContractNo          text(50)
  ProjNo              text(20)
  Memo                text(500)
  ExteriorMoneySum    money          "付款金额"
  MoneyKindNo         text(20)
  Rate                decimal(19,4)  "汇率"
  SquareTypeNo        text(20)       "结算方式"
  BankSquareNo        text(50)       "结算编号"
  OtherGathPayClsNo   text(20)
  DutyCenterNo        text(20)       "责任中心"
  RecManNo            text(20)
  BlActStateNo        text(20)
  SquareManTempName   text(100)
  RelevancyBlNo       text(30)
  AdmissPrintPages    int default 1  "打印许可"
  PrintAddupNum       int default 0  "打印次数"
  TXBlNo              text(30)       "提现单号"
  NetBankUniteMark    bit default 0  "网银合并"
  ShiftToMark         bit default 0  "转入"
  index AccountNo
  index AccountNo, SquareDt
  index BudgetBlNo

view VCB002  payments with the bills they pay, as the bills' reference checks read them
  ID                  int
  PayBN               text(30)
  BlKindNo            text(30)
  GathPayTypeNo       text(20)
  OriginBlKindNo      text(30)
  OriginBlNo          text(30)
  BudgetBlNo          text(30)
  ComNo               text(20)
  SquareManTypeNo     text(10)
  SquareManNo         text(20)
  DeptNo              text(20)
  EmpNo               text(20)
  AccountNo           text(20)
  RecDt               datetime
  SquareDt            datetime
  SquareSum           money
  BlProcStateNo       text(20)
  UniteSplitMark      text(1)
  UniteSplitBlNo      text(30)
  Memo                text(500)
  as
    SELECT ID, PayBN, BlKindNo, GathPayTypeNo, OriginBlKindNo, OriginBlNo, BudgetBlNo, ComNo, SquareManTypeNo, SquareManNo, DeptNo,
           EmpNo, AccountNo, RecDt, SquareDt,
           SquareSum, BlProcStateNo, UniteSplitMark, UniteSplitBlNo, Memo FROM TCB002

view VCB002_5  the cash and bank payments made for a bill, as its payments tab lists them
  ID                  int
  BlKindNo            text(30)
  BlKindName          text(100)
  PayBN               text(30)
  ShiftToBlKindNo     text(30)
  ShiftToBN           text(30)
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
    SELECT P.ID, P.BlKindNo, K.BlKindName, P.PayBN, P.OriginBlKindNo AS ShiftToBlKindNo, P.OriginBlNo AS ShiftToBN, P.SquareSum,
           M.EmpNm AS RecManName, P.RecDt, P.SquareDt, S.BlProcStateName, F.EmpNm AS AffirmManNm, P.AffirmDt, P.Memo, P.BlProcStateNo,
           P.AffirmManNo
    FROM TCB002 P
    LEFT OUTER JOIN TAS030 K ON K.BlKindNo = P.BlKindNo
    LEFT OUTER JOIN TAF074 M ON M.EmpNo = P.RecManNo
    LEFT OUTER JOIN TAF074 F ON F.EmpNo = P.AffirmManNo
    LEFT OUTER JOIN TAS032 S ON S.BlProcStateNo = P.BlProcStateNo

view VCB002_Import  the payments to take over, with the names they are matched by
  PayBN               text(30)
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
  BudgetBlNo          text(30)
  OperationDeptNo     text(20)
  DeptNm              text(100)
  OperationEmpNo      text(20)
  EmpNm               text(50)
  ContractNo          text(50)
  ProjNo              text(20)
  ProjNm              text(200)
  Memo                text(500)
  as
    SELECT R.PayBN, R.BlKindNo, CASE WHEN R.CashBankMark = 1 THEN 1 ELSE 0 END AS BankMark, R.ComNo, C.ComNm, R.SquareDt,
           R.SquareManTypeNo, R.SquareManNo, COALESCE(W.CAUnitNm, Y.EmpNm, G.ComNm) AS SquareManNm, R.SquareSum, R.GathPayTypeNo,
           R.MoneyGathPayTypeNo, F.TypeName, R.BudgetBlNo, R.DeptNo AS OperationDeptNo, D.DeptNm, R.EmpNo AS OperationEmpNo, E.EmpNm,
           R.ContractNo, R.ProjNo, P.ProjName AS ProjNm, R.Memo
    FROM TCB002 R
    LEFT OUTER JOIN TAF022 C ON C.ComNo = R.ComNo
    LEFT OUTER JOIN TAF071 W ON R.SquareManTypeNo = 'WLDW' AND W.CAUnitNo = R.SquareManNo
    LEFT OUTER JOIN TAF074 Y ON R.SquareManTypeNo = 'YG' AND Y.EmpNo = R.SquareManNo
    LEFT OUTER JOIN TAF022 G ON R.SquareManTypeNo = 'GS' AND G.ComNo = R.SquareManNo
    LEFT OUTER JOIN TCB016 F ON F.TypeNo = R.MoneyGathPayTypeNo
    LEFT OUTER JOIN TAF066 D ON D.DeptNo = R.DeptNo
    LEFT OUTER JOIN TAF074 E ON E.EmpNo = R.EmpNo
    LEFT OUTER JOIN TDF005 P ON P.ProjNo = R.ProjNo

view VCB002_2_Detail  the payments that settle a claim's pool entries, as the claim's payments tab lists them
  ID                  int
  BlKindNo            text(30)
  BlKindName          text(100)
  PayBN               text(30)
  ShiftToBlKindNo     text(30)
  ShiftToBN           text(30)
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
    SELECT P.ID, P.BlKindNo, K.BlKindName, P.PayBN, C.BlKindNo AS ShiftToBlKindNo, C.BlNo AS ShiftToBN, P.SquareSum,
           M.EmpNm AS RecManName, P.RecDt, P.SquareDt, S.BlProcStateName, F.EmpNm AS AffirmManNm, P.AffirmDt, P.Memo, P.BlProcStateNo,
           P.AffirmManNo
    FROM TCC010 C
    INNER JOIN TCB002 P ON P.PayBN = C.PayBN
    LEFT OUTER JOIN TAS030 K ON K.BlKindNo = P.BlKindNo
    LEFT OUTER JOIN TAF074 M ON M.EmpNo = P.RecManNo
    LEFT OUTER JOIN TAF074 F ON F.EmpNo = P.AffirmManNo
    LEFT OUTER JOIN TAS032 S ON S.BlProcStateNo = P.BlProcStateNo
    WHERE C.BlKindNo = 'TCA004'

view VCB002_Working  the items of the working-capital structure: the whole, and its funds, current accounts and stock under it
  ReportProjNo        int
  ReportItemName      text(100)  "项目"
  PID                 int
  RcdFlg              int
  ListSn              int
  as
    SELECT 1 AS ReportProjNo, CAST('营运资金' AS VARCHAR(100)) AS ReportItemName, 0 AS PID, 1 AS RcdFlg, 1 AS ListSn
    UNION ALL SELECT 2, CAST('货币资金' AS VARCHAR(100)), 1, 2, 2
    UNION ALL SELECT 3, CAST('往来款项' AS VARCHAR(100)), 1, 2, 3
    UNION ALL SELECT 4, CAST('存货' AS VARCHAR(100)), 1, 2, 4
)";
}

} // namespace orvia::schema::account
