/*
 * Declares applications of several kinds told apart by BlKindNo; ApplyNo must be supplied as an
 * unused number, and ApplyState is '0' unless given.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAS074()
{
    return R"(
table TAS074  applications (rights applications have bill kind TAQ001)
  ApplyNo             int key
  ApplyManNo          text(20)
  ApplyDt             datetime
  BlKindNo            text(30)
  ApplyText           memo
  ApplyName           text(100)
  ApplyState          text(2) default '0'
  index ApplyManNo
)";
}

} // namespace orvia::schema::account
