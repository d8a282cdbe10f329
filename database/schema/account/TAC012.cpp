#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The bank accounts of outside units ("WLDW" and a running number), counted
// within their unit; a payment to the unit names one as its settlement
// account. An account number is held by one of them only.
const char* TAC012()
{
    return R"(
table TAC012  bank accounts of outside units
  ID                  identity
  AccountNo           text(20) key                  "账户编码"
  CAUnitNo            text(20)                      "外部单位"
  AccountSn           int                           "账户序号"
  OpenAccountBankName text(50)                      "开户银行"
  Accounts            text(50)                      "账号"
  Used                text(500)                     "备注"
  OpenAccountBankKindNo int                         "开户行种类"
  ProvinceName        text(20)                      "省份"
  CityName            text(20)                      "城市"
  StopUseState        bit default 1                 "启用"
  unique Accounts
  unique CAUnitNo, AccountSn where AccountSn IS NOT NULL

view VAC012  the outside units' accounts with their units
  ID                  int
  AccountNo           text(20)                      "账户编码"
  CAUnitNo            text(20)                      "外部单位编码"
  CAUnitNm            text(500)                     "外部单位名称"
  CAUnitCode          text(50)                      "外部单位助记码"
  CAUnitTypeNo        int                           "单位类型编码"
  CAUnitTypeName      text(10)                      "单位类型"
  ListSn              int                           "序号"
  AccountSn           int                           "账户序号"
  OpenAccountBankName text(50)                      "开户银行"
  Accounts            text(50)                      "账号"
  Used                text(500)                     "备注"
  OpenAccountBankKindNo int                         "开户行种类"
  ProvinceName        text(20)                      "省份"
  CityName            text(20)                      "城市"
  StopUseState        bit                           "启用"
  as
    SELECT A.ID, A.AccountNo, A.CAUnitNo, U.CAUnitNm, U.CAUnitCode, U.CAUnitTypeNo,
           CASE U.CAUnitTypeNo WHEN 1 THEN '客户' WHEN 2 THEN '供应商' WHEN 3 THEN '客户供应商' ELSE '' END AS CAUnitTypeName, U.ListSn,
           A.AccountSn, A.OpenAccountBankName, A.Accounts, A.Used, A.OpenAccountBankKindNo, A.ProvinceName, A.CityName, A.StopUseState
    FROM TAC012 A LEFT OUTER JOIN TAF071 U ON U.CAUnitNo = A.CAUnitNo
)";
}

} // namespace orvia::schema::account
