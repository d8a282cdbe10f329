/*
 * Returns the schema text of a personal data table keyed by employee number, so a second row for
 * the same employee is refused.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The personal data of the employees, one row an employee.
const char* TDB054()
{
    // Sex is text here but an int in TDB001, so values cannot pass between the two unconverted.
    // WorkYear is a stored number.
    return R"(
table TDB054  personal data of the employees
  owner 1903, 1931
  ID                  identity
  EmpNo               text(20) key
  Sex                 text(10)
  NativePlace         text(100)
  NationNo            text(20)
  BirthDt             datetime
  AccessionTime       datetime
  Memo                text(500)
  KnowledgeNo         text(20)
  Blood               text(10)
  IDcardAddress       text(200)
  MarriageStatus      text(20)
  CM                  text(20)
  Stature             int
  Weight              int
  CensusType          text(10)
  StartWorkDt         datetime
  WorkYearCalcTime    datetime
  WorkYear            int
)";
}

} // namespace orvia::schema::account
