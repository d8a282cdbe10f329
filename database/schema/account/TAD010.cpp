/*
 * Returns the schema text of the table that links external units to customer classes, and of the
 * views that read it. Two views give bare pairs of unit and class key, and the others add names or
 * paths. Those names and paths are joined in at read time, so a class renamed in TAD011 needs no
 * change to the links.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAD010()
{
    // VAD010_3 turns a unit's area into a class key by putting DY before its number, so area 0102
    // becomes DY0102. VAD011_2 builds its area nodes the same way, so the two must change
    // together. An empty area is filtered out because it would yield the bare key DY, which is the
    // root of that dimension. VAD010 keeps a link whose unit or class row is gone, with null
    // names, while VAD010_2 drops a link without a class.
    return R"(
table TAD010  customer classes of the external units: one row per unit and class
  writer 1506 the unit's save and its class setting write its classes
  writer 1545 the unit's save and its class setting write its classes
  ID                  identity
  BlNo                text(20) key
  CustNo              text(20)
  CustClsNo           text(20)
  ListSn              int
  index CustNo
  index CustClsNo

view VAD010_1  the customer classes of the external units, by class key
  CustNo              text(20)
  ID                  text(20)
  as
    SELECT CustNo, CustClsNo AS ID FROM TAD010

view VAD010_3  the classes of the external units and each unit's area as a class of the dimension DY, by class key
  CustNo              text(20)
  ID                  text(22)
  as
    SELECT CustNo, CustClsNo AS ID FROM TAD010
    UNION ALL
    SELECT CAUnitNo, 'DY' + ExteriorUnitAreaNo FROM TAF071 WHERE ExteriorUnitAreaNo IS NOT NULL AND ExteriorUnitAreaNo <> ''

view VAD010  the links of units to classes with the unit's and the class's names
  ID                  int
  BlNo                text(20)
  CustNo              text(20)
  CustClsNo           text(20)
  ListSn              int
  CustName            text(500)
  CustClsName         text(50)
  as
    SELECT L.ID, L.BlNo, L.CustNo, L.CustClsNo, L.ListSn, U.CAUnitNm AS CustName, C.CustClsName AS CustClsName
    FROM TAD010 L LEFT OUTER JOIN TAF071 U ON U.CAUnitNo = L.CustNo LEFT OUTER JOIN TAD011 C ON C.CustClsNo = L.CustClsNo

view VAD010_2  the customers in each customer class with the class's paths (reports find a class's customers by path)
  CustNo              text(20)
  CustClsNo           text(20)
  CustClsName         text(50)
  ClsNoPath           text(500)
  ClsNamePath         text(1000)
  as
    SELECT L.CustNo, L.CustClsNo, C.CustClsName, C.ClsNoPath, C.ClsNamePath
    FROM TAD010 L INNER JOIN TAD011 C ON C.CustClsNo = L.CustClsNo
)";
}

} // namespace orvia::schema::account
