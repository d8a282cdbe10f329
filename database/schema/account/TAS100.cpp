/*
 * Declares relation registrations; RegMessageNo is the key that the rows of TAS101 refer to.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAS100()
{
    return R"(
table TAS100  bill relation registrations
  RegMessageNo        text(20) key
  BlKindNo            text(30)
  RelevancyType       text(20)
  index BlKindNo
)";
}

} // namespace orvia::schema::account
