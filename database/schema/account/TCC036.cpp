#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The shares of a voucher row's amount over its calculation projects.
const char* TCC036()
{
    return R"(
table TCC036  the project shares of voucher rows
  owner 3461, 3462
  ID                  identity
  VoucherNo           text(30)  "凭证号"
  VoucherRecordNo     int  "凭证分录"
  CalcProjNo          text(30)
  Sum                 money
  index VoucherNo, VoucherRecordNo
)";
}

} // namespace orvia::schema::account
