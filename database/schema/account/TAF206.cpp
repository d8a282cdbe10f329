/*
 * Gives the schema text of the short list of field types.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAF206()
{
    // There is no identity column; the writer supplies the key MessageTypeNo.
    return R"(
table TAF206  types of information fields: text, number, date, choice
  MessageTypeNo       text(20) key
  MessageTypeName     text(50)
  StopUseState        bit default 1
)";
}

} // namespace orvia::schema::account
