/*
 * Defines where the monthly completion share of each ticket is kept, and a separate view that lays
 * out one report row per ticket. The view does not read the share table: it takes the ticket,
 * finds product, company and department through the scheduling bill, and offers the period's
 * figures as zeros. Read on its own it therefore shows identity and quantity but no progress.
 * Completed and open tickets both appear, told apart by CompleteTime.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The share of a job ticket finished in each month while it is in process (1 once it is complete),
// and the tickets as the completion-quantity report counts them (its procedure fills the period's figures).
const char* TEB006()
{
    // The unique key on BlNo and YearMonth allows one share per ticket and month, so recording a
    // month again has to update its row; a second insert is refused. The zero columns are written
    // as J.Num * 0, which gives a decimal zero of the quantity's kind, and null where the ticket
    // has no quantity. FinishedProductMark falls back to 0 when the product carries no mark or is
    // not found, so grouping on it meets no null.
    return R"(
table TEB006  the completed share of the job tickets per month
  detail of TEB004
  ID                  identity
  BlNo                text(20)                      "随工单号"
  Dt                  datetime                      "日期"
  CompleteRate        decimal(18,4)                 "完工比例"
  YearMonth           int
  unique BlNo, YearMonth
view VEB006_01  the job tickets with their products and places, for the completion-quantity report
  ID                  int
  BlNo                text(20)                      "随工单号"
  ComNo               text(20)
  ComNm               text(500)                     "公司"
  DeptNo              text(20)
  DeptNm              text(50)                      "部门"
  RecDt               datetime                      "日期"
  CompleteTime        datetime                      "完工时间"
  ClsNo               text(20)
  ClsName             text(100)                     "产品分类"
  BrdNo               text(20)
  PrdBrdNm            text(100)                     "产品品牌"
  PrdCatenaNo         text(20)
  PrdCatenaName       text(100)                     "产品系列"
  PrdWithinNo         text(20)
  PrdCode             text(50)                      "产品编码"
  PrdNm               text(500)                     "产品"
  FinishedProductMark int
  Num                 decimal(18,4)                 "数量"
  StartNum            decimal(18,4)                 "期初在制数量"
  StartCompleteRate   decimal(18,4)                 "期初完工率"
  CurrentNum          decimal(18,4)                 "本期数量"
  EndNum              decimal(18,4)                 "期末在制数量"
  EndCompleteRate     decimal(18,4)                 "期末完工率"
  FactNum             decimal(18,4)                 "完工数量"
  StartCompleteNum    decimal(18,4)                 "期初完工折合数量"
  EndCompleteNum      decimal(18,4)                 "期末完工折合数量"
  as
    SELECT J.ID, J.BlNo, S.ComNo, C.ComNm, S.ProduceDeptNo AS DeptNo, D.DeptNm, J.RecDt, J.CompleteTime, V.ClsNo, V.ClsName,
           V.PrdBrdNo AS BrdNo, V.PrdBrdNm, V.PrdCatenaNo, V.PrdCatenaName, S.ArrangeProPrdNo AS PrdWithinNo, V.PrdCode, V.PrdNm,
           COALESCE(V.FinishedProductMark, 0) AS FinishedProductMark, J.Num, J.Num * 0 AS StartNum, J.Num * 0 AS StartCompleteRate,
           J.Num * 0 AS CurrentNum, J.Num * 0 AS EndNum, J.Num * 0 AS EndCompleteRate, J.Num * 0 AS FactNum,
           J.Num * 0 AS StartCompleteNum, J.Num * 0 AS EndCompleteNum
    FROM TEB004 J
    LEFT OUTER JOIN TEB003 S ON S.BlNo = J.ShiftToBlNo
    LEFT OUTER JOIN VAF068 V ON V.PrdWithinNo = S.ArrangeProPrdNo
    LEFT OUTER JOIN TAF022 C ON C.ComNo = S.ComNo
    LEFT OUTER JOIN TAF066 D ON D.DeptNo = S.ProduceDeptNo
)";
}

} // namespace orvia::schema::account
