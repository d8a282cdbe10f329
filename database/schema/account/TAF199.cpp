/*
 * Gives the schema text of the log of who printed which bill and when.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAF199()
{
    // The index is not unique, so a bill can have many print records. PrintTime is text and sorts
    // as text.
    return R"(
table TAF199  print records of bills
  ID                  identity
  BlKindNo            text(30)
  BlNo                text(30)
  PrintManNo          text(30)
  PrintTime           text(30)
  index BlKindNo, BlNo
)";
}

} // namespace orvia::schema::account
