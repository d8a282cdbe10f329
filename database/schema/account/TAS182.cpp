/*
 * Names a switched-off control by product, form and component, and keeps its control type beside
 * it in at most 10 characters.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAS182()
{
    return R"(
table TAS182  controls switched off per product
  ID                  identity
  PrdNo               text(20)
  FormsNo             text(100)
  ComponentNo         text(100)
  ContlType           text(10)
  index PrdNo, FormsNo
)";
}

} // namespace orvia::schema::account
