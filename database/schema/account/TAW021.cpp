/*
 * Declares the table of approval steps and three views over it. VAW021_01 adds the names of the
 * step and its examiner; VAW021 selects from that view and joins TAW022 by ListNo, so VAW021_01
 * has to exist first. BillStateView reads the table directly to find the step a bill waits at.
 * ListNo is unique and leads to a step's approvers, while BlKindNo and BlNo together identify the
 * bill.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// A step's HandleNo can match a level in TAW031 or a handle in TAQ003. COALESCE takes the level's
// custom name, then its LayName, then the handle's name; NULLIF turns an empty custom name into
// null so that it is passed over. LayNo is an integer and HandleNo is text, so both are cast and
// compared as text.
const char* TAW021()
{
    // BillStateView keeps a waiting step only if the same bill has no earlier waiting one, by Sn
    // and then by ListNo. With waiting steps (Sn 1, ListNo 12), (Sn 1, ListNo 15) and (Sn 2,
    // ListNo 10), the one with ListNo 12 is left. A bill with nothing waiting has no row. In
    // VAW021 a step with three approvers gives three rows, and one without approvers keeps a row
    // with a null WaitExamineManNo.
    return R"(
table TAW021  approval steps of bills
  ID                  identity
  ListNo              int
  OriginTypeNo        int
  BlKindNo            text(30)
  BlNo                text(30)
  HandleNo            text(20)
  Sn                  int
  PerformFormerStateNo text(10)
  PerformAfterStateNo text(10)
  DealWithExamineMark bit default 0
  AlreadyExamineMark  bit default 0
  ChangeMark          bit default 0
  ExamineManNo        text(20)
  ExamineTime         datetime
  CancelExamManNo     text(20)
  unique ListNo
  index BlKindNo, BlNo

view VAW021_01  approval steps with the names of their levels or handles
  ID                  int
  ListNo              int
  OriginTypeNo        int
  BlKindNo            text(30)
  BlNo                text(30)
  HandleNo            text(20)
  HandleName          text(50)
  Sn                  int
  PerformFormerStateNo text(10)
  PerformAfterStateNo text(10)
  DealWithExamineMark bit
  AlreadyExamineMark  bit
  ChangeMark          bit
  ExamineManNo        text(20)
  ExamineManNm        text(50)
  ExamineTime         datetime
  as
    SELECT TAW021.ID, TAW021.ListNo, TAW021.OriginTypeNo, TAW021.BlKindNo, TAW021.BlNo, TAW021.HandleNo,
           COALESCE(NULLIF(L.UserCustomName, ''), L.LayName, TAQ003.HandleName) AS HandleName, TAW021.Sn,
           TAW021.PerformFormerStateNo, TAW021.PerformAfterStateNo,
           TAW021.DealWithExamineMark, TAW021.AlreadyExamineMark, TAW021.ChangeMark, TAW021.ExamineManNo,
           TAF074.EmpNm AS ExamineManNm, TAW021.ExamineTime
    FROM TAW021 LEFT OUTER JOIN TAQ003 ON TAQ003.HandleNo = TAW021.HandleNo
    LEFT OUTER JOIN TAW031 L ON L.BlKindNo = TAW021.BlKindNo
      AND CAST(L.LayNo AS VARCHAR(20)) = CAST(TAW021.HandleNo AS VARCHAR(20))
    LEFT OUTER JOIN TAF074 ON TAF074.EmpNo = TAW021.ExamineManNo

view BillStateView  the step each bill waits at now, by the name of its level (a flow's own) or of its handle
  BlNo                text(30)
  HandleName          text(50)
  as
    SELECT S.BlNo, COALESCE(NULLIF(L.UserCustomName, ''), L.LayName, Q.HandleName, S.HandleNo) AS HandleName
    FROM TAW021 S LEFT OUTER JOIN TAQ003 Q ON Q.HandleNo = S.HandleNo
    LEFT OUTER JOIN TAW031 L ON L.BlKindNo = S.BlKindNo AND CAST(L.LayNo AS VARCHAR(20)) = CAST(S.HandleNo AS VARCHAR(20))
    WHERE S.DealWithExamineMark = 1 AND S.AlreadyExamineMark = 0
      AND NOT EXISTS (SELECT 1 FROM TAW021 P WHERE P.BlKindNo = S.BlKindNo AND P.BlNo = S.BlNo
                      AND P.DealWithExamineMark = 1 AND P.AlreadyExamineMark = 0
                      AND (P.Sn < S.Sn OR (P.Sn = S.Sn AND P.ListNo < S.ListNo)))

view VAW021  approval steps with their handle names, one row per approver of the step
  ID                  int
  ListNo              int
  OriginTypeNo        int
  BlKindNo            text(30)
  BlNo                text(30)
  HandleNo            text(20)
  HandleName          text(50)
  Sn                  int
  PerformFormerStateNo text(10)
  PerformAfterStateNo text(10)
  DealWithExamineMark bit
  AlreadyExamineMark  bit
  ChangeMark          bit
  ExamineManNo        text(20)
  ExamineManNm        text(50)
  ExamineTime         datetime
  WaitExamineManNo    text(20)
  as
    SELECT V.ID, V.ListNo, V.OriginTypeNo, V.BlKindNo, V.BlNo, V.HandleNo, V.HandleName, V.Sn,
           V.PerformFormerStateNo, V.PerformAfterStateNo, V.DealWithExamineMark, V.AlreadyExamineMark,
           V.ChangeMark, V.ExamineManNo, V.ExamineManNm, V.ExamineTime, TAW022.ExamineManNo AS WaitExamineManNo
    FROM VAW021_01 AS V LEFT OUTER JOIN TAW022 ON TAW022.ListNo = V.ListNo
)";
}

} // namespace orvia::schema::account
