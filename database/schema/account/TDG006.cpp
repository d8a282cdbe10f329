/*
 * Supplies the schema text for the rows that lend use numbers out, plus two views that read them
 * from opposite ends. VDG006 starts from the use rows and looks up number, facility, kind and
 * people, so it shows history. VDG006_ALL starts from the use numbers in TDG005 and attaches the
 * open use row, so it also shows numbers that are free. The two meet in UsedState = 1, which the
 * filtered unique rule and the second view both test. The function returns a string literal, which
 * lives as long as the program and is not to be freed.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The use rows of the use bills, a row per employee and use number, in use
// until it is returned; one use number is in use under one row at most.
const char* TDG006()
{
    // In VDG006 a use row needs its bill in TDG007 to appear, while a missing number, facility,
    // kind or employee just leaves nulls. A UsedState other than 1, null included, reads as 使用完.
    // Name fits text(201) as 100 + 1 + 100 characters: facility Hall with number A1 gives Hall/A1,
    // and a null number name gives Hall/ because COALESCE keeps the null from wiping out the whole
    // text. NamePath takes the lowest path text among the facility's classes, so kind Room without
    // a class gives /Room/.
    return R"(
table TDG006  use rows of the use bills
  detail of TDG007
  ID                  identity
  BlNo                text(20)  "单据号"
  BlKindNo            text(20)
  UsedManNo           text(20)  "使用人"
  UsedNoNo            text(20)  "使用号"
  UsedState           int default 1  "使用状态"
  StartDtTime         datetime  "借出日期"
  EndDtTime           datetime  "还入日期"
  unique UsedNoNo where UsedState = 1
  index BlNo

view VDG006  the use rows with their bill, use number, facility, kind and employee
  ID                  int
  BlNo                text(20)  "单据号"
  BlKindNo            text(20)
  UsedNoNo            text(20)  "使用号编号"
  UsedNoName          text(100) "使用号"
  UsedState           int       "使用状态"
  UsedStateNm         text(6)   "使用状态"
  StartState          bit       "启用"
  UsedManNo           text(20)  "使用人"
  EmpNm               text(50)  "使用人"
  GH                  text(20)  "工号"
  StartDtTime         datetime  "借出日期"
  EndDtTime           datetime  "还入日期"
  RegManNo            text(20)  "登记人"
  RegManNm            text(50)  "登记人"
  RegDt               datetime  "登记日期"
  Memo                text(1000) "备注"
  EstablishmentNo     text(20)  "设施编号"
  EstablishmentName   text(100) "设施名称"
  EstablishmentKindNo text(20)  "设施种类"
  EstablishmentKindName text(100) "设施种类"
  NamePath            text(1101) "类别路径"
  Name                text(201) "设施/使用号"
  IfStartUsedNo       bit       "包含使用号"
  as
    SELECT R.ID, R.BlNo, R.BlKindNo, R.UsedNoNo, U.UsedNoName, R.UsedState,
           CASE WHEN R.UsedState = 1 THEN '使用中' ELSE '使用完' END AS UsedStateNm, U.StartState, R.UsedManNo, E.EmpNm, E.GH,
           R.StartDtTime, R.EndDtTime, B.RegManNo, G.EmpNm AS RegManNm, B.RegDt, B.Memo, F.EstablishmentNo, F.EstablishmentName,
           F.EstablishmentKindNo, K.EstablishmentKindName,
           '/' + K.EstablishmentKindName + COALESCE((SELECT MIN(C.NamePath) FROM TDG004 L INNER JOIN TDG002 C
                                                     ON C.EstablishmentClsNo = L.EstablishmentClsNo WHERE L.EstablishmentNo = F.EstablishmentNo), '/') AS NamePath,
           CASE WHEN K.IfStartUsedNo = 1 THEN F.EstablishmentName + '/' + COALESCE(U.UsedNoName, '') ELSE F.EstablishmentName END AS Name,
           K.IfStartUsedNo
    FROM TDG006 R
    INNER JOIN TDG007 B ON B.BlNo = R.BlNo
    LEFT OUTER JOIN TDG005 U ON U.UsedNoNo = R.UsedNoNo
    LEFT OUTER JOIN TDG003 F ON F.EstablishmentNo = U.EstablishmentNo
    LEFT OUTER JOIN TDG001 K ON K.EstablishmentKindNo = F.EstablishmentKindNo
    LEFT OUTER JOIN TAF074 E ON E.EmpNo = R.UsedManNo
    LEFT OUTER JOIN TAF074 G ON G.EmpNo = B.RegManNo

view VDG006_ALL  every use number with its facility, its place in the kind and class tree, and its current use
  ID                  int
  UsedNoNo            text(20)  "使用号编号"
  UsedNoName          text(100) "使用号"
  Name                text(201) "设施/使用号"
  EstablishmentNo     text(20)  "设施编号"
  EstablishmentName   text(100) "设施名称"
  EstablishmentKindNo text(20)  "设施种类"
  EstablishmentStartState bit   "设施启用"
  StartState          bit       "启用"
  UsedStateNo         int       "使用状态"
  UsedStateNm         text(6)   "使用状态"
  UsedManNo           text(20)  "使用人"
  EmpNm               text(50)  "使用人"
  GH                  text(20)  "工号"
  StartDtTime         datetime  "借出日期"
  EndDtTime           datetime  "还入日期"
  BlNo                text(20)  "单据号"
  NamePath            text(1101) "类别路径"
  NoPath              text(600)
  ClsNo               text(30)
  ListSn              int       "序号"
  IfStartUsedNo       bit       "包含使用号"
  as
    SELECT U.ID, U.UsedNoNo, U.UsedNoName,
           CASE WHEN K.IfStartUsedNo = 1 THEN F.EstablishmentName + '/' + COALESCE(U.UsedNoName, '') ELSE F.EstablishmentName END AS Name,
           F.EstablishmentNo, F.EstablishmentName, F.EstablishmentKindNo, F.StartState AS EstablishmentStartState, U.StartState,
           U.UsedStateNo, CASE WHEN U.UsedStateNo = 0 THEN '空闲' ELSE '使用中' END AS UsedStateNm, R.UsedManNo, E.EmpNm, E.GH,
           R.StartDtTime, R.EndDtTime, R.BlNo, '/' + K.EstablishmentKindName + COALESCE(C.NamePath, '/') AS NamePath,
           '/Kind' + F.EstablishmentKindNo + COALESCE(C.NoPath, '/') AS NoPath,
           COALESCE(C.EstablishmentClsNo, 'Kind' + F.EstablishmentKindNo) AS ClsNo, U.ListSn, K.IfStartUsedNo
    FROM TDG005 U
    INNER JOIN TDG003 F ON F.EstablishmentNo = U.EstablishmentNo
    INNER JOIN TDG001 K ON K.EstablishmentKindNo = F.EstablishmentKindNo
    LEFT OUTER JOIN TDG002 C ON C.EstablishmentClsNo = (SELECT MIN(L.EstablishmentClsNo) FROM TDG004 L WHERE L.EstablishmentNo = F.EstablishmentNo)
    LEFT OUTER JOIN TDG006 R ON R.UsedNoNo = U.UsedNoNo AND R.UsedState = 1
    LEFT OUTER JOIN TAF074 E ON E.EmpNo = R.UsedManNo
)";
}

} // namespace orvia::schema::account
