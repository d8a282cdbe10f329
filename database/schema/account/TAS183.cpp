/*
 * Pairs two component names on one form; the index on FormsNo is not unique, so a form can have
 * several such pairs.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAS183()
{
    return R"(
table TAS183  department and employee lookups of a form that belong together: the employee list follows the department
  ID                  identity
  FormsNo             text(100)
  DeptComponentName   text(100)
  EmpComponentName    text(100)
  index FormsNo
)";
}

} // namespace orvia::schema::account
