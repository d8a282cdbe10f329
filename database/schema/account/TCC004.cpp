#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TCC004()
{
    return R"(
table TCC004  closed months per company (ComNo null: the whole account set)
  ID                       identity
  ComNo                    text(30)
  YearFen                  int
  MonthFen                 int
  OperationCheckoutState   bit default 0
  ProduceCheckoutState     bit default 0
  ChargeCheckoutState      bit default 0
  MoneyCheckoutState       bit default 0
  BankrollCheckoutState    bit default 0
  index ComNo, YearFen, MonthFen
)";
}

} // namespace orvia::schema::account
