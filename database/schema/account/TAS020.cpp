/*
 * Declares the unit kinds. Kind 3 is a customer too, so a search for customers must accept 1 and
 * 3.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAS020()
{
    return R"(
table TAS020  kinds of external units: 1 customer, 2 supplier, 3 both
  CAUnitTypeNo        int key
  CAUnitTypeName      text(20)
)";
}

} // namespace orvia::schema::account
