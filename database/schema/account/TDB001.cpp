/*
 * Returns the schema text of the employees' basic information and of a view that turns its codes
 * into names. The table holds codes only. The view takes names of education, nation, political
 * status and religion from their code tables, and works out sex, marriage and blood group in the
 * query itself. The employee's name and photo come from TAF074, matched on ManNo.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The basic personal information of the employees, a row an employee.
const char* TDB001()
{
    // ID is a plain int key, not an identity, so an insert has to bring its own value. The CASE
    // expressions have no ELSE, so an unset or unlisted code gives a null name: BloodNo '2' reads
    // 'AB', but '4' reads null. A new blood code therefore needs its own WHEN. ManPhoto comes from
    // the employee's row, not through PhotoNo, which the view only passes on.
    return R"(
table TDB001  basic information of the employees
  ID                  int key
  ManNo               text(20)
  Sex                 int
  EverUseName         text(50)
  BirthDt             datetime
  IfMarry             int
  BirthAddress        text(50)
  NativePlace         text(50)
  TiptopKnowledgeNo   text(20)
  NationNo            text(20)
  PolityVisageNo      text(20)
  ReligionBeliefNo    text(20)
  BloodNo             text(20)
  PhotoNo             text(50)
  index ManNo

view VDB001_1  basic information with the names of its codes and the employee's photo
  ID                  int
  ManNo               text(20)
  EmpNm               text(50)
  Sex                 int
  SexNm               text(2)
  EverUseName         text(50)
  BirthDt             datetime
  IfMarry             int
  IfMarryNm           text(4)  "婚否"
  BirthAddress        text(50)
  NativePlace         text(50)
  BloodNo             text(20)
  BloodNm             text(2)  "血型"
  TiptopKnowledgeNo   text(20)
  KnowledgeName       text(50)
  NationNo            text(20)
  NationName          text(50)
  PolityVisageNo      text(20)
  PolityVisageName    text(50)
  ReligionBeliefNo    text(20)
  ReligionName        text(50)
  PhotoNo             text(50)
  ManPhoto            binary  "照片"
  as
    SELECT R.ID, R.ManNo, E.EmpNm, R.Sex, CASE WHEN R.Sex = 1 THEN '男' WHEN R.Sex = 0 THEN '女' END AS SexNm, R.EverUseName,
           R.BirthDt, R.IfMarry, CASE WHEN R.IfMarry = 1 THEN '已婚' WHEN R.IfMarry = 0 THEN '未婚' END AS IfMarryNm,
           R.BirthAddress, R.NativePlace, R.BloodNo,
           CASE R.BloodNo WHEN '0' THEN 'A' WHEN '1' THEN 'B' WHEN '2' THEN 'AB' WHEN '3' THEN 'O' END AS BloodNm,
           R.TiptopKnowledgeNo, K.KnowledgeName, R.NationNo, N.NationName, R.PolityVisageNo, P.PolityVisageName,
           R.ReligionBeliefNo, G.ReligionName, R.PhotoNo, E.EmpPhoto AS ManPhoto
    FROM TDB001 R LEFT OUTER JOIN TAF074 E ON E.EmpNo = R.ManNo
    LEFT OUTER JOIN TAX014 K ON K.KnowledgeNo = R.TiptopKnowledgeNo LEFT OUTER JOIN TAX011 N ON N.NationNo = R.NationNo
    LEFT OUTER JOIN TAX012 P ON P.PolityVisageNo = R.PolityVisageNo LEFT OUTER JOIN TAX013 G ON G.ReligionNo = R.ReligionBeliefNo
)";
}

} // namespace orvia::schema::account
