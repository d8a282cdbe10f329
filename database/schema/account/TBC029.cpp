/*
 * Builds the schema text for the lines of requisitions and of requisition returns, which share one
 * table. VBC029 shows the lines of both kinds and VBC029_1 those of returns alone; both work out
 * the unit cost and the sum with tax from stored columns. The bill views of TBC028 sum this table
 * directly, while its line views read VBC029, so changes here reach them too.
 */
#include "database/schema/SchemaText.h"
#include "database/schema/account/OtherProgramViews.h"

namespace orvia::schema::account {

// The lines of the requisitions: what each product costs (CostSum at the
// depot's cost price, Tax on top), what stock-outs issued of it
// (AddupOutInNum) and what requisition returns gave back (AddupUntreadNum).
const char* TBC029()
{
    // CostPrice is derived, not stored: a CostSum of 100 over a Num of 4 gives 25, and a Num of
    // zero or null gives 0 instead of a division by zero. CKNum is what is still to be issued, so
    // 10 ordered and 3 issued leave 7; it turns negative if more was issued than asked for.
    static const std::string text = R"(
table TBC029  lines of the requisition bills
  detail of TBC028
  ID                  identity
  BlKindNo            text(30)
  BlNo                text(30)
  RowNo               int
  RowMark             int
  PrdWithinNo         text(30)
  MainMeasUnitNo      text(30)
  AssistMeasUnitNo    text(30)
  Num                 decimal(18,4)
  AssistNum           decimal(18,4)
  Taxrate             decimal(18,4)
  Tax                 money
  UnTxSum             money  "无税金额"
  CostSum             money
  AddupOutInNum       decimal(18,4) default 0
  AddupUntreadNum     decimal(18,4) default 0
  AddupShiftOutBankrollNum decimal(18,4) default 0
  BankrollTypeNo      text(20)
  ShiftToBlRowMark    int
  Memo                text(500)
  index BlKindNo, BlNo

view VBC029  lines of the requisitions with their products and what was issued
  ID                  int
  BlKindNo            text(30)
  BlNo                text(30)
  RowNo               int
  RowMark             int
  PrdWithinNo         text(30)
  PrdNm               text(100)
  PrdCode             text(50)
  FactNo              text(100)
  MainMeasUnitNo      text(30)
  MeasUnitName        text(50)
  AssistMeasUnitNo    text(30)
  AssistNum           decimal(18,4)
  Num                 decimal(18,4)
  Taxrate             decimal(18,4)
  Tax                 money
  CostSum             money
  TxSum               money
  CostPrice           money
  AddupOutInNum       decimal(18,4)
  AddupUntreadNum     decimal(18,4)
  AddupShiftOutBankrollNum decimal(18,4)
  CKNum               decimal(18,4)
  ShiftToBlRowMark    int
  Memo                text(500)
  as
    SELECT L.ID, L.BlKindNo, L.BlNo, L.RowNo, L.RowMark, L.PrdWithinNo, P.PrdNm, P.PrdCode, P.FactNo, L.MainMeasUnitNo,
           U.MeasUnitName, L.AssistMeasUnitNo, L.AssistNum, L.Num, L.Taxrate, L.Tax, L.CostSum,
           COALESCE(L.CostSum, 0) + COALESCE(L.Tax, 0) AS TxSum,
           CASE WHEN COALESCE(L.Num, 0) = 0 THEN 0 ELSE L.CostSum / L.Num END AS CostPrice,
           L.AddupOutInNum, L.AddupUntreadNum, L.AddupShiftOutBankrollNum,
           COALESCE(L.Num, 0) - COALESCE(L.AddupOutInNum, 0) AS CKNum, L.ShiftToBlRowMark, L.Memo
    FROM TBC029 L
    LEFT OUTER JOIN TAF068 P ON P.PrdWithinNo = L.PrdWithinNo
    LEFT OUTER JOIN TAF184 U ON U.MeasUnitNo = L.MainMeasUnitNo

view VBC029_1  lines of the requisition returns with their products and what they give back
  ID                  int
  BlKindNo            text(30)
  BlNo                text(30)
  RowNo               int
  RowMark             int
  PrdWithinNo         text(30)
  PrdCode             text(50)
  PrdNm               text(100)
  FactNo              text(100)
  MainMeasUnitNo      text(30)
  MeasUnitName        text(50)
  Num                 decimal(18,4)
  Taxrate             decimal(18,4)
  Tax                 money
  CostSum             money
  UnTxSum             money
  TaxSum              money
  CostPrice           money
  AddupOutInNum       decimal(18,4)
  AddupUntreadNum     decimal(18,4)
  ShiftToBlRowMark    int
  RKNum               decimal(18,4)
  Memo                text(500)
  as
    SELECT L.ID, L.BlKindNo, L.BlNo, L.RowNo, L.RowMark, L.PrdWithinNo, P.PrdCode, P.PrdNm, P.FactNo, L.MainMeasUnitNo,
           U.MeasUnitName, L.Num, L.Taxrate, L.Tax, L.CostSum, L.UnTxSum, COALESCE(L.CostSum, 0) + COALESCE(L.Tax, 0) AS TaxSum,
           CASE WHEN COALESCE(L.Num, 0) = 0 THEN 0 ELSE L.CostSum / L.Num END AS CostPrice, L.AddupOutInNum, L.AddupUntreadNum,
           L.ShiftToBlRowMark, L.AddupOutInNum AS RKNum, L.Memo
    FROM TBC029 L
    LEFT OUTER JOIN TAF068 P ON P.PrdWithinNo = L.PrdWithinNo
    LEFT OUTER JOIN TAF184 U ON U.MeasUnitNo = L.MainMeasUnitNo
    WHERE L.BlKindNo = 'TBC028_1'
)" + OtherProgramViews("TBC029");
    // The characters belong to the static string, so the pointer holds for the rest of the run and
    // each call returns the same one.
    return text.c_str();
}

} // namespace orvia::schema::account
