#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// One detail list of the browse window: the query of its rows, the columns
// read, its bill-number column, the dictionary key of its titles and its tab.
const char* TAS092()
{
    return R"(
table TAS092  read-only browse of a bill kind: detail lists
  ID                  identity
  BlKindNo            text(30)
  AskSentence         text(4000)
  ListFieldList       text(2000)
  BlNoFieldName       text(50)
  ChsNo               text(50)
  ParticularTableName text(100)
  ListSn              int
  index BlKindNo
)";
}

} // namespace orvia::schema::account
