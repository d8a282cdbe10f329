/*
 * Describes the number series of the asset codes, and a view that names the code and the person
 * who changed the series.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// VAC041 reads this table too, taking the series whose StopUseState is 1.
const char* TAC043()
{
    // ID is a plain key, not an identity, so an insert has to supply it. The index on BankrollNo
    // is not unique: a code may have several series, told apart by StopUseState.
    return R"(
table TAC043  asset number series
  ID                  int key
  BankrollNo          text(30)  "资产"
  BankrollNoPrefix    text(30)  "前缀"
  BankrollNoStartSn   int default 1 "起始序号"
  BankrollNoNowSn     int default 1 "当前序号"
  BankrollNoSnDigit   int default 1 "序号位数"
  StopUseState        bit default 1
  ChangeManNo         text(20)  "变更人"
  ChangeTime          datetime  "变更时间"
  index BankrollNo

view VAC043  number schemes with the changer's and the code's names
  ID                  int
  BankrollNo          text(30)  "资产"
  BankrollName        text(50)  "资产名称"
  BankrollNoPrefix    text(30)  "前缀"
  BankrollNoSnDigit   int       "序号位数"
  BankrollNoStartSn   int       "起始序号"
  BankrollNoNowSn     int       "当前序号"
  StopUseState        bit       "启用"
  ChangeManNo         text(20)  "变更人"
  EmpNm               text(50)  "变更人"
  ChangeTime          datetime  "变更时间"
  as
    SELECT S.ID, S.BankrollNo, C.BankrollName, S.BankrollNoPrefix, S.BankrollNoSnDigit, S.BankrollNoStartSn, S.BankrollNoNowSn,
           S.StopUseState, S.ChangeManNo, E.EmpNm, S.ChangeTime
    FROM TAC043 S LEFT OUTER JOIN TAC041 C ON C.BankrollNo = S.BankrollNo LEFT OUTER JOIN TAF074 E ON E.EmpNo = S.ChangeManNo
)";
}

} // namespace orvia::schema::account
