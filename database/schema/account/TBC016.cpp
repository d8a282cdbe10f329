/*
 * Supplies the schema text for the lines of the stock-out bills: one table and two views over it.
 * VBC016 adds names and a serial-number count to each line, while VBC016_03 adds up the lines made
 * from transfers. The text is a constant literal, so each call returns the same characters and the
 * caller must not free them.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TBC016()
{
    // ListNum counts the outgoing TBC025 rows that match a line by kind, number and RowMark,
    // leaving out null or blank serial numbers; a line without serials shows 0. CKNum takes a null
    // Num as 0, so two lines of 3 and 2 for one transfer line give 5. A transfer line with no
    // stock-out has no row in VBC016_03, so a reader that joins to it must take the missing row as
    // nothing issued.
    return R"(
table TBC016  lines of the stock-out bills
  detail of TBC015
  ID                  identity
  BlKindNo            text(30)
  BlNo                text(30)
  RowNo               int
  RowMark             int
  PrdWithinNo         text(30)
  MainMeasUnitNo      text(30)
  AssistMeasUnitNo    text(30)
  DepositaryNo        text(30)
  Num                 float
  AssistNum           float
  ShiftToBlKindNo     text(30)  "转入种类"
  ShiftToBN           text(30)  "转入单号"
  ShiftToBlRowMark    int
  index BlNo
  index ShiftToBlKindNo, ShiftToBN

view VBC016  lines of the stock-out bills with their products, units, places and serial counts
  ID                  int
  BlKindNo            text(30)
  BlNo                text(30)
  RowNo               int
  RowMark             int
  PrdWithinNo         text(30)
  PrdNm               text(100)
  PrdCode             text(50)
  FactNo              text(100)
  ListNum             int
  MainMeasUnitNo      text(30)
  MainMeasUnitName    text(50)
  AssistMeasUnitNo    text(30)
  DepositaryNo        text(30)
  DepositaryName      text(50)
  Num                 float
  AssistNum           float
  ShiftToBlKindNo     text(30)
  ShiftToBN           text(30)
  ShiftToBlRowMark    int
  as
    SELECT L.ID, L.BlKindNo, L.BlNo, L.RowNo, L.RowMark, L.PrdWithinNo, P.PrdNm, P.PrdCode, P.FactNo,
           (SELECT COUNT(*) FROM TBC025 N WHERE N.BlKindNo = L.BlKindNo AND N.BlNo = L.BlNo AND N.RowMark = L.RowMark
            AND N.OutInMark = -1 AND COALESCE(N.ListNo, '') <> '') AS ListNum,
           L.MainMeasUnitNo, U.MeasUnitName AS MainMeasUnitName, L.AssistMeasUnitNo, L.DepositaryNo, D.DepositaryName, L.Num,
           L.AssistNum, L.ShiftToBlKindNo, L.ShiftToBN, L.ShiftToBlRowMark
    FROM TBC016 L
    LEFT OUTER JOIN TAF068 P ON P.PrdWithinNo = L.PrdWithinNo
    LEFT OUTER JOIN TAF184 U ON U.MeasUnitNo = L.MainMeasUnitNo
    LEFT OUTER JOIN TAF063 D ON D.DepositaryNo = L.DepositaryNo

view VBC016_03  the stock-out lines made from transfer lines, summed per transfer line
  ShiftToBlKindNo     text(30)
  ShiftToBN           text(30)
  ShiftToBlRowMark    int
  CKNum               decimal(18,4)                 "已出库数量"
  as
    SELECT L.ShiftToBlKindNo, L.ShiftToBN, L.ShiftToBlRowMark, SUM(COALESCE(L.Num, 0)) AS CKNum
    FROM TBC016 L
    WHERE L.ShiftToBlKindNo = 'TBC007'
    GROUP BY L.ShiftToBlKindNo, L.ShiftToBN, L.ShiftToBlRowMark
)";
}

} // namespace orvia::schema::account
