#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The parameters of a get-data function: the items of a call name them, and
// each is also a parameter of its stored procedure, without the "@".
const char* TAF318()
{
    return R"(
table TAF318  parameters of the get-data functions
  ID                  identity
  GetDataProcNo       text(30)
  ParameEnName        text(100)
  ParameChsName       text(200)
  ObjectCommonParameName text(30)
  ListSn              int
  unique GetDataProcNo, ParameEnName
)";
}

} // namespace orvia::schema::account
