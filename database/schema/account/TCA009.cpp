#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The assets or equipment an asset claim paid for: how many of each and for
// how much; the unit price is the amount over the quantity, never stored.
const char* TCA009()
{
    return R"(
table TCA009  assets and equipment of expense claims
  detail of TCA004
  ID                  identity
  ChargeExpenseNo     text(30)  "报销单号"
  RowNo               int
  RowMark             int
  BankrollNo          text(20)  "资产设备"
  Num                 float  "数量"
  Sum                 money  "金额"
  CfgMessage          text(500)  "配置信息"
  index ChargeExpenseNo

view VCA009  assets and equipment of expense claims with their names and unit prices
  ID                  int
  ChargeExpenseNo     text(30)  "报销单号"
  RowNo               int
  RowMark             int
  BankrollNo          text(20)  "资产设备"
  EquipmentName       text(200)  "资产设备名称"
  MarkTypeName        text(20)  "类别"
  Num                 float  "数量"
  Price               money  "单价"
  Sum                 money  "金额"
  CfgMessage          text(500)  "配置信息"
  as
    SELECT L.ID, L.ChargeExpenseNo, L.RowNo, L.RowMark, L.BankrollNo, A.EquipmentName,
           CASE WHEN A.BankrollMark = 1 AND A.EquipmentMark = 1 THEN '资产/设备' WHEN A.BankrollMark = 1 THEN '资产'
                WHEN A.EquipmentMark = 1 THEN '设备' END AS MarkTypeName,
           L.Num, L.Sum / NULLIF(L.Num, 0) AS Price, L.Sum, L.CfgMessage
    FROM TCA009 L
    LEFT OUTER JOIN TAD040 A ON A.EquipmentNo = L.BankrollNo
)";
}

} // namespace orvia::schema::account
