#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// A registration's equipment lines: a kind (a product class), its product,
// how many units and their warranty. Serial rows and sales links name a line
// by its mark, which never changes.
const char* TBD008()
{
    return R"(
table TBD008  equipment rows of a registration
  detail of TBD007
  ID                  identity
  EquipmentRegNo      text(20)
  RowNo               int
  RowMark             int
  EquipmentNo         text(20)  "设备类别"
  PrdWithinNo         text(20)
  Num                 float default 0
  GuaranteeStartDt    datetime
  GuaranteeCourse     datetime
  StockDt             datetime  "出库日期"
  CfgExp              text(3000) "配置说明"
  unique EquipmentRegNo, RowMark
  index EquipmentNo

view VBD008  the equipment lines with the names of their kind and product
  ID                  int
  EquipmentRegNo      text(20)
  RowNo               int
  RowMark             int
  EquipmentNo         text(20)  "设备类别"
  PrdWithinNo         text(20)
  Num                 float
  GuaranteeStartDt    datetime
  GuaranteeCourse     datetime
  StockDt             datetime  "出库日期"
  CfgExp              text(3000) "配置说明"
  EquipmentCode       text(50)  "类别编码"
  EquipmentNm         text(100) "设备类别"
  PrdNm               text(500)
  as
    SELECT L.ID, L.EquipmentRegNo, L.RowNo, L.RowMark, L.EquipmentNo, L.PrdWithinNo, L.Num, L.GuaranteeStartDt, L.GuaranteeCourse,
           L.StockDt, L.CfgExp, C.ClsCd AS EquipmentCode, C.ClsName AS EquipmentNm, P.PrdNm
    FROM TBD008 L
    LEFT OUTER JOIN TAF067 C ON C.ClsNo = L.EquipmentNo
    LEFT OUTER JOIN TAF068 P ON P.PrdWithinNo = L.PrdWithinNo
)";
}

} // namespace orvia::schema::account
