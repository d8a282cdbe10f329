#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAC043()
{
    return R"(
table TAC043  asset number series
  ID                  int key
  BankrollNo          text(30)
  BankrollNoPrefix    text(30)
  BankrollNoStartSn   int default 1
  BankrollNoNowSn     int default 1
  BankrollNoSnDigit   int default 1
  StopUseState        bit default 1
  ChangeManNo         text(20)
  ChangeTime          datetime
  index BankrollNo
)";
}

} // namespace orvia::schema::account
