/*
 * Returns the schema text for card-view layouts, kept per operator and view type.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TDA022()
{
    // The index on UserNo, TypeNo is not unique, so it does not stop a second layout row for the
    // same pair.
    return R"(
table TDA022  card-view layouts per operator and view type (rows/columns/height/spacing/colour/)
  shared every operator keeps his own card-view layouts
  ID                  identity
  UserNo              text(20)
  TypeNo              text(100)
  TypeMessage         text(200)
  index UserNo, TypeNo
)";
}

} // namespace orvia::schema::account
