#include "database/schema/SchemaText.h"
#include "database/schema/account/OtherProgramViews.h"

namespace orvia::schema::account {

const char* TBC007()
{
    static const std::string text = R"(
table TBC007  transfer bills between depots
  BlKindNo            text(30)
  BlNo                text(30)
  ComNo               text(30)
  DeptNo              text(20)
  EmpNo               text(20)
  OutDepotNo          text(20)
  InDepotNo           text(20)
  RecManNo            text(20)
  OperationDt         datetime
  InAffirmDt          datetime
  BlDt                datetime
  BlProcStateNo       text(10)
  BlActStateNo        text(10)
  ShiftToBlKindNo     text(30)
  ShiftToBlNo         text(30)
  Memo                text(500)
  index BlNo
  index ShiftToBlKindNo, ShiftToBlNo

view VBC007  transfer bills with the bills they were made from
  BlKindNo            text(30)
  BlNo                text(30)
  ComNo               text(30)
  OperationDt         datetime
  BlProcStateNo       text(10)
  ShiftToBlKindNo     text(30)
  ShiftToBlNo         text(30)
  as
    SELECT BlKindNo, BlNo, ComNo, OperationDt, BlProcStateNo, ShiftToBlKindNo, ShiftToBlNo FROM TBC007
)" + OtherProgramViews("TBC007");
    return text.c_str();
}

} // namespace orvia::schema::account
