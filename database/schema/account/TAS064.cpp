/*
 * Returns the schema text linking forms to get-data procedures; FormNo is not unique, so one form
 * can have several.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAS064()
{
    return R"(
table TAS064  objects with forms, and the get-data procedures of the system functions each offers
  ID                  identity
  FormNo              int
  GetDataProcNo       text(30)
  index FormNo
)";
}

} // namespace orvia::schema::account
