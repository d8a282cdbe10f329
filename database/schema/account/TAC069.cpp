#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// Offset vouchers: what one company of the group booked against another,
// offset on the items of the statements for a month of the consolidation. A
// voucher is known by its number, drawn at its first save.
const char* TAC069()
{
    return R"(
table TAC069  offset vouchers
  ID                  identity
  CounteractVoucherID text(20)  "抵消凭证号"
  ComNo               text(20)
  RelevancyComNo      text(20)  "关联公司"
  CounteractDt        datetime  "抵消月份"
  RecDt               datetime  "制单时间"
  RecManNo            text(20)
  HandcraftMark       bit default 1  "手工凭证"
  ProfitVoucherMark   bit default 0  "利润结转"
  unique CounteractVoucherID

view VAC069  the offset vouchers with the names of their companies and maker
  ID                  int
  CounteractVoucherID text(20)  "抵消凭证号"
  ComNo               text(20)
  ComNm               text(500)  "公司"
  RelevancyComNo      text(20)  "关联公司"
  RelevancyComNm      text(500)  "关联公司"
  CounteractDt        datetime  "抵消月份"
  RecDt               datetime  "制单时间"
  RecManNo            text(20)
  RecManNm            text(50)  "制单人"
  HandcraftMark       bit  "手工凭证"
  ProfitVoucherMark   bit  "利润结转"
  as
    SELECT C.ID, C.CounteractVoucherID, C.ComNo, A.ComNm, C.RelevancyComNo, R.ComNm AS RelevancyComNm, C.CounteractDt, C.RecDt, C.RecManNo,
           E.EmpNm AS RecManNm, C.HandcraftMark, C.ProfitVoucherMark
    FROM TAC069 C LEFT OUTER JOIN TAF022 A ON A.ComNo = C.ComNo LEFT OUTER JOIN TAF022 R ON R.ComNo = C.RelevancyComNo
    LEFT OUTER JOIN TAF074 E ON E.EmpNo = C.RecManNo
)";
}

} // namespace orvia::schema::account
