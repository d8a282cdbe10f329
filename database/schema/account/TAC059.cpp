#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// Common vouchers: named patterns of voucher rows an accountant takes into a
// new voucher instead of typing the rows again. A pattern is known by its
// number, drawn at its first save; its rows carry the same number.
const char* TAC059()
{
    return R"(
table TAC059  common vouchers
  ID                  identity
  InComUseVoucherNo   text(20)  "常用凭证号"
  InComUseVoucherName text(50)  "凭证名称"
  RecManNo            text(20)
  RecDt               datetime  "制单时间"
  unique InComUseVoucherNo

view VAC059  the common vouchers with their maker's name
  ID                  int
  InComUseVoucherNo   text(20)  "常用凭证号"
  InComUseVoucherName text(50)  "凭证名称"
  RecManNo            text(20)
  RecManNm            text(50)  "制单人"
  RecDt               datetime  "制单时间"
  as
    SELECT C.ID, C.InComUseVoucherNo, C.InComUseVoucherName, C.RecManNo, E.EmpNm AS RecManNm, C.RecDt
    FROM TAC059 C LEFT OUTER JOIN TAF074 E ON E.EmpNo = C.RecManNo

)";
}

} // namespace orvia::schema::account
