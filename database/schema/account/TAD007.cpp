/*
 * Supplies the schema text for the persons of outside units. The view starts from the person and
 * follows two paths: CustNo to the unit, which gives its name, code, type and area, and CustDeptNo
 * to the department, which leads on to the address. Role, registrant and manager are looked up
 * beside them.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The view reads TAD003 for a person's department, so a change to CustDeptNo, CustDeptName or
// ExteriorUnitAddressNo there has to be carried into the joins and columns here.
const char* TAD007()
{
    // The address hangs on the department, so TBD030 must be joined after TAD003. A person without
    // a CustDeptNo still gets CustNm and AdminAreaNo from the unit, but NULL for StreetTablet,
    // MailNo and ExteriorUnitAddress. StreetTablet and ExteriorUnitAddress are the same column
    // under two names. NoPath belongs to the role in TAD008, not to a unit or an area. SexMark 1
    // gives 男 and 0 gives 女; NULL or another value gives NULL, whereas a NULL receiving mark reads
    // 否. RE and ME are two joins of TAF074, for registrant and manager.
    return R"(
table TAD007  persons of outside units
  writer 1506 the unit's save writes its person rows
  writer 1545 the unit's save writes its person rows
  ID                  identity
  CustManNo           text(20) key
  Name                text(50)
  CustNo              text(20)
  SexMark             int
  CustDeptNo          text(20)
  Nickname            text(50)
  CustManDuty         text(50)
  CustManPartNo       text(20)
  FamilyTELNo         text(50)
  OfficeTELNo         text(50)
  MobileNo            text(50)
  ElectMailBox        text(100)
  ManDescr            text(500)
  IDCardNo            text(30)
  BirthDt             datetime
  ManageManNo         text(20)
  StopUseState        bit default 1
  RegDt               datetime
  RegManNo            text(20)
  DeptNo              text(20)
  IfReceiveGoodsMan   bit default 0
  IfReceiveInvMan     bit default 0
  ContactMark         bit default 0
  index CustNo

view VAD007  the persons with their unit, department, role, registrant and manager
  ID                  int
  CustManNo           text(20)
  Name                text(50)
  SexMark             int
  Nickname            text(50)
  CustNo              text(20)
  CustNm              text(500)
  CustDeptNo          text(20)
  CAUnitCode          text(50)
  CustDeptName        text(50)
  AdminAreaNo         text(20)
  StreetTablet        text(500)  "门牌"
  MailNo              text(6)
  CustManDuty         text(50)
  CustManPartNo       text(20)
  CustManPartName     text(50)
  OfficeTELNo         text(50)
  FamilyTELNo         text(50)
  MobileNo            text(50)
  ElectMailBox        text(100)
  BirthDt             datetime
  IDCardNo            text(30)
  StopUseState        bit
  ManDescr            text(500)
  RegDt               datetime
  RegManNo            text(20)
  RegManName          text(50)
  DeptNo              text(20)
  DeptNm              text(50)
  SexMarkNm           text(2)
  CAUnitTypeNo        int
  ManageManNo         text(20)
  ManageManName       text(50)
  IfReceiveGoodsMan   bit
  IfReceiveInvMan     bit
  IfReceiveGoodsManStr text(2)
  IfReceiveInvManStr  text(2)
  ExteriorUnitAddressNo text(20)
  ExteriorUnitAddress text(4500)
  NoPath              text(500)
  as
    SELECT P.ID, P.CustManNo, P.Name, P.SexMark, P.Nickname, P.CustNo, U.CAUnitNm AS CustNm, P.CustDeptNo, U.CAUnitCode,
           D.CustDeptName, U.ExteriorUnitAreaNo AS AdminAreaNo, A.ExteriorUnitAddress AS StreetTablet, A.MailNo,
           P.CustManDuty, P.CustManPartNo, R.PartName AS CustManPartName, P.OfficeTELNo, P.FamilyTELNo, P.MobileNo,
           P.ElectMailBox, P.BirthDt, P.IDCardNo, P.StopUseState, P.ManDescr, P.RegDt, P.RegManNo, RE.EmpNm AS RegManName,
           P.DeptNo, DP.DeptNm, CASE WHEN P.SexMark = 1 THEN '男' WHEN P.SexMark = 0 THEN '女' ELSE NULL END AS SexMarkNm,
           U.CAUnitTypeNo, P.ManageManNo, ME.EmpNm AS ManageManName, P.IfReceiveGoodsMan, P.IfReceiveInvMan,
           CASE WHEN P.IfReceiveGoodsMan = 1 THEN '是' ELSE '否' END AS IfReceiveGoodsManStr,
           CASE WHEN P.IfReceiveInvMan = 1 THEN '是' ELSE '否' END AS IfReceiveInvManStr,
           D.ExteriorUnitAddressNo, A.ExteriorUnitAddress, R.NoPath
    FROM TAD007 P
    LEFT OUTER JOIN TAF071 U ON U.CAUnitNo = P.CustNo
    LEFT OUTER JOIN TAD003 D ON D.CustDeptNo = P.CustDeptNo
    LEFT OUTER JOIN TBD030 A ON A.ExteriorUnitAddressNo = D.ExteriorUnitAddressNo
    LEFT OUTER JOIN TAD008 R ON R.PartNo = P.CustManPartNo
    LEFT OUTER JOIN TAF074 RE ON RE.EmpNo = P.RegManNo
    LEFT OUTER JOIN TAF066 DP ON DP.DeptNo = P.DeptNo
    LEFT OUTER JOIN TAF074 ME ON ME.EmpNo = P.ManageManNo
)";
}

} // namespace orvia::schema::account
