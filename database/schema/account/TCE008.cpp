#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The payees of a payment: a payee's Sum is what the payment gives him over
// all his rows.
const char* TCE008()
{
    return R"(
table TCE008  payees of the income payments
  ID                  identity
  BlKindNo            text(20)  "单据类型"
  BlNo                text(20)  "单据编号"
  RowNo               int  "行号"
  RowMark             int
  PayBlKindNo         text(20)  "支付类型"
  PayBlNo             text(30)  "支付编号"
  GathManNo           text(20)  "收款人"
  Sum                 money  "金额"
  AffirmState         bit default 0  "确认状态"
  AffirmDt            datetime  "确认日期"
  index BlKindNo, BlNo
  index PayBlKindNo, PayBlNo

view VCE008  payees of the income payments with their names
  ID                  int
  BlKindNo            text(20)  "单据类型"
  BlNo                text(20)  "单据编号"
  RowNo               int  "行号"
  RowMark             int
  PayBlKindNo         text(20)  "支付类型"
  PayBlNo             text(30)  "支付编号"
  GathManNo           text(20)  "收款人"
  GathManNm           text(50)  "收款人"
  DeptNm              text(100)  "部门"
  GH                  text(20)  "工号"
  Sum                 money  "金额"
  AffirmDt            datetime  "确认日期"
  AffirmState         int  "确认状态"
  AffirmStateNm       text(6)  "确认状态"
  as
    SELECT P.ID, P.BlKindNo, P.BlNo, P.RowNo, P.RowMark, P.PayBlKindNo, P.PayBlNo, P.GathManNo, E.EmpNm AS GathManNm, E.DeptNm, E.GH,
           P.Sum, P.AffirmDt, ISNULL(P.AffirmState, 0) AS AffirmState,
           CASE WHEN P.AffirmState = 1 THEN '已确认' ELSE '未确认' END AS AffirmStateNm
    FROM TCE008 P
    LEFT OUTER JOIN VAF074 E ON E.EmpNo = P.GathManNo
)";
}

} // namespace orvia::schema::account
