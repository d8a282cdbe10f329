#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAF075()
{
    return R"(
table TAF075  brand-classes: a brand and a product class
  BrdClsNo            text(20) key
  BrdNo               text(20)
  ClsNo               text(20)
  index BrdNo
  index ClsNo
)";
}

} // namespace orvia::schema::account
