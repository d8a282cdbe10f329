#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The currencies. MoneyKindOpr is how a foreign amount becomes a base one
// ("*": times the rate, "/": divided by it).
const char* TAC062()
{
    return R"(
table TAC062  currencies
  owner 3558
  MoneyKindNo         text(20) key  "币种"
  MoneyKindCode       text(20)  "币种编码"
  MoneyKindName       text(50)  "币种名称"
  MoneyKindOpr        text(1) default '*'  "折算方式"
  StopUseState        bit default 1
)";
}

} // namespace orvia::schema::account
