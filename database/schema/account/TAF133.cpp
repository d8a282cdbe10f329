#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The voucher types (the "字" of a voucher number).
const char* TAF133()
{
    return R"(
table TAF133  voucher types
  VoucherTypeNo       text(20) key
  VoucherTypeName     text(50)
)";
}

} // namespace orvia::schema::account
