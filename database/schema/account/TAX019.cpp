/*
 * Returns the schema text of a code table keyed by MessageClsNo, with an identity beside the key,
 * and of a view that reads that table alone without a filter, stopped kinds included.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAX019()
{
    // Keep a space between a type's closing bracket and a quoted label: a bracket followed
    // directly by a quote ends this raw string, and the rest of the schema would be read as C++.
    return R"(
table TAX019  communication kinds (the one marked gives the mobile numbers of short messages)
  ID                  identity
  MessageClsNo        text(20) key  "通讯类别编码"
  MessageClsName      text(50)  "通讯类别名称"
  MessageClsCode      text(20)  "通讯类别助记码"
  StopUseState        bit default 1
  ListSn              int
  MobileMessageMark   bit
  unique MessageClsName
  unique MessageClsCode

view VAX019  communication kinds as their list shows them
  ID                  int
  MessageClsNo        text(20)
  MessageClsName      text(50)
  MessageClsCode      text(20)
  MobileMessageMark   bit
  StopUseState        bit
  ListSn              int
  as
    SELECT ID, MessageClsNo, MessageClsName, MessageClsCode, MobileMessageMark, StopUseState, ListSn FROM TAX019
)";
}

} // namespace orvia::schema::account
