/*
 * Describes the heads of the grant bill kinds and a view with the names behind their numbers. The
 * employees and their amounts are in TAC055, tied by GrantBillKindNo.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The income grant bill kinds: a named grant of a payment kind, its salesman
// and the employees it grants a fixed amount to.
const char* TAC054()
{
    // The view joins TAF074 twice, as E for the salesman and M for the maker of the record, since
    // the two may differ. All joins are left joins, so a kind with an empty or unknown number is
    // still listed, with a null name.
    return R"(
table TAC054  income grant bill kinds
  owner 3904
  ID                  identity
  GrantBillKindNo     text(20) key  "发放单种类编号"
  GrantBillKindName   text(50)  "发放单种类名称"
  PaymentKindNo       text(20)  "支付种类"
  OperationEmpNo      text(20)  "业务员"
  RecManNo            text(20)  "制单人"
  RecDt               datetime  "制单日期"
  Memo                text(500)  "备注"
  unique GrantBillKindName

view VAC054  income grant bill kinds with their names
  ID                  int
  GrantBillKindNo     text(20)  "发放单种类编号"
  GrantBillKindName   text(50)  "发放单种类名称"
  PaymentKindNo       text(20)  "支付种类"
  OperationEmpNo      text(20)  "业务员"
  RecManNo            text(20)  "制单人"
  RecDt               datetime  "制单日期"
  Memo                text(500)  "备注"
  PaymentKindName     text(50)  "支付种类"
  OperationEmpNm      text(50)  "业务员"
  RecManNm            text(50)  "制单人"
  as
    SELECT T.ID, T.GrantBillKindNo, T.GrantBillKindName, T.PaymentKindNo, T.OperationEmpNo, T.RecManNo, T.RecDt, T.Memo,
           P.PaymentKindName, E.EmpNm AS OperationEmpNm, M.EmpNm AS RecManNm
    FROM TAC054 T
    LEFT OUTER JOIN TAC050 P ON P.PaymentKindNo = T.PaymentKindNo
    LEFT OUTER JOIN TAF074 E ON E.EmpNo = T.OperationEmpNo
    LEFT OUTER JOIN TAF074 M ON M.EmpNo = T.RecManNo
)";
}

} // namespace orvia::schema::account
