/*
 * Stores versions as text under named keys, so each EditionNo has a single value.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAS135()
{
    return R"(
table TAS135  versions of the account set, its menus and its product kind
  EditionNo           text(50) key
  EditionSn           text(50)
)";
}

} // namespace orvia::schema::account
