/*
 * Declares one row per running client, so an operator with two clients open has two rows; nothing
 * here makes LoginID unique, and ID tells the rows apart.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAS069()
{
    return R"(
table TAS069  online sessions of operators, one per running client
  ID                  identity
  ApplicationMark     text(200)
  LoginID             int
  HandlerNm           text(50)
  ComputerName        text(50)
  IPAddress           text(64)
  HandleSys           text(50)
  PrdNo               text(20)
  VersionInfo         text(20)
  LoginTime           datetime
  index LoginID
)";
}

} // namespace orvia::schema::account
