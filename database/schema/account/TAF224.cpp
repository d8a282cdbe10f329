#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The get-data functions the formulas call, each run by its stored procedure;
// "DNP16" only marks a cell entered by hand and is never run.
const char* TAF224()
{
    return R"(
table TAF224  get-data functions of the report formulas
  GetDataProcNo       text(30) key
  GetDataProcName     text(50)
  StorageProc         text(100)
  GetDataType         int
  ExpressionsExp      text(500)
)";
}

} // namespace orvia::schema::account
