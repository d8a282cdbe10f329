/*
 * Gives the schema text of the table that fills the menu catalogues of TAF226.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAF227()
{
    // SysObjectMark is text because it holds either an object number or an action name.
    return R"(
table TAF227  entries of the main menu catalogues: objects by number, system functions by action name
  ID                  identity
  CatalogNo           text(20)
  SysObjectMark       text(40)
  ListSn              int
  index CatalogNo

)";
}

} // namespace orvia::schema::account
