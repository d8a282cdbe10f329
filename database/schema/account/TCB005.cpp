/*
 * Describes the header table of the current-account adjustments and a view that adds names to its
 * codes. The table holds the entry being adjusted, the bill it came from and the party, type and
 * amount on the header; the parts it is divided into are rows of TCB006 that repeat its
 * AdjustBlNo. The view reads the header alone, so a reader who needs the parts fetches them
 * separately by that number.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The current-account adjustments: each re-states one open entry (CANo, of
// the bill OriginBlTypeNo / OriginBlNo) in parts (TCB006), each part with
// its own party and type; confirmed, the parts become entries of their own.
const char* TCB005()
{
    // The view finds the party in VAF120 by type and number together, because the same number may
    // belong to parties of different types; joining by number alone could double the row or show a
    // wrong name. TAF074 is joined as E for the employee and as R for the maker of the bill.
    // OriginBlKindName names the kind of the source bill, taken from OriginBlTypeNo, not the
    // adjustment's own BlKindNo. The outer joins keep an adjustment listed when a code has no
    // match. Neither index is unique, so one entry or source bill can have several adjustments.
    return R"(
table TCB005  current-account adjustments
  owner 3609
  ID                  identity
  AdjustBlNo          text(30) key  "调账单号"
  BlKindNo            text(30)
  OriginBlTypeNo      text(30)  "源单据类型"
  OriginBlNo          text(30)  "源单据号"
  ComNo               text(20)
  AdjustDt            datetime
  AdjustSum           money
  BlProcStateNo       text(20)
  Memo                text(500)
  CANo                text(30)  "被调账往来编号"
  GathPayTypeNo       text(20)
  OtherGathPayClsNo   text(20)
  DeptNo              text(20)
  EmpNo               text(20)
  RecManNo            text(20)
  RecDt               datetime  "制单日期"
  SquareDt            datetime  "业务日期"
  SquareManTypeNo     text(10)
  SquareManNo         text(20)
  SquareSum           decimal(19,4)  "金额"
  BlActStateNo        text(20)
  index OriginBlTypeNo, OriginBlNo
  index CANo

view VCB005  current-account adjustments with the names of their company, party, type and states
  ID                  int
  AdjustBlNo          text(30)  "调账单号"
  BlKindNo            text(30)
  OriginBlTypeNo      text(30)  "源单据类型"
  OriginBlKindName    text(100)  "源单据类型"
  OriginBlNo          text(30)  "源单据号"
  CANo                text(30)  "被调账往来编号"
  ComNo               text(20)
  ComNm               text(100)
  DeptNo              text(20)
  DeptNm              text(100)
  EmpNo               text(20)
  EmpNm               text(50)
  SquareManTypeNo     text(10)
  SquareManTypeName   text(50)  "结算人类型"
  SquareManNo         text(20)
  SquareManName       text(500)
  GathPayTypeNo       text(20)
  GathPayTypeName     text(100)
  OtherGathPayClsNo   text(20)
  SquareDt            datetime  "业务日期"
  SquareSum           decimal(19,4)  "金额"
  RecManNo            text(20)
  RecEmpNm            text(50)  "制单人"
  RecDt               datetime  "制单日期"
  BlProcStateNo       text(20)
  BlProcStateName     text(50)  "过程状态"
  BlActStateNo        text(20)
  Memo                text(500)
  as
    SELECT A.ID, A.AdjustBlNo, A.BlKindNo, A.OriginBlTypeNo, K.BlKindName AS OriginBlKindName, A.OriginBlNo, A.CANo, A.ComNo, C.ComNm,
           A.DeptNo, D.DeptNm, A.EmpNo, E.EmpNm, A.SquareManTypeNo, MT.SQUAREMANTYPENAME AS SquareManTypeName, A.SquareManNo,
           P.SquareManName, A.GathPayTypeNo, T.GathPayKindName AS GathPayTypeName, A.OtherGathPayClsNo, A.SquareDt, A.SquareSum,
           A.RecManNo, R.EmpNm AS RecEmpNm, A.RecDt, A.BlProcStateNo, S.BlProcStateName, A.BlActStateNo, A.Memo
    FROM TCB005 A
    LEFT OUTER JOIN TAS030 K ON K.BlKindNo = A.OriginBlTypeNo
    LEFT OUTER JOIN TAF022 C ON C.ComNo = A.ComNo
    LEFT OUTER JOIN TAF066 D ON D.DeptNo = A.DeptNo
    LEFT OUTER JOIN TAF074 E ON E.EmpNo = A.EmpNo
    LEFT OUTER JOIN TAS021 MT ON MT.SQUAREMANTYPENO = A.SquareManTypeNo
    LEFT OUTER JOIN VAF120 P ON P.SquareManTypeNo = A.SquareManTypeNo AND P.SquareManNo = A.SquareManNo
    LEFT OUTER JOIN TAS025 T ON T.GathPayKindNo = A.GathPayTypeNo
    LEFT OUTER JOIN TAF074 R ON R.EmpNo = A.RecManNo
    LEFT OUTER JOIN TAS032 S ON S.BlProcStateNo = A.BlProcStateNo
)";
}

} // namespace orvia::schema::account
