/*
 * Links current-account entries to the types of TAC033.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAC034()
{
    // CANo is unique, so an entry has at most one type.
    return R"(
table TAC034  the type each current-account entry is sorted into
  owner 3611
  ID                  identity
  CANo                text(30)  "往来编号"
  CATypeNo            text(20)  "往来分类编码"
  unique CANo
  index CATypeNo
)";
}

} // namespace orvia::schema::account
