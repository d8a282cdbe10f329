/*
 * Gives the schema text of the marks that say who filed a bill and when.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAF216()
{
    // The unique pair refuses a second mark, so filing a bill again means updating its row or
    // deleting it first.
    return R"(
table TAF216  filing marks of bills, one per bill
  ID                  identity
  BlKindNo            text(30)
  BlNo                text(30)
  PigeOnHoleTime      datetime
  PigeOnHoleManNo     text(20)
  Memo                text(200)
  unique BlKindNo, BlNo
)";
}

} // namespace orvia::schema::account
