/*
 * Gives the schema text for the heads of income payments and a view of them with names and totals.
 * Both kinds of payment share the table, each found by its own pair of kind and number, hence the
 * two indexes. VCE007 shows only the payment bills; direct payments are left out by its WHERE
 * clause and reach a reader through VCE006_4. The head stores no total of its own, because the
 * view adds it up from the payees in TCE008.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// A payment's head: a payment bill ("TCE006_1", BlNo) or a direct payment
// ("TCE006_Pay", PayBlNo).
const char* TCE007()
{
    // SUM adds the payees with the same BlKindNo and BlNo, so payees of 300 and 200 give 500,
    // while a bill without payees gives null and not 0. A null AffirmState reads as 0 and '未确认',
    // the same as an unconfirmed bill. A PayType other than 1, 2 or 3 gets an empty name. TAF074
    // is joined twice, as E for the payer and as A for the confirmer; the left joins keep a bill
    // whose company, kind or people are not found.
    return R"(
table TCE007  income payments
  ID                  identity
  BlKindNo            text(20)  "单据类型"
  BlNo                text(20)  "单据编号"
  PayBlKindNo         text(20)  "支付类型"
  PayBlNo             text(30)  "支付编号"
  PaymentComNo        text(20)  "支付公司"
  PaymentKindNo       text(20)  "支付种类"
  PayManNo            text(20)  "支付人"
  PayDt               datetime  "支付日期"
  PayType             int  "支付方式"
  RelevancyBN         text(100)  "关联单据"
  AffirmState         bit default 0  "确认状态"
  AffirmManNo         text(20)  "确认人"
  AffirmDt            datetime  "确认日期"
  index BlKindNo, BlNo
  index PayBlKindNo, PayBlNo

view VCE007  income payment bills with their names and totals
  ID                  int
  BlKindNo            text(20)  "单据类型"
  BlNo                text(20)  "单据编号"
  PaymentComNo        text(20)  "支付公司"
  PaymentComNm        text(50)  "支付公司"
  PaymentKindNo       text(20)  "支付种类"
  PaymentKindName     text(50)  "支付种类"
  SUM                 money  "支付金额"
  PayManNo            text(20)  "支付人"
  PayManNm            text(50)  "支付人"
  PayDt               datetime  "支付日期"
  PayType             int  "支付方式"
  PayBlKindName       text(8)  "支付方式"
  RelevancyBN         text(100)  "关联单据"
  AffirmManNo         text(20)  "确认人"
  AffirmManNm         text(50)  "确认人"
  AffirmDt            datetime  "确认日期"
  AffirmState         int  "确认状态"
  AffirmStateNm       text(6)  "确认状态"
  as
    SELECT H.ID, H.BlKindNo, H.BlNo, H.PaymentComNo, C.ComNm AS PaymentComNm, H.PaymentKindNo, K.PaymentKindName,
           (SELECT SUM(P.Sum) FROM TCE008 P WHERE P.BlKindNo = H.BlKindNo AND P.BlNo = H.BlNo) AS SUM,
           H.PayManNo, E.EmpNm AS PayManNm, H.PayDt, H.PayType,
           CASE H.PayType WHEN 1 THEN '现金付款' WHEN 2 THEN '银行付款' WHEN 3 THEN '手工支付' ELSE '' END AS PayBlKindName,
           H.RelevancyBN, H.AffirmManNo, A.EmpNm AS AffirmManNm, H.AffirmDt, ISNULL(H.AffirmState, 0) AS AffirmState,
           CASE WHEN H.AffirmState = 1 THEN '已确认' ELSE '未确认' END AS AffirmStateNm
    FROM TCE007 H
    LEFT OUTER JOIN TAF022 C ON C.ComNo = H.PaymentComNo
    LEFT OUTER JOIN TAC050 K ON K.PaymentKindNo = H.PaymentKindNo
    LEFT OUTER JOIN TAF074 E ON E.EmpNo = H.PayManNo
    LEFT OUTER JOIN TAF074 A ON A.EmpNo = H.AffirmManNo
    WHERE H.BlKindNo = 'TCE006_1'
)";
}

} // namespace orvia::schema::account
