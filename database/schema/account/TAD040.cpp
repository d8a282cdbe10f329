/*
 * Returns the schema text of the asset and equipment codes, and of a view that adds the names of
 * asset type and depreciation method. Each code carries its own numbering settings: prefix,
 * current serial number and digit count. The view doesn't filter on StopUseState, so its readers
 * must do so if they want just the codes in use.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The asset and equipment codes units are registered under. Names, mnemonic
// codes and number prefixes are stored trimmed, so the unique indexes decide
// between two saves that pass the rule's check together; an empty prefix
// (NULL) is no duplicate.
const char* TAD040()
{
    // DepreciationMark is 0 for method '4' alone; a null method fails the comparison and falls to
    // ELSE, so a code without a method gives 1. A code whose type is missing from TAC042 shows the
    // type name 待分类, but its Nopath stays null, so a search by type path won't find it. An empty
    // prefix must be stored as null, since two rows holding '' would clash in the unique index.
    return R"(
table TAD040  fixed assets and equipment
  ID                  identity
  EquipmentNo         text(20) key
  EquipmentCode       text(50)  "资产编码"
  EquipmentName       text(200) "资产名称"
  BankrollTypeNo      text(20)  "资产类别"
  BankrollMark        bit default 0 "资产标识"
  EquipmentMark       bit default 0 "设备标识"
  StopUseState        bit default 1
  DepreciMeansID      text(20)  "折旧方法"
  UsedYear            int       "使用年限"
  RemainderRate       float     "残值率"
  NowSn               int default 0 "当前序号"
  SnDigit             int default 4 "序号位数"
  BankrollEquipmentNoPrefix text(20) "编号前缀"
  unique EquipmentName
  unique EquipmentCode
  unique BankrollEquipmentNoPrefix

view VAD040  asset codes with their type and method
  ID                  int
  EquipmentNo         text(20)
  EquipmentCode       text(50)  "助记码"
  EquipmentName       text(200) "名称"
  BankrollTypeNo      text(20)  "资产类别"
  BankrollTypeName    text(100) "资产类别"
  Nopath              text(400)
  BankrollMark        bit       "资产标识"
  EquipmentMark       bit       "设备标识"
  StopUseState        bit
  DepreciMeansID      text(20)  "折旧方法"
  DepreciMeans        text(50)  "折旧方法"
  DepreciationMark    bit       "折旧"
  UsedYear            int       "使用年限"
  RemainderRate       float     "残值率"
  NowSn               int       "当前序号"
  SnDigit             int       "序号位数"
  BankrollEquipmentNoPrefix text(20) "编号前缀"
  as
    SELECT A.ID, A.EquipmentNo, A.EquipmentCode, A.EquipmentName, A.BankrollTypeNo, COALESCE(T.BankrollTypeName, '待分类') AS BankrollTypeName,
           T.NoPath AS Nopath,
           A.BankrollMark, A.EquipmentMark, A.StopUseState, A.DepreciMeansID, M.DepreciMeans,
           CASE WHEN A.DepreciMeansID = '4' THEN 0 ELSE 1 END AS DepreciationMark, A.UsedYear, A.RemainderRate, A.NowSn,
           A.SnDigit, A.BankrollEquipmentNoPrefix
    FROM TAD040 A LEFT OUTER JOIN TAC042 T ON T.BankrollTypeNo = A.BankrollTypeNo
    LEFT OUTER JOIN TAS043 M ON M.DepreciMeansNo = A.DepreciMeansID
)";
}

} // namespace orvia::schema::account
