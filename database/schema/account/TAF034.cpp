#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The grades of an opportunity's progress: how far the project and the sales
// talks have come, and how sure the deal is (with its percentage). Each grade
// has its own level, one per level.
const char* TAF034()
{
    return R"(
table TAF034  grades of project progress
  ID                  identity
  ProjRateNo          text(20) key  "项目进度编码"
  ProjRateName        text(50)  "项目进度名称"
  StopUseState        bit default 1
  ListSn              int
  Level               int
  Memo                text(500)
  unique Level
)";
}

const char* TAF035()
{
    return R"(
table TAF035  grades of sales progress
  ID                  identity
  SaleRateNo          text(20) key  "销售进度编码"
  SaleRateName        text(50)  "销售进度名称"
  StopUseState        bit default 1
  ListSn              int
  Level               int
  Memo                text(500)
  unique Level
)";
}

const char* TAF036()
{
    return R"(
table TAF036  grades of deal certainty
  ID                  identity
  HoldRateNo          text(20) key  "成交把握度编码"
  RateScale           float  "把握度比例"
  RateName            text(50)  "把握度名称"
  StopUseState        bit default 1
  ListSn              int
  Level               int
  Memo                text(500)
  unique Level
)";
}

} // namespace orvia::schema::account
