/*
 * Returns one constant text that declares the table of external units and three views over it.
 * VAF071_01 joins a unit to its type, area, manager, contact details and target kind, with one row
 * per unit as the aim of its joins. VAF071 reads VAF071_01 instead of the table, so a column
 * renamed or dropped there breaks it too, and it adds a goods address picked by a different mark.
 * VAF071_Import goes straight to the table and filters nothing, so units of any state come through
 * with their StopUseState beside them.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The external units with their lists. A unit's contact address, department
// and person are the rows it marks as contact rows, else its first by ID;
// the lists show them beside the unit.
const char* TAF071()
{
    // In VAF071_01 the address, department, person and target kind are joined on the ID of a TOP 1
    // subquery, because a plain join on the unit number would repeat a unit that has several of
    // them. COALESCE turns a missing ContactMark into 0, so unmarked and NULL rows rank alike and
    // the lowest ID decides. With rows 5 (NULL), 8 (1) and 9 (1) the view takes 8; with no mark
    // set it takes 5. The picks are independent, so the person shown need not belong to the
    // department shown. The outer joins keep a unit that has none of these rows.
    return R"(
table TAF071  external units: customers, suppliers or both
  writer 1545 the maintenance form saves the units
  writer 1612 the credit settings put customers under credit control and take them off it
  writer 1558 the service-customer settings set and clear the service mark
  writer 1559 the customer credit settings write the credit limit and the account days
  writer 1542 the person import makes the units its rows name
  writer 2201/201 a receipt made from a contract makes the contract's unit, a customer only, a supplier too
  ID                  identity
  CAUnitNo            text(20) key
  CAUnitCode          text(50)
  CAUnitNm            text(500)
  ChsCode             text(50)
  CAUnitTypeNo        int
  Start1Dt            datetime
  StopUseState        bit default 1
  StopUseDt           datetime
  AutoVerifyMark      bit default 1
  AccountDt           int
  ManageManNo         text(20)
  TaxNo               text(50)
  Memo                text(500)
  ExteriorUnitNetAddress text(100)
  ExteriorUnitAreaNo  text(20)
  IfCredStandingContl bit default 0
  StopPayMark         bit default 0
  CreditSumLimit      money
  ListSn              int
  ServiceMark         bit default 0
  RelevancyNo         text(50)
  CAManageManNo       text(20)
  unique CAUnitNm
  index ExteriorUnitAreaNo

view VAF071_01  the external units with their type, area, manager and contact address, department and person
  ID                  int
  CAUnitNo            text(20)
  CAUnitCode          text(50)
  CAUnitNm            text(500)
  ChsCode             text(50)
  CAUnitTypeNo        int
  Start1Dt            datetime
  StopUseState        bit
  StopUseDt           datetime
  AutoVerifyMark      bit
  AccountDt           int
  ManageManNo         text(20)
  TaxNo               text(50)
  Memo                text(500)
  ExteriorUnitNetAddress text(100)
  ExteriorUnitAreaNo  text(20)
  IfCredStandingContl bit
  StopPayMark         bit
  CreditSumLimit      money
  ListSn              int
  ServiceMark         bit
  RelevancyNo         text(50)
  CAManageManNo       text(20)
  CAUnitTypeName      text(20)
  AdminAreaName       text(50)
  AreaNoPath          text(500)  "地区路径"
  ManageManName       text(50)
  DataOriginSuiteNmName text(100)
  ExteriorUnitAddress text(4500)
  Mailno              text(6)
  CustDeptName        text(50)
  TELNo               text(500)
  Name                text(50)
  MobileNo            text(50)
  OfficeTELNo         text(50)
  ElectMailBox        text(100)
  FamilyTELNo         text(50)
  CustManDuty         text(50)
  NickName            text(50)
  SexMarkNm           text(4)
  BirthDt             datetime
  IDCardNo            text(30)
  ManDescr            text(500)
  CustManPartName     text(50)
  DCustKindNo         text(20)
  DCustKindName       text(100)
  as
    SELECT U.ID, U.CAUnitNo, U.CAUnitCode, U.CAUnitNm, U.ChsCode, U.CAUnitTypeNo, U.Start1Dt, U.StopUseState, U.StopUseDt,
           U.AutoVerifyMark, U.AccountDt, U.ManageManNo, U.TaxNo, U.Memo, U.ExteriorUnitNetAddress, U.ExteriorUnitAreaNo,
           U.IfCredStandingContl, U.StopPayMark, U.CreditSumLimit, U.ListSn, U.ServiceMark, U.RelevancyNo, U.CAManageManNo,
           T.CAUnitTypeName, AR.AdminAreaName, AR.NoPath AS AreaNoPath, E.EmpNm AS ManageManName,
           CAST(NULL AS VARCHAR(100)) AS DataOriginSuiteNmName,
           A.ExteriorUnitAddress, A.MailNo AS Mailno, D.CustDeptName, D.TELNo, P.Name, P.MobileNo, P.OfficeTELNo,
           P.ElectMailBox, P.FamilyTELNo, P.CustManDuty, P.Nickname AS NickName,
           CASE WHEN P.SexMark = 1 THEN '男' WHEN P.SexMark = 0 THEN '女' ELSE NULL END AS SexMarkNm,
           P.BirthDt, P.IDCardNo, P.ManDescr, R.PartName AS CustManPartName,
           TK.DCustKindNo, KN.DCustKindName
    FROM TAF071 U
    LEFT OUTER JOIN TAS020 T ON T.CAUnitTypeNo = U.CAUnitTypeNo
    LEFT OUTER JOIN TAD004 AR ON AR.AdminAreaNo = U.ExteriorUnitAreaNo
    LEFT OUTER JOIN TAF074 E ON E.EmpNo = U.ManageManNo
    LEFT OUTER JOIN TBD030 A ON A.ID = (SELECT TOP 1 X.ID FROM TBD030 X WHERE X.ExteriorUnitNo = U.CAUnitNo
                                        ORDER BY COALESCE(X.ContactMark, 0) DESC, X.ID)
    LEFT OUTER JOIN TAD003 D ON D.ID = (SELECT TOP 1 X.ID FROM TAD003 X WHERE X.CustNo = U.CAUnitNo
                                        ORDER BY COALESCE(X.ContactMark, 0) DESC, X.ID)
    LEFT OUTER JOIN TAD007 P ON P.ID = (SELECT TOP 1 X.ID FROM TAD007 X WHERE X.CustNo = U.CAUnitNo
                                        ORDER BY COALESCE(X.ContactMark, 0) DESC, X.ID)
    LEFT OUTER JOIN TAD008 R ON R.PartNo = P.CustManPartNo
    LEFT OUTER JOIN TAF073 TK ON TK.ID = (SELECT TOP 1 X.ID FROM TAF073 X WHERE X.CAUnitNo = U.CAUnitNo ORDER BY X.ID)
    LEFT OUTER JOIN TAF072 KN ON KN.DCustKindNo = TK.DCustKindNo

view VAF071  the external units with their contact person, telephones, goods address and post code
  ID                  int
  CAUnitNo            text(20)
  CAUnitCode          text(50)
  CAUnitNm            text(500)
  ChsCode             text(50)
  CAUnitTypeNo        int
  CAUnitTypeName      text(20)
  Start1Dt            datetime
  StopUseState        bit
  StopUseDt           datetime
  AutoVerifyMark      bit
  AccountDt           int
  ManageManNo         text(20)
  ManageManName       text(50)
  TaxNo               text(50)
  Memo                text(500)
  ExteriorUnitNetAddress text(100)
  ExteriorUnitAreaNo  text(20)
  AdminAreaName       text(50)
  IfCredStandingContl bit
  StopPayMark         bit
  CreditSumLimit      money
  ListSn              int
  RelevancyNo         text(50)
  ContactMan          text(100)
  ContactTEL          text(100)
  Mobile              text(100)
  ReceiveGoodsAddress text(500)
  PostalNo            text(1000)
  as
    SELECT V.ID, V.CAUnitNo, V.CAUnitCode, V.CAUnitNm, V.ChsCode, V.CAUnitTypeNo, V.CAUnitTypeName, V.Start1Dt,
           V.StopUseState, V.StopUseDt, V.AutoVerifyMark, V.AccountDt, V.ManageManNo, V.ManageManName, V.TaxNo, V.Memo,
           V.ExteriorUnitNetAddress, V.ExteriorUnitAreaNo, V.AdminAreaName, V.IfCredStandingContl, V.StopPayMark,
           V.CreditSumLimit, V.ListSn, V.RelevancyNo, V.Name AS ContactMan, V.OfficeTELNo AS ContactTEL, V.MobileNo AS Mobile,
           G.ExteriorUnitAddress AS ReceiveGoodsAddress, G.MailNo AS PostalNo
    FROM VAF071_01 V
    LEFT OUTER JOIN TBD030 G ON G.ID = (SELECT TOP 1 X.ID FROM TBD030 X WHERE X.ExteriorUnitNo = V.CAUnitNo
                                        ORDER BY COALESCE(X.IfReceiveGoodsAddress, 0) DESC, X.ID)

view VAF071_Import  the outside units to take over
  CAUnitNo            text(20)
  CAUnitNm            text(200)
  CAUnitCode          text(20)
  CAUnitTypeNo        int
  StopUseState        bit
  as
    SELECT CAUnitNo, CAUnitNm, CAUnitCode, CAUnitTypeNo, StopUseState FROM TAF071
)";
}

} // namespace orvia::schema::account
