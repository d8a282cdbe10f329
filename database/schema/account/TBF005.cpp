#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The periodic income settings of service lines: one row per line of a bill
// (BlKindNo, BlNo, RowMark), written with the bill's save under its number.
const char* TBF005()
{
    return R"(
table TBF005  periodic income settings of service lines
  owner 2301, 3408, 3409, 3410
  ID                  identity
  BlKindNo            text(20)
  BlNo                text(30)
  RowMark             int
  RowNo               int
  ParameNo            text(20)
  TimeUnit            text(10)
  PayCyc              int
  Price               money
  PayDayNum           int
  index BlKindNo, BlNo, RowMark
)";
}

} // namespace orvia::schema::account
