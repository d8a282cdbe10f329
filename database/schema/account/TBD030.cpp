/*
 * Hands back the schema text of a table of unit addresses and of a view that puts their marks into
 * words. NetAddress and ExteriorUnitNm come from the unit in TAF071, so they are the same on all
 * addresses of one unit.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The addresses of the external units; at most one of a unit's addresses
// carries each of the goods, invoice and contact marks.
const char* TBD030()
{
    // In AddressMemo the test for both marks has to come first, since CASE stops at the first
    // match: with goods 1 and invoice 1 it gives 收货收票地址, but after the goods test it would never
    // be reached. Invoice alone gives 收票地址, neither gives an empty text. A null mark counts as not
    // set. The table declares no unique index over the marks, so code that sets one must clear it
    // on the unit's other rows.
    return R"(
table TBD030  addresses of the external units
  writer 1506 the unit's save writes its address rows
  writer 1545 the unit's save writes its address rows
  ID                  identity
  ExteriorUnitNo      text(20)
  ExteriorUnitAddressNo text(20) key
  ExteriorUnitAddress text(4500)
  MailNo              text(6)
  IfReceiveGoodsAddress bit default 0
  IfReceiveInvAddress bit default 0
  ContactMark         bit default 0
  index ExteriorUnitNo

view VBD030  the addresses with the texts of their marks and their unit
  ID                  int
  ExteriorUnitNo      text(20)
  ExteriorUnitAddressNo text(20)
  ExteriorUnitAddress text(4500)
  MailNo              text(6)
  IfReceiveGoodsAddress bit
  IfReceiveInvAddress bit
  ContactMark         bit
  AddressMemo         text(30)
  IfRecGoodsAddress   text(30)
  IfRecInvAddress     text(30)
  NetAddress          text(500)
  ExteriorUnitNm      text(500)
  as
    SELECT A.ID, A.ExteriorUnitNo, A.ExteriorUnitAddressNo, A.ExteriorUnitAddress, A.MailNo, A.IfReceiveGoodsAddress,
           A.IfReceiveInvAddress, A.ContactMark,
           CASE WHEN A.IfReceiveGoodsAddress = 1 AND A.IfReceiveInvAddress = 1 THEN '收货收票地址'
                WHEN A.IfReceiveGoodsAddress = 1 THEN '收货地址' WHEN A.IfReceiveInvAddress = 1 THEN '收票地址' ELSE '' END AS AddressMemo,
           CASE WHEN A.IfReceiveGoodsAddress = 1 THEN '是' ELSE '否' END AS IfRecGoodsAddress,
           CASE WHEN A.IfReceiveInvAddress = 1 THEN '是' ELSE '否' END AS IfRecInvAddress,
           U.ExteriorUnitNetAddress AS NetAddress, U.CAUnitNm AS ExteriorUnitNm
    FROM TBD030 A LEFT OUTER JOIN TAF071 U ON U.CAUnitNo = A.ExteriorUnitNo
)";
}

} // namespace orvia::schema::account
