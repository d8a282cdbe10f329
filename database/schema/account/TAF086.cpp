/*
 * Returns the declaration of the purchase classes that TAF087 gives to employees and TAF088 to
 * products.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAF086()
{
    return R"(
table TAF086  purchase classes of the products
  StockClsNo          text(20) key
  StockClsName        text(100)
  StockClsCode        text(20)
)";
}

} // namespace orvia::schema::account
