#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The means of cost calculation a company may use ("YJQ" the monthly weighted average).
const char* TAS040()
{
    return R"(
table TAS040  means of cost calculation
  ID                  identity
  CostCalcMeansNo     text(20) key
  CostCalcMeansName   text(50)
  StopUseState        bit default 1
)";
}

} // namespace orvia::schema::account
