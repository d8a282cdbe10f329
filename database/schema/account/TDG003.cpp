/*
 * Returns the schema text of the facilities and of three views that differ in what one row stands
 * for. VDG003 has a row per facility and class, VDG003_1 a row per use number and class, and
 * VDG003_2 a row per facility. The class links come from TDG004, the use numbers from TDG005 and
 * the current loan from TDG006. The counts are stored in TDG003 and not worked out from TDG005, so
 * a change to a use number has to be followed by a change to the counts.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The facilities, each a line of the registration bill that brought it in,
// with the counts of its use numbers: all, lent and stopped. Only the data
// server writes the counts.
const char* TDG003()
{
    // The free count is TotalNum less UsedNum less StopUseNum: 10 in all, 4 lent and 1 stopped
    // leave 5. A use number must stand in only one of the last two counts, or it is subtracted
    // twice. In VDG003 a facility in two classes appears twice with the same counts, so adding
    // them up over the rows counts it double. A facility without a class keeps one row, and
    // COALESCE gives it the bare kind path, such as /Kind3/. ClsName allows 1101 characters: a
    // slash, 100 for the kind and 1000 for the class path.
    return R"(
table TDG003  facilities
  detail of TDG008
  ID                  identity
  BlKindNo            text(20)
  BlNo                text(20)  "单据号"
  EstablishmentKindNo text(20)  "设施种类"
  EstablishmentNo     text(20) key  "设施编号"
  EstablishmentCode   text(50)  "简称"
  EstablishmentName   text(100) "设施名称"
  StartState          bit default 1  "启用"
  TotalNum            int default 0  "使用号总数"
  UsedNum             int default 0  "已使用数"
  StopUseNum          int default 0  "停用数"
  ListSn              int       "序号"
  unique EstablishmentKindNo, EstablishmentName
  index BlNo

view VDG003  the facilities with their kind and classes, one row per class they stand in
  ID                  int
  EstablishmentNo     text(20)  "设施编号"
  EstablishmentCode   text(50)  "简称"
  EstablishmentName   text(100) "设施名称"
  EstablishmentKindNo text(20)  "设施种类"
  EstablishmentKindName text(100) "设施种类"
  EstablishmentClsNo  text(20)  "设施类别"
  EstablishmentClsName text(100) "设施类别"
  ClsName             text(1101) "类别路径"
  NoPath              text(600)
  StartState          bit       "启用"
  IfStartUsedNo       bit       "包含使用号"
  TotalNum            int       "使用号总数"
  UsedNum             int       "已使用数"
  StopUseNum          int       "停用数"
  canUseNm            int       "可用数"
  ListSn              int       "序号"
  NameCode            text(160) "设施名称"
  as
    SELECT F.ID, F.EstablishmentNo, F.EstablishmentCode, F.EstablishmentName, F.EstablishmentKindNo, K.EstablishmentKindName,
           C.EstablishmentClsNo, C.EstablishmentClsName, '/' + K.EstablishmentKindName + COALESCE(C.NamePath, '/') AS ClsName,
           '/Kind' + F.EstablishmentKindNo + COALESCE(C.NoPath, '/') AS NoPath, F.StartState, K.IfStartUsedNo, F.TotalNum, F.UsedNum,
           F.StopUseNum, F.TotalNum - F.UsedNum - F.StopUseNum AS canUseNm, F.ListSn,
           CASE WHEN COALESCE(F.EstablishmentCode, '') <> '' THEN F.EstablishmentName + '（' + F.EstablishmentCode + '）' ELSE F.EstablishmentName END AS NameCode
    FROM TDG003 F
    INNER JOIN TDG001 K ON K.EstablishmentKindNo = F.EstablishmentKindNo
    LEFT OUTER JOIN TDG004 L ON L.EstablishmentNo = F.EstablishmentNo
    LEFT OUTER JOIN TDG002 C ON C.EstablishmentClsNo = L.EstablishmentClsNo

view VDG003_1  the facilities with each use number and its current use, one row per class they stand in
  ID                  int
  EstablishmentNo     text(20)  "设施编号"
  EstablishmentCode   text(50)  "简称"
  EstablishmentName   text(100) "设施名称"
  EstablishmentKindNo text(20)  "设施种类"
  EstablishmentKindName text(100) "设施种类"
  EstablishmentClsNo  text(20)  "设施类别"
  EstablishmentClsName text(100) "设施类别"
  ClsName             text(1101) "类别路径"
  NamePath            text(1101) "类别路径"
  NoPath              text(600)
  StartState          bit       "启用"
  IfStartUsedNo       bit       "包含使用号"
  UsedNoNo            text(20)  "使用号编号"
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
  Memo                text(1000) "备注"
  ListSn              int       "序号"
  NameCode            text(160) "设施名称"
  as
    SELECT F.ID, F.EstablishmentNo, F.EstablishmentCode, F.EstablishmentName, F.EstablishmentKindNo, K.EstablishmentKindName,
           C.EstablishmentClsNo, C.EstablishmentClsName, '/' + K.EstablishmentKindName + COALESCE(C.NamePath, '/') AS ClsName,
           '/' + K.EstablishmentKindName + COALESCE(C.NamePath, '/') AS NamePath, '/Kind' + F.EstablishmentKindNo + COALESCE(C.NoPath, '/') AS NoPath,
           F.StartState, K.IfStartUsedNo, U.UsedNoNo, U.UsedStateNo, CASE WHEN U.UsedStateNo = 1 THEN '在用' ELSE '空闲' END AS UsedStateNm,
           R.UsedManNo, E.EmpNm, E.GH, R.StartDtTime, R.EndDtTime, B.RegManNo, G.EmpNm AS RegManNm, B.RegDt, B.Memo, F.ListSn,
           CASE WHEN COALESCE(F.EstablishmentCode, '') <> '' THEN F.EstablishmentName + '（' + F.EstablishmentCode + '）' ELSE F.EstablishmentName END AS NameCode
    FROM TDG003 F
    INNER JOIN TDG001 K ON K.EstablishmentKindNo = F.EstablishmentKindNo
    INNER JOIN TDG005 U ON U.EstablishmentNo = F.EstablishmentNo
    LEFT OUTER JOIN TDG004 L ON L.EstablishmentNo = F.EstablishmentNo
    LEFT OUTER JOIN TDG002 C ON C.EstablishmentClsNo = L.EstablishmentClsNo
    LEFT OUTER JOIN TDG006 R ON R.UsedNoNo = U.UsedNoNo AND R.UsedState = 1
    LEFT OUTER JOIN TDG007 B ON B.BlNo = R.BlNo
    LEFT OUTER JOIN TAF074 E ON E.EmpNo = R.UsedManNo
    LEFT OUTER JOIN TAF074 G ON G.EmpNo = B.RegManNo
view VDG003_2  the facilities of the registration bills, one row each, with the class path they stand under and their free count
  ID                  int
  BlNo                text(20)  "单据号"
  EstablishmentNo     text(20)  "设施编号"
  EstablishmentCode   text(50)  "简称"
  EstablishmentName   text(100) "设施名称"
  EstablishmentKindNo text(20)  "设施种类"
  EstablishmentKindName text(100) "设施种类"
  ClsName             text(1101) "类别路径"
  StartState          bit       "启用"
  IfStartUsedNo       bit       "包含使用号"
  TotalNum            int       "使用号总数"
  UsedNum             int       "已使用数"
  StopUseNum          int       "停用数"
  CanUseNm            int       "可用数"
  ListSn              int       "序号"
  as
    SELECT F.ID, F.BlNo, F.EstablishmentNo, F.EstablishmentCode, F.EstablishmentName, F.EstablishmentKindNo, K.EstablishmentKindName,
           '/' + K.EstablishmentKindName + COALESCE((SELECT MIN(C.NamePath) FROM TDG004 L INNER JOIN TDG002 C
                                                     ON C.EstablishmentClsNo = L.EstablishmentClsNo WHERE L.EstablishmentNo = F.EstablishmentNo), '/') AS ClsName,
           F.StartState, K.IfStartUsedNo, F.TotalNum, F.UsedNum, F.StopUseNum, F.TotalNum - F.UsedNum - F.StopUseNum AS CanUseNm, F.ListSn
    FROM TDG003 F
    INNER JOIN TDG001 K ON K.EstablishmentKindNo = F.EstablishmentKindNo
)";
}

} // namespace orvia::schema::account
