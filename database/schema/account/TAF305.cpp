#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The internal settlement kinds profit transfers are booked under. Names and
// mnemonic codes are stored trimmed, so the unique indexes decide between two
// saves that pass the rule's check together.
const char* TAF305()
{
    return R"(
table TAF305  internal settlement kinds
  ID                  identity
  SquareKindNo        text(20) key
  SquareKindName      text(50)
  SquareKindCode      text(20)
  StopUseState        bit default 1
  ListSn              int
  unique SquareKindName
  unique SquareKindCode

view VAF305  internal settlement kinds
  ID                  int
  SquareKindNo        text(20)
  SquareKindName      text(50)
  SquareKindCode      text(20)
  StopUseState        bit
  ListSn              int
  as
    SELECT ID, SquareKindNo, SquareKindName, SquareKindCode, StopUseState, ListSn FROM TAF305
)";
}

} // namespace orvia::schema::account
