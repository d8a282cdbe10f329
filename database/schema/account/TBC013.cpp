#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TBC013()
{
    return R"(
table TBC013  stock-in bills
  ID                  identity
  BlKindNo            text(30)
  BlNo                text(30)
  OperationDt         datetime
  BlDt                datetime
  ComNo               text(30)
  DepotNo             text(30)
  RecManNo            text(30)
  ShiftToBlKindNo     text(30)
  ShiftToBN           text(30)
  BlProcStateNo       text(10)
  BlActStateNo        text(10)
  OperationTypeNo     text(20)
  AffirmManNo         text(30)
  AffirmTime          datetime
  Memo                text(500)
  index BlNo
  index ShiftToBlKindNo, ShiftToBN

view VBC013  stock-in bills with the names of their kinds
  ID                  int
  BlKindNo            text(30)
  BlKindName          text(50)
  BlNo                text(30)
  OperationDt         datetime
  ComNo               text(30)
  DepotNo             text(30)
  ShiftToBlKindNo     text(30)
  ShiftToBN           text(30)
  BlProcStateNo       text(10)
  BlActStateNo        text(10)
  OperationTypeNo     text(20)
  AffirmManNo         text(30)
  AffirmTime          datetime
  Memo                text(500)
  as
    SELECT TBC013.ID, TBC013.BlKindNo, TAS030.BlKindName, TBC013.BlNo, TBC013.OperationDt, TBC013.ComNo,
           TBC013.DepotNo, TBC013.ShiftToBlKindNo, TBC013.ShiftToBN, TBC013.BlProcStateNo, TBC013.BlActStateNo,
           TBC013.OperationTypeNo, TBC013.AffirmManNo, TBC013.AffirmTime, TBC013.Memo
    FROM TBC013
    LEFT OUTER JOIN TAS030 ON TAS030.BlKindNo = TBC013.BlKindNo

view VBC013_07  stock-in and stock-out bills made together from one source bill
  InBlNo              text(30)
  OutBlNo             text(30)
  as
    SELECT TBC013.BlNo AS InBlNo, TBC015.BlNo AS OutBlNo
    FROM TBC013
    INNER JOIN TBC015 ON TBC015.ShiftToBlKindNo = TBC013.ShiftToBlKindNo AND TBC015.ShiftToBN = TBC013.ShiftToBN

view VBC013_05  upstream bill lines with the quantity not yet stocked in (each upstream kind adds its lines)
  BlKindNo            text(30)
  BlNo                text(30)
  ComNo               text(30)
  DepotNo             text(30)
  RowNo               int
  RowMark             int
  PrdWithinNo         text(30)
  Num                 float
  UnInNum             float
  as
    SELECT BlKindNo, BlNo, BlKindNo AS ComNo, BlKindNo AS DepotNo, RowNo, RowMark, PrdWithinNo, Num, Num AS UnInNum
    FROM TBC014
    WHERE 1 = 0
)";
}

} // namespace orvia::schema::account
