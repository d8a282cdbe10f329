/*
 * Returns the schema text of the leaving kinds, which start with StopUseState 1.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TDB055()
{
    return R"(
table TDB055  kinds of leaving the company
  DimissionTypeNo     text(20) key
  DimissionTypeName   text(50)
  StopUseState        bit default 1
)";
}

} // namespace orvia::schema::account
