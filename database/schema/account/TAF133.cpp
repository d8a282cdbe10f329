#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The voucher types (the "字" of a voucher number). At most one type is the
// type of the vouchers posting makes (OutAccountMark).
const char* TAF133()
{
    return R"(
table TAF133  voucher types
  owner 3466
  VoucherTypeNo       text(20) key
  VoucherTypeName     text(50)  "凭证类型名称"
  VoucherTypeCode     text(20)  "凭证字号"
  OutAccountMark      bit default 0  "自动出账标识"
  ListSn              int
  unique OutAccountMark where OutAccountMark = 1
)";
}

} // namespace orvia::schema::account
