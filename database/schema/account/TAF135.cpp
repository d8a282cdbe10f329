#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The types the subjects of the chart of accounts stand under, a tree of its
// own; types numbered below 10 are the account set's own and stay.
const char* TAF135()
{
    return R"(
table TAF135  subject types
  owner 3463, 3464
  ID                  text(20) key
  SubjectTypeCode     text(20)
  SubjectTypeName     text(50)
  ParentSubjectTypeNo text(20)  "上级科目类型"
  NoPath              text(500)
  NamePath            text(1000)
  ListSn              int

view VAF135  the subject types with the name of their parent
  ID                  text(20)
  Code                text(20)
  Name                text(50)
  SubjectTypeNo       text(20)       "科目类型编码"
  SubjectTypeCode     text(20)
  SubjectTypeName     text(50)
  ParentSubjectTypeNo text(20)  "上级科目类型"
  ParentSubjectTypeName text(50)     "上级科目类型"
  NoPath              text(500)
  NamePath            text(1000)
  ListSn              int
  as
    SELECT T.ID, T.SubjectTypeCode AS Code, T.SubjectTypeName AS Name, T.ID AS SubjectTypeNo, T.SubjectTypeCode, T.SubjectTypeName,
           T.ParentSubjectTypeNo, P.SubjectTypeName AS ParentSubjectTypeName, T.NoPath, T.NamePath, T.ListSn
    FROM TAF135 T LEFT OUTER JOIN TAF135 P ON P.ID = T.ParentSubjectTypeNo

)";
}

} // namespace orvia::schema::account
