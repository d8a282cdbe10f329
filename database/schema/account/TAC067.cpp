#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The change types of the bills that change registered assets, each of one
// bill kind (those VAC067_01 lists). The disposals keep a settlement party
// and amount only under a type with the settlement mark.
const char* TAC067()
{
    return R"(
table TAC067  asset change types
  owner 3816
  ID                  identity
  ChangeTypeNo        text(20)  "变动类型编号"
  ChangeTypeCode      text(20)  "变动类型助记码"
  ChangeTypeName      text(50)  "变动类型名称"
  SquareMark          bit default 0 "结算标识"
  BlKindNo            text(50)  "单据种类"
  unique ChangeTypeNo
  unique ChangeTypeCode
  unique ChangeTypeName

view VAC067  asset change types with the names of their mark and kind
  ID                  int
  ChangeTypeNo        text(20)  "变动类型编号"
  ChangeTypeCode      text(20)  "变动类型助记码"
  ChangeTypeName      text(50)  "变动类型名称"
  SquareMark          bit       "结算标识"
  SquareMarkNm        text(10)  "结算标识"
  BlKindNo            text(50)  "单据种类"
  BlKindNm            text(50)  "单据种类"
  as
    SELECT T.ID, T.ChangeTypeNo, T.ChangeTypeCode, T.ChangeTypeName, T.SquareMark,
           CASE WHEN T.SquareMark = 1 THEN '结算' ELSE '不结算' END AS SquareMarkNm, T.BlKindNo, K.BlKindName AS BlKindNm
    FROM TAC067 T
    LEFT OUTER JOIN TAS030 K ON K.BlKindNo = T.BlKindNo

view VAC067_01  the bill kinds change types belong to
  ID                  text(20)  "单据种类"
  Name                text(50)  "单据种类"
  Sn                  int
  as
    SELECT K.BlKindNo AS ID, K.BlKindName AS Name,
           CASE K.BlKindNo WHEN 'TCD010' THEN 1 WHEN 'TCD012' THEN 2 WHEN 'TCD016' THEN 3 WHEN 'TCD014' THEN 4 ELSE 5 END AS Sn
    FROM TAS030 K
    WHERE K.BlKindNo IN ('TCD010', 'TCD012', 'TCD016', 'TCD014', 'TCD014_1')
)";
}

} // namespace orvia::schema::account
