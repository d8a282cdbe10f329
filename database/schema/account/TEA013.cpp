#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The serial-number rules of the products managed by serial number: one rule
// in use per product, replaced rules kept as history.
const char* TEA013()
{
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
)";
}

} // namespace orvia::schema::account
