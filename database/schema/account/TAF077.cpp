#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAF077()
{
    return R"(
table TAF077  service-income classes: a tree by ParentClsNo
  ServiceChargeClsNo  text(20) key
  ServiceChargeClsName text(100)
  ParentClsNo         text(20)
  NoPath              text(400)
  ListSn              int
)";
}

} // namespace orvia::schema::account
