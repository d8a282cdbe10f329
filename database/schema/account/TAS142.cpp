/*
 * Gives forms their titles by FrmID, whose index does not prevent a second row.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAS142()
{
    return R"(
table TAS142  form titles
  ID                  identity
  FrmID               text(100)
  FrmTItle            text(100)
  index FrmID
)";
}

} // namespace orvia::schema::account
