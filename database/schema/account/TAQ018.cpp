/*
 * Declares the names of the restriction kinds, which TAQ019 refers to by LeashTypeNo.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAQ018()
{
    return R"(
table TAQ018  restriction kinds
  LeashTypeNo         int key
  LeashTypeName       text(20)
)";
}

} // namespace orvia::schema::account
