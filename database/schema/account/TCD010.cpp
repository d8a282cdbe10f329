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
  SquareManTypeNo     text(20)  "结算人类型"
  SquareManNo         text(20)  "结算人"
  SquareSum           money     "结算金额"
  unique BlNo

view VCD014  disposal bills with their names and amounts
  ID                  int
  BlKindNo            text(20)  "单据类型"
  BlKindName          text(50)  "单据类型"
  BlNo                text(20)  "单据号码"
  ComNo               text(20)  "公司"
  ComNm               text(50)  "公司"
  ChangeTypeNo        text(20)  "变动类型"
  ChangeDt            datetime  "处置日期"
  ChangeExp           text(500) "处置说明"
  TransactSum         money     "处置金额"
  SquareSum           money     "结算金额"
  RecDt               datetime  "制单日期"
  RecManNo            text(20)  "制单人"
  RecManNm            text(50)  "制单人"
  as
    SELECT B.ID, B.BlKindNo, K.BlKindName, B.BlNo, B.ComNo, C.ComNm, B.ChangeTypeNo, B.ChangeDt, B.ChangeExp,
           COALESCE(G.TransactSum, 0) AS TransactSum, B.SquareSum, B.RecDt, B.RecManNo, R.EmpNm AS RecManNm
    FROM TCD014 B
    LEFT OUTER JOIN TAS030 K ON K.BlKindNo = B.BlKindNo
    LEFT OUTER JOIN TAF022 C ON C.ComNo = B.ComNo
    LEFT OUTER JOIN TAF074 R ON R.EmpNo = B.RecManNo
    LEFT OUTER JOIN (SELECT BlNo, SUM(TransactSum) AS TransactSum FROM TCD015 GROUP BY BlNo) G ON G.BlNo = B.BlNo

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

)";
}

const char* TCD011()
{
    return R"(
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

view VCD011_01  value adjustment rows with their asset; the values before and after are the form's
  ID                  int
  BlNo                text(20)  "单据号码"
  RowNo               int       "行号"
  BankrollSysNo       text(20)  "系统号"
  BankrollName        text(200) "资产名称"
  IncreasePrimalValue money     "原值增加"
  ChangeBeforeValue   money     "调整前原值"
  ChangeAfterValue    money     "调整后原值"
  Memo                text(500) "备注"
  as
    SELECT R.ID, R.BlNo, R.RowNo, R.BankrollSysNo, A.EquipmentName AS BankrollName, R.IncreasePrimalValue,
           CAST(NULL AS DECIMAL(19,4)) AS ChangeBeforeValue, CAST(NULL AS DECIMAL(19,4)) AS ChangeAfterValue, R.Memo
    FROM TCD011 R
    LEFT OUTER JOIN TCD009 U ON U.SysNo = R.BankrollSysNo
    LEFT OUTER JOIN TCD004 D ON D.BlNo = U.BankrollBlNo AND D.RowMark = U.BankrollRowMark
    LEFT OUTER JOIN TAD040 A ON A.EquipmentNo = D.BankrollNo
)";
}

const char* TCD013()
{
    return R"(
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

view VCD013_01  depreciation adjustment rows with their asset; the values before and after are the form's
  ID                  int
  BlNo                text(20)  "单据号码"
  RowNo               int       "行号"
  BankrollSysNo       text(20)  "系统号"
  BankrollName        text(200) "资产名称"
  IncreaseDepreci     money     "累计折旧增加"
  ChangeBeforeValue   money     "调整前累计折旧"
  ChangeAfterValue    money     "调整后累计折旧"
  Memo                text(500) "备注"
  as
    SELECT R.ID, R.BlNo, R.RowNo, R.BankrollSysNo, A.EquipmentName AS BankrollName, R.IncreaseDepreci,
           CAST(NULL AS DECIMAL(19,4)) AS ChangeBeforeValue, CAST(NULL AS DECIMAL(19,4)) AS ChangeAfterValue, R.Memo
    FROM TCD013 R
    LEFT OUTER JOIN TCD009 U ON U.SysNo = R.BankrollSysNo
    LEFT OUTER JOIN TCD004 D ON D.BlNo = U.BankrollBlNo AND D.RowMark = U.BankrollRowMark
    LEFT OUTER JOIN TAD040 A ON A.EquipmentNo = D.BankrollNo
)";
}

