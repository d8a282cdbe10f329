#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAF022()
{
    return R"(
table TAF022  companies
  ComNo               text(20) key
  ComCode             text(20)
  ComNm               text(100)
  BankrollStartAccountDt datetime
  StartAccountDt      datetime
  TotalStartAccountDt datetime
  StopUseState        bit default 1
)";
}

} // namespace orvia::schema::account
