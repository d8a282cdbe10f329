#include "database/schema/SchemaText.h"
#include "database/schema/account/OtherProgramViews.h"

namespace orvia::schema::account {

// The debit and credit rows of the vouchers; a row is known by its voucher
// and its RowMark, which never changes.
const char* TCC002()
{
    static const std::string text = R"(
table TCC002  voucher rows
  ID                  identity
  VoucherID           int
  RowMark             int
  RowNo               int
  Brief               text(500)
  SubjectNo           text(50)
  JDOrientation       int
  Sum                 money
  SquareManTypeNo     text(20)
  SquareManNo         text(30)
  OperationDeptNo     text(30)
  OperationEmpNo      text(20)
  ShiftToMark         bit default 0
  TemplateNo          text(4000)
  ExchangeRate        float
  ExteriorMoneySum    money
  CalcProjNo          text(30)
  CashProjNo          text(30)
  index VoucherID, RowMark
)" + OtherProgramViews("TCC002");
    return text.c_str();
}

} // namespace orvia::schema::account
