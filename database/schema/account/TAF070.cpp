/*
 * Describes the service-income items as schema text, with views for the full list, for filling a
 * service line and for an import. They share one pattern: the item stores unit numbers, and outer
 * joins to TAF184 fetch the names.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The defaults make a new item one in use, with tax rate 0, no fixed price and a FixupPrc of 0.
// The price should thus be read together with IfPrcFixup, as a 0 alone does not tell a fixed price
// of zero from none.
const char* TAF070()
{
    // VAF070 joins TAF184 twice, as U1 for the main unit and U2 for the assisting one, since one
    // item may name two different units; an item without an assisting unit stays, with that name
    // NULL. The main unit's name is called MeasUnitName in VAF070 and VAF070_Import but
    // MainMeasUnitName in VAF070_01, so a query moved from one view to another must be adapted.
    // Items out of use remain in the three views, with StopUseState there to filter on.
    return R"(
table TAF070  service-income items
  ServiceChargeNo     text(20) key
  ServiceChargeCode   text(50)
  ServiceChargeName   text(200)
  MainMeasUnitNo      text(20)
  AssistMeasUnitNo    text(20)
  Taxrate             decimal(18,4) default 0
  ValueaddedTaxMark   bit default 0
  IfPrcFixup          bit default 0
  FixupPrc            money default 0
  Memo                memo
  StopUseState        bit default 1

view VAF070  the service-income items with their units' names
  ServiceChargeNo     text(20)
  ServiceChargeCode   text(50)
  ServiceChargeName   text(200)
  MainMeasUnitNo      text(20)
  MeasUnitName        text(50)
  AssistMeasUnitNo    text(20)
  AssistMeasUnitName  text(50)
  Taxrate             decimal(18,4)
  ValueaddedTaxMark   bit
  IfPrcFixup          bit
  FixupPrc            money
  Memo                memo
  StopUseState        bit
  as
    SELECT S.ServiceChargeNo, S.ServiceChargeCode, S.ServiceChargeName, S.MainMeasUnitNo, U1.MeasUnitName,
           S.AssistMeasUnitNo, U2.MeasUnitName AS AssistMeasUnitName, S.Taxrate, S.ValueaddedTaxMark, S.IfPrcFixup,
           S.FixupPrc, S.Memo, S.StopUseState
    FROM TAF070 S
    LEFT OUTER JOIN TAF184 U1 ON U1.MeasUnitNo = S.MainMeasUnitNo
    LEFT OUTER JOIN TAF184 U2 ON U2.MeasUnitNo = S.AssistMeasUnitNo

view VAF070_01  what a service line takes from its service item: unit and tax rate
  ServiceChargeNo     text(20)
  ServiceChargeName   text(200)
  MainMeasUnitNo      text(20)
  MainMeasUnitName    text(50)
  Taxrate             decimal(18,4)
  ValueaddedTaxMark   bit
  StopUseState        bit
  as
    SELECT C.ServiceChargeNo, C.ServiceChargeName, C.MainMeasUnitNo, M.MeasUnitName AS MainMeasUnitName, C.Taxrate,
           C.ValueaddedTaxMark, C.StopUseState
    FROM TAF070 C
    LEFT OUTER JOIN TAF184 M ON M.MeasUnitNo = C.MainMeasUnitNo

view VAF070_Import  the service-income items to take over
  ServiceChargeNo     text(20)
  ServiceChargeName   text(200)
  ServiceChargeCode   text(50)
  MeasUnitName        text(50)
  StopUseState        bit
  as
    SELECT C.ServiceChargeNo, C.ServiceChargeName, C.ServiceChargeCode, M.MeasUnitName, C.StopUseState
    FROM TAF070 C
    LEFT OUTER JOIN TAF184 M ON M.MeasUnitNo = C.MainMeasUnitNo
)";
}

} // namespace orvia::schema::account
