#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// Payment-plan pools: companies planned together under one set of managers.
// The companies of a pool are rows of TBF013_1, one pool per company by its
// unique index; ComNoList repeats them as a comma list for what reads it.
const char* TBF013()
{
    return R"(
table TBF013  payment-plan pools
  ID                  identity
  PayPlanPoolNo       text(20) key  "付款计划池"
  PayPlanPoolName     text(50)  "名称"
  PayPlanPoolCode     text(20)  "简称"
  ComNoList           text(4000)  "归属公司"
  ManageEmpNoList     text(4000)  "管理员"
  unique PayPlanPoolName
  unique PayPlanPoolCode

table TBF013_1  companies of payment-plan pools
  writer 3424 a pool's save writes its companies
  ID                  identity
  PayPlanPoolNo       text(20)  "付款计划池"
  ComNo               text(20)
  unique ComNo
)";
}

} // namespace orvia::schema::account
