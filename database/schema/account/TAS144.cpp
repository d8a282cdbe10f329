/*
 * Declares the tables an object's import fills; deleting an object's last row withdraws its
 * import, and two tables take two rows.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAS144()
{
    return R"(
table TAS144  Excel import settings of objects: an object with a row here offers its import
  ID                  identity
  ObjectNo            int
  ImportTableName     text(100)
  DataTableName       text(50)
  InSn                int
  index ObjectNo
)";
}

} // namespace orvia::schema::account
