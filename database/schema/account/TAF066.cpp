/*
 * Describes the department tree as schema text, with one view for lists and one for taking the
 * departments over elsewhere. Both find the parent through a self join on UP and copy the stored
 * paths.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The departments: one code tree, each row with the paths of numbers and
// names from the top down to itself ("/0001/0005/").
const char* TAF066()
{
    // DeptCode and DeptNm are unique over the whole tree, so two branches cannot both have a
    // department named Sales, and the import that adds departments meets the same limit. A top
    // department has no match for UP and stays in the views with its parent's name NULL.
    // DataOriginSuiteNmName is NULL in each row; the cast gives the column its text type, which a
    // bare NULL would not. The parent's name is UPName in one view and UpDeptNm in the other, so
    // readers cannot swap the views freely.
    return R"(
table TAF066  departments
  writer 1903/201 the employee import adds the departments its rows name
  DeptNo              text(20) key
  DeptCode            text(20)
  DeptNm              text(100)
  UP                  text(20)
  NoPath              text(500)
  NamePath            text(1000)
  ListSn              int
  StopUseState        bit default 1
  unique DeptCode
  unique DeptNm
  index NoPath

view VAF066  departments with the name of their parent
  DeptNo              text(20)
  DeptCode            text(20)
  DeptNm              text(100)
  UP                  text(20)
  NoPath              text(500)
  NamePath            text(1000)
  ListSn              int
  StopUseState        bit
  UPName              text(100)
  DataOriginSuiteNmName text(100)
  as
    SELECT TAF066.DeptNo, TAF066.DeptCode, TAF066.DeptNm, TAF066.UP, TAF066.NoPath, TAF066.NamePath,
           TAF066.ListSn, TAF066.StopUseState, P.DeptNm AS UPName, CAST(NULL AS VARCHAR(100)) AS DataOriginSuiteNmName
    FROM TAF066 LEFT OUTER JOIN TAF066 P ON P.DeptNo = TAF066.UP

view VAF066_Import  the departments to take over, with their parents
  DeptNo              text(20)
  DeptNm              text(100)
  DeptCode            text(20)
  NoPath              text(500)
  NamePath            text(500)
  UP                  text(20)
  UpDeptNm            text(100)
  StopUseState        bit
  as
    SELECT D.DeptNo, D.DeptNm, D.DeptCode, D.NoPath, D.NamePath, D.UP, P.DeptNm AS UpDeptNm, D.StopUseState
    FROM TAF066 D LEFT OUTER JOIN TAF066 P ON P.DeptNo = D.UP
)";
}

} // namespace orvia::schema::account
