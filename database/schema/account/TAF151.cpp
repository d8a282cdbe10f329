#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The grid of function cells a form lays out: its size, the cells' size and
// gaps and its background (a Windows colour value, BGR).
const char* TAF151()
{
    return R"(
table TAF151  function cell grids of forms
  owner 3542
  ID                  identity
  FormFormatNo        text(20)
  FormNo              text(20)
  RowNum              int
  ColNum              int
  RowHeight           int
  ColHeight           int
  RowSB               int
  ColSB               int
  AlineType           text(20)
  BackdropColor       int
  index FormNo
)";
}

} // namespace orvia::schema::account
