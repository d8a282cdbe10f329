#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// One row per company and month (and one per month for the whole account
// set), whatever area closed it first: two closings of one month meet on the
// unique keys instead of writing two rows.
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
  TotalCheckoutState       bit default 0
  PayCheckoutState         bit default 0
  TotalBeforehandCheckoutMark bit default 0
  OperationCheckoutDt      datetime
  OperationCheckoutEmpNo   text(20)
  MoneyCheckoutDt          datetime
  MoneyCheckoutEmpNo       text(20)
  TotalCheckoutDt          datetime
  TotalCheckoutEmpNo       text(20)
  ChargeCheckoutDt         datetime
  ChargeCheckoutEmpNo      text(20)
  ProduceCheckoutDt        datetime
  ProduceCheckoutEmpNo     text(20)
  BankrollCheckoutDt       datetime
  BankrollCheckoutEmpNo    text(20)
  PayCheckoutDt            datetime
  PayCheckoutEmpNo         text(20)
  unique ComNo, YearFen, MonthFen where ComNo IS NOT NULL
  unique YearFen, MonthFen where ComNo IS NULL
)";
}

} // namespace orvia::schema::account