const char* TCD015()
{
    return R"(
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

view VCD015  disposal rows with their asset
  ID                  int
  BlNo                text(20)  "单据号码"
  BlKindNo            text(20)  "单据类型"
  RowNo               int       "行号"
  BankrollSysNo       text(20)  "系统号"
  BankrollName        text(200) "资产名称"
  BankrollTypeNo      text(20)  "资产类别"
  Netvalue            money     "净值"
  TransactSum         money     "处置金额"
  Banlance            money     "差额"
  Memo                text(500) "备注"
  as
    SELECT R.ID, R.BlNo, B.BlKindNo, R.RowNo, R.BankrollSysNo, A.EquipmentName AS BankrollName, A.BankrollTypeNo, R.Netvalue,
           R.TransactSum, COALESCE(R.Netvalue, 0) - COALESCE(R.TransactSum, 0) AS Banlance, R.Memo
    FROM TCD015 R
    LEFT OUTER JOIN TCD014 B ON B.BlNo = R.BlNo
    LEFT OUTER JOIN TCD009 U ON U.SysNo = R.BankrollSysNo
    LEFT OUTER JOIN TCD004 D ON D.BlNo = U.BankrollBlNo AND D.RowMark = U.BankrollRowMark
    LEFT OUTER JOIN TAD040 A ON A.EquipmentNo = D.BankrollNo

view VCD015_1  equipment disposal rows with their piece
  ID                  int
  BlNo                text(20)  "单据号码"
  BlKindNo            text(20)  "单据类型"
  RowNo               int       "行号"
  BankrollSysNo       text(20)  "系统号"
  EquipmentName       text(200) "设备名称"
  Netvalue            money     "净值"
  TransactSum         money     "处置金额"
  Banlance            money     "差额"
  Memo                text(500) "备注"
  as
    SELECT R.ID, R.BlNo, B.BlKindNo, R.RowNo, R.BankrollSysNo, P.EquipmentName, R.Netvalue, R.TransactSum,
           COALESCE(R.Netvalue, 0) - COALESCE(R.TransactSum, 0) AS Banlance, R.Memo
    FROM TCD015 R
    LEFT OUTER JOIN TCD014 B ON B.BlNo = R.BlNo
    LEFT OUTER JOIN VCD009_11 P ON P.SysNo = R.BankrollSysNo
)";
}

const char* TCD017()
{
    return R"(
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

view VCD017_02  depreciation parameter change rows with their asset
  ID                  int
  BlNo                text(20)  "单据号码"
  RowNo               int       "行号"
  BankrollSysNo       text(20)  "系统号"
  BankrollName        text(200) "资产名称"
  UsedYear            int       "使用年限"
  RemainderRate       float     "残值率"
  DepreciMeansNo      text(20)  "折旧方法"
  DepreciMeans        text(50)  "折旧方法"
  Memo                text(500) "备注"
  as
    SELECT R.ID, R.BlNo, R.RowNo, R.BankrollSysNo, A.EquipmentName AS BankrollName, R.UsedYear, R.RemainderRate, R.DepreciMeansNo,
           M.DepreciMeans, R.Memo
    FROM TCD017 R
    LEFT OUTER JOIN TCD009 U ON U.SysNo = R.BankrollSysNo
    LEFT OUTER JOIN TCD004 D ON D.BlNo = U.BankrollBlNo AND D.RowMark = U.BankrollRowMark
    LEFT OUTER JOIN TAD040 A ON A.EquipmentNo = D.BankrollNo
    LEFT OUTER JOIN TAS043 M ON M.DepreciMeansNo = R.DepreciMeansNo
)";
}

} // namespace orvia::schema::account
