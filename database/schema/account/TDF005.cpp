#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TDF005()
{
    return R"(
table TDF005  projects: a tree by ParentProjNo with the path of project numbers
  ProjNo              text(20) key
  WithinProjNo        text(50)
  ProjName            text(200)
  ProjTypeNo          text(20)
  ParentProjNo        text(20)
  NoPath              text(400)
  ProjDescr           memo
  ExteriorUnitNo      text(20)
  IfMinorDetails      bit default 1
  FinishState         bit default 0
  StartDt             datetime
  EndDt               datetime
  BlProcStateNo       text(20)
  ListNo              int
  RegMan              text(20)
  RegTime             datetime
  Memo                memo
  index ParentProjNo

view VDF005_6  a project with its registering employee and its parent project, for the project query's detail panel
  ProjNo              text(20)
  WithinProjNo        text(50)
  ProjName            text(200)
  ProjDescr           memo
  StartDt             datetime
  EndDt               datetime
  RegManNm            text(100)
  RegTime             datetime
  Memo                memo
  FinishState         bit
  ParentProjNo        text(20)
  ParentProjNm        text(200)
  ParentWithinProjNo  text(50)
  as
    SELECT P.ProjNo, P.WithinProjNo, P.ProjName, P.ProjDescr, P.StartDt, P.EndDt, E.EmpNm AS RegManNm, P.RegTime,
           P.Memo, P.FinishState, P.ParentProjNo, U.ProjName AS ParentProjNm, U.WithinProjNo AS ParentWithinProjNo
    FROM TDF005 P
    LEFT OUTER JOIN TAF074 E ON E.EmpNo = P.RegMan
    LEFT OUTER JOIN TDF005 U ON U.ProjNo = P.ParentProjNo

view VDF005_6Import  the projects to take over, with their parents
  ProjNo              text(20)
  ProjName            text(200)
  NoPath              text(400)
  ParentProjNo        text(20)
  ParentProjNm        text(200)
  ProjDescr           memo
  StartDt             datetime
  EndDt               datetime
  EndManNo            text(20)
  RegManNo            text(20)
  RegTime             datetime
  as
    SELECT P.ProjNo, P.ProjName, P.NoPath, P.ParentProjNo, U.ProjName AS ParentProjNm, P.ProjDescr, P.StartDt, P.EndDt,
           CAST(NULL AS VARCHAR(20)) AS EndManNo, P.RegMan AS RegManNo, P.RegTime
    FROM TDF005 P
    LEFT OUTER JOIN TDF005 U ON U.ProjNo = P.ParentProjNo
)";
}

} // namespace orvia::schema::account
