#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The payment kinds through which income is paid out: kind "1" is the taxable
// wage, kind "2" the income tax; both come with the account set (SysMark 1).
const char* TAC050()
{
    return R"(
table TAC050  payment kinds
  owner 3901
  ID                  identity
  PaymentKindNo       text(20) key  "支付种类编号"
  PaymentKindCode     text(20)  "支付种类助记码"
  PaymentKindName     text(50)  "支付种类名称"
  StopUseState        bit default 1
  Sn                  int  "序号"
  SysMark             bit default 0  "系统定义"
  unique PaymentKindName
  unique PaymentKindCode

view VAC050  payment kinds with the text of their mark
  ID                  int
  PaymentKindNo       text(20)  "支付种类编号"
  PaymentKindCode     text(20)  "支付种类助记码"
  PaymentKindName     text(50)  "支付种类名称"
  StopUseState        bit
  Sn                  int  "序号"
  SysMark             bit  "系统定义"
  SysMarkName         text(10)  "定义类型"
  as
    SELECT ID, PaymentKindNo, PaymentKindCode, PaymentKindName, StopUseState, Sn, SysMark,
           CASE WHEN SysMark = 1 THEN '系统定义' ELSE '用户定义' END AS SysMarkName
    FROM TAC050
)";
}

} // namespace orvia::schema::account
