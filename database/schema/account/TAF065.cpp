/*
 * Describes the product series and two views that look up what stands above them. A series stores
 * just its category number; the category row in TAF075 then leads to the brand in TAF064 and to
 * the class in TAF067.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// Brand and class are not stored on the series, so moving a series to another category changes its
// BrdNo, ClsNo and NoPath in both views without a further write. The index on BrdClsNo serves the
// way back, from a category to its series.
const char* TAF065()
{
    // The order of the joins matters, as B and K are matched through columns of C. If BrdClsNo
    // finds no category, the series still appears, but its category, brand and class columns are
    // NULL together; if just the brand is missing, the class is still filled. The two views share
    // these joins and should change together; VAF065_01 adds BrdClsCode and has its own column
    // order.
    return R"(
table TAF065  product series: each in one category
  PrdCatenaNo         text(20) key
  PrdCatenaCode       text(20)
  PrdCatenaName       text(100)
  BrdClsNo            text(20)
  ListSn              int
  StopUseState        bit default 1
  index BrdClsNo

view VAF065  the product series with their category, brand and class
  PrdCatenaNo         text(20)
  PrdCatenaCode       text(20)
  PrdCatenaName       text(100)
  BrdClsNo            text(20)
  BrdClsName          text(100)
  BrdNo               text(20)
  PrdBrdNm            text(100)
  ClsNo               text(20)
  ClsName             text(100)
  NoPath              text(500)
  ListSn              int
  StopUseState        bit
  as
    SELECT S.PrdCatenaNo, S.PrdCatenaCode, S.PrdCatenaName, S.BrdClsNo, C.BrdClsName, C.BrdNo, B.PrdBrdNm,
           C.ClsNo, K.ClsName, K.NoPath, S.ListSn, S.StopUseState
    FROM TAF065 S
    LEFT OUTER JOIN TAF075 C ON C.BrdClsNo = S.BrdClsNo
    LEFT OUTER JOIN TAF064 B ON B.PrdBrdNo = C.BrdNo
    LEFT OUTER JOIN TAF067 K ON K.ClsNo = C.ClsNo

view VAF065_01  every series column with its category's name and code, brand and class
  PrdCatenaNo         text(20)
  PrdCatenaCode       text(20)
  PrdCatenaName       text(100)
  BrdClsNo            text(20)
  ListSn              int
  StopUseState        bit
  BrdClsName          text(100)
  BrdClsCode          text(40)
  BrdNo               text(20)
  PrdBrdNm            text(100)
  ClsNo               text(20)
  ClsName             text(100)
  NoPath              text(500)
  as
    SELECT S.PrdCatenaNo, S.PrdCatenaCode, S.PrdCatenaName, S.BrdClsNo, S.ListSn, S.StopUseState, C.BrdClsName,
           C.BrdClsCode, C.BrdNo, B.PrdBrdNm, C.ClsNo, K.ClsName, K.NoPath
    FROM TAF065 S
    LEFT OUTER JOIN TAF075 C ON C.BrdClsNo = S.BrdClsNo
    LEFT OUTER JOIN TAF064 B ON B.PrdBrdNo = C.BrdNo
    LEFT OUTER JOIN TAF067 K ON K.ClsNo = C.ClsNo
)";
}

} // namespace orvia::schema::account
