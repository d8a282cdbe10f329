#include "database/schema/SchemaText.h"
#include "database/schema/account/OtherProgramViews.h"

namespace orvia::schema::account {

// Vouchers: one row per journal entry. VoucherSn runs 1, 2, 3 ... within one
// company, voucher type and calendar month.
const char* TCC001()
{
    static const std::string text = R"(
table TCC001  vouchers
  ID                  identity
  VoucherID           int
  ComNo               text(30)
  VoucherDt           datetime
  VoucherTypeNo       text(20)
  VoucherSn           int
  RecDt               datetime
  OperationDt         datetime
  RecManNo            text(20)
  CheckManNo          text(20)
  BlNum               int
  EnterManNo          text(20)
  ShiftToType         text(20)
  FinishTurnMark      bit default 0
  index VoucherID
  index ComNo, VoucherTypeNo, VoucherDt
)" + OtherProgramViews("TCC001");
    return text.c_str();
}

} // namespace orvia::schema::account
