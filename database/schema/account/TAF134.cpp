#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The chart of accounts: a tree of subjects under their subject types. A
// subject is known everywhere by SubjectNo ("SB" and a counter value); the
// code the user sees is unique, whatever its case. NoPath holds the numbers
// from the first level down, each between slashes, so a subtree is the rows
// whose path begins with its head's.
const char* TAF134()
{
    return R"(
table TAF134  accounting subjects
  owner 3463, 3467
  ID                  identity
  SubjectNo           text(20) key
  SubjectCode         text(50)  "科目编码"
  SubjectName         text(100)
  SubjectTypeNo       text(20)
  ParentSubjectNo     text(20)
  SubjectLevel        int default 1
  NoPath              text(500)
  NamePath            text(1000)
  CACalcMark          bit default 0
  DeptCalcMark        bit default 0
  CalcProjMark        bit default 0  "项目核算"
  JDOrientation       int default 1
  CashMark            bit
  StartState          bit default 1
  NonHandcraftVoucherMark bit default 0  "非手工凭证"
  ExteriorMoneyNo     text(20)  "外币币种"
  CalcProjNo          text(30)
  ListSn              int
  unique SubjectCode
  index NoPath
  index ParentSubjectNo

view VAF134  the subjects with the name of their type and currency
  ID                  text(20)
  Name                text(100)
  Code                text(50)
  SubjectNo           text(20)
  SubjectCode         text(50)  "科目编码"
  SubjectName         text(100)
  SubjectTypeNo       text(20)
  SubjectTypeName     text(50)
  ParentSubjectNo     text(20)
  ParentSubjectName   text(100)      "上级科目"
  SubjectLevel        int
  NoPath              text(500)
  NamePath            text(1000)
  CACalcMark          bit
  DeptCalcMark        bit
  CalcProjMark        bit  "项目核算"
  JDOrientation       int
  JDOrientationName   text(10)       "余额方向"
  CashMark            bit
  StartState          bit
  NonHandcraftVoucherMark bit  "非手工凭证"
  ExteriorMoneyNo     text(20)  "外币币种"
  MoneyKindName       text(50)       "外币"
  ListSn              int
  LastLevel           int            "末级"
  as
    SELECT S.SubjectNo AS ID, S.SubjectName AS Name, S.SubjectCode AS Code, S.SubjectNo, S.SubjectCode, S.SubjectName,
           S.SubjectTypeNo, T.SubjectTypeName, S.ParentSubjectNo, P.SubjectName AS ParentSubjectName, S.SubjectLevel, S.NoPath,
           S.NamePath, S.CACalcMark, S.DeptCalcMark, S.CalcProjMark, S.JDOrientation,
           CASE WHEN S.JDOrientation = -1 THEN '贷' ELSE '借' END AS JDOrientationName, S.CashMark, S.StartState,
           S.NonHandcraftVoucherMark, S.ExteriorMoneyNo, M.MoneyKindName, S.ListSn,
           CASE WHEN EXISTS (SELECT 1 FROM TAF134 C WHERE C.ParentSubjectNo = S.SubjectNo) THEN 0 ELSE 1 END AS LastLevel
    FROM TAF134 S LEFT OUTER JOIN TAF135 T ON T.ID = S.SubjectTypeNo
    LEFT OUTER JOIN TAF134 P ON P.SubjectNo = S.ParentSubjectNo
    LEFT OUTER JOIN TAC062 M ON M.MoneyKindNo = S.ExteriorMoneyNo

view VAF134_XJ  the cash subjects
  ID                  int
  SubjectNo           text(20)
  SubjectCode         text(50)  "科目编码"
  SubjectName         text(100)
  NamePath            text(1000)
  CashMark            bit
  as
    SELECT S.ID, S.SubjectNo, S.SubjectCode, S.SubjectName, S.NamePath, S.CashMark FROM TAF134 S WHERE S.CashMark = 1
)";
}

} // namespace orvia::schema::account
