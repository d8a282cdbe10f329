/*
 * Returns the declaration of the category table, where a category ties one brand to one product
 * class, and of a view that adds the names and codes of both.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAF075()
{
    // The pair of BrdNo and ClsNo is unique, so a brand can stand in many classes but once in
    // each, and names are unique across all brands. NoPath comes from the class, so the view
    // follows a class whose path changes. A category whose brand or class is not found stays
    // listed with NULL names.
    return R"(
table TAF075  categories: a brand in a last-level product class
  writer 1528/203 an edit in the list of last-level classes renames the class's categories
  BrdClsNo            text(20) key
  BrdClsCode          text(40)
  BrdClsName          text(200)
  BrdNo               text(20)
  ClsNo               text(20)
  PlanMark            bit default 0
  ListSn              int
  StopUseState        bit default 1
  unique BrdNo, ClsNo
  unique BrdClsName
  index ClsNo

view VAF075  the categories with their brand and class
  BrdClsNo            text(20)
  BrdClsCode          text(40)
  BrdClsName          text(200)
  BrdNo               text(20)
  PrdBrdNm            text(100)
  PrdBrdCode          text(20)
  ClsNo               text(20)
  ClsName             text(100)
  ClsCd               text(20)
  NoPath              text(500)
  PlanMark            bit
  ListSn              int
  StopUseState        bit
  as
    SELECT C.BrdClsNo, C.BrdClsCode, C.BrdClsName, C.BrdNo, B.PrdBrdNm, B.PrdBrdCode, C.ClsNo, K.ClsName, K.ClsCd,
           K.NoPath, C.PlanMark, C.ListSn, C.StopUseState
    FROM TAF075 C
    LEFT OUTER JOIN TAF064 B ON B.PrdBrdNo = C.BrdNo
    LEFT OUTER JOIN TAF067 K ON K.ClsNo = C.ClsNo
)";
}

} // namespace orvia::schema::account
