/*
 * Returns the schema text of one address table and a view that puts the employee's name, through
 * ManNo, and the area's name, through ZoneNo, beside each address.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The home addresses of the employees.
const char* TAX018()
{
    // ID is a plain key here, not an identity, so the row's writer supplies it. ManNo is indexed
    // but not unique, so one employee may have several addresses. The outer joins keep an address
    // whose employee or area is not found, with null names.
    return R"(
table TAX018  home addresses of the employees
  writer 1953/289 the personal archive's record pages save their rows together
  ID                  int key
  ManNo               text(20)
  ZoneNo              text(20)
  FamilyAddress       text(500)
  FamilyTEL           text(50)
  PostalCode          text(50)
  index ManNo

view VAX018_1  home addresses with the employee's and the area's names
  ID                  int
  ManNo               text(20)
  EmpNm               text(50)
  ZoneNo              text(20)
  AdminAreaName       text(100)
  FamilyAddress       text(500)
  FamilyTEL           text(50)
  PostalCode          text(50)
  as
    SELECT R.ID, R.ManNo, E.EmpNm, R.ZoneNo, A.AdminAreaName, R.FamilyAddress, R.FamilyTEL, R.PostalCode
    FROM TAX018 R LEFT OUTER JOIN TAF074 E ON E.EmpNo = R.ManNo LEFT OUTER JOIN TAD004 A ON A.AdminAreaNo = R.ZoneNo
)";
}

} // namespace orvia::schema::account
