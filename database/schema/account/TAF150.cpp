/*
 * Builds the schema text for the user functions of forms and for two views that list them together
 * with the system functions of TAS063. Each view is a UNION ALL whose TypeNo tells the halves
 * apart, 0 for system and 1 for user functions. The halves match by position, so a column added to
 * one must be added to the other at the same place.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The user functions of forms, each kept as typed and expanded over system
// functions (TAS063) only, and the lists of every function a form offers.
// The expansion keeps 500 characters: what evaluates functions outside this
// client reads that width.
const char* TAF150()
{
    // VAF150_01 joins TAS064 on GetDataProcNo, so a system function offered by three forms gives
    // three rows and one without a match gives none; VAF150_03 reads TAS063 alone and leaves
    // FormNo empty. Only VAF150_01 replaces an empty or null UserDefineName by FunctionName. The
    // ID of VAF150_03 comes from two tables, so one number can stand for a system function and a
    // user function, and a reader needs TypeNo with it. The outer join keeps a user function whose
    // form is not found, with a null FormName.
    return R"(
table TAF150  user functions of forms
  owner 3541
  ID                  identity
  FunctionNo          text(20) key
  UserDefineName      text(50)
  PrimalExpressions   text(500)
  SysFunctionExpressions text(500)
  FormNo              text(20)
  index FormNo

view VAF150_01  every function offered on a form: a system function once per form that offers it, expanded to itself
  FormNo              text(20)
  FunctionNo          text(20)
  TypeNo              int
  UserDefineName      text(50)
  PrimalExpressions   text(500)
  SysFunctionExpressions text(500)
  as
    SELECT CONVERT(VARCHAR(20), P.FormNo) AS FormNo, S.FunctionNo, 0 AS TypeNo,
           CASE WHEN ISNULL(S.UserDefineName, '') = '' THEN S.FunctionName ELSE S.UserDefineName END AS UserDefineName,
           '' AS PrimalExpressions, S.FunctionNo AS SysFunctionExpressions
    FROM TAS063 S INNER JOIN TAS064 P ON P.GetDataProcNo = S.GetDataProcNo
    UNION ALL
    SELECT U.FormNo, U.FunctionNo, 1 AS TypeNo, U.UserDefineName, U.PrimalExpressions, U.SysFunctionExpressions
    FROM TAF150 U

view VAF150_03  the function list of the function form: system functions once, user functions with their form
  ID                  int
  FunctionNo          text(20)
  FunctionName        text(50)
  UserDefineName      text(50)
  TypeName            text(50)
  PrimalExpressions   text(500)
  PrimalExpressionsName text(5000)
  FormName            text(100)
  TypeNo              int
  SysFunctionExpressions text(500)
  SysFunctionExpressionsName text(5000)
  FormNo              text(20)
  as
    SELECT S.ID, S.FunctionNo, S.FunctionName, S.UserDefineName, '系统函数' AS TypeName, '' AS PrimalExpressions,
           '' AS PrimalExpressionsName, '' AS FormName, 0 AS TypeNo, S.FunctionNo AS SysFunctionExpressions,
           S.FunctionName AS SysFunctionExpressionsName, '' AS FormNo
    FROM TAS063 S
    UNION ALL
    SELECT U.ID, U.FunctionNo, U.UserDefineName AS FunctionName, U.UserDefineName, '用户自定义' AS TypeName,
           U.PrimalExpressions, U.PrimalExpressions AS PrimalExpressionsName, O.ObjectName AS FormName, 1 AS TypeNo,
           U.SysFunctionExpressions, U.SysFunctionExpressions AS SysFunctionExpressionsName, U.FormNo
    FROM TAF150 U LEFT OUTER JOIN VAS030_01 O ON CONVERT(VARCHAR(20), O.ObjectNo) = U.FormNo
)";
}

} // namespace orvia::schema::account
