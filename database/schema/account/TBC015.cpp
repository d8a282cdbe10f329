#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TBC015()
{
    return R"(
table TBC015  stock-out bills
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

view VBC015  stock-out bills with the names of their kinds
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
    SELECT TBC015.ID, TBC015.BlKindNo, TAS030.BlKindName, TBC015.BlNo, TBC015.OperationDt, TBC015.ComNo,
           TBC015.DepotNo, TBC015.ShiftToBlKindNo, TBC015.ShiftToBN, TBC015.BlProcStateNo, TBC015.BlActStateNo,
           TBC015.OperationTypeNo, TBC015.AffirmManNo, TBC015.AffirmTime, TBC015.Memo
    FROM TBC015
    LEFT OUTER JOIN TAS030 ON TAS030.BlKindNo = TBC015.BlKindNo

view VBC015_05  source bill lines with the quantity not yet issued (each upstream kind adds its lines)
  BlKindNo            text(30)
  BlNo                text(30)
  ComNo               text(30)
  DepotNo             text(30)
  RowNo               int
  RowMark             int
  PrdWithinNo         text(30)
  Num                 float
  UnOutNum            float
  as
    SELECT BlKindNo, BlNo, BlKindNo AS ComNo, BlKindNo AS DepotNo, RowNo, RowMark, PrdWithinNo, Num, Num AS UnOutNum
    FROM TBC016
    WHERE 1 = 0
)";
}

} // namespace orvia::schema::account
