/*
 * Lists what is related to a bill kind; RelevancyObjectType decides whether BasedKindNo is a bill
 * kind ('1') or a report ('2').
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAS113()
{
    return R"(
table TAS113  objects related to a bill kind: its related bill kinds (type 1) and reports (type 2)
  ID                  identity
  BlKindNO            text(30)
  BasedKindNo         text(30)
  RelevancyObjectType text(10)
  ListSn              int
  index BlKindNO
)";
}

} // namespace orvia::schema::account
