#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The unit register: one row per physical unit of an asset row (the Bankroll
// triple) or an equipment row (the Equipment triple), known everywhere by its
// SysNo. Rows are made by the unit procedure inside the registration's save;
// a disposal marks a unit through BankrollTransactNo.
const char* TCD009()
{
    return R"(
table TCD009  asset and equipment units
  ID                  identity
  SysNo               text(20)  "系统号"
  EquipmentNo         text(20)  "设备编号"
  BankrollBlNo        text(20)  "登记单号"
  BankrollRowMark     int
  BankrollSn          int       "序号"
  EquipmentBlNo       text(20)  "设备登记单号"
  EquipmentRowMark    int
  EquipmentSn         int       "设备序号"
  EquipmentUsedState  bit default 0
  EquipmentCfgMessage text(500) "配置信息"
  BankrollTransactNo  text(20)  "处置单号"
  ShiftToBlKindNo     text(20)  "源单类型"
  ShiftToBlNo         text(20)  "源单号码"
  ShiftToBlRowMark    int
  unique SysNo
  index BankrollBlNo, BankrollRowMark
  index EquipmentBlNo, EquipmentRowMark

view VCD009  units with their asset, company and state
  ID                  int
  SysNo               text(20)  "系统号"
  EquipmentNo         text(20)  "设备编号"
  BankrollBlNo        text(20)  "登记单号"
  BankrollRowMark     int
  BankrollSn          int       "序号"
  EquipmentBlNo       text(20)  "设备登记单号"
  EquipmentRowMark    int
  EquipmentSn         int       "设备序号"
  EquipmentUsedState  bit
  UsedStateStr        text(10)  "使用状态"
  EquipmentCfgMessage text(500) "配置信息"
  BankrollTransactNo  text(20)  "处置单号"
  BankrollNo          text(20)  "资产编码"
  EquipmentName       text(200) "资产名称"
  ComNo               text(20)  "公司"
  OperationDt         datetime  "登记日期"
  as
    SELECT U.ID, U.SysNo, U.EquipmentNo, U.BankrollBlNo, U.BankrollRowMark, U.BankrollSn, U.EquipmentBlNo, U.EquipmentRowMark,
           U.EquipmentSn, U.EquipmentUsedState,
           CASE WHEN U.BankrollTransactNo IS NOT NULL THEN '已处置' WHEN U.EquipmentUsedState = 1 THEN '已领用' ELSE '在用' END
             AS UsedStateStr,
           U.EquipmentCfgMessage, U.BankrollTransactNo, R.BankrollNo, A.EquipmentName, B.ComNo, B.OperationDt
    FROM TCD009 U
    LEFT OUTER JOIN TCD004 R ON R.BlNo = U.BankrollBlNo AND R.RowMark = U.BankrollRowMark
    LEFT OUTER JOIN TCD003 B ON B.BlNo = U.BankrollBlNo
    LEFT OUTER JOIN TAD040 A ON A.EquipmentNo = R.BankrollNo
)";
}

const char* TAS043()
{
    return R"(
table TAS043  depreciation methods
  DepreciMeansNo      text(20) key "折旧方法编号"
  DepreciMeans        text(50)  "折旧方法"
)";
}

} // namespace orvia::schema::account
