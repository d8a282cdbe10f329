#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAS064()
{
    return R"(
table TAS064  objects with forms
  ID                  identity
  FormNo              int
  index FormNo
)";
}

} // namespace orvia::schema::account
