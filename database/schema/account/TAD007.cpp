#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAD007()
{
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
)";
}

} // namespace orvia::schema::account
