#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TBC035()
{
    return R"(
table TBC035  components of assembly bills
  detail of TBC034
  ID                  identity
  AssembleBN          text(30)
  InclusivePrdNo      text(20)
  index AssembleBN
)";
}

} // namespace orvia::schema::account
