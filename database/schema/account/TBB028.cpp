#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The ten price items of the price lists, "Prc1" to "Prc10": each also names
// its price column in TBB030. Every account set has all ten; the windows only
// rename them.
const char* TBB028()
{
    return R"(
table TBB028  price items of the price lists
  ID                  identity
  PrcProjNo           text(20)
  PrcProjName         text(50)
  unique PrcProjNo

view VBB028  price items
  ID                  int
  PrcProjNo           text(20)
  PrcProjName         text(50)
  as
    SELECT ID, PrcProjNo, PrcProjName FROM TBB028
)";
}

} // namespace orvia::schema::account
