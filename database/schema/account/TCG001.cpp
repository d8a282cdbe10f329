/*
 * Gives the schema text for the meter types and a view that adds the names of their unit and
 * service item. Price is an amount per unit, so it has meaning only together with MeasUnitNo.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The kinds of meters: a unit, a price per unit consumed and the service item
// under which the consumption is invoiced.
const char* TCG001()
{
    // MeasUnitNo here points to TCG002, not to the units of assessed work in TCE014, although the
    // column has the same name. Both the name and the short code must be unique. The left joins
    // keep a type whose unit or service item is not found, with an empty name. StopUseState starts
    // as 1, and the view passes it on as a bare bit without a text.
    return R"(
table TCG001  meter types
  owner 20211
  ID                  identity
  MeasEquipmentTypeNo text(20) key  "设备类型编号"
  MeasEquipmentTypeName text(50)  "设备类型名称"
  EquipmentTypeCode   text(20)  "类型简称"
  MeasUnitNo          text(20)  "计量单位"
  Price               money     "单价"
  ServiceChargeNo     text(20)  "服务项目"
  StopUseState        bit default 1
  unique MeasEquipmentTypeName
  unique EquipmentTypeCode
  index MeasUnitNo

view VCG001  the meter types with the names of their unit and service item
  ID                  int
  MeasEquipmentTypeNo text(20)  "设备类型编号"
  MeasEquipmentTypeName text(50)  "设备类型名称"
  EquipmentTypeCode   text(20)  "类型简称"
  MeasUnitNo          text(20)  "计量单位"
  Price               money     "单价"
  ServiceChargeNo     text(20)  "服务项目"
  StopUseState        bit
  MeasUnitName        text(50)  "计量单位"
  ServiceChargeName   text(50)  "服务项目"
  as
    SELECT T.ID, T.MeasEquipmentTypeNo, T.MeasEquipmentTypeName, T.EquipmentTypeCode, T.MeasUnitNo, T.Price, T.ServiceChargeNo,
           T.StopUseState, U.MeasUnitName, S.ServiceChargeName
    FROM TCG001 T
    LEFT OUTER JOIN TCG002 U ON U.MeasUnitNo = T.MeasUnitNo
    LEFT OUTER JOIN TAF070 S ON S.ServiceChargeNo = T.ServiceChargeNo
)";
}

} // namespace orvia::schema::account
