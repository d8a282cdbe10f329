/*
 * Supplies the schema text of two views for quality inspection: VBC013_10 for the stock-ins and
 * VBC014_10 for their lines. The first selects from the view VBC013 and takes its names ready
 * made, so a column renamed there breaks it. The second reads the line table TBC014 itself and
 * joins product, unit, department and employee. Both carry BlKindNo and BlNo, by which a reader
 * can match lines to their stock-in.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// What the quality inspection lists of the stock-ins and of their lines.
const char* VBC013_10()
{
    // ShiftOperTypeNo is a typed NULL here, so a reader that needs it must fill it. In VBC014_10
    // the order of the UnCheck cases matters: a line whose product is not found gives NULL,
    // CheckMark 1 gives '需检', and the rest, a NULL CheckMark included, gives '免检'. Without the
    // first case a missing product would read as exempt from inspection. CheckNum and Num are both
    // the line's Num: a line of 12 shows 12 in each, whatever the eligible and rejected quantities
    // are. The left joins keep lines not yet inspected, with NULL for the inspector and department
    // names.
    return R"(
view VBC013_10  stock-ins with their confirmation and inspection states, for their quality inspection
  ID                  int
  BlKindNo            text(30)
  BlNo                text(30)
  OperationDt         datetime
  BlDt                datetime
  ComNo               text(30)
  ComNm               text(50)
  DeptNo              text(30)
  DeptNm              text(100)
  EmpNo               text(30)
  EmpNm               text(50)
  SquareManTypeNo     text(10)
  CAUnitNo            text(30)
  CAUnitNm            text(100)
  RecManNo            text(30)
  RecManName          text(50)
  DepotNo             text(30)
  DepotName           text(100)
  InDepotCheckMark    bit
  ContractNo          text(50)
  Batch               text(30)
  ShiftToBlKindNo     text(30)
  ShiftToBN           text(30)
  ShiftOperTypeNo     text(20)
  BlProcStateNo       text(10)
  BlProcStateName     text(50)
  BlActStateNo        text(10)
  OperationTypeNo     text(20)
  OperationTypeName   text(50)
  CheckupCompMark     bit
  CheckupCompMarkNm   text(10)
  CheckupManNo        text(30)
  CheckupManName      text(50)
  CheckupCompTime     datetime
  AffirmManNo         text(30)
  AffirmTime          datetime
  AffirmState         int
  EligibileStateNo    int
  EligibileStateNm    text(10)
  AddupTurnEligibleNum float
  Memo                text(500)
  as
    SELECT V.ID, V.BlKindNo, V.BlNo, V.OperationDt, V.BlDt, V.ComNo, V.ComNm, V.DeptNo, V.DeptNm, V.EmpNo, V.EmpNm,
           V.SquareManTypeNo, V.CAUnitNo, V.CAUnitNm, V.RecManNo, V.RecManName, V.DepotNo, V.DepotName, V.InDepotCheckMark,
           V.ContractNo, V.Batch, V.ShiftToBlKindNo, V.ShiftToBN, CAST(NULL AS VARCHAR(20)) AS ShiftOperTypeNo, V.BlProcStateNo, V.BlProcStateName,
           V.BlActStateNo, V.OperationTypeNo, V.OperationTypeName, V.CheckupCompMark, V.CheckupCompMarkNm, V.CheckupManNo,
           V.CheckupManName, V.CheckupCompTime, V.AffirmManNo, V.AffirmTime, V.AffirmState, V.EligibileStateNo,
           V.EligibileStateNm, V.AddupTurnEligibleNum, V.Memo
    FROM VBC013 V

view VBC014_10  the inspection results of the stock-in lines
  ID                  int
  BlKindNo            text(30)
  BlNo                text(30)
  RowNo               int
  RowMark             int
  PrdWithinNo         text(30)
  PrdNm               text(200)
  FactNo              text(100)
  UnCheck             text(10)
  MainMeasUnitName    text(50)
  CheckNum            float
  Num                 float
  ExaQualityEligibleNum float
  ExaQualityDeptNo    text(30)
  ExaQualityDeptNm    text(100)
  ExaQualityManNo     text(30)
  ExaQualityManName   text(50)
  ExaQualityTime      datetime
  ExaQualityExp       text(500)
  ExaQualityRejectNum float
  ExaQualityUnEligibleNum float
  as
    SELECT L.ID, L.BlKindNo, L.BlNo, L.RowNo, L.RowMark, L.PrdWithinNo, P.PrdNm, P.FactNo,
           CASE WHEN P.PrdWithinNo IS NULL THEN NULL WHEN P.CheckMark = 1 THEN '需检' ELSE '免检' END AS UnCheck, U.MeasUnitName AS MainMeasUnitName, L.Num AS CheckNum, L.Num,
           L.ExaQualityEligibleNum, L.ExaQualityDeptNo, D.DeptNm AS ExaQualityDeptNm, L.ExaQualityManNo,
           E.EmpNm AS ExaQualityManName, L.ExaQualityTime, L.ExaQualityExp, L.ExaQualityRejectNum, L.ExaQualityUnEligibleNum
    FROM TBC014 L
    LEFT OUTER JOIN TAF068 P ON P.PrdWithinNo = L.PrdWithinNo
    LEFT OUTER JOIN TAF184 U ON U.MeasUnitNo = L.MainMeasUnitNo
    LEFT OUTER JOIN TAF066 D ON D.DeptNo = L.ExaQualityDeptNo
    LEFT OUTER JOIN TAF074 E ON E.EmpNo = L.ExaQualityManNo
)";
}

} // namespace orvia::schema::account
