/*
 * Returns the schema text of the main window's actions; unless given, StopUseState and
 * IfDisplayInMenu are 1 and SuperUserPopeMark is 0.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAS066()
{
    return R"(
table TAS066  system functions: the main window's own actions offered in menus
  SysObjectMark       text(40) key
  SysObjectCode       text(40)
  SysObjectName       text(100)
  StopUseState        bit default 1
  IfDisplayInMenu     bit default 1
  SuperUserPopeMark   bit default 0
)";
}

} // namespace orvia::schema::account
