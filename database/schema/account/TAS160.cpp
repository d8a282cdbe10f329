/*
 * Ties form components to the field controls of TAS159; the index on FormsNo serves fetching one
 * form's components together.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAS160()
{
    return R"(
table TAS160  form components tied to a field control
  ID                  identity
  FieldContlNo        text(20)
  FormsNo             text(100)
  ComponentNo         text(100)
  FormsType           text(10)
  index FormsNo
)";
}

} // namespace orvia::schema::account
