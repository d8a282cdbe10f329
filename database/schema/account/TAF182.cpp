/*
 * Gives the schema text of a table that links employees to companies over time, and of a view that
 * looks up both names.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The company records of the employees; the one in use (Start1State 1) is
// the employee's current company.
const char* TAF182()
{
    // The index on EmpNo is not unique, as an employee may have several records. The view returns
    // the ended ones too, so a reader after the current company has to filter on Start1State = 1.
    // The outer joins keep a record whose employee or company is not found, with a null name.
    return R"(
table TAF182  companies of employees
  writer 1903 an employee's save keeps his company record
  writer 1931 the HR employee save keeps it too
  ID                  identity
  ComNo               text(20)
  EmpNo               text(20)
  Start1State         bit default 1
  Start1dt            datetime
  StopUseDt           datetime
  index EmpNo

view VAF182  company records with the names of employee and company
  ID                  int
  ComNo               text(20)
  EmpNo               text(20)
  Start1State         bit
  Start1dt            datetime
  StopUseDt           datetime
  EmpNm               text(50)
  ComNm               text(50)
  as
    SELECT TAF182.ID, TAF182.ComNo, TAF182.EmpNo, TAF182.Start1State, TAF182.Start1dt, TAF182.StopUseDt, TAF074.EmpNm,
           TAF022.ComNm
    FROM TAF182
    LEFT OUTER JOIN TAF074 ON TAF074.EmpNo = TAF182.EmpNo
    LEFT OUTER JOIN TAF022 ON TAF022.ComNo = TAF182.ComNo
)";
}

} // namespace orvia::schema::account
