/*
 * Describes the tree of asset types, a plain view of it, and a second view that adds the parent's
 * name and two figures per type. Those figures are worked out on each read from the asset rows of
 * TCD004 and their units in TCD009, tied to a type through TAD040.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The asset types: one tree by ParentTypeNo, each row with the paths of
// numbers and names from the top down to itself ("/12/15/"). Asset and
// equipment codes hang on leaf types only.
const char* TAC042()
{
    // The closing slash in NoPath matters for prefix searches: "/12/" finds "/12/15/" but not
    // "/120/". In VAC042_01 both figures cover codes set directly on the type, not those of types
    // below it. BankrollNUM counts units, while BankrollPrimalValue adds each TCD004 row once and
    // leaves TCD009 out, since joining it would repeat the value per unit: a row of 900 with 3
    // units gives 3 and 900, not 2700. With no rows the count is 0 but the sum is null.
    return R"(
table TAC042  asset types
  ID                  identity
  BankrollTypeNo      text(20) key
  BankrollTypeName    text(50)  "类型名称"
  BankrollTypeCode    text(20)  "类型助记码"
  ParentTypeNo        text(20)  "上级类型"
  NoPath              text(400)
  NamePath            text(1000)
  Sn                  int       "序号"
  StopUseState        bit default 1
  ParalAcctSubjectNo  text(20)  "对应科目"
  unique BankrollTypeName
  unique BankrollTypeCode
  index NoPath

view VAC042  asset types with their paths
  ID                  int
  BankrollTypeNo      text(20)
  BankrollTypeName    text(50)
  BankrollTypeCode    text(20)
  ParentTypeNo        text(20)
  NoPath              text(400)
  NamePath            text(1000)
  Sn                  int
  StopUseState        bit
  as
    SELECT ID, BankrollTypeNo, BankrollTypeName, BankrollTypeCode, ParentTypeNo, NoPath, NamePath, Sn, StopUseState FROM TAC042

view VAC042_01  asset types with their parent and the units of their codes
  ID                  int
  BankrollTypeNo      text(20)  "类型编码"
  BankrollTypeName    text(50)  "类型名称"
  BankrollTypeCode    text(20)  "类型助记码"
  ParentTypeNo        text(20)  "上级类型"
  ParentTypeName      text(50)  "上级类型名称"
  NoPath              text(400)
  NamePath            text(1000)
  Sn                  int       "序号"
  StopUseState        bit       "启用"
  ParalAcctSubjectNo  text(20)  "对应科目"
  BankrollNUM         int       "资产数量"
  BankrollPrimalValue money     "资产原值"
  as
    SELECT T.ID, T.BankrollTypeNo, T.BankrollTypeName, T.BankrollTypeCode, T.ParentTypeNo, P.BankrollTypeName AS ParentTypeName,
           T.NoPath, T.NamePath, T.Sn, T.StopUseState, T.ParalAcctSubjectNo,
           (SELECT COUNT(*) FROM TCD009 U INNER JOIN TCD004 R ON R.BlNo = U.BankrollBlNo AND R.RowMark = U.BankrollRowMark
              INNER JOIN TAD040 A ON A.EquipmentNo = R.BankrollNo WHERE A.BankrollTypeNo = T.BankrollTypeNo) AS BankrollNUM,
           (SELECT SUM(R.PrimalValue) FROM TCD004 R INNER JOIN TAD040 A ON A.EquipmentNo = R.BankrollNo
              WHERE A.BankrollTypeNo = T.BankrollTypeNo) AS BankrollPrimalValue
    FROM TAC042 T LEFT OUTER JOIN TAC042 P ON P.BankrollTypeNo = T.ParentTypeNo
)";
}

} // namespace orvia::schema::account
