/*
 * Declares at most one restriction row per right, because PopeNo is the key. It holds the ID of a
 * TAQ001 row, not an operation's number.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAQ004()
{
    return R"(
table TAQ004  restriction of one right (TAQ001.ID) in the per-operator rights editor
  PopeNo              int key
  Company             bit default 0
  Dept                bit default 0
  Employee            bit default 0
  StartTime           datetime
  EndTime             datetime
  Money               money
  Customer            bit default 0
)";
}

} // namespace orvia::schema::account
