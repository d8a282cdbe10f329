/*
 * Declares per-operator settings held as memo text; the index on HandlerNo and IndividuationType
 * serves reading one operator's settings of one type, but does not stop duplicates.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAS068()
{
    return R"(
table TAS068  individual settings per operator (row heights are type 15)
  shared every operator keeps his own individual settings and grid layouts
  ID                  identity
  HandlerNo           text(20)
  FormsMark           text(100)
  TableMark           text(100)
  IndividuationText   memo
  IndividuationType   int
  IfOutDefaultValue   bit default 0
  index HandlerNo, IndividuationType
)";
}

} // namespace orvia::schema::account
