/*
 * Ties tab pages to functions; one function can govern several pages, each located by FormsNo and
 * SepPagesNo together.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAS116()
{
    return R"(
table TAS116  tab pages governed by functions
  ID                  identity
  FunctionNo          text(20)
  FormsNo             text(100)
  SepPagesNo          text(100)
  StopUseState        bit
  FunctionContlType   int
  index FunctionNo
)";
}

} // namespace orvia::schema::account
