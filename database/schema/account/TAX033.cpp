#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAX033()
{
    return R"(
table TAX033  kinds of reward and punishment
  ID                  identity
  AwardPunishClsNo    text(20) key
  AwardPunishClsName  text(50)
  AwardPunishClsCode  text(20)
  StopUseState        bit default 1
  ListSn              int
  unique AwardPunishClsName
  unique AwardPunishClsCode
)";
}

} // namespace orvia::schema::account
