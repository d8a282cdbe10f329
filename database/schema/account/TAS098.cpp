/*
 * Stores edition rows one field per record: a detail row with 3 fields takes 3 records sharing
 * ImprintNo and RowNo.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAS098()
{
    return R"(
table TAS098  bill detail edition rows
  shared the rows of the editions a save of any bill keeps
  ID                  identity
  ImprintNo           text(30)
  RowNo               int
  FieldName           text(50)
  FieldValue          memo
  index ImprintNo
)";
}

} // namespace orvia::schema::account
