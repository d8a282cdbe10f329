/*
 * Returns the schema text of the meter table and of a view that adds the customer's name and the
 * type's name, unit and price. The text is a constant, so a caller gets a pointer it must not
 * free. A meter stores only the numbers of its customer and type.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The meters, each installed at one customer and of one type.
const char* TCG003()
{
    // Unit and price are read from the type at query time, so a changed type shows on its meters
    // at once, while TCG005 lines keep their own Price. The outer joins keep a meter whose
    // customer or type is not found, with nulls.
    return R"(
table TCG003  meters
  owner 20213
  ID                  identity
  MeasEquipmentNo     text(20) key  "设备编号"
  MeasEquipmentName   text(50)  "设备名称"
  MeasEquipmentCode   text(20)  "设备简称"
  CustNo              text(20)  "客户"
  ParentMeasEquipment text(20)  "上级设备"
  MeasEquipmentTypeNo text(50)  "设备类型"
  StopUseState        bit default 1
  Memo                text(500) "备注"
  unique MeasEquipmentName
  unique MeasEquipmentCode
  index MeasEquipmentTypeNo
  index CustNo

view VCG003  the meters with their customer, and their type's name, unit and price
  ID                  int
  MeasEquipmentNo     text(20)  "设备编号"
  MeasEquipmentName   text(50)  "设备名称"
  MeasEquipmentCode   text(20)  "设备简称"
  CustNo              text(20)  "客户"
  ParentMeasEquipment text(20)  "上级设备"
  MeasEquipmentTypeNo text(50)  "设备类型"
  StopUseState        bit
  Memo                text(500) "备注"
  CAUnitNm            text(500) "客户名称"
  MeasEquipmentTypeName text(50)  "设备类型"
  MeasUnitNo          text(20)  "计量单位"
  Price               money     "单价"
  as
    SELECT M.ID, M.MeasEquipmentNo, M.MeasEquipmentName, M.MeasEquipmentCode, M.CustNo, M.ParentMeasEquipment, M.MeasEquipmentTypeNo,
           M.StopUseState, M.Memo, U.CAUnitNm, T.MeasEquipmentTypeName, T.MeasUnitNo, T.Price
    FROM TCG003 M
    LEFT OUTER JOIN TAF071 U ON U.CAUnitNo = M.CustNo
    LEFT OUTER JOIN TCG001 T ON T.MeasEquipmentTypeNo = M.MeasEquipmentTypeNo
)";
}

} // namespace orvia::schema::account
