/*
 * Describes the pool of current-account entries and three views stacked on it. VCC010 does the
 * main work: it resolves names, fills gaps from the entry's bill and derives the verification
 * state from TCC009. The other two read VCC010 instead of the table: VCC010_1 keeps the entries
 * whose kind is TCC010 itself, and VCC010_7 adds the tax amounts of the underlying bills. Renaming
 * or dropping a column of VCC010 therefore breaks them too, and VCC010 has to exist before they
 * are created, as the order of the text has it.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// VCC010 takes department, employee, contract and memo from the entry and falls back to the bill
// in TBC003, matched by kind and number, only where the entry holds null; an empty text counts as
// a value and hides the bill's. The joins for the department and employee names repeat the same
// COALESCE, so that name and number agree; change both together. BlState comes from the entry's
// group in TCC009: no group gives 1, a group with BlStateMark 0 gives 2, and BlStateMark 1 gives
// 3. BlStateMarkField must follow the same cases.
const char* TCC010()
{
    // CANo identifies an entry, while BlKindNo and BlNo are not unique, so one bill may have
    // several entries. SquareManTypeNo is compared here with the whole codes WLDW, YG and GS, and
    // another code leaves the party's name null. OtherGathPayClsName is filled for GathPayTypeNo
    // '3' alone. Orientation2 shows 贷 for -1 and 借 for anything else, null included. VCC010_7
    // takes amounts from VBC003 first, then VBC001, then the entry: an entry of 113 whose bill is
    // in neither shows TxSum 113, UnTxSum 113 and Tax 0. SquareSum is the entry's own Sum in each
    // case.
    return R"(
table TCC010  receivables and payables pool
  writer 2980 a cash receipt marks the entries it settles, and releases them
  writer 2981 a bank receipt marks the entries it settles, and releases them
  ID                  identity
  BlKindNo            text(30)
  BlNo                text(30)
  CANo                text(30)
  PayBN               text(40)
  MoneyVerifyNo       text(30)
  EnterTime           datetime
  ChangeTime          datetime
  ComNo               text(20)
  SquareManTypeNo     text(10)
  SquareManNo         text(20)
  GathPayTypeNo       text(20)
  OperationDt         datetime
  Orientation         int
  Sum                 decimal(19,4)
  NoVerifySum         decimal(19,4)
  AdjustBN            text(40)
  PayMark             bit default 1
  DeptNo              text(20)
  OperationEmpNo      text(20)
  OtherGathPayClsNo   text(20)
  SBlNo               text(30)
  StartMark           bit default 0
  Memo                text(500)
  ContractNo          text(50)
  RecManNo            text(20)
  DutyDeptNo          text(20)
  DutyManNo           text(20)
  HangMark            bit default 0
  LEVEL               int  "级次"
  ApportNoVerifySum   decimal(19,4)  "分摊未核销金额"
  EntryVerifyDt       datetime  "核销日期"
  unique CANo
  index BlKindNo, BlNo
  index SquareManTypeNo, SquareManNo
  index ComNo
  index MoneyVerifyNo
  index PayBN
  index AdjustBN

view VCC010  current-account entries with the names of their kinds, parties, departments and employees and their verification state
  ID                  int
  BlKindNo            text(30)
  BlKindName          text(100)
  BlNo                text(30)
  CANo                text(30)  "往来编号"
  PayBN               text(40)
  AdjustBN            text(40)  "调整单号"
  MoneyVerifyNo       text(30)  "核销号"
  ComNo               text(20)
  ComNm               text(100)
  SquareManTypeNo     text(10)
  SquareManTypeName   text(50)  "结算人类型"
  SquareManNo         text(20)
  SquareManName       text(500)
  GathPayTypeNo       text(20)
  GathPayTypeName     text(100)
  OtherGathPayClsNo   text(20)
  OtherGathPayClsName text(50)  "往来类别"
  OperationDt         datetime
  Orientation         int  "方向"
  Orientation2        text(4)  "方向"
  Sum                 decimal(19,4)
  NoVerifySum         decimal(19,4)  "未核销金额"
  ApportNoVerifySum   decimal(19,4)  "分摊未核销金额"
  PayMark             bit  "可付款"
  StartMark           bit  "期初"
  SBlNo               text(30)  "源单号"
  DeptNo              text(20)
  DeptNm              text(100)
  OperationEmpNo      text(20)
  OperationEmpNm      text(50)
  ContractNo          text(50)
  Memo                text(500)
  RecManNo            text(20)
  RecManNameField     text(50)  "录入人"
  DutyDeptNo          text(20)  "负责部门"
  DutyDeptNm          text(100)  "负责部门"
  DutyManNo           text(20)
  DutyManNm           text(50)  "负责人"
  HangMark            bit  "挂起"
  HangMarkStr         text(6)  "挂起"
  LEVEL               int  "级次"
  BlState             int  "核销状态"
  BlStateMarkField    text(10)  "核销状态"
  FinishState         bit
  VerifyDtField       datetime  "核销日期"
  EnterTime           datetime  "录入时间"
  as
    SELECT P.ID, P.BlKindNo, K.BlKindName, P.BlNo, P.CANo, P.PayBN, P.AdjustBN, P.MoneyVerifyNo, P.ComNo, C.ComNm,
           P.SquareManTypeNo, MT.SQUAREMANTYPENAME AS SquareManTypeName, P.SquareManNo,
           COALESCE(W.CAUnitNm, Y.EmpNm, G.ComNm) AS SquareManName, P.GathPayTypeNo, T.GathPayKindName AS GathPayTypeName,
           P.OtherGathPayClsNo, OC.GathPayTypeName AS OtherGathPayClsName, P.OperationDt,
           P.Orientation, CASE WHEN P.Orientation = -1 THEN '贷' ELSE '借' END AS Orientation2,
           P.Sum, P.NoVerifySum, P.ApportNoVerifySum, P.PayMark, P.StartMark, P.SBlNo,
           COALESCE(P.DeptNo, B.DeptNo) AS DeptNo, D.DeptNm, COALESCE(P.OperationEmpNo, B.EmpNo) AS OperationEmpNo, E.EmpNm AS OperationEmpNm,
           COALESCE(P.ContractNo, B.ContractNo) AS ContractNo, COALESCE(P.Memo, B.Memo) AS Memo,
           P.RecManNo, R.EmpNm AS RecManNameField, P.DutyDeptNo, DD.DeptNm AS DutyDeptNm, P.DutyManNo, DM.EmpNm AS DutyManNm,
           P.HangMark, CASE WHEN P.HangMark = 1 THEN '挂起' ELSE '' END AS HangMarkStr, P.LEVEL,
           CASE WHEN V.BlStateMark = 1 THEN 3 WHEN V.BlStateMark = 0 THEN 2 ELSE 1 END AS BlState,
           CASE WHEN V.BlStateMark = 1 THEN '已核完' WHEN V.BlStateMark = 0 THEN '未核完' ELSE '未核销' END AS BlStateMarkField,
           V.FinishState, V.VerifyDt AS VerifyDtField, P.EnterTime
    FROM TCC010 P
    LEFT OUTER JOIN TAS030 K ON K.BlKindNo = P.BlKindNo
    LEFT OUTER JOIN TBC003 B ON B.BlKindNo = P.BlKindNo AND B.BlNo = P.BlNo
    LEFT OUTER JOIN TAF022 C ON C.ComNo = P.ComNo
    LEFT OUTER JOIN TAS021 MT ON MT.SQUAREMANTYPENO = P.SquareManTypeNo
    LEFT OUTER JOIN TAF071 W ON P.SquareManTypeNo = 'WLDW' AND W.CAUnitNo = P.SquareManNo
    LEFT OUTER JOIN TAF074 Y ON P.SquareManTypeNo = 'YG' AND Y.EmpNo = P.SquareManNo
    LEFT OUTER JOIN TAF022 G ON P.SquareManTypeNo = 'GS' AND G.ComNo = P.SquareManNo
    LEFT OUTER JOIN TAS025 T ON T.GathPayKindNo = P.GathPayTypeNo
    LEFT OUTER JOIN TAC008 OC ON P.GathPayTypeNo = '3' AND OC.GathPayTypeNo = P.OtherGathPayClsNo
    LEFT OUTER JOIN TAF066 D ON D.DeptNo = COALESCE(P.DeptNo, B.DeptNo)
    LEFT OUTER JOIN TAF074 E ON E.EmpNo = COALESCE(P.OperationEmpNo, B.EmpNo)
    LEFT OUTER JOIN TAF074 R ON R.EmpNo = P.RecManNo
    LEFT OUTER JOIN TAF066 DD ON DD.DeptNo = P.DutyDeptNo
    LEFT OUTER JOIN TAF074 DM ON DM.EmpNo = P.DutyManNo
    LEFT OUTER JOIN TCC009 V ON V.MoneyVerifyNo = P.MoneyVerifyNo

view VCC010_1  hand entries of current accounts as their list shows them
  ID                  int
  CANo                text(30)  "往来编号"
  BlKindNo            text(30)
  BlNo                text(30)
  ComNo               text(20)
  ComNm               text(100)
  SquareManTypeNo     text(10)
  SquareManTypeName   text(50)  "结算人类型"
  SquareManNo         text(20)
  SquareManName       text(500)
  DeptNo              text(20)
  DeptNm              text(100)
  OperationEmpNo      text(20)
  OperationEmpNm      text(50)
  OperationDt         datetime
  Orientation         int  "方向"
  Orientation2        text(4)  "方向"
  Sum                 decimal(19,4)
  NoVerifySum         decimal(19,4)  "未核销金额"
  GathPayTypeNo       text(20)
  GathPayTypeName     text(100)
  OtherGathPayClsNo   text(20)
  OtherGathPayClsName text(50)  "往来类别"
  Memo                text(500)
  ContractNo          text(50)
  RecManNo            text(20)
  RecManNm            text(50)  "录入人"
  MoneyVerifyNo       text(30)  "核销号"
  PayBN               text(40)
  AdjustBN            text(40)  "调整单号"
  BlState             int  "核销状态"
  as
    SELECT ID, CANo, BlKindNo, BlNo, ComNo, ComNm, SquareManTypeNo, SquareManTypeName, SquareManNo, SquareManName, DeptNo, DeptNm,
           OperationEmpNo, OperationEmpNm, OperationDt, Orientation, Orientation2, Sum, NoVerifySum, GathPayTypeNo, GathPayTypeName,
           OtherGathPayClsNo, OtherGathPayClsName, Memo, ContractNo, RecManNo, RecManNameField AS RecManNm, MoneyVerifyNo, PayBN,
           AdjustBN, BlState
    FROM VCC010
    WHERE BlKindNo = 'TCC010'

view VCC010_7  pool entries with their settlement party and the amounts of their bills, as the offsets between companies look at them
  BlNo                text(30)  "单据编号"
  BlKindNo            text(30)
  BlKindName          text(50)  "单据种类"
  ComNo               text(20)
  ComNm               text(500)  "公司"
  SquareManTypeNo     text(10)
  SquareManNo         text(20)
  SquareManName       text(500)  "关联公司"
  OperationDt         datetime  "业务日期"
  TxSum               decimal(19,4)  "含税金额"
  UnTxSum             decimal(19,4)  "未税金额"
  Tax                 decimal(19,4)  "税额"
  SquareSum           decimal(19,4)  "结算金额"
  as
    SELECT P.BlNo, P.BlKindNo, P.BlKindName, P.ComNo, P.ComNm, P.SquareManTypeNo, P.SquareManNo, P.SquareManName, P.OperationDt,
           COALESCE(S.TxSum, R.TxSum, P.Sum) AS TxSum, COALESCE(S.UnTxSum, R.UnTxSum, P.Sum) AS UnTxSum, COALESCE(S.Tax, R.Tax, 0) AS Tax,
           P.Sum AS SquareSum
    FROM VCC010 P
    LEFT OUTER JOIN VBC003 S ON S.BlKindNo = P.BlKindNo AND S.BlNo = P.BlNo
    LEFT OUTER JOIN VBC001 R ON R.BlKindNo = P.BlKindNo AND R.BlNo = P.BlNo
)";
}

} // namespace orvia::schema::account
