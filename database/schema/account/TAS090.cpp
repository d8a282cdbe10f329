#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// How the read-only browse window finds one bill of a kind: the query of the
// kind's master records, its bill-number column and the dictionary key of its titles.
const char* TAS090()
{
    return R"(
table TAS090  read-only browse of a bill kind: its master query
  ID                  identity
  BlKindNo            text(30)
  AskSentence         text(4000)
  BlNoFieldName       text(50)
  ChsNo               text(50)
  index BlKindNo
)";
}

} // namespace orvia::schema::account
