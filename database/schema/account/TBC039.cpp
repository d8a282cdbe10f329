/*
 * Declares the links between bills and the source rows they drew on.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TBC039()
{
    // One index finds the links from the taking bill, the other from the source bill.
    return R"(
table TBC039  quantities taken from source rows
  shared the link rows a save of any bill keeps of what it took from its sources
  ID                  identity
  BlKindNo            text(30)
  BlNo                text(30)
  ShiftToBlKindNo     text(30)
  ShiftToBlNo         text(30)
  ShiftToBlRowMark    int
  ShiftToNum          decimal(18,4)
  index BlKindNo, BlNo
  index ShiftToBlKindNo, ShiftToBlNo
)";
}

} // namespace orvia::schema::account
