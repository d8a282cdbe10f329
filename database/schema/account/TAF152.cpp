#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// One cell of a form's function grid that was touched: its caption and function.
const char* TAF152()
{
    return R"(
table TAF152  function cells of forms
  owner 3542
  ID                  identity
  CellGridNo          text(20)
  FormNo              text(20)
  RowNo               int
  ColNo               int
  Text                text(5000)
  FunctionNo          text(20)
  index FormNo
)";
}

} // namespace orvia::schema::account
