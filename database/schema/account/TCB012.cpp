#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The bills of a payment batch. A bill is claimed by one batch only: the
// bill's own kind and number are unique over all batches. PaymentState is
// empty until the batch is submitted, "0" while the submission is under
// way, then the bank's answer; ExtendableMessage records who submitted and
// when. A wage payment's employees are paid into their first bank account in use.
const char* TCB012()
{
    return R"(
table TCB012  the bills of a payment batch
  ID                  identity
  BlKindNo            text(20)   "批次种类"
  PayBatch            text(30)   "付款批次"
  PayBN               text(30)   "付款单号"
  PayBlKindNo         text(20)   "付款单种类"
  PaymentState        text(10)   "支付状态"
  ExtendableMessage   text(200)  "提交信息"
  unique PayBlKindNo, PayBN
  index BlKindNo, PayBatch

view VCE008_1  the employees a wage payment pays through a bank payment, with their wage accounts
  ID                  int
  PayType             int  "支付方式"
  RelevancyBN         text(100)  "关联单据"
  BlKindNo            text(20)  "单据类型"
  PayBlNo             text(30)  "付款单号"
  PaymentSum          money  "金额"
  RecDt               datetime  "制单日期"
  OpenAccountBank     text(100)  "付款银行"
  Accounts            text(50)  "付款账号"
  ComNm               text(50)  "公司"
  EmpNo               text(20)  "员工"
  EmpNm               text(50)  "员工"
  OpenAccountUnitName text(50)  "开户银行"
  SquareManAccounts   text(50)  "工资账号"
  OpenAccountBankKindNo int  "开户行种类"
  Memo                text(500)  "备注"
  as
    SELECT P.ID, H.PayType, H.RelevancyBN, B.BlKindNo, B.PayBN AS PayBlNo, P.Sum AS PaymentSum, B.RecDt, A.OpenAccountBank, A.Accounts,
           C.ComNm, P.GathManNo AS EmpNo, E.EmpNm, K.OpenAccountUnitName, K.Accounts AS SquareManAccounts, K.OpenAccountBankKindNo, B.Memo
    FROM TCE008 P
    INNER JOIN TCE007 H ON H.BlKindNo = P.BlKindNo AND H.BlNo = P.BlNo
    LEFT OUTER JOIN TCB002 B ON B.PayBN = H.RelevancyBN
    LEFT OUTER JOIN TAC009 A ON A.AccountNo = B.AccountNo
    LEFT OUTER JOIN TAF022 C ON C.ComNo = H.PaymentComNo
    LEFT OUTER JOIN TAF074 E ON E.EmpNo = P.GathManNo
    LEFT OUTER JOIN TAC013 K ON K.AccountNo = (SELECT MIN(K2.AccountNo) FROM TAC013 K2 WHERE K2.EmpNo = P.GathManNo
                                               AND ISNULL(K2.AccountType, 1) = 1 AND K2.StopUseState = 1)
)";
}

} // namespace orvia::schema::account
