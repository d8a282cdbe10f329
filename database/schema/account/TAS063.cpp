#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The system functions forms offer, each fed by a get-data procedure that
// TAS064 assigns to forms; a user may give one a name of his own.
const char* TAS063()
{
    return R"(
table TAS063  system functions of forms
  owner 3541
  ID                  identity
  FunctionNo          text(20) key
  FunctionName        text(50)
  UserDefineName      text(50)
  GetDataProcNo       text(30)
)";
}

} // namespace orvia::schema::account
