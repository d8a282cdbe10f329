/*
 * Defines the lines of the stock-in bills and the views that read them. A line belongs to its bill
 * through BlKindNo and BlNo, and points back to the source line it was made from through
 * ShiftToBlKindNo, ShiftToBN and ShiftToBlRowMark. VBC014 and VBC014_10 follow the first link and
 * show one row per line with names; VBC014_01 and VBC014_03 follow the second and add up what
 * several stock-ins did for the same source line.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// Returns a constant literal, valid for the whole run. VBC013_01 is built on the VBC014 defined
// here, so renaming or removing one of its columns can break that view too.
const char* TBC014()
{
    // VBC014_01 treats a missing inspection quantity as 0: two stock-ins of one source line with 6
    // eligible and null eligible give 6. ExaQualityExp is not a collection of all remarks, only
    // the one that sorts last. CheckMark becomes 1 if any of the grouped lines has a product that
    // needs inspection, and 0 when the product is unknown or its mark is null.
    return R"(
table TBC014  lines of the stock-in bills
  detail of TBC013
  ID                  identity
  BlKindNo            text(30)
  BlNo                text(30)
  RowNo               int
  RowMark             int
  PrdWithinNo         text(30)
  MainMeasUnitNo      text(30)
  AssistMeasUnitNo    text(50)
  DepositaryNo        text(30)
  Num                 float
  AssistNum           float
  ShiftToBlKindNo     text(30)  "转入种类"
  ShiftToBN           text(30)  "转入单号"
  ShiftToBlRowMark    int
  ExaQualityEligibleNum decimal(18,4)
  ExaQualityManNo     text(30)
  ExaQualityDeptNo    text(30)
  ExaQualityTime      datetime
  ExaQualityExp       text(500)
  ExaQualityRejectNum float
  ExaQualityUnEligibleNum float
  AddupTurnEligibleNum decimal(18,4) default 0
  index BlNo
  index ShiftToBlKindNo, ShiftToBN

view VBC014_01  the inspected quantities of the stock-in lines, summed for each line of the bill they stocked in
  RKShiftToBlKindNo   text(30)
  RKShiftToBN         text(30)
  RKShiftToRowMark    int
  SUMEligibleNum      float
  SUMUnEligibleNum    float
  SUMRejectNum        float
  CheckMark           int
  ExaQualityExp       text(500)
  as
    SELECT L.ShiftToBlKindNo AS RKShiftToBlKindNo, L.ShiftToBN AS RKShiftToBN, L.ShiftToBlRowMark AS RKShiftToRowMark,
           SUM(COALESCE(L.ExaQualityEligibleNum, 0)) AS SUMEligibleNum, SUM(COALESCE(L.ExaQualityUnEligibleNum, 0)) AS SUMUnEligibleNum,
           SUM(COALESCE(L.ExaQualityRejectNum, 0)) AS SUMRejectNum, MAX(CASE WHEN P.CheckMark = 1 THEN 1 ELSE 0 END) AS CheckMark,
           MAX(L.ExaQualityExp) AS ExaQualityExp
    FROM TBC014 L LEFT OUTER JOIN TAF068 P ON P.PrdWithinNo = L.PrdWithinNo
    GROUP BY L.ShiftToBlKindNo, L.ShiftToBN, L.ShiftToBlRowMark

view VBC014  the stock-in lines with their products, units, places, inspectors and serial counts
  ID                  int
  BlKindNo            text(30)
  BlNo                text(30)
  RowNo               int
  RowMark             int
  PrdWithinNo         text(30)
  PrdCode             text(50)
  PrdNm               text(100)
  FactNo              text(100)
  UnCheck             text(10)
  CheckMark           bit
  MainMeasUnitNo      text(30)
  MainMeasUnitName    text(50)
  AssistMeasUnitNo    text(50)
  DepositaryNo        text(30)
  DepositaryName      text(100)
  Num                 float
  AssistNum           float
  ShiftToBlKindNo     text(30)
  ShiftToBN           text(30)
  ShiftToBlRowMark    int
  ExaQualityEligibleNum decimal(18,4)
  ExaQualityManNo     text(30)
  ExaQualityManName   text(50)
  ExaQualityTime      datetime
  ExaQualityExp       text(500)
  ExaQualityRejectNum float
  ExaQualityUnEligibleNum float
  AddupTurnEligibleNum decimal(18,4)
  ListNoManageMark    bit
  ListNoManage        text(10)
  ListNum             int
  as
    SELECT L.ID, L.BlKindNo, L.BlNo, L.RowNo, L.RowMark, L.PrdWithinNo, P.PrdCode, P.PrdNm, P.FactNo,
           CASE WHEN P.PrdWithinNo IS NULL THEN NULL WHEN P.CheckMark = 1 THEN '需检' ELSE '免检' END AS UnCheck, P.CheckMark,
           L.MainMeasUnitNo, U.MeasUnitName AS MainMeasUnitName, L.AssistMeasUnitNo, L.DepositaryNo, S.DepositaryName, L.Num,
           L.AssistNum, L.ShiftToBlKindNo, L.ShiftToBN, L.ShiftToBlRowMark, L.ExaQualityEligibleNum, L.ExaQualityManNo,
           Q.EmpNm AS ExaQualityManName, L.ExaQualityTime, L.ExaQualityExp, L.ExaQualityRejectNum, L.ExaQualityUnEligibleNum,
           L.AddupTurnEligibleNum, P.ListNoManageMark,
           CASE WHEN P.ListNoManageMark = 1 THEN '是' ELSE '否' END AS ListNoManage,
           (SELECT COUNT(*) FROM TBC025 N WHERE N.BlKindNo = L.BlKindNo AND N.BlNo = L.BlNo AND N.RowMark = L.RowMark) AS ListNum
    FROM TBC014 L
    LEFT OUTER JOIN TAF068 P ON P.PrdWithinNo = L.PrdWithinNo
    LEFT OUTER JOIN TAF184 U ON U.MeasUnitNo = L.MainMeasUnitNo
    LEFT OUTER JOIN TAF063 S ON S.DepositaryNo = L.DepositaryNo
    LEFT OUTER JOIN TAF074 Q ON Q.EmpNo = L.ExaQualityManNo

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
  ExaQualityEligibleNum decimal(18,4)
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

view VBC014_03  the stock-in lines made from transfer lines, summed per transfer line
  ShiftToBlKindNo     text(30)
  ShiftToBN           text(30)
  ShiftToBlRowMark    int
  RKNum               decimal(18,4)                 "已入库数量"
  as
    SELECT L.ShiftToBlKindNo, L.ShiftToBN, L.ShiftToBlRowMark, SUM(COALESCE(L.Num, 0)) AS RKNum
    FROM TBC014 L
    WHERE L.ShiftToBlKindNo = 'TBC007'
    GROUP BY L.ShiftToBlKindNo, L.ShiftToBN, L.ShiftToBlRowMark
)";
}

} // namespace orvia::schema::account
