#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The settlement methods bills name by code (SquareTypeNo), each a bank or a
// cash method; VAF050 lists them with the name of their medium.
const char* TAF050()
{
    return R"(
table TAF050  settlement methods
  owner 2996
  ID                  identity
  SquareTypeNo        text(20)       "结算方式编码"
  SquareTypeName      text(50)       "结算方式名称"
  BankCashMark        bit default 1  "银行/现金标识"
  StopUseState        bit default 1  "启用"
  ListSn              int            "序号"
  unique SquareTypeNo
  unique SquareTypeName

view VAF050  settlement methods with the name of their medium
  ID                  int
  SquareTypeNo        text(20)
  SquareTypeName      text(50)
  BankCashMark        bit
  BankCashMarkNm      text(4)
  StopUseState        bit
  ListSn              int
  as
    SELECT ID, SquareTypeNo, SquareTypeName, BankCashMark, CASE WHEN BankCashMark = 1 THEN '银行' ELSE '现金' END AS BankCashMarkNm,
           StopUseState, ListSn FROM TAF050
)";
}

} // namespace orvia::schema::account
