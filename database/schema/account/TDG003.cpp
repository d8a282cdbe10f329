#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The facilities, each a line of the registration bill that brought it in,
// with the counts of its use numbers: all, lent and stopped. Only the data
// server writes the counts.
const char* TDG003()
{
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
  as
    SELECT F.ID, F.EstablishmentNo, F.EstablishmentCode, F.EstablishmentName, F.EstablishmentKindNo, K.EstablishmentKindName,
           C.EstablishmentClsNo, C.EstablishmentClsName, '/' + K.EstablishmentKindName + COALESCE(C.NamePath, '/') AS ClsName,
           '/Kind' + F.EstablishmentKindNo + COALESCE(C.NoPath, '/') AS NoPath, F.StartState, K.IfStartUsedNo, F.TotalNum, F.UsedNum,
           F.StopUseNum, F.TotalNum - F.UsedNum - F.StopUseNum AS canUseNm, F.ListSn
    FROM TDG003 F
    INNER JOIN TDG001 K ON K.EstablishmentKindNo = F.EstablishmentKindNo
    LEFT OUTER JOIN TDG004 L ON L.EstablishmentNo = F.EstablishmentNo
    LEFT OUTER JOIN TDG002 C ON C.EstablishmentClsNo = L.EstablishmentClsNo
)";
}

} // namespace orvia::schema::account
