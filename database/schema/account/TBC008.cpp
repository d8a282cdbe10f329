#include "database/schema/SchemaText.h"
#include "database/schema/account/OtherProgramViews.h"

namespace orvia::schema::account {

// The goods lines of the transfers: what went out of one depot and, as far
// as AddupInStNum says, came into the other.
const char* TBC008()
{
    static const std::string text = R"(
table TBC008  goods lines of the transfer bills
  detail of TBC007
  ID                  identity
  BlKindNo            text(30)
  BlNo                text(30)
  RowNo               int
  RowMark             int
  PrdWithinNo         text(20)
  MainMeasUnitNo      text(20)
  Num                 decimal(18,4)
  MovCost             money
  AddupInStNum        decimal(18,4) default 0
  AddupOutNum         decimal(18,4) default 0
  ShiftToBlKindNo     text(30)
  ShiftToBlNo         text(30)
  Memo                text(500)
  index BlKindNo, BlNo
)" + OtherProgramViews("TBC008");
    return text.c_str();
}

} // namespace orvia::schema::account
