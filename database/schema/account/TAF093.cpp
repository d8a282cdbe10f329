/*
 * Returns the declaration of a plain lookup list, where the number is the key and names may
 * repeat.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAF093()
{
    return R"(
table TAF093  receipt kinds of instalments
  ReturnFundTypeNo    text(20) key
  ReturnFundTypeName  text(50)
  ReturnFundTypeCode  text(20)
  ListSn              int
)";
}

} // namespace orvia::schema::account
