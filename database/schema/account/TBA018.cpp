/*
 * Supplies the schema text of the invoice hand-overs and of a view that names the company and both
 * employees and derives whether the batch was received.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TBA018()
{
    // ReceiveState depends on ReceiveManNo alone: null gives 0, a number gives 1, and ReceiveDt
    // plays no part. Leave ReceiveManNo null until the batch is taken over, since a receiver
    // entered beforehand would already make it read as received. The employee table is joined
    // twice, for giver and receiver.
    return R"(
table TBA018  purchase invoice hand-overs: a batch of one company's invoices handed from one employee to another
  ID                  identity
  BlKindNo            text(30)
  HandInBN            text(30) not null
  ComNo               text(20)
  HandoverManNo       text(20)
  ReceiveManNo        text(20)
  HandoverDt          datetime
  ReceiveDt           datetime
  unique HandInBN

view VBA018  the hand-overs with the names of their company and employees
  ID                  int
  BlKindNo            text(30)
  HandInBN            text(30)
  ComNo               text(20)
  ComNm               text(50)  "公司"
  HandoverManNo       text(20)
  HandoverManName     text(50)
  ReceiveManNo        text(20)
  ReceiveManName      text(50)  "接收人"
  HandoverDt          datetime
  ReceiveDt           datetime
  ReceiveState        int
  as
    SELECT H.ID, H.BlKindNo, H.HandInBN, H.ComNo, C.ComNm, H.HandoverManNo, E.EmpNm AS HandoverManName, H.ReceiveManNo,
           R.EmpNm AS ReceiveManName, H.HandoverDt, H.ReceiveDt, CASE WHEN H.ReceiveManNo IS NULL THEN 0 ELSE 1 END AS ReceiveState
    FROM TBA018 H
    LEFT OUTER JOIN TAF022 C ON C.ComNo = H.ComNo
    LEFT OUTER JOIN TAF074 E ON E.EmpNo = H.HandoverManNo
    LEFT OUTER JOIN TAF074 R ON R.EmpNo = H.ReceiveManNo
)";
}

} // namespace orvia::schema::account
