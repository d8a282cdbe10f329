/*
 * Holds the links between external units and supplier classes as schema text, with views that
 * reduce them to pairs of unit and class key or add the names from TAF071 and TAF040.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// VAF041_3 must build its area keys just as VAF040_3 does, or the units no longer meet their node
// in that tree: a unit in area 0101 gets the ID DY0101. A unit with no area, NULL or empty, adds
// no area row.
const char* TAF041()
{
    // The key views do not look at Start1State, so links to classes out of use stay in them. The
    // outer joins of VAF041 keep a link whose unit or class is not found, with that name NULL.
    return R"(
table TAF041  supplier classes of the external units: one row per unit and class
  writer 1506 the unit's save and its class setting write its classes
  writer 1545 the unit's save and its class setting write its classes
  ID                  identity
  BlNo                text(20) key
  SplNo               text(20)
  SplClsNo            text(20)
  ListSn              int
  index SplNo
  index SplClsNo

view VAF041_1  the supplier classes of the external units, by class key
  SplNo               text(20)
  ID                  text(20)
  as
    SELECT SplNo, SplClsNo AS ID FROM TAF041

view VAF041_3  the classes of the external units and each unit's area as a class of the dimension DY, by class key
  SplNo               text(20)
  ID                  text(22)
  as
    SELECT SplNo, SplClsNo AS ID FROM TAF041
    UNION ALL
    SELECT CAUnitNo, 'DY' + ExteriorUnitAreaNo FROM TAF071 WHERE ExteriorUnitAreaNo IS NOT NULL AND ExteriorUnitAreaNo <> ''

view VAF041  the links of units to classes with the unit's and the class's names
  ID                  int
  BlNo                text(20)
  SplNo               text(20)
  SplClsNo            text(20)
  ListSn              int
  SplName             text(500)
  SplClsName          text(50)
  as
    SELECT L.ID, L.BlNo, L.SplNo, L.SplClsNo, L.ListSn, U.CAUnitNm AS SplName, C.SplClsName AS SplClsName
    FROM TAF041 L LEFT OUTER JOIN TAF071 U ON U.CAUnitNo = L.SplNo LEFT OUTER JOIN TAF040 C ON C.SplClsNo = L.SplClsNo
)";
}

} // namespace orvia::schema::account
