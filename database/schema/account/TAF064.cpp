/*
 * Describes the product brands as schema text, with a view that passes the table's columns through
 * unchanged.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAF064()
{
    // The view has no filter, so brands out of use come through with StopUseState 0. A column
    // added to the table reaches its readers once the view's column list and its SELECT both name
    // it.
    return R"(
table TAF064  product brands
  PrdBrdNo            text(20) key
  PrdBrdCode          text(20)
  PrdBrdNm            text(100)
  ListSn              int
  StopUseState        bit default 1

view VAF064  the product brands
  PrdBrdNo            text(20)
  PrdBrdCode          text(20)
  PrdBrdNm            text(100)
  ListSn              int
  StopUseState        bit
  as
    SELECT PrdBrdNo, PrdBrdCode, PrdBrdNm, ListSn, StopUseState FROM TAF064
)";
}

} // namespace orvia::schema::account
