#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The apportioned costs per unit of the home-made products, per company and
// month (YearMonth the month's first day): non-quota material and
// manufacturing overhead. A month without a row of a product takes the
// latest earlier month's rates.
const char* TEC013()
{
    return R"(
table TEC013  apportioned costs per unit of the home-made products per month
  ID                  identity
  ComNo               text(20)                      "公司"
  YearMonth           datetime                      "年月"
  PrdWithinNo         text(20)                      "产品"
  ProduceCostApport   decimal(19,4)                 "非定额材料分摊成本"
  ProduceChargeApport decimal(19,4)                 "制造费用分摊成本"
  RecManNo            text(20)                      "制单人"
  RecDt               datetime                      "制单时间"
  AuditManNo          text(20)                      "审核人"
  AuditDt             datetime                      "审核时间"
  ListSn              int                           "序号"
  unique ComNo, YearMonth, PrdWithinNo
)";
}

} // namespace orvia::schema::account
