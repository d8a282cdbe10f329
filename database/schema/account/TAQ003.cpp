/*
 * Declares the operations. RelevancyHandleNo holds another operation's number from this same
 * table, which pairs an operation with its cancelling one.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAQ003()
{
    return R"(
table TAQ003  handles (operations) and the handles that cancel them
  HandleNo            text(20) key
  HandleName          text(50)
  HandleType          int
  RelevancyHandleNo   text(20)
  ButtonMark          text(200)
)";
}

} // namespace orvia::schema::account
