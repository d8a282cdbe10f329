/*
 * Gives the schema text for the payees of income payments, with one view for display and one for
 * paying through a bank. VCE008 only adds names and a readable confirmation state to each payee.
 * VCE008_1 follows a chain instead: from the payee to the payment head in TCE007, from the head's
 * RelevancyBN to the bank payment in TCB002, and from there to the paying account. The receiving
 * account is looked up separately, from the payee's own accounts in TAC013.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The payees of a payment: a payee's Sum is what the payment gives him over
// all his rows. A payment made through a bank payment pays each employee into
// his first bank account in use (VCE008_1).
const char* TCE008()
{
    // VCE008_1 picks the receiving account with MIN(AccountNo), so a payee with accounts A02 and
    // A05 in use appears once, with A02; joining TAC013 by EmpNo directly would repeat him and his
    // amount. Despite its name, StopUseState = 1 means in use, and a null AccountType counts as
    // type 1. A payee without such an account still comes out, with empty account columns. Only
    // the head is joined strictly. The view does not filter on PayType or on a found bank payment,
    // so a reader who wants one bank payment must select by RelevancyBN or PayBlNo.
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
