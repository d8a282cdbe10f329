#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAD040()
{
    return R"(
table TAD040  fixed assets and equipment
  EquipmentNo         text(20) key
  EquipmentCode       text(50)  "资产编码"
  EquipmentName       text(200) "资产名称"
  BankrollTypeNo      text(20)  "资产类别"
  BankrollMark        bit default 0
  EquipmentMark       bit default 0
  StopUseState        bit default 1
  DepreciMeansID      text(20)  "折旧方法"
  UsedYear            int       "使用年限"
  RemainderRate       float     "残值率"
  NowSn               int default 0 "当前序号"
  SnDigit             int default 4 "序号位数"
  BankrollEquipmentNoPrefix text(20) "编号前缀"
)";
}

} // namespace orvia::schema::account
