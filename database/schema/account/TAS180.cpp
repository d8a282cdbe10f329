/*
 * Names a switched-off tab page by product, form and page, with an index for lookups by product
 * and form.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAS180()
{
    return R"(
table TAS180  tab pages switched off per product
  ID                  identity
  PrdNo               text(20)
  FormsNo             text(100)
  PagesNo             text(100)
  index PrdNo, FormsNo
)";
}

} // namespace orvia::schema::account
