/*
 * Returns the schema text of the use numbers and of two views on them. VDG005 adds the facility,
 * its kind and the current loan with its bill, while VDG005_all reads the table alone. Whether a
 * number is in use comes from its own UsedStateNo, but the user and dates come from the loan row
 * in TDG006 with UsedState 1, so both must change together.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The use numbers of facilities: the places that are each lent to one
// employee at a time. Only the data server writes their use state.
const char* TDG005()
{
    // UsedStateNo has to stay 0 or 1: VDG005 tests for 1 and VDG005_all for 0, so another value
    // would read as idle in one and in use in the other. VDG006ID is the ID of the current loan
    // and NULL for an idle number. VDG005 gives one row per number as long as at most one of its
    // loans has UsedState 1. Names are unique within a facility, but several numbers may have an
    // empty one.
    return R"(
table TDG005  use numbers of facilities
  owner 20204
  ID                  identity
  EstablishmentNo     text(20)  "设施编号"
  UsedNoNo            text(20) key  "使用号编号"
  UsedNoName          text(100) "使用号"
  StartState          bit default 1  "启用"
  ListSn              int       "序号"
  UsedStateNo         int default 0  "使用状态"
  unique EstablishmentNo, UsedNoName where UsedNoName <> ''
  index EstablishmentNo

view VDG005  the use numbers with their facility, kind and current use
  ID                  int
  UsedNoNo            text(20)  "使用号编号"
  UsedNoName          text(100) "使用号"
  EstablishmentNo     text(20)  "设施编号"
  EstablishmentName   text(100) "设施名称"
  EstablishmentKindNo text(20)  "设施种类"
  EstablishmentKindName text(100) "设施种类"
  StartState          bit       "启用"
  ListSn              int       "序号"
  UsedStateNo         int       "使用状态"
  UsedStateNm         text(6)   "使用状态"
  UsedManNo           text(20)  "使用人"
  EmpNm               text(50)  "使用人"
  GH                  text(20)  "工号"
  StartDtTime         datetime  "借出日期"
  EndDtTime           datetime  "还入日期"
  RegManNo            text(20)  "登记人"
  RegManNm            text(50)  "登记人"
  RegDt               datetime  "登记日期"
  Memo                text(4000) "备注"
  VDG006ID            int
  as
    SELECT U.ID, U.UsedNoNo, U.UsedNoName, F.EstablishmentNo, F.EstablishmentName, F.EstablishmentKindNo, K.EstablishmentKindName, U.StartState,
           U.ListSn, U.UsedStateNo, CASE WHEN U.UsedStateNo = 1 THEN '在用' ELSE '空闲' END AS UsedStateNm, R.UsedManNo, E.EmpNm, E.GH,
           R.StartDtTime, R.EndDtTime, B.RegManNo, G.EmpNm AS RegManNm, B.RegDt, B.Memo, R.ID AS VDG006ID
    FROM TDG005 U
    INNER JOIN TDG003 F ON F.EstablishmentNo = U.EstablishmentNo
    INNER JOIN TDG001 K ON K.EstablishmentKindNo = F.EstablishmentKindNo
    LEFT OUTER JOIN TDG006 R ON R.UsedNoNo = U.UsedNoNo AND R.UsedState = 1
    LEFT OUTER JOIN TDG007 B ON B.BlNo = R.BlNo
    LEFT OUTER JOIN TAF074 E ON E.EmpNo = R.UsedManNo
    LEFT OUTER JOIN TAF074 G ON G.EmpNo = B.RegManNo
view VDG005_all  every use number of every facility with its state, for the registration bill's lines
  ID                  int
  UsedNoNo            text(20)  "使用号编号"
  UsedNoName          text(100) "使用号"
  EstablishmentNo     text(20)  "设施编号"
  StartState          bit       "启用"
  ListSn              int       "序号"
  UsedStateNo         int       "使用状态"
  UsedStateNm         text(6)   "使用状态"
  as
    SELECT U.ID, U.UsedNoNo, U.UsedNoName, U.EstablishmentNo, U.StartState, U.ListSn, U.UsedStateNo,
           CASE WHEN U.UsedStateNo = 0 THEN '空闲' ELSE '使用中' END AS UsedStateNm
    FROM TDG005 U
)";
}

} // namespace orvia::schema::account
