/*
 * Declares the approval log and two views on it. VAW025 puts names beside the log's codes, and
 * Examine_InfoView appends the entries of TAS034 to those rows to form one history. VAW025 has to
 * exist before Examine_InfoView, which selects from it.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAW025()
{
    // ExamineResult '0' and '1' have their own texts; anything else, null included, falls to ELSE
    // and reads as cancelled. UNION ALL matches columns by position and keeps equal rows, so both
    // halves must list the same nine columns in the same order. The TAS034 half supplies NULL
    // where the approval half has its result name. As sn is 0 in both halves, it gives no order; a
    // reader has to sort by AffirmTime.
    return R"(
table TAW025  approval log
  ID                  identity
  BlKindNo            text(30)
  BlNo                text(30)
  HandleNo            text(20)
  BlProcStateNo       text(10)
  AffirmManNo         text(20)
  AffirmTime          datetime
  AffirmNotion        memo
  ExamineResult       text(10)
  ExamineOrientation  text(10)
  index BlKindNo, BlNo

view VAW025  approval log with the names of kind, handle, operator and result
  ID                  int
  BlKindNo            text(30)
  BlKindName          text(100)
  BlNo                text(30)
  HandleNo            text(20)
  HandleName          text(50)
  BlProcStateNo       text(10)
  AffirmManNo         text(20)
  AffirmManNm         text(50)
  AffirmTime          datetime
  AffirmNotion        memo
  ExamineResult       text(10)
  ExamineResultNm     text(20)
  as
    SELECT TAW025.ID, TAW025.BlKindNo, TAS030.BlKindName, TAW025.BlNo, TAW025.HandleNo,
           COALESCE(NULLIF(L.UserCustomName, ''), L.LayName, TAQ003.HandleName) AS HandleName,
           TAW025.BlProcStateNo, TAW025.AffirmManNo, TAF074.EmpNm AS AffirmManNm, TAW025.AffirmTime,
           TAW025.AffirmNotion, TAW025.ExamineResult,
           CASE WHEN TAW025.ExamineResult = '0' THEN '同意' WHEN TAW025.ExamineResult = '1' THEN '不同意' ELSE '取消' END
             AS ExamineResultNm
    FROM TAW025 LEFT OUTER JOIN TAF074 ON TAF074.EmpNo = TAW025.AffirmManNo
    LEFT OUTER JOIN TAQ003 ON TAQ003.HandleNo = TAW025.HandleNo
    LEFT OUTER JOIN TAW031 L ON L.BlKindNo = TAW025.BlKindNo
      AND CAST(L.LayNo AS VARCHAR(20)) = CAST(TAW025.HandleNo AS VARCHAR(20))
    LEFT OUTER JOIN TAS030 ON TAS030.BlKindNo = TAW025.BlKindNo

view Examine_InfoView  approval history of bills: approval actions (item type 1) and check and audit operations (2)
  BlKindNo            text(30)
  BlNo                text(30)
  sn                  int
  AffirmTime          datetime
  ItemType            int
  AffirmManNm         text(50)
  ExamineResultNm     text(20)
  AffirmNotion        memo
  HandleName          text(50)
  as
    SELECT BlKindNo, BlNo, 0 AS sn, AffirmTime, 1 AS ItemType, AffirmManNm, ExamineResultNm, AffirmNotion, HandleName
    FROM VAW025
    UNION ALL
    SELECT TAS034.BlKindNo, TAS034.BlNo, 0, TAS034.AffirmTime, 2, TAF074.EmpNm, NULL, TAS034.AffirmNotion, TAQ003.HandleName
    FROM TAS034 LEFT OUTER JOIN TAF074 ON TAF074.EmpNo = TAS034.AffirmManNo
    LEFT OUTER JOIN TAQ003 ON TAQ003.HandleNo = TAS034.HandleNo
)";
}

} // namespace orvia::schema::account
