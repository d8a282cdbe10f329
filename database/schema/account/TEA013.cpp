/*
 * Supplies the schema text for serial-number rules and a view that adds product and employee
 * names. The view returns rules in use and replaced ones alike, so a reader who wants the current
 * rule must filter on StopUseState = 1.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The serial-number rules of the products managed by serial number: one rule
// in use per product, replaced rules kept as history.
const char* TEA013()
{
    // Despite its name, StopUseState = 1 marks the rule in use. When a rule is replaced, the old
    // row must leave state 1 before the new one goes in with it, or the filtered unique rule
    // refuses the second row. ID is a plain key, not an identity.
    return R"(
table TEA013  serial-number rules of the products
  ID                  int key
  ListPrefix          text(20)                      "前缀"
  PrdWithinNo         text(20)                      "商品"
  PrdSnDigit          int                           "流水号位数"
  StartSn             int default 1                 "起始流水号"
  NowMostSn           text(50) default '0'          "当前流水号"
  ChangeTime          datetime                      "变更时间"
  ChangeManNo         text(20)                      "变更人"
  StopUseState        bit default 1                 "使用状态"
  unique PrdWithinNo where StopUseState = 1

view VEA013  the serial-number rules with their products and who changed them
  ID                  int
  ListPrefix          text(20)
  PrdWithinNo         text(20)
  PrdNm               text(500)                     "商品名称"
  PrdSnDigit          int
  StartSn             int
  NowMostSn           text(50)
  ChangeTime          datetime
  ChangeManNo         text(20)
  ChangeManNm         text(50)                      "变更人"
  StopUseState        bit
  as
    SELECT R.ID, R.ListPrefix, R.PrdWithinNo, P.PrdNm, R.PrdSnDigit, R.StartSn, R.NowMostSn, R.ChangeTime, R.ChangeManNo, E.EmpNm AS ChangeManNm,
           R.StopUseState
    FROM TEA013 R
    LEFT OUTER JOIN TAF068 P ON P.PrdWithinNo = R.PrdWithinNo
    LEFT OUTER JOIN TAF074 E ON E.EmpNo = R.ChangeManNo
)";
}

} // namespace orvia::schema::account
