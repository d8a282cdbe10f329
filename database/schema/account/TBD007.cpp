/*
 * Hands back the schema text of a table of equipment registrations and of a view that adds the
 * names of customer, registrar and supplier kind. The view also finds a ProjNo for each
 * registration by going from its serial rows in TBD009, over their EquipmentSysNo, to TAD020.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The equipment ledger's registrations: which customer uses what equipment,
// from which supplier; numbered as bills of their own kind.
const char* TBD007()
{
    // ProjNo comes from a subquery because a registration may have many serial rows, and a plain
    // join would repeat the registration for each match. MIN picks one number where several are
    // found, and gives null where there is none; with P001 and P002 the view shows P001. The
    // customer's name stands under both UserNm and CAUnitNm, so a change to one has to be made to
    // the other.
    return R"(
table TBD007  equipment registrations: the equipment delivered to a customer
  writer 4001 an installation bill gives its units' registrations its customer
  ID                  identity
  EquipmentRegNo      text(20) key  "登记号"
  UserNo              text(20)  "客户"
  RegDt               datetime
  RegManNo            text(20)  "登记人"
  Memo                text(500)
  SplNo               text(20)  "供应商"
  SplTypeNo           text(20)  "供应商类型"
  index UserNo

view VBD007  the registrations with the names of their customer, registrar and supplier kind, and the demand they came from
  ID                  int
  EquipmentRegNo      text(20)  "登记号"
  UserNo              text(20)  "客户"
  RegDt               datetime
  RegManNo            text(20)  "登记人"
  Memo                text(500)
  SplNo               text(20)  "供应商"
  SplTypeNo           text(20)  "供应商类型"
  UserNm              text(500) "客户名称"
  CAUnitNm            text(500) "客户名称"
  RegManNm            text(50)  "登记人"
  SquareManTypeName   text(50)  "供应商类型"
  ProjNo              text(20)  "安装调试单"
  as
    SELECT R.ID, R.EquipmentRegNo, R.UserNo, R.RegDt, R.RegManNo, R.Memo, R.SplNo, R.SplTypeNo, U.CAUnitNm AS UserNm, U.CAUnitNm,
           E.EmpNm AS RegManNm, T.SQUAREMANTYPENAME AS SquareManTypeName,
           (SELECT MIN(A.ProjNo) FROM TAD020 A INNER JOIN TBD009 S ON S.EquipmentSysNo = A.EquipmentSysNo
            WHERE S.EquipmentRegNo = R.EquipmentRegNo) AS ProjNo
    FROM TBD007 R
    LEFT OUTER JOIN TAF071 U ON U.CAUnitNo = R.UserNo
    LEFT OUTER JOIN TAF074 E ON E.EmpNo = R.RegManNo
    LEFT OUTER JOIN TAS021 T ON T.SQUAREMANTYPENO = R.SplTypeNo
)";
}

} // namespace orvia::schema::account
