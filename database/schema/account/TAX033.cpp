/*
 * Returns the schema text of a code table keyed by AwardPunishClsNo; a second kind with a name or
 * short code already taken breaks a unique index.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAX033()
{
    return R"(
table TAX033  kinds of reward and punishment
  ID                  identity
  AwardPunishClsNo    text(20) key  "奖惩类别编码"
  AwardPunishClsName  text(50)  "奖惩类别名称"
  AwardPunishClsCode  text(20)  "奖惩类别简称"
  StopUseState        bit default 1
  ListSn              int
  unique AwardPunishClsName
  unique AwardPunishClsCode
)";
}

} // namespace orvia::schema::account
