/*
 * Describes the asset codes and a view that brings together a code, the name of its type from
 * TAC042 and its number scheme from TAC043.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The asset codes the opening entry numbers its units under, each with the
// number scheme in use (TAC043).
const char* TAC041()
{
    // The test S.StopUseState = 1 stands in the join, not in a WHERE, so a code with no scheme in
    // use is still listed, with null prefix and numbers. The view counts on one scheme in use per
    // code: with two, the code would show twice.
    return R"(
table TAC041  asset codes of the opening entry
  ID                  identity
  BankrollNo          text(20) key
  BankrollName        text(50)  "资产名称"
  BankrollCode        text(20)  "资产简称"
  BankrollTypeNo      text(20)  "资产类型"
  StopUseState        bit default 1
  unique BankrollName

view VAC041  asset codes with their type and the number scheme in use
  ID                  int
  BankrollNo          text(20)  "资产编码"
  BankrollName        text(50)  "资产名称"
  BankrollCode        text(20)  "资产简称"
  BankrollTypeNo      text(20)  "资产类型"
  BankrollTypeName    text(50)  "资产类型"
  StopUseState        bit       "启用"
  BankrollNoPrefix    text(30)  "前缀"
  BankrollNoSnDigit   int       "序号位数"
  BankrollNoStartSn   int       "起始序号"
  BankrollNoNowSn     int       "当前序号"
  as
    SELECT C.ID, C.BankrollNo, C.BankrollName, C.BankrollCode, C.BankrollTypeNo, T.BankrollTypeName, C.StopUseState,
           S.BankrollNoPrefix, S.BankrollNoSnDigit, S.BankrollNoStartSn, S.BankrollNoNowSn
    FROM TAC041 C LEFT OUTER JOIN TAC042 T ON T.BankrollTypeNo = C.BankrollTypeNo
    LEFT OUTER JOIN TAC043 S ON S.BankrollNo = C.BankrollNo AND S.StopUseState = 1
)";
}

} // namespace orvia::schema::account
