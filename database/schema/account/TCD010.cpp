#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The dated change bills of the units. None of them writes into the register:
// a unit's figures at a date are read from the latest rows dated before it
// (database/procedures/assets/AssetFigures.h). The masters share their row
// shape: kind, number, company, change type and date.
const char* TCD010()
{
    return R"(
table TCD010  original value adjustments
  ID                  identity
  BlKindNo            text(20)  "单据类型"
  BlNo                text(20)  "单据号码"
  ComNo               text(20)  "公司"
  ChangeTypeNo        text(20)  "变动类型"
  ChangeDt            datetime  "变动日期"
  ChangeExp           text(500) "变动说明"
  RecDt               datetime  "制单日期"
  RecManNo            text(20)  "制单人"
  unique BlNo

table TCD011  original value adjustment rows
  ID                  identity
  BlNo                text(20)  "单据号码"
  RowNo               int       "行号"
  BankrollSysNo       text(20)  "系统号"
  IncreasePrimalValue money     "原值增加"
  Memo                text(500) "备注"
  detail of TCD010
  index BankrollSysNo
  index BlNo
)";
}

const char* TCD012()
{
    return R"(
table TCD012  accumulated depreciation adjustments
  ID                  identity
  BlKindNo            text(20)  "单据类型"
  BlNo                text(20)  "单据号码"
  ComNo               text(20)  "公司"
  ChangeTypeNo        text(20)  "变动类型"
  ChangeDt            datetime  "变动日期"
  ChangeExp           text(500) "变动说明"
  RecDt               datetime  "制单日期"
  RecManNo            text(20)  "制单人"
  unique BlNo

table TCD013  accumulated depreciation adjustment rows
  ID                  identity
  BlNo                text(20)  "单据号码"
  RowNo               int       "行号"
  BankrollSysNo       text(20)  "系统号"
  IncreaseDepreci     money     "累计折旧增加"
  Memo                text(500) "备注"
  detail of TCD012
  index BankrollSysNo
  index BlNo
)";
}

const char* TCD014()
{
    return R"(
table TCD014  disposals of assets ("TCD014") and of equipment ("TCD014_1")
  ID                  identity
  BlKindNo            text(20)  "单据类型"
  BlNo                text(20)  "单据号码"
  ComNo               text(20)  "公司"
  ChangeTypeNo        text(20)  "变动类型"
  ChangeDt            datetime  "处置日期"
  ChangeExp           text(500) "处置说明"
  RecDt               datetime  "制单日期"
  RecManNo            text(20)  "制单人"
  unique BlNo

table TCD015  disposal rows: one disposed unit each
  ID                  identity
  BlNo                text(20)  "单据号码"
  RowNo               int       "行号"
  BankrollSysNo       text(20)  "系统号"
  Netvalue            money     "净值"
  TransactSum         money     "处置金额"
  Memo                text(500) "备注"
  detail of TCD014
  index BankrollSysNo
  index BlNo
)";
}

const char* TCD016()
{
    return R"(
table TCD016  depreciation parameter changes
  ID                  identity
  BlKindNo            text(20)  "单据类型"
  BlNo                text(20)  "单据号码"
  ComNo               text(20)  "公司"
  ChangeTypeNo        text(20)  "变动类型"
  ChangeDt            datetime  "变动日期"
  ChangeExp           text(500) "变动说明"
  RecDt               datetime  "制单日期"
  RecManNo            text(20)  "制单人"
  unique BlNo

table TCD017  depreciation parameter change rows
  ID                  identity
  BlNo                text(20)  "单据号码"
  RowNo               int       "行号"
  BankrollSysNo       text(20)  "系统号"
  UsedYear            int       "使用年限"
  RemainderRate       float     "残值率"
  DepreciMeansNo      text(20)  "折旧方法"
  DepreciSubjectNo    text(20)  "折旧科目"
  MonthWorkNum        float     "月工作量"
  Memo                text(500) "备注"
  detail of TCD016
  index BankrollSysNo
  index BlNo
)";
}

} // namespace orvia::schema::account
