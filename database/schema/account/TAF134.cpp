#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The chart of accounts: a tree of subjects under their subject types, and
// the subjects' view with the type's name and the short names the subject
// choices read (ID, Name, Code).
const char* TAF134()
{
    return R"(
table TAF134  accounting subjects
  ID                  identity
  SubjectNo           text(20) key
  SubjectCode         text(50)
  SubjectName         text(100)
  SubjectTypeNo       text(20)
  ParentSubjectNo     text(20)
  SubjectLevel        int default 1
  NoPath              text(500)
  NamePath            text(1000)
  CACalcMark          bit default 0
  DeptCalcMark        bit default 0
  JDOrientation       int
  CashMark            bit default 0
  StartState          bit default 1
  ListSn              int
  index SubjectCode
  index NoPath

view VAF134  the subjects with the name of their type
  ID                  text(20)
  Name                text(100)
  Code                text(50)
  SubjectNo           text(20)
  SubjectCode         text(50)
  SubjectName         text(100)
  SubjectTypeNo       text(20)
  SubjectTypeName     text(50)
  ParentSubjectNo     text(20)
  SubjectLevel        int
  NoPath              text(500)
  NamePath            text(1000)
  CACalcMark          bit
  StartState          bit
  as
    SELECT S.SubjectNo AS ID, S.SubjectName AS Name, S.SubjectCode AS Code, S.SubjectNo, S.SubjectCode, S.SubjectName,
           S.SubjectTypeNo, T.SubjectTypeName, S.ParentSubjectNo, S.SubjectLevel, S.NoPath, S.NamePath, S.CACalcMark,
           S.StartState
    FROM TAF134 S LEFT OUTER JOIN TAF135 T ON T.ID = S.SubjectTypeNo
)";
}

} // namespace orvia::schema::account
