/*
 * Returns the schema text linking facilities to classes, many to many; the unique pair keeps a
 * facility from repeating within a class.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The classes facilities stand in.
const char* TDG004()
{
    return R"(
table TDG004  the classes facilities stand in
  owner 20204
  EstablishmentClsNo  text(20)  "设施类别"
  EstablishmentNo     text(20)  "设施编号"
  unique EstablishmentClsNo, EstablishmentNo
  index EstablishmentNo
)";
}

} // namespace orvia::schema::account
