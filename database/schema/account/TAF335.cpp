#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAF335()
{
    return R"(
table TAF335  forms of objects by their help keys
  owner 4510
  ID                  identity
  ObjectNo            int
  FormsStandardNo     text(50)
  FormsProgramNo      text(50)
  Type                int default 0
  ParentNo            text(100)
  index FormsProgramNo
)";
}

} // namespace orvia::schema::account
