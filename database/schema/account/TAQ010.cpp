/*
 * Declares the restriction rows of operators. Money, Num and Cost default to 1, while the dates,
 * the lists and MoneyLimit have no default and stay null in a row inserted without them.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAQ010()
{
    return R"(
table TAQ010  restriction rows of operators per object
  ID                  identity
  LoginID             int
  ObjectNo            int
  LeashMonth          int
  StartDt             datetime
  EndDt               datetime
  CompanyList         memo
  DeptList            memo
  EmployeeList        memo
  OperationType       memo
  Money               bit default 1
  Num                 bit default 1
  Cost                bit default 1
  MoneyLimit          money
  index LoginID, ObjectNo
)";
}

} // namespace orvia::schema::account
