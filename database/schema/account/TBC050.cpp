#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The payout lines of the expense contracts: what a contract will pay out,
// one line per expense subject. An expense claim made from a line leaves its
// number on the line; a line carried into a payment plan shows as carried on.
const char* TBC050()
{
    return R"(
table TBC050  payout lines of the expense contracts
  owner 3409, 3408, 3410
  ID                  identity
  BlKindNo            text(30)
  BlNo                text(30)
  RowNo               int
  RowMark             int
  PayoutSubjectNo     text(20)  "支出科目"
  Sum                 money  "支出金额"
  OperationDt         datetime  "业务日期"
  PayDt               datetime  "付款日期"
  Memo                text(500)  "备注"
  RelevancyExpenseNo  text(30)  "报销单号"
  OriginTableName     text(30)  "来源表"
  OriginRowMark       int  "来源行号"
  unique BlKindNo, BlNo, RowMark

view VBC050  payout lines with their subject and whether a claim was made of them
  ID                  int
  BlKindNo            text(30)
  BlNo                text(30)
  RowNo               int  "序号"
  RowMark             int
  PayoutSubjectNo     text(20)  "支出科目编码"
  PayoutSubjectNm     text(50)  "支出科目"
  Sum                 money  "支出金额"
  ChargeStateStr      text(6)  "报销状态"
  OperationDt         datetime  "业务日期"
  PayDt               datetime  "付款日期"
  Memo                text(500)  "备注"
  ShiftState          int  "计划状态"
  RelevancyExpenseNo  text(30)  "报销单号"
  as
    SELECT L.ID, L.BlKindNo, L.BlNo, L.RowNo, L.RowMark, L.PayoutSubjectNo, S.ChargeSubjectName AS PayoutSubjectNm, L.Sum,
           CASE WHEN COALESCE(L.RelevancyExpenseNo, '') = '' THEN '未报销' ELSE '已报销' END AS ChargeStateStr,
           L.OperationDt, L.PayDt, L.Memo, CASE WHEN F.RowMark IS NULL THEN 0 ELSE 1 END AS ShiftState, L.RelevancyExpenseNo
    FROM TBC050 L
    LEFT OUTER JOIN TAC001 S ON S.ChargeSubjectNo = L.PayoutSubjectNo
    LEFT OUTER JOIN (SELECT BlKindNo, BlNo, OriginRowMark AS RowMark FROM TBF001 WHERE OriginTableName = 'TBC050'
                     GROUP BY BlKindNo, BlNo, OriginRowMark) F
      ON F.BlKindNo = L.BlKindNo AND F.BlNo = L.BlNo AND F.RowMark = L.RowMark
)";
}

} // namespace orvia::schema::account
