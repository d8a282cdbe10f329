#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// Links of bill kinds to the voucher types their vouchers take.
const char* TAC017()
{
    return R"(
table TAC017  bill kinds with their voucher types
  ID                  identity
  BlKindNo            text(30)  "单据种类"
  VoucherTypeNo       text(20)  "票据类型"
  unique BlKindNo, VoucherTypeNo

view VAC017  the links of bill kinds to voucher types with their names
  ID                  int
  BlKindNo            text(30)  "单据种类"
  BlKindName          text(50)  "单据种类"
  VoucherTypeNo       text(20)  "票据类型"
  VoucherTypeName     text(50)  "票据类型"
  as
    SELECT L.ID, L.BlKindNo, K.BlKindName, L.VoucherTypeNo, V.VoucherTypeName
    FROM TAC017 L LEFT OUTER JOIN TAS030 K ON K.BlKindNo = L.BlKindNo
    LEFT OUTER JOIN TAF133 V ON V.VoucherTypeNo = L.VoucherTypeNo
)";
}

} // namespace orvia::schema::account
